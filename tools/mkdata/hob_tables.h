// The sample pictures of the chess-tile and card tables in pic\HobGame.mrg
// (table, tiles, cards, backs, buttons, animations, result and message
// windows, the emotion panel and its bubbles) and of the two dice tables in
// pic\GambleBG.mrg, pic\GambleB2.mrg, pic\Gamble1.mrg and pic\Gamble2.mrg.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

std::vector<test::MrgEntry> HobTableEntries();
bool WriteDicePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
