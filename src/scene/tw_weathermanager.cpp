/*
 * Runs falling-particle weather: it chooses whether a scene gets snow, builds a set of particles
 * with their pictures, and moves and draws them against the map view. Start selects a row of the
 * kind table and Build fills Particles, Pictures and Curve from it. After that RunFrame calls Step
 * and then DrawAll, so drawing uses the positions of the same frame. Each particle keeps a base
 * point and a start time, and its place is worked out from the share of its period that has
 * passed. Kind 10 shares this machinery but works in screen coordinates and stays idle until
 * Burst.
 */
#include "scene/tw_weathermanager.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "base/pmath.h"
#include "base/pstring.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/scene_links.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"

namespace zu {

TWeatherSetting CurrentWeather;
std::unique_ptr<TW_WeatherManager> W_WeatherManager;
std::unique_ptr<TW_WeatherManager> W_PieceWeatherManager;

namespace {

constexpr uint8_t kPieces = 10;

// One row per kind. A particle's period is periodBase plus a random part below periodSpread, so
// kind 1 gets 3000 to 3499; its landing time is made the same way from landBase and landSpread.
struct TKindInfo {
  const char *package;
  int32_t groups, frames;
  std::array<int32_t, 3> counts; // for strength 1, 2, 3
  bool sine;                     // else every curve entry is 1
  uint32_t periodBase, periodSpread;
  uint32_t landBase, landSpread;
};

// Kinds 1 to 10.
constexpr std::array<TKindInfo, 10> kKinds = {{
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc3.mrg", 5, 4, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve.mrg", 5, 5, {8, 25, 50}, false, 600, 4000, 1500, 800},
    {"pic\\ItemNpc6.mrg", 7, 6, {200, 200, 200}, true, 600, 1000, 1500, 800},
}};

// These three tables are indexed by particle group 0 to 4. A higher group sways wider, drops
// further per period and, at strengths 2 and 3, has a ground line at least as low, measured in
// pixels from the top of the view.
constexpr std::array<int32_t, 5> kSway = {2, 4, 6, 8, 10};
constexpr std::array<int32_t, 5> kDrop = {60, 70, 80, 90, 100};
constexpr std::array<int32_t, 5> kGroundLine = {150, 250, 250, 400, 450};

const TKindInfo *InfoOf(uint8_t kind) { return kind >= 1 && kind <= 10 ? &kKinds[kind - 1] : nullptr; }

int32_t Nearest(double v) { return static_cast<int32_t>(Round(v)); }

// Without a map controller the origin is (0, 0), so map and screen coordinates coincide.
void ViewOrigin(int32_t &vx, int32_t &vy) {
  vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0;
  vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
}

// The battles on maps 5633..5640 of battle kind 3 let the snow fall fast.
bool FastFallBattle() {
  int32_t warKind = 0, battleMap = 0;
  return SceneLinks().battleSetup && SceneLinks().battleSetup(warKind, battleMap) && warKind == 3 &&
         battleMap >= 5633 && battleMap <= 5640;
}

} // namespace

// ---- scene lists ----

bool SceneHasWeather(uint16_t scene) {
  return InRanges(scene, {{20, 24},       {66, 66},      {1000, 1000}, {1200, 1200}, {1300, 1308}, {1400, 1401},
                          {1500, 1500},   {1602, 1603},  {1900, 1901}, {1907, 1907}, {2000, 2000}, {2100, 2102},
                          {2107, 2108},   {2200, 2201},  {2203, 2203}, {2300, 2303}, {2400, 2402}, {2500, 2501},
                          {2800, 2803},   {2806, 2810},  {3000, 3000}, {3100, 3100}, {3200, 3201}, {3300, 3306},
                          {3501, 3501},   {3701, 3701},  {4000, 4000}, {4100, 4100}, {4200, 4200}, {4300, 4300},
                          {4400, 4400},   {4500, 4500},  {4600, 4600}, {5000, 5000}, {5100, 5100}, {5200, 5200},
                          {6000, 6000},   {8000, 8000},  {8100, 8106}, {9122, 9122}, {9501, 9522}, {10100, 10102},
                          {21000, 21007}, {22000, 22006}});
}

// The scenes listed for 3 and 2 must also stand in SceneHasWeather, because ApplySceneWeather asks
// that list first. Everything else on it gets 1.
uint8_t SceneWeatherStrength(uint16_t scene) {
  if (InRanges(scene, {{1400, 1401}, {2000, 2000}, {3200, 3201}, {9122, 9122}, {10100, 10102}}))
    return 3;
  if (InRanges(scene, {{20, 24},
                       {1000, 1000},
                       {1300, 1305},
                       {2800, 2803},
                       {3300, 3304},
                       {5000, 5000},
                       {6000, 6000},
                       {8100, 8106},
                       {21000, 21007},
                       {22000, 22006}}))
    return 2;
  return SceneHasWeather(scene) ? 1 : 0;
}

