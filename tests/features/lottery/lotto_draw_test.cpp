// The lotto messages and the windows they fill: purchases confirmed, the
// results window's periods, tickets and prizes, and the draw animation with
// its two chat lines.
#include "base/clock.h"
#include "battle/tro.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/tw_lotteryanim.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_listbox.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

// Hand-built message bodies go through the world dispatcher, and the tests read what they leave
// behind: the lotto windows, the queued requests, the money and the system or chat lines. The
// first payload byte picks the lotto message. The tests share global window pointers, the request
// queue and the game clock. The period on sale has to be announced before the results window
// opens, because its period list is worked out from that number.
class LottoMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    TW_LotteryAnim::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
    if (W_Num_Gift_Form)
      delete W_Num_Gift_Form;
    delete W_SelectNumForm;
    delete W_SelectNumPop;
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // A failed ASSERT here leaves only this helper, so the calling test carries on and may report
  // follow-up failures.
  void Lotto(const std::string &payload) { ASSERT_TRUE(Dispatch(151, payload)); }
  void OnSale(uint16_t period, bool closed) {
    Lotto(Bytes().u8(37).u8(1).u16(period));
    Lotto(Bytes().u8(37).u8(5).u8(closed ? 1 : 0));
  }
  std::vector<std::string> ReportLines() const { return W_Num_Gift_Form->Lines(); }
  // After the period come the six drawn numbers in drawing order, then the special number, 9.
  static std::string Draw(uint16_t period) {
    return Bytes().u8(37).u8(4).u16(period).u8(3).u8(11).u8(17).u8(22).u8(30).u8(41).u8(9);
  }
};

TEST_F(LottoMessages, PurchasesConfirmListTheCombinations) {
  Lotto(Bytes().u8(31).u16(3).i32(50000).raw(std::string("\x01\x02\x03\x04\x05\x06", 6)));
  ASSERT_TRUE(W_SelectNumForm);
  EXPECT_FALSE(W_SelectNumForm->Visible); // made hidden
  EXPECT_EQ(W_SelectNumForm->OwnPickGroups, 3);
  EXPECT_EQ(zu_Role->Money, 50000u);
  EXPECT_EQ(LastSystem(), "您的玩家选号已有3组");
  // Two six-byte tickets follow the header. With the one from the first purchase the list holds
  // three, while the group count of 5 is taken from the message and not from the list.
  Lotto(
      Bytes().u8(32).u16(5).i32(46000).u16(0).raw(std::string("\x07\x08\x09\x0A\x0B\x0C\x01\x02\x03\x04\x05\x31", 12)));
  EXPECT_EQ(W_SelectNumForm->ComputerPickGroups, 5);
  ASSERT_EQ(W_SelectNumForm->List->Count(), 3);
  EXPECT_EQ(W_SelectNumForm->List->GetItem(2).name, "01 ,02 ,03 ,04 ,05 ,49");
  EXPECT_EQ(W_SelectNumForm->CountText(), "3");
  // Even a failed purchase carries the balance, and it replaces the player's money.
  Lotto(Bytes().u8(34).u8(2).i32(100));
  EXPECT_EQ(LastSystem(), "购买聪明包牌失败");
  EXPECT_EQ(zu_Role->Money, 100u);
}

TEST_F(LottoMessages, ResultsWindowAsksForTheLastPeriods) {
  struct Case {
    uint16_t onSale;
    bool closed;
    std::vector<std::string> entries;
    std::string request;
  };
  // The list starts three periods back, but not below 1, and ends at the period on sale. The
  // request stops at the last period closed to buying: with 10 on sale it asks for 7 to 9, or 7 to
  // 10 once 10 is closed.
  for (const Case &c : {Case{10, false, {"7", "8", "9", "10"}, Bytes().u8(162).u8(26).u16(7).u16(9)},
                        Case{10, true, {"7", "8", "9", "10"}, Bytes().u8(162).u8(26).u16(7).u16(10)},
                        Case{2, false, {"1", "2"}, Bytes().u8(162).u8(26).u16(1).u16(1)}}) {
    OnSale(c.onSale, c.closed);
    zu_Commute->ClearQueues();
    TW_Num_Gift_Form::Open();
    std::vector<std::string> entries;
    for (int32_t i = 0; W_Num_Gift_Form->PeriodSelector->GetItem(i) != ""; ++i)
      entries.push_back(W_Num_Gift_Form->PeriodSelector->GetItem(i));
    EXPECT_EQ(entries, c.entries);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], c.request);
    // The next round and the teardown both look at this pointer again, so the window has to clear
    // it when it is deleted.
    delete W_Num_Gift_Form;
  }
}

