/*
 * Finds the on-disk spelling of a path by walking it from the left and scanning a folder whenever
 * a component is not there as written. For "Data\Pic.bin" with a folder "data" but no such
 * picture, the answer is "data/Pic.bin".
 */
#include "res/paths.h"

#include <filesystem>
#include <system_error>

namespace zu {

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only A to Z are folded; bytes of multibyte characters above 127 must match exactly.
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x | 0x20);
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y | 0x20);
    if (x != y)
      return false;
  }
  return true;
}

std::string ResolveDataPath(const std::string &path) {
  namespace fs = std::filesystem;
  std::string p = path;
  for (char &c : p)
    if (c == '\\')
      c = '/';
  std::error_code ec;
  if (fs::exists(p, ec))
    return p;
  // Walk the components, replacing each by its existing spelling.
  std::string out;
  size_t i = 0;
  if (!p.empty() && p[0] == '/') {
    out = "/";
    i = 1;
  }
  // Turns false at the first component with no match; the rest are then appended as written
  // without further folder scans.
  bool exists = true;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos)
      j = p.size();
    std::string comp = p.substr(i, j - i);
    if (!comp.empty()) {
      std::string next = out + comp;
      if (exists && !fs::exists(next, ec)) {
        bool found = false;
        const fs::path dir = out.empty() ? fs::path(".") : fs::path(out);
        // If several names differ only in case, the first one the iterator meets wins.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
          const std::string name = it->path().filename().string();
          if (SameTextAscii(name, comp)) {
            next = out + name;
            found = true;
            break;
          }
        }
        exists = found;
      }
      out = next;
      if (j < p.size())
        out += '/';
    } else if (j < p.size() && !out.empty() && out.back() != '/') {
      out += '/';
    }
    i = j + 1;
  }
  return out;
}

} // namespace zu
