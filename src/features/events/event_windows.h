#pragma once

namespace zu {

// The event windows a world opens (the champion's, the quiz's, the famous
// fight's, the cross-server lobby's, the card album, the daily login) end
// with it: left to their globals they would stand registered in the next
// world a transfer enters.
void FreeEventWindows();

} // namespace zu
