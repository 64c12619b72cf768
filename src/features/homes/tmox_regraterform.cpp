/*
 * Runs the window in which the keeper of a house's buying stall asks for items. Opening it builds
 * the row list from the item table and joins it with the offers held in Slots, so SetOffers has to
 * fill those before Open. A click on a row stores SelectedIndex and opens the small input window,
 * which checks the figures, reserves a slot number in the stall window and sends the order. The
 * server's answers arrive in ApplyEntry and RemoveEntry, which update slots, rows, reserved
 * numbers and the role's money. Both windows are reached through global pointers that their
 * destructors clear.
 */
#include "features/homes/tmox_regraterform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

Tmox_RegraterForm *mox_RegraterForm = nullptr;
Tmox_InPutQForm *mox_InPutQForm = nullptr;

namespace {

struct IdRange {
  uint16_t first, last;
};

// Both ends of a range are included, and the gaps matter: 13033 and 13035 may be asked for, 13034
// may not. A single id is written with first equal to last.
constexpr IdRange kBuyableRanges[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049}, {15001, 15072},
    {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028}, {20030, 20044}, {20046, 20046},
    {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051}, {22053, 22053}, {23001, 23030}, {24001, 24017},
    {24019, 24024}, {25001, 25026}, {25028, 25041}, {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061},
    {27001, 27058}, {27068, 27078}, {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143},
    {29001, 29016}, {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813}, {40822, 40826},
    {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017}, {46001, 46012}, {48004, 48009},
    {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017}, {55001, 55048}, {55601, 55605}, {55701, 55717}};

constexpr int32_t kThumbTop = 107, kThumbBottom = 306;
constexpr TThumbTrack kThumbTrack{kThumbTop, kThumbBottom};

bool Keeper() { return mox_homeHandle && mox_homeHandle->IsKeeper(); }

} // namespace

bool IsBuyableStallItem(uint16_t itemId) {
  for (const IdRange &r : kBuyableRanges)
    if (itemId >= r.first && itemId <= r.last)
      return true;
  return false;
}

// A ")" wins over a "_": "(a)Bed" starts at 3 and gives "Bed", while "ab_1Chair" has its "_" at 2,
// starts at 4 and gives "Chair". When the ")" is the last character the start equals the length
// and the whole name is kept; a "_" at the very end puts the start past the length and gives an
// empty name.
std::string BuyingStallName(const std::string &name) {
  std::size_t start = 0;
  if (const std::size_t p = name.find(')'); p != std::string::npos)
    start = p + 1;
  else if (const std::size_t u = name.find('_'); u != std::string::npos)
    start = u + 2;
  std::string out;
  if (start == name.size())
    out = name;
  else if (start < name.size())
    out = name.substr(start);
  // Twelve bytes at most, cut between characters.
  return CutGbkText(out, 12);
}

// ---- Tmox_RegraterForm ----

Tmox_RegraterForm::Tmox_RegraterForm() {
  SetBounds(135, 58, 571, 418);
  SetVisible(true);
  Picture = GuiCanvas().PictureIndex("home10");
  SecondPicture = GuiCanvas().PictureIndex("home20");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 463, 36, 16, 16, "cls002");
  // Closing runs through CloseAndFree, which also resets the image context and sends a request, so
  // the button must not hide the window by itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  PageUpButton = formkit::MakeButton<Tzu_Button>(this, 356, 83, 16, 20, "pad002");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = formkit::MakeButton<Tzu_Button>(this, 356, 329, 16, 20, "pad003");
  PageDownButton->OnClick = [this] { PageDown(); };
  Thumb = formkit::MakeButton<Tzu_ScrollButton>(this, 351, kThumbTop, 10, 10, "scr003");
  Thumb->Axis = 1;
  // The limits are the same two constants kThumbTrack is built from; if they differed, the thumb's
  // position and the row worked out from it would no longer agree.
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  CreateSlotImages();
  ClearLists();
}

Tmox_RegraterForm::~Tmox_RegraterForm() {
  // Clears the global only while it still points here, so the end of an old window cannot wipe the
  // pointer to a newer one.
  if (mox_RegraterForm == this)
    mox_RegraterForm = nullptr;
}

