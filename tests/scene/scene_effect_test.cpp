// The scene effect interpreter and the door effect.
#include "scene_fixture.h"

#include "support/event_builders.h"
#include "world/zu_group.h"
#include "world/zu_horse.h"

namespace zu::test {
namespace {

class SceneEffect : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    Dul_Event = std::make_unique<TDul_EventPack>();
    own().Scene = 1000;
    scene().SceneNo = 1000;
  }
  TDul_Effect &Queue(uint8_t kind) {
    TDul_Effect *e = scene().AddEffect(nullptr);
    e->Kind = kind;
    return *e;
  }
  TDul_Effect &Door(int32_t scene, int32_t x, int32_t y, uint8_t facing) {
    TDul_Effect &e = Queue(3);
    e.TargetScene = scene;
    e.TargetX = x;
    e.TargetY = y;
    e.TargetByte = facing;
    return e;
  }
};

TEST_F(SceneEffect, EmptyQueueClearsTheBusyFlag) {
  scene().EffectBusy = 1;
  scene().RunEffect();
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, UpdateRunsOneEffectPerFrameAndEndsTheQuietKinds) {
  for (uint8_t kind : {0, 4, 6, 13, 24, 33, 36, 200})
    Queue(kind);
  scene().Update();
  EXPECT_EQ(scene().EffectCount, 7) << "one effect per frame";
  for (int i = 0; i < 7; ++i)
    scene().Update();
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(SceneEffect, SystemTextIsShownOnlyOnce) {
  std::string entry = BuildTextEntry({{77, "前方有山贼出没"}});
  ASSERT_TRUE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), Dul_Event->TextIndex,
                                        Dul_Event->TextData));
  Queue(14).Value2 = 77;
  Queue(14).Value2 = 77;
  scene().RunEffect();
  scene().RunEffect();
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"前方有山贼出没"});
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, EventStepAndDiceRequests) {
  TDul_Effect &step = Queue(22);
  step.EventIndex = 5;
  step.Index = 9;
  scene().RunEffect();
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{111});
  EXPECT_EQ(scene().EffectCount, 0) << "kind 22 ends";
  Queue(25);
  scene().RunEffect();
  EXPECT_EQ(QueuedIds().size(), 1u);
  EXPECT_EQ(scene().EffectBusy, 1) << "the dice effect stays until the table answers";
}

