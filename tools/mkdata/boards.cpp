/*
 * Paints sample pictures in layers: one colour fills the whole surface, then later drawing covers
 * parts of it.
 */
#include "mkdata/boards.h"

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

std::string RimmedBoard(int32_t w, int32_t h, int32_t rim, uint16_t rimColour, uint16_t face, const std::string &title,
                        uint16_t ink) {
  TDirectDrawSurface s(w, h);
  s.Fill(rimColour);
  s.FillRect(Rect(rim, rim, w - rim, h - rim), face);
  // Drawn after the face, which would otherwise paint over it.
  if (!title.empty())
    DrawCaption(s, Rect(0, 4, w, 28), title, ink);
  return SurfacePicture(s);
}

std::string HollowFrame(int32_t w, int32_t h, int32_t t, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  // Colour 0 is the transparent one, so a frame whose `colour` is 0 would vanish too.
  s.Fill(0);
  s.FillRect(Rect(0, 0, w, t), colour);
  s.FillRect(Rect(0, h - t, w, h), colour);
  s.FillRect(Rect(0, 0, t, h), colour);
  s.FillRect(Rect(w - t, 0, w, h), colour);
  return SurfacePicture(s);
}

} // namespace zu::mkdata
