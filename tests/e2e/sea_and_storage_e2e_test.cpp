// Small action results, the headquarters storage, message 185 and the ships
// in the whole client against the local gateway, each with its own account:
// the model follows the messages and the system line shows their lines; the
// alms account's frames are dumped for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/growth/tzu_infoform.h"
#include "features/sea/trav_boatmanager.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_texttables.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class SeaAndStorage : public test::LiveWorld {};

TEST_F(SeaAndStorage, BeggingAlmsAndTheHunterLicence) {
  ASSERT_TRUE(EnterWorld("alms", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("刚刚才化缘过"); }));
  EXPECT_EQ(zu_Role->Money, 1025u);
  EXPECT_EQ(zu_Role->CountItem(40147), 1);
  EXPECT_TRUE(SystemSaid("使用工具失败"));
  EXPECT_TRUE(SystemSaid("代送镖局包裹失败！"));
  EXPECT_TRUE(SystemSaid("化缘成功，获得银两：25"));
  EXPECT_EQ(zu_ManManager->OwnMan->FightIconShown, 1);
}

TEST_F(SeaAndStorage, HeadquartersBidsAndTheStorageChest) {
  ASSERT_TRUE(EnterWorld("hqboss", [] { return zu_Role && zu_NoteForm; }));
  // The standings of the bidding open in their own window, on the screen.
  ASSERT_TRUE(RunUntil([] { return Rav_OrgCompetePrice != nullptr; }));
  EXPECT_TRUE(Rav_OrgCompetePrice->Visible);
  EXPECT_EQ(Rav_OrgCompetePrice->LeftColumn, (std::vector<std::string>{"1_白虎堂", "2_青龙会"}));
  EXPECT_EQ(Rav_OrgCompetePrice->RightColumn, (std::vector<std::string>{"150000", "120000"}));
  ASSERT_TRUE(RunUntil([] {
    return QI_BankReciveObjForm && QI_BankReciveObjForm->Visible && QI_BankHandle && QI_BankHandle->LineCount == 2;
  }));
  EXPECT_GT(BankPieceCount, 0);
  EXPECT_TRUE(SystemSaid("竞标「" + HeadquartersNames[2] + "」成功，目前最高标价：150000"));
  // Two of the chest's three logs (its first line) taken out: they reach the
  // bag, and the chest's list comes again with the one left, still open.
  constexpr uint16_t kWood = 30001;
  ASSERT_EQ(QI_BankHandle->Lines[0].ItemCode, kWood);
  const int woodBefore = zu_Role->CountItem(kWood);
  QI_BankHandle->SelectedLine = 0;
  QI_BankHandle->TakeOutQuantity(true, 2);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("您已经成功提出"); }));
  ASSERT_TRUE(RunUntil([&] {
    return zu_Role->CountItem(kWood) == woodBefore + 2 && QI_BankHandle && QI_BankHandle->Lines[0].Count == 1;
  }));
  EXPECT_EQ(QI_BankHandle->LineCount, 2);
  EXPECT_TRUE(QI_BankReciveObjForm->Visible);
}

TEST_F(SeaAndStorage, PoisonResistanceStartsAndEnds) {
  ASSERT_TRUE(EnterWorld("antidote", [] { return zu_Role && zu_NoteForm && zu_InfoForm; }));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("开除失败"); }));
  EXPECT_TRUE(SystemSaid("抗一般毒药效状态"));
  EXPECT_TRUE(SystemSaid("抗物品毒药效状态"));
  EXPECT_TRUE(SystemSaid("抗一般毒药效结束"));
  EXPECT_TRUE(zu_InfoForm->GeneralPoisonText.empty());
  EXPECT_EQ(zu_InfoForm->ItemPoisonText, "抗3等级物品毒");
}

TEST_F(SeaAndStorage, AShipInvitationAndTheShipsOfTheSea) {
  ASSERT_TRUE(EnterWorld("sailor", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("寄卖成功"); }));
  ASSERT_TRUE(Rav_BoatManager);
  EXPECT_EQ(Rav_BoatManager->CountShips(), 2);
  EXPECT_EQ(Rav_BoatManager->CountNpcShips(), 0) << "a record of NPC kind 0 is ignored";
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_NE(zu_OKCancelForm->Question.find("「飞鱼」号"), std::string::npos);
  zu_OKCancelForm->Cancel();
  // The repair names what it cost: the money before it less the money after.
  EXPECT_TRUE(SystemSaid("整艘船已修复好900"));
}

} // namespace

// The whole client as a player sees the alms account, dumped for a look: the
// fight mark over the own character (build/test-tmp/sea_alms_frame/mark.png)
// and, as the system line shows them one after another, the results
// (lines.png).
TEST(SeaAndStorageFrame, TheFightMarkAndTheResultLines) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("sea_alms_frame");
  ASSERT_NE(w.gate.port, 0);
  const fs::path shot = w.File("mark.png");
  const int rc = test::PlayInWorld(w, "alms",
                                   std::string(test::kIntoTheWorld) + "5000 wait map\n5050 wait msg 178\n5090 dump " +
                                       shot.string() + "\n5600 wait line 刚刚才化缘过\n5700 dump " +
                                       w.File("lines.png") + "\n5800 quit\n",
                                   60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("MSG 178 "), std::string::npos) << transcript;
  ASSERT_TRUE(fs::exists(shot));
}
