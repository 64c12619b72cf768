// The gathering messages reach the work zones and the farm plots.
#include <memory>
#include <string>
#include <vector>

#include "assistant/tform3.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "support/error_log_capture.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Feeds hand-built payloads of messages 100 to 103, 105, 108 and 109 through the dispatcher and
// reads the outcome from global objects: the work object's zones and plots, the cursor, the role
// and the chat window. The work object and the cursor are created after the base world stands and
// released before it goes. ToolWear builds on the same fixture with the tool records, the request
// sender and the advanced-skill object that message 105 needs.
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
  // Each group is a kind, a count and that many zone and state pairs. Here kind 1 brings two
  // pairs, (3,1) and (5,1), then kind 3 brings one, (60,4). ZoneState reads 1 even for the state
  // byte 4.
  Dispatch(109, Bytes().u8(1).u8(2).u8(3).u8(1).u8(5).u8(1).u8(3).u8(1).u8(60).u8(4));
  EXPECT_EQ(Work().ZoneState(1, 3), 1);
  EXPECT_EQ(Work().ZoneState(1, 5), 1);
  EXPECT_EQ(Work().ZoneState(3, 60), 1);
  // A worked-out zone ends the work pick and the own work.
  zu_Cursor->SetShape(22);
  zu_Role->WorkPhase = 5;
  // A record of message 101 is a kind, a zone and a 32-bit amount; amount 0 turns zone 3 of kind 1
  // from state 1 back to 0.
  Dispatch(101, Bytes().u8(1).u8(3).i32(0));
  EXPECT_EQ(Work().ZoneState(1, 3), 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_Role->WorkPhase, 0);
  // A group longer than its payload stops at the end; zones beyond the
  // tables change nothing.
  EXPECT_NO_THROW(Dispatch(109, Bytes().u8(2).u8(9).u8(4).u8(1).u8(200).u8(1)));
  // The group promises nine pairs and carries two. Zone 4 was read before the payload ran out, so
  // it keeps its new state.
  EXPECT_EQ(Work().ZoneState(2, 4), 1);
}

TEST_F(WorkMessages, AZoneOrPlotOutsideItsTableIsLoggedAndSkipped) {
  ErrorLogCapture capture;
  std::vector<std::string> &log = capture.lines;
  struct Case {
    std::string records;
  };
  const Case cases[] = {
      {Bytes().u8(1).u8(58).i32(1)}, // trees 1-57
      {Bytes().u8(2).u8(54).i32(1)}, // waters 1-53
      {Bytes().u8(3).u8(0).i32(1)},  // mines 1-60
      {Bytes().u8(4).u8(1).i32(1)},  // no such kind
  };
  for (const Case &c : cases) {
    // The states outlive a pass, so without this reset the later cases would pass on what the
    // first one set.
    Work().MineStates[10] = Work().MineStates[11] = 0;
    log.clear();
    // The records around the bad one still count.
    EXPECT_TRUE(Dispatch(101, Bytes().u8(3).u8(10).i32(65535).raw(c.records).u8(3).u8(11).i32(1)));
    // 65535 is the largest amount still accepted; one more ends the message, as the check after
    // the loop shows.
    EXPECT_EQ(Work().ZoneState(3, 10), 1);
    EXPECT_EQ(Work().ZoneState(3, 11), 1);
    EXPECT_EQ(log.size(), 1u);
  }
  // An amount above 65535 is no amount: the message ends there.
  EXPECT_FALSE(Dispatch(101, Bytes().u8(3).u8(9).i32(65536)));
  log.clear();
  // The state byte of the refused zone 58 must still be consumed. If it were not, the pair for
  // zone 56 behind it would be read one byte off.
  EXPECT_TRUE(Dispatch(109, Bytes().u8(1).u8(3).u8(57).u8(1).u8(58).u8(1).u8(56).u8(1)));
  EXPECT_EQ(Work().ZoneState(1, 57), 1);
  EXPECT_EQ(Work().ZoneState(1, 56), 1);
  EXPECT_EQ(log.size(), 1u);
  // Plots are 1..20 in the sowing, plot state and plot list messages.
  log.clear();
  Dispatch(102, Bytes().i32(555).u8(21).u16(44202).u8(1));
  Dispatch(102, Bytes().i32(555).u8(0).u16(44202).u8(3));
  // Message 103 is a run of plot and stage pairs with no count: plot 21 is skipped, and plot 2
  // still gets stage 4.
  Dispatch(103, Bytes().u8(21).u8(3).u8(2).u8(4));
  EXPECT_EQ(Work().Plots[2].Stage, 4);
  Bytes list;
  for (int i = 0; i < 21; ++i)
    list.u8(1).u16(44201).u8(0);
  Dispatch(108, list);
  EXPECT_EQ(Work().Plots[20].SeedId, 44201);
  // One line each for plots 21 and 0 in the sowing messages, for plot 21 in the state message and
  // for the 21st record of the list.
  EXPECT_EQ(log.size(), 4u);
  // The skill index of a work result is at most 10: the result is skipped.
  log.clear();
  // The fields are item id, amount, skill index, skill level and a 32-bit experience. Index 11
  // drops the whole result, so the two pieces of item 30003 are not added either.
  Dispatch(100, Bytes().u16(30003).u8(2).u8(11).u8(5).i32(100));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(zu_Role->CountItem(30003), 0);
}

