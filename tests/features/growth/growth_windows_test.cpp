// The growth windows: what each one sends for the own state and the
// player's input, and the refusal lines where it sends nothing. The manual
// and pill allocation (49 with the kind's sub-code), the automatic-practice
// choice (49/91), the special-skill points (49/30 and the small window's
// other kinds), the rebirth window (141 in its twelve modes), the
// inner-force menu (98), the forget-skill window (106 with 160/5), the
// recorded arts (152/181) and the appearance window (145).
#include "hud/hud_fixture.h"

#include <initializer_list>
#include <tuple>

#include "base/clock.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/growth/tqi_delskillform.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tqitransmigration.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_recordwugon.h"
#include "features/growth/trav_useforce.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_drillwugon.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/growth/tvex_threeturnrolewugon.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "support/payload.h"

namespace zu::test {
namespace {

// Shared ground for the growth windows. The names are set but no attribute records, so a test that
// needs an art's class or categories must add them itself.
class GrowthWindows : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->Names = {{1001, "太祖长拳"}, {1102, "太极剑"},   {1209, "罗汉拳"},
                           {5500, "独孤九剑"}, {4023, "九阳神功"}, {3827, "金钟罩"},
                           {1002, "吐纳术"},   {2708, "点穴"},     {3803, "疗伤术"}};
  }
  void TearDown() override {
    // The windows leave the manager while they still exist, and only then do their owners destroy
    // them. A test opens few of them, so the null pointers are skipped.
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{
             vex_DrillWugon.get(), Vex_ThreeTurnRoleWugon.get(), vex_ExchangePoint.get(), vex_OkCancelForm.get(),
             QITransmigration.get(), Rav_UseForce.get(), QI_DelSKillForm.get(), Rav_RecordWugon.get(),
             ty_FaceOffForm.get(), Rav_DrillWugon.get()})
      if (w)
        mh().UnregisterForm(w);
    vex_DrillWugon.reset();
    Vex_ThreeTurnRoleWugon.reset();
    vex_ExchangePoint.reset();
    vex_OkCancelForm.reset();
    QITransmigration.reset();
    Rav_UseForce.reset();
    QI_DelSKillForm.reset();
    mox_PickSkillPtForm.reset();
    Rav_RecordWugon.reset();
    ty_FaceOffForm.reset();
    Rav_DrillWugon.reset();
    // This window is held by a plain pointer, so it is deleted by hand and the pointer cleared, or
    // the next test would find a dead window.
    if (zu_DeleteRoleForm) {
      mh().UnregisterForm(zu_DeleteRoleForm);
      delete zu_DeleteRoleForm;
      zu_DeleteRoleForm = nullptr;
    }
    mh().ProcessQueues();
    QI_KFManager.reset();
    HudTest::TearDown();
  }
  // SkillCount grows to cover the slot and does not shrink: Art(2, ...) on an empty role makes it
  // 3. A test that clears a slot later leaves a hole inside the counted range, which the lists
  // must pass over.
  static void Art(int slot, uint16_t id, uint16_t level, int32_t exp = 0) {
    zu_Role->Skills[slot] = TRoleSkill{0, level, exp, id};
    zu_Role->SkillCount = static_cast<uint8_t>(std::max<int>(zu_Role->SkillCount, slot + 1));
  }
  // The first byte (id) and, for request 49, the sub-code of each request.
  static std::string Requests() {
    // The requests are joined whole, each followed by a bar, so one comparison checks their bytes,
    // number and order. The queue is empty afterwards, and a second call returns an empty string.
    std::string out;
    for (const std::string &q : TakeQueued())
      out += q + "|";
    return out;
  }
};

// ---- the manual and pill allocation ----

class Allocation : public GrowthWindows {
protected:
  Tvex_DrillWugon &Open(uint8_t kind) {
    OpenAllocationWindow(kind);
    EXPECT_NE(vex_DrillWugon, nullptr);
    return *vex_DrillWugon;
  }
  // Packs each record into eight bytes as the server sends it: two for the art, two for the level
  // and four for the ceiling. The tests call it with the window open, since opening asks for these
  // caps.
  static void Caps(std::initializer_list<std::tuple<int, int, int64_t>> records) {
    std::string p;
    for (const auto &[id, level, ceiling] : records)
      p += U16(id) + U16(level) + U32(ceiling);
    StoreAllocationCaps(p);
  }
  // Clicks a row by the same measures as in the practice window, row 1 at Top + 106. A choice only
  // sets how much is allowed; the tests then pass the number to AmountEntered themselves.
  static void Choose(int row) {
    Tvex_DrillWugon &w = *vex_DrillWugon;
    w.LeftDown({}, w.Left + 20, w.Top + 85 + 21 * row);
  }
};

