// The per-pixel loops of the whole client: keyed copies, blends, checkerboard
// (stipple) variants, the light-map blends and the frame's light composition.
// They work on raw RGB565 buffers given by pointer, pitch in bytes and a
// rectangle in source coordinates; they do no clipping, so callers pass
// rectangles that lie inside both buffers. Pixels outside the rectangle never
// change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace zu {

// Channels of an RGB565 word and their packing.
constexpr uint32_t Red565(uint16_t c) { return c >> 11; }
constexpr uint32_t Green565(uint16_t c) { return (c >> 5) & 63; }
constexpr uint32_t Blue565(uint16_t c) { return c & 31; }
constexpr uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The 5-5-5 form written to screens whose pixel format is 5-5-5.
constexpr uint16_t To555(uint16_t c) { return static_cast<uint16_t>(((c >> 6) << 5) | (c & 0x1F)); }

// Whether the packed-integer instructions exist; they always do here.
bool HasMmx();

void CopyKeyed565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, int32_t sourcePitch, int32_t destinationPitch);
void CopyKeyed565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                       uint16_t key, int32_t sourcePitch, int32_t destinationPitch);
// Unkeyed copy of a rectangle, one memory copy per row.
void Copy565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
             int32_t sourcePitch, int32_t destinationPitch);
// Unkeyed copy converting every pixel to 5-5-5.
void Copy565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  int32_t sourcePitch, int32_t destinationPitch);
void BlendAdditive565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                      uint16_t key, int32_t sourcePitch, int32_t destinationPitch);
void BlendAlpha565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                   uint16_t alpha, uint16_t key, int32_t sourcePitch, int32_t destinationPitch);
// Where a picture drawn additively holds something: along each row, runs
// of pixels that begin and end with a pixel other than 0. Adding 0 changes
// nothing, so an additive draw through the runs (the effects at sea: bursts
// amid black, sparse rain) reads and writes only there and skips the rest.
// A run may hold black gaps too short to be worth a run of their own: they
// are added like the rest, and keep their pixels.
struct DrawnRun {
  uint16_t row = 0, begin = 0, end = 0; // pixels begin .. end - 1 of the row
};
struct DrawnRuns {
  std::vector<DrawnRun> runs;     // row by row, left to right
  std::vector<uint32_t> rowFirst; // the first run of each row, then the count
  int32_t width = 0;              // the picture's
  // A picture of at most 64 colours (the effects' glow ramps hold a few)
  // kept once more as one byte a pixel, `width` bytes a row, each the place
  // of its colour in `palette`: the draws through the runs read half the
  // bytes. Empty for a picture of more colours.
  std::vector<uint8_t> indexes;
  std::array<uint16_t, 64> palette{};
};
// The drawn runs of a width x height picture (rows `pitch` bytes apart),
// with its indexes where its colours allow; empty (nothing to draw through)
// for a picture wider or taller than 65535.
DrawnRuns FindDrawnRuns(const uint16_t *pixels, int32_t width, int32_t height, int32_t pitch);
// BlendAdditive565 with the key 0, through the source's drawn runs: the
// same pixels come out.
void BlendAdditiveRuns565(const uint16_t *source, const DrawnRuns &runs, uint16_t *destination, const TRect &rect,
                          int32_t dx, int32_t dy, int32_t sourcePitch, int32_t destinationPitch);
