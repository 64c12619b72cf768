/*
 * Runs the bee game on three paced clocks in Step, with the mouse handled between steps. The net
 * has no field of its own: the cursor shape is its state, which Press moves from open to full or
 * swinging and Release moves back to open. Bees live in five fixed slots, filled by NewBee, moved
 * by FlightStep and freed by Retarget or a catch. The HookBee callbacks reach the game through
 * ga_Bee, which is null when no game exists.
 */
#include "games/arcade/cbee.h"

#include <cstdlib>

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/manager/tzu_cursor.h"
#include "platform/cursor.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<CBee> ga_Bee;

int32_t CBee::TicksLeft = 60;
// The marks carry over from one game to the next and only TicksLeft is reset. Once the intervals
// have run out, the first Step therefore fires at once, bringing a bee and taking the count to 59.
uint32_t CBee::FlutterMark = 0;
uint32_t CBee::FlightMark = 0;
uint32_t CBee::TickMark = 0;

namespace {

// Gives X 80 to 679 and Y 200 to 459.
void RandomSpot(int32_t &x, int32_t &y) {
  x = 80 + Random(600);
  y = 200 + Random(260);
}

} // namespace

CBee::CBee() {
  Background = LoadGameBackground(kGaJpg, "bee");
  Sheet = LoadGamePicture(kGaBmp, "bee");
  Blooming = Random(3);
  TicksLeft = 60;
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(kNetOpen, "cursor\\Cur82_01.ani");
    zu_Cursor->LoadCursorSlot(kNetSwing, "cursor\\Cur82_02.ani");
    zu_Cursor->LoadCursorSlot(kNetFull, "cursor\\Cur82_03.ani");
  }
  SetCursorShape(kNetOpen);
}

// Shape 0 is set again here, because the net shapes would otherwise outlast the game.
CBee::~CBee() { SetCursorShape(0); }

// With all five slots flying, nothing happens and that second brings no bee.
void CBee::NewBee() {
  for (TBeeSlot &b : Bees) {
    if (b.State != -1)
      continue;
    b.State = 1;
    b.Spare = 1;
    b.Frame = 0;
    if (Random(2) == 1) {
      b.X = 110;
      b.Direction = 1;
    } else {
      b.X = 680;
      b.Direction = -1;
    }
    int32_t unused = 0;
    // Only the height is wanted, as X was fixed by the side the bee enters from.
    RandomSpot(unused, b.Y);
    RandomSpot(b.TargetX, b.TargetY);
    return;
  }
}

void CBee::Retarget(TBeeSlot &b) {
  // A bee moves in steps of 8 and 5 and may never hit its target exactly, so coming within 14
  // pixels on both axes counts as arrival.
  if (std::abs(b.TargetX - b.X) < 15 && std::abs(b.TargetY - b.Y) < 15)
    RandomSpot(b.TargetX, b.TargetY);
  // This is how uncaught bees leave. A target at Y 459 counts as reached only above 444, so a bee
  // heading there passes 440 first and frees its slot.
  if (b.X < 70 || b.X > 680 || b.Y > 440) {
    b.State = -1;
    return;
  }
  if (b.Y < 200)
    RandomSpot(b.TargetX, b.TargetY);
}

// Called from both the 180 ms and the 100 ms clock, so one Step may move the bees twice; changing
// either interval changes their speed.
void CBee::FlightStep() {
  for (TBeeSlot &b : Bees) {
    if (b.State != 1)
      continue;
    Retarget(b);
    if (b.State != 1)
      continue;
    b.Direction = b.X < b.TargetX ? 1 : -1;
    b.X += b.X >= b.TargetX ? -8 : 8;
    b.Y += b.Y >= b.TargetY ? -5 : 5;
    b.Frame = 1 - b.Frame;
    // Checked again after the move, so a bee that has just left the field is neither drawn nor
    // catchable.
    Retarget(b);
  }
}

void CBee::Step() {
  if (Paced(FlutterMark, 180)) {
    FlowerFrame = 1 - FlowerFrame;
    FlightStep();
  }
  if (Paced(FlightMark, 100))
    FlightStep();
  if (Paced(TickMark, 1000)) {
    NewBee();
    if (--TicksLeft <= 0) {
      // The result is stored before EndMiniGame, which may free this object; no member may be
      // touched after that call.
      MiniGameResult = Delivered;
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      return;
    }
  }
}

void CBee::Draw() {
  if (ScenePicture && Background)
    DrawPlain(80, 0, *Background, {0, 0, 640, 480});
  if (Sheet) {
    for (int32_t i = 0; i < 3; ++i) {
      const TRect part =
          i == Blooming ? TRect{80 * FlowerFrame, 100, 80 * FlowerFrame + 80, 200} : TRect{0, 0, 80, 100};
      DrawSprite(kFlowerX[i] - 40, kFlowerY - 50, *Sheet, part);
    }
    for (const TBeeSlot &b : Bees)
      if (b.State == 1)
        DrawSprite(b.X - 12, b.Y - 12, *Sheet, b.Direction == 1 ? TRect{280, 25, 305, 50} : TRect{280, 0, 305, 25});
    DrawSprite(80, 0, *Sheet, {280, 120, 320, 160});
  }
  LargeText(120, 0, IntToStr(Delivered), 0xFFE0, 0, 640, 24, 1);
  LargeText(400, 0, IntToStr(TicksLeft), 0xF800, 0, 640, 24, 1);
}

void CBee::Press(int32_t x, int32_t y) {
  if (CurrentCursorShape() != kNetOpen)
    return;
  for (TBeeSlot &b : Bees)
    if (b.State == 1 && std::abs(b.X - x) < 13 && std::abs(b.Y - y) < 13) {
      // The slot is free from the catch on, so a new bee can take it while this one is still in
      // the net.
      b.State = -1;
      SetCursorShape(kNetFull);
      return;
    }
  SetCursorShape(kNetSwing);
}

void CBee::Release(int32_t x, int32_t y) {
  const int32_t shape = CurrentCursorShape();
  if (shape == kNetFull) {
    // Within 29 pixels of the blooming flower the bee scores and a flower is drawn anew, possibly
    // the same one. Released elsewhere, the bee is lost without a penalty.
    if (std::abs(x - kFlowerX[Blooming]) < 30 && std::abs(y - kFlowerY) < 30) {
      ++Delivered;
      Blooming = Random(3);
    }
    SetCursorShape(kNetOpen);
  } else if (shape == kNetSwing) {
    SetCursorShape(kNetOpen);
  }
}

void HookBee() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Bee);
  h.Create = [](const TMiniGameStart &) { ga_Bee = std::make_unique<CBee>(); };
  h.Exists = [] { return ga_Bee != nullptr; };
  h.Step = [] {
    if (ga_Bee)
      ga_Bee->Step();
  };
  h.Draw = [] {
    if (ga_Bee)
      ga_Bee->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (ga_Bee)
      ga_Bee->Press(x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (ga_Bee)
      ga_Bee->Release(x, y);
  };
  h.Free = [] { ga_Bee.reset(); };
}

} // namespace zu
