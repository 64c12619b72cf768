// The command checks and the running of commands: refusal lines, commands
// that act at once, commands that wait for a target, the option menu and
// the repetition memory.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle_fixture.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/tqi_kfmanager.h"
#include "hud/chat/zu_noteform.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class BattleCommands : public zu::test::OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    // The move test relies on this range: from column 20, column 21 is within three cells and
    // column 25 is not.
    own().MoveRange = 3;
  }

  // Fills the list from index 1 with the ids 1101, 1102 and so on; index 0 is left alone. The
  // first entry is what later shows up as ArtId 110101.
  void ListArts(uint8_t c, int count) {
    f().Commands[c].ArtCount = static_cast<uint8_t>(count);
    for (int k = 1; k <= count; ++k)
      f().Commands[c].Arts[k].ArtId = 1100 + k;
  }
};

} // namespace

TEST_F(BattleCommands, RefusalsPrintTheirLinesInTheirOrder) {
  // One row per check: arrange changes a fresh battle, accepted is the answer of the check, and an
  // empty line on a refused row means that the refusal is silent.
  struct Case {
    const char *what;
    std::function<void()> arrange;
    uint8_t command;
    bool accepted;
    std::string line;
  } cases[] = {
      {"plain move", [] {}, 1, true, ""},
      {"watching", [this] { f().JoinMode = 6; }, 1, false, "观战中无法使用"},
      {"decided sparring",
       [this] {
         f().LastStand = 1;
         f().SetOwnBattleState(11);
         own().Life = 1;
       },
       2, false, "胜败已定,无法使用此功能"},
      {"safe zone attack",
       [this] {
         // Row 95 is what refuses here. The inner power of 100 keeps the separate refusal for
         // lacking it out of the way.
         f().WarKind = 11;
         own().CellY = 95;
         own().InnerPower = 100;
       },
       2, false, "安全区域中无法攻击"},
      {"safe zone formation",
       [this] {
         f().WarKind = 15;
         own().CellY = 95;
       },
       16, false, "安全区域内无法布阵"},
      {"decided headquarters",
       [this] {
         f().WarKind = 5;
         f().HqBattleDecided = 1;
       },
       10, false, "总坛攻防结束,胜败已定,无法使用此功能"},
      {"low jing for poison",
       [this] {
         // An art is listed so that the refusal comes from the low jing and not from an empty
         // list, which has a line of its own.
         zu_Role->Jing = 19;
         ListArts(5, 1);
       },
       5, false, "精或神不足,无法使用"},
      {"low shen for healing",
       [this] {
         zu_Role->Shen = 15;
         ListArts(6, 1);
       },
       6, false, "精或神不足,无法使用"},
      {"bleeding rest", [this] { own().Status[8] = 1; }, 9, false, "流血状态无法使用"},
      {"automatic in the headquarters", [this] { f().WarKind = 5; }, 11, false, "无法于总坛内使用自动功能"},
      {"no art listed", [] {}, 3, false, "尚未勾选武功或手上武器不符"},
      {"no art in a school contest", [this] { f().WarKind = 10; }, 4, false, "尚未勾选暗器武功,门派比武须用限用武功"},
      {"no formation art in a school contest", [this] { f().WarKind = 10; }, 16, false, "尚未学会或未勾选阵法"},
      {"a contest unit needs no art",
       [this] {
         // No art is listed on purpose: command 3 passes here with inner power alone, while the
         // same command in a plain battle was refused for want of an art.
         f().WarKind = 11;
         own().InnerPower = 100;
       },
       3, true, ""},
      {"a contest unit without inner power",
       [this] {
         f().WarKind = 13;
         own().InnerPower = 9;
       },
       4, false, "内力不足,无法使用"},
      {"no inner power",
       [this] {
         // The role's Neili is emptied here, whereas the contest units above have the fighter's
         // own InnerPower set.
         zu_Role->Neili = 0;
         ListArts(17, 1);
       },
       17, false, "内力不足,无法使用"},
      {"paralysed move", [this] { own().Status[3] = 1; }, 1, false, "麻痹状态下无法使用"},
      {"paralysed attack while gathering by itself",
       [this] {
         // The paralysed fighter is still refused, but with the automatic gathering on no line is
         // printed.
         own().Status[3] = 1;
         zu_Role->AutoSchoolSkillGathering = 1;
       },
       2, false, ""},
      {"unconscious attack", [this] { own().Status[9] = 1; }, 2, false, "昏迷状态下无法使用"},
      {"sealed attack", [this] { own().Status[6] = 1; }, 2, false, "封穴状态下无法使用"},
      {"fracture above 150", [this] { own().Status[23] = 151; }, 2, false, "骨折状态无法使用"},
      {"fracture of 150", [this] { own().Status[23] = 150; }, 2, true, ""},
      {"internal injury and the move", [this] { own().Status[2] = 1; }, 1, true, ""},
      {"tournament",
       [this] {
         f().WarKind = 14;
         f().BattleMap = 211400;
       },
       2, false, ""},
      {"empty command", [] {}, 26, false, ""},
  };
  for (Case &c : cases) {
    // The framework has already run SetUp once and runs TearDown once more after the loop, so both
    // must bear repetition. The lambdas capture the fixture and look up own() and f() when called,
    // so they reach the battle built here and not the one it replaced.
    SetUp();
    c.arrange();
    const auto [ok, line] = Check(c.command);
    EXPECT_EQ(ok, c.accepted) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    TearDown();
  }
}

