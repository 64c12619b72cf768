// Whether an item may leave the player, by its trade class and the mode.
#include <gtest/gtest.h>

#include <memory>

#include "data/tables/zu_itemtable.h"
#include "features/trade/transferable.h"

using namespace zu;

namespace {

class Transferable : public ::testing::Test {
protected:
  // A new table for each test keeps records registered by one test from being found by the next.
  void SetUp() override { zu_ItemTable = std::make_unique<ItemTable>(); }
  void TearDown() override { zu_ItemTable.reset(); }
  // Item 1000 + class, of that trade class.
  static uint16_t ItemOfClass(uint8_t tradeClass) {
    ItemRecordFields f;
    f.id = static_cast<uint16_t>(1000 + tradeClass);
    f.name = "物";
    f.storageClass = tradeClass;
    // Shifted by one so that class 0 lands in record 1, because an idIndex entry of 0 means the id
    // has no record; class 255 gives id 1255 in record 256.
    const int index = tradeClass + 1;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[f.id] = static_cast<uint16_t>(index);
    return f.id;
  }
};

// Class 9 is the one row where the two modes differ: handing over is refused, the own store
// allowed.
TEST_F(Transferable, ByTradeClassAndMode) {
  const struct {
    uint8_t tradeClass;
    bool handOver, ownStore;
  } cases[] = {
      {0, true, true},   {1, true, true},    {2, true, true},   {3, true, true},   {4, false, false},
      {5, false, false}, {6, true, true},    {8, false, false}, {9, false, true},  {10, true, true},
      {11, true, true},  {12, false, false}, {13, true, true},  {255, true, true},
  };
  for (const auto &c : cases) {
    // The cast makes the trace print a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(static_cast<int>(c.tradeClass));
    const uint16_t id = ItemOfClass(c.tradeClass);
    EXPECT_EQ(IsItemTransferable(id, kTransferHandOver), c.handOver);
    EXPECT_EQ(IsItemTransferable(id, kTransferOwnStore), c.ownStore);
    // Any other mode allows everything.
    EXPECT_TRUE(IsItemTransferable(id, 2));
    EXPECT_TRUE(IsItemTransferable(id, -1));
  }
}

// ItemOfClass only makes ids 1000 to 1255, and this test registers none, so 54321 has no record.
TEST_F(Transferable, AnItemWithoutARecordMayLeave) {
  EXPECT_TRUE(IsItemTransferable(54321, kTransferHandOver));
  EXPECT_TRUE(IsItemTransferable(54321, kTransferOwnStore));
}

} // namespace
