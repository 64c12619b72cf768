// Game-master and table-game requests; game-table, lottery and mini-game
// score requests; social, recharge, duel and other requests.
#include "msgsender_fixture.h"

#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tqi_gmform.h"
#include "net/net_settings.h"
#include "platform/files.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

#include <chrono>
#include <filesystem>

namespace zu::test {
namespace {

using O = Outcome;

// A game socket that reports itself connected to a fixed gateway.
class ConnectedSocket : public TClientSocket {
public:
  bool Connected() const override { return true; }
  bool Active() const override { return true; }
  // This address matches the S1 line of the SERVER.INI written by the prison log test, which is
  // how the log entry comes to start with S1.
  std::string RemoteAddress() const override { return "127.1.0.1"; }
};

// Adds an own man in slot 0, whose RoleId decides whether a prison sentence is logged. The base
// TearDown frees him along with the manager; the GM window, made by one test only, is freed here.
class GmRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    CreateOwnMan();
  }
  void TearDown() override {
    QI_GMForm.reset();
    MsgSenderTest::TearDown();
  }
};

TEST_F(GmRequests, EachBuilderLaysOutItsFields) {
  // No GM window exists while these rows run, so SendGmCommand ends at its code byte. The 32-bit
  // target comes first in each 73 request, and a negative one such as -1 is refused instead of
  // wrapping to a large unsigned id.
  CheckAll({
      {"command without window text", [](auto &s) { s.SendGmCommand(5, 3); }, {"73 d:5 03"}},
      {"text command", [](auto &s) { s.SendGmTextCommand(5, 4, "查"); }, {"73 d:5 04 '查'"}},
      {"item command", [](auto &s) { s.SendGmItemCommand(5, 10, 300); }, {"73 d:5 0A w:300 01"}},
      {"value command", [](auto &s) { s.SendGmValueCommand(5, 4, 300, 7); }, {"73 d:5 04 w:300 07"}},
      {"prison command", [](auto &s) { s.SendGmPrisonCommand(12345, 9, 3); }, {"73 d:12345 09 03"}},
      {"prison command with a negative id", [](auto &s) { s.SendGmPrisonCommand(-1, 9, 3); }, {}, O::Refused},
      {"dice command", [](auto &s) { s.SendDiceCommand(2); }, {"7D 02"}},
      {"dice bet", [](auto &s) { s.SendDiceBet("ab"); }, {"7E 'ab'"}},
      {"party dice bet", [](auto &s) { s.SendPartyDiceBet(5, 100); }, {"87 05 d:100"}},
      {"party dice command", [](auto &s) { s.SendPartyDiceCommand(3); }, {"87 03"}},
      {"lottery numbers", [](auto &s) { s.SendLotteryNumbers(0, 31, 7); }, {"84 00 1F 07"}},
  });
  QI_GMForm = std::make_unique<TQI_GMForm>();
  // The same call as the first row now gets the window's text appended, so the length of this
  // request depends on whether the window exists.
  QI_GMForm->text = "ab";
  Check({"command with window text", [](auto &s) { s.SendGmCommand(5, 3); }, {"73 d:5 03 'ab'"}});
}

