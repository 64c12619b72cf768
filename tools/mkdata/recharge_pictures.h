// The sample pictures of the recharge windows: their background, the
// channel buttons, the refresh button and the card-number entry.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// The entries of pic\rtmenu1.mrg for these windows (the inventory's
// pictures share the package).
std::vector<test::MrgEntry> RechargePictureEntries();

} // namespace zu::mkdata
