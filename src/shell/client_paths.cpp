#include "shell/client_paths.h"

namespace zu {

namespace {
std::string &clientFolder() {
  static std::string folder = ".\\";
  return folder;
}
} // namespace

const std::string &ClientFolder() { return clientFolder(); }

void SetClientFolder(const std::string &folder) {
  std::string f = folder.empty() ? std::string(".") : folder;
  const char last = f.back();
  if (last != '\\' && last != '/')
    f.push_back('\\');
  clientFolder().swap(f);
}

std::string LocalPath(const std::string &path) {
  // TODO(platform files) resolve letter case through the platform layer.
  std::string p = path;
  for (char &c : p)
    if (c == '\\')
      c = '/';
  return p;
}

std::string ParentFolder(const std::string &folder) {
  std::string f = folder;
  while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
    f.pop_back();
  auto cut = f.find_last_of("\\/");
  if (cut == std::string::npos)
    return {};
  return f.substr(0, cut + 1);
}

} // namespace zu
