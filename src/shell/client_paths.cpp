/*
 * Turns each path into forward slashes through LocalPath before touching the disk, and reports
 * file failures by return value. The text helpers work only on bytes already in memory.
 */
#include "shell/client_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zu {

std::string LocalPath(const std::string &path) {
  // TODO(platform files) resolve letter case through the platform layer.
  std::string p = path;
  for (char &c : p)
    if (c == '\\')
      c = '/';
  return p;
}

bool ShellFileExists(const std::string &path) {
  // With an error code passed in, a failed lookup gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(LocalPath(path), ec);
}

int64_t ShellFileSize(const std::string &path) {
  std::error_code ec;
  auto n = std::filesystem::file_size(LocalPath(path), ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

bool ShellReadFile(const std::string &path, std::string &out) {
  // Cleared before opening, so a failed open leaves no old content; an empty file also gives an
  // empty string, but with true.
  out.clear();
  std::ifstream f(LocalPath(path), std::ios::binary);
  if (!f)
    return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

bool ShellWriteFile(const std::string &path, std::string_view data) {
  std::ofstream f(LocalPath(path), std::ios::binary | std::ios::trunc);
  if (!f)
    return false;
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(f);
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.emplace_back(bytes.substr(start, i - start));
      // Skips the LF of a CR LF pair, which would otherwise add an empty line: "a\r\n\r\nb" gives
      // "a", "", "b".
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < bytes.size())
    lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string UnmaskTextLine(std::string_view line) {
  std::string out(line);
  // XOR is its own inverse: 0x41 becomes 0x56, and a second pass restores 0x41.
  for (char &c : out)
    c = static_cast<char>(static_cast<uint8_t>(c) ^ kTextFileMask);
  return out;
}

} // namespace zu
