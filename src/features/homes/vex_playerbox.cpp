/*
 * Runs the storage furniture of a home from the server's go-ahead to the closing request.
 * ApplyFurnitureUse records the furniture slot and creates a handle with its window, whose
 * creation asks for the contents; ApplyStorageContents then sets the row count and fills the
 * store. A drop on a cell goes through the window's CellDrop to the handle, which sends a store or
 * take-out request, and ApplyItemStored and ApplyItemTakenOut bring the counts in line with the
 * answers. Handle and window live and go together, and both kinds of furniture share the slot in
 * use, so it must be set before a window is created.
 */
#include "features/homes/vex_playerbox.h"

#include <algorithm>

#include "data/tables/zu_itemtable.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/transferable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

uint8_t HomeFurnitureSlotInUse = 0;
std::unique_ptr<VEX_PlayerBoxHandle> vex_PlayerBoxHandle;
std::unique_ptr<VEX_PlayerBookHandle> vex_PlayerBookHandle;
// The handles are owned by their unique_ptr, but the windows are plain pointers: DiscardBox and
// DiscardBook hand them to QueueFree and null them, so a window must be tested before each use.
VEX_PlayerBoxItemForm *vex_PlayerBoxItemForm = nullptr;
VEX_PlayerBookItemForm *vex_PlayerBookItemForm = nullptr;

namespace {

constexpr const char *kStorageHint = "请点选欲存放或提领的物品";

const char *StoragePicture(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// Slots count from 1 and records from 0, so slot 1 reads record 0 of the current scene's table.
// Slot 0, a slot above 120 or a missing table gives kind 0, which is neither a cabinet nor a
// bookcase, and the callers then open and change no window.
int32_t StorageKindOfSlot(uint8_t slot) {
  if (!VEX_KBuildingNPC || slot < 1 || slot > TVEX_KBuildingNPC::kSlots)
    return 0;
  return VEX_KBuildingNPC->Record(slot - 1).Kind;
}

bool IsCabinetKind(int32_t kind) { return kind >= 1 && kind <= 8; }
bool IsBookcaseKind(int32_t kind) { return kind >= 9 && kind <= 16; }

void StorageItemLine(const char *head, uint16_t itemId) { SystemNote(head + ItemRecordOf(itemId).name()); }

// Does nothing when no cabinet is open, so Create can call it unconditionally. The window pointer
// is nulled as soon as the window is queued, so cells and message handlers that run afterwards
// find no window.
void DiscardBox() {
  if (vex_PlayerBoxItemForm) {
    formkit::Unregister(vex_PlayerBoxItemForm);
    formkit::QueueFree(vex_PlayerBoxItemForm);
    vex_PlayerBoxItemForm = nullptr;
  }
  vex_PlayerBoxHandle.reset();
}

void DiscardBook() {
  if (vex_PlayerBookItemForm) {
    formkit::Unregister(vex_PlayerBookItemForm);
    formkit::QueueFree(vex_PlayerBookItemForm);
    vex_PlayerBookItemForm = nullptr;
  }
  vex_PlayerBookHandle.reset();
}

} // namespace

// Decides which furniture takes an item: the cabinet refuses these ids and the bookcase lists only
// these from the bag. The last three ranges leave gaps, so 56000, 57000 and 57700 are not manuals.
bool IsManual(uint16_t id) {
  return (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 56001 && id <= 56999) ||
         (id >= 57001 && id <= 57699) || (id >= 57701 && id <= 57999);
}

// ---- the handles ----

void THomeStorageHandle::ClearStore() {
  // All eight rows are wiped whatever Rows is, so nothing stays behind in rows that a smaller
  // piece cannot reach.
  for (int32_t c = 0; c <= 4; ++c)
    for (int32_t r = 0; r <= 7; ++r)
      Store[c][r] = {};
  Count = 0;
  Pending.clear();
}

// Fills row by row up to Rows, not up to the array's eight. In an empty store the sixth item lands
// in column 0, row 1; with Rows at 4 the search ends after slot 20 and returns false.
bool THomeStorageHandle::PutInFirstEmpty(const THomeStorageSlot &s) {
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c <= 4; ++c)
      if (Store[c][r].ItemId == 0) {
        Store[c][r] = s;
        return true;
      }
  return false;
}

