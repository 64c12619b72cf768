// What the control bar draws every frame: the vitals panel in its full and
// compact layouts, the slot-row frames and page numbers, the clock, the
// information line, a game master's scene line, the hunt counter, the hints
// under the mouse and the counters of events and special battles.
#include <algorithm>
#include <ctime>

#include "base/clock.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/menu_actions.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"

#include "base/datetime.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "platform/system.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

const char *const kPeriodNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
// Indexed directly by HuntKind; the empty entry 0 keeps kinds 1..4 in place.
const char *const kHuntNames[5] = {"", "盗贼", "妖物", "黄金猪", "鬼怪"};
const char *const kRankThresholds[4] = {"0", "1260", "900", "540"};
// The three sides of the three-sided events.
const char *const kSideNames[3] = {"青龙会", "白虎堂", "朱雀门"};
// One line of eight characters for each turn; VerseChar picks the line by Turn and the character
// by slot.
const char *const kVerse[20] = {"夫为剑者示之以虚", "摇挽得宜展放得当", "回环上下或左或右", "圆转自如轻捷便利",
                                "避虚就实以短破长", "行云流水任意为之", "电掣昆吾遥晃太阳", "一升一降错步身藏",
                                "摇头进步风驰雷响", "滚千连环上下兼防", "左进青龙双指探爪", "右行单凤独挑朝阳",
                                "撒花盖顶能遮前后", "马步之中作用此方", "蝴蝶双飞疾射少阳", "梨花舞袖飘忽无向",
                                "凤凰扬翅乾坤变幻", "掠膀连肩独劈雨旁", "进步满空明月光华", "野马回头剑气长江"};
const char *const kBarLabels[4] = {"精 ", "气 ", "神 ", "内力 "};
const char *const kStatusLabels[7] = {"饮食 ", "饮水 ", "金钱 ", "状态 ", "善恶 ", "学点 ", "实战 "};
// Paint places the icons and DrawHints their hover areas from this table, so moving an entry moves
// both.
constexpr int32_t kStatusIconX[7] = {5, 28, 50, 71, 94, 115, 138};
// Shared in the same way by DrawVitals and the hints of the compact bars.
constexpr int32_t kCompactBarX[4] = {6, 46, 85, 124};
// The hunt counter's rows (100 above the bar's top for kinds 1..3 in chat
// view state 0, else 60) fall on the clock's time, or in state 0 on the
// second message window under it: the counter goes up to stand a
// large-font line above the clock's picture, so that neither the time nor
// the window's lines are written over.
constexpr int32_t kAboveTheClock = 66 + 26;

// A shown widget holds the point with itself or with a shown child, which
// may stand outside its window (the resource radar's buttons hang below it).
bool HoldsPoint(const Tzu_GrBasic &w, int32_t x, int32_t y) {
  // A hidden widget ends the search for its whole branch: its children are not asked, even if
  // their own Visible is set.
  if (!w.Visible)
    return false;
  if (PtInRectXY(w.ScreenRect(), x, y))
    return true;
  for (int32_t i = 0; i < w.Children.Count(); ++i)
    if (const Tzu_GrBasic *c = w.Children.Get(i); c && HoldsPoint(*c, x, y))
      return true;
  return false;
}

// A window above the bar holds the point: the bar's hints are about the
// bar, and one drawn there would stand under that window's buttons (the
// resource radar's two stand over the clock).
bool WindowAboveAt(const Tzu_MenuHandler &handler, const Tzu_GrBasic &bar, int32_t x, int32_t y) {
  // Forms later in the list count as standing above the bar. When the bar is not in the list,
  // nothing covers it and its hints are drawn.
  const int32_t own = handler.Forms.IndexOf(&bar);
  if (own < 0)
    return false;
  for (int32_t i = own + 1; i < handler.Forms.Count(); ++i)
    if (const Tzu_GrBasic *w = handler.Forms.Get(i); w && HoldsPoint(*w, x, y))
      return true;
  return false;
}

