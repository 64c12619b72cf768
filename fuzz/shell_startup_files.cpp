// Feeds arbitrary bytes to what the start-up reads from outside: the
// launcher's arguments (split at zero bytes), Other.dat, the agreement file
// and the charset order tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/other_dat.h"
#include "data/tables/text_files.h"
#include "own_data_folder.h"
#include "shell/login/tform2.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);

  std::vector<std::string> args;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i)
    if (i == bytes.size() || bytes[i] == '\0') {
      args.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  const zu::TCommandLine cl = zu::ParseLauncherArgs(args, "qmvt");
  for (size_t i : cl.secretArgs)
    if (i >= args.size())
      __builtin_trap();

  const zu::TOtherDat d = zu::ParseOtherDat(bytes);
  if (zu::BuildOtherDat(d.fullScreen, d.unattended).size() != 2)
    __builtin_trap();

  zu::TForm2 form;
  form.LoadAgreementBytes(bytes);

  zu::LoadCharsetOrderLines("FontAr.dat", bytes, true);
  zu::LoadCharsetOrderLines("FontAr_BIG5.dat", bytes, false);
  return 0;
}
