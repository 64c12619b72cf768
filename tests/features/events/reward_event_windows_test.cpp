// The clan battle's hire window and shop, the role-play selection, the item
// exchange, the champion contest's windows, the maze map and the
// cross-server ranking: (action, own state) to request bytes or refusal
// line.
#include <functional>

#include "battle/engine/eminent_fight.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/events/teminentfight_selectnpc.h"
#include "features/events/titem_exchange.h"
#include "features/events/trk_king.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_showmap.h"
#include "features/events/tvex_wcgform.h"
#include "features/events/tvex_wcghistoryform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "support/data_root.h"

namespace zu::test {
namespace {

// Builds the state a window depends on (war gold, money, bag entries, a fresh item table), opens
// the window or lets a dispatched message open it, calls its methods or presses inside it, and
// compares the requests or the system line. CloseAndFree takes a window out of use at once but
// leaves the deleting to ProcessQueues, which is why tests that open a window twice run the queue
// in between. The champion teams and the ranking table are globals that outlive a window, so tests
// that fill them by hand clear them at the end.
class RewardEventWindows : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    for (const auto &item : FamousShopItems)
      AddItem(static_cast<uint16_t>(item.ItemId), "战鼓", 0);
    AddItem(30001, "木材", 2);
    AddItem(30002, "铁矿", 3);
  }
  void TearDown() override {
    Tvex_FamousSelNpc::CloseAndFree();
    Tvex_Famous_BuyItem::CloseAndFree();
    TEminentFight_SelectNpc::CloseAndFree();
    TItem_Exchange::CloseAndFree();
    TRK_KingForm::CloseAndFree();
    TRK_KingBox::CloseAndFree();
    TVex_WCGHistoryForm::CloseAndFree();
    // Runs the queued deletions while the item table and the base fixture still exist.
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  void AddItem(uint16_t id, const char *name, uint8_t weight) {
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = 20;
    f.weight = weight;
    // Records are numbered from 1 and entry 0 stays unused. The count moves last, once the record
    // and its index are in place; an id added again would point to the newer record.
    const auto index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }
  // Writes straight into bag 3, one entry per piece, so Give(30001, 4) raises the used count by
  // four. The room test relies on this: nothing is stacked here.
  void Give(uint16_t id, int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->Bags[3][zu_Role->UsedCount[3]++] = TRoleItemEntry{id, 1, 0, 1, 0, 0};
  }
};

// ---- the clan battle ----

TEST_F(RewardEventWindows, HiringAFighterNeedsItsWarGold) {
  // The pairs sit on either side of the price: fighter 1 costs 200 and fighter 19 costs 250, and
  // one coin less is refused. The request carries 57999 plus the fighter's number, so 19 becomes
  // 58018.
  struct Case {
    int32_t gold;
    uint8_t fighter;
    std::string request;
    const char *line;
  };
  for (const Case &c :
       {Case{200, 1, Bytes().u8(0x31).u8(0x1C).u8(2).u16(58000), ""}, Case{199, 1, "", "战利金金额不足"},
        Case{250, 19, Bytes().u8(0x31).u8(0x1C).u8(2).u16(58018), ""}, Case{249, 19, "", "战利金金额不足"}}) {
    zu_Role->WarGold = c.gold;
    Tvex_FamousSelNpc::Open();
    vex_FamousSelNpc->Selected = c.fighter;
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    vex_FamousSelNpc->Confirm();
    EXPECT_EQ(LastRequest(), c.request) << c.gold;
    EXPECT_EQ(LastSystem(), c.line);
    Tvex_FamousSelNpc::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
  }
}

// A pick window closes out of its global, lets go of the modal lock and of
// the window manager, and is freed after the frame; a second close finds
// nothing to do.
TEST_F(RewardEventWindows, APickWindowClosesOutOfItsGlobalAndItsLock) {
  const struct {
    const char *name;
    std::function<Tzu_Form *()> open;
    std::function<void()> close;
  } cases[] = {
      {"hire",
       [] {
         Tvex_FamousSelNpc::Open();
         return static_cast<Tzu_Form *>(vex_FamousSelNpc);
       },
       [] { Tvex_FamousSelNpc::CloseAndFree(); }},
      {"shop",
       [] {
         Tvex_Famous_BuyItem::Open();
         return static_cast<Tzu_Form *>(vex_Famous_BuyItem);
       },
       [] { Tvex_Famous_BuyItem::CloseAndFree(); }},
      {"role play",
       [] {
         TEminentFight_SelectNpc::Open(2, 1);
         return static_cast<Tzu_Form *>(EminentFight_SelectNpc);
       },
       [] { TEminentFight_SelectNpc::CloseAndFree(); }},
  };
  for (const auto &c : cases) {
    Tzu_Form *w = c.open();
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(zu_MenuHandler->ModalForm, w) << c.name;
    c.close();
    EXPECT_EQ(vex_FamousSelNpc, nullptr) << c.name;
    EXPECT_EQ(vex_Famous_BuyItem, nullptr) << c.name;
    EXPECT_EQ(EminentFight_SelectNpc, nullptr) << c.name;
    EXPECT_NE(zu_MenuHandler->ModalForm, w) << c.name;
    EXPECT_FALSE(zu_MenuHandler->IsRegistered(w)) << c.name;
    EXPECT_FALSE(w->Visible) << c.name;
    // The window is merely queued so far, which is why w could still be read above. A second close
    // must not queue it again, or ProcessQueues would delete it twice.
    c.close();
    zu_MenuHandler->ProcessQueues();
  }
}

// The scrolled lists of the champion contest and the cross-server lobby:
// the arrows scroll by one row and the thumb slides down from 42 to the
// bottom of its column.
TEST_F(RewardEventWindows, TheScrolledListsArrowsStepOneRowAndTheThumbKeepsToItsColumn) {
  // Generic because the three windows share member names, not types. offset is a reference into
  // the window, so it shows what OnClick changes; a copy would stay at 0.
  const auto check = [](auto &w, const int32_t &offset, int32_t bottom, const char *name) {
    for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(w.UpButton), static_cast<Tzu_GrBasic *>(w.DownButton),
                           static_cast<Tzu_GrBasic *>(w.Thumb)})
      EXPECT_TRUE(b->Visible && b->Enabled) << name;
    EXPECT_EQ(w.Thumb->Axis, 1) << name;
    EXPECT_EQ(w.Thumb->MinPos, 42) << name;
    EXPECT_EQ(w.Thumb->MaxPos, bottom) << name;
    w.DownButton->OnClick();
    EXPECT_EQ(offset, 1) << name;
    EXPECT_GT(w.Thumb->Top, 42) << name;
    w.UpButton->OnClick();
    EXPECT_EQ(offset, 0) << name;
    EXPECT_EQ(w.Thumb->Top, 42) << name;
  };
  auto king = std::make_unique<TRK_KingForm>();
  check(*king, king->ScrollOffset, 345, "champion teams");
  auto box = std::make_unique<TRK_KingBox>();
  box->PrizeCount = 15;
  check(*box, box->ScrollOffset, 264, "prize box");
  auto lobby = std::make_unique<TVex_WCGForm>();
  lobby->RowCount = 20;
  check(*lobby, lobby->FirstRow, 345, "cross-server lobby");
}

