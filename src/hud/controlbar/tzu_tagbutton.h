// The control bar's command buttons: each holds a command of the command
// menu, shows its icon, reports its id when pressed, shows the command's
// name as a hint and can be dragged with the right mouse button.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/widgets/tzu_button.h"

namespace zu {

class Tzu_TagButton : public Tzu_Button {
public:
  explicit Tzu_TagButton(Tzu_GrBasic *owner);

  int32_t CommandId = -1;
  bool Disabled = true;
  bool Dragging = false;
  std::function<void(int32_t commandId)> OnTagClick;
  std::function<void()> OnDragStart;
  std::function<void(Tzu_TagButton *, TObject *)> OnDrop;

  // -1 disables the button; otherwise it shows the command menu's icon of
  // the command (tab = first digit, 8 meaning tab 6), disabled without one.
  void SetCommand(int32_t commandId);
  // Stores the id and enables the button; the picture stays.
  void SetTag(int32_t commandId);

  void ShowHint() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightUp(TShiftState shift, int32_t x, int32_t y) override;
};

// The command menu's tab of a stored command id (8 meaning tab 6) and its
// position in the tab; false for an id of no tab.
bool CommandTabOf(int32_t commandId, int32_t &tab, int32_t &position);

} // namespace zu
