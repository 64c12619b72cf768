// The town's slot keeper (拉霸掌柜) end to end: a "ticketlaba" account holds
// three slot tickets. Asked to play, the keeper opens the "欢喜拉霸"
// machine; a pull on the lever spends a ticket, the gateway names the won
// item, the lever's knob goes down its slot as the reels start
// (slot_lever_up.png, slot_lever_pulled.png), and the reels stop on a line
// of it, which goes into the bag (slot_keeper_line.png beside the test's
// data). Asked again, a pull wins
// the prize shown without a line: three different symbols. The last ticket,
// used from the bag, opens its own machine, whose pull the gateway pays
// with the ticket and the prize (slot_ticket_machine.png).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "features/lottery/trav_laba.h"
#include "hud/chat/tzu_noteform.h"
#include "support/png_read.h"
#include "town_talk_fixture.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kKeeperX = 32, kKeeperY = 7;
constexpr uint16_t kTicket = 58216;

class SlotKeeper : public test::TownTalkWorld {
protected:
  void TearDown() override {
    TRav_Laba::CloseAndFree();
    TownTalkWorld::TearDown();
  }
  static int32_t Tickets() { return zu_Role ? zu_Role->CountItem(kTicket) : 0; }
  // The lever's handle, right of the machine, as a player clicks it.
  void PullLever() {
    ASSERT_NE(Rav_Laba, nullptr);
    ClickWindowsAt(Rav_Laba->Left + Rav_Laba->Width + 24, Rav_Laba->Top + 50);
  }
  // The reels run while the machine is drawn, until they stand.
  bool ReelsStand() {
    return RunUntil([] {
      PaintWindows();
      return Rav_Laba && Rav_Laba->ResultShown;
    });
  }
  // The prize each reel stands on.
  // The middle row of the lever's knob (its red) in a dumped frame, counted
  // from the lever's top; -1 when no knob is drawn.
  int32_t KnobRow(const std::string &name) const {
    test::RgbPicture p;
    EXPECT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/" + name), p)) << name;
    const int32_t left = Rav_Laba->Left + Rav_Laba->Width, top = Rav_Laba->Top + 30;
    int64_t rows = 0, n = 0;
    for (int32_t y = top; y < top + 257; ++y) {
      const int count = test::CountNear(p, left, y, left + 49, y + 1, 190, 40, 30);
      rows += static_cast<int64_t>(count) * (y - top);
      n += count;
    }
    return n ? static_cast<int32_t>(rows / n) : -1;
  }
  static std::set<uint16_t> StandingPrizes() {
    std::set<uint16_t> shown;
    for (const TRav_Laba::TReel &reel : Rav_Laba->Reels)
      shown.insert(Rav_Laba->Prizes[reel.Order[reel.Index]].Code);
    return shown;
  }
  void CloseMachine() {
    ASSERT_NE(Rav_Laba, nullptr);
    ClickWindowsAt(Rav_Laba->Left + 600, Rav_Laba->Top + 21);
    Settle();
    ASSERT_EQ(Rav_Laba, nullptr);
  }
};

