// Gathering: the work zones of a scene, the start of the work with a tool
// in hand, the work steps every eight seconds, tilling a farm plot and the
// local growth of the plots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/sea/trav_boatmanager.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_cursor.h"
#include "scene/tdul_draw.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kAxe = 45010, kRod = 45001, kPick = 45007, kHoe = 45014, kSeed = 44201;

class Gathering : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    MakeItemTable({{kAxe, 35, 50}, {kSeed, 20}});
    StartSender();
    zu_Cursor = std::make_unique<Tzu_Cursor>();
    Dul_Draw = std::make_unique<TDul_Draw>();
    Role().Jing = 100;
    Own().SetScene(3005);
  }
  void TearDown() override {
    Dul_Draw.reset();
    zu_Cursor.reset();
    RoleFixture::TearDown();
  }
  // The requests queued since the last call, by their first bytes.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const std::string &s : Sent())
      out.push_back(s.substr(0, 2));
    return out;
  }
  static std::string Req(int id, int sub) { return std::string{static_cast<char>(id), static_cast<char>(sub)}; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (const auto &l : note.systemLines)
      v.push_back(l.text);
    return v;
  }

  TDul_Work work;
};

TEST_F(Gathering, ZoneOfAMapPointDependsOnTheScene) {
  struct Case {
    uint16_t scene;
    int32_t x, y, kind, zone;
  };
  const Case cases[] = {
      {3005, 1800, 3400, 1, 12}, // scenes 3000..3999 search zones 11..15
      {3005, 1700, 3400, 1, -1}, {3005, 2406, 3400, 1, 12}, {3005, 2407, 3400, 1, -1}, // the right edge lies outside
      {3005, 1800, 3860, 1, -1},                                                       // and so does the bottom edge
      {9122, 600, 600, 1, 57}, // zone 41's rectangle holds the point too
      {9122, 600, 600, 3, 41}, // mines search 41..45 there
      {9141, 600, 600, 1, -1}, // trees and waters have no zones 58..62
      {9141, 300, 400, 3, 58},   {9123, 200, 200, 3, 60},   {500, 1800, 3400, 1, -1}, // below 1000: no zones
      {500, 600, 600, 3, -1},    {3005, 1800, 3400, 5, -1},                           // no such kind
  };
  for (const Case &c : cases) {
    Own().SetScene(c.scene);
    EXPECT_EQ(work.FindWorkZone(c.x, c.y, c.kind), c.zone) << c.scene << " " << c.x << "," << c.y << " " << c.kind;
  }
}

TEST_F(Gathering, FarmPlotIsTheOneUnderTheMouseOrTheAutomaticWorksOwn) {
  struct Case {
    uint8_t autoType;
    int32_t hitEntry, autoEntry, plot;
  };
  const Case cases[] = {{0, 7, 3, 7}, {1, 7, 3, 3}, {0, 0, 3, -1}, {0, 21, 3, -1}, {1, 7, 0, -1}};
  for (const Case &c : cases) {
    Role().AutoWorkType = c.autoType;
    Role().AutoWorkSpotEntry = c.autoEntry;
    Dul_Draw->HitEntry = c.hitEntry;
    EXPECT_EQ(work.FindWorkZone(0, 0, 4), c.plot) << int(c.autoType) << " " << c.hitEntry;
  }
}

