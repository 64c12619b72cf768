// The placed map objects: the manager's slots and messages (campfires, sand
// castles, the wish tree, resource areas, stalls), its occupancy answers,
// the objects' clicks, the roasting window and the learning-point
// conversion.
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "dispatch/world_messages_fixture.h"
#include "features/sea/tclrlearnpt.h"
#include "features/sea/tnal_inquiredepotform.h"
#include "features/sea/trav_barbecue.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/item_cell_tips.h"
#include "world/map/zu_mapctrl.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role_workstate.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

class PlacedObjects : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 3001;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    zu_Commute->ClearQueues();
    zu_NowTime = 100000;
    MakeItemTable({{58108, 20},
                   {48035, 20},
                   {63524, 20},
                   {30001, 20},
                   {44051, 34},
                   {44052, 34},
                   {44053, 34},
                   {44054, 34},
                   {44055, 34},
                   {44056, 34},
                   {44057, 34},
                   {44058, 34},
                   {44059, 34},
                   {44060, 34},
                   {44061, 34}});
  }
  void TearDown() override {
    if (Rav_Barbecue)
      Rav_Barbecue->Close();
    TClrLearnPt::Close();
    FreeItemNpcManager();
    zu_OrgManager.reset();
    zu_MenuHandler.reset();
    zu_CommandForm.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  TRav_ItemNpcManager &M() { return *Rav_ItemNpcManager; }
  TRav_ItemNpc *Find(int32_t id, int32_t kind) {
    return Rav_ItemNpcManager ? M().ObjectAt(M().IndexOfObject(id, kind)) : nullptr;
  }
  static std::string Req(int id, int sub, const std::string &data) {
    return std::string(1, static_cast<char>(id)) + std::string(1, static_cast<char>(sub)) + data;
  }
  void Msg184(const std::string &p) { ASSERT_TRUE(Dispatch(184, p)); }
  void GiveItem(int32_t bag, int32_t index, uint16_t id, uint8_t state = 0) {
    TRoleItemEntry &e = zu_Role->Bags[bag][index];
    e.ItemId = id;
    e.Value = 1;
    e.Extra = 200;
    e.Filled = 1;
    e.State = state;
    zu_Role->UsedCount[bag] = std::max(zu_Role->UsedCount[bag], index + 1);
    ++zu_Role->ItemCount[bag];
  }
};

// ---- slots and messages ----

TEST_F(PlacedObjects, CampfireMessagesAddChangeAndRemove) {
  // Two campfires, then the first again: it is not added twice; a grill
  // content of 0 means none.
  Msg184(Bytes().u8(20).i32(7).u16(500).u16(400).u8(0).u8(1).i32(8).u16(600).u16(400).u8(3).u8(0));
  Msg184(Bytes().u8(20).i32(7).u16(900).u16(900).u8(2).u8(2));
  ASSERT_NE(Find(7, 1), nullptr);
  EXPECT_EQ(M().HighWater, 2);
  TRav_ItemNpc &a = *Find(7, 1);
  EXPECT_EQ(a.X, 448);
  EXPECT_EQ(a.Y, 324);
  EXPECT_EQ(a.SubKind, 255);
  EXPECT_EQ(a.Stage, 3); // medium fire: glow 3
  EXPECT_EQ(Find(8, 1)->Stage, 2);
  // 21 adds a fire without grill; 22 puts an empty grill on, 24 food.
  Msg184(Bytes().u8(21).i32(9).u16(100).u16(100));
  EXPECT_EQ(Find(9, 1)->SubKind, 255);
  Msg184(Bytes().u8(22).i32(9));
  EXPECT_EQ(Find(9, 1)->SubKind, 1);
  Msg184(Bytes().u8(24).i32(9).u8(0));
  EXPECT_EQ(Find(9, 1)->SubKind, 255);
  // A fire state set later: 0 gives glow size 1 (an added one had 2).
  Msg184(Bytes().u8(23).i32(8).u8(0));
  EXPECT_EQ(Find(8, 1)->Stage, 1);
  Msg184(Bytes().u8(23).i32(8).u8(1));
  EXPECT_EQ(Find(8, 1)->Stage, 3);
  // Removing the highest slot lowers the mark past the free slot below.
  Msg184(Bytes().u8(25).i32(8));
  Msg184(Bytes().u8(25).i32(9));
  EXPECT_EQ(M().HighWater, 1);
  Msg184(Bytes().u8(25).i32(12345)); // absent: nothing
  EXPECT_EQ(M().HighWater, 1);
}