TEST_F(Allocation, TheItemsOpenTheirKindAndAskForTheCaps) {
  EXPECT_EQ(AllocationKindOfItem(58495), 0);
  EXPECT_EQ(AllocationKindOfItem(28288), 6);
  EXPECT_EQ(AllocationKindOfItem(28348), 10);
  EXPECT_EQ(AllocationKindOfItem(28289), -1);
  // Opening a kind sets its pool and asks for the caps with 49/16. That request stays in the
  // queue, so tests that look at later requests take it out first.
  Tvex_DrillWugon &w = Open(4);
  EXPECT_EQ(Requests(), BytesOf({49, 16}) + "|");
  EXPECT_EQ(w.pool, 500000);
  EXPECT_TRUE(w.Visible);
  // A kind past the table changes nothing.
  w.SetKind(11);
  EXPECT_EQ(w.kind, 4);
  EXPECT_TRUE(TakeQueued().empty());
}

// The list holds the own arts in slot order, an empty slot left out, with
// their names, levels and proficiency.
TEST_F(Allocation, TheListShowsTheOwnArtsInSlotOrder) {
  Art(0, 1001, 50, 700);
  // Slot 1 is left empty on purpose: the art in slot 2 has to become the second row, with its
  // level and proficiency moving along.
  Art(2, 1102, 60, 800);
  Tvex_DrillWugon &w = Open(1);
  EXPECT_EQ(w.Arts.count, 2);
  EXPECT_EQ(w.Arts.artIds, (std::vector<uint16_t>{1001, 1102}));
  EXPECT_EQ(w.Arts.names, (std::vector<std::string>{"太祖长拳", "太极剑"}));
  EXPECT_EQ(w.Arts.levels, (std::vector<uint16_t>{50, 60}));
  EXPECT_EQ(w.Arts.proficiencies, (std::vector<int32_t>{700, 800}));
}

// The practice and the allocation windows draw their art rows alike: the
// name at the left, the level and the proficiency right-aligned in their
// columns, the row under the mouse in yellow on red.
TEST_F(Allocation, BothArtListsDrawTheirRowsInTheSameColumns) {
  Art(0, 1001, 50, 700);
  Art(1, 1102, 7, 12345);
  OpenDrillWugon();
  ASSERT_NE(Rav_DrillWugon, nullptr);
  Tzu_Form *const windows[] = {Rav_DrillWugon.get(), &Open(1)};
  for (Tzu_Form *w : windows) {
    SCOPED_TRACE(w == Rav_DrillWugon.get() ? "practice" : "allocation");
    // The mouse rests on the second row, which begins at Top + 101, so that row alone should be
    // drawn in the highlight colours.
    mh().MouseX = w->Left + 20;
    mh().MouseY = w->Top + 85 + 21;
    canvas.Clear();
    w->Render(mh());
    std::vector<std::tuple<int32_t, int32_t, std::string, uint16_t, uint16_t>> rows;
    // Only texts on the two row lines are kept, and their positions are taken relative to the
    // window, so both windows can be held against one table.
    for (const TextCall &t : canvas.texts)
      if (t.y == w->Top + 80 || t.y == w->Top + 101)
        rows.emplace_back(t.y - w->Top, t.x - w->Left, t.text, t.fontColor, t.backColor);
    // A digit is 8 pixels wide here. "50" from 178 and "7" from 186 both end at 194; "700" from
    // 258 and "12345" from 242 both end at 282. In 5-6-5 colour 0xFFE0 is yellow and 0xF800 is
    // red.
    EXPECT_EQ(rows, (decltype(rows){{80, 10, "太祖长拳", 0xFFFF, 0},
                                    {80, 178, "50", 0xFFFF, 0},
                                    {80, 258, "700", 0xFFFF, 0},
                                    {101, 10, "太极剑", 0xFFE0, 0xF800},
                                    {101, 186, "7", 0xFFE0, 0xF800},
                                    {101, 242, "12345", 0xFFE0, 0xF800}}));
  }
}

TEST_F(Allocation, BeforeTheCapsArriveEveryArtIsAtItsLimit) {
  Art(0, 1001, 50);
  Open(1);
  // Opening has asked for the caps but no answer is stored. An art without a cap record counts as
  // being at its limit, so nothing can be spent before the server has answered.
  TakeQueued();
  Choose(0);
  EXPECT_EQ(LastSystemText(), "该武功等级已达上限..");
}

TEST_F(Allocation, AllocatesAndSendsEachKindsAmountWidth) {
  struct Case {
    uint8_t kind;
    std::string request;
  };
  // Kind 0 sends each amount in two bytes and the other kinds listed here in four. The sub-code
  // changes with the kind as well, so a new kind needs both to be right.
  const Case cases[] = {
      {0, BytesOf({49, 14}) + U16(1001) + U16(7) + U16(1102) + U16(3)},
      {1, BytesOf({49, 92}) + U16(1001) + U32(7) + U16(1102) + U32(3)},
      {3, BytesOf({49, 158}) + U16(1001) + U32(7) + U16(1102) + U32(3)},
      {8, BytesOf({49, 196}) + U16(1001) + U32(7) + U16(1102) + U32(3)},
  };
  for (const Case &c : cases) {
    Art(0, 1001, 50);
    Art(1, 1102, 60);
    Tvex_DrillWugon &w = Open(c.kind);
    Caps({{1001, 100, 0}, {1102, 100, 0}});
    // A pool of 10 is used up exactly by 7 and 3. With points left, Confirm would ask first and
    // not send at once. The ceiling of 0 does not matter, as levels 50 and 60 are far below 100.
    w.pool = 10;
    Choose(0);
    w.AmountEntered(true, 7);
    Choose(1);
    w.AmountEntered(true, 3);
    EXPECT_EQ(w.pool, 0);
    TakeQueued();
    w.Confirm();
    EXPECT_EQ(Requests(), c.request + "|") << int(c.kind);
    EXPECT_EQ(vex_DrillWugon, nullptr) << "the window closes after sending";
    mh().ProcessQueues();
  }
}

