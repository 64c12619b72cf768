// The command dispatch and its answers: position ids to command ids, the
// gates with their refusal lines, the commands that send at once, and the
// target picks, questions and prompts that send afterwards, down to the
// start-battle request.
#include <iostream>
#include <memory>

#include "assistant/tform3.h"
#include "base/le.h"
#include "battle/tro.h"
#include "data/settings/config.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/tmox_castrateinfo.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_useforce.h"
#include "features/npc_commands/npc_commands.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "text/font_fixture.h"
#include "text/textmode.h"
#include "world/npcs/zu_npc.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/zu_worldlinks.h"

using namespace zu;
using namespace zu::test;

namespace {

// Fixture for the command menu. It adds a battle object, a plain scene, full Jing and Shen and an
// own player record to what HudTest sets up. Tests drive the menu through Run, finish an armed
// pick with ClickOn and read what was sent with TakeQueued or BattleStarts. Both of these empty
// the queue, so each sent request can be looked at once.
class Commands : public HudTest {
protected:
  // The base setup has to come first, since the lines after it dereference zu_SceneCtrl, zu_Role
  // and the menu's surroundings. The system lines and queued requests are dropped near the end, so
  // a test starts with nothing left over from the setup.
  void SetUp() override {
    HudTest::SetUp();
    RO = std::make_unique<TRO>();
    zu_SceneCtrl->SceneNo = 1;
    zu_Role->Jing = zu_Role->JingMax = 100;
    zu_Role->Shen = zu_Role->ShenMax = 100;
    note().SystemQueue.clear();
    TakeQueued();
    // The menu stamps its call for help at creation.
    zu_NowTime += 5000;
    // 5000 is the own character's id from here on. The officer entries and the school head in
    // later tests name the own character by this number.
    ownPlayer = MakeOwnRole(5000);
  }
  // What the tests and SetUp added goes before the base teardown takes the world away. Resetting
  // zu_FactionManager does nothing in the tests that never made one.
  void TearDown() override {
    zu_FactionManager.reset();
    npcs.clear();
    RO.reset();
    HudTest::TearDown();
  }
  static Tzu_CommandForm &menu() { return *zu_CommandForm; }

