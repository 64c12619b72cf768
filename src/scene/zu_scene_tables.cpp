// The three fixed tables of scene numbers: the display name of a scene, its
// group and its origin on the world map. The place names and origins are the
// client's own data; scenes without an entry have no name and the origin
// (0, 0).
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>

#include "base/pstring.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

constexpr int32_t kNameEntries = 462;
constexpr int32_t kVillageEntry = 247;
constexpr int32_t kTownEntry = 248;

// The place-name texts by entry; entries not listed are empty. The maps of
// the plots, the ten villages (21000..21009) and the seven towns
// (22000..22006), carry the names that the house addresses give them.
struct TNameText {
  int16_t entry;
  const char *text;
};
constexpr TNameText kNameTexts[] = {
    {0, "临江城"},      {1, "临江客栈"}, {2, "临江药铺"},   {3, "东郊小道"},
    {4, "西山驿站"},    {5, "落霞村"},   {6, "白石镇"},     {7, "青竹林"},
    {8, "望月湖"},      {9, "北岭关"},   {10, "落霞渡"},    {11, "落霞野原"},
    {91, "云"},         {92, "梦泽"},    {120, "静心寺"},   {208, "百花村"},
    {209, "雁阳村"},    {210, "绿柳村"}, {211, "剑芫村"},   {212, "怀湘村"},
    {213, "天禄村"},    {241, "梅村"},   {242, "欣合村"},   {243, "大理镇"},
    {244, "京城小镇"},  {245, "西夏镇"}, {246, "扬州小镇"}, {kVillageEntry, "村"},
    {kTownEntry, "镇"}, {249, "沁扬村"}, {326, "青郎村"},   {347, "艋□小镇"},
    {348, "打狗小镇"},  {349, "莞香镇"}, {432, "幽冥迷宫"}, {433, "迷宫入口"},
    {434, "迷宫深处"},  {446, "擂台东"}, {447, "擂台西"},   {448, "擂台南"},
    {449, "擂台北"},
};
// The names of the quays, event grounds, halls, the sea and its zone, the
// shark pool, the altar, the cross server's arena hall and the lovers' cliff
// that the world also sends the player to.
constexpr TNameText kPlaceNameTexts[] = {
    {12, "临江船坞"}, {13, "元宵灯会"}, {14, "总坛大厅"}, {15, "东海"},   {16, "游艺厅"},
    {17, "田园"},     {18, "督府"},     {19, "赛马场"},   {20, "鲨鱼池"}, {21, "总坛祭坛"},
    {22, "东海海域"}, {23, "竞技大厅"}, {24, "姻缘崖"},
};

// Scene numbers and their entries: first..last all take `entry`, or, with
// `consecutive`, the entries entry, entry + 1, ... in order.
struct TNameRange {
  int32_t first, last;
  int16_t entry;
  bool consecutive;
};
constexpr TNameRange kNameRanges[] = {
    {1, 6, 3, false},           {1000, 1000, 0, false},     {2000, 2000, 0, false},     {3000, 3000, 0, false},
    {4000, 4000, 0, false},     {5000, 5000, 0, false},     {1001, 1010, 3, false},     {1101, 1177, 1, false},
    {1200, 1205, 2, false},     {1273, 1273, 2, false},     {1300, 1308, 4, false},     {2001, 2010, 5, false},
    {3001, 3010, 6, false},     {3703, 3703, 120, false},   {4001, 4010, 7, false},     {5001, 5010, 8, false},
    {9001, 9020, 9, false},     {9021, 9021, 10, false},    {1234, 1234, 11, false},    {15801, 15902, 432, false},
    {15903, 15903, 433, false}, {15934, 15934, 434, false}, {17380, 17389, 446, false}, {17390, 17396, 447, false},
    {17397, 17400, 448, false}, {17401, 17401, 449, false}, {21000, 21005, 208, true},  {21006, 21007, 241, true},
    {21008, 21008, 249, false}, {21009, 21009, 326, false}, {22000, 22003, 243, true},  {22004, 22006, 347, true},
};
constexpr TNameRange kPlaceNameRanges[] = {
    {1240, 1240, 12, false}, {2808, 2808, 13, false}, {9701, 9701, 14, false},   {9810, 9810, 15, false},
    {9022, 9022, 16, false}, {9501, 9517, 17, false}, {17001, 17001, 18, false}, {6457, 6457, 19, false},
    {1250, 1250, 20, false}, {9606, 9606, 21, false}, {9857, 9857, 22, false},   {15044, 15044, 23, false},
    {4345, 4345, 24, false},
};

const std::array<std::string, kNameEntries> &NameTexts() {
  static const std::array<std::string, kNameEntries> texts = [] {
    std::array<std::string, kNameEntries> t;
    for (const TNameText &n : kNameTexts)
      t.at(static_cast<std::size_t>(n.entry)) = n.text;
    for (const TNameText &n : kPlaceNameTexts)
      t.at(static_cast<std::size_t>(n.entry)) = n.text;
    return t;
  }();
  return texts;
}

const std::string &EntryText(int32_t entry) { return NameTexts().at(static_cast<std::size_t>(entry)); }

