// The game-master windows and their messages, gang expulsion, the
// bounty-hunter prompts, and the small buttons of the feature windows.
#include "base/pstring.h"
#include "dispatch/account/zu_gm_messages.h"
#include "dispatch/zu_dispatch.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "hud/system/tqi_gmform.h"
#include "hud/tzu_cardbutton.h"
#include "hud_fixture.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// Drives the game-master command window row by row and checks the request bytes it queues, then
// feeds server messages to the list windows and tries gang expulsion, the bounty prompts and two
// small widgets. A test takes a role with OpenAs, picks a row with ChooseCommand, answers the
// shared text prompt and reads the result with TakeQueued, which also empties the queues for the
// next check. The windows and the game-master state are globals, so TearDown unregisters and frees
// what a test left open before the base fixture takes down the rest.
class GmWindows : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // OpenGmCommandWindow makes no window while this flag is off, so it has to be set before
    // OpenAs.
    GameMasterFlag = true;
  }
  void TearDown() override {
    // The list copies the four global pointers as they stand now, and null ones belong to windows
    // that are not open. A form leaves the manager before it is deleted, so the manager does not
    // keep a pointer to freed memory.
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{QI_LockForm, QI_ShowAtrForm, VEX_SelForm, Vex_ExpelGang})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    if (QI_GMForm) {
      mh().UnregisterForm(QI_GMForm.get());
      QI_GMForm.reset();
    }
    QI_PrizeHunterHandle.reset();
    zu_OrgManager.reset();
    GameMasterFlag = false;
    GmPendingTarget = 0;
    HudTest::TearDown();
  }
  void OpenAs(int32_t roleId) {
    MakeOwnRole(roleId);
    OpenGmCommandWindow();
    ASSERT_TRUE(QI_GMForm);
  }
  // Answers the open prompt as if typed.
  void AnswerNumber(int32_t n) {
    // The number is typed as decimal text and the window turns it back: 20001 entered here leaves
    // as I32(20001) in the request.
    zu_TextInputForm->Editor->SetText(IntToStr(n));
    zu_TextInputForm->ConfirmPrompt();
  }
  void AnswerText(const std::string &t) {
    zu_TextInputForm->Editor->SetText(t);
    zu_TextInputForm->ConfirmPrompt();
  }
};

