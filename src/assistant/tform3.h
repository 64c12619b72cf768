// The auto-play assistant window.
// TODO(TForm3): only the counters and the automatic-crafting box that the
// server messages touch; the window (settings, tick, hot keys) is not
// built, so nothing creates it yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TForm3 {
public:
  bool Active = false;
  bool AutoCraft = false; // the automatic-crafting check box
  int32_t SuccessCount = 0, FailureCount = 0;
  std::string SuccessLabel; // "成功：" and the count, as the system shows it
  std::string FailureLabel; // "失败：" and the count
  // Set once the window has taken its settings and item counters.
  bool SettingsLoaded = false;
  // One more success or failed step, shown on its label.
  void CountSuccess();
  void CountFailure();
  // With false: when the server's assistant switch enables the assistant,
  // the window takes its settings and counters without showing. With true:
  // the enabled window is shown or hidden.
  void ToggleHelperWindow(bool toggle);
};

extern std::unique_ptr<TForm3> Form3;

} // namespace zu
