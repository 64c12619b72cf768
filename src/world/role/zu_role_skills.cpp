// The own character's martial-art list: the server's set, add, remove and
// scale messages, the level tests asked by items, windows and events, and
// the school rules for equipped arts.
#include <vector>

#include "base/errors.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

namespace {

// Keeps the own character's art list packed at the front of Skills, with SkillCount as its length,
// and applies the server's changes to it. Setting and adding overwrite a known art or append a new
// one, while removing and scaling can drop arts and then also empty the EquippedArts slots that
// held them and recheck the worn pieces. The school rules read EquippedArts: CanSelectArt only
// answers, and ClearForeignArts asks the server to empty slots instead of writing them itself.
constexpr int32_t kSkillSlots = 50;

int32_t SchoolOfArt(int32_t artId) { return artId / 100; }

// Schools whose arts are closed to members of 12, 15, 26 and 32, unless the school is their own.
bool IsGuardedSchool(int32_t school) {
  switch (school) {
  case 10:
  case 11:
  case 12:
  case 15:
  case 19:
  case 23:
  case 25:
  case 26:
  case 32:
  case 33:
  case 36:
    return true;
  default:
    return false;
  }
}

// These five divide down to school 38, which is not guarded, so they need a test of their own.
bool IsBarredArt(int32_t artId) {
  return artId == 3831 || artId == 3832 || artId == 3833 || artId == 3839 || artId == 3868;
}

bool IsArtForgottenOnScaling(int32_t artId) {
  static constexpr int32_t kForgotten[] = {1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325, 1334, 1335,
                                           1336, 1424, 1425, 1426, 1503, 1523, 1524, 1525, 1912, 1913, 1915, 2130, 2131,
                                           2132, 2225, 2226, 2227, 2311, 2312, 2313, 2514, 2515, 2516, 2623, 2624, 2625,
                                           2728, 3207, 3208, 3209, 3311, 3312, 3314, 3613, 3614, 3615, 5529};
  if (artId >= 5500 && artId <= 5529)
    return true;
  for (int32_t id : kForgotten)
    if (id == artId)
      return true;
  return false;
}

// A count above 50 would otherwise lead the loops past the last slot.
int32_t UsedSkills(uint8_t count) { return count < kSkillSlots ? count : kSkillSlots; }

} // namespace

void Tzu_Role::SetSkill(int32_t artId, int64_t level, int32_t exp) {
  // Zero level with zero experience means removal; level 0 with some experience stays as an entry.
  if (level == 0 && exp == 0) {
    RemoveSkill(artId);
    return;
  }
  // Checked in 64 bits before the cast, since 65536 would be stored as 0.
  if (level < 0 || level > 65535)
    throw ERangeError("Tzu_Role.SetSkill: level out of range");
  bool found = false;
  for (int32_t i = 0; i < UsedSkills(SkillCount); ++i)
    if (Skills[i].ArtId == artId) {
      Skills[i].Level = static_cast<uint16_t>(level);
      Skills[i].Exp = exp;
      found = true;
    }
  // With all 50 slots taken, a new art is left out without an error.
  if (!found && SkillCount < kSkillSlots) {
    TRoleSkill &s = Skills[SkillCount];
    s.ArtId = static_cast<uint16_t>(artId);
    s.Level = static_cast<uint16_t>(level);
    s.Exp = exp;
    ++SkillCount;
  }
  NoteRoleChanged();
}

void Tzu_Role::RemoveSkill(int32_t artId) {
  const int32_t used = UsedSkills(SkillCount);
  for (int32_t i = 0; i < used; ++i) {
    if (Skills[i].ArtId != artId)
      continue;
    // Closes the gap and keeps the order: with 4 arts and index 1 removed, 2 moves to 1, 3 to 2,
    // and index 3 is cleared below.
    for (int32_t k = i; k + 1 < used; ++k)
      Skills[k] = Skills[k + 1];
    TRoleSkill &last = Skills[used - 1];
    last.ArtId = 0;
    last.Level = 0;
    last.Exp = 0;
    --SkillCount;
    break;
  }
  for (long slot = 0; slot <= 14; ++slot)
    if (EquippedArts[slot] == artId)
      EquippedArts[slot] = 0;
  TakeOffUnmetPieces();
  NoteRoleChanged();
}

