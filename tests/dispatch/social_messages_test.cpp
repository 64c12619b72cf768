// Mail, organisation relations, organisation mail, mentors, marriage and
// referral through the dispatcher: the payload of each sub-code against
// the line it shows and the model it changes.
#include "economy_fixture.h"
#include "features/social/tdul_mail.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/trav_wedgift.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_horse.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// Sets up the named players and the windows that the social handlers write to. The tests send one
// payload per row and compare the system or chat line, the question shown, the queued answer and
// the changed fields. Rows share the fixture, so each loop first clears or presets what it is
// going to compare.
class SocialMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    // These three players have names to put into the lines. kStranger is not registered here,
    // which is why the rows that use it expect no line or one without a name.
    own->Player = &Known(kOwnId, "少侠");
    Known(kQing, "青衫客");
    Known(kYao, "药师");
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  }
  void TearDown() override {
    FreeMailWindows();
    // A booking opens the gift window; the program opens no second one
    // while it stands, so a later test of the same program would find
    // this one instead of its own.
    if (Rav_WedGift)
      Rav_WedGift->CloseAndFree();
    // Released in the reverse order of SetUp. The two mail lists below are not created there, but
    // have to go as well, or the next test would start with old mails.
    zu_OrgManager.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_CommandForm.reset();
    zu_ControlForm.reset();
    Dul_MailBox.reset();
    Dul_MailRead.reset();
    EconomyMessagesTest::TearDown();
  }
  Tzu_BirdButton &Bird() { return *zu_ControlForm->Bird; }
  // Builds one entry of the mailbox list: the sender with a length byte, the read flag, and the
  // title filled up with zeros to 30 bytes. The title must not be longer than that, since 30 -
  // size() is unsigned and would wrap. The bytes so far come in by value and go out extended, so
  // nested calls chain records, the innermost one first.
  static Bytes ListRecord(Bytes b, const std::string &sender, int read, const std::string &title) {
    return b.u8(static_cast<int>(sender.size())).raw(sender).u8(read).raw(title + std::string(30 - title.size(), '\0'));
  }
  // Builds one mail text. The byte after the sender counts the title's 30 bytes together with the
  // body, so "first body" gives 30 + 10 = 40, and a body of more than 225 bytes would not fit into
  // it. A value of 0 or more for m replaces that byte, to make a record with a wrong length.
  static Bytes TextRecord(Bytes b, const std::string &sender, const std::string &title, const std::string &body,
                          int m = -1) {
    return b.u8(static_cast<int>(sender.size()))
        .raw(sender)
        .u8(m >= 0 ? m : static_cast<int>(30 + body.size()))
        .raw(title + std::string(30 - title.size(), '\0'))
        .raw(body);
  }
};

// ---- mail ----

