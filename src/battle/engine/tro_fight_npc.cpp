// The NPC side's turns, when this client runs them: whether an NPC acts in
// this step, rests, whom it targets and whether it wanders without a target.
// Every draw here uses the ordinary generator; the server receives only the
// results, so the clients of a battle need not agree on them.
#include <algorithm>
#include <cstdlib>

#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// A chance of 2 in n.
bool TwoIn(int32_t n) { return Random(n) < 2; }

// These types aim at structures before fighters in RunNpcTurn and never send a rest.
bool IsSiegeNpc(int32_t t) { return OneOf(t, 44001, 44002, 44008); }

// max / (life + 1), the worse the life the greater; a life of -1 counts as 0.
int32_t LifeQuotient(const Human &h) {
  // The sum is made in 64 bits so that adding 1 cannot overflow. A maximum of 1000 gives 10 at a
  // life of 99 and 0 at full life.
  const int64_t d = int64_t{h.Life} + 1;
  return static_cast<int32_t>(int64_t{h.MaxLife} / (d == 0 ? 1 : d));
}

// current / maximum of an own character's value; a maximum of 0 counts as
// spent.
double Share(int32_t current, int32_t maximum) { return maximum > 0 ? static_cast<double>(current) / maximum : 0.0; }

} // namespace

// Tells whether k may index Fighters, which is used up to 500 entries at most. An index of -1,
// meaning no link or target, fails here.
bool TRO_Fight::IsCombinedIndex(int32_t k) const { return k >= 0 && k < std::min<int32_t>(FighterCapacity, 500); }

// Camp 0 on either side rules out a fight. With LastStand at 1 only enemies with more than 1 life
// count, and with any other value but 0 none do.
bool TRO_Fight::IsEligibleEnemy(const Human &npc, const Human &e) const {
  if (!e.Present || e.Fallen || e.Hidden != 0)
    return false;
  if (e.Camp == npc.Camp || e.Camp == 0 || npc.Camp == 0)
    return false;
  if (IsInSafeZone(e.CellY))
    return false;
  if (LastStand != 0 && (LastStand != 1 || e.Life <= 1))
    return false;
  return true;
}

// Runs one turn in fixed order: who may act, the gauge, the chance to act, rest, then a target to
// act on or a wander. The choosers set TargetKind, and the index stored at the end has meaning
// only together with it.
void TRO_Fight::RunNpcTurn(int32_t index) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  if (n.AiOff || t == 42102 || OwnBattleState == 6)
    return;
  const Human &own = Players[0];
  // A companion of type 38179 is run only by its owner's client while the owner has more than 1
  // life. Other NPCs need ClientAi.
  if (t == 38179) {
    if (n.OwnerId != own.FighterId || own.Life <= 1)
      return;
  } else if (!ClientAi) {
    return;
  }
  if (LastStand != 0 && (LastStand != 1 || n.Life <= 1 || OneOf(OwnBattleState, 11, 22, 111, 222)))
    return;
  if (n.Gauge < 43)
    return;
  if (!NpcActsThisStep(index))
    return;
  if (CompanionWantsRest(index) || NpcWantsRest(index)) {
    NpcRest(index);
    return;
  }
  int32_t distance = 0;
  int32_t target;
  // The type decides which targets come first. Siege types try structures and then fighters, 47001
  // to 49999 the reverse, and 50001 to 50005 fort objects and then fighters.
  if (IsSiegeNpc(t)) {
    target = ChooseStructureTarget(index, distance);
    if (target == -1)
      target = ChooseNpcTarget(index, distance);
  } else if (InRange(t, 47001, 49999)) {
    target = ChooseNpcTarget(index, distance);
    if (target == -1)
      target = ChooseStructureTarget(index, distance);
  } else if (InRange(t, 50001, 50005)) {
    target = ChooseFortObjectTarget(index, distance);
    if (target == -1)
      target = ChooseNpcTarget(index, distance);
  } else {
    target = ChooseNpcTarget(index, distance);
  }
  // These types drop whatever was chosen, so they go on to NpcWander, which sends them straight up
  // the rows.
  if (InRange(t, 60725, 60734))
    target = -1;
  if (target != -1) {
    // A target that could not be acted on is forgotten, but the NPC does not wander in the same
    // turn.
    if (!NpcActOnTarget(index, target, distance))
      target = -1;
  } else {
    NpcWander(index);
  }
  n.TargetIndex = target;
}

