// An NPC's talk and shop in the whole client against the local gateway: a
// click on the sample town's grocer's name selects him, his lines show one
// after the other in the dialogue window, his question's first answer opens
// his shop; two goods go into the buy cart and a wound medicine of the bag
// into the sell cart, and the confirmation sells first (request 50) and buys
// once the sale's results came (request 10). The bag and the money follow
// the server's answers. Frames of the dialogue and the shop are written
// beside the test's data for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "features/services/tdul_store.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/process.h"
#include "support/step_until.h"
#include "support/windows_at_rest.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

using zu::test::LineAt;

using zu::test::kMedicine;
using zu::test::kWood;

class NpcShop : public test::LiveWorld {
protected:
  NpcShop() : LiveWorld(40000, true) {}
  // A press on a widget of a window, then 800 ms of frames (a pressed
  // button comes back up before it takes the next press).
  void Press(Tzu_GrBasic *widget, int32_t x = 0, int32_t y = 0) {
    widget->LeftDown(TShiftState{}, x, y);
    // The frame that took the press is drawn before the next step, as the
    // game loop does.
    PaintWindows();
    // Then frames until a pressed button has come back up and what it
    // queued (its window's hide) is done.
    const auto step = [this] {
      Frame();
      PaintWindows();
    };
    step();
    EXPECT_TRUE(test::StepUntil(step, test::WindowsAtRest, 40, "the windows at rest after the press"));
  }
  static bool Talking() { return zu_TalkForm && zu_TalkForm->Visible; }
};

