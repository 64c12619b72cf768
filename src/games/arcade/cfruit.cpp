/*
 * Drops fruit and walks a catcher under it, each on its own paced clock in Step. ReleaseOne fills
 * a free slot, Fall moves it down, and either the ground or WalkAndCatch frees it again. Press
 * only sets the target that the next walking passes head for. A catch changes the score and starts
 * a mood, which Draw shows and Step times out.
 */
#include "games/arcade/cfruit.h"

#include <algorithm>
#include <cstdlib>

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<CFruit> ga_Fruit;

uint32_t CFruit::FallMark = 0;
uint32_t CFruit::ReleaseMark = 0;
uint32_t CFruit::WalkMark = 0;
uint32_t CFruit::MoodMark = 0;

CFruit::CFruit() {
  Background = LoadGameBackground(kGaJpg, "fruit");
  Sheet = LoadGamePicture(kGaBmp, "fruit");
}

CFruit::~CFruit() = default;

void CFruit::Fall() {
  for (TFruitSlot &f : Slots) {
    if (f.State != 1)
      continue;
    f.Y += 10;
    // A fruit starts at 0 and rests at 460 after 46 falls; the 47th frees the slot. A good fruit
    // leaves its splash there until the next one lands.
    if (f.Y > 460) {
      f.Y = 460;
      f.State = -1;
      if (f.Kind != kBadKind) {
        SplashX = f.X;
        SplashY = 460;
      }
    }
  }
}

// Returns true once 60 good fruits are out. Bad ones take a slot but do not count, so a game has
// more than 60 releases whenever any turn up.
bool CFruit::ReleaseOne() {
  for (TFruitSlot &f : Slots) {
    if (f.State != -1)
      continue;
    f.X = 130 + Random(540);
    f.Y = 0;
    f.State = 1;
    f.Kind = Random(6);
    if (f.Kind != kBadKind)
      ++Released;
    break;
  }
  return Released == kLastRelease;
}

void CFruit::WalkAndCatch() {
  Role &w = Walker;
  w.Direction = w.X < w.TargetX ? 1 : -1;
  // The 9 pixel tolerance suits the 15 pixel stride, so the walker cannot swing about its target
  // for ever. From 400 to a target of 440 it goes 415, 430, 445 and then stands, 5 pixels past.
  const int32_t mode = std::abs(w.TargetX - w.X) < 10 ? 1 : 2;
  if (mode != w.Mode) {
    w.WalkFrame = 0;
    if (mode == 1)
      w.Direction = 0;
    w.Mode = mode;
  }
  int32_t step = 0;
  if (w.Mode == 1) {
    w.WalkFrame = 0;
  } else {
    step = 15 * w.Direction;
    if (++w.WalkFrame > 3)
      w.WalkFrame = 0;
  }
  w.X = std::clamp(w.X + step, 140, 660);
  for (TFruitSlot &f : Slots) {
    // With the walker at Y 405, a fruit is in reach at 390, 400, 410 and 420. That is about 360 ms
    // of falling against 120 ms between passes, so it normally isn't skipped.
    if (f.State != 1 || std::abs(f.X - w.X) >= 20 || std::abs(f.Y - w.Y) >= 20)
      continue;
    f.State = -1;
    if (f.Kind == kBadKind) {
      w.Mood = 1;
      // The score stops at zero: 3 less 5 gives 0.
      Score = std::max(Score - 5, 0);
    } else {
      w.Mood = 2;
      ++Score;
    }
    w.MoodTimer = 0;
  }
}

void CFruit::Step() {
  if (Paced(FallMark, 90))
    Fall();
  // ReleaseOne runs only when its interval is up. The game ends on the sixtieth release itself, so
  // fruit still in the air no longer counts.
  if (Paced(ReleaseMark, 1400) && ReleaseOne()) {
    MiniGameResult = Score;
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  if (Paced(WalkMark, 120))
    WalkAndCatch();
  // A catch sets the timer to 0 and the third tick clears the mood. The clock runs on regardless
  // of catches, so a mood lasts roughly 200 to 300 ms.
  if (Paced(MoodMark, 100) && Walker.MoodTimer >= 0 && ++Walker.MoodTimer > 2)
    Walker.Mood = Walker.MoodTimer = -1;
}

void CFruit::Draw() {
  if (ScenePicture && Background)
    DrawPlain(80, 0, *Background, {0, 0, 640, 480});
  if (!Sheet || !ScenePicture)
    return;
  const Role &w = Walker;
  TRect part{0, 300, 120, 410};
  if (w.Mode == 2) {
    // The walking frames lie 120 pixels apart, facing right in the row at 80 and left in the row
    // at 190.
    const int32_t r = w.Direction == 1 ? 80 : w.Direction == -1 ? 190 : 0;
    part = {120 * w.WalkFrame, r, 120 * w.WalkFrame + 120, r + 110};
  }
  if (w.Mood == 1)
    ScenePicture->DrawRectBrightness(w.X - 60, w.Y - 55, *Sheet, 40, part, true);
  else if (w.Mood == 2)
    ScenePicture->DrawRectBrightness(w.X - 60, w.Y - 55, *Sheet, 128, part, true);
  else
    DrawSprite(w.X - 60, w.Y - 55, *Sheet, part);
  for (const TFruitSlot &f : Slots)
    if (f.State == 1)
      DrawSprite(f.X - 20, f.Y - 20, *Sheet, {40 * f.Kind, 0, 40 * f.Kind + 40, 40});
  // Fruit is released at X 130 or more, so 0 can stand for no splash yet.
  if (SplashX != 0 && SplashY != 0)
    DrawSprite(SplashX - 20, SplashY - 20, *Sheet, {0, 40, 40, 80});
  LargeText(80, 0, "分数=" + IntToStr(Score) + "/" + IntToStr(Released), 0xFFE0, 0, 640, 24, 1);
}

void CFruit::Press(int32_t x, int32_t y) {
  // The same limits as the walker's own, so the target can be reached; one beyond them would keep
  // it walking against the edge.
  Walker.TargetX = std::clamp(x, 140, 660);
  Walker.TargetY = y;
}

void HookFruit() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Fruit);
  h.Create = [](const TMiniGameStart &) { ga_Fruit = std::make_unique<CFruit>(); };
  h.Exists = [] { return ga_Fruit != nullptr; };
  h.Step = [] {
    if (ga_Fruit)
      ga_Fruit->Step();
  };
  h.Draw = [] {
    if (ga_Fruit)
      ga_Fruit->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (ga_Fruit)
      ga_Fruit->Press(x, y);
  };
  h.Free = [] { ga_Fruit.reset(); };
}

} // namespace zu