void Text(int32_t x, int32_t y, uint16_t colour, const std::string &s, uint8_t font = kFontSmall, uint8_t style = 0,
          int32_t width = 400) {
  GuiCanvas().DrawText(font, x, y, style, colour, 0, width, 15, s, true);
}

// The verse character of slot 1..8 of turn 1..20 (two bytes each).
std::string VerseChar(int32_t turn, int32_t slot) {
  if (turn < 1 || turn > 20 || slot < 1 || slot > 8)
    return std::string();
  // Slot 3, for example, starts at byte 4. The range check above keeps the index inside the table
  // and substr from throwing.
  return std::string(kVerse[turn - 1]).substr(static_cast<std::size_t>((slot - 1) * 2), 2);
}

// The local time as Now() tells it (a test's own clock in a test run).
bool LocalTime(std::tm &out) {
  // Date and time are both decoded from this one reading, so they cannot fall on two sides of
  // midnight.
  const TDateTime now = Now();
  const DateParts d = DecodeDate(now);
  const TimeParts t = DecodeTime(now);
  // Year 0 is taken as a date that could not be decoded; the callers then draw no time or date.
  if (d.year == 0)
    return false;
  out = std::tm{};
  // std::tm counts years from 1900 and months from 0, and DrawHints adds both back. The weekday
  // and day of the year stay 0 and must not be read from this result.
  out.tm_year = d.year - 1900;
  out.tm_mon = d.month - 1;
  out.tm_mday = d.day;
  out.tm_hour = t.hour;
  out.tm_min = t.min;
  out.tm_sec = t.sec;
  return true;
}

// The vitals as drawn: in battle kinds 11, 13 and 15 the battle's values.
VitalsPair BarValues(int32_t bar, const BattleView &battle) {
  // In these three kinds only bars 1 and 3 can follow the battle; bars 0 and 2 always read 1000 of
  // 1000 and so are drawn full. In other battles, and outside battle, the character's own vitals
  // are used.
  const bool special = battle.exists && (battle.kind == 11 || battle.kind == 13 || battle.kind == 15);
  if (!special)
    return OwnVitals(bar);
  switch (bar) {
  case 1:
    // Kind 15 measures life against a fixed 1000; lifeMax only decides whether the life is shown
    // or counts as 0.
    if (battle.kind == 15)
      return battle.lifeMax > 0 ? VitalsPair{battle.life, 1000} : VitalsPair{0, 1000};
    return {battle.life, battle.lifeMax};
  case 3:
    if (battle.kind == 11)
      return {battle.innerForce, 1000};
    if (battle.kind == 13)
      return {battle.innerForce, battle.fighterInnerForceMax};
    return {1000, 1000};
  default:
    return {1000, 1000};
  }
}

} // namespace

int32_t Tzu_ControlForm::BarFill(int64_t current, int64_t maximum, int32_t width) {
  // This test comes first, so a positive value with a maximum of 0 fills the bar, and the next
  // test keeps the division from a maximum of 0 or less. 50 of 200 at width 136 gives 50 * 136 /
  // 200 = 34. The result is rounded down, so a small value such as 1 of 200 gives 0 and no bar.
  if (current >= maximum && current > 0)
    return width;
  if (maximum <= 0 || current <= 0)
    return 0;
  return static_cast<int32_t>(current * width / maximum);
}

// The widths are minimums: 12 and 345 give "   12,  345", and a number of more than five digits is
// not cut but pushes the rest to the right.
std::string Tzu_ControlForm::PositionText(int32_t x, int32_t y) { return Format("%5d,%5d", x, y); }

