// The pictures of a character's looks and effects in the sample: the three
// parts of the skill aura (entries "217" and "218" of pic\KongFu3.mrg, "117"
// of pic\KongFu.mrg), the pet's return faces "ptface1" and "ptface2" and the
// stall signboards "vendor03" and "vendor04" (pic\menu8.mrg of the picture
// database) and the six status icon strips over the heads (pic\HeadIcon.mrg).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

// Aura part 0 (29 frames of 200 x 200), 1 (22 frames of 200 x 200) or 2 (25
// frames of 240 x 240), frames stacked downwards; 3 is the worn aura of
// special looks ("076" of pic\KongFu.mrg, 11 frames of 150 x 150);
// 4 the seventh timed overlay ("Flash07" of pic\ZadFlash01.mrg, 13 frames).
std::string AuraPicture(int part);

// The pet's return faces and the stall signboards, which pic\menu8.mrg holds
// beside the system menu's pictures (one writer writes that package).
std::vector<std::pair<std::string, std::string>> LookMenuPictures();

// The head icons and the timed overlay.
bool WriteLookPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
