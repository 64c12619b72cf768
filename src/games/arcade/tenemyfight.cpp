/*
 * Lets up to seven archers walk between waypoints and shoot diagonally at a hero who follows the
 * pointer until the countdown ends. The create hook sizes ArcherList, then builds the hero and the
 * fight, whose constructor places the archers before it makes their arrows. Step moves hero,
 * archers and arrows, but the rules are partly kept in Draw: the fight's Draw counts the seconds
 * down, and the hero's Draw tests for hits and settles win or loss. The fight's Step then waits
 * three seconds from the hero's EndMoment and ends the game.
 */
#include "games/arcade/tenemyfight.h"

#include <algorithm>
#include <cmath>
#include <string>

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

std::vector<TArcherRec> ArcherList;
std::unique_ptr<TPlayer> Player;
std::unique_ptr<TEnemyFight> EnemyFight;

namespace {

constexpr int32_t kWaypoints[55][2] = {
    {316, 90},  {374, 66}, {429, 31},  {480, 1},   {503, -38}, {589, -68}, {481, -90}, {293, 27},
    {455, -46}, {187, 92}, {380, -53}, {350, -86}, {358, -2},  {291, -44}, {205, 47},  {163, 65},
    {229, -19}, {171, 38}, {217, 24},  {179, 143}, {285, 112}, {117, 68},  {61, 34},   {25, 65},
    {99, 25},   {144, 24}, {120, 45},  {100, 112}, {49, 1},    {133, 97},  {65, 64},   {26, 29},
    {29, 156},  {72, 159}, {25, 122},  {102, 137}, {191, 73},  {68, 95},   {148, 113}, {228, 105},
    {-72, 360}, {49, 143}, {31, 171},  {77, 145},  {-30, 190}, {-39, 188}, {38, 184},  {-65, 240},
    {52, 170},  {29, 146}, {-72, 300}, {-54, 280}, {53, 117},  {78, 123},  {127, 137}};

// The waypoints an archer walks between: archers 0-2, 3-5 and 6.
void GroupOf(size_t archer, int32_t &first, int32_t &count) {
  // The three ranges, 0 to 19, 20 to 40 and 41 to 54, fill the table of 55 exactly, so a changed
  // table needs changed counts here.
  if (archer <= 2) {
    first = 0;
    count = 20;
  } else if (archer <= 5) {
    first = 20;
    count = 21;
  } else {
    first = 41;
    count = 14;
  }
}

// The move of `d` pixels from a start along (dx, dy), each axis rounded.
int32_t Along(double d, int32_t along, int32_t dx, int32_t dy) {
  const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  // A start that is already on its goal has no direction; returning 0 avoids a division by zero.
  if (len == 0)
    return 0;
  // The size is rounded first and the sign put back after, so both directions move alike. For 10
  // pixels along (30, 40) the length is 50 and the axes get 6 and 8.
  const int32_t step = RoundHalfEven(std::fabs(d * along) / len);
  return along < 0 ? -step : step;
}

constexpr TRect kArrowRect{295, 140, 383, 185};

} // namespace

// ---------------------------------------------------------------- arrows

TArrow::TArrow() {
  Dodge01 = LoadGamePicture(kRavGame, "Dodge01");
  // Reads the archers' positions, so they must have been placed before an arrow object is made.
  for (TArcherRec &a : ArcherList) {
    a.ArrowX = a.ArrowStartX = a.X + 20;
    a.ArrowY = a.ArrowStartY = a.Y + 15;
  }
  FirstVolleyClock = zu_NowTime;
}

TArrow::~TArrow() = default;

