/*
 * Expands sprite frames, given as palette indexes or as RGB565 colours, into one work buffer with
 * an optional tint and checkerboard, and draws them, as a rule keyed on colour 0. Expand or
 * ExpandReduced fills the buffer and records the frame size; DrawToPicture, DrawToSurface and
 * CopyToBitmap read both, so they must follow the expansion they belong to. DrawColours,
 * DrawChecker and DrawPackedToSurface go round the buffer, yet still refuse frames it could not
 * hold. SetSize has to run first, since the buffer starts with no room for a pixel, and
 * InitTintTables has to run before tinted draws.
 */
#include "res/tselmem8bit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "base/errors.h"
#include "platform/surface.h"
#include "res/pixels.h"
#include "res/scene_clip.h"
#include "res/zu_graph.h"

namespace zu {

int32_t RoleHitX = 0;
int32_t RoleHitY = 0;

namespace {

constexpr int32_t kTintCodes = 40;
// Each code's table is built when first asked for (a handful of codes are
// used); the codes that map every colour to 0 share one table.
bool tintTablesOn = false;
// Slot code - 1 holds the table of that code. The slots of the codes that give only black stay
// null, because TintTable hands out blackTable for them.
std::array<std::unique_ptr<uint16_t[]>, kTintCodes> tintTables;
std::unique_ptr<uint16_t[]> blackTable;

// Rounds to the nearest integer with halves going up, for num of 0 or more and a positive den:
// Round(2, 3) is 7 / 6 = 1.
int32_t Round(int32_t num, int32_t den) { return (2 * num + den) / (2 * den); }

// Reduces the colour to a brightness l of 0..93 and rebuilds a colour from it alone, so the hue of
// c is lost. White (0xFFFF) gives l = 31 + 31 + 31 = 93, g6 = 63 and r5 = 31, and code 7 returns
// 0xFFFF. Black gives l = 0 and stays 0 under every code, so a pixel of the key colour keeps that
// value after tinting.
uint16_t TintOf(int32_t code, uint16_t c) {
  const int32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  const int32_t l = r + b + g / 2;
  const int32_t g6 = Round(l * 63, 93), r5 = Round(l * 31, 93);
  const int32_t t = Round(2 * g6, 3), f = Round(2 * r5, 3);
  int32_t red = 0, green = 0, blue = 0;
  switch (code) {
  case 1:
    red = r5;
    break;
  case 2:
    green = g6;
    break;
  case 3:
    green = t, blue = r5;
    break;
  case 4:
    red = r5, green = g6;
    break;
  case 5:
    red = r5, blue = r5;
    break;
  case 6:
    green = g6, blue = r5;
    break;
  case 7:
    red = r5, green = g6, blue = r5;
    break;
  case 8:
    red = r5, green = t, blue = f;
    break;
  case 9:
    // This division truncates where t rounds: g6 = 1 gives green 0 here, but t would be 1.
    red = r5, green = (2 * g6) / 3;
    break;
  case 21:
    // The cap keeps red within five bits: r5 = 24 gives 216 / 7 = 30, but 25 would give 225 / 7 =
    // 32, which no longer fits the 16-bit result.
    red = r5 <= 24 ? (9 * r5) / 7 : 31, green = (3 * g6) / 7, blue = (6 * r5) / 7;
    break;
  case 22:
    red = r5, green = g6, blue = (2 * r5) / 3;
    break;
  case 23:
    green = t, blue = (2 * r5) / 3;
    break;
  case 24:
    red = r5, green = (3 * g6) / 7;
    break;
  case 25:
    green = t, blue = (3 * r5) / 7;
    break;
  case 26:
    red = f;
    break;
  case 27:
    green = t;
    break;
  case 28:
    green = g6, blue = r5;
    break;
  default:
    return 0;
  }
  return static_cast<uint16_t>(red * 2048 + green * 32 + blue);
}

} // namespace

void InitTintTables() { tintTablesOn = true; }

const uint16_t *TintTable(int32_t code) {
  if (code < 1 || code > kTintCodes || !tintTablesOn)
    return nullptr;
  if (!((code >= 1 && code <= 9) || (code >= 21 && code <= 28))) {
    if (!blackTable)
      blackTable = std::make_unique<uint16_t[]>(65536); // zeroed
    return blackTable.get();
  }
  // A reference to the slot, so that the table built below stays there and later calls return the
  // same pointer.
  std::unique_ptr<uint16_t[]> &table = tintTables[static_cast<size_t>(code - 1)];
  if (!table) {
    table = std::make_unique_for_overwrite<uint16_t[]>(65536);
    // The counter is wider than the colour because a 16-bit one would wrap after 65535 and never
    // end the loop. Every entry is written here, which is why the allocation can leave the memory
    // unset.
    for (uint32_t c = 0; c < 65536; ++c)
      table[c] = TintOf(code, static_cast<uint16_t>(c));
  }
  return table.get();
}

void Tselmem8bit::SetSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0)
    throw ERangeError("work surface size");
  // Two bytes a pixel plus 8 spare bytes, computed in 64 bits so that even the largest int32 sides
  // do not overflow before the range check.
  const int64_t bytes = int64_t{width} * height * 2 + 8;
  if (bytes > INT32_MAX)
    throw ERangeError("work surface size");
  width_ = width;
  height_ = height;
  // Only the byte size decides about a new buffer: 100 x 100 and 200 x 50 both need 20008 bytes,
  // so going from one to the other keeps the pixels. Fits likewise compares areas, not the sides
  // given here.
  if (bytes != byteSize_ || buffer_.empty()) {
    buffer_ = decltype(buffer_)(static_cast<size_t>(bytes / 2));
    byteSize_ = static_cast<int32_t>(bytes);
  }
}

