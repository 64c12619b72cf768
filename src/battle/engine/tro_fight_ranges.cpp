// The action ranges: which cells the own fighter may move to, which an art
// reaches, which a blow covers around the pointer cell, and the reach and
// area tests of any fighter's art.
#include <algorithm>
#include <cstdlib>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"

namespace zu {

namespace {

// Decides, cell by cell, where the own fighter may move, what its command reaches and what a blow
// at the pointer cell covers. MarkActionRange walks a square of cells and hands the walkable ones
// to the Mark methods, which store the answers in MoveMark, SkillMark and AreaMark. Area marking
// reads the reach marks of the cell and of the pointer cell, so reach has to be marked first. The
// two range tests below work for a fighter of either array, picked by side and index. Commands
// above 100 are divided by ten before most tests: 270 counts as 27, while 30 stays 30.
int32_t Normalised(int32_t command) { return command > 100 ? command / 10 : command; }

bool IsArtCommand(int32_t command) {
  switch (command) {
  case 3:
  case 4:
  case 5:
  case 6:
  case 17:
  case 19:
  case 20:
  case 27:
    return true;
  default:
    return false;
  }
}

// Commands whose reach and area start from the plain distance.
bool IsPlainAreaCommand(int32_t command) {
  switch (command) {
  case 2:
  case 4:
  case 5:
  case 6:
  case 17:
  case 19:
  case 20:
    return true;
  default:
    return false;
  }
}

bool IsTargetCommand(int32_t command) { return command == 2 || IsArtCommand(command); }

int32_t Distance(int32_t y1, int32_t x1, int32_t y2, int32_t x2) { return std::abs(y1 - y2) + std::abs(x1 - x2); }

// One of O's eight neighbours.
bool IsNeighbour(int32_t y, int32_t x, int32_t oy, int32_t ox) {
  // Distance 2 alone would also let in O and the cells two steps away in a straight line. The
  // second test drops them: offsets (0,1) and (1,1) pass, (0,0) and (0,2) fail.
  return Distance(y, x, oy, ox) <= 2 && (std::abs(y - oy) == 1 || std::abs(x - ox) == 1);
}

// An NPC's area art (not the companion's, not shapes 4 and 5) covers the
// origin's eight neighbours, in its reach and in its blow's area alike.
bool NpcArtCoversNeighbour(uint8_t side, const Human *fighter, int32_t area, int32_t shape, int32_t y, int32_t x,
                           int32_t oy, int32_t ox) {
  // The area is 0 for every command but 3 and 27, so area >= 1 also keeps the other commands out.
  return side == 2 && fighter && fighter->TypeId != 38179 && area >= 1 && shape != 4 && shape != 5 &&
         IsNeighbour(y, x, oy, ox);
}

// The cells of the shapes that select the same for the reach and for a
// blow's area (3, 6, 7 and 9) at reach r from O; false for the other shapes.
bool InReachAndAreaShape(int32_t shape, int32_t r, int32_t y, int32_t x, int32_t oy, int32_t ox) {
  const int32_t h = r / 2;
  // An odd reach above 1 is rounded down to even, so that it matches h on both sides of O: 5 gives
  // h = 2 and rr = 4, while 1 stays 1.
  const int32_t rr = (r > 1 && r % 2 == 1) ? r - 1 : r;
  const int32_t d = Distance(y, x, oy, ox);
  const bool line = (y == oy || x == ox) && d <= r;
  switch (shape) {
  case 3:
    return line || TRO_Fight::IsOnDiagonal(r, y, x, oy, ox);
  case 6:
    // With r = 4 the row and column tests give the border of a 5 by 5 square and IsNeighbour fills
    // in the ring inside it, which leaves out only O itself. With r = 1, h is 0 and the cross of O
    // and its four direct neighbours remains.
    return d <= rr && (y == oy - h || x == ox - h || y == oy + h || x == ox + h || IsNeighbour(y, x, oy, ox));
  case 7:
    // A square of h cells each way, O included: r = 4 gives 5 by 5. Reach 1 would shrink to O
    // alone with h = 0, so it is let through as the plain cross.
    return d <= rr && (r == 1 || (std::abs(y - oy) <= h && std::abs(x - ox) <= h));
  case 9:
    return line || TRO_Fight::IsOnDiagonal(r, y, x, oy, ox) || TRO_Fight::IsOnAntiDiagonal(r, y, x, oy, ox);
  default:
    return false;
  }
}

// The blow's area and shape that the art commands read from the fighter (3
// and 27 as given, not their tenfold forms); nothing for the other commands
// or without a fighter.
struct ArtShape {
  int32_t area = 0;
  int32_t shape = 0;
};

ArtShape ArtShapeOf(int32_t command, const Human *fighter) {
  // The command is compared as given. With 270 the callers go on as for 27, but get shape 0 and
  // area 0 from here, which means the plain distance.
  if ((command == 3 || command == 27) && fighter)
    return {fighter->ArtArea, fighter->RangeShape};
  return {};
}

} // namespace

// Sides 2 and 4 share the Npcs array. An unknown side or an index outside 0 to 249 gives null,
// which the callers turn into reach 0, area 0 or shape 0.
const Human *TRO_Fight::RangeFighter(uint8_t side, int32_t index) const {
  if (index < 0 || index > 249)
    return nullptr;
  if (side == 1)
    return &Players[index];
  if (side == 2 || side == 4)
    return &Npcs[index];
  return nullptr;
}

// Command 2 has the fixed reach 2 whatever the fighter's art, but still needs a valid fighter.
// Other commands that are not arts reach 0.
int32_t TRO_Fight::SkillReach(uint8_t side, int32_t command, int32_t index) const {
  const Human *h = RangeFighter(side, index);
  if (!h)
    return 0;
  command = Normalised(command);
  if (command == 2)
    return 2;
  return IsArtCommand(command) ? h->ArtRange : 0;
}

// Command 2 is no art command and so has area 0 here, although its reach is 2.
int32_t TRO_Fight::SkillArea(uint8_t side, int32_t command, int32_t index) const {
  if (side == 4)
    return 0;
  const Human *h = RangeFighter(side, index);
  if (!h)
    return 0;
  return IsArtCommand(Normalised(command)) ? h->ArtArea : 0;
}

bool TRO_Fight::IsOnDiagonal(int32_t reach, int32_t y, int32_t x, int32_t oy, int32_t ox) {
  for (int32_t k = 1; k <= reach; ++k)
    if ((y == oy - k && x == ox - k) || (y == oy + k && x == ox + k))
      return true;
  return false;
}

bool TRO_Fight::IsOnAntiDiagonal(int32_t reach, int32_t y, int32_t x, int32_t oy, int32_t ox) {
  // This arm runs reach / 2 + 1 cells each way, not reach cells as in IsOnDiagonal: reach 4 gives
  // 3.
  for (int32_t k = 1; k <= reach / 2 + 1; ++k)
    if ((y == oy - k && x == ox + k) || (y == oy + k && x == ox - k))
      return true;
  return false;
}

// The cell, O and the target must share a row or a column, with the cell on the target's side of
// O. From column 5 towards column 7, columns 6, 7, 8 and on pass, 4 and 5 do not; the caller
// limits the length. If the target is O itself, no cell passes.
bool TRO_Fight::IsOnRayToTarget(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t ty, int32_t tx) {
  if (y == oy && oy == ty)
    return (ox < tx && ox < x) || (ox > tx && ox > x);
  if (x == ox && ox == tx)
    return (oy < ty && oy < y) || (oy > ty && oy > y);
  return false;
}

bool TRO_Fight::IsInSkillRange(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t command, uint8_t side,
                               int32_t index) const {
  const int32_t r = SkillReach(side, command, index);
  const int32_t h = r / 2;
  const Human *fighter = RangeFighter(side, index);
  const auto [area, shape] = ArtShapeOf(command, fighter);
  const int32_t c = Normalised(command);
  const int32_t d = Distance(y, x, oy, ox);
  bool in = false;
  if (IsPlainAreaCommand(c)) {
    in = d <= r;
    // Command 2 has r = 2 and h = 1. The distance alone would admit the cells two steps away in a
    // straight line; this cut leaves O and its eight neighbours.
    if (c == 2 && (std::abs(y - oy) > h || std::abs(x - ox) > h))
      in = false;
  }
  if (c != 3 && c != 27)
    return in;
  if (NpcArtCoversNeighbour(side, fighter, area, shape, y, x, oy, ox))
    in = true;
  const bool line = (y == oy || x == ox) && d <= r;
  switch (shape) {
  // These shapes differ only in what the blow covers around its target, so within reach they all
  // use the plain distance.
  case 0:
  case 4:
  case 5:
  case 8:
  case 10:
  case 11:
  case 12:
    in = in || d <= r;
    break;
  case 1:
  case 2:
    in = in || line;
    break;
  default:
    in = in || InReachAndAreaShape(shape, r, y, x, oy, ox);
    break;
  }
  return in;
}

// O is the cell the shape is drawn from and T the target cell. MarkAreaCell passes the pointer
// cell as both, or the own fighter's cell as O, and the outcome differs for the shapes measured
// from O.
bool TRO_Fight::IsInSkillArea(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t ty, int32_t tx, int32_t command,
                              uint8_t side, int32_t index) const {
  const int32_t r = SkillReach(side, command, index);
  // A blow of side 4 covers by the plain shape, whatever its art reaches by.
  const Human *fighter = side == 4 ? nullptr : RangeFighter(side, index);
  // Without a fighter this gives shape 0, so a side 4 blow with command 3 or 27 covers every cell
  // within r, the reach still read from Npcs.
  const auto [area, shape] = ArtShapeOf(command, fighter);
  const int32_t c = Normalised(command);
  const int32_t d = Distance(y, x, oy, ox);
  const int32_t dt = Distance(y, x, ty, tx);
  bool in = false;
  // For command 2 SkillArea is 0, so the blow covers O alone.
  if (IsPlainAreaCommand(c))
    in = d <= SkillArea(side, command, index);
  if (side == 2 && index >= 0 && index <= 249) {
    const Human &npc = Npcs[index];
    // These types also cover all cells within 2 steps of their stored target cell, whatever the
    // command and O.
    if (npc.TypeId >= 50001 && npc.TypeId <= 50005 && Distance(y, x, npc.TargetCellY, npc.TargetCellX) <= 2)
      in = true;
  }
  if (c != 3 && c != 27)
    return in;
  if (NpcArtCoversNeighbour(side, fighter, area, shape, y, x, oy, ox))
    in = true;
  const bool line = (y == oy || x == ox) && d <= r;
  switch (shape) {
  case 0:
    in = in || d <= r;
    break;
  case 1:
    in = in || (d <= r && IsOnRayToTarget(y, x, oy, ox, ty, tx));
    break;
  case 2:
    in = in || line;
    break;
  case 4:
  case 5:
    in = in || (d <= r && dt <= area);
    break;
  case 8: {
    // Area 0 covers the target cell alone; any larger area is held to the 3 by 3 square around it.
    const int32_t m = std::min(area, 1);
    in = in || (dt <= 2 && std::abs(y - ty) <= m && std::abs(x - tx) <= m);
    break;
  }
  case 10:
    in = in || (d <= r && dt <= 2);
    break;
  // Equal parity of row plus column picks every other cell like a chessboard: within the 3 by 3
  // square that is the target and its four diagonal neighbours.
  case 11:
    in = in || (dt <= 2 && std::abs(y - ty) <= 1 && std::abs(x - tx) <= 1 && (y + x) % 2 == (ty + tx) % 2);
    break;
  // The same chessboard out to distance 2 gives the target, its four diagonals and the four cells
  // two steps straight away, cut to those within r of O.
  case 12:
    in = in || (d <= r && dt <= 2 && (y + x) % 2 == (ty + tx) % 2);
    break;
  default:
    in = in || InReachAndAreaShape(shape, r, y, x, oy, ox);
    break;
  }
  return in;
}

void TRO_Fight::MarkMoveCell(int32_t y, int32_t x) {
  const Human &own = Players[0];
  const BattleCell &cell = Cell(y, x);
  const uint8_t terrain = cell.TerrainKind;
  // The mark is written either way, so a cell that no longer qualifies loses its old one. Path
  // cost and presence are both held against MoveRange.
  const bool mark = CurrentCommand.CurrentPath[0] == 1 && CurrentCommand.Busy == 0 && own.Standing && !own.Fallen &&
                    cell.MoveCost <= own.MoveRange && (terrain == 0 || terrain == 1 || terrain == 5) &&
                    PresenceOf(y, x, own.Camp) <= own.MoveRange;
  Cell(y, x).MoveMark = mark ? 1 : 0;
  ClipMoveMarkAtZones(y, x);
}

// Shares MoveMark with MarkMoveCell but asks for command 18 instead of 1, so running the wrong one
// of the two clears the marks. The path cost is held against ArtMoveRange, the ground's own step
// cost against MoveRange.
void TRO_Fight::MarkReachCell(int32_t y, int32_t x) {
  const Human &own = Players[0];
  const BattleCell &cell = Cell(y, x);
  const uint8_t terrain = cell.TerrainKind;
  const bool mark = CurrentCommand.CurrentPath[0] == 18 && CurrentCommand.Busy == 0 && own.Standing && !own.Fallen &&
                    cell.MoveCost <= own.ArtMoveRange && Ground(y, x).StepCost <= own.MoveRange &&
                    (terrain == 0 || terrain == 1 || terrain == 5) && PresenceOf(y, x, own.Camp) <= own.MoveRange;
  Cell(y, x).MoveMark = mark ? 1 : 0;
  ClipMoveMarkAtZones(y, x);
}

void TRO_Fight::MarkSkillCell(int32_t y, int32_t x) {
  const Human &own = Players[0];
  BattleCell &cell = Cell(y, x);
  // While the own fighter is acting the earlier mark stays as it is; once it is idle, the mark is
  // written anew either way.
  if (own.Action == 0) {
    const int32_t command = CurrentCommand.CurrentPath[0];
    if (own.Standing && Ground(y, x).Walkable && CurrentCommand.Busy == 0)
      cell.SkillMark =
          IsTargetCommand(command) && cell.ReachCost <= 99 && IsInSkillRange(y, x, own.CellY, own.CellX, command, 1, 0)
              ? 1
              : 0;
    else
      cell.SkillMark = 0;
  }
  if (WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15) {
    // From outside the safe zone, cells whose row lies inside it cannot be aimed at. The flag
    // records that a mark was taken away for this reason.
    if (cell.SkillMark && !IsInSafeZone(own.CellY) && IsInSafeZone(y)) {
      cell.SkillMark = 0;
      SafeZoneBlowVoided = 1;
    }
    MarkStructuresInReach(y, x);
  }
  if (WarKind == 8) {
    MarkFortObjectInReach(y, x);
  }
}

void TRO_Fight::MarkAreaCell(int32_t y, int32_t x) {
  const Human &own = Players[0];
  BattleCell &cell = Cell(y, x);
  // Cleared first and without condition, unlike SkillMark, so no area stays shown while the
  // fighter acts or the pointer is out of reach.
  cell.AreaMark = 0;
  const bool pointerMarked = IsGridCell(MouseCellY, MouseCellX) && MouseCellY <= GridMax && MouseCellX <= GridMax &&
                             Cell(MouseCellY, MouseCellX).SkillMark;
  if (own.Action == 0 && own.Standing && Ground(y, x).Walkable && CurrentCommand.Busy == 0 && cell.SkillMark &&
      pointerMarked) {
    const int32_t command = CurrentCommand.CurrentPath[0];
    if (IsTargetCommand(command) &&
        IsInSkillArea(y, x, MouseCellY, MouseCellX, MouseCellY, MouseCellX, command, 1, 0)) {
      cell.AreaMark = 1;
    } else if (command == 3 || command == 27) {
      // Shapes 4, 5, 8, 10, 11 and 12 would repeat the same test to the
      // same result; the others are tested from the own fighter.
      const int32_t shape = own.RangeShape;
      // Shape 1 can only pass here: its ray needs an O apart from the target, and in the first
      // test both are the pointer cell.
      if (((shape >= 0 && shape <= 4) || shape == 6 || shape == 7 || shape == 8) &&
          IsInSkillArea(y, x, own.CellY, own.CellX, MouseCellY, MouseCellX, command, 1, 0))
        cell.AreaMark = 1;
    }
  }
  if (WarKind == 5 || WarKind == 15) {
    MarkStructuresInArea(y, x);
  }
  if (WarKind == 8) {
    MarkFortObjectInArea(y, x);
  }
  if ((WarKind == 11 || WarKind == 13 || WarKind == 15 || (WarKind == 12 && BattleMap >= 9601 && BattleMap <= 9603)) &&
      cell.AreaMark && cell.GroundItem == 40941)
    AreaCoversItem = 1;
}

void TRO_Fight::MarkActionRange(uint8_t kind, uint8_t index) {
  if (kind == 0) {
    PrevMouseCellY = MouseCellY;
    PrevMouseCellX = MouseCellX;
    int32_t row = 0, col = 0;
    TRO::PointToDiamondCell(MouseX, MouseY, ViewX, ViewY, MapWidth, MapHeight, row, col);
    // A point off the grid leaves the pointer cell as it was.
    if (row >= 0 && row <= 255 && col >= 0 && col <= 255) {
      // Up to 255 fits the byte but may lie beyond GridMax, which is why MarkAreaCell checks the
      // pointer cell again.
      MouseCellY = static_cast<uint8_t>(row);
      MouseCellX = static_cast<uint8_t>(col);
    }
    return;
  }
  const Human &own = Players[0];
  int32_t radius = 10;
  switch (kind) {
  case 1:
    radius = own.MoveRange;
    break;
  case 2:
  case 5:
    radius = own.ArtRange;
    break;
  case 3:
    radius = std::max<int32_t>(own.MoveRange, own.ArtRange);
    break;
  case 4:
    radius = 2;
    break;
  case 8:
    radius = own.ArtMoveRange;
    break;
  default:
    break;
  }
  const bool marksArea = kind == 2 || kind == 3 || kind == 5;
  if (marksArea)
    ClearStructureAreaHits();
  if ((WarKind == 6 || WarKind == 10) && (kind == 1 || kind == 8))
    return;
  if (marksArea)
    ClearFortObjectAreaHits();
  // Comes after the clearing above, so area hits are reset even when the index names no player.
  if (index > 249)
    return;
  const Human &centre = Players[index];
  // Signed arithmetic keeps the edge right: row 3 with radius 10 gives -7, held at 0. The centre
  // is the indexed player, while the radius comes from the own fighter.
  const int32_t row0 = std::max<int32_t>(0, centre.CellY - radius);
  const int32_t row1 = std::min<int32_t>(GridMax, centre.CellY + radius);
  const int32_t col0 = std::max<int32_t>(0, centre.CellX - radius);
  const int32_t col1 = std::min<int32_t>(GridMax, centre.CellX + radius);
  for (int32_t y = row0; y <= row1; ++y)
    for (int32_t x = col0; x <= col1; ++x) {
      // Skipped cells keep their marks and pixel positions as they were.
      if (!Ground(y, x).Walkable)
        continue;
      if (kind != 8) {
        BattleCell &cell = Cell(y, x);
        cell.PixelX = cell.BaseX + ViewX;
        cell.PixelY = cell.BaseY + ViewY;
      }
      switch (kind) {
      case 1:
        MarkMoveCell(y, x);
        break;
      case 2:
        MarkSkillCell(y, x);
        break;
      // MarkSkillCell must run before MarkAreaCell, which accepts only cells whose SkillMark is
      // set.
      case 3:
        MarkMoveCell(y, x);
        MarkSkillCell(y, x);
        MarkAreaCell(y, x);
        break;
      case 4:
        PlaceFormationCell(y, x, index);
        break;
      case 5:
        MarkAreaCell(y, x);
        break;
      case 8:
        MarkReachCell(y, x);
        break;
      default:
        break;
      }
    }
  const uint8_t command = CurrentCommand.CurrentPath[0];
  if ((WarKind == 5 || (WarKind >= 11 && WarKind <= 13) || WarKind == 15) && (command == 1 || command == 18))
    MarkOccludingStructures();
}

} // namespace zu
