/*
 * Query windows for the martial-arts tournament, the school tournament and the team contest. Each
 * paints clickable items above result lines; a click sends a contest command, at once or after a
 * dialog has asked for a name or an edition. The answer arrives in HandleRaceQueryAnswer, which
 * picks the window by sub-number and lets it replace Lines, and the next Paint shows them.
 * Schedule and result answers need a window that is already there, while history answers make
 * their own. TournamentClass is shared: the tournament window sets it and the history window adds
 * it to its requests.
 */
#include "features/social/tzu_wugonraceform.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "gui/colours.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// The order is tied to the item numbers 1..4 that ItemClicked tests, and the school window takes
// the first three entries by index.
const std::array<std::string, 4> RaceQueryItems = {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩",
                                                   "晋级前八强名单"};

const std::array<std::string, 32> ContestSchoolNames = {
    "青城派", "峨嵋派", "崆峒派", "昆仑派", "华山派", "点苍派", "天山派", "丐帮",   "少林寺", "武当派", "明教",
    "唐门",   "五毒教", "逍遥派", "全真教", "古墓派", "桃花岛", "白驼山", "星宿派", "神龙教", "天地会", "铁掌帮",
    "血刀门", "雪山派", "长乐帮", "金钱帮", "巨鲸帮", "海沙派", "青竹帮", "飞鱼帮", "段氏",   "慕容家"};

// Ids 10..41 map to entries 0..31, so 23 gives entry 13, 逍遥派. Any other id gives an empty string,
// which the callers use as their test for an unknown school.
std::string ContestSchoolName(int32_t schoolId) {
  return schoolId >= 10 && schoolId <= 41 ? ContestSchoolNames[static_cast<std::size_t>(schoolId - 10)] : std::string();
}

// 0 until a tournament window is opened; the history query then leaves the class byte out.
uint8_t TournamentClass = 0;
Tzu_WugonRaceForm *zu_WugonRaceForm = nullptr;
Tzu_WugonHistoryForm *zu_WugonHistoryForm = nullptr;
Tzu_FactionRaceForm *zu_FactionRaceForm = nullptr;
Tzu_FactionHistoryForm *zu_FactionHistoryForm = nullptr;
Tvex_NpcRaceForm *Vex_NpcRaceForm = nullptr;

namespace {

using namespace formkit;

void RaceLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

void Contest(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(sub, data);
}

// Low byte first: 300 becomes 2C 01.
std::string U16Bytes(uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }

// The answer runs when the dialog is done, or not at all when there is no text input window.
void AskName(std::function<void(bool, const std::string &)> answer) {
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请输入玩家姓名", std::move(answer));
}

void AskEdition(std::function<void(bool, int32_t)> answer) {
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入查询届数", 0, std::move(answer));
}

// Reads to the end of the payload, so it has to be the last read; nothing left gives an empty
// list.
std::vector<std::string> NamesToEnd(TPayloadReader &r) {
  std::vector<std::string> names;
  while (!r.Empty())
    names.push_back(r.ShortString());
  return names;
}

std::string WinLoss(uint8_t wins, uint8_t losses) { return "  " + IntToStr(wins) + " 胜 " + IntToStr(losses) + " 负"; }

// A heading and then every name to the payload's end, each after `prefix`.
std::vector<std::string> HeadedNames(const std::string &data, const std::string &heading, const char *prefix) {
  TPayloadReader r(data);
  std::vector<std::string> lines = {heading};
  for (const std::string &n : NamesToEnd(r))
    lines.push_back(prefix + n);
  return lines;
}

// The results of one player or team: its wins and losses of the first
// rounds, and of the finals when the payload carries them.
std::vector<std::string> ResultLines(const std::string &data, const char *nameLabel) {
  TPayloadReader r(data);
  const std::string name = r.ShortString();
  // The length tells the two forms apart: four bytes after the name are two win and loss pairs,
  // otherwise only the first rounds are read. It must be tested before the bytes below are taken.
  const bool finals = r.Left() == 4;
  std::vector<std::string> lines = {"比赛成绩", nameLabel + name, "初赛"};
  // Separate declarators are evaluated left to right, so wins are read before losses. As two
  // arguments of one call the order would not be fixed.
  const uint8_t w = r.Byte(), l = r.Byte();
  lines.push_back(WinLoss(w, l));
  if (finals) {
    const uint8_t fw = r.Byte(), fl = r.Byte();
    lines.push_back("决赛");
    lines.push_back(WinLoss(fw, fl));
  }
  return lines;
}

// A schedule's date-time lines: a time is shown when `shown` holds for it.
template <class Shown>
void ScheduleTimes(std::vector<std::string> &lines, TPayloadReader &r, Shown shown, const char *none) {
  // Each time left in the payload adds either a heading and a date or the single line `none`; an
  // empty rest adds nothing.
  while (!r.Empty()) {
    const double t = r.Double();
    if (shown(t)) {
      lines.push_back("预计比赛时间");
      lines.push_back("  " + DateTimeToDisplayText(t));
    } else {
      lines.push_back(none);
    }
  }
}

std::vector<std::string> PlayerSchedule(const std::string &data, bool school) {
  TPayloadReader r(data);
  const std::string player = r.ShortString();
  const double t = r.Double();
  // The opponent's name has no length of its own and takes all that follows the time.
  const std::string opponent = r.Rest();
  std::vector<std::string> lines = {"玩家赛程", "选手 " + player};
  // The school contest shows positive times only, the others any time but 0: a time of -1 gives
  // the school's "no schedule" text but a date in the tournament.
  if (school ? t > 0 : t != 0) {
    lines.push_back("对手 " + opponent);
    lines.push_back("预计比赛时间");
    lines.push_back("  " + DateTimeToDisplayText(t));
  } else {
    lines.push_back(school ? "比赛正在进行或已无赛程" : "已无赛程");
  }
  return lines;
}

// Lists at most `shown` names, numbered from 1; a shorter list simply ends earlier.
std::vector<std::string> HistoryLines(uint16_t held, uint16_t edition, const std::vector<std::string> &names,
                                      std::size_t shown) {
  std::vector<std::string> lines = {"比赛已举办 " + IntToStr(held) + " 届",
                                    " 第 " + IntToStr(edition) + " 届 比赛成绩"};
  for (std::size_t i = 0; i < names.size() && i < shown; ++i)
    lines.push_back("   " + IntToStr(static_cast<int64_t>(i + 1)) + " " + names[i]);
  return lines;
}

void StopOwnWalk() {
  if (zu_ManManager && zu_ManManager->OwnMan)
    zu_ManManager->OwnMan->StopWalking();
}

} // namespace

