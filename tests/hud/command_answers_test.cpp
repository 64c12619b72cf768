// The answers the command menu gives other parts (questions of server
// messages, map events and item use, school member prompts, picks, fireworks)
// and the picks and prompt answers that end commands and item uses.
#include <algorithm>
#include <memory>

#include "base/le.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/trav_mainwugon.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "scene/tdul_eventpack.h"
#include "scene/tparticlesystem.h"
#include "support/process.h"
#include "world/map/trav_fire.h"
#include "world/people/zu_car.h"
#include "world/people/zu_group.h"

using namespace zu;
using namespace zu::test;

namespace {

// A test changes the state an answer reads, calls the answer or pick on the command menu, and then
// compares the queued requests and the last system line. TakeQueued empties the queue it returns,
// so each check sees only what was sent since the previous one.
class Answers : public HudTest {
protected:
  void SetUp() override {
    // The base fixture goes first: the lines below already dereference the own role and the
    // records of players 20001 and 20002.
    HudTest::SetUp();
    RO = std::make_unique<TRO>();
    zu_SceneCtrl->SceneNo = 1;
    ownPlayer = MakeOwnRole(5000);
    // Three different school ids matter to the tests: the own 3 is shared by 20001 and not by
    // 20002, while 0, set by a test itself, stands for no school.
    ownPlayer->schoolId = 3;
    zu_PlayerManager->FindPlayer(20001)->schoolId = 3; // 阿飞, same school
    zu_PlayerManager->FindPlayer(20002)->schoolId = 7; // Lina, another
    AddItem(12001, "青钢剑", 2);
    AddItem(12002, "木棍", 7);
    // This is the one item registered with a fourth argument. The look-up test relies on it to get
    // the refusal for goods that cannot be auctioned, while the sword and the stick are accepted.
    AddItem(30010, "门派令", 9, 8);
    // Lines and requests left by the set-up are dropped here, otherwise the first check of a test
    // would find them in its result.
    note().SystemQueue.clear();
    TakeQueued();
  }
  void TearDown() override {
    // The title prompt creates this form on demand, so it exists only after some tests. It is
    // unregistered before it is deleted, because the window manager would otherwise keep a pointer
    // to freed memory.
    if (Rav_TextInputForm) {
      mh().UnregisterForm(Rav_TextInputForm);
      delete Rav_TextInputForm;
    }
    // The queues are worked off while RO and the base fixture's objects still exist, since pending
    // window work may refer to them.
    mh().ProcessQueues();
    RO.reset();
    HudTest::TearDown();
  }
  static Tzu_CommandForm &menu() { return *zu_CommandForm; }
  // Puts another character into the own character's scene at an offset in map pixels. Scene and
  // distance are what several picks check, so a test that changes the own scene afterwards has to
  // move this character too.
  Tzu_Man &AddMan(int32_t id, int32_t dx, int32_t dy) {
    Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
    m->RoleId = id;
    m->Scene = Own().Scene;
    m->X = Own().X + dx;
    m->Y = Own().Y + dy;
    return *m;
  }
  // Runs a pick with the object under the mouse.
  void PickOn(TObject *target, void (Tzu_CommandForm::*pick)()) {
    mh().Hover = target;
    (menu().*pick)();
    // The target may be a cart on the test's stack. Leaving it in Hover would give the window
    // manager a dangling pointer once the test returns.
    mh().Hover = nullptr;
  }
  // A spot pick at a map point (the view origin is 0, 0).
  void PickSpot(int32_t x, int32_t y, void (Tzu_CommandForm::*pick)()) {
    // With the origin at 0, 0 a map point and a mouse position are the same numbers. The mouse
    // stays there after the pick.
    mh().MouseX = x;
    mh().MouseY = y;
    (menu().*pick)();
  }
  Tzu_Player *ownPlayer = nullptr;
};

// Expected requests are written as the request number, the sub-code and then the operands. A
// refusal is not uniform: 49, 137 and 148/2 send a 2 for no, 138/18 and 161/6 stay silent, and
// 161/33 sends its request even when the answer is no.
TEST_F(Answers, YesNoAnswersSendTheirRequests) {
  menu().QuestionText = "青龙会";
  // These three fields hold the operands of 158/82, which its answer does not get as arguments.
  // The values differ, so a swapped order or a wrong width shows: 0x1234 and 7 go out as 16-bit
  // numbers, 9 as a single byte.
  menu().ItemAnswerValue1 = 0x1234;
  menu().ItemAnswerValue2 = 7;
  menu().ItemAnswerByte = 9;
  // Request 161/6 takes its player from this field; the 0 passed to AnswerHandOverHead does not
  // appear in the request.
  menu().SchoolActionTarget = 20001;
  const struct {
    const char *what;
    std::function<void()> answer;
    // An empty list means that the answer must send nothing at all, as with tags 5 and 0 of
    // request 137.
    std::vector<std::string> sent;
  } cases[] = {
      {"49 yes", [] { menu().AnswerRequest49(true, 77); }, {BytesOf({49, 1}) + I32(77)}},
      {"49 no", [] { menu().AnswerRequest49(false, 77); }, {BytesOf({49, 2}) + I32(77)}},
      {"137 tag 3", [] { menu().AnswerRequest137(false, 3); }, {BytesOf({137, 3, 2}) + "青龙会"}},
      {"137 tag 5", [] { menu().AnswerRequest137(true, 5); }, {}},
      {"137 tag 0", [] { menu().AnswerRequest137(true, 0); }, {}},
      {"138/12", [] { menu().AnswerRequest138Sub12(true, 8); }, {BytesOf({138, 12}) + I32(8) + BytesOf({1})}},
      {"148/2", [] { menu().AnswerRequest148Sub2(false, 9); }, {BytesOf({148, 2}) + I32(9) + BytesOf({2})}},
      {"138/18 yes", [] { menu().AnswerRequest138Sub18(true, 0); }, {BytesOf({138, 18})}},
      {"138/18 no", [] { menu().AnswerRequest138Sub18(false, 0); }, {}},
      {"158/72", [] { menu().AnswerRequest158Sub72(true, 0); }, {BytesOf({158, 72})}},
      {"158/82",
       [] { menu().AnswerRequest158Sub82(true, 0); },
       {BytesOf({158, 82}) + U16(0x1234) + U16(7) + BytesOf({9})}},
      {"161/33", [] { menu().AnswerRequest161Sub33(false, 0); }, {BytesOf({161, 33})}},
      {"161/6", [] { menu().AnswerHandOverHead(true, 0); }, {BytesOf({161, 6}) + I32(20001)}},
      {"161/6 no", [] { menu().AnswerHandOverHead(false, 0); }, {}},
  };
  for (const auto &c : cases) {
    c.answer();
    EXPECT_EQ(TakeQueued(), c.sent) << c.what;
  }
}

// Here the answers are reached the long way: an effect of kind 19 opens the yes/no window for a
// command number, and the window's own Confirm or Cancel must lead to the right request. Command
// 83 thus ends in the same 138/18 as AnswerRequest138Sub18, and 133 in 158/72.
TEST_F(Answers, NpcServiceQuestionsAnswerThroughTheMenu) {
  AddItem(40787, "武功手札", 18);
  // A failed grant stops the test here, so a missing item cannot be mistaken for a fault in the
  // answers.
  ASSERT_EQ(zu_Role->AddItem(40787, 1, 0, 0), 1);
  zu_Role->Money = 3000000;
  const struct {
    const char *what;
    int32_t command;
    bool yes;
    std::vector<std::string> sent;
  } cases[] = {
      {"record the art", 57, true, {BytesOf({152, 5})}}, {"record refused", 57, false, {}},
      {"paid divorce", 83, true, {BytesOf({138, 18})}},  {"explosive ship", 133, true, {BytesOf({158, 72})}},
      {"explosive ship refused", 133, false, {}},
  };
  for (const auto &c : cases) {
    TDul_Effect *e = zu_SceneCtrl->AddEffect(nullptr);
    e->Kind = 19;
    e->Value2 = c.command;
    zu_SceneCtrl->RunEffect();
    // Whatever running the effect sent is discarded, so the check below covers the answer alone.
    TakeQueued();
    // The window is shared by all cases. Without this check, Confirm would act on whatever
    // question was there before.
    ASSERT_TRUE(zu_OKCancelForm->Visible) << c.what;
    c.yes ? zu_OKCancelForm->Confirm() : zu_OKCancelForm->Cancel();
    EXPECT_EQ(TakeQueued(), c.sent) << c.what;
    // Finishes the window work of this question before the next case opens the same window again.
    mh().ProcessQueues();
  }
}

// The steps change one condition at a time and put it back, so each result has a single cause.
// Refusing and accepting share request 45 and differ in the second byte, 0 or 1, followed by the
// inviter's id.
TEST_F(Answers, TeamInvitationAnswers) {
  Tzu_Man &inviter = AddMan(20001, 40, 0);
  menu().AnswerTeamInvite(false, 20001);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({45, 0}) + I32(20001)});
  // Accepting on horseback is turned into a refusal: the inviter gets the same 45/0 as for a plain
  // no, and the player gets a line that explains it.
  Own().Riding = 1;
  menu().AnswerTeamInvite(true, 20001);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({45, 0}) + I32(20001)});
  EXPECT_EQ(LastSystemText(), "骑马不可组队");
  Own().Riding = 0;
  // With the inviter in this animation the acceptance is dropped without any request, unlike the
  // riding case, which still tells the inviter no.
  inviter.Anim = 2;
  menu().AnswerTeamInvite(true, 20001);
  EXPECT_TRUE(TakeQueued().empty());
  inviter.Anim = 0;
  menu().AnswerTeamInvite(true, 20001);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({45, 1}) + I32(20001)});
}

