// Items on the ground in the map view's list, stall goods, and bursts of
// items that fly onto the ground.
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "world/thob_gushitem.h"
#include "world/zu_gditem.h"
#include "world/zu_npc.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

class GroundItemsTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
  }
  void TearDown() override {
    Hob_GushItemMrg.reset();
    RO_Fight.reset();
    zu_NPCManager.reset();
    zu_GdItemManager.reset();
    WorldTest::TearDown();
  }
  // The objects the map view lists this frame.
  std::vector<TObject *> Listed() {
    zu_MapCtrl->ClearDrawList();
    zu_GdItemManager->AddVisibleToDrawList(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    if (Hob_GushItemMrg)
      Hob_GushItemMrg->AddVisibleToDrawList(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    std::vector<TObject *> out;
    for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i)
      out.push_back(zu_MapCtrl->Entry(i).Object);
    return out;
  }
  static std::string Burst(uint8_t kind, uint16_t x, uint16_t y,
                           const std::vector<std::array<uint16_t, 4>> &items) { // id, value, tx, ty
    std::string m(1, static_cast<char>(kind));
    PutU16LE(m, x);
    PutU16LE(m, y);
    for (const auto &i : items) {
      PutU16LE(m, i[0]);
      PutU16LE(m, i[1]);
      m += '\x03'; // quality
      PutU16LE(m, i[2]);
      PutU16LE(m, i[3]);
    }
    return m;
  }
  // Frames of 50 ms, stepping the burst, until it is gone (at most n).
  int32_t FlyUntilLanded(int32_t n) {
    int32_t frames = 0;
    while (Hob_GushItemMrg && frames < n) {
      zu_NowTime += 50;
      Hob_GushItemMrg->StepAll();
      ++frames;
    }
    return frames;
  }
};

TEST_F(GroundItemsTest, AnItemWaitingForThePickUpIsNotListedUntilRefused) {
  Tzu_GroundItem *near = zu_GdItemManager->AddItem(28001, 4, 450, 320, 0);
  Tzu_GroundItem *far = zu_GdItemManager->AddItem(28002, 4, 2000, 2000, 0); // out of view
  ASSERT_TRUE(near && far);
  zu_MapCtrl->CenterOn(400, 300);
  EXPECT_EQ(Listed(), std::vector<TObject *>{near});
  zu_GdItemManager->MarkPickUpRequested(*near);
  EXPECT_EQ(near->State, 1);
  EXPECT_TRUE(Listed().empty());
  zu_GdItemManager->RevertPickUp(28001, 4, 0, 450, 320);
  EXPECT_EQ(Listed(), std::vector<TObject *>{near});
}

TEST_F(GroundItemsTest, StallGoodsAreFoundAndRemovedByKey) {
  zu_GdItemManager->AddKeyedItem(28001, 1, 21, 555, 200, 100, 100);
  zu_GdItemManager->AddKeyedItem(28002, 1, 22, 555, 200, 110, 100);
  Tzu_GroundItem *lying = zu_GdItemManager->AddItem(28003, 1, 120, 100, 0);
  zu_GdItemManager->AddKeyedItem(28004, 1, 21, 777, 200, 130, 100);
  EXPECT_EQ(zu_GdItemManager->FindKeyed(555, 2), 1);
  EXPECT_EQ(zu_GdItemManager->FindKeyed(777, 2), -1);
  zu_GdItemManager->RemoveKeyed(555, 2);
  EXPECT_EQ(zu_GdItemManager->FindKeyed(555, 2), -1);
  EXPECT_EQ(zu_GdItemManager->FindKeyed(555, 1), 0);
  zu_GdItemManager->RemoveKeyed(777, -1);
  EXPECT_EQ(zu_GdItemManager->usedCount, 3) << "one past the last item left";
  zu_GdItemManager->RemoveKeyed(555, -1);
  EXPECT_EQ(zu_GdItemManager->IndexOf(lying), 2);
  EXPECT_EQ(zu_GdItemManager->liveCount, 1);
}

TEST_F(GroundItemsTest, TheOwnRefusedDropGoes) {
  zu_GdItemManager->AddKeyedItem(28001, 4, 16, -1, 2, 100, 100);
  zu_GdItemManager->RemoveOwnPendingDrop(28001, 4, 1); // another quality
  EXPECT_EQ(zu_GdItemManager->liveCount, 1);
  zu_GdItemManager->RemoveOwnPendingDrop(28001, 4, 2);
  EXPECT_EQ(zu_GdItemManager->liveCount, 0);
}

