// How an item cell's tooltip follows the mouse: it opens once the mouse has
// rested on the cell past 400 ms, once only while it stays, and a new rest
// after the mouse left starts the wait again. Only test programs include it
// (it needs Google Test).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "base/clock.h"
#include "items/inventory/tzu_iteminfoform.h"

namespace zu::test {

// The cell shows `item`; `paint` draws it (its Paint or Render).
template <typename Cell, typename Paint> void ExpectTooltipAfterRest(Cell &cell, uint16_t item, Paint &&paint) {
  Tzu_ItemInfoForm tip;
  Tzu_ItemInfoForm *const before = zu_ItemInfoForm;
  zu_ItemInfoForm = &tip;
  for (int rest = 0; rest < 2; ++rest) {
    SCOPED_TRACE(rest == 0 ? "first rest" : "rest after leaving");
    tip.ItemId = 0;
    cell.MouseEnter();
    zu_NowTime += 400;
    paint();
    EXPECT_EQ(tip.ItemId, 0) << "the tooltip came at 400 ms";
    // A second entry while resting keeps the rest's start.
    cell.MouseEnter();
    zu_NowTime += 1;
    paint();
    EXPECT_EQ(tip.ItemId, item);
    tip.ItemId = 0;
    zu_NowTime += 500;
    paint();
    EXPECT_EQ(tip.ItemId, 0) << "the tooltip came twice in one rest";
    cell.MouseLeave();
  }
  zu_ItemInfoForm = before;
}

} // namespace zu::test
