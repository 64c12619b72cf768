/*
 * Moves and draws the picture units of two shark mini-games and runs both games on top of them. In
 * training the shark steers or jumps clear of bombs; in catching a catcher collects falling food
 * and avoids bombs. Mouse movement only sets a target, which the unit follows in its next Update.
 * Both games run until their countdown reaches 0, when Finish freezes the units and reports the
 * result once; three seconds later Update ends the mini-game. In catching, hits are counted in
 * Paint, so drawing is part of the rules.
 */
#include "games/table/hob_game.h"

#include <algorithm>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/tshark_petinfo.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/hob_sharkmenu.h"
#include "games/table/hob_sharkrace.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "platform/input.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<THob_TrainShark> Hob_TrainShark;
std::unique_ptr<THob_SharkGame> Hob_SharkGame;

namespace {

bool SharkInRect(int32_t x, int32_t y, const TRect &r) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Whether any corner of the w x h rectangle at (x, y) lies in r.
bool SharkCornerIn(int32_t x, int32_t y, int32_t w, int32_t h, const TRect &r) {
  // Only the corners of the first rectangle are tested, so exchanging the two rectangles can
  // change the answer: a 28 x 25 bomb at (100, 100) is tested at x 100 and 128, y 100 and 125.
  return SharkInRect(x, y, r) || SharkInRect(x + w, y, r) || SharkInRect(x, y + h, r) || SharkInRect(x + w, y + h, r);
}

TRect SharkUnitRect(const THob_GameUnit &u) { return {u.X, u.Y, u.X + u.Width, u.Y + u.Height}; }

// A step in whole pixels toward zero; a value the server made absurd
// (infinite, not a number, beyond the screen many times) moves nothing.
int32_t SharkTrunc(double v) {
  if (!std::isfinite(v))
    return 0;
  // A finite value is limited before the cast, because converting a double outside int32_t's range
  // is undefined behaviour.
  return static_cast<int32_t>(std::clamp(std::trunc(v), -1.0e6, 1.0e6));
}

// The sub-command is the first byte, followed by at most one data byte from the callers here: 10 a
// bomb touched, 11 the training's touch count, 14 the kind of item caught, 15 the final score.
// Counts are cut to their low 8 bits.
void SharkGameSend(uint8_t sub, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command(std::string(1, static_cast<char>(sub)) + data);
}

void SharkDrawPicture(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p) {
  if (p && ScenePicture && p->Width > 0)
    ScenePicture->Draw(x, y, *p, true);
}

void SharkMouse(int32_t &x, int32_t &y) {
  x = zu_MenuHandler ? zu_MenuHandler->MouseX : -1000;
  y = zu_MenuHandler ? zu_MenuHandler->MouseY : -1000;
}

} // namespace

TRect SharkFieldRect(TSharkField owner) {
  switch (owner) {
  case TSharkField::Training:
    return {85, 0, 715, 470};
  case TSharkField::Catching:
  case TSharkField::Race:
    return {97, 12, 703, 458};
  default:
    return {0, 0, 0, 0};
  }
}

// ---- THob_GameUnit ----

THob_GameUnit::THob_GameUnit(const std::string &picture, int32_t frameCount, TSharkField owner) : Owner(owner) {
  if (!picture.empty())
    Sheet = LoadGamePicture(kHobGamePackage, picture);
  // At least 1, because Update takes the frame number modulo FrameCount.
  FrameCount = static_cast<uint8_t>(std::clamp(frameCount, 1, 255));
  LastFrameTime = zu_NowTime;
}

THob_GameUnit::~THob_GameUnit() = default;

void THob_GameUnit::Place(int32_t x, int32_t y, uint8_t kind, int32_t speed, int32_t width, int32_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
  Source = {0, 0, width, height};
  // For units that follow or race, (A, C) is the centre and (B, D) the target; equal values leave
  // the unit at rest. The shark placed at (268, 243) with 123 x 50 gets the centre (329, 268).
  A = x + width / 2;
  C = y + height / 2;
  B = A;
  D = C;
  Speed = speed;
  Kind = kind;
  if (kind == 1)
    SecondSheet = Sheet.get();
  Visible = 1;
}

