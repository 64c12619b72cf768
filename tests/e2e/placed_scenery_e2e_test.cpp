// The wish tree, a resource work area and a vendor's stall placed by the
// local gateway near a "wish" account's character; the town with them is
// written beside the test's data.
#include <gtest/gtest.h>

#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

class PlacedSceneryLive : public test::LiveWorld {
protected:
  PlacedSceneryLive() : LiveWorld(40000) {}
  static TRav_ItemNpc *Placed(int32_t id, int32_t kind) {
    return Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(Rav_ItemNpcManager->IndexOfObject(id, kind)) : nullptr;
  }
};

TEST_F(PlacedSceneryLive, TheWishTreeAndAWorkAreaStandInTown) {
  ASSERT_TRUE(LiveClient::EnterWorld("wish1", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && Placed(1000, 3) &&
           Placed(31, 21);
  }));
  TRav_ItemNpc *tree = Placed(1000, 3);
  EXPECT_EQ(tree->X, 400 + 260 - 110);
  EXPECT_EQ(Placed(31, 21)->State, 1);
  ASSERT_NE(Rav_ItemNpcManager->Picture("XMasTree"), nullptr);
  ASSERT_NE(Rav_ItemNpcManager->Picture("rTree1"), nullptr);
  // The first frames bring the sprite bank and the pictures.
  for (int i = 0; i < 3; ++i) {
    Frame();
    DumpScene("placed_scenery.png");
  }
}

} // namespace
