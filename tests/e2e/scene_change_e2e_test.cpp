// The own character walks through the town's door: the walk-in area fires
// its event, the door effect asks the server for scene 9021 (request 8,
// another group of scenes), the gateway places the character there and the
// client loads the ferry village, answers the scene ready (114) and draws its
// ground. Frames before and after are written beside the test's data
// (build/test-tmp/scene_change/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/battle_fixture.h"
#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The byte values of the first transcript line that starts with `prefix`
// (after it), or nothing.
std::vector<int> FirstRequest(const std::string &transcript, const std::string &prefix, size_t *at = nullptr) {
  std::istringstream lines(transcript);
  size_t pos = 0;
  for (std::string line; std::getline(lines, line); pos += line.size() + 1) {
    if (line.rfind(prefix, 0) != 0)
      continue;
    std::istringstream hex(line.substr(prefix.size()));
    std::vector<int> b;
    for (std::string byte; hex >> byte;)
      b.push_back(std::stoi(byte, nullptr, 16));
    if (at)
      *at = pos;
    return b;
  }
  return {};
}

} // namespace

TEST(SceneChange, TheTownDoorTakesTheCharacterToTheFerryVillage) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("scene_change");
  ASSERT_NE(gate.port, 0);
  // The door is the walk-in area of tiles (14, 4) and (15, 4): the click
  // walks the character from (400, 300) into it.
  // The village's frame is taken once the server has moved the character
  // (49), the client has said the new scene is ready (114) and the map shows.
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5040 dump " +
                             (root / "town.png").string() +
                             "\n5100 move 700 215\n5200 click 700 215\n5300 wait msg 49\n5400 wait req 114\n"
                             "5500 wait map\n5540 dump " +
                             (root / "village.png").string() + "\n5600 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "traveller", script, (root / "input").string(), 90000,
                                      zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  // Request 8: sequence (4 bytes), scene 9021, the door's tile (12, 10) as
  // the pixel (600, 504), facing 4.
  size_t changeAt = 0;
  const std::vector<int> change = FirstRequest(transcript, "REQ 8 ", &changeAt);
  ASSERT_GE(change.size(), 11u) << transcript;
  EXPECT_EQ(change[4] | change[5] << 8, 9021);
  EXPECT_EQ(change[6] | change[7] << 8, 600);
  EXPECT_EQ(change[8] | change[9] << 8, 504);
  EXPECT_EQ(change[10], 4);
  // The client took the new scene: after the change it answers the scene
  // ready again and walks from the arrival point.
  const std::string after = transcript.substr(changeAt);
  EXPECT_NE(after.find("scene change to 9021 at 600,504"), std::string::npos) << after;
  EXPECT_NE(after.find("REQ 114"), std::string::npos) << after;
  // Both scenes are 16-pixel maps; the music is one of the two pieces the
  // clock's parity picks for ordinary scenes.
  const std::string log = zu::test::ClientLogs(client, "Log_");
  const std::string key = "ChangeScene! map=9021, kind=0, music=";
  const size_t entry = log.find(key);
  ASSERT_NE(entry, std::string::npos) << log;
  const std::string music = log.substr(entry + key.size(), 6);
  EXPECT_TRUE(music == "BAK001" || music == "SCENE2") << music;
  // The village's ground is drawn: the frame is not one flat colour.
  zu::test::RgbPicture village;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText((root / "village.png").string()), village));
  int colours = 0;
  const auto first = village.At(5, 5);
  for (int32_t y = 0; y < 500; y += 25)
    for (int32_t x = 0; x < 800; x += 25) {
      const auto c = village.At(x, y);
      colours += c.r != first.r || c.g != first.g || c.b != first.b;
    }
  EXPECT_GT(colours, 20);
}

