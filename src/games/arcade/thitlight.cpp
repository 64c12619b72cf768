/*
 * Plays a memory game: points of a figure light up one after another and must then be clicked in
 * the same order. DrawPoints is half of the game logic, not just drawing: it reveals the sequence,
 * opens the input phase, detects a full set of hits and starts the next level, while Step judges
 * clicks and stamps the moment a level is done. A finished level passes between the two through
 * DoneCount, LevelFinished and LevelDoneMoment, so both must keep being called. A wrong click or
 * the last level ends the game, and Step closes it 4 seconds later.
 */
#include "games/arcade/thitlight.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<THitLight> HitLight;

namespace {

// Places are relative to the play area; drawing adds 74 and 4. The index in this table is what
// Sequence and Hits hold.
constexpr int32_t kPointPositions[20][2] = {{307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214},
                                            {271, 250}, {347, 214}, {347, 250}, {259, 316}, {244, 370},
                                            {231, 421}, {357, 316}, {372, 370}, {385, 421}, {163, 193},
                                            {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}};

constexpr uint16_t kHitText = 0x001F, kHitBack = 0xF800;

void HitText(int32_t x, int32_t y, const char *text, uint16_t back = 0) { SmallText(x, y, text, kHitText, back); }

} // namespace

THitLight::THitLight(int32_t value, int32_t mode) {
  Background = LoadGameBackground(kRavGB, "HitBG");
  Hit01 = LoadGamePicture(kRavGame, "Hit01");
  Hit02 = LoadGamePicture(kRavGame, "Hit02");
  for (size_t i = 0; i < Points.size(); ++i) {
    Points[i].X = kPointPositions[i][0];
    Points[i].Y = kPointPositions[i][1];
  }
  // Only the low byte counts. Zero plays the levels of 3, 5, 7, 9 and 11 points; another value
  // plays a single level with that many.
  const auto v = static_cast<uint8_t>(value);
  if (v == 0) {
    Level = 3;
    FinalLevel = 11;
  } else {
    Level = v;
    FinalLevel = v;
  }
  // Overrides the levels to 3, 5 and 7 but not SingleValue, which still decides how the result is
  // reported. The final level must be reachable in steps of 2.
  if (mode == 1) {
    Level = 3;
    FinalLevel = 7;
  }
  SingleValue = v;
  // No level was done before: the first completion finds its moment long
  // past.
  LevelDoneMoment = zu_NowTime - 100000;
  NewSequence();
  Shown = 0;
  ShowClock = zu_NowTime;
}

THitLight::~THitLight() = default;

void THitLight::NewSequence() {
  // Draws points until enough different ones are found, throwing away repeats. A demand for more
  // than 20 would never be met and the loop would not end.
  Sequence.clear();
  // Never more points than the figure has.
  const size_t want = std::min<size_t>(Level, Points.size());
  while (Sequence.size() < want) {
    const int32_t i = Random(20);
    if (std::find(Sequence.begin(), Sequence.end(), i) == Sequence.end())
      Sequence.push_back(i);
  }
}

int32_t THitLight::PointAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < Points.size(); ++i) {
    const TPoint &p = Points[i];
    // The box reaches 3 pixels beyond the point's corner: the first point, at 307, 43, takes x
    // from 304 to 327 and y from 40 to 63.
    if (x >= p.X - 3 && x < p.X + 21 && y >= p.Y - 3 && y < p.Y + 21)
      return static_cast<int32_t>(i);
  }
  return -1;
}