TEST_F(GroundItemsTest, ANearTargetLandsAtTheNextStep) {
  HandleItemBurst(Burst(0, 500, 500, {{28001, 2, 502, 501}}));
  ASSERT_TRUE(Hob_GushItemMrg);
  EXPECT_EQ(Hob_GushItemMrg->Items[0]->Landed, 1);
  Hob_GushItemMrg->StepAll();
  EXPECT_FALSE(Hob_GushItemMrg) << "the burst frees itself";
  ASSERT_EQ(zu_GdItemManager->liveCount, 1);
  EXPECT_GE(zu_GdItemManager->Find(28001, 2, 3, 502, 501, 0), 0);
}

TEST_F(GroundItemsTest, AThrowStraightUpRisesAndFallsAlongItsArc) {
  HandleItemBurst(Burst(0, 500, 500, {{28001, 2, 500, 300}}));
  THob_GushItem &item = *Hob_GushItemMrg->Items[0];
  int32_t highest = 0;
  int32_t lastY = 500;
  while (Hob_GushItemMrg && item.Landed == 0) {
    zu_NowTime += 50;
    Hob_GushItemMrg->StepAll();
    if (!Hob_GushItemMrg)
      break;
    EXPECT_EQ(item.X, 500);
    EXPECT_LE(item.Y, lastY) << "moves up the screen";
    lastY = item.Y;
    highest = std::min(highest, item.Height);
  }
  EXPECT_LE(highest, -50) << "the arc reached its peak";
  EXPECT_GE(zu_GdItemManager->Find(28001, 2, 3, 500, 300, 0), 0);
}

TEST_F(GroundItemsTest, ABurstLandsEveryItemAndANewBurstStartsAfresh) {
  HandleItemBurst(Burst(0, 500, 500, {{28001, 1, 700, 600}, {28002, 1, 300, 450}, {28003, 1, 520, 700}}));
  zu_MapCtrl->CenterOn(500, 500);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_LT(FlyUntilLanded(1000), 1000);
  EXPECT_FALSE(Hob_GushItemMrg);
  EXPECT_EQ(zu_GdItemManager->liveCount, 3);
  EXPECT_GE(zu_GdItemManager->Find(28002, 1, 3, 300, 450, 0), 0);
  HandleItemBurst(Burst(0, 500, 500, {{28004, 1, 600, 500}}));
  ASSERT_TRUE(Hob_GushItemMrg);
  EXPECT_EQ(Hob_GushItemMrg->UsedCount, 1);
}

TEST_F(GroundItemsTest, TheServerTakingAFlyingItemStopsIt) {
  HandleItemBurst(Burst(0, 500, 500, {{28001, 1, 700, 600}, {28002, 1, 300, 450}}));
  zu_GdItemManager->RemoveFromServer(28001, 1, 3, 700, 600);
  EXPECT_EQ(Hob_GushItemMrg->Items[0]->InUse, 0);
  FlyUntilLanded(1000);
  EXPECT_EQ(zu_GdItemManager->liveCount, 1);
  EXPECT_LT(zu_GdItemManager->Find(28001, 1, 3, 700, 600, 0), 0);
}

TEST_F(GroundItemsTest, ABurstTakesAtMost1999Items) {
  std::vector<std::array<uint16_t, 4>> items(2100, {28001, 1, 600, 600});
  HandleItemBurst(Burst(0, 500, 500, items));
  EXPECT_EQ(Hob_GushItemMrg->UsedCount, 1999);
  // A cut record at the end is not read.
  Hob_GushItemMrg.reset();
  std::string cut = Burst(0, 500, 500, {{28001, 1, 600, 600}});
  cut += "\x01\x02\x03";
  HandleItemBurst(cut);
  EXPECT_EQ(Hob_GushItemMrg->UsedCount, 1);
}

TEST_F(GroundItemsTest, DuringABattleABurstShowsTheTreasureNpcButThrowsNothing) {
  Tzu_NPC *treasure = zu_NPCManager->Get(zu_NPCManager->AddNpc(1, 38708, "宝箱"));
  treasure->Shown = 0;
  RO_Fight = std::make_unique<TRO_Fight>();
  HandleItemBurst(Burst(1, 640, 480, {{28001, 1, 700, 600}}));
  EXPECT_EQ(treasure->Shown, 1);
  EXPECT_EQ(treasure->X, 640);
  EXPECT_EQ(Hob_GushItemMrg->UsedCount, 0);
  RO_Fight.reset();
  // After the battle the next burst of the treasure hides it when done.
  HandleItemBurst(Burst(1, 640, 480, {{28001, 1, 642, 480}}));
  Hob_GushItemMrg->StepAll();
  EXPECT_FALSE(Hob_GushItemMrg);
  EXPECT_EQ(treasure->Shown, 0);
}

} // namespace
} // namespace zu::test
