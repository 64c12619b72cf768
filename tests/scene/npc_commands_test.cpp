// The NPC commands of both command sets and the mini-game host.
#include "scene_fixture.h"

#include <functional>

#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/trav_orgwindows.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/trav_form.h"
#include "scene/minigame_kinds.h"
#include "shell/startup/tform1.h"
#include "support/stage_harness.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// Sets up the own role with a player, a stage controller and a small item table. A test puts a
// command into the scene's effect queue with Queue or Run and then looks at the queued requests,
// the system lines and the number of effects left.
class NpcCommands : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    Dul_Event = std::make_unique<TDul_EventPack>();
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
    // The character, the role data and the player entry below share one id, so that a lookup by id
    // finds the own player.
    own().RoleId = 4242;
    zu_Role->RoleId = 4242;
    own().Scene = 1000;
    scene().SceneNo = 1000;
    Tzu_Player &p = *zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(own().RoleId));
    // A plain pointer into the player manager, which owns the player. TearDown clears it before
    // the manager goes.
    own().Player = &p;
    // Items of bag 3 (kind 18) and of bag 5 (kind 40).
    zu_ItemTable = std::make_unique<ItemTable>();
    // Starts at 1, so no listed item has index 0. The first list fills records 1 to 12, the second
    // goes on with 13 and 14.
    int index = 1;
    for (uint16_t id : {40787, 33250, 40322, 50660, 47001, 47073, 51321, 37309, 37310, 37311, 37312, 37313}) {
      ItemRecordFields f;
      f.id = id;
      f.kind = 18;
      f.name = "item";
      zu_ItemTable->records[static_cast<std::size_t>(index)] = MakeItemRecord(f);
      // The index moves on only here, after the record has been stored, so that the id leads to
      // the record just written.
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index++);
    }
    for (uint16_t id : {51869, 64637}) {
      ItemRecordFields f;
      f.id = id;
      f.kind = 40;
      f.name = "token";
      zu_ItemTable->records[static_cast<std::size_t>(index)] = MakeItemRecord(f);
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index++);
    }
    // The index is one past the last record by now: 15 becomes a count of 14.
    zu_ItemTable->count = static_cast<uint16_t>(index - 1);
  }
  void TearDown() override {
    // The mercenary list's command makes the mercenary window, hidden
    // until the server's list comes; the program keeps it for the session,
    // and a later test of the same program would find it there.
    delete ty_MercenaryForm;
    // The pointers are dropped before what they point to: the player goes with its manager, the
    // team is a member of this fixture. Horse and pet were made with the address of the own
    // character and are freed while it is still there.
    own().Player = nullptr;
    own().Team = nullptr;
    own().Horse.reset();
    own().Pet.reset();
    zu_ItemTable.reset();
    zu_StageCtrl.reset();
    zu_PlayerManager.reset();
    SceneTest::TearDown();
  }
  // A fresh role, stage and scene controller for the next case.
  void Reset() {
    // Takes requests out of the queue that the last case left, since Run returns everything it
    // finds there.
    TakeQueued();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->RoleId = 4242;
    // The stage controller itself is kept and only these two fields are put back. A case that
    // changes another of its fields has to restore it on its own.
    zu_StageCtrl->roleTimeQuarters = 0;
    zu_StageCtrl->ancientWeaponList = {};
    // A new controller starts with no queued effect, so a case cannot run the command of the one
    // before.
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    scene().SceneNo = 1000;
    own().Player->schoolId = 0;
    own().Team = nullptr;
    own().Horse.reset();
    own().Riding = 0;
  }
  // Looks the role up at each call, because Reset replaces the object. A reference kept across a
  // Reset would dangle.
  Tzu_Role &role() { return *zu_Role; }
  Tzu_Group group{1, "team"};
  void School(uint16_t s) { own().Player->schoolId = s; }
  // A failed assertion leaves only this helper, not the test that called it.
  void Give(uint16_t id, uint8_t quality = 0) { ASSERT_EQ(role().AddItem(id, 1, quality, 0), 1); }
  // The command goes into Value2 and its argument into Value1. The effect stays the scene's; the
  // reference lets a test set further fields before RunEffect.
  TDul_Effect &Queue(uint8_t kind, int32_t command, int32_t value1 = 0, Tzu_NPC *npc = nullptr) {
    TDul_Effect *e = scene().AddEffect(npc);
    e->Kind = kind;
    e->Value2 = command;
    e->Value1 = value1;
    return *e;
  }
  // Runs one command; the requests it queued, as hex.
  std::vector<std::string> Run(uint8_t kind, int32_t command, int32_t value1 = 0, Tzu_NPC *npc = nullptr) {
    // One effect, one run, then the queue is emptied. Two runs in a row therefore do not see each
    // other's requests, but requests queued before the call would be returned with this one's.
    Queue(kind, command, value1, npc);
    scene().RunEffect();
    std::vector<std::string> out;
    for (const std::string &r : TakeQueued())
      out.push_back(HexText(r));
    return out;
  }
  // Gives an empty text when there is no line, so an expected "" means that nothing was said since
  // the lines were last cleared.
  std::string LastLine() const {
    const auto lines = SystemLines();
    return lines.empty() ? std::string() : lines.back();
  }
};

