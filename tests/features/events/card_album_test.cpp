// The card album: the two data files, the stage controller's flag tables as
// message 169 fills them, and the window's lines, refusals and requests.
#include "data/session/card_album.h"
#include "data/session/hq_values.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/events/tcard_system.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"
#include "support/item_cell_tips.h"
#include "support/item_table_builders.h"

namespace zu::test {
namespace {

// A length byte and the text, padded to the field's width (length byte
// included).
void CardField(std::string &b, const std::string &text, std::size_t width) {
  // The width counts the length byte, so the text may take at most width - 1 bytes; one byte more
  // and the unsigned subtraction below wraps to a huge padding. "1" in a field of 6 becomes the
  // byte 1, the digit and four zeros.
  b += static_cast<char>(text.size());
  b += text;
  b.append(width - 1 - text.size(), '\0');
}

// Numbers are passed as text because the file stores them that way, which lets a test write a
// value that is no number or is out of range. Unused card places hold "0".
std::string SetRecord(const std::string &id, const std::string &name, const std::vector<std::string> &cards,
                      const std::string &reward1 = "0", const std::string &money = "0") {
  std::string b;
  CardField(b, id, 6);
  CardField(b, name, 21);
  for (std::size_t k = 0; k < 14; ++k)
    CardField(b, k < cards.size() ? cards[k] : "0", 11);
  // ParseSets reads this field into Items[14], right behind the fourteen cards.
  CardField(b, reward1, 11);
  CardField(b, "1", 11);
  CardField(b, "0", 11);
  CardField(b, "0", 11);
  CardField(b, money, 21);
  CardField(b, "集齐可得奖励", 161);
  return b;
}

// A count of -1 writes the true number of records; another value makes the header disagree with
// what follows, for the damage cases.
std::string SetFile(const std::vector<std::string> &records, int count = -1) {
  std::string b = Bytes().u16(0).u16(count < 0 ? static_cast<int>(records.size()) : count);
  for (const std::string &r : records)
    b += r;
  return b;
}

std::string EffectRecord(int required, int a1, int v1, int a2, int v2) {
  return Bytes().u16(0).u16(required).u8(a1).u16(v1).u8(a2).u16(v2);
}

class CardAlbum : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    // The flags and the request queue outlive a single test, so both start empty here; otherwise
    // an earlier test's placed cards or requests could decide a result.
    zu_Commute->ClearQueues();
    CardAlbumFlags.Clear();
    zu_ItemTable = std::make_unique<ItemTable>();
    AddItem(16101, "青龙卡");
    AddItem(16102, "白虎卡");
    AddItem(16103, "朱雀卡");
  }
  void TearDown() override {
    // The window goes first and the menu handler's queues are run after it, while the item table
    // and the base fixture's objects still exist.
    TCard_System::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  static void AddItem(uint16_t id, const char *name) { AddItemRecord(id, name); }
  // A window without data files, given two sets: set 1 has cards 16101,
  // 16102 and 16101 again (places 1..3); set 2 has no cards.
  TCard_System &Window() {
    TCard_System::OpenNew();
    EXPECT_TRUE(Card_System);
    TCard_System &w = *Card_System;
    // The sets pass through the real parser, so the window holds what a file with these records
    // would give it.
    w.Sets = TCard_System::ParseSets(
        SetFile({SetRecord("1", "四灵", {"16101", "16102", "16101"}, "16103", "500"), SetRecord("2", "空套", {})}));
    // These are indexes into Sets, counted from 0, while the requests number the sets from 1.
    w.FillSetList({0, 1});
    return w;
  }
};

TEST_F(CardAlbum, FlagBitsFollowTheirTable) {
  TCardAlbumFlags &s = CardAlbumFlags;
  struct Case {
    int32_t n;
    std::size_t byte;
    uint8_t mask;
  };
  // Flag n lies in byte (n - 1) / 8 under the mask 1 << (n % 8). So 8 is still in byte 0 but at
  // its lowest bit, 9 opens byte 1 with mask 2, and 6400 ends the table in byte 799.
  for (const Case c : {Case{1, 0, 2}, Case{7, 0, 128}, Case{8, 0, 1}, Case{9, 1, 2}, Case{6400, 799, 1}}) {
    s.PlacedCardFlags.fill(0);
    s.SetCardPlaced(c.n);
    EXPECT_EQ(s.PlacedCardFlags[c.byte], c.mask) << c.n;
    EXPECT_TRUE(s.IsCardPlaced(c.n));
  }
  // With every bit set, a false answer below can only come from the range check: 1 to 6400 for
  // cards, 1 to 400 for rewards.
  s.PlacedCardFlags.fill(0xFF);
  s.SetRewardFlags.fill(0xFF);
  for (const int32_t n : {0, -1, 6401})
    EXPECT_FALSE(s.IsCardPlaced(n));
  EXPECT_FALSE(s.IsSetRewardClaimed(401));
  EXPECT_TRUE(s.IsSetRewardClaimed(400));
}

TEST_F(CardAlbum, Message169FillsTheTables) {
  // 800 bytes carry the 6400 card flags; the value 2 in byte 0 is flag 1.
  std::string placed(800, '\0');
  placed[0] = 2;
  ASSERT_TRUE(Dispatch(169, Bytes().u8(141).raw(placed)));
  EXPECT_TRUE(CardAlbumFlags.IsCardPlaced(1));
  ASSERT_TRUE(Dispatch(169, Bytes().u8(142).u16(17)));
  EXPECT_TRUE(CardAlbumFlags.IsCardPlaced(17));
  // 50 bytes carry the 400 reward flags. The lowest bit of each byte is set, which is flag 8 in
  // byte 0, not flag 1.
  ASSERT_TRUE(Dispatch(169, Bytes().u8(143).raw(std::string(50, '\x01'))));
  EXPECT_TRUE(CardAlbumFlags.IsSetRewardClaimed(8));
  ASSERT_TRUE(Dispatch(169, Bytes().u8(144).u16(3)));
  EXPECT_TRUE(CardAlbumFlags.IsSetRewardClaimed(3));
  ASSERT_TRUE(Dispatch(169, Bytes().u8(145).u8(0)));
  EXPECT_EQ(LastSystem(), "领取成功");
  // A short table ends the message before anything changes.
  Dispatch(169, Bytes().u8(141).raw(std::string(799, '\0')));
  // The short table was all zeros, so flag 17 would be gone had any of it been copied.
  EXPECT_TRUE(CardAlbumFlags.IsCardPlaced(17));
  // The sacred beast's feeding amount.
  ASSERT_TRUE(Dispatch(169, Bytes().u8(53).i32(120)));
  EXPECT_EQ(HqFeedingPerUnit, 120);
  ASSERT_TRUE(Dispatch(169, Bytes().u8(54).i32(75)));
  EXPECT_EQ(HqFeedingPerUnit, 75);
  // Neither SetUp nor TearDown above resets this global, so the test puts it back itself.
  HqFeedingPerUnit = 0;
}

TEST_F(CardAlbum, SetFileFieldsAndDamage) {
  const auto sets =
      TCard_System::ParseSets(SetFile({SetRecord("1", "四灵", {"16101", "卡", "", "16102"}, "x", "250")}));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Name, "四灵");
  EXPECT_EQ(sets[0].Items[0], 16101);
  // Not a number: the field's default, a card that can never be placed.
  EXPECT_EQ(sets[0].Items[1], 65535);
  EXPECT_EQ(sets[0].Items[2], 65535);
  EXPECT_EQ(sets[0].Items[3], 16102);
  EXPECT_EQ(sets[0].Items[4], 0);
  EXPECT_EQ(sets[0].Items[14], 65535);
  EXPECT_EQ(sets[0].Money, 250);
  EXPECT_EQ(sets[0].Description, "集齐可得奖励");
  // Unlike text that is no number, a number out of range is refused: 65536 and -3 do not fit an
  // item id, and 2147483648 is one above the largest 32-bit signed value. The last two files end
  // early, one lacking its second record, the other cut inside the header.
  for (const std::string &bad : {SetFile({SetRecord("1", "a", {"65536"})}), SetFile({SetRecord("1", "a", {"-3"})}),
                                 SetFile({SetRecord("1", "a", {}, "0", "2147483648")}),
                                 SetFile({SetRecord("1", "a", {})}, 2), std::string("\0", 1)})
    EXPECT_THROW(TCard_System::ParseSets(bad), EInOutError);
  const std::string effects =
      Bytes().u16(0).u16(2).raw(EffectRecord(1, 6, 5, 0, 0)).raw(EffectRecord(120, 23, 2, 15, 9));
  const auto e = TCard_System::ParseEffects(effects);
  ASSERT_EQ(e.size(), 2u);
  // The number of sets is padded to three places, and a second attribute of 0 leaves out the
  // second half of the line.
  EXPECT_EQ(TCard_System::EffectLine(e[0]), "完成  1套　臂力+5");
  EXPECT_EQ(TCard_System::EffectLine(e[1]), "完成120套　抗一般毒+2_物理攻击+9");
  // The first attribute must be 1 to 23, while the second may also be 0; 24 is refused in either
  // place, even with the value 0. The last file announces two records and has none.
  for (const std::string &bad : {Bytes().u16(0).u16(1).raw(EffectRecord(1, 0, 5, 0, 0)).s,
                                 Bytes().u16(0).u16(1).raw(EffectRecord(1, 24, 5, 0, 0)).s,
                                 Bytes().u16(0).u16(1).raw(EffectRecord(1, 1, 5, 24, 0)).s, Bytes().u16(0).u16(2).s})
    EXPECT_THROW(TCard_System::ParseEffects(bad), EInOutError);
}

