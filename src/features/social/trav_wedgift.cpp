/*
 * Lets the couple fill three prize slots from copies of the four bags and sends the result to the
 * server. Open loads any reported gifts and builds the lists; the real bags are only read. Grid
 * cells ask CellEntry what to show, and their releases reach PlaceGift through BagCellReleased,
 * while ReturnGift undoes a placing. The availability mark in the list copies ties both sides
 * together: an entry in a slot is hidden from the grid until it is returned. OK, Cancel and the
 * answer to the no-gift question end in CloseAndFree, after which closed_ stops further handling.
 */
#include "features/social/trav_wedgift.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/social/tzu_prizeform.h"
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
#include "world/role/zu_role.h"

namespace zu {

TRav_WedGift *Rav_WedGift = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kWgInvitationCard = 40386;
constexpr int32_t kWgCardsPerWedding = 50;

// Index 0 counts as unknown, so callers test this before they read the item's record.
bool WgKnownItem(uint16_t id) { return id != 0 && ItemIndexOf(id) != 0; }

} // namespace

// ---- the two cells ----

TRav_WedImage::TRav_WedImage(TRav_WedGift *owner, int32_t column, int32_t row)
    : Tzu_Image(owner), Column(column), Row(row) {
  // A drop only notes its target slot in DropTarget. The item is placed later, when LeftUp calls
  // BagCellReleased.
  OnDrop = [owner](Tzu_Image *, TObject *target) { owner->BagItemDrop(target); };
}

// The entry is looked up anew on each paint, so a cell holds no item of its own and follows tab
// changes, scrolling and placed gifts without being told.
void TRav_WedImage::Paint() {
  const auto *w = static_cast<const TRav_WedGift *>(Parent);
  const TRav_WedGift::TEntry *e = w->CellEntry(Column, Row);
  Empty = e == nullptr;
  Picture = e ? e->itemId : 0;
  if (!e || Dragging)
    return;
  const TRect r = ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, e->itemId);
  if (Hover.Due(false))
    ShowItemInfo(e->itemId, e->value, e->quality, r.Left, r.Top, -1);
}

void TRav_WedImage::Render(Tzu_MenuHandler &handler) { Tzu_Image::Render(handler); }

void TRav_WedImage::MouseEnter() { Hover.Enter(); }

void TRav_WedImage::MouseLeave() { Hover.Leave(); }

void TRav_WedImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  const auto *w = static_cast<const TRav_WedGift *>(Parent);
  // Refreshed before the base handler runs, because the list may have changed since the last
  // paint.
  Empty = w->CellEntry(Column, Row) == nullptr;
  Tzu_Image::LeftDown(shift, x, y);
  Hover.hovering = false;
}

void TRav_WedImage::LeftUp(TShiftState shift, int32_t x, int32_t y) {
  // The base handler goes first, so that a DropTarget set through OnDrop during it is in place
  // when BagCellReleased reads it.
  Tzu_Image::LeftUp(shift, x, y);
  static_cast<TRav_WedGift *>(Parent)->BagCellReleased(Column, Row);
}

TRav_WedGiftImage::TRav_WedGiftImage(TRav_WedGift *owner, int32_t number) : Tzu_Image(owner) {
  // The ID counts from 1, while GiftSlots and DropTarget count from 0, hence the ID - 1 wherever a
  // slot is handed on.
  ID = number;
  // A gift dropped on a gift slot goes nowhere.
  OnDrop = [](Tzu_Image *, TObject *) {};
}

void TRav_WedGiftImage::Paint() {
  Empty = ItemId == 0;
  Picture = ItemId;
  if (Empty || Dragging)
    return;
  const TRect r = ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, ItemId);
  if (Hover.Due(false))
    ShowItemInfo(ItemId, Value, Quality, r.Left, r.Top, -1);
}

void TRav_WedGiftImage::Render(Tzu_MenuHandler &handler) { Tzu_Image::Render(handler); }

void TRav_WedGiftImage::MouseEnter() { Hover.Enter(); }

void TRav_WedGiftImage::MouseLeave() { Hover.Leave(); }

void TRav_WedGiftImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Empty = ItemId == 0;
  Tzu_Image::LeftDown(shift, x, y);
  Hover.hovering = false;
}

