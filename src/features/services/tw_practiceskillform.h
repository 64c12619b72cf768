// The practice choice window: one entry per grade of an advanced craft
// skill that the own character has; picking one opens the crafting window
// on that grade's practice recipes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TW_PracticeSKillForm : public Tzu_Form {
public:
  struct TEntry {
    std::string text; // empty: not shown
    int32_t left = 0, top = 0, width = 0, height = 0;
  };

  explicit TW_PracticeSKillForm(uint8_t kind);
  ~TW_PracticeSKillForm() override;

  uint8_t Kind = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<TEntry, 3> Entries{};

  // Creates the window for a skill kind when none is open and registers it.
  static void Open(uint8_t kind);
  void Show();
  void CloseAndFree();
  void SelectEntry(const std::string &text);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The open practice choice window, nullptr while none is open.
extern TW_PracticeSKillForm *W_PracticeSKillForm;

} // namespace zu
