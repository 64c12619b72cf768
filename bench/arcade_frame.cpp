// One frame of the three heaviest arcade games on the sample pictures,
// against a plain copy of the 800 x 600 frame: the jigsaw with all 64
// pieces in the tray and its grid, the arrow dodging game with seven
// archers and their arrows in flight, and the light-foot jumping game with
// six platforms, the spikes and the life bar.
// Before each is timed, a frame is checked to hold the game's pictures
// (its backgrounds cover most of the screen) and its figures (some
// thousands to a hundred thousand pixels, against the same frame without
// them).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "frame_check.h"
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
  const auto frame = [&] {
    zu::ScenePicture->Fill(0);
    jigsaw.Draw();
    jigsaw.DrawGrid();
  };
  // Its figures: the pieces in the tray.
  std::vector<int32_t> tray;
  const auto take = [&] { tray.swap(jigsaw.TrayOrder); };
  bench_check::TimeGameFrames(state, frame, 300000, take, 50000, take);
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
  const auto frame = [&] {
    zu::EnemyFight->Draw();
    zu::Player->Draw();
  };
  // Its figures: the archers and their arrows.
  std::vector<zu::TArcherRec> archers;
  const auto take = [&] { archers.swap(zu::ArcherList); };
  // A failed check leaves the game's globals to be freed as after a run.
  bench_check::TimeGameFrames(state, frame, 250000, take, 6000, take);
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
  const auto frame = [&] {
    zu::FlyStone->Draw();
    zu::PlayerJump->Draw();
    zu::PlayerJump->DrawLifeBar();
  };
  // Its figures: the platforms.
  const auto take = [] { zu::FlyStone->ActivePlatforms = 0; };
  const auto give = [] { zu::FlyStone->ActivePlatforms = 6; };
  // A failed check leaves the game's globals to be freed as after a run.
  bench_check::TimeGameFrames(state, frame, 250000, take, 15000, give);
  zu::PlayerJump.reset();
  zu::FlyStone.reset();
}
BENCHMARK(BM_LightJumpFrame);

} // namespace
