// The sample pictures of the single-player arcade games: their JPEG
// backgrounds (pic\RavGB.mrg, RavGB2.mrg, RavGB3.mrg), their sprites (in
// pic\RavGame.mrg beside the number board, RavGame2.mrg, RavGame3.mrg) and
// the jigsaw previews (RavGame4.mrg).
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// The arcade games' sprites that share pic\RavGame.mrg with the number board.
void AddArcadeSprites(std::vector<test::MrgEntry> &ravGame);

bool WriteArcadePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