TEST_F(PlacedObjects, SlotsRunOutAtTwoThousandFiveHundred) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  for (int32_t i = 0; i < TRav_ItemNpcManager::kSlots; ++i)
    ASSERT_EQ(m.AddObject(i + 1, 1, 100, 100, 255, 0), i);
  EXPECT_EQ(m.FirstFreeSlot(), -1);
  EXPECT_EQ(m.AddObject(99999, 1, 100, 100, 255, 0), -1);
  // Only the placed kinds are ever made.
  FreeItemNpcManager();
  EXPECT_EQ(EnsureItemNpcManager().AddObject(1, 2, 100, 100, 0, 0), -1);
}

TEST_F(PlacedObjects, SandCastlesBuildUpAndFinish) {
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5))->name = "青龙会";
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(6))->name = "白虎堂";
  Known(kOwnId, "自己").orgId = 5;
  Known(200, "甲").orgId = 5;
  Known(300, "乙").orgId = 6;
  // A list that repeats a castle adds a second one.
  Msg184(Bytes().u8(90).i32(200).u16(1000).u16(1000).u8(1).u8(10).i32(300).u16(2000).u16(1000).u8(2).u8(50));
  Msg184(Bytes().u8(90).i32(300).u16(2000).u16(1000).u8(2).u8(50));
  EXPECT_EQ(M().HighWater, 3);
  TRav_ItemNpc &mine = *Find(200, 6);
  TRav_ItemNpc &theirs = *Find(300, 6);
  EXPECT_EQ(mine.Label, "青龙会");
  EXPECT_EQ(mine.Declined, 1);
  EXPECT_EQ(mine.Stage, 1);
  EXPECT_EQ(theirs.Stage, 3);
  // 100 starts the effect of another organisation's castle only.
  Msg184(Bytes().u8(91).i32(300).u8(100));
  Msg184(Bytes().u8(91).i32(200).u8(100));
  EXPECT_EQ(theirs.EffectOn, 1);
  EXPECT_EQ(theirs.ValueChange, 50);
  EXPECT_EQ(theirs.Stage, 6);
  EXPECT_EQ(mine.EffectOn, 0);
  // A removal during the effect is ignored.
  Msg184(Bytes().u8(93).i32(300));
  EXPECT_NE(Find(300, 6), nullptr);
  // The completion notice of a castle not on the map still tells the chat.
  Msg184(Bytes().u8(95).i32(400).i32(1234));
  EXPECT_EQ(LastChat(), "");
  Known(400, "丙");
  Msg184(Bytes().u8(95).i32(400).i32(1234));
  EXPECT_EQ(LastChat(), "<沙堡讯息>丙堆好沙堡，目前组织累计沙堡数为12个");
  // The effect runs from step 13 to 22 (80 ms each) and then the castle
  // leaves the map; the second castle of the builder stays.
  for (int i = 0; i < 12; ++i) {
    zu_NowTime += 81;
    M().Run();
  }
  ASSERT_NE(Find(300, 6), nullptr);
  EXPECT_EQ(Find(300, 6)->EffectOn, 0);
  EXPECT_EQ(Find(300, 6)->State, 50);
  // A failed build says so.
  Msg184(Bytes().u8(94).u8(0));
  EXPECT_EQ(LastSystem(), "堆沙堡失败");
}

