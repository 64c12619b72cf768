#include "mkdata/people_sprites.h"
#include "mkdata/carts.h"
#include "mkdata/ghost_pictures.h"
#include "mkdata/holy_beasts.h"
#include "mkdata/sea_data.h"
#include "mkdata/weather_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <numbers>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/le.h"
#include "mkdata/sample.h"
#include "res/lzss.h"
#include "res/tmainrole.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// ---- colours and palettes ----------------------------------------------------

struct Rgb {
  int r, g, b;
};

uint16_t To565(Rgb c) {
  const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  const uint16_t v = static_cast<uint16_t>(((clamp(c.r) >> 3) << 11) | ((clamp(c.g) >> 2) << 5) | (clamp(c.b) >> 3));
  return v == 0 ? 0x0821 : v; // 0 is the transparent key
}

// Every figure is painted with the same palette layout: index 0 is
// transparent, 1 the outline, each material a ramp of four shades from
// index 2 on, and the ground shadow last.
enum Material { kSkin, kHair, kTrousers, kShoes, kEye, kCloth, kTrim, kBlade, kHilt, kHat, kMouth, kFur2, kMaterials };
constexpr uint8_t kOutline = 1;
// Not a colour: the parts of a horse that stand in front of its rider. The
// sprite bank draws the horse first and the rider over it, so the rider's
// frames leave these pixels clear for the horse to show through.
constexpr int kInFront = kMaterials;
constexpr uint8_t kShadowIndex = 2 + 4 * kMaterials;
constexpr uint8_t Shade(int material, int shade) { return static_cast<uint8_t>(2 + 4 * material + shade); }

using MaterialColours = std::array<Rgb, kMaterials>;

Rgb ShadeOf(Rgb base, int shade) {
  const auto mix = [](Rgb c, double k) {
    return Rgb{static_cast<int>(c.r * k), static_cast<int>(c.g * k), static_cast<int>(c.b * k)};
  };
  switch (shade) {
  case 0:
    return mix(base, 0.52);
  case 1:
    return mix(base, 0.76);
  case 2:
    return base;
  default:
    return Rgb{base.r * 5 / 4 + 16, base.g * 5 / 4 + 16, base.b * 5 / 4 + 16};
  }
}

std::vector<uint16_t> PaletteOf(const MaterialColours &m) {
  std::vector<uint16_t> p(256, 0);
  p[kOutline] = To565({38, 28, 26});
  for (int k = 0; k < kMaterials; ++k)
    for (int s = 0; s < 4; ++s)
      p[Shade(k, s)] = To565(ShadeOf(m[static_cast<std::size_t>(k)], s));
  p[kShadowIndex] = To565({24, 26, 22});
  return p;
}

// ---- the model ---------------------------------------------------------------

// Body space: x to the figure's right, y up, z forward (where it faces).
struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
V3 Lerp(V3 a, V3 b, double t) { return a + (b - a) * t; }
V3 Unit(V3 a) {
  const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return n > 0 ? a * (1 / n) : V3{0, -1, 0};
}

// A capsule from a to b with radii ra and rb, of one material and layer.
struct Prim {
  V3 a, b;
  double ra, rb;
  int material;
  int layer;
  int group; // parts of one group (a limb, the trunk) draw no edge between them
};

enum Layer { kBodyLayer, kClothesLayer, kHatLayer, kWeaponLayer, kLayers };

struct Scene {
  std::vector<Prim> prims;
  int group = 0;
  void Cap(V3 a, V3 b, double ra, double rb, int material, int layer = kBodyLayer) {
    prims.push_back({a, b, ra, rb, material, layer, group});
  }
  void Ball(V3 c, double r, int material, int layer = kBodyLayer) {
    prims.push_back({c, c, r, r, material, layer, group});
  }
};

// The canvas every frame is painted on, the feet at (kFootX, kFootY).
constexpr int kCanvasW = 80, kCanvasH = 112, kFootX = 40, kFootY = 104;
// Model units to pixels at full size.
constexpr double kScale = 1.3;
// The people's figures against the model's size. The client writes a
// name 82 pixels above the feet (an NPC's, and a player's under one title
// line, whose plate starts 118 above them): everyone stands a little
// shorter than the model, so that a head stays below its name.
constexpr double kPeopleHeight = 0.82;

// Forward on the ground (x right, z toward the viewer) of the eight
// directions the client draws: 0 away from the viewer, 2 left, 4 toward
// the viewer, 6 right, the odd ones between.
V3 Forward(int direction) {
  static constexpr double s = 0.70710678;
  static const std::array<V3, 8> f = {
      {{0, 0, -1}, {-s, 0, -s}, {-1, 0, 0}, {-s, 0, s}, {0, 0, 1}, {s, 0, s}, {1, 0, 0}, {s, 0, -s}}};
  return f[static_cast<std::size_t>(direction & 7)];
}

// Scales a figure about its feet.
void ScaleAboutFeet(Scene &s, double factor) {
  for (Prim &p : s.prims) {
    p.a = p.a * factor;
    p.b = p.b * factor;
    p.ra *= factor;
    p.rb *= factor;
  }
}

// Scales a figure about its feet to the people's height.
void ShrinkToPeopleHeight(Scene &s) { ScaleAboutFeet(s, kPeopleHeight); }

struct Projected {
  double x, y, near;
};

Projected Project(V3 p, int direction) {
  const V3 f = Forward(direction);
  // The figure's right: toward the viewer when it faces right.
  const V3 r{-f.z, 0, f.x};
  const double gx = p.x * r.x + p.z * f.x;
  const double gz = p.x * r.z + p.z * f.z;
  return {kFootX + kScale * gx, kFootY - kScale * (p.y - gz * 0.42), kScale * (gz * 0.9 + p.y * 0.3)};
}

struct Pixel {
  float depth = -1e9f;
  int8_t material = -1;
  int8_t layer = -1;
  int8_t group = -1;
  int8_t shade = 0;
};

using Raster = std::vector<Pixel>;
constexpr std::size_t kCanvasPixels = static_cast<std::size_t>(kCanvasW * kCanvasH);

// The part of the canvas a frame touches (one pixel round it included).
struct Box {
  int x0 = kCanvasW, y0 = kCanvasH, x1 = -1, y1 = -1;
};

struct Layers {
  std::array<Raster, kLayers> raster;
  Box box;
};

// Paints every primitive into the depth buffer of its own layer, so that
// one pass serves the body and each part.
void Render(const Scene &scene, int direction, Layers &out) {
  for (Raster &r : out.raster) {
    if (r.size() != kCanvasPixels) {
      r.assign(kCanvasPixels, Pixel{});
      continue;
    }
    for (int y = out.box.y0; y <= out.box.y1; ++y)
      std::fill_n(r.begin() + y * kCanvasW + out.box.x0, out.box.x1 - out.box.x0 + 1, Pixel{});
  }
  Box &box = out.box;
  box = Box{};
  const double lx = -0.45, ly = -0.62, lz = 0.64; // light from above left, in front
  for (const Prim &p : scene.prims) {
    Raster &layer = out.raster[static_cast<std::size_t>(p.layer)];
    const Projected a = Project(p.a, direction), b = Project(p.b, direction);
    const double ra = kScale * p.ra, rb = kScale * p.rb, rmax = std::max(ra, rb);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - rmax - 1)));
    const int x1 = std::min(kCanvasW - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + rmax + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - rmax - 1)));
    const int y1 = std::min(kCanvasH - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + rmax + 1)));
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    box.x0 = std::min(box.x0, std::max(0, x0 - 1)), box.x1 = std::max(box.x1, std::min(kCanvasW - 1, x1 + 1));
    box.y0 = std::min(box.y0, std::max(0, y0 - 1)), box.y1 = std::max(box.y1, std::min(kCanvasH - 1, y1 + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        double t = len2 > 1e-9 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double cx = a.x + t * dx, cy = a.y + t * dy;
        const double r = ra + t * (rb - ra);
        const double ex = px - cx, ey = py - cy, d2 = ex * ex + ey * ey;
        if (d2 > r * r)
          continue;
        const double bulge = std::sqrt(r * r - d2);
        const float depth = static_cast<float>(a.near + t * (b.near - a.near) + bulge);
        Pixel &o = layer[static_cast<std::size_t>(y * kCanvasW + x)];
        if (depth <= o.depth)
          continue;
        const double light = (ex / r) * lx + (ey / r) * ly + (bulge / r) * lz;
        o.depth = depth;
        o.material = static_cast<int8_t>(p.material);
        o.layer = static_cast<int8_t>(p.layer);
        o.group = static_cast<int8_t>(p.group);
        o.shade = static_cast<int8_t>(light > 0.74 ? 3 : light > 0.22 ? 2 : light > -0.18 ? 1 : 0);
      }
  }
  if (box.x1 < 0)
    box = Box{0, 0, 0, 0};
}

// What is seen of the layers 0..last together: the nearest pixel of any.
void Composite(const Layers &layers, int last, Raster &seen) {
  seen.resize(kCanvasPixels); // only the box is used
  const Box &b = layers.box;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      const std::size_t k = static_cast<std::size_t>(y * kCanvasW + x);
      seen[k] = layers.raster[0][k];
      for (int l = 1; l <= last; ++l)
        if (layers.raster[static_cast<std::size_t>(l)][k].depth > seen[k].depth)
          seen[k] = layers.raster[static_cast<std::size_t>(l)][k];
    }
}

