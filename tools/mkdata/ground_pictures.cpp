#include "mkdata/ground_pictures.h"

#include <cstdio>
#include <filesystem>
#include <vector>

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

uint16_t TintOf(uint16_t id) {
  return RGB565(static_cast<uint8_t>(90 + id * 37 % 160), static_cast<uint8_t>(90 + id * 53 % 160),
                static_cast<uint8_t>(90 + id * 91 % 160));
}

// A 36 x 36 token: a dark rim around a disc of the item's colour with a
// light spot; pixels outside the rim stay 0 (transparent).
std::string Token(uint16_t id) {
  std::vector<uint16_t> pixels(36 * 36, 0);
  const uint16_t face = TintOf(id);
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x) {
      const int32_t dx = x - 18, dy = y - 19, d2 = dx * dx + dy * dy;
      uint16_t c = 0;
      if (d2 <= 11 * 11)
        c = (dx + 4) * (dx + 4) + (dy + 4) * (dy + 4) <= 9 ? RGB565(240, 240, 220) : face;
      else if (d2 <= 13 * 13)
        c = RGB565(40, 30, 20);
      pixels[static_cast<size_t>(y * 36 + x)] = c;
    }
  return test::BuildPicture16(36, 36, pixels);
}

} // namespace

std::string GroundPictureName(uint16_t itemId) {
  char name[8];
  std::snprintf(name, sizeof name, "g%04x", static_cast<unsigned>(itemId));
  return name;
}

bool WriteGroundPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries;
  for (uint16_t id : kGroundItems)
    entries.push_back({GroundPictureName(id), Token(id)});
  if (!WritePackage((fs::path(clientFolder) / "pic" / "add.mrg").string(), entries)) {
    error = "cannot write the ground pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
