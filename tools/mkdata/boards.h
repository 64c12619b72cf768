// Boards and frames that several windows' sample pictures are drawn from.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// A board of w x h: a rim `rim` pixels wide in `rimColour` around `face`,
// with `title` (when given) centred in a band at its top in `ink`.
std::string RimmedBoard(int32_t w, int32_t h, int32_t rim, uint16_t rimColour, uint16_t face, const std::string &title,
                        uint16_t ink);
// A hollow frame of w x h, `t` pixels thick, transparent inside.
std::string HollowFrame(int32_t w, int32_t h, int32_t t, uint16_t colour);

} // namespace zu::mkdata
