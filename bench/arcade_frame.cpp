// One frame of the three heaviest arcade games on the sample pictures,
// against a plain copy of the 800 x 600 frame: the jigsaw with all 64
// pieces in the tray and its grid, the arrow dodging game with seven
// archers and their arrows in flight, and the light-foot jumping game with
// six platforms, the spikes and the life bar.
#include <benchmark/benchmark.h>

#include <string>

#include "base/clock.h"
#include "frame_copy.h"
#include "game_pictures_folder.h"
#include "games/arcade/tenemyfight.h"
#include "games/arcade/tflystone.h"
#include "games/arcade/trav_jigsaw.h"
#include "mkdata/arcade_pictures.h"
#include "mkdata/game_pictures.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

namespace {

void SampleData() {
  bench_support::GamePicturesFolder("lanyu_bench_arcade",
                                    {zu::mkdata::WriteGamePictures, zu::mkdata::WriteArcadePictures});
}

void BM_JigsawFrame(benchmark::State &state) {
  SampleData();
  zu::TRav_Jigsaw jigsaw(3, 35);
  jigsaw.Start();
  for (auto _ : state) {
    zu::ScenePicture->Fill(0);
    jigsaw.Draw();
    jigsaw.DrawGrid();
    benchmark::DoNotOptimize(zu::ScenePicture->Pixels);
  }
}
BENCHMARK(BM_JigsawFrame);

void BM_ArrowDodgeFrame(benchmark::State &state) {
  SampleData();
  zu::ArcherList.assign(7, zu::TArcherRec{});
  zu::Player = std::make_unique<zu::TPlayer>();
  zu::EnemyFight = std::make_unique<zu::TEnemyFight>();
  zu::EnemyFight->Seconds = 30;
  zu::EnemyFight->Arrow->Started = true;
  int32_t k = 0;
  for (zu::TArcherRec &a : zu::ArcherList) {
    a.ArrowX = 100 + 60 * k;
    a.ArrowY = 60 + 40 * k++;
    a.Shooting = k % 2 == 0;
  }
  // The hero stands clear of the arrows, so every frame is one of play.
  zu::Player->X = 520;
  zu::Player->Y = 20;
  for (auto _ : state) {
    zu::EnemyFight->Draw();
    zu::Player->Draw();
    benchmark::DoNotOptimize(zu::ScenePicture->Pixels);
  }
  zu::EnemyFight.reset();
  zu::Player.reset();
  zu::ArcherList.clear();
}
BENCHMARK(BM_ArrowDodgeFrame);

void BM_LightJumpFrame(benchmark::State &state) {
  SampleData();
  zu::FlyStone = std::make_unique<zu::TFlyStone>();
  zu::PlayerJump = std::make_unique<zu::TPlayerJump>();
  zu::FlyStone->ActivePlatforms = 6;
  int32_t k = 0;
  for (zu::TPlatformRec &p : zu::FlyStone->Platforms) {
    p.X = 20 + 80 * k;
    p.Y = 60 + 70 * k;
    p.Kind = k % 4 + 1;
    ++k;
  }
  for (auto _ : state) {
    zu::FlyStone->Draw();
    zu::PlayerJump->Draw();
    zu::PlayerJump->DrawLifeBar();
    benchmark::DoNotOptimize(zu::ScenePicture->Pixels);
  }
  zu::PlayerJump.reset();
  zu::FlyStone.reset();
}
BENCHMARK(BM_LightJumpFrame);

} // namespace
