/*
 * Runs a timed fishing round from the Draw hook: Draw first calls Update, which moves fish and
 * animations on, and then paints the scene from back to front. Fish live in three vectors; one
 * that finishes its fall is rebuilt in the Near or Far band while its old entry stays behind,
 * marked dead. Press starts charging Power, and Release turns a full enough charge into a strike
 * that TryCatch resolves at once. The splash showing the outcome comes later, when the strike
 * animation ends, through the shared CaughtLast, ReleaseX and ReleaseY.
 */
#include "games/arcade/tqi_catchfishhandle.h"

#include <algorithm>

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/tzu_sysform.h"
#include "platform/cursor.h"
#include "platform/system.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TQI_CatchFishHandle> QI_CatchFishHandle;

namespace {

constexpr int32_t kHiddenFishCursor = -1;

// A part of an 8-bit picture drawn without its colour key, its source kept
// inside the picture and its destination inside the scene picture.
void FishOpaque(int32_t x, int32_t y, const Tzu_Mem8bit &p, const TRect &part) {
  if (!ScenePicture)
    return;
  TRect src{std::max(part.Left, 0), std::max(part.Top, 0), std::min(part.Right, p.Width),
            std::min(part.Bottom, p.Height)};
  x += src.Left - part.Left;
  y += src.Top - part.Top;
  // A negative destination is cut off at the source instead. The waterfall is drawn at y -70, so
  // its frame 1, rows 410 to 820, loses 70 rows at the top, and rows 480 to 820 appear from y 0.
  if (y < 0) {
    src.Top -= y;
    y = 0;
  }
  if (x < 0) {
    src.Left -= x;
    x = 0;
  }
  if (src.IsEmpty())
    return;
  ScenePicture->DrawRect(x, y, p, src, false);
}

void FishPart(int32_t x, int32_t y, const Tzu_Mem8bit *p, const TRect &part) {
  if (p)
    DrawSprite(x, y, *p, part);
}

void FishWhole(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p) {
  if (p && ScenePicture)
    ScenePicture->Draw(x, y, *p, true);
}

int32_t OtherDirection(int32_t current) {
  int32_t d = Random(4);
  while (d == current)
    d = Random(4);
  return d;
}

} // namespace

bool TQI_CatchFishHandle::TAnim::Tick() {
  Timer.Start();
  return Timer.Expired(static_cast<uint32_t>(Interval));
}

// A dead fish doesn't start its timer. Frame picks the picture and is wrapped by the caller, while
// Step counts beside it; for a falling fish Draw turns Step into height, 4 pixels a step.
bool TQI_CatchFishHandle::TFish::Advance() {
  if (!Alive)
    return false;
  Timer.Start();
  if (!Timer.Expired(static_cast<uint32_t>(Interval)))
    return false;
  ++Frame;
  ++Step;
  return true;
}

TQI_CatchFishHandle::TQI_CatchFishHandle() {
  Background = LoadGameBackground(kCatchBG, "FishBG", 800, 600);
  Waterfall.Interval = 200;
  CatchSplash.Interval = MissSplash.Interval = 100;
  CursorAnim.Interval = 200;
  Snow.Interval = 150;
  WaterfallPicture = LoadGamePicture(kCatchPic, "WaterFall");
  HandPicture = LoadGamePicture(kCatchPic, "FishHand");
  StrikePicture = LoadGamePicture(kCatchPic, "FishKF");
  CatchPicture = LoadGamePicture(kCatchPic, "FishCol");
  MissPicture = LoadGamePicture(kCatchPic, "EmptyCol");
  FallingFish = LoadGamePicture(kCatchPic, "FishFar");
  NearFish = LoadGamePicture(kCatchPic, "FishNear");
  FarFish = LoadGamePicture(kCatchPic, "NearFish2");
  PowerBack = LoadGamePicture(kCatchPic, "TableBG");
  PowerFrame = LoadGamePicture(kCatchPic, "Table");
  ScoreIcon = LoadGamePicture(kCatchPic, "FishLeft");
  ScoreIcon2 = LoadGamePicture(kCatchPic, "FishLeft2");
  CursorPicture = LoadGamePicture(kCatchPic, "Cursor");
  CursorPicture2 = LoadGamePicture(kCatchPic, "Cursor2");
  Segments[0] = LoadGamePicture(kCatchPic, "FishRed");
  Segments[1] = LoadGamePicture(kCatchPic, "Yellow");
  Segments[2] = LoadGamePicture(kCatchPic, "green");
  SnowPicture = LoadGamePicture(kCatchPic, "snow");
  StartTime = GetTickCount();
  QueueHudWindows(false);
  SetCursorShape(kHiddenFishCursor);
}

