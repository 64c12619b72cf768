// The items the auto-play assistant lists: medicines for its battle rows,
// its two timed items, the organisation's donation materials and the
// headquarters' crafted items of its crafting tab.
#pragma once

#include <span>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> AssistantItemFields();

} // namespace zu::mkdata
