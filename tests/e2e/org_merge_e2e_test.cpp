// The organisation merge end to end, as the asked head plays it: the
// account "orgmerge1" heads 白虎堂, 青龙帮 (the organisation of 青衫客 and
// 药师) asks to merge, the head accepts and types the password, and the
// gateway's merge result takes 青龙帮's record away and puts its members
// into 白虎堂, whose name their plates then read. Frames for a look
// (build/test-tmp/<test>/): question.png, password.png, merged.png.
#include <gtest/gtest.h>

#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;

namespace {

class OrgMergeLive : public test::LiveWorld {
protected:
  OrgMergeLive() : LiveWorld(30000, true) {}

  static uint16_t OrgOf(int32_t roleId) {
    const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
    return p ? p->orgId : 0;
  }
};

TEST_F(OrgMergeLive, AnAcceptedMergeMovesTheAbsorbedMembersIntoTheSurvivingOrganisation) {
  ASSERT_TRUE(EnterWorld("orgmerge1", [] { return OrgOf(20002) == 3 && zu_OrgManager && zu_OrgManager->FindOrg(3); }));
  ASSERT_EQ(zu_OrgManager->NameOf(3), "青龙帮");

  ASSERT_TRUE(RunUntil([] {
    return zu_OKCancelForm && zu_OKCancelForm->Visible &&
           zu_OKCancelForm->Question == "青龙帮要求与我方合并组织，是否接受？";
  }));
  DumpWindows("question.png");
  zu_OKCancelForm->Confirm();

  ASSERT_TRUE(RunUntil([] {
    return zu_TextInputForm && zu_TextInputForm->Visible && zu_TextInputForm->Prompt == "欲合并组织请输入密码";
  }));
  zu_TextInputForm->PasswdEditor->SetText("tiger88");
  Frame();
  DumpWindows("password.png");
  zu_TextInputForm->PressConfirm();

  ASSERT_TRUE(Logged("org merge: accepted with a password"));
  ASSERT_TRUE(RunUntil([] { return OrgOf(20002) == 9; }));
  EXPECT_EQ(OrgOf(20003), 9) << "every member of the absorbed organisation moves";
  EXPECT_EQ(zu_OrgManager->FindOrg(3), nullptr) << "the absorbed organisation's record is gone";
  EXPECT_EQ(zu_OrgManager->NameOf(9), "白虎堂");
  EXPECT_EQ(OrgOf(20001), 0) << "people of no organisation stay outside";
  EXPECT_FALSE(LoggedNow("tiger88")) << "the password stays out of the transcript";
  DumpScene("merged.png");
}

} // namespace
