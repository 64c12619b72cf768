// The lotto tickets: the wheels' counts and lines in their fixed order, the
// worker that lists the large wheels beside the frame loop, and the ticket
// window's picking, generating and buying.
#include <algorithm>
#include <functional>

#include "dispatch/world_messages_fixture.h"
#include "features/lottery/lotto_wheel.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

std::vector<uint8_t> Range(int from, int to) {
  std::vector<uint8_t> v;
  for (int n = from; n <= to; ++n)
    v.push_back(static_cast<uint8_t>(n));
  return v;
}

TEST(LottoWheel, CountCombinations) {
  struct Case {
    uint8_t n, k;
    uint32_t count;
  };
  for (const Case &c : {Case{49, 6, 13983816}, Case{7, 0, 0}, Case{0, 3, 0}, Case{7, 7, 1}, Case{5, 6, 0},
                        Case{12, 6, 924}, Case{13, 6, 1716}, Case{48, 5, 1712304}})
    EXPECT_EQ(CountCombinations(c.n, c.k), c.count) << int(c.n) << " " << int(c.k);
}

TEST(LottoWheel, EveryKindListsItsCountInRankOrder) {
  struct Case {
    const char *name;
    TLottoWheel wheel;
    uint64_t count;
    std::string first, last;
  };
  auto wheel = [](uint8_t mode, std::vector<uint8_t> a, std::vector<uint8_t> b, uint8_t k) {
    TLottoWheel w;
    w.Mode = mode;
    w.Numbers = std::move(a);
    w.SecondNumbers = std::move(b);
    w.K = k;
    return w;
  };
  const std::vector<Case> cases = {
      {"full of seven", wheel(2, Range(1, 7), {}, 0), 7, "01 ,02 ,03 ,04 ,05 ,06", "02 ,03 ,04 ,05 ,06 ,07"},
      {"full of twelve", wheel(2, Range(1, 12), {}, 0), 924, "01 ,02 ,03 ,04 ,05 ,06", "07 ,08 ,09 ,10 ,11 ,12"},
      {"smart, one priority", wheel(3, {30}, {1, 2, 3, 4, 5, 6}, 0), 6, "30 ,01 ,02 ,03 ,04 ,05",
       "30 ,02 ,03 ,04 ,05 ,06"},
      {"smart, five priorities", wheel(3, {1, 2, 3, 4, 5}, Range(6, 49), 0), 44, "01 ,02 ,03 ,04 ,05 ,06",
       "01 ,02 ,03 ,04 ,05 ,49"},
      {"combination in placing order", wheel(4, {10, 3}, {1, 2, 4, 5, 6}, 1), 2, "10 ,01 ,02 ,04 ,05 ,06",
       "03 ,01 ,02 ,04 ,05 ,06"},
      {"combination of 21 and 21", wheel(4, Range(1, 21), Range(22, 42), 3), 1330u * 1330u, "01 ,02 ,03 ,22 ,23 ,24",
       "19 ,20 ,21 ,40 ,41 ,42"},
      {"combination too short", wheel(4, {1, 2}, {3, 4, 5}, 2), 0, "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.wheel.Count(), c.count);
    std::vector<TLottoTicket> seen;
    seen.reserve(c.count);
    const uint64_t visited = c.wheel.Enumerate([&](const TLottoTicket &t) {
      seen.push_back(t);
      return true;
    });
    ASSERT_EQ(visited, c.count);
    ASSERT_EQ(seen.size(), c.count);
    if (!c.count)
      continue;
    EXPECT_EQ(FormatTicketLine(seen.front()), c.first);
    EXPECT_EQ(FormatTicketLine(seen.back()), c.last);
    // No line comes twice: their six numbers as one key each, sorted, no two
    // neighbours alike (a set of the 1.7 million lines, one allocation each,
    // took a second under the sanitizers).
    std::vector<uint64_t> keys;
    keys.reserve(seen.size());
    for (const TLottoTicket &t : seen) {
      uint64_t key = 0;
      for (const uint8_t n : t)
        key = key << 8 | n;
      keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // A line made from its rank is the line the enumeration gives there.
    for (uint64_t r = 0; r < seen.size(); r += 1 + seen.size() / 97)
      ASSERT_EQ(c.wheel.Ticket(r), seen[r]) << r;
    EXPECT_EQ(c.wheel.Ticket(seen.size() - 1), seen.back());
  }
}

TEST(LottoWheel, LineFormats) {
  EXPECT_EQ(FormatTicketLine({3, 11, 12, 25, 40, 49}), "03 ,11 ,12 ,25 ,40 ,49");
  EXPECT_EQ(FormatOwnPickLine({3, 17, 22, 5, 41, 9}), "3, 17, 22, 5, 41, 9");
}

TEST(LottoWorker, HandsTheWholeWheelOverInOrder) {
  TW_AddComposeNums worker;
  worker.Numbers = Range(1, 13);
  worker.Mode = 2;
  worker.Resume();
  TLottoWheel w;
  w.Numbers = Range(1, 13);
  std::vector<TLottoTicket> got;
  while (!worker.Finished()) {
    auto part = worker.Drain();
    got.insert(got.end(), part.begin(), part.end());
  }
  ASSERT_EQ(got.size(), 1716u);
  for (uint64_t r = 0; r < got.size(); ++r)
    ASSERT_EQ(got[r], w.Ticket(r));
}

TEST(LottoWorker, StopEndsTheLargestWheelAtOnceWithAPrefix) {
  TLottoWheel w;
  w.Numbers = Range(1, 49);
  auto worker = std::make_unique<TW_AddComposeNums>();
  worker->Numbers = w.Numbers;
  worker->Mode = 2;
  worker->Resume();
  std::vector<TLottoTicket> got;
  while (got.size() < 5000) {
    auto part = worker->Drain(1000);
    got.insert(got.end(), part.begin(), part.end());
  }
  worker->Stop();
  // A batch may have gone in just under the limit, so the queue can hold a
  // little more than one drain takes.
  for (auto rest = worker->Drain(); !rest.empty(); rest = worker->Drain())
    got.insert(got.end(), rest.begin(), rest.end());
  // The queue holds at most its limit, so the worker waited for the drains
  // and never ran ahead through the 13,983,816 tickets.
  EXPECT_LT(worker->Made(), 5000 + TW_AddComposeNums::kQueueLimit + 1024);
  EXPECT_EQ(worker->Made(), got.size());
  for (uint64_t r = 0; r < got.size(); r += 37)
    ASSERT_EQ(got[r], w.Ticket(r));
  worker.reset(); // a stopped worker is released without waiting again
}

class TicketWindow : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    // The window buys through the request builder, as in the client.
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Role->Money = 100000000;
    TW_SelectNumForm::Open();
    w = W_SelectNumForm;
    w->ShowWindow();
  }
  void TearDown() override {
    delete W_SelectNumForm;
    delete W_SelectNumPop;
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // Places numbers through the board as the player does, cell after cell.
  void Pick(int32_t firstCell, const std::vector<uint8_t> &numbers) {
    int32_t cell = firstCell;
    for (uint8_t n : numbers) {
      w->CellClick(cell++);
      W_SelectNumPop->NumberClick(n - 1);
    }
  }
  std::string Line(int64_t i) const { return w->List->GetItem(static_cast<int32_t>(i)).name; }
  void RenderFrame() {
    w->Render(*zu_MenuHandler);
    zu_MenuHandler->ProcessQueues();
  }

  TW_SelectNumForm *w = nullptr;
};

TEST_F(TicketWindow, OwnPickGeneratesInSlotOrderAndBuys) {
  Pick(0, {3, 17, 22, 5, 41, 9});
  w->Generate();
  w->Generate();
  EXPECT_EQ(w->List->Count(), 2);
  EXPECT_EQ(Line(0), "3, 17, 22, 5, 41, 9");
  EXPECT_EQ(w->CountText(), "2");
  EXPECT_EQ(w->PriceText(), "4000");
  w->Buy();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0], std::string("\xA2\x15\x03\x11\x16\x05\x29\x09", 8));
}

