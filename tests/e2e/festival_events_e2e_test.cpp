// The festival events end to end, on the test's clock: a "quizzer" answers
// the first question of the ten-question quiz right and the second wrong
// before the countdown ends; a "lanterns" account is moved to the lantern
// map, asks for a lantern's riddle, answers it wrong, gives it up and
// answers it right; a "fireshow" account sees
// a text firework and a gift burst over the town, whose gifts become ground
// items. Frames are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "features/events/tvex_famousfight.h"
#include "features/events/tvex_stitchqa.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/lottery/trav_stitchqa.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class FestivalEvents : public test::LiveWorld {
protected:
  FestivalEvents() : LiveWorld(30000, true) {}
  // Selects the given row of the open quiz window and presses OK.
  static void Answer(int32_t row) {
    TRav_StitchQA &q = *Rav_StitchQA;
    q.LeftDown({}, q.Left + 60, q.Top + 160 + 35 * row);
    ASSERT_EQ(q.SelectedRow, row);
    q.OkClick();
  }
};

TEST_F(FestivalEvents, AQuizQuestionIsAnsweredBeforeTheCountdownEnds) {
  // The window pictures come with the first window dump.
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("quizzer", [] { return Rav_StitchQA != nullptr; })) << Transcript();
  ASSERT_EQ(Rav_StitchQA->Questions.size(), 10u);
  EXPECT_GT(Rav_StitchQA->SecondsLeft, 0);
  DumpWindows("quiz.png");
  const int32_t first = Rav_StitchQA->Positions[0];
  Answer(first - 1);
  ASSERT_NE(Rav_StitchQA, nullptr);
  EXPECT_EQ(Rav_StitchQA->QuestionIndex, 1);
  EXPECT_EQ(Rav_StitchQA->SecondsLeft, 15);
  const int32_t second = Rav_StitchQA->Positions[1];
  Answer(second == 1 ? 1 : 0);
  EXPECT_EQ(Rav_StitchQA, nullptr);
  ASSERT_TRUE(Logged("quiz answers 0" + std::to_string(first) + " 00 00 00 00 00 00 00 00 00")) << Transcript();
}

// The whole quiz: ten right answers, each within its 15 seconds, and the
// request carries the ten positions.
TEST_F(FestivalEvents, TenRightAnswersSendTheTenPositions) {
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("quizzer", [] { return Rav_StitchQA != nullptr; })) << Transcript();
  ASSERT_EQ(Rav_StitchQA->Positions.size(), 10u);
  // No question comes twice in one quiz.
  std::set<std::string> asked;
  for (const TQuizRec &q : Rav_StitchQA->Questions)
    EXPECT_TRUE(asked.insert(q.Question).second) << q.Question;
  const std::vector<int32_t> positions = Rav_StitchQA->Positions;
  std::string expected = "quiz answers";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ASSERT_NE(Rav_StitchQA, nullptr) << "closed before question " << i + 1;
    EXPECT_EQ(Rav_StitchQA->QuestionIndex, i);
    if (i == 1)
      DumpWindows("quiz_second.png");
    Answer(positions[i] - 1);
    expected += (positions[i] < 10 ? " 0" : " ") + std::to_string(positions[i]);
  }
  EXPECT_EQ(Rav_StitchQA, nullptr);
  ASSERT_TRUE(Logged(expected)) << Transcript();
}

