// The dice table against the house, the chess-tile table and the card table
// in the whole client against the local gateway. The dice test bets through
// the table's own areas and buttons, checks the bet request's bytes and the
// settlement, and leaves; the two table tests join table 1 of the amusement
// hall as a player does (table_hall_road.h), seated second, and play the
// gateway's scripted hand to its result. Each dumps its table with the result showing
// (house_dice.png, tile_table.png, card_table.png beside the data).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "features/lottery/trav_casino.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"
#include "games/tqi_dicehandle.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_sgame.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "table_hall_road.h"
#include "text/charset.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HobTables : public test::TableHallRoad {
protected:
  void TearDown() override {
    QI_DiceHandle.reset();
    TableHallRoad::TearDown();
  }
  // The tables move on as they are drawn (their animations and dealing run
  // in the drawing), so these frames are drawn as the game window would.
  void DrawFrames(int n) {
    int left = n;
    RunDrawn([&] { return --left <= 0; });
  }
  // Nobody looks at these frames: one surface serves them all (a fresh one
  // a frame cost more than the frame's drawing).
  template <typename F> bool RunDrawn(F done) {
    const SurfaceView v = drawn_.View();
    for (int frame = 0; frame < 25 * 50; ++frame) {
      Frame();
      if (zu_SceneCtrl)
        zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
      if (done())
        return true;
    }
    return false;
  }
  // Table 1 of the hall joined, seating the own role second; `ready` holds
  // once the table stands.
  template <typename F> bool PlayAt(const std::string &account, uint8_t kind, F ready) {
    DumpWindows("news.png");
    InstallTableGameHooks();
    if (!EnterWorld(account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }))
      return false;
    SitAtTable(kind);
    return !HasFatalFailure() && RunUntil(ready);
  }

private:
  TDirectDrawSurface drawn_{800, 600};
};

TEST_F(HobTables, ABetAtTheHouseDiceIsSentAndSettled) {
  DumpWindows("news.png");
  ASSERT_TRUE(EnterWorld("housedice1", [] { return QI_DiceHandle != nullptr; }));
  DumpScene("shaking.png");
  ASSERT_TRUE(RunDrawn([] { return QI_DiceHandle->state == TQI_DiceHandle::kBetting; }));
  EXPECT_EQ(zu_SceneCtrl->Kind, skDiceTable);
  const int64_t before = zu_Role->Money;
  // Area 4 (1:12), then area 22 (1:1): each through the amount prompt.
  auto bet = [](int32_t x, int32_t y, const char *amount) {
    zu_SceneCtrl->DiceMouseDown(0, 0, x, y);
    ASSERT_TRUE(QI_DiceHandle->PromptOpen);
    zu_TextInputForm->Editor->SetText(amount);
    zu_TextInputForm->ConfirmPrompt();
  };
  bet(280, 220, "300");
  bet(220, 200, "200");
  EXPECT_EQ(QI_DiceHandle->totalBet, 500);
  EXPECT_EQ(int64_t{zu_Role->Money}, before - 500);
  zu_SceneCtrl->DiceMouseDown(0, 0, 150, 420); // the bet button
  zu_SceneCtrl->DiceMouseUp(0, 0, 150, 420);
  ASSERT_TRUE(RunDrawn([] { return QI_DiceHandle && QI_DiceHandle->state == TQI_DiceHandle::kResult; }));
  EXPECT_TRUE(LoggedNow("REQ 126 04 2c 01 16 c8 00")) << Transcript();
  EXPECT_EQ(QI_DiceHandle->dice, (std::array<int32_t, 3>{3, 4, 5}));
  EXPECT_EQ(QI_DiceHandle->net, 500);
  EXPECT_EQ(int64_t{zu_Role->Money}, before + 500);
  // The cup is lifted, then the result and the question come together.
  ASSERT_TRUE(RunDrawn([] { return QI_DiceHandle->state == TQI_DiceHandle::kAsked; }));
  EXPECT_EQ(QI_DiceHandle->totalBet, 0);
  DrawFrames(5);
  DumpScene("house_dice.png");
  // "No" to another throw leaves the table.
  zu_OKCancelForm->Cancel();
  ASSERT_TRUE(RunUntil([] { return QI_DiceHandle == nullptr; }));
  EXPECT_NE(zu_SceneCtrl->Kind, skDiceTable);
  ASSERT_TRUE(Logged("REQ 125 00")) << Transcript();
}

