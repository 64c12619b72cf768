// The item mall: the catalogue's pages, the cart and the purchase request,
// the bulletins, and the login marker file of the same unit.
#include <chrono>
#include <filesystem>

#include "base/le.h"
#include "data/tables/zu_effecttable.h"
#include "dispatch/subcodes/zu_message93.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/windows/thob_forteststr.h"
#include "items/windows/thob_store.h"
#include "items_fixture.h"
#include "platform/files.h"

namespace zu::test {
namespace {

// Builds catalogue messages byte by byte, feeds them to the mall window and checks its tabs,
// cells, cart and outgoing requests. Receive passes the bytes to HandleMessage93, which fills
// zu_SyncBrackets and the window's page table; SelectTab and SelectSeries then choose what the
// cells show, AskQuantity and AddToCart fill the cart, and Checkout turns it into one request. The
// brackets, bulletins and promoted items are globals, so the fixture empties them around each
// test. Two tests at the end stand apart from the window's fixture or the mall itself: the
// bulletin parser and the login marker file.
constexpr uint16_t kSword = 11001, kPill = 28001, kRobe = 20001;

// One named list of goods within a bracket. The same id may occur more than once.
struct Series {
  std::string name;
  std::vector<std::pair<uint16_t, uint16_t>> items; // (id, price)
};
// One bracket fills one tab, counted from 1, since tab 0 belongs to the bulletins.
struct Bracket {
  std::string name;
  std::vector<Series> series;
};

// The length goes before the text as 16 bits, little endian, and counts bytes: "A" becomes 01 00
// 41.
void PutText(std::string &p, const std::string &s) {
  PutU16LE(p, static_cast<uint16_t>(s.size()));
  p += s;
}

// The catalogue as the server writes it; `bracketCount` may claim more
// brackets than follow.
std::string Catalogue(const std::vector<Bracket> &brackets, int bracketCount = -1) {
  std::string p;
  // A negative bracketCount means the true number. The count is a single byte, so values above 255
  // would wrap.
  PutU8(p, static_cast<uint8_t>(bracketCount < 0 ? brackets.size() : static_cast<size_t>(bracketCount)));
  // Bracket "A" with series "a" holding item 28001 at 100 comes out as 01, 01 00 41, 01 00, 01 00
  // 61, 01 00, 61 6D, 64 00. The counts of series and items take 16 bits, so a test can claim more
  // than the window's byte holds.
  for (const Bracket &b : brackets) {
    PutText(p, b.name);
    PutU16LE(p, static_cast<uint16_t>(b.series.size()));
    for (const Series &s : b.series) {
      PutText(p, s.name);
      PutU16LE(p, static_cast<uint16_t>(s.items.size()));
      for (auto [id, price] : s.items) {
        PutU16LE(p, id);
        PutU16LE(p, price);
      }
    }
  }
  return p;
}

// n items of the id at the price.
std::vector<std::pair<uint16_t, uint16_t>> Items(int n, uint16_t id = kSword, uint16_t price = 10) {
  return std::vector<std::pair<uint16_t, uint16_t>>(static_cast<size_t>(n), {id, price});
}

// Holds the two prompt forms the mall asks through, and a role rich and strong enough that points
// and load stay out of the way unless a test lowers them.
class MallTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
    zu_SyncBrackets.clear();
    MallBulletins.clear();
    // Byte 183 is the item's weight: 5 for the sword, 1 for the pill, 2 for the robe. The cart's
    // weight is the sum of these.
    Item(kSword, "长剑").setU8(183, 5);
    Item(kSword).setU8(173, 40);
    Item(kPill, "药丸").setU8(183, 1);
    Item(kRobe, "长袍").setU8(183, 2);
    Role().AccountPoints = 100000;
    Role().MaxLoadBonus = 60000;
  }
  void TearDown() override {
    // The mall and the hint go before the prompt forms, so no window is left that could still ask
    // through a deleted form.
    Hob_store.reset();
    Hob_ShowHint.reset();
    mh().UnregisterForm(zu_OKCancelForm);
    delete zu_OKCancelForm;
    zu_OKCancelForm = nullptr;
    mh().UnregisterForm(zu_TextInputForm);
    delete zu_TextInputForm;
    zu_TextInputForm = nullptr;
    zu_SyncBrackets.clear();
    MallBulletins.clear();
    MallPromoItems = {};
    ItemsTest::TearDown();
  }