TEST_F(Allocation, OneLevelShortOfTheServersLevelAllowsOnlyTheRestOfTheCeiling) {
  Art(0, 1001, 199, 5000);
  // The ceiling leaves 6000 - 5000 = 1000. Kind 2 allows 1001, one more than that, and kind 0 just
  // 11. Kind 9 allows 400000, the whole pool, so this ceiling does not hold it back.
  for (const auto &[kind, allowed] : {std::pair{2, 1001}, std::pair{0, 11}, std::pair{9, 400000}}) {
    Tvex_DrillWugon &w = Open(static_cast<uint8_t>(kind));
    w.pool = 400000;
    Caps({{1001, 200, 6000}});
    if (kind == 9) {
      // Kind 9 lists only its own arts: 1001 is not one of them.
      EXPECT_EQ(w.Arts.count, 0);
      Art(1, 1209, 199, 5000);
      // The list is filled on opening, so the window is opened again to take in art 1209. The caps
      // are then sent anew for that art, which is now row 0.
      w.Open();
      Caps({{1209, 200, 6000}});
    }
    Choose(0);
    EXPECT_EQ(w.allowed, allowed) << kind;
    w.Close();
    mh().ProcessQueues();
    // Slot 1 is emptied so that a kind tried after this one would again find art 1001 alone.
    zu_Role->Skills[1] = TRoleSkill{};
  }
}

TEST_F(Allocation, RechoosingReturnsTheAmountAndAWrongNumberIsRefused) {
  Art(0, 1001, 50);
  Tvex_DrillWugon &w = Open(1);
  Caps({{1001, 100, 0}});
  // Entering 40 leaves 100 - 40 = 60. Choosing the same row again gives the 40 back before the new
  // limit is worked out, so allowed is 100 and not 60.
  w.pool = 100;
  Choose(0);
  w.AmountEntered(true, 40);
  EXPECT_EQ(w.pool, 60);
  Choose(0);
  EXPECT_EQ(w.pool, 100) << "the pending amount is back in the pool";
  EXPECT_EQ(w.allowed, 100);
  w.AmountEntered(false, 0);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  EXPECT_EQ(w.pending[0].amount, 0);
  Choose(0);
  // 101 is one more than allowed. The entry is refused whole and not cut down to 100, so the pool
  // stays as it was.
  w.AmountEntered(true, 101);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  EXPECT_EQ(w.pool, 100);
  // An empty pool refuses before the caps are looked at.
  w.pool = 0;
  Choose(0);
  EXPECT_EQ(LastSystemText(), "已无剩余点数！");
}

TEST_F(Allocation, PointsLeftAskFirstAndNoKeepsThePendingAmounts) {
  Art(0, 1001, 50);
  Tvex_DrillWugon &w = Open(2);
  Caps({{1001, 100, 0}});
  Choose(0);
  w.AmountEntered(true, 5);
  TakeQueued();
  w.Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要放弃剩余熟练度？");
  // The finished request waits in the question's TextTag, and the answer hands it to Send. It is
  // built before the question is shown, so what goes out is what was pending at that moment.
  const std::string request = zu_OKCancelForm->TextTag;
  EXPECT_EQ(request, BytesOf({49, 94}) + U16(1001) + U32(5));
  // No sends nothing and leaves both the window and the pending 5 in place, so the player can go
  // on allocating.
  w.Send(false, request);
  EXPECT_EQ(w.pending[0].amount, 5);
  EXPECT_TRUE(TakeQueued().empty());
  // Yes during a battle is lost with a line.
  RO_Fight = std::make_unique<TRO_Fight>();
  w.Send(true, request);
  EXPECT_EQ(LastSystemText(), "战斗中不能使用");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(vex_DrillWugon, nullptr);
  // The battle object is global; left in place, it would make later tests run as if in a battle.
  RO_Fight.reset();
}

