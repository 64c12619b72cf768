// The rest at the inn (95), arts removed (122), body effects (153) and the
// attribute pills (176).
#include <memory>
#include <string>

#include "features/growth/tqi_delskillform.h"
#include "features/growth/tqitransmigration.h"
#include "gui/manager/tzu_cursor.h"
#include "scene/zu_scene.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Gives each test a fresh scene controller, which holds the start time of a rest. The two rest
// flags are plain globals, so they are zeroed on both sides of a test.
class RestMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    RestFlag = RestRecoveryFlag = 0;
  }
  void TearDown() override {
    // The windows are held by global pointers and may have been opened by a message, so they go
    // before the scene and the base fixture.
    QITransmigration.reset();
    QI_DelSKillForm.reset();
    zu_SceneCtrl.reset();
    RestFlag = RestRecoveryFlag = 0;
    WorldMessagesTest::TearDown();
  }
};

TEST_F(RestMessages, ANightAtTheInnRestsAndRefills) {
  // Message 95 carries a phase and a result. Phase 1 with result 0 starts the rest, and phase 2
  // with result 1 ends it and brings the new money.
  Dispatch(95, Bytes().u8(1).u8(0));
  EXPECT_EQ(LastSystem(), "过夜休息...");
  EXPECT_EQ(RestFlag, 1);
  EXPECT_EQ(RestRecoveryFlag, 1);
  EXPECT_EQ(zu_SceneCtrl->RestStart, zu_NowTime);
  EXPECT_EQ(zu_Cursor->Shape, 15);
  EXPECT_EQ(zu_Cursor->CommandMode, 1);

  Tzu_Role &r = *zu_Role;
  // The end message holds no body values, only the money. The handler has to fill each current
  // value from its maximum, and the four different numbers show a mix-up between them.
  r.JingMax = 300;
  r.QiMax = 5000;
  r.ShenMax = 200;
  r.NeiliMax = 900;
  Dispatch(95, Bytes().u8(2).u8(1).i32(1234));
  EXPECT_EQ(LastSystem(), "结束休息,你感到精神饱满.");
  EXPECT_EQ(r.Money, 1234u);
  EXPECT_EQ(r.Jing, 300);
  EXPECT_EQ(r.Qi, 5000);
  EXPECT_EQ(r.Shen, 200);
  EXPECT_EQ(r.Neili, 900);
  EXPECT_EQ(r.RestValues[1], 100);
  EXPECT_EQ(RestFlag, 0);
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
}

TEST_F(RestMessages, AFailedRestAndAnEndWithoutMoney) {
  zu_Role->Money = 500;
  // A result of 2 in phase 1 means that no rest begins, so RestFlag has to stay 0.
  Dispatch(95, Bytes().u8(1).u8(2));
  EXPECT_EQ(LastSystem(), "休息失败");
  EXPECT_EQ(RestFlag, 0);
  // Phase 2 of two bytes: the money becomes 0.
  Dispatch(95, Bytes().u8(2).u8(2));
  EXPECT_EQ(LastSystem(), "休息失败");
  EXPECT_EQ(zu_Role->Money, 0u);
}

TEST_F(RestMessages, ArtsAreRemovedAndBasicSkillsLowered) {
  Tzu_Role &r = *zu_Role;
  // The art in the middle is the one removed: 1303 has to move from entry 1's successor into entry
  // 1, and entry 2 has to be cleared.
  const uint16_t arts[] = {1101, 1202, 1303};
  for (int i = 0; i < 3; ++i) {
    r.Skills[i].ArtId = arts[i];
    r.Skills[i].Level = static_cast<uint16_t>(10 + i);
  }
  r.SkillCount = 3;
  // The same art sits in two places, so a removal that stopped at the first match would leave one
  // behind.
  r.EquippedArts[4] = 1202;
  r.EquippedArts[9] = 1202;
  QI_DelSKillForm = std::make_unique<TQI_DelSKillForm>();
  // The art tab is shown first, with its three rows, so that the later change to state 1 and 11
  // rows can only come from the message.
  QI_DelSKillForm->ArtTabClicked();
  ASSERT_EQ(QI_DelSKillForm->ListBox->rowCount, 3);
  Dispatch(122, Bytes().u8(2).u16(1202));
  EXPECT_EQ(r.SkillCount, 2);
  EXPECT_EQ(r.Skills[1].ArtId, 1303);
  EXPECT_EQ(r.Skills[2].ArtId, 0);
  EXPECT_EQ(r.EquippedArts[4], 0);
  EXPECT_EQ(r.EquippedArts[9], 0);
  // The window returns to the life-skill tab, refilled.
  EXPECT_EQ(QI_DelSKillForm->state, 1);
  EXPECT_EQ(QI_DelSKillForm->ListBox->rowCount, 11);
  EXPECT_EQ(LastSystem(), "删除成功");

  r.LifeSkills[10].Exp = 99;
  // Sub-code 3 is followed by records of three bytes, a 16-bit skill index and a level. Here skill
  // 10 goes to level 40 and skill 2 to level 7, and setting a level also clears the experience, 99
  // before.
  Dispatch(122, Bytes().u8(3).u16(10).u8(40).u16(2).u8(7));
  EXPECT_EQ(r.LifeSkills[10].Level, 40);
  EXPECT_EQ(r.LifeSkills[10].Exp, 0);
  EXPECT_EQ(r.LifeSkills[2].Level, 7);
  // A basic skill above 10 ends the message: what came before stays, the
  // line is not shown.
  note->systemLines.clear();
  // Skill 1 gets its level 5, index 11 stops the loop, and skill 3 behind it is not reached.
  // Records are applied one by one, with no check of the whole message beforehand.
  EXPECT_FALSE(Dispatch(122, Bytes().u8(3).u16(1).u8(5).u16(11).u8(6).u16(3).u8(6)));
  EXPECT_EQ(r.LifeSkills[1].Level, 5);
  EXPECT_EQ(r.LifeSkills[3].Level, 0);
  EXPECT_EQ(LastSystem(), "");
}