// Month and day come in counted from 0 and get one more blank below 10, which keeps the columns in
// line: (0, 8, 0, 2) gives " 1月  9日 子时 2刻". A period outside 0..11 leaves its name out but keeps
// the 时.
std::string Tzu_ControlForm::GameDateText(int32_t monthIndex, int32_t dayIndex, int32_t period, int32_t quarter) {
  const int32_t month = monthIndex + 1;
  const int32_t day = dayIndex + 1;
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  std::string s = (month <= 9 ? " " : "") + IntToStr(month) + "月";
  s += (day <= 9 ? "  " : " ") + IntToStr(day) + "日";
  s += std::string(" ") + (period >= 0 && period < 12 ? kPeriodNames[period] : "") + "时";
  s += " " + IntToStr(quarter) + "刻";
  LANYU_STRING_INSERT_END
  return s;
}

// Asks the numbered conditions alone; the resistance texts and the pregnancy that GetConditionText
// also lists do not count here.
bool Tzu_ControlForm::HasAnyCondition() const {
  for (int32_t i = 1; i <= 27; ++i)
    if (OwnCondition(i) != 0)
      return true;
  return false;
}

std::string Tzu_ControlForm::GetConditionText() const {
  std::string s;
  for (int32_t i = 1; i <= 27; ++i)
    if (OwnCondition(i) != 0)
      s += ConditionName(i) + " ";
  // The character window's two resistance texts, each followed by a blank
  // when shown, as the conditions are.
  for (const char *text : {"general poison text", "item poison text"})
    if (const std::string t = HudTextOf(text); !t.empty())
      s += t + " ";
  if (OwnPregnant())
    s += "怀孕中";
  // The fallback stands only when no condition, resistance text or pregnancy added anything.
  return s.empty() ? "无" : s;
}

bool Tzu_ControlForm::IsGhostHuntActive() const {
  const int32_t map = OwnSceneNumber();
  // Map 3306 is not part of the ghost hunt, although its neighbours on both sides are.
  return HuntKind == 4 && ((map >= 3301 && map <= 3305) || map == 3307);
}

void Tzu_ControlForm::DrawVitals(int32_t x, int32_t y) {
  TGuiCanvas &c = GuiCanvas();
  const BattleView battle = CurrentBattle();
  const bool compact = CompactVitals != 0;
  for (int32_t bar = 0; bar < 4; ++bar) {
    const VitalsPair v = BarValues(bar, battle);
    int32_t picture = compact ? Pictures.compactBars[static_cast<std::size_t>(bar)]
                              : Pictures.fullBars[static_cast<std::size_t>(bar)];
    // Bar 1 changes its picture under condition 23 or 27, with 23 going first when both hold. The
    // replacement is the same picture in both layouts.
    if (bar == 1) {
      if (OwnCondition(23) >= 1)
        picture = Pictures.qiCondition23;
      else if (OwnCondition(27) >= 1)
        picture = Pictures.qiCondition27;
    }
    const int32_t width = compact ? 31 : 136;
    const int32_t height = compact ? 18 : 15;
    const int32_t fill = BarFill(v.current, v.maximum, width);
    const int32_t bx = compact ? x + kCompactBarX[bar] : x + 13;
    // In the full layout the four bars stand 23 apart, from y - 97 down to y - 28. DrawHints
    // repeats these positions and sizes for its hover areas, so change both together.
    const int32_t by = compact ? y - 24 : y - 97 + 23 * bar;
    // The source is the right-hand part of the picture, drawn at the bar's left edge: a fill of 34
    // out of 136 copies columns 102 to 136 to bx. The picture's right end thus moves with the
    // value, and it is the left part that is cut off.
    if (fill > 0)
      c.DrawPictureRect(picture, true, {width - fill, 0, width, height}, bx, by);
  }
}

