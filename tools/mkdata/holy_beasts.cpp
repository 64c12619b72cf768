#include "mkdata/holy_beasts.h"

#include <cmath>

#include "mkdata/attribute_crystals.h"
#include "mkdata/pictures.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace {

// The food of every holy beast.
constexpr uint16_t kHolyBeastFood = 44095;

constexpr uint16_t kGodShrine = RGB565(70, 40, 40), kGodGold = RGB565(230, 190, 60), kGodJade = RGB565(60, 170, 90);

// The god window: a shrine panel with a niche for the god's figure on the
// left and a dark column for the effect rows on the right.
std::string GodWindow() {
  TDirectDrawSurface s(445, 410);
  s.Fill(0);
  FramedBox(s, 0, 0, 445, 410, kGodGold, kGodShrine);
  DrawCaption(s, Rect(0, 6, 445, 30), "守护神", kGodGold);
  FramedBox(s, 20, 40, 190, 220, kGodGold, RGB565(40, 24, 24));
  FramedBox(s, 225, 50, 205, 196, kGodGold, RGB565(30, 20, 20));
  FramedBox(s, 225, 262, 205, 130, kGodGold, RGB565(30, 20, 20));
  return SurfacePicture(s);
}

// The point window: the same shrine colours, a dark column for the rows.
// The window is wider than its picture and draws the picture's right part
// (from column 150) again at its column 200, so everything right of column
// 150 is plain and the title stays left of it.
std::string PointWindow() {
  TDirectDrawSurface s(248, 354);
  s.Fill(0);
  FramedBox(s, 0, 0, 248, 354, kGodGold, kGodShrine);
  DrawCaption(s, Rect(10, 6, 150, 30), "守护神配点", kGodGold);
  FramedBox(s, 40, 45, 201, 200, kGodGold, RGB565(30, 20, 20));
  return SurfacePicture(s);
}

// The holy beast window: a green meadow for the beast, a parchment column
// for its name and level.
std::string BeastWindow() {
  TDirectDrawSurface s(522, 397);
  s.Fill(0);
  FramedBox(s, 0, 0, 522, 397, RGB565(90, 60, 30), RGB565(226, 210, 170));
  DrawCaption(s, Rect(0, 6, 522, 30), "圣兽", RGB565(60, 36, 16));
  FramedBox(s, 20, 40, 240, 300, RGB565(90, 60, 30), RGB565(120, 170, 100));
  return SurfacePicture(s);
}

// The experience bar: a jade band along the top of a transparent strip (the
// point window uses its top rows as a rule).
std::string ThinBar() {
  TDirectDrawSurface s(200, 33);
  s.Fill(0);
  s.FillRect({0, 0, 200, 9}, kGodJade);
  s.FillRect({0, 0, 200, 1}, RGB565(150, 230, 170));
  return SurfacePicture(s);
}

// The tortoise of 玄武 seen from the front and above, the snake's coil on
// its shell: a shell of `size` pixels across, the head and the four legs
// stepping with the frame, the snake's head swaying; the same in every
// direction. Palette: 1 outline, 2 shell, 3 the shell's plates, 4 skin,
// 5 snake, 6 eyes.
std::string TortoiseFigure(int32_t size, uint16_t shell, uint16_t plates) {
  const std::vector<uint16_t> palette = {
      0, RGB565(20, 24, 20), shell, plates, RGB565(120, 130, 70), RGB565(200, 190, 60), RGB565(220, 40, 30)};
  const int32_t w = size + 24, h = size * 3 / 4 + 40;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 10; ++k) {
      const double step = std::sin(k * 0.628);
      test::SpriteFrame f;
      f.width = static_cast<uint16_t>(w);
      f.height = static_cast<uint16_t>(h);
      f.x = static_cast<int16_t>(-w / 2);
      f.y = static_cast<int16_t>(-h + 10);
      const double cx = w / 2.0, cy = h - size * 0.42 - 8;
      const double rx = size / 2.0, ry = size * 0.36;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double px = x + 0.5 - cx, py = y + 0.5 - cy;
          uint8_t v = 0;
          // The legs at the shell's four corners and the head in front.
          for (int leg = 0; leg < 4; ++leg) {
            const double lx = (leg % 2 ? 1 : -1) * rx * 0.8, ly = (leg < 2 ? -1 : 1) * ry * 0.7;
            const double lift = (leg == 0 || leg == 3 ? step : -step) * 2.0;
            if (std::hypot(px - lx, (py - ly - lift) * 1.3) < size * 0.12)
              v = 4;
          }
          if (std::hypot(px, (py - ry - size * 0.1) * 1.2) < size * 0.14)
            v = std::hypot(std::abs(px) - size * 0.06, py - ry - size * 0.12) < 1.6 ? 6 : 4;
          // The shell, its rim dark and its plates a lattice.
          const double e = (px * px) / (rx * rx) + (py * py) / (ry * ry);
          if (e < 1.0) {
            v = e > 0.85 ? 1 : 2;
            if (e <= 0.85 &&
                (std::fmod(std::abs(px) + 400, size * 0.22) < 1.5 || std::fmod(std::abs(py) + 400, size * 0.2) < 1.5))
              v = 3;
          }
          // The snake: a ring on the shell and its head rising at the back.
          const double ring = std::hypot(px, py * 1.6);
          if (std::abs(ring - rx * 0.45) < 2.2 && py < ry * 0.5)
            v = 5;
          const double sway = std::sin(k * 0.628) * size * 0.05;
          const double nx = px - rx * 0.35 - sway, ny = py + ry * 0.4;
          if (ny < 0 && ny > -size * 0.45 && std::abs(nx - ny * 0.2) < 2.5)
            v = 5;
          if (std::hypot(px - rx * 0.35 - sway + size * 0.09, py + ry * 0.4 + size * 0.45) < size * 0.07)
            v = std::hypot(px - rx * 0.35 - sway + size * 0.09, py + ry * 0.4 + size * 0.47) < 1.5 ? 6 : 5;
          f.indexes.push_back(v);
        }
      frames.push_back(std::move(f));
    }
  return test::BuildSpriteEntry(palette, frames);
}

} // namespace

