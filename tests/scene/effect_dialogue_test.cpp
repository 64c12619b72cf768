// The effects that talk: the dialogue, the menu and the choice dialogue in
// the NPC dialogue window, the effect question's answer, and which effect
// kinds end at once and which stay at the head of the queue.
#include "scene_fixture.h"

#include "base/le.h"
#include "battle/tro.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "scene/tdul_check.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "world/npcs/zu_npc.h"

namespace zu::test {
namespace {

// Gives each test a small script with five texts, a dialogue window and a named NPC. A test queues
// an effect, fills in its fields, calls RunEffect and then reads the window, the queue and the
// busy flags.
class EffectDialogue : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    Dul_objArray = std::make_unique<TDul_objArray>();
    const std::string entry =
        BuildTextEntry({{5, "客官里边请！"}, {6, "要住店吗？"}, {7, "住一晚"}, {8, "不了"}, {9, "酒"}});
    ASSERT_TRUE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), Dul_Event->TextIndex,
                                          Dul_Event->TextData));
    // Event 0 talks (effect 0), event 1 is the inn's night (effect 1).
    ScriptBuilder b;
    // Neither event has a condition. Event 1 leads to the dialogue of text 7, which the menu test
    // looks for after its click.
    b.Event({}, {0}).Event({}, {1});
    b.Effect(ScriptBuilder::Dialogue({5})).Effect(ScriptBuilder::Dialogue({7}));
    const std::string body = b.Body();
    ASSERT_TRUE(Dul_Event->ReadScript(std::vector<uint8_t>(body.begin(), body.end())));
    talk = new Tzu_TalkForm();
    // The global and the fixture point to the same window; the fixture owns it and deletes it
    // before the scene is taken down.
    zu_TalkForm = talk;
    npc.Name = "店小二";
    own().Scene = 1000;
  }
  void TearDown() override {
    delete talk;
    Dul_objArray.reset();
    SceneTest::TearDown();
  }
  // Returns the queued effect itself, so the caller can still fill in its fields before RunEffect
  // reads them. Without an NPC the effect is queued with null.
  TDul_Effect &Queue(uint8_t kind, Tzu_NPC *who = nullptr) {
    TDul_Effect *e = scene().AddEffect(who);
    e->Kind = kind;
    return *e;
  }
  // A click on the first answer row.
  void ClickAnswer(int32_t i) {
    // One pixel inside the corner of row i counts as a hit. The answers must already be shown,
    // because the rectangle is read from the window.
    const TRect &r = talk->AnswerRects[static_cast<size_t>(i)];
    talk->LeftDown(TShiftState{}, r.Left + 1, r.Top + 1);
  }

  TestDataRoot root;
  Tzu_TalkForm *talk = nullptr;
  Tzu_NPC npc;
};

// Which kinds end at once (true) and which stay at the head (false), for an
// effect with no NPC and its fields as loaded. The NPC commands (19, 27)
// and the mini-games (18, 26) decide per command and game.
TEST_F(EffectDialogue, EveryKindEndsOrStaysAsItShould) {
  // A kind that ends leaves both the queue and the busy flag at zero; one that stays leaves both
  // above zero.
  const struct {
    uint8_t kind;
    bool ends;
  } cases[] = {{0, true},   {1, false}, {2, false},  {3, true},   {4, true},   {5, true},  {6, true},
               {7, true},   {8, true},  {9, false},  {10, false}, {11, true},  {12, true}, {13, true},
               {14, true},  {15, true}, {16, true},  {17, true},  {20, false}, {21, true}, {22, true},
               {23, true},  {24, true}, {25, false}, {28, false}, {29, true},  {30, true}, {31, true},
               {32, false}, {33, true}, {34, false}, {35, true},  {36, true},  {200, true}};
  for (const auto &c : cases) {
    // Kinds that stay would otherwise keep the head of the queue, and the next kind would not be
    // the one that runs.
    scene().ClearEffects();
    Dul_Event->CloseFight = false;
    TDul_Effect &e = Queue(c.kind);
    e.TargetScene = own().Scene; // a door within the scene
    e.Value1 = -1;               // kind 11 runs no event
    scene().RunEffect();
    EXPECT_EQ(scene().EffectCount == 0, c.ends) << "kind " << int(c.kind);
    EXPECT_EQ(scene().EffectBusy == 0, c.ends) << "kind " << int(c.kind);
  }
}

