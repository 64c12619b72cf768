// Two sea accounts as a player sees them: the sailor in the town, whose
// ship list names ships far out at sea and draws none of them on the town's
// paving, and the helmsman's crew, who stand on the deck of their ship
// (which is drawn behind them) instead of on the water beside it, clear of
// the ship's name written over its point, and the
// seafarer, who stands aboard its own ship at sea. Each frame is dumped
// (sailor_town.png, helmsman_deck.png, seafarer_deck.png beside the data).
#include <gtest/gtest.h>

#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class SeaAccounts : public test::LiveWorld {
protected:
  SeaAccounts() : LiveWorld(30000, true) {}
  // The pixels of the scene dumped as `name` in the box (x0, y0)-(x1, y1)
  // that show a deck's wood: the frame is lit by the sea's hour, and wood
  // is told from the blue water, the crew's grey and teal and the sail's
  // deep red (more blue than green) by its warm hue.
  int WoodIn(const std::string &name, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    test::RgbPicture picture;
    if (!test::DecodeDumpedPng(test::ReadFileText(dir + "/" + name), picture))
      return -1;
    return test::CountWhere(picture, x0, y0, x1, y1,
                            [](test::RgbPicture::Rgb c) { return c.r > c.b + 30 && c.g > c.b; });
  }
};

TEST_F(SeaAccounts, TheSailorsListedShipsStayOutOfTheTownsView) {
  ASSERT_TRUE(EnterWorld("sailor", [] { return Rav_BoatManager && Rav_BoatManager->CountShips() == 2; }));
  ASSERT_NE(zu_MapCtrl, nullptr);
  for (int32_t id : {20011, 20012}) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(Rav_BoatManager->PositionOfShip(id, x, y)) << id;
    // A ship's picture reaches some 150 pixels round its point.
    const bool inView = x > zu_MapCtrl->ViewX - 150 && x < zu_MapCtrl->ViewX + 950 && y > zu_MapCtrl->ViewY - 150 &&
                        y < zu_MapCtrl->ViewY + 750;
    EXPECT_FALSE(inView) << "ship " << id << " at " << x << "," << y << " stands in the town's view";
  }
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("sailor_town.png");
}

// A yes to the captain's invitation takes the sailor to the sea (9810),
// aboard 飞鱼 as a crew member: the ship lies under his feet on the water and
// his panel stands in for the control bar (sailor_aboard.png).
TEST_F(SeaAccounts, TheSailorWhoAcceptsAnInvitationGoesToSea) {
  timeoutSeconds = 40;
  ASSERT_TRUE(EnterWorld("sailor", [] {
    return zu_OKCancelForm && zu_OKCancelForm->Visible &&
           zu_OKCancelForm->Question.find("「飞鱼」号") != std::string::npos;
  }));
  // The question names the captain who asks.
  EXPECT_EQ(zu_OKCancelForm->Question.rfind("船长邀请你上「飞鱼」号", 0), 0u) << zu_OKCancelForm->Question;
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9810 && Rav_CtrlBoat && Rav_CtrlBoat->Visible && zu_Role &&
           zu_Role->OnBoat == 20011;
  }));
  ASSERT_TRUE(Logged("MSG 186 19"));
  for (int i = 0; i < 20; ++i)
    Frame();
  ASSERT_NE(Rav_BoatManager, nullptr);
  const TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(20011));
  ASSERT_NE(ship, nullptr);
  const Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->IndexOfId(zu_Role->RoleId));
  ASSERT_NE(own, nullptr);
  EXPECT_LE(std::abs(own->X - ship->X), 40) << "the sailor stands off the ship's deck";
  EXPECT_LE(std::abs(own->Y - ship->Y), 12);
  // The view shows the ship on the sea map.
  EXPECT_TRUE(ship->X > zu_MapCtrl->ViewX && ship->X < zu_MapCtrl->ViewX + 800 && ship->Y > zu_MapCtrl->ViewY &&
              ship->Y < zu_MapCtrl->ViewY + 600);
  DumpScene("sailor_aboard.png");
  // The boat's planks and deck lie under his feet, not on the water below
  // them: a small boat's hull is drawn round its point as a large ship's.
  const int32_t feetX = own->X - zu_MapCtrl->ViewX, feetY = own->Y - zu_MapCtrl->ViewY;
  EXPECT_GT(WoodIn("sailor_aboard.png", feetX - 24, feetY - 6, feetX + 24, feetY + 6), 40)
      << "the sailor stands on the water above his boat";
}

