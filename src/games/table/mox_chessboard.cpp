/*
 * Keeps the position of a Chinese chess game and judges moves for the player at the bottom. Two
 * records describe one position: Points[].Side tells which side holds a point, Pieces[].Point
 * where a piece stands. TryMove checks a move, through GeneralMove for a general and Geometry for
 * the other kinds; when it applies one, it updates the occupancy and captures on the target. The
 * caller must then call PlacePiece to bring the mover's own record in line. FindCheck runs the
 * same rules as a test against the enemy general's point.
 */
#include "games/table/mox_chessboard.h"

#include <cstdlib>

namespace zu {

namespace {

constexpr int32_t kColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

// Start points of pieces 1..32 in side 1's view.
constexpr uint8_t kStart[33] = {0, 86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                5, 4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

// The palace at the bottom: rows 7 to 9 and columns 3 to 5, counted from 0.
constexpr uint8_t kPalace[9] = {67, 68, 69, 76, 77, 78, 85, 86, 87};

// Elephant moves (either way) with the eye point that must be empty.
struct TElephantStep {
  uint8_t a, b, eye;
};
// Every point here lies in rows 5 to 9, so an elephant can't cross the river. The eye is the
// midpoint of the step: 84 to 64 passes 74.
constexpr TElephantStep kElephantSteps[8] = {{84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80},
                                             {64, 48, 56}, {72, 52, 62}, {48, 68, 58}, {52, 68, 60}};

// Rows and columns count from 0, points from 1: point 86 is row 9, column 4.
int32_t Row(uint8_t p) { return (p - 1) / 9; }
int32_t Column(uint8_t p) { return (p - 1) % 9; }

bool InPalace(uint8_t p) {
  for (uint8_t q : kPalace)
    if (q == p)
      return true;
  return false;
}

} // namespace

uint8_t Tmox_ChessBoard::KindOf(uint8_t piece) {
  // Both sides number their pieces in the same order, 16 apart: piece 26 gives 25 % 16 + 1 = 10, a
  // cannon.
  const int32_t n = (piece - 1) % 16 + 1;
  if (n == 1)
    return ckGeneral;
  if (n <= 3)
    return ckAdvisor;
  if (n <= 5)
    return ckElephant;
  if (n <= 7)
    return ckChariot;
  if (n <= 9)
    return ckHorse;
  if (n <= 11)
    return ckCannon;
  return ckSoldier;
}

void Tmox_ChessBoard::SetUp(uint8_t ownSide) {
  OwnSide = ownSide == 2 ? 2 : 1;
  SelectedPiece = 0;
  LastCaptured = 0;
  // The points must be filled before the pieces are placed: PlacePiece copies their X and Y, and
  // this loop clears Side and General.
  for (uint8_t p = 1; p <= 90; ++p) {
    TChessPoint &pt = Points[p];
    pt = TChessPoint{};
    pt.Index = p;
    pt.X = kColumnX[Column(p)];
    pt.Y = kRowY[Row(p)];
    // Smaller than the 43 by 47 pick rectangle of a piece, so neighbouring areas don't overlap and
    // a release selects at most one point.
    pt.Hit = {pt.X + 7, pt.Y + 8, pt.X + 36, pt.Y + 39};
  }
  for (uint8_t n = 1; n <= 32; ++n) {
    Pieces[n] = TChessPiece{};
    Pieces[n].Number = n;
    const uint8_t point = OwnSide == 1 ? kStart[n] : Mirror(kStart[n]);
    PlacePiece(n, point);
    Points[point].Side = SideOf(n);
    if (n == 1 || n == 17)
      Points[point].General = 1;
  }
}

// Leaves the occupancy in Points alone; SetUp, TryMove and ApplyMove write that themselves.
void Tmox_ChessBoard::PlacePiece(uint8_t piece, uint8_t point) {
  TChessPiece &pc = Pieces.at(piece);
  const TChessPoint &pt = Points.at(point);
  pc.Point = point;
  pc.X = pt.X;
  pc.Y = pt.Y;
  pc.Rect = {pt.X, pt.Y, pt.X + 43, pt.Y + 47};
}

// Changes the piece's record only. Points keeps its Side, which the capturing move has overwritten
// with the mover's.
void Tmox_ChessBoard::CapturePiece(uint8_t piece) {
  TChessPiece &pc = Pieces.at(piece);
  pc.Captured = 1;
  pc.Rect = {0, 0, 0, 0};
  pc.Dragged = 0;
  pc.Highlighted = 0;
  pc.Point = 0;
  pc.X = -100;
  pc.Y = -100;
}

uint8_t Tmox_ChessBoard::PieceAt(uint8_t point) const {
  for (uint8_t n = 1; n <= 32; ++n)
    if (!Pieces[n].Captured && Pieces[n].Point == point)
      return n;
  return 0;
}

// Searches by the pieces' own Point, so it must run before the mover is placed on the target;
// otherwise it could capture the mover.
void Tmox_ChessBoard::CaptureOn(uint8_t point) {
  for (uint8_t n = 1; n <= 32; ++n)
    if (Pieces[n].Point == point && !Pieces[n].Captured) {
      CapturePiece(n);
      LastCaptured = n;
      return;
    }
}

// Counts strictly between the two points, which must share a row or a column: 82 to 85 looks at 83
// and 84.
int32_t Tmox_ChessBoard::OccupiedBetween(uint8_t from, uint8_t to) const {
  const int32_t step = Row(from) == Row(to) ? 1 : 9;
  const int32_t lo = from < to ? from : to, hi = from < to ? to : from;
  int32_t count = 0;
  for (int32_t p = lo + step; p < hi; p += step)
    if (Points[p].Side)
      ++count;
  return count;
}

bool Tmox_ChessBoard::GeneralsFacing() const {
  const uint8_t own = Pieces[OwnGeneral()].Point, enemy = Pieces[EnemyGeneral()].Point;
  // A captured general has point 0 and can face no one.
  if (!own || !enemy)
    return false;
  const int32_t column = Column(own);
  if (column < 3 || column > 5 || Column(enemy) != column || Row(enemy) > 2)
    return false;
  for (int32_t p = own - 9; p > enemy; p -= 9)
    if (Points[p].Side)
      return false;
  return true;
}

bool Tmox_ChessBoard::GeneralMove(uint8_t from, uint8_t to, bool testOnly) {
  if (!InPalace(to))
    return false;
  const int32_t d = to - from;
  if (!((d == 1 || d == -1) && Row(from) == Row(to)) && d != 9 && d != -9)
    return false;
  if (!Points[to].General) {
    // Stepping into the open column of the enemy general is refused.
    const uint8_t enemy = Pieces[EnemyGeneral()].Point;
    const int32_t column = Column(to);
    if (enemy && column >= 3 && column <= 5 && Column(enemy) == column && Row(enemy) <= 2) {
      bool open = true;
      for (int32_t p = to - 9; p > enemy; p -= 9)
        if (Points[p].Side)
          open = false;
      if (open)
        return false;
    }
  }
  if (testOnly)
    return true;
  Points[to].Side = Points[from].Side;
  Points[to].General = Points[from].General;
  Points[from].Side = 0;
  Points[from].General = 0;
  // The mover's record still names the source point here, so only the piece it takes can be found.
  CaptureOn(to);
  return true;
}

bool Tmox_ChessBoard::Geometry(uint8_t kind, uint8_t from, uint8_t to) const {
  const int32_t dr = Row(to) - Row(from), dc = Column(to) - Column(from);
  switch (kind) {
  case ckAdvisor:
    return (from == 77 && (to == 85 || to == 87 || to == 67 || to == 69)) ||
           (to == 77 && (from == 85 || from == 87 || from == 67 || from == 69));
  case ckElephant:
    for (const TElephantStep &s : kElephantSteps)
      if ((from == s.a && to == s.b) || (from == s.b && to == s.a))
        return Points[s.eye].Side == 0;
    return false;
  case ckChariot:
    return (dr == 0 || dc == 0) && OccupiedBetween(from, to) == 0;
  case ckHorse: {
    // One column and two rows, or two columns and one row, with the leg
    // point beside the source empty.
    int32_t leg;
    if (std::abs(dr) == 2 && std::abs(dc) == 1)
      leg = from + (dr > 0 ? 9 : -9);
    else if (std::abs(dc) == 2 && std::abs(dr) == 1)
      leg = from + (dc > 0 ? 1 : -1);
    else
      return false;
    return Points[leg].Side == 0;
  }
  case ckCannon:
    if (dr != 0 && dc != 0)
      return false;
    // A capture needs exactly one piece in between. At the start, the cannon on 65 may take the
    // horse on 2 over the cannon on 20.
    return Points[to].Side == 0 ? OccupiedBetween(from, to) == 0 : OccupiedBetween(from, to) == 1;
  case ckSoldier:
    if (to > 63)
      return false;
    if (to == from - 9)
      return true;
    // Sideways steps need the far half, points 1 to 45. The row test stops a step from 36 to 37,
    // which are neighbours by number only.
    return (to == from + 1 || to == from - 1) && dr == 0 && from <= 45;
  default:
    return false;
  }
}

bool Tmox_ChessBoard::TryMove(uint8_t piece, uint8_t from, uint8_t to, bool testOnly) {
  if (!ValidPiece(piece) || !ValidPoint(from) || !ValidPoint(to) || from == to)
    return false;
  // Refuses taking an own piece, and also a move from an empty point to an empty one.
  if (Points[to].Side == Points[from].Side)
    return false;
  const uint8_t kind = KindOf(piece);
  if (kind == ckGeneral)
    return GeneralMove(from, to, testOnly);
  if (!Geometry(kind, from, to))
    return false;
  // Tried on the board: a move that leaves the generals facing each other
  // is taken back.
  const TChessPoint savedFrom = Points[from], savedTo = Points[to];
  Points[to].Side = Points[from].Side;
  Points[from].Side = 0;
  // Taking the enemy general is exempt from the facing rule.
  const bool facing = !savedTo.General && GeneralsFacing();
  if (facing || testOnly) {
    Points[from] = savedFrom;
    Points[to] = savedTo;
    return !facing;
  }
  CaptureOn(to);
  return true;
}

bool Tmox_ChessBoard::FindCheck(uint8_t &piece, uint8_t &point, uint8_t &generalPoint) {
  const uint8_t target = Pieces[EnemyGeneral()].Point;
  if (!target)
    return false;
  for (uint8_t p = 1; p <= 90; ++p) {
    if (Points[p].Side != OwnSide)
      continue;
    const uint8_t n = PieceAt(p);
    if (!n)
      continue;
    const uint8_t kind = KindOf(n);
    // Generals, advisors and elephants stay in their own half by their rules, so they can't reach
    // the enemy general.
    if (kind < ckChariot)
      continue;
    if (TryMove(n, p, target, true)) {
      piece = n;
      point = p;
      generalPoint = target;
      return true;
    }
  }
  return false;
}

} // namespace zu
