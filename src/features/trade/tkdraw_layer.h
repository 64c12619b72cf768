// What the two diamond building layers (the home furniture layer and the
// headquarters building layer) keep alike on their walk grid: the picture
// table and the catalogue, the three draw lists of the current floor (0 the
// floor, 1 the standing pictures, 2 the upper ones), the view and the mouse,
// and the animation phases of the pictures drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/homes/building_objects.h"
#include "world/map/tkdraw_grid.h"

namespace zu {

class Tzu_Mem8bit;

// One picture of a draw list; Picture 0 marks a free entry.
struct TKDrawListEntry {
  uint16_t Picture = 0;
  int32_t X = 0, Y = 0; // cell
  int32_t SortX = 0;    // 48 right of the drawn left edge
  int32_t Depth = 0;    // the cell centre's map y less the picture's lift
  int16_t Slot = 0;     // the record the picture belongs to
};

// A rectangle of cells, bounds inclusive.
struct TCellRect {
  int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Holds(int32_t x, int32_t y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

class TKDrawLayer : public TKDrawWalkGrid {
public:
  static constexpr int32_t kListSize = 2500;

  // The animation phases come from a generator of the layer's own, seeded
  // here: the process-wide one is the protocol's and must not move with the
  // scene's set-up.
  explicit TKDrawLayer(uint32_t phaseSeed);

  // ---- files ----
  TPkbTables Pkb;
  bool PkbLoaded = false;
  // The cell markers (placing, deleting, moving, blocked), colour 0 clear.
  std::shared_ptr<Tzu_Mem8bit> MarkStrip;

  // ---- the draw lists ----
  std::array<std::vector<TKDrawListEntry>, 3> Lists{std::vector<TKDrawListEntry>(kListSize),
                                                    std::vector<TKDrawListEntry>(kListSize),
                                                    std::vector<TKDrawListEntry>(kListSize)};
  std::array<int32_t, 3> ListCounts{};
  void ClearDrawLists();
  // By depth, and within one depth by sort x; equal entries keep their order.
  void SortDrawList(int32_t list);

  // ---- the view ----
  int32_t ViewX = 0, ViewY = 0;
  int32_t CameraX = 0, CameraY = 0;
  int32_t MouseX = 0, MouseY = 0;
  void SetMousePos(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }
  void ScreenToCell(int32_t sx, int32_t sy, int32_t &x, int32_t &y) const {
    MapPointToCell(sx + ViewX, sy + ViewY, x, y);
  }
  void CameraCell(int32_t viewX, int32_t viewY, int32_t &x, int32_t &y) const { MapPointToCell(viewX, viewY, x, y); }
  // In the window's deleting (1) and moving (2) modes the cursor is the
  // mode's marker on the cell (x, y) instead of a piece: draws it onto the
  // scene picture and answers true; false in any other mode.
  bool DrawEditMarker(uint8_t mode, int32_t x, int32_t y);

  // ---- animation ----
  // Each animated picture keeps its phase by its place in the drawing order;
  // the phases step on even passes.
  uint16_t PoolCursor = 0;
  std::array<uint8_t, 1024> PhasePool{};
  uint8_t FrameCounter = 0;
  // A new pass over the layer's pictures at a view: the phases start again
  // from the first.
  void BeginPass(int32_t viewX, int32_t viewY);
  // The picture to show for a picture's next drawing in this pass: its
  // current frame when the table animates it, else the picture itself.
  int32_t AnimatedPicture(int32_t picture);

protected:
  // Adds a picture at a cell to a list and sorts the list; `width` gives the
  // picture's width (asked only when the list has room), whose half pulls a
  // picture wider than a cell to the left. False when the list is full or
  // is not one of the three.
  bool AddSortedEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot,
                      const std::function<int32_t()> &width);
};

} // namespace zu
