// The dice tables and the lottery through the dispatcher: opening a table,
// the locked-player list of 154, a roll of the single game, the group
// game's states from a table of messages, tickets and the draw.
#include "data/tables/zu_itemtable.h"
#include "games/tqi_dicehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tqi_gmform.h"
#include "hud/system/tzu_sysform.h"
#include "scene/zu_scene.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kTicket = 40322;

// Adds a scene control, an item table with one entry and some money to the base world. The tables
// themselves are opened through message 154 and live in globals, so TearDown has to drop whatever
// a test leaves open.
class DiceMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    // The base goes first, since zu_Role must exist before its money is set below.
    WorldMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    // An ordinary scene kind, so that a table has something recognisable to save and put back.
    zu_SceneCtrl->Kind = skScene20;
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.id = kTicket;
    f.kind = 20; // bag 3
    f.name = "字花";
    // The record and the index entry belong together: the id leads to slot 1, and slot 1 holds the
    // record.
    zu_ItemTable->records[1] = MakeItemRecord(f);
    zu_ItemTable->idIndex[kTicket] = 1;
    zu_Role->Money = 1000;
  }
  void TearDown() override {
    QI_DiceHandle.reset();
    QI_MultiDiceHandle.reset();
    // The lock window is handed to the menu handler's queue and freed by ProcessQueues. This must
    // happen before the base is torn down, while the handler still exists.
    if (QI_LockForm)
      zu_MenuHandler->QueueFree(QI_LockForm);
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    zu_SceneCtrl.reset();
    WorldMessagesTest::TearDown();
  }
  // A group game with the captain and four more seats.
  TQI_MultiDiceHandle &Group(uint8_t state = 0) {
    // Opened by message so that the scene mode is set as in play. Seats 0 to 4 then hold the ids
    // 500 to 504, unconfirmed, with totals of 0 to 40; kOwnId has no seat.
    EXPECT_TRUE(Dispatch(154, Bytes().u8(3)));
    TQI_MultiDiceHandle &g = *QI_MultiDiceHandle;
    g.state = state;
    for (int i = 0; i < 5; ++i)
      g.seats[static_cast<std::size_t>(i)] = {500 + i, 0, 10 * i};
    return g;
  }
  // Counts bag entries, so two tickets are expected to lie in two entries.
  int Tickets() const {
    int n = 0;
    for (int i = 0; i < kBagEntries; ++i)
      n += zu_Role->Bags[3][i].ItemId == kTicket;
    return n;
  }
  // Builds the head of a lock list: sub-code 4, the number of texts, then the texts, each behind a
  // length byte. The records follow without a count of their own, up to the end of the message.
  static std::string Reasons(std::initializer_list<const char *> texts) {
    Bytes b;
    b.u8(4).u8(static_cast<int>(texts.size()));
    for (const char *t : texts)
      b.u8(static_cast<int>(std::string(t).size())).raw(t);
    return b;
  }
  // A record is nine bytes: id, index of the reason, value and a closing zero pair. The cut short
  // case keeps eight of them.
  static std::string LockRecord(int32_t id, int index, int value) {
    return Bytes().i32(id).u8(index).u16(value).u16(0);
  }
};

// A second request for the same table keeps the object and its state 3 instead of starting over.
TEST_F(DiceMessages, OpeningATableEntersDiceModeOnce) {
  ASSERT_TRUE(Dispatch(154, Bytes().u8(1)));
  ASSERT_NE(QI_DiceHandle, nullptr);
  EXPECT_EQ(QI_DiceHandle->savedSceneKind, skScene20);
  EXPECT_EQ(zu_SceneCtrl->Kind, skDiceTable);
  EXPECT_EQ(zu_SceneCtrl->DiceMode, 0);
  // The chat window is looked for in the queue, as hiding takes place when the queues are
  // processed.
  EXPECT_NE(std::ranges::find(zu_MenuHandler->HideQueue, note.get()), zu_MenuHandler->HideQueue.end());
  TQI_DiceHandle *first = QI_DiceHandle.get();
  first->state = 3;
  ASSERT_TRUE(Dispatch(154, Bytes().u8(1)));
  EXPECT_EQ(QI_DiceHandle.get(), first);
  EXPECT_EQ(first->state, 3);
  ASSERT_TRUE(Dispatch(154, Bytes().u8(2)));
  EXPECT_EQ(QI_MultiDiceHandle, nullptr);

  // The single game is still open, so the scene is put back by hand to let the group table start
  // from an ordinary one.
  zu_SceneCtrl->Kind = skScene20;
  ASSERT_TRUE(Dispatch(154, Bytes().u8(3)));
  ASSERT_NE(QI_MultiDiceHandle, nullptr);
  EXPECT_EQ(zu_SceneCtrl->DiceMode, 1);
}

