#include "mkdata/weather_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include "base/pstring.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "scene/tw_weathermanager.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

struct MixedRgb {
  double r, g, b;
};

uint16_t ToRgb565(MixedRgb c) {
  const auto ch = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
  const uint16_t v = RGB565(ch(c.r), ch(c.g), ch(c.b));
  return v == 0 ? 1 : v; // 0 is the transparent colour
}

MixedRgb Mix(MixedRgb a, MixedRgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A palette of n shades from `dark` to `light` at indexes 1..n (0 stays
// transparent).
std::vector<uint16_t> Ramp(MixedRgb dark, MixedRgb light, int n) {
  std::vector<uint16_t> p(1, 0);
  for (int i = 0; i < n; ++i)
    p.push_back(ToRgb565(Mix(dark, light, n == 1 ? 1.0 : static_cast<double>(i) / (n - 1))));
  return p;
}

// An 8-bit picture of w x h whose pixel (x, y) takes the shade
// shade(x, y) in 0..1 of the ramp (below 0: transparent).
std::string Shaded(int w, int h, const std::vector<uint16_t> &ramp,
                   const std::function<double(double, double)> &shade) {
  const int n = static_cast<int>(ramp.size()) - 1;
  std::vector<uint8_t> idx(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double s = shade(x + 0.5, y + 0.5);
      if (s >= 0)
        idx[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(1 + std::clamp(static_cast<int>(s * n), 0, n - 1));
    }
  return test::BuildPicture8(w, h, w, h, ramp, idx);
}

// The inside of an ellipse centred in a w x h box, rotated by `angle`:
// 1 at the centre, 0 at the rim, -1 outside.
double Ellipse(double x, double y, double cx, double cy, double rx, double ry, double angle = 0) {
  const double dx = x - cx, dy = y - cy;
  const double u = dx * std::cos(angle) + dy * std::sin(angle), v = -dx * std::sin(angle) + dy * std::cos(angle);
  const double d = (u * u) / (rx * rx) + (v * v) / (ry * ry);
  return d > 1 ? -1 : 1 - std::sqrt(d);
}

// ---- weather ----

std::string SnowFlake(int group, int frame) {
  const double r = 1.4 + group * 0.7;
  const int size = static_cast<int>(std::ceil(2 * r)) + 2;
  // Falling: a round flake; landing: flatter and fainter each frame.
  const double flat = frame == 0 ? 1.0 : 1.0 - frame * 0.25;
  const auto ramp = Ramp({150, 170, 200}, {255, 255, 255}, 6);
  return Shaded(size, size, ramp, [&](double x, double y) {
    const double s = Ellipse(x, y, size / 2.0, size / 2.0 + (1 - flat) * r, r, r * flat);
    return s < 0 ? -1 : s * (frame == 0 ? 1.0 : 1.0 - frame * 0.2);
  });
}

std::string RainDrop(int group) {
  const int w = group >= 3 ? 2 : 1, h = 10 + 3 * group;
  const auto ramp = Ramp({110, 130, 160}, {225, 235, 250}, 5);
  return Shaded(w, h, ramp, [&](double, double y) { return y / h; });
}

std::string RainSplash(int frame) {
  // A ring that widens and thins on the ground.
  const int w = 4 + 4 * frame, h = 3 + frame;
  const auto ramp = Ramp({110, 130, 160}, {220, 230, 245}, 4);
  return Shaded(w, h, ramp, [&](double x, double y) {
    const double s = Ellipse(x, y, w / 2.0, h / 2.0, w / 2.0, h / 2.0);
    return s < 0 || s > 0.45 ? -1 : 1 - s * 2 - frame * 0.15;
  });
}

std::string Leaf(uint8_t kind, int group, int frame) {
  const int size = 8 + 2 * group;
  const double angle = frame * std::numbers::pi / 5;
  MixedRgb dark{60, 110, 40}, light{150, 210, 90};
  if (kind == 5)
    dark = {200, 90, 130}, light = {255, 200, 225};
  else if (kind == 6)
    dark = {150, 40, 20}, light = {240, 120, 50};
  const auto ramp = Ramp(dark, light, 6);
  return Shaded(size, size, ramp, [&](double x, double y) {
    if (kind == 5) {
      // Five petals round a light heart.
      const double dx = x - size / 2.0, dy = y - size / 2.0;
      const double a = std::atan2(dy, dx) + angle, d = std::hypot(dx, dy) / (size / 2.0);
      const double edge = 0.55 + 0.45 * std::abs(std::cos(2.5 * a));
      return d > edge ? -1 : 1 - d / edge * 0.8;
    }
    const double s = Ellipse(x, y, size / 2.0, size / 2.0, size / 2.0 - 0.5, size / (kind == 6 ? 2.6 : 4.0), angle);
    return s < 0 ? -1 : 0.2 + 0.8 * s;
  });
}

std::string IceOrFlame(uint8_t kind, int group, int frame) {
  const int w = 4 + group, h = 10 + 3 * group - frame * 2;
  const auto ramp = kind == 7 ? Ramp({90, 160, 210}, {235, 250, 255}, 6) : Ramp({200, 50, 10}, {255, 240, 120}, 6);
  return Shaded(w, std::max(h, 4), ramp, [&](double x, double y) {
    const double hh = std::max(h, 4);
    // A shard (ice) or a tongue (flame) narrowing upwards.
    const double half = (w / 2.0) * (kind == 7 ? 1 - std::abs(y / hh - 0.5) * 2 : y / hh);
    const double dx = std::abs(x - w / 2.0);
    return dx > half ? -1 : 1 - dx / (half + 0.5) * 0.7 - frame * 0.1;
  });
}

std::string TwelveSign(int number) {
  const int size = 10 + (number % 5) * 2;
  const auto ramp = Ramp({150, 100, 20}, {255, 235, 140}, 6);
  return Shaded(size, size, ramp, [&](double x, double y) {
    const double dx = x - size / 2.0, dy = y - size / 2.0;
    const double d = std::hypot(dx, dy) / (size / 2.0), a = std::atan2(dy, dx);
    const double star = 0.55 + 0.45 * std::abs(std::cos(2.5 * a + number));
    return d > star ? -1 : 1 - d * 0.8;
  });
}

std::string Piece(int group, int frame) {
  static constexpr std::array<MixedRgb, 7> kColours = {
      {{230, 60, 60}, {240, 200, 60}, {80, 200, 90}, {70, 140, 240}, {200, 90, 220}, {250, 140, 40}, {240, 240, 240}}};
  const MixedRgb c = kColours[static_cast<size_t>(group % 7)];
  const auto ramp = Ramp(Mix(c, {0, 0, 0}, 0.4), Mix(c, {255, 255, 255}, 0.3), 4);
  const double angle = frame * std::numbers::pi / 6;
  return Shaded(8, 8, ramp, [&](double x, double y) {
    const double s = Ellipse(x, y, 4, 4, 3.5, 1.6, angle);
    return s < 0 ? -1 : s;
  });
}

std::vector<test::MrgEntry> WeatherEntries(const std::vector<uint8_t> &kinds) {
  std::vector<test::MrgEntry> out;
  const auto add = [&out](const std::string &name, std::string data) {
    for (const test::MrgEntry &e : out)
      if (e.name == name)
        return; // frames shared by the groups
    out.push_back({name, std::move(data)});
  };
  for (uint8_t kind : kinds) {
    const int groups = kind == 10 ? 7 : 5;
    const int frames = kind <= 3 ? 4 : kind <= 6 || kind == 10 ? 6 : 5;
    for (int g = 0; g < groups; ++g)
      for (int f = 0; f < frames; ++f) {
        const std::string name = WeatherPictureName(kind, g, f);
        switch (kind) {
        case 1:
          add(name, SnowFlake(g, f));
          break;
        case 3:
          add(name, f == 0 ? RainDrop(g) : RainSplash(f));
          break;
        case 4:
        case 5:
        case 6:
          add(name, Leaf(kind, g, f));
          break;
        case 7:
        case 8:
          add(name, IceOrFlame(kind, f == 0 ? g : 1, f));
          break;
        case 9:
          add(name, TwelveSign(g + f));
          break;
        case 10:
          add(name, Piece(g, f));
          break;
        default:
          break;
        }
      }
  }
  return out;
}

// ---- fireworks ----

constexpr std::array<MixedRgb, 5> kSparkColours = {
    {{255, 80, 60}, {255, 210, 80}, {120, 255, 120}, {120, 170, 255}, {235, 120, 255}}};

// A sheet of 20 frames across and 13 rows down: a spark that shrinks and
// fades frame by frame, whiter towards the lower rows.
std::string SparkSheet(int picture, int cellH) {
  const int w = 240, h = 13 * cellH;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  const MixedRgb base = kSparkColours[static_cast<size_t>(picture - 1)];
  for (int row = 0; row < 13; ++row)
    for (int f = 0; f < 20; ++f) {
      const double r = 4.0 - f * 0.14, fade = 1.0 - f / 26.0;
      const MixedRgb c = Mix(base, {255, 255, 255}, row / 30.0);
      for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < 12; ++x) {
          const double d = std::hypot(x + 0.5 - 6, y + 0.5 - cellH / 2.0);
          if (d > r)
            continue;
          const double t = 1 - d / r;
          const MixedRgb p = Mix(Mix(c, {0, 0, 0}, 1 - fade), {255, 255, 240}, t * t * 0.7 * fade);
          px[static_cast<size_t>((row * cellH + y) * w + f * 12 + x)] = ToRgb565(p);
        }
    }
  return test::BuildPicture16(w, h, px);
}

// Eight frames of 36 x 36: a white-gold flash that opens into rays.
std::string BurstSheet() {
  const int w = 288, h = 36;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  for (int f = 0; f < 8; ++f)
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 36; ++x) {
        const double dx = x + 0.5 - 18, dy = y + 0.5 - 18, d = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx);
        const double reach = 5 + f * 1.8 + (std::abs(std::cos(6 * a)) > 0.85 ? 6 : 0);
        if (d > reach || d > 17)
          continue;
        const double t = 1 - d / reach;
        px[static_cast<size_t>(y * w + f * 36 + x)] =
            ToRgb565(Mix({255, 170, 40}, {255, 255, 230}, t * (1 - f / 10.0)));
      }
  return test::BuildPicture16(w, h, px);
}