void AddHolyBeastFigures(std::vector<test::MrgEntry> &entries) {
  entries.push_back(
      {Tmainrole::FigureEntryName(41391, 3), TortoiseFigure(40, RGB565(60, 90, 60), RGB565(90, 130, 80))});
  const uint16_t shells[3][2] = {{RGB565(40, 90, 50), RGB565(80, 150, 90)},
                                 {RGB565(110, 80, 40), RGB565(180, 140, 70)},
                                 {RGB565(30, 40, 80), RGB565(70, 100, 170)}};
  for (int32_t branch = 0; branch < 3; ++branch)
    for (int32_t level = 1; level <= 5; ++level)
      entries.push_back({Tmainrole::FigureEntryName(44000 + 5 * branch + level, 3),
                         TortoiseFigure(44 + 10 * level, shells[branch][0], shells[branch][1])});
}

void ApplyHolyBeastFood(uint16_t id, ItemTableRecord &record) {
  if (id == kHolyBeastFood)
    record.setI32(134, 8004);
}

std::vector<std::pair<std::string, std::string>> HolyBeastPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  p.emplace_back("m9_005", GodWindow());
  const std::pair<const char *, const char *> buttons[] = {
      {"m9_006", "供奉"},     {"m9_007", "供花"}, {"m9_008", "跟随"}, {"m9_009", "解除跟随"},
      {"m9_010", "解除跟随"}, {"m9_011", "附体"}, {"m9_012", "附体"}, {"m9_013", "解除附体"}};
  for (const auto &[name, label] : buttons)
    p.emplace_back(name, Button(77, 29, label));
  p.emplace_back("m9_014", Button(50, 29, "配点"));
  p.emplace_back("m9_015", Button(50, 29, "配点"));
  p.emplace_back("m9_022", PointWindow());
  p.emplace_back("Life07", ThinBar());
  p.emplace_back("market01", BeastWindow());
  p.emplace_back("gstove1", Block(241, 38, RGB565(50, 40, 30)));
  p.emplace_back("gstove2", Block(229, 26, RGB565(240, 140, 40)));
  return p;
}

std::vector<ItemRecordFields> HolyBeastItemFields() {
  std::vector<ItemRecordFields> items;
  {
    ItemRecordFields food;
    food.name = "圣兽饲料";
    food.id = kHolyBeastFood;
    food.kind = 34;
    food.price = 50;
    food.weight = 1;
    items.push_back(food);
  }
  const char *gods[6] = {"二郎神像", "水神像", "哪咤像", "雷震子像", "花神像", "土地公像"};
  for (uint16_t k = 0; k < 6; ++k) {
    ItemRecordFields f;
    f.name = gods[k];
    f.id = static_cast<uint16_t>(37186 + k);
    f.kind = 20;
    f.price = 100;
    items.push_back(f);
  }
  const std::pair<uint16_t, const char *> offerings[] = {{37185, "鲜花"}, {44091, "清香"}, {44093, "供品"}};
  for (const auto &[id, name] : offerings) {
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = 20;
    f.price = 10;
    items.push_back(f);
  }
  for (uint16_t k = 0; k < 5; ++k) {
    ItemRecordFields necklace;
    necklace.name = "总坛项链";
    necklace.id = static_cast<uint16_t>(24034 + k);
    necklace.kind = 10;
    necklace.maxDurability = 100;
    items.push_back(necklace);
    ItemRecordFields stone;
    stone.name = "属性石";
    stone.id = static_cast<uint16_t>(44037 + k);
    stone.kind = 34;
    items.push_back(stone);
  }
  // The ancient swords of the workshop's attribute upgrade (one per element
  // map) and its attribute crystals.
  const char *swords[5] = {"上古金剑", "上古木剑", "上古水剑", "上古火剑", "上古土剑"};
  for (uint16_t k = 0; k < 5; ++k) {
    ItemRecordFields sword;
    sword.name = swords[k];
    sword.id = static_cast<uint16_t>(12181 + k);
    sword.kind = 2;
    sword.maxDurability = 100;
    sword.icon = 10001; // the sample sword's picture
    items.push_back(sword);
  }
  // Each crystal is named by its attribute: the crystal hammer's list of
  // the crystals to strike into names all eleven.
  for (uint16_t k = 0; k < kAttributeCrystalCount; ++k) {
    ItemRecordFields crystal;
    crystal.name = kAttributeCrystalNames[k];
    crystal.id = static_cast<uint16_t>(kFirstAttributeCrystal + k);
    crystal.kind = 34;
    crystal.icon = 44119; // the sample stone's picture
    items.push_back(crystal);
  }
  return items;
}

} // namespace zu::mkdata