namespace {

// The colour of one pixel before tinting: through the palette for 8-bit
// frames, the pixel itself for frames already in RGB565.
struct PaletteLookup {
  const uint16_t *palette;
  uint16_t operator()(uint8_t i) const { return palette[i]; }
};
struct PlainLookup {
  uint16_t operator()(uint16_t c) const { return c; }
};

// The lookup, then the tint table when there is one.
template <typename Lookup> struct Colours {
  Lookup lookup;
  // Null means no tint. A table has 65536 entries, so any 16-bit colour is a valid index.
  const uint16_t *tint;
  template <typename Pixel> uint16_t operator()(Pixel p) const { return tint ? tint[lookup(p)] : lookup(p); }
};

} // namespace

template <typename Pixel, typename Lookup>
void Tselmem8bit::ExpandWith(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const Pixel *frame,
                             int32_t tint, Lookup lookup) {
  // Cleared before the checks, so that a refused frame leaves size 0 and a following DrawToPicture
  // does not draw the previous sprite again.
  frameWidth_ = frameHeight_ = 0;
  // A damaged frame size or a bad tint code from the server draws nothing
  // instead of running past the buffer or a table.
  if (width < 0 || height < 0 || tint < 0 || !frame || !Fits(width, height))
    return;
  // Codes 31 and up fold onto 20..29 and codes 10..20 onto 0..9: 31 becomes 21, 15 becomes 5, and
  // 10 and 20 become 0, a checkerboard without tint. Code 40 becomes 20, whose table is all black.
  // Codes 21..30 pass unchanged and keep the caller's mode.
  if (tint > 30) {
    mode = 1;
    tint = tint % 10 + 20;
  } else if (tint >= 10 && tint <= 20) {
    mode = 1;
    tint = tint % 10;
  }
  frameWidth_ = width;
  frameHeight_ = height;
  const Colours<Lookup> colour{lookup, tint == 0 ? nullptr : TintTable(tint)};
  if (tint != 0 && !colour.tint)
    return; // tables not built: nothing sensible to draw
  uint16_t *out = buffer_.data();
  if (mode == 0) {
    // The hot loop of every sprite drawn: one loop per case, no test inside.
    const size_t n = static_cast<size_t>(width) * height;
    if (colour.tint)
      for (size_t k = 0; k < n; ++k)
        out[k] = colour.tint[lookup(frame[k])];
    else
      for (size_t k = 0; k < n; ++k)
        out[k] = lookup(frame[k]);
  } else if (mode == 1) {
    // Rows are packed at the frame's own width, not at the width given to SetSize. Adding x and y
    // ties the pattern to the picture instead of the sprite, so the later draw must use the same
    // position. At x = 3, y = 2 the first pixel has sum 5 and is kept, and its right neighbour
    // becomes 0.
    for (int32_t r = 0; r < height; ++r) {
      const Pixel *src = frame + static_cast<size_t>(r) * width;
      uint16_t *dst = out + static_cast<size_t>(r) * width;
      for (int32_t c = 0; c < width; ++c)
        dst[c] = ((r + c + x + y) & 1) == 0 ? 0 : colour(src[c]);
    }
  }
}

