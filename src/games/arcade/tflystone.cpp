/*
 * Runs a survival round in which TFlyStone owns the platforms, the countdown and the break timer,
 * and TPlayerJump owns the hero. They reach each other through the two globals: the platform step
 * carries the hero at the start, the platform draw can set the hero falling, and the hero's step
 * starts and cancels the break timer. Runs, falls, sways and rises are computed as a start value
 * plus the distance covered since a clock was set, so a jump in position needs a new start and
 * clock. Drawing also changes state: it counts the seconds, breaks logs and advances frames.
 */
#include "games/arcade/tflystone.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "platform/input.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TFlyStone> FlyStone;
std::unique_ptr<TPlayerJump> PlayerJump;

namespace {

constexpr int32_t kSpikeX[17] = {12, 47, 87, 123, 159, 195, 235, 271, 308, 344, 383, 419, 456, 492, 531, 568, 605};
const uint16_t kLifeRed = Rgb565(255, 0, 0), kLifeGone = Rgb565(238, 238, 255);

// The text is a table of weights: each digit is a kind and a random index picks one. Among the
// first 24 characters of KindText 16 are plain logs, so a respawned platform is one two times in
// three. An index past the end of the text would throw.
int32_t KindAt(const std::string &text, int32_t positions) {
  const int32_t i = Random(positions);
  return text.at(static_cast<size_t>(i)) - '0';
}

// Sets only the direction and does not stop at the target: from 100 towards 110 by 30 gives 130.
int32_t Toward(int32_t from, int32_t to, int32_t by) { return to >= from ? from + by : from - by; }

} // namespace

// ---------------------------------------------------------------- platforms

void TFlyStone::KindSize(int32_t kind, int32_t &width, int32_t &height, int32_t &standOffset) {
  // The hero's Y on a platform becomes its Y plus the stand offset minus 75, and the feet are
  // tested 72 below Y. They thus rest offset - 3 pixels below the top edge: 4 on a log, 21 on the
  // big rock.
  switch (kind) {
  case 2:
    width = 188, height = 94, standOffset = 15;
    break;
  case 3:
    width = 186, height = 83, standOffset = 24;
    break;
  case 4:
    width = 172, height = 34, standOffset = 7;
    break;
  default:
    width = 168, height = 34, standOffset = 7;
    break;
  }
}

TFlyStone::TFlyStone() {
  Randomize();
  Background = LoadGameBackground(kRavGB, "LightJump");
  Trunk = LoadGamePicture(kRavGame, "trunk");
  Rock01 = LoadGamePicture(kRavGame, "rock_01");
  Rock02 = LoadGamePicture(kRavGame, "rock_02");
  Rock03 = LoadGamePicture(kRavGame, "rock_03");
  Board = std::make_unique<TRav_Number>();
  Board->X = 86;
  Board->Y = 14;
  for (TPlatformRec &p : Platforms) {
    Place(p);
    p.Y = p.StartY = 500;
    p.Kind = KindAt(KindText, 30);
  }
  // The round must open on a plain log under the hero. With Y 463 the hero starts at 388, so the
  // feet at 460 fall within the 5 pixels above the log that still count as standing.
  Platforms[0].Kind = 1;
  Platforms[0].Y = Platforms[0].StartY = 463;
  NewPlatformClock = SecondsClock = zu_NowTime;
  NewPlatformDelay = 1500 + 1001 + static_cast<uint32_t>(Random(499));
}

TFlyStone::~TFlyStone() = default;

// Gives a random left bound from -149 to 365 and a sway of 250 pixels to its right. Y and Kind are
// left to the caller. A platform that draws the left bound as its goal is already there, so its
// first step turns it round.
void TFlyStone::Place(TPlatformRec &p) {
  p.X = p.StartX = (Random(515) + 1) - 150;
  p.LeftBound = p.X;
  p.RightBound = p.X + 250;
  p.CurrentBound = Random(2) == 0 ? p.LeftBound : p.RightBound;
  p.Broken = false;
  p.SwayClock = p.RiseClock = p.FrameClock = zu_NowTime;
}