TEST_F(EffectDialogue, ADialogueShowsItsLinesAndEndsWhenTheLastIsRead) {
  TDul_Effect &e = Queue(1, &npc);
  // The entry -1 becomes an empty line. It fills place 0, so that text 5 lands on the odd place of
  // the NPC.
  e.IntList1 = {-1, 5};
  scene().RunEffect();
  EXPECT_TRUE(Dul_Event->CloseFight);
  EXPECT_EQ(talk->LineCount, 2);
  EXPECT_EQ(talk->Line(0), "");
  EXPECT_EQ(talk->Line(1), "客官里边请！");
  EXPECT_EQ(talk->SpeakerName, "店小二");
  EXPECT_EQ(talk->Npc, &npc);
  // The empty first line is skipped: the NPC's line (odd) shows first and
  // its arrow closes the dialogue.
  talk->RewindToFirstLine();
  EXPECT_EQ(talk->CurrentLine, 1);
  EXPECT_TRUE(talk->NpcArrow->Visible);
  EXPECT_FALSE(talk->PlayerArrow->Visible);
  EXPECT_EQ(scene().EffectBusy, 1);
  talk->NextLine();
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_FALSE(Dul_Event->CloseFight);
}

// A conversation holds 64 lines: a longer one is refused and its effect
// ends, so the next effect of the queue runs.
TEST_F(EffectDialogue, ADialogueOfMoreThan64LinesIsRefusedAndTheQueueGoesOn) {
  for (const int32_t lines : {64, 65}) {
    SCOPED_TRACE(lines);
    scene().ClearEffects();
    // The same text is repeated, so only the number of lines decides: 64 fit and 65 do not.
    Queue(1, &npc).IntList1.assign(static_cast<size_t>(lines), 5);
    Queue(1, &npc).IntList1 = {-1, 6};
    scene().RunEffect();
    if (lines == 64) {
      EXPECT_EQ(talk->LineCount, 64);
      EXPECT_EQ(scene().EffectCount, 2); // the dialogue waits for its window
      continue;
    }
    // The refused dialogue has left the queue, but the second one waits until RunEffect is called
    // again.
    EXPECT_EQ(scene().EffectCount, 1);
    EXPECT_EQ(scene().EffectBusy, 0);
    EXPECT_FALSE(Dul_Event->CloseFight);
    scene().RunEffect(); // the next dialogue shows
    EXPECT_EQ(talk->LineCount, 2);
    EXPECT_EQ(talk->Line(1), "要住店吗？");
  }
}

TEST_F(EffectDialogue, ADialogueWithoutAnNpcHasNoSpeakerName) {
  for (uint8_t kind : {1, 9}) {
    // An old name is set first, so the empty name must come from showing the effect. The dialogue
    // stays at the head, hence the clearing at the end of each round.
    talk->SetSpeakerName("旧名");
    Queue(kind).IntList1 = {5};
    scene().RunEffect();
    EXPECT_EQ(talk->SpeakerName, "") << int(kind);
    EXPECT_EQ(talk->Npc, nullptr);
    scene().ClearEffects();
  }
}

TEST_F(EffectDialogue, AMenuAnswerRunsTheEventOfItsOption) {
  TDul_Effect &menu = Queue(9, &npc);
  // Value2 is the text number of the title. Each pair holds an option's text number and its event,
  // so (7, 1) shows text 7 and runs event 1; the second option has -1 in the event's place.
  menu.Value2 = 6;
  menu.AppendPair(7, 1);
  menu.AppendPair(8, -1);
  scene().RunEffect();
  EXPECT_EQ(talk->Line(0), "要住店吗？");
  ASSERT_EQ(talk->AnswerCount, 2);
  EXPECT_EQ(talk->Answers[0], "住一晚");
  EXPECT_EQ(talk->Answers[1], "不了");
  EXPECT_TRUE(talk->HasAnswers);
  // The second row lies under the first.
  EXPECT_EQ(talk->AnswerRects[1].Top, talk->AnswerRects[0].Bottom + 2);
  ClickAnswer(0);
  // The menu ended; the chosen option's event queued its talk for the NPC.
  ASSERT_EQ(scene().EffectCount, 1);
  // Event 1 has queued its dialogue and passed on the NPC of the menu. The new effect has not run
  // yet, so the busy flag is 0 although the queue is not empty.
  EXPECT_EQ(scene().EffectQueue[0]->IntList1, std::vector<int32_t>{7});
  EXPECT_EQ(scene().EffectNpcs[0], &npc);
  EXPECT_FALSE(Dul_Event->CloseFight);
  EXPECT_EQ(scene().EffectBusy, 0);
}