void Tmox_RegraterForm::CreateSlotImages() {
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t col = 0; col < 2; ++col) {
      auto *img = new Tmox_FurnitureItemImage(this, col, row);
      img->SetBounds(403 + 40 * col, 88 + 40 * row, 36, 36);
      img->SetVisible(true);
      // Images are numbered row by row, two to a row: row 3, column 1 is image 7 and sits at (443,
      // 208) in the window.
      SlotImages[static_cast<std::size_t>(2 * row + col)] = img;
    }
  // Holds while the stall window is open; CloseAndFree sets it back to {1, 1}.
  if (mox_homeHandle)
    mox_homeHandle->ImageContext = {2, 1};
}

// List keeps its full length of kListSize blank rows and ListCount says how many are in use, so
// rows can be filled by index without growing the vector. Slots and UsedNumbers are left alone.
void Tmox_RegraterForm::ClearLists() {
  List.assign(kListSize, Rmox_BeRegraterType{});
  ListCount = 0;
  SlotCount = 0;
}

void Tmox_RegraterForm::SetOffers(const std::vector<TBuyOffer> &offers) {
  // Tested before anything changes, so a list that is too long leaves the old offers in place.
  if (offers.size() > Slots.size())
    throw ERangeError("buying stall of " + std::to_string(offers.size()) + " offers");
  // A new list rebuilds the slots whole: an open window does not grow past
  // its twelve slots.
  Slots = {};
  UsedNumbers = {};
  SlotCount = 0;
  for (const TBuyOffer &o : offers)
    Slots[SlotCount++] = o;
}

// Rebuilds the rows from the item table, then lets rows and slots complete each other. It adds to
// UsedNumbers without clearing it, so a number reserved earlier stays reserved until it is
// released or SetOffers starts afresh.
void Tmox_RegraterForm::BuildItemList() {
  ClearLists();
  SlotCount = 0;
  // ClearLists has just zeroed the count while the slots kept their offers, so it is taken again
  // from the slots with an item id.
  for (const TBuyOffer &o : Slots)
    SlotCount += o.itemId != 0 ? 1 : 0;
  // Table records are numbered from 1, and the loop stops at kListSize rows because List has no
  // room beyond that.
  if (zu_ItemTable)
    for (int i = 1; i <= zu_ItemTable->count && ListCount < kListSize; ++i) {
      const ItemTableRecord &rec = ItemRecordAt(i);
      const uint16_t id = rec.u16(130);
      const uint8_t cls = rec.storageClass();
      if (!IsBuyableStallItem(id) || (cls != 1 && cls != 2))
        continue;
      Rmox_BeRegraterType &e = List[static_cast<std::size_t>(ListCount++)];
      e.name = BuyingStallName(rec.name());
      e.itemId = id;
      e.extra = rec.maxDurability();
      e.price = rec.price();
    }
  // Data goes both ways here: the slot gives the row its quantity and amount, and the row gives
  // the slot its name, value, extra and price, which SetOffers does not need to supply. The first
  // row with the item id is the one joined.
  for (TBuyOffer &slot : Slots) {
    if (slot.itemId == 0)
      continue;
    for (int32_t i = 0; i < ListCount; ++i) {
      Rmox_BeRegraterType &e = List[static_cast<std::size_t>(i)];
      if (e.itemId != slot.itemId)
        continue;
      e.quantity = slot.quantity;
      e.amount = slot.amount;
      e.inStall = 1;
      slot.name = CutGbkText(e.name, 10);
      slot.value = e.value;
      slot.extra = e.extra;
      slot.price = e.price;
      break;
    }
  }
  for (int32_t i = 0; i < ListCount; ++i) {
    const Rmox_BeRegraterType &e = List[static_cast<std::size_t>(i)];
    if (e.inStall != 1)
      continue;
    // The range test keeps the index inside UsedNumbers, whose entry 0 stands for no slot number.
    for (const TBuyOffer &slot : Slots)
      if (slot.itemId == e.itemId && slot.slotNumber >= 1 && slot.slotNumber <= 12) {
        UsedNumbers[slot.slotNumber] = slot.slotNumber;
        break;
      }
  }
}

