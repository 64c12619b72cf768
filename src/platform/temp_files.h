// The temporary files WriteWholeFile leaves when its process is killed
// between writing one and renaming it over the old file.
#pragma once

#include <string_view>

namespace zu {

// Removes, below the folder (a real path, at most `depth` folders deep,
// links not followed), the files named "<file>.~<pid>" whose pid is no live
// process. Answers how many were removed.
int RemoveStaleTemporaryFiles(std::string_view realFolder, int depth);

} // namespace zu
