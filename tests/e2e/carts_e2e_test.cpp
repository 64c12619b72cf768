// A cart ride in the sample town against the local gateway: a "cart"
// account finds a cart of line 1 standing at the town station, buys a
// ticket at the station's ticket window, boards through the destination
// window, rides to the next town station and alights there. The sample line
// files agree with the client's running orders, and the timetable rows of
// the town station are checked. Frames of the standing cart with its
// caption and of the inside view are written beside the test's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_cartmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/process.h"
#include "support/reference_frames.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// The town stations of line 1 (its ordinals 4 and 5).
constexpr uint16_t kTownStation = 3, kNextStation = 18;

TEST(CartSampleFiles, TheRoutesFollowTheRunningOrders) {
  const std::string dir = test::FreshTestFolder("cart_sample_files") + "/Client";
  ASSERT_EQ(test::MakeSampleData(dir), 0);
  TCartTables t;
  ParseCartStations(test::ReadFileText(dir + "/dat/CartSta.dat"), t);
  ParseCartRoutes(test::ReadFileText(dir + "/dat/CartRoot.dat"), t);
  ParseCartPaths(test::ReadFileText(dir + "/dat/CartPath.dat"), t);
  ASSERT_EQ(t.Stations.size(), 19u);
  ASSERT_EQ(t.Routes.size(), 6u);
  for (int line = 1; line <= 6; ++line) {
    const TCartRouteRec &r = t.Routes[static_cast<std::size_t>(line - 1)];
    const auto &names = CartNextStationNames(line);
    ASSERT_EQ(r.StationCount, names.size()) << line;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int station = r.Stations[i].Id;
      // Each entry is the station the windows place at that position (the
      // last one the first again) and lies in the station table.
      EXPECT_EQ(CartPositionOnLine(station, line), i + 1 == names.size() ? 1 : static_cast<int>(i) + 1)
          << line << "/" << i;
      EXPECT_GE(t.IndexOfStation(static_cast<uint16_t>(station)), 1);
      if (i > 0) {
        EXPECT_GT(r.Stations[i].Arrive, r.Stations[i - 1].Leave);
      }
    }
    EXPECT_EQ(static_cast<std::size_t>(r.MapStopCount), CartMapStopStart(line).size());
    for (int seg = 1; seg <= CartSegmentCount(line); ++seg)
      EXPECT_EQ(t.Segment(line, seg).size(), 8u) << line << "/" << seg;
  }
  // The town leg runs from the one town station to the other.
  const auto &leg = t.Segment(1, CartSegmentOfPair(1, 16, 17));
  const TCartStationRec *from = t.Station(kTownStation), *to = t.Station(kNextStation);
  ASSERT_TRUE(from && to);
  EXPECT_EQ(leg.front(), static_cast<uint32_t>(from->StopX1 | (from->StopY1 << 16)));
  EXPECT_EQ(leg.back(), static_cast<uint32_t>(to->StopX1 | (to->StopY1 << 16)));
}

