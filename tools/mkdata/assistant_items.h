// The items the auto-play assistant lists: medicines for its battle rows,
// its two timed items and the organisation's donation materials.
#pragma once

#include <span>

#include "shell/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> AssistantItemFields();

} // namespace zu::mkdata