TEST_F(WorkMessages, TheAssistantCountsFailedSteps) {
  Form3 = std::make_unique<TForm3>();
  Work().WorkKind = 0;
  // Amount 0 makes this result a failed step.
  Dispatch(100, Bytes().u16(44202).u8(0).u8(2).u8(7).i32(900));
  EXPECT_EQ(Form3->FailureCount, 0); // no recipe crafted yet
  Form3->CraftRecipe = 49009;
  Dispatch(100, Bytes().u16(44202).u8(0).u8(2).u8(7).i32(900));
  Dispatch(100, Bytes().u16(44202).u8(0).u8(2).u8(7).i32(900));
  // The count is 2 after three failed steps, because the first came before a recipe was set.
  EXPECT_EQ(Form3->FailureCount, 2);
  EXPECT_EQ(Form3->Control("lbl11").caption, "失败：2");
  // The form is a global that the fixture's TearDown does not release, so the test has to do it
  // before the next one runs.
  Form3.reset();
}

TEST_F(WorkMessages, SowingMarkingAndRefusal) {
  // The fields are owner id, plot, seed id and a result byte. Result 1 sows at stage 1 with
  // StageTime 0, result 3 gives StageTime 1, and result 2 refuses and leaves the plot without a
  // seed.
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
  // List records carry no plot number: the position names it, so the empty second record is needed
  // to bring 44205 to plot 3. The last byte is scaled by 1000, which turns 3 into a StageTime of
  // 3000.
  Dispatch(108, Bytes().u8(2).u16(44203).u8(3).u8(0).u16(0).u8(0).u8(4).u16(44205).u8(1));
  EXPECT_EQ(Work().Plots[1].Stage, 2);
  EXPECT_EQ(Work().Plots[1].SeedId, 44203);
  EXPECT_EQ(Work().Plots[1].StageTime, 3000);
  EXPECT_EQ(Work().Plots[3].SeedId, 44205);
  // Stage 0 also clears the seed of plot 1, while stage 5 on plot 3 is stored as it comes.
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
  // Work kind 4 has two lines, and the cursor's own work kind picks between them: 4 means
  // gathering seeds, 0 means tilling.
  const Case cases[] = {{1, 0, "好硬的木头,手都长水泡了..."},
                        {2, 0, "鱼都不吃饵,等到快睡着..."},
                        {3, 0, "好难挖,手都长水泡了..."},
                        {4, 4, "采集种子失败"},
                        {4, 0, "耕种失败"},
                        {0, 0, "工作失败"}};
  for (const Case &c : cases) {
    Work().WorkKind = c.workKind;
    zu_Cursor->WorkKind = c.cursorKind;
    // Back to known values in each pass, or the 7 and 900 left by the case before would satisfy
    // the checks below.
    zu_Role->LifeSkills[2].Level = 1;
    zu_Role->LifeSkills[2].Exp = 0;
    Dispatch(100, Bytes().u16(44202).u8(0).u8(2).u8(7).i32(900));
    EXPECT_EQ(LastSystem(), c.line) << int(c.workKind);
    // The step's life-skill level and experience are kept in any case.
    EXPECT_EQ(zu_Role->LifeSkills[2].Level, 7) << int(c.workKind);
    EXPECT_EQ(zu_Role->LifeSkills[2].Exp, 900) << int(c.workKind);
  }
  // Goods of the ignored ranges say nothing.
  note->systemLines.clear();
  Dispatch(100, Bytes().u16(12183).u8(1).u8(2).u8(7).i32(900));
  EXPECT_EQ(LastSystem(), "");
}

// A held tool wears down and breaks (message 105).
class ToolWear : public WorkMessages {
protected:
  static constexpr uint16_t kRod = 45010;      // an ordinary tool ('#')
  static constexpr uint16_t kPick = 45204;     // an advanced life-skill tool
  static constexpr uint16_t kFirePick = 48036; // broken from the bar or the bag
  void SetUp() override {
    WorkMessages::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    Tool(1, kRod, "钓竿");
    Tool(2, kPick, "进阶矿镐");
    Tool(3, kFirePick, "火镐");
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  }
  void TearDown() override {
    mox_HighLevelSkill.reset();
    zu_MsgSender.reset();
    zu_ItemTable.reset();
    WorkMessages::TearDown();
  }
  // A lookup by id goes through idIndex to the record, so both have to be filled for the tool to
  // be found.
  void Tool(int index, uint16_t id, const char *name) {
    ItemRecordFields f;
    f.id = id;
    f.kind = '#';
    f.name = name;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index);
  }
  void Hold(uint16_t id, uint16_t value, uint8_t wear) {
    zu_Role->WorkItemId = id;
    zu_Role->WorkItemValue = value;
    zu_Role->WorkItemExtra = wear;
  }
  // Counts the queued requests that start with the bytes 160 and 4. The cast is needed where char
  // is signed, as 160 would then compare as -96.
  int32_t WorkRequests() {
    int32_t n = 0;
    for (const std::string &r : harness.QueuedRequests())
      n += r.size() >= 2 && static_cast<uint8_t>(r[0]) == 160 && r[1] == 4;
    return n;
  }
  // The old durability is part of what identifies the bag entry: value 7 with wear 50 must match
  // before 49 can replace it.
  std::string Wear(uint16_t id, uint16_t value, uint8_t oldWear, uint8_t newWear) {
    return Bytes().u16(id).u16(value).u8(oldWear).u8(newWear);
  }
};

