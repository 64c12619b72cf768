// The player's choice between simplified and traditional characters, asked
// all over the client through IsSimplifiedText.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// 0 simplified display (the default), 1 traditional. Stored as ChineseType in
// GameSetting.ini (read and written by the settings, shell/settings/config.h). Any
// other stored value counts as 0: NormalTextMode folds
// it before it is kept, so the glyph set, the renderer and every
// IsSimplifiedText answer agree.
extern int32_t TextMode;

inline constexpr int32_t NormalTextMode(int32_t value) { return value == 1 ? 1 : 0; }

// With false: true when TextMode is 0 (simplified display). With true: true
// when the system locale is Chinese (Simplified), primary language 4 and
// sublanguage 2; decided once, it does not change while the client runs.
bool IsSimplifiedText(bool system);

// A picture's name for the characters on display: a picture with text in it
// has a simplified twin, named with a trailing "s".
std::string TextModePictureName(const std::string &name);

} // namespace zu
