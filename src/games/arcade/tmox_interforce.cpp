/*
 * Keeps six drain counters that rise at random and are lowered by clicks. Draw runs the whole
 * game: it shows the instructions until the first press, then paints the people, renews their
 * click boxes, looks for a loss, lets time drain the circles and finally looks for the win. Press
 * starts the clock and works on the boxes that the last Draw stored. The order inside Draw
 * matters, since a loss returns before the win can be given.
 */
#include "games/arcade/tmox_interforce.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<Tmox_InterForce> mox_InterForce;

namespace {

void ForceSprite(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p) {
  if (p && ScenePicture)
    ScenePicture->Draw(x, y, *p, true);
}

void ForceLarge(int32_t x, int32_t y, const std::string &text) { LargeText(x, y, text, 0xFFE0, 0, 300, 30, 1); }

} // namespace

Tmox_InterForce::Tmox_InterForce() {
  Background = LoadGameBackground(kRavGB3, "IFBG", 800, 600);
  for (int32_t i = 0; i < 6; ++i) {
    TPerson &p = People[static_cast<size_t>(i)];
    p.X = 250 + 70 * i;
    p.Y = 255;
    p.Standing = LoadGamePicture(kRavGame4, "IFMana" + IntToStr(i + 1));
    p.Circle = LoadGamePicture(kRavGame4, "IFLife");
    p.Fallen = LoadGamePicture(kRavGame4, "IFManb" + IntToStr(i + 1));
  }
  OwnFigure = LoadGamePicture(kRavGame4, "IFMan");
  Round = LoadGamePicture(kRavGame4, "IFRound");
}

Tmox_InterForce::~Tmox_InterForce() = default;

void Tmox_InterForce::AddDrain(int32_t i) {
  uint8_t &d = People[static_cast<size_t>(i)].Drain;
  if (d < kDrainOut)
    ++d;
}

// Turns a drain into a frame of the strip: a strip 560 wide has 560 / 35 = 16 frames, so drain 16
// still shows frame 15. A missing or too narrow picture gives frame 0.
int32_t Tmox_InterForce::CircleFrame(const TPerson &p) const {
  const int32_t frames = p.Circle ? p.Circle->Width / kCircleSize : 0;
  return std::clamp<int32_t>(p.Drain, 0, std::max(frames - 1, 0));
}

// Works by elapsed time, so a slow frame rate does not spare the player. Up to 60 ms nothing
// happens; 61 to 179 ms give one step; 200 ms gives q = 3 and so four steps.
void Tmox_InterForce::DrainStep() {
  const int32_t k = Random(6);
  const uint32_t t = SinceMs(LastDrain);
  if (t <= 60)
    return;
  const uint32_t q = t / 60;
  if (q <= 2) {
    AddDrain(k);
  } else {
    // A long gap: q + 1 steps, each to a person drawn anew. Past the point
    // where every circle is out, more steps change nothing.
    const uint32_t steps = std::min<uint32_t>(q + 1, 6u * kDrainOut);
    for (uint32_t n = 0; n < steps; ++n)
      AddDrain(Random(6));
  }
  // Restarts from the present moment, so the part of the gap beyond whole 60 ms units is dropped.
  LastDrain = zu_NowTime;
}

void Tmox_InterForce::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(80, 0, *Background, false);
  if (!Started) {
    SmallText(240, 200,
              "在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，"
              "在时间内没被打倒者算赢。",
              0xFFE0, 0, 330, 30, 1);
    SmallText(280, 330, "请点选滑鼠开始游戏……", 0xF81F, 0, 200, 30, 1);
    // Moved along on every Draw before the start, so the 60 seconds run from the first press and
    // not from the opening of the game.
    StartTime = zu_NowTime;
    return;
  }
  ForceSprite(90, 255, OwnFigure);
  if (Failed) {
    for (const TPerson &p : People) {
      // The offsets are shared and change inside the loop: the first person is drawn at +15, +10,
      // the next at +16, +2. Six people move them by 6 and -48 per Draw, so the figures fly up and
      // apart.
      ForceSprite(p.X + FallX, p.Y + FallY, p.Fallen);
      FallX += 1;
      FallY -= 8;
    }
    ForceLarge(325, 250, "闯关失败");
    if (SinceMs(FailMark) > 6000) {
      LeaveTable();
      return;
    }
  }
  if (!Finished)
    ForceLarge(380, 10, IntToStr(60 - std::min<int32_t>(static_cast<int32_t>(SinceMs(StartTime) / 1000), 60)));
  if (Failed)
    return;
  const bool odd = (zu_NowTime & 1) != 0;
  if (Round)
    DrawSprite(192, 259, *Round, odd ? TRect{63, 0, 128, 63} : TRect{0, 0, 63, 63});
  for (TPerson &p : People) {
    const int32_t shake = odd ? 0 : 3;
    ForceSprite(p.X + shake, p.Y, p.Standing);
    // The box follows the shaking figure and is set before the drain test. Neighbours stand 70
    // apart and a box is at most 64 wide, so one click cannot refill two people.
    p.Hit = {p.X + 22 + shake, p.Y, p.X + 86, p.Y + 150};
    if (p.Circle) {
      const int32_t f = CircleFrame(p);
      DrawSprite(p.X + 42 + shake, p.Y - 45, *p.Circle,
                 {kCircleSize * f, 0, kCircleSize * f + kCircleSize, kCircleSize});
    }
    // Reached at kDrainOut. The return skips the win test below, so a circle that is out in the
    // last frame still loses.
    if (p.Drain > 15) {
      FailMark = zu_NowTime;
      Failed = 1;
      MiniGameResult = 0;
      return;
    }
  }
  // Runs after the people are drawn, so a new step is seen and judged in the next Draw.
  if (!Finished)
    DrainStep();
  if (SinceMs(StartTime) > 60000) {
    Finished = 1;
    MiniGameResult = 1;
    ForceLarge(325, 250, "闯关成功");
    SuccessTimer.Start();
    if (SuccessTimer.Expired(6000))
      LeaveTable();
  }
}

void Tmox_InterForce::Press(int32_t x, int32_t y) {
  if (!Started) {
    // Without this the first DrainStep would measure from 0 and hand out a large batch of steps at
    // once. The starting press then goes on to the loop, where it changes nothing because each
    // drain is still 0.
    LastDrain = zu_NowTime;
    Started = 1;
  }
  if (Finished)
    return;
  for (TPerson &p : People)
    if (p.Hit.Contains(x, y) && p.Drain > 0)
      --p.Drain;
}

// Draw and press calls do nothing before Create or after Free, when the pointer is empty.
void HookInterForce() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::InterForce);
  h.Create = [](const TMiniGameStart &) { mox_InterForce = std::make_unique<Tmox_InterForce>(); };
  h.Exists = [] { return mox_InterForce != nullptr; };
  h.Draw = [] {
    if (mox_InterForce)
      mox_InterForce->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_InterForce)
      mox_InterForce->Press(x, y);
  };
  h.Free = [] { mox_InterForce.reset(); };
}

} // namespace zu
