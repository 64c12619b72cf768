// The summoning charm in the whole client against the local gateway: the
// account "summoner1" starts a step from 青衫客 with a charm not yet given.
// A click on it in the bag arms the pick of the one to give it to; the pick
// of 青衫客 on the map offers it to him (155/51), and the charm the gateway
// gives back names him. A click on the named charm then asks him to come
// (155/53). Frames beside the test's data (build-asan/test-tmp/<test>/):
// give_pick.png, named_charm.png.
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kSummoned = 20002;
constexpr uint16_t kCharm = 23045;
// Where the summoned comes to stand: this far east of the summoner.
constexpr int32_t kBesideSummoner = 64;
// The least time between two clicks on the map that both walk.
constexpr uint32_t kWalkClickGapMs = 250;

class SummoningCharm : public test::LiveWorld {
protected:
  // The charm's bag entry of this value and quality, or null.
  static const TRoleItemEntry *CharmOf(uint16_t value, uint8_t quality) {
    for (const TRoleItemEntry &e : zu_Role->Bags[2])
      if (e.ItemId == kCharm && e.Value == value && e.Extra == quality)
        return &e;
    return nullptr;
  }
  // A left click on the charm in the bag, as the player gives or uses it.
  void ClickTheCharm() {
    Tzu_ItemImage *cell = UsableBagCellOf(kCharm);
    ASSERT_NE(cell, nullptr);
    Frame();
    cell->LeftDown(0, 0, 0);
    Frame();
  }
};

TEST_F(SummoningCharm, GivenToThePickedPlayerItNamesHimAndCallsHim) {
  ASSERT_TRUE(EnterWorld("summoner1", [] {
    return zu_Role && CharmOf(0, 200) && zu_ManManager && zu_ManManager->IndexOfId(kSummoned) >= 0 &&
           zu_PlayerManager && zu_PlayerManager->FindPlayer(kSummoned);
  })) << Transcript();
  Settle();
  ClickTheCharm();
  EXPECT_TRUE(SystemSaidOrQueued("请选择要赠与的对象"));
  ASSERT_NE(zu_Cursor->PickArmed, 0);
  Settle();
  EXPECT_FALSE(zu_ItemForm->Visible) << "the bag makes way for the pick";
  PickOnMap(kSummoned, "give_pick.png");
  ASSERT_TRUE(Logged("summoning charm 23045 offered to 20002")) << Transcript();
  EXPECT_TRUE(SystemSaidOrQueued("询问讯息已送出，请耐心等候"));
  // He takes it: the bag's charm now names him.
  ASSERT_TRUE(RunUntil([] { return CharmOf(20002, 0) && !CharmOf(0, 200); })) << Transcript();
  EXPECT_EQ(zu_Cursor->PickArmed, 0);

  // Its tooltip says whom it summons.
  Tzu_ItemImage *cell = UsableBagCellOf(kCharm);
  ASSERT_NE(cell, nullptr);
  LoadWindowPictures();
  zu_ItemInfoForm->ShowItem(kCharm, 20002, 0, cell->Left + 40, cell->Top + 40, -1);
  Settle();
  EXPECT_EQ(zu_ItemInfoForm->AttrLabel2->Caption, "召唤:");
  EXPECT_EQ(zu_ItemInfoForm->AttrLabel3->Caption, "  青衫客");
  DumpWindows("named_charm.png");
  HideItemInfo();

  // The summoner closes the bag and walks off; a click on the named charm
  // asks him to come, and he walks over to stand beside the summoner.
  zu_ItemForm->CloseButton->LeftDown({}, 0, 0);
  ASSERT_TRUE(PaintUntil([] { return !zu_ItemForm->Visible; }));
  // A frame starts by forgetting what lay under the mouse (the bag's cell).
  zu_MenuHandler->HoverStep();
  // A click on the map right after the pick would not walk.
  ASSERT_TRUE(RunUntil([] { return TicksBetween(zu_MenuHandler->LastWorldClick, zu_NowTime) >= kWalkClickGapMs; }));
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  const int32_t fromX = own.X, fromY = own.Y;
  // On the grass south-west of him, beside the square's corner.
  ClickAt(250, 400);
  ASSERT_TRUE(RunUntil([&] { return (own.X != fromX || own.Y != fromY) && !own.IsWalking(); }));
  ClickTheCharm();
  EXPECT_TRUE(SystemSaidOrQueued("要求召唤询问讯息已送出"));
  ASSERT_TRUE(Logged("summoning 20002")) << Transcript();
  const Tzu_Man *summoned = zu_ManManager->FindMan(kSummoned);
  ASSERT_NE(summoned, nullptr);
  EXPECT_TRUE(RunUntil([&] {
    return summoned->X == own.X + kBesideSummoner && summoned->Y == own.Y && !summoned->IsWalking();
  })) << summoned->X
      << "," << summoned->Y << " beside " << own.X << "," << own.Y;
  DumpScene("summoned.png");
}

} // namespace
