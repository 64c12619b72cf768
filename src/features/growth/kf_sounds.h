// The 120 sounds a self-made art may carry: the wave each plays and the name
// the light stage offers it by.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

constexpr int32_t kLightSoundCount = 120;

// The wave name and display name of sound n (1..120); empty for any other n.
std::string LightSoundWave(int32_t n);
std::string LightSoundName(int32_t n);

} // namespace zu
