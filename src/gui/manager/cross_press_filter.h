// The window manager's press filter while the cross-server seat window is
// open: the game installs it; true means the press on this hover is
// ignored. Empty until installed.
#pragma once

#include <functional>

namespace zu {

class TObject;

std::function<bool(TObject *hover)> &CrossSeatPressFilter();

} // namespace zu
