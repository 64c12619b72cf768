// The clean-up routines of a scene change and of the start of a field
// battle: the windows that must not stay open across them close.
#pragma once

namespace zu {

void CloseWindowsForSceneChange();
void CloseWindowsForBattle();
// The stage controller's clean-up of cross-server mode, run by both: the
// cross-server lobby and seat window close.
void CloseInteractionWindows();

} // namespace zu