void Tmox_RegraterForm::Open() {
  BuildItemList();
  RowCount = ListCount;
  // With TopRow at 0, a list of 7 rows shows 7 and a list of 300 shows 10.
  VisibleRows = RowCount < TopRow + 10 ? RowCount : 10;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_RegraterForm::CloseAndFree() {
  if (mox_homeHandle)
    mox_homeHandle->ImageContext = {1, 1};
  // The window may be gone after this call, so what follows uses globals and no members.
  formkit::CloseAndFreeWindow(this, mox_RegraterForm);
  if (zu_MsgSender)
    zu_MsgSender->SendRetailerOpen();
}

// Stops at the first row: from row 4 a page up goes to 0, not to -6. The thumb is placed again
// even when nothing moved.
void Tmox_RegraterForm::PageUp() {
  if (TopRow >= 1)
    TopRow = std::max(0, TopRow - 10);
  PlaceThumb();
}

// With 25 rows the top goes 0, 10, 20 and stays there, since 20 is not below 15; the last page
// then ends in blank rows.
void Tmox_RegraterForm::PageDown() {
  if (TopRow < RowCount - 10)
    TopRow += 10;
  PlaceThumb();
}

void Tmox_RegraterForm::ThumbMoved() {
  if (RowCount > 10)
    TopRow = kThumbTrack.RowAt(Thumb->Top, RowCount, 10);
}

// Also runs when the thumb is let go, which snaps it from where it was dropped to the exact place
// for TopRow.
void Tmox_RegraterForm::PlaceThumb() { Thumb->SetTop(kThumbTrack.ThumbAt(TopRow, RowCount, 10)); }

// Marks the number at once, before the server answers, so that a second order sent meanwhile gets
// another one. With 1, 2 and 4 taken it returns 3.
uint8_t Tmox_RegraterForm::TakeSlotNumber() {
  for (int32_t n = 1; n <= 12; ++n)
    if (UsedNumbers[static_cast<std::size_t>(n)] == 0) {
      UsedNumbers[static_cast<std::size_t>(n)] = n;
      return static_cast<uint8_t>(n);
    }
  return 0;
}

void Tmox_RegraterForm::ReleaseSlotNumber(uint8_t n) {
  if (n >= 1 && n <= 12)
    UsedNumbers[n] = 0;
}

void Tmox_RegraterForm::ApplyEntry(uint8_t result, uint8_t slotNumber, uint16_t itemId, int32_t quantity,
                                   uint32_t money) {
  if (slotNumber < 1 || slotNumber > 12)
    throw ERangeError("buying stall slot number " + std::to_string(slotNumber));
  // Read before the role's money is overwritten below, because the amount of the offer is worked
  // out as the drop between the two: 5000 before and 3800 after makes 1200.
  const uint32_t before = zu_Role ? zu_Role->Money : 0;
  // The new offer goes to the first place after the used slots, which is why RemoveEntry must
  // leave no gap. Its slot number is stored with it and need not match its place in the array.
  if (result == 1 && SlotCount < Slots.size()) {
    TBuyOffer &slot = Slots[SlotCount++];
    slot = TBuyOffer{};
    slot.slotNumber = slotNumber;
    slot.itemId = itemId;
    slot.quantity = quantity;
    for (int32_t i = 0; i < ListCount; ++i)
      if (List[static_cast<std::size_t>(i)].itemId == itemId) {
        const Rmox_BeRegraterType &e = List[static_cast<std::size_t>(i)];
        slot.name = CutGbkText(e.name, 10);
        slot.value = e.value;
        slot.extra = e.extra;
        slot.price = e.price;
        slot.amount = static_cast<int32_t>(before - money);
        break;
      }
    if (SelectedIndex >= 0 && SelectedIndex < ListCount) {
      Rmox_BeRegraterType &e = List[static_cast<std::size_t>(SelectedIndex)];
      e.quantity = quantity;
      e.amount = static_cast<int32_t>(before - money);
      e.inStall = 1;
    }
  } else {
    // A refused offer gives back the number that Confirm reserved; without this the number would
    // stay taken and the stall would run short of free ones.
    ReleaseSlotNumber(slotNumber);
  }
  if (zu_Role)
    zu_Role->Money = money;
}

void Tmox_RegraterForm::RemoveEntry(uint8_t slotNumber, uint32_t money) {
  for (std::size_t k = 0; k < SlotCount && k < Slots.size(); ++k) {
    if (Slots[k].slotNumber != slotNumber)
      continue;
    // The row to reset is found through the item id kept in the house handle. Without a handle the
    // id is 0, which matches no listed row, since every listed id lies in the buyable ranges.
    const uint16_t selected = mox_homeHandle ? mox_homeHandle->BuyItemId : 0;
    for (int32_t i = 0; i < ListCount; ++i) {
      Rmox_BeRegraterType &e = List[static_cast<std::size_t>(i)];
      if (e.itemId == selected) {
        e.quantity = 0;
        e.amount = 0;
        e.inStall = 0;
      }
    }
    // Later offers move down one place and the last place is blanked, so the used slots stay
    // together at the front. Each offer takes its slot number along.
    for (std::size_t j = k; j + 1 < Slots.size(); ++j)
      Slots[j] = Slots[j + 1];
    Slots.back() = TBuyOffer{};
    --SlotCount;
    ReleaseSlotNumber(slotNumber);
    break;
  }
  if (zu_Role)
    zu_Role->Money = money;
}

void Tmox_RegraterForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawPicture(SecondPicture, true, Left + 288, Top + 79);
}

