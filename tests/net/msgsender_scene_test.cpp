// Login follow-up, scene and service-state requests; trade, bank, auction,
// shop, escort and bounty requests.
#include "msgsender_fixture.h"

#include "battle/tro.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

using O = Outcome;

// Supplies what scene requests read besides their arguments: the own man's map, the scene kind and
// the role. Map 1234 is an easily recognised value that shows up as w:1234 in the event records.
// RO_Fight is not created in SetUp but is released in TearDown, so a battle test that stops early
// cannot leave one behind for the next test.
class SceneRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    CreateOwnMan().Scene = 1234;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_Role = std::make_unique<Tzu_Role>();
  }
  void TearDown() override {
    RO_Fight.reset();
    zu_Role.reset();
    zu_SceneCtrl.reset();
    MsgSenderTest::TearDown();
  }
};

// An event report sends its value as a sign byte and 32 bits: -2 gives 00 FE FF FF FF and 5 gives
// 01 d:5. Its first list has a one-byte count, while the second has none and runs to the end of
// the record. Request ids have to fit in one byte, so SendWithId sends 210 as D2 but queues
// nothing for 387, nor for 0.
TEST_F(SceneRequests, EachBuilderLaysOutItsFields) {
  // One entry more than the count byte of an event report can express, so the report must be
  // refused.
  std::vector<int32_t> tooMany(256, 1);
  CheckAll({
      {"data checksum", [](auto &s) { s.SendDataChecksum(2, "abc"); }, {"74 02 'abc'"}},
      {"login report", [](auto &s) { s.SendLoginReport(); }, {"18 d:201 CHK d:5 d:502183"}},
      {"scene ready", [](auto &s) { s.SendSceneReady(); }, {"72"}},
      {"map window opened", [](auto &s) { s.SendMapWindowOpened(); }, {"7A"}},
      {"dialog state 5", [](auto &s) { s.SendDialogStateSub5(2); }, {"24 05 02"}},
      {"dialog closed", [](auto &s) { s.SendDialogClosed(5); }, {"24 05 01"}},
      {"dialog opened", [](auto &s) { s.SendDialogOpened(5); }, {"24 05 02"}},
      {"dialog state", [](auto &s) { s.SendDialogState(5, 2); }, {"24 05 02"}},
      {"with id", [](auto &s) { s.SendWithId(210, "ab"); }, {"D2 'ab'"}},
      {"with an id a byte cannot carry", [](auto &s) { s.SendWithId(387, "\x02"); }, {}, O::Nothing},
      {"with id 0", [](auto &s) { s.SendWithId(0, "\x02"); }, {}, O::Nothing},
      {"open shop", [](auto &s) { s.SendOpenShop(36); }, {"09 w:36 SEQ CHK"}},
      {"store price acknowledgement", [](auto &s) { s.SendStorePriceAck(); }, {"2B"}},
      {"billboard entry", [](auto &s) { s.SendBillboardRequest(9); }, {"56 09"}},
      {"billboard open", [](auto &s) { s.SendBillboardOpen(); }, {"56 01"}},
      {"request 87/1", [](auto &s) { s.SendRequest87Sub1(); }, {"57 01 SEQ CHK"}},
      {"request 87/2", [](auto &s) { s.SendRequest87Sub2(); }, {"57 02 SEQ CHK"}},
      {"request 87/3", [](auto &s) { s.SendRequest87Sub3(); }, {"57 03 SEQ CHK"}},
      {"word-flower ticket", [](auto &s) { s.SendWordFlowerTicket(); }, {"85"}},
      {"event report with a negative value",
       [](auto &s) {
         s.SendEventReport(3, -2, {1, 2}, {7});
       },
       {"6B SUM w:1234 SEQ w:3 BCHK 00 FE FF FF FF 02 w:1 w:2 w:7"}},
      {"event report with empty lists",
       [](auto &s) { s.SendEventReport(1, 5, {}, {}); },
       {"6B SUM w:1234 SEQ w:1 BCHK 01 d:5 00"}},
      {"event report with 256 first entries", [&](auto &s) { s.SendEventReport(1, 5, tooMany, {}); }, {}, O::Refused},
      {"event report with an entry above 65535", [](auto &s) { s.SendEventReport(1, 5, {}, {65536}); }, {}, O::Refused},
      {"event step", [](auto &s) { s.SendEventStep(3, 9); }, {"6F SUM w:1234 SEQ w:3 BCHK w:9"}},
      {"mini-game result", [](auto &s) { s.SendMiniGameResult(4, 1); }, {"6E SEQ 04 01 CHK"}},
      {"value list", [](auto &s) { s.SendValueList(std::string("\x01\x05\x00\x00\x00", 5)); }, {"6D 01 d:5"}},
      {"request 127", [](auto &s) { s.SendRequest127(1); }, {"7F 01"}},
      {"request 127 answer 1", [](auto &s) { s.SendRequest127Data(1); }, {"7F 02"}},
      {"request 127 answer 2", [](auto &s) { s.SendRequest127Data(2); }, {"7F 02 03"}},
      {"request 127 other answer", [](auto &s) { s.SendRequest127Data(3); }, {}, O::Nothing},
      {"object ids", [](auto &s) { s.SendObjectIds({5}); }, {"82 w:5"}},
  });
}

