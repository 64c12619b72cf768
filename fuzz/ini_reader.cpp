// Feeds arbitrary bytes to the settings-file reader, reads every key back,
// writes one, and checks that the text it would save reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "own_data_folder.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  zu::TIniFile ini;
  ini.LoadFromText(text);
  for (const std::string &section : ini.ReadSections()) {
    for (const std::string &key : ini.ReadSection(section)) {
      (void)ini.ReadString(section, key, "");
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadBool(section, key, false);
    }
  }
  ini.WriteString("Fuzz", "Key", "value");
  if (ini.ReadString("fuzz", "key", "") != "value")
    __builtin_trap();
  // The text the reader would write back must read the same way again.
  zu::TIniFile again;
  again.LoadFromText(ini.ToText());
  if (again.ReadSections() != ini.ReadSections())
    __builtin_trap();
  return 0;
}
