// The password change, the confirmations of irreversible actions, the
// recharge windows with their card routing, and the real-name registration.
#include "base/datetime.h"
#include "base/pstring.h"
#include "hud/lists/trav_form.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/tzu_monthcardform.h"
#include "hud/system/tzu_monthcardform3.h"
#include "hud/system/zu_idcheck.h"
#include "hud_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Fixture for windows that are reached through global pointers. A window that finishes its work
// clears its global at once and is freed at the next frame, while one that is refused or left open
// keeps it; tests tell the two apart by the pointer.
class AccountWindows : public HudTest {
protected:
  void TearDown() override {
    // Windows still open at the end of a test are taken out of the handler before they are
    // deleted, so that it keeps no pointer to freed memory. Globals already null are skipped.
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{zu_ChgPasswdForm, zu_DeleteRoleForm, zu_MonthCardForm,
                                                               zu_SaveMonthCardForm, zu_ShoesOrDrug, zu_MonthCardForm2,
                                                               zu_MonthCardForm3})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    Rav_Form = nullptr;
    HudTest::TearDown();
  }
  // Text as requests carry it: a 16-bit length, then the bytes; Str8 does the same with an 8-bit
  // length. The length counts bytes, not characters, and would wrap above 65535 or 255.
  static std::string Str16(const std::string &s) { return U16(static_cast<uint16_t>(s.size())) + s; }
  static std::string Str8(const std::string &s) { return U8(static_cast<uint8_t>(s.size())) + s; }
  // The text of the message box while it holds the modal lock.
  std::string BoxText() { return mh().ModalForm == zu_MessageForm ? zu_MessageForm->Caption : std::string(); }
};

// ---- password change ----

TEST_F(AccountWindows, PasswordChangeSendsRequest20WithoutSpacesInLowerCase) {
  OpenChgPasswdForm();
  Tzu_ChgPasswdForm &w = *zu_ChgPasswdForm;
  w.Editors[0]->SetText("Old1");
  // The two entries differ in spaces and case, yet both come down to "abc9" and so match. The
  // repeated password is only compared: the request holds the old one, the new one and the code.
  w.Editors[1]->SetText("Ab c9");
  w.Editors[2]->SetText("aB C9");
  w.Editors[3]->SetText("Code7");
  w.Submit();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{U8(20) + Str16("old1") + Str16("abc9") + Str16("code7")});
  EXPECT_EQ(zu_ChgPasswdForm, nullptr); // freed at the next frame
  // The reference still reads the window although the global is null; that holds only until the
  // Frame() below frees it.
  EXPECT_TRUE(w.Editors[0]->Text.empty());
  Frame();
}

TEST_F(AccountWindows, PasswordChangeRefusalsEmptyOnlyTheNewPasswords) {
  struct Case {
    // The first pair matches but is not made of letters and digits, the second is well formed but
    // differs. Each case therefore reaches a different message.
    std::string fresh, again, line;
  } cases[] = {{"密码1", "密码1", "密码请用英文字母或数字"}, {"abc", "abd", "新密码输入错误"}};
  for (const Case &c : cases) {
    OpenChgPasswdForm();
    Tzu_ChgPasswdForm &w = *zu_ChgPasswdForm;
    w.Editors[0]->SetText("old");
    w.Editors[1]->SetText(c.fresh);
    w.Editors[2]->SetText(c.again);
    w.Editors[3]->SetText("code");
    w.Submit();
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_EQ(w.Editors[1]->Text, "");
    EXPECT_EQ(w.Editors[2]->Text, "");
    EXPECT_EQ(w.Editors[0]->Text, "old");
    EXPECT_EQ(w.Editors[3]->Text, "code");
    // A refusal leaves the same window open, with the old password and the code still filled in
    // for another try.
    EXPECT_EQ(zu_ChgPasswdForm, &w);
  }
}

TEST_F(AccountWindows, HidingThePasswordWindowWipesWhatWasTyped) {
  OpenChgPasswdForm();
  Frame();
  zu_ChgPasswdForm->Editors[0]->SetText("secret");
  // Hiding does not free this window: the global stays valid, and only the typed text is gone.
  mh().SetFormVisible(zu_ChgPasswdForm, false);
  EXPECT_EQ(zu_ChgPasswdForm->Editors[0]->Text, "");
}

