// The sample pictures of the Go, five-in-a-row, Chinese chess and mahjong
// tables: pic\RavGame4.mrg (boards, stones, pieces, tiles, buttons), the
// status frame and portraits of pic\HobGame.mrg and the drawn-tile arrow
// of FightPic\FightPic.mrg.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

std::vector<test::MrgEntry> TableHobEntries();
std::vector<test::MrgEntry> TableFightPicEntries();
bool WriteTablePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