// The entry of a listed scene number, -1 when the number is not listed.
int32_t ListedEntry(int64_t n) {
  for (const auto &ranges : {std::span<const TNameRange>(kNameRanges), std::span<const TNameRange>(kPlaceNameRanges)})
    for (const TNameRange &r : ranges)
      if (n >= r.first && n <= r.last)
        return r.consecutive ? r.entry + static_cast<int32_t>(n - r.first) : r.entry;
  return -1;
}

// The world origins: scene number, x and y in pixels. The first record of
// a scene counts.
struct TWorldOrigin {
  int32_t scene;
  uint16_t x, y;
};
constexpr TWorldOrigin kWorldOrigins[] = {
    {1000, 9600, 7200},  {4661, 5760, 0},     {4662, 6720, 0},    {4657, 5760, 720},
    {1824, 7200, 0},     {3646, 1200, 0},     {2000, 12800, 0},   {5000, 25600, 0},
    {3000, 19200, 4800}, {4000, 9600, 14400}, {1001, 8640, 7200}, {1002, 10560, 7200},
};

// Scene-group exceptions: first..last take `group`, or with `offset` the
// group n + offset.
struct TGroupRange {
  int32_t first, last;
  int32_t group;
  bool offset;
};
constexpr TGroupRange kGroups[] = {
    {1, 1, 101, false},        {3, 3, 101, false},        {8, 8, 28, false},        {15, 15, 102, false},
    {16, 16, 103, false},      {17, 17, 104, false},      {18, 18, 105, false},     {20, 20, 111, false},
    {25, 26, 111, false},      {36, 37, 111, false},      {46, 47, 111, false},     {21, 21, 112, false},
    {27, 28, 112, false},      {38, 39, 112, false},      {48, 49, 112, false},     {22, 22, 113, false},
    {29, 30, 113, false},      {40, 41, 113, false},      {50, 51, 113, false},     {23, 23, 114, false},
    {31, 32, 114, false},      {42, 43, 114, false},      {52, 53, 114, false},     {24, 24, 115, false},
    {33, 34, 115, false},      {44, 45, 115, false},      {54, 55, 115, false},     {64, 64, 108, false},
    {1234, 1235, 107, false},  {9001, 9005, 201, false},  {9006, 9010, 202, false}, {9011, 9015, 203, false},
    {9016, 9020, 204, false},  {9101, 9106, -8890, true}, {9111, 9113, 251, false}, {9114, 9114, 252, false},
    {9151, 9160, -8800, true}, {9201, 9210, 217, false},  {9211, 9211, 218, false}, {9212, 9219, 219, false},
    {9501, 9517, -9280, true}, {9601, 9601, 121, false},  {9606, 9606, 121, false}, {9701, 9701, 121, false},
    {9602, 9602, 122, false},  {9607, 9607, 122, false},  {9702, 9702, 122, false}, {9603, 9603, 123, false},
    {9608, 9608, 123, false},  {9612, 9612, 123, false},  {9703, 9703, 123, false}, {9712, 9712, 123, false},
    {9604, 9604, 124, false},  {9609, 9609, 124, false},  {9613, 9613, 124, false}, {9704, 9704, 124, false},
    {9713, 9713, 124, false},  {9605, 9605, 125, false},  {9610, 9611, 125, false}, {9705, 9705, 125, false},
    {9711, 9711, 125, false},  {9851, 9860, -9400, true},
};

} // namespace

void Tzu_SceneCtrl::GetSceneName(uint32_t n, std::string &text) const {
  const int32_t entry = ListedEntry(n);
  if (entry >= 0) {
    text = EntryText(entry);
  } else if (n == 4396) {
    text = EntryText(91) + EntryText(92);
  } else if (n == 7000 || n == 8000) {
    text = "野外";
  } else if (n >= 15904 && n <= 15933) {
    text = "迷宫" + IntToStr(static_cast<int64_t>(n) - 15903) + "层";
  } else if (n >= 15935 && n <= 15949) {
    text = "迷宫" + IntToStr(static_cast<int64_t>(n) - 15934) + "层";
  } else if (n >= 23001 && n <= 23846) {
    std::string suffix;
    GetPlotSuffix(n, suffix);
    text = EntryText(kVillageEntry) + suffix;
  } else if (n >= 24001 && n <= 24344) {
    std::string suffix;
    GetPlotSuffix(n, suffix);
    text = EntryText(kTownEntry) + suffix;
  } else {
    text.clear();
  }
}

void Tzu_SceneCtrl::GetPlotSuffix(uint32_t n, std::string &text) const { text = (n % 2 == 1) ? "1加" : "2加"; }

int32_t SceneGroupOf(int32_t n) {
  for (const TGroupRange &g : kGroups)
    if (n >= g.first && n <= g.last)
      return g.offset ? n + g.group : g.group;
  if (n >= 4311 && n <= 4399)
    return 46;
  if (n <= 100)
    return 106;
  return n / 100;
}

void Tzu_SceneCtrl::LookUpWorldOrigin() {
  WorldX = 0;
  WorldY = 0;
  const auto *it = std::find_if(std::begin(kWorldOrigins), std::end(kWorldOrigins),
                                [this](const TWorldOrigin &o) { return o.scene == SceneNo; });
  if (it != std::end(kWorldOrigins)) {
    WorldX = it->x;
    WorldY = it->y;
  }
}

} // namespace zu
