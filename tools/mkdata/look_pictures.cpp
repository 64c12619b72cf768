/*
 * Computes the aura, face, board and icon pictures pixel by pixel from short formulas, reading no
 * artwork. AuraPicture turns one formula per part into a strip of frames, and WriteLookPictures
 * uses part 4 of it for its overlay. LookMenuPictures only hands its pictures back by name and
 * leaves the packing to its caller, whereas WriteLookPictures builds and writes two packages
 * itself. No mutable state is shared, so the calls may come in any order.
 */
#include "mkdata/look_pictures.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "mkdata/glow_strips.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

// Each formula gives a strength from 0 to 1 inside its shape and -1.0 outside it. A part without a
// branch of its own, 2 included, falls through to the flare at the end.
std::string AuraPicture(int part) {
  // Part 0 a golden ring that widens, part 1 rays turning inside it, part 2
  // a blue flare that fades.
  if (part == 0)
    return Strip(200, 29, GlowRamp(12, 255, 210, 90), [](int f, double x, double y) {
      // Scaling y flattens the circle into an ellipse. In the last frame, f = 28, the ring's
      // radius is 92.8, so with its 6 pixels of falloff it stays within 100 of the centre, at 0.3
      // of its strength.
      const double r = std::hypot(x, y * 1.6);
      const double ring = 20 + f * 2.6;
      const double d = std::abs(r - ring);
      return d <= 6 ? (1 - d / 6) * (1 - f / 40.0) : -1.0;
    });
  if (part == 1)
    return Strip(200, 22, GlowRamp(12, 255, 160, 60), [](int f, double x, double y) {
      const double r = std::hypot(x, y);
      if (r > 90 || r < 10)
        return -1.0;
      const double a = std::atan2(y, x) + f * 0.2;
      // The absolute cosine of 4a peaks eight times a turn, giving eight rays; the 12th power
      // narrows them, and the cut at 0.2 leaves each about 14 degrees wide.
      const double ray = std::pow(std::abs(std::cos(4 * a)), 12);
      return ray > 0.2 ? ray * (1 - r / 90) : -1.0;
    });
  if (part == 4) // the seventh timed overlay: 13 frames of 150 x 150
    return Strip(150, 13, GlowRamp(12, 120, 255, 160), [](int f, double x, double y) {
      const double r = std::hypot(x, y);
      const double ring = 12 + f * 4.5;
      const double d = std::abs(r - ring);
      return d <= 8 ? (1 - d / 8) * (1 - f / 16.0) : -1.0;
    });
  if (part == 3) // the worn aura of special looks: 11 frames of 150 x 150
    return Strip(150, 11, GlowRamp(12, 200, 120, 255), [](int f, double x, double y) {
      const double r = std::hypot(x, (y - 20) * 2.5);
      // The sine completes one period in 11 frames, so the strip loops without a jump while the
      // radius swings between about 27 and 33.
      const double ring = 30 + 3 * std::sin(f * std::numbers::pi / 5.5);
      const double d = std::abs(r - ring);
      return d <= 5 ? 1 - d / 5 : -1.0;
    });
  return Strip(240, 25, GlowRamp(12, 120, 200, 255), [](int f, double x, double y) {
    // Counting from f + 1 keeps the first frame from being empty: the reach grows from 4.4 to 110.
    const double t = (f + 1) / 25.0;
    const double r = std::hypot(x, y * 1.3);
    const double reach = 110 * t;
    return r <= reach ? (1 - r / 110) * (1 - t * 0.7) : -1.0;
  });
}

namespace {

// Four frames of 88 x 88 side by side: a round face that nods, smiling or
// frowning.
std::string Face(bool well) {
  TDirectDrawSurface s(352, 88);
  const uint16_t skin = well ? RGB565(250, 210, 120) : RGB565(170, 170, 200);
  for (int f = 0; f < 4; ++f) {
    const int cx = 88 * f + 44, cy = 44 + (f % 2 ? 3 : 0);
    for (int y = 0; y < 88; ++y)
      for (int x = 88 * f; x < 88 * f + 88; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d < 34)
          s.SetPixel(x, y, d > 31 ? RGB565(90, 60, 30) : skin);
      }
    s.FillRect(TRect{cx - 14, cy - 10, cx - 8, cy - 4}, RGB565(30, 20, 10));
    s.FillRect(TRect{cx + 8, cy - 10, cx + 14, cy - 4}, RGB565(30, 20, 10));
    const int mouth = well ? 12 : 18;
    for (int x = -12; x <= 12; ++x) {
      const int y = cy + mouth + (well ? x * x / 24 - 6 : -x * x / 24);
      s.FillRect(TRect{cx + x, y, cx + x + 1, y + 2}, RGB565(160, 40, 40));
    }
  }
  return SurfacePicture(s);
}

// A hanging signboard: a dark wooden board on two cords.
std::string Signboard() {
  TDirectDrawSurface s(130, 60);
  // The cords go first, as the board starts at row 10 and covers their last two rows.
  s.FillRect(TRect{20, 0, 22, 12}, RGB565(200, 180, 120));
  s.FillRect(TRect{108, 0, 110, 12}, RGB565(200, 180, 120));
  FramedBox(s, 0, 10, 130, 50, RGB565(220, 170, 60), RGB565(90, 50, 24));
  return SurfacePicture(s);
}

// A status icon strip: four 32 x 32 frames of a symbol that pulses.
std::string IconStrip(int kind) {
  static constexpr uint16_t kColours[6] = {RGB565(255, 80, 80),   RGB565(80, 200, 255),  RGB565(255, 220, 60),
                                           RGB565(120, 255, 120), RGB565(220, 120, 255), RGB565(255, 160, 60)};
  std::vector<uint8_t> idx(32 * 4 * 32, 0);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 15.5, y - 15.5);
        // The radius grows by one pixel a frame. Its maximum is 9 + 3 + 2 = 14, so a disc never
        // spills into the neighbouring frame. Kind must be 1 to 6, as it also picks the colour.
        const double r = 9 + f + kind % 3;
        if (d < r)
          idx[static_cast<size_t>(y * 128 + 32 * f + x)] = d > r - 2.5 ? 2 : 1;
      }
  return test::BuildPicture8(128, 32, 128, 32, {0, kColours[kind - 1], RGB565(255, 255, 255)}, idx);
}

} // namespace

std::vector<std::pair<std::string, std::string>> LookMenuPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  p.emplace_back("ptface1", Face(true));
  p.emplace_back("ptface2", Face(false));
  p.emplace_back("vendor03", Signboard());
  p.emplace_back("vendor04", Signboard());
  return p;
}

bool WriteLookPictures(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> icons;
  for (int k = 1; k <= 6; ++k)
    icons.push_back({std::to_string(k), IconStrip(k)});
  // Entries built one by one: a braced list of temporaries trips a false
  // uninitialised-use warning of the compiler.
  std::vector<test::MrgEntry> overlay;
  overlay.push_back({"Flash07", AuraPicture(4)});
  // A failure on the first package skips the second; a failure on the second leaves the first
  // already written.
  const bool ok = WritePackage((pic / "HeadIcon.mrg").string(), std::move(icons)) &&
                  WritePackage((pic / "ZadFlash01.mrg").string(), std::move(overlay));
  if (!ok)
    error = "cannot write the look pictures";
  return ok;
}

} // namespace zu::mkdata
