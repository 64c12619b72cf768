// Roaming hunters: their time windows, loading from the event pack, the
// chase with its catch and give-up, the spotting pause, the server's codes
// and the chased character leaving the map.
#include "base/errors.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "support/data_root.h"
#include "support/stage_harness.h"
#include "world/npcs/zu_hunter.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

class HunterTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Makes kOwnId the own character, the one the hunters look out for.
    zu_StageCtrl->ownRoleId = kOwnId;
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    Dul_objArray = std::make_unique<TDul_objArray>();
    zu_HunterManager = std::make_unique<Tzu_HunterManager>();
  }
  void TearDown() override {
    zu_HunterManager.reset();
    Dul_objArray.reset();
    zu_MsgSender.reset();
    WorldTest::TearDown();
  }
  // A hunter at home (x, y), shown, resting.
  Tzu_Hunter &Hunter(uint16_t id, int32_t x, int32_t y) {
    // The returned hunter belongs to the manager, so the reference ends with Clear or the
    // teardown.
    Tzu_Hunter &h = *zu_HunterManager->GetHunter(zu_HunterManager->AddHunter(id, 7, 100));
    // Position, home, start and end of the stretch are all one point, so the hunter has no walk
    // left to finish. Tests that need one move a single field afterwards.
    h.X = h.HomeX = h.StepStartX = h.DestX = x;
    h.Y = h.HomeY = h.StepStartY = h.DestY = y;
    // A start of 255 means shown in any period, so the tests do not depend on the scene's current
    // one.
    h.ShowFrom[3] = 255;
    h.UpdateVisibility();
    return h;
  }
  // The hunter requests (130 spotted, 131 lost) queued so far, as "id:hunter".
  std::vector<std::string> HunterRequests() {
    // Reads the queue without emptying it, so callers look at back() for the latest request. The
    // id is little-endian: bytes 9 and 0 after a 130 give "130:9".
    std::vector<std::string> out;
    for (const std::string &r : harness.QueuedRequests()) {
      const uint8_t id = static_cast<uint8_t>(r[0]);
      if ((id == 130 || id == 131) && r.size() == 3)
        out.push_back(std::to_string(id) + ":" +
                      std::to_string(static_cast<uint8_t>(r[1]) | (static_cast<uint8_t>(r[2]) << 8)));
    }
    return out;
  }
  // Moves the clock first, so the update sees the time as already passed.
  void Frame(uint32_t ms) {
    zu_NowTime += ms;
    zu_HunterManager->Update();
  }

  TestDataRoot root;
  StageHarness harness;
};

TEST_F(HunterTest, TheTimeWindowIncludesBothEndsAndWrapsPastMidnight) {
  struct Case {
    int from, until, period;
    bool shown;
  } cases[] = {
      {10, 2, 10, true}, {10, 2, 11, true}, {10, 2, 0, true},  {10, 2, 2, true}, {10, 2, 3, false},
      {10, 2, 9, false}, {3, 5, 3, true},   {3, 5, 5, true},   {3, 5, 6, false}, {3, 5, 2, false},
      {4, 4, 4, true},   {4, 4, 5, false},  {255, 0, 7, true},
  };
  // With from <= until a period must lie between the two; otherwise it must be at or after from,
  // or at or before until. For 10..2 that lets in 10, 11, 0 and 2 and keeps out 3 and 9.
  Tzu_Hunter &h = Hunter(1, 480, 480);
  for (const Case &c : cases) {
    h.ShowFrom[3] = static_cast<uint8_t>(c.from);
    h.ShowUntil[3] = static_cast<uint8_t>(c.until);
    zu_SceneCtrl->Period = static_cast<uint8_t>(c.period);
    h.UpdateVisibility();
    EXPECT_EQ(h.Shown != 0, c.shown) << c.from << ".." << c.until << " in " << c.period;
  }
}

TEST_F(HunterTest, TheEventPackPlacesHuntersOnTiles) {
  Dul_Event->HunterCount = 2;
  Dul_Event->HunterList[0].Slot = 12;
  Dul_Event->HunterList[0].Number = 100;
  Dul_Event->HunterList[0].Name = "山贼";
  Dul_Event->HunterList[0].X = 10;
  Dul_Event->HunterList[0].Y = 5;
  Dul_Event->HunterList[0].Style = 2;
  Dul_Event->HunterList[0].Window1[3] = 255;
  Dul_Event->HunterList[1].Slot = 13;
  zu_HunterManager->LoadFromEventPack();
  ASSERT_EQ(zu_HunterManager->UsedCount, 2);
  const Tzu_Hunter &h = *zu_HunterManager->GetHunter(0);
  // The id is the index in the pack's list, while the pack's Slot ends up in EventNo and its
  // Number in NpcId.
  EXPECT_EQ(h.HunterId, 0);
  EXPECT_EQ(h.EventNo, 12);
  EXPECT_EQ(h.NpcId, 100);
  EXPECT_EQ(h.Name, "山贼");
  // A tile is 48 pixels: 10 * 48 = 480 and 5 * 48 = 240.
  EXPECT_EQ(h.HomeX, 480);
  EXPECT_EQ(h.Y, 240);
  EXPECT_EQ(h.Facing, 2);
  EXPECT_EQ(h.Shown, 1);
  EXPECT_EQ(zu_HunterManager->IndexOfId(1), 1);
  EXPECT_EQ(zu_HunterManager->GetHunter(2), nullptr);
}