// And back, each way home by a walk into its end: the village road's north
// end, the walk-in tile (8, 1), takes the character to the town in front of
// the red gate (the tile below it, (14, 6), as the pixel (696, 312)); the
// field path's west end, under the chat window at the field's left edge,
// takes him to the village road north of the crossing (the tile (8, 10), as
// the pixel (408, 504)). Each time the new scene stands again (the scene
// ready answered after the change).
TEST(SceneChange, TheVillageAndTheFieldLeadBackTheWayTheyCame) {
  const struct {
    const char *folder;
    // After the town's door: the walks on, to the scene the way leads to.
    const char *walks;
    const char *away, *back;
  } cases[] = {
      // In the village the character arrives at (600, 504): a click walks
      // him up the road to (408, 254), where the view has followed him, and
      // a second one into the road's end.
      {"scene_change_back",
       "5700 move 208 50\n5800 click 208 50\n5850 wait req 6\n5900 wait arrived\n6000 move 400 80\n6100 click 400 80\n",
       "scene change to 9021 at 600,504", "scene change to 1000 at 696,312"},
      // Down the village road's west arm into the field, west along its path
      // to (370, 610), where the view stands at the field's left edge, and
      // into the path's end.
      {"scene_change_field_back",
       "5700 move 200 400\n5800 click 200 400\n5900 wait msg 49\n6000 wait req 114\n6100 wait map\n"
       "6200 wait arrived\n6300 move 260 360\n6400 click 260 360\n6450 wait req 6\n6500 wait arrived\n6600 move 60 "
       "300\n"
       "6700 click 60 300\n",
       "scene change to 1234", "scene change to 9021 at 408,504"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.folder);
    auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld(c.folder);
    ASSERT_NE(gate.port, 0);
    const std::string script = std::string(zu::test::kIntoTheWorld) +
                               "5000 wait map\n5100 move 700 215\n5200 click 700 215\n5300 wait msg 49\n"
                               "5400 wait req 114\n5500 wait map\n5600 wait arrived\n" +
                               c.walks + "7000 wait msg 49\n7100 wait req 114\n7200 wait map\n7300 wait arrived\n" +
                               "7340 dump " + (root / "back.png").string() + "\n7400 quit\n";
    const int rc = zu::test::PlayClient(client.string(), gate.port, "traveller", script, (root / "input").string(),
                                        90000, zu::test::SteppedClockEnv(gate.clockPort));
    EXPECT_EQ(rc, 0);
    const std::string transcript = zu::test::ReadFileText(gate.transcript);
    const size_t away = transcript.find(c.away);
    ASSERT_NE(away, std::string::npos) << transcript;
    const size_t back = transcript.find(c.back, away);
    ASSERT_NE(back, std::string::npos) << transcript;
    EXPECT_NE(transcript.find("REQ 114", back), std::string::npos) << transcript.substr(back);
  }
}

// By the lake of the sample town: the view shows the water with its coast
// pieces on the north shore, the house and the arch over the road (the map
// parts, read from the part catalogue), and the water moves through its
// phases. Frames: build/test-tmp/lake_shore/*.png.
TEST(SceneChange, TheLakeShoreShowsItsMovingWaterAndTheMapParts) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("lake_shore");
  ASSERT_NE(gate.port, 0);
  // The frames are taken once the server has said the scene is ready, so a
  // slow start cannot catch the lake before it is drawn.
  std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait map\n";
  for (int i = 0; i < 4; ++i)
    script +=
        std::to_string(5040 + 100 * i) + " dump " + (root / ("shore_" + std::to_string(i) + ".png")).string() + "\n";
  script += "5400 quit\n";
  // On the test's clock the four dumps lie five frames apart, which the
  // water's phase (a new one every seven frames) cannot all sit out.
  const int rc = zu::test::PlayClient(client.string(), gate.port, "shore1", script, (root / "input").string(),
                                      zu::test::kSteppedClientLimitMs, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  // The view's origin is (728, 300): the lake's rows 11 to 14 lie at screen
  // y 228..420, its columns 27 to 30 at x 568..760.
  std::vector<zu::test::RgbPicture> frames(4);
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(zu::test::DecodeDumpedPng(
        zu::test::ReadFileText((root / ("shore_" + std::to_string(i) + ".png")).string()), frames[i]));
  int moved = 0, colours = 0;
  const auto first = frames[0].At(5, 5);
  for (int32_t y = 250; y < 410; y += 8)
    for (int32_t x = 580; x < 740; x += 8) {
      const auto a = frames[0].At(x, y);
      for (int i = 1; i < 4; ++i) {
        const auto b = frames[i].At(x, y);
        moved += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    }
  for (int32_t y = 0; y < 420; y += 20)
    for (int32_t x = 0; x < 740; x += 20) {
      const auto c = frames[0].At(x, y);
      colours += c.r != first.r || c.g != first.g || c.b != first.b;
    }
  EXPECT_GT(moved, 0) << "the water keeps still";
  EXPECT_GT(colours, 20);
  // The house of tile (20, 10), anchored 48 and 96 pixels up and left of
  // its tile, shows its red roof at screen (184..328, 84..140).
  const auto roof = frames[0].At(256, 112);
  EXPECT_GT(roof.r, 2 * roof.g) << "the house is not drawn: " << int(roof.r) << "," << int(roof.g) << ","
                                << int(roof.b);
}
