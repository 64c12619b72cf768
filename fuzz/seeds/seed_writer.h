// Shared by the seed builders: seeds_<target> DIR writes each seed as
// DIR/<name>.
#pragma once

#include <cstdio>
#include <string>

#include "support/res_builders.h"

namespace zu::seeds {

inline int Write(const char *dir, const std::string &name, const std::string &bytes) {
  if (!test::WriteFileBytes(std::string(dir) + "/" + name, bytes)) {
    std::fprintf(stderr, "cannot write %s/%s\n", dir, name.c_str());
    return 1;
  }
  return 0;
}

} // namespace zu::seeds
