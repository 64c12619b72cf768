// Binds the home furniture layer into the window manager's hooks: the
// layout mode's presses, releases and scroll keys, the mouse position the
// layer hit-tests with, and the clicks on placed furniture.
#pragma once

namespace zu {

struct GuiGameHooks;

void BindHomeLayerHooks(GuiGameHooks &h);

} // namespace zu