// ---- the family ----

TRaceQueryForm::TRaceQueryForm() {
  SetBounds(250, 80, 300, 400);
  Picture = GuiCanvas().PictureIndex("ash004");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 264, 16, 16, 16, "cls002");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
}

void TRaceQueryForm::Show() { Focus(this); }

// Gives the item's number from 1, or 0 for none. A row is 16 pixels high in steps of 20, so the
// gaps between rows hit nothing. The width counts 8 pixels a byte: a 16-byte text reaches from
// Left + 60 to Left + 190.
int32_t TRaceQueryForm::ItemAt(int32_t x, int32_t y) const {
  const std::vector<std::string> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int32_t top = Top + ItemsTop() + 20 * static_cast<int32_t>(i);
    const int32_t width = 8 * static_cast<int32_t>(items[i].size());
    if (PtInRectXY(TRect{Left + 60, top, Left + 62 + width, top + 16}, x, y))
      return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// One top for each entry of Lines, allowing for wrapped text: 26 bytes to a row and 18 pixels a
// row. A line of 26 bytes moves the next one down by 18, one of 27 bytes by 36. An empty string
// takes no height, so a blank line has to hold a space.
std::vector<int32_t> TRaceQueryForm::LineTops() const {
  std::vector<int32_t> tops;
  int32_t y = Top + ListTop();
  for (const std::string &line : Lines) {
    tops.push_back(y);
    y += 18 * static_cast<int32_t>((line.size() + 25) / 26);
  }
  return tops;
}

void TRaceQueryForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const std::vector<std::string> titles = TitleLines();
  for (std::size_t i = 0; i < titles.size(); ++i)
    c.DrawText(kFontLarge, Left + TitleLeft(), Top + 40 + 30 * static_cast<int32_t>(i), 0, colours::kRed, 0, 192, 18,
               titles[i], true);
  const std::vector<std::string> items = Items();
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  // The highlight uses the same test as LeftDown, so the lit item is the one a click would choose.
  const int32_t hot = ItemAt(mx, my);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The 2 extra pixels make the drawn box as wide as the rectangle in ItemAt; the row step of 20
    // must match it too.
    const int32_t width = 8 * static_cast<int32_t>(items[i].size()) + 2;
    const int32_t y = Top + ItemsTop() + 20 * static_cast<int32_t>(i);
    if (hot == static_cast<int32_t>(i) + 1)
      c.DrawText(kFontSmall, Left + 60, y, 0, colours::kBlue, colours::kGreen, width, 18, items[i], false);
    else
      c.DrawText(kFontSmall, Left + 60, y, 0, colours::kNearBlack, 0, width, 18, items[i], true);
  }
  // Runs parallel to Lines, so both are indexed alike below.
  const std::vector<int32_t> tops = LineTops();
  for (std::size_t i = 0; i < Lines.size(); ++i)
    c.DrawText(kFontSmall, Left + 60, tops[i], 0, colours::kBlue, 0, 256, 18, Lines[i], true);
}

