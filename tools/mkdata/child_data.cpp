/*
 * Computes two animated effects from per-pixel formulas and lays out two binary tables of
 * waypoints, then writes all of them below the client folder. The table functions append
 * little-endian fields to a string, so the order of the Put calls is the file layout.
 * WriteChildData starts each step and stops at the first write that fails.
 */
#include "mkdata/child_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "base/le.h"
#include "mkdata/glow_strips.h"
#include "mkdata/look_pictures.h"
#include "mkdata/sample.h"
#include "mkdata/travel_pictures.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// A rising column of light that narrows as the child vanishes.
std::string Glow() {
  return Strip(200, 15, GlowRamp(12, 255, 230, 150), [](int f, double x, double y) {
    // The half-width shrinks from 46 in frame 0 to 15.2 in frame 14; from frame 21 on it would be
    // negative, so a longer strip needs a smaller step.
    const double w = 46 - f * 2.2;
    const double d = std::abs(x) / w;
    const double fall = (y + 100) / 200.0;
    if (d >= 1)
      return -1.0;
    // The ring's radius grows by 4 a frame while the column narrows: in frame 5 they are 40 and
    // 35, so the column's edge cuts off the ring's sides.
    const double ring = std::abs(std::hypot(x, (y - 50) * 2.5) - (20 + f * 4)) < 4 ? 0.4 : 0.0;
    return std::min(1.0, (1 - d) * (0.3 + 0.7 * fall) + ring);
  });
}

// A whirl of wind turning a little more each frame.
std::string Wind() {
  return Strip(120, 9, GlowRamp(10, 190, 230, 255), [](int f, double x, double y) {
    const double r = std::hypot(x, y);
    if (r > 56 || r < 6)
      return -1.0;
    const double a = std::atan2(y, x) + f * 0.5 - r * 0.08;
    const double arm = std::cos(3 * a);
    // Rescales 0.55..1 to 0..1; the radius factor stays above zero because r ends at 56.
    return arm < 0.55 ? -1.0 : (arm - 0.55) / 0.45 * (1 - r / 60);
  });
}

void PutRoute(std::string &out, uint8_t segment, uint16_t city, uint16_t map, int cx, int cy, int radius) {
  PutU8(out, segment);
  PutU16LE(out, city);
  PutU16LE(out, map);
  // Twenty steps of pi/10 make one full turn, flattened to 0.6 in height; the segment number only
  // shifts the starting angle.
  for (int i = 0; i < 20; ++i) {
    const double a = i * std::numbers::pi / 10 + segment;
    PutU16LE(out, static_cast<uint16_t>(cx + radius * std::cos(a)));
    PutU16LE(out, static_cast<uint16_t>(cy + radius * std::sin(a) * 0.6));
  }
  // Closes the record at 86 bytes: 5 of header, 80 of points and this one.
  PutU8(out, 0);
}

bool WriteBytes(const fs::path &path, const std::string &bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

} // namespace

std::string ChildRouteFile() {
  std::string out;
  // The record count, which must match the number of PutRoute calls below.
  PutU16LE(out, 3);
  // City 4000 (the sample town's base): segments 2, 4 and 7 of codes 421,
  // 342 and 371.
  PutRoute(out, 2, 4000, 1001, 700, 600, 260);
  PutRoute(out, 4, 3000, 1001, 900, 700, 200);
  PutRoute(out, 7, 3000, 1001, 600, 500, 300);
  return out;
}

std::string ChildCityFile() {
  std::string out;
  PutU16LE(out, 5);
  for (int city = 0; city < 5; ++city)
    for (int k = 0; k < 100; ++k) {
      // 24 steps of pi/12 close the loop; the other points are written as zeros, so each city
      // keeps its 800 bytes.
      const bool used = city == 0 && k < 24;
      const double a = k * std::numbers::pi / 12;
      PutI32LE(out, used ? 1001 : 0);
      PutU16LE(out, used ? static_cast<uint16_t>(800 + 240 * std::cos(a)) : 0);
      PutU16LE(out, used ? static_cast<uint16_t>(600 + 150 * std::sin(a)) : 0);
    }
  return out;
}

bool WriteChildData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  const bool ok =
      WritePackage((root / "pic" / "KongFu3.mrg").string(),
                   {{"207", Glow()}, {"179", LeapRiseGlow()}, {"217", AuraPicture(0)}, {"218", AuraPicture(1)}}) &&
      WritePackage((root / "pic" / "ItemNpc2.mrg").string(), {{"wind", Wind()}}) &&
      WriteBytes(root / "dat" / "ChildLine.dat", ChildRouteFile()) &&
      WriteBytes(root / "dat" / "CityChild.dat", ChildCityFile());
  if (!ok)
    error = "cannot write the children's pictures and routes";
  return ok;
}

} // namespace zu::mkdata