  // The catalogue message 93/9/2 arrives.
  static void Receive(const std::string &catalogue) {
    HandleMessage93(*zu_StageCtrl, std::string("\x09\x02", 2) + catalogue);
  }
  static THob_store &Mall() { return *Hob_store; }

  // Buys n of catalogue cell j of the shown page through the prompt.
  void Buy(int32_t j, int32_t n) {
    // AddToCart is given no cell; it takes the one AskQuantity remembered, so the order is fixed.
    // True and n stand for the player's answer in the prompt.
    Mall().AskQuantity(j);
    Mall().AddToCart(true, n);
  }
  // Empties the queue as it reads, so a second call returns just what was queued since.
  std::vector<std::string> QueuedHex() {
    std::vector<std::string> out;
    for (const std::string &r : TakeQueued())
      out.push_back(HexText(r));
    return out;
  }
};

TEST_F(MallTest, ACatalogueOpensTheMallOnTheBulletinTabWithOneTabPerBracket) {
  Receive(Catalogue({{"武器", {{"刀剑", Items(3)}, {"暗器", Items(1, kPill, 5)}}}}));
  ASSERT_NE(Hob_store, nullptr);
  EXPECT_TRUE(Mall().Visible);
  EXPECT_EQ(QueuedHex(), std::vector<std::string>{"31 77"});
  EXPECT_TRUE(zu_Role->SyncInfo->receivedBrackets);
  EXPECT_EQ(Mall().Page, 0);
  EXPECT_TRUE(Mall().Tabs[0]->Selected);
  EXPECT_TRUE(Mall().BulletinBars[0]->Shown);
  EXPECT_FALSE(Mall().BuyButtons[0]->Visible);
  // Page 0 is the bulletins, and the one bracket adds page 1.
  ASSERT_EQ(Mall().Pages.size(), 2u);

  Mall().SelectTab(1);
  EXPECT_EQ(Mall().Page, 1);
  EXPECT_TRUE(Mall().Tabs[1]->Selected);
  EXPECT_FALSE(Mall().Tabs[0]->Selected);
  EXPECT_TRUE(Mall().BuyButtons[0]->Visible);
  EXPECT_FALSE(Mall().BulletinBars[0]->Shown);
  EXPECT_TRUE(Mall().SeriesButtons[1]->Shown);
  EXPECT_EQ(Mall().SeriesButtons[1]->Caption, "刀剑");
  EXPECT_TRUE(Mall().SeriesButtons[2]->Shown);
  EXPECT_FALSE(Mall().SeriesButtons[3]->Shown);
  // The catalogue's cells start at 23: three items fill 23 to 25 and leave 26 empty.
  EXPECT_EQ(Mall().Cells[23]->Picture, kSword);
  EXPECT_FALSE(Mall().Cells[23]->Empty);
  EXPECT_TRUE(Mall().Cells[26]->Empty);
  EXPECT_EQ(Mall().PriceLabels[0].Text, "10");
  // Series count from 1, so 2 is the second button and the pill's list.
  Mall().SelectSeries(2);
  EXPECT_EQ(Mall().Cells[23]->Picture, kPill);
  EXPECT_TRUE(Mall().Cells[24]->Empty);

  // A bracket that does not exist, its tab clicked as the player does: the
  // selected tab and the page stay, and only that tab is drawn down.
  for (int32_t tab : {3, 4}) {
    // The click goes through the tab's own LeftDown and not SelectTab, because a press could leave
    // the tab drawn down even when the page is refused.
    Mall().Tabs[tab]->LeftDown({}, Mall().Tabs[tab]->Left + 5, Mall().Tabs[tab]->Top + 5);
    EXPECT_EQ(Mall().Page, 1) << tab;
    for (int32_t j = 0; j < 5; ++j) {
      EXPECT_EQ(Mall().Tabs[j]->Selected, j == 1) << tab << " " << j;
      EXPECT_EQ(Mall().Tabs[j]->State, j == 1 ? 1 : 0) << tab << " " << j;
    }
  }
}

