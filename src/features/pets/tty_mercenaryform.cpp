/*
 * Runs one window for several jobs, chosen by its mode: 0 shows the selected mercenary, 1 hires, 2
 * claims, 3 dismisses and 6 sells houses. In modes 1 to 3 a page is an index into List, which must
 * be filled before Open because Open derives the last page from it; in mode 6 a page is a house
 * style from 1 to 20. OkClick asks where needed and sends the request. The functions at the end
 * take the server's answers, write them into the role and reopen or hide the window. PendingMode
 * carries the wanted mode from a request to its list.
 */
#include "features/pets/tty_mercenaryform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "features/homes/tmox_homehandle.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"

namespace zu {

// Set when MercenaryForm first creates the window and cleared by the destructor. Callbacks that
// run later test it again instead of keeping the window's address.
Tty_MercenaryForm *ty_MercenaryForm = nullptr;

// The kinds' names and backgrounds are the merchant's own words.
const std::array<TMercenaryKind, 10> MercenaryKindTable = {{
    {43001, 3000, 2, 48, 200, 10136, 300, "阿牛", "少林俗家弟子，善使齐眉棍"},
    {43002, 5000, 4, 320, 300, 10020, 315, "石头", "丐帮弟子，善使打狗棒法"},
    {43003, 6000, 5, 600, 350, 10215, 300, "小翠", "峨嵋俗家弟子，善使峨嵋刺"},
    {43004, 7000, 7, 1568, 450, 10317, 315, "铁柱", "武当俗家弟子，善使太极剑"},
    {43005, 8000, 10, 4400, 600, 10320, 315, "阿豹", "崆峒派弟子，善使七伤拳"},
    {43006, 10000, 12, 7488, 700, 10238, 315, "柳青", "华山派弟子，善使华山剑法"},
    {43007, 13000, 16, 17408, 900, 10291, 300, "黑虎", "五虎门弟子，善使五虎断门刀"},
    {43008, 14000, 18, 24624, 1000, 10078, 300, "燕飞", "昆仑派弟子，善使昆仑鞭法"},
    {43009, 20000, 25, 65000, 1350, 10386, 290, "南宫烈", "南宫世家子弟，善使烈焰掌"},
    {43010, 21000, 27, 81648, 1450, 10058, 300, "慕容雪", "慕容世家子弟，善使斗转星移"},
}};

namespace {

using namespace formkit;

constexpr uint16_t kMercLabel = 0xFFE0, kMercValue = 0xFFFF;

// The index is the action mode 0 to 7, the same in both tables and in the picker's entries, so
// their order is part of what is sent to the server.
const char *const kModeNames[8] = {"主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型",
                                   "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
const char *const kModeExplanations[8] = {"不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
                                          "先攻击最弱的敌人,不考虑防御",
                                          "先攻击最强的敌人,不考虑防御",
                                          "挑落单的敌人攻击,不敌时会退后防御",
                                          "战斗从始至终都在防御...",
                                          "会挡在雇主面前战斗,同时承受雇主所受的攻击",
                                          "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
                                          "逃跑,逃跑,逃跑,三十六计走为上策"};

// Indexed by house style, which starts at 1; the empty entry at 0 keeps the styles at their own
// numbers.
const char *const kHouseDescriptions[21] = {
    "",
    "简单的村庄民房，共有两间厢房，空间大！",
    "简单的村庄民房，共有两间厢房，空间大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简单的村庄民房，共有两间厢房，空间大！",
    "简单的村庄民房，共有两间厢房，空间大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "简陋的村庄小屋，无隔间，空间不大！",
    "豪华的楼房，分为两层楼，使用空间大！",
    "豪华的楼房，分为两层楼，使用空间大！",
    "舒适的城镇平房，无隔间，空间不大！",
    "舒适的城镇平房，无隔间，空间不大！",
    "舒适的城镇平房，无隔间，空间不大！",
    "豪华楼房，分为上、下两层楼，使用空间大！",
    "豪华楼房，分为上、下两层楼，使用空间大！",
    "舒适的城镇平房，无隔间，空间不大！",
    "舒适的城镇平房，无隔间，空间不大！",
};

// The plots of each group, as ranges.
struct TPlotRange {
  // Both ends belong to the range.
  int32_t first, last;
};
// The four groups share out the plots 1 to 384 without gap or overlap, so a plot in that span has
// exactly one group and the order of the search does not matter. Plot 20 lies in 19 to 23 and so
// belongs to group 1.
const std::vector<TPlotRange> kPlotGroups[4] = {
    {{1, 18}, {24, 41}, {47, 64}, {70, 87}, {93, 110}, {116, 133}, {139, 156}, {162, 179}, {273, 290}, {296, 313}},
    {{19, 23}, {42, 46}, {65, 69}, {88, 92}, {111, 115}, {134, 138}, {157, 161}, {180, 184}, {291, 295}, {314, 318}},
    {{185, 196}, {207, 218}, {229, 240}, {251, 262}, {319, 330}, {341, 352}, {363, 374}},
    {{197, 206}, {219, 228}, {241, 250}, {263, 272}, {331, 340}, {353, 362}, {375, 384}}};
// The styles each plot group takes, by the same group index as above: group 1 takes 7 to 11.
// Together the four spans cover the styles 1 to 20 once.
constexpr int32_t kGroupFirstStyle[4] = {1, 7, 12, 17}, kGroupLastStyle[4] = {6, 11, 16, 20};

Tzu_Button *MercButton(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  auto *b = MakeButton<Tzu_Button>(owner, x, y, w, h, picture);
  b->Visible = true;
  b->Enabled = true;
  return b;
}

// A text link's area in screen coordinates, 20 pixels high. Paint uses it for the hover colour and
// LeftDown for the press, so both have to pass the same numbers.
TRect MercHotArea(const Tzu_GrBasic &w, int32_t x, int32_t y, int32_t width) {
  return {w.Left + x, w.Top + y, w.Left + x + width, w.Top + y + 20};
}

bool InFieldBattle() { return RO_Fight != nullptr; }

// The question before the selected mercenary is dismissed; yes tells the
// server and closes the window.
void AskToDismiss(const std::string &question) {
  if (!zu_OKCancelForm)
    return;
  // The answer comes later, when the role or the window may be gone, so the callback looks up each
  // global again. The slot sent is the one selected at the moment of the yes.
  zu_OKCancelForm->AskWithTag(0, question, [](bool ok, int32_t) {
    if (!ok)
      return;
    if (zu_MsgSender && zu_Role)
      zu_MsgSender->SendDismissMercenary(zu_Role->SelectedMercenary);
    if (ty_MercenaryForm)
      ty_MercenaryForm->CloseAndRelease();
  });
}

} // namespace

// Positions count from 1, as the hire request does; others give null.
const TMercenaryKind *MercenaryKindAt(int32_t position) {
  return position >= 1 && position <= 10 ? &MercenaryKindTable[static_cast<std::size_t>(position - 1)] : nullptr;
}

// An unknown kind gives 0, which MercenaryKindAt turns into null, so the two can be chained
// without a check between them.
int32_t MercenaryPositionOf(int32_t kindId) {
  for (int32_t p = 1; p <= 10; ++p)
    if (MercenaryKindTable[static_cast<std::size_t>(p - 1)].KindId == kindId)
      return p;
  return 0;
}

const char *MercenaryModeName(uint8_t mode) { return mode < 8 ? kModeNames[mode] : ""; }
const char *MercenaryModeExplanation(uint8_t mode) { return mode < 8 ? kModeExplanations[mode] : ""; }

// Gives -1 for a plot outside the table, 0 included. The page buttons then leave the page alone,
// while the purchase is refused.
int32_t PlotStyleGroup(int32_t plot) {
  for (int32_t g = 0; g < 4; ++g)
    for (const TPlotRange &r : kPlotGroups[g])
      if (plot >= r.first && plot <= r.last)
        return g;
  return -1;
}

int32_t StyleGroup(int32_t style) {
  for (int32_t g = 0; g < 4; ++g)
    if (style >= kGroupFirstStyle[g] && style <= kGroupLastStyle[g])
      return g;
  return -1;
}

// The picture holds cells of 170 by 113 pixels, seven to a row, with the styles numbered from 1.
// Style 9 is the second cell of the second row: row 1, first style 8, which gives {170, 113, 340,
// 226}.
TRect HouseStyleCell(int32_t style) {
  const int32_t row = style <= 7 ? 0 : style <= 14 ? 1 : 2;
  const int32_t first = row == 0 ? 1 : row == 1 ? 8 : 15;
  return {170 * (style - first), 113 * row, 170 * (style - first + 1), 113 * (row + 1)};
}

// ---- the action-mode picker ----

Tty_ListForm::Tty_ListForm(const std::string &caption) : Caption(caption) {
  SetBounds(300, 150, 238, 150);
  Picture = GuiCanvas().PictureIndex("add006");
  CloseButton = formkit::MakeShownButton<Tzu_CloseButton>(this, 212, 10, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Modal(false, this); };
}

void Tty_ListForm::SetContent(int32_t i, const std::string &text) {
  // An index outside 0 to 7 is ignored, since Contents has eight places.
  if (i >= 0 && i < 8)
    Contents[static_cast<std::size_t>(i)] = {i, text};
}

void Tty_ListForm::Open() {
  // The marked entry is read afresh at each opening. With no mercenary selected it is 0, so the
  // first entry is marked.
  CurrentMode = zu_Role && zu_Role->SelectedMercenary != 0 ? zu_Role->GetSelectedMercenaryMode() : 0;
  Lines.clear();
  for (const Tty_ListContent &c : Contents)
    Lines.push_back(c.Text);
  Focus(this);
  Modal(true, this);
}

// Two columns of four entries, filled downwards: entry 5 is the second of the right column, at 130
// across and 43 + 21 = 64 down. Each takes 80 by 13 pixels. Paint works out the same positions
// itself, so a change of layout has to be made in both.
int32_t Tty_ListForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t ex = Left + (k < 4 ? 30 : 130), ey = Top + 43 + 21 * (k % 4);
    if (x >= ex && x < ex + 80 && y >= ey && y < ey + 13)
      return k;
  }
  return -1;
}

