/*
 * Runs a catching game: jars fly between five throwers, and the player drags the wanted kind into
 * a drop zone for points. The mouse hooks only record presses and releases; Step hands them to
 * MoveJar for each jar in ActiveSet and then clears them. MoveJar catches, delivers, drops or
 * flies a jar and counts finished throws. Draw paints, but also runs the countdown, starts the
 * next volley when all throws are finished, and writes the score into MiniGameResult once time is
 * up. Step ends the game three seconds later.
 */
#include "games/arcade/tpoison.h"

#include <algorithm>
#include <cmath>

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

std::unique_ptr<TPoison> Poison;

namespace {

constexpr uint16_t kJarSpeed[5] = {40, 38, 40, 42, 44};
constexpr int32_t kRowA[5] = {120, 0, 360, 240, 480}, kRowB[5] = {180, 60, 420, 300, 540};
// Width and height of each jar's catch box, then its x and y offset from the jar's corner.
constexpr int32_t kCatch[5][4] = {
    {55, 35, 6, 6}, {54, 31, 17, 16}, {34, 29, 24, 19}, {57, 24, 17, 21}, {58, 19, 13, 24}};
// Picked from by position, so a digit that appears more often is wanted more often: 0 fills nine
// of the 25 places and 4 only two.
constexpr const char *kWantedText = "0113001234012000123401210";

// Picks a random neighbour, never the source itself; the default case serves source 1. A pair
// added here also needs a line in PastStopLine, where an unlisted pair never stops.
int32_t NewTarget(int32_t source) {
  static const int32_t k1[] = {2, 3}, k2[] = {1, 3}, k3[] = {1, 2, 4, 5}, k4[] = {3, 5}, k5[] = {3, 4};
  switch (source) {
  case 2:
    return k2[Random(2)];
  case 3:
    return k3[Random(4)];
  case 4:
    return k4[Random(2)];
  case 5:
    return k5[Random(2)];
  default:
    return k1[Random(2)];
  }
}

// Whether a jar's centre has passed the mid-air stop of its throw.
bool PastStopLine(int32_t from, int32_t to, int32_t x, int32_t y) {
  // The key joins source and target, so a throw from 1 to 2 is 12. Its centre travels from x 103
  // to 508 and stops once past 300.
  switch (from * 10 + to) {
  case 12:
    return x > 300;
  case 21:
    return x < 300;
  case 13:
    return x > 208 || y > 185;
  case 31:
    return x < 208 || y < 185;
  case 32:
    return x > 387 || y <= 160;
  case 23:
    return x < 387 || y > 161;
  case 34:
    return x < 208 || y > 328;
  case 43:
    return x > 208 || y < 328;
  case 35:
    return x > 448 || y > 298;
  case 53:
    return x < 448 || y < 298;
  case 45:
    return x > 350;
  case 54:
    return x < 350;
  default:
    return false;
  }
}

// Gives one axis's share of a flight of d pixels along (dx, dy). With d = 10 and (30, -40) the
// length is 50, so x gets 6 and y gets -8. A flight of no length returns 0 rather than dividing by
// zero.
int32_t PoisonAlong(double d, int32_t along, int32_t dx, int32_t dy) {
  const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (len == 0)
    return 0;
  const int32_t step = RoundHalfEven(std::fabs(d * along) / len);
  return along < 0 ? -step : step;
}

} // namespace

void TPoison::ThrowerPoint(int32_t thrower, int32_t &x, int32_t &y) {
  static const int32_t kPoints[5][2] = {{103, 155}, {508, 23}, {293, 225}, {132, 405}, {580, 317}};
  const int32_t i = thrower >= 1 && thrower <= 5 ? thrower - 1 : 0;
  x = kPoints[i][0];
  y = kPoints[i][1];
}

