// The assistant's constant tables and its one request builder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

// The item lists of the first tab, in list order.
inline constexpr std::array<uint16_t, 5> kLifeItems{31011, 31165, 31906, 31908, 31909};
inline constexpr std::array<uint16_t, 10> kInPowerItems{31094, 31165, 31032, 31035, 31037,
                                                        31039, 31158, 31159, 31160, 31101};
inline constexpr std::array<uint16_t, 6> kKillItems{31122, 31123, 31124, 31139, 31140, 58400};
inline constexpr std::array<uint16_t, 3> kSpiritItems{31165, 31909, 31101};
inline constexpr std::array<uint16_t, 2> kGodItems{31165, 31909};
inline constexpr std::array<uint16_t, 2> kTimedItems{28254, 28196};

// The crafting list; the first eleven are listed but never crafted by the
// assistant.
inline constexpr std::array<uint16_t, 34> kCraftItems{49053, 49054, 49055, 49056, 49057, 49058, 49059, 49060, 49061,
                                                      49062, 49063, 49009, 49010, 49011, 49012, 49013, 49014, 49015,
                                                      49016, 49017, 49018, 49019, 49020, 49021, 49022, 49025, 49026,
                                                      49064, 49065, 49066, 49067, 49068, 49069, 49070};

// The donation materials: wood, stone, steel, charcoal.
inline constexpr std::array<uint16_t, 4> kMaterialItems{37155, 37152, 37154, 37153};
extern const char *const kMaterialNames[4];

// Queues the move request 193/3/2 for a place (after the request's fixed tag,
// NetSettings.moveRequestTag): its position in the table,
// scene, x and y. A scene above 65535 or a negative x or y cannot be sent:
// nothing is queued and false is returned.
bool SendMoveToPlace(int32_t placeIndex, int32_t scene, int32_t x, int32_t y);

} // namespace zu