void TRav_WedGiftImage::LeftUp(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::LeftUp(shift, x, y);
  // The ItemId test keeps a release on an empty slot from reaching ReturnGift.
  if (ItemId != 0)
    static_cast<TRav_WedGift *>(Parent)->ReturnGift(ID - 1);
}

// ---- the window ----

TRav_WedGift::TRav_WedGift() {
  SetBounds(210, 25, 567, 448);
  const bool simplified = IsSimplifiedText(false);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex(simplified ? "mag001s" : "mag001");
  // The form's own ID doubles as the number of the active tab, see ActiveTab. It has to stay
  // within 1..4, because ActiveTab() - 1 indexes FirstRow and LastRow without a check.
  ID = 1;
  for (int32_t t = 1; t <= 4; ++t) {
    const std::string picture = "tab00" + std::to_string(t) + (simplified ? "s" : "");
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels. Render therefore
    // draws the active tab after the others.
    auto *tab = MakeButton<Tzu_TabButton>(this, 68 + 50 * (t - 1), 160, 56, 20, picture.c_str());
    tab->ID = t;
    tab->OnClick = [this, t] {
      ID = t;
      TabClick();
    };
    tab->SetSelected(t == 1);
    Tabs[static_cast<std::size_t>(t - 1)] = tab;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto *cell = new TRav_WedImage(this, c, r);
      cell->SetBounds(70 + 40 * c, 184 + 40 * r, 36, 36);
      // Cells are stored row by row: row 2, column 3 is BagCells[13].
      BagCells[static_cast<std::size_t>(r * 5 + c)] = cell;
    }
  const int32_t slotX[3] = {94, 162, 230};
  for (int32_t s = 0; s < 3; ++s) {
    auto *slot = new TRav_WedGiftImage(this, s + 1);
    slot->SetBounds(slotX[s], 103, 36, 36);
    GiftSlots[static_cast<std::size_t>(s)] = slot;
  }
  ScrollBar = new Tzu_ScrollBar(this);
  ScrollBar->UpPicture = canvas.PictureIndex("scr001");
  ScrollBar->DownPicture = canvas.PictureIndex("scr002");
  ScrollBar->ThumbPicture = canvas.PictureIndex("scr003");
  ScrollBar->SetBounds(271, 180, 26, 166);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  OkButton = MakeButton<Tzu_Button>(this, 112, 363, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 208, 363, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  // Has to follow the creation of the widgets, since it reaches only children that exist by now.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

TRav_WedGift::~TRav_WedGift() {
  if (Rav_WedGift == this)
    Rav_WedGift = nullptr;
}

// The order of the tests matters: 34 has to be caught before the range up to 39. Kinds 0..9 give
// tab 1, 10..17 tab 2, 34 tab 4, the rest of 18..39 tab 3, and 40 or more gives 0, which keeps a
// reported gift out of the slots.
int32_t TRav_WedGift::TabOfKind(uint8_t kind) {
  if (kind < 10)
    return 1;
  if (kind <= 17)
    return 2;
  if (kind == 34)
    return 4;
  if (kind <= 39)
    return 3;
  return 0;
}

bool TRav_WedGift::CanBePrize(uint16_t itemId, int32_t tab) {
  // An unknown id skips only the storage class test, as it has no record to read; the id tests
  // below still apply to it.
  if (WgKnownItem(itemId)) {
    const uint8_t type = ItemRecordOf(itemId).storageClass();
    if (type == 4 || type == 5 || type == 8 || type == 9 || type == 12)
      return false;
  }
  if (InPrizeCatalogue(itemId))
    return false;
  if (itemId == 13017 || itemId == 18070 || itemId == 18071 || (itemId >= 18112 && itemId <= 18115) ||
      (itemId >= 24060 && itemId <= 24070) || (itemId >= 58404 && itemId <= 58406))
    return false;
  // The invitation card is refused only when it comes from tab 3.
  return !(tab == 3 && itemId == kWgInvitationCard);
}

void TRav_WedGift::Open(uint8_t mode, const std::vector<TWeddingGift> &gifts) {
  Mode = mode;
  // Cleared first so that slots without a reported gift stay at item id 0. In mode 1 the passed
  // gifts are ignored, and in mode 2 those beyond the third are dropped.
  ReportedGifts.fill({});
  if (mode == 2)
    for (std::size_t g = 0; g < gifts.size() && g < ReportedGifts.size(); ++g)
      ReportedGifts[g] = gifts[g];
  BuildLists();
  UpdateScrollRange();
  Focus(this);
}

// Counts the reported gifts per tab first, so that each list is long enough for the bag and the
// gifts that are added to it. With 12 used entries in bag 1 and two reported gifts of tab 1, list
// 1 gets length 14. A gift with an unknown id or kind has tab 0 and is left out.
void TRav_WedGift::BuildLists() {
  std::array<int32_t, 4> giftsOfTab{};
  std::array<int32_t, 3> tabOfGift{};
  for (std::size_t g = 0; g < 3; ++g) {
    const uint16_t id = ReportedGifts[g].itemId;
    tabOfGift[g] = WgKnownItem(id) ? TabOfKind(ItemRecordOf(id).kind()) : 0;
    if (tabOfGift[g] != 0)
      ++giftsOfTab[static_cast<std::size_t>(tabOfGift[g] - 1)];
  }
  for (std::size_t t = 0; t < 4; ++t) {
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[static_cast<int>(t + 1)], 0, kBagEntries) : 0;
    // The lists hold 310 entries; a bag beyond that shows its first 310.
    ListLengths[t] = static_cast<int16_t>(std::min(used + giftsOfTab[t], kListEntries));
  }
  // CopyBags wipes all four lists, so it has to run before the reported gifts are added.
  CopyBags();
  for (int32_t g = 0; g < 3; ++g)
    if (tabOfGift[static_cast<std::size_t>(g)] != 0) {
      // Tab carries the target list over to AddGiftEntry, which resets it before PlaceGift sets it
      // again.
      GiftSlots[static_cast<std::size_t>(g)]->Tab = static_cast<uint8_t>(tabOfGift[static_cast<std::size_t>(g)]);
      AddGiftEntry(g);
    }
}

// Entries keep their bag index, so a gap in the bag stays a gap in the list and AddGiftEntry may
// fill it.
void TRav_WedGift::CopyBags() {
  for (std::size_t t = 0; t < 4; ++t) {
    Lists[t].fill({});
    if (!zu_Role)
      continue;
    const int bag = static_cast<int>(t + 1);
    const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, std::min(kBagEntries, kListEntries));
    for (int32_t k = 0; k < used; ++k) {
      const TRoleItemEntry &src = zu_Role->Bags[bag][k];
      TEntry &e = Lists[t][static_cast<std::size_t>(k)];
      if (src.ItemId == 0)
        continue;
      // Only items with state 0 or kListed can be chosen. Others are copied with availability 3,
      // so they hold their place but CellEntry hides them.
      e = {src.ItemId, src.Value, src.Extra, src.State,
           static_cast<uint8_t>(src.State == 0 || src.State == TRoleItemEntry::kListed ? 1 : 3)};
    }
  }
}

