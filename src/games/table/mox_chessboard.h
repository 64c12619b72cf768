// The Chinese chess board as the own player sees it: 90 points numbered row
// by row from the top left, the 32 pieces, the start position, the move
// rules of each kind of piece, the capture bookkeeping and the check scan.
// The own pieces always stand at the bottom; the wire carries side 1's
// view, so a player of side 2 mirrors every point (91 - p).
#pragma once

#include <array>
#include <cstdint>

#include "platform/rect.h"

namespace zu {

struct TChessPoint {
  uint8_t Index = 0;
  int32_t X = 0, Y = 0;
  TRect Hit{};         // where a release selects this point
  uint8_t Side = 0;    // 0 empty, else the side of the piece standing here
  uint8_t General = 0; // 1 while a general stands here
};

struct TChessPiece {
  uint8_t Number = 0;
  uint8_t Captured = 0;
  uint8_t Dragged = 0;
  uint8_t Highlighted = 0;
  uint8_t Point = 0; // 0 when captured
  int32_t X = -100, Y = -100;
  TRect Rect{}; // where a press picks the piece; empty when captured
};

// The kinds of piece, by the piece's number 1..32.
enum TChessKind : uint8_t { ckGeneral = 1, ckAdvisor, ckElephant, ckChariot, ckHorse, ckCannon, ckSoldier };

class Tmox_ChessBoard {
public:
  std::array<TChessPoint, 91> Points{}; // 1..90
  std::array<TChessPiece, 33> Pieces{}; // 1..32
  uint8_t OwnSide = 1;
  uint8_t SelectedPiece = 0;
  uint8_t LastCaptured = 0;

  static uint8_t Mirror(uint8_t point) { return static_cast<uint8_t>(91 - point); }
  static uint8_t KindOf(uint8_t piece);
  static uint8_t SideOf(uint8_t piece) { return piece >= 17 ? 2 : 1; }
  static bool ValidPoint(int32_t point) { return point >= 1 && point <= 90; }
  static bool ValidPiece(int32_t piece) { return piece >= 1 && piece <= 32; }

  // Clears every point and puts the 32 pieces on their start points, seen
  // from `ownSide`.
  void SetUp(uint8_t ownSide);
  // Puts a piece on a point: its point, position and pick rectangle.
  void PlacePiece(uint8_t piece, uint8_t point);
  // Takes a piece off the board.
  void CapturePiece(uint8_t piece);
  // The first piece, in number order, standing on the point; 0 none.
  uint8_t PieceAt(uint8_t point) const;

  // The rule of the piece's kind for a move from `from` to `to` (own view).
  // Without `testOnly` a legal move is applied to the occupancy and a piece
  // on the target is captured (LastCaptured names it); with it nothing
  // changes.
  bool TryMove(uint8_t piece, uint8_t from, uint8_t to, bool testOnly);
  // True when the two generals share a column with nothing between them.
  bool GeneralsFacing() const;
  // After a release: the first own chariot, horse, cannon or soldier (by
  // point 1..90) that reaches the enemy general. False when none does.
  bool FindCheck(uint8_t &piece, uint8_t &point, uint8_t &generalPoint);

private:
  bool GeneralMove(uint8_t from, uint8_t to, bool testOnly);
  bool Geometry(uint8_t kind, uint8_t from, uint8_t to) const;
  int32_t OccupiedBetween(uint8_t from, uint8_t to) const;
  uint8_t OwnGeneral() const { return OwnSide == 1 ? 1 : 17; }
  uint8_t EnemyGeneral() const { return OwnSide == 1 ? 17 : 1; }
  void CaptureOn(uint8_t point);
};

} // namespace zu
