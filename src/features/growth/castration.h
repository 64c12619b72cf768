// The self-castration path that some martial arts require: the opener that
// checks the own character before the warning window.
#pragma once

namespace zu {

// Refuses with "女生无法使用此功能" unless the own character is male and with
// "你已自宫过了" when it already is castrated; otherwise the warning opens.
void OpenCastrationWarning();

} // namespace zu
