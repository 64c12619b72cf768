/*
 * Moves bag items into the auction's consign batch and back. The cells hold no item of their own:
 * each paint reads the role's bags or QI_SellsHandle, with CurrentTab and TopRow turning a bag
 * cell into an entry index. A drag of a bag cell runs through OnItemDropped to OfferBagEntry. A
 * right click goes through AskStackCount, CollectMatchingEntries and a number prompt, and then
 * calls OfferBagEntry once per entry. OfferBagEntry is where the refusals are tested, the slot is
 * filled and the bag entry is marked reserved. The price prompt hands its answer straight to
 * QI_SellsHandle.
 */
#include "features/trade/tqi_sellsselectobjform.h"

#include <algorithm>

#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "features/trade/transferable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TQI_SellsSelectObjForm *QI_SellsSelectObjForm = nullptr;

namespace {

constexpr uint16_t kPouchItem = 40943;

// True means refused, with the note already printed. Other ids pass, and so does the pouch once it
// is empty.
bool PouchRefused(uint16_t id) {
  if (id == kPouchItem && zu_Role && zu_Role->BeltPouchHasItems()) {
    SystemNote("请先卸下霹雳腰包上的东西");
    return true;
  }
  return false;
}

// Like the other refusal tests it returns true to refuse, so callers chain them with || and stop
// at the first one that objects.
bool NotForAuction(uint16_t id) {
  if (IsItemTransferable(id, kTransferHandOver))
    return false;
  SystemNote("此物品不可拍卖");
  return true;
}

// Refuses without a note, unlike its neighbours. With no item table loaded nothing counts as
// negative.
bool NegativePrice(uint16_t id) { return zu_ItemTable && ItemRecordOf(id).price() < 0; }

bool OtherThanBatch(uint16_t id, uint16_t value, uint8_t quality) {
  if (!QI_SellsHandle || QI_SellsHandle->MatchesBatch(id, value, quality))
    return false;
  SystemNote("同一批之拍卖物品必须完全相同");
  return true;
}

} // namespace

// ---- the cells ----

TQI_SellsItemImage::TQI_SellsItemImage(TQI_SellsSelectObjForm *owner, int32_t kind, int32_t first, int32_t second)
    : Tzu_Image(owner), First(first), Second(second), Kind(kind), owner_(owner) {
  Visible = true;
  Enabled = true;
  // Counts as empty until the first Paint has looked the item up, so an early right click does
  // nothing.
  Empty = true;
  // A cell made without an owner takes no drops.
  if (owner)
    OnDrop = [this](Tzu_Image *, TObject *) {
      if (owner_)
        owner_->OnItemDropped(*this);
    };
}

// Looks the item up afresh on each call, so a change in the bags or the batch shows at the next
// paint. A result with ItemId 0 means there is nothing to draw.
TQI_SellsItemImage::TShown TQI_SellsItemImage::Shown() const {
  const TQI_SellsHandle *auction = QI_SellsHandle.get();
  switch (Kind) {
  case kBagCell: {
    if (!owner_ || !zu_Role)
      return {};
    const int32_t bag = owner_->CurrentTab, index = owner_->EntryOf(First, Second);
    if (!TQI_SellsHandle::IsBagEntryUsable(bag, index))
      return {};
    const TRoleItemEntry &e = zu_Role->Bags[bag][index];
    return {e.ItemId, e.Value, e.Extra};
  }
  case kBatchCell: {
    // A batch cell carries (row, column) while Batch is indexed [column][row]: First 5 and Second
    // 2 read Batch[2][5].
    if (!auction || Second < 0 || Second >= TQI_SellsHandle::kBatchColumns || First < 0 ||
        First >= TQI_SellsHandle::kBatchRows)
      return {};
    const TSellsObjType &e = auction->Batch[static_cast<std::size_t>(Second)][static_cast<std::size_t>(First)];
    return {static_cast<uint16_t>(e.ItemId), static_cast<uint16_t>(e.Value), e.Quality};
  }
  default: {
    if (!auction || First < 0 || First >= TQI_SellsHandle::kChannels)
      return {};
    const TSellsObjType &e = auction->Channels[static_cast<std::size_t>(First)].Offer;
    return {static_cast<uint16_t>(e.ItemId), static_cast<uint16_t>(e.Value), e.Quality};
  }
  }
}

