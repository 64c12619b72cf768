// The region map: a full-screen map of a whole region, one large picture on
// which every scene of the region has a fixed place, scrolled inside an
// 800 x 600 frame, with marks for the own character, team members and a
// player found by a locating service. The full map window shows it instead
// of its own scene map on the scenes of the four regions. One instance,
// created on first need and kept; hidden together with the full map window.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class THob_AddButton;

class THob_MapForm : public Tzu_Form {
public:
  struct TMarkPoint {
    int32_t X = 0, Y = 0; // 0, 0: no mark
  };
  // Where a scene lies: region 1..4 (0 none) and the point on its picture.
  struct TRegionPoint {
    uint8_t Region = 0;
    int32_t X = 0, Y = 0;
  };

  THob_MapForm();

  int32_t OwnMarkPic = -1;
  int32_t TeamMarkPic = -1;
  int32_t PointMarkPic = -1;
  int32_t RegionPic = -1;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t RegionWidth = 0, RegionHeight = 0;
  double Scale = 0.10625; // region-picture pixels per map pixel
  uint8_t OwnRegion = 0;
  int32_t OwnX = 0, OwnY = 0;
  int32_t PointX = 0, PointY = 0;
  std::array<TMarkPoint, 10> TeamMarks{};
  std::array<THob_AddButton *, 4> Arrows{};

  // True for the scenes that have a place on a region picture.
  static bool IsRegionMap(int32_t scene);
  // Mode 1 also chooses the region picture and centres the view on the
  // point; mode 2 only computes.
  TRegionPoint MapToPicture(uint8_t mode, int32_t scene, int32_t x, int32_t y);
  // Shows the window for the own character.
  void Open();
  // The marks of the full map window's team list that lie on the own region.
  void RefreshTeamMarks();
  // 0 none, 1 left, 2 right, 3 up, 4 down; the view stays on the picture.
  void Scroll(int32_t direction);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern THob_MapForm *Hob_MapForm;

// Creates and registers the window when it does not exist.
THob_MapForm &EnsureMapForm();

} // namespace zu
