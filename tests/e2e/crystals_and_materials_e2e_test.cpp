// The choice lists of "choicer3", played against the local gateway: the two
// crystal hammers of the bag strike an attribute crystal (the first into
// the next of the eleven, the second into the one picked from the list of
// all eleven), and the town's materials keeper, walked up to on the grass
// south of the square, opens the materials box, which stores the materials
// typed in and hands stored ones back from the claim's prize box. Frames for
// a look (build/test-tmp/<test>/): strike.png, target.png, box.png,
// deposit.png, claim.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/town_talk_fixture.h"
#include "features/events/trk_king.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_choicelists.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kStrikingHammer = 37136, kChoosingHammer = 37137;
constexpr uint16_t kBurstCrystal = 44080, kRecoveryCrystal = 44081, kAttackCrystal = 44084;
constexpr uint16_t kFineOre = 41101, kFineTimber = 41102;
// The keeper's place on the map (tile (13, 22) of 48 pixels).
constexpr int32_t kKeeperX = 13 * 48, kKeeperY = 22 * 48;

class CrystalsAndMaterials : public test::TownTalkWorld {
protected:
  // The entries of `id` in bag `bag`.
  static int32_t Carried(int32_t bag, uint16_t id) {
    int32_t n = 0;
    for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i)
      n += zu_Role->Bags[bag][i].ItemId == id ? 1 : 0;
    return n;
  }
  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  bool Enter() {
    LoadWindowPictures();
    return EnterWorld("choicer3", [] {
      return zu_Role && zu_OKCancelForm && Carried(4, kBurstCrystal) == 3 && Carried(3, kChoosingHammer) == 2 &&
             Carried(3, 63601) == 2;
    });
  }
  // The question's yes, once it stands open.
  bool Confirm() {
    if (!RunUntil([] { return zu_OKCancelForm->Visible; }))
      return false;
    zu_OKCancelForm->OKButton->LeftDown(TShiftState{}, 0, 0);
    Settle();
    return true;
  }
  // Walks down from the arrival point, a click at a time, until the own
  // character stands within reach of the keeper, north-west of him.
  bool WalkToTheKeeper() {
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    const int32_t toX = kKeeperX - 54, toY = kKeeperY - 96;
    for (int step = 0; step < 12 && (std::abs(own.X - toX) > 40 || std::abs(own.Y - toY) > 40); ++step) {
      // The click stays above the control bar, as a player's does.
      const int32_t x = std::clamp(toX - zu_MapCtrl->ViewX, 200, 700);
      const int32_t y = std::clamp(toY - zu_MapCtrl->ViewY, 100, 400);
      const int32_t fromX = own.X, fromY = own.Y;
      ClickAt(x, y);
      RunUntil([&] { return (own.X != fromX || own.Y != fromY) && !own.IsWalking(); });
    }
    return std::abs(own.X - toX) <= 40 && std::abs(own.Y - toY) <= 40;
  }
};

// 敲晶锤 strikes the chosen crystal into the next of the eleven (爆 into 回),
// and goes with its use; 点晶锤 lists all eleven after the crystal to strike
// and turns it into the one picked (攻).
TEST_F(CrystalsAndMaterials, EachHammerStrikesTheCrystalItsListsName) {
  ASSERT_TRUE(Enter()) << Transcript();
  UseFromBag(kStrikingHammer);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择要敲打的水晶"); }));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[0], "爆属性水晶" + std::string(8, ' ') + "   X3");
  DumpWindows("strike.png");
  ChooseLine(1);
  ASSERT_TRUE(Confirm());
  ASSERT_TRUE(RunUntil([] {
    return Carried(4, kBurstCrystal) == 2 && Carried(4, kRecoveryCrystal) == 1 && Carried(3, kStrikingHammer) == 1;
  })) << Transcript();
  EXPECT_TRUE(Logged("crystal: struck 44080 into 44081"));

  // The struck crystal took the first entry the burst crystal left: the
  // list, in bag order, names it first now.
  UseFromBag(kChoosingHammer);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择要敲打的水晶"); }));
  ASSERT_EQ(Rav_Form->LineValues, (std::vector<int32_t>{kRecoveryCrystal, kBurstCrystal, 44076}));
  ChooseLine(2);
  ASSERT_TRUE(Confirm());
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择要敲打的水晶") && Rav_Form->Lines.size() == 11; }));
  EXPECT_EQ(Rav_Form->Lines[8], "攻属性水晶" + std::string(8, ' '));
  DumpWindows("target.png");
  ChooseLine(9);
  ASSERT_TRUE(Confirm());
  ASSERT_TRUE(RunUntil([] {
    return Carried(4, kBurstCrystal) == 1 && Carried(4, kAttackCrystal) == 1 && Carried(3, kChoosingHammer) == 1;
  })) << Transcript();
}

// The keeper opens the box within reach; 存入 lists the bag's materials, the
// count typed leaves the bag, and 领取 shows what the box holds in the prize
// box, whose pick comes back into the bag.
TEST_F(CrystalsAndMaterials, TheMaterialsBoxStoresTheCountTypedAndHandsItBack) {
  ASSERT_TRUE(Enter()) << Transcript();
  ASSERT_TRUE(WalkToTheKeeper()) << zu_ManManager->OwnMan->X << "," << zu_ManManager->OwnMan->Y;
  const Tzu_NPC *keeper = nullptr;
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount && !keeper; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->X == kKeeperX && n->Y == kKeeperY)
      keeper = n;
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->Name, "原料保管员");
  ClickNpc(*keeper);
  ASSERT_TRUE(RunUntil([] { return ListShows("原料储藏箱"); }));
  DumpWindows("box.png");
  ChooseLine(1); // 1.存入
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择要存放的物品"); }));
  ASSERT_EQ(Rav_Form->LineValues, (std::vector<int32_t>{kFineOre, kFineTimber, 63601}));
  EXPECT_EQ(Rav_Form->LineValues2, (std::vector<int32_t>{5, 3, 2}));
  DumpWindows("deposit.png");
  ChooseLine(1);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm->Visible; }));
  zu_TextInputForm->Editor->Text = "3";
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([] { return Carried(3, kFineOre) == 2; })) << Transcript();
  EXPECT_TRUE(Logged("materials box: stored 3 of 41101"));

  // The box again, from the keeper's list, for the claim.
  OpenChoiceListByKind(0, 22, std::string());
  ChooseLine(2); // 2.领取
  ASSERT_TRUE(RunUntil([] { return RK_KingBox && RK_KingBox->PrizeCount == 2; })) << Transcript();
  DumpWindows("claim.png");
  RK_KingBox->ChosenItem = kFineTimber;
  RK_KingBox->TakeAmount(2);
  ASSERT_TRUE(RunUntil([] { return Carried(3, kFineTimber) == 5 && RK_KingBox && RK_KingBox->PrizeCount == 1; }))
      << Transcript();
  RK_KingBox->ChosenItem = kFineOre;
  RK_KingBox->TakeAmount(3);
  ASSERT_TRUE(RunUntil([] { return Carried(3, kFineOre) == 5 && RK_KingBox == nullptr; })) << Transcript();
}

} // namespace