TEST_F(PlacedObjects, SandCastleStages) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  const int32_t slot = m.AddObject(1, 6, 500, 500, 1, 0);
  const struct {
    int value;
    int stage;
  } cases[] = {{0, 1}, {20, 1}, {21, 2}, {40, 2}, {60, 3}, {80, 4}, {81, 5}, {99, 5}, {100, 6}, {120, 6}, {121, 6}};
  for (const auto &c : cases) {
    m.SetSandCastleStage(slot, c.value);
    EXPECT_EQ(m.ObjectAt(slot)->Stage, c.stage) << c.value;
  }
}

TEST_F(PlacedObjects, WishTreeSecondsAndWishes) {
  zu_SceneCtrl->SceneNo = 3001;
  const struct {
    int w4;
    int seconds;
  } cases[] = {{0, 301}, {299, 299}, {300, 300}, {255, 255}, {510, 510}, {600, 301}};
  for (const auto &c : cases) {
    FreeItemNpcManager();
    Msg184(Bytes().u8(162).u16(3001).u16(1000).u16(900).u16(c.w4));
    ASSERT_NE(Find(3001, 3), nullptr) << c.w4;
    EXPECT_EQ(Find(3001, 3)->ValueChange, c.seconds) << c.w4;
  }
  TRav_ItemNpc &tree = *Find(3001, 3);
  EXPECT_EQ(tree.X, 890);
  EXPECT_EQ(tree.Y, 610);
  // Another player's wish lights the tree and leaves the own bag alone; the
  // own wish uses up one wish item.
  GiveItem(3, 0, 58108);
  zu_Role->Bags[3][0].Value = 0;
  Known(200, "甲");
  Msg184(Bytes().u8(163).i32(200).raw("平安"));
  EXPECT_EQ(tree.ValueChange, 1);
  EXPECT_EQ(LastChat(), "<圣诞心愿>甲:平安");
  EXPECT_EQ(zu_Role->CountItem(58108), 1);
  Msg184(Bytes().u8(163).i32(kOwnId).raw("发财"));
  EXPECT_EQ(zu_Role->CountItem(58108), 0);
}

TEST_F(PlacedObjects, LightChaseRunsOffTheTree) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  m.LitLights = {37};
  m.ChaseOn = 1;
  m.ChaseDirection = 1;
  m.AdvanceLightChase();
  EXPECT_EQ(m.LitLights, (std::vector<int32_t>{38, 39, 40}));
  m.LitLights = {40};
  m.AdvanceLightChase();
  EXPECT_EQ(m.ChaseOn, 0);
  m.LitLights = {2};
  m.ChaseOn = 1;
  m.ChaseDirection = 2;
  m.AdvanceLightChase();
  EXPECT_EQ(m.LitLights, (std::vector<int32_t>{1, 2, 3}));
  m.LitLights = {1};
  m.AdvanceLightChase();
  EXPECT_EQ(m.ChaseOn, 0);
}

// ---- occupancy ----

TEST_F(PlacedObjects, SpotsTakenByCastlesAreasAndStalls) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  m.AddObject(1, 6, 1000, 1000, 1, 0); // castle: box centre (1025, 919)
  m.AddObject(2, 1, 3000, 3000, 1, 0); // campfire
  m.AddObject(3, 3, 5000, 5000, 255, 46);
  EXPECT_TRUE(m.IsSpotOccupied(1025 - 99, 919, 22));
  EXPECT_FALSE(m.IsSpotOccupied(1025 - 101, 919, 22));
  EXPECT_TRUE(m.IsSpotOccupied(1025 - 100, 919 - 100, 22)); // left and top edges count
  EXPECT_FALSE(m.IsSpotOccupied(1025 + 100, 919, 22));      // the right one does not
  EXPECT_FALSE(m.IsSpotOccupied(3000, 3000, 22));
  EXPECT_FALSE(m.IsSpotOccupied(5110, 5320, 22));
  // A stall: its rectangle against the one a new stall would need.
  m.AddObject(4, 22, 2000, 2000, 1, 0); // origin (1860, 1930)
  EXPECT_TRUE(m.IsSpotOccupied(2000, 2000, 22));
  EXPECT_FALSE(m.IsSpotOccupied(1860 + 15 - 125, 1930, 22)); // touching edge: no overlap
  EXPECT_FALSE(PlacedObjectTakesSpot(0, 0));
}

