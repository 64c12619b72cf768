// Scene rules, the work request, question answers, work tools and the
// automatic-work loop of the own character.
#include <gtest/gtest.h>

#include "features/services/tdul_work.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_horse.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kSchoolSword = 11128; // bag 1
constexpr uint16_t kAxe = 45010;         // bag 3, kind 35: woodcutting
constexpr uint16_t kSeed = 44201;        // bag 3: a reusable work item

class RoleWork : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    note.systemLines.clear();
    MakeItemTable({{kSchoolSword, 1, 100, 5, 6}, {kAxe, 35, 50}, {kSeed, 20}, {kContest, 1, 100, 5, 6}});
    StartSender();
    zu_Cursor = std::make_unique<Tzu_Cursor>();
  }
  void TearDown() override {
    zu_Cursor.reset();
    RoleFixture::TearDown();
  }
};

TEST_F(RoleWork, SchoolGroundsAskForSchoolEquipmentOnce) {
  Role().SetFactionId(15);
  Own().SetScene(1713);
  Role().ApplySceneEquipmentRules();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x9B\x09", 2));

  ASSERT_EQ(Role().AddItem(kSchoolSword, 100, 90, 0), 1);
  Role().ApplySceneEquipmentRules();
  EXPECT_TRUE(Sent().empty());
  Own().SetScene(1714); // another school's ground
  Role().TotalItems = 0;
  Role().Bags[1][0] = {};
  Role().ApplySceneEquipmentRules();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleWork, TournamentGroundsTakeOffContestPieces) {
  Role().Worn[6] = {kContest, 100, 90, 0};
  Own().SetScene(64);
  Role().ApplySceneEquipmentRules();
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  EXPECT_EQ(LastLine(), "进入武林大会会场，卸下总坛装备");
}

TEST_F(RoleWork, HorseStables) {
  EXPECT_FALSE(Role().HorseNeedsStable(3001)); // no horse
  Role().HorseKind = 1;
  Role().HorseName = "马";
  Role().HorseStamina = 900;
  Role().HorseValue1 = 300;
  Role().HorseValue2 = 1400;
  Role().ApplyHorse();
  ASSERT_NE(Own().Horse, nullptr);
  // The horse takes the record's life, satiety and satiety maximum.
  EXPECT_EQ(Own().Horse->Value32, 900);
  EXPECT_EQ(Own().Horse->Food, 300);
  EXPECT_EQ(Own().Horse->SatietyMax, 1400);
  EXPECT_FALSE(Role().HorseNeedsStable(3000));
  EXPECT_TRUE(Role().HorseNeedsStable(3001));
  EXPECT_FALSE(Role().HorseNeedsStable(9352));
  Role().HorseKind = 0;
  Role().ApplyHorse();
  EXPECT_EQ(Own().Horse, nullptr);
}

TEST_F(RoleWork, WorkStopResetsTheCursorsWorkMode) {
  zu_Cursor->WorkKind = 2;
  zu_Cursor->WorkValue = 7;
  Role().WorkItemId = kAxe;
  Role().SendWorkRequest(3);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(zu_Cursor->WorkKind, 0);
  EXPECT_EQ(zu_Cursor->WorkValue, 0);
}

TEST_F(RoleWork, QuestionAnswersQueueTheirRequests) {
  Role().AcceptQuestionAnswer(true, 0x01020304);
  Role().AcceptItemQuestionAnswer(false, 5); // no question item on the cursor
  zu_Cursor->CarriedItemId = 23045;
  Role().AcceptItemQuestionAnswer(false, 5);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9B\x36\x04\x03\x02\x01\x01", 7),
                                              std::string("\x9B\x34\x05\x00\x00\x00\x02\x05\x5A", 9)}));
  EXPECT_THROW(Role().AcceptQuestionAnswer(true, -1), ERangeError);
}

TEST_F(RoleWork, MarriageConfirmationPicksThePartner) {
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Role().MarriageAnswer(false, 1); // no: nothing armed
  EXPECT_EQ(zu_Cursor->PickArmed, 0);
  Role().MarriageAnswer(true, 1);
  EXPECT_EQ(zu_Cursor->Shape, 6);
  EXPECT_EQ(LastLine(), "请慎重点选你的结婚对象");
  ASSERT_EQ(zu_Cursor->PickArmed, 1);

  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(5151));
  other->RoleId = 5151;
  zu_PlayerManager->AddPlayer(5151);
  zu_ManManager->OwnMan = &Own();
  zu_MenuHandler->Hover = &Own(); // the own character is no partner
  zu_Cursor->PickCallback();
  EXPECT_TRUE(Sent().empty());
  zu_MenuHandler->Hover = other;
  zu_Cursor->PickCallback();
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x8A\x06\x1F\x14\x00\x00", 6)}));
  EXPECT_EQ(LastLine(), "讯息已送出等待回应");

  zu_MenuHandler->Hover = nullptr;
  zu_CommandForm.reset();
  zu_MenuHandler.reset();
}

TEST_F(RoleWork, ToolClicksReleaseTheToolWhenNoSpotIsUnderTheMouse) {
  ASSERT_EQ(Role().AddItem(kAxe, 3, 50, 4), 1);
  Role().BeginWorkCursor(kAxe, 3, 50);
  EXPECT_EQ(Role().WorkKind, 1);
  EXPECT_EQ(zu_Cursor->Shape, 20);
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  Role().WorkClick(); // shape 20: nothing under the mouse
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  EXPECT_TRUE(Sent().empty());
  zu_SceneCtrl.reset();
}

