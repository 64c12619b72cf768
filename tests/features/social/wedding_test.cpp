// The marriage proposal, the wedding hall's timetable, the couple's gifts
// and the invitation cards, driven through message 174 and the windows'
// own operations.
#include <gtest/gtest.h>

#include "features/social/trav_askmarry.h"
#include "features/social/trav_bookwedding.h"
#include "features/social/trav_invitations.h"
#include "features/social/trav_wedgift.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/hud_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "support/scoped_value.h"
#include "text/textmode.h"

using namespace zu;
using namespace zu::test;

namespace {

// The expected proposal text names 阿飞, so 20001 has to be a player the inherited fixture already
// knows, in contrast to the unknown 55555 used further down.
constexpr int32_t kWeddingOwnId = 700, kWeddingProposer = 20001;

// Messages go in through Msg, and whatever the windows send back is collected with TakeQueued and
// compared byte for byte. Role, bags and open windows are shared globals, so tests set them
// directly and loops must reset them between cases.
class WeddingTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kWeddingOwnId);
    // The school passes lie in the third bag.
    for (uint16_t pass : {50060, 50521, 50606})
      AddItem(pass, "信物", 20);
    // Empties the outgoing queue, so that the exact comparisons in the tests see only what the
    // test itself caused to be sent.
    TakeQueued();
  }
  void TearDown() override {
    // A test may end with a window still open, for instance after a failed ASSERT. Null globals
    // are skipped. The rest are unregistered before they are deleted, so the manager holds no
    // pointer to freed memory when its queues run, and all this happens before the base fixture is
    // torn down.
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{Rav_AskMarry, Rav_BookWedding, Rav_WedGift,
                                                               Rav_SendInvitation, Rav_RcvInvit, Rav_ReadInvit})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  static void Msg(uint8_t sub, const std::string &fields = std::string()) {
    zu_StageCtrl->OnMarriage(U8(sub) + fields);
  }
  // Writes the entry straight into the role's bag, with no message involved. UsedCount is only
  // ever raised here, to slot + 1, so a test that empties a bag has to set the count back to 0
  // itself.
  static void Give(int bag, int slot, uint16_t id, uint16_t value = 1, uint8_t quality = 0, uint8_t state = 0) {
    TRoleItemEntry &e = zu_Role->Bags[bag][slot];
    e.ItemId = id;
    e.Value = value;
    e.Extra = quality;
    e.State = state;
    zu_Role->UsedCount[bag] = std::max(zu_Role->UsedCount[bag], slot + 1);
  }
  // The reply to a proposal: 138, 7, the proposer's id and one byte, 1 for yes and 2 for no.
  static std::string Answer(int32_t id, uint8_t a) { return BytesOf({138, 7}) + I32(id) + U8(a); }
  // One booked slot as message 1 or 16 carries it: slot number, four zero bytes, name length, name
  // padded to 16 bytes, then three gifts of five bytes each, 37 bytes in all. The std::min keeps
  // the padding length from wrapping round for a name over 16 bytes; such a name is not cut.
  static std::string SlotEntry(uint8_t slot, const std::string &name, uint16_t g1 = 0, uint16_t g2 = 0,
                               uint16_t g3 = 0) {
    std::string e = U8(slot) + std::string(4, '\0') + U8(static_cast<uint8_t>(name.size())) + name +
                    std::string(16 - std::min<std::size_t>(16, name.size()), '\0');
    for (uint16_t g : {g1, g2, g3})
      e += U16(g) + std::string(3, '\0');
    return e;
  }
  // Clears the recorded canvas first, so Drew answers for this one frame and not for earlier ones.
  void Render(Tzu_GrBasic *w) {
    canvas.Clear();
    w->Render(mh());
  }
  // Matches the whole string of a single text call; a part of a longer line, or a line drawn in
  // several calls, is not found.
  bool Drew(const std::string &text) const {
    for (const TextCall &t : canvas.texts)
      if (t.text == text)
        return true;
    return false;
  }
};

// ---- the proposal ----

