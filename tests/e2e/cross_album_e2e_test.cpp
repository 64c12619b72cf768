// The cross-server lobby and the card album end to end, on the test's
// clock: a "crosser", moved by the server to the cross server, opens the
// lobby at its envoy, joins a game, changes camp, confirms and leaves; a "carder" places a card from the bag into the
// album and claims the completed set's reward. Frames are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <vector>

#include "data/session/card_album.h"
#include "features/events/tcard_system.h"
#include "features/events/tvex_pop_5.h"
#include "features/events/tvex_wcgform.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

using namespace zu;

namespace {

class CrossAlbum : public test::LiveWorld {
protected:
  CrossAlbum() : LiveWorld(30000, true) {}
  static const TCrossSeat *OwnSeat() {
    const TCrossGameRec *g = CrossGame(5);
    return g ? &g->Seats[1] : nullptr;
  }
};

TEST_F(CrossAlbum, ALobbyGameIsJoinedAndItsSeatConfirmed) {
  DumpWindows("news.png");
  // The server moves a crosser from the town to the cross server: the
  // client logs in there again and stands in the arena hall, where the
  // hall's first scene-ready message leaves the cross-server mode on.
  ASSERT_TRUE(EnterWorld("crosser", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 1000; })) << Transcript();
  ASSERT_TRUE(Logged("to the cross server")) << Transcript();
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 15044 && zu_SceneCtrl->WaitingReady == 0 && CrossGame(5) &&
           CrossGame(5)->CreatorId == 20001;
  })) << Transcript();
  ASSERT_TRUE(Logged("cross server: crosser")) << Transcript();
  EXPECT_TRUE(zu_Commute->useSecondSocket);
  EXPECT_TRUE(zu_Commute->transferBlocked);
  ASSERT_TRUE(CrossServerMode());
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpScene("cross_hall.png");
  // A click on the envoy opens the lobby.
  ClickNpc("跨服战场使者");
  ASSERT_NE(Vex_WCGForm, nullptr);
  TVex_WCGForm &lobby = *Vex_WCGForm;
  ASSERT_EQ(lobby.RowCount, 3);
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("cross_lobby.png");
  lobby.LeftDown({}, lobby.Left + 100, lobby.Top + 80 + 21 * 2 + 5);
  ASSERT_EQ(lobby.Selected, 2);
  lobby.JoinButton->OnClick();
  ASSERT_TRUE(Logged("cross join 20001")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Vex_WCGSelParty != nullptr; })) << Transcript();
  TVex_WCGSelParty &seats = *Vex_WCGSelParty;
  EXPECT_EQ(seats.GameNo, 5);
  EXPECT_FALSE(lobby.Visible);
  EXPECT_FALSE(seats.Views[1].Name.empty());
  // The own seat 2 (left column, second row): its camp box, then its
  // confirm box.
  seats.LeftDown({}, seats.Left + 220, seats.Top + 55 + 40 + 10);
  ASSERT_TRUE(Logged("cross camp 1 seat 2")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return OwnSeat() && OwnSeat()->Camp == 1; })) << Transcript();
  seats.LeftDown({}, seats.Left + 30, seats.Top + 55 + 40 + 8);
  ASSERT_TRUE(RunUntil([] { return OwnSeat() && OwnSeat()->Confirmed == 1; })) << Transcript();
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("cross_seats.png");
  seats.LeaveButton->OnClick();
  ASSERT_TRUE(Logged("cross leave seat 2")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return Vex_WCGSelParty == nullptr && lobby.Visible; })) << Transcript();
  // The game left is the listed one, not a second row of it, and counts
  // its creator alone again.
  EXPECT_EQ(lobby.RowCount, 3);
  EXPECT_TRUE(RunUntil([&] { return lobby.Currents.size() == 3 && lobby.Currents[2] == 1; })) << Transcript();
  TVex_WCGForm::CloseAndFree();
  // The quartermaster beside the envoy offers the contest's queries.
  ClickNpc("跨服军需官");
  ASSERT_NE(Vex_Pop_5, nullptr);
  EXPECT_TRUE(Vex_Pop_5->Visible);
}

