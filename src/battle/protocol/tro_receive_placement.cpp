// Fighters placed, leaving and their status values: single status values
// (225), a fighter put on a cell (227), a joint attack (229), a fighter
// leaving the battle (230), facings (231) and the tiger tally (245).
#include "base/code_sets.h"
#include "base/errors.h"
#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "battle/tro_receive.h"
#include "data/tables/art_lookup.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr int32_t kPlacementNpcIdBase = 100000000;

void RaiseFieldFlags(TRO_Fight &f) { f.FieldChanged = f.RosterChanged = f.CampsChanged = 1; }

// The status index (0-27) and the value the word carries (word - 30,000,
// which must fit a signed 16-bit value).
void StatusOf(const std::string &payload, std::size_t at, int32_t &index, int16_t &value) {
  index = BattleByteAt(payload, at + 4);
  if (index > 27)
    throw ERangeError("status index " + std::to_string(index));
  const int32_t v = static_cast<int32_t>(BattleWordAt(payload, at + 5)) - 30000;
  if (v > 32767)
    throw ERangeError("status value " + std::to_string(v));
  value = static_cast<int16_t>(v);
}

} // namespace

void ReceiveStatusValues(TRO_Fight &f, const std::string &payload) {
  for (std::size_t k = 0; k < payload.size() / 7; ++k) {
    const std::size_t at = 7 * k + 1;
    const int32_t id = BattleInt32At(payload, at);
    int32_t index = 0;
    int16_t value = 0;
    if (id < kPlacementNpcIdBase) {
      const int32_t i = FindPlayerSlot(f, id, f.FighterCapacity, true);
      if (i < 0)
        continue;
      StatusOf(payload, at, index, value);
      f.Players[i].Status[index] = value;
      Human &own = f.Players[0];
      // Confusion over while the own companion fights in the automatic mode:
      // the own fighter goes back to its camp.
      if (index == 10 && value == 0 && f.AutoMode && own.CompanionIndex != -1 && f.Npcs.inRange(own.CompanionIndex) &&
          f.Npcs[own.CompanionIndex].TypeId == 38179) {
        own.Camp = own.SavedCamp;
        SendBattleCommand(214, 0, 0);
        f.AutoMode = 0;
      }
      if (id == own.FighterId && zu_Role)
        zu_Role->Conditions[index] = value;
      f.LifeReported = 1;
      continue;
    }
    const int32_t slot = FindNpcSlot(f, id);
    if (slot < 0 || f.WarKind == 9)
      continue;
    Human &n = f.Npcs[slot];
    if (InRange(n.TypeId, 57000, 57038))
      continue;
    StatusOf(payload, at, index, value);
    n.Status[index] = value;
  }
}

void ReceivePlacement(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  // The cell is checked before the fighter leaves its old one.
  const uint8_t row = BattleByteAt(payload, 5), col = BattleByteAt(payload, 6), facing = BattleByteAt(payload, 7);
  if (!TRO_Fight::IsGridCell(row, col))
    throw ERangeError("placement on cell " + std::to_string(row) + "," + std::to_string(col));
  const auto place = [&](Human &h, uint8_t shape) {
    f.RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, shape);
    h.CellY = row;
    h.CellX = col;
    h.Facing = facing;
    h.PosX = h.DestX = f.StandX(row, col);
    h.PosY = h.DestY = f.StandY(row, col);
    if (!h.Fallen)
      f.AddCampPresence(1, row, col, h.Camp, shape);
  };
  if (id < kPlacementNpcIdBase) {
    const int32_t i = FindPlayerSlot(f, id, f.FighterCapacity, true);
    if (i >= 0) {
      Human &h = f.Players[i];
      h.Hidden = 0;
      place(h, 0);
      if (f.WarKind == 20 && id == OwnCharacterId()) {
        f.ViewSub = {3508, 92};
        f.ViewX = -1400;
      }
    }
  } else if (const int32_t slot = FindNpcSlot(f, id); slot >= 0) {
    Human &n = f.Npcs[slot];
    place(n, n.Shape);
    n.Present = 1;
  }
  RaiseFieldFlags(f);
}

