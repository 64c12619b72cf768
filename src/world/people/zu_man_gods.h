// The guardian gods that follow and possess the characters on the map, as
// message 169 reports them, by role id. A character the server has told
// nothing about has neither.
#pragma once

#include <cstdint>
#include <map>

namespace zu {

struct TGuardianLinks {
  uint8_t FollowerGodKind = 0;   // 1..6, 0 none
  uint8_t PossessingGodKind = 0; // 1..6, 0 none
};

inline std::map<int32_t, TGuardianLinks> ManGuardianLinks;

// The links of a role id (none when unknown).
inline TGuardianLinks GuardianLinksOf(int32_t roleId) {
  const auto it = ManGuardianLinks.find(roleId);
  return it == ManGuardianLinks.end() ? TGuardianLinks{} : it->second;
}

} // namespace zu