TEST_F(Gathering, WorkedOutZoneEndsTheWorkPick) {
  zu_Cursor->SetShape(22);
  Role().WorkPhase = 5;
  Dul_Draw->WorkPickMode = 1;
  work.SetZoneState(1, 3, 5);
  EXPECT_EQ(work.ZoneState(1, 3), 1);
  EXPECT_EQ(zu_Cursor->Shape, 22);
  work.SetZoneState(1, 3, 0);
  EXPECT_EQ(work.ZoneState(1, 3), 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(Role().WorkPhase, 0);
  EXPECT_EQ(Dul_Draw->WorkPickMode, 0);
  // Zone numbers beyond a table and unknown kinds change no state.
  EXPECT_NO_THROW(work.SetZoneState(2, 54, 1));
  EXPECT_NO_THROW(work.SetZoneState(7, 1, 1));
  EXPECT_EQ(work.ZoneState(2, 54), 0);
}

TEST_F(Gathering, WorkKindOfAHeldItem) {
  const std::pair<uint16_t, uint8_t> cases[] = {{kAxe, 1},  {45002, 2}, {kPick, 3}, {kSeed, 4},
                                                {59696, 4}, {kHoe, 5},  {45004, 0}, {0, 0}};
  for (auto [id, kind] : cases)
    EXPECT_EQ(TDul_Work::ToolKind(id), kind) << id;
}

TEST_F(Gathering, EnergyBoundFallsWithTheTwoAttributes) {
  Role().Insight = 25;
  Role().Fortune = 15; // 40 div 8 = 5: the bound is 25
  Role().Jing = 25;
  EXPECT_TRUE(TDul_Work::HasEnergy());
  Role().Jing = 24;
  EXPECT_FALSE(TDul_Work::HasEnergy());
}

TEST_F(Gathering, StartAtAClickedSpot) {
  struct Case {
    int32_t ground; // the ground renderer's hit kind
    uint16_t tool;
    int32_t x, y;
    uint16_t jing;
    bool started;
    std::string line; // empty: no line
  };
  const Case cases[] = {
      {1, kAxe, 1800, 3400, 100, true, "砍树..."},
      {1, kAxe, 1700, 3400, 100, false, ""},  // tree ground outside every zone: no work, no line
      {1, kRod, 1800, 3400, 100, false, ""},  // a fishing rod on tree ground
      {-1, kAxe, 1800, 3400, 100, false, ""}, // nothing under the mouse
      {1, 45004, 1800, 3400, 100, false, ""}, // no work tool
      {1, kAxe, 1800, 3400, 10, false, "(精力不足)好..累..喔...."},
      {4, kHoe, 0, 0, 100, false, ""}, // tilling a plot without a seed
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    Dul_Draw->HitKind = c.ground;
    Role().Jing = c.jing;
    EXPECT_EQ(work.StartWork(c.x, c.y, c.tool, 0, 0), c.started) << c.tool << " " << c.x;
    EXPECT_EQ(Requests(), c.started ? std::vector<std::string>{Req(0x5A, 1)} : std::vector<std::string>{}) << c.tool;
    EXPECT_EQ(Lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line}) << c.tool;
  }
}

TEST_F(Gathering, MasterZonesNeedTheSkill) {
  Own().SetScene(12005); // zones 56..60
  Dul_Draw->HitKind = 1;
  EXPECT_FALSE(work.StartWork(5300, 8600, kAxe, 0, 0));
  EXPECT_EQ(Lines().back(), "等级不足 无法在此工作区工作");
  Role().HighLifeSkills[4] = {1, 1, 100, 0};
  EXPECT_TRUE(work.StartWork(5300, 8600, kAxe, 0, 0));
  EXPECT_EQ(work.WorkZone, 56);
  // Mine zone 59 opens to a resumed deep-mine activity too.
  Dul_Draw->HitKind = 3;
  EXPECT_FALSE(work.StartWork(100, 200, kPick, 0, 0));
  work.DeepMineAllowed = 1;
  EXPECT_TRUE(work.StartWork(100, 200, kPick, 0, 0));
}

TEST_F(Gathering, StepsEveryEightSecondsCarryingAtMostTwo) {
  Dul_Draw->HitKind = 1;
  ASSERT_TRUE(work.StartWork(1800, 3400, kAxe, 0, 0));
  Sent();
  zu_Cursor->SetShape(22);
  const uint32_t start = zu_NowTime;
  struct Step {
    uint32_t at; // ms after the start
    bool sent;
  };
  // The period starts at the first tick; a frame 11000 ms late carries 2000.
  const Step steps[] = {{0, false},    {8000, false}, {8001, true},   {15000, false}, {16000, false},
                        {16002, true}, {27002, true}, {33002, false}, {33003, true}};
  for (const Step &s : steps) {
    zu_NowTime = start + s.at;
    work.WorkTick(kAxe, 0, 0);
    EXPECT_EQ(Requests(), s.sent ? std::vector<std::string>{Req(0x5A, 2)} : std::vector<std::string>{}) << s.at;
  }
  EXPECT_EQ(work.WorkKind, 1);
  // A click elsewhere takes the working cursor away: the work stops.
  Role().WorkPhase = 5;
  zu_Cursor->SetShape(0);
  work.WorkTick(kAxe, 0, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{Req(0x5A, 3)});
  EXPECT_EQ(Role().WorkPhase, 0);
  EXPECT_EQ(work.WorkKind, 0);
  EXPECT_EQ(work.WorkStart, 0u);
}

