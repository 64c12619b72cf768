// The level tests of the martial-art list that item use, windows and the
// battle ask. They look at all fifty records, not only the used ones; an
// empty record (art 0) holds no art.
#include "world/role/zu_role.h"

namespace zu {

bool Tzu_Role::TestSkillLevel(int32_t artId, int32_t level, int32_t mode) const {
  bool found = false;
  for (const TRoleSkill &s : Skills) {
    if (s.ArtId == 0 || s.ArtId != artId)
      continue;
    found = true;
    switch (mode) {
    case 1:
      if (s.Level < level)
        return true;
      break;
    case 2:
      if (s.Level >= level)
        return true;
      break;
    case 3:
      if (s.Level >= level && s.Level <= 200)
        return true;
      break;
    default:
      return false;
    }
  }
  // Mode 1 also holds for an art that is not learned at all.
  return mode == 1 && !found;
}

int32_t Tzu_Role::CountSkillsAtLeast(int32_t level) const {
  int32_t n = 0;
  for (const TRoleSkill &s : Skills)
    if (s.ArtId > 9999 && s.Level >= level)
      ++n;
  return n;
}

bool Tzu_Role::HasSkill(int32_t artId) const {
  for (const TRoleSkill &s : Skills)
    if (s.ArtId != 0 && s.ArtId == artId)
      return true;
  return false;
}

} // namespace zu
