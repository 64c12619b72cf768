/*
 * Draws the command menu's icon grid and turns presses on it into position ids. Two tables give
 * each place on a tab its picture and caption, and the tab's base plus the place is the id that
 * clicks and drags pass on. While the menu is shown, its buttons look up their cells again at each
 * render from CurrentTab and the row kept in FirstRows, so a new tab or scroll position needs no
 * other update. A left press stores an id and a frame count, which Render runs down before calling
 * RunCommand. A right-drag ends in IconDropped, which puts the id on the control bar.
 */
#include "hud/commands/zu_commandform.h"

#include <algorithm>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "res/tzu_cachepicdb.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tzu_CommandForm> zu_CommandForm;
const char *const kBroadcastChannelName = "天外飞仙";

namespace {

// Both ends of the range are included and the number is padded to three digits: btn from 40 to 42
// gives btn040, btn041 and btn042.
std::vector<std::string> Numbered(const char *prefix, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, n);
    out.push_back(buf);
  }
  return out;
}

// The comma fold runs left to right, so the lists keep their argument order; that matters because
// a name's place becomes part of its command's id.
template <class... L> std::vector<std::string> Join(const L &...lists) {
  std::vector<std::string> out;
  (out.insert(out.end(), lists.begin(), lists.end()), ...);
  return out;
}

using Names = std::vector<std::string>;

// The icon, id and caption look-ups check this before they index, so a negative tab or place never
// reaches the casts to an unsigned index.
bool InTab(int32_t tab, int32_t position) {
  return tab >= 1 && tab <= Tzu_CommandForm::kTabs && position >= 0 && position < Tzu_CommandForm::IconCount(tab);
}

} // namespace

// A place in these lists is part of the position id, and such ids are stored in the shortcut
// pages. A name inserted in the middle would make stored shortcuts stand for other commands. On
// tab 1 the last place must stay the game-master one, since IconCount hides the last. A picture
// does not identify a command: btn121 stands on tabs 1 and 2.
const std::array<Names, 6> &CommandIconNames() {
  static const std::array<Names, 6> names = {
      Names{"btn003", "btn004", "btn005", "btn006", "btn007", "btn008", "btn151", "btn121", "btn127", "btn128",
            "btn147", "btn148", "btn010"},
      Names{"btn015", "btn016", "btn017", "btn019", "btn026", "btn139", "btn028", "btn131",
            "btn021", "btn022", "btn023", "btn024", "btn025", "btn027", "btn138", "btn142",
            "btn137", "btn158", "btn157", "btn146", "btn159", "btn169", "btn121", "btn179",
            "btn185", "btn186", "btn191", "btn192", "btn187", "btn161", "btn162"},
      Names{"btn030", "btn031", "btn032", "btn033", "btn133", "btn134", "btn135", "btn155", "btn156", "btn155",
            "btn156", "btn166"},
      Join(Numbered("btn", 40, 64), Names{"btn164"}),
      Join(Numbered("btn", 68, 72), Names{"btn141"}, Numbered("btn", 73, 77), Names{"btn126"}, Numbered("btn", 81, 88),
           Names{"btnN153", "btn089", "btn143", "btn145", "btn144", "btn149", "btnN154", "btnN152", "ptbm"}),
      Names{"btn067", "btn090", "btn091", "btn092", "btn114", "btn110", "btn112", "btn117", "btn122", "btn140",
            "btn168", "btn079", "btn178", "btn184", "kbtn001", "ExBonus", "btn145", "outfort", "btn190", "btn193",
            "move457", "btn167", "btn145", "btn122", "btn167",
            // The master-and-apprentice commands, after the system commands.
            "btnTch1", "btnTch2", "btnTch3", "btnTch4", "btnTch5",
            // The self-founded schools and the item removal.
            "btnSchM", "btnItmD"},
  };
  return names;
}

