// The bank, the auction house, the escort agency and the social messages in
// the whole client against the local gateway: deposits, withdrawals and
// stored items keep money and bags in step; a lot and a bid reach the
// auction handle; waiting goods and a job reach the escort handle; the
// account "social" is told of mail, organisations, mentors and a wedding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "features/social/tdul_mail.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_sellshandle.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class BankAndSocial : public test::LiveWorld {
protected:
  void TearDown() override {
    QI_SellsHandle.reset();
    QI_BodyGaurdHandle.reset();
    QI_BankHandle.reset();
    LiveWorld::TearDown();
  }
  bool Ready(const std::string &account) {
    return test::LiveClient::EnterWorld(account, [] {
      return zu_Role && zu_Role->SkillCount == 2 && zu_PlayerManager && zu_PlayerManager->FindPlayer(20003) &&
             zu_MsgSender;
    });
  }
  static bool Shown(const std::string &line) {
    if (!zu_NoteForm)
      return false;
    const auto &lines = zu_NoteForm->systemLines;
    return std::any_of(lines.begin(), lines.end(), [&](const auto &l) { return l.text == line; });
  }
  bool Asked(const std::string &question) {
    return RunUntil(
        [&] { return zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->Question == question; });
  }
  // The tour's questions up to the divorce, each refused, so the next one
  // the gateway asks is the one a test looks at.
  bool PastTheDivorce() {
    if (!Asked("白虎堂向我方宣战，是否接受？"))
      return false;
    zu_OKCancelForm->Cancel();
    if (!Asked("青衫客提出离婚的要求，你答应吗？"))
      return false;
    zu_OKCancelForm->Cancel();
    return true;
  }
};

TEST_F(BankAndSocial, BankAuctionAndEscortKeepMoneyAndBagsInStep) {
  ASSERT_TRUE(Ready("banker"));
  ASSERT_EQ(zu_Role->Money, 12345u);
  const int32_t wood = zu_Role->CountItem(30001);
  const int32_t medicine = zu_Role->CountItem(20001);

  zu_MsgSender->SendBankMoney(0, 345);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12000u; }));
  EXPECT_TRUE(Shown("您已经成功存入345元"));
  zu_MsgSender->SendBankMoney(1, 100);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12100u; }));
  // A remittance to a Chinese name is answered with the name and the money
  // left.
  zu_MsgSender->SendBankRemit(2, 200, "青衫客");
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 11900u; }));
  EXPECT_TRUE(Shown("你已成功汇款给青衫客  200元，目前余额：11900"));
  zu_MsgSender->SendBankMoney(1, 200);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12100u; }));

  zu_MsgSender->SendBankItem(0, 30001, 10, 0, 1);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(30001) == wood - 1; }));
  zu_MsgSender->SendBankItem(1, 20001, 5, 0, 1);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(20001) == medicine + 1; }));
  EXPECT_EQ(zu_Role->Money, 12100u);

  QI_SellsHandle = std::make_unique<TQI_SellsHandle>();
  ASSERT_TRUE(RunUntil([] { return QI_SellsHandle->Channels[0].Price == 800; }));
  EXPECT_EQ(QI_SellsHandle->Channels[0].Bidder, "青衫客");

  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>();
  zu_MsgSender->SendEscortReceivable();
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdHandle->State == 1; }));
  EXPECT_EQ(QI_BodyGaurdHandle->Goods.size(), 2u);
  zu_MsgSender->SendEscortJobList(3);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdHandle->JobRewards.size() == 2; }));
  zu_MsgSender->SendEscortTakeJob(3, 1);
  ASSERT_TRUE(RunUntil([&] { return !QI_BodyGaurdHandle && zu_Role->CountItem(30001) == wood; }));
}

// The bank's list shows what is left in it: each piece taken out leaves it
// (the client asks for the list again after a take), a piece it no longer
// holds does not come out, and a stored piece joins it.
TEST_F(BankAndSocial, TheBankListShowsWhatIsLeftInTheBank) {
  ASSERT_TRUE(Ready("banker"));
  const int32_t medicine = zu_Role->CountItem(20001);
  GetBankHandle();
  zu_MsgSender->SendOpenBank();
  ASSERT_TRUE(RunUntil([] { return QI_BankHandle->LineCount == 2; }));
  ASSERT_EQ(QI_BankHandle->Lines[0].ItemCode, 20001);
  ASSERT_EQ(QI_BankHandle->Lines[0].Count, 2);
  zu_MsgSender->SendBankItem(1, 20001, 5, 0, 1);
  ASSERT_TRUE(RunUntil([] { return QI_BankHandle->Lines[0].Count == 1; }));
  zu_MsgSender->SendBankItem(1, 20001, 5, 0, 1);
  ASSERT_TRUE(RunUntil([] { return QI_BankHandle->LineCount == 1; }));
  EXPECT_EQ(QI_BankHandle->Lines[0].ItemCode, 30001);
  EXPECT_EQ(zu_Role->CountItem(20001), medicine + 2);
  zu_MsgSender->SendBankItem(1, 20001, 5, 0, 1);
  zu_MsgSender->SendBankItem(0, 30001, 10, 0, 1);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("MSG 39 00 31 75") != std::string::npos; }));
  zu_MsgSender->SendOpenBank();
  ASSERT_TRUE(RunUntil([] { return QI_BankHandle->Lines[0].Count == 2; }));
  EXPECT_EQ(QI_BankHandle->LineCount, 1);
  EXPECT_EQ(zu_Role->CountItem(20001), medicine + 2);
}