// ---- confirmations ----

TEST_F(AccountWindows, EachActionSendsItsRequest) {
  Rav_Form = nullptr;
  // Each action number stands with the bytes it must send; an empty string means nothing goes out.
  // Both texts are typed in lower case and sent in upper case. The code has its own length byte
  // for actions 4, 6 and 8, but for 1 and 7 it runs unprefixed to the end of the request.
  struct Case {
    int32_t action;
    std::string bytes;
  } cases[] = {
      {1, BytesOf({51, 1}) + Str8("PW") + "CODE"},         {4, BytesOf({152, 13}) + Str8("PW") + Str8("CODE")},
      {6, BytesOf({163, 16}) + Str8("PW") + Str8("CODE")}, {7, BytesOf({164, 5}) + Str8("PW") + "CODE"},
      {8, BytesOf({49, 73}) + Str8("PW") + Str8("CODE")},  {5, ""},
  };
  for (const Case &c : cases) {
    OpenDeleteRoleForm(c.action);
    Tzu_DeleteRoleForm &w = *zu_DeleteRoleForm;
    w.PasswordEditor->SetText("pw");
    w.CodeEditor->SetText("code");
    // Submit() overwrites both editors and lets go of the window in every case here, even for
    // action 5, which sends nothing.
    w.Submit();
    std::vector<std::string> q = TakeQueued();
    if (c.bytes.empty())
      EXPECT_TRUE(q.empty()) << c.action;
    else
      EXPECT_EQ(q, std::vector<std::string>{c.bytes}) << c.action;
    // The filler texts stay until the window is freed at the next frame.
    EXPECT_EQ(w.PasswordEditor->Text, "ABCDEFGHIJKL");
    EXPECT_EQ(w.CodeEditor->Text, "012345678901");
    EXPECT_EQ(zu_DeleteRoleForm, nullptr);
    Frame();
  }
}

// The guide's pages are the information packages' 800 x 600 pictures, not
// window pictures: a page they hold covers the screen, a missing one shows
// nothing.
TEST_F(AccountWindows, TheGuidePagesComeFromTheInformationPackages) {
  // Only the first topic's page exists, so topic 0 draws picture 7 and topic 4 draws nothing.
  // Neither page name may turn up in canvas.names, which would mean it was looked up as a window
  // picture.
  canvas.infoPages = {{"n001_1", 7}, {"n001_1s", 7}};
  OpenNewInfoForm();
  Frame();
  ASSERT_NE(zu_NewInfoForm, nullptr);
  for (const int32_t topic : {0, 4}) {
    canvas.Clear();
    zu_NewInfoForm->Topic = topic;
    zu_NewInfoForm->ShowTopic();
    zu_NewInfoForm->Render(mh());
    EXPECT_EQ(canvas.infoDrawn, topic == 0 ? std::vector<int32_t>{7} : std::vector<int32_t>{}) << topic;
    EXPECT_FALSE(canvas.names.contains(zu_NewInfoForm->PageName)) << topic;
  }
}

TEST_F(AccountWindows, LeavingTheSchoolSendsTheSequenceAndBothCodes) {
  OpenDeleteRoleForm(2);
  zu_DeleteRoleForm->PasswordEditor->SetText("pw");
  zu_DeleteRoleForm->CodeEditor->SetText("cd");
  zu_DeleteRoleForm->Submit();
  std::vector<std::string> q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].substr(0, 1), U8(103));
  // Bytes 1 to 4 hold the sequence, whose value the test does not predict. The comparison resumes
  // at byte 5 with the two codes, each behind its length byte.
  EXPECT_EQ(q[0].substr(5), Str8("PW") + Str8("CD"));
  Frame();
}