TEST_F(SocialMessages, MailNotices) {
  // The sender ids from 100000000 up stand for the system and its agents: the excess is the
  // agent's number, so 100000005 is shown as GM5. State 255 means a full mailbox and starts no
  // animation. A known player's ordinary mail animates the bird without any line.
  const struct {
    const char *name;
    int32_t sender;
    int state;
    const char *line;
    bool animating;
  } cases[] = {
      {"system", 100000000, 1, "系统寄信给你", true},
      {"agent 5", 100000005, 1, "客服中心 GM5寄信给你", true},
      {"no sender, no mail", 0, 0, "", false},
      {"no sender, mail", 0, 3, "", true},
      {"a player", kQing, 1, "", true},
      {"full mailbox", kQing, 255, "青衫客想寄信给你，但信箱已满", false},
      {"full mailbox, stranger", kStranger, 255, "", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Line and bird are reset for each row; otherwise a row that expects nothing would see the
    // result of the one before it.
    note->systemLines.clear();
    Bird().SetMailWaiting(false);
    ASSERT_TRUE(Dispatch(63, Bytes().i32(c.sender).u8(c.state)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Bird().MailWaiting == 1, c.animating);
  }
  // The server asks for the mailbox: request 36/21 and no line.
  zu_Commute->ClearQueues();
  note->systemLines.clear();
  ASSERT_TRUE(Dispatch(63, Bytes().i32(100000000).u8(250)));
  EXPECT_TRUE(note->systemLines.empty());
  // The character $ is byte 36. The whole queue is compared, so nothing may be sent besides this
  // request.
  EXPECT_EQ(Queued(), std::vector<std::string>{"$\x15"});
}

TEST_F(SocialMessages, TheMailboxListIsRefilledAndACutRecordIsKeptAsRead) {
  Dul_MailBox = std::make_unique<TDul_Mail>();
  // Four old entries against three incoming ones: the size of 3 checked below shows that the list
  // is replaced and not added to.
  Dul_MailBox->Mails.resize(4);
  Bird().ReadFlag = 1;
  Bird().Busy = 3; // a mail being written keeps the mailbox closed
  // The last record announces 5 bytes of sender but ends after two. It is kept with the sender
  // "AB" instead of being dropped.
  ASSERT_TRUE(Dispatch(62, ListRecord(ListRecord(Bytes(), "阿青", 1, "你好"), "药师", 0, "药方").raw("\5AB")));
  ASSERT_EQ(Dul_MailBox->Mails.size(), 3u);
  EXPECT_EQ(Dul_MailBox->Mails[2].Sender, "AB");
  EXPECT_EQ(Dul_MailBox->Mails[0].Sender, "阿青");
  EXPECT_EQ(Dul_MailBox->Mails[0].Title, "你好");
  EXPECT_EQ(Dul_MailBox->Mails[1].ReadFlag, 0);
  // The new list clears the bird's read flag, although one of its mails is unread, while the
  // writing state 3 is left as it was.
  EXPECT_EQ(Bird().ReadFlag, 0);
  EXPECT_EQ(Bird().Busy, 3);
}

TEST_F(SocialMessages, MailTextsKeepEachRecordAndRefuseAShortLength) {
  // Two records with the lengths 40 and 36. Each length has to lead exactly to the next sender, so
  // the second title also proves that the first body ended in the right place.
  ASSERT_TRUE(Dispatch(70, TextRecord(TextRecord(Bytes(), "阿青", "一", "first body"), "药师", "二", "second")));
  ASSERT_EQ(Dul_MailRead->Mails.size(), 2u);
  EXPECT_EQ(Dul_MailRead->Mails[0].Body, "first body");
  EXPECT_EQ(Dul_MailRead->Mails[1].Title, "二");
  // A length below the title's 30 bytes ends the list instead of reading
  // a negative body.
  ASSERT_TRUE(Dispatch(70, TextRecord(TextRecord(Bytes(), "阿青", "一", "ok"), "药师", "二", "", 29)));
  // 29 - 30 would be a body of -1 bytes. The record before it stays, and the two mails of the
  // first message are gone.
  ASSERT_EQ(Dul_MailRead->Mails.size(), 1u);
  EXPECT_EQ(Dul_MailRead->Mails[0].Body, "ok");
}

// ---- organisation relations, organisation mail, mentors ----

TEST_F(SocialMessages, DiplomacyQuestionsAndAnswerLines) {
  // DiplomacySent is set before each row and read after it: in this table a 1 becomes 2, while 0
  // and 2 stay as they are. This holds for incoming questions, for answers, and even for sub-code
  // 18, which shows nothing. A null question means that none may be asked.
  const struct {
    const char *name;
    std::string payload;
    uint8_t stateBefore, stateAfter;
    const char *line;
    const char *question;
  } cases[] = {
      {"war declared", Bytes().u8(1).raw("白虎堂"), 0, 0, "", "白虎堂向我方宣战，是否接受？"},
      {"alliance asked", Bytes().u8(8).raw("白虎堂"), 1, 2, "", "白虎堂向我方要求结盟，是否接受？"},
      {"aid refused by us", Bytes().u8(5).u8(2).raw("白虎堂"), 0, 0, "我方不接受白虎堂求援", nullptr},
      {"our war accepted", Bytes().u8(4).u8(1).raw("白虎堂"), 1, 2, "白虎堂接受我方宣战", nullptr},
      {"our alliance refused", Bytes().u8(7).u8(3).raw("白虎堂"), 1, 2, "白虎堂不接受和我方结盟", nullptr},
      {"peace accepted by us", Bytes().u8(6).u8(1).raw("白虎堂"), 2, 2, "我方接受白虎堂谈和", nullptr},
      {"nothing", Bytes().u8(18).u8(1).raw("白虎堂"), 1, 2, "", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note->systemLines.clear();
    // The form keeps its last text, so it is emptied by hand; a row without a question must leave
    // it empty.
    zu_OKCancelForm->Question.clear();
    zu_CommandForm->DiplomacySent = c.stateBefore;
    ASSERT_TRUE(Dispatch(173, c.payload));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question ? c.question : "");
    EXPECT_EQ(zu_CommandForm->DiplomacySent, c.stateAfter);
    // The organisation's name is stored in every row, also where neither a line nor a question
    // appears.
    EXPECT_EQ(zu_CommandForm->QuestionText, "白虎堂");
    // Closes the question of this row, so that the next one starts without an open dialog.
    zu_OKCancelForm->Cancel();
  }
}

TEST_F(SocialMessages, AnsweringAProposalRepeatsTheOrganisationName) {
  ASSERT_TRUE(Dispatch(173, Bytes().u8(3).raw("白虎堂")));
  // The tag holds the sub-code of the question, which is what the answer has to repeat.
  ASSERT_EQ(zu_OKCancelForm->Tag, 3);
  zu_Commute->ClearQueues();
  zu_OKCancelForm->Confirm();
  // 0x89 is 137, followed by the question's sub-code, 1 for yes and the name just as it arrived.
  // The refusal of sub-code 2 further down ends in 2 instead.
  EXPECT_EQ(Queued(), std::vector<std::string>{std::string("\x89\x03\x01") + "白虎堂"});
  ASSERT_TRUE(Dispatch(173, Bytes().u8(2).raw("白虎堂")));
  zu_Commute->ClearQueues();
  zu_OKCancelForm->Cancel();
  EXPECT_EQ(Queued(), std::vector<std::string>{std::string("\x89\x02\x02") + "白虎堂"});
}

// The questions of the practice invitation (181/1) and of the divorce
// (174/11) are answered by the command menu, with the asker's id as the
// tag.
TEST_F(SocialMessages, InvitationAndDivorceQuestionsAnswerWithTheAskersId) {
  // The two questions lead to different requests: the practice invitation is answered with 148/2
  // and the divorce with 138/12. Both then carry the asker's id and 1 for yes or 2 for no.
  const struct {
    const char *name;
    uint8_t id;
    std::string payload;
    const char *question;
    bool yes;
    std::string answer;
  } cases[] = {
      {"practice yes", 181, Bytes().u8(1).i32(kQing), "青衫客 邀请你一起修炼双修内功，现在就一起修炼吗？", true,
       Bytes().u8(148).u8(2).i32(kQing).u8(1).s},
      {"practice no", 181, Bytes().u8(1).i32(kQing), "青衫客 邀请你一起修炼双修内功，现在就一起修炼吗？", false,
       Bytes().u8(148).u8(2).i32(kQing).u8(2).s},
      {"divorce yes", 174, Bytes().u8(11).i32(kYao), "药师提出离婚的要求，你答应吗？", true,
       Bytes().u8(138).u8(12).i32(kYao).u8(1).s},
      {"divorce no", 174, Bytes().u8(11).i32(kYao), "药师提出离婚的要求，你答应吗？", false,
       Bytes().u8(138).u8(12).i32(kYao).u8(2).s},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Dispatch(c.id, c.payload));
    ASSERT_TRUE(zu_OKCancelForm->Visible);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question);
    // Cleared after the question has arrived, so that the queue holds nothing but the answer to
    // it.
    zu_Commute->ClearQueues();
    if (c.yes)
      zu_OKCancelForm->Confirm();
    else
      zu_OKCancelForm->Cancel();
    EXPECT_EQ(Queued(), std::vector<std::string>{c.answer});
  }
}

