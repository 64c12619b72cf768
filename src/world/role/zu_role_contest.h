// Which arts the own school may use in a school contest.
#pragma once

#include <cstdint>

namespace zu {

class Tzu_Role;

// Whether the role's school may use the art in a school contest (battle
// kind 10) or, outside one, by the school's art rules.
bool CanUseArtInContest(const Tzu_Role &role, int32_t artId);

} // namespace zu