TEST_F(WeddingTest, AProposalAsksAndAnAcceptanceAnswersTheProposer) {
  Msg(5, I32(kWeddingProposer));
  ASSERT_NE(Rav_AskMarry, nullptr);
  EXPECT_EQ(Rav_AskMarry->Question, "少侠，你愿意和阿飞白头偕老，不离不弃，携手共渡一辈子吗？");
  EXPECT_EQ(mh().ModalForm, Rav_AskMarry);
  // A second proposal while one is open changes nothing.
  Msg(5, I32(20002));
  // The answer is addressed to ProposerId, so a second proposal must not overwrite it, or the
  // reply would go to the wrong player.
  EXPECT_EQ(Rav_AskMarry->ProposerId, kWeddingProposer);
  Rav_AskMarry->AcceptClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Answer(kWeddingProposer, 1)});
  EXPECT_EQ(Rav_AskMarry, nullptr);
  // An unknown proposer leaves the question empty; the answer still goes.
  Msg(5, I32(55555));
  ASSERT_NE(Rav_AskMarry, nullptr);
  EXPECT_TRUE(Rav_AskMarry->Question.empty());
  Rav_AskMarry->RefuseClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Answer(55555, 2)});
}

TEST_F(WeddingTest, TheAcceptanceIsTestedBeforeItIsSent) {
  // Either sign of a marriage is enough to refuse. School 10 needs exactly one pass: none and two
  // are both refused. Schools 19 and 23 are not refused without their item but get a question
  // first.
  struct Case {
    const char *name;
    int32_t spouseId;
    std::string spouseName;
    uint16_t school;
    std::vector<uint16_t> items;
    std::string line;    // refused with this line, or "" when it is sent
    bool warned = false; // the defection question instead
  } cases[] = {
      {"married flag", 9, "", 0, {}, "你已婚"},
      {"spouse name not blank", 0, " X ", 0, {}, "你已婚"},
      {"lay school without the pass", 0, "", 10, {}, "俗家弟子才能结婚"},
      {"lay school with two passes", 0, "", 10, {50060, 50060}, "俗家弟子才能结婚"},
      {"lay school with one pass", 0, "", 10, {50060}, ""},
      {"defecting school 19 without its item", 0, "", 19, {}, "", true},
      {"school 19 with its item", 0, "", 19, {50521}, ""},
      {"school 23 without its item", 0, "", 23, {}, "", true},
      {"school 23 with its item", 0, "", 23, {50606}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    zu_Role->SpouseId = c.spouseId;
    zu_Role->SpouseName = c.spouseName;
    zu_PlayerManager->FindPlayer(kWeddingOwnId)->schoolId = c.school;
    // Bag and count are cleared together, otherwise a pass from the case before would still be
    // found and change the outcome.
    zu_Role->Bags[3] = {};
    zu_Role->UsedCount[3] = 0;
    for (std::size_t i = 0; i < c.items.size(); ++i)
      Give(3, static_cast<int>(i), c.items[i]);
    note().SystemQueue.clear();
    Msg(5, I32(kWeddingProposer));
    ASSERT_NE(Rav_AskMarry, nullptr);
    Rav_AskMarry->AcceptClick();
    if (c.warned) {
      EXPECT_TRUE(TakeQueued().empty());
      ASSERT_NE(Rav_AskMarry, nullptr);
      EXPECT_EQ(zu_OKCancelForm->Question, "贵门派结婚会触发叛派，确定要结婚吗？");
      // Answering no to the warning counts as refusing the proposal: the proposer receives a 2,
      // and only then does the window close.
      Rav_AskMarry->SchoolWarningAnswer(false);
      EXPECT_EQ(TakeQueued(), std::vector<std::string>{Answer(kWeddingProposer, 2)});
    } else if (!c.line.empty()) {
      // A refused acceptance only shows its line to the player. Nothing is sent to the proposer,
      // yet the window closes, as the check after the branches shows.
      EXPECT_EQ(LastSystemText(), c.line);
      EXPECT_TRUE(TakeQueued().empty());
    } else {
      EXPECT_EQ(TakeQueued(), std::vector<std::string>{Answer(kWeddingProposer, 1)});
    }
    EXPECT_EQ(Rav_AskMarry, nullptr);
    mh().ProcessQueues();
  }
}

TEST_F(WeddingTest, AnUnansweredProposalIsRefusedAfterFiveMinutes) {
  Msg(5, I32(kWeddingProposer));
  ASSERT_NE(Rav_AskMarry, nullptr);
  // The global becomes null when the time runs out, but the test still renders and reads the
  // window afterwards, so it keeps its own pointer. ProcessQueues must not run between the expiry
  // and the last use of w.
  TRav_AskMarry *w = Rav_AskMarry;
  mh().ProcessQueues();
  // Exactly at the limit the question is still drawn and nothing is sent; the refusal comes only
  // one millisecond beyond it.
  Advance(TRav_AskMarry::kAnswerTimeMs);
  Render(w);
  EXPECT_TRUE(Drew(w->Question));
  EXPECT_TRUE(TakeQueued().empty());
  Advance(1);
  Render(w);
  EXPECT_FALSE(Drew(w->Question));
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Answer(kWeddingProposer, 2)});
  EXPECT_EQ(Rav_AskMarry, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
}

