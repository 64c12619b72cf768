#pragma once

namespace zu {

// The pet, mercenary and horse windows a world opens end with it, and the
// pet shop's stock with them: left to their globals they would stand
// registered in the next world a transfer enters.
void FreePetWindows();

} // namespace zu
