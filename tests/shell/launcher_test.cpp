/*
 * Checks how ParseLauncherArgs turns launcher words into an accepted or refused start, with the
 * token to match passed in by the caller. Split cuts a readable line into those words. The first
 * test looks at acceptance alone, and the others also read the values, flags and secret positions
 * in the returned result.
 */
#include <gtest/gtest.h>

#include "shell/startup/launcher.h"

using namespace zu;

namespace {
// Runs of blanks give no empty words: in "a  b" the second blank is found with i = 2 and j = 2,
// nothing is pushed, and i moves on to 3. An empty line gives an empty list.
std::vector<std::string> Split(const std::string &line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string::npos)
      j = line.size();
    if (j > i)
      out.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return out;
}
} // namespace

TEST(LauncherArgs, AcceptsOnlyTokenAddressAndPortTogether) {
  // The table also fixes that switch order and letter case do not matter, that unknown words are
  // passed over, and that a repeated -r replaces the earlier token, so the final "nope" refuses
  // its line.
  struct Case {
    const char *line;
    bool accepted;
  } cases[] = {
      {"", false},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport 7000", true},
      {"-R QMVT -GWSIP 127.1.0.1 -GwsPort 7000", true},
      {"-r QmVt -gwsport 7000 -gwsip 127.1.0.1", true},
      {"-r qmvx -gwsip 127.1.0.1 -gwsport 7000", false},
      {"-gwsip 127.1.0.1 -gwsport 7000", false},
      {"-r qmvt -gwsport 7000", false},
      {"-r qmvt -gwsip 127.1.0.1", false},
      {"-r -gwsip 127.1.0.1 -gwsport 7000", false}, // "-gwsip" is taken as the token
      {"qmvt -gwsip 127.1.0.1 -gwsport 7000", false},
      {"-r qmvt -gwsport 7000 -gwsip", false}, // a switch without its value gives no address
      {"x y -r qmvt z -gwsip 1.2.3.4 -showlog -gwsport 9", true},
      {"-r qmvt -gwsip 1.2.3.4 -gwsport 9 -r nope", false},
      // Values that cannot be a gateway are refused like missing ones.
      {"-r qmvt -gwsip 127.1.0.1 -gwsport 99999", false},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport 65535", true},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport abc", false},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport 0", false},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport -7", false},
      {"-r qmvt -gwsip 127.1.0.1 -gwsport 70x", false},
      {"-r qmvt -gwsip notanip -gwsport 7000", false},
      {"-r qmvt -gwsip 1.2.3 -gwsport 7000", false},
      {"-r qmvt -gwsip 1.2.3.256 -gwsport 7000", false},
      {"-r qmvt -gwsip 1.2.3.4.5 -gwsport 7000", false},
      {"-r qmvt -gwsip 1..3.4 -gwsport 7000", false},
      {"-r qmvt -gwsip 1.2.3.4. -gwsport 7000", false},
      {"-r qmvt -gwsip 010.2.3.4 -gwsport 7000", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseLauncherArgs(Split(c.line), "qmvt").accepted(), c.accepted) << c.line;
}

TEST(LauncherArgs, TakesEveryValueAndSwitch) {
  auto cl = ParseLauncherArgs(Split("-lsname LS -gwsname GW -r qmvt -gwsip 127.1.0.1 -gwsport 7001 "
                                    "-ACCOUNT abc -Password pw -showcontract -SHOWLOG"),
                              "qmvt");
  EXPECT_TRUE(cl.accepted());
  EXPECT_EQ(cl.values.lsName, "LS");
  EXPECT_EQ(cl.values.gwsName, "GW");
  EXPECT_EQ(cl.values.gwsIp, "127.1.0.1");
  EXPECT_EQ(cl.values.gwsPort, 7001);
  EXPECT_EQ(cl.values.account, "abc");
  EXPECT_EQ(cl.values.password, "pw");
  EXPECT_TRUE(cl.showContract);
  EXPECT_TRUE(cl.showLog);
  ASSERT_EQ(cl.secretArgs.size(), 1u);
  // Positions count from 0 over the split words, so 13 is "pw", the word after -Password. The size
  // is asserted first because indexing an empty list is undefined.
  EXPECT_EQ(cl.secretArgs[0], 13u);
}

TEST(LauncherArgs, TheTokenIsASetting) {
  auto cl = ParseLauncherArgs(Split("-r other -gwsip 127.1.0.1 -gwsport 7000"), "OTHER");
  EXPECT_TRUE(cl.accepted());
  EXPECT_EQ(cl.values.gwsPort, 7000);
  EXPECT_FALSE(cl.showContract);
  // A port that is not a number leaves the field at 0.
  EXPECT_EQ(ParseLauncherArgs(Split("-r other -gwsip 127.1.0.1 -gwsport x"), "OTHER").values.gwsPort, 0);
}