// With Rows at 4 the capacity is 20: 18 stored items and 2 pending ones refuse the next request,
// although two slots still look empty.
bool THomeStorageHandle::SendStore(uint16_t itemId, uint16_t value, uint8_t extra) {
  // The store takes no more than the window shows, counting the items the
  // server has not confirmed yet.
  if (Count + static_cast<int32_t>(Pending.size()) >= Capacity())
    return false;
  // The extra byte has to be remembered here, because the confirmation brings back only the id and
  // the value.
  Pending.push_back({itemId, value, extra, 0});
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureItem(7, HomeFurnitureSlotInUse, itemId, value, extra);
  return true;
}

// Of several pending items with the same id and value the oldest is taken, and only that one is
// removed. An item that matches no pending entry is still placed, with an extra of 0. Count rises
// only when a slot was found.
void THomeStorageHandle::ConfirmStored(uint16_t itemId, uint16_t value) {
  const auto it = std::find_if(Pending.begin(), Pending.end(),
                               [&](const THomeStorageSlot &s) { return s.ItemId == itemId && s.Value == value; });
  THomeStorageSlot s{itemId, value, 0, 0};
  if (it != Pending.end()) {
    s.Extra = it->Extra;
    Pending.erase(it);
  }
  if (PutInFirstEmpty(s))
    ++Count;
}

// Adds to what the store already holds rather than replacing it, so it relies on the clearing done
// in Create. Rows must be set before the call, since it decides where the filling stops.
void THomeStorageHandle::Fill(const std::vector<THomeStorageSlot> &items) {
  for (const THomeStorageSlot &s : items) {
    if (Count >= Capacity())
      break;
    if (PutInFirstEmpty({s.ItemId, s.Value, s.Extra, 0}))
      ++Count;
  }
}

// The row is a store row, with the scroll position already added. Count stays as it is until
// ApplyItemTakenOut lowers it, so the item still takes up capacity in SendStore while the answer
// is on its way.
void THomeStorageHandle::TakeOut(int32_t column, int32_t row) {
  if (Count <= 0 || column < 0 || column > 4 || row < 0 || row > 7)
    return;
  THomeStorageSlot &s = Store[column][row];
  if (s.ItemId == 0)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureItem(8, HomeFurnitureSlotInUse, s.ItemId, s.Value, s.Extra);
  // An id of 0 alone marks the slot as empty, so the other fields may keep their old values. It is
  // cleared after the request, which still needs the id.
  s.ItemId = 0;
}

// The handle is made before the window, because the cells read their items through it. The
// contents are requested last: ApplyStorageContents drops an answer unless both the handle and the
// window exist.
void VEX_PlayerBoxHandle::Create() {
  DiscardBox();
  vex_PlayerBoxHandle = std::make_unique<VEX_PlayerBoxHandle>();
  vex_PlayerBoxHandle->Clear();
  vex_PlayerBoxItemForm = new VEX_PlayerBoxItemForm();
  vex_PlayerBoxItemForm->UpdateScrollRange();
  formkit::Register(vex_PlayerBoxItemForm);
  vex_PlayerBoxItemForm->SetVisible(true);
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureByte(6, HomeFurnitureSlotInUse);
}

void VEX_PlayerBoxHandle::Clear() { ClearStore(); }

void VEX_PlayerBoxHandle::Close() {
  const uint8_t slot = HomeFurnitureSlotInUse;
  // From here on no member may be touched; only the local slot and globals are used.
  DiscardBox(); // frees this handle
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureClose(slot);
}

void VEX_PlayerBookHandle::Create() {
  DiscardBook();
  vex_PlayerBookHandle = std::make_unique<VEX_PlayerBookHandle>();
  vex_PlayerBookHandle->Reset();
  vex_PlayerBookItemForm = new VEX_PlayerBookItemForm();
  formkit::Register(vex_PlayerBookItemForm);
  vex_PlayerBookItemForm->SetVisible(true);
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureByte(6, HomeFurnitureSlotInUse);
}

// Without a role the manual list stays empty. Otherwise the usable manuals are taken in bag order,
// and the scan ends at the first one that finds all six places taken.
void VEX_PlayerBookHandle::Reset() {
  ClearStore();
  for (int32_t c = 0; c <= 1; ++c)
    for (int32_t r = 0; r <= 2; ++r)
      Manuals[c][r] = {};
  if (!zu_Role)
    return;
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[3][i];
    if (e.ItemId != 0 && zu_Role->IsBagEntryUsable(3, i) && IsManual(e.ItemId))
      if (!AddManual(e.ItemId, e.Value, e.Extra, static_cast<uint8_t>(e.State)))
        break;
  }
}

