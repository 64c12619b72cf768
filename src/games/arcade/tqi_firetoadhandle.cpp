/*
 * Runs a maze walk against the clock, wholly inside Draw: the key and mouse handlers just set
 * Pose, Direction and MoveState, while Draw moves the man, tests him against walls, bats and goal,
 * and paints. The constructor turns the maze text into a grid of cells with screen rectangles,
 * which the wall test then looks up. A game ends through Over, which sets MoveState to 2; from the
 * next frame on Draw skips those tests, and once three seconds have passed it stores the result
 * and ends the game.
 */
#include "games/arcade/tqi_firetoadhandle.h"

#include <algorithm>
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "platform/cursor.h"
#include "platform/system.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

int32_t FireToadSecondsLeft = 0;
std::unique_ptr<TQI_FireToadHandle> QI_FireToadHandle;

namespace {

constexpr const char *kToadBG = "pic\\ToadBG.mrg";
constexpr const char *kToadPic = "pic\\ToadPic.mrg";
constexpr uint8_t kShadow = 2;

// The maze row by row, columns 1..64 from the left: '#' wall, '.' floor.
constexpr const char *kMazeRows[TQI_FireToadHandle::kRows] = {
    "################################################################", // 1
    "################################################################", // 2
    "################################################################", // 3
    "################################################################", // 4
    "################################################################", // 5
    "#######################################################.########", // 6
    "###...........##########################..................######", // 7
    "................#########.##########..........................##", // 8
    ".................#######......##..........################......", // 9
    "......#.##...#.......#...............######......###########....", // 10
    ".......#########....................#..............##########...", // 11
    "..........#######........###########......#..........########...", // 12
    "#...........#########.#############....##########.......####....", // 13
    "###....#......#####################....##########...............", // 14
    "#########........##################....##############........###", // 15
    "###.....##..................########....########################", // 16
    "##...........................########..................#########", // 17
    "##..........####..#.............######....................######", // 18
    "##......####################......##.##...................######", // 19
    "##.......#####################.......#################....######", // 20
    "###.......###..########...######....##.##############....#######", // 21
    "#####..................................#########......##########", // 22
    "#######................................######.........##########", // 23
    "########......#........##.#..#####...######.......#....##.######", // 24
    "########.....####################.....##......########.....#####", // 25
    "########.............#......####...##.##.....########.......####", // 26
    "#########..##......................#####.....########.........##", // 27
    "##############......................#######....############....#", // 28
    "############################.####.....#.####...................#", // 29
    "####.......##################.#.###.......#####................#", // 30
    "#.................####.###.........###......###############...##", // 31
    "#.....................................###....##############....#", // 32
    "#...........................######.......##..############......#", // 33
    "#....#.########......##..############..........########.....####", // 34
    "#.....#################...#############.##.....#######....######", // 35
    "##.....################................#.....#.#######....######", // 36
    "##......##.......#.........................############.....####", // 37
    "####.....................................#############.........#", // 38
    "#####............#.....#############################...........#", // 39
    "#####.....##########################################...........#", // 40
    "######....#############################################.......##", // 41
    "######....######################################################", // 42
    "######....######################################################", // 43
    "#######....#####################################################", // 44
    "#######....#####################################################", // 45
    "#######......###################################################", // 46
    "########.....###################################################", // 47
    "########......##################################################", // 48
};

// Left and top belong to the rectangle, right and bottom don't, so a point on a shared edge lies
// in just one of two neighbouring cells.
bool ToadInRect(const TRect &r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

bool ToadOverlap(const TRect &a, const TRect &b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

// Columns and rows count from 1. Anything outside the maze is wall, and that test must come first
// because it guards the array access below.
bool TQI_FireToadHandle::IsWall(int32_t column, int32_t row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows)
    return true;
  return kMazeRows[row - 1][column - 1] == '#';
}

TQI_FireToadHandle::TQI_FireToadHandle() {
  Randomize();
  // A cell is 10 pixels square and cell (1, 1) starts at (80, 10), the corner where the background
  // is drawn, so column 64 ends at x 720 and row 48 at y 490.
  for (int32_t c = 1; c <= kColumns; ++c)
    for (int32_t r = 1; r <= kRows; ++r)
      Cell(c, r) = {{70 + 10 * c, 10 * r, 80 + 10 * c, 10 * r + 10}, !IsWall(c, r)};
  static const char *const kBackgrounds[3] = {"BG01", "BG02", "BG03"};
  for (size_t i = 0; i < 3; ++i)
    Backgrounds[i] = LoadGameBackground(kToadBG, kBackgrounds[i]);
  for (size_t i = 0; i < 4; ++i)
    Toad[i] = LoadGamePicture(kToadPic, "Toad0" + std::to_string(i));
  ManWalk = LoadGamePicture(kToadPic, "ManWalk");
  ManSquat = LoadGamePicture(kToadPic, "ManSquat");
  Fall = LoadGamePicture(kToadPic, "Fall");
  BatPicture = LoadGamePicture(kToadPic, "bat");
  for (TBat &bat : Bats) {
    // Start values may lie beyond the flying area, up to x 1019 and y 579; the first MoveBat
    // clamps them to 720 and 450.
    bat.X = Random(720) + 300;
    bat.Y = Random(480) + 100;
  }
  StartTicks = GetTickCount();
  ToadBox = {ToadX, ToadY, ToadX + 20, ToadY + 20};
}

TQI_FireToadHandle::~TQI_FireToadHandle() { SetCursorShape(0); }

// Space crouches and the arrows turn the man. An arrow also sets MoveState to 1, and no key
// release takes that back, so he walks on until the game is decided; crouching merely halts him
// while it lasts.
void TQI_FireToadHandle::KeyDown(uint16_t key) {
  if (MoveState == 2)
    return;
  switch (key) {
  case 32:
    Pose = 1;
    return;
  case 37:
    Direction = 2;
    break;
  case 38:
    Direction = 1;
    break;
  case 39:
    Direction = 4;
    break;
  case 40:
    Direction = 3;
    break;
  default:
    return;
  }
  MoveState = 1;
}

void TQI_FireToadHandle::KeyUp(uint16_t key) {
  if (MoveState != 2 && key == 32)
    Pose = 0;
}

void TQI_FireToadHandle::MouseDown() { Pose = 1; }

void TQI_FireToadHandle::MouseUp() { Pose = 0; }

// Draws a new heading after 500 ms and moves 4 pixels a call, on a diagonal 4 along both axes. At
// the edge the clamp holds the bat, which stays there until a new heading leads away.
void TQI_FireToadHandle::MoveBat(TBat &bat) {
  bat.MoveTimer.Start();
  if (bat.MoveTimer.Expired(500))
    bat.Heading = Random(8);
  static const int32_t kDx[8] = {-4, 4, 0, -4, 0, 4, -4, 4};
  static const int32_t kDy[8] = {-4, 0, 4, 0, -4, 4, 4, -4};
  bat.X = std::clamp(bat.X + kDx[bat.Heading & 7], 80, 720);
  bat.Y = std::clamp(bat.Y + kDy[bat.Heading & 7], 30, 450);
  // The hit box is 37 by 13 pixels inside a 60 by 35 picture, so touching just the picture's
  // margin does no harm.
  bat.Hit = {bat.X + 8, bat.Y + 4, bat.X + 45, bat.Y + 17};
}

void TQI_FireToadHandle::Over(bool found) {
  MoveState = 2;
  Found = found;
}

void TQI_FireToadHandle::Draw() {
  BackgroundTimer.Start();
  if (BackgroundTimer.Expired(300))
    BackgroundNo = BackgroundNo % 3 + 1;
  if (const Tzu_PlainPic *bg = Backgrounds[static_cast<size_t>(BackgroundNo - 1)].get())
    DrawPlain(80, 10, *bg, {0, 0, 640, 480});
  ToadTimer.Start();
  if (ToadTimer.Expired(200))
    ToadFrame = ToadFrame % 4 + 1;
  // The sheet has one row of 45 pixels per direction in the order up, left, down, right, so
  // direction 4 reads from y 135.
  const int32_t row = 45 * (Direction - 1);
  if (Pose == 0) {
    WalkTimer.Start();
    if (WalkTimer.Expired(200))
      WalkFrame = static_cast<uint8_t>((WalkFrame + 1) % 4);
    // He moves 2 pixels per drawn frame, not by time. While MoveState isn't 1, the frames of the
    // top row play on the spot.
    if (MoveState == 1) {
      if (Direction == 1)
        ManY -= 2;
      else if (Direction == 2)
        ManX -= 2;
      else if (Direction == 3)
        ManY += 2;
      else
        ManX += 2;
      if (ManWalk)
        DrawClipped(ManX, ManY, *ManWalk, {WalkFrame * 45, row, WalkFrame * 45 + 45, row + 45});
    } else if (ManWalk) {
      DrawClipped(ManX, ManY, *ManWalk, {WalkFrame * 45, 0, WalkFrame * 45 + 45, 45});
    }
  } else if (Pose == 1) {
    if (ManSquat)
      DrawClipped(ManX, ManY, *ManSquat, {0, row, ManSquat->Width, row + 45});
  } else if (Pose == 2) {
    // The fallen picture shows until its timer has run 2000 ms.
    if (!FallTimer.Idle() && !FallTimer.Expired(2000) && Fall)
      DrawClipped(ManX + 5, ManY + 5, *Fall, {0, 0, Fall->Width, Fall->Height});
  }
  if (const Tzu_Mem8bit *toad = Toad[static_cast<size_t>(ToadFrame - 1)].get())
    DrawClipped(ToadX, ToadY, *toad, {0, 0, toad->Width, toad->Height});
  // The foot point, near the bottom of the 45-pixel picture, serves for walls and goal, while the
  // Body box serves for the bats. Both are taken after the move, so the tests see this frame's
  // position.
  FootX = ManX + 19;
  FootY = ManY + 35;
  Body = {ManX + 8, ManY + 3, ManX + 30, ManY + 27};
  // Once the game is decided (in an earlier frame), the wall and bat checks
  // stop: the closing pause cannot turn a win into a loss.
  const bool decided = MoveState == 2;
  if (!decided) {
    // Inverts the cell rectangles: a foot at (225, 137) gives column (225 - 70) / 10 = 15 and row
    // 13, whose rectangle spans x 220 to 230 and y 130 to 140.
    const int32_t c = (FootX - 70) / 10, r = FootY / 10;
    if (c >= 1 && c <= kColumns && r >= 1 && r <= kRows) {
      const TCell &cell = Cell(c, r);
      // The outermost pixel of a wall cell is forgiven. Frames inside a wall add up, as stepping
      // back onto the floor takes none away, and the third one loses.
      const TRect inner{cell.Rect.Left + 1, cell.Rect.Top + 1, cell.Rect.Right - 1, cell.Rect.Bottom - 1};
      if (!cell.Floor && ToadInRect(inner, FootX, FootY))
        ++WallFrames;
    }
  }
  for (TBat &bat : Bats) {
    MoveBat(bat);
    bat.FrameTimer.Start();
    if (bat.FrameTimer.Expired(80))
      bat.Frame = (bat.Frame + 1) % 4;
  }
  if (BatPicture) {
    for (size_t i : {size_t{0}, size_t{1}, size_t{0}}) {
      const TBat &bat = Bats[i];
      DrawClipped(bat.X, bat.Y, *BatPicture, {bat.Frame * 60, 0, bat.Frame * 60 + 60, 35});
    }
  }
  // The order decides ties: the goal is tested first, then bats and walls, and the last call to
  // Over wins. A man who reaches the toad in the same frame as a bat hits him therefore loses.
  if (!decided) {
    if (ToadInRect(ToadBox, FootX, FootY))
      Over(true);
    for (const TBat &bat : Bats)
      if (ToadOverlap(bat.Hit, Body) && Pose != 1) {
        Pose = 2;
        Over(false);
        FallTimer.Start();
      }
    if (WallFrames > 2) {
      Pose = 2;
      Over(false);
      FallTimer.Start();
    }
  }
  LargeText(130, 8, "以方向键控制主角寻找火蟾蜍", colours::kYellow, 0, 350, 30, kShadow);
  LargeText(130, 37, "按空白键躲避蝙蝠的攻击", colours::kYellow, 0, 300, 30, kShadow);
  LargeText(550, 8, "剩余时间:", colours::kYellow, 0, 300, 30, kShadow);
  // Capping at kSeconds keeps the remaining time from going below zero. Running out of time loses
  // without setting Pose 2, so no fall is shown for it.
  const uint32_t elapsed = std::min<uint32_t>((GetTickCount() - StartTicks) / 1000, kSeconds);
  if (elapsed >= kSeconds && MoveState != 2)
    Over(false);
  // Stops with the game, so the display freezes while the outcome is shown.
  if (MoveState != 2)
    FireToadSecondsLeft = static_cast<int32_t>(kSeconds - elapsed);
  LargeText(680, 8, IntToStr(FireToadSecondsLeft), colours::kYellow, 0, 300, 30, kShadow);
  if (MoveState != 2)
    return;
  LargeText(300, 250, Found ? "闯 关 成 功" : "闯 关 失 败", colours::kYellow, 0, 300, 30, kShadow);
  // Latches the moment of the decision once; setting it in each Draw would keep the 3000 ms from
  // ever running out.
  if (!EndTimeSet) {
    EndTimeSet = true;
    EndTime = zu_NowTime;
  }
  if (SinceMs(EndTime) <= 3000)
    return;
  if (Found) {
    MiniGameResult = 1;
  } else {
    MiniGameResult = 0;
    PrintSystemLine("被火烧伤...路人救至破庙...", 0);
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

// No Step hook is set, as Draw does the whole work. The mouse hooks drop the position because a
// press anywhere means crouching.
void HookFireToad() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FireToad);
  h.Create = [](const TMiniGameStart &) { QI_FireToadHandle = std::make_unique<TQI_FireToadHandle>(); };
  h.Exists = [] { return QI_FireToadHandle != nullptr; };
  h.Draw = [] {
    if (QI_FireToadHandle)
      QI_FireToadHandle->Draw();
  };
  h.KeyDown = [](uint16_t key, uint16_t) {
    if (QI_FireToadHandle)
      QI_FireToadHandle->KeyDown(key);
  };
  h.KeyUp = [](uint16_t key, uint16_t) {
    if (QI_FireToadHandle)
      QI_FireToadHandle->KeyUp(key);
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t, int32_t) {
    if (QI_FireToadHandle)
      QI_FireToadHandle->MouseDown();
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (QI_FireToadHandle)
      QI_FireToadHandle->MouseUp();
  };
  h.MouseMove = [](uint16_t, int32_t, int32_t) {
    if (QI_FireToadHandle)
      QI_FireToadHandle->MouseMove();
  };
  h.Free = [] { QI_FireToadHandle.reset(); };
}

} // namespace zu
