#include "mkdata/list_scroll_picture.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

std::string LargeListPanel() {
  constexpr int32_t w = 599, h = 422;
  constexpr uint16_t edge = RGB565(150, 110, 50), face = RGB565(44, 36, 28), well = RGB565(24, 20, 16);
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, edge, face);
  // The panel is opaque throughout: the windows on it write their titles
  // over its face, and an open band let the map show through under them.
  // The scroll track between the list's arrows at x 518.
  FramedBox(s, 516, 84, 16, 246, edge, well);
  return SurfacePicture(s);
}

} // namespace zu::mkdata
