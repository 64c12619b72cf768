// Each account plays a role of its own id, and what the client keeps per
// role id stays with it: two accounts log in one after the other from one
// client folder; the first folds the HUD with Esc and leaves, the second
// comes in unfolded, and the first comes back folded. Frames are dumped
// beside the test's data (build/test-tmp/own_role_ids/roles_*.png) for a
// look.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(OwnRoleIds, TwoAccountsPlayRolesOfTheirOwnIdAndOnesFoldStaysWithIt) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("own_role_ids");
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("roles_" + name + ".png")).string(); };
  // Plays `account` into the world and dumps the standing town as `name`,
  // after folding it with Esc when `fold`; then leaves, which saves the
  // role's settings. The login answer's role id.
  const auto play = [&](const std::string &account, const std::string &name, bool fold) {
    const std::size_t before = zu::test::ReadFileText(gate.transcript).size();
    std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5040 wait still\n";
    if (fold)
      script += "5100 key 27\n5140 wait still\n";
    script += "5200 dump " + shot(name) + "\n5300 quit\n";
    EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, account, script, (root / ("input_" + name)).string(),
                                   120000, zu::test::SteppedClockEnv(gate.clockPort)),
              0)
        << account;
    return zu::test::LoginRoleId(zu::test::ReadFileText(gate.transcript), before);
  };
  // The first command button (blue) stands in the slot rows while the HUD
  // is unfolded.
  const auto rowsShown = [&](const std::string &name) {
    zu::test::RgbPicture p;
    if (!zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot(name)), p))
      return false;
    const auto c = p.At(195, 505);
    return c.b > 120 && c.b > c.r + 80;
  };

  const int32_t first = play("hero", "1_first_folded", true);
  const int32_t second = play("heroine", "2_second", false);
  const int32_t again = play("hero", "3_first_again", false);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(again, first) << "an account keeps its role's id";
  EXPECT_FALSE(rowsShown("1_first_folded"));
  EXPECT_TRUE(rowsShown("2_second")) << "the other role's fold does not carry over";
  EXPECT_FALSE(rowsShown("3_first_again")) << "the role's own fold comes back";
}