TEST_F(CardAlbum, LinesAndCompletion) {
  TCard_System &w = Window();
  // The total counts places, not different cards: 16101 appears twice and still makes three.
  EXPECT_EQ(w.SetLine(0), "四灵                    0/3");
  // A set without cards is complete and shows its bare name.
  EXPECT_EQ(w.SetLine(1), "空套");
  EXPECT_EQ(w.CompletedSets(), 1);
  CardAlbumFlags.SetCardPlaced(1);
  CardAlbumFlags.SetCardPlaced(2);
  EXPECT_EQ(w.SetLine(0), "四灵                    2/3");
  CardAlbumFlags.SetCardPlaced(3);
  EXPECT_EQ(w.SetLine(0), "四灵");
  EXPECT_EQ(w.CompletedSets(), 2);
}

TEST_F(CardAlbum, ClaimRefusesOrSends) {
  struct Case {
    std::vector<int32_t> placed;
    bool claimed;
    const char *line;
    std::string request;
  };
  for (const Case &c : {Case{{1, 2}, false, "套卡尚未搜集完成", ""}, Case{{1, 2, 3}, true, "奖励已经领过了", ""},
                        Case{{1, 2, 3}, false, "", Bytes().u8(12).u8(4).u16(1)}}) {
    CardAlbumFlags.Clear();
    zu_Commute->ClearQueues();
    // The cases share one chat window, so an old refusal would otherwise still be the last line
    // when the third case expects none.
    note->systemLines.clear();
    for (const int32_t n : c.placed)
      CardAlbumFlags.SetCardPlaced(n);
    if (c.claimed)
      CardAlbumFlags.SetSetRewardClaimed(1);
    TCard_System &w = Window();
    w.SetList->Selected = 0;
    w.Claim();
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(LastRequest(), c.request);
  }
}