TEST_F(GmWindows, TheListFollowsTheRoleId) {
  // The lists are not one id range each: 81 has list 1 between 70 and 99 with list 2, and 158 has
  // list 1 between 150 and 400 with list 3. 400 is the last id of list 3 here, and 0 means no
  // list.
  struct Case {
    int32_t id, list;
  } cases[] = {{81, 1}, {158, 1}, {70, 2}, {99, 2}, {101, 3}, {150, 3}, {400, 3}, {50, 0}, {401, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(TQI_GMForm::ListKindOf(c.id), c.list) << c.id;
  EXPECT_EQ(TQI_GMForm::Caption(3, 11), "关人(无此权限)");
  EXPECT_EQ(TQI_GMForm::Caption(2, 13), "要物品");
  EXPECT_EQ(TQI_GMForm::Caption(1, 19), "解锁");
  EXPECT_EQ(TQI_GMForm::Caption(3, 19), "解锁(无此权限)");
  EXPECT_EQ(TQI_GMForm::Caption(2, 21), "战斗插槽");
  // Row and code part at row 6, which carries code 22. Later rows run one behind, as 7 gives 6, 9
  // gives 8 and 22 gives 21, while row 3 still gives 3.
  EXPECT_EQ(TQI_GMForm::CodeOfRow(6), 22);
  EXPECT_EQ(TQI_GMForm::CodeOfRow(22), 21);
}

TEST_F(GmWindows, NoWindowWithoutTheServersFlagAndNoListForOtherIds) {
  GameMasterFlag = false;
  MakeOwnRole(150);
  OpenGmCommandWindow();
  EXPECT_FALSE(QI_GMForm);
  GameMasterFlag = true;
  OpenAs(150);
  EXPECT_EQ(QI_GMForm->Count, 22);
  EXPECT_EQ(mh().ModalForm, QI_GMForm.get());
}

TEST_F(GmWindows, ListCRefusesJailingAndAsksTheIdForAnAddressQuery) {
  OpenAs(150);
  // ChooseCommand counts from zero, so row 11 is index 10. The refusal leaves the window open for
  // the next choice.
  QI_GMForm->ChooseCommand(10); // row 11
  EXPECT_EQ(LastSystemText(), "无此权限");
  QI_GMForm->ChooseCommand(6); // row 7: the address query, code 6
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入玩家ID");
  AnswerNumber(20001);
  // A request is the byte 115, the target id in four bytes and the command code. The single
  // element also shows that the refused row queued nothing.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(115) + I32(20001) + U8(6)});
}

TEST_F(GmWindows, RestrictedRolesUseFourRowsSilently) {
  OpenAs(355);
  QI_GMForm->ChooseCommand(0);
  EXPECT_TRUE(SystemTexts().empty());
  EXPECT_FALSE(zu_TextInputForm->Visible);
  QI_GMForm->ChooseCommand(5); // row 6: the scene's characters for a senior role
  // The fixture adds 阿飞 and Lina as player records only, not as characters, so the scene's list
  // holds just the own character.
  ASSERT_NE(QI_ShowAtrForm, nullptr);
  ASSERT_EQ(QI_ShowAtrForm->Count, 1);
  EXPECT_EQ(QI_ShowAtrForm->Lines[0], "玩家ID:355  昵称:少侠");
}

TEST_F(GmWindows, CancellingTheBattleNumberSendsNothing) {
  OpenAs(150);
  QI_GMForm->ChooseCommand(20); // row 21, code 20
  ASSERT_TRUE(zu_TextInputForm->Visible);
  zu_TextInputForm->CancelPrompt();
  EXPECT_TRUE(TakeQueued().empty());
  QI_GMForm->ChooseCommand(20);
  AnswerNumber(7);
  // Confirming queues two requests, and the number goes out in both: as four bytes in the first,
  // as two in the second.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{U8(115) + I32(7) + U8(20), BytesOf({150, 3}) + U16(7)}));
}

TEST_F(GmWindows, TheNameOfARequestDoesNotStickToTheNext) {
  OpenAs(81);                  // list A may rename
  QI_GMForm->ChooseCommand(8); // row 9, code 8
  AnswerNumber(20001);
  AnswerText("新名");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(115) + I32(20001) + U8(8) + "新名"});
  // Both values must be cleared once the request is queued. A name left in text would follow the
  // code of the jump request below, which has to end after its code.
  EXPECT_EQ(QI_GMForm->text, "");
  EXPECT_EQ(GmPendingTarget, 0);
  QI_GMForm->ChooseCommand(2); // row 3: jump
  AnswerNumber(20002);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(115) + I32(20002) + U8(3)});
  EXPECT_EQ(QI_GMForm->LastJumpTarget, 20002);
}

// The display command (row 20, code 19) toggles the character display
// switch for the roles 90..400 only.
TEST_F(GmWindows, DisplayCommandTogglesTheCharacterSwitchOfRoles90To400) {
  struct Case {
    int32_t id;
    uint8_t after;
  } cases[] = {{95, 1}, {81, 0}};
  for (const Case &c : cases) {
    // Role 95 takes the switch from 0 to 1 and back to 0 with the second choice; role 81 leaves it
    // at 0 both times.
    CharacterDisplaySwitch = 0;
    OpenAs(c.id);
    QI_GMForm->ChooseCommand(19);
    EXPECT_EQ(CharacterDisplaySwitch, c.after) << c.id;
    if (QI_GMForm) {
      QI_GMForm->ChooseCommand(19);
      EXPECT_EQ(CharacterDisplaySwitch, 0) << c.id;
      mh().UnregisterForm(QI_GMForm.get());
      QI_GMForm.reset();
    }
  }
}