// The index counts from 1: player 100001 has index 2 and gets the second text, 100002 has index 1
// and gets the first.
TEST_F(DiceMessages, TheLockListReadsItsReasonTexts) {
  ASSERT_TRUE(Dispatch(154, Reasons({"外挂", "刷屏"}) + LockRecord(100001, 2, 30) + LockRecord(100002, 1, 5)));
  ASSERT_NE(QI_LockForm, nullptr);
  EXPECT_EQ(QI_LockForm->Lines, (std::vector<std::string>{"100001 刷屏 30", "100002 外挂 5"}));
  EXPECT_EQ(QI_LockForm->Count, 2);
  EXPECT_TRUE(QI_LockForm->Visible);
}

// Lines are added while the records are read, so those before the bad one stay although Dispatch
// returns false. The size of 1 in case after case also shows that lines do not pile up between
// messages.
TEST_F(DiceMessages, ABadLockListStopsAndKeepsTheLinesBefore) {
  const struct {
    std::string payload;
    std::size_t lines;
  } cases[] = {
      {Reasons({"a"}) + LockRecord(1, 1, 1) + LockRecord(2, 2, 2), 1},              // index above N
      {Reasons({"a"}) + LockRecord(1, 1, 1) + LockRecord(2, 0, 2), 1},              // index 0
      {Reasons({"a"}) + LockRecord(1, 1, 1) + LockRecord(-2, 1, 2), 1},             // negative id
      {Reasons({"a"}) + LockRecord(1, 1, 1) + LockRecord(2, 1, 2).substr(0, 8), 1}, // cut short
      {Reasons({}) + LockRecord(1, 1, 1), 0},                                       // no texts at all
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(Dispatch(154, c.payload));
    ASSERT_NE(QI_LockForm, nullptr);
    EXPECT_EQ(QI_LockForm->Lines.size(), c.lines);
  }
  // Index 42 lies within the announced count, so the refusal comes from the number of texts, and
  // not even the sound record is listed.
  std::string many = Bytes().u8(4).u8(42);
  for (int i = 0; i < 42; ++i)
    many += Bytes().u8(1).raw("x").s;
  EXPECT_FALSE(Dispatch(154, many + LockRecord(1, 42, 1)));
  EXPECT_TRUE(QI_LockForm->Lines.empty());
}

TEST_F(DiceMessages, ARollOfTheSingleGame) {
  EXPECT_TRUE(Dispatch(155, Bytes().u8(1).u8(2).u8(3).i32(900))); // no game: ignored
  EXPECT_EQ(zu_Role->Money, 1000u);
  Dispatch(154, Bytes().u8(1));
  QI_DiceHandle->totalBet = 100;
  ASSERT_TRUE(Dispatch(155, Bytes().u8(6).u8(5).u8(4).i32(1300)));
  EXPECT_EQ(QI_DiceHandle->state, 2);
  EXPECT_EQ(QI_DiceHandle->dice, (std::array<int32_t, 3>{6, 5, 4}));
  // The net needs the old money and must be taken before Money is replaced; afterwards it would
  // come out as 1300 - 1300 - 100 = -100.
  EXPECT_EQ(QI_DiceHandle->net, 200); // 1300 - 1000 - 100
  EXPECT_EQ(zu_Role->Money, 1300u);
  // Set again so that the sum does not depend on what the first roll left: 1200 - 1300 - 100 =
  // -200.
  QI_DiceHandle->totalBet = 100;
  ASSERT_TRUE(Dispatch(155, Bytes().u8(1).u8(1).u8(1).i32(1200)));
  EXPECT_EQ(QI_DiceHandle->net, -200);
  // Money with the sign bit set, a face outside 1..6 or a short message
  // changes nothing.
  QI_DiceHandle->state = 1;
  EXPECT_FALSE(Dispatch(155, Bytes().u8(2).u8(2).u8(2).i32(-1)));
  EXPECT_FALSE(Dispatch(155, Bytes().u8(2).u8(7).u8(2).i32(900)));
  EXPECT_FALSE(Dispatch(155, Bytes().u8(0).u8(2).u8(2).i32(900)));
  EXPECT_FALSE(Dispatch(155, Bytes().u8(2).u8(2).u8(2).u16(900)));
  EXPECT_EQ(zu_Role->Money, 1200u);
  EXPECT_EQ(QI_DiceHandle->state, 1);
  EXPECT_EQ(QI_DiceHandle->dice, (std::array<int32_t, 3>{1, 1, 1}));
}

