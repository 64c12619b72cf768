// The picture database's drawing: onto surfaces (through each picture's own
// surface, or by software straight from the pool), into memory pictures,
// stretched, the information pictures, hit tests and the drag picture.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "base/errors.h"
#include "res/pixels.h"
#include "res/tzu_cachepicdb.h"

namespace zu {

namespace {

// Brings pooled pictures onto surfaces and into memory pictures. Surface draws go through
// UseForSurface, which marks the picture used, loads it if needed, and then either runs the
// caller's software copy or hands back a record whose surface the caller draws from. Memory
// pictures are copied straight from the pool and leave the surface budget alone. HitTest, GetPixel
// and OpaqueRect read loaded pixels without loading or aging anything. Information pictures take a
// path of their own: JPEG buffer, decoded picture, then their one surface or the target itself.
SurfaceView ViewOf(Tzu_PlainPic &p) { return SurfaceView{p.Pixels, p.Pitch, p.Width, p.Height}; }

} // namespace

void Tzu_CachePicDB::CopyRect(const CacheRecord &rec, const SurfaceView &dst, int32_t x, int32_t y, const TRect &rect,
                              bool transparent, bool to555, const TRect &clip) const {
  if (dst.empty())
    return;
  const TRect c = IntersectRect(clip, dst.bounds());
  // The rectangle cut to the picture and to where the clip lies over it, in
  // 64 bits (positions from outside may lie near the int32 limits); what is
  // left lies inside the picture.
  const int64_t sx = int64_t{rect.Left} - x, sy = int64_t{rect.Top} - y;
  // Each edge is the tightest of three limits in picture coordinates. With rect.Left 10, x -5 and
  // a clip starting at 0, sx is 15, so copying starts at picture column 15.
  const int64_t left = std::max({int64_t{rect.Left}, int64_t{0}, sx + c.Left});
  const int64_t top = std::max({int64_t{rect.Top}, int64_t{0}, sy + c.Top});
  const int64_t right = std::min({int64_t{rect.Right}, int64_t{rec.width}, sx + c.Right});
  const int64_t bottom = std::min({int64_t{rect.Bottom}, int64_t{rec.height}, sy + c.Bottom});
  if (left >= right || top >= bottom)
    return;
  TRect v{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
          static_cast<int32_t>(bottom)};
  // With pixels only in rows 1 and 3 of 5, a copy of rows 0 to 4 shrinks to rows 1 to 3. A copy of
  // row 2 alone gets top 3 and bottom 2 and ends here.
  if (transparent && rec.drawnRows.size() == static_cast<size_t>(rec.height) + 1) {
    // Rows of 0 alone change nothing when keyed on 0.
    v.Top = rec.drawnRows[static_cast<size_t>(v.Top)].firstFrom;
    v.Bottom = rec.drawnRows[static_cast<size_t>(v.Bottom)].endAbove;
    if (v.Top >= v.Bottom)
      return;
  }
  // Worked out after all the trimming, so that what is left keeps its place: in the example with x
  // -5, dx = -5 + 15 - 10 = 0.
  const int32_t dx = x + v.Left - rect.Left, dy = y + v.Top - rect.Top;
  const uint16_t *src = PixelsOf(rec.picture);
  const int32_t pitch = 2 * rec.width;
  if (transparent) {
    if (to555)
      CopyKeyed565To555(src, dst.pixels, v, dx, dy, 0, pitch, dst.pitch);
    else
      CopyKeyed565(src, dst.pixels, v, dx, dy, 0, pitch, dst.pitch);
  } else if (to555) {
    Copy565To555(src, dst.pixels, v, dx, dy, pitch, dst.pitch);
  } else {
    Copy565(src, dst.pixels, v, dx, dy, pitch, dst.pitch);
  }
}

void Tzu_CachePicDB::StretchRect(const CacheRecord &rec, const SurfaceView &dst, const TRect &d, const TRect &s,
                                 bool transparent, bool to555, const TRect &clip) const {
  if (dst.empty())
    return;
  // Only the destination is clipped. The scale still comes from the full rectangles, so a partly
  // hidden picture is not squeezed into its visible part.
  const TRect c = IntersectRect(IntersectRect(clip, dst.bounds()), d);
  const int64_t dw = int64_t{d.Right} - d.Left, dh = int64_t{d.Bottom} - d.Top;
  const int64_t sw = int64_t{s.Right} - s.Left, sh = int64_t{s.Bottom} - s.Top;
  if (c.IsEmpty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
    return;
  const uint16_t *src = PixelsOf(rec.picture);
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    // Takes the nearest source row at or above the exact position: stretching 36 rows to 72,
    // destination row 71 reads row 35. The clip lies inside d, so the difference is never negative
    // and the division rounds down.
    const int64_t sy = s.Top + (int64_t{y} - d.Top) * sh / dh;
    // A source rectangle may reach past the picture; destination pixels that map outside it stay
    // as they were.
    if (sy < 0 || sy >= rec.height)
      continue;
    const uint16_t *srow = src + sy * rec.width;
    uint16_t *drow = dst.row(y);
    for (int32_t x = c.Left; x < c.Right; ++x) {
      const int64_t sx = s.Left + (int64_t{x} - d.Left) * sw / dw;
      if (sx < 0 || sx >= rec.width)
        continue;
      const uint16_t p = srow[sx];
      if (transparent && p == 0)
        continue;
      drow[x] = to555 ? To555(p) : p;
    }
  }
}

// A result of -1 leaves the caller nothing to do: either the picture cannot be drawn or the
// software path was taken. Otherwise the record is sure to have a surface.
int32_t Tzu_CachePicDB::UseForSurface(
    int32_t index, TDirectDrawSurface &target,
    const std::function<void(const CacheRecord &, const SurfaceView &, const TRect &)> &software) {
  // This comes first because loading may compact the pool and renumber the records. Nothing after
  // it loads, so r stays valid until the caller has drawn.
  const int32_t r = Use(index);
  if (r < 0)
    return -1;
  CacheRecord &rec = records_[static_cast<size_t>(r)];
  const int64_t need = slots_[static_cast<size_t>(index)].byteSize;
  if (!rec.surface && SurfaceBytesInUse + need > SurfaceBudget) {
    if (DirectDrawing) {
      // The budget is full: draw by software straight from the pool.
      SurfaceView view;
      if (target.Lock(view)) {
        // Writing into the locked memory bypasses the target's own drawing calls, so the clip
        // rectangle is handed on for the copy to apply.
        software(rec, view, target.ClipRect());
        target.Unlock();
      }
      return -1;
    }
    // This picture was just used, so its age is above 0. If the idle surfaces do not free enough,
    // its surface is still created and the budget is exceeded.
    FreeIdleSurfaces();
  }
  if (!rec.surface)
    CreateSurface(rec);
  return rec.surface ? r : -1;
}

// Display555 matters only to the software copy, as the surface was converted when it was created.
// DrawRect and StretchDraw are built the same way.
void Tzu_CachePicDB::Draw(int32_t index, TDirectDrawSurface &target, int32_t x, int32_t y, bool transparent) {
  const int32_t r = UseForSurface(index, target, [&](const CacheRecord &rec, const SurfaceView &v, const TRect &clip) {
    CopyRect(rec, v, x, y, TRect{0, 0, rec.width, rec.height}, transparent, Display555, clip);
  });
  if (r >= 0)
    target.Draw(x, y, *records_[static_cast<size_t>(r)].surface, transparent);
}

void Tzu_CachePicDB::DrawRect(int32_t index, TDirectDrawSurface &target, int32_t x, int32_t y, const TRect &rect,
                              bool transparent) {
  const int32_t r = UseForSurface(index, target, [&](const CacheRecord &rec, const SurfaceView &v, const TRect &clip) {
    CopyRect(rec, v, x, y, rect, transparent, Display555, clip);
  });
  if (r >= 0)
    target.Draw(x, y, rect, *records_[static_cast<size_t>(r)].surface, transparent);
}

void Tzu_CachePicDB::StretchDraw(int32_t index, TDirectDrawSurface &target, const TRect &destRect, const TRect &srcRect,
                                 bool transparent) {
  const int32_t r = UseForSurface(index, target, [&](const CacheRecord &rec, const SurfaceView &v, const TRect &clip) {
    StretchRect(rec, v, destRect, srcRect, transparent, Display555, clip);
  });
  if (r >= 0)
    target.StretchDraw(destRect, srcRect, *records_[static_cast<size_t>(r)].surface, transparent);
}

// The picture counts as used, and is loaded, even when the destination turns out to have no
// pixels. Neither a surface nor the display format plays a part.
void Tzu_CachePicDB::DrawToPicture(int32_t index, Tzu_PlainPic &picture, int32_t x, int32_t y, bool transparent) {
  const int32_t r = Use(index);
  if (r < 0 || !picture.Loaded)
    return;
  const CacheRecord &rec = records_[static_cast<size_t>(r)];
  const SurfaceView v = ViewOf(picture);
  CopyRect(rec, v, x, y, TRect{0, 0, rec.width, rec.height}, transparent, false, v.bounds());
}

void Tzu_CachePicDB::DrawRectToPicture(int32_t index, Tzu_PlainPic &picture, int32_t x, int32_t y, const TRect &rect,
                                       bool transparent) {
  const int32_t r = Use(index);
  if (r < 0 || !picture.Loaded)
    return;
  const SurfaceView v = ViewOf(picture);
  CopyRect(records_[static_cast<size_t>(r)], v, x, y, rect, transparent, false, v.bounds());
}

// The decoded picture stays in 5-6-5 and is converted on each copy. A smaller destination gets the
// top-left part.
void Tzu_CachePicDB::CopyInfoPicture(const SurfaceView &dst) const {
  const TRect area = IntersectRect(TRect{0, 0, 800, 600}, dst.bounds());
  if (Display555)
    Copy565To555(infoPicture_.Pixels, dst.pixels, area, 0, 0, infoPicture_.Pitch, dst.pitch);
  else
    Copy565(infoPicture_.Pixels, dst.pixels, area, 0, 0, infoPicture_.Pitch, dst.pitch);
}

bool Tzu_CachePicDB::DrawInfoPicture(int32_t infoIndex, TDirectDrawSurface &target) {
  const int32_t total = newinfo_->Count + newinfo2_->Count;
  if (infoIndex < 0 || infoIndex >= total)
    return false;
  bool fresh = false;
  // The same picture again is only marked used, by the rule that Use applies to pooled pictures;
  // the JPEG is not decoded a second time.
  if (infoIndex == currentInfo_) {
    infoAge_ = infoAge_ > 0 ? infoAge_ + 1 : 2;
  } else {
    Tzu_MrgFile &pkg = infoIndex < newinfo_->Count ? *newinfo_ : *newinfo2_;
    // With 10 entries in newinfo, information index 12 is entry 2 of newinfo2.
    const int32_t entry = infoIndex < newinfo_->Count ? infoIndex : infoIndex - newinfo_->Count;
    std::vector<uint8_t> &buffer = JpegDecodeBuffer();
    // A picture that does not decode is not shown; the previous one stays
    // decoded for the next request.
    if (!jpeg_.Open(entry, pkg) || !jpeg_.DecodeRegion(buffer.data(), TRect{0, 0, 800, 600}))
      return false;
    if (!infoPicture_.Loaded)
      infoPicture_.SetSize(800, 600);
    // Taken out of the shared buffer at once, since the next decode overwrites it. currentInfo_
    // changes only after this, so it always names the picture that infoPicture_ holds.
    infoPicture_.LoadFromBGR24(buffer.data());
    currentInfo_ = infoIndex;
    infoAge_ = 2;
    fresh = true;
  }
  if (DirectDrawing) {
    SurfaceView view;
    if (target.Lock(view)) {
      CopyInfoPicture(view);
      target.Unlock();
    }
    return true;
  }
  // The surface is counted at 800 x 600 x 2 = 960,000 bytes. It is created even if freeing idle
  // surfaces does not make enough room.
  if (!infoSurface_) {
    if (int64_t{SurfaceBytesInUse} + kInfoSurfaceBytes > SurfaceBudget)
      FreeIdleSurfaces();
    infoSurface_ = std::make_unique<TDirectDrawSurface>(800, 600);
    SurfaceBytesInUse += kInfoSurfaceBytes;
    fresh = true;
  }
  // The surface is refilled only when another picture was decoded or the surface itself is new;
  // otherwise it already shows the right pixels.
  if (fresh) {
    SurfaceView view;
    if (infoSurface_->Lock(view)) {
      CopyInfoPicture(view);
      infoSurface_->Unlock();
    }
  }
  target.Draw(0, 0, *infoSurface_, false);
  return true;
}

// Does not load the picture, so a picture that has left the pool cannot be hit until it is drawn
// again.
bool Tzu_CachePicDB::HitTest(int32_t index, int32_t x, int32_t y) const {
  if (!IsLoaded(index))
    return false;
  const CacheRecord &rec = records_[static_cast<size_t>(slots_[static_cast<size_t>(index)].record)];
  if (x < 0 || x >= rec.width || y < 0 || y >= rec.height)
    return false;
  return PixelsOf(index)[static_cast<size_t>(rec.width) * y + x] != 0;
}

// A result of 0 may be a real pixel of 0, a point outside the picture or a picture that is not
// loaded; the caller cannot tell them apart.
uint16_t Tzu_CachePicDB::GetPixel(int32_t index, int32_t x, int32_t y) const {
  if (index >= kSlots)
    throw ERangeError("picture index " + std::to_string(index));
  if (!IsLoaded(index))
    return 0;
  const CacheRecord &rec = records_[static_cast<size_t>(slots_[static_cast<size_t>(index)].record)];
  if (x < 0 || x >= rec.width || y < 0 || y >= rec.height)
    return 0;
  return PixelsOf(index)[static_cast<size_t>(rec.width) * y + x];
}

TRect LargestOpaqueRect(const uint16_t *pixels, int32_t width, int32_t height) {
  // Row by row, the run of opaque pixels above and at each column; the
  // largest rectangle under that skyline, found with a stack of rising
  // columns.
  TRect best{};
  int64_t bestArea = 0;
  if (!pixels || width <= 0 || height <= 0)
    return best;
  // The extra last column is never written and keeps its 0, which forces out the columns still
  // waiting at the end of each row.
  std::vector<int32_t> run(static_cast<size_t>(width) + 1, 0), rising;
  rising.reserve(static_cast<size_t>(width) + 1);
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t *row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x)
      run[static_cast<size_t>(x)] = row[x] != 0 ? run[static_cast<size_t>(x)] + 1 : 0;
    rising.clear();
    for (int32_t x = 0; x <= width; ++x) {
      const int32_t h = run[static_cast<size_t>(x)]; // the last is a 0 that empties the stack
      // A column leaves the stack when a run no taller than its own arrives, as its rectangle
      // cannot grow to the right as the best one. Of equal runs the last one stays and reaches
      // back over the others, so the full width is still found.
      while (!rising.empty() && run[static_cast<size_t>(rising.back())] >= h) {
        const int32_t top = run[static_cast<size_t>(rising.back())];
        rising.pop_back();
        // All columns between the new stack top and the popped one had runs at least as tall, so
        // the rectangle reaches back over them.
        const int32_t left = rising.empty() ? 0 : rising.back() + 1;
        // Runs of 2, 3, 1 give 3 x 1 = 3 for the middle column, 2 x 2 = 4 for the first and 1 x 3
        // = 3 for the last, so 4 wins. Of equal areas the first one found is kept.
        if (const int64_t area = int64_t{top} * (x - left); area > bestArea) {
          bestArea = area;
          best = TRect{left, y + 1 - top, x, y + 1};
        }
      }
      rising.push_back(x);
    }
  }
  return best;
}

TRect Tzu_CachePicDB::OpaqueRect(int32_t index) {
  // The QR indices lie above PictureCount, so this comparison keeps them out of the stored
  // answers.
  if (!IsLoaded(index) || index > PictureCount)
    return {};
  PictureSlot &slot = slots_[static_cast<size_t>(index)];
  // The answer sits in the slot, not the record, so it outlasts the picture's stay in the pool and
  // the search runs once per picture.
  if (!slot.opaqueKnown) {
    const CacheRecord &rec = records_[static_cast<size_t>(slot.record)];
    slot.opaque = LargestOpaqueRect(PixelsOf(index), rec.width, rec.height);
    slot.opaqueKnown = true;
  }
  return slot.opaque;
}

// The copy is opaque so that the picture's 0 pixels replace those of the previous drag, which
// would otherwise show through.
void Tzu_CachePicDB::PrepareDragPicture(int32_t index) {
  if (DragSurface)
    DrawRect(index, *DragSurface, 0, 0, TRect{0, 0, 36, 36}, false);
}

} // namespace zu