// The title takes two prompts. The first answer turns a name into a player id and opens the
// second, whose confirmation sends 161/13 with that id and the typed title.
TEST_F(Answers, SchoolTitleAsksForTheTitleWithAnEightByteEditor) {
  menu().AnswerSchoolTitleTarget(true, "无名");
  EXPECT_EQ(LastSystemText(), "此人不在线上");
  menu().AnswerSchoolTitleTarget(true, "Lina");
  EXPECT_EQ(LastSystemText(), "此人非本门派");
  // Both refusals above must end before the second prompt is created.
  EXPECT_EQ(Rav_TextInputForm, nullptr);
  menu().AnswerSchoolTitleTarget(true, "阿飞");
  ASSERT_NE(Rav_TextInputForm, nullptr);
  // Chinese characters take two bytes each in these strings, so the limit of 8 leaves room for
  // four of them.
  EXPECT_EQ(Rav_TextInputForm->Editor->MaxLength, 8);
  // The id is held here while the title is being typed, because the second prompt only delivers
  // the title.
  EXPECT_EQ(menu().SchoolActionTarget, 20001);
  Rav_TextInputForm->Editor->Text = "护法";
  Rav_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({161, 13}) + I32(20001) + "护法"});
}

TEST_F(Answers, WarningAMemberChecksOnlyKnownPlayers) {
  // Makes 阿飞 the own master. He is also a school fellow, so he passes the school check and is
  // stopped by the master check alone.
  zu_Role->MasterRoleId = 20001;
  // A name that is not among the known players cannot be checked and is sent as typed, cut to 16
  // bytes: twenty letters leave as sixteen. The three known names each meet their own refusal and
  // send nothing.
  const struct {
    std::string name, line;
    std::vector<std::string> sent;
  } cases[] = {
      {"Lina", "此人非本门派", {}},
      {"少侠", "掌门不能警告自己", {}},
      {"阿飞", "不能警告自己的师父", {}},
      {"无名", "", {BytesOf({161, 26}) + "无名"}},
      {std::string(20, 'a'), "", {BytesOf({161, 26}) + std::string(16, 'a')}},
  };
  for (const auto &c : cases) {
    // LastSystemText would otherwise still return the refusal of the case before, and the cases
    // that expect no line would fail.
    note().SystemQueue.clear();
    menu().AnswerWarnMember(true, c.name);
    EXPECT_EQ(LastSystemText(), c.line) << c.name;
    EXPECT_EQ(TakeQueued(), c.sent) << c.name;
  }
  // Lifting a warning does not apply the master check: the same 阿飞 who was refused above goes
  // through here.
  menu().AnswerUnwarnMember(true, "阿飞");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({161, 30}) + "阿飞"});
}