template <typename Pixel, typename Lookup>
void Tselmem8bit::ExpandReducedWith(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height,
                                    const Pixel *frame, int32_t tint, Lookup lookup) {
  frameWidth_ = frameHeight_ = 0;
  if (width < 0 || height < 0 || tint < 0 || tint > 40 || !frame || !Fits(width, height))
    return;
  // Unlike in ExpandWith no other code is folded: in mode 0 the codes 11..20 and 29..40 reach
  // their black table and leave only zeros.
  if (tint == 10)
    mode = 1;
  // Takes off the number of indexes divisible by 4, rounded up because index 0 is one of them. A
  // width of 10 loses columns 0, 4 and 8: 10 - 13 / 4 = 7. A width of 1 becomes 0, and nothing is
  // drawn.
  const int32_t w2 = width - (width + 3) / 4, h2 = height - (height + 3) / 4;
  // The checkerboard ignores the tint, so no table is looked up for it and missing tables do not
  // stop it.
  const Colours<Lookup> colour{lookup, tint == 0 || mode != 0 ? nullptr : TintTable(tint)};
  if (mode == 0 && tint != 0 && !colour.tint)
    return;
  frameWidth_ = w2;
  frameHeight_ = h2;
  uint16_t *out = buffer_.data();
  // k and j count the rows and columns kept. They place the output and also drive the
  // checkerboard, which therefore alternates between neighbouring output pixels and not between
  // source pixels.
  int32_t k = 0;
  for (int32_t r = 0; r < height; ++r) {
    if (r % 4 == 0)
      continue;
    const Pixel *src = frame + static_cast<size_t>(r) * width;
    uint16_t *dst = out + static_cast<size_t>(k) * w2;
    int32_t j = 0;
    for (int32_t c = 0; c < width; ++c) {
      if (c % 4 == 0)
        continue;
      if (mode == 0)
        dst[j] = colour(src[c]);
      else
        dst[j] = ((k + j + x + y) & 1) == 0 ? 0 : lookup(src[c]);
      ++j;
    }
    ++k;
  }
}

void Tselmem8bit::Expand(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint8_t *frame,
                         const uint16_t *palette, int32_t tint) {
  // PaletteLookup reads the palette without a test, so null has to stop here. The frame size is
  // cleared by hand because ExpandWith, which otherwise does it, is not reached. The palette needs
  // an entry for each index the frame uses, up to 255.
  if (!palette) {
    frameWidth_ = frameHeight_ = 0;
    return;
  }
  ExpandWith(x, y, mode, width, height, frame, tint, PaletteLookup{palette});
}

