/*
 * Runs the two windows of a selling stall: the keeper's, which puts bag items on sale and takes
 * goods off, and the buyer's, which collects a choice and sends it as one purchase. Both draw,
 * scroll and hit-test their goods through TStallGoodsForm, which differs between them only by
 * layout. The server's messages fill Goods and GoodsCount before Open counts the rows. The
 * keeper's clicks leave their item or row in mox_homeHandle and open a dialog, and the list
 * changes when AddEntry or RemoveChosen is called later.
 */
#include "features/homes/tmox_chandleryform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no such window is open. The destructors clear a pointer only if it still names the
// window being destroyed.
Tmox_ChandleryForm *mox_ChandleryForm = nullptr;
Tmox_Chandlery_BuyerForm *mox_Chandlery_BuyerForm = nullptr;

namespace {

// The count lives in the plot state rather than in the windows, so goods can be counted without a
// window at hand.
int32_t GoodsCountNow() { return mox_homeHandle ? mox_homeHandle->GoodsCount : 0; }

// The keeper's list stands right of the own bags, the buyer's left of the
// chosen goods.
constexpr TStallGoodsForm::TGoodsLayout kKeeperGoods{
    .numberX = 350, .nameX = 395, .nameRight = 500, .priceX = 498, .rowTop = 87, .trackTop = 109, .trackBottom = 310};
// Positions are relative to the window. The span from nameX to nameRight is also the clickable
// part of a row.
constexpr TStallGoodsForm::TGoodsLayout kBuyerGoods{
    .numberX = 92, .nameX = 135, .nameRight = 224, .priceX = 243, .rowTop = 79, .trackTop = 95, .trackBottom = 295};

void DrawRowText(const Tzu_GrBasic &w, int32_t x, int32_t y, const std::string &text, uint16_t fg, uint16_t bg,
                 int32_t lineHeight) {
  GuiCanvas().DrawText(kFontSmall, w.Left + x, w.Top + y, 0, fg, bg, 90, lineHeight, text, bg == 0);
}

} // namespace

// ---- TStallGoodsForm ----

TStallGoodsForm::TStallGoodsForm(const TGoodsLayout &layout) : layout_(layout) {}

