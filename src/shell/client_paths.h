// The start-up's access to its files: paths written with backslashes, either
// relative to the current folder (logs, test settings) or given whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// A path written with backslashes, as the local file system spells it.
std::string LocalPath(const std::string &path);

bool ShellFileExists(const std::string &path);
int64_t ShellFileSize(const std::string &path); // -1 when missing
bool ShellReadFile(const std::string &path, std::string &out);
bool ShellWriteFile(const std::string &path, std::string_view data);

// The lines of a text file's bytes; CR LF, CR or LF end a line, and a last
// line without an end still counts.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The one-byte value that scrambles the characters of the client's small
// text files (agreement, charset order tables, forbidden words); the same
// value restores them.
constexpr uint8_t kTextFileMask = 0x17;
std::string UnmaskTextLine(std::string_view line);

} // namespace zu
