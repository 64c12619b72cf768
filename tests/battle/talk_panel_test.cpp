// The battle talk panel: NPC 46004 on scene 2000 opens it, a click on a row
// closes it 150 ms later, and while it is open the window manager is modal.
#include <gtest/gtest.h>

#include "battle/engine/tro_menu.h"
#include "battle_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

// The menu is created last and freed first, so the scene controller and the menu handler exist for
// as long as it does.
class TalkPanel : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 2000;
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    CreateBattleMenu();
  }
  void TearDown() override {
    FreeBattleMenu();
    zu_MenuHandler.reset();
    zu_SceneCtrl.reset();
    BattleTest::TearDown();
  }
  TTalk &talk() { return RO_Menu->Talk; }
  // Both flags must hold, the handler's and the menu's own.
  bool Blocking() const { return zu_MenuHandler->ModalActive && RO_Menu->Open; }
  // One frame: the menu's step, then its drawing on a scratch surface.
  void Frame() {
    TDirectDrawSurface surface(800, 600);
    RO_Menu->Step();
    RO_Menu->Paint(surface);
  }
};

} // namespace

TEST_F(TalkPanel, OnlyNpc46004OnScene2000OpensIt) {
  struct Case {
    int32_t scene;
    uint16_t type;
    bool opens;
  } cases[] = {{2000, 46004, true}, {2001, 46004, false}, {2000, 46005, false}};
  for (const Case &c : cases) {
    // The first case leaves the panel open; without this Close the two refused cases would still
    // read Open as 1.
    talk().Close();
    zu_SceneCtrl->SceneNo = c.scene;
    talk().OpenForNpc(c.type);
    EXPECT_EQ(talk().Open, c.opens ? 1 : 0) << c.scene << " " << c.type;
    EXPECT_EQ(Blocking(), c.opens) << c.scene << " " << c.type;
  }
}

// The 41 bytes count two for a Chinese character: "4.取消" takes 2 + 4 bytes, and 35 spaces fill it
// up to 41. Row 1 needs no padding, as 2 + 10 + 29 already makes 41.
TEST_F(TalkPanel, RowsAreFittedToFortyOneBytes) {
  const TRO_ListBox &list = talk().List;
  EXPECT_EQ(list.RowCount, 4);
  EXPECT_EQ(list.Left, 305);
  EXPECT_EQ(list.Top, 335);
  for (int32_t r = 0; r < 4; ++r)
    EXPECT_EQ(list.Rows[static_cast<size_t>(r)].size(), 41u);
  EXPECT_EQ(list.Rows[1], std::string("2.我选择回避23456sfadfdsfadfasdfadsfadsfa"));
  EXPECT_EQ(list.Rows[3], "4.取消" + std::string(35, ' '));
}

TEST_F(TalkPanel, ARowIsChosenFromTheBandFivePixelsAboveItsSlot) {
  struct Case {
    int32_t x, y, row;
  } cases[] = {
      {400, 335 + 18 - 3, 1},                   // 3 px above the second row's slot
      {400, 335 + 54 + 14, -1},                 // the last 5 px of the bottom row's slot
      {400, 335 + 54 + 12, 3},  {305, 340, -1}, // on the left edge: outside
      {648, 340, -1},
  };
  // Slots are 18 px high from 335, and the bands lie 5 px higher. Row 3 has its slot at 389 to 406
  // and its band at 384 to 401, so y 401 hits it and 403 misses.
  for (const Case &c : cases)
    EXPECT_EQ(talk().List.RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(TalkPanel, AClickOnARowClosesThePanelAfterTheDelay) {
  for (int32_t row = 0; row < 4; ++row) {
    talk().OpenForNpc(46004);
    RO_Handle->MouseDown(400, 340 + 18 * row, 1);
    EXPECT_EQ(talk().List.ChosenRow, row);
    EXPECT_EQ(talk().Closing, 1);
    // The delay has to be exceeded: a frame at exactly 150 ms keeps the panel open, one at 151 ms
    // closes it.
    clock.Advance(150);
    Frame();
    EXPECT_EQ(talk().Open, 1) << row;
    clock.Advance(1);
    Frame();
    EXPECT_EQ(talk().Open, 0) << row;
    EXPECT_FALSE(zu_MenuHandler->ModalActive);
  }
}

TEST_F(TalkPanel, ClicksOffTheRowsAndKeysLeaveItOpenAndBlocking) {
  talk().OpenForNpc(46004);
  RO_Handle->MouseDown(150, 150, 1);               // inside the panel, off the list
  RO_Handle->MouseDown(400, 335 + 4 * 18 + 10, 1); // inside the list, below the rows
  RO_Handle->KeyDown(27);
  // Far beyond the closing delay, so a close started by one of these inputs would show in the next
  // frame.
  clock.Advance(1000);
  Frame();
  EXPECT_EQ(talk().Open, 1);
  EXPECT_EQ(talk().Closing, 0);
  EXPECT_TRUE(Blocking());
}

TEST_F(TalkPanel, TheHoverFollowsThePointerAndKeypadDigitsAreKeptAsDigits) {
  talk().OpenForNpc(46004);
  RO_Handle->MouseMove(400, 360);
  EXPECT_EQ(talk().List.HoverRow, 1);
  RO_Handle->MouseMove(50, 50);
  EXPECT_EQ(talk().List.HoverRow, -1);
  struct Case {
    uint16_t key, kept;
  } cases[] = {{96, 48}, {105, 57}, {106, 106}, {65, 65}};
  // Keys 96 to 105 lose 48 and become the characters 0 to 9; 106, just past that range, and 65
  // come through unchanged.
  for (const Case &c : cases) {
    RO_Handle->KeyDown(c.key);
    EXPECT_EQ(RO_Handle->Key, c.kept);
  }
}

TEST_F(TalkPanel, ASecondOpenWhileClosingCancelsTheClose) {
  talk().OpenForNpc(46004);
  RO_Handle->MouseDown(400, 340, 1);
  RO_Handle->MouseMove(400, 360);
  ASSERT_EQ(talk().Closing, 1);
  talk().OpenForNpc(46004);
  EXPECT_EQ(talk().Closing, 0);
  EXPECT_EQ(talk().List.ChosenRow, -1);
  EXPECT_EQ(talk().List.HoverRow, -1);
  // Passes the deadline of the cancelled close; had the second open left it running, this frame
  // would shut the panel.
  clock.Advance(1000);
  Frame();
  EXPECT_EQ(talk().Open, 1);
  EXPECT_TRUE(Blocking());
}