// Serves both Reset and the return of a manual taken out of the store. In an empty list the third
// manual goes to column 0, row 1.
bool VEX_PlayerBookHandle::AddManual(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state) {
  for (int32_t r = 0; r <= 2; ++r)
    for (int32_t c = 0; c <= 1; ++c)
      if (Manuals[c][r].ItemId == 0) {
        Manuals[c][r] = {itemId, value, extra, state};
        return true;
      }
  return false;
}

void VEX_PlayerBookHandle::Close() {
  const uint8_t slot = HomeFurnitureSlotInUse;
  DiscardBook();
  if (zu_MsgSender)
    zu_MsgSender->SendFurnitureClose(slot);
}

// ---- the cells ----

THomeStorageCell::THomeStorageCell(Tzu_GrBasic *owner, bool bookcase, int32_t kind, int32_t column, int32_t row)
    : Tzu_Image(owner), Bookcase(bookcase), Kind(kind), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
  Empty = true;
  // The cell passes itself on as the source of the drop, and the window decides by the cell's kind
  // whether to store or to take out.
  OnDrop = [this](Tzu_Image *, TObject *) {
    if (Bookcase && vex_PlayerBookItemForm)
      vex_PlayerBookItemForm->CellDrop(*this);
    else if (!Bookcase && vex_PlayerBoxItemForm)
      vex_PlayerBoxItemForm->CellDrop(*this);
  };
}

// Looks the item up on every call instead of keeping a copy, so scrolling, changing tabs and
// server answers show without updating the cells. A missing handle or window, or a position
// outside the store or the usable bag entries, yields an empty slot. With StoreTopRow at 4, the
// cell in row 3 shows store row 7, the last one.
THomeStorageSlot THomeStorageCell::Shown() const {
  if (Bookcase) {
    const VEX_PlayerBookHandle *h = vex_PlayerBookHandle.get();
    const VEX_PlayerBookItemForm *f = vex_PlayerBookItemForm;
    if (!h || !f)
      return {};
    if (Kind == 0)
      return h->Manuals[Column][Row];
    const int32_t row = f->StoreTopRow + Row;
    return row >= 0 && row <= 7 ? h->Store[Column][row] : THomeStorageSlot{};
  }
  const VEX_PlayerBoxHandle *h = vex_PlayerBoxHandle.get();
  const VEX_PlayerBoxItemForm *f = vex_PlayerBoxItemForm;
  if (!h || !f)
    return {};
  if (Kind == 1) {
    const int32_t row = f->StoreTopRow + Row;
    return row >= 0 && row <= 7 ? h->Store[Column][row] : THomeStorageSlot{};
  }
  const int32_t index = f->BagIndex(Column, Row);
  if (!zu_Role || index < 0 || index >= kBagEntries || !zu_Role->IsBagEntryUsable(f->CurrentTab(), index))
    return {};
  const TRoleItemEntry &e = zu_Role->Bags[f->CurrentTab()][index];
  return {e.ItemId, e.Value, e.Extra, 0};
}

void THomeStorageCell::Paint() {
  const THomeStorageSlot s = Shown();
  PaintItemCell(*this, Hover, s.ItemId, s.Value, s.Extra);
}

void THomeStorageCell::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  const THomeStorageSlot s = Shown();
  // Empty and Picture are refreshed before the base handler runs, so that it works with the item
  // shown at the moment of the press.
  Empty = s.ItemId == 0;
  Picture = s.ItemId;
  Hover.hovering = false;
  Tzu_Image::LeftDown(shift, x, y);
}

// ---- the cabinet window ----

