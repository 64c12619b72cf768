// The shark pool: a small place on the field's ground (scene 1250, 20-pixel
// cells) where the shark people stand side by side: the shark merchant
// (a shark to adopt, NPC command 146), the shark keeper (the care window,
// 147) and the fish arena's steward (the arena's lobby, 148).
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kSharkPoolScene = 1250;
// Where the gateway sets the own character down, below the three people.
constexpr int32_t kSharkPoolArrivalX = 520, kSharkPoolArrivalY = 560;
// The three people: their figures (NPC numbers) and their feet in map
// pixels (of their 20-pixel cells).
constexpr uint16_t kSharkMerchantNpc = 3, kSharkKeeperNpc = 1, kFishArenaStewardNpc = 4;
constexpr int32_t kSharkMerchantX = 400, kSharkMerchantY = 460;
constexpr int32_t kSharkKeeperX = 520, kSharkKeeperY = 440;
constexpr int32_t kFishArenaStewardX = 640, kFishArenaStewardY = 460;

// Writes the pool's scene record, its people and the services behind them.
bool WriteSharkPool(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
