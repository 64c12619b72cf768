// The building-material store: the step buttons, the price total, the order
// request (147/15) with only the materials ordered, and the money test.
#include <string>
#include <vector>

#include "features/services/tdul_zonestoreresform.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

// Steps the amounts of the store window, buys or closes, and compares the window's state with the
// requests left in the queue. Each test starts with a fresh window and a queue cleared after the
// opening. A step adds or takes 10000; a paid Buy queues one request and leaves ActiveMaterialForm
// null, so store() may not be used after it and TearDown tests the pointer first.
class MaterialStore : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    OpenMaterialStore();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    if (ActiveMaterialForm)
      ActiveMaterialForm->Close();
    Frame();
    HudTest::TearDown();
  }
  static TDul_ZoneStoreResForm &store() { return *ActiveMaterialForm; }
};

TEST_F(MaterialStore, OpensModalWithEveryAmountZero) {
  ASSERT_NE(ActiveMaterialForm, nullptr);
  EXPECT_TRUE(store().Visible);
  EXPECT_EQ(mh().ModalForm, ActiveMaterialForm);
  EXPECT_EQ(store().OrderTotal, 0);
  EXPECT_EQ(store().Left, 290);
  EXPECT_EQ(store().Top, 85);
}

TEST_F(MaterialStore, PaidOrderSendsTheOrderedMaterialsAndCloses) {
  zu_Role->Money = 30000;
  store().StoneMore->OnClick();
  store().StoneMore->OnClick();
  store().WoodMore->OnClick();
  EXPECT_EQ(store().OrderTotal, 30000);
  store().BuyButton->OnClick();
  // Two stone steps and one wood step cost 20000 + 10000, exactly the money held. In the request,
  // kind 2 is followed by 20 4E 00 00 (20000, low byte first) and kind 1 by 10 27 00 00 (10000).
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{
                              BytesOf({0x93, 0x0F, 0x02, 0x20, 0x4E, 0x00, 0x00, 0x01, 0x10, 0x27, 0x00, 0x00})});
  EXPECT_EQ(ActiveMaterialForm, nullptr);
  Frame();
  EXPECT_EQ(mh().ModalForm, nullptr);
}

TEST_F(MaterialStore, GroupsFollowStoneCharcoalSteelWood) {
  zu_Role->Money = 100000;
  // Stepped in the reverse of the order expected in the request, so the groups cannot simply
  // follow the clicks.
  store().WoodUp();
  store().SteelUp();
  store().CharcoalUp();
  store().StoneUp();
  store().Buy();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            BytesOf({0x93, 0x0F, 2, 0x10, 0x27, 0, 0, 4, 0x10, 0x27, 0, 0, 3, 0x10, 0x27, 0, 0, 1, 0x10, 0x27, 0, 0}));
}

TEST_F(MaterialStore, StepsDownStopAtZero) {
  store().StoneDown();
  store().CharcoalLess->OnClick();
  EXPECT_EQ(store().StoneAmount, 0);
  EXPECT_EQ(store().CharcoalAmount, 0);
  store().SteelUp();
  store().SteelDown();
  store().SteelDown();
  EXPECT_EQ(store().SteelAmount, 0);
  EXPECT_EQ(store().OrderTotal, 0);
}

TEST_F(MaterialStore, TooLittleMoneyKeepsTheWindowAndItsAmounts) {
  // One short of the 20000 the two steps cost.
  zu_Role->Money = 19999;
  store().StoneUp();
  store().SteelUp();
  store().Buy();
  EXPECT_EQ(LastSystemText(), "金钱不足");
  EXPECT_TRUE(TakeQueued().empty());
  ASSERT_NE(ActiveMaterialForm, nullptr);
  EXPECT_EQ(store().StoneAmount, 10000);
  EXPECT_EQ(store().SteelAmount, 10000);
}

TEST_F(MaterialStore, AnEmptyOrderSendsNoGroupsAndCloseSendsNothing) {
  store().Buy();
  // With nothing ordered the request is just its two leading bytes.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({0x93, 0x0F})});
  OpenMaterialStore();
  store().CloseButton->OnClick();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(ActiveMaterialForm, nullptr);
}

} // namespace
} // namespace zu::test
