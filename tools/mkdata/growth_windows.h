// The sample pictures of the character attribute window (its frame, the
// four body figures and their marker strips) and of the resistance
// page's deduct button.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

std::vector<std::pair<std::string, std::string>> GrowthWindowPictures();

} // namespace zu::mkdata
