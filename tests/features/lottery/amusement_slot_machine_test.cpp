// The amusement slot machine: picking the prize groups and the ring they
// make, the server's openings and refusals, the reel that stops on the
// first cell of the named prize only after 3.4 s, the double-or-nothing
// gamble behind its question, and taking the prize.
#include <algorithm>
#include <map>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/lottery/tvex_laba.h"
#include "gui/gui_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/zu_commute.h"
#include "prize_group_rows.h"
#include "support/item_table_builders.h"

namespace zu::test {
namespace {

class AmusementSlotMachine : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    AddItem(34130, "红宝石");
    AddItem(45421, "武学残页");
    LabaPrizeSlots.fill(0);
  }
  void TearDown() override {
    if (vex_OkCancelForm)
      vex_OkCancelForm->Cancel();
    TVex_Laba_Select2::Close();
    if (Vex_Laba) {
      zu_MenuHandler->SetModal(false, Vex_Laba);
      zu_MenuHandler->UnregisterForm(Vex_Laba);
      delete Vex_Laba;
    }
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  static void AddItem(uint16_t id, const char *name) { AddItemRecord(id, name); }
  void Slot(const std::string &payload) { ASSERT_TRUE(Dispatch(50, payload)); }
  // An open machine whose ring holds `code` in the given cells and 9 in the
  // others.
  TVex_Laba &Machine(uint16_t code, std::initializer_list<int32_t> cells) {
    LabaPrizeSlots.fill(9);
    for (int32_t c : cells)
      LabaPrizeSlots[c] = code;
    Slot(Bytes().u8(96).u8(1));
    EXPECT_TRUE(Vex_Laba);
    return *Vex_Laba;
  }
  // Frames of 20 ms until `done` or the time runs out.
  template <class F> void Run(TVex_Laba &m, uint32_t ms, F done) {
    for (uint32_t t = 0; t < ms && !done(); t += 20) {
      zu_NowTime += 20;
      m.Step();
    }
  }
  void Stop(TVex_Laba &m) {
    Run(m, 20000, [&] { return m.State == TVex_Laba::kStopped; });
  }
  void Click(TVex_Laba &m, int32_t x, int32_t y) { m.LeftDown({}, x, y); }
};

TEST_F(AmusementSlotMachine, PrizeGroupsFillTheRing) {
  OpenLabaPrizeGroups();
  ASSERT_TRUE(Vex_Laba_Select2);
  TVex_Laba_Select2 &w = *Vex_Laba_Select2;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Groups[0].Count, 24);
  EXPECT_EQ(w.Groups[0].Names[0], "红宝石");
  EXPECT_EQ(w.Groups[2].Count, 32);
  EXPECT_EQ(w.Groups[2].Names[10], "武学残页X5");
  EXPECT_EQ(w.Groups[1].VisibleRows, 14);
  EXPECT_EQ(w.Groups[1].PixelStep, 222);
  EXPECT_EQ(w.Groups[2].PixelStep, 222 / 18);

  // The caps of the groups.
  w.TogglePick(0, 3);
  w.TogglePick(0, 4);
  EXPECT_EQ(LastSystem(), "A:组选项上限已满");
  for (int32_t i : {0, 5, 13})
    w.TogglePick(1, i);
  for (int32_t i : {0, 10, 11, 30})
    w.TogglePick(2, i);
  w.Confirm();
  EXPECT_EQ(LastSystem(), "尚未完成,各组选项");
  EXPECT_TRUE(Requests().empty());
  w.TogglePick(1, 7);
  EXPECT_EQ(LastSystem(), "B:组选项上限已满");
  // Unpicking and picking again within the cap.
  w.TogglePick(1, 5);
  w.TogglePick(1, 7);
  w.TogglePick(2, 31);
  w.TogglePick(2, 1);
  EXPECT_EQ(LastSystem(), "C:组选项上限已满");
  w.Confirm();
  // The codes in table order within each group.
  Bytes expected;
  expected.u8(0x31).u8(0x3F).u16(34110);
  for (int v : {34350, 28292, 28301, 58181, 45421, 45422, 28285, 28173})
    expected.u16(v);
  EXPECT_EQ(LastRequest(), expected.s);
  EXPECT_FALSE(Vex_Laba_Select2);
  // The ring: the A pick once, each B pick twice, each C pick three times.
  std::map<uint16_t, int> counts;
  for (uint16_t code : LabaPrizeSlots)
    ++counts[code];
  EXPECT_EQ(
      counts,
      (std::map<uint16_t, int>{
          {34110, 1}, {34350, 2}, {28292, 2}, {28301, 2}, {58181, 3}, {45421, 3}, {45422, 3}, {28285, 3}, {28173, 3}}));
}

