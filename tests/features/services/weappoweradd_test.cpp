// The ancient weapon's attribute upgrade: which weapons the bag view lists
// on which element map, what the two slots take, taking a weapon back, and
// the request (the weapon's value, the crystal's id).
#include <string>
#include <vector>

#include "base/le.h"
#include "features/services/tvex_weappoweradd.h"
#include "gui/trav_grid.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kWaterBlade = 12183; // family 12181.., place 2: map 9606

class WeapPowerAdd : public HudTest {
protected:
  // Definitions come first, then the bag entries that use their ids. UsedCount gives the free
  // place and grows in the same step, so the count always matches the entries written.
  void SetUp() override {
    HudTest::SetUp();
    AddItem(kWaterBlade, "上古水刀", 2);
    AddItem(12181, "上古刀", 2);
    AddItem(44076, "属性水晶", 34);
    zu_Role->Bags[1][zu_Role->UsedCount[1]++] = TRoleItemEntry{kWaterBlade, 77, 9, 1};
    zu_Role->Bags[1][zu_Role->UsedCount[1]++] = TRoleItemEntry{12181, 78, 9, 1};
    zu_Role->Bags[4][zu_Role->UsedCount[4]++] = TRoleItemEntry{44076, 3, 0, 1};
    // Record 2 registers the blade of value 77.
    auto &record = zu_StageCtrl->ancientWeaponList[1];
    // A record keeps the weapon's value at offset 0 and its item id at offset 6, both as 16-bit
    // little-endian. The other weapon, value 78, stays unregistered.
    SetU16LE(&record[0], 77);
    SetU16LE(&record[6], kWaterBlade);
    zu_Commute->ClearQueues();
  }
  // Confirm already clears the window pointer, so only a window left open is closed here. The
  // frame runs while the fixture still stands.
  void TearDown() override {
    if (vex_WeapPowerAdd)
      vex_WeapPowerAdd->CloseAndFree();
    Frame();
    zu_StageCtrl->ancientWeaponList = {};
    HudTest::TearDown();
  }
  // Returns the priority queue before the normal one, whatever the order of sending, and empties
  // both, so a second call shows only newer requests.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out(zu_Commute->priorityQueue.begin(), zu_Commute->priorityQueue.end());
    out.insert(out.end(), zu_Commute->normalQueue.begin(), zu_Commute->normalQueue.end());
    zu_Commute->ClearQueues();
    return out;
  }
  // Gives an empty string when no line was written, which is how the silent refusals are checked.
  static std::string LastLine() {
    return zu_NoteForm->systemLines.empty() ? std::string() : zu_NoteForm->systemLines.back().text;
  }
  // Needs an open window. Empty cells are skipped, so the result shows the items and their order
  // but not their cells.
  static std::vector<uint16_t> Page(int32_t page) {
    std::vector<uint16_t> ids;
    TRav_Grid &g = *vex_WeapPowerAdd->BagGrid;
    for (int32_t i = 0; i < g.CellCount(page); ++i)
      if (g.Cell(page, i)->itemId != 0)
        ids.push_back(g.Cell(page, i)->itemId);
    return ids;
  }
};

TEST_F(WeapPowerAdd, TheBagViewListsAWeaponOnlyOnItsElementsMap) {
  struct Case {
    int32_t map;
    std::vector<uint16_t> weapons;
  };
  // Each map gets a newly opened window, since the scene is set before opening. Weapon 12181 is
  // listed on 9607 though it is unregistered: registration matters to the slot, not to the view.
  // The crystal shows on all three maps.
  for (const Case &c : {Case{9606, {kWaterBlade}}, Case{9607, {12181}}, Case{1, {}}}) {
    Own().Scene = c.map;
    OpenWeapPowerAdd();
    ASSERT_NE(vex_WeapPowerAdd, nullptr);
    EXPECT_EQ(Page(0), c.weapons) << c.map;
    EXPECT_EQ(Page(3), std::vector<uint16_t>{44076});
    vex_WeapPowerAdd->CloseAndFree();
    Frame();
  }
  // 18124 is the last id of its family with a map; the next one gives 0.
  EXPECT_EQ(Tvex_WeapPowerAdd::ElementMapOf(18124), 9609);
  EXPECT_EQ(Tvex_WeapPowerAdd::ElementMapOf(18125), 0);
}

TEST_F(WeapPowerAdd, TheSlotsTakeRegisteredWeaponsAndCrystalsAndTheConfirmSendsThem) {
  Own().Scene = 9606;
  OpenWeapPowerAdd();
  Tvex_WeapPowerAdd &w = *vex_WeapPowerAdd;
  EXPECT_EQ(mh().ModalForm, &w);
  // A second open while it is up changes nothing.
  OpenWeapPowerAdd();
  EXPECT_EQ(vex_WeapPowerAdd, &w);
  struct Case {
    bool weapon;
    uint16_t id, value;
    bool taken;
    const char *line;
  };
  // An id that is no ancient weapon gets a text, while a mismatch of value and weapon is refused
  // silently. The crystal ids test both ends of the accepted range, 44076 to 44086.
  const Case cases[] = {{true, 10001, 77, false, "请挑选上古武器"},
                        {true, kWaterBlade, 76, false, ""}, // value not registered: silent
                        {true, 12181, 77, false, ""},       // value of another weapon: silent
                        {true, kWaterBlade, 77, true, ""},
                        {false, 44075, 1, false, "请放入属性水晶"},
                        {false, 44087, 1, false, "请放入属性水晶"},
                        {false, 44086, 1, true, ""},
                        {false, 44076, 3, true, ""}};
  // All rows act on the same window, so the last accepted weapon and crystal remain chosen for the
  // request below; 44076 replaces 44086.
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    EXPECT_EQ(c.weapon ? w.AcceptWeapon(c.id, c.value, 9) : w.AcceptCrystal(c.id, c.value, 0), c.taken) << c.id;
    EXPECT_EQ(LastLine(), c.line) << c.id;
  }
  // A weapon from another page of the bag view is refused.
  w.BagGrid->ID = 3;
  // The refusal leaves the earlier choice in place, as the request below still carries value 77.
  EXPECT_FALSE(w.AcceptWeapon(kWaterBlade, 77, 9));
  EXPECT_EQ(LastLine(), "请挑选上古武器");
  w.BagGrid->ID = 0;
  // The weapon's value and the crystal's id go out.
  w.Confirm();
  // The full request is 31 72 4D 00 2C AC: two fixed bytes, then 77 and 44076, low byte first.
  std::string request("\x31\x72", 2);
  PutU16LE(request, 77);
  PutU16LE(request, 44076);
  EXPECT_EQ(Sent(), std::vector<std::string>{request});
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);
}

TEST_F(WeapPowerAdd, AWeaponTakenBackLeavesNothingToConfirm) {
  Own().Scene = 9606;
  OpenWeapPowerAdd();
  Tvex_WeapPowerAdd &w = *vex_WeapPowerAdd;
  ASSERT_TRUE(w.AcceptWeapon(kWaterBlade, 77, 9));
  ASSERT_TRUE(w.AcceptCrystal(44076, 3, 0));
  // Only the id is given, and only the slot holding it is emptied; the crystal stays chosen.
  EXPECT_TRUE(w.AcceptBack(kWaterBlade));
  EXPECT_EQ(w.Choice.weaponId, 0);
  EXPECT_EQ(w.Choice.crystalId, 44076);
  // With one slot empty, confirming sends nothing but still closes the window.
  w.Confirm();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);
}

} // namespace
} // namespace zu::test
