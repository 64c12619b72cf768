// Firing the map's events: touched objects try their events in order,
// events without conditions queue their effects, conditioned ones are
// confirmed by the server first, and the conditions the client checks.
#include "base/le.h"
#include "base/pascal_random.h"
#include "features/services/tmox_highlevelskill.h"
#include "res/zu_file.h"
#include "scene/tdul_check.h"
#include "scene_fixture.h"
#include "support/data_root.h"
#include "support/event_builders.h"

namespace zu::test {
namespace {

class EventFiring : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    Dul_objArray = std::make_unique<TDul_objArray>();
    // Events: 0 a talk (no condition), 1 held back by a worn item, 2 asks
    // the server (an always-true condition), 3 off, 4 a door.
    ScriptBuilder b;
    b.Event({}, {0}).Event({0}, {1}).Event({1}, {0, 2}).Event({}, {1}, 0).Event({}, {2});
    std::string worn("\x05\x00", 2);
    PutU16LE(worn, 23045);
    worn += std::string(16, '\0');
    b.Condition(worn).Condition(std::string("\x09\x00", 2));
    b.Effect(ScriptBuilder::Dialogue({7}))
        .Effect(ScriptBuilder::Dialogue({8}))
        .Effect(ScriptBuilder::Door(2000, 1, 1, 0));
    const std::string body = b.Body();
    ASSERT_TRUE(Dul_Event->ReadScript(std::vector<uint8_t>(body.begin(), body.end())));
  }
  void TearDown() override {
    Dul_objArray.reset();
    SceneTest::TearDown();
  }
  // Object `slot` of `type` with the events.
  void Place(int32_t slot, uint8_t type, std::vector<int32_t> events) {
    TDul_Object &o = Dul_objArray->Item(slot);
    o.Number = slot + 1;
    o.objType = type;
    o.Events = std::move(events);
  }
  std::vector<int32_t> QueuedEvents() const {
    std::vector<int32_t> v;
    for (const auto &e : zu_SceneCtrl->EffectQueue)
      v.push_back(e->EventIndex);
    return v;
  }
  TestDataRoot root;
};

TEST_F(EventFiring, AWalkInAreaTriesItsEventsInOrderAndQueuesTheFirstThatHolds) {
  Place(3, 0, {1, 0});
  EXPECT_TRUE(Dul_Event->Happen(3, nullptr));
  EXPECT_TRUE(Dul_Event->Fired);
  EXPECT_FALSE(Dul_Event->NeedsConfirm) << "the talk has no condition";
  ASSERT_EQ(scene().EffectCount, 1);
  EXPECT_EQ(scene().EffectQueue[0]->IntList1, std::vector<int32_t>{7});
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{0});
  EXPECT_EQ(Dul_Event->SourceNpc.object, 3);
  EXPECT_EQ(Dul_Event->SourceNpcId, 4);
  // With an effect queued a walk-in area waits; an NPC is still heard.
  Place(4, 2, {0});
  EXPECT_FALSE(Dul_Event->Happen(3, nullptr));
  EXPECT_TRUE(Dul_Event->Happen(4, nullptr));
  EXPECT_EQ(scene().EffectCount, 2);
}

TEST_F(EventFiring, AConditionedEventIsConfirmedByTheServerAndARefusalTriesTheNext) {
  Place(0, 2, {2, 0});
  EXPECT_TRUE(Dul_Event->Happen(0, nullptr));
  EXPECT_TRUE(Dul_Event->Busy);
  EXPECT_TRUE(Dul_Event->AwaitingServer);
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(QueuedIds(), (std::vector<uint8_t>{36, 107}));
  EXPECT_FALSE(Dul_Event->Happen(0, nullptr)) << "busy";
  // The server refuses: the object's next event fires at once.
  std::string refused;
  PutU32LE(refused, 2);
  Dul_Event->OnConfirmAnswer(refused);
  EXPECT_FALSE(Dul_Event->Busy);
  EXPECT_EQ(QueuedEvents(), std::vector<int32_t>{0});
  scene().ClearEffects();
  // Confirmed: the server's list of effects is queued with the event.
  Dul_Event->Happen(0, nullptr);
  TakeQueued();
  std::string confirmed;
  PutU32LE(confirmed, 2);
  PutU16LE(confirmed, 2);
  PutU16LE(confirmed, 0);
  confirmed.push_back('\x01'); // an odd trailing byte is no index
  Dul_Event->OnConfirmAnswer(confirmed);
  EXPECT_FALSE(Dul_Event->Busy);
  EXPECT_FALSE(Dul_Event->AwaitingServer);
  ASSERT_EQ(scene().EffectCount, 2);
  EXPECT_EQ(scene().EffectQueue[0]->Kind, 3);
  EXPECT_EQ(QueuedEvents(), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{36});
  scene().ClearEffects();
  // Refused with no further event: the empty list is confirmed as it
  // stands, and the dialogue state is closed a second time.
  Place(1, 2, {2});
  Dul_Event->Happen(1, nullptr);
  TakeQueued();
  Dul_Event->OnConfirmAnswer(refused);
  EXPECT_FALSE(Dul_Event->Busy);
  EXPECT_TRUE(Dul_Event->EventEffects.empty());
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(QueuedIds(), (std::vector<uint8_t>{36, 36}));
}