// ---- the timetable ----

TEST_F(WeddingTest, TheTimetableLabelsItsDaysAcrossTheMonthsEnd) {
  TRav_BookWedding w;
  w.BaseTime = 0;
  w.MakeDateLabels();
  EXPECT_EQ(w.ColumnHeader(0), " 1月 1日");
  EXPECT_EQ(w.ColumnHeader(7), " 1月 8日");
  // Day 27 of month 12.
  w.BaseTime = 11 * 2880 + 26 * 96 + 5;
  // Time counts 96 units to a day and 2880 to a month of 30 days. Here 34181 / 2880 gives 11, so
  // month 12, and the remaining 2501 / 96 gives 26, so day 27; the last 5 units do not matter.
  // Column 3 is day 30, and column 4 wraps both day and month to 1.
  w.MakeDateLabels();
  EXPECT_EQ(w.ColumnHeader(0), "12月27日");
  EXPECT_EQ(w.ColumnHeader(3), "12月30日");
  EXPECT_EQ(w.ColumnHeader(4), " 1月 1日");
  EXPECT_EQ(w.ColumnHeader(7), " 1月 4日");
}

TEST_F(WeddingTest, BookerNamesSplitAfterWholeCharacters) {
  // Up to 8 bytes stay on one line. A longer name is broken once a line has reached at least 7
  // bytes: single-byte letters stop at 7, while two-byte characters go from 6 to 8 and are never
  // cut in half. The second line follows the same rule and the rest, such as "opq", is dropped.
  const struct {
    std::string name, line1, line2;
  } cases[] = {
      {"abcdefgh", "abcdefgh", ""},
      {"abcdefghi", "abcdefg", "hi"},
      {"阿飞少侠x", "阿飞少侠", "x"},
      {"abcdefghijklmnopq", "abcdefg", "hijklmn"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string a, b;
    TRav_BookWedding::SplitName(c.name, a, b);
    EXPECT_EQ(a, c.line1);
    EXPECT_EQ(b, c.line2);
  }
}

TEST_F(WeddingTest, TheClockDecidesWhichSlotsMayBeBookedOrTakenBack) {
  // Arguments are column, row and current double-hour. With 12 double-hours to a day and 3 to a
  // row, a slot starts at 12 * column + 3 * row. The booking cases fit a lead of at least 4:
  // column 1, row 0 starts at 12, so 8 passes and 9 does not. Taking back fits a lead of 2: 10
  // passes and 11 does not.
  EXPECT_FALSE(TRav_BookWedding::MayBook(0, 2, 3));
  EXPECT_TRUE(TRav_BookWedding::MayBook(0, 3, 3));
  EXPECT_FALSE(TRav_BookWedding::MayBook(0, 0, 0));
  EXPECT_FALSE(TRav_BookWedding::MayBook(1, 0, 9));
  EXPECT_TRUE(TRav_BookWedding::MayBook(1, 0, 8));
  EXPECT_TRUE(TRav_BookWedding::MayTakeBack(1, 0, 10));
  EXPECT_FALSE(TRav_BookWedding::MayTakeBack(1, 0, 11));
  EXPECT_TRUE(TRav_BookWedding::MayBook(7, 0, 11));
}

TEST_F(WeddingTest, AFreeSlotIsPickedTakenBackAndOnlyTheLastPickIsBooked) {
  AddItem(12001, "金钗");
  zu_SceneCtrl->Period = 3;
  const int32_t base = 96 * 40;
  // Slot numbers start at 1 and run down each day's four rows: 5 becomes (5 - 1) / 4 = column 1
  // and (5 - 1) % 4 = row 0. Both 40 and 0 lie outside the 32 cells.
  Msg(1, I32(base) + SlotEntry(5, "Lina", 12001, 999, 0) + SlotEntry(40, "bad") + SlotEntry(0, "bad"));
  ASSERT_NE(Rav_BookWedding, nullptr);
  TRav_BookWedding &w = *Rav_BookWedding;
  EXPECT_EQ(w.Slots[1][0].booker, "Lina");
  // 999 has no item defined and 0 means no gift; both are shown as 无.
  EXPECT_EQ(w.GiftTexts[1][0], "金钗_无_无");
  EXPECT_EQ(zu_CommandForm->WeddingBookingFound, 0);
  // Cells are 72 by 42 pixels and the grid begins at (104, 124) inside the window. The extra 5
  // puts the click inside the cell and not on its border.
  auto click = [&](int32_t c, int32_t r) { w.LeftDown(0, w.Left + 104 + 72 * c + 5, w.Top + 124 + 42 * r + 5); };
  // At double-hour 3 the afternoon of today is past, its evening not.
  click(0, 2);
  EXPECT_EQ(LastSystemText(), "预约时间已过");
  click(0, 3);
  // Stands for a yes to the booking question. The pick is only local so far: the own name is
  // entered in the slot, and nothing goes out before OkClick.
  w.BookAnswer(true);
  EXPECT_EQ(w.Slots[0][3].booker, "少侠");
  // While the pick stands, no second slot is picked.
  click(2, 1);
  EXPECT_EQ(LastSystemText(), "这八天内不能重复预约");
  click(0, 3);
  w.CancelAnswer(true);
  EXPECT_TRUE(w.Slots[0][3].booker.empty());
  click(3, 2);
  w.BookAnswer(true);
  w.OkClick();
  // The message carries the start time of the slot, not its number: 3840 + 96 * 3 + 24 * 2 = 4176
  // for column 3, row 2. The pick that was taken back leaves no trace in it.
  std::string expected = BytesOf({138, 2}) + I32(base + 96 * 3 + 24 * 2);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{expected});
  EXPECT_EQ(Rav_BookWedding, nullptr);
}