TQI_CatchFishHandle::~TQI_CatchFishHandle() {
  SetCursorShape(0);
  QueueHudWindows(true);
}

// Ten red segments, nine yellow and three green fill the 22 steps of power. At a power of 19,
// where a strike becomes possible, segments 0 to 18 show, so the green starts one step later.
const Tzu_Mem8bit *TQI_CatchFishHandle::SegmentPicture(int32_t i) const {
  return (i < 10 ? Segments[0] : i < 19 ? Segments[1] : Segments[2]).get();
}

// The box is much smaller than the 119 by 65 picture and follows the direction: 61 by 20 when the
// fish swims sideways, 30 by 33 when it swims up or down. A fish at (300, 400) heading right is
// hit between x 330 and 391.
TRect TQI_CatchFishHandle::NearBody(const TFish &f) {
  if (f.Direction == 0 || f.Direction == 2)
    return {f.X + 30, f.Y + 20, f.X + 91, f.Y + 40};
  return {f.X + 40, f.Y + 12, f.X + 70, f.Y + 45};
}

TRect TQI_CatchFishHandle::FarBody(const TFish &f) {
  if (f.Direction == 0 || f.Direction == 2)
    return {f.X + 30, f.Y + 20, f.X + 90, f.Y + 40};
  return {f.X + 40, f.Y + 12, f.X + 70, f.Y + 45};
}

void TQI_CatchFishHandle::SpawnFalling(int32_t column) {
  TFish f;
  f.Column = column;
  f.X = 234 + 100 * column;
  f.Y = 280;
  f.Alive = 1;
  f.Interval = Random(100) + 5;
  f.Picture = FallingFish.get();
  Falling.push_back(std::move(f));
  ++FallingAlive;
}

// Builds a fresh fish, so frame, step and timer start anew. Y 320 continues the fall: 280 plus
// nine visible steps of 4 pixels is 316, and the tenth step lands here.
void TQI_CatchFishHandle::Enter(const TFish &from, bool far) {
  TFish f;
  f.X = 100 * from.Column + 234;
  f.Y = 320;
  f.Alive = 1;
  f.Interval = from.Interval;
  f.Column = from.Column;
  f.Direction = Random(4);
  f.Picture = far ? FarFish.get() : NearFish.get();
  (far ? Far : Near).push_back(std::move(f));
  ++(far ? FarAlive : NearAlive);
}