// ---- glow masks ----

// A round glow of light values: the scene's full light (64) at the centre,
// fading to nothing at the rim, so it lifts the dark but never overexposes.
std::string GlowMask(int size) {
  std::vector<uint16_t> px(static_cast<size_t>(size * size), 0);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      if (d < 1)
        px[static_cast<size_t>(y * size + x)] = static_cast<uint16_t>(std::lround(64 * (1 - d * d)));
    }
  return test::BuildPlainPicture(size, size, px);
}

// ---- lantern figures ----

// A figure frame of w x h whose lowest row lies `lift` pixels above the
// figure's point (at full size).
test::SpriteFrame StandingFrame(int w, int h, int lift, const std::function<uint8_t(int, int)> &index) {
  test::SpriteFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.x = static_cast<int16_t>(-w / 2);
  f.y = static_cast<int16_t>(52 - lift - h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.indexes.push_back(index(x, y));
  return f;
}

// The client writes a lantern's wish title a line high from `titleDy`
// pixels over the lantern's point (at full size; a little lower on the
// world map, where the figure is drawn at three-quarter size) and the
// sender's name from `nameDy` down, and centres its glow about 70 pixels
// up: the lantern fills the room between the two texts, so that the title
// stands just over its top and the name just under it.
struct LanternPlace {
  int titleDy, nameDy;
};

std::string Lantern(MixedRgb paper, LanternPlace place) {
  const int top = place.titleDy + 18, lift = -place.nameDy + 6;
  const int h = -lift - top, w = h * 2 / 3;
  // 1..5 the paper from dark to lit, 6 the gold rims, 7 the flame.
  std::vector<uint16_t> palette = Ramp(Mix(paper, {0, 0, 0}, 0.5), Mix(paper, {255, 240, 160}, 0.6), 5);
  palette.push_back(ToRgb565({210, 170, 60}));
  palette.push_back(ToRgb565({255, 230, 120}));
  const double cx = w / 2.0, unit = w / 20.0;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k) {
      const double flicker = 0.85 + 0.15 * std::sin(k * 1.7);
      frames.push_back(StandingFrame(w, h, lift, [&](int x, int y) -> uint8_t {
        const double v = (y + 0.5) / h, off = std::abs(x + 0.5 - cx);
        if (v < 0.1 || (v >= 0.833 && v < 0.9))
          return off < 6 * unit ? 6 : 0; // the rims
        if (v >= 0.9)
          return off < (1.5 + (y - 0.9 * h) / unit * 0.3 * flicker) * unit ? 7 : 0; // the flame below
        const double s = Ellipse(x + 0.5, y + 0.5, cx, 0.467 * h, 0.475 * w, 0.383 * h);
        if (s < 0)
          return 0;
        return static_cast<uint8_t>(1 + std::clamp(static_cast<int>(s * 5 * flicker + 0.3), 0, 4));
      }));
    }
  return test::BuildSpriteEntry(palette, frames);
}