TEST_F(PlacedObjects, AreaWorkersFillTheAreasSlots) {
  ASSERT_TRUE(Dispatch(189, Bytes().u8(2).u16(59301).i32(kOwnId).u16(11).u16(800).u16(800).u8(1)));
  TRav_ItemNpc *tree = Find(11, 21);
  ASSERT_NE(tree, nullptr);
  // Three workers go into slots 2..4; the owner stays.
  ASSERT_TRUE(Dispatch(189, Bytes().u8(9).u16(11).i32(501).i32(502).i32(503)));
  EXPECT_EQ(tree->Workers[0], kOwnId);
  EXPECT_EQ(tree->Workers[1], 501);
  EXPECT_EQ(tree->Workers[3], 503);
  EXPECT_EQ(tree->Workers[4], 0);
  // A fifth worker is a range error after the first four are kept; an area
  // not on the map keeps nothing.
  Dispatch(189, Bytes().u8(9).u16(11).i32(601).i32(602).i32(603).i32(604).i32(605));
  EXPECT_EQ(tree->Workers[4], 604);
  EXPECT_EQ(tree->Workers[0], kOwnId);
  Dispatch(189, Bytes().u8(9).u16(99).i32(701));
  EXPECT_EQ(tree->Workers[1], 601);
}

TEST_F(PlacedObjects, WorkAreasBlockTheirCells) {
  // A tree area (item 59301, group 4) and a fish area (59501): records of
  // item, owner, area id, x, y, operation.
  ASSERT_TRUE(Dispatch(189, Bytes()
                                .u8(2)
                                .u16(59301)
                                .i32(kOwnId)
                                .u16(11)
                                .u16(800)
                                .u16(800)
                                .u8(1)
                                .u16(59501)
                                .i32(kOwnId)
                                .u16(12)
                                .u16(1600)
                                .u16(1600)
                                .u8(1)));
  TRav_ItemNpc *tree = Find(11, 21);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->State, 1);
  EXPECT_EQ(tree->Workers[0], kOwnId);
  EXPECT_EQ(Find(12, 21)->State, 2);
  EXPECT_EQ(Find(12, 21)->FrameInterval, 250);
  // Block 1 of the tree area: cells (49, 49) .. (53, 50).
  int32_t blocked = 0;
  for (int32_t cx = 40; cx < 60; ++cx)
    for (int32_t cy = 40; cy < 60; ++cy)
      blocked += M().IsAreaBlockCell(cx, cy) ? 1 : 0;
  EXPECT_EQ(blocked, 10);
  EXPECT_TRUE(M().IsAreaBlockCell(49, 49));
  EXPECT_TRUE(M().IsAreaBlockCell(53, 50));
  EXPECT_FALSE(M().IsAreaBlockCell(54, 50));
  EXPECT_FALSE(M().IsAreaBlockCell(100, 100)); // the fish area blocks nothing
  EXPECT_TRUE(zu_ManManager->IsCellOccupied(50, 50));
  // Operation 2 takes the area back.
  ASSERT_TRUE(Dispatch(189, Bytes().u8(2).u16(59301).i32(kOwnId).u16(11).u16(800).u16(800).u8(2)));
  EXPECT_EQ(Find(11, 21), nullptr);
  EXPECT_FALSE(M().IsAreaBlockCell(50, 50));
}

