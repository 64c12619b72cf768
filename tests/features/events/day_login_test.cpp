// The daily-login window: which day of the series it shows, which sixteen
// days it lists, and the claim with its refusals.
#include <cmath>

#include "base/datetime.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/events/tday_login.h"
#include "features/social/tzu_prizeform.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

// The low byte of the word is the day last reached and the high byte tells whether it was claimed.
// 0x0105 is day 5, claimed, so one day later day 6 is due; 0x011E is day 30, the last of 30, so
// the series starts again at 1. Any gap, or a last day in the future, also restarts it.
TEST(DayLoginDisplay, TheDayFollowsTheLastClaim) {
  const struct {
    const char *what;
    uint16_t word;
    int32_t lastDay, today;
    int32_t day;
    bool claimed;
  } cases[] = {
      {"claimed yesterday", 0x0105, 100, 101, 6, false},
      {"claimed yesterday on the last day", 0x011E, 100, 101, 1, false},
      {"not claimed yesterday", 0x0005, 100, 101, 1, false},
      {"two days ago", 0x0105, 100, 102, 1, false},
      {"a last day in the future", 0x0105, 100, 99, 1, false},
      {"today, claimed", 0x0105, 100, 100, 5, true},
      {"today, waiting", 0x0005, 100, 100, 5, false},
  };
  for (const auto &c : cases) {
    int32_t day = 0;
    // Both outputs start with values most cases don't expect, so a result that was never written
    // is noticed.
    bool claimed = true;
    TDay_Login::DisplayDay(c.word, c.lastDay, c.today, 30, day, claimed);
    EXPECT_EQ(day, c.day) << c.what;
    EXPECT_EQ(claimed, c.claimed) << c.what;
  }
  // Sixteen days are listed, so with 30 days the list starts no later than 30 - 16 + 1 = 15;
  // before that it starts at the day shown.
  EXPECT_EQ(TDay_Login::FirstRow(30, 20), 15);
  EXPECT_EQ(TDay_Login::FirstRow(30, 3), 3);
}

// Sets up one item and a two-day reward table, so that day 1 fits the bag's load and day 2 just
// doesn't.
class DayLoginClaim : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.id = 30020;
    f.name = "红包";
    f.weight = 10;
    zu_ItemTable->records[1] = MakeItemRecord(f);
    // The item's id leads to its position in the record list, here 1.
    zu_ItemTable->idIndex[30020] = 1;
    // Day 1: two gifts of weight 10; day 2: five of them.
    std::string table;
    PutU32LE(table, 2); // the record count
    // Each record takes 16 bytes: the day in four, the item id and the count in two each, and
    // eight more left zero.
    for (int day = 1; day <= 2; ++day) {
      PutI32LE(table, day);
      PutU16LE(table, 30020);
      PutU16LE(table, static_cast<uint16_t>(day == 1 ? 2 : 5));
      table.append(8, '\0');
    }
    DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
    DayLoginItemTBManager->LoadFrom(table);
    zu_Role->ArmStrength = 10; // a load of 50
  }
  void TearDown() override {
    DayLoginItemTBManager.reset();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
};

// With a maximum load of 50, day 1 weighs 2 * 10 = 20 and is claimed, while day 2 weighs 5 * 10 =
// 50 and is refused.
TEST_F(DayLoginClaim, TheBagAndTheLoadMustTakeTheReward) {
  const int32_t today = TDay_Login::Today();
  EXPECT_EQ(today, static_cast<int32_t>(std::floor(Now())));
  TDay_Login window;
  // The showcase row under the list: three item cells with tooltips.
  ASSERT_NE(window.ItemCells[2], nullptr);
  EXPECT_EQ(window.ItemCells[2]->ItemId, 37474);
  EXPECT_EQ(window.ItemCells[2]->Left, 280);
  EXPECT_EQ(TDay_Login::RewardText(1), "红包X2");
  // Last day today with the claimed byte 0: day 1 is waiting to be claimed.
  zu_Role->DailyLoginW1 = 0x0001;
  zu_Role->DailyLoginW2 = static_cast<uint16_t>(today);
  window.Claim();
  EXPECT_EQ(harness.QueuedRequests(), (std::vector<std::string>{std::string("\xC1\x04\x02", 3)}));
  zu_Commute->ClearQueues();
  // Exactly the maximum load is too much.
  zu_Role->DailyLoginW1 = 0x0002;
  window.Claim();
  EXPECT_EQ(LastSystem(), "领取失败，请确认空间负重。");
  // A day without a reward, and a reward already claimed today.
  zu_Role->DailyLoginW1 = 0x0003;
  // The same refusal text is expected again, so the earlier line has to go or it would satisfy the
  // check by itself.
  note->systemLines.clear();
  window.Claim();
  EXPECT_EQ(LastSystem(), "领取失败，请确认空间负重。");
  zu_Role->DailyLoginW1 = 0x0101;
  window.Claim();
  EXPECT_EQ(LastSystem(), "今日奖励已经领取!");
  // The queue was cleared after the first claim, so none of the three refusals sent anything.
  EXPECT_TRUE(harness.QueuedRequests().empty());
}

TEST_F(DayLoginClaim, OnlyTheFirstNoticeOpensTheWindow) {
  ASSERT_TRUE(Dispatch(93, Bytes().u8(4).u8(1).u16(0x0101).u16(100)));
  EXPECT_EQ(Day_Login, nullptr); // claimed already
  // Clear the mark of an earlier showing, so the unclaimed notice below counts as the first one.
  zu_Role->DailyLoginShown = 0;
  ASSERT_TRUE(Dispatch(93, Bytes().u8(4).u8(1).u16(0x0001).u16(100)));
  ASSERT_NE(Day_Login, nullptr);
  Day_Login->CloseAndFree();
  // The same bytes that opened the window a moment ago; this time it must stay shut.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(4).u8(1).u16(0x0001).u16(100)));
  EXPECT_EQ(Day_Login, nullptr);
}

} // namespace
} // namespace zu::test
