/*
 * Shows one popup window whose kind number decides its texts, its layout and the request that a
 * choice sends. ShowKind stores the kind and takes focus and the modal lock; Render repeats it on
 * each drawn frame, and LeftDown turns a click into a row that ChooseOption acts on. Kinds 252 to
 * 254 are larger text pages filled through public fields, with one clickable link on 254. Task
 * kinds run against StartTime and decline themselves when the time is up. Option rows are placed
 * by the same arithmetic in Paint and RowAt, so a change to one needs the other.
 */
#include "features/events/tvex_pop_5.h"

#include <array>
#include <cmath>

#include "base/clock.h"
#include "base/datetime.h"
#include "base/error_log.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "battle/tro_hqrequests.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/events/tvex_wcgform.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "res/tzu_dxsuritemdb.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_Pop_5 *Vex_Pop_5 = nullptr;

namespace {

using namespace formkit;

// OptionsOf returns references, so a kind without options needs a lasting empty list to refer to.
const std::vector<std::string> kNoOptions;
const std::vector<std::string> kHeroClasses = {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"};
const std::vector<std::string> kLeaderPrizes = {"兑换《武林盟主》奖项", "兑换《武林霸主》奖项", "兑换《武林少主》奖项"};
const std::vector<std::string> kTaskChoice = {"1. 继续任务", "2. 结束任务"};
const std::array<const char *, 4> kTaskNotice = {"请于时间内决定是否 继续", "接受『任务』,若选择『结",
                                                 "束任务』或时间终止,视同", "任务失败！"};
const std::vector<std::string> kBothCarts = {"A.直接进入总坛", "B.使用攻城车", "C.使用强弩车"};
const std::vector<std::string> kSiegeCart = {"A.直接进入总坛", "B.使用攻城车"};
const std::vector<std::string> kCrossbowCart = {"A.直接进入总坛", "B.使用强弩车"};
const std::vector<std::string> kExchange = {"1. 确定兑换？", "2. 取消"};
const std::vector<std::string> kContestQueries = {"查询《武林风云榜》", "查询《个人战绩》",
                                                  "查询《比武大会》下一场对手", "查询《比武大会》前八强",
                                                  "查询《比武大会》历届排行"};
const std::vector<std::string> kResultsLink = {"查询历届成绩"};

// Items whose pictures Paint previews beside a hovered cart row; the attack request itself carries
// a small choice number instead.
constexpr uint16_t kSiegeCartItem = 48038, kCrossbowCartItem = 48039;
constexpr int32_t kTaskSeconds = 180;

// Task kinds: the task number sent with the answer and the NPC group of the
// task battle.
struct TTask {
  uint8_t kind, number;
  int32_t group;
};
// Several kinds share a number, so the answer alone does not tell them apart; the group does,
// except for kinds 22 and 23, which are equal in both.
constexpr std::array<TTask, 23> kTasks = {{
    {3, 1, 430200},   {4, 1, 460000},   {5, 2, 645500},   {6, 2, 645600},    {7, 3, 380300},    {8, 3, 380900},
    {9, 4, 127501},   {10, 4, 127502},  {14, 5, 491500},  {15, 5, 491600},   {17, 6, 211400},   {18, 6, 211600},
    {19, 7, 1713400}, {20, 7, 1713200}, {21, 7, 1713700}, {22, 7, 1713300},  {23, 7, 1713300},  {24, 8, 251301},
    {25, 8, 251601},  {26, 9, 1736603}, {27, 9, 1736808}, {28, 10, 1739900}, {29, 10, 1740100},
}};

// Null for a kind missing from the table, such as 11 to 13 or 16. That null is also the test for
// whether a kind is a task at all.
const TTask *TaskOf(int32_t kind) {
  for (const TTask &t : kTasks)
    if (t.kind == kind)
      return &t;
  return nullptr;
}

// The battle controller's random attacker entry point on the remembered
// battle map; none while there is no battle controller or the map has no
// start cell of that side, and then the attack is not sent.
bool RandomHqEntryPoint(int32_t side, int32_t &x, int32_t &y) {
  // Both outputs are cleared first, so a caller sees 0, 0 when there is no battle controller.
  x = y = 0;
  if (RO && RO->RandomHqEntryPoint(side, x, y))
    return true;
  LogError("headquarters attack: no entry point to attack from");
  return false;
}

} // namespace

bool Tvex_Pop_5::IsTaskKind(int32_t kind) { return TaskOf(kind) != nullptr; }

// The returned list may be longer than what is offered: RowAt and Paint cap it with OptionCount.
const std::vector<std::string> &Tvex_Pop_5::OptionsOf(int32_t kind) {
  if (kind == 0 || kind == 1)
    return kHeroClasses;
  if (kind == 2)
    return kLeaderPrizes;
  if (IsTaskKind(kind))
    return kTaskChoice;
  switch (kind) {
  case 11:
    return kBothCarts;
  case 12:
    return kSiegeCart;
  case 13:
    return kCrossbowCart;
  case 251:
    return kExchange;
  case 254:
    return kResultsLink;
  case 255:
    return kContestQueries;
  default:
    return kNoOptions;
  }
}

// Values that are not finite or lie outside the day range give an empty text before any decoding.
// Year, month and day are printed unpadded and the time with two digits, as in "2020/5/3 ,
// 09:05:00".
std::string Tvex_Pop_5::FormatMatchTime(double dateTime) {
  if (!std::isfinite(dateTime) || dateTime < -693593.0 || dateTime > 2958466.0)
    return std::string();
  const DateParts d = DecodeDate(dateTime);
  const TimeParts t = DecodeTime(dateTime);
  return Format("%d/%d/%d , %.2d:%.2d:%.2d", d.year, d.month, d.day, t.hour, t.min, t.sec);
}

Tvex_Pop_5::Tvex_Pop_5() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("ash002");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

// The global is cleared only while it still points here, so destroying an old popup cannot drop a
// newer one.
Tvex_Pop_5::~Tvex_Pop_5() {
  if (Vex_Pop_5 == this)
    Vex_Pop_5 = nullptr;
}

// Runs on opening and again from Render, so it must stay harmless when repeated with the same
// values. It does not touch StartTime: whoever opens a task kind has to set it, or the countdown
// runs from tick 0.
void Tvex_Pop_5::ShowKind(int32_t count, int32_t kind) {
  OptionCount = static_cast<uint8_t>(count);
  Kind = static_cast<uint8_t>(kind);
  // Pages use a larger picture, so the close button made for the small popup has to move with the
  // new corner.
  if (IsPageKind(kind)) {
    SetBounds(250, 80, 300, 400);
    Picture = GuiCanvas().PictureIndex("ash004");
    CloseButton->SetBounds(264, 16, 16, 16);
  }
  Focus(this);
  Modal(true, this);
}

// The flag makes a second call do nothing, and LeftDown tests it so that a closing popup takes no
// more choices.
void Tvex_Pop_5::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_Pop_5);
}

