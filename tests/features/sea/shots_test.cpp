// Shots in flight, their landing reports, the impact effects, the timed bar,
// the projectile manager with its throw table, deck fires, and the sea
// zone's facilities with their damage numbers and gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "dispatch/world_messages_fixture.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/step_until.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

// Gives each test a fresh set of the global managers the sea code reaches for and a clock that
// stands at 50000. Time moves just when a test adds to zu_NowTime, so a test has to step the clock
// and then call Advance, Animate, Step or Run to see anything happen.
class Shots : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    // Empties the queues so that a test's Requests() holds just what the test itself caused.
    zu_Commute->ClearQueues();
    zu_NowTime = 50000;
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  }
  void TearDown() override {
    // Runs the set-up backwards, with the base class last. Dul_Draw and zu_CommandForm are not
    // made in SetUp; the facility gate test creates them, and they are reset here so they don't
    // leak into the next test.
    TRav_AmmuManager::FreeAll();
    Rav_BoatManager.reset();
    Dul_Draw.reset();
    zu_CommandForm.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  TRav_BoatManager &M() { return *Rav_BoatManager; }
  // Steps the shot frame by frame until it lands (at most 20 s).
  static int FlyUntilLanded(TRav_BoatManager &m, int32_t slot) {
    // Returns the frame of the landing, counted from 1, or -1 if the shot is still flying, so
    // callers test for a value above 0. The slot is looked up again after Advance because a
    // landing shot empties its own slot inside that call; a reference to the shot kept across the
    // call would dangle.
    for (int frame = 1; frame <= 1000; ++frame) {
      zu_NowTime += 20;
      m.Shots[static_cast<std::size_t>(slot)]->Advance();
      if (!m.Shots[static_cast<std::size_t>(slot)])
        return frame;
    }
    return -1;
  }
  // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlives the
  // managers made there.
  TestDataRoot root;
};

TEST_F(Shots, DefaultSpeedAndGravityByFacingClassAndElevation) {
  // The arguments after the elevation are the start and the target point. The step of (500, 0) is
  // due east, which is facing 6. The second shot differs in elevation and in its last argument
  // too, so the pair fixes two combinations, not the effect of either value alone.
  TRav_Ammunition east(1, 45, 1000, 1000, 1500, 1000, 1);
  EXPECT_EQ(east.Facing, 6);
  EXPECT_EQ(east.Speed, 480);
  EXPECT_FLOAT_EQ(east.Gravity, 720);
  TRav_Ammunition low(1, 20, 1000, 1000, 1500, 1000, 3);
  EXPECT_EQ(low.Speed, 500);
  EXPECT_FLOAT_EQ(low.Gravity, 1000);
  EXPECT_THROW(TRav_Ammunition(17, 30, 0, 0, 1, 1, 1), ERangeError);
}

TEST_F(Shots, ASouthwardShotLandsAtSixTenthsOfItsRange) {
  TRav_Ammunition shot(2, 30, 1000, 1000, 1000, 1400, 1);
  // The flat-ground range is twice the horizontal times the vertical speed over gravity. The
  // landing row follows from it, scaled by 0.6 for a southward flight and cut to a whole number;
  // the 1400 passed in gives the direction but not the landing row.
  const double range = 2.0 * shot.HSpeed * shot.VSpeed / shot.Gravity;
  EXPECT_EQ(shot.TargetY, 1000 + static_cast<int32_t>(0.6 * range));
}

TEST_F(Shots, AShotFliesTowardsItsPlaneTargetAsItStandsEachFrame) {
  // Two shots of one facing and elevation (so of one speed) towards two
  // targets; the first is turned to the second's target after a frame.
  TRav_Ammunition turned(1, 30, 1000, 1000, 1400, 1000, 1), straight(1, 30, 1000, 1000, 1400, 1060, 1);
  // Equal speeds and different targets are what give the comparison below its meaning: with equal
  // targets the two shots would agree even if the turn had no effect.
  ASSERT_EQ(turned.HSpeed, straight.HSpeed);
  ASSERT_NE(turned.PlaneTargetY, straight.PlaneTargetY);
  zu_NowTime += 20;
  // Only the turned shot takes this frame, towards its old target. It can match the other one
  // afterwards only if a position is worked out from the start, the elapsed time and the present
  // target; a sum of per-frame steps would carry this first step along.
  turned.Advance();
  turned.PlaneTargetX = straight.PlaneTargetX;
  turned.PlaneTargetY = straight.PlaneTargetY;
  for (int frame = 0; frame < 5; ++frame) {
    zu_NowTime += 20;
    turned.Advance();
    straight.Advance();
    EXPECT_EQ(turned.X, straight.X) << frame;
    EXPECT_EQ(turned.Y, straight.Y) << frame;
  }
}

