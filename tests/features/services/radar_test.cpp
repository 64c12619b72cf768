// The resource radar and the authorised-workers window: the readings of
// message 189 (sub-codes 1, 2, 5 and 9), what the radar paints at each
// distance, its claim and give-up answers (160/2), and authorising one more
// worker.
#include <string>
#include <vector>

#include "dispatch/zu_dispatch.h"
#include "features/services/tmox_radar.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "hud/hud_fixture.h"
#include "world/people/zu_group.h"

namespace zu::test {
namespace {

// Feeds message 189 payloads through the message table, then reads the radar or the workers
// window, paints it on a recording canvas and clicks its buttons. A sub-code 1 reading opens the
// radar or updates the open one, sub-code 5 sets a new distance, the object list of sub-code 2 can
// close it and sub-code 9 opens the workers window. The buttons' visibility is settled while
// painting, so tests paint after a reading or a time step before looking at them.
class Radar : public HudTest {
protected:
  void TearDown() override {
    if (mox_Radar)
      mox_Radar->CloseAndFree();
    if (mox_PermitWorkerForm)
      mox_PermitWorkerForm->CloseAndFree();
    Frame();
    HudTest::TearDown();
  }
  static bool M189(const std::string &payload) {
    return GuardedDispatch(MessageTable(), *zu_StageCtrl, 189, payload, -1);
  }
  // 189/1 with result 1: distance, direction, area.
  static bool Reading(int distance, int direction, int area) {
    // The area id goes low byte first: 0x1234 as 34 12.
    return M189(BytesOf({1, 1, distance, direction, area & 0xFF, area >> 8}));
  }
  // The pictures drawn by the radar during one paint.
  std::vector<PictureCall> PaintOnce() {
    // Emptied first, so that the result holds this paint's pictures and no earlier ones.
    canvas.pictures.clear();
    mox_Radar->Paint();
    return canvas.pictures;
  }
  bool Drew(const std::vector<PictureCall> &calls, const char *name) {
    const int32_t index = canvas.PictureIndex(name);
    for (const PictureCall &c : calls)
      if (c.index == index)
        return true;
    return false;
  }
  // Runs the opening flashes out so the sweep shows.
  void PastTheOpening() {
    // SweepCount rises through painting, so each round moves the clock past the 400 ms flash time
    // and paints once.
    while (mox_Radar->SweepCount < Tmox_Radar::kOpeningFlashes) {
      Advance(401);
      PaintOnce();
    }
  }
};

TEST_F(Radar, AReadingOpensTheRadarAndPointsTheMark) {
  ASSERT_TRUE(Reading(3, 5, 0x1234));
  ASSERT_NE(mox_Radar, nullptr);
  EXPECT_TRUE(mh().IsRegistered(mox_Radar));
  EXPECT_EQ(mox_Radar->Distance, 3);
  EXPECT_EQ(mox_Radar->AreaId, 0x1234);
  EXPECT_EQ(mox_Radar->OpenTime, zu_NowTime);
  // Direction 5 picks the part of the picture at 5 x 41 = 205, 41 wide.
  EXPECT_EQ(mox_Radar->DirectionRect.Left, 205);
  EXPECT_EQ(mox_Radar->DirectionRect.Right, 246);
  EXPECT_EQ(mox_Radar->DirectionRect.Bottom, 41);
  EXPECT_EQ(mox_Radar->DirectionX, 30);
  EXPECT_EQ(mox_Radar->DirectionY, 54);
  // The mark flashes every 400 ms at its place, over the dial.
  Advance(401);
  const std::vector<PictureCall> calls = PaintOnce();
  ASSERT_FALSE(calls.empty());
  // The mark is the last picture drawn, which puts it over the dial; its place is added to 690,
  // 344, giving 720, 398.
  const PictureCall &mark = calls.back();
  EXPECT_EQ(mark.index, canvas.PictureIndex("radar01"));
  EXPECT_EQ(mark.src.Left, 205);
  EXPECT_EQ(mark.x, 690 + 30);
  EXPECT_EQ(mark.y, 344 + 54);
  // A direction outside 1..8 keeps the mark.
  ASSERT_TRUE(Reading(3, 9, 0x1234));
  EXPECT_EQ(mox_Radar->DirectionX, 30);
}

TEST_F(Radar, ButtonsFollowTheDistanceAndTheTimeSinceTheReading) {
  ASSERT_TRUE(Reading(0, 1, 7));
  std::vector<PictureCall> calls = PaintOnce();
  EXPECT_TRUE(mox_Radar->ClaimButton->Visible);
  EXPECT_TRUE(mox_Radar->GiveUpButton->Visible);
  EXPECT_FALSE(Drew(calls, "UnApp"));
  ASSERT_TRUE(Reading(3, 1, 7));
  calls = PaintOnce();
  EXPECT_FALSE(mox_Radar->ClaimButton->Visible);
  EXPECT_FALSE(mox_Radar->GiveUpButton->Visible);
  EXPECT_TRUE(Drew(calls, "UnApp"));
  EXPECT_TRUE(Drew(calls, "UnCan"));
  // The limit itself is still too early; one ms more shows the button.
  Advance(Tmox_Radar::kGiveUpAfterMs);
  PaintOnce();
  EXPECT_FALSE(mox_Radar->GiveUpButton->Visible);
  Advance(1);
  calls = PaintOnce();
  EXPECT_TRUE(mox_Radar->GiveUpButton->Visible);
  EXPECT_FALSE(mox_Radar->ClaimButton->Visible);
  EXPECT_FALSE(Drew(calls, "UnCan"));
  // A new reading starts the five minutes again.
  ASSERT_TRUE(Reading(3, 1, 7));
  PaintOnce();
  EXPECT_FALSE(mox_Radar->GiveUpButton->Visible);
}

TEST_F(Radar, TheSweepColourFollowsTheDistance) {
  ASSERT_TRUE(Reading(5, 2, 7));
  // The sweep is not shown during the opening flashes. They are run out once, as the readings in
  // the loop go to the same radar and leave SweepCount standing.
  PastTheOpening();
  const struct {
    int distance;
    const char *sweep;
  } cases[] = {{0, "radarR"}, {1, "radarR"}, {2, "radarY"}, {3, "radarY"}, {4, "radarG"}, {5, "radarG"}};
  for (const auto &c : cases) {
    ASSERT_TRUE(Reading(c.distance, 2, 7));
    Advance(1);
    EXPECT_TRUE(Drew(PaintOnce(), c.sweep)) << c.distance;
  }
  // Later readings do not repeat the opening.
  EXPECT_GE(mox_Radar->SweepCount, Tmox_Radar::kOpeningFlashes);
}

TEST_F(Radar, ADistanceOutsideTheTableReadsAsFar) {
  ASSERT_TRUE(Reading(200, 2, 7));
  // 200 here and 77 below, by the other sub-code, both end as the highest distance, 5.
  EXPECT_EQ(mox_Radar->Distance, 5);
  ASSERT_TRUE(M189(BytesOf({5, 77})));
  EXPECT_EQ(mox_Radar->Distance, 5);
  ASSERT_TRUE(M189(BytesOf({5, 1})));
  EXPECT_EQ(mox_Radar->Distance, 1);
  PastTheOpening();
  Advance(1);
  EXPECT_TRUE(Drew(PaintOnce(), "radarR"));
}

TEST_F(Radar, ClaimAndGiveUpAnswerForTheArea) {
  ASSERT_TRUE(Reading(0, 1, 0x0102));
  zu_Commute->ClearQueues();
  mox_Radar->ClaimButton->OnClick();
  mox_Radar->GiveUpButton->OnClick();
  // Area 0x0102 goes out as 2, 1; the last byte is 1 for the claim and 2 for giving up. The second
  // click still finds the radar, so claiming does not close it.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{BytesOf({160, 2, 2, 1, 1}), BytesOf({160, 2, 2, 1, 2})}));
}

TEST_F(Radar, TheOwnAreaInTheObjectListClosesTheRadar) {
  MakeOwnRole(10001);
  ASSERT_TRUE(Reading(0, 1, 9));
  const auto record = [](int32_t owner, int area) {
    std::string r = BytesOf({0x79, 0xE6});
    PutI32LE(r, owner);
    r += BytesOf({area & 0xFF, area >> 8, 10, 0, 10, 0, 0});
    return r;
  };
  // Another's area of that id and the own area of another id leave it.
  ASSERT_TRUE(M189(BytesOf({2}) + record(20001, 9) + record(10001, 8)));
  EXPECT_NE(mox_Radar, nullptr);
  // Owner and area both match now, and the radar goes.
  ASSERT_TRUE(M189(BytesOf({2}) + record(10001, 9)));
  EXPECT_EQ(mox_Radar, nullptr);
}

TEST_F(Radar, WorkersListTheKnownNamesOnceEvenWhenRepeated) {
  const auto workers = [](std::initializer_list<int32_t> ids) {
    std::string p = BytesOf({9, 5, 0});
    for (int32_t id : ids)
      PutI32LE(p, id);
    return p;
  };
  ASSERT_TRUE(M189(workers({20001, 777, 20002})));
  ASSERT_NE(mox_PermitWorkerForm, nullptr);
  EXPECT_EQ(mh().ModalForm, mox_PermitWorkerForm);
  // Nobody of id 777 is known here, so that id gives no name.
  EXPECT_EQ(mox_PermitWorkerForm->WorkerNames, (std::vector<std::string>{"阿飞", "Lina"}));
  ASSERT_TRUE(M189(workers({20001, 777, 20002})));
  EXPECT_EQ(mox_PermitWorkerForm->WorkerNames, (std::vector<std::string>{"阿飞", "Lina"}));
  // Past four ids the rest is not read.
  AddPlayer(20003, "老五");
  // 20003 has a name by now, so its absence shows that the fifth id was dropped and not merely
  // unknown.
  ASSERT_TRUE(M189(workers({20001, 20002, 777, 778, 20003})));
  EXPECT_EQ(mox_PermitWorkerForm->WorkerNames, (std::vector<std::string>{"阿飞", "Lina"}));
  canvas.texts.clear();
  mox_PermitWorkerForm->Render(mh());
  ASSERT_GE(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[0].text, "资源区授权人员");
  EXPECT_EQ(canvas.texts[2].y, 200 + 50 + 33);
  EXPECT_EQ(canvas.texts[2].maxWidth, 4 * 9);
}

TEST_F(Radar, AuthorisingPicksAPlayerUnlessInATeam) {
  ASSERT_TRUE(M189(BytesOf({9, 5, 0})));
  mox_PermitWorkerForm->OkButton->OnClick();
  EXPECT_EQ(mox_PermitWorkerForm, nullptr);
  EXPECT_TRUE(static_cast<bool>(zu_Cursor->PickCallback));
  EXPECT_EQ(zu_Cursor->Shape, 6);
  // Clears the pick, so that the check after the refused click cannot see the earlier callback.
  zu_Cursor->Reset();
  Frame();

  Tzu_Group team(10001, "少侠");
  Own().Team = &team;
  ASSERT_TRUE(M189(BytesOf({9, 5, 0})));
  mox_PermitWorkerForm->OkButton->OnClick();
  // The team is a local, so the own character lets go of it as soon as the click is done.
  Own().Team = nullptr;
  EXPECT_EQ(LastSystemText(), "组队中 无法授权");
  EXPECT_FALSE(static_cast<bool>(zu_Cursor->PickCallback));
  EXPECT_EQ(mox_PermitWorkerForm, nullptr);
}

} // namespace
} // namespace zu::test
