/*
 * Shows the school panel, whose three tabs hold buttons for the head, for officers and for
 * members, and carries out the chosen command. A click becomes a code of page * 100 + button
 * number, and RunCommand passes it through shared permission checks before it sends a sub-code,
 * opens a list or asks a question. Commands that need an answer often hide the panel, and the
 * callback finds it again through Rav_MyFactionForm, because it may have been closed by then. The
 * tab last used outlives the window in OwnSchoolPage. MergeCheck completes command 113 once the
 * requested status payload is handed to it.
 */
#include "features/social/trav_myfactionform.h"

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "features/social/tdul_editmailform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_MyFactionForm *Rav_MyFactionForm = nullptr;
// Kept outside the window, which is freed on closing, so that the next one opens on the same tab.
uint8_t OwnSchoolPage = 1;
// Only tested here: while it is 0, command 311 is refused.
uint8_t OwnMergeVoteFlag = 0;

// The position of a label fixes its command code: the first one here is 101 and the last 113.
// Inserting or moving a label in any of the three lists shifts the codes that RunCommand tests.
const std::array<const char *, 13> TRav_MyFactionForm::HeadCommands{
    "开山立派", "门派规范", "清理门户", "掌门让位", "权责分配", "门派点数", "门派成员",
    "寄警告函", "取消警告", "门派记事", "门人师承", "开除见习", "确定并派"};
const std::array<const char *, 4> TRav_MyFactionForm::DutyCommands{"位阶封号", "门派发信", "门派特赦", "物品管理"};
const std::array<const char *, 11> TRav_MyFactionForm::MemberCommands{"门派状况", "门派规范", "门派捐款", "门派物品",
                                                                      "掌门罢免", "掌门推举", "门派记事", "查推举票",
                                                                      "正式入派", "警告名单", "并派投票"};

namespace {

using namespace formkit;

// School ids below this count as no player-founded school, including the 0 used when there is no
// role or no school.
constexpr int32_t kFirstPlayerSchool = 99;
// The refusal text in FoundingRefusal spells out the same sum, so change both together.
constexpr uint32_t kSchoolFoundingMoney = 5000000;

void MffSchoolLine(const std::string &text) { SystemNote(text); }

void MffSendSchool(int32_t sub, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(sub, data);
}

int32_t MffOwnId() { return zu_Role ? zu_Role->RoleId : 0; }
uint16_t MffOwnSchoolId() { return zu_Role ? zu_Role->GetFactionId() : 0; }

bool MffOwnIsHead() { return zu_FactionManager && zu_FactionManager->IsFactionHead(MffOwnSchoolId(), MffOwnId()); }

// These counts must match the lengths of the three label lists, since MffButtonLabel indexes them
// without a check. A page other than 1 or 2 counts as the member page.
int32_t MffButtonCount(uint8_t page) { return page == 1 ? 13 : page == 2 ? 4 : 11; }

const char *MffButtonLabel(uint8_t page, int32_t i) {
  const auto k = static_cast<std::size_t>(i);
  return page == 1   ? TRav_MyFactionForm::HeadCommands[k]
         : page == 2 ? TRav_MyFactionForm::DutyCommands[k]
                     : TRav_MyFactionForm::MemberCommands[k];
}

// Buttons run left to right, then down. Button 5 is odd and in row 2, so its corner is at x 157
// and y 95 + 35 * 2 = 165.
TPoint MffButtonCorner(int32_t i) { return {i % 2 == 0 ? 46 : 157, 95 + 35 * (i / 2)}; }

// The tabs' label boxes, relative to the window.
constexpr TRect kTabBoxes[3] = {{45, 65, 77, 81}, {115, 65, 163, 81}, {192, 65, 256, 81}};
// These repeat the left edges of kTabBoxes; a tab that moves needs both changed, or its label
// leaves its click area.
constexpr int32_t kTabLabelX[3] = {45, 115, 192};
const char *const kTabLabels[3] = {"掌门", "师兄姊", "门派人员"};

uint8_t MffRememberedPage() { return OwnSchoolPage; }
void MffRememberPage(uint8_t page) {
  // The page is remembered only while the command form exists.
  if (zu_CommandForm)
    OwnSchoolPage = page;
}

// The head role id of the own school's record; -1 when the school is not
// in the table.
int32_t MffOwnSchoolHead() {
  const Tzu_Faction *f = zu_FactionManager ? zu_FactionManager->FindFaction(MffOwnSchoolId()) : nullptr;
  return f ? f->head : -1;
}

// Electing a head and taking the seat need the seat empty: under a head the
// panel says so and closes; a school not known stops silently.
bool MffHeadSeatEmpty(TRav_MyFactionForm &panel) {
  const int32_t headId = MffOwnSchoolHead();
  if (headId == -1)
    return false;
  // A record with head 0 is a vacant seat; any other id besides the -1 handled above means someone
  // holds it.
  if (headId != 0) {
    MffSchoolLine("掌门尚在，勿轻举妄动");
    panel.CloseWindow();
    return false;
  }
  return true;
}

} // namespace