TEST_F(HunterTest, AnEventPackCountAbove501IsRefused) {
  // A count out of range loads nothing at all, rather than the first 501 entries. A negative count
  // is refused the same way.
  Dul_Event->HunterCount = 502;
  zu_HunterManager->LoadFromEventPack();
  EXPECT_EQ(zu_HunterManager->UsedCount, 0);
  Dul_Event->HunterCount = -1;
  zu_HunterManager->LoadFromEventPack();
  EXPECT_EQ(zu_HunterManager->UsedCount, 0);
}

TEST_F(HunterTest, AChasingHunterCatchesAt59AndGivesUpAt801) {
  struct Case {
    int32_t distance;
    uint8_t state;
    const char *request;
  } cases[] = {{59, 5, ""}, {801, 1, "131:4"}};
  for (const Case &c : cases) {
    zu_HunterManager->Clear();
    harness.QueuedRequests(); // nothing of the set-up counts
    Tzu_Hunter &h = Hunter(4, 400 + c.distance, 300);
    // Code 1 with a character's id starts the chase, which is state 4.
    h.SetState(1, kOwnId);
    ASSERT_EQ(h.State, 4);
    Frame(20);
    EXPECT_EQ(h.State, c.state) << c.distance;
    if (c.state == 5) {
      EXPECT_EQ(zu_HunterManager->LastCaughtId, 4);
    } else {
      // back() on an empty list is undefined, so this must stop the test first.
      ASSERT_FALSE(HunterRequests().empty());
      EXPECT_EQ(HunterRequests().back(), c.request);
    }
  }
}

TEST_F(HunterTest, TheChasePathIsRefreshedWhenTheTargetMovedMoreThan173) {
  Tzu_Hunter &h = Hunter(4, 700, 300);
  h.SetState(1, kOwnId);
  // A destination away from the hunter keeps the stretch unfinished, so arriving cannot be what
  // renews the path in this test.
  h.DestX = 600; // the current stretch still runs
  h.StepStartTime = zu_NowTime;
  // TargetX and TargetY hold where the character was when the path was made. Shifting them stands
  // in for the character having walked 173 pixels.
  h.TargetX = own->GetX() - 173;
  h.TargetY = own->GetY();
  Frame(20);
  EXPECT_EQ(h.TargetX, own->GetX() - 173) << "173 pixels keep the path";
  h.TargetX = own->GetX() - 174;
  Frame(20);
  EXPECT_EQ(h.TargetX, own->GetX()) << "174 pixels renew it";
}

TEST_F(HunterTest, NoSecondSpotWithinTenSecondsOfAChase) {
  Tzu_Hunter &h = Hunter(4, 500, 300);
  h.SetState(1, kOwnId);
  h.SetState(3, 0); // the chase ends: the own character is let go
  EXPECT_EQ(h.Target, nullptr);
  const uint32_t ended = zu_NowTime;
  h.LastSpotCheck = 0;
  // One millisecond short of the pause. LastSpotCheck staying 0 shows that a refused test does not
  // use up the two-second limit.
  zu_NowTime = ended + 9999;
  EXPECT_FALSE(h.MaySpot());
  EXPECT_EQ(h.LastSpotCheck, 0u) << "the test stops before the event condition";
  zu_NowTime = ended + 10000;
  EXPECT_TRUE(h.MaySpot());
  EXPECT_EQ(h.LastSpotCheck, zu_NowTime);
  // At most one test every two seconds gets that far.
  zu_NowTime += 2000;
  // Exactly 2000 ms is still too early, whereas the pause after a chase is over at exactly 10000
  // ms.
  EXPECT_FALSE(h.MaySpot());
}