TEST_F(SocialMessages, AllianceEndedNeedsTheOwnOrganisation) {
  // Without an organisation of one's own there is no second name for the line: the message counts
  // as handled, but shows nothing and leaves the state at 1.
  zu_CommandForm->DiplomacySent = 1;
  ASSERT_TRUE(Dispatch(173, Bytes().u8(9).raw("白虎堂")));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(zu_CommandForm->DiplomacySent, 1);
  zu_Role->SetOrgId(3);
  // The line takes the own organisation's name from the manager, so setting the id on the role
  // alone would not be enough. With both in place the state goes from 1 to 2.
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(3))->name = "青龙帮";
  ASSERT_TRUE(Dispatch(173, Bytes().u8(9).raw("白虎堂")));
  EXPECT_EQ(LastSystem(), "白虎堂与青龙帮解除同盟");
  EXPECT_EQ(zu_CommandForm->DiplomacySent, 2);
}

TEST_F(SocialMessages, OrganisationMailResults) {
  const struct {
    std::string payload;
    uint8_t birdBefore, birdAfter;
    const char *line;
  } cases[] = {
      // The organisation-wide writing window opens.
      {Bytes().u8(1).i32(300), 0, 3, "寄信给全组织人员，共需花费：300"},
      {Bytes().u8(2).i32(300), 3, 0, "组织里的钱不够，需花费：300"},
      {Bytes().u8(2).i32(300), 1, 1, "组织里的钱不够，需花费：300"},
      {Bytes().u8(3).i32(12), 0, 0, "已经成功寄给12人"},
      {Bytes().u8(3).i32(-12), 3, 3, ""},
      {"", 3, 3, ""},
  };
  // Too little money ends only the writing state: Busy 3 becomes 0, but 1 stays 1. A negative
  // count and an empty payload are accepted without a line and without a change.
  for (const auto &c : cases) {
    note->systemLines.clear();
    Bird().Busy = c.birdBefore;
    ASSERT_TRUE(Dispatch(152, c.payload));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Bird().Busy, c.birdAfter);
  }
}

