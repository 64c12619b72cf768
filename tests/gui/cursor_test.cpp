/*
 * Exercises the cursor object behind zu_Cursor: which shape it shows, and how command modes,
 * target picks, drags and timed actions start, run and end on it. The fixture supplies fresh role,
 * scene, sender and request-queue globals, so a test drives the cursor by direct calls or by
 * UpdatePerFrame and then reads the outcome from the cursor's fields, the queues in zu_Commute and
 * the system lines of the note form. Time moves only when a test sets zu_NowTime or calls Advance,
 * which lets the limits be checked to the millisecond. Several tests loop over a case table, so
 * they clear the queues or lines that an earlier case filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui_fixture.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/cursor.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/error_log_capture.h"
#include "support/res_builders.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

class CursorTest : public GuiTest {
protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the globals made here live strictly
    // inside its lifetime.
    GuiTest::SetUp();
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    // The global only borrows the form, which is a member of the fixture. TearDown therefore
    // clears the pointer instead of deleting anything; left set, it would dangle once the fixture
    // is gone.
    zu_NoteForm = &note;
  }
  void TearDown() override {
    zu_NoteForm = nullptr;
    zu_SceneCtrl.reset();
    zu_Role.reset();
    zu_MsgSender.reset();
    zu_Commute.reset();
    GuiTest::TearDown();
  }
  Tzu_Cursor &cur() { return *zu_Cursor; }
  // Adds up both queues, so a test that expects silence also notices a priority request.
  // Requests() looks at the normal queue alone.
  std::size_t Queued() const { return zu_Commute->normalQueue.size() + zu_Commute->priorityQueue.size(); }
  // The queued requests with this id and sub-code.
  int Requests(uint8_t id, uint8_t sub) const {
    int n = 0;
    // The size test comes first because r[1] must exist. The casts matter where char is signed: a
    // stored 152 would read as -104 and never equal the id.
    for (const std::string &r : zu_Commute->normalQueue)
      n += r.size() >= 2 && static_cast<uint8_t>(r[0]) == id && static_cast<uint8_t>(r[1]) == sub;
    return n;
  }
  // The tool in hand, and in bag 3 when `inBag`.
  void HoldTool(uint16_t id, bool inBag) {
    zu_Role->WorkItemId = id;
    zu_Role->UsedCount[3] = inBag ? 1 : 0;
    // The slot is emptied before it is filled, so a tool left by an earlier case cannot pass for
    // one in the bag. The 3 and 77 set below are what the work test expects to find again in
    // WorkItemValue and WorkItemExtra.
    zu_Role->Bags[3][0] = TRoleItemEntry{};
    if (inBag) {
      zu_Role->Bags[3][0].ItemId = id;
      zu_Role->Bags[3][0].Value = 3;
      zu_Role->Bags[3][0].Extra = 77;
    }
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (const auto &l : note.SystemQueue)
      v.push_back(l.text);
    return v;
  }

  Tzu_NoteForm note;
};

TEST_F(CursorTest, CommandKindTwoShowsTheArrowWhateverTheShape) {
  cur().SetShape(5);
  EXPECT_EQ(CurrentCursorShape(), 5);
  cur().CommandKind = 2;
  cur().SetShape(7);
  // Shape keeps the requested 7 while the platform shows 0, so the field and the visible cursor
  // must not be taken for the same thing.
  EXPECT_EQ(cur().Shape, 7);
  EXPECT_EQ(CurrentCursorShape(), 0);
  EXPECT_THROW(cur().ApplyCursor(40000), ERangeError);
}

TEST_F(CursorTest, LockedCursorRefusesShapesAndResets) {
  cur().SetShape(44);
  cur().SetCommandMode(true);
  // The lock comes last, since it would also have refused the shape set two lines above. Reset has
  // to leave both the shape and the command mode alone.
  cur().Locked = 1;
  cur().SetShape(3);
  cur().Reset();
  EXPECT_EQ(cur().Shape, 44);
  EXPECT_EQ(cur().CommandMode, 1);
}

TEST_F(CursorTest, CommandModeOffReturnsToTheArrow) {
  // One call sets the shape, enters the command mode and marks work as in progress; leaving the
  // mode is then enough to bring back shape 0.
  cur().UseCursorFile(2, 61, "cursor\\Cur25_02.ani");
  EXPECT_EQ(cur().Shape, 61);
  EXPECT_EQ(cur().CommandMode, 1);
  EXPECT_TRUE(zu_SceneCtrl->WorkInProgress);
  cur().SetCommandMode(false);
  EXPECT_EQ(cur().Shape, 0);
}

TEST_F(CursorTest, CancelledCommandIsReArmedByARightClickOnNothing) {
  struct Case {
    // The second number is what LastCommandShape must hold after the cancel, with 0 for nothing to
    // repeat. 57 is kept as it is, 21 is kept as 20 and 24 as 23, while 101 and 46 are not kept.
    int32_t shape, remembered;
    int32_t listSelection = 0;
  };
  // A command picked while the list window holds a selection is not kept.
  const Case cases[] = {{57, 57}, {21, 20}, {24, 23}, {101, 0}, {46, 0}, {57, 0, 3}};
  TRav_Form list;
  Rav_Form = &list;
  for (const Case &c : cases) {
    cur().Reset();
    list.SelectedValue = c.listSelection;
    int calls = 0;
    cur().BeginTargetPick([&] { ++calls; });
    cur().SetShape(c.shape);
    cur().PickArmed = 0; // the routing disarms before the cancel
    cur().CancelPick();
    EXPECT_EQ(cur().Shape, 0);
    EXPECT_EQ(cur().LastCommandShape, c.remembered) << c.shape;
    // With nothing remembered this call must leave the arrow and arm no pick.
    cur().RepeatLastCommand();
    EXPECT_EQ(cur().Shape, c.remembered) << c.shape;
    EXPECT_EQ(cur().PickArmed, c.remembered ? 1 : 0) << c.shape;
    if (c.remembered) { // the re-armed pick calls the previous callback
      cur().PickArmed = 0;
      cur().PickTargetClick();
      // Exactly one call proves that the cancel did not run the callback; only the click on the
      // re-armed pick did.
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST_F(CursorTest, ThrowWithinASecondSendsNothing) {
  zu_NowTime = 500000;
  struct Case {
    uint32_t after;
    std::size_t sent;
  };
  // The clicks fall at 500000, 500999, 501000 and 501001. Only the first and last send: a gap of
  // exactly 1000 ms is still too short, and 1001 ms is enough. The refused clicks do not restart
  // the wait, or the last one would be refused as well.
  const Case cases[] = {{0, 1}, {999, 0}, {1, 0}, {1, 1}}; // times since the previous case
  for (const Case &c : cases) {
    zu_NowTime += c.after;
    zu_Commute->ClearQueues();
    cur().SetShape(57);
    cur().PickTargetClick();
    EXPECT_EQ(Queued(), c.sent) << c.after;
    // The arrow returns whether or not the click sent something.
    EXPECT_EQ(cur().Shape, 0);
  }
}

// A click that no placed object takes places the own snowman (59) or sand
// castle (102) at the clicked point, unless the own character has one.
TEST_F(CursorTest, TheSnowmanAndSandCastleCursorsPlaceTheOwnOneOnce) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_ManManager = std::make_unique<Tzu_ManManager>();
  zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
  zu_ManManager->usedCount = 1;
  // OwnMan is a plain pointer into slots[0], which keeps the ownership, so it is valid only as
  // long as that slot.
  zu_ManManager->OwnMan = zu_ManManager->slots[0].get();
  zu_ManManager->OwnMan->RoleId = 4242;
  zu_ManManager->OwnMan->X = 400;
  zu_ManManager->OwnMan->Y = 300;
  mh().MouseX = 420;
  mh().MouseY = 310;
  EnsureItemNpcManager();
  for (const int32_t shape : {59, 102}) {
    const uint8_t kind = shape == 59 ? 4 : 6;
    zu_Commute->ClearQueues();
    cur().SetShape(shape);
    cur().PickTargetClick();
    ASSERT_EQ(Requests(152, 90), 1) << shape;
    // The first two bytes are the id and sub-code. The rest is the clicked point as two
    // little-endian 16-bit numbers: A4 01 is 0x01A4 = 420 and 36 01 is 0x0136 = 310.
    EXPECT_EQ(zu_Commute->normalQueue.back().substr(2), std::string("\xA4\x01\x36\x01", 4)) << shape;
    EXPECT_EQ(cur().Shape, 0);
    // Once the server placed the own castle, it is not placed again (the
    // placed objects hold no snowmen).
    if (shape != 102)
      continue;
    // The object carries 4242, the RoleId given to the own character above, which is how the next
    // click recognises it as the own one.
    ASSERT_GE(Rav_ItemNpcManager->AddObject(4242, kind, 420, 310, 1, 0), 0);
    zu_Commute->ClearQueues();
    cur().SetShape(shape);
    cur().PickTargetClick();
    EXPECT_EQ(Requests(152, 90), 0) << shape;
  }
  // These three globals belong to this test alone; the fixture's TearDown does not free them.
  FreeItemNpcManager();
  zu_ManManager.reset();
  zu_CommandForm.reset();
}

TEST_F(CursorTest, ShapeFifteenPickLapsesAfterFiveSeconds) {
  cur().BeginTargetPick(nullptr);
  cur().SetShape(15);
  cur().TimerStart = zu_NowTime;
  // The limit is exclusive: at exactly 5000 ms the pick is still armed, and the first frame at
  // 5001 ms drops it.
  Advance(5000);
  cur().UpdatePerFrame();
  EXPECT_EQ(cur().PickArmed, 1);
  Advance(1);
  cur().UpdatePerFrame();
  EXPECT_EQ(cur().PickArmed, 0);
}

TEST_F(CursorTest, TimedCommandRunsOutWithItsElapsedTime) {
  // -1 stands for "not called yet", as an elapsed time cannot be negative.
  int32_t elapsed = -1;
  cur().StartTimedCommand(1000, [&](int32_t ms) { elapsed = ms; });
  EXPECT_EQ(cur().Shape, 103);
  EXPECT_EQ(cur().CommandMode, 1);
  Advance(1000);
  cur().UpdatePerFrame();
  EXPECT_EQ(elapsed, -1);
  // The command ends on the first frame after its 1000 ms, not on the exact millisecond. The
  // callback gets the time that really passed, 1005, and not the 1000 asked for.
  Advance(5);
  cur().UpdatePerFrame();
  EXPECT_EQ(elapsed, 1005);
  EXPECT_EQ(cur().TimerArmed, 0);
  EXPECT_EQ(cur().CommandMode, 0);
  EXPECT_EQ(cur().Shape, 0);
}

TEST_F(CursorTest, PracticeShowsAStageTextEveryMinuteInShape65) {
  cur().SetShape(65);
  for (int step = 1; step <= 24; ++step) {
    // 5001 ms is just over the five-second gap, so each step adds one line. Twelve steps make
    // about a minute, so ticks 12 and 24 (indexes 11 and 23) bring the stage text and tick 11
    // still shows the dots.
    Advance(5001);
    cur().PracticeTick();
  }
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[10], "修练中........");
  EXPECT_EQ(lines[11], "收敛心神，研读秘笈...");
  EXPECT_EQ(lines[23], "收敛心神，研读秘笈...");
  // Ticks closer than five seconds do nothing; a run past the last stage
  // keeps the last text.
  Advance(100);
  cur().PracticeTick();
  EXPECT_EQ(Lines().size(), 24u);
  // 479 is one short of 12 * 40, so the next tick completes a minute far beyond the last stage.
  cur().Countdown = 12 * 40 - 1;
  Advance(5001);
  cur().PracticeTick();
  EXPECT_EQ(Lines().back(), "元神归一，大功告成...");
}

TEST_F(CursorTest, HoverDecidesTheShapeOutsideCommandModes) {
  Tzu_Form form;
  auto *button = new Tzu_Button(&form);
  button->Cursor = 8;
  Tzu_NPC npc;
  npc.id = 42001;
  struct Case {
    TObject *hover;
    int32_t before, after;
  };
  // A widget gives its own shape, and leaving it for empty ground drops that 8 again, but a 4
  // stays. The NPC turns the arrow into 25 and leaves a 3 as it is.
  const Case cases[] = {
      {button, 0, 8}, {nullptr, 8, 0}, {nullptr, 4, 4}, {&npc, 0, 25}, {&npc, 3, 3},
  };
  for (const Case &c : cases) {
    cur().SetShape(c.before);
    mh().Hover = c.hover;
    cur().UpdatePerFrame();
    EXPECT_EQ(cur().Shape, c.after) << c.before;
  }
  // Frozen while dragging, while a pick is armed, and in a command mode.
  mh().Hover = button;
  cur().SetShape(0);
  cur().Dragging = 1;
  cur().UpdatePerFrame();
  EXPECT_EQ(cur().Shape, 0);
  // Hover points at objects local to this test, so it is cleared before they are destroyed.
  mh().Hover = nullptr;
}

// The mouse can leave a window's close button straight onto an NPC (the
// window closes under it): the button's shape does not stay, or the NPC,
// which takes a click only under the plain cursor or its own, would ignore
// every click while the mouse rests on it.
TEST_F(CursorTest, AWidgetsShapeDoesNotCarryOntoAnNpc) {
  Tzu_Form form;
  auto *close = new Tzu_Button(&form);
  close->Cursor = 9;
  // Both start from the button's 9. NPC 41000 has no hover shape here, so the arrow must come
  // back; 42001 brings its own 25.
  const struct { int32_t npcId, after; } cases[] = {{41000, 0}, {42001, 25}};
  for (const auto &c : cases) {
    Tzu_NPC npc;
    npc.id = c.npcId;
    cur().SetShape(0);
    mh().Hover = close;
    cur().UpdatePerFrame();
    ASSERT_EQ(cur().Shape, 9);
    mh().Hover = &npc;
    cur().UpdatePerFrame();
    EXPECT_EQ(cur().Shape, c.after) << c.npcId;
  }
  // A shape the widget did not give stays over the NPC.
  Tzu_NPC npc;
  npc.id = 41000;
  mh().Hover = close;
  cur().UpdatePerFrame();
  cur().SetShape(3);
  mh().Hover = &npc;
  cur().UpdatePerFrame();
  EXPECT_EQ(cur().Shape, 3);
  mh().Hover = nullptr;
}

TEST_F(CursorTest, ResetDropsADraggedGroundItemOrBody) {
  Tzu_GroundItem item;
  item.StartDrag();
  EXPECT_EQ(cur().Dragging, 1);
  EXPECT_EQ(cur().DraggedObject, &item);
  cur().Reset();
  // A drag is recorded on both sides, in the object's flag and in the cursor's pointer, and Reset
  // has to undo both. A pointer left behind could outlive the item.
  EXPECT_EQ(item.dragged, 0);
  EXPECT_EQ(cur().Dragging, 0);
  EXPECT_EQ(cur().DraggedObject, nullptr);
  Tzu_Body body;
  body.status = 1; // a body still in use is not taken
  body.StartDrag();
  EXPECT_EQ(cur().Dragging, 0);
  body.status = 0;
  body.StartDrag();
  cur().Reset();
  EXPECT_EQ(body.dragged, 0);
  EXPECT_EQ(cur().DragIconShown, 0);
}

TEST_F(CursorTest, EndOfATimedActionReportsAndEndsTheMode) {
  struct Case {
    int32_t shape, reason;
    const char *line;
  };
  // The line depends on shape and reason together: reason 1 reports something for 47 but stays
  // silent for 12, while reason 2 does report for 12.
  const Case cases[] = {{47, 1, "黄金PK时间不能使用"}, {12, 1, nullptr}, {12, 2, "条件不符，使用失败"}};
  for (const Case &c : cases) {
    note.SystemQueue.clear();
    cur().SetCommandMode(true);
    cur().SetShape(c.shape);
    zu_SceneCtrl->ClearEffects();
    // One effect is put in after the clearing, so the count of 0 checked below is the work of
    // EndTimedAction.
    zu_SceneCtrl->AddEffect(nullptr);
    cur().EndTimedAction(c.reason);
    EXPECT_EQ(Lines().size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(Lines()[0], c.line);
    }
    EXPECT_EQ(cur().CommandMode, 0);
    EXPECT_EQ(zu_SceneCtrl->EffectCount, 0) << "the running effect ended";
  }
}

TEST_F(CursorTest, SafeAreaOnlyInItsScene) {
  zu_SceneCtrl->SceneNo = 9804;
  EXPECT_TRUE(cur().IsInSafeArea(1200, 4704));
  EXPECT_FALSE(cur().IsInSafeArea(1487, 5000)) << "the right edge is outside";
  zu_SceneCtrl->SceneNo = 9801;
  // This point lies between the two tried above, so it is the scene number that rules it out.
  EXPECT_FALSE(cur().IsInSafeArea(1300, 4800));
}

TEST_F(CursorTest, AdvancedWorkNeedsTheEnergyAndTheToolInTheBag) {
  struct Case {
    uint16_t jing;
    bool toolInBag;
    uint8_t workKind;
    bool started;
    const char *line; // nullptr: none
  };
  // 30 is the least energy that starts the work; 29 is refused even with the tool in the bag. Work
  // kind 4 starts without the tool in the bag, where kind 1 is cancelled.
  const Case cases[] = {{30, true, 1, true, nullptr},
                        {30, false, 4, true, nullptr},
                        {30, false, 1, false, "取消做技能"},
                        {29, true, 1, false, "(精力不足)无法工作"}};
  for (const Case &c : cases) {
    zu_Commute->ClearQueues();
    note.SystemQueue.clear();
    // A case that started leaves this at 1, which would hide a wrong result in the next one.
    zu_SceneCtrl->WorkInProgress = 0;
    zu_Role->Jing = c.jing;
    HoldTool(45204, c.toolInBag);
    cur().WorkKind = c.workKind;
    cur().SetShape(63);
    EXPECT_EQ(cur().BeginAdvancedWork(true), c.started) << c.jing << c.toolInBag << int(c.workKind);
    EXPECT_EQ(Requests(160, 32), 1) << "start or stop goes to the server";
    EXPECT_EQ(cur().Shape, c.started ? 22 : 0);
    EXPECT_EQ(cur().WorkPhase, c.started ? 1 : 0);
    EXPECT_EQ(zu_SceneCtrl->WorkInProgress, c.started ? 1 : 0);
    EXPECT_EQ(Lines().size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(Lines()[0], c.line);
    }
    // Only a tool found in the bag has values to take over; the kind 4 case starts without one.
    if (c.started && c.toolInBag) {
      EXPECT_EQ(zu_Role->WorkItemValue, 3) << "the bag's values are taken over";
      EXPECT_EQ(zu_Role->WorkItemExtra, 77);
    }
  }
}

TEST_F(CursorTest, AdvancedSkillCycleGoesOnWhileTheEnergyLasts) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  mox_HighLevelSkill->workKind = 3;
  mox_HighLevelSkill->areaId = 9;
  mox_HighLevelSkill->actionMode = 0;
  HoldTool(45204, true);
  zu_Role->Jing = 40;
  // A known time lets the check on WorkStart show that the cycle was restarted now.
  zu_NowTime = 5000;
  cur().SetCommandMode(true);
  cur().SetShape(63);
  cur().FinishActionByShape();
  EXPECT_EQ(Requests(160, 4), 1);
  EXPECT_EQ(cur().Shape, 63);
  EXPECT_EQ(cur().CommandMode, 1);
  EXPECT_EQ(zu_SceneCtrl->WorkStart, 5000u);
  EXPECT_TRUE(Lines().empty());

  zu_Role->Jing = 0;
  cur().FinishActionByShape();
  // The queue is not cleared between the two rounds, so 2 means one request for going on and one
  // for stopping.
  EXPECT_EQ(Requests(160, 4), 2) << "the stop";
  EXPECT_EQ(cur().Shape, 0);
  EXPECT_EQ(mox_HighLevelSkill->actionMode, 1);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "(精力不足)好..累..喔....");
  mox_HighLevelSkill.reset();
}

TEST_F(CursorTest, TimedActionOfShape78SendsThePendingCommandValueOnce) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->PendingCommandValue = 777;
  cur().SetShape(78);
  cur().FinishActionByShape();
  ASSERT_EQ(Requests(148, 3), 1);
  // The value follows the id and sub-code as four little-endian bytes, hence the offset of 2. It
  // is set back to 0 after sending, so it cannot go out a second time.
  EXPECT_EQ(GetU32LE(zu_Commute->normalQueue.back().data() + 2), 777u);
  EXPECT_EQ(zu_CommandForm->PendingCommandValue, 0);
  zu_CommandForm.reset();
}

TEST_F(CursorTest, RepeatingTheLastCommandClearsTheItemOfItsShortcutSlot) {
  zu_Role->Shortcut[2].ItemId = 45010;
  zu_Role->Shortcut[2].Value = 4;
  zu_Role->Shortcut[2].Extra = 9;
  zu_Role->Shortcut[2].Bound = 1;
  // This names the shortcut slot that the repeat empties; the slot's item, value and extra go, and
  // its Bound flag stays.
  cur().ShortcutSlot = 2;
  cur().LastCommandShape = 23;
  cur().RepeatLastCommand();
  EXPECT_EQ(cur().Shape, 23);
  EXPECT_EQ(zu_Role->Shortcut[2].ItemId, 0);
  EXPECT_EQ(zu_Role->Shortcut[2].Value, 0);
  EXPECT_EQ(zu_Role->Shortcut[2].Bound, 1) << "only the item fields";
}

} // namespace

// A cursor file that is there but does not hold together leaves its shape
// the arrow and is named in the error log once, however often its tool is
// taken up; a missing one is not named.
TEST_F(CursorTest, ADamagedCursorFileIsNamedOnce) {
  const TestDataRoot root;
  // Neither file holds a cursor image: this one is all zeros, and the next breaks off after its
  // RIFF start.
  ASSERT_TRUE(WriteFileBytes(root.Folder() + "cursor/cur38_01.cur", std::string(766, '\0')));
  ASSERT_TRUE(WriteFileBytes(root.Folder() + "cursor/cur42_02.ani", "RIFF\x40\0\0\0ACON"));
  ErrorLogCapture capture;
  // A reference, not a copy, so it sees the lines that the loading below adds.
  const std::vector<std::string> &log = capture.lines;
  cur().LoadCursorFiles();
  for (int i = 0; i < 3; ++i)
    cur().LoadToolCursors(45001); // the axe: 42_02, 42_01 (missing), 43_01 (missing)
  // One line for each damaged file, although the tool cursors were loaded three times. The two
  // missing files add none.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("cursor\\cur38_01.cur"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("cursor\\cur42_02.ani"), std::string::npos) << log[1];
}
