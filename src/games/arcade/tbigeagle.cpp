/*
 * Runs the eagle-leaping game on timers shared between Step and Draw. Step moves the eagles,
 * computes the leap and the fall, tests landings, takes lives and counts the seconds. Draw does
 * more than paint: it restarts the MoveClock that Step measures distance with, scrolls to the next
 * stage and flies the last eagle out, so the two must alternate. Stage goes up by 2 for each
 * landing on the top eagle, from 1 to 19, and at 19 Step leaves the movement to Draw.
 */
#include "games/arcade/tbigeagle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::vector<TEagleRec> EagleList;
std::unique_ptr<TBigEagle> BigEagle;

namespace {

// One digit per eagle type, read three at a time from Stage - 1: stage 1 takes "146" and stage 3
// takes "675". Stage 19 reads the last three of the 21.
constexpr const char *kStageTypes = "146752689624476924668";
constexpr uint16_t kEagleText = 0x07FF;

// Each row holds speed, left bound and right bound. Type 0 and types above 9 leave the record as
// it is; type 1 has speed 0 and hovers in place.
void ApplyType(TEagleRec &e) {
  static const int16_t kTable[10][3] = {{0, 0, 0},      {0, -10, 480},  {5, -10, 480},  {10, -10, 480}, {15, -10, 480},
                                        {20, -10, 480}, {25, -10, 480}, {15, 350, 480}, {25, 150, 400}, {15, -10, 250}};
  if (e.Type == 0 || e.Type > 9)
    return;
  e.Speed = static_cast<uint16_t>(kTable[e.Type][0]);
  e.LeftBound = kTable[e.Type][1];
  e.RightBound = kTable[e.Type][2];
}

} // namespace

// EagleList must be filled before LoadStageTypes writes into it. The hero's starting place in the
// header, 295 and 350, is the lowest eagle's 250 and 340 plus the riding offset of 45 and 10.
TBigEagle::TBigEagle() {
  Randomize();
  static const char *const kBackgrounds[3] = {"m1", "m2", "m3"};
  for (size_t i = 0; i < 3; ++i)
    Backgrounds[i] = LoadGameBackground(kRavGB2, kBackgrounds[i]);
  Eagle = LoadGamePicture(kRavGame2, "Eagle");
  EagleMan = LoadGamePicture(kRavGame2, "EagleMan");
  UDframe = LoadGamePicture(kRavGame, "UDframe");
  LRframe = LoadGamePicture(kRavGame, "LRframe");
  EagleList.assign(4, TEagleRec{});
  const int32_t ys[3] = {340, 170, 0};
  for (size_t i = 0; i < 3; ++i) {
    EagleList[i].X = 250;
    EagleList[i].Y = ys[i];
    EagleList[i].MoveClock = EagleList[i].StepClock = zu_NowTime;
  }
  EagleList[0].Carrying = true;
  LoadStageTypes();
  WingClock = HeroFrameClock = ScrollClock = SecondsClock = JumpStart = zu_NowTime;
}

TBigEagle::~TBigEagle() { EagleList.clear(); }

void TBigEagle::LoadStageTypes() {
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = static_cast<size_t>(Stage) - 1 + i;
    if (at < 21)
      EagleList[i].Type = static_cast<uint8_t>(kStageTypes[at] - '0');
  }
}

// Falls back to the lowest eagle when none is marked, so the result is always a valid index.
int32_t TBigEagle::Carrier() const {
  for (size_t i = 0; i < 3 && i < EagleList.size(); ++i)
    if (EagleList[i].Carrying)
      return static_cast<int32_t>(i);
  return 0;
}

// Refused while he is in the air on the way up, recovering from a fall or being scrolled. States 0
// and 4 must be refused because they time themselves with JumpStart, which a leap restarts.
void TBigEagle::RequestLeap() {
  if (Leaping || Won || HeroState == 0 || HeroState == 4 || Scrolling)
    return;
  JumpStart = zu_NowTime;
  Leaping = true;
}

