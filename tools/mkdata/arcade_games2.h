// The sample pictures of the second set of arcade games: the backgrounds
// of the clay-doll search, the river, the ambush road, the inner-force hall
// and the cake table (pic\RavGB3.mrg), their figures and props
// (pic\RavGame4.mrg), the odd-or-even table (GambleB2.mrg, Gamble1.mrg,
// Gamble2.mrg and the choice buttons of the picture database), the
// waterfall (CatchBG.mrg, CatchPic.mrg) and the orchard and meadow with
// their sprite sheets (ga_jpg.mrg, ga_bmp.mrg).
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteArcadeGamesTwo(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
