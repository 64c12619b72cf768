// A floor of a building scene (a house, a headquarters) drawn from the
// sample data with the sample people: what the floor benchmarks share.
// Each sets up its own layer and pieces, then steps and draws the map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "frame_check.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "sample_data.h"
#include "sample_people.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace bench_floor {

struct SampleFloor {
  // Nothing is set up without the sample data (sample stays empty).
  SampleFloor(zu::TSceneKind kind, int32_t sceneNo) {
    if (sample.empty())
      return;
    zu::mainrole = bench_people::SamplePeopleBank();
    zu::InitFramePictures();
    zu::zu_NowTime = 100000;
    // The layers read the sample's catalogue and open their picture
    // packages below the data root, as the client's do.
    zu::DataRoot = sample;
    zu::zu_SceneCtrl = std::make_unique<zu::Tzu_SceneCtrl>();
    zu::zu_SceneCtrl->Kind = kind;
    zu::zu_SceneCtrl->SceneNo = sceneNo;
    zu::zu_PlayerManager = std::make_unique<zu::Tzu_PlayerManager>();
    zu::zu_ManManager = std::make_unique<zu::Tzu_ManManager>();
  }
  // A floor's own layer goes first, in its own destructor, once the map
  // view has gone.
  ~SampleFloor() {
    zu::zu_MapCtrl.reset();
    zu::zu_ManManager.reset();
    zu::zu_PlayerManager.reset();
    zu::zu_SceneCtrl.reset();
    zu::mainrole.reset();
    zu::FreeFramePictures();
    zu::DataRoot = savedRoot;
  }
  SampleFloor(const SampleFloor &) = delete;
  SampleFloor &operator=(const SampleFloor &) = delete;

  void Frame() {
    zu::zu_NowTime += 20;
    zu::zu_ManManager->Update();
    zu::zu_MapCtrl->Draw();
  }
  // The frame as it stands, without a step, over a world picture of one
  // colour.
  static std::vector<uint16_t> Drawn() {
    zu::ScenePicture->Fill(0x2104);
    zu::zu_MapCtrl->Draw();
    return bench_check::Pixels(*zu::ScenePicture);
  }

  const std::string savedRoot = zu::DataRoot;
  const std::string sample = bench_sample::SampleFolder();
  std::vector<zu::Tzu_Man *> people;
};

} // namespace bench_floor