TEST_F(RewardEventWindows, HirePagesAndRows) {
  Tvex_FamousSelNpc::Open();
  Tvex_FamousSelNpc &w = *vex_FamousSelNpc;
  EXPECT_EQ(w.Selected, 1);
  w.LeftDown({}, 650, 150); // up from page 1 goes to page 3
  EXPECT_EQ(w.Page, 3);
  // Page 3 lists fighters 19 and 20 only; a click on row 3 selects nothing.
  w.LeftDown({}, w.Left + 82, w.Top + 80 + 25 * 3 + 2);
  // Nine fighters fill a page, so page 3 starts at 2 * 9 + 1 = 19 and its second row is 20. A
  // third row would be 21, past the last fighter, and the selection stays.
  EXPECT_EQ(w.Selected, 1);
  w.LeftDown({}, w.Left + 82, w.Top + 80 + 25 * 2 + 2);
  EXPECT_EQ(w.Selected, 20);
}

TEST_F(RewardEventWindows, TheShopsShortcutWaitsForTheCharge) {
  zu_Role->WarGold = 50;
  Tvex_Famous_BuyItem::Open();
  Tvex_Famous_BuyItem &w = *vex_Famous_BuyItem;
  w.Buy(); // nothing chosen
  EXPECT_TRUE(Requests().empty());
  w.Selected = 3; // 150 war gold
  w.Buy();
  EXPECT_EQ(LastSystem(), "战利金金额不足");
  EXPECT_TRUE(Requests().empty());
  w.Selected = 1;
  w.Buy();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x1C).u8(3).u16(28055).s);
  EXPECT_EQ(vex_Famous_BuyItem, nullptr);
  // The purchase alone must not fill the slot. Message 50 with 39 brings the war gold left, here
  // 0, and the bought item then appears in the shortcut.
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[1][0].ItemId, 0);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(39).u16(0)));
  EXPECT_EQ(zu_Role->WarGold, 0);
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[1][0].ItemId, 28055);
}

