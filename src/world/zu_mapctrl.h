// The map view: the camera over the map.
// TODO(Tzu_MapCtrl): only what the input routing reads and writes so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class Tzu_MapCtrl {
public:
  int32_t viewLeft = 0; // map pixel at the screen's top-left corner
  int32_t viewTop = 0;
  // The arrow-key scroll: 0 none, 1 down, 2 right, 3 up, 4 left.
  uint8_t keyScrollDirection = 0;
};

extern std::unique_ptr<Tzu_MapCtrl> zu_MapCtrl;

} // namespace zu