// Certain battles and types have their own chance; a type not listed for its battle breaks out to
// the general one at the end.
bool TRO_Fight::NpcActsThisStep(int32_t index) const {
  const int32_t t = Npcs[index].TypeId;
  switch (WarKind) {
  case 14:
    if (BattleMap == 1739900 && t == 38779)
      return false;
    if (BattleMap == 1713400 && InRange(t, 60735, 60738))
      return TwoIn(8);
    if (BattleMap == 1713400 && InRange(t, 60725, 60734))
      return TwoIn(3);
    break;
  case 19:
    if (OneOf(t, 60266, 60268, 60272))
      return TwoIn(8);
    if (InRange(t, 60318, 60326))
      return TwoIn(20);
    break;
  case 20:
  case 27:
    if (InRange(t, 60393, 60399) || t == 60979)
      return TwoIn(8);
    break;
  case 21:
    if (InRange(t, 60450, 60455))
      return TwoIn(8);
    break;
  case 29:
    return t == 60991;
  default:
    break;
  }
  // The more NPCs there are, the more rarely each acts, which spreads their turns. With 30 of them
  // the chance is 2 in 8, with 100 it is 2 in 15.
  return TwoIn(NpcCount / 10 + 5);
}

// An unconfused own fighter always rests for a linked companion. When confused, it does so only
// after passing several draws and having enough Jing and Shen.
bool TRO_Fight::CompanionWantsRest(int32_t index) const {
  const Human &n = Npcs[index];
  if (n.TypeId != 38179)
    return false;
  const Human &own = Players[0];
  const bool confused = own.Status[10] != 0;
  if (n.OwnerId == own.FighterId && n.OwnerIndex != -1 && !confused)
    return true;
  if (!confused)
    return false;
  if (Random(10) != 0)
    return false;
  // A missing role counts as a refusal, and so does a maximum of 0, for which Share returns 0.
  if (!zu_Role || Share(zu_Role->Jing, zu_Role->JingMax) < 0.2 || Share(zu_Role->Shen, zu_Role->ShenMax) < 0.2)
    return false;
  if (Random(2) != 0)
    return false;
  const int32_t c = Random(5) + 1;
  // A companion that is not linked has no owner entry to look at.
  if (!IsCombinedIndex(n.OwnerIndex))
    return false;
  // The worse the owner's life, the likelier the rest. A maximum of 1000 and a life of 249 give 4,
  // so draws of 1 to 3 out of 5 pass.
  return c < LifeQuotient(Fighters[n.OwnerIndex]);
}

bool TRO_Fight::NpcWantsRest(int32_t index) const {
  const Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  if (t == 38179 || t == 48004 || InRange(t, 44003, 44007) || InRange(t, 44009, 44999) || InRange(t, 41391, 41399) ||
      t / 1000 == 40)
    return false;
  if (n.Status[2] != 0 || n.Status[8] != 0)
    return false;
  // Five times in six the NPC does not consider resting, unless its AiMode is 3.
  if (Random(6) != 0 && n.AiMode != 3)
    return false;
  const int32_t c = Random(9) + 1;
  // The draw runs from 1 to 9, so a quotient below 2 never leads to rest and one of 10 or more
  // always does. At 199 of 1000 life it is 5, a chance of 4 in 9.
  return c < LifeQuotient(n);
}

void TRO_Fight::NpcRest(int32_t index) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  if (t == 38179) {
    // The own fighter rests for its companion.
    Human &own = Players[0];
    // The state is 9 only while the command is sent and goes back to 0 right after, so the
    // assignments must stay around the call.
    own.ActionState = 9;
    SendBattleCommand(222, 0, 0);
    own.ActionState = 0;
    // Emptying both gauges makes the companion wait until its own is back at 43, the least
    // RunNpcTurn asks for.
    n.Gauge = 0;
    own.Gauge = 0;
    return;
  }
  // Nothing is sent and the gauge is kept here, yet RunNpcTurn still ends the turn.
  if (IsSiegeNpc(t) || WarKind == 19)
    return;
  n.ActionState = 9;
  SendBattleCommand(222, 1, index);
  n.ActionState = 0;
  n.Gauge = 0;
}