TEST_F(Shots, AnOwnShotReportsItsLandingWithTheShipsNearby) {
  // Makes 100001 the client's own ship, which together with the flag in FireShot marks the shot as
  // one to report.
  M().CurrentShipId = 100001;
  M().AddShip(100001, 1, "own", 1000, 1000, 10, 10);
  M().AddShip(300, 1, "near", 1450, 1020, 10, 10);
  M().AddShip(301, 1, "far", 3000, 3000, 10, 10);
  M().FireShot(100001, 1400, 1000, 12, 3, 30, 1, 1);
  ASSERT_TRUE(M().Shots[0]);
  const int frames = FlyUntilLanded(M(), 0);
  ASSERT_GT(frames, 0) << "the shot lands and leaves its slot";
  const auto r = Requests();
  ASSERT_EQ(r.size(), 1u);
  // Two header bytes, seven fixed bytes (shot number, x, y and one key byte) and four bytes for
  // each ship listed. Room for one id means that neither the firing ship nor the far one is in the
  // list.
  ASSERT_EQ(r[0].size(), 2u + 7u + 4u);
  EXPECT_EQ(static_cast<uint8_t>(r[0][0]), 156);
  EXPECT_EQ(static_cast<uint8_t>(r[0][1]), 32);
  EXPECT_EQ(GetU16LE(r[0].data() + 2), 12);
  // Byte 8 is added to both coordinates before sending, so it has to be taken off again to get the
  // landing point.
  const uint8_t k = static_cast<uint8_t>(r[0][8]);
  const int32_t x = GetU16LE(r[0].data() + 4) - k, y = GetU16LE(r[0].data() + 6) - k;
  EXPECT_GT(x, 1000);
  EXPECT_LT(x, 1400) << "it falls short of the target on the way";
  EXPECT_NEAR(y, 1000, 2) << "it lands back on the line it flew";
  EXPECT_EQ(static_cast<int32_t>(GetU32LE(r[0].data() + 9)), 300);
  EXPECT_FALSE(M().Shots[0]);
}

TEST_F(Shots, ALandingInTheSafeAreaReportsNoShips) {
  zu_SceneCtrl->SceneNo = 9804;
  M().CurrentShipId = 100001;
  M().AddShip(100001, 1, "own", 1100, 4900, 10, 10);
  // Ship 300 stands 50 to the right of the aimed point, just as in the previous test where it was
  // listed. The report is still sent here, but it ends after its seven fixed bytes.
  M().AddShip(300, 1, "near", 1350, 4900, 10, 10);
  M().FireShot(100001, 1300, 4900, 3, 1, 30, 1, 1);
  ASSERT_GT(FlyUntilLanded(M(), 0), 0);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].size(), 2u + 7u);
}