TEST_F(Allocation, CapsPastTheTableAreDroppedAndAShortListPullsTheOffsetBack) {
  std::string p;
  for (int i = 0; i < 60; ++i)
    p += U16(2000 + i) + U16(10) + U32(1);
  Tvex_DrillWugon &w = Open(1);
  StoreAllocationCaps(p);
  // The table holds fifty records, so of the sixty sent the last one kept is 2049 at index 49. Art
  // 2055 finds no record and therefore counts as being at its limit.
  EXPECT_EQ(w.caps[49].artId, 2049);
  EXPECT_EQ(w.CapLookup(2055, 1).atLimit, true);
  for (int i = 0; i < 20; ++i)
    Art(i, static_cast<uint16_t>(2000 + i), 5);
  w.Open();
  for (int i = 0; i < 11; ++i)
    w.ScrollDown();
  EXPECT_EQ(w.Arts.scrollOffset, 11);
  // Three arts remain while the offset is still 11. Filling the list again must bring the offset
  // back to 0, or the rows would start past the end.
  for (int i = 3; i < 20; ++i)
    zu_Role->Skills[i] = TRoleSkill{};
  w.Open();
  EXPECT_EQ(w.Arts.scrollOffset, 0);
  EXPECT_EQ(w.Arts.visibleRows, 3);
  canvas.Clear();
  // Nothing is compared after this: drawing the shortened list just has to get through without
  // reading outside it.
  w.Render(mh());
}

// ---- the automatic-practice choice ----

TEST_F(GrowthWindows, ThreeTurnChoiceSendsTheThreeArts) {
  Art(0, 5500, 400);
  Art(1, 4023, 300); // at its column's limit: listed, not chosen
  Art(2, 3827, 280);
  Art(3, 1001, 400); // in no table
  // The third place holds the current art, so column 2 opens with its row chosen while the other
  // two columns start without a choice.
  zu_CommandForm->AutoPracticeArts = {0, 0, 3827};
  OpenThreeTurnRoleWugon();
  TVex_ThreeTurnRoleWugon &w = *Vex_ThreeTurnRoleWugon;
  EXPECT_EQ(w.columns[0].artIds, std::vector<uint16_t>{5500});
  EXPECT_EQ(w.columns[1].artIds, std::vector<uint16_t>{4023});
  EXPECT_EQ(w.selections[2], 0) << "the current art is preselected";
  // The three columns are hit at x 30, 220 and 400, and y 75 is the first row of each.
  w.LeftDown({}, w.Left + 30, w.Top + 75);
  EXPECT_EQ(w.selections[0], 0);
  w.LeftDown({}, w.Left + 220, w.Top + 75);
  EXPECT_EQ(LastSystemText(), "该武功等级已达上限..");
  w.LeftDown({}, w.Left + 400, w.Top + 75);
  EXPECT_EQ(w.selections[2], TVex_ThreeTurnRoleWugon::kNone) << "a second click clears";
  w.LeftDown({}, w.Left + 400, w.Top + 75);
  w.Confirm();
  // A column without a choice goes out as 0, here the middle one, whose art was at its limit. The
  // command form takes over the same three values at once, without waiting for an answer.
  EXPECT_EQ(Requests(), BytesOf({49, 91}) + U16(5500) + U16(0) + U16(3827) + "|");
  EXPECT_EQ(zu_CommandForm->AutoPracticeArts, (std::array<uint16_t, 3>{5500, 0, 3827}));
  EXPECT_EQ(Vex_ThreeTurnRoleWugon, nullptr);
  EXPECT_NE(Rav_DrillWugon, nullptr) << "the self-practice window follows";
}

TEST_F(GrowthWindows, AutomaticPracticeArtsFromTheServer) {
  ApplyAutoPracticeArts(U16(5500) + U16(4023) + U16(3827));
  EXPECT_EQ(zu_CommandForm->AutoPracticeArts, (std::array<uint16_t, 3>{5500, 4023, 3827}));
  // Three arts take six bytes. A payload of two bytes raises a range error.
  EXPECT_THROW(ApplyAutoPracticeArts(U16(1)), ERangeError);
}

// ---- special-skill points and the small confirmation ----

TEST_F(GrowthWindows, SpecialSkillPointsOneAtATime) {
  zu_Role->SpecialSkillPoints = {80, 0, 0, 0, 0};
  // One point short of 16300 the click is refused, and with 16300 it passes. AddClicked counts
  // from 1, so 1 means the first value, which already stands at its limit of 80.
  zu_Role->LearningPoints = 16299;
  OpenExchangePoint();
  ASSERT_NE(vex_ExchangePoint, nullptr);
  vex_ExchangePoint->AddClicked(2);
  EXPECT_EQ(LastSystemText(), "学点不足");
  zu_Role->LearningPoints = 16300;
  vex_ExchangePoint->AddClicked(1);
  EXPECT_EQ(LastSystemText(), "此绝技点数已达上限！");
  EXPECT_EQ(vex_OkCancelForm, nullptr);
  vex_ExchangePoint->AddClicked(2);
  ASSERT_NE(vex_OkCancelForm, nullptr);
  EXPECT_EQ(vex_OkCancelForm->Line1(), "确定增加「抗混乱」属性的点数？");
  vex_OkCancelForm->Confirm();
  EXPECT_EQ(Requests(), BytesOf({49, 30, 2}) + "|");
  EXPECT_EQ(vex_OkCancelForm, nullptr);
  // Every point spent: the scene effect only says so.
  vex_ExchangePoint->Close();
  mh().ProcessQueues();
  // 80 + 80 + 50 = 210 points leave nothing to spend, and the window does not open. After the
  // third turn the same 210 are no longer the end, and it does.
  zu_Role->SpecialSkillPoints = {80, 80, 50, 0, 0};
  OpenExchangePoint();
  EXPECT_EQ(LastSystemText(), "无剩余绝技点数");
  EXPECT_EQ(vex_ExchangePoint, nullptr);
  zu_Role->ThirdTurnDone = 1;
  OpenExchangePoint();
  EXPECT_NE(vex_ExchangePoint, nullptr);
}