void TBigEagle::Step() {
  if (Lost || Won || Seconds < 1) {
    if (SinceMs(EndMoment) >= 3000) {
      // Stages are odd numbers, so this gives the stages completed: 0 at stage 1, 4 at stage 9 and
      // 9 at stage 19.
      MiniGameResult = (Stage - 1) / 2;
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
    }
    return;
  }
  // Draw flies the last eagle out, and the countdown below stops too.
  if (Stage >= 19)
    return;
  for (size_t i = 0; i < 3; ++i) {
    TEagleRec &e = EagleList[i];
    ApplyType(e);
    if (SinceMs(e.StepClock) < 31)
      continue;
    // MoveClock is restarted by Draw, so this is the way covered since the last frame: 40 ms at
    // speed 25 gives 7 pixels.
    const float d = static_cast<float>(SinceMs(e.MoveClock)) * e.Speed * 0.007f;
    if (e.Carrying && (Leaping || Falling)) {
      const double t = SinceMs(JumpStart);
      // A step upwards that shrinks with time, not a height: at 630 ms it is about 11.9 pixels, at
      // 1260 ms it reaches 0 and then turns negative, which switches from leaping to falling.
      // Doing this only for the carrying eagle moves him once per round.
      const double v = t * 5.4 * 0.007 - t * t * 0.006 * 0.005;
      HeroY -= RoundHalfEven(v);
      if (v < 0 && !Falling) {
        Falling = true;
        Leaping = false;
      }
    }
    // Turns only an eagle that is still heading outwards; one already on its way back from beyond
    // the bound keeps its direction.
    if (e.MovingRight && e.X > e.RightBound) {
      e.MovingRight = false;
      e.MovingLeft = true;
    } else if (e.MovingLeft && e.X < e.LeftBound) {
      e.MovingLeft = false;
      e.MovingRight = true;
    }
    e.X += e.MovingLeft ? -RoundHalfEven(d) : RoundHalfEven(d);
    // In the air HeroX is left alone, so he rises and falls straight while the eagle flies on
    // beneath him.
    if (e.Carrying && !Leaping && !Falling) {
      HeroX = e.X + 45;
      FacingLeft = e.MovingLeft;
      FacingRight = e.MovingRight;
    }
    e.StepClock = zu_NowTime;
  }
  if (Leaping || Falling) {
    // Slot 0 is never a landing target. The eagle he left stays marked as carrying, so it is
    // passed over here and takes him back after a fall.
    for (size_t i = 1; i < 3; ++i) {
      TEagleRec &e = EagleList[i];
      if (e.Carrying)
        continue;
      const int32_t px = HeroX + 30, py = HeroY + 42;
      // One point of the hero must meet a strip of the eagle 35 wide and 20 high. For an eagle at
      // X 200 and Y 170 the point has to lie in 260 to 294 across and 230 to 249 down.
      if (px >= e.X + 60 && px < e.X + 95 && py >= e.Y + 60 && py < e.Y + 80) {
        for (TEagleRec &other : EagleList)
          other.Carrying = false;
        e.Carrying = true;
        HeroY = e.Y + 10;
        HeroX = e.X + 45;
        Leaping = Falling = false;
        PlaySoundEffect("sg17", true);
        // The top eagle ends the stage. The parking flags must be cleared here because Scroll
        // leaves them set from the scroll before.
        if (i == 2) {
          Stage = static_cast<uint8_t>(Stage + 2);
          LoadStageTypes();
          Scrolling = true;
          Parked0 = Parked1 = Stopped0 = Stopped1 = false;
          ScrollClock = zu_NowTime;
        }
        break;
      }
    }
  }
  if (Falling && HeroY < 241)
    PlaySoundEffect("sg09", true);
  if ((Leaping || Falling) && HeroY + 20 >= 481) {
    // Puts him back at the height of the eagle he leapt from; HeroX follows when that eagle next
    // moves.
    HeroY = EagleList[static_cast<size_t>(Carrier())].Y + 10;
    Leaping = Falling = false;
    HeroState = 0;
    if (Lives <= 1) {
      Lost = true;
      EndMoment = zu_NowTime;
    }
    // Lives is unsigned, so the test keeps it from wrapping round to 255.
    if (Lives > 0)
      --Lives;
    // JumpStart now times the recovery: hidden for the first second, in state 4 until 2.5 seconds,
    // then standing again.
    JumpStart = zu_NowTime;
  }
  if (HeroState == 0 && SinceMs(JumpStart) >= 1000)
    HeroState = 4;
  if (HeroState == 4 && SinceMs(JumpStart) >= 2500)
    HeroState = 1;
  if (!Lost && SinceMs(SecondsClock) >= 1000) {
    SecondsClock = zu_NowTime;
    --Seconds;
    if (Seconds < 1) {
      Lost = true;
      EndMoment = zu_NowTime;
    }
  }
}

