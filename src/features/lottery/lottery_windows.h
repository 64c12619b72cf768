#pragma once

namespace zu {

// The lottery, casino and gift-word windows a world opens end with it:
// left to their globals they would stand registered in the next world a
// transfer enters.
void FreeLotteryWindows();

} // namespace zu
