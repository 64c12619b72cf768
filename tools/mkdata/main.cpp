// Generates the client's data into a folder: mkdata <data folder>
#include <cstdio>
#include <string>

#include "mkdata/fonts.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkdata <data folder> [font file]\n");
    return 2;
  }
  zu::mkdata::FontSource source;
  if (argc > 2)
    source.path = argv[2];
  std::string error;
  if (!zu::mkdata::WriteFontFiles(argv[1], source, error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