// Entering the name only opens the yes/no question. The request leaves on Confirm and takes the
// player from SchoolActionTarget, which the name prompt filled in.
TEST_F(Answers, HandOverAsksBeforeSending) {
  menu().AnswerHandOverTarget(true, "阿飞");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要把掌门的位置让给阿飞(会扣名声喔)");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({161, 6}) + I32(20001)});
}

// The head's title and hand-over prompts aim only at a player online and of
// the own school; a refusal names which it is not and aims at nobody.
TEST_F(Answers, SchoolPromptsAimOnlyAtOnlineFellows) {
  using Prompt = void (Tzu_CommandForm::*)(bool, const std::string &);
  // The two prompts take the same arguments, so one table of member pointers drives both. A target
  // of 0 means that the refusal left nobody selected.
  const struct {
    Prompt prompt;
    std::string name, line;
    int32_t target;
  } cases[] = {
      {&Tzu_CommandForm::AnswerSchoolTitleTarget, "无名", "此人不在线上", 0},
      {&Tzu_CommandForm::AnswerSchoolTitleTarget, "Lina", "此人非本门派", 0},
      {&Tzu_CommandForm::AnswerSchoolTitleTarget, "阿飞", "", 20001},
      {&Tzu_CommandForm::AnswerHandOverTarget, "无名", "此人不在线上", 0},
      {&Tzu_CommandForm::AnswerHandOverTarget, "Lina", "此人非本门派", 0},
      {&Tzu_CommandForm::AnswerHandOverTarget, "阿飞", "", 20001},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    // An accepted name leaves 20001 behind, so the field is reset to let the refusals of the next
    // prompt show that they do not set it.
    menu().SchoolActionTarget = 0;
    (menu().*c.prompt)(true, c.name);
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(menu().SchoolActionTarget, c.target);
    // Even an accepted name sends nothing yet, since both prompts only lead on to a second
    // question.
    EXPECT_TRUE(TakeQueued().empty());
  }
}

TEST_F(Answers, LoveMessageNeedsTheSpouseInsideTheCircle) {
  zu_Role->SpouseId = 20001;
  ownPlayer->shape = 1;
  // 86 to the side is just out of reach, while 85 to the side and 40 down is accepted below. That
  // second spot is about 94 away in a straight line, so the limit is not a plain distance.
  Tzu_Man &spouse = AddMan(20001, 86, 0);
  Tzu_Player *record = zu_PlayerManager->FindPlayer(20001);
  spouse.Player = record;
  record->shape = 130;
  PickOn(&spouse, &Tzu_CommandForm::PickSpouseForLove);
  EXPECT_EQ(LastSystemText(), "对方要站在圈圈内");
  // The failed pick also sends 163/11, the same request that CancelCursorCommand sends.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({163, 11})});
  spouse.X = Own().X + 85;
  spouse.Y = Own().Y + 40;
  PickOn(&spouse, &Tzu_CommandForm::PickSpouseForLove);
  EXPECT_EQ(LastSystemText(), "爱的讯息已送出，请耐心等候");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({163, 9}) + I32(20001)});
  // The spouse still stands inside the circle, so the refusal comes from the shape alone, which
  // now equals the own character's 1.
  record->shape = 1;
  PickOn(&spouse, &Tzu_CommandForm::PickSpouseForLove);
  EXPECT_EQ(LastSystemText(), "请选择适当人选");
  spouse.Player = nullptr;
  Tzu_Man &other = AddMan(20002, 10, 0);
  PickOn(&other, &Tzu_CommandForm::PickSpouseForLove);
  EXPECT_EQ(LastSystemText(), "对方必须是自己的配偶");
}

