/*
 * Keeps the text and follow-up of the single message box and passes each shown text to the
 * observer. A new text replaces the one before it, along with its follow-up.
 */
#include "hud/zu_messageform.h"

#include <utility>

namespace zu {

std::unique_ptr<Tzu_MessageForm> zu_MessageForm;
std::function<void(const std::string &)> Tzu_MessageForm::OnShow;

void Tzu_MessageForm::ShowText(const std::string &text) { ShowTextThen(text, nullptr); }

void Tzu_MessageForm::ShowTextThen(const std::string &text, std::function<void()> followUp) {
  text_ = text;
  followUp_ = std::move(followUp);
  visible_ = true;
  if (OnShow)
    OnShow(text);
}

void Tzu_MessageForm::OkClick() {
  // A second OK on a hidden box does nothing, so a follow-up runs at most once.
  if (!visible_)
    return;
  visible_ = false;
  // The follow-up is taken out and the member cleared before the call, because it may show the box
  // again and store a new follow-up that must survive.
  auto f = std::move(followUp_);
  followUp_ = nullptr;
  if (f)
    f();
}

// Without a message box the follow-up is dropped, not run.
void ShowMessageBox(const std::string &text, std::function<void()> followUp) {
  if (zu_MessageForm)
    zu_MessageForm->ShowTextThen(text, std::move(followUp));
  else if (Tzu_MessageForm::OnShow)
    Tzu_MessageForm::OnShow(text);
}

} // namespace zu
