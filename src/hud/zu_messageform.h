// The in-game modal message box: one OK button and a centred text. Showing
// it takes the modal lock; OK hides it, releases the lock and runs the
// follow-up given with the text.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zu {

class Tzu_MessageForm {
public:
  Tzu_MessageForm() = default;

  void ShowText(const std::string &text);
  // The same box; after OK the follow-up runs.
  void ShowTextThen(const std::string &text, std::function<void()> followUp);
  // The OK button: hides the box, releases the lock, runs the follow-up
  // (which may show the box again).
  void OkClick();

  bool Visible() const { return visible_; }
  const std::string &Text() const { return text_; }

  // Every text shown goes to this observer too (the headless run writes the
  // boxes to the error stream with it; tests read them).
  static std::function<void(const std::string &text)> OnShow;

private:
  // TODO(Tzu_MessageForm): draw the box as a Tzu_Form and take the window
  // manager's modal lock once the widget toolkit is in place.
  bool visible_ = false;
  std::string text_;
  std::function<void()> followUp_;
};

// The one message box, created with the GUI singletons.
extern std::unique_ptr<Tzu_MessageForm> zu_MessageForm;

// Shows the text in the message box when it exists (else only tells the
// observer), with an optional follow-up.
void ShowMessageBox(const std::string &text, std::function<void()> followUp = nullptr);

} // namespace zu
