#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "dispatch/games/zu_tablegame_messages.h"
#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/tvex_mj.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"
#include "gui/wkit/tw_sgame.h"
#include "hud/hud_fixture.h"
#include "platform/codepage.h"
#include "res/zu_graph.h"
#include "support/payload.h"
#include "support/table_windows.h"

namespace zu::test {
namespace {

// A world with the own role 10001 seated at table 7 (ten minutes or
// seconds) with the known players 20001 and 20002.
class TableGameTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    zu_SceneCtrl->gameTableNumber = 7;
    zu_SceneCtrl->TableSeats = {10001, 20001};
    zu_SceneCtrl->TableTimeValue = 10;
    InstallTableGameHooks();
  }
  void TearDown() override {
    if (zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->EndMiniGame();
    W_GoGame.reset();
    W_GoBang.reset();
    mox_ChessMan.reset();
    VEX_Mj.reset();
    SGameMsgForm.reset();
    DropRetiredTableObjects();
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    HudTest::TearDown();
  }
  static void Serve(uint8_t sub, const std::string &rest) {
    ASSERT_TRUE(HandleTableGameMessage184(sub, std::string(1, static_cast<char>(sub)) + rest));
  }
  static void Click(int32_t x, int32_t y) { zu_SceneCtrl->MiniGameMouseDown(0, 0, x, y); }
  // The centre of a Go point.
  static int32_t GoX(int32_t column) { return 285 + 21 * column + 10; }
  static int32_t GoY(int32_t row) { return 45 + 21 * row + 10; }
};

// Both Go boards open on their own background with the marker and the
// stones of the shared package, the board laid out for the stones, the
// last-move marker hidden and the blinking turn label hidden at the table's
// own place.
TEST_F(TableGameTest, BothGoBoardsOpenWithTheirPicturesAndAHiddenTurnLabel) {
  const auto check = [](auto &t, uint16_t labelX, uint16_t labelY, const char *name) {
    ASSERT_TRUE(t.Package && t.Background && t.Marker && t.Stones) << name;
    EXPECT_EQ(t.Board.P[1][0].Hit.Left - t.Board.P[0][0].Hit.Left, 21) << name;
    EXPECT_EQ(t.LastMove->Visible, 0) << name;
    EXPECT_EQ(t.LastMove->Width, 24) << name;
    EXPECT_EQ(t.TurnLabel->Text, "该你啦") << name;
    EXPECT_EQ(t.TurnLabel->X, labelX) << name;
    EXPECT_EQ(t.TurnLabel->Y, labelY) << name;
    EXPECT_EQ(t.TurnLabel->FontColor, 0x07FF) << name;
    EXPECT_EQ(t.TurnLabel->Blinking, 1) << name;
    EXPECT_EQ(t.TurnLabel->Shown, 0) << name;
    EXPECT_EQ(t.Panels[1].Name, "对方") << name;
  };
  zu_SceneCtrl->StartMiniGame(36);
  ASSERT_TRUE(W_GoGame);
  check(*W_GoGame, 458, 450, "go");
  zu_SceneCtrl->EndMiniGame();
  zu_SceneCtrl->StartMiniGame(39);
  ASSERT_TRUE(W_GoBang);
  check(*W_GoBang, 719, 235, "five in a row");
}

TEST_F(TableGameTest, GoStonesTurnsAndTheKoPoint) {
  zu_SceneCtrl->StartMiniGame(36);
  ASSERT_TRUE(W_GoGame);
  SGameMsgForm->AnswerYes(); // the rules
  Serve(100, BytesOf({1}) + I32(100) + I32(50));
  TW_GoGame &go = *W_GoGame;
  EXPECT_EQ(go.OwnSeat, 0);
  EXPECT_EQ(go.OwnColour, 1);
  EXPECT_TRUE(go.Turn[0]);
  EXPECT_EQ(go.Panels[1].Name, "阿飞");
  TakeQueued();

  Click(GoX(3), GoY(4));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 0x50, 7, 1, 1, 3, 4})});
  EXPECT_FALSE(go.Turn[0]);
  Click(GoX(5), GoY(5)); // not the own turn
  EXPECT_TRUE(QueuedTableRequests().empty());

  Serve(101, BytesOf({1, 1, 3, 4, 30, 0}));
  EXPECT_EQ(go.MoveCounters[0], 24);
  EXPECT_EQ(go.Panels[0].Moves, "24手");
  EXPECT_EQ(go.Panels[0].Clock, "9:30");
  EXPECT_TRUE(go.Turn[1]);
  Serve(101, BytesOf({2, 2, 10, 10, 5, 0}));
  Serve(106, BytesOf({5, 5}));
  Click(GoX(5), GoY(5));
  EXPECT_TRUE(QueuedTableRequests().empty());
  EXPECT_EQ(LastSystemText(), "此点为打劫点，下一手才能下");
  Click(GoX(3), GoY(4)); // occupied
  EXPECT_TRUE(QueuedTableRequests().empty());

  // Captures: the own stone counts for the opponent.
  Serve(102, BytesOf({3, 4, 10, 10}));
  EXPECT_EQ(go.Panels[0].Captures, "食子:1");
  EXPECT_EQ(go.Panels[1].Captures, "食子:1");
  EXPECT_EQ(go.Board.P[3][4].Stone, 0);
}