bool WeatherPeriodAllowed() {
  const uint8_t p = zu_SceneCtrl ? zu_SceneCtrl->Period : 0;
  return p == 0 || p == 1 || p == 5 || p == 6 || p == 7 || p == 11;
}

// The first list takes any kind; kind 2 falls nowhere else. Without a scene controller the scene
// counts as 0, which is on neither list.
bool SceneAllowsWeather(uint8_t kind) {
  const int32_t s = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  if (InRanges(s, {{1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109}}))
    return true;
  if (kind == 2)
    return false;
  return InRanges(s, {{66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1500, 1502},
                      {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},   {2100, 2102},
                      {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},   {2449, 2449},
                      {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},   {3300, 3304},
                      {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},   {3706, 3706},   {3800, 3800},
                      {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4302},
                      {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5000, 5000},   {5100, 5100},
                      {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},   {6200, 6200},   {6301, 6301},
                      {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},   {7201, 7202},   {7301, 7301},
                      {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},   {9000, 9000},   {9121, 9121},
                      {9123, 9124},   {9501, 9524},   {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309},
                      {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007}});
}

// With the switch off, an existing manager is only emptied, so its Step can start the snow again
// later. With the switch on but the scene or period unsuitable, the manager is freed, and it takes
// another call here to bring it back.
void ApplySceneWeather(uint16_t scene) {
  const uint8_t on = zu_SceneCtrl ? zu_SceneCtrl->WeatherOn : 0;
  if (WeatherPeriodAllowed() && on == 1 && SceneHasWeather(scene)) {
    if (!W_WeatherManager)
      W_WeatherManager = std::make_unique<TW_WeatherManager>();
    W_WeatherManager->Start(1, SceneWeatherStrength(scene));
    return;
  }
  if (!W_WeatherManager)
    return;
  if (on == 0)
    W_WeatherManager->Start(0, 2);
  else
    W_WeatherManager.reset();
}

// Group and frame count from 0, the names mostly from 1: kind 1, group 0, frame 2 gives "snow1_3".
// Kinds 3, 7 and 8 have a first frame per group but share the later ones ("rain11" for every
// group), while kinds 4 to 6 number them by group ("leaf21" for group 1, frame 1).
std::string WeatherPictureName(uint8_t kind, int32_t group, int32_t frame) {
  const int32_t g = group + 1;
  switch (kind) {
  case 1:
  case 2:
    return "snow" + IntToStr(g) + "_" + IntToStr(frame + 1);
  case 3:
    return frame == 0 ? "rain" + IntToStr(g) : "rain" + IntToStr(frame + 10);
  case 4:
  case 5:
  case 6: {
    const char *stem = kind == 4 ? "leaf" : kind == 5 ? "flower" : "maple";
    return frame == 0 ? stem + IntToStr(g) : stem + IntToStr(10 * g + frame);
  }
  case 7:
  case 8: {
    const char *stem = kind == 7 ? "Ice" : "Flame";
    return frame == 0 ? stem + IntToStr(g) : stem + IntToStr(frame + 10);
  }
  case 9: {
    static constexpr std::array<int32_t, 5> kN = {31, 35, 39, 42, 35};
    return "Twelve" + IntToStr(g - 1 + kN[static_cast<size_t>(frame % 5)]);
  }
  case 10:
    return "Piece0" + IntToStr(g) + "0" + IntToStr(frame);
  default:
    return std::string();
  }
}

// ---- one particle ----

