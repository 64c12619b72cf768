// The move decision of an NPC fighter: how far it really goes towards the
// cell its turn wants, within its move range, around its own camp and the
// cells the war kind's zones forbid; then the committed move with its step
// path, presence and request. Also the links between a companion and its
// owner that the moves and the joins use.
#include <algorithm>

#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "data/tables/zu_npctable.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// Without the manager or the own character the scene is 0, which matches none of the scene rules
// in NpcMustStay.
int32_t FightNpcMoveOwnScene() {
  const Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  return man ? man->Scene : 0;
}

// An NPC with no owner, a modest table record and no special type: it may
// give up a long way sooner and then waits for a full gauge again.
bool IsPlainNpc(const Human &n) {
  if (n.OwnerId != 0 || n.TypeId == 50001 || n.TypeId == 38179)
    return false;
  // An NPC without a table record counts as plain. Offset 125 is the level of the first art, as
  // ChooseNpcArt reads it.
  const NpcTableRecord *r = NpcRecordAtRow(n.NpcTableIndex);
  return !r || (r->u32(73) < 1000000 && r->u16(125) < 100);
}

// 4 chances in 5.
bool MostTimes() { return Random(5) != 0; }

} // namespace

// The last veto on a cell that DecideNpcMove has already found passable and near enough; true
// keeps the NPC where it is. The cell of its fighter target is refused first, then the rules of
// the war kind, then those shared by several kinds.
bool TRO_Fight::NpcMustStay(int32_t index, int32_t ty, int32_t tx) {
  const Human &n = Npcs[index];
  const int32_t t = n.TypeId, ny = n.CellY, nx = n.CellX;
  if ((n.TargetKind == 1 || n.TargetKind == 2) && IsCombinedIndex(n.TargetIndex)) {
    const Human &e = Fighters[n.TargetIndex];
    if (e.CellY == ty && e.CellX == tx)
      return true;
  }
  switch (WarKind) {
  case 14:
    if (OneOf(BattleMap, 430200, 460000, 480200) && t != 58120 && IsNpcBlockedCellA(ty, tx))
      return true;
    if (OneOf(BattleMap, 645500, 645600, 819100) && IsNpcBlockedCellB(ty, tx))
      return true;
    break;
  case 19: {
    if (IsHeroNpcBlockedCell(ty, tx))
      return true;
    const int32_t scene = FightNpcMoveOwnScene();
    // In these two scenes one NPC type each is held to a side of the field: 60850 may not go past
    // row 52, 60851 may not go below row 68.
    if ((scene == 17128 && t == 60850 && ty > 52) || (scene == 17129 && t == 60851 && ty < 68))
      return true;
    break;
  }
  case 26:
    if (IsBarrierCell(ty, tx))
      return true;
    break;
  case 5:
    if (InRange(BattleMap, 9606, 9613)) {
      if (IsHqBlockedCell(ty, tx))
        return true;
      // Only a step to a higher row is refused, so a companion already in the buffer zone can
      // still leave it towards lower rows.
      if (n.Camp == 3 && t == 38179 && InRange(n.OwnerId, 1, 99999999) && IsInBufferZone(ty) && ty > ny)
        return true;
    }
    break;
  default:
    break;
  }
  if (OneOf(WarKind, 5, 11, 13, 15) || InRange(BattleMap, 9601, 9603)) {
    // Refuses only steps towards higher rows, so an NPC standing in the zone can move out.
    if (IsInSafeZone(ty) && ty > ny)
      return true;
    const bool siege = OneOf(t, 44001, 44002, 44008);
    if (siege || InRange(t, 47001, 49999)) {
      // Slows the advance instead of stopping it. A camp 1 NPC at row 80 heading for row 78 is
      // held in four turns of five, but from row 85 on it moves freely; the other camps are held
      // the same way when they go up from rows above 35.
      if (n.Camp == 1 && ny < 85 && ty < ny && MostTimes())
        return true;
      if (n.Camp != 1 && ny > 35 && ty > ny && MostTimes())
        return true;
    }
    // Siege types with a structure as target do not shuffle about: a step of one cell or less is
    // refused.
    if (siege && n.TargetKind == 3 && CellDistance(ty, tx, ny, nx) <= 1)
      return true;
    if (n.OwnerIndex >= 0 && n.OwnerIndex <= 249 && n.Camp == 1 && IsInBufferZone(ty))
      return true;
  }
  return false;
}

