// The headquarters building layer.
// TODO(TDul_KDraw): the placed objects, their drawing and the layout editing;
// so far the building-object files, the walk grid and the flag the request
// builder reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/homes/building_objects.h"
#include "features/trade/tkdraw_grid.h"

namespace zu {

class TDul_KDraw : public TKDrawWalkGrid {
public:
  // Reads the headquarters' building-object files when the picture table
  // exists.
  TDul_KDraw();

  // 1 while the player uses a headquarters object of kind 72 or 80.
  uint8_t objectInUse = 0;

  // ---- the building-object files ----
  // "Pic\Dul_Kbjs.pkb" and "pic\dul_Kcbs.pkb"; a file that breaks its
  // limits is refused with a log line and the layer has no catalogue.
  void LoadPkbFiles();
  // The kind's entry with the headquarters' flags: kinds 98..104 and
  // 109..159 cannot be placed themselves (flag 1 is kept for them), 105..108
  // lie on the floor (flag 7). False (fields cleared) for a kind the
  // catalogue lacks.
  bool ReadKindEntry(uint16_t kind);
  TPkbTables Pkb;
  bool PkbLoaded = false;
  uint8_t PlacementFlag = 0;
  uint8_t FootX = 0, FootY = 0;
  std::vector<TPkbKindPart> Parts;
  // The draw layer of the current kind: 1 for flags 0..3 (only it blocks
  // walking), 2 for 4..5, 0 above.
  uint8_t LayerOfFlag() const { return PlacementFlag <= 3 ? 1 : PlacementFlag <= 5 ? 2 : 0; }

  // The object kind being placed; -1 none. Selecting a kind reads its
  // catalogue entry.
  // TODO(TDul_KDraw.SelectObjectKind): the kind's list entry of the current
  // scene's kind list.
  int32_t SelectedKind = -1;
  void SelectObjectKind(int32_t kind);
  // TODO(TDul_KDraw.RebuildWalkGrid): all blocked, the floor rectangle, the
  // fixed areas and the placed objects' footprints; until the objects are
  // known the grid stays as the scene set it, and only the rebuilds are
  // counted.
  int32_t WalkGridRebuilds = 0;
  void RebuildWalkGrid() { ++WalkGridRebuilds; }
  // The drawing frame of each object's action (a trap going off starts it
  // at 0).
  std::array<uint8_t, 1500> ActionFrames{};
};

extern std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