// Either sign of a battle is enough to hold the result back: an existing RO_Fight, or a scene of
// kind 2.
TEST_F(SceneRequests, NoMiniGameResultDuringABattle) {
  RO_Fight = std::make_unique<TRO_Fight>();
  Check({"battle state", [](auto &s) { s.SendMiniGameResult(4, 1); }, {}, O::Nothing});
  // Removing the battle state first makes the second check depend on the scene kind alone.
  RO_Fight.reset();
  zu_SceneCtrl->Kind = 2;
  Check({"battle scene", [](auto &s) { s.SendMiniGameResult(4, 1); }, {}, O::Nothing});
}

// The second server fixes the sequence number at 1, so with map 0 the whole record is predictable
// and can be compared byte for byte. The sum fills the four bytes after the id and covers only
// what follows it. The lengths 1, 4, 2, 4, 2, 1 and 2 add up to the 16 given for the expected
// string, which has zero bytes inside.
TEST_F(SceneRequests, EventStepOnTheSecondServerSumsItsBody) {
  zu_Commute->useSecondSocket = true;
  zu_ManManager->GetMan(0)->Scene = 0;
  sender->SendEventStep(0, 0);
  std::string r = TakeQueued().at(0);
  // Body: map 0, seq 1, index 0, check byte 1, value 0: the sum is 2.
  EXPECT_EQ(r, std::string("\x6F\x02\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x01\x00\x00", 16));
}

// Reuses the scene fixture because trade and bank requests depend on the same objects: the own
// man's role id decides whether he may trade, and the role's money lock whether the bank opens.
class TradeRequests : public SceneRequests {};