TEST_F(Shots, AShotOfAnotherClientIsNotReported) {
  M().AddShip(300, 1, "other", 1000, 1000, 10, 10);
  // The firing ship is not set as CurrentShipId, and the seventh argument is 0 where the reported
  // shots pass 1. The landing is asserted first, so an empty queue can't come from a shot still in
  // the air.
  M().FireShot(300, 1400, 1000, 4, 1, 30, 0, 1);
  ASSERT_GT(FlyUntilLanded(M(), 0), 0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Shots, WoodDebrisScattersEightSplashesAtItsEnd) {
  const int32_t slot = M().AddEffect(1, 8, 500, 500, 0);
  ASSERT_EQ(slot, 0);
  ASSERT_TRUE(StepUntil(
      [&] {
        // A step of 101 ms is enough to move an impact effect on by one frame.
        zu_NowTime += 101;
        M().Effects[0]->Animate();
      },
      [&] { return M().Effects[0]->Finished == 1; }, 100, "the debris played to its end"));
  int splashes = 0;
  for (auto &e : M().Effects)
    splashes += e && e->Kind == 6;
  EXPECT_EQ(splashes, 8);
  // Animate merely sets Finished and leaves the effect in its slot, which is why the loop above
  // may keep reading Effects[0]. Run is what empties the slot.
  M().Run();
  EXPECT_FALSE(M().Effects[0]) << "a finished effect is freed";
}

// An impact strip and a (small) deck fire strip in the ship package, every
// pixel of colour `colour`.
std::unique_ptr<Tzu_MrgFile> PackageWithImpactStrips(uint16_t colour) {
  // Nine frames of 70 by 50 stacked in one tall picture. Each index is 1, so each pixel takes the
  // second palette entry, which is the given colour.
  const std::vector<uint8_t> impact(static_cast<std::size_t>(70 * 50 * 9), 1), fire(64, 1);
  return Tzu_MrgFile::FromBytes(BuildMrgPackage({{"Ammu01", BuildPicture8(70, 50 * 9, 70, 50 * 9, {0, colour}, impact)},
                                                 {"Ammu02", BuildPicture8(8, 8, 8, 8, {0, colour}, fire)}}));
}

TEST_F(Shots, EffectsOfAKindShareOneStripAndANewPackageIsReadAgain) {
  M().ShipPackage = PackageWithImpactStrips(0x1234);
  TRav_AmmuFire first(1), second(1);
  TRav_BoatFire fire(1), otherFire(1);
  ASSERT_TRUE(first.Strip && first.Strip->Pixels && fire.Strip && fire.Strip->Pixels);
  EXPECT_EQ(first.Strip, second.Strip) << "the strip is decoded once for both";
  EXPECT_EQ(fire.Strip, otherFire.Strip) << "the deck fires share theirs too";
  {
    // A fire shows the strip of the hits of its kind: the very copy the
    // hits draw from.
    TRav_AmmuFire hit(2), bigHit(3);
    // Fires are numbered one below the hits whose strip they borrow: fire 1 shows the strip of hit
    // 2, and fire 2 that of hit 3.
    TRav_BoatFire bigFire(2);
    EXPECT_EQ(fire.Strip, hit.Strip);
    EXPECT_EQ(bigFire.Strip, bigHit.Strip);
  }
  EXPECT_EQ(first.Strip->Pixels[0], 0x1234);
  // Replacing the package must also retire the strips decoded from it, or new effects would go on
  // showing the old colour. The old strip has to survive for as long as an effect holds it, since
  // first is read again below.
  M().ShipPackage = PackageWithImpactStrips(0x4321);
  TRav_AmmuFire third(1);
  TRav_BoatFire newFire(1);
  ASSERT_TRUE(third.Strip && third.Strip->Pixels && newFire.Strip && newFire.Strip->Pixels);
  EXPECT_EQ(third.Strip->Pixels[0], 0x4321) << "a strip of the old package is not shown from the new one";
  EXPECT_EQ(newFire.Strip->Pixels[0], 0x4321);
  EXPECT_EQ(first.Strip->Pixels[0], 0x1234) << "effects already playing keep theirs";
}

// The effects of a frame step in their slots' order and are then added
// strip by strip: where bursts of two strips and several frames overlap,
// and sums pass white, the frame is the one of adding them slot by slot.
TEST_F(Shots, OverlappingEffectsAddUpAsInTheirSlotsOrder) {
  ASSERT_TRUE(ScenePicture);
  const auto burst = [](int32_t w, int32_t h, int32_t frames) {
    std::vector<uint8_t> ix(static_cast<std::size_t>(w * h * frames));
    // Scatters the indices 0 to 3 in a fixed pattern, so the frames differ from each other and
    // each run sees the same ones. Pixel 0 gets index 0; pixel 1 gets 2654435761 >> 11 = 1296111,
    // which leaves 3 when divided by 4.
    for (std::size_t i = 0; i < ix.size(); ++i)
      ix[i] = static_cast<uint8_t>((i * 2654435761u >> 11) % 4);
    return BuildPicture8(w, h * frames, w, h * frames, {0, 0x39E7, 0x8410, 0xF81F}, ix);
  };
  M().ShipPackage =
      Tzu_MrgFile::FromBytes(BuildMrgPackage({{"Ammu01", burst(70, 50, 9)}, {"BigW", burst(78, 105, 6)}}));
  // Seven bursts a frame apart: the first in its eighth frame, the last in
  // its first.
  for (int32_t i = 0; i < 7; ++i) {
    // Kind 4 falls on slots 2 and 5. Slot i is animated 7 - i times, so these two get five and two
    // steps and their six-frame strip is not played out; the count of seven shown bursts below
    // relies on that.
    ASSERT_EQ(M().AddEffect(i, i % 3 == 2 ? 4 : 1, 100 + 9 * i, 80 + 5 * i, 0), i);
    zu_NowTime += 101;
    for (int32_t j = 0; j <= i; ++j)
      M().Effects[static_cast<std::size_t>(j)]->Animate();
  }
  ASSERT_NE(M().Effects[0]->Strip->Drawn(), nullptr) << "the strips know where their pixels are";
  // Paints a gradient instead of a flat colour, so that a pixel overwritten rather than added to
  // would show up. Both rounds must start from the same background for the comparison to hold.
  const auto clear = [] {
    for (int32_t y = 0; y < ScenePicture->Height; ++y)
      for (int32_t x = 0; x < ScenePicture->Width; ++x)
        ScenePicture->Row(y)[x] = static_cast<uint16_t>(x * 13 + y * 7);
  };
  clear();
  M().DrawEffects(0, 0);
  const std::size_t pixels = static_cast<std::size_t>(ScenePicture->Width * ScenePicture->Height);
  // Copied out because the second round draws into the same buffer. The range assumes rows that
  // follow each other without padding.
  const std::vector<uint16_t> drawn(ScenePicture->Pixels, ScenePicture->Pixels + pixels);
  clear();
  int shown = 0;
  for (auto &e : M().Effects)
    if (e && !e->Finished) {
      // The reference result: one effect after another in slot order, which DrawEffects has to
      // match pixel for pixel even though it groups them by strip. Sums that are cut off at white
      // make this more than a plain reordering.
      e->DrawFrame(0, 0);
      ++shown;
    }
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(M().Effects[0]->Frame, 7);
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), ScenePicture->Pixels));
}

