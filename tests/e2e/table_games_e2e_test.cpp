// The Go and Chinese chess tables in the whole client against the local
// gateway. The own character opens table 1 of the amusement hall as a
// player does (table_hall_road.h); the gateway starts the game there
// (184/39) with the client moving first and plays the opponent from its
// script. The test plays two moves at each table through
// the mouse and checks the requests, the boards and a frame of each table
// (go_table.png, chess_table.png beside the data).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "features/lottery/trav_casino.h"
#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/tvex_mj.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"
#include "gui/wkit/tw_sgame.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "table_hall_road.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class TableGames : public test::TableHallRoad {
protected:
  // The own table 1 of the hall, opened with ten minutes or seconds a move,
  // seating the own role first and the gateway's players after it; `ready`
  // holds once the game stands. The text renderer and the window pictures,
  // which come with the display device, are made first so that the frames
  // show the tables' texts.
  template <typename F> bool PlayAt(const std::string &account, uint8_t kind, F ready) {
    DumpWindows("news.png");
    InstallTableGameHooks(); // another test may have cleared the hooks
    if (!EnterWorld(account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }))
      return false;
    SitAtTable(kind);
    return !HasFatalFailure() && RunUntil(ready);
  }
  // The whole screen as the frame draws it: the table's scene, then the
  // windows that stay over it (the control bar among them).
  void DumpScreen(const std::string &name) {
    LoadWindowPictures();
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
    SetGuiTarget(&frame);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
    ASSERT_TRUE(WriteSurfacePng(frame, dir + "/" + name));
  }
  // White pixels of the panels' texts showing on a player's card of the
  // side panel (x 709-788, from the higher of the name's and the score's
  // lines to the portrait's foot),
  // where the tables lay the name, the score and the caption over one
  // another: the card drawn after them must cover them all.
  static int32_t TextOnTheCards(std::initializer_list<int32_t> nameRows, int32_t portraitToFoot) {
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
    int32_t white = 0;
    for (int32_t top : nameRows)
      for (int32_t y = top; y < top + portraitToFoot; ++y)
        for (int32_t x = 709; x < 789; ++x)
          white += frame.Pixel(x, y) == 0xFFFF ? 1 : 0;
    return white;
  }
};

