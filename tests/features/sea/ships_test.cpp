// The ship manager with its player and NPC ships: adding, pictures by
// durability, sailing steps, land, steering, ramming, NPC firing and the
// high-water marks of the slots.
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "dispatch/world_messages_fixture.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

class Ships : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_Commute->ClearQueues();
    zu_NowTime = 100000;
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  }
  void TearDown() override {
    Rav_BoatManager.reset();
    Dul_Draw.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  TRav_BoatManager &M() { return *Rav_BoatManager; }
  TestDataRoot root;
};

TEST_F(Ships, AnExistingShipKeepsItsPlaceAndDurability) {
  M().AddShip(7, 2, "甲", 100, 200, 8, 10);
  M().AddShip(7, 2, "甲", 900, 900, 1, 10);
  TRav_Boat *s = M().ShipAt(0);
  EXPECT_EQ(s->X, 100);
  EXPECT_EQ(s->Durability, 8);
  EXPECT_EQ(M().CountShips(), 1);
  // The current ship takes the new durabilities.
  M().CurrentShipId = 7;
  M().AddShip(7, 2, "甲", 900, 900, 1, 10);
  EXPECT_EQ(s->Durability, 1);
  EXPECT_EQ(M().OwnShip, s);
}

TEST_F(Ships, ThreeTenthsIsWholeTwoTenthsDamaged) {
  const struct {
    uint8_t kind;
    int16_t current;
    int32_t figure;
  } cases[] = {{1, 3, 20601}, {1, 2, 20609}, {4, 3, 20604}, {4, 2, 20608}, {6, 2, 20607}, {8, 9, 20601}, {7, 1, 20602}};
  for (const auto &c : cases) {
    TRav_Boat ship(c.kind);
    M().UpdateShipPicture(ship, c.current, 10);
    EXPECT_EQ(ship.Figure, c.figure) << int(c.kind) << " at " << c.current;
  }
  // Sinking: a kind 7 ship keeps its figure but resets its frames.
  TRav_Boat ghost(7);
  ghost.Facing = 5;
  ghost.FrameCount = 4;
  M().UpdateShipPicture(ghost, -1, 10);
  EXPECT_EQ(ghost.Figure, 20602);
  EXPECT_EQ(ghost.Facing, 0);
  EXPECT_EQ(ghost.FrameCount, 0);
}

TEST_F(Ships, TheCurrentShipBurnsBelowThreeTenths) {
  M().CurrentShipId = 5;
  M().AddShip(5, 3, "own", 100, 100, 10, 10);
  M().SetDurability(5, 2);
  EXPECT_EQ(M().Burning, 1);
  M().SetDurability(5, 9);
  EXPECT_EQ(M().Burning, 0);
}

TEST_F(Ships, RemovingLowersTheHighWaterMark) {
  for (int32_t id = 1; id <= 3; ++id)
    M().AddShip(id, 1, "s", 10, 10, 1, 1);
  EXPECT_EQ(M().ShipMark, 3);
  M().RemoveShip(2);
  EXPECT_EQ(M().ShipMark, 3);
  M().RemoveShip(3);
  EXPECT_EQ(M().ShipMark, 1);
  M().RemoveShip(1);
  EXPECT_EQ(M().ShipMark, 0);
}

TEST_F(Ships, ASailingShipStepsEveryHundredMillisecondsFromItsOrigin) {
  M().AddShip(9, 1, "s", 1000, 1000, 1, 1);
  // Speed x 100 (+30000), y 0, destination far east.
  std::string move;
  PutI32LE(move, 9);
  PutU16LE(move, 30100);
  PutU16LE(move, 30000);
  PutU16LE(move, 0);
  PutU16LE(move, 1000);
  PutU16LE(move, 1000);
  PutU16LE(move, 5000);
  PutU16LE(move, 1000);
  move += '\x06';
  M().MoveShip(move);
  TRav_Boat *s = M().ShipAt(0);
  EXPECT_EQ(s->State, 1);
  const int32_t expected[] = {1000, 1013, 1013, 1026, 1039};
  const uint32_t steps[] = {20, 80, 20, 100, 100};
  for (std::size_t i = 0; i < 5; ++i) {
    zu_NowTime += steps[i];
    s->Advance();
    EXPECT_EQ(s->X, expected[i]) << "frame " << i;
  }
  // A speed below its offset is refused.
  PutU16LE(move, 0);
  move[4] = 0;
  move[5] = 0;
  EXPECT_THROW(M().MoveShip(move), ERangeError);
}

