// The top-ten boards (57), the server's lists (115, 121, 144), the answer to
// a map event that waited for the server (125), the price of resting (139),
// the data-file check value (142) and the map markers (149).
#include "economy_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_listunit.h"
#include "items/windows/thob_mapform.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "support/scoped_value.h"

namespace zu::test {
namespace {

class SmallRequests : public EconomyMessagesTest {
protected:
  void TearDown() override {
    if (Rav_TenBoard) {
      zu_MenuHandler->UnregisterForm(Rav_TenBoard);
      delete Rav_TenBoard; // clears its global
    }
    Dul_Event.reset();
    EconomyMessagesTest::TearDown();
  }
  static std::string Entry(const std::string &name, int64_t value) {
    Bytes b;
    b.u8(static_cast<int>(name.size())).raw(name);
    for (int i = 0; i < 8; ++i)
      b.u8(static_cast<int>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    return b;
  }
};

TEST_F(SmallRequests, ATopTenBoardWithThreeEntriesEmptiesTheOtherSeven) {
  EXPECT_TRUE(Dispatch(57, Bytes().u8(1).raw(Entry("甲", 9000000000LL)).raw(Entry("乙", 20)).raw(Entry("丙", 3))));
  ASSERT_NE(Rav_TenBoard, nullptr);
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(Rav_TenBoard));
  EXPECT_TRUE(Rav_TenBoard->Visible);
  EXPECT_EQ(Rav_TenBoard->Names[0], "甲");
  EXPECT_EQ(Rav_TenBoard->Values[0], 9000000000LL);
  EXPECT_EQ(Rav_TenBoard->Names[2], "丙");
  EXPECT_EQ(Rav_TenBoard->Values[2], 3);
  for (std::size_t i = 3; i < 10; ++i) {
    EXPECT_TRUE(Rav_TenBoard->Names[i].empty()) << i;
    EXPECT_EQ(Rav_TenBoard->Values[i], 0) << i;
  }
  // While the board is open another one is ignored.
  TRav_TenBoard *open = Rav_TenBoard;
  EXPECT_TRUE(Dispatch(57, Bytes().u8(2).raw(Entry("丁", 1))));
  EXPECT_EQ(Rav_TenBoard, open);
  EXPECT_EQ(Rav_TenBoard->Names[0], "甲");
}

TEST_F(SmallRequests, AnUnknownBoardOpensNoWindow) {
  EXPECT_FALSE(Dispatch(57, Bytes().u8(0).raw(Entry("甲", 1))));
  EXPECT_EQ(Rav_TenBoard, nullptr);
}

TEST_F(SmallRequests, ServerListsAreHandledWholeAndRefusedCut) {
  // A name of 4 bytes, then (bounties only) its amount.
  const std::string name = std::string(1, '\x04') + "Lina";
  EXPECT_TRUE(Dispatch(115, name + std::string(4, '\0')));
  EXPECT_TRUE(Dispatch(121, name));
  EXPECT_TRUE(Dispatch(144, name));
  for (uint8_t id : {115, 121, 144})
    EXPECT_FALSE(Dispatch(id, "\x09"
                              "cut"))
        << int(id);
}

TEST_F(SmallRequests, ThePriceOfRestingIsAskedAndTheEventWaitsForTheAnswer) {
  Dul_Event = std::make_unique<TDul_EventPack>();
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  EXPECT_TRUE(Dispatch(139, Bytes().i32(250)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "休息要花银两 250 ,要休息吗?");
  EXPECT_EQ(zu_OKCancelForm->Tag, 0);
  EXPECT_TRUE(Dul_Event->CloseFight);
  zu_OKCancelForm->Cancel();
  EXPECT_FALSE(Dul_Event->CloseFight);
  zu_SceneCtrl.reset();
}

TEST_F(SmallRequests, TheCheckValueRequestIsAnsweredWithItsMethod) {
  EXPECT_TRUE(Dispatch(142, Bytes().u8(2)));
  const auto q = Queued();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.back().substr(0, 2), Bytes().u8(116).u8(2).s);
  EXPECT_EQ(q.back().size(), 2u + 68u);
}

TEST_F(SmallRequests, EventAnswersByValue) {
  Dul_Event = std::make_unique<TDul_EventPack>();
  const struct {
    std::string payload;
    bool clearsWait;
    std::vector<std::string> sent;
  } cases[] = {
      {Bytes().i32(70000), true, {}}, // above 65535: only the waiting flag
      {Bytes().i32(-2), false, {}},   // a negative value: no change
      // Empty: refused with the value 0; with no further event to try the
      // empty list is confirmed too, which closes the dialogue state again.
      {"", true, {Bytes().u8(36).u8(5).u8(1), Bytes().u8(36).u8(5).u8(1)}},
      {Bytes().i32(3), true, {Bytes().u8(36).u8(5).u8(1), Bytes().u8(36).u8(5).u8(1)}},
  };
  for (const auto &c : cases) {
    zu_Commute->ClearQueues();
    Dul_Event->AwaitingServer = true;
    Dul_Event->Busy = true;
    EXPECT_TRUE(Dispatch(125, c.payload));
    EXPECT_EQ(!Dul_Event->AwaitingServer, c.clearsWait) << c.payload.size();
    EXPECT_EQ(Queued(), c.sent) << c.payload.size();
  }
}

TEST_F(SmallRequests, MapMarkersAtMostTenAndTheRegionMapTakesThem) {
  Dul_MapForm = std::make_unique<TDul_MapForm>();
  THob_MapForm regionMap;
  const ScopedValue<THob_MapForm *> shown(Hob_MapForm, &regionMap);
  // The own character stands on region 1; the markers lie on its scenes
  // 1300 + i, but marker 1 is empty.
  regionMap.OwnRegion = 1;
  Bytes eleven;
  for (int i = 0; i < 11; ++i)
    eleven.u16(i == 1 ? 0 : 1300 + i).u16(10 * i).u16(20 * i);
  EXPECT_TRUE(Dispatch(149, eleven));
  EXPECT_EQ(Dul_MapForm->MarkCount, 10);
  EXPECT_EQ(Dul_MapForm->Marks[9].Scene, 1309);
  // The empty marker has no mark on the region map; scene 1302 is place 2.
  EXPECT_EQ(regionMap.TeamMarks[1].X, 0);
  EXPECT_EQ(regionMap.TeamMarks[2].X, 311 + 2);
  EXPECT_TRUE(Dispatch(149, Bytes().u16(1).u16(2).u8(3)));
  EXPECT_EQ(Dul_MapForm->MarkCount, 0);
  EXPECT_EQ(regionMap.TeamMarks[2].X, 0);
  Dul_MapForm.reset();
}

} // namespace
} // namespace zu::test
