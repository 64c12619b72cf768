// The ground of 20-pixel scenes: one large JPEG picture from the SceneBG
// packages, drawn into the scene picture from 64 x 64 tiles that are decoded
// only as they come into view and kept in a scrolling tile cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "res/tijl_jpgtobmp.h"
#include "res/tzu_cachearray.h"
#include "res/zu_graph.h"

namespace zu {

class Tzu_MrgFile;

class TGroundHandle {
public:
  static constexpr int32_t kTile = 64;
  static constexpr int32_t kCacheCols = 16, kCacheRows = 11;
  static constexpr int32_t kDrawnCols = 14, kDrawnRows = 10;
  static constexpr int kPackageCount = 14;

  // Opens the fourteen ground packages below the data root.
  TGroundHandle();
  // Uses the given packages instead (in the order of the numbered packages:
  // the unnumbered one first). Missing ones may be null.
  explicit TGroundHandle(std::vector<std::unique_ptr<Tzu_MrgFile>> packages);
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle &) = delete;
  TGroundHandle &operator=(const TGroundHandle &) = delete;

  // The package paths, unnumbered first.
  static std::array<std::string, kPackageCount> PackagePaths();

  // Opens the ground picture of that name; the newest package holding the
  // name wins. A name no package holds changes nothing (false). A picture
  // that cannot be read leaves no ground (size 0 x 0, nothing drawn) and
  // answers false.
  bool OpenGround(const std::string &name);
  // Brings the tiles under the view up to date and draws them into
  // ScenePicture (or the given picture).
  void Draw(int32_t viewX, int32_t viewY);
  void Draw(int32_t viewX, int32_t viewY, Tzu_PlainPic &target);
  void SetView(int32_t viewX, int32_t viewY);
  void SetPictureSize(int32_t width, int32_t height);

  int32_t PictureWidth() const { return width_; }
  int32_t PictureHeight() const { return height_; }
  int32_t TilesX() const { return tilesX_; }
  int32_t TilesY() const { return tilesY_; }
  int32_t PictureCols() const { return pictureCols_; }
  int32_t PictureRows() const { return pictureRows_; }
  int32_t TileCol0() const { return col0_; }
  int32_t TileRow0() const { return row0_; }
  // Tiles decoded since creation (for tests and measurements).
  int64_t TilesDecoded() const { return decoded_; }

private:
  // What one draw covered: the view, the area of the target the tiles
  // filled (clipped to it) and the tiles decoded until then.
  struct Covered {
    int32_t viewX = 0, viewY = 0;
    TRect area{};
    int64_t decoded = -1;
    bool operator==(const Covered &) const = default;
  };
  void Build();
  Covered CoveredBy(const Tzu_PlainPic &target) const;
  void DrawTiles(Tzu_PlainPic &target);
  void DrawCoveredTiles(Tzu_PlainPic &target);
  // The kept ground over `area` of the target, but for what the windows'
  // cover (ScenePictureCover) hides.
  void DrawKeptGround(Tzu_PlainPic &target, const TRect &area);

  Tzu_CacheArray cache_;
  std::vector<std::unique_ptr<Tzu_PlainPic>> tiles_;
  std::vector<std::unique_ptr<Tzu_MrgFile>> packages_;
  TIJL_JpgToBmp decoder_;
  std::vector<uint8_t> tileBuffer_;
  int32_t viewX_ = 0, viewY_ = 0;
  int32_t col0_ = 0, row0_ = 0;
  int32_t scrollCol_ = 0, scrollRow_ = 0;
  int32_t width_ = 0, height_ = 0;
  int32_t tilesX_ = 0, tilesY_ = 0;
  int32_t pictureCols_ = 0, pictureRows_ = 0;
  int64_t decoded_ = 0;
  // While the view stands still the ground under it is the same every
  // frame: after two draws alike it is kept here and drawn again by one
  // copy of the area, until the view moves or a tile is decoded.
  Tzu_PlainPic still_;
  Covered stillCovered_, lastCovered_;
  bool stillKept_ = false;
};

} // namespace zu
