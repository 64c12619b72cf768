// What the teaching windows and the master's services share: the fifteen
// basic arts with their teaching ids, the master's own levels, the power
// rule of the arts and the row texts of the lists.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

struct TTeachingTables;
class TRav_ScrollBar;

inline constexpr int32_t kTeachBasicArts = 15;
// The basic arts in the own character's order; the names other windows show.
extern const char *const kTeachBasicNames[kTeachBasicArts];
// Their teaching ids: index 13 is 8015 and index 14 is 8014.
extern const uint16_t kTeachBasicIds[kTeachBasicArts];

// The basic art of a teaching id (8001..8015), -1 for any other id.
int32_t TeachBasicIndexOf(uint16_t id);
// The basic art whose name is the text, -1 when none.
int32_t TeachBasicIndexOfName(const std::string &name);
// The own level of basic art k (0 without an own character).
int32_t OwnTeachBasicLevel(int32_t k);
// The first own learned-art slot holding the art, -1 when none.
int32_t OwnTeachSlotOf(uint16_t id);
// The own school id is not 0.
bool MasterHasSchool();
// Rounds to the nearest whole number, a half going to the even neighbour.
int32_t TeachRound(double v);
// The teaching tables of the martial-art manager, null without one.
TTeachingTables *TeachTables();
// The display name of an art, cut to 18 bytes.
std::string TeachArtName(uint16_t id);
// The power of an art: the grade of a self-created art (ids above the
// limit, -1 when no grade is stored), else the table power at level 100.
double TeachArtPower(uint16_t id, int32_t selfCreatedAbove);
// A list row: the name padded to 28 and the level right-aligned in 3.
std::string TeachRowOf(const std::string &name, int32_t level);
// The scroll bar beside a teaching list at `x`: rows of 21 pixels, the
// arrows and thumb of the teaching windows.
void PlaceTeachingBar(TRav_ScrollBar &bar, int32_t x);
// A line on the system message line in the given colour.
void TeachingLine(const std::string &text, uint8_t colour);

} // namespace zu
