/*
 * Adds item records to the global table, creating it on first use; the short overload fills in the
 * fields and hands over to the full one.
 */
#include "support/item_table_builders.h"

#include <memory>

namespace zu::test {

ItemTableRecord &AddItemRecord(const ItemRecordFields &fields) {
  if (!zu_ItemTable)
    zu_ItemTable = std::make_unique<ItemTable>();
  // Numbering starts at 1, so record 0 is never filled here.
  const auto index = static_cast<uint16_t>(zu_ItemTable->count + 1);
  zu_ItemTable->records[index] = MakeItemRecord(fields);
  zu_ItemTable->idIndex[fields.id] = index;
  zu_ItemTable->count = index;
  return zu_ItemTable->records[index];
}

ItemTableRecord &AddItemRecord(uint16_t id, const char *name) {
  ItemRecordFields f;
  f.name = name;
  f.id = id;
  return AddItemRecord(f);
}

} // namespace zu::test
