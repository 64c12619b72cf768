/*
 * Runs a timing game in which the player holds the button to move a marker and releases it to cut
 * a sheet. The mouse callbacks only set Held and restart the marker's clock; Step moves the
 * marker, judges the release, narrows the band and ends the game, while Draw shows the state and
 * advances the animations. The marker and band live in the global PaperGauge, which the
 * constructor resets. Its Locked field makes each hold count for one judgement at most.
 */
#include "games/arcade/trav_paper.h"

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "net/zu_commute.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TPaperGauge PaperGauge;
std::unique_ptr<TRav_Paper> Rav_Paper;

namespace {

// The range of MarkerY. Releases are judged by the marker's middle, 7 lower, which runs from 125
// to 346.
constexpr int32_t kMarkerTop = 118, kMarkerBottom = 339;
constexpr uint16_t kPaperItem = 58664;

} // namespace

TRav_Paper::TRav_Paper(int32_t difficulty, int32_t number) : Number(number) {
  // Skill levels beyond the ten difficulties would turn the band and its
  // shrink negative: they play the hardest one.
  Difficulty = std::clamp(difficulty, 1, 10);
  Background = LoadGameBackground(kRavGB, "CutPaper");
  UDframe = LoadGamePicture(kRavGame, "UDframe");
  LRframe = LoadGamePicture(kRavGame, "LRframe");
  Cut03 = LoadGamePicture(kRavGame, "Cut03");
  Cut06 = LoadGamePicture(kRavGame, "Cut06");
  WaitCut = LoadGamePicture(kRavGame, "WaitCut");
  BigCut = LoadGamePicture(kRavGame, "BigCut");
  Cut05 = LoadGamePicture(kRavGame, "Cut05");
  FailPicture = LoadGamePicture(kRavGame, IsSimplifiedText(false) ? "Cut01" : "Cut02");
  Cut04 = LoadGamePicture(kRavGame, "Cut04");
  Board = std::make_unique<TRav_Number>();
  Board->X = 364;
  Board->Y = 24;
  // The band loses 16 per sheet at difficulty 1 and 7 at difficulty 10. Something must remain for
  // the tenth sheet: 180 - 9 * 16 leaves 36, and 90 - 9 * 7 leaves 27.
  Shrink = static_cast<uint16_t>(17 - Difficulty);
  TPaperGauge &g = PaperGauge;
  // The gauge is global and outlives a game, so values of the previous one are cleared here.
  g = TPaperGauge{};
  g.Band.Bottom = 197 - 10 * Difficulty;
  const int32_t height = g.Band.Bottom - 7;
  // Centres the band within the marker's 221 pixels of travel. At difficulty 1 the height is 180,
  // so the top is 41 / 2 + 127 = 147 and the bottom 327.
  g.BandTop = static_cast<uint16_t>((221 - height) / 2 + 127);
  g.BandBottom = static_cast<uint16_t>(g.BandTop + height);
  g.MarkerClock = zu_NowTime;
  WaitClock = BladeClock = ChipClock = SecondsClock = zu_NowTime;
}

TRav_Paper::~TRav_Paper() = default;

// Each cut adds 0.01 to one part and 0.99 to the other, and the second starts at 0.1. After three
// cuts the sum is 0.03 + 3.07 = 3.1, which rounds to 3.
int32_t TRav_Paper::ScoreParts() const { return RoundHalfEven(ScorePartA + ScorePartB); }

void TRav_Paper::Fail() {
  Failed = true;
  // The result of a lost game is the number of sheets already cut.
  MiniGameResult = 10 - SheetsLeft;
  EndMoment = zu_NowTime;
}

