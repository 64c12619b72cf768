// The sample data of the self-made arts: the light builder's package (its
// background, title and the 144 lights of the catalogue), the preview's
// backdrop, the large light effects the preview plays and the pictures of
// the creation, light and preview windows.
#pragma once

#include <string>

#include "support/res_builders.h"

namespace zu::mkdata {

// Writes pic\RavGame4.mrg, the backdrop "g10002" into pic\SceneBG.mrg, the
// effects of lights 1..16 into pic\KongFu6.mrg and of lights 81..88 into
// pic\KongFu7.mrg, and the window pictures into pic\menu5.mrg.
// The three target figures of the preview (figure 10507, a straw training
// dummy on its post) go into role\npc33.mrg.
bool WriteSelfMadeArtData(const std::string &clientFolder, std::string &error);

// The preview's gauge picture "chip2" of FightPic\FightPic.mrg: the running
// bar from (768, 10) and the qi bar from (768, 16), 66 pixels long.
test::MrgEntry PreviewGaugeEntry();

} // namespace zu::mkdata
