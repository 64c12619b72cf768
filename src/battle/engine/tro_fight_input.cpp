// The field's own input: presses, pointer moves and releases on the battle
// field.
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"

namespace zu {

void TRO_Fight::HandleFieldClick(int32_t button, int32_t x, int32_t y) {
  // TODO(TRO_Fight.HandleFieldClick): commands, targets and moves by click.
  (void)button;
  MouseX = x;
  MouseY = y;
}

void TRO_Fight::HandleFieldMouseMove(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  int32_t row = 0, col = 0;
  TRO::PointToDiamondCell(x, y, ViewX, ViewY, MapWidth, MapHeight, row, col);
  if (row >= 0 && col >= 0 && row <= GridMax && col <= GridMax) {
    MouseCellY = static_cast<uint8_t>(row);
    MouseCellX = static_cast<uint8_t>(col);
  }
  // TODO(TRO_Fight.HandleFieldMouseMove): the pending command under the
  // pointer and the range marks that follow it.
}

void TRO_Fight::HandleFieldMouseUp(int32_t button, int32_t x, int32_t y) {
  // TODO(TRO_Fight.HandleFieldMouseUp): the end of a command button drag.
  (void)button;
  (void)x;
  (void)y;
}

} // namespace zu
