#include "mkdata/self_made_art_data.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "mkdata/battle_data.h"
#include "mkdata/glow_strips.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"

namespace fs = std::filesystem;

namespace zu::mkdata {

namespace {

constexpr double kPi = 3.14159265358979;

// The colour of light n: the hue turns round the catalogue.
void LightColour(int32_t n, int &r, int &g, int &b) {
  const double h = std::fmod(n * 47.0, 360.0) / 60.0;
  const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double rr = 0, gg = 0, bb = 0;
  switch (static_cast<int>(h)) {
  case 0:
    rr = 1, gg = x;
    break;
  case 1:
    rr = x, gg = 1;
    break;
  case 2:
    gg = 1, bb = x;
    break;
  case 3:
    gg = x, bb = 1;
    break;
  case 4:
    rr = x, bb = 1;
    break;
  default:
    rr = 1, bb = x;
    break;
  }
  r = static_cast<int>(255 * rr);
  g = static_cast<int>(255 * gg);
  b = static_cast<int>(255 * bb);
}

// A light's look, frame f of `frames`, at (x, y) from the centre of a
// square of side s: rays (a star of 3 + n mod 5 points) that turn and grow,
// in bands of brightness.
double LightShade(int32_t n, int32_t f, int32_t frames, int32_t s, double x, double y) {
  const double d = std::hypot(x, y) / (s / 2.0);
  if (d >= 1.0)
    return -1;
  const int points = 3 + n % 5;
  const double turn = 2 * kPi * f / frames / points;
  const double a = std::atan2(y, x) + turn;
  const double ray = 0.5 + 0.5 * std::cos(points * a);
  const double grow = 0.45 + 0.55 * (f + 1) / frames;
  const double v = (1.0 - d / grow) * (0.4 + 0.6 * ray);
  if (v <= 0)
    return -1;
  return std::floor(std::min(v, 0.999) * 6) / 6; // bands compress well
}

// "L" and the number: 80 x 80 frames, six of them stacked.
std::string CatalogueLight(int32_t n) {
  int r = 0, g = 0, b = 0;
  LightColour(n, r, g, b);
  return Strip(80, 6, GlowRamp(6, r, g, b), [n](int f, double x, double y) { return LightShade(n, f, 6, 80, x, y); });
}

// The preview's effect of light n: 350 x 350 frames, 6 up to light 80, 12
// above.
std::string LightEffect(int32_t n) {
  const int frames = n <= 80 ? 6 : 12;
  int r = 0, g = 0, b = 0;
  LightColour(n, r, g, b);
  return Strip(350, frames, GlowRamp(6, r, g, b),
               [n, frames](int f, double x, double y) { return LightShade(n, f, frames, 350, x, y); });
}

// An 8-bit picture from a drawn surface: each distinct colour gets an
// index (at most 255 of them; black stays index 0).
std::string Indexed(TDirectDrawSurface &s) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indexes;
  indexes.reserve(static_cast<std::size_t>(s.Width() * s.Height()));
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) {
      const uint16_t c = s.Pixel(x, y);
      std::size_t i = 0;
      while (i < palette.size() && palette[i] != c)
        ++i;
      if (i == palette.size() && palette.size() < 256)
        palette.push_back(c);
      indexes.push_back(static_cast<uint8_t>(std::min<std::size_t>(i, 255)));
    }
  return test::BuildPicture8(s.Width(), s.Height(), s.Width(), s.Height(), palette, indexes);
}