TRav_MyFactionForm::TRav_MyFactionForm() {
  SetBounds(275, 65, 300, 400);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("ash004");
  ButtonPicture = c.PictureIndex("myteam06");
  TabPicture = c.PictureIndex("Life01");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 270, 10, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
}

TRav_MyFactionForm::~TRav_MyFactionForm() {
  if (Rav_MyFactionForm == this)
    Rav_MyFactionForm = nullptr;
}

void TRav_MyFactionForm::ShowWindow() {
  Page = MffRememberedPage();
  // Paint uses Page - 1 as an index into the tab tables, so a remembered value outside 1 to 3 must
  // not get through.
  if (Page < 1 || Page > 3)
    Page = 1;
  Focus(this);
  Modal(true, this);
}

void TRav_MyFactionForm::CloseWindow() {
  // The answer handlers close the window in every case, possibly after it was closed already; the
  // flag makes such a repeat harmless.
  if (closed_)
    return;
  closed_ = true;
  // The tab has to be saved while the window still exists.
  MffRememberPage(Page);
  formkit::CloseAndFreeWindow(this, Rav_MyFactionForm);
}

int32_t TRav_MyFactionForm::TabAt(int32_t x, int32_t y) const {
  for (int32_t t = 0; t < 3; ++t) {
    const TRect &b = kTabBoxes[t];
    if (PtInRectXY({Left + b.Left, Top + b.Top, Left + b.Right, Top + b.Bottom}, x, y))
      return t + 1;
  }
  return 0;
}

int32_t TRav_MyFactionForm::CommandAt(int32_t x, int32_t y, TPoint *corner) const {
  for (int32_t i = 0; i < MffButtonCount(Page); ++i) {
    const TPoint p = MffButtonCorner(i);
    // The active area is smaller than the 88 by 24 face: it starts 12 pixels in and 5 down and
    // measures 64 by 16, so a click on the rim does nothing.
    if (PtInRectXY({Left + p.X + 12, Top + p.Y + 5, Left + p.X + 76, Top + p.Y + 21}, x, y)) {
      if (corner)
        *corner = p;
      // The third button of page 2 gives 203. The number depends on the current page, so it must
      // be worked out before Page changes.
      return Page * 100 + i + 1;
    }
  }
  return 0;
}

