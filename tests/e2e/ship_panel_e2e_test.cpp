// Aboard a ship in the whole client against the local gateway: the captain's
// panel replaces the control bar when the ship puts out; its keys send the
// ship commands, a load, aim and shot go round with the reload bar, a job
// allotment comes back as the new job lists, and a melee enters the field
// battle with request 48 and comes back to the panel. The panel is dumped
// for the captain, a gunner and a ferry passenger.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/input.h"
#include "scene/zu_scene.h"
#include "shell/login/zu_newroleform.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kMateA = 20031, kRival = 20033;

class ShipPanel : public test::LiveWorld {
protected:
  static void Press(uint16_t key) {
    uint16_t k = key;
    zu_MenuHandler->KeyDown(k, 0);
  }
};

std::vector<int> Le32(int32_t v) { return {v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF}; }

std::vector<int> Cat(std::vector<int> a, const std::vector<int> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ShipPanel, TheCaptainCommandsTheShipAndFights) {
  timeoutSeconds = 40;
  ASSERT_TRUE(EnterWorld("helmsman", [] { return Rav_CtrlBoat && Rav_CtrlBoat->Visible; }));
  TRav_CtrlBoat &panel = *Rav_CtrlBoat;
  EXPECT_FALSE(zu_ControlForm->Visible);
  const int32_t own = zu_Role->RoleId;
  // Putting out sent the default jobs (mast 1, gun deck 1, repair room 1);
  // the assignment that answers them makes the captain a gunner.
  ASSERT_TRUE(RunUntil([&] { return panel.OwnGunner != 0 && panel.OwnMastWorker != 0; }));
  EXPECT_EQ(panel.GunClass, 3) << "gun 1 is the first gun deck in text order: part 20";

  // The anchor needs a course first.
  Press(VK_F2);
  Press(VK_F3);
  Press(VK_F6);
  ASSERT_TRUE(RunUntil([&] { return panel.Rowing == 1 && panel.Furled == 0; }));
  EXPECT_EQ(panel.CommandButtons[1]->Hint, "起锚");

  // Load (C), the reload bar, aim (Space) and the shot at a sea point.
  Press('C');
  ASSERT_TRUE(RunUntil([&] { return panel.ReloadBar != nullptr; }));
  EXPECT_TRUE(panel.Loading);
  ASSERT_TRUE(RunUntil([&] {
    panel.ReloadBar->Advance();
    return panel.ReloadBar->Finished != 0;
  }));
  Press(VK_SPACE);
  ASSERT_EQ(zu_Cursor->Shape, 46);
  zu_MenuHandler->MouseX = 600;
  zu_MenuHandler->MouseY = 200;
  zu_Cursor->PickTargetClick();
  EXPECT_FALSE(panel.Loading);
  ASSERT_TRUE(RunUntil([&] { return panel.AmmunitionTotal == 27; }));

  // The allotment: the first deck hand takes the mast.
  Press(VK_F5);
  ASSERT_TRUE(Rav_AllotWork);
  Rav_AllotWork->OpenJobPopup(2);
  Rav_AllotWork->ChooseJob(0);
  EXPECT_EQ(Rav_AllotWork->Choices[2], "第一桅杆");
  Rav_AllotWork->Confirm();
  ASSERT_TRUE(RunUntil([&] { return panel.MastList[1].RoleId == kMateA; }));
  EXPECT_EQ(panel.OwnMastWorker, 0) << "the mast went to the deck hand";

  // The melee against the rival's ship, near enough.
  TRav_Boat *rival = Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(kRival));
  ASSERT_NE(rival, nullptr);
  panel.MeleeTarget(*rival);
  // The melee asks for its field battle (the server starts it); the battle
  // ends with the way back to the sea (the other ships of the sea are
  // cleared), where the panel stands where the control bar would.
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("MSG 209 ") != std::string::npos; }));
  ASSERT_TRUE(RunUntil([] {
    return Rav_BoatManager && Rav_BoatManager->IndexOfShip(kRival) < 0 && zu_SceneCtrl->Kind == skMap16 &&
           Rav_CtrlBoat && Rav_CtrlBoat->Visible && !zu_ControlForm->Visible;
  }));
  const std::string t = Transcript();
  const std::vector<int> id = Le32(own), rivalId = Le32(kRival);
  // A whole ship command (the line ends with it) or the start of a request.
  const auto whole = [&](int request, const std::vector<int> &bytes) {
    return t.find("REQ " + std::to_string(request) + zu::test::TranscriptHex(bytes) + "\n") != std::string::npos;
  };
  const auto starts = [&](int request, const std::vector<int> &bytes) {
    return t.find("REQ " + std::to_string(request) + zu::test::TranscriptHex(bytes)) != std::string::npos;
  };
  EXPECT_TRUE(whole(156, Cat(Cat(Cat({15}, id), Cat({1}, id)), Cat(Cat({10}, id), {20})))) << t;
  EXPECT_TRUE(whole(156, {40, 2})) << t;
  EXPECT_TRUE(whole(156, {41, 1})) << t;
  EXPECT_TRUE(whole(156, {42, 1})) << t;
  EXPECT_TRUE(whole(156, Cat(Cat({30}, id), {1, 1}))) << t;
  EXPECT_TRUE(starts(156, Cat(Cat({31}, id), {1}))) << t;
  EXPECT_TRUE(whole(156, Cat({15}, Cat(Le32(kMateA), Cat({1}, Cat(Cat(id, {10}), Cat(id, {20}))))))) << t;
  EXPECT_TRUE(whole(156, Cat({33}, rivalId))) << t;
  EXPECT_TRUE(starts(48, Cat(rivalId, {1, 1, 1, 8, 0, 1}))) << t;
  EXPECT_NE(t.find("MSG 209 "), std::string::npos) << t;
}

