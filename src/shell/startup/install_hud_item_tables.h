// The composition root of the HUD's and the items' tables: the features
// register there the windows, menu actions, texts and item uses that the
// HUD and the items reach them by.
#pragma once

namespace zu {

// Called once by InstallGameHooks (the test programs call it too).
void InstallHudItemTables();

} // namespace zu