void TFlyStone::Step() {
  if (Seconds <= 0)
    return;
  if (SinceMs(NewPlatformClock) > NewPlatformDelay) {
    // The count doubles as the index of the next waiting platform, and the limit of 6 keeps it
    // inside the array. The sway clock starts afresh, or the whole wait would count as sway at
    // once.
    if (ActivePlatforms < 6) {
      Platforms[static_cast<size_t>(ActivePlatforms)].SwayClock = zu_NowTime;
      ++ActivePlatforms;
    }
    NewPlatformClock = zu_NowTime;
    // Gives 2501 to 2999 ms until the next platform.
    NewPlatformDelay = 1500 + 1001 + static_cast<uint32_t>(Random(499));
  }
  for (int32_t i = 0; i < ActivePlatforms; ++i) {
    TPlatformRec &p = Platforms[static_cast<size_t>(i)];
    const int32_t d = Travel(SinceMs(p.SwayClock), SwaySpeed);
    const bool right = p.CurrentBound == p.RightBound;
    p.X = right ? p.StartX + d : p.StartX - d;
    // The overshoot is cut to the bound, which becomes the new start, so the way back is measured
    // from exactly there.
    if ((right && p.X >= p.RightBound) || (!right && p.X <= p.LeftBound)) {
      p.X = right ? p.RightBound : p.LeftBound;
      p.CurrentBound = right ? p.LeftBound : p.RightBound;
      p.StartX = p.X;
      p.SwayClock = zu_NowTime;
    }
    p.Y = p.StartY - Travel(SinceMs(p.RiseClock), RiseSpeed);
    // Even the tallest rock, 94 pixels, is wholly above the field here. Place restarts the rise
    // clock, so the new start height must be set along with it; it lies 531 to 599 down.
    if (p.Y < -150) {
      Place(p);
      p.Y = p.StartY = 531 + Random(69);
      p.Kind = KindAt(KindText, 24);
    }
  }
  // For the opening seconds the hero is kept centred on the first log: half its width of 168, less
  // the hero's half width of 42. Restarting the run clock each time keeps the held time from
  // turning into a leap on release.
  if (Seconds > 58 && PlayerJump) {
    PlayerJump->X = PlayerJump->StartX = Platforms[0].X + 84 - 42;
    PlayerJump->RunClock = zu_NowTime;
  }
}

void TFlyStone::DrawPlatform(const TPlatformRec &p) {
  // The same shift as the background's, whose point 11, 40 is drawn at 85, 44.
  const int32_t x = p.X + 74, y = p.Y + 4;
  switch (p.Kind) {
  case 2: {
    const int32_t f = p.Frame % 3;
    DrawClipped(x, y, *Rock01, {0, f * 94, 188, f * 94 + 94});
    break;
  }
  case 3:
    DrawClipped(x, y, *Rock02, {0, 0, 186, 83});
    break;
  case 4:
    if (p.Broken)
      DrawClipped(x, y, *Rock01, {187, 0, 221, 172});
    else
      DrawClipped(x, y, *Trunk, {0, 34, 172, 68});
    break;
  default:
    DrawClipped(x, y, *Trunk, {0, 0, 168, 34});
    break;
  }
}

