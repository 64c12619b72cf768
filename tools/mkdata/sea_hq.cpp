#include "mkdata/sea_hq.h"

#include <filesystem>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// Light paper around a dark list: the window writes its rows and mode in
// white and yellow on the list and the coordinates in dark blue below it.
std::string SeaEditFace() {
  TDirectDrawSurface s(260, 350);
  FramedBox(s, 0, 0, 260, 350, RGB565(120, 90, 50), RGB565(222, 206, 170));
  FramedBox(s, 4, 4, 252, 342, RGB565(160, 128, 80), RGB565(222, 206, 170));
  FramedBox(s, 28, 18, 176, 256, RGB565(150, 110, 50), RGB565(20, 44, 70));
  DrawText(s, 36, 22, "布置总坛", RGB565(200, 220, 240), 12);
  return SurfacePicture(s);
}

} // namespace

bool WriteSeaHqPictures(const std::string &clientFolder, std::string &error) {
  const std::filesystem::path path = std::filesystem::path(clientFolder) / "pic" / "menu10.mrg";
  // The add-mode button in the simplified-text key (the plain one comes with
  // the organisation's windows).
  if (!WritePackage(path.string(), {{"seaedit", SeaEditFace()}, {"org015s", Button(48, 20, "新增")}})) {
    error = "cannot write the sea headquarters' pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
