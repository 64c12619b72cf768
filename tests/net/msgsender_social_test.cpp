// Organisation, mail, marriage and player-target requests.
#include "base/warnings.h"
#include "msgsender_fixture.h"

#include "data/settings/zu_gameset.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

using O = Outcome;

// Adds no state of its own: these requests need no more than the shared fixture sets up, unlike
// those in FriendChat below.
class SocialRequests : public MsgSenderTest {};

// Each row gives a name, one call on the sender, the requests it must leave and, where none may be
// left, the outcome. In a pattern, bare pairs are hex bytes, d: is a four-byte number, w: a
// two-byte number and quoted text stands for its bytes without a length. Numbers after d: and w:
// are decimal, as are those in the row names: request 146 begins with 92, which is 0x92.
TEST_F(SocialRequests, EachBuilderLaysOutItsFields) {
  // Some fields depend on the arguments. An unknown player's rank request carries id 0 and the
  // name, while id 9 leaves the name out. Request 146 has two layouts, chosen by its type, and
  // refuses type 3. In the mail row the two leading bytes of the first argument follow FF, ahead
  // of the text, and ANY*19 accepts changing bytes so that the row gives the same result on every
  // run.
  CheckAll({
      {"organisation create", [](auto &s) { s.SendOrgCreate("青龙帮"); }, {"45 '青龙帮'"}},
      {"recommend", [](auto &s) { s.SendOrgRecommend(9); }, {"44 d:9"}},
      {"hand over", [](auto &s) { s.SendOrgHandOver(9); }, {"47 d:9"}},
      {"recruit", [](auto &s) { s.SendOrgRecruit(9); }, {"4E d:9"}},
      {"recruit a negative id", [](auto &s) { s.SendOrgRecruit(-9); }, {}, O::Refused},
      {"expel member", [](auto &s) { s.SendExpelMember(9, "甲"); }, {"50 d:9 '甲'"}},
      {"set rank of an unknown player", [](auto &s) { s.SendOrgSetRank(0, 3, "乙"); }, {"48 d:0 03 '乙'"}},
      {"set rank of a known player", [](auto &s) { s.SendOrgSetRank(9, 3, "乙"); }, {"48 d:9 03"}},
      {"grant title", [](auto &s) { s.SendOrgGrantTitle(9, "侠"); }, {"4D d:9 '侠'"}},
      {"join answer", [](auto &s) { s.SendOrgJoinAnswer(1, 9); }, {"4F 01 d:9"}},
      {"rule request", [](auto &s) { s.SendOrgRuleRequest(2); }, {"51 02"}},
      {"leader vote", [](auto &s) { s.SendOrgLeaderVote(1); }, {"52 01"}},
      {"rules", [](auto &s) { s.SendOrgRules("ab"); }, {"46 'ab'"}},
      {"funds take", [](auto &s) { s.SendOrgFundsTake(100); }, {"49 01 d:100"}},
      {"funds donate", [](auto &s) { s.SendOrgFundsDonate(100); }, {"49 02 d:100"}},
      {"request 146 type 1", [](auto &s) { s.SendRequest146(1, 5, 0); }, {"92 01 05"}},
      {"request 146 type 2", [](auto &s) { s.SendRequest146(2, 3, 1); }, {"92 02 03 01 00*7"}},
      {"request 146 other type", [](auto &s) { s.SendRequest146(3, 3, 1); }, {}, O::Refused},
      {"diplomacy", [](auto &s) { s.SendOrgDiplomacy(1, "白虎帮"); }, {"88 01 '白虎帮'"}},
      {"diplomacy answer", [](auto &s) { s.SendOrgDiplomacyAnswer(2, 1, "X"); }, {"89 02 01 'X'"}},
      {"mass mail", [](auto &s) { s.SendOrgMassMail(); }, {"54"}},
      {"mail stamps the body",
       [](auto &s) { s.SendMail(std::string("\x01\x02") + "ab", "信"); },
       {"37 FF 01 02 'ab' '信' 20 20 ANY*19 20"}},
      {"organisation mail", [](auto &s) { s.SendOrgMail("b"); }, {"55 'b' 20 20 ANY*19 20"}},
      {"mailbox marks", [](auto &s) { s.SendMailboxMarks("\x01\x03"); }, {"42 01 03"}},
      {"list row clicked", [](auto &s) { s.SendListRowClicked(4); }, {"3A 04"}},
      {"friends' chat without a marked friend",
       [](auto &s) { s.SendFriendChat(std::string(1, '\0'), "a"); },
       {},
       O::Nothing},
      {"bird button", [](auto &s) { s.SendBirdButton(); }, {"38"}},
      {"marriage command", [](auto &s) { s.SendMarriageCommand("\x12"); }, {"8A 12"}},
      {"propose", [](auto &s) { s.SendProposeTarget(9); }, {"8A 06 d:9"}},
      {"marriage item use", [](auto &s) { s.SendMarriageItemUse(1, 2, 3); }, {"8A 0A w:1 w:2 03"}},
      {"divorce", [](auto &s) { s.SendDivorce(9); }, {"8A 0B d:9"}},
      {"marriage value", [](auto &s) { s.SendMarriageValue(7, 1); }, {"8A 0C d:7 01"}},
      {"marriage code", [](auto &s) { s.SendMarriageCode(18, ""); }, {"8A 12"}},
      {"marriage target", [](auto &s) { s.SendMarriageTarget14(9); }, {"8A 0E d:9"}},
      {"corpse authorisation of the own name", [](auto &s) { s.SendCorpseAuthorisation(0); }, {"25 d:0"}},
      {"recommend mentor", [](auto &s) { s.SendRecommendMentor(9); }, {"75 d:9"}},
      {"combination invite", [](auto &s) { s.SendCombinationInvite(9); }, {"90 01 d:9"}},
      {"combination answer", [](auto &s) { s.SendCombinationAnswer(9, 1); }, {"90 02 d:9 01"}},
      {"combination command", [](auto &s) { s.SendCombinationCommand(3); }, {"90 03"}},
      {"NPC command 143", [](auto &s) { s.SendNpcCommand143(7); }, {"8F d:7"}},
      {"NPC command 154", [](auto &s) { s.SendNpcCommand154(7); }, {"9A d:7"}},
      {"area item with nobody around",
       [](auto &s) { s.SendAreaItemUse(1, 37006, 2, 3, 100, 200, 4, 5, {}, "t"); },
       {"8E 01 w:37006 w:2 03 d:100 d:200 04 05 CHK 00 't'"}},
      {"area item with two characters",
       [](auto &s) {
         // The ids follow a count byte, here 02 and then d:7 d:8. With the empty list of the row
         // above, the count is 00 and the text comes straight after it. The empty text here adds
         // no bytes.
         s.SendAreaItemUse(5, 37015, 2, 3, 100, 200, 4, 5, {7, 8}, "");
       },
       {"8E 05 w:37015 w:2 03 d:100 d:200 04 05 CHK 02 d:7 d:8"}},
      {"request 119", [](auto &s) { s.SendRequest119(); }, {"77"}},
      {"request 140", [](auto &s) { s.SendRequest140(); }, {"8C"}},
  });
}