void Tzu_Role::AddToSkill(int32_t artId, int32_t levelDelta, int32_t expDelta) {
  bool found = false;
  for (int32_t i = 0; i < UsedSkills(SkillCount); ++i)
    if (Skills[i].ArtId == artId) {
      AddClampedWord(Skills[i].Level, levelDelta);
      AddClampedInt(Skills[i].Exp, expDelta);
      found = true;
    }
  if (!found && SkillCount < kSkillSlots) {
    TRoleSkill &s = Skills[SkillCount];
    // Starts from a fresh entry, so old slot contents do not enter the sums.
    s = TRoleSkill{};
    s.ArtId = static_cast<uint16_t>(artId);
    AddClampedWord(s.Level, levelDelta);
    AddClampedInt(s.Exp, expDelta);
    ++SkillCount;
  }
  NoteRoleChanged();
}

void Tzu_Role::ScaleSkills(int32_t numerator, int32_t denominator) {
  if (denominator == 0)
    return;
  // Widened to 64 bits before the product; the division cuts towards zero, so level 125 at 9/10
  // becomes 112.
  auto scaled = [&](uint16_t level) { return static_cast<int64_t>(level) * numerator / denominator; };
  for (TRoleAdvSkill &a : AdvSkills) {
    a.Level = static_cast<uint16_t>(scaled(a.Level));
    a.Exp = 0;
  }
  std::vector<TRoleSkill> kept;
  std::vector<uint16_t> dropped;
  for (const TRoleSkill &s : Skills) {
    if (s.ArtId == 0)
      continue;
    const int64_t level = scaled(s.Level);
    // A small level can vanish: 1 at 9/10 gives 0 and the art is dropped. AdvSkills entries stay
    // even at level 0.
    if (IsArtForgottenOnScaling(s.ArtId) || level <= 0) {
      dropped.push_back(s.ArtId);
      continue;
    }
    TRoleSkill k = s;
    k.Level = static_cast<uint16_t>(level);
    k.Exp = 0;
    kept.push_back(k);
  }
  for (long i = 0; i < kSkillSlots; ++i)
    Skills[i] = i < static_cast<long>(kept.size()) ? kept[static_cast<std::size_t>(i)] : TRoleSkill{};
  SkillCount = static_cast<uint8_t>(kept.size());
  for (uint16_t art : dropped)
    for (long slot = 0; slot <= 14; ++slot)
      if (EquippedArts[slot] == art)
        EquippedArts[slot] = 0;
  TakeOffUnmetPieces();
  if (RoleLinks().rebuildArtLists)
    RoleLinks().rebuildArtLists();
  NoteRoleChanged();
}

void Tzu_Role::ClearForeignArts() {
  const int32_t school = GetFactionId();
  auto empty = [](long slot) {
    if (zu_MsgSender)
      zu_MsgSender->SendSelectWugon(static_cast<int32_t>(slot), 0);
  };
  if (school == 19) {
    for (long slot = 0; slot <= 14; ++slot) {
      const int32_t art = EquippedArts[slot];
      if (art != 0 && SchoolOfArt(art) != school)
        empty(slot);
    }
    return;
  }
  // For the remaining schools the equipped arts are left as they are.
  if (school != 12 && school != 15 && school != 26 && school != 32)
    return;
  for (long slot = 0; slot <= 14; ++slot) {
    const int32_t art = EquippedArts[slot];
    if (art == 0 || SchoolOfArt(art) == school)
      continue;
    if (IsBarredArt(art)) {
      empty(slot);
      return;
    }
    if (IsGuardedSchool(SchoolOfArt(art)))
      empty(slot);
  }
}

bool Tzu_Role::CanSelectArt(int32_t artId) const {
  const int32_t school = GetFactionId();
  const std::optional<RoleBattleFacts> battle = Battle();
  if (battle && battle->WarKind == 10 && (school == 10 || school == 11 || school == 23))
    return true;
  // Art 0 stands for an empty slot and counts as own, so clearing a slot is allowed to every
  // school.
  const bool own = artId == 0 || SchoolOfArt(artId) == school;
  switch (school) {
  case 10:
  case 11:
  case 19:
    return own;
  case 12:
  case 15:
  case 26:
  case 32:
    if (own)
      return true;
    // For school 12, art 1503 falls in guarded school 15 and is refused, 3831 is barred by its
    // number, and 3801 passes.
    return !IsBarredArt(artId) && !IsGuardedSchool(SchoolOfArt(artId));
  case 23:
    return own || artId == 3800;
  default:
    return true;
  }
}

void Tzu_Role::TakeOffUnmetPieces() {
  for (long slot = 1; slot <= 9; ++slot)
    if (Worn[slot].ItemId != 0 && !MeetsItemRequirements(Worn[slot].ItemId))
      Unequip(static_cast<int32_t>(slot));
}

} // namespace zu