TEST_F(FestivalEvents, ALanternsRiddleIsAskedAndAnswered) {
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("lanterns", [] {
    return Rav_GuessLightHandler && zu_SceneCtrl && zu_SceneCtrl->SceneNo == TRav_GuessLightHandler::kMap &&
           Rav_GuessLightHandler->Lanterns[3]->RiddleNumber == 4;
  })) << Transcript();
  TRav_GuessLight &lantern = *Rav_GuessLightHandler->Lanterns[3];
  EXPECT_EQ(lantern.RiddleText, "打一字：千里相逢");
  for (int i = 0; i < 10; ++i) // a few frames so the lanterns are drawn
    Frame();
  DumpScene("lanterns.png");
  lantern.Click();
  ASSERT_TRUE(RunUntil([] { return Rav_StitchQA != nullptr; })) << Transcript();
  ASSERT_EQ(Rav_StitchQA->Questions.size(), 1u);
  EXPECT_EQ(Rav_StitchQA->Questions[0].Question, "打一字：千里相逢");
  DumpWindows("riddle.png");
  const int32_t right = Rav_StitchQA->Positions[0];
  EXPECT_EQ(Rav_StitchQA->Questions[0].Answers[static_cast<std::size_t>(right - 1)], "重");
  // A wrong row is told so and the lantern stays; so does a riddle given up.
  const int32_t wrong = right % 4 + 1;
  Answer(wrong - 1);
  ASSERT_TRUE(Logged("lantern 4 answered " + std::to_string(wrong))) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaidOrQueued("你猜错了！"); })) << Transcript();
  EXPECT_TRUE(lantern.AnswerText.empty());
  lantern.Click();
  ASSERT_TRUE(RunUntil([] { return Rav_StitchQA != nullptr; })) << Transcript();
  Rav_StitchQA->CancelClick();
  ASSERT_TRUE(Logged("lantern 4 answered 0")) << Transcript();
  // The riddle asked again comes after whatever the give-up brought: the
  // lantern is still unlit then.
  lantern.Click();
  ASSERT_TRUE(RunUntil([] { return Rav_StitchQA != nullptr; })) << Transcript();
  EXPECT_TRUE(lantern.AnswerText.empty());
  Answer(right - 1);
  ASSERT_TRUE(Logged("lantern 4 answered " + std::to_string(right))) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return !lantern.Open && !lantern.AnswerText.empty(); }));
  EXPECT_EQ(lantern.AnswerText, "重");
  EXPECT_EQ(lantern.AnswererName.empty(), false);
}

TEST_F(FestivalEvents, ATextFireworkAndAGiftBurstOverTheTown) {
  // The fonts come with the display device, which the in-process client
  // does not open: the first window dump loads them, so before the login,
  // whenever the gateway's text firework arrives.
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("fireshow", [] { return true; })) << Transcript();
  DumpWindows("town.png");
  DumpScene("town_scene.png");
  ASSERT_TRUE(DrawUntil([] { return CharFireSlots.Fires[0] != nullptr && Rav_LetCashGift != nullptr; }))
      << Transcript();
  ASSERT_GT(CharFireSlots.Fires[0]->Particles.size(), 0u);
  int frames = 0;
  ASSERT_TRUE(DrawUntil([&] { return ++frames == 25; }));
  DumpScene("gift_burst.png");
  ASSERT_TRUE(DrawUntil([] { return CharFireSlots.Fires[0] && CharFireSlots.Fires[0]->Settled; }));
  DumpScene("text_firework.png");
  ASSERT_TRUE(DrawUntil([] { return Rav_LetCashGift == nullptr; }));
  int landed = 0;
  for (int32_t i = 0; i < zu_GdItemManager->usedCount; ++i)
    if (const Tzu_GroundItem *item = zu_GdItemManager->Get(i))
      landed += item->ItemId >= 10001 && item->ItemId <= 10003 && item->Quality == 200;
  EXPECT_EQ(landed, 12);
  DumpScene("gifts_landed.png");
}