int32_t TRO_Fight::FindFighterOfType(int32_t type) const {
  const int32_t capacity = std::min<int32_t>(FighterCapacity, 500);
  for (int32_t k = 0; k < capacity; ++k) {
    const Human &e = Fighters[k];
    if (e.Present && !e.Fallen && e.Hidden == 0 && e.TypeId == type)
      return k;
  }
  return -1;
}

// Picks a fighter in stages: a general search by type or AiMode, then fixed targets that replace
// its result, then the kept target and the limits of the profile. The result indexes Fighters,
// where the players come first.
int32_t TRO_Fight::ChooseNpcTarget(int32_t index, int32_t &distance) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  const int32_t capacity = std::min<int32_t>(FighterCapacity, 500);
  // The search range is the first bound. Each pick lowers it, so a later entry must be at least as
  // near.
  int32_t best = n.AiProfile[NpcAi::SearchRange];
  int32_t target = -1;
  auto dist = [&n](const Human &e) { return CellDistance(n.CellY, n.CellX, e.CellY, e.CellX); };
  auto take = [&](int32_t k) {
    target = k;
    best = k >= 0 ? dist(Fighters[k]) : best;
  };

  if (IsSiegeNpc(t)) {
    // Enemy NPCs first, nearest winning; then at most one player.
    for (int32_t k = capacity - 1; k >= 0; --k) {
      const Human &e = Fighters[k];
      if (!IsEligibleEnemy(n, e))
        continue;
      const int32_t et = e.TypeId;
      if (e.FighterId > 100000000 && (et == 38179 || et == 38286 || InRange(et, 44003, 44007) ||
                                      InRange(et, 44009, 44999) || InRange(et, 41391, 41399)))
        continue;
      const int32_t d = dist(e);
      if (d <= best) {
        target = k;
        best = d;
      }
      // The scan runs downwards, so NPC entries come before players. With 10 players, a target
      // found at entry 10 or above ends it at entry 10, before any player is looked at.
      if (target != -1 && k <= PlayerCount)
        break;
    }
  } else if (n.AiMode == 1 || n.AiMode == 2) {
    // The weakest (mode 1) or the strongest (mode 2) within reach.
    int64_t bound = n.AiMode == 1 ? 999999999 : 0;
    for (int32_t k = 0; k < capacity; ++k) {
      const Human &e = Fighters[k];
      if (!IsEligibleEnemy(n, e))
        continue;
      const int32_t d = dist(e);
      const bool better = n.AiMode == 1 ? e.Life <= bound : e.Life >= bound;
      // Both bounds tighten together. In mode 1, after a pick at distance 3 with 500 life, an
      // enemy at distance 5 with 100 life is passed over.
      if (d <= best && better) {
        target = k;
        best = d;
        bound = e.Life;
      }
    }
  } else {
    // The nearest; ties go to the later entry.
    for (int32_t k = 0; k < capacity; ++k) {
      const Human &e = Fighters[k];
      if (!IsEligibleEnemy(n, e) || IsBarrierCell(e.CellY, e.CellX))
        continue;
      // Fort types count as nearer than they are. A 50001 at distance 12 counts as 4 and beats a
      // fighter at 5.
      int32_t d = dist(e);
      if (e.TypeId == 50001 || e.TypeId == 50002)
        d -= 8;
      else if (e.TypeId == 50003)
        d -= 3;
      if (d <= best) {
        target = k;
        best = d;
      }
    }
  }

  // Fixed targets of particular battles and types.
  auto first = [&](auto &&test) {
    for (int32_t k = 0; k < capacity; ++k)
      if (test(Fighters[k]))
        return k;
    return int32_t{-1};
  };
  // A fixed target replaces the searched one even outside the search range; if none is found, the
  // searched one stays.
  auto replace = [&](int32_t k) {
    if (k != -1)
      take(k);
  };
  const Human &own = Players[0];
  if (WarKind == 13 && BattleMap == 136 && n.Camp != 1 && t != 58130)
    replace(first([&](const Human &e) { return e.Present && !e.Fallen && e.Hidden == 0 && e.TypeId == own.TypeId; }));
  if ((t == 60236 || t == 60237) && n.FaceLikeOwner == 0)
    replace(first([&](const Human &e) { return !e.Fallen && e.FighterId == n.OwnerId; }));
  if (OneOf(WarKind, 23, 27, 28, 29, 31))
    replace(
        first([&](const Human &e) { return e.Present && !e.Fallen && e.Camp != n.Camp && e.FighterId < 100000000; }));
  if (t == 60442 || t == 60443) {
    const int32_t e = FindFighterOfType(60445);
    if (e != -1) {
      // More than 8 cells from the 60445, the NPC turns passive and makes it the target. Closer
      // than that, it is no longer passive and keeps its searched target. Both copies of the
      // profile are written so that they agree.
      const uint8_t passive = dist(Fighters[e]) > 8 ? 1 : 0;
      if (passive)
        take(e);
      AiProfiles[index][NpcAi::Passive] = passive;
      n.AiProfile[NpcAi::Passive] = passive;
    }
  } else if (t == 60444) {
    replace(FindFighterOfType(60442));
  }
  if (WarKind == 14) {
    struct Chase {
      int32_t map, lo, hi, wanted;
    };
    static constexpr Chase kChases[] = {
        {127505, 58189, 58189, 58198}, {127501, 58189, 58189, 58191},  {127501, 58191, 58191, 58192},
        {127501, 58192, 58192, 58190}, {127502, 58189, 58189, 58197},  {127502, 58204, 58204, 58197},
        {127502, 58203, 58203, 58198}, {211600, 60703, 60703, 60696},  {211600, 60704, 60706, 60698},
        {211600, 60712, 60716, 60701}, {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038},
    };
    // The first row that fits the map and type decides. On map 127501 this forms a chain: 58189
    // goes for 58191, that one for 58192, and 58192 for 58190.
    for (const Chase &c : kChases)
      if (BattleMap == c.map && InRange(t, c.lo, c.hi)) {
        replace(FindFighterOfType(c.wanted));
        break;
      }
    if (OneOf(BattleMap, 645500, 645600, 819100) && n.Camp != 1 && OneOf(t, 58153, 58158, 58161))
      replace(first([](const Human &e) { return e.Present && !e.Fallen && e.Hidden == 0 && e.TypeId == 58143; }));
    // The player with the highest ArenaCount becomes the target. A count of 0 never qualifies, and
    // equal counts go to the earlier player.
    if (OneOf(BattleMap, 380200, 380300, 380900) && n.Camp != 1) {
      int32_t most = 0, found = -1;
      for (int32_t k = 0; k < PlayerCount && k < capacity; ++k) {
        const Human &p = Players[k];
        if (p.Present && !p.Fallen && p.Hidden == 0 && p.ArenaCount > most) {
          most = p.ArenaCount;
          found = k;
        }
      }
      replace(found);
    }
    if (BattleMap == 1713400 && InRange(t, 60725, 60734))
      target = -1;
  }
  if (WarKind == 3 && (BattleMap == 19002 || BattleMap == 19003) && n.Camp != 1)
    replace(first([](const Human &e) { return e.Present && !e.Fallen && e.TigerTally != 0; }));

  distance = best;
  // TargetIndex may instead point at a structure or fort object, so it is used for Fighters only
  // when TargetKind is 1 or 2.
  const bool keptFighter = (n.TargetKind == 1 || n.TargetKind == 2) && IsCombinedIndex(n.TargetIndex);
  if (target == -1 && keptFighter && Fighters[n.TargetIndex].Present && !Fighters[n.TargetIndex].Fallen)
    target = n.TargetIndex;
  if (keptFighter && Fighters[n.TargetIndex].Fallen) {
    // The kept target fell: no target in this turn.
    target = -1;
    n.TargetIndex = -1;
  }
  if (n.AiProfile[NpcAi::MayTarget] == 0)
    target = -1;
  // The distance is measured afresh, without the bonus for fort types, so the 50001 at 12 needs a
  // pursuit range of at least 12.
  if (target != -1 && dist(Fighters[target]) > n.AiProfile[NpcAi::PursuitRange])
    target = -1;
  if (target != -1)
    n.TargetKind = target < PlayerCount ? 1 : 2;
  return target;
}

