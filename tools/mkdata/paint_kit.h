// Drawing primitives of the generated pictures: filled boxes and ovals,
// thick strokes, rings, shaded colours and vertical gradients on a surface,
// and a painted surface stored as a JPEG.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace zu::mkdata::paint {

void Box(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c);
void Oval(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t c);
// A line of w x w squares from (x0, y0) to (x1, y1).
void Stroke(TDirectDrawSurface &s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c, int32_t w = 3);
// A ring of radius r and thickness t.
void Ring(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t r, int32_t t, uint16_t c);
// The colour at `percent` of its brightness (above 100 lightens, clamped).
uint16_t Shade(uint16_t c, int32_t percent);
// Rows y0..y1-1 over the whole width, from `top` to `bottom`.
void Gradient(TDirectDrawSurface &s, int32_t y0, int32_t y1, uint16_t top, uint16_t bottom);
// The surface's picture as a colour JPEG of the given quality.
std::string SurfaceJpeg(const TDirectDrawSurface &s, int quality);

} // namespace zu::mkdata::paint