// The rain's sheets show the same five frames: decoded once for all of them.
TEST_F(Shots, RainSheetsShareTheirFrames) {
  M().ShipPackage = Tzu_MrgFile::FromBytes(
      BuildMrgPackage({{"rain01", BuildPicture8(4, 2, 4, 2, {0, 0x1234}, {1, 0, 0, 1, 0, 1, 1, 0})}}));
  TRav_SeaRain a, b;
  ASSERT_TRUE(a.Frames[0] && a.Frames[0]->Pixels);
  EXPECT_EQ(a.Frames[0], b.Frames[0]);
  // The top row holds the indices 1, 0, 0, 1, so x = 3 takes the palette's second colour.
  EXPECT_EQ(a.Frames[0]->At(3, 0), 0x1234);
  EXPECT_NE(a.Frames[0]->Drawn(), nullptr);
  // A picture absent from the package still yields an object, just one without pixels; the entry
  // itself is dereferenced here and must not be null.
  EXPECT_FALSE(a.Frames[1]->Pixels) << "a missing frame stays empty";
}

TEST_F(Shots, ATimeBarFillsWithTheClock) {
  TRav_TimeBar bar;
  // The last argument is the duration in seconds. After 5000 of 10000 ms half of the 100 pixel
  // width is filled, so the border between the two parts lies at 150.
  bar.Start(0, TRect{100, 10, 200, 20}, TRect{98, 8, 202, 22}, 0, 0x07E0, 10);
  zu_NowTime += 5000;
  bar.Advance();
  EXPECT_EQ(bar.Filled, (TRect{100, 10, 150, 20}));
  EXPECT_EQ(bar.Remaining, (TRect{150, 10, 200, 20}));
  EXPECT_EQ(bar.Finished, 0);
  zu_NowTime += 5000;
  bar.Advance();
  EXPECT_EQ(bar.Finished, 1);
}

// ---- the projectile manager ----

std::string ThrowRecord(int first) {
  std::string text;
  for (int j = 0; j < 31; ++j) {
    char field[8];
    std::snprintf(field, sizeof field, "%3d ", first + 10 * j);
    text += field;
  }
  text.resize(123, ' ');
  return std::string(1, static_cast<char>(123)) + text;
}

