/*
 * Draws into the shared ScenePicture and turns elapsed time into game steps. Sprites pass from
 * DrawClipped through DrawSprite, which trims the source to the sprite's own pixels before the
 * blit; DrawPlain does the same for opaque pictures, and the two frame helpers build on these.
 * Lines go through CanvasFill. While ScenePicture is null, the drawing calls return without
 * effect. SinceMs reads zu_NowTime but Paced reads GetTickCount, so a mark taken for one must not
 * be handed to the other.
 */
#include "games/arcade/arcade_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/clock.h"
#include "games/arcade/minigame_contract.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/system.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "text/zu_tpu_chin.h"

namespace zu {

std::unique_ptr<Tzu_PlainPic> LoadGameBackground(const std::string &package, const std::string &entry, int32_t width,
                                                 int32_t height) {
  auto picture = std::make_unique<Tzu_PlainPic>();
  picture->SetSize(width, height);
  // Blacked out before anything can fail, since both early returns below hand this picture back as
  // it is.
  picture->Fill(0);
  Tzu_MrgFile mrg(package);
  TIJL_JpgToBmp jpeg;
  if (!jpeg.Open(mrg.IndexOf(entry), mrg))
    return picture;
  const int32_t rowBytes = TIJL_JpgToBmp::RowBytes(width);
  std::vector<uint8_t> bgr(static_cast<size_t>(rowBytes) * static_cast<size_t>(height) + 10);
  if (!jpeg.DecodeRegion(bgr.data(), {0, 0, width, height}))
    return picture;
  std::vector<uint16_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height));
  TIJL_JpgToBmp::BitmapToRgb565(bgr.data(), width, height, rowBytes, rgb.data());
  for (int32_t y = 0; y < height; ++y) {
    uint16_t *row = picture->Row(y);
    for (int32_t x = 0; x < width; ++x)
      row[x] = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  return picture;
}

uint32_t SinceMs(uint32_t mark) { return TicksBetween(mark, zu_NowTime); }

bool Paced(uint32_t &mark, uint32_t ms) {
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: a mark of 0xFFFFFFF0 and a
  // now of 0x10 give 32. Exactly `ms` is not yet enough; 180 waits for 181.
  if (now - mark <= ms)
    return false;
  // The mark moves to now, not to mark + ms, so a late call yields one step and the lost time is
  // not made up.
  mark = now;
  return true;
}

int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// 16 ms at speed 10 with factor 0.007 give 1.12, so 1 pixel. Very short spans round to 0: 5 ms at
// the same speed give 0.35, and a caller that restarts its mark each time would then stand still.
int32_t Travel(uint32_t ms, double speed, double factor) {
  // Single precision, as the games measure their moves.
  const float d = static_cast<float>(ms) * static_cast<float>(speed) * static_cast<float>(factor);
  return RoundHalfEven(d);
}

void DrawClipped(int32_t x, int32_t y, const Tzu_Mem8bit &sprite, const TRect &source) {
  TRect visible{};
  ClipToPlayArea(x, y, source, visible);
  // An empty rectangle means no part of the sprite falls inside the play area.
  if (visible.Right <= visible.Left || visible.Bottom <= visible.Top)
    return;
  DrawSprite(x, y, sprite, visible);
}

void DrawSprite(int32_t x, int32_t y, const Tzu_Mem8bit &sprite, const TRect &source) {
  if (!ScenePicture || sprite.Width <= 0 || sprite.Height <= 0)
    return;
  // The source never reaches outside the sprite's own pixels.
  TRect src{std::max(source.Left, 0), std::max(source.Top, 0), std::min(source.Right, sprite.Width),
            std::min(source.Bottom, sprite.Height)};
  if (src.Right <= src.Left || src.Bottom <= src.Top)
    return;
  // What was trimmed off the left and top is added to the position, so the remaining pixels stay
  // where they belong: a source starting at -5 and drawn at x 100 starts at 105.
  ScenePicture->DrawRect(x + (src.Left - source.Left), y + (src.Top - source.Top), sprite, src, true);
}

