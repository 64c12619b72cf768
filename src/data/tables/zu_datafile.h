// Reading the client's data files below a root folder. Paths are written as
// the data names them (backslashes, any letter case).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zu {

// The whole file `relPath` below `root`, or nothing when it does not exist
// or cannot be read.
std::optional<std::string> ReadDataFile(const std::string &root, std::string_view relPath);
bool DataFileExists(const std::string &root, std::string_view relPath);

} // namespace zu

namespace zu {

// Shows a plain message box about a data file (a missing or unreadable table).
void ShowDataFileMessage(const std::string &text);

} // namespace zu