  // Runs a command and answers what it did: the refusal line, the ids of
  // the requests sent, or the cursor shape armed for a pick.
  struct Outcome {
    // Empty when the command wrote no system line, which the tests read as "not refused".
    std::string line;
    std::vector<int> requests;
    // 0 stands for "no pick armed"; the shape is copied from the cursor only while PickArmed is
    // set.
    int32_t pickShape = 0;
  };
  // Clears the old system lines and the old pick, runs one command, then collects its traces. The
  // request queue is not emptied beforehand, so requests a test left there would be counted as
  // this command's. The id is a position id as the menu numbers it: 8024 reaches command 8037.
  Outcome Run(int32_t id) {
    note().SystemQueue.clear();
    zu_Cursor->Reset();
    zu_Cursor->PickArmed = 0;
    zu_Cursor->PickCallback = nullptr;
    // Each command opens a fresh window of the action throttle.
    zu_Role->RateCount = 0;
    menu().RunCommand(id);
    Outcome o;
    o.line = LastSystemText();
    // Only the first byte of each request is kept, as its id. The unsigned cast matters for ids
    // above 127: 147 or 151 would come out negative where char is signed. Tests that need the rest
    // of the bytes call TakeQueued themselves.
    for (const std::string &r : TakeQueued())
      o.requests.push_back(static_cast<uint8_t>(r[0]));
    if (zu_Cursor->PickArmed)
      o.pickShape = zu_Cursor->Shape;
    return o;
  }
  // A world click on a target while a pick is armed.
  void ClickOn(TObject *target) {
    // The pick learns its target through Hover, so this is set before the click and cleared after
    // it, leaving no pointer to a target that a test may drop. nullptr is a valid argument and
    // stands for a click on nothing. The ASSERT below ends only this helper, not the calling test.
    mh().Hover = target;
    ASSERT_TRUE(zu_Cursor->PickArmed);
    zu_Cursor->PickArmed = 0;
    zu_Cursor->PickTargetClick();
    mh().Hover = nullptr;
  }
  // The manager's AddMan answers an index, which GetMan turns into the record. The man is put into
  // the own character's scene, 40 to the right at the same height. The manager owns it, so the
  // test must not delete it.
  Tzu_Man &AddMan(int32_t id) {
    Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
    m->RoleId = id;
    m->Scene = Own().Scene;
    m->X = Own().X + 40;
    m->Y = Own().Y;
    return *m;
  }
  // The NPC lives only in this fixture's list and is entered in no manager; clicks reach it
  // through Hover. Each one is held by its own pointer, so the returned reference stays valid when
  // the list grows.
  Tzu_NPC &AddNpc(int32_t id, uint8_t kind, uint16_t mapIndex) {
    npcs.push_back(std::make_unique<Tzu_NPC>());
    Tzu_NPC &n = *npcs.back();
    n.id = id;
    n.Kind = kind;
    n.Number = mapIndex;
    return n;
  }
  // The start-battle requests among the requests sent (a stop of the own
  // walk may go out before them).
  static std::vector<std::string> BattleStarts() {
    std::vector<std::string> out;
    for (const std::string &r : TakeQueued())
      if (static_cast<uint8_t>(r[0]) == 48)
        out.push_back(r);
    return out;
  }
  std::vector<std::unique_ptr<Tzu_NPC>> npcs;
  // Points at the record MakeOwnRole answered and is not deleted here. Tests set schoolId and
  // orgId on it to make the own character a member.
  Tzu_Player *ownPlayer = nullptr;
};

// Rows sit at the edges where the numbering changes. Position and command agree up to 2020, then
// part: 2021 is 2024 and 2030 is 2023. The system tab drifts in the same way, 8007 to 8008 and
// 8025 to 8040. The first position behind a tab's last entry, such as 2031, 3012 or 8032, answers
// -1.
TEST_F(Commands, PositionIdsOfTheMappedTabsBecomeCommandIds) {
  const struct {
    int32_t position, command;
  } cases[] = {{1005, 1005}, {2000, 2000}, {2020, 2020}, {2021, 2024}, {2028, 2035}, {2030, 2023}, {2031, -1},
               {3011, 3011}, {3012, -1},   {4023, 4023}, {5027, 5027}, {8007, 8008}, {8016, 8030}, {8024, 8037},
               {8025, 8040}, {8029, 8044}, {8030, 8045}, {8031, 8046}, {8032, -1}};
  for (const auto &c : cases)
    EXPECT_EQ(Tzu_CommandForm::CommandIdOf(c.position), c.command) << c.position;
}

TEST_F(Commands, GatesRefuseInOrderWithTheirLines) {
  struct Case {
    const char *what;
    // Puts the world into the one state that the row is about. It needs no captures, since it
    // works on the globals and on Own().
    std::function<void()> set;
    // The id matters as much as the state, because not every gate stops every command. The cart
    // row uses 2000, as 2001 still runs on a cart, and the prison map 1206 is tried with the fight
    // command.
    int32_t id;
    const char *line;
  };
  // One condition is set at a time, so each row pins the line of a single gate. The two RidingCart
  // rows show that one field serves two gates: 301 is refused as a cart and 512 as a ferry.
  const Case cases[] = {
      {"quiz running", [] { zu_Role->QuizChallenge = 1; }, 2001, "「智力大挑战活动尚未结束」"},
      {"special scene 15933", [] { zu_SceneCtrl->SceneNo = 15933; }, 2001, "特殊场景不能使用此指令"},
      {"a leap", [] { Own().Anim = 4; }, 2001, "轻功跳跃中,不得使用此指令"},
      {"field battle", [] { zu_SceneCtrl->Kind = skFieldBattle; }, 2000, "战斗中，不得执行本指令"},
      {"coma", [] { zu_Role->Conditions[9] = 71; }, 2001, "昏迷中......"},
      {"cart", [] { zu_Role->RidingCart = 301; }, 2000, "在马车上，不得执行本指令"},
      {"ferry", [] { zu_Role->RidingCart = 512; }, 3004, "在渡轮上，不得执行本指令"},
      {"prison map, fight", [] { Own().Scene = 1206; }, 2000, "被关在监狱内的玩家，不可使用战斗指令"},
      {"prison 1802", [] { Own().Scene = 1802; }, 2001, "狱中不能使用任何指令"},
      {"merchant look", [] { Own().SetLook(12); }, 2000, "商人,不能使用此指令"},
  };
  for (const Case &c : cases) {
    c.set();
    EXPECT_EQ(Run(c.id).line, c.line) << c.what;
    // Every state any row may have changed is put back after each row, so that a later row is not
    // refused by an earlier gate. A new row that touches another field needs its reset here too.
    zu_Role->QuizChallenge = 0;
    zu_SceneCtrl->SceneNo = 1;
    zu_SceneCtrl->Kind = skMap16;
    Own().Anim = 0;
    Own().Scene = 1;
    Own().SetLook(0);
    zu_Role->Conditions[9] = 0;
    zu_Role->RidingCart = 0;
  }
}

TEST_F(Commands, WhatStillRunsInABattleOnACartAndUnderAModalWindow) {
  // One scene number beyond 15933, which the gate test shows as refused, so the special scenes are
  // matched by number and not as an open range upwards.
  zu_SceneCtrl->SceneNo = 15934; // not special
  EXPECT_EQ(Run(2001).pickShape, 6);
  zu_Role->RidingCart = 301;
  EXPECT_EQ(Run(2001).pickShape, 6) << "evaluating works on a cart";
  EXPECT_EQ(Run(4005).pickShape, 7) << "so do the emotes";
  zu_Role->RidingCart = 0;
  zu_SceneCtrl->Kind = skFieldBattle;
  EXPECT_EQ(Run(2002).requests, std::vector<int>{109}) << "the call for help is a battle command";
  zu_SceneCtrl->Kind = skMap16;
  // With a modal window up, a command is dropped without a word: no pick and no refusal line. This
  // differs from the gates, which explain themselves.
  mh().SetModal(true, zu_OKCancelForm);
  const Outcome blocked = Run(2001);
  EXPECT_EQ(blocked.pickShape, 0);
  EXPECT_TRUE(blocked.line.empty());
  // Sets a known start for the channel, so that the step from 0 to 1 proves command 1010 really
  // ran.
  bar().SelectChannel(0);
  Run(1010);
  EXPECT_EQ(bar().Channel(), 1) << "only the channel switch runs under a modal window";
  mh().SetModal(false, nullptr);
}

// The pause has to be longer than 2000 ms: a call exactly 2000 after the last is dropped, one at
// 2001 goes out. The first call passes because SetUp moved the clock 5000 past the stamp made with
// the menu.
TEST_F(Commands, CallForHelpOnlyInBattleAndOnceInTwoSeconds) {
  EXPECT_EQ(Run(2002).line, "非战斗中，不得执行本指令");
  zu_SceneCtrl->Kind = skFieldBattle;
  AddMan(7001);
  // Called directly and not through Run, as the whole request is needed and not just its id.
  menu().RunCommand(2002);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 109);
  ASSERT_GE(sent[0].size(), 2u);
  const uint8_t count = static_cast<uint8_t>(sent[0][1]);
  // Behind the id 109 comes a count byte and then four bytes for each entry, so a request with one
  // entry is 2 + 4 = 6 bytes long. The count itself is left open.
  EXPECT_EQ(sent[0].size(), 2u + 4u * count);
  const uint32_t stamp = menu().HelpCallTime;
  zu_NowTime += 2000;
  EXPECT_TRUE(Run(2002).requests.empty());
  // A dropped call leaves the stamp alone. If it renewed the stamp, pressing the command again and
  // again would push the next call for help ever further away.
  EXPECT_EQ(menu().HelpCallTime, stamp);
  zu_NowTime += 1;
  EXPECT_EQ(Run(2002).requests, std::vector<int>{109});
}

