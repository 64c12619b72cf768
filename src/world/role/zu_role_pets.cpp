// Mercenary, pet and apprentice records: accessors of the selected record,
// removal with the records above moving down, and derived pet values.
#include <cmath>

#include "base/le.h"
#include "base/pmath.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Reads and changes the role's mercenary, pet and apprentice records. Access to a selected record
// checks the selection first, 1 to 4 for mercenaries and 1 to 5 for pets; outside it, getters
// return zero or an empty string and setters change nothing. Mercenary setters also write the own
// character's player object, while the setters of pet values write the record and then copy it to
// the pet follower. SetPetKind works on the follower instead, and methods that take a record
// number do not touch it. Removal closes the gap, so a number may denote another record
// afterwards.
Tzu_Player *PetsOwnPlayer() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Player : nullptr;
}

// The pet follower of the own character takes the new values too.
void MirrorToPetFollower() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  // Without a follower or a valid selection the copy is skipped, and the value the setter has just
  // stored stays in the record alone.
  if (!own || !own->Pet || !zu_Role || zu_Role->SelectedPet < 1 || zu_Role->SelectedPet > 5)
    return;
  const TRolePet &r = zu_Role->Pets[zu_Role->SelectedPet];
  Tty_Pet &p = *own->Pet;
  p.Tameness = r.Tameness;
  p.Growth = r.Growth;
  p.Satiety = r.Satiety;
  p.Fatigue = r.Fatigue;
  p.Learning = r.Learning;
  p.Strength = r.Strength;
  p.Stamina = r.Stamina;
  p.Speed = r.Speed;
  p.Mood = r.Mood;
  p.Emotion = r.Emotion;
  p.Health = r.Health;
  p.GrowthPoints = r.GrowthPoints;
  p.SkillPoints = r.SkillPoints;
  // The record numbers its life skills from 1 and the follower from 0: skill 1 goes to element 0
  // and skill 6 to element 5.
  for (int32_t k = 1; k <= 6; ++k)
    p.LifeSkillExp[static_cast<size_t>(k - 1)] = r.LifeSkills[k].Exp;
  p.Money = r.Money;
  p.Name = r.Name;
}

} // namespace

// ---- mercenaries ----

#define ZU_MERC_GET(Type, Name, Field, Empty)                                                                          \
  Type Tzu_Role::Name() const {                                                                                        \
    if (SelectedMercenary < 1 || SelectedMercenary > 4)                                                                \
      return Empty;                                                                                                    \
    return Mercenaries[SelectedMercenary].Field;                                                                       \
  }
ZU_MERC_GET(int32_t, GetSelectedMercenaryId, Id, 0)
ZU_MERC_GET(std::string, GetSelectedMercenaryName, Name, std::string())
ZU_MERC_GET(uint16_t, GetSelectedMercenaryLevel, Level, 0)
ZU_MERC_GET(int32_t, GetSelectedMercenaryExp, Exp, 0)
ZU_MERC_GET(int32_t, GetSelectedMercenaryQi, Qi, 0)
ZU_MERC_GET(int32_t, GetSelectedMercenaryMaxQi, MaxQi, 0)
ZU_MERC_GET(uint8_t, GetSelectedMercenaryMode, ActionMode, 0)
#undef ZU_MERC_GET

#define ZU_MERC_SET(Type, Name, Field, PlayerField)                                                                    \
  void Tzu_Role::Name(Type v) {                                                                                        \
    if (SelectedMercenary < 1 || SelectedMercenary > 4)                                                                \
      return;                                                                                                          \
    Mercenaries[SelectedMercenary].Field = v;                                                                          \
    if (Tzu_Player *p = PetsOwnPlayer())                                                                               \
      p->PlayerField = v;                                                                                              \
  }
ZU_MERC_SET(uint16_t, SetSelectedMercenaryLevel, Level, mercenaryLevel)
ZU_MERC_SET(int32_t, SetSelectedMercenaryExp, Exp, mercenaryExp)
ZU_MERC_SET(int32_t, SetSelectedMercenaryQi, Qi, mercenaryQi)
ZU_MERC_SET(int32_t, SetSelectedMercenaryMaxQi, MaxQi, mercenaryMaxQi)
ZU_MERC_SET(uint8_t, SetSelectedMercenaryMode, ActionMode, mercenaryMode)
#undef ZU_MERC_SET

bool Tzu_Role::MercenarySlotsFull() const {
  // A record whose Present is anything but 1 counts as free and settles the answer at once.
  for (const TRoleMercenary &m : Mercenaries)
    if (m.Present != 1)
      return false;
  return true;
}