// Returns the number of the first condition that fails, counted from 1, or 0 when all hold. The
// text is written only if the caller passes a string.
int32_t TRav_MyFactionForm::FoundingRefusal(std::string *refusal) {
  const Tzu_Role *r = zu_Role.get();
  // One unit counts as 75 seconds, so 24000 units make exactly 500 hours, while 23999 are cut down
  // to 499 and fail. The value is widened first so that the product cannot overflow 32 bits.
  const int64_t onlineHours = StageSession() ? int64_t{StageSession()->roleTimeQuarters} * 75 / 3600 : 0;
  bool selfMade = false;
  // One art with an id above 9999 in any of the 50 skill slots is enough.
  if (r)
    for (long i = 0; i <= 49; ++i)
      selfMade = selfMade || r->Skills[i].ArtId > 9999;
  // The whole table is evaluated before the loop looks at it, so an earlier failure does not
  // protect a later entry; each one that reads the role needs its own null test. The order decides
  // which reason the player sees.
  const struct {
    bool passes;
    const char *line;
  } conditions[] = {
      {zu_FactionManager && zu_FactionManager->secondFlag == 0, "你已经开创过门派了喔"},
      {onlineHours >= 500, "你在线时间还不够喔！"},
      {r && r->GetFactionId() == 0, "你已经有门派或师承了！"},
      {r && r->Fame >= 3000, "名声不足"},
      {r && r->JianghuExp >= 3000, "江湖历练不足"},
      {r && r->CombatExp >= 8000000u, "实战经验不足"},
      {r && r->AdvSkills[5].Level >= 80, "基本内功等级不足"},
      {r && r->AdvSkills[12].Level >= 80, "闪躲踪跃等级不足"},
      {r && r->AdvSkills[13].Level >= 80, "拆招卸力等级不足"},
      {selfMade, "创立门派至少需自创一套武功"},
      {r && r->Money >= kSchoolFoundingMoney, "门派设立金需500万"},
      {r && r->CountApprentices() >= 10, "徒弟人数不足"},
      {r && r->SchoolStateByte >= 150, "徒弟支持度不足"},
  };
  // The 13 is the number of conditions above; a new one is not checked until this limit grows too.
  for (int32_t i = 0; i < 13; ++i)
    if (!conditions[i].passes) {
      if (refusal)
        *refusal = conditions[i].line;
      return i + 1;
    }
  return 0;
}

void TRav_MyFactionForm::Found() {
  std::string refusal;
  // On a refusal the panel stays open with the reason shown, and nothing is sent.
  if (FoundingRefusal(&refusal) != 0) {
    MffSchoolLine(refusal);
    return;
  }
  CloseWindow();
  // Founding takes two messages: 31 now and 33 when the wait is over. Without the wait form the
  // second is never sent from here.
  MffSendSchool(31);
  if (!Rav_OKCancelForm)
    return;
  TRav_OKCancelForm &ask = *Rav_OKCancelForm;
  ask.ShowSeconds = 1;
  // The callback ignores its answer and sends 33 in any case. It captures nothing, because the
  // panel has already been closed.
  ask.AskTimed(0, "系统已经通知你的徒弟群们，请耐心等候它们的同意权", 60, [](bool, int32_t) {
    MffSendSchool(33);
    if (Rav_OKCancelForm && Rav_OKCancelForm->Visible)
      Hide(Rav_OKCancelForm);
  });
  // Only the countdown ends the wait.
  if (ask.OKButton)
    ask.OKButton->Visible = false;
  if (ask.CancelButton)
    ask.CancelButton->Visible = false;
}

