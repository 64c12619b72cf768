// The map events of the sample town end to end: the player clicks the inn
// master, whose question opens in the dialogue window; the first
// answer runs his reply, which the server confirms first (request 107,
// message 125) and whose arrow closes the dialogue; then the town's door
// asks for the ferry village (request 8) and the client takes the new
// scene. Frames are written beside the test's data
// (build/test-tmp/map_events/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

using zu::test::LineAt;

} // namespace

TEST(MapEvents, TheInnMastersQuestionHisConfirmedReplyAndTheDoor) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("map_events");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  // The view stays at the map's corner, so screen pixels are map pixels.
  // The inn master stands at (336, 144): the click goes to his name (from
  // 40 left of his feet, 82 over them). The
  // dialogue window lies at (100, 100): its first answer row at (305, 330),
  // the NPC's arrow at (590, 290). The door is the walk-in area of tiles
  // (14, 4)..(15, 4). Each step waits for what it needs: the town and the
  // end of the account's night at the inn (its last message, a refused
  // pill), his question, the server's agreement, the village standing.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait map\n5050 wait msg 176\n5100 move 304 69\n5200 click 304 69\n5300 wait question\n"
      "5340 dump " +
      shot("1_question") +
      "\n5400 move 320 336\n5500 click 320 336\n5600 wait msg 125\n"
      "5640 dump " +
      shot("2_reply") +
      "\n5700 move 608 300\n5800 click 608 300\n5900 wait gone Tzu_TalkForm\n"
      "6000 move 700 215\n6100 click 700 215\n6200 wait msg 49\n6300 wait map\n"
      "6340 dump " +
      shot("3_village") + "\n6400 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "innguest", script), 0);
  const std::string t = w.Transcript();
  // The question runs on the client; its answer's event has a condition,
  // so the server is asked first (request 107) and agrees (message 125).
  const size_t confirm = LineAt(t, "REQ 107 ");
  ASSERT_NE(confirm, std::string::npos) << t;
  EXPECT_NE(t.find("event 5 confirmed"), std::string::npos) << t;
  // The reply was read and closed: the door answers the walk and the
  // character arrives in the ferry village.
  const size_t change = LineAt(t, "REQ 8 ");
  ASSERT_NE(change, std::string::npos) << t;
  EXPECT_LT(confirm, change);
  EXPECT_NE(t.find("scene change to 9021 at 600,504", change), std::string::npos) << t.substr(change);
  for (const char *name : {"1_question", "2_reply", "3_village"})
    EXPECT_TRUE(fs::exists(shot(name))) << name;
}