TEST_F(LottoMessages, TicketsDrawResultAndPrizes) {
  OnSale(10, false);
  TW_Num_Gift_Form::Open();
  TW_Num_Gift_Form &w = *W_Num_Gift_Form;
  // Three periods expected (7..9): a list of two is refused.
  Lotto(Bytes().u8(36).u16(0).u16(2).raw(std::string(2 * 39, '\1')));
  EXPECT_TRUE(w.DrawResults.empty());
  // All the draws come first, seven bytes each, then eight 32-bit figures per period, which makes
  // 39 bytes a period.
  Bytes results = Bytes().u8(36).u16(0).u16(3);
  for (int i = 0; i < 3; ++i)
    results.raw(std::string("\x01\x02\x03\x04\x05\x06\x2A", 7));
  for (int i = 0; i < 3 * 8; ++i)
    results.i32(i % 8);
  Lotto(results);
  ASSERT_EQ(w.DrawResults.size(), 3u);

  w.PeriodSelector->SetText("9");
  w.QueryClick();
  EXPECT_EQ(Requests().back(), std::string(Bytes().u8(162).u8(29).u16(9)));
  // A full wheel of 17 numbers: three lines of 8, 8 and 1.
  std::string group;
  for (int n = 1; n <= 17; ++n)
    group += static_cast<char>(n);
  // A group fills 49 bytes whatever its size; the zeros after the 17th number are not counted or
  // listed.
  group.resize(49, '\0');
  Bytes prizes;
  for (int v : {0, 0, 0, 4, 0, 0, 1, 0})
    prizes.i32(v);
  Lotto(Bytes().u8(38).u16(9).u8(3).u16(1).raw(group).raw(prizes));
  const auto lines = ReportLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "您所购买的连碰包牌共有1组_");
  EXPECT_EQ(lines[1], "第1组有17个数字：");
  EXPECT_EQ(lines[2], "01,02,03,04,05,06,07,08,");
  EXPECT_EQ(lines[4], "17");
  EXPECT_EQ(lines[6], "头奖 x1");
  EXPECT_EQ(w.PrizeCounts[6], 1u);

  // Mode 6: the winners and the draw result of the selected period.
  Bytes winners;
  winners.shortText("甲乙", 16).u16(1);
  winners.raw(std::string(9 * 19, '\0'));
  Lotto(Bytes().u8(38).u16(9).u8(6).u16(0).raw(winners));
  const auto after = ReportLines();
  // The winners message carries no drawn numbers. They come from the results stored earlier, where
  // 0x2A is the special number 42.
  EXPECT_NE(std::find(after.begin(), after.end(), "01,02,03,04,05,06,特别号:42"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "由甲乙获得1组_"), after.end());

  // The prize summary: 1,000,000 among 4 first-prize groups, one of them
  // the player's; no second-prize groups at all.
  Bytes summary;
  // Each pool is two 32-bit halves, low one first, followed by its group count. One of four groups
  // gets 1000000 / 4 = 250000; the second pool has 500 but no groups, so its share must come out
  // as 0 without a division.
  summary.i32(0).i32(0).i32(1000000).i32(0).i32(4).i32(500).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
  ASSERT_EQ(summary.s.size(), 56u);
  w.Report->Clear();
  w.PrizeCounts = {0, 0, 0, 2, 0, 0, 1, 3};
  Lotto(Bytes().u8(41).u16(9).raw(summary));
  const auto money = ReportLines();
  EXPECT_NE(std::find(money.begin(), money.end(), "晶化钻X1 个250000元"), money.end());
  EXPECT_NE(std::find(money.begin(), money.end(), "神威钻X6 个0元"), money.end());
  EXPECT_NE(std::find(money.begin(), money.end(), "4000元"), money.end());
  // Pools and counts as large as the message holds: each share stays a
  // figure at its limit.
  // (total 0; the first pool the largest 64-bit figure, the second the
  // smallest, one group each)
  Bytes huge;
  // Low half -1 under high half 0x7FFFFFFF gives 2^63 - 1; low half 0 under INT32_MIN gives -2^63.
  for (int32_t v : {0, 0, -1, 0x7FFFFFFF, 1, 0, INT32_MIN, 1, 0, 0, 0, 0, 0, 0})
    huge.i32(v);
  w.Report->Clear();
  w.PrizeCounts = {0, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  Lotto(Bytes().u8(41).u16(9).raw(huge));
  const auto limits = ReportLines();
  // (the report cuts a line at its width)
  EXPECT_NE(std::find(limits.begin(), limits.end(), "晶化钻X4294967295 个9223372036"), limits.end());
  // Second-prize gems count double: 2 x 4294967295 = 8589934590, which no longer fits 32 bits.
  EXPECT_NE(std::find(limits.begin(), limits.end(), "神威钻X8589934590 个-922337203"), limits.end());
  // A short summary is not read.
  w.Report->Clear();
  // These 40 bytes would still hold both pools and their group counts, yet nothing is written: the
  // length is checked before any figure is used.
  Lotto(Bytes().u8(41).u16(9).raw(summary.s.substr(0, 40)));
  EXPECT_TRUE(ReportLines().empty());

  // Period 10 is in the list but has no result yet, while 12 lies outside 7 to 10 and counts as no
  // choice.
  w.PeriodSelector->SetText("10");
  w.ClaimClick();
  EXPECT_EQ(LastSystem(), "本期尚未开奖");
  w.PeriodSelector->SetText("12");
  w.QueryClick();
  EXPECT_EQ(LastSystem(), "请选择期数");
}

