// The clan battle's windows through message 50: the match list and its
// drop-down, the battle screen's sides, and the requests of their buttons.
#include "dispatch/world_messages_fixture.h"
#include "features/events/tvex_famousfight.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"

namespace zu::test {
namespace {

// Both ids are put on the map with names by SetUp. The tests use ids from 300000 up for players
// who aren't there.
constexpr int32_t kOpener = 200001, kJoiner = 200002;

class FamousFight : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    Other(kOpener, 420, 320).SetName("掌门");
    Other(kJoiner, 440, 320).SetName("弟子");
  }
  // The windows are held by global pointers. A test may end with some of them already gone, and
  // deleting a null pointer does nothing.
  void TearDown() override {
    delete Vex_RankPop;
    delete Vex_SelFamousFight_Num;
    delete Vex_FamousFight;
    WorldMessagesTest::TearDown();
  }
  // One line of the match list: match number, opener's id, the member counts of the three sides,
  // and the status.
  static std::string Entry(int match, int32_t id, int a, int b, int c, int status) {
    return Bytes().u8(match).i32(id).u8(a).u8(b).u8(c).u8(status);
  }
  // Builds the bytes from numbers, so a zero byte is kept; a plain string literal converted to
  // std::string would end at it.
  static std::string H(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
      s += static_cast<char>(b);
    return s;
  }
};

TEST_F(FamousFight, TheMatchListAndItsDropDown) {
  // Match 3 by a known opener, match 5 by one not on the map, match 7
  // fighting; then a match number 11 stops the reading.
  ASSERT_TRUE(Dispatch(50, Bytes()
                               .u8(31)
                               .raw(Entry(3, kOpener, 1, 2, 3, 0))
                               .raw(Entry(5, 300000, 1, 0, 0, 0))
                               .raw(Entry(7, kJoiner, 2, 2, 2, 1))
                               .raw(Entry(11, kJoiner, 1, 0, 0, 0))
                               .raw(Entry(8, kJoiner, 1, 0, 0, 0))));
  ASSERT_NE(Vex_SelFamousFight_Num, nullptr);
  Tvex_SelFamousFight_Num &sel = *Vex_SelFamousFight_Num;
  EXPECT_EQ(sel.Entry(3).OpenerName, "掌门");
  // The count is the sum over the three sides: 1 + 2 + 3.
  EXPECT_EQ(sel.Entry(3).MemberCount, 6);
  // An opener who isn't on the map still gets an entry, just without a name.
  EXPECT_EQ(sel.Entry(5).OpenerName, "");
  EXPECT_EQ(sel.Entry(7).Status, 1);
  // Match 8 came after the bad number 11 and so was never read, although 8 itself is valid.
  EXPECT_EQ(sel.Entry(8).OpenerId, 0);
  // A second list while the window is open changes nothing.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(31).raw(Entry(8, kJoiner, 1, 0, 0, 0))));
  EXPECT_EQ(sel.Entry(8).OpenerId, 0);
  // Joining match 1: nobody opened it.
  sel.LeftDown({}, sel.Left + 20, sel.Top + 60);
  EXPECT_EQ(LastSystem(), "尚未有人开启名门之战！");
  // The drop-down: a fighting match is refused, a pick frees the drop-down.
  sel.OpenMatchList();
  ASSERT_NE(Vex_RankPop, nullptr);
  Tvex_RankPop &pop = *Vex_RankPop;
  // Rows are 20 high and start at 6, with match 1 on top, so 20 * 6 further down is match 7 and 20
  // * 2 is match 3.
  pop.LeftDown({}, pop.Left + 15, pop.Top + 6 + 20 * 6);
  EXPECT_EQ(LastSystem(), "该场次已开战");
  // The refused pick leaves the chosen match at 1 and the drop-down open for the next press.
  EXPECT_EQ(sel.CurrentMatch, 1);
  pop.LeftDown({}, pop.Left + 15, pop.Top + 6 + 20 * 2);
  EXPECT_EQ(sel.CurrentMatch, 3);
  EXPECT_EQ(Vex_RankPop, nullptr);
  sel.LeftDown({}, sel.Left + 20, sel.Top + 60);
  EXPECT_EQ(Vex_SelFamousFight_Num, nullptr);
  // One request in the whole test: neither the join on the unopened match nor the refused pick
  // sent anything.
  EXPECT_EQ(Requests(), (std::vector<std::string>{H({0x31, 0x17, 0x03})}));
}

