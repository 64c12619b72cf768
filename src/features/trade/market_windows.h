#pragma once

namespace zu {

// The stall, auction and zone-work windows a world opens end with it, and
// the auction's operation with them: left to their globals they would
// stand registered in the next world a transfer enters.
void FreeMarketWindows();

} // namespace zu
