// The GUI's long-lived objects in the order the surface initialisation
// makes them: the cursor manager, the window manager and the common dialogs.
#pragma once

namespace zu {

// Creates them, once, when the drawing surfaces are first initialised.
void CreateGuiSingletons();
// Frees what CreateGuiSingletons made (shut-down and tests).
void FreeGuiSingletons();

} // namespace zu