TPoison::TPoison(int32_t number) : Number(number) {
  Background = LoadGameBackground(kRavGB, "PoisonBG");
  Poison01 = LoadGamePicture(kRavGame, "Poison01");
  Poison02 = LoadGamePicture(kRavGame, "Poison02");
  Poison03 = LoadGamePicture(kRavGame, "Poison03");
  Poison04 = LoadGamePicture(kRavGame, "Poison04");
  UDframe = LoadGamePicture(kRavGame, "UDframe");
  LRframe = LoadGamePicture(kRavGame, "LRframe");
  Board = std::make_unique<TRav_Number>();
  Board->X = 84;
  Board->Y = 14;
  for (int32_t n = 0; n < 5; ++n) {
    TJarRec &j = Jars[static_cast<size_t>(n)];
    j.Speed = kJarSpeed[n];
    j.Thrower = n + 1;
    j.Source = Random(5) + 1;
    // PlaceAt has to come first, as Aim measures the flight from the jar's current X and Y.
    PlaceAt(j, j.Source);
    Aim(j, NewTarget(j.Source));
    j.Rising = true;
  }
  NewVolley();
  NewWantedKind();
  FrameClock = SecondsClock = HopClock = HeldClock = CauldronClock = HandClock = zu_NowTime;
}

TPoison::~TPoison() = default;

int32_t TPoison::ScoreParts() const { return RoundHalfEven(ScorePartA + ScorePartB); }

void TPoison::PlaceAt(TJarRec &j, int32_t thrower) {
  int32_t x = 0, y = 0;
  ThrowerPoint(thrower, x, y);
  j.HomeX = static_cast<int16_t>(x);
  j.HomeY = static_cast<int16_t>(y);
  j.X = j.StartX = x - j.HalfWidth;
  j.Y = j.StartY = j.HopY = y - j.HalfHeight;
}

void TPoison::Aim(TJarRec &j, int32_t target) {
  j.Target = target;
  ThrowerPoint(target, j.TargetX, j.TargetY);
  j.StartX = j.X;
  j.StartY = j.Y;
  // The half sizes come off so that the jar's centre, not its corner, arrives at the target point.
  j.DX = j.TargetX - j.StartX - j.HalfWidth;
  j.DY = j.TargetY - j.StartY - j.HalfHeight;
  // RowB is chosen for throws to the right, such as 1 to 2 or 3 to 5, and RowA for those to the
  // left.
  const bool rowB = j.Source == 1 || j.Source == 4 || (j.Source == 3 && (target == 2 || target == 5));
  j.RowB = rowB;
  j.RowA = !rowB;
  j.FlightClock = j.PauseClock = zu_NowTime;
  j.PausedThisThrow = false;
}

void TPoison::NewVolley() {
  ThrowsThisVolley = static_cast<int8_t>(Random(4) + 1);
  ActiveSet.clear();
  // Repeated digits are dropped, so a volley has one to four different jars. For three throws the
  // draws 2, 2, 4, 0 give the set 240.
  while (static_cast<int32_t>(ActiveSet.size()) < ThrowsThisVolley) {
    const char c = static_cast<char>('0' + Random(5));
    if (ActiveSet.find(c) == std::string::npos)
      ActiveSet += c;
  }
  for (char c : ActiveSet)
    Jars[static_cast<size_t>(c - '0')].Finished = false;
}

void TPoison::NewWantedKind() {
  // Random gives 0 to 25, and both 0 and 1 select the first digit. Drawing goes on until the kind
  // differs from the current one.
  for (;;) {
    const int32_t pos = Random(26);
    const int8_t kind = static_cast<int8_t>(kWantedText[std::max(pos, 1) - 1] - '0');
    if (kind != WantedKind) {
      WantedKind = kind;
      return;
    }
  }
}

bool TPoison::InCatchBox(int32_t jar, int32_t x, int32_t y) const {
  const TJarRec &j = Jars.at(static_cast<size_t>(jar));
  const int32_t *c = kCatch[jar];
  // Jar 0 is drawn at HopY, so its box follows the hop. With X 100 and HopY 50 it covers x 106 to
  // 160 and y 56 to 90.
  const int32_t top = jar == 0 ? j.HopY : j.Y;
  return x >= j.X + c[2] && x < j.X + c[2] + c[0] && y >= top + c[3] && y < top + c[3] + c[1];
}

// The target becomes the source, so the next throw starts where this one ended. ThrowsFinished
// must rise once per jar, since Draw waits for it to reach ThrowsThisVolley.
void TPoison::Land(TJarRec &j) {
  j.Source = j.Target;
  PlaceAt(j, j.Target);
  j.Finished = true;
  ++ThrowsFinished;
}