// The item decides both the sub-code and the place: 37013 goes off without regard to the mouse,
// 37006 needs a mouse position on the map, and 37005 sends nothing through this call.
TEST_F(Answers, FireworksAtTheOwnPositionAndAtTheMouse) {
  menu().LaunchFirework(37013, 5, 6);
  std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The seven bytes are 142, 5, the item, the second argument as 16 bits and the third as one
  // byte. What follows them is not compared.
  EXPECT_EQ(sent[0].substr(0, 7), BytesOf({142, 5}) + U16(37013) + U16(5) + BytesOf({6}));
  mh().MouseX = 0;
  mh().MouseY = 100;
  menu().LaunchFirework(37006, 5, 6);
  EXPECT_TRUE(TakeQueued().empty()) << "a mouse at the map's left edge sends nothing";
  // Only the x position changes; the y of 100 set above stays, so the left edge was what held the
  // previous launch back.
  mh().MouseX = 10;
  menu().LaunchFirework(37006, 5, 6);
  sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({142, 1}));
  menu().LaunchFirework(37005, 5, 6);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(Answers, ATextFireworkBurstsSevenRocketsAtTheOwnPositionWhenAPlaceIsFree) {
  ASSERT_NE(ParticleSystem, nullptr); // the scene controller's
  // Filling all ten places first shows that a full table stops both the request and the rockets,
  // not just one of the two.
  for (auto &f : CharFireSlots.Fires)
    f = std::make_unique<TRav_LetCharFire>();
  menu().LaunchFirework(37012, 5, 6);
  EXPECT_TRUE(TakeQueued().empty()) << "all ten places in use: nothing happens";
  EXPECT_EQ(ParticleSystem->ParticleCount, 0u);
  // Place 4 is now the only free one, so the new fire must land there. A launch that always took
  // the first place would fail the check below.
  CharFireSlots.Fires[4].reset();
  menu().LaunchFirework(37012, 5, 6);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({142, 2}));
  EXPECT_EQ(ParticleSystem->ParticleCount, 7u);
  ASSERT_NE(CharFireSlots.Fires[4], nullptr);
  EXPECT_EQ(CharFireSlots.Fires[4]->Mode, 2);
  EXPECT_EQ(CharFireSlots.Fires[4]->X, Own().X);
  // CharFireSlots is global and outlives the test. Fires left in it would take places away from
  // later launches in the same process.
  for (auto &f : CharFireSlots.Fires)
    f.reset();
  CharFireSlots.Active = false;
}

TEST_F(Answers, CancellingACursorCommand) {
  // Any running cursor command will do; 44 only has to differ from the resting shape 0.
  zu_Cursor->SetShape(44);
  menu().CancelCursorCommand();
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({163, 11})});
}

TEST_F(Answers, RoleDeletedEndsTheGame) {
  menu().AnswerRoleDeleted();
  EXPECT_TRUE(zu_StageCtrl->gameWindowClosing);
}

// ---- picks and prompts ----

TEST_F(Answers, CapturingASchoolEnemyChecksInOrder) {
  // Each step removes the reason for the previous refusal, so the lines appear in the order of the
  // checks: inn, then target, then own school.
  Tzu_Man &enemy = AddMan(20002, 40, 0);
  zu_SceneCtrl->SceneNo = 1309;
  Own().Scene = 1309;
  enemy.Scene = 1309;
  PickOn(&enemy, &Tzu_CommandForm::EnemyPicked);
  EXPECT_EQ(LastSystemText(), "客栈内无法攻击");
  // Only the characters leave the inn; the scene controller still says 1309. The later picks get
  // past the inn check all the same, so it goes by the characters' scene.
  Own().Scene = enemy.Scene = 1;
  PickOn(&Own(), &Tzu_CommandForm::EnemyPicked);
  EXPECT_EQ(LastSystemText(), "欲抓拿门派公敌请点选玩家");
  ownPlayer->schoolId = 0;
  PickOn(&enemy, &Tzu_CommandForm::EnemyPicked);
  EXPECT_EQ(LastSystemText(), "你目前未加入任何门派，不可使用抓拿公敌指令");
  EXPECT_TRUE(TakeQueued().empty());
  ownPlayer->schoolId = 3;
  PickOn(&enemy, &Tzu_CommandForm::EnemyPicked);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({139, 3}) + I32(20002)});
  // What is remembered is the character's index in the manager, not the player id that was sent.
  EXPECT_EQ(menu().EnemySlot, zu_ManManager->IndexOfId(20002));
}

// The two talismans that undo an art on another player differ only in
// their sub-code; both remember a known player's name for the answer.
TEST_F(Answers, TalismanTargetsSendTheirCodeAndRememberTheName) {
  Tzu_Man &lina = AddMan(20002, 40, 0);
  const struct {
    void (Tzu_CommandForm::*pick)();
    uint8_t code;
  } cases[] = {{&Tzu_CommandForm::ArtTargetPicked, 12}, {&Tzu_CommandForm::ArtTargetPicked2, 23}};
  for (const auto &c : cases) {
    // Without this the second talisman would pass on the name that the first one stored.
    menu().RememberedName.clear();
    PickOn(nullptr, c.pick);
    EXPECT_TRUE(TakeQueued().empty()) << int{c.code};
    PickOn(&lina, c.pick);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({148, c.code}) + I32(20002)});
    EXPECT_EQ(menu().RememberedName, "Lina") << int{c.code};
  }
}