// The thumb gets the same track limits that ThumbMoved and PlaceThumb calculate with, so layout_
// must be set beforehand.
void TStallGoodsForm::BuildScrollControls(int32_t x, int32_t upY, int32_t downY, int32_t thumbX, int32_t thumbY) {
  RowUpButton = formkit::MakeButton<Tzu_Button>(this, x, upY, 16, 20, "pad002");
  RowUpButton->OnClick = [this] { ScrollUp(); };
  RowDownButton = formkit::MakeButton<Tzu_Button>(this, x, downY, 16, 20, "pad003");
  RowDownButton->OnClick = [this] { ScrollDown(); };
  Thumb = formkit::MakeButton<Tzu_ScrollButton>(this, thumbX, thumbY, 10, 10, "scr003");
  Thumb->Axis = 1;
  Thumb->SetMinPos(layout_.trackTop);
  Thumb->SetMaxPos(layout_.trackBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // Dragging can stop between two rows; on release the thumb jumps to the exact place of the row
  // reached.
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// Has to run again whenever GoodsCount changes, as scrolling and drawing use the copies made here.
// With TopRow at 0, VisibleRows is the smaller of the count and kShownRows.
void TStallGoodsForm::CountRows() {
  RowCount = GoodsCountNow();
  VisibleRows = RowCount < TopRow + kShownRows ? RowCount : kShownRows;
}

void TStallGoodsForm::ScrollUp() {
  if (TopRow >= 1)
    --TopRow;
  PlaceThumb();
}

void TStallGoodsForm::ScrollDown() {
  // Stops when the last good is on the bottom row. A list that fits does not move, since the
  // difference is then zero or negative.
  if (TopRow < RowCount - kShownRows)
    ++TopRow;
  PlaceThumb();
}

// Turns the thumb's way along the track into a first row, rounding down. On the keeper's track of
// 109 to 310 with 4 rows out of view, a thumb at 209 gives 4 * 100 / 201 = 1.
void TStallGoodsForm::ThumbMoved() {
  const int32_t top = layout_.trackTop, bottom = layout_.trackBottom;
  if (RowCount > kShownRows)
    TopRow = (RowCount - kShownRows) * (Thumb->Top - top) / (bottom - top);
}

// The reverse of ThumbMoved: on the same track, row 1 of 4 puts the thumb at 109 + 201 / 4 = 159.
// A list that fits keeps it at the top, which also avoids dividing by zero.
void TStallGoodsForm::PlaceThumb() {
  const int32_t top = layout_.trackTop, bottom = layout_.trackBottom;
  Thumb->SetTop(RowCount <= kShownRows ? top : top + (bottom - top) * TopRow / (RowCount - kShownRows));
}

void TStallGoodsForm::DrawGoodsRows(const Tzu_MenuHandler &handler, bool markChosen) const {
  const TGoodsLayout &l = layout_;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopRow + i, y = l.rowTop + 27 * i;
    // Keeps the index inside the fixed Goods array whatever the scroll position.
    if (n < 0 || n >= kStallGoods)
      break;
    const TStallGoods &g = Goods[static_cast<std::size_t>(n)];
    DrawRowText(*this, l.numberX, y, IntToStr(n + 1), 0xFFFF, 0, 20);
    // Only the name reacts to the mouse, but the price is highlighted with it. The rectangle must
    // match the one in RowAt, or the highlighted row would not be the one clicked.
    const bool hot =
        Rect(Left + l.nameX, Top + y, Left + l.nameRight, Top + y + 16).Contains(handler.MouseX, handler.MouseY);
    DrawRowText(*this, l.nameX, y, g.name, hot ? 0xFFE0 : 0xFFFF, hot ? 0xF800 : 0, 20);
    DrawRowText(*this, l.priceX, y, IntToStr(g.price), hot ? 0xFFE0 : 0xFFFF, hot ? 0xF800 : 0, 30);
    // The name is drawn a second time over the first, so a chosen row keeps its look under the
    // mouse too.
    if (markChosen && (n == ChosenRow || g.chosen == 1))
      DrawRowText(*this, l.nameX, y, g.name, 0xFFE0, 0, 20);
  }
}

// Takes screen coordinates and returns an index into Goods, not a row on screen: with TopRow 3 the
// second visible row is 4. Rows are 27 pixels apart but only 16 high, and a click in the gap
// between them finds none.
std::optional<int32_t> TStallGoodsForm::RowAt(int32_t x, int32_t y) const {
  const TGoodsLayout &l = layout_;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t rowY = l.rowTop + 27 * i;
    if (Rect(Left + l.nameX, Top + rowY, Left + l.nameRight, Top + rowY + 16).Contains(x, y))
      return TopRow + i;
  }
  return std::nullopt;
}

// ---- Tmox_ItemImage ----

Tmox_ItemImage::Tmox_ItemImage(Tzu_GrBasic *owner, int32_t column, int32_t row)
    : Tzu_Image(owner), Column(column), Row(row) {}

// The cell's place in the current bag, five cells to a row and offset by that bag's scroll row:
// first row 2, Row 1 and Column 3 give (2 + 1) * 5 + 3 = 18.
int32_t Tmox_ItemImage::EntryIndex() const {
  const Tmox_ChandleryForm *f = mox_ChandleryForm;
  const int32_t bag = f ? std::clamp(f->ID, 1, 4) : 1;
  const int32_t first = f ? f->FirstBagRow[static_cast<std::size_t>(bag)] : 0;
  return (first + Row) * 5 + Column;
}

// Null for an index out of range, an empty entry or one the role cannot use. Paint and LeftDown
// both go through it, so a cell can offer only what it would draw.
const TRoleItemEntry *Tmox_ItemImage::ShownEntry() const {
  const int32_t bag = mox_ChandleryForm ? std::clamp(mox_ChandleryForm->ID, 1, 4) : 1;
  const int32_t index = EntryIndex();
  if (!zu_Role || index < 0 || index >= kBagEntries)
    return nullptr;
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  if (e.ItemId == 0 || !zu_Role->IsBagEntryUsable(bag, index))
    return nullptr;
  return &e;
}

void Tmox_ItemImage::Paint() {
  // A cell being dragged keeps its Empty and Picture values.
  if (Dragging)
    return;
  // Reset on each paint, so a cell whose item has gone does not keep the old picture.
  Empty = true;
  Picture = 0;
  const TRoleItemEntry *shown = ShownEntry();
  if (!shown)
    return;
  const TRoleItemEntry &e = *shown;
  const TPoint o = Origin();
  GuiCanvas().DrawItemIcon(o.X + Left, o.Y + Top, true, e.ItemId);
  Empty = false;
  Picture = e.ItemId;
  if (Hover.Due(false))
    ShowItemInfo(e.ItemId, e.Value, e.Extra, o.X + Left, o.Y + Top, -1);
}