void TPoison::MoveJar(int32_t n) {
  TJarRec &j = Jars[static_cast<size_t>(n)];
  if (j.Finished || j.Delivered)
    return;
  // CaughtThisStep lets one press take one jar where boxes overlap; the first in ActiveSet order
  // wins. The catch comes before the release test, so a press and a release that arrive in one
  // step both count.
  if (PressPending && !j.Caught && !CaughtThisStep && InCatchBox(n, PressX, PressY)) {
    j.Caught = true;
    CaughtThisStep = Holding = true;
    HeldKind = static_cast<uint16_t>(n);
    HandState = 3;
    PlaySoundEffect("sg06", true);
  }
  if (ReleasePending && j.Caught) {
    const bool inZone = ReleaseX >= 235 && ReleaseX < 340 && ReleaseY >= 370 && ReleaseY < 464;
    if (inZone && n == WantedKind) {
      PlaySoundEffect("sg08", true);
      j.Caught = false;
      j.Delivered = j.Finished = true;
      j.Source = j.Target;
      PlaceAt(j, j.Target);
      // Score and the two parts gain the same n + 1 points: jar 2 adds 3 to Score and 0.001 +
      // 2.999 to the parts.
      Score = static_cast<uint16_t>(Score + n + 1);
      ScorePartA += 0.001;
      ScorePartB += n + 1 - 0.001;
      ++ThrowsFinished;
      NewWantedKind();
    } else {
      // A wrong jar or a missed zone sends the jar from the release point to a random spot 20 to
      // 119 pixels higher. Target still names the old thrower, so Land puts the jar there
      // afterwards.
      j.Caught = false;
      const int32_t *c = kCatch[n];
      j.X = j.StartX = ReleaseX - c[0] / 2;
      j.Y = j.StartY = j.HopY = ReleaseY - c[1] / 2;
      j.TargetX = ReleaseX + Random(50) - 25;
      j.TargetY = ReleaseY - Random(100) - 20;
      j.DX = j.TargetX - j.StartX - j.HalfWidth;
      j.DY = j.TargetY - j.StartY - j.HalfHeight;
      j.FlightClock = zu_NowTime;
      j.Paused = false;
    }
    HandState = 1;
    // 7 matches none of the jars 0 to 4, so Draw does not animate the drop zone for an empty hand.
    HeldKind = 7;
    Holding = false;
    if (j.Delivered)
      return;
  }
  // A held jar neither moves nor finishes, so no new volley starts until it is released.
  if (j.Caught)
    return;
  if (j.Paused) {
    const uint32_t rest = n == 0 ? 251 : n == 1 ? 300 : 150;
    if (SinceMs(j.PauseClock) < rest)
      return;
    j.Paused = false;
    // The flight restarts from the resting place with a fresh clock; otherwise the jar would jump
    // ahead by the time it stood still.
    j.StartX = j.X;
    j.StartY = j.Y;
    j.FlightClock = zu_NowTime;
    if (n == 0) {
      j.Rising = true;
      j.Falling = false;
    }
  }
  const int32_t cx = j.X + 46, cy = j.Y + 30;
  // PausedThisThrow allows one stop per throw, since the jar is still past the line when it moves
  // on and would stop again at once.
  if ((n == 1 || n == 2) && !j.PausedThisThrow && PastStopLine(j.Source, j.Target, cx, cy)) {
    j.Paused = j.PausedThisThrow = true;
    j.PauseClock = zu_NowTime;
    return;
  }
  // Distance in pixels: speed 40 after 100 ms gives 100 * 40 * 0.007 = 28.
  const double d = static_cast<double>(SinceMs(j.FlightClock)) * j.Speed * 0.007;
  if (n == 0) {
    // Jar 0 re-aims from where it is, and hops along the way.
    j.StartX = j.X;
    j.StartY = j.Y;
    j.DX = j.TargetX - j.StartX - j.HalfWidth;
    j.DY = j.TargetY - j.StartY - j.HalfHeight;
    // Each step adds the distance for the whole time since FlightClock to the last position, so
    // the jar gathers speed until the next rest resets the clock.
    j.X = j.StartX + PoisonAlong(d, j.DX, j.DX, j.DY);
    j.Y = j.StartY + PoisonAlong(d, j.DY, j.DX, j.DY);
    if (j.DY != 0) {
      const double h = static_cast<double>(SinceMs(j.FlightClock)) * ArcSpeed * 0.007;
      const int32_t step = RoundHalfEven(h) + std::abs(PoisonAlong(h, j.DY, j.DX, j.DY));
      // Y is the ground line and HopY the visible height. The jar rises until it is more than 35
      // above the ground, falls back and rests; the end of that rest sets Rising again.
      if (j.Rising) {
        j.HopY -= step;
        if (j.Y - j.HopY > 35) {
          j.Rising = false;
          j.Falling = true;
        }
      } else if (j.Falling) {
        j.HopY += step;
        if (j.HopY >= j.Y) {
          j.HopY = j.Y;
          j.Falling = false;
          j.Paused = true;
          j.PauseClock = zu_NowTime;
        }
      }
    } else {
      j.HopY = j.Y;
    }
  } else {
    j.X = j.StartX + PoisonAlong(d, j.DX, j.DX, j.DY);
    j.Y = j.StartY + PoisonAlong(d, j.DY, j.DX, j.DY);
  }
  const int32_t ncx = j.X + 46, ncy = j.Y + 30;
  // The sign of the flight decides which side counts as past. One moving axis reaching its target
  // is enough to land, a still axis cannot end the throw by itself, and a flight of no length
  // lands at once.
  const bool xPassed = j.DX > 0 ? ncx >= j.TargetX : j.DX < 0 ? ncx <= j.TargetX : true;
  const bool yPassed = j.DY > 0 ? ncy >= j.TargetY : j.DY < 0 ? ncy <= j.TargetY : true;
  if ((j.DX != 0 && xPassed) || (j.DY != 0 && yPassed) || (j.DX == 0 && j.DY == 0))
    Land(j);
}