// The builder's background: a dark hall with the four slots above and
// the two rows of the catalogue, and the band of the light window below.
std::string BuilderBackground() {
  TDirectDrawSurface s(800, 600);
  s.Fill(RGB565(36, 28, 24));
  FramedBox(s, 100, 80, 600, 110, RGB565(150, 120, 60), RGB565(52, 40, 32));
  // The label stands in the strip between the frame's top and the slots
  // (96), clear of their frames.
  DrawText(s, 110, 81, "光影槽", RGB565(220, 190, 120), 14);
  for (int slot = 1; slot <= 4; ++slot)
    FramedBox(s, 160 * slot - 42, 96, 84, 84, RGB565(200, 170, 90), RGB565(12, 10, 10));
  FramedBox(s, 50, 196, 720, 180, RGB565(150, 120, 60), RGB565(52, 40, 32));
  for (int cell = 1; cell <= 16; ++cell) {
    const int x = cell <= 8 ? 84 * cell - 18 : 84 * cell - 690, y = cell <= 8 ? 204 : 288;
    FramedBox(s, x - 1, y - 1, 82, 82, RGB565(110, 90, 50), RGB565(8, 8, 8));
  }
  FramedBox(s, 738, 226, 34, 118, RGB565(150, 120, 60), RGB565(200, 190, 160));
  FramedBox(s, 0, 380, 800, 220, RGB565(150, 120, 60), RGB565(70, 52, 40));
  // The sound row's label, written pure blue at (85, 400), on a paper plate
  // left of the chosen sound's frame (157).
  FramedBox(s, 79, 396, 74, 26, RGB565(150, 120, 60), RGB565(232, 216, 178));
  return Indexed(s);
}

// The combined art's settings: a sheet of paper on which the window writes
// its titles, with the dark boxes in which the partner's column shows his
// reference art and the name (the own column has frames of its own). The
// storage bag, which shares the sheet, covers the boxes with its right grid.
std::string CombinedArtSheet() {
  TDirectDrawSurface s(520, 361);
  const uint16_t frame = RGB565(120, 86, 40), face = RGB565(232, 216, 178);
  s.Fill(frame);
  s.FillRect(Rect(3, 3, 517, 358), face);
  for (int32_t y = 3; y < 358; y += 4)
    s.FillRect(Rect(3, y, 517, y + 1), RGB565(220, 202, 162));
  s.FillRect(Rect(3, 3, 517, 8), RGB565(150, 40, 30));
  for (const int32_t top : {158, 232})
    FramedBox(s, 282, top, 172, 34, RGB565(150, 120, 60), RGB565(16, 12, 10));
  return SurfacePicture(s);
}

// The preview's target: a straw training dummy on a wooden post with a
// cross-bar for arms, the same from every side; eight facings of eight
// frames, all alike.
std::string TrainingDummyFigure() {
  const std::vector<uint16_t> palette = {0, RGB565(110, 70, 30), RGB565(220, 190, 110), RGB565(170, 140, 70),
                                         RGB565(120, 30, 30)};
  constexpr int w = 48, h = 96;
  test::SpriteFrame f;
  f.width = w;
  f.height = h;
  f.x = -w / 2;
  f.y = static_cast<int16_t>(76 - h); // the feet where the other figures have theirs
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5 - w / 2.0;
      uint8_t c = 0;
      if (std::abs(px) < 3 && y >= 20)
        c = 1; // the post
      if (y >= 34 && y < 40 && std::abs(px) < 22)
        c = 1; // the cross-bar
      if (std::hypot(px / 13.0, (y - 56) / 20.0) < 1.0)
        c = static_cast<uint8_t>((x + y) % 5 == 0 ? 3 : 2); // the straw body
      if (std::hypot(px / 9.0, (y - 18) / 10.0) < 1.0)
        c = static_cast<uint8_t>((x * 3 + y) % 7 == 0 ? 3 : 2); // the straw head
      if (y >= 50 && y < 53 && std::abs(px) < 12)
        c = 4; // the red sash
      f.indexes.push_back(c);
    }
  return test::BuildSpriteEntry(palette, std::vector<test::SpriteFrame>(64, f));
}

// The title: traditional on the top half, simplified below.
std::string BuilderTitle() {
  TDirectDrawSurface s(294, 120);
  s.Fill(RGB565(36, 28, 24));
  FramedBox(s, 0, 0, 294, 60, RGB565(150, 120, 60), RGB565(70, 30, 24));
  FramedBox(s, 0, 60, 294, 60, RGB565(150, 120, 60), RGB565(70, 30, 24));
  DrawCaption(s, {0, 0, 294, 60}, "自創武功光影", RGB565(250, 220, 120));
  DrawCaption(s, {0, 60, 294, 120}, "自创武功光影", RGB565(250, 220, 120));
  return Indexed(s);
}