// Draws a cell on the way to the wanted one, lets the special rules replace it, and tests it;
// after too many tries or a veto the NPC stays. The gauge and action are set in either case, but
// position, path and request follow only for a standing NPC.
void TRO_Fight::DecideNpcMove(int32_t index, uint8_t wantY, uint8_t wantX) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  const int32_t ny = n.CellY, nx = n.CellX, m = n.MoveRange;
  MarkMoveRange(ny, nx, n.Camp, m, 0);
  int32_t ty = wantY, tx = wantX;
  const int32_t far = CellDistance(ny, nx, ty, tx);
  // The span of the draw. A move range of 7 is cut to 4 when the goal is 5 cells away and used in
  // full when it is 8 away; ranges below 5 are never cut.
  const int32_t r = far > 6 || m < 5 ? m : 4;
  const bool plain = IsPlainNpc(n);
  const bool lineUp = n.RangeShape != 0 && n.RangeShape != 5 && n.TargetKind == 1 && IsCombinedIndex(n.TargetIndex);
  int32_t attempts = 0;
  bool forced = false;
  bool accepted = false;
  while (true) {
    int32_t cy = ty, cx = tx;
    // A shaped NPC redraws up to 11 times for a cell in the row or column of its target; the
    // others take the first draw.
    for (int32_t draw = 0; draw < 11; ++draw) {
      // Random(r) gives 0 to r - 1, so a draw may leave an axis unchanged. The next try starts
      // from the cell of the last one, so such an axis then stays on the NPC's own row or column
      // unless a special rule moves it.
      cx = tx < nx ? nx - Random(r) : tx > nx ? nx + Random(r) : tx;
      cy = ty < ny ? ny - Random(r) : ty > ny ? ny + Random(r) : ty;
      if (!lineUp || cx == Fighters[n.TargetIndex].CellX || cy == Fighters[n.TargetIndex].CellY)
        break;
    }
    // Subtracting the draw can go below 0 near the edge of the field.
    ty = std::max(cy, 0);
    tx = std::max(cx, 0);
    if (WarKind == 5 && OneOf(t, 47001, 48001, 49001) && (RallyCellY != 0 || RallyCellX != 0) &&
        CellDistance(RallyCellY, RallyCellX, ny, nx) <= r) {
      ty = RallyCellY;
      tx = RallyCellX;
    }
    FleeingNpcDestination(index, forced, ty, tx);
    if (WarKind == 8 && InRange(t, 50001, 50005))
      LargeFighterGoal(index, ty, tx);
    // Owned NPCs of these types follow their owner: in mode 5 to the cell in front of it, in modes
    // 4, 6 and 7 to an open cell found from its position. If that cell is out of range the drawn
    // one stands.
    if (InRange(t, 43002, 43999) && n.OwnerId != 0 && n.OwnerIndex >= 0 && n.OwnerIndex <= 249) {
      const Human &owner = Players[n.OwnerIndex];
      int32_t sy = owner.CellY, sx = owner.CellX;
      if (n.AiMode == 5) {
        NeighbourInDirection(owner.Facing, sy, sx);
        if (CellDistance(sy, sx, ny, nx) <= r && sy != ny && sx != nx) {
          ty = sy;
          tx = sx;
        }
      } else if (OneOf(n.AiMode, 4, 6, 7)) {
        FindOpenCell(index, sy, sx);
        if (CellDistance(sy, sx, ny, nx) <= r) {
          ty = sy;
          tx = sx;
        }
      }
    }
    // A count above 3 means stay, whatever the last draw was. A plain NPC with a long way to go
    // adds 0 to 2 each time, so it can give up on its second try (3, then 4). A forced cell ends
    // the first pass with 3 at most and is never lost this way.
    attempts += 1;
    if (far > 5 && plain)
      attempts += Random(3);
    accepted = IsPassable(ty, tx) && Cell(ty, tx).MoveCost <= m && PresenceOf(ty, tx, n.Camp) <= m;
    if (accepted || forced || attempts > 3)
      break;
  }
  // A wanted cell off the grid (a forced one may be) is never entered.
  bool stay = attempts > 3 || !IsGridCell(ty, tx) || ty > GridMax || tx > GridMax;
  if (!stay && NpcMustStay(index, ty, tx))
    stay = true;
  if (stay) {
    ty = ny;
    tx = nx;
  }
  if (ty == ny && tx == nx) {
    n.Gauge = far > 5 && plain ? 0 : 43;
  } else {
    n.Gauge = 0;
    n.Action = 1;
  }
  // An NPC still on its way keeps its cell and destination; only the gauge and action above have
  // changed.
  if (n.Standing != 1)
    return;
  n.NextFacing =
      DirectionBetween(Cell(ty, tx).PixelX, Cell(ty, tx).PixelY, Cell(ny, nx).PixelX, Cell(ny, nx).PixelY, n.Facing);
  n.DestX = StandX(ty, tx);
  n.DestY = StandY(ty, tx);
  // The presence is taken off the old cell before CellY and CellX change and put back below for
  // the cell the NPC ends on, so each removal has its counterpart, also when it stays.
  RemoveCampPresence(1, ny, nx, n.Camp, n.Shape);
  if (ty != ny || tx != nx) {
    BuildMovePath(0, ty, tx, ny, nx, 2, index);
    n.CellY = static_cast<uint8_t>(ty);
    n.CellX = static_cast<uint8_t>(tx);
    n.Facing = n.NextFacing;
    // The own companion carries the own fighter with it, and the move is reported as the player's
    // with request 211; other NPCs use 212.
    if (t == 38179 && n.OwnerId == Players[0].FighterId) {
      OwnFighterToNpcCell(index);
      // The own fighter's move request names the cell it now stands on.
      SendBattleCommand(211, Players[0].CellY, Players[0].CellX);
    } else {
      SendBattleCommand(212, 1, index);
    }
  }
  AddCampPresence(1, n.CellY, n.CellX, n.Camp, n.Shape);
  NpcArrived = 1;
  n.Standing = 0;
}