void Tmox_ItemImage::MouseEnter() { Hover.Enter(); }

void Tmox_ItemImage::MouseLeave() { Hover.Leave(); }

// Puts the item in the plot state and opens the input dialog. KeeperViewOpen is set by the keeper
// window's Open and cleared when it closes.
void Tmox_ItemImage::LeftDown(TShiftState, int32_t, int32_t) {
  if (!mox_homeHandle || !mox_homeHandle->KeeperViewOpen) {
    SystemNote("你不是贩卖摊主人 无法点选此栏位");
    return;
  }
  Hover.hovering = false;
  // An empty cell offers nothing (it would put item 0 on sale).
  const TRoleItemEntry *shown = ShownEntry();
  if (!shown)
    return;
  const TRoleItemEntry &e = *shown;
  Tmox_homeHandle &h = *mox_homeHandle;
  h.SellItemId = e.ItemId;
  h.SellValue = e.Value;
  h.SellQuality = e.Extra;
  // Set before the dialog opens. Render of the keeper's window also tests this mode before it
  // draws the goods.
  h.InputMode = 5;
  OpenHouseInput();
}

// ---- Tmox_ChandleryForm ----

Tmox_ChandleryForm::Tmox_ChandleryForm() : TStallGoodsForm(kKeeperGoods) {
  SetBounds(150, 30, 625, 414);
  SetVisible(true);
  Picture = GuiCanvas().PictureIndex("home11");
  SecondPicture = GuiCanvas().PictureIndex("home20");
  const bool s = IsSimplifiedText(false);
  for (int32_t i = 1; i <= 4; ++i) {
    // Simplified text has its own tab pictures, such as tab001s in place of tab001.
    const std::string pic = "tab00" + IntToStr(i) + (s ? "s" : "");
    auto *tab = formkit::MakeButton<Tzu_TabButton>(this, 81 + 50 * (i - 1), 85, 56, 20, pic.c_str());
    tab->ID = i;
    tab->OnClick = [this] { TabClicked(); };
    // Indexed by bag number 1 to 4; entry 0 is not filled.
    Tabs[static_cast<std::size_t>(i)] = tab;
  }
  ID = 1;
  Tabs[1]->SetSelected(true);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto *img = new Tmox_ItemImage(this, c, r);
      // Cells of 36 pixels stand 40 apart, four rows of five.
      img->SetBounds(84 + 40 * c, 111 + 40 * r, 36, 36);
      img->SetVisible(true);
      BagImages[static_cast<std::size_t>(r * 5 + c)] = img;
    }
  BagBar = new Tzu_ScrollBar(this);
  BagBar->SetBounds(285, 101, 26, 166);
  BagBar->UpPicture = GuiCanvas().PictureIndex("scr001");
  BagBar->DownPicture = GuiCanvas().PictureIndex("scr002");
  BagBar->ThumbPicture = GuiCanvas().PictureIndex("scr003");
  BagBar->OnChange = [this] { BarChanged(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 573, 43, 16, 16, "cls002");
  // CloseAndFree does the closing itself, so the button must not hide the window as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  BuildScrollControls(569, 85, 333, 564, 109);
}

Tmox_ChandleryForm::~Tmox_ChandleryForm() {
  // CloseAndFree clears the global before the queued deletion, so by now it may already point to a
  // newer window.
  if (mox_ChandleryForm == this)
    mox_ChandleryForm = nullptr;
}

// Goods and GoodsCount must be in place by now. Setting KeeperViewOpen is what lets the bag cells
// accept clicks.
void Tmox_ChandleryForm::Open() {
  CountRows();
  UpdateBagPageLimits();
  formkit::Focus(this);
  formkit::Modal(true, this);
  if (mox_homeHandle)
    mox_homeHandle->KeeperViewOpen = true;
}

