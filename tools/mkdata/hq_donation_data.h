// The donation and storage window's sample: the building materials the
// headquarters takes, two medicines for the medicine box, a coatable blade,
// a hidden weapon and two poisons, and the window's own pictures (the
// poisoning title and the four poison tabs).
#pragma once

#include <span>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> HqDonationItemFields();
bool WriteHqDonationPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
