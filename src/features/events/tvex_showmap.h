// The maze map view: a background with 18 rooms in three rows of six, each
// room drawn once the server has marked it reached (the control bar's maze
// flags). Opened by the maze-map item, hidden by the next key or click.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tvex_ShowMap : public Tzu_Form {
public:
  static constexpr uint16_t kMazeMapItem = 41004;

  Tvex_ShowMap();

  // Made and registered with the other world windows (not in cross-server
  // mode); freed when the world is left.
  static void CreateView();
  static void FreeView();
  // The item's use: the window manager's show-map flag and the focus.
  static void ShowView();
  // The screen point of room i (1..18) for a view at (left, top).
  static TPoint RoomAt(int32_t left, int32_t top, int32_t room);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1;
  std::array<int32_t, 18> rooms_{};
};

extern std::unique_ptr<Tvex_ShowMap> Vex_ShowMap;

} // namespace zu
