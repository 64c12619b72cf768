// The game master's inspection and lock-list messages.
#pragma once

#include <string>

namespace zu {

// The text of an 8-byte life-skill entry of an inspected player (class,
// kind, level, experience): empty for an unknown class and kind, else the
// names, the level and the percentage of the way to the next level.
std::string LifeSkillText(const std::string &entry);

} // namespace zu
