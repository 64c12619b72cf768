// Attributes by code and selector, comparisons, martial-art lookups and the
// values derived from the record (carrying capacity, life-skill title, the
// status bytes of the own character on the map).
#include <limits>
#include <type_traits>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pmath.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// A field addressed by an attribute code, with its width and sign.
struct FieldRef {
  // A default FieldRef has kind None and tests false; the lookups below return it for a code
  // without a field, so test it before trusting Load.
  enum Kind { None, U8, U16, I16, I32, U32 } kind = None;
  void *p = nullptr;

  // The width is chosen at compile time from the field's own type. A type other than the four
  // named falls through to U32 and would be read and written as four unsigned bytes, so pass only
  // the five supported types. The reference points into the record and must not outlive it.
  template <typename T> static FieldRef Of(T &f) {
    FieldRef r;
    r.p = &f;
    if constexpr (std::is_same_v<T, uint8_t>)
      r.kind = U8;
    else if constexpr (std::is_same_v<T, uint16_t>)
      r.kind = U16;
    else if constexpr (std::is_same_v<T, int16_t>)
      r.kind = I16;
    else if constexpr (std::is_same_v<T, int32_t>)
      r.kind = I32;
    else
      r.kind = U32;
    return r;
  }
  explicit operator bool() const { return kind != None; }

  // Checked store: a value outside the field's type raises and leaves it.
  void Store(int64_t v) const {
    switch (kind) {
    case U8:
      *static_cast<uint8_t *>(p) = CheckedCast<uint8_t>(v);
      break;
    case U16:
      *static_cast<uint16_t *>(p) = CheckedCast<uint16_t>(v);
      break;
    case I16:
      *static_cast<int16_t *>(p) = CheckedCast<int16_t>(v);
      break;
    case I32:
      *static_cast<int32_t *>(p) = CheckedCast<int32_t>(v);
      break;
    case U32:
      *static_cast<uint32_t *>(p) = CheckedCast<uint32_t>(v);
      break;
    case None:
      break;
    }
  }
  // Widening to int64_t keeps a negative I16 or I32 and a U32 above 2147483647 exact. Kind None
  // yields 0, which a caller can't tell from a field that holds 0.
  int64_t Load() const {
    switch (kind) {
    case U8:
      return *static_cast<const uint8_t *>(p);
    case U16:
      return *static_cast<const uint16_t *>(p);
    case I16:
      return *static_cast<const int16_t *>(p);
    case I32:
      return *static_cast<const int32_t *>(p);
    case U32:
      return *static_cast<const uint32_t *>(p);
    case None:
      break;
    }
    return 0;
  }
};