TEST_F(AmusementSlotMachine, TheGroupCaptionsAndTheStartHintRead) {
  RecordingCanvas canvas;
  auto textsAt = [&](int32_t y) {
    std::vector<std::string> out;
    for (const TextCall &t : canvas.texts)
      if (t.y == y)
        out.push_back(t.text);
    return out;
  };
  TGuiCanvas &before = GuiCanvas();
  OpenLabaPrizeGroups();
  ASSERT_TRUE(Vex_Laba_Select2);
  SetGuiCanvas(&canvas);
  Vex_Laba_Select2->Paint();
  EXPECT_EQ(textsAt(114), (std::vector<std::string>{"A:组奖品 (24选1)", "B:组奖品 (14选3)", "C:组奖品 (32选5)"}));
  canvas.Clear();
  Machine(34130, {1}).Paint();
  EXPECT_EQ(textsAt(205), std::vector<std::string>{"←启动"});
  SetGuiCanvas(&before);
}

// A group's rows stand at the group's place, 21 pixels apart: the hovered
// row yellow on red, a picked one blue on green, the others plain.
TEST_F(AmusementSlotMachine, TheGroupRowsShowTheHoverAndThePicks) {
  OpenLabaPrizeGroups();
  ASSERT_TRUE(Vex_Laba_Select2);
  TVex_Laba_Select2 &w = *Vex_Laba_Select2;
  w.Groups[1].Top = 1;
  w.Groups[1].HoverRow = 2;
  w.TogglePick(1, 3);
  ExpectGroupRows(w,
                  {{218, 80, w.Groups[1].Names[1], 0x0841, 0, true},
                   {218, 101, w.Groups[1].Names[2], 0xFFE0, 0xF800, false},
                   {218, 122, w.Groups[1].Names[3], 0x001F, 0x07E0, false},
                   {18, 80, w.Groups[0].Names[0], 0x0841, 0, true}},
                  {{18, 80 + 21 * w.Groups[0].VisibleRows}}); // only the visible rows
}

TEST_F(AmusementSlotMachine, ScrollingMovesTheRowsAndTheThumb) {
  OpenLabaPrizeGroups();
  TVex_Laba_Select2 &w = *Vex_Laba_Select2;
  w.ScrollBy(0, -1);
  EXPECT_EQ(w.Groups[0].Top, 0);
  for (int i = 0; i < 20; ++i)
    w.ScrollBy(0, 1);
  EXPECT_EQ(w.Groups[0].Top, 10);
  EXPECT_EQ(w.Groups[0].Thumb->Top, w.Groups[0].Thumb->MaxPos);
  w.ScrollBy(1, 1); // 14 rows: nothing to scroll
  EXPECT_EQ(w.Groups[1].Top, 0);
  w.Groups[2].Thumb->Top = (w.Groups[2].Thumb->MinPos + w.Groups[2].Thumb->MaxPos) / 2;
  w.ThumbMoved(2);
  EXPECT_EQ(w.Groups[2].Top, 9);
}

TEST_F(AmusementSlotMachine, TheOpenersAskForTheToken) {
  OpenLabaPrizeGroupsWithToken();
  EXPECT_FALSE(Vex_Laba_Select2);
  EXPECT_EQ(LastSystem(), "需有澜屿对对碰代币才能玩!");
}

TEST_F(AmusementSlotMachine, ServerRepliesOpenTheMachineOrRefuse) {
  struct Case {
    uint8_t sub, result;
    const char *line;
  };
  for (const Case &c : {Case{96, 2, "点数不足"}, Case{96, 3, "资格不符"}, Case{96, 4, "物品种类不对"},
                        Case{99, 1, "购买成功"}, Case{99, 2, "点数不足"}, Case{99, 4, "物品种类不对"}}) {
    Slot(Bytes().u8(c.sub).u8(c.result));
    EXPECT_EQ(LastSystem(), c.line);
  }
  EXPECT_FALSE(Vex_Laba);
  Slot(Bytes().u8(97).u16(0));
  EXPECT_EQ(LastSystem(), "点数不足");
  TVex_Laba &m = Machine(34130, {});
  EXPECT_TRUE(m.Visible);
  // A spin is asked for only while idle without a target.
  m.Spin();
  EXPECT_EQ(LastRequest(), std::string("\x31\x40", 2));
  // A prize no cell holds is ignored.
  Slot(Bytes().u8(97).u16(34130));
  EXPECT_EQ(m.State, TVex_Laba::kIdle);
  EXPECT_EQ(TVex_Laba::CellPicture(2), "Lab1");
  EXPECT_EQ(TVex_Laba::CellPicture(0), "Lab0");
  EXPECT_EQ(TVex_Laba::CellPicture(34462), "Lab34210");
  EXPECT_EQ(TVex_Laba::CellPicture(45430), "Lab45430");
}

