// Message 186: the ships.
#include <memory>
#include <string>

#include "battle/tro.h"
#include "economy_fixture.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;
using namespace zu::test;

namespace {

class ShipMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  }
  void TearDown() override {
    Rav_BoatManager.reset();
    Rav_CtrlBoat.reset();
    Rav_BuildShip.reset();
    Rav_SelReBuildShip.reset();
    Rav_SeaSupply.reset();
    Rav_MainSelForm.reset();
    zu_MapCtrl.reset();
    RO_Fight.reset();
    zu_SceneCtrl.reset();
    EconomyMessagesTest::TearDown();
  }
  static Bytes Sub(int sub) { return Bytes().u8(sub); }
  // A record of the ship list (sub-code 60).
  static Bytes &ListRecord(Bytes &b, int32_t id, const std::string &name, int a, int bv, int x, int y) {
    return b.i32(id).u8(1).u8(static_cast<int>(name.size())).raw(name).u16(a).u16(bv).u16(x).u16(y);
  }
  TRav_BoatManager &Boats() { return *Rav_BoatManager; }
};

TEST_F(ShipMessages, BoardingInvitationAsksOrRefusesInBattle) {
  Known(300, "船长");
  Dispatch(186, Sub(17).i32(300).raw("飞鱼"));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "船长邀请你上「飞鱼」号，你是否愿意跟他(她)一起冒险？");
  EXPECT_EQ(zu_OKCancelForm->Tag, 300);
  zu_OKCancelForm->Confirm();
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0].substr(0, 7), Bytes().u8(156).u8(14).i32(300).u8(1).s);

  // During a field battle the answer is No at once.
  zu_Commute->ClearQueues();
  RO_Fight = std::make_unique<TRO_Fight>();
  Dispatch(186, Sub(17).i32(301).raw("x"));
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0].substr(0, 7), Bytes().u8(156).u8(14).i32(301).u8(2).s);
  EXPECT_EQ(zu_OKCancelForm->Tag, 300); // nothing was asked
}

TEST_F(ShipMessages, HarbourSeaEntries) {
  struct Case {
    int32_t scene, x, y, sea;
    bool found;
  } cases[] = {{66, 1318, 4869, 9804, true},     {9853, 422, 800, 9853, true},     {9856, 422, 800, 9856, true},
               {10100, 10089, 865, 9813, true},  {10110, 3984, 4848, 9804, true},  {10200, 11084, 8944, 9812, true},
               {10300, 11708, 4875, 9823, true}, {10400, 10300, 1945, 9801, true}, {9857, 0, 0, 0, false}};
  for (const Case &c : cases) {
    int32_t x = 0, y = 0, sea = 0;
    EXPECT_EQ(Tzu_StageCtrl::HarbourSeaEntry(c.scene, x, y, sea), c.found) << c.scene;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(sea, c.sea);
  }
}

TEST_F(ShipMessages, PuttingToSeaOnAnotherPlayersShip) {
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  Known(300, "船长");
  own->Scene = 10200;
  zu_SceneCtrl->Kind = skScene20;
  // The ship's part list follows its name: a mast at position 4.
  Dispatch(186, Sub(30).i32(300).u8(4).u8(4).raw("飞鱼").u8(4).u8(10).u8(200));
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 9812);
  EXPECT_EQ(zu_SceneCtrl->Kind, skMap16);
  EXPECT_EQ(zu_MapCtrl->ViewX, 10681);
  EXPECT_EQ(zu_MapCtrl->ViewY, 8698);
  EXPECT_EQ(own->Aboard, 300u);
  ASSERT_TRUE(Rav_BoatManager);
  EXPECT_EQ(Boats().CurrentShipId, 300);
  EXPECT_EQ(Boats().OwnShip, Boats().ShipAt(0));
  EXPECT_EQ(Boats().CaptainName, "船长");
  ASSERT_EQ(Boats().CountShips(), 1);
  EXPECT_EQ(Boats().ShipAt(0)->Name, "飞鱼");
  EXPECT_EQ(Boats().ShipAt(0)->X, 11084);
  EXPECT_EQ(zu_Role->OnBoat, 300);
  ASSERT_TRUE(Rav_CtrlBoat);
  EXPECT_EQ(Rav_CtrlBoat->JobParts, std::vector<std::string>{"10"});
  EXPECT_EQ(Rav_CtrlBoat->MaxDurability, 200);
  EXPECT_EQ(Rav_CtrlBoat->ShipKind, 4);
  EXPECT_TRUE(Rav_CtrlBoat->Visible);
}

