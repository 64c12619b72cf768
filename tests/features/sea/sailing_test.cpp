// Aboard a ship: the control panel's commands, sails, power and gunnery, the
// ship messages it handles, the crew's job allotment, the boarding
// invitations, the channel controls and the ferry passenger's view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/le.h"
#include "battle/tro.h"
#include "dispatch/zu_dispatch.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/hud_fixture.h"
#include "hud/tzu_cardbutton.h"
#include "items/windows/trav_bonus.h"
#include "platform/input.h"
#include "shell/login/zu_newroleform.h"
#include "support/data_root.h"
#include "support/payload.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"

namespace zu::test {
namespace {

// The same id serves as the own role and as the own ship: SetUp passes it to both MakeOwnRole and
// AddShip. That is why L(kCaptain) in a request can stand for the ship even when the mate is the
// one acting.
constexpr int32_t kCaptain = 10001; // the own role
constexpr int32_t kMate = 20001;    // 阿飞
constexpr int32_t kOther = 20002;   // Lina

// Builds the bytes expected in the send queue: 156, the sub-code, then the data. Incoming messages
// have no such prefix here; Message() starts them at the sub-code.
std::string Ship(int sub, const std::string &data = std::string()) {
  std::string s;
  s += static_cast<char>(156);
  s += static_cast<char>(sub);
  return s + data;
}
// Keeps the low 16 bits, low byte first: 225 becomes E1 00.
std::string W(int v) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(v));
  return s;
}
// Four bytes, low byte first: 900 becomes 84 03 00 00. Role and ship ids travel in this form.
std::string L(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

// Starts each test in the same state: the own ship of kind 4 at (3000, 3000), under way, its
// control panel open and nothing queued. Tests drive the panel by commands, keys or messages, then
// compare the drained send queue, the last system line and the panel's fields. Whatever a test
// creates beyond the windows freed in TearDown, it has to free itself.
class Sailing : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kCaptain);
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
    // Set before AddShip with the same id, because OwnShip() dereferences the manager's OwnShip
    // pointer without a check and needs it filled by the time a test starts.
    Rav_BoatManager->CurrentShipId = kCaptain;
    Rav_BoatManager->AddShip(kCaptain, 4, "青龙", 3000, 3000, 100, 100);
    Rav_BoatManager->Sailing = 1;
    OpenShipControlPanel();
    P().ShipKind = 4;
    // Comes last, so that nothing queued while the fixture was built shows up in a test's first
    // TakeQueued.
    zu_Commute->ClearQueues();
  }
  // The windows go first, then the panel, then the ship manager they work with. Some tests have
  // already ended the panel; resetting an empty pointer does nothing.
  void TearDown() override {
    TRav_AllotWork::CloseAndFree();
    TRav_InvitManGetOnShip::CloseAndFree();
    TRav_BoatMenuTemp::CloseAndFree();
    Rav_SeaSupply.reset();
    Rav_CtrlBoat.reset();
    Rav_BoatManager.reset();
    HudTest::TearDown();
  }
  // Dereferences without a check. After a message that ends the panel, such as 26, or 25 with 2,
  // tests must look at Rav_CtrlBoat itself instead.
  static TRav_CtrlBoat &P() { return *Rav_CtrlBoat; }
  static TRav_Boat &OwnShip() { return *Rav_BoatManager->OwnShip; }
  // The panel's message, the sub-code first.
  static void Message(int sub, const std::string &data = std::string()) {
    // Calls the handler directly, so a range error would reach the test. Tests of bad data go
    // through GuardedDispatch, which turns the error into a false result.
    P().HandleShipMessage(static_cast<char>(sub) + data);
  }
  // Crew: the captain in slot 1 and the mate in slot 2.
  static void TakeMateAboard() {
    // Slots count from 1, since CrewSlotOf answers 0 for somebody not aboard. With these two
    // filled, the next to board gets slot 3. The last value is the job, 0 for none.
    P().Crew[1] = {kCaptain, "少侠", 0};
    P().Crew[2] = {kMate, "阿飞", 0};
  }
  TestDataRoot root;
};

TEST_F(Sailing, TheCaptainsCommandsSendTheirShipCommands) {
  // A destination is needed first: with both coordinates at 0, command 2 refuses with a system
  // line and sends nothing.
  OwnShip().DestX = 3500;
  OwnShip().DestY = 3000;
  P().ExecuteCommand(2); // the anchor starts weighed: the first press moors
  P().ExecuteCommand(2);
  P().ExecuteCommand(3); // the sails start furled
  P().ExecuteCommand(3);
  P().ExecuteCommand(6);
  P().ExecuteCommand(6);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Ship(40, U8(2)), Ship(40, U8(1)), Ship(41, U8(1)), Ship(41, U8(2)),
                                                    Ship(42, U8(1)), Ship(42, U8(2))}));
  // The hint names what the next press will do, not the present state: after the second press the
  // sails are furled again, so it offers to hoist them. Command n has its button at index n - 1.
  EXPECT_EQ(P().CommandButtons[2]->Hint, "扬帆");
  P().ExecuteCommand(3);
  EXPECT_EQ(P().CommandButtons[2]->Hint, "收帆");
}

