#include "text/textmode.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "res/zu_file.h"

namespace zu {

int32_t TextMode = 0;

bool IsSimplifiedText(bool system) {
  if (!system)
    return TextMode == 0;
  uint32_t locale = SystemLocaleId();
  return (locale & 0x3FF) == 4 && ((locale >> 10) & 0x3F) == 2;
}

} // namespace zu

namespace zu {

namespace {
std::string GameSettingPath() { return OldDataRoot + "GameSetting.ini"; }
} // namespace

void ReadChineseType() {
  TextMode = 0;
  std::string path = GameSettingPath();
  if (!FileExists(path)) {
    WriteWholeFile(path, "");
    return;
  }
  TIniFile ini(path);
  TextMode = NormalTextMode(ini.ReadInteger("ChineseTranslate", "ChineseType", 0));
}

void SaveChineseType(int32_t value) {
  std::string path = GameSettingPath();
  if (!FileExists(path))
    return;
  TIniFile ini(path);
  ini.WriteInteger("ChineseTranslate", "ChineseType", value);
}

void WriteChineseType() { SaveChineseType(TextMode); }

} // namespace zu
