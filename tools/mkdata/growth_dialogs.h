// The sample pictures of the growth dialogs: the rebirth window, the
// forget-skill window with its tabs and check box, the automatic-practice
// choice, the appearance window and the special-skill add button.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

std::vector<std::pair<std::string, std::string>> GrowthDialogPictures();

} // namespace zu::mkdata
