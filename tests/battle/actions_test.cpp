// The action requests: the own and NPC actions (215), the state byte (222),
// the add-NPC, watcher and formation-art requests and the flight (249).
#include <gtest/gtest.h>

#include "battle/engine/tro_timers.h"
#include "battle/protocol/battle_sender.h"
#include "battle_fixture.h"
#include "hud/chat/zu_noteform.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

class BattleActions : public SystemLinesTest {
protected:
  void SetUp() override {
    SystemLinesTest::SetUp();
    Connect();
    BattleActionSender = BattleActionSenderState{};
    Human &own = Stand(f().Players[0], kOwnId, 1, 42, 40);
    own.Facing = 5;
    own.Action = 3;
    own.ActionPhase = 1;
    own.ArtId = 110102;
    own.ArtLevel = 33;
    own.RangeShape = 0x104;
    own.ActionCellY = 42;
    own.ActionCellX = 40;
    own.MaskedAimY = 0x55;
    own.MaskedAimX = 0x66;
    own.PendingItem = 28001;
    own.PendingItemValue = 3;
    own.PendingItemQuality = 9;
    f().PlayerCount = 1;
  }
  void TearDown() override {
    zu_Role.reset();
    zu_SceneCtrl.reset();
    BattleActionSender = BattleActionSenderState{};
    SystemLinesTest::TearDown();
  }

  Human &own() { return f().Players[0]; }

  std::vector<std::string> Send(uint8_t id, uint8_t selector = 0, int32_t value = 0) {
    SendBattleCommand(id, selector, value);
    return Sent();
  }

  // The 28 bytes of request 215 with the sequence (bytes 22-25) taken out.
  static std::string WithoutSequence(const std::string &r) { return r.substr(0, 22) + r.substr(26); }
};

} // namespace

TEST_F(BattleActions, TheOwnActionCarriesItsTwentyEightBytes) {
  const std::vector<std::string> sent = Send(215);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 29u); // the id and 28 bytes
  EXPECT_EQ(WithoutSequence(sent[0]), U8(215) + I32(kOwnId) + U8(3) + U8(1) + I32(110102) + U8(0x04) + U8(42) + U8(40) +
                                          U8(0x55) + U8(0x66) + U8(5) + U16(28001) + U16(3) + U8(9) + U16(33) + U8(0));
  EXPECT_EQ(BattleActionSender.ActionRefused, 0);
}

TEST_F(BattleActions, ArtIdsAreAdjustedBeforeSending) {
  struct Case {
    int32_t art;
    uint8_t action;
    int32_t sentArt;
    uint8_t sentAction;
    bool sent;
  } cases[] = {
      {800, 3, 801201, 3, true},     // the bare hand's plain blow
      {1, 3, 0, 3, false},           // becomes 390201, nothing goes out
      {101901, 3, 101901, 16, true}, // an area blow is sent as kind 16
      {110102, 27, 110102, 3, true}, // a special attack is sent as 3
  };
  for (const Case &c : cases) {
    BattleActionSender = BattleActionSenderState{};
    own().ArtId = c.art;
    own().Action = c.action;
    const std::vector<std::string> sent = Send(215);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.art;
    if (c.sent) {
      EXPECT_EQ(sent[0].substr(5, 1), U8(c.sentAction)) << c.art;
      EXPECT_EQ(sent[0].substr(7, 4), I32(c.sentArt)) << c.art;
    } else {
      EXPECT_EQ(own().ArtId, 390201);
    }
    EXPECT_EQ(own().Action, c.action) << "the kind is restored";
  }
}

TEST_F(BattleActions, ASecondActionWithinTheDurationIsRefused) {
  // 800 ms for this art: 300 for an art without a timing row, and 500.
  f().DurationActionId = own().ArtId;
  EXPECT_EQ(Send(215).size(), 1u);
  clock.Advance(700);
  EXPECT_TRUE(Send(215).empty());
  EXPECT_EQ(BattleActionSender.ActionRefused, 1);
  clock.Advance(150);
  EXPECT_EQ(Send(215).size(), 1u);
  EXPECT_EQ(BattleActionSender.ActionRefused, 0);
}

TEST_F(BattleActions, ThrownOnlyItemsAreDroppedFromOtherActions) {
  own().PendingItem = 58031;
  f().PendingObject = 58031;
  std::vector<std::string> sent = Send(215);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(17, 2), U16(0));
  EXPECT_EQ(f().PendingObject, 0);

  own().PendingItem = 16020;
  own().ArtId = 361301; // art 3613 keeps it
  sent = Send(215);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(17, 2), U16(16020));
}