TEST_F(GmWindows, TheJailQueryGoesAtOnceAndTheWindowWithIt) {
  OpenAs(81);
  QI_GMForm->ChooseCommand(9); // row 10 is refused to every list
  EXPECT_EQ(LastSystemText(), "无此权限");
  QI_GMForm->ChooseCommand(16); // row 17, code 16: the jail query
  // No target is asked for, so the id field carries the code 16 itself.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(115) + I32(16) + U8(16)});
  EXPECT_FALSE(QI_GMForm);
  Frame(); // freed here
}

TEST_F(GmWindows, LockedPlayersRepeatTheReasonOfAnUnknownCode) {
  // A record is seven bytes: the id in four, the reason code in one and a number in two. Code 99
  // has no words of its own, and as the first record of its message it shows an empty reason, not
  // one from the message before.
  struct Case {
    std::string payload;
    std::vector<std::string> lines;
  } cases[] = {
      {I32(7) + U8(6) + U16(30) + I32(8) + U8(13) + U16(5), {"7    加速器   30", "8    加速器   5"}},
      {I32(9) + U8(99) + U16(1), {"9       1"}},
  };
  for (const Case &c : cases) {
    zu_StageCtrl->OnLockedPlayers(c.payload);
    ASSERT_NE(QI_LockForm, nullptr);
    EXPECT_EQ(QI_LockForm->Lines, c.lines);
    EXPECT_EQ(QI_LockForm->Count, static_cast<int32_t>(c.lines.size()));
  }
  // A cut record ends the message; the whole ones before it were listed.
  EXPECT_THROW(zu_StageCtrl->OnLockedPlayers(I32(9) + U8(1) + U16(1) + BytesOf({1, 2})), ERangeError);
  EXPECT_EQ(QI_LockForm->Lines.back(), "9    没有login   1");
  // The names come first, each after its length byte, and a record refers to them counting from 1.
  // So 5, 2 and 0x00010007 read as id 5, "bot" and 7, the low half of the last value. The lines
  // replace those of the locked players in the same window.
  zu_StageCtrl->OnDiceTable(BytesOf({4, 2}) + U8(2) + "gm" + U8(3) + "bot" + I32(5) + U8(2) + I32(0x00010007));
  EXPECT_EQ(QI_LockForm->Lines, std::vector<std::string>{"5 bot 7"});
  EXPECT_THROW(zu_StageCtrl->OnDiceTable(BytesOf({4, 42})), ERangeError);
}

TEST_F(GmWindows, ShortListsKeepTheThumbAndIgnoreTheArrows) {
  zu_StageCtrl->OnLockedPlayers(I32(1) + U8(1) + U16(1));
  QI_LockForm->ScrollDown();
  EXPECT_EQ(QI_LockForm->TopRow, 0);
  EXPECT_EQ(QI_LockForm->Thumb->Top, 78);
}

TEST_F(GmWindows, RealFightCountsFillTheAttributeList) {
  zu_StageCtrl->OnChatBanAndFights(BytesOf({5}) + U16(12) + U8(3) + U16(4) + U8(1));
  ASSERT_NE(QI_ShowAtrForm, nullptr);
  // Six places (the ones not sent count 0), a blank line and the total.
  ASSERT_EQ(QI_ShowAtrForm->Lines.size(), 8u);
  // The message holds a two-byte amount and a one-byte count for each place sent. The total adds
  // the amounts only: 12 + 4 = 16.
  EXPECT_EQ(QI_ShowAtrForm->Lines[0], "获得实战:12 场次3");
  EXPECT_EQ(QI_ShowAtrForm->Lines[1], "获得实战:4 场次1");
  EXPECT_EQ(QI_ShowAtrForm->Lines[7], "获得总实战:16");
}

// ---- gang expulsion and bounties ----

