// Exchange lists, the tips file, effect lines and chat item links.
#include "data/tables/zu_effecttable.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_infolists.h"
#include "items/inventory/zu_itemtips.h"
#include "items_fixture.h"
#include "world/map/tflashpicmanager.h"

namespace zu::test {
namespace {

// Checks the text that item lists show and the requests that choosing from them queues, using the
// world the fixture builds for each test. Byte-exact inputs come from two small builders, so the
// tip parser can be fed whole, cut and damaged files. The list tests fill item records, global
// pairs or the own character, call the list function, then compare lines and queued bytes. Windows
// made with new belong to the test that made them, which also deletes them.
class ItemTipsTest : public ItemsTest {};

// Builds a fixed-width field: one length byte, the text, then zeros up to cap + 1 bytes. Text
// longer than cap is cut, but the length byte still holds its full size.
std::string Short(const std::string &s, size_t cap) {
  std::string out(1, static_cast<char>(s.size()));
  out += s;
  out.resize(cap + 1, '\0');
  return out;
}

// A record is three such fields, 6 + 41 + 512 = 559 bytes, whatever the texts' lengths.
std::string TipRecord(const std::string &number, const std::string &title, const std::string &text) {
  return Short(number, 5) + Short(title, 40) + Short(text, 511);
}

TEST_F(ItemTipsTest, ExchangeListStopsAtTheFirstEmptyId) {
  Item(30100, "券");
  Item(30200, "剑");
  // Offset 472 holds the id of the first good and offset 502 its amount, which gives the "x3"
  // below.
  Item(30100).setU16(472, 30200);
  Item(30100).setU8(502, 3);
  const std::vector<std::string> lines = ExchangeListLines(30100);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "剑x3");
  Item(30101);
  EXPECT_TRUE(ExchangeListLines(30101).empty());
  ExchangeChosen(30100, 1);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The item id travels low byte first: 30100 is 0x7594, sent as 94 75. The last byte is the
  // chosen line, counted from 1.
  EXPECT_EQ(sent[0], std::string("\xA2\x33\x94\x75\x01", 5));
}

TEST_F(ItemTipsTest, TipFileIsReadRecordByRecord) {
  // The explicit length keeps the zero bytes, which would otherwise end the literal at once. The
  // record count, 2, stands in the third byte.
  std::string file("\0\0\x02\0", 4);
  file += TipRecord("1", "标题", "内容");
  file += TipRecord("2", "第二", "");
  const std::vector<TTipRecord> tips = ParseTipFile(file);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].number, "1");
  EXPECT_EQ(tips[0].title, "标题");
  EXPECT_EQ(tips[0].text, "内容");
  EXPECT_EQ(tips[1].text, "");
}

TEST_F(ItemTipsTest, ShortOrDamagedTipFileKeepsWhatWasRead) {
  std::string file("\0\0\x03\0", 4);
  std::string bad = TipRecord("12345", "t", "x");
  bad[0] = static_cast<char>(200); // a length past its field is clamped
  // The header promises three records, but the last 100 bytes are short of 559, so only two come
  // back.
  file += TipRecord("1", "a", "b") + bad + std::string(100, 'z');
  const std::vector<TTipRecord> tips = ParseTipFile(file);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[1].number.size(), 5u);
  EXPECT_TRUE(ParseTipFile(std::string("\0", 1)).empty());
}

TEST_F(ItemTipsTest, CoinPrizesLineUpUnderTheHeader) {
  // With two columns to a Chinese character the header is 4 + 12 + 8 = 24 wide, and the first line
  // below matches it with 4 + 17 + 3.
  const std::string header = std::string("奖品") + std::string(12, ' ') + "所需点数";
  // The price ends where the header ends; a longer text gets no blanks.
  EXPECT_EQ(CoinPrizeLine(header, "铁剑", 120), "铁剑" + std::string(17, ' ') + "120");
  EXPECT_EQ(CoinPrizeLine("短", "很长的名字", 5), "很长的名字5");
  zu_SyncPairs = {{30100, 300}};
  Item(30100, "剑");
  Rav_Form = new TRav_Form();
  zu_MenuHandler->RegisterForm(Rav_Form);
  OpenCoinPrizeList();
  EXPECT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "娱乐币兑换");
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_EQ(Rav_Form->Lines[0], CoinPrizeLine(header, "剑", 300));
  zu_SyncPairs.clear();
  zu_MenuHandler->UnregisterForm(Rav_Form);
  delete Rav_Form;
}

TEST_F(ItemTipsTest, OverlayListAsksBeforeDeleting) {
  TFlashPicRecord record;
  record.Id = 7;
  record.Enabled = 1;
  record.Kind = 3; // playing needs no picture
  record.DisplayName = "金光";
  TSingleFlashPicMem mem;
  mem.Record = &record;
  Own().FlashOverlays[1].Slot = &mem;
  Own().FlashOverlays[1].Playing = 1;
  zu_OKCancelForm = new Tzu_OKCancelForm();
  Rav_Form = new TRav_Form();
  FillOverlayList(*Rav_Form);
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_EQ(Rav_Form->Lines[0].rfind("金光  ", 0), 0u);
  OverlayChosen(*Rav_Form, 2); // no second line
  EXPECT_TRUE(zu_OKCancelForm->Question.empty());
  OverlayChosen(*Rav_Form, 1);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否要删除光影[金光]");
  zu_OKCancelForm->Confirm();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(std::string("\x3A\x03\x07\x00", 4)), std::string::npos);
  // The record and its holder live on this test's stack, while the character lasts until TearDown,
  // so the pointer must be cleared here.
  Own().FlashOverlays[1].Slot = nullptr;
  delete Rav_Form;
  delete zu_OKCancelForm;
  zu_OKCancelForm = nullptr;
}

TEST_F(ItemTipsTest, EffectLinesArePaddedOrDropped) {
  std::string line;
  EXPECT_TRUE(EffectLine("abc", 0, line));
  EXPECT_EQ(line.substr(0, 16), "abc" + std::string(13, ' '));
  // Three letters are padded to 16, but 15 get no blank at all: the next part follows directly. A
  // name of 20 still passes, and 21 is refused.
  EXPECT_TRUE(EffectLine(std::string(15, 'x'), 0, line));
  EXPECT_EQ(line.substr(0, 15), std::string(15, 'x'));
  EXPECT_NE(line[15], ' ');
  EXPECT_TRUE(EffectLine(std::string(20, 'x'), 0, line));
  EXPECT_FALSE(EffectLine(std::string(21, 'x'), 0, line));
}

// The pills' lines count whole seconds gone since their start; a pill whose
// time is over or whose timer stands still shows nothing.
TEST_F(ItemTipsTest, EffectListShowsThePillsWithTimeLeft) {
  FrozenBattleClock clock;
  Role().StartPillTimer(28202, clock.now, 1200);
  Role().StartPillTimer(28204, clock.now - 7300.0 / SecsPerDay, 7200);
  // Of 1200 seconds 200 whole ones are gone, leaving 1000, passed below as milliseconds. The half
  // second keeps rounding in the day-based clock from tipping the count to 199.
  clock.AdvanceSeconds(200.5);
  std::string expected;
  ASSERT_TRUE(EffectLine("杀气不减丹", 1000 * 1000, expected));
  EXPECT_EQ(EffectListLines(), std::vector<std::string>{expected});
  EXPECT_EQ(Role().PillSecondsLeft(28203, clock.now), 0);
  EXPECT_TRUE(Role().PillTimerRunning(28204)) << "over, but only the drawing stops it";
}

} // namespace
} // namespace zu::test