TEST_F(TableGameTest, GoMessagesWithBadSeatsOrPointsAreDropped) {
  zu_SceneCtrl->StartMiniGame(36);
  Serve(100, BytesOf({1}) + I32(0) + I32(0));
  const std::string bad[] = {BytesOf({0, 1, 3, 4, 0, 0}),  BytesOf({3, 1, 3, 4, 0, 0}), BytesOf({1, 1, 19, 4, 0, 0}),
                             BytesOf({1, 1, 3, 19, 0, 0}), BytesOf({1, 3, 3, 4, 0, 0}), BytesOf({1, 1, 3})};
  for (const std::string &p : bad)
    EXPECT_THROW(HandleTableGameMessage184(101, std::string(1, char(101)) + p), ERangeError);
  for (int c = 0; c < 19; ++c)
    for (int r = 0; r < 19; ++r)
      ASSERT_EQ(W_GoGame->Board.P[c][r].Stone, 0);
  EXPECT_THROW(HandleTableGameMessage184(100, std::string(1, char(100)) + BytesOf({1}) + I32(0) + I32(-1)),
               ERangeError);
  // A short ko message or one off the board sets no ko.
  Serve(106, BytesOf({19, 2}));
  Serve(106, BytesOf({2}));
  EXPECT_FALSE(W_GoGame->KoActive);
}

TEST_F(TableGameTest, GoDrawOffersAreLimitedPerGame) {
  zu_SceneCtrl->StartMiniGame(36);
  Serve(100, BytesOf({2}) + I32(0) + I32(0));
  TakeQueued();
  for (int i = 0; i < 3; ++i) {
    W_GoGame->DrawButton->OnClick();
    SGameMsgForm->AnswerYes();
  }
  EXPECT_EQ(QueuedTableRequests().size(), 3u);
  W_GoGame->DrawButton->OnClick();
  EXPECT_EQ(SGameMsgForm->Mode, 0);
  EXPECT_EQ(SGameMsgForm->Visible, 1);
  EXPECT_TRUE(QueuedTableRequests().empty());
  Serve(100, BytesOf({2}) + I32(0) + I32(0));
  EXPECT_EQ(W_GoGame->DrawRequests, 0);
}

TEST_F(TableGameTest, GoOpponentLeavingLeavesTheTable) {
  zu_SceneCtrl->StartMiniGame(36);
  Serve(100, BytesOf({1}) + I32(0) + I32(0));
  TakeQueued();
  Serve(104, BytesOf({2, 6}));
  EXPECT_EQ(QueuedTableRequests(),
            (std::vector<std::string>{BytesOf({0x98, 0xBE, 7, 3}), BytesOf({0x98, 0x16, 5, 0})}));
  SGameMsgForm->AnswerYes();
  EXPECT_EQ(QueuedTableRequests(), (std::vector<std::string>{BytesOf({0x98, 0xBE, 7, 3}), BytesOf({0x98, 0x16, 5, 0}),
                                                             BytesOf({0x98, 0x52, 7, 1, 0, 0})}));
  EXPECT_FALSE(W_GoGame);
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
}