// Every item's name takes the mouse where it is drawn, a short name too
// (the items here are all named 战鼓, two characters), and only there.
TEST_F(RewardEventWindows, EveryShopItemIsPickedOnItsName) {
  Tvex_Famous_BuyItem::Open();
  Tvex_Famous_BuyItem &w = *vex_Famous_BuyItem;
  for (int32_t i = 1; i <= 8; ++i) {
    // Two columns of four: item 5 starts the second one at Left + 268, Top + 88, level with item
    // 1. A press 2 pixels outside the left or upper edge gives -1.
    const int32_t x = w.Left + (i <= 4 ? 68 : 268), y = w.Top + 53 + 35 * (i <= 4 ? i : i - 4);
    EXPECT_EQ(w.ItemAt(x + 2, y + 8), i) << i;
    EXPECT_EQ(w.ItemAt(x + 30, y + 8), i) << i;
    EXPECT_EQ(w.ItemAt(x - 2, y + 8), -1) << i;
    EXPECT_EQ(w.ItemAt(x + 2, y - 2), -1) << i;
  }
}

TEST_F(RewardEventWindows, RolePlayChoiceSendsRoleAndSide) {
  TEminentFight_SelectNpc::Open(2, 1);
  zu_Commute->ClearQueues();
  EminentFight_SelectNpc->Confirm();
  // The request holds 41 while the line names table role 22, so the number sent is not the table
  // index here. The last two bytes change with Open's second argument: 1 2 here, 2 1 below.
  EXPECT_EQ(LastRequest(), Bytes().u8(0x9B).u8(0x1A).u8(41).u8(1).u8(2).s);
  EXPECT_EQ(LastSystem(), std::string("您扮演 ") + EminentRole(22).Name);
  zu_MenuHandler->ProcessQueues();

  TEminentFight_SelectNpc::Open(2, 0);
  TEminentFight_SelectNpc &w = *EminentFight_SelectNpc;
  w.Page = 3;
  EXPECT_EQ(w.RoleInRow(3), 21);
  EXPECT_EQ(w.RoleInRow(4), 0);
  w.Selected = 21;
  zu_Commute->ClearQueues();
  w.Confirm();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x9B).u8(0x1A).u8(21).u8(2).u8(1).s);
  EXPECT_EQ(LastSystem(), std::string("加入了《") + kEminentGroupNames[1] + "》");
}

TEST_F(RewardEventWindows, TheRoleTableFeedsTheBattleUnits) {
  ASSERT_NE(EminentUnit(10), nullptr);
  EXPECT_EQ(EminentUnit(10)->AttackRange, 4);
  EXPECT_EQ(EminentUnit(22)->HitPoints, 90000);
  EXPECT_EQ(EminentUnit(22)->InnerPower, 1500);
  EXPECT_EQ(EminentUnit(0), nullptr);
  EXPECT_EQ(EminentUnit(24), nullptr);
  EXPECT_EQ(EminentRoleTypeText(EminentRole(11).RoleType), "医疗型");
}

// ---- the item exchange ----

std::string ExchangeFile(uint16_t count, std::size_t records) {
  // count goes into the header and records sets how many are written, so a file can promise more
  // than it holds. The header is four bytes: 0, then the count.
  std::string f;
  PutU16LE(f, 0);
  PutU16LE(f, count);
  for (std::size_t i = 0; i < records; ++i) {
    std::string r(TItem_Exchange::kRecordBytes, '\0');
    r[0] = static_cast<char>(10 + i);
    r[2] = 1;                   // tab 1
    // Item numbers are stored low byte first: 0x7532 is 30002 and 0x7531 is 30001. Bytes not set
    // here stay zero.
    r[28] = 0x32, r[29] = 0x75; // product 30002
    r[30] = 1;                  // one of it
    r[31] = 0x31, r[32] = 0x75; // ingredient 30001
    r[33] = 2;                  // two of it
    r[43] = 10;                 // price 10
    f += r;
  }
  return f;
}