TEST_F(PlacedObjects, OnlyTheOwnerOrAnAuthorisedWorkerWorksAnArea) {
  // A fish area (item 59501) of another player, id 12 at (1600, 1600).
  constexpr int32_t kOther = 999;
  ASSERT_TRUE(Dispatch(189, Bytes().u8(2).u16(59501).i32(kOther).u16(12).u16(1600).u16(1600).u8(1)));
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  zu_Role->Jing = 100;
  const std::size_t before = Requests().size();
  zu_RoleWork.AuthorisedArea = 0;
  Find(12, 21)->Click();
  EXPECT_EQ(LastSystem(), "你无法在此资源区工作");
  EXPECT_EQ(Requests().size(), before);
  // Authorised for another area: still refused.
  zu_RoleWork.AuthorisedArea = 13;
  Find(12, 21)->Click();
  EXPECT_EQ(Requests().size(), before);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 0);
  // Authorised for this one: the work request goes out.
  zu_RoleWork.AuthorisedArea = 12;
  Find(12, 21)->Click();
  EXPECT_EQ(Requests().size(), before + 1);
  EXPECT_EQ(mox_HighLevelSkill->areaId, 12);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 1) << "the scene's work timer runs";
  EXPECT_EQ(zu_SceneCtrl->WorkStart, zu_NowTime);
  // Taking the area back ends the work and the authorisation.
  ASSERT_TRUE(Dispatch(189, Bytes().u8(2).u16(59501).i32(kOther).u16(12).u16(1600).u16(1600).u8(2)));
  EXPECT_EQ(zu_RoleWork.AuthorisedArea, 0);
  EXPECT_EQ(LastSystem(), "你的工作区已被回收了");
  mox_HighLevelSkill.reset();
}

TEST_F(PlacedObjects, DrawListOnlyOnMapSceneKinds) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  m.AddObject(1, 1, 500, 400, 1, 0);
  m.AddObject(2, 1, 5000, 4000, 1, 0); // out of view
  for (const int32_t kind : {0, 1, 2, 5, 12}) {
    zu_SceneCtrl->Kind = kind;
    zu_MapCtrl->ClearDrawList();
    m.AddToDrawList(0, 0);
    EXPECT_EQ(zu_MapCtrl->EntryCount(), kind <= 1 ? 1 : 0) << kind;
  }
}

// ---- stalls ----

TEST_F(PlacedObjects, StallsNeedALookWithAGoodsRow) {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  const std::string goods = Bytes().u8(1).u16(20001).u8(2).u16(20002);
  m.AddStall(300, 1000, 1000, 11, 0, goods);
  EXPECT_EQ(Find(300, 22), nullptr);
  m.StallBuffer.Lines = {"", std::string(60, 'a'), "", "c", ""};
  m.StallBuffer.Count = 2;
  m.StallBuffer.OwnerName = "乙";
  m.AddStallWithAds(300, 1000, 1000, 1, 0, goods);
  TRav_ItemNpc *stall = Find(300, 22);
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->AdLines[1].size(), 50u);
  EXPECT_EQ(stall->SignX, stall->X + 140);
  // The advertisement skips empty lines and wraps from the last line.
  stall->AdIndex = 1;
  stall->StepAdvertisement(stall->AdTick + 3001);
  EXPECT_EQ(stall->AdIndex, 3);
  stall->StepAdvertisement(stall->AdTick + 3001);
  EXPECT_EQ(stall->AdIndex, 1);
  m.RemoveStall(300);
  EXPECT_EQ(Find(300, 22), nullptr);
}

// ---- clicks ----

TEST_F(PlacedObjects, CampfireClickOpensRoastingWithinReach) {
  EnsureItemNpcManager().LoadKindPictures(1);
  Msg184(Bytes().u8(20).i32(7).u16(500).u16(300).u8(1).u8(0).i32(8).u16(800).u16(300).u8(0).u8(0));
  // The own character stands at (400, 300): 100 pixels from campfire 7.
  zu_MapCtrl->ViewX = 0;
  zu_MapCtrl->ViewY = 0;
  zu_MenuHandler->MouseX = 460;
  zu_MenuHandler->MouseY = 240;
  Find(7, 1)->Click();
  EXPECT_EQ(Requests().back(), Req(152, 0x12, Bytes().i32(7)));
  EXPECT_EQ(zu_CommandForm->PendingObjectId, 7);
  // 101 pixels away: too far.
  own->PlaceAt(399, 300, 4);
  const std::size_t sent = Requests().size();
  Find(7, 1)->Click();
  EXPECT_EQ(LastSystem(), "距离太远");
  EXPECT_EQ(Requests().size(), sent);
  // A campfire without grill ignores a plain click.
  own->PlaceAt(800, 300, 4);
  zu_MenuHandler->MouseX = 760;
  Find(8, 1)->Click();
  EXPECT_EQ(Requests().size(), sent);
  // ... and answers the campfire tool only for its owner.
  Find(8, 1)->UseCampfireTool();
  EXPECT_EQ(LastSystem(), "不是自个儿的营火堆");
}

