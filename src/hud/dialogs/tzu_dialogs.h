// The common dialogs every feature asks through: the message box, the
// yes/no questions, the text prompt, and the close button of the windows.
// Each dialog exists once for the whole run and is reached through its
// global; callers never create or free them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"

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
  // 1 while the player has agreed to spend violet oil (item 28408) on a
  // book in place of the study points.
  uint8_t SubstituteFlag = 0;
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
  void CancelOpenQuestion();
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

// The modal text and number prompt, with a plain and a masked editor. The
// answer reaches the callback at the press of OK (or Enter) or Cancel; the
// window hides about 250 ms later.
class Tzu_TextInputForm : public Tzu_Form {
public:
  using NumberAnswer = std::function<void(bool ok, int32_t number)>;
  using TextAnswer = std::function<void(bool ok, const std::string &text)>;
  using NumberTagAnswer = std::function<void(bool ok, int32_t number, int32_t tag)>;
  using TextTagAnswer = std::function<void(bool ok, const std::string &text, int32_t tag)>;

  Tzu_TextInputForm();
  ~Tzu_TextInputForm() override;

  uint16_t PromptFontColor = 0x0841;
  uint16_t PromptBackColor = 0;
  int32_t CharsPerLine = 20;
  int32_t Tag = 0;
  std::string Prompt;
  Tzu_ModalButton *OKButton = nullptr;
  NumberAnswer OnNumber;
  TextAnswer OnText;
  NumberTagAnswer OnNumberTag;
  TextTagAnswer OnTextTag;
  Tzu_Editor *Editor = nullptr;             // the plain editor
  Tzu_PasswdEditor *PasswdEditor = nullptr; // the masked editor
  Tzu_ModalButton *CancelButton = nullptr;

  // maximum 0: no upper limit.
  void AskNumber(const std::string &prompt, int32_t maximum, NumberAnswer onDone);
  void AskText(const std::string &prompt, TextAnswer onDone);
  void AskTextWithTag(int32_t tag, const std::string &prompt, TextTagAnswer onDone);
  void AskNumberWithTag(int32_t tag, const std::string &prompt, int32_t minimum, int32_t maximum,
                        NumberTagAnswer onDone);
  void ConfirmPrompt();
  void CancelPrompt();
  // Enter in either editor: presses OK exactly as a click does.
  void PressConfirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // Displaced by another dialog: queued for hiding and cancelled.
  void ModalCancel() override;

private:
  // Digits (1) or any text (0), right (2) or left (0) aligned.
  void Open(const std::string &prompt, uint8_t inputMode, uint8_t alignment, int32_t minimum, int32_t maximum);
};

extern Tzu_MessageForm *zu_MessageForm;
extern Tzu_OKCancelForm *zu_OKCancelForm;
extern TRav_OKCancelForm *Rav_OKCancelForm;
extern Tzu_TextInputForm *zu_TextInputForm;

} // namespace zu