void TPoison::Step(int32_t mouseX, int32_t mouseY) {
  (void)mouseX;
  (void)mouseY;
  if (SecondsLeft < 1) {
    if (SinceMs(TimeOutMoment) >= 3000 && zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  for (char c : ActiveSet) {
    const int32_t n = c - '0';
    MoveJar(n);
    const TJarRec &j = Jars[static_cast<size_t>(n)];
    if (j.Finished)
      continue;
    if (n == 0 && SecondsLeft % 4 == 0)
      PlaySoundEffect("sg14", true);
    else if ((n == 1 || n == 2) && !j.Paused)
      PlaySoundEffect("sg20", true);
    else if (n == 3 && SecondsLeft % 6 == 0 && SecondsLeft != 60)
      PlaySoundEffect("sg15", true);
    else if (n == 4 && SecondsLeft % 7 == 0 && SecondsLeft != 60)
      PlaySoundEffect("sg10", true);
  }
  // Runs after the jars, when Holding tells whether the press caught one. Clearing ButtonDown
  // plays the empty grab once per press.
  if (ButtonDown && !Holding) {
    HandState = 2;
    HandClock = zu_NowTime;
    HandFrame = 0;
    ButtonDown = false;
  } else if (Holding) {
    HandState = 3;
  }
  // Cleared only after each active jar has seen them; a press left standing could catch on a later
  // step.
  PressPending = ReleasePending = false;
  PressX = PressY = ReleaseX = ReleaseY = 0;
  CaughtThisStep = false;
}

void TPoison::Draw(int32_t mouseX, int32_t mouseY) {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  Board->Draw(SecondsLeft);
  DrawSprite(411, 389, *Poison03, {525, 0, 605, 80});
  const int32_t wantedRow = kRowA[std::clamp<int32_t>(WantedKind, 0, 4)];
  DrawSprite(409, 394, *Poison01, {0, wantedRow, 92, wantedRow + 60});
  // TimeOutMoment is set once, on the change from 1 to 0, and Step measures its three seconds from
  // it.
  if (SecondsLeft > 0 && SinceMs(SecondsClock) >= 1000) {
    SecondsClock = zu_NowTime;
    if (--SecondsLeft == 0)
      TimeOutMoment = zu_NowTime;
  }
  if (SinceMs(FrameClock) >= 150) {
    Frame = static_cast<uint16_t>(Frame % 4 + 1);
    FrameClock = zu_NowTime;
  }
  if (SecondsLeft > 0) {
    for (int32_t n = 0; n < 5; ++n) {
      const TJarRec &j = Jars[static_cast<size_t>(n)];
      if (j.Finished || j.Delivered || j.Caught)
        continue;
      const int32_t row = j.RowB ? kRowB[n] : kRowA[n];
      int32_t col = Frame - 1;
      // Jar 0 takes its cell from the state of its hop instead of the shared Frame.
      if (n == 0)
        col = j.Paused ? 0 : j.Falling ? 3 : SinceMs(j.FlightClock) < 100 ? 1 : 2;
      const int32_t x = col * 92;
      DrawClipped(j.X + 74, (n == 0 ? j.HopY : j.Y) + 4, *Poison01, {x, row, x + 92, row + 60});
    }
  }
  // NewVolley must come first, as it picks the jars that are re-aimed below from their current
  // Source.
  if (ThrowsFinished >= ThrowsThisVolley) {
    ThrowsFinished = 0;
    NewVolley();
    for (char c : ActiveSet) {
      TJarRec &j = Jars[static_cast<size_t>(c - '0')];
      Aim(j, NewTarget(j.Source));
      j.Finished = j.Delivered = j.Paused = j.Caught = j.Falling = false;
      j.Rising = true;
    }
  }
  // These bounds repeat the drop zone in MoveJar and have to change with it.
  const bool glow =
      HeldKind == static_cast<uint16_t>(WantedKind) && mouseX >= 235 && mouseX < 340 && mouseY >= 370 && mouseY < 464;
  if (glow && SinceMs(CauldronClock) >= 60) {
    CauldronFrame = static_cast<uint16_t>((CauldronFrame + 1) % 5);
    CauldronClock = zu_NowTime;
  }
  const int32_t cf = glow ? CauldronFrame : 0;
  DrawSprite(309, 374, *Poison03, {cf * 105, 0, cf * 105 + 105, 94});
  static const int32_t kFigure[5][2] = {{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}};
  for (int32_t i = 0; i < 5; ++i)
    DrawClipped(kFigure[i][0], kFigure[i][1], *Poison02, {i * 227, 0, i * 227 + 227, 252});
  SmallText(494, 424, "获得" + IntToStr(Score) + " " + "点", 0xFFFF, 0x001F);
  if (SecondsLeft < 1) {
    LargeText(344, 204, "Time is up!", 0xFFFF, 0xF800);
    MiniGameResult = Score;
    ReleasePending = false;
    ReleaseX = ReleaseY = 0;
  }
  DrawFrameStrips(*LRframe, *UDframe);
  // The resting hand is cell 6. State 2 plays cells 0 to 3 and falls back to state 1; state 3
  // alternates cells 3 and 4.
  TRect hand{384, 0, 448, 64};
  if (HandState == 2) {
    if (SinceMs(HandClock) >= 60) {
      ++HandFrame;
      HandClock = zu_NowTime;
    }
    if (HandFrame > 3)
      HandState = 1;
    else
      hand = {HandFrame * 64, 0, HandFrame * 64 + 64, 64};
  } else if (HandState == 3) {
    if (SinceMs(HandClock) >= 60) {
      HandFrame = static_cast<uint16_t>(HandFrame == 3 ? 4 : 3);
      HandClock = zu_NowTime;
    }
    const int32_t f = HandFrame == 4 ? 4 : 3;
    hand = {f * 64, 0, f * 64 + 64, 64};
  }
  DrawSprite(mouseX + 49, mouseY - 21, *Poison04, hand);
}

void HookPoison() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Poison);
  h.Create = [](const TMiniGameStart &s) { Poison = std::make_unique<TPoison>(s.Number); };
  h.Exists = [] { return Poison != nullptr; };
  h.Step = [] {
    if (Poison)
      Poison->Step(PlayMouseX(), PlayMouseY());
  };
  h.Draw = [] {
    if (Poison)
      Poison->Draw(PlayMouseX(), PlayMouseY());
  };
  // Only the latest press is kept for the next Step, in play-area coordinates.
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (!Poison)
      return;
    Poison->PressX = x - kPlayAreaLeft;
    Poison->PressY = y - kPlayAreaTop;
    Poison->PressPending = true;
    Poison->ButtonDown = true;
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (!Poison)
      return;
    Poison->ReleaseX = x - kPlayAreaLeft;
    Poison->ReleaseY = y - kPlayAreaTop;
    Poison->ReleasePending = true;
    Poison->ButtonDown = false;
  };
  h.Free = [] { Poison.reset(); };
}

} // namespace zu