void Tselmem8bit::ExpandReduced(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint8_t *frame,
                                const uint16_t *palette, int32_t tint) {
  if (!palette) {
    frameWidth_ = frameHeight_ = 0;
    return;
  }
  ExpandReducedWith(x, y, mode, width, height, frame, tint, PaletteLookup{palette});
}

void Tselmem8bit::Expand(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint16_t *colours,
                         int32_t tint) {
  ExpandWith(x, y, mode, width, height, colours, tint, PlainLookup{});
}

void Tselmem8bit::ExpandReduced(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height,
                                const uint16_t *colours, int32_t tint) {
  ExpandReducedWith(x, y, mode, width, height, colours, tint, PlainLookup{});
}

namespace {

// The part of a width x height frame at (x, y) inside the picture, in the
// frame's coordinates (64-bit: positions from outside may lie near the int32
// limits); empty when the frame lies wholly outside.
TRect FramePartOnPicture(int32_t x, int32_t y, int32_t width, int32_t height, const Tzu_PlainPic &picture) {
  // For x = -5, a frame 20 wide and a picture 10 wide, left is 5 and right is min(20, 15) = 15:
  // the frame's columns 5 to 14 are visible.
  const int64_t left = std::max<int64_t>(0, -int64_t{x}), top = std::max<int64_t>(0, -int64_t{y});
  const int64_t right = std::min<int64_t>(width, int64_t{picture.Width} - x);
  const int64_t bottom = std::min<int64_t>(height, int64_t{picture.Height} - y);
  if (left >= right || top >= bottom)
    return TRect{};
  return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
}

// That part cut to the scene's clip of a frame composed in part, in the
// frame's coordinates.
TRect FramePartKept(int32_t x, int32_t y, const TRect &whole, const Tzu_PlainPic &picture) {
  // The sums cannot overflow, because whole comes from FramePartOnPicture and so lies inside the
  // picture once moved by x and y.
  const TRect kept = SceneWriteArea(picture, TRect{whole.Left + x, whole.Top + y, whole.Right + x, whole.Bottom + y});
  return kept.IsEmpty() ? TRect{} : TRect{kept.Left - x, kept.Top - y, kept.Right - x, kept.Bottom - y};
}

} // namespace

void Tselmem8bit::DrawColours(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *colours,
                              const PackedRows *packed, TObject *control, Tzu_PlainPic &picture) {
  frameWidth_ = frameHeight_ = 0;
  if (width <= 0 || height <= 0 || (!colours && !packed) || !Fits(width, height))
    return;
  // Without packed rows the normal picture draw does the clipping and the hover test; the packed
  // path below has to do both itself.
  if (!packed) {
    Show(x, y, width, height, colours, control, true, picture);
    return;
  }
  if (!picture.Loaded || !picture.Pixels)
    throw Exception("memory not load");
  // A frame wholly off the picture returns before the hover test and is not reported. One that is
  // on the picture but cut away by the scene's clip is still tested.
  const TRect whole = FramePartOnPicture(x, y, width, height, picture);
  if (whole.IsEmpty())
    return;
  const TRect area = FramePartKept(x, y, whole, picture);
  if (!area.IsEmpty())
    CopyKeyedPacked565(*packed, picture.Pixels, area, x + area.Left, y + area.Top, 0, picture.Pitch);
  // The hover test looks at the whole frame, not only the part drawn.
  const int64_t px = int64_t{RoleHitX} - x, py = int64_t{RoleHitY} - y;
  if (px >= 0 && px < width && py >= 0 && py < height &&
      PackedPixel(*packed, static_cast<int32_t>(px), static_cast<int32_t>(py)) != 0)
    ReportHoveredObject(control);
}

