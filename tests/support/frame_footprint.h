// Where something shows on the composed world frame: the rectangle round
// every pixel that showing it changes. Tests that check that two things on
// the screen read apart (riders, names, figures) compare such rectangles.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/surface.h"
#include "scene/zu_scene.h"

namespace zu::test {

// A screen rectangle; empty until a pixel widens it.
struct TBox {
  int32_t left = 800, top = 600, right = 0, bottom = 0;
  bool Empty() const { return right <= left; }
  bool Meets(const TBox &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  std::string Text() const {
    return std::to_string(left) + "," + std::to_string(top) + " to " + std::to_string(right) + "," +
           std::to_string(bottom);
  }
};

// The rectangle round every pixel of the rows `top` to `bottom` that showing
// something changes on the frame: composed with it, without it, and with it
// again (what the drawing animates meanwhile differs between the two with
// it and is left out).
inline TBox Footprint(const std::function<void(bool)> &show, int32_t top = 0, int32_t bottom = 600) {
  std::array<TDirectDrawSurface, 3> frames{TDirectDrawSurface(800, 600), TDirectDrawSurface(800, 600),
                                           TDirectDrawSurface(800, 600)};
  for (int32_t i = 0; i < 3; ++i) {
    show(i != 1);
    zu_SceneCtrl->ComposeFrame(frames[i].View().pixels, frames[i].View().pitch);
  }
  TBox box;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, 600); ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t with = frames[0].View().row(y)[x];
      if (with != frames[1].View().row(y)[x] && with == frames[2].View().row(y)[x]) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
  return box;
}

} // namespace zu::test