VEX_PlayerBoxItemForm::VEX_PlayerBoxItemForm() {
  Tzu_Form::SetBounds(100, 30, 619, 418);
  // CurrentTab reads the tab from the form's ID, so this selects the first bag.
  ID = 1;
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("home15");
  static const char *const kTabs[4][2] = {
      {"tab001", "tab001s"}, {"tab002", "tab002s"}, {"tab003", "tab003s"}, {"tab004", "tab004s"}};
  for (int32_t i = 1; i <= 4; ++i) {
    auto *tab = new Tzu_TabButton(this);
    tab->ID = i;
    tab->Visible = true;
    tab->Picture = canvas.PictureIndex(StoragePicture(kTabs[i - 1][0], kTabs[i - 1][1]));
    tab->SetBounds(73 + 50 * (i - 1), 100, 56, 20);
    tab->OnClick = [this] { SelectTab(); };
    tab->SetSelected(i == 1);
    TabButtons[i] = tab;
  }
  for (int32_t c = 0; c <= 4; ++c)
    for (int32_t r = 0; r <= 3; ++r) {
      BagCells[c][r] = new THomeStorageCell(this, false, 0, c, r);
      BagCells[c][r]->SetBounds(79 + 40 * c, 126 + 40 * r, 36, 36);
      StoreCells[c][r] = new THomeStorageCell(this, false, 1, c, r);
      StoreCells[c][r]->SetBounds(335 + 40 * c, 124 + 40 * r, 36, 36);
    }
  BagScrollBar = MakeCellGridScrollBar(this, 284, 120);
  BagScrollBar->OnChange = [this] { BagScrollChanged(); };
  StoreScrollBar = MakeCellGridScrollBar(this, 540, 120);
  StoreScrollBar->OnChange = [this] { StoreScrollChanged(); };
  // The full range of eight rows holds until SetCapacity learns the piece's kind: four rows are
  // visible, so the top row runs from 0 to 4.
  StoreScrollBar->SetRange(0, 4, 0);
  // Every closing button goes through the handle, which discards the window and notifies the
  // server. The test makes a click after the handle is gone do nothing.
  const auto close = [] {
    if (vex_PlayerBoxHandle)
      vex_PlayerBoxHandle->Close();
  };
  BottomButtons[0] = formkit::MakeButton<Tzu_Button>(this, 169, 332, 74, 32, "pad020");
  BottomButtons[1] = formkit::MakeButton<Tzu_Button>(this, 377, 332, 74, 32, "pad021");
  for (Tzu_Button *b : BottomButtons)
    b->OnClick = close;
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 570, 30, 16, 16, "cls002");
  // The button must not hide the window by itself, since Close already removes it.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = close;
}

// Clears the pointer only if it still names this window; a newer window created before this one is
// destroyed keeps its own.
VEX_PlayerBoxItemForm::~VEX_PlayerBoxItemForm() {
  if (vex_PlayerBoxItemForm == this)
    vex_PlayerBoxItemForm = nullptr;
}

// The form's ID must already hold the new tab when this runs. The scroll bar is then given that
// tab's own range and its remembered top row.
void VEX_PlayerBoxItemForm::SelectTab() {
  for (int32_t i = 1; i <= 4; ++i)
    TabButtons[i]->SetSelected(i == CurrentTab());
  UpdateScrollRange();
}

// Rows are counted in fives, rounded up, and the last used row may scroll to the top. With 12
// entries, (12 + 4) / 5 gives 3 rows and a highest top row of 2; an empty bag would give -1 and is
// raised to 0.
void VEX_PlayerBoxItemForm::UpdateScrollRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[b], 0, kBagEntries) : 0;
    MaxTopRow[b] = std::max(0, (used + 4) / 5 - 1);
  }
  BagScrollBar->SetRange(0, MaxTopRow[CurrentTab()], TopRow[CurrentTab()]);
}

// The view returns to the first row, because the old position could lie beyond the end of a
// four-row store.
void VEX_PlayerBoxItemForm::SetCapacity(int32_t mode) {
  StoreTopRow = 0;
  StoreScrollBar->SetRange(0, mode == 2 ? 4 : 0, 0);
  if (vex_PlayerBoxHandle)
    vex_PlayerBoxHandle->Rows = mode == 2 ? 8 : 4;
}

void VEX_PlayerBoxItemForm::BagScrollChanged() { TopRow[CurrentTab()] = BagScrollBar->Position; }

void VEX_PlayerBoxItemForm::StoreScrollChanged() { StoreTopRow = StoreScrollBar->Position; }