// Uses the first free row and does nothing when all are taken.
void Tmox_ChandleryForm::AddEntry(const std::string &name, uint16_t itemId, int32_t price, int32_t tablePrice,
                                  uint8_t quality, uint16_t value) {
  for (TStallGoods &g : Goods) {
    if (g.inUse == 1)
      continue;
    g = TStallGoods{};
    g.name = CutGbkText(name, 10);
    g.itemId = itemId;
    g.value = value;
    g.quality = quality;
    g.tablePrice = tablePrice;
    g.price = price;
    g.inUse = 1;
    // The raised count serves as the entry number: with three goods present the new one gets 4.
    // CountRows comes afterwards so that it sees the new count.
    if (mox_homeHandle)
      g.entryNumber = static_cast<uint8_t>(++mox_homeHandle->GoodsCount);
    CountRows();
    return;
  }
}

// SellSlot counts from 1, and 0 means no row. The rows behind the removed one move up and are
// renumbered: taking out 2 of 4 turns entries 3 and 4 into 2 and 3.
void Tmox_ChandleryForm::RemoveChosen() {
  const int32_t row = mox_homeHandle ? mox_homeHandle->SellSlot : 0;
  if (row < 1 || row > kStallGoods)
    return;
  for (std::size_t i = static_cast<std::size_t>(row - 1); i + 1 < Goods.size(); ++i) {
    Goods[i] = Goods[i + 1];
    if (Goods[i].inUse)
      Goods[i].entryNumber = static_cast<uint8_t>(i + 1);
  }
  // After the shift the last row would be left as a duplicate, so it is blanked.
  Goods.back() = TStallGoods{};
  if (mox_homeHandle && mox_homeHandle->GoodsCount > 0)
    --mox_homeHandle->GoodsCount;
  // One good fewer lowers the furthest scroll position by one; stepping back keeps TopRow from
  // passing the end of the list.
  if (TopRow > 0)
    --TopRow;
  CountRows();
}

// Runs from the close button's own handler, so the window is queued for deletion rather than
// deleted at once. The global is cleared first, so nothing reaches the dying window through it.
void Tmox_ChandleryForm::CloseAndFree() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  if (mox_ChandleryForm == this)
    mox_ChandleryForm = nullptr;
  if (mox_homeHandle)
    mox_homeHandle->KeeperViewOpen = false;
  formkit::QueueFree(this);
  if (zu_MsgSender)
    zu_MsgSender->SendGroceryOpen();
}

// Expects ID to hold the pressed tab's number already.
void Tmox_ChandleryForm::TabClicked() {
  for (int32_t i = 1; i <= 4; ++i)
    Tabs[static_cast<std::size_t>(i)]->SetSelected(i == ID);
  UpdateBagPageLimits();
}

void Tmox_ChandleryForm::BarChanged() {
  // Each bag keeps its own scroll row, so returning to a tab shows the same place again.
  FirstBagRow[static_cast<std::size_t>(std::clamp(ID, 1, 4))] = BagBar->Position;
}

void Tmox_ChandleryForm::UpdateBagPageLimits() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = zu_Role ? zu_Role->UsedCount[b] : 0;
    auto &highest = HighestBagRow[static_cast<std::size_t>(b)];
    // Rounds up to full rows of five, less one: 12 items take 3 rows and give 2, so the last row
    // can be scrolled to the top. An empty bag gives -1, raised to 0.
    highest = std::max(0, (used + 4) / 5 - 1);
    auto &first = FirstBagRow[static_cast<std::size_t>(b)];
    // A bag that lost items may have been scrolled further than it now reaches.
    first = std::min(first, highest);
  }
  const auto bag = static_cast<std::size_t>(std::clamp(ID, 1, 4));
  BagBar->SetRange(0, HighestBagRow[bag], FirstBagRow[bag]);
}

void Tmox_ChandleryForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawPicture(SecondPicture, true, Left + 500, Top + 82);
}

void Tmox_ChandleryForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  GuiCanvas().DrawText(kFontLarge, Left + 256, Top + 20, 0, 0x001F, 0, 224, 20, "贩卖摊", true);
  const std::pair<int32_t, const char *> heads[] = {{350, "项目"}, {410, "品    名"}, {498, "金额"}};
  for (const auto &[x, text] : heads)
    formkit::DrawAt(*this, x, 62, text, 0xFFE0, 90, 30);
  if (mox_homeHandle && mox_homeHandle->InputMode == 5)
    DrawGoodsRows(handler, false);
  // Set before the tabs and other children are rendered, so one of them under the mouse can claim
  // the hover afterwards.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  // The current tab lies on top of the others.
  for (int32_t i = 4; i >= 1; --i)
    if (i != ID)
      Tabs[static_cast<std::size_t>(i)]->Render(handler);
  Tabs[static_cast<std::size_t>(std::clamp(ID, 1, 4))]->Render(handler);
  // The tabs were rendered above and are skipped here; drawing them again in child order could
  // cover the current one.
  for (int32_t k = Children.Count() - 1; k >= 0; --k) {
    Tzu_GrBasic *c = Children.Get(k);
    if (std::find(Tabs.begin(), Tabs.end(), c) == Tabs.end())
      c->Render(handler);
  }
}