void ReceiveJointAttack(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  const int32_t i = FindPlayerSlot(f, id, f.PlayerCount, false);
  if (i < 0)
    return;
  // The joint attack's light; one already playing goes on.
  StartBattleCooperateLight();
  Human &h = f.Players[i];
  h.CoopArt = BattleWordAt(payload, 5) * 100 + 1;
  h.CoopArtName = ArtNameOr(h.CoopArt, std::string());
  h.CoopParam1 = BattleByteAt(payload, 7);
  h.CoopParam2 = BattleByteAt(payload, 8);
}

void ReceiveLeaving(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  bool reenterMap = false;
  if (id < kPlacementNpcIdBase) {
    const int32_t i = FindPlayerSlot(f, id, f.FighterCapacity, true);
    if (i >= 0) {
      Human &h = f.Players[i];
      if (id == OwnCharacterId() && RO)
        RO->SavedOwnFighter = h;
      if (h.FormationArt != 0)
        f.DissolveFormation(i);
      if (h.Camp == f.Players[0].Camp && !h.Fallen)
        f.LiftFormationEffect(i);
      f.AddFallMark(1, i);
      h.Present = 0;
      // The camp it stood with: a watcher's camp changes below, and its
      // presence must leave the cell all the same.
      const uint8_t camp = h.Camp;
      if (i == 0) {
        f.EndCode = 1;
        if (payload.size() > 4) {
          // The own fighter stays on as a watcher.
          h.Present = 1;
          f.EndCode = 0;
          h.Hidden = 1;
          h.Camp = 0;
          f.JoinMode = 6;
          f.SetOwnBattleState(0);
          f.PrevBattleState = 0;
          f.ReportClock.Restart();
        }
      }
      f.RemoveCampPresence(1, h.CellY, h.CellX, camp, 0);
      h.TigerTally = h.Kind28Flag = 0;
      h.DestX = h.DestY = 0;
      h.CellY = h.CellX = 0;
      h.PosX = h.PosY = 0;
      h.HqRank = 0;
      f.SendStateNow = 1;
      const bool watchedKind = f.WarKind == 6 || f.WarKind == 10 || f.WarKind == 18 || f.WarKind == 32;
      reenterMap = id == BattleRoleId() && f.JoinMode == 6 && watchedKind;
    }
  } else if (const int32_t slot = FindNpcSlot(f, id); slot >= 0) {
    Human &n = f.Npcs[slot];
    f.AddFallMark(2, slot);
    n.Present = 0;
    f.RemoveCampPresence(1, n.CellY, n.CellX, n.Camp, n.Shape);
    if (n.TypeId == 38179)
      f.UnlinkCompanion(slot);
    n.DestX = n.DestY = 0;
    n.CellY = n.CellX = 0;
    n.PosX = n.PosY = 0;
  }
  f.RecountFighters();
  f.CountFightersByCamp();
  RaiseFieldFlags(f);
  // Last: going back to the map ends the battle state.
  if (reenterMap && zu_SceneCtrl)
    zu_SceneCtrl->RestoreSceneAfterBattle();
}

void ReceiveFacings(TRO_Fight &f, const std::string &payload) {
  for (std::size_t k = 0; k < payload.size() / 5; ++k) {
    if (Human *h = FindBattleFighter(f, BattleInt32At(payload, 5 * k + 1)))
      h->Facing = BattleByteAt(payload, 5 * k + 5);
  }
}

void ReceiveTigerTally(TRO_Fight &f, const std::string &payload) {
  const int32_t i = FindPlayerSlot(f, BattleInt32At(payload, 1), f.PlayerCount, false);
  if (i >= 0)
    f.Players[i].TigerTally = 1;
}

} // namespace zu