TEST_F(PlacedObjects, RoastRequestsOnlyForRoastables) {
  TRav_ItemNpcManager::SendRoast(7, 44051, 3, 200);
  EXPECT_EQ(Requests().back(), Req(152, 0x14, Bytes().i32(7).u16(44051).u16(3).u8(200)));
  const std::size_t sent = Requests().size();
  TRav_ItemNpcManager::SendRoast(7, 44050, 3, 200);
  EXPECT_EQ(LastSystem(), "此物品不能烤");
  EXPECT_EQ(Requests().size(), sent);
}

// ---- the roasting window ----

TEST_F(PlacedObjects, RoastingWindowFollowsTheGrillAndTheCampfire) {
  Msg184(Bytes().u8(20).i32(7).u16(500).u16(300).u8(1).u8(0));
  zu_CommandForm->PendingObjectId = 7;
  // Eleven roastables (one on the shortcut bar, state 20) and one other item.
  for (int i = 0; i < 11; ++i)
    GiveItem(4, i, static_cast<uint16_t>(44051 + i), i == 3 ? 20 : 0);
  GiveItem(4, 11, 30001);
  Msg184(Bytes().u8(26).u16(44051).u16(44052));
  ASSERT_NE(Rav_Barbecue, nullptr);
  TRav_Barbecue &w = *Rav_Barbecue;
  EXPECT_EQ(w.CampfireId, 7);
  EXPECT_EQ(zu_CommandForm->PendingObjectId, 0);
  EXPECT_EQ(w.EntryCount, 11);
  EXPECT_EQ(w.Entries[3].Flag, 3);
  EXPECT_EQ(w.MaxRow, 2);
  EXPECT_EQ(w.GrillItems.size(), 2u);
  Msg184(Bytes().u8(27).u16(44055));
  Msg184(Bytes().u8(28).u16(44051));
  EXPECT_EQ(w.GrillItems, (std::vector<uint16_t>{44052, 44055}));
  // A roast hides the entry and sends the request.
  w.Roast(0);
  EXPECT_EQ(w.Entries[0].Flag, 2);
  EXPECT_EQ(Requests().back(), Req(152, 0x14, Bytes().i32(7).u16(44051).u16(1).u8(200)));
  // With ten on the grill nothing more goes out.
  Msg184(Bytes().u8(26).raw(std::string(20, '\x01')));
  const std::size_t sent = Requests().size();
  w.Roast(1);
  EXPECT_EQ(w.Entries[1].Flag, 1);
  EXPECT_EQ(Requests().size(), sent);
  // The grill slots and the fire.
  EXPECT_EQ(w.GrillSlotAt(110 + 132, 50 + 92), 1);
  EXPECT_EQ(w.GrillSlotAt(110 + 132 + 44, 50 + 92), 0);
  EXPECT_TRUE(TRav_Barbecue::OnFire(241, 186));
  EXPECT_FALSE(TRav_Barbecue::OnFire(347, 329));
  // The campfire leaves the map: the window closes within one frame.
  Msg184(Bytes().u8(25).i32(7));
  M().Run();
  EXPECT_EQ(Rav_Barbecue, nullptr);
  EXPECT_EQ(Requests().back(), Req(152, 0x13, ""));
}