void THob_GameUnit::Launch(int32_t x, int32_t y, int32_t speed) {
  const TRect f = SharkFieldRect(Owner);
  X = x;
  Y = y;
  A = x;
  C = y;
  // A sliding unit uses A and B differently: as the lead and tail edges that Slide moves. A bomb
  // 28 wide starts with A = 85 and B = 715 - 28 = 687.
  if (Owner == TSharkField::Training)
    B = f.Right - Width;
  if (Owner == TSharkField::Race) {
    A = x + Width / 2;
    D = C;
  }
  Speed = speed;
  Visible = 1;
  Paused = 0;
  // A racer launched at the field's right end (or past either end) takes
  // its clipped source and visibility now: left to the next move step, up
  // to 30 ms later, the frame between would draw it whole beyond the field.
  if (Owner == TSharkField::Race && Kind == 6)
    FitRaceSource();
}

void THob_GameUnit::Spawn(int32_t x, int32_t y, const std::string &picture, int32_t speed, int32_t width,
                          int32_t height) {
  const TRect f = SharkFieldRect(Owner);
  X = x;
  Y = y;
  Width = width;
  Height = height;
  A = x;
  C = y;
  if (Owner == TSharkField::Training || Owner == TSharkField::Race)
    B = f.Right - width;
  if (Owner == TSharkField::Catching)
    D = f.Bottom - height;
  // SecondSheet does not own its picture. It must be dropped first when it points at Sheet, since
  // the assignment below frees that picture.
  if (SecondSheet == Sheet.get())
    SecondSheet = nullptr;
  Sheet = picture.empty() ? nullptr : LoadGamePicture(kHobGamePackage, picture);
  Speed = speed;
  Visible = 1;
  Source = {0, 0, width, height};
  Paused = 0;
}

// Frames go on changing while a unit is paused, since the pause is tested only before moving. Kind
// 7 plays its frames once and stays on the last; kinds 6 and 8 move no more often than every 30
// ms, the other moving kinds on every call.
void THob_GameUnit::Update() {
  const uint32_t now = zu_NowTime;
  if (Kind == 7 && CurrentFrame + 1 >= FrameCount)
    return;
  if (TicksBetween(LastFrameTime, now) > Interval) {
    CurrentFrame = static_cast<uint8_t>((CurrentFrame + 1) % FrameCount);
    LastFrameTime = now;
  }
  if ((Kind == 6 || Kind == 8) && TicksBetween(LastMoveTime, now) < 30)
    return;
  if (Paused || Kind >= 9)
    return;
  switch (Kind) {
  case 1:
    MoveScroll();
    break;
  case 2:
    MoveAcross();
    break;
  case 3:
    MoveFollow(false);
    break;
  case 4:
    if (Speed != 0)
      MoveDown();
    break;
  case 5:
    MoveFollow(true);
    break;
  case 6:
    MoveRace();
    break;
  case 8:
    MoveJump();
    break;
  default:
    break;
  }
}

// One picture scrolls round in two pieces. With B = 200 left of A and L = 97, the first piece
// starts at 200 and the second fills 97 to 200 with the picture's last 103 columns. When B passes
// the right end plus 12 it starts again at the left end minus 12.
void THob_GameUnit::MoveScroll() {
  const TRect f = SharkFieldRect(Owner);
  const int32_t L = f.Left, R = f.Right, w = Width, h = Height;
  A += Speed;
  B += Speed;
  if (B > R + 12)
    B = L - 12;
  if (B < A) {
    X = B;
    Source = A <= R + 12 ? TRect{0, 0, w, h} : TRect{0, 0, R - B, h};
  } else {
    X = L - 12;
    Source = {w - (A - X), 0, w, h};
  }
  if (X > L - 12) {
    SecondX = L;
    SecondSource = {w - X + L, 0, w, h};
  } else if (X == L - 12) {
    SecondX = B;
    SecondSource = {0, 0, R - B, h};
  }
}