// Auction rows count from 0 in the call and from 1 in the record, so lot 0 is sent as 01 and bid
// row 3 as 04; 255 stands for no lot and sends nothing. Trade money is unsigned: 4000000000 passes
// although it exceeds a signed 32-bit value, and -5 is refused. Name lengths count encoded bytes,
// so a name of two Chinese characters has length 04.
TEST_F(TradeRequests, EachBuilderLaysOutItsFields) {
  CheckAll({
      {"trade invite", [](auto &s) { s.SendTradeInvite(9); }, {"1C 01 01 d:9"}},
      {"trade answer", [](auto &s) { s.SendTradeAnswer(3); }, {"1C 01 02 03"}},
      {"trade item", [](auto &s) { s.SendTradeItem(1, 0x0102, 0x0304, 5, 1); }, {"1C 01 03 01 w:4 02 01 04 03 05 01"}},
      {"trade money", [](auto &s) { s.SendTradeMoney(4000000000); }, {"1C 01 04 d:4000000000"}},
      {"trade money negative", [](auto &s) { s.SendTradeMoney(-5); }, {}, O::Refused},
      {"open bank", [](auto &s) { s.SendOpenBank(); }, {"23"}},
      {"bank deposit", [](auto &s) { s.SendBankMoney(0, 500); }, {"21 00 d:500 SEQ CHK"}},
      {"bank remit", [](auto &s) { s.SendBankRemit(2, 500, "张三"); }, {"21 02 d:500 SEQ CHK '张三'"}},
      {"bank item", [](auto &s) { s.SendBankItem(1, 100, 2, 3, 4); }, {"22 01 w:100 w:2 03 w:4 SEQ CHK"}},
      {"bank item check", [](auto &s) { s.SendBankItemCheck(100, 2, 3); }, {"71 w:100 w:2 03"}},
      {"open auction", [](auto &s) { s.SendOpenAuction(); }, {"34"}},
      {"close auction", [](auto &s) { s.SendCloseAuction(); }, {"24 02"}},
      {"auction lot", [](auto &s) { s.SendAuctionLot(0, 100, 2, 3, 1, 9999); }, {"35 01 w:100 w:2 03 01 d:9999 CHK"}},
      {"auction lot without a lot", [](auto &s) { s.SendAuctionLot(255, 100, 2, 3, 1, 9999); }, {}, O::Nothing},
      {"auction bid", [](auto &s) { s.SendAuctionBid(3, 70000); }, {"36 04 d:70000 CHK"}},
      {"shop sale", [](auto &s) { s.SendShopSale("ab"); }, {"32 'ab'"}},
      {"shop purchase", [](auto &s) { s.SendShopPurchase("ab"); }, {"0A 'ab'"}},
      {"escort job list", [](auto &s) { s.SendEscortJobList(4); }, {"40 04"}},
      {"escort receivable", [](auto &s) { s.SendEscortReceivable(); }, {"3E"}},
      {"escort consignment",
       [](auto &s) { s.SendEscortConsign("李四", 100, 2, 5, 2); },
       {"3D 04 '李四' w:100 w:2 05 02"}},
      {"escort consignment with a long name",
       [](auto &s) { s.SendEscortConsign(std::string(256, 'a'), 1, 1, 1, 1); },
       {},
       O::Refused},
      {"escort collect puts the check byte first", [](auto &s) { s.SendEscortCollect("xy"); }, {"3F CHK 'xy'"}},
      {"escort take job", [](auto &s) { s.SendEscortTakeJob(2, 77); }, {"43 02 d:77 SEQ CHK"}},
      {"escort deliver", [](auto &s) { s.SendEscortDeliver(100, 2, 3); }, {"41 w:100 w:2 03 SEQ CHK"}},
      {"open post office", [](auto &s) { s.SendOpenPostOffice(); }, {"3B"}},
      {"post office deliver", [](auto &s) { s.SendPostOfficeDeliver(100, 2, 3); }, {"3C w:100 w:2 03 SEQ CHK"}},
      {"bounty post", [](auto &s) { s.SendBountyPost("王五", 1000); }, {"64 04 '王五' d:1000"}},
      {"bounty licence", [](auto &s) { s.SendBountyLicence(); }, {"65"}},
  });
}

// The restriction reads the role id of the own man, not that of zu_Role. Id 355 lies in the
// excepted range and sends the invite, while 100 and 380, on either side of it, queue nothing.
TEST_F(TradeRequests, GameMastersDoNotTradeExceptIds351To360) {
  auto invite = [](auto &s) { s.SendTradeInvite(9); };
  zu_ManManager->GetMan(0)->RoleId = 355;
  Check({"id 355", invite, {"1C 01 01 d:9"}});
  zu_ManManager->GetMan(0)->RoleId = 100;
  Check({"id 100", invite, {}, O::Nothing});
  zu_ManManager->GetMan(0)->RoleId = 380;
  Check({"id 380", invite, {}, O::Nothing});
}

// With the lock set, the request that normally sends 23 stays on the client and the player is told
// why.
TEST_F(TradeRequests, MoneyLockRefusesTheBank) {
  zu_Role->moneyLock = 1;
  Check({"locked", [](auto &s) { s.SendOpenBank(); }, {}, O::Nothing});
  ASSERT_EQ(zu_NoteForm->SystemQueue.size(), 1u);
  EXPECT_EQ(zu_NoteForm->SystemQueue[0].text, "钱装上锁，请开通手机锁");
}

// Card number and password go out with 16-bit lengths and unchanged, including trailing blanks:
// the padded password keeps length 10, unlike the login password, which loses its blanks. The
// option is the last byte. A card number of three characters queues nothing at all.
TEST_F(TradeRequests, PointCardRechargeSendsTheStoredValueCard) {
  CheckAll({
      {"padded card",
       [](auto &s) { s.SendPointCardRecharge("KB00253101", "pass      ", 0); },
       {"C1 08 w:10 'KB00253101' w:10 'pass      ' 00"}},
      {"gift option",
       [](auto &s) { s.SendPointCardRecharge("KC00426300", "0123456789", 2); },
       {"C1 08 w:10 'KC00426300' w:10 '0123456789' 02"}},
      {"short card", [](auto &s) { s.SendPointCardRecharge("KB1", "0123456789", 0); }, {}, O::Nothing},
  });
}

} // namespace
} // namespace zu::test
