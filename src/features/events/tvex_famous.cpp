/*
 * Runs two modal windows that spend the role's war gold: one hires a fighter chosen from pages of
 * nine, the other buys one of eight fixed items. Open creates the single instance, clicks on names
 * only set Selected, and the confirming button checks the war gold, queues a request and frees the
 * window. The war gold itself is not lowered here. A purchase also leaves its item in
 * famousPendingShortcut, which outlives the window until FamousWarGoldCharged uses it. Fighters
 * and items are numbered from 1 but stored from index 0.
 */
#include "features/events/tvex_famous.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/zu_itemrules.h"
#include "res/tmainrole.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_FamousSelNpc *vex_FamousSelNpc = nullptr;
Tvex_Famous_BuyItem *vex_Famous_BuyItem = nullptr;

// The order decides the place on screen: entries 1 to 4 fill the left column and 5 to 8 the right.
// Names in the shop window runs parallel to this list.
const std::array<TFamousShopItem, 8> FamousShopItems = {
    {{28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100}}};

namespace {

// The position in this table is the fighter's number, and Confirm sends a value made from it.
// Moving or inserting an entry therefore changes what is requested for each fighter after it.
constexpr std::array<Famous_NpcMartial, 20> kFamousFighters = {{
    {"铁掌雷公", "雷霆掌", "4000~5000", "2000~3000", 30000, 200, 10023, 2316, 0},
    {"追魂剑客", "追魂剑", "4000~5000", "2000~3000", 30000, 200, 10179, 2606, 0},
    {"飞刀小李", "小李飞刀", "4000~5000", "2000~3000", 30000, 200, 10416, 2106, 0},
    {"金刀老王", "金刀断水", "4000~5000", "2000~3000", 30000, 200, 10558, 2812, 0},
    {"神枪赵七", "七星枪", "4000~5000", "2000~3000", 30000, 200, 10102, 2708, 0},
    {"落雁刀客", "落雁刀法", "2500~3500", "3000~4000", 25000, 150, 10534, 3867, 0},
    {"醉拳张三", "醉八仙", "2500~3500", "3000~4000", 25000, 150, 10562, 2709, 0},
    {"铁臂罗汉", "罗汉拳", "4000~5000", "2000~3000", 30000, 200, 10166, 3869, 0},
    {"天山剑侠", "天山剑法", "4000~5000", "2000~3000", 30000, 200, 10140, 3967, 0},
    {"铜人金刚", "金刚不坏", "1500~2500", "3500~4500", 20000, 120, 10086, 3865, 0},
    {"冰魄仙子", "冰魄针", "1500~2500", "3500~4500", 20000, 120, 10216, 2508, 0},
    {"五毒娘子", "五毒镖", "1500~2500", "3500~4500", 20000, 120, 10217, 3831, 0},
    {"霸王枪", "霸王回马", "4000~5000", "2000~3000", 30000, 200, 10070, 3607, 0},
    {"不动明王", "明王印", "4000~5000", "2000~3000", 30000, 200, 10532, 3800, 0},
    {"狂风刀", "狂风快刀", "4000~5000", "2000~3000", 30000, 200, 10221, 3606, 0},
    {"玉面书生", "折扇点穴", "2500~3500", "3000~4000", 25000, 150, 10554, 2901, 0},
    {"开碑手", "开碑掌", "4000~5000", "2000~3000", 30000, 200, 10235, 3202, 0},
    {"燕子飞", "燕子三抄水", "4000~5000", "2000~3000", 30000, 200, 10049, 1107, 0},
    {"武林盟主", "天下无双", "5500~6500", "2000~3000", 35000, 250, 10178, 3913, 0},
    {"妙手神医", "回春妙手", "0", "1500~2500", 25000, 150, 10134, 2205, 0},
}};

// The shop's purchase waiting for the server: its item goes on a shortcut
// only once the war gold is charged (message 50, sub-code 39).
uint16_t famousPendingShortcut = 0;

// A back colour of 0 stands for none: it turns on DrawText's last argument, so a caller cannot ask
// for a background of colour 0 here.
void DrawFamousText(uint8_t font, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t line,
                    const std::string &text, uint8_t style = 0, uint16_t back = 0) {
  GuiCanvas().DrawText(font, x, y, style, colour, back, width, line, text, back == 0);
}

// Counts 16 pixels for each byte, not for each character, so a name in a multi-byte encoding gets
// more width than its number of characters suggests.
int32_t FamousNameWidth(const std::string &name) { return 16 * static_cast<int32_t>(name.size()); }

} // namespace