// lead and tail are moved in place and say which part of the picture shows. A bomb (size 28, speed
// 2, field 85 to 715) starts with lead 85 and tail 687: after one call lead is 87 and only columns
// 26 to 28 show, at 85. On the 15th call tail passes 715 and returns to 85, and from then on the
// whole bomb moves with it. Once lead is past 715 the right end is cut off, and beyond 743 the
// unit becomes invisible.
THob_GameUnit::TSlide THob_GameUnit::Slide(int32_t &lead, int32_t &tail, int32_t low, int32_t high, int32_t size) {
  lead += Speed;
  tail += Speed;
  if (lead > high + size)
    Visible = 0;
  if (tail > high)
    tail = low;
  // Still entering: drawn at the start with its picture's end.
  if (tail >= lead)
    return {low, size - (lead - low), size};
  return {tail, 0, lead <= high ? size : high - tail};
}

void THob_GameUnit::MoveAcross() {
  const TRect f = SharkFieldRect(Owner);
  const TSlide s = Slide(A, B, f.Left, f.Right, Width);
  X = s.pos;
  Source = {s.from, 0, s.to, Height};
}

void THob_GameUnit::MoveDown() {
  const TRect f = SharkFieldRect(Owner);
  const TSlide s = Slide(C, D, f.Top, f.Bottom, Height);
  Y = s.pos;
  Source = {0, s.from, Width, s.to};
}

void THob_GameUnit::MoveFollow(bool horizontalOnly) {
  const TRect f = SharkFieldRect(Owner);
  int32_t mx = 0, my = 0;
  SharkMouse(mx, my);
  const bool stop = horizontalOnly ? std::abs(mx - A) < 5 : (mx >= A - 5 && mx < A + 5 && my >= Y && my < Y + Height);
  if (stop) {
    B = A;
    D = C;
    return;
  }
  if (horizontalOnly)
    D = C;
  const int32_t dx = B - A, dy = D - C;
  if (dx == 0 && dy == 0)
    return;
  // The step is Speed * 15 / 2000 pixels long whatever the distance: 4.5 for the shark's 600, cut
  // to 4 along one axis. The test for a zero distance above keeps this division valid.
  const float factor =
      static_cast<float>(Speed * 15) / (static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy)) * 2000.0f);
  A += SharkTrunc(static_cast<double>(dx * factor));
  C += SharkTrunc(static_cast<double>(dy * factor));
  A = std::clamp(A, f.Left + Width / 2, std::max(f.Left + Width / 2, f.Right - Width / 2));
  if (!horizontalOnly) {
    const int32_t top = f.Top + Height / 2 + 45;
    C = std::clamp(C, top, std::max(top, f.Bottom - Height / 2 - 70));
  }
  X = A - Width / 2;
  Y = C - Height / 2;
}

void THob_GameUnit::MoveRace() {
  LastMoveTime = zu_NowTime;
  const int32_t dx = B - A, dy = D - C;
  if (dx == 0 && dy == 0)
    return;
  // The step is Scale * RaceSpeed / 2000 pixels long; each axis is then cut to the distance left,
  // so the racer lands on its target without passing it.
  const double factor = (Scale * RaceSpeed) / (std::sqrt(double(dx) * dx + double(dy) * dy) * 2000.0);
  int32_t stepX = SharkTrunc(dx * factor);
  if (std::abs(dx) < std::abs(stepX))
    stepX = dx;
  // A step below one pixel truncates to 0 and would hold the racer short of its target; from Scale
  // 10000 upward it moves one pixel instead.
  if (Scale >= 10000 && stepX == 0 && dx != 0)
    stepX = dx > 0 ? 1 : -1;
  int32_t stepY = SharkTrunc(dy * factor);
  if (std::abs(dy) < std::abs(stepY))
    stepY = dy;
  A += stepX;
  C += stepY;
  FitRaceSource();
}

// Works from the centre A and cuts what reaches beyond the field. For a racer 100 wide in the
// field 97 to 703, A = 700 gives X = 650 and 64 columns, ending at 714; A = 120 gives X = 97 and
// leaves out the first 27 columns. Visible follows from the top left point alone, so a racer is
// hidden once X reaches 703.
void THob_GameUnit::FitRaceSource() {
  const TRect f = SharkFieldRect(Owner);
  const int32_t L = f.Left, R = f.Right, w = Width, h = Height;
  Source = {0, 0, w, h};
  if (R - w / 2 <= A && A < R + w / 2)
    Source.Right = (R + 11) - (A - w / 2);
  X = A - w / 2;
  Y = C - h / 2;
  if (A < L + w / 2 + 12) {
    X = L;
    Source.Left = w / 2 - (A - L);
  }
  Visible = SharkInRect(X, Y, f) ? 1 : 0;
}