TEST_F(FamousFight, TheOpenersScreen) {
  zu_Role->RoleId = kOwnId;
  // Opens match 4; that number comes back as the third byte of both requests at the end.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(32).u8(1).u8(4).u16(300)));
  ASSERT_NE(Vex_FamousFight, nullptr);
  Tvex_FamousFight &screen = *Vex_FamousFight;
  EXPECT_EQ(LastSystem(), "名门之战成功开启");
  EXPECT_EQ(screen.OpenerId, kOwnId);
  Tzu_MenuHandler handler;
  screen.Render(handler);
  EXPECT_EQ(screen.ChosenSide, 1);
  // A button is hidden by giving it width 0. The opener is already on side 1 and so gets the start
  // button in place of the join and side buttons.
  EXPECT_EQ(screen.JoinButton->Width, 0);
  EXPECT_EQ(screen.SideButtons[1]->Width, 0);
  EXPECT_EQ(screen.StartButton->Width, 48);
  // Nobody on the other sides: no start.
  screen.Start();
  EXPECT_EQ(LastSystem(), "其他阵营人数不足");
  screen.PickField(1); // already the battlefield
  screen.PickField(2);
  // The field is changed by the message, which names it by its map: 1751 is battlefield 2.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(36).u16(1751)));
  EXPECT_EQ(screen.Battlefield, 2);
  EXPECT_EQ(LastSystem(), "开启人将战场变更为冰 原");
  // The joiner goes to side 3, index 2. Side 2 stays empty, and the start below still goes
  // through, so one other side with a member is enough.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(34).u8(1).i32(kJoiner).u8(3)));
  EXPECT_EQ(LastSystem(), "弟子已加入");
  EXPECT_EQ(screen.Sides[2][0].Name, "弟子");
  screen.Start();
  EXPECT_EQ(Vex_FamousFight, nullptr);
  // Just two requests: the refused start and the pick of the current field sent nothing. The map
  // number goes low byte first, 1751 = 0x06D7 as D7 06.
  EXPECT_EQ(Requests(), (std::vector<std::string>{H({0x31, 0x1A, 0x04, 0xD7, 0x06}), H({0x31, 0x1B, 0x04, 0x02})}));
}