TEST_F(PlacedObjects, ARoastingCellShowsItsItemsTooltipOncePerRest) {
  GiveItem(4, 0, 44051);
  Msg184(Bytes().u8(26));
  ASSERT_NE(Rav_Barbecue, nullptr);
  TRav_BarbeImage &cell = *Rav_Barbecue->Cells[0];
  ExpectTooltipAfterRest(cell, 44051, [&] { cell.Paint(); });
}

TEST_F(PlacedObjects, EmptyBagGivesRowZero) {
  Msg184(Bytes().u8(26));
  ASSERT_NE(Rav_Barbecue, nullptr);
  EXPECT_EQ(Rav_Barbecue->EntryCount, 0);
  EXPECT_EQ(Rav_Barbecue->MaxRow, 0);
}

// ---- learning-point conversion ----

TEST_F(PlacedObjects, ConversionAsksAndTheAnswerOutlivesTheHolder) {
  ASSERT_NE(zu_OKCancelForm, nullptr);
  Tzu_OKCancelForm &ask = *zu_OKCancelForm;
  // Nothing to convert with: no question, no request.
  TClrLearnPt::Open(48035, 1, 200);
  TClrLearnPt::Close();
  EXPECT_EQ(LastSystem(), "未持有该道具");
  EXPECT_TRUE(Requests().empty());
  // A book behind a gap in the bag counts.
  GiveItem(3, 0, 48035);
  GiveItem(3, 5, 63524);
  zu_Role->ItemCount[3] = 2;
  TClrLearnPt::Open(48035, 1, 200);
  TClrLearnPt::Close(); // the item use frees the holder at once
  EXPECT_EQ(ask.Question, "确定要转换?");
  ASSERT_TRUE(ask.OnTextAnswer);
  ask.OnTextAnswer(true, std::string());
  EXPECT_EQ(Requests().back(), Req(165, 1, ""));
  EXPECT_EQ(LastSystem(), "开始转换");
  EXPECT_EQ(zu_Role->CountItem(48035), 0);
  // A second answer does nothing; a "no" sends nothing.
  ask.OnTextAnswer(true, std::string());
  EXPECT_EQ(Requests().size(), 1u);
  GiveItem(3, 0, 48035);
  TClrLearnPt::Open(48035, 1, 200);
  TClrLearnPt::Close();
  ask.OnTextAnswer(false, std::string());
  EXPECT_EQ(LastSystem(), "取消转换");
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(zu_Role->CountItem(48035), 1);
}

// ---- the sea headquarters' depot ----

TEST_F(PlacedObjects, DepotCountsPlacedAndStockedFacilities) {
  // Two forts and a mine placed; the list claims one record more than it
  // holds, which is not read.
  Bytes layout;
  layout.u16(4);
  for (const int kind : {30, 30, 60})
    layout.u8(kind).u16(100).u16(100).i32(5000);
  zu_CommandForm->SeaZoneLayoutText = layout;
  AskDepotStock();
  ASSERT_NE(NAL_InquireDepotForm, nullptr);
  EXPECT_EQ(Requests().back(), Req(166, 6, ""));
  TNAL_InquireDepotForm &w = *NAL_InquireDepotForm;
  EXPECT_EQ(w.Rows[0].Placed, 2);
  EXPECT_EQ(w.Rows[4].Placed, 1);
  // Stock: 3 forts, 1 battery; an unknown id is skipped.
  const std::string stock =
      Bytes().u16(49053).u16(0).u8(200).u16(3).u16(49054).u16(0).u8(200).u16(1).u16(12345).u16(0).u8(200).u16(9);
  EXPECT_TRUE(ShowDepotStock(stock));
  EXPECT_EQ(w.Lines[0], "炮塔碉堡            5             3             ");
  EXPECT_EQ(w.Lines[1].substr(0, 20), "炮台                ");
  EXPECT_EQ(w.Lines[2], "水闸门"); // nothing at all: the bare name
  EXPECT_EQ(w.Lines[4].substr(20, 14), "1             ");
  w.Close();
  EXPECT_EQ(NAL_InquireDepotForm, nullptr);
  EXPECT_FALSE(ShowDepotStock(stock));
}

} // namespace
} // namespace zu::test