// The plain fields of the code table (codes whose field is the record's own
// and that every one of the three operations handles alike).
FieldRef PlainField(Tzu_Role &r, int32_t code) {
  // Codes 53, 65, 70, 75, 230 and 231 are left out on purpose of the callers, which each treat
  // them in their own branch or through SelectorField. A code listed here becomes writable by both
  // setters and readable by CompareAttribute at once.
  switch (code) {
  case 21:
    return FieldRef::Of(r.JingMax);
  case 22:
    return FieldRef::Of(r.Jing);
  case 23:
    return FieldRef::Of(r.QiMax);
  case 24:
    return FieldRef::Of(r.Qi);
  case 25:
    return FieldRef::Of(r.ShenMax);
  case 26:
    return FieldRef::Of(r.Shen);
  case 27:
    return FieldRef::Of(r.Neili);
  case 28:
    return FieldRef::Of(r.NeiliMax);
  case 30:
    return FieldRef::Of(r.ArmStrength);
  case 31:
    return FieldRef::Of(r.Courage);
  case 32:
    return FieldRef::Of(r.Insight);
  case 33:
    return FieldRef::Of(r.Fortune);
  case 34:
    return FieldRef::Of(r.Composure);
  case 35:
    return FieldRef::Of(r.Agility);
  case 36:
    return FieldRef::Of(r.Constitution);
  case 37:
    return FieldRef::Of(r.SelfCastrated);
  case 40:
    return FieldRef::Of(r.LearningPoints);
  case 41:
    return FieldRef::Of(r.Attr41);
  case 42:
    return FieldRef::Of(r.Attr42);
  case 43:
    return FieldRef::Of(r.CombatExp);
  case 44:
    return FieldRef::Of(r.Attr44);
  case 45:
    return FieldRef::Of(r.Attr45);
  case 46:
    return FieldRef::Of(r.Attr46);
  case 47:
    return FieldRef::Of(r.WeaponStrength);
  case 48:
    return FieldRef::Of(r.ArmourStrength);
  case 50:
    return FieldRef::Of(r.CarriedWeight);
  case 51:
    return FieldRef::Of(r.RefillUseCount);
  case 52:
    return FieldRef::Of(r.Satiety);
  case 54:
    return FieldRef::Of(r.Hydration);
  case 55:
    return FieldRef::Of(r.KillingAura);
  case 56:
    return FieldRef::Of(r.PkValue);
  case 57:
    return FieldRef::Of(r.Attr57);
  case 58:
    return FieldRef::Of(r.Attr58);
  case 60:
    return FieldRef::Of(r.Money);
  case 61:
    return FieldRef::Of(r.Fame);
  case 64:
    return FieldRef::Of(r.Sex);
  case 66:
    return FieldRef::Of(r.MasterNpcId);
  case 67:
    return FieldRef::Of(r.SpouseId);
  case 68:
    return FieldRef::Of(r.JianghuExp);
  case 69:
    return FieldRef::Of(r.GoodEvil);
  case 73:
    return FieldRef::Of(r.SchoolSkill);
  case 74:
    return FieldRef::Of(r.Level);
  case 80:
    return FieldRef::Of(r.ArtInclination);
  case 81:
    return FieldRef::Of(r.Attr81);
  case 82:
    return FieldRef::Of(r.Cooperation);
  case 83:
    return FieldRef::Of(r.Attr83);
  case 84:
    return FieldRef::Of(r.Rapport);
  case 170:
    return FieldRef::Of(r.ReadingLevel);
  case 171:
    return FieldRef::Of(r.ReadingExp);
  case 172:
    return FieldRef::Of(r.TradingLevel);
  case 173:
    return FieldRef::Of(r.TradingExp);
  case 175:
    return FieldRef::Of(r.NeiliUsage);
  case 180:
    return FieldRef::Of(r.SkillCount);
  case 238:
    return FieldRef::Of(r.Attr238);
  case 239:
    return FieldRef::Of(r.Attr239);
  case 245:
    return FieldRef::Of(r.Attr245);
  case 246:
    return FieldRef::Of(r.MentorVotes);
  case 247:
    return FieldRef::Of(r.Attr247);
  case 248:
    return FieldRef::Of(r.Attr248);
  case 249:
    return FieldRef::Of(r.Attr249);
  case 250:
    return FieldRef::Of(r.RecommendValue);
  case 251:
    return FieldRef::Of(r.RecommendLeft);
  case 252:
    return FieldRef::Of(r.Attr252);
  case 253:
    return FieldRef::Of(r.Attr253);
  case 254:
    return FieldRef::Of(r.Attr254);
  case 255:
    return FieldRef::Of(r.Attr255);
  default:
    return {};
  }
}

// The fields only the selector form and the comparison reach: the carrying
// bonus, equipped arts, advanced and life skills.
FieldRef SelectorField(Tzu_Role &r, int32_t code) {
  if (code == 53)
    return FieldRef::Of(r.MaxLoadBonus);
  // Fifteen codes map straight to indexes: 85 is EquippedArts[0] and 99 is EquippedArts[14].
  if (code >= 85 && code <= 99)
    return FieldRef::Of(r.EquippedArts[code - 85]);
  // Two codes share one record, the even one for Level and the odd one for Exp. Code 107 gives
  // (107 - 100) / 2 = 3 and is odd, so it is AdvSkills[3].Exp; 129 reaches the last index, 14.
  if (code >= 100 && code <= 129) {
    TRoleAdvSkill &s = r.AdvSkills[(code - 100) / 2];
    return code % 2 == 0 ? FieldRef::Of(s.Level) : FieldRef::Of(s.Exp);
  }
  // Same pairing for the life skills: 190 is LifeSkills[0].Level and 211 is LifeSkills[10].Exp.
  // The even and odd test works because the base, 190, is even as well.
  if (code >= 190 && code <= 211) {
    TRoleLifeSkill &s = r.LifeSkills[(code - 190) / 2];
    return code % 2 == 0 ? FieldRef::Of(s.Level) : FieldRef::Of(s.Exp);
  }
  return {};
}

// StoreId takes whatever is neither 65 nor 70 as 75, so a code added here needs its own branch
// there.
bool IsIdCode(int32_t code) { return code == 65 || code == 70 || code == 75; }