void DrawPlain(int32_t x, int32_t y, const Tzu_PlainPic &picture, const TRect &source) {
  if (!ScenePicture || picture.Width <= 0 || picture.Height <= 0)
    return;
  TRect src{std::max(source.Left, 0), std::max(source.Top, 0), std::min(source.Right, picture.Width),
            std::min(source.Bottom, picture.Height)};
  if (src.Right <= src.Left || src.Bottom <= src.Top)
    return;
  ScenePicture->DrawRect(x + (src.Left - source.Left), y + (src.Top - source.Top), picture, src, false);
}

// Each strip picture holds two halves, side by side in `lr` and one above the other in `ud`. With
// an odd size the second half gets the extra column or row.
void DrawFrameStrips(const Tzu_Mem8bit &lr, const Tzu_Mem8bit &ud) {
  const int32_t half = lr.Width / 2;
  DrawSprite(74, 4, lr, {0, 0, half, lr.Height});
  DrawSprite(703, 4, lr, {half, 0, lr.Width, lr.Height});
  const int32_t mid = ud.Height / 2;
  DrawSprite(85, 4, ud, {0, 0, ud.Width, mid});
  DrawSprite(85, 473, ud, {0, mid, ud.Width, ud.Height});
}

// Each piece lands where it would if the whole background were drawn at (74, 4): column 629 goes
// to 703 and row 469 to 473. The side pieces own the corners, so the top and bottom ones run only
// from column 11 to 628.
void DrawBackgroundEdges(const Tzu_PlainPic &background) {
  DrawPlain(74, 4, background, {0, 0, 11, 480});
  DrawPlain(703, 4, background, {629, 0, 640, 480});
  DrawPlain(85, 4, background, {11, 0, 629, 11});
  DrawPlain(85, 473, background, {11, 469, 629, 480});
}

void SmallText(int32_t x, int32_t y, const std::string &text, uint16_t fontColour, uint16_t backColour, int32_t width,
               int32_t lineHeight, uint8_t style) {
  if (TextRenderer && ScenePicture)
    TextRenderer->DrawTextToPicture(x, y, style, fontColour, backColour, width, lineHeight, text, *ScenePicture, true);
}

void LargeText(int32_t x, int32_t y, const std::string &text, uint16_t fontColour, uint16_t backColour, int32_t width,
               int32_t lineHeight, uint8_t style) {
  if (TextRenderer && ScenePicture)
    TextRenderer->DrawTextLargeToPicture(x, y, style, fontColour, backColour, width, lineHeight, text, *ScenePicture,
                                         true);
}

void CanvasFill(const TRect &rect, uint16_t colour) {
  if (!ScenePicture)
    return;
  // Right and Bottom are exclusive. An empty or reversed rectangle leaves the loops without a
  // pass.
  const int32_t l = std::max(rect.Left, 0), t = std::max(rect.Top, 0);
  const int32_t r = std::min(rect.Right, ScenePicture->Width), b = std::min(rect.Bottom, ScenePicture->Height);
  for (int32_t y = t; y < b; ++y) {
    uint16_t *row = ScenePicture->Row(y);
    for (int32_t x = l; x < r; ++x)
      row[x] = colour;
  }
}

// The pixel left out is the one with the larger coordinate, whichever end is given first: from x
// 10 to x 3 fills 3 to 9. Slanted lines and single points draw nothing.
void CanvasLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
  if (y0 == y1)
    CanvasFill({std::min(x0, x1), y0, std::max(x0, x1), y0 + 1}, colour);
  else if (x0 == x1)
    CanvasFill({x0, std::min(y0, y1), x0 + 1, std::max(y0, y1)}, colour);
}

int32_t PlayMouseX() { return (zu_MenuHandler ? zu_MenuHandler->MouseX : 0) - kPlayAreaLeft; }
int32_t PlayMouseY() { return (zu_MenuHandler ? zu_MenuHandler->MouseY : 0) - kPlayAreaTop; }

} // namespace zu