TEST_F(RestMessages, BodyEffects) {
  // Sub-codes 1 and 2 switch GuardSmoke on and off, each with its own line; sub-code 3 only sets
  // the stage's match flag.
  Dispatch(153, Bytes().u8(1));
  EXPECT_EQ(zu_Role->GuardSmoke, 1);
  EXPECT_EQ(LastSystem(), "使用守护者之烟");
  Dispatch(153, Bytes().u8(2));
  EXPECT_EQ(zu_Role->GuardSmoke, 0);
  EXPECT_EQ(LastSystem(), "守护者之烟失效了");
  Dispatch(153, Bytes().u8(3));
  EXPECT_EQ(zu_StageCtrl->matchFlag, 1);

  // Another player's light foot: no line, a new speed.
  Tzu_Man &other = Other(20002, 420, 300);
  note->systemLines.clear();
  Dispatch(153, Bytes().u8(5).i32(20002).u8(25));
  EXPECT_EQ(LastSystem(), "");
  // The speed byte is scaled: 25 gives 25 * 14 - 20 = 330.
  EXPECT_EQ(other.Speed, 25 * 14 - 20);
  // The own one says so, in colour 1.
  struct Case {
    uint8_t speed;
    const char *line;
  };
  // 25 announces the effect and 20 its end, while 10 changes the speed without a line.
  for (const Case c : {Case{25, "你感到身轻如燕..."}, Case{20, "轻功效果已结束"}, Case{10, ""}}) {
    note->systemLines.clear();
    Dispatch(153, Bytes().u8(5).i32(kOwnId).u8(c.speed));
    EXPECT_EQ(LastSystem(), c.line) << int(c.speed);
    // Calling back() on an empty vector is undefined, so the colour is checked only where a line
    // was written.
    if (!note->systemLines.empty()) {
      EXPECT_EQ(note->systemLines.back().kind, 1);
    }
    // The three cases give 330, 260 and 120. For bytes below 3 the expectation is a flat 20, as 2
    // * 14 - 20 would be just 8.
    EXPECT_EQ(own->Speed, c.speed < 3 ? 20 : c.speed * 14 - 20);
  }
  // A negative role id is refused.
  EXPECT_FALSE(Dispatch(153, Bytes().u8(6).i32(-5).u8(25)));
}

TEST_F(RestMessages, AttributePillsOpenAndCloseTheRebirthWindow) {
  // An opening sub-code with too few attribute bytes is refused.
  EXPECT_FALSE(Dispatch(176, Bytes().u8(5).u8(1).u8(2)));
  EXPECT_EQ(QITransmigration, nullptr);
  // Seven attribute bytes follow the sub-code and are kept in order, so the last, 7, is found at
  // initialValues[6].
  Dispatch(176, Bytes().u8(5).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7));
  ASSERT_NE(QITransmigration, nullptr);
  EXPECT_EQ(QITransmigration->mode, 5);
  EXPECT_EQ(QITransmigration->freePoints, 1);
  EXPECT_EQ(QITransmigration->initialValues[6], 7);
  EXPECT_EQ(QITransmigration->values[0], 1);
  // A second opening starts the same window again in the new mode.
  Dispatch(176, Bytes().u8(15).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7));
  // The mode is not simply the sub-code: 5 opened mode 5, but 15 gives mode 8. With the same seven
  // bytes the free points are now 0 instead of 1.
  EXPECT_EQ(QITransmigration->mode, 8);
  EXPECT_EQ(QITransmigration->freePoints, 0);

  struct Case {
    uint8_t sub, result;
    const char *line;
    bool stillOpen;
  };
  // An answer is a sub-code and a result. Some close the window without a line, such as 16/1 and
  // 25/9. Result 4 of sub-code 2 and sub-code 26 write nothing and leave it open.
  const Case cases[] = {
      {2, 1, "您已经使用过脱胎换骨丹", false},
      {2, 4, "", true},
      {3, 2, "您所设定的属性值不符合规定", false},
      {3, 3, "设定属性成功", false},
      {6, 1, "吃红蛋的数量太多", false},
      {8, 1, "一生最多吃10颗", false},
      {14, 1, "使用超过次数", false},
      {16, 1, "", false},
      {22, 5, "", false},
      {25, 2, "已拥有基本武功，无法使用此物品", false},
      {25, 9, "", false},
      {26, 1, "", true},
  };
  for (const Case &c : cases) {
    // A case that closes the window leaves a null pointer, so each one starts with a new window.
    QITransmigration = std::make_unique<TQITransmigration>();
    note->systemLines.clear();
    Dispatch(176, Bytes().u8(c.sub).u8(c.result));
    EXPECT_EQ(LastSystem(), c.line) << int(c.sub) << "/" << int(c.result);
    EXPECT_EQ(QITransmigration != nullptr, c.stillOpen) << int(c.sub) << "/" << int(c.result);
  }
}

} // namespace