// Closes the gap by moving the later records down one place: for n = 2, record 3 goes to 2 and
// record 4 to 3. SelectedMercenary is not adjusted, so it may denote a different mercenary after
// the call.
void Tzu_Role::RemoveMercenary(int32_t n) {
  if (n < 1 || n > 4)
    return;
  for (int32_t i = n; i < 4; ++i)
    Mercenaries[i] = Mercenaries[i + 1];
  // The flag alone marks the last record as free; its other fields keep their old contents, so
  // readers have to test Present. For n = 4 the loop does not run and this line is the whole
  // removal.
  Mercenaries[4].Present = 0;
}

// ---- pets ----

#define ZU_PET_GET(Type, Name, Field, Empty)                                                                           \
  Type Tzu_Role::Name() const {                                                                                        \
    if (SelectedPet < 1 || SelectedPet > 5)                                                                            \
      return Empty;                                                                                                    \
    return Pets[SelectedPet].Field;                                                                                    \
  }
ZU_PET_GET(int32_t, GetPetMoney, Money, 0)
ZU_PET_GET(int32_t, GetPetKind, Species, 0)
ZU_PET_GET(std::string, GetPetName, Name, std::string())
ZU_PET_GET(uint8_t, GetPetTameness, Tameness, 0)
ZU_PET_GET(int32_t, GetPetGrowth, Growth, 0)
ZU_PET_GET(uint8_t, GetPetSatiety, Satiety, 0)
ZU_PET_GET(uint8_t, GetPetFatigue, Fatigue, 0)
ZU_PET_GET(uint8_t, GetPetLearning, Learning, 0)
ZU_PET_GET(uint8_t, GetPetStrength, Strength, 0)
ZU_PET_GET(uint8_t, GetPetStamina, Stamina, 0)
ZU_PET_GET(uint8_t, GetPetSpeed, Speed, 0)
ZU_PET_GET(uint8_t, GetPetMoodValue, Mood, 0)
ZU_PET_GET(uint8_t, GetPetEmotion, Emotion, 0)
ZU_PET_GET(uint8_t, GetPetHealth, Health, 0)
ZU_PET_GET(uint8_t, GetPetGrowthPoints, GrowthPoints, 0)
ZU_PET_GET(int32_t, GetPetSkillPoints, SkillPoints, 0)
#undef ZU_PET_GET

int32_t Tzu_Role::GetPetLifeSkillExp(int32_t k) const {
  // Only the pet selection is checked, so k must already be a valid life skill number; the
  // follower copy uses 1 to 6.
  if (SelectedPet < 1 || SelectedPet > 5)
    return 0;
  return Pets[SelectedPet].LifeSkills[k].Exp;
}

// The record has to be written before the mirror call, because the mirror takes its values from
// the record and not from the argument.
#define ZU_PET_SET(Type, Name, Field)                                                                                  \
  void Tzu_Role::Name(Type v) {                                                                                        \
    if (SelectedPet < 1 || SelectedPet > 5)                                                                            \
      return;                                                                                                          \
    Pets[SelectedPet].Field = v;                                                                                       \
    MirrorToPetFollower();                                                                                             \
  }
ZU_PET_SET(uint8_t, SetPetTameness, Tameness)
ZU_PET_SET(int32_t, SetPetGrowth, Growth)
ZU_PET_SET(uint8_t, SetPetSatiety, Satiety)
ZU_PET_SET(uint8_t, SetPetFatigue, Fatigue)
ZU_PET_SET(uint8_t, SetPetLearning, Learning)
ZU_PET_SET(uint8_t, SetPetStrength, Strength)
ZU_PET_SET(uint8_t, SetPetStamina, Stamina)
ZU_PET_SET(uint8_t, SetPetSpeed, Speed)
ZU_PET_SET(uint8_t, SetPetMoodValue, Mood)
ZU_PET_SET(uint8_t, SetPetEmotion, Emotion)
ZU_PET_SET(uint8_t, SetPetGrowthPoints, GrowthPoints)
ZU_PET_SET(int32_t, SetPetSkillPoints, SkillPoints)
ZU_PET_SET(const std::string &, SetPetName, Name)
ZU_PET_SET(int32_t, SetPetMoney, Money)
#undef ZU_PET_SET

void Tzu_Role::SetPetLifeSkillExp(int32_t k, int32_t v) {
  if (SelectedPet < 1 || SelectedPet > 5)
    return;
  Pets[SelectedPet].LifeSkills[k].Exp = v;
  MirrorToPetFollower();
}

// Changes how the follower looks up its kind and does not write Species in the record here, which
// is the field GetPetKind reads.
void Tzu_Role::SetPetKind(int32_t species) {
  if (SelectedPet < 1 || SelectedPet > 5)
    return;
  Tzu_Man *own = OwnMan();
  if (!own)
    return;
  // A missing follower is attached under the record's stored name; an existing one keeps its
  // object and takes the new species.
  if (!own->Pet)
    ManAttachPet(*own, species, Pets[SelectedPet].Name);
  else
    own->Pet->SetSpecies(species);
}

