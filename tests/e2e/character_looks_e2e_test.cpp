// Characters with looks of their own in the sample town: a "petkeeper"
// account sees a tamer walk across the square with his pet trotting after
// him, a player with a glowing pet and the ranking champion in his ranking
// body, and later the pet keeper's aura. Frames are written beside the test's data
// (build/test-tmp/character_looks/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

zu::test::RgbPicture Load(const fs::path &path) {
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(path.string()), p)) << path;
  return p;
}

// Pixels of a screen box that changed clearly between two frames.
int32_t Changed(const zu::test::RgbPicture &a, const zu::test::RgbPicture &b, int32_t x0, int32_t y0, int32_t x1,
                int32_t y1) {
  int32_t n = 0;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return n;
}

} // namespace

TEST(CharacterLooks, PetsFollowTheirOwnersAndTheChampionShowsHisRankingBody) {
  const fs::path root = zu::test::FreshTestFolder("character_looks");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const auto dump = [&](int at, const char *file) {
    return std::to_string(at) + " dump " + (root / file).string() + "\n";
  };
  // Each frame is taken at its moment of the gateway's play: before the
  // newcomers, once the champion's ranking has come (the three stand in
  // the view), 300 ms into the tamer's walk (20031, 3f 4e in the
  // transcript), and once the keeper's aura has burst out.
  const std::string script = std::string(zu::test::kIntoTheWorld) + dump(5300, "before.png") + "5400 wait msg 47\n" +
                             dump(5600, "standing.png") + "5700 wait gate MSG 6 3f 4e 00 00\n" +
                             dump(6000, "walking.png") + "6100 wait gate MSG 188 41\n" + dump(6400, "aura.png") +
                             "6500 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "petkeeper1", script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("looks: a tamer"), std::string::npos) << t;
  const zu::test::RgbPicture before = Load(root / "before.png");
  const zu::test::RgbPicture standing = Load(root / "standing.png");
  const zu::test::RgbPicture walking = Load(root / "walking.png");
  // The newcomers stand in the view, and the tamer and his pet move on.
  EXPECT_GT(Changed(before, standing, 0, 0, 800, 600), 2000);
  EXPECT_GT(Changed(standing, walking, 0, 0, 800, 600), 300);
  // The pet keeper's aura bursts out around him.
  EXPECT_GT(Changed(walking, Load(root / "aura.png"), 0, 0, 800, 600), 1000);
}