// The table's 离开 pressed while it asks "要再试一下手气吗": the player is back
// in the town, and the question goes with the table instead of standing
// over the town.
TEST_F(HobTables, LeavingTheHouseDiceTakesItsQuestionAlong) {
  ASSERT_TRUE(EnterWorld("housedice2", [] { return QI_DiceHandle != nullptr; }));
  ASSERT_TRUE(RunDrawn([] { return QI_DiceHandle->state == TQI_DiceHandle::kBetting; }));
  zu_SceneCtrl->DiceMouseDown(0, 0, 280, 220);
  ASSERT_TRUE(QI_DiceHandle->PromptOpen);
  zu_TextInputForm->Editor->SetText("100");
  zu_TextInputForm->ConfirmPrompt();
  zu_SceneCtrl->DiceMouseDown(0, 0, 150, 420); // the bet button
  zu_SceneCtrl->DiceMouseUp(0, 0, 150, 420);
  ASSERT_TRUE(RunDrawn([] { return QI_DiceHandle && QI_DiceHandle->state == TQI_DiceHandle::kAsked; }));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  ClickAt(560, 420); // 离开
  ASSERT_TRUE(RunUntil([] { return QI_DiceHandle == nullptr; }));
  for (int i = 0; i < 5; ++i) {
    Frame();
    PaintWindows();
  }
  EXPECT_NE(zu_SceneCtrl->Kind, skDiceTable);
  EXPECT_FALSE(zu_OKCancelForm->Visible) << "the dice table's question stays over the town";
  DumpWindows("dice_left.png");
}

TEST_F(HobTables, TheChessTileTableDealsAndTheOwnDrawWins) {
  ASSERT_TRUE(PlayAt("tiletable1", 5, [] { return Hob_ChessMJ != nullptr; }));
  DumpScene("tile_start.png");
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->MayAct; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 55);
  THob_ChessMJ &t = *Hob_ChessMJ;
  EXPECT_EQ(t.Seats[1].Hand, (std::array<uint8_t, 4>{1, 2, 3, 9}));
  EXPECT_EQ(t.BankerSeat, 4);
  // The table plays for the stake the hall showed on table 1 (澜屿币,
  // "底 5000 - 台 1000").
  EXPECT_EQ(t.PurseLabelKind, 1);
  EXPECT_EQ(t.BaseStake, 5000);
  EXPECT_EQ(t.StakePerPoint, 1000);
  for (int32_t seat = 1; seat <= 4; ++seat)
    EXPECT_EQ(t.Seats[static_cast<size_t>(seat)].Chips, "1000000") << "seat " << seat;
  t.PressGet();
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ && Hob_ChessMJ->State == THob_ChessMJ::kRevealed; }));
  EXPECT_TRUE(LoggedNow("REQ 152 b7 01")) << Transcript();    // the deal is over
  EXPECT_TRUE(LoggedNow("REQ 152 b8 01 02")) << Transcript(); // the draw
  EXPECT_TRUE(LoggedNow("REQ 152 b8 01 05")) << Transcript(); // the claim on a drawn tile
  ASSERT_TRUE(Hob_ScoreForm);
  EXPECT_TRUE(Hob_ScoreForm->Shown);
  EXPECT_EQ(Hob_ScoreForm->Kind, THob_ScoreForm::kFromWall);
  EXPECT_EQ(Hob_ScoreForm->TotalText, "总计:3台 8000两");
  // The win from the wall: each of the other three pays the 8000 the result
  // names.
  ASSERT_TRUE(RunDrawn([&t] { return t.Seats[1].Chips != "1000000"; })) << Transcript();
  EXPECT_EQ(t.Seats[1].Chips, "1024000");
  for (int32_t seat = 2; seat <= 4; ++seat)
    EXPECT_EQ(t.Seats[static_cast<size_t>(seat)].Chips, "992000") << "seat " << seat;
  DrawFrames(10);
  DumpScene("tile_table.png");
  // No bubble stands over the result: every seat's bubble lies inside the
  // window, the one across the table over the winner's name (x 495 to 605,
  // y 110 to 160) and the next seat's over the countdown (its digits from
  // x 477 to 587, y 243 to 298).
  test::RgbPicture shot;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/tile_table.png"), shot));
  EXPECT_LT(test::CountNear(shot, 540, 225, 650, 300, 255, 255, 255), 20) << "a bubble over the countdown";
  EXPECT_LT(test::CountNear(shot, 505, 112, 600, 158, 255, 255, 255), 20) << "a bubble over the winner's name";
}

