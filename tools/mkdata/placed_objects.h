// The objects players place on maps: the campfire's fire and grill strips,
// the sand castles with their building stages, and the items that go with
// them (the learning-point conversion item, the wish item, roastable food).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/res_builders.h"

namespace zu::mkdata {

// The campfire strips, for the first placed-object package.
void AddPlacedObjectPictures(std::vector<test::MrgEntry> &entries);
// The second placed-object package (sand castles).
bool WritePlacedObjectData(const std::string &clientFolder, std::string &error);
std::span<const ItemRecordFields> PlacedObjectItemFields();

} // namespace zu::mkdata
