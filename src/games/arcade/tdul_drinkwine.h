// The drinking contest (games 1 and 62): the hero and a rival drink against
// each other; whoever fills his gauge first wins.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TDul_DrinkWine {
public:
  explicit TDul_DrinkWine(int32_t number);
  ~TDul_DrinkWine();
  TDul_DrinkWine(const TDul_DrinkWine &) = delete;
  TDul_DrinkWine &operator=(const TDul_DrinkWine &) = delete;

  static constexpr int32_t kHeroBowlBottom = 53, kRivalBowlBottom = 290, kGaugeBottom = 228;

  int32_t Number = 1;
  std::unique_ptr<Tzu_PlainPic> Background;
  uint32_t PhaseClock = 0, RivalSipClock = 0, RivalSwallowClock = 0, HeroSipClock = 0, HeroSwallowClock = 0,
           HeroEmptyClock = 0;
  bool RivalSwallowing = false, HeroSwallowing = false, RivalSoundPending = false, HeroSoundPending = false;
  uint8_t Phase = 0; // 0 challenge, 1 drinking, 2 outcome
  TRect RivalBowl{111, kRivalBowlBottom, 144, kRivalBowlBottom};
  TRect HeroBowl{944, kHeroBowlBottom, 1005, kHeroBowlBottom};
  uint16_t RivalSwallowLevel = 241;
  int32_t HeroBowlLimit = 0;
  int32_t RivalGaugeLimit = 7, HeroGaugeLimit = 7;
  int16_t RivalSwallowFrame = 0, HeroSwallowFrame = 0;
  int16_t EmptyBowlFrame = 0;
  uint8_t RivalSipSpeed = 0, HeroSipSpeed = 0, RivalSipCount = 0, HeroSipCount = 0;
  TRect RivalGauge{42, kGaugeBottom, 69, kGaugeBottom};
  TRect HeroGauge{42, kGaugeBottom, 69, kGaugeBottom};
  std::unique_ptr<Tzu_Mem8bit> Drink01, Drink02, WineQty;
  // Written by the host's mouse handlers.
  bool Released = false, Held = false;

  bool RivalFull() const { return RivalGauge.Top <= RivalGaugeLimit; }
  bool HeroFull() const { return HeroGauge.Top <= HeroGaugeLimit; }

  // The game may end inside: nothing of it is touched after.
  void Step();
  void Draw();

private:
  void DrawHero();
  void DrawRival();
};

extern std::unique_ptr<TDul_DrinkWine> Dul_DrinkWine;

// Hooks the class into the mini-game host.
void HookDrinkWine();

} // namespace zu
