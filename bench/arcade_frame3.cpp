// One frame of the three heaviest games of the third arcade set on the
// sample pictures, against a plain copy of the 800 x 600 frame
// (BM_FrameCopy, which scripts/bench divides by): the falling-ball duel
// with both wells full and a burst running on each side; the catching game
// with thirty figures in the air and its rain; and the fire-toad maze with
// the man walking and both bats.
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
#include "games/arcade/tqi_catchmanhandle.h"
#include "games/arcade/tqi_firetoadhandle.h"
#include "games/arcade/tty_magicball.h"
#include "mkdata/arcade_games3.h"
#include "mkdata/weather_pictures.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tw_weathermanager.h"

namespace {

void SampleData() {
  bench_support::GamePicturesFolder("lanyu_bench_arcade3",
                                    {zu::mkdata::WriteWeatherPictures, zu::mkdata::WriteArcadeGamesThree});
}

void BM_FallingBallDuelFrame(benchmark::State &state) {
  SampleData();
  zu::Tty_MagicBall game(0);
  // Both wells full but the top row, in a pattern that never bursts.
  for (size_t s = 0; s < 2; ++s)
    for (size_t r = 1; r < 15; ++r)
      for (size_t c = 0; c < 8; ++c) {
        zu::Tty_Ball &b = game.Wells[s][r][c];
        game.SetColour(b, static_cast<uint8_t>((r + 2 * c) % 7 + 1));
        b.Filled = b.Visible = true;
        b.Look = (r + c) % 3 == 0 ? 3 : 1;
      }
  for (size_t s = 0; s < 2; ++s) {
    game.BurstCount[s] = 6;
    for (size_t i = 0; i < 6; ++i)
      game.Bursts[s][i] = {static_cast<uint8_t>(i % 4 + 1),
                           120 + 297 * static_cast<int32_t>(s) + 25 * static_cast<int32_t>(i),
                           200,
                           zu::zu_NowTime,
                           60000,
                           3,
                           true,
                           true};
  }
  const auto frame = [&] { game.Draw(); };
  // Its figures: the balls in the wells.
  std::array<zu::Tty_MagicBall::Well, 2> wells{};
  const auto take = [&] { wells.swap(game.Wells); };
  bench_check::TimeGameFrames(state, frame, 250000, take, 30000, take);
}
BENCHMARK(BM_FallingBallDuelFrame);

void BM_CatchingGameFrame(benchmark::State &state) {
  SampleData();
  zu::TQI_CatchManHandle game(1); // the variant with the rain
  game.Spawned = zu::TQI_CatchManHandle::kFigures;
  for (int32_t n = 1; n <= game.Spawned; ++n) {
    auto &f = game.Figure(n);
    f.FrameTimer = std::make_unique<zu::TqiTime>();
    f.GroundTimer = std::make_unique<zu::TqiTime>();
    f.Lane = static_cast<uint8_t>(n % 5 + 1);
    f.Speed = 0; // held in the air
    f.X = f.Lane * 100;
    f.Y = 30 + 9 * n;
  }
  game.CatcherX = 700; // away from the figures
  const auto frame = [&] { game.Draw(); };
  // Its figures: the thirty in the air.
  const auto take = [&] { game.Spawned = 0; };
  const auto give = [&] { game.Spawned = zu::TQI_CatchManHandle::kFigures; };
  bench_check::TimeGameFrames(state, frame, 250000, take, 10000, give);
  zu::W_WeatherManager.reset();
}
BENCHMARK(BM_CatchingGameFrame);

void BM_FireToadMazeFrame(benchmark::State &state) {
  SampleData();
  zu::TQI_FireToadHandle game;
  game.MoveState = 1;
  game.Direction = 1;
  const auto frame = [&] {
    game.ManX = 145;
    game.ManY = 440;
    game.WallFrames = 0;
    game.Draw();
  };
  // Its figures: the man and the bats.
  std::unique_ptr<zu::Tzu_Mem8bit> man, bat;
  const auto take = [&] {
    man.swap(game.ManWalk);
    bat.swap(game.BatPicture);
  };
  bench_check::TimeGameFrames(state, frame, 250000, take, 250, take);
}
BENCHMARK(BM_FireToadMazeFrame);

} // namespace