// Each list must match its tab's icon list in order and length, as tab 2 does with 31 entries in
// both. GetCaption checks a place against the icon count only, so a caption left out would have it
// read past the end.
const std::array<Names, 6> &CommandCaptions() {
  static const std::array<Names, 6> captions = {
      Names{"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "拒听名单",
            "设定好友名单", "查看线上好友", "切换频道", "设定切换频道", kBroadcastChannelName},
      Names{"PK战斗",
            "评估",
            "求救",
            "叫战",
            "切磋",
            "多方参战",
            "参战",
            "观战",
            "组织队伍",
            "招募队员",
            "逐出队伍",
            "脱离队伍",
            "解散队伍",
            "威吓",
            "捉拿公敌",
            "乞讨",
            "小队康乐活动之一",
            "Q宝状态",
            "Q宝交易",
            "佣兵属性",
            "化缘",
            "娱乐场",
            "拒收名单",
            "恩爱",
            "雇用脚夫(仆人)",
            "取消雇用脚夫(仆人)",
            "雇用书僮",
            "取消雇用书僮",
            "镶嵌",
            "家的状态",
            "缴房屋税"},
      Names{"修炼内力1", "练习武功", "设定内力成数", "施展内功", "建立默契", "取消默契", "培养感情", "制作护身符",
            "解除护身符", "制作寒冰符", "解除寒冰符", "自宫"},
      Names{"生气",     "脸红",   "大家再见", "掌声鼓励", "哭天喊地", "昏倒", "安安",   "欢天喜地", "照过来",
            "不怀好意", "踹一脚", "征求男友", "征求女友", "猪头",     "嘟嘴", "想吐",   "非常痛苦", "害羞",
            "叹气",     "偷笑",   "伤心啜泣", "含情脉脉", "哈哈大笑", "耍狠", "想睡觉", "恭喜"},
      Names{"推举帮主",     "创立组织",         "订立组织规定",     "让位给其他人", "宣战",        "求援",
            "谈和",         "缔结同盟",         "解除同盟",         "指定位阶",     "提钱",        "寄信给全组织人员",
            "赠与封号",     "招收帮众",         "开除帮众",         "捐钱",         "脱离组织",    "罢免现任帮主",
            "取消罢免帮主", "查看组织上线人员", "查询组织所有名单", "查看组织干部", "组织情报",    "捐献物资",
            "总坛布置",     "查询总坛物品",     "组织合并",         "组织解散",     "设定收购金额"},
      Names{"背叛师门", "更改外号", "拍卖", "删除角色", "安全交易", "授权捡取尸体物品", "新手说明", "充值",
            "查询剩余点数", "寄喜帖", "查询死亡公告", "查询拍卖物品", "寄信给客服中心", "音乐选单", "商城交易",
            "娱乐币兑换", "每日登入好礼", "兑换选单", "贴心提醒", "积分兑奖", "简/繁转换", "光影信息", "系统背包",
            "内挂", "丹药时效显示",
            // The master-and-apprentice commands.
            "为人师表", "拜师", "门派事务", "查询师父", "向师父学武",
            // The self-founded schools and the item removal.
            "自创门派名单", "物品消除"},
  };
  return captions;
}

// The bases cannot be calculated from the tab number, because tab 6 jumps to 8000. A tab outside 1
// to 6 gives 0.
int32_t Tzu_CommandForm::TabBase(int32_t tab) {
  static constexpr int32_t kBases[6] = {1000, 2000, 3000, 4000, 5000, 8000};
  return tab >= 1 && tab <= kTabs ? kBases[tab - 1] : 0;
}

int32_t Tzu_CommandForm::IconCount(int32_t tab) {
  if (tab < 1 || tab > kTabs)
    return 0;
  const int32_t n = static_cast<int32_t>(CommandIconNames()[static_cast<std::size_t>(tab - 1)].size());
  // The game-master chat channel's icon shows only with the flag.
  return tab == 1 && !OwnGameMasterFlag() ? n - 1 : n;
}

