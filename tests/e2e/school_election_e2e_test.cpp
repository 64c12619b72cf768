// The election of a school head end to end, as the account "sectheir", a
// formal member of 青城派 while its head's seat stands empty: 指令, 系统,
// 门派事务 and the help pages open the office window; on its member page
// 查推举票 counts the votes, 掌门推举 takes the typed name of 林平, whose
// second vote gives him the seat, 门派状况 then shows him as the head, and a
// second 掌门推举 is refused while he holds it. Frames for a look
// (build/test-tmp/<test>/): office.png, elect.png, status.png.
#include <gtest/gtest.h>

#include "e2e/town_talk_fixture.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_myfactionmember.h"
#include "features/social/trav_simulate.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kSchool = 121;
constexpr int32_t kLinPing = 20041;

class SchoolElection : public test::TownTalkWorld {
protected:
  static int32_t SchoolHead() {
    const Tzu_Faction *f = zu_FactionManager ? zu_FactionManager->FindFaction(kSchool) : nullptr;
    return f ? f->head : -1;
  }
  static bool Office() { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }
  // 指令, 系统, 门派事务, then the help pages' last choice and its 确定.
  void OpenOffice() {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(6);
    ASSERT_EQ(menu.GetCaption(6, 27), "门派事务");
    menu.IconPressed(27 % Tzu_CommandForm::kColumns, 27 / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    }));
    ASSERT_TRUE(RunUntil([] { return Rav_Simulate && Rav_Simulate->Visible; }));
    // 3.我已明白，打开门派指令 closes the pages.
    Rav_Simulate->ClickChoice(3);
    ASSERT_NE(Rav_MessageForm, nullptr);
    Rav_MessageForm->OkClick();
    ASSERT_TRUE(RunUntil([] { return Office(); }));
    Settle();
  }
  // A click on a command button of the office window's current page (codes
  // page x 100 + position): on its label, as the player clicks.
  void ClickCommand(int32_t code) {
    const TRav_MyFactionForm &w = *Rav_MyFactionForm;
    const int32_t i = code % 100 - 1;
    const int32_t x = w.Left + (i % 2 == 0 ? 46 : 157) + 40, y = w.Top + 95 + 35 * (i / 2) + 12;
    ASSERT_EQ(w.CommandAt(x, y, nullptr), code);
    ClickWindowsAt(x, y);
  }
  void ClickMemberTab() {
    ClickWindowsAt(Rav_MyFactionForm->Left + 210, Rav_MyFactionForm->Top + 72);
    ASSERT_EQ(Rav_MyFactionForm->Page, 3);
  }
};

TEST_F(SchoolElection, AMemberElectsTheHeadWhoTakesTheEmptySeat) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("sectheir", [] {
    return zu_Role && zu_CommandForm && zu_PlayerManager && zu_Role->GetFactionId() == kSchool && SchoolHead() == 0 &&
           zu_PlayerManager->IndexOfName("林平") >= 0;
  })) << Transcript();

  // 查推举票: 林平 stands with his own vote.
  ASSERT_NO_FATAL_FAILURE(OpenOffice());
  ASSERT_NO_FATAL_FAILURE(ClickMemberTab());
  DumpWindows("office.png");
  ASSERT_NO_FATAL_FAILURE(ClickCommand(308));
  ASSERT_TRUE(RunUntil([] { return SystemSaidOrQueued("目前推举票数：1"); })) << Transcript();
  EXPECT_FALSE(Office());

  // 掌门推举 with his name typed: the second of the two formal members'
  // votes gives him the seat.
  ASSERT_NO_FATAL_FAILURE(OpenOffice());
  EXPECT_EQ(Rav_MyFactionForm->Page, 3);
  ASSERT_NO_FATAL_FAILURE(ClickCommand(306));
  ASSERT_TRUE(RunUntil([] { return Rav_TextInputForm && Rav_TextInputForm->Visible; }));
  EXPECT_EQ(Rav_TextInputForm->Prompt, "请输入门派弟子的姓名");
  Rav_TextInputForm->Editor->SetText("林平");
  DumpWindows("elect.png");
  PressButton(Rav_TextInputForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return SchoolHead() == kLinPing; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 161 1b 49 4e 00 00")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("推举林平当掌门，其得票数：2"); }));
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("恭贺林平接掌青城派门派"); }));

  // 门派状况 shows him as the head.
  ASSERT_NO_FATAL_FAILURE(OpenOffice());
  ASSERT_NO_FATAL_FAILURE(ClickCommand(301));
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionMember && Rav_MyFactionMember->Visible; }));
  TRav_MyFactionMember &status = *Rav_MyFactionMember;
  EXPECT_EQ(status.Mode, 2);
  EXPECT_EQ(status.StatusName(4, 16), "林平");
  ASSERT_FALSE(status.Members.empty());
  EXPECT_EQ(status.Members[0].Name, "林平");
  EXPECT_EQ(status.Members[0].Title, "掌门");
  Settle();
  DumpWindows("status.png");
  status.CloseWindow();
  Settle();

  // With the seat taken, a second election is refused and sends nothing.
  if (Rav_MyFactionForm)
    Rav_MyFactionForm->CloseWindow();
  ASSERT_NO_FATAL_FAILURE(OpenOffice());
  ASSERT_NO_FATAL_FAILURE(ClickCommand(306));
  ASSERT_TRUE(RunUntil([] { return SystemSaidOrQueued("掌门尚在，勿轻举妄动"); }));
  EXPECT_FALSE(Office());
  EXPECT_FALSE(Rav_TextInputForm && Rav_TextInputForm->Visible);
}

} // namespace