// A store cell means taking out; a bag cell has to pass the refusals below before the request is
// sent.
void VEX_PlayerBoxItemForm::CellDrop(const THomeStorageCell &cell) {
  if (!vex_PlayerBoxHandle)
    return;
  if (cell.Kind == 1) {
    TakeOutItem(cell.Column, cell.Row);
    return;
  }
  const THomeStorageSlot s = cell.Shown();
  if (s.ItemId == 0)
    return;
  if (!IsItemTransferable(s.ItemId, kTransferHandOver)) {
    SystemNote("此物品不可存放");
    return;
  }
  // These ids are checked only for items from the third bag. Item 40943 is refused only while the
  // belt pouch still holds something.
  if (CurrentTab() == 3) {
    if (s.ItemId == 48012 || s.ItemId == 48013 || s.ItemId == 48015) {
      SystemNote("此物品不可存放");
      return;
    }
    if (s.ItemId == 40943 && zu_Role && zu_Role->BeltPouchHasItems()) {
      SystemNote("请先卸下霹雳腰包上的东西");
      return;
    }
  }
  if (IsManual(s.ItemId)) {
    SystemNote("秘笈手札只能存放于书柜");
    return;
  }
  if (RefuseActivatedItem(s.ItemId, s.Value, s.Extra))
    return;
  vex_PlayerBoxHandle->StoreItem(s.ItemId, s.Value, s.Extra);
}

// Turns the visible row into a store row: row 1 with StoreTopRow at 3 takes out of row 4.
void VEX_PlayerBoxItemForm::TakeOutItem(int32_t column, int32_t row) {
  if (vex_PlayerBoxHandle)
    vex_PlayerBoxHandle->TakeOut(column, StoreTopRow + row);
}

void VEX_PlayerBoxItemForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 270, Top + 50, 0, colours::kBlue, 0, 300, 20, "杂 物 柜", true);
  formkit::DrawAt(*this, 58, 366, kStorageHint, colours::kYellow, 300, 20);
}

void VEX_PlayerBoxItemForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the bookcase window ----

VEX_PlayerBookItemForm::VEX_PlayerBookItemForm() {
  Tzu_Form::SetBounds(150, 40, 527, 401);
  Picture = GuiCanvas().PictureIndex("home14");
  for (int32_t c = 0; c <= 1; ++c)
    for (int32_t r = 0; r <= 2; ++r) {
      ManualCells[c][r] = new THomeStorageCell(this, true, 0, c, r);
      ManualCells[c][r]->SetBounds(94 + 40 * c, 100 + 40 * r, 36, 36);
    }
  for (int32_t c = 0; c <= 4; ++c)
    for (int32_t r = 0; r <= 3; ++r) {
      StoreCells[c][r] = new THomeStorageCell(this, true, 1, c, r);
      StoreCells[c][r]->SetBounds(202 + 41 * c, 100 + 40 * r, 36, 36);
    }
  StoreScrollBar = MakeCellGridScrollBar(this, 411, 98);
  StoreScrollBar->OnChange = [this] { StoreScrollChanged(); };
  StoreScrollBar->SetRange(0, 4, 0);
  const auto close = [] {
    if (vex_PlayerBookHandle)
      vex_PlayerBookHandle->Close();
  };
  BottomButtons[0] = formkit::MakeButton<Tzu_Button>(this, 227, 308, 74, 32, "pad020");
  BottomButtons[1] = formkit::MakeButton<Tzu_Button>(this, 344, 308, 74, 32, "pad021");
  for (Tzu_Button *b : BottomButtons)
    b->OnClick = close;
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 476, 30, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = close;
}

VEX_PlayerBookItemForm::~VEX_PlayerBookItemForm() {
  if (vex_PlayerBookItemForm == this)
    vex_PlayerBookItemForm = nullptr;
}

void VEX_PlayerBookItemForm::SetCapacity(int32_t mode) {
  StoreTopRow = 0;
  StoreScrollBar->SetRange(0, mode == 2 ? 4 : 0, 0);
  if (vex_PlayerBookHandle)
    vex_PlayerBookHandle->Rows = mode == 2 ? 8 : 4;
}

void VEX_PlayerBookItemForm::StoreScrollChanged() { StoreTopRow = StoreScrollBar->Position; }

