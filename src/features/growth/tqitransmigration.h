// The rebirth window.
// TODO(TQITransmigration): only the attribute values the request builder reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class TQITransmigration {
public:
  std::array<uint8_t, 7> attributes{}; // in window order
};

extern std::unique_ptr<TQITransmigration> QITransmigration;

} // namespace zu