void TQI_CatchFishHandle::Update() {
  // Power rises by one per update, not by time, and stops at 22.
  if (Pressed && Power <= kMaxPower - 1)
    ++Power;
  if (Hand.Running && ++Hand.Frame > 5) {
    Hand.Running = 0;
    Hand.Frame = 0;
  }
  if (Strike.Running && ++Strike.Frame > 6) {
    Strike.Running = 0;
    Strike.Frame = 0;
    // CaughtLast and the release point still belong to this strike: it lasts seven updates, and a
    // new one needs at least 19 updates of charging from zero.
    TAnim &splash = CaughtLast ? CatchSplash : MissSplash;
    splash.Running = 1;
    splash.Frame = 0;
    splash.X = ReleaseX - 90;
    splash.Y = ReleaseY - 260;
  }
  if (CursorAnim.Tick() && ++CursorAnim.Frame == 5)
    CursorAnim.Frame = 0;
  for (TAnim *splash : {&MissSplash, &CatchSplash})
    if (splash->Running && splash->Tick() && ++splash->Frame > 5) {
      splash->Running = 0;
      splash->Frame = 0;
    }
  if (Waterfall.Tick() && ++Waterfall.Frame == 4)
    Waterfall.Frame = 0;
  // Entering fish append to the bands, never to the falling array.
  for (size_t i = 0; i < Falling.size(); ++i) {
    TFish &f = Falling[i];
    if (!f.Advance())
      continue;
    // The tenth advance ends the fall. The entry stays in the vector, so the loop index remains
    // valid, and FallingAlive carries the number of living fish.
    if (f.Frame >= 10) {
      f.Frame = 0;
      f.Alive = 0;
      f.Picture = nullptr;
      --FallingAlive;
      const bool far = Random(5) == 0;
      Enter(Falling[i], far);
    }
  }
  for (int32_t band = 0; band < 2; ++band) {
    const bool far = band == 1;
    for (TFish &f : far ? Far : Near) {
      if (!f.Advance())
        continue;
      if (f.Frame > 10) {
        f.Frame = 0;
        f.Step = 0;
        f.Direction = OtherDirection(f.Direction);
      }
      const int32_t side = far ? 35 : 25, up = far ? 12 : 8;
      switch (f.Direction) {
      case 0:
        f.X += side;
        break;
      case 1:
        f.Y += up;
        break;
      case 2:
        f.X -= side;
        break;
      default:
        f.Y -= up;
        break;
      }
      // Each limit pushes the fish back 20 pixels and turns it. A far fish moves 35 at a time, so
      // from x 690 it goes to 725, back to 705, and may need another push on its next advance.
      if (f.X > 699) {
        f.X -= 20;
        f.Direction = OtherDirection(f.Direction);
      }
      if (f.X <= 40) {
        f.X += 20;
        f.Direction = OtherDirection(f.Direction);
      }
      if (f.Y > 449) {
        f.Y -= 20;
        f.Direction = OtherDirection(f.Direction);
      }
      // Fish enter at exactly 320, so unless the first move is down, this pushes them to 340 and
      // turns them at once.
      if (f.Y <= 320) {
        f.Y += 20;
        f.Direction = OtherDirection(f.Direction);
      }
    }
  }
  if (Snow.Tick() && ++Snow.Frame == 3)
    Snow.Frame = 0;
}

void TQI_CatchFishHandle::Draw() {
  Update();
  SpawnTimer.Start();
  // Far fish don't count towards the limit of ten, so they never hold back new ones; the end of
  // the round stops the supply.
  if (SpawnTimer.Expired(2500) && !Finished && NearAlive + FallingAlive < 10)
    SpawnFalling(Random(4));
  if (ScenePicture && Background)
    ScenePicture->Draw(0, 0, *Background, false);
  if (WaterfallPicture)
    FishOpaque(220, -70, *WaterfallPicture, {0, 410 * Waterfall.Frame, 238, 410 * Waterfall.Frame + 410});
  FishWhole(567, 10, PowerBack);
  FishWhole(564, 2, PowerFrame);
  for (int32_t i = 0; i < Power; ++i)
    if (const Tzu_Mem8bit *seg = SegmentPicture(i); seg && ScenePicture)
      ScenePicture->Draw(572 + 10 * i, 10, *seg, true);
  for (const TFish &f : Falling)
    if (f.Alive)
      FishPart(f.X, f.Y + 4 * f.Step, f.Picture, {0, 66 * f.Frame, 44, 66 * f.Frame + 66});
  for (const std::vector<TFish> *band : {&Near, &Far})
    for (const TFish &f : *band)
      if (f.Alive)
        FishPart(f.X, f.Y, f.Picture, {119 * f.Frame, 65 * f.Direction, 119 * f.Frame + 119, 65 * f.Direction + 65});
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0, my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
  FishPart(mx - 16, my - 16, (Power < kStrikePower ? CursorPicture : CursorPicture2).get(),
           {0, 32 * CursorAnim.Frame, 32, 32 * CursorAnim.Frame + 32});
  if (MissSplash.Running)
    FishPart(MissSplash.X, MissSplash.Y, MissPicture.get(),
             {0, 302 * MissSplash.Frame, 200, 302 * MissSplash.Frame + 302});
  if (CatchSplash.Running)
    FishPart(CatchSplash.X, CatchSplash.Y, CatchPicture.get(),
             {0, 302 * CatchSplash.Frame, 200, 302 * CatchSplash.Frame + 302});
  if (Hand.Running)
    FishPart(100, 300, HandPicture.get(), {0, 200 * Hand.Frame, 620, 200 * Hand.Frame + 200});
  if (Strike.Running)
    FishPart(Strike.X, Strike.Y, StrikePicture.get(), {0, 171 * Strike.Frame, 306, 171 * Strike.Frame + 169});
  FishWhole(605, 117, ScoreIcon);
  FishWhole(605, 173, ScoreIcon2);
  FishPart(0, 0, SnowPicture.get(), {0, 525 * Snow.Frame, 800, 525 * Snow.Frame + 525});
  LargeText(644, 130, "X " + IntToStr(NearCatches), 0xFFE0, 0, 200, 24, 1);
  LargeText(644, 185, "X " + IntToStr(FarCatches), 0xFFE0, 0, 200, 24, 1);
  // The unsigned subtraction stays right when the tick counter wraps round. At the limit Finished
  // blocks further strikes, but fish and animations still move during the closing pause.
  const uint32_t e = GetTickCount() - StartTime;
  if (static_cast<uint32_t>(Limit) * 1000 <= e) {
    Finished = 1;
    EndTimer.Start();
    if (EndTimer.Expired(3000)) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      // Ending the game may run the Free hook and destroy this object, so no member is touched
      // after the call.
      return;
    }
  }
  LargeText(591, 70, Finished ? std::string("剩余时间:0") : "剩余时间:" + IntToStr(60 - static_cast<int32_t>(e / 1000)),
            0xFFE0, 0, 200, 24, 1);
}