TEST_F(ShipMessages, PuttingToSeaAwayFromAHarbourKeepsTheScene) {
  own->Scene = 500;
  zu_SceneCtrl->Kind = skScene20;
  Dispatch(186, Sub(30).i32(300).u8(4).u8(1).raw("B"));
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 0);
  EXPECT_EQ(own->Aboard, 0u);
  ASSERT_TRUE(Rav_BoatManager);
  EXPECT_EQ(Boats().ShipAt(0)->X, own->X);
  EXPECT_EQ(Boats().ShipAt(0)->Y, own->Y);
}

TEST_F(ShipMessages, PuttingToSeaOnTheOwnShipUsesTheDeparturePoint) {
  own->Scene = 9804;
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  zu_Cursor->SeaDepartX = 700;
  zu_Cursor->SeaDepartY = 900;
  Dispatch(186, Sub(30).i32(kOwnId).u8(2).u8(1).raw("A"));
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 0); // no scene change
  EXPECT_EQ(Boats().ShipAt(0)->X, 700);
  EXPECT_EQ(Boats().ShipAt(0)->Y, 900);
  ASSERT_TRUE(Rav_CtrlBoat);
  EXPECT_FALSE(Rav_CtrlBoat->Visible);
  // Without a departure point the ship starts where the own character is.
  zu_Cursor->SeaDepartX = zu_Cursor->SeaDepartY = 0;
  Boats().RemoveShip(kOwnId);
  Dispatch(186, Sub(30).i32(kOwnId).u8(2).u8(1).raw("A"));
  EXPECT_EQ(Boats().ShipAt(0)->X, own->X);
  zu_Cursor.reset();
  // A name longer than the message stops.
  EXPECT_FALSE(Dispatch(186, Sub(30).i32(kOwnId).u8(2).u8(9).raw("A")));
}

TEST_F(ShipMessages, ShotLandingsAndHits) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  const auto effect = [&](int32_t slot) { return Boats().Effects[static_cast<std::size_t>(slot)].get(); };
  // 30000 and 30010 land at (0, 10): open water gives effect 4.
  Dispatch(186, Sub(52).u16(7).u16(30000).u16(30010).i32(0).u8(3).u8(0));
  ASSERT_TRUE(effect(0));
  EXPECT_EQ(effect(0)->Kind, 4);
  EXPECT_EQ(effect(0)->X, -25);
  EXPECT_EQ(effect(0)->Y, -70);
  // A struck ship of kind 3 gets the hit and the wood, following it; the own
  // ship on its deck shakes the view.
  Boats().CurrentShipId = 55;
  Boats().AddShip(55, 3, "own", 100, 200, 10, 10);
  Boats().OnDeck = 1;
  Dispatch(186, Sub(52).u16(8).u16(30100).u16(30200).i32(55).u8(3).u8(0));
  ASSERT_TRUE(effect(1) && effect(2));
  EXPECT_EQ(effect(1)->Kind, 3);
  EXPECT_EQ(effect(2)->Kind, 7);
  EXPECT_EQ(effect(1)->Attached, Boats().IndexOfShip(55));
  EXPECT_EQ(Boats().Shaking, 1);
  // Far from the view nothing is shown; a point below the offset is refused.
  Dispatch(186, Sub(52).u16(7).u16(40000).u16(30000).i32(0).u8(3).u8(0));
  EXPECT_FALSE(effect(3));
  EXPECT_FALSE(Dispatch(186, Sub(52).u16(7).u16(29999).u16(30000).i32(0).u8(3).u8(0)));

  // The own ship's shot uses its ammunition, starts the reload and is the
  // own client's to report; it flies from the muzzle with its flash.
  Rav_CtrlBoat = std::make_unique<TRav_CtrlBoat>();
  Rav_CtrlBoat->Ammunition[2] = 3;
  Rav_CtrlBoat->AmmunitionTotal = 3;
  Rav_CtrlBoat->OwnGunner = 1;
  Rav_CtrlBoat->OwnGunCode = 10;
  Dispatch(186, Sub(51).i32(55).u8(1).u16(9).u16(400).u16(220).u8(30).u8(2).u8(1));
  EXPECT_EQ(Rav_CtrlBoat->Ammunition[2], 2);
  EXPECT_EQ(Rav_CtrlBoat->Flashing, 1);
  ASSERT_TRUE(Boats().Shots[0]);
  EXPECT_EQ(Boats().Shots[0]->Number, 9);
  EXPECT_EQ(Boats().Shots[0]->OwnFlag, 1);
  EXPECT_EQ(Boats().Shots[0]->Kind, 2);
  EXPECT_EQ(effect(3)->Kind, 1) << "the muzzle flash";
  // Another ship's shot leaves the panel alone; an unknown shot kind flies
  // not at all.
  Boats().AddShip(56, 1, "other", 300, 300, 10, 10);
  Dispatch(186, Sub(51).i32(56).u8(1).u16(10).u16(100).u16(120).u8(30).u8(2).u8(1));
  EXPECT_EQ(Rav_CtrlBoat->Ammunition[2], 2);
  ASSERT_TRUE(Boats().Shots[1]);
  EXPECT_EQ(Boats().Shots[1]->OwnFlag, 0);
  Dispatch(186, Sub(51).i32(56).u8(1).u16(11).u16(100).u16(120).u8(30).u8(9).u8(1));
  EXPECT_FALSE(Boats().Shots[2]);
}