TEST_F(AccountWindows, DeletingTheRoleMovesTheEditorsDownAndAnotherActionBack) {
  // Action 1 comes first so that the editors have already moved down from 80 to 105; opening
  // action 2 must undo that and not inherit it.
  OpenDeleteRoleForm(1);
  EXPECT_EQ(zu_DeleteRoleForm->PasswordEditor->Top, 105);
  EXPECT_EQ(zu_DeleteRoleForm->OKButton->Top, 196);
  EXPECT_EQ(zu_DeleteRoleForm->ActionText, "！！！删除角色将丧失所有资料(含物流中心物品)");
  OpenDeleteRoleForm(2);
  EXPECT_EQ(zu_DeleteRoleForm->PasswordEditor->Top, 80);
  EXPECT_EQ(zu_DeleteRoleForm->CodeEditor->Top, 134);
  EXPECT_EQ(zu_DeleteRoleForm->ActionText, "你确定要背叛师门？");
}

TEST_F(AccountWindows, LeavingTheSchoolByItemFirstShowsNoText) {
  OpenDeleteRoleForm(9);
  EXPECT_EQ(zu_DeleteRoleForm->ActionText, "");
}

// ---- card routing ----

TEST_F(AccountWindows, CardNumbersAreRoutedByPrefixAndValue) {
  // The pairs sit on the edges of the rules. The prefix is matched without regard to case, and
  // spaces inside the number do not count, so "KF 7" is a transfer card. KB253100 and KB253101
  // fall on either side of a limit, and KC426199 and KC475596 lie outside the gift range. A prefix
  // without digits, or with a letter after them, makes a plain card. A number or a password of 11
  // characters makes a long card, whatever the prefix says.
  struct Case {
    std::string number, password;
    TCardRoute route;
  } cases[] = {
      {"ka12", "x", TCardRoute::ListKindA},       {"KB253101", "x", TCardRoute::PointCard},
      {"KB253100", "x", TCardRoute::ListKindB},   {"KC426200", "x", TCardRoute::Gift},
      {"KC426199", "x", TCardRoute::Plain},       {"KC475596", "x", TCardRoute::Plain},
      {"kd5", "x", TCardRoute::Transfer},         {"KF 7", "x", TCardRoute::Transfer},
      {"KA12x", "x", TCardRoute::Plain},          {"KA", "x", TCardRoute::Plain},
      {"KA123456789", "x", TCardRoute::LongCard}, {"KA1", "01234567890", TCardRoute::LongCard},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Tzu_SaveMonthCardForm::RouteOf(c.number, c.password), c.route) << c.number;
  // A label is the prefix and the card's value filled with zeros to eight digits, so 12 becomes
  // 00000012. Padded() brings a text to exactly ten characters, adding spaces at the end or
  // cutting the rest.
  EXPECT_EQ(Tzu_SaveMonthCardForm::CardLabel("KA", Tzu_SaveMonthCardForm::Padded("ka12")), "KA00000012");
  EXPECT_EQ(Tzu_SaveMonthCardForm::CardLabel("KD", Tzu_SaveMonthCardForm::Padded("KD5")), "KD00000005");
  EXPECT_EQ(Tzu_SaveMonthCardForm::Padded("abc"), "abc       ");
  EXPECT_EQ(Tzu_SaveMonthCardForm::Padded("0123456789A"), "0123456789");
}

TEST_F(AccountWindows, APlainCardIsSentPaddedAndTheLoginWaits) {
  OpenSaveMonthCardForm();
  Tzu_SaveMonthCardForm &w = *zu_SaveMonthCardForm;
  EXPECT_FALSE(zu_StageCtrl->connecting);
  w.NumberEditor->SetText("ZZ1");
  w.PasswordEditor->SetText("pw");
  w.Submit();
  // The request carries both texts at ten characters each, and its last byte is 0 because no gift
  // was chosen.
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({193, 8}) + Str16("ZZ1       ") + Str16("pw        ") + U8(0)});
  EXPECT_TRUE(zu_StageCtrl->connecting);
  EXPECT_EQ(zu_SaveMonthCardForm, nullptr);
  Frame();
}