TEST_F(RoleWork, CancelledToolOrTargetItemGoesBackToTheBag) {
  // A right click on the world, or a scene clearing its pending actions,
  // puts the tool or the target item in hand back into the bag.
  struct Case {
    bool target;   // an item applied to a target instead of a tool
    int32_t shape; // the cursor shape at the cancel
    bool byScene;  // the scene's pending actions instead of a right click
  };
  const Case cases[] = {{false, 20, false}, {false, 21, false}, {true, 23, false},
                        {true, 24, false},  {false, 20, true},  {true, 23, true}};
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  for (const Case &c : cases) {
    Role().Bags[3][0] = {};
    Role().TotalItems = 0;
    Role().ItemCount[3] = 0;
    ASSERT_EQ(Role().AddItem(kAxe, 3, 50, 4), 1);
    if (c.target)
      Role().BeginItemTargetCursor(kAxe, 3, 50);
    else
      Role().BeginWorkCursor(kAxe, 3, 50);
    zu_Cursor->SetShape(c.shape);
    if (c.byScene) {
      zu_SceneCtrl->CancelPendingActions();
    } else {
      zu_Cursor->PickArmed = 0;
      zu_Cursor->CancelPick();
    }
    EXPECT_EQ(Role().Bags[3][0].State, 0) << c.shape << " " << c.byScene;
    EXPECT_EQ(zu_Cursor->Shape, 0);
    if (!c.target) {
      EXPECT_EQ(Role().WorkKind, 0) << c.shape;
    }
  }
  zu_SceneCtrl.reset();
}

TEST_F(RoleWork, AutomaticWorkEndsWithOrWithoutALine) {
  Role().ContinueAutoWork(false); // nothing running: no line
  EXPECT_TRUE(note.systemLines.empty());
  Role().AutoWorkType = 4;
  Role().AutoWorkX = 10;
  Role().ContinueAutoWork(false);
  EXPECT_EQ(LastLine(), "取消自动");
  EXPECT_EQ(Role().AutoWorkType, 0);
  EXPECT_EQ(Role().AutoWorkX, 0);

  // Farming with the material there and the hoe used up.
  note.systemLines.clear();
  ASSERT_EQ(Role().AddItem(kSeed, 1, 0, 0), 1);
  Role().AutoWorkType = 1;
  Role().AutoWorkMaterialId = kSeed;
  Role().AutoWorkToolId = 45014;
  Role().ContinueAutoWork(true);
  EXPECT_EQ(LastLine(), "取消自动");
  // With the material used up it ends without a line.
  note.systemLines.clear();
  Role().AutoWorkType = 1;
  Role().AutoWorkMaterialId = 44202;
  Role().ContinueAutoWork(true);
  EXPECT_TRUE(note.systemLines.empty());
  EXPECT_EQ(Role().AutoWorkType, 0);
}

// A started automatic work is copied into the stage controller for a
// reconnection, and forgotten there when it ends.
TEST_F(RoleWork, AStartedWorkIsCopiedForAReconnection) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  Dul_Draw = std::make_unique<TDul_Draw>();
  Dul_Work = std::make_unique<TDul_Work>();
  Own().SetScene(3005);
  Own().MoveTo(1800, 3400);
  zu_MapCtrl->ViewX = 1800; // the mouse (0, 0) lies on the work spot
  zu_MapCtrl->ViewY = 3400;
  Dul_Draw->HitKind = 1;
  Dul_Draw->HitEntry = 77;
  Role().Jing = 100;

  ASSERT_EQ(Role().AddItem(kAxe, 3, 50, 0), 1);
  Role().BeginWorkCursor(kAxe, 3, 50);
  zu_Cursor->SetShape(21);
  Role().WorkClick();
  ASSERT_EQ(Role().WorkPhase, 5);
  EXPECT_EQ(LastLine(), "自动做技能启动");
  const TActivityResume &copy = zu_StageCtrl->resume;
  EXPECT_EQ(copy.heldTool, kAxe);
  zu_Role = std::make_unique<Tzu_Role>();
  zu_StageCtrl->RestoreActivityFields();
  EXPECT_EQ(Role().AutoWorkType, 4);
  EXPECT_EQ(Role().AutoWorkX, 1800);
  EXPECT_EQ(Role().AutoWorkY, 3400);
  EXPECT_EQ(Role().AutoWorkSpotKind, 1);
  EXPECT_EQ(Role().AutoWorkSpotEntry, 77);
  EXPECT_EQ(Role().WorkState, 2);
  EXPECT_EQ(Role().AutoWorkToolId, kAxe);

  // Ending the automatic work forgets the copy.
  Role().ContinueAutoWork(false);
  EXPECT_EQ(zu_StageCtrl->resume.heldTool, 0);
  EXPECT_EQ(zu_StageCtrl->resume.workFields, (std::array<uint8_t, 13>{}));

  Dul_Work.reset();
  Dul_Draw.reset();
  zu_MapCtrl.reset();
  zu_SceneCtrl.reset();
  zu_MsgSender.reset();
  zu_StageCtrl.reset();
}

} // namespace
} // namespace zu::test