TEST_F(AmusementSlotMachine, TheReelStopsOnTheFirstCellAfterItsRun) {
  TVex_Laba &m = Machine(45421, {3, 17});
  Slot(Bytes().u8(97).u16(45421));
  ASSERT_EQ(m.State, TVex_Laba::kSpinning);
  EXPECT_EQ(m.Target, 3);
  zu_Commute->ClearQueues();
  m.Spin();
  EXPECT_TRUE(Requests().empty());
  const uint32_t start = m.StartTime;
  // Before 3.4 s the reel passes the target.
  int passes = 0;
  Run(m, 3400, [&] {
    passes += m.Position == 3 ? 1 : 0;
    return false;
  });
  EXPECT_GT(passes, 0);
  EXPECT_EQ(m.State, TVex_Laba::kSpinning);
  Stop(m);
  EXPECT_EQ(m.Position, 3);
  EXPECT_GT(zu_NowTime - start, 3400u);
  EXPECT_EQ(TVex_Laba::PrizeText(m.TargetCode()), "武学残页5个");
}

TEST_F(AmusementSlotMachine, TheGambleDoublesOrLosesThePrize) {
  TVex_Laba &m = Machine(34130, {5});
  Slot(Bytes().u8(97).u16(34130));
  Stop(m);
  // A choice opens the question; the machine hides behind it.
  Click(m, 400, 150);
  EXPECT_EQ(m.Choice, 1);
  ASSERT_TRUE(vex_OkCancelForm);
  EXPECT_EQ(vex_OkCancelForm->kind, 2);
  EXPECT_EQ(vex_OkCancelForm->value, 1);
  EXPECT_EQ(m.RenderFlag, 0);
  vex_OkCancelForm->Cancel();
  zu_MenuHandler->ProcessQueues();
  EXPECT_EQ(m.RenderFlag, 1);
  Click(m, 560, 150);
  ASSERT_TRUE(vex_OkCancelForm);
  vex_OkCancelForm->Confirm();
  zu_MenuHandler->ProcessQueues();
  EXPECT_EQ(LastRequest(), std::string("\x31\x41\x02", 3));
  EXPECT_EQ(m.RenderFlag, 1);
  // Won: the marker stops on the choice after 3 s.
  Slot(Bytes().u8(98).u16(0).u8(1));
  ASSERT_EQ(m.State, TVex_Laba::kGamble);
  Stop(m);
  EXPECT_EQ(m.Multiplier, 2);
  EXPECT_EQ(LastSystem(), "赌倍成功");
  EXPECT_EQ(m.Choice, 0);
  EXPECT_EQ(m.Marker, 1);

  // Without a choice the marker keeps running.
  Slot(Bytes().u8(98).u16(0).u8(1));
  Run(m, 6000, [] { return false; });
  EXPECT_EQ(m.State, TVex_Laba::kGamble);
  m.Choice = 2;
  Stop(m);
  EXPECT_EQ(m.Multiplier, 4);

  // The multiplier stays at its top rather than wrapping.
  m.Multiplier = 200;
  m.Choice = 1;
  Slot(Bytes().u8(98).u16(0).u8(1));
  Stop(m);
  EXPECT_EQ(m.Multiplier, 255);

  // Lost: nothing to take, only closing.
  m.Choice = 1;
  Slot(Bytes().u8(98).u16(0).u8(2));
  Stop(m);
  EXPECT_EQ(m.Multiplier, 0);
  EXPECT_EQ(LastSystem(), "赌倍失败");
  zu_Commute->ClearQueues();
  Click(m, 480, 310);
  EXPECT_TRUE(Requests().empty());
  Click(m, 400, 150);
  EXPECT_FALSE(vex_OkCancelForm);
  TVex_Laba::Close();
  EXPECT_FALSE(Vex_Laba);
  EXPECT_EQ(LastRequest(), std::string("\x31\x42", 2));
}

TEST_F(AmusementSlotMachine, TakingThePrizeLeavesTheMachine) {
  TVex_Laba &m = Machine(34130, {22});
  // Clicks count only once the reel stands.
  Click(m, 480, 310);
  EXPECT_TRUE(Requests().empty());
  Slot(Bytes().u8(97).u16(34130));
  Stop(m);
  EXPECT_EQ(m.Position, 22);
  Click(m, 480, 310);
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x31\x41\x03", 3));
  EXPECT_EQ(sent[1], std::string("\x31\x42", 2));
  EXPECT_FALSE(Vex_Laba);
}

} // namespace
} // namespace zu::test
