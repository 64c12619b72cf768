// Message 179 (combination partners) and the partner, intimacy and child
// answers.
#include <memory>
#include <string>
#include <vector>

#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Puts character 20002 on the map under a name, so that lines can name it. Id 30003 is never added
// and serves as the partner out of view. The queues are emptied in SetUp, so the request checks
// count just what a test itself sends.
class PartnerMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
    Other(20002, 420, 300).SetName("阿青");
  }
  void TearDown() override {
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  std::string Partner(uint8_t sub, int32_t roleId) { return Bytes().u8(sub).i32(roleId); }
  // Index into zu_GameSet->options; at 0 an invitation is dropped without a question.
  static constexpr std::size_t kAcceptOption = 10;
};

TEST_F(PartnerMessages, LinesBySubCodeNameOnlyCharactersOnTheMap) {
  struct Case {
    std::string payload;
    const char *line;
  };
  const Case cases[] = {
      {Partner(2, 20002), "阿青对你使用感情培养指令"},
      {Partner(3, 20002), "阿青与你取消合体关系"},
      {Bytes().u8(4), "使用感情培养指令成功"},
      {Bytes().u8(5), "合体对象不在线上"},
      {Bytes().u8(6), "配合度不足"},
      {Bytes().u8(7), "您没有合体对象"},
      {Partner(8, 20002), "阿青已有其他合体对象"},
      {Partner(10, 20002), "指定阿青成为合体对象失败"},
      {Partner(2, 30003), ""}, // not on the map
      {Partner(13, 20002), ""},
      {Bytes().u8(11).i32(20002).u8(0).u8(255), "目前的配合度:0 目前默契值:255"},
      {Bytes().u8(12).u8(88), "目前的配合度:88"},
  };
  for (const Case &c : cases) {
    // Without this, the cases that expect no line would find the one left by the case before.
    note->systemLines.clear();
    Dispatch(179, c.payload);
    EXPECT_EQ(LastSystem(), c.line);
  }
  // Sub-code 11 set 0 and 255, then sub-code 12 raised the cooperation to 88 and left the rapport
  // alone.
  EXPECT_EQ(zu_Role->Cooperation, 88);
  EXPECT_EQ(zu_Role->Rapport, 255);
  EXPECT_EQ(zu_Role->PartnerId, 20002);
}

TEST_F(PartnerMessages, ABondIsKeptForAPartnerOffTheMap) {
  // The id is stored although 30003 has no character to take a name from, so just the line is
  // missing.
  Dispatch(179, Partner(9, 30003));
  EXPECT_EQ(zu_Role->PartnerId, 30003);
  EXPECT_EQ(LastSystem(), "");
  Dispatch(179, Partner(9, 20002));
  EXPECT_EQ(LastSystem(), "阿青与您成为合体对象");
  // An id of -1 fails the message and the bond with 20002 stays.
  EXPECT_FALSE(Dispatch(179, Partner(9, -1)));
  EXPECT_EQ(zu_Role->PartnerId, 20002);
}

TEST_F(PartnerMessages, AnInvitationIsAskedOnlyWithTheSettingOn) {
  zu_GameSet->options[kAcceptOption] = 0;
  Dispatch(179, Partner(1, 20002));
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_StageCtrl->partnerInviterId, 0);

  zu_GameSet->options[kAcceptOption] = 1;
  Dispatch(179, Partner(1, 20002));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "阿青想要邀你成为合体对象");
  zu_OKCancelForm->Confirm();
  const std::vector<std::string> sent = harness.QueuedRequests();
  ASSERT_EQ(sent.size(), 1u);
  // Confirming answers with the inviter's id and 1, which accepts.
  EXPECT_EQ(sent[0], Bytes().u8(144).u8(2).i32(20002).u8(1).s);
}

TEST_F(PartnerMessages, TheAnswersSendOneOrTwo) {
  // Set directly in place of an invitation message, because the answer takes its id from this
  // field. A refusal goes out as 2, not 0.
  zu_StageCtrl->partnerInviterId = 20002;
  zu_StageCtrl->AnswerPartnerInvitation(false);
  zu_StageCtrl->AnswerIntimacyRequest(true, 0);
  zu_StageCtrl->AnswerIntimacyRequest(false, 0);
  zu_StageCtrl->AnswerChildQuestion(true, 0);
  const std::vector<std::string> expected = {Bytes().u8(144).u8(2).i32(20002).u8(2), Bytes().u8(163).u8(10).u8(1),
                                             Bytes().u8(163).u8(10).u8(2), Bytes().u8(163).u8(12).u8(1)};
  EXPECT_EQ(harness.QueuedRequests(), expected);
}

} // namespace