void TRav_MyFactionForm::RunCommand(int32_t code) {
  const uint16_t school = MffOwnSchoolId();
  // In prison one command remains, 104, and only for the head of the school.
  if (IsPrisonMap(OwnSceneNumber()) && !(code == 104 && MffOwnIsHead())) {
    MffSchoolLine("在狱中无法执行指令");
    return;
  }
  // Founding is exempt, since it requires the player to have no school at all. For the same reason
  // the head check below starts at 102, not 101.
  if (code != 101 && school < kFirstPlayerSchool) {
    MffSchoolLine("你不是任何自创门派的弟子");
    return;
  }
  const bool head = MffOwnIsHead();
  if (code >= 102 && code <= 113 && !head) {
    MffSchoolLine("你不是掌门人");
    return;
  }
  // The last digit of the code is the duty number: 203 asks whether the player is officer for duty
  // 3. The head may use all four.
  if (code >= 201 && code <= 204 && !head &&
      !(zu_FactionManager && zu_FactionManager->IsFactionOfficer(school, MffOwnId(), code - 200))) {
    MffSchoolLine("无权使用此指令");
    return;
  }
  // Trainees lose these three member commands, while 309 further down is open to trainees only.
  const bool trainee = zu_FactionManager && zu_FactionManager->schoolJoined == 1;
  if (trainee && (code == 305 || code == 306 || code == 308)) {
    MffSchoolLine("见习生无法使用此指令");
    return;
  }
  // Commands that close the window and send one sub-code without data.
  static const struct {
    // Commands 104, 108, 109 and 201 all send sub-code 36 with no data, so only the tag, 1 to 4,
    // keeps them apart. It is stored in PendingSchoolAction before the message goes out; a tag of
    // 0 leaves that field as it was.
    int32_t code, sub;
    uint8_t tag;
  } kPlain[] = {{102, 8, 0},  {103, 37, 0}, {104, 36, 4}, {106, 22, 0}, {107, 10, 0}, {108, 36, 1}, {109, 36, 2},
                {110, 24, 0}, {201, 36, 3}, {203, 23, 0}, {302, 8, 0},  {305, 21, 0}, {307, 24, 0}, {310, 34, 0}};
  for (const auto &p : kPlain)
    if (p.code == code) {
      CloseWindow();
      if (p.tag && zu_CommandForm)
        zu_CommandForm->PendingSchoolAction = p.tag;
      MffSendSchool(p.sub);
      return;
    }
  switch (code) {
  case 101:
    Found();
    return;
  case 105:
  case 301:
    // The panel stays open here, unlike with the commands in the table above.
    MffSendSchool(9);
    return;
  case 113:
    // This sends the same request as 105 and 301. The mark is what makes MergeCheck act on the
    // payload instead of passing it by.
    MergeCheckPending = 1;
    MffSendSchool(9);
    return;
  case 111:
  case 112:
    CloseWindow();
    // The code itself serves as the tag here; 111 and 112 fit into a byte and do not collide with
    // the tags 1 to 4 of the table.
    if (zu_CommandForm)
      zu_CommandForm->PendingSchoolAction = static_cast<uint8_t>(code);
    if (zu_MsgSender)
      zu_MsgSender->SendCategory153Command(std::string(1, ')'));
    return;
  case 202:
    // The panel can close before the question, because the callback uses nothing of it and a
    // refusal needs no further step.
    CloseWindow();
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？",
                                  [](bool ok, int32_t) {
                                    if (ok)
                                      OpenSchoolWideMail();
                                  });
    return;
  case 204:
  case 304:
    CloseWindow();
    OpenListWindowForReply(255, 106, std::string());
    return;
  case 303:
    // The panel is hidden, not closed, because DonateEntered is a member and closes it once the
    // amount is in.
    Hide(this);
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要捐钱的数目", 0, [](bool ok, int32_t amount) {
        if (Rav_MyFactionForm)
          Rav_MyFactionForm->DonateEntered(ok, amount);
      });
    return;
  case 306: {
    // The check reports the reason itself and may already have closed the panel, so nothing more
    // may be done when it fails.
    if (!MffHeadSeatEmpty(*this))
      return;
    Hide(this);
    if (Rav_TextInputForm) {
      // Another suggestion prompt holds the screen: the window closes rather
      // than stay hidden with nothing to answer.
      CloseWindow();
      return;
    }
    TRav_TextInputForm *prompt = OpenNamePrompt(2);
    prompt->AskText("请输入门派弟子的姓名", [](bool ok, const std::string &name) {
      if (Rav_MyFactionForm)
        Rav_MyFactionForm->ElectNameEntered(ok, name);
    });
    return;
  }
  case 308:
    if (!MffHeadSeatEmpty(*this))
      return;
    CloseWindow();
    MffSendSchool(28);
    return;
  case 309:
    // Only a trainee can become a full member, so anyone else gets a message and the panel stays
    // open.
    if (!trainee) {
      MffSchoolLine("你已经是正式门派人员了");
      return;
    }
    Hide(this);
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？",
                                  [](bool ok, int32_t tag) {
                                    if (Rav_MyFactionForm)
                                      Rav_MyFactionForm->JoinAnswered(ok, tag);
                                  });
    return;
  case 311:
    // The flag is tested before the question is asked, so nobody is asked to vote when no merger
    // is up for one.
    if (!zu_Role || OwnMergeVoteFlag == 0) {
      MffSchoolLine("无并派状态 无法投票");
      return;
    }
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定要并派吗?", [](bool ok, int32_t tag) {
        if (Rav_MyFactionForm)
          Rav_MyFactionForm->MergeVoteAnswered(ok, tag);
      });
    return;
  default:
    return;
  }
}

