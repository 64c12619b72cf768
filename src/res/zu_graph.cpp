/*
 * Holds 16-bit pictures that own or view their pixels, loads them from packages, bytes or 24-bit
 * rows, and draws one into another. A draw goes through ClipBlit, which cuts the source area to
 * both pictures, then through SceneWriteArea, which for the scene picture records the extent and
 * applies the current clip; what remains goes to the pixel routines. The hit-testing draws go on
 * to compare the mouse with the source and report the hovered object. The scene and light map are
 * globals with shared clip, extent and stamp state, and they are used without any locking here.
 */
#include "res/zu_graph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "base/errors.h"
#include "base/le.h"
#include "res/bgr_rows.h"
#include "res/pixels.h"
#include "res/res_hooks.h"
#include "res/scene_clip.h"
#include "res/zu_file.h"
#include "res/zu_lightmask.h"

namespace zu {

namespace {

// Runs during static initialisation for both globals below, and again from InitFramePictures once
// they have been freed.
std::unique_ptr<Tzu_PlainPic> MakeFramePicture() {
  auto p = std::make_unique<Tzu_PlainPic>();
  // Neither picture is drawn before the world: the start-up does not write
  // two screens of zeros.
  p->SetSizeZeroed(800, 600);
  return p;
}

// A plain picture's size is one to take, its pixels within `pixelBytes`.
bool PlainPictureFits(int32_t w, int32_t h, size_t pixelBytes) {
  // The sign tests come first because the casts to size_t would turn a negative side into a huge
  // one. The side limit keeps 2 * w * h at 134217728 or less, so callers can compute it in
  // int32_t. More bytes than needed are accepted, fewer are not.
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
         pixelBytes >= 2 * static_cast<size_t>(w) * static_cast<size_t>(h);
}

} // namespace

std::unique_ptr<Tzu_PlainPic> ScenePicture = MakeFramePicture();
std::unique_ptr<Tzu_PlainPic> LightMap = MakeFramePicture();
bool Display555 = false;
uint32_t LightMapStamps = 0;
TObject *LastHoveredObject = nullptr;
// Null means the scene may be written everywhere; otherwise SceneWriteArea cuts each area it is
// given for the scene to this rectangle. The pointer is not owned.
const TRect *ScenePictureClip = nullptr;
// Null means no extent is being gathered; otherwise the rectangle it points to only grows here, so
// whoever sets it must also reset it.
TRect *ScenePictureWrites = nullptr;
const TSceneCover *ScenePictureCover = nullptr;

// True only when a single cover rectangle contains the whole area. With covers spanning x 0 to 400
// and 400 to 800, an area from 300 to 500 gives false although the two cover it together.
bool SceneAreaCovered(const Tzu_MemSur &picture, const TRect &area) {
  if (!ScenePictureCover || &picture != ScenePicture.get() || area.IsEmpty())
    return false;
  for (int32_t i = 0; i < ScenePictureCover->count; ++i) {
    const TRect &c = ScenePictureCover->rects[i];
    if (area.Left >= c.Left && area.Top >= c.Top && area.Right <= c.Right && area.Bottom <= c.Bottom)
      return true;
  }
  return false;
}

TRect LightMapStampedArea{};

void NoteLightStamp(const TRect &area, bool rose) {
  ++LightMapStamps;
  LightMapStampedArea = UnionRect(LightMapStampedArea, area);
  if (rose && ScenePictureWrites)
    *ScenePictureWrites = UnionRect(*ScenePictureWrites, area);
}

// Collects the differing bits of all pixels with XOR and tests them once at the end: with level
// 64, a pixel of 66 leaves 2, and the answer is false. Without a map the answer is false, but an
// area wholly off the map gives true because no pixel contradicts it.
bool LightMapHoldsIn(const TRect &area, uint16_t level) {
  if (!LightMap || !LightMap->Pixels)
    return false;
  const TRect r = IntersectRect(area, TRect{0, 0, LightMap->Width, LightMap->Height});
  uint16_t differ = 0;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    const uint16_t *row = LightMap->Row(y);
    for (int32_t x = r.Left; x < r.Right; ++x)
      differ |= static_cast<uint16_t>(row[x] ^ level);
  }
  return differ == 0;
}

