/*
 * Runs the four common dialogs, from the question to the answer callback. An Ask or Show call
 * stores the text and the callback and takes the modal state; a button's OnClick then releases
 * that state and calls the stored callback. A dialog displaced by another one goes through
 * ModalCancel, which queues the hide and, except in the message box, also answers "no". The
 * helpers at the top do nothing while there is no menu handler. Each destructor clears its global
 * only if that global still points to the object being destroyed.
 */
#include "hud/tzu_dialogs.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"

namespace zu {

Tzu_MessageForm *zu_MessageForm = nullptr;
Tzu_OKCancelForm *zu_OKCancelForm = nullptr;
TRav_OKCancelForm *Rav_OKCancelForm = nullptr;
Tzu_TextInputForm *zu_TextInputForm = nullptr;

namespace {

// The caller sets OnClick afterwards; position is relative to the owner, and the size is the same
// for all the yes and no buttons.
Tzu_ModalButton *MakeButton(Tzu_Form *owner, int32_t x, int32_t y, const char *picture) {
  auto *b = new Tzu_ModalButton(owner);
  b->SetBounds(x, y, 48, 20);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

// All four dialogs share the screen position 300, 200 and differ only in size and background.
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

// A dialog's face: its background picture, then its text in place.
void PaintDialog(const Tzu_Form &w, const std::string &text) {
  GuiCanvas().DrawPicture(w.Picture, true, w.Left, w.Top);
  DrawDialogText(w, text, 160);
}

} // namespace

// Each missing byte moves the text by 4 pixels, half of an 8-pixel character. 10 bytes start at 18
// + 4 * 10 = 58 and end at 138, which leaves 40 pixels free on either side of the column. An empty
// text gives 98, the middle.
TPoint DialogTextOffset(const std::string &text) {
  const int32_t n = static_cast<int32_t>(text.size());
  return {n < 20 ? 18 + 4 * (20 - n) : 18, 24};
}

void DrawDialogText(const Tzu_GrBasic &window, const std::string &text, int32_t wrapWidth) {
  const TPoint off = DialogTextOffset(text);
  GuiCanvas().DrawText(kFontSmall, window.Left + off.X, window.Top + off.Y, 0, 0x0841, 0, wrapWidth, 18, text, true);
}

// ---- Tzu_CloseButton ----

Tzu_CloseButton::Tzu_CloseButton(Tzu_GrBasic *owner) : Tzu_Button(owner) { Cursor = 9; }

// The hide is decided while painting: once ReleaseAfterPress reports the release, the parent
// window is queued for hiding, unless the window has cleared HideOwnerOnRelease.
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

// The null follow-up also replaces one left over from an earlier message, which would otherwise
// run when this message is closed.
void Tzu_MessageForm::ShowText(const std::string &text) { ShowTextThen(text, nullptr); }

void Tzu_MessageForm::ShowTextThen(const std::string &text, std::function<void()> onClose) {
  Caption = text;
  TakeModal(this);
  if (zu_MenuHandler)
    zu_MenuHandler->QueueShow(this);
  OnClose = std::move(onClose);
}

void Tzu_MessageForm::CloseClick() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, false);
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFocus(nullptr);
  }
  // A copy is called because ShowTextThen assigns OnClose; calling the member itself would let the
  // follow-up replace the function that is still running.
  if (OnClose) {
    auto follow = OnClose; // the follow-up may show the next message
    follow();
  }
}

void Tzu_MessageForm::Paint() { PaintDialog(*this, Caption); }

void Tzu_MessageForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// The follow-up does not run on this path, unlike a press of OK.
void Tzu_MessageForm::ModalCancel() { QueueHideOf(this); }

// ---- Tzu_OKCancelForm ----