TEST_F(CardAlbum, PlacingTakesTheLastPlaceOfTheCard) {
  TCard_System &w = Window();
  w.SetList->Selected = 0;
  TCard_ItemImage &cell = *w.BagCells[0];
  cell.ItemId = 16103;
  w.PlaceCard(&cell);
  EXPECT_EQ(LastSystem(), "朱雀卡不属于四灵");
  cell.ItemId = 16101;
  w.PlaceCard(&cell);
  ASSERT_TRUE(zu_OKCancelForm);
  EXPECT_EQ(zu_OKCancelForm->Question, "你确定要把[青龙卡]加入[四灵]");
  EXPECT_EQ(zu_OKCancelForm->Tag, 3);
  zu_OKCancelForm->Confirm();
  // 16101 fits places 1 and 3 of set 1; the request names the set and then place 3.
  EXPECT_EQ(LastRequest(), Bytes().u8(12).u8(5).u16(1).u8(3).s);
  CardAlbumFlags.SetCardPlaced(3);
  w.PlaceCard(&cell);
  // Flagging place 3 is enough for the refusal, although place 1 takes the same card and is not
  // flagged.
  EXPECT_EQ(LastSystem(), "青龙卡已经存在于四灵中");
}

// A card cell shows its card's tooltip once the mouse has rested on it.
TEST_F(CardAlbum, ACardCellShowsItsTooltipOncePerRest) {
  TCard_System &w = Window();
  TCard_ItemImage &cell = *w.BagCells[0];
  cell.ItemId = 16102;
  ExpectTooltipAfterRest(cell, 16102, [&] { cell.Render(*zu_MenuHandler); });
}

