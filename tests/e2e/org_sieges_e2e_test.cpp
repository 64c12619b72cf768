// The organisation account "orgwar" end to end: the invitation that comes
// after the world stands is accepted, the war news follow with the war of
// the organisation joined, whose officers and rules can then be looked at; the bidding
// standings and the headquarters ranking come with the invitation; the
// guard's siege times and the booking of a slot go through the gateway.
// Frames for a look (build/test-tmp/<test>/): invitation.png, news.png,
// ranks.png, rules.png, siege.png, booking.png. The guard of 白虎总坛 on the
// town's road is asked by the head of its owning organisation ("orghead"):
// guard_talk.png, guard_booking.png, guard_booked.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/social/trav_orgcompeteprice.h"
#include "features/social/trav_orgsnews.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tzu_askjoinorgform.h"
#include "features/social/tzu_orgrankforms.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "town_talk_fixture.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class OrgSiegesLive : public test::LiveWorld {
protected:
  OrgSiegesLive() : LiveWorld(30000, true) {}
};

TEST_F(OrgSiegesLive, TheInvitationIsAcceptedAndTheSiegeSlotBooked) {
  ASSERT_TRUE(EnterWorld("orgwar", [] { return zu_AskJoinOrgForm != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return Rav_OrgCompetePrice != nullptr && Rav_IntegrationRankOrg != nullptr; }));
  EXPECT_EQ(zu_AskJoinOrgForm->Card.Name, "青龙会");
  EXPECT_EQ(Rav_OrgCompetePrice->LeftColumn.size(), 3u);
  // Every ranked organisation is one the client has been told of, so the
  // ranking shows its name and points, not "无".
  for (std::size_t n = 1; n <= 3; ++n) {
    const int32_t org = Rav_IntegrationRankOrg->Ranks[n].OrgId;
    EXPECT_NE(org, 0) << "rank " << n;
    ASSERT_TRUE(RunUntil([org] { return zu_OrgManager->IndexOfOrg(org) >= 0; })) << "rank " << n << ": " << org;
  }
  DumpWindows("invitation.png");
  {
    // The organisation's name reads: white letters on the card's dark face,
    // not on a white band of their own.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/invitation.png"), shot));
    const int32_t x = zu_AskJoinOrgForm->Left + 285, y = zu_AskJoinOrgForm->Top + 38;
    const int white = test::CountNear(shot, x, y, x + 48, y + 20, 255, 255, 255);
    EXPECT_LT(white, 48 * 20 / 2) << "a white band under the name; label shown: "
                                  << zu_AskJoinOrgForm->NameLabel->Visible;
  }
  Rav_OrgCompetePrice->CloseAndFree();
  Rav_IntegrationRankOrg->CloseButton->OnClick();
  Rav_IntegrationRankOrg->SetVisible(false);
  zu_AskJoinOrgForm->AcceptClick();
  ASSERT_TRUE(RunUntil([] { return Rav_OrgsNews != nullptr; }));
  EXPECT_TRUE(LoggedNow("org: invitation answered 1"));
  // The acceptance made the card's organisation the own one, so the news
  // lead with its war: declared on by 白虎堂, with 朱雀门 asked for help.
  ASSERT_NE(zu_OrgManager->IndexOfOrg(zu_Role->GetOrgId()), -1);
  EXPECT_EQ(zu_OrgManager->NameOf(zu_Role->GetOrgId()), "青龙会");
  ASSERT_FALSE(Rav_OrgsNews->LeftColumn.empty());
  EXPECT_EQ(Rav_OrgsNews->LeftColumn[0], "白虎堂(宣战)");
  EXPECT_EQ(Rav_OrgsNews->RightColumn[0].rfind("白虎堂向我方宣战_本组织向朱雀门求援", 0), 0u);
  // The rows under the war's are the allies: never the own organisation,
  // nor the one at war with it, shown as allied too.
  ASSERT_EQ(Rav_OrgsNews->LeftColumn.size(), Rav_OrgsNews->RightColumn.size());
  for (std::size_t i = 1; i < Rav_OrgsNews->LeftColumn.size(); ++i)
    if (Rav_OrgsNews->RightColumn[i] == "结盟") {
      EXPECT_NE(Rav_OrgsNews->LeftColumn[i], "青龙会") << i;
      EXPECT_NE(Rav_OrgsNews->LeftColumn[i], "白虎堂") << i;
    }
  EXPECT_NE(std::find(Rav_OrgsNews->LeftColumn.begin(), Rav_OrgsNews->LeftColumn.end(), "朱雀门"),
            Rav_OrgsNews->LeftColumn.end());
  DumpWindows("news.png");
  Rav_OrgsNews->CloseAndFree();

  // As a member the character may look at its officers and its rules: the
  // server answers both, and each window closes again.
  zu_MsgSender->SendOrgRuleRequest(2);
  ASSERT_TRUE(RunUntil([] { return zu_ViewOrgRankForm != nullptr; }));
  EXPECT_EQ(zu_ViewOrgRankForm->HeaderValue1, 35);
  EXPECT_EQ(zu_ViewOrgRankForm->Entries[0].Rank, 1);
  DumpWindows("ranks.png");
  zu_ViewOrgRankForm->CloseClick();
  ASSERT_TRUE(RunUntil([] { return zu_ViewOrgRankForm == nullptr; }));
  zu_MsgSender->SendOrgRuleRequest(3);
  ASSERT_TRUE(RunUntil([] { return zu_OrgRuleForm != nullptr; }));
  EXPECT_EQ(zu_OrgRuleForm->Rules[0].Line1.rfind("1.帮众须同心协力", 0), 0u) << zu_OrgRuleForm->Rules[0].Line1;
  DumpWindows("rules.png");
  zu_OrgRuleForm->CloseClick();
  ASSERT_TRUE(RunUntil([] { return zu_OrgRuleForm == nullptr; }));

  zu_MsgSender->SendCategory148Command(8, 0, 0, std::string());
  ASSERT_TRUE(RunUntil(
      [] { return (Rav_ViewOrgFightDay && Rav_ViewOrgFightDay->Visible) || (Rav_NpcTalk && Rav_NpcTalk->Visible); }));
  if (Rav_ViewOrgFightDay) {
    DumpWindows("siege.png");
    Rav_ViewOrgFightDay->CloseWindow();
  }
  zu_MsgSender->SendCategory148Command(9, 0, 0, std::string());
  ASSERT_TRUE(RunUntil([] { return Rav_SetOrgFightDay && Rav_SetOrgFightDay->Visible; }));
  TRav_SetOrgFightDay &b = *Rav_SetOrgFightDay;
  b.FirstDateDropClick();
  b.Drop->LeftDown({}, b.Drop->Left + 10, b.Drop->Top + 10 + 36 + 2);
  DumpWindows("booking.png");
  b.ConfirmClick();
  ASSERT_TRUE(Logged("org: siege slot 3"));
}

