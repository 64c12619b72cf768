// The organisation invitation and online members, the war news, the
// bidding standings, the siege windows, the numbered NPC talk and the
// tournament query windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors.h"
#include "battle/tro_hqrequests.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/social/trav_orgsnews.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tvex_selectnpcrole.h"
#include "features/social/tzu_askjoinorgform.h"
#include "features/social/tzu_wugonraceform.h"
#include "hud/hud_fixture.h"
#include "net/zu_texttables.h"
#include "support/payload.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// A length byte, the text and zeros up to the full size; field counts the length byte too, so 甲
// needs 3. A text longer than field - 1 would make the string grow and push all later fields out
// of place.
std::string Short(const std::string &text, std::size_t field) {
  std::string f(field, '\0');
  f[0] = static_cast<char>(text.size());
  f.replace(1, text.size(), text);
  return f;
}

// The low half goes first. The mask keeps the lower 32 bits and the shift brings down the upper
// ones, so 56 becomes I32(56) followed by I32(0).
std::string Le64(int64_t v) { return I32(static_cast<int32_t>(v & 0xFFFFFFFF)) + I32(static_cast<int32_t>(v >> 32)); }

// Copies the eight bytes of the value as they lie in memory, with no conversion.
std::string Double(double d) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &d, 8);
  return s;
}

// An organisation's card as the invitation carries it: 21 bytes of name, 15 titles of 17, 16 bytes
// of numbers and 15 rules of 101, which makes 1807 bytes. Changing a field here also moves the cut
// in the invitation test.
std::string Card(const std::string &name) {
  std::string c = Short(name, 21);
  for (int i = 0; i < 15; ++i)
    c += Short(i == 0 ? "帮主" : "", 17);
  c += I32(12) + I32(34) + Le64(56);
  for (int i = 1; i <= 15; ++i)
    c += Short("rule" + std::to_string(i), 101);
  return c;
}