void TRav_MyFactionForm::DonateEntered(bool ok, int32_t amount) {
  // The sign is tested before the cast below; a negative amount would otherwise turn into a huge
  // unsigned one. Zero or a cancelled prompt closes the panel without a message.
  if (ok && amount > 0) {
    if (zu_Role && zu_Role->Money >= static_cast<uint32_t>(amount)) {
      std::string data;
      PutI32LE(data, amount);
      MffSendSchool(16, data);
    } else {
      MffSchoolLine("金钱不足");
    }
  }
  CloseWindow();
}

void TRav_MyFactionForm::ElectNameEntered(bool ok, const std::string &name) {
  if (ok && !name.empty() && zu_PlayerManager) {
    // The name is looked up in the player table, so only someone listed there can be proposed. A
    // negative index and a missing entry both lead to the same message.
    const int32_t index = zu_PlayerManager->IndexOfName(name);
    const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
    if (!p) {
      MffSchoolLine("此人不在线上");
    } else if (p->schoolId != MffOwnSchoolId()) {
      MffSchoolLine("此人非本门派");
    } else {
      std::string data;
      PutI32LE(data, p->roleId);
      MffSendSchool(27, data);
    }
  }
  CloseWindow();
}

void TRav_MyFactionForm::JoinAnswered(bool ok, int32_t) {
  // Declining sends nothing, whereas MergeVoteAnswered reports both answers.
  if (ok)
    MffSendSchool(29);
  CloseWindow();
}

void TRav_MyFactionForm::MergeVoteAnswered(bool ok, int32_t) {
  // A no is a vote too and is sent as 2, with 1 for a yes.
  if (zu_MsgSender)
    zu_MsgSender->SendSchoolAnswer60(std::string(1, static_cast<char>(ok ? 1 : 2)));
  CloseWindow();
}

bool TRav_MyFactionForm::MergeCheck(const std::string &payload) {
  // False means that no merge check is waiting and the payload was left untouched; true means it
  // was dealt with here.
  if (MergeCheckPending != 1)
    return false;
  // A longer payload is cut and a shorter one filled with zeros, so a missing state reads as 0 and
  // ends in the no-merger message. An empty payload leaves the block from before in use.
  if (!payload.empty()) {
    StatusBlock = payload.substr(0, kMergeRecordSize);
    StatusBlock.resize(kMergeRecordSize, '\0');
  }
  const auto *b = reinterpret_cast<const uint8_t *>(StatusBlock.data());
  // Votes must reach at least half of the members: 4 of 8 pass, while 3 of 7 fail because 6 is
  // less than 7. Doubling the votes avoids the rounding that halving an odd member count would
  // bring.
  const uint16_t members = GetU16LE(b + 65), votes = GetU16LE(b + 96), state = GetU16LE(b + 100);
  if (state == 0) {
    MffSchoolLine("无并派状态");
    return true;
  }
  // A school without members has nothing to merge: refused like too few
  // votes rather than divided by zero.
  if (members > 0 && uint32_t{votes} * 2 >= uint32_t{members}) {
    if (zu_MsgSender)
      zu_MsgSender->SendSchoolRequest61();
    MffSchoolLine("并派审核中...");
  } else {
    MffSchoolLine("同意票未达半数 无法并派");
  }
  CloseWindow();
  return true;
}