void TRaceQueryForm::Render(Tzu_MenuHandler &handler) { RenderShapedWindow(handler); }

void TRaceQueryForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click beside the items gives 0 and is ignored.
  if (const int32_t item = ItemAt(x, y))
    ItemClicked(item);
}

// ---- the martial-arts tournament ----

Tzu_WugonRaceForm::~Tzu_WugonRaceForm() {
  if (zu_WugonRaceForm == this)
    zu_WugonRaceForm = nullptr;
}

std::vector<std::string> Tzu_WugonRaceForm::Items() const { return {RaceQueryItems.begin(), RaceQueryItems.end()}; }

// The class is stored first because each query reads it when it is sent. Old lines are dropped so
// that no answer for another class stays on view.
void Tzu_WugonRaceForm::Open(uint8_t tournamentClass) {
  TournamentClass = tournamentClass;
  Lines.clear();
  Show();
}

// The byte after the class is the query's kind, and the answer under sub-number 5 uses the same
// numbers: 1 own schedule, 2 a player's schedule, 3 last eight, 4 results. Kinds are not item
// numbers: item 3 sends kind 4 and item 4 sends kind 3.
void Tzu_WugonRaceForm::QueryOwnSchedule() { Contest(3, Bytes({TournamentClass, 1})); }
void Tzu_WugonRaceForm::QueryLastEight() { Contest(3, Bytes({TournamentClass, 3})); }
void Tzu_WugonRaceForm::QueryPlayerSchedule(bool ok, const std::string &name) {
  // A cancelled dialog or an empty name sends nothing. The name goes last, without a length.
  if (ok && !name.empty())
    Contest(3, Bytes({TournamentClass, 2}) + name);
}
void Tzu_WugonRaceForm::QueryPlayerResults(bool ok, const std::string &name) {
  if (ok && !name.empty())
    Contest(3, Bytes({TournamentClass, 4}) + name);
}

// The dialog's answer comes later and holds this window by plain pointer, so the window has to
// exist until then.
void Tzu_WugonRaceForm::ItemClicked(int32_t item) {
  if (item == 1)
    QueryOwnSchedule();
  else if (item == 2)
    AskName([this](bool ok, const std::string &n) { QueryPlayerSchedule(ok, n); });
  else if (item == 3)
    AskName([this](bool ok, const std::string &n) { QueryPlayerResults(ok, n); });
  else if (item == 4)
    QueryLastEight();
}

void Tzu_WugonRaceForm::ShowOwnSchedule(const std::string &data) {
  TPayloadReader r(data);
  // The opponent's name must be read before ScheduleTimes takes the rest of the payload as times.
  std::vector<std::string> lines = {"个人预定赛程", "对手 " + r.ShortString()};
  ScheduleTimes(
      lines, r, [](double t) { return t != 0; }, "已无赛程");
  Lines = std::move(lines);
}

void Tzu_WugonRaceForm::ShowPlayerSchedule(const std::string &data) { Lines = PlayerSchedule(data, false); }

void Tzu_WugonRaceForm::ShowResults(const std::string &data) { Lines = ResultLines(data, "选手 "); }

void Tzu_WugonRaceForm::ShowLastEight(const std::string &data) { Lines = HeadedNames(data, "前八强名单", "  "); }

// ---- the martial-arts history ----

Tzu_WugonHistoryForm::~Tzu_WugonHistoryForm() {
  if (zu_WugonHistoryForm == this)
    zu_WugonHistoryForm = nullptr;
}

void Tzu_WugonHistoryForm::ShowHistory(uint16_t held, uint16_t edition, const std::vector<std::string> &names) {
  // Passing the list's own size as the limit shows every name.
  Lines = HistoryLines(held, edition, names, names.size());
  Show();
}