TEST_F(Gathering, TillingASownPlotFinishesAfterSeventeenSeconds) {
  Dul_Draw->HitKind = 4;
  Dul_Draw->HitEntry = 5;
  work.SowPlot(77, 5, kSeed); // somebody else's seed
  ASSERT_TRUE(work.StartWork(0, 0, kHoe, 0, 0));
  EXPECT_EQ(Lines().back(), "耕种...");
  const std::vector<std::string> start = Sent();
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0][0], '\x5C');
  EXPECT_EQ(start[0].substr(5, 2), std::string("\x05\x01", 2)); // plot 5, tilling started
  zu_Cursor->SetShape(22);
  Role().WorkPhase = 5;
  const uint32_t t0 = zu_NowTime;
  for (uint32_t t = 0; t <= 17000; t += 500) {
    zu_NowTime = t0 + t;
    work.WorkTick(kHoe, 0, 0);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(work.Plots[5].Stage, 5);
  zu_NowTime = t0 + 17010;
  work.WorkTick(kHoe, 0, 0);
  const std::vector<std::string> done = Sent();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].substr(5, 2), std::string("\x05\x02", 2)); // tilling finished
  EXPECT_EQ(work.Plots[5].SeedId, 0);
  EXPECT_EQ(work.Plots[5].OwnerId, 77);
  EXPECT_EQ(work.WorkZone, 0);
  EXPECT_EQ(Role().WorkPhase, 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

TEST_F(Gathering, SownPlotGrowsLocallyOnlyOnceFlagged) {
  work.SowPlot(77, 2, kSeed);
  const uint32_t t0 = zu_NowTime;
  work.GrowthTick();
  zu_NowTime = t0 + 9000;
  work.GrowthTick();
  EXPECT_EQ(work.Plots[2].Stage, 1);
  work.MarkPlotFlag(77, 2);
  zu_NowTime = t0 + 18000; // 9000 ms since the last tick: two stages
  work.GrowthTick();
  EXPECT_EQ(work.Plots[2].Stage, 3);
  EXPECT_EQ(work.Plots[2].StageTime, 1000);
  zu_NowTime = t0 + 30000; // three more stages: harvested
  work.GrowthTick();
  EXPECT_EQ(work.Plots[2].Stage, 0);
}

TEST_F(Gathering, AllTwentyPlotsGrowAlikeWhateverHowManyGrow) {
  // Plots 1, 7 and 20 grow; plot 5 is being tilled and stays.
  const uint32_t t0 = zu_NowTime;
  work.GrowthTick();
  for (uint8_t plot : {1, 5, 7, 20}) {
    work.SowPlot(77, plot, kSeed);
    work.MarkPlotFlag(77, plot);
  }
  work.WorkZone = 5;
  zu_NowTime = t0 + 6000; // one stage and 2000 ms
  work.GrowthTick();
  for (int32_t plot : {1, 7, 20}) {
    EXPECT_EQ(work.Plots[plot].Stage, 2) << plot;
    EXPECT_EQ(work.Plots[plot].StageTime, 2000) << plot;
  }
  EXPECT_EQ(work.Plots[5].Stage, 1);
  zu_NowTime = t0 + 8000; // the carried 2000 ms and 2000 more: one stage each
  work.GrowthTick();
  for (int32_t plot : {1, 7, 20})
    EXPECT_EQ(work.Plots[plot].Stage, 3) << plot;
}

TEST_F(Gathering, FishingFromTheOwnShipAtSeaNeedsNoZone) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Dul_Draw->HitKind = 2;
  EXPECT_FALSE(work.StartWork(100, 100, kRod, 0, 0)); // no fishing zone there
  Rav_BoatManager->OnDeck = 1;
  Rav_BoatManager->Sailing = 1;
  EXPECT_TRUE(work.StartWork(100, 100, kRod, 0, 0));
  EXPECT_EQ(work.WorkZone, 0);
  Rav_BoatManager.reset();
}

TEST_F(Gathering, PlotListLeavesAChildsSownPlot) {
  work.SowPlot(30000005, 4, kSeed);
  work.SowPlot(77, 6, kSeed);
  work.SetPlotFromList(4, 3, 44202, 2);
  work.SetPlotFromList(6, 3, 44202, 2);
  EXPECT_EQ(work.Plots[4].Stage, 1);
  EXPECT_EQ(work.Plots[4].SeedId, kSeed);
  EXPECT_EQ(work.Plots[6].Stage, 3);
  EXPECT_EQ(work.Plots[6].SeedId, 44202);
  EXPECT_EQ(work.Plots[6].StageTime, 2000);
  // Plot numbers from the server outside 1..20 change nothing.
  EXPECT_NO_THROW(work.SetPlotFromList(21, 3, 44202, 2));
  EXPECT_NO_THROW(work.SetPlotState(0, 1));
  work.SetPlotState(6, 0);
  EXPECT_EQ(work.Plots[6].SeedId, 0);
}

} // namespace
} // namespace zu::test
