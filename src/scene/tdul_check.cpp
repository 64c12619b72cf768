#include "scene/tdul_check.h"

#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/tzu_factionmanager.h"
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"

namespace zu {

std::unique_ptr<TDul_Check> Dul_Check;

namespace {

const Tzu_Man *OwnMan() { return zu_ManManager ? zu_ManManager->OwnMan : nullptr; }

bool MerchantShape(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

// One entry list of kinds 1..4 and 11..14 against the own role, with role
// mode `mode`; `any` asks for one entry to hold instead of all.
// TODO(Tzu_Role.CompareAttribute, Tzu_Role.CompareSkillLevel,
// Tzu_Role.CompareItemCount): the role's attributes, martial arts and bags;
// until they are kept an entry that asks about them does not hold.
bool Entries(const TDul_Condition &c, int32_t mode, bool any) {
  (void)mode;
  const bool empty = c.AttrChecks.empty() && c.SkillChecks.empty() && c.ItemChecks.empty();
  return any ? false : empty;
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
  const Tzu_Man *own = OwnMan();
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
    // TODO(Tzu_Role.WornItem): the worn slots; until they are kept only a
    // condition that asks nothing of them holds.
    for (int16_t w : c.Worn)
      if (w != 0)
        return false;
    return true;
  case 6: {
    if (!zu_SceneCtrl)
      return false;
    const Tzu_SceneCtrl &s = *zu_SceneCtrl;
    return InWindow(s.Year, c.FromTime[0], c.ToTime[0], 1) && InWindow(s.Month, c.FromTime[1], c.ToTime[1], 1) &&
           InWindow(s.Day, c.FromTime[2], c.ToTime[2], 1) && InWindow(s.Period, c.FromTime[3], c.ToTime[3], 0) &&
           InWindow(s.Quarter, c.FromTime[4], c.ToTime[4], 0);
  }
  case 20:
  case 21:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
    // TODO(Tzu_Role.GetPetKind, Tzu_Role.CountPets, Tzu_Role.CountPetsOfKind,
    // Tzu_Role.ComparePetAttribute, Tzu_Role.Conditions): the pets and the
    // state values; until they are kept these conditions do not hold, except
    // a state value outside 1..20, which never holds anyway.
    return false;
  case 29:
  case 30: {
    // TODO(Tzu_Man boat travel flag): travelling by boat; the ship id the
    // character is aboard stands for it until the flag is kept.
    const bool boat = own && own->Aboard != 0;
    return c.Kind == 29 ? boat : !boat;
  }
  case 31:
    switch (c.SubKind) {
    case 2:
    case 13:
    case 15:
      // TODO(Tzu_Role.Skills, Tzu_ControlForm map marks): the martial arts and
      // the map marks; until kept these do not hold.
      return false;
    case 14:
      return own && own->Player && zu_FactionManager &&
             zu_FactionManager->IsFactionHead(own->Player->schoolId, own->RoleId);
    case 16:
      return own && MerchantShape(own->GetShape());
    default:
      return true;
    }
  case 32:
    // TODO(Tzu_Role.GetFactionId, Tzu_FactionManager.IsSchoolHolder,
    // Tzu_Role.GetLifeSkillLevel): the school ranks and life skills; until
    // kept the school and life-skill tests do not hold.
    if (c.SubKind == 4 && (c.Value < 20000 || c.Value % 100 > 10))
      return false;
    return c.SubKind != 1 && c.SubKind != 4;
  default:
    // Kinds 7..10, 15..19, 27, 28 are the server's to check; 0 and the
    // unknown kinds ask nothing.
    return true;
  }
}

} // namespace zu
