// The disguise list "变装列表": the figures of one disguise kind by name,
// the chosen one as an animated preview; confirming sends the choice (for
// the own character, or for the own child in child mode) and takes the used
// item out of the bag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class Tmox_CutBBInfoForm : public Tzu_Form {
public:
  static constexpr uint8_t kChildMode = 10;

  Tmox_CutBBInfoForm();
  ~Tmox_CutBBInfoForm() override;

  uint8_t Kind = 1;
  uint8_t Mode = 0;
  uint8_t Selected = 0;
  int32_t Frame = 0;
  uint32_t FrameTime = 0;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  // The entry names and look ids of kind 1..7.
  static const std::vector<std::string> &EntryNames(uint8_t kind);
  static const std::vector<uint16_t> &EntryLooks(uint8_t kind);

  // Kind code 100 is kind 6, 200 kind 7; focused and modal.
  void Open(int32_t kindCode, uint8_t mode);
  // The entry (1-based) under a screen point, 0 for none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  void Confirm();
  void Cancel();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TRect EntryBox(int32_t entry) const;
  bool closed_ = false;
};

extern Tmox_CutBBInfoForm *mox_CutBBInfoForm;
// The quality of the disguise item the own child uses, kept for the list
// in child mode.
extern uint8_t ChildDisguiseQuality;

// Creates, registers and opens the list unless one is open.
void OpenDisguiseList(int32_t kindCode, uint8_t mode);

} // namespace zu
