/*
 * Plays a drinking match on millisecond clocks: a two-second challenge, the drinking, then a
 * three-second outcome. The mouse hooks only set Held and Released; Step turns them into sips and
 * the start of a swallow, and drives the rival by the same sip rule. Drawing also moves the match
 * on: DrawHero and DrawRival advance the swallow frames, credit the gauge and refill the bowl, so
 * Step alone fills no gauge. Each Top falls as its bowl is drunk or its gauge fills.
 */
#include "games/arcade/tdul_drinkwine.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TDul_DrinkWine> Dul_DrinkWine;

namespace {

constexpr uint16_t kDrinkText = 0xFFE0;

// Random(23) gives 0 to 22, so the level is 241 to 263. At 263 the rival stops after seven sips
// with his Top at 262, at 241 only after ten, at 230.
uint16_t NewSwallowLevel() { return static_cast<uint16_t>(241 + Random(23)); }

void DrinkText(int32_t x, int32_t y, const char *text) { LargeText(x, y, text, kDrinkText, 0, 640, 24, kOutlined); }

// One sip: every third raises the speed by 4, and the bowl's top falls by
// the speed.
void Sip(uint8_t &count, uint8_t &speed, int32_t &top) {
  // From zero the first two sips take nothing. A Top of 53 then goes to 49, 45, 41, 33, 25, 17, 5
  // and -7, so one long pull drinks faster than several short ones.
  ++count;
  if (count % 3 == 0)
    speed = static_cast<uint8_t>(speed + 4);
  top -= speed;
}

} // namespace

TDul_DrinkWine::TDul_DrinkWine(int32_t number) : Number(number) {
  Background = LoadGameBackground(kRavGB, "DrinkBG");
  Drink01 = LoadGamePicture(kRavGame, "Drink01");
  Drink02 = LoadGamePicture(kRavGame, "Drink02");
  WineQty = LoadGamePicture(kRavGame, "WineQty");
  PhaseClock = RivalSipClock = RivalSwallowClock = HeroSipClock = HeroSwallowClock = HeroEmptyClock = zu_NowTime;
  RivalSwallowLevel = NewSwallowLevel();
}

TDul_DrinkWine::~TDul_DrinkWine() = default;

