/*
 * Cuts text into lines, masks or unmasks one line, and puts relative paths under the current
 * folder. Masked files are split before their lines are unmasked, so the line ends have to be
 * stored in clear.
 */
#include "data/tables/text_files.h"

#include <filesystem>

#include "data/tables/dgl_dirtyword.h"
#include "platform/files.h"

namespace zu {

// The agreement, the charset order tables and the forbidden words share one
// mask.
static_assert(kTextFileMask == kDirtyWordMask);

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.emplace_back(bytes.substr(start, i - start));
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  }
  // A closing line end adds no empty line: "a\n" gives one line, while "a\n\nb" gives three.
  if (start < bytes.size())
    lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string UnmaskTextLine(std::string_view line) {
  std::string out(line);
  for (char &c : out)
    c = static_cast<char>(static_cast<uint8_t>(c) ^ kTextFileMask);
  return out;
}

std::string InCurrentFolder(const std::string &path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
    return path;
  // With an error code, a failed query yields an empty path instead of throwing.
  std::error_code ec;
  std::string cwd = Utf8NameToGbk(std::filesystem::current_path(ec).string());
  return IncludeTrailingPathDelimiter(cwd) + path;
}

} // namespace zu
