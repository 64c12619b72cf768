// Whether the own character qualifies for a martial-art book, a special-skill
// item or a secret manual: experience, online time, innate attributes, base
// skills, school and the arts already learnt. The checks return their
// refusal in a text the caller passes; empty means passed.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// True when a skill-list entry holds the art at the level or more; level 0
// asks whether the art is learnt at all.
bool HasSkillAtLevel(int32_t artId, int32_t level);
// Empty, or "身上武功已满,不能习得" when all 50 entries hold an art.
void CheckSkillListFull(std::string &message);
// In: the book's art id as decimal text; out: empty when it may be read.
void CheckSkillBook(std::string &text);
// Items 58652..58661 and 58998; out: empty when the item may be used.
void CheckSpecialSkillItem(uint16_t itemId, std::string &message);
// The level a secret manual grants (200, 180 or 150), 0 when the character
// does not qualify.
int32_t ManualGrantedLevel(uint16_t itemId);
// School and learnt arts for the special arts 5500..5529; grade 1 for the
// 200 grant, grade 3 for the 150 grant.
bool ManualSkillPrerequisites(int32_t artId, int32_t grade);

} // namespace zu