TEST_F(FestivalEvents, AClanBattleMatchIsPickedAndJoined) {
  // The window pictures are loaded before the list arrives, so that its
  // buttons have their pictures and take the mouse as in the game.
  ASSERT_TRUE(EnterWorld("clanwar", [this] {
    LoadWindowPictures();
    return Vex_SelFamousFight_Num && Vex_SelFamousFight_Num->Entry(2).OpenerId != 0;
  })) << Transcript();
  Tvex_SelFamousFight_Num &sel = *Vex_SelFamousFight_Num;
  EXPECT_FALSE(sel.Entry(2).OpenerName.empty());
  // The list shows as it arrives, modal.
  EXPECT_TRUE(sel.Visible);
  EXPECT_TRUE(zu_MenuHandler->ModalActive);
  DumpWindows("match_selection.png");
  // The player opens the list with its button and clicks the second match's
  // number: the list lies over the window, which takes the focus anew in
  // every frame, and the pick reaches the list.
  ClickAt(sel.Left + 210 + 9, sel.Top + 65 + 10);
  ASSERT_TRUE(Vex_RankPop && Vex_RankPop->Visible);
  for (int i = 0; i < 3; ++i) {
    Frame();
    PaintWindows();
  }
  ClickAt(Vex_RankPop->Left + 15, Vex_RankPop->Top + 26);
  EXPECT_EQ(sel.CurrentMatch, 2);
  EXPECT_EQ(Vex_RankPop, nullptr);
  sel.CurrentMatch = 1;
  sel.OpenMatchList();
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("match_list.png");
  ASSERT_NE(Vex_RankPop, nullptr);
  // The match numbers, written near black, stand on the list's own light
  // paper, not on whatever lies behind the list.
  EXPECT_GE(Vex_RankPop->Picture, 0);
  Vex_RankPop->LeftDown({}, Vex_RankPop->Left + 15, Vex_RankPop->Top + 26);
  EXPECT_EQ(sel.CurrentMatch, 2);
  sel.LeftDown({}, sel.Left + 20, sel.Top + 60);
  ASSERT_TRUE(RunUntil([] { return Vex_FamousFight != nullptr; })) << Transcript();
  EXPECT_EQ(Vex_FamousFight->MatchNumber, 2);
  EXPECT_NE(Vex_FamousFight->Sides[0][0].Id, 0);
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("battle_screen.png");
  EXPECT_NE(Transcript().find("clan battle join 2"), std::string::npos);
  // The player picks side two with its button and joins it: the screen
  // stays after the side button comes back up, and the server seats the
  // own character on that side.
  Tvex_FamousFight &screen = *Vex_FamousFight;
  const Tzu_CloseButton &side2 = *screen.SideButtons[1];
  ClickAt(screen.Left + side2.Left + 22, screen.Top + side2.Top + 20); // on its right half
  EXPECT_EQ(screen.ChosenSide, 2);
  ASSERT_TRUE(RunUntil([&] {
    PaintWindows();
    return side2.State == 0;
  }));
  Settle();
  ASSERT_EQ(Vex_FamousFight, &screen);
  EXPECT_TRUE(screen.Visible);
  const Tzu_Button &join = *screen.JoinButton;
  ClickAt(screen.Left + join.Left + 24, screen.Top + join.Top + 10);
  const int32_t own = Tzu_Role::OwnId();
  ASSERT_TRUE(RunUntil([&] { return screen.Sides[1][0].Id == own; })) << Transcript();
  Settle();
  ASSERT_EQ(Vex_FamousFight, &screen);
  EXPECT_TRUE(screen.Visible);
  EXPECT_EQ(screen.JoinButton->Width, 0);
  DumpWindows("battle_joined.png");
  // Leaving takes the own character out of the match and closes the screen.
  const Tzu_Button &leave = *screen.LeaveButton;
  ClickAt(screen.Left + leave.Left + 24, screen.Top + leave.Top + 10);
  EXPECT_EQ(Vex_FamousFight, nullptr);
  EXPECT_TRUE(Logged("clan battle leave 2")) << Transcript();
}

