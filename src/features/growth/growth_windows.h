// The growth windows (allocation, rebirth, forgetting, inner force,
// recorded arts, appearance, special skills) all end with the stay in the
// world: none may outlive the window manager that holds them.
#pragma once

namespace zu {

void FreeGrowthWindows();

} // namespace zu