// Turns a mood from 0 to 100 into an emotion number: 0 to 24 gives 3, 25 to 49 gives 4, 50 to 75
// gives 0 and 76 to 100 gives 2. So 75 still yields 0 and 76 yields 2. The mood itself is not
// stored, and a mood out of range leaves the old emotion.
void Tzu_Role::SetPetEmotionFromMood(int32_t n, int32_t mood) {
  if (n < 1 || n > 5 || mood < 0 || mood > 100)
    return;
  Pets[n].Emotion = mood <= 24 ? 3 : mood <= 49 ? 4 : mood <= 75 ? 0 : 2;
}

// Works on record n whether or not it is selected. Values other than 0 and 1 are ignored, which
// also keeps the narrowing to a byte lossless.
void Tzu_Role::SetPetHealth(int32_t n, int32_t value) {
  if (n < 1 || n > 5 || (value != 0 && value != 1))
    return;
  Pets[n].Health = static_cast<uint8_t>(value);
}

void Tzu_Role::RemovePet(int32_t n) {
  // Zero stands for the selected pet. When nothing is selected either, n stays outside 1 to 5 and
  // the next check ends the call.
  if (n == 0)
    n = SelectedPet;
  if (n < 1 || n > 5)
    return;
  // Whole records move, money, growth points and life skills included, so
  // that no pet takes over another's.
  for (int32_t i = n; i < 5; ++i)
    Pets[i] = Pets[i + 1];
  // With n = 3, records 4 and 5 have moved to 3 and 4 by now, so the old record 5 exists twice;
  // clearing its flag leaves one of them in the counts.
  Pets[5].Present = 0;
}

bool Tzu_Role::HasPet() const { return CountPets() > 0; }

bool Tzu_Role::PetSlotsFull() const { return CountPets() == 5; }

// HasPet and PetSlotsFull both rest on this count, so a Present value other than 1 means a free
// record for them too.
int32_t Tzu_Role::CountPets() const {
  int32_t n = 0;
  for (const TRolePet &p : Pets)
    if (p.Present == 1)
      ++n;
  return n;
}

// The Present test is needed beside the species, since RemovePet leaves the old Species in the
// record it frees.
int32_t Tzu_Role::CountPetsOfKind(int32_t species) const {
  int32_t n = 0;
  for (const TRolePet &p : Pets)
    if (p.Present == 1 && p.Species == species)
      ++n;
  return n;
}

// The stat number picks the field and the mode picks the comparison with value. Modes start at 1
// here and at 0 in CompareByMode, so mode 1 is passed as 0, and anything below 1 as -1. Without a
// selected pet the answer is false for every mode.
bool Tzu_Role::ComparePetAttribute(int32_t stat, int32_t mode, int32_t value) const {
  if (SelectedPet < 1 || SelectedPet > 5)
    return false;
  const TRolePet &p = Pets[SelectedPet];
  int32_t field;
  switch (stat) {
  case 1:
    field = p.Tameness;
    break;
  case 2:
    field = p.Growth;
    break;
  case 3:
    field = p.Satiety;
    break;
  case 4:
    field = p.Fatigue;
    break;
  case 5:
    field = p.Learning;
    break;
  case 6:
    field = p.Strength;
    break;
  case 7:
    field = p.Stamina;
    break;
  case 8:
    field = p.Speed;
    break;
  // Health answers inside the switch and does not reach CompareByMode: with Health 1 and value 1,
  // modes 1, 2 and 3 are true and mode 4 is false.
  case 9:
    // Health is sick or well: modes 1..3 all ask whether it equals the value.
    if (mode >= 1 && mode <= 3)
      return p.Health == value;
    if (mode == 4)
      return p.Health != value;
    return false;
  case 10:
    field = p.GrowthPoints;
    break;
  case 11:
    field = p.Mood;
    break;
  // An unlisted stat number is false whatever the mode, even for a test of inequality.
  default:
    return false;
  }
  // This table counts its modes from 1.
  return role_detail::CompareByMode(field, mode >= 1 ? mode - 1 : -1, value);
}

bool Tzu_Role::PetBagHasItems() const {
  // The hook may be unset or may return no backpack; both count as an empty bag.
  const TPetBackpack *backpack = WorldLinks().petBackpack ? WorldLinks().petBackpack() : nullptr;
  if (!backpack)
    return false;
  // A cell is taken when either of its first two bytes is set. These hold the item id, low byte
  // first, so testing one byte would miss an id such as 256, whose low byte is 0.
  for (const auto &page : *backpack)
    for (const auto &entry : page)
      if (entry[0] != 0 || entry[1] != 0)
        return true;
  return false;
}