Tzu_CommandForm::Tzu_CommandForm() {
  SetBounds(150, 30, 523, 458);
  Picture = GuiCanvas().PictureIndex("frm001");
  // Waits measured from these stamps start at the menu's creation, not at the first command.
  HelpCallTime = OrgQueryTime = zu_NowTime;
  static constexpr const char *kTabPictures[kTabs] = {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"};
  for (int32_t k = 1; k <= kTabs; ++k) {
    auto *tab = new Tzu_TabButton(this);
    // The tabs are 56 wide but only 50 apart, so neighbours share 6 pixels and their drawing order
    // shows.
    tab->SetBounds(83 + 50 * (k - 1), 153, 56, 20);
    tab->ID = k;
    std::string picture = kTabPictures[k - 1];
    // Simplified text uses a second set of tab pictures, such as tab006s for tab006.
    if (IsSimplifiedText(false))
      picture += "s";
    tab->Picture = GuiCanvas().PictureIndex(picture);
    tab->OnClick = [this] { SelectTab(ID); };
    TabButtons[static_cast<std::size_t>(k - 1)] = tab;
  }
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kColumns; ++column) {
      auto *b = new Tzu_CommandButton(this, column, row);
      b->OnLeftPress = [this](int32_t c, int32_t r) { IconPressed(c, r); };
      b->OnRightRelease = [this](Tzu_CommandButton *button, TObject *target) { IconDropped(button, target); };
      CommandButtons[static_cast<std::size_t>(row * kColumns + column)] = b;
    }
  ScrollBar = new Tzu_ScrollBar(this);
  ScrollBar->SetBounds(406, 173, 26, 166);
  ScrollBar->UpPicture = GuiCanvas().PictureIndex("scr001");
  ScrollBar->DownPicture = GuiCanvas().PictureIndex("scr002");
  ScrollBar->ThumbPicture = GuiCanvas().PictureIndex("scr003");
  // Scrolling only records the row for the current tab; the buttons pick it up at their next
  // Refresh, and each tab keeps its own position.
  ScrollBar->OnChange = [this] { FirstRows[static_cast<std::size_t>(CurrentTab - 1)] = ScrollBar->Position; };
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  // The game-master icon is loaded whatever the flag says, so IconPictures keeps the same places
  // as the name lists and a later change of the flag needs no reload.
  for (std::size_t t = 0; t < CommandIconNames().size(); ++t)
    for (const std::string &name : CommandIconNames()[t])
      IconPictures[t].push_back(GuiCanvas().PictureIndex(name));
  Visible = false;
  // This has to come last, because SelectTab uses the tab buttons and the scroll bar without a
  // null check.
  SelectTab(1);
}

Tzu_CommandForm::~Tzu_CommandForm() = default;

int32_t Tzu_CommandForm::GetIconPicture(int32_t tab, int32_t position) const {
  if (!InTab(tab, position))
    return -1;
  return IconPictures[static_cast<std::size_t>(tab - 1)][static_cast<std::size_t>(position)];
}

int32_t Tzu_CommandForm::GetPositionId(int32_t tab, int32_t position) const {
  // Tab 2, place 11 gives 2000 + 11 = 2011; place 31 is one past its 31 icons and gives -1.
  return InTab(tab, position) ? TabBase(tab) + position : -1;
}

std::string Tzu_CommandForm::GetCaption(int32_t tab, int32_t position) const {
  if (!InTab(tab, position))
    return std::string();
  return CommandCaptions()[static_cast<std::size_t>(tab - 1)][static_cast<std::size_t>(position)];
}

bool Tzu_CommandForm::HasNoBlankChars(const std::string &text) {
  if (text.empty())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    // The byte after a lead byte is skipped unchecked. A lead byte at the very end just ends the
    // loop, and the text passes.
    if (b >= 128) {
      ++i;
      continue;
    }
    if (b <= 32)
      return false;
  }
  return true;
}

int32_t Tzu_CommandForm::FirstRow() const {
  return CurrentTab >= 1 && CurrentTab <= kTabs ? FirstRows[static_cast<std::size_t>(CurrentTab - 1)] : 0;
}

