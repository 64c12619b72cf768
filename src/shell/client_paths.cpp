#include "shell/client_paths.h"

namespace zu {

std::string LocalPath(const std::string &path) {
  // TODO(platform files) resolve letter case through the platform layer.
  std::string p = path;
  for (char &c : p)
    if (c == '\\')
      c = '/';
  return p;
}

} // namespace zu