TEST_F(HunterTest, HuntingGroundsAndTheEventSpeedFlagShortenThePauseTo300) {
  struct Case {
    int32_t scene;
    int32_t eventSpeed;
    uint32_t pause;
  };
  for (const Case c : {Case{1000, 0, 10000}, Case{10611, 0, 300}, Case{10643, 0, 300}, Case{1000, 1, 300}}) {
    own->Scene = c.scene;
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    mox_HighLevelSkill->EventSpeed = c.eventSpeed;
    Tzu_Hunter &h = Hunter(4, 500, 300);
    h.LastChaseEnd = zu_NowTime;
    // Keeps the two-second limit out of the way, so the pause alone decides. Each case is then
    // tried one millisecond before its end and right at it.
    h.LastSpotCheck = 0;
    zu_NowTime += c.pause - 1;
    EXPECT_FALSE(h.MaySpot()) << c.scene;
    zu_NowTime += 1;
    EXPECT_TRUE(h.MaySpot()) << c.scene;
    zu_NowTime += 5000;
  }
  mox_HighLevelSkill.reset();
}

TEST_F(HunterTest, NoSpotWhileAboardAShipOfKind7) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Rav_BoatManager->AddShip(77, 7, "ship", 500, 300, 0, 0);
  Rav_BoatManager->AddShip(78, 3, "boat", 500, 300, 0, 0);
  Tzu_Hunter &h = Hunter(4, 500, 300);
  // Puts the last chase far enough back that only the ship can refuse.
  h.LastChaseEnd = zu_NowTime - 20000;
  zu_Role->OnBoat = 77;
  h.LastSpotCheck = 0;
  EXPECT_FALSE(h.MaySpot());
  zu_Role->OnBoat = 78;
  // Passes at the same clock time as the refusal above, so that refusal cannot have recorded a
  // spot check.
  EXPECT_TRUE(h.MaySpot());
  // The ship id is cleared before the ships themselves go.
  zu_Role->OnBoat = 0;
  Rav_BoatManager.reset();
}

TEST_F(HunterTest, SpottingSendsRequest130AndWaits) {
  Tzu_Hunter &h = Hunter(9, 500, 300);
  h.LastChaseEnd = zu_NowTime - 20000;
  h.CheckSpot();
  EXPECT_EQ(h.State, 3);
  ASSERT_FALSE(HunterRequests().empty());
  EXPECT_EQ(HunterRequests().back(), "130:9");
  // Without an answer the hunter goes back to rest after four seconds.
  Frame(4001);
  EXPECT_EQ(h.State, 0);
}

TEST_F(HunterTest, ServerCodes) {
  Tzu_Hunter &h = Hunter(3, 600, 300);
  // Moves it 50 pixels off its home, so that the return by code 4 can be seen.
  h.X = 650;
  zu_HunterManager->SetHunterState(3, 2, 0);
  EXPECT_EQ(h.State, 6);
  zu_HunterManager->SetHunterState(3, 4, 0);
  EXPECT_EQ(h.State, 0);
  EXPECT_EQ(h.X, 600) << "code 4 sends it home";
  // Code 0 hides the hunter in state 7, which it keeps until the reset below.
  zu_HunterManager->SetHunterState(3, 0, 0);
  EXPECT_EQ(h.State, 7);
  EXPECT_EQ(h.Shown, 0);
  // A chase order for a character not on the map, or an unknown hunter,
  // changes nothing.
  zu_HunterManager->SetHunterState(3, 1, 424242);
  EXPECT_EQ(h.State, 7);
  zu_HunterManager->SetHunterState(99, 2, 0);
  // Message 51 brings it home and back to rest.
  zu_HunterManager->ResetAll();
  EXPECT_EQ(h.State, 0);
  EXPECT_EQ(h.Shown, 1);
}

TEST_F(HunterTest, AHuntersTargetIsClearedWhenThatCharacterLeaves) {
  Other(200002, 650, 300);
  Tzu_Hunter &h = Hunter(5, 700, 300);
  h.SetState(1, 200002);
  ASSERT_NE(h.Target, nullptr);
  zu_ManManager->RemoveMan(200002);
  // The hunter keeps a plain pointer to its target, so it has to be cleared when the character is
  // removed; the next frame would otherwise follow it.
  EXPECT_EQ(h.Target, nullptr);
  EXPECT_EQ(h.State, 0);
  Frame(20); // nothing reads the gone character
}

TEST_F(HunterTest, AWanderPointWithoutARunLeavesTheHunterStanding) {
  // Every cell but the hunter's own is blocked.
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return !(col == 30 && row == 20); };
  // The centre of cell (30, 20), at (488, 328), the one cell left free.
  Tzu_Hunter &h = Hunter(6, 30 * 16 + 8, 20 * 16 + 8);
  h.X += 400; // outside its roam box: it heads home along a straight run
  zu_HunterManager->PathToward16(h, h.HomeX, h.HomeY, false);
  // DestX was 488 from the set-up and the hunter now stands at 888, so the equality shows that the
  // failed path search itself set the destination to where the hunter stands.
  EXPECT_EQ(h.DestX, h.X);
  EXPECT_EQ(h.DestY, h.Y);
}

} // namespace
} // namespace zu::test
