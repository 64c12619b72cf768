#pragma once

namespace zu {

// The sea windows a world opens (the ship building, the work allotment,
// the passenger view, the boarding invitation) end with it, and the zone
// editor with them: left to their globals they would stand registered in
// the next world a transfer enters.
void FreeSeaWindows();

} // namespace zu
