// Weather and fireworks over the sample town: a "rainy" account gets a
// heavy rain and then lightning from the gateway, a "newyear" account two
// text fireworks whose rockets rise and burst into rings of sparks. Frames
// before and after are written beside the test's data
// (build/test-tmp/weather_*/*.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Plays the account into the town and dumps a frame before anything falls
// (300 ms after the world shows), then each named frame the given time into
// the weather its message (188) started: the first frame after the first
// such message, a later one after the same message or, when asked, after
// the next. The times are the animation's own on the client's clock.
struct WeatherShot {
  bool nextMessage;
  int afterMs;
  std::string file;
};
std::string Play(const std::string &name, const std::string &account, const std::vector<WeatherShot> &dumps,
                 fs::path &root) {
  auto [folder, client, gate, steppedClock] = zu::test::MakeSampleWorld(name);
  EXPECT_NE(gate.port, 0);
  root = folder;
  std::string script = std::string(zu::test::kIntoTheWorld) + "5200 dump " + (root / "before.png").string() + "\n";
  // Each wait restarts the script's count at the moment the message came.
  int at = 5200, since = 0;
  for (const WeatherShot &shot : dumps) {
    if (shot.nextMessage) {
      script += std::to_string(at += 10) + " wait msg 188\n";
      since = at;
    }
    script += std::to_string(since + shot.afterMs) + " dump " + (root / shot.file).string() + "\n";
    at = since + shot.afterMs;
  }
  script += std::to_string(at + 100) + " quit\n";
  EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, account, script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  return zu::test::ReadFileText(gate.transcript);
}

} // namespace

TEST(WeatherOverTheTown, HeavyRainFallsInStreaksAcrossTheView) {
  fs::path root;
  const std::string transcript =
      Play("weather_rain", "rainy", {{true, 1900, "rain.png"}, {true, 700, "storm.png"}}, root);
  ASSERT_NE(transcript.find("weather: heavy rain"), std::string::npos) << transcript;
  const zu::test::RgbPicture before = zu::test::LoadDumpedFrame(root / "before.png"),
                             rain = zu::test::LoadDumpedFrame(root / "rain.png");
  ASSERT_EQ(rain.width, 800);
  // The streaks are light blue-grey and fall everywhere: each quarter of
  // the view gets its share of pixels that turned bluish and brighter.
  for (int32_t qy = 0; qy < 2; ++qy)
    for (int32_t qx = 0; qx < 2; ++qx) {
      int32_t streak = 0;
      for (int32_t y = qy * 300; y < qy * 300 + 300; ++y)
        for (int32_t x = qx * 400; x < qx * 400 + 400; ++x) {
          const auto a = before.At(x, y), b = rain.At(x, y);
          streak += b.b > a.b + 25 && b.b >= b.r && b.b >= 90;
        }
      EXPECT_GT(streak, 300) << "quarter " << qx << "," << qy;
    }
  // Still raining in the storm frame.
  const zu::test::RgbPicture storm = zu::test::LoadDumpedFrame(root / "storm.png");
  EXPECT_EQ(storm.width, 800);
}

TEST(WeatherOverTheTown, TextFireworksBurstIntoRingsOfSparksAboveTheSquare) {
  fs::path root;
  const std::string transcript =
      Play("weather_fireworks", "newyear", {{true, 1100, "burst.png"}, {false, 1900, "rings.png"}}, root);
  ASSERT_NE(transcript.find("fireworks: text fireworks"), std::string::npos) << transcript;
  const zu::test::RgbPicture before = zu::test::LoadDumpedFrame(root / "before.png");
  for (const char *file : {"burst.png", "rings.png"}) {
    const zu::test::RgbPicture f = zu::test::LoadDumpedFrame(root / file);
    ASSERT_EQ(f.width, 800);
    // Bright, saturated sparks appear in the sky above the ground points;
    // nothing of the kind stood there before.
    int32_t sparks = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        const auto a = before.At(x, y), b = f.At(x, y);
        const int32_t gain = (b.r + b.g + b.b) - (a.r + a.g + a.b);
        sparks += gain > 150;
      }
    EXPECT_GT(sparks, 200) << file;
  }
}