// 吃 pressed on the own first turn, when nothing has been discarded: the
// countdown stops while the table asks, the turn comes back to the player
// instead of the table waiting for good, and his draw still wins.
TEST_F(HobTables, AnEatWithNothingDiscardedLeavesTheTurnWithThePlayer) {
  ASSERT_TRUE(PlayAt("tiletable3", 5, [] { return Hob_ChessMJ != nullptr; }));
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->MayAct; }));
  Hob_ChessMJ->PressEat();
  EXPECT_FALSE(Hob_ChessMJ->Countdown->Active);
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->MayAct && Hob_ChessMJ->Countdown->Active; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 b8 01 01")) << Transcript();
  // The player across the table sighs at the futile eat, while the table
  // still plays.
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->Feeling->Bubble(3, 1)->Active; })) << Transcript();
  Hob_ChessMJ->PressGet();
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ && Hob_ChessMJ->State == THob_ChessMJ::kRevealed; }));
}

// 再来 under the result deals the next hand at either table: the player
// plays on instead of sitting at a table that waits for good. At the
// chess-tile table the purse carries each hand's win into the next, and
// leaving costs the base the table warns of, which the purse still shows
// when the player sits down again.
TEST_F(HobTables, AgainUnderTheTileResultDealsTheNextHand) {
  ASSERT_TRUE(PlayAt("tiletable5", 5, [] { return Hob_ChessMJ != nullptr; }));
  const char *const after[] = {"1024000", "1048000"};
  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE("chess-tile hand " + std::to_string(hand));
    ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->MayAct; })) << Transcript();
    Hob_ChessMJ->PressGet();
    ASSERT_TRUE(RunDrawn([] { return Hob_ScoreForm && Hob_ScoreForm->Shown; })) << Transcript();
    const std::string expected = after[hand - 1];
    ASSERT_TRUE(RunDrawn([&expected] { return Hob_ChessMJ && Hob_ChessMJ->Seats[1].Chips == expected; }))
        << Transcript();
    if (hand == 1)
      Hob_ScoreForm->Again();
  }
  Hob_ChessMJ->PressLeave();
  ASSERT_TRUE(Hob_MsgForm && Hob_MsgForm->Shown && Hob_MsgForm->FirstButton);
  Hob_MsgForm->FirstButton->OnClick(); // 确定: leave
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; })) << Transcript();
  EXPECT_TRUE(Logged("REQ 152 b8 01 03")) << Transcript();
  SitAtTable(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Hob_ChessMJ != nullptr && Hob_ChessMJ->Seats[1].Chips != ""; })) << Transcript();
  EXPECT_EQ(Hob_ChessMJ->Seats[1].Chips, "1043000");
}

// The same at the card table, whose purse also carries each hand's loss
// and pays for leaving.
TEST_F(HobTables, AgainUnderTheCardResultDealsTheNextHand) {
  ASSERT_TRUE(PlayAt("cardtable5", 6, [] { return Hob_Poker != nullptr; }));
  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE("card hand " + std::to_string(hand));
    ASSERT_TRUE(RunDrawn([] { return Hob_Poker->MyTurn; })) << Transcript();
    for (THob_PokerCard &c : Hob_Poker->Seats[1].Cards)
      c.Selected = c.Card == 3;
    Hob_Poker->PressPlay();
    // The next seat's bomb comes back to the player, who passes.
    ASSERT_TRUE(RunDrawn([] { return Hob_Poker->MyTurn && Hob_Poker->TableType == ptFour; })) << Transcript();
    Hob_Poker->PressPass();
    ASSERT_TRUE(RunDrawn([] { return Hob_PScoreForm && Hob_PScoreForm->Shown; })) << Transcript();
    if (hand == 1)
      Hob_PScoreForm->Again();
  }
  // Each hand cost the twelve cards kept, doubled, at 2000 each; leaving
  // costs the thirteen cards the table warns of.
  ASSERT_TRUE(RunDrawn([] { return Hob_Poker && Hob_Poker->Seats[1].Chips == "904000"; })) << Transcript();
  Hob_Poker->PressLeave();
  ASSERT_TRUE(Hob_MsgForm && Hob_MsgForm->Shown && Hob_MsgForm->FirstButton);
  Hob_MsgForm->FirstButton->OnClick(); // 确定: leave
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; })) << Transcript();
  SitAtTable(6);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Hob_Poker != nullptr && Hob_Poker->Seats[1].Chips != ""; })) << Transcript();
  EXPECT_EQ(Hob_Poker->Seats[1].Chips, "878000");
}