TEST_F(Sailing, GoingOnDeckShowsTheInsideOutsideButtonAndItLeadsBack) {
  CreateCartButtons();
  // Emptied so that the single entry expected below can only come from GoOnDeck.
  zu_MenuHandler->ShowQueue.clear();
  OwnShip().GoOnDeck();
  EXPECT_EQ(Rav_BoatManager->OnDeck, 1);
  EXPECT_EQ(zu_Cursor->Shape, 11);
  ASSERT_EQ(zu_MenuHandler->ShowQueue.size(), 1u);
  EXPECT_EQ(zu_MenuHandler->ShowQueue[0], Rav_CartSwitchButton);
  // Another ship than the own one, or a ship not sailing, takes nobody on
  // deck.
  zu_MenuHandler->ShowQueue.clear();
  // Put back by hand; the 1 left by the first call would otherwise hide whether the second call
  // was refused.
  Rav_BoatManager->OnDeck = 0;
  Rav_BoatManager->Sailing = 0;
  OwnShip().GoOnDeck();
  EXPECT_EQ(Rav_BoatManager->OnDeck, 0);
  EXPECT_TRUE(zu_MenuHandler->ShowQueue.empty());
  FreeCartButtons();
}

// The rows share one ship and run in order. Only the role id is restored after each row, so the
// cleared destination, the northward speed and ship kind 7 stay for the rows that follow. A new
// row has to allow for what the earlier ones left behind.
TEST_F(Sailing, CommandsRefuseWithTheirLines) {
  const struct {
    int command;
    std::function<void()> arrange;
    const char *line;
  } cases[] = {
      {2, [] { OwnShip().DestX = OwnShip().DestY = 0; }, "请先点画面，启动行驶方向"},
      // A ship sailing straight north moves although its x speed is 0.
      {4, [] { OwnShip().SpeedX = 0, OwnShip().SpeedY = -5; }, "请先把船停泊"},
      {5, [] {}, "没有船员可以分配工作"},
      {7, [] {}, "船内没有修复室或修复室已满"},
      {1, [] { P().ShipKind = 7; }, "幽灵船不能肉搏"},
      {3, [] { zu_Role->SetRoleId(kMate); }, "你不是船长，无法使用"},
      {7, [] { zu_Role->SetRoleId(kMate); }, "你担任的工作不是修复师"},
  };
  for (const auto &c : cases) {
    c.arrange();
    P().ExecuteCommand(c.command);
    EXPECT_EQ(LastSystemText(), c.line) << c.command;
    // A refusal must be complete: the line is shown and no request goes out with it.
    EXPECT_TRUE(TakeQueued().empty()) << c.command;
    // Some rows act as the mate. Without this, the next row would be refused for not being the
    // captain and show the wrong line.
    zu_Role->SetRoleId(kCaptain);
  }
}

TEST_F(Sailing, FunctionKeysRunTheCommandsAndARepairerIsAsked) {
  uint16_t key = VK_F6;
  P().KeyDown(key, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(42, U8(1))});
  TakeMateAboard();
  // Repair jobs count from 20, so 21 is the second repair room. That is the 2 sent after the
  // ship's id once the question is confirmed.
  P().Crew[2].Job = 21;
  zu_Role->SetRoleId(kMate);
  // The job was written straight into the crew slot, so the lists by job have to be rebuilt before
  // command 7 can find the mate among the repairers.
  P().SortCrewByJob();
  P().ExecuteCommand(7);
  EXPECT_EQ(zu_OKCancelForm->Question, "你现在要修复船只吗？");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(23, L(kCaptain) + U8(2))});
}

// The melee limit is 100 on each axis, not along the straight line: the near ship at (+100, -100)
// is about 141 away and is accepted, while the far one at +101 on x alone is refused.
TEST_F(Sailing, PicksOfMeleeAidAndLandingCheckTheirDistances) {
  TRav_Boat near(2), far(2);
  near.Id = kOther;
  near.X = OwnShip().X + 100;
  near.Y = OwnShip().Y - 100;
  far.Id = kMate;
  far.X = OwnShip().X + 101;
  far.Y = OwnShip().Y;
  P().MeleeTarget(far);
  EXPECT_EQ(LastSystemText(), "船只太远，无法肉搏");
  P().MeleeTarget(near);
  // Picking the own ship is ignored; the queue below holds the request for the other ship alone.
  P().MeleeTarget(OwnShip());
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(33, L(kOther))});

  // The aid check uses a ship the manager knows; the two above were loose objects that were never
  // added.
  Rav_BoatManager->AddShip(kOther, 2, "白鲨", 3100, 3100, 10, 10);
  TRav_Boat &other = *Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(kOther));
  other.SpeedX = 3; // sailing straight east
  P().AidTarget(other);
  EXPECT_EQ(LastSystemText(), "对方船要在停泊状态");
  other.SpeedX = 0;
  P().AidTarget(other);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(43, L(kOther))});
  // The ship asked about is remembered with the request.
  EXPECT_EQ(zu_CommandForm->PendingShipValue, kOther);

  P().LandingPoint(OwnShip().X + 201, OwnShip().Y);
  EXPECT_EQ(LastSystemText(), "距离太远，无法登陆");
}

// Takes the captain to mast 2, then checks that turning is refused while the sails are furled,
// that two turns end at setting 7, and that nothing is sent before the confirm. Setting 7 is 90 +
// 6 * 22.5 = 225 degrees, the angle sent after the mast number.
TEST_F(Sailing, SailsTurnAgainstTheWindAndAConfirmSendsTheAngle) {
  TakeMateAboard();
  P().Crew[1].Job = 2;
  Message(20, U8(1) + L(kCaptain) + U8(2));
  ASSERT_TRUE(P().OwnMastWorker);
  P().TurnSailRight();
  EXPECT_EQ(LastSystemText(), "现在是收帆状态");
  P().Furled = 0;
  P().SetWindSector(65535); // calm: the setting is taken as it is
  P().TurnSailRight();
  P().TurnSailRight();
  EXPECT_EQ(P().SailSetting, 7);
  EXPECT_EQ(P().PendingSetting, 7);
  P().ConfirmSailSetting();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(17, L(kCaptain) + U8(2) + W(225))});
  // A or D on the focused panel moves the setting even for a non-worker.
  P().OwnMastWorker = 0;
  P().TakeFocus();
  uint16_t key = 'A';
  P().KeyDown(key, 0);
  EXPECT_EQ(P().SailSetting, 6);
}