TEST_F(TicketWindow, RefusalsLeaveTheSelection) {
  Pick(0, {3, 17});
  w->CellClick(2);
  W_SelectNumPop->NumberClick(16); // 17 again
  EXPECT_EQ(LastSystem(), "这个数字你已经选了");
  w->Generate();
  EXPECT_EQ(LastSystem(), "请选择六个数字");
  w->BuyingClosed = 1;
  w->Buy();
  EXPECT_EQ(LastSystem(), "目前尚不能购买");
  w->ComputerPickClick();
  EXPECT_EQ(w->Mode, 0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(TicketWindow, FullWheelPickingClearingAndMoney) {
  w->FullWheelClick();
  Pick(0, {1, 2, 3, 4, 5});
  EXPECT_TRUE(w->MainCells[5]->Visible);
  w->CellClick(1);
  W_SelectNumPop->NumberClick(49); // the blank cell clears
  EXPECT_EQ(w->FirstList, (std::vector<uint8_t>{1, 3, 4, 5}));
  EXPECT_TRUE(w->MainCells[4]->Visible);
  EXPECT_EQ(w->MainCells[4]->SourceRect.Left, 0);
  EXPECT_FALSE(w->MainCells[5]->Visible);
  w->CellClick(9);
  W_SelectNumPop->NumberClick(49); // beyond the end: nothing
  EXPECT_EQ(w->FirstList.size(), 4u);
  Pick(4, {7, 6, 2});
  w->Generate();
  EXPECT_EQ(w->List->Count(), 7);
  EXPECT_EQ(Line(0), "01 ,02 ,03 ,04 ,05 ,06");
  EXPECT_EQ(w->PriceText(), "14000");
  zu_Role->Money = 13999;
  w->Buy();
  EXPECT_EQ(LastSystem(), "钱不够");
  zu_Role->Money = 14000;
  w->Buy();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0].size(), 2u + 49u);
  EXPECT_EQ(Requests()[0].substr(0, 9), std::string("\xA2\x17\x01\x03\x04\x05\x07\x06\x02", 9));
}

