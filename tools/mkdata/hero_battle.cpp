#include "mkdata/hero_battle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "base/le.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "mkdata/colours.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

void PutShort(char *at, const std::string &text, std::size_t width) {
  const std::size_t n = std::min(text.size(), width);
  at[0] = static_cast<char>(n);
  text.copy(at + 1, n);
}

const char *const kSkillNames[4] = {"破军斩", "回风掌", "金钟罩", "龙吟啸"};

// Skill s of hero h: the 48 skill ids of the first map group are shared out
// over the heroes in turn.
int32_t SkillId(int32_t h, int32_t s) { return 4079 + (4 * (h - 1) + (s - 1)) % 48; }

std::string HeroFile() {
  std::string f(kDotaDataSize, '\0');
  for (int32_t h = 1; h <= 51; ++h) {
    char *r = f.data() + kDotaHeroRecord * static_cast<std::size_t>(h - 1);
    r[1] = static_cast<char>(h % 3 + 1);
    PutShort(r + 1442, HeroName(h), 16);
    r[1459] = static_cast<char>(1 + h % 3);
    for (int32_t s = 1; s <= 4; ++s)
      for (int32_t j = 1; j <= 5; ++j) {
        char *e = r + 2 + 360 * (s - 1) + 72 * (j - 1);
        SetU32LE(e, static_cast<uint32_t>(SkillId(h, s)));
        PutShort(e + 4, kSkillNames[s - 1], 18);
        e[23] = static_cast<char>(s == 3 ? 1 : 2);
        SetU16LE(e + 24, static_cast<uint16_t>(20 + 10 * j));
        e[27] = static_cast<char>(2 + s);
        SetU16LE(e + 28, static_cast<uint16_t>(6 + 2 * s));
        e[30] = static_cast<char>(s == 4 ? 6 + 2 * j : 2 * j - 1);
        e[31] = static_cast<char>(s == 2 ? 3 : 2);
        SetU32LE(e + 40, static_cast<uint32_t>(s == 2 ? 2 : 0));
      }
  }
  return f;
}

std::string NoteFile() {
  std::string f(kDotaNoteSize, '\0');
  for (int32_t h = 1; h <= 51; ++h)
    for (int32_t s = 1; s <= 4; ++s)
      for (int32_t j = 1; j <= 5; ++j) {
        const int32_t n = DotaNoteNumber(h, s, j);
        const std::string t = std::string(kSkillNames[s - 1]) + "第" + std::to_string(j) + "级：伤害" +
                              std::to_string(40 * j + 10 * s) + "点。";
        PutShort(f.data() + kDotaNoteRecord * static_cast<std::size_t>(n - 1), t, 100);
      }
  return f;
}

// A shop table: the sample's medicines and weapons at the start.
std::string ShopTable(int32_t shop) {
  const struct {
    uint16_t item;
    uint8_t count;
    int32_t price;
  } items[] = {{20001, 1, 50},  {20002, 1, 300}, {20003, 1, 80},  {20004, 1, 450},
               {20005, 1, 450}, {10002, 1, 900}, {11002, 1, 600}, {40001, 1, 100}};
  std::string t(kDotaThingFileSize, '\0');
  std::size_t k = 0;
  for (const auto &i : items) {
    if (shop > 1 && k >= 6)
      break;
    char *r = t.data() + kDotaThingRecord * k++;
    SetU16LE(r, i.item);
    r[3] = static_cast<char>(i.count);
    SetU32LE(r + 4, static_cast<uint32_t>(i.price));
  }
  return t;
}

std::string Face(int32_t w, int32_t h, uint16_t edge, uint16_t face, const std::string &label) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, edge, face);
  if (!label.empty())
    DrawCaption(s, Bounds(0, 0, w, h), label, 0xFFFF);
  return SurfacePicture(s);
}

// The panel: a dark wooden board with the sunken boxes of the gold, the
// three bars, the values, the items, the buttons and the chat line.
std::string PanelPicture() {
  TDirectDrawSurface s(800, 156);
  s.Fill(0);
  FramedBox(s, 0, 20, 800, 136, RGB565(150, 110, 60), RGB565(52, 38, 26));
  FramedBox(s, 2, 36, 208, 112, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 248, 18, 260, 130, RGB565(120, 90, 50), RGB565(36, 28, 20));
  FramedBox(s, 514, 38, 110, 90, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 638, 34, 160, 92, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 508, 134, 290, 22, RGB565(120, 90, 50), RGB565(16, 12, 8));
  // One character before each line of the box, where the gold and the
  // three bars the panel draws leave room: gold, experience, life, mana.
  DrawText(s, 5, 42, "金", RGB565(250, 220, 80), 12);
  DrawText(s, 5, 71, "经", RGB565(230, 210, 150), 12);
  DrawText(s, 5, 98, "气", RGB565(230, 210, 150), 12);
  DrawText(s, 5, 124, "内", RGB565(230, 210, 150), 12);
  return SurfacePicture(s);
}

