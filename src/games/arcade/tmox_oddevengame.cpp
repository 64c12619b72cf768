/*
 * Runs one dice throw from a bet to its result. Press just records the wishes (a choice, a throw,
 * leaving) and Draw acts on them. Frame picks the throw picture and goes back to 0 at the end,
 * while Ticks stays at 13 to say that a result is on show. Draw keeps judging the dice for as long
 * as Ticks has that value.
 */
#include "games/arcade/tmox_oddevengame.h"

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tmox_OddEvenGame> mox_OddEvenGame;

namespace {

void BetSprite(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p) {
  if (p && ScenePicture)
    ScenePicture->Draw(x, y, *p, true);
}

void BetText(const char *text) { LargeText(330, 90, text, 0xFFE0, 0, 300, 30, 1); }

} // namespace

Tmox_OddEvenGame::Tmox_OddEvenGame() {
  Background = LoadGameBackground(kGambleB2, "BG2", 800, 600);
  for (int32_t k = 0; k < 6; ++k)
    Faces[static_cast<size_t>(k)] = LoadGamePicture(kGamble2, IntToStr(k + 1));
  // The prefix changes at ten so that the names run on without a gap: 100 to 109, then 110 to 112.
  for (int32_t k = 0; k < 13; ++k)
    ThrowFrames[static_cast<size_t>(k)] = LoadGamePicture(kGamble2, (k < 10 ? "10" : "1") + IntToStr(k));
  const std::string s = IsSimplifiedText(false) ? "s" : "";
  ThrowUp = LoadGamePicture(kGamble2, "Throw1" + s);
  ThrowPressed = LoadGamePicture(kGamble2, "Throw2" + s);
  LeaveUp = LoadGamePicture(kGamble1, "Leavea" + s);
  LeavePressed = LoadGamePicture(kGamble1, "Leaveb" + s);
  if (zu_CachePicDB)
    for (int32_t i = 0; i < 4; ++i)
      ChoicePictures[static_cast<size_t>(i)] = zu_CachePicDB->IndexOfName("gbl00" + IntToStr(i + 1) + s);
  Randomize();
}

Tmox_OddEvenGame::~Tmox_OddEvenGame() = default;

void Tmox_OddEvenGame::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(0, 0, *Background, false);
  BetSprite(200, 420, ThrowDown ? ThrowPressed : ThrowUp);
  BetSprite(480, 420, LeaveDown ? LeavePressed : LeaveUp);
  if (zu_CachePicDB && ScenePicture) {
    zu_CachePicDB->DrawToPicture(ChoicePictures[OddChosen ? 1 : 0], *ScenePicture, 150, 80, true);
    zu_CachePicDB->DrawToPicture(ChoicePictures[EvenChosen ? 3 : 2], *ScenePicture, 150, 150, true);
  }
  // A throw asked for before a choice is kept and starts in the first Draw after odd or even is
  // picked.
  if (ThrowRequested && Chosen)
    Throwing = 1;
  if (Throwing) {
    ThrowTimer.Start();
    if (ThrowTimer.Expired(200)) {
      ++Frame;
      ++Ticks;
      // After 13 ticks of 200 ms, about 2.6 seconds, the dice are drawn. The request must be
      // cleared here, or the next Draw would start another throw.
      if (Frame >= kThrowTicks) {
        Frame = 0;
        ThrowRequested = 0;
        Die1 = Random(6);
        Die2 = Random(6);
      }
    }
  } else if (Ticks != kThrowTicks) {
    BetText("请选择单或双");
  }
  // Frame is back at 0 when the throw ends, so the same Draw goes on to the result. In the first
  // 200 ms Frame is 0 as well, but Ticks is not yet 13 and neither branch runs.
  if (Frame >= 1 && Frame <= 12) {
    BetSprite(300, 0, ThrowFrames[static_cast<size_t>(Frame)]);
  } else if (Ticks == kThrowTicks) {
    Throwing = 0;
    BetSprite(390, 230, Faces[static_cast<size_t>(Die1)]);
    BetSprite(420, 205, Faces[static_cast<size_t>(Die2)]);
    // The dice hold 0 to 5 for faces 1 to 6. The sum is 2 short of the faces' sum, which leaves
    // odd and even unchanged: 2 and 3 show faces 3 and 4, and both 5 and 7 are odd.
    const bool even = (Die1 + Die2) % 2 == 0;
    if (even == (Choice == 1)) {
      MiniGameResult = 1;
      BetText("你赢了");
    } else {
      MiniGameResult = 0;
      BetText("你输了");
    }
    // The result branch runs in each Draw, so the mark is set once; otherwise the three seconds
    // would never pass.
    if (!Finished) {
      FinishMark = zu_NowTime;
      Finished = 1;
    }
  }
  if ((Finished && SinceMs(FinishMark) > 3000) || LeaveRequested)
    LeaveTable();
}

// A press while a result is on show sets Ticks to 0, which takes the dice away and keeps a changed
// Choice from being judged against the old throw. FinishMark stays, so the exit still comes on
// time.
void Tmox_OddEvenGame::Press(int32_t x, int32_t y) {
  // A press during a throw leaves its count alone, so the throw still ends
  // with its result after 13 ticks.
  if (!Throwing)
    Ticks = 0;
  if (ThrowButton.Contains(x, y)) {
    ThrowDown = 1;
    ThrowRequested = 1;
  }
  if (LeaveButton.Contains(x, y)) {
    LeaveDown = 1;
    LeaveRequested = 1;
  }
  if (TRect{150, 80, 220, 125}.Contains(x, y)) {
    OddChosen = 1;
    EvenChosen = 0;
    Choice = 0;
    Chosen = 1;
  }
  if (TRect{150, 150, 220, 195}.Contains(x, y)) {
    OddChosen = 0;
    EvenChosen = 1;
    Choice = 1;
    Chosen = 1;
  }
}

// The pointer tests let draw and press calls pass without effect while no game exists.
void HookOddEven() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::OddEven);
  h.Create = [](const TMiniGameStart &) { mox_OddEvenGame = std::make_unique<Tmox_OddEvenGame>(); };
  h.Exists = [] { return mox_OddEvenGame != nullptr; };
  h.Draw = [] {
    if (mox_OddEvenGame)
      mox_OddEvenGame->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_OddEvenGame)
      mox_OddEvenGame->Press(x, y);
  };
  h.Free = [] { mox_OddEvenGame.reset(); };
}

} // namespace zu
