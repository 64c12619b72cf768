// What the festival and lottery features give the scene's tables.
#pragma once

namespace zu {

// The festival quiz the stitching game's end closes.
void RegisterLotterySceneLinks();

} // namespace zu