void TQI_SellsItemImage::Paint() {
  // Leaves before the reset below, so Empty and Picture keep their values for as long as the drag
  // lasts.
  if (Dragging)
    return;
  // Rebuilt on every paint. RightDown and the hover test rely on the value the last paint left
  // here.
  Empty = true;
  Picture = 0;
  const TShown s = Shown();
  if (s.ItemId == 0)
    return;
  // Without an owner there is no window to offset from, so the cell's own position is taken as
  // screen coordinates.
  const TRect r = owner_ ? ScreenRect() : TRect{Left, Top, Left + Width, Top + Height};
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, s.ItemId);
  Empty = false;
  Picture = s.ItemId;
  if (Hover.Due(Empty))
    ShowItemInfo(s.ItemId, s.Value, s.Quality, r.Left, r.Top, -1);
}

void TQI_SellsItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Hover.hovering = false;
  Tzu_Image::LeftDown(shift, x, y);
}

void TQI_SellsItemImage::RightDown(TShiftState, int32_t, int32_t) {
  Hover.hovering = false;
  // Only a filled bag cell asks for a count; batch cells and offer icons ignore the right button.
  if (Empty || !owner_ || Kind != kBagCell)
    return;
  owner_->AskStackCount(owner_->CurrentTab, owner_->EntryOf(First, Second));
}

// ---- the window ----

TQI_SellsSelectObjForm::TQI_SellsSelectObjForm() {
  Tzu_Form::SetBounds(100, 30, 549, 435);
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("ivt001");
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(484, 38, 16, 20);
  CloseButton->Visible = true;
  CloseButton->OnClick = [this] { CloseClick(); };
  OkButton = formkit::MakeShownButton<Tzu_Button>(this, 333, 342, 56, 30, "saf001");
  OkButton->OnClick = [this] { AskConsignPrice(); };
  ClearButton = formkit::MakeShownButton<Tzu_Button>(this, 405, 342, 56, 30, "saf002");
  ClearButton->OnClick = [] {
    if (QI_SellsHandle)
      QI_SellsHandle->ClearSelection();
  };
  static const char *const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char *const kTabsSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  // Tabs are numbered 1..4 like the bags they open, so slot 0 of Tabs stays null and the picture
  // tables need t - 1.
  for (int32_t t = 1; t <= 4; ++t) {
    auto *tab = new Tzu_TabButton(this);
    tab->ID = t;
    tab->Visible = true;
    tab->Enabled = true;
    tab->Picture = canvas.PictureIndex(IsSimplifiedText(false) ? kTabsSimplified[t - 1] : kTabs[t - 1]);
    // Tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels; Render therefore
    // draws the selected one last.
    tab->SetBounds(66 + 50 * (t - 1), 187, 56, 20);
    tab->OnClick = [this, t] { SelectTab(t); };
    tab->SetSelected(t == 1);
    Tabs[t] = tab;
  }
  for (int32_t c = 0; c <= 4; ++c)
    for (int32_t r = 0; r <= 3; ++r) {
      auto *cell = new TQI_SellsItemImage(this, TQI_SellsItemImage::kBagCell, c, r);
      cell->SetBounds(66 + 40 * c, 210 + 40 * r, 36, 36);
      BagCells[c][r] = cell;
    }
  for (int32_t c = 0; c <= 3; ++c)
    for (int32_t r = 0; r <= 5; ++r) {
      // The constructor wants (row, column) for a batch cell, the reverse of the bag cells above,
      // although BatchCells itself is [column][row].
      auto *cell = new TQI_SellsItemImage(this, TQI_SellsItemImage::kBatchCell, r, c);
      cell->SetBounds(320 + 40 * c, 80 + 40 * r, 36, 36);
      BatchCells[c][r] = cell;
    }
  ScrollBar = MakeCellGridScrollBar(this, 269, 205);
  ScrollBar->OnChange = [this] { OnScroll(); };
  // Has to follow the creation of ScrollBar, which it uses without a null test.
  UpdateScrollRanges();
}

TQI_SellsSelectObjForm::~TQI_SellsSelectObjForm() {
  if (QI_SellsSelectObjForm == this)
    QI_SellsSelectObjForm = nullptr;
}

// Works out the scroll limit of all four bags, then gives the bar the limit and row of the current
// tab.
void TQI_SellsSelectObjForm::UpdateScrollRanges() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[b], 0, kBagEntries) : 0;
    // Rounds up to full rows of five and lets the last row scroll to the top: 23 used entries make
    // 5 rows and a limit of 4. An empty bag would give -1, hence the max with 0.
    MaxTopRow[b] = std::max(0, (used + 4) / 5 - 1);
  }
  ScrollBar->SetRange(0, MaxTopRow[CurrentTab], TopRow[CurrentTab]);
}

// TopRow is kept per tab, so coming back to a bag shows the row it was left at. A number outside
// 1..4 changes nothing.
void TQI_SellsSelectObjForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > 4)
    return;
  CurrentTab = tab;
  for (int32_t t = 1; t <= 4; ++t)
    Tabs[t]->SetSelected(t == CurrentTab);
  // Must come after CurrentTab is set, since the bar is loaded from that tab's values.
  UpdateScrollRanges();
}