// The page comes back first, so a cancelled or invalid entry also ends the hidden state that
// ChooseOption set. The upper limit is what two bytes can hold; 300 goes out as 2C 01.
void Tvex_Pop_5::SessionNumberEntered(bool ok, int32_t number) {
  PageEnabled = 1;
  if (!ok || number < 1 || number > 65535)
    return;
  std::string r = Bytes({0x31, 0x5A, 0x03});
  PutU16LE(r, static_cast<uint16_t>(number));
  Queue(r);
}

// Answer 1 continues the task and 2 ends it. Nothing is sent when the current kind is not a task.
void Tvex_Pop_5::SendTaskAnswer(int32_t answer) {
  if (const TTask *t = TaskOf(Kind))
    Queue(Bytes({0x9B, 0x1C, answer, t->number}));
}

// Row 1 enters without a cart; later rows use one and are refused while any of the conditions 1 to
// 27 is set. All checks come before the first request, so a refused attack sends nothing.
void Tvex_Pop_5::HeadquartersAttack(int32_t option) {
  const bool cart = option >= 2;
  if (cart && zu_Role) {
    for (int32_t c = 1; c <= 27; ++c)
      if (zu_Role->Conditions[c] != 0) {
        SystemNote("状态中无法使用");
        return;
      }
  }
  // The choice sent is 0 for no cart, 1 for the siege cart and 2 for the crossbow cart. Kind 13
  // lists the crossbow cart as row 2, which option - 1 would turn into 1, hence its own case; on
  // kind 11 it is row 3 and gives 2.
  const int32_t choice = Kind == 13 ? (option == 1 ? 0 : 2) : option - 1;
  const int32_t map = HqBattleMapNumber;
  if (map < 9601 || map > 9613)
    return;
  // The map must be stored before the entry point is drawn, because the draw works on the
  // remembered map.
  if (RO)
    RO->BattleMap = map;
  int32_t x = 0, y = 0;
  if (!RandomHqEntryPoint(2, x, y))
    return;
  // The scene change to the drawn cell is requested ahead of the battle start on the same map.
  if (StageLinks().sendChangeScene)
    StageLinks().sendChangeScene(map, x, y, 7);
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {1, 2, 1, 5, 0}, 5, map, Random(65535), 0, choice);
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
}

