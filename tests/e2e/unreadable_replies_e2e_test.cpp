// Replies the client cannot read, played end to end through the local
// gateway's script: a login answer that is empty or too short for what it
// announces, or a message of the login road cut short in its place, ends
// like a refused login (a box, the
// message named in the error log, the login window open again), and a
// battle start with an opponent at the top of the id range enters the
// battle like any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

// Named: the end-to-end tests compile in batches, whose helpers must not meet.
namespace unreadable_replies {

// The login road up to the press of OK; the steps after it count from 800.
constexpr char kToTheLogin[] = "0 wait news\n100 key 32\n200 wait login\n300 move 288 395\n700 click 288 395\n";
// The message box's OK button (the box stands at (300, 200)).
constexpr char kBoxOk[] = "388 308";

std::size_t Occurrences(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

zu::test::SampleWorld ScriptedWorld(const std::string &name, const std::string &gatewayScript) {
  const std::string folder = zu::test::FreshTestFolder(name);
  const std::string script = folder + "/gateway-script";
  EXPECT_TRUE(zu::test::WriteFileText(script, gatewayScript));
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(folder + "/world", 60000, {"--script", script});
  world.steppedClock = true;
  return world;
}

struct UnreadableLogin {
  const char *name;
  const char *reply;  // the gateway's answer to the login request
  const char *logged; // what the error log names
};

class UnreadableLoginReply : public ::testing::TestWithParam<UnreadableLogin> {};

// The box comes, its OK brings the login window back unlocked (no longer
// saying that it waits), and the error log names the message that could
// not be read.
TEST_P(UnreadableLoginReply, EndsLikeARefusedLogin) {
  const UnreadableLogin &c = GetParam();
  zu::test::SampleWorld world =
      ScriptedWorld(std::string("unreadable_login_") + c.name, std::string("on 1 ") + c.reply + "\n");
  ASSERT_NE(world.gate.port, 0);
  const std::string box = world.File("box.png"), back = world.File("login_again.png");
  const std::string script = std::string(kToTheLogin) + "800 wait box\n900 dump " + box + "\n1000 move " + kBoxOk +
                             "\n1100 click " + kBoxOk + "\n1200 wait gone Tzu_MessageForm\n1240 dump " + back +
                             "\n1300 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "day1", script), 0);
  EXPECT_EQ(Occurrences(world.Transcript(), "REQ 1 account="), 1u) << world.Transcript();
  const std::string general = zu::test::ClientLogs(world.client, "Log_");
  EXPECT_EQ(Occurrences(general, "message box: 登录失败：无法读取服务器的回复"), 1u) << general;
  const std::string errors = zu::test::ClientLogs(world.client, "ErrorLog_");
  EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
  EXPECT_NE(errors.find("login: message "), std::string::npos) << errors;
  // The box's dark text stands inside its panel; the login window behind
  // it no longer says that it waits.
  zu::test::RgbPicture shown, again;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(box), shown));
  EXPECT_GT(zu::test::CountNear(shown, 310, 220, 490, 290, 8, 8, 8), 20);
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(back), again));
  EXPECT_LT(zu::test::CountNear(again, 200, 412, 600, 436, 255, 255, 0), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UnreadableLoginReply,
    ::testing::Values(UnreadableLogin{"empty", "send 1", "message 1 (OnLoginReply) failed"},
                      UnreadableLogin{"short_acceptance", "send 1 79 42 bd f2 21", "message 1 (OnLoginReply) failed"},
                      UnreadableLogin{"malformed_referral_prompt", "send 148 07 00",
                                      "message 148 (OnReferrerPrompt) failed"}),
    [](const ::testing::TestParamInfo<UnreadableLogin> &info) { return std::string(info.param.name); });

// A server that takes the login request and answers something else, never
// the login's answer: the window waits the fifty seconds the connection had,
// then ends as a failed connection does (its box, then status 1), naming
// the missing answer in the error log. On the test's clock the wait passes
// as fast as the client can draw it.
TEST(UnansweredLogin, EndsAsAFailedConnectionAfterFiftySeconds) {
  zu::test::SampleWorld world = ScriptedWorld("unanswered_login", "on 1 send 2 07 00\n");
  ASSERT_NE(world.gate.port, 0);
  const std::string script =
      std::string(kToTheLogin) + "800 wait box\n1000 move " + kBoxOk + "\n1100 click " + kBoxOk + "\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "day1", script, 150000), 1);
  EXPECT_EQ(Occurrences(world.Transcript(), "REQ 1 account="), 1u) << world.Transcript();
  const std::string general = zu::test::ClientLogs(world.client, "Log_");
  EXPECT_NE(general.find("message box: connecting fail"), std::string::npos) << general;
  const std::string errors = zu::test::ClientLogs(world.client, "ErrorLog_");
  EXPECT_NE(errors.find("did not answer the login request"), std::string::npos) << errors;
}

// The battle start with the highest opponent id a 32-bit field holds: the
// opponent's id wraps round as the field does, and the battle is entered.
TEST(UnreadableWorldMessage, ABattleStartWithTheTopOpponentIdEntersTheBattle) {
  zu::test::SampleWorld world =
      ScriptedWorld("battle_start_top_opponent",
                    "at 1000 send 209 01 00 ff ff ff 7f 00 00 00 01 00 00 e8 03 00 00 00 00 00 00 00 00 00 00\n");
  ASSERT_NE(world.gate.port, 0);
  const std::string shot = world.File("battle.png");
  EXPECT_EQ(zu::test::PlayInWorld(world, "hero",
                                  std::string(zu::test::kIntoTheWorld) + "5000 wait msg 209\n5100 dump " + shot +
                                      "\n5200 quit\n"),
            0);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_EQ(zu::test::ClientLogs(world.client, "ErrorLog_").find("message 209"), std::string::npos);
}

} // namespace unreadable_replies
