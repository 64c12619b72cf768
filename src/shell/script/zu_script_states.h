// More states an input script can wait for (see platform/input_script.h):
// a window gone again, the windows at rest, the own horse standing at its
// place, the recharge window showing its payment picture, the role-creation
// panel after its map, a hunter standing at home again, the own character's
// name, school, sex and birthday.
#pragma once

namespace zu {

// Registers "gone", "still", "horse", "qr", "panel", "home" and "own" with
// the script runner.
void AddScriptStates();

} // namespace zu
