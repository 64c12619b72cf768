// Items on the ground in the map view's list, stall goods, and bursts of
// items that fly onto the ground.
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_graph.h"
#include "support/stage_harness.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"
#include "world/map/thob_gushitem.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_npc.h"
#include "world/role_fixture.h"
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

// Corpses near the view are listed, except one waiting for the own pick-up;
// the view reaches 39 pixels past its sides on a 16-pixel map.
TEST_F(GroundItemsTest, CorpsesInViewAreListedUnlessAwaitingThePickUp) {
  zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  zu_MapCtrl->CenterOn(1000, 1000);
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  Tzu_Body *in = zu_BodyManager->AddBody(1, 40193, 1, static_cast<uint16_t>(vx - 39), static_cast<uint16_t>(vy + 100));
  Tzu_Body *out =
      zu_BodyManager->AddBody(2, 40193, 1, static_cast<uint16_t>(vx + 839), static_cast<uint16_t>(vy + 100));
  Tzu_Body *pending = zu_BodyManager->AddBody(3, 40193, 1, 1000, 1000);
  ASSERT_TRUE(in && out && pending);
  zu_BodyManager->MarkPending(pending);
  zu_MapCtrl->ClearDrawList();
  zu_BodyManager->AddToDrawList(vx, vy);
  ASSERT_EQ(zu_MapCtrl->EntryCount(), 1);
  EXPECT_EQ(zu_MapCtrl->Entry(0).Object, in);
  EXPECT_EQ(zu_MapCtrl->Entry(0).Class, TDrawClass::Body);
  zu_MapCtrl->ClearDrawList();
  zu_BodyManager.reset();
}

// Looting a corpse: only a drop on the own character sends the pick-up and
// hides the corpse until the answer; a drop anywhere else leaves it lying.
TEST_F(GroundItemsTest, ACorpseIsLootedOnlyWhenDroppedOnTheOwnCharacter) {
  StageHarness harness;
  zu_StageCtrl->ownRoleId = kOwnId;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  Tzu_Man &other = Other(20002, 500, 300);
  struct Case {
    const char *what;
    TObject *target;
    bool looted;
  };
  const Case cases[] = {{"own", own, true}, {"another", &other, false}, {"nothing", nullptr, false}};
  for (const Case &c : cases) {
    harness.QueuedRequests();
    Tzu_Body *body = zu_BodyManager->AddBody(20001, 40193, 7, 410, 320);
    ASSERT_NE(body, nullptr);
    const size_t before = harness.QueuedRequests().size();
    body->StartDrag();
    body->DropOnto(c.target);
    const std::vector<std::string> sent = harness.QueuedRequests();
    EXPECT_EQ(body->status, c.looted ? 1 : 0) << c.what;
    ASSERT_EQ(sent.size(), before + (c.looted ? 1 : 0)) << c.what;
    if (c.looted) {
      std::string want(1, '\x0F');
      PutU16LE(want, 40193);
      PutU16LE(want, 7);
      want += '\0';
      PutU16LE(want, 410);
      PutU16LE(want, 320);
      EXPECT_EQ(sent.back().substr(0, want.size()), want);
    }
    zu_BodyManager->RemoveAt(zu_BodyManager->IndexOf(body));
  }
  zu_BodyManager.reset();
  zu_MsgSender.reset();
}

// A click on another player's stall good asks for it and the own role keeps
// which good it asked for; the own stall's goods ask nothing.
TEST_F(GroundItemsTest, AClaimedStallGoodIsRememberedByTheRole) {
  StageHarness harness;
  zu_StageCtrl->ownRoleId = kOwnId;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  struct Case {
    int32_t key;
    uint8_t state;
    bool asked;
  };
  const Case cases[] = {{kOwnId, 23, false}, {555, 24, true}};
  for (const Case &c : cases) {
    zu_Role->ClaimedStallKey = 0;
    zu_Role->ClaimedStallSlot = 0;
    Tzu_GroundItem *good = zu_GdItemManager->AddKeyedItem(28001, 1, c.state, c.key, 200, 100, 100);
    ASSERT_NE(good, nullptr);
    const size_t before = harness.QueuedRequests().size();
    good->StartDrag();
    EXPECT_EQ(good->dragged, 0) << "a stall good is never carried";
    const std::vector<std::string> sent = harness.QueuedRequests();
    ASSERT_EQ(sent.size(), before + (c.asked ? 1 : 0)) << c.key;
    EXPECT_EQ(zu_Role->ClaimedStallKey, c.asked ? c.key : 0);
    EXPECT_EQ(zu_Role->ClaimedStallSlot, c.asked ? c.state - 20 : 0);
    if (c.asked) {
      std::string want("\xA0\x2F", 2);
      PutI32LE(want, c.key);
      want += static_cast<char>(c.state - 20);
      EXPECT_EQ(sent.back(), want);
    }
  }
  zu_MsgSender.reset();
}

