// The items of the safe box, storage box and treasure box services: the
// storage boxes, the two treasures the sample treasure box holds, and the
// portable bank, logistics and escort items.
#pragma once

#include <span>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> StorageItemFields();

} // namespace zu::mkdata
