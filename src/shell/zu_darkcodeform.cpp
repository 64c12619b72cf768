/*
 * Handles a form of four entries: a password typed twice, then a second code typed twice. OkClick
 * upper-cases copies of the entries and lets CheckDarkCodes judge them; it then either shows an
 * error or hands both values to the stage controller and the message sender. While an error shows,
 * OkClick does nothing, so ExpireError has to be called again and again for the form to take a
 * press.
 */
#include "shell/zu_darkcodeform.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "net/zu_msgsender.h"
#include "shell/zu_loginform.h"
#include "shell/zu_stage.h"

namespace zu {

std::unique_ptr<Tzu_DarkCodeForm> zu_DarkCodeForm;

bool IsAcceptableCode(const std::string &text) {
  if (text.empty())
    return false;
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<uint8_t>(text[i]);
    // A byte of 0x80 or above is taken as the first of two, and the second is skipped unchecked. A
    // lone one at the end still passes.
    if (c >= 0x80) {
      i += 2;
      continue;
    }
    if (c <= 32)
      return false;
    ++i;
  }
  return true;
}

TDarkCodeError CheckDarkCodes(const std::array<std::string, 4> &e) {
  // Mismatches are reported before bad lengths. Once both pairs are equal, testing one entry of
  // each is enough. Lengths count bytes, so three double-byte characters reach the minimum of 6.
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

void Tzu_DarkCodeForm::Type(int entry, const std::string &typed) {
  auto &e = entries.at(static_cast<std::size_t>(entry));
  e = AppendWithinLimit(e, typed, kEntryMax);
}

void Tzu_DarkCodeForm::EnterKey() {
  if (focus < 3)
    ++focus;
  else
    OkClick();
}

void Tzu_DarkCodeForm::TabKey() { focus = focus < 3 ? focus + 1 : 0; }

void Tzu_DarkCodeForm::FocusFirstEntry() {
  // TODO(Tzu_MenuHandler.SetFocus): focus the first entry's widget.
  focus = 0;
  visible = true;
}

void Tzu_DarkCodeForm::ExpireError() {
  // The error still shows at exactly 2000 ticks and goes at 2001.
  if (errorShown && TicksBetween(errorTime, zu_NowTime) > 2000)
    errorShown = false;
}

void Tzu_DarkCodeForm::OkClick() {
  if (sent || errorShown)
    return; // while the error picture covers it, the window takes no press
  std::array<std::string, 4> upper;
  for (std::size_t i = 0; i < 4; ++i)
    upper[i] = UpperCase(entries[i]);
  TDarkCodeError e = CheckDarkCodes(upper);
  if (e != TDarkCodeError::None) {
    error = e;
    errorShown = true;
    errorTime = zu_NowTime;
    return;
  }
  // Set before the values go out, so a further press returns at the top and sends nothing.
  sent = true;
  if (zu_StageCtrl) {
    zu_StageCtrl->SetSecondCodeEntry(upper[0]);
    zu_StageCtrl->SetSecondCode(upper[2]);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendSetSecondCode(upper[0], upper[2]);
}

} // namespace zu