TEST_F(RewardEventWindows, ExchangeFileShorterThanItsCountIsRefused) {
  EXPECT_THROW(TItem_Exchange::ParseRecipes(ExchangeFile(3, 2)), EInOutError);
  EXPECT_THROW(TItem_Exchange::ParseRecipes("\x01"), EInOutError);
  const auto recipes = TItem_Exchange::ParseRecipes(ExchangeFile(2, 2));
  ASSERT_EQ(recipes.size(), 2u);
  EXPECT_EQ(recipes[1].Id, 11);
  EXPECT_EQ(recipes[1].Product, 30002);
  EXPECT_EQ(recipes[1].Ingredients[0].Item, 30001);
  EXPECT_EQ(recipes[1].Ingredients[0].Count, 2);
  EXPECT_EQ(recipes[1].Price, 10u);
}

TEST_F(RewardEventWindows, ExchangeChecksGoodsMoneyAndRoom) {
  TItem_Exchange w;
  w.Recipes = TItem_Exchange::ParseRecipes(ExchangeFile(1, 1));
  w.BuildList();
  const TExchangeRec &q = w.Recipes[0];
  zu_Role->ArmStrength = 100; // room for the load
  zu_Role->Money = 30;
  Give(30001, 4);
  // 0 means possible, 1 missing goods or money, 2 no room. Two units need four of 30001 and 20
  // money, which the role has; three would need 30 money, also there, so the goods alone decide
  // the next line.
  EXPECT_EQ(w.CheckExchange(q, 2), 0);
  EXPECT_EQ(w.CheckExchange(q, 3), 1); // six ingredients needed
  zu_Role->Money = 19;
  EXPECT_EQ(w.CheckExchange(q, 2), 1);
  zu_Role->Money = 30;
  // Two units take four entries and add two: 300 used entries after the
  // exchange pass, 301 are refused (the filler weighs nothing).
  while (zu_Role->CountBagEntries(false) < 302)
    Give(28055, 1);
  EXPECT_EQ(w.CheckExchange(q, 2), 0);
  Give(28055, 1);
  EXPECT_EQ(w.CheckExchange(q, 2), 2);
}

TEST_F(RewardEventWindows, ExchangeSucceedsOnlyOnTheAnswer) {
  Item_Exchange = new TItem_Exchange();
  TItem_Exchange &w = *Item_Exchange;
  w.Recipes = TItem_Exchange::ParseRecipes(ExchangeFile(1, 1));
  w.BuildList();
  zu_Role->Money = 100;
  zu_Role->ArmStrength = 100;
  Give(30001, 10);
  w.Exchange(0, 3);
  // Three units go out as three equal requests, each with the recipe's id 10 and no amount. No
  // success line may appear yet, since the answer decides.
  EXPECT_EQ(Requests(), std::vector<std::string>(3, Bytes().u8(0x96).u8(0x0F).u16(10).s));
  EXPECT_TRUE(note->systemLines.empty());
  ASSERT_TRUE(Dispatch(50, Bytes().u8(122).u8(0)));
  EXPECT_EQ(LastSystem(), "兑换成功");
  ASSERT_TRUE(Dispatch(50, Bytes().u8(122).u8(2)));
  EXPECT_EQ(LastSystem(), "空间或负重不足，无法兑换");
  // With the filter on, a tab where nothing can be made is empty.
  zu_Role->UsedCount[3] = 0;
  w.Filter = true;
  w.BuildList();
  EXPECT_TRUE(w.Shown.empty());
}

TEST_F(RewardEventWindows, ExchangeHintJoinsTheConditions) {
  TExchangeRec r;
  // Slots with condition 0 are skipped without leaving an extra underscore, so slots 0, 2 and 4
  // give three parts. Condition 5 prints its text without a number.
  r.Conditions[0] = {1, 2};
  r.Conditions[2] = {3, 50};
  r.Conditions[4] = {5, 0};
  EXPECT_EQ(TItem_Exchange::ConditionHint(r), "上线时数2_名声50_完成某特定任务");
}

// ---- the champion contest ----

std::string TeamBlock(const std::string &password, const std::vector<std::string> &members) {
  Bytes b;
  b.shortText(password, 8);
  // Always writes ten name fields, with empty text for absent members, so that blocks can be put
  // one after another.
  for (std::size_t m = 0; m < 10; ++m)
    b.shortText(m < members.size() ? members[m] : "", 16);
  return b;
}