TEST_F(TableGameTest, FiveInRowIsFoundAndReported) {
  zu_SceneCtrl->StartMiniGame(39);
  ASSERT_TRUE(W_GoBang);
  Serve(110, BytesOf({1}) + I32(0) + I32(0));
  TW_GoBang &bang = *W_GoBang;
  EXPECT_EQ(bang.OwnColour, 1);
  for (int r = 0; r < 4; ++r)
    bang.Board.P[0][r].Stone = 1;
  TakeQueued();
  Click(GoX(0), GoY(4));
  EXPECT_EQ(QueuedTableRequests(),
            (std::vector<std::string>{BytesOf({0x98, 0x6E, 7, 1, 1, 0, 4}), BytesOf({0x98, 0x71, 7, 1, 1, 0, 4, 0})}));
  EXPECT_EQ(bang.StoneCounts[0], 1);
  // The server's echo of the own stone changes nothing.
  Serve(111, BytesOf({1, 1, 0, 4, 3, 0}));
  EXPECT_EQ(bang.StoneCounts[0], 1);

  // A line broken by the other colour does not win; one with a point off
  // the board does.
  bang.Board.Clear();
  uint8_t direction = 9;
  for (int c : {10, 11, 13, 14})
    bang.Board.P[c][18].Stone = 2;
  bang.Board.P[12][18].Stone = 1;
  EXPECT_FALSE(bang.FiveInRow(2, 14, 18, direction));
  bang.Board.P[12][18].Stone = 2;
  EXPECT_TRUE(bang.FiveInRow(2, 14, 18, direction));
  EXPECT_EQ(direction, 2);
}

// However the five-in-a-row game ends, both clocks stop where they stood.
TEST_F(TableGameTest, FiveInRowClocksStopWhenTheGameEnds) {
  const struct {
    const char *how;
    std::function<void()> end;
  } cases[] = {
      {"own resignation",
       [] {
         // 认输 on the side panel, then yes to the question.
         W_GoBang->ResignButton->OnClick();
         SGameMsgForm->AnswerYes();
       }},
      {"the other's resignation, then the end",
       [] {
         Serve(113, BytesOf({2, 1, 0}));
         Serve(114, "");
       }},
      {"the end alone", [] { Serve(114, ""); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    zu_SceneCtrl->StartMiniGame(39);
    ASSERT_TRUE(W_GoBang);
    Serve(110, BytesOf({1}) + I32(0) + I32(0));
    TW_GoBang &bang = *W_GoBang;
    ASSERT_TRUE(bang.MoveTimers[bang.OwnSeat]->Running);
    c.end();
    EXPECT_FALSE(bang.Running);
    EXPECT_FALSE(bang.MoveTimers[0]->Running);
    EXPECT_FALSE(bang.MoveTimers[1]->Running);
    zu_SceneCtrl->EndMiniGame();
    W_GoBang.reset();
    DropRetiredTableObjects();
  }
}

TEST_F(TableGameTest, ChessMovesAreMirroredForSideTwo) {
  zu_SceneCtrl->TableSeats = {20001, 10001};
  zu_SceneCtrl->StartMiniGame(37);
  ASSERT_TRUE(mox_ChessMan);
  Serve(76, I32(20001) + I32(100) + I32(200));
  Tmox_ChessMan &chess = *mox_ChessMan;
  EXPECT_EQ(chess.Board.OwnSide, 2);
  EXPECT_EQ(chess.OwnScore, 200);
  EXPECT_FALSE(chess.MyTurn);
  // The opponent's soldier from 55 to 46 in side 1's view.
  Serve(70, BytesOf({12, 55, 46}));
  EXPECT_EQ(chess.Board.Pieces[12].Point, 45);
  EXPECT_EQ(chess.Board.Points[45].Side, 1);
  EXPECT_TRUE(chess.MyTurn);
  // The own chariot from 82 (9 on the wire) one row up.
  TakeQueued();
  const TChessPiece &rook = chess.Board.Pieces[23];
  ASSERT_EQ(rook.Point, 82);
  zu_SceneCtrl->MiniGameMouseDown(0, 0, rook.X + 5, rook.Y + 5);
  const TChessPoint &target = chess.Board.Points[73];
  zu_SceneCtrl->MiniGameMouseUp(0, 0, target.Hit.Left + 2, target.Hit.Top + 2);
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 0x3C, 7, 23, 9, 18, 0})});
  EXPECT_FALSE(chess.MyTurn);
  EXPECT_EQ(chess.Board.Pieces[23].Point, 73);

  // A result byte outside 1..4 is dropped; 3 for the opponent is a win.
  Serve(74, I32(20001) + BytesOf({9}));
  EXPECT_FALSE(chess.GameIsOver);
  Serve(74, I32(20001) + BytesOf({3}));
  EXPECT_TRUE(chess.ResultShown[6]);
  // A move with a point outside 1..90 is ignored.
  Serve(70, BytesOf({12, 46, 91}));
  EXPECT_EQ(chess.Board.Pieces[12].Point, 45);
}