// Wind sectors are 45 degrees wide and count against the degrees: 200 lies around 180, which is
// sector 4, and 24 lies around 45, which is sector 7. Sector 0 spans north, from 339 through 360
// to 23. The value 65535 means calm and gives the extra sector 8.
TEST_F(Sailing, WindSectorsAndSailAngles) {
  const struct {
    uint16_t wind;
    int32_t sector;
    // Settings go round in 16 steps, so 14 is setting 6 turned by half a circle (6 + 8). In the
    // other sectors listed the setting stays at 6.
    int32_t lee; // of setting 6
  } winds[] = {{0, 0, 14}, {23, 0, 14}, {24, 7, 6}, {339, 0, 14}, {360, 0, 14}, {200, 4, 6}, {65535, 8, 6}};
  for (const auto &w : winds) {
    // Set again for each row, as the pending setting is worked out from it together with the wind.
    P().SailSetting = 6;
    P().SetWindSector(w.wind);
    EXPECT_EQ(P().WindSector, w.sector) << w.wind;
    EXPECT_EQ(P().PendingSetting, w.lee) << w.wind;
  }
  // Setting 1 begins at 90 degrees and each step is 22.5 wide, rounded down: 337 is 247 past 90,
  // or 10.98 steps, hence 11, while 338 just reaches 12. Angles below 90 count as a turn further
  // on: 0 is 360, 12 steps past 90, hence 13. 450 wraps back to 90.
  const struct {
    int32_t angle, setting;
  } angles[] = {{90, 1}, {112, 1}, {337, 11}, {338, 12}, {0, 13}, {22, 13}, {45, 15}, {68, 16}, {89, 16}, {450, 1}};
  for (const auto &a : angles)
    EXPECT_EQ(TRav_CtrlBoat::SailSettingOfAngle(a.angle), a.setting) << a.angle;
}

// Builds the power up one source at a time. Without sailors the base is halved: 55 gives 28 for
// kind 2, and 70 gives 35 for kind 4. Thirty sailors restore the full 70, to which the mast and
// the rowing are then added.
TEST_F(Sailing, PowerComesFromWindMastsRowingAndTheBase) {
  P().Furled = 0;
  P().ShipKind = 2;
  P().Sailors = 0;
  P().ComputePower();
  EXPECT_EQ(P().Power, 28); // half of 55, halves to even
  P().ShipKind = 4;
  P().ComputePower();
  EXPECT_EQ(P().Power, 35);
  // One mast of power 20 at 90 degrees from the wind gives all of it; along
  // the wind nothing; from behind (over 180) it lowers the power.
  P().Sailors = 30;
  P().MastCount = 1;
  // Worker, angle and power. Masts count from 1 like the crew slots, so entry 0 stays unused and
  // MastCount of 1 means this one.
  P().Masts[1] = {kCaptain, 90, 20};
  P().SetWindSector(0);
  P().ComputePower();
  EXPECT_EQ(P().Power, 70 + 20);
  P().Masts[1].Angle = 180;
  P().ComputePower();
  EXPECT_EQ(P().Power, 70);
  P().Masts[1].Angle = 270;
  P().ComputePower();
  EXPECT_EQ(P().Power, 50);
  // Rowing adds 3 here, on top of the mast that is costing 20: 70 - 20 + 3 = 53.
  P().Rowing = 1;
  P().ComputePower();
  EXPECT_EQ(P().Power, 53);
  // Furled sails take the mast out of the sum, for better or worse, but leave the rowing: 70 + 3 =
  // 73.
  P().Furled = 1;
  P().ComputePower();
  EXPECT_EQ(P().Power, 73);
}

