/*
 * Lets a contestant pick a character against the clock and keeps the slots that say who plays
 * which role. HandleContestWindowMessage fills the global slots from the server's records and
 * opens the window; the slots outlive it. While it is open, Render draws the page and DrawChoice
 * checks the time, and LeftDown turns pages, sets ChosenRole and reports it with sub-code 15. The
 * server's answers change the slots, which the next drawing reads afresh. CloseWindow, reached
 * from both buttons and from the time limit, reports the end once with sub-code 19.
 */
#include "features/social/tvex_selectnpcrole.h"

#include <algorithm>
#include <cstdio>

#include "base/clock.h"
#include "base/pstring.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "res/tmainrole.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// The characters a contestant may play, as this client names them.
const std::array<TContestRole, 36> ContestRoleTable = {{
    {"青衫剑客", "流云剑法"}, {"红衣刀客", "烈焰刀法"}, {"白发拳师", "开山拳"},   {"黑衣刺客", "无影针"},
    {"少年侠客", "追风腿"},   {"铁面判官", "判官笔法"}, {"峨眉女侠", "飞燕掌"},   {"独臂刀王", "断魂刀"},
    {"江南书生", "折扇点穴"}, {"塞外狂人", "狂风棍法"}, {"白衣公子", "惊鸿剑"},   {"醉酒和尚", "醉罗汉拳"},
    {"长枪将军", "梨花枪"},   {"紫衣女子", "缠丝鞭"},   {"山野猎户", "连珠箭"},   {"老顽童", "双手互搏"},
    {"铁匠大汉", "千斤锤"},   {"苗疆巫女", "蛊毒术"},   {"海上渔夫", "分水刺"},   {"东瀛浪人", "居合斩"},
    {"丐帮长老", "打狗棒法"}, {"剑阁弟子", "七星剑阵"}, {"蒙面大盗", "飞刀绝技"}, {"西域番僧", "大手印"},
    {"武当道长", "太极剑"},   {"少林武僧", "金刚掌"},   {"青楼歌女", "琵琶音功"}, {"边关校尉", "破阵戟"},
    {"山寨头领", "开天斧"},   {"隐世琴师", "七弦剑气"}, {"快剑游侠", "一字电剑"}, {"冷面杀手", "血影爪"},
    {"北地猎鹰", "鹰爪功"},   {"悬壶神医", "回春术"},   {"百草药师", "妙手回春"}, {"云游医仙", "金针渡厄"},
}};

// Parallel to ContestRoleTable: role r has its figure at r - 1, so role 1 is drawn with 10178 and
// role 36 with 10358. A change of order in one table has to be made in the other.
const std::array<int32_t, 36> ContestRoleFigures = {10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114,
                                                    10330, 10366, 10021, 10390, 10533, 10102, 10009, 10086, 10532,
                                                    10233, 10506, 10241, 10066, 10398, 10066, 10140, 10416, 10240,
                                                    10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};

// Ten slots can be filled, but RebuildTaken and DrawRoles look at the first five only.
std::array<TContestSlot, 10> TeamContestSlots{};
Tvex_SelectNpcRole *Vex_SelectNpcRole = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kRolePink = 0xF81F;

void RoleLine(const std::string &text, uint8_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

void RoleContest(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(sub, data);
}

// Rows count from 1: with Top at 60, row 1 starts at 60 + 80 + 25 = 165 and row 2 at 190. Drawing
// and LeftDown both take the rectangle from here, so the clickable place follows the drawn one.
// The width is 16 pixels per byte of the name.
TRect RoleRowRect(const Tzu_GrBasic &w, int32_t i, const std::string &name) {
  const int32_t y = w.Top + 80 + 25 * i;
  return {w.Left + 80, y, w.Left + 80 + 16 * static_cast<int32_t>(name.size()), y + 16};
}

// Records of 5 bytes (player id, role) into the slots from slot 1.
void ReadContestants(TPayloadReader &r) {
  std::size_t slot = 0;
  // Records beyond the tenth are ignored, as is a tail shorter than 5 bytes. A short list leaves
  // the later slots as they were, so a caller that wants them empty clears them first.
  while (r.Left() >= 5 && slot < TeamContestSlots.size()) {
    TeamContestSlots[slot].PlayerId = r.Int32();
    TeamContestSlots[slot].Role = r.Byte();
    ++slot;
  }
}

} // namespace