std::array<std::pair<int, int>, 4> Around(int x, int y) { return {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}}; }

// One layer's palette indexes from a raster: the pixels of that layer, a
// dark line where a nearer part stands in front of a farther one, and (for
// the lowest layer present at a pixel's side) the outline round the figure.
std::vector<uint8_t> LayerIndexes(const Raster &seen, const Box &box, int layer, bool outlineOutside) {
  std::vector<uint8_t> out(seen.size(), 0);
  const auto at = [&](int x, int y) -> const Pixel * {
    if (x < box.x0 || y < box.y0 || x > box.x1 || y > box.y1)
      return nullptr;
    return &seen[static_cast<std::size_t>(y * kCanvasW + x)];
  };
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const Pixel &p = *at(x, y);
      uint8_t &o = out[static_cast<std::size_t>(y * kCanvasW + x)];
      if (p.material == kInFront)
        continue;
      if (p.layer >= 0 && (p.layer == layer || layer < 0)) {
        o = Shade(p.material, p.shade);
        // A step in depth toward a neighbour that stands clearly in front
        // draws the edge of that nearer part on this pixel.
        for (auto [nx, ny] : Around(x, y)) {
          const Pixel *n = at(nx, ny);
          if (n && n->layer >= 0 && n->group != p.group && n->depth > p.depth + 3.5) {
            o = kOutline;
            break;
          }
        }
      } else if (p.layer < 0 && outlineOutside) {
        int lowest = kLayers;
        for (auto [nx, ny] : Around(x, y))
          if (const Pixel *n = at(nx, ny); n && n->layer >= 0 && n->material != kInFront)
            lowest = std::min(lowest, static_cast<int>(n->layer));
        if (lowest == layer || (layer < 0 && lowest < kLayers))
          o = kOutline;
      }
    }
  return out;
}

// ---- poses ---------------------------------------------------------------------

// The joints of a standing figure, moved by a pose.
struct Joints {
  V3 hipL{-3.6, 27, 0}, hipR{3.6, 27, 0};
  V3 kneeL{-3.6, 14, 0.8}, kneeR{3.6, 14, 0.8};
  V3 footL{-3.6, 1.6, 0.6}, footR{3.6, 1.6, 0.6};
  V3 shoulderL{-7.0, 43, 0}, shoulderR{7.0, 43, 0};
  V3 elbowL{-9.0, 35, -0.6}, elbowR{9.0, 35, -0.6};
  V3 handL{-9.8, 27.5, 0.6}, handR{9.8, 27.5, 0.6};
  double lift = 0; // the upper body rises (or sinks) by this much
  double lean = 0; // ... and leans forward by this much
  bool swordUp = false;
};

// The walk cycle: eight frames of one stride of each leg.
Joints WalkPose(int frame, int frames, double stride, bool run) {
  Joints j;
  const double phi = 2 * std::numbers::pi * frame / frames;
  const double s = std::sin(phi), c = std::cos(phi);
  j.footL = {-3.4, 1.6 + 2.8 * std::max(0.0, c), stride * s};
  j.footR = {3.4, 1.6 + 2.8 * std::max(0.0, -c), -stride * s};
  j.kneeL = Lerp(j.hipL, j.footL, 0.5) + V3{0, 0.6, 1.4 + 2.0 * std::max(0.0, c)};
  j.kneeR = Lerp(j.hipR, j.footR, 0.5) + V3{0, 0.6, 1.4 + 2.0 * std::max(0.0, -c)};
  const double arm = stride * (run ? 0.55 : 0.85);
  if (run) {
    j.elbowL = {-8.6, 36, -3 - arm * s};
    j.elbowR = {8.6, 36, -3 + arm * s};
    j.handL = {-7.4, 33, 3.5 - arm * s};
    j.handR = {7.4, 33, 3.5 + arm * s};
    j.lean = 2.5;
  } else {
    j.handL = {-9.0, 27.5, -arm * s};
    j.handR = {9.0, 27.5, arm * s};
    j.elbowL = Lerp(j.shoulderL, j.handL, 0.5) + V3{-0.8, 0, -1.0};
    j.elbowR = Lerp(j.shoulderR, j.handR, 0.5) + V3{0.8, 0, -1.0};
  }
  j.lift = -0.9 * std::abs(s);
  return j;
}

// A strike with the right hand in four frames: wind up, raise, strike,
// follow through.
Joints StrikePose(int frame) {
  Joints j;
  const int k = frame % 4;
  j.footL = {-3.4, 1.6, k == 0 ? 0.6 : 5.5};
  j.kneeL = Lerp(j.hipL, j.footL, 0.5) + V3{0, 0.6, 1.8};
  j.footR = {3.6, 1.6, -2.5};
  j.kneeR = Lerp(j.hipR, j.footR, 0.5) + V3{0, 0.6, 1.0};
  static const std::array<V3, 4> hand = {{{8.5, 44, -6}, {6.5, 53, 1}, {4.5, 37, 13}, {2.5, 29, 10}}};
  static const std::array<V3, 4> elbow = {{{10, 41, -3}, {9.5, 48, -1}, {7.5, 40, 6}, {7, 34, 4}}};
  j.handR = hand[static_cast<std::size_t>(k)];
  j.elbowR = elbow[static_cast<std::size_t>(k)];
  j.handL = {-7.5, 34, 4.5};
  j.elbowL = {-9.5, 37, 0.5};
  j.lean = k >= 2 ? 2.5 : 0;
  j.swordUp = true;
  return j;
}

// The greeting of the martial world: the fists cupped before the chest
// and a small bow.
Joints SalutePose(int frame) {
  Joints j;
  const double up = std::min(1.0, frame / 2.0);
  j.handL = Lerp(V3{-9.2, 27, 0.4}, V3{-1.3, 38, 7.2}, up);
  j.handR = Lerp(V3{9.2, 27, 0.4}, V3{1.3, 38, 7.2}, up);
  j.elbowL = Lerp(V3{-8.8, 35, -0.6}, V3{-8.8, 37, 3.2}, up);
  j.elbowR = Lerp(V3{8.8, 35, -0.6}, V3{8.8, 37, 3.2}, up);
  j.lean = frame >= 3 && frame <= 5 ? 2.0 : 0;
  return j;
}

// ---- people ----------------------------------------------------------------------

struct HumanStyle {
  bool female = false;
  bool topknot = true;
  bool beard = false;
  bool hat = false;         // the bamboo hat
  bool longRobe = false;    // clothes to the ankles
  bool apron = false;       // a trim-coloured apron over the clothes
  int weapon = 0;           // 0 none, 1 sword, 2 heavy sword
  double build = 1.0;       // shoulder width
  bool clothesLayer = true; // false: everything on the body layer (figures)
};

// Raises and leans the upper body of a pose.
V3 Upper(const Joints &j, V3 p) { return p + V3{0, j.lift, j.lean * (p.y - 27) / 20}; }