// Follows one gun through its whole cycle: ammunition arrives, the captain takes the gun deck, C
// asks to load, the server's answer starts the reload bar, Space takes aim when the bar is full,
// and a click fires. Each stage relies on the one before, so the keys are also tried too early.
TEST_F(Sailing, ALoadAimFireCycle) {
  TakeMateAboard();
  Message(30, std::string());
  P().GunParts = {21};
  // Six counters, one for each kind from 1 to 6. The choice lands on the first kind in stock, 2,
  // and the total is 2 + 1 = 3.
  Message(76, W(0) + W(2) + W(0) + W(0) + W(0) + W(1));
  EXPECT_EQ(P().AmmunitionKind, 2);
  EXPECT_EQ(P().AmmunitionTotal, 3);
  // The captain takes a mast and the gun deck at once.
  Message(20, U8(1) + L(kCaptain) + U8(1) + L(kCaptain) + U8(10));
  ASSERT_TRUE(P().OwnGunner);
  EXPECT_TRUE(P().OwnMastWorker);
  EXPECT_EQ(P().GunClass, 2);
  EXPECT_TRUE(P().AimButton->Visible);
  // Space before a load does nothing: there is no reload bar yet.
  uint16_t space = VK_SPACE;
  P().KeyDown(space, 0);
  EXPECT_NE(zu_Cursor->Shape, 46);
  uint16_t c = 'C';
  P().KeyDown(c, 0);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(30, L(kCaptain) + U8(1) + U8(2))});
  // The first byte is the gun number; the captain works gun 1, so an answer for gun 2 is not for
  // this panel.
  Message(50, U8(2) + U8(1)); // another gun: no bar
  EXPECT_FALSE(P().ReloadBar);
  Message(50, U8(1) + U8(1));
  ASSERT_TRUE(P().ReloadBar);
  EXPECT_TRUE(P().Loading);
  P().KeyDown(c, 0); // loading: nothing
  EXPECT_TRUE(TakeQueued().empty());
  // The step limit keeps a bar that never fills from hanging the run; the assertion after the loop
  // then reports it.
  for (int i = 0; i < 200 && !P().ReloadBar->Finished; ++i) {
    Advance(20);
    P().ReloadBar->Advance();
  }
  ASSERT_TRUE(P().ReloadBar->Finished);
  // 90 lies above the 85 at which the W key stops. It is not cut down to 85 but replaced by 45,
  // and that value goes into the fire request.
  P().ElevationEditor->SetText("90");
  P().KeyDown(space, 0);
  EXPECT_EQ(zu_Cursor->Shape, 46);
  EXPECT_FALSE(P().ReloadBar);
  EXPECT_EQ(P().ElevationEditor->Text, "45");
  mh().MouseX = 300;
  mh().MouseY = 200;
  zu_Cursor->PickTargetClick();
  // In order: ship, gun, target x and y, elevation and ammunition kind.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(31, L(kCaptain) + U8(1) + W(300) + W(200) + U8(45) + U8(2))});
  EXPECT_FALSE(P().Loading);
  // The server's report of the shot counts the round down.
  P().UseAmmunition(2);
  P().UseAmmunition(2);
  EXPECT_EQ(P().AmmunitionKind, 6);
  P().UseAmmunition(9); // no such counter
  EXPECT_EQ(P().AmmunitionTotal, 1);
}

// W raises the elevation by one up to 85 and S lowers it by one down to 15. An empty field stays
// empty instead of being read as a number.
TEST_F(Sailing, ElevationKeysStopAtTheirBounds) {
  const struct {
    const char *text;
    uint16_t key;
    const char *after;
  } cases[] = {{"85", 'W', "85"}, {"84", 'W', "85"}, {"15", 'S', "15"}, {"16", 'S', "15"}, {"", 'W', ""}};
  for (const auto &c : cases) {
    P().ElevationEditor->SetText(c.text);
    uint16_t key = c.key;
    P().KeyDown(key, 0);
    EXPECT_EQ(P().ElevationEditor->Text, c.after) << c.text;
  }
}

TEST_F(Sailing, AmmunitionChoiceSkipsEmptyKinds) {
  // Kinds 1, 3 and 6 are in stock. Stepping stops at both ends and does not wrap: from 3, two
  // steps forward end on 6, and from 6, three steps back go to 3, to 1 and stay there.
  Message(76, W(3) + W(0) + W(4) + W(0) + W(0) + W(5));
  P().NextAmmunition();
  EXPECT_EQ(P().AmmunitionKind, 3);
  P().NextAmmunition();
  P().NextAmmunition();
  EXPECT_EQ(P().AmmunitionKind, 6);
  P().PreviousAmmunition();
  P().PreviousAmmunition();
  P().PreviousAmmunition();
  EXPECT_EQ(P().AmmunitionKind, 1);
}

