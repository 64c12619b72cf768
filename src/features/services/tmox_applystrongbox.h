// The safe box's code window: every operation on the rented box (applying,
// taking one piece or a typed count out, ending the rental) asks for the
// box's code here and sends the request of its purpose. The server checks
// the code and the money and reports the outcome in its answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_PasswdEditor;

class Tmox_ApplyStrongBox : public Tzu_Form {
public:
  // 0 apply, 1 take one piece, 2 take a count, 3 end the rental.
  enum : uint8_t { kApply = 0, kTakeOne = 1, kTakeCount = 2, kRelease = 3 };

  Tmox_ApplyStrongBox();
  ~Tmox_ApplyStrongBox() override;

  uint8_t Purpose = kApply;
  Tzu_PasswdEditor *CodeEditor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  void Open(uint8_t purpose);
  // OK and Enter: the request of the purpose, then the window goes.
  void Confirm();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // The request bytes of a purpose for a code (the take-out ones for the
  // chosen safe-box entry); empty when the purpose or the entry has none.
  static std::string RequestFor(uint8_t purpose, const std::string &code);
};

extern std::unique_ptr<Tmox_ApplyStrongBox> mox_ApplyStrongBox;

// Creates and registers the window while it is missing, then opens it.
void OpenApplyStrongBox(uint8_t purpose);

} // namespace zu