TEST_F(BattleCommands, TheKillCountCommandTogglesSilently) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 1751;
  // False does not mean a refusal here: the check itself has flipped the flag, and nothing is left
  // to run.
  EXPECT_EQ(Check(28), std::make_pair(false, std::string()));
  EXPECT_EQ(f().ShowKillCount, 1);
  Check(28);
  EXPECT_EQ(f().ShowKillCount, 0);
}

TEST_F(BattleCommands, ACommandWithSeveralArtsOpensTheOptionsAndOneArtRunsAtOnce) {
  // With two arts there is a choice to make: the command goes from stage 1 to stage 2, keeps the
  // choice open and stays in the path as command 5.
  ListArts(5, 2);
  f().CurrentCommand.ChoiceStage = 1;
  f().CurrentCommand.ChoiceOpen = 1;
  Run(5);
  EXPECT_EQ(f().CurrentCommand.ChoiceStage, 2);
  EXPECT_EQ(f().CurrentCommand.ChoiceOpen, 1);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 5);

  // With one art there is nothing to choose, so the stage stays 1, the choice closes and the art
  // is set at once: 1101 * 100 + 1 = 110101.
  ListArts(5, 1);
  f().CurrentCommand.ChoiceStage = 1;
  own().ArtRange = 2;
  Run(5);
  EXPECT_EQ(f().CurrentCommand.ChoiceStage, 1);
  EXPECT_EQ(f().CurrentCommand.ChoiceOpen, 0);
  EXPECT_EQ(own().ArtId, 1101 * 100 + 1);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 5); // waits for its target
}

TEST_F(BattleCommands, TheMoveCommandMarksTheMoveRange) {
  Run(1);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 1);
  EXPECT_EQ(f().Cell(20, 21).MoveMark, 1);
  // The fighter's own cell is no destination and stays unmarked.
  EXPECT_EQ(f().Cell(20, 20).MoveMark, 0);
  EXPECT_EQ(f().Cell(20, 25).MoveMark, 0);
}

TEST_F(BattleCommands, DefendRestAndFleeEndTheTurn) {
  // Defending needs no target, so one call sets the state, empties the gauge of 43 and clears the
  // command.
  Run(7);
  EXPECT_EQ(own().ActionState, 7);
  EXPECT_EQ(own().Gauge, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);

  // Rest needs a fifth of jing and shen; exactly a fifth is enough.
  own().Gauge = 43;
  zu_Role->Jing = 19;
  Run(9);
  EXPECT_EQ(LastLine(), "精或神不足无法休息");
  // A refused rest costs nothing and the gauge keeps its 43, unlike the failed flight below. With
  // a maximum of 100 the fifth is 20, so 19 falls one short.
  EXPECT_EQ(own().Gauge, 43);
  zu_Role->Jing = 20;
  Run(9);
  EXPECT_EQ(LastLine(), "");
  EXPECT_EQ(own().ActionState, 9);
  EXPECT_EQ(own().Gauge, 0);

  // Fleeing works only from an escape cell (without the light-foot art).
  own().Gauge = 43;
  Run(10);
  EXPECT_EQ(LastLine(), "此处非逃离点");
  EXPECT_EQ(own().Gauge, 0); // the turn is spent either way
  own().Gauge = 43;
  f().Ground(20, 20).Escape = 1;
  Run(10);
  EXPECT_EQ(LastLine(), "");
  // The 9 that the rest left here is gone by now.
  EXPECT_EQ(own().ActionState, 0);
}

