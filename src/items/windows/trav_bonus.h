// The small multi-purpose choice window: the hidden holder of the referral
// prompts (mode 1), the two codes the server hands out (3), the actions on
// one class of inventory item (4) and the three gift-box choices (5, 6, 7).
// A picked row goes to the mode's action, which often continues with a
// question or a number prompt and ends with a request. Also the digits-only
// editor of the ship supply window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TRav_Bonus : public Tzu_Form {
public:
  TRav_Bonus();
  ~TRav_Bonus() override;

  uint8_t Mode = 0;
  int32_t PickedRow = 0; // 1-based
  std::vector<std::string> Rows;
  std::string Code, PassPhrase;       // mode 3
  std::array<std::string, 3> Prompts; // mode 4: place, drop, recycle
  std::string CountText;              // mode 4: the available count
  Tzu_CloseButton *CloseButton = nullptr;

  void OpenMode(uint8_t mode, const std::string &data);
  void Close();
  // The 1-based row whose hit rectangle holds the screen point, 0 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void RowPicked();
  void NumberEntered(bool ok, int32_t number);
  // Request 13 for up to `number` free entries of the selected item.
  void SendDropList(int32_t number);
  void BundleConfirmed(bool ok);

  // ---- the referral prompts' answers ----
  void ReferrerAccountEntered(bool ok, const std::string &text);
  void ReferrerNameEntered(bool ok, const std::string &name);
  void GiveUpAnswered(bool ok);
  void ReferrerConfirmed(bool ok, const std::string &name);
  void AskReferrerName();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

// The editor of an amount: only digits reach it, and Value reads its text
// (0 while it is empty or blank).
class TRav_Editor : public Tzu_Editor {
public:
  using Tzu_Editor::Tzu_Editor;
  int32_t Value = 0;
  // What a press on the editor tells its window (the sea supply window's
  // edited row), with the editor's ID.
  std::function<void(int32_t id)> OnPressed;
  void KeyPress(uint8_t c) override;
  void KeyDown(uint16_t &key, TShiftState shift) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void UpdateValue();
};

extern TRav_Bonus *Rav_Bonus;

// Creates, registers and opens the window in a mode unless one exists.
void OpenBonusWindow(uint8_t mode, const std::string &data);
// The referral messages: sub-code 20 asks the referrer's account, 21 the
// name; the window stays hidden behind the prompts.
void OpenReferralPrompt(int32_t subCode);

} // namespace zu