// The organisations, the siege switch, the battle map number and the contest slots are globals.
// SetUp puts each back to a known start, so no test depends on the one before it.
class OrgHeadquarters : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
    SiegeQuerySwitch = 0;
    HqBattleMapNumber = 0;
    TeamContestSlots.fill(TContestSlot{});
    MakeOwnRole(10001);
  }
  void TearDown() override {
    // The windows are freed and their queued work is run while zu_OrgManager still exists. It is
    // reset only after that.
    FreeOrgHeadquartersWindows();
    mh().ProcessQueues();
    zu_OrgManager.reset();
    HudTest::TearDown();
  }
  // Searches all recorded lines, not just the last. A text that already appeared earlier in the
  // same test would satisfy the check again, so each expected text should be new at that point.
  static bool SystemSays(const std::string &text) {
    const std::vector<std::string> lines = SystemTexts();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

// ---- invitation and online members ----

TEST_F(OrgHeadquarters, AnInvitationCutShortIsRefusedAndAWholeOneIsAnsweredToTheKeptInviter) {
  // One byte short of the card's 1807, so only the end of the last rule is missing. The invitation
  // is still refused as a whole.
  zu_StageCtrl->OnOrgInvitation(I32(20001) + Card("青龙会").substr(0, 1806));
  EXPECT_EQ(zu_AskJoinOrgForm, nullptr);
  zu_StageCtrl->OnOrgInvitation(I32(20001) + Card("青龙会"));
  ASSERT_NE(zu_AskJoinOrgForm, nullptr);
  Tzu_AskJoinOrgForm &w = *zu_AskJoinOrgForm;
  EXPECT_EQ(w.InviterName, "阿飞");
  EXPECT_EQ(w.Card.Name, "青龙会");
  // The 64-bit number behind the two 32-bit ones. Reading 56 here shows that all 15 title fields
  // before it were stepped over correctly.
  EXPECT_EQ(w.Card.Value3, 56);
  EXPECT_EQ(w.RuleNumber, 1);
  // More clicks than there are rules. The number stops at 1 going back and at 15 going forward,
  // and does not wrap round.
  for (int i = 0; i < 20; ++i)
    w.PrevRuleClick();
  EXPECT_EQ(w.RuleNumber, 1);
  for (int i = 0; i < 20; ++i)
    w.NextRuleClick();
  EXPECT_EQ(w.RuleNumber, 15);
  // The inviter leaves the known players before the answer: it still goes
  // to the inviter of the invitation.
  zu_PlayerManager->RemovePlayer(20001);
  w.AcceptClick();
  EXPECT_EQ(zu_AskJoinOrgForm, nullptr);
  // The answer carries the inviter's id as kept in the window, so it does not depend on finding
  // the player again.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({79, 1}) + I32(20001)});
}

TEST_F(OrgHeadquarters, TheNameLabelIsCentredOnlyWhenItFits) {
  // The results fit 8 pixels for each unit of the first argument: 16 take 128 of 144 and leave 8
  // on either side, 18 fill the width. 20 would give -8, and the offset is held at 0 instead.
  EXPECT_EQ(Tzu_AskJoinOrgForm::CentreOffset(16, 144), 8);
  EXPECT_EQ(Tzu_AskJoinOrgForm::CentreOffset(18, 144), 0);
  EXPECT_EQ(Tzu_AskJoinOrgForm::CentreOffset(20, 144), 0);
}

TEST_F(OrgHeadquarters, OnlineMembersPageByNineAndAClickWhispersAndCloses) {
  // Builds n records with no padding: the name behind its length byte, one byte, and a short text.
  // Record 9 is named Lina, so the second page begins with a known player.
  auto members = [](int n) {
    std::string p;
    for (int i = 0; i < n; ++i) {
      const std::string name = i == 9 ? "Lina" : "m" + std::to_string(i);
      p += Short(name, name.size() + 1) + BytesOf({2}) + Short("t", 2);
    }
    return p;
  };
  // An empty message still opens the window, with no rows and neither page button.
  zu_StageCtrl->OnOrgOnlineMembers(std::string());
  ASSERT_NE(zu_OrgManOnLine, nullptr);
  EXPECT_FALSE(zu_OrgManOnLine->PrevPageButton->Visible);
  EXPECT_FALSE(zu_OrgManOnLine->NextPageButton->Visible);
  // The list has to be closed before the next message, because one that arrives while it is open
  // is dropped.
  zu_OrgManOnLine->CloseClick();
  zu_StageCtrl->OnOrgOnlineMembers(members(9));
  EXPECT_EQ(zu_OrgManOnLine->PageCount, 1);
  EXPECT_FALSE(zu_OrgManOnLine->NextPageButton->Visible);
  zu_OrgManOnLine->CloseClick();
  zu_StageCtrl->OnOrgOnlineMembers(members(10));
  Tzu_OrgManOnLine &w = *zu_OrgManOnLine;
  EXPECT_EQ(w.PageCount, 2);
  EXPECT_TRUE(w.NextPageButton->Visible);
  w.NextPageClick();
  // Both row numbers count from zero and the last one is included, so the single member of page
  // two gives 9 and 9.
  EXPECT_EQ(w.FirstRow, 9);
  EXPECT_EQ(w.LastRow, 9);
  EXPECT_TRUE(w.PrevPageButton->Visible);
  EXPECT_FALSE(w.NextPageButton->Visible);
  // A message while the list is open is dropped.
  zu_StageCtrl->OnOrgOnlineMembers(members(1));
  EXPECT_EQ(w.Names.size(), 10u);
  // Row 1 of the second page is Lina, a known player.
  w.LeftDown(0, w.Left + 70, w.Top + 85 + 20 + 2);
  EXPECT_EQ(zu_OrgManOnLine, nullptr);
}

// ---- war news ----

TEST_F(OrgHeadquarters, WarNewsRowsFollowWhoDeclaredOnWhom) {
  // The messages name organisations by text. The own role's number 7 and the name 本帮 together let
  // the window tell which side of a war is its own.
  zu_Role->SetOrgId(7);
  zu_OrgManager->AddOrg(7);
  zu_OrgManager->FindOrg(7)->name = "本帮";
  // One record: 30 fields of 21 bytes with the ally in the second, three names of 23 and the end
  // time, 703 bytes in all. The cut to 702 further down therefore loses one byte of the time.
  auto record = [](const std::string &x, const std::string &y, const std::string &z, int32_t end) {
    std::string r;
    for (int i = 0; i < 30; ++i)
      r += Short(i == 1 ? "友帮" : "", 21);
    return r + Short(x, 23) + Short(y, 23) + Short(z, 23) + I32(end);
  };
  // x declares war on y, and y may ask z for help. The wording depends on which of the three is
  // the own organisation. Where it is none of them the war gives no row, and only the ally is
  // listed.
  const struct {
    std::string x, y, z;
    std::string left, right;
  } cases[] = {
      {"本帮", "敌帮", "", "敌帮(被宣战)", "本组织向敌帮宣战，战争结束时间：2月2日卯时0刻"},
      {"敌帮", "本帮", "援帮", "敌帮(宣战)", "敌帮向我方宣战_本组织向援帮求援，战争结束时间：2月2日卯时0刻"},
      {"敌帮", "他帮", "本帮", "敌帮(求援)", "敌帮向他帮宣战_他帮向我方求援，战争结束时间：2月2日卯时0刻"},
      {"敌帮", "他帮", "援帮", "", ""},
      {"敌帮", "他帮", "", "", ""},
  };
  for (const auto &c : cases) {
    zu_StageCtrl->OnOrgRelations(BytesOf({10}) + record(c.x, c.y, c.z, 3000));
    ASSERT_NE(Rav_OrgsNews, nullptr);
    if (c.left.empty()) {
      EXPECT_EQ(Rav_OrgsNews->LeftColumn, std::vector<std::string>{"友帮"});
    } else {
      // War rows stand before the allies, so the war is looked for at the front and the alliance
      // at the back.
      EXPECT_EQ(Rav_OrgsNews->LeftColumn.front(), c.left);
      EXPECT_EQ(Rav_OrgsNews->RightColumn.front(), c.right);
      EXPECT_EQ(Rav_OrgsNews->LeftColumn.back(), "友帮");
      EXPECT_EQ(Rav_OrgsNews->RightColumn.back(), "结盟");
    }
    // Closed in each round so the next message opens a fresh window whose columns hold nothing
    // from the case before.
    Rav_OrgsNews->CloseAndFree();
  }
  // A record cut short opens nothing.
  zu_StageCtrl->OnOrgRelations(BytesOf({10}) + record("", "", "", 0).substr(0, 702));
  EXPECT_EQ(Rav_OrgsNews, nullptr);
}

TEST_F(OrgHeadquarters, WarNewsTimeTextAndBlankRows) {
  EXPECT_EQ(TRav_OrgsNews::GameTimeText(0), "");
  EXPECT_EQ(TRav_OrgsNews::GameTimeText(3000), "2月2日卯时0刻");
  TRav_OrgsNews w;
  const struct {
    std::size_t bytes;
    std::size_t blanks;
  } cases[] = {{24, 0}, {25, 1}, {48, 1}, {49, 2}, {72, 2}, {73, 3}, {200, 3}};
  // One blank row is added for each further 24 bytes begun, and at most three: 24 gives none, 25
  // gives one, 49 gives two, while 200 would need eight and gets three.
  for (const auto &c : cases) {
    w.LeftColumn.clear();
    w.AddBlankRows(c.bytes);
    EXPECT_EQ(w.LeftColumn.size(), c.blanks) << c.bytes;
  }
}

// ---- bidding ----

TEST_F(OrgHeadquarters, TwelveBiddersScrollByOneRowAndBidsEndAt488) {
  std::string records;
  // Each name field is just as long as its text: "org1" takes 4 + 1 bytes and "org12" takes 4 + 2.
  // The 8-byte bid follows without a gap.
  for (int i = 1; i <= 12; ++i)
    records += Short("org" + std::to_string(i), 4 + (i >= 10 ? 2 : 1)) + Le64(i == 1 ? 1234567 : i);
  auto w = std::make_unique<TRav_OrgCompetePrice>();
  w->ShowBids(2, records);
  EXPECT_EQ(w->Title, "「" + HeadquartersNames[2] + "」竞标情况");
  // The column counts from zero and the printed rank from one, so index 11 shows 12.
  EXPECT_EQ(w->LeftColumn[11], "12_org12");
  EXPECT_EQ(w->RightColumn[0], "1234567");
  EXPECT_EQ(w->RowsShown, 11);
  w->ScrollDown();
  w->ScrollDown();
  // Twelve rows with eleven in view leave one step, so the second ScrollDown changes nothing.
  EXPECT_EQ(w->FirstShown, 1);
  EXPECT_EQ(w->Thumb->Top, 305);
  w->ScrollUp();
  EXPECT_EQ(w->Thumb->Top, 100);
  canvas.texts.clear();
  w->Paint();
  const auto bid =
      std::find_if(canvas.texts.begin(), canvas.texts.end(), [](const TextCall &t) { return t.text == "1234567"; });
  ASSERT_NE(bid, canvas.texts.end());
  // The bids are aligned on the right: seven digits of 8 pixels take 56, and 432 + 56 = 488. A
  // shorter bid would start further right.
  EXPECT_EQ(bid->x, w->Left + 432);
  // A headquarters number out of range is refused with an exception, and so is a record that ends
  // inside its bid, as in the next line with 4 of the 8 bytes.
  EXPECT_THROW(w->ShowBids(9, std::string()), ERangeError);
  EXPECT_THROW(w->ShowBids(1, Short("ab", 3) + "1234"), ERangeError);
}

// ---- siege times, booking and ranking ----

TEST_F(OrgHeadquarters, SiegeTimesCloseUpAndTheBookingSendsTheChosenSlot) {
  // Eight entries of one byte and a date number. A date of 0 stands for no siege, and only
  // headquarters 4 has one.
  std::string times;
  for (int n = 1; n <= 8; ++n)
    times += BytesOf({0}) + Double(n == 4 ? 45000.5 : 0);
  zu_StageCtrl->OnMessage181(BytesOf({9}) + times);
  ASSERT_NE(Rav_ViewOrgFightDay, nullptr);
  // The number counts days from 30 December 1899, with the time of day as the fraction. Day 45000
  // is 15 March 2023 and .5 is noon.
  EXPECT_EQ(Rav_ViewOrgFightDay->SiegeTimes[4], "2023/03/15 , 12:00:00");
  canvas.texts.clear();
  Rav_ViewOrgFightDay->Paint();
  const auto row = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                [](const TextCall &t) { return t.text == HeadquartersNames[4]; });
  ASSERT_NE(row, canvas.texts.end());
  EXPECT_EQ(row->y, Rav_ViewOrgFightDay->Top + 127);
  Rav_ViewOrgFightDay->CloseWindow();

  // Slot 2 of the first date is booked by headquarters 3.
  zu_StageCtrl->OnMessage181(BytesOf({11}) + U16(45000) + BytesOf({2, 3}));
  ASSERT_NE(Rav_SetOrgFightDay, nullptr);
  TRav_SetOrgFightDay &b = *Rav_SetOrgFightDay;
  // The message brought a single date, so there is nothing to choose under the second one.
  EXPECT_FALSE(b.SecondArrow->Visible);
  b.FirstDateDropClick();
  EXPECT_EQ(b.Drop->Rows[0], "14:00～15:30");
  // Rows count from zero and the slots in the message from one: slot 2 is row 1.
  EXPECT_TRUE(b.IsSlotTaken(1));
  EXPECT_EQ(b.SlotTakenText(1), HeadquartersNames[3] + "已预定");
  // The taken row cannot be chosen; the third can.
  b.Drop->LeftDown(0, b.Drop->Left + 10, b.Drop->Top + 10 + 18 + 2);
  EXPECT_EQ(b.Drop->SelectedRow, -1);
  b.Drop->LeftDown(0, b.Drop->Left + 10, b.Drop->Top + 10 + 36 + 2);
  EXPECT_EQ(b.FirstChoice, BookingTimeSlots[3]);
  TakeQueued();
  b.ConfirmClick();
  EXPECT_EQ(Rav_SetOrgFightDay, nullptr);
  // The request ends in the slot number, 3, and not in the row index 2 that was clicked.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({148, 10, 3})});
  // OK without a choice sends nothing.
  zu_StageCtrl->OnMessage181(BytesOf({11}) + U16(45000));
  Rav_SetOrgFightDay->ConfirmClick();
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(OrgHeadquarters, TheRankingKeepsEmptyRanksAndRefusesMoreThan700) {
  // Pairs of organisation and points in the order of rank. The empty second pair keeps its place,
  // otherwise the third would move up to rank 2. Ranks is read from index 1.
  zu_StageCtrl->OnMessage181(BytesOf({34}) + I32(5) + I32(90) + I32(0) + I32(0) + I32(6) + I32(70));
  ASSERT_NE(Rav_IntegrationRankOrg, nullptr);
  EXPECT_EQ(Rav_IntegrationRankOrg->Ranks[1].OrgId, 5);
  EXPECT_EQ(Rav_IntegrationRankOrg->Ranks[2].OrgId, 0);
  EXPECT_EQ(Rav_IntegrationRankOrg->Ranks[3].Points, 70);
  std::string many;
  // One pair above the limit of 700. The message is refused with an exception and not cut down to
  // fit.
  for (int i = 0; i < 701; ++i)
    many += I32(1) + I32(1);
  TRav_IntegrationRankOrg w;
  EXPECT_THROW(w.ShowRanking(many), ERangeError);
}

// ---- the numbered talk ----

TEST_F(OrgHeadquarters, TheGuardsTalkAnswers) {
  TRav_NpcTalk *t = OpenNpcTalk(1, "times", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(OpenNpcTalk(2, "", 0), nullptr) << "one talk at a time";
  EXPECT_EQ(t->Lines, (std::vector<std::string>{"1.查询攻坛时间", "2.预定攻坛时间", "3.取消"}));
  // Answers start at 230 and are 18 high, so 36 + 2 lies in the third, the cancel. It closes the
  // talk and opens no other window.
  t->LeftDown(0, t->Left + 210, t->Top + 230 + 36 + 2);
  EXPECT_EQ(Rav_NpcTalk, nullptr);
  EXPECT_EQ(Rav_ViewOrgFightDay, nullptr);
  t = OpenNpcTalk(1, "times", 0);
  t->LeftDown(0, t->Left + 210, t->Top + 232);
  EXPECT_TRUE(SystemSays("尚未开放"));

  // The owner's member cannot attack the own headquarters.
  zu_OrgManager->headquarterIndex = 3;
  zu_OrgManager->headquarterOwners[3] = 7;
  zu_Role->SetOrgId(7);
  t = OpenNpcTalk(2, "", 0);
  t->LeftDown(0, t->Left + 210, t->Top + 232);
  EXPECT_TRUE(SystemSays("守方不能加入攻方"));
  // The refusal leaves the battle map number untouched. Only the third answer, chosen below, sets
  // it.
  EXPECT_EQ(HqBattleMapNumber, 0);
  t = OpenNpcTalk(2, "", 0);
  t->LeftDown(0, t->Left + 210, t->Top + 230 + 36 + 2);
  EXPECT_EQ(HqBattleMapNumber, 9608);
  EXPECT_EQ(Rav_NpcTalk, nullptr);
}

TEST_F(OrgHeadquarters, TheGuardBooksTheNextSiegeOnlyForTheLeaderOfTheOwningOrganisation) {
  struct Case {
    int32_t rank;
    uint16_t owner; // of the headquarters concerned, 2
    const char *refusal;
  };
  // One condition fails in each of the first two cases: the rank is not 1, or the headquarters
  // belongs to organisation 8. The third meets both and has no refusal text.
  const Case cases[] = {{2, 7, "非帮主"}, {1, 8, "你不是此总坛的人"}, {1, 7, nullptr}};
  MakeOwnRole(10001)->orgId = 7;
  zu_Role->SetOrgId(7);
  Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(7));
  zu_OrgManager->headquarterIndex = 2;
  for (const Case &c : cases) {
    // The own role's id is entered as an officer with the rank of this case. The guard's answer
    // follows from this entry and from the owner set below it.
    org->officers[1] = {10001, c.rank};
    zu_OrgManager->headquarterOwners[2] = c.owner;
    TakeQueued();
    TRav_NpcTalk *t = OpenNpcTalk(1, "times", 0);
    ASSERT_NE(t, nullptr);
    t->LeftDown(0, t->Left + 210, t->Top + 230 + 18 + 2);
    EXPECT_EQ(Rav_NpcTalk, nullptr) << c.rank << " " << c.owner;
    const std::vector<std::string> sent = TakeQueued();
    if (c.refusal) {
      // The two refusals differ, so a line left from an earlier case cannot satisfy this check.
      EXPECT_TRUE(SystemSays(c.refusal)) << c.refusal;
      EXPECT_TRUE(sent.empty()) << c.refusal;
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{std::string("\x94\x09", 2)});
    }
    // Lets the closed talk finish before the next case, since OpenNpcTalk returns null while
    // another talk is open.
    mh().ProcessQueues();
  }
}