using Requests = std::vector<std::string>;

// One row of the table below. The setup runs after Reset and may be empty; the requests are the
// complete list in sending order, as hex; an empty line stands for no message.
struct CommandCase {
  const char *what;
  uint8_t kind;
  int32_t command;
  int32_t value1;
  std::function<void()> setup;
  Requests requests;
  const char *line;
};

TEST_F(NpcCommands, CommandsSendTheirRequestsOrRefuse) {
  // Many rows come in pairs around a limit, such as 1999 and 2000 money for the wedding or 499 and
  // 500 for healing the pet. When a limit changes, both rows have to move.
  const CommandCase cases[] = {
      {"billboard open", 19, 1, 0, nullptr, {"56 01"}, ""},
      {"meridians already open",
       19,
       118,
       0,
       [this] {
         // The experience is too low as well, yet the expected line is the one about the open
         // meridians: that check comes first.
         zu_Role->MeridiansOpened = 1;
         role().CombatExp = 0;
       },
       {},
       "你已经是舒精活脉状态 还来找我做什么"},
      {"meridians: too little experience",
       19,
       118,
       0,
       [] { zu_Role->MeridiansOpened = 0; },
       {},
       "实战经验不足 无法舒精活脉"},
      {"post office", 19, 3, 0, nullptr, {"3B"}, ""},
      {"bank", 19, 8, 0, nullptr, {"23"}, ""},
      {"billboard 9", 19, 13, 0, nullptr, {"56 09"}, ""},
      {"no mercenary", 19, 23, 0, nullptr, {}, "目前无佣兵跟随,无法使用此指令"},
      {"mercenary list", 19, 24, 0, nullptr, {"97 03"}, ""},
      {"wedding too poor", 19, 28, 0, [this] { role().Money = 1999; }, {}, "钱不够"},
      {"wedding booked", 19, 28, 0, [this] { role().Money = 2000; }, {"8A 01"}, ""},
      {"marriage 09", 19, 29, 0, nullptr, {"8A 09"}, ""},
      {"marriage 0D", 19, 39, 0, nullptr, {"8A 0D"}, ""},
      {"divorce, spouse blank", 19, 21, 0, [this] { role().SpouseId = 5; }, {}, "你不是已婚者"},
      {"no pet to claim", 19, 43, 0, nullptr, {}, "目前无Q宝可供领取"},
      {"pet with money boards nothing",
       19,
       42,
       0,
       [this] {
         // A pet command needs both: the place in the list marked as present and that place
         // selected.
         role().Pets[1].Present = 1;
         role().SelectedPet = 1;
         role().Pets[1].Money = 5;
       },
       {},
       "目前Q宝还有金钱或物品,无法寄养"},
      {"pet healing too poor",
       19,
       45,
       0,
       [this] {
         role().Pets[1].Present = 1;
         role().SelectedPet = 1;
         role().Money = 499;
       },
       {},
       "银两不足,无法使用此功能"},
      {"pet healing",
       19,
       45,
       0,
       [this] {
         role().Pets[1].Present = 1;
         role().SelectedPet = 1;
         // Exactly the price, which must be enough; the row above fails with one less.
         role().Money = 500;
       },
       {"97 13"},
       ""},
      {"pet rest",
       19,
       46,
       0,
       [this] {
         role().Pets[1].Present = 1;
         role().SelectedPet = 1;
         role().Money = 100;
       },
       {"97 14"},
       ""},
      {"horse back", 19, 67, 0, nullptr, {"9F 03"}, ""},
      {"no horse to stable", 19, 68, 0, nullptr, {}, "无马匹跟随"},
      {"riding horse stabled",
       19,
       68,
       0,
       [this] {
         // A horse that is being ridden takes two requests, and their order is part of the
         // expectation.
         own().Horse = std::make_unique<Tzu_Horse>(&own());
         own().Riding = 1;
       },
       {"9F 02 02", "9F 04"},
       ""},
      {"word flower missing", 19, 25, 0, nullptr, {}, "您的身上没有字花"},
      {"word flower", 19, 25, 0, [this] { Give(40322); }, {"85"}, ""},
      {"148/8", 19, 48, 0, nullptr, {"94 08"}, ""},
      {"contest 1", 19, 49, 0, nullptr, {"9B 01"}, ""},
      {"contest 2", 19, 50, 0, nullptr, {"9B 02"}, ""},
      {"record fee",
       19,
       57,
       0,
       [this] {
         Give(40787);
         role().ReadingLevel = 35;
         // Below the fee that the refusal names, 20000.
         role().Money = 9500;
       },
       {},
       "钱不够，纪录费用：20000"},
      {"pet skill request", 19, 81, 0, nullptr, {"97 21"}, ""},
      {"no organisation", 19, 84, 0, nullptr, {}, "你不是组织成员"},
      {"152/92", 19, 85, 0, nullptr, {"98 5C"}, ""},
      {"152/177", 19, 110, 0, nullptr, {"98 B1"}, ""},
      {"contest 16 01", 19, 115, 0, nullptr, {"9B 10 01"}, ""},
      {"school race of school 12", 19, 121, 0, [this] { School(12); }, {"9B 08 65 00 00 00"}, ""},
      {"battle wait", 19, 124, 0, [this] { Give(51869, 3); }, {}, "已开启过此战役,尚需等待 15分,方可在启动"},
      {"battle not online enough",
       19,
       125,
       0,
       [this] { zu_StageCtrl->roleTimeQuarters = 1199; },
       {},
       "上线时数,需大于25小时才能开启此战役"},
      {"NPC kind 59009", 19, 126, 0, nullptr, {}, ""}, // no NPC: nothing
      {"ticket",
       19,
       127,
       0,
       [this] {
         // Command 125 above refuses at 1199; at 1200 this command sends its request.
         zu_StageCtrl->roleTimeQuarters = 1200;
         role().Money = 300;
       },
       {"9B 29"},
       ""},
      {"match entry",
       19,
       140,
       0,
       [this] {
         zu_StageCtrl->roleTimeQuarters = 1200;
         role().Money = 100000;
       },
       {"31 30"},
       ""},
      {"158/86", 19, 145, 0, nullptr, {"9E 56"}, ""},
      {"D1 0F", 19, 157, 0, nullptr, {"D1 0F"}, ""},
      {"D1 01 02", 19, 158, 0, nullptr, {"D1 01 02"}, ""},
      {"activity, combat experience at the limit",
       19,
       176,
       0,
       [this] {
         role().CombatExp = 4999999;
         role().Fame = 49999;
         role().JianghuExp = 49999;
         role().Money = 249999;
         zu_StageCtrl->roleTimeQuarters = 1200;
       },
       {"31 5F"},
       ""},
      {"activity 178", 19, 178, 0, nullptr, {"31 60"}, ""},
      {"activity 236", 19, 236, 0, nullptr, {"31 CC"}, ""},
      {"ancient weapon only in entry 25",
       19,
       183,
       0,
       [this] {
         // The two bytes set below are the item number with the low byte first: 0x0309 is 777. The
         // worn weapon is thus in the list, but only in its twenty-fifth entry, at index 24, and
         // the command must not accept it there.
         role().Worn[6].ItemId = 777;
         zu_StageCtrl->ancientWeaponList[24][0] = 0x09;
         zu_StageCtrl->ancientWeaponList[24][1] = 0x03;
       },
       {},
       "请先装备上古武器"},
      {"scene 15933", 19, 199, 0, [this] { scene().SceneNo = 15933; }, {"31 8B"}, ""},
      {"sign-up in a team", 19, 212, 0, [this] { own().Team = &group; }, {}, "组队不能报名。"},
      {"event token skips the checks",
       19,
       222,
       0,
       [this] {
         // The team is set as well, although command 212 above refuses a team: with the token the
         // request leaves all the same.
         Give(64637, 1);
         own().Team = &group;
       },
       {"31 B6 01"},
       ""},
      {"no organisation 232", 19, 232, 0, [this] { role().CombatExp = 50000000; }, {}, "没有组织不能使用"},
      {"148/21", 19, 234, 0, nullptr, {"94 15"}, ""},
      {"unlisted id", 19, 2, 0, nullptr, {}, ""},
      // The second set.
      {"146/1", 27, 2, 7, nullptr, {"92 01 07"}, ""},
      {"contest 8 by argument", 27, 10, 5, nullptr, {"9B 08 05 00 00 00"}, ""},
      {"tool group 9", 27, 33, 9, nullptr, {"A3 12"}, ""},
      {"tool group 1", 27, 33, 1, nullptr, {"A3 12 7F E3 00 00 C8 01"}, ""},
      {"express 7", 27, 36, 7, nullptr, {}, ""},
      {"express 1", 27, 36, 1, nullptr, {"9E 2A"}, ""},
      {"zodiac draw", 27, 51, 2, nullptr, {"31 C0 02"}, ""},
      {"zodiac too poor", 27, 51, 1, [this] { role().Money = 19999; }, {}, "金钱不足"},
      {"famous 1", 27, 37, 1, nullptr, {"31 1C 01"}, ""},
      {"sea zone 166/8", 27, 45, 2, nullptr, {"A6 08 02"}, ""},
      {"158/85", 27, 48, 3, nullptr, {"9E 55 03"}, ""},
      {"treasure box at 400,000",
       27,
       52,
       2,
       [this] {
         Give(33250);
         // Exactly the 400000 the row is named after, with the box in the bag; the next row leaves
         // the box out.
         role().Money = 400000;
       },
       {"31 C1 02"},
       ""},
      {"treasure box without the box", 27, 52, 1, nullptr, {}, "身上无聚宝盒"},
  };
  for (const CommandCase &c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The system lines belong to the fixture and survive Reset. Without this a case that says
    // nothing would show the message of the one before.
    note.systemLines.clear();
    if (c.setup)
      c.setup();
    // The whole list is compared, so a refused command must also have sent nothing.
    EXPECT_EQ(Run(c.kind, c.command, c.value1), c.requests);
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(scene().EffectCount, 0) << "the command ends its effect";
    // Some setups let the character point to the fixture's team; the pointer is taken back even
    // after the last case.
    own().Team = nullptr;
  }
}

