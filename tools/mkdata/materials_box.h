// The sample town's materials keeper (原料保管员) on the grass south of the
// square, south-east of the matchmaker: a click on him within reach opens the
// materials box (原料储藏箱), whose rows deposit the materials of the bag
// or claim the stored ones.
#pragma once

#include <cstdint>
#include <vector>

#include "mkdata/town_services.h"
#include "support/event_builders.h"

namespace zu::mkdata {

// The keeper's NPC number, which the client knows by itself, and the town
// tile he stands on (tiles of 48 pixels).
constexpr uint16_t kMaterialsKeeperNpc = 41268;
constexpr int32_t kMaterialsKeeperX = 13, kMaterialsKeeperY = 22;

// Adds him to the town's objects: the click is the client's own (it opens
// the box), so he runs no event.
inline void AddMaterialsKeeper(std::vector<test::ObjectSpec> &objects) {
  objects.push_back(test::Object(test::NextSlot(objects), kMaterialsKeeperX, kMaterialsKeeperY, kMaterialsKeeperNpc, 2,
                                 48, 64, {}, "原料保管员"));
}

} // namespace zu::mkdata
