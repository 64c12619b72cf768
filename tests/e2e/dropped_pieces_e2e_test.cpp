// Dropping a piece from the bag: the piece leaves the bag and lies on the
// ground as an item, and no corpse of it lies there, for each kind of piece
// the roles below carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/inventory/tzu_itemform.h"
#include "net/traffic_counts.h"
#include "support/live_world.h"
#include "world/map/zu_gditem.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

struct DroppedPieces {
  const char *account;
  // The item and how many pieces of it the role's bag holds.
  std::vector<std::pair<uint16_t, int32_t>> pieces;
};

void PrintTo(const DroppedPieces &c, std::ostream *os) { *os << c.account; }

const DroppedPieces kAccounts[] = {
    {"hero", {{40001, 1}, {30002, 2}}}, // the return charm and the ore
    {"pills1", {{58521, 1}}},           // the training dummy
    {"choicer1", {{58521, 1}}},
    {"choicer2", {{63036, 1}}}, // the pet merchant's call scroll
    {"chooser1", {{58118, 1}, {58117, 1}, {48022, 1}, {58535, 1}}},
    {"artisan1", {{44091, 2}}}, // the incense
    {"manual1", {{63576, 1}}},
    {"lover1", {{40304, 2}, {40305, 1}, {40497, 2}}},
    {"homekeeper1", {{49501, 1}, {49505, 1}}}, // the furniture
    {"hqbeast1", {{44095, 10}}},               // the beast's food
    {"woodcutter1", {{45023, 1}}},
    {"gatherer1", {{45001, 1}}},
    {"farmhand1", {{44201, 1}, {45014, 1}}},
};

// A bag entry's state from its drop until the server answers it.
constexpr uint8_t kDroppedState = 19;
// The messages that lay out the scene's ground items and its corpses.
constexpr uint8_t kGroundListMessage = 61, kCorpseListMessage = 66;

class DroppedPiecesWorld : public test::LiveWorld, public ::testing::WithParamInterface<DroppedPieces> {
protected:
  static std::string Carried(const DroppedPieces &c) {
    std::string text;
    for (const auto &[item, count] : c.pieces)
      text += std::to_string(item) + " x" + std::to_string(zu_Role ? zu_Role->CountItem(item) : -1) + " ";
    return text;
  }
  // Whether a piece of the item is dropped and waits for the answer.
  static bool Pending(uint16_t item) {
    const int32_t bag = Tzu_Role::BagOfItem(item);
    for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i)
      if (zu_Role->Bags[bag][i].ItemId == item && zu_Role->Bags[bag][i].StateOnly() == kDroppedState)
        return true;
    return false;
  }
  static int32_t Corpses(uint16_t item) {
    int32_t n = 0;
    for (int32_t i = 0; i < zu_BodyManager->UsedSlots; ++i)
      if (const Tzu_Body *b = zu_BodyManager->Get(i); b && b->ItemId == item)
        ++n;
    return n;
  }
};

TEST_P(DroppedPiecesWorld, EachPieceLiesOnTheGroundAndLeavesTheBag) {
  const DroppedPieces &c = GetParam();
  // Each of the scene's two lists replaces what lies on its ground: the
  // drops start once the client holds both, so that neither takes away a
  // piece already laid down.
  const uint64_t groundListsBefore = TakenMessageCount(kGroundListMessage);
  const uint64_t corpseListsBefore = TakenMessageCount(kCorpseListMessage);
  const auto carried = [&c, groundListsBefore, corpseListsBefore] {
    if (!zu_Role || !zu_ItemForm || !zu_GdItemManager || !zu_BodyManager ||
        TakenMessageCount(kGroundListMessage) == groundListsBefore ||
        TakenMessageCount(kCorpseListMessage) == corpseListsBefore)
      return false;
    for (const auto &[item, count] : c.pieces)
      if (zu_Role->CountItem(item) != count)
        return false;
    return true;
  };
  ASSERT_TRUE(EnterWorld(c.account, carried)) << "carried: " << Carried(c) << "\n" << Transcript();
  for (const auto &[item, count] : c.pieces) {
    const int32_t lyingBefore = static_cast<int32_t>(LyingOnGround(item).size());
    // One piece at a time, each once the one before has been answered; the
    // bag takes only so many drops a second, so a drop it passes over is
    // made again.
    ASSERT_TRUE(RunUntil([item] {
      if (zu_Role->CountItem(item) == 0)
        return true;
      if (!Pending(item))
        if (Tzu_ItemImage *cell = UsableBagCellOf(item))
          zu_ItemForm->BagCellDropped(cell, nullptr);
      return false;
    })) << "item "
        << item << " stays in the bag\n"
        << Transcript();
    EXPECT_EQ(static_cast<int32_t>(LyingOnGround(item).size()), lyingBefore + count) << item;
    EXPECT_EQ(Corpses(item), 0) << item;
  }
}

INSTANTIATE_TEST_SUITE_P(Accounts, DroppedPiecesWorld, ::testing::ValuesIn(kAccounts),
                         [](const ::testing::TestParamInfo<DroppedPieces> &info) {
                           return std::string(info.param.account);
                         });

} // namespace
