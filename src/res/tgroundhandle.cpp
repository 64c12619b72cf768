#include "res/tgroundhandle.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/error_log.h"
#include "res/package_check.h"
#include "res/pixels.h"
#include "res/scene_clip.h"
#include "res/zu_file.h"

namespace zu {

std::array<std::string, TGroundHandle::kPackageCount> TGroundHandle::PackagePaths() {
  std::array<std::string, kPackageCount> paths;
  paths[0] = "Pic\\SceneBG.mrg";
  for (int i = 1; i < kPackageCount; ++i)
    paths[i] = "Pic\\SceneBG" + std::to_string(i + 1) + ".mrg";
  return paths;
}

TGroundHandle::TGroundHandle() {
  // A damaged package is named in the error log and read for what it still
  // holds; one that cannot be read at all holds no ground.
  for (const std::string &p : PackagePaths())
    packages_.push_back(OpenPackageOrLog(p, "ground"));
  Build();
}

TGroundHandle::TGroundHandle(std::vector<std::unique_ptr<Tzu_MrgFile>> packages) : packages_(std::move(packages)) {
  packages_.resize(kPackageCount);
  Build();
}

TGroundHandle::~TGroundHandle() = default;

void TGroundHandle::Build() {
  cache_.SetSize(kCacheCols, kCacheRows);
  for (int32_t i = 0; i < kCacheCols; ++i)
    for (int32_t j = 0; j < kCacheRows; ++j) {
      // Sized when a tile is first decoded: a map drawn by another ground
      // never fills this cache.
      auto tile = std::make_unique<Tzu_PlainPic>();
      cache_.SetCellObject(i, j, tile.get());
      tiles_.push_back(std::move(tile));
    }
  cache_.Reset(0, 0);
  // 64 x 64 pixels of 3 bytes and a little spare, as the decoder pads rows.
  tileBuffer_.assign(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(kTile)) * kTile + 10, 0);
}

bool TGroundHandle::OpenGround(const std::string &name) {
  for (int k = kPackageCount - 1; k >= 0; --k) {
    Tzu_MrgFile *package = packages_[k].get();
    if (!package)
      continue;
    const int32_t index = package->IndexOf(name);
    if (index < 0)
      continue;
    if (!decoder_.Open(index, *package)) {
      // A picture that cannot be read leaves no ground rather than the
      // previous picture's size over a closed decoder.
      LogError("ground: picture " + name + " of " + package->FileName() + " cannot be read; the ground stays empty");
      SetPictureSize(0, 0);
      return false;
    }
    SetPictureSize(decoder_.Width(), decoder_.Height());
    return true;
  }
  return false;
}

void TGroundHandle::SetPictureSize(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tilesX_ = width_ / kTile + (width_ % kTile != 0 ? 1 : 0);
  tilesY_ = height_ / kTile + (height_ % kTile != 0 ? 1 : 0);
  pictureCols_ = std::min(tilesX_, kDrawnCols);
  pictureRows_ = std::min(tilesY_, kDrawnRows);
  for (int32_t i = 0; i < kCacheCols; ++i)
    for (int32_t j = 0; j < kCacheRows; ++j)
      cache_.SetLoaded(i, j, false);
}

void TGroundHandle::SetView(int32_t viewX, int32_t viewY) {
  viewX_ = viewX;
  viewY_ = viewY;
  col0_ = viewX / kTile;
  row0_ = viewY / kTile;
  if (col0_ != scrollCol_ || row0_ != scrollRow_) {
    cache_.Scroll(col0_, row0_);
    scrollCol_ = col0_;
    scrollRow_ = row0_;
  }
}

namespace {

// Sorts the first `count` of a few values in place.
template <typename T> void SortFew(T *values, int32_t count) {
  for (int32_t i = 1; i < count; ++i)
    for (int32_t j = i; j > 0 && values[j] < values[j - 1]; --j)
      std::swap(values[j], values[j - 1]);
}

} // namespace

void TGroundHandle::DrawKeptGround(Tzu_PlainPic &target, const TRect &a) {
  // The parts of the cover over the ground, in the target's coordinates.
  TRect hidden[TSceneCover::kMost];
  int32_t count = 0;
  if (ScenePictureCover && &target == ScenePicture.get())
    for (int32_t i = 0; i < ScenePictureCover->count; ++i)
      if (const TRect r = IntersectRect(ScenePictureCover->rects[i], a); !r.IsEmpty())
        hidden[count++] = r;
  if (count == 0) {
    target.DrawRect(a.Left, a.Top, still_, TRect{0, 0, a.Width(), a.Height()}, false);
    return;
  }
  // The whole is gathered as drawn; it is drawn in bands between the
  // cover's top and bottom edges, each but for the cover's spans across it.
  (void)SceneWriteArea(target, a);
  int32_t edges[2 * TSceneCover::kMost + 2];
  int32_t edgeCount = 0;
  edges[edgeCount++] = a.Top;
  edges[edgeCount++] = a.Bottom;
  for (int32_t i = 0; i < count; ++i) {
    edges[edgeCount++] = hidden[i].Top;
    edges[edgeCount++] = hidden[i].Bottom;
  }
  SortFew(edges, edgeCount);
  const auto draw = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (left < right && top < bottom)
      target.DrawRect(left, top, still_, TRect{left - a.Left, top - a.Top, right - a.Left, bottom - a.Top}, false);
  };
  for (int32_t e = 0; e + 1 < edgeCount; ++e) {
    const int32_t top = edges[e], bottom = edges[e + 1];
    if (top >= bottom)
      continue;
    std::pair<int32_t, int32_t> spans[TSceneCover::kMost];
    int32_t spanCount = 0;
    for (int32_t i = 0; i < count; ++i)
      if (hidden[i].Top <= top && hidden[i].Bottom >= bottom)
        spans[spanCount++] = {hidden[i].Left, hidden[i].Right};
    SortFew(spans, spanCount);
    int32_t x = a.Left;
    for (int32_t i = 0; i < spanCount; ++i) {
      draw(x, top, spans[i].first, bottom);
      x = std::max(x, spans[i].second);
    }
    draw(x, top, a.Right, bottom);
  }
}