void Tmox_RegraterForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontLarge, Left + 226, Top + 20, 0, 0x001F, 0, 224, 20, "收购摊", true);
  const std::pair<int32_t, const char *> heads[] = {{90, "项目"}, {150, "品    名"}, {235, "数量"}, {276, "金额"}};
  for (const auto &[x, text] : heads)
    formkit::DrawAt(*this, x, 62, text, 0xFFE0, 90, 30);
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopRow + i, y = 87 + 27 * i;
    const Rmox_BeRegraterType empty;
    // List always has kListSize rows, so places after ListCount draw as an empty name and zeros;
    // the blank row serves numbers outside the list itself.
    const Rmox_BeRegraterType &e = n >= 0 && n < kListSize ? List[static_cast<std::size_t>(n)] : empty;
    formkit::DrawAt(*this, 88, y, IntToStr(n + 1), 0xFFFF, 90, 20);
    // The same rectangle as the one LeftDown tests, so the highlighted row is the one a click
    // picks. Row 2 covers 141 to 157 below the window's top.
    const bool hot = Rect(Left + 134, Top + y, Left + 224, Top + y + 16).Contains(handler.MouseX, handler.MouseY);
    const uint16_t fg = hot ? 0xFFE0 : 0xFFFF, bg = hot ? 0xF800 : 0;
    c.DrawText(kFontSmall, Left + 134, Top + y, 0, fg, bg, 100, 20, e.name, bg == 0);
    c.DrawText(kFontSmall, Left + 235, Top + y, 0, fg, bg, 90, 30, IntToStr(e.quantity), bg == 0);
    c.DrawText(kFontSmall, Left + 276, Top + y, 0, fg, bg, 90, 30, IntToStr(e.amount), bg == 0);
    if (e.inStall == 1)
      formkit::DrawAt(*this, 134, y, e.name, 0xFFE0, 90, 20);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tmox_RegraterForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Keeper()) {
    SystemNote("你不是收购摊主人 无法点选此栏位");
    return;
  }
  // The limit is counted from the marked rows, before the click is matched to a row, so with
  // twelve marked any click in the window brings the note.
  int32_t marked = 0;
  for (int32_t i = 0; i < ListCount; ++i)
    marked += List[static_cast<std::size_t>(i)].inStall != 0 ? 1 : 0;
  if (marked >= 12) {
    SystemNote("你已经超过收购数量");
    return;
  }
  for (int32_t i = 0; i < VisibleRows; ++i) {
    if (!Rect(Left + 134, Top + 87 + 27 * i, Left + 224, Top + 103 + 27 * i).Contains(x, y))
      continue;
    SelectedIndex = TopRow + i;
    // Guards the index into List. A blank row after ListCount can still pass here; Confirm turns
    // it away by testing against ListCount.
    if (SelectedIndex < 0 || SelectedIndex >= kListSize)
      return;
    if (List[static_cast<std::size_t>(SelectedIndex)].inStall != 0) {
      SystemNote("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选");
      return;
    }
    formkit::EnsureWindow(mox_InPutQForm).Open();
    return;
  }
}