TEST_F(GrowthWindows, CompanionModesAreSentOrRestored) {
  bar().BattleReinforceFlag = 1;
  bar().ActiveActionFlag = 0;
  AskCompanionModes();
  Tvex_OkCancelForm &w = *vex_OkCancelForm;
  EXPECT_EQ(w.Line1(), "战斗中(增援)");
  EXPECT_EQ(w.Line2(), "行动状态(被动)");
  // The click changes the bar's flag right away, before anything is confirmed. The window
  // therefore has to remember the flags it opened with, and Cancel puts them back without a
  // request.
  mh().MouseX = w.Left + 30;
  mh().MouseY = w.Top + 50;
  w.LeftDown({}, mh().MouseX, mh().MouseY);
  EXPECT_EQ(bar().ActiveActionFlag, 1);
  w.Cancel();
  EXPECT_EQ(bar().ActiveActionFlag, 0) << "cancel restores the saved flags";
  EXPECT_TRUE(TakeQueued().empty());
  AskCompanionModes();
  vex_OkCancelForm->Confirm();
  // After the cancel the flags are 1 and 0 again, and these two values are what the request
  // carries.
  EXPECT_EQ(Requests(), BytesOf({155, 63, 1, 0}) + "|");
  OpenOkCancelForm(2, 1);
  vex_OkCancelForm->Confirm();
  EXPECT_EQ(Requests(), BytesOf({49, 65, 1}) + "|");
}

// ---- the rebirth window ----

TEST_F(GrowthWindows, RebirthSendsTheValuesAndTheModeByte) {
  const std::string start = BytesOf({20, 30, 15, 40, 25, 50, 10});
  // Indexed by mode, with place 0 unused. Mode 1 has -1 because its request ends after the seven
  // values. The bytes do not simply follow the mode: 3, 4 and 5 send 3, 4 and 2.
  const int modeBytes[13] = {-1, -1, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11};
  for (uint8_t mode = 1; mode <= 12; ++mode) {
    OpenRebirthWindow(mode, start);
    TQITransmigration &w = *QITransmigration;
    // Redistribution and the single move give a point and take it; the
    // add-one modes place their free point; mode 10 has none to place.
    if (mode == 3 || mode == 11) {
      // From the start values this gives 20 - 1 = 19 in the first place and 15 + 1 = 16 in the
      // third. The point is taken before it is given, since these modes start without a free one.
      w.Decrease(0);
      w.Increase(2);
    } else if (w.freePoints == 1) {
      w.Increase(0);
    } else {
      w.Decrease(0);
      w.Increase(1);
    }
    w.Confirm();
    // The expected values follow the branch taken above: 19 and 16 for modes 3 and 11, 21 where a
    // free point was placed, otherwise 19 and 31. The mode byte comes after them.
    std::string expected = mode == 3 || mode == 11                 ? BytesOf({141, 19, 30, 16, 40, 25, 50, 10})
                           : w.initialValues[0] == w.values[0] - 1 ? BytesOf({141, 21, 30, 15, 40, 25, 50, 10})
                                                                   : BytesOf({141, 19, 31, 15, 40, 25, 50, 10});
    if (modeBytes[mode] >= 0)
      expected.push_back(static_cast<char>(modeBytes[mode]));
    EXPECT_EQ(Requests(), expected + "|") << int(mode);
    CloseRebirthWindow();
    mh().ProcessQueues();
  }
}

