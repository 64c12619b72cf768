// One character: walking toward reported destinations, speeds, leaps, the
// records, targets and reach.
#include <gtest/gtest.h>

#include <cmath>

#include "base/le.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "support/stage_harness.h"
#include "support/step_until.h"
#include "world/people/zu_car.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/role/zu_role.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

class ManTest : public WorldTest {};

TEST_F(ManTest, AStandardWalkCoversHalfItsSpeedPerSecondOnEvenPoints) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.WalkTo(1260, 1000);
  for (int frame = 1; frame <= 50; ++frame) {
    Step(20);
    if (m.GetX() != 1260) {
      EXPECT_EQ((m.GetX() + m.GetY()) % 2, 0) << "frame " << frame;
    }
  }
  EXPECT_NEAR(m.GetX(), 1130, 1); // 1 s: 130 pixels
  EXPECT_EQ(m.Anim, 1);
  for (int frame = 0; frame < 50; ++frame)
    Step(20);
  EXPECT_EQ(m.GetX(), 1260); // 2 s: arrived
  EXPECT_EQ(m.Anim, 0);
}

// Each way of setting out walks from its own start: the position, the
// middle of the position and a reported one, or the deck point; each turns
// toward the destination and takes up the walking pose.
TEST_F(ManTest, EachWalkSetsOutFromItsOwnStartInTheWalkingPose) {
  enum Way { kWalk, kCorrected, kDeck };
  const struct {
    Way way;
    int32_t startX, startY;
  } cases[] = {{kWalk, 1000, 1000}, {kCorrected, 1100, 1050}, {kDeck, 600, 700}};
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    Tzu_Man &m = Other(7 + static_cast<int32_t>(c.way), 1000, 1000);
    m.DeckX = 600;
    m.DeckY = 700;
    m.FrameCount = 3;
    m.FrameTime = 7;
    zu_NowTime += 40;
    if (c.way == kWalk)
      m.WalkTo(1300, 900);
    else if (c.way == kCorrected)
      m.WalkWithCorrection(1200, 1100, 1300, 900);
    else
      m.WalkDeckTo(1300, 900);
    EXPECT_EQ(m.StepStartX, c.startX);
    EXPECT_EQ(m.StepStartY, c.startY);
    EXPECT_EQ(m.DestX, 1300);
    EXPECT_EQ(m.DestY, 900);
    EXPECT_EQ(m.StepStartTime, zu_NowTime);
    EXPECT_EQ(m.Facing, DirectionOfStep(c.startX, c.startY, 1300, 900));
    EXPECT_EQ(m.Anim, 1);
    EXPECT_EQ(m.FrameCount, 8);
    EXPECT_EQ(m.FrameTime, 100);
  }
}

TEST_F(ManTest, APositionIsRecomputedFromTheStepStartSoLateFramesChangeNothing) {
  Tzu_Man &a = Other(7, 1000, 1000), &b = Other(8, 1000, 1100);
  a.WalkTo(1200, 1100);
  b.WalkTo(1200, 1200);
  for (int i = 0; i < 30; ++i)
    Step(20);
  zu_NowTime -= 600;
  a.StepStartTime = b.StepStartTime = zu_NowTime; // b: one late frame instead of 30
  zu_NowTime += 600;
  Step(0);
  EXPECT_EQ(a.GetX() - 1000, b.GetX() - 1000);
}

TEST_F(ManTest, AOnePixelStepFromAnEvenPointArrives) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.WalkTo(1001, 1000);
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return m.Anim == 0; }, 50, "the one-pixel step ended"));
  EXPECT_EQ(m.GetX(), 1001);
  EXPECT_EQ(m.Anim, 0);
}

TEST_F(ManTest, ANewDestinationMidStepKeepsTheFrameAndTurnsAtOnce) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.WalkTo(1200, 1000);
  for (int i = 0; i < 25; ++i)
    Step(20);
  const uint8_t frame = m.Frame;
  EXPECT_GT(frame, 0);
  m.WalkTo(m.GetX(), 800);
  EXPECT_EQ(m.Frame, frame);
  EXPECT_EQ(m.Facing, 0);
}