// Rows count from 1. A branch that closes the popup does so as its last step, after the request is
// queued.
void Tvex_Pop_5::ChooseOption(int32_t i) {
  const int32_t kind = Kind;
  if (kind == 0) {
    // The chosen class, 1 to 3, is remembered on the role before the query for it is queued.
    if (zu_Role)
      zu_Role->HeroListClass = static_cast<uint8_t>(i);
    Queue(Bytes({0x9B, 0x04, 0x00, 0x00, i}));
    CloseAndFree();
  } else if (kind == 1) {
    OpenWugonRaceForm(static_cast<uint8_t>(i));
    CloseAndFree();
  } else if (kind == 2) {
    if (zu_MsgSender)
      zu_MsgSender->SendContestCommand(5, std::string(1, static_cast<char>(i)));
    CloseAndFree();
  } else if (const TTask *t = TaskOf(kind)) {
    // Row 1 accepts and also starts the battle against the task's NPC group; another row just
    // sends the refusal.
    SendTaskAnswer(i == 1 ? 1 : 2);
    if (i == 1 && zu_MsgSender)
      zu_MsgSender->SendStartBattle(0, {1, 1, 0, 14, 0}, 0, t->group, Random(113465536), 0, 0);
    CloseAndFree();
  } else if (kind >= 11 && kind <= 13) {
    HeadquartersAttack(i);
  } else if (kind == 251) {
    if (i == 1)
      Queue(Bytes({0x31, 0x43}));
    else
      CloseAndFree();
  } else if (kind == 254) {
    // Zero hides the page and blocks its link while the number prompt is up. Without a prompt form
    // no answer would ever restore it, so the last branch does that at once.
    PageEnabled = 0;
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入查询届数", 0,
                                  [this](bool ok, int32_t number) { SessionNumberEntered(ok, number); });
    else
      PageEnabled = 1;
  } else if (kind == 255) {
    // In the order of kContestQueries. The fifth has the same leading bytes as the request in
    // SessionNumberEntered but carries number 0, which the prompt refuses.
    static const std::array<std::string, 5> kQueries = {Bytes({0x31, 0x2B, 0x64}), Bytes({0x31, 0x2B, 0x00}),
                                                        Bytes({0x31, 0x5A, 0x01}), Bytes({0x31, 0x5A, 0x02}),
                                                        Bytes({0x31, 0x5A, 0x03, 0x00, 0x00})};
    if (i >= 1 && i <= 5)
      Queue(kQueries[static_cast<std::size_t>(i - 1)]);
    CloseAndFree();
  }
}

// Rows lie 25 pixels apart and end at 61, so with top 42 row 1 covers 42 to 61 and row 2 covers 67
// to 86, with a gap between them. The right edge is 12 pixels per byte of text, counted from Left
// and not from the text's start.
int32_t Tvex_Pop_5::RowAt(int32_t x, int32_t y, int32_t top) const {
  const auto &options = OptionsOf(Kind);
  // The smaller of both counts is used, so a caller's count beyond the list cannot index past its
  // end.
  const int32_t count = std::min<int32_t>(OptionCount, static_cast<int32_t>(options.size()));
  int32_t hit = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t len = static_cast<int32_t>(options[static_cast<std::size_t>(i - 1)].size());
    if (x >= Left + 18 && x <= Left + 12 * len && y >= Top + top + 25 * (i - 1) && y <= Top + 61 + 25 * (i - 1))
      hit = i;
  }
  return hit;
}