TEST_F(ToolWear, AWornToolTakesItsNewDurabilityInHandAndInTheBag) {
  zu_Role->AddItem(kRod, 7, 50, 4);
  Hold(kRod, 7, 50);
  Dispatch(105, Wear(kRod, 7, 50, 49));
  EXPECT_EQ(zu_Role->WorkItemExtra, 49);
  EXPECT_EQ(zu_Role->CountItemExact(kRod, 7, 49), 1);
  // The entry went in with state 4; once the wear is noted its StateOnly() reads 0.
  EXPECT_EQ(zu_Role->Bags[3][0].StateOnly(), 0);
  EXPECT_EQ(LastSystem(), "");
}

TEST_F(ToolWear, ABrokenToolLeavesTheBagFromTheFirstStateThatHoldsIt) {
  struct Case {
    uint8_t state;
  };
  // Each pass holds a single rod in one of the three states, so the break has to find it in state
  // 4, 0 or 20 alike.
  for (const Case c : {Case{4}, Case{0}, Case{20}}) {
    zu_Role->ClearItems();
    zu_Role->AddItem(kRod, 7, 3, c.state);
    zu_Role->WorkPhase = 5;
    zu_Cursor->ShortcutSlot = 2;
    zu_Cursor->SetShape(22);
    Dispatch(105, Wear(kRod, 7, 3, 0));
    EXPECT_EQ(zu_Role->CountItemExact(kRod, 7, 3), 0) << int(c.state);
    EXPECT_EQ(LastSystem(), "钓竿 坏掉了!");
    EXPECT_EQ(zu_Role->WorkPhase, 0);
    // A tool with no work command waiting puts the cursor back.
    EXPECT_EQ(zu_Cursor->Shape, 0);
    // 255 stands for no shortcut slot, so the slot 2 chosen above is given up with the tool.
    EXPECT_EQ(zu_Cursor->ShortcutSlot, 255);
  }
}

TEST_F(ToolWear, ABrokenAdvancedToolIsReplacedFromTheBagOrEndsTheWork) {
  mox_HighLevelSkill->workKind = 3;
  mox_HighLevelSkill->areaId = 12;
  mox_HighLevelSkill->actionMode = 0;
  zu_Role->AddItem(kPick, 1, 9, 4);
  zu_Role->AddItem(kPick, 2, 80, 0); // the spare
  Hold(kPick, 1, 9);
  // The pick with value 1 breaks, and the spare with value 2 and durability 80 moves into the
  // hand. The work goes on with cursor shape 63 and one new work request.
  Dispatch(105, Wear(kPick, 1, 9, 0));
  EXPECT_EQ(zu_Cursor->Shape, 63);
  EXPECT_EQ(zu_Role->WorkItemValue, 2);
  EXPECT_EQ(zu_Role->WorkItemExtra, 80);
  EXPECT_EQ(WorkRequests(), 1);

  // The spare breaks too: nothing is left to work with.
  zu_Role->Bags[3][1].State = 4;
  Dispatch(105, Wear(kPick, 2, 80, 0));
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(mox_HighLevelSkill->actionMode, 1);
  // The queue was not emptied in between, so a count still at 1 means that the second break sent
  // nothing.
  EXPECT_EQ(WorkRequests(), 1);
}

TEST_F(ToolWear, TheFirePickLeavesTheBarOrTheBag) {
  struct Case {
    uint8_t slot, state;
  };
  // Slot 255 goes with a pick in state 0, and slot 3 with one in state 20. Both must be gone
  // afterwards, and unlike the rod's break neither writes a system line.
  for (const Case c : {Case{255, 0}, Case{3, 20}}) {
    zu_Role->ClearItems();
    zu_Role->AddItem(kFirePick, 1, 5, c.state);
    zu_Cursor->ShortcutSlot = c.slot;
    Dispatch(105, Wear(kFirePick, 1, 5, 0));
    EXPECT_EQ(zu_Role->CountItemExact(kFirePick, 1, 5), 0) << int(c.slot);
    EXPECT_EQ(zu_Cursor->ShortcutSlot, 255);
    EXPECT_EQ(LastSystem(), "");
  }
}

} // namespace
