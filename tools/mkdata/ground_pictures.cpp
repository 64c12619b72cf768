#include "mkdata/ground_pictures.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "mkdata/item_icons.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// The sample items that may lie on the ground.
constexpr uint16_t kGroundItems[] = {
    10001, 10002, 10003, 11001, 11002, 12001, 13001, 20001, 20002, 20003, 20004,
    20005, 30001, 30002, 30003, 40001, 40002, 44151, 50042, 24060, 40193}; // the last one: the corpse

} // namespace

std::string GroundPictureName(uint16_t itemId) {
  char name[8];
  std::snprintf(name, sizeof name, "g%04x", static_cast<unsigned>(itemId));
  return name;
}

bool WriteGroundPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries;
  for (uint16_t id : kGroundItems)
    entries.push_back({GroundPictureName(id), SampleItemIcon(id)});
  if (!WritePackage((fs::path(clientFolder) / "pic" / "add.mrg").string(), entries)) {
    error = "cannot write the ground pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