const Famous_NpcMartial &FamousFighter(int32_t n) {
  // Numbers outside 1..20 throw instead of reading past the table, so Selected and the page
  // arithmetic must stay in that range.
  if (n < 1 || n > 20)
    throw ERangeError("famous fighter " + std::to_string(n));
  return kFamousFighters[static_cast<std::size_t>(n - 1)];
}

void FamousWarGoldCharged() {
  // With nothing waiting, the charge belongs to something other than a shop purchase, such as a
  // hired fighter, and no shortcut is placed.
  if (famousPendingShortcut == 0)
    return;
  const ItemTableRecord &r = ItemRecordOf(famousPendingShortcut);
  PlaceOnFreeShortcutSlot(r.id(), 0, r.maxDurability());
  // Cleared after use, so one purchase fills one slot and the next charge does not place the item
  // again.
  famousPendingShortcut = 0;
}

namespace famous {

// Sets the size, pictures and two buttons of a pick window and returns them by value; the caller
// must copy them into its own fields. The callbacks are moved into the buttons, which run them on
// a click.
TPickWindowParts BuildPickWindow(Tzu_Form &w, std::function<void()> onConfirm, std::function<void()> onCancel) {
  w.SetBounds(100, 60, 599, 422);
  TGuiCanvas &canvas = GuiCanvas();
  TPickWindowParts p;
  p.background = canvas.PictureIndex("merc02");
  p.up = canvas.PictureIndex("map013");
  p.down = canvas.PictureIndex("map014");
  p.confirm = formkit::MakeButton<Tzu_Button>(&w, 165, 350, 56, 30, "saf001");
  p.confirm->OnClick = std::move(onConfirm);
  p.cancel = formkit::MakeButton<Tzu_Button>(&w, 365, 350, 56, 30, "saf002");
  p.cancel->OnClick = std::move(onCancel);
  for (Tzu_Button *b : {p.confirm, p.cancel}) {
    b->Visible = true;
    b->Enabled = true;
  }
  return p;
}

void StepFigure(uint32_t &stepTime, int32_t &frame) {
  // The figure moves on one frame when more than 150 ticks have passed, running from 0 to 6 and
  // then back to 0. The time is set to now rather than advanced by 150, so after a long pause it
  // moves one frame and does not race to catch up.
  if (TicksBetween(stepTime, zu_NowTime) > 150) {
    frame = frame >= 6 ? 0 : frame + 1;
    stepTime = zu_NowTime;
  }
}

void DrawFigure(int32_t figureId, int32_t frame) {
  // Draws nothing until both the figure source and a target surface exist. The position is fixed
  // and does not follow the window's Left and Top.
  if (mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(525, 300, figureId, frame, 4, 1, *GuiTarget(), TRect{}, 0);
}

void DrawArrows(int32_t upPicture, int32_t downPicture) {
  // The arrows have fixed positions too, and OnUpArrow and OnDownArrow test the same corners, so
  // these numbers must change together.
  GuiCanvas().DrawPictureRect(upPicture, true, {0, 0, 25, 25}, 640, 140);
  GuiCanvas().DrawPictureRect(downPicture, true, {0, 0, 25, 25}, 640, 380);
}

bool OnUpArrow(int32_t x, int32_t y) { return x >= 640 && x <= 665 && y >= 140 && y <= 165; }
bool OnDownArrow(int32_t x, int32_t y) { return x >= 640 && x <= 665 && y >= 380 && y <= 405; }

bool OnRow(const Tzu_GrBasic &w, int32_t i, const std::string &name, int32_t x, int32_t y) {
  // Rows count from 1, so the first one starts 25 pixels below Top + 80. With the window at 100,
  // 60, row 1 reacts from x 180 and from y 165 to 181, and a name of 6 bytes reaches to x 276.
  // Render draws the names at the same place.
  const int32_t left = w.Left + 80, top = w.Top + 80 + 25 * i;
  return x >= left && x <= left + FamousNameWidth(name) && y >= top && y <= top + 16;
}

} // namespace famous

// ---- the fighter hire window ----

Tvex_FamousSelNpc::Tvex_FamousSelNpc() {
  const famous::TPickWindowParts p = famous::BuildPickWindow(
      *this, [this] { Confirm(); }, [] { CloseAndFree(); });
  background_ = p.background;
  up_ = p.up;
  down_ = p.down;
  ConfirmButton = p.confirm;
  CancelButton = p.cancel;
  // Starting from the present time makes the first frame last as long as the others.
  CreateTime = StepTime = zu_NowTime;
}

Tvex_FamousSelNpc::~Tvex_FamousSelNpc() {
  if (vex_FamousSelNpc == this)
    vex_FamousSelNpc = nullptr;
}

void Tvex_FamousSelNpc::Open() {
  // A second call while the window exists does nothing, so the choice already made in it is kept.
  if (vex_FamousSelNpc)
    return;
  vex_FamousSelNpc = new Tvex_FamousSelNpc();
  formkit::Register(vex_FamousSelNpc);
  vex_FamousSelNpc->ShowModal();
}

void Tvex_FamousSelNpc::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tvex_FamousSelNpc::Confirm() {
  const Famous_NpcMartial &f = FamousFighter(Selected);
  // Without a role there is no war gold to spend, so that case gets the same note as too little.
  // The window stays open in both cases and another fighter can be chosen.
  if (!zu_Role || zu_Role->WarGold < f.Price) {
    SystemNote("战利金金额不足");
    return;
  }
  std::string request = formkit::Bytes({0x31, 0x1C, 0x02});
  // Fighter 1 is sent as 58000 and fighter 20 as 58019, which fits the 16-bit field. The number is
  // read from Selected, so the request must be built before the window is freed.
  PutU16LE(request, static_cast<uint16_t>(57999 + Selected));
  formkit::Queue(request);
  CloseAndFree();
}

void Tvex_FamousSelNpc::CloseAndFree() { formkit::CloseModalAndFreeGlobal(vex_FamousSelNpc); }

void Tvex_FamousSelNpc::Paint() {
  GuiCanvas().DrawPicture(background_, true, Left, Top);
  famous::DrawArrows(up_, down_);
  DrawFamousText(kFontSmall, 586, 155, 0xFFFF, 40, 12, std::to_string(Page) + "/3");
  // 150 pixels, not 100: at sixteen pixels a character the label alone
  // takes 88, and a war gold of two digits or more broke onto a second line.
  DrawFamousText(kFontSmall, 540, 420, 0x07E0, 150, 12, "累计战利金:" + std::to_string(zu_Role ? zu_Role->WarGold : 0));
}

void Tvex_FamousSelNpc::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The background goes first and the child buttons last, since each later drawing covers the
  // earlier ones.
  Paint();
  const Famous_NpcMartial &sel = FamousFighter(Selected);
  DrawFamousText(kFontLarge, Left + 240, Top + 50, 0xFFE0, 132, 20, "名 门 之 战");
  DrawFamousText(kFontLarge, 390, 170, 0x07E0, FamousNameWidth(sel.Name) * 3 / 4, 20, sel.Name);
  DrawFamousText(kFontLarge, 460, 340, 0xFD55, 200, 20, sel.MartialArt);
  DrawFamousText(kFontSmall, 400, 320, 0xFD55, 96, 20, "比武特技");
  for (int32_t i = 1; i <= RowsOnPage(Page); ++i) {
    // Page 2, row 3 is fighter 9 + 3 = 12. Page 3 starts at 19, so RowsOnPage may give no more
    // than 2 there, or FamousFighter throws.
    const int32_t n = (Page - 1) * 9 + i;
    const Famous_NpcMartial &f = FamousFighter(n);
    const bool hover = famous::OnRow(*this, i, f.Name, handler.MouseX, handler.MouseY);
    const uint16_t colour = hover || n == Selected ? 0xF800 : 0xFFE0;
    DrawFamousText(kFontSmall, Left + 80, Top + 80 + 25 * i, colour, FamousNameWidth(f.Name), 12, f.Name);
    DrawFamousText(kFontSmall, Left + 190, Top + 80 + 25 * i, 0xFFFF, 100, 12, std::to_string(f.Price));
  }
  DrawFamousText(kFontSmall, Left + 170, Top + 92, 0xFD55, 176, 12, "所需战利金:");
  famous::StepFigure(StepTime, Frame);
  famous::DrawFigure(sel.FigureId, Frame);
  DrawFamousText(kFontSmall, 460, 370, 0xFFFF, 200, 20, "HP:" + std::to_string(sel.HitPoints));
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_FamousSelNpc::LeftDown(TShiftState, int32_t x, int32_t y) {
  // Pages wrap around at both ends, from 3 to 1 and from 1 to 3. Turning a page leaves Selected
  // alone, so the chosen fighter stays in the preview and can be confirmed from another page. The
  // arrows lie far to the right of the names, so one click cannot turn the page and choose a
  // fighter.
  if (famous::OnDownArrow(x, y))
    Page = Page >= 3 ? 1 : static_cast<uint8_t>(Page + 1);
  if (famous::OnUpArrow(x, y))
    Page = Page <= 1 ? 3 : static_cast<uint8_t>(Page - 1);
  for (int32_t i = 1; i <= RowsOnPage(Page); ++i) {
    const int32_t n = (Page - 1) * 9 + i;
    if (famous::OnRow(*this, i, FamousFighter(n).Name, x, y))
      Selected = static_cast<uint8_t>(n);
  }
}

// ---- the war-gold shop ----

Tvex_Famous_BuyItem::Tvex_Famous_BuyItem() {
  Tzu_Form::SetBounds(220, 80, 357, 217);
  SetBorderWidth(8);
  background_ = GuiCanvas().PictureIndex("amuse21");
  BuyButton = formkit::MakeButton<Tzu_Button>(this, 110, 315, 56, 30, "saf001");
  BuyButton->OnClick = [this] { Buy(); };
  CloseButton = formkit::MakeButton<Tzu_Button>(this, 265, 315, 56, 30, "saf002");
  CloseButton->OnClick = [] { CloseAndFree(); };
  for (Tzu_Button *b : {BuyButton, CloseButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  for (std::size_t i = 0; i < Names.size(); ++i)
    Names[i] = ItemRecordOf(static_cast<uint16_t>(FamousShopItems[i].ItemId)).name().substr(0, 30);
}

Tvex_Famous_BuyItem::~Tvex_Famous_BuyItem() {
  if (vex_Famous_BuyItem == this)
    vex_Famous_BuyItem = nullptr;
}

void Tvex_Famous_BuyItem::Open() {
  if (vex_Famous_BuyItem)
    return;
  vex_Famous_BuyItem = new Tvex_Famous_BuyItem();
  formkit::Register(vex_Famous_BuyItem);
  vex_Famous_BuyItem->ShowModal();
}

void Tvex_Famous_BuyItem::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tvex_Famous_BuyItem::Buy() {
  // Nothing is bought until an item has been chosen; the button then stays without effect and
  // without a note.
  if (Selected < 1 || Selected > 8)
    return;
  const TFamousShopItem &item = FamousShopItems[static_cast<std::size_t>(Selected - 1)];
  if (!zu_Role || zu_Role->WarGold < item.Price) {
    SystemNote("战利金金额不足");
    return;
  }
  // The shortcut waits for the server to charge the war gold.
  famousPendingShortcut = static_cast<uint16_t>(item.ItemId);
  std::string request = formkit::Bytes({0x31, 0x1C, 0x03});
  PutU16LE(request, static_cast<uint16_t>(item.ItemId));
  formkit::Queue(request);
  // Comes last because item and Selected are needed for the request. The waiting shortcut is kept
  // outside the window and survives this.
  CloseAndFree();
}

void Tvex_Famous_BuyItem::CloseAndFree() { formkit::CloseModalAndFreeGlobal(vex_Famous_BuyItem); }

int32_t Tvex_Famous_BuyItem::ItemAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t len = static_cast<int32_t>(Names[static_cast<std::size_t>(i - 1)].size());
    TRect r = i <= 4 ? TRect{Left + 68, Top + 53 + 35 * i, Left + 16 * len, Top + 70 + 35 * i}
                     : TRect{Left + 268, Top + 53 + 35 * (i - 4), Left + 200 + 16 * len, Top + 70 + 35 * (i - 4)};
    // The right edge counts 16 pixels a byte from a point left of the
    // name, so a name of two characters ended before it began and could
    // never be picked: the area reaches at least over the drawn name.
    r.Right = std::max(r.Right, r.Left + 8 * len);
    if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom)
      return i;
  }
  return -1;
}