void AddHuman(Scene &s, const Joints &j, const HumanStyle &st, int direction) {
  const int cl = st.clothesLayer ? kClothesLayer : kBodyLayer;
  const int hl = st.clothesLayer ? kHatLayer : kBodyLayer;
  const int wl = st.clothesLayer ? kWeaponLayer : kBodyLayer;
  const auto U = [&](V3 p) { return Upper(j, p); };
  const double w = st.build;
  enum { kLegL = 1, kLegR, kHead, kArmL, kArmR, kTrunk, kHatGroup, kWeaponGroup };
  // Legs and feet.
  s.group = kLegL;
  for (const auto &[hip, knee, foot] : {std::tuple{j.hipL, j.kneeL, j.footL}, std::tuple{j.hipR, j.kneeR, j.footR}}) {
    s.Cap(U(hip), knee, 3.2, 2.8, kTrousers);
    s.Cap(knee, foot + V3{0, 1.2, -0.4}, 2.8, 2.3, kTrousers);
    s.Cap(foot + V3{0, 0.4, -0.8}, foot + V3{0, 0, 2.8}, 2.3, 2.0, kShoes);
    s.group = kLegR;
  }
  // Head, face, hair: a head a little large for the body reads well small.
  s.group = kHead;
  const V3 head = U({0, 52.5, 0.6});
  s.Cap(U({0, 42, 0}), U({0, 47, 0.4}), 2.5, 2.4, kSkin);
  s.Ball(head, 6.9, kSkin);
  for (double ex : {-2.6, 2.6})
    s.Ball(head + V3{ex, 0.3, 6.1}, 1.0, kEye);
  s.Ball(head + V3{0, -3.3, 6.2}, 0.7, kMouth);
  s.Ball(head + V3{0, 1.8, -1.2}, 7.0, kHair);
  if (st.female) {
    s.Cap(head + V3{0, 1, -3.8}, U({0, 37, -5.0}), 4.6, 3.6, kHair);
    s.Ball(head + V3{0, 6.0, -3.8}, 3.4, kHair);
    for (double ex : {-5.9, 5.9})
      s.Ball(head + V3{ex, 4.0, -1.5}, 2.3, kHair);
  } else if (st.topknot) {
    s.Ball(head + V3{0, 7.6, -1.4}, 2.7, kHair);
  }
  if (st.beard)
    s.Cap(head + V3{0, -3.8, 5.0}, head + V3{0, -9.0, 5.2}, 2.7, 1.4, kHair);
  // Arms: bare on the body layer, the sleeves over them on the clothes.
  s.group = kArmL;
  for (const auto &[shoulder, elbow, hand] :
       {std::tuple{j.shoulderL, j.elbowL, j.handL}, std::tuple{j.shoulderR, j.elbowR, j.handR}}) {
    const V3 sh = U(shoulder + V3{shoulder.x * (w - 1), 0, 0}), el = U(elbow), ha = U(hand);
    s.Cap(sh, el, 2.3, 2.0, kSkin);
    s.Cap(el, ha, 2.0, 1.8, kSkin);
    s.Ball(ha, 2.4, kSkin);
    s.Cap(sh, el, 2.9, 2.6, kCloth, cl);
    s.Cap(el, Lerp(el, ha, 0.78), 2.6, 2.8, kCloth, cl);
    s.Cap(Lerp(el, ha, 0.66), Lerp(el, ha, 0.8), 2.9, 2.9, kTrim, cl); // the cuff
    s.group = kArmR;
  }
  // The trunk: undershirt on the body layer, the clothes over it.
  s.group = kTrunk;
  s.Cap(U({0, 30, 0}), U({0, 40, 0}), 4.3 * w, 4.3 * w, kTrousers);
  s.Cap(U({-2.8 * w, 41, 0}), U({2.8 * w, 41, 0}), 3.9, 3.9, kCloth, cl);
  s.Cap(U({-2.4 * w, 36, 0}), U({2.4 * w, 36, 0}), 4.1, 4.1, kCloth, cl);
  s.Cap(U({0, 30.5, 0}), U({0, 40, 0}), 4.4 * w, 4.5 * w, kCloth, cl);
  // Collar: the trim crossing over the chest.
  s.Cap(U({-2.4, 43.0, 2.6}), U({1.6, 36.0, 4.2}), 1.0, 1.0, kTrim, cl);
  // The skirt of the robe: to mid-thigh, or to the ankles.
  const double bottom = st.longRobe || st.female ? 6 : 16;
  for (double y = 28; y >= bottom; y -= 2) {
    const double spread = 2.4 + (28 - y) * 0.11, r = 4.3 + (28 - y) * 0.05;
    s.Cap(U({-spread, y, 0}), U({spread, y, 0}), r, r, kCloth, cl);
  }
  // The belt: a ring round the waist.
  for (int k = 0; k < 12; ++k) {
    const double a0 = std::numbers::pi * k / 6, a1 = std::numbers::pi * (k + 1) / 6;
    const double rx = 6.6 * w, rz = 4.7;
    s.Cap(U({std::cos(a0) * rx, 30.0, std::sin(a0) * rz}), U({std::cos(a1) * rx, 30.0, std::sin(a1) * rz}), 1.0, 1.0,
          kTrim, cl);
  }
  if (st.apron)
    s.Cap(U({0, 29, 4.4}), U({0, 13, 5.4}), 3.2, 4.0, kTrim, cl);
  if (st.hat) {
    // The bamboo hat is round, so it looks the same from every side: a
    // wide brim and a cone, laid across the screen and a little toward the
    // viewer so that it covers the head.
    s.group = kHatGroup;
    const V3 f = Forward(direction);
    const V3 across{-f.z, 0, f.x}, toward{f.x, 0, f.z};
    const V3 c = head + toward * 3.0 + V3{0, 5.6, 0};
    s.Cap(c - across * 10.5, c + across * 10.5, 1.1, 1.1, kHat, hl);
    s.Cap(c + V3{0, 1.8, 0} - across * 7.5, c + V3{0, 1.8, 0} + across * 7.5, 1.6, 1.6, kHat, hl);
    s.Cap(c + V3{0, 3.8, -0.5} - across * 4.2, c + V3{0, 3.8, -0.5} + across * 4.2, 1.7, 1.7, kHat, hl);
    s.Ball(c + V3{0, 5.6, -1}, 1.6, kHat, hl);
  }
  if (st.weapon != 0) {
    s.group = kWeaponGroup;
    const V3 hand = U(j.handR);
    const double r = st.weapon == 2 ? 1.7 : 1.05;
    const double length = st.weapon == 2 ? 22 : 19;
    // Held down and back while walking, along the arm while striking.
    const V3 dir = j.swordUp ? Unit(hand - U(j.elbowR)) : Unit(V3{0.25, -1, -0.55});
    s.Cap(hand - dir * 3.5, hand + dir * 0.5, 1.2, 1.2, kHilt, wl);
    const V3 across = Unit(V3{dir.z, 0, -dir.x});
    s.Cap(hand + dir * 1.2 - across * 2.6, hand + dir * 1.2 + across * 2.6, 0.9, 0.9, kHilt, wl);
    s.Cap(hand + dir * 1.8, hand + dir * length, r, r * 0.55, kBlade, wl);
  }
  s.group = 0;
}

// ---- animals ------------------------------------------------------------------------

struct BeastStyle {
  double height = 13, length = 7, body = 5.5, head = 4.3, leg = 1.8;
  bool bear = false;
  bool bushyTail = false;
  bool horse = false; // a raised neck with a mane, a long head and a hanging tail
};

void AddBeast(Scene &s, int action, int frame, const BeastStyle &st) {
  const double phi = 2 * std::numbers::pi * frame / 8;
  const bool walking = action == 1;
  const double sw = walking ? std::sin(phi) * 4.5 : 0, lift = walking ? 2.2 : 0;
  const double lunge =
      action == 3 ? std::array<double, 8>{0, 2, 5, 7, 7, 5, 2, 0}[static_cast<std::size_t>(frame % 8)] : 0;
  const double H = st.height, L = st.length;
  const V3 o{0, walking ? -0.6 * std::abs(std::sin(phi)) : 0, lunge};
  // Legs: diagonal pairs swing together.
  const std::array<std::tuple<double, double, double>, 4> legs = {
      {{-1, L - 0.8, sw}, {1, L - 0.8, -sw}, {-1, -L + 1.2, -sw}, {1, -L + 1.2, sw}}};
  s.group = 1;
  for (const auto &[side, z, swing] : legs) {
    ++s.group;
    // A horse stands on a broad chest, its legs well apart: seen head on
    // under its rider they show as a horse's, not as the rider's own.
    const double x = side * st.body * (st.horse ? 0.8 : 0.55);
    const double up = swing > 0 ? lift * std::abs(std::cos(phi)) : 0;
    const V3 foot{x, 1.2 + up, z + swing + (z > 0 ? lunge * 0.5 : 0)};
    s.Cap(o + V3{x, H - 2, z}, foot, st.leg * 1.25, st.leg, kFur2);
  }
  s.group = 10;
  s.Cap(o + V3{0, H, -L}, o + V3{0, H + 0.5, L}, st.body, st.body * 1.08, kHair);
  if (st.horse) {
    const V3 withers = o + V3{0, H + 1.5, L - 1};
    const V3 poll = o + V3{0, H + 11 + (walking ? std::sin(phi) : 0), L + 4.5};
    s.group = 11;
    s.Cap(withers, poll, st.body * 0.62, st.head * 0.75, kHair);
    s.Cap(withers + V3{0, st.body * 0.5, -1.2}, poll + V3{0, st.head * 0.7, -1}, 1.3, 1.0, kFur2);
    s.Cap(poll, poll + V3{0, -3.2, 6.5}, st.head * 0.8, st.head * 0.55, kHair);
    for (double ex : {-1, 1}) {
      s.Ball(poll + V3{ex * st.head * 0.55, -0.6, 1.8}, 0.7, kEye);
      s.Cap(poll + V3{ex * 1.2, st.head * 0.6, -0.4}, poll + V3{ex * 1.4, st.head * 0.6 + 2.2, -0.8}, 0.8, 0.4, kHair);
    }
    s.group = 12;
    const double swish = walking ? std::sin(2 * phi) * 1.2 : 0;
    s.Cap(o + V3{0, H + 1, -L - 1}, o + V3{swish, H - 10, -L - 4}, 1.4, 2.4, kFur2);
    return;
  }
  const V3 head = o + V3{0, H + st.head + (action == 3 ? -1.5 : 1.5), L + st.head + 1.5};
  s.group = 11;
  s.Ball(head, st.head, kHair);
  const double snout = st.bear ? 2.6 : 4.2;
  s.Cap(head + V3{0, -0.8, st.head * 0.6}, head + V3{0, -1.6, st.head * 0.6 + snout}, st.head * 0.48, st.head * 0.4,
        kFur2);
  s.Ball(head + V3{0, -1.2, st.head * 0.6 + snout + 0.6}, 1.0, kEye);
  for (double ex : {-1, 1}) {
    s.Ball(head + V3{ex * st.head * 0.45, st.head * 0.3, st.head * 0.82}, 0.85, kEye);
    if (st.bear)
      s.Ball(head + V3{ex * st.head * 0.7, st.head * 0.8, -0.5}, 1.8, kHair);
    else
      s.Cap(head + V3{ex * st.head * 0.5, st.head * 0.6, -0.6}, head + V3{ex * st.head * 0.62, st.head * 1.5, -1.2},
            1.4, 0.5, kHair);
  }
  if (action == 3 && frame % 8 >= 2 && frame % 8 <= 5)
    s.Ball(head + V3{0, -st.head * 0.62, st.head * 0.6 + snout * 0.6}, 1.4, kMouth);
  s.group = 12;
  if (!st.bear) {
    const double wag = walking ? std::sin(2 * phi) * 1.5 : 0;
    if (st.bushyTail)
      s.Cap(o + V3{0, H + 0.5, -L - 2}, o + V3{wag, H - 5, -L - 8}, 1.8, 2.6, kHair);
    else
      s.Cap(o + V3{0, H + 1, -L - 2}, o + V3{wag, H + 6, -L - 6}, 1.3, 0.9, kHair);
  }
}

