// The attribute upgrade of ancient weapons: which weapons the bag view
// offers on which map, what the two slots take, and the request of a
// confirmed upgrade (the weapon's value and the crystal's item id).
#include "hud/hud_fixture.h"

#include <initializer_list>

#include "base/le.h"
#include "features/growth/tvex_zonecompound.h"
#include "features/services/tvex_weappoweradd.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

class WeapPowerAdd : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_StageCtrl->ancientWeaponList = {};
  }
  void TearDown() override {
    for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{vex_WeapPowerAdd, vex_ZoneCompound_Pop})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    zu_StageCtrl->ancientWeaponList = {};
    HudTest::TearDown();
  }
  // Registers weapon `id` with `value` in record `slot` of the server's list.
  static void Register(std::size_t slot, uint16_t id, uint16_t value) {
    auto &r = zu_StageCtrl->ancientWeaponList[slot];
    SetU16LE(r.data(), value);
    SetU16LE(r.data() + 6, id);
  }
  static Tvex_WeapPowerAdd &Opened() {
    OpenWeapPowerAdd();
    return *vex_WeapPowerAdd;
  }
  static std::string Queued() {
    std::string out;
    for (const std::string &q : TakeQueued())
      out += q + "|";
    return out;
  }
};

TEST_F(WeapPowerAdd, AncientWeaponsBelongToTheirElementMap) {
  const struct {
    uint16_t id;
    int32_t map;
  } cases[] = {{11180, 9607}, {12183, 9606}, {13108, 9610}, {14099, 9609}, {18121, 9608},
               {11179, 0},    {11185, 0},    {12180, 0},    {18125, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(AncientWeaponMap(c.id), c.map) << c.id;
}

TEST_F(WeapPowerAdd, TheBagViewOffersTheWeaponsOfTheOwnMapAndTheCrystals) {
  AddItem(12183, "上古剑", 2);
  AddItem(11180, "上古刀", 2);
  AddItem(44076, "属性水晶", 34);
  AddItem(44037, "属性石", 34);
  zu_Role->AddItem(12183, 300, 5, 0);
  zu_Role->AddItem(11180, 301, 5, 0);
  zu_Role->AddItem(44076, 1, 0, 0);
  zu_Role->AddItem(44037, 1, 0, 0);
  Own().Scene = 9606;
  Tvex_WeapPowerAdd &w = Opened();
  ASSERT_EQ(w.BagGrid->PageCount(), 4);
  EXPECT_EQ(w.BagGrid->Cell(0, 0)->itemId, 12183);
  EXPECT_EQ(w.BagGrid->Cell(0, 1)->itemId, 0);
  EXPECT_EQ(w.BagGrid->Cell(3, 0)->itemId, 44076);
  EXPECT_EQ(w.BagGrid->Cell(3, 1)->itemId, 0);
  // On the next element map the sword is not offered, the blade is.
  Own().Scene = 9607;
  w.FillBagView();
  EXPECT_EQ(w.BagGrid->Cell(0, 0)->itemId, 11180);
  EXPECT_EQ(w.BagGrid->Cell(0, 1)->itemId, 0);
  // A second opening while it is open makes no second window.
  OpenWeapPowerAdd();
  EXPECT_EQ(vex_WeapPowerAdd, &w);
}

TEST_F(WeapPowerAdd, TheSlotsTakeRegisteredWeaponsAndCrystalsOnly) {
  Register(4, 12183, 300);
  Tvex_WeapPowerAdd &w = Opened();
  const struct {
    uint16_t id, value;
    bool taken;
    const char *line;
  } weapons[] = {{44076, 300, false, "请挑选上古武器"},
                 {12184, 300, false, ""}, // the value is registered, for another weapon
                 {12183, 301, false, ""},
                 {12183, 300, true, ""}};
  for (const auto &c : weapons) {
    note().SystemQueue.clear();
    EXPECT_EQ(w.AcceptWeapon(c.id, c.value, 3), c.taken) << c.id << " " << c.value;
    EXPECT_EQ(LastSystemText(), c.line) << c.id;
  }
  EXPECT_EQ(w.Choice.WeaponValue, 300);
  const struct {
    uint16_t id;
    bool taken;
  } crystals[] = {{44075, false}, {44087, false}, {44086, true}, {44076, true}};
  for (const auto &c : crystals) {
    note().SystemQueue.clear();
    EXPECT_EQ(w.AcceptCrystal(c.id, 1, 0), c.taken) << c.id;
    EXPECT_EQ(LastSystemText(), c.taken ? "" : "请放入属性水晶") << c.id;
  }
  EXPECT_EQ(w.Choice.CrystalId, 44076);
  // A weapon dragged from another page of the bag view is refused.
  w.BagGrid->ID = 3;
  EXPECT_FALSE(w.AcceptWeapon(12183, 300, 3));
  EXPECT_EQ(LastSystemText(), "请挑选上古武器");
}

TEST_F(WeapPowerAdd, ConfirmSendsTheWeaponsValueAndTheCrystalsId) {
  Register(0, 12183, 0x0123);
  Tvex_WeapPowerAdd &w = Opened();
  ASSERT_TRUE(w.AcceptWeapon(12183, 0x0123, 3));
  ASSERT_TRUE(w.AcceptCrystal(44080, 7, 0));
  // The weapon taken back out leaves nothing to send.
  w.AcceptBack(12183);
  EXPECT_EQ(w.Choice.WeaponId, 0);
  w.Confirm();
  EXPECT_EQ(Queued(), "");
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);
  mh().ProcessQueues();
  Tvex_WeapPowerAdd &again = Opened();
  again.AcceptWeapon(12183, 0x0123, 3);
  again.AcceptCrystal(44080, 7, 0);
  again.Confirm();
  EXPECT_EQ(Queued(), std::string("\x31\x72\x23\x01\x30\xac", 6) + "|");
}

// The weapon upgrade and the headquarters' necklace upgrade share their
// layout: each slot asks its own filter, the bag strip takes items back out
// of the slots, and the cancel button closes the window.
TEST_F(WeapPowerAdd, BothTwoSlotWindowsAskTheirOwnFiltersAndCancelCloses) {
  Register(0, 12183, 300);
  AddItem(24038, "项链", 10);
  AddItem(44041, "属性石", 34);
  Tvex_WeapPowerAdd &w = Opened();
  EXPECT_TRUE(w.WeaponSlot->OnDropQuery(12183, 300, 3, 0, 0, ""));
  EXPECT_EQ(w.Choice.WeaponId, 12183);
  EXPECT_FALSE(w.CrystalSlot->OnDropQuery(12183, 300, 3, 0, 0, ""));
  EXPECT_TRUE(w.CrystalSlot->OnDropQuery(44080, 7, 0, 0, 0, ""));
  EXPECT_EQ(w.Choice.CrystalId, 44080);
  EXPECT_TRUE(w.BagGrid->OnDropQuery(44080, 7, 0, 0, 0, ""));
  EXPECT_EQ(w.Choice.CrystalId, 0);
  EXPECT_EQ(w.Choice.WeaponId, 12183);
  w.CancelButton->OnClick();
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);
  mh().ProcessQueues();

  vex_ZoneCompound = new Tvex_ZoneCompound();
  mh().RegisterForm(vex_ZoneCompound);
  Tvex_ZoneCompound &z = *vex_ZoneCompound;
  EXPECT_TRUE(z.NecklaceSlot->OnDropQuery(24038, 60, 9, 0, 0, ""));
  EXPECT_EQ(z.Necklace.ItemId, 24038);
  EXPECT_FALSE(z.StoneSlot->OnDropQuery(24038, 60, 9, 0, 0, ""));
  EXPECT_TRUE(z.StoneSlot->OnDropQuery(44041, 1, 0, 0, 0, ""));
  EXPECT_EQ(z.Stone.ItemId, 44041);
  z.ItemGrid->OnDropQuery(44041, 1, 0, 0, 0, "");
  EXPECT_EQ(z.Stone.ItemId, 0);
  EXPECT_EQ(z.Necklace.ItemId, 24038);
  z.CancelButton->OnClick();
  EXPECT_EQ(vex_ZoneCompound, nullptr);
  mh().ProcessQueues();
}

TEST_F(WeapPowerAdd, TheWorkshopMenusFifthOptionOpensIt) {
  OpenWorkshopMenu(95);
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  vex_ZoneCompound_Pop->Choose(4);
  EXPECT_EQ(vex_ZoneCompound_Pop, nullptr);
  ASSERT_NE(vex_WeapPowerAdd, nullptr);
  EXPECT_TRUE(mh().IsRegistered(vex_WeapPowerAdd));
}

} // namespace
} // namespace zu::test