void BlendBrightness565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                        uint16_t factor, uint16_t key, int32_t sourcePitch, int32_t destinationPitch);
void BlendTint565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, uint16_t tint, int32_t sourcePitch, int32_t destinationPitch);
void CopyKeyedStipple565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         uint16_t key, int32_t sourcePitch, int32_t destinationPitch, int32_t phase);
void BlendTintStipple565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         uint16_t key, uint16_t tint, int32_t sourcePitch, int32_t destinationPitch, int32_t phase);
// The checkered shadow drawn straight: on every other pixel (the first of
// the rectangle's first row drawn when phase is even, the pattern moving by
// one each row), the source colour, through table when there is one,
// replaces the destination unless it is 0.
void CopyCheckerThrough565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                           const uint16_t *table, int32_t sourcePitch, int32_t destinationPitch, int32_t phase);
// Where a row of a keyed picture holds something: every pixel before
// `begin` and from `end` on is the key, and `solid` tells that none between
// them is; `offset` is where the row's pixels from `begin` to `end` start in
// the picture's packed form (its rows' inner pixels back to back).
struct RowExtent {
  uint16_t begin = 0, end = 0;
  bool solid = false;
  uint32_t offset = 0;
};
// A picture drawn often (figure frames) kept packed: only the pixels inside
// its rows' extents, so that a draw reads none of its transparent
// surroundings and copies solid rows without any test.
struct PackedRows {
  const uint16_t *pixels = nullptr; // the rows' inner pixels back to back
  const RowExtent *rows = nullptr;  // one per row
};
// The extents of the rows of a width x height picture (rows `width` pixels
// apart) keyed on `key`, one per row into `extents`, their offsets counted
// from `first`; returns the offset past the last row. A row all key has
// begin = end = 0.
uint32_t FindRowExtents(const uint16_t *pixels, int32_t width, int32_t height, uint16_t key, RowExtent *extents,
                        uint32_t first = 0);
// Copies each row's inner pixels to packed + its offset.
void PackRows(const uint16_t *pixels, int32_t width, int32_t height, const RowExtent *extents, uint16_t *packed);
// CopyKeyed565 of a packed picture: rect in the picture's coordinates.
void CopyKeyedPacked565(const PackedRows &source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                        uint16_t key, int32_t destinationPitch);
// CopyCheckerThrough565 of a picture packed for the key 0.
void CopyCheckerPacked565(const PackedRows &source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                          const uint16_t *table, int32_t destinationPitch, int32_t phase);
// The pixel at (x, y) of a packed picture (x, y inside it): the key 0
// outside its row's extent.
inline uint16_t PackedPixel(const PackedRows &source, int32_t x, int32_t y) {
  const RowExtent &e = source.rows[y];
  return x >= e.begin && x < e.end ? source.pixels[e.offset + static_cast<uint32_t>(x - e.begin)] : 0;
}
// The larger of source (doubled) and destination, as signed words; true
// when a destination pixel rose.
bool BlendMax(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
              int32_t sourcePitch, int32_t destinationPitch);
bool BlendMaxDoubled(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                     int32_t sourcePitch, int32_t destinationPitch);

// Scene and light are contiguous rows of 800 words; the destination row
// advances by its pitch. Light 64 keeps the scene colour. The 5-6-5 pass
// returns whether the light map held one value throughout (its first word),
// so that the caller can leave an unchanged map as it is.
bool ApplyLightMap565(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch);
// The same pass in place, for a scene drawn straight onto its destination
// (rows of 800 words every `pitch` bytes): rows under a flat neutral light
// keep their colours and are not written, the others are lit where they
// are. Returns what ApplyLightMap565 returns.
bool LightInPlace565(uint16_t *picture, const uint16_t *light, uint16_t ambient, int32_t rows, int32_t pitch);
// The same pass under a light map known to hold `light` throughout, which
// it then need not read: a neutral light without ambient writes nothing.
void LightFlatInPlace565(uint16_t *picture, uint16_t light, uint16_t ambient, int32_t rows, int32_t pitch);
// The flat light of LightFlatInPlace565 (no ambient) over one rectangle of
// a picture, and a fill of one: a part of the frame composed again.
void LightFlatRect565(uint16_t *picture, const TRect &rect, uint16_t light, int32_t pitch);
void FillRect565(uint16_t *picture, const TRect &rect, uint16_t value, int32_t pitch);
void ApplyLightMap555(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch);
void FillRows800(uint16_t *buffer, uint16_t value, int32_t rows);
void FillRowsDiagonal800(uint16_t *buffer, int32_t value, int32_t rows);

} // namespace zu