TEST_F(GrowthWindows, RebirthRangeAndModeRules) {
  OpenRebirthWindow(1, BytesOf({20, 30, 15, 40, 95, 50, 10}));
  TQITransmigration &w = *QITransmigration;
  // Ten tries are more than the value can fall: 20 reaches 15 after five of them and the rest
  // change nothing.
  for (int i = 0; i < 10; ++i)
    w.Decrease(0);
  EXPECT_EQ(w.values[0], 15) << "20 falls to 15, not 12";
  // Enough free points are given by hand so that the upper limit stops the value, not a lack of
  // points: 15 + 13 = 28, and the other seven tries do nothing.
  w.freePoints = 20;
  for (int i = 0; i < 20; ++i)
    w.Increase(0);
  EXPECT_EQ(w.values[0], 28);
  w.Reset();
  for (int i = 0; i < 10; ++i)
    w.Decrease(1);
  EXPECT_EQ(w.values[1], 24);
  w.Decrease(2);
  EXPECT_EQ(w.values[2], 15) << "a start of 15 cannot be lowered";
  // Value 1 went from 30 to 24, and those six points have not been placed. Confirm sends nothing
  // until no free point is left.
  w.Confirm();
  EXPECT_TRUE(TakeQueued().empty()) << "free points left";
  CloseRebirthWindow();
  mh().ProcessQueues();
  // Mode 11: a value outside 15..30 moves neither way.
  OpenRebirthWindow(11, BytesOf({40, 20, 20, 20, 20, 20, 20}));
  QITransmigration->Decrease(0);
  QITransmigration->Increase(0);
  EXPECT_EQ(QITransmigration->values[0], 40);
  // Mode 3: after the move the buttons hide; Reset brings them back.
  OpenRebirthWindow(3, BytesOf({40, 20, 20, 20, 20, 20, 20}));
  QITransmigration->Decrease(0);
  // Mode 3 permits a single move. Once the point taken from value 0 has been placed, the buttons
  // go away, and Reset is the way to start over.
  QITransmigration->Increase(1);
  EXPECT_FALSE(QITransmigration->PlusButtons[0]->Visible);
  QITransmigration->Reset();
  EXPECT_TRUE(QITransmigration->PlusButtons[0]->Visible);
  EXPECT_EQ(QITransmigration->freePoints, 0);
  // Mode 7: not to an attribute at 90; minus is refused with a line.
  OpenRebirthWindow(7, BytesOf({90, 20, 20, 20, 20, 20, 20}));
  QITransmigration->Increase(0);
  EXPECT_EQ(QITransmigration->values[0], 90);
  QITransmigration->Decrease(1);
  EXPECT_EQ(LastSystemText(), "无法使用");
  // Mode 10 opens without a free point; Reset gives it one.
  OpenRebirthWindow(10, BytesOf({20, 20, 20, 20, 20, 20, 20}));
  // Opening and Reset differ in this mode, so code that takes Reset as a return to the opening
  // state would be wrong about the free point.
  EXPECT_EQ(QITransmigration->freePoints, 0);
  QITransmigration->Reset();
  EXPECT_EQ(QITransmigration->freePoints, 1);
}

// ---- the inner-force menu ----

TEST_F(GrowthWindows, InnerForceRowsSendOrRefuse) {
  Tzu_Role &r = *zu_Role;
  r.NeiliMax = 900;
  // The inner-force cost is three times this usage, 300 here. The cases stand on both sides of it:
  // 299 is refused and 300 passes.
  r.NeiliUsage = 100;
  r.EquippedArts[5] = 1002;
  Art(0, 1002, 55);
  struct Case {
    int32_t neili;
    int row;
    const char *line;
    int subCode; // -1: nothing sent
  };
  // The sub-code cannot be worked out from the row: rows 0 and 2 send 2 and 4, but row 3 sends 6.
  // Row 8 has its own need of 60, so 59 is refused with another line.
  const Case cases[] = {
      {299, 3, "内力不足", -1},
      {300, 3, "", 6},
      {300, 0, "", 2},
      {300, 2, "", 4},
      {300, 6, "", 8},
      {59, 8, "内力需要 60 以上", -1},
      {60, 8, "使用吐纳术治疗气血失调", 11},
  };
  for (const Case &c : cases) {
    r.Neili = c.neili;
    // Old lines are cleared so that an empty LastSystemText really means that this click wrote
    // none.
    note().SystemQueue.clear();
    OpenUseForce();
    TRav_UseForce &w = *Rav_UseForce;
    EXPECT_EQ(w.lastRow, 8);
    w.LeftDown({}, w.Left + 150, w.Top + 85 + 20 * c.row);
    EXPECT_EQ(LastSystemText(), c.line) << c.row;
    const std::vector<std::string> sent = TakeQueued();
    if (c.subCode < 0) {
      EXPECT_TRUE(sent.empty()) << c.row;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.row;
      EXPECT_EQ(sent[0].substr(0, 2), BytesOf({98, c.subCode})) << c.row;
    }
    // The menu closes after any of these clicks, refused or not, so the reference w is dead from
    // here on.
    EXPECT_EQ(Rav_UseForce, nullptr);
    mh().ProcessQueues();
  }
  EXPECT_EQ(r.Neili, 0) << "the healing need is taken at once";
  // Row 7 begins the medicine pick, which checks shen and jing first.
  r.EquippedArts[3] = 1906;
  r.Jing = 5;
  // With no shen the row is refused. With 5 shen and 5 jing the cursor gets a callback for picking
  // the medicine, and nothing is sent yet.
  for (const uint16_t shen : {0, 5}) {
    r.Shen = shen;
    note().SystemQueue.clear();
    OpenUseForce();
    Rav_UseForce->LeftDown({}, Rav_UseForce->Left + 150, Rav_UseForce->Top + 85 + 20 * 7);
    EXPECT_EQ(LastSystemText(), shen == 0 ? "神不足" : "") << shen;
    EXPECT_EQ(static_cast<bool>(zu_Cursor->PickCallback), shen != 0) << shen;
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_EQ(Rav_UseForce, nullptr);
    mh().ProcessQueues();
  }
  // The cursor is shared, so the pending pick is taken off it before the following steps and
  // tests.
  zu_Cursor->PickCallback = nullptr;
  r.EquippedArts[3] = 0;
  EXPECT_EQ(TRav_UseForce::HealingNeed(100), 10);
  r.NeiliUsage = 10;
  EXPECT_EQ(TRav_UseForce::InnerForceCost(), 30);
  // Light-foot with art 1305 goes as 153/43.
  r.Neili = 50;
  r.AdvSkills[7].Level = 20;
  r.EquippedArts[7] = 1305;
  OpenUseForce();
  Rav_UseForce->LeftDown({}, Rav_UseForce->Left + 150, Rav_UseForce->Top + 165);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({153, 43}));
}

