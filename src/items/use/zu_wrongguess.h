// The end of the own wrong guess in the guessing game: the own character
// takes the look kept for it and the player is told.
#pragma once

namespace zu {

void ShowWrongGuessLook();

} // namespace zu
