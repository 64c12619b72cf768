/*
 * Plays a run of ambushes as a small state machine driven by Draw. Each assassin steps through
 * five frames, winds up, strikes and leaves, after which Draw resets the shared flags and draws a
 * new Kind. Press can start a swing or a jump and can kill during the wind-up, while Draw turns a
 * strike into a wound and then a loss. DrawAssassin must run before DrawHero, because a landing
 * clears the HeroHit that a strike has just set.
 */
#include "games/arcade/tmox_killassassin.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "hud/controlbar/zu_controlform.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<Tmox_KillAssassin> mox_KillAssassin;

namespace {

// Layout of one assassin kind: the screen position of each of its five frames, the two halves of
// the fifth picture, and where the blood goes relative to the current frame.
struct TAssassinShape {
  const char *prefix;
  int32_t frames[5][2];
  TRect windUp, strike;
  int32_t bloodX, bloodY;
};

const TAssassinShape kAssassinShapes[3] = {
    {"Assa", {{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}, {0, 0, 421, 215}, {421, 0, 842, 215}, 300, 0},
    {"Assb",
     {{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}},
     {0, 0, 404, 266},
     {404, 0, 808, 266},
     250,
     25},
    {"Assc",
     {{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}},
     {0, 0, 323, 264},
     {323, 0, 646, 264},
     200,
     25},
};

// The part of an assassin that a click can hit, from its last frame.
TRect AssassinHit(int32_t kind, int32_t x5, int32_t y5) {
  // The boxes are offsets from the fifth frame's corner. Kind 0 ends at 170, 160, so its box is
  // 415, 200 to 546, 315 on the screen.
  switch (kind) {
  case 0:
    return {x5 + 245, y5 + 40, x5 + 376, y5 + 155};
  case 1:
    return {x5 + 245, y5 + 80, x5 + 359, y5 + 206};
  default:
    return {x5 + 60, y5 + 80, x5 + 263, y5 + 204};
  }
}

void AssassinPart(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p, const TRect &part) {
  if (p)
    DrawSprite(x, y, *p, part);
}

} // namespace

Tmox_KillAssassin::Tmox_KillAssassin(int32_t number) : Number(number) {
  Road = LoadGameBackground(kRavGB3, "KABG", 800, 600);
  for (int32_t i = 0; i < 3; ++i)
    Ground[static_cast<size_t>(i)] = LoadGameBackground(kRavGB3, "BGMove" + IntToStr(i + 1), 800, 600);
  for (int32_t k = 0; k < 3; ++k) {
    TAssassinKind &kind = Kinds[static_cast<size_t>(k)];
    const TAssassinShape &shape = kAssassinShapes[k];
    for (int32_t f = 0; f < 5; ++f) {
      TFrame &frame = kind.Frames[static_cast<size_t>(f)];
      frame.X = shape.frames[f][0];
      frame.Y = shape.frames[f][1];
      frame.Picture = LoadGamePicture(kRavGame4, shape.prefix + IntToStr(f + 1));
    }
    kind.Hit = AssassinHit(k, shape.frames[4][0], shape.frames[4][1]);
  }
  for (int32_t i = 0; i < 5; ++i)
    HeroPictures[static_cast<size_t>(i)] = LoadGamePicture(kRavGame4, "Killer" + IntToStr(i + 1));
  Dart = LoadGamePicture(kRavGame4, "HideW");
  Blood = LoadGamePicture(kRavGame4, "Blooding");
  Kind = static_cast<uint8_t>(Random(3));
  StartTime = zu_NowTime;
}

Tmox_KillAssassin::~Tmox_KillAssassin() = default;

void Tmox_KillAssassin::DrawAssassin() {
  const TAssassinKind &kind = Kinds[Kind];
  const TAssassinShape &shape = kAssassinShapes[Kind];
  // Frame5Mark follows the clock until the fifth frame is held and then stands still, so the age
  // measured below starts when that frame is reached.
  if (!FrameHeld) {
    Frame5Mark = zu_NowTime;
    FrameTimer.Start();
    if (FrameTimer.Expired(300))
      Frame = static_cast<uint8_t>(Frame + 1);
  }
  if (Frame >= 5) {
    Frame = 5;
    FrameHeld = 1;
    const uint32_t since = SinceMs(Frame5Mark);
    // The strike ends 1500 ms after the fifth frame came up. With Leaving set, Draw stops calling
    // this method, so HitMark is no longer renewed and the wound can age.
    if (since > 1500) {
      Leaving = 1;
      LeaveMark = zu_NowTime;
    }
    const TFrame &f5 = kind.Frames[4];
    if (since <= 500) {
      AssassinPart(f5.X, f5.Y, f5.Picture, shape.windUp);
    } else {
      // Set again in each Draw of the strike, from 500 ms on. Struck ends the chance to kill, and
      // the renewed HitMark holds back the loss while the strike lasts.
      Struck = 1;
      HeroHit = 1;
      HitMark = zu_NowTime;
      AssassinPart(f5.X, f5.Y, f5.Picture, shape.strike);
      // The dart is just a picture: the wound comes from HeroHit above, and the dart's position is
      // not compared with the hero's. A dart that lands while the strike still lasts is sent off
      // again.
      if (Kind == 2) {
        DartTimer.Start();
        DartFlying = 1;
      }
    }
    return;
  }
  if (Frame == 0)
    Frame = 1;
  const TFrame &f = kind.Frames[static_cast<size_t>(Frame - 1)];
  if (f.Picture && ScenePicture)
    ScenePicture->Draw(f.X, f.Y, *f.Picture, true);
}

void Tmox_KillAssassin::DrawHero() {
  // Tested before Swinging, since a click on the hero sets both and the jump has to show.
  if (Jumping) {
    if (HeroPictures[1] && ScenePicture)
      ScenePicture->Draw(HeroX, HeroY, *HeroPictures[1], true);
    JumpTimer.Start();
    if (!Falling) {
      if (JumpTimer.Expired(20)) {
        // The hero rises from 217 to -2783 in 15 steps of 200 and falls back in 3 steps of 1000.
        // The turning points are tested with ==, so both step sizes must divide 3000 exactly.
        HeroY -= 200;
        if (HeroY == kHeroGroundY - 3000)
          Falling = 1;
      }
    } else if (JumpTimer.Expired(260)) {
      HeroY += 1000;
      // Landing clears HeroHit, which is how a jump escapes a strike. If the strike is still going
      // on, the next Draw sets it again and the hero is wounded after all.
      if (HeroY == kHeroGroundY)
        Jumping = Falling = HeroHit = 0;
    }
  } else if (Swinging) {
    if (Kind == 0)
      AssassinPart(HeroX, HeroY - 250, HeroPictures[2], {488, 0, 976, 478});
    else if (Kind == 1)
      AssassinPart(HeroX, HeroY + 45, HeroPictures[4], {618, 0, 1236, 228});
    else
      AssassinPart(HeroX, HeroY - 80, HeroPictures[3], {588, 0, 1176, 350});
    if (SinceMs(SwingMark) > 500)
      Swinging = 0;
  } else {
    RunTimer.Start();
    const TRect part = RunTimer.Expired(130) ? TRect{0, 0, 264, 265} : TRect{264, 0, 528, 265};
    AssassinPart(HeroX, HeroY, HeroPictures[0], part);
  }
}

void Tmox_KillAssassin::Draw() {
  if (ScenePicture && Road)
    ScenePicture->Draw(80, 0, *Road, false);
  if (!Started) {
    SmallText(240, 200,
              "奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，"
              "点选自己则可以跳跃闪开",
              0xFFE0, 0, 330, 30, 1);
    SmallText(280, 330, "请点选滑鼠开始游戏……", 0xF81F, 0, 200, 30, 1);
    // Both are held at their starting values until the first press, so reading the instructions
    // costs no time.
    StartTime = zu_NowTime;
    Presses = 0;
    return;
  }
  GroundTimer.Start();
  if (GroundTimer.Expired(60))
    GroundFrame = static_cast<uint8_t>((GroundFrame + 1) % 3);
  if (ScenePicture && Ground[GroundFrame])
    ScenePicture->Draw(80, 259, *Ground[GroundFrame], false);
  if (BloodTimer.Expired(200))
    Bleeding = 0;
  if (Bleeding) {
    // Frame is 0 right after a new assassin is drawn; the max keeps the index at 0 then and not at
    // -1.
    const TFrame &f = Kinds[Kind].Frames[static_cast<size_t>(std::max<int32_t>(Frame, 1) - 1)];
    AssassinPart(f.X + kAssassinShapes[Kind].bloodX, f.Y + kAssassinShapes[Kind].bloodY, Blood, {0, 0, 144, 94});
  }
  if (!Finished && !Leaving)
    DrawAssassin();
  // LeaveMark 0 means that nobody is leaving. One second after a kill or the end of a strike the
  // next assassin is set up; a Struck left at 1 would make him impossible to kill.
  if (LeaveMark != 0 && SinceMs(LeaveMark) > 1000) {
    Presses = 0;
    Leaving = 0;
    FrameHeld = 0;
    Frame = 0;
    Kind = static_cast<uint8_t>(Random(3));
    LeaveMark = 0;
    Struck = 0;
  }
  if (DartFlying) {
    // Five steps of 52 to the left take DartX from 292 to 32, the end value tested below; the
    // start position is then restored for the next throw.
    if (DartTimer.Expired(100)) {
      DartX -= 52;
      DartY += 20;
      DartTimer.Start();
    }
    const TRect part = (zu_NowTime & 1) ? TRect{66, 0, 132, 32} : TRect{0, 0, 66, 32};
    AssassinPart(DartX, DartY, Dart, part);
    // The dart is gone half a second after it left the hand.
    if (DartX <= 292 - 52 * 5) {
      DartX = 292;
      DartY = 255;
      DartFlying = 0;
    }
  }
  DrawHero();
  // A hero in the air is not wounded yet. On the ground he bleeds until the last strike is 300 ms
  // old, and then the game is lost.
  if (HeroHit && !Jumping) {
    const TRect part = SinceMs(HitMark) >= 20 ? TRect{0, 0, 144, 94} : TRect{144, 0, 288, 94};
    AssassinPart(HeroX + 200, HeroY + 25, Blood, part);
    if (SinceMs(HitMark) >= 300) {
      HeroHit = 0;
      Finished = 1;
      FinishMark = zu_NowTime;
      Failed = 1;
      MiniGameResult = 0;
    }
  }
  // Stands between the two ways to lose: a fatal wound in the same Draw goes first, but a tenth
  // kill is still counted before the time limit is tested.
  if (!Finished && Kills > 9) {
    Finished = 1;
    FinishMark = zu_NowTime;
    Failed = 0;
    MiniGameResult = 1;
  }
  SmallText(100, 15, "砍杀人数: " + IntToStr(Kills), 0xFFE0, 0, 300, 30, 1);
  if (!Finished && SinceMs(StartTime) > 60000 && Kills < 10) {
    Finished = 1;
    FinishMark = zu_NowTime;
    Failed = 1;
    MiniGameResult = 0;
  }
  LargeText(380, 10, IntToStr(60 - std::min<int32_t>(static_cast<int32_t>(SinceMs(StartTime) / 1000), 60)), 0xFFE0, 0,
            300, 30, 1);
  if (Finished) {
    LargeText(325, 250, Failed ? "闯关失败" : "闯关成功", 0xFFE0, 0, 300, 30, 1);
    if (SinceMs(FinishMark) > 3000) {
      // For number 61 the result is queued as a report, 1 for a loss and 0 for a win. If it is not
      // taken, the game leaves through LeaveTable like the other.
      if (Number == 61 && QueueContestReport(Failed ? 0x01 : 0x00)) {
        if (zu_SceneCtrl)
          zu_SceneCtrl->EndMiniGame();
        return;
      }
      LeaveTable();
      return;
    }
  }
}

void Tmox_KillAssassin::Press(int32_t x, int32_t y) {
  if (Started) {
    // After the start one press per assassin counts; Draw sets the count back to 0 with the next
    // one. Stopping at 255 keeps the byte from wrapping to 0, which would let another press
    // through.
    Presses = static_cast<uint8_t>(std::min(Presses + 1, 255));
    if (Presses >= 2)
      return;
  }
  Started = 1;
  if (Finished)
    return;
  // A hero already struck can no longer swing or jump, so a jump has to begin before the strike
  // does.
  if (!HeroHit) {
    Swinging = 1;
    SwingMark = zu_NowTime;
    if (HeroRect.Contains(x, y)) {
      JumpTimer.Start();
      Jumping = 1;
    }
  }
  // A kill needs the held fifth frame before its strike, a window of about 500 ms, and kind 2
  // cannot be killed at all. Leaving is not tested here: the limit on presses is what keeps a
  // dying assassin from being counted twice.
  if (Frame == 5 && !Struck && Kind != 2 && Kinds[Kind].Hit.Contains(x, y)) {
    ++Kills;
    Leaving = 1;
    LeaveMark = zu_NowTime;
    Bleeding = 1;
    BloodTimer.Start();
  }
}

void HookKillAssassin() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::KillAssassin);
  h.Create = [](const TMiniGameStart &s) { mox_KillAssassin = std::make_unique<Tmox_KillAssassin>(s.Number); };
  h.Exists = [] { return mox_KillAssassin != nullptr; };
  h.Draw = [] {
    if (mox_KillAssassin)
      mox_KillAssassin->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_KillAssassin)
      mox_KillAssassin->Press(x, y);
  };
  h.Free = [] { mox_KillAssassin.reset(); };
}

} // namespace zu