// Store of the ids kept in the own player record.
void StoreId(Tzu_Role &r, int32_t code, int64_t value) {
  // The conversion comes before the choice of setter, so an id outside 0 to 65535 raises with no
  // id changed.
  const uint16_t id = CheckedCast<uint16_t>(value);
  if (code == 65)
    r.SetFactionId(id);
  else if (code == 70)
    r.SetOrgId(id);
  else
    r.SetPartyId(id);
}

} // namespace

// Folds four separate selector ranges into the unbroken codes 110 to 129, the pairs of
// AdvSkills[5] to AdvSkills[14]: 120-125 become 110-115, 130-133 become 116-119, 144-145 become
// 120-121 and 155-162 become 122-129. Other selectors are already codes and pass unchanged. Apply
// it once only: selector 130 gives 116, but 144 gives 120, which a second pass would turn into
// 110.
int32_t Tzu_Role::SelectorToCode(int32_t selector) {
  if (selector >= 120 && selector <= 125)
    return selector - 10;
  if (selector >= 130 && selector <= 133)
    return selector - 14;
  if (selector == 144 || selector == 145)
    return selector - 24;
  if (selector >= 155 && selector <= 162)
    return selector - 33;
  return selector;
}

// Takes a code, not a selector, and doesn't consult SelectorField, so 53, the equipped arts and
// the skill pairs are ignored here. A stored value is followed by its side effects and then by
// NoteRoleChanged; a range failure leaves before both.
void Tzu_Role::SetAttribute(int16_t code, int64_t value) {
  if (IsIdCode(code)) {
    StoreId(*this, code, value);
  } else if (code == 230 || code == 231) {
    // The record is written first and the checked byte is then passed on to the character on the
    // map, if there is one. Without it the record alone keeps the value.
    uint8_t &field = code == 230 ? Look : Shape;
    field = CheckedCast<uint8_t>(value);
    if (Tzu_Man *own = OwnMan())
      code == 230 ? own->SetLook(field) : own->SetShape(field);
  } else if (FieldRef f = PlainField(*this, code)) {
    f.Store(value);
  } else {
    // An unknown code must leave here, otherwise NoteRoleChanged would report a change that didn't
    // happen.
    return;
  }
  // These follow-ups run after the store because they depend on the new value; case 56, for one,
  // copies PkValue from the record to the map character.
  switch (code) {
  case 22:
    AfterJingSet();
    break;
  case 27:
    AfterNeiliSet();
    break;
  case 40:
    AfterLearningPointsSet();
    break;
  case 56:
    if (Tzu_Man *own = OwnMan())
      own->KillValue = PkValue;
    break;
  default:
    break;
  }
  NoteRoleChanged();
}

// Stores the value and nothing more: no follow-up for 22, 27, 40 or 56, no update of the map
// character's look or shape, and no NoteRoleChanged. It reaches more fields than SetAttribute,
// since SelectorField is tried when PlainField has no match.
void Tzu_Role::SetAttributeBySelector(int32_t selector, int64_t value) {
  const int32_t code = SelectorToCode(selector);
  if (IsIdCode(code)) {
    StoreId(*this, code, value);
    return;
  }
  if (code == 230 || code == 231) {
    (code == 230 ? Look : Shape) = CheckedCast<uint8_t>(value);
    return;
  }
  FieldRef f = PlainField(*this, code);
  if (!f)
    f = SelectorField(*this, code);
  if (f)
    f.Store(value);
}

bool Tzu_Role::CompareValue(int32_t value, int32_t mode, int64_t target) { return CompareByMode(value, mode, target); }

// Taking the value as uint32_t lets CombatExp be compared above 2147483647, where the signed path
// of CompareAttribute would raise.
bool Tzu_Role::CompareUnsigned(uint32_t value, int32_t mode, int64_t target) {
  return CompareByMode(value, mode, target);
}