TEST_F(LottoMessages, DrawOfThePeriodOnSaleClosesBuyingAndAnimates) {
  OnSale(10, false);
  W_SelectNumForm->ShowWindow();
  Lotto(Draw(10));
  EXPECT_EQ(W_SelectNumForm->BuyingClosed, 1);
  ASSERT_TRUE(W_LotteryAnim);
  ASSERT_TRUE(W_DataForm);
  EXPECT_EQ(Requests().back(), std::string(Bytes().u8(162).u8(27).u16(10)));
  // The tickets of the period go to the data window while it runs.
  Lotto(Bytes().u8(38).u16(10).u8(1).u16(1).raw(std::string("\x03\x0B\x11\x16\x1E\x29", 6)));
  ASSERT_EQ(W_DataForm->List->Count(), 3);
  EXPECT_EQ(W_DataForm->List->GetItem(1).name, "03,11,17,22,30,41");

  int frames = 0;
  // The clock moves only by hand; the frame limit turns a draw that never finishes into a failed
  // check instead of a hang.
  while (!W_LotteryAnim->Finished && frames < 20000) {
    zu_NowTime += 20;
    W_LotteryAnim->Render(*zu_MenuHandler);
    ++frames;
  }
  ASSERT_TRUE(W_LotteryAnim->Finished);
  EXPECT_EQ(W_LotteryAnim->Revealed, (std::array<uint8_t, 7>{3, 11, 17, 22, 30, 41, 9}));
  EXPECT_TRUE(LastChat().empty());
  // Exactly 3000 after the finish the chat is still silent; the lines appear only once that time
  // is exceeded.
  zu_NowTime += 3000;
  W_LotteryAnim->Render(*zu_MenuHandler);
  EXPECT_TRUE(LastChat().empty());
  zu_NowTime += 20;
  W_LotteryAnim->Render(*zu_MenuHandler);
  ASSERT_GE(note->chatLines.size(), 2u);
  EXPECT_EQ(note->chatLines[note->chatLines.size() - 2].text, "乐透讯息:第10期乐透彩开奖结果");
  EXPECT_EQ(LastChat(), "3,11,17,22,30,41,特别号:9");
  EXPECT_FALSE(W_LotteryAnim->Visible);
}

TEST_F(LottoMessages, ClickOrBattleEndsTheDrawAtOnce) {
  OnSale(10, false);
  Lotto(Draw(8)); // another period: buying stays open
  EXPECT_EQ(W_SelectNumForm->BuyingClosed, 0);
  ASSERT_TRUE(W_LotteryAnim);
  // The click comes before any frame is rendered, so the result line cannot depend on the numbers
  // revealed so far.
  W_LotteryAnim->LeftDown({}, 330, 180);
  EXPECT_FALSE(W_LotteryAnim);
  EXPECT_FALSE(W_DataForm);
  EXPECT_EQ(LastChat(), "3,11,17,22,30,41,特别号:9");

  // The second draw ends in the same text, so the old line must go or it would satisfy the check
  // below.
  note->chatLines.clear();
  // With the animation switched off no window is made and the result goes straight to the chat.
  zu_GameSet->lottoDrawAnimation = 0;
  Lotto(Draw(9));
  EXPECT_FALSE(W_LotteryAnim);
  EXPECT_EQ(LastChat(), "3,11,17,22,30,41,特别号:9");
}

} // namespace
} // namespace zu::test
