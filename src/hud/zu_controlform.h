// The control bar at the bottom of the world screen.
// TODO(Tzu_ControlForm): the bar itself; so far the fields the request
// builder writes and what the keyboard and mouse routing reach.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Editor;
class Tzu_GrBasic;

class Tzu_ControlForm {
public:
  // The lottery period last asked for; the answer handler reads it.
  uint16_t lotteryPeriod = 0;

  bool visible = false;
  uint8_t ctrlHeld = 0;           // Ctrl is held
  Tzu_Editor *chatLine = nullptr; // the chat input
  Tzu_GrBasic *channelButton = nullptr;
  std::array<Tzu_GrBasic *, 8> tagButtons{};    // upper row
  std::array<int32_t, 8> tagValues{};           // each tag button's tag
  std::array<Tzu_GrBasic *, 8> shortcutSlots{}; // lower row
  int32_t whisperTarget = 0;

  // True when a widget is one of the bar's buttons or slots.
  bool OwnsButton(const Tzu_GrBasic *w) const;
  void SetWhisperTarget(int32_t roleId) { whisperTarget = roleId; }
  // The Esc layout toggle and the paging of the two slot rows.
  // TODO(Tzu_ControlForm): the collapsed layout and the pages.
  void ToggleCollapse() { ++layoutToggles; }
  void ToggleSlotRows() {}
  void LayoutMessagePanel() {}
  void PrevTagPage() {}
  void NextTagPage() {}
  void PrevShortcutPage() {}
  void NextShortcutPage() {}
  void FirstShortcutPage() {}
  void LastShortcutPage() {}
  int32_t layoutToggles = 0;
};

extern std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

} // namespace zu
