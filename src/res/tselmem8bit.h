// The sprite work surface: one buffer in which 8-bit sprite frames are
// expanded into RGB565 through a palette, optionally a tint table and a
// checkerboard, at full or three-quarter size, before they are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "base/zero_pages.h"
#include "res/pixels.h"
#include "res/zu_graph.h"

namespace zu {

class TDirectDrawSurface;

// The tint tables of codes 1..40: each maps an RGB565 colour to its tinted
// colour. Codes 10..20 and 29..40 map every colour to 0. Made available by
// InitTintTables (the sprite bank's construction); each table is built when
// it is first asked for.
void InitTintTables();
// The table of code t (1..40), or null before InitTintTables or outside.
const uint16_t *TintTable(int32_t code);

// The point the sprite draws test for the hovered object (the mouse
// position, set by the code that draws characters on the map).
extern int32_t RoleHitX;
extern int32_t RoleHitY;

class Tselmem8bit {
public:
  Tselmem8bit() = default;
  Tselmem8bit(const Tselmem8bit &) = delete;
  Tselmem8bit &operator=(const Tselmem8bit &) = delete;

  // Sizes the buffer; an equal byte size keeps the buffer and its contents.
  // A negative or overflowing size raises ERangeError.
  void SetSize(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t ByteSize() const { return byteSize_; }
  int32_t FrameWidth() const { return frameWidth_; }
  int32_t FrameHeight() const { return frameHeight_; }
  const uint16_t *Pixels() const { return buffer_.data(); }

  // Expands width x height palette indexes at full size. Tint codes above 30
  // and from 10 to 20 turn the checkerboard on (mode 1) and fold onto the
  // codes below; the checkerboard clears pixels where row + column + x + y
  // is even. A frame that does not fit the buffer, or a negative tint code,
  // expands to nothing (frame size 0).
  void Expand(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint8_t *frame,
              const uint16_t *palette, int32_t tint);
  // The same at three-quarter size: rows and columns whose index is a
  // multiple of 4 are left out. Any mode but 0, and tint code 10, draw an
  // untinted checkerboard. A tint code outside 0..40 expands to nothing.
  void ExpandReduced(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint8_t *frame,
                     const uint16_t *palette, int32_t tint);
  // The same two for a frame whose pixels are RGB565 colours already (the
  // palette applied when the set was loaded).
  void Expand(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint16_t *colours, int32_t tint);
  void ExpandReduced(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const uint16_t *colours,
                     int32_t tint);
  // True when Expand of this tint code and mode would copy the colours
  // unchanged: the frame can then be drawn straight from them (DrawColours).
  static bool DrawsPlain(int32_t mode, int32_t tint) { return mode == 0 && tint == 0; }
  // Draws a ready RGB565 frame as DrawToPicture draws an expanded one (keyed
  // on 0, with the hover test), without copying it through the buffer. A
  // frame larger than the buffer draws nothing, as Expand would. With the
  // frame packed for the key 0 (PackedRows), the pixels are read from there
  // (colours may then be null).
  void DrawColours(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *colours,
                   const PackedRows *packed, TObject *control, Tzu_PlainPic &picture);
  // True when Expand of this mode and tint code would draw the checkerboard
  // (mode 1 after the tint codes' folding).
  static bool DrawsChecker(int32_t mode, int32_t tint) {
    return tint >= 0 && (mode == 1 || tint > 30 || (tint >= 10 && tint <= 20));
  }
  // Draws a ready RGB565 frame as Expand in checkerboard mode and
  // DrawToPicture draw it, straight onto the picture without the buffer;
  // a frame larger than the buffer or a tint code without a table draws
  // nothing, as Expand would. The packed frame as for DrawColours, or null.
  // The work buffer holds frames expanded for DrawColours and DrawChecker
  // as well (Pixels, FrameWidth, FrameHeight after Expand).
  void DrawChecker(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *colours,
                   const PackedRows *packed, int32_t tint, TObject *control, Tzu_PlainPic &picture);

  // Draws the expanded frame into the picture at (x, y), keyed on colour 0
  // when transparent, and reports control as hovered when (RoleHitX,
  // RoleHitY) lies on a drawn pixel.
  void DrawToPicture(int32_t x, int32_t y, TObject *control, bool transparent, Tzu_PlainPic &picture);
  // True when a frame of width x height at (x, y) need be neither expanded
  // nor drawn into the picture: it lies outside the clip of a frame composed
  // in part, or wholly under the windows' cover (ScenePictureCover), and
  // away from the hit point (its extent is gathered all the same). `reduced`: the size is the frame's before
  // ExpandReduced.
  bool Unseen(int32_t x, int32_t y, int32_t width, int32_t height, bool reduced, const Tzu_PlainPic &picture);
  // Copies the expanded frame into the top-left corner of a picture; with
  // transparent, pixels of value 0 leave the picture's pixel unchanged.
  void CopyToBitmap(Tzu_PlainPic &bitmap, bool transparent);
  // Draws the expanded frame onto a surface at (x, y), keyed on 0, limited to
  // clip (an empty clip with Left = Right: the whole surface); converted to
  // 5-5-5 when the screen has that format.
  void DrawToSurface(int32_t x, int32_t y, TDirectDrawSurface &surface, const TRect &clip);
  // Draws a ready frame packed for the key 0 (PackedRows) onto a surface as
  // Expand without tint and DrawToSurface draw it, without expanding it
  // through the buffer: a frame larger than the buffer draws nothing. False,
  // with nothing drawn, on a 5-5-5 screen, whose pixels only the buffer's
  // draw converts, and for a frame not packed.
  bool DrawPackedToSurface(int32_t x, int32_t y, int32_t width, int32_t height, const PackedRows &packed,
                           TDirectDrawSurface &surface, const TRect &clip);

private:
  template <typename Pixel, typename Lookup>
  void ExpandWith(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const Pixel *frame, int32_t tint,
                  Lookup lookup);
  template <typename Pixel, typename Lookup>
  void ExpandReducedWith(int32_t x, int32_t y, int32_t mode, int32_t width, int32_t height, const Pixel *frame,
                         int32_t tint, Lookup lookup);
  bool Fits(int32_t width, int32_t height) const { return int64_t{width} * height <= int64_t{byteSize_ / 2}; }
  void Show(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t *pixels, TObject *control,
            bool transparent, Tzu_PlainPic &picture);

  int32_t width_ = 0, height_ = 0, byteSize_ = 0;
  int32_t frameWidth_ = 0, frameHeight_ = 0;
  // The frames drawn fill the buffer from its start, each as wide as
  // itself: only as much as the largest frame drawn becomes resident.
  std::vector<uint16_t, ZeroPagesAllocator<uint16_t>> buffer_;
  Tzu_MemSur view_;
};

} // namespace zu