std::string BarPicture(uint16_t dark, uint16_t light) {
  TDirectDrawSurface s(185, 17);
  for (int32_t x = 0; x < 185; ++x)
    s.FillRect(Bounds(x, 0, 1, 17), x % 8 < 4 ? dark : light);
  FramedBox(s, 0, 0, 185, 17, RGB565(240, 230, 200), 0);
  for (int32_t x = 1; x < 184; ++x)
    s.FillRect(Bounds(x, 1, 1, 15), x % 8 < 4 ? dark : light);
  return SurfacePicture(s);
}

// The cooldown strip: 16 frames 32 pixels apart, a grey cover shrinking
// from the full button to nothing.
std::string CooldownStrip() {
  TDirectDrawSurface s(32 * 15 + 36, 36);
  s.Fill(0);
  for (int32_t k = 0; k < 16; ++k) {
    const int32_t h = 36 - 36 * k / 16;
    s.FillRect(Bounds(32 * k, 36 - h, 32, h), RGB565(70, 70, 70));
  }
  return SurfacePicture(s);
}

// A skill picture: a round seal with the skill's character.
std::string SkillPicture(int32_t n) {
  const char *const glyphs[4] = {"斩", "掌", "罩", "啸"};
  const uint16_t colours[4] = {RGB565(170, 40, 30), RGB565(40, 90, 170), RGB565(170, 140, 30), RGB565(60, 140, 60)};
  return Face(36, 36, RGB565(230, 210, 150), colours[(n - 1) % 4], glyphs[(n - 1) % 4]);
}

// The small map of the fort, 60 x 150: the dusty field, the paved
// courtyard with the mansion's red roof at its head, the road down to the
// south gate and the walls around.
std::string FortMinimap() {
  TDirectDrawSurface s(60, 150);
  s.Fill(RGB565(170, 150, 100));
  FramedBox(s, 0, 0, 60, 150, RGB565(110, 90, 60), RGB565(170, 150, 100));
  FramedBox(s, 8, 10, 44, 96, RGB565(90, 85, 80), RGB565(150, 148, 140));
  s.FillRect(Bounds(24, 104, 12, 44), RGB565(150, 148, 140));
  s.FillRect(Bounds(18, 16, 24, 14), RGB565(150, 50, 35));
  s.FillRect(Bounds(27, 26, 6, 4), RGB565(240, 200, 60));
  return SurfacePicture(s);
}