// Adds to the gathered extent without drawing, and without regard to ScenePictureClip.
void SceneHitArea(const TRect &area) {
  // As the writes, only what lies on the picture: the mouse is never beyond.
  if (ScenePictureWrites && ScenePicture)
    *ScenePictureWrites =
        UnionRect(*ScenePictureWrites, IntersectRect(area, TRect{0, 0, ScenePicture->Width, ScenePicture->Height}));
}

// The extent is recorded before the clip is applied, so it tells what the draw would reach without
// one: an area from 100 to 300 under a clip from 200 to 400 records 100 to 300 and returns 200 to
// 300. The scene is recognised by address, so other pictures get their area back unchanged. The
// result can be empty, which callers have to check.
TRect SceneWriteArea(const Tzu_MemSur &picture, const TRect &area) {
  if (&picture != ScenePicture.get() || area.IsEmpty())
    return area;
  if (ScenePictureWrites)
    *ScenePictureWrites = UnionRect(*ScenePictureWrites, area);
  return ScenePictureClip ? IntersectRect(area, *ScenePictureClip) : area;
}

void StampLightMask(const Tzu_PlainPic &mask, int32_t centreX, int32_t centreY, bool doubled) {
  if (!LightMap || !LightMap->Pixels || !mask.Pixels || mask.Width <= 0 || mask.Height <= 0)
    return;
  const int32_t w = mask.Width, h = mask.Height;
  // Integer halves: a mask 101 wide centred on 400 starts at 350 and ends before 451.
  const int32_t left = centreX - w / 2, top = centreY - h / 2;
  // The part of the mask on the screen, in mask coordinates.
  const int32_t pl = std::max(0, -left), pt = std::max(0, -top);
  // With w = 100 and centreX = 20, left is -30, so the part runs from 30 to 100 and lands at
  // screen x 0. The limits are the fixed frame size, not the map's own fields, so LightMap has to
  // stay 800 x 600.
  const int32_t pr = std::min(w, 800 - left), pb = std::min(h, 600 - top);
  if (pl >= pr || pt >= pb)
    return;
  const TRect part{pl, pt, pr, pb};
  const bool rose =
      doubled ? BlendMaxDoubled(mask.Pixels, LightMap->Pixels, part, left + pl, top + pt, mask.Pitch, LightMap->Pitch)
              : BlendMax(mask.Pixels, LightMap->Pixels, part, left + pl, top + pt, mask.Pitch, LightMap->Pitch);
  // Counted even when nothing rose; only the scene's extent depends on that result.
  NoteLightStamp(TRect{left + pl, top + pt, left + pr, top + pb}, rose);
}

// The view has no buffer of its own, so the caller keeps the pixels alive for as long as this
// object exists.
ScenePictureOnto::ScenePictureOnto(uint16_t *pixels, int32_t pitch) {
  view_.Width = 800;
  view_.Height = 600;
  view_.Pitch = pitch;
  view_.Pixels = pixels;
  view_.Loaded = true;
  // The scene's own picture must be moved out before the reset, which would otherwise delete it.
  // From then on ScenePicture points to a member it does not own, so FreeFramePictures must not
  // run during this lifetime, and nested objects must end in reverse order.
  saved_ = std::move(ScenePicture);
  ScenePicture.reset(&view_);
}

// The release has to precede the assignment: assigning over the pointer would delete view_, which
// was never allocated on its own.
ScenePictureOnto::~ScenePictureOnto() {
  (void)ScenePicture.release();
  ScenePicture = std::move(saved_);
}

// Creates only what is missing; a picture that already exists keeps its contents and is not
// cleared.
void InitFramePictures() {
  if (!ScenePicture)
    ScenePicture = MakeFramePicture();
  if (!LightMap)
    LightMap = MakeFramePicture();
}

void FreeFramePictures() {
  ScenePicture.reset();
  LightMap.reset();
}

// The last report wins, so when objects are drawn back to front the topmost one under the mouse
// remains. The global is set before the hook runs, and nothing here sets it back to null between
// frames.
void ReportHoveredObject(TObject *control) {
  LastHoveredObject = control;
  if (ResHooks().objectHovered)
    ResHooks().objectHovered(control);
}

// Must match the malloc and calloc in AllocPictureBuffer; delete[] on such memory is undefined.
void FreePictureBuffer::operator()(uint16_t *pixels) const { std::free(pixels); }