void Tvex_Pop_5::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1, my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  if (IsPageKind(Kind)) {
    // The page stays undrawn while the number prompt is open.
    if (PageEnabled == 0)
      return;
    c.DrawPicture(Picture, true, Left, Top);
    // The opponent is the first page line; an empty list leaves the name blank.
    if (Kind == 252) {
      PutText(kFontLarge, Left + 30, Top + 40, 0, 0xF800, 0, 320, 18, "下一场比赛对手与时间");
      PutText(kFontSmall, Left + 40, Top + 120, 0, 0x001F, 0, 400, 12,
              "下次比赛对手: " + (PageLines.empty() ? std::string() : PageLines[0]));
      PutText(kFontSmall, Left + 40, Top + 150, 0, 0x001F, 0, 12 * static_cast<int32_t>(DateTimeText.size()), 12,
              DateTimeText);
    } else if (Kind == 253) {
      PutText(kFontLarge, Left + 50, Top + 40, 0, 0xF800, 0, 256, 18, "武林大会前 八 强");
      for (std::size_t k = 0; k < PageLines.size(); ++k)
        PutText(kFontSmall, Left + 40, Top + 120 + 20 * static_cast<int32_t>(k), 0, 0x001F, 0, 400, 12,
                IntToStr(static_cast<int32_t>(k + 1)) + ". " + PageLines[k]);
    } else {
      PutText(kFontLarge, Left + 40, Top + 40, 0, 0xF800, 0, 192, 18, "请点选查询项目");
      const int32_t len = static_cast<int32_t>(kResultsLink[0].size());
      // LeftDown tests the same rectangle for the link; the two must change together.
      const bool over = mx - Left >= 60 && mx - Left <= 60 + 8 * len + 2 && my - Top >= 80 && my - Top <= 96;
      PutText(kFontSmall, Left + 60, Top + 80, 0, over ? 0x001F : 0x0841, over ? 0x07E0 : 0, 8 * len + 2, 18,
              kResultsLink[0], !over);
      int32_t y = 150;
      for (const std::string &line : PageLines) {
        PutText(kFontSmall, Left + 60, Top + y, 0, 0x001F, 0, 256, 18, line);
        // A line takes 18 pixels per started 26 bytes: 26 bytes advance y by 18, 27 bytes by 36,
        // and an empty line by nothing.
        y += 18 * ((static_cast<int32_t>(line.size()) + 25) / 26);
      }
    }
    return;
  }
  // The picture in two slices, so the popup looks 180 pixels high.
  c.DrawPictureRect(Picture, true, Rect(0, 0, Width, Height - 140), Left, Top);
  // With a height of 240 the first slice ends at picture row 100 and this one starts at row 160,
  // leaving out the middle 60 rows.
  c.DrawPictureRect(Picture, true, Rect(0, Height - 80, Width, Height), Left, Top + 100);
  const bool task = IsTaskKind(Kind);
  if (task) {
    // Whole seconds, rounded down: after 125.9 seconds 125 have passed and 55 are left, which
    // already shows the last-minute colours. The value stops at 0.
    const int32_t elapsed = static_cast<int32_t>(TicksBetween(StartTime, zu_NowTime) / 1000);
    SecondsLeft = std::max(0, kTaskSeconds - elapsed);
    const bool hurry = SecondsLeft < 60;
    PutText(kFontSmall, Left + 60, Top + 20, 0, hurry ? 0xFFFF : 0x001F, hurry ? 0xF800 : 0x07E0, 360, 16,
            "剩余思考时间:" + IntToStr(SecondsLeft) + "秒", false);
  } else if (Kind <= 2 || Kind == 251 || Kind == 255) {
    static const std::array<const char *, 3> kTitles = {"查询历届英雄", "查询本届赛程", "兑换武林盟主奖项"};
    // Kind indexes kTitles directly, so the test for 0 to 2 has to come first.
    const char *title = Kind <= 2 ? kTitles[Kind] : Kind == 251 ? "兑换澜屿币还会送对对碰代币" : "查询名次战绩";
    const int32_t width = Kind <= 1 ? 144 : Kind == 251 ? 312 : 192;
    PutText(kFontSmall, Left + (Kind == 251 ? 20 : 60), Top + 20, 0, 0x001F, 0, width, 12, title);
  }
  const auto &options = OptionsOf(Kind);
  const int32_t count = std::min<int32_t>(OptionCount, static_cast<int32_t>(options.size()));
  // The hover starts at 45, where the text is drawn, while clicks start at 42: the three pixels
  // above a row react to a click without lighting it.
  const int32_t hover = RowAt(mx, my, 45);
  for (int32_t i = 1; i <= count; ++i) {
    const std::string &text = options[static_cast<std::size_t>(i - 1)];
    const bool lit = i == hover;
    PutText(kFontSmall, Left + 18, Top + 45 + 25 * (i - 1), 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0,
            12 * static_cast<int32_t>(text.size()), 16, text, !lit);
  }
  // The notice lines start at 93, below the two task rows at 45 and 70.
  if (task)
    for (int32_t d = 1; d <= 4; ++d)
      PutText(kFontSmall, Left + 40, Top + 73 + 20 * d, 0, 0xA800, 0,
              12 * static_cast<int32_t>(std::string(kTaskNotice[static_cast<std::size_t>(d - 1)]).size()), 12,
              kTaskNotice[static_cast<std::size_t>(d - 1)]);
  // The cart under the mouse shows its picture.
  if (Kind >= 11 && Kind <= 13 && zu_DXSurItemDB) {
    // Zero means no preview, as for row 1, which uses no cart.
    uint16_t item = 0;
    if (hover == 2)
      item = Kind == 13 ? kCrossbowCartItem : kSiegeCartItem;
    else if (hover == 3 && Kind == 11)
      item = kCrossbowCartItem;
    if (item)
      zu_DXSurItemDB->DrawPreview(424, 250, item);
  }
}