// Command 173 asks the server only while the game window's third state byte
// is 1; the window starts with 1, 1, 0, 0.
TEST_F(NpcCommands, Command173FollowsTheThirdStateByteOfTheGameWindow) {
  // There is no game window at all yet, and the command must cope with that and stay silent.
  EXPECT_EQ(Run(19, 173), Requests{});
  Form1 = std::make_unique<TForm1>();
  // The state the window starts with: the third byte is 0, so still nothing is sent.
  Form1->editionSwitches = {1, 1, 0, 0};
  EXPECT_EQ(Run(19, 173), Requests{});
  Form1->editionSwitches[2] = 1;
  EXPECT_EQ(Run(19, 173), Requests{"31 44"});
  Form1.reset();
}

// The escort agency's and the post office's errands: handing in the job
// item, the job kinds asked in the dialogue window and the valuable jobs'
// requirements.
// The shrine lists the guardian gods only when one is set with an offering
// date.
TEST_F(NpcCommands, GuardianShrineNeedsAnEnshrinedGod) {
  // The stage controller is fresh here and has no god set.
  Run(19, 202);
  EXPECT_EQ(LastLine(), "没有寄祀的守护神");
  zu_StageCtrl->GuardianGods[1].Kind = 3;
  zu_StageCtrl->GuardianGods[1].Ritual = 46000.5;
  // Otherwise the refusal from the first run would still be the last line. The second run is
  // judged only by the absence of a refusal.
  note.systemLines.clear();
  Run(19, 202);
  EXPECT_EQ(LastLine(), "");
}