// The horses' build, for their figures and for what of a horse hides its
// rider.
constexpr BeastStyle kHorseStyle{20, 12, 8.5, 4.2, 2.6, false, false, true};

// The horse's barrel, neck and head where they stand in front of a rider:
// those of a horse standing still (the horse walks in its own stride), as
// pixels the rider's frames leave clear.
void AddHorseInFront(Scene &s) {
  Scene horse;
  AddBeast(horse, 2, 0, kHorseStyle);
  for (Prim p : horse.prims)
    if (p.group == 10 || p.group == 11) {
      p.material = kInFront;
      p.layer = kBodyLayer;
      p.group = 40;
      s.prims.push_back(p);
    }
}

void AddSnake(Scene &s, int action, int frame) {
  const double phi = 2 * std::numbers::pi * frame / 8;
  const double strike =
      action == 3 ? std::array<double, 8>{0, 2, 5, 8, 8, 5, 2, 0}[static_cast<std::size_t>(frame % 8)] : 0;
  V3 previous{};
  for (int i = 0; i <= 12; ++i) {
    const double wave = action == 1 ? phi : phi * 0.25;
    const V3 p{3.2 * std::sin(i * 0.85 - wave), 2.3, 9 - 2.4 * i};
    if (i > 0)
      s.Cap(previous, p, 2.5 - 0.1 * (i - 1), 2.5 - 0.1 * i, i % 3 == 1 ? kFur2 : kHair);
    previous = p;
  }
  const V3 neck{3.2 * std::sin(-(action == 1 ? phi : phi * 0.25)), 2.3, 9};
  const V3 head{neck.x * 0.5, 8 + strike * 0.2, 12 + strike};
  s.Cap(neck, head, 2.5, 2.2, kHair);
  s.Cap(head, head + V3{0, -0.3, 3.2}, 2.7, 1.9, kHair);
  for (double ex : {-1.4, 1.4})
    s.Ball(head + V3{ex, 1.1, 2.4}, 0.8, kEye);
  s.Cap(head + V3{0, -0.8, 4.6}, head + V3{0, -1.2, 7.0}, 0.45, 0.35, kMouth);
}

// ---- sprite entries -----------------------------------------------------------------

// Packs a frame's indexes with LZSS references, so that the large empty
// and flat parts of a sprite take little room. Each packed frame is checked
// by unpacking it again.
std::string Packed(const std::vector<uint8_t> &in) {
  constexpr int kMinMatch = 3, kMaxMatch = 18, kMaxDistance = 4095, kTries = 48;
  const int n = static_cast<int>(in.size());
  const auto hash = [&](int k) { return (in[k] * 33u * 33u + in[k + 1] * 33u + in[k + 2]) & 0xFFFFu; };
  // The chain heads outlive the frame: a fresh table of 64K heads for every
  // frame cost more than packing the frame did. The heads this frame set are
  // cleared again below.
  thread_local std::vector<int> head(0x10000, -1);
  std::vector<int> previous(in.size(), -1);
  const auto insert = [&](int k) {
    if (k + 2 < n) {
      previous[static_cast<std::size_t>(k)] = head[hash(k)];
      head[hash(k)] = k;
    }
  };
  std::string out;
  int i = 0;
  while (i < n) {
    const std::size_t flagAt = out.size();
    out += '\0';
    uint8_t flags = 0;
    for (int bit = 0; bit < 8 && i < n; ++bit) {
      int bestLength = 0, bestAt = 0;
      if (i + 2 < n)
        for (int c = head[hash(i)], tries = 0; c >= 0 && tries < kTries && i - c <= kMaxDistance;
             c = previous[static_cast<std::size_t>(c)], ++tries) {
          int length = 0;
          while (length < kMaxMatch && i + length < n &&
                 in[static_cast<std::size_t>(c + length)] == in[static_cast<std::size_t>(i + length)])
            ++length;
          if (length > bestLength) {
            bestLength = length, bestAt = c;
            if (length == kMaxMatch)
              break;
          }
        }
      if (bestLength >= kMinMatch) {
        // The window position where the earlier bytes were written.
        const int at = (4078 + bestAt) & 4095;
        out += static_cast<char>(at & 0xFF);
        out += static_cast<char>(((at >> 4) & 0xF0) | (bestLength - kMinMatch));
        for (int k = 0; k < bestLength; ++k)
          insert(i + k);
        i += bestLength;
      } else {
        flags = static_cast<uint8_t>(flags | (1u << bit));
        out += static_cast<char>(in[static_cast<std::size_t>(i)]);
        insert(i);
        ++i;
      }
    }
    out[flagAt] = static_cast<char>(flags);
  }
  for (int k = 0; k + 2 < n; ++k)
    head[hash(k)] = -1;
  std::vector<uint8_t> back(in.size() + 1);
  const int32_t got = LzssDecode(static_cast<int32_t>(out.size()), reinterpret_cast<const uint8_t *>(out.data()),
                                 back.data(), static_cast<int32_t>(back.size()));
  if (got != n || !std::equal(in.begin(), in.end(), back.begin()))
    throw std::logic_error("a packed sprite frame does not unpack to itself");
  return out;
}

// A sprite entry with the frames packed with references.
std::string SpriteEntry(const std::vector<uint16_t> &palette, const std::vector<test::SpriteFrame> &frames) {
  return test::BuildSpriteEntryWith(palette, frames, Packed);
}

// A frame cut to its painted pixels (at least one), placed so that the
// canvas's foot point lands footY pixels below the frame origin.
test::SpriteFrame Cut(const std::vector<uint8_t> &px, int footY) {
  int minX = kCanvasW, minY = kCanvasH, maxX = -1, maxY = -1;
  for (int y = 0; y < kCanvasH; ++y)
    for (int x = 0; x < kCanvasW; ++x)
      if (px[static_cast<std::size_t>(y * kCanvasW + x)] != 0) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  if (maxX < 0)
    minX = maxX = kFootX, minY = maxY = kFootY;
  test::SpriteFrame f;
  f.x = static_cast<int16_t>(minX - kFootX);
  f.y = static_cast<int16_t>(footY - kFootY + minY);
  f.width = static_cast<uint16_t>(maxX - minX + 1);
  f.height = static_cast<uint16_t>(maxY - minY + 1);
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x)
      f.indexes.push_back(px[static_cast<std::size_t>(y * kCanvasW + x)]);
  return f;
}

// Where the sprite bank puts the feet: role bodies are drawn 56 pixels
// above the character's point, figures 52 (both at full size).
constexpr int kRoleFoot = 54, kFigureFoot = 51;

using PoseScene = std::function<Scene(int action, int direction, int frame)>;

// The frames of one action in eight directions of eight frames, for each
// wanted layer (`kLayers` stands for every layer as one figure). A part
// shows where it stands in front of the body and the parts drawn before it.
// A frame whose model equals the one before reuses its pixels.
std::vector<std::vector<test::SpriteFrame>> Frames(const PoseScene &scene, int action, const std::vector<int> &layers,
                                                   int footY) {
  std::vector<std::vector<test::SpriteFrame>> out(layers.size());
  for (int d = 0; d < 8; ++d) {
    std::vector<Prim> previous;
    for (int k = 0; k < 8; ++k) {
      const Scene s = scene(action, d, k);
      const bool same = k > 0 && s.prims.size() == previous.size() &&
                        std::equal(s.prims.begin(), s.prims.end(), previous.begin(), [](const Prim &a, const Prim &b) {
                          return a.a.x == b.a.x && a.a.y == b.a.y && a.a.z == b.a.z && a.b.x == b.b.x &&
                                 a.b.y == b.b.y && a.b.z == b.b.z && a.ra == b.ra && a.rb == b.rb;
                        });
      if (same) {
        for (auto &list : out)
          list.push_back(list.back());
        continue;
      }
      previous = s.prims;
      thread_local Layers raster;
      thread_local Raster seen;
      Render(s, d, raster);
      for (std::size_t i = 0; i < layers.size(); ++i) {
        const int layer = layers[i];
        Composite(raster, layer == kLayers ? kLayers - 1 : layer, seen);
        out[i].push_back(Cut(LayerIndexes(seen, raster.box, layer == kLayers ? -1 : layer, true), footY));
      }
    }
  }
  return out;
}

// The ground shadow under a figure: a flat ellipse centred below the feet.
std::string ShadowEntry(int framesPerDirection, int centreY, double rx, double ry) {
  std::vector<test::SpriteFrame> frames;
  const int w = static_cast<int>(2 * rx) + 1, h = static_cast<int>(2 * ry) + 1;
  test::SpriteFrame f;
  f.x = static_cast<int16_t>(-w / 2);
  f.y = static_cast<int16_t>(centreY - h / 2);
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double ex = (x - w / 2.0 + 0.5) / rx, ey = (y - h / 2.0 + 0.5) / ry;
      f.indexes.push_back(ex * ex + ey * ey <= 1 ? kShadowIndex : 0);
    }
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < framesPerDirection; ++k)
      frames.push_back(f);
  return SpriteEntry(PaletteOf({}), frames);
}

