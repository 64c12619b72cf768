// More states an input script can wait for (see platform/input_script.h):
// a window gone again, the own horse standing at its place, the recharge
// window showing its payment picture.
#pragma once

namespace zu {

// Registers "gone", "horse" and "qr" with the script runner.
void AddScriptStates();

} // namespace zu
