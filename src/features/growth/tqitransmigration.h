// The rebirth window.
// TODO(TQITransmigration): only the values the request builder and the
// attribute-pill messages use; the window itself is not built, so nothing
// creates it yet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class TQITransmigration {
public:
  std::array<uint8_t, 7> attributes{};      // in window order
  std::array<uint8_t, 7> startAttributes{}; // what the window opened with
  uint8_t type = 0;
  uint8_t variant = 0;
};

extern std::unique_ptr<TQITransmigration> QITransmigration;

} // namespace zu