TEST_F(NpcCommands, EscortAndPostOfficeErrands) {
  // The window lives on the stack and is made known through a global pointer, which is set back to
  // null at the end of the test.
  Tzu_TalkForm talk;
  zu_TalkForm = &talk;
  // Clicks one pixel inside the answer's rectangle, so that the choice goes through the window's
  // own mouse handling. The answers must be on show before this is called.
  auto answer = [&talk](int32_t i) {
    const TRect &r = talk.AnswerRects[static_cast<size_t>(i)];
    talk.LeftDown(TShiftState{}, r.Left + 1, r.Top + 1);
  };

  // Handing in without a job item ends the errand.
  Reset();
  EXPECT_TRUE(Run(19, 11).empty());
  EXPECT_EQ(LastLine(), "您的身上没有打工物品");
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_TRUE(Run(19, 12).empty());
  EXPECT_EQ(QI_PostOfficeHandle, nullptr);
  // With one, its id, value and quality go to the agency or the post
  // office, and the errand waits for the answer.
  Give(47001, 2);
  Give(47073, 3);
  Requests sent = Run(19, 11);
  ASSERT_EQ(sent.size(), 1u);
  // Seventeen characters are the first six bytes: the request number, the item id with the low
  // byte first (99 B7 is 47001), two bytes of value and the quality 2. What follows is left open.
  EXPECT_EQ(sent[0].substr(0, 17), "41 99 B7 01 00 02");
  ASSERT_NE(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(QI_BodyGaurdHandle->Mode, 4);
  sent = Run(19, 12);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 17), "3C E1 B7 01 00 03");
  ASSERT_NE(QI_PostOfficeHandle, nullptr);
  // Both errands are waiting for the server; they are removed so that the next command begins
  // without one.
  QI_BodyGaurdHandle.reset();
  QI_PostOfficeHandle.reset();

  // Asking for a job while carrying one refuses and ends the errand.
  EXPECT_TRUE(Run(19, 6).empty());
  // The two job items given above are still in the bag, since handing in only sends a request.
  EXPECT_EQ(LastLine(), "您的身上已经有打工物品");
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);

  // Without one the boss asks for the kind; the cart asks for kind 3.
  Reset();
  EXPECT_TRUE(Run(19, 6).empty());
  // Reset has made a new role with an empty bag, so the command now gets as far as the question.
  EXPECT_EQ(talk.SpeakerName, "镖局老板");
  EXPECT_EQ(talk.Line(0), "请问您要从事甚么类型的工作");
  EXPECT_EQ(talk.AnswerCount, 4);
  EXPECT_EQ(talk.Answers[1], "镖局镖车");
  answer(1);
  EXPECT_EQ(TakeQueued().size(), 1u);
  ASSERT_NE(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(QI_BodyGaurdHandle->JobListKind, 3);
  QI_BodyGaurdHandle.reset();

  // Collecting goods asks the agency and turns the errand to collect mode.
  EXPECT_EQ(Run(19, 5), Requests{"3E"});
  ASSERT_NE(QI_BodyGaurdHandle, nullptr);
  // Collecting goods puts the errand into mode 2, where handing in an item above gave mode 4.
  EXPECT_EQ(QI_BodyGaurdHandle->Mode, 2);
  QI_BodyGaurdHandle.reset();
  zu_TalkForm = nullptr;
}

