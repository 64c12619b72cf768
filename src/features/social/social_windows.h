#pragma once

namespace zu {

// The wedding, invitation, flower, prize and escort windows a world opens
// end with it, and the escort and post office operations with them: left
// to their globals they would stand registered in the next world a
// transfer enters.
void FreeSocialWindows();

} // namespace zu