class HeadquartersGuardLive : public test::TownTalkWorld {};

TEST_F(HeadquartersGuardLive, TheHeadOfTheOwnersBooksTheNextSiegeAtTheGuard) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("orghead", [] { return zu_OrgManager && zu_OrgManager->headquarterOwners[2] != 0; }));
  ASSERT_TRUE(RunUntil([] { return zu_OrgManager->GetOwnRank() == 1; })) << Transcript();
  ASSERT_TRUE(TalkTo(24, 9, 2)) << Transcript();
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Rav_NpcTalk && Rav_NpcTalk->Visible; })) << Transcript();
  EXPECT_EQ(zu_OrgManager->headquarterIndex, 2);
  EXPECT_EQ(Rav_NpcTalk->SpeakerName, "总坛看守员");
  Settle();
  DumpWindows("guard_talk.png");
  TRav_NpcTalk &talk = *Rav_NpcTalk;
  ASSERT_EQ(zu_Role->GetOrgId(), zu_OrgManager->headquarterOwners[2]);
  talk.LeftDown({}, talk.Left + 210, talk.Top + 230 + 18 + 2);
  ASSERT_TRUE(RunUntil([] { return Rav_SetOrgFightDay && Rav_SetOrgFightDay->Visible; })) << Transcript();
  TRav_SetOrgFightDay &b = *Rav_SetOrgFightDay;
  b.FirstDateDropClick();
  b.Drop->LeftDown({}, b.Drop->Left + 10, b.Drop->Top + 10 + 36 + 2);
  Settle();
  DumpWindows("guard_booking.png");
  b.ConfirmClick();
  ASSERT_TRUE(RunUntil([] {
    return std::any_of(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                       [](const auto &l) { return l.text.find("预定成功") != std::string::npos; });
  })) << Transcript();
  EXPECT_TRUE(Logged("org: siege slot 3"));
  Settle();
  DumpWindows("guard_booked.png");
}

} // namespace
