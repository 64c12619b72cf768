// The server's echo of the other fighters' moves: 211 walks or leaps a player
// fighter to a cell, 212 an NPC fighter. The own fighter moves locally and is
// never moved here; 211 also looks at where the own fighter stands (the exit
// and goal cells of a few maps and contests) every time it arrives.
#include <cmath>
#include <string>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro_receive.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

void QueueMoveRaw(std::initializer_list<uint8_t> bytes) {
  std::string r;
  for (uint8_t b : bytes)
    r += static_cast<char>(b);
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
}

void ReceiveMovesLine(const std::string &text) { PrintSystemLine(text, 0); }

// The own fighter on its camp's exit cell of the supply maps 1750 and 1751,
// or on its camp's exit band of the fort battle on map 9601: the own client
// asks to leave, a client that shows someone else names them.
void CheckOwnExits(TRO_Fight &f) {
  const Human &own = f.Players[0];
  const bool ownClient = own.TypeId == BattleRoleId();
  const int32_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  if (scene == 1750 || scene == 1751) {
    const bool onExit = (own.Camp == 1 && own.CellY == 117 && own.CellX == 113) ||
                        (own.Camp == 2 && own.CellY == 38 && own.CellX == 67) ||
                        (own.Camp >= 3 && own.CellY == 70 && own.CellX == 54);
    if (onExit) {
      if (ownClient)
        QueueMoveRaw({49, 28, 5});
      else
        ReceiveMovesLine(own.Name + "传送至补给场");
    }
  }
  if (f.WarKind == 13 && f.BattleMap == 9601) {
    const bool onExit =
        InRange(own.CellX, 61, 70) && ((own.Camp == 1 && own.CellY == 85) || (own.Camp == 2 && own.CellY == 27));
    if (onExit) {
      if (ownClient)
        QueueMoveRaw({155, 27});
      else
        ReceiveMovesLine(own.Name + "逃离战场");
    }
  }
  if (f.WarKind == 11 && ownClient) {
    const bool onGoal =
        (own.Camp == 1 && own.CellY == f.GoalCell1Y && own.CellX == f.GoalCell1X && own.TypeId == f.GoalRoleId1) ||
        (own.Camp == 2 && own.CellY == f.GoalCell2Y && own.CellX == f.GoalCell2X && own.TypeId == f.GoalRoleId2);
    if (onGoal) {
      if (zu_MsgSender)
        zu_MsgSender->SendContestCommand(17, std::string());
      f.SetOwnBattleState(11);
      const int64_t index = (int64_t{f.Seed} + BattleRoleId()) % 200;
      f.RandomTableIndex = static_cast<uint8_t>(index < 0 ? index + 200 : index);
    }
  }
}

// The target cell of a move, refused before anything changes when the
// payload is too short to hold it or the cell lies off the grid.
void ReadTarget(const TRO_Fight &f, const std::string &payload, int32_t &row, int32_t &col) {
  if (payload.size() < 6)
    throw ERangeError("battle move of " + std::to_string(payload.size()) + " bytes");
  row = BattleByteAt(payload, 5);
  col = BattleByteAt(payload, 6);
  if (row > f.GridMax || col > f.GridMax)
    throw ERangeError("battle move to cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
}

// The walk of a fighter (side 1 players, 2 NPC fighters) from its cell to
// (row, col): the path, the facing, the new cell and the destination; a
// 7-byte payload also says how it leaps.
void StartWalk(TRO_Fight &f, Human &h, uint8_t side, int32_t index, uint8_t footprint, int32_t row, int32_t col,
               const std::string &payload) {
  const int32_t fromRow = h.CellY, fromCol = h.CellX;
  f.MarkMoveRange(fromRow, fromCol, h.Camp, h.MoveRange, 0);
  f.RemoveCampPresence(1, fromRow, fromCol, h.Camp, footprint);
  // A move onto the own cell keeps what the gauge has gathered.
  if (row != fromRow || col != fromCol)
    h.Gauge = 0;
  f.BuildMovePath(0, row, col, fromRow, fromCol, side, index);
  const BattleCell &to = f.Cell(row, col);
  const BattleCell &from = f.Cell(fromRow, fromCol);
  h.Facing = TRO_Fight::DirectionBetween(to.PixelX, to.PixelY, from.PixelX, from.PixelY, h.Facing);
  h.CellY = static_cast<uint8_t>(row);
  h.CellX = static_cast<uint8_t>(col);
  h.DestX = f.StandX(row, col);
  h.DestY = f.StandY(row, col);
  if (payload.size() == 7) {
    h.LeapMode = BattleByteAt(payload, 7);
    h.PathStart = 0;
    const double dx = h.DestX - h.StartX, dy = h.DestY - h.StartY;
    h.LeapLength = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
  }
  h.ActionState = 0;
  h.Action = 1;
  h.Standing = 0;
}

// A player with a formation effect of the own camp carries it along: the
// effect is lifted from the cells it lay on and laid around its cell.
void MoveFormationEffect(TRO_Fight &f, int32_t id) {
  const uint8_t ownCamp = f.Players[0].Camp;
  for (int32_t slot = 0; slot <= 249; ++slot) {
    Human &h = f.Players[slot];
    if (!h.Present || h.FighterId != id || h.ItemEffectArt == 0 || h.Camp != ownCamp)
      continue;
    const int32_t kind = h.ItemEffectArt / 100 - 4126;
    if (kind < 1 || kind > 4)
      throw ERangeError("formation effect " + std::to_string(h.ItemEffectArt));
    for (const Human::ZoneCell &z : h.ZoneCells) {
      if (z.Value == 0)
        continue;
      int32_t &counter = f.Cell(z.CellY, z.CellX).FormationEffects[static_cast<size_t>(kind - 1)];
      if (counter > 0)
        --counter;
    }
    f.LayFormationEffect(slot, kind);
    return;
  }
}

} // namespace

void ReceivePlayerMove(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  CheckOwnExits(f);
  int32_t row = 0, col = 0;
  ReadTarget(f, payload, row, col);
  // The lookup starts at slot 1: the own fighter has moved already.
  for (int32_t i = 1; i < f.PlayerCount && i <= 249; ++i) {
    Human &h = f.Players[i];
    if (!h.Present || h.FighterId != id)
      continue;
    StartWalk(f, h, 1, i, 0, row, col, payload);
    f.MoveCompanionToOwner(i);
    if (!h.Fallen)
      f.AddCampPresence(1, row, col, h.Camp, 0);
    f.FieldChanged = 1;
    break;
  }
  MoveFormationEffect(f, id);
}

void ReceiveNpcMove(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  const int32_t slot = NpcSlotOfId(id);
  Human &h = f.Npcs[slot];
  if (!h.Present || h.FighterId != id)
    return;
  int32_t row = 0, col = 0;
  ReadTarget(f, payload, row, col);
  StartWalk(f, h, 2, slot, h.Shape, row, col, payload);
  if (!h.Fallen)
    f.AddCampPresence(1, row, col, h.Camp, h.Shape);
  f.NpcArrived = 1;
}

} // namespace zu
