/*
 * Runs a catching game from Draw: a timer calls Release, which starts the next figure in a fixed
 * array, RunFigure draws and moves the figures and tests them against the catcher, and MoveCatcher
 * walks towards Target, the value that mouse and keys change. A figure's State goes from falling
 * to caught or landed and then to gone, and a caught one may still land. Once Over is set, play
 * runs on until three seconds after EndTime; then Draw stores the result and ends the game.
 */
#include "games/arcade/tqi_catchmanhandle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/settings/config.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_CatchManHandle> QI_CatchManHandle;

namespace {

constexpr const char *kCatchMan = "pic\\CatchMan.mrg";
constexpr const char *kCatchMp = "pic\\CatchMp.mrg";
// Of thirty figures two may be missed: 30 - 2 = 28. This fits a MissLimit of 3, where the third
// miss ends the game.
constexpr int32_t kCatchesToWin = 28;

struct TCatchVariant {
  const char *package;
  const char *pictures[6];
};

// The picture order must match TFigure::Frame: four falling frames, then caught, then landed. A
// variant with a single falling picture repeats it four times, so the frame cycle needs no special
// case.
const TCatchVariant kCatchVariants[5] = {
    {kCatchMp, {"00", "01", "02", "03", "Safe", "Dead"}},
    {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
    {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
    {"pic\\KongFu9.mrg", {"951", "951", "951", "951", "952", "953"}},
    {"pic\\ItemNpc2.mrg", {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"}},
};

// Game-master help: the figures all fall in one lane. Only for a game
// master with the tools switched on in the settings.
bool CatchAid() { return GameMasterFlag && GmToolsEnabled != 0; }

} // namespace

TQI_CatchManHandle::TQI_CatchManHandle(uint8_t variant) : Variant(variant > 4 ? 0 : variant) {
  Randomize();
  MissLimit = Variant == 1 ? 1 : 3;
  Background = LoadGameBackground(kCatchMan, "CatchMan");
  for (size_t n = 0; n < Catcher.size(); ++n)
    Catcher[n] = LoadGamePicture(kCatchMp, (n <= 8 ? "00" : "0") + std::to_string(n + 1));
  const TCatchVariant &v = kCatchVariants[Variant];
  for (size_t i = 0; i < FigurePictures.size(); ++i)
    FigurePictures[i] = LoadGamePicture(v.package, v.pictures[i]);
  CatcherW = Catcher[0]->Width;
  CatcherH = Catcher[0]->Height;
  FigureW = FigurePictures[0]->Width;
  FigureH = FigurePictures[0]->Height;
  Target = CatcherW + 300;
  if (Variant == 1) {
    if (!W_WeatherManager)
      W_WeatherManager = std::make_unique<TW_WeatherManager>();
    W_WeatherManager->Start(1, 2);
  }
}

TQI_CatchManHandle::~TQI_CatchManHandle() = default;

void TQI_CatchManHandle::SetTarget(int32_t x) {
  // Keeps the catcher's centre where both its edges stay between x 80 and 720; at a width of 100
  // that is 130 to 670. The max keeps the upper bound from falling below the lower, which
  // std::clamp requires.
  const int32_t t = std::clamp(x, CatcherW / 2 + 80, std::max(CatcherW / 2 + 80, 720 - CatcherW / 2));
  if (t != CatcherX + CatcherW)
    Target = t;
}

void TQI_CatchManHandle::MouseDown(int32_t, uint16_t, int32_t x, int32_t y) {
  if (x >= 80 && x < 720 && y >= 350 && y < 480)
    SetTarget(x);
}

void TQI_CatchManHandle::KeyDown(uint16_t key) {
  // Key codes 39 and 37 are the right and left arrows. The step counts from the old target, not
  // from the catcher, so quick presses add up.
  if (key == 39)
    SetTarget(Target + 50);
  else if (key == 37)
    SetTarget(Target - 50);
}

void TQI_CatchManHandle::Release() {
  // With thirty figures out, later calls wait for the last one to land or leave. EndTime is
  // renewed on each of these calls until Over is set, so the closing pause starts from the call
  // that ends the game.
  if (Spawned > 29 || Missed > 2) {
    if (!Over)
      EndTime = zu_NowTime;
    if (Spawned >= 1 && Figure(Spawned).State >= 2)
      Over = true;
    return;
  }
  TFigure &f = Figure(++Spawned);
  f.State = 0;
  f.Lane = static_cast<uint8_t>(Random(5) + 1);
  f.Speed = static_cast<uint8_t>(Random(3) + 1);
  f.X = f.Lane * 100;
  f.Y = 30;
  f.Frame = 0;
  f.FrameTimer = std::make_unique<TqiTime>();
  f.GroundTimer = std::make_unique<TqiTime>();
  if (CatchAid())
    f.X = 500;
}

void TQI_CatchManHandle::DrawCatcher() {
  size_t sprite;
  if (Pose == 3) {
    sprite = 10;
    CatchTimer.Start();
    if (CatchTimer.Expired(100))
      Pose = 1;
  } else {
    // Sprites 0 and 1 are standing, 2 to 5 walking right, 6 to 9 walking left, and 10 the catch.
    const int32_t base = Pose == 0 ? 6 : Pose == 2 ? 2 : 0;
    sprite = static_cast<size_t>(std::clamp(base + CatcherFrame, 0, 10));
  }
  if (const Tzu_Mem8bit *p = Catcher[sprite].get())
    DrawSprite(CatcherX, CatcherY, *p, {0, 0, p->Width, p->Height});
}

void TQI_CatchManHandle::RunFigure(TFigure &f) {
  if (const Tzu_Mem8bit *p = FigurePictures[static_cast<size_t>(std::clamp(f.Frame, 0, 5))].get())
    DrawSprite(f.X, f.Y, *p, {0, 0, p->Width, p->Height});
  if (f.State == 0)
    f.Y += 2 * f.Speed;
  f.FrameTimer->Start();
  if (f.FrameTimer->Expired(100)) {
    if (f.State == 0)
      f.Frame = (f.Frame + 1) % 4;
    else if (f.State == 1)
      f.Frame = 4;
    else
      f.Frame = 5;
  }
  if (f.Y > 450) {
    // State leaves 0 here, so a figure counts as one miss at most, and a caught figure that drifts
    // this low counts as none. Y 451 keeps it in this branch until it has lain for 2000 ms.
    if (f.State == 0 && Missed <= 3)
      ++Missed;
    f.Y = 451;
    f.State = 2;
    f.Frame = 5;
    f.GroundTimer->Start();
    if (f.GroundTimer->Expired(2000))
      f.State = 3;
    return;
  }
  if (f.State == 0) {
    // The figure's middle must be over the catcher and its lower edge within the upper two thirds
    // of it. With a catcher 100 wide at x 300 and a figure 40 wide, X from 280 to 379 is a catch.
    const int32_t px = f.X, py = f.Y + FigureH;
    if (px >= CatcherX - FigureW / 2 && px < CatcherX + CatcherW - FigureW / 2 && py >= CatcherY &&
        py < CatcherY + (2 * CatcherH) / 3) {
      f.State = 1;
      f.Frame = 4;
      Pose = 3;
      CatcherFrame = 0;
      ++Caught;
      // The catches fill the bag: the game is over when they reach what
      // the character can carry.
      if (Variant == 1 && zu_Role && Caught + zu_Role->GetCarriedWeight() >= zu_Role->GetMaxLoad() && !Over) {
        Over = true;
        EndTime = zu_NowTime;
      }
    }
  } else if (f.State == 1) {
    f.X += f.X <= 300 ? -3 : 3;
    f.Y += 1;
    if (f.X > 800 || f.X < 0)
      f.State = 3;
  }
}

void TQI_CatchManHandle::MoveCatcher() {
  const int32_t centre = CatcherX + CatcherW / 2;
  // The stopping zone from -9 to 9 is wider than the step of 16, so the catcher can't jump over it
  // and swing to and fro: 26 away becomes 10, then -6, and it stands.
  if (std::abs(Target - centre) <= 9) {
    Pose = 1;
    CatcherY = 320;
  } else if (centre < Target) {
    Pose = 2;
    CatcherX += 16;
    CatcherY = 330;
  } else {
    Pose = 0;
    CatcherX -= 16;
    CatcherY = 330;
  }
  CatcherX = std::clamp(CatcherX, 80, std::max(80, 720 - CatcherW));
}

void TQI_CatchManHandle::Draw() {
  if (Missed < MissLimit) {
    NextTimer.Start();
    if (NextTimer.Expired(2000))
      Release();
  }
  // Figures run further down, so a final miss counted there ends the game in the next Draw.
  if (Missed >= MissLimit && !Over) {
    EndTime = zu_NowTime;
    Over = true;
  }
  if (Background)
    DrawPlain(80, 10, *Background, {0, 0, 640, 480});
  DrawCatcher();
  for (int32_t n = 1; n <= Spawned; ++n)
    if (Figure(n).State != 3)
      RunFigure(Figure(n));
  if (Pose != 3) {
    MoveTimer.Start();
    if (MoveTimer.Expired(10))
      MoveCatcher();
  }
  FrameTimer.Start();
  if (FrameTimer.Expired(100)) {
    const int32_t last = Pose == 1 ? 1 : 3;
    CatcherFrame = CatcherFrame >= last ? 0 : CatcherFrame + 1;
  }
  const std::string missedText = IntToStr(Missed) + " " + "个";
  LargeText(644, 130, (Variant == 0 ? "已死 " : "漏接 ") + missedText, colours::kYellow, 0, 200, 30, 1);
  if (Over) {
    if (Variant == 1 || Variant == 4)
      LargeText(300, 200, "共接到" + IntToStr(Caught) + "个", colours::kYellow, 0, 200, 30, 1);
    else
      LargeText(300, 200, Caught >= kCatchesToWin ? "闯关成功" : "闯关失败", colours::kYellow, 0, 200, 30, 1);
    if (SinceMs(EndTime) > 3000) {
      // The result and the score go out before EndMiniGame, after which no member is used because
      // that call may free the game.
      MiniGameResult = Caught >= kCatchesToWin ? 1 : 0;
      if ((Variant == 1 || Variant == 4) && zu_MsgSender)
        zu_MsgSender->SendCatchGameScore(Caught);
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      return;
    }
  }
  if (W_WeatherManager)
    W_WeatherManager->RunFrame();
}

void HookCatchMan() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::CatchMan);
  h.Create = [](const TMiniGameStart &s) {
    QI_CatchManHandle = std::make_unique<TQI_CatchManHandle>(static_cast<uint8_t>(s.Variant));
  };
  h.Exists = [] { return QI_CatchManHandle != nullptr; };
  h.Step = [] {
    if (QI_CatchManHandle)
      QI_CatchManHandle->Step();
  };
  h.Draw = [] {
    if (QI_CatchManHandle)
      QI_CatchManHandle->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t shift, int32_t x, int32_t y) {
    if (QI_CatchManHandle)
      QI_CatchManHandle->MouseDown(button, shift, x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (QI_CatchManHandle)
      QI_CatchManHandle->MouseUp();
  };
  h.KeyDown = [](uint16_t key, uint16_t) {
    if (QI_CatchManHandle)
      QI_CatchManHandle->KeyDown(key);
  };
  h.Free = [] { QI_CatchManHandle.reset(); };
}

} // namespace zu