TEST_F(SocialMessages, MentorRecommendationsMovePointsAndNameKnownPlayers) {
  zu_Role->MentorVotes = 5;
  // The first id recommends and the second is recommended. The own character gains a point as the
  // second, 5 to 6, and pays one as the first, 6 back to 5. The point moves even when the other
  // player is unknown; only the line needs both names.
  ASSERT_TRUE(Dispatch(145, Bytes().i32(kQing).i32(kOwnId)));
  EXPECT_EQ(zu_Role->MentorVotes, 6);
  EXPECT_EQ(LastSystem(), "青衫客推荐少侠为优良导师");
  note->systemLines.clear();
  ASSERT_TRUE(Dispatch(145, Bytes().i32(kOwnId).i32(kStranger)));
  EXPECT_EQ(zu_Role->MentorVotes, 5);
  EXPECT_TRUE(note->systemLines.empty());
}

// ---- marriage and referral ----

TEST_F(SocialMessages, MarriageLines) {
  // Most lines that name two people need both of them known, so a single stranger suppresses the
  // line. A refused divorce names nobody and still stays silent for a stranger. Sub-code 22 is
  // accepted without effect.
  const struct {
    const char *name;
    std::string payload;
    const char *line;
  } cases[] = {
      {"booking failed", Bytes().u8(2).u16(0), "预约失败"},
      {"gift set", Bytes().u8(3).u8(1), "设定抽奖礼品成功"},
      {"wedding over", Bytes().u8(3).u8(4), "婚礼已经结束"},
      {"gift result 5", Bytes().u8(3).u8(5), ""},
      {"no invitation list", Bytes().u8(4).u8(2), "发送喜帖失败"},
      {"refused", Bytes().u8(7).i32(kQing).i32(kYao).raw("缘分未到"), "青衫客与药师拒绝结成连理，缘分未到"},
      {"refused, stranger", Bytes().u8(7).i32(kQing).i32(kStranger).raw("x"), ""},
      {"invitation", Bytes().u8(8).i32(kYao).u16(0).u16(0), "药师寄喜帖给你"},
      {"divorce agreed", Bytes().u8(12).i32(kQing).i32(kYao).u8(1), "青衫客与药师同意离婚"},
      {"divorce refused", Bytes().u8(12).i32(kQing).i32(kYao).u8(2), "不同意离婚"},
      {"divorce refused, stranger", Bytes().u8(12).i32(kQing).i32(kStranger).u8(2), ""},
      {"points exchanged", Bytes().u8(19).u8(1).u16(7), "玩家可至灯笼中的装备，点选”其它”查看及核对物品"},
      {"points short", Bytes().u8(19).u8(0).u16(7), "红利点数不足，剩余红利点数：7"},
      {"beyond 21", Bytes().u8(22), ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note->systemLines.clear();
    ASSERT_TRUE(Dispatch(174, c.payload));
    EXPECT_EQ(LastSystem(), c.line);
  }
  // A negative sender of an invitation makes the dispatcher return false, unlike the silent rows
  // above, which all return true.
  EXPECT_FALSE(Dispatch(174, Bytes().u8(8).i32(-5)));
}

// The deposit is 2000: 5000 leaves 3000, and 1999 is one short, so nothing is taken. With
// WeddingBookingFound set, the money stays untouched even though there is enough. Only the paid
// booking asks for the three gifts; the other two just report success.
TEST_F(SocialMessages, ABookingTakesTheDepositOnlyWhenTheMoneyIsThere) {
  const struct {
    uint32_t money;
    uint8_t found;
    uint32_t after;
    const char *line;
  } cases[] = {
      {5000, 0, 3000, "请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)"},
      {1999, 0, 1999, "预约成功"},
      {5000, 1, 5000, "预约成功"},
  };
  for (const auto &c : cases) {
    zu_Role->Money = c.money;
    zu_CommandForm->WeddingBookingFound = c.found;
    ASSERT_TRUE(Dispatch(174, Bytes().u8(2).u16(1)));
    EXPECT_EQ(zu_Role->Money, c.after);
    EXPECT_EQ(LastSystem(), c.line);
  }
}

TEST_F(SocialMessages, AWeddingStartsTheFireworksAndTheLightWithTheWeddingPet) {
  Tzu_Man &qing = Other(kQing, 420, 300);
  // The names come from the known players, so the line and the fireworks do not need both people
  // on the map. The banner is not requested yet.
  ASSERT_TRUE(Dispatch(174, Bytes().u8(6).i32(kQing).i32(kYao))); // one off the map
  EXPECT_EQ(LastSystem(), "恭喜青衫客与药师结婚");
  EXPECT_EQ(zu_MapCtrl->ShowRunning, 1);
  EXPECT_EQ(zu_MapCtrl->ShowStep, 0);
  EXPECT_EQ(zu_MapCtrl->FirstShotPending, 1);
  EXPECT_EQ(zu_MapCtrl->BannerRequested, 0);
  // Now both stand on the map and one of them has the pet of species 52016; with this the same
  // message requests the banner.
  Other(kYao, 440, 300);
  qing.Pet = std::make_unique<Tty_Pet>(&qing);
  qing.Pet->Species = 52016;
  ASSERT_TRUE(Dispatch(174, Bytes().u8(6).i32(kQing).i32(kYao)));
  EXPECT_EQ(zu_MapCtrl->BannerRequested, 1);
  // Sub-code 13 carries no ids: it acts on the show that is already running and puts it at step
  // 65.
  ASSERT_TRUE(Dispatch(174, Bytes().u8(13)));
  EXPECT_EQ(zu_MapCtrl->ShowStep, 65);
}

TEST_F(SocialMessages, SpouseNamesAndTheDivorceQuestion) {
  zu_Role->SpouseId = 9;
  // A name made only of spaces means no spouse: it is stored as it came, but the id is cleared.
  ASSERT_TRUE(Dispatch(174, Bytes().u8(14).raw("  ")));
  EXPECT_EQ(zu_Role->SpouseName, "  ");
  EXPECT_EQ(zu_Role->SpouseId, 0);
  zu_Role->SpouseId = 9;
  // Nine characters of two bytes each make 18 bytes, and the cut to 16 leaves eight whole
  // characters. The name is not blank, so the id 9 stays.
  ASSERT_TRUE(Dispatch(174, Bytes().u8(14).raw("一二三四五六七八九")));
  EXPECT_EQ(zu_Role->SpouseName, "一二三四五六七八"); // at most 16 bytes
  EXPECT_EQ(zu_Role->SpouseId, 9);
  zu_Role->FusionPartnerId = 4;
  ASSERT_TRUE(Dispatch(174, Bytes().u8(15)));
  EXPECT_EQ(zu_Role->FusionPartnerId, 0);

  ASSERT_TRUE(Dispatch(174, Bytes().u8(11).i32(kQing)));
  EXPECT_EQ(zu_OKCancelForm->Question, "青衫客提出离婚的要求，你答应吗？");
  zu_Commute->ClearQueues();
  zu_OKCancelForm->Cancel();
  const std::string id = Bytes().i32(kQing);
  // The bytes are 138 and 12, then the asker's id, then 2 for no.
  EXPECT_EQ(Queued(), std::vector<std::string>{"\x8a\x0c" + id + "\x02"});
  zu_Role->SpouseName = "青衫客";
  // The own character is one of the two who agreed, so the stored spouse name goes as well.
  ASSERT_TRUE(Dispatch(174, Bytes().u8(12).i32(kQing).i32(kOwnId).u8(1)));
  EXPECT_EQ(zu_Role->SpouseName, "");
}

// A successful referral goes to the chat and a refusal to the system lines. The refusal is shown
// only when the first id is the own character, so other players' failures stay silent. When the
// second player is unknown, a general sentence without names replaces the usual one.
TEST_F(SocialMessages, ReferralLines) {
  const struct {
    const char *name;
    std::string payload;
    const char *chat;
    const char *system;
  } cases[] = {
      {"both known", Bytes().u8(18).u8(1).i32(kYao).i32(kQing), "药师推荐优质玩家青衫客，获得回馈红利 1 点", ""},
      {"introducer unknown", Bytes().u8(18).u8(1).i32(kYao).i32(kStranger), "推荐介绍人成功，对方获得回馈红利 1 点",
       ""},
      {"refused for the own character", Bytes().u8(18).u8(0).i32(kOwnId).i32(kQing), "",
       "你不是新玩家或尚未储值或已推荐过"},
      {"refused for another", Bytes().u8(18).u8(0).i32(kYao).i32(kQing), "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note->systemLines.clear();
    note->chatLines.clear();
    ASSERT_TRUE(Dispatch(174, c.payload));
    EXPECT_EQ(LastChat(), c.chat);
    EXPECT_EQ(LastSystem(), c.system);
    // Only where a chat line is expected is there a last element to read; back() on an empty list
    // would be undefined.
    if (*c.chat) {
      EXPECT_EQ(note->chatLines.back().kind, 11);
    }
  }
}

} // namespace