void TQI_CatchFishHandle::Press(int32_t, uint16_t, int32_t, int32_t) { Pressed = 1; }

// Takes the first living fish in entry order whose body holds the point, so one strike catches at
// most one. The outcome and the point are written after the loop as well, for a band with no
// living fish.
bool TQI_CatchFishHandle::TryCatch(std::vector<TFish> &band, bool far, int32_t x, int32_t y) {
  for (TFish &f : band) {
    if (!f.Alive)
      continue;
    CaughtLast = 0;
    ReleaseX = x;
    ReleaseY = y;
    if (!(far ? FarBody(f) : NearBody(f)).Contains(x, y))
      continue;
    f.Alive = 0;
    f.Picture = nullptr;
    --(far ? FarAlive : NearAlive);
    ++(far ? FarCatches : NearCatches);
    Power = 0;
    CaughtLast = 1;
    return true;
  }
  CaughtLast = 0;
  ReleaseX = x;
  ReleaseY = y;
  return false;
}

void TQI_CatchFishHandle::Release(int32_t x, int32_t y) {
  if (Finished)
    return;
  Pressed = 0;
  // A release that is too weak or outside both rectangles throws the charge away without a strike.
  // Falling fish aren't searched, so a strike on the waterfall itself plays out as a miss.
  if (Power < kStrikePower || !(WaterfallRect.Contains(x, y) || PondRect.Contains(x, y))) {
    Power = 0;
    return;
  }
  Hand.Running = 1;
  Hand.Frame = 0;
  Strike.Running = 1;
  Strike.Frame = 0;
  Strike.X = x;
  Strike.Y = y - 20;
  // The near band is searched whether or not a fish has reached the far one.
  if (TryCatch(Near, false, x, y) || TryCatch(Far, true, x, y))
    return;
  Power = 0;
}

void HookCatchFish() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::CatchFish);
  h.Create = [](const TMiniGameStart &) { QI_CatchFishHandle = std::make_unique<TQI_CatchFishHandle>(); };
  h.Exists = [] { return QI_CatchFishHandle != nullptr; };
  h.Step = [] {
    if (QI_CatchFishHandle)
      QI_CatchFishHandle->Step();
  };
  h.Draw = [] {
    if (QI_CatchFishHandle)
      QI_CatchFishHandle->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t shift, int32_t x, int32_t y) {
    if (QI_CatchFishHandle)
      QI_CatchFishHandle->Press(button, shift, x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (QI_CatchFishHandle)
      QI_CatchFishHandle->Release(x, y);
  };
  h.Free = [] { QI_CatchFishHandle.reset(); };
}

} // namespace zu