TEST_F(EventFiring, StandingOnAnNpcAsksTheServerOnceUntilTheCharacterLeaves) {
  // The NPC at tile (2, 2) whose event needs the server's word.
  Place(0, 2, {2});
  TDul_Object &npc = Dul_objArray->Item(0);
  npc.X = 2;
  npc.Y = 2;
  npc.Width = 48;
  npc.Height = 64;
  own().X = 96;
  own().Y = 96;
  std::string confirmed;
  PutU32LE(confirmed, 2);
  PutU16LE(confirmed, 0);
  scene().TriggerStep();
  EXPECT_EQ(QueuedIds(), (std::vector<uint8_t>{36, 107}));
  // Several answers and frames while the character stands still: the
  // confirmed talk runs once and nothing is asked again.
  Dul_Event->OnConfirmAnswer(confirmed);
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{36});
  for (int frame = 0; frame < 3; ++frame) {
    scene().TriggerStep();
    if (scene().EffectCount > 0)
      scene().RunEffect();
    EXPECT_EQ(scene().EffectCount, 0) << frame;
    EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{}) << frame;
  }
  // Walking off and back in asks again.
  own().X = 400;
  scene().TriggerStep();
  own().X = 96;
  scene().TriggerStep();
  EXPECT_EQ(QueuedIds(), (std::vector<uint8_t>{36, 107}));
}

TEST_F(EventFiring, AnEventThatIsOffFiresOnlyOnBehalfOfAnEffect) {
  EXPECT_FALSE(Dul_Event->Happen1(3, {}));
  EXPECT_TRUE(Dul_Event->RunEventFor(3, {}));
  EXPECT_EQ(scene().EffectCount, 1);
  EXPECT_FALSE(Dul_Event->RunEventFor(-1, {}));
  EXPECT_FALSE(Dul_Event->Happen1(99, {})) << "outside the script";
  // A battle result without a follow-up event runs nothing.
  Dul_Event->EffectTable.Item(0).War.WinEvent = -1;
  Dul_Event->FireWarResult(1, 0);
  EXPECT_EQ(scene().EffectCount, 1);
  Dul_Event->EffectTable.Item(0).War.LoseEvent = 4;
  Dul_Event->FireWarResult(0, 0);
  EXPECT_EQ(scene().EffectCount, 2);
}

TEST_F(EventFiring, AMenuChoiceAndABattleResultRunTheirEvents) {
  TDul_Effect *menu = scene().AddEffect(nullptr);
  menu->AppendPair(40, 4);
  EXPECT_TRUE(scene().OnMenuChoice(0));
  EXPECT_FALSE(scene().OnMenuChoice(1));
  EXPECT_EQ(scene().EffectCount, 2);
  Dul_Event->FWaitResult = true;
  Dul_Event->PendingLoseEvent = 0;
  TakeQueued();
  scene().RunBattleFollowUpEvent(false);
  EXPECT_FALSE(Dul_Event->FWaitResult);
  EXPECT_EQ(scene().EffectCount, 2) << "while the result is awaited the server runs the effects";
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{111});
  Dul_Event->Busy = true;
  scene().RunBattleFollowUpEvent(true);
  EXPECT_FALSE(Dul_Event->Busy);
}

// An active advanced life skill lets one encounter in a hundred through at
// once, before the walked distance is asked.
TEST_F(EventFiring, AnActiveLifeSkillLetsTheLuckyEncounterThroughAtOnce) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  Place(5, 1, {0});
  const TDul_Object &o = Dul_objArray->Item(5);
  // Seeds whose next draw below 100 is 99 and 0.
  constexpr uint32_t kDraws99 = 2444610147u, kDraws0 = 3148538883u;
  const struct {
    int32_t active;
    uint32_t seed;
    bool fires;
  } cases[] = {
      {0, kDraws99, false}, // no skill: the walked distance gates
      {1, kDraws0, false},  // not the lucky draw: the distance gates too
      {1, kDraws99, true},
  };
  for (const auto &c : cases) {
    mox_HighLevelSkill->activeSkill = c.active;
    RandSeed = c.seed;
    zu_Role->EncounterMissed = 0;
    zu_Role->EncounterDistance = 0;
    Dul_Event->FromHunter = true;
    scene().ClearEffects();
    EXPECT_EQ(Dul_Event->Encounter(5, o, TDul_Source{nullptr, 5}), c.fires) << c.active << " " << c.seed;
    EXPECT_EQ(scene().EffectCount, c.fires ? 1 : 0);
    EXPECT_EQ(Dul_Event->FromHunter, !c.fires);
  }
  mox_HighLevelSkill.reset();
}

TEST_F(EventFiring, TheConditionsTheClientChecks) {
  TDul_Condition &c = *Dul_Event->CurrentCondition;
  const auto holds = [&](uint8_t kind, auto set) {
    c.Clear();
    c.Kind = kind;
    set(c);
    return Dul_Check->Evaluate();
  };
  const auto none = [](TDul_Condition &) {};
  EXPECT_TRUE(holds(1, none)) << "empty lists hold for all";
  EXPECT_FALSE(holds(11, none)) << "but not for one of them";
  EXPECT_TRUE(holds(5, none));
  EXPECT_TRUE(holds(7, none)) << "the server's to check";
  EXPECT_FALSE(holds(21, [](TDul_Condition &k) { k.Value = 21; }));
  EXPECT_FALSE(holds(32, [](TDul_Condition &k) {
    k.SubKind = 4;
    k.Value = 21011;
  }));
  EXPECT_TRUE(holds(32, [](TDul_Condition &k) { k.SubKind = 9; }));
  // The third month, whatever the year, day and hour.
  const auto third = [](TDul_Condition &k) {
    k.FromTime = {255, 3, 255, 255, 255};
    k.ToTime = {255, 3, 255, 255, 255};
  };
  for (const auto &[month, expected] : std::vector<std::pair<uint8_t, bool>>{{1, false}, {2, true}, {3, false}}) {
    scene().Month = month;
    EXPECT_EQ(holds(6, third), expected) << int(month);
  }
  EXPECT_EQ(TDul_EventPack::WordOf('\x01', '\x02'), 0x0201);
}

} // namespace
} // namespace zu::test
