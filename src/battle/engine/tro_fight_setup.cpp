// What the battle scene's load sets up: the cell positions and the NPC
// fighters' footprints.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::SetNpcFootprint(int32_t index) {
  Human &h = Npcs[index];
  if (h.TypeId >= 50001 && h.TypeId <= 50005) {
    h.BodyRows = h.BodyCols = 21;
    h.Shape = 4;
    h.ShapeDigit = 2;
    return;
  }
  switch (h.Shape) {
  case 3:
    h.BodyRows = 2;
    h.BodyCols = 2;
    break;
  case 4:
    h.BodyRows = 1;
    h.BodyCols = 1;
    break;
  case 5:
    h.BodyRows = 2;
    h.BodyCols = 1;
    break;
  case 8:
    h.BodyRows = 0;
    h.BodyCols = 7;
    break;
  case 9:
    h.BodyRows = 0;
    h.BodyCols = 2;
    break;
  default:
    h.BodyRows = h.BodyCols = 0;
    h.Shape = 0;
    break;
  }
}

void TRO_Fight::ComputeCellPositions() {
  ViewX = ViewY = 0;
  GridOriginX = MapWidth / 2 - 96;
  GridOriginY = -(MapHeight / 2);
  GridMax = static_cast<uint8_t>(MapHeight / 16 > 250 ? 250 : MapHeight / 16 < 0 ? 0 : MapHeight / 16);
  for (int32_t r = 0; r <= GridMax; ++r)
    for (int32_t c = 0; c <= GridMax; ++c) {
      BattleCell &cell = Cell(r, c);
      cell.BaseX = GridOriginX + 48 * (c - r);
      cell.BaseY = GridOriginY + 16 * (c + r);
      cell.PixelX = cell.BaseX + ViewX;
      cell.PixelY = cell.BaseY + ViewY;
    }
}

} // namespace zu

namespace zu {

void TRO_Fight::SetUpOnSceneLoad() {
  // TODO(TRO_Fight.InitCommandMenu, TRO_Fight.SetUpOwnFighter,
  // TRO_Fight.SetUpNpcFighters, TRO_Fight.PlaceFighters,
  // TRO_Fight.RememberRepeatCommand): the command menu, the own and NPC
  // fighters' set-up and their start cells.
  RecountFighters();
  ComputeCellPositions();
  CountFightersByCamp();
  RebuildFighterList();
  if (JoinMode != 5 && JoinMode != 6 && JoinMode != 8)
    RecountFighters();
  AddNpc.SetUpNpcCount = ExpectedNpcCount;
  SceneReady = 1;
}

} // namespace zu