void Tzu_ControlForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const int32_t x = Left;
  const int32_t y = Top;
  if (CompactVitals) {
    c.DrawPicture(Pictures.compactPanel, true, x, y - 66);
    for (int32_t i = 0; i < 4; ++i)
      c.DrawPicture(Pictures.compactFrame, true, x + 2 + 39 * i, y - 27);
  } else {
    c.DrawPicture(Pictures.fullPanel, true, x, y - 108);
    c.DrawPicture(Pictures.panelTop, true, x, y - 174);
    for (int32_t i = 0; i < 7; ++i)
      c.DrawPicture(Pictures.statusIcons[static_cast<std::size_t>(i)], true, x + kStatusIconX[i], y - 131);
    for (int32_t i = 0; i < 4; ++i)
      c.DrawPicture(Pictures.fullFrame, true, x + 8, y - 100 + 23 * i);
  }
  // Comes after the panels and frames, so that the fills lie on top of them.
  DrawVitals(x, y);
  int32_t infoY = y - 130;
  if (RowsHidden) {
    c.DrawPicture(Pictures.rowsTop, true, x + 162, y - 53);
    c.DrawPicture(Pictures.rowsBottom, true, x + 162, y - 22);
    // The top frame piece moves from y - 139 to y - 53 when the rows are hidden; the information
    // line goes down by the same 86 to stay inside it.
    infoY += 86;
  } else {
    c.DrawPicture(Pictures.rowsTop, true, x + 162, y - 139);
    c.DrawPicture(Pictures.rowsMiddle, true, x + 162, y - 108);
    c.DrawPicture(Pictures.rowsBottom, true, x + 162, y - 22);
    // Without settings the page number reads 1.
    Text(x + 169, y - 96, 0xFFFF, IntToStr(zu_GameSet ? zu_GameSet->currentPage : 1));
  }
  // In chat view state 0 the clock stands on the second message window, otherwise on the bar's own
  // top. DrawHints works out the same base for its hover area.
  const int32_t clockBase = ChatViewState == 0 ? SecondWindowTop() : y;
  c.DrawPicture(Pictures.clock, true, x + 548, clockBase - 66);
  // The clock and the information row are laid out only where the frame
  // is drawn (a part of it may leave them out); each text wraps at 400.
  std::tm now{};
  if (c.Shows({x + 686, clockBase - 46, x + 1094, clockBase - 18}) && LocalTime(now))
    GuiCanvas().DrawText(kFontSmall, x + 690, clockBase - 42, 0, 0xFFFF, 0, 400, 20,
                         Format("%.2d:%.2d", now.tm_hour, now.tm_min), true);
  if (c.Shows({x + 170, infoY - 4, x + 790, infoY + 34})) {
    Text(x + 174, infoY, 0xFFFF, SceneName);
    int32_t px = 0, py = 0;
    if (OwnWorldPosition(px, py))
      Text(x + 234, infoY, 0xFFFF, PositionText(px, py));
    GameCalendar cal;
    if (CurrentGameCalendar(cal))
      Text(x + 386, infoY, 0xFFFF, GameDateText(cal.monthIndex, cal.dayIndex, cal.period, cal.quarter));
  }
  // The two lines stand where the slot rows are, so they go away together with the rows.
  if (OwnGameMasterFlag() && IsListedGmId(0) && !RowsHidden) {
    Text(x + 192, y - 90, 0xF800, IntToStr(zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0));
    Text(x + 192, y - 70, 0xF800, "战:" + LoadedSceneDataName());
  }
  // Kind 4 shows its counter without HuntShown; kinds 1 to 3 need it. The range test also keeps
  // the index inside kHuntNames.
  if (HuntKind >= 1 && HuntKind <= 4 && (HuntKind == 4 || HuntShown)) {
    const std::string hunt = std::string("剩余") + kHuntNames[HuntKind] + "：" + IntToStr(HuntRemaining);
    const int32_t row = HuntKind == 4 || ChatViewState != 0 ? y - 60 : y - 100;
    // The smaller y is the higher place. In chat view state 1 clockBase is y, so the row at y - 60
    // gives way to y - 92.
    Text(x + 570, std::min(row, clockBase - kAboveTheClock), 0xFC00, hunt, kFontLarge);
  }
  // The check belongs here: DrawEventCountersFor goes by kind and map and does not ask whether the
  // battle exists.
  if (CurrentBattle().exists)
    DrawEventCounters();
}

void Tzu_ControlForm::DrawEventCounters() { DrawEventCountersFor(CurrentBattle()); }