TEST_F(ManTest, AStepOntoItsOwnPositionStandsNextFrame) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.WalkTo(1000, 1000);
  EXPECT_EQ(m.Anim, 1);
  Step(20);
  EXPECT_EQ(m.Anim, 0);
}

TEST_F(ManTest, ADestinationOutsideTheJumpSquareIsTakenAtOnce) {
  struct Case {
    int32_t dx, dy;
    bool jumps;
  } cases[] = {{3000, 0, true}, {2999, 0, false}, {-3000, 0, false}, {-3001, 0, true}, {0, 3000, true}};
  for (const Case &c : cases) {
    Tzu_Man &m = Other(7, 10000, 10000);
    m.WalkTo(10000 + c.dx, 10000 + c.dy);
    Step(20);
    EXPECT_EQ(m.GetX() == 10000 + c.dx && m.GetY() == 10000 + c.dy, c.jumps) << c.dx << "," << c.dy;
    zu_ManManager->RemoveMan(7);
  }
}

TEST_F(ManTest, SpeedLevels) {
  struct Case {
    uint8_t level;
    int32_t speed;
    uint32_t frameTime;
  } cases[] = {{2, 20, 100}, {0, 20, 100}, {3, 22, 100}, {20, 260, 100}, {30, 400, 65}};
  for (const Case &c : cases) {
    own->SetSpeedLevel(c.level);
    EXPECT_EQ(own->Speed, c.speed) << int(c.level);
    EXPECT_EQ(own->WalkFrameTime, c.frameTime) << int(c.level);
  }
}

TEST_F(ManTest, ALeapFliesInTheWalkingPoseForAThirdAndLandsOnTheDestination) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.Leap(1000, 1000, 1200, 1000);
  ASSERT_EQ(m.Anim, 4);
  const double flight = 1250.0 * std::fabs(m.LeapVZ);
  EXPECT_NEAR(m.LeapPoseTime, flight / 3, 1);
  Step(static_cast<uint32_t>(flight / 2));
  EXPECT_EQ(m.Anim, 4);
  EXPECT_LT(m.GetY(), 1000); // in the air
  EXPECT_EQ((m.GetX() + m.GetY()) % 2, 0);
  Step(static_cast<uint32_t>(flight / 2) + 20);
  EXPECT_EQ(m.Anim, 0);
  EXPECT_EQ(m.GetX(), 1200);
  EXPECT_EQ(m.GetY(), 1000);
}

TEST_F(ManTest, AnotherCharacterWalkingIntoABlockedCellStops) {
  // Column 70 (x 1120..1135) is blocked. With a free destination the
  // character is put there; with a blocked one it goes back a frame.
  BlockedCellTest = [](int32_t, int32_t col, int32_t) { return col == 70 || col == 90; };
  Tzu_Man &m = Other(7, 1000, 1000);
  m.WalkTo(1200, 1000);
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return m.Anim != 1; }, 500, "the walk past the free cell ended"));
  EXPECT_EQ(m.Anim, 0);
  EXPECT_EQ(m.GetX(), 1200);
  m.PlaceAt(1000, 1000, 4);
  m.WalkTo(1440, 1000);
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return m.Anim != 1; }, 500, "the walk into the blocked cell ended"));
  EXPECT_EQ(m.Anim, 0);
  EXPECT_LT(m.GetX(), 1120);
  EXPECT_GE(m.GetX(), 1100);
}

TEST_F(ManTest, RecordsNeedTheirWholeLength) {
  Tzu_Man &m = Other(7, 10, 20);
  std::string shortAppear(89, '\0'), shortState(47, '\0');
  EXPECT_THROW(m.LoadFromAppearRecord(shortAppear), ERangeError);
  EXPECT_THROW(m.LoadFromStateRecord(shortState), ERangeError);
  EXPECT_EQ(shortAppear.size(), 89u);
  EXPECT_EQ(m.GetX(), 10);
}