TEST_F(GmWindows, ExpellingByName) {
  MakeOwnRole(10001);
  zu_Role->SetOrgId(5);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  // 阿飞 belongs to the own gang but holds an officer's place, which brings the first refusal. Lina
  // is in gang 6 and gets the second, found even when typed in lower case.
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5))->officers[2].roleId = 20001;
  zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName("阿飞"))->orgId = 5;
  zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName("Lina"))->orgId = 6;
  struct Case {
    std::string name, line, request;
    bool stays;
  } cases[] = {
      {"阿飞", "此人不是帮众", "", true},
      {"lina", "此人不是帮内人", "", true},
      {"无名氏", "", U8(80) + I32(0) + "无名氏", false},
      {"", "", "", false},
  };
  for (const Case &c : cases) {
    // LastSystemText reads the newest entry, so without this the cases that expect no line would
    // see the refusal of an earlier case.
    note().SystemQueue.clear();
    OpenExpelGang();
    TVex_ExpelGang *w = Vex_ExpelGang;
    w->NameEditor->SetText(c.name);
    w->Confirm();
    EXPECT_EQ(LastSystemText(), c.line) << c.name;
    const std::vector<std::string> q = TakeQueued();
    EXPECT_EQ(q.empty() ? "" : q[0], c.request) << c.name;
    EXPECT_EQ(Vex_ExpelGang == w, c.stays) << c.name;
    Frame();
  }
}

TEST_F(GmWindows, TheLicenceAndTheBountyAskForPkAndMoney) {
  zu_Role->PkValue = 1;
  PrizeHunterHandle().ApplyLicence();
  EXPECT_EQ(LastSystemText(), "您的PK值需为零");
  zu_Role->PkValue = 0;
  PrizeHunterHandle().ApplyLicence();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(101)});

  zu_Role->Money = 500;
  PrizeHunterHandle().OnTargetName(true, "恶人");
  PrizeHunterHandle().OnAmount(true, 500);
  // An amount equal to the money passes, 501 is refused with a line, and -1 sends nothing. The
  // length 4 counts bytes, two for each character of the name.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(100) + U8(4) + "恶人" + I32(500)});
  PrizeHunterHandle().OnAmount(true, 501);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "您的钱不够喔");
  PrizeHunterHandle().OnAmount(true, -1);
  EXPECT_TRUE(TakeQueued().empty());

  GuardedDispatch(MessageTable(), *zu_StageCtrl, 116, U8(2), -1);
  EXPECT_EQ(LastSystemText(), "您身上已经有赏金猎人执照了");
  EXPECT_FALSE(QI_PrizeHunterHandle);
}

// ---- small buttons ----

TEST_F(GmWindows, ACardButtonTakesOnePressPerQuarterSecond) {
  Tzu_Form form;
  auto *b = new Tzu_CardButton(&form);
  b->ID = 7;
  std::vector<std::pair<int32_t, int32_t>> presses;
  int clicks = 0;
  b->OnCard = [&](int32_t id, int32_t x) { presses.push_back({id, x}); };
  b->OnClick = [&] { ++clicks; };
  // Nothing lets time pass between the two presses, so the second, at x 4, is dropped. OnCard
  // receives the ID and x of the first, and OnClick is not called although it is set.
  b->LeftDown(0, 3, 0);
  b->LeftDown(0, 4, 0);
  EXPECT_EQ(presses, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(GmWindows, AWugonLabelOfTwoLinesTakesTheMouseOver30Pixels) {
  Tzu_Form form;
  auto *l = new Tzu_WugonLabel(&form);
  l->SetBounds(10, 10, 200, 15);
  // Nine characters need two lines at this width, so the mouse area is 2 * 15 pixels high; it
  // follows the caption and shrinks again with a short one.
  l->SetCaption("一二三四五六七八九");
  EXPECT_EQ(l->HitRect().Height(), 30);
  l->SetCaption("短");
  EXPECT_EQ(l->HitRect().Height(), 15);
  l->SetSelected(true);
  EXPECT_EQ(l->FontColor, 0xF800);
}

} // namespace