TEST_F(BattleCommands, GatheringAndTheSyncGateHoldCommandsBack) {
  own().Gathering = 1;
  // While gathering goes on the command is turned away before it enters the path, which therefore
  // stays 0.
  Run(1);
  EXPECT_EQ(LastLine(), "门技集气状态中..");
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  // Full points lift the block within the same call: the gathering flag is cleared and the move
  // command goes on into the path.
  own().SchoolPoints = 50; // a full gathering ends it
  Run(1);
  EXPECT_EQ(own().Gathering, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 1);
}

TEST_F(BattleCommands, ThePeaceCommandSendsTheNextMode) {
  // Without a connection Sent() returns an empty list whatever the command does.
  Connect();
  f().WarKind = 26;
  // The check queues the request itself, so it answers false without a line and no Run follows.
  EXPECT_EQ(Check(34), std::make_pair(false, std::string()));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Three bytes: the character 1, which is id 49, then 0x97 and 0x01.
  EXPECT_EQ(sent[0], std::string("1\x97\x01", 3));
}

TEST_F(BattleCommands, TheRepetitionMemoryKeepsAFiredCommand) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  f().CurrentCommand.CurrentPath[0] = 2;
  f().CurrentCommand.ChoiceStage = 1;
  // With the option off nothing is remembered, yet the call still finishes the turn: the path is
  // cleared and the gauge emptied.
  f().RememberRepeatCommand(1);
  EXPECT_EQ(f().CurrentCommand.RepeatReady, 0); // the option is off
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(own().Gauge, 0);

  zu_GameSet->continuousAction = 1;
  // Command 5 with choice 3 at stage 2: the memory takes the 5 from the first place of the path
  // and the 3 from the second.
  f().CurrentCommand.CurrentPath = {5, 3, 0, 0, 0, 0};
  f().CurrentCommand.ChoiceStage = 2;
  f().RememberRepeatCommand(1);
  EXPECT_EQ(f().CurrentCommand.RepeatCommand, 5);
  EXPECT_EQ(f().CurrentCommand.RepeatStage, 2);
  EXPECT_EQ(f().CurrentCommand.RepeatLast, 3);
  EXPECT_EQ(f().CurrentCommand.RepeatReady, 1);

  // Cleared first, so that the 0 read after the call shows that the block held and the flag was
  // not set anew.
  f().CurrentCommand.RepeatReady = 0;
  f().CurrentCommand.RepeatBlocked = 1;
  f().CurrentCommand.CurrentPath[0] = 2;
  f().RememberRepeatCommand(1);
  EXPECT_EQ(f().CurrentCommand.RepeatReady, 0);

  // Stopping is silent at first; once both flags are set it clears them and prints its line.
  f().StopRepeat();
  EXPECT_EQ(LastLine(), "");
  f().RepeatOn = f().RepeatArmed = 1;
  f().StopRepeat();
  EXPECT_EQ(LastLine(), "取消连续动作");
  EXPECT_EQ(f().RepeatOn + f().RepeatArmed, 0);
}

