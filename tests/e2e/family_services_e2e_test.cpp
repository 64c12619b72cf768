// The family services south of the town's square, played as a player finds
// them: the midwife (产婆), whose services lead to the nursery (育婴中心) and
// its visit of the children, as the account "sect". Frames for a look
// (build/test-tmp/<test>/): midwife.png, nursery.png, visit.png.
#include <gtest/gtest.h>

#include <string>

#include "e2e/town_talk_fixture.h"
#include "features/social/trav_viewchild.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/trav_form.h"
#include "shell/stage/zu_stage.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// The town tile the midwife stands on.
constexpr int32_t kMidwifeX = 6, kMidwifeY = 20;

class FamilyServices : public test::TownTalkWorld {
protected:
  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  // Walks south from the arrival point, down the column the character
  // arrives in, until the row is in the upper part of the view, then talks
  // to the person on the tile.
  bool TalkSouth(int32_t tileX, int32_t tileY, int32_t answers) {
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    for (int step = 0; step < 8 && tileY * 48 - zu_MapCtrl->ViewY > 360; ++step) {
      const int32_t fromY = own.Y;
      ClickAt(own.X - zu_MapCtrl->ViewX, 400);
      RunUntil([&] { return own.Y != fromY && !own.IsWalking(); });
    }
    return TalkTo(tileX, tileY, answers);
  }
  // A left click on line `line` (1-based) of the list window.
  void ChooseLine(int32_t line) {
    ASSERT_NE(Rav_Form, nullptr);
    const TRect r = Rav_Form->LineRect(line - 1);
    ASSERT_GT(r.Right, r.Left) << line;
    Rav_Form->LeftDown(0, r.Left + 2, r.Top + 2);
    Settle();
  }
};

TEST_F(FamilyServices, TheMidwifeLeadsToTheNurserysVisit) {
  ASSERT_TRUE(EnterWorld("sectnursery", [] { return zu_Role && zu_TalkForm && zu_ManManager; })) << Transcript();
  LoadWindowPictures();
  ASSERT_TRUE(TalkSouth(kMidwifeX, kMidwifeY, 2)) << Transcript();
  EXPECT_EQ(zu_TalkForm->Answers[0], "产婆服务");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("产婆功能"); }));
  DumpWindows("midwife.png");
  ChooseLine(2); // 育婴中心
  ASSERT_TRUE(RunUntil([] { return ListShows("育婴中心"); }));
  DumpWindows("nursery.png");
  ChooseLine(1); // 探视未成年小孩
  ASSERT_TRUE(RunUntil([] { return Rav_ViewChild && Rav_ViewChild->Visible; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 164 06"));
  EXPECT_EQ(Rav_ViewChild->Children.size(), 2u);
  ASSERT_TRUE(RunUntil([] { return !Rav_ViewChild->FatherVisitText.empty(); })) << Transcript();
  DumpWindows("visit.png");
  Rav_ViewChild->Close();
  EXPECT_EQ(Rav_ViewChild, nullptr);
}

} // namespace