TEST_F(RewardEventWindows, ChampionTeamsKeepOnlyAPasswordFlag) {
  std::string all;
  all += TeamBlock("secret", {"甲", "乙"});
  all += TeamBlock("", {"丙"});
  for (int t = 2; t < 20; ++t)
    all += TeamBlock("", {});
  ASSERT_TRUE(Dispatch(169, Bytes().u8(170).raw(all)));
  ASSERT_TRUE(RK_KingForm);
  EXPECT_TRUE(ChampionTeams[0].HasPassword);
  EXPECT_FALSE(ChampionTeams[1].HasPassword);
  EXPECT_EQ(ChampionTeams[0].MemberCount(), 2);
  // Joining a team with a password asks for it; without one joins at once.
  zu_Commute->ClearQueues();
  // Teams are numbered from 1 here and in the requests, while ChampionTeams starts at 0: team 2 is
  // ChampionTeams[1], the one without a password.
  RK_KingForm->JoinTeam(2);
  EXPECT_EQ(LastRequest(), Bytes().u8(49).u8(103).u8(2).s);
  RK_KingForm->SendJoin(1, "abc");
  EXPECT_EQ(LastRequest(), Bytes().u8(49).u8(103).u8(1).raw("abc").s);
  // A full team refuses.
  ASSERT_TRUE(
      Dispatch(169, Bytes().u8(171).u8(3).raw(TeamBlock("", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}))));
  RK_KingForm->JoinTeam(3);
  EXPECT_EQ(LastSystem(), "队伍已满");
  ASSERT_TRUE(Dispatch(169, Bytes().u8(172).u8(3)));
  EXPECT_FALSE(ChampionTeams[2].Used());
}

TEST_F(RewardEventWindows, ChampionJoinByLeaderTakesTheLastTeam) {
  ChampionTeams = {};
  ChampionTeams[3].Members[0] = "队长";
  ChampionTeams[7].Members[0] = "队长";
  TRK_KingForm w;
  zu_Commute->ClearQueues();
  w.JoinByLeader("队长");
  // Two teams have this leader, at index 3 and 7; the later one wins and goes out as 7 + 1 = 8.
  EXPECT_EQ(LastRequest(), Bytes().u8(49).u8(103).u8(8).s);
  w.JoinByLeader("无人");
  EXPECT_EQ(LastSystem(), "无此队伍,请输入正确的队长名称");
  ChampionTeams = {};
}

TEST_F(RewardEventWindows, ChampionPrizesAndTheirAmounts) {
  Bytes b;
  // 602 records are sent to reach past the limit; the list keeps 600. The names are not in the
  // message and come from the item table.
  for (int i = 0; i < 602; ++i)
    b.u16(i % 2 ? 30002 : 30001).u16(5);
  ASSERT_TRUE(Dispatch(169, Bytes().u8(175).raw(b)));
  ASSERT_TRUE(RK_KingBox);
  EXPECT_EQ(ChampionPrizes.size(), 600u);
  EXPECT_EQ(RK_KingBox->PrizeCount, 600);
  EXPECT_EQ(ChampionPrizes[0].Name, "木材");
  RK_KingBox->ChosenItem = 30002;
  zu_Commute->ClearQueues();
  // One entry holds 5 of the item, and 6 is refused although many entries carry the same id, so
  // the amounts are not added up.
  for (int amount : {0, 6}) {
    RK_KingBox->TakeAmount(amount);
    EXPECT_EQ(LastSystem(), "请输入正确数字");
  }
  EXPECT_TRUE(Requests().empty());
  RK_KingBox->TakeAmount(5);
  EXPECT_EQ(LastRequest(), Bytes().u8(49).u8(106).u8(1).u16(30002).u16(5).s);
  ASSERT_TRUE(Dispatch(169, Bytes().u8(176)));
  EXPECT_EQ(RK_KingBox, nullptr);
}

// ---- the maze map ----

TEST_F(RewardEventWindows, MazeRoomsSitInThreeRowsOfSix) {
  // Rooms lie 60 pixels apart across and 90 down, starting 52, 30 inside the map. Room 18 is
  // column 5 of row 2, counted from 0: 200 + 52 + 300 = 552 and 100 + 30 + 180 = 310.
  EXPECT_EQ(Tvex_ShowMap::RoomAt(200, 100, 1), (TPoint{252, 130}));
  EXPECT_EQ(Tvex_ShowMap::RoomAt(200, 100, 7), (TPoint{252, 220}));
  EXPECT_EQ(Tvex_ShowMap::RoomAt(200, 100, 18), (TPoint{552, 310}));
  EXPECT_THROW(Tvex_ShowMap::RoomAt(200, 100, 19), ERangeError);
}

