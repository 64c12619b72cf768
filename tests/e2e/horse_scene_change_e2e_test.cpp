// The own horse across a door between two towns, played as a player plays
// it: the rider mounts, rides east along the town's road into its end, the
// door to the walled town (scene 2000), and comes back through the north
// end of the walled town's road. Neither town sends horses to the stable, so
// the horse comes along both ways, still ridden, and shows under him from
// the front too, as he arrives in the walled town. Frames beside the test's
// data (build/test-tmp/horse_scene_change/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

TEST(HorseSceneChange, TheRiddenHorseComesAlongBetweenTheTowns) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("horse_scene_change");
  ASSERT_NE(gate.port, 0);
  const auto dump = [&root](const char *name) { return (root / name).string(); };
  std::string script = std::string(zu::test::kIntoTheWorld) + zu::test::kMountTheOwnHorse;
  // East along the road, into its end, the tiles (38, 7) and (38, 8).
  int at = 6500;
  for (const int x : {1000, 1300, 1600, 1848}) {
    script += std::to_string(at) + " mapclick " + std::to_string(x) + (x == 1848 ? " 408" : " 420") + "\n";
    script += std::to_string(at + 100) + " wait req 6\n";
    if (x != 1848)
      script += std::to_string(at + 200) + " wait arrived\n";
    at += 300;
  }
  script += "=7800 wait msg 8\n=7900 wait map\n8000 wait horse\n8100 dump " + dump("walled.png") + "\n";
  // Back by the walled town's road north, the tile (11, 1).
  script += "8200 mapclick 552 56\n8300 wait req 6\n=8400 wait msg 8\n=8500 wait map\n8600 wait horse\n8700 dump " +
            dump("back.png") + "\n8800 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "rider1", script, (root / "input.txt").string(),
                                      90000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  const std::size_t away = transcript.find("scene change to 2000 at 552,120");
  ASSERT_NE(away, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("scene change to 1000 at 1752,408", away), std::string::npos) << transcript;
  // Nothing went to the stable, and the rider was not taken off.
  EXPECT_EQ(transcript.find("REQ 159 04"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("REQ 159 02 02"), std::string::npos) << transcript;
  // In the walled town he arrives on the road's north end facing south,
  // toward the viewer, his feet at (400, 120) on the screen: the horse's
  // head and chest stand in front of him, its dark coat over his lap (a
  // horse hidden behind him left his robe and hands there, and he looked
  // as if he stood).
  zu::test::RgbPicture walled;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(dump("walled.png")), walled));
  EXPECT_GT(zu::test::CountNear(walled, 392, 88, 408, 106, 24, 22, 24), 80)
      << "the horse is not under the rider in the walled town";
  EXPECT_GT(zu::test::CountNear(walled, 370, 50, 430, 125, 58, 128, 140), 10) << "the rider is not on the map";
  // Back in the town the rider faces west on the horse: its black coat
  // shows round his blue-green robe.
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(dump("back.png")), shot));
  EXPECT_GT(zu::test::CountNear(shot, 360, 220, 440, 305, 52, 48, 50), 40) << "the horse is not under the rider";
  EXPECT_GT(zu::test::CountNear(shot, 360, 200, 440, 305, 58, 128, 140), 10) << "the rider is not on the map";
}