// The command menu's score command asks for the contest score; the score
// window's second row opens the prize exchange with it, shown, and a prize
// of the second tier is exchanged once.
TEST_F(FestivalEvents, TheContestScoreOpensThePrizeExchange) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("qcontest", [] { return zu_CommandForm && Vex_StitchQA; })) << Transcript();
  // The contest's question comes first; the player gives the contest up
  // with its X before looking at the score.
  Vex_StitchQA->CloseButton->OnClick();
  Settle();
  zu_CommandForm->RunCommand(8019); // the sixth tab's score command
  ASSERT_TRUE(RunUntil([] { return Vex_Inquire_QA && Vex_Inquire_QA->Score == 350; })) << Transcript();
  Tvex_Inquire_QA &score = *Vex_Inquire_QA;
  score.LeftDown({}, score.Left + 20, score.Top + 75);
  ASSERT_NE(Vex_QA_Exchange, nullptr);
  Tvex_QA_Exchange &ex = *Vex_QA_Exchange;
  EXPECT_TRUE(ex.Visible);
  ex.LeftDown({}, ex.Left + 30 + 75 + 2, ex.Top + 42); // tier 2, 300 points
  ex.LeftDown({}, 322, 422);                           // one more
  EXPECT_EQ(ex.Count, 1);
  Settle();
  DumpWindows("prize_exchange.png");
  ex.ConfirmButton->OnClick();
  EXPECT_TRUE(Logged("contest prize exchange: price 300 count 1"));
}

TEST_F(FestivalEvents, AContestQuestionIsAnswered) {
  // The window pictures come with the first window dump (see above); the
  // question window takes its pictures when it is made.
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("qcontest", [] { return Vex_StitchQA != nullptr; })) << Transcript();
  EXPECT_EQ(Vex_StitchQA->Question.Question, "元宵节吃什么？");
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("contest.png");
  // The answers are readable: the first one's dark glyphs stand in its row,
  // not under the tick box drawn after it.
  test::RgbPicture shot;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/contest.png"), shot));
  const int32_t left = Vex_StitchQA->Left, top = Vex_StitchQA->Top;
  EXPECT_GT(test::CountNear(shot, left + 76, top + 157, left + 200, top + 171, 8, 8, 8), 20) << "the first answer";
  // Each answer's marker stands level with its text: the rows of the box's
  // brown frame lie within the rows of the answer's dark glyphs, their
  // middles at most two pixels apart.
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t y0 = top + 140 + 35 * row, y1 = top + 185 + 35 * row;
    int32_t textTop = -1, textBottom = -1, boxTop = -1, boxBottom = -1;
    for (int32_t y = y0; y < y1; ++y) {
      if (test::CountNear(shot, left + 76, y, left + 200, y + 1, 8, 8, 8) > 0) {
        textTop = textTop < 0 ? y : textTop;
        textBottom = y;
      }
      if (test::CountNear(shot, left + 38, y, left + 60, y + 1, 140, 100, 50) > 0) {
        boxTop = boxTop < 0 ? y : boxTop;
        boxBottom = y;
      }
    }
    ASSERT_GE(textTop, 0) << "answer " << row;
    ASSERT_GE(boxTop, 0) << "answer " << row;
    EXPECT_GE(boxTop, textTop) << "answer " << row;
    EXPECT_LE(boxBottom, textBottom) << "answer " << row;
    EXPECT_LE(std::abs((boxTop + boxBottom) - (textTop + textBottom)), 4) << "answer " << row;
  }
  Vex_StitchQA->LeftDown({}, Vex_StitchQA->Left + 40, Vex_StitchQA->Top + 152);
  Vex_StitchQA->Confirm();
  ASSERT_TRUE(RunUntil([] { return Vex_StitchQA && Vex_StitchQA->Summary; })) << Transcript();
  EXPECT_EQ(Vex_StitchQA->Question.Answers[1], "本次活动一共答对1题");
  DumpWindows("contest_results.png");
  Vex_StitchQA->Confirm();
  EXPECT_EQ(Vex_StitchQA, nullptr);
}

} // namespace
