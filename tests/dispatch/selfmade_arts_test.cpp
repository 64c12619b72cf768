// Message 182: the self-made martial arts' steps, the created-art list and
// the light-and-shadow points.
#include <memory>
#include <string>
#include <vector>

#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/scoped_value.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// A 24-byte created-art record.
std::string ArtRecord(uint16_t id, uint8_t category, const std::string &name) {
  return Bytes().u16(id).u8(category).u8(0).u8(11).u8(22).u8(33).u8(44).u8(7).shortText(name, 14);
}

class SelfMadeArts : public WorldMessagesTest {
protected:
  TestDataRoot root; // the preview's pictures are looked for here
  void SetUp() override {
    WorldMessagesTest::SetUp();
    QI_KFManager = std::make_unique<TQI_KFManager>();
    RO = std::make_unique<TRO>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    EndSelfMadeCreation();
    zu_CommandForm.reset();
    zu_MsgSender.reset();
    zu_SceneCtrl.reset();
    RO.reset();
    QI_KFManager.reset();
    WorldMessagesTest::TearDown();
  }
  bool Art(uint8_t sub, const std::string &data = std::string()) {
    return Dispatch(182, std::string(1, static_cast<char>(sub)) + data);
  }
  // The requests 150 queued so far, each without its id.
  std::vector<std::string> WugonRequests() {
    std::vector<std::string> out;
    for (const std::string &r : harness.QueuedRequests())
      if (static_cast<uint8_t>(r[0]) == 150)
        out.push_back(r.substr(1));
    return out;
  }
  const std::vector<TQI_KFManager::TCreatedArtRec> &Arts() { return QI_KFManager->SelfCreatedArts; }
};

TEST_F(SelfMadeArts, TheCreatedArtListArrivesInPages) {
  Art(3, ArtRecord(12001, 2, "天外飞仙") + ArtRecord(12002, 0, "无名"));
  ASSERT_EQ(Arts().size(), 2u);
  EXPECT_EQ(zu_StageCtrl->createdArtCount, 2);
  EXPECT_EQ(Arts()[0].name, "天外飞仙");
  EXPECT_EQ(Arts()[0].category, 2);
  EXPECT_EQ(Arts()[0].moves[3], 44);
  EXPECT_EQ(Arts()[0].sound, 7);
  EXPECT_EQ(QI_KFManager->GetSkillName(12002), "无名");
  // Page 1 starts at record 2700: two records make the list 2,702 long.
  Art(21, ArtRecord(12100, 1, "一") + ArtRecord(12101, 1, "二"));
  EXPECT_EQ(Arts().size(), 2702u);
  EXPECT_EQ(zu_StageCtrl->createdArtCount, 2702);
  EXPECT_EQ(Arts()[2701].name, "二");
  EXPECT_EQ(Arts()[0].name, "天外飞仙");
  // A new first page ends the list after its records.
  Art(3, ArtRecord(12003, 0, "三"));
  EXPECT_EQ(zu_StageCtrl->createdArtCount, 1);
  EXPECT_EQ(Arts().size(), 1u);
}

// The first page resumes an interrupted practice; when it had the study
// servant the servant is engaged again, if the money allows.
TEST_F(SelfMadeArts, AResumedPracticeEngagesItsStudyServantAgain) {
  struct Case {
    uint8_t flagBits;
    int32_t money;
    bool engaged;
  } cases[] = {{16, 1000, true}, {16, 999, false}, {0, 5000, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.flagBits) << " " << c.money);
    Rav_DrillWugon.reset();
    zu_CommandForm->StudyServantHired = 0;
    zu_StageCtrl->resume.activityType = 1;
    zu_StageCtrl->resume.flagBits = c.flagBits;
    zu_Role->Money = c.money;
    zu_Commute->ClearQueues();
    Art(3, ArtRecord(12001, 2, "天外飞仙"));
    ASSERT_TRUE(Rav_DrillWugon);
    bool sent = false;
    for (const std::string &r : harness.QueuedRequests())
      sent = sent || r.substr(0, 3) == std::string("\x9E\x37\x01", 3);
    EXPECT_EQ(sent, c.engaged);
    EXPECT_EQ(zu_CommandForm->StudyServantHired, c.engaged ? 1 : 0);
  }
  Rav_DrillWugon.reset();
}

TEST_F(SelfMadeArts, AnArtIsUpdatedOrAppended) {
  Art(3, ArtRecord(12001, 2, "旧名"));
  const std::string fields = Bytes().u8(3).u8(0).u8(90).u8(90).u8(90).u8(90).u8(5);
  Art(16, Bytes().u16(12001).raw(fields).raw("新名"));
  ASSERT_EQ(Arts().size(), 1u);
  EXPECT_EQ(Arts()[0].name, "新名");
  EXPECT_EQ(Arts()[0].category, 3);
  // A new id adds one, its name cut to 14 bytes without splitting a
  // character.
  Art(16, Bytes().u16(12009).raw(fields).raw("一二三四五六七八"));
  ASSERT_EQ(Arts().size(), 2u);
  EXPECT_EQ(zu_StageCtrl->createdArtCount, 2);
  EXPECT_EQ(Arts()[1].name, "一二三四五六七");
}

