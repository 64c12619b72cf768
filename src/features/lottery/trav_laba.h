// The slot machine window.
// TODO(TRav_Laba): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_Laba {
public:
  void SetValue(uint16_t value) { (void)value; }
};

extern std::unique_ptr<TRav_Laba> Rav_Laba;

} // namespace zu