// Every sub-code the panel handles, with what it changes.
TEST_F(Sailing, EachShipSubCodeChangesItsState) {
  AddPlayer(kCaptain, "少侠");
  TakeMateAboard();
  // The rows build on each other and must keep their order. Somebody boards into slot 3, leaves it
  // and comes aboard again before getting a job there. The supplies row needs the ammunition row
  // before it: code 8 sets the sixth counter from 6 to 4, so the total goes from 21 to 21 - 6 + 4
  // = 19.
  const struct {
    const char *name;
    int sub;
    std::string data;
    std::function<bool()> check;
  } cases[] = {
      {"invited answers", 16, L(kOther) + U8(2), [] { return LastSystemText() == "Lina不愿意上你的船"; }},
      {"boarding at sea is ignored", 18, L(kOther), [] { return P().CrewSlotOf(kOther) == 0; }},
      {"boarding in port", 18, L(kOther),
       [] { return P().CrewSlotOf(kOther) == 3 && LastSystemText() == "Lina已经登上船"; }},
      {"leaving", 19, L(kOther), [] { return P().CrewSlotOf(kOther) == 0 && LastSystemText() == "Lina已经离开船"; }},
      {"jobs", 20, U8(1) + L(kMate) + U8(20),
       [] { return P().Crew[2].Job == 20 && P().RepairList[1].RoleId == kMate; }},
      {"failed jobs", 20, U8(2), [] { return LastSystemText() == "分配工作失败"; }},
      {"mast angle", 24, U8(1) + W(113), [] { return P().Masts[1].Angle == 113 && P().MastList[1].Job == 2; }},
      {"crew aboard", 31, L(kOther), [] { return P().CrewSlotOf(kOther) == 3; }},
      {"crew jobs", 32, U8(11) + L(kOther), [] { return P().Crew[3].Job == 11; }},
      {"repair", 43, L(kMate) + W(77),
       [] { return P().Durability == 77 && LastSystemText() == "阿飞辛苦修复船只，耐久度为 77"; }},
      {"wind", 61, W(100), [] { return P().WindSector == 6; }},
      {"under way", 70, U8(1), [] { return P().CommandButtons[1]->Hint == "停泊"; }},
      {"moored", 70, U8(0), [] { return P().CommandButtons[1]->Hint == "起锚"; }},
      {"sails set", 71, U8(1), [] { return P().Furled == 0; }},
      {"rowing", 72, U8(1), [] { return P().Rowing == 1; }},
      {"counters", 74, W(500) + W(40) + U8(3) + W(90),
       [] {
         return P().ShownProvisions == 500 && P().ShownSailors == 40 && P().StatusValue == 3 && P().Durability == 90;
       }},
      {"ammunition", 76, W(1) + W(2) + W(3) + W(4) + W(5) + W(6), [] { return P().AmmunitionTotal == 21; }},
      {"supplies", 41, L(900) + U8(1) + W(70) + U8(2) + W(8) + U8(8) + W(4),
       [] { return P().ShownProvisions == 70 && P().ShownSailors == 8 && P().AmmunitionTotal == 4 + 21 - 6; }},
      {"setting out at sea", 33, U8(1) + W(300),
       [] { return Rav_InvitManGetOnShip && Rav_InvitManGetOnShip->SeatCount == 4 && P().ShownProvisions == 300; }},
      {"aid", 73, U8(1) + W(5), [] { return Rav_SeaSupply && Rav_SeaSupply->Mode == 3; }},
      {"captain's course", 23, W(90) + W(3500) + W(3000) + U8(6),
       [] { return OwnShip().Heading == 90 && OwnShip().Facing == 6; }},
      {"deck walk", 81, L(kMate) + W(0) + W(640) + W(560),
       [] { return zu_ManManager->GetMan(zu_ManManager->IndexOfId(kMate))->X == 640; }},
  };
  // The deck-walk row looks the mate up among the characters on the map; being in a crew slot is
  // not enough for that.
  zu_ManManager->AddMan(kMate);
  for (const auto &c : cases) {
    // Both boarding rows carry the same sub-code and data and differ only in whether the ship
    // sails, so the row is picked out by its name. Renaming it would leave the ship at sea and the
    // boarding ignored. The ship stays in port for the rows after it.
    if (c.sub == 18 && std::string(c.name) == "boarding in port")
      Rav_BoatManager->Sailing = 0;
    Message(c.sub, c.data);
    EXPECT_TRUE(c.check()) << c.name;
  }
  // Kept out of the table because it frees the panel that the rows' checks read.
  Message(26); // the own ship is left: the panel ends
  EXPECT_FALSE(Rav_CtrlBoat);
  EXPECT_TRUE(bar().Visible);
}

// The panel's drawing hands its render pass's mouse position to the ship
// manager, which looks for the deck's fishing spots there.
TEST_F(Sailing, TheDrawnPanelGivesTheShipManagerTheMouse) {
  // The fishing spot tested below belongs to the small deck, while the fixture's ship is of kind
  // 4.
  OwnShip().Kind = 1;
  P().SetVisible(true);
  mh().MouseX = 430; // inside the small deck's first spot (423, 818)-(572, 890)
  mh().MouseY = 820;
  P().Render(mh());
  EXPECT_EQ(Rav_BoatManager->MouseX, 430);
  EXPECT_EQ(Rav_BoatManager->MouseY, 820);
  EXPECT_TRUE(Rav_BoatManager->MouseOnFishingSpot());
  // Only x leaves the spot; the ship manager sees the change after the next render, not before.
  mh().MouseX = 10;
  P().Render(mh());
  EXPECT_FALSE(Rav_BoatManager->MouseOnFishingSpot());
}

// A course a map event set is the panel's until the captain steers.
TEST_F(Sailing, TheCaptainsCourseEndsTheAutoSteer) {
  P().AutoSteer = 1;
  Rav_BoatManager->SteerOwnShip(3400, 3000);
  EXPECT_EQ(P().AutoSteer, 0);
}

// A crew member's child follows it: onto the deck with the crew, along its
// deck walk, and aboard or ashore with it.
TEST_F(Sailing, AMembersChildFollowsItAboard) {
  Rav_ChildManager = std::make_unique<TRav_ChildManager>();
  // The child's id is derived from the person's, which is how ChildOfPerson finds it again.
  Rav_ChildManager->AddChild(ChildIdOf(kMate));
  TRav_ChildMan &child = *Rav_ChildManager->ChildOfPerson(kMate);
  Tzu_Man &mate = *zu_ManManager->GetMan(zu_ManManager->AddMan(kMate));
  mate.HasChild = 1;
  TakeMateAboard();
  // Cleared so that the position checked afterwards can only come from PlaceCrewOnDeck.
  mate.X = mate.Y = 0;
  P().PlaceCrewOnDeck(); // a dragon-class deck: (560, 540)
  EXPECT_EQ(mate.X, 560);
  EXPECT_NE(child.DeckX, 0);
  // The child is put near its parent, not on the same spot, so the check allows 60 pixels on each
  // axis.
  EXPECT_LE(std::abs(child.DeckX - 560), 60);
  EXPECT_LE(std::abs(child.DeckY - 540), 60);
  P().OwnStandby = 1;
  Message(81, L(kMate) + W(0) + W(640) + W(560)); // placed: the child takes the place
  EXPECT_EQ(child.DeckX, 640);
  EXPECT_EQ(child.DeckY, 560);
  // Sub-code 82 goes through the whole message table, not the panel alone: 1 brings the child
  // aboard and 0 takes it ashore.
  EXPECT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 186, U8(82) + L(kMate) + U8(1), -1));
  EXPECT_EQ(child.Aboard, 1u);
  EXPECT_TRUE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 186, U8(82) + L(kMate) + U8(0), -1));
  EXPECT_EQ(child.Aboard, 0u);
  // Freed here because TearDown does not know of it. The child reference above is dead from this
  // point on.
  Rav_ChildManager.reset();
}