// Sends the same sentence twice, first with the role id the own man starts with and then with a
// listed one. Only the second call may write the log, while both must queue their request.
TEST_F(GmRequests, PrisonSentencesOfListedCharactersAreLogged) {
  namespace fs = std::filesystem;
  // The clock count makes the folder name differ between runs, so a log left by an earlier run
  // cannot satisfy or break the checks below.
  fs::path dir = fs::temp_directory_path() /
                 ("msgsender_gm_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Has to come before the file calls, which use bare names and are meant to work inside the
  // temporary folder.
  SetClientFolder(dir.string());
  WriteWholeFile("SERVER.INI", "S0*10.0.0.1*7000\r\nS1*127.1.0.1*7000\r\n");
  // Replaces the unconnected object from SetUp, because the log entry needs a remote address to
  // look up. The sender is kept, and its requests must still reach the queues that TakeQueued
  // reads.
  zu_Commute = std::make_unique<Tzu_Commute>(std::make_unique<ConnectedSocket>(), std::make_unique<ConnectedSocket>());

  sender->SendGmPrisonCommand(12345, 9, 3);
  EXPECT_FALSE(FileExists("VEX_GM_Prison.txt")) << "character 0 is not listed";

  // GetMan(0) is the man CreateOwnMan put in slot 0. Changing his id is the only difference
  // between the unlogged call and the logged one.
  zu_ManManager->GetMan(0)->RoleId = 311;
  sender->SendGmPrisonCommand(12345, 9, 3);
  std::string log;
  ASSERT_TRUE(ReadWholeFile("VEX_GM_Prison.txt", log));
  // rfind with position 0 tests for a prefix. The time that follows it varies from run to run, so
  // only the start and the end of the entry are compared.
  EXPECT_EQ(log.rfind("S1   ID:12345    被关时间:", 0), 0u) << log;
  const std::string tail = "    天数: 3天\r\n";
  // Stops the test before the subtraction below could wrap around on a log shorter than the tail.
  // The 3 in the tail is the last argument of the call.
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
  // Equals the two lines written to SERVER.INI.
  EXPECT_EQ(sender->ServerLineCount(), 2);
  // Nothing has drained the queues since the first call, so this counts the unlogged request as
  // well as the logged one.
  EXPECT_EQ(TakeQueued().size(), 2u);

  // The client folder is process-wide state and is put back before the directory goes, so later
  // tests do not point at a deleted folder.
  SetClientFolder("");
  fs::remove_all(dir);
}

class GameTableRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    // Go, five-in-a-row and mahjong requests take this number from the scene, not from an
    // argument; it is the 05 in their patterns.
    zu_SceneCtrl->gameTableNumber = 5;
    // SendLotteryPeriod records its argument in this form, as the check after the table shows.
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  }
  void TearDown() override {
    zu_ControlForm.reset();
    zu_SceneCtrl.reset();
    MsgSenderTest::TearDown();
  }
};