void TQI_SellsSelectObjForm::OnScroll() { TopRow[CurrentTab] = ScrollBar->Position; }

// Fills the first free slot, going down one column before the next; ItemId 0 marks a slot as free.
// It neither checks the item nor marks the bag entry, so OfferBagEntry does both around this call.
void TQI_SellsSelectObjForm::AddToBatch(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!QI_SellsHandle || QI_SellsHandle->BatchCount >= TQI_SellsHandle::kBatchMax)
    return;
  for (auto &column : QI_SellsHandle->Batch)
    for (TSellsObjType &e : column)
      if (e.ItemId == 0) {
        // Clears the whole slot first, so fields not set below hold no leftovers.
        e = {};
        e.ItemId = static_cast<int16_t>(itemId);
        e.Value = static_cast<int16_t>(value);
        e.Quality = quality;
        // BatchCount has to move together with the filled slots: the capacity tests here and in
        // the callers read the count, not the slots.
        ++QI_SellsHandle->BatchCount;
        return;
      }
}

// Every path from a bag into the batch ends here, so one refused entry stays in its bag untouched.
// The entry is marked only after all tests have passed.
void TQI_SellsSelectObjForm::OfferBagEntry(int32_t bag, int32_t index) {
  if (!zu_Role || !QI_SellsHandle || !TQI_SellsHandle::IsBagEntryUsable(bag, index))
    return;
  // A full batch changes no entry.
  if (QI_SellsHandle->BatchCount >= TQI_SellsHandle::kBatchMax)
    return;
  TRoleItemEntry &e = zu_Role->Bags[bag][index];
  const uint16_t id = e.ItemId, value = e.Value;
  const uint8_t quality = e.Extra;
  auto activated = [&] { return RefuseActivatedItem(id, value, quality); };
  bool refused = false;
  // The order of the tests decides which note the player sees when several apply. Bag 3 alone
  // tests the pouch and has no price test.
  switch (bag) {
  case 1:
  case 2:
    refused = NotForAuction(id) || NegativePrice(id) || OtherThanBatch(id, value, quality) || activated();
    break;
  case 3:
    refused = PouchRefused(id) || NotForAuction(id) || activated() || OtherThanBatch(id, value, quality);
    break;
  default:
    refused = NotForAuction(id) || activated() || NegativePrice(id) || OtherThanBatch(id, value, quality);
    break;
  }
  if (refused)
    return;
  AddToBatch(id, value, quality);
  // Keeps the kListed bit and replaces the rest of the state with the reserved mark, which stops
  // CollectMatchingEntries from picking the entry again.
  e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | TQI_SellsHandle::kReservedState);
}

// Gathers the indices of entries identical to the remembered item, at most one batch full.
// Offered* must be set first, as AskStackCount does.
void TQI_SellsSelectObjForm::CollectMatchingEntries(int32_t bag) {
  Collected.clear();
  if (!zu_Role || bag < 1 || bag > 4)
    return;
  const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
  for (int32_t i = 0; i < used && Collected.size() < TQI_SellsHandle::kBatchMax; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    // The stored value is unsigned and OfferedValue signed. Without the cast a value of 65535
    // would be compared with -1 and never match.
    if (e.ItemId == OfferedItem && static_cast<int16_t>(e.Value) == OfferedValue && e.Extra == OfferedQuality &&
        e.StateOnly() != 20 && e.StateOnly() != TQI_SellsHandle::kReservedState)
      Collected.push_back(i);
  }
}

// Only remembers the item and asks; the batch changes once the answer arrives. The Offered* fields
// and Collected carry the choice over to OnStackCountEntered.
void TQI_SellsSelectObjForm::AskStackCount(int32_t bag, int32_t index) {
  if (!zu_Role || !QI_SellsHandle || bag < 1 || bag > 4 || index < 0 || index >= kBagEntries)
    return;
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  OfferedItem = e.ItemId;
  OfferedValue = static_cast<int16_t>(e.Value);
  OfferedQuality = e.Extra;
  OfferedBag = static_cast<uint8_t>(bag);
  if (bag == 3 && PouchRefused(OfferedItem))
    return;
  if (NotForAuction(OfferedItem))
    return;
  CollectMatchingEntries(bag);
  if (QI_SellsHandle->BatchCount >= TQI_SellsHandle::kBatchMax)
    return;
  // The smaller of the matching entries and the free slots: 10 matches with 20 items already in a
  // batch of 24 give a limit of 4.
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(Collected.size()),
                                      TQI_SellsHandle::kBatchMax - QI_SellsHandle->BatchCount);
  OfferedLimit = static_cast<uint8_t>(n);
  if (!zu_TextInputForm)
    return;
  const std::string name = zu_ItemTable ? ItemRecordOf(OfferedItem).name() : std::string();
  zu_TextInputForm->AskNumber("请输入要拍卖" + name + "的数量" + "(1.." + IntToStr(n) + ")", 0,
                              [](bool ok, int32_t count) {
                                // The answer comes later, when this window may be gone, so it is
                                // reached through the global pointer instead of a captured this.
                                if (QI_SellsSelectObjForm)
                                  QI_SellsSelectObjForm->OnStackCountEntered(ok, count);
                              });
}

