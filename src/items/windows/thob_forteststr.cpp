#include "items/windows/thob_forteststr.h"

#include "data/settings/config.h"
#include "platform/files.h"

namespace zu {

std::unique_ptr<THob_ForTeststr> Hob_ForTeststr;

std::string THob_ForTeststr::LoginFilePath() { return DataRootFolder() + "prlfile\\login.dat"; }

void THob_ForTeststr::TouchLoginFile(uint8_t kind, std::string &text) {
  (void)text;
  const std::string path = LoginFilePath();
  if (kind == 1) {
    std::string ignored;
    if (FileExists(path))
      ReadWholeFile(path, ignored);
  } else if (kind == 2) {
    // A folder that cannot be made or a file that cannot be written only
    // loses the marker; the login itself does not depend on it.
    ForceDirectories(DataRootFolder() + "prlfile");
    WriteWholeFile(path, std::string_view());
  }
}

} // namespace zu
