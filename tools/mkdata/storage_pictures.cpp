#include "mkdata/storage_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kGunBrass = RGB565(200, 160, 70), kGunSteel = RGB565(90, 90, 100);

// A corner ornament: two brass strokes meeting at the window's corner.
std::string GunCorner(bool right, bool bottom) {
  TDirectDrawSurface s(30, 30);
  s.Fill(0);
  const int32_t x = right ? 27 : 2, y = bottom ? 27 : 2;
  paint::Stroke(s, x, y, right ? 6 : 23, y, kGunBrass);
  paint::Stroke(s, x, y, x, bottom ? 6 : 23, kGunBrass);
  paint::Oval(s, x, y, 3, 3, kGunSteel);
  return SurfacePicture(s);
}

// The rule under the gun's name, with a bullet at its end.
std::string GunBullets() {
  TDirectDrawSurface s(200, 20);
  s.Fill(0);
  paint::Box(s, 0, 16, 180, 2, kGunBrass);
  paint::Box(s, 184, 12, 12, 6, kGunBrass);
  paint::Oval(s, 196, 15, 3, 3, kGunSteel);
  return SurfacePicture(s);
}

} // namespace

bool WriteStoragePictures(const std::string &clientFolder, std::string &error) {
  const std::filesystem::path pic = std::filesystem::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> p = {{"bullet01", GunCorner(false, false)},
                                   {"bullet02", GunCorner(true, false)},
                                   {"bullet03", GunCorner(false, true)},
                                   {"bullet04", GunCorner(true, true)},
                                   {"bullet05", GunBullets()}};
  if (!WritePackage((pic / "menu10.mrg").string(), std::move(p))) {
    error = "cannot write the gun loading pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