// ---- who looks how ----------------------------------------------------------------

const Rgb kSkinTone{236, 188, 150}, kBlackHair{40, 32, 30}, kGreyHair{170, 168, 160};

MaterialColours RoleBodyColours(bool female) {
  MaterialColours m{};
  m[kSkin] = female ? Rgb{244, 200, 168} : kSkinTone;
  m[kHair] = female ? Rgb{58, 38, 34} : kBlackHair;
  m[kTrousers] = female ? Rgb{196, 176, 150} : Rgb{84, 78, 92};
  m[kShoes] = {64, 44, 32};
  m[kEye] = {30, 24, 24};
  m[kMouth] = {170, 70, 60};
  m[kCloth] = {210, 204, 190}; // the undershirt
  m[kTrim] = {120, 110, 100};
  return m;
}

// The six colours of the clothes part: undyed cloth, blue-green (the
// default look), crimson, green, leather, white.
constexpr std::array<std::pair<Rgb, Rgb>, 6> kClothes = {{
    {{178, 166, 140}, {110, 84, 60}},
    {{58, 128, 140}, {226, 214, 170}},
    {{176, 44, 48}, {236, 196, 90}},
    {{70, 130, 64}, {60, 48, 40}},
    {{136, 92, 56}, {66, 44, 30}},
    {{226, 226, 218}, {80, 96, 150}},
}};

struct PartPalette {
  const char *code; // four characters
  std::function<MaterialColours(int variant)> colours;
};

const std::vector<PartPalette> &PartPalettes() {
  static const std::vector<PartPalette> parts = {
      {"MA01",
       [](int v) {
         MaterialColours m{};
         m[kCloth] = kClothes[static_cast<std::size_t>(v)].first;
         m[kTrim] = kClothes[static_cast<std::size_t>(v)].second;
         return m;
       }},
      {"HA01",
       [](int) {
         MaterialColours m{};
         m[kHat] = {206, 176, 108};
         return m;
       }},
      {"WA01",
       [](int v) {
         MaterialColours m{};
         m[kBlade] = v == 1 ? Rgb{150, 214, 206} : Rgb{196, 200, 210};
         m[kHilt] = {120, 76, 40};
         return m;
       }},
      {"WA02",
       [](int) {
         MaterialColours m{};
         m[kBlade] = {84, 86, 100};
         m[kHilt] = {150, 110, 40};
         return m;
       }},
  };
  return parts;
}

int LayerOfPart(const std::string &code) {
  if (code == "MA01")
    return kClothesLayer;
  if (code == "HA01")
    return kHatLayer;
  return kWeaponLayer;
}

// A role record of the palette files: a name and six colour variants.
std::string RolePaletteRecord(const std::string &name, const std::function<MaterialColours(int)> &colours) {
  std::string out;
  PutU8(out, static_cast<uint8_t>(name.size()));
  std::string n = name;
  n.resize(6, '\0');
  out += n;
  for (int v = 0; v < 6; ++v) {
    const std::vector<uint16_t> p = PaletteOf(colours(v));
    for (uint16_t c : p)
      PutU16LE(out, c);
  }
  return out;
}

// The actions a role body is painted in: walk, battle run, strike,
// greeting, stand.
constexpr std::array<int, 5> kRoleActions = {1, 2, 3, 4, 7};
// ... and, for the horse package, riding at a walk and sitting still.
constexpr std::array<int, 2> kRideActions = {8, 9};
// A rider keeps the model's size: the seat is placed on the horse's back,
// which the sprite bank draws at its own size under it.
bool Rides(int action) { return std::find(kRideActions.begin(), kRideActions.end(), action) != kRideActions.end(); }

// Seated astride, the thighs round the horse's barrel and the hands on
// the reins; the sprite bank draws the horse under it (three quarters
// of a role's size, its back some 21 pixels up), so the seat is lowered to
// it. At a walk the rider rocks with the horse's stride.
Joints RidePose(int frame) {
  Joints j;
  const double rock = std::sin(2 * std::numbers::pi * frame / 8);
  j.lift = -4 + 0.6 * rock;
  j.kneeL = {-8.6, 22 + 0.6 * rock, 5.0};
  j.kneeR = {8.6, 22 + 0.6 * rock, 5.0};
  j.footL = {-9.4, 13, 2.6};
  j.footR = {9.4, 13, 2.6};
  j.elbowL = {-8.2, 33, 3.5};
  j.elbowR = {8.2, 33, 3.5};
  j.handL = {-3.2, 29, 9.0 + 0.8 * rock};
  j.handR = {3.2, 29, 9.0 + 0.8 * rock};
  j.lean = 1.0;
  return j;
}

Joints RolePose(int action, int frame) {
  switch (action) {
  case 1:
    return WalkPose(frame, 8, 6.0, false);
  case 2:
    return WalkPose(frame % 4, 4, 7.5, true);
  case 3:
    return StrikePose(frame);
  case 4:
    return SalutePose(frame);
  case 8:
  case 9:
    return RidePose(action == 8 ? frame : 0);
  default:
    return Joints{};
  }
}

// The role-creation preview plays the run, the strike and three flourishes
// (actions 4 to 6) up to fifteen frames each: those sets repeat their eight
// painted frames to fifteen a direction, and the flourishes 5 and 6 show
// the strike and the greeting again.
constexpr int kLongestAction = 15;

std::vector<test::SpriteFrame> Looped(const std::vector<test::SpriteFrame> &frames, std::size_t want) {
  const std::size_t per = frames.size() / 8;
  std::vector<test::SpriteFrame> out;
  for (std::size_t d = 0; d < 8; ++d)
    for (std::size_t k = 0; k < want; ++k)
      out.push_back(frames[d * per + k % per]);
  return out;
}

// The painted action a stored action shows, and its frames a direction.
std::pair<int, std::size_t> StoredAction(int action) {
  switch (action) {
  case 2:
  case 3:
  case 4:
    return {action, kLongestAction};
  case 5:
    return {3, kLongestAction};
  case 6:
    return {4, kLongestAction};
  default:
    return {action, 8};
  }
}

// The figures of role creation beside the painted ones (1 and 128): the
// same body in other colours of undershirt, trousers and hair.
struct BodyVariant {
  int bodyKind;
  const char *package;
  Rgb cloth, trim, trousers, hair;
};
constexpr BodyVariant kMenVariants[] = {
    {2, "boy02.mrg", {150, 60, 50}, {230, 200, 120}, {60, 50, 44}, {40, 30, 26}},
    {3, "boy03.mrg", {70, 110, 160}, {220, 220, 230}, {50, 60, 80}, {30, 26, 24}},
    {4, "boy04.mrg", {90, 130, 70}, {210, 190, 120}, {70, 60, 40}, {110, 80, 50}},
    {6, "boy06.mrg", {60, 60, 70}, {180, 40, 40}, {40, 40, 44}, {20, 20, 20}},
    {7, "boy07.mrg", {200, 170, 90}, {120, 70, 40}, {90, 70, 50}, {150, 150, 150}},
    {8, "boy08.mrg", {130, 80, 140}, {230, 210, 160}, {70, 50, 80}, {50, 36, 30}},
};
constexpr BodyVariant kWomenVariants[] = {
    {129, "girl02.mrg", {220, 120, 150}, {250, 220, 230}, {200, 170, 180}, {50, 34, 30}},
    {130, "girl03.mrg", {110, 170, 200}, {240, 240, 250}, {180, 190, 210}, {30, 24, 24}},
    {132, "girl05.mrg", {200, 60, 60}, {240, 200, 90}, {210, 190, 150}, {70, 40, 30}},
    {133, "girl06.mrg", {120, 170, 100}, {230, 230, 200}, {190, 200, 170}, {40, 30, 26}},
    {134, "girl07.mrg", {170, 120, 200}, {240, 220, 250}, {200, 190, 210}, {90, 60, 40}},
};