// Handlers have to check a message completely before changing anything. The job list shows why:
// its first record is valid and gives the mate mast 1, but the second names job 5, which does not
// exist, and the mate must still end up without a job. The row for 74 is cut short before its last
// value.
TEST_F(Sailing, BadIndicesDropTheWholeMessage) {
  TakeMateAboard();
  const struct {
    int sub;
    std::string data;
  } cases[] = {{24, U8(6) + W(90)},       {20, U8(1) + L(kMate) + U8(1) + L(kCaptain) + U8(5)},
               {32, U8(18) + L(kMate)},   {33, U8(1) + W(9) + U8(9) + W(1)},
               {74, W(1) + W(2) + U8(3)}, {23, W(0) + W(1) + W(1) + U8(8)}};
  for (const auto &c : cases) {
    // The guard swallows the range error: the message is dropped whole.
    EXPECT_FALSE(GuardedDispatch(MessageTable(), *zu_StageCtrl, 186, static_cast<char>(c.sub) + c.data, -1));
    EXPECT_EQ(P().Crew[2].Job, 0) << c.sub;
    EXPECT_EQ(P().Provisions, 0) << c.sub;
    EXPECT_EQ(P().Masts[1].Angle, 0) << c.sub;
  }
  // A mast part at a sail booster's position drops the part list.
  P().LoadShipParts(U8(4) + U8(10) + U8(50));
  EXPECT_THROW(P().LoadShipParts(U8(2) + U8(10) + U8(50)), ERangeError);
  EXPECT_EQ(P().DurabilitySum, 50);
}

TEST_F(Sailing, PartsGiveJobsPowerAndDefaultJobs) {
  // Records of position, part and durability; the sum is 40 + 30 + 30 + 10 = 110. The part lists
  // come out sorted, whatever order the records arrive in.
  P().LoadShipParts(U8(4) + U8(10) + U8(40) + U8(1) + U8(21) + U8(30) + U8(2) + U8(20) + U8(30) + U8(3) + U8(50) +
                    U8(10));
  EXPECT_EQ(P().JobParts, (std::vector<std::string>{"10", "20", "21", "50"}));
  EXPECT_EQ(P().GunParts, (std::vector<uint8_t>{20, 21}));
  EXPECT_EQ(P().DurabilitySum, 110);
  EXPECT_EQ(OwnShip().MaxDurability, 110);
  EXPECT_EQ(P().Crew[1].RoleId, kCaptain);
  // Part numbers and job numbers are different scales: part 10 is a mast, but job 10 is the first
  // gun deck. Mast jobs start at 1, gun decks at 10 and repair rooms at 20. The captain gets the
  // first of each, although there are two gun decks.
  EXPECT_EQ(P().BuildDefaultJobs(), L(kCaptain) + U8(1) + L(kCaptain) + U8(10) + L(kCaptain) + U8(20));
  P().SendDefaultJobs();
  EXPECT_EQ(TakeQueued().size(), 1u);
  // A captain who works a mast sends no default jobs when putting out.
  Message(20, U8(1) + L(kCaptain) + U8(1));
  EXPECT_EQ(P().CaptainMastJob, 1);
  P().SendDefaultJobs();
  EXPECT_TRUE(TakeQueued().empty());
  // Clearing every job leaves no mast and only the base power.
  Message(20, U8(1));
  EXPECT_EQ(P().MastCount, 0);
  EXPECT_EQ(P().CaptainMastJob, 0);
}

TEST_F(Sailing, PuttingOutShowsTheCaptainsPanelAndTheVoyageEndCloses) {
  P().SetVisible(false);
  Rav_BoatManager->Sailing = 0;
  // 1 puts out and 2 ends the voyage. Putting out swaps the normal bar for the panel and records
  // the ship in the role's OnBoat; the end undoes both and frees the panel.
  Message(25, U8(1));
  EXPECT_TRUE(P().Visible);
  EXPECT_FALSE(bar().Visible);
  EXPECT_TRUE(Rav_BoatManager->Sailing);
  EXPECT_EQ(zu_Role->OnBoat, kCaptain);
  Message(25, U8(2));
  EXPECT_FALSE(Rav_CtrlBoat);
  EXPECT_TRUE(bar().Visible);
  EXPECT_EQ(zu_Role->OnBoat, 0);
  EXPECT_EQ(Rav_BoatManager->CurrentShipId, 0);
}

TEST_F(Sailing, AMemberSentOffLandsInADefinedScene) {
  AddPlayer(kCaptain, "少侠");
  zu_SceneCtrl->SceneNo = 9877; // a sea zone without a landing of its own
  // The same message about another member merely empties that slot; with the own id it ends the
  // panel.
  Message(19, L(kCaptain));
  EXPECT_FALSE(Rav_CtrlBoat);
  EXPECT_EQ(LastSystemText(), "船长请你下船");
  // A zone without an entry of its own falls back to 66, so the character is never left without a
  // scene to land in.
  EXPECT_EQ(TRav_CtrlBoat::LandingPointOfZone(9877), 66);
  EXPECT_EQ(TRav_CtrlBoat::LandingPointOfZone(9813), 10100);
}