// Five commands fit into one window and the sixth is dropped. The clock stands still during the
// loop, so all six fall into the same window; 1001 ms later a new one opens.
TEST_F(Commands, TheSixthCommandWithinASecondIsDropped) {
  zu_Role->RateCount = 0;
  // The window is put 2000 ms into the past, so the first command opens a new one and the count
  // starts there.
  zu_Role->RateWindowStart = zu_NowTime - 2000;
  // Run cannot be used here because it sets RateCount back to 0 before each command. Command 2001
  // arms a pick when it runs, so PickArmed, cleared before each try, tells whether it got through.
  auto runs = [this] {
    note().SystemQueue.clear();
    menu().RunCommand(2001);
    TakeQueued();
    return zu_Cursor->PickArmed != 0;
  };
  for (int i = 0; i < 5; ++i) {
    zu_Cursor->PickArmed = 0;
    EXPECT_TRUE(runs()) << "command " << i + 1;
  }
  zu_Cursor->PickArmed = 0;
  EXPECT_FALSE(runs()) << "a sixth within the second";
  zu_NowTime += 1001;
  zu_Cursor->PickArmed = 0;
  EXPECT_TRUE(runs()) << "a new second";
}

TEST_F(Commands, TeamCommandsByLeadership) {
  EXPECT_EQ(Run(2009).line, "你不是队长");
  Own().Riding = 1;
  EXPECT_EQ(Run(2008).line, "骑马不可组队");
  Own().Riding = 0;
  const Outcome ask = Run(2008);
  EXPECT_TRUE(zu_TextInputForm->Visible) << "the team name is asked for";
  EXPECT_TRUE(ask.line.empty());
  // The name prompt is modal, and a modal window silently stops the commands that follow, so it is
  // let go before the test goes on.
  mh().SetModal(false, nullptr);
  menu().AnswerTeamName(true, "七侠");
  const std::vector<std::string> named = TakeQueued();
  ASSERT_EQ(named.size(), 1u);
  // '&' is byte 38, the request id, and the name follows it directly with no length byte or end
  // mark.
  EXPECT_EQ(named[0], std::string("&") + "七侠");
  // Leaving: a member sends 41, the leader 39.
  // The team itself is not looked into; any record marks membership.
  alignas(8) static char teamRecord[8];
  // Eight zero bytes stand in for a team, so only the test for a null pointer may be made on them;
  // code that read the team's fields would run past the array. The pointer is set back to null
  // before the test ends.
  Own().Team = reinterpret_cast<Tzu_Group *>(teamRecord);
  EXPECT_EQ(Run(2011).requests, std::vector<int>{41});
  Own().IsTeamLeader = 1;
  EXPECT_EQ(Run(2011).requests, std::vector<int>{39});
  // For a leader both 2011 and 2012 end in request 39, so the two commands differ only for other
  // members.
  EXPECT_EQ(Run(2012).requests, std::vector<int>{39});
  Own().Team = nullptr;
  Own().IsTeamLeader = 0;
}

TEST_F(Commands, EmotesArmAPickAndTheClickSendsTheAction) {
  // 4023 maps to a command id of its own, as the position test shows, yet it arms no pick. Emote
  // 4005 in the next line is the working counterpart, with cursor shape 7.
  EXPECT_EQ(Run(4023).pickShape, 0) << "the twenty-fourth emote does nothing";
  EXPECT_EQ(Run(4005).pickShape, 7);
  Tzu_Man &other = AddMan(7002);
  ClickOn(&other);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 17);
  // The target's id follows the request id 17 as four little-endian bytes at offset 1, and is read
  // back the same way.
  EXPECT_EQ(GetU32LE(sent[0].data() + 1), 7002u);
}