// Replaces the goal of DecideNpcMove in war kind 8. Types 50004 and 50005 get only their row fixed
// and keep the drawn column.
void TRO_Fight::LargeFighterGoal(int32_t index, int32_t &ty, int32_t &tx) {
  if (WarKind != 8)
    return;
  const Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  // Large fighters keep to their row and only shift along it towards their
  // target.
  ty = n.CellY;
  if (!InRange(t, 50001, 50003))
    return;
  int32_t row = 0, col = 0;
  if (n.TargetIndex == -1 || n.TargetKind == 3 || !TargetCellOf(n.TargetKind, n.TargetIndex, row, col))
    return;
  const bool object = n.TargetKind == 4;
  if (t == 50001 || t == 50003) {
    // With a target in column 30, type 50001 heads for column 38 and 50003 for column 33.
    tx = col + (t == 50001 ? 8 : 3);
  } else if (n.CellY >= 37 || object) {
    // Type 50002 stands right of its target from row 37 on or against a fort object, otherwise
    // left of it. If the left cell would have a negative column, the drawn column stays.
    tx = col + 8;
  } else if (col - 8 >= 0) {
    tx = col - 8;
  }
}

// Ties a companion to the player whose TypeId equals its OwnerId, in both directions, and sets it
// on that player's cell. One of the pair is then hidden: the fighter for the own companion, which
// also takes over its speed and range, or the companion for everyone else.
void TRO_Fight::LinkCompanion(int32_t index) {
  Human &c = Npcs[index];
  if (c.TypeId != 38179)
    return;
  for (int32_t j = 0; j < PlayerCount && j < 250; ++j) {
    Human &p = Players[j];
    if (p.TypeId != c.OwnerId)
      continue;
    c.OwnerIndex = j;
    p.CompanionIndex = index;
    c.CellY = p.CellY;
    c.CellX = p.CellX;
    break;
  }
  Human &own = Players[0];
  if (c.OwnerId == own.FighterId) {
    c.ActionInterval = own.ActionInterval;
    c.MoveRange = own.MoveRange;
    own.Hidden = 1;
  } else {
    c.Hidden = 1;
  }
}

// The own fighter takes over gauge, cell and facing before the link is cut. OwnerId is cleared
// last because the test on it decides whether the own fighter has to reappear.
void TRO_Fight::UnlinkCompanion(int32_t index) {
  Human &c = Npcs[index];
  Human &own = Players[0];
  if (c.OwnerId == own.FighterId) {
    // The own fighter comes back where its companion stood.
    c.Hidden = 1;
    own.Hidden = 0;
    own.Gauge = c.Gauge;
    own.CellY = c.CellY;
    own.CellX = c.CellX;
    own.Facing = c.Facing;
    own.PosX = c.PosX;
    own.PosY = c.PosY;
    own.DestX = StandX(own.CellY, own.CellX);
    own.DestY = StandY(own.CellY, own.CellX);
    // While hidden the own fighter was not the one moving, so its presence is added at the
    // companion's last cell.
    AddCampPresence(1, own.CellY, own.CellX, own.Camp, 0);
  }
  // An unlinked companion has OwnerIndex -1, which must not be used on Players.
  if (c.OwnerIndex != -1)
    Players[c.OwnerIndex].CompanionIndex = -1;
  c.OwnerIndex = -1;
  c.OwnerId = 0;
}

// Sets the companion's cell and destination to the owner's but leaves PosX and PosY alone, whereas
// OwnFighterToNpcCell sets position and destination together.
void TRO_Fight::MoveCompanionToOwner(int32_t player) {
  const Human &p = Players[player];
  const int32_t index = p.CompanionIndex;
  if (index == -1 || !Npcs.inRange(index) || Npcs[index].TypeId != 38179)
    return;
  Human &c = Npcs[index];
  c.CellY = p.CellY;
  c.CellX = p.CellX;
  c.Facing = p.Facing;
  c.DestX = StandX(c.CellY, c.CellX);
  c.DestY = StandY(c.CellY, c.CellX);
  c.Action = 1;
  c.Standing = 0;
}

// Moves the own fighter at once, without a path of its own. DecideNpcMove calls it after the
// companion's cell has changed and before the request that reads the own cell.
void TRO_Fight::OwnFighterToNpcCell(int32_t index) {
  const Human &c = Npcs[index];
  Human &own = Players[0];
  own.PosX = own.DestX = StandX(c.CellY, c.CellX);
  own.PosY = own.DestY = StandY(c.CellY, c.CellX);
  own.CellY = c.CellY;
  own.CellX = c.CellX;
  own.Facing = c.Facing;
}

} // namespace zu