void TRav_MyFactionForm::DrawButton(int32_t i, bool hovered) const {
  const TPoint p = MffButtonCorner(i);
  // The hovered face starts at column 89 of the same picture, one past the end of the plain one,
  // and is also 88 wide.
  GuiCanvas().DrawPictureRect(ButtonPicture, true, hovered ? TRect{89, 0, 177, 24} : TRect{0, 0, 88, 24}, Left + p.X,
                              Top + p.Y);
  GuiCanvas().DrawText(kFontSmall, Left + p.X + 12, Top + p.Y + 5, 0, hovered ? 0xFFFF : 0x0841, hovered ? 0x0841 : 0,
                       250, 18, MffButtonLabel(Page, i), !hovered);
}

void TRav_MyFactionForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawText(kFontLarge, Left + 118, Top + 24, 0, 0xF800, 0, 250, 30, "门派", true);
  c.DrawPictureRect(TabPicture, true, {0, 0, 265, 34}, Left + 5, Top + 55);
  c.DrawPictureRect(TabPicture, true, {300, 0, 323, 34}, Left + 270, Top + 55);
  for (int32_t t = 0; t < 3; ++t)
    c.DrawText(kFontSmall, Left + kTabLabelX[t], Top + 65, 0, 0x0841, 0, 250, 18, kTabLabels[t], true);
  for (int32_t i = 0; i < MffButtonCount(Page); ++i)
    DrawButton(i, false);
  // The active tab's label is drawn a second time, over the plain one from the loop, so this has
  // to come last.
  c.DrawText(kFontSmall, Left + kTabLabelX[Page - 1], Top + 65, 0, 0xFFFF, 0xF800, 250, 18, kTabLabels[Page - 1],
             false);
}

void TRav_MyFactionForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t tab = TabAt(handler.MouseX, handler.MouseY);
  // The active tab is left out so that hovering does not replace its white label with the dark
  // one.
  if (tab != 0 && tab != Page)
    GuiCanvas().DrawText(kFontSmall, Left + kTabLabelX[tab - 1], Top + 65, 0, 0x0841, 0xF800, 250, 18,
                         kTabLabels[tab - 1], false);
  const int32_t code = CommandAt(handler.MouseX, handler.MouseY);
  // The remainder less one turns a code back into a button index: 203 gives 2. The button is
  // redrawn over the plain one that Paint has just drawn.
  if (code != 0)
    DrawButton(code % 100 - 1, true);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  // Children come last; drawn earlier, the close button would disappear under the background.
  RenderChildren(handler);
}

void TRav_MyFactionForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t tab = TabAt(x, y);
  // A click on a tab only switches the page, and the new buttons appear with the next Render. It
  // never reaches the commands.
  if (tab != 0) {
    Page = static_cast<uint8_t>(tab);
    return;
  }
  MffRememberPage(Page);
  const int32_t code = CommandAt(x, y);
  // RunCommand may close the panel, so it stays the last step and nothing here uses the window
  // afterwards.
  if (code != 0)
    RunCommand(code);
}

void OpenMyFactionForm() {
  // An open panel is left as it is, with its tab and any prompt that is waiting for it.
  if (Rav_MyFactionForm)
    return;
  Rav_MyFactionForm = new TRav_MyFactionForm();
  Register(Rav_MyFactionForm);
  Rav_MyFactionForm->ShowWindow();
}

} // namespace zu