void THob_GameUnit::MoveJump() {
  const TRect f = SharkFieldRect(Owner);
  LastMoveTime = zu_NowTime;
  A = B;
  Source = {0, 0, Width, Height};
  X = A - Width / 2;
  if (A < f.Left + Width / 2) {
    X = f.Left;
    Source.Left = Width / 2 - (A - f.Left);
  }
  Visible = SharkInRect(X, Y, f) ? 1 : 0;
}

void THob_GameUnit::Run() {
  if (Visible)
    Draw();
}

void THob_GameUnit::Draw() {
  if (Owner == TSharkField::None || !ScenePicture)
    return;
  // Frames lie side by side in the sheet: frame 2 of the shark begins at column 246. What clipping
  // to the sheet cuts from the left or top is added to the drawing position, so the rest stays in
  // place.
  const int32_t shift = CurrentFrame * Width;
  const auto draw = [&](const Tzu_Mem8bit *sheet, int32_t x, const TRect &s) {
    if (!sheet || sheet->Width <= 0 || s.Right <= s.Left || s.Bottom <= s.Top)
      return;
    const TRect r{std::max(0, s.Left + shift), std::max(0, s.Top), std::min(sheet->Width, s.Right + shift),
                  std::min(sheet->Height, s.Bottom)};
    if (r.Right > r.Left && r.Bottom > r.Top)
      ScenePicture->DrawRect(x + (r.Left - s.Left - shift), Y + (r.Top - s.Top), *sheet, r, true);
  };
  draw(Sheet.get(), X, Source);
  if (SecondSheet)
    draw(SecondSheet, SecondX, SecondSource);
}

// ---- THob_TrainShark ----

