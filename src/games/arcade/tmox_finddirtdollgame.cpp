/*
 * Runs a timed search for small pictures scattered over a background. Draw does both the painting
 * and the clock work: from the time since StageStart it ends the rest, opens and closes clicking
 * and decides a loss. Press marks dolls as found and, once the stage's count is full, sets up the
 * next stage and restarts StageStart. Both take the current stage from StageFlags, so Press has to
 * renew the flags, slots, kinds and counters together.
 */
#include "games/arcade/tmox_finddirtdollgame.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "res/startup_pictures.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

std::unique_ptr<Tmox_FindDirtDollGame> mox_FindDirtDollGame;

namespace {

constexpr uint16_t kDollText = 0xFFE0;

void DollLarge(int32_t x, int32_t y, const std::string &text) { LargeText(x, y, text, kDollText, 0, 300, 30, 1); }

} // namespace

Tmox_FindDirtDollGame::Tmox_FindDirtDollGame() {
  Randomize();
  // One number from 0 to 17 per stage, drawn up front; LoadBackground adds 1, so the names run
  // from DDBG1 to DDBG18. Two stages may draw the same picture.
  for (uint8_t &n : BackgroundNumbers)
    n = static_cast<uint8_t>(Random(18));
  LoadBackground(1);
  for (int32_t k = 0; k < 3; ++k)
    Dolls[static_cast<size_t>(k)] = LoadGamePicture(kRavGame4, "DDoll" + IntToStr(k + 1));
  StageFlags[0] = 1;
  Resting = 1;
  StageStart = zu_NowTime;
  for (int32_t i = 0; i < DollsOf(1); ++i)
    PlaceDoll(i);
}

Tmox_FindDirtDollGame::~Tmox_FindDirtDollGame() = default;

// Searches from the top because the flags of passed stages stay set: with flags 1, 2 and 3 set the
// answer is 3.
int32_t Tmox_FindDirtDollGame::Stage() const {
  for (int32_t r = 6; r >= 1; --r)
    if (StageFlags[static_cast<size_t>(r - 1)])
      return r;
  return 1;
}

// Milliseconds from StageStart to the loss, rest included: stage 1 leaves 40000 - 10000, or 30
// seconds of searching, stage 6 leaves 60. The clamp keeps the index inside the table for any
// stage number.
uint32_t Tmox_FindDirtDollGame::LimitOf(int32_t stage) {
  static constexpr uint32_t kLimits[6] = {40000, 40000, 40000, 50000, 60000, 70000};
  return kLimits[static_cast<size_t>(std::clamp(stage, 1, 6) - 1)];
}

void Tmox_FindDirtDollGame::LoadBackground(int32_t stage) {
  Background = LoadGameBackground(kRavGB3, "DDBG" + IntToStr(BackgroundNumbers[static_cast<size_t>(stage - 1)] + 1));
}

// Gives slot i a random picture and a spot with x in 92..671 and y in 25..454. Hit.Left and
// Hit.Top are also the drawing position, so moving the box moves the doll.
void Tmox_FindDirtDollGame::PlaceDoll(int32_t i) {
  const auto s = static_cast<size_t>(i);
  Kinds[s] = static_cast<uint8_t>(Random(3));
  const int32_t x = 92 + Random(580);
  const int32_t y = 25 + Random(430);
  LastX = static_cast<uint16_t>(x);
  LastY = static_cast<uint16_t>(y);
  // Only a 6 x 10 box at the doll's corner counts as a hit.
  Slots[s].Hit = {x, y, x + 6, y + 10};
  Slots[s].Found = 0;
}

// Stamps nothing unless the scene on show is the one OwnMan is in. The kind runs from 1 to 4 and
// is checked before it becomes an index.
void Tmox_FindDirtDollGame::StampLight(int32_t kind, int32_t x, int32_t y) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!zu_SceneCtrl || !own || zu_SceneCtrl->SceneNo != own->Scene || kind < 1 || kind > 4)
    return;
  StampLightMask(LightMasks[static_cast<size_t>(kind - 1)][0], x, y, true);
}

