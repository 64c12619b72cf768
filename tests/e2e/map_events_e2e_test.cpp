// The map events of the sample town end to end: the own character walks up
// to the inn master, whose question opens in the dialogue window; the first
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

// Where the first line that starts with `start` begins, or npos.
size_t LineAt(const std::string &transcript, const std::string &start) {
  std::istringstream lines(transcript);
  size_t pos = 0;
  for (std::string line; std::getline(lines, line); pos += line.size() + 1)
    if (line.rfind(start, 0) == 0)
      return pos;
  return std::string::npos;
}

} // namespace

TEST(MapEvents, TheInnMastersQuestionHisConfirmedReplyAndTheDoor) {
  const fs::path root = zu::test::FreshTestFolder("map_events");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / (name + ".png")).string(); };
  // The view stays at the map's corner, so screen pixels are map pixels.
  // The inn master stands at (336, 192): the click goes to his feet. The
  // dialogue window lies at (100, 100): its first answer row at (305, 330),
  // the NPC's arrow at (590, 290). The door is the walk-in area of tiles
  // (14, 4)..(15, 4).
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "11500 move 318 222\n11600 click 318 222\n"
                             "14500 dump " +
                             shot("1_question") +
                             "\n14700 move 320 336\n14800 click 320 336\n"
                             "16500 dump " +
                             shot("2_reply") +
                             "\n16700 move 608 300\n16800 click 608 300\n"
                             "17500 move 700 215\n17600 click 700 215\n"
                             "25500 dump " +
                             shot("3_village") + "\n26000 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "innguest", script, (root / "input").string(), 90000);
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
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