std::string GroundGlow(int stage) {
  // The warm patch the lantern leaves on the ground, fading with the stage.
  const std::vector<uint16_t> palette = Ramp({120, 60, 20}, Mix({255, 210, 120}, {120, 60, 20}, stage * 0.3), 4);
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k)
      frames.push_back(StandingFrame(30, 12, 0, [&](int x, int y) -> uint8_t {
        const double s = Ellipse(x + 0.5, y + 0.5, 15, 6, 14 - stage * 2 - (k % 2), 5.5 - stage);
        return s < 0 ? 0 : static_cast<uint8_t>(1 + std::clamp(static_cast<int>(s * 4), 0, 3));
      }));
  return test::BuildSpriteEntry(palette, frames);
}

} // namespace

void AddSkyLanternFigures(std::vector<test::MrgEntry> &entries) {
  entries.push_back({Tmainrole::FigureEntryName(42004, 1), Lantern({220, 40, 30}, {-118, -33})});
  entries.push_back({Tmainrole::FigureEntryName(42005, 1), Lantern({240, 150, 40}, {-128, -23})});
  entries.push_back({Tmainrole::FigureEntryName(42006, 1), Lantern({230, 90, 150}, {-128, -23})});
  for (int stage = 0; stage < 3; ++stage)
    entries.push_back({Tmainrole::FigureEntryName(66002 + stage, 1), GroundGlow(stage)});
}

