// The reward windows end to end: a "boxer" account's treasure-box board
// opens on the gateway's prizes, a button asks for a box and the light runs
// only once the gateway named the prize, stopping on its cell; an item
// exchange queues one request per unit and says "兑换成功" only when the
// gateway answers. Frames are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/titem_exchange.h"
#include "features/lottery/tfob_laba.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_noteform.h"
#include "support/live_world.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

using namespace zu;

namespace {

class RewardWindows : public test::LiveWorld {
protected:
  static int SystemLinesWith(const std::string &text) {
    if (!zu_NoteForm)
      return 0;
    return static_cast<int>(std::count_if(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                          [&](const auto &l) { return l.text == text; }));
  }
  int TranscriptCount(const std::string &line) {
    const std::string t = Transcript();
    int n = 0;
    for (std::size_t at = t.find(line); at != std::string::npos; at = t.find(line, at + 1))
      ++n;
    return n;
  }
};

TEST_F(RewardWindows, TheBoxPrizeShowsOnlyAfterTheGatewayNamedIt) {
  ASSERT_TRUE(EnterWorld("boxer", [] { return FOB_Laba != nullptr; })) << Transcript();
  // The board the prizes opened looked its pictures up before the test
  // loaded them: opened again, as the next prize list would.
  LoadWindowPictures();
  TFOB_Laba::CloseAndFree();
  TFOB_Laba::Open();
  DumpWindows("treasure_board.png");
  TFOB_Laba &w = *FOB_Laba;
  w.ButtonOneClick();
  EXPECT_EQ(w.State, 0);
  EXPECT_EQ(w.ResultCell, 0);
  EXPECT_EQ(w.Waiting[0], 1);
  ASSERT_TRUE(RunUntil([&] { return FOB_Laba && FOB_Laba->State == 1; })) << Transcript();
  EXPECT_NE(Transcript().find("treasure box opened 163"), std::string::npos);
  DumpWindows("treasure_board_running.png");
  // The light steps as the board is drawn.
  TDirectDrawSurface out(800, 600);
  ASSERT_TRUE(RunUntil([&] {
    SetGuiTarget(&out);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
    return FOB_Laba && FOB_Laba->State == 2;
  })) << Transcript();
  const TBoxPrizeCell &won = zu_Role->BoxPrizeCells[FOB_Laba->ResultCell];
  EXPECT_EQ(won.ItemId, 37505);
  EXPECT_EQ(FOB_Laba->LitCell, FOB_Laba->ResultCell);
  DumpWindows("treasure_board_result.png");
  // Continue without automatic opening closes the board.
  FOB_Laba->ContinueClick();
  EXPECT_EQ(FOB_Laba, nullptr);
  // Reopening the board above closed it once already.
  ASSERT_TRUE(RunUntil([&] { return TranscriptCount("treasure box request 156") == 2; })) << Transcript();
}

TEST_F(RewardWindows, TheExchangeSucceedsOnlyOnTheGatewaysAnswer) {
  ASSERT_TRUE(EnterWorld("exchanger", [] { return zu_ManManager && zu_ManManager->OwnMan; })) << Transcript();
  zu_Role->Money = 1000;
  TItem_Exchange::OpenCommand();
  ASSERT_NE(Item_Exchange, nullptr);
  ASSERT_FALSE(Item_Exchange->Shown.empty());
  EXPECT_EQ(Item_Exchange->Recipes[static_cast<std::size_t>(Item_Exchange->Shown[0])].Id, 101);
  DumpWindows("item_exchange.png");
  Item_Exchange->Exchange(0, 3);
  EXPECT_EQ(SystemLinesWith("兑换成功"), 0);
  ASSERT_TRUE(RunUntil([&] { return SystemLinesWith("兑换成功") == 3; })) << Transcript();
  EXPECT_EQ(TranscriptCount("exchange recipe 101"), 3);
  // Too many units for the money are refused before anything is sent.
  Item_Exchange->Exchange(0, 11);
  EXPECT_EQ(SystemLinesWith("条件不符，无法兑换"), 1);
  TItem_Exchange::CloseAndFree();
}

} // namespace
