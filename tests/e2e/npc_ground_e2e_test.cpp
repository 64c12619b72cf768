// NPCs and ground items of the sample town end to end: the client clicks
// the village elder (whose talk needs the server's word, request 107),
// waits for a burst of items to land, drags one onto the own character (the
// pick-up, request 15) and gets it. Frames are written beside the test's
// data (build/test-tmp/npc_ground/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

TEST(NpcGround, ClickingAnNpcAndDraggingABurstItemOntoTheOwnCharacterSendTheirRequests) {
  const fs::path root = zu::test::FreshTestFolder("npc_ground");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  // The view stands at the map's corner, so screen pixels are map pixels.
  // The elder stands at (288, 432); his name plate lies 82 pixels above his
  // feet, 40 to the left. The burst flies from (550, 340); its first item
  // lands at (620, 310). The own character stands at (400, 300).
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait map\n9000 dump " + (root / "npcs.png").string() + "\n";
  script += "9500 move 262 356\n9700 click 262 356\n9800 wait talk\n";
  // The burst's items fly for a while on the client's clock before they land.
  script += "12000 dump " + (root / "landed.png").string() + "\n";
  // The elder's talk stands in the dialogue window: its arrow closes it.
  script += "12200 move 608 300\n12300 click 608 300\n";
  script += "12500 move 616 306\n12700 down 616 306\n12900 move 520 290\n13100 move 400 270\n";
  script += "13300 dump " + (root / "dragging.png").string() + "\n13500 up 400 270\n";
  script += "13600 wait req 15\n13800 dump " + (root / "picked.png").string() + "\n13900 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "treasure1", script, (root / "input.txt").string(),
                                      90000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(transcript.find("event 1 confirmed"), std::string::npos) << "the elder was clicked\n" << transcript;
  // Item 20001, value 1, quality 0 at (620, 310).
  EXPECT_NE(transcript.find("REQ 15 21 4e 01 00 00 6c 02 36 01"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("picked up 20001"), std::string::npos);
}

// The bandit of the sample town rests near the inn, east of the arrival
// point: once the own character has been in the scene long enough he spots
// it (request 130), the server sends him after it (162), he reaches it, and
// after the catch he gives up (131) and goes home on the server's word.
TEST(NpcGround, TheBanditSpotsTheCharacterChasesItAndGivesUp) {
  const fs::path root = zu::test::FreshTestFolder("npc_hunter");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "7000 dump " + (root / "resting.png").string() + "\n";
  script += "15000 dump " + (root / "chase.png").string() + "\n";
  // He gives up after the catch (131) and the server sends him back to rest
  // (161).
  script += "15100 wait req 131\n15200 wait msg 161\n16000 dump " + (root / "home.png").string() + "\n16100 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "hunter1", script, (root / "input.txt").string(),
                                      90000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  // The bandit is the scene's first hunter: id 0, sent low byte first.
  const size_t spotted = transcript.find("REQ 130 00 00");
  ASSERT_NE(spotted, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("hunter 0 spotted the character"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("REQ 131 00 00", spotted), std::string::npos) << "he gives up after the catch\n"
                                                                          << transcript;
}