void THitLight::Step() {
  if (Failed || Won) {
    if (SinceMs(EndMoment) >= 4000 && zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  if (!InputPhase || LevelFinished)
    return;
  const int32_t at = PointAt(ClickX, ClickY);
  // A second click on a point already hit is dropped and not counted as a mistake. A click beside
  // the points matches neither branch.
  if (at >= 0 && std::find(Hits.begin(), Hits.end(), at) != Hits.end()) {
    ClearClick();
  } else if (at >= 0 && Hits.size() < Sequence.size()) {
    // Next equals the number of hits, so the size check above keeps this index inside the
    // sequence.
    const int32_t expected = Sequence.at(static_cast<size_t>(Next));
    if (at == expected) {
      Hits.push_back(at);
      ++Next;
      Points[static_cast<size_t>(at)].Frame = 0;
      Points[static_cast<size_t>(at)].Clock = zu_NowTime;
      ClearClick();
      StopSoundEffect("sg18");
      PlaySoundEffect("sg18", true);
      if (Hits.size() == Sequence.size())
        PlaySoundEffect("sg16", true);
    } else {
      PlaySoundEffect("sg01", true);
      Failed = true;
      // In the game of several levels a failure at 7 points gives 5, and one at the opening 3
      // gives 1.
      MiniGameResult = SingleValue != 0 ? 0 : Level - 2;
      LevelFinished = true;
      FlashX = Points[static_cast<size_t>(at)].X;
      FlashY = Points[static_cast<size_t>(at)].Y;
      EndMoment = zu_NowTime;
    }
  }
  // DrawPoints sets DoneCount once all hits are in. Stamping the moment here opens its 2500 ms
  // window for the closing text or the win, and LevelFinished keeps this from running twice.
  if (DoneCount == Level) {
    LevelDoneMoment = zu_NowTime;
    LevelFinished = true;
  }
}

void THitLight::DrawPoints() {
  if (Failed) {
    // The order the points should have had, the expected one picked out.
    for (size_t k = 0; k < Sequence.size(); ++k) {
      const TPoint &p = Points[static_cast<size_t>(Sequence[k])];
      // A wrong click leaves Next where it was, so it still marks the place that was missed.
      const int32_t row = static_cast<int32_t>(k) == Next ? 18 : 0;
      const int32_t x = static_cast<int32_t>(k) * 18;
      DrawSprite(p.X + 74, p.Y + 4, *Hit02, {x, row, x + 18, row + 18});
    }
    return;
  }
  if (Shown <= Level) {
    for (int32_t k = 0; k < Shown && k < static_cast<int32_t>(Sequence.size()); ++k) {
      TPoint &p = Points[static_cast<size_t>(Sequence[static_cast<size_t>(k)])];
      if (SinceMs(p.Clock) >= 40 && p.Frame < 6) {
        ++p.Frame;
        p.Clock = zu_NowTime;
      }
      // Frames 0 and 1 both show the first of the six pictures.
      const int32_t f = std::max<int32_t>(p.Frame, 1) - 1;
      DrawSprite(p.X + 74, p.Y + 4, *Hit01, {f * 22, 0, f * 22 + 22, 22});
    }
    if (SinceMs(ShowClock) >= 1000 && !Won) {
      ShowClock = zu_NowTime;
      ++Shown;
      if (Shown <= Level)
        PlaySoundEffect("sg19", true);
      // One step past the last point, so that point also gets its full second. With 3 points they
      // appear after 1, 2 and 3 seconds and input opens after 4. Clicks made during the showing
      // are dropped here.
      if (Shown == Level + 1) {
        InputPhase = true;
        ClearClick();
      }
    }
    return;
  }
  for (int32_t i : Hits) {
    TPoint &p = Points[static_cast<size_t>(i)];
    if (SinceMs(p.Clock) >= 35) {
      p.Frame = static_cast<uint16_t>((p.Frame + 1) % 7);
      p.Clock = zu_NowTime;
    }
    const int32_t f = std::max<int32_t>(p.Frame, 1) - 1;
    DrawSprite(p.X + 74, p.Y + 4, *Hit01, {f * 22, 22, f * 22 + 22, 44});
  }
  if (Hits.size() < Sequence.size() || Sequence.empty())
    return;
  // On the first pass after the last hit the stamp is old, so the other branch sets DoneCount;
  // Step then renews the stamp and this branch takes over.
  if (SinceMs(LevelDoneMoment) < 2500) {
    if (Level == FinalLevel && !Won) {
      MiniGameResult = SingleValue != 0 ? 1 : Level;
      Won = true;
      PlaySoundEffect("sg17", true);
      EndMoment = zu_NowTime;
    } else if (!Won) {
      HitText(324, 204, "下一穴关，接招...");
    }
  } else {
    DoneCount = static_cast<int16_t>(Hits.size());
  }
  // Stands outside the branches above, so the next level starts after 1 second, within the 2500 ms
  // window. DoneCount keeps the old size, which no longer equals Level and so cannot finish the
  // new one.
  if (DoneCount == Level && Level != FinalLevel && LevelFinished && SinceMs(LevelDoneMoment) >= 1000) {
    Level = static_cast<uint16_t>(Level + 2);
    NewSequence();
    Shown = 0;
    Next = 0;
    Hits.clear();
    InputPhase = LevelFinished = false;
    ShowClock = zu_NowTime;
  }
}

void THitLight::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  if (Failed) {
    static const char *const kPassed[] = {"只过第一关", "只过第二关", "只过第三关", "只过第四关"};
    if (SingleValue != 0)
      HitText(349, 204, "闯关失败", kHitBack);
    else if (Level >= 5 && Level <= 11 && Level % 2 == 1)
      HitText(349, 204, kPassed[(Level - 5) / 2], kHitBack);
  }
  // Shown stays 0 for the first second of each level, which is how long this text is seen.
  if (Shown == 0 && !Failed)
    HitText(Level == 3 ? 329 : 374, Level == 3 ? 204 : 214, Level == 3 ? "即将开穴，预备...!" : "开始!");
  DrawPoints();
  if (Won) {
    if (SingleValue == 0)
      HitText(345, 204, "恭喜完全过关", kHitBack);
  } else if (Failed) {
    if (SinceMs(FlashClock) >= 35) {
      FlashFrame = (FlashFrame + 1) % 6;
      FlashClock = zu_NowTime;
    }
    DrawSprite(FlashX + 74, FlashY + 4, *Hit01, {FlashFrame * 22, 44, FlashFrame * 22 + 22, 66});
  }
}

void HookHitLight() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::HitLight);
  h.Create = [](const TMiniGameStart &s) { HitLight = std::make_unique<THitLight>(s.Variant, s.Mode); };
  h.Exists = [] { return HitLight != nullptr; };
  h.Step = [] {
    if (HitLight)
      HitLight->Step();
  };
  h.Draw = [] {
    if (HitLight)
      HitLight->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (HitLight) {
      // Points are stored relative to the play area, so the click is shifted to match. Only the
      // latest click is kept until Step judges it.
      HitLight->ClickX = x - kPlayAreaLeft;
      HitLight->ClickY = y - kPlayAreaTop;
    }
  };
  h.Free = [] { HitLight.reset(); };
}

} // namespace zu