void VEX_PlayerBookItemForm::CellDrop(const THomeStorageCell &cell) {
  VEX_PlayerBookHandle *h = vex_PlayerBookHandle.get();
  if (!h)
    return;
  if (cell.Kind == 1) {
    TakeOutBook(cell.Column, cell.Row);
    return;
  }
  // A reference into the handle's list, so that clearing it below also empties the cell on screen.
  THomeStorageSlot &m = h->Manuals[cell.Column][cell.Row];
  if (m.ItemId == 0)
    return;
  // The manual leaves the list only if the request was accepted; with a full store it stays where
  // it is.
  if (h->StoreBook(m.ItemId, m.Value, m.Extra))
    m = {};
}

void VEX_PlayerBookItemForm::TakeOutBook(int32_t column, int32_t row) {
  if (vex_PlayerBookHandle)
    vex_PlayerBookHandle->TakeOut(column, StoreTopRow + row);
}

void VEX_PlayerBookItemForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 240, Top + 50, 0, colours::kBlue, 0, 300, 20, "书   柜", true);
  formkit::DrawAt(*this, 58, 352, kStorageHint, colours::kYellow, 300, 20);
}

void VEX_PlayerBookItemForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the server's messages ----

void ApplyFurnitureUse(uint8_t slot, uint8_t code, uint32_t roleId) {
  if (code == 1) {
    // Set before Create, which sends this slot with its request for the contents.
    HomeFurnitureSlotInUse = slot;
    const int32_t kind = StorageKindOfSlot(slot);
    if (IsCabinetKind(kind))
      VEX_PlayerBoxHandle::Create();
    else if (IsBookcaseKind(kind))
      VEX_PlayerBookHandle::Create();
  } else if (code == 2) {
    const Tzu_Player *p = zu_PlayerManager
                              ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(static_cast<int32_t>(roleId)))
                              : nullptr;
    SystemNote((p ? p->GetName() : std::string()) + "正在使用此家俱");
  } else if (code == 3) {
    SystemNote("您无权使用此柜");
  }
}

void ApplyStorageContents(uint8_t slot, const std::vector<THomeStorageSlot> &items) {
  const int32_t kind = StorageKindOfSlot(slot);
  // Kinds 1 to 4 and 9 to 12 get eight rows, or 40 slots; the other storage kinds get four rows,
  // or 20 slots.
  const int32_t mode = (kind >= 1 && kind <= 4) || (kind >= 9 && kind <= 12) ? 2 : 1;
  if (IsCabinetKind(kind) && vex_PlayerBoxItemForm && vex_PlayerBoxHandle) {
    // The capacity comes first, because Fill stops at the limit that Rows sets.
    vex_PlayerBoxItemForm->SetCapacity(mode);
    vex_PlayerBoxHandle->Fill(items);
  } else if (IsBookcaseKind(kind) && vex_PlayerBookItemForm && vex_PlayerBookHandle) {
    vex_PlayerBookItemForm->SetCapacity(mode);
    vex_PlayerBookHandle->Fill(items);
  }
}

void ApplyItemStored(uint8_t slot, uint16_t itemId, uint16_t value) {
  const int32_t kind = StorageKindOfSlot(slot);
  if (IsCabinetKind(kind) && vex_PlayerBoxHandle)
    vex_PlayerBoxHandle->ConfirmStored(itemId, value);
  else if (IsBookcaseKind(kind) && vex_PlayerBookHandle)
    vex_PlayerBookHandle->ConfirmStored(itemId, value);
  StorageItemLine("您已经成功存入", itemId);
}

// The slot was already emptied when the request went out, so only Count is lowered here, never
// below 0. A manual also returns to the bookcase's list; the success note appears even if no
// window is open.
void ApplyItemTakenOut(uint8_t slot, uint16_t itemId, uint16_t value, uint8_t extra) {
  const int32_t kind = StorageKindOfSlot(slot);
  if (IsCabinetKind(kind) && vex_PlayerBoxItemForm && vex_PlayerBoxHandle) {
    if (vex_PlayerBoxHandle->Count > 0)
      --vex_PlayerBoxHandle->Count;
  } else if (IsBookcaseKind(kind) && vex_PlayerBookItemForm && vex_PlayerBookHandle) {
    if (vex_PlayerBookHandle->Count > 0)
      --vex_PlayerBookHandle->Count;
    vex_PlayerBookHandle->AddManual(itemId, value, extra, 0);
  }
  StorageItemLine("您已经成功提出", itemId);
}

} // namespace zu
