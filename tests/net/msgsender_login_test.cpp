// The request builder's core: sequence numbers, the login, account and chat
// requests.
#include "msgsender_fixture.h"

#include "net/nettext.h"
#include "shell/startup/launcher.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

using O = Outcome;

// Runs the sender against known version and launcher globals. SetUp lets the base fixture prepare
// first, then saves both globals and overwrites them; TearDown puts them back before the base
// tears down, so a test may change either one. zu_Role is released here as well, because the
// points test creates it and does not clean up after itself.
class LoginRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    savedVersion = TFileVersion.Version;
    savedAccount = Launcher.account;
    // The blanks matter: the login rows expect w:7 '1,0,0,1', so the sender has to strip them from
    // the version text.
    TFileVersion.Version = "1, 0, 0, 1";
    Launcher.account.clear();
  }
  void TearDown() override {
    TFileVersion.Version = savedVersion;
    Launcher.account = savedAccount;
    zu_Role.reset();
    MsgSenderTest::TearDown();
  }
  std::string savedVersion, savedAccount;
};

// A row holds a label, a call and the records it must queue; {} means none. Hex pairs are single
// bytes, w: is a 16-bit and d: a 32-bit field, low byte first. Login with "Ab C12" loses its blank
// and capitals, then its digits are padded to eight, so abc and 00000012 give a length of 11.
TEST_F(LoginRequests, EachBuilderLaysOutItsFields) {
  const std::string longChat(4000, 'x');
  // 65535 is the largest length a w: prefix can hold, so this text must pass and the same text
  // plus one byte must be refused. Fields with a one-byte length turn at 255 and 256 instead.
  const std::string str16Max(65535, 'a');
  CheckAll({
      {"login normalises the account and lower-cases without blanks",
       [](auto &s) { s.SendLogin("Ab C12", "Pa ss"); },
       {"01 00 w:11 'abc00000012' w:4 'pass' w:7 '1,0,0,1'"}},
      {"login of an empty account",
       [](auto &s) { s.SendLogin("", "p"); },
       {"01 00 w:8 '00000000' w:1 'p' w:7 '1,0,0,1'"}},
      {"remote address while not connected", [](auto &s) { s.SendRemoteAddress(); }, {"02 FF"}},
      {"channel chat in GBK", [](auto &s) { s.SendChannelChat(4, std::string(1, '\0'), "你好"); }, {"02 04 00 '你好'"}},
      {"channel chat with one item link",
       [](auto &s) { s.SendChannelChat(1, std::string("\x01\x11\x22\x33\x44\x55", 6), "看"); },
       {"02 01 01 11 22 33 44 55 '看'"}},
      {"channel chat of a long line",
       [&](auto &s) { s.SendChannelChat(2, std::string(1, '\0'), longChat); },
       {"02 02 00 78*4000"}},
      {"channel above 255", [](auto &s) { s.SendChannelChat(256, "", "a"); }, {}, O::Refused},
      {"private chat", [](auto &s) { s.SendPrivateChat(258, std::string(1, '\0'), "hi"); }, {"03 d:258 00 'hi'"}},
      {"private chat to a negative id", [](auto &s) { s.SendPrivateChat(-1, "", "hi"); }, {}, O::Refused},
      {"nearby chat", [](auto &s) { s.SendNearbyChat(std::string(1, '\0'), "嗨"); }, {"04 00 '嗨'"}},
      {"leave game", [](auto &s) { s.SendLeaveGame(); }, {"05"}},
      {"change password",
       [](auto &s) { s.SendChangePassword("Old Pw", "NEW", "n e w"); },
       {"14 w:5 'oldpw' w:3 'new' w:3 'new'"}},
      {"change password with the longest text",
       [&](auto &s) { s.SendChangePassword(str16Max, "", "b"); },
       {"14 w:65535 61*65535 w:0 w:1 'b'"}},
      {"change password above 65535 bytes",
       [&](auto &s) { s.SendChangePassword(str16Max + "a", "", ""); },
       {},
       O::Refused},
      {"tick count", [](auto &s) { s.SendTickCount(70000); }, {"1A d:70000"}},
      {"tick count negative", [](auto &s) { s.SendTickCount(-1); }, {}, O::Refused},
      {"options", [](auto &s) { s.SendOptions("\x01\x02"); }, {"24 01 02"}},
      {"channel settings", [](auto &s) { s.SendChannelSettings("\x03\x01"); }, {"2A 03 01"}},
      {"delete-role check", [](auto &s) { s.SendDeleteRoleCheck("ABC", "DEF"); }, {"33 01 03 'ABC' 'DEF'"}},
      {"delete-role check with 255 bytes",
       [](auto &s) { s.SendDeleteRoleCheck(std::string(255, 'A'), ""); },
       {"33 01 FF 41*255"}},
      {"delete-role check above 255 bytes",
       [](auto &s) { s.SendDeleteRoleCheck(std::string(256, 'A'), ""); },
       {},
       O::Refused},
      {"set second code", [](auto &s) { s.SendSetSecondCode("A b", "X9"); }, {"58 w:2 'ab' w:2 'x9'"}},
      {"confirm codes", [](auto &s) { s.SendConfirmCodes("ab", "c"); }, {"67 SEQ 02 'ab' 01 'c'"}},
      {"confirm codes above 255 bytes",
       [](auto &s) { s.SendConfirmCodes(std::string(256, 'a'), "c"); },
       {},
       O::Refused},
      {"referral adds 5 to its value", [](auto &s) { s.SendReferral(12, 3); }, {"79 d:12 d:8"}},
  });
}