// The auction look-up (指令, 系统, 查询拍卖物品) with a Chinese item name:
// the gateway takes the fee, confirms on the system line and names the
// channel that sells the item; 0 ends the look-up without a fee.
TEST_F(BankAndSocial, TheAuctionLookUpIsConfirmedAndNamesTheChannel) {
  ASSERT_TRUE(Ready("hero"));
  ASSERT_EQ(zu_Role->Money, 12345u);
  ASSERT_NE(zu_CommandForm, nullptr);
  const auto ask = [this](const std::string &typed) {
    zu_CommandForm->RunCommand(8011); // the system tab's twelfth place: 8017
    ASSERT_TRUE(RunUntil([] { return Rav_TextInputForm && Rav_TextInputForm->Visible; }));
    Rav_TextInputForm->Editor->SetText(typed);
    Rav_TextInputForm->ConfirmPrompt();
  };
  ask("金创药");
  ASSERT_TRUE(RunUntil([] { return Shown("设定查询拍卖物品成功，等候系统佳音"); }));
  EXPECT_EQ(zu_Role->Money, 2345u);
  ASSERT_TRUE(RunUntil([] {
    const auto &lines = zu_NoteForm->chatLines;
    return std::any_of(lines.begin(), lines.end(), [](const auto &l) {
      return l.kind == 14 && l.text == "拍卖讯息：你所查询的「金创药」物品，目前在第一频道拍卖";
    });
  }));
  ask("0");
  ASSERT_TRUE(RunUntil([this] { return LoggedNow("auction look-up 0"); }));
  EXPECT_EQ(zu_Role->Money, 2345u);
}

TEST_F(BankAndSocial, TheSocialMessagesReachTheModelAndTheLines) {
  ASSERT_TRUE(Ready("social"));
  ASSERT_TRUE(RunUntil([] { return Shown("恭喜青衫客与药师结婚"); }));
  EXPECT_TRUE(Shown("系统寄信给你"));
  EXPECT_TRUE(Shown("青衫客推荐药师为优良导师"));
  EXPECT_TRUE(Shown("已经成功寄给12人"));
  EXPECT_TRUE(Shown("青衫客寄喜帖给你"));
  ASSERT_NE(Dul_MailRead, nullptr);
  ASSERT_EQ(Dul_MailRead->Mails.size(), 1u);
  EXPECT_EQ(Dul_MailRead->Mails[0].Body, "明日比武");
  ASSERT_TRUE(RunUntil([] {
    const auto &lines = zu_NoteForm->chatLines;
    return std::any_of(lines.begin(), lines.end(),
                       [](const auto &l) { return l.kind == 12 && l.text == "你收到青衫客汇给你 200元"; });
  }));
}

} // namespace

// The real client as the account "social": the frame after the wedding
// (its fireworks and the lines of the tour) is dumped for a look.
TEST(SocialWindows, TheWeddingFireworksAndTheLinesShow) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("social_windows");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string shot = w.File("wedding.png");
  const int rc = test::PlayInWorld(w, "social",
                                   std::string(test::kIntoTheWorld) +
                                       "5000 wait 2 msg 174\n5100 wait msg 38\n5500 dump " + shot + "\n5600 quit\n");
  EXPECT_EQ(rc, 0);
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("MSG 174 "), std::string::npos) << t;
  EXPECT_GT(fs::file_size(shot), 0u);
}

namespace {

// The war 白虎堂 declares on the own organisation asks whether to accept it;
// the yes goes to the server with the organisation's name, and its answer
// tells that the own side accepted.
TEST_F(BankAndSocial, ADeclaredWarIsAcceptedWithTheOrganisationsName) {
  ASSERT_TRUE(Ready("social"));
  ASSERT_NE(zu_OKCancelForm, nullptr);
  ASSERT_TRUE(RunUntil([] {
    return zu_OKCancelForm->Visible && zu_OKCancelForm->Question == "白虎堂向我方宣战，是否接受？";
  })) << Transcript();
  DumpWindows("war_question.png");
  zu_OKCancelForm->Confirm();
  // Kind 1 (war), yes, then the name (GBK).
  ASSERT_TRUE(Logged("REQ 137 01 01 b0 d7 bb a2 cc c3")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Shown("我方接受白虎堂宣战"); })) << Transcript();
}

} // namespace

