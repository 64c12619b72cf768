// Generates the client's sample data into a client folder:
//   mkdata <client folder> [font file]
// The tables, settings, packages and fonts go below the folder; the shared
// expansion packages go to "share" beside it.
//   mkdata --people <folder>
// paints the people's sprites once into a folder (the build does this into
// "people" beside the generator, which later runs copy).
#include <cstdio>
#include <filesystem>
#include <string>

#include "fonts.h"
#include "mkdata/people_sprites.h"
#include "mkdata/sample.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkdata <client folder> [font file]\n");
    return 2;
  }
  std::string error;
  // Folders are named from the working directory; some writers go through
  // the client's file layer, which would take a relative path from the
  // client's own folder.
  auto absolute = [](const char *folder) { return std::filesystem::absolute(folder).string(); };
  if (std::string(argv[1]) == "--people") {
    if (argc < 3 || !zu::mkdata::PaintPeople(absolute(argv[2]), error)) {
      std::fprintf(stderr, "mkdata: %s\n", argc < 3 ? "--people needs a folder" : error.c_str());
      return 1;
    }
    return 0;
  }
  const std::string folder = absolute(argv[1]);
  if (!zu::mkdata::WriteSampleData(folder, error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  zu::mkdata::FontSource source;
  if (argc > 2)
    source.path = argv[2];
  if (!zu::mkdata::WriteFontFiles(folder, source, error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
