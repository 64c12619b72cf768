// The crystal refining furnace: what each slot takes, the refine press, the
// five seconds of animation with the result request, and a close while it
// refines.
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/le.h"
#include "features/services/tmox_stonemaker.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "hud/hud_fixture.h"
#include "support/stage_harness.h"

namespace zu::test {
namespace {

class StoneMaker : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_NowTime = 500000;
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    if (mox_StoneMaker)
      mox_StoneMaker->CloseAndFree();
    Frame();
    HudTest::TearDown();
  }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  static std::string LastLine() { return LastSystemLine(); }
  static std::string ResultRequest(uint16_t a, uint16_t b, uint16_t c) {
    std::string r("\x9E\x4E", 2);
    PutU16LE(r, a);
    PutU16LE(r, b);
    PutU16LE(r, c);
    return r;
  }
  // Puts an item into a slot as a drop does: the handler, then the cell.
  static bool Drop(Tmox_StoneMaker &w, int32_t slot, uint16_t id) {
    const bool ok = slot == 0 ? w.AcceptFirst(id, 3) : slot == 1 ? w.AcceptSecond(id, 3) : w.AcceptThird(id, 3);
    if (ok)
      (slot == 0 ? w.FirstSlot : slot == 1 ? w.SecondSlot : w.ThirdSlot)->PlaceItemAt(id, 1, 3, 0, 1, 0, false);
    return ok;
  }
};

TEST_F(StoneMaker, EachSlotTakesItsItems) {
  struct Case {
    int32_t slot;
    uint16_t id;
    bool taken;
  };
  const Case cases[] = {{0, 36031, true},  {0, 36040, true},  {0, 36041, false}, {0, 36051, false}, {1, 36051, true},
                        {1, 36060, true},  {1, 36040, false}, {2, 36051, true},  {2, 36035, true},  {2, 44023, false},
                        {2, 44024, false}, {2, 44025, true},  {2, 44068, true},  {2, 44069, false}, {2, 59230, true},
                        {2, 59231, false}, {2, 59233, false}, {2, 59234, true},  {2, 59496, true},  {2, 59497, false}};
  for (const Case &c : cases)
    EXPECT_EQ(Tmox_StoneMaker::SlotAccepts(c.slot, c.id), c.taken) << c.slot << " " << c.id;
  OpenStoneMaker();
  Tmox_StoneMaker &w = *mox_StoneMaker;
  EXPECT_FALSE(w.AcceptFirst(36051, 0));
  EXPECT_EQ(LastLine(), "该栏位无法放置此物品");
  EXPECT_EQ(w.SlotItems[0], 0);
  EXPECT_TRUE(w.AcceptSecond(36051, 7));
  EXPECT_EQ(w.SlotItems[1], 36051);
  EXPECT_EQ(w.SlotQualities[1], 7);
}

TEST_F(StoneMaker, ARefineReportsTheSlotsOnceAfterFiveSeconds) {
  OpenStoneMaker();
  Tmox_StoneMaker &w = *mox_StoneMaker;
  EXPECT_EQ(mh().ModalForm, &w);
  ASSERT_TRUE(Drop(w, 0, 36033));
  w.Refine();
  EXPECT_EQ(LastLine(), "晶炼资料不足喔");
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Drop(w, 1, 36055));
  w.Refine();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9E\x4D", 2)});
  EXPECT_FALSE(w.RefineButton->Visible);
  EXPECT_EQ(zu_Cursor->Shape, Tmox_StoneMaker::kCursorSlot);
  EXPECT_EQ(zu_Cursor->CommandMode, 1);
  // A right click does not take an item back while it refines.
  w.ReturnFirst();
  EXPECT_EQ(w.SlotItems[0], 36033);
  zu_NowTime += 5000;
  w.Paint();
  EXPECT_TRUE(Sent().empty());
  zu_NowTime += 1;
  w.Paint();
  // The empty third slot goes out as 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{ResultRequest(36033, 36055, 0)});
  EXPECT_TRUE(w.RefineButton->Visible);
  EXPECT_EQ(w.RefineStart, 0u);
  EXPECT_EQ(w.SlotItems[0], 0);
  EXPECT_EQ(w.FirstSlot->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  zu_NowTime += 6000;
  w.Paint();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StoneMaker, ARightClickGivesTheItemBack) {
  OpenStoneMaker();
  Tmox_StoneMaker &w = *mox_StoneMaker;
  ASSERT_TRUE(Drop(w, 2, 44025));
  w.ReturnThird();
  EXPECT_EQ(w.SlotItems[2], 0);
  EXPECT_EQ(w.ThirdSlot->Cell(0, 0)->itemId, 0);
  bool back = false;
  for (int32_t page = 0; page < w.BagGrid->PageCount(); ++page)
    for (int32_t i = 0; i < w.BagGrid->CellCount(page); ++i)
      back = back || w.BagGrid->Cell(page, i)->itemId == 44025;
  EXPECT_TRUE(back);
}

TEST_F(StoneMaker, TheBagViewRefusesADropSilently) {
  OpenStoneMaker();
  Tmox_StoneMaker &w = *mox_StoneMaker;
  EXPECT_FALSE(Tmox_StoneMaker::RefuseDrop(36033, 0, 3));
  ASSERT_TRUE(Drop(w, 0, 36033));
  const std::size_t lines = zu_NoteForm->systemLines.size();
  // The slot's item dragged back onto a cell of the bag view stays in its
  // slot: only a right click returns it.
  ASSERT_FALSE(w.FirstSlot->CellImages.empty());
  ASSERT_FALSE(w.BagGrid->CellImages.empty());
  ASSERT_FALSE(w.BagGrid->CellImages[0].empty());
  TRav_GridImage *slotImage = w.FirstSlot->CellImages[0].at(0);
  TRav_GridImage *bagImage = w.BagGrid->CellImages[0][0];
  w.FirstSlot->CellDropped(slotImage, bagImage);
  EXPECT_EQ(w.SlotItems[0], 36033);
  EXPECT_EQ(w.FirstSlot->Cell(0, 0)->itemId, 36033);
  EXPECT_EQ(zu_NoteForm->systemLines.size(), lines);
}

TEST_F(StoneMaker, ClosingWhileRefiningFinishesTheRefine) {
  OpenStoneMaker();
  Tmox_StoneMaker &w = *mox_StoneMaker;
  ASSERT_TRUE(Drop(w, 0, 36031));
  ASSERT_TRUE(Drop(w, 1, 36051));
  ASSERT_TRUE(Drop(w, 2, 59201));
  w.Refine();
  Sent();
  w.CloseButton->OnClick();
  EXPECT_EQ(mox_StoneMaker, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{ResultRequest(36031, 36051, 59201)});
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
  EXPECT_NE(mh().ModalForm, &w);
  Frame();
}

} // namespace
} // namespace zu::test
