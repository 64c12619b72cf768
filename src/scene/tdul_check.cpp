#include "scene/tdul_check.h"

#include <algorithm>

#include "scene/scene_links.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TDul_Check> Dul_Check;

namespace {

bool MerchantShape(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

// One entry list of kinds 1..4 and 11..14 against the own role, with role
// mode `mode`: attributes first, then martial arts, then items. `any` asks
// for one entry to hold instead of all.
bool Entries(const TDul_Condition &c, int32_t mode, bool any) {
  if (!zu_Role)
    return false;
  const Tzu_Role &r = *zu_Role;
  for (const TDul_IdValue &a : c.AttrChecks)
    if (r.CompareAttribute(a.id, mode, a.value) == any)
      return any;
  for (const TDul_SkillEntry &k : c.SkillChecks)
    if (r.CompareSkillLevel(k.id, mode, static_cast<int32_t>(k.level)) == any)
      return any;
  for (const TDul_IdValue &i : c.ItemChecks)
    if (r.CompareItemCount(i.id, mode, i.value) == any)
      return any;
  return !any;
}

// Compare codes 1 >=, 2 <, 3 =, 4 <>: the role's comparison modes counted
// from 1; any other code does not hold.
bool CompareCode(int32_t value, int32_t code, int64_t target) {
  return code >= 1 && code <= 4 && Tzu_Role::CompareValue(value, code - 1, target);
}

// The worn slot each of the nine stored positions asks about.
constexpr std::array<int32_t, 9> kWornSlotOfPosition = {1, 6, 5, 3, 4, 9, 2, 8, 7};

bool WornHolds(const TDul_Condition &c) {
  for (size_t p = 0; p < c.Worn.size(); ++p) {
    const int16_t w = c.Worn[p];
    if (w == 0)
      continue;
    if (!zu_Role)
      return false;
    const uint16_t worn = zu_Role->Worn[kWornSlotOfPosition[p]].ItemId;
    if (w == 1 ? worn != 0 : worn != static_cast<uint16_t>(w))
      return false;
  }
  return true;
}

// A high art (5500..5505, 5507..5510, 5521..5529) at level 300 or more.
bool HasHighArtAt300() {
  if (!zu_Role)
    return false;
  for (const TRoleSkill &k : zu_Role->Skills) {
    const int32_t a = k.ArtId;
    if (((a >= 5500 && a <= 5505) || (a >= 5507 && a <= 5510) || (a >= 5521 && a <= 5529)) && k.Level >= 300)
      return true;
  }
  return false;
}

bool SchoolHolds(const TDul_Condition &c) {
  if (!zu_Role)
    return false;
  const int32_t school = zu_Role->GetFactionId();
  if (c.Compare2 >= 1 && c.Compare2 <= 4 && !CompareCode(school, c.Compare2, c.Value))
    return false;
  if (school == 0 || c.Value2 < 1 || c.Value2 > 7)
    return false;
  const auto holder = [&](int32_t rank) {
    return zu_FactionManager && zu_FactionManager->IsSchoolHolder(school, zu_Role->RoleId, rank);
  };
  const auto some = [&](int32_t from, int32_t to) {
    for (int32_t rank = from; rank <= to; ++rank)
      if (holder(rank))
        return true;
    return false;
  };
  switch (c.Mode) {
  case 1:
    return some(c.Value2, 7);
  case 2:
    return some(1, c.Value2);
  case 3:
    return holder(c.Value2);
  case 4:
    return !holder(c.Value2);
  default:
    return true;
  }
}

bool LifeSkillHolds(const TDul_Condition &c) {
  if (c.Value < 20000 || c.Value % 100 > 10 || !zu_Role)
    return false;
  const int32_t family = c.Value / 100;
  const uint8_t group = family == 210 ? 1 : family == 220 ? 2 : family == 230 ? 3 : 0;
  const auto skill = static_cast<uint8_t>(c.Value % 100 + 1);
  return CompareCode(zu_Role->GetLifeSkillLevel(group, skill), c.Mode, c.Value2);
}

// Whether a value lies between two stored bounds (255: open), the bounds
// shifted by `base`.
bool InWindow(int32_t value, uint8_t from, uint8_t to, int32_t base) {
  return (from == 255 || value >= from - base) && (to == 255 || value <= to - base);
}

} // namespace

bool TDul_Check::Evaluate() const {
  if (!Dul_Event || !Dul_Event->CurrentCondition)
    return false;
  const TDul_Condition &c = *Dul_Event->CurrentCondition;
  const Tzu_Man *own = OwnManOnMap();
  switch (c.Kind) {
  case 1:
  case 2:
  case 3:
  case 4:
    return Entries(c, c.Kind - 1, false);
  case 11:
  case 12:
  case 13:
  case 14:
    return Entries(c, c.Kind - 11, true);
  case 5:
    return WornHolds(c);
  case 6: {
    if (!zu_SceneCtrl)
      return false;
    const Tzu_SceneCtrl &s = *zu_SceneCtrl;
    return InWindow(s.Year, c.FromTime[0], c.ToTime[0], 1) && InWindow(s.Month, c.FromTime[1], c.ToTime[1], 1) &&
           InWindow(s.Day, c.FromTime[2], c.ToTime[2], 1) && InWindow(s.Period, c.FromTime[3], c.ToTime[3], 0) &&
           InWindow(s.Quarter, c.FromTime[4], c.ToTime[4], 0);
  }
  case 20:
    if (!zu_Role)
      return false;
    return c.SubKind == 1 ? zu_Role->GetPetKind() != 0 : zu_Role->GetPetKind() == c.SubKind;
  case 21:
    if (c.Value < 1 || c.Value > 20 || !zu_Role)
      return false;
    return (zu_Role->Conditions[c.Value] != 0) == (c.Value2 != 0);
  case 22:
    if (!zu_Role)
      return false;
    return CompareCode(c.SubKind == 1 ? zu_Role->CountPets() : zu_Role->CountPetsOfKind(c.SubKind), c.Compare, c.Value);
  case 23:
  case 24:
  case 25:
  case 26:
    // Without a selected pet there is nothing to compare: only a condition
    // that asks nothing holds.
    if (!zu_Role)
      return false;
    for (const TDul_IdValue &a : c.AttrChecks)
      if (!zu_Role->ComparePetAttribute(a.id, c.Kind - 22, a.value))
        return false;
    return true;
  case 29:
  case 30: {
    // Travelling by boat: the own character's movement goes through the
    // ship manager exactly while it is aboard a ship, so the ship id it is
    // aboard is its boat travel flag.
    const bool boat = own && own->Aboard != 0;
    return c.Kind == 29 ? boat : !boat;
  }
  case 31:
    switch (c.SubKind) {
    case 2:
      return zu_Role && zu_Role->SkillCount == 50;
    case 13:
      return HasHighArtAt300();
    case 15:
      // Every room of the maze reached.
      return SceneLinks().mazeAllReached && SceneLinks().mazeAllReached();
    case 14:
      return own && own->Player && zu_FactionManager &&
             zu_FactionManager->IsFactionHead(own->Player->schoolId, own->RoleId);
    case 16:
      return own && MerchantShape(own->GetShape());
    default:
      return true;
    }
  case 32:
    switch (c.SubKind) {
    case 1:
      return SchoolHolds(c);
    case 4:
      return LifeSkillHolds(c);
    default:
      return true;
    }
  default:
    // Kinds 7..10, 15..19, 27, 28 are the server's to check; 0 and the
    // unknown kinds ask nothing.
    return true;
  }
}

} // namespace zu