TEST_F(BattleCommands, InnerPowerOptionsAreCheckedBeforeTheyRun) {
  // The inner art's attribute record offers options 2, 3 and 4.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // 0x0E is 2 + 4 + 8, that is bits 1 to 3. Option n goes with bit n - 1, so options 1 and 5 are
  // refused below.
  QI_KFManager->Attrs.push_back(TKFAtrRec{.artId = 1101, .commandValue = 0x0E});
  ListArts(17, 1);
  // The count is raised by hand because the options are uses of the single inner art in Arts[1].
  // With a count of 7, option 7 already lies past the list.
  f().Commands[17].ArtCount = 7;
  f().CurrentCommand.CurrentPath[0] = 17;
  f().CurrentCommand.ChoiceStage = 2;
  // An option past the list cancels the command.
  f().RunChosenOption(7);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(f().CurrentCommand.ChoiceStage, 0);
  EXPECT_EQ(f().CommandBarReady, 1);

  f().CurrentCommand.CurrentPath[0] = 17;
  f().CurrentCommand.ChoiceOpen = 1;
  for (const uint8_t refused : {1, 5}) {
    // An option the art does not offer is turned down without a line, and the choice stays open
    // for another pick.
    f().RunChosenOption(refused);
    EXPECT_EQ(LastLine(), "");
    EXPECT_EQ(f().CurrentCommand.ChoiceOpen, 1) << int(refused);
  }
  zu_Role->NeiliMax = 249;
  f().RunChosenOption(4);
  EXPECT_EQ(LastLine(), "最大内力须大于250");
  zu_Role->NeiliMax = 250;
  own().Status[6] = 1;
  f().RunChosenOption(3);
  EXPECT_EQ(LastLine(), "封穴状态下无法使用");
  own().Status[6] = 0;
  // Opened again, so that the 0 read after option 2 shows that running the option closed the
  // choice.
  f().CurrentCommand.ChoiceOpen = 1;
  f().RunChosenOption(2);
  EXPECT_EQ(LastLine(), "");
  EXPECT_EQ(f().CurrentCommand.ChoiceOpen, 0);
  EXPECT_EQ(own().ArtId, 1101 * 100 + 1); // the inner art itself, whatever the option

  // An art the table does not hold offers nothing.
  QI_KFManager->Attrs.clear();
  f().CurrentCommand.CurrentPath[0] = 17;
  f().CurrentCommand.ChoiceOpen = 1;
  f().RunChosenOption(2);
  EXPECT_EQ(f().CurrentCommand.ChoiceOpen, 1);
}

TEST_F(BattleCommands, TheLeapReachFollowsTheLightFootArtsClass) {
  // Slot 7 names the light-foot art; its level of 60 stands in the skill entry with the same id.
  zu_Role->EquippedArts[7] = 2001;
  zu_Role->Skills[0] = TRoleSkill{.Level = 60, .ArtId = 2001};
  zu_Role->SkillCount = 1;
  // No attribute record: class 0, where level 60 leaps two cells.
  f().SetOwnLeapReach();
  EXPECT_EQ(own().ArtMoveRange, 2);
  // The class is the record's real number, rounded: 2.6 is class 3.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // Cutting 2.6 off would give class 2, so this value tells rounding apart. The level is still 60,
  // and the class alone takes the reach from two cells to four.
  QI_KFManager->Attrs.push_back(TKFAtrRec{.artId = 2001, .powerA = 2.6f});
  f().SetOwnLeapReach();
  EXPECT_EQ(own().ArtMoveRange, 4);
}

TEST_F(BattleCommands, ArtActionsTakeTheOwnStageOfTheArt) {
  zu_Role->Skills[0] = TRoleSkill{.Level = 45, .ArtId = 1027};
  zu_Role->SkillCount = 1;
  ListArts(17, 1);
  f().Commands[17].ArtCount = 7;
  f().Commands[17].Arts[1].ArtId = 1027;
  f().CurrentCommand.CurrentPath[0] = 17;
  QI_KFManager = std::make_unique<TQI_KFManager>();
  // All eight bits are set, so the option cannot be turned down as not offered.
  QI_KFManager->Attrs.push_back(TKFAtrRec{.artId = 1027, .commandValue = 0xFF});
  f().RunChosenOption(2);
  // The final 2 is the art's stage at level 45, not the chosen option: the test of the inner power
  // options also ran option 2, without a skill entry, and got a final 1.
  EXPECT_EQ(own().ArtId, 1027 * 100 + 2);
}