TEST_F(Ships, ABowOnBlockedWaterStopsTheShipButKeepsItSailing) {
  Dul_Draw = std::make_unique<TDul_Draw>();
  Dul_Draw->ShipGrid.assign(TDul_Draw::kShipGridBytes, 0);
  // Tile (21, 20) is land: the bow of a kind 1 ship facing east at x 1000 is
  // at 1040.
  Dul_Draw->ShipGrid[static_cast<std::size_t>(21 / 8) * 480 + 20] |= 1 << (21 % 8);
  M().AddShip(9, 1, "s", 1000, 980, 1, 1);
  TRav_Boat *s = M().ShipAt(0);
  s->SpeedX = 100;
  s->Facing = 6;
  s->State = 1;
  s->DestX = 3000;
  s->StepTime = zu_NowTime;
  zu_NowTime += 100;
  s->Advance();
  EXPECT_EQ(s->SpeedX, 0);
  EXPECT_EQ(s->State, 1);
}

// Both fleets keep to the sea: a step past the west or north edge ends on
// it and stops the ship, and a bow on blocked water takes the speed while
// the ship stays under sail.
TEST_F(Ships, BothFleetsStopAtTheEdgeAndBeforeBlockedWater) {
  Dul_Draw = std::make_unique<TDul_Draw>();
  Dul_Draw->ShipGrid.assign(TDul_Draw::kShipGridBytes, 0);
  Dul_Draw->ShipGrid[static_cast<std::size_t>(21 / 8) * 480 + 20] |= 1 << (21 % 8); // ahead of (1000, 980)
  const struct {
    const char *what;
    int32_t x, y, speedX, speedY;
    int32_t wantX, wantY, wantSpeedX;
    uint8_t wantState;
  } cases[] = {{"west edge", 5, 500, -100, 0, 0, 500, -100, 0},
               {"north edge", 500, 5, 0, -100, 500, 0, 0, 0},
               {"blocked bow", 1000, 980, 100, 0, 1013, 980, 0, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto sail = [&c](auto &&s) {
      s.X = s.OriginX = c.x;
      s.Y = s.OriginY = c.y;
      s.DestX = 3000;
      s.DestY = 3000;
      s.SpeedX = c.speedX;
      s.SpeedY = c.speedY;
      s.Facing = 6;
      s.State = 1;
      s.StepTime = zu_NowTime - 100;
      s.Advance();
      EXPECT_EQ(s.X, c.wantX);
      EXPECT_EQ(s.Y, c.wantY);
      EXPECT_EQ(s.SpeedX, c.wantSpeedX);
      EXPECT_EQ(s.State, c.wantState);
    };
    sail(TRav_Boat(1));
    TRav_NpcBoat npc(1);
    sail(npc);
    EXPECT_EQ(npc.Blocked, c.wantState == 1) << "a game ship remembers the blocked water";
  }
}

// A player's ship and a ship of the game alike: the bow stands ahead of
// the hull by its size (the facing read modulo 8), a new state starts the
// frames again while the same one keeps them, and a kind past the last of
// its fleet is refused.
TEST_F(Ships, BothFleetsPlaceTheBowByTheHullAndRestartFramesOnANewState) {
  const struct {
    uint8_t kind, facing;
    int32_t dx, dy;
  } cases[] = {{1, 6, 40, 0}, {3, 6, 50, 0}, {5, 6, 75, 0}, {5, 0, 0, -66}, {2, 15, 32, -20}};
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.facing);
    const auto check = [&c](auto &&s) {
      s.X = 1000;
      s.Y = 2000;
      s.Facing = c.facing;
      int32_t x = 0, y = 0;
      s.BowPoint(x, y);
      EXPECT_EQ(x, 1000 + c.dx);
      EXPECT_EQ(y, 2000 + c.dy);
      s.Frame = 2;
      s.SetState(s.State);
      EXPECT_EQ(s.Frame, 2);
      s.SetState(1);
      EXPECT_EQ(s.Frame, 0);
      EXPECT_EQ(s.State, 1);
    };
    check(TRav_Boat(c.kind));
    check(TRav_NpcBoat(c.kind));
  }
  EXPECT_NO_THROW(TRav_Boat(8));
  EXPECT_THROW(TRav_Boat(9), ERangeError);
  EXPECT_THROW(TRav_Boat(0), ERangeError);
  EXPECT_NO_THROW(TRav_NpcBoat(6));
  EXPECT_THROW(TRav_NpcBoat(7), ERangeError);
}