// Go and five-in-a-row place the table number straight after the sub-code, so a move to 3, 18 ends
// in 03 12. Mahjong puts a fixed 03 before it, and 41 drops the caller's text while 43 appends it.
TEST_F(GameTableRequests, EachBuilderLaysOutItsFields) {
  // The lottery card answer is translated, not copied: 0 becomes 02, 1 stays 01, and 5 adds no
  // byte. SendLotteryBuy takes 21 and 25 but refuses 22, which has its own builder with a 16-bit
  // value.
  CheckAll({
      {"go move", [](auto &s) { s.SendGoMove(1, 2, 3, 18); }, {"98 50 05 01 02 03 12"}},
      {"go pass", [](auto &s) { s.SendGoPass(2); }, {"98 51 05 02"}},
      {"go command", [](auto &s) { s.SendGoCommand(1, 2, 0); }, {"98 52 05 01 02 00"}},
      {"go answer yes", [](auto &s) { s.SendGoAnswer(1); }, {"98 53 05 01"}},
      {"five-in-a-row move", [](auto &s) { s.SendGoBangMove(1, 2, 3, 4); }, {"98 6E 05 01 02 03 04"}},
      {"five-in-a-row command", [](auto &s) { s.SendGoBangCommand(1, 3, 0); }, {"98 6F 05 01 03 00"}},
      {"five-in-a-row answer", [](auto &s) { s.SendGoBangAnswer(2); }, {"98 70 05 02"}},
      {"five-in-a-row six-byte move", [](auto &s) { s.SendGoBangMove6(1, 2, 3, 4, 5); }, {"98 71 05 01 02 03 04 05"}},
      {"chess 60", [](auto &s) { s.SendChessCommand(60, "x"); }, {"98 3C 'x'"}},
      {"chess 66", [](auto &s) { s.SendChessCommand(66, "x"); }, {"98 42 'x'"}},
      {"chess 64", [](auto &s) { s.SendChessCommand(64, "x"); }, {}, O::Refused},
      {"mahjong 41", [](auto &s) { s.SendMahjongCommand(41, "x"); }, {"98 29 03 05"}},
      {"mahjong 42", [](auto &s) { s.SendMahjongCommand(42, "x"); }, {}, O::Refused},
      {"mahjong 43", [](auto &s) { s.SendMahjongCommand(43, "ab"); }, {"98 2B 03 05 'ab'"}},
      {"mahjong 53", [](auto &s) { s.SendMahjongCommand(53, ""); }, {"98 35 03 05"}},
      {"mahjong 54", [](auto &s) { s.SendMahjongCommand(54, ""); }, {}, O::Refused},
      {"lottery 1", [](auto &s) { s.SendRequest162Sub1(); }, {"A2 01"}},
      {"gift exchange", [](auto &s) { s.SendGiftExchange("x"); }, {"A2 02 'x'"}},
      {"word choice", [](auto &s) { s.SendWordChoice(3); }, {"A2 03 03"}},
      {"lottery card answer 0", [](auto &s) { s.SendLotteryCardAnswer(7, 0); }, {"A2 05 d:7 02"}},
      {"lottery card answer 1", [](auto &s) { s.SendLotteryCardAnswer(7, 1); }, {"A2 05 d:7 01"}},
      {"lottery card answer 5", [](auto &s) { s.SendLotteryCardAnswer(7, 5); }, {"A2 05 d:7"}},
      {"word card", [](auto &s) { s.SendWordCardCommand("x"); }, {"A2 06 'x'"}},
      {"word card code 8", [](auto &s) { s.SendWordCardCode(8); }, {"A2 08"}},
      {"word card code 10", [](auto &s) { s.SendWordCardCode(10); }, {}, O::Refused},
      {"word card number", [](auto &s) { s.SendWordCardNumber(9); }, {"A2 0B d:9"}},
      {"lottery buy 21", [](auto &s) { s.SendLotteryBuy(21, "x"); }, {"A2 15 'x'"}},
      {"lottery buy 25", [](auto &s) { s.SendLotteryBuy(25, "x"); }, {"A2 19 'x'"}},
      {"lottery buy 22", [](auto &s) { s.SendLotteryBuy(22, "x"); }, {}, O::Refused},
      {"lottery buy answer", [](auto &s) { s.SendLotteryBuy22(5); }, {"A2 16 w:5"}},
      {"gift periods", [](auto &s) { s.SendLotteryGiftPeriods(1, 2); }, {"A2 1A w:1 w:2"}},
      {"gift number", [](auto &s) { s.SendLotteryGiftNumber(3); }, {"A2 1B w:3"}},
      {"lottery period", [](auto &s) { s.SendLotteryPeriod(4); }, {"A2 1D w:4"}},
  });
  // The last row sent period 4, so a row added after it that sends another period would change
  // this value.
  EXPECT_EQ(zu_ControlForm->lotteryPeriod, 4);
}

// The request holds a key byte and a little-endian word made by adding the key to the score and
// then applying the xor. With a key of 7, a score of 1500 becomes 1507 before the xor.
TEST_F(GameTableRequests, CatchGameScoreIsScrambledWithItsKey) {
  zu_SceneCtrl->catchCounterA = 123456;
  zu_SceneCtrl->catchCounterB = 654321;
  sender->SendCatchGameScore(1500);
  std::string r = TakeQueued().at(0);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(static_cast<uint8_t>(r[0]), 152);
  EXPECT_EQ(static_cast<uint8_t>(r[1]), 163);
  int32_t key = static_cast<uint8_t>(r[2]);
  int32_t word = static_cast<uint8_t>(r[3]) | static_cast<uint8_t>(r[4]) << 8;
  EXPECT_LT(key, static_cast<int32_t>(NetSettings.scoreKeyModulus));
  // Undoes the scrambling in reverse order: xor first, then subtract the key. Subtracting first
  // would give a different number.
  EXPECT_EQ((word ^ NetSettings.scoreWordXor) - key, 1500);
  // A score whose sum with the key leaves 16 bits is not sent.
  if (key > 0) {
    // With a key of 1 the sum is already 65536, the first value that does not fit. A key of 0
    // would leave 65535 in range, hence the condition.
    EXPECT_THROW(sender->SendCatchGameScore(65535), ERangeError);
    EXPECT_TRUE(TakeQueued().empty());
  }
}