// Gives a reported gift a list entry of its own, the first free one, and then places it like a bag
// item. That way ReturnGift finds an entry to release, and the gift shows up in the grid once it
// is taken out of its slot.
void TRav_WedGift::AddGiftEntry(int32_t slot) {
  const TWeddingGift &gift = ReportedGifts[static_cast<std::size_t>(slot)];
  const int32_t tab = GiftSlots[static_cast<std::size_t>(slot)]->Tab;
  auto &list = Lists[static_cast<std::size_t>(tab - 1)];
  for (int32_t k = 0; k < ListLengths[static_cast<std::size_t>(tab - 1)]; ++k) {
    TEntry &e = list[static_cast<std::size_t>(k)];
    if (e.itemId != 0)
      continue;
    e = {gift.itemId, gift.value, gift.quality, 0, 0};
    GiftSlots[static_cast<std::size_t>(slot)]->Tab = 0;
    PlaceGift(slot, tab, k);
    return;
  }
}

void TRav_WedGift::UpdateScrollRange() {
  for (std::size_t t = 0; t < 4; ++t)
    LastRow[t] = std::max(0, (ListLengths[t] + 4) / 5 - 1);
  const auto a = static_cast<std::size_t>(ActiveTab() - 1);
  // FirstRow is kept per tab, so each tab comes back at its own scroll position.
  ScrollBar->SetRange(0, LastRow[a], FirstRow[a]);
}

void TRav_WedGift::TabClick() {
  for (Tzu_TabButton *tab : Tabs)
    tab->SetSelected(tab->ID == ActiveTab());
  UpdateScrollRange();
}