TEST_F(CardAlbum, BagScanCountsCardsOnly) {
  struct Case {
    int cards, rows;
  };
  // The row counts fit (cards + 3) / 4 + 2 in whole numbers: 4 cards give 1 + 2 = 3, 5 give 2 + 2
  // = 4 and 12 give 3 + 2 = 5.
  for (const Case c : {Case{4, 3}, Case{5, 4}, Case{12, 5}}) {
    zu_Role = std::make_unique<Tzu_Role>();
    // An item that is no card takes the first bag entry, so the scan has to skip it and the first
    // cell must point at entry 1.
    zu_Role->Bags[3][0] = TRoleItemEntry{30001, 1, 0, 1, 0, 0};
    for (int i = 0; i < c.cards; ++i)
      zu_Role->Bags[3][i + 1] = TRoleItemEntry{static_cast<uint16_t>(16101 + i % 3), 1, 0, 1, 0, 0};
    TCard_System &w = Window();
    w.ScanCardBag();
    EXPECT_EQ(w.BagScroll->RowCount, c.rows) << c.cards;
    EXPECT_EQ(w.BagCells[0]->EntryIndex, 1);
    // The cards fill cells 0 to cards - 1, repeated ids each in a cell of their own, so this is
    // the first empty one.
    EXPECT_EQ(w.BagCells[static_cast<std::size_t>(c.cards)]->ItemId, 0);
  }
}

TEST_F(CardAlbum, SortPutsHighestCardsFirst) {
  TCard_System &w = Window();
  // Cell 1 is left empty to show that sorting closes the gap: ids run downwards and empty cells,
  // with id 0, come last.
  w.BagCells[0]->ItemId = 16101;
  w.BagCells[2]->ItemId = 16103;
  w.BagCells[3]->ItemId = 16102;
  w.SortBag();
  EXPECT_EQ(w.BagOrder[0]->ItemId, 16103);
  EXPECT_EQ(w.BagOrder[1]->ItemId, 16102);
  EXPECT_EQ(w.BagOrder[2]->ItemId, 16101);
  EXPECT_EQ(w.BagOrder[3]->ItemId, 0);
}

TEST_F(CardAlbum, SearchFiltersByCardNameOrRestores) {
  TCard_System &w = Window();
  w.SearchEditor->Text = "白虎";
  w.Search();
  // Part of a card's name is enough: 白虎 finds 16102, which only the first set needs, and the found
  // line becomes the selected one.
  EXPECT_EQ(w.LineSets, std::vector<int32_t>{0});
  EXPECT_EQ(w.SetList->Selected, 0);
  w.SearchEditor->Text = "麒麟";
  w.Search();
  EXPECT_EQ(LastSystem(), "找不到需要麒麟的套组");
  // A search without a match reports it and lists all sets again, undoing the filter left by the
  // search before.
  EXPECT_EQ(w.LineSets, (std::vector<int32_t>{0, 1}));
}

} // namespace
} // namespace zu::test