void TFlyStone::Draw() {
  if (Background)
    DrawPlain(85, 44, *Background, {11, 40, 629, 468});
  if (BreakFlag && PlayerJump) {
    // The log gives way 1500 ms after the timer started. Broken makes this happen once, although
    // the flag stays up until 2000 ms.
    if (SinceMs(BreakClock) >= 1500 && BreakPlatform >= 0) {
      TPlatformRec &p = Platforms[static_cast<size_t>(BreakPlatform)];
      if (!p.Broken) {
        p.Broken = true;
        PlayerJump->Y = PlayerJump->StartY + Travel(SinceMs(PlayerJump->RunClock), 65);
        PlayerJump->Falling = true;
      }
    }
    if (SinceMs(BreakClock) >= 2000)
      BreakFlag = false;
  }
  for (int32_t i = 0; i < ActivePlatforms; ++i) {
    TPlatformRec &p = Platforms[static_cast<size_t>(i)];
    if (p.Kind == 2 && SinceMs(p.FrameClock) >= 30) {
      p.Frame = static_cast<uint16_t>((p.Frame + 1) % 3);
      p.FrameClock = zu_NowTime;
    }
    DrawPlatform(p);
  }
  const bool failed = PlayerJump && PlayerJump->Failed;
  // A failure stops the countdown, so a lost round cannot turn into a win while its end is being
  // shown.
  if (SinceMs(SecondsClock) >= 1000 && Seconds >= 0 && !failed) {
    --Seconds;
    SecondsClock = zu_NowTime;
  }
  if (failed)
    LargeText(364, 244, "Loser!", 0x001F, 0xF800);
  else if (Seconds < 1)
    LargeText(359, 244, "Winner!", 0x001F, 0xF800);
}

// ---------------------------------------------------------------- the hero

TPlayerJump::TPlayerJump() {
  Jump01 = LoadGamePicture(kRavGame, "Jump01");
  // Without a stone game the reference binds to a temporary, which lives as long as the reference
  // does.
  const TPlatformRec &p = FlyStone ? FlyStone->Platforms[0] : TPlatformRec{};
  X = StartX = p.X + 84;
  Y = StartY = p.Y - 75;
  RunClock = AnimClock = zu_NowTime;
  // Backdated by the full pause between two injuries, so the first one counts at once.
  SpikeClock = zu_NowTime - 1500;
}

TPlayerJump::~TPlayerJump() = default;

// Must follow a jump in X or Y that is meant to last, since the next step computes from StartX
// and, in a fall, StartY, and would otherwise undo it.
void TPlayerJump::RestartRun() {
  StartX = X;
  StartY = Y;
  RunClock = zu_NowTime;
}