TEST_F(OrgHeadquarters, ARoadsideEncounterIsAnsweredOnceOrTimesOut) {
  OpenRoadsideTalk(2, 3);
  ASSERT_NE(Rav_NpcTalk, nullptr);
  TRav_NpcTalk &t = *Rav_NpcTalk;
  // In both encounters opened here the kind is the first number plus 5: 2 gives 7 and 4 gives 9.
  // The second number is the page.
  EXPECT_EQ(t.TalkKind, 7);
  EXPECT_FALSE(t.ArrowButton->Visible);
  t.LeftDown(0, t.Left + 210, t.Top + 232);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({158, 54, 1})});
  EXPECT_EQ(t.Lines, std::vector<std::string>{"飞来物是一根鸡骨头。"});
  EXPECT_TRUE(t.ArrowButton->Visible);
  // The same click at the same place now falls on the result text. It must not send a second
  // answer, and the talk stays open until the arrow is clicked.
  t.LeftDown(0, t.Left + 210, t.Top + 232);
  EXPECT_TRUE(TakeQueued().empty()) << "answered once";
  t.ArrowClick();
  EXPECT_EQ(Rav_NpcTalk, nullptr);

  // Unanswered, the encounter closes itself after 300 s and sends nothing.
  OpenRoadsideTalk(1, 1);
  // The limit itself still belongs to the talk: at 300000 ms it is open, and one more millisecond
  // ends it. The time is looked at when the queue runs, so each Advance needs a Frame.
  Advance(300000);
  Frame();
  EXPECT_NE(Rav_NpcTalk, nullptr);
  Advance(1);
  Frame();
  EXPECT_EQ(Rav_NpcTalk, nullptr);
  EXPECT_TRUE(TakeQueued().empty());

  // An encounter replaces a talk of another kind; bad numbers open nothing.
  OpenNpcTalk(5, "", 0);
  OpenRoadsideTalk(4, 2);
  ASSERT_NE(Rav_NpcTalk, nullptr);
  EXPECT_EQ(Rav_NpcTalk->TalkKind, 9);
  EXPECT_EQ(Rav_NpcTalk->Page, 2);
  Rav_NpcTalk->CloseTalk();
  // Both numbers are checked before a talk is made, so the exception leaves Rav_NpcTalk null.
  EXPECT_THROW(OpenRoadsideTalk(12, 1), ERangeError);
  EXPECT_THROW(OpenRoadsideTalk(1, 5), ERangeError);
  EXPECT_EQ(Rav_NpcTalk, nullptr);
}