// Whoever was on turn and however the chess game ends, both clocks stop
// where they stood and the turn label goes; the clock that ran sends no
// time-out for the finished game when its limit passes. The player who has
// not moved yet shows his whole time (ten minutes).
TEST_F(TableGameTest, ChessClocksStopWhenTheGameEnds) {
  const struct {
    const char *how;
    std::vector<int32_t> seats; // the first seat moves first
    int32_t loser;
    uint8_t reason;
    std::pair<std::string, std::string> clocks; // own, opponent at the end
  } cases[] = {
      {"own resignation on the own turn", {10001, 20001}, 10001, 1, {"9分57秒", "10分0秒"}},
      {"the opponent's time-out on his turn", {20001, 10001}, 20001, 2, {"10分0秒", "9分57秒"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    zu_SceneCtrl->TableSeats = c.seats;
    zu_NowTime = 100000;
    zu_SceneCtrl->StartMiniGame(37);
    ASSERT_TRUE(mox_ChessMan);
    Tmox_ChessMan &chess = *mox_ChessMan;
    zu_NowTime += 3000;
    Serve(74, I32(c.loser) + BytesOf({c.reason}));
    ASSERT_TRUE(chess.GameIsOver);
    EXPECT_EQ(chess.SideClockTexts(), c.clocks);
    TakeQueued();
    zu_NowTime += 11 * 60000;
    EXPECT_EQ(chess.SideClockTexts(), c.clocks);
    EXPECT_TRUE(QueuedTableRequests().empty()) << "a time-out was sent for a finished game";
    zu_SceneCtrl->EndMiniGame();
    mox_ChessMan.reset();
    DropRetiredTableObjects();
  }
}

// A game that ends while a draw answer still stands on the centre line
// (within its five seconds) shows only the result there, whichever the
// answer was.
TEST_F(TableGameTest, ChessResultReplacesAStandingDrawAnswer) {
  for (uint8_t answer : {1, 2}) {
    SCOPED_TRACE(int(answer));
    zu_NowTime = 100000;
    zu_SceneCtrl->StartMiniGame(37);
    ASSERT_TRUE(mox_ChessMan);
    Tmox_ChessMan &chess = *mox_ChessMan;
    Serve(73, BytesOf({answer}));
    ASSERT_TRUE(chess.DrawAgreedShown || chess.DrawRefusedShown);
    zu_NowTime += 1000;
    Serve(74, I32(10001) + BytesOf({3})); // the own resignation
    EXPECT_TRUE(chess.ResultShown[2]);
    EXPECT_FALSE(chess.DrawAgreedShown);
    EXPECT_FALSE(chess.DrawRefusedShown);
    zu_SceneCtrl->EndMiniGame();
    mox_ChessMan.reset();
    DropRetiredTableObjects();
  }
}

// The own clock running out costs the turn, and the time-out goes once;
// the own clock shows the zero and the opponent's keeps its time, also
// once the server has ended the game for it.
TEST_F(TableGameTest, ChessOwnTimeOutStaysOnTheOwnClock) {
  zu_NowTime = 100000;
  zu_SceneCtrl->StartMiniGame(37);
  ASSERT_TRUE(mox_ChessMan);
  Tmox_ChessMan &chess = *mox_ChessMan;
  ASSERT_TRUE(chess.MyTurn);
  TakeQueued();
  zu_NowTime += 10 * 60000 + 1000;
  const std::pair<std::string, std::string> out{"0分0秒", "10分0秒"};
  EXPECT_EQ(chess.SideClockTexts(), out);
  EXPECT_FALSE(chess.MyTurn);
  EXPECT_EQ(chess.SideClockTexts(), out);
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 0x3F, 7, 2})});
  Serve(74, I32(10001) + BytesOf({2}));
  zu_NowTime += 3000;
  EXPECT_EQ(chess.SideClockTexts(), out);
}

