// The eleven attribute crystals of the sample (44076-44086), one per weapon
// attribute in the order of the attribute codes (1-4, then 11-17), for the
// generator, which writes their item records, and for the local gateway,
// which names them when the crystal hammers strike them.
#pragma once

#include <cstdint>

namespace zu::mkdata {

inline constexpr uint16_t kFirstAttributeCrystal = 44076;
inline constexpr int kAttributeCrystalCount = 11;
inline constexpr const char *kAttributeCrystalNames[kAttributeCrystalCount] = {
    "视属性水晶", "隐属性水晶", "召属性水晶", "唤属性水晶", "爆属性水晶", "回属性水晶",
    "吸属性水晶", "补属性水晶", "攻属性水晶", "防属性水晶", "反属性水晶"};

} // namespace zu::mkdata
