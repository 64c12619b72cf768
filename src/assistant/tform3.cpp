#include "assistant/tform3.h"

#include "base/pstring.h"
#include "net/nettext.h"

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

} // namespace zu