// The chess results stand centred on x 482 over the board, each line
// within the 480 pixels a line holds at 13 pixels a byte: the two time-out
// results, too long for one line, break between their phrases.
TEST_F(TableGameTest, ChessResultsFitTheirLines) {
  const struct {
    const char *text;
    std::vector<std::string> lines;
  } cases[] = {
      {"你已认输 被认定输了这盘棋", {"你已认输 被认定输了这盘棋"}},
      {"你时间到未完成出手数 被认定输了这盘棋", {"你时间到未完成出手数", "被认定输了这盘棋"}},
      {"对方时间到未完成出手数 这盘棋你赢了喔!", {"对方时间到未完成出手数", "这盘棋你赢了喔!"}},
  };
  for (const auto &c : cases) {
    const std::vector<Tmox_ChessMan::TCentredLine> lines = Tmox_ChessMan::CentredLines(c.text);
    ASSERT_EQ(lines.size(), c.lines.size()) << GbkToUtf8(c.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      const int32_t width = static_cast<int32_t>(lines[i].Text.size()) * 13;
      EXPECT_EQ(lines[i].Text, c.lines[i]);
      EXPECT_LE(width, Tmox_ChessMan::kCentredWidth);
      EXPECT_EQ(lines[i].X, 482 - width / 2);
      EXPECT_EQ(lines[i].Y, 56 + 30 * static_cast<int32_t>(i));
    }
  }
}

TEST_F(TableGameTest, ChessCheckNoticeNamesTheHorse) {
  zu_SceneCtrl->StartMiniGame(37);
  Tmox_ChessMan &chess = *mox_ChessMan;
  ASSERT_EQ(chess.Board.OwnSide, 1);
  // The own horse 8 stands on 11 and jumps to 22, two rows below and one
  // column beside the enemy general on 5.
  chess.Board.Points[83].Side = 0;
  chess.Board.PlacePiece(8, 11);
  chess.Board.Points[11].Side = 1;
  TakeQueued();
  const TChessPiece &horse = chess.Board.Pieces[8];
  zu_SceneCtrl->MiniGameMouseDown(0, 0, horse.X + 5, horse.Y + 5);
  const TChessPoint &target = chess.Board.Points[22];
  zu_SceneCtrl->MiniGameMouseUp(0, 0, target.Hit.Left + 2, target.Hit.Top + 2);
  const std::vector<std::string> sent = QueuedTableRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BytesOf({0x98, 0x3C, 7, 8, 11, 22, 0}));
  EXPECT_EQ(sent[1], BytesOf({0x98, 0x42, 7, 8, 22, 5}));
}