// Friends' chat looks up the friend lists and the player list, so this fixture supplies both as
// globals and lets a test fill them row by row.
class FriendChat : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp, with the base fixture last, so that no list is left
    // over for the next test.
    zu_PlayerManager.reset();
    zu_GameSet.reset();
    MsgSenderTest::TearDown();
  }
  // Appends to three parallel lists, so one index describes one friend in all of them; adding to
  // just one would shift the rest. A known friend also enters the player list under the same id
  // and name.
  void AddFriend(const std::string &tag, const std::string &name, int32_t id, bool known) {
    zu_GameSet->friendTags.push_back(tag);
    zu_GameSet->friendNames.push_back(name);
    // The friend list keeps ids as text, whereas the request carries them as four-byte numbers.
    zu_GameSet->friendIds.push_back(std::to_string(id));
    if (known)
      zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id))->SetName(name);
  }
};

// Four friends, each differing in one condition: a friend is addressed only when the tag is set
// and the player list knows the name. Ids 8 and 9 each fail one of these, which leaves 7 and 10
// and a count of 02.
TEST_F(FriendChat, MarkedFriendsKnownToThePlayerList) {
  AddFriend("※", "甲", 7, true);
  AddFriend("", "乙", 8, true);   // not marked
  AddFriend("※", "丙", 9, false); // not known
  AddFriend("※", "Ding", 10, true);
  // Changes the friend list alone; the player list still holds "Ding".
  zu_GameSet->friendNames.back() = "dING"; // names compare without letter case
  Check({"two friends", [](auto &s) { s.SendFriendChat(std::string(1, '\0'), "好"); }, {"04 FF 02 d:7 d:10 00 '好'"}});
}

// Opens a region that LANYU_STRING_INSERT_END must close after the test; the string joined inside
// the loop is what needs it.
LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
TEST_F(FriendChat, AtMost255FriendsInThePriorityQueue) {
  // All 300 are marked and known, 45 more than the single count byte can express.
  for (int32_t i = 1; i <= 300; ++i)
    AddFriend("※", "f" + std::to_string(i), i, true);
  sender->SendFriendChat(std::string(1, '\0'), "a");
  // Stops the test here if nothing was queued, since front() on an empty queue is undefined.
  ASSERT_EQ(zu_Commute->priorityQueue.size(), 1u);
  const std::string &r = zu_Commute->priorityQueue.front();
  // Three bytes come first (04, FF and the count), then 255 ids of four bytes, then 00 and the
  // letter: 1025 bytes in all.
  ASSERT_EQ(r.size(), 3 + 255 * 4 + 2u);
  // Without the cast, a signed char holding 0xFF would compare as -1.
  EXPECT_EQ(static_cast<uint8_t>(r[2]), 255);
  // Ids start at offset 3, so the 255th begins at 1019, low byte first. Finding 255 there shows
  // that the first 255 friends were kept in order; the last 255 would put another id in that
  // place.
  EXPECT_EQ(static_cast<uint8_t>(r[3 + 254 * 4]), 255); // the 255th friend's id
}
LANYU_STRING_INSERT_END

} // namespace
} // namespace zu::test