TEST_F(OrgHeadquarters, StoryTalksDeclineOnTimeOutAndKind27AtItsEnd) {
  // The message counts as handled even though its numbers open nothing, so the result alone does
  // not tell whether a talk is there.
  EXPECT_TRUE(HandleContestWindowMessage(46, BytesOf({9, 1})));
  EXPECT_EQ(Rav_NpcTalk, nullptr) << "a variant outside its group opens nothing";
  HandleContestWindowMessage(46, BytesOf({2, 4}));
  ASSERT_NE(Rav_NpcTalk, nullptr);
  EXPECT_EQ(Rav_NpcTalk->TalkKind, 23);
  EXPECT_EQ(TRav_NpcTalk::StorySpeaker(23, 4), 65535);
  // Just over the 180 seconds of a story talk. Unlike the roadside encounter it does not end in
  // silence but sends a decline that carries the variant, 4.
  Advance(180001);
  Frame();
  EXPECT_EQ(Rav_NpcTalk, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 28, 2, 4})});

  HandleContestWindowMessage(46, BytesOf({4, 5}));
  ASSERT_NE(Rav_NpcTalk, nullptr);
  EXPECT_EQ(Rav_NpcTalk->TalkKind, 27);
  // The last click frees the talk, so the pointer is tested before each round. Paging to the end
  // sends the same kind of decline as the time-out above.
  for (int i = 0; i < 3 && Rav_NpcTalk; ++i)
    Rav_NpcTalk->ArrowClick();
  EXPECT_EQ(Rav_NpcTalk, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 28, 2, 5})});
}