// ---- the forget-skill window ----

TEST_F(GrowthWindows, ForgettingSendsThePayloadAndTheGradedEntries) {
  Tzu_Role &r = *zu_Role;
  r.LifeSkills[2].Level = 50;
  // This graded entry is listed after the eleven plain rows, as row 11. Its first two values, 2
  // and 7, come back later as the payload of the second request.
  r.HighLifeSkills[0] = TRoleHighLifeSkill{2, 7, 30, 0};
  OpenDelSkillForm();
  TQI_DelSKillForm &w = *QI_DelSKillForm;
  EXPECT_EQ(w.ListBox->rowCount, 12);
  EXPECT_EQ(w.lifeRows[11], "(月)打铁");
  const TRect box = w.ListBox->ScreenRect();
  // The row is counted from the top of the visible part, 15 pixels each, so once the list is
  // scrolled by one, row 10 here means entry 11.
  const auto clickRow = [&](int row) { w.ListBox->LeftDown({}, box.Left + 40, box.Top + 12 + 15 * row); };
  // Cancelling the level prompt unticks the row.
  clickRow(2);
  ASSERT_NE(mox_PickSkillPtForm, nullptr);
  // The state is 3 while the level prompt is open and returns to 1 when it closes. A cancelled
  // prompt must also take back the tick, or the row would count as chosen without a number of
  // levels.
  EXPECT_EQ(w.state, 3);
  mox_PickSkillPtForm->CloseAndFree();
  EXPECT_EQ(w.ListBox->ticked[2], 0);
  EXPECT_EQ(w.state, 1);
  mh().ProcessQueues();
  clickRow(2);
  mox_PickSkillPtForm->LeftDown({}, mox_PickSkillPtForm->Left + 20, mox_PickSkillPtForm->Top + 65); // 20 levels
  mh().ProcessQueues();
  EXPECT_EQ(w.ListBox->levelsToRemove[2], 20);
  // The graded row lies below the first eleven: one row down.
  w.ScrollBar->FirstRow = 1;
  w.ListBox->firstVisibleRow = 1;
  clickRow(10);
  EXPECT_EQ(w.ListBox->ticked[11], 1);
  EXPECT_EQ(mox_PickSkillPtForm, nullptr) << "graded rows need no prompt";
  w.OkClicked();
  ASSERT_NE(zu_DeleteRoleForm, nullptr);
  EXPECT_EQ(zu_DeleteRoleForm->Action, 3);
  SendSkillDeletion("PASS", "CODE");
  // Each of the two texts is preceded by a byte with its length.
  const std::string secrets = BytesOf({4}) + "PASS" + BytesOf({4}) + "CODE";
  // Plain and graded skills go in separate requests with the same two texts. The plain one carries
  // the index 2 and the 20 levels to remove; the graded one carries its two values and no levels.
  EXPECT_EQ(Requests(), BytesOf({106, 3}) + secrets + U16(2) + BytesOf({20}) + "|" + BytesOf({160, 5}) + secrets +
                            BytesOf({2, 7}) + "|");
  EXPECT_EQ(QI_DelSKillForm, nullptr);
}

TEST_F(GrowthWindows, ForgettingArtsAndNothingTicked) {
  Art(0, 1001, 10);
  Art(1, 1102, 20);
  OpenDelSkillForm();
  TQI_DelSKillForm &w = *QI_DelSKillForm;
  w.OkClicked();
  SendSkillDeletion("A", "B");
  EXPECT_TRUE(TakeQueued().empty()) << "nothing ticked sends nothing";
  mh().ProcessQueues();
  OpenDelSkillForm();
  TQI_DelSKillForm &v = *QI_DelSKillForm;
  v.ArtTabClicked();
  EXPECT_EQ(v.ListBox->rows[0], "太祖长拳" + std::string(23, ' ') + "10");
  const TRect box = v.ListBox->ScreenRect();
  // A click 12 + 15 pixels down falls on the second row, art 1102. The right click below uses the
  // same height but lies beyond the text, so the tick must stay.
  v.ListBox->LeftDown({}, box.Left + 40, box.Top + 12 + 15);
  // A right click outside the row's text changes nothing.
  v.ListBox->RightDown({}, box.Left + 310, box.Top + 12 + 15);
  EXPECT_EQ(v.ListBox->ticked[1], 1);
  v.OkClicked();
  SendSkillDeletion("A", "B");
  // The byte after 106 is 2 for arts, where life skills had 3. An art's id is sent without a
  // number of levels.
  EXPECT_EQ(Requests(), BytesOf({106, 2, 1, 'A', 1, 'B'}) + U16(1102) + "|");
}

// ---- the recorded arts ----