Tvex_SelectNpcRole::Tvex_SelectNpcRole() {
  SetBounds(100, 60, 599, 422);
  Picture = GuiCanvas().PictureIndex("merc02");
  UpArrow = GuiCanvas().PictureIndex("map013");
  DownArrow = GuiCanvas().PictureIndex("map014");
  FirstButton = MakeButton<Tzu_Button>(this, 165, 350, 56, 30, "saf001");
  FirstButton->OnClick = [this] { FirstButtonClick(); };
  SecondButton = MakeButton<Tzu_Button>(this, 365, 350, 56, 30, "saf002");
  SecondButton->OnClick = [this] { CloseWindow(); };
  for (Tzu_Button *b : {FirstButton, SecondButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // The countdown runs from the creation of the window, not from ShowMode.
  StartTime = FigureStepTime = zu_NowTime;
}

Tvex_SelectNpcRole::~Tvex_SelectNpcRole() {
  if (Vex_SelectNpcRole == this)
    Vex_SelectNpcRole = nullptr;
}

// The flag is only ever set here; a new window starts with it at 0.
void Tvex_SelectNpcRole::ShowMode(uint8_t mode) {
  if (mode == 1)
    IndividualMatch = 1;
  Focus(this);
  Modal(true, this);
}

// Nothing is sent for the role here, since LeftDown has already reported it at the click.
void Tvex_SelectNpcRole::FirstButtonClick() { CloseWindow(); }

// May be reached from a button or, through DrawChoice, in the middle of Render. The object must
// outlive the call, because Render reads closed_ afterwards; hence it is queued for release and
// not deleted. The flag makes a second call do nothing, so sub-code 19 goes out once.
void Tvex_SelectNpcRole::CloseWindow() {
  if (closed_)
    return;
  closed_ = true;
  RoleContest(19, std::string());
  Modal(false, this);
  if (Vex_SelectNpcRole == this)
    Vex_SelectNpcRole = nullptr;
  Unregister(this);
  QueueFree(this);
}

// Rebuilds the list from nothing as role numbers in text form. If the own slot has role 3, a
// present player has role 7 and another has 0, the result is the single entry "7".
void Tvex_SelectNpcRole::RebuildTaken() {
  TakenRoles.clear();
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  for (std::size_t s = 0; s < 5; ++s) {
    const TContestSlot &slot = TeamContestSlots[s];
    if (slot.Role == 0 || !zu_ManManager || zu_ManManager->IndexOfId(slot.PlayerId) < 0)
      continue;
    if (slot.PlayerId != own)
      TakenRoles.push_back(IntToStr(slot.Role));
  }
}

void Tvex_SelectNpcRole::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The arrows and the page number use screen coordinates, not offsets from Left and Top. LeftDown
  // tests the same 25 by 25 squares, so both places have to change together.
  c.DrawPictureRect(UpArrow, true, TRect{0, 0, 25, 25}, 640, 140);
  c.DrawPictureRect(DownArrow, true, TRect{0, 0, 25, 25}, 640, 380);
  c.DrawText(kFontSmall, 586, 155, 0, colours::kWhite, 0, 40, 12, IntToStr(Page) + "/4", true);
}

void Tvex_SelectNpcRole::DrawChoice() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontLarge, Left + 240, Top + 50, 0, colours::kYellow, 0, 168, 20, "群英会武 巅峰对决", true);
  if (ChosenRole >= 1 && ChosenRole <= 36) {
    const TContestRole &role = ContestRoleTable[ChosenRole - 1u];
    const std::string name = role.Name, art = role.Art;
    c.DrawText(kFontLarge, 390, 170, 0, colours::kGreen, 0, 12 * static_cast<int32_t>(name.size()), 20, name, true);
    c.DrawText(kFontSmall, 400, 320, 0, kRolePink, 0, 96, 20, "比武特技", true);
    c.DrawText(kFontLarge, 460, 340, 0, kRolePink, 0, 12 * static_cast<int32_t>(art.size()), 20, art, true);
  }
  // Times are in milliseconds: started at 10000, a clock of 40500 gives 30 seconds elapsed and 15
  // remaining. At 45 the display reads 00, and the window closes at 46, so the zero stays visible
  // for a second.
  const uint32_t elapsed = (zu_NowTime - StartTime) / 1000;
  const uint32_t remaining = elapsed >= kChoiceSeconds ? 0 : kChoiceSeconds - elapsed;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%.2u", remaining);
  c.DrawText(kFontSmall, 570, 410, 0, colours::kYellow, 0, 200, 20, std::string("剩余: ") + buf + "秒", true);
  if (elapsed >= kChoiceSeconds + 1)
    CloseWindow();
  else
    DrawRoles();
}