TEST_F(TableGames, GoStonesAgainstTheGateway) {
  ASSERT_TRUE(PlayAt("gotable1", 1, [] { return W_GoGame && W_GoGame->Running && W_GoGame->Turn[0]; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 36);
  EXPECT_EQ(zu_SceneCtrl->Kind, skMiniGame);
  SGameMsgForm->AnswerYes(); // the rules of the game
  auto click = [](int32_t column, int32_t row) {
    zu_SceneCtrl->MiniGameMouseDown(0, 0, 285 + 21 * column + 10, 45 + 21 * row + 10);
  };
  click(3, 3);
  ASSERT_TRUE(RunUntil([] { return W_GoGame->Board.P[15][3].Stone == 2 && W_GoGame->Turn[0]; }));
  click(4, 4);
  ASSERT_TRUE(RunUntil([] { return W_GoGame->Board.P[3][15].Stone == 2 && W_GoGame->Turn[0]; }));
  EXPECT_TRUE(LoggedNow("REQ 152 50 01 01 01 03 03")) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 50 01 01 01 04 04")) << Transcript();
  const TW_GoGame &go = *W_GoGame;
  EXPECT_EQ(go.Board.P[3][3].Stone, 1);
  EXPECT_EQ(go.Board.P[4][4].Stone, 1);
  EXPECT_EQ(go.Panels[0].Moves, "23手");
  EXPECT_EQ(go.Panels[1].Moves, "23手");
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("go_table.png");
  DumpScreen("go_screen.png");
  // Names, scores ("1000000" each) and captions stay under the cards.
  EXPECT_EQ(TextOnTheCards({11, 361}, 91), 0);
  // The move counters and clocks (from x 705) stand clear of the side
  // panel's gold edge, which runs a few pixels left of them.
  TDirectDrawSurface frame(800, 600);
  const SurfaceView v = frame.View();
  zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
  zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
  int32_t edgeNearText = 0, edge = 0;
  for (int32_t y = 100; y < 480; ++y) {
    for (int32_t x = 701; x < 705; ++x)
      edgeNearText += frame.Pixel(x, y) == RGB565(200, 160, 60);
    edge += frame.Pixel(699, y) == RGB565(200, 160, 60);
  }
  EXPECT_EQ(edgeNearText, 0);
  EXPECT_GT(edge, 300);
}

// The resign button, confirmed, ends the game: the gateway tells the table
// and the game over asks whether to play again (go_resigned.png); a yes
// starts the next game, the stake of 100 the set-up named gone from the
// own purse to the opponent's.
TEST_F(TableGames, GoResignationEndsTheGame) {
  ASSERT_TRUE(PlayAt("gotable1", 1, [] {
    return W_GoGame && W_GoGame->Running && W_GoGame->Turn[0] && SGameMsgForm && SGameMsgForm->Visible;
  }));
  EXPECT_TRUE(Logged("REQ 152 c1 01 01 01 64 00 00 00")) << "the set-up's stake of 100";
  // The cards' purses (the scores) of the own role and the opponent.
  EXPECT_EQ(W_GoGame->Panels[0].ScoreValue, 1000000);
  EXPECT_EQ(W_GoGame->Panels[1].ScoreValue, 1000000);
  SGameMsgForm->AnswerYes(); // the rules of the game
  ASSERT_TRUE(RunUntil([] { return !SGameMsgForm->Visible; }));
  // The resign button (认输) on the side panel.
  PressGoResign();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(SGameMsgForm->Lines.empty());
  EXPECT_EQ(SGameMsgForm->Lines[0].text, "确定要认输？");
  SGameMsgForm->AnswerYes();
  ASSERT_TRUE(Logged("REQ 152 52 01 01 01 00"));
  const auto asked = [] {
    std::string text;
    for (const auto &line : SGameMsgForm->Lines)
      text += line.text;
    return SGameMsgForm->Visible ? text : std::string();
  };
  ASSERT_TRUE(RunUntil([&] { return !asked().empty(); }));
  EXPECT_EQ(asked(), "你输了！是否再玩一局？");
  EXPECT_FALSE(W_GoGame->Running);
  // The clocks stand.
  const std::string clock = W_GoGame->Panels[0].Clock;
  for (int i = 0; i < 100; ++i)
    Frame();
  EXPECT_EQ(W_GoGame->Panels[0].Clock, clock);
  DumpScreen("go_resigned.png");
  SGameMsgForm->AnswerYes();
  ASSERT_TRUE(RunUntil([] { return W_GoGame->Running && W_GoGame->Turn[0]; }));
  EXPECT_TRUE(LoggedNow("REQ 152 53 01 01"));
  EXPECT_EQ(W_GoGame->Panels[0].Score, "999900");
  EXPECT_EQ(W_GoGame->Panels[1].Score, "1000100");
}

// The pass button (虚手), confirmed, gives the turn away: the referee tells
// the table the pass and the gateway's player passes back, which the table
// says ("对方放弃这一手") before the own turn comes again: the turn goes
// over only on the referee's answer.
TEST_F(TableGames, GoPassGoesOverAndComesBack) {
  ASSERT_TRUE(PlayAt("gotable1", 1, [] {
    return W_GoGame && W_GoGame->Running && W_GoGame->Turn[0] && SGameMsgForm && SGameMsgForm->Visible;
  }));
  SGameMsgForm->AnswerYes(); // the rules of the game
  ASSERT_TRUE(RunUntil([] { return !SGameMsgForm->Visible; }));
  zu_StageCtrl->MouseMove(0, 748, 266);
  for (int i = 0; i < 50 && zu_MenuHandler->Hover != W_GoGame->PassButton.get(); ++i) {
    zu_StageCtrl->MouseMove(0, 748, 266);
    PlayMiniGame(1);
  }
  ASSERT_EQ(zu_MenuHandler->Hover, W_GoGame->PassButton.get());
  zu_SceneCtrl->MiniGameMouseDown(0, 0, 748, 266);
  for (int i = 0; i < 50 && !SGameMsgForm->Visible; ++i)
    PlayMiniGame(1);
  ASSERT_TRUE(SGameMsgForm->Visible);
  ASSERT_FALSE(SGameMsgForm->Lines.empty());
  EXPECT_EQ(SGameMsgForm->Lines[0].text, "确定要放弃这一手？");
  SGameMsgForm->AnswerYes();
  ASSERT_TRUE(Logged("REQ 152 51 01 01")) << Transcript();
  ASSERT_TRUE(RunUntil([] {
    return SGameMsgForm->Visible && !SGameMsgForm->Lines.empty() && SGameMsgForm->Lines[0].text == "对方放弃这一手";
  })) << Transcript();
  EXPECT_TRUE(W_GoGame->Running);
  EXPECT_TRUE(W_GoGame->Turn[0]);
  EXPECT_FALSE(W_GoGame->Turn[1]);
  EXPECT_EQ(W_GoGame->Panels[0].Moves, "25手") << "a pass is no move";
  SGameMsgForm->AnswerYes();
  EXPECT_FALSE(SGameMsgForm->Visible);
}

TEST_F(TableGames, ChessMovesAgainstTheGateway) {
  ASSERT_TRUE(PlayAt("chesstable1", 2, [] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 37);
  Tmox_ChessMan &chess = *mox_ChessMan;
  ASSERT_EQ(chess.Board.OwnSide, 1);
  auto move = [&](uint8_t piece, uint8_t to) {
    const TChessPiece &p = chess.Board.Pieces[piece];
    zu_SceneCtrl->MiniGameMouseDown(0, 0, p.X + 20, p.Y + 20);
    const TRect &hit = chess.Board.Points[to].Hit;
    zu_SceneCtrl->MiniGameMouseMove(0, hit.Left + 10, hit.Top + 10);
    zu_SceneCtrl->MiniGameMouseUp(0, 0, hit.Left + 10, hit.Top + 10);
  };
  move(14, 50); // the middle soldier forward
  EXPECT_FALSE(chess.MyTurn);
  ASSERT_TRUE(RunUntil([&] { return chess.Board.Pieces[28].Point == 37 && chess.MyTurn; }));
  move(6, 73); // the left chariot up one row
  ASSERT_TRUE(RunUntil([&] { return chess.Board.Pieces[30].Point == 41 && chess.MyTurn; }));
  EXPECT_TRUE(LoggedNow("REQ 152 3c 01 0e 3b 32 00")) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 3c 01 06 52 49 00")) << Transcript();
  EXPECT_EQ(chess.Board.Pieces[6].Point, 73);
  EXPECT_EQ(chess.OwnMoves, 2);
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("chess_table.png");
  DumpScreen("chess_screen.png");
}

// A resignation at the chess table loses the game and asks whether to play
// on: a yes starts the next game with the own side moving, the stake of 100
// gone from the own purse to the opponent's; a no leaves the table for the
// town.
TEST_F(TableGames, ChessResignationAsksToPlayOnAndANoLeavesTheTable) {
  mox_ChessMan.reset(); // an earlier game's board would pass for this one's
  ASSERT_TRUE(PlayAt("chesstable1", 2, [] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
  const struct {
    bool playOn;
    const char *answer;
    int32_t ownPurse, opponentPurse; // as the game shows them
  } games[] = {{true, "REQ 152 41 01 01", 1000000, 1000000}, {false, "REQ 152 41 01 02", 999900, 1000100}};
  for (const auto &game : games) {
    SCOPED_TRACE(game.answer);
    Tmox_ChessMan &chess = *mox_ChessMan;
    EXPECT_EQ(chess.OwnScore, game.ownPurse);
    EXPECT_EQ(chess.OpponentScore, game.opponentPurse);
    const TRect resign = chess.ResignButton.Rect;
    zu_SceneCtrl->MiniGameMouseDown(0, 0, (resign.Left + resign.Right) / 2, (resign.Top + resign.Bottom) / 2);
    zu_SceneCtrl->MiniGameMouseUp(0, 0, (resign.Left + resign.Right) / 2, (resign.Top + resign.Bottom) / 2);
    ASSERT_TRUE(RunUntil([&] { return chess.GameIsOver && chess.ContinueAsked; })) << Transcript();
    EXPECT_EQ(chess.ResultShown[2], 1) << "not shown as resigned";
    // The question's yes and no.
    const int32_t x = game.playOn ? 500 : 585;
    zu_SceneCtrl->MiniGameMouseDown(0, 0, x, 310);
    zu_SceneCtrl->MiniGameMouseUp(0, 0, x, 310);
    ASSERT_TRUE(RunUntil([this, &game] { return LoggedNow(game.answer); }));
    if (game.playOn) {
      ASSERT_TRUE(RunUntil([] { return mox_ChessMan && !mox_ChessMan->GameIsOver && mox_ChessMan->MyTurn; }));
    }
  }
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_TRUE(Logged("REQ 152 be 01 03"));
}

// A purse that no longer covers the stake keeps its player from the next
// game: at a stake of 600000 one lost game leaves the own purse of 1000000
// at 400000, and instead of the next game the gateway tells that the own
// role is out of chips, on which the table leaves for the town.
TEST_F(TableGames, ChessPurseShortOfTheStakeLeavesTheTable) {
  mox_ChessMan.reset(); // an earlier game's board would pass for this one's
  setUpStake = "600000";
  ASSERT_TRUE(PlayAt("chesstable1", 2, [] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
  Tmox_ChessMan &chess = *mox_ChessMan;
  EXPECT_EQ(chess.OwnScore, 1000000);
  const std::string ownName = chess.OwnName;
  const TRect resign = chess.ResignButton.Rect;
  zu_SceneCtrl->MiniGameMouseDown(0, 0, (resign.Left + resign.Right) / 2, (resign.Top + resign.Bottom) / 2);
  zu_SceneCtrl->MiniGameMouseUp(0, 0, (resign.Left + resign.Right) / 2, (resign.Top + resign.Bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return chess.GameIsOver && chess.ContinueAsked; })) << Transcript();
  zu_SceneCtrl->MiniGameMouseDown(0, 0, 500, 310); // 是, play on
  zu_SceneCtrl->MiniGameMouseUp(0, 0, 500, 310);
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; })) << Transcript();
  EXPECT_TRUE(Logged("REQ 152 41 01 01"));
  EXPECT_TRUE(RunUntil([this] { return LoggedNow("REQ 152 be 01 03"); })) << Transcript();
  EXPECT_TRUE(RunUntil([&] { return SystemSaidOrQueued(ownName + "筹码不足，无法进行游戏..."); }));
}

// A player moves by two clicks as well as by a drag: a click on the own
// piece, then a click on its target, through the game window's mouse road;
// a click on another own piece in between takes that one instead.
TEST_F(TableGames, ChessMovesByAClickOnThePieceThenOnItsTarget) {
  mox_ChessMan.reset(); // an earlier game's board would pass for this one's
  ASSERT_TRUE(PlayAt("chesstable1", 2, [] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
  Tmox_ChessMan &chess = *mox_ChessMan;
  auto clickPiece = [&](uint8_t piece) {
    const TChessPiece &p = chess.Board.Pieces[piece];
    ClickAt(p.X + 20, p.Y + 20);
  };
  auto clickPoint = [&](uint8_t point) {
    const TRect &hit = chess.Board.Points[point].Hit;
    ClickAt(hit.Left + 10, hit.Top + 10);
  };
  clickPiece(6);  // the left chariot, then
  clickPiece(14); // the middle soldier instead
  EXPECT_TRUE(chess.MyTurn) << "a click on a piece moved it";
  clickPoint(50);
  EXPECT_FALSE(chess.MyTurn) << "the click on the target did not move the piece";
  EXPECT_EQ(chess.Board.Pieces[14].Point, 50);
  ASSERT_TRUE(RunUntil([&] { return chess.Board.Pieces[28].Point == 37 && chess.MyTurn; }));
  EXPECT_TRUE(LoggedNow("REQ 152 3c 01 0e 3b 32 00")) << Transcript();
  EXPECT_EQ(chess.Board.Pieces[6].Point, 82) << "the first clicked piece moved";
  // A click on an empty point with no piece clicked moves nothing.
  clickPoint(41);
  EXPECT_TRUE(chess.MyTurn);
  DumpScreen("chess_clicks.png");
}

} // namespace

namespace {

class MoreTableGames : public TableGames {
protected:
  // Frames, each drawn as the frame draws the table (the mahjong table
  // leaves its start screen while drawing), until `done`.
  template <typename F> bool DrawnUntil(F done) {
    return RunUntil([&] {
      if (zu_SceneCtrl->MiniGameActive)
        zu_SceneCtrl->DrawMiniGame();
      return done();
    });
  }
};

TEST_F(MoreTableGames, FiveInARowIsWonAgainstTheGateway) {
  ASSERT_TRUE(PlayAt("gobang1", 4, [] { return W_GoBang && W_GoBang->Running; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 39);
  TW_GoBang &gobang = *W_GoBang;
  ASSERT_EQ(gobang.OwnSeat, 0);
  ASSERT_EQ(gobang.OwnColour, 1) << "the own seat moves first with black";
  if (SGameMsgForm && SGameMsgForm->Visible)
    SGameMsgForm->AnswerYes(); // the rules of the game
  // Five stones along row 3; the gateway answers each on row 16.
  for (int32_t column = 3; column <= 7; ++column) {
    if (column == 7) {
      // Four in a row each, before the fifth stone (whose five then blink).
      for (int i = 0; i < 10; ++i)
        Frame();
      DumpScene("gobang_table.png");
      DumpScreen("gobang_screen.png");
      EXPECT_EQ(TextOnTheCards({11, 381}, 91), 0);
    }
    zu_SceneCtrl->MiniGameMouseDown(0, 0, 285 + 21 * column + 10, 45 + 21 * 3 + 10);
    if (column < 7) {
      ASSERT_TRUE(RunUntil([&] { return gobang.Board.P[column][16].Stone == 2; })) << column;
    }
  }
  ASSERT_TRUE(RunUntil([&] { return gobang.Winner != 0 || gobang.ResultPending; }));
  for (int32_t column = 3; column <= 7; ++column) {
    EXPECT_TRUE(LoggedNow("REQ 152 6e 01 01 01 0" + std::to_string(column) + " 03\n")) << Transcript();
    EXPECT_EQ(gobang.Board.P[column][3].Stone, 1);
  }
  EXPECT_EQ(gobang.Board.P[6][16].Stone, 2);
  // The fifth stone is reported with the direction of its line (2, along
  // the row), and the gateway declares the own seat the winner.
  EXPECT_TRUE(LoggedNow("REQ 152 71 01 01 01 07 03 02\n")) << Transcript();
  EXPECT_TRUE(LoggedNow("five-in-a-row won")) << Transcript();
  // The winning stone goes unanswered (the result came after any answer to
  // it): the opponent's row 16 stops at four, no second five on the board.
  EXPECT_EQ(gobang.Board.P[7][16].Stone, 0);
}

// A resignation at the five-in-a-row table, once confirmed, ends the game
// and asks whether to play on: a yes starts the next game with the own
// stone to play, the stake of 100 gone from the own purse to the
// opponent's; a no leaves the table for the town.
TEST_F(MoreTableGames, FiveInARowResignationAsksToPlayOnAndANoLeavesTheTable) {
  ASSERT_TRUE(PlayAt("gobang1", 4, [] { return W_GoBang && W_GoBang->Running; }));
  if (SGameMsgForm && SGameMsgForm->Visible)
    SGameMsgForm->AnswerYes(); // the rules of the game
  const auto asked = [] {
    std::string text;
    for (const auto &line : SGameMsgForm->Lines)
      text += line.text;
    return SGameMsgForm->Visible ? text : std::string();
  };
  const struct {
    bool playOn;
    const char *answer;
    const char *ownPurse, *opponentPurse; // as the cards show them
  } games[] = {{true, "REQ 152 70 01 01", "1000000", "1000000"}, {false, "REQ 152 70 01 02", "999900", "1000100"}};
  for (const auto &game : games) {
    SCOPED_TRACE(game.answer);
    ASSERT_TRUE(RunUntil([&] { return W_GoBang && W_GoBang->Running && asked().empty(); }));
    EXPECT_EQ(W_GoBang->Panels[0].Score, game.ownPurse);
    EXPECT_EQ(W_GoBang->Panels[1].Score, game.opponentPurse);
    // A stone each, so that there is a position to look at under the
    // question. The mouse comes from the resign button of the game before
    // and presses in the same frame as it moves: the button drawn under the
    // old place must not take the press.
    const int32_t boardX = 285 + 21 * 3 + 10, boardY = 45 + 21 * 3 + 10;
    zu_StageCtrl->MouseMove(0, boardX, boardY);
    zu_StageCtrl->MouseDown(0, 0, boardX, boardY);
    zu_StageCtrl->MouseUp(0, 0, boardX, boardY);
    EXPECT_EQ(W_GoBang->Board.P[3][3].Stone, W_GoBang->OwnColour) << "the board press went elsewhere";
    ASSERT_TRUE(RunUntil([] {
      int32_t stones = 0;
      for (const auto &column : W_GoBang->Board.P)
        for (const TGoPoint &p : column)
          stones += p.Stone == 2;
      return stones == 1;
    }));
    // The resign button (认输) on the side panel, found hovered as the frame
    // draws it.
    for (int i = 0; i < 50 && zu_MenuHandler->Hover != W_GoBang->ResignButton.get(); ++i) {
      zu_StageCtrl->MouseMove(0, 748, 210);
      PlayMiniGame(1);
    }
    ASSERT_EQ(zu_MenuHandler->Hover, W_GoBang->ResignButton.get());
    zu_SceneCtrl->MiniGameMouseDown(0, 0, 748, 210);
    // The button's press shows, then it asks.
    for (int i = 0; i < 50 && asked().empty(); ++i)
      PlayMiniGame(1);
    ASSERT_EQ(asked(), "确定要认输？");
    SGameMsgForm->AnswerYes();
    ASSERT_TRUE(RunUntil([&] { return asked() == "你输了！是否再玩一局？"; })) << Transcript();
    EXPECT_TRUE(LoggedNow("REQ 152 6f 01 01 01 00"));
    // The position stays in sight around the question box.
    const TW_SGameMsgForm &box = *SGameMsgForm;
    for (int32_t c = 0; c < 19; ++c)
      for (int32_t r = 0; r < 19; ++r) {
        const TGoPoint &p = W_GoBang->Board.P[c][r];
        const bool under = p.Hit.Right > box.Left && p.Hit.Left < box.Left + box.Width && p.Hit.Bottom > box.Top &&
                           p.Hit.Top < box.Top + box.Height;
        EXPECT_FALSE(p.Stone != 0 && under) << "the stone at " << c << "," << r << " lies under the question";
      }
    if (game.playOn)
      SGameMsgForm->AnswerYes();
    else
      SGameMsgForm->AnswerNo();
    ASSERT_TRUE(RunUntil([this, &game] { return LoggedNow(game.answer); }));
  }
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; }));
  EXPECT_TRUE(Logged("REQ 152 be 01 03"));
}

TEST_F(MoreTableGames, MahjongDealDiscardPassAndDraw) {
  // Mahjong table 1 of the hall, seating the own role and three players of
  // the town.
  ASSERT_TRUE(PlayAt("mjtable1", 3, [] { return VEX_Mj != nullptr; }));
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 38);
  TVEX_Mj &mj = *VEX_Mj;
  EXPECT_EQ(mj.OwnSeat, 1);
  EXPECT_EQ(mj.State, msStartScreen);
  const auto press = [&](int32_t x, int32_t y) {
    zu_SceneCtrl->MiniGameMouseMove(0, x, y);
    zu_SceneCtrl->MiniGameMouseDown(0, 0, x, y);
    zu_SceneCtrl->MiniGameMouseUp(0, 0, x, y);
  };
  for (int i = 0; i < 5; ++i)
    Frame();
  DumpScene("mahjong_start.png");
  // The own player is first in the seat list and rolls the dice; the deal
  // makes it the banker with fourteen tiles, and play begins once the dice
  // have shown.
  press(530, 274);
  ASSERT_TRUE(DrawnUntil([&] { return mj.State == msPlaying && mj.Hand.Seats[1].Hand.size() == 14; }));
  EXPECT_TRUE(LoggedNow("REQ 152 29 03 01\n")) << Transcript();
  EXPECT_TRUE(mj.OwnIsBanker());
  EXPECT_EQ(mj.Players[2].PlayerId, 20001);
  // The red dragon, the last tile of the sorted hand, is thrown.
  ASSERT_EQ(mj.Hand.Seats[1].Hand.back(), 35);
  press(mj.HandTileX(13) + 10, 420);
  // Seat 2's west wind cannot be claimed: the pass goes out without a
  // press, and the own turn comes back with a drawn tile.
  ASSERT_TRUE(DrawnUntil([&] { return mj.Hand.DrawnTile == 8 && mj.OwnOnTurn(); }));
  EXPECT_TRUE(LoggedNow("REQ 152 31 03 01 23\n")) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 34 03 01 01\n")) << Transcript();
  EXPECT_EQ(mj.Hand.Seats[1].Hand.size(), 13u);
  EXPECT_EQ(mj.TilesLeft, 68);
  // The mouse on the left-hand portrait (table seat 4) shows that player.
  EXPECT_EQ(mj.Players[4].Name, "药师");
  zu_SceneCtrl->MiniGameMouseMove(0, 360, 235);
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("mahjong_table.png");
  zu_SceneCtrl->MiniGameMouseMove(0, 0, 0);
  // The drawn tile, right of the hand, is thrown in its turn.
  press(mj.HandEnd() + 10, 420);
  ASSERT_TRUE(DrawnUntil([&] { return LoggedNow("mahjong discard 8"); }));
  EXPECT_TRUE(LoggedNow("REQ 152 31 03 01 08\n")) << Transcript();
}

// A game still at its table when the world ends (a move to another
// server) goes with it: the next world would find the old board.
TEST_F(MoreTableGames, TheWorldsEndTakesTheTableGameWithIt) {
  ASSERT_TRUE(PlayAt("gobang1", 4, [] { return W_GoBang && W_GoBang->Running; }));
  zu_StageCtrl->nextStage = stNews;
  zu_StageCtrl->LeaveStage();
  EXPECT_EQ(W_GoBang.get(), nullptr);
  EXPECT_EQ(SGameMsgForm.get(), nullptr);
}

} // namespace
