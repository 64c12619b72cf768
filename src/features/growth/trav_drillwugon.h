// The martial-art self-practice window.
// TODO(TRav_DrillWugon): only the fields the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TRav_DrillWugon {
public:
  uint8_t offlinePractice = 0; // 1 when offline practice is chosen
  uint16_t partnerValue = 0;
};

extern std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

} // namespace zu
