// A small world: the scene controller (a 16-pixel map), the player and
// people registries with the own character in slot 0, and the map view over
// a map of 3200 x 2400 pixels. The clock starts at 100000.
#pragma once

#include <gtest/gtest.h>

#include "base/clock.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu::test {

class WorldTest : public ::testing::Test {
protected:
  static constexpr int32_t kOwnId = 100001;

  void SetUp() override {
    zu_NowTime = 100000;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = 0;
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(kOwnId);
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(3200, 2400);
    own = zu_ManManager->GetMan(zu_ManManager->AddMan(kOwnId));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(400, 300, 4);
  }
  void TearDown() override {
    BlockedCellTest = nullptr;
    zu_MapCtrl.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_Role.reset();
    zu_SceneCtrl.reset();
  }
  // Another character at (x, y), standing.
  Tzu_Man &Other(int32_t id, int32_t x, int32_t y) {
    Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
    m->PlaceAt(x, y, 4);
    return *m;
  }
  // Advances the clock by ms and runs the people's frame step.
  void Step(uint32_t ms) {
    zu_NowTime += ms;
    zu_ManManager->Update();
  }

  Tzu_Man *own = nullptr;
};

} // namespace zu::test
