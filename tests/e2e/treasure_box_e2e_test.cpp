// The treasure-box prizes end to end: a "boxer" account enters the sample
// town and the gateway names its eighteen prizes (message 50, sub-code
// 115); every prize lands whole on one of the own character's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class TreasureBox : public test::LiveWorld {};

TEST_F(TreasureBox, TheNamedPrizesFillTheEighteenCells) {
  ASSERT_TRUE(LiveClient::EnterWorld("boxer", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  ASSERT_TRUE(RunUntil([] {
    for (int32_t m = 1; m <= 18; ++m)
      if (zu_Role->BoxPrizeCells[m].ItemId == 0)
        return false;
    return true;
  })) << Transcript();
  std::vector<int> counts;
  for (int32_t m = 1; m <= 18; ++m) {
    const TBoxPrizeCell &cell = zu_Role->BoxPrizeCells[m];
    EXPECT_EQ(cell.ItemId - 37500, cell.Count) << m;
    EXPECT_EQ(cell.Flag, 1) << m;
    counts.push_back(cell.Count);
  }
  std::sort(counts.begin(), counts.end());
  for (int i = 1; i <= 18; ++i)
    EXPECT_EQ(counts[static_cast<std::size_t>(i - 1)], i);
}

} // namespace