namespace {

const char *SharkColourPicture(uint8_t colour) {
  static const char *const kNames[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  return colour >= 1 && colour <= 4 ? kNames[colour - 1] : "";
}

std::unique_ptr<THob_Ani> SharkJumpAni(const std::string &picture) {
  Tzu_MrgFile package(kHobGamePackage);
  return std::make_unique<THob_Ani>(package, picture + "J", 16, 1);
}

} // namespace

std::string SharkPictureOfColour(uint8_t colour) { return SharkColourPicture(colour); }

THob_TrainShark::THob_TrainShark() {
  Frame = LoadGamePicture(kHobGamePackage, "F_S_BF");
  Shoal = std::make_unique<THob_GameUnit>("F_S_Shoal", 3, TSharkField::Training);
  Shoal->Place(85, 0, 0, 0, 630, 470);
  const TShark_PetInfo *own = OwnShark();
  const std::string picture = SharkColourPicture(own ? own->Colour : 0);
  Shark = std::make_unique<THob_GameUnit>(picture, 8, TSharkField::Training);
  Shark->Place(268, 243, 3, 600, 123, 50);
  JumpAni = SharkJumpAni(picture);
  JumpAni->Mode = THob_Ani::kOnce;
  JumpAni->OnEnd = [this] { JumpEnd(); };
  // Slots run from 1 to kBombs and entry 0 is not filled, so loops over Bombs must begin at 1.
  for (int32_t i = 1; i <= kBombs; ++i) {
    auto bomb = std::make_unique<THob_GameUnit>("f_S_Bomb", 1, TSharkField::Training);
    bomb->Place(0, 0, 2, 0, 28, 25);
    bomb->Visible = 0;
    Bombs[static_cast<size_t>(i)] = std::move(bomb);
  }
  Countdown = std::make_unique<THob_Num>(1);
  Countdown->SetBounds(400, 235, 55, 55);
  Countdown->Start(30);
}

THob_TrainShark::~THob_TrainShark() = default;

// While Jumping is set, Update moves the animation in place of the shark and skips the bomb test,
// which is how a jump clears bombs. JumpEnd, set as JumpAni's OnEnd, clears it; until then a
// second jump is refused.
void THob_TrainShark::Jump() {
  if (Jumping)
    return;
  Jumping = 1;
  JumpAni->Start(Shark->X - JumpAni->FrameWidth / 2, Shark->Y - JumpAni->FrameHeight / 2, 100, 0);
}

void THob_TrainShark::JumpEnd() { Jumping = 0; }

void THob_TrainShark::Steer(int32_t x, int32_t y) {
  if (SharkInRect(x, y, SharkFieldRect(TSharkField::Training)) && !Shark->Paused) {
    Shark->B = x;
    Shark->D = y;
  }
}

void THob_TrainShark::BombStep() {
  const int32_t t = Countdown->Value;
  // Both grow as the clock falls from 30: at 30 seconds (40 - 30) / 2 + 1 = 6 bombs at speed 10 /
  // 15 + 2 = 2, at 10 seconds 16 bombs, if kBombs allows, at speed 4.
  const int32_t n = std::clamp((40 - t) / 2 + 1, 1, kBombs);
  const int32_t speed = (40 - t) / 15 + 2;
  if (Launched != n) {
    for (int32_t i = 1; i <= n; ++i) {
      THob_GameUnit &bomb = *Bombs[static_cast<size_t>(i)];
      if (bomb.Visible || Random(6) != 0)
        continue;
      const int32_t y = 45 + Random(330);
      bool blocked = false;
      for (int32_t j = 1; j <= n && !blocked; ++j) {
        const THob_GameUnit &other = *Bombs[static_cast<size_t>(j)];
        blocked = j != i && other.Visible && SharkCornerIn(85, y, bomb.Width, bomb.Height, SharkUnitRect(other));
      }
      if (blocked)
        continue;
      bomb.Launch(85, y, speed);
      ++Launched;
    }
  }
  for (int32_t i = 1; i <= kBombs; ++i)
    Bombs[static_cast<size_t>(i)]->Update();
}

void THob_TrainShark::Finish() {
  for (int32_t i = 1; i <= kBombs; ++i)
    Bombs[static_cast<size_t>(i)]->Paused = 1;
  Shark->Paused = 1;
  Finished = 1;
  FinishTime = zu_NowTime;
  CollisionsOff = 1;
  SharkGameSend(11, std::string(1, static_cast<char>(Touched & 0xFF)));
}

void THob_TrainShark::Update() {
  Shoal->Update();
  if (!Finished)
    BombStep();
  Countdown->Tick();
  if (Jumping)
    JumpAni->Update();
  else
    Shark->Update();
  if (Countdown->Value == 0) {
    if (Finished && TicksBetween(FinishTime, zu_NowTime) > 3000) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      return;
    }
    if (!Finished)
      Finish();
  }
  if (Jumping || CollisionsOff)
    return;
  // The shark's 123 x 50 picture is narrowed by 10 pixels at top and bottom, so a bomb may graze
  // it there.
  const TRect body{Shark->X, Shark->Y + 10, Shark->X + 123, Shark->Y + 50 - 10};
  for (int32_t i = 1; i <= kBombs; ++i) {
    THob_GameUnit &bomb = *Bombs[static_cast<size_t>(i)];
    if (!bomb.Visible || !SharkCornerIn(bomb.X, bomb.Y, bomb.Width, bomb.Height, body))
      continue;
    // Hiding the bomb makes it count once; lowering Launched below takes it out of the number
    // BombStep compares with n.
    bomb.Visible = 0;
    PrintSystemLine("误触炸弹", 0);
    SharkGameSend(10);
    ++Touched;
    --Launched;
  }
}

void THob_TrainShark::Paint() {
  Shoal->Run();
  for (int32_t i = 1; i <= kBombs; ++i)
    Bombs[static_cast<size_t>(i)]->Run();
  if (Jumping)
    JumpAni->Draw();
  else
    Shark->Run();
  Countdown->Draw();
  if (Finished)
    LargeText(316, 235, "误触炸弹数:" + IntToStr(Touched), 0x07FF, 0, 240, 24);
  SharkDrawPicture(85, 0, Frame);
}

// ---- THob_SharkGame ----

namespace {

struct SharkFood {
  const char *Picture;
  int32_t Width, Height;
  uint8_t Kind;
  int32_t Score;
};

const SharkFood &SharkFoodOf(int32_t r) {
  static const SharkFood kFoods[4] = {
      {"F_S_Leg", 43, 95, 1, 1}, {"F_S_Fish", 26, 73, 2, 3}, {"F_S_Meet", 40, 40, 3, 5}, {"F_S_BombB", 42, 37, 4, -10}};
  // r runs from 1 to 9, which weights the foods 3 : 2 : 1 : 3; a 5 gives the fish, worth 3 points,
  // and 7 to 9 the bomb.
  return kFoods[r <= 3 ? 0 : r <= 5 ? 1 : r == 6 ? 2 : 3];
}

} // namespace