void TW_WeatherElement::Step(const std::vector<double> &curve, int32_t viewX, int32_t viewY, uint32_t now,
                             bool fastFall) {
  // The signed difference makes a particle wait when its start time lies ahead of now, and still
  // works when the tick counter wraps.
  if (Kind < 1 || Kind > 10 || static_cast<int32_t>(now - StartTime) < 0)
    return;
  if (Landing == 1) {
    LandStep(viewX, viewY, now);
    return;
  }
  // A piece changes frames while it falls, so both motions read the same StartTime. When a new
  // period resets it, the frames start over as well.
  if (Kind == kPieces)
    LandStep(viewX, viewY, now);
  // Shortens a period once, since what is left is no longer above 3000: 3400 becomes 400, and the
  // same drop takes far less time. The change lasts until the next Build.
  if (fastFall && Period > 3000)
    Period -= 3000;
  // The share of the period that has passed, with 0 guarded against division. At 800 of 3200 it is
  // 0.25: a sine curve gives 1 at entry 250, so X is BaseX + Sway, and a Drop of 60 puts Y 15
  // below BaseY.
  double e = static_cast<double>(now - StartTime) / static_cast<double>(Period == 0 ? 1 : Period);
  // The next period continues from the height last reached. BaseX stays, because the sine curve
  // begins and ends at 0.
  if (e > 1) {
    StartTime = now;
    e = 0;
    BaseY = Y;
  }
  const auto sway = [&] {
    const size_t i = static_cast<size_t>(Nearest(1000 * e));
    return i < curve.size() ? Nearest(curve[i] * Sway) : 0;
  };
  if (Kind == kPieces) {
    X = BaseX + sway();
    Y = BaseY + Nearest(Drop * e);
    if (Y > 600)
      Active = 0;
    return;
  }
  // The particles live in a band 200 pixels wide around the view.
  if (BaseX > viewX + 1000)
    BaseX -= 1200;
  else if (BaseX < viewX - 200)
    BaseX += 1200;
  // Only the upper edge wraps. A particle below the view is past its ground line and comes back to
  // the top through its landing.
  if (BaseY < viewY - 200)
    BaseY += 800;
  X = BaseX + sway();
  Y = BaseY + Nearest(Drop * e);
  if (Landing == 0) {
    const int32_t ground = Strength == 1              ? 350
                           : Group >= 0 && Group <= 4 ? kGroundLine[static_cast<size_t>(Group)]
                                                      : 450;
    // A chance of one in 50 per frame spreads the landings below the line instead of stopping all
    // particles on it. StartTime then serves as the landing clock.
    if (Y - viewY > ground && Random(50) == 0) {
      Landing = 1;
      StartTime = now;
    }
  }
}

// Picks the frame from the share of LandTime that has passed and leaves the position alone until
// the end. A landing particle at 0.6 gets k = 6 and frame 2; a piece at 0.4 gets 4 / 2 = 2, and at
// most 11 / 2 = 5. Once the time is over, a piece goes idle and other kinds restart within 199
// pixels above the view's top.
void TW_WeatherElement::LandStep(int32_t viewX, int32_t viewY, uint32_t now) {
  const double p = static_cast<double>(now - StartTime) / static_cast<double>(LandTime == 0 ? 1 : LandTime);
  if (p > 1) {
    StartTime = now;
    Landing = 0;
    if (Kind == kPieces) {
      Active = 0;
    } else {
      BaseX = viewX - 200 + Random(1200);
      BaseY = viewY - Random(200);
    }
    X = BaseX;
    Y = BaseY;
    Frame = 0;
    return;
  }
  if (Kind == kPieces) {
    Frame = static_cast<uint8_t>(Nearest(11 * p) / 2);
  } else {
    const int32_t k = Nearest(10 * p);
    Frame = static_cast<uint8_t>(k <= 2 ? 0 : k <= 5 ? 1 : k <= 8 ? 2 : 3);
  }
}

// ---- the manager ----

void TW_WeatherManager::Start(uint8_t kind, uint8_t strength) {
  Kind = kind;
  if (kind == 0) {
    Particles.clear();
    return;
  }
  if (const TKindInfo *info = InfoOf(kind)) {
    // Must be set before Build, which opens the package by this path.
    PackagePath = info->package;
    Build(strength, kind);
  }
}