bool Tzu_Role::CompareAttribute(int32_t selector, int32_t mode, int64_t value) const {
  const int32_t code = SelectorToCode(selector);
  // The lookups need a non-const record because FieldRef can also store. Here only Load is called,
  // so the record stays unchanged.
  auto &self = const_cast<Tzu_Role &>(*this);
  int64_t field;
  // This test must come before the lookups: SelectorField would answer 53 with MaxLoadBonus alone,
  // while the comparison is against the whole carrying capacity.
  if (code == 53) {
    field = GetMaxLoad();
  } else if (code == 65) {
    field = GetFactionId();
  } else if (code == 70) {
    field = static_cast<uint16_t>(GetOrgId());
  } else if (code == 75) {
    field = static_cast<uint16_t>(GetPartyId());
  } else if (code == 43) {
    return CompareUnsigned(CombatExp, mode, value);
  } else if (FieldRef f = PlainField(self, code); f || (f = SelectorField(self, code))) {
    field = f.Load();
  } else {
    // A code without a field fails in each mode, so a false result doesn't mean that the opposite
    // comparison holds.
    return false;
  }
  // The values are compared as 32-bit signed numbers; an unsigned value
  // above that range is a range failure.
  return CompareValue(CheckedCast<int32_t>(field), mode, value);
}

// Looks only at the first SkillCount records, with 50 as the upper bound, and the first match
// wins. A learned art behind a gap can therefore lie out of reach until CompactSkills closes the
// gap. An art that isn't found reads as level 0.
uint16_t Tzu_Role::GetSkillLevel(int32_t artId) const {
  for (int32_t i = 0; i < SkillCount && i < 50; ++i)
    if (Skills[i].ArtId == artId)
      return Skills[i].Level;
  return 0;
}

bool Tzu_Role::CompareSkillLevel(int32_t artId, int32_t mode, int32_t level) const {
  for (int32_t i = 0; i < SkillCount && i < 50; ++i) {
    if (Skills[i].ArtId != artId)
      continue;
    return CompareByMode(Skills[i].Level, mode, level);
  }
  // An art that isn't found satisfies modes 1 and 3 whatever the level. TestSkillLevel accepts a
  // missing art in mode 1 only, so the two can't be swapped for each other.
  return mode == 1 || mode == 3;
}

// Searches all fifty records regardless of SkillCount and changes the first match. An art that
// isn't there is not added, and NoteRoleChanged isn't called.
void Tzu_Role::SetSkillLevelExp(int32_t artId, uint16_t level, int32_t exp) {
  for (TRoleSkill &s : Skills)
    if (s.ArtId == artId) {
      s.Level = level;
      s.Exp = exp;
      return;
    }
}

// Moves the learned arts to the front in their old order. With arts at 0, 2 and 3, record 2 moves
// to 1 and record 3 to 2, leaving 3 empty. SkillCount is not touched.
void Tzu_Role::CompactSkills() {
  long to = 0;
  for (long from = 0; from <= 49; ++from) {
    if (Skills[from].ArtId == 0)
      continue;
    // While no gap has been met, both indexes are equal; without this test the record would be
    // copied onto itself and then wiped.
    if (from != to) {
      Skills[to] = Skills[from];
      Skills[from] = TRoleSkill{};
    }
    ++to;
  }
}

bool Tzu_Role::HasHighArtId() const {
  for (const TRoleSkill &s : Skills)
    if (s.ArtId > 9999)
      return true;
  return false;
}

// Builds the capacity from attributes, items, school, pet and bonus. With ArmStrength 20 and
// Constitution 10 the base is 100 + 30 = 130; one item 40331 makes it 230.
uint16_t Tzu_Role::GetMaxLoad() const {
  int64_t load = 5 * ArmStrength + 3 * Constitution;
  bool found[3] = {false, false, false};
  static constexpr uint16_t kLoadItems[3] = {40331, 40515, 37387};
  for (int32_t i = 0; i < UsedCount[3] && !(found[0] && found[1] && found[2]); ++i) {
    const TRoleItemEntry &e = Bags[3][i];
    // Entries in states 1 to 15 don't count, while state 0 and states from 16 up do.
    const uint8_t st = e.StateOnly();
    if (st != 0 && st <= 15)
      continue;
    for (int k = 0; k < 3; ++k)
      if (!found[k] && e.ItemId == kLoadItems[k]) {
        // Each of the three items adds its 100 once, however many copies are carried. The flags
        // also end the bag walk when all three are found.
        found[k] = true;
        load += 100;
      }
  }
  // Integer division makes steps of twelve levels: SchoolSkill 13 to 24 adds 2, 25 to 36 adds 4.
  if (GetFactionId() == 15 && SchoolSkill >= 13)
    load += ((SchoolSkill - 13) / 12) * 2 + 2;
  if (SelectedPet >= 1 && SelectedPet <= 5)
    load += Pets[SelectedPet].Species == 52008 ? 20 : 10;
  load += MaxLoadBonus;
  // The sum is kept in 64 bits up to here, so a total outside 0 to 65535 raises instead of
  // wrapping.
  return CheckedCast<uint16_t>(load);
}