// Needs nothing beyond the base fixture: these requests are built from their arguments and, where
// a pattern has SEQ, the sender's sequence number.
class OtherRequests : public MsgSenderTest {};

// CHK covers only what precedes it. For 57 04 with sequence number 1001 (E9 03 00 00) the sum is
// 327, or 147 in hex, so the check byte is 47. The kind byte of a face change comes after CHK and
// is therefore not part of the sum; it is sent for kind 3 but not for 0 or 4.
TEST_F(OtherRequests, EachBuilderLaysOutItsFields) {
  // A sky lantern wish fills exactly eight bytes: "ab" gets six spaces, four Chinese characters at
  // two GBK bytes each fit without padding, and nine bytes are refused instead of cut. Merge type
  // 4 sends only the text, 5 the number and the text, 6 only the number.
  CheckAll({
      {"hunter ids", [](auto &s) { s.SendHunterIds({5}); }, {"83 w:5"}},
      {"flowers", [](auto &s) { s.SendFlowers(7, 258); }, {"80 07 00 00 00 C8 02 01 00 00"}},
      {"rescue prisoner", [](auto &s) { s.SendRescuePrisoner(5); }, {"8B 01 w:5"}},
      {"prison list choice", [](auto &s) { s.SendPrisonListChoice(5, 9); }, {"8B 02 w:5 d:9"}},
      {"arrest enemy", [](auto &s) { s.SendArrestEnemy(9); }, {"8B 03 d:9"}},
      {"face change kind 0", [](auto &s) { s.SendFaceChange(1, 2, 0); }, {"91 01 02 SEQ CHK"}},
      {"face change kind 3", [](auto &s) { s.SendFaceChange(1, 2, 3); }, {"91 01 02 SEQ CHK 03"}},
      {"face change kind 4", [](auto &s) { s.SendFaceChange(1, 2, 4); }, {"91 01 02 SEQ CHK"}},
      {"merge answer", [](auto &s) { s.SendOrgMergeAnswer("x"); }, {"4F 02 'x'"}},
      {"merge request", [](auto &s) { s.SendOrgMergeCommand(4, 0, "帮"); }, {"4F 04 '帮'"}},
      {"merge password", [](auto &s) { s.SendOrgMergeCommand(5, 9, "pw"); }, {"4F 05 d:9 'pw'"}},
      {"merge answer step", [](auto &s) { s.SendOrgMergeCommand(6, 9, "pw"); }, {"4F 06 d:9"}},
      {"merge other type", [](auto &s) { s.SendOrgMergeCommand(7, 9, "pw"); }, {}, O::Refused},
      {"expel gang", [](auto &s) { s.SendExpelGang(); }, {"4F 07"}},
      {"contest", [](auto &s) { s.SendContestCommand(7, "\x01t"); }, {"9B 07 01 't'"}},
      {"rest overnight", [](auto &s) { s.SendRestOvernight(); }, {"57 04 SEQ CHK"}},
      {"item check 5", [](auto &s) { s.SendItemCheck87Sub5(); }, {"57 05 SEQ CHK"}},
      {"item check 6", [](auto &s) { s.SendItemCheck87Sub6(); }, {"57 06 SEQ CHK"}},
      {"sky lantern pads the wish", [](auto &s) { s.SendSkyLantern(9, 2, "ab"); }, {"98 01 d:9 w:2 'ab' 20*6"}},
      {"sky lantern of eight bytes", [](auto &s) { s.SendSkyLantern(9, 2, "平安喜乐"); }, {"98 01 d:9 w:2 '平安喜乐'"}},
      {"sky lantern without a wish", [](auto &s) { s.SendSkyLantern(9, 2, ""); }, {"98 01 d:9 w:2 20*8"}},
      {"sky lantern of nine bytes", [](auto &s) { s.SendSkyLantern(9, 2, "abcdefghi"); }, {}, O::Refused},
      {"two codes", [](auto &s) { s.SendCodeConfirm152("ab", "c"); }, {"98 0D 02 'AB' 01 'C'"}},
      {"special item", [](auto &s) { s.SendSpecialItemUse("x"); }, {"98 96 'x'"}},
      {"study 170", [](auto &s) { s.SendStudyWugonRequest170(); }, {"98 AA"}},
      {"152/176", [](auto &s) { s.SendRequest152Sub176("x"); }, {"98 B0 'x'"}},
      {"mail 199", [](auto &s) { s.SendMailRequest199("x"); }, {"C7 03 'x'"}},
      {"guest chat", [](auto &s) { s.SendGuestChatLine("你"); }, {"C7 04 '你'"}},
      {"raw request", [](auto &s) { s.SendRawRequest("\x05"); }, {"05"}},
      {"empty raw request", [](auto &s) { s.SendRawRequest(""); }, {}, O::Refused},
      {"mail flag", [](auto &s) { s.SendMailFlag(1); }, {"31 AA 02 01"}},
      {"mailbox command", [](auto &s) { s.SendMailboxCommand(3); }, {"31 AA 03"}},
  });
}