class CartRide : public test::LiveWorld {
protected:
  CartRide() : LiveWorld(40000) {}
  static TRav_Cart *TownCart() {
    return Rav_CartManager ? Rav_CartManager->CartAt(Rav_CartManager->IndexOfCart(104)) : nullptr;
  }
  // The NPCs whose calls (160 wide at most, 15 high, from 80 left of the
  // feet and 170 over them), name or figure a line of the standing cart
  // runs into: the lines read only apart from them.
  static std::string NpcsUnderTheLines(const TRav_Cart &cart) {
    const auto meets = [](int32_t l1, int32_t t1, int32_t r1, int32_t b1, int32_t l2, int32_t t2, int32_t r2,
                          int32_t b2) { return l1 < r2 && l2 < r1 && t1 < b2 && t2 < b1; };
    std::string found;
    const std::array<std::string, 4> lines = cart.CaptionLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int32_t left = cart.X - 50, top = cart.Y - 120 + 20 * static_cast<int32_t>(i);
      const int32_t right = left + 6 * static_cast<int32_t>(lines[i].size()), bottom = top + 15;
      for (int32_t k = 0; zu_NPCManager && k < zu_NPCManager->UsedCount; ++k) {
        const Tzu_NPC *n = zu_NPCManager->Get(k);
        if (!n || !n->Shown)
          continue;
        const int32_t nameRight = n->X - 40 + 6 * static_cast<int32_t>(n->Name.size());
        if (meets(left, top, right, bottom, n->X - 80, n->Y - 170, n->X + 80, n->Y - 155) ||
            meets(left, top, right, bottom, n->X - 40, n->Y - 82, nameRight, n->Y - 67) ||
            meets(left, top, right, bottom, n->X - 16, n->Y - 66, n->X + 16, n->Y))
          found += "line " + std::to_string(i) + " meets the NPC at " + std::to_string(n->X) + "," +
                   std::to_string(n->Y) + "; ";
      }
    }
    return found;
  }
  static bool Holds(uint16_t item) {
    for (int32_t i = 0; zu_Role && i < zu_Role->UsedCount[3]; ++i)
      if (zu_Role->Bags[3][i].ItemId == item)
        return true;
    return false;
  }
};