void TRav_WedGift::ScrollChanged() { FirstRow[static_cast<std::size_t>(ActiveTab() - 1)] = ScrollBar->Position; }

const TRav_WedGift::TEntry *TRav_WedGift::CellEntry(int32_t column, int32_t row) const {
  const int32_t tab = ActiveTab();
  if (tab < 1 || tab > 4)
    return nullptr;
  // With FirstRow 2, row 1 and column 3 show entry (2 + 1) * 5 + 3 = 18.
  const int32_t index = (FirstRow[static_cast<std::size_t>(tab - 1)] + row) * 5 + column;
  if (index < 0 || index >= kListEntries)
    return nullptr;
  const TEntry &e = Lists[static_cast<std::size_t>(tab - 1)][static_cast<std::size_t>(index)];
  // Entries already in a slot (2) and barred ones (3) appear as empty cells, so they can be
  // neither shown nor picked.
  if (e.itemId == 0 || e.availability != 1 || (e.state & 0x7F) >= 16)
    return nullptr;
  if (tab == 3 && e.itemId >= 47037 && e.itemId <= 47072)
    return nullptr;
  return &e;
}

// Without a drop target the item goes into the first empty slot; when all three are filled nothing
// happens.
void TRav_WedGift::BagCellReleased(int32_t column, int32_t row) {
  if (!CellEntry(column, row))
    return;
  const int32_t tab = ActiveTab();
  const int32_t index = (FirstRow[static_cast<std::size_t>(tab - 1)] + row) * 5 + column;
  if (DropTarget != kNoTarget) {
    const int32_t slot = DropTarget;
    // Reset before the placing, so that a refused drop does not steer the next click.
    DropTarget = kNoTarget;
    PlaceGift(slot, tab, index);
    return;
  }
  for (int32_t s = 0; s < 3; ++s)
    if (GiftSlots[static_cast<std::size_t>(s)]->ItemId == 0) {
      PlaceGift(s, tab, index);
      return;
    }
}

void TRav_WedGift::BagItemDrop(TObject *target) {
  // The parent test accepts only slots of this very window. Any other target leaves DropTarget as
  // it was.
  if (auto *slot = dynamic_cast<TRav_WedGiftImage *>(target); slot && slot->Parent == this)
    DropTarget = static_cast<uint8_t>(slot->ID - 1);
}

// The single way into a slot, for clicks, drops and reported gifts alike. A filled slot is not
// overwritten; it has to be emptied first. ItemId tells whether a slot is filled, not Tab, which
// is written before the item is checked.
void TRav_WedGift::PlaceGift(int32_t slot, int32_t tab, int32_t index) {
  if (slot < 0 || slot > 2 || tab < 1 || tab > 4 || index < 0 || index >= kListEntries)
    return;
  TRav_WedGiftImage &s = *GiftSlots[static_cast<std::size_t>(slot)];
  if (s.ItemId != 0)
    return;
  s.Tab = static_cast<uint8_t>(tab);
  TEntry &e = Lists[static_cast<std::size_t>(tab - 1)][static_cast<std::size_t>(index)];
  if (!WgKnownItem(e.itemId))
    return;
  if (!CanBePrize(e.itemId, tab)) {
    SystemNote("此物品不能当奖品");
    return;
  }
  s.ItemId = e.itemId;
  s.Value = e.value;
  s.Quality = e.quality;
  // Takes the entry out of the grid, so the same item cannot fill a second slot.
  e.availability = 2;
}

void TRav_WedGift::ReturnGift(int32_t slot) {
  if (slot < 0 || slot > 2)
    return;
  TRav_WedGiftImage &s = *GiftSlots[static_cast<std::size_t>(slot)];
  if (s.Tab >= 1 && s.Tab <= 4) {
    auto &list = Lists[static_cast<std::size_t>(s.Tab - 1)];
    for (int32_t k = 0; k < ListLengths[static_cast<std::size_t>(s.Tab - 1)]; ++k) {
      TEntry &e = list[static_cast<std::size_t>(k)];
      // The slot remembers its tab but not the list index, so the entry is found by its contents.
      // When two equal items are both in slots, either entry will do, and the break releases just
      // one of them.
      if (e.itemId == s.ItemId && e.value == s.Value && e.quality == s.Quality && e.availability == 2) {
        e.availability = 1;
        break;
      }
    }
  }
  s.ItemId = 0;
  s.Value = 0;
  s.Quality = 0;
}