TEST_F(ShipMessages, ShipListAddsUpdatesAndSkipsThePierShip) {
  own->Scene = 9855;
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Boats().AddShip(20, 1, "old", 40, 50, 10, 10);
  Bytes b = Sub(60);
  ListRecord(b, 10, "moored", 1, 2, 1056, 1104);
  ListRecord(b, 20, "old", 10, 2, 41, 51);
  ListRecord(b, 30, "new", 5, 6, 60, 70);
  Dispatch(186, b);
  EXPECT_EQ(Boats().IndexOfShip(10), -1);
  // A present ship takes the damaged figure and keeps its place.
  EXPECT_EQ(Boats().ShipAt(Boats().IndexOfShip(20))->Figure, 20609);
  EXPECT_EQ(Boats().ShipAt(Boats().IndexOfShip(20))->X, 40);
  EXPECT_EQ(Boats().ShipAt(Boats().IndexOfShip(30))->Name, "new");
  ASSERT_TRUE(Rav_CtrlBoat); // made after the list
  // A record cut short stops after the whole ones.
  Bytes cut = Sub(60);
  ListRecord(cut, 40, "x", 0, 0, 1, 1);
  cut.i32(41).u8(1);
  EXPECT_FALSE(Dispatch(186, cut));
  EXPECT_GE(Boats().IndexOfShip(40), 0);
}

TEST_F(ShipMessages, ShipsSinkAndOthersDrop) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Boats().AddShip(kOwnId, 1, "own", 0, 0, 0, 0);
  Boats().AddShip(7, 1, "other", 0, 0, 0, 0);
  Boats().CurrentShipId = kOwnId;
  zu_Role->OnBoat = kOwnId;
  // The own ship is never dropped nor set sailing by 62 and 75.
  Dispatch(186, Sub(62).i32(kOwnId));
  Dispatch(186, Sub(75).i32(kOwnId).u8(1));
  Dispatch(186, Sub(75).i32(7).u8(1));
  EXPECT_EQ(Boats().CountShips(), 2);
  EXPECT_EQ(Boats().ShipAt(1)->State, 1);
  Dispatch(186, Sub(77).i32(kOwnId).u8(0).u8(3).raw("own").u16(5).u16(6).u8(0));
  TRav_Boat *sunk = Boats().ShipAt(Boats().IndexOfShip(kOwnId));
  ASSERT_TRUE(sunk);
  EXPECT_EQ(sunk->State, 3);
  EXPECT_EQ(sunk->Y, 76);
  EXPECT_EQ(sunk->Figure, 41095);
  EXPECT_EQ(zu_Role->OnBoat, 0);
  Dispatch(186, Sub(62).i32(7));
  EXPECT_EQ(Boats().CountShips(), 1);
  EXPECT_FALSE(Dispatch(186, Sub(62).i32(-1)));
}

TEST_F(ShipMessages, NpcShipsOfAKnownKindAreAdded) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  // Kinds 3 and 9 (id mod 10): the second record is ignored, the third
  // still comes.
  Dispatch(186, Sub(100)
                    .i32(100000013)
                    .u16(900)
                    .u16(500)
                    .u16(600)
                    .i32(0)
                    .i32(100000019)
                    .u16(900)
                    .u16(500)
                    .u16(600)
                    .i32(0)
                    .i32(100000025)
                    .u16(900)
                    .u16(700)
                    .u16(800)
                    .i32(kOwnId));
  ASSERT_EQ(Boats().CountNpcShips(), 2);
  const TRav_NpcBoat *a = Boats().NpcShipAt(0), *b = Boats().NpcShipAt(1);
  EXPECT_EQ(a->Kind, 3);
  EXPECT_EQ(a->MaxDurability, 1500);
  EXPECT_EQ(a->GunCount, 2);
  EXPECT_EQ(a->State, 0);
  EXPECT_EQ(b->Kind, 5);
  EXPECT_EQ(b->State, 1) << "a controlled NPC ship sails";
  // 101 adds at home (no table record: 0, 0); 102 sets a controller.
  Dispatch(186, Sub(101).i32(100000021));
  ASSERT_EQ(Boats().CountNpcShips(), 3);
  EXPECT_EQ(Boats().NpcShipAt(2)->Durability, 500);
  Dispatch(186, Sub(102).i32(100000013).i32(kOwnId));
  EXPECT_EQ(a->Controller, kOwnId);
  EXPECT_EQ(a->State, 1);
}