void Tty_ListForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 46, 15, Caption, 0x0841, 224);
  const int32_t hovered = zu_MenuHandler ? EntryAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t k = 0; k < 8 && k < static_cast<int32_t>(Lines.size()); ++k) {
    const int32_t x = Left + (k < 4 ? 30 : 130), y = Top + 43 + 21 * (k % 4);
    if (k == hovered)
      GuiCanvas().DrawText(kFontSmall, x, y, 0, 0xFFE0, 0xF800, 244, 18, Lines[static_cast<std::size_t>(k)], false);
    else
      GuiCanvas().DrawText(kFontSmall, x, y, 0, k == CurrentMode ? 0xF800 : 0x001F, 0, 228, 18,
                           Lines[static_cast<std::size_t>(k)], true);
  }
}

void Tty_ListForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tty_ListForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t k = EntryAt(x, y);
  if (k < 0)
    return;
  // Only the request goes out here. The role's mode stays as it was until
  // ReportMercenaryModeChange brings a positive answer, so a refused change needs no undoing.
  if (zu_MsgSender)
    zu_MsgSender->SendMercenaryListChoice(1, k, "");
  // The close button's press hides the picker a moment later.
  CloseButton->LeftDown(TShiftState{}, 0, 0);
  // Completes the made-up press: the button gets a down and an up, just as from the mouse.
  CloseButton->LeftUp(TShiftState{}, 0, 0);
}

