// What the item side's units ask of the rest of the client in one place:
// the system line, the battle state, the own character and the scene.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/code_sets.h"

namespace zu {

class Tzu_Man;
class Tzu_Role;

namespace items {

// One line of the system message window (colour 0 refusals, 2 confirmations).
void SystemLine(const std::string &text, int32_t colour = 0);
// True while a field battle runs.
bool InBattle();
// The own character on the map (slot 0), nullptr without one.
Tzu_Man *OwnMan();
// The number of the scene the client shows, 0 without a scene.
int32_t SceneNumber();
// The scene kind, -1 without a scene.
int32_t SceneKind();
// The map the own character stands on, 0 without one.
int32_t OwnMap();
// The own role's skill test: mode 2 true when it knows the art at the level
// or more, mode 3 the same and at most 200; false without a role or for
// art 0.
bool OwnArtAtLevel(int32_t artId, int32_t level, int32_t mode);
// The work tools that arm the work cursor when used from the bag (the
// fishing rod 45002 also, after its own level check).
bool IsWorkCursorTool(int32_t id);
// The three timed pills 28202..28204: each runs on its own timer of the
// role for its length and is not eaten again while that runs.
struct TimedPill {
  uint16_t id;
  int32_t seconds;
  const char *stillWorking; // the refusal while its timer runs
  const char *started;      // the line as its timer starts
};
// The timed pill of the id, null for any other item.
const TimedPill *FindTimedPill(int32_t id);
// The frost talisman 58179 is for school 36 with art 3607 or 3616 at 50 or
// more.
bool HasFrostTalismanSkill();
// Merchant looks and shapes: 11..18 and 138..145.
inline bool IsMerchantFigure(int32_t b) { return (b >= 11 && b <= 18) || (b >= 138 && b <= 145); }

} // namespace items
} // namespace zu