void Tzu_ControlForm::DrawEventCountersFor(const BattleView &b) {
  const uint16_t yellow = 0xFFE0, orange = 0xFC00, red = 0xF800, cyan = 0x07FF;
  auto outlined = [](int32_t x, int32_t y, uint16_t colour, const std::string &s) {
    Text(x, y, colour, s, kFontSmall, 1);
  };
  // The positions below are fixed screen coordinates and do not follow the bar's Left and Top;
  // only kind 29 takes its height from a button.
  switch (b.kind) {
  case 5:
  case 25:
    // Kind 5 has counters on maps 9606 to 9613 only, while kind 25 shows them on any map.
    if (b.kind == 5 && (b.map < 9606 || b.map > 9613))
      break;
    outlined(700, 14, yellow, "人斩值:" + IntToStr(OwnKillValue()));
    for (int32_t n = 1; n <= 5; ++n) {
      const KillLine e = OwnKillEntry(n);
      // The battles of kind 5 list only the entries that counted a kill.
      if (b.kind == 5 && e.count == 0)
        continue;
      // The row follows the entry's number, so a skipped entry leaves a gap and the others keep
      // their place: entry 3 is at 200 + 42 = 242.
      outlined(b.kind == 5 ? 600 : 650, 200 + 14 * n, yellow, Format("%d. %s: %d", n, e.name, e.count));
    }
    if (b.kind == 25)
      for (int32_t n = 1; n <= 5; ++n) {
        const KillLine e = OwnSchoolKillEntry(n);
        outlined(650, 350 + 14 * n, yellow, Format("%d. %s: %d", n, e.name, e.count));
      }
    break;
  case 14:
    switch (b.map) {
    case 211200:
      Text(460, 14, orange, "累积击杀的NPC数量:" + IntToStr(NpcKillCount), kFontLarge);
      break;
    case 211400: {
      // A rank outside 0..3 leaves the threshold blank instead of reading past the table.
      const std::string threshold = RankIndex < 4 ? kRankThresholds[RankIndex] : "";
      Text(460, 14, orange, "累积分数:" + IntToStr(Score) + " ≥" + threshold, kFontLarge);
      if (Phase == 1 && Turn >= 1 && Turn <= 20) {
        for (int32_t n = 1; n <= 8; ++n) {
          const auto &marks = SlotMarks[static_cast<std::size_t>(n - 1)];
          // One mark of the three is enough to show the slot's character. Only the first eight of
          // the fifteen slots are read, as a verse has eight characters; they stand 40 apart, from
          // x 200 to 480.
          if (marks[0] || marks[1] || marks[2])
            Text(160 + 40 * n, 160, orange, VerseChar(Turn, n), kFontLarge);
        }
        const uint32_t seconds = TicksBetween(TurnStart, zu_NowTime) / 1000;
        // The number counts up from 0 and is drawn through 12, that is until 13 full seconds have
        // passed, or until the turn is closed.
        if (!TurnClosed && seconds <= 12)
          Text(430, 240, red, IntToStr(seconds), kFontLarge, 0, 200);
      }
      break;
    }
    case 251200:
    case 251301:
      Text(580, 14, red, "击杀数量:" + IntToStr(b.killCount));
      break;
    case 1713300:
      if (!BannerText.empty()) {
        // Drawing is what removes an expired banner here: the text stays stored until this branch
        // runs again. The max keeps a negative duration from turning into a huge unsigned one.
        if (TicksPassed(BannerStart, zu_NowTime, static_cast<uint32_t>(std::max(BannerSeconds, 0)) * 1000u))
          BannerText.clear();
        else
          Text(255, 14, orange, BannerText, kFontLarge);
      }
      if (SecondPhase == 2 && SecondPhaseStart != 0) {
        const uint32_t seconds = TicksBetween(SecondPhaseStart, zu_NowTime) / 1000;
        // The count runs up to 10; once 11 full seconds have passed, this draw itself ends the
        // phase. It clears all the slot marks as well, the same ones map 211400 reads for its
        // verse. A start of 0 means that no count is running.
        if (seconds > 10) {
          SecondPhase = 0;
          SecondPhaseStart = 0;
          SlotMarks = {};
        } else {
          Text(430, 240, red, IntToStr(seconds), kFontLarge, 0, 200);
        }
      }
      break;
    case 1713400:
      Text(260, 14, orange, "成功护送:" + IntToStr(b.escorted) + "位村民逃离", kFontLarge);
      Text(580, 14, red, "「被杀死村民数量」:" + IntToStr(b.villagersKilled));
      break;
    case 1736404:
      outlined(700, 14, yellow, "歼敌数:" + IntToStr(b.enemiesKilled));
      break;
    case 1736603:
      outlined(634, 14, yellow, "目前捡取火把:" + IntToStr(b.torches) + "/30");
      break;
    default:
      break;
    }
    break;
  case 23:
  case 31: {
    static constexpr int32_t kSideX[3] = {120, 350, 580};
    const uint16_t colours[3] = {yellow, orange, cyan};
    for (std::size_t i = 0; i < 3; ++i)
      outlined(kSideX[i], 14, colours[i], std::string(kSideNames[i]) + ":" + IntToStr(b.sideCounts[i]));
    break;
  }
  case 26: {
    static constexpr TPoint kLineAt[3] = {{10, 6}, {420, 6}, {10, 22}};
    for (std::size_t i = 0; i < 3; ++i) {
      const TContestLine &l = ContestLines[i];
      // A line without a name is unused and skipped; the other two keep their fixed places.
      if (l.name.empty())
        continue;
      const TPoint p = kLineAt[i];
      outlined(p.X, p.Y, yellow, l.name);
      outlined(p.X + 146, p.Y, yellow, "等级:" + IntToStr(l.level));
      outlined(p.X + 236, p.Y, yellow, "熟练度:" + IntToStr(l.proficiency));
    }
    break;
  }
  case 28:
    if (b.map < 1739000 || b.map > 1739600)
      break;
    if (!StageSession())
      break;
    {
      const TStageSession::TContestPlaces &cp = StageSession()->ContestPlaces;
      for (int32_t i = 0; i < 3; ++i) {
        const TStageSession::TContestPlace &p = cp.places[static_cast<std::size_t>(i)];
        // A vacant place still takes its row, so the ranks below it do not move up.
        const std::string held = p.present ? p.name + "(" + IntToStr(p.value) + ")" : std::string("从缺");
        outlined(10, 5 + 16 * i, yellow, "第" + IntToStr(i + 1) + "名:" + held);
      }
      // The next row after the three places: 5 + 16 * 3 = 53.
      outlined(10, 53, yellow, "自 己:" + IntToStr(cp.ownValue));
    }
    break;
  case 29:
    // The text follows BirdModeButton up and down, so that button must exist before a battle of
    // kind 29 is drawn.
    Text(596, BirdModeButton->Top + 550, orange, "剩余圣诞树:" + IntToStr(b.trees), kFontLarge);
    break;
  default:
    break;
  }
}