TEST_F(AccountWindows, WithoutAConnectionTheCardFailsVisiblyAndTheLoginDoesNotWait) {
  // With the connection gone nothing can be sent, so the login must not be set waiting for a
  // reply. The connection is put back at the end of the test, and as the checks between are
  // EXPECTs, that point is reached even when one fails.
  zu_Commute.reset();
  OpenSaveMonthCardForm();
  zu_SaveMonthCardForm->NumberEditor->SetText("ZZ1");
  zu_SaveMonthCardForm->PasswordEditor->SetText("pw");
  zu_SaveMonthCardForm->Submit();
  EXPECT_FALSE(zu_StageCtrl->connecting);
  EXPECT_EQ(BoxText(), "卡片资料错误，请重新输入");
  Frame();
  zu_Commute = std::make_unique<Tzu_Commute>();
}

// A card the request cannot carry (the number or the password too long) is
// asked for again: once the box is closed the window stands again, emptied,
// for the next try.
TEST_F(AccountWindows, ACardThatCannotGoOutLeavesTheWindowForAnotherTry) {
  // In each pair one text is too long and the other is fine, so both limits are tried on their
  // own.
  for (const auto &[number, password] :
       {std::pair{"ZZ12345678901234567890X", "pw"}, {"ZZ1", "p123456789012345678901"}}) {
    OpenSaveMonthCardForm();
    Tzu_SaveMonthCardForm *w = zu_SaveMonthCardForm;
    w->NumberEditor->SetText(number);
    w->PasswordEditor->SetText(password);
    w->Submit();
    EXPECT_TRUE(TakeQueued().empty()) << number;
    EXPECT_EQ(BoxText(), "卡片资料错误，请重新输入") << number;
    // This one must stop the test: if the window had been let go, w would point at freed memory
    // after the next frame.
    ASSERT_EQ(zu_SaveMonthCardForm, w) << number;
    Frame();
    zu_MessageForm->CloseClick();
    Frame();
    EXPECT_TRUE(w->Visible) << number;
    EXPECT_EQ(w->NumberEditor->Text, "");
    EXPECT_EQ(w->PasswordEditor->Text, "");
  }
}

TEST_F(AccountWindows, AGiftCardOpensTheGiftChoiceWhichSendsTheChosenGift) {
  OpenSaveMonthCardForm();
  zu_SaveMonthCardForm->NumberEditor->SetText("KC426200");
  zu_SaveMonthCardForm->PasswordEditor->SetText("pw");
  zu_SaveMonthCardForm->Submit();
  // The first Submit() only hands the card over to the choice window; nothing is sent before
  // Confirm().
  ASSERT_NE(zu_ShoesOrDrug, nullptr);
  EXPECT_TRUE(TakeQueued().empty());
  Frame();
  // The point 41, 61 from the window's corner lies on the second gift, whose number becomes the
  // request's last byte, where a plain card has 0.
  zu_ShoesOrDrug->LeftDown(0, zu_ShoesOrDrug->Left + 41, zu_ShoesOrDrug->Top + 61);
  EXPECT_EQ(zu_ShoesOrDrug->Chosen, 2);
  zu_ShoesOrDrug->Confirm();
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({193, 8}) + Str16("KC426200  ") + Str16("pw        ") + U8(2)});
  EXPECT_TRUE(zu_ShoesOrDrug->CardPassword.empty());
}

TEST_F(AccountWindows, ACardForAnotherAccountNeverAsksItsPasswordAndSaysItIsUnavailable) {
  OpenSaveMonthCardForm();
  zu_SaveMonthCardForm->NumberEditor->SetText("kd5");
  zu_SaveMonthCardForm->PasswordEditor->SetText("pw");
  zu_SaveMonthCardForm->Submit();
  ASSERT_NE(zu_MonthCardForm2, nullptr);
  // The stored number is filled up to eight digits but keeps its prefix as typed, in lower case.
  EXPECT_EQ(zu_MonthCardForm2->CardNumber, "kd00000005");
  zu_MonthCardForm2->OkClick();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(BoxText(), "充值功能暂时未开放");
  // The password handed over is wiped on confirming, although nothing was sent.
  EXPECT_TRUE(zu_MonthCardForm2->CardPassword.empty());
}