TEST_F(NpcCommands, ValuableEscortsNeedExperienceFameAndJianghu) {
  Tzu_TalkForm talk;
  zu_TalkForm = &talk;
  struct Case {
    uint32_t combat, fame, jianghu;
    bool marker; // item 51321 carried
    const char *line;
  };
  // The first three rows each miss one requirement by one and meet the others. The fourth meets
  // all three but carries the marker item. The accepted row has to stay last, because the clicks
  // after the loop use the answers it leaves on show.
  const Case cases[] = {
      {99999, 100, 100, false, "实战经验不足100000,无法运送贵重镖"},
      {100000, 99, 100, false, "名声不足100,无法运送贵重镖"},
      {100000, 100, 99, false, "江湖历练不足100,无法运送贵重镖"},
      {100000, 100, 100, true, "目前没有贵重镖可供运送..."},
      {100000, 100, 100, false, ""}, // the thresholds themselves pass
  };
  for (const Case &c : cases) {
    Reset();
    note.systemLines.clear();
    // The window is shared by the rows, so old answers would spoil the count of 0 expected for a
    // refusal.
    talk.ClearDialogue();
    role().CombatExp = c.combat;
    role().Fame = c.fame;
    role().JianghuExp = c.jianghu;
    if (c.marker)
      Give(51321);
    EXPECT_TRUE(Run(19, 26).empty()) << c.line;
    EXPECT_EQ(LastLine(), c.line);
    // An empty line marks the accepted row, which offers three answers; a refusal must offer none.
    EXPECT_EQ(talk.AnswerCount, *c.line ? 0 : 3) << c.line;
    ASSERT_NE(QI_BodyGaurdHandle, nullptr) << "a refusal keeps the errand";
  }
  // The valuable cart is kind 6; "取消" ends the errand.
  const TRect &cart = talk.AnswerRects[0];
  // Uses the dialogue left by the last row, where the first answer is the cart.
  talk.LeftDown(TShiftState{}, cart.Left + 1, cart.Top + 1);
  EXPECT_EQ(QI_BodyGaurdHandle->JobListKind, 6);
  EXPECT_EQ(TakeQueued().size(), 1u);
  // Asks again, so that the cancel answer belongs to a new question.
  Run(19, 26);
  const TRect &cancel = talk.AnswerRects[2];
  talk.LeftDown(TShiftState{}, cancel.Left + 1, cancel.Top + 1);
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  zu_TalkForm = nullptr;
}

TEST_F(NpcCommands, ExpressServiceSetsItsMode) {
  // The express mode is kept in this window, so it has to exist before the command runs. Argument
  // 3 sends its request and sets mode 2.
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  EXPECT_EQ(Run(27, 36, 3), Requests{"9E 2F"});
  EXPECT_EQ(mox_HighLevelSkill->expressMode, 2);
  mox_HighLevelSkill.reset();
}

TEST_F(NpcCommands, PetTrainingRefusesBothSpeciesItsMessageNames) {
  own().Pet = std::make_unique<Tty_Pet>(&own());
  role().Pets[1].Present = 1;
  role().SelectedPet = 1;
  for (int32_t species : {52009, 52010}) {
    role().Pets[1].Species = species;
    EXPECT_EQ(Run(19, 79), Requests{});
    EXPECT_EQ(LastLine(), "猫头鹰和蝙蝠不能开发职业技能");
  }
  // Another species, now with growth, mood and money set as well, gets past the refusals and sends
  // the request.
  role().Pets[1].Species = 52001;
  role().Pets[1].Growth = 30000;
  role().Pets[1].Mood = 50;
  role().Money = 30000;
  EXPECT_EQ(Run(19, 79), Requests{"97 1B 00"});
}