// ---- tournaments ----

TEST_F(OrgHeadquarters, TournamentAnswersFillTheOpenWindow) {
  OpenWugonRaceForm(2);
  ASSERT_NE(zu_WugonRaceForm, nullptr);
  HandleContestWindowMessage(5, BytesOf({0, 4}) + Short("甲", 3) + BytesOf({3, 1}));
  EXPECT_EQ(zu_WugonRaceForm->Lines, (std::vector<std::string>{"比赛成绩", "选手 甲", "初赛", "  3 胜 1 负"}));
  // Each answer replaces the lines of the one before. A second pair of wins and losses adds a
  // further round behind the first.
  HandleContestWindowMessage(5, BytesOf({0, 4}) + Short("甲", 3) + BytesOf({3, 1, 2, 0}));
  EXPECT_EQ(zu_WugonRaceForm->Lines.back(), "  2 胜 0 负");
  // Three dates follow the name. The middle one is 0, which is shown as 已无赛程 and not as a day.
  HandleContestWindowMessage(5, BytesOf({0, 1}) + Short("乙", 3) + Double(45000) + Double(0) + Double(45001));
  ASSERT_EQ(zu_WugonRaceForm->Lines.size(), 7u);
  EXPECT_EQ(zu_WugonRaceForm->Lines[4], "已无赛程");
  zu_WugonRaceForm->QueryOwnSchedule();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 3, 2, 1})});

  zu_Role->SetFactionId(23);
  OpenFactionRaceForm(23);
  // The last line adds up the rounds. 200 + 100 wins are held at 255, while the 1 + 2 losses give
  // 3.
  HandleContestWindowMessage(8, U16(23) + BytesOf({3}) + Short("丙", 3) + BytesOf({200, 1, 100, 2}));
  EXPECT_EQ(zu_FactionRaceForm->Lines.back(), "  255 胜 3 负");
  HandleContestWindowMessage(8, U16(24) + BytesOf({3}) + Short("丁", 3) + BytesOf({1, 1}));
  EXPECT_EQ(zu_FactionRaceForm->Lines[1], "选手 丙") << "another school's answer is dropped";

  std::string names;
  for (int i = 0; i < 10; ++i)
    names += Short("n" + std::to_string(i), 3);
  HandleContestWindowMessage(9, U16(23) + U16(5) + U16(2) + names);
  ASSERT_NE(zu_FactionHistoryForm, nullptr);
  // Two heading lines and seven of the ten names. The same names sent for school 12 give only one
  // line, so how many are shown depends on the school.
  EXPECT_EQ(zu_FactionHistoryForm->Lines.size(), 2u + 7u);
  HandleContestWindowMessage(9, U16(12) + U16(5) + U16(2) + names);
  EXPECT_EQ(zu_FactionHistoryForm->Lines.size(), 2u + 1u);
  HandleContestWindowMessage(6, U16(3) + U16(4));
  EXPECT_TRUE(SystemSays("欲查询届数尚未举办"));

  TournamentClass = 0;
  TakeQueued();
  Tzu_WugonHistoryForm history;
  // The first call asks for edition 3 and queues a request. Edition 0 does not exist and sends
  // nothing, so a single request is found.
  history.QueryEdition(true, 3);
  history.QueryEdition(true, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 4, 3, 0})});

  // A long line takes up several rows on the screen. The next one has to start below all of them,
  // here 54 pixels further down, so the tops cannot be worked out from the line number alone.
  history.Lines = {std::string(60, 'a'), "b"};
  const std::vector<int32_t> tops = history.LineTops();
  EXPECT_EQ(tops[1] - tops[0], 54);
}

