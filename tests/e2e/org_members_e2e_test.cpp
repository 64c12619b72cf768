// The organisation's member list and the merge prompt end to end: the
// account "orghead" asks for all its members (command "查询组织所有名单"),
// the gateway lists them out of rank order and the client shows them by
// rank; then the head asks to merge, picks its own organisation from the
// prompt's list (refused on the client) and types another one, which goes
// to the gateway; the list's rows read on their pane. Frames for a look
// (build/test-tmp/<test>/): members.png, merge_list.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/social/tty_airlightlist.h"
#include "features/social/tty_orgmemberform.h"
#include "features/social/tty_textinputform.h"
#include "features/social/tzu_orgrankforms.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class OrgMembersLive : public test::LiveWorld {
protected:
  OrgMembersLive() : LiveWorld(30000, true) {}
};

TEST_F(OrgMembersLive, TheHeadListsItsMembersByRankAndMergesThroughThePrompt) {
  ASSERT_TRUE(EnterWorld("orghead", [] { return zu_CommandForm && OwnOrgChartRank() == 1; }));
  // The window pictures are loaded before the windows that use them come.
  DumpWindows("start.png");

  zu_CommandForm->RunCommand(5020);
  ASSERT_TRUE(RunUntil([] { return ty_OrgMemberForm != nullptr && ty_OrgMemberForm->Visible; }));
  EXPECT_TRUE(LoggedNow("org: member list"));
  const std::vector<std::string> expected = {"第1位阶  " + zu_Role->GetName(),
                                             "第2位阶  青衫客",
                                             "第3位阶  药师",
                                             "第4位阶  镖头",
                                             "第5位阶  行者",
                                             "第5位阶  渔娘"};
  EXPECT_EQ(ty_OrgMemberForm->Items, expected);
  Frame();
  DumpWindows("members.png");
  // The pressed close button hides the list once it has been drawn a
  // moment later.
  ty_OrgMemberForm->CloseButton->LeftDown({}, 0, 0);
  for (int i = 0; i < 20; ++i)
    Frame();
  DumpWindows("members_closing.png");
  ASSERT_TRUE(RunUntil([] { return !ty_OrgMemberForm->Visible; }));

  // The merge prompt lists the organisations; the own one is refused.
  zu_CommandForm->RunCommand(5026);
  ASSERT_TRUE(RunUntil([] { return ty_TextInputForm && ty_TextInputForm->Visible; }));
  ty_TextInputForm->DropDownClick();
  ASSERT_TRUE(RunUntil([] { return ty_TextInputForm->NameList && ty_TextInputForm->NameList->Visible; }));
  const std::vector<std::string> &orgs = ty_TextInputForm->NameList->Items;
  const auto own = std::find(orgs.begin(), orgs.end(), "白虎堂");
  ASSERT_NE(own, orgs.end());
  Frame();
  DumpWindows("merge_list.png");
  {
    // The list writes its rows near-black and its chosen row blue, from
    // (15, 15) 17 apart: both read on its pane.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/merge_list.png"), shot));
    const Tty_AirLightList &list = *ty_TextInputForm->NameList;
    for (const uint16_t ink : {uint16_t{0x0841}, uint16_t{0x001F}})
      for (int32_t row = 0; row < 2; ++row)
        EXPECT_GE(test::ContrastAt(shot, list.Left + 150, list.Top + 22 + 17 * row, ink), 4.5)
            << "ink " << ink << " row " << row;
  }
  ty_TextInputForm->PickName(static_cast<int32_t>(own - orgs.begin()));
  ty_TextInputForm->OkClick();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("你耍我呀,自己的组织怎么合并?!"); }));

  zu_CommandForm->RunCommand(5026);
  ASSERT_TRUE(RunUntil([] { return ty_TextInputForm->Visible; }));
  ty_TextInputForm->NameEditor->SetText("青龙会");
  ty_TextInputForm->EditorEnter();
  ASSERT_TRUE(Logged("org: merge with 青龙会"));
  EXPECT_FALSE(LoggedNow("org: merge with 白虎堂")) << "the own organisation is refused on the client";
}

} // namespace