void TArrow::Step(int32_t seconds) {
  if (seconds <= 0)
    return;
  // The first volley waits two seconds from the creation, unless the count has already come down
  // to 60.
  if (seconds > 60 && SinceMs(FirstVolleyClock) < 2000)
    return;
  auto shoot = [](TArcherRec &a) {
    // The start point is stored with the shot, so an archer who walks on does not bend the flight
    // of his arrow.
    a.ArrowX = a.ArrowStartX = a.X + 20;
    a.ArrowY = a.ArrowStartY = a.Y + 15;
    a.Shooting = true;
    a.ShotCounter = 0;
    a.ArrowGone = false;
    a.ArrowClock = a.FrameClock = zu_NowTime;
  };
  if (!Started) {
    Started = true;
    for (TArcherRec &a : ArcherList)
      shoot(a);
  }
  for (TArcherRec &a : ArcherList) {
    // An arrow that left the area in one Step is shot anew in the next, from where its archer
    // stands by then.
    if (a.ArrowGone) {
      shoot(a);
      continue;
    }
    // The same distance is added to both axes, which makes the flight a 45-degree line down to the
    // right. From (100, 50) the arrow is gone at (531, 481), once Y passes 480.
    const int32_t d = Travel(SinceMs(a.ArrowClock), Speed);
    a.ArrowX = a.ArrowStartX + d;
    a.ArrowY = a.ArrowStartY + d;
    if (a.ArrowX > 710 || a.ArrowY > 480)
      a.ArrowGone = true;
  }
}

void TArrow::Draw() {
  for (const TArcherRec &a : ArcherList)
    if (!a.ArrowGone)
      DrawClipped(a.ArrowX + 74, a.ArrowY + 4, *Dodge01, kArrowRect);
}

// ---------------------------------------------------------------- archers

TEnemyFight::TEnemyFight() {
  Background = LoadGameBackground(kRavGB, "Dodge");
  Dodge01 = LoadGamePicture(kRavGame, "Dodge01");
  Board = std::make_unique<TRav_Number>();
  Board->X = 86;
  Board->Y = 16;
  Randomize();
  for (size_t i = 0; i < ArcherList.size(); ++i) {
    TArcherRec &a = ArcherList[i];
    int32_t first = 0, count = 0;
    GroupOf(i, first, count);
    a.Waypoint = first + Random(count);
    // The target has to be set before NewTarget, which looks for a waypoint that differs from it.
    a.X = a.StartX = a.TargetX = kWaypoints[a.Waypoint][0];
    a.Y = a.StartY = a.TargetY = kWaypoints[a.Waypoint][1];
    NewTarget(a);
  }
  SecondsClock = WalkFrameClock = zu_NowTime;
  Arrow = std::make_unique<TArrow>();
}

TEnemyFight::~TEnemyFight() = default;

void TEnemyFight::NewTarget(TArcherRec &a) {
  // The index comes from the address, so the argument must be an element of ArcherList and not a
  // copy.
  const size_t index = static_cast<size_t>(&a - ArcherList.data());
  int32_t first = 0, count = 0;
  GroupOf(index, first, count);
  // A waypoint whose x and y both differ from the current target's; every
  // group has plenty, so the draw ends.
  int32_t next = a.Waypoint;
  for (int tries = 0; tries < 1000; ++tries) {
    next = first + Random(count);
    if (kWaypoints[next][0] != a.TargetX && kWaypoints[next][1] != a.TargetY)
      break;
  }
  a.Waypoint = next;
  a.TargetX = kWaypoints[next][0];
  a.TargetY = kWaypoints[next][1];
  // Start point and WalkClock are renewed together: Step works out each position from the start of
  // the leg, so rounding does not add up along the way.
  a.StartX = a.X;
  a.StartY = a.Y;
  a.DX = a.TargetX - a.StartX - 54;
  a.DY = a.TargetY - a.StartY - 54;
  a.WalkClock = zu_NowTime;
}

void TEnemyFight::Step() {
  const bool hit = Player && Player->Hit;
  if (Seconds <= 0 || hit) {
    if (Player && SinceMs(Player->EndMoment) >= 3000 && zu_SceneCtrl) {
      zu_SceneCtrl->EndMiniGame();
      return;
    }
    if (hit || Seconds < 0)
      return;
  }
  for (TArcherRec &a : ArcherList) {
    // Passing the target on one axis is enough; the other need not have arrived.
    const bool reached = (a.DX > 0 && a.X >= a.TargetX) || (a.DX < 0 && a.X <= a.TargetX) ||
                         (a.DY > 0 && a.Y >= a.TargetY) || (a.DY < 0 && a.Y <= a.TargetY);
    if (reached)
      NewTarget(a);
    const double d = static_cast<double>(SinceMs(a.WalkClock)) * WalkSpeed * 0.007;
    a.X = a.StartX + Along(d, a.DX, a.DX, a.DY);
    a.Y = a.StartY + Along(d, a.DY, a.DX, a.DY);
  }
  if (Arrow)
    Arrow->Step(Seconds);
}