void Tzu_ControlForm::DrawHints(Tzu_MenuHandler &handler) {
  const int32_t mx = handler.MouseX;
  const int32_t my = handler.MouseY;
  const int32_t x = Left;
  const int32_t y = Top;
  const bool covered = WindowAboveAt(handler, *this, mx, my);
  auto hint = [covered](int32_t hx, int32_t hy, const std::string &text) {
    if (covered)
      return;
    // The width is reckoned at 8 pixels for each byte plus a margin of 2 on both sides: a text of
    // 10 bytes gets a box of 84.
    const int32_t w = static_cast<int32_t>(text.size()) * 8 + 4;
    GuiCanvas().FillRect({hx, hy, hx + w, hy + 19}, 0xFFE0);
    GuiCanvas().DrawText(kFontSmall, hx + 2, hy + 2, 0, 0x0841, 0xFFE0, w, 19, text, true);
  };
  if (!RowsHidden) {
    // This band is given in screen coordinates, unlike the other areas here, and fits a bar whose
    // top is at 600. Moving the bar means changing these numbers too.
    if (mx >= 190 && mx < 518 && my >= 537 && my < 569) {
      // The row's gaps belong to the bar; a slot under the mouse keeps the
      // hover (its tooltip, drops, clicks and uses need it).
      if (!OwnsButton(dynamic_cast<Tzu_GrBasic *>(handler.Hover)))
        handler.Hover = this;
      const int32_t page = zu_GameSet ? zu_GameSet->shortcutSlotPage : 1;
      Text(x + 166, y - 50, 0xFFFF, Format("%.2d", page));
    }
    const std::pair<Tzu_Button *, const char *> pageHints[4] = {{CommandPageUpButton, "Ctrl+↑"},
                                                                {CommandPageDownButton, "Ctrl+↓"},
                                                                {ShortcutBackButton, "Ctrl+←"},
                                                                {ShortcutForwardButton, "Ctrl+→"}};
    for (const auto &[button, text] : pageHints)
      if (PtInRectXY(button->ScreenRect(), mx, my))
        hint(mx, my - 20, text);
  }
  // Must stay equal to the height at which Paint writes the time, or the date would open beside
  // the clock instead of over it.
  const int32_t clockY = (ChatViewState == 0 ? SecondWindowTop() : y) - 42;
  if (!covered && mx >= x + 690 && mx < x + 730 && my >= clockY && my < clockY + 20) {
    std::tm now{};
    GameCalendar cal;
    CurrentGameCalendar(cal);
    if (LocalTime(now)) {
      // On the bar's near-black, not see-through: the clock's own time
      // stands under the date and would run through it.
      const std::string date = Format("%d年%d月%d日", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday) + "澜屿" +
                               IntToStr(cal.year + 1) + "年";
      GuiCanvas().DrawText(kFontSmall, x + 580, clockY, 0, 0xFFFF, 0x0841, static_cast<int32_t>(date.size()) * 8, 20,
                           date, false);
    }
  }
  if (ChatViewState == 0)
    GuiCanvas().DrawText(kFontSmall, x + 765, clockY, 0, 0xFFFF, 0x0841, 40, 20, InputMethodName().substr(0, 4), false);
  if (!CompactVitals) {
    for (int32_t i = 0; i < 7; ++i) {
      const int32_t ix = x + kStatusIconX[i];
      // Each area is 20 wide and the icons stand at least 21 apart, so two status hints cannot
      // open at once. It starts two pixels above the icon's picture.
      if (mx >= ix && mx < ix + 20 && my >= y - 133 && my < y - 115) {
        // Entry 3 is the condition list, which is text; the other six are numbers.
        const std::string value = i == 3 ? GetConditionText() : IntToStr(OwnStatusValue(i));
        hint(mx, my - 20, kStatusLabels[i] + value);
      }
    }
  }
  const BattleView battle = CurrentBattle();
  for (int32_t bar = 0; bar < 4; ++bar) {
    // The same rectangles DrawVitals fills at full width: 31 by 18 in the compact layout, 136 by
    // 15 in the full one.
    const TRect r = CompactVitals ? TRect{x + kCompactBarX[bar], y - 24, x + kCompactBarX[bar] + 31, y - 6}
                                  : TRect{x + 13, y - 97 + 23 * bar, x + 149, y - 82 + 23 * bar};
    if (PtInRectXY(r, mx, my)) {
      // Read through BarValues, so the hint gives the numbers behind the drawn bar, including the
      // battle's own in kinds 11, 13 and 15.
      const VitalsPair v = BarValues(bar, battle);
      hint(mx, my - 20, kBarLabels[bar] + IntToStr(v.current) + "/" + IntToStr(v.maximum));
    }
  }
}

void Tzu_ControlForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  RenderChildren(handler);
  // Last, so that the hints lie over the bar's buttons and slots, which RenderChildren has just
  // drawn.
  DrawHints(handler);
}

} // namespace zu
