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

constexpr uint16_t kJewelEdge = RGB565(160, 120, 60), kJewelFace = RGB565(52, 40, 34), kJewelWell = RGB565(18, 14, 12);

// The treasure box's own sheet (383 x 460): a plain wooden face. The window
// copies the band (50, 72)-(285, 130) once more below the bag view, so that
// band stays plain; the bag view's grid brings its own ground.
std::string JewelBoxSheet() {
  TDirectDrawSurface s(383, 460);
  FramedBox(s, 0, 0, 383, 460, kJewelEdge, kJewelFace);
  FramedBox(s, 4, 4, 375, 452, RGB565(110, 80, 50), kJewelFace);
  FramedBox(s, 24, 40, 335, 2, kJewelEdge, kJewelEdge);
  return SurfacePicture(s);
}

// The box's list behind its six rows (drawn at (96, 267) of the window): a
// header over the rows and the scroll track under the window's arrows.
std::string JewelBoxList() {
  TDirectDrawSurface s(174, 174);
  s.Fill(0);
  FramedBox(s, 0, 0, 174, 174, kJewelEdge, kJewelWell);
  DrawText(s, 14, 4, "盒中宝物", RGB565(230, 200, 120), 14);
  FramedBox(s, 6, 22, 150, 1, kJewelEdge, kJewelEdge);
  FramedBox(s, 159, 0, 14, 174, kJewelEdge, RGB565(40, 32, 26));
  return SurfacePicture(s);
}

} // namespace

bool WriteStoragePictures(const std::string &clientFolder, std::string &error) {
  const std::filesystem::path pic = std::filesystem::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> p = {{"bullet01", GunCorner(false, false)},
                                   {"bullet02", GunCorner(true, false)},
                                   {"bullet03", GunCorner(false, true)},
                                   {"bullet04", GunCorner(true, true)},
                                   {"bullet05", GunBullets()},
                                   {"jwbox01", JewelBoxSheet()},
                                   {"jwbox02", JewelBoxList()}};
  if (!WritePackage((pic / "menu10.mrg").string(), std::move(p))) {
    error = "cannot write the gun loading and treasure box pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