Tzu_OKCancelForm::Tzu_OKCancelForm() {
  SetupWindow(*this, 194, 133, "add009");
  UseFrameStyle3();
  OKButton = MakeButton(this, 30, 89, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton(this, 112, 89, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tzu_OKCancelForm::~Tzu_OKCancelForm() {
  if (zu_OKCancelForm == this)
    zu_OKCancelForm = nullptr;
}

// Also switches the answers to OnAnswer; the last of SetTag and SetTextTag to run decides which
// callback is used.
void Tzu_OKCancelForm::SetTag(int32_t tag) {
  Tag = tag;
  TagMode = 1;
}

// Counterpart of SetTag: TagMode 0 sends the answers to OnTextAnswer.
void Tzu_OKCancelForm::SetTextTag(const std::string &tagText) {
  TextTag = tagText;
  TagMode = 0;
}

// Expects the tag to be set already; both Ask methods store their callback after this returns.
void Tzu_OKCancelForm::BeginAsk(const std::string &question) {
  FocusOn(OKButton);
  TakeModal(this);
  Question = question;
}

void Tzu_OKCancelForm::AskWithTag(int32_t tag, const std::string &question, IntAnswer onAnswer) {
  // Back to normal: drops the hide a just-pressed button would still do.
  OKButton->State = 0;
  CancelButton->State = 0;
  SetTag(tag);
  BeginAsk(question);
  OnAnswer = std::move(onAnswer);
}

void Tzu_OKCancelForm::AskWithTextTag(const std::string &tagText, const std::string &question, TextAnswer onAnswer) {
  // Same reset as in AskWithTag. It matters most when an answer callback asks the next question at
  // once, while the pressed button still has its hide pending.
  OKButton->State = 0;
  CancelButton->State = 0;
  SetTextTag(tagText);
  BeginAsk(question);
  OnTextAnswer = std::move(onAnswer);
}

void Tzu_OKCancelForm::Confirm() {
  // The modal state is released before the callback runs, so a callback that asks again takes it
  // anew and does not lose it afterwards.
  ReleaseModal(this);
  // TODO(Tzu_SceneCtrl, Tzu_NoteForm): while a mini-game runs the answer is
  // no, with the system line "请先离开小游戏".
  const bool answer = true;
  // The callback is copied first, because a new question asked inside it overwrites the stored
  // one.
  if (TagMode == 1) {
    if (auto cb = OnAnswer)
      cb(answer, Tag);
  } else if (auto cb = OnTextAnswer) {
    cb(answer, TextTag);
  }
}

// With an integer tag the "no" carries that tag; in text mode it carries an empty string, so a
// text callback must look at ok before it uses the tag.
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

// No button was pressed here, so the hide has to be queued explicitly before the "no" goes out.
void Tzu_OKCancelForm::ModalCancel() {
  QueueHideOf(this);
  Cancel();
}

// ---- TRav_OKCancelForm ----

TRav_OKCancelForm::TRav_OKCancelForm() {
  SetupWindow(*this, 194, 133, "add009");
  OKButton = MakeButton(this, 25, 85, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton(this, 107, 85, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

TRav_OKCancelForm::~TRav_OKCancelForm() {
  if (Rav_OKCancelForm == this)
    Rav_OKCancelForm = nullptr;
}

// Starts the countdown at the current clock time. With 0 seconds there is no countdown, because
// Render skips it while RemainingSeconds is 0. ShowSeconds is left as it is: a caller that wants
// the number drawn sets it, and the timeout clears it.
void TRav_OKCancelForm::AskTimed(int32_t tag, const std::string &question, int32_t seconds, IntAnswer onAnswer) {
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
  // TODO(Tzu_SceneCtrl, Tzu_NoteForm): refused while a mini-game runs.
  if (auto cb = OnAnswer)
    cb(true, Tag);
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

// Drives the countdown from the frame loop, so the time is checked only when the dialog is
// rendered, and only while it is visible.
void TRav_OKCancelForm::Render(Tzu_MenuHandler &handler) {
  if (Visible && RemainingSeconds != 0) {
    // Recomputed from the start time about once a second, so slow frames do
    // not stretch the countdown.
    const int64_t elapsed = TicksBetween(StartTime, zu_NowTime);
    // UpdateCount limits the work to one step per second passed. With 5 seconds, the first step
    // still gives 5, the one after 1000 ms gives 4, and the one just after 5000 ms gives 5 - 5 =
    // 0. After a long frame the steps catch up one per frame, but each already computes the right
    // value.
    if (int64_t{UpdateCount} * 1000 < elapsed && RemainingSeconds > 0) {
      RemainingSeconds = static_cast<int32_t>(std::max<int64_t>(InitialSeconds - elapsed / 1000, 0));
      ++UpdateCount;
    }
    // The timeout presses the Cancel button instead of calling Cancel directly, so it takes the
    // same path as a click. RemainingSeconds stays 0 afterwards, which keeps the outer test false
    // and stops a second press.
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

Tzu_TextInputForm::Tzu_TextInputForm() {
  SetupWindow(*this, 194, 195, "add001");
  UseFrameStyle3();
  OKButton = MakeButton(this, 30, 149, "yes001");
  OKButton->OnClick = [this] { ConfirmPrompt(); };
  CancelButton = MakeButton(this, 112, 149, "yes002");
  CancelButton->OnClick = [this] { CancelPrompt(); };
}

Tzu_TextInputForm::~Tzu_TextInputForm() {
  if (zu_TextInputForm == this)
    zu_TextInputForm = nullptr;
}

void Tzu_TextInputForm::BeginAsk(const std::string &prompt) {
  // TODO(Tzu_Editor): empty both editors and focus the plain one; the focus
  // on the window shows it and brings it to the top meanwhile.
  FocusOn(this);
  TakeModal(this);
  Prompt = prompt;
  OKButton->State = 0;
}

// InputMode decides which of the two callbacks CancelPrompt uses, so it is set together with the
// matching callback; one left from the other mode is not called.
void Tzu_TextInputForm::AskText(const std::string &prompt, TextAnswer onDone) {
  InputMode = 0;
  MaxValue = 0;
  OnText = std::move(onDone);
  BeginAsk(prompt);
}

void Tzu_TextInputForm::AskNumber(const std::string &prompt, int32_t maximum, NumberAnswer onDone) {
  InputMode = 1;
  MaxValue = maximum;
  OnNumber = std::move(onDone);
  BeginAsk(prompt);
}

void Tzu_TextInputForm::ConfirmPrompt() {
  ReleaseModal(this);
  // TODO(Tzu_Editor): answer with the visible editor's text (or number).
}

// A cancelled number prompt answers with -1 and a cancelled text prompt with an empty string, both
// with ok false.
void Tzu_TextInputForm::CancelPrompt() {
  ReleaseModal(this);
  if (InputMode == 1) {
    if (auto cb = OnNumber)
      cb(false, -1);
  } else if (auto cb = OnText) {
    cb(false, std::string());
  }
}

void Tzu_TextInputForm::Paint() { PaintDialog(*this, Prompt); }

void Tzu_TextInputForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// As in the question dialogs, the hide is queued here because no button does it, and the asker
// still gets its "no".
void Tzu_TextInputForm::ModalCancel() {
  QueueHideOf(this);
  CancelPrompt();
}

} // namespace zu