// NPC command 36 arms a pick whose click on another known player names it
// to the server as the marriage target; the own character, an unknown man
// and a click on nothing send nothing.
TEST_F(Commands, NpcCommand36NamesThePickedPlayerAsMarriageTarget) {
  // The handlers must be registered before an effect of kind 19 can find the one for its Value2,
  // here 36.
  RegisterNpcCommands();
  // Plays the server's part: it queues an effect naming command 36 and runs it. The request that
  // ends the effect is thrown away, so what is in the queue afterwards comes from the click alone.
  const auto runCommand36 = [] {
    TDul_Effect *e = zu_SceneCtrl->AddEffect(nullptr);
    e->Kind = 19;
    e->Value2 = 36;
    zu_SceneCtrl->RunEffect();
    TakeQueued(); // the end of the effect
  };
  Tzu_Man &known = AddMan(7004);
  Tzu_Man &stranger = AddMan(7005);
  // Takes away the player record of 7005 while the man itself stays on the map. That makes it a
  // visible character nobody has data for, and the pick must not name it.
  zu_PlayerManager->RemovePlayer(7005);
  for (TObject *target : std::initializer_list<TObject *>{&Own(), &stranger, nullptr}) {
    runCommand36();
    ASSERT_TRUE(zu_Cursor->PickArmed);
    EXPECT_EQ(zu_Cursor->Shape, 6);
    ClickOn(target);
    EXPECT_TRUE(TakeQueued().empty());
  }
  runCommand36();
  ClickOn(&known);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The head is two bytes, 138 and 14, so the target id starts at offset 2 and the request is 2 +
  // 4 = 6 bytes long.
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x8A\x0E", 2));
  ASSERT_EQ(sent[0].size(), 6u);
  EXPECT_EQ(GetU32LE(sent[0].data() + 2), 7004u);
}

// NPC ids are raised by 100,000,000 on their way out, which keeps them apart from character ids:
// 12345 leaves as 100012345. The id sits at offset 1, the six option bytes at 5 to 10 and the map
// index at 21.
TEST_F(Commands, PkOnAnNpcStartsABattleAgainstItsRaisedId) {
  const Outcome armed = Run(2000);
  ASSERT_EQ(armed.pickShape, 10);
  Tzu_NPC &npc = AddNpc(12345, 20, 7);
  ClickOn(&npc);
  const std::vector<std::string> sent = BattleStarts();
  ASSERT_EQ(sent.size(), 1u);
  const std::string &r = sent[0];
  EXPECT_EQ(static_cast<uint8_t>(r[0]), 48);
  EXPECT_EQ(GetU32LE(r.data() + 1), 100012345u);
  // Record order: request kind 1, option5 = battle kind 1, target side 0,
  // ground source 4 (a 16-pixel map), option6 0, then option7 1.
  EXPECT_EQ(r.substr(5, 6), std::string("\x01\x01\x00\x04\x00\x01", 6));
  EXPECT_EQ(GetU16LE(r.data() + 21), 7u) << "the NPC's map index goes along";
  // After the pick is used up the cursor goes back to its plain shape.
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

// The ban on fighting depends on both the item and the money. With item 58528, 9,999,999 is
// refused and 10,000,000 is allowed, so the limit itself belongs to the allowed side.
TEST_F(Commands, RestrictedItemsForbidPkBelowTheirMoneyLimit) {
  const struct {
    uint16_t item;
    uint32_t limit;
  } cases[] = {{58528, 10'000'000}, {37714, 300'000'000}, {37715, 500'000'000}};
  for (const auto &c : cases) {
    AddItem(c.item, "禁物", 21);
    ASSERT_EQ(zu_Role->AddItem(c.item, 1, 0, 0), 1);
    zu_Role->Money = c.limit - 1;
    EXPECT_EQ(Run(2000).line, "你身上有禁物 无法攻击别人") << c.item;
    zu_Role->Money = c.limit;
    EXPECT_EQ(Run(2000).pickShape, 10) << c.item << " at its limit";
    // The bag is emptied so that a refusal in the next row comes from that row's item alone.
    zu_Role->ClearItems();
  }
  // No money and no such item: poverty by itself does not forbid the fight.
  zu_Role->Money = 0;
  EXPECT_EQ(Run(2000).pickShape, 10) << "nothing carried";
}

// Walks through the ways a fight against a character can end: ignored with shape 10, asked about
// with shape 2, sent at once in scene 1801, and refused while a pill works. The test sets the
// shape by hand between Run and ClickOn, because Run arms the pick with shape 10.
TEST_F(Commands, PkOnCharactersNeedsTheAttackShapeAndAConfirmation) {
  Tzu_Man &other = AddMan(7003);
  Run(2000);
  ClickOn(&other);
  EXPECT_TRUE(TakeQueued().empty()) << "shape 10 ignores characters";
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  Run(2000);
  zu_Cursor->Shape = 2;
  ClickOn(&other);
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  // BattleStarts is used and not TakeQueued, since a stop of the walk may already be in the queue
  // while the question is still open.
  EXPECT_TRUE(BattleStarts().empty());
  zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(BattleStarts().size(), 1u) << "yes starts the fight";
  mh().SetModal(false, nullptr);
  // Scene 1801 needs no question.
  zu_SceneCtrl->SceneNo = 1801;
  Run(2000);
  zu_Cursor->Shape = 2;
  ClickOn(&other);
  EXPECT_EQ(BattleStarts().size(), 1u);
  // A practice pill at work forbids the attack.
  zu_Role->PillTimer2On = 1;
  Run(2000);
  zu_Cursor->Shape = 2;
  ClickOn(&other);
  EXPECT_EQ(LastSystemText(), "药效期间内，不得PK其他玩家");
  EXPECT_TRUE(BattleStarts().empty());
}

// The NPC counts as one of the own school when its Kind equals the player's schoolId, here 15.
// Shape 10 brings up no question for it; shape 2 does.
TEST_F(Commands, NpcsOfTheOwnSchoolAreAskedAboutOnlyWithShapeTwo) {
  Tzu_NPC &npc = AddNpc(20001, 0, 3);
  ownPlayer->schoolId = 15;
  npc.Kind = 15;
  Run(2000);
  ClickOn(&npc);
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  Run(2000);
  zu_Cursor->Shape = 2;
  ClickOn(&npc);
  EXPECT_TRUE(zu_OKCancelForm->Visible);
}

// Both commands follow a character into its battle, so the clicked character must be in one. The
// test marks this with StateFlags 2 and takes it away with 0.
TEST_F(Commands, WatchingAndJoiningUseTheBattleTheCharacterIsIn) {
  Tzu_Man &fighter = AddMan(7004);
  fighter.StateFlags = 2;
  const Outcome watch = Run(2007);
  ASSERT_EQ(watch.pickShape, 12);
  ClickOn(&fighter);
  std::vector<std::string> sent = BattleStarts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(GetU32LE(sent[0].data() + 1), 7004u) << "target side 2 keeps the id";
  // Read in the record order of the PK test: request kind 1, battle kind 6, target side 2, ground
  // source 4, option6 1, option7 0. An attack on an NPC has battle kind 1 and side 0 in the same
  // places.
  EXPECT_EQ(sent[0].substr(5, 6), std::string("\x01\x06\x02\x04\x01\x00", 6));
  fighter.StateFlags = 0;
  Run(2006);
  ClickOn(&fighter);
  EXPECT_TRUE(BattleStarts().empty()) << "a character outside a battle cannot be joined";
}

// Only the first question is opened through its command; after that the answer methods are called
// directly, as the dialog would on yes or no. A no sends nothing, and a bad name gives a line and
// sends nothing.
TEST_F(Commands, QuestionsAndPromptsSendOnYesOnly) {
  Run(3005);
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  menu().AnswerCancelRapport(false);
  EXPECT_TRUE(TakeQueued().empty());
  menu().AnswerCancelRapport(true);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x90\x04", 2)});
  // Authorising oneself for the corpse sends 0.
  menu().AnswerCorpseAuthorisation(true, "  ");
  EXPECT_EQ(LastSystemText(), "姓名不能空白");
  menu().AnswerCorpseAuthorisation(true, "无名");
  EXPECT_EQ(LastSystemText(), "此人目前不在线上");
  // The own name is turned into id 0, unlike any other known name. The explicit length 5 keeps the
  // zero bytes in the expected string.
  menu().AnswerCorpseAuthorisation(true, "少侠");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("%\0\0\0\0", 5)});
  // Blanks around the name are cut off before it is looked up. The id 20001 is 0x4E21, so its
  // bytes go out as 21 4E 00 00.
  menu().AnswerCorpseAuthorisation(true, " 阿飞 ");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("%\x21\x4E\0\0", 5)});
  // Nicknames with a blank are refused.
  menu().AnswerNickname(true, "大 侠");
  EXPECT_EQ(LastSystemText(), "不正确的新外号");
  EXPECT_TRUE(TakeQueued().empty());
}