TEST_F(SceneEffect, EventBattleGates) {
  struct Case {
    const char *what;
    int32_t roleId;
    uint8_t shape;
    bool team, leader;
    int32_t warValue;
    bool sent;
    const char *line;
  };
  Tzu_Group group(10001, "队");
  const Case cases[] = {
      {"a game master", 100, 1, false, false, 0, false, nullptr},
      {"a team member", 20001, 1, true, false, 0, false, nullptr},
      {"a leader at the disbanding battle", 20001, 1, true, true, 46099, false, "请解散队伍"},
      {"anyone else", 20001, 1, false, false, 7, true, nullptr},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    own().RoleId = c.roleId;
    own().SetShape(c.shape);
    own().Team = c.team ? &group : nullptr;
    own().IsTeamLeader = c.leader;
    scene().BattlePending = 0;
    zu_Role->EncounterDistance = 500;
    TDul_Effect &e = Queue(2);
    e.War.Value = c.warValue;
    scene().RunEffect();
    const std::vector<uint8_t> ids = QueuedIds();
    EXPECT_EQ(!ids.empty() && ids[0] == 111, c.sent) << c.what;
    EXPECT_EQ(scene().BattlePending, c.sent ? 1 : 0) << c.what;
    EXPECT_EQ(scene().EffectCount, c.sent ? 1 : 0) << c.what << ": the battle keeps its effect";
    if (c.sent) {
      EXPECT_EQ(zu_Role->EncounterDistance, 0) << c.what;
    }
    EXPECT_EQ(SystemLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    scene().ClearEffects();
  }
  own().Team = nullptr;
}

TEST_F(SceneEffect, NpcCommandsOfAGameMasterOrMerchantEnd) {
  own().RoleId = 100;
  Queue(19).Value2 = 20;
  Queue(27).Value2 = 60;
  scene().RunEffect();
  scene().RunEffect();
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
}

TEST_F(SceneEffect, SpareEffectCollectsPairs) {
  TDul_Effect &reset = Queue(32);
  reset.Value2 = 12;
  scene().RunEffect();
  EXPECT_EQ(Dul_Event->SpareEffect->Value2, 12);
  scene().EndCurrentEffect();
  TDul_Effect &pair = Queue(34);
  pair.Value2 = 3001;
  pair.Value1 = 4;
  scene().RunEffect();
  ASSERT_EQ(Dul_Event->SpareEffect->Pairs.size(), 1u);
  EXPECT_EQ(Dul_Event->SpareEffect->Pairs[0].textId, 3001);
  EXPECT_EQ(Dul_Event->SpareEffect->Pairs[0].eventIndex, 4);
}

TEST_F(SceneEffect, DoorToAnotherSceneOfTheGroupAsksWithRequest93) {
  // Scene 1001 has 20-pixel cells: cell (3, 4) is the point (70, 90).
  Door(1001, 3, 4, 2);
  scene().RunEffect();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x24\x05\x02", 3));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 93);
  EXPECT_EQ(sent[1].substr(1, 7), std::string("\xE9\x03\x46\x00\x5A\x00\x02", 7));
  EXPECT_EQ(scene().ChangePending, 1);
  EXPECT_EQ(scene().PendingScene, 1001);
  EXPECT_EQ(scene().PendingX, 70);
  EXPECT_EQ(scene().PendingY, 90);
  EXPECT_EQ(scene().LastDoorScene, 1001);
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
  // A second door while the change is pending sends nothing.
  Door(1002, 1, 1, 0);
  scene().RunEffect();
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, DoorInTheSameScenePlacesTheCharacterOnTiles) {
  own().SetX(100);
  own().SetY(100);
  Door(1000, 3, 4, 6); // a 48-pixel tile scene: (168, 216)
  scene().RunEffect();
  EXPECT_EQ(own().X, 168);
  EXPECT_EQ(own().Y, 216);
  const std::vector<uint8_t> ids = QueuedIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], 18);
  EXPECT_EQ(scene().ChangePending, 0);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, DoorOutOfTheTownsStablesTheHorse) {
  own().Horse = std::make_unique<Tzu_Horse>(&own());
  own().Horse->Kind = 2;
  own().Horse->SetName("赤兔");
  own().Riding = 1;
  // A town keeps the horse for after the change.
  Door(3000, 1, 1, 0);
  scene().RunEffect();
  EXPECT_TRUE(SystemLines().empty());
  EXPECT_EQ(zu_ManManager->HorseKept, 1);
  EXPECT_EQ(zu_ManManager->KeptHorseKind, 2);
  EXPECT_EQ(zu_ManManager->KeptHorseName, "赤兔");
  EXPECT_EQ(scene().PendingScene, 3000);
  TakeQueued();
  // Any other scene stables it: dismount, the line and request 159/4.
  zu_ManManager->HorseKept = 0;
  scene().ChangePending = 0;
  Door(3001, 1, 1, 0);
  scene().RunEffect();
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"马匹寄放至马厩"});
  EXPECT_EQ(zu_ManManager->HorseKept, 0);
  bool stabled = false;
  for (const std::string &r : TakeQueued())
    stabled = stabled || r == std::string("\x9F\x04", 2);
  EXPECT_TRUE(stabled);
  EXPECT_FALSE(zu_Role->HorseNeedsStable(9151));
  own().Horse.reset();
  EXPECT_FALSE(zu_Role->HorseNeedsStable(3001)) << "no horse, no stable";
}

TEST_F(SceneEffect, DoorRefusals) {
  struct Case {
    const char *what;
    int32_t scene;
    std::function<void()> arrange;
    const char *line;
  };
  Tzu_Group group(10001, "队");
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  const Case cases[] = {
      {"a team member", 1001,
       [&] {
         own().Team = &group;
         own().IsTeamLeader = 0;
       },
       nullptr},
      {"a battle request pending", 1001, [&] { scene().BattlePending = 1; }, nullptr},
      {"a closed scene", 10605, [] {}, nullptr},
      {"a home with the own team group", 21003, [&] { zu_GroupManager->OwnGroup = &group; }, "组队中,无法进入玩家的家"},
      {"boarding with a pet", 2885,
       [&] {
         own().Scene = 66;
         zu_Role->SelectedPet = 1;
       },
       "宠物不能带上船"},
      {"a headquarters with no number", 9600, [] {}, nullptr},
      {"a headquarters of nobody", 9602, [] {}, nullptr},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    c.arrange();
    Door(c.scene, 2, 2, 0);
    scene().RunEffect();
    EXPECT_TRUE(QueuedIds().empty()) << c.what;
    EXPECT_EQ(scene().ChangePending, 0) << c.what;
    EXPECT_EQ(scene().EffectCount, 0) << c.what << ": the effect ends and the queue goes on";
    EXPECT_EQ(SystemLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    own().Team = nullptr;
    own().IsTeamLeader = 0;
    own().Scene = 1000;
    scene().BattlePending = 0;
    zu_GroupManager->OwnGroup = nullptr;
    zu_Role->SelectedPet = 0;
  }
  zu_GroupManager.reset();
}

} // namespace
} // namespace zu::test
