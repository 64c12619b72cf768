// Small helpers for the client's own text files: line splitting, the one-byte
// mask of the scrambled ones, and paths under the current folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// The lines of a text file's bytes; CR LF, CR or LF end a line, and a last
// line without an end still counts.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The one-byte value that scrambles every character of the client's small
// text files (agreement, charset order tables, forbidden words); the same
// value restores them.
constexpr uint8_t kTextFileMask = 0x17;
std::string UnmaskTextLine(std::string_view line);

// A path under the current folder (the logs and the test settings lie
// there); an absolute path stays as it is.
std::string InCurrentFolder(const std::string &path);

} // namespace zu
