/*
 * Draws the maze map and the rooms whose flags are set on the control bar. CreateView makes the
 * hidden view, registers it and hooks it into the window manager; ShowView merely raises a flag
 * and the focus, and Render draws while the view is visible. The flags are read afresh on each
 * Paint, so newly set rooms appear without a call here.
 */
#include "features/events/tvex_showmap.h"

#include "base/errors.h"
#include "gui/gui_hooks.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"

namespace zu {

std::unique_ptr<Tvex_ShowMap> Vex_ShowMap;

Tvex_ShowMap::Tvex_ShowMap() {
  // The view has no size of its own; only its place is set.
  SetLeft(200);
  SetTop(100);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("maze");
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    rooms_[i] = canvas.PictureIndex("maze_" + std::to_string(i + 1));
  Visible = false;
}

void Tvex_ShowMap::CreateView() {
  // Unregisters an earlier view before it is replaced.
  FreeView();
  Vex_ShowMap = std::make_unique<Tvex_ShowMap>();
  formkit::Register(Vex_ShowMap.get());
  // The hook reads the global when called, so it yields null after FreeView.
  GuiHooks().showMapView = [] { return static_cast<Tzu_GrBasic *>(Vex_ShowMap.get()); };
}

void Tvex_ShowMap::FreeView() {
  if (!Vex_ShowMap)
    return;
  // Must precede the reset, which destroys the object being unregistered.
  formkit::Unregister(Vex_ShowMap.get());
  Vex_ShowMap.reset();
}

void Tvex_ShowMap::ShowView() {
  if (zu_MenuHandler)
    zu_MenuHandler->ShowMapOpen = 1;
  if (Vex_ShowMap)
    formkit::Focus(Vex_ShowMap.get());
}

// Room 8 is row 1, column 2, which gives left + 112, top + 120.
TPoint Tvex_ShowMap::RoomAt(int32_t left, int32_t top, int32_t room) {
  if (room < 1 || room > 18)
    throw ERangeError("maze room " + std::to_string(room));
  const int32_t row = (room - 1) / 6, column = (room - 1) % 6 + 1;
  return {left - 8 + 60 * column, top + 30 + 90 * row};
}

void Tvex_ShowMap::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  if (!zu_ControlForm)
    return;
  // Flags are indexed from 1, pictures from 0.
  for (int32_t room = 1; room <= 18; ++room)
    if (zu_ControlForm->MazeFlags.at(static_cast<std::size_t>(room))) {
      const TPoint at = RoomAt(Left, Top, room);
      canvas.DrawPicture(rooms_[static_cast<std::size_t>(room - 1)], true, at.X, at.Y);
    }
}

void Tvex_ShowMap::Render(Tzu_MenuHandler &handler) {
  // In a field battle the view stays blank even while open.
  if (!Visible || CurrentSceneKind() == 2)
    return;
  Paint();
  handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
