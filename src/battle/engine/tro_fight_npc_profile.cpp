// The NPC fighters' behaviour records: ranges and switches built from the
// NPC type's table record, fixed adjustments of types, war kinds and maps,
// and the action mode's overrides.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/code_sets.h"
#include "battle/engine/tro_fight.h"
#include "data/tables/zu_npctable.h"

namespace zu {

namespace {

// Bytes 0-12 of a profile, in order.
void SetProfile(NpcAiProfile &p, uint8_t search, uint8_t wander, uint8_t reach, uint8_t stationary, uint8_t passive,
                uint8_t mayTarget, uint8_t pursuit) {
  p[NpcAi::SearchRange] = search;
  p[NpcAi::MayWander] = wander;
  p[NpcAi::ActionReach] = reach;
  // With 0 StartNpcAction draws between the basic attack and an art.
  p[NpcAi::PreferredAction] = 0;
  p[NpcAi::Stationary] = stationary;
  p[NpcAi::Passive] = passive;
  p[6] = 0;
  p[7] = 0;
  p[NpcAi::MayTarget] = mayTarget;
  // Gate 0 lets the NPC act without having been hit first.
  p[NpcAi::ActionGate] = 0;
  p[NpcAi::PursuitRange] = pursuit;
  p[NpcAi::HoldPosition] = 0;
  p[12] = 100;
}

// The row of the type rules that holds first; false when none does.
bool ApplyTypeRule(const TRO_Fight &f, Human &h, NpcAiProfile &p) {
  // The branches are tested in order and only one applies, so ranges with an exception depend on
  // it: 44008 is left out of the long range 44003 to 44999 and gets its own row further down. A
  // rule changes only the bytes it names; the others keep what BuildNpcAiProfile has set so far.
  const int32_t t = h.TypeId;
  auto set = [&](std::initializer_list<std::pair<int, uint8_t>> values) {
    for (auto [k, v] : values)
      p[static_cast<size_t>(k)] = v;
  };
  using namespace NpcAi;
  if (InRange(t, 39035, 39037)) {
    set({{MayTarget, 0}, {ActionGate, 1}});
    // The one value here that belongs to the fighter and not to its profile.
    h.MoveRange = 2;
  } else if (t == 42102 || t == 60882) {
    set({{Stationary, 1}, {Passive, 1}});
  } else if ((InRange(t, 44003, 44999) && t != 44008) || InRange(t, 41391, 41399)) {
    set({{Stationary, 1}, {ActionReach, 17}});
  } else if (t == 60272 || t == 60318 || t == 60319 || InRange(t, 60324, 60326)) {
    set({{MayWander, 1}, {SearchRange, 60}, {ActionReach, 5}, {PursuitRange, 30}, {12, 100}});
  } else if (InRange(t, 60450, 60455)) {
    set({{ActionReach, 5}});
  } else if (InRange(t, 60328, 60332) || t == 60445 || InRange(t, 60677, 60680)) {
    set({{SearchRange, 1},
         {MayWander, 0},
         {ActionReach, 0},
         {Passive, 1},
         {MayTarget, 0},
         {Stationary, 1},
         {PursuitRange, 1}});
  } else if (InRange(t, 40117, 40122)) {
    // A horse without an owner keeps the profile built so far; with one it stands still and acts
    // only once it has been hit.
    if (h.OwnerId != 0)
      set({{Stationary, 1}, {ActionReach, 2}, {ActionGate, 1}});
  } else if (t == 38520) {
    // The reach follows the own character's level of the last art of the
    // special attack's list.
    const TableStructure &c = f.Commands[3];
    // ArtCount is also the index of the last art, since the list is read from entry 1; a count
    // above 16 reads entry 16.
    const int32_t art = c.Arts[std::min<int32_t>(c.ArtCount, 16)].ArtId;
    set({{ActionReach, TRO_Fight::ReachTier(RoleSkillLevel(static_cast<uint16_t>(art)), 0)}});
  } else if (t == 38179) {
    set({{ActionReach, 1}, {SearchRange, 30}});
  } else if (t == 38286) {
    set({{ActionReach, 2}, {SearchRange, 30}});
  } else if (t == 39783) {
    set({{ActionReach, 6}, {SearchRange, 30}, {Stationary, 1}});
  } else if (t == 60236 || t == 60237) {
    // The same condition as in OverrideNpcTarget, which turns these types towards their owner.
    // Being passive, they follow it without starting an action.
    if (h.FaceLikeOwner == 0)
      set({{ActionReach, 1}, {SearchRange, 30}, {Passive, 1}});
  } else if (t == 60444) {
    set({{ActionReach, 1}, {SearchRange, 30}, {Passive, 1}});
  } else if (t == 60442 || t == 60443) {
    set({{ActionReach, 8}, {SearchRange, 10}});
  } else if (t == 44001 || t == 44002) {
    set({{ActionReach, 3}, {SearchRange, 60}, {PursuitRange, 10}});
  } else if (t == 44008) {
    set({{ActionReach, 6}, {SearchRange, 60}, {PursuitRange, 10}});
  } else if (InRange(t, 47001, 49999)) {
    set({{ActionReach, 1}, {SearchRange, 40}, {PursuitRange, 10}});
  } else if (InRange(t, 50001, 50999)) {
    const int32_t map = f.BattleMap;
    // Types and maps of this range that match none of the four cases keep their profile unchanged.
    if ((t == 50001 || t == 50003) && map == 990200)
      set({{ActionReach, 25}, {SearchRange, 25}, {MayWander, 1}, {PursuitRange, 25}});
    else if ((t == 50001 || t == 50003) && map == 990300)
      set({{ActionReach, 20}, {SearchRange, 22}, {MayWander, 1}, {PursuitRange, 22}});
    else if (t == 50002 && map == 990200)
      set({{ActionReach, 23}, {SearchRange, 23}, {MayWander, 1}, {PursuitRange, 23}});
    else if (t == 50002 && map == 990300)
      set({{ActionReach, 20}, {SearchRange, 20}, {MayWander, 1}, {PursuitRange, 20}});
  } else if (t == 22074) {
    set({{ActionReach, 12}, {SearchRange, 13}, {MayWander, 0}, {PursuitRange, 30}});
  } else if (InRange(t, 22075, 22076)) {
    set({{ActionReach, 12}, {SearchRange, 15}, {MayWander, 0}, {PursuitRange, 30}});
  } else if (InRange(t, 22077, 22081)) {
    set({{ActionReach, 10}, {SearchRange, 15}, {MayWander, 0}, {PursuitRange, 30}});
  } else if (InRange(t, 22082, 22085)) {
    set({{ActionReach, 12}, {SearchRange, 14}, {MayWander, 0}, {PursuitRange, 30}});
  } else if (InRange(t, 22086, 22090)) {
    set({{ActionReach, 10}, {SearchRange, 15}, {MayWander, 0}, {PursuitRange, 30}});
  } else if (InRange(t, 22091, 22108)) {
    set({{SearchRange, 40}, {PursuitRange, 20}});
  } else {
    return false;
  }
  return true;
}

// The overrides of an action mode; a negative value keeps the byte.
struct ModeRow {
  // Signed and wider than the profile bytes, so that -1 can be told from a real 0.
  int16_t search, wander, reach, stationary, passive, mayTarget, gate, pursuit;
};
// Indexed by AiMode. Rows 0 and 1 change nothing. Row 7, the mode of fleeing NPCs, sets reach 0,
// makes the NPC passive and takes away its targeting, while it may still wander.
constexpr ModeRow kModeRows[9] = {
    {-1, -1, -1, -1, -1, -1, -1, -1}, // 0
    {-1, -1, -1, -1, -1, -1, -1, -1}, // 1
    {30, 1, 2, -1, -1, 1, -1, 30},    // 2
    {5, 1, 1, -1, -1, 1, -1, 8},      // 3
    {-1, -1, 0, -1, 1, -1, -1, -1},   // 4
    {4, -1, 1, -1, -1, -1, -1, 4},    // 5
    {2, 1, 1, 0, -1, -1, 1, 2},       // 6
    {20, 1, 0, -1, 1, 0, -1, 20},     // 7
    {20, 0, 0, -1, 1, 0, -1, 1},      // 8
};

} // namespace

// Builds the profile in layers, each free to overwrite the one before: defaults, reach from the
// table record, war kind and map, type rule, action mode, war kind 29. The result goes to
// AiProfiles only; the copy in the fighter has to be refreshed by the caller, as CheckNpcLowLife
// does.
void TRO_Fight::BuildNpcAiProfile(int32_t index) {
  Human &h = Npcs[index];
  NpcAiProfile &p = AiProfiles[index];
  const int32_t t = h.TypeId;
  using namespace NpcAi;
  SetProfile(p, 20, 1, 2, 0, 0, 1, 20);

  const NpcTableRecord *record = NpcRecordAtRow(h.NpcTableIndex);
  const uint32_t power = record ? record->u32(73) : 0;
  // Replaces the default reach of 2, so an NPC without a record, whose power is 0, ends with 1.
  p[ActionReach] = power >= 10000 ? 2 : 1;
  if (record) {
    int32_t attributes = 0;
    for (int k = 0; k < 15; ++k)
      attributes += record->stat(k);
    // Both means are cut to whole numbers: an attribute total of 450 gives 30 and passes, 449
    // gives 29 and does not. The second is the mean level of art slots 0 to 2, so levels 200, 200
    // and 0 give 133 and pass.
    const int32_t a15 = attributes / 15;
    const int32_t a3 = (record->u16(125) + record->u16(129) + record->u16(133)) / 3;
    if (a15 >= 30 && a3 >= 130)
      p[ActionReach] = ReachTier(a3, 1);
  }

  if (WarKind == 14 && t == 58120) {
    // Mode 8 takes effect through its row further down: no wandering, no reach, no targets,
    // passive.
    h.AiMode = 8;
  } else if (WarKind == 13) {
    if (InRange(t, 58058, 58059) || InRange(t, 58066, 58072) || InRange(t, 58088, 58097)) {
      // A whole new profile, which also drops the reach worked out from the table record. Mode 1
      // then leaves it as it is.
      SetProfile(p, 35, 1, 5, 0, 0, 1, 30);
      h.AiMode = 1;
    }
    if (t == 57015 || t == 57017 || t == 57020)
      SetProfile(p, 1, 0, 1, 1, 1, 1, 1);
  }

  if (WarKind == 14) {
    if (t == 60701 && BattleMap == 211600) {
      p[Stationary] = 1;
      p[Passive] = 1;
    }
    if (InRange(t, 60725, 60734) && BattleMap == 1713400)
      p[Passive] = 1;
    if (InRange(t, 60735, 60738) && BattleMap == 1713400) {
      p[ActionReach] = 5;
      p[SearchRange] = 40;
      p[PursuitRange] = 30;
    }
    if (InRange(t, 58136, 58143)) {
      // Mode 0 keeps the mode row from replacing the values set here.
      h.AiMode = 0;
      p[Stationary] = 1;
      p[SearchRange] = 20;
      p[ActionReach] = 8;
    }
  } else if (WarKind == 19) {
    if (InRange(t, 60852, 60853)) {
      p[Stationary] = 1;
      p[Passive] = 1;
    }
    if (InRange(t, 60880, 60881)) {
      // These types neither wander, target, act nor walk; they only stand there.
      p[SearchRange] = 1;
      p[MayWander] = 0;
      p[ActionReach] = 0;
      p[Passive] = 1;
      p[MayTarget] = 0;
      p[Stationary] = 1;
      p[PursuitRange] = 1;
    }
  }

  // Comes after the war kind rules, so where both name the same byte the type rule wins.
  ApplyTypeRule(*this, h, p);

  // The mode table has nine rows; a mode from 9 up leaves the profile alone.
  if (h.AiMode < 9) {
    const ModeRow &m = kModeRows[h.AiMode];
    auto put = [&p](int k, int16_t v) {
      if (v >= 0)
        p[static_cast<size_t>(k)] = static_cast<uint8_t>(v);
    };
    put(SearchRange, m.search);
    put(MayWander, m.wander);
    put(ActionReach, m.reach);
    put(Stationary, m.stationary);
    put(Passive, m.passive);
    put(MayTarget, m.mayTarget);
    put(ActionGate, m.gate);
    put(PursuitRange, m.pursuit);
  }

  // Last on purpose of order: even mode 5, which cuts the search range to 4, ends with 40 in this
  // war kind.
  if (WarKind == 29) {
    p[SearchRange] = 40;
    p[PursuitRange] = 40;
  }
}

} // namespace zu
