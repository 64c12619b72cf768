#include "hud/dialogs/tzu_dialogs.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "scene/zu_scene.h"
#include "text/line_break.h"

namespace zu {

Tzu_MessageForm *zu_MessageForm = nullptr;
Tzu_OKCancelForm *zu_OKCancelForm = nullptr;
TRav_OKCancelForm *Rav_OKCancelForm = nullptr;
Tzu_TextInputForm *zu_TextInputForm = nullptr;

namespace {

Tzu_ModalButton *MakeDialogButton(Tzu_Form *owner, int32_t x, int32_t y, const char *picture) {
  auto *b = new Tzu_ModalButton(owner);
  b->SetBounds(x, y, 48, 20);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

void SetupWindow(Tzu_Form &w, int32_t width, int32_t height, const char *background) {
  w.SetBounds(300, 200, width, height);
  w.SetBorderWidth(8);
  w.Picture = GuiCanvas().PictureIndex(background);
}

void ReleaseModal(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, w);
}

void TakeModal(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, w);
}

void FocusOn(Tzu_GrBasic *control) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(control);
}

void QueueHideOf(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->QueueHide(w);
}

bool HoldsModal(const Tzu_GrBasic *w) {
  return zu_MenuHandler && zu_MenuHandler->ModalActive && zu_MenuHandler->ModalForm == w;
}

// OK of a yes/no question is a "no" while a mini-game runs.
bool ConfirmAnswer() {
  if (zu_SceneCtrl && zu_SceneCtrl->Kind == 3) {
    SystemNote("请先离开小游戏");
    return false;
  }
  return true;
}

// A dialog's face: its background picture, then its text in place.
void PaintDialog(const Tzu_Form &w, const std::string &text) {
  GuiCanvas().DrawPicture(w.Picture, true, w.Left, w.Top);
  DrawDialogText(w, text, 160);
}

} // namespace

TPoint DialogTextOffset(const std::string &text) {
  const int32_t n = static_cast<int32_t>(text.size());
  return {n < 20 ? 18 + 4 * (20 - n) : 18, 24};
}

void DrawDialogText(const Tzu_GrBasic &window, const std::string &text, int32_t wrapWidth) {
  const TPoint off = DialogTextOffset(text);
  // Lines break between words and between characters, never inside a word
  // that fits on the next line.
  const auto width = [](std::string_view s) { return GuiCanvas().TextWidth(kFontSmall, s, false); };
  int32_t y = window.Top + off.Y;
  for (const std::string &line : BreakTextLines(text, wrapWidth, width))
    y = GuiCanvas().DrawText(kFontSmall, window.Left + off.X, y, 0, 0x0841, 0, wrapWidth, 18, line, true);
}

// ---- Tzu_CloseButton ----

Tzu_CloseButton::Tzu_CloseButton(Tzu_GrBasic *owner) : Tzu_Button(owner) { Cursor = 9; }

void Tzu_CloseButton::Paint() {
  if (ReleaseAfterPress() && HideOwnerOnRelease)
    QueueHideOf(Parent);
  DrawFrame(true);
}

// ---- Tzu_MessageForm ----

Tzu_MessageForm::Tzu_MessageForm() {
  SetupWindow(*this, 196, 144, "add004");
  UseFrameStyle3();
  OKButton = new Tzu_DoCloseButton(this);
  OKButton->SetBounds(64, 98, 48, 20);
  OKButton->Picture = GuiCanvas().PictureIndex("yes001");
  OKButton->OnClick = [this] { CloseClick(); };
}

Tzu_MessageForm::~Tzu_MessageForm() {
  if (zu_MessageForm == this)
    zu_MessageForm = nullptr;
}

void Tzu_MessageForm::ShowText(const std::string &text) { ShowTextThen(text, nullptr); }