TEST_F(CrossAlbum, ACardIsPlacedAndTheSetRewardClaimed) {
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("carder", [] {
    return CardAlbumFlags.IsCardPlaced(2) && zu_Role && zu_Role->UsedCount[3] > 0;
  })) << Transcript();
  // A right click on a card in the bag opens the album: the command menu's
  // system tab has no place for its command.
  zu_ItemForm->Open();
  Frame();
  Tzu_ItemImage *bagCard = nullptr;
  for (int32_t tab = 1; tab <= 4 && !bagCard; ++tab) {
    zu_ItemForm->ID = tab;
    zu_ItemForm->TabClicked();
    Frame();
    for (Tzu_ItemImage *c : zu_ItemForm->BagCells)
      if (c && c->GetEntry().itemId == 16101)
        bagCard = c;
  }
  ASSERT_NE(bagCard, nullptr);
  bagCard->RightDown(0, 0, 0);
  ASSERT_NE(Card_System, nullptr);
  TCard_System &album = *Card_System;
  ASSERT_EQ(album.Sets.size(), 3u);
  EXPECT_EQ(album.SetLine(0), "四灵卡                  2/3");
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("card_album.png");
  album.ScanCardBag();
  TCard_ItemImage *card = nullptr;
  for (TCard_ItemImage *cell : album.BagCells)
    if (cell->ItemId == 16103)
      card = cell;
  ASSERT_NE(card, nullptr);
  card->DblClick();
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "你确定要把[朱雀卡]加入[四灵卡]");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("card placed set 1 place 3")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return CardAlbumFlags.IsCardPlaced(3); })) << Transcript();
  EXPECT_EQ(album.SetLine(0), "四灵卡");
  // The placed card is used up: it leaves the bag and the album's card bag,
  // the other cards stay.
  EXPECT_TRUE(RunUntil([] { return zu_Role->CountItem(16103) == 0; })) << Transcript();
  EXPECT_EQ(zu_Role->CountItem(16101), 1);
  album.ScanCardBag();
  std::vector<uint16_t> inAlbumBag;
  for (const TCard_ItemImage *cell : album.BagCells)
    if (cell->ItemId != 0)
      inAlbumBag.push_back(cell->ItemId);
  EXPECT_EQ(inAlbumBag, (std::vector<uint16_t>{16101, 16104}));
  const int32_t medicines = zu_Role->CountItem(20001);
  const uint32_t money = zu_Role->Money;
  album.ClaimButton->OnClick();
  ASSERT_TRUE(Logged("card reward set 1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return CardAlbumFlags.IsSetRewardClaimed(1); })) << Transcript();
  // The reward the album shows arrives: two wound medicines and a thousand
  // taels.
  EXPECT_TRUE(RunUntil([&] { return zu_Role->CountItem(20001) == medicines + 2; })) << Transcript();
  EXPECT_TRUE(RunUntil([&] { return zu_Role->Money == money + 1000; })) << Transcript();
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("card_album_claimed.png");
  {
    // The complete set's tick beside its name and the claimed reward's tick
    // over the reward read as ticks: ink at the foot and at the top right,
    // none in the top left quarter (a marked block or a frame has some).
    test::RgbPicture p;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/card_album_claimed.png"), p));
    const struct {
      const char *mark;
      int x, y, size, r, g, b;
    } ticks[] = {{"set complete", 282, 162, 14, 90, 230, 110}, {"reward claimed", 670, 367, 18, 230, 40, 30}};
    for (const auto &t : ticks) {
      const auto ink = [&](int left, int top, int right, int bottom) {
        return test::CountNear(p, t.x + left, t.y + top, t.x + right, t.y + bottom, t.r, t.g, t.b);
      };
      const int s = t.size;
      EXPECT_GT(ink(s / 4, s * 3 / 4, s / 2, s), 0) << t.mark << ": the foot";
      EXPECT_GT(ink(s * 3 / 4, 0, s, s / 4), 0) << t.mark << ": the long leg's end";
      EXPECT_EQ(ink(0, 0, s / 2, s / 2 - 1), 0) << t.mark << ": the top left quarter";
    }
  }
  album.EffectPageButton->OnClick();
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("card_effects.png");
  TCard_System::CloseAndFree();
}

} // namespace