TEST_F(WeddingTest, AnOwnBookingBlocksEveryPickAndViewModeOnlyShows) {
  Msg(1, I32(0) + SlotEntry(10, "少侠"));
  ASSERT_NE(Rav_BookWedding, nullptr);
  TRav_BookWedding &w = *Rav_BookWedding;
  // Slot 10 is column 2, row 1, and its booker is the player's own name, which is what marks the
  // booking as one's own.
  EXPECT_EQ(w.OwnBooking, 1);
  EXPECT_EQ(zu_CommandForm->WeddingBookingFound, 1);
  w.LeftDown(0, w.Left + 104 + 72 * 4 + 5, w.Top + 124 + 5);
  EXPECT_EQ(LastSystemText(), "这八天内不能重复预约");
  note().SystemQueue.clear();
  // A click on the own booked slot gives no line, unlike the click on a free slot before it. The
  // queue was cleared so that the earlier line cannot be mistaken for a new one.
  w.LeftDown(0, w.Left + 104 + 72 * 2 + 5, w.Top + 124 + 42 + 5);
  EXPECT_TRUE(SystemTexts().empty());
  w.OkClick();
  EXPECT_TRUE(TakeQueued().empty());
  mh().ProcessQueues();
  // Message 16 opens the same window for viewing only: a click on a free slot selects nothing and
  // OK sends nothing.
  Msg(16, I32(0));
  ASSERT_NE(Rav_BookWedding, nullptr);
  Rav_BookWedding->LeftDown(0, Rav_BookWedding->Left + 104 + 72 * 4 + 5, Rav_BookWedding->Top + 124 + 5);
  EXPECT_EQ(Rav_BookWedding->SelCol, TRav_BookWedding::kNone);
  Rav_BookWedding->OkClick();
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(WeddingTest, HoveringABookedSlotShowsItsGifts) {
  Msg(16, I32(0) + SlotEntry(1, "Lina", 0, 0, 0));
  ASSERT_NE(Rav_BookWedding, nullptr);
  mh().ProcessQueues();
  // Six pixels inside column 0, row 0, which is slot 1. The hover is taken from the manager's
  // mouse position while the window renders, so no mouse event is needed.
  mh().MouseX = Rav_BookWedding->Left + 110;
  mh().MouseY = Rav_BookWedding->Top + 130;
  Render(Rav_BookWedding);
  EXPECT_TRUE(Drew("抽奖礼品：无_无_无"));
}

// ---- the gifts ----

class WeddingGiftTest : public WeddingTest {
protected:
  // Bag 1 holds four swords that may be prizes in slots 0 to 3 and a refused one in slot 4; these
  // slots are the grid columns the tests click on.
  void SetUp() override {
    WeddingTest::SetUp();
    AddItem(11001, "木剑", 1);
    AddItem(11002, "铁剑", 1);
    AddItem(11003, "钢剑", 1);
    AddItem(11004, "银剑", 1);
    AddItem(12020, "奖品剑", 1);
    AddItem(kInvitationCardItem, "喜帖", 20);
    for (int i = 0; i < 4; ++i)
      Give(1, i, static_cast<uint16_t>(11001 + i), 10, 1);
    Give(1, 4, 12020);
    Give(3, 0, kInvitationCardItem);
  }
  // Each gift takes five bytes: id, value and quality. Code 3 answers a first booking and code 8
  // reports a change; both carry all three places, with zeros for an empty one.
  static std::string Gifts(uint8_t code, std::initializer_list<std::array<int, 3>> g) {
    std::string s = BytesOf({138, code});
    for (const auto &x : g)
      s += U16(static_cast<uint16_t>(x[0])) + U16(static_cast<uint16_t>(x[1])) + U8(static_cast<uint8_t>(x[2]));
    return s;
  }
};

TEST_F(WeddingGiftTest, ClicksFillTheSlotsInOrderAndRefusedItemsStayInTheBag) {
  // A first booking's success opens the window in mode 1.
  zu_Role->Money = 5000;
  Msg(2, U16(1));
  ASSERT_NE(Rav_WedGift, nullptr);
  TRav_WedGift &w = *Rav_WedGift;
  // The success message itself takes 2000 off the money held by the client.
  EXPECT_EQ(zu_Role->Money, 3000u);
  EXPECT_EQ(w.LastRow[0], 0);
  w.BagCellReleased(4, 0);
  EXPECT_EQ(LastSystemText(), "此物品不能当奖品");
  for (int c = 0; c < 4; ++c)
    w.BagCellReleased(c, 0);
  EXPECT_EQ(w.GiftSlots[0]->ItemId, 11001);
  EXPECT_EQ(w.GiftSlots[1]->ItemId, 11002);
  EXPECT_EQ(w.GiftSlots[2]->ItemId, 11003);
  EXPECT_NE(w.CellEntry(3, 0), nullptr) << "the fourth item found no slot";
  // The grid does not close the gap a chosen item leaves, which is why the loop above can go
  // through columns 0 to 3 without shifting.
  EXPECT_EQ(w.CellEntry(0, 0), nullptr) << "a chosen item leaves the grid";
  // The invitation card cannot be a prize from the third bag.
  EXPECT_FALSE(TRav_WedGift::CanBePrize(kInvitationCardItem, 3));
  EXPECT_TRUE(TRav_WedGift::CanBePrize(kInvitationCardItem, 1));
  // Giving the second back and dropping the fourth onto slot 3's place.
  w.ReturnGift(1);
  EXPECT_NE(w.CellEntry(1, 0), nullptr);
  // The freed place at index 1 is named as the drop target before the bag cell is released. 11003
  // stays at index 2, so the message below lists 11001, 11004, 11003 in order of place, not of
  // choice.
  w.BagItemDrop(w.GiftSlots[1]);
  w.BagCellReleased(3, 0);
  EXPECT_EQ(w.GiftSlots[1]->ItemId, 11004);
  w.OkClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Gifts(3, {{11001, 10, 1}, {11004, 10, 1}, {11003, 10, 1}})});
  EXPECT_EQ(LastSystemText(), "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
  EXPECT_EQ(Rav_WedGift, nullptr);
}

