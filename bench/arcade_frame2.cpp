// One frame of the three heaviest games of the second arcade set on the
// sample pictures, against a plain copy of the 800 x 600 frame
// (BM_FrameCopy, which scripts/bench divides by): spot-the-difference with
// both pictures, eleven patches, their circles and five crosses; the
// waterfall with a full pond of near and far fish, the splash and the snow;
// and bee netting on its 800 x 600 background with five bees.
// Before each is timed, a frame is checked to hold the game's pictures
// (its backgrounds cover most of the screen) and its figures (some
// thousands to a hundred thousand pixels, against the same frame without
// them).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "game_pictures_folder.h"
#include "games/arcade/cbee.h"
#include "games/arcade/tbarro_finderror.h"
#include "games/arcade/tqi_catchfishhandle.h"
#include "mkdata/arcade_games2.h"
#include "mkdata/arcade_pictures.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

namespace {

void SampleData() {
  bench_support::GamePicturesFolder("lanyu_bench_arcade2",
                                    {zu::mkdata::WriteArcadePictures, zu::mkdata::WriteArcadeGamesTwo});
}

void BM_SpotTheDifferenceFrame(benchmark::State &state) {
  SampleData();
  zu::TBarro_FindError game;
  game.StageNo = 0; // the last stage: eleven differences
  game.Step();
  game.State = 1;
  game.StartTime = zu::zu_NowTime;
  for (size_t i = 0; i < game.Slots.size(); i += 2)
    game.FoundList.push_back(game.Slots[i].Point);
  game.CrossesM1 = 4;
  for (auto &c : game.Crosses)
    c = {500, 200};
  const auto frame = [&] {
    game.CrossCounters.fill(0);
    game.Draw();
  };
  // Its figures: the circles of the differences found and the crosses.
  std::vector<uint8_t> found;
  const auto take = [&] {
    found.swap(game.FoundList);
    game.CrossesM1 = -1;
  };
  const auto give = [&] {
    found.swap(game.FoundList);
    game.CrossesM1 = 4;
  };
  bench_check::TimeGameFrames(state, frame, 250000, take, 600, give);
}
BENCHMARK(BM_SpotTheDifferenceFrame);

void BM_WaterfallFrame(benchmark::State &state) {
  SampleData();
  zu::TQI_CatchFishHandle game;
  zu::TQI_CatchFishHandle::TFish from;
  for (int32_t i = 0; i < 12; ++i) {
    from.Column = i % 4;
    from.Interval = 1000000; // the fish hold still
    game.Enter(from, i % 3 == 0);
  }
  for (int32_t c = 0; c < 4; ++c)
    game.SpawnFalling(c);
  game.CatchSplash.Running = 1;
  game.CatchSplash.X = 300;
  game.CatchSplash.Y = 200;
  game.Power = 22;
  const auto frame = [&] { game.Draw(); };
  // Its figures: the fish, near, far and falling.
  std::vector<zu::TQI_CatchFishHandle::TFish> nearFish, farFish, falling;
  const auto take = [&] {
    nearFish.swap(game.Near);
    farFish.swap(game.Far);
    falling.swap(game.Falling);
  };
  bench_check::TimeGameFrames(state, frame, 300000, take, 3000, take);
}
BENCHMARK(BM_WaterfallFrame);

void BM_BeeNettingFrame(benchmark::State &state) {
  SampleData();
  zu::CBee game;
  for (int32_t i = 0; i < 5; ++i)
    game.Bees[static_cast<size_t>(i)] = {1, 150 + 100 * i, 250 + 30 * i, 1, i % 2 ? 1 : -1, 0, 400, 300};
  const auto frame = [&] { game.Draw(); };
  // Its figures: the bees.
  std::array<zu::CBee::TBeeSlot, 5> bees{};
  const auto take = [&] { bees.swap(game.Bees); };
  bench_check::TimeGameFrames(state, frame, 250000, take, 350, take);
}
BENCHMARK(BM_BeeNettingFrame);

} // namespace