TEST_F(Shots, BearingsAndThrowElevations) {
  // Bearings are degrees clockwise from the top of the screen, where y grows downwards: right is
  // 90, left is 270 and up is 0.
  EXPECT_EQ(TRav_AmmuManager::Bearing(SeaFacingOfStep(0, 0, 100, 0), 0, 0, 100, 0), 90);
  EXPECT_EQ(TRav_AmmuManager::Bearing(SeaFacingOfStep(0, 0, -100, 0), 0, 0, -100, 0), 270);
  EXPECT_EQ(TRav_AmmuManager::Bearing(4, 0, 0, 0, -100), 0);
  EXPECT_EQ(TRav_AmmuManager::BearingSector(6, 0, 0, 100, 0), 3);
  TRav_AmmuManager a;
  std::string table;
  // One row for each degree. They are identical, so the elevations below don't depend on which row
  // the bearing picks.
  for (int i = 0; i < 360; ++i)
    table += ThrowRecord(100);
  a.ParseThrowTable(table);
  EXPECT_EQ(a.ThrowTable[90][1], 110);
  // East: the hand point moves 30 right and 25 up; distances 100..400.
  EXPECT_EQ(a.ThrowElevation(0, 25, 50, 0), 15) << "below the first threshold";
  // The hand stands at (30, 0), so the distance is 145 - 30 = 115. That reaches the second
  // threshold but not the third, giving 15 + 1. At 500 the distance of 470 is past the last of the
  // 31, which gives 15 + 30 = 45.
  EXPECT_EQ(a.ThrowElevation(0, 25, 145, 0), 16) << "110 <= 115 < 120";
  EXPECT_EQ(a.ThrowElevation(0, 25, 500, 0), 45) << "at or past the last";
}

TEST_F(Shots, TheThrowTableRefusesBadFilesAndKeeps360Rows) {
  TRav_AmmuManager a;
  EXPECT_THROW(a.ParseThrowTable(std::string(100, ' ')), EFormatError);
  std::string bad = ThrowRecord(100);
  // Index 0 is the length byte, so this spoils the first digit of the first field and leaves the
  // record's framing intact; the error is therefore one of conversion and not of format.
  bad[1] = 'x';
  EXPECT_THROW(a.ParseThrowTable(bad), EConvertError);
  std::string many;
  for (int i = 0; i < 365; ++i)
    many += ThrowRecord(i);
  // Five rows more than the table has. They must be dropped rather than written past its end, and
  // row 359 must still hold its own record.
  a.ParseThrowTable(many);
  EXPECT_EQ(a.ThrowTable[359][0], 359);
}

TEST_F(Shots, RemovingEffectsByNumberLowersTheMark) {
  TRav_AmmuManager a;
  a.AddEffect(1, 11, 0, 0, 0, 0);
  a.AddEffect(2, 11, 0, 0, 0, 0);
  a.AddEffect(1, 11, 0, 0, 0, 0);
  EXPECT_EQ(a.EffectMark, 3);
  // Frees slots 0 and 2. The mark is one past the highest slot in use, and slot 1 is still taken,
  // so it becomes 2.
  a.RemoveEffects(1);
  EXPECT_EQ(a.EffectMark, 2);
  a.RemoveEffects(2);
  EXPECT_EQ(a.EffectMark, 2) << "kept when nothing is left";
}

TEST_F(Shots, RemovingShipShotsByNumberLowersTheMarkToTheHighestLeft) {
  // Slots 0..3 carry the numbers 7, 8, 7, 9.
  for (const int32_t number : {7, 8, 7, 9})
    M().AddShot(number, 1, 30, 1000, 1000, 1400, 1000, 0, 0, 1);
  EXPECT_EQ(M().ShotMark, 4);
  M().RemoveShots(7);
  EXPECT_FALSE(M().Shots[0]);
  EXPECT_FALSE(M().Shots[2]);
  EXPECT_EQ(M().ShotMark, 4) << "the highest shot is still there";
  M().RemoveShots(9);
  EXPECT_EQ(M().ShotMark, 2) << "down past the slot freed before";
  M().RemoveShots(8);
  EXPECT_EQ(M().ShotMark, 2) << "kept when nothing is left";
  // The lowest free slot is taken first. Slot 0 lies below the mark, so the mark doesn't move.
  EXPECT_EQ(M().AddShot(10, 1, 30, 1000, 1000, 1400, 1000, 0, 0, 1), 0);
  EXPECT_EQ(M().ShotMark, 2);
}