TEST_F(OrgHeadquarters, TheRoleChoiceSendsChoicesAndEndsAfter46Seconds) {
  HandleContestWindowMessage(21, I32(10001) + BytesOf({0}) + I32(0) + BytesOf({0}));
  ASSERT_NE(Vex_SelectNpcRole, nullptr);
  Tvex_SelectNpcRole &w = *Vex_SelectNpcRole;
  EXPECT_EQ(w.IndividualMatch, 1);
  w.LeftDown(0, 650, 390);
  EXPECT_EQ(w.Page, 2);
  // Turning the page sends a request as well. That is why the queue is emptied again before the
  // role is clicked.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 15, 0})});
  // Role 35 (page 4, row 8) is a healer: refused in an individual match.
  w.LeftDown(0, 650, 150);
  w.LeftDown(0, 650, 150);
  EXPECT_EQ(w.Page, 4);
  TakeQueued();
  // The rows start at 80 and are 25 high. The two extra pixels keep the click inside row 8 and off
  // its edge.
  w.LeftDown(0, w.Left + 82, w.Top + 80 + 25 * 8 + 2);
  // The window remembers the clicked role even when it is refused. What the refusal holds back is
  // the request to the server.
  EXPECT_EQ(w.ChosenRole, 35);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_TRUE(SystemSays("个人赛不能使用此角色"));
  // The time-out counts as soon as 46000 ms are reached, without the extra millisecond the
  // roadside talk needs. The window then closes itself and reports its end to the server.
  Advance(46000);
  Frame();
  EXPECT_EQ(Vex_SelectNpcRole, nullptr);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 19})});
}

} // namespace
