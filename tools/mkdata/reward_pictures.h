// The pictures of the reward and event windows (poke board, treasure-box
// board, box picture, online slot machine, wish egg, maze map, clan-battle
// windows) and the item exchange's recipe file.
#pragma once

#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

// The maze map, the treasure map, the boxes and keys, the eighteen sample
// box prizes and the war-gold shop's goods.
std::vector<ItemRecordFields> RewardItemFields();

bool WriteRewardPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
