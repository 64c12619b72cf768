// Zones and special cells of the field.
#include "battle/engine/tro_fight.h"

namespace zu {

namespace {

// The first row of the safe zone; -1 when the battle has none.
int32_t SafeZoneStart(uint8_t warKind, int32_t map) {
  if (map >= 9606 && map <= 9613) {
    if (warKind != 5)
      return -1;
    switch (map) {
    case 9606:
      return 149;
    case 9607:
      return 153;
    case 9608:
    case 9612:
      return 151;
    case 9609:
    case 9613:
      return 152;
    default: // 9610, 9611
      return 147;
    }
  }
  if (warKind == 5 || warKind == 11 || warKind == 13 || warKind == 15)
    return 90;
  return -1;
}

} // namespace

bool TRO_Fight::IsInSafeZone(int32_t row) const {
  const int32_t start = SafeZoneStart(WarKind, BattleMap);
  return start >= 0 && row >= start;
}

bool TRO_Fight::IsInBufferZone(int32_t row) const {
  // The two rows in front of the safe zone and the safe zone itself.
  const int32_t start = SafeZoneStart(WarKind, BattleMap);
  return start >= 0 && row >= start - 2;
}

void TRO_Fight::ClipMoveMarkAtZones(int32_t row, int32_t col) {
  if (WarKind != 5 && WarKind != 11 && WarKind != 13)
    return;
  const Human &own = Players[0];
  BattleCell &cell = Cell(row, col);
  if ((own.Camp == 1 || own.TigerTally != 0) && !IsInBufferZone(own.CellY) && IsInBufferZone(row) &&
      cell.MoveMark == 1) {
    cell.MoveMark = 0;
    ZoneMoveRefused = 1;
  }
  if (own.Camp != 1 && !IsInSafeZone(own.CellY) && IsInSafeZone(row) && cell.MoveMark == 1) {
    cell.MoveMark = 0;
    ZoneMoveRefused = 1;
  }
}

bool TRO_Fight::IsHqBlockedCell(int32_t row, int32_t col) const {
  // TODO(TRO_Fight.IsHqBlockedCell): the blocked cells of the headquarters
  // maps.
  (void)row;
  (void)col;
  return false;
}

} // namespace zu