TEST_F(SelfMadeArts, LightStepsSpendThePointsDownToZero) {
  zu_Role->SelfMadePoints = 4000;
  zu_Role->LightEffects = {1, 1, 1};
  Art(13, Bytes().u8(1));
  EXPECT_EQ(LastSystem(), "修改光影成功");
  EXPECT_EQ(zu_Role->SelfMadePoints, 0);
  EXPECT_EQ(zu_Role->LightEffects[2], 0);
  Art(13, Bytes().u8(0));
  EXPECT_EQ(LastSystem(), "修改光影失败");

  zu_Role->Skills[0].ArtId = 12001;
  zu_Role->SkillCount = 1;
  zu_Role->SelfMadePoints = 65535;
  Art(15, Bytes().u16(12001).u16(77));
  EXPECT_EQ(zu_Role->Skills[0].Level, 77);
  EXPECT_EQ(zu_Role->SelfMadePoints, 335);
  EXPECT_EQ(zu_Role->LightEffects[0], 1);
}

TEST_F(SelfMadeArts, APreviewOpensOnlyForASoundOfTheTable) {
  const auto step = [](int32_t first, int32_t second, uint8_t sound) {
    return Bytes().i32(first).i32(second).u8(1).u8(2).u8(3).u8(4).u8(sound).s;
  };
  for (uint8_t bad : {0, 121, 255}) {
    EXPECT_FALSE(Art(9, step(20002, kOwnId, bad))) << int(bad);
    EXPECT_EQ(VEX_EditLight, nullptr);
  }
  // The partner's side: the creation window hides and the preview opens on
  // the two ids (here without effect pictures, so it closes again rather
  // than play half a light).
  const ScopedValue<std::unique_ptr<TRav_MainWugon>> creation(Rav_MainWugon, std::make_unique<TRav_MainWugon>(4, 2));
  EXPECT_TRUE(Art(9, step(20002, kOwnId, 120)));
  EXPECT_FALSE(Rav_MainWugon->Visible);
  EXPECT_EQ(VEX_EditLight, nullptr);
  EXPECT_EQ(VEX_KFDemo, nullptr);
}

TEST_F(SelfMadeArts, AnInvitationIsAskedOrDeclinedWhileCreating) {
  Known(20002, "阿青");
  ASSERT_NE(Rav_OKCancelForm, nullptr);
  Art(5, Bytes().i32(20002).u8(3));
  EXPECT_TRUE(Rav_OKCancelForm->Visible);
  EXPECT_EQ(Rav_OKCancelForm->Question, "阿青想要邀你共创合体技武功");
  EXPECT_EQ(Rav_OKCancelForm->Tag, 20002);
  EXPECT_EQ(zu_CommandForm->ArtInviteByte, 3);
  EXPECT_TRUE(WugonRequests().empty());
  // No: the invitation is declined, the creation cancelled and the partner
  // mark cleared.
  zu_CommandForm->ArtPartnerId = 20002;
  Rav_OKCancelForm->Cancel();
  EXPECT_EQ(WugonRequests(), (std::vector<std::string>{Bytes().u8(6).i32(20002).u8(2), std::string(1, '\x0A')}));
  EXPECT_EQ(zu_CommandForm->ArtPartnerId, 0);
  zu_Commute->ClearQueues();
  // Busy with an own creation: declined at once, nobody asked.
  Rav_OKCancelForm->SetVisible(false);
  const ScopedValue<std::unique_ptr<TRav_MainWugon>> creation(Rav_MainWugon, std::make_unique<TRav_MainWugon>(1, 255));
  Art(5, Bytes().i32(20002).u8(3));
  EXPECT_FALSE(Rav_OKCancelForm->Visible);
  ASSERT_EQ(WugonRequests().size(), 1u);
  EXPECT_EQ(WugonRequests()[0], Bytes().u8(6).i32(20002).u8(2).s);
}

TEST_F(SelfMadeArts, ThePartnersAnswerStartsTheFightOrIsShown) {
  Known(20002, "阿青");
  zu_Role->InvitationFlag = 1;
  Art(6, Bytes().i32(20002).u8(2));
  EXPECT_EQ(LastSystem(), "阿青不答应跟你共创合体技");
  EXPECT_EQ(zu_Role->InvitationFlag, 0);
  EXPECT_EQ(zu_CommandForm->ArtPartnerId, 0);

  Art(6, Bytes().i32(20002).u8(1));
  EXPECT_EQ(zu_CommandForm->ArtPartnerId, 20002);
  EXPECT_EQ(zu_SceneCtrl->SelfMadeFight, 1);
  const std::vector<std::string> sent = harness.QueuedRequests();
  ASSERT_FALSE(sent.empty());
  const std::string &battle = sent.back();
  ASSERT_EQ(static_cast<uint8_t>(battle[0]), 48);
  // Target, the options 1, 0, 1, 9, 2 and kind 6, then 11002.
  EXPECT_EQ(battle.substr(1, 14), Bytes().i32(20002).u8(1).u8(0).u8(1).u8(9).u8(2).u8(6).i32(11002).s);
}