TEST_F(MallTest, WithoutACatalogueOnlyTheBulletinTabOpens) {
  OpenItemMall();
  // Ready stays 0 until a catalogue is there; the window opens and asks the server all the same.
  EXPECT_EQ(Mall().Ready, 0);
  EXPECT_EQ(QueuedHex(), std::vector<std::string>{"31 77"});
  for (int32_t tab : {1, 2, 4}) {
    Mall().SelectTab(tab);
    EXPECT_EQ(Mall().Page, 0) << tab;
    EXPECT_TRUE(Mall().Tabs[0]->Selected) << tab;
  }
  EXPECT_EQ(Mall().BulletinBars[0]->Caption, "");
  // No goods are shown, so there is nothing to ask a quantity for.
  Mall().AskQuantity(0);
  EXPECT_FALSE(zu_TextInputForm->Visible);

  // The catalogue that arrives later rebuilds the page table of the window
  // that exists.
  Receive(Catalogue({{"A", {{"a", Items(2)}}}, {"B", {{"b", Items(1)}}}}));
  EXPECT_EQ(Mall().Ready, 1);
  ASSERT_EQ(Mall().Pages.size(), 3u);
  Mall().SelectTab(2);
  EXPECT_EQ(Mall().Page, 2);
}

TEST_F(MallTest, CataloguesAreCutAtTheirEndAndCountsAtAByte) {
  // Three brackets claimed, one written.
  Receive(Catalogue({{"A", {{"a", Items(300)}, {"", Items(0)}}}}, 3));
  // Reading stops where the data ends: the written bracket is kept and the two that were merely
  // claimed leave no empty entry.
  ASSERT_EQ(zu_SyncBrackets.size(), 1u);
  const FHob_Page &p = Mall().Pages.at(1);
  EXPECT_EQ(p.SeriesCount, 2);
  // The item count is held at 255, although 300 were sent, and the last page follows from it: (255
  // - 1) / 10 = 25, counted from 0.
  EXPECT_EQ(p.SeriesPages[1][1], 255);
  EXPECT_EQ(p.SeriesPages[1][0], 25);
  EXPECT_EQ(p.SeriesPages[2][0], 0); // an empty series has last page 0
  Mall().SelectTab(1);
  // Forty turns are more than there are pages, so this also shows that turning stops at the last
  // one.
  for (int i = 0; i < 40; ++i)
    Mall().TurnPage(2);
  EXPECT_EQ(Mall().ItemPage, 25);
  // Item 254, counted from 0, is the fifth on page 25, hence cell 23 + 4 = 27.
  EXPECT_EQ(Mall().Cells[27]->Picture, kSword); // item 254
  EXPECT_TRUE(Mall().Cells[28]->Empty);         // item 255 is beyond the byte

  // A series list of more than 255 names keeps its first 255.
  std::vector<Series> many(260, Series{"s", Items(1)});
  Receive(Catalogue({{"B", many}}));
  EXPECT_EQ(Mall().Pages.at(1).SeriesCount, 255);
  // The strip shows four names at a time: (255 - 1) / 4 = 63, counted from 0.
  EXPECT_EQ(Mall().Pages.at(1).LastStripPage, 63);
}

TEST_F(MallTest, ItemPagesHoldTenItems) {
  Receive(Catalogue({{"A", {{"ten", Items(10)}, {"eleven", Items(11)}}}}));
  Mall().SelectTab(1);
  // Exactly ten items still make one page: (10 - 1) / 10 = 0. The eleventh opens page 1.
  EXPECT_EQ(Mall().LastItemPage(), 0);
  canvas.Clear();
  Mall().Paint();
  // Looks for the text at the page number's place. It searches what the canvas holds now, so the
  // canvas is cleared before each Paint.
  const auto shows = [&](const std::string &text) {
    for (const TextCall &t : canvas.texts)
      if (t.text == text && t.x == 324 && t.y == 540)
        return true;
    return false;
  };
  EXPECT_TRUE(shows("1/1"));
  Mall().SelectSeries(2);
  EXPECT_EQ(Mall().LastItemPage(), 1);
  canvas.Clear();
  Mall().Paint();
  EXPECT_TRUE(shows("1/2"));
  Mall().TurnPage(2);
  EXPECT_EQ(Mall().ItemPage, 1);
  EXPECT_EQ(Mall().Cells[23]->Picture, kSword);
  EXPECT_TRUE(Mall().Cells[24]->Empty);
}