// The body-kind packages of one sex (file name, bytes): the painted kind
// with every part, and the creation figures' bodies. The riding poses of
// the same bodies and parts go to `riding`, for the horse package that all
// riders share.
std::vector<std::pair<std::string, std::string>> RolePackages(int bodyKind, bool female,
                                                              std::vector<test::MrgEntry> &riding) {
  const PoseScene scene = [female](int action, int direction, int frame) {
    Scene s;
    HumanStyle st;
    st.female = female;
    st.topknot = !female;
    st.hat = true;
    st.weapon = 1;
    AddHuman(s, RolePose(action, frame), st, direction);
    if (!Rides(action))
      ShrinkToPeopleHeight(s);
    else
      AddHorseInFront(s);
    return s;
  };
  const PoseScene heavy = [female](int action, int direction, int frame) {
    Scene s;
    HumanStyle st;
    st.female = female;
    st.weapon = 2;
    AddHuman(s, RolePose(action, frame), st, direction);
    if (!Rides(action))
      ShrinkToPeopleHeight(s);
    else
      AddHorseInFront(s);
    return s;
  };
  const std::vector<uint16_t> bodyPalette = PaletteOf(RoleBodyColours(female));
  // A part's colours come from the role palettes; its own stays unused.
  const std::vector<uint16_t> partPalette = PaletteOf(MaterialColours{});
  const std::vector<int> layers = {kBodyLayer, kClothesLayer, kHatLayer, kWeaponLayer};
  std::map<int, std::vector<std::vector<test::SpriteFrame>>> painted, paintedHeavy;
  for (int action : kRoleActions) {
    painted[action] = Frames(scene, action, layers, kRoleFoot);
    paintedHeavy[action] = Frames(heavy, action, {kWeaponLayer}, kRoleFoot);
  }
  for (int action : kRideActions) {
    painted[action] = Frames(scene, action, layers, kRoleFoot);
    paintedHeavy[action] = Frames(heavy, action, {kWeaponLayer}, kRoleFoot);
    riding.push_back({Tmainrole::BodyEntryName(bodyKind, action, false), SpriteEntry(bodyPalette, painted[action][0])});
    riding.push_back({Tmainrole::BodyEntryName(bodyKind, action, true), ShadowEntry(8, kRoleFoot, 16, 6)});
    for (const PartPalette &part : PartPalettes()) {
      const std::string code = part.code;
      const auto &set =
          code == "WA02" ? paintedHeavy[action][0] : painted[action][static_cast<std::size_t>(LayerOfPart(code))];
      riding.push_back({Tmainrole::PartEntryName(bodyKind, code, action), SpriteEntry(partPalette, set)});
    }
  }
  std::vector<test::MrgEntry> entries;
  for (int action = 1; action <= 7; ++action) {
    const auto [from, want] = StoredAction(action);
    const auto &frames = painted[from];
    entries.push_back(
        {Tmainrole::BodyEntryName(bodyKind, action, false), SpriteEntry(bodyPalette, Looped(frames[0], want))});
    entries.push_back({Tmainrole::BodyEntryName(bodyKind, action, true), ShadowEntry(8, kRoleFoot, 14, 5.5)});
    for (const PartPalette &part : PartPalettes()) {
      const std::string code = part.code;
      const auto &set = code == "WA02" ? paintedHeavy[from][0] : frames[static_cast<std::size_t>(LayerOfPart(code))];
      entries.push_back(
          {Tmainrole::PartEntryName(bodyKind, code, action), SpriteEntry(partPalette, Looped(set, want))});
    }
  }
  std::vector<std::pair<std::string, std::string>> out;
  out.emplace_back(female ? "girl.mrg" : "boy01.mrg", test::BuildMrgPackage(std::move(entries)));
  const std::span<const BodyVariant> variants =
      female ? std::span<const BodyVariant>(kWomenVariants) : std::span<const BodyVariant>(kMenVariants);
  for (const BodyVariant &v : variants) {
    MaterialColours colours = RoleBodyColours(female);
    colours[kCloth] = v.cloth;
    colours[kTrim] = v.trim;
    colours[kTrousers] = v.trousers;
    colours[kHair] = v.hair;
    const std::vector<uint16_t> palette = PaletteOf(colours);
    std::vector<test::MrgEntry> body;
    for (int action = 1; action <= 7; ++action) {
      const auto [from, want] = StoredAction(action);
      body.push_back(
          {Tmainrole::BodyEntryName(v.bodyKind, action, false), SpriteEntry(palette, Looped(painted[from][0], want))});
      body.push_back({Tmainrole::BodyEntryName(v.bodyKind, action, true), ShadowEntry(8, kRoleFoot, 14, 5.5)});
    }
    // Only these bodies are drawn riding; the others stay on foot.
    const bool rides = v.bodyKind <= 5 || (v.bodyKind >= 128 && v.bodyKind <= 131);
    for (int action : kRideActions) {
      if (!rides)
        break;
      riding.push_back({Tmainrole::BodyEntryName(v.bodyKind, action, false), SpriteEntry(palette, painted[action][0])});
      riding.push_back({Tmainrole::BodyEntryName(v.bodyKind, action, true), ShadowEntry(8, kRoleFoot, 16, 6)});
    }
    out.emplace_back(v.package, test::BuildMrgPackage(std::move(body)));
  }
  return out;
}

// ---- figures ------------------------------------------------------------------------

struct FigureLook {
  uint16_t id;
  enum Kind { Human, Dog, Wolf, Bear, Snake, Horse } kind;
  HumanStyle style;
  MaterialColours colours;
  // A human's height against the people's (the children are smaller).
  double height = 1.0;
};

MaterialColours HumanColours(Rgb cloth, Rgb trim, Rgb trousers, Rgb hair = kBlackHair) {
  MaterialColours m = RoleBodyColours(false);
  m[kCloth] = cloth;
  m[kTrim] = trim;
  m[kTrousers] = trousers;
  m[kHair] = hair;
  m[kHat] = {206, 176, 108};
  m[kBlade] = {196, 200, 210};
  m[kHilt] = {120, 76, 40};
  return m;
}

MaterialColours FurColours(Rgb fur, Rgb fur2) {
  MaterialColours m{};
  m[kHair] = fur;
  m[kFur2] = fur2;
  m[kEye] = {24, 20, 18};
  m[kMouth] = {190, 50, 50};
  return m;
}

HumanStyle Figure(bool beard, bool hat, bool robe, bool apron, int weapon, double build = 1.0) {
  HumanStyle s;
  s.beard = beard;
  s.hat = hat;
  s.longRobe = robe;
  s.apron = apron;
  s.weapon = weapon;
  s.build = build;
  s.clothesLayer = false;
  return s;
}

HumanStyle WomanFigure(bool robe, int weapon) {
  HumanStyle s = Figure(false, false, robe, false, weapon, 0.9);
  s.female = true;
  s.topknot = false;
  return s;
}