void TEnemyFight::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  if (Seconds < 61)
    Board->Draw(Seconds);
  if (SinceMs(WalkFrameClock) >= 50) {
    WalkFrame = WalkFrame % 6 + 1;
    WalkFrameClock = zu_NowTime;
  }
  const bool hit = Player && Player->Hit;
  const int32_t wx = (WalkFrame - 1) * 108;
  if (hit || Seconds < 0) {
    // Built once, as the archers no longer move in this state. For Y from -100 to 799 the text has
    // three digits and sorts like the number, so lower archers are drawn later and overlap those
    // behind.
    if (DepthOrder.empty()) {
      // By the text of y + 200, as the game sorts its standing archers.
      for (size_t i = 0; i < ArcherList.size(); ++i)
        DepthOrder.push_back(static_cast<int32_t>(i));
      std::stable_sort(DepthOrder.begin(), DepthOrder.end(), [](int32_t a, int32_t b) {
        return IntToStr(ArcherList[static_cast<size_t>(a)].Y + 200) <
               IntToStr(ArcherList[static_cast<size_t>(b)].Y + 200);
      });
    }
    for (int32_t i : DepthOrder) {
      const TArcherRec &a = ArcherList[static_cast<size_t>(i)];
      DrawClipped(a.X + 74, a.Y + 4, *Dodge01, {wx, 0, wx + 108, 108});
    }
  } else {
    for (TArcherRec &a : ArcherList) {
      if (a.Shooting) {
        // Four ticks of 60 ms, each with the sound, show bow cells 1, 2, 2 and 2; cell 0 stands
        // until the first tick.
        if (SinceMs(a.FrameClock) >= 60) {
          ++a.ShotCounter;
          a.FrameClock = zu_NowTime;
          PlaySoundEffect("sg05", true);
          if (a.ShotCounter > 3)
            a.Shooting = false;
        }
        a.BowFrame = std::min(a.ShotCounter, 2);
        const int32_t bx = a.BowFrame * 108;
        DrawClipped(a.X + 74, a.Y + 4, *Dodge01, {bx, 108, bx + 108, 216});
      } else {
        DrawClipped(a.X + 74, a.Y + 4, *Dodge01, {wx, 0, wx + 108, 108});
      }
    }
  }
  // Takes off one second at most per call, so a long pause between draws costs a single second.
  if (SinceMs(SecondsClock) >= 1000 && Seconds > 0 && !hit) {
    --Seconds;
    SecondsClock = zu_NowTime;
  }
  if (!hit && Seconds > 0 && Arrow)
    Arrow->Draw();
}

// ---------------------------------------------------------------- the hero

TPlayer::TPlayer() {
  Dodge02 = LoadGamePicture(kRavGame, "Dodge02");
  do {
    X = Random(639) + 1;
    Y = Random(399) + 1;
  } while (!(4 * Y > 2240 - 3 * X));
  // The loop above keeps only places under a slanting line: at X 400 Y must exceed 260, and below
  // X 215 no Y up to 399 will do.
  StartX = X;
  StartY = Y;
  MoveClock = DeathClock = WalkClock = zu_NowTime;
}

TPlayer::~TPlayer() = default;

void TPlayer::ClampPointer(int32_t &x, int32_t &y) {
  x = std::clamp(x, 135, 600);
  const int32_t top = static_cast<int32_t>(std::ceil(570 - 3.0 * x / 4));
  y = std::clamp(y, top, 435);
}