void Tzu_WugonHistoryForm::QueryEdition(bool ok, int32_t edition) {
  // The range keeps the cast below exact; 65536 would otherwise be sent as 0.
  if (!ok || edition < 1 || edition > 65535)
    return;
  std::string data = U16Bytes(static_cast<uint16_t>(edition));
  // The request is two bytes without a class and three with one.
  if (TournamentClass != 0)
    data.push_back(static_cast<char>(TournamentClass));
  Contest(4, data);
}

// Whichever item was clicked, the answer wanted is an edition number.
void Tzu_WugonHistoryForm::ItemClicked(int32_t) {
  AskEdition([this](bool ok, int32_t n) { QueryEdition(ok, n); });
}

// ---- the school tournament ----

Tzu_FactionRaceForm::~Tzu_FactionRaceForm() {
  if (zu_FactionRaceForm == this)
    zu_FactionRaceForm = nullptr;
}

// There is no last-eight item here, so the kinds match the item numbers: 1 own schedule, 2 a
// player's schedule, 3 results.
std::vector<std::string> Tzu_FactionRaceForm::Items() const {
  return {RaceQueryItems[0], RaceQueryItems[1], RaceQueryItems[2]};
}

void Tzu_FactionRaceForm::Open(uint16_t schoolId) {
  // An unknown school is turned away before any field changes, so the window keeps its former
  // school and lines.
  if (ContestSchoolName(schoolId).empty())
    return;
  SchoolId = schoolId;
  SchoolName = ContestSchoolName(schoolId);
  Lines.clear();
  Show();
}

void Tzu_FactionRaceForm::QueryOwnSchedule() {
  // The own schedule can be asked only for the role's own school; without a role or with another
  // school a note is shown and nothing is sent.
  if (!zu_Role || zu_Role->GetFactionId() != SchoolId) {
    RaceLine("门派不符合");
    return;
  }
  // The school's two bytes come before the kind: school 23 gives 17 00 01.
  Contest(7, U16Bytes(SchoolId) + Bytes({1}));
}

void Tzu_FactionRaceForm::QueryPlayerSchedule(bool ok, const std::string &name) {
  if (ok && !name.empty())
    Contest(7, U16Bytes(SchoolId) + Bytes({2}) + name);
}

void Tzu_FactionRaceForm::QueryPlayerResults(bool ok, const std::string &name) {
  if (ok && !name.empty())
    Contest(7, U16Bytes(SchoolId) + Bytes({3}) + name);
}

void Tzu_FactionRaceForm::ItemClicked(int32_t item) {
  if (item == 1)
    QueryOwnSchedule();
  else if (item == 2)
    AskName([this](bool ok, const std::string &n) { QueryPlayerSchedule(ok, n); });
  else if (item == 3)
    AskName([this](bool ok, const std::string &n) { QueryPlayerResults(ok, n); });
}

// As in the tournament window, but a time of 0 or below counts as no schedule.
void Tzu_FactionRaceForm::ShowOwnSchedule(const std::string &data) {
  TPayloadReader r(data);
  std::vector<std::string> lines = {"个人预定赛程", "对手 " + r.ShortString()};
  ScheduleTimes(
      lines, r, [](double t) { return t > 0; }, "比赛正在进行或已无赛程");
  Lines = std::move(lines);
}

void Tzu_FactionRaceForm::ShowPlayerSchedule(const std::string &data) { Lines = PlayerSchedule(data, true); }

// Unlike ResultLines, this adds first rounds and finals into one line: 3 wins and 1 loss, then 2
// and 1, show as 5 and 2.
void Tzu_FactionRaceForm::ShowResults(const std::string &data) {
  TPayloadReader r(data);
  const std::string player = r.ShortString();
  const bool finals = r.Left() == 4;
  int32_t w = r.Byte(), l = r.Byte();
  if (finals) {
    // WinLoss takes bytes, so the sum stops at 255; 250 + 10 would otherwise wrap to 4.
    w = std::min(255, w + r.Byte());
    l = std::min(255, l + r.Byte());
  }
  Lines = {"比赛成绩", "选手 " + player, WinLoss(static_cast<uint8_t>(w), static_cast<uint8_t>(l))};
}

// ---- the school heroes ----

Tzu_FactionHistoryForm::~Tzu_FactionHistoryForm() {
  if (zu_FactionHistoryForm == this)
    zu_FactionHistoryForm = nullptr;
}