void TGroundHandle::Draw(int32_t viewX, int32_t viewY) {
  if (ScenePicture)
    Draw(viewX, viewY, *ScenePicture);
  else
    SetView(viewX, viewY);
}

void TGroundHandle::Draw(int32_t viewX, int32_t viewY, Tzu_PlainPic &target) {
  SetView(viewX, viewY);
  DrawTiles(target);
}

TGroundHandle::Covered TGroundHandle::CoveredBy(const Tzu_PlainPic &target) const {
  Covered c;
  c.viewX = viewX_;
  c.viewY = viewY_;
  c.decoded = decoded_;
  const int64_t c0 = std::max(col0_, 0), c1 = std::min<int64_t>(int64_t{col0_} + kDrawnCols, tilesX_);
  const int64_t r0 = std::max(row0_, 0), r1 = std::min<int64_t>(int64_t{row0_} + kDrawnRows, tilesY_);
  if (c1 <= c0 || r1 <= r0)
    return c;
  const auto clamp = [](int64_t v, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, hi)); };
  c.area = TRect{clamp(c0 * kTile - viewX_, target.Width), clamp(r0 * kTile - viewY_, target.Height),
                 clamp(c1 * kTile - viewX_, target.Width), clamp(r1 * kTile - viewY_, target.Height)};
  return c;
}

void TGroundHandle::DrawCoveredTiles(Tzu_PlainPic &target) {
  for (int32_t i = 1; i <= kDrawnCols; ++i)
    for (int32_t j = 1; j <= kDrawnRows; ++j) {
      const int64_t c = int64_t{col0_} + i - 1, r = int64_t{row0_} + j - 1;
      if (c >= 0 && c < tilesX_ && r >= 0 && r < tilesY_)
        target.Draw(static_cast<int32_t>(c * kTile - viewX_), static_cast<int32_t>(r * kTile - viewY_),
                    *static_cast<Tzu_PlainPic *>(cache_.GetCell(i, j).object), false);
    }
}

void TGroundHandle::DrawTiles(Tzu_PlainPic &target) {
  for (int32_t i = 1; i <= kDrawnCols; ++i)
    for (int32_t j = 1; j <= kDrawnRows; ++j) {
      const int64_t c = int64_t{col0_} + i - 1, r = int64_t{row0_} + j - 1;
      const bool inside = c >= 0 && c < tilesX_ && r >= 0 && r < tilesY_;
      CacheCell cell = cache_.GetCell(i, j);
      auto *tile = static_cast<Tzu_PlainPic *>(cell.object);
      if (!cell.loaded && inside) {
        const int32_t left = static_cast<int32_t>(c) * kTile, top = static_cast<int32_t>(r) * kTile;
        // A failed decode clears the buffer: the tile shows black.
        if (!decoder_.DecodeRegion(tileBuffer_.data(), TRect{left, top, left + kTile, top + kTile}))
          std::memset(tileBuffer_.data(), 0, tileBuffer_.size());
        if (!tile->Pixels)
          tile->SetSize(kTile, kTile);
        tile->LoadFromBGR24(tileBuffer_.data());
        ++decoded_;
        if (j >= pictureRows_ || i >= pictureCols_)
          std::memset(tileBuffer_.data(), 0, tileBuffer_.size());
        cache_.SetLoaded(i, j, true);
      }
    }
  const Covered covered = CoveredBy(target);
  const TRect &a = covered.area;
  if (a.IsEmpty() || !target.Pixels) {
    stillKept_ = false;
    lastCovered_ = covered;
    return;
  }
  // The kept ground is drawn as the tiles are, through the scene's clip and
  // into the extent being gathered.
  if (stillKept_ && covered == stillCovered_) {
    DrawKeptGround(target, a);
    return;
  }
  DrawCoveredTiles(target);
  // The second draw alike keeps the ground for the draws that follow, unless
  // the scene's clip (a frame composed in part, or one nobody sees) kept
  // some of its tiles out.
  const bool clipped = &target == ScenePicture.get() && ScenePictureClip;
  if (covered == lastCovered_ && !clipped) {
    if (still_.Width != a.Width() || still_.Height != a.Height())
      still_.SetSize(a.Width(), a.Height());
    Copy565(target.Pixels, still_.Pixels, a, 0, 0, target.Pitch, still_.Pitch);
    stillCovered_ = covered;
    stillKept_ = true;
  }
  lastCovered_ = covered;
}

} // namespace zu
