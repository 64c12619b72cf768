// The greeting of the own character's partner when the two meet on the map.
#pragma once

namespace zu {

// The own character greets its partner (social action 27), the characters
// in view are told, and the command menu remembers that the greeting ran.
void GreetPartnerNearby();

} // namespace zu