TEST_F(Answers, OnlyConvoysAndRichPassengersCartsCanBeRobbed) {
  Tzu_Man &owner = AddMan(20002, 40, 0);
  // An empty line means that the text is not compared, so the carts that may not be robbed only
  // have to leave the question unasked.
  struct Case {
    uint32_t kind;
    int32_t scene;
    uint32_t combatExp;
    const char *line;
    bool asked;
  };
  // Robbing needs a combat experience of 100000 (equal passes).
  for (const Case c :
       {Case{47085, 1, 100000, "", true}, Case{51204, 1, 100000, "", true}, Case{47037, 1, 100000, "", false},
        Case{43001, 1, 100000, "", false}, Case{47085, 3309, 100000, "客栈内无法攻击", false},
        Case{47085, 1, 99999, "实战经验不足100000,无法劫镖", false},
        Case{47085, 3309, 99999, "实战经验不足100000,无法劫镖", false}}) {
    zu_Role->CombatExp = c.combatExp;
    // The cart is handed its owner at construction. It lives for one case only, and PickOn clears
    // the hover before it is destroyed.
    Tzu_Car cart(&owner);
    cart.SetKind(c.kind);
    zu_SceneCtrl->SceneNo = c.scene;
    // Scene controller and both characters move together, so a case is wholly inside the inn or
    // wholly outside it. The last case fails both conditions and gets the experience line, which
    // shows that experience is checked before the inn.
    Own().Scene = owner.Scene = static_cast<uint16_t>(c.scene);
    note().SystemQueue.clear();
    // The window keeps its last text, so a question asked by one case would count for the next.
    zu_OKCancelForm->Question.clear();
    PickOn(&cart, &Tzu_CommandForm::PickPkTarget);
    EXPECT_EQ(zu_OKCancelForm->Question == "是否要劫走玩家的镖?", c.asked) << c.kind;
    if (*c.line) {
      EXPECT_EQ(LastSystemText(), c.line);
    }
  }
  Own().Scene = owner.Scene = 1;
  zu_SceneCtrl->SceneNo = 1;
}

TEST_F(Answers, APlayerLeadingAConvoyIsRobbedOnlyWithTheCombatExperience) {
  Tzu_Man &owner = AddMan(20002, 40, 0);
  // The character owns this cart, so resetting the pointer below is enough to end the convoy.
  owner.EscortCart = std::make_unique<Tzu_Car>(&owner);
  owner.EscortCart->SetKind(47085);
  zu_Role->CombatExp = 99999;
  zu_Cursor->SetShape(2);
  // The mouse is over the player, not the cart, and the cart's condition still applies because the
  // player leads it.
  PickOn(&owner, &Tzu_CommandForm::PickPkTarget);
  EXPECT_EQ(LastSystemText(), "实战经验不足100000,无法劫镖");
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  // A player without a convoy needs no experience.
  owner.EscortCart.reset();
  note().SystemQueue.clear();
  // The cursor command is set up afresh, since a pick may already have ended it.
  zu_Cursor->SetShape(2);
  PickOn(&owner, &Tzu_CommandForm::PickPkTarget);
  // The experience is still 99999, so the missing cart alone makes the difference. What the pick
  // says instead is left open.
  EXPECT_NE(LastSystemText(), "实战经验不足100000,无法劫镖");
}

// The questions before robbing a cart or attacking a player stop the own
// character where it stands and let go of the cursor first.
TEST_F(Answers, AttackQuestionsStopTheOwnCharacterAndLetGoOfTheCursor) {
  Tzu_Man &owner = AddMan(20002, 40, 0);
  // Exactly the required experience, so the cart case gets as far as its question.
  zu_Role->CombatExp = 100000;
  Tzu_Car cart(&owner);
  cart.SetKind(47085);
  const struct {
    const char *question;
    TObject *target;
  } cases[] = {{"是否要劫走玩家的镖?", &cart}, {"PK其它玩家会有严重后果，确定要攻击吗？", &owner}};
  for (const auto &c : cases) {
    // A destination 200 away makes the character walk. Stopping shows as a destination equal to
    // the current position.
    Own().DestX = Own().X + 200;
    // The first case ends with the cursor at 0, so the second has to pick it up again.
    zu_Cursor->SetShape(2);
    zu_OKCancelForm->Question.clear();
    PickOn(c.target, &Tzu_CommandForm::PickPkTarget);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question);
    EXPECT_EQ(Own().DestX, Own().X) << c.question;
    EXPECT_EQ(zu_Cursor->Shape, 0) << c.question;
  }
}

// The trade and rapport picks invite the picked player by its own request;
// the own character or nothing under the mouse sends nothing.
TEST_F(Answers, TradeAndRapportPicksInviteThePickedPlayer) {
  Tzu_Man &other = AddMan(20002, 40, 0);
  TakeQueued();
  const struct {
    const char *name;
    void (Tzu_CommandForm::*pick)();
    void (Tzu_MsgSender::*invite)(int64_t);
  } cases[] = {{"trade", &Tzu_CommandForm::PickTradeTarget, &Tzu_MsgSender::SendTradeInvite},
               {"rapport", &Tzu_CommandForm::PickRapportTarget, &Tzu_MsgSender::SendCombinationInvite}};
  for (const auto &c : cases) {
    (zu_MsgSender.get()->*c.invite)(20002);
    // The expected bytes come from the sender itself, so the test ties each pick to its invitation
    // without fixing the layout of the request.
    const std::vector<std::string> expected = TakeQueued();
    // If the sender queued nothing, the comparison below would also hold for a pick that does
    // nothing.
    ASSERT_EQ(expected.size(), 1u) << c.name;
    PickOn(&other, c.pick);
    EXPECT_EQ(TakeQueued(), expected) << c.name;
    for (TObject *none : {static_cast<TObject *>(&Own()), static_cast<TObject *>(nullptr)}) {
      PickOn(none, c.pick);
      EXPECT_TRUE(TakeQueued().empty()) << c.name;
    }
  }
}

