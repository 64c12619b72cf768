/*
 * Lets the player gather items from the bags into a grid of 24 places and sends that grid as an
 * offer. A drop on a bag cell goes through TakeBagEntry, which checks the entry, puts a copy into
 * Chosen through AddChosen and marks the bag entry as reserved. A drop on a chosen cell undoes
 * this for one place, and cancelling or closing for all of them. Reservation and grid must
 * therefore change together: whatever leaves Chosen without a release would keep its bag entry
 * blocked. The window's ID holds the current bag, and each bag remembers its own scroll position.
 */
#include "features/pets/tty_itemselectform.h"

#include <algorithm>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_petitemimage.h"
#include "features/pets/tty_pettradeform.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/transferable.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

using namespace formkit;

// The bag entry state written while an item stands in the chosen grid.
constexpr uint8_t kChoiceReserved = 21;

} // namespace

Tty_ItemSelectForm::Tty_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  ID = 1;
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("ivt001");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 484, 38, 16, 20, "cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
  OKButton = MakeButton<Tzu_Button>(this, 333, 342, 56, 30, "saf001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 405, 342, 56, 30, "saf002");
  CancelButton->OnClick = [this] { CancelClick(); };
  const bool simplified = IsSimplifiedText(false);
  for (int32_t bag = 1; bag <= 4; ++bag) {
    const std::string picture = "tab00" + std::to_string(bag) + (simplified ? "s" : "");
    // Tabs are 56 pixels wide but stand 50 apart, so neighbours overlap by 6. This is why Render
    // hands them to a helper that draws the selected one last.
    auto *tab = MakeButton<Tzu_TabButton>(this, 16 + 50 * bag, 187, 56, 20, picture.c_str());
    tab->ID = bag;
    tab->OnClick = [this] { TabClick(); };
    tab->SetSelected(bag == 1);
    Tabs[static_cast<std::size_t>(bag - 1)] = tab;
  }
  // The cast holds because the handler is given to the cells made below and to nothing else, and
  // these are Tty_PetItemImage objects.
  const auto dropped = [this](Tzu_Image *cell, TObject *) { ItemDropped(static_cast<Tty_PetItemImage *>(cell)); };
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kBag, Tty_PetItemImage::kBag, column, row, 0);
      cell->SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
      cell->OnDrop = dropped;
      BagCells[static_cast<std::size_t>(row * 5 + column)] = cell;
    }
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 4; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kChosen, Tty_PetItemImage::kChosen, column, row, 1);
      cell->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
      cell->OnDrop = dropped;
      ChosenCells[static_cast<std::size_t>(row * 4 + column)] = cell;
    }
  ScrollBar = new Tzu_ScrollBar(this);
  ScrollBar->UpPicture = canvas.PictureIndex("scr001");
  ScrollBar->DownPicture = canvas.PictureIndex("scr002");
  ScrollBar->ThumbPicture = canvas.PictureIndex("scr003");
  ScrollBar->SetBounds(269, 205, 26, 166);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  // Runs after the last child is made, so that buttons, cells and scroll bar are all covered.
  // UpdateScrollRanges follows it because it writes to the scroll bar.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  UpdateScrollRanges();
}

void Tty_ItemSelectForm::Open() {
  // Empties the places without releasing anything: the ways out of the window have given the
  // reservations back by then. OkClick in particular leaves its items standing in the grid until
  // this.
  for (auto &column : Chosen)
    column.fill({});
  UpdateScrollRanges();
  Focus(this);
  Modal(true, this);
}

void Tty_ItemSelectForm::Close() {
  Modal(false, this);
  QueueHide(this);
}

void Tty_ItemSelectForm::UpdateScrollRanges() {
  for (int32_t bag = 1; bag <= 4; ++bag) {
    // The scroll range ends with the last used row at the top. With 11 used entries (11 + 4) / 5 -
    // 1 = 2, so the top row runs from 0 to 2; an empty bag would give -1 and is raised to 0.
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries) : 0;
    LastRow[static_cast<std::size_t>(bag - 1)] = std::max(0, (used + 4) / 5 - 1);
  }
  const auto b = static_cast<std::size_t>(CurrentBag() - 1);
  ScrollBar->SetRange(0, LastRow[b], TopRow[b]);
}

// Only follows the window's ID, which must already hold the new bag; the scroll bar then takes
// over that bag's range and remembered top row.
void Tty_ItemSelectForm::TabClick() {
  for (int32_t bag = 1; bag <= 4; ++bag)
    Tabs[static_cast<std::size_t>(bag - 1)]->SetSelected(bag == CurrentBag());
  UpdateScrollRanges();
}

