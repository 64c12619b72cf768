// The gathering messages reach the work zones and the farm plots.
#include <memory>
#include <string>

#include "features/services/tdul_work.h"
#include "gui/tzu_cursor.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class WorkMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    Dul_Work = std::make_unique<TDul_Work>();
    zu_Cursor = std::make_unique<Tzu_Cursor>();
  }
  void TearDown() override {
    zu_Cursor.reset();
    Dul_Work.reset();
    WorldMessagesTest::TearDown();
  }
  TDul_Work &Work() { return *Dul_Work; }
};

TEST_F(WorkMessages, ZoneResourcesComeInGroupsAndSingleChanges) {
  Dispatch(109, Bytes().u8(1).u8(2).u8(3).u8(1).u8(5).u8(1).u8(3).u8(1).u8(60).u8(4));
  EXPECT_EQ(Work().ZoneState(1, 3), 1);
  EXPECT_EQ(Work().ZoneState(1, 5), 1);
  EXPECT_EQ(Work().ZoneState(3, 60), 1);
  // A worked-out zone ends the work pick and the own work.
  zu_Cursor->SetShape(22);
  zu_Role->WorkPhase = 5;
  Dispatch(101, Bytes().u8(1).u8(3).i32(0));
  EXPECT_EQ(Work().ZoneState(1, 3), 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_Role->WorkPhase, 0);
  // A group longer than its payload stops at the end; zones beyond the
  // tables change nothing.
  EXPECT_NO_THROW(Dispatch(109, Bytes().u8(2).u8(9).u8(4).u8(1).u8(200).u8(1)));
  EXPECT_EQ(Work().ZoneState(2, 4), 1);
}

TEST_F(WorkMessages, SowingMarkingAndRefusal) {
  Dispatch(102, Bytes().i32(555).u8(7).u16(44202).u8(1));
  EXPECT_EQ(Work().Plots[7].SeedId, 44202);
  EXPECT_EQ(Work().Plots[7].Stage, 1);
  EXPECT_EQ(Work().Plots[7].OwnerId, 555);
  EXPECT_EQ(Work().Plots[7].StageTime, 0);
  Dispatch(102, Bytes().i32(555).u8(7).u16(44202).u8(3));
  EXPECT_EQ(Work().Plots[7].StageTime, 1);
  Dispatch(102, Bytes().i32(555).u8(8).u16(44202).u8(2));
  EXPECT_EQ(LastSystem(), "播种失败!");
  EXPECT_EQ(Work().Plots[8].SeedId, 0);
}

TEST_F(WorkMessages, PlotStatesAndThePlotList) {
  Dispatch(108, Bytes().u8(2).u16(44203).u8(3).u8(0).u16(0).u8(0).u8(4).u16(44205).u8(1));
  EXPECT_EQ(Work().Plots[1].Stage, 2);
  EXPECT_EQ(Work().Plots[1].SeedId, 44203);
  EXPECT_EQ(Work().Plots[1].StageTime, 3000);
  EXPECT_EQ(Work().Plots[3].SeedId, 44205);
  Dispatch(103, Bytes().u8(1).u8(0).u8(3).u8(5));
  EXPECT_EQ(Work().Plots[1].SeedId, 0);
  EXPECT_EQ(Work().Plots[3].Stage, 5);
  // A list of more than twenty records names no further plot.
  Bytes list;
  for (int i = 0; i < 22; ++i)
    list.u8(1).u16(44201).u8(0);
  EXPECT_TRUE(Dispatch(108, list));
  EXPECT_EQ(Work().Plots[20].SeedId, 44201);
}

TEST_F(WorkMessages, FailedStepSaysWhatFailedByTheWorkKind) {
  struct Case {
    uint8_t workKind, cursorKind;
    const char *line;
  };
  const Case cases[] = {{1, 0, "好硬的木头,手都长水泡了..."},
                        {2, 0, "鱼都不吃饵,等到快睡着..."},
                        {3, 0, "好难挖,手都长水泡了..."},
                        {4, 4, "采集种子失败"},
                        {4, 0, "耕种失败"},
                        {0, 0, "工作失败"}};
  for (const Case &c : cases) {
    Work().WorkKind = c.workKind;
    zu_Cursor->WorkKind = c.cursorKind;
    Dispatch(100, Bytes().u16(44202).u8(0).u8(2).u8(7).i32(900));
    EXPECT_EQ(LastSystem(), c.line) << int(c.workKind);
  }
  // The step's life-skill level and experience are kept in any case.
  EXPECT_EQ(zu_Role->LifeSkills[2].Level, 7);
  EXPECT_EQ(zu_Role->LifeSkills[2].Exp, 900);
  // Goods of the ignored ranges say nothing.
  note->systemLines.clear();
  Dispatch(100, Bytes().u16(12183).u8(1).u8(2).u8(7).i32(900));
  EXPECT_EQ(LastSystem(), "");
}

} // namespace
