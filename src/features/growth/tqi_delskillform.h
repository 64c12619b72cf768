// The martial-art removal window.
// TODO(TQI_DelSKillForm): only its done value and refresh; the window
// itself is not built, so nothing creates it yet.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TQI_DelSKillForm {
public:
  uint8_t Done = 0;
  int32_t RefreshCount = 0;
  void Refresh() { ++RefreshCount; }
};

extern std::unique_ptr<TQI_DelSKillForm> QI_DelSKillForm;

} // namespace zu