// ---- the mercenary window ----

Tty_MercenaryForm::Tty_MercenaryForm() {
  // Created hidden: the openers show it (an empty list answer shows only
  // a line).
  SetBounds(120, 50, 599, 422);
  picture_ = GuiCanvas().PictureIndex("alf001");
  housePicture_ = GuiCanvas().PictureIndex("home07");
  CloseButton = formkit::MakeShownButton<Tzu_CloseButton>(this, 552, 30, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Modal(false, this); };
  OkButton = MercButton(this, 165, 350, 56, 30, "saf001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MercButton(this, 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { CloseAndRelease(); };
  PrevButton = MercButton(this, 30, 310, 25, 25, "map011");
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = MercButton(this, 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { NextPageClick(); };
  // The picker is a window of its own and can open without this one, as it does in a field battle.
  // It is registered here, and this window owns it: the destructor unregisters and deletes it.
  Picker = new Tty_ListForm("请点选佣兵行动模式");
  Register(Picker);
  for (int32_t i = 0; i < 8; ++i)
    Picker->SetContent(i, kModeNames[i]);
}

Tty_MercenaryForm::~Tty_MercenaryForm() {
  if (ty_MercenaryForm == this)
    ty_MercenaryForm = nullptr;
  if (Picker) {
    Unregister(Picker);
    delete Picker;
  }
}

void Tty_MercenaryForm::SetSingleEntry(const Tty_Mercenary &mercenary) {
  Tty_Mercenary m = mercenary;
  // The same limit of 10 as for a name typed at hiring. The list is replaced by this one entry,
  // which makes a single page.
  m.name = CutGbkText(m.name, 10);
  List.assign(1, m);
}

void Tty_MercenaryForm::FillHireList() {
  List.clear();
  // Keeps the table's order, so page 0 is position 1 of the kinds. The kind's one qi figure fills
  // both the current and the greatest value, since a mercenary for hire starts at full strength.
  for (const TMercenaryKind &k : MercenaryKindTable)
    List.push_back({k.KindId, k.Name, k.Level, k.Experience, k.Qi, k.Qi, 0, k.Price});
}

void Tty_MercenaryForm::Open(uint8_t mode) {
  Mode = mode;
  // House pages are style numbers and not list indexes. CurrentPage is not reset in this mode,
  // unlike the others, so the page set before the call stays.
  if (mode == 6) {
    FirstPage = 1;
    LastPage = 20;
  } else {
    FirstPage = 0;
    // An empty list has no page beyond the first.
    LastPage = static_cast<uint8_t>(std::clamp<std::size_t>(List.empty() ? 0 : List.size() - 1, 0, 255));
    CurrentPage = 0;
  }
  UpdatePageButtons();
  // Without a menu handler there is no focus or modal state to set, and the window is merely made
  // visible.
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tty_MercenaryForm::UpdatePageButtons() {
  // Each button goes dead at its own end of the range; with an empty or single-entry list both
  // ends coincide and both buttons are off.
  PrevButton->SetEnabled(CurrentPage != FirstPage);
  NextButton->SetEnabled(CurrentPage != LastPage);
}

void Tty_MercenaryForm::PrevPageClick() {
  CurrentPage = std::clamp<int32_t>(CurrentPage - 1, FirstPage, LastPage);
  UpdatePageButtons();
  if (Mode == 6 && mox_homeHandle) {
    // The page keeps to the styles the current plot takes; the buttons are
    // not set again after that.
    if (const int32_t g = PlotStyleGroup(mox_homeHandle->ClickedRow); g >= 0)
      CurrentPage = std::clamp(CurrentPage, kGroupFirstStyle[g], kGroupLastStyle[g]);
  }
  // The picture cell follows the page after the last clamp, or the house shown would not match the
  // style described. Only mode 6 paints it.
  HouseCell = HouseStyleCell(CurrentPage);
}

void Tty_MercenaryForm::NextPageClick() {
  CurrentPage = std::clamp<int32_t>(CurrentPage + 1, FirstPage, LastPage);
  UpdatePageButtons();
  if (Mode == 6 && mox_homeHandle) {
    // The same narrowing as when paging back: on plot 20, group 1, page 11 steps to 12 and is
    // brought back to 11. A plot without a group keeps the whole span of 1 to 20.
    if (const int32_t g = PlotStyleGroup(mox_homeHandle->ClickedRow); g >= 0)
      CurrentPage = std::clamp(CurrentPage, kGroupFirstStyle[g], kGroupLastStyle[g]);
  }
  HouseCell = HouseStyleCell(CurrentPage);
}

// Null when the page has no list entry, such as for an empty list; callers must check before they
// read it.
const Tty_Mercenary *Tty_MercenaryForm::Shown() const {
  if (CurrentPage < 0 || CurrentPage >= static_cast<int32_t>(List.size()))
    return nullptr;
  return &List[static_cast<std::size_t>(CurrentPage)];
}

// Hides the window and keeps the object, so the list, the picker and the global pointer stay valid
// and MercenaryForm returns the same window next time.
void Tty_MercenaryForm::CloseAndRelease() {
  Modal(false, this);
  QueueHide(this);
}

void Tty_MercenaryForm::AskDismissal() {
  const Tty_Mercenary *m = Shown();
  AskToDismiss("是否解雇佣兵-" + (m ? m->name : std::string()) + "?");
}

void Tty_MercenaryForm::OkClick() {
  switch (Mode) {
  case 1: {
    const Tty_Mercenary *m = Shown();
    if (!m || !zu_OKCancelForm)
      return;
    // The kind is copied out of the list, because the list may be filled anew before the two
    // questions below are answered. A no to the price leaves the window open.
    const int32_t kindId = m->kindId;
    zu_OKCancelForm->AskWithTag(0, "是否花费" + IntToStr(m->hirePrice) + "雇用佣兵", [kindId](bool ok, int32_t) {
      if (!ok || !zu_TextInputForm)
        return;
      zu_TextInputForm->AskText("请输入佣兵姓名后按下确定(以后不能修改)",
                                [kindId](bool named, const std::string &name) {
                                  // The input window serves other questions as well, so the short
                                  // limit set below for the name is lifted to 16 as soon as this
                                  // one ends, whether a name was given or not.
                                  if (zu_TextInputForm && zu_TextInputForm->Editor)
                                    zu_TextInputForm->Editor->SetMaxLength(16);
                                  // The request names the kind by its position in the table and
                                  // not by its id: kind 43003 goes out as 3. Cancelling the name
                                  // sends nothing but still closes the window.
                                  const int32_t position = MercenaryPositionOf(kindId);
                                  if (named && position != 0 && zu_MsgSender)
                                    zu_MsgSender->SendHireMercenary(position, name);
                                  if (ty_MercenaryForm)
                                    ty_MercenaryForm->CloseAndRelease();
                                });
      // A mercenary's name is kept in 10 bytes: a longer one typed would be
      // cut without a word.
      if (zu_TextInputForm->Editor)
        zu_TextInputForm->Editor->SetMaxLength(10);
    });
    break;
  }
  case 2: {
    const Tty_Mercenary *m = Shown();
    if (!zu_OKCancelForm)
      return;
    // The claim is sent as the page number, which counts from 0 in the order the server listed the
    // mercenaries. It is copied so that the answer refers to the page the question named.
    const int32_t page = CurrentPage;
    zu_OKCancelForm->AskWithTag(0, "是否领取佣兵-" + (m ? m->name : std::string()), [page](bool ok, int32_t) {
      if (!ok)
        return;
      if (zu_MsgSender)
        zu_MsgSender->SendClaimMercenary(page);
      if (ty_MercenaryForm)
        ty_MercenaryForm->CloseAndRelease();
    });
    break;
  }
  case 3: {
    const Tty_Mercenary *m = Shown();
    AskToDismiss("是否解雇佣兵-" + (m ? m->name : std::string()));
    break;
  }
  case 6: {
    const Rmox_HomeStyle *style = HomeStyleOf(CurrentPage);
    const int32_t plot = mox_homeHandle ? mox_homeHandle->ClickedRow : 0;
    // Plot and style must lie in the same group: plot 20 takes styles 7 to 11 and refuses 12.
    // Without a home handle the plot is 0, which has no group, so the branch returns; the use of
    // mox_homeHandle further down relies on this.
    if (!style || PlotStyleGroup(plot) < 0 || PlotStyleGroup(plot) != StyleGroup(CurrentPage)) {
      SystemNote("此房屋款式不能在此空地建造 请注意家的种类及家的方向");
      return;
    }
    // Only the down payment has to be at hand, and exactly that sum is enough. The test changes no
    // money itself.
    if (!zu_Role || zu_Role->Money < style->downPayment) {
      SystemNote("你的金钱不足, 购买失败");
      return;
    }
    CloseAndRelease();
    std::string data;
    // Four bytes in a fixed order: the scene number with its low byte first, the clicked plot and
    // the style. Style 9 makes the last byte 9.
    PutU16LE(data, zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0);
    data.push_back(static_cast<char>(mox_homeHandle->ClickedPlot));
    data.push_back(static_cast<char>(CurrentPage));
    if (zu_MsgSender && zu_Commute)
      zu_MsgSender->SendBuildHouse(data);
    break;
  }
  default:
    break;
  }
}

// Cuts text into lines without splitting a two-byte character: a byte above 0x7F takes the next
// one with it. A rest within the limit becomes the last line.
std::vector<std::string> Tty_MercenaryForm::CutLine(const std::string &text, int32_t limit) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<int32_t>(text.size() - at) <= limit) {
      lines.push_back(text.substr(at));
      break;
    }
    std::size_t end = at;
    // The character that passes the limit still joins the line. With limit 20 and two-byte
    // characters the end moves from 20 to 22, so a cut line holds 11 of them. The limit must not
    // be negative, or the end would never move and the outer loop would not finish.
    while (end < text.size() && static_cast<int32_t>(end - at) <= limit)
      end += static_cast<uint8_t>(text[end]) > 0x7F && end + 1 < text.size() ? 2 : 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string Tty_MercenaryForm::PageText() const {
  // List pages count from 0 and are shown from 1, so the first of ten kinds reads 1/10. House
  // pages are already numbered from 1 and stay as they are. The other modes show no number.
  if (Mode == 1)
    return IntToStr(CurrentPage + 1) + "/" + IntToStr(LastPage + 1);
  if (Mode == 6)
    return IntToStr(CurrentPage) + "/" + IntToStr(LastPage);
  return "";
}

void Tty_MercenaryForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  Tty_Mercenary shown;
  // Mode 0 reads the role at each painting instead of the list, so a changed action mode or qi
  // shows at once while the window stands.
  if (Mode == 0) {
    if (zu_Role && zu_Role->SelectedMercenary != 0) {
      shown.kindId = zu_Role->GetSelectedMercenaryId();
      shown.name = zu_Role->GetSelectedMercenaryName();
      shown.level = static_cast<uint8_t>(zu_Role->GetSelectedMercenaryLevel());
      shown.experience = zu_Role->GetSelectedMercenaryExp();
      shown.qi = zu_Role->GetSelectedMercenaryQi();
      shown.maxQi = zu_Role->GetSelectedMercenaryMaxQi();
      shown.actionMode = zu_Role->GetSelectedMercenaryMode();
    }
  } else if (const Tty_Mercenary *m = Shown()) {
    shown = *m;
  }
  static const char *const kTitles[7][4] = {
      {"佣", "兵", "属", "性"}, {"雇", "用", "佣", "兵"}, {"领", "取", "佣", "兵"}, {"解", "雇", "佣", "兵"},
      {"", "", "", ""},         {"", "", "", ""},         {"购", "买", "房", "屋"}};
  // The title table has a row for each mode from 0 to 6, empty for the two without a title; a
  // higher mode would read past it.
  if (Mode <= 6)
    for (int32_t i = 0; i < 4; ++i)
      canvas.DrawText(kFontLarge, Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, kTitles[Mode][i], true);

  if (Mode <= 3) {
    DrawAt(*this, 80, 100, "姓名", kMercLabel, 60, 20);
    DrawAt(*this, 120, 100, shown.name, kMercValue, 100, 20);
    DrawAt(*this, 80, 130, "等级", kMercLabel, 60, 20);
    DrawAt(*this, 120, 130, IntToStr(shown.level), kMercValue, 100, 20);
    DrawAt(*this, 80, 160, "经验值", kMercLabel, 60, 20);
    DrawAt(*this, 140, 160, IntToStr(shown.experience), kMercValue, 100, 20);
    DrawAt(*this, 80, 190, "气/气Max", kMercLabel, 100, 20);
    DrawAt(*this, 100, 210, IntToStr(shown.qi) + "/" + IntToStr(shown.maxQi), kMercValue, 120, 20);
  }
  const Rmox_HomeStyle *style = Mode == 6 ? HomeStyleOf(CurrentPage) : nullptr;
  if (style) {
    DrawAt(*this, 80, 100, "房屋种类", kMercLabel, 100, 20);
    DrawAt(*this, 160, 100, style->name, kMercValue, 120, 20);
    DrawAt(*this, 80, 140, "楼层", kMercLabel, 60, 20);
    DrawAt(*this, 120, 140, IntToStr(style->floors), kMercValue, 60, 20);
    DrawAt(*this, 80, 180, "房屋税金", kMercLabel, 100, 20);
    DrawAt(*this, 160, 180, IntToStr(style->houseTax) + " 两", kMercValue, 120, 20);
    DrawAt(*this, 80, 260, "房屋头款", kMercLabel, 100, 20);
    DrawAt(*this, 160, 260, IntToStr(style->downPayment) + " " + " 两", kMercValue, 140, 20);
    DrawAt(*this, 80, 300, "房屋总价", kMercLabel, 100, 20);
    DrawAt(*this, 160, 300, IntToStr(style->totalPrice) + " " + " 两", kMercValue, 140, 20);
  }
  if (Mode == 0) {
    DrawAt(*this, 80, 240, "行动模式", kMercLabel, 100, 20);
    const std::string mode =
        std::string(MercenaryModeName(shown.actionMode)) + "(" + MercenaryModeExplanation(shown.actionMode) + ")";
    // Counting starts at 1 because the lines belong under the label: the first stands 20 pixels
    // below it and each further one 20 lower.
    int32_t k = 1;
    for (const std::string &line : CutLine(mode, 30))
      DrawAt(*this, 100, 240 + 20 * k++, line, kMercValue, 300, 20);
  } else if (Mode == 1) {
    DrawAt(*this, 80, 300, "价钱", kMercLabel, 60, 20);
    DrawAt(*this, 120, 300, IntToStr(shown.hirePrice) + " " + "两", kMercValue, 120, 20);
  }
  // The explanation: the house style's description, or the kind's school.
  std::string explanation;
  if (Mode == 6) {
    explanation = CurrentPage >= 1 && CurrentPage <= 20 ? kHouseDescriptions[CurrentPage] : "";
  } else if (Mode <= 3) {
    // A missing id, as in an entry never filled, falls back to the first kind's text. An id above
    // zero that the table lacks gives position 0, hence no kind and an empty explanation.
    const int32_t position = shown.kindId <= 0 ? 1 : MercenaryPositionOf(shown.kindId);
    if (const TMercenaryKind *kind = MercenaryKindAt(position))
      explanation = kind->Background;
  }
  if (Mode <= 3 || Mode == 6) {
    DrawAt(*this, Mode == 6 ? 260 : 220, 100, "说明", kMercLabel, 60, 20);
    int32_t k = 1;
    for (const std::string &line : CutLine(explanation, 20))
      DrawAt(*this, 260, 100 + 20 * k++, line, kMercValue, 240, 20);
  }
  const std::string page = PageText();
  // The number ends at 515 whatever its length, at 8 pixels a byte: 1/10 has four bytes and starts
  // at 483.
  if (!page.empty())
    DrawAt(*this, 515 - 8 * static_cast<int32_t>(page.size()), 90, page, kMercValue, 100, 20);

  // Painting runs far more often than the figure should move, so a frame is advanced only after
  // more than 150 ticks. The frames run 0 to 6 and start over, and a long pause still moves just
  // one step.
  if (TicksBetween(LastAnimStep, zu_NowTime) > 150) {
    AnimFrame = AnimFrame >= 6 ? 0 : AnimFrame + 1;
    LastAnimStep = zu_NowTime;
  }
  if ((Mode == 1 || Mode == 2) && mainrole && GuiTarget()) {
    // The figure takes its height and number from the kind's row, as the figures differ in size.
    // An unknown kind draws none.
    const TMercenaryKind *kind = MercenaryKindAt(MercenaryPositionOf(shown.kindId));
    if (kind)
      mainrole->DrawFigureToSurface(550, kind->FigureY, kind->FigureId, 3, 4, AnimFrame, *GuiTarget(),
                                    TRect{0, 0, 800, 600}, 0);
  } else if (Mode == 6) {
    canvas.DrawPictureRect(housePicture_, true, HouseCell, 450, 260);
  }
  if (Mode == 0) {
    const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1, my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
    const TRect dismiss = MercHotArea(*this, 140, 350, 64), change = MercHotArea(*this, 340, 350, 96);
    DrawAt(*this, 140, 350, "解雇佣兵", dismiss.Contains(mx, my) ? 0xF800 : 0x07E0, 100, 20);
    DrawAt(*this, 340, 350, "更改行动模式", change.Contains(mx, my) ? 0xF800 : 0x07E0, 120, 20);
  }
}

void Tty_MercenaryForm::Render(Tzu_MenuHandler &handler) {
  // The four buttons follow the mode at each rendering, since one window changes modes without
  // being rebuilt. Mode 0 has two text links in their place.
  const bool buttons = Mode != 0;
  for (Tzu_Button *b : {OkButton, CancelButton, PrevButton, NextButton})
    b->Visible = buttons && Visible;
  RenderWindow(handler);
}

void Tty_MercenaryForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The links exist only in mode 0; in the other modes the same spots belong to buttons or to
  // nothing.
  if (Mode != 0)
    return;
  if (MercHotArea(*this, 140, 350, 64).Contains(x, y))
    AskDismissal();
  else if (MercHotArea(*this, 340, 350, 96).Contains(x, y) && Picker)
    Picker->Open();
}