// The NPC table's figures: the town's people, the bandits and the beasts.
const std::vector<FigureLook> &Figures() {
  static const std::vector<FigureLook> figures = {
      // A bandit: the figure the first wild ones of the sample had.
      {10002, FigureLook::Human, Figure(true, false, false, false, 1, 1.1),
       HumanColours({92, 80, 70}, {150, 40, 40}, {60, 54, 50})},
      {10041, FigureLook::Human, Figure(false, false, false, true, 0),
       HumanColours({214, 210, 196}, {90, 120, 170}, {80, 80, 90})}, // waiter
      {10042, FigureLook::Human, Figure(true, false, false, true, 0, 1.2),
       HumanColours({120, 70, 50}, {70, 60, 56}, {60, 50, 44})}, // blacksmith
      {10043, FigureLook::Human, Figure(true, false, true, false, 0),
       HumanColours({70, 110, 80}, {200, 190, 150}, {70, 70, 70}, kGreyHair)}, // apothecary
      {10044, FigureLook::Human, Figure(false, true, false, false, 0),
       HumanColours({150, 120, 80}, {80, 60, 40}, {90, 80, 70})}, // carter
      {10045, FigureLook::Human, Figure(false, false, false, false, 1),
       HumanColours({40, 50, 90}, {200, 50, 40}, {40, 40, 50})}, // constable
      {10046, FigureLook::Human, Figure(true, false, true, false, 0),
       HumanColours({150, 90, 150}, {230, 210, 160}, {70, 60, 80}, kGreyHair)}, // storyteller
      {10031, FigureLook::Dog, {}, FurColours({170, 130, 80}, {120, 88, 54})},
      {10032, FigureLook::Human, Figure(false, false, false, false, 1),
       HumanColours({110, 96, 80}, {60, 50, 44}, {70, 62, 56})}, // mountain bandit
      {10033, FigureLook::Wolf, {}, FurColours({130, 130, 134}, {90, 90, 96})},
      {10034, FigureLook::Human, Figure(true, false, false, false, 2, 1.25),
       HumanColours({60, 40, 40}, {180, 150, 60}, {40, 36, 36})}, // bandit chief
      {10035, FigureLook::Snake, {}, FurColours({70, 140, 60}, {200, 190, 80})},
      {10036, FigureLook::Bear, {}, FurColours({74, 52, 40}, {52, 36, 28})},
      // The bodyguard a mercenary of kind 43001 follows its owner as.
      {10136, FigureLook::Human, Figure(true, false, false, false, 1, 1.15),
       HumanColours({50, 50, 60}, {120, 30, 30}, {40, 40, 44})},
      // The other nine hireable kinds (43002..43010), each as the hire
      // list shows it beside its page: the beggar, the Emei girl, the Wudang
      // swordsman, the Kongtong boxer, the Huashan swordsman, the Five
      // Tigers' blade, the Kunlun whip, the Nangong palm and the Murong lady.
      {10020, FigureLook::Human, Figure(true, false, false, false, 0, 1.05),
       HumanColours({130, 110, 70}, {90, 70, 40}, {86, 70, 50})},
      {10215, FigureLook::Human, WomanFigure(false, 1), HumanColours({220, 140, 170}, {250, 220, 230}, {150, 90, 110})},
      {10317, FigureLook::Human, Figure(false, false, true, false, 1),
       HumanColours({200, 200, 206}, {60, 60, 70}, {90, 90, 100})},
      {10320, FigureLook::Human, Figure(false, false, false, false, 0, 1.2),
       HumanColours({150, 60, 40}, {220, 170, 60}, {70, 50, 40})},
      {10238, FigureLook::Human, Figure(false, false, true, false, 1),
       HumanColours({70, 130, 110}, {220, 220, 200}, {60, 70, 70})},
      {10291, FigureLook::Human, Figure(true, false, false, false, 2, 1.2),
       HumanColours({60, 60, 50}, {200, 160, 40}, {40, 40, 36})},
      {10078, FigureLook::Human, Figure(false, true, false, false, 1),
       HumanColours({90, 110, 170}, {230, 230, 240}, {60, 70, 100})},
      {10386, FigureLook::Human, Figure(false, false, true, false, 0, 1.1),
       HumanColours({190, 40, 30}, {250, 190, 60}, {90, 30, 24})},
      {10058, FigureLook::Human, WomanFigure(true, 0), HumanColours({230, 230, 240}, {140, 170, 220}, {170, 180, 210})},
      // The Tianshan youth of the ghost's disguise card: a boy in snow white.
      {10411, FigureLook::Human, Figure(false, false, false, false, 1, 0.9),
       HumanColours({235, 240, 250}, {120, 170, 220}, {190, 200, 220}), 0.8},
      // Pets that follow their owners (species 52002 and the glowing 52009;
      // the glowing one is also the owl-like companion).
      {20502, FigureLook::Dog, {}, FurColours({240, 236, 226}, {200, 190, 180})},
      {20507, FigureLook::Wolf, {}, FurColours({150, 200, 255}, {90, 140, 220})},
      // The other pet species' figures (20500..20518).
      {20500, FigureLook::Dog, {}, FurColours({200, 120, 60}, {240, 200, 150})},
      {20501, FigureLook::Bear, {}, FurColours({150, 110, 70}, {200, 170, 120})},
      {20503, FigureLook::Dog, {}, FurColours({240, 170, 190}, {250, 220, 230})},
      {20504, FigureLook::Dog, {}, FurColours({140, 100, 60}, {90, 60, 40})},
      {20505, FigureLook::Wolf, {}, FurColours({230, 230, 240}, {200, 60, 60})},
      {20506, FigureLook::Bear, {}, FurColours({220, 180, 60}, {160, 60, 40})},
      {20508, FigureLook::Wolf, {}, FurColours({230, 110, 40}, {250, 220, 170})},
      {20509, FigureLook::Bear, {}, FurColours({90, 70, 110}, {220, 200, 90})},
      {20510, FigureLook::Snake, {}, FurColours({80, 160, 90}, {220, 220, 120})},
      {20511, FigureLook::Bear, {}, FurColours({90, 120, 80}, {60, 80, 50})},
      {20512, FigureLook::Wolf, {}, FurColours({220, 60, 40}, {250, 200, 60})},
      {20513, FigureLook::Wolf, {}, FurColours({110, 80, 50}, {230, 230, 220})},
      {20514, FigureLook::Dog, {}, FurColours({190, 140, 80}, {240, 230, 210})},
      {20515, FigureLook::Bear, {}, FurColours({200, 180, 60}, {120, 100, 40})},
      {20516, FigureLook::Dog, {}, FurColours({245, 245, 245}, {240, 180, 190})},
      {20517, FigureLook::Wolf, {}, FurColours({60, 150, 160}, {200, 240, 240})},
      {20518, FigureLook::Wolf, {}, FurColours({240, 240, 240}, {40, 40, 40})},
      // The ranking bodies of places 1 and 2..4, an attached figure and a
      // carried pup.
      {10772, FigureLook::Human, Figure(true, true, true, false, 2, 1.2),
       HumanColours({200, 160, 40}, {250, 230, 120}, {120, 90, 30})},
      {10773, FigureLook::Human, Figure(false, true, true, false, 1, 1.1),
       HumanColours({180, 180, 200}, {230, 230, 250}, {90, 90, 110})},
      {10786, FigureLook::Human, Figure(false, false, false, false, 0, 0.8),
       HumanColours({200, 80, 120}, {250, 200, 220}, {120, 50, 70})},
      // The other five guardian gods, whose window shows the god standing:
      // the flower god, the thunder god, the water god, Nezha and the earth
      // god.
      {10785, FigureLook::Human, WomanFigure(false, 0), HumanColours({230, 110, 170}, {250, 220, 235}, {160, 70, 110})},
      {10787, FigureLook::Human, Figure(true, true, false, false, 1, 1.1),
       HumanColours({110, 70, 160}, {230, 210, 110}, {70, 50, 110})},
      {10789, FigureLook::Human, Figure(false, true, false, false, 0),
       HumanColours({50, 110, 200}, {200, 230, 250}, {40, 70, 140})},
      {10792, FigureLook::Human, Figure(false, false, false, false, 0, 0.9),
       HumanColours({220, 60, 40}, {250, 210, 120}, {140, 40, 30})},
      {10793, FigureLook::Human, Figure(true, false, false, false, 0, 0.95),
       HumanColours({150, 120, 70}, {220, 200, 150}, {100, 80, 50}, kGreyHair)},
      {10697, FigureLook::Dog, {}, FurColours({120, 90, 60}, {80, 60, 40})},
      // The looks of the two heroes the sample hero battle seats: the
      // iron-palm beggar (hero 2) and the Emei nun (hero 5).
      {10680, FigureLook::Human, Figure(true, false, false, false, 0, 1.15),
       HumanColours({120, 100, 60}, {90, 70, 40}, {80, 66, 44}, kGreyHair)},
      {10694, FigureLook::Human, Figure(false, true, true, false, 1),
       HumanColours({150, 150, 160}, {60, 60, 70}, {90, 90, 100})},
      // The six horse kinds: coat and mane.
      {20581, FigureLook::Horse, {}, FurColours({150, 62, 40}, {40, 26, 22})},
      {20582, FigureLook::Horse, {}, FurColours({226, 226, 220}, {180, 180, 176})},
      {20583, FigureLook::Horse, {}, FurColours({52, 48, 50}, {24, 22, 24})},
      {20584, FigureLook::Horse, {}, FurColours({206, 170, 96}, {120, 90, 50})},
      {20585, FigureLook::Horse, {}, FurColours({150, 150, 156}, {70, 70, 76})},
      {20586, FigureLook::Horse, {}, FurColours({132, 84, 46}, {70, 44, 26})},
      // The own children as the nursery's visit shows them, growing with
      // their stage: the baby (both sexes), the boy's three later stages and
      // the girl's.
      {10590, FigureLook::Human, Figure(false, false, false, false, 0, 1.1),
       HumanColours({230, 120, 60}, {250, 220, 150}, {200, 90, 50}), 0.55},
      {10591, FigureLook::Human, Figure(false, false, false, false, 0),
       HumanColours({90, 140, 200}, {230, 230, 240}, {70, 90, 130}), 0.65},
      {10592, FigureLook::Human, Figure(false, false, false, false, 0),
       HumanColours({60, 120, 180}, {230, 230, 240}, {60, 70, 110}), 0.75},
      {10593, FigureLook::Human, Figure(false, false, false, false, 1),
       HumanColours({40, 100, 150}, {230, 230, 240}, {50, 60, 90}), 0.85},
      {10594, FigureLook::Human, WomanFigure(false, 0), HumanColours({230, 120, 150}, {250, 220, 230}, {150, 80, 100}),
       0.65},
      {10595, FigureLook::Human, WomanFigure(false, 0), HumanColours({220, 100, 140}, {250, 220, 230}, {140, 70, 90}),
       0.75},
      {10596, FigureLook::Human, WomanFigure(true, 0), HumanColours({200, 80, 130}, {250, 210, 225}, {130, 60, 80}),
       0.85},
  };
  return figures;
}

// The figures of the clan battle's hired fighters and of the role-play
// fight's roles, which their windows show beside the picked name: thirty
// ids between the two tables (some stand in both), drawn in eleven looks by
// the way each fights. The ids of one look are entries of the same bytes,
// which the figure package stores once.
struct SharedLook {
  HumanStyle style;
  MaterialColours colours;
  std::vector<uint16_t> ids;
};

// The fighters' looks; the disguise card's figures (Huashan, Diancang,
// Qingcheng, Mingjiao, Kongtong, Tangmen, Kunlun) wear them too, so that the
// disguise list previews every figure it offers.
const std::vector<SharedLook> &FighterLooks() {
  static const std::vector<SharedLook> looks = {
      // Swordsmen in blue and in white.
      {Figure(false, false, false, false, 1),
       HumanColours({50, 80, 150}, {200, 200, 220}, {40, 50, 80}),
       {10023, 10179, 10015, 10533}},
      {Figure(false, false, true, false, 1),
       HumanColours({225, 225, 230}, {90, 140, 200}, {150, 160, 180}),
       {10140, 10369, 10049, 10109}},
      // Blades, the axe among them.
      {Figure(true, false, false, false, 2, 1.15),
       HumanColours({130, 50, 30}, {220, 170, 60}, {60, 40, 30}),
       {10558, 10534, 10221, 10162}},
      // Spears and the champion of the martial world.
      {Figure(true, true, true, false, 1, 1.1),
       HumanColours({180, 140, 40}, {120, 30, 30}, {70, 50, 30}),
       {10102, 10070, 10178, 10177}},
      // Fists and palms, in red and in grey.
      {Figure(false, false, false, false, 0, 1.15),
       HumanColours({170, 40, 40}, {240, 200, 120}, {60, 40, 40}),
       {10562, 10235, 10051, 10390, 10375}},
      {Figure(false, false, false, false, 0, 1.1),
       HumanColours({90, 90, 100}, {200, 120, 40}, {50, 50, 56}),
       {10166, 10114, 10300, 10368, 10274}},
      // The bronze-bodied defenders.
      {Figure(true, false, false, false, 0, 1.3),
       HumanColours({190, 130, 50}, {120, 80, 30}, {90, 60, 30}),
       {10086, 10532, 10271}},
      // The two women of the hidden weapons: ice needles, poisoned darts.
      {WomanFigure(false, 0), HumanColours({200, 225, 245}, {90, 150, 210}, {150, 180, 210}), {10216}},
      {WomanFigure(false, 0), HumanColours({110, 60, 130}, {90, 170, 80}, {70, 40, 80}), {10217}},
      // The thrown knives and the scholar's fan: a light robe.
      {Figure(false, false, true, false, 0),
       HumanColours({60, 120, 110}, {230, 230, 210}, {50, 70, 70}),
       {10416, 10554, 10141}},
      // The healers.
      {Figure(true, false, true, false, 0),
       HumanColours({120, 150, 100}, {240, 235, 210}, {80, 90, 70}, kGreyHair),
       {10134, 10254, 10387}},
  };
  return looks;
}