// A drug sent with the action starts the role's timer of that pill with its
// length and line; a timer that runs already is left alone, silently.
TEST_F(BattleActions, ADrugStartsItsTimerOnce) {
  zu_Role = std::make_unique<Tzu_Role>();
  struct Case {
    uint16_t pill;
    int32_t seconds;
    const char *line;
  } cases[] = {
      {28202, 1200, "「杀气不减丹」药效开始"},
      {28203, 7200, "「练功丹」药效开始"},
      {28204, 7200, "「内力练功丹」药效开始"},
  };
  for (const Case &c : cases) {
    own().PendingItem = c.pill;
    clock.Advance(60000);
    ASSERT_EQ(Send(215).size(), 1u) << c.pill;
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(zu_Role->PillSecondsLeft(c.pill, BattleNow()), c.seconds) << c.pill;
  }
  clock.Advance(60000);
  ASSERT_EQ(Send(215).size(), 1u);
  EXPECT_EQ(LastLine(), "");
  EXPECT_EQ(zu_Role->PillSecondsLeft(28204, BattleNow()), 7200 - 60);
}

TEST_F(BattleActions, SiegeBattleRefusesFromTheSafeZoneAndSendsOnlyTheRam) {
  f().WarKind = 15;
  own().CellY = 95;                     // the rows from 90 on are safe
  EXPECT_TRUE(Send(215, 1, 0).empty()); // even for an NPC
  EXPECT_EQ(LastLine(), "安全区域范围攻击无效");
  own().CellY = 60;
  own().ArtId = 800901;
  own().GoAhead = 1;
  own().ActionCellY = 32;
  own().ActionCellX = 64;
  EXPECT_EQ(Send(215), std::vector<std::string>{U8(155) + U8(38) + U8(32) + U8(64)});
  EXPECT_EQ(own().GoAhead, 0);
  EXPECT_TRUE(Send(215).empty()); // no go-ahead
  own().GoAhead = 1;
  own().ArtId = 110102; // anything but the ram
  EXPECT_TRUE(Send(215).empty());
  EXPECT_EQ(LastLine(), "");
}

TEST_F(BattleActions, NpcActionsAndTheCompanionsGate) {
  Human &n = Stand(f().Npcs[4], 100400777, 2, 10, 11);
  n.Action = 3;
  n.ArtId = 200;
  n.TargetCellY = 20;
  n.TargetCellX = 21;
  std::vector<std::string> sent = Send(215, 1, 4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(1, 4), I32(100400777));
  EXPECT_EQ(sent[0].substr(7, 4), I32(201)); // a plain blow id grows by one
  EXPECT_EQ(sent[0].substr(14, 2), U8(20) + U8(21));

  n.TypeId = 44005; // a structure's guard sends nothing
  EXPECT_TRUE(Send(215, 1, 4).empty());

  // The own companion acts only in synchronised battles with the go-ahead.
  n.TypeId = 38179;
  n.OwnerIndex = 0;
  EXPECT_TRUE(Send(215, 1, 4).empty());
  EXPECT_TRUE(Send(215, 1, 250).empty()); // no slot 250
}

TEST_F(BattleActions, TheStateByteAndItsNpcExceptions) {
  own().ActionState = 9;
  std::vector<std::string> sent = Send(222);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), U8(222) + I32(kOwnId) + U8(9));
  EXPECT_EQ(sent[0].size(), 11u);

  Human &n = Stand(f().Npcs[2], 100200000 + 60885, 2, 10, 11);
  EXPECT_TRUE(Send(222, 1, 2).empty());
  n.FighterId = 100200000 + 58120;
  n.ActionState = 9;
  EXPECT_EQ(Send(222, 1, 2).size(), 1u);
  f().WarKind = 14;
  EXPECT_TRUE(Send(222, 1, 2).empty());
}

TEST_F(BattleActions, TheSmallRequests) {
  f().AddNpc.LastFallenType = 777;
  std::vector<std::string> sent = Send(233, 4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 9), U8(233) + I32(777) + U8(4) + U8(0) + U8(0) + U8(5));

  own().Hidden = 1;
  sent = Send(234, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), U8(234) + I32(kOwnId) + U8(1));

  own().FormationArt = 350101;
  EXPECT_EQ(Send(236), std::vector<std::string>{U8(236) + I32(350101) + U8(0)});
}

TEST_F(BattleActions, FleeingIsRefusedOffItsRowInTheSiegeAndOnTheGhostMaps) {
  EXPECT_EQ(Send(249), std::vector<std::string>{U8(249)});

  f().WarKind = 15;
  f().Fled = 1;
  EXPECT_TRUE(Send(249).empty());
  EXPECT_EQ(LastLine(), "此处非逃离点");
  EXPECT_EQ(f().Fled, 0);
  own().CellY = 93;
  EXPECT_EQ(Send(249).size(), 1u);

  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 1751;
  EXPECT_TRUE(Send(249).empty());
  EXPECT_EQ(LastLine(), "");
}
