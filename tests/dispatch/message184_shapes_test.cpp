// Message 184's shape changes and character states (16, 150, 170-173, 181).
#include "battle/tro.h"
#include "data/tables/zu_npctable.h"
#include "dispatch/map/zu_message184_shapes.h"
#include "features/growth/kf_learning_state.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "school_child_fixture.h"
#include "world/children/trav_childman.h"

namespace zu::test {
namespace {

class Message184Shapes : public SchoolChildTest {
protected:
  void SetUp() override {
    SchoolChildTest::SetUp();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    zu_NpcTable = std::make_unique<NpcTable>();
    // Sorted by id from record 1 (the file's first record is no NPC): the
    // beast every six beast codes become, and one more.
    Npc(1, 20001, 501);
    Npc(2, 41087, 777);
    Npc(3, 41200, 41109); // a blinking figure
  }
  void TearDown() override {
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, nullptr);
    RO.reset();
    zu_NpcTable.reset();
    zu_SceneCtrl.reset();
    zu_CommandForm.reset();
    SchoolChildTest::TearDown();
  }
  static void Npc(int index, uint16_t id, uint16_t figure) {
    NpcTableRecord &r = zu_NpcTable->records.at(static_cast<size_t>(index));
    r.setU16(0, id);
    r.setU16(25, figure);
    zu_NpcTable->count = static_cast<uint16_t>(index);
  }
  bool M184(int sub, const std::string &fields = std::string()) { return Dispatch(184, Sub(sub, fields)); }
};

TEST_F(Message184Shapes, CodesMapToLooks) {
  struct Case {
    uint16_t code, look;
  };
  const Case cases[] = {{5, 6},       {8, 128},     {13, 134},    {14, 14},  {0, 0},
                        {41011, 777}, {41051, 777}, {20001, 501}, {30000, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(MapShapeCode(c.code), c.look) << c.code;
}

TEST_F(Message184Shapes, OwnWrongGuessWaitsForItsCursor) {
  Tzu_Man *afei = &Other(kAfei, 420, 300);
  ASSERT_TRUE(M184(150, Bytes().i32(kAfei).u16(5).i32(kOwnId).u16(41011).u8(1)));
  EXPECT_EQ(afei->SpecialLook, 1);
  EXPECT_EQ(afei->SpecialLookId, 6);
  // The own record is not applied: it waits for the guess cursor.
  EXPECT_EQ(own->SpecialLook, 0);
  EXPECT_EQ(zu_CommandForm->ownLookChanged, 0);
  EXPECT_EQ(zu_StageCtrl->wrongGuessLook, 777);
  ASSERT_TRUE(zu_Cursor->TimerCallback);
  zu_Cursor->TimerCallback(5000);
  EXPECT_EQ(own->SpecialLook, 1);
  EXPECT_EQ(own->SpecialLookId, 777);
  EXPECT_EQ(LastSystem(), "猜错了");
}

TEST_F(Message184Shapes, OwnShapeAndTheGuessingScene) {
  ASSERT_TRUE(M184(150, Bytes().i32(kOwnId).u16(41200)));
  EXPECT_EQ(zu_CommandForm->ownLook, 41109);
  EXPECT_EQ(zu_CommandForm->ownLookChanged, 1);
  EXPECT_EQ(own->SpecialLookId, 41109);
  EXPECT_EQ(own->BlinkTime, zu_NowTime);
  // Look 0 returns to the normal shape, except on the guessing scene.
  ASSERT_TRUE(M184(150, Bytes().i32(kOwnId).u16(0)));
  EXPECT_EQ(own->SpecialLook, 0);
  zu_SceneCtrl->SceneNo = 3345;
  ASSERT_TRUE(M184(150, Bytes().i32(kOwnId).u16(0)));
  EXPECT_EQ(own->SpecialLook, 1);
  EXPECT_EQ(own->SpecialLookId, 10102);
  // A character not on the map changes nothing; a negative id ends it.
  EXPECT_TRUE(M184(150, Bytes().i32(kStranger).u16(5)));
  EXPECT_FALSE(M184(150, Bytes().i32(-5).u16(5)));
}

TEST_F(Message184Shapes, ChildrenTakeTheirLookById) {
  Rav_ChildManager->AddChild(30000000 + 77);
  TRav_ChildMan *child = Rav_ChildManager->GetChild(Rav_ChildManager->IndexOfId(30000000 + 77));
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(M184(181, Bytes().i32(77).u16(3)));
  EXPECT_EQ(child->CostumeOn, 1);
  EXPECT_EQ(child->CostumeFigure, 3);
  ASSERT_TRUE(M184(181, Bytes().i32(77).u16(0)));
  EXPECT_EQ(child->CostumeOn, 0);
  // Role ids with no room for a child id beside them reach no child (and
  // make no id past the integer's range).
  ASSERT_TRUE(M184(181, Bytes().i32(2121941620).u16(3).i32(INT32_MAX).u16(3).i32(INT32_MIN).u16(3)));
  EXPECT_EQ(child->CostumeOn, 0);
}

TEST_F(Message184Shapes, CastrationQuickPointsAndPills) {
  ASSERT_TRUE(M184(16));
  EXPECT_EQ(LastSystem(), "自宫成功");
  EXPECT_EQ(zu_Role->SelfCastrated, 1);

  zu_CommandForm->quickPointSpending = 1;
  ASSERT_TRUE(M184(170));
  EXPECT_EQ(zu_CommandForm->quickPointSpending, 0);
  EXPECT_EQ(LastSystem(), "你的快速消点状态 已经结束了");

  LearningState.quickLearnTimerStart = 0;
  ASSERT_TRUE(M184(171));
  EXPECT_EQ(LearningState.quickLearnTimerStart, zu_NowTime);
  EXPECT_EQ(zu_Cursor->Shape, 11);
  LearningState.quickLearnTimerStart = 0;

  zu_CommandForm->itemInUse = 28201;
  ASSERT_TRUE(M184(172, Bytes().i32(300)));
  EXPECT_EQ(zu_MessageForm->Caption, "你的神佑丹消了300学点");
  // Another item in use opens no empty box.
  zu_MessageForm->CloseClick();
  zu_MessageForm->Caption.clear();
  zu_CommandForm->itemInUse = 10001;
  ASSERT_TRUE(M184(172, Bytes().i32(300)));
  EXPECT_EQ(zu_MessageForm->Caption, "");
}

TEST_F(Message184Shapes, BonusNumberRisesAndHides) {
  RO = std::make_unique<TRO>();
  ASSERT_TRUE(M184(173, Bytes().i32(42).u16(150)));
  EXPECT_EQ(RO->Bonus.fighterId, 42);
  EXPECT_EQ(RO->Bonus.text, "150");
  EXPECT_EQ(RO->Bonus.shown, 1);
  EXPECT_EQ(RO->Bonus.start, zu_NowTime);
  // No step before 200 ms, then one per frame until the 24th hides it.
  TRO::TBonusNumber &b = RO->Bonus;
  b.Step(b.start + 199);
  EXPECT_EQ(b.steps, 0);
  for (int i = 0; i < 23; ++i)
    b.Step(b.start + 200);
  EXPECT_EQ(b.steps, 23);
  EXPECT_EQ(b.shown, 1);
  b.Step(b.start + 220);
  EXPECT_EQ(b.shown, 0);
}

} // namespace
} // namespace zu::test