// The edition comes last here, after the names, unlike in the tournament's history window.
void Tzu_FactionHistoryForm::ShowHistory(uint16_t schoolId, uint16_t held, const std::vector<std::string> &names,
                                         uint16_t edition) {
  SchoolId = schoolId;
  SchoolName = ContestSchoolName(schoolId);
  // School 23 lists up to seven names, any other school only the first.
  Lines = HistoryLines(held, edition, names, schoolId == 23 ? 7 : 1);
  Show();
}

// Sends four bytes, the school and then the edition, within the same 1..65535 range as the
// tournament's history. SchoolId is the one ShowHistory last stored.
void Tzu_FactionHistoryForm::QueryEdition(bool ok, int32_t edition) {
  if (ok && edition >= 1 && edition <= 65535)
    Contest(8, U16Bytes(SchoolId) + U16Bytes(static_cast<uint16_t>(edition)));
}

void Tzu_FactionHistoryForm::ItemClicked(int32_t) {
  AskEdition([this](bool ok, int32_t n) { QueryEdition(ok, n); });
}

// ---- the team contest's queries ----

Tvex_NpcRaceForm::~Tvex_NpcRaceForm() {
  if (Vex_NpcRaceForm == this)
    Vex_NpcRaceForm = nullptr;
}

void Tvex_NpcRaceForm::Open() {
  Lines.clear();
  // The own character is halted before the window turns modal, so it does not walk on behind it.
  StopOwnWalk();
  Modal(true, this);
  Show();
}

void Tvex_NpcRaceForm::QueryOtherTeam(bool ok, const std::string &name) {
  // Comes before the test, so the walk stops even when the dialog was cancelled.
  StopOwnWalk();
  if (ok && !name.empty())
    Contest(13, Bytes({6}) + name);
}

// Both items use command 13, with kind 5 for the own team and kind 6 followed by a name for
// another.
void Tvex_NpcRaceForm::ItemClicked(int32_t item) {
  if (item == 1)
    Contest(13, Bytes({5}));
  else if (item == 2)
    AskName([this](bool ok, const std::string &n) { QueryOtherTeam(ok, n); });
}

// The payload is the team's name, one time and then member names to the end. The reads have to
// keep that order, as nothing in the data marks where the members begin.
void Tvex_NpcRaceForm::ShowSchedule(const std::string &data, const char *heading, bool blankAfterTime) {
  TPayloadReader r(data);
  std::vector<std::string> lines = {heading, "比赛队伍" + r.ShortString()};
  // A payload that ends after the team's name adds neither a time nor the "no schedule" line.
  if (!r.Empty()) {
    const double t = r.Double();
    if (t != 0) {
      lines.push_back("预计比赛时间");
      lines.push_back("  " + DateTimeToDisplayText(t));
      // A space rather than an empty string, since LineTops gives an empty line no height.
      if (blankAfterTime)
        lines.push_back(" ");
    } else {
      lines.push_back("已无赛程");
    }
  }
  for (const std::string &n : NamesToEnd(r))
    lines.push_back("队员: " + n);
  Lines = std::move(lines);
}

void Tvex_NpcRaceForm::ShowOwnSchedule(const std::string &data) { ShowSchedule(data, "个人预定赛程", false); }
void Tvex_NpcRaceForm::ShowOtherSchedule(const std::string &data) { ShowSchedule(data, "其他玩家赛程", true); }

void Tvex_NpcRaceForm::ShowLastEight(const std::string &data) { Lines = HeadedNames(data, "前八强名单", "  "); }

void Tvex_NpcRaceForm::ShowResults(const std::string &data) { Lines = ResultLines(data, "队伍名称"); }

void Tvex_NpcRaceForm::ShowOwnMembers(const std::string &data) { Lines = HeadedNames(data, "团队的成员", "队员: "); }

void Tvex_NpcRaceForm::ShowTeamMembers(const std::string &data) { Lines = HeadedNames(data, "队伍名称", "队员: "); }

void Tvex_NpcRaceForm::ShowEditions(const std::string &data) {
  TPayloadReader r(data);
  // The number of editions held comes first, then the edition shown; the declarators are evaluated
  // in that order.
  const uint16_t held = r.Word(), second = r.Word();
  const std::vector<std::string> names = NamesToEnd(r);
  std::vector<std::string> lines = {"已经办 " + IntToStr(held) + "几届", "  第" + IntToStr(second) + "几届"};
  // The last-eight heading appears only when there are names to put under it.
  if (!names.empty()) {
    lines.push_back("前八强名单");
    for (const std::string &n : names)
      lines.push_back("队员: " + n);
  }
  Lines = std::move(lines);
}

// ---- openers and the answers of message 169 ----