// These are free functions that ignore the builder passed in, yet their requests land in the same
// queues. Bad input makes them return without queueing, where the builder's methods raise
// ERangeError.
TEST_F(OtherRequests, StandAloneSenders) {
  // The rows capture these by reference, which works because CheckAll runs them before the test
  // returns. A point card needs exactly 10 and 20 bytes, a stored-value card 10 and 10, each
  // preceded by its 16-bit length.
  const std::string ten = "0123456789", twenty = "01234567890123456789";
  CheckAll({
      {"daily login reward", [](auto &) { SendDailyLoginReward(); }, {"C1 04 02"}},
      {"point card of 10 and 20 bytes",
       [&](auto &) { SendPointCard(ten, twenty, 1); },
       {"78 w:10 '" + ten + "' w:20 '" + twenty + "' 01"}},
      {"point card of 9 bytes", [&](auto &) { SendPointCard("012345678", twenty, 0); }, {}, O::Nothing},
      {"point card password of 21 bytes", [&](auto &) { SendPointCard(ten, twenty + "0", 0); }, {}, O::Nothing},
      {"stored-value card",
       [&](auto &) { SendStoredValueCard(ten, ten, 0); },
       {"C1 08 w:10 '" + ten + "' w:10 '" + ten + "' 00"}},
      {"stored-value card of 9 bytes", [&](auto &) { SendStoredValueCard("012345678", ten, 0); }, {}, O::Nothing},
      {"recharge refresh", [](auto &) { SendRechargeRefresh(); }, {"C1 05"}},
      {"duel invite", [](auto &) { SendDuelInvite(9); }, {"C1 07 01 d:9"}},
      {"duel invite to id 0", [](auto &) { SendDuelInvite(0); }, {}, O::Nothing},
      {"duel answer", [](auto &) { SendDuelAnswer(9, 2); }, {"C1 07 02 d:9 02"}},
      {"duel answer to id 0", [](auto &) { SendDuelAnswer(0, 1); }, {}, O::Nothing},
  });
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

TEST_F(GmRequests, WindowManagerRemembersWhatWasSent) {
  // Created here only, so the other GM tests send without a menu handler.
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  sender->SendGmValueCommand(5, 4, 300, 7);
  EXPECT_EQ(zu_MenuHandler->GmValue, 5);
  EXPECT_EQ(zu_MenuHandler->GmCode, 4);
  EXPECT_EQ(zu_MenuHandler->GmValue16, 300u);
  EXPECT_EQ(zu_MenuHandler->GmByte, 7);
  // A text command replaces the target and the text but must not clear the 300 left by the value
  // command.
  sender->SendGmTextCommand(6, 2, "查");
  EXPECT_EQ(zu_MenuHandler->GmValue, 6);
  EXPECT_EQ(zu_MenuHandler->GmText, "查");
  EXPECT_EQ(zu_MenuHandler->GmValue16, 300u) << "a text command leaves the 16-bit value";
  // The sentence length shares GmByte with the value command, so the earlier 7 becomes 3.
  sender->SendGmPrisonCommand(8, 9, 3);
  EXPECT_EQ(zu_MenuHandler->GmByte, 3);
  // The fixture's TearDown does not free this object. The checks above are all EXPECT, so a failed
  // one still reaches this line.
  zu_MenuHandler.reset();
}

} // namespace
} // namespace zu::test