// Each kind of wheel lists fewer than 1000 tickets at once and leaves a
// larger one to the worker, which lists the same wheel to its end (the
// smart wheels' priority numbers 1 and 2 with 3..15 or 3..16 usable).
TEST_F(TicketWindow, EachWheelGoesToTheWorkerPastASmallCount) {
  const struct {
    const char *name;
    std::function<void()> enumerate;
    int64_t count;
    bool onWorker;
  } cases[] = {
      {"full, 12 numbers", [&] { w->EnumerateFullWheel(Range(1, 12)); }, 924, false},
      {"full, 13 numbers", [&] { w->EnumerateFullWheel(Range(1, 13)); }, 1716, true},
      {"smart, 13 usable",
       [&] {
         w->EnumerateSmartWheel({1, 2}, Range(16, 49));
       },
       715, false},
      {"smart, 14 usable",
       [&] {
         w->EnumerateSmartWheel({1, 2}, Range(17, 49));
       },
       1001, true},
      {"combination, 9 in group two",
       [&] {
         w->EnumerateCombinationWheel({1, 2, 3, 4}, 2, Range(5, 13));
       },
       756, false},
      {"combination, 10 in group two",
       [&] {
         w->EnumerateCombinationWheel({1, 2, 3, 4}, 2, Range(5, 14));
       },
       1260, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    w->List->Clear();
    c.enumerate();
    EXPECT_EQ(w->Worker != nullptr, c.onWorker);
    while (w->StopButton->Visible)
      RenderFrame();
    EXPECT_EQ(w->List->Count(), c.count);
    EXPECT_EQ(w->CountText(), std::to_string(c.count));
    w->StopClick();
  }
}

TEST_F(TicketWindow, LargeWheelRunsOnTheWorkerAndStops) {
  w->FullWheelClick();
  w->SelectAll();
  w->Generate();
  EXPECT_TRUE(w->StopButton->Visible);
  EXPECT_FALSE(w->GenerateButton->Visible);
  // The worker runs on its own; the frames take what it has handed over.
  while (w->List->Count() < 10)
    RenderFrame();
  const int64_t shown = w->List->Count();
  EXPECT_GT(shown, 0);
  EXPECT_EQ(Line(0), "01 ,02 ,03 ,04 ,05 ,06");
  w->StopClick();
  EXPECT_FALSE(w->Worker);
  EXPECT_TRUE(w->GenerateButton->Visible);
  EXPECT_FALSE(w->StopButton->Visible);
  EXPECT_LT(w->List->Count(), 13983816);
  EXPECT_EQ(w->CountText(), std::to_string(w->List->Count()));

  w->FullWheelClick();
  Pick(0, Range(1, 13));
  w->Generate();
  while (w->StopButton->Visible)
    RenderFrame();
  EXPECT_EQ(w->List->Count(), 1716);
  EXPECT_EQ(Line(1715), "08 ,09 ,10 ,11 ,12 ,13");
  EXPECT_EQ(w->PriceText(), "3432000");
  EXPECT_TRUE(w->GenerateButton->Visible);
  w->StopComposeThread(); // a finished worker is only released
  EXPECT_EQ(w->List->Count(), 1716);
}

TEST_F(TicketWindow, SmartWheelMovesNumbersBetweenLists) {
  w->SmartWheelClick();
  Pick(100, {30});
  w->CellClick(0);
  W_SelectNumPop->NumberClick(29); // 30 as excluded leaves the priority cells
  EXPECT_TRUE(w->FirstList.empty());
  EXPECT_EQ(w->SecondList, (std::vector<uint8_t>{30}));
  w->Generate();
  EXPECT_EQ(LastSystem(), "至少要选一个优先使用的号码");
  w->SmartWheelClick();
  Pick(0, Range(1, 37));
  Pick(100, {45});
  w->Generate();
  EXPECT_EQ(LastSystem(), "可用的数字不足六个");
  w->SmartWheelClick();
  Pick(100, {5, 1, 4, 2, 3});
  w->Generate();
  EXPECT_EQ(w->List->Count(), 44);
  EXPECT_EQ(Line(0), "01 ,02 ,03 ,04 ,05 ,06");
  w->Buy();
  ASSERT_EQ(Requests().size(), 1u);
  const std::string r = Requests()[0];
  ASSERT_EQ(r.size(), 2u + 5u + 48u);
  EXPECT_EQ(r.substr(2, 5), std::string("\x05\x01\x04\x02\x03", 5));
  EXPECT_EQ(static_cast<uint8_t>(r[7]), 6);
  EXPECT_EQ(static_cast<uint8_t>(r[50]), 49);
  EXPECT_EQ(r[51], '\0');
}

TEST_F(TicketWindow, CombinationWheelLowersKAndCapsGroups) {
  w->CombinationWheelClick();
  Pick(0, {10, 3, 7});
  Pick(50, {1, 2, 4, 5, 6});
  w->KSelector->SetText("5");
  w->Generate();
  EXPECT_EQ(w->KSelector->GetText(), "3");
  EXPECT_EQ(w->List->Count(), 10); // C(3,3) x C(5,3)
  w->CombinationWheelClick();
  Pick(0, Range(1, 21));
  EXPECT_FALSE(w->MainCells[21]->Visible);
  Pick(50, Range(22, 42));
  w->KSelector->SetText("3");
  zu_Role->Money = 4000000000u;
  w->Generate();
  EXPECT_EQ(w->CountText(), "1768900");
  EXPECT_EQ(w->PriceText(), "3537800000");
  w->Buy();
  ASSERT_EQ(Requests().size(), 1u);
  const std::string r = Requests()[0];
  ASSERT_EQ(r.size(), 2u + 98u);
  EXPECT_EQ(static_cast<uint8_t>(r[2]), 3);
  EXPECT_EQ(static_cast<uint8_t>(r[51]), 3);
  EXPECT_EQ(static_cast<uint8_t>(r[52]), 22);
  w->StopClick();
}

TEST_F(TicketWindow, ComputerPickAsksForACount) {
  w->ComputerPickConfirmed(true, 3);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0], std::string("\xA2\x16\x03\x00", 4));
  zu_Role->Money = 5999;
  w->ComputerPickConfirmed(true, 3);
  EXPECT_EQ(LastSystem(), "钱不够");
  w->ComputerPickConfirmed(false, 3);
  w->ComputerPickConfirmed(true, 0);
  EXPECT_EQ(Requests().size(), 1u);
  // A count past what 16 bits carry is still one the money does not reach
  // (the prompt takes up to ten digits): the player reads why nothing went.
  zu_Role->Money = 100000;
  note->systemLines.clear();
  w->ComputerPickConfirmed(true, 1234567890);
  EXPECT_EQ(LastSystem(), "钱不够");
  EXPECT_EQ(Requests().size(), 1u);
}

} // namespace
} // namespace zu::test