// The strict comparison leaves the lowest index as winner on a tie. The result packs index and
// level tier: index 3 at level 47 gives 30 + 4 = 34.
uint8_t Tzu_Role::GetLifeSkillTitle() const {
  long best = 0;
  for (long i = 1; i <= 10; ++i)
    if (LifeSkills[i].Level > LifeSkills[best].Level)
      best = i;
  const uint8_t level = LifeSkills[best].Level;
  if (level < 10)
    return 0;
  // Levels from 10 up give tiers 1 to 10, so index 3 covers 31 to 40 and index 4 starts at 41; no
  // two indexes share a value. The cap at 100 preserves this, and the largest result, 110, fits
  // the byte.
  return static_cast<uint8_t>(best * 10 + std::min<int>(level, 100) / 10);
}

int32_t Tzu_Role::SumBaseSkillLevels() const {
  int32_t sum = 0;
  for (const TRoleLifeSkill &s : LifeSkills)
    sum += s.Level;
  return sum;
}

bool Tzu_Role::WearsFullSet(uint8_t set) const {
  static constexpr uint16_t kSets[2][7] = {{20056, 22065, 23042, 24039, 25054, 26069, 27133},
                                           {20083, 22092, 23044, 24041, 25081, 26096, 27170}};
  // Besides rejecting unknown sets, this keeps set - 1 within the two rows of the table.
  if (set != 1 && set != 2)
    return false;
  int n = 0;
  for (const TRoleEquipSlot &s : Worn)
    for (uint16_t id : kSets[set - 1])
      if (s.ItemId == id) {
        ++n;
        break;
      }
  // The count is of worn slots, so all seven pieces of the set must be on.
  return n > 6;
}

bool Tzu_Role::MeetsItemRequirements(uint16_t itemId) const {
  const ItemTableRecord *rec = RecordOf(itemId);
  // A missing table record raises rather than returning false, so callers must pass an item that
  // the table knows.
  if (!rec)
    throw ERangeError("item without a table record");
  if (rec->requiredSex() != 0 && rec->requiredSex() != Sex)
    return false;
  // Only an art found in the list is held against the required level; the first match decides.
  const int16_t art = rec->requiredArt();
  if (art != 0)
    for (int32_t i = 0; i < SkillCount && i < 50; ++i)
      if (Skills[i].ArtId == static_cast<uint16_t>(art)) {
        if (Skills[i].Level < rec->requiredArtLevel())
          return false;
        break;
      }
  const int32_t code = rec->requirementCode();
  if (code == 0)
    return true;
  if (code < 0)
    throw ERangeError("negative requirement code");
  // The units digit picks the value and the two digits above it pick the skill. Code 1042 gives
  // 104 % 100 = 4 and units 2, so AdvSkills[4].Exp is tested. An index of 15 or more raises even
  // if the units digit would test nothing.
  const int32_t g = (code / 10) % 100;
  if (g >= 15)
    throw ERangeError("requirement names no advanced skill");
  switch (code % 10) {
  case 1:
    return AdvSkills[g].Level >= rec->requiredValue();
  case 2:
    return AdvSkills[g].Exp >= rec->requiredValue();
  default:
    return true;
  }
}

// Clamps at the bottom only: 100 with a delta of -150 becomes 0, while a sum above the int32_t
// range raises and leaves the field as it was. The 64-bit sum can't overflow.
void Tzu_Role::AddClampedInt(int32_t &field, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(field) + delta;
  field = sum < 0 ? 0 : CheckedCast<int32_t>(sum);
}

// Same rule with the top at 65535: 65000 plus 1000 raises.
void Tzu_Role::AddClampedWord(uint16_t &field, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(field) + delta;
  field = sum < 0 ? 0 : CheckedCast<uint16_t>(sum);
}

// Allows five actions per window. The first one opens the window with count 1 and four more raise
// it to 5; further calls are refused until more than 1000 ticks have passed since the start. A
// refused call doesn't prolong the window.
bool Tzu_Role::CheckActionRate() {
  const uint32_t now = zu_NowTime;
  if (TicksBetween(RateWindowStart, now) > 1000) {
    RateWindowStart = now;
    RateCount = 1;
    return true;
  }
  if (RateCount <= 4) {
    ++RateCount;
    return true;
  }
  return false;
}