void Tselmem8bit::DrawChecker(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *colours,
                              const PackedRows *packed, int32_t tint, TObject *control, Tzu_PlainPic &picture) {
  frameWidth_ = frameHeight_ = 0;
  if (width <= 0 || height <= 0 || tint < 0 || (!colours && !packed) || !Fits(width, height))
    return;
  // The same folding as in ExpandWith, without the mode, which is fixed here. The two must stay
  // alike, or a sprite would change its tint with the path it is drawn by.
  if (tint > 30)
    tint = tint % 10 + 20;
  else if (tint >= 10 && tint <= 20)
    tint = tint % 10;
  // A null table means untinted from here on, both for the copies and for the hover test; a code
  // that has no table returns below.
  const uint16_t *table = tint == 0 ? nullptr : TintTable(tint);
  if (tint != 0 && !table)
    return;
  if (!picture.Loaded || !picture.Pixels)
    throw Exception("memory not load");
  const TRect whole = FramePartOnPicture(x, y, width, height, picture);
  if (whole.IsEmpty())
    return;
  const TRect area = FramePartKept(x, y, whole, picture);
  if (!area.IsEmpty()) {
    const int32_t dx = x + area.Left, dy = y + area.Top;
    // The frame's pixels are drawn where the picture's x + y is odd; the
    // first pixel of the area's first row is drawn when dx + dy is odd.
    if (packed)
      CopyCheckerPacked565(*packed, picture.Pixels, area, dx, dy, table, picture.Pitch, (dx + dy + 1) & 1);
    else
      CopyCheckerThrough565(colours, picture.Pixels, area, dx, dy, table, 2 * width, picture.Pitch, (dx + dy + 1) & 1);
  }
  const int64_t px = int64_t{RoleHitX} - x, py = int64_t{RoleHitY} - y;
  // Only picture positions with an odd x + y receive a pixel, so a hit point with an even sum lies
  // in a gap of the pattern and cannot hover the object.
  if (((int64_t{RoleHitX} + RoleHitY) & 1) == 0 || px < 0 || px >= width || py < 0 || py >= height)
    return;
  const uint16_t colour =
      packed ? PackedPixel(*packed, static_cast<int32_t>(px), static_cast<int32_t>(py)) : colours[py * width + px];
  // The tinted colour decides, since a tint can turn a visible colour into the key: code 1 maps
  // colour 1 to 0.
  if ((table ? table[colour] : colour) != 0)
    ReportHoveredObject(control);
}

// Wraps bare pixels in view_ for the picture's draw. The pitch is in bytes and assumes rows
// without padding. The pixels are borrowed, so they must stay valid for the whole call; each call
// sets the pointer anew.
void Tselmem8bit::Show(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *pixels, TObject *control,
                       bool transparent, Tzu_PlainPic &picture) {
  view_.Width = width;
  view_.Height = height;
  view_.Pitch = 2 * width;
  // The view only lends the pixels to the draw, which reads them.
  view_.Pixels = const_cast<uint16_t *>(pixels);
  view_.Loaded = false;
  view_.Transparent = transparent;
  if (transparent)
    view_.ColorKey = 0;
  picture.DrawWithHitTest(control, RoleHitX, RoleHitY, x, y, view_, transparent);
}

void Tselmem8bit::DrawToPicture(int32_t x, int32_t y, TObject *control, bool transparent, Tzu_PlainPic &picture) {
  if (frameWidth_ <= 0 || frameHeight_ <= 0)
    return;
  Show(x, y, frameWidth_, frameHeight_, buffer_.data(), control, transparent, picture);
}