TEST_F(ManTest, AnAppearRecordFillsTheCharacterAndItsRecord) {
  std::string r(90, '\0');
  SetU16LE(&r[0], 512);
  SetU16LE(&r[2], 300);
  r[4] = 6;
  r[5] = 40; // a length beyond the field is clamped to 16
  std::memcpy(&r[6], "Wanderer and more", 17);
  r[45] = 3;
  r[46] = 1;
  SetU16LE(&r[53], 2000 + 15);
  r[55] = 2;
  r[89] = 30;
  std::string payload = r + "next";
  Tzu_Man &m = Other(7, 0, 0);
  m.LoadFromAppearRecord(payload);
  EXPECT_EQ(payload, "next");
  EXPECT_EQ(m.GetX(), 512);
  EXPECT_EQ(m.GetY(), 300);
  EXPECT_EQ(m.Facing, 6);
  EXPECT_EQ(m.GetName(), "Wanderer$and$mor");
  EXPECT_EQ(m.GetLook(), 3);
  EXPECT_EQ(m.GetShape(), 1);
  EXPECT_EQ(m.Goodness, 15);
  EXPECT_EQ(m.KillValue, 2);
  EXPECT_EQ(m.Speed, 400);
}

TEST_F(ManTest, ClickTargets) {
  Tzu_Man &figure = Other(150, 0, 0);
  EXPECT_EQ(ManClickTargetId(figure), -1);
  Tzu_Man &fighter = Other(5000, 0, 0);
  EXPECT_EQ(ManClickTargetId(fighter), 5000);
  EXPECT_EQ(ManTargetId(fighter), 5000);
  fighter.StateFlags = 2;
  EXPECT_EQ(ManClickTargetId(fighter), -1);
  EXPECT_EQ(ManStateTargetId(fighter), 5000);
  EXPECT_EQ(ManOwnCommandId(fighter), -1);
  EXPECT_EQ(ManClickTargetId(*own), -1);
}

TEST_F(ManTest, ToolReachCountsTheEdgeIn) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->WorkItemId = 45001; // reach 150
  zu_MapCtrl->ViewX = zu_MapCtrl->ViewY = 0;
  EXPECT_TRUE(own->InToolReach(550, 300));
  EXPECT_FALSE(own->InToolReach(551, 300));
  zu_Role->WorkItemId = 1;
  EXPECT_FALSE(own->InToolReach(400, 300));
  EXPECT_TRUE(own->InItemReach(41003, 400, 460));
  EXPECT_FALSE(own->InItemReach(41004, 400, 300));
  zu_Role.reset();
}

TEST_F(ManTest, LightsAndTheirCodes) {
  own->SetLight(4);
  EXPECT_EQ(own->LightKind, 3);
  own->SetLight(9);
  EXPECT_EQ(own->LightKind, 3);
  own->StartItemLight(37006);
  EXPECT_EQ(own->LightKind, 1);
  EXPECT_EQ(own->LightDuration, 300000u);
  Step(300001);
  EXPECT_EQ(own->LightKind, 0); // nothing renews it
}

TEST_F(ManTest, ADismountedRiderWalksAtTheStandardSpeed) {
  own->MountHorse(2);
  ASSERT_TRUE(own->Horse);
  EXPECT_EQ(own->Horse->FigureId, 20583);
  own->Mount();
  EXPECT_EQ(own->Horse->State, 3);
  own->SetSpeedLevel(40);
  own->RemoveHorse();
  EXPECT_FALSE(own->Horse);
  EXPECT_EQ(own->Riding, 0);
  EXPECT_EQ(own->Speed, 260);
}

TEST_F(ManTest, DisplayNameShowsBlankEndsAsDots) {
  Tzu_Man &m = Other(7, 0, 0);
  m.SetName(std::string("\xA1\x40") + "ab" + "\xA1\x40");
  EXPECT_EQ(m.GetDisplayName(), std::string("\xA1\xB7") + "ab" + "\xA1\xB7");
  m.SetName(" ab ");
  EXPECT_EQ(m.GetDisplayName(), "\nab\n");
}