// While Ctrl is held a ground item's name is drawn beside its icon and, like
// the icon, makes it the hovered object.
TEST_F(GroundItemsTest, HoldingCtrlShowsTheNameWhichAnswersTheMouse) {
  // Without the item pictures nothing of the icon is drawn, so only the name
  // can make the item hovered.
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_DXSurItemDB = std::make_unique<Tzu_DXSurItemDB>(false);
  MakeItemTable({{28001, 1}}); // named "item": 4 bytes, 32 pixels wide
  Tzu_GroundItem *item = zu_GdItemManager->AddItem(28001, 4, 450, 320, 0);
  ASSERT_NE(item, nullptr);
  zu_MapCtrl->CenterOn(400, 300);
  const int32_t nx = 450 - zu_MapCtrl->ViewX - 12, ny = 320 - zu_MapCtrl->ViewY - 8;
  struct Case {
    uint8_t ctrl;
    int32_t mx, my;
    bool hovered;
  };
  const Case cases[] = {{1, nx + 1, ny + 1, true},
                        {1, nx + 31, ny + 14, true},
                        {0, nx + 1, ny + 1, false},
                        {1, nx - 1, ny + 1, false},
                        {1, nx + 32, ny + 1, false}};
  for (const Case &c : cases) {
    zu_ControlForm->ctrlHeld = c.ctrl;
    zu_MenuHandler->MouseX = c.mx;
    zu_MenuHandler->MouseY = c.my;
    zu_MenuHandler->Hover = nullptr;
    item->Draw(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    EXPECT_EQ(zu_MenuHandler->Hover == item, c.hovered) << int(c.ctrl) << " " << c.mx;
  }
  zu_ItemTable.reset();
  zu_DXSurItemDB.reset();
  zu_ControlForm.reset();
  zu_MenuHandler.reset();
}

// The hovered item names itself above its place: green for an item lying
// on the ground, red for a stall good; nothing while Ctrl shows every name.
TEST_F(GroundItemsTest, HoveredItemNameIsCentredAboveIt) {
  testing::FontFolder fonts;
  fonts.writeSet(false);
  LoadFontFilesFrom(fonts.root());
  CreateGlyphCacheSurfaces(0);
  // The renderer and the scene picture of other tests come back afterwards.
  std::unique_ptr<Tzu_Chinese> savedRenderer = std::move(TextRenderer);
  std::unique_ptr<Tzu_PlainPic> savedScene = std::move(ScenePicture);
  TextRenderer = std::make_unique<Tzu_Chinese>();
  ScenePicture = std::make_unique<Tzu_PlainPic>();
  ScenePicture->SetSize(800, 600);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  MakeItemTable({{28001, 1}}); // named "item": 4 bytes
  Tzu_GroundItem *item = zu_GdItemManager->AddItem(28001, 4, 450, 320, 0);
  ASSERT_NE(item, nullptr);
  zu_MapCtrl->CenterOn(400, 300);
  // Every glyph of the test font sets its top-left pixel.
  const int32_t x = 450 - zu_MapCtrl->ViewX - 16, y = 320 - 8 - zu_MapCtrl->ViewY;
  auto pixel = [&] { return ScenePicture->Pixels[y * ScenePicture->Width + x]; };
  struct Case {
    uint8_t state, ctrl;
    uint16_t want;
  };
  for (const Case c : {Case{0, 0, 0x07E0}, Case{21, 0, 0xF800}, Case{0, 1, 0}}) {
    ScenePicture->Fill(0);
    item->State = c.state;
    zu_ControlForm->ctrlHeld = c.ctrl;
    item->DrawHoverName();
    EXPECT_EQ(pixel(), c.want) << int(c.state) << " " << int(c.ctrl);
  }
  zu_ItemTable.reset();
  zu_ControlForm.reset();
  ScenePicture = std::move(savedScene);
  TextRenderer = std::move(savedRenderer);
  FreeGlyphCacheSurfaces();
  FreeFontFiles();
}

} // namespace
} // namespace zu::test