TEST_F(GrowthWindows, RecordedArtsListTheKnownAndReturnTheOthers) {
  ShowRecordedArts("");
  EXPECT_EQ(LastSystemText(), "目前没有任何武功记录");
  EXPECT_EQ(Rav_RecordWugon, nullptr);
  Art(0, 1001, 90);
  // A record takes four bytes, the art and its level. Art 1001 is known and gets listed with the
  // recorded 40, not the role's own 90. The two arts the role lacks go back to the server in one
  // request.
  ShowRecordedArts(U16(1001) + U16(40) + U16(1102) + U16(5) + U16(1209) + U16(7));
  ASSERT_NE(Rav_RecordWugon, nullptr);
  EXPECT_EQ(Rav_RecordWugon->names, std::vector<std::string>{"太祖长拳"});
  EXPECT_EQ(Rav_RecordWugon->levels, std::vector<int32_t>{40}) << "the recorded level";
  EXPECT_EQ(Requests(), BytesOf({152, 181}) + U16(1102) + U16(1209) + "|");
  // The role must know all twelve recorded arts, 1001 to 1012, or the missing ones would be sent
  // back and the list would be too short to scroll.
  for (int i = 0; i < 12; ++i)
    Art(i, static_cast<uint16_t>(1001 + i), 1);
  Rav_RecordWugon->CloseAndFree();
  mh().ProcessQueues();
  std::string rec;
  for (int i = 0; i < 12; ++i)
    rec += U16(1001 + i) + U16(1);
  ShowRecordedArts(rec);
  TRav_RecordWugon &w = *Rav_RecordWugon;
  // Twelve arts with ten rows shown leave two steps, so the third changes nothing.
  for (int i = 0; i < 3; ++i)
    w.ScrollDown();
  EXPECT_EQ(w.FirstRow, 2);
}

// ---- the appearance window ----

TEST_F(GrowthWindows, AppearanceStepsOverMissingStylesAndSends) {
  MakeOwnRole(10001);
  Own().SetLook(3);
  Own().SetShape(4);
  OpenFaceOffForm(1);
  Tty_FaceOffForm &w = *ty_FaceOffForm;
  // Style 5 is missing between 4 and 6, and the step passes over it in both directions.
  w.BodyNextClick();
  EXPECT_EQ(w.body, 6);
  w.BodyPreviousClick();
  EXPECT_EQ(w.body, 4);
  // Head 4 has no style after it. The step leaves it as it is and does not start again from the
  // first.
  w.head = 4;
  w.HeadNextClick();
  EXPECT_EQ(w.head, 4);
  w.Confirm();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The body comes before the head, and the last byte of the request holds the purpose.
  EXPECT_EQ(sent[0].substr(0, 3), BytesOf({145, 4, 4}));
  EXPECT_EQ(sent[0].back(), 1);
  mh().ProcessQueues();
  // The third turn: sprite set 22 opens as style 1, style 11 sends 22; a
  // cancelled third turn clears its flag.
  zu_Role->ThirdTurnDone = 1;
  // Sprite sets and styles are numbered apart here, so the value is turned into a style on opening
  // and back into a set on sending. Changing one direction alone would send a wrong look.
  Own().SetShape(22);
  OpenFaceOffForm(3);
  EXPECT_EQ(ty_FaceOffForm->body, 1);
  ty_FaceOffForm->body = 11;
  ty_FaceOffForm->Confirm();
  const std::vector<std::string> third = TakeQueued();
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].substr(0, 2), BytesOf({145, 22}));
  EXPECT_EQ(third[0].back(), 1) << "purpose 3 goes as 1";
  mh().ProcessQueues();
  OpenFaceOffForm(3);
  // The flag was still 1 from above, as Confirm does not clear it. Cancel does.
  ty_FaceOffForm->Cancel();
  EXPECT_EQ(zu_Role->ThirdTurnDone, 0);
}

// The preview plays the plain bodies' longer cycle (styles 1, 2 and 128)
// and the quick one for the others: seven steps turn the quick one's action.
TEST_F(GrowthWindows, TheAppearancePreviewPlaysTheLongCycleForThePlainBodies) {
  MakeOwnRole(10001);
  for (const auto &[body, action] : {std::pair{1, 2}, std::pair{128, 2}, std::pair{4, 4}}) {
    SCOPED_TRACE(body);
    OpenFaceOffForm(1);
    Tty_FaceOffForm &w = *ty_FaceOffForm;
    // The body is set directly, because this test is about the cycle and not about stepping to a
    // style.
    w.body = static_cast<uint8_t>(body);
    // A fresh preview starts each body from the same step, so the seven steps below are counted
    // alike.
    w.Preview = TStylePreview{};
    for (int i = 0; i < 7; ++i) {
      // Each round moves the time on by 101 milliseconds and paints once, which advances the
      // preview by one step. Seven of them bring the long cycle to action 2 and the quick one to
      // action 4.
      Advance(101);
      w.Paint();
    }
    EXPECT_EQ(w.Preview.action, action);
    w.Close();
    mh().ProcessQueues();
  }
}

} // namespace
} // namespace zu::test
