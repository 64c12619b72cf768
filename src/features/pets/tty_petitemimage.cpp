/*
 * Resolves, draws and handles clicks on one item cell of a pet window. A cell stores no entry of
 * its own: Shown turns its column, row and the parent's scroll position into a list index on each
 * call, so scrolling the parent changes what its cells show. Paint copies the result into the
 * members the image base uses, and a left press copies it again before the base handles it.
 * DrawType chooses the list that is read and ClickKind what a click does, so the two must suit the
 * window that is the cell's parent.
 */
#include "features/pets/tty_petitemimage.h"

#include "base/clock.h"
#include "features/pets/tty_itemselectform.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/pets/tvex_petbankform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// A bag entry of the own character that may be offered or stored now.
Tty_PetItemImage::TShown PetCellBagEntry(int32_t bag, int32_t index) {
  // Bags count from 1 and entries from 0. The range tests stand before the role's own check, so
  // that check and the array access below see only valid indices.
  if (!zu_Role || bag < 1 || bag > 4 || index < 0 || index >= kBagEntries || !zu_Role->IsBagEntryUsable(bag, index))
    return {};
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  // The entry's Extra travels in the Quality place of TShown; the price -1 makes the tooltip use
  // the item table's.
  return {e.ItemId, e.Value, e.Extra, -1, 0};
}

} // namespace

Tty_PetItemImage::Tty_PetItemImage(Tzu_GrBasic *owner, uint8_t drawType, uint8_t clickKind, int32_t column, int32_t row,
                                   int32_t gridId)
    : Tzu_Image(owner), Column(column), Row(row), GridId(gridId), ClickKind(clickKind), DrawType(drawType) {
  Visible = true;
  Enabled = true;
  Empty = true;
}

// Returns an empty entry, item id 0, whenever the parent is not the window the draw type expects
// or the index falls outside its list. A failed cast gives index -1, which the range test then
// rejects.
Tty_PetItemImage::TShown Tty_PetItemImage::Shown() const {
  switch (DrawType) {
  case kShop: {
    const auto *shop = dynamic_cast<const Tty_PetStoreForm *>(Parent);
    const int32_t index = shop ? (shop->TopRow + Row) * 5 + Column : -1;
    if (!ty_PetStore || index < 0 || index >= Tty_PetStore::kCapacity)
      return {};
    const Tty_PetStore::TEntry &e = ty_PetStore->Stock[static_cast<std::size_t>(index)];
    return {e.ItemId, static_cast<uint16_t>(e.Value), 0, e.Price, 0};
  }
  case kFeed: {
    const auto *pet = dynamic_cast<const Tty_PetForm *>(Parent);
    // Four cells to a row: with TopRow 3, the cell at row 1, column 2 shows entry (3 + 1) * 4 + 2
    // = 18. RightDown repeats this formula, so both must change together or a click feeds a
    // different item than the one shown.
    const int32_t index = pet ? (pet->TopRow + Row) * 4 + Column : -1;
    if (index < 0 || index >= Tty_PetForm::kFeedCapacity)
      return {};
    const Tty_PetForm::TFeedEntry &e = pet->FeedList[static_cast<std::size_t>(index)];
    return {e.ItemId, static_cast<uint16_t>(e.Value), e.Quality, e.Extra, e.Extra};
  }
  case kTrade: {
    const auto *trade = dynamic_cast<const Tty_PetTradeForm *>(Parent);
    const int32_t index = trade ? (trade->TopRow + Row) * 2 + Column : -1;
    if (index < 0 || index >= Tty_PetTradeForm::kListCapacity)
      return {};
    const Rty_ItemType &e = trade->Items.Entries[static_cast<std::size_t>(index)];
    // A pet on offer leaves its cell empty, though it still takes up its place in the list.
    if (IsPetSpecies(e.ItemId))
      return {};
    // The offer keeps no price of its own: the tooltip takes the table's.
    return {e.ItemId, e.Value, e.Quality, -1, e.Extra};
  }
  case kBag:
    if (const auto *choice = dynamic_cast<const Tty_ItemSelectForm *>(Parent))
      return PetCellBagEntry(choice->CurrentBag(), (choice->TopRowOf(choice->CurrentBag()) + Row) * 5 + Column);
    if (const auto *bank = dynamic_cast<const Tvex_PetBankForm *>(Parent))
      return PetCellBagEntry(bank->CurrentBag(), (bank->TopRowOf(bank->CurrentBag()) + Row) * 5 + Column);
    return {};
  // This grid does not scroll: the column is the first index and the row the second, unlike the
  // flat lists above.
  case kChosen: {
    const auto *choice = dynamic_cast<const Tty_ItemSelectForm *>(Parent);
    if (!choice || Column < 0 || Column > 3 || Row < 0 || Row > 5)
      return {};
    const Rty_ItemType &e = choice->Chosen[static_cast<std::size_t>(Column)][static_cast<std::size_t>(Row)];
    return {e.ItemId, e.Value, e.Quality, -1, 0};
  }
  // The column picks the storage page and only the row scrolls, so each column of cells shows one
  // page.
  case kPetBag: {
    const auto *bank = dynamic_cast<const Tvex_PetBankForm *>(Parent);
    const int32_t row = bank ? Row + bank->PetTopRow : -1;
    if (row < 0 || row >= Tvex_PetBankForm::kRows || Column < 0 || Column >= Tvex_PetBankForm::kPages)
      return {};
    const Rty_ItemType &e = bank->Storage[static_cast<std::size_t>(Column)][static_cast<std::size_t>(row)];
    return {e.ItemId, e.Value, e.Quality, -1, 0};
  }
  // Both sets of lists are told apart by GridId alone, which CellEntry receives; its null result
  // means an empty cell.
  case kLifeSkill:
  case kLifeSkillB: {
    const auto *errand = dynamic_cast<const Tvex_PetLifeSkillForm *>(Parent);
    const Rty_ItemType *e = errand ? errand->CellEntry(GridId, Column, Row) : nullptr;
    if (!e)
      return {};
    return {e->ItemId, e->Value, e->Quality, -1, 0};
  }
  default:
    return {};
  }
}