void TQI_SellsSelectObjForm::OnStackCountEntered(bool ok, int32_t n) {
  if (!ok)
    return;
  // The prompt only names the range, so it is enforced here: with a limit of 4 an answer of 50
  // takes 4, and zero or less takes none.
  n = std::min<int32_t>(n, OfferedLimit);
  if (n <= 0)
    return;
  // Walks a copy, so the loop does not depend on Collected staying unchanged. Each entry passes
  // the full tests of OfferBagEntry again.
  const std::vector<int32_t> entries = Collected;
  for (int32_t k = 0; k < n && k < static_cast<int32_t>(entries.size()); ++k)
    OfferBagEntry(OfferedBag, entries[static_cast<std::size_t>(k)]);
}

// The cell's kind sets the direction: a bag cell's item goes into the batch, a batch cell's item
// goes back to its bag. Offer icons are ignored.
void TQI_SellsSelectObjForm::OnItemDropped(const TQI_SellsItemImage &cell) {
  if (!QI_SellsHandle)
    return;
  if (cell.Kind == TQI_SellsItemImage::kBagCell) {
    if (QI_SellsHandle->BatchCount >= TQI_SellsHandle::kBatchMax)
      return;
    OfferBagEntry(CurrentTab, EntryOf(cell.First, cell.Second));
    return;
  }
  if (cell.Kind != TQI_SellsItemImage::kBatchCell || cell.Second < 0 || cell.Second >= TQI_SellsHandle::kBatchColumns ||
      cell.First < 0 || cell.First >= TQI_SellsHandle::kBatchRows)
    return;
  TSellsObjType &e = QI_SellsHandle->Batch[static_cast<std::size_t>(cell.Second)][static_cast<std::size_t>(cell.First)];
  if (e.ItemId == 0)
    return;
  QI_SellsHandle->BatchCount = std::max(QI_SellsHandle->BatchCount - 1, 0);
  // Needs the slot's id, value and quality to find what to release, so it runs before the slot is
  // cleared.
  TQI_SellsHandle::ReleaseLotItem(static_cast<uint16_t>(e.ItemId), static_cast<uint16_t>(e.Value), e.Quality);
  e = {};
}

// Hides the window while the price is asked but leaves the batch filled, since
// OnConsignPriceEntered still works on the handle.
void TQI_SellsSelectObjForm::AskConsignPrice() {
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入拍卖金额", 0, [](bool ok, int32_t amount) {
      if (QI_SellsHandle)
        QI_SellsHandle->OnConsignPriceEntered(ok, amount);
    });
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, false);
  // Set directly as well, so the window also hides when there is no menu handler.
  Visible = false;
}

// Hands modality and focus back to the main window, then drops the selection, so a closed window
// leaves no batch waiting.
void TQI_SellsSelectObjForm::CloseClick() {
  if (zu_MenuHandler && QI_SellsMainForm) {
    zu_MenuHandler->SetModal(true, QI_SellsMainForm);
    QI_SellsMainForm->SetFocused(true);
  }
  if (QI_SellsHandle)
    QI_SellsHandle->ClearSelection();
}

void TQI_SellsSelectObjForm::Paint() {
  if (Visible)
    GuiCanvas().DrawPicture(picture_, true, Left, Top);
}

void TQI_SellsSelectObjForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  for (int32_t t = 1; t <= 4; ++t)
    if (t != CurrentTab)
      Tabs[t]->Render(handler);
  Tabs[CurrentTab]->Render(handler);
  for (auto &column : BagCells)
    for (TQI_SellsItemImage *cell : column)
      if (cell)
        cell->Render(handler);
  for (auto &column : BatchCells)
    for (TQI_SellsItemImage *cell : column)
      cell->Render(handler);
  ScrollBar->Render(handler);
  CloseButton->Render(handler);
  OkButton->Render(handler);
  ClearButton->Render(handler);
}

} // namespace zu