TEST_F(Answers, SpotPlacementsByReachAndShortcutSlot) {
  // 300 px to the right on the same height: a campfire is near enough, a
  // pumpkin is not.
  zu_Cursor->ShortcutSlot = 255;
  // The own character stands at 400, 300, so the request carries 700 and 300. Slot 255 marks a use
  // that did not come from the shortcut bar.
  PickSpot(Own().X + 300, Own().Y, &Tzu_CommandForm::CampfireSpotPicked);
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({152, 16}) + U16(static_cast<uint16_t>(Own().X + 300)) + U16(300)});
  zu_Cursor->SetShape(59);
  PickSpot(Own().X + 300, Own().Y, &Tzu_CommandForm::PumpkinSpotPicked);
  EXPECT_EQ(LastSystemText(), "距离太远");
  EXPECT_TRUE(TakeQueued().empty());
  // A spot out of reach ends the command even for a use from the inventory, whereas a successful
  // placement from there keeps the cursor, as checked next.
  EXPECT_EQ(zu_Cursor->Shape, 0);
  // From the inventory the cursor stays; from the shortcut bar the slot
  // empties and the cursor resets.
  zu_Cursor->SetShape(59);
  PickSpot(Own().X + 50, Own().Y + 50, &Tzu_CommandForm::PumpkinSpotPicked);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({152, 90}) + U16(450) + U16(350)});
  EXPECT_EQ(zu_Cursor->Shape, 59);
  // Slot 2 gets a pumpkin so that emptying it can be seen; the placement is the same as before
  // apart from the slot.
  zu_Role->Shortcut[2].ItemId = 37300;
  zu_Role->Shortcut[2].Filled = 1;
  zu_Cursor->ShortcutSlot = 2;
  PickSpot(Own().X + 50, Own().Y + 50, &Tzu_CommandForm::PumpkinSpotPicked);
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_EQ(zu_Role->Shortcut[2].ItemId, 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

// Points DataRoot at a private folder that holds a history file with one known name, so that the
// tests can compare the whole file after each look-up.
class LookUp : public Answers {
protected:
  void SetUp() override {
    Answers::SetUp();
    // A folder of each test's own: the shards of this program run side by
    // side, and two look-ups sharing one file would read each other's lines.
    root = test::FreshTestFolder(std::string("command_lookup_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "/";
    // DataRoot is global and must be put back in TearDown, or later tests would read and write in
    // this folder.
    saved = DataRoot;
    DataRoot = root;
    // Paths are joined by plain concatenation, which is why root carries its own trailing slash.
    // The folder has to exist before the file is written.
    ForceDirectories(root + "prlfile");
    WriteWholeFile(root + "prlfile/LookUpItem.txt", "木棍\r\n");
  }
  void TearDown() override {
    DataRoot = saved;
    Answers::TearDown();
  }
  // A missing file reads as empty, so a test fails on the comparison instead of on a read without
  // a value.
  std::string File() const { return ReadWholeFile(root + "prlfile/LookUpItem.txt").value_or(""); }
  std::string root, saved;
};

TEST_F(LookUp, NewNamesGoFirstAndKnownOnesLeaveTheFile) {
  menu().LookUpItemEntered(true, "木棍");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({148, 17}) + U16(12002)});
  // A name that is already listed is searched again but not written a second time.
  EXPECT_EQ(File(), "木棍\r\n");
  menu().LookUpItemEntered(true, "青钢剑");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({148, 17}) + U16(12001)});
  // A new name goes in front, so the file runs from newest to oldest, one name per line with CR
  // LF.
  EXPECT_EQ(File(), "青钢剑\r\n木棍\r\n");
  EXPECT_EQ(menu().LookUpText, "青钢剑");
}

// A zero is recognised with blanks around it and sends item 0, while a name must match exactly:
// one leading blank makes the stick unknown. Empty input neither sends nor complains.
TEST_F(LookUp, RefusalsAndTheFreeCancel) {
  const struct {
    std::string text, line;
    std::vector<std::string> sent;
  } cases[] = {
      {" 0 ", "", {BytesOf({148, 17}) + U16(0)}},
      {" 木棍", "无此物品", {}},
      {"门派令", "所查询的物品是不可拍卖的", {}},
      {"", "", {}},
  };
  for (const auto &c : cases) {
    note().SystemQueue.clear();
    menu().LookUpItemEntered(true, c.text);
    EXPECT_EQ(LastSystemText(), c.line) << c.text;
    EXPECT_EQ(TakeQueued(), c.sent) << c.text;
  }
  // No case adds to the file, not even the zero, although it does send a request.
  EXPECT_EQ(File(), "木棍\r\n");
}

TEST_F(Answers, WishOfOnlyBlanksIsIgnoredAndTheLimitReturns) {
  // The limit of 40 is a value the call has to change; it comes back as 16 even though the wish is
  // rejected.
  zu_TextInputForm->Editor->SetMaxLength(40);
  // Two-byte wide blanks around a plain one: both kinds count as blank, so the wish is empty and
  // no cursor command starts.
  menu().WishTextEntered(true, "\xA1\xA1 \xA1\xA1");
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 16);
  menu().WishTextEntered(true, "平安");
  // The wish is stored in the same field that the talisman picks use for a player's name, and the
  // cursor then waits for the next pick.
  EXPECT_EQ(menu().RememberedName, "平安");
  EXPECT_EQ(zu_Cursor->Shape, 58);
}

TEST_F(Answers, TheFinderSearchesAKnownPlayerAndSpendsOneOfItsQuality) {
  AddItem(48021, "寻人符", 18);
  // Two finders that differ only in quality, 5 and 7. The one to spend is chosen by
  // UsedItemQuality, which the use of the item has to set before the question is answered.
  ASSERT_EQ(zu_Role->AddItem(48021, 1, 5, 0), 1);
  ASSERT_EQ(zu_Role->AddItem(48021, 1, 7, 0), 1);
  menu().UsedItemQuality = 7;
  menu().AskPersonToFind(false, "Lina");
  EXPECT_TRUE(TakeQueued().empty());
  menu().AskPersonToFind(true, "nobody");
  // An unknown name ends before the item is touched, so both finders are still there for the last
  // step.
  EXPECT_EQ(LastSystemText(), "此人目前不在线上");
  EXPECT_TRUE(TakeQueued().empty());
  menu().AskPersonToFind(true, "Lina");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({163, 14}) + I32(20002) + BytesOf({7})});
  EXPECT_EQ(zu_Role->CountItem(48021), 1);
  const int32_t bag = Tzu_Role::BagOfItem(48021);
  bool otherStays = false;
  // Only the first UsedCount places of a bag are in use; anything beyond them must not be read as
  // an item.
  for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i)
    otherStays = otherStays || (zu_Role->Bags[bag][i].ItemId == 48021 && zu_Role->Bags[bag][i].Extra == 5);
  EXPECT_TRUE(otherStays) << "the finder of the other quality stays";
}