// With a launcher account set, a numeric account gets it as a prefix and is still padded to eight
// digits: x and 42 become x00000042, nine bytes.
TEST_F(LoginRequests, LauncherAccountPrefixesANumericAccount) {
  Launcher.account = "x";
  Check({"numeric account", [](auto &s) { s.SendLogin("42", "p"); }, {"01 00 w:9 'x00000042' w:1 'p' w:7 '1,0,0,1'"}});
}

// The three chat calls must land in priorityQueue, while leave-game shows that an ordinary request
// still goes to normalQueue.
TEST_F(LoginRequests, ChatGoesToThePriorityQueue) {
  sender->SendChannelChat(1, std::string(1, '\0'), "a");
  sender->SendPrivateChat(7, std::string(1, '\0'), "a");
  sender->SendNearbyChat(std::string(1, '\0'), "a");
  sender->SendLeaveGame();
  EXPECT_EQ(zu_Commute->priorityQueue.size(), 3u);
  EXPECT_EQ(zu_Commute->normalQueue.size(), 1u);
}

// Each number must exceed the one before by 1 to 5, so after ten draws from 0 the counter lies
// between 10 and 50.
TEST_F(LoginRequests, SequenceNumbersStepOneToFive) {
  sender->SetSeq(0);
  uint32_t last = 0;
  for (int i = 0; i < 10; ++i) {
    uint32_t v = sender->NextSeq();
    EXPECT_GE(v, last + 1);
    EXPECT_LE(v, last + 5);
    last = v;
  }
}

TEST_F(LoginRequests, SequenceNumberIsOneOnTheSecondServer) {
  zu_Commute->useSecondSocket = true;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sender->NextSeq(), 1u);
  sender->SendConfirmCodes("a", "b");
  std::string r = TakeQueued().at(0);
  // SEQ takes the four bytes after the id byte. The explicit length 4 is needed because the zero
  // bytes would otherwise end the expected string after one character.
  EXPECT_EQ(r.substr(1, 4), std::string("\x01\x00\x00\x00", 4));
}

TEST_F(LoginRequests, RemainingPointsGoToTheChatHistory) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->AccountPoints = 1234;
  sender->ShowRemainingPoints();
  ASSERT_EQ(zu_NoteForm->MessageCount, 1);
  EXPECT_EQ(zu_NoteForm->MessageTexts[0], "系统讯息: 剩下点数:1234    可玩期限：永久免费");
  EXPECT_EQ(zu_NoteForm->LineRecords[0].kind, 12);
  EXPECT_TRUE(TakeQueued().empty());
}

} // namespace
} // namespace zu::test