TEST_F(EffectDialogue, MenuTitle54186KeepsTheServersText) {
  talk->SetMessageText("掌柜的话");
  TDul_Effect &menu = Queue(9, &npc);
  menu.Value2 = 54186;
  menu.AppendPair(7, 1);
  scene().RunEffect();
  EXPECT_EQ(talk->Line(0), "掌柜的话");
  // A click beside every answer row does nothing.
  talk->LeftDown(TShiftState{}, talk->Left + 1, talk->Top + 1);
  EXPECT_EQ(scene().EffectBusy, 1);
}

TEST_F(EffectDialogue, AChoiceDialogueListsValuesAndTexts) {
  TDul_Effect &e = Queue(28);
  // Each entry is a value and a text number. The first gives 12 with text 9; the second has -1 for
  // its text and is listed with value 0 and an empty answer.
  e.AttrEntries = {{12, 9}, {13, -1}};
  scene().RunEffect();
  EXPECT_TRUE(talk->ChoiceDialogue);
  EXPECT_EQ(talk->ChoiceValues, (std::vector<int32_t>{12, 0}));
  EXPECT_EQ(talk->Answers[0], "酒");
  EXPECT_EQ(talk->Answers[1], "");
  ClickAnswer(0);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(EffectDialogue, TheSpareMenuShowsTheCollectedOptions) {
  Queue(32, &npc);
  // The title and options are taken from the spare effect, while the speaker still comes from the
  // NPC of the queued one.
  Dul_Event->SpareEffect->Value2 = 6;
  Dul_Event->SpareEffect->AppendPair(7, 1);
  scene().ShowEffectDialogue();
  EXPECT_TRUE(Dul_Event->CloseFight);
  EXPECT_EQ(talk->Line(0), "要住店吗？");
  EXPECT_EQ(talk->Answers[0], "住一晚");
  EXPECT_EQ(talk->SpeakerName, "店小二");
}

TEST_F(EffectDialogue, TheAnswerToAnEffectQuestionEndsTheEffect) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  // The answer works from these two fields of the command form, so the form must exist before the
  // question is answered.
  zu_CommandForm->PendingCommandValue = 58204;
  zu_CommandForm->UsedItemQuality = 3;
  Queue(25);
  scene().RunEffect();
  // Takes away whatever running the effect has sent, so the next call returns the answer's packets
  // alone.
  TakeQueued();
  Dul_Event->CloseFight = Dul_Event->Busy = true;
  scene().AnswerEffectQuestion(true, 0);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 2), "\xA3\x0F");
  // The first packet closes with 1 and the item quality 3 set above.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 2), std::string("\x01\x03", 2));
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x57\x01", 2));
  EXPECT_EQ(zu_CommandForm->PendingCommandValue, 0);
  EXPECT_FALSE(Dul_Event->CloseFight);
  EXPECT_FALSE(Dul_Event->Busy);
  EXPECT_EQ(scene().EffectCount, 0);
  // No: nothing is sent, the flags clear all the same.
  Dul_Event->CloseFight = true;
  // The effect is already gone here, so this call shows only what a refusal does to the packets
  // and the flag.
  scene().AnswerEffectQuestion(false, 0);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_FALSE(Dul_Event->CloseFight);
  zu_CommandForm.reset();
}

TEST_F(EffectDialogue, ItemSetsAndTheTextPrompt) {
  // With no items listed, mode 1 holds and mode 2 does not. Neither mode holds for two items the
  // role lacks, and mode 3 fails.
  const struct {
    uint8_t mode;
    std::vector<int16_t> items;
    bool holds;
  } cases[] = {{1, {}, true}, {2, {}, false}, {1, {1001, 1002}, false}, {2, {1001, 1002}, false}, {3, {}, false}};
  for (const auto &c : cases)
    EXPECT_EQ(scene().HasItemSet(c.items, c.mode), c.holds) << int(c.mode) << " " << c.items.size();
  // Nothing is sent for a text of spaces alone, nor for a refused prompt even when it has a text.
  Tzu_SceneCtrl::SendEffectTextInput(true, "  ");
  Tzu_SceneCtrl::SendEffectTextInput(false, "name");
  EXPECT_TRUE(TakeQueued().empty());
  Tzu_SceneCtrl::SendEffectTextInput(true, " 飞鱼 ");
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x98\x0C");
  EXPECT_NE(sent[0].find(" 飞鱼 "), std::string::npos) << "the text goes untrimmed";
}