Tty_MercenaryForm &MercenaryForm() {
  formkit::EnsureWindow(ty_MercenaryForm);
  return *ty_MercenaryForm;
}

bool OpenSelectedMercenary() {
  // Reports false so the caller knows that nothing was opened or sent.
  if (!zu_Role || zu_Role->SelectedMercenary == 0)
    return false;
  Tty_MercenaryForm &w = MercenaryForm();
  Tty_Mercenary m;
  m.kindId = zu_Role->GetSelectedMercenaryId();
  m.name = zu_Role->GetSelectedMercenaryName();
  m.level = static_cast<uint8_t>(zu_Role->GetSelectedMercenaryLevel());
  m.experience = zu_Role->GetSelectedMercenaryExp();
  m.qi = zu_Role->GetSelectedMercenaryQi();
  m.maxQi = zu_Role->GetSelectedMercenaryMaxQi();
  m.actionMode = zu_Role->GetSelectedMercenaryMode();
  // The entry is stored even when only the picker opens, so the question before a dismissal has a
  // name to show.
  w.SetSingleEntry(m);
  // During a field battle only the action mode can be reached from here, through the picker;
  // outside it the whole window opens. The order request goes out in both cases.
  if (InFieldBattle())
    w.Picker->Open();
  else
    w.Open(0);
  if (zu_MsgSender)
    zu_MsgSender->SendMercenaryOrder();
  return true;
}