TEST_F(Sailing, AMeleeMoorsAndAsksForTheBattle) {
  Rav_BoatManager->AddShip(kOther, 2, "白鲨", 3050, 3050, 10, 10);
  OwnShip().Kind = 1;
  RO = std::make_unique<TRO>();
  P().BeginMeleeBattle(kCaptain, kOther);
  const auto sent = TakeQueued();
  // Stops the test here when the battle request is missing, before sent[1] is read. The length
  // check below guards the substr calls in the same way.
  ASSERT_EQ(sent.size(), 2u);
  // Mooring comes first, then the battle request. The ghost-ship case further down shows that the
  // ship moors even when no battle follows.
  EXPECT_EQ(sent[0], Ship(40, U8(2)));
  ASSERT_GE(sent[1].size(), 16u);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 48);
  EXPECT_EQ(sent[1].substr(1, 4), L(kOther));
  EXPECT_EQ(sent[1].substr(5, 6), U8(1) + U8(1) + U8(1) + U8(8) + U8(0) + U8(1));
  EXPECT_EQ(sent[1].substr(11, 4), L(990400));
  // A ghost ship has no battle map: no battle is asked for.
  Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(kOther))->Kind = 7;
  P().BeginMeleeBattle(kCaptain, kOther);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(40, U8(2))});
  EXPECT_EQ(TRav_CtrlBoat::MeleeMapOf(3, 2), 9901);
  EXPECT_EQ(TRav_CtrlBoat::MeleeMapOf(6, 5), 9900);
  RO.reset();
}

TEST_F(Sailing, TheAllotmentHandsOutFreeJobs) {
  TakeMateAboard();
  P().Crew[3] = {kOther, "Lina", 0};
  P().JobParts = {"10", "11", "20", "50"};
  OpenAllotWork(2);
  TRav_AllotWork &w = *Rav_AllotWork;
  EXPECT_EQ(w.JobList, (std::vector<std::string>{"第一桅杆", "第二桅杆", "第一炮舱", "第一修复室", "待命"}));
  // Row 2 is crew slot 2, and the choice is an index into the jobs still free, not into the full
  // list. With all five free, index 1 is mast 2. Once that is taken, index 1 means the first gun
  // deck, which is why the same call gives another job the second time.
  w.OpenJobPopup(2);
  w.ChooseJob(1); // the mate takes mast 2
  EXPECT_EQ(w.Choices[2], "第二桅杆");
  EXPECT_EQ(w.FreeJobs.size(), 4u);
  w.OpenJobPopup(2);
  w.ChooseJob(1); // choosing again frees mast 2
  EXPECT_EQ(w.Choices[2], "第一炮舱");
  EXPECT_NE(std::find(w.FreeJobs.begin(), w.FreeJobs.end(), "第二桅杆"), w.FreeJobs.end());
  w.Confirm();
  // The mate's gun deck, Lina on standby (no entry), then the captain's
  // first free mast and repair room.
  EXPECT_EQ(TakeQueued(),
            std::vector<std::string>{Ship(15, L(kMate) + U8(10) + L(kCaptain) + U8(1) + L(kCaptain) + U8(20))});
  EXPECT_FALSE(Rav_AllotWork);
  // Month, day and hour count from 0, the quarter is shown as given: 9, 9 gives the 10th of the
  // 10th month, and hour 10 is the eleventh of the twelve double hours. Month and day are padded
  // to two places.
  EXPECT_EQ(SeaGameTimeText(9, 9, 10, 3), "10月 10日 戌时 3刻");
  EXPECT_EQ(SeaGameTimeText(0, 10, 0, 0), " 1月 11日 子时 0刻");
}

TEST_F(Sailing, BeforeSailingTheAllotmentAsksToSail) {
  TakeMateAboard();
  P().JobParts = {"10"};
  // Opened with 1, the window sends the jobs and then asks whether to sail; opened with 2, as in
  // the test above, it closes right after sending.
  OpenAllotWork(1);
  Rav_AllotWork->Confirm();
  // The mate was given nothing and so has no entry; the captain takes the only mast.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(15, L(kCaptain) + U8(1))});
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要出海吗？");
  zu_OKCancelForm->Confirm();
  EXPECT_FALSE(Rav_AllotWork);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(18, U8(1))});
}

TEST_F(Sailing, InvitationsCheckThePickedCharacter) {
  OpenInvitManGetOnShip();
  TRav_InvitManGetOnShip &w = *Rav_InvitManGetOnShip;
  EXPECT_EQ(w.SeatCount, 4);
  Tzu_Man &lina = *zu_ManManager->GetMan(zu_ManManager->AddMan(kOther));
  lina.MountHorse(1);
  EXPECT_FALSE(w.InviteCharacter(lina));
  EXPECT_EQ(LastSystemText(), "带马不能上船");
  lina.RemoveHorse();
  EXPECT_TRUE(w.InviteCharacter(lina));
  // With nobody agreed the window asks whether to sail.
  w.OnConfirm();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要出海吗？");
  zu_OKCancelForm->Cancel();
  // The refusal to sail is the only request queued: InviteCharacter has merely answered whether
  // the character may be asked. The 2 here is the counterpart of the 1 sent when the question is
  // confirmed.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Ship(18, U8(2))});
  EXPECT_FALSE(Rav_InvitManGetOnShip);

  OpenInvitManGetOnShip();
  Message(16, L(kOther) + U8(1));
  // A repeated agreement is not filtered out: the name is listed twice, and sending everybody off
  // produces one request for each entry.
  Message(16, L(kOther) + U8(1));
  EXPECT_EQ(Rav_InvitManGetOnShip->Agreed, (std::vector<std::string>{"Lina", "Lina"}));
  Rav_InvitManGetOnShip->SendAllOff();
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Ship(29, L(kOther)), Ship(29, L(kOther))}));
  EXPECT_TRUE(Rav_InvitManGetOnShip->Agreed.empty());
  EXPECT_EQ(TRav_InvitManGetOnShip::SeatsOfKind(1), 0);
  EXPECT_EQ(TRav_InvitManGetOnShip::SeatsOfKind(7), 1);
}