TEST_F(MallTest, TheCartKeepsToFiftyPiecesThePointsAndTheLoad) {
  Receive(Catalogue({{"A", {{"a", {{kPill, 100}, {kSword, 10}}}}}}));
  Mall().SelectTab(1);
  Mall().AskQuantity(0);
  EXPECT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要购买[药丸]的数量，数量不能大于50个");
  Mall().AddToCart(true, 0); // nothing
  Mall().AddToCart(false, -1);
  EXPECT_EQ(Mall().CartCount, 0);
  // Cell 1 is the sword: 48 pieces cost 48 x 10 = 480 and weigh 48 x 5 = 240.
  Buy(1, 48);
  EXPECT_EQ(Mall().CartCount, 48);
  EXPECT_EQ(Mall().CartPrice, 480);
  EXPECT_EQ(Mall().CartWeight, 240);
  EXPECT_EQ(Mall().CartScroll->MaxPosition, 9);
  // 48 + 3 is one over fifty. The whole order is refused; the two pieces that would fit are not
  // taken.
  Buy(0, 3);
  EXPECT_EQ(LastLine(), "超出商城可购买上限！");
  EXPECT_EQ(Mall().CartCount, 48);
  // At 10 points each the price would be 10737418240, too large for 32 bits. The line is the one
  // for the count, so an overflowed price does not decide.
  Buy(1, 1 << 30); // a huge count is only too many
  EXPECT_EQ(LastLine(), "超出商城可购买上限！");

  // Points equal to the new total are enough; one less is not.
  Role().AccountPoints = 480 + 2 * 100 - 1;
  Buy(0, 2);
  EXPECT_EQ(LastLine(), "游戏点数不足");
  Role().AccountPoints = 480 + 2 * 100;
  Buy(0, 2);
  EXPECT_EQ(Mall().CartCount, 50);
  // The cart keeps one entry for each piece, counted from 0, so the fiftieth piece is entry 49.
  EXPECT_EQ(Mall().Cart[49].ItemId, kPill);
  EXPECT_EQ(Mall().Cart[49].Price, 100);

  Mall().ClearCart();
  EXPECT_EQ(Mall().CartCount, 0);
  EXPECT_EQ(Mall().CartPrice, 0);
  // The bonus is removed before GetMaxLoad is read, and the role then carries exactly that much,
  // so a single sword of weight 5 is too heavy. The 680 points left would pay for it.
  Role().MaxLoadBonus = 0;
  Role().CarriedWeight = Role().GetMaxLoad();
  Buy(1, 1);
  EXPECT_EQ(LastLine(), "超出负重");
  EXPECT_EQ(Mall().CartCount, 0);
}

TEST_F(MallTest, ACartCellTakesItsPieceOut) {
  Receive(Catalogue({{"A", {{"a", {{kPill, 100}, {kSword, 10}}}}}}));
  Mall().SelectTab(1);
  Buy(0, 1);
  Buy(1, 1);
  Buy(0, 1);
  // Cart cells start at 3, just after the three promoted items.
  Mall().Cells[4]->LeftDown(0, 0, 0); // the second cart cell: the sword
  EXPECT_EQ(Mall().CartCount, 2);
  EXPECT_EQ(Mall().CartPrice, 200);
  EXPECT_EQ(Mall().CartWeight, 2);
  // The pieces behind the removed one move up, and the freed last entry is set back to 0.
  EXPECT_EQ(Mall().Cart[1].ItemId, kPill);
  EXPECT_EQ(Mall().Cart[2].ItemId, 0);
  EXPECT_TRUE(Mall().Cells[5]->Empty);
  Mall().RemoveFromCart(3); // beyond the cart: nothing
  EXPECT_EQ(Mall().CartCount, 2);
}

TEST_F(MallTest, CheckoutSendsEachItemOnceWithItsCount) {
  Receive(Catalogue({{"A", {{"a", {{kPill, 1}, {kSword, 1}}}}}}));
  // Drops the request sent on opening, so that the purchase is the whole queue.
  TakeQueued();
  Mall().SelectTab(1);
  Buy(0, 1);
  Buy(1, 1);
  Buy(0, 2);
  // Pieces are added up by item in the order each first entered the cart: the pill's 1 + 2 gives
  // 3, then one sword. Each pair is the id and the count, 16 bits each, after 9F 33.
  Mall().BuyAllButton->LeftDown(0, 0, 0);
  // 28001 = 0x6D61, 11001 = 0x2AF9.
  EXPECT_EQ(QueuedHex(), std::vector<std::string>{"9F 33 61 6D 03 00 F9 2A 01 00"});
  EXPECT_FALSE(Mall().Visible);
  // An empty cart only closes.
  OpenItemMall();
  TakeQueued();
  // The cart was emptied by the purchase before, so the reopened window has nothing to send.
  Mall().Checkout();
  EXPECT_TRUE(QueuedHex().empty());
  EXPECT_FALSE(Mall().Visible);
}

