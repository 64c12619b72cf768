// The disguise list "变装列表": the figures of one disguise kind by name,
// an animated preview of the chosen one, and confirming sends the choice
// and takes the used item out of the bag.
#pragma once

#include <cstdint>
#include <string>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_Button;

class Tmox_CutBBInfoForm : public Tzu_Form {
public:
  static constexpr uint8_t kChildMode = 10;

  Tmox_CutBBInfoForm();
  ~Tmox_CutBBInfoForm() override;

  uint8_t Kind = 1;     // 1..7
  uint8_t Mode = 0;     // kChildMode for a child's bag
  uint8_t Selected = 0; // 1-based entry, 0 none
  int32_t Frame = 0;
  uint32_t FrameTime = 0;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  // Kind code 100 is kind 6, 200 kind 7, any other code the kind itself.
  void Open(int32_t kindCode, uint8_t mode);
  void Confirm();
  void Cancel();

  // The entries of a kind, their names and looks (1-based entry).
  static int32_t EntryCount(uint8_t kind);
  static std::string EntryName(uint8_t kind, int32_t entry);
  static uint16_t EntryLook(uint8_t kind, int32_t entry);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  // The entry's click area in screen coordinates.
  TRect EntryArea(int32_t entry) const;
  bool closed_ = false;
};

extern Tmox_CutBBInfoForm *mox_CutBBInfoForm;

// Creates the list when none is open, registers it and opens it.
void OpenDisguiseList(int32_t kindCode, uint8_t mode);

} // namespace zu