TEST_F(BattleCommands, TheHiddenWeaponCommandThrowsAFittingItemOfBag1) {
  // Items 16005 (needs throwing skill 30) and 16020 (needs art 3607 at
  // level 20); the arts' fixed items 16020 and 16050.
  struct Case {
    const char *what;
    int32_t art;
    std::vector<TRoleItemEntry> bag;
    uint16_t throwing;
    bool accepted;
    std::string line;
    uint16_t item;
    // For the thrown weapons the count is 1 + (art level 40 + throwing skill 30) / 10 = 8, and the
    // quality is the item's durability. The flying claw goes out once and takes its quality from
    // the bag entry's Extra, 9.
    uint8_t count, quality;
  } cases[] = {
      {"an empty bag", 1101, {}, 50, false, "暗器数量不足", 0, 0, 0},
      {"too little skill", 1101, {{.ItemId = 16005, .Value = 9}}, 29, false, "武术搭配暗器种类不符", 0, 0, 0},
      {"skill enough",
       1101,
       {{.ItemId = 16099}, {.ItemId = 16005, .Value = 9}},
       30,
       true,
       "",
       16005,
       1 + (40 + 30) / 10,
       77},
      {"art 3616 meets the fixed item's art 3607",
       3613,
       {{.ItemId = 16005}, {.ItemId = 16020, .Value = 3}},
       30,
       true,
       "",
       16020,
       1 + (40 + 30) / 10,
       55},
      {"no fixed item", 3607, {{.ItemId = 16005}}, 30, false, "暗器数量不足", 0, 0, 0},
      {"a flying claw is thrown once", 3941, {{.ItemId = 16050, .Value = 2, .Extra = 9}}, 0, true, "", 16050, 1, 9},
      {"no flying claw, no line", 3941, {}, 0, false, "", 0, 0, 0},
  };
  for (const Case &c : cases) {
    // A fresh battle for each case, so a pending item from one row cannot pass for the result of
    // the next.
    SetUp();
    // Records are numbered from 1 in the order given: records[1] is 16005 and records[2] is 16020.
    Items({{16005, 18}, {16020, 18}, {16050, 6}, {16099, 18}});
    zu_ItemTable->records[1].setU16(170, 30); // the throwing skill 16005 needs
    zu_ItemTable->records[1].setU8(173, 77);  // its durability: the quality thrown
    zu_ItemTable->records[2].setU16(158, 3607);
    zu_ItemTable->records[2].setU16(160, 20);
    zu_ItemTable->records[2].setU8(173, 55);
    zu_Role->AdvSkills[14].Level = c.throwing;
    // The art itself at 40; art 3616 stands in for 3607's requirement.
    zu_Role->Skills[0] = TRoleSkill{.Level = 40, .ArtId = static_cast<uint16_t>(c.art)};
    // Level 25 clears the 20 that item 16020 asks for.
    zu_Role->Skills[1] = TRoleSkill{.Level = 25, .ArtId = 3616};
    zu_Role->SkillCount = 2;
    for (std::size_t i = 0; i < c.bag.size(); ++i)
      zu_Role->Bags[1][static_cast<int>(i)] = c.bag[i];
    zu_Role->UsedCount[1] = static_cast<int32_t>(c.bag.size());
    ListArts(4, 1);
    f().Commands[4].Arts[1].ArtId = c.art;
    Run(4);
    EXPECT_EQ(LastLine(), c.line) << c.what;
    // An accepted throw stays in the path to wait for its target; a refused one leaves 0 there.
    EXPECT_EQ(f().CurrentCommand.CurrentPath[0] != 0, c.accepted) << c.what;
    EXPECT_EQ(own().PendingItem, c.item) << c.what;
    if (c.accepted) {
      EXPECT_EQ(own().PendingItemCount, c.count) << c.what;
      EXPECT_EQ(own().PendingItemQuality, c.quality) << c.what;
      EXPECT_EQ(own().PendingItemKind, c.item == 16050 ? 6 : 18) << c.what;
      // Dividing by 100 drops the stage, so only the art itself is compared.
      EXPECT_EQ(own().ArtId / 100, c.art) << c.what;
    }
    TearDown();
  }
}

TEST_F(BattleCommands, TheMercenaryCallBackMarksTheOwnMercenary) {
  zu_Role->SelectedMercenary = 1;
  // Three slots with the middle one left empty: the search has to pass a stranger's NPC and a gap
  // before it finds the own one at index 2.
  f().NpcCount = 3;
  f().Npcs[0].Present = 1;
  f().Npcs[0].OwnerId = 777; // someone else's
  f().Npcs[2].Present = 1;
  f().Npcs[2].OwnerId = kOwnId;
  f().Commands[21].ArtCount = 10;
  f().CurrentCommand.CurrentPath[0] = 21;
  f().CurrentCommand.ChoiceStage = 2;
  f().RunChosenOption(9);
  // An assertion that ends the test, since the next lines read through this pointer.
  ASSERT_TRUE(f().NpcControl);
  EXPECT_EQ(f().NpcControl->Call, 1);
  EXPECT_EQ(f().NpcControl->CalledIndex, 2);
  EXPECT_EQ(f().Npcs[2].CallAnswer, 1);
  EXPECT_EQ(f().Npcs[0].CallAnswer, 0);
  // The order ends the turn.
  EXPECT_EQ(own().Gauge, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
}
