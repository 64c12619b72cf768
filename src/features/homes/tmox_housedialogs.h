// The two small modal windows of every house action that needs a yes/no
// answer or a typed value: the house question (buy a plot, pay the loan
// instalment, sell to or cancel at a house stall) and the house input
// (names and prices). Both take their mode and data from the plot state,
// check what the client can check, and send the request or report the
// refusal in the system message line.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Editor;

class Tmox_OkCancelForm : public Tzu_Form {
public:
  Tmox_OkCancelForm();
  ~Tmox_OkCancelForm() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  void Close();
  void Confirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tmox_InPutForm : public Tzu_Form {
public:
  Tmox_InPutForm();
  ~Tmox_InPutForm() override;

  Tzu_Editor *Editor = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  // The cancel button: an empty signboard text still sends the signboard
  // kind alone.
  void Close();
  void Confirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void CloseWindow();
};

extern Tmox_OkCancelForm *mox_OkCancelForm;
extern Tmox_InPutForm *mox_InPutForm;

// Create and register the window when absent, then open it in the mode the
// plot state holds.
void OpenHouseQuestion();
void OpenHouseInput();

// A price typed into a house window: digits only, not empty, at most
// 2,147,483,647; false for anything else.
bool ParseHousePrice(const std::string &text, uint32_t &out);

} // namespace zu