void TPlayerJump::Step(int32_t pointerX) {
  if (!FlyStone)
    return;
  TFlyStone &stones = *FlyStone;
  pointerX = std::clamp(pointerX, 40, 620);
  PointerOffset = pointerX - X - 42;
  // Reports the result once, on the first step after the end, and restarts EndMoment so that the
  // closing text stays for 3 seconds. Failure is tested first and so outranks a finished
  // countdown.
  if (NotReported && (Failed || stones.Seconds < 1)) {
    NotReported = false;
    if (Failed) {
      PlaySoundEffect("sg01", true);
      MiniGameResult = 0;
    } else {
      PlaySoundEffect("sg17", true);
      MiniGameResult = 1;
    }
    EndMoment = zu_NowTime;
  }
  if (Failed || stones.Seconds < 1) {
    if (SinceMs(EndMoment) >= 3000 && zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  if (Falling) {
    // FallSpeed grows by 2 a step and applies to the whole time since the fall began, so the drop
    // speeds up: after a run it starts from 4, and the first two steps use 51 and 53. Sideways the
    // fall can pass the pointer, while the run below stops at it.
    X = Toward(StartX, pointerX - 42, Travel(SinceMs(RunClock), RunSpeed + 3));
    FallSpeed = static_cast<uint16_t>(FallSpeed + 2);
    Y = StartY + Travel(SinceMs(RunClock), RunSpeed + FallSpeed);
  } else if (stones.Seconds <= 59) {
    const int32_t d = Travel(SinceMs(RunClock), 45);
    const int32_t goal = pointerX - 42;
    X = goal >= StartX ? std::min(StartX + d, goal) : std::max(StartX - d, goal);
    Y += 1;
    FallSpeed = 4;
  }
  bool standing = false;
  for (int32_t i = 0; i < stones.ActivePlatforms; ++i) {
    const TPlatformRec &p = stones.Platforms[static_cast<size_t>(i)];
    int32_t w = 0, h = 0, off = 0;
    TFlyStone::KindSize(p.Kind, w, h, off);
    stones.CollisionWidth = w;
    stones.CollisionHeight = h;
    // Either foot, at X + 23 or X + 56, is enough to stand. The first platform that matches wins,
    // as the loop then breaks.
    auto inside = [&](int32_t fx, int32_t fy) { return fx >= p.X && fx < p.X + w && fy >= p.Y - 5 && fy < p.Y + h; };
    if (!inside(X + 23, Y + 72) && !inside(X + 56, Y + 72))
      continue;
    standing = true;
    Y = p.Y + off - 75;
    if (Falling) {
      Falling = false;
      RestartRun();
    }
    if (p.Kind == 4) {
      // The timer starts only when the flag was down, so staying on the log does not restart it.
      // Landing on another kind cancels the break.
      if (!stones.BreakFlag) {
        stones.BreakClock = zu_NowTime;
        stones.BreakPlatform = i;
      }
      stones.BreakFlag = true;
    } else {
      stones.BreakFlag = false;
    }
    // Rocks share the 1500 ms pause with the spikes above. From a full life of 37, seven rock hits
    // leave 2 and the eighth ends the round.
    if ((p.Kind == 2 || p.Kind == 3) && SinceMs(SpikeClock) >= 1500) {
      Life -= 5;
      SpikeClock = zu_NowTime;
      if (p.Kind == 2) {
        X = p.X + w;
        RestartRun();
      }
    }
    const bool movingRight = p.CurrentBound == p.RightBound;
    // A platform moving right throws the hero off ahead of it when the left foot reaches its last
    // 5 pixels. For a log at 100 that means a foot from 263 on. The next branch mirrors this with
    // the right foot.
    if (movingRight && X + 23 >= p.X + w - 5 && X + 23 <= p.X + w) {
      Y -= 15;
      X += 30;
      RestartRun();
    } else if (!movingRight && X + 56 >= p.X && X + 56 <= p.X + 5) {
      Y -= 15;
      X -= 30;
      RestartRun();
    }
    break;
  }
  if (!standing && !Falling) {
    Falling = true;
    RestartRun();
  }
  if (Falling && Y >= 400 && Y <= 450)
    PlaySoundEffect("sg09", true);
  for (int32_t i = 0; i < stones.ActivePlatforms; ++i) {
    const TPlatformRec &p = stones.Platforms[static_cast<size_t>(i)];
    int32_t w = 0, h = 0, off = 0;
    TFlyStone::KindSize(p.Kind, w, h, off);
    auto inside = [&](int32_t fx, int32_t fy) { return fx >= p.X && fx < p.X + w && fy >= p.Y && fy < p.Y + h; };
    // These points lie at most 42 below Y, above the top of a platform being stood on, so only
    // platforms beside the body push the hero aside.
    if (inside(X + 20, Y + 42) || inside(X + 30, Y + 24))
      X += 5;
    else if (inside(X + 58, Y + 42) || inside(X + 50, Y + 24))
      X -= 5;
  }
  // A dash asked for in the air stays pending until the hero stands. If both are pending the right
  // one wins and both are spent. Clearing the break flag lets a dash save the hero from a breaking
  // log.
  if (standing && (LeftDash || RightDash)) {
    Y -= 50;
    X += RightDash ? 65 : -65;
    LeftDash = RightDash = false;
    stones.BreakFlag = false;
    RestartRun();
  }
  for (int32_t i = 0; i < 17; ++i) {
    const int32_t sx = kSpikeX[i], sy = i % 2 == 0 ? 49 : 74;
    // Resetting the clock inside the loop limits the loss to one point a pass, however many spikes
    // touch.
    if (sx >= X && sx < X + 44 && sy >= Y + 5 && sy < Y + 85 && SinceMs(SpikeClock) >= 1500) {
      --Life;
      SpikeClock = zu_NowTime;
    }
  }
  // Being carried too high also loses: on a log at 62 the hero's Y is -6.
  if (Life < 0 || Y < -5 || Y > 480) {
    Failed = true;
    EndMoment = zu_NowTime;
  }
}

void TPlayerJump::Draw() {
  const int32_t seconds = FlyStone ? FlyStone->Seconds : 0;
  if (!Failed) {
    if (SinceMs(AnimClock) >= 48) {
      RunFrame = RunFrame % 6 + 1;
      IdleFrame = IdleFrame % 4 + 1;
      AnimClock = zu_NowTime;
    }
    TRect src{};
    if (PointerOffset >= 6 && seconds > 0) {
      // A turn restarts the run so that the distance already run is not applied in the new
      // direction. Not during a fall, whose height depends on the same clock.
      if (!RightRunStarted && !Falling)
        RestartRun();
      RightRunStarted = true;
      LeftRunStarted = false;
      src = {(RunFrame - 1) * 72, 0, RunFrame * 72, 84};
    } else if (PointerOffset <= -6 && seconds > 0) {
      if (!LeftRunStarted && !Falling)
        RestartRun();
      LeftRunStarted = true;
      RightRunStarted = false;
      src = {(RunFrame - 1) * 72, 84, RunFrame * 72, 168};
    } else if (RightDash || LeftDash) {
      src = RightDash ? TRect{288, 168, 360, 252} : TRect{360, 168, 432, 252};
    } else {
      src = {(IdleFrame - 1) * 72, 168, IdleFrame * 72, 252};
    }
    if (PointerOffset >= -5 && PointerOffset <= 5) {
      RightRunStarted = LeftRunStarted = false;
      if (!Falling)
        RestartRun();
    }
    DrawClipped(X + 74, Y + 4, *Jump01, src);
  }
  // Drawn after the platforms and the hero, so the edges and the spiked rock cover whatever sticks
  // out of the field.
  if (FlyStone && FlyStone->Background)
    DrawBackgroundEdges(*FlyStone->Background);
  if (FlyStone)
    DrawClipped(85, 14, *FlyStone->Rock03, {0, 0, 617, 74});
  if (FlyStone && seconds < 61)
    FlyStone->Board->Draw(seconds);
}

void TPlayerJump::DrawLifeBar() const {
  if (Failed)
    return;
  CanvasFill({X + 95, Y - 4, X + 132, Y - 1}, kLifeRed);
  // The bar is 37 pixels wide, one for each point of life; at 30 the last 7 are painted over.
  CanvasFill({X + 95 + std::max(Life, 0), Y - 4, X + 132, Y - 1}, kLifeGone);
}

void HookFlyStone() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FlyStone);
  h.Create = [](const TMiniGameStart &) {
    // The stones must exist first, as the hero's constructor takes its place from the first
    // platform.
    FlyStone = std::make_unique<TFlyStone>();
    PlayerJump = std::make_unique<TPlayerJump>();
  };
  h.Exists = [] { return FlyStone != nullptr; };
  h.Step = [] {
    // Platforms move first, so the hero is tested against their current places.
    if (FlyStone)
      FlyStone->Step();
    if (PlayerJump)
      PlayerJump->Step(PlayMouseX());
  };
  h.Draw = [] {
    if (FlyStone)
      FlyStone->Draw();
    if (!PlayerJump)
      return;
    PlayerJump->Draw();
  };
  h.Overlay = [] {
    if (PlayerJump)
      PlayerJump->DrawLifeBar();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t, int32_t) {
    if (!PlayerJump)
      return;
    if (button == mbRight)
      PlayerJump->RightDash = true;
    else
      PlayerJump->LeftDash = true;
  };
  h.Free = [] {
    PlayerJump.reset();
    FlyStone.reset();
  };
}

} // namespace zu