void Tvex_Pop_5::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Checked before ShowKind, so an expired popup does not take focus and the modal lock again. The
  // refusal is queued before closing, and closing keeps it from being sent twice.
  if (IsTaskKind(Kind) && TicksBetween(StartTime, zu_NowTime) / 1000 >= kTaskSeconds) {
    // The time to decide is over: the task is declined once.
    SendTaskAnswer(2);
    CloseAndFree();
    return;
  }
  ShowKind(OptionCount, Kind);
  RenderWindow(handler);
}

void Tvex_Pop_5::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (closed_)
    return;
  if (Kind == 254) {
    const int32_t len = static_cast<int32_t>(kResultsLink[0].size());
    // A hidden page ignores its link, so a second prompt cannot be opened over the first.
    if (PageEnabled && x - Left >= 60 && x - Left <= 60 + 8 * len + 2 && y - Top >= 80 && y - Top <= 96)
      ChooseOption(1);
    return;
  }
  // Kinds 252 and 253 are plain text with nothing to choose.
  if (IsPageKind(Kind))
    return;
  if (const int32_t row = RowAt(x, y, 42))
    ChooseOption(row);
}

// A caller that goes on to fill StartTime or PageLines must check the result, since null means the
// open popup belongs to an earlier request.
Tvex_Pop_5 *OpenPop5(int32_t count, int32_t kind, bool reuse) {
  if (Vex_Pop_5 && !reuse)
    return nullptr;
  formkit::EnsureWindow(Vex_Pop_5).ShowKind(count, kind);
  return Vex_Pop_5;
}

// The general cross-server handler gets the click first, and one it takes counts as handled. The
// count 5 offers the full list of kContestQueries.
bool ContestNpcClick(int32_t npcId) {
  if (CrossServerNpcClick(npcId))
    return true;
  if (!CrossServerMode() || !zu_SceneCtrl || zu_SceneCtrl->SceneNo != 15044 || npcId != 41247)
    return false;
  OpenPop5(5, 255, true);
  return true;
}

} // namespace zu