void Tvex_SelectNpcRole::DrawRoles() {
  TGuiCanvas &c = GuiCanvas();
  RebuildTaken();
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  // The roles of a page are first + 1 to first + 9: page 2 has first = 9 and shows roles 10 to 18.
  const int32_t first = 9 * (Page - 1);
  for (std::size_t s = 0; s < 5; ++s) {
    const TContestSlot &slot = TeamContestSlots[s];
    if (slot.Role == 0 || !zu_ManManager || slot.PlayerId == own)
      continue;
    const int32_t index = zu_ManManager->IndexOfId(slot.PlayerId);
    if (index < 0)
      continue;
    // The player's name goes beside the role taken, if that role is on this page: role 12 on page
    // 2 falls on row 12 - 9 = 3.
    if (slot.Role > first && slot.Role <= first + 9)
      if (Tzu_Man *man = zu_ManManager->GetMan(index))
        c.DrawText(kFontSmall, 250, Top + 80 + 25 * (slot.Role - first), 0, colours::kBlue, colours::kWhite, 96, 12,
                   man->GetName(), false);
  }
  // Without a handler the mouse counts as -1, -1, which lies outside the rows, so none is
  // highlighted.
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t i = 1; i <= 9; ++i) {
    const std::string name = ContestRoleTable[static_cast<std::size_t>(first + i - 1)].Name;
    const TRect r = RoleRowRect(*this, i, name);
    const int32_t width = 16 * static_cast<int32_t>(name.size());
    c.DrawText(kFontSmall, r.Left, r.Top, 0, PtInRectXY(r, mx, my) ? colours::kRed : colours::kYellow, 0, width, 12,
               name, true);
    // The chosen role is drawn again in red over the first text, so it stays red when the mouse is
    // elsewhere.
    if (ChosenRole == first + i)
      c.DrawText(kFontSmall, r.Left, r.Top, 0, colours::kRed, 0, width, 12, name, true);
  }
  if (ChosenRole >= 1 && ChosenRole <= 36 && mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(525, 300, ContestRoleFigures[ChosenRole - 1u], 1, 4, FigureFrame, *GuiTarget(),
                                  TRect{0, 0, 0, 0}, 0);
  // Moves on by one frame at most per drawing, once more than 150 ms have passed; frames run 0 to
  // 6 and start again.
  if (zu_NowTime - FigureStepTime > 150) {
    FigureStepTime = zu_NowTime;
    FigureFrame = FigureFrame >= 6 ? 0 : FigureFrame + 1;
  }
}

void Tvex_SelectNpcRole::Render(Tzu_MenuHandler &handler) {
  Paint();
  DrawChoice();
  // DrawChoice may have closed the window on time; it is then unregistered and queued for release,
  // so it must not become the hover target or draw its children.
  if (closed_)
    return;
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

// The page is changed first, so the rows below are tested against the names of the new page. Pages
// wrap round: 4 is followed by 1, and 1 is preceded by 4.
void Tvex_SelectNpcRole::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (PtInRectXY(TRect{640, 380, 665, 405}, x, y))
    Page = Page >= 4 ? 1 : Page + 1;
  else if (PtInRectXY(TRect{640, 140, 665, 165}, x, y))
    Page = Page <= 1 ? 4 : Page - 1;
  const int32_t first = 9 * (Page - 1);
  for (int32_t i = 1; i <= 9; ++i)
    if (PtInRectXY(RoleRowRect(*this, i, ContestRoleTable[static_cast<std::size_t>(first + i - 1)].Name), x, y))
      ChosenRole = static_cast<uint8_t>(first + i);
  // In an individual match the choice of roles 34 to 36 ends here, before anything is sent.
  if (IndividualMatch && ChosenRole >= 34) {
    RoleLine("个人赛不能使用此角色", 0);
    return;
  }
  RoleContest(15, std::string(1, static_cast<char>(ChosenRole)));
  // This check only tells the player; the request has already gone out. The server's own refusal
  // comes back as sub-code 23.
  RebuildTaken();
  if (std::find(TakenRoles.begin(), TakenRoles.end(), IntToStr(ChosenRole)) != TakenRoles.end())
    RoleLine("此角色已有人使用", 0);
}

// The race query handler gets the message first; only what it does not take is read here.
bool HandleContestWindowMessage(uint8_t sub, const std::string &data) {
  if (HandleRaceQueryAnswer(sub, data))
    return true;
  TPayloadReader r(data);
  switch (sub) {
  case 21: {
    ReadContestants(r);
    if (!Vex_SelectNpcRole) {
      // A second reader counts the contestants, because ReadContestants has already moved the
      // first one on. Records with player id 0 are not counted: five records with a single id
      // other than 0 open the window as an individual match. If the window is already open, only
      // the slots are refreshed.
      int32_t players = 0;
      TPayloadReader count(data);
      while (count.Left() >= 5) {
        if (count.Int32() != 0)
          ++players;
        count.Byte();
      }
      auto *w = new Tvex_SelectNpcRole();
      Vex_SelectNpcRole = w;
      Register(w);
      w->ShowMode(players == 1 ? 1 : 0);
    }
    return true;
  }
  case 22:
    while (r.Left() >= 5) {
      const int32_t player = r.Int32();
      const uint8_t role = r.Byte();
      // Changes the role of a player who already has a slot; a player without one is passed over.
      for (TContestSlot &slot : TeamContestSlots)
        if (slot.PlayerId == player) {
          slot.Role = role;
          break;
        }
    }
    return true;
  case 23: {
    const uint8_t role = r.Byte();
    // The range check protects the table index; another number gives no message.
    if (role >= 1 && role <= 36)
      RoleLine(std::string("选择 ") + ContestRoleTable[role - 1u].Name + "失败,已有人使用", 2);
    return true;
  }
  case 24:
    r.Byte();
    // Cleared before reading, so a list shorter than the last leaves no earlier contestants
    // behind.
    TeamContestSlots.fill(TContestSlot{});
    ReadContestants(r);
    return true;
  case 46: {
    const uint8_t variant = r.Byte();
    const uint8_t group = r.Byte();
    OpenStoryTalk(variant, group);
    return true;
  }
  default:
    return false;
  }
}

} // namespace zu
