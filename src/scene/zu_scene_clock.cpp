// The game calendar and the day and night lighting. One quarter (ke) lasts
// 75 s; eight quarters make a two-hour period, twelve periods a day, thirty
// days a month and twelve months a year. The server sets the quarter count;
// between its updates the client advances it by at most three quarters.
#include <algorithm>
#include <iterator>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "data/zu_sound.h"
#include "scene/scene_tables.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"

namespace zu {

uint32_t GameKe = 0;

namespace {

constexpr uint32_t kQuarterMs = 75000;
constexpr uint32_t kQuartersPerDay = 96;
constexpr uint32_t kQuartersPerMonth = 2880;
constexpr uint32_t kQuartersPerYear = 34560;

// Light level and tint (red, green, blue) of each two-hour period; period 0
// lies around midnight.
constexpr int32_t kLight[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
constexpr int32_t kTintRed[12] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0};
constexpr int32_t kTintGreen[12] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr int32_t kTintBlue[12] = {5, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 5};

int32_t TintOf(int32_t red, int32_t green, int32_t blue) { return red * 2048 + green * 32 + blue; }

// The 20-pixel scenes the clock lights (every map of 16-pixel cells is lit,
// and every house interior), as ranges.
struct TSceneRange {
  int32_t first, last;
};
constexpr TSceneRange kLitScenes[] = {
    {4, 4},         {14, 14},       {20, 24},       {56, 60},       {66, 66},       {88, 88},       {1100, 1100},
    {1200, 1205},   {1300, 1308},   {1400, 1401},   {1500, 1504},   {1510, 1510},   {1600, 1607},   {1615, 1615},
    {1700, 1702},   {1900, 1901},   {2100, 2102},   {2107, 2108},   {2200, 2201},   {2203, 2203},   {2208, 2208},
    {2210, 2217},   {2300, 2305},   {2400, 2402},   {2412, 2414},   {2449, 2450},   {2500, 2501},   {2800, 2803},
    {2806, 2810},   {2851, 2864},   {3100, 3101},   {3103, 3103},   {3200, 3201},   {3300, 3308},   {3400, 3400},
    {3500, 3501},   {3505, 3509},   {3701, 3701},   {3706, 3706},   {3708, 3708},   {3800, 3802},   {3809, 3809},
    {4100, 4100},   {4108, 4109},   {4200, 4202},   {4300, 4302},   {4400, 4400},   {4500, 4501},   {4506, 4506},
    {4600, 4600},   {4802, 4802},   {4901, 4901},   {5100, 5100},   {5200, 5200},   {5301, 5303},   {6100, 6100},
    {6110, 6116},   {6200, 6200},   {6300, 6301},   {6304, 6304},   {6400, 6400},   {6450, 6450},   {7101, 7102},
    {7111, 7114},   {7201, 7201},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {7309, 7309},   {8100, 8106},
    {8132, 8135},   {9601, 9613},   {10100, 10102}, {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309},
    {10400, 10400}, {10701, 10706}, {21000, 21000}, {22000, 22000},
};

bool InLitList(int32_t scene) {
  return std::any_of(std::begin(kLitScenes), std::end(kLitScenes),
                     [scene](const TSceneRange &r) { return scene >= r.first && scene <= r.last; });
}

} // namespace

void Tzu_SceneCtrl::SetGameTime(uint32_t ke) {
  const uint32_t b = ke % 4;
  GameKe = ke - b;
  // The dropped quarters are counted again by the local advance.
  ClockBase = zu_NowTime - b * kQuarterMs;
  UpdateCalendar();
}

void Tzu_SceneCtrl::SetGameTimeExact(int32_t ke) {
  if (ke < 0)
    throw ERangeError("game time " + std::to_string(ke));
  GameKe = static_cast<uint32_t>(ke);
  ClockBase = zu_NowTime;
}

void Tzu_SceneCtrl::UpdateCalendar() {
  const uint32_t e = TicksBetween(ClockBase, zu_NowTime);
  // The local advance stops after three quarters until the server speaks.
  const uint32_t c = std::min<uint32_t>(e / kQuarterMs, 3);
  const uint64_t v = uint64_t{GameKe} + c;
  const uint64_t year = v / kQuartersPerYear;
  if (year > 0xFFFF)
    throw ERangeError("game year " + std::to_string(year));
  const uint8_t oldPeriod = Period;
  const uint8_t oldQuarter = Quarter;
  Year = static_cast<uint16_t>(year);
  Month = static_cast<uint8_t>((v % kQuartersPerYear) / kQuartersPerMonth);
  Day = static_cast<uint8_t>((v % kQuartersPerMonth) / kQuartersPerDay);
  Period = static_cast<uint8_t>((v % kQuartersPerDay) / 8);
  Quarter = static_cast<uint8_t>(v % 8);
  if (Quarter == 0)
    QuarterEdgeTime = ClockBase + c * kQuarterMs; // the start of this quarter
  else if (Quarter == 7)
    QuarterEdgeTime = ClockBase + (c + 1) * kQuarterMs; // the end of this quarter
  if (Period != oldPeriod)
    OnPeriodChanged();
  if (Quarter != oldQuarter)
    OnQuarterChanged();
}

int32_t Tzu_SceneCtrl::GetMinuteOfDay() const {
  // Not wrapped at 1,440: the timetables read past midnight as it comes.
  return static_cast<int32_t>((GameKe % kQuartersPerDay) * 15 + TicksBetween(ClockBase, zu_NowTime) / 5000);
}

void Tzu_SceneCtrl::OnPeriodChanged() {
  if (zu_NPCManager)
    zu_NPCManager->OnPeriodChange(Period);
}

void Tzu_SceneCtrl::OnQuarterChanged() {
  if (SceneNo == 3313 || SceneNo == 3324 || SceneNo == 3501 || SceneNo == 9113) {
    if (zu_NPCManager)
      zu_NPCManager->OnQuarterChange();
  }
}

void Tzu_SceneCtrl::UpdateLighting() {
  const uint32_t now = zu_NowTime;
  const bool lit = InLitList(SceneNo) || (SceneNo >= 21000 && SceneNo <= 22999);
  // The thunderstorm flicker: bursts of 30 steps, then 38 s of quiet ending
  // with the thunder.
  if (Lightning == 1 && LightningTime != 0) {
    const uint32_t d = TicksBetween(LightningTime, now);
    if (FlashCount >= 30) {
      if (d > 38000) {
        PlaySoundEffect("lighten", true);
        LightningTime = now;
        FlashCount = 0;
      }
    } else {
      const uint32_t r = static_cast<uint32_t>(Random(300)) + 1;
      if (d > r) {
        if (d >= 301)
          LightningTime = now;
        SetBrightness(78);
        return;
      }
      LightningTime = now;
      ++FlashCount;
    }
  }
  int32_t warKind = 0, battleMap = 0;
  const bool fight = BattleLinks().fight && BattleLinks().fight(warKind, battleMap);
  const bool building = FeatureLinks().shipBuildingOpen && FeatureLinks().shipBuildingOpen();
  if ((!lit && Kind != skMap16) || (fight && warKind == 5) || (building && Kind == skShipBuilding) ||
      (SceneNo >= 9601 && SceneNo <= 9613) || Kind == skDiceTable || Kind == skHeadquartersLayout) {
    Brightness = 64;
    Tint = 0;
    return;
  }
  const int32_t p = Period % 12;
  auto blend = [](const int32_t *x, int32_t a, int32_t b, uint32_t wa, uint32_t wb) {
    return static_cast<int32_t>((static_cast<uint32_t>(x[a]) * wa + static_cast<uint32_t>(x[b]) * wb) / 150000u);
  };
  auto apply = [&](int32_t other, uint32_t wOwn, uint32_t wOther) {
    Brightness = blend(kLight, p, other, wOwn, wOther);
    Tint = TintOf(blend(kTintRed, p, other, wOwn, wOther), blend(kTintGreen, p, other, wOwn, wOther),
                  blend(kTintBlue, p, other, wOwn, wOther));
  };
  if (Quarter == 0) {
    // Blends in from the previous period.
    const uint32_t d = std::min(TicksBetween(QuarterEdgeTime, now), kQuarterMs);
    apply(p == 0 ? 11 : p - 1, d + kQuarterMs, kQuarterMs - d);
  } else if (Quarter == 7) {
    // Blends out toward the next period.
    const uint32_t left = static_cast<int32_t>(QuarterEdgeTime - now) > 0 ? QuarterEdgeTime - now : 0;
    const uint32_t d = std::min(left, kQuarterMs);
    apply(p == 11 ? 0 : p + 1, d + kQuarterMs, kQuarterMs - d);
  } else {
    Brightness = kLight[p];
    Tint = TintOf(kTintRed[p], kTintGreen[p], kTintBlue[p]);
  }
}

} // namespace zu
