/*
 * Checks the chess board's rules: the start layout, the legal moves of each kind of piece,
 * captures and the search for a check. Points run from 1 to 90 in rows of nine from the top, with
 * the own side at the bottom, so a step forward subtracts 9. Board() builds a position from piece
 * and point pairs, and the tests then call TryMove or FindCheck on it and read back Pieces and
 * Points, two tables that must agree after a move.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "games/table/mox_chessboard.h"

namespace zu::test {
namespace {

// A board with only the listed pieces on the listed points (own view, own
// side 1 unless said).
Tmox_ChessBoard Board(std::initializer_list<std::pair<uint8_t, uint8_t>> pieces, uint8_t ownSide = 1) {
  Tmox_ChessBoard b;
  b.SetUp(ownSide);
  // SetUp has put out the full start position, so the points are emptied and all 32 pieces taken
  // off before the listed ones are placed. Doing this after the placing would wipe the position.
  for (uint8_t p = 1; p <= 90; ++p) {
    b.Points[p].Side = 0;
    b.Points[p].General = 0;
  }
  for (uint8_t n = 1; n <= 32; ++n)
    b.CapturePiece(n);
  for (auto [piece, point] : pieces) {
    b.Pieces[piece].Captured = 0;
    b.PlacePiece(piece, point);
    b.Points[point].Side = Tmox_ChessBoard::SideOf(piece);
    b.Points[point].General = piece == 1 || piece == 17;
  }
  // Cleared so that a value seen later comes from the move under test.
  b.LastCaptured = 0;
  return b;
}

TEST(ChessBoardTest, StartPositionIsSeenFromTheOwnSide) {
  Tmox_ChessBoard b;
  b.SetUp(1);
  EXPECT_EQ(b.Pieces[1].Point, 86);
  EXPECT_EQ(b.Pieces[17].Point, 5);
  EXPECT_EQ(b.Points[86].General, 1);
  EXPECT_EQ(b.Points[82].Side, 1);
  EXPECT_EQ(b.Pieces[6].X, 269);
  EXPECT_EQ(b.Pieces[6].Y, 434);
  EXPECT_EQ(b.Pieces[6].Rect, (TRect{269, 434, 312, 481}));
  EXPECT_EQ(b.Points[90].Hit, (TRect{657, 442, 686, 473}));
  b.SetUp(2);
  EXPECT_EQ(b.Pieces[17].Point, 86);
  EXPECT_EQ(b.Pieces[1].Point, 5);
  EXPECT_EQ(b.Points[86].Side, 2);
}

// The list only refers to its elements, which live as long as the cases array that is initialised
// with them. A copy of a MoveCase kept beyond that array would refer to dead elements.
struct MoveCase {
  const char *what;
  std::initializer_list<std::pair<uint8_t, uint8_t>> pieces;
  uint8_t piece, from, to;
  bool legal;
};

TEST(ChessBoardTest, MoveRulesOfEveryKind) {
  // Column is (point - 1) % 9. Most cases park the generals on 86 (column 4) and 3 (column 2), so
  // that they do not face each other and spoil the rule under test. The wrap cases look right by
  // number alone: 45 + 11 is one row down and two columns right, but from column 8 it lands on 56,
  // two rows down in column 1. A general may step onto an attacked point; only facing the other
  // general forbids the move.
  const MoveCase cases[] = {
      // General: one orthogonal step inside the palace.
      {"general forward", {{1, 86}, {17, 3}}, 1, 86, 77, true},
      {"general out of the palace", {{1, 78}, {17, 3}}, 1, 78, 79, false},
      {"general diagonal", {{1, 86}, {17, 3}}, 1, 86, 76, false},
      {"general into the open column of the enemy", {{1, 85}, {17, 5}}, 1, 85, 86, false},
      {"general into the column with a piece between", {{1, 85}, {17, 5}, {12, 41}}, 1, 85, 86, true},
      {"general onto a point a chariot attacks", {{1, 86}, {17, 3}, {22, 77 - 36}}, 1, 86, 77, true},
      // Advisor: the palace centre and its corners.
      {"advisor to the centre", {{2, 85}, {1, 86}, {17, 3}}, 2, 85, 77, true},
      {"advisor straight", {{2, 85}, {1, 87}, {17, 3}}, 2, 85, 86, false},
      // Elephant: two diagonal steps with an empty eye, never over the river.
      {"elephant", {{4, 84}, {1, 86}, {17, 3}}, 4, 84, 64, true},
      {"elephant with its eye blocked", {{4, 84}, {12, 74}, {1, 86}, {17, 3}}, 4, 84, 64, false},
      {"elephant over the river", {{4, 48}, {1, 86}, {17, 3}}, 4, 48, 28, false},
      // Chariot: a straight line over empty points.
      {"chariot along its column", {{6, 82}, {1, 86}, {17, 3}}, 6, 82, 10, true},
      {"chariot over a piece", {{6, 82}, {12, 55}, {1, 86}, {17, 3}}, 6, 82, 10, false},
      {"chariot takes", {{6, 82}, {28, 28}, {1, 86}, {17, 3}}, 6, 82, 28, true},
      // Horse: with its leg point empty and the real distance.
      {"horse", {{8, 83}, {1, 86}, {17, 3}}, 8, 83, 66, true},
      {"horse with its leg blocked", {{8, 83}, {12, 74}, {1, 86}, {17, 3}}, 8, 83, 66, false},
      {"horse from column 8 cannot wrap to column 1", {{8, 45}, {1, 86}, {17, 3}}, 8, 45, 56, false},
      {"horse from column 7 cannot wrap to column 0", {{8, 44}, {1, 86}, {17, 3}}, 8, 44, 37, false},
      // Cannon: slides over nothing, takes over exactly one screen.
      {"cannon slides", {{10, 65}, {1, 86}, {17, 3}}, 10, 65, 11, true},
      {"cannon takes without a screen", {{10, 65}, {24, 11}, {1, 86}, {17, 3}}, 10, 65, 11, false},
      {"cannon takes over one screen", {{10, 65}, {24, 11}, {12, 38}, {1, 86}, {17, 3}}, 10, 65, 11, true},
      {"cannon over two screens", {{10, 65}, {24, 11}, {12, 38}, {28, 29}, {1, 86}, {17, 3}}, 10, 65, 11, false},
      {"cannon slides over a piece", {{10, 65}, {12, 38}, {1, 86}, {17, 3}}, 10, 65, 11, false},
      // Soldier: forward; sideways in its row only over the river.
      {"soldier forward", {{12, 55}, {1, 86}, {17, 3}}, 12, 55, 46, true},
      {"soldier sideways at home", {{12, 55}, {1, 86}, {17, 3}}, 12, 55, 56, false},
      {"soldier sideways over the river", {{12, 40}, {1, 86}, {17, 3}}, 12, 40, 41, true},
      {"soldier sideways into another row", {{12, 37}, {1, 86}, {17, 3}}, 12, 37, 36, false},
      {"soldier backwards", {{12, 40}, {1, 86}, {17, 3}}, 12, 40, 49, false},
      // Every kind: never onto an own piece.
      {"chariot onto its own", {{6, 82}, {7, 10}, {1, 86}, {17, 3}}, 6, 82, 10, false},
      {"general onto its own", {{1, 86}, {2, 77}, {17, 3}}, 1, 86, 77, false},
      // Generals facing after the move.
      {"the only screen leaves the column", {{1, 86}, {17, 5}, {12, 50}}, 12, 50, 41, true},
      {"the only screen steps aside", {{1, 86}, {17, 5}, {6, 50}}, 6, 50, 49, false},
      {"the screen moves along the column", {{1, 86}, {17, 5}, {6, 50}}, 6, 50, 32, true},
  };
  for (const MoveCase &c : cases) {
    // Each case gets two fresh boards, because the real move changes its board; both modes must
    // give the same verdict.
    Tmox_ChessBoard b = Board(c.pieces);
    EXPECT_EQ(b.TryMove(c.piece, c.from, c.to, true), c.legal) << c.what << " (test only)";
    Tmox_ChessBoard applied = Board(c.pieces);
    EXPECT_EQ(applied.TryMove(c.piece, c.from, c.to, false), c.legal) << c.what;
    if (c.legal) {
      EXPECT_EQ(applied.Points[c.to].Side, 1) << c.what;
      EXPECT_EQ(applied.Points[c.from].Side, 0) << c.what;
    } else {
      // Only the start point is checked after a refusal, since the target may be empty or hold a
      // piece of either side.
      EXPECT_EQ(applied.Points[c.from].Side, 1) << c.what;
    }
  }
}

TEST(ChessBoardTest, ACaptureTakesThePieceOffAndIsRemembered) {
  Tmox_ChessBoard b = Board({{6, 82}, {28, 28}, {1, 86}, {17, 3}});
  ASSERT_TRUE(b.TryMove(6, 82, 28, false));
  EXPECT_EQ(b.LastCaptured, 28);
  EXPECT_EQ(b.Pieces[28].Captured, 1);
  // A captured piece has point 0, which is no board point, and an empty rectangle.
  EXPECT_EQ(b.Pieces[28].Point, 0);
  EXPECT_EQ(b.Pieces[28].X, -100);
  EXPECT_EQ(b.Pieces[28].Rect, (TRect{0, 0, 0, 0}));
  // A test-only move changes nothing.
  Tmox_ChessBoard t = Board({{6, 82}, {28, 28}, {1, 86}, {17, 3}});
  ASSERT_TRUE(t.TryMove(6, 82, 28, true));
  EXPECT_EQ(t.Pieces[28].Captured, 0);
  EXPECT_EQ(t.Points[82].Side, 1);
}

TEST(ChessBoardTest, TheGeneralMovesItsMarker) {
  Tmox_ChessBoard b = Board({{1, 86}, {17, 3}});
  ASSERT_TRUE(b.TryMove(1, 86, 77, false));
  // The marker belongs to the point and not the piece, so a move has to set it on the target and
  // clear it on the start.
  EXPECT_EQ(b.Points[77].General, 1);
  EXPECT_EQ(b.Points[86].General, 0);
}

TEST(ChessBoardTest, CheckScanNamesTheFirstAttacker) {
  // A horse two rows below and one column beside the enemy general.
  Tmox_ChessBoard b = Board({{1, 86}, {17, 5}, {8, 22}, {6, 1 + 9 * 9}});
  uint8_t piece = 0, point = 0, general = 0;
  ASSERT_TRUE(b.FindCheck(piece, point, general));
  // The horse on 22 (row 2, column 3) reaches 5 (row 0, column 4) over its empty leg point 13. The
  // chariot on 82 shares neither row nor column with 5. The third result is the general's point,
  // not its piece number.
  EXPECT_EQ(piece, 8);
  EXPECT_EQ(point, 22);
  EXPECT_EQ(general, 5);
  // The generals, advisors and elephants are not scanned.
  Tmox_ChessBoard quiet = Board({{1, 86}, {17, 4}, {2, 77}});
  EXPECT_FALSE(quiet.FindCheck(piece, point, general));
}

} // namespace
} // namespace zu::test
