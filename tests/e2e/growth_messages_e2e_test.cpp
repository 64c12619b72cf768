// The learning, rest, partner and self-made-art messages of the local
// gateway reach the whole client: each account plays its messages into the
// sample town and the client stays up to quit. A frame after the messages
// is written beside the test's data (build/test-tmp/growth_<account>/*.png)
// for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char *account;
  const char *logLine;
  std::vector<const char *> messages; // "MSG <id> " prefixes the gateway sent
};

class GrowthMessages : public ::testing::TestWithParam<Case> {};

TEST_P(GrowthMessages, ReachTheClient) {
  const Case &c = GetParam();
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld(std::string("growth_") + c.account);
  ASSERT_NE(gate.port, 0) << "the gateway did not start";
  // The run ends once every message the case looks for has been taken
  // (as many of an id as the case lists).
  std::map<std::string, int> ids;
  for (const char *m : c.messages)
    ++ids[std::string(m).substr(4, std::string(m).find(' ', 4) - 4)];
  std::string script = zu::test::kIntoTheWorld;
  for (const auto &[id, n] : ids)
    script += "5000 wait " + std::to_string(n) + " msg " + id + "\n";
  script += "5200 dump " + (root / "after.png").string() + "\n5300 quit\n";
  EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, c.account, script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find(c.logLine), std::string::npos) << t;
  for (const char *m : c.messages)
    EXPECT_NE(t.find(m), std::string::npos) << m << "\n" << t;
  EXPECT_TRUE(fs::exists(root / "after.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, GrowthMessages,
    ::testing::Values(
        Case{"learner",
             "learning: steps",
             {"MSG 99 ", "MSG 104 ", "MSG 111 ", "MSG 112 ", "MSG 128 ", "MSG 143 ", "MSG 122 ", "MSG 153 "}},
        Case{"innguest", "rest: inn", {"MSG 95 01 01", "MSG 95 02 01", "MSG 153 01", "MSG 153 02", "MSG 176 08 01"}},
        Case{"partner", "partner: bond", {"MSG 179 09 ", "MSG 179 0b ", "MSG 179 02 ", "MSG 179 04"}},
        Case{"artmaker",
             "self-made arts: list",
             {"MSG 182 03 ", "MSG 182 04 01", "MSG 182 10 ", "MSG 182 0d 01", "MSG 182 12 03"}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.account); });

} // namespace