void OpenMercenaryHireList() {
  if (zu_Role && zu_Role->MercenarySlotsFull()) {
    SystemNote("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
    return;
  }
  Tty_MercenaryForm &w = MercenaryForm();
  w.PendingMode = 1;
  // The list has to be filled before Open, which takes its number of pages from it.
  w.FillHireList();
  w.Open(1);
}

void RequestMercenaryTakeBack() {
  Tty_MercenaryForm &w = MercenaryForm();
  // The wanted mode is kept for ShowOwnMercenaryList, which opens the window with it once the list
  // arrives. Until then the window is hidden, so that no old list can be clicked.
  w.PendingMode = 2;
  QueueHide(&w);
  if (zu_MsgSender)
    zu_MsgSender->SendMercenaryMapRequest3();
}

namespace {

// The records go into the list and into the own character's first slots.
void TakeMercenaryList(Tty_MercenaryForm &w, const std::vector<TMercenaryListRecord> &records) {
  w.List.clear();
  // At most four records are taken. Record 0 goes to slot 1 of the role, as slot 0 stands for no
  // mercenary; slots beyond the last record are not touched. Without a role only the window's list
  // is filled.
  for (std::size_t i = 0; i < records.size() && i < 4; ++i) {
    const Tty_Mercenary &m = records[i].Mercenary;
    w.List.push_back(m);
    if (!zu_Role)
      continue;
    TRoleMercenary &slot = zu_Role->Mercenaries[static_cast<int32_t>(i) + 1];
    slot.Id = m.kindId;
    slot.Name = m.name;
    slot.Level = m.level;
    slot.Exp = m.experience;
    slot.Qi = m.qi;
    slot.MaxQi = m.maxQi;
    slot.ActionMode = m.actionMode;
    slot.Present = 1;
  }
}

} // namespace

void ShowOwnMercenaryList(const std::vector<TMercenaryListRecord> &records) {
  Tty_MercenaryForm &w = MercenaryForm();
  // With nothing to show the window is not opened. The line depends on what was asked for, and the
  // scene effect that led here is ended.
  if (records.empty()) {
    if (w.PendingMode == 2)
      SystemNote("目前无多余佣兵可供领取...");
    else if (w.PendingMode == 3)
      SystemNote("目前无佣兵可解雇");
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
    return;
  }
  TakeMercenaryList(w, records);
  w.Open(w.PendingMode);
}

// Refreshes the role's slots after a change and puts the window away. An empty list changes
// nothing and leaves the window as it is.
void UpdateOwnMercenaryList(const std::vector<TMercenaryListRecord> &records) {
  if (records.empty())
    return;
  Tty_MercenaryForm &w = MercenaryForm();
  TakeMercenaryList(w, records);
  w.CloseAndRelease();
}

void ReportMercenaryHire(bool hired, int32_t money) {
  // The money is taken over for a failed hire as well, as the answer carries the current sum
  // either way.
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
  // The hire's result has no wording of its own: its two texts are made like
  // the dismissal's lines, from the "雇用佣兵" of the merchant's question.
  if (zu_MessageForm)
    zu_MessageForm->ShowText(hired ? "雇用佣兵成功" : "雇用佣兵失败");
}

void SelectOwnMercenary(uint8_t slot) {
  if (zu_Role)
    zu_Role->SelectedMercenary = slot;
}

void ReportMercenaryDismissal(bool dismissed, uint8_t slot) {
  if (dismissed && zu_Role) {
    zu_Role->RemoveMercenary(slot);
    // The selection stays with the mercenary it named: the one that left
    // leaves none, a later one moved up with its slot.
    uint8_t &selected = zu_Role->SelectedMercenary;
    // With slot 3 selected and slot 2 leaving, the selection becomes 2; a selection of 1 stays.
    // The comparison uses the old slot numbers, which still hold for the selection though the
    // removal has already run.
    if (selected == slot)
      selected = 0;
    else if (selected > slot)
      --selected;
  }
  SystemNote(dismissed ? "解雇佣兵成功" : "解雇佣兵失败");
}

void ReportMercenaryModeChange(bool changed, uint8_t mode) {
  if (changed) {
    // In a field battle the battle sets the selected mercenary's mode and
    // its fighter's together.
    if (RO_Fight)
      RO_Fight->SetMercenaryMode(mode);
    else if (zu_Role)
      zu_Role->SetSelectedMercenaryMode(mode);
  }
  SystemNote(changed ? "更改佣兵属性成功" : "更改佣兵属性失败");
}

} // namespace zu