void TRO_Fight::NpcWander(int32_t index) {
  Human &n = Npcs[index];
  const NpcAiProfile &p = n.AiProfile;
  if (p[NpcAi::Stationary] || p[NpcAi::HoldPosition] || p[NpcAi::MayWander] == 0)
    return;
  const int32_t r = n.MoveRange;
  int32_t y = n.CellY;
  if (n.TypeId != 50001) {
    // The offset is 0 to r - 1 times -1, 0 or 1. With r 5, a draw of 3 and a sign of -1, row 20
    // becomes 17.
    const int32_t a = Random(r);
    y = a * (Random(3) - 1) + y;
  }
  const int32_t a = Random(r);
  int32_t x = a * (Random(3) - 1) + n.CellX;
  if (InRange(n.TypeId, 60725, 60734))
    y = n.CellY - r;
  DecideNpcMove(index, static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(x & 0xFF));
}

void TRO_Fight::SendNpcHitReport(int32_t index) { SendBattleCommand(223, 1, index); }

// Chooses the nearest enemy structure by row plus column distance to its anchor, with ties going
// to the later slot. distance is both the shrinking bound and the result.
int32_t TRO_Fight::ChooseStructureTarget(int32_t index, int32_t &distance) {
  Human &n = Npcs[index];
  const NpcAiProfile &p = n.AiProfile;
  distance = p[NpcAi::SearchRange];
  int32_t choice = -1;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    const SiegeStructureRecord &s = Structures[slot];
    if (!s.Present || s.State == 2 || IsInSafeZone(s.AnchorRow) || s.Camp == n.Camp || InRange(s.Kind, 46001, 46999))
      continue;
    const int32_t d = std::abs(n.CellY - s.AnchorRow) + std::abs(n.CellX - s.AnchorCol);
    if (d <= distance) {
      distance = d;
      choice = slot;
    }
  }
  const bool keptValid = n.TargetKind == 3 && n.TargetIndex >= 0 && n.TargetIndex <= 1500;
  // With nothing in search range, a structure already aimed at stays the target while it stands.
  // distance still holds the search range then, and that is what the pursuit range is compared
  // with.
  if (choice == -1 && keptValid && Structures[n.TargetIndex].Present && Structures[n.TargetIndex].State != 2)
    choice = n.TargetIndex;
  // A kept structure in state 2 also cancels a new choice, so the NPC has no structure target in
  // this turn.
  if (keptValid && Structures[n.TargetIndex].State == 2) {
    n.TargetIndex = -1;
    choice = -1;
  }
  if (choice == -1 || p[NpcAi::MayTarget] == 0 || p[NpcAi::PursuitRange] < distance)
    return -1;
  n.TargetKind = 3;
  return choice;
}