// A click on a goods row asks whether to act on it. The row is kept in the plot state because
// RemoveChosen needs it when the server's message arrives, after the click is over.
void Tmox_ChandleryForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!mox_homeHandle)
    return;
  Tmox_homeHandle &h = *mox_homeHandle;
  h.QuestionMode = 5;
  const std::optional<int32_t> row = RowAt(x, y);
  if (!row)
    return;
  ChosenRow = *row;
  if (ChosenRow < 0 || ChosenRow >= kStallGoods)
    return;
  const TStallGoods &g = Goods[static_cast<std::size_t>(ChosenRow)];
  h.SellName = g.name;
  h.SellItemId = g.itemId;
  // Stored counting from 1, the way RemoveChosen reads it: index 2 is kept as 3.
  h.SellSlot = static_cast<uint8_t>(ChosenRow + 1);
  OpenHouseQuestion();
}

// ---- Tmox_Chandlery_BuyerForm ----

Tmox_Chandlery_BuyerForm::Tmox_Chandlery_BuyerForm() : TStallGoodsForm(kBuyerGoods) {
  SetBounds(135, 58, 629, 417);
  SetVisible(true);
  Picture = GuiCanvas().PictureIndex("home12");
  Picture19 = GuiCanvas().PictureIndex("home19");
  Picture20 = GuiCanvas().PictureIndex("home20");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 515, 36, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  BuyButton = formkit::MakeButton<Tzu_Button>(this, 339, 359, 76, 30, "pad015");
  BuyButton->OnClick = [this] { Buy(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 451, 359, 76, 30, "pad016");
  CancelButton->OnClick = [this] { Cancel(); };
  BuildScrollControls(318, 71, 317, 312, 93);
  CreatePurchaseIcons();
}

Tmox_Chandlery_BuyerForm::~Tmox_Chandlery_BuyerForm() {
  if (mox_Chandlery_BuyerForm == this)
    mox_Chandlery_BuyerForm = nullptr;
}

// Six rows of two make 12 cells, as many as ChooseRow lets a buyer choose.
void Tmox_Chandlery_BuyerForm::CreatePurchaseIcons() {
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t col = 0; col < 2; ++col) {
      auto *img = new Tmox_FurnitureItemImage(this, col, row);
      img->SetBounds(448 + 40 * col, 108 + 40 * row, 36, 36);
      img->SetVisible(true);
      PurchaseImages[static_cast<std::size_t>(2 * row + col)] = img;
    }
  if (mox_homeHandle)
    mox_homeHandle->ImageContext = {3, 1};
}