TEST_F(AccountWindows, TheRechargeCentreChecksCardLengthsAndChannels) {
  OpenMonthCardForm();
  Tzu_MonthCardForm &w = *zu_MonthCardForm;
  // Nine characters, one short of the number accepted below. The refusal empties the password, so
  // it has to be typed again for the second try.
  w.NumberEditor->SetText("012345678");
  w.PasswordEditor->SetText("0123456789");
  w.SubmitCard();
  EXPECT_EQ(BoxText(), "卡片资料错误，请重新输入");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(w.PasswordEditor->Text, "");
  w.NumberEditor->SetText("0123456789");
  w.PasswordEditor->SetText("0123456789");
  w.SubmitCard();
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{BytesOf({193, 8}) + Str16("0123456789") + Str16("0123456789") + U8(0)});

  // Channel 4 depends on the bit worth 16: 32 lacks it and only brings the message, while 48 = 32
  // + 16 has it and the page's address is taken.
  zu_Role->RechargeFlags = 32;
  w.LinkClick(4);
  EXPECT_EQ(LastSystemText(), "ATM 充值功能暂时未开放");
  EXPECT_EQ(w.LastPageAddress, "");
  zu_Role->RechargeFlags = 48;
  w.LinkClick(4);
  EXPECT_EQ(w.LastPageAddress, RechargeChannelAddresses[4]);
}

TEST_F(AccountWindows, TheBalanceRefreshesOnceWithinFiveSeconds) {
  OpenMonthCardForm();
  zu_MonthCardForm->Refresh();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({193, 5})});
  // No time is advanced between the two calls, so the second falls within the wait: it sends
  // nothing and says why.
  zu_MonthCardForm->Refresh();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "还未到刷新时间");
}

// ---- real-name registration ----

class RealName : public AccountWindows {
protected:
  // A well-formed number for a birth date.
  static std::string Number(const std::string &birth) {
    // Six digits of area, eight of birth date and three more make 17; the check character worked
    // out from them is the eighteenth.
    std::string s = "110105" + birth + "002";
    return s + IdentityCheckCharacter(s);
  }
  void Submit(const std::string &name, const std::string &number) {
    OpenMonthCardForm3();
    zu_MonthCardForm3->NameEditor->SetText(name);
    zu_MonthCardForm3->NumberEditor->SetText(number);
    zu_MonthCardForm3->Submit();
  }
};

TEST_F(RealName, AnAdultIsRegisteredAndTheNumberWipedAfterwards) {
  const std::string n = Number("19491231");
  ASSERT_EQ(n.back(), 'X');
  Submit("张三", n.substr(0, 17) + "x");
  // A small x is accepted as the check character and is sent as typed, not turned into a capital.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({1, 1}) + Str16("张三") + Str16(n.substr(0, 17) + "x")});
  EXPECT_EQ(zu_MonthCardForm3->NumberEditor->Text, "");
}

TEST_F(RealName, MalformedDataAndMinorsAreRefusedWithTheirBoxes) {
  const DateParts today = DecodeDate(Date());
  // Worked out from today's date so that the test does not go stale: someone born on the first of
  // January ten years back has turned ten on any day of this year.
  const std::string minor = Number(IntToStr(today.year - 10) + "0101");
  // In order: a name of one character, a number of 13 characters, month 13 (with a check character
  // made for another date), a letter among the digits, and a well-formed number of a child. Only
  // the last gets the box for minors.
  struct Case {
    std::string name, number, box;
  } cases[] = {
      {"张", Number("19491231"), "您所提供的认证资讯不规范"},
      {"张三", "1101051949123", "您所提供的认证资讯不规范"},
      {"张三", "11010519491331002X", "您所提供的认证资讯不规范"},
      {"张三", "1101A519491231002X", "您所提供的认证资讯不规范"},
      {"张三", minor, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"},
  };
  for (const Case &c : cases) {
    Submit(c.name, c.number);
    EXPECT_TRUE(TakeQueued().empty()) << c.number;
    EXPECT_EQ(BoxText(), c.box) << c.number;
    EXPECT_EQ(zu_MonthCardForm3->NumberEditor->Text, "");
    // The box is hidden and its modal lock released by hand before the next case. BoxText() reads
    // whatever box holds the lock, and as four cases expect the same text, one left standing could
    // pass for the next.
    zu_MessageForm->SetVisible(false);
    mh().SetModal(false, zu_MessageForm);
  }
}

} // namespace
