// Item records for the tests: the client's item table (made when missing)
// gets one more record, found by its id.
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::test {

// Appends the record of `fields` behind the table's last one.
ItemTableRecord &AddItemRecord(const ItemRecordFields &fields);
// A plain record of an id and a name.
ItemTableRecord &AddItemRecord(uint16_t id, const char *name);

} // namespace zu::test
