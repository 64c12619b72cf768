// Generates the client's sample data into a client folder:
//   mkdata <client folder> [font file]
// The tables, settings, packages and fonts go below the folder; the shared
// expansion packages go to "share" beside it.
//   mkdata --people <folder>
// paints the people's sprites once into a folder (the build does this into
// "people" beside the generator, which later runs copy).
//   mkdata --looks [file]
// lists what each item's picture shows and whose picture it is (one line
// an item: id, name in GBK, look, "own" or "alike <id>", and "unnamed" when
// no word of the name names a look).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts.h"
#include "mkdata/inventory_pictures.h"
#include "mkdata/item_icons.h"
#include "mkdata/people_sprites.h"
#include "mkdata/sample.h"

namespace {

const char kUsage[] = "usage: mkdata <client folder> [font file]\n"
                      "       mkdata --people <folder>\n"
                      "       mkdata --looks [file]\n";

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string first = argv[1];
  // An option it does not know is no folder to write into: "--help" once
  // left a data folder of that name in the working directory.
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (first.size() > 1 && first[0] == '-' && first != "--people" && first != "--looks") {
    std::fprintf(stderr, "mkdata: unknown option %s\n%s", first.c_str(), kUsage);
    return 2;
  }
  std::string error;
  // Folders are named from the working directory; some writers go through
  // the client's file layer, which would take a relative path from the
  // client's own folder.
  auto absolute = [](const char *folder) { return std::filesystem::absolute(folder).string(); };
  if (first == "--people") {
    if (argc < 3 || !zu::mkdata::PaintPeople(absolute(argv[2]), error)) {
      std::fprintf(stderr, "mkdata: %s\n", argc < 3 ? "--people needs a folder" : error.c_str());
      return 1;
    }
    return 0;
  }
  if (first == "--looks") {
    std::vector<zu::ItemRecordFields> items3, items4;
    zu::mkdata::SampleItemTables(items3, items4);
    items3.insert(items3.end(), items4.begin(), items4.end());
    const std::string report = zu::mkdata::ItemLookReport(items3, zu::mkdata::SampleItemIconNumbers());
    if (argc < 3)
      return std::fputs(report.c_str(), stdout) < 0 ? 1 : 0;
    return zu::mkdata::WriteDataFile(argv[2], report, error) ? 0 : 1;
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