// The next state depends on the present one and on whose id is sent. Sub-code 1 moves 2 to 3 for
// the own id but not for 502, and a throw leads to 7 for the own id and to 6 for another. A stake
// leads from 1 to 2 and from 0 to 3, and leaves 5 as it is.
TEST_F(DiceMessages, TheGroupGameMovesThroughItsStates) {
  const struct {
    uint8_t before;
    std::string message;
    uint8_t after;
  } cases[] = {
      {2, Bytes().u8(1).i32(kOwnId), 3},
      {2, Bytes().u8(1).i32(502), 2},
      {1, Bytes().u8(4).i32(50), 2},
      {0, Bytes().u8(4).i32(50), 3},
      {5, Bytes().u8(4).i32(50), 5},
      {0, Bytes().u8(6), 5},
      {5, Bytes().u8(8), 4},
      {4, Bytes().u8(9), 8},
      {5, Bytes().u8(3).i32(kOwnId).u8(1).u8(2), 7}, // the own id, seated nowhere
      {5, Bytes().u8(3).i32(503).u8(1).u8(2), 6},
      {3, Bytes().u8(10).u8(1).i32(70), 3},
  };
  for (const auto &c : cases) {
    TQI_MultiDiceHandle &g = Group(c.before);
    ASSERT_TRUE(Dispatch(171, c.message));
    ASSERT_NE(QI_MultiDiceHandle, nullptr);
    EXPECT_EQ(g.state, c.after) << int{c.before} << " sub " << int(c.message[0]);
    // Dropped so that the next case starts with a new table and no pot left over.
    QI_MultiDiceHandle.reset();
  }
}

TEST_F(DiceMessages, StakesPotsSeatsAndDice) {
  TQI_MultiDiceHandle &g = Group(1);
  // The stake opens the pot and confirms the captain's seat. The two confirmations that follow add
  // a stake apiece: 50 + 2 * 50 = 150.
  Dispatch(171, Bytes().u8(4).i32(50));
  EXPECT_EQ(g.stake, 50);
  EXPECT_EQ(g.pool, 50);
  EXPECT_EQ(g.seats[0].confirmed, 1);
  Dispatch(171, Bytes().u8(1).i32(502));
  Dispatch(171, Bytes().u8(1).i32(999)); // no seat: the pot grows all the same
  EXPECT_EQ(g.seats[2].confirmed, 1);
  EXPECT_EQ(g.pool, 150);
  // The sum of the dice replaces the seat's total: 6 + 3 = 9, where Group had put 40.
  Dispatch(171, Bytes().u8(3).i32(504).u8(6).u8(3));
  EXPECT_EQ(g.dice, (std::array<int32_t, 2>{6, 3}));
  EXPECT_EQ(g.seats[4].total, 9);
  // A die outside 1..6 drops the throw.
  EXPECT_FALSE(Dispatch(171, Bytes().u8(3).i32(503).u8(7).u8(3)));
  EXPECT_FALSE(Dispatch(171, Bytes().u8(3).i32(503).u8(2).u8(0)));
  EXPECT_EQ(g.seats[3].total, 30);
  // The byte after sub-code 10 says whether the change is accepted. A 0 brings the refusal line
  // and no amount; a 1 is followed by the new stake.
  Dispatch(171, Bytes().u8(10).u8(0));
  EXPECT_EQ(LastSystem(), "已有人确认赌注不可变更赌注");
  // A changed stake starts the pot over with a single stake, so 150 becomes 80 and not 230.
  Dispatch(171, Bytes().u8(10).u8(1).i32(80));
  EXPECT_EQ(g.stake, 80);
  EXPECT_EQ(g.pool, 80);
  // The amount is the new balance and not the winnings, which is why both fields take the same
  // number.
  Dispatch(171, Bytes().u8(5).i32(4321));
  EXPECT_EQ(g.resultMoney, 4321);
  EXPECT_EQ(zu_Role->Money, 4321u);
}

// When 503 leaves seat 3, 504 moves down together with its total of 40 and seat 4 is emptied. An
// id without a seat moves nobody.
TEST_F(DiceMessages, ASeatLeavingMovesTheLaterSeatsDown) {
  TQI_MultiDiceHandle &g = Group();
  ASSERT_TRUE(Dispatch(171, Bytes().u8(2).i32(777))); // sits nowhere
  EXPECT_EQ(g.seats[4].roleId, 504);
  ASSERT_TRUE(Dispatch(171, Bytes().u8(2).i32(503)));
  EXPECT_EQ(g.seats[3].roleId, 504);
  EXPECT_EQ(g.seats[3].total, 40);
  EXPECT_EQ(g.seats[4].roleId, 0);
  EXPECT_EQ(g.seats[6].roleId, 0);
}

