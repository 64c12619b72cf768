// The inventory window's unit: the window itself (four bag pages, the worn
// equipment, the belt pouch and three buttons), its item cells, the drag and
// drop hub of the item side, the requirement and busy checks, the book and
// practice checks with the answers of the item-use questions, and the use of
// an item from the bag.
//
// The window keeps no copy of the bags: every cell looks its entry up in the
// own role again on every frame, so a change the server makes shows at the
// next frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ItemForm;
class Tzu_ScrollBar;
class Tzu_TabButton;

// The four fields of a bag entry as a cell reads them; the state byte as
// stored (its top bit is a flag).
struct TCellEntry {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
  uint8_t state = 0;
};

// An image that shows an item: a bag, equipment or belt-pouch cell. Its
// hover opens the item's tooltip.
class TItemCellImage : public Tzu_Image {
public:
  using Tzu_Image::Tzu_Image;

  TCellHover Hover;

  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }
};

// One of the 20 cells of the bag grid; ID 0..19.
class Tzu_ItemImage : public TItemCellImage {
public:
  explicit Tzu_ItemImage(Tzu_ItemForm *owner);

  uint16_t ShownItemId = 0;

  // The window that shows the cell (nullptr without one).
  Tzu_ItemForm *Window() const;
  // The bag (the window's current tab) and the entry index under the cell.
  int32_t Bag() const;
  int32_t EntryIndex() const;
  // The entry under the cell (item id, value word, extra byte, state):
  // zeros for a cell without a window, or whose index lies past the bag's
  // last entry (514) or before its first.
  void GetSlotEntry(TCellEntry &out) const;
  TCellEntry GetEntry() const;

  void Paint() override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  // The use of the item (the chain of the bag use).
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  bool UsesSharedDragIcon() const override { return true; }
};

// One of the 8 worn-equipment cells; ID = the slot 1, 2, 3, 4, 6, 7, 8 or 9.
class Tzu_EquipImage : public TItemCellImage {
public:
  explicit Tzu_EquipImage(Tzu_GrBasic *owner) : TItemCellImage(owner) {}

  void Paint() override;
  // Takes the piece off.
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  bool UsesSharedDragIcon() const override { return true; }
};

// One of the 7 belt-pouch cells; ID 0..6.
class TRav_PocketImage : public TItemCellImage {
public:
  explicit TRav_PocketImage(Tzu_GrBasic *owner) : TItemCellImage(owner) {}

  void Paint() override;
  // Takes the item out of the pouch.
  void DblClick() override;
};

class Tzu_ItemForm : public Tzu_Form {
public:
  static constexpr uint16_t kBeltPouch = 40943;
  static constexpr uint16_t kHundredPatchBag = 58276;
  static constexpr uint16_t kStrengthenAid = 62803;
  static constexpr std::array<int32_t, 8> kEquipSlots = {1, 2, 3, 4, 6, 7, 8, 9};

  Tzu_ItemForm();
  ~Tzu_ItemForm() override;
  // Its background picture's opaque part: Paint draws the picture first.
  TRect OpaqueArea() const override;

  uint16_t RememberedItemId = 0;
  int32_t HintShown = 0;
  uint8_t CurrentQuality = 0;
  uint8_t CurrentBag = 0;
  uint8_t Layout = 2; // 1 short with the belt pouch, 2 tall without it
  uint16_t CurrentItemId = 0;
  uint16_t CurrentValue = 0;
  int32_t TabTop = 139;
  int32_t CurrentCount = 0;
  bool HasStrengthenAid = false;
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SortButton = nullptr;
  std::array<int32_t, 4> TopRow{};
  std::array<int32_t, 4> MaxTopRow{};
  std::array<Tzu_TabButton *, 4> TabButtons{};
  std::array<Tzu_ItemImage *, 20> BagCells{};
  std::array<Tzu_EquipImage *, 8> EquipCells{};
  std::array<TRav_PocketImage *, 7> PouchCells{};
  Tzu_Button *BagButton = nullptr;

  // The current tab 1..4 (kept in ID); a value outside raises ERangeError.
  int32_t CurrentTab() const;
  int32_t TopRowOf(int32_t bag) const;

  // ---- the window (inventory window) ----
  // The items button's opening: compact the bags, pages, focus, layout,
  // aid flag.
  void Open();
  void UpdatePages();
  void UpdateLayout();
  // Layout 1 or 2; any other value does nothing.
  void ArrangeEquipSlots(int32_t layout);
  void UpdateAidFlag();
  void TabClicked();
  void ScrollChanged();
  void CellDblClicked(int32_t cell);
  bool CanPutRememberedOnBar();
  void ShortcutCountEntered(bool ok, int32_t count);
  void BagCellDropped(Tzu_Image *source, TObject *target);
  void EquipCellDropped(Tzu_Image *source, TObject *target);
  void PouchCellDropped(Tzu_Image *source, TObject *target);
  bool GroundHasRoom(int32_t extra);
  void CloseClicked();
  void BagButtonClicked();
  void BagHintOn() { HintShown = -1; }
  void BagHintOff() { HintShown = 0; }

  // ---- requirement and busy checks ----
  // Kind 1: free and on foot; kind 2: alone. 0 when free, else the reason.
  uint8_t GetBusyReason(int32_t kind);

  // ---- book checks, practice and the answers of item-use questions ----
  void UseSchoolManualCopy(uint16_t itemId);
  bool BeginArtInsight(int32_t artId);
  bool BeginSchoolArtInsight(int32_t artId);
  // Grade 0..2; another grade raises ERangeError.
  bool BeginPractice(int32_t grade);
  void StoreKillAuraAnswered(bool ok, int32_t tag);
  void TakeKillAuraAnswered(bool ok, int32_t tag);
  void UseCommandItemAnswered(bool ok, int32_t tag);
  void ClassicKeyAnswered(bool ok, int32_t tag);
  void FineKeyAnswered(bool ok, int32_t tag);
  void GoldenKeyAnswered(bool ok, int32_t tag);
  void SwapStudyPointsAnswered(bool ok, int32_t tag);
  void StoreStudyPoints10kAnswered(bool ok, int32_t tag);
  void TakeStudyPoints10kAnswered(bool ok, int32_t tag);
  void StoreStudyPoints25kAnswered(bool ok, int32_t tag);
  void TakeStudyPoints25kAnswered(bool ok, int32_t tag);
  void UseItemAnswered(bool ok, int32_t tag);

  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  // Sends the use of a bag-3 entry (action 3, count 0) when the answer is yes.
  bool SendTaggedUse(bool ok, int32_t tag);
  void PlacePouchRow();
};

// The inventory window while the world stage lasts (nullptr otherwise).
extern Tzu_ItemForm *zu_ItemForm;

// The names of the equipment slots 1..9.
const std::string &EquipSlotName(int32_t slot);

// The generic requirements of an item's record (food, martial art and
// level, attribute minimum, character type); only the food refusal prints.
bool MeetsItemUseRequirements(uint16_t itemId);
// Weight and count of (item id, count) pairs 0..last; both at least 0.
std::pair<int32_t, int32_t> SumItemListLoad(const std::vector<std::pair<uint16_t, int32_t>> &list, int32_t last);
// The per-item rules of a fixed set of ids; other ids are refused silently.
bool CheckSpecialItemUse(uint16_t itemId, uint16_t value, uint8_t quality);
bool CanPutOnShortcutBar(uint16_t itemId);

// Creates the inventory window and the item tooltip and registers them,
// hidden (the world stage's window set-up); frees them at its end.
void CreateItemWindows();
void FreeItemWindows();

} // namespace zu
