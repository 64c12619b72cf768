// What the font unit needs of the shell: keeping a new text mode in the
// settings (GameSetting.ini). The shell installs it at start-up; without it
// a switch is not kept past the run.
#pragma once

#include <cstdint>
#include <functional>

namespace zu {

std::function<void(int32_t mode)> &SaveTextModeHook();

} // namespace zu
