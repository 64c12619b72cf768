// The sample world's shared message pieces.
#pragma once

#include <cstdint>
#include <string>

namespace devgate {

// The 50-byte character record of the enter-world message.
std::string CharacterRecord(const std::string &name, int32_t scene, int32_t x, int32_t y);

} // namespace devgate