// From channel 0 the switch passes over 1 and 2, which are off, and lands on 3. With all of them
// off the search has to end by itself and leave the channel where it was.
TEST_F(Commands, TheChannelSwitchSkipsChannelsSwitchedOff) {
  bar().SelectChannel(0);
  zu_GameSet->channelCycle[1] = 0;
  zu_GameSet->channelCycle[2] = 0;
  Run(1010);
  EXPECT_EQ(bar().Channel(), 3);
  for (uint8_t &on : zu_GameSet->channelCycle)
    on = 0;
  Run(1010);
  EXPECT_EQ(bar().Channel(), 3) << "with every switch off the channel stays";
}

TEST_F(Commands, NominatingAndFoundingNeedFame) {
  zu_Role->Fame = 19;
  EXPECT_EQ(Run(5000).line, "名声要20以上才能推举");
  zu_Role->Fame = 20;
  EXPECT_EQ(Run(5000).line, "");
  EXPECT_TRUE(zu_TextInputForm->Visible) << "the name is asked for";
  mh().SetModal(false, nullptr);
  zu_Role->Fame = 149;
  EXPECT_EQ(Run(5001).line, "名声要150以上");
  zu_Role->Fame = 0xFFFFFFFFu;
  // Founding checks fame first and the recommendation second. 29 of 30 gives "1 short". Fame is at
  // the top of its unsigned range, so a signed comparison would see -1 and wrongly answer with the
  // fame line.
  zu_Role->RecommendValue = 29;
  EXPECT_EQ(Run(5001).line, "举荐值尚少1") << "a fame beyond 31 bits is not negative";
}

// The check looks at the art in slot 5. An art in slot 4 does not help, and both commands give the
// same line until slot 5 holds 2601.
TEST_F(Commands, InnerForceCommandsNeedTheInnerForceArtChosen) {
  zu_Role->Qi = zu_Role->QiMax = 100;
  zu_Role->Neili = zu_Role->NeiliMax = 100;
  zu_Role->EquippedArts[4] = 2101; // a staff art: not the inner-force category
  for (int32_t id : {3000, 3003})
    EXPECT_EQ(Run(id).line, "请在武功灯笼先指定使用内功") << id;
  zu_Role->EquippedArts[5] = 2601;
  EXPECT_EQ(Run(3003).line, "");
  // The inner-force menu opens; closed again for the practice below.
  ASSERT_NE(Rav_UseForce, nullptr);
  Rav_UseForce->Close();
  // Close only asks for the closing; running the queues carries it out, so that the practice
  // command does not meet a window still open.
  mh().ProcessQueues();
  // The practice needs some basic inner force (level or experience).
  EXPECT_EQ(Run(3000).line, "基本内功不足");
  // One point of experience is enough to count as basic inner force, with the level still at 0.
  zu_Role->AdvSkills[5].Exp = 1;
  zu_NowTime += 5000;
  const Outcome practice = Run(3000);
  EXPECT_EQ(practice.line, "");
  EXPECT_EQ(practice.requests, std::vector<int>{98}) << "the practice is sent";
}

