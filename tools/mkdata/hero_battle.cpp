#include "mkdata/hero_battle.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "base/le.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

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
  FramedBox(s, 10, 36, 200, 112, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 248, 18, 260, 130, RGB565(120, 90, 50), RGB565(36, 28, 20));
  FramedBox(s, 514, 38, 110, 90, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 638, 34, 160, 92, RGB565(120, 90, 50), RGB565(30, 22, 16));
  FramedBox(s, 508, 134, 290, 22, RGB565(120, 90, 50), RGB565(16, 12, 8));
  DrawText(s, 22, 41, "金", RGB565(250, 220, 80), 14);
  DrawText(s, 22, 54, "经验", RGB565(230, 210, 150), 12);
  DrawText(s, 22, 82, "气", RGB565(230, 210, 150), 12);
  DrawText(s, 22, 108, "内力", RGB565(230, 210, 150), 12);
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

std::vector<test::MrgEntry> PanelPictures() {
  std::vector<test::MrgEntry> p;
  auto add = [&p](const std::string &name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  add("war19_01", PanelPicture());
  add("war19_02", BarPicture(RGB565(180, 150, 30), RGB565(220, 190, 50)));
  add("war19_04", BarPicture(RGB565(170, 30, 30), RGB565(210, 50, 40)));
  add("war19_03", BarPicture(RGB565(30, 60, 170), RGB565(50, 90, 210)));
  add("war19_05", Face(82, 100, RGB565(150, 110, 60), RGB565(30, 22, 16), ""));
  add("Dota112", Face(60, 60, RGB565(60, 90, 60), RGB565(70, 120, 60), "图"));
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
  return p;
}

} // namespace

std::vector<NpcTableRecord> HeroBattleNpcRecords() {
  std::vector<NpcTableRecord> out;
  const struct {
    uint16_t id;
    const char *name;
    int32_t life;
    uint8_t shape;
  } npcs[] = {{60328, "总督府", 3000, 1}, {60257, "英雄塑像", 100, 1}};
  for (const auto &n : npcs) {
    NpcTableRecord r;
    r.setU16(0, n.id);
    r.setShortString(2, 20, n.name);
    r.setI32(29, n.life);
    r.setI32(37, n.life);
    r.setU8(54, n.shape);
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
  return true;
}

} // namespace zu::mkdata