TEST_F(Shots, SnowballsSplashOrFollowTheCharacterHit) {
  Tzu_Man &hit = Other(500, 800, 900);
  TRav_AmmuManager *a = EnsureAmmuManager();
  ASSERT_TRUE(a);
  // The impact record holds the number, x, y and the id of the character hit, with 0 for nobody.
  // The coordinates travel with an offset: 30400 and 30300 end up as an effect at 350 and 250.
  std::string miss;
  PutU16LE(miss, 7);
  PutU16LE(miss, 30400);
  PutU16LE(miss, 30300);
  PutI32LE(miss, 0);
  a->HandleImpact(1, miss);
  ASSERT_TRUE(a->Effects[0]);
  EXPECT_EQ(a->Effects[0]->Kind, 11);
  EXPECT_EQ(a->Effects[0]->X, 350);
  EXPECT_EQ(a->Effects[0]->Y, 250);
  std::string on;
  PutU16LE(on, 8);
  PutU16LE(on, 30800);
  PutU16LE(on, 30860);
  PutI32LE(on, 500);
  a->HandleImpact(1, on);
  ASSERT_TRUE(a->Effects[1]);
  EXPECT_EQ(a->Effects[1]->Kind, 12);
  // The character moves after the hit, and the effect picks up the new place while drawing: 900 -
  // 30 = 870.
  hit.PlaceAt(900, 950, 4);
  a->DrawAllEffects(0, 0);
  EXPECT_EQ(a->Effects[1]->X, 870) << "it follows the character";
  // Below the offset is refused.
  std::string low = miss;
  // Zeroes the two bytes of x, which puts it below the offset.
  low[2] = 0;
  low[3] = 0;
  EXPECT_THROW(a->HandleImpact(1, low), ERangeError);
}

TEST_F(Shots, FinishedSnowEffectsGiveTheirSlotsBack) {
  TRav_AmmuManager *a = EnsureAmmuManager();
  // Fills the whole table, so the next add has no slot and returns -1 instead of pushing out an
  // effect that is still playing.
  for (int i = 0; i < 1000; ++i)
    a->AddEffect(i, 11, 0, 0, 0, 0);
  EXPECT_EQ(a->AddEffect(5000, 11, 0, 0, 0, 0), -1);
  for (int i = 0; i < 10; ++i) {
    zu_NowTime += 61;
    a->DrawAllEffects(0, 0);
  }
  a->Advance();
  EXPECT_EQ(a->AddEffect(5001, 11, 0, 0, 0, 0), 0) << "impacts still show after a thousand";
}

TEST_F(Shots, ADeckFireFlaresThenLoops) {
  TRav_BoatFire fire(1);
  std::vector<int> frames;
  for (int i = 0; i < 16; ++i) {
    zu_NowTime += 101;
    fire.Step();
    frames.push_back(fire.Frame);
  }
  // The twelfth step shows frame 12 and the thirteenth goes back to 4, not to 0: the frames before
  // 4 belong to the opening flare and are not repeated.
  EXPECT_EQ(frames[11], 12);
  EXPECT_EQ(frames[12], 4);
  EXPECT_EQ(frames[13], 5);
}

// ---- the sea zone ----

std::string FacilityList(std::initializer_list<std::array<int32_t, 4>> records, int count = -1) {
  std::string p;
  PutU16LE(p, static_cast<uint16_t>(count < 0 ? static_cast<int>(records.size()) : count));
  for (const auto &r : records) {
    p += static_cast<char>(r[0]);
    PutU16LE(p, static_cast<uint16_t>(r[1]));
    PutU16LE(p, static_cast<uint16_t>(r[2]));
    PutI32LE(p, r[3]);
  }
  return p;
}

// The grid keeps one bit per tile, in strips eight columns wide of 480 bytes, one byte per row,
// with the lowest bit for the leftmost column. Column 115, row 113 is bit 3 of byte 14 * 480 + 113
// = 6833. Nothing checks the bounds here.
bool GateTile(int32_t column, int32_t row) {
  return (Dul_Draw->ShipGrid[static_cast<std::size_t>(column / 8) * 480 + row] >> (column % 8)) & 1;
}

TEST_F(Shots, StatePicturesByHitPoints) {
  const struct {
    uint8_t kind;
    int32_t hp, picture;
  } cases[] = {{20, 7000, 41195}, {20, 6999, 41197}, {20, 0, 41199}, {30, 4000, 41201}, {30, 3999, 41202},
               {30, 0, 41203},    {40, 0, 0},        {40, 5, 41200}, {50, 0, 0},        {60, 1, 41194}};
  for (const auto &c : cases) {
    // Kinds 40 and 60 keep the picture they have while they stand, so they are given the one
    // expected back. The others get 41193, which no case expects, so a picture merely handed
    // through would be noticed.
    const int32_t current = c.kind == 40 ? 41200 : c.kind == 60 ? 41194 : 41193;
    EXPECT_EQ(Tmox_SeaZoneEqu::UpdateStatePicture(c.kind, c.hp, current), c.picture) << int(c.kind) << "/" << c.hp;
  }
}