void TDul_DrinkWine::Step() {
  if (Phase == 0) {
    if (SinceMs(PhaseClock) >= 2000) {
      Phase = 1;
      // Drops a release made during the challenge; otherwise the drinking would open with a
      // swallow of an untouched bowl.
      Released = false;
      PlaySoundEffect("sg04", true);
    }
    return;
  }
  if (Phase == 1) {
    if (Held && !HeroSwallowing && SinceMs(HeroSipClock) >= 150 && HeroBowl.Top >= HeroBowlLimit) {
      Sip(HeroSipCount, HeroSipSpeed, HeroBowl.Top);
      HeroSipClock = zu_NowTime;
    }
    // Once begun, a swallow runs to its end in DrawHero, and holding the button takes no sips
    // meanwhile.
    if (Released && !HeroSwallowing) {
      HeroSwallowing = true;
      HeroSwallowFrame = 1;
      HeroSwallowClock = zu_NowTime;
      HeroSipCount = HeroSipSpeed = 0;
    }
    // The first bowl's sound was played on entering the phase. Later bowls set the flag at the
    // refill, and it sounds once more than 5 is drunk.
    if (HeroSoundPending && kHeroBowlBottom - HeroBowl.Top > 5) {
      PlaySoundEffect("sg04", true);
      HeroSoundPending = false;
    }
    if (!RivalSwallowing && SinceMs(RivalSipClock) >= 150 && RivalBowl.Top >= RivalSwallowLevel) {
      Sip(RivalSipCount, RivalSipSpeed, RivalBowl.Top);
      RivalSipClock = zu_NowTime;
    }
    if (RivalBowl.Top < RivalSwallowLevel && !RivalSwallowing) {
      RivalSwallowing = true;
      RivalSwallowFrame = 1;
      RivalSwallowClock = zu_NowTime;
      RivalSipCount = RivalSipSpeed = 0;
    }
    if (RivalSoundPending && kRivalBowlBottom - RivalBowl.Top > 5) {
      PlaySoundEffect("sg04", true);
      RivalSoundPending = false;
    }
    RivalGauge.Top = std::max(RivalGauge.Top, RivalGaugeLimit);
    HeroGauge.Top = std::max(HeroGauge.Top, HeroGaugeLimit);
    // Both gauges can be full only when one Draw filled both, since Draw stops the swallows once
    // either is full. Asking for the rival first keeps the sound in step with the result.
    if (RivalFull() || HeroFull()) {
      Phase = 2;
      PhaseClock = zu_NowTime;
      PlaySoundEffect(RivalFull() ? "sg01" : "sg17", true);
    }
    return;
  }
  // The outcome: the rival's full gauge wins for him, even beside an almost
  // full one of the hero's.
  if (RivalFull())
    MiniGameResult = 0;
  else if (HeroFull())
    MiniGameResult = 1;
  if (SinceMs(PhaseClock) < 3000)
    return;
  if (Number == 62)
    QueueContestReport(MiniGameResult == 1 ? 0x00 : 0x01);
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

void TDul_DrinkWine::DrawHero() {
  const int32_t drunk = kHeroBowlBottom - HeroBowl.Top;
  if (HeroSwallowing) {
    if (drunk > 5) {
      if (SinceMs(HeroSwallowClock) >= 100) {
        ++HeroSwallowFrame;
        HeroSwallowClock = zu_NowTime;
        if (HeroSwallowFrame == 3)
          PlaySoundEffect("sg13", true);
      }
      // Frames 1 to 3 have their own cells and later ones keep the third. The swallow ends at
      // frame 5, four steps of 100 ms after its start.
      const int32_t f = std::min<int32_t>(HeroSwallowFrame, 3) - 1;
      DrawSprite(446, 184, *Drink02, {f * 193, 0, f * 193 + 193, 289});
    } else if (SinceMs(HeroSwallowClock) >= 500) {
      // With 5 or less drunk the rest pose is held for half a second; setting frame 5 then lets
      // the block below end the swallow in this same call.
      HeroSwallowFrame = 5;
      DrawSprite(446, 184, *Drink02, {579, 0, 772, 289});
    } else {
      DrawSprite(446, 184, *Drink02, {772, 0, 944, 289});
    }
    if (HeroSwallowFrame > 4) {
      // A quarter of what was drunk goes to the gauge: 60 lowers its Top by 15, 4 by 1. From 228
      // down to 7 that takes fifteen of the deepest bowls.
      HeroGauge.Top = std::max(HeroGauge.Top - drunk / 4, HeroGaugeLimit);
      HeroBowl.Top = kHeroBowlBottom;
      HeroSwallowing = Released = false;
      HeroSipClock = zu_NowTime;
      HeroSoundPending = true;
    }
    return;
  }
  DrawSprite(446, 184, *Drink02, {772, 0, 944, 289});
  DrawSprite(421, 289, *Drink02, {944, 53, 1005, 106});
  if (!Held || HeroBowl.Top >= HeroBowlLimit) {
    // The faces count from the moment the bowl runs dry under the lips.
    EmptyBowlFrame = 0;
    HeroEmptyClock = zu_NowTime;
  }
  if (Held && HeroBowl.Top >= HeroBowlLimit) {
    DrawSprite(421, HeroBowl.Top + 289, *Drink02, HeroBowl);
  } else if (Held) {
    // The bowl is empty: two faces, then a little wine again.
    if (SinceMs(HeroEmptyClock) >= 100) {
      HeroEmptyClock = zu_NowTime;
      if (++EmptyBowlFrame >= 3) {
        // Holding on too long costs wine: a release at -7 is worth 15 on the gauge, but one right
        // after this refill to 29 only 6.
        EmptyBowlFrame = 0;
        HeroBowl.Top = kHeroBowlBottom - 24;
        HeroSipSpeed = HeroSipCount = 0;
      }
    }
    if (EmptyBowlFrame == 1)
      DrawSprite(403, 275, *Drink02, {944, 106, 1012, 174});
    else if (EmptyBowlFrame == 2)
      DrawSprite(403, 275, *Drink02, {944, 174, 1012, 242});
  }
}

void TDul_DrinkWine::DrawRival() {
  if (RivalSwallowing) {
    if (SinceMs(RivalSwallowClock) >= 100) {
      ++RivalSwallowFrame;
      RivalSwallowClock = zu_NowTime;
      if (RivalSwallowFrame == 3)
        PlaySoundEffect("sg13", true);
    }
    const int32_t f = std::min<int32_t>(RivalSwallowFrame, 3) - 1;
    DrawSprite(242, 321, *Drink01, {290, 145, 557, 297});
    DrawSprite(175, 206, *Drink01, {f * 119, 0, f * 119 + 119, 145});
    if (RivalSwallowFrame > 4) {
      // Must come before the bowl is reset, because the amount is read from RivalBowl.Top.
      RivalGauge.Top = std::max(RivalGauge.Top - (kRivalBowlBottom - RivalBowl.Top) / 4, RivalGaugeLimit);
      RivalBowl.Top = kRivalBowlBottom;
      RivalSwallowing = false;
      RivalSwallowLevel = NewSwallowLevel();
      RivalSipClock = zu_NowTime;
      RivalSoundPending = true;
    }
    return;
  }
  DrawSprite(242, 321, *Drink01, {290, 145, 557, 297});
  DrawSprite(175, 206, *Drink01, {145, 145, 290, 290});
  DrawSprite(286, RivalBowl.Top + 61, *Drink01, RivalBowl);
}

void TDul_DrinkWine::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  DrawSprite(104, 124, *WineQty, {0, 0, 40, 236});
  DrawSprite(644, 124, *WineQty, {0, 0, 40, 236});
  // Source top and screen row move together, so the gauge's lower edge stays at 352 while it grows
  // upward.
  DrawSprite(110, RivalGauge.Top - 7 + 131, *WineQty, RivalGauge);
  DrawSprite(650, HeroGauge.Top - 7 + 131, *WineQty, HeroGauge);
  if (Phase == 0) {
    DrinkText(204, 44, "朋友！敢不敢跟我比试一下酒量呀？");
    DrawSprite(446, 184, *Drink02, {772, 0, 944, 289});
    DrawSprite(242, 321, *Drink01, {290, 145, 557, 297});
    DrawSprite(175, 206, *Drink01, {145, 145, 290, 290});
    DrawSprite(421, 289, *Drink02, {944, 53, 1005, 106});
    return;
  }
  if (Phase == 2)
    DrinkText(104, 44, RivalFull() ? "不自量力" : "我输了???");
  if (RivalFull() || HeroFull()) {
    DrawSprite(446, 184, *Drink02, {772, 0, 944, 289});
    DrawSprite(242, 321, *Drink01, {290, 145, 557, 297});
    DrawSprite(175, 206, *Drink01, {145, 145, 290, 290});
    DrawSprite(421, 289, *Drink02, {944, 53, 1005, 106});
    return;
  }
  DrawRival();
  DrawHero();
}

void HookDrinkWine() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::DrinkWine);
  h.Create = [](const TMiniGameStart &s) { Dul_DrinkWine = std::make_unique<TDul_DrinkWine>(s.Number); };
  h.Exists = [] { return Dul_DrinkWine != nullptr; };
  h.Step = [] {
    if (Dul_DrinkWine)
      Dul_DrinkWine->Step();
  };
  h.Draw = [] {
    if (Dul_DrinkWine)
      Dul_DrinkWine->Draw();
  };
  // A press that follows a release before the next Step cancels that swallow, and sipping goes on
  // from the level reached.
  h.MouseDown = [](int32_t, uint16_t, int32_t, int32_t) {
    if (Dul_DrinkWine) {
      Dul_DrinkWine->Held = true;
      Dul_DrinkWine->Released = false;
    }
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (Dul_DrinkWine) {
      Dul_DrinkWine->Held = false;
      Dul_DrinkWine->Released = true;
    }
  };
  h.Free = [] { Dul_DrinkWine.reset(); };
}

} // namespace zu