// Works like ChooseStructureTarget on the fort objects, but without the safe zone and kind tests,
// and keeps an old target only by chance.
int32_t TRO_Fight::ChooseFortObjectTarget(int32_t index, int32_t &distance) {
  Human &n = Npcs[index];
  const NpcAiProfile &p = n.AiProfile;
  distance = p[NpcAi::SearchRange];
  int32_t choice = -1;
  const int32_t count = std::clamp(FortObjectCount, 0, 256);
  for (int32_t slot = 0; slot < count; ++slot) {
    const FortObjectRecord &o = FortObjects[slot];
    if (!o.Present || o.State == 2 || o.Camp == n.Camp)
      continue;
    const int32_t d = std::abs(n.CellY - o.AnchorRow) + std::abs(n.CellX - o.AnchorCol);
    if (d <= distance) {
      distance = d;
      choice = slot;
    }
  }
  const bool keptValid = n.TargetKind == 4 && n.TargetIndex >= 0 && n.TargetIndex <= 255;
  // A standing object already aimed at keeps the NPC's attention most of
  // the time.
  if (choice == -1 && keptValid && FortObjects[n.TargetIndex].Present && FortObjects[n.TargetIndex].State != 2 &&
      Random(9) > 0)
    choice = n.TargetIndex;
  if (keptValid && FortObjects[n.TargetIndex].State == 2) {
    n.TargetIndex = -1;
    choice = -1;
  }
  // TargetKind changes only after this test, so a failed choice leaves the old kind for the
  // chooser that RunNpcTurn tries next.
  if (choice == -1 || p[NpcAi::MayTarget] == 0 || p[NpcAi::PursuitRange] < distance)
    return -1;
  n.TargetKind = 4;
  return choice;
}

} // namespace zu