TEST_F(MallTest, TheCouponIsOfferedBeforeThePurchase) {
  Receive(Catalogue({{"A", {{"a", {{kSword, 7}}}}}}));
  Put(3, 0, kPill);
  // The coupon lies behind another item, so it has to be searched for and is not just expected in
  // the first slot.
  Put(3, 1, THob_store::kCouponItem);
  Mall().SelectTab(1);
  Buy(0, 2);
  TakeQueued();
  Mall().Checkout();
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, THob_store::kCouponQuestion);
  // The purchase waits in PendingList until the question is answered.
  EXPECT_TRUE(QueuedHex().empty());
  // Refusing the coupon does not call off the purchase; the request goes out and the waiting list
  // is emptied.
  zu_OKCancelForm->Cancel(); // still bought, without the coupon
  EXPECT_EQ(QueuedHex(), std::vector<std::string>{"9F 33 F9 2A 02 00"});
  EXPECT_TRUE(Mall().PendingList.empty());

  OpenItemMall();
  Mall().SelectTab(1);
  Buy(0, 1);
  TakeQueued();
  Mall().Checkout();
  zu_OKCancelForm->Confirm();
  const std::vector<int> ids = QueuedIds();
  // The coupon's use (request 11), then the purchase.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], 11);
  EXPECT_EQ(ids[1], 0x9F);
}

TEST_F(MallTest, PromotedItemsShowWithTheirCataloguePrice) {
  HandleMessage93(*zu_StageCtrl, std::string("\x09\x02", 2) + Catalogue({{"A", {{"a", {{kRobe, 77}}}}}}));
  // The message is 0x34 followed by three item ids of 16 bits, one for each promoted cell; 0
  // leaves its cell empty.
  std::string promo("\x34", 1);
  PutU16LE(promo, kRobe);
  PutU16LE(promo, 0);
  PutU16LE(promo, kPill);
  zu_StageCtrl->OnPlayerInspection(promo);
  EXPECT_EQ(MallPromoItems[2], kPill);
  OpenItemMall();
  EXPECT_EQ(Mall().Cells[0]->Picture, kRobe);
  // The message brings no prices, so the price is looked up in the catalogue by id.
  EXPECT_EQ(Mall().Cells[0]->Price, 77u);
  EXPECT_TRUE(Mall().Cells[1]->Empty);
  EXPECT_EQ(Mall().Cells[2]->Picture, kPill);
  EXPECT_EQ(Mall().Cells[2]->Price, 0u); // not in the catalogue
  // The length is given because the text holds a zero byte. One id of the three is there, so
  // reading throws, and the first place keeps the robe: nothing is stored before the whole message
  // has been read.
  EXPECT_THROW(zu_StageCtrl->OnPlayerInspection(std::string("\x34\x01\x00", 3)), ERangeError);
  EXPECT_EQ(MallPromoItems[0], kRobe);
}

TEST_F(MallTest, TheHighestMembershipBadgeIsDrawn) {
  OpenItemMall();
  SetKind(62962, 40);
  SetKind(62965, 40);
  // The higher badge lies in the later slot, so taking the first one found would draw the wrong
  // text.
  Put(5, 0, 62962, 1, 1);
  Put(5, 1, 62965, 1, 1);
  canvas.Clear();
  Mall().Paint();
  bool found = false;
  for (const TextCall &t : canvas.texts)
    if (t.x == 150 && t.y == 141) {
      EXPECT_EQ(t.text, "【红宝】");
      EXPECT_EQ(t.fontColor, 0xF800);
      found = true;
    }
  // Without this flag the test would pass when no badge is drawn at all, since the loop would
  // check nothing.
  EXPECT_TRUE(found);
}

