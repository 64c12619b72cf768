#include "mkdata/ghost_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kGhostEdge = RGB565(90, 60, 30);

std::string GhostPortraitFrame() {
  TDirectDrawSurface s(130, 155);
  FramedBox(s, 0, 0, 130, 155, kGhostEdge, RGB565(40, 30, 50));
  return SurfacePicture(s);
}

// Rows 0-36 the name plate, rows 37-67 the hunger bar's frame.
std::string GhostPlates() {
  TDirectDrawSurface s(175, 67);
  FramedBox(s, 0, 0, 172, 36, kGhostEdge, RGB565(220, 200, 150));
  FramedBox(s, 0, 37, 175, 30, kGhostEdge, RGB565(60, 40, 30));
  return SurfacePicture(s);
}

std::string GhostHungerBar() {
  TDirectDrawSurface s(167, 22);
  FramedBox(s, 0, 0, 167, 22, RGB565(160, 30, 20), RGB565(230, 80, 40));
  return SurfacePicture(s);
}

} // namespace

bool WriteGhostPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries = {
      {"sghost02", GhostPortraitFrame()}, {"sghost03", GhostPlates()}, {"sghost04", GhostHungerBar()}};
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries),
                             error);
}

} // namespace zu::mkdata
