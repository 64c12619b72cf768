// The plain system message box: a text, a caption and a choice of buttons,
// with GBK texts. It blocks until answered and gives the button pressed.
// Headless (or with no window system) the box is written to stderr and
// answered by the hook tests can set; without a hook, by its first button.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zu {

// Button sets.
constexpr uint32_t MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4;
// Icons (shown where the system can).
constexpr uint32_t MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
// Answers.
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

int MessageBox(std::string_view text, std::string_view caption, uint32_t flags = MB_OK);
// True while a box waits for the player's answer; safe to ask from a signal
// handler.
bool MessageBoxShowing();
// Pascal's ShowMessage: OK only, the application's title as caption.
void ShowMessage(std::string_view text);

// Answers every later box instead of asking (tests); an empty function
// restores the normal behaviour. The hook gets the GBK texts and flags.
using MessageBoxHook = std::function<int(std::string_view text, std::string_view caption, uint32_t flags)>;
void SetMessageBoxHook(MessageBoxHook hook);

} // namespace zu
