// The team portrait strip in the top left corner of the screen: the own
// team's leader and members as head portraits, with a health bar each in a
// field battle; resting the mouse on a portrait names the member. It keeps
// no state of its own and is drawn every frame from the team record and the
// battle state.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Man;

class TDul_GroupPicForm : public Tzu_Form {
public:
  TDul_GroupPicForm();
  // Draws whether or not the strip is visible.
  void Render(Tzu_MenuHandler &handler) override;
  void ShowHint() override;

  // The health bar's width (0..36) of a member with that role id in the
  // running battle: the last present fighter of the id counts.
  static int32_t HealthBarWidth(int32_t roleId);
  // The bar's colour for a width.
  static uint16_t HealthBarColour(int32_t width);
};

extern std::unique_ptr<TDul_GroupPicForm> Dul_GroupPicForm;

} // namespace zu