void TPlayer::Step(int32_t pointerX, int32_t pointerY) {
  if (!EnemyFight || EnemyFight->Seconds <= 0 || Hit)
    return;
  ClampPointer(pointerX, pointerY);
  // The start is renewed at each Step, unlike the archers' legs. MoveClock restarts at the end of
  // Draw, so the distance covers the time since the last Draw.
  StartX = X;
  StartY = Y;
  DX = pointerX - StartX - HalfWidth;
  DY = pointerY - StartY - HalfHeight;
  const double d = static_cast<double>(SinceMs(MoveClock)) * Speed * 0.007;
  X = StartX + Along(d, DX, DX, DY);
  Y = StartY + Along(d, DY, DX, DY);
  // Stops the hero's centre on the pointer when the step would carry him past it.
  if ((DX > 0 && X + HalfWidth > pointerX) || (DX < 0 && X + HalfWidth < pointerX))
    X = pointerX - HalfWidth;
  if ((DY > 0 && Y + HalfHeight > pointerY) || (DY < 0 && Y + HalfHeight < pointerY))
    Y = pointerY - HalfHeight;
}

void TPlayer::Draw() {
  if (SinceMs(WalkClock) >= 40) {
    WalkFrame = WalkFrame % 6 + 1;
    WalkClock = zu_NowTime;
  }
  if (Hit && SinceMs(DeathClock) >= 100 && DeathFrame < 3) {
    ++DeathFrame;
    DeathClock = zu_NowTime;
    if (DeathFrame == 3)
      PlaySoundEffect("sg01", true);
  }
  if (Hit) {
    const int32_t dx = DeathFrame * 144;
    DrawClipped(X + 74, Y + 4, *Dodge02, {dx, 216, dx + 144, 360});
  } else {
    const int32_t wx = (WalkFrame - 1) * 108;
    DrawClipped(X + 74, Y + 4, *Dodge02, {wx, 0, wx + 108, 108});
    for (const TArcherRec &a : ArcherList) {
      if (a.ArrowGone || !EnemyFight || !EnemyFight->Arrow || !EnemyFight->Arrow->Started)
        continue;
      // Tests one point near the lower right corner of the 88 by 45 arrow, its leading end. An
      // arrow at (200, 150) gives (286, 194), which hits a hero at (230, 140), whose box spans 267
      // to 295 and 176 to 224.
      const int32_t px = a.ArrowX + 86, py = a.ArrowY + 44;
      if (px >= X + 37 && px < X + 66 && py >= Y + 36 && py < Y + 85) {
        Hit = true;
        MiniGameResult = 0;
        PlaySoundEffect("sg11", true);
        EndMoment = zu_NowTime;
        DeathClock = zu_NowTime;
        break;
      }
    }
  }
  const int32_t seconds = EnemyFight ? EnemyFight->Seconds : 0;
  if (Hit)
    LargeText(364, 404, "Loser!", 0xFFE0, 0xF800);
  else if (seconds <= 0)
    LargeText(364, 404, "Winner!", 0xFFE0, 0xF800);
  // Comes after the hit test, so an arrow that strikes in the Draw where the count reaches 0 still
  // loses the game. NotReported lets this run once; renewing EndMoment at each Draw would keep the
  // three-second wait from ever running out.
  if (seconds <= 0 && !Hit && NotReported) {
    NotReported = false;
    PlaySoundEffect("sg17", true);
    MiniGameResult = 1;
    EndMoment = zu_NowTime;
  }
  if (EnemyFight && EnemyFight->Background)
    DrawBackgroundEdges(*EnemyFight->Background);
  MoveClock = zu_NowTime;
}

void HookPlayerFight() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::PlayerFight);
  h.Create = [](const TMiniGameStart &s) {
    // Seven is the most that the waypoint groups provide for; the list must be filled before the
    // fight is built.
    ArcherList.assign(static_cast<size_t>(std::clamp(s.ListSlots, 0, 7)), TArcherRec{});
    Player = std::make_unique<TPlayer>();
    EnemyFight = std::make_unique<TEnemyFight>();
  };
  h.Exists = [] { return EnemyFight != nullptr; };
  h.Step = [] {
    if (Player)
      Player->Step(PlayMouseX(), PlayMouseY());
    if (EnemyFight)
      EnemyFight->Step();
  };
  h.Draw = [] {
    // The fight is drawn first because it may bring the count to 0, and the hero's Draw then sets
    // EndMoment before the next Step reads it.
    if (EnemyFight)
      EnemyFight->Draw();
    if (Player)
      Player->Draw();
  };
  h.Free = [] {
    EnemyFight.reset();
    Player.reset();
    ArcherList.clear();
  };
}

} // namespace zu