class MahjongTest : public TableGameTest {
protected:
  void SetUp() override {
    TableGameTest::SetUp();
    AddPlayer(20003, "小明");
    zu_SceneCtrl->TableSeats = {20001, 10001, 20002, 20003};
  }
  // A deal with the banker 20001 and the own tiles.
  static void Deal(const std::vector<uint8_t> &tiles) {
    std::string p = I32(20001) + BytesOf({1}) + I32(0);
    for (int i = 0; i < 4; ++i)
      p += I32(60000 + 1000);
    p.append(tiles.begin(), tiles.end());
    Serve(52, p);
  }
};

TEST_F(MahjongTest, DiscardsDrawsAndFlowers) {
  zu_SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(VEX_Mj);
  TVEX_Mj &mj = *VEX_Mj;
  EXPECT_EQ(mj.OwnSeat, 2);
  EXPECT_EQ(mj.ViewSeat(1), 4);
  EXPECT_EQ(mj.ViewSeat(3), 2);
  Deal({1, 2, 3, 5, 5, 11, 12, 13, 21, 22, 23, 31, 31});
  EXPECT_EQ(mj.Hand.Seats[1].Hand.size(), 13u);
  EXPECT_EQ(mj.BankerSeat, 1);
  EXPECT_EQ(mj.Players[4].Score, 1000);
  TakeQueued();
  // A discard the own player cannot claim is passed at once.
  Serve(59, BytesOf({1, 1, 36}));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 52, 3, 7, 2})});
  // A pair of 5s can claim the 5: no pass.
  Serve(59, BytesOf({1, 1, 5}));
  EXPECT_TRUE(QueuedTableRequests().empty());
  EXPECT_EQ(mj.Hand.Options[moPong], 1);
  // A drawn flower is reported at once and never held.
  Serve(61, BytesOf({2, 60}));
  Serve(58, BytesOf({1, 2, 45}));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 43, 3, 7, 2, 45})});
  EXPECT_EQ(mj.Hand.DrawnTile, 0);
  Serve(58, BytesOf({1, 2, 9}));
  EXPECT_EQ(mj.Hand.DrawnTile, 9);
  EXPECT_EQ(LastSystemText(), "已摸牌");
  // A message whose first byte is not 1 changes nothing; bad tiles and
  // seats are dropped.
  Serve(57, BytesOf({2, 1, 5}));
  EXPECT_EQ(mj.Hand.PongCount, 0);
  EXPECT_THROW(HandleTableGameMessage184(58, BytesOf({58, 1, 2, 40})), ERangeError);
  EXPECT_THROW(HandleTableGameMessage184(61, BytesOf({61, 5, 60})), ERangeError);
  EXPECT_THROW(HandleTableGameMessage184(54, BytesOf({54, 1, 5, 1, 39})), ERangeError);
}

// Scores come as points plus 60000; a field at the bottom of the 32-bit
// range wraps round instead of overflowing, in the deal and the points.
TEST_F(MahjongTest, ScoresAtTheBottomOfTheirFieldWrapRound) {
  zu_SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(VEX_Mj);
  TVEX_Mj &mj = *VEX_Mj;
  std::string deal = I32(20001) + BytesOf({1}) + I32(0);
  for (int i = 0; i < 4; ++i)
    deal += I32(INT32_MIN);
  deal += BytesOf({1, 2, 3, 5, 5, 11, 12, 13, 21, 22, 23, 31, 31});
  Serve(52, deal);
  EXPECT_EQ(mj.Players[4].Score, INT32_MAX - 59999);
  Serve(64, I32(INT32_MIN) + I32(INT32_MIN + 59999) + I32(60000) + I32(61000));
  EXPECT_EQ(mj.LastPoints[1], INT32_MAX - 59999);
  EXPECT_EQ(mj.LastPoints[2], INT32_MAX);
  EXPECT_EQ(mj.LastPoints[3], 0);
  EXPECT_EQ(mj.LastPoints[4], 1000);
}

