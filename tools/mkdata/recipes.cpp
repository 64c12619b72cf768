// The sample recipe file: a few recipes of each crafting category and of
// every id range the client treats apart (advanced equipment, the furnace,
// the practice blocks, buildings with their resource codes, the holy beasts
// and the restore ranges).
#include "mkdata/recipes.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "base/le.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

struct TMaterialDef {
  uint16_t item;
  int32_t count;
};

// One 55-byte record.
std::string Record(uint16_t id, std::initializer_list<TMaterialDef> materials, uint8_t level, int32_t skill,
                   uint16_t skillLevel, int32_t skill2 = 0, uint16_t skill2Level = 0, int32_t group = 0,
                   uint16_t rank = 0) {
  std::string r;
  PutU16LE(r, id);
  int n = 0;
  for (const TMaterialDef &m : materials) {
    if (n++ == 5)
      break;
    PutU16LE(r, m.item);
    PutI32LE(r, m.count);
  }
  for (; n < 5; ++n) {
    PutU16LE(r, 0);
    PutI32LE(r, 0);
  }
  r += static_cast<char>(level);
  r += '\0';
  PutI32LE(r, skill);
  PutU16LE(r, skillLevel);
  PutI32LE(r, skill2);
  PutU16LE(r, skill2Level);
  PutI32LE(r, group);
  PutU16LE(r, rank);
  PutU16LE(r, 0);
  r += '\0';
  return r;
}

// Base life skill n (0..10) and advanced skills by grade (0 plain, 1 sun,
// 2 moon, 3 star).
int32_t BaseSkill(int32_t n) { return 190000 + n * 10; }
int32_t AdvancedSkill(int32_t grade, int32_t n) { return 200000 + grade * 10000 + n * 10; }

} // namespace

std::string RecipeFile() {
  std::string f;
  // Crafting categories 11 to 27: products code x 1000 + d.
  for (int32_t c = 11; c <= 27; ++c)
    for (int32_t d = 1; d <= 3; ++d)
      f += Record(static_cast<uint16_t>(c * 1000 + d), {{44007, d}, {44156, 2}}, static_cast<uint8_t>(d * 10),
                  BaseSkill((c - 11) % 11), static_cast<uint16_t>(d * 10));
  // Restore recipes of three categories: x501 to x730.
  for (int32_t c = 11; c <= 13; ++c)
    for (int32_t d : {501, 600, 730})
      f += Record(static_cast<uint16_t>(c * 1000 + d), {{44014, 1}}, 3, AdvancedSkill(0, 6), 20);
  // Advanced equipment of categories 101 to 113 (341xx to 348xx): the
  // first skill's grade is the repair class (sun 21, moon 22, star 23, ice
  // 25), the level the repair crystal's grade.
  const std::pair<uint16_t, int32_t> advanced[] = {{34101, AdvancedSkill(1, 7)},
                                                   {34121, AdvancedSkill(2, 7)},
                                                   {34221, AdvancedSkill(2, 3)},
                                                   {34261, AdvancedSkill(3, 1)},
                                                   {34361, AdvancedSkill(1, 7)},
                                                   {34481, 250030},
                                                   {34501, 250030},
                                                   {34601, AdvancedSkill(1, 1)},
                                                   {34801, AdvancedSkill(2, 3)}};
  uint8_t grade = 1;
  for (const auto &[id, skill] : advanced) {
    f += Record(id, {{44014, 3}, {44157, 2}}, grade, skill, 40, 0, 0, 0, 0);
    grade = static_cast<uint8_t>(grade % 5 + 1);
  }
  // The alchemy furnace's products.
  for (uint16_t id = 61532; id <= 61543; ++id)
    f += Record(id, {{44157, 1}}, 5, AdvancedSkill(0, 6), 30);
  // Fifteen practice blocks of thirty, each training one skill at rising
  // levels.
  int32_t block = 0;
  for (const std::pair<uint16_t, uint16_t> &range : {std::pair<uint16_t, uint16_t>{61262, 61531}, {61544, 61723}})
    for (uint16_t first = range.first; first + 29 <= range.second; first = static_cast<uint16_t>(first + 30), ++block)
      for (int32_t i = 0; i < 30; ++i)
        f += Record(static_cast<uint16_t>(first + i), {{44007, 1}}, static_cast<uint8_t>(i + 1),
                    block < 11 ? BaseSkill(block) : AdvancedSkill(block - 10, 6), static_cast<uint16_t>(30 + 2 * i));
  // Buildings: their materials are the resource codes of money, stone,
  // steel, timber and charcoal.
  f += Record(49000, {{44156, 10}}, 1, 0, 0);
  for (uint16_t id = 49001; id <= 49004; ++id)
    f += Record(id, {{36001, 5000 * (id - 49000)}, {44007, 20}, {44014, 10}, {44156, 30}, {44157, 5}}, 1, 0, 0, 0, 0, 0,
                static_cast<uint16_t>(id - 49000));
  // Holy-beast recipes.
  for (uint16_t id = 49058; id <= 49063; ++id)
    f += Record(id, {{44014, 2}}, static_cast<uint8_t>(id - 49057), 0, 0, 0, 0, 7);
  return f;
}

bool WriteRecipeData(const std::string &clientFolder, std::string &error) {
  return WriteDataFile(fs::path(clientFolder) / "dat" / "cmpnent.dat", RecipeFile(), error) &&
         WriteRepairPictures(clientFolder, error);
}

namespace {

// A sunken well of cells: the background of an item grid, as many whole
// cells of about `cell` pixels as fit.
std::string Wells(int32_t w, int32_t h, int32_t cell) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, RGB565(150, 110, 60), RGB565(58, 44, 36));
  const int32_t columns = std::max(1, w / cell), rows = std::max(1, h / cell);
  const int32_t cw = w / columns, ch = h / rows;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      FramedBox(s, c * cw + 1, r * ch + 1, cw - 2, ch - 2, RGB565(120, 90, 50), RGB565(20, 16, 14));
  return SurfacePicture(s);
}

// A dark band with a caption.
std::string Band(int32_t w, int32_t h, const std::string &caption) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, RGB565(150, 110, 60), RGB565(70, 40, 30));
  DrawCaption(s, Bounds(0, 0, w, h), caption, RGB565(250, 220, 120));
  return SurfacePicture(s);
}

// The repair window's name band: the window writes its blue help (what
// crystals the item needs) from 16, 16 of the band on, so the band is light
// paper with its name in its top row, tall enough for the help's three
// lines of 20.
std::string HelpBand(int32_t w, int32_t h, const std::string &caption) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, RGB565(150, 110, 60), RGB565(232, 216, 178));
  DrawCaption(s, Bounds(0, 1, w, 14), caption, RGB565(90, 50, 20));
  return SurfacePicture(s);
}

} // namespace

bool WriteRepairPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p = {{"pad015", Button(76, 30, "确定")},
                                   {"pad016", Button(76, 30, "取消")},
                                   {"seaf46", Button(35, 17, "付")},
                                   {"seaf18", Block(102, 23, RGB565(20, 16, 14))},
                                   {"advskl02", Wells(84, 162, 42)},
                                   {"advskl03", Wells(126, 168, 42)},
                                   {"advskl04", HelpBand(190, 80, "进阶修复")},
                                   {"itmscrl", Band(27, 168, "")}};
  if (!WritePackage((fs::path(clientFolder) / "pic" / "menu6.mrg").string(), std::move(p))) {
    error = "cannot write the repair window's pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