// ---- Tmox_InPutQForm ----

Tmox_InPutQForm::Tmox_InPutQForm() {
  SetBounds(300, 200, 192, 192);
  SetBorderWidth(8);
  const bool s = IsSimplifiedText(false);
  Picture = GuiCanvas().PictureIndex(s ? "home13s" : "home13");
  QuantityEditor = formkit::MakeEditor<Tzu_Editor>(this, 15, 48, 132, 18, "", 16);
  AmountEditor = formkit::MakeEditor<Tzu_Editor>(this, 15, 118, 132, 18, "", 16);
  // Enter leads from quantity to amount and then confirms, while Tab goes back and forth between
  // the two fields.
  QuantityEditor->OnEnter = [this](uint16_t &, TShiftState) { formkit::Focus(AmountEditor); };
  QuantityEditor->OnTab = QuantityEditor->OnEnter;
  AmountEditor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  AmountEditor->OnTab = [this](uint16_t &, TShiftState) { formkit::Focus(QuantityEditor); };
  OkButton = formkit::MakeButton<Tzu_Button>(this, 25, 150, 48, 20, s ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 107, 150, 48, 20, s ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseAndFree(); };
}

Tmox_InPutQForm::~Tmox_InPutQForm() {
  if (mox_InPutQForm == this)
    mox_InPutQForm = nullptr;
}

// An empty text counts as digits, as there is no character to fail, so Confirm tests for empty
// fields separately.
bool Tmox_InPutQForm::IsDigits(const std::string &text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Tmox_InPutQForm::Open() {
  formkit::Focus(QuantityEditor);
  formkit::Modal(true, this);
}

void Tmox_InPutQForm::CloseAndFree() { formkit::CloseAndFreeWindow(this, mox_InPutQForm); }

void Tmox_InPutQForm::Confirm() {
  const std::string q = QuantityEditor->Text, a = AmountEditor->Text;
  if (q.empty() || a.empty() || !IsDigits(q) || !IsDigits(a)) {
    QuantityEditor->Clear();
    AmountEditor->Clear();
    SystemNote("请输入正确数字");
    return;
  }
  uint32_t quantity = 0, amount = 0;
  // A number beyond 32 bits is no offer at all.
  if (!ParseHousePrice(q, quantity) || !ParseHousePrice(a, amount))
    return;
  // Without a role the money counts as 0 and any amount above that is refused. The 200 pieces and
  // 6000000 are fixed limits, whatever the role holds.
  const uint64_t money = zu_Role ? zu_Role->Money : 0;
  if (amount > money || quantity > 200 || amount > 6000000) {
    SystemNote("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败");
    return;
  }
  Tmox_RegraterForm *stall = mox_RegraterForm;
  if (!stall || stall->SelectedIndex < 0 || stall->SelectedIndex >= stall->ListCount)
    return CloseAndFree();
  // With every slot number reserved by offers still unanswered there is no
  // number to send: refused before anything changes.
  bool free = false;
  for (int32_t n = 1; n <= 12; ++n)
    free = free || stall->UsedNumbers[static_cast<std::size_t>(n)] == 0;
  if (!free) {
    SystemNote("你已经超过收购数量");
    return;
  }
  ItemId = stall->List[static_cast<std::size_t>(stall->SelectedIndex)].itemId;
  Quantity = static_cast<int32_t>(quantity);
  Amount = static_cast<int32_t>(amount);
  // Copied to locals because CloseAndFree may destroy this window and its members with it; the
  // stall window is reached through its own pointer.
  const int32_t itemId = ItemId, count = Quantity, total = Amount;
  CloseAndFree();
  // Cannot return 0 here, since a free number was found above. Nine bytes follow, low byte first:
  // slot 3, item 11001, 200 pieces for 1200 is sent as 03 F9 2A C8 00 B0 04 00 00.
  const uint8_t n = stall->TakeSlotNumber();
  std::string data;
  PutU8(data, n);
  PutU16LE(data, static_cast<uint16_t>(itemId));
  PutU16LE(data, static_cast<uint16_t>(count));
  PutU32LE(data, static_cast<uint32_t>(total));
  if (zu_MsgSender)
    zu_MsgSender->SendPurchaseOrder(data);
}

void Tmox_InPutQForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_InPutQForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
