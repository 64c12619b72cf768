#include "mkdata/ghost_pictures.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kGhostEdge = RGB565(90, 60, 30);

// A dark night behind the pale ghost, and a paper strip at the bottom
// (from row 128) for the stage's name, which the window writes in
// near-black at row 133 of the frame.
std::string GhostPortraitFrame() {
  TDirectDrawSurface s(130, 155);
  FramedBox(s, 0, 0, 130, 155, kGhostEdge, RGB565(40, 30, 50));
  FramedBox(s, 0, 128, 130, 27, kGhostEdge, RGB565(220, 200, 150));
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

// A floating ghost: a round head over a body that narrows into a wavy
// tail, two dark eyes, bobbing through its eight frames; the same in every
// direction. Stage 0 is a small pale soul, stage 2 a large dark ghost with
// horns.
std::string GhostFigure(int stage) {
  // 1 outline, 2 body, 3 shade, 4 eyes, 5 horns.
  static const uint16_t kBodies[3] = {RGB565(200, 230, 250), RGB565(200, 170, 230), RGB565(120, 90, 160)};
  static const uint16_t kShades[3] = {RGB565(150, 190, 230), RGB565(150, 120, 190), RGB565(80, 55, 120)};
  const std::vector<uint16_t> palette = {
      0, RGB565(40, 30, 60), kBodies[stage], kShades[stage], RGB565(20, 10, 20), RGB565(200, 60, 40)};
  const double r = 15.0 + 6.0 * stage; // the head's radius
  const int w = static_cast<int>(2 * r + 12), h = static_cast<int>(3.4 * r + 14);
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k) {
      const double bob = std::sin(k * 0.785) * 2.0;
      test::SpriteFrame f;
      f.width = static_cast<uint16_t>(w);
      f.height = static_cast<uint16_t>(h);
      f.x = static_cast<int16_t>(-w / 2);
      f.y = static_cast<int16_t>(-h + 10);
      const double cx = w / 2.0, cy = r + 8 + bob;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double px = x + 0.5 - cx, py = y + 0.5 - cy;
          uint8_t v = 0;
          // The body: the head's circle, then a tail narrowing downwards
          // whose edge waves with the frame.
          const double down = py / (2.2 * r);
          const double half = py <= 0 ? std::sqrt(std::max(0.0, r * r - py * py))
                                      : r * (1.0 - 0.75 * down) + 2.0 * std::sin(py * 0.5 + k * 0.785);
          if (py > -r && down < 1.0 && std::abs(px) < half)
            v = std::abs(px) > half - 1.5 ? 1 : (px > r * 0.3 ? 3 : 2);
          // The eyes.
          if (std::hypot(std::abs(px) - r * 0.38, py + r * 0.1) < 1.5 + 0.4 * stage)
            v = 4;
          // The mature ghost's horns.
          if (stage == 2 && py < -r * 0.6 && py > -r - 6 && std::abs(std::abs(px) - r * 0.55) < (py + r + 6) * 0.25)
            v = 5;
          f.indexes.push_back(v);
        }
      frames.push_back(std::move(f));
    }
  return test::BuildSpriteEntry(palette, frames);
}

} // namespace

void AddGhostFigures(std::vector<test::MrgEntry> &entries) {
  for (int stage = 0; stage < 3; ++stage)
    entries.push_back({Tmainrole::FigureEntryName(10550 + stage, 1), GhostFigure(stage)});
}

bool WriteGhostPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries = {
      {"sghost02", GhostPortraitFrame()}, {"sghost03", GhostPlates()}, {"sghost04", GhostHungerBar()}};
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries),
                             error);
}

} // namespace zu::mkdata