void Tty_PetItemImage::Paint() {
  // Returning before the refresh keeps the picture taken at the press while the cell is dragged,
  // even if the list under it changes.
  if (Dragging)
    return;
  const TShown s = Shown();
  Value = s.Value;
  Extra = s.Extra;
  Empty = s.ItemId == 0;
  Picture = s.ItemId;
  if (Empty)
    return;
  const TRect r = ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, s.ItemId);
  if (Hover.Due(false))
    ShowItemInfo(s.ItemId, s.Value, DrawType == kShop ? 0 : s.Quality, r.Left, r.Top, s.Price);
}

void Tty_PetItemImage::Render(Tzu_MenuHandler &handler) { Tzu_Image::Render(handler); }

void Tty_PetItemImage::MouseEnter() { Hover.Enter(); }

void Tty_PetItemImage::MouseLeave() { Hover.Leave(); }

void Tty_PetItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  switch (ClickKind) {
  case kShop:
    if (auto *shop = dynamic_cast<Tty_PetStoreForm *>(Parent))
      shop->SelectEntry((shop->TopRow + Row) * 5 + Column);
    return;
  case kFeed:
  case kTrade:
    return;
  default: {
    // What the cell shows at the press is what it picks up.
    const TShown s = Shown();
    // The list may have changed or scrolled since the last Paint, so both members are set anew
    // before the base class handles the press.
    Empty = s.ItemId == 0;
    Picture = s.ItemId;
    Tzu_Image::LeftDown(shift, x, y);
    Hover.hovering = false;
    return;
  }
  }
}

// Feeding goes through the global pet window, withdrawing through the parent. A trade window that
// is not editable returns early and so leaves the modal state alone; the other paths end by
// releasing it, including click kinds with no right click action.
void Tty_PetItemImage::RightDown(TShiftState, int32_t, int32_t) {
  if (ClickKind == kFeed) {
    if (ty_PetForm)
      ty_PetForm->FeedEntry((ty_PetForm->TopRow + Row) * 4 + Column);
  } else if (ClickKind == kTrade) {
    auto *trade = dynamic_cast<Tty_PetTradeForm *>(Parent);
    if (!trade || !trade->Editable)
      return;
    trade->WithdrawEntry((trade->TopRow + Row) * 2 + Column);
  }
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, nullptr);
}

} // namespace zu
