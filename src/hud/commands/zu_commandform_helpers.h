// Small lookups that the command menu's implementation files and its small
// lists share: the own character, what lies under the mouse, the cursor,
// the scene number and a few fixed sets. Only those files include this.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/code_sets.h"

namespace zu {

class TObject;
class Tzu_Man;

namespace commandform {

Tzu_Man *Own();
// The object under the mouse, nullptr when none.
TObject *UnderMouse();
int32_t CursorShape();
void ResetCursor();
int32_t SceneNumber();
// Role ids 71..400 are the game's own roles; most commands ignore them.
bool ReservedRole();
// The looks and shapes of merchants.
bool MerchantValue(int32_t v);
// The eight inn scenes.
bool InnScene(int32_t s);
// A contest is running (it forbids player fights, trades and auctions).
bool ContestRunning();
// The own ship is a ghost ship (ship kind 7).
bool OnGhostShip();
// The ship manager has a current ship and it is at sea.
bool AtSea();
// A 32-bit integer as four bytes, low byte first.
std::string I32(int32_t v);

} // namespace commandform
} // namespace zu
