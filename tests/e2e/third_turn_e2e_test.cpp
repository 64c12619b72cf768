// A character past the third rebirth (the "thirdturn" account) in the whole
// client against the local gateway: the command menu's practice command
// opens the automatic-practice choice, a click picks the art of each column
// and the confirmation sends them, which the gateway sets as the server
// does; closing the choice opens the self-practice window. Then the town's
// master of the special skills (武学宗师) opens the special-skill point
// window, and a point added there, once confirmed, comes back from the
// gateway. The windows are dumped for a look (choice.png, practice.png,
// points.png, question.png, added.png).
#include <gtest/gtest.h>

#include "e2e/town_talk_fixture.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/growth/tvex_threeturnrolewugon.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kUniqueArt = 5507, kUniqueInner = 4023, kParry = 3827;

class ThirdTurnLive : public test::TownTalkWorld {
protected:
  static std::string LastLine() {
    return zu_NoteForm && !zu_NoteForm->systemLines.empty() ? zu_NoteForm->systemLines.back().text : std::string();
  }
};

TEST_F(ThirdTurnLive, TheAutomaticPracticeIsChosenAndASpecialPointAdded) {
  ASSERT_TRUE(LiveClient::EnterWorld("thirdturn1", [] { return zu_Role && zu_MsgSender && zu_CommandForm; }));
  ASSERT_TRUE(Logged("third turn: role ready"));
  ASSERT_TRUE(RunUntil([] {
    return zu_Role->ThirdTurnDone == 1 && zu_Role->SpecialPointsLeft == 40 && zu_Role->LearningPoints == 20000;
  }));
  DumpWindows("world.png");

  // 指令, 武功, 练习武功: the choice of the automatic practice.
  zu_CommandForm->RunCommand(3001);
  ASSERT_TRUE(RunUntil([] { return Vex_ThreeTurnRoleWugon && Vex_ThreeTurnRoleWugon->Visible; }));
  TVex_ThreeTurnRoleWugon &w = *Vex_ThreeTurnRoleWugon;
  ASSERT_EQ(w.columns[0].artIds, std::vector<uint16_t>{kUniqueArt});
  ASSERT_EQ(w.columns[1].artIds, std::vector<uint16_t>{kUniqueInner});
  ASSERT_EQ(w.columns[2].artIds, std::vector<uint16_t>{kParry});
  // The first row of each column (window at 150, 60; rows 20 below the
  // headers).
  for (int32_t x : {150 + 30, 150 + 218, 150 + 406})
    ClickAt(x, 60 + 76);
  EXPECT_EQ(w.Chosen(0), kUniqueArt);
  EXPECT_EQ(w.Chosen(1), kUniqueInner);
  EXPECT_EQ(w.Chosen(2), kParry);
  DumpWindows("choice.png");
  ClickAt(150 + 530, 60 + 360); // 确定
  ASSERT_TRUE(Logged("third turn: automatic practice 83 15 B7 0F F3 0E"));
  ASSERT_TRUE(RunUntil([] {
    return zu_CommandForm->AutoPracticeArts == std::array<uint16_t, 3>{kUniqueArt, kUniqueInner, kParry};
  }));
  EXPECT_EQ(Vex_ThreeTurnRoleWugon, nullptr);
  ASSERT_TRUE(RunUntil([] { return Rav_DrillWugon && Rav_DrillWugon->Visible; }));
  DumpWindows("practice.png");
  Rav_DrillWugon->CloseAndFree();
  Settle();

  // The master of the special skills: 增加绝技点数 opens the point window.
  ASSERT_TRUE(TalkTo(23, 6, 2));
  EXPECT_EQ(zu_TalkForm->Answers[0], "增加绝技点数");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return vex_ExchangePoint && vex_ExchangePoint->Visible; }));
  DumpWindows("points.png");
  // The fifth skill stands at 80: refused without a question.
  // The add buttons stand 20 pixels apart beside the skills' points.
  ClickAt(150 + 390, 30 + 147 + 20 * 5 + 5);
  EXPECT_EQ(LastLine(), "此绝技点数已达上限！");
  EXPECT_EQ(vex_OkCancelForm, nullptr);
  // The third: the question, then the gateway's new values.
  ClickAt(150 + 390, 30 + 147 + 20 * 3 + 5);
  ASSERT_TRUE(RunUntil([] { return vex_OkCancelForm && vex_OkCancelForm->Visible; })) << LastLine();
  DumpWindows("question.png");
  ClickAt(300 + 74, 200 + 90); // 确定
  ASSERT_TRUE(Logged("third turn: special skill 3 at 1"));
  ASSERT_TRUE(RunUntil([] {
    return zu_Role->SpecialSkillPoints[2] == 1 && zu_Role->SpecialPointsLeft == 39 &&
           zu_Role->LearningPoints == 20000 - 16300;
  }));
  EXPECT_EQ(vex_OkCancelForm, nullptr);
  DumpWindows("added.png");
  vex_ExchangePoint->Close();
  Settle();
  EXPECT_EQ(vex_ExchangePoint, nullptr);
}

} // namespace
