/*
 * Checks the requests the battle client sends, byte for byte. Most tests set fields of the battle
 * that f() gives, have Only pass an id, a selector and a value to SendBattleCommand, and compare
 * the one queued request with a string built from U8, U16 and I32 pieces. The fixture places the
 * own fighter first, and its cell and facing come back in the expected bytes. The outcome code is
 * also tested directly through OutcomeReportByte, and the last test lets RO->SendJoinedRequests
 * choose the requests and checks their order.
 */
#include <gtest/gtest.h>

#include "battle/protocol/battle_sender.h"
#include "battle_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class BattleSender : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    Connect();
    RO->BattleId = 77;
    Stand(f().Players[0], kOwnId, 1, 42, 40).Facing = 7;
  }
  // The own role id 10001 and seed 0 give the cell mask (10001 + 17) mod 50.
  static constexpr uint8_t kCellMask = 18;

  // Sent hands over only what was queued since its last call, so each use sees just its own
  // command. Any count but one comes back as text such as "<0 requests>", which lets a test expect
  // silence with the same comparison.
  std::string Only(uint8_t id, uint8_t selector = 0, int32_t value = 0) {
    SendBattleCommand(id, selector, value);
    const std::vector<std::string> sent = Sent();
    return sent.size() == 1 ? sent[0] : "<" + std::to_string(sent.size()) + " requests>";
  }
};

} // namespace