TEST(MallBulletins, TheTableStartsAtItsMarkLine) {
  std::vector<THob_Bulletin> out;
  // Each line tries one rule: entries before the mark line and a continuation before any entry are
  // dropped, blank lines are skipped, and a line with empty number and title adds to the entry
  // above. Line ends with and without \r are mixed on purpose.
  const std::string text = "前言\r\n"
                           "1\t不算\t不算\r\n"
                           "公告项目\r\n"
                           "\tlost\tbefore any entry\r\n"
                           "1\t开张\t" +
                           std::string(40, 'a') +
                           "\r\n"
                           "\r\n"
                           "\t\tmore\n"
                           "2\t" +
                           std::string(70, 't') + "\n";
  ParseMallBulletins(text, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Title, "开张");
  // Text is cut into pieces of 38: forty letters give 38 and 2, and the continuation follows as a
  // piece of its own.
  EXPECT_EQ(out[0].Pieces, (std::vector<std::string>{std::string(38, 'a'), "aa", "more"}));
  // Titles are cut at 60; the other ten letters are lost and do not become text.
  EXPECT_EQ(out[1].Title, std::string(60, 't'));
  EXPECT_TRUE(out[1].Pieces.empty());
  // A second mark line starts the table again.
  ParseMallBulletins(text + "公告项目\n3\tx\ty\n", out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Title, "x");
}

TEST_F(MallTest, ABulletinBarShowsItsTextInTheHint) {
  MallBulletins.clear();
  Receive(Catalogue({{"A", {{"a", Items(1)}}}}));
  // No bulletin file in the test's folder: the list stays as it was.
  MallBulletins = {{"t1", {"line 1", "line 2"}}, {"t2", {}}};
  // The list was changed after the window was built, so the pages are built again; leaving tab 0
  // and coming back then fills the bars.
  Mall().BuildPages();
  Mall().SelectTab(1);
  Mall().SelectTab(0);
  EXPECT_EQ(Mall().BulletinBars[0]->Caption, "t1");
  EXPECT_EQ(Mall().BulletinBars[2]->Caption, "");
  Mall().BulletinBars[0]->LeftDown(0, 320, 170);
  ASSERT_NE(Hob_ShowHint, nullptr);
  EXPECT_TRUE(Hob_ShowHint->Shown);
  // LastLine is an index, so two lines give 1.
  EXPECT_EQ(Hob_ShowHint->LastLine, 1);
  EXPECT_EQ(Hob_ShowHint->Lines[1], "line 2");
  Hob_ShowHint->CloseHint();
  // The hint was closed first, so a hint still hidden shows that the missing bulletin opened
  // nothing.
  Mall().ShowBulletin(5); // no bulletin there
  EXPECT_FALSE(Hob_ShowHint->Shown);
}

TEST(LoginMarkerFile, TouchedWithoutBreakingTheLogin) {
  namespace fs = std::filesystem;
  // The clock's reading in the name keeps runs apart, so leftovers of another run are not found as
  // an existing marker.
  const fs::path dir = fs::temp_directory_path() /
                       ("login_marker_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SetClientFolder(dir.string());
  THob_ForTeststr t;
  std::string text;
  t.TouchLoginFile(1, text); // missing: nothing happens
  EXPECT_FALSE(fs::exists(dir / "prlfile"));
  t.TouchLoginFile(2, text); // the folder is made
  ASSERT_TRUE(fs::exists(dir / "prlfile" / "login.dat"));
  WriteWholeFile(THob_ForTeststr::LoginFilePath(), "old");
  t.TouchLoginFile(2, text);
  // Mode 2 empties a file that is already there: the three bytes of "old" are gone.
  EXPECT_EQ(fs::file_size(dir / "prlfile" / "login.dat"), 0u);
  t.TouchLoginFile(1, text);
  // Neither reading an empty file nor a mode that is not known may put anything into text.
  t.TouchLoginFile(7, text);
  EXPECT_TRUE(text.empty());
  // A folder that cannot be made is ignored.
  fs::remove_all(dir / "prlfile");
  // A plain file takes the folder's name, so creating the folder has to fail.
  WriteWholeFile("prlfile", "a file in the folder's place");
  EXPECT_NO_THROW(t.TouchLoginFile(2, text));
  // The client folder is reset before the directory is removed, so later tests do not work in a
  // folder that is gone.
  SetClientFolder("");
  fs::remove_all(dir);
}

} // namespace
} // namespace zu::test