TEST_F(WeddingGiftTest, NoGiftsAreAskedAboutAndAnsweredWithZeros) {
  OpenWeddingGifts(1, {});
  ASSERT_NE(Rav_WedGift, nullptr);
  Rav_WedGift->CancelClick();
  EXPECT_NE(Rav_WedGift, nullptr) << "cancel with no gifts asks first in mode 1";
  Rav_WedGift->NoGiftAnswer(true);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Gifts(3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}})});
  EXPECT_EQ(Rav_WedGift, nullptr);
}

TEST_F(WeddingGiftTest, AChangeIsSentOnlyWhenAGiftWasReplaced) {
  // The reported gifts are no longer in the bags: they join the lists.
  for (int i = 0; i < 4; ++i)
    zu_Role->Bags[1][i] = {};
  // Give never lowers the count, so it is reset by hand along with the emptied entries.
  zu_Role->UsedCount[1] = 0;
  const std::string reported = U16(11001) + U16(10) + U8(1) + U16(11002) + U16(10) + U8(1) + U16(11003) + U16(10) +
                               U8(1) + U16(11004) + U16(10) + U8(1);
  Msg(9, reported);
  ASSERT_NE(Rav_WedGift, nullptr);
  TRav_WedGift &w = *Rav_WedGift;
  EXPECT_EQ(w.GiftSlots[2]->ItemId, 11003) << "a fourth gift is not read";
  EXPECT_EQ(w.ListLengths[0], 3);
  // The third gift back to the grid (its cell is the third of the list)
  // and into the slot again.
  w.ReturnGift(2);
  EXPECT_EQ(w.CellEntry(0, 0), nullptr);
  w.BagCellReleased(2, 0);
  EXPECT_EQ(w.GiftSlots[2]->ItemId, 11003);
  // The third gift was taken out and put back, so the three places equal the reported ones and no
  // message is sent. What counts is the final content, not that something was moved.
  w.OkClick();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_NE(LastSystemText(), "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
  mh().ProcessQueues();

  Give(1, 0, 11004, 10, 1);
  Msg(9, reported);
  ASSERT_NE(Rav_WedGift, nullptr);
  Rav_WedGift->ReturnGift(2);
  // The bag's own 11004 is the first free entry of the grid.
  Rav_WedGift->BagCellReleased(0, 0);
  EXPECT_EQ(Rav_WedGift->GiftSlots[2]->ItemId, 11004);
  Rav_WedGift->OkClick();
  // One replaced gift is enough to send the message, and it repeats the two unchanged gifts as
  // well.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Gifts(8, {{11001, 10, 1}, {11002, 10, 1}, {11004, 10, 1}})});
}

// A bag cell and a gift slot alike show their item's tooltip once the
// mouse has rested on them past 400 ms, and only once while it stays.
TEST_F(WeddingGiftTest, ACellShowsItsTooltipOnceTheMouseHasRestedOnIt) {
  zu_Role->Money = 5000;
  Msg(2, U16(1));
  ASSERT_NE(Rav_WedGift, nullptr);
  TRav_WedGift &w = *Rav_WedGift;
  w.BagCellReleased(0, 0);
  ASSERT_EQ(w.GiftSlots[0]->ItemId, 11001);
  TRav_WedImage *bagCell = nullptr;
  // Looks for the first cell that still has an item; column 0 is empty because its sword has just
  // been chosen as a gift.
  for (TRav_WedImage *c : w.BagCells)
    if (!bagCell && c && w.CellEntry(c->Column, c->Row))
      bagCell = c;
  ASSERT_NE(bagCell, nullptr);
  const uint16_t bagItem = w.CellEntry(bagCell->Column, bagCell->Row)->itemId;
  Tzu_ItemInfoForm tip;
  // The global points at a local object here, so it must be set back to null before the test
  // returns. The checks after this line are all EXPECTs, which do not leave the function early.
  zu_ItemInfoForm = &tip;
  const struct {
    Tzu_Image *cell;
    uint16_t item;
  } cases[] = {{bagCell, bagItem}, {w.GiftSlots[0], 11001}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    tip.ItemId = 0;
    c.cell->MouseEnter();
    zu_NowTime += 400;
    c.cell->Paint();
    EXPECT_EQ(tip.ItemId, 0);
    zu_NowTime += 1;
    c.cell->Paint();
    EXPECT_EQ(tip.ItemId, c.item);
    // Setting the id to 0 makes a second showing visible: if the cell filled the form again while
    // the mouse stays, the id would come back.
    tip.ItemId = 0;
    zu_NowTime += 500;
    c.cell->Paint();
    EXPECT_EQ(tip.ItemId, 0);
    c.cell->MouseLeave();
  }
  zu_ItemInfoForm = nullptr;
}

TEST_F(WeddingGiftTest, ScrollRowsFollowTheBagSize) {
  zu_Role->UsedCount[2] = 11;
  OpenWeddingGifts(1, {});
  ASSERT_NE(Rav_WedGift, nullptr);
  // Eleven entries at five to a row fill rows 0 to 2, so the last row is 2. Index 1 stands for bag
  // 2. A bag without entries gives 0 and not a negative row.
  EXPECT_EQ(Rav_WedGift->LastRow[1], 2);
  EXPECT_EQ(Rav_WedGift->LastRow[3], 0);
}

// ---- invitations ----

TEST_F(WeddingTest, AnInvitationGoesToATypedNameAndNeverToOneself) {
  Give(3, 0, kInvitationCardItem);
  // Position 9 of the system tab is the send-invitation command.
  zu_CommandForm->RunCommand(8009);
  ASSERT_NE(Rav_SendInvitation, nullptr);
  TRav_SendInvitation &w = *Rav_SendInvitation;
  // Both an empty name and the player's own name leave the window open, so w remains valid for the
  // third attempt.
  w.OkClick();
  EXPECT_EQ(LastSystemText(), "姓名不能空白");
  w.NameEditor->SetText("少侠");
  w.OkClick();
  EXPECT_TRUE(TakeQueued().empty());
  ASSERT_NE(Rav_SendInvitation, nullptr);
  const std::string name16 = "abcdefghijklmnop";
  w.NameEditor->SetText(name16);
  w.OkClick();
  // The length byte is followed by the name alone, without padding or a closing zero; 16 bytes go
  // out uncut.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({138, 4, 16}) + name16});
  EXPECT_EQ(Rav_SendInvitation, nullptr);
}

TEST_F(WeddingTest, APickedChineseFriendIsInvitedByTheNameItHasInBothTextModes) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  // The friends' names are GBK, as the list draws them and as the server
  // takes a typed name: read as Big5, 阿青 became other characters.
  zu_GameSet->friendNames = {"Lina", "阿青"};
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    Give(3, 0, kInvitationCardItem);
    OpenSendInvitation();
    ASSERT_NE(Rav_SendInvitation, nullptr);
    TRav_SendInvitation &w = *Rav_SendInvitation;
    w.PickFriend(1);
    EXPECT_EQ(w.NameEditor->Text, "阿青");
    w.OkClick();
    // The length counts bytes: two GBK characters make 4. The message has to be the same in both
    // text modes.
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({138, 4, 4}) + "阿青"});
    EXPECT_EQ(Rav_SendInvitation, nullptr);
    mh().ProcessQueues();
  }
  zu_GameSet->friendNames.clear();
}

