// The fighting itself: 215 starts a fighter's action (the server's echo of
// request 215, so that every client plays it), 216 reports the lives that
// followed, marks the fallen, keeps the own role's life in step and
// announces the money the battle brought.
#include <array>
#include <string>

#include "base/chat_out.h"
#include "base/errors.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro_receive.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr int32_t kFirstNpcId = 100000000;

// The first present player slot (the own one included) with that id; -1.
int32_t FindPlayerSlot(const TRO_Fight &f, int32_t id) {
  for (int32_t i = 0; i <= 249; ++i)
    if (f.Players[i].Present && f.Players[i].FighterId == id)
      return i;
  return -1;
}

// The action fields of a 215 record, in payload order; an action kind of 16
// is played as 3 by players.
void ReadActionFields(Human &h, const std::string &payload, bool player) {
  const uint8_t kind = BattleByteAt(payload, 5);
  h.Action = player && kind == 16 ? 3 : kind;
  h.ActionPhase = BattleByteAt(payload, 6);
  BattleByteAt(payload, 10); // the art id must be whole
  h.ArtId = BattleInt32At(payload, 7);
  h.RangeShape = BattleByteAt(payload, 11);
  h.ActionCellY = BattleByteAt(payload, 12);
  h.ActionCellX = BattleByteAt(payload, 13);
  h.TargetCellY = BattleByteAt(payload, 14);
  h.TargetCellX = BattleByteAt(payload, 15);
  h.Facing = BattleByteAt(payload, 16);
}

bool IsArenaMap(const TRO_Fight &f) {
  const int32_t group = f.BattleMap / 100;
  return f.WarKind == 14 && (group == 3802 || group == 3803 || group == 3809);
}

// The number the report shows (old life minus new, less the damage the
// screen has shown apart), the hit or heal flag and the twin-hit toggle.
void ApplyLife(TRO_Fight &f, Human &h, int32_t life, bool shownApart) {
  if (h.Life > life)
    h.HitFlag = 1;
  else if (h.Life < life)
    h.HealFlag = 1;
  h.TrailValue = h.Life - life;
  if (shownApart)
    for (int32_t j = 0; j <= 3; ++j)
      if (h.ShownDamageFlag[j] != 0) {
        h.TrailValue -= h.ShownDamage[j];
        h.ShownDamage[j] = 0;
      }
  h.Life = life;
  if (shownApart && life > h.MaxLife)
    h.MaxLife = life;
  h.TrailCounter = 1;
  if (h.TwinHitCode == 20) {
    h.TwinHitToggle = h.TwinHitToggle == 0 ? 1 : 0;
    if (h.TwinHitToggle == 0) {
      h.TwinHitCode = 0;
      if (const int32_t k = f.FindListedFighter(h.FighterId); k >= 0)
        f.Fighters[k].TwinHitCode = 0;
    }
  }
}

// War kind 26: a zero report does not kill, and the first NPC fighter that
// had the player as its target lets it go.
void ReleaseTargetOf(TRO_Fight &f, int32_t playerId) {
  const int32_t n = std::min(f.PlayerCount + f.NpcCount, 500);
  for (int32_t k = 0; k < n; ++k) {
    Human &e = f.Fighters[k];
    if (!e.Present || e.Fallen || e.Hidden != 0 || e.FighterId <= kFirstNpcId || e.TargetIndex < 0 ||
        e.TargetIndex >= n || f.Fighters[e.TargetIndex].TypeId != playerId)
      continue;
    e.TargetIndex = -1;
    e.TargetKind = 0;
    // The list is a copy: the NPC's own record lets go too, or its next
    // turn would keep the target.
    if (const int32_t slot = (e.FighterId % kFirstNpcId) / 100000; slot >= 0 && slot <= 249) {
      Human &npc = f.Npcs[slot];
      if (npc.FighterId == e.FighterId) {
        npc.TargetIndex = -1;
        npc.TargetKind = 0;
      }
    }
    return;
  }
}

// False when the report ends the whole message (a zero report in war kind
// 31).
bool ReportPlayerLife(TRO_Fight &f, int32_t slot, int32_t life) {
  Human &h = f.Players[slot];
  if (life == 0) {
    if (f.WarKind == 31)
      return false;
    if (f.WarKind == 26) {
      life = h.Life;
      ReleaseTargetOf(f, h.FighterId);
    }
  }
  if (h.Life > 0) {
    ApplyLife(f, h, life, true);
    f.MarkFighterDown(slot, 1);
  }
  if (slot == 0 && f.WarKind != 11 && f.WarKind != 13 && f.WarKind != 15) {
    if (zu_Role)
      zu_Role->Qi = life;
    if (Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr)
      man->QiValue = life;
  }
  f.LifeReported = 1;
  return true;
}

void ReportNpcLife(TRO_Fight &f, int32_t id, int32_t life) {
  const int32_t slot = NpcSlotOfId(id);
  Human &h = f.Npcs[slot];
  if (BattleDebugLinesOn(f.Players[0].FighterId))
    AppendBattleDebugLine(std::to_string(h.FighterId) + " " + std::to_string(life));
  if (!h.Present || h.FighterId != id || h.Life <= 0)
    return;
  ApplyLife(f, h, life, false);
  f.SyncGuardedStructure(slot, life);
  f.CheckNpcLowLife(slot);
  f.MarkFighterDown(slot, 2);
}

} // namespace

void ReceiveAction(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  if (id < kFirstNpcId) {
    const int32_t slot = FindPlayerSlot(f, id);
    if (slot < 0)
      return;
    Human &h = f.Players[slot];
    if (IsArenaMap(f))
      ++h.ArenaCount;
    if (h.HitAnimation[0] != 0)
      h.HitAnimation[1] = 1;
    if (slot != 0)
      h.ActionState = 0;
    ReadActionFields(h, payload, true);
    return;
  }
  const int32_t slot = NpcSlotOfId(id);
  Human &h = f.Npcs[slot];
  if (!h.Present || h.FighterId != id)
    return;
  h.ActionState = 0;
  ReadActionFields(h, payload, false);
  // The NPC has spent its turn.
  h.Gauge = 0;
}

void ReceiveLifeReports(TRO_Fight &f, const std::string &payload) {
  if (payload.empty())
    return;
  // Only whole 8-byte records count.
  const std::size_t records = (payload.size() - 1) / 8;
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t at = 2 + 8 * r;
    const int32_t id = BattleInt32At(payload, at);
    const int32_t life = BattleInt32At(payload, at + 4);
    if (id < kFirstNpcId) {
      const int32_t slot = FindPlayerSlot(f, id);
      if (slot >= 0 && !ReportPlayerLife(f, slot, life))
        return;
    } else {
      ReportNpcLife(f, id, life);
    }
  }
  Human &own = f.Players[0];
  const uint32_t start = static_cast<uint32_t>(own.StartMoney);
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  if (start > 0 && start < money && !own.Fallen) {
    PrintSystemLine("得到金钱" + std::to_string(money - start) + "两", 0);
    own.StartMoney = static_cast<int32_t>(money);
  }
  const bool quiet = f.WarKind == 5 || f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 ||
                     (f.BattleMap >= 9601 && f.BattleMap <= 9603);
  if (!quiet)
    f.RosterChanged = 1;
}

} // namespace zu