// Both endings destroy the table, so a reference from Group must not be used after the message.
// The scene kind saved at the opening returns with the chat window.
TEST_F(DiceMessages, TheCaptainLeavingOrACancelEndsTheGame) {
  for (const auto &[message, line] :
       {std::pair{Bytes().u8(2).i32(500).s, "队长结束赌局"}, std::pair{Bytes().u8(7).s, "赌局取消"}}) {
    zu_SceneCtrl->Kind = skScene20;
    Group();
    // Emptied after the opening, so that a hit in the queue can come from the ending alone.
    zu_MenuHandler->ShowQueue.clear();
    ASSERT_TRUE(Dispatch(171, message));
    EXPECT_EQ(QI_MultiDiceHandle, nullptr);
    EXPECT_EQ(LastSystem(), line);
    EXPECT_EQ(zu_SceneCtrl->Kind, skScene20);
    EXPECT_NE(std::ranges::find(zu_MenuHandler->ShowQueue, note.get()), zu_MenuHandler->ShowQueue.end());
  }
  EXPECT_TRUE(Dispatch(171, Bytes().u8(9))); // no game: ignored
}

// The edge buttons give way to the table with the chat window and come back
// when the group game ends.
TEST_F(DiceMessages, TheEdgeButtonsGiveWayToTheTable) {
  CreateSysButtons();
  // With no buttons at all this would be true as well, so the check relies on CreateSysButtons
  // having filled the list.
  auto queued = [](const std::vector<Tzu_GrBasic *> &queue) {
    return std::ranges::all_of(zu_SysButtons,
                               [&](Tzu_SysButton *b) { return std::ranges::find(queue, b) != queue.end(); });
  };
  zu_MenuHandler->HideQueue.clear();
  Group();
  EXPECT_TRUE(queued(zu_MenuHandler->HideQueue));
  zu_MenuHandler->ShowQueue.clear();
  ASSERT_TRUE(Dispatch(171, Bytes().u8(7)));
  EXPECT_TRUE(queued(zu_MenuHandler->ShowQueue));
  // The queues still point at the buttons. They are emptied before the buttons are freed, or
  // ProcessQueues in TearDown would meet dead pointers.
  zu_MenuHandler->HideQueue.clear();
  zu_MenuHandler->ShowQueue.clear();
  FreeSysButtons();
}

// The purchase message ends with the money left and the lottery round. A negative balance is
// refused before a ticket enters the bag, so the count stays at 2.
TEST_F(DiceMessages, TicketsAndTheDraw) {
  ASSERT_TRUE(Dispatch(164, Bytes().u16(kTicket).u16(3).u8(0).i32(900).i32(27)));
  ASSERT_TRUE(Dispatch(164, Bytes().u16(kTicket).u16(4).u8(0).i32(800).i32(27)));
  EXPECT_EQ(LastSystem(), "您已经成功购得字花");
  EXPECT_EQ(zu_Role->Money, 800u);
  EXPECT_EQ(zu_Role->LotteryRound, 27);
  EXPECT_EQ(Tickets(), 2);
  EXPECT_FALSE(Dispatch(164, Bytes().u16(kTicket).u16(5).u8(0).i32(-1).i32(27)));
  EXPECT_EQ(Tickets(), 2);

  // The draw carries just the new balance, and the winnings are its difference from the old one:
  // 800 - 800 is nothing won, 1250 - 700 gives the 550 announced. The tickets are used up either
  // way.
  ASSERT_TRUE(Dispatch(165, Bytes().i32(800))); // nothing won
  EXPECT_EQ(LastSystem(), "您未中奖");
  EXPECT_EQ(Tickets(), 0);
  Dispatch(164, Bytes().u16(kTicket).u16(3).u8(0).i32(700).i32(28));
  ASSERT_TRUE(Dispatch(165, Bytes().i32(1250)));
  EXPECT_EQ(LastSystem(), "本期字花开奖您共赢得550元");
  EXPECT_EQ(zu_Role->Money, 1250u);
  EXPECT_EQ(Tickets(), 0);
}

// With the channel switched off the message still counts as handled; just its line is held back.
TEST_F(DiceMessages, LotteryNewsNeedsItsChannel) {
  const auto before = note->chatLines.size();
  ASSERT_TRUE(Dispatch(166, "开奖啦"));
  EXPECT_EQ(note->chatLines.size(), before);
  zu_GameSet->serverSwitches[10] = 1;
  ASSERT_TRUE(Dispatch(166, "开奖啦"));
  EXPECT_EQ(LastChat(), "<字花>: 开奖啦");
}

} // namespace
} // namespace zu::test