std::vector<test::MrgEntry> PanelPictures() {
  std::vector<test::MrgEntry> p;
  auto add = [&p](const std::string &name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  add("war19_01", PanelPicture());
  add("war19_02", BarPicture(RGB565(180, 150, 30), RGB565(220, 190, 50)));
  add("war19_04", BarPicture(RGB565(170, 30, 30), RGB565(210, 50, 40)));
  add("war19_03", BarPicture(RGB565(30, 60, 170), RGB565(50, 90, 210)));
  add("war19_05", Face(82, 180, RGB565(150, 110, 60), RGB565(30, 22, 16), ""));
  add("Dota112", FortMinimap());
  add("Dota49", CooldownStrip());
  add("Dota116", Face(36, 36, RGB565(250, 220, 80), 0, ""));
  const struct {
    const char *name, *label;
  } buttons[] = {{"Dota50", "攻"}, {"Dota114", "移"}, {"Dota53", "停"},
                 {"Dota51", "能"}, {"Dota52", "全"},  {"Dota113", "消"}};
  for (const auto &b : buttons)
    add(b.name, Face(36, 36, RGB565(200, 170, 110), RGB565(110, 70, 40), b.label));
  const struct { const char *name, *label; } classes[] = {{"Dota54", "力"}, {"Dota55", "敏"}, {"Dota56", "智"}};
  for (const auto &c : classes)
    add(c.name, Face(30, 30, RGB565(200, 170, 110), RGB565(80, 60, 90), c.label));
  add("Dota57", Face(30, 30, RGB565(200, 170, 110), RGB565(140, 40, 30), "伤"));
  add("Dota58", Face(30, 30, RGB565(200, 170, 110), RGB565(60, 80, 120), "甲"));
  for (int32_t n = 1; n <= 48; ++n)
    add("Dota" + std::to_string(n), SkillPicture(n));
  for (int32_t n = 1; n <= 48; ++n)
    add("Dota" + std::to_string(63 + n), Face(12, 12, RGB565(250, 220, 80), RGB565(140, 40, 120), ""));
  TDirectDrawSurface marks(84, 12);
  marks.Fill(0);
  for (int32_t k = 0; k < 7; ++k)
    FramedBox(marks, 12 * k + 2, 2, 8, 8, 0xFFFF, RGB565(40 + 30 * k, 200 - 20 * k, 60));
  add("DotaGroup", SurfacePicture(marks));
  add("Dota115", Face(123, 85, RGB565(150, 110, 60), RGB565(40, 34, 28), ""));
  // The status icons of the other map groups: item effects (B), the
  // specials of the third group (C, number 100 named "Dota4_00") and the
  // fourth group's (D), each a small seal in its group's colour.
  const auto icon = [](uint16_t face, int32_t n) {
    TDirectDrawSurface s(12, 12);
    s.Fill(0);
    FramedBox(s, 0, 0, 12, 12, RGB565(250, 230, 160), face);
    s.FillRect(Bounds(3 + n % 3 * 2, 3 + n / 3 % 3 * 2, 2, 2), 0xFFFF);
    return SurfacePicture(s);
  };
  for (int32_t n = 1; n <= 12; ++n)
    add("Dota2_" + std::to_string(n), icon(RGB565(40, 150, 70), n));
  for (int32_t n = 1; n <= 100; ++n)
    add(n == 100 ? std::string("Dota4_00") : "Dota4_" + std::to_string(n), icon(RGB565(40, 90, 190), n));
  for (int32_t n = 1; n <= 44; ++n)
    add("Dota6_" + std::to_string(n), icon(RGB565(130, 50, 160), n));
  // The overview of the third group's eleven maps (three rows of lots)
  // and the marker of the map the own hero stands on.
  {
    TDirectDrawSurface s(190, 120);
    s.Fill(0);
    FramedBox(s, 0, 0, 190, 120, RGB565(150, 110, 60), RGB565(60, 80, 50));
    const struct {
      int32_t x, y;
    } lots[] = {{23, 9},   {62, 9},  {101, 9}, {140, 9},  {8, 47},  {81, 47},
                {156, 47}, {23, 86}, {62, 86}, {101, 86}, {140, 86}};
    for (const auto &l : lots)
      FramedBox(s, l.x, l.y, 24, 24, RGB565(200, 180, 120), RGB565(90, 120, 70));
    add("Dota_Jm", SurfacePicture(s));
  }
  for (int32_t n = 1; n <= 11; ++n)
    add("Dota_J" + std::to_string(n), Face(24, 24, RGB565(250, 230, 160), RGB565(190, 40, 30), "我"));
  return p;
}

// ---- the first hero-battle map: the governor's fort (scene 17001) ----

constexpr int32_t kFortWidth = 1200, kFortHeight = 900;
// Where the fort's mansion stands (its element's top left corner).
constexpr int32_t kFortMansionX = 470, kFortMansionY = 180;

uint32_t FortHash(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + 0x9E3779B9u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The fort's ground: a paved courtyard of grey flagstones inside a dusty
// yellow field, with a road from the south gate up to the mansion.
uint32_t FortGround(int32_t x, int32_t y) {
  const int n = static_cast<int>(FortHash(x / 5, y / 5) & 23) - 12;
  const bool court = x > 300 && x < 900 && y > 120 && y < 620;
  const bool road = std::abs(x - 600) < 45 && y >= 600;
  if (court || road) {
    const int32_t bx = (x + (y / 40 % 2) * 30) % 60, by = y % 40;
    if (bx < 2 || by < 2)
      return Rgb24(85 + n / 3, 85 + n / 3, 80 + n / 3); // the joints
    return Rgb24(150 + n, 148 + n, 140 + n);
  }
  const int tuft = (FortHash(x, y) & 31) == 0 ? 20 : 0;
  return Rgb24(185 + n, 160 + n + tuft, 105 + n / 2);
}

// An 8-bit picture painted by palette index.
struct FortCanvas {
  int32_t w, h;
  std::vector<uint8_t> idx;
  FortCanvas(int32_t width, int32_t height) : w(width), h(height), idx(static_cast<size_t>(width * height), 0) {}
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x)
        idx[static_cast<size_t>(y * w + x)] = v;
  }
  // A roof: a trapezoid wider at the bottom, eaves turned up at both ends.
  void Roof(int32_t x0, int32_t x1, int32_t top, int32_t bottom, uint8_t v) {
    for (int32_t y = top; y < bottom; ++y) {
      const int32_t spread = (y - top) * 2 / 3;
      Box(x0 - spread, y, x1 + spread, y + 1, v);
    }
    Box(x0 - (bottom - top) * 2 / 3 - 6, bottom - 6, x0 - (bottom - top) * 2 / 3, bottom, v);
    Box(x1 + (bottom - top) * 2 / 3, bottom - 6, x1 + (bottom - top) * 2 / 3 + 6, bottom, v);
  }
};

