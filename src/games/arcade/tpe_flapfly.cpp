/*
 * Runs a reaction game in which arrow keys stab at fixed rectangles while flies wander at random.
 * Step picks each fly's course anew at intervals, Draw moves the flies as well as painting them,
 * and KeyDown kills those inside the chosen rectangle. The flies sit in the global FlyTable, which
 * the Tpe_FlapFly constructor fills and its destructor empties. Remaining, StartTime and StabTime
 * decide which keys count, which pictures show and when Draw sets the result and ends the game.
 */
#include "games/arcade/tpe_flapfly.h"

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::array<std::unique_ptr<Tpe_Fly>, Tpe_FlapFly::kFlyCount> FlyTable;
std::unique_ptr<Tpe_FlapFly> pe_FlapFly;

namespace {

// Half-open: the right and bottom edges do not count. With LeftArea {75, 40, 113, 76} a fly at X
// 75 can be hit and one at X 113 cannot.
bool FlyInRect(const TRect &r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

Tpe_Fly::Tpe_Fly() : Picture(LoadGamePicture(kRavGame4, "FlyLR")) {}

Tpe_Fly::~Tpe_Fly() = default;

void Tpe_Fly::DrawCell(int32_t left, int32_t right) const {
  if (Picture)
    DrawClipped(X + kPlayAreaLeft, Y + kPlayAreaTop, *Picture, {left, 0, right, 45});
}

void Tpe_Fly::Move() {
  const bool firstFour = Dir >= 1 && Dir <= 4;
  if (Hover) {
    if (firstFour)
      DrawCell(91, 134);
    else
      DrawCell(0, 44);
    return;
  }
  // Each axis draws its own 0 to 7 pixels, so speed and angle vary from frame to frame. Dir 1 is
  // down, 3 right, 5 up and 7 left, with the diagonals between them.
  const auto r = [] { return Random(8); };
  switch (Dir) {
  case 1:
    Y += r();
    break;
  case 2:
    X += r();
    Y += r();
    break;
  case 3:
    X += r();
    break;
  case 4:
    X += r();
    Y -= r();
    break;
  case 5:
    Y -= r();
    break;
  case 6:
    X -= r();
    Y -= r();
    break;
  case 7:
    X -= r();
    break;
  default:
    X -= r();
    Y += r();
    break;
  }
  // Each wall pushes the fly back and turns it by three steps.
  const auto turn = [this] { Dir = ((Dir + 2) % 8) + 1; };
  // The push of 8 exceeds the longest step of 7, so a fly just inside a wall is back at once: 11 -
  // 7 = 4, then 12. In a corner both tests turn it, so Dir 6 becomes 1 and then 4.
  if (X < 11) {
    X += 8;
    turn();
  }
  if (Y < 11) {
    Y += 8;
    turn();
  }
  if (X > 599) {
    X -= 8;
    turn();
  }
  if (Y > 149) {
    Y -= 8;
    turn();
  }
  // Worked out again because a wall may have changed Dir. The two wing cells last about 50 ms
  // each, and from 100 ms on the frame only restarts the cycle.
  const bool right = Dir >= 1 && Dir <= 4;
  const uint32_t wing = SinceMs(WingTime);
  if (wing <= 50) {
    if (right)
      DrawCell(91, 134);
    else
      DrawCell(0, 44);
  } else if (wing < 100) {
    if (right)
      DrawCell(135, 180);
    else
      DrawCell(45, 90);
  } else {
    WingTime = zu_NowTime;
  }
}

void Tpe_Fly::Fall() {
  Y += 3;
  if (Y > 699)
    return;
  if (Dir >= 1 && Dir <= 4)
    DrawCell(0, 44);
  else
    DrawCell(91, 134);
}

// Tests the point the picture is drawn from, not its middle.
bool Tpe_Fly::InArea(const TRect &area) const { return FlyInRect(area, X, Y); }

Tpe_FlapFly::Tpe_FlapFly() {
  Background = LoadGameBackground(kRavGB3, "FlyBG", 800, 600);
  Man = LoadGamePicture(kRavGame4, "FlyMan");
  ManLeft = LoadGamePicture(kRavGame4, "FlyManL");
  ManUp = LoadGamePicture(kRavGame4, "FlyManU");
  ManRight = LoadGamePicture(kRavGame4, "FlyManR");
  Hit = LoadGamePicture(kRavGame4, "FlyHit");
  Show = LoadGamePicture(kRavGame4, "FlyShow");
  // The table must be full before NewGame, which dereferences every entry.
  for (auto &fly : FlyTable)
    fly = std::make_unique<Tpe_Fly>();
  NewGame();
}

Tpe_FlapFly::~Tpe_FlapFly() {
  for (auto &fly : FlyTable)
    fly.reset();
}

// Setting StabTime to now makes KeyDown ignore keys for the first 500 ms. X starts between -11 and
// 588 and Y between -11 and 138; Move pushes in the flies that begin past a wall.
void Tpe_FlapFly::NewGame() {
  StartTime = StabTime = zu_NowTime;
  Pose = 0;
  Ready = true;
  for (auto &fly : FlyTable) {
    fly->Dead = false;
    fly->X = Random(600) - 11;
    fly->Y = Random(150) - 11;
    fly->Dir = Random(8) + 1;
    fly->DecideTime = zu_NowTime;
  }
  Remaining = kFlyCount;
  LeftArea = {75, 40, 113, 76};
  UpArea = {245, 7, 283, 43};
  RightArea = {475, 45, 513, 81};
}

// After 1.2 seconds a fly has even chances of flying straight on, turning one step either way or
// hovering. Dir wraps to stay within 1 to 8: 8 goes up to 1, and 1 goes down to 8.
void Tpe_FlapFly::Step() {
  for (auto &fly : FlyTable) {
    if (SinceMs(fly->DecideTime) <= 1200)
      continue;
    switch (Random(4)) {
    case 0:
      fly->Hover = false;
      break;
    case 1:
      fly->Hover = false;
      fly->Dir = fly->Dir >= 8 ? 1 : fly->Dir + 1;
      break;
    case 2:
      fly->Hover = false;
      fly->Dir = fly->Dir <= 1 ? 8 : fly->Dir - 1;
      break;
    default:
      fly->Hover = true;
      break;
    }
    fly->DecideTime = zu_NowTime;
  }
}

void Tpe_FlapFly::KeyDown(uint16_t key) {
  // Every key, Esc included, must pass this guard: flies left, time left, more than 500 ms since
  // the last stab, and the last arrow released.
  if (Remaining < 1 || SinceMs(StartTime) / 1000 >= static_cast<uint32_t>(kSeconds) || SinceMs(StabTime) <= 500 ||
      !Ready)
    return;
  if (key == 27) {
    // Leaving early reports whatever result stands.
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  const TRect *area = nullptr;
  if (key == 37) {
    Pose = 1;
    area = &LeftArea;
  } else if (key == 38) {
    Pose = 2;
    area = &UpArea;
  } else if (key == 39) {
    Pose = 3;
    area = &RightArea;
  } else {
    return;
  }
  // Ready stays false until KeyUp sees the same arrow, so key repeat from a held arrow cannot stab
  // again.
  Ready = false;
  StabTime = zu_NowTime;
  // One stab kills every living fly in the area. HitSpot is set only when one dies, which is what
  // makes Draw show the hit picture.
  for (auto &fly : FlyTable) {
    if (fly->Dead || !fly->InArea(*area))
      continue;
    HitSpot = Pose;
    fly->Dead = true;
    if (--Remaining == 0)
      DoneTime = zu_NowTime;
  }
}

void Tpe_FlapFly::KeyUp(uint16_t key) {
  if ((key == 37 && Pose == 1) || (key == 38 && Pose == 2) || (key == 39 && Pose == 3))
    Ready = true;
}

void Tpe_FlapFly::Draw() {
  if (Background)
    DrawPlain(kPlayAreaLeft, kPlayAreaTop, *Background, {0, 0, Background->Width, Background->Height});
  const Tzu_Mem8bit *man = Man.get();
  if (Pose != 0 && SinceMs(StabTime) <= 200)
    man = Pose == 1 ? ManLeft.get() : Pose == 2 ? ManUp.get() : ManRight.get();
  if (man)
    DrawClipped(179, 29, *man, {0, 0, man->Width, man->Height});
  if (HitSpot >= 1 && HitSpot <= 3) {
    static const int32_t kHitX[3] = {164, 339, 564}, kHitY[3] = {59, 19, 64};
    const uint32_t since = SinceMs(StabTime);
    const int32_t hx = kHitX[HitSpot - 1], hy = kHitY[HitSpot - 1];
    if (since <= 100) {
      if (Hit)
        DrawClipped(hx, hy, *Hit, {0, 0, 37, 36});
    } else if (since < 200) {
      if (Hit)
        DrawClipped(hx, hy, *Hit, {38, 0, 76, 36});
    } else {
      HitSpot = 0;
    }
  }
  for (auto &fly : FlyTable) {
    if (fly->Dead)
      fly->Fall();
    else
      fly->Move();
  }
  if (Show)
    DrawClipped(74, 379, *Show, {0, 0, Show->Width, Show->Height});
  LargeText(149, 404, "* " + IntToStr(kFlyCount - Remaining), colours::kYellow, 0, 300, 16, 1);
  SmallText(494, 434, "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。", colours::kYellow, 0, 220, 16, 1);
  // The win is tested before the clock and returns, so passing 50 seconds while the message shows
  // cannot turn it into a failure.
  if (Remaining < 1) {
    LargeText(79, 444, "苍蝇功修练成功!!", colours::kWhite, 0, 640, 16, 1);
    MiniGameResult = 1;
    if (SinceMs(DoneTime) / 1000 >= 6 && zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    return;
  }
  // From 0 down to -4 the failure message shows, which takes five seconds; at 55 seconds left is
  // -5 and the game ends.
  const int32_t left = kSeconds - static_cast<int32_t>(SinceMs(StartTime) / 1000);
  if (left > 0) {
    LargeText(79, 444, "剩余时间 : " + IntToStr(left), colours::kYellow, 0, 640, 16, 1);
  } else if (left > -5) {
    LargeText(79, 444, "时间到，苍蝇功修练失败!", colours::kRed, 0, 640, 16, 1);
    MiniGameResult = 0;
  } else if (zu_SceneCtrl) {
    zu_SceneCtrl->EndMiniGame();
  }
}

void HookFlapFly() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FlapFly);
  h.Create = [](const TMiniGameStart &) { pe_FlapFly = std::make_unique<Tpe_FlapFly>(); };
  h.Exists = [] { return pe_FlapFly != nullptr; };
  h.Step = [] {
    if (pe_FlapFly)
      pe_FlapFly->Step();
  };
  h.Draw = [] {
    if (pe_FlapFly)
      pe_FlapFly->Draw();
  };
  h.KeyDown = [](uint16_t key, uint16_t) {
    if (pe_FlapFly)
      pe_FlapFly->KeyDown(key);
  };
  h.KeyUp = [](uint16_t key, uint16_t) {
    if (pe_FlapFly)
      pe_FlapFly->KeyUp(key);
  };
  h.Free = [] { pe_FlapFly.reset(); };
}

} // namespace zu