// The preview's hall: a courtyard at dusk, 1200 x 600.
uint32_t Courtyard(int32_t x, int32_t y) {
  if (y < 330) {
    const int t = y * 255 / 330;
    return static_cast<uint32_t>((40 + t / 3) << 16 | (30 + t / 4) << 8 | (70 + t / 5));
  }
  const bool seam = (x + 2 * y) % 90 < 3 || y % 45 < 2;
  const int base = seam ? 60 : 120 - (y - 330) / 6;
  return static_cast<uint32_t>(base << 16 | (base * 4 / 5) << 8 | (base * 3 / 5));
}

std::vector<std::pair<std::string, std::string>> WindowPictures() {
  return {
      {"cwugon5", mkdata::Panel(220, 70, "光影预览")},
      {"cwugon6", mkdata::Paper(184, 120)},
      {"cwugon8", mkdata::Button(21, 31, "^")},
      {"cwugon9", mkdata::Button(21, 31, "v")},
      {"cwugon10", mkdata::Button(90, 25, "重新播放")},
      {"cwugon11", mkdata::Button(90, 25, "下一步")},
      {"cwugon12", mkdata::Button(90, 25, "下一步")},
      {"cwugon13", mkdata::Button(90, 25, "预览")},
      {"cwugon14", mkdata::Button(90, 25, "预览")},
      {"cwugon16", mkdata::Marker(90, 25, "对方")},
      {"cwugon17", mkdata::Button(90, 25, "试听")},
      {"cwugon18", mkdata::Button(90, 25, "试听")},
      {"cwugon19", mkdata::Button(50, 25, "关闭")},
      {"cwugon20", mkdata::Button(50, 25, "关闭")},
      {"cwugon25", mkdata::Marker(48, 20, "待定")},
      {"cwugon28", mkdata::Marker(82, 82, "")},
      {"cwugon29", mkdata::Paper(184, 180)},
      {"cwugon3", CombinedArtSheet()},
  };
}

} // namespace

bool WriteSelfMadeArtData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> builder{{"cwugon", BuilderBackground()}, {"cwtitle", BuilderTitle()}};
  for (int32_t n = 1; n <= 144; ++n)
    builder.push_back({n < 10 ? "L0" + std::to_string(n) : "L" + std::to_string(n), CatalogueLight(n)});
  std::vector<test::MrgEntry> six, seven;
  for (int32_t n = 1; n <= 16; ++n)
    six.push_back({"1" + std::string(n < 10 ? "00" : "0") + std::to_string(n), LightEffect(n)});
  for (int32_t n = 81; n <= 88; ++n)
    seven.push_back({"10" + std::to_string(n), LightEffect(n)});
  // The targets stand (the entry of action 2); fought as the training
  // dummy, the post stays as it is when struck (3) or moved (1).
  std::vector<test::MrgEntry> figures;
  for (const int32_t action : {2, 1, 3})
    figures.push_back({Tmainrole::FigureEntryName(kTrainingDummyFigure, action), TrainingDummyFigure()});
  std::vector<test::MrgEntry> windows;
  for (auto &[name, bytes] : WindowPictures())
    windows.push_back({name, std::move(bytes)});
  const struct {
    fs::path path;
    std::vector<test::MrgEntry> entries;
  } packages[] = {
      {root / "pic" / "RavGame4.mrg", std::move(builder)},
      {root / "pic" / "SceneBG.mrg", {{"g10002", test::BuildJpeg(1200, 600, false, Courtyard, 80)}}},
      {root / "pic" / "KongFu6.mrg", std::move(six)},
      {root / "pic" / "KongFu7.mrg", std::move(seven)},
      {root / "pic" / "menu5.mrg", std::move(windows)},
      {root / "role" / "npc33.mrg", figures},
  };
  for (const auto &p : packages)
    if (!WritePackage(p.path.string(), p.entries)) {
      error = "cannot write " + p.path.string();
      return false;
    }
  return true;
}

test::MrgEntry PreviewGaugeEntry() {
  TDirectDrawSurface s(840, 24);
  s.Fill(0);
  s.FillRect(Rect(768, 10, 834, 14), RGB565(240, 200, 40));
  s.FillRect(Rect(768, 16, 834, 20), RGB565(60, 140, 250));
  return {"chip2", Indexed(s)};
}

} // namespace zu::mkdata