TEST_F(WeddingTest, TheFriendListGetsOneNameForEachCardAndAtMostFifty) {
  const struct {
    int cards, friends;
    // The expected count is the smallest of cards, friends and 50.
    std::size_t names;
  } cases[] = {{2, 10, 2}, {60, 60, 50}, {3, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cards);
    zu_Role->Bags[3] = {};
    zu_Role->UsedCount[3] = 0;
    for (int i = 0; i < c.cards; ++i)
      Give(3, i, kInvitationCardItem);
    zu_GameSet->friendNames.clear();
    for (int i = 0; i < c.friends; ++i)
      zu_GameSet->friendNames.push_back("f" + std::to_string(i));
    // A blank name at the front must be passed over: with no real friends the expected count is 0,
    // not 1.
    zu_GameSet->friendNames.insert(zu_GameSet->friendNames.begin(), "   ");
    OpenSendInvitation();
    ASSERT_NE(Rav_SendInvitation, nullptr);
    TRav_SendInvitation &w = *Rav_SendInvitation;
    w.LeftDown(0, w.Left + 50, w.Top + 75);
    const std::vector<std::string> sent = TakeQueued();
    ASSERT_EQ(sent.size(), 1u);
    std::size_t n = 0;
    // Steps over the two header bytes, then from one length byte to the next. The cast keeps a
    // length of 128 or more from being read as negative. With no names the loop does not run,
    // though the message itself was still sent.
    for (std::size_t at = 2; at < sent[0].size(); at += 1 + static_cast<uint8_t>(sent[0][at]))
      ++n;
    EXPECT_EQ(n, c.names);
    EXPECT_EQ(Rav_SendInvitation, nullptr);
    mh().ProcessQueues();
  }
}

