// A whole battle of client-run NPCs, frame after frame on a fixed clock and a
// seeded generator: the requests the NPCs send must be what the rules make of
// their situation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/tro_receive.h"
#include "npc_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

struct Request {
  int frame = 0;
  std::string bytes;
  int id() const { return static_cast<uint8_t>(bytes[0]); }
  int32_t fighter() const { return I32At(bytes, 1); }
  uint8_t at(size_t k) const { return static_cast<uint8_t>(bytes[k]); }
};

class NpcBattle : public NpcSideTest {
protected:
  void SetUp() override {
    NpcSideTest::SetUp();
    Connect();
    f().ClientAi = 0;
    f().Seed = 99;
    Type({.type = 201, .weaponKind = 1});  // strikes with a basic attack, reach 1
    Type({.type = 202, .power = 2000000}); // a strong walker
    Type({.type = 203});                   // badly hurt, rests readily
    own().Gauge = 0;
    f().RecountFighters();
    f().RebuildFighterList();
  }

  static std::string Join(int32_t id, uint8_t row, uint8_t col) {
    return I32(id) + U8(2) + U8(row) + U8(col) + U8(3) + U8(20) + U8(3) + I32(0);
  }

  // Runs n frames of 20 ms and keeps what was sent, by frame.
  std::vector<Request> Run(int n) {
    std::vector<Request> out;
    for (int frame = 1; frame <= n; ++frame) {
      clock.Advance(20);
      f().RunFrame();
      for (std::string &bytes : Sent())
        out.push_back(Request{frame, std::move(bytes)});
    }
    return out;
  }
};

TEST_F(NpcBattle, ClientRunNpcsStrikeWalkAndRestAsTheirSituationDemands) {
  const int32_t striker = NpcId(0, 201), walker = NpcId(1, 202), rester = NpcId(2, 203);
  HandleBattleMessage(233, Join(striker, 20, 21)); // next to the own fighter on (20, 20)
  HandleBattleMessage(233, Join(walker, 20, 30));  // ten cells away
  HandleBattleMessage(233, Join(rester, 26, 26));
  HandleBattleMessage(247, I32(rester) + U8(3)); // mode 3 rests readily
  f().Npcs[2].Life = 5;                          // of 100
  HandleBattleMessage(235, U8(1));
  Sent();
  RandSeed = 20240601;
  const std::vector<Request> sent = Run(600);

  const int32_t cellMask = BattleMaskValue(kCellMask, kOwnId, f().Seed);
  // A gauge fills one point per 20 ms: no NPC may act before 43 points.
  constexpr int kFullGauge = 43;
  std::map<int32_t, std::vector<Request>> byFighter;
  for (const Request &r : sent)
    byFighter[r.fighter()].push_back(r);
  ASSERT_EQ(byFighter.size(), 3u) << "only the three NPCs send";

  // The striker stands within its reach of 1: it starts one basic attack
  // (its weapon kind 1 gives action 800101) aimed at the own fighter's cell,
  // and while that action is still running its gauge stops short of full.
  const std::vector<Request> &strikes = byFighter[striker];
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0].id(), 215);
  EXPECT_GE(strikes[0].frame, kFullGauge);
  EXPECT_EQ(strikes[0].at(5), 2);                // action kind
  EXPECT_EQ(I32At(strikes[0].bytes, 7), 800101); // action id
  EXPECT_EQ(strikes[0].at(14), 20);              // aim row
  EXPECT_EQ(strikes[0].at(15), 20);              // aim column

  // The walker is out of reach: it walks towards the own fighter, each step
  // within its move range of 3, and every report names the cell it now
  // stands on. It reaches each cell on the screen and takes its next turn
  // there, so it walks again and again; it aims at a cell beside the
  // fighter's, so its row may wander by a cell or two, but it never falls
  // back along the columns and ends much nearer.
  const std::vector<Request> &walks = byFighter[walker];
  ASSERT_GE(walks.size(), 3u);
  int32_t row = 20, col = 30;
  for (const Request &w : walks) {
    ASSERT_EQ(w.id(), 212);
    EXPECT_GE(w.frame, kFullGauge);
    const int32_t newRow = w.at(5) ^ cellMask, newCol = w.at(6) ^ cellMask;
    EXPECT_LE(TRO_Fight::CellDistance(row, col, newRow, newCol), 3);
    EXPECT_LE(newCol, col);
    EXPECT_LE(std::abs(newRow - 20), 3);
    row = newRow;
    col = newCol;
  }
  EXPECT_LT(TRO_Fight::CellDistance(row, col, 20, 20), 5);
  EXPECT_EQ(f().Npcs[1].CellY, row);
  EXPECT_EQ(f().Npcs[1].CellX, col);

  // The hurt NPC in mode 3 rests at every turn it gets: each rest empties
  // its gauge, so two rests lie at least a full gauge apart.
  const std::vector<Request> &rests = byFighter[rester];
  ASSERT_GE(rests.size(), 2u);
  int last = 0;
  for (const Request &r : rests) {
    ASSERT_EQ(r.id(), 222);
    EXPECT_EQ(r.at(5), 9);
    EXPECT_GE(r.frame - last, kFullGauge);
    last = r.frame;
  }
}

TEST_F(NpcBattle, WithoutTheClientAiFlagTheNpcsStayStill) {
  HandleBattleMessage(233, Join(NpcId(0, 201), 20, 21));
  HandleBattleMessage(233, Join(NpcId(1, 202), 20, 30));
  HandleBattleMessage(235, U8(0));
  Sent();
  RandSeed = 7;
  EXPECT_TRUE(Run(300).empty());
}

} // namespace