// Rebuilds the map character's state from Conditions, so it must run after they change.
// ConditionEffects is only cleared here, for conditions that have ended; slots 0 to 6 belong to
// conditions 21 to 27, slot 7 to 15 and slot 8 to 19.
void Tzu_Role::UpdateConditionLooks() {
  Tzu_Man *own = OwnMan();
  if (!own)
    return;
  auto on = [this](long c) { return Conditions[c] != 0; };
  for (long c = 21; c <= 27; ++c)
    if (!on(c))
      own->ConditionEffects[static_cast<std::size_t>(c - 21)] = 0;
  if (!on(15))
    own->ConditionEffects[7] = 0;
  if (!on(19))
    own->ConditionEffects[8] = 0;
  bool poisons = false;
  // Conditions 11, 12, 13, 14, 16, 18 and 20 share the single bit 0x80.
  for (long c = 11; c <= 20; ++c)
    if (c != 15 && c != 17 && c != 19 && on(c))
      poisons = true;
  // The byte starts at zero, so a condition that has ended loses its bit. The second byte keeps
  // its lower six bits and renews only 0x40 and 0x80.
  uint8_t first = 0;
  first |= on(5) ? 0x01 : 0;
  first |= (on(9) || on(3) || on(6)) ? 0x02 : 0;
  first |= on(7) ? 0x04 : 0;
  first |= on(4) ? 0x08 : 0;
  first |= on(1) ? 0x10 : 0;
  first |= on(8) ? 0x20 : 0;
  first |= GuardSmoke ? 0x40 : 0;
  first |= poisons ? 0x80 : 0;
  own->ConditionFlags[0] = first;
  own->ConditionFlags[1] =
      static_cast<uint8_t>((own->ConditionFlags[1] & 0x3F) | (on(2) ? 0x40 : 0) | (on(10) ? 0x80 : 0));
  if (on(10)) {
    // A confused character cannot keep the inventory open.
    if (WorldLinks().hideItemWindow)
      WorldLinks().hideItemWindow();
    BattleCancelPendingCommand();
  }
}

// CombatExp is the part below a step of 2000000000, and the linked byte counts the steps: byte 1
// with CombatExp 500 gives 2000000500. Without the link, or when it returns null, CombatExp stands
// alone.
int64_t Tzu_Role::GetCombatExp64() const {
  const uint8_t *kept = WorldLinks().combatExpHigh ? WorldLinks().combatExpHigh() : nullptr;
  const int64_t high = kept ? *kept : 0;
  return high * 2000000000LL + CombatExp;
}

// The index is used directly and must fit the array that kind selects. For kind 62 the looks are
// refreshed after the store, since they are derived from Conditions.
void Tzu_Role::SetConditionOrArt(uint8_t kind, uint8_t index, int64_t value) {
  if (kind == 62) {
    Conditions[index] = CheckedCast<int16_t>(value);
    UpdateConditionLooks();
  } else if (kind == 85) {
    EquippedArts[index] = CheckedCast<uint16_t>(value);
  } else {
    return;
  }
  NoteRoleChanged();
}

// The field numbers differ between groups: field 1 is Level in groups 100 and 190 but Kept in 181,
// where Level is field 2. An unknown group or field returns before NoteRoleChanged. The caller
// must keep index within the chosen array.
void Tzu_Role::SetSkillValue(uint8_t group, uint8_t index, uint8_t field, int64_t value) {
  switch (group) {
  case 100: {
    TRoleAdvSkill &s = AdvSkills[index];
    if (field == 1)
      s.Level = CheckedCast<uint16_t>(value);
    else if (field == 2)
      s.Exp = CheckedCast<int32_t>(value);
    else
      return;
    break;
  }
  case 181: {
    TRoleSkill &s = Skills[index];
    if (field == 1)
      s.Kept = CheckedCast<uint8_t>(value);
    else if (field == 2)
      s.Level = CheckedCast<uint16_t>(value);
    else if (field == 3)
      s.Exp = CheckedCast<int32_t>(value);
    else if (field == 4)
      s.ArtId = CheckedCast<uint16_t>(value);
    else
      return;
    break;
  }
  case 190: {
    TRoleLifeSkill &s = LifeSkills[index];
    if (field == 1)
      s.Level = CheckedCast<uint8_t>(value);
    else if (field == 2)
      s.Exp = CheckedCast<int32_t>(value);
    else
      return;
    break;
  }
  default:
    return;
  }
  NoteRoleChanged();
}

} // namespace zu