TEST_F(SelfMadeArts, ALostSelfChallengeCancelsTheCreationOnce) {
  const ScopedValue<std::unique_ptr<TRav_MainWugon>> creation(Rav_MainWugon, std::make_unique<TRav_MainWugon>(2, 1));
  Art(7, Bytes().u8(1).u8(2));
  EXPECT_EQ(LastSystem(), "自我挑战失败");
  EXPECT_EQ(Rav_MainWugon, nullptr);
  EXPECT_EQ(WugonRequests(), std::vector<std::string>{std::string(1, '\x0A')});
  // The partner's lost challenge: the own side only says so.
  zu_CommandForm->ArtPartnerId = 20002;
  Art(7, Bytes().u8(2).u8(2).i32(kOwnId).i32(20002));
  EXPECT_EQ(LastSystem(), "对方自我挑战失败");
  EXPECT_EQ(WugonRequests().size(), 1u);
  EXPECT_EQ(zu_CommandForm->ArtPartnerId, 0);
}

TEST_F(SelfMadeArts, ResultLinesBySubCode) {
  struct Case {
    uint8_t sub;
    std::string data;
    const char *line;
  };
  const Case cases[] = {
      {4, Bytes().u8(1), "自创一般武学成功"},
      {4, Bytes().u8(0), "自创一般武学失败"},
      {10, Bytes().u8(1), "自创合体技成功"},
      {10, Bytes().u8(2), "自创合体技失败"},
      {11, Bytes().u8(1), "自创者取消，自创武功失败"},
      {11, Bytes().u8(2), "对方离线，自创武功失败"},
      {12, Bytes().u8(0), "非创始者"},
      {14, Bytes().u8(1), "被邀请人条件不符"},
      {14, Bytes().u8(9), "精不足"},
      {14, Bytes().u8(15), "线上同时创合体技人数过多"},
      {14, Bytes().u8(2), ""},
      {18, Bytes().u8(3), "自创武功套数已满，每个人最多3套"},
  };
  for (const Case &c : cases) {
    note->systemLines.clear();
    Art(c.sub, c.data);
    EXPECT_EQ(LastSystem(), c.line) << int(c.sub);
  }
}

TEST_F(SelfMadeArts, ASetIsCreatedOnlyWhenItsRequirementsHold) {
  // Nothing of the requirements: the first set fails on battle experience.
  Art(18, Bytes().u8(0));
  EXPECT_EQ(LastSystem(), "实战经验不足");
  EXPECT_EQ(zu_CommandForm->ArtSetNumber, 0);
  // Everything for all three sets: with two made, the third is noted.
  Tzu_Role &r = *zu_Role;
  r.CombatExp = 20000000;
  r.AdvSkills[5].Level = 100;
  r.Fame = r.JianghuExp = 10000;
  r.Insight = 55;
  r.LearningPoints = 65200;
  note->systemLines.clear();
  Art(18, Bytes().u8(2));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(zu_CommandForm->ArtSetNumber, 3);
  // Only the third set failing does not hold back a second one.
  r.Insight = 50;
  Art(18, Bytes().u8(1));
  EXPECT_EQ(zu_CommandForm->ArtSetNumber, 2);
  // With two made the third one's shortfall is told.
  Art(18, Bytes().u8(2));
  EXPECT_EQ(LastSystem(), "悟性不足");
}

TEST_F(SelfMadeArts, TheBattleControllerKeepsTheStepValuesAndFlags) {
  Art(0, Bytes().u8(9));
  EXPECT_EQ(RO->SelfMadeValues[0], 9);
  Art(2, Bytes().u16(40000));
  EXPECT_EQ(RO->SelfMadeValues[2], 40000);
  EXPECT_EQ(RO->SelfMadeStep, 2);
  RO->SelfMadeFlags[4] = 1;
  // Flags 0-8 only; other numbers name none.
  Art(1, Bytes().u8(0).u8(8).u8(9).u8(200));
  EXPECT_EQ(RO->SelfMadeFlags, (std::array<uint8_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
  Art(28, Bytes().u8(1));
  EXPECT_EQ(RO->SelfMadeStep, 1);
  Art(19, Bytes().i32(20002).u16(3).u16(4).i32(20003).u16(5).u16(6));
  ASSERT_EQ(QI_KFManager->ArtPartners.size(), 2u);
  EXPECT_EQ(QI_KFManager->ArtPartners[1].valueB, 6);
  zu_SceneCtrl->SelfMadeFight = 1;
  Art(17);
  EXPECT_EQ(zu_SceneCtrl->SelfMadeFight, 0);
}

} // namespace