TEST_F(CartRide, ATicketBoughtBoardsRidesToTheNextStationAndAlights) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "cart1", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && TownCart(); }));
  TRav_Cart *cart = TownCart();
  const TCartStationRec *from = CartTables.Station(kTownStation), *to = CartTables.Station(kNextStation);
  ASSERT_TRUE(from && to);
  EXPECT_EQ(cart->X, from->StopX1);
  EXPECT_EQ(cart->Y, from->StopY1);
  EXPECT_EQ(cart->Station, kTownStation);
  EXPECT_EQ(cart->AtStation, 1);
  // Without a ticket the cart refuses.
  cart->OnClick();
  EXPECT_EQ(Rav_CartGoal, nullptr);

  // The ticket window of the town station (the seller's command): line 1,
  // one stop, a single ticket.
  // (The first dump brings the window pictures.)
  DumpWindows("hud.png");
  OpenCartTicket(kTownStation);
  ASSERT_NE(Rav_CartTicket, nullptr);
  TRav_CartTicket &w = *Rav_CartTicket;
  w.LineList->Selected = 0;
  w.SelectLine(w.Station);
  w.DestList->Selected = 0;
  w.KindList->Selected = 0;
  w.UpdatePrice();
  EXPECT_EQ(w.Price, 100);
  w.DestList->PopupAt(0, 0);
  DumpWindows("ticket_window.png");
  // Its second button, the window's only way out without a ticket, says
  // so (取消): a label of two characters is a few hundred pixels, so the
  // frame is held to a few dozen.
  EXPECT_EQ(test::CompareWithReference(dir + "/ticket_window.png", "cart_ticket", 0.00005), "");
  w.Buy();
  ASSERT_TRUE(RunUntil([] { return Holds(38001); }));

  // The cart standing with its caption under the mouse (the first frame
  // brings the sprite bank).
  DumpScene("town.png");
  zu_MenuHandler->SetMousePos(cart->X - zu_MapCtrl->ViewX - 12, cart->Y - zu_MapCtrl->ViewY - 25);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != cart; ++i)
    DumpScene("cart_standing.png");
  EXPECT_EQ(zu_MenuHandler->Hover, cart);
  DumpScene("cart_standing.png");

  // Boarding through the destination window: the next station (position 5).
  cart->OnClick();
  ASSERT_NE(Rav_CartGoal, nullptr);
  EXPECT_EQ(Rav_CartGoal->DestinationNames.front(), "苗族市集");
  Rav_CartGoal->DestList->Selected = 0;
  DumpWindows("destination_window.png");
  Rav_CartGoal->Confirm();
  ASSERT_TRUE(RunUntil([] { return zu_Role->RidingCart == 104; }));
  // The ride spends the ticket.
  ASSERT_TRUE(RunUntil([] { return !Holds(38001); }));
  ASSERT_TRUE(RunUntil([&] { return cart->Moving == 1; }));
  // On the way the own character rides where the cart's step put it. In
  // the frame a step overshoots a point of the track the cart is held at
  // the point after the rider has been placed, so the rider stands a pixel
  // or two beyond it until the next step: the two meet in the frames
  // between the points, and the rider always stands at the recorded place
  // of the own cart.
  ASSERT_TRUE(RunUntil([&] { return cart->X > from->StopX1 + 100; }));
  EXPECT_EQ(zu_ManManager->OwnMan->X, Rav_CartManager->OwnCartX);
  EXPECT_EQ(zu_ManManager->OwnMan->Y, Rav_CartManager->OwnCartY);
  ASSERT_TRUE(RunUntil([&] { return cart->Moving == 1 && cart->X != cart->StartX && cart->X != cart->TargetX; }));
  EXPECT_EQ(zu_ManManager->OwnMan->X, cart->X);
  EXPECT_EQ(zu_ManManager->OwnMan->Y, cart->Y);
  // The inside view of the own running cart.
  cart->OnClick();
  EXPECT_EQ(Rav_CartManager->InsideView, 1);
  RunUntil([] { return true; });
  DumpScene("cart_inside.png");

  ASSERT_TRUE(RunUntil([&] { return cart->AtStation == 1 && cart->Station == kNextStation; }));
  EXPECT_EQ(cart->X, to->StopX1);
  // Alighting: the question's yes sends the request; the gateway lets the
  // riders off at the station's alighting place.
  Rav_CartManager->AskAlight();
  Rav_CartManager->ConfirmAlight(true);
  ASSERT_TRUE(RunUntil([] { return zu_Role->RidingCart == 0; }));
  EXPECT_EQ(zu_ManManager->OwnMan->X, to->AlightX1);
  EXPECT_EQ(zu_ManManager->OwnMan->Y, to->AlightY1);
  EXPECT_EQ(Rav_CartManager->InsideView, 0);
  // Back in the town, at the next station the cart's lines read beside the
  // storyteller's calls and every name there (cart_arrived.png, the lines
  // under the mouse).
  ASSERT_TRUE(RunUntil([] { return zu_NPCManager && zu_NPCManager->UsedCount > 0; }));
  EXPECT_EQ(NpcsUnderTheLines(*cart), "");
  // Nor does the rider's own plate, where he alighted, lie on them.
  const std::array<std::string, 4> lines = cart->CaptionLines();
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int32_t left = cart->X - 50, top = cart->Y - 120 + 20 * static_cast<int32_t>(i);
    const int32_t right = left + 8 * static_cast<int32_t>(lines[i].size()), bottom = top + 15;
    EXPECT_FALSE(left < own.X + 60 && own.X - 40 < right && top < own.Y - 64 && own.Y - 118 < bottom)
        << "line " << i << " under the own plate";
  }
  zu_MenuHandler->SetMousePos(cart->X - zu_MapCtrl->ViewX - 12, cart->Y - zu_MapCtrl->ViewY - 25);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != cart; ++i)
    DumpScene("cart_arrived.png");
  EXPECT_EQ(zu_MenuHandler->Hover, cart);
  DumpScene("cart_arrived.png");
  // Its ticket spent, the rider clicking the cart again is told he holds
  // none: no destination window offers a ride it no longer pays for.
  ASSERT_TRUE(RunUntil([&] { return cart->AtStation == 1; }));
  cart->OnClick();
  EXPECT_EQ(Rav_CartGoal, nullptr);

  // The timetable board of the town station.
  OpenCartSchedule(kTownStation);
  ASSERT_NE(Rav_CartSchedule, nullptr);
  Rav_CartSchedule->ChooseQuery(3);
  EXPECT_EQ(Rav_CartSchedule->OwnRow, 4);
  EXPECT_EQ(Rav_CartSchedule->TimeTexts[3], "约 辰时 5 刻");
  DumpWindows("timetable.png");
  Rav_CartSchedule->Close();

  const std::string t = Transcript();
  EXPECT_NE(t.find("carts: ticket of line 1 from 4 to 5"), std::string::npos) << t;
  EXPECT_NE(t.find("carts: ticket 38001 spent"), std::string::npos) << t;
  EXPECT_NE(t.find("carts: boarded cart 104"), std::string::npos) << t;
  EXPECT_NE(t.find("carts: alighted at station 18"), std::string::npos) << t;
}