// Called from Draw while Scrolling. The carrying eagle sinks to 340; the other two drop out at the
// bottom, wait above the top and come down to 170 and 0.
void TBigEagle::Scroll() {
  const uint32_t ms = SinceMs(ScrollClock);
  if (ms < 30)
    return;
  ScrollClock = zu_NowTime;
  const int32_t slow = Travel(ms, ScrollSpeed), fast = Travel(ms, 26);
  TEagleRec &e0 = EagleList[0], &e1 = EagleList[1], &e2 = EagleList[2];
  e2.Y = std::min(e2.Y + slow, 340);
  const bool arrived = e2.Y >= 340;
  for (auto [e, parked, stopped, stopAt] :
       {std::tuple<TEagleRec *, bool *, bool *, int32_t>{&e0, &Parked0, &Stopped0, 170},
        std::tuple<TEagleRec *, bool *, bool *, int32_t>{&e1, &Parked1, &Stopped1, 0}}) {
    if (*stopped)
      continue;
    if (!*parked) {
      e->Y += fast;
      if (e->Y >= 480) {
        // An eagle frame is 160 high, so this puts it just out of sight above.
        e->Y = -160;
        *parked = true;
      }
    } else if (arrived && Parked0 && Parked1) {
      // Neither comes down until both are parked and the carrying eagle has arrived.
      e->Y += fast;
      if (e->Y > stopAt) {
        e->Y = stopAt;
        *stopped = true;
      }
    }
  }
  HeroY = e2.Y + 10;
  if (arrived && Stopped0 && Stopped1) {
    // The eagle he stands on becomes the lowest; the other two follow.
    const TEagleRec old0 = e0, old1 = e1, old2 = e2;
    // Slots must stay in order from the bottom up, so the records rotate to match their new
    // heights of 340, 170 and 0. They are copied first because each assignment overwrites a record
    // that is still needed.
    EagleList[0] = old2;
    EagleList[1] = old0;
    EagleList[2] = old1;
    for (size_t i = 0; i < 3; ++i)
      EagleList[i].Carrying = i == 0;
    HeroY = EagleList[0].Y + 10;
    Scrolling = false;
  }
}

