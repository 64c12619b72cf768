/*
 * Runs a typing duel as a set of flags that Step, Draw and KeyDown pass to one another. Step ends
 * the spinning, opens the input and runs the timed jobs of Animate; KeyDown compares each arrow
 * and starts a strike. Draw paints the state but also drives it, since it lets the next key in and
 * starts the blood timer that ends a bout, so the game needs both Step and Draw to be called
 * regularly. Once the hits or the lives decide the duel, Step waits three seconds and ends the
 * mini-game.
 */
#include "games/arcade/twic_fastblade.h"

#include <cstdio>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TWic_FastBlade> Wic_FastBlade;

namespace {

// Indexed by the Sprite enum, so a name must stand at its enumerator's position or the wrong
// picture is drawn.
constexpr const char *kBladeSprites[TWic_FastBlade::SpriteCount] = {
    "QKLeft",   "QKRight",  "QKPStop", "QKNStop",  "QKBarr",   "QKInBG",  "QKIN",   "QKOarr",
    "QKPAtck1", "QKPAtck2", "QKNDefe", "QKNAtck1", "QKNAtck2", "QKPDefe", "QKBlood"};

} // namespace

TWic_FastBlade::TWic_FastBlade() {
  Background = LoadGameBackground(kRavGB3, "QKBG");
  for (int32_t i = 0; i < SpriteCount; ++i)
    Sprites[static_cast<size_t>(i)] = LoadGamePicture(kRavGame4, kBladeSprites[i]);
  Times[SpinStep] = Times[BoutStart] = Times[OpponentFrame] = zu_NowTime;
  NewBout();
}

TWic_FastBlade::~TWic_FastBlade() = default;

void TWic_FastBlade::NewBout() {
  if (Hits != 5 && Lives != 0) {
    for (uint8_t &a : Arrows)
      a = static_cast<uint8_t>(Random(4));
    Spinning = true;
  } else {
    Spinning = false;
  }
}

// Step comes here on every pass after the duel is decided, because BoutOver then stays set.
// DecisionUnset lets only the first pass stamp the time; otherwise the three-second wait of job 5
// would start anew each time and never end.
void TWic_FastBlade::Decide() {
  PlayerStrikes = false;
  Spinning = false;
  if (DecisionUnset) {
    DecisionUnset = false;
    Times[Decision] = zu_NowTime;
  }
}

