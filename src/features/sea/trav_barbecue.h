// The roasting window of a campfire with a grill: the live campfire, a ring
// of ten grill slots with what roasts on it, and a 5 x 4 grid of the own
// roastable bag-4 items. An item dragged onto a grill slot or the fire is
// roasted, an item clicked on the grill is taken off; each is one request,
// and the server's grill lists update the window. One at most; modal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class TRav_Barbecue;

class TRav_BarbeImage : public Tzu_Image {
public:
  TRav_BarbeImage(TRav_Barbecue *window, int32_t column, int32_t row);
  int32_t Column = 0, Row = 0;
  TCellHover Hover;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  // The roastable entry the cell shows now.
  int32_t EntryIndex() const;

private:
  TRav_Barbecue *window_;
};

class TRav_Barbecue : public Tzu_Form {
public:
  static constexpr int32_t kMaxEntries = 310;
  static constexpr int32_t kGrillSlots = 10;
  static constexpr std::array<std::array<int16_t, 2>, kGrillSlots> kSlotPositions = {{{132, 92},
                                                                                      {192, 92},
                                                                                      {237, 136},
                                                                                      {253, 186},
                                                                                      {237, 235},
                                                                                      {192, 280},
                                                                                      {132, 280},
                                                                                      {87, 235},
                                                                                      {70, 186},
                                                                                      {87, 136}}};

  struct TRoastable {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    uint8_t State = 0;
    uint8_t Flag = 0; // 1 free, 2 put on the grill, 3 in use elsewhere
  };

  TRav_Barbecue();
  ~TRav_Barbecue() override;

  std::array<TRav_BarbeImage *, 20> Cells{};
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_ScrollBar *ScrollBar = nullptr;
  std::vector<std::string> GrillNames;
  std::vector<uint16_t> GrillItems;
  int32_t HoverIndex = -1;
  int32_t SelectedIndex = -1;
  int32_t CampfireId = 0;
  int32_t CampfireSlot = -1;
  std::array<TRoastable, kMaxEntries> Entries{};
  int16_t EntryCount = 0;
  int32_t MaxRow = 0;
  int32_t FirstRow = 0;

  // The grill list of message 184/26: 2-byte item ids.
  void Open(const std::string &list);
  void SetGrill(const std::string &list);
  void AddGrillItem(uint16_t itemId);
  void RemoveGrillItem(uint16_t itemId);
  void ScanBag();
  void UpdateScrollRange();
  void ScrollChanged();
  // The grill slot 1..10 that holds the screen point, 0 none.
  int32_t GrillSlotAt(int32_t x, int32_t y) const;
  // The fire's screen rectangle (241, 186) .. (347, 329), right and bottom
  // edges excluded.
  static bool OnFire(int32_t x, int32_t y);
  void Roast(int32_t index);
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawCampfire();
};

extern TRav_Barbecue *Rav_Barbecue;

// Message 184 sub-codes 26 to 28 (the payload after the sub-code).
void HandleBarbecueMessage(uint8_t sub, const std::string &data);

} // namespace zu