void Tty_ItemSelectForm::ScrollChanged() { TopRow[static_cast<std::size_t>(CurrentBag() - 1)] = ScrollBar->Position; }

void Tty_ItemSelectForm::ItemDropped(Tty_PetItemImage *cell) {
  if (!cell)
    return;
  if (cell->GridId == 0) {
    // The bag index is counted from the scrolled position, five entries a row: top row 2, cell row
    // 1 and column 3 give (2 + 1) * 5 + 3 = 18.
    TakeBagEntry(CurrentBag(), (TopRowOf(CurrentBag()) + cell->Row) * 5 + cell->Column);
    return;
  }
  if (cell->Column < 0 || cell->Column > 3 || cell->Row < 0 || cell->Row > 5)
    return;
  Rty_ItemType &place = Chosen[static_cast<std::size_t>(cell->Column)][static_cast<std::size_t>(cell->Row)];
  if (place.Empty())
    return;
  // The release finds the entry by item, value and quality, so it has to run before the place is
  // cleared.
  TQI_SellsHandle::ReleaseLotItem(place.ItemId, place.Value, place.Quality);
  place = {};
}

void Tty_ItemSelectForm::TakeBagEntry(int32_t bag, int32_t index) {
  if (!zu_Role || bag < 1 || bag > 4 || index < 0 || index >= kBagEntries || !zu_Role->IsBagEntryUsable(bag, index))
    return;
  TRoleItemEntry &e = zu_Role->Bags[bag][index];
  if (!IsItemTransferable(e.ItemId, kTransferHandOver)) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("此物品不可拍卖", 0);
    return;
  }
  // A negative price in the item table also bars the item, here without a line to the player.
  if (zu_ItemTable && ItemRecordOf(e.ItemId).price() < 0)
    return;
  // The entry is reserved only when a place was found, so a full grid leaves the bag untouched.
  // The listed bit survives, and the rest of the state is replaced by the reservation.
  if (AddChosen(e.ItemId, e.Value, e.Extra))
    e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | kChoiceReserved);
}

bool Tty_ItemSelectForm::AddChosen(uint16_t itemId, uint16_t value, uint8_t quality) {
  // Places fill row by row although the array is indexed by column first: the fifth item goes to
  // Chosen[0][1], the first place of the second row.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 4; ++column) {
      Rty_ItemType &place = Chosen[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
      if (place.Empty()) {
        place = Rty_ItemType{itemId, value, quality, 0, std::string(), 0};
        return true;
      }
    }
  return false;
}

void Tty_ItemSelectForm::ReleaseAll() {
  for (auto &column : Chosen)
    for (Rty_ItemType &place : column)
      if (!place.Empty()) {
        Tty_PetTradeForm::ReleaseReservedItem(place.ItemId, place.Value, place.Quality);
        place = {};
      }
}

void Tty_ItemSelectForm::OkClick() {
  if (!ty_PetTradeForm)
    return;
  // The offer has a fixed length: 24 records of 6 bytes, 144 in all, with empty places sent as
  // item id 0. A record is item id and value, low byte first, then the quality and a 1; item 300
  // with value 5 and quality 0 gives 2C 01 05 00 00 01.
  std::string records;
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 4; ++column) {
      const Rty_ItemType &place = Chosen[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
      if (!place.Empty())
        Tty_PetTradeForm::ReleaseReservedItem(place.ItemId, place.Value, place.Quality);
      PutU16LE(records, place.ItemId);
      PutU16LE(records, place.Value);
      records += static_cast<char>(place.Quality);
      records += '\1';
    }
  if (zu_MsgSender)
    zu_MsgSender->SendPetTradeOffer(1, records);
  Close();
}

void Tty_ItemSelectForm::CancelClick() {
  ReleaseAll();
  Close();
}

void Tty_ItemSelectForm::CloseClick() {
  ReleaseAll();
  Modal(false, this);
}

void Tty_ItemSelectForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tty_ItemSelectForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The window claims the hover before its children are rendered, so a child rendered after it can
  // take the hover over.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderTabsSelectedLast(Tabs, handler);
  for (Tty_PetItemImage *c : BagCells)
    c->Render(handler);
  for (Tty_PetItemImage *c : ChosenCells)
    c->Render(handler);
  ScrollBar->Render(handler);
  OKButton->Render(handler);
  CancelButton->Render(handler);
  CloseButton->Render(handler);
}

} // namespace zu