TEST_F(SlotKeeper, TicketsArePulledAtTheKeeperAndFromTheBag) {
  ASSERT_TRUE(LiveClient::EnterWorld("ticketlaba", [] { return zu_Role && zu_TalkForm && Tickets() == 3; }));
  LoadWindowPictures();
  ASSERT_TRUE(TalkTo(kKeeperX, kKeeperY, 2));
  EXPECT_EQ(zu_TalkForm->Answers[0], "玩欢喜拉霸");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Rav_Laba && Rav_Laba->Visible; }));
  EXPECT_EQ(Rav_Laba->Variant, 1);
  EXPECT_EQ(Rav_Laba->Title, "欢喜拉霸");

  // The lever stands up while the machine waits for a pull.
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return Rav_Laba->Ready && Rav_Laba->LeverFrame == 0;
  }));
  DumpWindows("slot_lever_up.png");
  const int32_t knobUp = KnobRow("slot_lever_up.png");
  EXPECT_GE(knobUp, 0);
  EXPECT_LT(knobUp, 40) << "the knob stands where the lever is clicked";

  // The first pull wins the top prize: a line of three. As the reels start
  // the lever is pulled: its knob goes down the slot and comes back up.
  PullLever();
  ASSERT_TRUE(Logged("slot tickets: a pull wins 48008")) << Transcript();
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return !Rav_Laba->Ready && Rav_Laba->LeverFrame == 3;
  }));
  DumpWindows("slot_lever_pulled.png");
  EXPECT_GT(KnobRow("slot_lever_pulled.png"), knobUp + 80) << "the knob is pulled down";
  ASSERT_TRUE(ReelsStand());
  EXPECT_EQ(StandingPrizes(), std::set<uint16_t>{48008});
  EXPECT_EQ(Rav_Laba->StateText, "获得拉霸金剑");
  EXPECT_TRUE(SystemSaid("获得拉霸金剑"));
  EXPECT_EQ(Tickets(), 2);
  EXPECT_EQ(zu_Role->CountItem(48008), 1);
  DumpWindows("slot_keeper_line.png");
  CloseMachine();

  // The keeper's name reads apart from every other name around (a name is
  // 8 pixels a byte from 40 left of the feet, 82 over them, 16 high).
  DumpScene("slot_keeper_town.png");
  const auto nameRect = [](const Tzu_NPC &n) {
    return TRect{n.X - 40, n.Y - 82, n.X - 40 + 8 * static_cast<int32_t>(n.Name.size()), n.Y - 66};
  };
  const Tzu_NPC *keeper = nullptr;
  for (int32_t i = 0; i < zu_NPCManager->UsedCount && !keeper; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->Name == "拉霸掌柜")
      keeper = n;
  ASSERT_NE(keeper, nullptr);
  const TRect own = nameRect(*keeper);
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n != keeper) {
      const TRect other = nameRect(*n);
      EXPECT_TRUE(other.Right <= own.Left || other.Left >= own.Right || other.Bottom <= own.Top ||
                  other.Top >= own.Bottom)
          << n->Name;
    }

  // The second, from the keeper again, wins the prize shown without a line.
  ASSERT_TRUE(TalkTo(kKeeperX, kKeeperY, 2));
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Rav_Laba && Rav_Laba->Visible; }));
  PullLever();
  ASSERT_TRUE(Logged("slot tickets: a pull wins 40332")) << Transcript();
  ASSERT_TRUE(ReelsStand());
  EXPECT_EQ(StandingPrizes().size(), 3u);
  EXPECT_TRUE(SystemSaid("获得止痛散"));
  EXPECT_EQ(Tickets(), 1);
  CloseMachine();

  // The last ticket, used from the bag, opens the ticket's own machine.
  UseFromBag(kTicket);
  ASSERT_TRUE(RunUntil([] { return Rav_Laba && Rav_Laba->Visible; }));
  EXPECT_EQ(Rav_Laba->Variant, TRav_Laba::kTicketMode);
  EXPECT_EQ(Rav_Laba->Title, "拉霸卷");
  EXPECT_EQ(Rav_Laba->Prizes[8].Code, 48008);
  PullLever();
  ASSERT_TRUE(Logged("slot tickets: a ticket pull wins 40270")) << Transcript();
  ASSERT_TRUE(ReelsStand());
  EXPECT_EQ(StandingPrizes(), std::set<uint16_t>{40270});
  ASSERT_TRUE(RunUntil([] { return Tickets() == 0 && zu_Role->CountItem(40270) == 1; }));
  DumpWindows("slot_ticket_machine.png");
  // Without a ticket the lever asks for one.
  PullLever();
  PullLever();
  EXPECT_TRUE(SystemSaid("拉霸券不足!"));
  CloseMachine();
}

} // namespace
