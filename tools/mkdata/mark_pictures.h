// The marks drawn over characters: the fight mark's six frames.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// The entries of pic\menu10.mrg for the marks (the account windows'
// pictures share the package).
std::vector<test::MrgEntry> MarkPictureEntries();

} // namespace zu::mkdata