TEST_F(NpcCommands, AnNpcBattleRequestsItsNumberAndKind) {
  // Enough for command 125, which the table above shows refusing at 1199.
  zu_StageCtrl->roleTimeQuarters = 1200;
  // Empties the queue, so that the request of the battle is the only one in it below.
  const auto sent = TakeQueued();
  Queue(19, 125);
  scene().RunEffect();
  const auto r = TakeQueued();
  ASSERT_EQ(r.size(), 1u);
  // The cast keeps the comparison unsigned, whatever the sign of char.
  EXPECT_EQ(static_cast<uint8_t>(r[0][0]), 48);
  EXPECT_EQ(static_cast<uint8_t>(r[0][10]), 15); // the kind
  // Four bytes, low byte first: 0x000F41E7 is 999911.
  EXPECT_EQ(HexText(r[0].substr(11, 4)), "E7 41 0F 00") << "battle 999911";
}

TEST_F(NpcCommands, TheNpcsOwnKindAndNumberChooseTheRequest) {
  Tzu_NPC npc;
  npc.id = 60918;
  npc.Number = 2;
  scene().SceneNo = 15940;
  // With number 2 the request goes out and ends in 02; with number 3 the same NPC in the same
  // scene sends nothing.
  EXPECT_EQ(Run(19, 198, 0, &npc), Requests{"31 B4 03 02"});
  npc.Number = 3;
  EXPECT_EQ(Run(19, 198, 0, &npc), Requests{});
  npc.id = 59009;
  EXPECT_EQ(Run(19, 126, 0, &npc), Requests{"31 0C 02"});
  npc.id = 59010;
  EXPECT_EQ(Run(19, 128, 0, &npc), Requests{}) << "that kind belongs to command 126";
  npc.id = 59014;
  EXPECT_EQ(Run(19, 128, 0, &npc).size(), 1u);
  // The event NPCs serve by their place, and not without one.
  npc.id = 56661;
  // Place 0 counts as having no place. With place 7 the number becomes the last byte of the
  // request.
  npc.PlaceNumber = 0;
  EXPECT_EQ(Run(19, 131, 0, &npc), Requests{});
  npc.PlaceNumber = 7;
  EXPECT_EQ(Run(19, 131, 0, &npc), Requests{"31 0D 07"});
  // The place is still 7, so it is the kind alone that stops the request here.
  npc.id = 56666;
  EXPECT_EQ(Run(19, 131, 0, &npc), Requests{});
}

TEST_F(NpcCommands, TheHeadquartersGuardKeepsWhichHeadquartersAndWhoIsAsked) {
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  own().Player->orgId = 9;
  // Cleared so that the check below shows that the command set the speaker.
  TalkNpcId = 0;
  Tzu_NPC guard;
  guard.id = 39120;
  // The side choice and the booking that answer act on headquarters 2, and
  // the talk names the guard as its speaker.
  EXPECT_EQ(Run(27, 4, 2, &guard), Requests{"94 08"});
  // The index is the command's argument, 2.
  EXPECT_EQ(zu_OrgManager->headquarterIndex, 2);
  EXPECT_EQ(TalkNpcId, 39120);
  zu_OrgManager.reset();
}

TEST_F(NpcCommands, TheShipRequestEndsItsEffectOnlyOnce) {
  Queue(19, 59);
  Queue(14, 0); // a further effect waits behind it
  scene().RunEffect();
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{156});
  // Two effects were queued and one was run. If the command ended its effect and the caller ended
  // one again, the waiting effect would be lost and the count would be 0.
  EXPECT_EQ(scene().EffectCount, 1) << "the next effect is still queued";
}

TEST_F(NpcCommands, KeptRequestLeavesOnlyWhenItIsAnActivityRequest) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  // Only the first row leaves: it begins with 0x31 and has something behind it. Another first
  // byte, a lone 0x31, an empty text and one of 81 bytes are all held back without a request.
  const struct {
    std::string kept;
    Requests sent;
  } cases[] = {
      {std::string("\x31\xC3\x05", 3), {"31 C3 05"}},
      {std::string("\x1B\x00", 2), {}},
      {std::string("\x31", 1), {}},
      {std::string(), {}},
      {std::string("\x31") + std::string(80, 'a'), {}},
  };
  for (const auto &c : cases) {
    zu_ControlForm->KeptRequest = c.kept;
    EXPECT_EQ(Run(19, 223), c.sent) << HexText(c.kept);
  }
  zu_ControlForm.reset();
}

TEST_F(NpcCommands, TimedPracticeStaysAndCommand231Ends) {
  Queue(27, 12, 30);
  scene().RunEffect();
  EXPECT_EQ(scene().EffectCount, 1);
  // The argument 30 becomes a countdown of 30000, a thousand to one.
  EXPECT_EQ(zu_Cursor->Countdown, 30000);
  EXPECT_EQ(zu_Cursor->Shape, 53);
  // The practice keeps its effect, so it has to be ended by hand before command 231 can be the
  // current one.
  scene().EndCurrentEffect();
  Queue(19, 231);
  scene().RunEffect();
  EXPECT_EQ(scene().EffectCount, 0);
}