TEST_F(Shots, TheFacilityListSetsGatesAndHitPointsMoveThem) {
  Dul_Draw = std::make_unique<TDul_Draw>();
  // Starts with no tile blocked, so a set bit can come only from a gate pattern.
  Dul_Draw->ShipGrid.assign(TDul_Draw::kShipGridBytes, 0);
  Dul_Draw->MapWidth = 267;
  Dul_Draw->MapHeight = 200;
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  ApplySeaZoneFacilities(FacilityList({{20, 5344, 5584, 10000}, {30, 6000, 5000, 5000}, {40, 6100, 5000, 2000}}));
  ASSERT_EQ(M().Facilities.size(), 3u);
  EXPECT_EQ(M().Facilities[1]->Number, 2);
  EXPECT_EQ(M().Facilities[0]->Name, "水闸门");
  EXPECT_EQ(zu_CommandForm->FacilitiesLoaded, 1);
  // Defenders see pattern 2: row 4 of the block ends in two blocked tiles.
  EXPECT_TRUE(GateTile(105 + 10, 109 + 4));
  EXPECT_FALSE(GateTile(105 + 6, 109 + 4));
  // The gate at 0 hit points gets pattern 0 at once.
  std::string hp;
  // Facilities are numbered from 1 in messages, so this names Facilities[0]. Each record is a
  // 16-bit number followed by 32-bit hit points.
  PutU16LE(hp, 1);
  PutI32LE(hp, 0);
  OnSeaWarMessage(84, hp);
  EXPECT_FALSE(GateTile(105 + 10, 109 + 4));
  EXPECT_TRUE(GateTile(105 + 0, 109 + 2));
  EXPECT_EQ(M().Facilities[0]->StatePicture, 41199);
  // Records naming no facility are skipped, the good ones still apply.
  std::string mixed;
  // Number 0 is below the first facility and 2000 is beyond the last. Both come before the good
  // record, so stopping at a bad one would leave facility 2 unchanged.
  PutU16LE(mixed, 0);
  PutI32LE(mixed, 5);
  PutU16LE(mixed, 2000);
  PutI32LE(mixed, 5);
  PutU16LE(mixed, 2);
  PutI32LE(mixed, 3999);
  OnSeaWarMessage(84, mixed);
  EXPECT_EQ(M().Facilities[1]->StatePicture, 41202);
  EXPECT_EQ(M().Facilities[1]->DamageNumber->Used, 4);
}

TEST_F(Shots, TheFacilityListIsCappedAtAThousand) {
  std::string p;
  PutU16LE(p, 1200);
  for (int i = 0; i < 1200; ++i) {
    p += static_cast<char>(50);
    PutU16LE(p, 100);
    PutU16LE(p, 100);
    PutI32LE(p, 1);
  }
  ApplySeaZoneFacilities(p);
  EXPECT_EQ(M().Facilities.size(), 1000u);
  // A count past the records held takes the whole ones only.
  ApplySeaZoneFacilities(FacilityList({{30, 1, 1, 1}}, 40));
  EXPECT_EQ(M().Facilities.size(), 1u);
}

TEST_F(Shots, DamageNumbersLayTheirDigitsOutAndClampToSixDigits) {
  TNAL_HitNumJump n;
  n.Show(123, 1000, 500);
  EXPECT_EQ(n.Used, 3);
  // Digits are stored from the units upwards, so Digits[0] is the 3 of 123 and stands furthest
  // right; each further digit sits 15 pixels to the left.
  EXPECT_EQ(n.Digits[0].X, 1060);
  EXPECT_EQ(n.Digits[1].X, 1045);
  EXPECT_EQ(n.Digits[2].X, 1030);
  EXPECT_EQ(n.Digits[2].Step, 2);
  EXPECT_EQ(n.Digits[0].Source, (TRect{0, 75, 15, 90}));
  n.Show(12345678, 0, 0);
  EXPECT_EQ(n.Used, 6);
  EXPECT_EQ(n.Value, 999999);
  // Shown for 2000 ms from its first drawn frame.
  n.Step(0, 0);
  zu_NowTime += 2001;
  n.Step(0, 0);
  EXPECT_EQ(n.Finished, 1);
}

