// The loader of 20-pixel scenes (scene kind 1, battle backgrounds, home and
// headquarters layouts): the ground picture's name, the scene's size, its
// grid of blocked 20-pixel cells, its elements in four groups and up to ten
// areas. One instance, the global QI_SceneHandle, created with the world and
// freed with it. Its implementation is split by concern:
//   tqi_scenehandle.cpp        creation, loading and the record format
//   tqi_scenehandle_alias.cpp  scene numbers that share another's record
//   tqi_scenehandle_draw.cpp   the three drawing passes, the contest arenas
//   tqi_scenehandle_query.cpp  blocked cells, free positions, areas, homes
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/zero_pages.h"
#include "scene/telmhandle.h"

namespace zu {

class TGroundHandle;
class Tzu_MrgFile;

// (element index into group 3, depth key) pairs of the first drawing pass.
struct TPTpair {
  int32_t Index = 0;
  int32_t Depth = 0;
};
using TPTarray = std::vector<TPTpair>;

class TQI_SceneHandle {
public:
  static constexpr int32_t kMaxRows = 350;
  static constexpr int32_t kMaxCols = 343; // 43 bytes of bits per row
  static constexpr int32_t kBitBytes = 43;
  static constexpr int32_t kGroupSize = 200;
  static constexpr int32_t kMaxAreas = 10;
  static constexpr int32_t kMaxSide = 251;
  static constexpr int kDataPackages = 12;

  struct TArea {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Side = 0;
    // kMaxSide x kMaxSide cells of four bytes, row-major.
    // Made zeroed by the system: an area's cells beyond its side are never
    // written, so they take no memory.
    std::vector<std::array<uint8_t, 4>, ZeroPagesAllocator<std::array<uint8_t, 4>>> Cells;
    std::array<uint8_t, 4> &Cell(int32_t row, int32_t col) {
      return Cells.at(static_cast<size_t>(row) * kMaxSide + static_cast<size_t>(col));
    }
  };

  // Opens the element packages, the ground and the twelve scene data
  // packages (missing ones are created empty).
  TQI_SceneHandle();
  // The same with the given scene data packages, oldest first ("dat\WSG.dat",
  // "dat\WSG2.dat" .. "dat\WSG11.dat", "dat\WSG99.dat"), and ground (tests).
  TQI_SceneHandle(std::vector<std::unique_ptr<Tzu_MrgFile>> dataPackages, std::unique_ptr<TGroundHandle> ground);
  ~TQI_SceneHandle();
  TQI_SceneHandle(const TQI_SceneHandle &) = delete;
  TQI_SceneHandle &operator=(const TQI_SceneHandle &) = delete;

  // The scene data file paths, oldest first.
  static std::array<std::string, kDataPackages> DataPackagePaths();

  // ---- loading ----
  // Loads a scene by its number as text ("61", "0007", "23005") or a battle
  // background's "g" name. True when a record was read; a name no package
  // holds, or a record that breaks the format's limits, changes nothing.
  bool LoadScene(const std::string &name);
  void ResetElements();
  void ResetAreas();
  void ExpandBlockedBits();
  // The scene number whose record a scene number shares (itself when none).
  static int32_t ResolveSceneAlias(int32_t scene);

  // ---- drawing ----
  void DrawGroundAndListElements(int32_t viewX, int32_t viewY, int32_t &count, TPTarray &list);
  void DrawElement(int32_t viewX, int32_t viewY, int32_t index, uint8_t partMode, uint8_t tintMode);
  void DrawTopElements(int32_t viewX, int32_t viewY);
  bool ContestElementVisible(int32_t index, int32_t number);

  // ---- queries and updates ----
  bool IsCellBlocked(int32_t row, int32_t column) const;
  void FindFreePosition(int32_t &x, int32_t &y) const;
  int32_t NearestArea(int32_t x, int32_t y) const;
  void GetElementInfo(int32_t viewX, int32_t viewY, int32_t index, int32_t &screenX, int32_t &screenY,
                      std::string &pictureName, int32_t &count);
  void SetElementStates(const std::vector<int32_t> &values, uint8_t lastIndex);
  void BlockFootprint(uint16_t kind, int32_t x, int32_t y);
  bool InMarkedSquare(uint8_t range, int32_t x, int32_t y, int32_t markX, int32_t markY) const;

  // Element j (from 0) of group g (2..5); ERangeError outside.
  TElmHandle &Element(int32_t group, int32_t index);
  uint16_t ElementCount(int32_t group) const;
  uint8_t BlockedAt(int32_t row, int32_t column) const {
    return Blocked.at(static_cast<size_t>(row) * kMaxRows + static_cast<size_t>(column));
  }

  // ---- fields, in record order ----
  std::unique_ptr<TGroundHandle> Ground;
  std::string GroundName; // at most 50 characters
  uint16_t Rows = 0, Columns = 0;
  std::vector<uint8_t> Blocked;     // kMaxRows x kMaxRows, row-major; 1 blocked
  std::vector<uint8_t> BlockedBits; // kMaxRows rows of kBitBytes
  uint8_t Loaded = 0;
  std::string CurrentName;
  std::array<std::unique_ptr<Tzu_MrgFile>, kDataPackages> DataPackages;
  uint8_t ShowElements = 1;
  uint8_t PartMode = 0, TintMode = 0;
  int32_t AreaCount = 0;
  std::array<TArea, kMaxAreas> Areas;
  uint16_t SceneWidth = 0, SceneHeight = 0;
  std::array<std::array<std::unique_ptr<TElmHandle>, kGroupSize>, 4> Elements;
  std::array<uint16_t, 4> ElementCounts{};

private:
  void Build();
  // Reads one record; false (nothing changed) when it breaks a limit or
  // ends early.
  bool ReadRecord(const std::vector<uint8_t> &record, const std::string &name);
  void ApplyLayoutCorrections();
  uint8_t &BlockedRef(int32_t row, int32_t column) {
    return Blocked.at(static_cast<size_t>(row) * kMaxRows + static_cast<size_t>(column));
  }
};

extern std::unique_ptr<TQI_SceneHandle> QI_SceneHandle;

} // namespace zu