TEST_F(Commands, OrganisationCommandsRefuseOutsiderAndShareTheirQueryStamp) {
  const struct {
    int32_t id;
    const char *line;
  } refusals[] = {
      {5016, "你未加入组织"},
      {5017, "上线时间未满200小时..."},
      {5020, "你不属于任何组织,无法使用此功能"},
      {5027, "你不属于任何组织,无法使用此功能"},
      {5004, "非帮主"},
      {5010, "第一位阶才能领钱"},
      {5025, "在总坛内才能查询"},
  };
  for (const auto &r : refusals)
    EXPECT_EQ(Run(r.id).line, r.line) << r.id;
  // A member: the online list goes out and stamps the time the officers'
  // list shares.
  ownPlayer->orgId = 5;
  EXPECT_EQ(Run(5019).requests, std::vector<int>{81});
  // The clock has not moved since the member list went out, so the officers' list is held back by
  // the shared stamp. After 1000 ms it goes out, and it sends two requests, 36 and then 81.
  EXPECT_TRUE(Run(5021).requests.empty());
  zu_NowTime += 1000;
  EXPECT_EQ(Run(5021).requests, (std::vector<int>{36, 81}));
  EXPECT_EQ(Run(8008).line, "") << "position 8 of the system tab is command 8011";
  bool shown = false;
  for (const std::string &l : note().MessageTexts)
    shown = shown || l.find("剩下点数:0") != std::string::npos;
  EXPECT_TRUE(shown) << "the point balance goes to the chat window";
}

TEST_F(Commands, DissolvingAsksThePasswordMaskedAndWipesIt) {
  // The shared manager is set aside for one that holds only organisation 5, so the officer entries
  // are fully known. It is moved back at the end, since the teardown expects the original.
  auto saved = std::move(zu_OrgManager);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  Tzu_Organization &org = *zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5));
  ownPlayer->orgId = 5;
  // An officer entry is a character id with a rank. Rank 2 is refused and rank 1 passes as the
  // leader, with the same id in both.
  org.officers[1] = {5000, 2};
  EXPECT_EQ(Run(5027).line, "非帮主无法使用此指令");
  org.officers[1] = {5000, 1};
  EXPECT_EQ(Run(5027).line, "");
  Tzu_TextInputForm &prompt = *zu_TextInputForm;
  ASSERT_TRUE(prompt.PasswdEditor->Visible);
  EXPECT_FALSE(prompt.Editor->Visible) << "the password is never typed in the clear";
  EXPECT_EQ(prompt.Prompt, "欲解散组织请输入密码");
  for (char c : std::string("open sesame"))
    prompt.PasswdEditor->KeyPress(static_cast<uint8_t>(c));
  prompt.OKButton->LeftDown(0, 0, 0);
  // "open sesame" has 11 characters and the editor stops at 10, so the last e is lost. The request
  // is 79, then 2, then the password as typed.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({79, 2}) + "open sesam"}) << "the editor takes 10 bytes";
  EXPECT_EQ(prompt.PasswdEditor->Text, "");
  // Cancelled, nothing leaves; the next plain prompt shows its own editor.
  Run(5027);
  prompt.PasswdEditor->KeyPress('x');
  prompt.CancelButton->LeftDown(0, 0, 0);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(prompt.PasswdEditor->Text, "");
  // The same window serves both kinds of prompt, so a plain question after a password must bring
  // back the open editor and hide the masked one.
  prompt.AskText("t", nullptr);
  EXPECT_TRUE(prompt.Editor->Visible);
  EXPECT_FALSE(prompt.PasswdEditor->Visible);
  zu_OrgManager = std::move(saved);
}

// Arranging the headquarters: an officer standing in the headquarters asks
// the server for the layout edit with the scene number.
TEST_F(Commands, HeadquartersLayoutAsksForTheEdit) {
  auto saved = std::move(zu_OrgManager);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  Tzu_Organization &org = *zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5));
  ownPlayer->orgId = 5;
  // Rank 2 is enough for the layout, while dissolving in the test before needs rank 1.
  org.officers[1] = {5000, 2};
  zu_SceneCtrl->Kind = skHeadquartersMap;
  Own().Scene = 9605;
  const Outcome o = Run(5024);
  EXPECT_EQ(o.line, "");
  EXPECT_EQ(o.requests, std::vector<int>{147});
  zu_SceneCtrl->Kind = skMap16;
  zu_OrgManager = std::move(saved);
}

TEST_F(Commands, SystemListsFillTheSharedListWindow) {
  Rav_Form = new TRav_Form();
  mh().RegisterForm(Rav_Form);
  // Cleans up when the test body ends, also when an ASSERT leaves it early. The form is taken out
  // of the menu handler before it is deleted, so the handler keeps no pointer to freed memory, and
  // the global is cleared for later tests.
  struct Free {
    ~Free() {
      if (zu_MenuHandler)
        zu_MenuHandler->UnregisterForm(Rav_Form);
      delete Rav_Form;
      Rav_Form = nullptr;
    }
  } free;
  // Position ids: 9 is command 8014, 18 is 8032 and 24 is 8037.
  EXPECT_EQ(Run(8009).line, "身上没有喜帖");
  EXPECT_EQ(Run(8024).line, "");
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "效果");
  EXPECT_EQ(Rav_Form->Subtitle, "效果名称");
  EXPECT_EQ(Rav_Form->Note, "剩余时间");
  EXPECT_EQ(Rav_Form->Left, 290);
  EXPECT_EQ(Rav_Form->Width, 290);
  // Another list while one shows leaves it as it is.
  Run(8018);
  EXPECT_EQ(Rav_Form->Title, "效果");
  Rav_Form->CloseWindow();
  mh().ProcessQueues();
  Run(8018);
  EXPECT_EQ(Rav_Form->Title, "澜老师的小提醒");
  EXPECT_EQ(Rav_Form->CloseButton->Left, 315);
  ASSERT_TRUE(Rav_Form->OnChoose);
  Rav_Form->OnChoose(99); // beyond the tips: nothing
  Rav_Form->CloseWindow();
  mh().ProcessQueues();
}

