// An arcade game hosted by a real scene controller: the frame clock set by
// the test, a fixed random seed, an empty data root (pictures draw nothing),
// an 800 x 600 scene picture, and frames of 20 ms that step, then draw, the
// running game as the scene controller does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/clock_sources.h"
#include "base/pascal_random.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/input.h"
#include "res/zu_graph.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_fixture.h"
#include "support/data_root.h"

namespace zu::test {

class ArcadeTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    RandSeed = 12345;
    // Games that seed the generator when they start get the same seed.
    SetFixedRandomSeed(12345);
    // No report falls within ten seconds of a previous end.
    zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  }
  void TearDown() override {
    if (zu_SceneCtrl)
      zu_SceneCtrl->LeaveMiniGameScene();
    // The item and board games outlive their end.
    for (int c = 1; c < static_cast<int>(TMiniGameClass::Count); ++c)
      if (MiniGameHooks(static_cast<TMiniGameClass>(c)).Free)
        MiniGameHooks(static_cast<TMiniGameClass>(c)).Free();
    zu_MenuHandler.reset();
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    SceneTest::TearDown();
  }

  void Start(int32_t game) {
    scene().StartMiniGame(game);
    ASSERT_TRUE(scene().MiniGameActive) << "game " << game;
    TakeQueued();
  }
  bool Running() { return scene().MiniGameActive != 0; }
  // One 20 ms frame: the clock, the game's step, its drawing. A fixture
  // whose game keeps other clocks moves them here too; Frames and
  // RunUntilEnd step through it.
  virtual void Frame() {
    zu_NowTime += 20;
    scene().TickMiniGame();
    scene().DrawMiniGame();
  }
  // Frames until the game ends or `ms` have passed; true when it ended.
  bool RunUntilEnd(uint32_t ms, const std::function<void()> &eachFrame = {}) {
    for (uint32_t t = 0; t < ms && Running(); t += 20) {
      if (eachFrame)
        eachFrame();
      if (Running())
        Frame();
    }
    return !Running();
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n && Running(); ++i)
      Frame();
  }
  // The pointer of the window manager, in screen coordinates.
  void Pointer(int32_t x, int32_t y) {
    zu_MenuHandler->MouseX = x;
    zu_MenuHandler->MouseY = y;
  }
  void Press(int32_t x, int32_t y, int32_t button = mbLeft) {
    Pointer(x, y);
    scene().MiniGameMouseDown(button, 0, x, y);
  }
  void Release(int32_t x, int32_t y) {
    Pointer(x, y);
    scene().MiniGameMouseUp(mbLeft, 0, x, y);
  }
  static bool Has(const std::vector<std::string> &requests, const std::string &r) {
    for (const std::string &q : requests)
      if (q == r)
        return true;
    return false;
  }

  TestDataRoot root;
};

} // namespace zu::test
