// Placed map objects against the local gateway: a "fire" account finds a
// campfire with a grill and a sand castle near its character, clicks the
// campfire, roasts a fish from its bag on the grill and closes the roasting
// window; then uses the learning-point conversion item and says yes.
// Frames of the town with the objects and of the roasting window are
// written beside the test's data.
#include <gtest/gtest.h>

#include <string>

#include "data/tables/zu_itemtable.h"
#include "features/sea/tclrlearnpt.h"
#include "features/sea/trav_barbecue.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/use/zu_itemuse.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kCampfireOwner = 77001, kCastleBuilder = 77002;

class PlacedObjectsLive : public test::LiveWorld {
protected:
  PlacedObjectsLive() : LiveWorld(40000) {}
  static TRav_ItemNpc *Placed(int32_t id, int32_t kind) {
    return Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(Rav_ItemNpcManager->IndexOfObject(id, kind)) : nullptr;
  }
  static int32_t BagIndex(int32_t bag, uint16_t item) {
    for (int32_t i = 0; zu_Role && i < zu_Role->UsedCount[bag]; ++i)
      if (zu_Role->Bags[bag][i].ItemId == item)
        return i;
    return -1;
  }
  bool EnterTown() {
    return LiveClient::EnterWorld("fire1", [] {
      return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && Placed(kCampfireOwner, 1) &&
             Placed(kCastleBuilder, 6) && BagIndex(4, 44051) >= 0;
    });
  }
};

TEST_F(PlacedObjectsLive, ACampfireClickedRoastsAFishOnItsGrill) {
  ASSERT_TRUE(EnterTown());
  TRav_ItemNpc *fire = Placed(kCampfireOwner, 1);
  EXPECT_EQ(fire->SubKind, 1);
  EXPECT_EQ(Placed(kCastleBuilder, 6)->Stage, 4);
  // The town with the campfire and the castle; the campfire's label under
  // the mouse (the first frames bring the sprite bank and the pictures).
  zu_MenuHandler->SetMousePos(fire->X - zu_MapCtrl->ViewX + 48, fire->Y - zu_MapCtrl->ViewY + 25);
  for (int i = 0; i < 5 && zu_MenuHandler->Hover != fire; ++i)
    DumpScene("placed_objects.png");
  EXPECT_EQ(zu_MenuHandler->Hover, fire);
  DumpScene("placed_objects.png");

  // The click: the grill opens (152/0x12, answered with 184/26).
  fire->Click();
  ASSERT_TRUE(RunUntil([] { return Rav_Barbecue != nullptr; }));
  TRav_Barbecue &w = *Rav_Barbecue;
  EXPECT_EQ(w.CampfireId, kCampfireOwner);
  ASSERT_GE(w.EntryCount, 2);
  EXPECT_EQ(w.Entries[0].ItemId, 44051);
  DumpWindows("roasting_empty.png");

  // A fish roasted: the gateway puts the roasted fish on the grill and the
  // grill shows it.
  w.Roast(0);
  ASSERT_TRUE(RunUntil([&] { return w.GrillItems.size() == 1 && fire->SubKind == 3; }));
  EXPECT_EQ(w.GrillItems.front(), 44310);
  // The raw fish left the bag before the grill's answer: one is left to
  // roast.
  int rawFish = 0;
  for (int32_t i = 0; i < w.EntryCount; ++i)
    rawFish += w.Entries[static_cast<std::size_t>(i)].ItemId == 44051;
  EXPECT_EQ(rawFish, 1);
  RunUntil([] { return true; });
  DumpWindows("roasting_fish.png");
  // A click on it in the grill's first slot takes it off.
  ClickWindowsAt(w.Left + 132 + 22, w.Top + 92 + 22);
  ASSERT_TRUE(RunUntil([&] { return w.GrillItems.empty(); })) << Transcript();
  EXPECT_TRUE(Logged("placed objects: item 44310 taken off the grill"));
  // The roasted fish is in the bag, one raw fish fewer.
  ASSERT_TRUE(RunUntil([] { return BagIndex(3, 44310) >= 0; }));
  EXPECT_EQ(zu_Role->CountItem(44051), 1);
  // The grill is empty again.
  ASSERT_TRUE(RunUntil([&] { return fire->SubKind == 1; }));
  DumpWindows("roasting_taken_off.png");
  w.Close();
  ASSERT_TRUE(RunUntil([] { return Rav_Barbecue == nullptr; }));
  RunUntil([] { return true; });

  const std::string t = Transcript();
  EXPECT_NE(t.find("placed objects: the campfire's grill opened"), std::string::npos) << t;
  EXPECT_NE(t.find("placed objects: roasting item 44051"), std::string::npos) << t;
}

TEST_F(PlacedObjectsLive, TheConversionItemAsksAndConverts) {
  ASSERT_TRUE(EnterTown());
  const int32_t index = BagIndex(3, 48035);
  ASSERT_GE(index, 0);
  // The conversion item works for a merchant's figure.
  zu_ManManager->OwnMan->SetShape(11);
  const TRoleItemEntry &e = zu_Role->Bags[3][index];
  TBagUse u;
  u.bag = 3;
  u.index = index;
  u.itemId = e.ItemId;
  u.value = e.Value;
  u.quality = e.Extra;
  u.record = &ItemRecordOf(e.ItemId);
  ASSERT_TRUE(UseConversionItems(u));
  ASSERT_NE(zu_OKCancelForm, nullptr);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要转换?");
  ASSERT_TRUE(zu_OKCancelForm->OnTextAnswer);
  zu_OKCancelForm->OnTextAnswer(true, std::string());
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("learning points converted") != std::string::npos; }));
  EXPECT_EQ(BagIndex(3, 48035), -1);
}

} // namespace