THob_SharkGame::THob_SharkGame() {
  Back = LoadGamePicture(kHobGamePackage, "F_S_GetBack");
  Frame = LoadGamePicture(kHobGamePackage, "F_S_BF");
  Catcher = std::make_unique<THob_GameUnit>("A_S_Get", 8, TSharkField::Catching);
  Catcher->Place(315, 322, 5, 400, 116, 136);
  for (int32_t i = 1; i <= kItems; ++i) {
    auto item = std::make_unique<THob_GameUnit>("", 1, TSharkField::Catching);
    item->Kind = 4;
    item->Visible = 0;
    Items[static_cast<size_t>(i)] = std::move(item);
  }
  Countdown = std::make_unique<THob_Num>(1);
  Countdown->SetBounds(400, 235, 55, 55);
  Countdown->Start(60);
  LastSpawn = zu_NowTime;
}

THob_SharkGame::~THob_SharkGame() = default;

void THob_SharkGame::Steer(int32_t x, int32_t y) {
  if (SharkInRect(x, y, SharkFieldRect(TSharkField::Catching)) && !Catcher->Paused)
    Catcher->B = x;
}

void THob_SharkGame::SpawnStep() {
  // LastSpawn is set only when an item appears, so a blocked attempt is tried again on the next
  // call instead of 100 ms later.
  if (TicksBetween(LastSpawn, zu_NowTime) < 100)
    return;
  const int32_t t = Countdown->Value;
  int32_t n = 5, speed = 0;
  // Slots and base speed rise as time runs out: 3 slots at 2 to 4 pixels a call above 40 seconds,
  // 4 at 3 to 5 above 20, then 5 at 4 to 6.
  if (t > 40) {
    n = 3;
    speed = 2 + Random(3);
  } else if (t > 20) {
    n = 4;
    speed = 3 + Random(3);
  } else {
    speed = 4 + Random(3);
  }
  for (int32_t i = 1; i <= n; ++i) {
    THob_GameUnit &slot = *Items[static_cast<size_t>(i)];
    if (slot.Visible)
      continue;
    if (Random(6) == 0)
      speed += Random(3);
    const SharkFood &food = SharkFoodOf(1 + Random(9));
    const int32_t x = 97 + Random(600 - food.Width);
    bool blocked = false;
    for (int32_t j = 1; j <= n && !blocked; ++j) {
      const THob_GameUnit &other = *Items[static_cast<size_t>(j)];
      blocked = j != i && other.Visible && SharkCornerIn(x, 12, slot.Width, slot.Height, SharkUnitRect(other));
    }
    if (blocked)
      continue;
    slot.Spawn(x, 12, food.Picture, speed, food.Width, food.Height);
    slot.ItemKind = food.Kind;
    LastSpawn = zu_NowTime;
    return;
  }
}

void THob_SharkGame::Finish() {
  Win = Score >= 30 ? 1 : 0;
  {
    Tzu_MrgFile package(kHobGamePackage);
    if (Win) {
      EndAni = std::make_unique<THob_Ani>(package, "A_S_Win", 8, 1);
      EndAni->Start(283, 191, 300, 0);
    } else {
      EndAni = std::make_unique<THob_Ani>(package, "A_S_Lost", 1, 1);
      EndAni->Start(283, 191, 2400, 0);
    }
  }
  SharkGameSend(15, std::string(1, static_cast<char>(Score & 0xFF)));
  Countdown->Value = 0;
  for (int32_t i = 1; i <= kItems; ++i)
    Items[static_cast<size_t>(i)]->Paused = 1;
  Catcher->Paused = 1;
  Finished = 1;
  FinishTime = zu_NowTime;
}

