// The pictures of the weather, the fireworks and the sky lanterns: snow,
// rain, leaves, petals, maple leaves, ice, flames, the "Twelve" signs and
// the bursting pieces (8-bit pictures by the names the weather asks for);
// the firework sparks and burst (sheets of the picture database); the four
// glow-mask pairs of pic\mask.mrg; and the lantern figures with the marks
// they leave on the ground.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// Writes pic\ItemNpc1.mrg, pic\ItemNpc3.mrg, pic\ItemNpc6.mrg,
// pic\Twelve.mrg, pic\Twelve2.mrg, pic\mask.mrg and the firework sheets (in
// pic\rtmenu2.mrg of the picture database) below the client folder.
bool WriteWeatherPictures(const std::string &clientFolder, std::string &error);

// The lantern figures 42004..42006 and the ground figures 66002..66004
// (action 1) for the figure package.
void AddSkyLanternFigures(std::vector<test::MrgEntry> &entries);

} // namespace zu::mkdata