void Tzu_CommandForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > kTabs)
    return;
  CurrentTab = tab;
  for (int32_t k = 1; k <= kTabs; ++k)
    TabButtons[static_cast<std::size_t>(k - 1)]->SetSelected(k == CurrentTab);
  const auto t = static_cast<std::size_t>(tab - 1);
  // CurrentTab must already be the new tab here: the bar's OnChange writes to the row of
  // CurrentTab, so a change reported earlier would overwrite the row of the tab being left.
  ScrollBar->SetRange(0, ScrollMaxima[t], FirstRows[t]);
}

void Tzu_CommandForm::IconPressed(int32_t column, int32_t row) {
  // Another press during the wait replaces the waiting command and starts the count again.
  PendingFrames = kClickDelayFrames;
  // The id is fixed at the press, so a later scroll or tab change does not alter the command. On
  // tab 2, unscrolled, row 1 and column 3 give 2000 + 1 * 8 + 3 = 2011.
  PendingId = CurrentTab >= 1 && CurrentTab <= kTabs ? TabBase(CurrentTab) + (row + FirstRow()) * kColumns + column : 0;
}

void Tzu_CommandForm::IconDropped(Tzu_CommandButton *button, TObject *target) {
  if (!button)
    return;
  const int32_t id = button->ID;
  // A command button of the control bar takes the icon and keeps it on the
  // page the bar shows; anywhere else the command goes to the first free
  // slot of the bar's pages.
  if (zu_ControlForm) {
    const auto &slots = zu_ControlForm->CommandButtons;
    const auto it = std::find(slots.begin(), slots.end(), dynamic_cast<Tzu_TagButton *>(target));
    if (target && it != slots.end()) {
      Tzu_TagButton *tag = *it;
      tag->Picture = button->Picture;
      tag->SetTag(id);
      if (zu_GameSet) {
        // Pages count from 1 and the array from 0. The clamp keeps a stray page number inside: 0
        // writes to index 0 and 12 to index 8.
        const auto page = static_cast<std::size_t>(std::clamp<int32_t>(zu_GameSet->currentPage, 1, 9) - 1);
        // The button's place on the bar is also its index in the stored page, so both must keep
        // the same order. The ids end at 8031 and fit in 16 bits.
        zu_GameSet->shortcutPages[page][static_cast<std::size_t>(it - slots.begin())] = static_cast<int16_t>(id);
      }
      return;
    }
    zu_ControlForm->AddCommandToPage(id);
  }
}

// Render does all the drawing of the menu.
void Tzu_CommandForm::Paint() {}

void Tzu_CommandForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // A clicked command runs once its frames have passed; the menu goes away
  // first, so the command may open windows of its own.
  if (PendingFrames > 0 && --PendingFrames == 0) {
    // A press sets the count to 6: five renders bring it down to 1 and still draw the menu, and
    // the sixth gets here and draws nothing. A hidden menu returns before the count, so the wait
    // stands still meanwhile.
    if (zu_MenuHandler)
      zu_MenuHandler->SetFormVisible(this, false);
    else
      Visible = false;
    RunCommand(PendingId);
    return;
  }
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  // The menu claims the mouse first; a command button rendered later overwrites Hover when the
  // mouse is on it, so this test must stay ahead of the buttons.
  if (ScreenRect().Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  // The current tab overlaps its neighbours, so it comes last.
  for (Tzu_TabButton *tab : TabButtons)
    if (tab->ID != CurrentTab)
      tab->Render(handler);
  if (CurrentTab >= 1 && CurrentTab <= kTabs)
    TabButtons[static_cast<std::size_t>(CurrentTab - 1)]->Render(handler);
  for (Tzu_CommandButton *b : CommandButtons)
    b->Render(handler);
  ScrollBar->Render(handler);
  CloseButton->Render(handler);
}

// ---- Tzu_CommandButton ----

