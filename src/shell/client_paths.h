// Where the start-up finds its files: the client's folder (the executable's,
// or LANYU_HOME) and the local form of a path written with backslashes.
#pragma once

#include <string>

namespace zu {

// The client's folder with a trailing backslash, as the start-up writes
// paths; set once by the main block.
const std::string &ClientFolder();
void SetClientFolder(const std::string &folder);

// A path written with backslashes, as the local file system spells it.
std::string LocalPath(const std::string &path);

// The parent folder of a folder written with a trailing backslash
// ("C:\Games\Client\" gives "C:\Games\"); empty when there is none.
std::string ParentFolder(const std::string &folder);

} // namespace zu