PictureBuffer AllocPictureBuffer(int32_t width, int32_t height, bool zeroed) {
  // The product is taken in 64 bits, and the limit keeps the byte size, spare words included,
  // within int32_t: 2 * 1073741815 + 8 = 2147483638. A side of 0 is allowed and yields just the
  // spare words.
  if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > std::numeric_limits<int32_t>::max() / 2 - 8)
    throw ERangeError("picture size " + std::to_string(width) + " x " + std::to_string(height));
  // 4 spare words after the last row for whole-group loops.
  const size_t words = static_cast<size_t>(width) * static_cast<size_t>(height) + 4;
  void *p = zeroed ? std::calloc(words, sizeof(uint16_t)) : std::malloc(words * sizeof(uint16_t));
  if (!p)
    throw std::bad_alloc();
  return PictureBuffer(static_cast<uint16_t *>(p));
}

// ---------------------------------------------------------------------------
// Tzu_MemSur

bool Tzu_MemSur::PixelEquals(int32_t x, int32_t y, uint16_t colour) const {
  // Outside counts as equal so that hit tests, which negate the result, find nothing there.
  if (x < 0 || x >= Width || y < 0 || y >= Height || !Pixels)
    return true;
  return At(x, y) == colour;
}

bool Tzu_MemSur::PixelEqualsOdd(int32_t x, int32_t y, uint16_t colour) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height || !Pixels)
    return true;
  if (((x + y) & 1) == 0)
    return true;
  return At(x, y) == colour;
}

// ---------------------------------------------------------------------------
// Tzu_PlainPic: sizing and loading

void Tzu_PlainPic::SetSize(int32_t width, int32_t height) { Adopt(AllocPictureBuffer(width, height), width, height); }

void Tzu_PlainPic::SetSizeZeroed(int32_t width, int32_t height) {
  Adopt(AllocPictureBuffer(width, height, true), width, height);
}

// The buffer is allocated before this is called, so a failed allocation leaves the picture as it
// was. The move frees the previous buffer, and Pixels or Row pointers taken earlier become
// invalid. Transparent and ColorKey are kept.
void Tzu_PlainPic::Adopt(PictureBuffer buffer, int32_t width, int32_t height) {
  buffer_ = std::move(buffer);
  Width = width;
  Height = height;
  Pitch = 2 * width;
  Pixels = buffer_.get();
  Loaded = true;
}

void Tzu_PlainPic::Free() {
  buffer_.reset();
  Pixels = nullptr;
  Width = Height = Pitch = 0;
  Loaded = false;
}

// Like FillRect and the loaders, this writes directly: ScenePictureClip does not limit it and the
// scene's extent does not record it.
void Tzu_PlainPic::Fill(uint16_t value) {
  for (int32_t y = 0; Pixels && y < Height; ++y)
    std::fill_n(Row(y), Width, value);
}

void Tzu_PlainPic::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t value) {
  if (!Pixels)
    return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width);
  y2 = std::min(y2, Height);
  // Both conditions are needed after the cut, since a reversed or wholly outside rectangle then
  // has x1 >= x2 or y1 >= y2 and must write nothing.
  for (int32_t y = y1; x1 < x2 && y < y2; ++y)
    std::fill(Row(y) + x1, Row(y) + x2, value);
}

bool Tzu_PlainPic::LoadFromBytes(const uint8_t *data, size_t size) {
  if (size < 8)
    return false;
  // A stored side of 2^31 or more turns negative here and is refused by the size check.
  const auto w = static_cast<int32_t>(GetU32LE(data));
  const auto h = static_cast<int32_t>(GetU32LE(data + 4));
  if (!PlainPictureFits(w, h, size - 8))
    return false;
  // At an unchanged size the buffer is reused, so pointers to the pixels stay valid.
  if (!Loaded || w != Width || h != Height)
    SetSize(w, h);
  // The stored rows are packed, while the picture's rows follow Pitch, which can be wider in a
  // view; hence the copy row by row.
  for (int32_t y = 0; y < h; ++y)
    std::memcpy(Row(y), data + 8 + 2 * static_cast<size_t>(w) * y, 2 * static_cast<size_t>(w));
  return true;
}