namespace {

// After the answer to the war, 青衫客 asks for a divorce; the yes goes to
// the server with his role id, and its report names both who agreed.
TEST_F(BankAndSocial, ADivorceAskedForIsAgreedTo) {
  ASSERT_TRUE(Ready("social"));
  ASSERT_NE(zu_OKCancelForm, nullptr);
  ASSERT_TRUE(RunUntil([] {
    return zu_OKCancelForm->Visible && zu_OKCancelForm->Question == "白虎堂向我方宣战，是否接受？";
  })) << Transcript();
  zu_OKCancelForm->Cancel();
  ASSERT_TRUE(RunUntil([] {
    return zu_OKCancelForm->Visible && zu_OKCancelForm->Question == "青衫客提出离婚的要求，你答应吗？";
  })) << Transcript();
  DumpWindows("divorce_question.png");
  zu_OKCancelForm->Confirm();
  // Sub-code 12, his id (20002), yes.
  ASSERT_TRUE(Logged("REQ 138 0c 22 4e 00 00 01")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Shown("青衫客与" + zu_Role->GetName() + "同意离婚"); })) << Transcript();
}

} // namespace

namespace {

// After the divorce answer 青衫客 challenges the own role; the yes goes to
// the server with his role id.
TEST_F(BankAndSocial, AChallengeIsAcceptedWithTheChallengersId) {
  ASSERT_TRUE(Ready("social"));
  ASSERT_TRUE(PastTheDivorce()) << Transcript();
  ASSERT_TRUE(Asked("青衫客想向你挑战，接战否？")) << Transcript();
  DumpWindows("challenge_question.png");
  zu_OKCancelForm->Confirm();
  // Yes, then his id (20002).
  ASSERT_TRUE(Logged("REQ 49 01 22 4e 00 00")) << Transcript();
  ASSERT_TRUE(Logged("challenge accepted 20002")) << Transcript();
}

} // namespace

namespace {

// After the challenge is answered 药师 invites the own role to practise the
// paired inner art; the no goes to the server with her role id.
TEST_F(BankAndSocial, APracticeInvitationIsRefusedWithTheInvitersId) {
  ASSERT_TRUE(Ready("social"));
  ASSERT_TRUE(PastTheDivorce()) << Transcript();
  ASSERT_TRUE(Asked("青衫客想向你挑战，接战否？")) << Transcript();
  zu_OKCancelForm->Cancel();
  ASSERT_TRUE(Logged("challenge refused 20002")) << Transcript();
  ASSERT_TRUE(Asked("药师 邀请你一起修炼双修内功，现在就一起修炼吗？")) << Transcript();
  DumpWindows("practice_question.png");
  ASSERT_NE(zu_CommandForm, nullptr);
  EXPECT_EQ(zu_CommandForm->pairedPracticeInviter, 20003);
  zu_OKCancelForm->Cancel();
  // Sub-code 2, her id (20003), no.
  ASSERT_TRUE(Logged("REQ 148 02 23 4e 00 00 02")) << Transcript();
  ASSERT_TRUE(Logged("practice refused 20003")) << Transcript();
}

} // namespace

namespace {

// After the practice answer the question whether the own role would die for
// love is asked; away from the scene of its event either answer ends it
// with nothing sent before a bank opened after it is answered.
class SacrificeQuestion : public BankAndSocial {
protected:
  void AnswerInTheTown(bool yes) {
    ASSERT_TRUE(Ready("social"));
    ASSERT_TRUE(PastTheDivorce()) << Transcript();
    ASSERT_TRUE(Asked("青衫客想向你挑战，接战否？")) << Transcript();
    zu_OKCancelForm->Cancel();
    ASSERT_TRUE(Asked("药师 邀请你一起修炼双修内功，现在就一起修炼吗？")) << Transcript();
    zu_OKCancelForm->Cancel();
    ASSERT_TRUE(Logged("practice refused 20003")) << Transcript();
    ASSERT_TRUE(Asked("你是否肯为了爱你眼前的人而死？")) << Transcript();
    DumpWindows(yes ? "sacrifice_yes.png" : "sacrifice_no.png");
    const std::size_t before = Transcript().size();
    yes ? zu_OKCancelForm->Confirm() : zu_OKCancelForm->Cancel();
    zu_MsgSender->SendOpenBank();
    ASSERT_TRUE(RunUntil([&] { return Transcript().find("MSG 40 ", before) != std::string::npos; })) << Transcript();
    const std::string after = Transcript().substr(before);
    // Neither an answer request nor the event's own (49) went out.
    for (const char *request : {"REQ 49 ", "REQ 138 ", "REQ 148 ", "REQ 174 "})
      EXPECT_EQ(after.find(request), std::string::npos) << request << after;
  }
};

TEST_F(SacrificeQuestion, AYesInTheTownSendsNothing) { AnswerInTheTown(true); }
TEST_F(SacrificeQuestion, ANoSendsNothing) { AnswerInTheTown(false); }

} // namespace