// The cart standing at the town station writes its four lines (the line
// and run, the next stop, the riders, the time to the start: 15 high, 20
// apart, from 50 left of the cart and 120 over it) over the ground: none
// of them runs over an NPC's name (82 over the feet, 40 left of them, 6
// pixels a byte) or figure (32 wide, 66 high over the feet), the
// money-house clerk's by the station first of all. The lines show while the
// mouse rests on the cart (cart_lines.png).
TEST_F(CartRide, TheStandingCartsLinesKeepClearOfTheNames) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "cart1", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && TownCart(); }));
  ASSERT_TRUE(RunUntil([] { return zu_NPCManager && zu_NPCManager->UsedCount > 0; }));
  const TRav_Cart *cart = TownCart();
  ASSERT_EQ(cart->AtStation, 1);
  const auto meets = [](int32_t l1, int32_t t1, int32_t r1, int32_t b1, int32_t l2, int32_t t2, int32_t r2,
                        int32_t b2) { return l1 < r2 && l2 < r1 && t1 < b2 && t2 < b1; };
  const std::array<std::string, 4> lines = cart->CaptionLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int32_t left = cart->X - 50, top = cart->Y - 120 + 20 * static_cast<int32_t>(i);
    const int32_t right = left + 6 * static_cast<int32_t>(lines[i].size()), bottom = top + 15;
    for (int32_t k = 0; k < zu_NPCManager->UsedCount; ++k) {
      const Tzu_NPC *n = zu_NPCManager->Get(k);
      if (!n || !n->Shown)
        continue;
      const int32_t nameRight = n->X - 40 + 6 * static_cast<int32_t>(n->Name.size());
      EXPECT_FALSE(meets(left, top, right, bottom, n->X - 40, n->Y - 82, nameRight, n->Y - 67))
          << "line " << i << " runs over the name of the NPC at " << n->X << "," << n->Y;
      EXPECT_FALSE(meets(left, top, right, bottom, n->X - 16, n->Y - 66, n->X + 16, n->Y))
          << "line " << i << " runs over the NPC at " << n->X << "," << n->Y;
    }
  }
  LoadWindowPictures();
  zu_MenuHandler->SetMousePos(cart->X - zu_MapCtrl->ViewX - 12, cart->Y - zu_MapCtrl->ViewY - 25);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != cart; ++i)
    DumpScene("cart_lines.png");
  DumpScene("cart_lines.png");
}