TEST_F(SeaAccounts, TheHelmsmansCrewStandsOnItsShip) {
  timeoutSeconds = 40;
  ASSERT_TRUE(EnterWorld("helmsman", [] { return Rav_CtrlBoat && Rav_CtrlBoat->Visible; }));
  ASSERT_NE(Rav_BoatManager, nullptr);
  const TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(zu_Role->RoleId));
  ASSERT_NE(ship, nullptr);
  for (int32_t id : {zu_Role->RoleId, 20031, 20032}) {
    const Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(id));
    ASSERT_NE(m, nullptr) << id;
    // On the deck: within the hull's half length (some 40 pixels for the
    // dragon-class ship) of its point, and in front of it.
    EXPECT_LE(std::abs(m->X - ship->X), 40) << id;
    EXPECT_GT(m->Y, ship->Y) << id << " is drawn behind the ship";
    EXPECT_LE(m->Y - ship->Y, 12) << id;
    // The ship's name is written centred over its point (two characters,
    // 32 pixels): a figure's 24 pixels standing there would be crossed.
    EXPECT_GE(std::abs(m->X - ship->X), 16 + 12) << id << ": the ship's name crosses its figure";
  }
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("helmsman_deck.png");
  // The rival's captain on his speedboat, whose small hull reaches less far
  // to either side of its point than the dragon-class ship's: his feet's
  // shadow falls on its planks, not on the water beside them, and his
  // figure (some 20 pixels wide as drawn) stays clear of the name.
  const TRav_Boat *rival = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(20033));
  ASSERT_NE(rival, nullptr);
  const Tzu_Man *captain = zu_ManManager->GetMan(zu_ManManager->IndexOfId(20033));
  ASSERT_NE(captain, nullptr);
  EXPECT_GT(captain->Y, rival->Y) << "the rival's captain is drawn behind his ship";
  EXPECT_GE(std::abs(captain->X - rival->X), 16 + 8) << "the ship's name crosses the rival's captain";
  const int32_t feetX = captain->X - zu_MapCtrl->ViewX, feetY = captain->Y - zu_MapCtrl->ViewY;
  EXPECT_GT(WoodIn("helmsman_deck.png", feetX - 10, feetY - 1, feetX + 10, feetY + 4), 40)
      << "the rival's captain stands on the water beside his speedboat";
}

TEST_F(SeaAccounts, TheSeafarerStandsAboardItsOwnShip) {
  timeoutSeconds = 40;
  ASSERT_TRUE(EnterWorld(
      "seafarer", [] { return Rav_BoatManager && zu_Role && Rav_BoatManager->IndexOfShip(zu_Role->RoleId) >= 0; }));
  const TRav_Boat *ship = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(zu_Role->RoleId));
  ASSERT_NE(ship, nullptr);
  const Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->IndexOfId(zu_Role->RoleId));
  ASSERT_NE(own, nullptr);
  // Marked aboard (no name plate over the sea) and standing on the deck in
  // front of the ship's point, within the hull's half length.
  EXPECT_EQ(own->Aboard, static_cast<uint32_t>(zu_Role->RoleId));
  EXPECT_LE(std::abs(own->X - ship->X), 40);
  EXPECT_GT(own->Y, ship->Y);
  EXPECT_LE(own->Y - ship->Y, 12);
  // The ship's name is written centred over its point (two characters, 32
  // pixels), across the figure of anyone standing at the point: the
  // captain stands to one side of it, his figure's 24 pixels clear of it.
  EXPECT_GE(std::abs(own->X - ship->X), 16 + 12) << "the ship's name crosses the captain";
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("seafarer_deck.png");
}

} // namespace
