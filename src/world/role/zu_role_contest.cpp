// Which arts the own school may use in a school contest.
#include <algorithm>

#include "world/role/zu_role.h"
#include "world/role/zu_role_contest.h"
#include "world/zu_worldlinks.h"

namespace zu {

// The school decides by the first rule that names it; a school that no rule names may use any art.
bool CanUseArtInContest(const Tzu_Role &role, int32_t artId) {
  const int32_t s = role.GetFactionId();
  // Art 1203 gives g = 12, which is then compared with the school number.
  const int32_t g = artId / 100;
  const auto oneOf = [](int32_t v, std::initializer_list<int32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  if (WorldBattleRuns() && WorldBattleKind() == 10 && oneOf(s, {10, 11, 23}))
    return true;
  if (oneOf(s, {10, 11, 19}))
    return artId == 0 || g == s;
  if (s == 23)
    return artId == 0 || g == s || artId == 3800;
  if (oneOf(s, {12, 15, 26, 32})) {
    if (oneOf(artId, {3831, 3832, 3833, 3839, 3868}))
      return false;
    // For school 12, art 1502 gives 15, a listed foreign school, and is refused; art 1302 gives 13
    // and passes.
    return !(g != s && oneOf(g, {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36}));
  }
  return true;
}

} // namespace zu
