// The common dialogs every feature asks through: the message box, the
// yes/no questions, the text prompt, and the close button of the windows.
// Each dialog exists once for the whole run and is reached through its
// global; callers never create or free them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/tzu_button.h"
#include "gui/tzu_form.h"

namespace zu {

// Places a dialog's text: centred over the 160-pixel column that starts 18
// pixels into the window when shorter than 20 bytes, else from 18; 24 down.
TPoint DialogTextOffset(const std::string &text);
// Draws a dialog's text at its place, wrapping at `wrapWidth`.
void DrawDialogText(const Tzu_GrBasic &window, const std::string &text, int32_t wrapWidth);

// The picture button in the corner of almost every window: its handler runs
// at the press and the window is hidden a moment later.
class Tzu_CloseButton : public Tzu_Button {
public:
  explicit Tzu_CloseButton(Tzu_GrBasic *owner);
  // Windows that hide or free themselves in their close handler clear it.
  bool HideOwnerOnRelease = true;
  void Paint() override;
};

// The modal message box with one OK button and an optional follow-up.
class Tzu_MessageForm : public Tzu_Form {
public:
  Tzu_MessageForm();
  ~Tzu_MessageForm() override;

  int32_t CharsPerLine = 20;
  uint8_t GlyphSize = 0;
  std::function<void()> OnClose;
  Tzu_DoCloseButton *OKButton = nullptr;

  void ShowText(const std::string &text);
  void ShowTextThen(const std::string &text, std::function<void()> onClose);
  // The OK button's handler: hide at once, release the modal state, drop the
  // focus, then the follow-up.
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // Displaced by another dialog: only queued for hiding.
  void ModalCancel() override;
};

// The modal yes/no question; the answer comes back with the asker's tag.
class Tzu_OKCancelForm : public Tzu_Form {
public:
  using IntAnswer = std::function<void(bool ok, int32_t tag)>;
  using TextAnswer = std::function<void(bool ok, const std::string &tag)>;

  Tzu_OKCancelForm();
  ~Tzu_OKCancelForm() override;

  int32_t CharsPerLine = 20;
  std::string Question;
  uint16_t QuestionFontColor = 0x0841;
  uint16_t QuestionBackColor = 0;
  int32_t Tag = 0;
  std::string TextTag;
  uint8_t TagMode = 1; // 1 integer tag, 0 text tag
  Tzu_ModalButton *OKButton = nullptr;
  IntAnswer OnAnswer;
  TextAnswer OnTextAnswer;
  Tzu_ModalButton *CancelButton = nullptr;

  void AskWithTag(int32_t tag, const std::string &question, IntAnswer onAnswer);
  void AskWithTextTag(const std::string &tagText, const std::string &question, TextAnswer onAnswer);
  void SetTag(int32_t tag);
  void SetTextTag(const std::string &tagText);
  void Confirm();
  void Cancel();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // Displaced by another dialog: queued for hiding and answered "no".
  void ModalCancel() override;

private:
  void BeginAsk(const std::string &question);
};

// The second yes/no question, with an optional countdown that answers "no"
// by itself.
class TRav_OKCancelForm : public Tzu_Form {
public:
  using IntAnswer = std::function<void(bool ok, int32_t tag)>;

  TRav_OKCancelForm();
  ~TRav_OKCancelForm() override;

  int32_t CharsPerLine = 20;
  std::string Question;
  int32_t Tag = 0;
  IntAnswer OnAnswer;
  uint8_t ShowSeconds = 0;
  int32_t RemainingSeconds = 0;
  int32_t UpdateCount = 0;
  int32_t InitialSeconds = 0;
  uint32_t StartTime = 0;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  void AskTimed(int32_t tag, const std::string &question, int32_t seconds, IntAnswer onAnswer);
  void SetTag(int32_t tag) { Tag = tag; }
  void Confirm();
  void Cancel();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ModalCancel() override;
};

// The modal text and number prompt.
// TODO(Tzu_Editor): the plain and masked editors; until text entries exist
// the prompt can be asked and cancelled but not confirmed.
class Tzu_TextInputForm : public Tzu_Form {
public:
  using TextAnswer = std::function<void(bool ok, const std::string &text)>;
  using NumberAnswer = std::function<void(bool ok, int32_t number)>;

  Tzu_TextInputForm();
  ~Tzu_TextInputForm() override;

  int32_t CharsPerLine = 20;
  std::string Prompt;
  uint8_t InputMode = 0; // 0 any text, 1 digits
  int32_t MaxValue = 0;
  TextAnswer OnText;
  NumberAnswer OnNumber;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  void AskText(const std::string &prompt, TextAnswer onDone);
  void AskNumber(const std::string &prompt, int32_t maximum, NumberAnswer onDone);
  void ConfirmPrompt();
  // Releases the modal state and tells the callback of the current mode that
  // the prompt was not confirmed.
  void CancelPrompt();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ModalCancel() override;

private:
  void BeginAsk(const std::string &prompt);
};

extern Tzu_MessageForm *zu_MessageForm;
extern Tzu_OKCancelForm *zu_OKCancelForm;
extern TRav_OKCancelForm *Rav_OKCancelForm;
extern Tzu_TextInputForm *zu_TextInputForm;

} // namespace zu
