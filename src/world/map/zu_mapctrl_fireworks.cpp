// The map view's firework shows (up to 100 groups of rockets, launched by a
// timed sequence or one by one) and the wedding overlay (pairs of pictures
// flying across the screen, ending with a blessing in a text firework).
#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "world/map/map_frame_steps.h"
#include "world/map/map_layers.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_mapctrl.h"

namespace zu {

namespace {

// Launches, ages and draws groups of rockets held in a fixed set of slots, and flies pairs of
// wedding pictures over the screen. The step before the drawing launches show rockets, runs the
// cash gifts and picks the pictures' strip frame; the draw methods then only read that state, and
// the step after the drawing moves the pictures. A slot is taken by StartFireworks and given back
// by AgeFireworks. The wedding overlay passes from rising pairs to a finale pair, which the
// closing pairs later join, and starts over once its request is dropped.
constexpr std::array<uint16_t, 5> kRocketCount = {30, 30, 30, 40, 30};
// Indexed by spread - 1, while the rocket counts go by kind - 1: kind 4 gives 40 rockets, and
// spread 2 draws its lift from 0..19.
constexpr std::array<uint8_t, 5> kDelayRange = {10, 20, 5, 1, 1};
// The show ends its automatic launches after this many steps of 300 ms.
constexpr int16_t kShowSteps = 75;

// The fallback of 800 x 600 keeps the banner positions usable while there is no scene picture or
// it has no size yet.
int32_t SurfaceWidth() { return ScenePicture && ScenePicture->Width > 0 ? ScenePicture->Width : 800; }
int32_t SurfaceHeight() { return ScenePicture && ScenePicture->Height > 0 ? ScenePicture->Height : 600; }

} // namespace

// Adding 5 before the second remainder keeps the index in 0..4 for negative steps too: -1 gives 4,
// the point (350, 300).
TBannerPoint Tzu_MapCtrl::LaunchPoint(int32_t step) {
  static constexpr std::array<TBannerPoint, 5> kPoints = {{{100, 100}, {600, 250}, {300, 150}, {530, 380}, {350, 300}}};
  return kPoints[static_cast<size_t>(((step % 5) + 5) % 5)];
}

// Kind and spread are clamped, so out-of-range values still launch something. The group is
// anchored to the map by adding the view origin, and so scrolls with it. ShowRunning is not set
// here, yet the group ages and shows only while that flag is set.
bool Tzu_MapCtrl::StartFireworks(int32_t x, int32_t y, int32_t kind, int32_t spread) {
  kind = std::clamp(kind, 1, 5);
  spread = std::clamp(spread, 1, 5);
  auto it = std::find_if(Fireworks.begin(), Fireworks.end(), [](const TFireworkSlot &s) { return s.Kind == 0; });
  if (it == Fireworks.end())
    return false;
  TFireworkSlot &slot = *it;
  slot.Kind = static_cast<uint8_t>(kind);
  slot.DelayRange = kDelayRange[static_cast<size_t>(spread - 1)];
  slot.RocketCount = kRocketCount[static_cast<size_t>(kind - 1)];
  slot.Rockets.clear();
  for (int32_t i = 0; i < slot.RocketCount; ++i) {
    auto rocket = std::make_unique<TRav_Fire>(kind, spread, ViewX + x, ViewY + y);
    rocket->Speed += rocket->SpeedBonus;
    // With spread 2 the lift changes by 0..19, or by -10..9 for a rocket whose Mode is set.
    rocket->Lift = static_cast<int16_t>(rocket->Lift + Random(slot.DelayRange) - (rocket->Mode ? 10 : 0));
    slot.Rockets.push_back(std::move(rocket));
  }
  FireworkAges[static_cast<size_t>(it - Fireworks.begin())] = 1;
  return true;
}

// Nothing ages during show step 0, so groups launched then wait at age 1. Ages 1..99 update the
// rockets; at 100 the slot is emptied and its Kind set to 0, which lets StartFireworks take it
// again. A pass that finds no running group ends the show.
void Tzu_MapCtrl::AgeFireworks() {
  if (!ShowRunning || ShowStep <= 0)
    return;
  bool anyRunning = false;
  for (size_t i = 0; i < Fireworks.size(); ++i) {
    int16_t &age = FireworkAges[i];
    if (age <= 0)
      continue;
    if (age >= 100) {
      Fireworks[i].Rockets.clear();
      Fireworks[i].Kind = 0;
      age = 0;
      continue;
    }
    for (auto &rocket : Fireworks[i].Rockets)
      rocket->Update(age);
    ++age;
    anyRunning = true;
  }
  if (!anyRunning)
    ShowRunning = 0;
}

// The pending first shot is fixed and leaves the step sequence alone. Later shots take place and
// kind from ShowStep % 5: step 7 gives index 2, so kind 3 at (300, 150) with a random spread.
void Tzu_MapCtrl::LaunchShowRocket() {
  if (FirstShotPending) {
    FirstShotPending = 0;
    StartFireworks(100, 100, 5, 2);
    return;
  }
  const int32_t r = 1 + Random(5);
  static constexpr std::array<int32_t, 5> kKinds = {5, 2, 3, 1, 4};
  const int32_t step = ShowStep % 5;
  const TBannerPoint p = LaunchPoint(step);
  StartFireworks(p.X, p.Y, kKinds[static_cast<size_t>(step)], step == 0 ? 2 : r);
}

// A pattern outside 1..3 falls back to the first row. Pattern 2 at step 8 reads column 3: kind 5
// at (530, 380).
void Tzu_MapCtrl::LaunchPatternRocket(int32_t pattern) {
  static constexpr std::array<std::array<int32_t, 5>, 3> kKinds = {{{2, 2, 2, 3, 3}, {4, 4, 4, 5, 5}, {1, 1, 1, 4, 4}}};
  const size_t row = pattern >= 1 && pattern <= 3 ? static_cast<size_t>(pattern - 1) : 0;
  const int32_t step = ShowStep % 5;
  const TBannerPoint p = LaunchPoint(step);
  StartFireworks(p.X, p.Y, kKinds[row][static_cast<size_t>(step)], 2);
}

void Tzu_MapCtrl::DrawFireworks() {
  if (!ShowRunning || !ScenePicture)
    return;
  for (size_t i = 0; i < Fireworks.size(); ++i)
    if (FireworkAges[i] > 0)
      for (const auto &rocket : Fireworks[i].Rockets)
        rocket->Draw(ViewX, ViewY);
}

void StepMapOverlaysBeforeDraw(Tzu_MapCtrl &map) {
  // The show's automatic launches, which the drawing shows at once.
  if (map.ShowRunning && map.ShowStep < kShowSteps) {
    if (map.FireworkPattern >= 1 && map.FireworkPattern <= 3)
      map.LaunchPatternRocket(map.FireworkPattern);
    else
      map.LaunchShowRocket();
    // Only the step counter waits for the 300 ms; a launch is tried on every call, and one that
    // finds no free slot is dropped.
    if (TicksBetween(map.LastShowStepAt, zu_NowTime) > 300) {
      ++map.ShowStep;
      map.LastShowStepAt = zu_NowTime;
    }
  }
  // The cash gifts fly on; those that land become ground items.
  if (Rav_LetCashGift) {
    Rav_LetCashGift->Run();
    if (Rav_LetCashGift->Finished)
      Rav_LetCashGift.reset();
  }
  // The wedding pictures' strip frame.
  if (!map.BannerRequested) {
    // Resetting on every call without a request means the next request starts from the first phase
    // and the starting points.
    map.FinalePhase = map.ClosingPhase = 0;
    map.ResetWeddingBanner();
    return;
  }
  map.BannerTimer.Start();
  if (map.BannerTimer.Expired(100)) {
    // The frame is cut before the index advances, so index 3 shows strip pixels 108..144 and the
    // index cycles through 0..4.
    map.BannerFrame = TRect{36 * map.BannerFrameIndex, 0, 36 * map.BannerFrameIndex + 36, 36};
    map.BannerFrameIndex = map.BannerFrameIndex >= 4 ? 0 : map.BannerFrameIndex + 1;
  }
  // The closing pairs join the frame in which the finale's left picture
  // flies past 600.
  if (map.FinalePhase && !map.ClosingPhase && map.FinalePair[1].X + 7 > 600)
    map.ClosingPhase = 1;
}

// ---- the wedding overlay ------------------------------------------------------------

void Tzu_MapCtrl::ResetWeddingBanner() {
  const int32_t w = SurfaceWidth(), h = SurfaceHeight();
  // Even indices hold the pictures that start at the right edge and fly left, odd ones those from
  // the left edge; the drawing and the step rely on this pairing.
  for (size_t k = 0; k < 5; ++k) {
    RisingPairs[2 * k] = {w - 50, h};
    RisingPairs[2 * k + 1] = {0, h};
  }
  FinalePair[0] = {w - 50, 100};
  FinalePair[1] = {0, 100};
  for (TBannerPoint &p : ClosingPairs)
    p = {w / 2 - 18, h - 100};
}

void Tzu_MapCtrl::DrawWeddingBanner() {
  const int32_t w = SurfaceWidth(), h = SurfaceHeight();
  const auto draw = [&](int32_t picture, int32_t x, int32_t y) {
    if (picture >= 0 && zu_CachePicDB && ScenePicture)
      zu_CachePicDB->DrawRectToPicture(picture, *ScenePicture, x, y, BannerFrame, true);
  };
  // A copy is drawn only while it stays on the surface.
  const auto drawOnSurface = [&](int32_t picture, int32_t x, int32_t y) {
    if (x > -36 && x < w && y > -36 && y < h)
      draw(picture, x, y);
  };
  if (!FinalePhase) {
    for (int32_t k = 1; k <= 5; ++k) {
      const TBannerPoint &right = RisingPairs[static_cast<size_t>(2 * k - 2)]; // "zubd001"
      const TBannerPoint &left = RisingPairs[static_cast<size_t>(2 * k - 1)];  // "zubd002"
      draw(BannerPicture1, right.X, right.Y);
      draw(BannerPicture2, left.X, left.Y);
    }
    return;
  }
  // The finale pair flies across with two trailing copies each.
  const TBannerPoint &right = FinalePair[0], &left = FinalePair[1];
  for (int32_t back : {0, 60, 120}) {
    drawOnSurface(BannerPicture2, left.X - back, left.Y);
    drawOnSurface(BannerPicture1, right.X + back, right.Y);
  }
  if (!ClosingPhase)
    return;
  static constexpr std::array<int32_t, 3> kDown = {792, 648, 504}, kLeft = {500, 286, 70}, kRight = {506, 290, 84};
  // The third closing pair climbs slowest, so its height decides when copies are added. On a 600
  // pixel surface it passes 0 after 72 steps; the first pair has then climbed 72 * 11 = 792,
  // exactly the offset in kDown, so its copy begins at the starting height.
  const int32_t lastY = ClosingPairs[5].Y;
  for (size_t k = 0; k < 3; ++k) {
    const TBannerPoint &r = ClosingPairs[2 * k], &l = ClosingPairs[2 * k + 1];
    draw(BannerPicture1, r.X, r.Y);
    draw(BannerPicture2, l.X, l.Y);
    // The copies continue the diagonal stream from the bottom of the screen.
    for (int32_t times = 1; times <= 2; ++times) {
      if ((times == 1 && lastY >= 0) || (times == 2 && lastY >= -500))
        break;
      drawOnSurface(BannerPicture1, r.X + times * kRight[k], r.Y + times * kDown[k]);
      drawOnSurface(BannerPicture2, l.X - times * kLeft[k], l.Y + times * kDown[k]);
    }
  }
}

void StepMapOverlaysAfterDraw(Tzu_MapCtrl &map) {
  if (!map.BannerRequested)
    return;
  const int32_t w = SurfaceWidth();
  if (!map.FinalePhase) {
    for (int32_t k = 1; k <= 5; ++k) {
      TBannerPoint &right = map.RisingPairs[static_cast<size_t>(2 * k - 2)];
      TBannerPoint &left = map.RisingPairs[static_cast<size_t>(2 * k - 1)];
      // Pair 1 climbs steeply (2 across, 10 up) and pair 5 flies flat (10 across, 2 up), which
      // fans the pairs out.
      left.X += 2 * k;
      left.Y -= 12 - 2 * k;
      right.X -= 2 * k;
      right.Y -= 12 - 2 * k;
    }
    // Pair 5's left picture ends the phase: on an 800 x 600 surface it reaches X 810 after 81
    // steps.
    const TBannerPoint &last = map.RisingPairs[9];
    if (last.X > w || last.Y < 0)
      map.FinalePhase = 1;
    return;
  }
  TBannerPoint &right = map.FinalePair[0], &left = map.FinalePair[1];
  left.X += 7;
  right.X -= 7;
  // The left picture sinks before the centre and the right one rises, each turning back beyond it,
  // so they pass at different heights.
  for (TBannerPoint *p : {&left, &right}) {
    if (p->X > w / 2 - 150 && p->X < w / 2)
      p->Y += 2;
    else if (p->X > w / 2 && p->X < w / 2 + 150)
      p->Y -= 2;
  }
  // The picture moves 7 at a time from 0, so only X = 126 falls in this window and the blessing is
  // started once per flight. Changing the speed or the start can miss it.
  if (left.X > 120 && left.X < 127)
    map.ShowWeddingBlessing();
  // Kept for a left picture placed past 600 by other means; the step before
  // the drawing sets it in time for the drawing.
  if (left.X > 600)
    map.ClosingPhase = 1;
  if (!map.ClosingPhase)
    return;
  static constexpr std::array<int32_t, 3> kAcross = {7, 4, 1}, kUp = {11, 9, 7};
  for (size_t k = 0; k < 3; ++k) {
    TBannerPoint &r = map.ClosingPairs[2 * k], &l = map.ClosingPairs[2 * k + 1];
    l.X += kAcross[k];
    r.X -= kAcross[k];
    l.Y -= kUp[k];
    r.Y -= kUp[k];
  }
}

void Tzu_MapCtrl::ShowWeddingBlessing() {
  // Checked before the burst, so the particles do not appear without their text.
  if (CharFireSlots.FirstFree() < 0)
    return;
  if (const MapLayerHooks &layers = MapLayers(); layers.burstParticles)
    layers.burstParticles(ViewX + 450, ViewY + 450, 0, 7);
  StartTextFirework(1, ViewX + 400, ViewY + 400, "荣谐伉俪百年好合", 1 + Random(6));
}

} // namespace zu
