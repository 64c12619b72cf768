// The manual allocation and the rebirth window in the whole client against
// the local gateway: a "manual" account uses the martial-art manual of its
// bag, the gateway answers the caps question, the points go to both arts and
// the allocation request leaves with their records (allocation.png shows
// the window before confirming). A "rebirth" account gets the attribute
// pill's window from the gateway, moves a point and confirms; the success
// closes the window (rebirth.png).
#include <gtest/gtest.h>

#include "features/growth/tqitransmigration.h"
#include "features/growth/tvex_drillwugon.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_noteform.h"
#include "items/inventory/tzu_itemform.h"
#include "support/live_world.h"
#include "world/zu_role.h"

using namespace zu;

namespace {

class GrowthWindowsLive : public test::LiveWorld {
protected:
  GrowthWindowsLive() : LiveWorld(40000) {}
};

TEST_F(GrowthWindowsLive, TheManualsPointsGoToTwoArts) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "manual1", [] { return zu_Role && zu_Role->CountItem(63576) > 0 && zu_Role->HasSkill(1102) && zu_ItemForm; }));
  zu_ItemForm->Open();
  Frame();
  // The manual lies on one of the four tabs of the bag.
  Tzu_ItemImage *manual = nullptr;
  for (int32_t tab = 1; tab <= 4 && !manual; ++tab) {
    zu_ItemForm->ID = tab;
    zu_ItemForm->TabClicked();
    Frame();
    for (Tzu_ItemImage *cell : zu_ItemForm->BagCells)
      if (cell && cell->GetEntry().itemId == 63576)
        manual = cell;
  }
  ASSERT_NE(manual, nullptr);
  manual->RightDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return vex_DrillWugon && vex_DrillWugon->caps[1].artId == 1102; }));
  Tvex_DrillWugon &w = *vex_DrillWugon;
  EXPECT_EQ(w.pool, 400000);
  ASSERT_EQ(w.count, 2);
  w.LeftDown(0, w.Left + 20, w.Top + 85);
  w.AmountEntered(true, 300000);
  w.LeftDown(0, w.Left + 20, w.Top + 106);
  w.AmountEntered(true, 100000);
  EXPECT_EQ(w.pool, 0);
  Frame();
  DumpWindows("allocation.png");
  w.Confirm();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("growth: allocation") != std::string::npos; }));
  EXPECT_NE(Transcript().find("growth: allocation E9 03 E0 93 04 00 4E 04 A0 86 01 00"), std::string::npos)
      << Transcript();
  EXPECT_EQ(vex_DrillWugon, nullptr);
}

TEST_F(GrowthWindowsLive, TheRebirthWindowOpensAndClosesOnTheServersWord) {
  ASSERT_TRUE(LiveClient::EnterWorld("rebirth1", [] { return zu_Role != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return QITransmigration != nullptr; }));
  TQITransmigration &w = *QITransmigration;
  EXPECT_EQ(w.mode, 1);
  w.Decrease(1);
  w.Increase(0);
  Frame();
  DumpWindows("rebirth.png");
  w.Confirm();
  ASSERT_TRUE(RunUntil([] { return QITransmigration == nullptr; }));
  EXPECT_NE(Transcript().find("growth: attributes 15 1D 0F 28 19 32 0A"), std::string::npos) << Transcript();
}

} // namespace