void Tmox_Chandlery_BuyerForm::Open() {
  CountRows();
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Marks and Total have to be cleared together: ChooseRow adds a price only for an unmarked row, so
// a leftover mark would leave that good out of the sum.
void Tmox_Chandlery_BuyerForm::ResetChoice() {
  Purchases = {};
  PurchaseCount = 0;
  Total = 0;
  for (TStallGoods &g : Goods)
    g.chosen = 0;
}

// Adds a row to the purchase if the limits allow it. Clicking a row already chosen neither removes
// it nor charges it twice.
void Tmox_Chandlery_BuyerForm::ChooseRow(int32_t n) {
  if (n < 0 || n >= kStallGoods)
    return;
  TStallGoods &g = Goods[static_cast<std::size_t>(n)];
  // A row without goods has nothing to buy.
  if (g.inUse != 1)
    return;
  ChosenRow = n;
  int32_t chosen = 0;
  for (const TStallGoods &e : Goods)
    chosen += e.chosen == 1 ? 1 : 0;
  if (g.chosen != 1) {
    // A thirteenth good is refused before it is marked or counted.
    if (chosen >= 12) {
      SystemNote("你已经超过收购数量");
      return;
    }
    // Added in 64 bits so the sum cannot overflow before it is tested. A Total of 5900000 plus
    // 200000 is refused, while exactly 6000000 passes if the money is there. With no role the
    // money counts as 0.
    const int64_t total = int64_t{Total} + g.price;
    const int64_t money = zu_Role ? int64_t{zu_Role->Money} : 0;
    if (total > money || total > 6000000) {
      SystemNote("你的金钱不足或购买金额超过6百万  此物品将不被列入");
      return;
    }
    Total = static_cast<int32_t>(total);
    g.chosen = 1;
  }
  // Rebuilt from the marks, so purchases stand in list order and not in the order of clicking:
  // choosing row 5 and then row 2 gives 2, 5.
  Purchases = {};
  PurchaseCount = 0;
  for (const TStallGoods &e : Goods)
    if (e.chosen == 1 && PurchaseCount < Purchases.size())
      Purchases[PurchaseCount++] = e;
}

// Sends 6 bytes a good: entry number 1, item id 2, value 2, quality 1. Two goods make 12 bytes,
// and no price is included.
void Tmox_Chandlery_BuyerForm::Buy() {
  if (PurchaseCount == 0)
    return;
  std::string data;
  for (std::size_t i = 0; i < PurchaseCount; ++i) {
    const TStallGoods &p = Purchases[i];
    PutU8(data, p.entryNumber);
    PutU16LE(data, p.itemId);
    PutU16LE(data, p.value);
    PutU8(data, p.quality);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendGroceryBuy(data);
  // A second press must not send the same number of empty records.
  ResetChoice();
}

// Reads records of the size Buy sends but uses only the entry number in front; a tail shorter than
// 6 bytes is ignored. The whole choice is then dropped, so the sum starts again from 0.
void Tmox_Chandlery_BuyerForm::Refused(const std::string &entries) {
  for (std::size_t at = 0; at + 6 <= entries.size(); at += 6) {
    const uint8_t number = static_cast<uint8_t>(entries[at]);
    for (TStallGoods &g : Goods)
      if (g.inUse && g.entryNumber == number)
        g.chosen = 0;
  }
  ResetChoice();
}

void Tmox_Chandlery_BuyerForm::Cancel() { CloseAndFree(); }

void Tmox_Chandlery_BuyerForm::CloseAndFree() {
  // Undoes the setting made in CreatePurchaseIcons.
  if (mox_homeHandle)
    mox_homeHandle->ImageContext = {1, 1};
  formkit::CloseAndFreeWindow(this, mox_Chandlery_BuyerForm);
  if (zu_MsgSender)
    zu_MsgSender->SendGroceryOpen();
}

void Tmox_Chandlery_BuyerForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(Picture19, true, Left + 330, Top + 59);
  c.DrawPicture(Picture20, true, Left + 248, Top + 66);
}

void Tmox_Chandlery_BuyerForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  GuiCanvas().DrawText(kFontLarge, Left + 256, Top + 20, 0, 0x001F, 0, 224, 20, "贩卖摊", true);
  const std::pair<int32_t, const char *> heads[] = {{90, "项目"}, {158, "品    名"}, {248, "金额"}};
  for (const auto &[x, text] : heads)
    formkit::DrawAt(*this, x, 50, text, 0xFFE0, 90, 30);
  formkit::DrawAt(*this, 98, 362, "身上金额", 0x0015, 90, 30);
  // Widened to 64 bits, so a large unsigned balance does not print as negative.
  formkit::DrawAt(*this, 178, 362, IntToStr(int64_t{zu_Role ? zu_Role->Money : 0u}), 0x0015, 90, 30);
  formkit::DrawAt(*this, 354, 79, "购买金额", 0x0015, 90, 30);
  formkit::DrawAt(*this, 434, 79, IntToStr(Total), 0x0015, 90, 30);
  DrawGoodsRows(handler, true);
  // Done before RenderChildren, so a button or icon under the mouse can take the hover over from
  // the window.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// The stall's owner is turned away before a row is looked up, so he cannot choose his own goods.
// The index from RowAt already includes the scroll position, as ChooseRow expects.
void Tmox_Chandlery_BuyerForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (mox_homeHandle && Tmox_homeHandle::IsOwnRoleId(mox_homeHandle->CurrentOwner)) {
    SystemNote("你是贩卖摊主人 无法点选此栏位");
    return;
  }
  if (const std::optional<int32_t> row = RowAt(x, y))
    ChooseRow(*row);
}

} // namespace zu