bool TRav_WedGift::AllEmpty() const {
  return std::all_of(GiftSlots.begin(), GiftSlots.end(), [](const TRav_WedGiftImage *s) { return s->ItemId == 0; });
}

// The message is the code byte and then id, value and quality of each slot, 1 + 3 * 5 = 16 bytes.
// Empty slots go out as zeros, and none sends zeros for all three whatever they hold.
void TRav_WedGift::SendGifts(uint8_t code, bool none) {
  std::string data(1, static_cast<char>(code));
  for (const TRav_WedGiftImage *s : GiftSlots) {
    PutU16LE(data, none ? 0 : s->ItemId);
    PutU16LE(data, none ? 0 : s->Value);
    PutU8(data, none ? 0 : s->Quality);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageCommand(data);
}

void TRav_WedGift::AskNoGifts() {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定结婚当天不送任何礼品给来宾？", [](bool yes, int32_t) {
      if (Rav_WedGift)
        Rav_WedGift->NoGiftAnswer(yes);
    });
}

void TRav_WedGift::OkClick() {
  if (closed_)
    return;
  if (AllEmpty()) {
    AskNoGifts();
    return;
  }
  if (Mode == 1) {
    SendGifts(3, false);
  } else {
    // A change is sent only if the choice differs. Each slot strikes one equal id from the
    // reported ones, so order does not count: reported 5, 7, 0 against slots 7, 5, 0 leaves
    // nothing and sends nothing, while slots 5, 5, 0 leave 7 and send code 8.
    std::vector<uint16_t> left;
    for (const TWeddingGift &g : ReportedGifts)
      left.push_back(g.itemId);
    for (const TRav_WedGiftImage *s : GiftSlots)
      if (auto it = std::find(left.begin(), left.end(), s->ItemId); it != left.end())
        left.erase(it);
    if (!left.empty())
      SendGifts(8, false);
  }
  CloseAndFree();
}

void TRav_WedGift::CancelClick() {
  if (closed_)
    return;
  // Leaving the first choice with empty slots needs the same confirmation as OK. In the other
  // cases Cancel closes without sending.
  if (Mode == 1 && AllEmpty()) {
    AskNoGifts();
    return;
  }
  CloseAndFree();
}

void TRav_WedGift::NoGiftAnswer(bool yes) {
  if (closed_)
    return;
  if (yes) {
    SendGifts(3, true);
    CloseAndFree();
    return;
  }
  // On "no" the choice goes on, so the window takes back the focus and the modal state.
  Focus(this);
  Modal(true, this);
}

void TRav_WedGift::CloseAndFree() {
  if (closed_)
    return;
  // Set before anything else, so that later clicks, a late dialog answer or another Render return
  // at once.
  closed_ = true;
  if (Mode == 1)
    SystemNote("收到" + std::to_string(kWgCardsPerWedding) + "封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
  formkit::CloseAndFreeWindow(this, Rav_WedGift);
}

void TRav_WedGift::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TRav_WedGift::Render(Tzu_MenuHandler &handler) {
  if (!Visible || closed_)
    return;
  Paint();
  // Set before the children are rendered, so a child under the mouse can still replace the form as
  // the hovered object.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  for (int32_t t = 4; t >= 1; --t)
    if (t != ActiveTab())
      Tabs[static_cast<std::size_t>(t - 1)]->Render(handler);
  if (ActiveTab() >= 1 && ActiveTab() <= 4)
    Tabs[static_cast<std::size_t>(ActiveTab() - 1)]->Render(handler);
  for (TRav_WedImage *cell : BagCells)
    cell->Render(handler);
  for (TRav_WedGiftImage *slot : GiftSlots)
    slot->Render(handler);
  ScrollBar->Render(handler);
  OkButton->Render(handler);
  CancelButton->Render(handler);
}

void OpenWeddingGifts(uint8_t mode, const std::vector<TWeddingGift> &gifts) {
  if (Rav_WedGift)
    return;
  Rav_WedGift = new TRav_WedGift();
  Register(Rav_WedGift);
  Rav_WedGift->Open(mode, gifts);
}

} // namespace zu