TEST_F(BattleSender, IdsOutsideTheBattleRangeAndTheEmptyOnesSendNothing) {
  for (int id : {200, 209, 250, 213, 221, 224, 225, 239, 240, 244, 247, 248}) {
    SendBattleCommand(static_cast<uint8_t>(id), 4, 0);
    EXPECT_TRUE(Sent().empty()) << id;
  }
  // Id 210 does send while a battle exists, so the silence here comes from the missing RO_Fight.
  RO_Fight.reset();
  SendBattleCommand(210, 0, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BattleSender, BattleJoinedCarriesTheBattleNumberAndGridSize) {
  EXPECT_EQ(Only(210), U8(210) + I32(77) + U8(76));
  EXPECT_EQ(Only(220), U8(220));
  EXPECT_EQ(Only(226), U8(226));
  f().EventBattleByte = 9;
  EXPECT_EQ(Only(219), U8(219) + U8(9));
  f().WarKind = 19;
  EXPECT_EQ(Only(219), "<0 requests>");
}

TEST_F(BattleSender, TheOwnMoveNamesItsDestinationUnlessConfused) {
  f().Players[0].GoAhead = 1;
  // For id 211 the selector and value are the destination row and column, not a side and a slot.
  const std::string move = Only(211, 9, 12);
  ASSERT_EQ(move.size(), 8u);
  EXPECT_EQ(move.substr(0, 4), U8(211) + U8(9) + U8(12) + U8(0));
  EXPECT_EQ(f().Players[0].GoAhead, 0);
  // With this status set the request names the fighter's own cell (42, 40) instead of the
  // requested (9, 12).
  f().Players[0].Status[10] = 1;
  EXPECT_EQ(Only(211, 9, 12).substr(1, 2), U8(42) + U8(40));
  f().WarKind = 6;
  EXPECT_EQ(Only(211, 9, 12), "<0 requests>");
}

TEST_F(BattleSender, NpcMovesAndPlacementsMaskTheirCells) {
  Human &n = Stand(f().Npcs[3], 100300101, 2, 20, 21);
  // Selector 1 picks the NPCs and the value is the slot. The cell (20, 21) goes out as (6, 7),
  // since 20 ^ 18 = 6 and 21 ^ 18 = 7.
  const std::string move = Only(212, 1, 3);
  ASSERT_EQ(move.size(), 12u);
  EXPECT_EQ(move.substr(0, 8), U8(212) + I32(100300101) + U8(20 ^ kCellMask) + U8(21 ^ kCellMask) + U8(0));
  n.LeapMode = 2;
  EXPECT_EQ(Only(212, 1, 3).size(), 13u);
  EXPECT_EQ(Only(212, 1, 250), "<0 requests>"); // no slot 250

  EXPECT_EQ(Only(227, 0, 0), U8(227) + I32(kOwnId) + U8(42) + U8(40) + U8(7) + U8(0));
  n.Facing = 2;
  EXPECT_EQ(Only(227, 1, 3), U8(227) + I32(100300101) + U8(20 ^ kCellMask) + U8(21 ^ kCellMask) + U8(2) + U8(0));
  f().JoinMode = 6;
  EXPECT_EQ(Only(227, 0, 0), "<0 requests>");
  EXPECT_EQ(Only(231, 1, 3), U8(231) + I32(100300101) + U8(2));
  EXPECT_EQ(Only(214, 1, 3), U8(214) + I32(100300101) + U8(2) + U8(0));
}

TEST_F(BattleSender, EscapeCellsAreListedByColumnThenRow) {
  EXPECT_EQ(Only(217), U8(217) + U16(77) + U8(0));
  // Set out of order on purpose: the request lists (2, 3), (5, 3), (1, 4) as row and column. No
  // count precedes the pairs, and the unwalkable (6, 3) is left out.
  for (auto [y, x] : {std::pair{5, 3}, {2, 3}, {1, 4}})
    f().Ground(y, x).Escape = 1;
  f().Ground(6, 3).Escape = 1;
  f().Ground(6, 3).Walkable = 0;
  EXPECT_EQ(Only(217), U8(217) + U16(77) + U8(0) + U8(2) + U8(3) + U8(5) + U8(3) + U8(1) + U8(4));
}

TEST_F(BattleSender, TheNpcListCarriesAChecksumOfItsBytes) {
  f().NpcCount = 5;
  EXPECT_EQ(Only(218), U8(218) + I32(0) + U8(0) + U8(0));
  Stand(f().Npcs[1], 100100101, 2, 3, 4).PictureIndex = 0x0102;
  Stand(f().Npcs[4], 100400102, 3, 5, 6);
  const std::string records = I32(100100101) + U8(2) + U8(3 ^ kCellMask) + U8(4 ^ kCellMask) + U8(0) + U16(0x0102) +
                              I32(100400102) + U8(3) + U8(5 ^ kCellMask) + U8(6 ^ kCellMask) + U8(0) + U16(0);
  // The checksum covers the count, the zero byte and the ten-byte records, but not the id 218 or
  // itself.
  const std::string body = U8(2) + U8(0) + records;
  int32_t sum = 0;
  // Without the cast, bytes above 127 would count as negative where char is signed; the id
  // 100100101 already holds 0xF7.
  for (char c : body)
    sum += static_cast<uint8_t>(c);
  EXPECT_EQ(Only(218), U8(218) + I32(sum) + body);
  f().WarKind = 28;
  EXPECT_EQ(Only(218), "<0 requests>");
}

TEST(BattleOutcomeReport, TheReportByteCodesTheStateAgainstTheKey) {
  const int32_t m = 13;
  bool clear = false;
  struct Case {
    uint8_t id;
    uint16_t state;
    uint8_t lastStand;
    int32_t report;
    bool clear;
  } cases[] = {{229, 11, 0, m, true},       {229, 6, 0, m, true},       {229, 22, 0, m ^ 1, false},
               {229, 1111, 1, m, false},    {230, 11, 0, m ^ 2, false}, {230, 11, 1, m, false},
               {230, 22, 0, m, false},      {230, 33, 0, m, false},     {230, 6, 0, m ^ 1, true},
               {230, 1006, 1, m ^ 1, false}};
  // The flag is not reset between rows, so the false expected after two true rows proves that the
  // call writes it each time. The report is the key XOR a small code: 13 ^ 2 gives 15.
  for (const Case &c : cases) {
    EXPECT_EQ(OutcomeReportByte(c.id, c.state, c.lastStand, m, clear), c.report) << int(c.id) << " " << c.state;
    EXPECT_EQ(clear, c.clear) << int(c.id) << " " << c.state;
  }
  // State 0 has no single code, only a range for each id; a second XOR with the key recovers the
  // code.
  for (int i = 0; i < 50; ++i) {
    const int32_t r229 = OutcomeReportByte(229, 0, 0, m, clear) ^ m;
    EXPECT_TRUE(r229 >= 4 && r229 <= 7) << r229;
    const int32_t r230 = OutcomeReportByte(230, 0, 0, m, clear) ^ m;
    EXPECT_TRUE(r230 >= 3 && r230 <= 6) << r230;
  }
}

TEST_F(BattleSender, OutcomeReportsSendTheReportedStateNotItsAdjustments) {
  f().SetOwnBattleState(11);
  // Written directly after the setter, so the two states differ. Code 2 belongs to state 11; 33
  // would give code 0.
  f().OwnBattleState = 33; // war kind 29 turns a defeat into 33 for itself
  const int32_t key = BattleMaskValue(kReportKey, kOwnId, f().Seed);
  const std::string report = Only(230);
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(static_cast<uint8_t>(report[1]), key ^ 2);
  EXPECT_EQ(static_cast<uint8_t>(report[6]), 0);
}

TEST_F(BattleSender, TheJoinedRequestsFollowTheRosterOnceTheSceneHasLoaded) {
  f().ClientAi = 1;
  RO->RosterReceived = 1;
  RO->SceneLoaded = 1;
  RO->SendJoinedRequests();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 217);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 210);
  EXPECT_EQ(static_cast<uint8_t>(sent[2][0]), 218);
  EXPECT_EQ(static_cast<uint8_t>(sent[3][0]), 219);
  EXPECT_EQ(RO->RosterReceived, 0);
  // RosterReceived is already 0 here, yet the second call still sends: this join mode and war kind
  // choose 238 and 227 instead.
  f().JoinMode = 5;
  f().WarKind = 13;
  RO->SendJoinedRequests();
  const std::vector<std::string> again = Sent();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(again[0][0]), 238);
  EXPECT_EQ(static_cast<uint8_t>(again[1][0]), 227);
}
