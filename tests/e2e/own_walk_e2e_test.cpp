// The own character walks in the sample town: a click behind a house finds
// the way around it, the walk requests follow the stretches, and the
// character arrives at the clicked pixel. Frames of the walk are written
// beside the test's data (build/test-tmp/own_walk/walk_*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct TWalkRequest {
  int fromX, fromY, toX, toY;
};

// The REQ 6 lines of a transcript: from x, from y, to x, to y (16 bits each).
std::vector<TWalkRequest> WalkRequests(const std::string &transcript) {
  std::vector<TWalkRequest> out;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("REQ 6 ", 0) != 0)
      continue;
    std::istringstream hex(line.substr(6));
    std::vector<int> b;
    for (std::string byte; hex >> byte;)
      b.push_back(std::stoi(byte, nullptr, 16));
    if (b.size() >= 8)
      out.push_back({b[0] | b[1] << 8, b[2] | b[3] << 8, b[4] | b[5] << 8, b[6] | b[7] << 8});
  }
  return out;
}

// The gaps the gateway saw between consecutive walk requests (ms).
std::vector<int> WalkGaps(const std::string &transcript) {
  std::vector<int> out;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("WALK GAP ", 0) == 0)
      out.push_back(std::stoi(line.substr(9)));
  return out;
}

// The house up and left of the start: tiles 5..7 of tile row 2 (48-pixel
// tiles).
bool InHouse(int x, int y) { return x >= 240 && x < 384 && y >= 96 && y < 144; }

// Behind that house's right end, on the walkable row under the map's
// blocked border; the way there leads up the lane between the two houses.
// No one of the town comes near: the constable keeps his post (624, 240),
// and his name and figure, which take clicks, reach at most 40 pixels left
// of it; the bandit keeps near the inn, the walker to and fro on y 170
// east of the lane, and the inn master stands below the house, off the
// lane.
constexpr int kBehindX = 350, kBehindY = 60;

} // namespace

TEST(OwnWalk, AClickBehindAHouseWalksAroundItToTheClickedPixel) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("own_walk");
  ASSERT_NE(gate.port, 0);
  // The view stands at the map's corner, so screen pixels are map pixels;
  // left of the screen's centre it stays there. The character starts at
  // (400, 300). The click waits until the sample's archiving notice (which
  // drops a running route) has passed: the chat sample's last message, the
  // wave (19), comes after it.
  const std::string behind = std::to_string(kBehindX) + " " + std::to_string(kBehindY);
  std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5010 wait msg 19\n5100 move " + behind +
                       "\n5200 click " + behind + "\n";
  // Frames a second apart while the route is walked, for a look: their
  // times are what they show.
  for (int i = 0; i < 5; ++i)
    script +=
        std::to_string(5500 + 1000 * i) + " dump " + (root / ("walk_" + std::to_string(i) + ".png")).string() + "\n";
  // Arrived: a click a little further along the row walks from where the
  // character stands. It stays above the inn master's name, which is drawn
  // over the house from y 62 down and x 296 to 328, and takes a click as
  // he would.
  const std::string along = std::to_string(kBehindX - 40) + " " + std::to_string(kBehindY - 4);
  script += "9600 wait arrived\n9640 dump " + (root / "walk_end.png").string() + "\n9700 click " + along +
            "\n9800 wait req 6\n9900 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "hero", script, (root / "input").string(), 90000,
                                      zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  const std::vector<TWalkRequest> walks = WalkRequests(transcript);
  ASSERT_GE(walks.size(), 3u) << transcript;
  // The first stretch ends at the centre of a corner cell, not at the target.
  EXPECT_EQ(walks[0].fromX, 400);
  EXPECT_EQ(walks[0].fromY, 300);
  EXPECT_FALSE(walks[0].toX == kBehindX && walks[0].toY == kBehindY);
  EXPECT_EQ(walks[0].toX % 16, 8);
  EXPECT_EQ(walks[0].toY % 16, 8);
  // Every stretch ends outside the house; the last walk of the route is to
  // the clicked pixel itself.
  for (const TWalkRequest &w : walks)
    EXPECT_FALSE(InHouse(w.toX, w.toY)) << w.toX << "," << w.toY;
  const TWalkRequest &last = walks[walks.size() - 2];
  EXPECT_EQ(last.toX, kBehindX);
  EXPECT_EQ(last.toY, kBehindY);
  // The click after the walk starts where the character arrived.
  EXPECT_EQ(walks.back().fromX, kBehindX);
  EXPECT_EQ(walks.back().fromY, kBehindY);
  EXPECT_NE(walks.back().toX, kBehindX);
  // The stretches follow each other faster than the walk requests may: the
  // server sees them at least 600 ms apart (less a frame of delivery).
  const std::vector<int> gaps = WalkGaps(transcript);
  ASSERT_EQ(gaps.size(), walks.size() - 1) << transcript;
  for (int gap : gaps)
    EXPECT_GE(gap, 580) << transcript;
  EXPECT_TRUE(fs::exists(root / "walk_1.png"));
}
