// The sample martial-art attribute table.
#pragma once

#include <string>

namespace zu::mkdata {

// The sample's movement skill: its attribute record gives movement kind 3.
constexpr int kSampleMovementSkill = 2001;
// The art of the binding book's fragments and of the books bound from them.
constexpr int kSampleBookArt = 6101;

// The bytes of dat\KFAtr.dat: a fist art, a sword art and the movement skill.
std::string MartialArtAttributes();

// The bytes of dat\KFName.dat: the names of the same arts and of the fifteen
// basic arts.
std::string MartialArtNames();

} // namespace zu::mkdata
