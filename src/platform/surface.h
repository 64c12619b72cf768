// The RGB565 drawing surface. It stands in for the DirectDraw surfaces of the
// original: plain memory, drawn by software, with the same operations (size,
// source colour key, lock, fill, keyed and plain draws clipped at every edge,
// stretched draws, and a small text-out for the debug overlay).
//
// Two layers:
//  - SurfaceView: a pixel pointer, a pitch in BYTES, a width and a height.
//    The blit kernels below take views and never care who owns the pixels,
//    so memory pictures elsewhere in the client can use them too.
//  - TDirectDrawSurface: the owning surface with colour key and clip rect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/zero_pages.h"
#include "platform/rect.h"

namespace zu {

// 16-bit pixels owned elsewhere. Rows follow each other every `pitch` bytes
// (2 x width for every surface of this layer; other owners may pad).
struct SurfaceView {
  uint16_t *pixels = nullptr;
  int32_t pitch = 0; // bytes
  int32_t width = 0;
  int32_t height = 0;

  uint16_t *row(int32_t y) const {
    return reinterpret_cast<uint16_t *>(reinterpret_cast<uint8_t *>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
  }
  TRect bounds() const { return {0, 0, width, height}; }
  bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

// The one clipping routine. `src` is a rectangle of a source of srcW x srcH
// pixels to be placed with its top-left corner at (x, y); `clip` bounds the
// destination. On return `src`, `x` and `y` describe the part that is both
// inside the source and inside the clip; false when nothing is left.
bool ClipBlit(TRect &src, int32_t &x, int32_t &y, int32_t srcW, int32_t srcH, const TRect &clip);

// The pixel kernels every keyed copy and every fill of the client goes
// through. They are written with SSE2 (always there on x86-64) and a plain
// loop elsewhere, so that their speed does not depend on the optimisation
// level or the compiler. Source and destination rows must not overlap.
//   CopyKeyedRow: d[i] = s[i] unless s[i] == key.
//   FillRow:      d[i] = color (memset when both bytes of the colour agree).
void CopyKeyedRow(uint16_t *d, const uint16_t *s, int32_t n, uint16_t key);
void FillRow(uint16_t *d, int32_t n, uint16_t color);

// Row rules for BlitRows: called with a destination row, a source row and a
// pixel count. Plain copies are one memcpy per row.
struct OpaqueRow {
  void operator()(uint16_t *d, const uint16_t *s, int32_t n) const {
    std::memcpy(d, s, static_cast<std::size_t>(n) * 2);
  }
};
// Applies a per-pixel rule f(dst, src) to each pixel of the row.
template <typename F> struct PixelRow {
  F f;
  void operator()(uint16_t *d, const uint16_t *s, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
      f(d[i], s[i]);
  }
};
// Skips source pixels equal to the key.
struct KeyedPixel {
  uint16_t key;
  void operator()(uint16_t &d, uint16_t s) const { d = s == key ? d : s; }
};
// The keyed rule for whole rows (BlitRows copies an overlapping source
// first, so rows never overlap here).
struct KeyedRow {
  uint16_t key;
  void operator()(uint16_t *d, const uint16_t *s, int32_t n) const { CopyKeyedRow(d, s, n, key); }
};

// Draws the `srcRect` part of `src` into `dst` at (x, y), clipped to the
// source, to `dst` and to `clip`, applying `rule` row by row. When source
// and destination areas overlap in one surface, the source is read first.
template <typename Rule>
void BlitRows(const SurfaceView &dst, int32_t x, int32_t y, const SurfaceView &src, TRect srcRect, const TRect &clip,
              Rule rule) {
  if (dst.empty() || src.empty())
    return;
  if (!ClipBlit(srcRect, x, y, src.width, src.height, IntersectRect(clip, dst.bounds())))
    return;
  const int32_t w = srcRect.Width(), h = srcRect.Height();
  if (dst.pixels == src.pixels && !IntersectRect(srcRect, Bounds(x, y, w, h)).IsEmpty()) {
    // A draw of a surface onto itself whose two areas overlap: take the
    // source first so every pixel reads its original value.
    std::vector<uint16_t> copy(static_cast<std::size_t>(w) * h);
    for (int32_t r = 0; r < h; ++r)
      std::memcpy(&copy[static_cast<std::size_t>(r) * w], src.row(srcRect.Top + r) + srcRect.Left,
                  static_cast<std::size_t>(w) * 2);
    for (int32_t r = 0; r < h; ++r)
      rule(dst.row(y + r) + x, &copy[static_cast<std::size_t>(r) * w], w);
    return;
  }
  for (int32_t r = 0; r < h; ++r)
    rule(dst.row(y + r) + x, src.row(srcRect.Top + r) + srcRect.Left, w);
}

// Opaque and keyed draws of a source rectangle; `clip` further limits the
// destination (pass dst.bounds() for none).
void BlitOpaque(const SurfaceView &dst, int32_t x, int32_t y, const SurfaceView &src, const TRect &srcRect,
                const TRect &clip);
void BlitKeyed(const SurfaceView &dst, int32_t x, int32_t y, const SurfaceView &src, const TRect &srcRect,
               const TRect &clip, uint16_t key);
// Nearest-neighbour scaling of srcRect onto destRect, clipped to `clip` and
// the destination; source pixels outside the source are not drawn. Nothing
// is drawn when either rectangle is empty.
void BlitStretch(const SurfaceView &dst, const TRect &destRect, const SurfaceView &src, const TRect &srcRect,
                 const TRect &clip, bool keyed, uint16_t key);
void FillView(const SurfaceView &dst, const TRect &rect, uint16_t color);

// The owning RGB565 surface.
class TDirectDrawSurface {
public:
  TDirectDrawSurface() = default;
  TDirectDrawSurface(int32_t width, int32_t height) { SetSize(width, height); }
  TDirectDrawSurface(const TDirectDrawSurface &) = delete;
  TDirectDrawSurface &operator=(const TDirectDrawSurface &) = delete;

  // Allocates width x height pixels, all 0, and resets the clip rectangle.
  // False (and the surface left empty) for a size <= 0 or above 16384.
  bool SetSize(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TRect ClientRect() const { return {0, 0, width_, height_}; }

  // The source colour key: with `transparent` set, draws from this surface
  // skip pixels of this value. 0 unless set.
  uint16_t TransparentColor() const { return key_; }
  void SetTransparentColor(uint16_t key) { key_ = key; }

  // Locking gives the pixel memory: `Pixels` is the top-left pixel and rows
  // follow every `Pitch` BYTES (2 x Width here). The memory stays valid until
  // the next SetSize; Unlock only ends the lock.
  bool Lock(SurfaceView &out);
  void Unlock() { locked_ = false; }
  bool Locked() const { return locked_; }

  // A view of the pixels, for the blit kernels.
  SurfaceView View() { return {pixels_.data(), width_ * 2, width_, height_}; }

  // Every draw onto this surface is limited to the clip rectangle (the whole
  // surface unless set).
  void SetClipRect(const TRect &r) { clip_ = r; }
  void ResetClipRect() { clip_ = ClientRect(); }
  TRect ClipRect() const { return clip_; }

  void Fill(uint16_t color);
  void FillRect(const TRect &rect, uint16_t color);

  // Draws the whole source, or a rectangle of it, with its top-left corner at
  // (x, y); with `transparent` the source's colour key is skipped.
  void Draw(int32_t x, int32_t y, TDirectDrawSurface &source, bool transparent);
  void Draw(int32_t x, int32_t y, const TRect &srcRect, TDirectDrawSurface &source, bool transparent);
  // Draws the whole source, or a rectangle of it, scaled into destRect.
  void StretchDraw(const TRect &destRect, TDirectDrawSurface &source, bool transparent);
  void StretchDraw(const TRect &destRect, const TRect &srcRect, TDirectDrawSurface &source, bool transparent);

  // Writes ASCII text with a built-in 5 x 7 font in cells of TextCellWidth x
  // TextCellHeight; other bytes show as '?' (a GBK pair as one). For the
  // debug overlay only: the game's own text goes through its bitmap fonts.
  void TextOut(int32_t x, int32_t y, std::string_view text, uint16_t color);
  static constexpr int32_t TextCellWidth = 6;
  static constexpr int32_t TextCellHeight = 9;

  // One pixel; reading outside gives 0, writing outside does nothing.
  uint16_t Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, uint16_t color);

private:
  // Fresh pixels read as 0 without being written, so a surface's memory
  // becomes resident only where it is drawn on.
  std::vector<uint16_t, ZeroPagesAllocator<uint16_t>> pixels_;
  int32_t width_ = 0, height_ = 0;
  uint16_t key_ = 0;
  TRect clip_{};
  bool locked_ = false;
};

// RGB565 from 8-bit channels.
constexpr uint16_t RGB565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

} // namespace zu