uint16_t Tzu_Role::CountApprentices() const {
  uint16_t n = 0;
  for (const TRoleApprentice &a : Apprentices)
    if (a.RoleId != 0)
      ++n;
  return n;
}

// The figures do not follow the species order, so a table is needed: 52001 gives 20504 and 52008,
// at index 7, gives 20511. The range check keeps the index within the 19 entries, and -1 means no
// figure.
int32_t Tzu_Role::PetSpeciesToFigure(int32_t species) {
  static constexpr int32_t kFigures[19] = {20504, 20502, 20500, 20501, 20503, 20505, 20506, 20511, 20507, 20508,
                                           20509, 20510, 20512, 20513, 20514, 20515, 20516, 20517, 20518};
  if (species < 52001 || species > 52019)
    return -1;
  return kFigures[species - 52001];
}

// Several species share an item, as 52018 and 52019 do with 50053. Species 52008, 52009, 52010 and
// 52016 have none and give 0, as does a missing selection, because GetPetKind then returns 0.
uint16_t Tzu_Role::GetPetSpeciesItem() const {
  switch (GetPetKind()) {
  case 52012:
    return 50051;
  case 52015:
    return 50052;
  case 52018:
  case 52019:
    return 50053;
  case 52004:
  case 52011:
    return 50054;
  case 52005:
  case 52013:
    return 50055;
  case 52002:
  case 52007:
    return 50056;
  case 52001:
    return 50057;
  case 52006:
    return 50058;
  case 52017:
    return 50059;
  case 52014:
    return 50060;
  case 52003:
    return 50061;
  default:
    return 0;
  }
}

// Token 50051 picks the first name and 50061 the last. Any other token leaves text as it was, so
// the caller must set it beforehand if it needs a default.
void Tzu_Role::GetPetSpeciesItemName(uint16_t token, std::string &text) {
  static const char *const kNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                         "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  if (token >= 50051 && token <= 50061)
    text = kNames[token - 50051];
}

int32_t Tzu_Role::PetLifeSkillLevel(int32_t exp) {
  if (exp <= 0)
    return 0;
  // Total experience at the end of band n. A band holds five levels that cost n points each, so
  // the bands end at 5, 15, 30, 50 and so on up to 1050 for n = 20.
  auto band = [](int32_t n) { return 5 * n * (n + 1) / 2; };
  for (int32_t n = 1; n <= 20; ++n) {
    if (band(n) < exp)
      continue;
    if (band(n) == exp)
      return 5 * n;
    // Full bands give five levels each, and the rest is divided by this band's price, dropping a
    // part level. For exp 20, n is 3: 5 * 2 + (20 - 15) / 3 = 11.
    return 5 * (n - 1) + (exp - band(n - 1)) / n;
  }
  return 100; // past level 100 the level stays there
}

// Level k begins at 150 * (k - 1) squared points: 149 points give level 1, 150 give 2 and 600 give
// 3. Zero or fewer points give level 0.
int32_t Tzu_Role::PetSkillLevel(int32_t points) {
  if (points <= 0)
    return 0;
  return static_cast<int32_t>(Trunc(std::sqrt(points / 150.0))) + 1;
}

int32_t Tzu_Role::GetPetMaxLoad() const {
  if (SelectedPet < 1 || SelectedPet > 5)
    return 0;
  const TRolePet &p = Pets[SelectedPet];
  // Integer division drops the remainder: stamina 100 and strength 85 give 185 / 6 = 30.
  const int32_t load = (p.Stamina + p.Strength) / 6;
  if (const TPetBackpack *backpack = WorldLinks().petBackpack ? WorldLinks().petBackpack() : nullptr)
    for (const auto &page : *backpack)
      for (const auto &cell : page)
        if (GetU16LE(cell.data()) == 58205)
          return load + 20;
  return load;
}

// Starts from the same sum as GetPetMaxLoad but looks for the aid elsewhere, so the two results
// can differ for one pet.
int32_t Tzu_Role::GetPetWorkPower() const {
  if (SelectedPet < 1 || SelectedPet > 5)
    return 0;
  const TRolePet &p = Pets[SelectedPet];
  int32_t power = (p.Strength + p.Stamina) / 6;
  // The work aid (item 58205) adds 20: in the open pet bank's storage, or
  // carried by the own pet follower while the pet life-skill window is open.
  const Tzu_Man *own = OwnMan();
  const WorldLinkHooks &links = WorldLinks();
  const bool aidInBank = links.petBankHolds && links.petBankHolds(58205);
  const bool aidCarried =
      links.petLifeSkillWindowOpen && links.petLifeSkillWindowOpen() && own && own->Pet && own->Pet->WorkAid != 0;
  // The two places are alternatives: an aid found in both still adds 20 once.
  if (aidInBank || aidCarried)
    power += 20;
  return power;
}

} // namespace zu