Joints FigurePose(int action, int frame) {
  switch (action) {
  case 1:
    return WalkPose(frame, 8, 6.0, false);
  case 3:
    return StrikePose(frame / 2);
  default:
    return Joints{};
  }
}

// The feet of a figure's frames above its point. The client moves the pet
// figures (20500..20518) down by an offset of their own, made for pictures
// whose feet stand that much higher: the sample's pets are cut so, and a
// full-size pet stands on its point as every other figure does (the town's
// three-quarter drawing moves them down once more, and the pets' follow
// places there lie higher to meet it). Without it a pet in the town stood
// a body's length below its owner.
int FigureFoot(uint16_t figureId) {
  int32_t x = 0, y = 0, id = figureId, action = 2, direction = 4, counter = 0;
  if (figureId >= 20500 && figureId <= 20518)
    AdjustFigure(x, y, id, action, direction, counter, true);
  return kFigureFoot - y;
}

// The three action entries (walk, stand, strike) of a figure drawn as `f`.
std::array<std::string, 3> FigureActions(const FigureLook &f) {
  const PoseScene scene = [&f](int action, int direction, int frame) {
    Scene s;
    switch (f.kind) {
    case FigureLook::Human:
      AddHuman(s, FigurePose(action, frame), f.style, direction);
      ScaleAboutFeet(s, kPeopleHeight * f.height);
      break;
    case FigureLook::Dog:
      AddBeast(s, action, frame, BeastStyle{});
      break;
    case FigureLook::Wolf:
      AddBeast(s, action, frame, BeastStyle{15, 8.5, 6, 4.8, 2.0, false, true});
      break;
    case FigureLook::Bear:
      AddBeast(s, action, frame, BeastStyle{18, 8.5, 9.5, 6.4, 3.6, true, false});
      break;
    case FigureLook::Snake:
      AddSnake(s, action, frame);
      break;
    case FigureLook::Horse:
      AddBeast(s, action, frame, kHorseStyle);
      break;
    }
    return s;
  };
  const std::vector<uint16_t> palette = PaletteOf(f.colours);
  std::array<std::string, 3> actions;
  for (int action : {1, 2, 3})
    actions[static_cast<std::size_t>(action - 1)] =
        SpriteEntry(palette, Frames(scene, action, {kLayers}, FigureFoot(f.id))[0]);
  return actions;
}

void FigureEntries(std::vector<test::MrgEntry> &entries) {
  const auto add = [&entries](uint16_t id, const std::array<std::string, 3> &actions) {
    for (int action : {1, 2, 3})
      entries.push_back({Tmainrole::FigureEntryName(id, action), actions[static_cast<std::size_t>(action - 1)]});
  };
  for (const FigureLook &f : Figures())
    add(f.id, FigureActions(f));
  // A shared look is painted once and named for each of its ids.
  for (const SharedLook &look : FighterLooks()) {
    const std::array<std::string, 3> actions =
        FigureActions({look.ids.front(), FigureLook::Human, look.style, look.colours});
    for (uint16_t id : look.ids)
      add(id, actions);
  }
}

} // namespace

const char *SampleItemLook(uint16_t itemId) {
  switch (itemId) {
  case 10001:
    return "WA0100";
  case 10002:
    return "WA0101";
  case 10003:
    return "WA0200";
  case 11001:
    return "MA0100";
  case 11002:
    return "MA0104";
  case 13001:
    return "HA0100";
  default:
    return nullptr;
  }
}

uint16_t SampleNpcFigure(uint16_t npcId) {
  static constexpr std::array<std::pair<uint16_t, uint16_t>, 12> kFigures = {{{1, 10041},
                                                                              {2, 10042},
                                                                              {3, 10043},
                                                                              {4, 10044},
                                                                              {5, 10045},
                                                                              {6, 10046},
                                                                              {100, 10031},
                                                                              {101, 10032},
                                                                              {102, 10033},
                                                                              {103, 10034},
                                                                              {104, 10035},
                                                                              {105, 10036}}};
  for (auto [npc, figure] : kFigures)
    if (npc == npcId)
      return figure;
  return 0;
}

namespace {

// The files the people are painted into, below a client folder.
const std::array<const char *, 18> kPeopleFiles = {"Horse.mrg",  "boy01.pal",  "boy02.pal", "girl.pal",   "boy01.mrg",
                                                   "girl.mrg",   "NPC.mrg",    "boy02.mrg", "boy03.mrg",  "boy04.mrg",
                                                   "boy06.mrg",  "boy07.mrg",  "boy08.mrg", "girl02.mrg", "girl03.mrg",
                                                   "girl05.mrg", "girl06.mrg", "girl07.mrg"};

bool Paint(const fs::path &clientFolder, std::string &error) {
  const fs::path role = clientFolder / "role";
  const auto palettes = [](const std::string &prefix) {
    std::string file;
    for (const PartPalette &p : PartPalettes())
      file += RolePaletteRecord(prefix + p.code, p.colours);
    return file;
  };
  // The three packages are painted side by side.
  std::vector<test::MrgEntry> menRiding, womenRiding;
  auto man = std::async(std::launch::async, [&menRiding] { return RolePackages(1, false, menRiding); });
  auto woman = std::async(std::launch::async, [&womenRiding] { return RolePackages(128, true, womenRiding); });
  // The figure package stores like entries once: the fighters of one look,
  // and the ships' and marks' sets that repeat one another.
  std::vector<test::MrgEntry> figures;
  FigureEntries(figures);
  // The figure package also holds the ground shadow of figures and the
  // three ground marks under a chosen target.
  figures.push_back({Tmainrole::FigureEntryName(65005, 4), ShadowEntry(1, 67, 15, 6)});
  for (int32_t id = 66002; id <= 66004; ++id)
    figures.push_back({Tmainrole::FigureEntryName(id, 4), ShadowEntry(1, 50, 16, 6)});
  // The sky lanterns and the glow they leave on the ground.
  AddSkyLanternFigures(figures);
  AddSeaFigures(figures);
  AddCartFigures(figures);
  AddGhostFigures(figures);
  AddHolyBeastFigures(figures);
  std::vector<std::pair<std::string, std::string>> packages = man.get();
  for (auto &p : woman.get())
    packages.push_back(std::move(p));
  for (auto &e : womenRiding)
    menRiding.push_back(std::move(e));
  packages.emplace_back("Horse.mrg", test::BuildMrgPackage(std::move(menRiding)));
  bool ok = test::WriteFileBytes((role / "boy01.pal").string(), palettes("M1")) &&
            test::WriteFileBytes((role / "boy02.pal").string(), palettes("M2")) &&
            test::WriteFileBytes((role / "girl.pal").string(), palettes("G1")) &&
            WritePackage((role / "NPC.mrg").string(), std::move(figures), test::SameBytes::Shared);
  for (const auto &[file, bytes] : packages)
    ok = ok && test::WriteFileBytes((role / file).string(), bytes);
  if (!ok)
    error = "cannot write the people's sprites";
  return ok;
}

} // namespace

std::string PaintedPeopleFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "people").string();
}

bool PaintPeople(const std::string &folder, std::string &error) {
  // Painted aside and then put in place, so that a folder that exists is
  // whole.
  const fs::path target(folder), aside = fs::path(folder + ".painting");
  std::error_code ec;
  fs::remove_all(aside, ec);
  if (!Paint(aside, error))
    return false;
  fs::remove_all(target, ec);
  fs::rename(aside, target, ec);
  if (ec) {
    error = "cannot put the people in place: " + ec.message();
    return false;
  }
  return true;
}

bool WritePeopleSprites(const std::string &clientFolder, const std::string &painted, std::string &error) {
  const fs::path role = fs::path(clientFolder) / "role";
  bool whole = !painted.empty();
  for (const char *file : kPeopleFiles)
    whole = whole && fs::is_regular_file(fs::path(painted) / "role" / file);
  if (!whole)
    return Paint(clientFolder, error);
  std::error_code ec;
  fs::create_directories(role, ec);
  for (const char *file : kPeopleFiles)
    if (!fs::copy_file(fs::path(painted) / "role" / file, role / file, fs::copy_options::overwrite_existing, ec)) {
      error = "cannot copy the people's sprites: " + ec.message();
      return false;
    }
  return true;
}

} // namespace zu::mkdata
