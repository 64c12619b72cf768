// The sample items the own child's list pages name: the resources of the
// keep and filter tabs (wood, ore, crops, fish) and the things it may pick
// up in battle. Ids that other sample items already hold are left out.
#pragma once

#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::vector<ItemRecordFields> ChildListItemFields(const std::vector<ItemRecordFields> &present);

} // namespace zu::mkdata