void THob_SharkGame::Update() {
  if (!Finished) {
    Catcher->Update();
    Countdown->Tick();
    SpawnStep();
    for (int32_t i = 1; i <= kItems; ++i)
      Items[static_cast<size_t>(i)]->Update();
  }
  // After Finish the countdown no longer ticks, so its value stays 0 and this branch is taken on
  // each call until the three seconds are over.
  if (Countdown->Value == 0) {
    if (Finished && TicksBetween(FinishTime, zu_NowTime) > 3000) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      return;
    }
    if (!Finished)
      Finish();
  }
}

// Called from Paint after the units are drawn, and only until Finish. The mouth is a 50 x 20 area
// of the catcher: at (315, 322) it covers x 340 to 390 and y 342 to 362.
void THob_SharkGame::CatchItems() {
  const TRect mouth{Catcher->X + 25, Catcher->Y + 20, Catcher->X + 75, Catcher->Y + 40};
  for (int32_t i = 1; i <= kItems; ++i) {
    THob_GameUnit &item = *Items[static_cast<size_t>(i)];
    if (!item.Visible || !SharkCornerIn(item.X, item.Y, item.Width, item.Height, mouth))
      continue;
    item.Visible = 0;
    const SharkFood &food = SharkFoodOf(item.ItemKind == 1 ? 1 : item.ItemKind == 2 ? 4 : item.ItemKind == 3 ? 6 : 7);
    // A bomb takes 10 points but never goes below zero: 12 becomes 2, 8 becomes 0.
    Score = food.Score < 0 && Score < 10 ? 0 : Score + food.Score;
    SharkGameSend(14, std::string(1, static_cast<char>(item.ItemKind)));
    Catcher->CurrentFrame = 2;
  }
}

void THob_SharkGame::Paint() {
  SharkDrawPicture(85, 0, Back);
  if (!Finished) {
    Catcher->Run();
    for (int32_t i = 1; i <= kItems; ++i)
      Items[static_cast<size_t>(i)]->Run();
    Countdown->Draw();
    CatchItems();
  }
  SharkDrawPicture(85, 0, Frame);
  if (Finished) {
    LargeText(352, 150, Win ? "游戏胜利" : "游戏失败", 0xFE04, 0, 200, 60, 1);
    LargeText(352, 350, "得到" + IntToStr(Score) + "分", 0xFE04, 0, 200, 60, 1);
    if (EndAni)
      EndAni->Run(nullptr);
  } else {
    LargeText(105, 20, IntToStr(Score), 0xF800, 0, 200, 60, 1);
  }
}

// ---- hooks ----

void InstallSharkGameHooks() {
  TMiniGameHooks &train = MiniGameHooks(TMiniGameClass::TrainShark);
  train.Create = [](const TMiniGameStart &) { Hob_TrainShark = std::make_unique<THob_TrainShark>(); };
  train.Exists = [] { return Hob_TrainShark != nullptr; };
  train.Step = [] {
    if (Hob_TrainShark)
      Hob_TrainShark->Update();
  };
  train.Draw = [] {
    if (Hob_TrainShark)
      Hob_TrainShark->Paint();
  };
  train.MouseDown = [](int32_t button, uint16_t, int32_t, int32_t) {
    if (Hob_TrainShark && button == mbRight)
      Hob_TrainShark->Jump();
  };
  train.MouseMove = [](uint16_t, int32_t x, int32_t y) {
    if (Hob_TrainShark)
      Hob_TrainShark->Steer(x, y);
  };
  train.Free = [] { Hob_TrainShark.reset(); };

  // No MouseDown is set for this game, since the catcher is steered by movement alone.
  TMiniGameHooks &catching = MiniGameHooks(TMiniGameClass::SharkGame);
  catching.Create = [](const TMiniGameStart &) { Hob_SharkGame = std::make_unique<THob_SharkGame>(); };
  catching.Exists = [] { return Hob_SharkGame != nullptr; };
  catching.Step = [] {
    if (Hob_SharkGame)
      Hob_SharkGame->Update();
  };
  catching.Draw = [] {
    if (Hob_SharkGame)
      Hob_SharkGame->Paint();
  };
  catching.MouseMove = [](uint16_t, int32_t x, int32_t y) {
    if (Hob_SharkGame)
      Hob_SharkGame->Steer(x, y);
  };
  catching.Free = [] { Hob_SharkGame.reset(); };

  InstallSharkRaceHooks();
}

} // namespace zu