TEST_F(FamousFight, AJoinersScreen) {
  zu_Role->RoleId = kOwnId;
  // After the match number, the seconds left and the opener come pairs of member id and side. The
  // pair with side 4 is skipped and reading goes on, so the joiner's next pair still puts him on
  // side 2.
  ASSERT_TRUE(Dispatch(50, Bytes()
                               .u8(33)
                               .u8(2)
                               .u16(61)
                               .i32(kOpener)
                               .u8(1)
                               .i32(kJoiner)
                               .u8(4) // no side 4
                               .i32(kJoiner)
                               .u8(2)));
  ASSERT_NE(Vex_FamousFight, nullptr);
  Tvex_FamousFight &screen = *Vex_FamousFight;
  EXPECT_EQ(LastSystem(), "请选择欲加入的阵营");
  EXPECT_EQ(screen.Sides[0][0].Name, "掌门");
  EXPECT_EQ(screen.Sides[1][0].Id, kJoiner);
  Tzu_MenuHandler handler;
  screen.Render(handler);
  EXPECT_EQ(screen.StartButton->Width, 0);
  EXPECT_EQ(screen.JoinButton->Width, 48);
  // Join without a side sends side 0; then side 2.
  screen.Join();
  screen.ChooseSide(2);
  screen.Join();
  // Side 1 full: the ninth member is refused.
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(screen.AddMember(300000 + i, 1));
  // The opener was on side 1 already, so the seven added above make eight, the most a side takes.
  EXPECT_FALSE(screen.AddMember(300010, 1));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(34).u8(1).i32(kOwnId).u8(2)));
  // Once the own player is on a side, the join button and the other sides' buttons shrink to width
  // 0, and only the button of side 2 keeps its size.
  EXPECT_EQ(screen.JoinButton->Width, 0);
  EXPECT_EQ(screen.SideButtons[0]->Width, 0);
  EXPECT_EQ(screen.SideButtons[1]->Width, 29);
  // The second byte of sub-code 34 is the outcome: 1 brings a member and a side, 2 only says that
  // the side is full.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(34).u8(2)));
  EXPECT_EQ(LastSystem(), "此阵营人数已满");
  ASSERT_TRUE(Dispatch(50, Bytes().u8(35).i32(kJoiner)));
  EXPECT_EQ(LastSystem(), "弟子已离开");
  // The slot is emptied in place; the members after it don't move up.
  EXPECT_EQ(screen.Sides[1][0].Id, 0);
  // The countdown runs while shown and stops at 0.
  for (int i = 0; i < 70; ++i) {
    // Each step is just over a second, so each paint can count one down; 70 paints outlast the 61
    // seconds and show that the count doesn't go below 0.
    zu_NowTime += 1001;
    screen.Paint();
  }
  EXPECT_EQ(screen.SecondsLeft, 0);
  EXPECT_EQ(Tvex_FamousFight::FormatTimeLeft(61), "离开战时间剩余:1分1秒");
  ASSERT_TRUE(Dispatch(50, Bytes().u8(37)));
  EXPECT_EQ(Vex_FamousFight, nullptr);
  // The first join went out with side 0 and the second with side 2, both for match 2.
  EXPECT_EQ(Requests(), (std::vector<std::string>{H({0x31, 0x18, 0x02, 0x00}), H({0x31, 0x18, 0x02, 0x02}),
                                                  H({0x31, 0x19, 0x02})}));
}

TEST_F(FamousFight, TheChosenSidesButtonShowsThePlainCursorUnderTheMouse) {
  ASSERT_TRUE(Dispatch(50, Bytes().u8(33).u8(2).u16(61).i32(kOpener).u8(1)));
  ASSERT_NE(Vex_FamousFight, nullptr);
  Tvex_FamousFight &screen = *Vex_FamousFight;
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  Tzu_MenuHandler handler;
  // Sets the hovered control by hand, sends a mouse move, and returns the cursors of all three
  // side buttons, so a change on a button that isn't hovered is seen too.
  const auto moveOver = [&](TObject *hover) {
    handler.Hover = hover;
    handler.MouseMove(0, 400, 300);
    return std::vector<int32_t>{screen.SideButtons[0]->Cursor, screen.SideButtons[1]->Cursor,
                                screen.SideButtons[2]->Cursor};
  };
  // Cursor 8 is the pointing one and 0 the plain one; side 2 is index 1.
  const std::vector<int32_t> pointing{8, 8, 8}, plainOnSide2{8, 0, 8};
  EXPECT_EQ(moveOver(screen.SideButtons[1]), pointing); // no side chosen yet
  screen.ChooseSide(2);
  EXPECT_EQ(moveOver(screen.SideButtons[1]), plainOnSide2);
  // Moving to another side's button gives the chosen one its pointing cursor back, so the plain
  // cursor lasts only until a different button is hovered.
  EXPECT_EQ(moveOver(screen.SideButtons[0]), pointing);
  EXPECT_EQ(moveOver(screen.SideButtons[1]), plainOnSide2);
  // Off every button the cursors stay as they were.
  EXPECT_EQ(moveOver(&screen), plainOnSide2);
  EXPECT_EQ(moveOver(nullptr), plainOnSide2);
}

} // namespace
} // namespace zu::test
