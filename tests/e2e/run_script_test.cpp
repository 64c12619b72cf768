// What scripts/run builds: the client and the two tools it runs with, and
// of the test support only the fixture builders that the sample data
// generator paints with.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace {

// The ninja rule that links `target`, with its continuation lines.
std::string LinkRule(const std::string &ninja, const std::string &target) {
  const std::string head = "build " + target + ":";
  std::size_t at = ninja.find("\n" + head);
  if (at == std::string::npos)
    return {};
  ++at;
  const std::size_t end = ninja.find("\n\n", at);
  return ninja.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(RunScript, TheSampleGeneratorLinksNoTestSupportBeyondItsBuilders) {
  const std::string ninja = zu::test::ReadFileText(zu::test::BuildDir() + "/build.ninja");
  if (ninja.empty())
    GTEST_SKIP() << "not a Ninja build";
  const std::string rule = LinkRule(ninja, "mkdata");
  ASSERT_FALSE(rule.empty());
  EXPECT_EQ(rule.find("lanyu_test_support"), std::string::npos) << rule.substr(0, 400);
  EXPECT_NE(rule.find("lanyu_sample_builders"), std::string::npos);
}

} // namespace