// Takes strength before kind, the reverse of Start; both are uint8_t, so a swapped call still
// compiles. A strength outside 1 to 3 returns before anything is replaced, except for kind 10,
// which ignores strength and always has 200 pieces.
void TW_WeatherManager::Build(uint8_t strength, uint8_t kind) {
  const TKindInfo *info = InfoOf(kind);
  if (!info)
    return;
  if (kind != kPieces && (strength < 1 || strength > 3))
    return;
  const int32_t count = info->counts[kind == kPieces ? 0 : strength - 1];
  Particles.assign(static_cast<size_t>(count), TW_WeatherElement{});
  Curve.assign(kCurveSize, 1.0);
  if (info->sine)
    for (int32_t i = 0; i < kCurveSize; ++i)
      Curve[static_cast<size_t>(i)] = std::sin(2 * std::numbers::pi * i / 1000.0);
  Pictures.clear();
  {
    Tzu_MrgFile package(PackagePath);
    Pictures.resize(static_cast<size_t>(info->groups));
    for (int32_t g = 0; g < info->groups; ++g)
      for (int32_t f = 0; f < info->frames; ++f) {
        auto pic = std::make_unique<Tzu_Mem8bit>();
        const int32_t entry = package.IndexOf(WeatherPictureName(kind, g, f));
        // A name absent from the package still gets an empty picture, which keeps the
        // [group][frame] indexes aligned; DrawAll passes over pictures that are not loaded.
        if (entry >= 0) {
          package.Seek(entry, 0);
          pic->LoadFromMrg(package, entry);
        }
        pic->SetTransparent(true);
        pic->SetColorKey(0);
        Pictures[static_cast<size_t>(g)].push_back(std::move(pic));
      }
  }
  Randomize();
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  const uint32_t now = zu_NowTime;
  for (int32_t i = 0; i < count; ++i) {
    TW_WeatherElement &p = Particles[static_cast<size_t>(i)];
    p = TW_WeatherElement{};
    p.Kind = kind;
    if (kind == kPieces) {
      // The first hundred and the second hundred match groups 1 and 2 of Burst.
      p.BaseX = i < 100 ? 149 + Random(150) : 501 + Random(150);
      p.BaseY = 237 - Random(70);
      p.Active = 0;
    } else {
      p.BaseX = vx - 200 + Random(1200);
      p.BaseY = vy - 200 + Random(800);
    }
    p.X = p.BaseX;
    p.Y = p.BaseY;
    p.StartTime = now;
    p.Frame = 0;
    p.Strength = strength;
    // Strength 1 uses only groups 0 and 1, the slowest with the least sway.
    p.Group = strength == 1 ? Random(2) : Random(5);
    if (kind == kPieces)
      p.Group = Random(7);
    p.PictureGroup = static_cast<uint8_t>(p.Group);
    // Pieces have seven groups but kSway and kDrop hold five entries, so a piece draws its sway
    // separately and has a fixed drop.
    if (kind == kPieces) {
      p.Sway = kSway[static_cast<size_t>(Random(5))];
      p.Drop = 60;
    } else {
      p.Sway = kSway[static_cast<size_t>(p.Group)];
      p.Drop = kDrop[static_cast<size_t>(p.Group)];
    }
    p.Period = info->periodBase + static_cast<uint32_t>(Random(static_cast<int32_t>(info->periodSpread)));
    p.LandTime = info->landBase + static_cast<uint32_t>(Random(static_cast<int32_t>(info->landSpread)));
  }
}

void TW_WeatherManager::RunFrame() {
  Step();
  DrawAll();
}

// Starts and stops only the scene's own snow, kind 1; other running kinds are just moved. While
// BattleWeather is not 0, or without a controller, the snow is neither started nor stopped here.
void TW_WeatherManager::Step() {
  if (zu_SceneCtrl && zu_SceneCtrl->BattleWeather == 0) {
    const Tzu_SceneCtrl &sc = *zu_SceneCtrl;
    if (Kind == 0) {
      if (sc.WeatherOn == 1 && WeatherPeriodAllowed() && SceneFlag == 1)
        Start(1, SceneWeatherStrength(sc.SceneNo));
    } else if (Kind == 1) {
      // A mini-game keeps its snow even where the scene would end it.
      if ((sc.WeatherOn == 0 || !WeatherPeriodAllowed() || SceneFlag == 0) && sc.Kind != skMiniGame)
        Start(0, 2);
    }
  }
  MoveAll();
}

void TW_WeatherManager::MoveAll() {
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  const uint32_t now = zu_NowTime;
  const bool fast = FastFallBattle();
  for (TW_WeatherElement &p : Particles) {
    if (Kind == kPieces && p.Active == 0)
      continue;
    p.Step(Curve, vx, vy, now, fast);
  }
}

void TW_WeatherManager::DrawAll() {
  if (!ScenePicture || !ScenePicture->Pixels)
    return;
  int32_t vx = 0, vy = 0;
  ViewOrigin(vx, vy);
  for (const TW_WeatherElement &p : Particles) {
    if (p.Kind < 1 || p.Kind > 10 || p.PictureGroup >= Pictures.size())
      continue;
    const auto &row = Pictures[p.PictureGroup];
    if (p.Frame >= row.size() || !row[p.Frame]->Loaded)
      continue;
    // Pieces already hold screen coordinates; the other kinds hold map coordinates and need the
    // view origin taken off.
    if (p.Kind == kPieces) {
      if (p.Active)
        ScenePicture->Draw(p.X, p.Y, *row[p.Frame], true);
    } else {
      ScenePicture->Draw(p.X - vx, p.Y - vy, *row[p.Frame], true);
    }
  }
}

// Restarts pieces even if they are still falling, keeping the sway and times given by Build. Group
// 0 is refused because group - 1 would turn into a huge index. Group 2 covers 100 to 199, spread
// over x to x + 149 and y - 69 to y.
void TW_WeatherManager::Burst(uint8_t group, int32_t x, int32_t y) {
  if (Kind != kPieces || group < 1)
    return;
  // Only the pieces the array holds: groups past the second find none.
  const size_t first = static_cast<size_t>(group - 1) * 100;
  for (size_t i = first; i < first + 100 && i < Particles.size(); ++i) {
    TW_WeatherElement &p = Particles[i];
    p.Active = 1;
    p.StartTime = zu_NowTime;
    p.Frame = 0;
    p.BaseX = x + Random(150);
    p.BaseY = y - Random(70);
  }
}

} // namespace zu
