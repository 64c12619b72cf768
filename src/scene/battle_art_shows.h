// The art shows over the battle's player fighters step in the frame's step,
// before the battle screen draws them (the drawing changes nothing).
#pragma once

namespace zu {

void StepBattleArtShows();

} // namespace zu