bool Tzu_PlainPic::LoadFromMrg(Tzu_MrgFile &package, int32_t entry) {
  // A bad index gives -1 and is refused by the same test as an entry too short for its header.
  const int32_t size = package.GetSize(entry);
  if (size < 8)
    return false;
  // The pixels go straight from the file into a buffer of their own, not
  // through a cleared copy of the whole entry; as with a whole read, the
  // entry's cursor ends at its end.
  uint8_t head[8];
  package.ReadAt(entry, head, 8, 0);
  const auto w = static_cast<int32_t>(GetU32LE(head));
  const auto h = static_cast<int32_t>(GetU32LE(head + 4));
  if (!PlainPictureFits(w, h, static_cast<size_t>(size) - 8)) {
    package.Seek(entry, size);
    return false;
  }
  const int32_t bytes = 2 * w * h;
  // Reading into a separate buffer means that the picture still has its old pixels if a read
  // throws.
  PictureBuffer pixels = AllocPictureBuffer(w, h);
  package.ReadAt(entry, pixels.get(), bytes, 8);
  package.Seek(entry, size);
  // The same size keeps the existing buffer, and with it the pointers others hold and the pitch of
  // a view; any other size takes over the new buffer without a copy.
  if (Loaded && w == Width && h == Height) {
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(Row(y), pixels.get() + static_cast<size_t>(w) * y, 2 * static_cast<size_t>(w));
    return true;
  }
  Adopt(std::move(pixels), w, h);
  return true;
}

// The size comes from the picture, so it must be set beforehand and the buffer must hold 3 * Width
// * Height bytes. Rows are packed without padding: at width 800, row 1 starts at byte 2400.
void Tzu_PlainPic::LoadFromBGR24(const uint8_t *buffer) {
  if (!Loaded)
    return;
  for (int32_t y = 0; y < Height; ++y)
    Bgr24RowTo565(buffer + 3 * static_cast<size_t>(Width) * y, Row(y), Width);
}

// ---------------------------------------------------------------------------
// Tzu_PlainPic: blits

namespace {

// The clipped part of a blit: the source area and where it lands.
struct Clip {
  // In source coordinates; dx and dy are where its top left pixel lands in the destination.
  TRect area;
  int32_t dx;
  int32_t dy;
  // The part of the source inside the picture before the scene's clip cut
  // it (the hit tests look at all of it).
  TRect whole;
};

// A destination without pixels is an error, whereas a source without pixels merely draws nothing.
void RequireLoaded(const Tzu_MemSur &self) {
  if (!self.Loaded || !self.Pixels)
    throw Exception("memory not load");
}

// Clips a blit of source (or of rect inside it) placed at (x, y). The
// rectangle is also cut to the source's own bounds so that no pixel outside
// the source is ever read.
bool ClipBlit(const Tzu_MemSur &self, const Tzu_MemSur &source, int32_t x, int32_t y, const TRect *rect, Clip &c) {
  RequireLoaded(self);
  if (!source.Pixels)
    return false;
  const TRect r = rect ? *rect : TRect{0, 0, source.Width, source.Height};
  // The destination's bounds in source coordinates, computed in 64 bits so that extreme positions
  // cannot overflow. With x = -10, r.Left = 0 and a picture 800 wide this spans 10 to 810; a
  // source 64 wide keeps 10 to 64, and dx becomes -10 + 10 - 0 = 0.
  const TRect onSelf{static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Left} - x, INT32_MIN, INT32_MAX)),
                     static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Top} - y, INT32_MIN, INT32_MAX)),
                     static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Left} - x + self.Width, INT32_MIN, INT32_MAX)),
                     static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Top} - y + self.Height, INT32_MIN, INT32_MAX))};
  c.area = IntersectRect(IntersectRect(r, onSelf), TRect{0, 0, source.Width, source.Height});
  if (c.area.IsEmpty())
    return false;
  c.whole = c.area;
  // The scene's clip, in the picture's coordinates: source = picture - shift.
  const int32_t shiftX = x - r.Left, shiftY = y - r.Top;
  const TRect onPicture{c.area.Left + shiftX, c.area.Top + shiftY, c.area.Right + shiftX, c.area.Bottom + shiftY};
  const TRect kept = SceneWriteArea(self, onPicture);
  // When the scene's clip leaves nothing, area is empty but the result is still true, so that the
  // hit tests can go on with whole. Callers must check area before drawing.
  c.area = kept.IsEmpty() ? TRect{}
                          : TRect{kept.Left - shiftX, kept.Top - shiftY, kept.Right - shiftX, kept.Bottom - shiftY};
  c.dx = x + c.area.Left - r.Left;
  c.dy = y + c.area.Top - r.Top;
  return true;
}

// ClipBlit for the draws without a hit test: false when nothing is drawn.
bool ClipDraw(const Tzu_MemSur &self, const Tzu_MemSur &source, int32_t x, int32_t y, const TRect *rect, Clip &c) {
  return ClipBlit(self, source, x, y, rect, c) && !c.area.IsEmpty();
}