bool WriteWeatherPictures(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> masks;
  static constexpr std::array<std::array<int, 2>, 4> kMaskSizes = {{{200, 186}, {160, 148}, {260, 244}, {320, 300}}};
  for (const auto &pair : kMaskSizes)
    for (int size : pair)
      masks.push_back({"mask" + IntToStr(static_cast<int32_t>(masks.size())), GlowMask(size)});
  const bool ok = WritePackage((pic / "ItemNpc1.mrg").string(), WeatherEntries({1})) &&
                  WritePackage((pic / "ItemNpc3.mrg").string(), WeatherEntries({3, 4, 5, 6})) &&
                  WritePackage((pic / "ItemNpc6.mrg").string(), WeatherEntries({10})) &&
                  WritePackage((pic / "Twelve.mrg").string(), WeatherEntries({9})) &&
                  WritePackage((pic / "Twelve2.mrg").string(), WeatherEntries({7, 8})) &&
                  WritePackage((pic / "mask.mrg").string(), std::move(masks)) &&
                  WritePackage((pic / "rtmenu2.mrg").string(), {{"cfb001", SparkSheet(1, 12)},
                                                                {"cfb002", BurstSheet()},
                                                                {"cfb003", SparkSheet(2, 12)},
                                                                {"cfb004", SparkSheet(3, 14)},
                                                                {"cfb005", SparkSheet(4, 12)},
                                                                {"cfb006", SparkSheet(5, 14)}});
  if (!ok)
    error = "cannot write the weather and firework pictures";
  return ok;
}

} // namespace zu::mkdata