// A seat shows no more melds than a hand can make, however many claims a
// server sends: the rows of shown tiles stop growing.
TEST_F(MahjongTest, AFloodOfClaimsStopsAtTheMeldsASeatCanShow) {
  zu_SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(VEX_Mj);
  TVEX_Mj &mj = *VEX_Mj;
  Deal({1, 2, 3, 5, 5, 11, 12, 13, 21, 22, 23, 31, 31});
  const uint8_t other = mj.ViewSeat(1);
  // A message refused as the client's dispatcher refuses it.
  const auto send = [](uint8_t sub, const std::string &p) {
    try {
      HandleTableGameMessage184(sub, p);
    } catch (const ERangeError &) {
    }
  };
  for (int i = 0; i < 200; ++i) {
    send(57, BytesOf({57, 1, 1, 9}));
    send(56, BytesOf({56, 1, 1, 9, 7}));
    send(60, BytesOf({60, 1, 1, 7, 8, 9}));
  }
  const TMjSeatTiles &t = mj.Hand.Seats[other];
  EXPECT_LE(t.Shown.size() / 3 + t.ConcealedKongs.size(), kMjMaxMelds);
  EXPECT_GT(t.Shown.size(), 0u);
}

TEST_F(MahjongTest, SettledHandShowsTheFans) {
  zu_SceneCtrl->StartMiniGame(38);
  TVEX_Mj &mj = *VEX_Mj;
  Deal({1, 2, 3, 5, 5, 11, 12, 13, 21, 22, 23, 31, 31});
  std::string p = BytesOf({1, 5, 2, 0, 23});
  for (int s = 0; s < 4; ++s)
    p += BytesOf({1, 5, 2, 1, 2});
  Serve(54, p);
  EXPECT_EQ(mj.State, msSettled);
  EXPECT_EQ(mj.Hand.Fans, (std::vector<uint8_t>{0, 23}));
  EXPECT_EQ(mj.Hand.Seats[2].Hand, (std::vector<uint8_t>{1, 2, 5, 5, 5}));
  EXPECT_EQ(LastSystemText(), "阿飞胡牌,合计台数5台");
  // Draws and discards wait for the next hand.
  Serve(58, BytesOf({1, 2, 9}));
  EXPECT_EQ(mj.Hand.DrawnTile, 0);
}

TEST_F(MahjongTest, ASeatListWithoutTheOwnIdLeavesTheTable) {
  zu_SceneCtrl->TableSeats = {20001, 20002, 20003, 20004};
  zu_SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(VEX_Mj);
  EXPECT_EQ(VEX_Mj->OwnSeat, 0);
  TakeQueued();
  zu_SceneCtrl->DrawMiniGame();
  EXPECT_FALSE(VEX_Mj);
  EXPECT_EQ(QueuedTableRequests(),
            (std::vector<std::string>{BytesOf({0x98, 0xBE, 7, 3}), BytesOf({0x98, 0x16, 5, 0})}));
}

TEST_F(TableGameTest, AnotherSeatedPlayerLeavingEndsTheGame) {
  zu_SceneCtrl->StartMiniGame(36);
  Serve(38, BytesOf({1, 7}) + I32(30000)); // not seated here
  EXPECT_TRUE(zu_SceneCtrl->MiniGameActive);
  Serve(38, BytesOf({1, 7}) + I32(20001));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(LastSystemText(), "对方已离开此局");
}

TEST_F(TableGameTest, PlayerOutNamesThePlayerAndLeaves) {
  Serve(198, BytesOf({1}) + I32(20001) + BytesOf({1}));
  EXPECT_EQ(LastSystemText(), "阿飞筹码不足，无法进行游戏...");
  zu_SceneCtrl->StartMiniGame(37);
  TakeQueued();
  Serve(198, BytesOf({2}) + I32(20001) + BytesOf({2}));
  EXPECT_EQ(LastSystemText(), "阿飞离开游戏");
  EXPECT_FALSE(mox_ChessMan);
  EXPECT_EQ(QueuedTableRequests().at(0), BytesOf({0x98, 0xBE, 7, 3}));
  EXPECT_FALSE(HandleTableGameMessage184(198, BytesOf({198, 7}) + I32(1) + BytesOf({1})));
}

} // namespace
} // namespace zu::test