// The routines receive 0 both for a draw without a key and for a picture whose key is 0, and
// cannot tell the two apart.
uint16_t KeyOf(const Tzu_MemSur &source, bool transparent) {
  return transparent && source.Transparent ? source.ColorKey : 0;
}

} // namespace

void Tzu_PlainPic::Draw(int32_t x, int32_t y, const Tzu_MemSur &source, bool transparent) {
  DrawRect(x, y, source, TRect{0, 0, source.Width, source.Height}, transparent);
}

void Tzu_PlainPic::DrawRect(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect, bool transparent) {
  Clip c;
  if (!ClipDraw(*this, source, x, y, &rect, c))
    return;
  // The key applies only when the caller asks for it and the source is marked transparent; the
  // tinted draws pass ColorKey regardless of that mark.
  if (transparent && source.Transparent)
    CopyKeyed565(source.Pixels, Pixels, c.area, c.dx, c.dy, source.ColorKey, source.Pitch, Pitch);
  else
    Copy565(source.Pixels, Pixels, c.area, c.dx, c.dy, source.Pitch, Pitch);
}

void Tzu_PlainPic::DrawTinted(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t tint) {
  DrawRectTinted(x, y, source, TRect{0, 0, source.Width, source.Height}, tint);
}

void Tzu_PlainPic::DrawRectTinted(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect, uint16_t tint) {
  Clip c;
  if (ClipDraw(*this, source, x, y, &rect, c))
    BlendTint565(source.Pixels, Pixels, c.area, c.dx, c.dy, source.ColorKey, tint, source.Pitch, Pitch);
}

void Tzu_PlainPic::DrawAdditive(int32_t x, int32_t y, const Tzu_MemSur &source, bool transparent) {
  DrawRectAdditive(x, y, source, TRect{0, 0, source.Width, source.Height}, transparent);
}

void Tzu_PlainPic::DrawRectAdditive(int32_t x, int32_t y, const Tzu_MemSur &source, const TRect &rect,
                                    bool transparent) {
  Clip c;
  if (!ClipDraw(*this, source, x, y, &rect, c))
    return;
  // The runs are asked for only under key 0 because they describe pixels other than 0; with
  // another key, pixels inside a run might have to be left out.
  const uint16_t key = KeyOf(source, transparent);
  // Under the key 0 (no-op black pixels), a picture that knows where it
  // holds something is added run by run, skipping the black.
  if (const DrawnRuns *drawn = key == 0 ? source.Drawn() : nullptr)
    BlendAdditiveRuns565(source.Pixels, *drawn, Pixels, c.area, c.dx, c.dy, source.Pitch, Pitch);
  else
    BlendAdditive565(source.Pixels, Pixels, c.area, c.dx, c.dy, key, source.Pitch, Pitch);
}

void Tzu_PlainPic::DrawAlpha(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t alpha, bool transparent) {
  DrawRectAlpha(x, y, source, alpha, TRect{0, 0, source.Width, source.Height}, transparent);
}

void Tzu_PlainPic::DrawRectAlpha(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t alpha, const TRect &rect,
                                 bool transparent) {
  Clip c;
  if (ClipDraw(*this, source, x, y, &rect, c))
    BlendAlpha565(source.Pixels, Pixels, c.area, c.dx, c.dy, alpha, KeyOf(source, transparent), source.Pitch, Pitch);
}

void Tzu_PlainPic::DrawBrightness(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t factor, bool transparent) {
  DrawRectBrightness(x, y, source, factor, TRect{0, 0, source.Width, source.Height}, transparent);
}

void Tzu_PlainPic::DrawRectBrightness(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t factor,
                                      const TRect &rect, bool transparent) {
  Clip c;
  if (ClipDraw(*this, source, x, y, &rect, c))
    BlendBrightness565(source.Pixels, Pixels, c.area, c.dx, c.dy, factor, KeyOf(source, transparent), source.Pitch,
                       Pitch);
}

void Tzu_PlainPic::DrawStipple(int32_t x, int32_t y, const Tzu_MemSur &source) {
  Clip c;
  // The phase comes from the destination position of the first pixel, after clipping, so the
  // pattern stays fixed to the picture. Landing at (3, 4) gives 1; with one more column cut off it
  // is (4, 4) and gives 0. The key is a literal 0, not the source's ColorKey.
  if (ClipDraw(*this, source, x, y, nullptr, c))
    CopyKeyedStipple565(source.Pixels, Pixels, c.area, c.dx, c.dy, 0, source.Pitch, Pitch, (c.dx + c.dy) & 1);
}