Tzu_CommandButton::Tzu_CommandButton(Tzu_GrBasic *owner, int32_t column, int32_t row)
    : Tzu_Button(owner), Column(column), Row(row) {
  // The bottom row sits one pixel lower than the 40-pixel step gives.
  SetBounds(85 + 40 * column, row == 3 ? 298 : 177 + 40 * row, 36, 36);
  HasHint = true;
  Picture = -1;
}

void Tzu_CommandButton::Refresh() {
  auto *menu = dynamic_cast<Tzu_CommandForm *>(Parent);
  if (!menu)
    return;
  // With first row 1, the button at row 2 and column 5 shows place (1 + 2) * 8 + 5 = 29. Places
  // past the tab's last icon get -1 for both id and picture.
  const int32_t position = (menu->FirstRow() + Row) * Tzu_CommandForm::kColumns + Column;
  ID = menu->GetPositionId(menu->CurrentTab, position);
  Picture = menu->GetIconPicture(menu->CurrentTab, position);
}

void Tzu_CommandButton::ShowHint() {
  auto *menu = dynamic_cast<Tzu_CommandForm *>(Parent);
  if (!menu || Picture == -1)
    return;
  const std::string caption =
      menu->GetCaption(menu->CurrentTab, (menu->FirstRow() + Row) * Tzu_CommandForm::kColumns + Column);
  if (caption.empty())
    return;
  const TRect r = ScreenRect();
  // Eight pixels for each byte plus a margin of 2 on either side: a caption of 8 bytes gives a box
  // 68 wide.
  const int32_t width = static_cast<int32_t>(caption.size()) * 8 + 4;
  GuiCanvas().FillRect({r.Left, r.Top, r.Left + width, r.Top + 19}, 0xFFE0);
  GuiCanvas().DrawText(kFontSmall, r.Left + 2, r.Top + 2, 0, 0x0841, 0xFFE0, width, 19, caption, true);
}

void Tzu_CommandButton::Paint() {
  if (Picture == -1)
    return;
  // The pressed frame shows for three drawn frames.
  if (PressedFrame == 1 && ++PaintCount > 2) {
    // The third paint after a press gets here before it draws, so counts 1 and 2 show the pressed
    // frame and this paint is back to the normal one.
    PressedFrame = 0;
    PaintCount = 0;
  }
  const TRect r = ScreenRect();
  // The picture holds two frames side by side: the normal one from x 0 to 36 and the pressed one
  // from 36 to 72.
  GuiCanvas().DrawPictureRect(Picture, true, {PressedFrame * 36, 0, PressedFrame * 36 + 36, 36}, r.Left, r.Top);
}

void Tzu_CommandButton::Render(Tzu_MenuHandler &handler) {
  // This must run before the picture test. The picture starts at -1 and returns to -1 for an empty
  // cell, so testing first would leave the button blank for good.
  Refresh();
  if (!Visible || Picture == -1)
    return;
  Paint();
  if (ScreenRect().Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_CommandButton::LeftDown(TShiftState, int32_t, int32_t) {
  if (Picture == -1)
    return;
  PressedFrame = 1;
  // Restarting the count gives a second quick press its full pressed time.
  PaintCount = 0;
  if (OnLeftPress)
    OnLeftPress(Column, Row);
}

void Tzu_CommandButton::RightDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Picture == -1)
    return;
  // RightUp acts only while this is set, so EndWidgetDrag is called only after a BeginWidgetDrag
  // of the same button.
  Dragging = true;
  BeginWidgetDrag(this);
  if (zu_CachePicDB)
    zu_CachePicDB->PrepareDragPicture(Picture);
  if (OnRightPress)
    OnRightPress();
}

void Tzu_CommandButton::RightUp(TShiftState, int32_t, int32_t) {
  if (!Dragging)
    return;
  // Cleared before the callback, so one right press leads to one drop at most.
  Dragging = false;
  TObject *target = EndWidgetDrag(this);
  if (OnRightRelease)
    OnRightRelease(this, target);
}

} // namespace zu
