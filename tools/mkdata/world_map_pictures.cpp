#include "mkdata/world_map_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mkdata/colours.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace {

// The world picture at a world-map point: an old map's paper with a coast,
// hills and rivers, continuous across the pieces, and an island in the
// northern sea, where the map names 终南 and 巫山 in blue and marks the
// region hall 9353: on the sea the blue names did not read.
uint16_t World(int32_t x, int32_t y) {
  const double cx = (x - 800) / 900.0, cy = (y - 300) / 620.0;
  const double wobble = 0.08 * std::sin(x / 90.0) + 0.06 * std::cos(y / 70.0);
  const double ix = (x - 1330) / 260.0, iy = (y + 500) / 130.0;
  const double d = std::min(cx * cx + cy * cy, ix * ix + iy * iy) + wobble;
  const int grain = static_cast<int>(Hash(x / 3, y / 3) & 15) - 8;
  if (d > 1.0) {
    const int wave = ((x + 2 * y) / 9) % 7 == 0 ? 18 : 0;
    return Rgb565(70 + grain + wave, 110 + grain + wave, 150 + grain + wave);
  }
  if (d > 0.93)
    return Rgb565(200 + grain, 180 + grain, 130 + grain);
  const double river = std::abs(std::sin(x / 160.0) * 120 + 300 - y);
  if (river < 4)
    return Rgb565(80, 120, 170);
  const double hills = std::sin(x / 37.0) * std::cos(y / 29.0);
  if (hills > 0.8)
    return Rgb565(140 + grain, 120 + grain, 90 + grain);
  return Rgb565(196 + grain, 186 + grain, 140 + grain);
}

std::string Piece(int32_t left, int32_t top, int32_t w, int32_t h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      px[static_cast<size_t>(y * w + x)] = World(left + x, top + y);
  return test::BuildPicture16(w, h, px);
}

// A round button with a triangle pointing (dx, dy): the plain face and,
// beside it, the pressed one, darker and a pixel down and right. A button
// draws and hit-tests its pressed face for a moment after a press; with no
// such face the arrow vanished, and a second press on it in that moment
// fell through to the map, which closed.
std::string ArrowButton(int dx, int dy) {
  std::vector<uint16_t> px(50 * 25, 0);
  for (int32_t face = 0; face < 2; ++face)
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 25; ++x) {
        const int32_t rx = x - 12 - face, ry = y - 12 - face;
        if (rx * rx + ry * ry > 144)
          continue;
        // Along the arrow's direction a and across it b.
        const int32_t a = rx * dx + ry * dy, b = std::abs(rx * dy - ry * dx);
        const bool tip = a > -5 && b < (7 - a) * 2 / 3 && a < 7;
        px[static_cast<size_t>(y * 50 + face * 25 + x)] =
            tip ? (face == 0 ? Rgb565(250, 230, 160) : Rgb565(210, 190, 120))
                : (face == 0 ? Rgb565(110, 70, 30) : Rgb565(80, 50, 20));
      }
  return test::BuildPicture16(50, 25, px);
}

// Two 12 x 12 frames side by side: a ring (first) and a filled dot (second).
std::string Marker(uint16_t colour) {
  std::vector<uint16_t> px(24 * 12, 0);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) {
        const int32_t r2 = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
        const bool on = f == 0 ? (r2 <= 121 && r2 >= 64) : r2 <= 121;
        if (on)
          px[static_cast<size_t>(y * 24 + f * 12 + x)] = r2 >= 81 ? Rgb565(255, 255, 255) : colour;
      }
  return test::BuildPicture16(24, 12, px);
}

// A walled city seen from above, 16 x 16.
std::string City() {
  std::vector<uint16_t> px(16 * 16, 0);
  for (int32_t y = 1; y < 15; ++y)
    for (int32_t x = 1; x < 15; ++x) {
      const bool wall = x == 1 || y == 1 || x == 14 || y == 14;
      const bool roof = x > 4 && x < 11 && y > 4 && y < 11;
      px[static_cast<size_t>(y * 16 + x)] = wall   ? Rgb565(90, 60, 40)
                                            : roof ? Rgb565(180, 40, 30)
                                                   : Rgb565(220, 200, 150);
    }
  return test::BuildPicture16(16, 16, px);
}

// A golden halo turning in eight frames of 64 x 64 side by side, added onto
// the scene around a character.
std::string Halo() {
  const int32_t fw = 64, frames = 8;
  std::vector<uint8_t> idx(static_cast<size_t>(fw * frames * fw), 0);
  for (int32_t f = 0; f < frames; ++f)
    for (int32_t k = 0; k < 12; ++k) {
      const double a = (k * 30 + f * 7.5) * M_PI / 180;
      const int32_t cx = 32 + static_cast<int32_t>(std::lround(26 * std::cos(a)));
      const int32_t cy = 32 + static_cast<int32_t>(std::lround(12 * std::sin(a)));
      for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx)
          if (dx * dx + dy * dy <= 4)
            idx[static_cast<size_t>((cy + dy) * fw * frames + f * fw + cx + dx)] = dx * dx + dy * dy <= 1 ? 2 : 1;
    }
  return test::BuildPicture8(fw * frames, fw, fw, fw, {0, Rgb565(120, 90, 10), Rgb565(250, 220, 90)}, idx);
}

} // namespace

bool WriteWorldMapPictures(const std::string &clientFolder, std::string &error) {
  const std::string root = clientFolder + "/";
  std::vector<test::MrgEntry> map = {
      {"Map031", Piece(0, 0, 800, 600)},
      {"Map030", Piece(800, 0, 800, 600)},
      {"Map024", Piece(1600, 0, 800, 600)},
      {"Map027", Piece(-400, 0, 400, 600)},
      {"Map025", Piece(0, -300, 800, 300)},
      {"Map028", Piece(0, 600, 800, 300)},
      {"Map029", Piece(800, -600, 800, 300)},
      // The page north of the middle east shows this one alone, over the
      // whole screen: it reaches down over the top of Map030.
      {"Map026", Piece(800, -300, 800, 600)},
      {"Map032", Piece(800, 600, 800, 300)},
      {"map011", ArrowButton(-1, 0)},
      {"map012", ArrowButton(1, 0)},
      {"map013", ArrowButton(0, -1)},
      {"map014", ArrowButton(0, 1)},
      {"inf005", Marker(Rgb565(230, 30, 30))},
      {"inf006", Marker(Rgb565(30, 60, 230))},
      {"fpoint", Marker(Rgb565(250, 220, 0))},
      {"Map018", City()},
  };
  test::OverlaySpec halo;
  halo.id = 1;
  halo.package = "pic\\SingleFlash.mrg";
  halo.picture = "halo";
  halo.frameTime = 90;
  halo.anchor = 2;
  halo.anchorY = -40;
  halo.name = "金光护体";
  // A named list: GCC takes the braced temporary for one that may be read
  // uninitialised.
  std::vector<test::MrgEntry> flash;
  flash.push_back({"halo", Halo()});
  if (!WritePackage(root + "pic/menu3.mrg", std::move(map)) ||
      !WritePackage(root + "pic/SingleFlash.mrg", std::move(flash)) ||
      !test::WriteFileBytes(root + "dat/SingleFlashPic.dat", test::BuildOverlayFile({halo}))) {
    error = "cannot write the world map's pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