void TWic_FastBlade::Animate(int32_t job) {
  const uint32_t now = zu_NowTime;
  switch (job) {
  case 1:
  case 2: {
    bool &frame2 = job == 1 ? OpponentFrame2 : PlayerFrame2;
    bool &strikes = job == 1 ? OpponentStrikes : PlayerStrikes;
    uint32_t &mark = Times[job == 1 ? OpponentFrame : PlayerFrame];
    // A swing is frame 1 and then frame 2, each change needing more than 250 ms since mark and
    // adding to AnimSteps. At 2 and 4 steps strikes is set again, so the swing plays three times;
    // at 6 it stays cleared. Setting mark here also keeps the next test from starting a new swing
    // in the same call.
    if (frame2 && now - mark > 250) {
      strikes = false;
      frame2 = false;
      ++AnimSteps;
      mark = now;
    }
    if (!frame2 && now - mark > 250) {
      frame2 = true;
      mark = now;
      ++AnimSteps;
    }
    if (AnimSteps == 2 || AnimSteps == 4) {
      frame2 = false;
      strikes = true;
    }
    break;
  }
  case 3:
    if (now - Times[InputStart] > 3000) {
      AcceptKey = false;
      TimedOut = true;
      TimeoutArmed = false;
    }
    break;
  case 4:
    // Draw renews BloodTime with every frame that shows blood, so this second counts from the last
    // of the three swings; the gaps between them are too short to end the bout early.
    if (now - Times[BloodTime] > 1000) {
      BoutOver = true;
      BloodShown = false;
    }
    break;
  case 5:
    if (now - Times[Decision] > 3000 && zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    break;
  default:
    break;
  }
}

void TWic_FastBlade::Step() {
  const uint32_t now = zu_NowTime;
  if (Spinning) {
    if (now - Times[SpinStep] > 60) {
      for (uint8_t &a : Arrows)
        a = a >= 3 ? 0 : static_cast<uint8_t>(a + 1);
      Times[SpinStep] = now;
    }
    // The input time-out and the countdown begin when the spinning stops.
    Times[InputStart] = now;
    TimeoutArmed = true;
    Times[CountdownStep] = now;
  }
  // This comes after the block above, so TimeoutArmed is already set and the input can open in the
  // same step that stops the arrows.
  if (now - Times[BoutStart] > 4000) {
    Spinning = false;
    Times[BoutStart] = now;
  }
  if (OpponentStrikes)
    Animate(1);
  if (PlayerStrikes)
    Animate(2);
  if (TimeoutArmed) {
    Animate(3);
    if (!Spinning)
      InputOpen = true;
  }
  if (TimedOut) {
    OpponentStrikes = true;
    InputOpen = EnteredShown = AcceptKey = false;
    --Lives;
    Times[OpponentFrame] = now;
    TimedOut = false;
  }
  if (BloodShown)
    Animate(4);
  if (BoutOver) {
    if (Hits == 5) {
      Outcome = 1;
      GameOver = true;
      MiniGameResult = 1;
      OpponentStrikes = PlayerFrame2 = false;
      Decide();
    } else if (Lives == 0) {
      Outcome = 2;
      GameOver = true;
      MiniGameResult = 0;
      OpponentStrikes = false;
      Decide();
    } else {
      NewBout();
      Spinning = true;
      InputOpen = OpponentStrikes = AcceptKey = PlayerStrikes = PlayerFrame2 = BoutOver = TimeoutArmed = false;
      Times[BoutStart] = Times[OpponentFrame] = now;
      // Both counters must return to 0 here: KeyDown refuses keys while Typed is 8, and an old
      // AnimSteps would miss the values 2 and 4 that repeat the swing.
      Typed = 0;
      AnimSteps = 0;
      Countdown = 3.0f;
    }
  }
  // This stays last in Step, since no member may be touched once the game has ended inside.
  if (GameOver)
    Animate(5);
}

void TWic_FastBlade::KeyDown(uint16_t key) {
  // An accepted arrow clears AcceptKey and Draw sets it again while InputOpen holds, so at most
  // one key counts per drawn frame. The test on Typed keeps Arrows[Typed] inside its eight
  // entries.
  if (!AcceptKey || Typed > 7)
    return;
  uint8_t code;
  switch (key) {
  // Windows key codes: up, down, left and right become 0 to 3, the same numbers as the arrow cells
  // in the picture strip. Other keys leave the function without costing a life.
  case 38:
    code = 0;
    break;
  case 40:
    code = 1;
    break;
  case 37:
    code = 2;
    break;
  case 39:
    code = 3;
    break;
  default:
    return;
  }
  if (code == Arrows[Typed]) {
    TypedArrows[Typed] = code;
    ++Typed;
    EnteredShown = true;
    AcceptKey = false;
    if (Typed == 8) {
      TimeoutArmed = AcceptKey = false;
      PlayerStrikes = true;
      OpponentStrikes = InputOpen = EnteredShown = false;
      ++Hits;
    }
    return;
  }
  TimeoutArmed = OpponentFrame2 = AcceptKey = InputOpen = EnteredShown = false;
  OpponentStrikes = true;
  --Lives;
  Times[OpponentFrame] = zu_NowTime;
}

void TWic_FastBlade::DrawCell(Sprite s, int32_t cell, int32_t x, int32_t y, int32_t side) {
  if (const Tzu_Mem8bit *p = Sprites[s].get())
    DrawClipped(x, y, *p, {cell * side, 0, (cell + 1) * side, p->Height});
}

void TWic_FastBlade::DrawWhole(Sprite s, int32_t x, int32_t y) {
  if (const Tzu_Mem8bit *p = Sprites[s].get())
    DrawClipped(x, y, *p, {0, 0, p->Width, p->Height});
}

void TWic_FastBlade::DrawBars() {
  // The opponent's bar shrinks from the left with each hit, the player's
  // from the right with each lost life.
  if (const Tzu_Mem8bit *p = Sprites[Left].get())
    DrawClipped(85 + Hits * 54, 29, *p, {Hits * 54, 0, 269, 18});
  if (const Tzu_Mem8bit *p = Sprites[Right].get())
    DrawClipped(430, 29, *p, {0, 0, Lives * 54, 18});
}

// Showing blood is also what finishes a bout: BloodShown makes Step run job 4, which sets
// BoutOver. The three cells are drawn over one another at one place in the same call.
void TWic_FastBlade::DrawBlood(int32_t x, int32_t y) {
  for (int32_t c = 0; c < 3; ++c)
    if (const Tzu_Mem8bit *p = Sprites[Blood].get())
      DrawClipped(x, y, *p, {c * 188, 0, (c + 1) * 188, 204});
  BloodShown = true;
  Times[BloodTime] = zu_NowTime;
}

void TWic_FastBlade::Draw() {
  if (Background)
    DrawPlain(kPlayAreaLeft, kPlayAreaTop, *Background, {0, 0, 640, 480});
  DrawBars();
  if (InputOpen) {
    if (const Tzu_Mem8bit *p = Sprites[InBG].get())
      DrawClipped(128, 141, *p, {0, 0, 545, 50});
    DrawCell(In, 1, 128, 141, 50);
    AcceptKey = true;
    if (zu_NowTime - Times[CountdownStep] > 80) {
      // Display only; the time-out is measured from InputStart in job 3. About 32 steps of 0.0938
      // bring 3.0 down to zero.
      Countdown -= 0.0938f;
      Times[CountdownStep] = zu_NowTime;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%3.2f", static_cast<double>(Countdown));
    LargeText(364, 204, text, colours::kYellow, 0, 300, 20, 0);
  }
  if (EnteredShown) {
    for (uint32_t i = 0; i < Typed && i < 8; ++i) {
      const int32_t x = 128 + 71 * static_cast<int32_t>(i);
      DrawCell(OArr, TypedArrows[i], x, 141, 50);
      DrawCell(In, 0, x, 141, 50);
    }
    if (Typed > 0 && Typed < 8)
      DrawCell(In, 1, 128 + 71 * static_cast<int32_t>(Typed), 141, 50);
  }
  for (int32_t i = 0; i < 8; ++i)
    DrawCell(BArr, Arrows[static_cast<size_t>(i)], 128 + 71 * i, 73, 50);
  if (OpponentStrikes) {
    if (OpponentFrame2) {
      DrawWhole(PAtck2, 114, 149);
      DrawWhole(NDefe, 264, 189);
      DrawBars();
      DrawBlood(404, 194);
    } else {
      DrawWhole(PAtck1, 124, 149);
    }
  }
  if (PlayerStrikes) {
    if (PlayerFrame2) {
      DrawWhole(NAtck2, 264, 189);
      DrawWhole(PDefe, 124, 149);
      DrawBars();
      DrawBlood(194, 204);
    } else {
      DrawWhole(NAtck1, 264, 189);
    }
  }
  // Each figure's resting picture is left out while it strikes or is shown defending: the P figure
  // strikes under OpponentStrikes and defends in PlayerFrame2, the N figure the other way round.
  if (!PlayerFrame2 && !OpponentStrikes)
    DrawWhole(PStop, 124, 149);
  if (!PlayerStrikes && !OpponentFrame2)
    DrawWhole(NStop, 264, 189);
  if (Outcome == 1)
    LargeText(364, 204, "Winer!", colours::kBlue, 0, 300, 20, 0);
  else if (Outcome == 2)
    LargeText(364, 204, "Loser!", colours::kBlue, 0, 300, 20, 0);
}

void HookFastBlade() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FastBlade);
  h.Create = [](const TMiniGameStart &) { Wic_FastBlade = std::make_unique<TWic_FastBlade>(); };
  h.Exists = [] { return Wic_FastBlade != nullptr; };
  h.Step = [] {
    if (Wic_FastBlade)
      Wic_FastBlade->Step();
  };
  h.Draw = [] {
    if (Wic_FastBlade)
      Wic_FastBlade->Draw();
  };
  h.KeyDown = [](uint16_t key, uint16_t) {
    if (Wic_FastBlade)
      Wic_FastBlade->KeyDown(key);
  };
  h.Free = [] { Wic_FastBlade.reset(); };
}

} // namespace zu
