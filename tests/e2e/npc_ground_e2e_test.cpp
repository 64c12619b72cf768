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
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("npc_ground");
  ASSERT_NE(gate.port, 0);
  // The view stands at the map's corner, so screen pixels are map pixels.
  // The elder stands at (624, 384); his name plate lies 82 pixels above his
  // feet, 40 to the left. The burst flies from (550, 340); its first item
  // lands at (500, 320). The own character stands at (400, 300).
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait map\n5040 dump " + (root / "npcs.png").string() + "\n";
  script += "5100 move 598 308\n5300 click 598 308\n5400 wait talk\n";
  // The burst (169) comes after the world entry and its items fly for a
  // while on the client's clock before they land: the frame and the drag
  // wait until they lie on the ground.
  script += "5410 wait msg 169\n5420 wait items 1\n5460 dump " + (root / "landed.png").string() + "\n";
  // The elder's talk stands in the dialogue window: its arrow closes it.
  script += "5660 move 608 300\n5760 click 608 300\n5860 wait not talk\n";
  script += "5960 move 496 316\n6160 down 496 316\n6360 move 450 290\n6560 move 400 270\n";
  script += "6760 dump " + (root / "dragging.png").string() + "\n6960 up 400 270\n";
  script += "7060 wait req 15\n7260 dump " + (root / "picked.png").string() + "\n7360 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "treasure1", script, (root / "input.txt").string(),
                                      90000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(transcript.find("event 1 confirmed"), std::string::npos) << "the elder was clicked\n" << transcript;
  // Item 20001, value 1, quality 0 at (500, 320).
  EXPECT_NE(transcript.find("REQ 15 21 4e 01 00 00 f4 01 40 01"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("picked up 20001"), std::string::npos);
}

// The bandit of the sample town rests on the grass south of the square,
// below and east of the arrival point: once the own character has been in
// the scene long enough he spots it (request 130), the server sends him
// after it (162), he reaches it, and after the catch he gives up (131) and
// goes home on the server's word.
TEST(NpcGround, TheBanditSpotsTheCharacterChasesItAndGivesUp) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("npc_hunter");
  ASSERT_NE(gate.port, 0);
  std::string script = std::string(zu::test::kIntoTheWorld);
  // He rests while the town stands; the chase is taken once the server has
  // sent him after the character.
  script += "5000 wait map\n5040 dump " + (root / "resting.png").string() + "\n";
  script += "5100 wait msg 162\n5500 dump " + (root / "chase.png").string() + "\n";
  // He gives up after the catch (131) and the server sends him back to rest
  // (161); he is taken once he stands at home again.
  script += "5600 wait req 131\n5700 wait msg 161\n5710 wait home 0\n5750 dump " + (root / "home.png").string() +
            "\n5800 quit\n";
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