void OpenWugonRaceForm(uint8_t tournamentClass) {
  // Classes outside 1..3 make no window and leave TournamentClass alone.
  if (tournamentClass < 1 || tournamentClass > 3)
    return;
  TournamentClass = tournamentClass;
  formkit::EnsureWindow(zu_WugonRaceForm).Open(tournamentClass);
}

void OpenFactionRaceForm(uint16_t schoolId) {
  // Tested before EnsureWindow, so an unknown school does not leave an empty window behind.
  if (ContestSchoolName(schoolId).empty())
    return;
  formkit::EnsureWindow(zu_FactionRaceForm).Open(schoolId);
}

void OpenNpcRaceForm() { formkit::EnsureWindow(Vex_NpcRaceForm).Open(); }

// True means the sub-number belongs to these windows, even when the answer was dropped for want of
// one; false leaves the message to the caller.
bool HandleRaceQueryAnswer(uint8_t sub, const std::string &data) {
  TPayloadReader r(data);
  switch (sub) {
  case 5: {
    // The first byte is read only to get past it; the kind is the second.
    r.Byte();
    const uint8_t kind = r.Byte();
    const std::string rest = r.Rest();
    // Kind 0 is a refusal and is noted in the chat lines whether or not the window exists.
    if (kind == 0) {
      RaceLine("目前未办比赛或报名结束");
      return true;
    }
    Tzu_WugonRaceForm *w = zu_WugonRaceForm;
    if (!w)
      return true;
    if (kind == 1)
      w->ShowOwnSchedule(rest);
    else if (kind == 2)
      w->ShowPlayerSchedule(rest);
    else if (kind == 3)
      w->ShowLastEight(rest);
    else if (kind == 4)
      w->ShowResults(rest);
    return true;
  }
  case 6:
  case 9: {
    // Both history answers share one layout, except that sub-number 9 puts the school in front.
    // That word must be taken first or the counts after it would shift.
    const uint16_t school = sub == 9 ? r.Word() : 0;
    const uint16_t held = r.Word(), asked = r.Word();
    const std::vector<std::string> names = NamesToEnd(r);
    // Tested before the edition: with 0 held and 1 asked, the second test would hold too and give
    // the wrong note.
    if (held == 0) {
      RaceLine("目前未办比赛或报名结束");
    } else if (asked > held) {
      RaceLine("欲查询届数尚未举办");
    } else if (sub == 6) {
      formkit::EnsureWindow(zu_WugonHistoryForm).ShowHistory(held, asked, names);
    } else if (!ContestSchoolName(school).empty()) {
      formkit::EnsureWindow(zu_FactionHistoryForm).ShowHistory(school, held, names, asked);
    }
    return true;
  }
  case 8: {
    const uint16_t school = r.Word();
    const uint8_t kind = r.Byte();
    const std::string rest = r.Rest();
    if (kind == 0) {
      RaceLine("未有比赛或查无此人");
      return true;
    }
    Tzu_FactionRaceForm *w = zu_FactionRaceForm;
    // An answer for another school is dropped, as the window may have been reopened for a
    // different one since the query was sent.
    if (!w || w->SchoolId != school)
      return true;
    if (kind == 1)
      w->ShowOwnSchedule(rest);
    else if (kind == 2)
      w->ShowPlayerSchedule(rest);
    else if (kind == 3)
      w->ShowResults(rest);
    return true;
  }
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
  // These answers have no kind byte: the sub-number alone picks the method, and the data is passed
  // on whole.
  case 20: {
    Tvex_NpcRaceForm *w = Vex_NpcRaceForm;
    if (!w)
      return true;
    switch (sub) {
    case 14:
      w->ShowOwnSchedule(data);
      break;
    case 15:
      w->ShowOtherSchedule(data);
      break;
    case 16:
      w->ShowLastEight(data);
      break;
    case 17:
      w->ShowResults(data);
      break;
    case 18:
      w->ShowOwnMembers(data);
      break;
    case 19:
      w->ShowTeamMembers(data);
      break;
    default:
      w->ShowEditions(data);
      break;
    }
    return true;
  }
  default:
    return false;
  }
}

// Covers all five window globals defined above; a new query window has to be added here too.
void FreeRaceQueryForms() {
  formkit::FreeGlobalsNow(zu_WugonRaceForm, zu_WugonHistoryForm, zu_FactionRaceForm, zu_FactionHistoryForm);
  formkit::FreeGlobalsNow(Vex_NpcRaceForm);
}

} // namespace zu