TEST_F(ShipMessages, AboardFlagsOfCharactersOnTheMap) {
  Tzu_Man &m = Other(200, 10, 10);
  Dispatch(186, Sub(82).i32(200).u8(1).i32(kOwnId).u8(1).i32(999).u8(1));
  EXPECT_EQ(m.Aboard, 1u);
  EXPECT_EQ(own->Aboard, 1u);
  Dispatch(186, Sub(82).i32(200).u8(2));
  EXPECT_EQ(m.Aboard, 0u);
}

TEST_F(ShipMessages, MoneyAndNotices) {
  zu_Role->Money = 5000;
  struct Case {
    Bytes payload;
    const char *line;
    uint32_t money;
  } cases[] = {
      {Sub(42).i32(4200), "整艘船已修复好800", 4200},
      {Sub(46).i32(4000).u8(1), "补给成功", 4000},
      {Sub(46).i32(3900).u8(2), "补给失败", 3900},
      {Sub(48).i32(9000), "卖船成功", 9000},
      {Sub(103).u8(1), "寄卖成功", 9000},
      {Sub(103).u8(0), "寄卖失败", 9000},
      {Sub(1).u8(2), "造船厂已客满，请稍待！", 9000},
      {Sub(1).u8(3), "每人最多只能拥有三艘船", 9000},
      {Sub(14), "你没有任何船只", 9000},
  };
  for (const Case &c : cases) {
    Dispatch(186, c.payload);
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(zu_Role->Money, c.money) << c.line;
  }
  // Negative money stops before anything changes.
  EXPECT_FALSE(Dispatch(186, Sub(48).i32(-2)));
  EXPECT_EQ(zu_Role->Money, 9000u);
}

TEST_F(ShipMessages, ObjectsGetTheirMessagesOnlyWhenTheyExist) {
  // Nothing exists: the messages for the panel and the builder go nowhere.
  for (int sub : {3, 16, 40, 61, 81, 105, 27, 53})
    EXPECT_TRUE(Dispatch(186, Sub(sub).i32(1).u16(2)));
  EXPECT_FALSE(Rav_BuildShip);
  EXPECT_FALSE(Rav_CtrlBoat);
  EXPECT_FALSE(Rav_BoatManager);
  // Result 1 and sub-code 2 create the builder.
  Dispatch(186, Sub(1).u8(1));
  ASSERT_TRUE(Rav_BuildShip);
  EXPECT_EQ(Rav_BuildShip->CaptainId, zu_Role->RoleId);
  // The ship choice window opens in the sub-code's mode; 14 keeps an open
  // one, the others replace it.
  using Names = std::vector<std::string>;
  Dispatch(186, Sub(14).u8(1).u8(1).raw("d").u8(0));
  EXPECT_EQ(Rav_SelReBuildShip->WindowMode, 1);
  Dispatch(186, Sub(14).u8(1).u8(1).raw("e").u8(0));
  EXPECT_EQ(Rav_SelReBuildShip->ShipNames, Names{"d"});
  Dispatch(186, Sub(83).u8(2).u8(1).raw("f").u8(0));
  EXPECT_EQ(Rav_SelReBuildShip->WindowMode, 6);
  EXPECT_EQ(Rav_SelReBuildShip->ShipNames, Names{"f"});
  Dispatch(186, Sub(47).u8(3).u8(2).u8(1).raw("g").i32(100));
  EXPECT_EQ(Rav_SelReBuildShip->WindowMode, 4);
  ASSERT_TRUE(Rav_Form);
  Rav_Form->LineValues = {156, 3};
  Dispatch(186, Sub(47).u8(3).u8(2).u8(1).raw("g").i32(100));
  EXPECT_EQ(Rav_SelReBuildShip->WindowMode, 7);
  EXPECT_TRUE(Rav_Form->LineValues.empty()) << "mode 7 takes the mark list";
  // The NPC ships of 100 need whole 14-byte records.
  EXPECT_FALSE(Dispatch(186, Sub(100).raw(std::string(15, 'a'))));
  // Harbour menu of ships for sale; 106 removes the row of its ship byte.
  Dispatch(186, Sub(104).u8(7).u8(2).i32(5000).u8(1).raw("A"));
  ASSERT_TRUE(Rav_MainSelForm);
  EXPECT_EQ(Rav_MainSelForm->Kind, 3);
  Dispatch(186, Sub(106).u8(9));
  EXPECT_EQ(Rav_MainSelForm->SaleRows.size(), 1u);
  Dispatch(186, Sub(106).u8(7));
  EXPECT_TRUE(Rav_MainSelForm->SaleRows.empty());
}

} // namespace