// Two pictures share the area while scrolling: after 100 pixels, rows 0 to 380 of the old one are
// drawn 100 lower and rows 380 to 480 of the new one fill the gap at the top.
void TBigEagle::Draw() {
  const Tzu_PlainPic *upper = Phase == 1 ? Backgrounds[0].get() : Backgrounds[1].get();
  const Tzu_PlainPic *lower =
      Phase == 1 ? Backgrounds[1].get() : (Stage >= 17 ? Backgrounds[2].get() : Backgrounds[0].get());
  if (upper && Split > 0)
    DrawPlain(74, 4 + Offset, *upper, {0, 0, 640, Split});
  if (lower && Split < 480)
    DrawPlain(74, 4, *lower, {0, Split, 640, 480});
  LargeText(646, 434, IntToStr(Seconds), kEagleText, 0, 40);
  LargeText(646, 34, IntToStr(Stage / 2) + "/9", kEagleText, 0, 240);
  for (int32_t n = 1; n <= Lives && n <= 10; ++n) {
    // Two rows of five: the sixth starts again at x = 90, below the first.
    const int32_t x = n <= 5 ? 74 + 16 * n : 16 * n - 6, y = n <= 5 ? 14 : 36;
    DrawSprite(x, y, *EagleMan, {138, 98, 155, 120});
  }
  if (SinceMs(WingClock) >= 50) {
    const uint32_t ms = SinceMs(WingClock);
    WingClock = zu_NowTime;
    WingFrame = WingFrame % 8 + 1;
    if (Scrolling) {
      const int32_t d = Travel(ms, ScrollSpeed);
      Split -= d;
      Offset += d;
      // Split and Offset change by the same amount, so both wrap in the same tick. At stage 19
      // Split stays 0, which keeps the lower picture on screen for the flight out.
      if (Split <= 0)
        Split = Stage >= 19 ? 0 : 480;
      if (Offset >= 480) {
        Offset = 0;
        if (Stage < 17)
          Phase = Phase == 1 ? 0 : 1;
      }
    }
  }
  if (Scrolling)
    Scroll();
  // The pose follows the leap flags; 0 and 4 are kept because Step times them.
  if (!Leaping && !Falling) {
    if (HeroState != 0 && HeroState != 4)
      HeroState = 1;
  } else {
    HeroState = Leaping ? 2 : 3;
  }
  const int32_t wx = (WingFrame - 1) * 160;
  // The last flight goes up and sideways by equal steps, with the hero riding along, and is won
  // once the eagle has left at either side.
  if (Stage >= 19 && !Scrolling) {
    TEagleRec &e = EagleList[0];
    const int32_t d = Travel(SinceMs(e.MoveClock), 2);
    e.X += e.MovingLeft ? -d : d;
    e.Y -= d;
    HeroX = e.X + 45;
    HeroY = e.Y + 10;
    // A frame covers less than a pixel at this pace: the time adds up until
    // the eagle has moved, or it would never leave.
    if (d > 0)
      e.MoveClock = zu_NowTime;
    DrawClipped(e.X + 74, e.Y + 4, *Eagle, {wx, e.MovingLeft ? 160 : 0, wx + 160, e.MovingLeft ? 320 : 160});
    if (!Won && (e.X > 640 || e.X < -160)) {
      Won = true;
      EndMoment = zu_NowTime;
    }
  } else {
    for (size_t i = 0; i < 3; ++i) {
      TEagleRec &e = EagleList[i];
      DrawClipped(e.X + 74, e.Y + 4, *Eagle, {wx, e.MovingLeft ? 160 : 0, wx + 160, e.MovingLeft ? 320 : 160});
      // Starts the time that Step turns into the eagle's next distance.
      e.MoveClock = zu_NowTime;
    }
  }
  if (Lost) {
    LargeText(294, 224, "飞出山谷，指日可待", kEagleText);
  } else {
    TRect src{};
    switch (HeroState) {
    case 1:
      src = FacingLeft ? TRect{62, 0, 124, 62} : TRect{0, 0, 62, 62};
      break;
    case 2:
      src = FacingLeft ? TRect{62, 62, 124, 124} : TRect{0, 62, 62, 124};
      break;
    case 3:
      if (SinceMs(HeroFrameClock) >= 150) {
        HeroFrame = HeroFrame % 4 + 1;
        HeroFrameClock = zu_NowTime;
      }
      src = {(HeroFrame - 1) * 62, 124, HeroFrame * 62, 186};
      break;
    case 4:
      src = FacingLeft ? TRect{186, 0, 248, 62} : TRect{124, 0, 186, 62};
      break;
    default:
      break;
    }
    // In state 0 he has just fallen and isn't drawn; src is still empty then.
    if (HeroState != 0)
      DrawClipped(HeroX + 74, HeroY + 4, *EagleMan, src);
  }
  if (Won)
    LargeText(350, 224, "恭喜过关", kEagleText);
  DrawFrameStrips(*LRframe, *UDframe);
}

void HookBigEagle() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::BigEagle);
  h.Create = [](const TMiniGameStart &) { BigEagle = std::make_unique<TBigEagle>(); };
  h.Exists = [] { return BigEagle != nullptr; };
  h.Step = [] {
    if (BigEagle)
      BigEagle->Step();
  };
  h.Draw = [] {
    if (BigEagle)
      BigEagle->Draw();
  };
  // The position of the press doesn't matter, since a leap has no aim.
  h.MouseDown = [](int32_t, uint16_t, int32_t, int32_t) {
    if (BigEagle)
      BigEagle->RequestLeap();
  };
  h.Free = [] { BigEagle.reset(); };
}

} // namespace zu
