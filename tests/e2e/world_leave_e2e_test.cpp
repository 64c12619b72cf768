// Leaving the world frees what it opened: feature windows of many groups
// are opened in the world, the world is left as a move to another server
// leaves it (the stage's world exit), and the window manager holds none of
// them and their globals are empty. A move by the server itself (the
// "crosser") enters the second world without the first one's windows.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "features/events/tday_login.h"
#include "features/events/tvex_stitchqa.h"
#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/trav_studywugon.h"
#include "features/lottery/tux_online_laba.h"
#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tzu_horseform.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_stonemaker.h"
#include "features/services/tmox_vibank.h"
#include "features/services/tmox_viexpress.h"
#include "features/social/trav_invitations.h"
#include "features/social/tty_giveflowerform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "features/trade/tw_stalltradeform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/lists/tty_purelistform.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"

using namespace zu;

namespace {

struct WorldWindow {
  const char *name;
  std::function<void()> open;
  std::function<bool()> held; // its global holds a window
};

// One window or more of each group that the world's end frees.
const std::vector<WorldWindow> &WorldWindows() {
  static const std::vector<WorldWindow> windows = {
      {"study", [] { OpenStudyCopy("", {1102}); }, [] { return Rav_StudyWugon != nullptr; }},
      {"disguise list", [] { OpenDisguiseList(1, 0); }, [] { return mox_CutBBInfoForm != nullptr; }},
      {"quiz score", [] { OpenQuizScore(); }, [] { return Vex_Inquire_QA != nullptr; }},
      {"daily login", [] { OpenDayLogin(); }, [] { return Day_Login != nullptr; }},
      {"lottery picture", [] { TVex_ShowBmp::Open(1); }, [] { return Vex_ShowBmp != nullptr; }},
      {"invitation", [] { OpenSendInvitation(); }, [] { return Rav_SendInvitation != nullptr; }},
      {"flower", [] { OpenFlowerWindow(0); }, [] { return ty_GiveFlowerForm != nullptr; }},
      {"pet store", [] { OpenPetStore(); }, [] { return ty_PetStoreForm != nullptr; }},
      {"horse name", [] { OpenHorseNameForm(); }, [] { return zu_HorseNameForm != nullptr; }},
      {"pet skills", [] { OpenPetSkillForm(); }, [] { return mox_PetSkillForm != nullptr; }},
      {"work allotment", [] { OpenAllotWork(0); }, [] { return Rav_AllotWork != nullptr; }},
      {"boarding invitation", [] { OpenInvitManGetOnShip(); }, [] { return Rav_InvitManGetOnShip != nullptr; }},
      {"passenger view", [] { OpenPassengerView(); }, [] { return Rav_BoatMenuTemp != nullptr; }},
      {"stall money", [] { OpenStallMoneyPrompt(); }, [] { return vex_InputEditForm_Money != nullptr; }},
      {"stall stocking", [] { OpenStallStocking(false); }, [] { return W_StallInOutItemForm != nullptr; }},
      {"express menu", [] { OpenVIExpress(); }, [] { return mox_VIExpress != nullptr; }},
      {"bank menu", [] { OpenVIBank(); }, [] { return mox_VIBank != nullptr; }},
      {"craft", [] { OpenCraftWindow(25); }, [] { return ComChooseForm2Ref != nullptr; }},
      {"stone maker", [] { OpenStoneMaker(); }, [] { return mox_StoneMaker != nullptr; }},
      {"pure list", [] { PureListForm(); }, [] { return ty_PureListForm != nullptr; }},
  };
  return windows;
}

std::vector<Tzu_GrBasic *> RegisteredForms() {
  std::vector<Tzu_GrBasic *> forms;
  for (int32_t i = 0; i < zu_MenuHandler->Forms.Count(); ++i)
    forms.push_back(zu_MenuHandler->Forms.Get(i));
  return forms;
}

// The class of a window, readable.
std::string ClassOf(const Tzu_GrBasic &w) {
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && name ? name.get() : typeid(w).name();
}

bool Among(const std::vector<Tzu_GrBasic *> &forms, const Tzu_GrBasic *w) {
  return std::find(forms.begin(), forms.end(), w) != forms.end();
}

class WorldLeave : public test::LiveWorld {
protected:
  // Opens every window of the table; the names of those that did not come.
  static std::string OpenAll() {
    std::string missing;
    for (const WorldWindow &w : WorldWindows()) {
      w.open();
      if (!w.held())
        missing += std::string(" ") + w.name;
    }
    return missing;
  }
  static std::string StillHeld() {
    std::string held;
    for (const WorldWindow &w : WorldWindows())
      if (w.held())
        held += std::string(" ") + w.name;
    return held;
  }
};

TEST_F(WorldLeave, TheWorldsEndLeavesNoneOfItsWindowsRegistered) {
  // What the news stage holds is what lives across worlds (the message
  // boxes and the other shared windows).
  const std::vector<Tzu_GrBasic *> shared = RegisteredForms();
  ASSERT_TRUE(EnterWorld("trader", [] { return zu_SceneCtrl && zu_SceneCtrl->WaitingReady == 0; })) << Transcript();
  EXPECT_EQ(OpenAll(), "");
  Frame();
  std::vector<Tzu_GrBasic *> opened;
  for (Tzu_GrBasic *w : RegisteredForms())
    if (!Among(shared, w))
      opened.push_back(w);
  ASSERT_FALSE(opened.empty());
  // A move to another server leaves the world through the same exit; the
  // news stage after it opens no window of its own.
  zu_StageCtrl->nextStage = stNews;
  zu_StageCtrl->LeaveStage();
  std::string left;
  for (Tzu_GrBasic *w : RegisteredForms())
    if (!Among(shared, w))
      left += " " + ClassOf(*w);
  EXPECT_EQ(left, "");
  EXPECT_EQ(StillHeld(), "");
}

TEST_F(WorldLeave, TheServersMoveEntersTheSecondWorldWithoutTheFirstsWindows) {
  ASSERT_TRUE(EnterWorld("crosser", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 1000; })) << Transcript();
  EXPECT_EQ(OpenAll(), "");
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 15044 && zu_SceneCtrl->WaitingReady == 0;
  })) << Transcript();
  EXPECT_EQ(StillHeld(), "");
  // The trade gate of the second world is open again.
  EXPECT_FALSE(zu_StageCtrl->IsBusyWindowOpen());
}

} // namespace