// The governor's mansion at one of its three stages: whole (1), damaged
// with cracks, a broken roof and smoke (2), and a burnt ruin (3).
std::string FortMansion(int32_t stage) {
  enum : uint8_t { kClear, kWall, kWallDark, kRoof, kRoofDark, kDoor, kGold, kCrack, kSmoke, kFire, kBanner, kAsh };
  FortCanvas c(260, 220);
  if (stage < 3) {
    c.Box(20, 120, 240, 215, kWall); // the hall
    c.Box(20, 205, 240, 215, kWallDark);
    for (int32_t x = 40; x < 230; x += 40)
      c.Box(x, 125, x + 8, 205, kWallDark); // the pillars
    c.Box(110, 150, 150, 215, kDoor);       // the gate
    c.Box(118, 158, 142, 166, kGold);       // its plaque
    c.Roof(40, 220, 70, 120, kRoof);
    c.Box(30, 112, 230, 120, kRoofDark);
    c.Roof(80, 180, 20, 60, kRoof); // the upper storey
    c.Box(90, 60, 170, 72, kWall);
    c.Box(128, 0, 132, 24, kWallDark); // the banner pole
    c.Box(132, 2, 156, 16, kBanner);
  }
  if (stage == 2) {
    c.Box(60, 130, 63, 190, kCrack);
    c.Box(63, 150, 72, 153, kCrack);
    c.Box(190, 140, 193, 200, kCrack);
    c.Box(170, 76, 215, 112, kClear); // a hole in the roof
    c.Box(176, 92, 206, 112, kFire);
    for (int32_t k = 0; k < 5; ++k)
      c.Box(180 + 4 * k, 10 + 12 * k, 200 + 4 * k, 22 + 12 * k, kSmoke);
  }
  if (stage == 3) {
    c.Box(20, 185, 240, 215, kAsh); // rubble
    c.Box(40, 150, 52, 200, kWallDark);
    c.Box(200, 160, 212, 205, kWallDark); // two pillars left standing
    c.Box(90, 170, 180, 190, kRoofDark);
    c.Box(100, 165, 130, 185, kFire);
    for (int32_t k = 0; k < 6; ++k)
      c.Box(100 + 6 * k, 40 + 20 * k, 130 + 6 * k, 58 + 20 * k, kSmoke);
  }
  return test::BuildPicture8(c.w, c.h, c.w, c.h,
                             {0, RGB565(200, 170, 120), RGB565(120, 60, 40), RGB565(60, 90, 70), RGB565(35, 55, 45),
                              RGB565(110, 40, 30), RGB565(240, 200, 60), RGB565(40, 30, 25), RGB565(110, 110, 110),
                              RGB565(250, 120, 20), RGB565(200, 30, 30), RGB565(70, 65, 60)},
                             c.idx);
}

std::string FortRecord() {
  test::SceneRecordSpec s;
  s.ground = "17001";
  s.width = kFortWidth;
  s.height = kFortHeight;
  s.rows = kFortHeight / 20;
  s.cols = kFortWidth / 20;
  // The mansion is element 0 of the standing group, whose picture the
  // hero battle turns by its life.
  s.groups[1].push_back(test::SceneElementSpec{0, "1700101", 260, 220, kFortMansionX, kFortMansionY,
                                               static_cast<int16_t>((kFortMansionY + 215) / 20), 0, 1});
  for (int32_t c = (kFortMansionX + 20) / 20; c < (kFortMansionX + 240) / 20; ++c)
    s.blocked.push_back({(kFortMansionY + 210) / 20, c});
  return test::BuildSceneRecord(s);
}

// ---- two lots of the hero field, linked by their teleport cells ----

constexpr int32_t kLotWidth = 1200, kLotHeight = 900;

