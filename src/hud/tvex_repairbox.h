// Two item windows that item use opens: the repair box, which lists the own
// items a repair box or pack restores and sends the ticked ones for repair,
// and the new-year greeting card shown until it is clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

struct RepairEntry {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
  std::string name;        // at most 20 characters
  std::string qualityText; // quality x 100 div the maximum durability, then "％"
  uint8_t ticked = 0;
};

class Tvex_RepairBox : public Tzu_Form {
public:
  static constexpr int32_t kRowsPerPage = 10;

  Tvex_RepairBox();
  ~Tvex_RepairBox() override;

  uint16_t BoxItemId = 0;
  uint8_t UsesLeft = 0;
  int32_t RepairClass = 0;
  std::vector<RepairEntry> Entries{RepairEntry{}}; // from index 1
  int32_t EntryCount = 1;                          // one more than the entries
  int32_t Page = 1;
  int32_t PageCount = 1;
  std::vector<RepairEntry *> PageView; // up to 10 entries of the page
  int32_t TickedCount = 0;
  int32_t ListPicture = -1;
  int32_t TickPicture = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *PageUpButton = nullptr;
  Tzu_Button *PageDownButton = nullptr;
  Tzu_Button *RepairButton = nullptr;

  // The repair class of a box item, 0 for any other item.
  static int32_t RepairClassOf(uint16_t boxItemId);
  // The quality as a percentage text; a maximum durability of 0 counts as
  // whole (no division by it).
  static std::string QualityText(uint8_t quality, uint8_t maxDurability);
  // The condition word and its colour for quality q of maximum m.
  static const char *ConditionWord(uint8_t q, uint8_t m, uint16_t &colour);
  static uint8_t MaxDurabilityOf(uint16_t itemId);

  void Open(uint16_t boxItemId, uint8_t usesLeft);
  void Fill();
  void PageUp();
  void PageDown();
  void LayOutPage();
  // Row 1..10 of the page under the screen point, 0 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void ClickRow(int32_t row);
  // The request's fields after the sub-code; empty while nothing is ticked.
  std::string RepairData() const;
  void SendRepair();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TVex_ReadBeatifyCard : public Tzu_Form {
public:
  // The card number is drawn at random (1..6) unless one is given.
  explicit TVex_ReadBeatifyCard(uint8_t card = 0);
  ~TVex_ReadBeatifyCard() override;

  uint8_t Card = 1;

  // The seven lines of card 1..6 (empty lines draw nothing).
  static const std::array<const char *, 7> &CardLines(uint8_t card);

  void Open();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tvex_RepairBox *vex_RepairBox;
extern TVex_ReadBeatifyCard *Vex_ReadBeatifyCard;

// Item use: the repair box opens only while none is; it is filled with the
// own items of the box's class. False when one was already open.
bool OpenRepairBox(uint16_t boxItemId, uint8_t usesLeft);
// Item use: the greeting card opens only while none is.
bool OpenBeatifyCard();
// Frees both (leaving the world).
void FreeItemUseWindows();

} // namespace zu
