// 16-bit memory pictures and their blits, and the frame's two memory
// pictures: ScenePicture (the world is drawn into it) and LightMap (one light
// value per screen pixel, 64 = unchanged).
//
// Every buffer allocated here has pitch 2 x width and 8 spare bytes after its
// last row. A blit clips once against the destination and hands the rows to
// the pixel routines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/tobject.h"
#include "platform/rect.h"

namespace zu {

class Tzu_MrgFile;
struct DrawnRuns;

struct FreePictureBuffer {
  void operator()(uint16_t *pixels) const;
};
using PictureBuffer = std::unique_ptr<uint16_t[], FreePictureBuffer>;
// Allocates the pixel buffer of a picture: 2 x width x height + 8 bytes,
// its contents undefined, or all zero when zeroed. Shared by the picture
// kinds that own their pixels.
PictureBuffer AllocPictureBuffer(int32_t width, int32_t height, bool zeroed = false);

// The picture base: a description of 16-bit pixels. It never frees Pixels,
// so a plain Tzu_MemSur can view a buffer owned elsewhere.
class Tzu_MemSur {
public:
  virtual ~Tzu_MemSur() = default;

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
  uint16_t *Pixels = nullptr;
  bool Loaded = false;
  bool Transparent = false;
  uint16_t ColorKey = 0;

  virtual void SetTransparent(bool value) { Transparent = value; }
  virtual void SetColorKey(uint16_t value) { ColorKey = value; }
  // True outside the picture, else true exactly when the pixel equals colour
  // (false means an opaque pixel lies at (x, y)).
  virtual bool PixelEquals(int32_t x, int32_t y, uint16_t colour) const;
  // As PixelEquals, and also true wherever x + y is even.
  virtual bool PixelEqualsOdd(int32_t x, int32_t y, uint16_t colour) const;
  // Where the picture holds pixels other than 0, when it keeps that (an
  // effect drawn additively again and again); null when it does not.
  virtual const DrawnRuns *Drawn() const { return nullptr; }

  // The pixel at (x, y); the caller keeps (x, y) inside the picture.
  uint16_t At(int32_t x, int32_t y) const {
    return reinterpret_cast<const uint16_t *>(reinterpret_cast<const uint8_t *>(Pixels) + Pitch * y)[x];
  }
  uint16_t *Row(int32_t y) { return reinterpret_cast<uint16_t *>(reinterpret_cast<uint8_t *>(Pixels) + Pitch * y); }
};

// An owned, resizable picture with the blits.
class Tzu_PlainPic : public Tzu_MemSur {
public:
  Tzu_PlainPic() = default;
  ~Tzu_PlainPic() override = default;
  Tzu_PlainPic(const Tzu_PlainPic &) = delete;
  Tzu_PlainPic &operator=(const Tzu_PlainPic &) = delete;

  // Sizes the buffer (contents undefined). Raises ERangeError for a negative
  // or oversized picture.
  void SetSize(int32_t width, int32_t height);
  // The same with every pixel 0, as fresh pages from the system: a large
  // picture that is not drawn yet costs no memory.
  void SetSizeZeroed(int32_t width, int32_t height);
  // Frees the buffer; the picture is empty again.
  void Free();
  // Sets every pixel to value (nothing for an empty picture).
  void Fill(uint16_t value);
  // Sets the pixels from (x1, y1) up to, not including, (x2, y2) to value,
  // as far as they lie on the picture.
  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t value);
  // Loads a plain picture entry (width, height, pixels). An entry whose size
  // does not match its header is refused: the picture stays as it was and
  // the result is false.
  bool LoadFromMrg(Tzu_MrgFile &package, int32_t entry);
  // The same from bytes in memory.
  bool LoadFromBytes(const uint8_t *data, size_t size);
  // Converts a packed 24-bit buffer (blue, green, red) of Width x Height.
  void LoadFromBGR24(const uint8_t *buffer);

  void Draw(int32_t x, int32_t y, const Tzu_MemSur &source, bool transparent);
  void DrawRect(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect, bool transparent);
  void DrawTinted(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t tint);
  void DrawRectTinted(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect, uint16_t tint);
  void DrawAdditive(int32_t x, int32_t y, const Tzu_MemSur &source, bool transparent);
  void DrawRectAdditive(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect, bool transparent);
  void DrawAlpha(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t alpha, bool transparent);
  void DrawRectAlpha(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t alpha, const TRect &rect,
                     bool transparent);
  void DrawBrightness(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t factor, bool transparent);
  void DrawRectBrightness(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t factor, const TRect &rect,
                          bool transparent);
  void DrawStipple(int32_t x, int32_t y, const Tzu_MemSur &source);
  void DrawStippleTinted(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t tint);
  void DrawWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, const Tzu_MemSur &source,
                       bool transparent);
  void DrawRectWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                           const Tzu_MemSur &source, const TRect &rect, bool transparent);
  void DrawStippleWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                              const Tzu_MemSur &source);

  // Writes into target, which has the source's size, 0x0841 on every other
  // pixel of the source's silhouette and 0 elsewhere. False when the target
  // does not fit.
  bool MakeShadowMask(const Tzu_MemSur &source, Tzu_MemSur &target);

private:
  // Takes a width x height buffer as the picture's pixels.
  void Adopt(PictureBuffer buffer, int32_t width, int32_t height);

  PictureBuffer buffer_;
};
// The largest picture side accepted from a file.
constexpr int32_t kMaxPictureSide = 8192;

// The hit-testing draws report the object under the mouse: it becomes the
// window manager's hovered object (and LastHoveredObject, also without a
// window manager).
extern TObject *LastHoveredObject;
void ReportHoveredObject(TObject *control);

// The frame's pictures, created by InitFramePictures (800 x 600 each).
extern std::unique_ptr<Tzu_PlainPic> ScenePicture;
extern std::unique_ptr<Tzu_PlainPic> LightMap;
// Counts the glows stamped into LightMap. Everything that writes into the
// map other than its fill counts here, so that a frame whose count did not
// move knows the map is still what it was filled with, without reading it.
extern uint32_t LightMapStamps;
// The screen area the glows stamped since it was last emptied cover.
extern TRect LightMapStampedArea;
// A glow stamped into LightMap over `area` of the screen: counted and added
// to the stamped area; one that raised the map (`rose`) is added to the
// extent of the piece being drawn too, as its light reaches as far. A glow
// that raised nothing changes no pixel.
void NoteLightStamp(const TRect &area, bool rose);
// Whether LightMap holds `level` all over `area` (clipped to the map).
bool LightMapHoldsIn(const TRect &area, uint16_t level);
// True when the screen's pixel format is 5-5-5; writers to screen surfaces
// convert then.
extern bool Display555;

void InitFramePictures();
void FreeFramePictures();

// For its lifetime ScenePicture is a view of other 800 x 600 pixels (rows
// every `pitch` bytes), so that what draws into the scene draws there; the
// scene's own picture comes back after.
class ScenePictureOnto {
public:
  ScenePictureOnto(uint16_t *pixels, int32_t pitch);
  ~ScenePictureOnto();
  ScenePictureOnto(const ScenePictureOnto &) = delete;
  ScenePictureOnto &operator=(const ScenePictureOnto &) = delete;

private:
  Tzu_PlainPic view_;
  std::unique_ptr<Tzu_PlainPic> saved_;
};

} // namespace zu