// ---- the cross-server ranking ----

std::string RankRecord(const std::string &server, const std::string &player, int32_t rank, int32_t wins) {
  Bytes b;
  b.i32(1).u16(0).shortText(server, 15).i32(rank).shortText(player, 16).i32(wins).i32(3);
  // These eight bytes complete the record's size; the reader takes whole records, so leaving them
  // out would shift or lose rows.
  b.s.append(8, '\0');
  return b;
}

TEST_F(RewardEventWindows, RankingModeFollowsTheRecordCount) {
  // The switch lies between 199 and 200 records: at 199 the ranking is cut to 100 players, at 200
  // the full list is kept.
  for (const auto &[count, mode] : std::vector<std::pair<int, uint8_t>>{{199, 0}, {200, 1}}) {
    Bytes b;
    b.u8(59).u16(count);
    for (int i = 0; i < count; ++i)
      b.raw(RankRecord("东区1", "侠" + std::to_string(i), i + 1, 100 - i % 50));
    ASSERT_TRUE(Dispatch(50, b));
    ASSERT_TRUE(Vex_WCGHistoryForm);
    EXPECT_EQ(Vex_WCGHistoryForm->Mode, mode);
    EXPECT_EQ(static_cast<int>(Vex_WCGHistoryForm->Players.size()), mode == 0 ? 100 : count);
  }
  // The personal records keep the search mode's eight rows; a count beyond
  // the payload reads only its whole records.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(68).u16(5).raw(RankRecord("西区2", "我", 0, 7))));
  EXPECT_EQ(Vex_WCGHistoryForm->Mode, 2);
  EXPECT_EQ(Vex_WCGHistoryForm->RowCount, 1);
  EXPECT_EQ(Vex_WCGHistoryForm->VisibleRows, 8);
}

TEST_F(RewardEventWindows, RankingSearchRefusesAndFinds) {
  CrossRankTable = {TVex_WCGHistoryForm::ParseRecord(RankRecord("东区1", "侠客", 4, 9), 0)};
  TVex_WCGHistoryForm &w = TVex_WCGHistoryForm::Ensure();
  w.ShowRanking(1, 1000);
  w.ServerList = {"东区1", ""};
  w.RowCount = 2;
  w.Search();
  EXPECT_EQ(LastSystem(), "请选择伺服器");
  w.SelectedServer = 0;
  w.Search();
  EXPECT_EQ(LastSystem(), "请输入正确名称");
  w.NameEditor->Text = "无名";
  w.Search();
  // A failed search gives -1 and keeps the chosen server, as the next search goes ahead without a
  // new choice. A hit gives the row and clears the choice.
  EXPECT_EQ(w.SearchResult, -1);
  w.NameEditor->Text = "侠客";
  w.Search();
  EXPECT_EQ(w.SearchResult, 0);
  EXPECT_EQ(w.SelectedServer, -1);
  CrossRankTable.clear();
}

// The server list comes from server.ini: each line's name before its first
// '*' (five bytes at most; a line without one gives an empty name); without
// the file the list is empty and a line says so.
TEST_F(RewardEventWindows, TheRankingsServerListComesFromServerIni) {
  TestDataRoot root;
  TVex_WCGHistoryForm &w = TVex_WCGHistoryForm::Ensure();
  w.ServerList = {"旧的"};
  w.ReadServerList();
  EXPECT_TRUE(w.ServerList.empty());
  EXPECT_EQ(LastSystem(), "找不到伺服器列表");
  ASSERT_TRUE(WriteWholeFile(root.Folder() + "server.ini", "东区1*10.0.0.1*x\r\n西岭2区*10.0.0.2\r\n无星号\r\n"));
  // The read before this looked for the file in vain; without the flush that result could be
  // reused and the new file missed.
  FlushPathCache();
  w.ReadServerList();
  // 西岭2区 is seven bytes, so the cut after five leaves 西岭2; 东区1 is exactly five and stays whole.
  EXPECT_EQ(w.ServerList, (std::vector<std::string>{"东区1", "西岭2", ""}));
}

} // namespace
} // namespace zu::test