TEST_F(HobTables, TheCardTableDealsAndSettlesAHand) {
  ASSERT_TRUE(PlayAt("cardtable1", 6, [] { return Hob_Poker != nullptr; }));
  DumpScene("card_start.png");
  ASSERT_TRUE(RunDrawn([] { return Hob_Poker->MyTurn; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 56);
  THob_Poker &t = *Hob_Poker;
  EXPECT_EQ(t.Seats[1].Cards[0].Card, 1); // the ace of clubs first
  EXPECT_TRUE(LoggedNow("REQ 152 bd 01 01")) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 bd 01 02")) << Transcript();
  // The table plays for the stake the hall showed on table 1 (澜屿币,
  // "一张牌 2000"): the seats' purses read 澜屿币 and leaving costs 13 cards
  // at that price.
  EXPECT_EQ(t.PurseLabelKind, 1);
  EXPECT_EQ(t.CardPrice, 2000);
  const std::string chipsBefore = t.Seats[1].Chips;
  EXPECT_EQ(chipsBefore, "1000000");
  // The three of clubs with the other two threes is no play; with the
  // three of diamonds it is a pair.
  // 过 on the own free lead is not taken: the lead must play, and the turn
  // stays with the player.
  t.PressPass();
  ASSERT_TRUE(Logged("card pass refused: the lead is free")) << Transcript();
  DrawFrames(10);
  EXPECT_TRUE(t.MyTurn);
  EXPECT_EQ(t.State, THob_Poker::kPlaying);
  for (THob_PokerCard &c : t.Seats[1].Cards)
    c.Selected = c.Card == 3 || c.Card == 16;
  t.PressPlay();
  // The next seat answers with a bomb (four twos and a six), the other
  // two pass (the pass bubble over each), and the turn comes back to the
  // player with the bomb to beat: nothing in his hand does, so 出牌 sends
  // nothing, and 过 passes.
  ASSERT_TRUE(RunDrawn([&t] { return t.MyTurn && t.TableType == ptFour; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 be 01 01 02 03 10")) << Transcript();
  EXPECT_EQ(t.Seats[2].PlayedCount, 5) << "the bomb lies before the next seat";
  for (THob_PokerCard &c : t.Seats[1].Cards)
    c.Selected = c.Card == 4;
  t.PressPlay();
  DrawFrames(10);
  EXPECT_FALSE(LoggedNow("REQ 152 be 01 01 01")) << "a single sent against a bomb";
  EXPECT_FALSE(Hob_PScoreForm && Hob_PScoreForm->Shown);
  t.PressPass();
  ASSERT_TRUE(RunDrawn([] { return Hob_PScoreForm && Hob_PScoreForm->Shown; })) << Transcript();
  EXPECT_TRUE(LoggedNow("card pass")) << Transcript();
  EXPECT_EQ(t.State, THob_Poker::kResult);
  EXPECT_EQ(Hob_PScoreForm->Doublings[1], 1);
  // Every line of the result reads as written: the renderer draws a text
  // through the GB-to-Big5 table, which holds the GB2312 pairs only, and a
  // character outside them (a traditional form) shows other glyphs ("獲勝"
  // drew as "陂?" under the winner's name).
  EXPECT_EQ(Hob_PScoreForm->Rows[1].Text, "获胜");
  // The own line counts the eleven cards the pair left in the hand.
  EXPECT_EQ(Hob_PScoreForm->Rows[3].Text, "剩余11张");
  // What the result says the player lost leaves his purse: eleven cards,
  // doubled, at 2000 each.
  EXPECT_EQ(Hob_PScoreForm->Amounts[1], "      -44000");
  ASSERT_TRUE(RunDrawn([&t, chipsBefore] { return t.Seats[1].Chips != chipsBefore; })) << Transcript();
  EXPECT_EQ(t.Seats[1].Chips, "956000");
  for (const THob_StrList &row : Hob_PScoreForm->Rows)
    for (std::size_t at = 0; at < row.Text.size(); at += static_cast<uint8_t>(row.Text[at]) < 0x80 ? 1 : 2)
      if (static_cast<uint8_t>(row.Text[at]) >= 0x80) {
        EXPECT_TRUE(IsGbPair(std::string_view(row.Text).substr(at, 2))) << GbkToUtf8(row.Text);
      }
  DrawFrames(10);
  DumpScene("card_table.png");
  // The hand the player kept still reads under the result window, which
  // covers the cards' upper corners: the strips the overlapping cards show
  // (x 425 to 575) carry their rank and suit lower down too, in ink or red
  // on the white face.
  test::RgbPicture shot;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/card_table.png"), shot));
  const int inked = test::CountWhere(shot, 425, 385, 575, 436, [](test::RgbPicture::Rgb c) {
    const bool white = c.r > 230 && c.g > 230 && c.b > 230;
    const bool grey = std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 90 && c.r < 160;
    return !white && !grey;
  });
  EXPECT_GT(inked, 100) << "the kept cards show blank under the result";
}

// Each seat's emotions at the card table, the pictures and the words alike
// ("山水有相逢" ran past its bubble's right edge), stand inside the seat's
// bubble as the sample draws it; only the pass mark sits on the bubble's
// upper edge, so it is not among them.
TEST_F(HobTables, TheEmotionsStandInsideTheirSeatsBubbles) {
  ASSERT_TRUE(PlayAt("cardtable3", 6, [] { return Hob_Poker != nullptr; }));
  THob_Feeling &panel = *Hob_Poker->Feeling;
  for (int32_t seat = 1; seat <= 4; ++seat) {
    const Tzu_Mem8bit *bubble = panel.BubblePictures[static_cast<size_t>(seat - 1)].get();
    ASSERT_TRUE(bubble && bubble->Width > 0);
    const TPoint at = panel.Anchors[static_cast<size_t>(seat - 1)];
    for (int32_t e = 1; e <= 8; ++e) {
      SCOPED_TRACE("seat " + std::to_string(seat) + " emotion " + std::to_string(e));
      panel.ShowBubble(seat, e);
      const THob_Ani &a = *panel.Bubble(seat, e);
      ASSERT_GT(a.FrameWidth, 0);
      EXPECT_GE(a.X, at.X);
      EXPECT_GE(a.Y, at.Y);
      EXPECT_LE(a.X + a.FrameWidth, at.X + bubble->Width);
      EXPECT_LE(a.Y + a.FrameHeight, at.Y + bubble->Height);
    }
  }
}

} // namespace

// The tile table lays its buttons on the screen's lower rows (吃, 摸 and 离开
// from x 427 to 667, y 438 to 472): while it runs, the control bar folds out
// of their way (its clock and second message window stood over 摸 and 离开),
// a click on 摸 reaches the table, and the bar unfolds to the player's own
// layout when the game is over. The frame is the scene with the windows over
// it, as the game window draws it (tile_bar.png).
TEST_F(HobTables, TheBarFoldsOffTheTileTablesButtonsWhileItRuns) {
  ASSERT_TRUE(PlayAt("tiletable1", 5, [] { return Hob_ChessMJ != nullptr; }));
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ->MayAct; }));
  ASSERT_TRUE(zu_ControlForm);
  DumpScene("tile_scene.png"); // also brings the sprite bank
  LoadWindowPictures();
  TDirectDrawSurface scene(800, 600), shown(800, 600);
  zu_SceneCtrl->ComposeFrame(scene.View().pixels, scene.View().pitch);
  ComposeWithWindows(shown);
  ASSERT_TRUE(WriteSurfacePng(shown, dir + "/tile_bar.png"));
  int covered = 0;
  for (int32_t y = 438; y < 472; ++y)
    for (int32_t x = 427; x < 667; ++x)
      covered += scene.View().row(y)[x] != shown.View().row(y)[x];
  EXPECT_EQ(covered, 0) << "the bar covers the table's buttons";
  // 摸, clicked where the player sees it.
  ClickAt(THob_ChessMJ::kOriginX + 247 + 35, THob_ChessMJ::kOriginY + 455);
  ASSERT_TRUE(RunDrawn([] { return Hob_ChessMJ && Hob_ChessMJ->State == THob_ChessMJ::kRevealed; }));
  EXPECT_TRUE(LoggedNow("REQ 152 b8 01 02")) << Transcript();
  ASSERT_TRUE(Hob_ScoreForm);
  Hob_ScoreForm->Over();
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; }));
  EXPECT_EQ(zu_ControlForm->CompactVitals, 0);
  EXPECT_EQ(zu_ControlForm->RowsHidden, 0);
  EXPECT_EQ(zu_ControlForm->ChatViewState, 0);
}
