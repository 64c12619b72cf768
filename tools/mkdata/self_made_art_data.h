// The sample data of the self-made arts: the light builder's package (its
// background, title and the 144 lights of the catalogue), the preview's
// backdrop, the large light effects the preview plays and the pictures of
// the creation, light and preview windows.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\RavGame4.mrg, the backdrop "g10002" into pic\SceneBG.mrg, the
// effects of lights 1..16 into pic\KongFu6.mrg and of lights 81..88 into
// pic\KongFu7.mrg, and the window pictures into pic\menu5.mrg.
bool WriteSelfMadeArtData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