void Tvex_Famous_BuyItem::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  const int32_t w = Width, h = Height;
  // Builds a larger window from one 357 by 217 background by drawing overlapping parts of it. The
  // left parts are 287 wide and the right ones start at 260, which makes 260 + 157 = 417 pixels
  // across; the lowest parts start at 220 and end at 382. The top parts come last and cover the
  // seam at 160.
  canvas.DrawPictureRect(background_, true, {0, 55, w - 70, h - 55}, Left, Top + 160);
  canvas.DrawPictureRect(background_, true, {200, 55, w, h - 55}, Left + 260, Top + 160);
  canvas.DrawPictureRect(background_, true, {0, 55, w - 70, h}, Left, Top + 220);
  canvas.DrawPictureRect(background_, true, {200, 55, w, h}, Left + 260, Top + 220);
  canvas.DrawPictureRect(background_, true, {0, 0, w - 70, h - 55}, Left, Top);
  canvas.DrawPictureRect(background_, true, {200, 0, w, h - 55}, Left + 260, Top);
}

void Tvex_Famous_BuyItem::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Repeated on every drawing pass, not just on opening, so the shop asks for the focus and the
  // modal state again each time.
  ShowModal();
  TGuiCanvas &canvas = GuiCanvas();
  DrawFamousText(kFontLarge, Left + 140, Top + 25, 0xFC00, 242, 12, "名 门 之 战", 1);
  DrawFamousText(kFontSmall, Left + 50, Top + 60, 0xFD55, 200, 16, "物品:", 1);
  DrawFamousText(kFontSmall, Left + 130, Top + 60, 0xFD55, 200, 16, "所需战利金:", 1);
  DrawFamousText(kFontSmall, Left + 270, Top + 300, 0x001F, 200, 16,
                 "剩余战利金:" + std::to_string(zu_Role ? zu_Role->WarGold : 0), 0, 0x07E0);
  HoverItem = ItemAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 1; i <= 8; ++i) {
    const TFamousShopItem &item = FamousShopItems[static_cast<std::size_t>(i - 1)];
    const std::string &name = Names[static_cast<std::size_t>(i - 1)];
    const bool left = i <= 4;
    const int32_t row = left ? i : i - 4;
    // The right column's formula brings items 5 to 8 back to the top: item 5 gives Top + 180 - 106
    // = Top + 74, beside item 1 at Top + 71. Icons step by 36 pixels and text by 35.
    const TPoint icon = left ? TPoint{Left + 20, Top + 35 + 36 * i} : TPoint{Left + 220, Top + 36 * i - 106};
    const int32_t nameX = Left + (left ? 68 : 268), priceX = Left + (left ? 158 : 358), y = Top + 53 + 35 * row;
    canvas.DrawItemIcon(icon.X, icon.Y, true, ItemRecordOf(static_cast<uint16_t>(item.ItemId)).iconNumber());
    uint16_t fore = 0x0841, back = 0;
    // The choice is tested before the hover, so pointing at the chosen item does not change its
    // colours.
    if (i == Selected) {
      fore = 0x07E0;
      back = 0xF800;
    } else if (i == HoverItem) {
      fore = 0x001F;
      back = 0x07E0;
    }
    DrawFamousText(kFontSmall, nameX, y, fore, FamousNameWidth(name), 16, name, 0, back);
    DrawFamousText(kFontSmall, priceX, y, 0xFFFF, 100, 16, std::to_string(item.Price));
  }
  // A chosen item keeps its description on show even while the mouse is over another. Before any
  // choice the hovered item is described, and ItemAt's -1 for no item shows nothing.
  const int32_t described = Selected >= 1 ? Selected : HoverItem;
  if (described >= 1) {
    DrawFamousText(kFontSmall, Left + 50, Top + 220, 0x001F, 200, 16, "物品说明:");
    DrawFamousText(kFontSmall, Left + 100, Top + 250, 0x001F, 200, 16,
                   ItemRecordOf(static_cast<uint16_t>(FamousShopItems[static_cast<std::size_t>(described - 1)].ItemId))
                       .description());
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_Famous_BuyItem::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t i = ItemAt(x, y);
  // A click beside the names leaves the earlier choice in place, so pressing the buy button does
  // not lose it.
  if (i >= 1)
    Selected = i;
}

} // namespace zu