bool Tselmem8bit::Unseen(int32_t x, int32_t y, int32_t width, int32_t height, bool reduced,
                         const Tzu_PlainPic &picture) {
  // False means the caller has to expand and draw as usual, which is the answer whenever neither a
  // clip nor a cover is set or the target is not the scene picture.
  if ((!ScenePictureClip && !ScenePictureCover) || &picture != ScenePicture.get() || width <= 0 || height <= 0)
    return false;
  // The same reduction as in ExpandReducedWith, so that the area tested is the one that would be
  // drawn.
  if (reduced) {
    width -= (width + 3) / 4;
    height -= (height + 3) / 4;
  }
  const int64_t right = int64_t{x} + width, bottom = int64_t{y} + height;
  // A frame under the hit point has to be drawn even when hidden, because the draw is what reports
  // the hovered object.
  if (RoleHitX >= x && RoleHitX < right && RoleHitY >= y && RoleHitY < bottom)
    return false;
  const TRect area = IntersectRect(TRect{x, y, static_cast<int32_t>(std::min<int64_t>(right, picture.Width)),
                                         static_cast<int32_t>(std::min<int64_t>(bottom, picture.Height))},
                                   TRect{0, 0, picture.Width, picture.Height});
  // Beside being gathered, a frame drawn inside the clip shows unless the
  // windows painted over it later hide it whole.
  if (const TRect shown = SceneWriteArea(picture, area); !shown.IsEmpty() && !SceneAreaCovered(picture, area))
    return false;
  // With the size cleared, a DrawToPicture that follows without an Expand draws nothing instead of
  // the sprite before.
  frameWidth_ = frameHeight_ = 0;
  return true;
}

void Tselmem8bit::CopyToBitmap(Tzu_PlainPic &bitmap, bool transparent) {
  // The smaller of the two sizes limits the copy, while source rows still advance by the full
  // frame width. After a refused expansion h is 0 and nothing is copied.
  const int32_t w = std::min(frameWidth_, bitmap.Width), h = std::min(frameHeight_, bitmap.Height);
  for (int32_t r = 0; r < h; ++r) {
    const uint16_t *src = buffer_.data() + static_cast<size_t>(r) * frameWidth_;
    uint16_t *dst = bitmap.Row(r);
    for (int32_t c = 0; c < w; ++c)
      if (!transparent || src[c] != 0)
        dst[c] = src[c];
  }
}

void Tselmem8bit::DrawToSurface(int32_t x, int32_t y, TDirectDrawSurface &surface, const TRect &clip) {
  if (frameWidth_ <= 0 || frameHeight_ <= 0)
    return;
  const SurfaceView src{buffer_.data(), 2 * frameWidth_, frameWidth_, frameHeight_};
  // Equal left and right edges stand for no clip; otherwise the clip can only narrow the surface's
  // own limits.
  const TRect limit = clip.Left == clip.Right ? surface.ClipRect() : IntersectRect(clip, surface.ClipRect());
  if (Display555) {
    // Screens in the 5-5-5 format take converted pixels.
    const auto rule = [](uint16_t &d, uint16_t s) { d = s == 0 ? d : To555(s); };
    BlitRows(surface.View(), x, y, src, src.bounds(), limit, PixelRow<decltype(rule)>{rule});
    return;
  }
  BlitKeyed(surface.View(), x, y, src, src.bounds(), limit, 0);
}

bool Tselmem8bit::DrawPackedToSurface(int32_t x, int32_t y, int32_t width, int32_t height, const PackedRows &packed,
                                      TDirectDrawSurface &surface, const TRect &clip) {
  // Returns before the frame size is touched. False asks the caller to go through Expand and
  // DrawToSurface; true means the frame is dealt with, even if nothing was visible.
  if (Display555 || !packed.pixels || !packed.rows)
    return false;
  frameWidth_ = frameHeight_ = 0;
  if (width <= 0 || height <= 0 || !Fits(width, height))
    return true;
  const SurfaceView view = surface.View();
  if (view.empty())
    return true;
  const TRect limit = clip.Left == clip.Right ? surface.ClipRect() : IntersectRect(clip, surface.ClipRect());
  TRect part{0, 0, width, height};
  // The limit is also cut to the view's bounds, because the copy gets only a pixel pointer and a
  // pitch and has no surface size to check against.
  if (ClipBlit(part, x, y, width, height, IntersectRect(limit, view.bounds())))
    CopyKeyedPacked565(packed, view.pixels, part, x, y, 0, view.pitch);
  return true;
}

} // namespace zu
