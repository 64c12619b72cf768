#include "assistant/tform3.h"

#include "base/pstring.h"
#include "net/nettext.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TForm3> Form3;

void TForm3::CountSuccess() {
  ++SuccessCount;
  SuccessLabel = GbToDisplayText("成功：" + IntToStr(SuccessCount));
}

void TForm3::CountFailure() {
  ++FailureCount;
  FailureLabel = "失败：" + IntToStr(FailureCount);
}

void TForm3::ToggleHelperWindow(bool toggle) {
  if (AssistantSwitch == 0)
    return;
  if (!SettingsLoaded) {
    // TODO(TForm3 settings): the assistant's settings file and item counters
    // are read here once the window is built.
    SettingsLoaded = true;
  }
  if (toggle)
    Active = !Active;
}

} // namespace zu