TEST_F(Ships, SteeringSendsOnlyAHeadingChangeOfThreeDegrees) {
  M().CurrentShipId = 100001;
  M().AddShip(100001, 1, "own", 1000, 1000, 1, 1);
  M().SteerOwnShip(2000, 1000); // heading 90
  M().SteerOwnShip(2000, 1035); // heading 92: too small a change
  M().SteerOwnShip(1000, 2000); // heading 180
  const auto r = Requests();
  ASSERT_EQ(r.size(), 2u);
  std::string first;
  first += static_cast<char>(156);
  first += static_cast<char>(16);
  PutU16LE(first, 90);
  PutU16LE(first, 2000);
  PutU16LE(first, 1000);
  first += '\x06';
  EXPECT_EQ(r[0], first);
  EXPECT_FLOAT_EQ(M().EncounterDistance, 800.0f) << "capped";
}

TEST_F(Ships, AnExplodingShipReportsARamOnce) {
  M().CurrentShipId = 100001;
  M().AddShip(100001, 8, "own", 1000, 1000, 1, 1);
  M().AddShip(200, 1, "other", 1050, 1030, 1, 1);
  own->PlaceAt(1000, 1000, 4);
  TRav_Boat *s = M().ShipAt(0);
  s->Advance();
  s->Advance();
  const auto r = Requests();
  ASSERT_EQ(r.size(), 1u);
  std::string ram;
  ram += static_cast<char>(158);
  ram += static_cast<char>(69);
  PutU16LE(ram, 1000);
  PutU16LE(ram, 1000);
  EXPECT_EQ(r[0], ram);
}

TEST_F(Ships, NpcFiringElevationFollowsTheRangeTable) {
  TRav_NpcBoat npc(1);
  npc.X = 1000;
  npc.Y = 1000;
  // Facing 4 (south): 70 lies in [70, 73) -> 15, 74 in [69, 79) -> 17
  // (the one chance in ten each moves it ten down or up, within 15..85).
  for (int i = 0; i < 40; ++i) {
    const int32_t e1 = npc.FiringElevation(1000, 1070);
    const int32_t e2 = npc.FiringElevation(1000, 1074);
    EXPECT_TRUE(e1 == 15 || e1 == 25) << e1;
    EXPECT_TRUE(e2 == 17 || e2 == 15 || e2 == 27) << e2;
  }
  // Facing 0 (north) at 60 pixels: below the first threshold, no shot.
  EXPECT_EQ(npc.FiringElevation(1000, 940), -1);
}

TEST_F(Ships, NearViewIsHalfOpen) {
  zu_MapCtrl->ViewX = 1000;
  zu_MapCtrl->ViewY = 1000;
  EXPECT_TRUE(M().IsNearView(1000 - 799, 1000));
  EXPECT_TRUE(M().IsNearView(1000 - 800, 1000));
  EXPECT_FALSE(M().IsNearView(1000 + 1200, 1000));
  EXPECT_FALSE(M().IsNearView(1000, 1000 + 600));
}

TEST_F(Ships, TheScreenShakesElevenStepsThenStops) {
  M().StartShake();
  int steps = 0;
  for (int i = 0; i < 100 && M().Shaking; ++i) {
    zu_NowTime += 101;
    M().Run();
    ++steps;
  }
  EXPECT_EQ(steps, 11);
}

TEST_F(Ships, NoFishingSpotOnAnExplodingShip) {
  M().CurrentShipId = 3;
  M().AddShip(3, 8, "s", 0, 0, 1, 1);
  EXPECT_FALSE(M().MouseOnFishingSpot());
}

TEST_F(Ships, ASunkNpcShipGoesFourSecondsLater) {
  std::string rec;
  PutI32LE(rec, 100000012);
  PutU16LE(rec, 900);
  PutU16LE(rec, 500);
  PutU16LE(rec, 600);
  PutI32LE(rec, 0);
  M().AddNpcShip(rec);
  M().SinkShip(100000012, 500, 600);
  TRav_NpcBoat *s = M().NpcShipAt(0);
  EXPECT_EQ(s->State, 3);
  EXPECT_EQ(s->Figure, 41095);
  zu_NowTime += 4001;
  s->Draw(0, 0);
  M().Run();
  EXPECT_EQ(M().CountNpcShips(), 0);
  EXPECT_EQ(M().NpcMark, 0);
}

TEST_F(Ships, ClearShipsKeepsOnlyTheShipAboard) {
  M().AddShip(5, 1, "mine", 10, 10, 1, 1);
  M().AddShip(6, 1, "other", 10, 10, 1, 1);
  zu_Role->OnBoat = 5;
  M().ClearShips();
  EXPECT_EQ(M().CountShips(), 1);
  EXPECT_EQ(M().OwnShip, M().ShipAt(0));
}

} // namespace
} // namespace zu::test
