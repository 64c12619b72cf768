// The clean-up routines of a scene change and of the start of a field
// battle: the windows that must not stay open across them close.
#pragma once

namespace zu {

void CloseWindowsForSceneChange();
void CloseWindowsForBattle();

} // namespace zu
