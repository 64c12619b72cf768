// The Go and Chinese chess tables in the whole client against the local
// gateway. The test stands in for the amusement hall's window, which keeps
// the table the own character joined; the gateway seats the player there
// (184/39), starts the game with the client moving first and plays the
// opponent from its script. The test plays two moves at each table through
// the mouse and checks the requests, the boards and a frame of each table
// (go_table.png, chess_table.png beside the data).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/lottery/trav_casino.h"
#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/w_thegameofgo.h"
#include "gui/tw_sgame.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"

using namespace zu;

namespace {

class TableGames : public test::LiveWorld {
protected:
  TableGames() : LiveWorld(30000, true) {}
  void TearDown() override {
    delete Rav_Casino;
    LiveWorld::TearDown();
  }
  // The joined table 1 of the hall, seating the own role and 20001.
  // The text renderer and the window pictures, which come with the display
  // device, are made first so that the frames show the tables' texts.
  void JoinTable(uint8_t kind) {
    DumpWindows("news.png");
    InstallTableGameHooks(); // another test may have cleared the hooks
    Rav_Casino = new TRav_Casino();
    Rav_Casino->Kind = kind;
    Rav_Casino->JoinedTable = 1;
    Rav_Casino->Tables[1].Seats = {10001, 20001};
    Rav_Casino->Tables[1].TimeLimit = 10;
    Rav_Casino->Tables[1].ChipKind = 1;
  }
  bool Sent(const std::string &line) const { return Transcript().find(line) != std::string::npos; }
};

TEST_F(TableGames, GoStonesAgainstTheGateway) {
  JoinTable(1);
  ASSERT_TRUE(EnterWorld("gotable1", [] { return W_GoGame && W_GoGame->Running && W_GoGame->Turn[0]; }));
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
  EXPECT_TRUE(Sent("REQ 152 50 01 01 01 03 03")) << Transcript();
  EXPECT_TRUE(Sent("REQ 152 50 01 01 01 04 04")) << Transcript();
  const TW_GoGame &go = *W_GoGame;
  EXPECT_EQ(go.Board.P[3][3].Stone, 1);
  EXPECT_EQ(go.Board.P[4][4].Stone, 1);
  EXPECT_EQ(go.Panels[0].Moves, "23手");
  EXPECT_EQ(go.Panels[1].Moves, "23手");
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("go_table.png");
}

TEST_F(TableGames, ChessMovesAgainstTheGateway) {
  JoinTable(2);
  ASSERT_TRUE(EnterWorld("chesstable1", [] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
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
  EXPECT_TRUE(Sent("REQ 152 3c 01 0e 3b 32 00")) << Transcript();
  EXPECT_TRUE(Sent("REQ 152 3c 01 06 52 49 00")) << Transcript();
  EXPECT_EQ(chess.Board.Pieces[6].Point, 73);
  EXPECT_EQ(chess.OwnMoves, 2);
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("chess_table.png");
}

} // namespace
