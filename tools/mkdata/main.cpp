// Generates the client's sample data into a client folder:
//   mkdata <client folder> [font file]
// The tables, settings, packages and fonts go below the folder; the shared
// expansion packages go to "share" beside it.
//   mkdata --people <folder>
// paints the people's sprites once into a folder (the build does this into
// "people" beside the generator, which later runs copy).
#include <cstdio>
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
  if (std::string(argv[1]) == "--people") {
    if (argc < 3 || !zu::mkdata::PaintPeople(argv[2], error)) {
      std::fprintf(stderr, "mkdata: %s\n", argc < 3 ? "--people needs a folder" : error.c_str());
      return 1;
    }
    return 0;
  }
  if (!zu::mkdata::WriteSampleData(argv[1], error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  zu::mkdata::FontSource source;
  if (argc > 2)
    source.path = argv[2];
  if (!zu::mkdata::WriteFontFiles(argv[1], source, error)) {
    std::fprintf(stderr, "mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