TEST_F(Commands, TheHeadOfASchoolCannotLeaveIt) {
  zu_FactionManager = std::make_unique<Tzu_FactionManager>();
  EXPECT_EQ(Run(8000).line, "你不属于任何门派");
  ownPlayer->schoolId = 12;
  // SetFaction names the head's id for a school. With 5000 the own character is the head of school
  // 12; with 20001 further down it is a plain member of the same school.
  zu_FactionManager->SetFaction(5000, 12, "少林");
  EXPECT_EQ(Run(8000).line, "掌门人不能叛派");
  zu_FactionManager->SetFaction(20001, 12, "少林");
  const Outcome member = Run(8000);
  EXPECT_EQ(member.line, "") << "a member is not refused";
  EXPECT_TRUE(member.requests.empty()) << "leaving waits on the password";
}

TEST_F(Commands, ShipsContestsAndSwitchesRefuseFightsTradesAndAuctions) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  // The current ship's id is set before the ship with that id is added, and OwnShip then points at
  // it. Changing only its Kind to 1 lifts the refusal.
  Rav_BoatManager->CurrentShipId = 9;
  Rav_BoatManager->AddShip(9, 7, "幽灵", 0, 0, 0, 0);
  EXPECT_EQ(Run(2000).line, "幽灵船不能肉搏");
  Rav_BoatManager->OwnShip->Kind = 1;
  EXPECT_EQ(Run(2000).pickShape, 10) << "any other ship lets the fight start";
  // Position 2 of the system tab is the auction.
  zu_SceneCtrl->SceneNo = 7110;
  EXPECT_EQ(Run(8002).line, "此地无法拍卖");
  zu_SceneCtrl->SceneNo = 1;
  Rav_BoatManager->Sailing = 1;
  EXPECT_EQ(Run(8002).line, "出海无法使用此指令");
  // The two refused tries must not have created the auction handle; it appears only when the
  // command gets through.
  EXPECT_EQ(QI_SellsHandle, nullptr);
  Rav_BoatManager.reset();
  EXPECT_EQ(Run(8002).line, "");
  ASSERT_NE(QI_SellsHandle, nullptr) << "the auction handle is made";
  // Comparing addresses shows that a second call uses the existing handle and does not build a new
  // one over it.
  TQI_SellsHandle *first = QI_SellsHandle.get();
  Run(8002);
  EXPECT_EQ(QI_SellsHandle.get(), first) << "and kept while it exists";
  TQI_SellsMainForm::CloseAuction();
  // The safe trade asks for its switch first (settings option 67).
  zu_GameSet->options[7] = 0;
  EXPECT_EQ(Run(8004).line, "请先打开安全交易开关");
  zu_GameSet->options[7] = 1;
  EXPECT_EQ(Run(8004).pickShape, 6);
}

TEST_F(Commands, TheMercenaryCommandShowsTheSelectedMercenary) {
  EXPECT_EQ(Run(2019).line, "目前无佣兵跟随,无法使用此指令");
  EXPECT_EQ(ty_MercenaryForm, nullptr);
  zu_Role->Mercenaries[2].Name = "铁甲卫士的长名字";
  zu_Role->Mercenaries[2].Id = 41;
  zu_Role->Mercenaries[2].Level = 7;
  // Slot 2 is both present and selected. The window lists only that one, so its entry is number 0
  // of the list although it is slot 2 of the role.
  zu_Role->Mercenaries[2].Present = 1;
  zu_Role->SelectedMercenary = 2;
  const Outcome o = Run(2019);
  EXPECT_EQ(o.line, "");
  EXPECT_EQ(o.requests, std::vector<int>{151});
  ASSERT_NE(ty_MercenaryForm, nullptr);
  ASSERT_EQ(ty_MercenaryForm->List.size(), 1u);
  EXPECT_EQ(ty_MercenaryForm->List[0].kindId, 41);
  EXPECT_EQ(ty_MercenaryForm->List[0].level, 7);
  EXPECT_EQ(ty_MercenaryForm->Mode, 0) << "the attributes";
  // The window was created by the command and belongs to the test now. It gives up the modal state
  // and its registration before it is deleted, so the handler is not left with a dead pointer.
  mh().SetModal(false, nullptr);
  mh().UnregisterForm(ty_MercenaryForm);
  delete ty_MercenaryForm;
  ty_MercenaryForm = nullptr;
}

