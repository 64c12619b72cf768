/*
 * Runs a timed guessing game over a grid of 24 cakes. The whole game advances inside Draw, since
 * the hooks install no Step: each frame redraws the grid, ends the introduction, checks the clock
 * and counts down the closing delay. Press only takes tries and sets flags such as MissPending,
 * Found and State, which the next Draw turns into pictures and text. Clicks do nothing until Draw
 * has set Clickable at the end of the introduction.
 */
#include "games/arcade/tvex_wantcake.h"

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "hud/system/tzu_sysform.h"
#include "platform/input.h"
#include "platform/system.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<TVEX_WantCake> VEX_WantCake;

namespace {

void CakeSprite(int32_t x, int32_t y, const std::unique_ptr<Tzu_Mem8bit> &p) {
  if (p && ScenePicture)
    ScenePicture->Draw(x, y, *p, true);
}

void CakeText(int32_t x, int32_t y, const std::string &text, uint16_t colour, int32_t width = 200) {
  LargeText(x, y, text, colour, 0, width, 30, 1);
}

} // namespace

TVEX_WantCake::TVEX_WantCake() {
  Background = LoadGameBackground(kRavGB3, "cakebg");
  OpenCake = LoadGamePicture(kRavGame4, "cakeopen");
  MissMark = LoadGamePicture(kRavGame4, "miss");
  StartMark = LoadGamePicture(kRavGame4, "start");
  Token = LoadGamePicture(kRavGame4, IsSimplifiedText(false) ? "tokenGB" : "token");
  for (int32_t c = 0; c < 6; ++c)
    Cakes[static_cast<size_t>(c)] = LoadGamePicture(kRavGame4, "cake" + IntToStr(c + 1));
  for (int32_t k = 1; k <= 24; ++k)
    Cells[static_cast<size_t>(k - 1)] = CellOf(k);
  StartTime = GetTickCount();
  QueueHudWindows(false);
}

TVEX_WantCake::~TVEX_WantCake() = default;

// Cells are numbered down each column first: k = 6 gives i = 1, j = 1 and the rectangle 235, 185,
// 300, 230. The step of 100 is wider than a cell, so cells never overlap, one click hits at most
// one, and a click in a gap costs no try.
TRect TVEX_WantCake::CellOf(int32_t k) {
  const int32_t i = (k - 1) / 4, j = (k - 1) % 4;
  return {135 + 100 * i, 85 + 100 * j, 200 + 100 * i, 130 + 100 * j};
}

void TVEX_WantCake::Draw() {
  if (State == 2) {
    OverText = 1;
    EndTimer.StartIfIdle();
    if (EndTimer.HasPassed(3000)) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      // Leave at once: if ending the game runs the Free hook, this object no longer exists.
      return;
    }
  }
  const uint32_t e = GetTickCount() - StartTime;
  const int32_t s = static_cast<int32_t>(e / 1000);
  if (ScenePicture && Background)
    ScenePicture->Draw(100, 0, *Background, false);
  if (++ShuffleCount == 7)
    ShuffleCount = 1;
  // The cakes change their looks every frame.
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 4; ++j) {
      int32_t c = Random(ShuffleCount);
      if (c == 0)
        c = 1;
      CakeSprite(10 + 100 * i, 100 * j - 50, Cakes[static_cast<size_t>(c - 1)]);
    }
  if (OverText)
    CakeText(351, 25, "游戏即将结束", 0x07E0);
  if (Introduction) {
    IntroTimer.StartIfIdle();
    CakeSprite(300, 160, OpenCake);
    CakeText(361, 20, "找烧饼:", 0xF800);
    CakeText(271, 50, "玩家需于 20 秒内找到", 0x001F, 260);
    if (TokenTimer.HasPassed(3000))
      TokenShown = 0;
    if (TokenShown)
      CakeSprite(380, 100, Token);
    else
      CakeSprite(280, 220, StartMark);
    // Limit counts from the start with the introduction included, so 105 - s - 100 shows the five
    // introduction seconds: 3 when s is 2.
    CakeText(591, 25, "倒数开始:" + IntToStr(Limit - s - 100), 0xFFE0);
    if (IntroTimer.HasPassed(5000)) {
      Introduction = 0;
      Clickable = 1;
    }
  } else {
    // Signed 64-bit arithmetic lets the difference go below zero once e passes 105000; in uint32_t
    // it would wrap to a huge positive number.
    if (static_cast<int64_t>(Limit) * 1000 - static_cast<int64_t>(e) <= 0) {
      State = 2;
      CakeText(351, 25, "游戏即将结束", 0x07E0);
      EndTimer.StartIfIdle();
      if (EndTimer.HasPassed(3000)) {
        if (zu_SceneCtrl)
          zu_SceneCtrl->EndMiniGame();
        return;
      }
    }
    if (State == 0) {
      CakeText(591, 25, "剩余时间:" + IntToStr(Limit - s), 0xFFE0);
      CakeText(351, 25, "剩余次数:" + IntToStr(TriesLeft), 0x07E0);
    }
  }
  if (MissPending) {
    MissTimer.StartIfIdle();
    if (MissShown) {
      CakeSprite(300, 160, OpenCake);
      CakeSprite(300, 200, MissMark);
    }
    if (MissTimer.HasPassed(400)) {
      MissShown = 0;
      MissPending = 0;
    }
  }
  if (Found) {
    CakeSprite(300, 160, OpenCake);
    CakeSprite(380, 100, Token);
    CakeText(351, 55, "找到了令牌", 0xFFE0);
  }
}

void TVEX_WantCake::Press(int32_t button, int32_t x, int32_t y) {
  if (!Clickable || State == 2 || button != mbLeft)
    return;
  for (int32_t k = 1; k <= 24; ++k) {
    if (!Cells[static_cast<size_t>(k - 1)].Contains(x, y))
      continue;
    MissPending = 1;
    MissShown = 1;
    if (TriesLeft > 0)
      --TriesLeft;
    if (TriesLeft == 0) {
      MiniGameResult = 0;
      State = 2;
    }
    // Where the token lies is decided by chance at each try.
    bool match = k == Random(5) + 1;
    // The draws for m = 1 to 4 are independent and stop at the first match. Cell 12, for example,
    // can match only when m = 3 draws 3 (3 * 4) or m = 4 draws 2 (4 * 3). This runs after the try
    // was taken, so a match on the last try overwrites the loss just stored.
    for (int32_t m = 2; m <= 4 && !match; ++m)
      match = k == m * (Random(5) + 1);
    if (match) {
      Found = 1;
      MiniGameResult = 1;
      State = 2;
    }
  }
}

void HookWantCake() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::WantCake);
  h.Create = [](const TMiniGameStart &) { VEX_WantCake = std::make_unique<TVEX_WantCake>(); };
  h.Exists = [] { return VEX_WantCake != nullptr; };
  h.Draw = [] {
    if (VEX_WantCake)
      VEX_WantCake->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t x, int32_t y) {
    if (VEX_WantCake)
      VEX_WantCake->Press(button, x, y);
  };
  h.Free = [] { VEX_WantCake.reset(); };
}

} // namespace zu
