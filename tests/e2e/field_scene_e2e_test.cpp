// The own character is set down on the sample field of 20-pixel cells: the
// client takes the field's record from the newer of its two scene data
// packages (the older one has no ground picture and no elements) and draws
// the meadow with its pond, trees and windmill; the gateway puts a flashing
// halo on the character, whose end the client reports. Ctrl+M then opens the
// world map with the marks the gateway reports. The frames are written
// beside the test's data (build/test-tmp/field_scene/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/reference_frames.h"

namespace fs = std::filesystem;

TEST(FieldScene, TheFieldIsDrawnFromTheNewestPackageAndItsElementsMove) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("field_scene");
  ASSERT_NE(gate.port, 0);
  // The gateway moves the character 6 s after the world shows: the frames
  // are dumped once the field stands (the second scene-ready message and
  // the map) and its own corpse list (the second; the town's corpses lie
  // until it comes) has come, 600 ms apart; once the halo it started has run out (the
  // client reports it, request 159), the world map is opened and taken once
  // its marks (149) have come.
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait 2 msg 49\n5010 wait map\n5020 wait 2 msg 66\n5040 dump " +
                             (root / "field1.png").string() + "\n5640 dump " + (root / "field2.png").string() +
                             "\n5700 wait req 159\n6040 key 77 ctrl\n6060 wait msg 149\n6160 dump " +
                             (root / "worldmap.png").string() + "\n6260 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "fielder", script, (root / "input").string(), 90000,
                                      zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  const size_t moved = transcript.find("to the field");
  ASSERT_NE(moved, std::string::npos) << transcript;
  // The client answers the scene ready on the field.
  EXPECT_NE(transcript.find("REQ 114", moved), std::string::npos) << transcript.substr(moved);
  const zu::test::RgbPicture a = zu::test::LoadDumpedFrame(root / "field1.png"),
                             b = zu::test::LoadDumpedFrame(root / "field2.png");
  // The field and the world map match their reference pictures.
  EXPECT_EQ(zu::test::CompareWithReference((root / "field1.png").string(), "field"), "");
  EXPECT_EQ(zu::test::CompareWithReference((root / "worldmap.png").string(), "world_map"), "");
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(b.width, 800);
  // The view is centred on the character at (520, 560): the scene pixel
  // (x, y) is at (x - 120, y - 290). The pond (centre (860, 300)) is water,
  // which only the newer record's ground has.
  const auto pond = a.At(860 - 120, 300 - 290 + 40);
  EXPECT_GT(pond.b, 120) << int(pond.r) << "," << int(pond.g) << "," << int(pond.b);
  EXPECT_LT(pond.r, 120);
  // The windmill at (380, 380), 80 x 120, stands on the field: its stone
  // tower shows in both frames. (Its sails turn between frames drawn apart;
  // a loaded machine may hand both dumps the same frame, so the turning is
  // left to the scene tests.)
  for (const zu::test::RgbPicture *p : {&a, &b}) {
    int tower = 0;
    for (int32_t y = 380 - 290 + 60; y < 380 - 290 + 110; ++y)
      for (int32_t x = 380 - 120 + 25; x < 380 - 120 + 55; ++x) {
        const auto c = p->At(x, y);
        tower += c.r > 140 && c.g > 130 && c.b > 110 && c.r < 200;
      }
    EXPECT_GT(tower, 100);
  }
  // The chat window's lines lie on the field's ground with nothing behind
  // them: the ground under their column leaves its green channel lines
  // readable, as the guidelines count it (4.5 to 1). The bright grass of
  // the sample field left them at 3 to 1 and less.
  const int faint = zu::test::FaintGroundBehindChatLines(a, 0x07E0);
  EXPECT_GE(faint, 0);
  EXPECT_LT(faint, 5) << "percent of the ground under the chat";
  // The halo of three seconds ran out and the client said so.
  EXPECT_NE(transcript.find("overlay 1 ended", moved), std::string::npos) << transcript.substr(moved);
  // Ctrl+M asks the server for the marks of the world map, and the map
  // shows its paper instead of the field.
  EXPECT_NE(transcript.find("map marks", moved), std::string::npos) << transcript.substr(moved);
  const zu::test::RgbPicture map = zu::test::LoadDumpedFrame(root / "worldmap.png");
  const auto paper = map.At(400, 300);
  EXPECT_GT(paper.r, 150) << int(paper.r) << "," << int(paper.g) << "," << int(paper.b);
  EXPECT_GT(paper.g, 150);
  EXPECT_LT(paper.b, paper.r);
}