TEST_F(Commands, TheLightListTheAssistantAndTheAllianceNamePrompt) {
  Rav_Form = new TRav_Form();
  mh().RegisterForm(Rav_Form);
  struct Free {
    ~Free() {
      if (zu_MenuHandler)
        zu_MenuHandler->UnregisterForm(Rav_Form);
      delete Rav_Form;
      Rav_Form = nullptr;
      Form3.reset();
      AssistantSwitch = 0;
    }
  } free;
  // Position 21 of the system tab lists the light effects.
  EXPECT_EQ(Run(8021).line, "");
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "显示光影信息");
  EXPECT_EQ(Rav_Form->Subtitle, "光影名称");
  EXPECT_EQ(Rav_Form->Left, 290);
  EXPECT_EQ(Rav_Form->Width, 260);
  EXPECT_EQ(Rav_Form->Height, 300);
  ASSERT_TRUE(Rav_Form->OnChoose);
  Rav_Form->OnChoose(1); // no light plays: nothing to ask
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  Rav_Form->CloseWindow();
  mh().ProcessQueues();
  // Position 23 toggles the assistant when the server enables it.
  Form3 = std::make_unique<TForm3>();
  // With AssistantSwitch at 0 the command changes nothing. Once it is 1, each call flips the
  // window: shown, then hidden.
  Run(8023);
  EXPECT_FALSE(Form3->Visible());
  AssistantSwitch = 1;
  Run(8023);
  EXPECT_TRUE(Form3->Visible());
  Run(8023);
  EXPECT_FALSE(Form3->Visible());
  // Alliances are asked on the prompt that offers organisation names.
  auto saved = std::move(zu_OrgManager);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  Tzu_Organization &org = *zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5));
  ownPlayer->orgId = 5;
  org.officers[1] = {5000, 1};
  EXPECT_EQ(Run(5007).line, "");
  ASSERT_NE(Rav_TextInputForm, nullptr);
  EXPECT_EQ(Rav_TextInputForm->Kind, 1);
  EXPECT_EQ(Rav_TextInputForm->Prompt, "请输入欲结盟的组织名字");
  // Keeps the address so that the next command can be shown to leave the same window, and its
  // text, in place.
  TRav_TextInputForm *open = Rav_TextInputForm;
  Run(5008);
  EXPECT_EQ(Rav_TextInputForm, open);
  EXPECT_EQ(Rav_TextInputForm->Prompt, "请输入欲结盟的组织名字") << "an open prompt is not asked again";
  mh().SetModal(false, nullptr);
  mh().UnregisterForm(Rav_TextInputForm);
  delete Rav_TextInputForm;
  zu_OrgManager = std::move(saved);
}

TEST_F(Commands, SelfCastrationChecksTheCharacterFirst) {
  // The whole test rests on text mode 0, so it stops here at once if an earlier test left another
  // mode behind.
  ASSERT_EQ(TextMode, 0) << "simplified: the step runs at once";
  zu_Role->Sex = 2;
  EXPECT_EQ(Run(3011).line, "女生无法使用此功能");
  zu_Role->Sex = 1;
  zu_Role->SelfCastrated = 1;
  EXPECT_EQ(Run(3011).line, "你已自宫过了");
  zu_Role->SelfCastrated = 0;
  const Outcome o = Run(3011);
  EXPECT_EQ(o.line, "");
  EXPECT_TRUE(o.requests.empty()) << "nothing is sent before the password";
  // The warning waits for the player; cancelled as the player cancels it,
  // it is not left to a later test of the same program.
  if (mox_CastrateInfo)
    mox_CastrateInfo->CancelButton->OnClick();
}

// 简/繁转换 turns the text mode itself, not only the glyph set: every
// answer of IsSimplifiedText follows it, a second press turns it back, and
// the mode the game window's end writes is the one chosen, so that the next
// start shows it.
TEST_F(Commands, TheTextModeCommandTurnsTheModeBothWays) {
  // The fonts of both sets are written to a temporary folder, because switching the mode loads the
  // other set. The data root and the client folder must point there before InitializeFonts runs.
  zu::testing::FontFolder fonts;
  fonts.writeSet(false);
  fonts.writeSet(true);
  const std::string savedRoot = DataRoot;
  DataRoot = fonts.root();
  SetClientFolder(fonts.root());
  // The settings start out empty, so a stored mode of 0 or 1 can only have been written during
  // this test; a missing key would read as -1.
  ASSERT_TRUE(WriteWholeFile(GameSettingIniPath(), ""));
  ASSERT_EQ(TextMode, 0);
  InitializeFonts();
  // Opens the file anew at each call and so answers what is on disk, not what the program holds in
  // memory.
  const auto storedMode = [] {
    return TIniFile(GameSettingIniPath()).ReadInteger("ChineseTranslate", "ChineseType", -1);
  };
  // The chat wraps the line: its words are looked for in the lines it shows.
  const auto chatSays = [](const std::string &words) {
    std::string shown;
    for (const std::string &line : note().DisplayLines)
      shown += line;
    return shown.find(words) != std::string::npos;
  };

  Run(8020); // the system tab's place of 简/繁转换
  EXPECT_EQ(TextMode, 1);
  EXPECT_FALSE(IsSimplifiedText(false));
  EXPECT_EQ(FontSet, 1);
  EXPECT_TRUE(chatSays("已转化为繁体汉字"));
  WriteGameSettingIni(); // as the game window's end does
  EXPECT_EQ(storedMode(), 1);

  Run(8020);
  EXPECT_EQ(TextMode, 0);
  EXPECT_TRUE(IsSimplifiedText(false));
  EXPECT_EQ(FontSet, 0);
  EXPECT_TRUE(chatSays("已转化为简体汉字"));
  WriteGameSettingIni();
  EXPECT_EQ(storedMode(), 0);

  // The font files are let go while their folder is still the current one; the old data root is
  // put back last.
  FreeFontFiles();
  SetClientFolder("");
  DataRoot = savedRoot;
}

} // namespace
