/*
 * Runs four password entries and one button as a single form. Enter and Tab move the focus index
 * through the entries; the button, or Enter on the last entry, leads to OkClick, which upper-cases
 * the texts, checks them and either raises an error picture or passes them to the stage and the
 * message sender. The errorShown flag steers both drawing and input until a later Paint finds the
 * picture expired. Nothing here clears sent, so a form submits once.
 */
#include "shell/login/zu_darkcodeform.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "net/requests/zu_msgsender.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tzu_DarkCodeForm> zu_DarkCodeForm;

bool IsAcceptableCode(const std::string &text) {
  if (text.empty())
    return false;
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x80) {
      // The second byte is skipped unchecked. A lead byte at the very end moves i one past the
      // size, which the loop test with < tolerates.
      i += 2;
      continue;
    }
    if (c <= 32)
      return false;
    ++i;
  }
  return true;
}

// Equality is tested first, so "ABC" against "ABCD" reports PasswordsDiffer although both are too
// short. After that, testing one of each pair covers both. Lengths are in bytes: three double-byte
// characters already meet the minimum of 6.
TDarkCodeError CheckDarkCodes(const std::array<std::string, 4> &e) {
  if (e[0] != e[1])
    return TDarkCodeError::PasswordsDiffer;
  if (e[2] != e[3])
    return TDarkCodeError::CodesDiffer;
  if (e[0].size() < 6 || e[0].size() > 10 || !IsAcceptableCode(e[0]))
    return TDarkCodeError::PasswordScope;
  if (e[2].size() < 6 || e[2].size() > 10 || !IsAcceptableCode(e[2]))
    return TDarkCodeError::CodeScope;
  return TDarkCodeError::None;
}

// The names are spelled out because the simplified one is not always the other plus "s":
// "dpsscope" becomes "dpsscops". None gives an empty name.
std::string DarkCodeErrorPicture(TDarkCodeError e, bool simplified) {
  switch (e) {
  case TDarkCodeError::PasswordsDiffer:
    return simplified ? "pserrs" : "pserr";
  case TDarkCodeError::CodesDiffer:
    return simplified ? "dpserrs" : "dpserr";
  case TDarkCodeError::PasswordScope:
    return simplified ? "psscopes" : "psscope";
  case TDarkCodeError::CodeScope:
    return simplified ? "dpsscops" : "dpsscope";
  default:
    return std::string();
  }
}

Tzu_DarkCodeForm::Tzu_DarkCodeForm() {
  SetBounds(100, 5, 591, 588);
  Picture = ModePicture("xchgps");
  OKButton = new Tzu_Button(this);
  OKButton->SetBounds(482, 507, 48, 20);
  OKButton->Picture = ModePicture("log011");
  OKButton->OnClick = [this] { OkClick(); };
  for (int n = 0; n < 4; ++n) {
    auto *e = new Tzu_PasswdEditor(this);
    SetupLoginEntry(*e, 260, 95 + 60 * n, 146, 26, kEntryMax);
    // The handlers do not pass on which entry fired; EnterKey and TabKey work from focus instead.
    e->OnEnter = [this](uint16_t &, TShiftState) { EnterKey(); };
    e->OnTab = [this](uint16_t &, TShiftState) { TabKey(); };
    Entries[static_cast<std::size_t>(n)] = e;
  }
}

Tzu_DarkCodeForm::~Tzu_DarkCodeForm() {
  // If something other than the global pointer deletes the form, the pointer must let go here, or
  // it would later delete the same object again.
  if (zu_DarkCodeForm.get() == this)
    zu_DarkCodeForm.release();
}

void Tzu_DarkCodeForm::Paint() {
  // Expiry comes before the test, so the frame that finds the time run out already draws the
  // window. Render calls Paint first for the same reason: its own checks of errorShown then agree
  // with what was drawn.
  ExpireError();
  if (errorShown) {
    int32_t pic = GuiCanvas().PictureIndex(DarkCodeErrorPicture(error, IsSimplifiedText(false)));
    // Centres a 400 by 110 area. With the constructor's bounds that is 100 + 191 / 2 = 195 across
    // and 5 + 478 / 2 = 244 down.
    GuiCanvas().DrawPicture(pic, true, Left + (Width - 400) / 2, Top + (Height - 110) / 2);
    return;
  }
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
}

void Tzu_DarkCodeForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Hovered where the picture shown has a pixel under the mouse (the error
  // picture is tested at the window's corner).
  const int32_t pic =
      errorShown ? GuiCanvas().PictureIndex(DarkCodeErrorPicture(error, IsSimplifiedText(false))) : Picture;
  if (GuiCanvas().PictureHitTest(pic, handler.MouseX - Left, handler.MouseY - Top))
    handler.Hover = this;
  if (!errorShown)
    RenderChildren(handler);
}

void Tzu_DarkCodeForm::Type(int entry, const std::string &typed) {
  Tzu_PasswdEditor *e = Entries.at(static_cast<std::size_t>(entry));
  // Typed text is appended to what the entry holds, up to kEntryMax bytes. An index outside 0..3
  // throws from at().
  e->SetText(AppendWithinLimit(e->Text, typed, kEntryMax));
}

const std::string &Tzu_DarkCodeForm::EntryText(int entry) const {
  return Entries.at(static_cast<std::size_t>(entry))->Text;
}

void Tzu_DarkCodeForm::FocusEntry(int entry) {
  focus = entry;
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(Entries.at(static_cast<std::size_t>(entry)));
  else
    SetVisible(true);
}

void Tzu_DarkCodeForm::EnterKey() {
  if (focus < 3)
    FocusEntry(focus + 1);
  else
    OkClick();
}

// Tab wraps from the last entry to the first, where Enter would submit.
void Tzu_DarkCodeForm::TabKey() { FocusEntry(focus < 3 ? focus + 1 : 0); }

void Tzu_DarkCodeForm::FocusFirstEntry() {
  // Focusing the first entry brings the window up.
  FocusEntry(0);
}

void Tzu_DarkCodeForm::ExpireError() {
  if (errorShown && TicksBetween(errorTime, zu_NowTime) > 2000)
    errorShown = false;
}

void Tzu_DarkCodeForm::OkClick() {
  if (sent || errorShown)
    return; // while the error picture covers it, the window takes no press
  std::array<std::string, 4> upper;
  // Upper-casing comes before the comparison, so "abc123" and "ABC123" count as the same entry,
  // and the upper-cased form is what gets sent.
  for (std::size_t i = 0; i < 4; ++i)
    upper[i] = UpperCase(EntryText(static_cast<int>(i)));
  TDarkCodeError e = CheckDarkCodes(upper);
  if (e != TDarkCodeError::None) {
    error = e;
    errorShown = true;
    errorTime = zu_NowTime;
    return;
  }
  // From here on further presses return at the top, so the request goes out once.
  sent = true;
  if (zu_StageCtrl) {
    // One text of each pair is enough, since the checks have shown the two to be equal.
    zu_StageCtrl->SetSecondCodeEntry(upper[0]);
    zu_StageCtrl->SetSecondCode(upper[2]);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendSetSecondCode(upper[0], upper[2]);
}

} // namespace zu