TEST_F(NpcShop, TheGrocerTalksAsksAndSellsThenBuys) {
  ASSERT_TRUE(LiveClient::EnterWorld("grocery", [] {
    return zu_Role && zu_Role->SkillCount == 2 && zu_MsgSender && zu_TalkForm && zu_Role->CountItem(kMedicine) > 0;
  }));
  // The window pictures come with the first dump; the shop window, made
  // later, finds them.
  DumpWindows("0_world.png");
  const uint32_t money = zu_Role->Money;
  const int32_t medicine = zu_Role->CountItem(kMedicine), wood = zu_Role->CountItem(kWood);

  // The grocer stands on the town's tile (7, 5); a click on his name
  // selects him.
  ClickNpc("杂货商");
  ASSERT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->LineCount == 4; }));
  Frame();
  PaintWindows();
  // The empty first line is skipped: his first line shows, then his second.
  EXPECT_EQ(zu_TalkForm->CurrentLine, 1);
  EXPECT_EQ(zu_TalkForm->Line(1), "小店新到了一批货。");
  // He speaks: his name and portrait show.
  EXPECT_EQ(zu_TalkForm->SpeakerName, "杂货商");
  EXPECT_NE(zu_TalkForm->Npc, nullptr);
  EXPECT_GE(zu_TalkForm->PortraitPicture, 0);
  DumpWindows("1_talk.png");
  Press(zu_TalkForm->NpcArrow);
  EXPECT_EQ(zu_TalkForm->CurrentLine, 3);
  Press(zu_TalkForm->NpcArrow);
  // The dialogue ends its effect; his question runs on the next frame.
  ASSERT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->HasAnswers; }));
  Frame();
  PaintWindows();
  EXPECT_EQ(zu_TalkForm->Line(0), "客官要买点什么？");
  EXPECT_EQ(zu_TalkForm->SpeakerName, "杂货商");
  EXPECT_EQ(zu_TalkForm->Answers[0], "买卖货物");
  DumpWindows("2_question.png");
  const TRect answer = zu_TalkForm->AnswerRects[0];
  Press(zu_TalkForm, answer.Left + 20, answer.Top + 5);

  // The shop: its stock (message 9) and the prices of the own items (27).
  ASSERT_TRUE(RunUntil([] { return ActiveStoreForm && ActiveStore && ActiveStore->StockCount == 3; }));
  Frame();
  EXPECT_FALSE(Talking());
  TDul_Store &store = *ActiveStore;
  TDul_Store_Form &form = *ActiveStoreForm;
  // Two goods: the wound medicine (120) and the wood (45).
  for (int32_t c = 0; c < 2; ++c)
    Press(form.StockSlots[c][0]);
  ASSERT_EQ(store.BuyCount, 2);
  EXPECT_EQ(store.BuyTotal, 165);
  DumpWindows("3_buy_cart.png");
  // A wound medicine of the bag into the sell cart (the shop pays 60).
  Press(form.SellTab);
  ASSERT_EQ(store.Mode, 1);
  const int32_t bag = store.BagKind + 1;
  int32_t entry = -1;
  for (int32_t i = 0; i < 20 && entry < 0; ++i)
    if (zu_Role->IsListedEntryAvailable(bag, i) && zu_Role->Bags[bag][i].ItemId == kMedicine)
      entry = i;
  ASSERT_GE(entry, 0) << "no wound medicine the shop buys in the first rows of bag " << bag;
  Press(form.BagSlots[entry % 5][entry / 5]);
  ASSERT_EQ(store.SellCount, 1);
  EXPECT_EQ(store.SellTotal, 60);
  DumpWindows("4_sell_cart.png");

  Press(form.ConfirmButton);
  // Sold, then bought, then the refreshed prices settle the purchase.
  ASSERT_TRUE(RunUntil([] {
    return ActiveStore && ActiveStore->Ready == 1 && ActiveStore->PurchaseSettled == 1 && ActiveStore->BuyCount == 0 &&
           ActiveStore->SellCount == 0;
  }));
  Frame();
  DumpWindows("5_done.png");
  EXPECT_EQ(zu_Role->Money, money + 60 - 165);
  EXPECT_EQ(zu_Role->CountItem(kMedicine), medicine); // one sold, one bought
  EXPECT_EQ(zu_Role->CountItem(kWood), wood + 1);

  Press(form.CloseButton);
  ASSERT_TRUE(RunUntil([] { return !ActiveStoreForm && !ActiveStore; }));
  // A second click on him gets his talk again.
  ClickNpc("杂货商");
  ASSERT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->LineCount == 4; }));

  const std::string t = Transcript();
  const std::size_t open = LineAt(t, "REQ 9 02 00");
  ASSERT_NE(open, std::string::npos) << t;
  const std::size_t sale = LineAt(t, "REQ 50 21 4e 05 00", open);
  ASSERT_NE(sale, std::string::npos) << t.substr(open);
  EXPECT_NE(LineAt(t, "MSG 52 01 21 4e", sale), std::string::npos) << t.substr(sale);
  const std::size_t purchase = LineAt(t, "REQ 10 21 4e 05 00 78 00 00 00 31 75 0a 00 2d 00 00 00", sale);
  ASSERT_NE(purchase, std::string::npos) << t.substr(sale);
  EXPECT_EQ(LineAt(t, "REQ 10 ", open), purchase); // no purchase before the sale's results
  EXPECT_NE(LineAt(t, "REQ 36 05 01", purchase), std::string::npos) << t.substr(purchase);
}

} // namespace

// The same road in the real client, for a look: the grocer's lines, his
// question and his shop, each dumped as the frame shows it.
TEST(NpcShopFrames, TheGrocersTalkQuestionAndShopShow) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("npc_shop_frames");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string talk = w.File("1_talk.png"), question = w.File("2_question.png"), shop = w.File("3_shop.png");
  // The dialogue window lies at (100, 100): the NPC's arrow at (608, 300),
  // the first answer row at (310, 335). The click on the grocer's name
  // (from 40 left of his feet at (336, 240), 82 over them) waits for
  // the town to stand, the frames for the window they show; the arrow's
  // second press waits for the first to come back up.
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 move 304 165\n5200 click 304 165\n5300 wait talk\n5340 dump " + talk +
                             "\n5400 move 608 300\n5500 click 608 300\n5800 click 608 300\n5900 wait question\n"
                             "5940 dump " +
                             question + "\n6000 move 310 335\n6100 click 310 335\n6200 wait msg 27\n6240 dump " + shop +
                             "\n6300 quit\n";
  EXPECT_EQ(test::PlayInWorld(w, "grocery", script), 0);
  const std::string t = w.Transcript();
  EXPECT_NE(LineAt(t, "REQ 9 02 00"), std::string::npos) << t;
  for (const std::string &f : {talk, question, shop})
    EXPECT_TRUE(fs::exists(f) && fs::file_size(f) > 0) << f;
}
