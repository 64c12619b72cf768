// The timing messages: the action interval and move range of every fighter
// (213), the go-ahead of a synchronised battle (198) and the own full gauge
// (223).
#include <memory>

#include "base/code_sets.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "battle/engine/tro_timers.h"
#include "battle/tro_receive.h"
#include "data/session/stage_session.h"
#include "items/rules/zu_battlechecks.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The values of a player: its per-battle timers, then the war kind's fixed
// values or the record's.
void SetPlayerTiming(TRO_Fight &f, int32_t slot, uint8_t interval, uint8_t range) {
  Human &h = f.Players[slot];
  TakePickedUnit(h);
  h.ActionInterval = interval;
  h.GaugeCarry = 0;
  h.BaseInterval = interval;
  // Haste: the own fighter acts at once and the role keeps the interval.
  if (zu_Role && zu_Role->hasteFlag && h.TypeId == BattleRoleId()) {
    zu_Role->savedActionInterval = interval;
    h.ActionInterval = 1;
  }
  if (!h.MarkPicture)
    h.MarkPicture = std::make_shared<TJImage>("014");
  h.HintTimer = std::make_shared<JTime>();
  auto gun = std::make_shared<JTime>();
  gun->MarkStart();
  gun->Created = gun->EffectStart = BattleNow();
  gun->EffectSeconds = 5;
  h.GunTimer = gun;

  if (f.WarKind == 5 && (h.HqRank == 1 || h.HqRank == 2)) {
    h.ActionInterval = h.IntervalBackup = 45;
    h.MoveRange = 6;
  } else if (f.WarKind == 11) {
    h.ActionInterval = h.IntervalBackup = 20;
    // The move range would be the last byte of the unit type's famous-fight
    // entry; the records of that table are not defined, so the record's own
    // value stands.
    h.MoveRange = range;
  } else if (f.WarKind == 15) {
    h.ActionInterval = h.IntervalBackup = 20;
    h.MoveRange = 4;
    h.MaxLife = 1000;
  } else if (f.WarKind == 13) {
    // A squad member plays its unit; anyone else keeps its move range.
    if (TakeSquadUnit(h)) {
      h.ActionInterval = h.IntervalBackup = 20;
      if (const Eminent_Fight *unit = EminentUnit(h.UnitType)) {
        h.MoveRange = unit->Speed;
        h.MaxLife = unit->HitPoints;
      }
    }
  } else {
    h.MoveRange = range;
    // Carrying the heavy item halves the move range; the stage controller
    // keeps the whole one.
    if (slot == 0 && h.FighterId == OwnCharacterId() && StageSession() && StageSession()->battleItemActive) {
      StageSession()->battleItemSpeed = range;
      if (h.MoveRange > 1)
        h.MoveRange = static_cast<uint8_t>(h.MoveRange / 2);
    }
  }
  if (slot == 0 && h.GaugeTimer)
    h.GaugeTimer->Restart();
}

void SetNpcTiming(TRO_Fight &f, int32_t slot, uint8_t interval, uint8_t range) {
  Human &h = f.Npcs[slot];
  h.ActionInterval = interval;
  h.MoveRange = range;
  const int32_t type = h.FighterId % 100000;
  const uint8_t war = f.WarKind;
  if (war == 14 && InRange(type, 60718, 60723))
    h.ActionInterval = 1;
  if (war == 24 && InRange(type, 60681, 60695))
    h.ActionInterval = 1;
  if (war == 15 && (InRange(type, 41391, 41393) || InRange(type, 44003, 44007) || InRange(type, 44016, 44018)))
    h.MaxLife = 100000;
  if (war == 29 && type == 60991)
    h.ActionInterval = 24;
  OwnedNpcMaxLife(h);
  if (war == 13) {
    const auto reach = [&h](uint8_t move, uint8_t art) {
      h.MoveRange = move;
      h.ArtRange = art;
    };
    if (InRange(type, 58058, 58059) || InRange(type, 58128, 58135))
      reach(6, 6);
    else if (InRange(type, 58066, 58072))
      reach(5, 6);
    else if (InRange(type, 58088, 58097))
      reach(5, 5);
  }
  if (war == 3 && InRange(f.BattleMap, 19002, 19003)) {
    f.BuildNpcAiProfile(slot);
    h.AiProfile = f.AiProfiles[slot];
  }
  if (h.GaugeTimer)
    h.GaugeTimer->Restart();
}

} // namespace

void ReceiveActionTiming(TRO_Fight &f, const std::string &payload) {
  const int32_t count = BattleWordAt(payload, 1);
  for (int32_t k = 0; k < count; ++k) {
    const std::size_t at = 3 + static_cast<std::size_t>(k) * 6;
    // The records the count announces beyond the payload read id 0, which
    // no fighter has: the message ends with the payload.
    if (at > payload.size())
      break;
    const int32_t id = BattleInt32At(payload, at);
    if (id <= 0)
      continue;
    if (id < 100000000) {
      for (int32_t i = 0; i < f.FighterCapacity; ++i) {
        const Human &h = f.Players[i];
        if (h.Present && h.FighterId == id) {
          SetPlayerTiming(f, i, BattleByteAt(payload, at + 4), BattleByteAt(payload, at + 5));
          break;
        }
      }
    } else {
      const int32_t slot = NpcSlotOfId(id);
      const Human &h = f.Npcs[slot];
      if (h.Present && h.FighterId == id)
        SetNpcTiming(f, slot, BattleByteAt(payload, at + 4), BattleByteAt(payload, at + 5));
    }
  }
}

void ReceiveGoAhead(TRO_Fight &f) {
  Human &own = f.Players[0];
  if (own.FighterId != OwnCharacterId())
    return;
  if (IsSyncBattleMode())
    own.GoAhead = 1;
  own.ActionInterval = 1;
  if (f.WarKind == 15)
    own.Action = 0;
}

void ReceiveGaugeFull(TRO_Fight &f) { f.Players[0].Gauge = 43; }

} // namespace zu