void Tzu_PlainPic::DrawStippleTinted(int32_t x, int32_t y, const Tzu_MemSur &source, uint16_t tint) {
  Clip c;
  if (ClipDraw(*this, source, x, y, nullptr, c))
    BlendTintStipple565(source.Pixels, Pixels, c.area, c.dx, c.dy, 0, tint, source.Pitch, Pitch, (c.dx + c.dy) & 1);
}

void Tzu_PlainPic::DrawWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                   const Tzu_MemSur &source, bool transparent) {
  DrawRectWithHitTest(control, mouseX, mouseY, x, y, source, TRect{0, 0, source.Width, source.Height}, transparent);
}

void Tzu_PlainPic::DrawRectWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                       const Tzu_MemSur &source, const TRect &rect, bool transparent) {
  Clip c;
  // A blit wholly off the picture ends here and reports no hover either.
  if (!ClipBlit(*this, source, x, y, &rect, c))
    return;
  // The mouse in source coordinates: x = 100, rect.Left = 32 and mouseX = 110 give 42. The sum is
  // 64 bits wide, so the key test below checks its range before narrowing it.
  const int64_t px = int64_t{mouseX} - x + rect.Left;
  const int64_t py = int64_t{mouseY} - y + rect.Top;
  const bool drawn = !c.area.IsEmpty();
  if (transparent && source.Transparent) {
    if (drawn)
      CopyKeyed565(source.Pixels, Pixels, c.area, c.dx, c.dy, source.ColorKey, source.Pitch, Pitch);
    // The key test looks at the whole source, not only the drawn rectangle.
    if (px >= INT32_MIN && px <= INT32_MAX && py >= INT32_MIN && py <= INT32_MAX &&
        !source.PixelEquals(static_cast<int32_t>(px), static_cast<int32_t>(py), source.ColorKey))
      ReportHoveredObject(control);
  } else {
    if (drawn)
      Copy565(source.Pixels, Pixels, c.area, c.dx, c.dy, source.Pitch, Pitch);
    // Without a key the drawn rectangle itself is the target. It is taken before the scene's clip,
    // so a partial redraw elsewhere does not lose the hover.
    if (px >= c.whole.Left && px < c.whole.Right && py >= c.whole.Top && py < c.whole.Bottom)
      ReportHoveredObject(control);
  }
}

void Tzu_PlainPic::DrawStippleWithHitTest(TObject *control, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                          const Tzu_MemSur &source) {
  Clip c;
  if (!ClipBlit(*this, source, x, y, nullptr, c))
    return;
  if (!c.area.IsEmpty())
    CopyKeyedStipple565(source.Pixels, Pixels, c.area, c.dx, c.dy, 0, source.Pitch, Pitch, (c.dx + c.dy) & 1);
  // The hover answers on the whole silhouette, not only on the pixels the
  // stipple draws: a see-through object under the mouse stays hovered and
  // takes the click wherever it is pointed at.
  const int64_t px = int64_t{mouseX} - x, py = int64_t{mouseY} - y;
  if (px >= INT32_MIN && px <= INT32_MAX && py >= INT32_MIN && py <= INT32_MAX &&
      !source.PixelEquals(static_cast<int32_t>(px), static_cast<int32_t>(py), 0))
    ReportHoveredObject(control);
}

// The pattern follows the source's own coordinates: a pixel that differs from ColorKey gets 0x0841
// at (0, 0) but 0 at (1, 0). ColorKey is used even if the source is not marked transparent. The
// picture it is called on is neither read nor changed.
bool Tzu_PlainPic::MakeShadowMask(const Tzu_MemSur &source, Tzu_MemSur &target) {
  if (!source.Pixels || !target.Pixels || target.Width != source.Width || target.Height != source.Height)
    return false;
  for (int32_t y = 0; y < source.Height; ++y) {
    uint16_t *t = target.Row(y);
    for (int32_t x = 0; x < source.Width; ++x)
      t[x] = source.At(x, y) == source.ColorKey ? 0 : (((x + y) & 1) == 0 ? 0x0841 : 0);
  }
  return true;
}

} // namespace zu