void Tzu_MessageForm::ShowTextThen(const std::string &text, std::function<void()> onClose) {
  Caption = text;
  // Shown again while open: the box keeps the modal state and stays up with
  // the new text (displacing itself would queue its own hide and leave it on
  // screen without the lock).
  if (!HoldsModal(this))
    TakeModal(this);
  if (zu_MenuHandler) {
    zu_MenuHandler->UnqueueHide(this);
    zu_MenuHandler->QueueShow(this);
  }
  OnClose = std::move(onClose);
}

void Tzu_MessageForm::CloseClick() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, false);
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFocus(nullptr);
  }
  if (OnClose) {
    auto follow = OnClose; // the follow-up may show the next message
    follow();
  }
}

void Tzu_MessageForm::Paint() { PaintDialog(*this, Caption); }

void Tzu_MessageForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_MessageForm::ModalCancel() { QueueHideOf(this); }

// ---- Tzu_OKCancelForm ----

Tzu_OKCancelForm::Tzu_OKCancelForm() {
  SetupWindow(*this, 194, 133, "add009");
  UseFrameStyle3();
  OKButton = MakeDialogButton(this, 30, 89, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeDialogButton(this, 112, 89, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tzu_OKCancelForm::~Tzu_OKCancelForm() {
  if (zu_OKCancelForm == this)
    zu_OKCancelForm = nullptr;
}

void Tzu_OKCancelForm::SetTag(int32_t tag) {
  Tag = tag;
  TagMode = 1;
}

void Tzu_OKCancelForm::SetTextTag(const std::string &tagText) {
  TextTag = tagText;
  TagMode = 0;
}

void Tzu_OKCancelForm::BeginAsk(const std::string &question) {
  FocusOn(OKButton);
  TakeModal(this);
  Question = question;
}

void Tzu_OKCancelForm::CancelOpenQuestion() {
  // Asked again while a question is open (not from inside its own answer):
  // the earlier asker hears "no" with its own tag and callback, and the
  // window stays up for the new question instead of hiding it.
  if (!HoldsModal(this))
    return;
  if (zu_MenuHandler)
    zu_MenuHandler->UnqueueHide(this);
  Cancel();
}

void Tzu_OKCancelForm::AskWithTag(int32_t tag, const std::string &question, IntAnswer onAnswer) {
  CancelOpenQuestion();
  // Back to normal: drops the hide a just-pressed button would still do.
  OKButton->State = 0;
  CancelButton->State = 0;
  SetTag(tag);
  BeginAsk(question);
  OnAnswer = std::move(onAnswer);
}

void Tzu_OKCancelForm::AskWithTextTag(const std::string &tagText, const std::string &question, TextAnswer onAnswer) {
  CancelOpenQuestion();
  OKButton->State = 0;
  CancelButton->State = 0;
  SetTextTag(tagText);
  BeginAsk(question);
  OnTextAnswer = std::move(onAnswer);
}

void Tzu_OKCancelForm::Confirm() {
  ReleaseModal(this);
  const bool answer = ConfirmAnswer();
  if (TagMode == 1) {
    if (auto cb = OnAnswer)
      cb(answer, Tag);
  } else if (auto cb = OnTextAnswer) {
    cb(answer, TextTag);
  }
}

void Tzu_OKCancelForm::Cancel() {
  ReleaseModal(this);
  if (TagMode == 1) {
    if (auto cb = OnAnswer)
      cb(false, Tag);
  } else if (auto cb = OnTextAnswer) {
    cb(false, std::string());
  }
}

void Tzu_OKCancelForm::Paint() { PaintDialog(*this, Question); }

void Tzu_OKCancelForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_OKCancelForm::ModalCancel() {
  QueueHideOf(this);
  Cancel();
}

// ---- TRav_OKCancelForm ----

TRav_OKCancelForm::TRav_OKCancelForm() {
  SetupWindow(*this, 194, 133, "add009");
  OKButton = MakeDialogButton(this, 25, 85, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeDialogButton(this, 107, 85, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

TRav_OKCancelForm::~TRav_OKCancelForm() {
  if (Rav_OKCancelForm == this)
    Rav_OKCancelForm = nullptr;
}

void TRav_OKCancelForm::AskTimed(int32_t tag, const std::string &question, int32_t seconds, IntAnswer onAnswer) {
  if (HoldsModal(this)) {
    // As the yes/no question: the earlier asker hears "no" with its own tag.
    if (zu_MenuHandler)
      zu_MenuHandler->UnqueueHide(this);
    Cancel();
  }
  OKButton->State = 0;
  CancelButton->State = 0;
  SetTag(tag);
  FocusOn(OKButton);
  TakeModal(this);
  OnAnswer = std::move(onAnswer);
  Question = question;
  RemainingSeconds = seconds;
  InitialSeconds = seconds;
  StartTime = zu_NowTime;
  UpdateCount = 0;
}

void TRav_OKCancelForm::Confirm() {
  ReleaseModal(this);
  const bool answer = ConfirmAnswer();
  if (auto cb = OnAnswer)
    cb(answer, Tag);
}

void TRav_OKCancelForm::Cancel() {
  ReleaseModal(this);
  if (auto cb = OnAnswer)
    cb(false, Tag);
}

void TRav_OKCancelForm::Paint() {
  PaintDialog(*this, Question);
  if (ShowSeconds)
    GuiCanvas().DrawText(kFontSmall, Left + 166, Top + 10, 0, 0xF800, 0, 160, 18, IntToStr(RemainingSeconds), true);
}

void TRav_OKCancelForm::Render(Tzu_MenuHandler &handler) {
  if (Visible && RemainingSeconds != 0) {
    // Recomputed from the start time about once a second, so slow frames do
    // not stretch the countdown.
    const int64_t elapsed = TicksBetween(StartTime, zu_NowTime);
    if (int64_t{UpdateCount} * 1000 < elapsed && RemainingSeconds > 0) {
      RemainingSeconds = static_cast<int32_t>(std::max<int64_t>(InitialSeconds - elapsed / 1000, 0));
      ++UpdateCount;
    }
    if (RemainingSeconds == 0) {
      ShowSeconds = 0;
      CancelButton->LeftDown(0, 0, 0);
    }
  }
  RenderWindow(handler);
}

void TRav_OKCancelForm::ModalCancel() {
  QueueHideOf(this);
  Cancel();
}

// ---- Tzu_TextInputForm ----

namespace {

template <class E> E *MakeInputEditor(Tzu_TextInputForm *owner, int32_t height, int32_t maxLength) {
  auto *e = new E(owner);
  e->SetBounds(20, 107, 140, height);
  e->Picture = GuiCanvas().PictureIndex("yes003");
  e->CaretPicture = GuiCanvas().PictureIndex("crt007");
  e->SetFontColor(0xFFE0);
  e->SetMaxLength(maxLength);
  e->OnEnter = [owner](uint16_t &, TShiftState) { owner->PressConfirm(); };
  return e;
}

// Overwrites what an editor holds before emptying it, so that a typed
// password does not linger in freed memory.
void WipeEditor(Tzu_Editor &e) {
  std::fill(e.Text.begin(), e.Text.end(), '\0');
  std::fill(e.DisplayText.begin(), e.DisplayText.end(), '\0');
  e.Clear();
}

} // namespace

Tzu_TextInputForm::Tzu_TextInputForm() {
  SetupWindow(*this, 194, 195, "add001");
  UseFrameStyle3();
  OKButton = MakeDialogButton(this, 30, 149, "yes001");
  OKButton->OnClick = [this] { ConfirmPrompt(); };
  Editor = MakeInputEditor<Tzu_Editor>(this, 32, 16);
  PasswdEditor = MakeInputEditor<Tzu_PasswdEditor>(this, 26, 10);
  PasswdEditor->SetBackColor(0);
  PasswdEditor->SetFontSize(2);
  CancelButton = MakeDialogButton(this, 112, 149, "yes002");
  CancelButton->OnClick = [this] { CancelPrompt(); };
}

Tzu_TextInputForm::~Tzu_TextInputForm() {
  // Whatever was typed (a password among it) does not outlive the window.
  WipeEditor(*Editor);
  WipeEditor(*PasswdEditor);
  if (zu_TextInputForm == this)
    zu_TextInputForm = nullptr;
}

void Tzu_TextInputForm::Open(const std::string &prompt, uint8_t inputMode, uint8_t alignment, int32_t minimum,
                             int32_t maximum) {
  // Asked again while open: the earlier asker is cancelled as a displaced
  // prompt would be, and the window stays up for the new question.
  if (HoldsModal(this)) {
    if (zu_MenuHandler)
      zu_MenuHandler->UnqueueHide(this);
    CancelPrompt();
  }
  Editor->SetAlignment(alignment);
  Editor->SetInputMode(inputMode);
  Editor->MinValue = minimum;
  Editor->MaxValue = maximum;
  Editor->Clear();
  PasswdEditor->Clear();
  // A password asked before leaves the plain editor hidden.
  Editor->SetVisible(true);
  FocusOn(Editor);
  TakeModal(this);
  PasswdEditor->SetVisible(false);
  Prompt = prompt;
  // Both buttons: a prompt asked again from its own Cancel answer must not be
  // hidden by that button's pending hide.
  OKButton->State = 0;
  CancelButton->State = 0;
}

void Tzu_TextInputForm::AskNumber(const std::string &prompt, int32_t maximum, NumberAnswer onDone) {
  Open(prompt, 1, 2, 0, maximum);
  OnNumber = std::move(onDone);
  OnNumberTag = nullptr;
}

void Tzu_TextInputForm::AskText(const std::string &prompt, TextAnswer onDone) {
  Open(prompt, 0, 0, 0, 0);
  OnText = std::move(onDone);
  OnTextTag = nullptr;
}

void Tzu_TextInputForm::AskTextWithTag(int32_t tag, const std::string &prompt, TextTagAnswer onDone) {
  Open(prompt, 0, 0, 0, 0);
  OnText = nullptr;
  OnTextTag = std::move(onDone);
  Tag = tag;
}

void Tzu_TextInputForm::AskNumberWithTag(int32_t tag, const std::string &prompt, int32_t minimum, int32_t maximum,
                                         NumberTagAnswer onDone) {
  Open(prompt, 1, 2, minimum, maximum);
  OnNumber = nullptr;
  OnNumberTag = std::move(onDone);
  Tag = tag;
}

void Tzu_TextInputForm::ConfirmPrompt() {
  ReleaseModal(this);
  Tzu_Editor *source = Editor->Visible ? Editor : (PasswdEditor->Visible ? PasswdEditor : nullptr);
  if (!source)
    return;
  std::string text = source->Text;
  const int32_t tag = Tag;
  const bool secret = source == PasswdEditor;
  WipeEditor(*PasswdEditor);
  if (source->InputMode == 0) {
    if (auto cb = OnText)
      cb(true, text);
    if (auto cb = OnTextTag)
      cb(true, text, tag);
    if (secret)
      std::fill(text.begin(), text.end(), '\0');
    return;
  }
  const int32_t number = text.empty() ? -1 : StrToIntDef(text, -1);
  if (auto cb = OnNumber)
    cb(true, number);
  if (auto cb = OnNumberTag)
    cb(true, number, tag);
}

void Tzu_TextInputForm::CancelPrompt() {
  ReleaseModal(this);
  WipeEditor(*PasswdEditor);
  if (Editor->InputMode == 1) {
    if (auto cb = OnNumber)
      cb(false, -1);
  } else if (auto cb = OnText) {
    cb(false, std::string());
  }
}

void Tzu_TextInputForm::PressConfirm() { OKButton->LeftDown(0, 0, 0); }

void Tzu_TextInputForm::Paint() { PaintDialog(*this, Prompt); }

void Tzu_TextInputForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_TextInputForm::ModalCancel() {
  QueueHideOf(this);
  CancelPrompt();
}

} // namespace zu
