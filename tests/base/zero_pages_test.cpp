#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/zero_pages.h"

namespace zu {
namespace {

struct ZeroPagesRecord {
  std::array<uint8_t, 100> raw{};
};

using ZeroPagesTable = std::vector<ZeroPagesRecord, ZeroPagesAllocator<ZeroPagesRecord>>;

bool AllZero(const ZeroPagesRecord &r) {
  for (uint8_t b : r.raw)
    if (b != 0)
      return false;
  return true;
}

// New slots read as value-initialised ones, also where the memory held
// records before (a table shrunk and grown again in its own block), and
// copies keep what was written.
TEST(ZeroPagesAllocator, SlotsReadAsValueInitialised) {
  ZeroPagesTable table(50000);
  for (const ZeroPagesRecord &r : table)
    ASSERT_TRUE(AllZero(r));
  for (auto &r : table)
    r.raw.fill(0xAB);
  table.resize(10);
  table.resize(40000);
  for (std::size_t i = 0; i < table.size(); ++i)
    ASSERT_EQ(AllZero(table[i]), i >= 10) << i;
  table.push_back({});
  EXPECT_TRUE(AllZero(table.back()));
  const ZeroPagesTable copy = table;
  EXPECT_EQ(copy[9].raw[99], 0xAB);
  EXPECT_TRUE(AllZero(copy[10]));
}

// A block taken over by another table (moved, swapped, copied into) keeps
// what its slots held: only slots that never held a record read as fresh.
TEST(ZeroPagesAllocator, TablesThatTradeBlocksKeepWhatTheSlotsHeld) {
  ZeroPagesTable a(100), b(200);
  for (auto &r : a)
    r.raw.fill(1);
  for (auto &r : b)
    r.raw.fill(2);
  a.resize(10);
  b.resize(20);
  std::swap(a, b);
  a.resize(200);
  b.resize(100);
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(AllZero(a[i]), i >= 20) << i;
  for (std::size_t i = 0; i < b.size(); ++i)
    ASSERT_EQ(AllZero(b[i]), i >= 10) << i;
  ZeroPagesTable c(300);
  for (auto &r : c)
    r.raw.fill(3);
  c.resize(5);
  a = std::move(c);
  a.resize(300);
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(AllZero(a[i]), i >= 5) << i;
  b = a;
  b.resize(1);
  b.resize(50);
  for (std::size_t i = 0; i < b.size(); ++i)
    ASSERT_EQ(AllZero(b[i]), i >= 1) << i;
}

} // namespace
} // namespace zu