TEST_F(EffectDialogue, TheHoveredCharacterIsNamedToTheServer) {
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  Tzu_MenuHandler &handler = *zu_MenuHandler;
  // AddMan returns an index, which GetMan turns into the character.
  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(20002));
  handler.Hover = &own();
  Tzu_SceneCtrl::SendHoveredRoleRequest();
  EXPECT_TRUE(TakeQueued().empty()) << "the own character is not asked for";
  handler.Hover = other;
  Tzu_SceneCtrl::SendHoveredRoleRequest();
  std::string expected = "\x31\xB3\x01";
  // The id follows as four bytes, lowest first: 20002 is 0x4E22, so 22 4E 00 00.
  PutU32LE(expected, 20002);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{expected});
  // The handler holds a plain pointer to the character, so it is cleared before the handler goes.
  handler.Hover = nullptr;
  zu_MenuHandler.reset();
}

TEST_F(EffectDialogue, AHeadquartersAtWarKeepsItsDoorShut) {
  RO = std::make_unique<TRO>();
  RO->HeadquartersWar[2] = 1;
  for (int i = 0; i < 2; ++i) {
    TDul_Effect &door = Queue(3);
    // Scene 9607 is checked against entry 2 of the war table. Both doors end without a request to
    // the server, and the second adds no further line.
    door.TargetScene = 9607; // headquarters 2
    scene().RunEffect();
  }
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"开战期间,请找总坛看守员"}) << "the line is shown once";
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_TRUE(TakeQueued().empty());
  RO.reset();
}

TEST_F(EffectDialogue, TheOwnShipAfloatFightsOnTheShipsGround) {
  RO = std::make_unique<TRO>();
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  // The role's boat number matches the ship added next, which makes that ship its own.
  zu_Role->OnBoat = 77;
  Rav_BoatManager->AddShip(77, 1, "飞鱼", 0, 0, 0, 0);
  scene().SceneNo = 9810;
  const struct {
    uint8_t state;
    int32_t ground;
  } cases[] = {{0, 990200}, {1, 990300}, {2, 990300}, {7, 990200}};
  // States 1 and 2 give ground 990300, and states 0 and 7 give 990200.
  for (const auto &c : cases) {
    Rav_BoatManager->ShipAt(0)->State = c.state;
    scene().PrepareEventBattle(1, 1, 0, 0, 0);
    EXPECT_EQ(RO->BattleRequest.GroundSource, 8);
    EXPECT_EQ(RO->BattleRequest.GroundValue, c.ground) << int(c.state);
  }
  // Scene 9852 keeps the ground of its kind only while no ship manager is.
  scene().SceneNo = 9852;
  scene().Kind = skHeadquartersMap;
  scene().PrepareEventBattle(1, 1, 0, 0, 0);
  EXPECT_EQ(RO->BattleRequest.GroundSource, 8);
  // Without the manager the same call falls back to source 5, with the scene number as its value.
  Rav_BoatManager.reset();
  scene().PrepareEventBattle(1, 1, 0, 0, 0);
  EXPECT_EQ(RO->BattleRequest.GroundSource, 5);
  EXPECT_EQ(RO->BattleRequest.GroundValue, 9852);
  RO.reset();
}

TEST_F(EffectDialogue, AllMazeRoomsReachedHoldsTheMazeCondition) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  TDul_Condition &c = *Dul_Event->CurrentCondition;
  c.Clear();
  c.Kind = 31;
  c.SubKind = 15;
  // Rooms count from 1, so entry 0 is left alone. Seventeen of the eighteen are not enough; the
  // condition holds once entry 18 is set too.
  for (int room = 1; room <= 17; ++room)
    zu_ControlForm->MazeFlags[static_cast<size_t>(room)] = 1;
  EXPECT_FALSE(Dul_Check->Evaluate());
  zu_ControlForm->MazeFlags[18] = 1;
  EXPECT_TRUE(Dul_Check->Evaluate());
  zu_ControlForm.reset();
}

} // namespace
} // namespace zu::test