TEST_F(ShipPanel, AFerryPassengerCommandsNothing) {
  ASSERT_TRUE(EnterWorld("helmsman", [] { return Rav_CtrlBoat && Rav_CtrlBoat->OwnGunner; }));
  TRav_CtrlBoat::CloseAndFree();
  EXPECT_TRUE(zu_ControlForm->Visible);
  OpenPassengerView();
  EXPECT_FALSE(zu_ControlForm->Visible);
  TRav_BoatMenuTemp::CloseAndFree();
  EXPECT_TRUE(zu_ControlForm->Visible);
}

} // namespace

// The whole client as a player sees the captain's panel, dumped for a look:
// the panel of a captain who also mans the first gun deck, then with the
// sails set and the sailors rowing (build/test-tmp/ship_panel_frame/).
TEST(ShipPanelFrame, TheCaptainsPanel) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("ship_panel_frame");
  ASSERT_NE(w.gate.port, 0);
  const fs::path shot = w.File("captain.png");
  const int rc =
      test::PlayInWorld(w, "helmsman",
                        std::string(test::kIntoTheWorld) + "5000 wait shippanel\n5040 dump " + shot.string() +
                            "\n5100 key 114\n5110 wait req 156\n5120 wait msg 186\n5200 key 117\n5210 wait req "
                            "156\n5220 wait msg 186\n5260 dump " +
                            w.File("sailing.png") + "\n5300 quit\n",
                        60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("REQ 156 29 01"), std::string::npos) << transcript;
  ASSERT_TRUE(fs::exists(shot));
}

// The captain hands the mast to his first deck hand with the mouse, as a
// player does: F5, the member's choice button, the job in the pop-up list,
// 确定. The window and its list read (dark names on light paper), 确定
// closes the window it belongs to without the client falling over, and the
// panel of a captain who no longer works a mast shows the compass and the
// steering buttons dimmed rather than as blank boxes
// (build/test-tmp/ship_panel_jobs/).
TEST(ShipPanelFrame, TheCaptainHandsOutTheCrewJobs) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("ship_panel_jobs");
  ASSERT_NE(w.gate.port, 0);
  const fs::path allot = w.File("allot.png"), list = w.File("job_list.png"), panel = w.File("panel.png");
  const int rc = test::PlayInWorld(
      w, "helmsman",
      std::string(test::kIntoTheWorld) +
          "5000 wait shippanel\n5100 key 116\n5200 wait window TRav_AllotWork\n5400 dump " + allot.string() +
          "\n5500 click 502 134\n5700 dump " + list.string() +
          "\n5800 click 450 175\n6000 click 341 425\n6100 wait gate MSG 186 14 01 3f 4e\n6200 wait not window "
          "TRav_AllotWork\n6800 dump " +
          panel.string() + "\n6900 quit\n",
      60000);
  EXPECT_EQ(rc, 0) << "the client ended badly (a crash on 确定?)";
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("REQ 156 0f 3f 4e 00 00 01"), std::string::npos) << transcript;

  test::RgbPicture a, l, p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(allot.string()), a));
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(list.string()), l));
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(panel.string()), p));
  // The members' names (blue, at the window's left) and the title on paper.
  EXPECT_GT(test::LightPercent(a, 240, 95, 340, 160), 60) << "the names' ground";
  EXPECT_GT(test::LightPercent(a, 330, 85, 460, 110), 60) << "the title's ground";
  // The job list's rows (blue, the hovered one green) on paper.
  EXPECT_GT(test::LightPercent(l, 420, 165, 495, 240), 60) << "the job list's ground";
  // The compass of a captain without a mast: a dimmed rose (its grey
  // needles), and the steering buttons greyed.
  EXPECT_GT(test::CountNear(p, 358, 475, 434, 552, 70, 82, 96), 40) << "the dimmed compass";
  EXPECT_GT(test::CountNear(p, 309, 530, 328, 549, 82, 78, 72), 100) << "the greyed turn button";
  EXPECT_GT(test::CountNear(p, 284, 551, 303, 570, 82, 78, 72), 100) << "the greyed confirm button";
}