// Reached three seconds after the end. Game 51 uses up its item and reports the outcome whether
// won or lost; game 63 sends a contest report instead.
void TRav_Paper::Finish() {
  if (Number == 51) {
    const int32_t slot = FindBag3ItemSlot(static_cast<int16_t>(kPaperItem));
    if (slot >= 0 && zu_Role)
      zu_Role->SendUseItem(3, slot, 0);
    if (zu_Commute)
      zu_Commute->QueueRequest(std::string("\x9B\x37", 2) + static_cast<char>(Failed ? 0x02 : 0x01));
  }
  if (Number == 63)
    QueueContestReport(Failed ? 0x01 : 0x00);
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

void TRav_Paper::Step() {
  TPaperGauge &g = PaperGauge;
  if (Failed || SheetsLeft <= 0) {
    if (SinceMs(EndMoment) >= 3000)
      Finish();
    return;
  }
  if (SinceMs(SecondsClock) >= 1000 && Seconds >= 0) {
    SecondsClock = zu_NowTime;
    --Seconds;
    // The clock shows 0 for a full second; time is up on the tick after it.
    if (Seconds < 0) {
      Fail();
      return;
    }
  }
  // The count starts at 62, so play opens after two ticks. Locked is set to keep the resting
  // marker from being judged before the first hold.
  if (!Started && Seconds < 61) {
    Started = true;
    g.Locked = 1;
  }
  if (!Started)
    return;
  if (Held) {
    // The distance is measured from StartY since MarkerClock, so those two must be reset together
    // at each turn.
    const int32_t d = Travel(SinceMs(g.MarkerClock), 8, 0.07);
    if (!g.MovingUp) {
      g.MarkerY = g.StartY + d;
      if (g.MarkerY > kMarkerBottom) {
        g.MarkerY = g.StartY = kMarkerBottom;
        g.MovingUp = true;
        g.MarkerClock = zu_NowTime;
      }
    } else {
      g.MarkerY = g.StartY - d;
      if (g.MarkerY < kMarkerTop) {
        g.MarkerY = g.StartY = kMarkerTop;
        g.MovingUp = false;
        g.MarkerClock = zu_NowTime;
      }
    }
    // Moving the marker arms the judgement. A press released before a step has seen it is
    // therefore not judged.
    g.Locked = 0;
    return;
  }
  if (g.Locked != 0)
    return;
  const int32_t middle = g.MarkerY + 7;
  if (middle < g.BandTop || middle > g.BandBottom) {
    PlaySoundEffect("sg01", true);
    Fail();
  } else {
    // The middle is at least 125, so storing it also locks the gauge until the next hold.
    g.Locked = middle;
    Cutting = true;
    BladeFrame = ChipFrame = 1;
    BladeClock = ChipClock = zu_NowTime;
    // The top moves down while the drawn slice loses the same height, which keeps the picture of
    // the band equal to the range that is judged.
    g.BandTop = static_cast<uint16_t>(g.BandTop + Shrink);
    g.Band.Bottom -= Shrink;
    // The narrowing may pass the marker; it is then carried down with the band. A middle of 150
    // with a top going from 147 to 163 puts MarkerY at 163.
    if (middle < g.BandTop)
      g.MarkerY = g.BandTop;
    --SheetsLeft;
    ScorePartA += 0.01;
    ScorePartB += 1 - 0.01;
    if (SheetsLeft == 0 && Seconds > 0) {
      PlaySoundEffect("sg17", true);
      MiniGameResult = 10;
      EndMoment = zu_NowTime;
    }
  }
  // The next hold continues from where the marker now rests.
  g.StartY = g.MarkerY;
  g.MarkerClock = zu_NowTime;
}

void TRav_Paper::Draw() {
  const TPaperGauge &g = PaperGauge;
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  DrawSprite(109, 124, *Cut03, {2, 0, 42, 236});
  if (Seconds <= 60)
    Board->Draw(Seconds);
  DrawSprite(115, g.BandTop + 4, *Cut03, g.Band);
  DrawSprite(151, g.MarkerY + 4, *Cut06, {0, 0, 37, 13});
  if (Failed || (Seconds < 0 && SheetsLeft > 0))
    DrawSprite(254, 112, *FailPicture, {0, 0, FailPicture->Width, FailPicture->Height});
  else if (SheetsLeft <= 0)
    DrawSprite(254, 112, *Cut04, {0, 0, Cut04->Width, Cut04->Height});
  if (Started)
    SmallText(99, 364, "第 " + IntToStr(SheetsLeft) + " 片", 0xFFFF, 0xF800);
  else
    SmallText(324, 224, "狂削十片纸张，预备...", 0xFFFF, 0xF800);
  if (!Cutting) {
    if (SinceMs(WaitClock) >= 220) {
      WaitFrame = WaitFrame % 4 + 1;
      WaitClock = zu_NowTime;
    }
    const int32_t x = (WaitFrame - 1) * 390;
    DrawSprite(313, 213, *WaitCut, {x, 0, x + 390, 260});
  } else {
    if (SinceMs(BladeClock) >= 100 && BladeFrame < 3) {
      if (BladeFrame == 1)
        PlaySoundEffect("sg03", true);
      ++BladeFrame;
      BladeClock = zu_NowTime;
    }
    static const int32_t kBladeX[3] = {85, 221, 365};
    const int32_t bx = (BladeFrame - 1) * 360;
    DrawClipped(kBladeX[BladeFrame - 1], 173, *BigCut, {bx, 0, bx + 360, 300});
    // The chips start with the second blade picture, although their clock has run since the cut.
    if (BladeFrame >= 2) {
      if (SinceMs(ChipClock) >= 125) {
        ++ChipFrame;
        ChipClock = zu_NowTime;
      }
      // Tested before the tables are indexed, since frame 5 has no entry; it ends the animation
      // and brings back the waiting picture.
      if (ChipFrame > 4) {
        Cutting = false;
      } else {
        static const int32_t kChipX[4] = {313, 419, 493, 511};
        const int32_t cx = (ChipFrame - 1) * 192;
        DrawSprite(kChipX[ChipFrame - 1], 63, *Cut05, {cx, 0, cx + 192, 212});
      }
    }
  }
  DrawFrameStrips(*LRframe, *UDframe);
}

void HookPaper() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Paper);
  h.Create = [](const TMiniGameStart &s) { Rav_Paper = std::make_unique<TRav_Paper>(s.Variant, s.Number); };
  h.Exists = [] { return Rav_Paper != nullptr; };
  h.Step = [] {
    if (Rav_Paper)
      Rav_Paper->Step();
  };
  h.Draw = [] {
    if (Rav_Paper)
      Rav_Paper->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t, int32_t) {
    // Presses during the preparation are ignored.
    if (Rav_Paper && Rav_Paper->Started) {
      Rav_Paper->Held = true;
      PaperGauge.MarkerClock = zu_NowTime;
    }
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (Rav_Paper)
      Rav_Paper->Held = false;
  };
  h.Free = [] { Rav_Paper.reset(); };
}

} // namespace zu