TEST_F(Sailing, TheChannelButtonCyclesAndTheBarFollows) {
  // The last channel, so the next click has to wrap round to 0.
  P().ChannelButton->SetChannel(6);
  P().ChannelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(P().ChannelButton->Channel, 0);
  EXPECT_EQ(bar().ChannelButton->Channel, 0);
  P().ChannelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(bar().ChannelButton->Channel, 1);
  P().SelectChannel(4);
  EXPECT_EQ(bar().Channel(), 4);
}

TEST_F(Sailing, TalkTargetsAndChatGoThroughTheBar) {
  // The unknown id is dropped silently, whereas an unknown name is reported in a system line.
  P().SetTalkTarget(99999); // unknown: nothing
  EXPECT_EQ(bar().WhisperTarget, 0);
  P().SetTalkTargetByName("无名");
  EXPECT_EQ(LastSystemText(), "无名 不在游戏中");
  P().SetTalkTargetByName("Lina");
  EXPECT_EQ(bar().WhisperTarget, kOther);
  EXPECT_EQ(P().ChannelButton->Channel, 1);
  // The whisper-target window's name goes to the shown panel.
  bar().SetWhisperTarget(kMate);
  EXPECT_EQ(bar().WhisperTarget, kMate);
  EXPECT_EQ(P().ChannelButton->Channel, 1);
}

// The control panel, the passenger view and the shipyard's stock bar each
// have a chat line of the bar's limit in their own place; Enter sends it
// through the bar and Page Up and Down step the bar's history into it.
TEST_F(Sailing, EachSeaWindowsChatLineGoesThroughTheBar) {
  auto stock = std::make_unique<TRav_BuildStock>();
  TRav_BoatMenuTemp &view = OpenPassengerView();
  const struct {
    const char *line;
    Tzu_Editor *editor;
    int32_t left, top;
  } cases[] = {{"panel", P().ChatEditor, 232, 137},
               {"passenger", view.ChatEditor, 232, 137},
               {"stock bar", stock->ChatEditor, 246, 12}};
  for (const auto &c : cases) {
    Tzu_Editor &e = *c.editor;
    EXPECT_EQ(e.Left, c.left) << c.line;
    EXPECT_EQ(e.Top, c.top) << c.line;
    EXPECT_EQ(e.Width, 336) << c.line;
    EXPECT_EQ(e.MaxLength, 84) << c.line;
    EXPECT_EQ(e.FontColor, 0xFFFF) << c.line;
    e.SetText(c.line);
    Advance(2000);
    uint16_t key = 13;
    e.KeyDown(key, 0);
    EXPECT_EQ(TakeQueued().size(), 1u) << c.line;
    EXPECT_EQ(e.Text, "") << c.line;
    // 33 is Page Up and brings back the line just sent; 34 is Page Down, which steps past the
    // newest line and leaves the field empty. The history is the bar's, so each window finds its
    // own line as the latest one.
    key = 33;
    e.KeyDown(key, 0);
    EXPECT_EQ(e.Text, c.line) << c.line;
    key = 34;
    e.KeyDown(key, 0);
    EXPECT_EQ(e.Text, "") << c.line;
  }
}

TEST_F(Sailing, ThePassengerViewCommandsNothing) {
  TRav_BoatMenuTemp &v = OpenPassengerView();
  EXPECT_FALSE(bar().Visible);
  EXPECT_EQ(v.WorkerPop->Page, 7);
  // On the control panel this button is the anchor command; in the passenger view the same click
  // queues nothing. The channel button below still works and moves the bar's channel along.
  v.CommandButtons[1]->LeftDown(0, 0, 0);
  EXPECT_TRUE(TakeQueued().empty());
  v.ChannelButton->SetChannel(6);
  v.ChannelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(bar().Channel(), 0);
  TRav_BoatMenuTemp::CloseAndFree();
  EXPECT_TRUE(bar().Visible);
}

// The passenger's place page shows where the ferry ridden is, not where the
// own character stood when it boarded.
TEST_F(Sailing, ThePassengersPlaceIsTheFerrys) {
  Rav_CartManager = std::make_unique<TRav_CartManager>();
  Rav_CartManager->Slots[0] = std::make_unique<TRav_Cart>();
  Rav_CartManager->Slots[0]->CartId = 501;
  Rav_CartManager->Mark = 1;
  Rav_CartManager->OwnCartX = 1090;
  Rav_CartManager->OwnCartY = 560;
  // Ties the role to the cart in slot 0 through its CartId; the place shown is then the manager's
  // own-cart position.
  zu_Role->RidingCart = 501;
  TRav_BoatMenuTemp &v = OpenPassengerView();
  v.SetVisible(true);
  mh().MouseX = 510; // the place icon
  mh().MouseY = 480;
  v.Render(mh());
  // The page needs the mouse to rest on the icon: the first render notes it there, and the one
  // after the wait fills in the place.
  Advance(401);
  v.Render(mh());
  EXPECT_EQ(v.WorkerPop->PassengerX, 1090);
  EXPECT_EQ(v.WorkerPop->PassengerY, 560);
  // The view goes before the cart manager it reads from, and the role stops riding before the cart
  // is gone.
  TRav_BoatMenuTemp::CloseAndFree();
  zu_Role->RidingCart = 0;
  Rav_CartManager.reset();
}

} // namespace
} // namespace zu::test