// The chat window's lines would hide the standing cart's four lines, and
// its own lines would mix with them: where the view stands at the arrival
// and once it has followed the player to the station's alighting place,
// none of the cart's lines lies under the chat window (cart_station.png).
TEST_F(CartRide, TheStandingCartsLinesKeepClearOfTheChatWindow) {
  ASSERT_TRUE(LiveClient::EnterWorld("cart1", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && TownCart() && zu_NoteForm &&
           zu_ManManager && zu_ManManager->OwnMan;
  }));
  Settle();
  const TRav_Cart *cart = TownCart();
  const TCartStationRec *from = CartTables.Station(kTownStation);
  ASSERT_TRUE(from);
  const auto underChat = [cart]() -> std::string {
    const int32_t chatLeft = zu_MapCtrl->ViewX + zu_NoteForm->Left, chatTop = zu_MapCtrl->ViewY + zu_NoteForm->Top;
    const int32_t chatRight = chatLeft + zu_NoteForm->Width, chatBottom = chatTop + zu_NoteForm->Height;
    const std::array<std::string, 4> lines = cart->CaptionLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int32_t left = cart->X - 50, top = cart->Y - 120 + 20 * static_cast<int32_t>(i);
      const int32_t right = left + 6 * static_cast<int32_t>(lines[i].size()), bottom = top + 15;
      if (!lines[i].empty() && left < chatRight && chatLeft < right && top < chatBottom && chatTop < bottom)
        return "line " + std::to_string(i) + " at " + std::to_string(left) + "," + std::to_string(top) +
               " lies under the chat window, the view at " + std::to_string(zu_MapCtrl->ViewX) + "," +
               std::to_string(zu_MapCtrl->ViewY);
    }
    return "";
  };
  EXPECT_EQ(underChat(), "") << "at the arrival";
  const Tzu_Man &own = *zu_ManManager->OwnMan;

  // The station lies below the control panels at the arrival: the player
  // walks down to it in legs that end where the view shows the ground.
  for (int leg = 0; leg < 8 && (own.X != from->AlightX1 || own.Y != from->AlightY1); ++leg) {
    const int32_t y = std::min<int32_t>(from->AlightY1, zu_MapCtrl->ViewY + 380);
    ClickAt(from->AlightX1 - zu_MapCtrl->ViewX, y - zu_MapCtrl->ViewY);
    ASSERT_TRUE(RunUntil([&own] { return own.IsWalking(); })) << y;
    ASSERT_TRUE(RunUntil([&own] { return !own.IsWalking() && zu_ManManager->PathWalkState < 1; }));
  }
  EXPECT_EQ(own.X, from->AlightX1);
  EXPECT_EQ(own.Y, from->AlightY1);
  Settle();
  EXPECT_EQ(underChat(), "") << "at the station";
  LoadWindowPictures();
  zu_MenuHandler->SetMousePos(cart->X - zu_MapCtrl->ViewX - 12, cart->Y - zu_MapCtrl->ViewY - 25);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != cart; ++i)
    DumpScene("cart_station.png");
  DumpScene("cart_station.png");
}

} // namespace

namespace {

// The ferry of line 5 standing at its pier in the ferry village's river,
// drawn with its caption under the mouse (build/test-tmp/.../ferry_pier.png).
TEST_F(CartRide, AFerryStandsAtItsPier) {
  constexpr uint16_t kFerry = 501;
  constexpr int32_t kVillage = 9021, kPierX = 1090, kPierY = 560;
  const auto ferry = [] {
    return Rav_CartManager ? Rav_CartManager->CartAt(Rav_CartManager->IndexOfCart(kFerry)) : nullptr;
  };
  ASSERT_TRUE(LiveClient::EnterWorld("pier", [&] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kVillage && !zu_SceneCtrl->WaitingReady && ferry();
  }));
  TRav_Cart &f = *ferry();
  EXPECT_EQ(f.X, kPierX);
  EXPECT_EQ(f.Y, kPierY);
  EXPECT_EQ(f.AtStation, 1);
  EXPECT_EQ(f.Moving, 0);
  EXPECT_EQ(f.Figure, 20605);
  // The first frame brings the sprite bank (and the text renderer the
  // window pictures); with the mouse on the ferry its caption shows.
  LoadWindowPictures();
  DumpScene("ferry_pier.png");
  zu_MenuHandler->SetMousePos(f.X - zu_MapCtrl->ViewX, f.Y - zu_MapCtrl->ViewY - 20);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != &f; ++i)
    DumpScene("ferry_pier.png");
  EXPECT_EQ(zu_MenuHandler->Hover, &f) << "the standing ferry is drawn where the mouse finds it";
  DumpScene("ferry_pier.png");
}

} // namespace