// A horse's label starts 118 pixels over its hooves, unless it would lie on
// its rider's name plate (100 x 54 pixels from 40 left of and 118 over his
// feet): then it moves above the plate, or below it for a horse standing in
// front of him. The own horse's label is 75 rows high, another's 15.
TEST_F(ManTest, AHorsesLabelKeepsOffItsRidersNamePlate) {
  struct Case {
    const char *what;
    bool own;
    int32_t dx, dy; // the horse from its rider
    int32_t top;    // the label's first row, screen
  };
  // The rider's feet at (600, 400) of the map, the view at (100, 50): his
  // plate spans rows 232..285 on the screen.
  const Case cases[] = {
      {"own, ridden", true, 0, 0, 232 - 2 - 75},
      {"another's, ridden", false, 0, 0, 232 - 2 - 15},
      {"own, behind and left", true, -50, -38, 232 - 2 - 75},
      {"own, in front", true, 0, 40, 286 + 2},
      {"own, far off", true, 300, 0, 232},
      {"another's, beside", false, 120, 0, 232},
  };
  for (const Case &c : cases) {
    Tzu_Man &rider = c.own ? *own : Other(7, 600, 400);
    rider.X = 600;
    rider.Y = 400;
    rider.MountHorse(2);
    ASSERT_TRUE(rider.Horse);
    rider.Horse->X = 600 + c.dx;
    rider.Horse->Y = 400 + c.dy;
    EXPECT_EQ(rider.Horse->LabelTop(100, 50), c.top) << c.what;
    rider.RemoveHorse();
  }
}

// The click on a horse: another player's does nothing; the own one refuses
// in a team or with a valuable escort, asks to dismount while riding, and is
// called to its rider otherwise.
TEST_F(ManTest, AClickOnAHorseMountsOrDismountsOnlyTheOwnCharacter) {
  StageHarness harness;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Tzu_NoteForm note;
  zu_NoteForm = &note;
  Tzu_Group group(kOwnId, "g");
  struct Case {
    const char *what;
    bool own, team, riding, escort;
    uint8_t state;        // the horse's state afterwards
    const char *line;     // the refusal, or nullptr
    bool dismountRequest; // 159/2 with 2
  };
  const Case cases[] = {
      {"another's", false, false, false, false, 0, nullptr, false},
      {"in a team", true, true, false, false, 0, "组队不可骑马", false},
      {"riding", true, false, true, false, 3, nullptr, true},
      {"valuable escort", true, false, false, true, 0, "保贵重镖无法骑马", false},
      {"called", true, false, false, false, 2, nullptr, false},
  };
  for (const Case &c : cases) {
    Tzu_Man &rider = c.own ? *own : Other(7, 600, 300);
    rider.MountHorse(1);
    if (c.riding)
      rider.Mount();
    rider.Team = c.team ? &group : nullptr;
    if (c.escort)
      rider.AttachEscortCart(47085);
    note.systemLines.clear();
    harness.QueuedRequests();
    const size_t before = harness.QueuedRequests().size();
    rider.Horse->ToggleRide();
    EXPECT_EQ(rider.Horse->State, c.state) << c.what;
    EXPECT_EQ(note.systemLines.empty() ? std::string() : note.systemLines.back().text,
              c.line ? std::string(c.line) : std::string())
        << c.what;
    const std::vector<std::string> sent = harness.QueuedRequests();
    ASSERT_EQ(sent.size(), before + (c.dismountRequest ? 1 : 0)) << c.what;
    if (c.dismountRequest) {
      EXPECT_EQ(sent.back(), std::string("\x9F\x02\x02", 3));
    }
    rider.Team = nullptr;
    rider.EscortCart.reset();
    rider.RemoveHorse();
  }
  zu_NoteForm = nullptr;
  zu_MsgSender.reset();
}

// A called horse walks up to its rider and asks once to let it mount, however
// long the server takes; a rider who walks away meanwhile is followed.
TEST_F(ManTest, ACalledHorseAsksOnceToMountWhenItReachesItsRider) {
  StageHarness harness;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  own->MountHorse(1);
  Tzu_Horse &h = *own->Horse;
  h.PlaceAt(520, 300);
  h.ToggleRide();
  ASSERT_EQ(h.State, 2);
  harness.QueuedRequests();
  const size_t before = harness.QueuedRequests().size();
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return h.X == own->GetX() && h.Y == own->GetY(); }, 500,
                        "the horse at its rider"));
  // The server takes its time to answer: the horse stands and asks no more.
  for (int frame = 0; frame < 100; ++frame)
    Step(20);
  EXPECT_EQ(h.X, own->GetX());
  EXPECT_EQ(h.Y, own->GetY());
  EXPECT_EQ(h.State, 2) << "until the server's mount";
  const std::vector<std::string> sent = harness.QueuedRequests();
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back(), std::string("\x9F\x02\x01", 3));
  // Called again from afar, and the rider moves on meanwhile: the horse
  // goes on to where the rider now stands.
  h.PlaceAt(300, 300);
  h.CallToRider();
  own->PlaceAt(400, 360, 4);
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return h.X == 400 && h.Y == 360; }, 1000,
                        "the horse at its rider's new place"));
  EXPECT_EQ(h.X, 400);
  EXPECT_EQ(h.Y, 360);
  own->RemoveHorse();
  zu_MsgSender.reset();
}