void Tmox_FindDirtDollGame::Draw() {
  // Returning here once everything is found keeps the timeout code below from turning the result
  // back to 0.
  if (AllFound) {
    MiniGameResult = 1;
    DollLarge(250, 250, "终 于 过 关 了!");
    if (EndPause && SinceMs(EndMark) > 5000)
      LeaveTable();
    return;
  }
  const int32_t r = Stage(), n = DollsOf(r);
  const uint32_t limit = LimitOf(r), e = SinceMs(StageStart);
  if (ScenePicture && Background)
    ScenePicture->Draw(80, 0, *Background, false);
  for (int32_t i = 0; i < n; ++i) {
    const TDollSlot &slot = Slots[static_cast<size_t>(i)];
    const Tzu_Mem8bit &doll = *Dolls[Kinds[static_cast<size_t>(i)]];
    if (!slot.Found && ScenePicture)
      ScenePicture->Draw(slot.Hit.Left, slot.Hit.Top, doll, true);
  }
  if (Resting) {
    if (r == 1) {
      DollLarge(240, 180, "游 戏 即 将 开 始 了!");
    } else {
      DollLarge(240, 150, "眼睛累了吗? 休息一下吧!");
      DollLarge(240, 180, "下 一 关 即 将 开 始 了");
    }
    if (e < kRestMs)
      DollLarge(360, 250, IntToStr(9 - static_cast<int32_t>(e / 1000)));
  }
  // This also holds after the limit, so the e > limit block must stay below it to shut clicking
  // again in the same Draw.
  if (e > kRestMs) {
    Resting = 0;
    Clickable = 1;
  }
  if (e > kRestMs && e < limit) {
    SmallText(550, 2, "还剩" + IntToStr(n - FoundThisStage) + "只小泥偶", kDollText, 0, 300, 30, 1);
    // With a limit of 40000 and e = 12500 this shows 40 - 1 - 12 = 27; the last second shows 0.
    DollLarge(380, 2, IntToStr(static_cast<int32_t>(limit / 1000) - 1 - static_cast<int32_t>(e / 1000)));
  }
  if (e > limit) {
    Clickable = 0;
    MiniGameResult = 0;
    DollLarge(250, 250, "找 泥 偶 失 败");
    // The missed dolls blink as dark silhouettes once a second.
    for (int32_t i = 0; i < n; ++i) {
      const TDollSlot &slot = Slots[static_cast<size_t>(i)];
      if (slot.Found)
        continue;
      StampLight(1, slot.Hit.Left, slot.Hit.Top);
      if ((e / 1000) % 2 == 0 && ScenePicture)
        ScenePicture->DrawBrightness(slot.Hit.Left, slot.Hit.Top, *Dolls[Kinds[static_cast<size_t>(i)]], 1, true);
    }
  }
  if (e > limit + 5000)
    LeaveTable();
}

void Tmox_FindDirtDollGame::Press(int32_t x, int32_t y) {
  const int32_t r = Stage(), n = DollsOf(r);
  if (Clickable)
    for (int32_t i = 0; i < n; ++i) {
      TDollSlot &slot = Slots[static_cast<size_t>(i)];
      if (!slot.Hit.Contains(x, y))
        continue;
      // Emptying the box keeps a second click on the same spot from counting this doll twice.
      slot.Hit = {0, 0, 0, 0};
      slot.Found = 1;
      ++FoundThisStage;
      ++FoundTotal;
      // Dolls may overlap; one press takes the lowest slot under it and leaves the others.
      break;
    }
  // A press during the rest gets here too, but the count is then 0 and n at least 3, so the stage
  // stays.
  if (FoundThisStage != n)
    return;
  if (r < 6) {
    // Clicking stays shut until Draw sees the new rest run out; otherwise the dolls placed below
    // could be clicked during the rest.
    Clickable = 0;
    LoadBackground(r + 1);
    FoundThisStage = 0;
    Kinds.fill(0);
    for (TDollSlot &slot : Slots)
      slot.Found = 0;
    // Index r is the flag of stage r + 1, so from here on Stage() reports the new stage.
    StageFlags[static_cast<size_t>(r)] = 1;
    Resting = 1;
    StageStart = zu_NowTime;
    for (int32_t i = 0; i < DollsOf(r + 1); ++i)
      PlaceDoll(i);
  } else if (!AllFound) {
    // The count stays at 18 after the last stage, so later presses come here again; the AllFound
    // test keeps them from moving EndMark and putting off the exit.
    AllFound = 1;
    EndMark = zu_NowTime;
    EndPause = 1;
  }
}

void HookFindDirtDoll() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::FindDirtDoll);
  h.Create = [](const TMiniGameStart &) { mox_FindDirtDollGame = std::make_unique<Tmox_FindDirtDollGame>(); };
  h.Exists = [] { return mox_FindDirtDollGame != nullptr; };
  h.Draw = [] {
    if (mox_FindDirtDollGame)
      mox_FindDirtDollGame->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_FindDirtDollGame)
      mox_FindDirtDollGame->Press(x, y);
  };
  h.Free = [] { mox_FindDirtDollGame.reset(); };
}

} // namespace zu