// Both command tables (effect kinds 19 and 27) end their effect once the
// command is done: a command without a case at once, and any command at
// once without the own role, sending nothing.
TEST_F(NpcCommands, BothCommandTablesEndTheirEffectWhenNothingKeepsIt) {
  for (const uint8_t kind : {uint8_t{19}, uint8_t{27}}) {
    for (const bool withRole : {true, false}) {
      Reset();
      if (!withRole)
        zu_Role.reset();
      const int32_t command = withRole ? 9999 : 12; // 12 of kind 27 would stay
      EXPECT_EQ(Run(kind, command, 30), Requests{}) << int{kind} << " " << withRole;
      EXPECT_EQ(scene().EffectCount, 0) << int{kind} << " " << withRole;
    }
  }
  // The last round removed the role; this puts one back before the test ends.
  Reset();
}

TEST_F(NpcCommands, ListMenusFillTheSharedListWindow) {
  TRav_Form form;
  Rav_Form = &form;
  // Opening this menu sends two requests at once, before a line is chosen.
  EXPECT_EQ(Run(19, 208), (Requests{"31 AA 01", "31 AA 03"}));
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.Title, "您要使用下列哪一项功能");
  EXPECT_EQ(form.Lines, (std::vector<std::string>{"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}));
  EXPECT_EQ(form.LineHeight, 30);
  EXPECT_EQ(form.FirstLineTop, 70);
  Rav_Form = nullptr;
}

// ---- the mini-game start effect and host ----

TEST_F(NpcCommands, SchoolAndArtChecksOfTheGameChoices) {
  School(32);
  // Level 20 is answered as too low, 60 and 95 as not fitting. Each refusal must also end its
  // effect.
  const struct {
    int32_t level;
    const char *line;
  } cases[] = {{60, "等级不符"}, {20, "等级不足"}, {95, "等级不符"}};
  for (const auto &c : cases) {
    role().Skills[0].ArtId = 3202;
    role().Skills[0].Level = static_cast<uint16_t>(c.level);
    role().SkillCount = 1;
    EXPECT_EQ(Run(18, 7), Requests{});
    // Only a part of the message is looked for, the rest of its wording is left open.
    EXPECT_NE(LastLine().find(c.line), std::string::npos) << c.level;
    EXPECT_EQ(scene().EffectCount, 0);
  }
  School(11);
  Run(18, 7);
  EXPECT_NE(LastLine().find("你不是"), std::string::npos);
  // Lines from the earlier choices are still there, so only the number of lines can show that
  // choice 40 added none.
  const size_t before = SystemLines().size();
  Run(18, 40);
  EXPECT_EQ(SystemLines().size(), before) << "choice 40 ends without a message";
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(NpcCommands, TheQuizGameStartsWithoutChangingTheScene) {
  Queue(18, 17);
  scene().RunEffect();
  // Only the first byte of each request is looked at, in sending order.
  EXPECT_EQ(QueuedIds(), (std::vector<uint8_t>{36, 138, 148}));
  EXPECT_EQ(scene().MiniGame, 17);
  EXPECT_EQ(scene().Kind, skMap16);
  EXPECT_EQ(scene().EffectCount, 1) << "the effect stays while the game runs";
  EXPECT_EQ(note.Mode, 3);
}

TEST_F(NpcCommands, GameStartRequestsAndKinds) {
  // Number 10 has no game object of its own but still sends the start request and changes the
  // scene.
  scene().StartMiniGame(10);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x8A\x0F", 2)});
  EXPECT_EQ(scene().Kind, skMiniGame);
  scene().Kind = skMap16;
  scene().StartMiniGame(41); // a game of the start group sends nothing
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{});
  EXPECT_EQ(scene().Kind, skMiniGame);
  scene().Kind = skMap16;
  // A game whose object cannot be made (its hooks missing) is not started.
  MiniGameHooks(MiniGameKindOf(57).Class) = TMiniGameHooks{};
  scene().StartMiniGame(57);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{});
  EXPECT_EQ(scene().Kind, skMap16);
  // The refused start has not touched the number of the game before it.
  EXPECT_EQ(scene().MiniGame, 41);
}

// Tests the end of a game alone. The fields of a running game are set by hand, so no start request
// or start rule takes part.
class MiniGameEnd : public NpcCommands {
protected:
  // Ends game g with result r; the requests, as hex without their
  // sequence number and check byte for request 110.
  std::vector<std::string> End(int32_t g, int32_t r) {
    scene().MiniGame = g;
    scene().MiniGameActive = 1;
    // This is the kind the end has to restore; the tests look for it afterwards.
    scene().SavedKind = skMap16;
    scene().Kind = skMiniGame;
    MiniGameResult = r;
    scene().EndMiniGame();
    std::vector<std::string> out;
    for (const std::string &q : TakeQueued()) {
      // 110 is 0x6E. Bytes 5 and 6 carry the two values under test, so only these are kept; other
      // requests are compared whole.
      if (static_cast<uint8_t>(q[0]) == 110)
        out.push_back("6E " + HexText(q.substr(5, 2)));
      else
        out.push_back(HexText(q));
    }
    return out;
  }
};

TEST_F(MiniGameEnd, ResultsAndRewardLines) {
  // For game 7 a result of 3 is reported as the pair 05 03. A result of 200 is held to 127, which
  // is 7F in the request and also the number in the message.
  const struct {
    int32_t game, result;
    Requests sent;
    const char *line;
  } cases[] = {
      {2, 4, {"6E 01 00", "8A 13", "24 05 01"}, "能力太差尚待加强"},
      {7, 3, {"6E 05 03", "8A 13", "24 05 01"}, "毒术熟练度加5"},
      {7, 200, {"6E 05 7F", "8A 13", "24 05 01"}, "毒术熟练度加127"},
      {49, 30, {"24 05 01"}, ""},
      {50, 1, {"8A 13", "24 05 01"}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.game);
    // Moves past the ten seconds after the previous end, or the report of this row would be held
    // back.
    zu_NowTime += 20000;
    note.systemLines.clear();
    EXPECT_EQ(End(c.game, c.result), c.sent);
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(scene().Kind, skMap16);
    EXPECT_EQ(scene().MiniGameTime, zu_NowTime);
  }
}

TEST_F(MiniGameEnd, ASecondEndWithinTenSecondsReportsNothing) {
  zu_NowTime += 20000;
  // 32 is the result 50 in hex.
  EXPECT_EQ(End(7, 50).front(), "6E 05 32");
  zu_NowTime += 9999;
  // Only the report is missing the second time; the end request and the dialogue request still
  // leave.
  EXPECT_EQ(End(7, 50), (Requests{"8A 13", "24 05 01"}));
}

TEST_F(MiniGameEnd, TheStartingEffectDecidesTheEndRequest) {
  zu_NowTime += 20000;
  Queue(18, 0);
  // The same game and result as in the table above, where no effect was queued and 8A 13 was sent
  // too.
  EXPECT_EQ(End(50, 1), Requests{"24 05 01"}) << "no end request for an effect of kind 18";
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(MiniGameEnd, SharkGamesOnlySayTheyEnded) {
  zu_NowTime += 20000;
  Queue(18, 0);
  const uint32_t before = scene().MiniGameTime;
  // Neither the dialogue request nor a report leaves, the effect stays in the queue and the time
  // of the last end is not renewed.
  EXPECT_EQ(End(58, 1), Requests{"8A 13"});
  EXPECT_EQ(scene().EffectCount, 1);
  EXPECT_EQ(scene().MiniGameTime, before);
}

TEST_F(MiniGameEnd, AGameMasterWinsThePaperGame) {
  zu_NowTime += 20000;
  GameMasterFlag = true;
  Queue(26, 0);
  End(26, 3);
  // The game ended with 3; for a game master the end raises the result to 10.
  EXPECT_EQ(MiniGameResult, 10);
  EXPECT_EQ(scene().EffectCount, 0);
  // The flag is global and would change the results of later tests.
  GameMasterFlag = false;
}

TEST_F(NpcCommands, TheNpcMenusSendTheirPicks) {
  TRav_Form form;
  Rav_Form = &form;
  struct Case {
    const char *what;
    int32_t command;
    std::function<void()> setup;
    int32_t line;
    Requests requests;
  };
  const Case cases[] = {
      {"a pill", 215, nullptr, 3, {"31 AF 01 03"}},
      // Pill 2 carried: the fourth line of the conversion list is pill 5.
      {"a conversion", 216, [this] { Give(37310); }, 4, {"31 AF 07 05"}},
      {"a conversion before the carried pill", 216, [this] { Give(37310); }, 1, {"31 AF 07 01"}},
      {"a token", 227, nullptr, 2, {"31 BD 02"}},
  };
  for (const Case &c : cases) {
    Reset();
    // The rows share one window, so it is closed and its flags are cleared before the next menu
    // opens.
    Rav_Form->CloseWindow();
    Rav_Form->Shown = false;
    Rav_Form->Visible = false;
    if (c.setup)
      c.setup();
    // What the command sends on opening the menu is taken out of the queue by Run and not looked
    // at, so only the request of the pick remains below.
    Run(19, c.command);
    ASSERT_TRUE(Rav_Form->OnChoose) << c.what;
    // Calls the menu's handler with the line number in place of a mouse click.
    Rav_Form->OnChoose(c.line);
    Requests sent;
    for (const std::string &r : TakeQueued())
      sent.push_back(HexText(r));
    EXPECT_EQ(sent, c.requests) << c.what;
  }
  Rav_Form = nullptr;
}

} // namespace
} // namespace zu::test