TEST_F(WeddingTest, TheServersReportListsWhoReceivedACard) {
  // The first byte is the result. A 2 shows only the failure line and opens no list.
  Msg(4, U8(2) + U8(3) + "abc");
  EXPECT_EQ(LastSystemText(), "发送喜帖失败");
  EXPECT_EQ(Rav_RcvInvit, nullptr);
  Msg(4, U8(1) + U8(4) + "Lina" + U8(3) + "Bob");
  ASSERT_NE(Rav_RcvInvit, nullptr);
  // A result of 0 adds its names to the list already open, marked 失败. The last entry claims 40
  // bytes but only 3 follow, so it is dropped instead of being read past the end.
  Msg(4, U8(0) + U8(3) + "Cid" + U8(40) + "cut");
  EXPECT_EQ(Rav_RcvInvit->Names, (std::vector<std::string>{"Lina", "Bob", "Cid"}));
  EXPECT_EQ(Rav_RcvInvit->Results, (std::vector<std::string>{"成功", "成功", "失败"}));
  EXPECT_EQ(Rav_RcvInvit->ItemCount, 3);
}

TEST_F(WeddingTest, TheCardShowsTheWeddingAndClosesOnAClick) {
  AddItem(12001, "金钗");
  const int32_t t = 2 * 2880 + 4 * 96 + 5 * 8 + 3; // month 3, day 5, double-hour 5
  Msg(10, I32(t) + U8(4) + "Lina" + std::string(12, '\0') + U16(12001) + std::string(3, '\0') + std::string(10, '\0'));
  ASSERT_NE(Rav_ReadInvit, nullptr);
  TRav_ReadInvit &card = *Rav_ReadInvit;
  EXPECT_EQ(card.Month, "3");
  EXPECT_EQ(card.Day, "5");
  // The card shows the whole quarter of the day: double-hour 5 / 3 gives quarter 1, which covers 3
  // to 5, from 卯 to 巳 when 子 is 0. The 3 units left over in the time have no effect.
  EXPECT_EQ(card.FirstHour, "卯");
  EXPECT_EQ(card.LastHour, "巳");
  EXPECT_EQ(card.NameOffset, 48);
  EXPECT_EQ(card.Gifts[0], "金钗");
  EXPECT_EQ(card.Gifts[1], "无");
  // A second card while one is open is dropped.
  Msg(10, I32(0) + std::string(32, '\0'));
  EXPECT_EQ(Rav_ReadInvit, &card);
  card.LeftDown(0, 0, 0);
  EXPECT_EQ(Rav_ReadInvit, nullptr);
  mh().ProcessQueues();
  // The same message that was dropped while a card was open is now handled: its time of 0 counts
  // as over, so a line appears and no card opens.
  Msg(10, I32(0) + std::string(32, '\0'));
  EXPECT_EQ(LastSystemText(), "婚礼已经结束");
  EXPECT_EQ(Rav_ReadInvit, nullptr);
}

} // namespace