TEST_F(Answers, HuntingSendsThePendingItem) {
  // The item being used waits in these fields while the name is typed, and the request repeats all
  // three after the target's id.
  zu_Role->PendingItemId = 48036;
  zu_Role->PendingItemValue = 3;
  zu_Role->PendingItemExtra = 4;
  menu().HuntNameEntered(true, "少侠");
  EXPECT_TRUE(TakeQueued().empty());
  // The own name is dropped without a word, unlike an unknown name, which gets a line.
  EXPECT_EQ(LastSystemText(), "");
  // Names are compared with their case, so this is not the known player Lina.
  menu().HuntNameEntered(true, "lina");
  EXPECT_EQ(LastSystemText(), "lina不在线上...");
  menu().HuntNameEntered(true, "Lina");
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({158, 87}) + I32(20002) + U16(48036) + U16(3) + BytesOf({4})});
}

TEST_F(Answers, FireworkTextCancelGivesTheShortcutBack) {
  zu_Cursor->ShortcutSlot = 4;
  menu().FireworkTextEntered(false, "");
  // The slot had nothing put into it by this test, so the item and its 200 can only come from the
  // cancel.
  EXPECT_EQ(zu_Role->Shortcut[4].ItemId, 37012);
  EXPECT_EQ(zu_Role->Shortcut[4].Extra, 200);
  menu().FireworkTextEntered(true, "福");
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({142, 2}));
  // The text closes the request; one Chinese character is the last two bytes.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "福");
}

TEST_F(Answers, CreateArtLevelReportsTheFirstShortColumn) {
  Tzu_Role &r = *zu_Role;
  // Each value is exactly the minimum for level 1, so equal passes and the result is 0. Level 2
  // already fails on the first column.
  r.CombatExp = 5000000;
  r.AdvSkills[5].Level = 60;
  r.Fame = 2000;
  r.JianghuExp = 2000;
  r.Insight = 45;
  r.LearningPoints = 65200;
  EXPECT_EQ(CheckCreateArtLevel(1), 0);
  EXPECT_EQ(CheckCreateArtLevel(2), 1);
  const struct {
    std::function<void()> lower;
    int32_t column;
  } cases[] = {{[&] { r.CombatExp = 4999999; }, 1}, {[&] { r.AdvSkills[5].Level = 59; }, 2},
               {[&] { r.Fame = 1999; }, 3},         {[&] { r.JianghuExp = 1999; }, 4},
               {[&] { r.Insight = 44; }, 5},        {[&] { r.LearningPoints = 65199; }, 6}};
  // The lowered values stay lowered, so the table runs backwards. After column 6 falls short,
  // column 5 joins it and must be the one reported, and so on up to 1. Run forwards, every step
  // after the first would still report 1.
  for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
    it->lower();
    EXPECT_EQ(CheckCreateArtLevel(1), it->column);
  }
}

TEST_F(Answers, SelfChallengeStartsTheBoutOrGivesUp) {
  menu().SelfChallengeAnswered(true, 1);
  EXPECT_EQ(menu().ArtClassCode, 14);
  std::vector<std::string> sent = TakeQueued();
  // Accepting sends two requests, the answer itself and one that starts with 48. Only the first
  // byte of the second is compared.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BytesOf({150, 13, 1}));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 48);
  EXPECT_EQ(zu_SceneCtrl->BattlePending, 1);
  // Giving up closes the waiting weapon-kind window, with one cancel only.
  Rav_MainWugon = std::make_unique<TRav_MainWugon>(2, 1);
  menu().SelfChallengeAnswered(false, 1);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 10})});
  EXPECT_FALSE(Rav_MainWugon);
  // Kind 1 gave code 14; a kind such as 7 that has no code gives 0.
  menu().SelfChallengeAnswered(true, 7);
  EXPECT_EQ(menu().ArtClassCode, 0);
}

