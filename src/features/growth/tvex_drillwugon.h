// The allocation window of the martial-art manuals and pills: the item's
// pool of proficiency points (martial skill value for the sky manual) is
// spread over the own character's arts, one prompt per art, and the whole
// distribution leaves in one request 49 with the kind's sub-code. The
// server's caps (message 50/23) say how far each art may still rise.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/growth/own_art_list.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class Tvex_DrillWugon : public Tzu_Form {
public:
  static constexpr int32_t kRows = TOwnArtList::kRows;
  static constexpr int32_t kCapCount = 50;
  static constexpr uint8_t kKindCount = 11;

  struct TCap {
    uint16_t level = 0;
    uint32_t ceiling = 0;
    uint16_t artId = 0;
  };
  struct TPending {
    uint16_t artId = 0;
    int32_t amount = 0;
  };
  // Where an art stands against the server's caps.
  struct TCapAnswer {
    bool atLimit = true;
    bool oneLevelShort = false;
    uint32_t ceiling = 0;
  };

  Tvex_DrillWugon();
  ~Tvex_DrillWugon() override;

  TOwnArtList Arts;
  uint8_t kind = 0;
  int32_t pool = 0;
  int32_t allowed = 0;
  std::array<TCap, kCapCount> caps{};
  std::array<TPending, kCapCount> pending{};

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr, *ConfirmButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Kinds above 10 are ignored; otherwise the pool is filled and the caps
  // are asked for (49/16).
  void SetKind(uint8_t newKind);
  // Lists the arts (kinds 9 and 10 only those of their table) and takes the
  // focus and the modal lock.
  void Open();
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // Caps records (art id u16, level u16, ceiling u32) from entry 0 on; at
  // most the table's 50, the rest is dropped.
  void StoreCaps(const std::string &records);
  TCapAnswer CapLookup(uint16_t artId, int32_t level) const;
  void AmountEntered(bool ok, int32_t number);
  // The allocation request of the pending records, empty without any.
  std::string BuildRequest() const;
  void Confirm();
  void Send(bool ok, const std::string &request);

  static bool IsAllocationArtListed(uint8_t kind, uint16_t artId);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<Tvex_DrillWugon> vex_DrillWugon;

// The item id of each kind and the kind of an item (-1 for none).
int32_t AllocationKindOfItem(uint16_t itemId);
// The use of a manual or pill: the window created when missing, set to the
// item's kind and opened.
void OpenAllocationWindow(uint8_t kind);
// Message 50/23 (the sub-code removed): stored while the window exists.
void StoreAllocationCaps(const std::string &records);

} // namespace zu
