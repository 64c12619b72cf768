// The full-screen world map of the world stage (Ctrl+M): one 800 x 600 page
// of the large world picture with the names of regions, towns and caves,
// four city icons and blinking markers for the own character, the places
// the server reports and, for a minute, a searched player. Four arrows move
// the page by half a screen; any key or a click closes it. Its
// implementation is split by concern:
//   tdul_mapform.cpp         the window, its pages, arrows, labels and markers
//   tdul_mapform_points.cpp  where a scene and a map position lie on the world
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

// Which of the three copies of the fixed-point table a look-up uses.
enum class TWorldPointTable { Own, Mark, Target };

class TDul_MapForm : public Tzu_Form {
public:
  struct TMark {
    uint16_t Scene = 0, X = 0, Y = 0;
  };

  TDul_MapForm();

  // Ctrl+M: the map shows and is focused, the reported marks are cleared and
  // the server is asked for them.
  void Open();
  void ScrollLeft();
  void ScrollRight();
  void ScrollUp();
  void ScrollDown();
  void Render(Tzu_MenuHandler &handler) override;
  void SelectPageForScene();
  void DrawPages();
  void DrawLabels();
  void DrawReportedMarks();
  void DrawSearchTarget();
  // The page's view offset (ox, oy).
  void ViewOffset(int32_t &ox, int32_t &oy) const;

  // ---- where things lie on the world picture ----
  static void RegionBase(int32_t scene, int32_t &bx, int32_t &by);
  // trunc((p + base) x 0.0313) - 6 on both axes.
  static void RegionPoint(int32_t px, int32_t py, int32_t bx, int32_t by, int32_t &x, int32_t &y);
  // The fixed point of a scene in one copy of the table ((0, 0) when none).
  static void FixedPoint(TWorldPointTable table, int32_t scene, int32_t &x, int32_t &y);
  // The own character's point for a scene kind, scene and map position.
  void OwnPoint(int32_t kind, int32_t scene, int32_t px, int32_t py, int32_t &x, int32_t &y);
  void MarkPoint(const TMark &mark, int32_t &x, int32_t &y);
  void TargetPoint(int32_t scene, int32_t px, int32_t py, int32_t &x, int32_t &y);

  // ---- fields ----
  int32_t PageColumn = 0; // -1..3
  int32_t PageRow = 0;    // -2..1
  int32_t PageWidth = 400, PageHeight = 300;
  uint8_t ColumnCount = 4, RowCount = 2;
  uint8_t ManualPage = 0;
  uint8_t Blink = 0;
  uint8_t SmallMapState = 0;
  uint8_t MarkCount = 0;
  std::array<TMark, 10> Marks{};
  Tzu_Button *LeftButton = nullptr;
  Tzu_Button *RightButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
};

extern std::unique_ptr<TDul_MapForm> Dul_MapForm;

} // namespace zu