TEST_F(Answers, SparInvitationsWaitAndCancelAloneAndAsATeam) {
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  AddItem(37840, "生死帖", 21);
  Tzu_Man &rival = AddMan(20002, 40, 0);
  Tzu_Man &mate = AddMan(20001, 0, 40);
  // A group is keyed by its leader's id, so a group under 20001 with the own character added makes
  // it a member, and a group under 5000 makes it the leader. The leader needs at least one mate
  // for the invitation.
  enum Team { kAlone, kMember, kLeaderAlone, kLeaderWithMate };
  // `invite` and `withdraw` are the sub-codes of request 155 sent by the
  // pick (with the rival's id) and by the wait's end; 0 sends nothing.
  const struct {
    const char *what;
    Team team;
    int32_t scene;
    bool card;
    std::string line, question;
    int32_t cancelLeft;
    int invite, withdraw;
  } cases[] = {
      {"alone", kAlone, 1, false, "", "等待对方回应中", 70, 20, 22},
      {"duel stage without a card", kAlone, 2807, false, "", "没有生死帖，无法进行生死擂台赛", 70, 0, 22},
      {"duel stage with a card", kAlone, 2807, true, "", "等待对方回应中，需扣除一张生死帖", 70, 20, 22},
      {"a member", kMember, 1, false, "你不是队长", "", 0, 0, 0},
      {"a leader without members", kLeaderAlone, 1, false, "人数不对", "", 0, 0, 0},
      {"a leader", kLeaderWithMate, 1, false, "", "等待对方回应中", 100, 23, 25},
  };
  // Builds the expected list for a sub-code of request 155. The invitation carries the rival's id,
  // the withdrawal carries nothing after its sub-code.
  auto contest = [](int subCode, const std::string &data) {
    return subCode == 0 ? std::vector<std::string>{} : std::vector<std::string>{BytesOf({155, subCode}) + data};
  };
  for (const auto &c : cases) {
    zu_SceneCtrl->SceneNo = c.scene;
    // Removes the card that an earlier case may have left, so the card column alone decides
    // whether there is one.
    zu_Role->ClearItems();
    if (c.card) {
      ASSERT_EQ(zu_Role->AddItem(37840, 1, 0, 0), 1);
    }
    // The manager is shared by the cases, and a group from an earlier one would change the own
    // role's standing.
    zu_GroupManager->Clear();
    if (c.team == kMember) {
      zu_GroupManager->AddGroup(20001, "七侠");
      zu_GroupManager->AddMemberByKey(20001, &Own());
    } else if (c.team != kAlone) {
      zu_GroupManager->AddGroup(5000, "七侠");
      if (c.team == kLeaderWithMate)
        zu_GroupManager->AddMemberByKey(5000, &mate);
    }
    note().SystemQueue.clear();
    Rav_OKCancelForm->Question.clear();
    // Any shape other than 105 will do here, since that one turns the pick into a duel invitation.
    zu_Cursor->Shape = 1;
    PickOn(&rival, &Tzu_CommandForm::PickSparTarget);
    EXPECT_EQ(LastSystemText(), c.line) << c.what;
    EXPECT_EQ(TakeQueued(), contest(c.invite, I32(20002))) << c.what;
    // The refused cases open no window, so there is nothing to time out or to cancel.
    if (c.question.empty()) {
      EXPECT_EQ(Rav_OKCancelForm->Question, "") << c.what << ": no wait";
      continue;
    }
    ASSERT_TRUE(Rav_OKCancelForm->Visible) << c.what;
    EXPECT_EQ(Rav_OKCancelForm->Question, c.question) << c.what;
    EXPECT_EQ(Rav_OKCancelForm->ShowSeconds, 1) << c.what << ": the countdown shows";
    // The player can only withdraw while waiting, so Cancel stands alone.
    EXPECT_FALSE(Rav_OKCancelForm->OKButton->Visible) << c.what;
    EXPECT_EQ(Rav_OKCancelForm->CancelButton->Left, c.cancelLeft) << c.what;
    // The countdown's end presses Cancel.
    zu_NowTime += 61000;
    // The clock has just jumped by 61000, and drawing the window is what notices that the time is
    // up. The withdrawal must therefore appear without any click.
    Rav_OKCancelForm->Render(mh());
    EXPECT_EQ(TakeQueued(), contest(c.withdraw, "")) << c.what;
    // Lets the closed window finish before the next case opens it again.
    mh().ProcessQueues();
  }
  // The other tests run without a group manager, so this one does not leave its own behind.
  zu_GroupManager.reset();
}

// With the challenge cursor (shape 105) the spar pick sends the duel
// invitation 193/7/1 with the rival's id and waits for the answer; in a team
// it sends nothing.
TEST_F(Answers, ChallengeCursorSendsTheDuelInvitation) {
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  Tzu_Man &rival = AddMan(20002, 40, 0);
  zu_Cursor->Shape = 105;
  PickOn(&rival, &Tzu_CommandForm::PickSparTarget);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({193, 7, 1}) + I32(20002)});
  EXPECT_TRUE(zu_Role->waitingAnswer);
  ASSERT_TRUE(Rav_OKCancelForm->Visible);
  EXPECT_EQ(Rav_OKCancelForm->Question, "等待对方回应中，需扣除一张比武帖");
  // Window and flag are put back by hand, so the second pick starts from the same state as the
  // first and only the team can hold it back.
  Rav_OKCancelForm->Visible = false;
  zu_Role->waitingAnswer = false;
  // Leading a group without members already counts as being in a team here.
  zu_GroupManager->AddGroup(5000, "七侠");
  zu_Cursor->Shape = 105;
  PickOn(&rival, &Tzu_CommandForm::PickSparTarget);
  EXPECT_TRUE(TakeQueued().empty());
  zu_GroupManager.reset();
}

TEST_F(Answers, ItemLookUps) {
  // The two weapons differ in the kind they were registered with, 2 and 7, and only the first one
  // has an art code.
  EXPECT_EQ(WeaponArtCodeOf(12001), 12);
  EXPECT_EQ(WeaponArtCodeOf(12002), 0);
  EXPECT_EQ(ItemIndexByName("木棍"), zu_ItemTable->idIndex[12002]);
  EXPECT_NE(ItemIndexByName("木棍"), zu_ItemTable->count) << "not the last record's index by chance";
  // The whole name has to match. A first character alone finds nothing, which is reported as -1.
  EXPECT_EQ(ItemIndexByName("木"), -1);
  EXPECT_FALSE(HasWeddingInvitation());
  // The invitation is written straight into the bag, so the count of used places has to be raised
  // as well for a search over the used places to reach it.
  zu_Role->Bags[3][0].ItemId = 40386;
  zu_Role->UsedCount[3] = 1;
  EXPECT_TRUE(HasWeddingInvitation());
}

} // namespace