TEST_F(Shots, AFortTakesOnlyAnEligibleOwnShip) {
  ApplySeaZoneFacilities(FacilityList({{30, 6000, 5000, 5000}, {40, 6100, 5000, 2000}}));
  // Set before the ship is added, because OwnShip is dereferenced right after AddShip.
  M().CurrentShipId = 100001;
  M().AddShip(100001, 3, "own", 6000, 5200, 50, 100);
  TRav_Boat &ship = *M().OwnShip;
  const struct {
    uint8_t side, inFort, kind;
    int16_t durability;
    int facility;
    bool sent;
  } cases[] = {{0, 0, 3, 50, 0, true},  {2, 0, 3, 50, 0, false}, {0, 1, 3, 50, 0, false},
               {0, 0, 8, 50, 0, false}, {0, 0, 3, 0, 0, false},  {0, 0, 3, 50, 1, false}};
  for (const auto &c : cases) {
    zu_Commute->ClearQueues();
    ship.SeaWarSide = c.side;
    ship.InFort = c.inFort;
    ship.Kind = c.kind;
    ship.Durability = c.durability;
    M().Facilities[static_cast<std::size_t>(c.facility)]->Click();
    EXPECT_EQ(Requests().size(), c.sent ? 1u : 0u) << int(c.side) << int(c.inFort) << int(c.kind);
  }
}

TEST_F(Shots, ABatteryShootsFromItsOwnPool) {
  ApplySeaZoneFacilities(FacilityList({{40, 6000, 5000, 2000}, {30, 6100, 5000, 5000}}));
  // Each shot record holds a facility number and a target point. A refused record must not stop or
  // disturb the one before it.
  std::string shot;
  PutU16LE(shot, 1);
  PutU16LE(shot, 6400);
  PutU16LE(shot, 5100);
  PutU16LE(shot, 2); // a fort does not shoot
  PutU16LE(shot, 6400);
  PutU16LE(shot, 5100);
  OnSeaWarMessage(82, shot);
  Tmox_SeaZoneEqu &battery = *M().Facilities[0];
  ASSERT_TRUE(battery.Projectiles);
  EXPECT_EQ(battery.Projectiles->Shots[0]->State, 4);
  EXPECT_EQ(battery.LastTargetX, 6400);
  EXPECT_TRUE(battery.EffectSlots[0]);
  // The pool is created when a battery fires, so a facility that never shoots has none.
  EXPECT_FALSE(M().Facilities[1]->Projectiles);
  // The shell flies its arc to the target and leaves its slot.
  EXPECT_TRUE(test::StepUntil(
      [&] {
        zu_NowTime += 20;
        M().Run();
      },
      [&] { return !battery.Projectiles->Shots[0]; }, 500, "the shell landed and left its slot"));
}

TEST_F(Shots, AThrowerTurnsToItsTargetAndAFinishedBurstMarksTheCharacterHit) {
  Tzu_Man &thrower = Other(500, 800, 900);
  Tzu_Man &fixed = Other(501, 800, 900);
  fixed.SpecialLook = 1;
  TRav_AmmuManager *a = EnsureAmmuManager();
  ASSERT_TRUE(a);
  // Both stand on the same spot and get the same message, so SpecialLook is what makes the
  // difference. The target is sent as plain coordinates here, without the offset that HandleImpact
  // expects.
  for (Tzu_Man *m : {&thrower, &fixed}) {
    std::string throwing;
    PutI32LE(throwing, m->RoleId);
    PutU16LE(throwing, 3);
    PutU16LE(throwing, 700); // westward
    PutU16LE(throwing, 900);
    a->HandleThrow(1, throwing);
  }
  EXPECT_EQ(thrower.ActionPose, 4);
  EXPECT_EQ(thrower.Facing, DirectionOfStep(800, 900, 700, 900));
  EXPECT_EQ(fixed.ActionPose, 0) << "a fixed figure keeps its pose";

  // A firecracker (13) and a strike (21) attached to two characters; the
  // shake byte picks the variant of the hit effect.
  Tzu_Man &burnt = Other(502, 400, 400), &struck = Other(503, 600, 400);
  a->AddEffect(9, 13, 400, 380, 502, 1);
  // Checked before the second effect is added, since that one carries a 0 in the same place.
  EXPECT_EQ(zu_ManManager->EffectVariant, 1);
  a->AddEffect(10, 21, 600, 380, 503, 0);
  // The slots are tested as well as the mark, because the mark can stay above 0 when nothing is
  // left. The limit of 200 steps ends the loop if a burst never finishes.
  for (int i = 0; i < 200 && a->EffectMark > 0 && (a->Effects[0] || a->Effects[1]); ++i) {
    zu_NowTime += 61;
    a->DrawAllEffects(0, 0);
  }
  EXPECT_FALSE(a->Effects[0]) << "the burst is over";
  EXPECT_EQ(burnt.EffectBits & 1, 1) << "the item-hit effect shows";
  EXPECT_EQ(struck.EffectBits & 16, 16) << "the skill-hit effect shows";
}

} // namespace
} // namespace zu::test
