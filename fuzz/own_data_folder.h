// Every fuzz target runs on a data folder of its own, a fresh temporary
// folder that goes when the run ends: the client creates a missing package
// as an empty file inside its data folder (as the installed layout
// expects), and with the program's folder as the data folder each mutated
// package name from a message or a file was left beside the build.
// Include it in exactly one file of a target (it defines the target's
// initialisation hook).
// The helpers are guarded; the hook is not: in the sanitized build the
// targets compile in batches, and each target of a batch needs its own
// (renamed) hook.
#ifndef LANYU_FUZZ_OWN_DATA_FOLDER_H
#define LANYU_FUZZ_OWN_DATA_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "res/zu_file.h"

namespace zu::fuzzdata {

inline std::string &OwnDataFolder() {
  static std::string folder;
  return folder;
}

inline void RemoveOwnDataFolder() {
  if (OwnDataFolder().empty())
    return;
  std::error_code ec;
  std::filesystem::remove_all(OwnDataFolder(), ec);
}

// Makes the folder and points the client folder and the data root at it;
// false when no temporary folder could be made (the run must not go on in
// the program's folder then).
inline bool UseOwnDataFolder() {
  if (!OwnDataFolder().empty())
    return true;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "lanyu-fuzz-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data()))
    return false;
  OwnDataFolder() = pattern;
  SetClientFolder(pattern);
  InitDataRoot(pattern);
  std::atexit(RemoveOwnDataFolder);
  return true;
}

} // namespace zu::fuzzdata

#endif

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!zu::fuzzdata::UseOwnDataFolder())
    std::abort();
  return 0;
}