// A lot's ground: grass with a trodden path across it; the second lot's
// grass is darker, so that the player sees the jump from one to the other.
uint32_t LotGround(int32_t x, int32_t y, int32_t shade) {
  const int n = static_cast<int>(FortHash(x / 4, y / 4) & 15) - 8;
  const bool path = std::abs((x - 600) - (y - 450) * 2 / 3) < 40;
  if (path)
    return Rgb24(170 + n, 150 + n, 110 + n / 2);
  return Rgb24(70 + n - shade, 130 + n - shade, 60 + n / 2);
}

std::string LotRecord(int32_t scene) {
  test::SceneRecordSpec s;
  s.ground = std::to_string(scene);
  s.width = kLotWidth;
  s.height = kLotHeight;
  s.rows = kLotHeight / 20;
  s.cols = kLotWidth / 20;
  return test::BuildSceneRecord(s);
}

uint32_t FirstLotGround(int32_t x, int32_t y) { return LotGround(x, y, 0); }
uint32_t SecondLotGround(int32_t x, int32_t y) { return LotGround(x, y, 30); }

bool WriteHeroFortScene(const fs::path &root, std::string &error) {
  const std::string first = std::to_string(kHeroPortScene), second = std::to_string(kHeroPortNextScene);
  const std::vector<std::pair<std::string, std::vector<test::MrgEntry>>> packages = {
      {"dat/WSG2.dat",
       {{"17001", FortRecord()}, {first, LotRecord(kHeroPortScene)}, {second, LotRecord(kHeroPortNextScene)}}},
      {"pic/Scene5.mrg", {{"1700101", FortMansion(1)}, {"1700102", FortMansion(2)}, {"1700103", FortMansion(3)}}},
      {"pic/SceneBG3.mrg",
       {{"17001", test::BuildJpeg(kFortWidth, kFortHeight, false, FortGround, 85)},
        {first, test::BuildJpeg(kLotWidth, kLotHeight, false, FirstLotGround, 85)},
        {second, test::BuildJpeg(kLotWidth, kLotHeight, false, SecondLotGround, 85)}}},
  };
  for (const auto &[path, entries] : packages)
    if (!WritePackage((root / path).string(), entries)) {
      error = "cannot write " + (root / path).string();
      return false;
    }
  return true;
}

} // namespace

std::vector<NpcTableRecord> HeroBattleNpcRecords() {
  std::vector<NpcTableRecord> out;
  const struct {
    uint16_t id;
    const char *name;
    int32_t life;
    uint8_t shape;
  } npcs[] = {{60328, "总督府", 3000, 1}, {60329, "东城楼", 2500, 1},  {60330, "西城楼", 2500, 1},
              {60331, "南箭楼", 2000, 1}, {60332, "北箭楼", 2000, 1},  {60880, "左营寨", 2800, 1},
              {60881, "右营寨", 2800, 1}, {38179, "随身护卫", 400, 1}, {38520, "分身", 400, 1}};
  for (const auto &n : npcs) {
    NpcTableRecord r;
    r.setU16(0, n.id);
    r.setShortString(2, 20, n.name);
    r.setI32(29, n.life);
    r.setI32(37, n.life);
    r.setU8(54, n.shape);
    out.push_back(r);
  }
  // The heroes' figures on the selection maps: one record per NPC type,
  // named after the first hero that stands there.
  for (int32_t h = 1; h <= 51; ++h) {
    const int32_t type = HeroNpcType(h);
    if (std::any_of(out.begin(), out.end(), [type](const NpcTableRecord &r) { return r.u16(0) == type; }))
      continue;
    NpcTableRecord r;
    r.setU16(0, static_cast<uint16_t>(type));
    r.setShortString(2, 20, HeroName(h));
    r.setI32(29, 100);
    r.setI32(37, 100);
    r.setU8(54, 1);
    out.push_back(r);
  }
  return out;
}

bool WriteHeroBattleData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  if (!WriteDataFile(root / "dat" / "Dota.dat", HeroFile(), error) ||
      !WriteDataFile(root / "dat" / "Dota_Note.DAT", NoteFile(), error))
    return false;
  for (int32_t k = 1; k <= 6; ++k)
    if (!WriteDataFile(root / "dat" / (k == 1 ? std::string("dthing.tbl") : "dthing" + std::to_string(k) + ".tbl"),
                       ShopTable(k), error))
      return false;
  const std::string path = (root / "pic" / "menu7.mrg").string();
  if (!WritePackage(path, PanelPictures())) {
    error = "cannot write " + path;
    return false;
  }
  return WriteHeroFortScene(root, error);
}

} // namespace zu::mkdata