// Following its rider the horse trots to the last follower place, and a far
// place is jumped to at once.
TEST_F(ManTest, AHorseFollowsToItsPlaceAndJumpsFarSteps) {
  Tzu_Man &m = Other(7, 1000, 1000);
  m.MountHorse(0);
  Tzu_Horse &h = *m.Horse;
  EXPECT_EQ(h.Name, "汗血宝马");
  EXPECT_EQ(h.SatietyMax, 1400);
  // Facing down (4) the one follower's place is (0, -34); the snap to a
  // free cell never keeps the point's own cell and takes the 16-pixel cell
  // up and left.
  m.WalkTo(1000, 1200);
  EXPECT_EQ(h.State, 1);
  EXPECT_EQ(h.DestX, 1000 - 16);
  EXPECT_EQ(h.DestY, 1200 - 34 - 16);
  ASSERT_TRUE(StepUntil([&] { Step(20); }, [&] { return h.State != 1; }, 1000, "the trotting horse stopped"));
  EXPECT_EQ(h.State, 0);
  EXPECT_EQ(h.Y, 1150);
  h.FollowTo(1000, 5000);
  Step(20);
  EXPECT_EQ(h.Y, h.DestY) << "3000 pixels or more: jumped";
  EXPECT_EQ(h.State, 0);
}

// The way covered is added to the start before it is cut to a pixel: a
// horse trotting toward smaller coordinates is not held a pixel behind (which
// would also flip the odd-sum rule).
TEST_F(ManTest, AHorseStepIsCutAfterTheStartIsAdded) {
  Tzu_Man &m = Other(7, 3700, 1001);
  m.Speed = 80; // the horse trots at 100
  m.MountHorse(0);
  Tzu_Horse &h = *m.Horse;
  h.PlaceAt(3700, 1001);
  h.StepStartX = 3700;
  h.StepStartY = 1001;
  h.DestX = 3600;
  h.DestY = 1001;
  h.StepStartTime = zu_NowTime;
  h.State = 1;
  zu_NowTime += 450; // 22.5 pixels: 3677.5 is cut to 3677, and 3677 + 1001 is even
  h.Update();
  EXPECT_EQ(h.X, 3677);
  EXPECT_EQ(h.Y, 1001);
  EXPECT_EQ(h.StepStartX, 3700) << "no re-base";
  EXPECT_EQ(h.State, 1);
}

// Across servers the home server's name, cut to six bytes, stands in front.
TEST_F(ManTest, AcrossServersTheHomeServerNameComesFirst) {
  Tzu_Man &m = Other(7, 0, 0);
  m.SetName("ab");
  m.ServerName = "longserver";
  zu_Commute = std::make_unique<Tzu_Commute>();
  // The second server's first scene blocks a further transfer and keeps
  // the mode; a masked competition hides the server.
  struct Case {
    bool second, blocked, masked;
    const char *shown;
  };
  const Case cases[] = {{false, false, false, "ab"},
                        {true, false, false, "longse ab"},
                        {true, true, false, "longse ab"},
                        {true, true, true, "ab"}};
  for (const Case &c : cases) {
    zu_Commute->useSecondSocket = c.second;
    zu_Commute->transferBlocked = c.blocked;
    zu_Commute->tournamentFlag = c.masked ? 1 : 0;
    EXPECT_EQ(m.GetDisplayName(), c.shown) << c.second << c.blocked << c.masked;
  }
  zu_Commute.reset();
}

} // namespace
} // namespace zu::test
