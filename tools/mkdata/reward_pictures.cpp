#include "mkdata/reward_pictures.h"

#include <filesystem>
#include <vector>

#include "base/le.h"
#include "mkdata/boards.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

const uint16_t kRwWood = RGB565(120, 80, 40), kRwGold = RGB565(230, 190, 60), kRwDark = RGB565(30, 24, 20);
const uint16_t kRwRed = RGB565(170, 40, 30), kRwWhite = RGB565(250, 250, 250), kRwSea = RGB565(40, 90, 130);

// A reached room of the maze map (50 x 80, the rooms stand 60 and 90
// apart): stone walls with a door in each, a lit floor of flags, the room's
// number and a red pennant that marks it reached.
std::string RwMazeRoom(int room) {
  TDirectDrawSurface s(50, 80);
  const uint16_t wall = RGB565(96, 70, 44), floor = RGB565(236, 206, 132), seam = RGB565(214, 180, 104);
  FramedBox(s, 0, 0, 50, 80, RGB565(50, 36, 24), wall);
  s.FillRect(Rect(4, 4, 46, 76), floor);
  for (int32_t y = 20; y < 76; y += 16)
    s.FillRect(Rect(4, y, 46, y + 1), seam);
  s.FillRect(Rect(25, 4, 26, 76), seam);
  // The doors: gaps in the walls at the middle of each side.
  s.FillRect(Rect(0, 32, 4, 48), floor);
  s.FillRect(Rect(46, 32, 50, 48), floor);
  s.FillRect(Rect(18, 0, 32, 4), floor);
  s.FillRect(Rect(18, 76, 32, 80), floor);
  // The pennant on its pole, top left.
  s.FillRect(Rect(8, 8, 9, 24), kRwDark);
  for (int32_t k = 0; k < 6; ++k)
    s.FillRect(Rect(9, 8 + k, 9 + 12 - 2 * k, 9 + k), kRwRed);
  // The number large enough to read at a glance: measured on a scratch
  // surface, then centred.
  const std::string number = std::to_string(room);
  TDirectDrawSurface scratch(50, 24);
  const int32_t w = DrawText(scratch, 0, 0, number, kRwDark, 20);
  DrawText(s, 25 - w / 2, 34, number, kRwDark, 20);
  return SurfacePicture(s);
}
// The face of a poke board's cell not yet poked.
const uint16_t kPokeCell = RGB565(200, 170, 120);

// The online slot machine's board: its prizes ring the edge (seven across
// the top from 15, 10 of the board, 41 apart), so the name stands inside
// the ring, between the coin button and the start plate, where none of the
// window's own lines (the prize, "再玩一次", the coin arrow) is written.
std::string OnlineSlotBoard() {
  TDirectDrawSurface s(313, 264);
  s.Fill(kRwWood);
  s.FillRect(Rect(4, 4, 309, 260), RGB565(90, 50, 30));
  DrawCaption(s, Rect(56, 132, 257, 162), "在线宝箱", kRwWhite);
  return SurfacePicture(s);
}

// A framed board of w x h in `face` with a caption band on top.
std::string RwBoard(int32_t w, int32_t h, uint16_t face, const std::string &title) {
  return RimmedBoard(w, h, 4, kRwWood, face, title, kRwWhite);
}

// Two 108 x 34 halves: normal on the left, pressed (or on) on the right.
std::string RwTwoHalves(const std::string &label) {
  TDirectDrawSurface s(216, 34);
  s.Fill(kRwDark);
  s.FillRect(Rect(2, 2, 106, 32), RGB565(200, 150, 70));
  s.FillRect(Rect(110, 2, 214, 32), RGB565(240, 90, 60));
  DrawCaption(s, Rect(0, 0, 108, 34), label, kRwDark);
  DrawCaption(s, Rect(108, 0, 216, 34), label, kRwWhite);
  return SurfacePicture(s);
}

std::string RwBox(int32_t w, int32_t h, bool open, int32_t x0 = 0) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  s.FillRect(Rect(x0 + 20, 50, x0 + w - 20, h - 10), kRwWood);
  s.FillRect(Rect(x0 + 20, open ? 20 : 40, x0 + w - 20, open ? 36 : 56), kRwGold);
  if (open)
    s.FillRect(Rect(x0 + 50, 60, x0 + w - 50, 90), RGB565(255, 240, 120));
  DrawCaption(s, Rect(x0, h - 30, x0 + w, h - 12), open ? "开" : "宝箱", kRwWhite);
  return SurfacePicture(s);
}

// The poke board's background: the window draws only the poked marks, so
// the hundred cells still to poke are part of the board, each a raised tile
// with a question mark where the window places its cells (column c, row r at
// 65c - 45, 40r + 46 of the board, 54 x 38).
std::string PokeBoard() {
  TDirectDrawSurface s(680, 520);
  s.Fill(kRwWood);
  s.FillRect(Rect(4, 4, 676, 516), RGB565(60, 110, 70));
  // The two counters' wells: the window lays its counter strip's pieces
  // (dark, like the wells) at 14 and 344 and writes the counters at 200 and
  // 510, past the ends of those pieces. The name stands between them.
  FramedBox(s, 10, 20, 252, 58, kRwWood, kRwDark);
  FramedBox(s, 340, 20, 270, 58, kRwWood, kRwDark);
  DrawCaption(s, Rect(262, 20, 340, 78), "戳戳乐", kRwWhite);
  for (int32_t c = 1; c <= 10; ++c)
    for (int32_t r = 1; r <= 10; ++r) {
      const int32_t x = 65 * c - 45, y = 40 * r + 46;
      FramedBox(s, x, y, 54, 38, kRwDark, kPokeCell);
      DrawCaption(s, Rect(x, y, x + 54, y + 38), "?", kRwDark);
    }
  return SurfacePicture(s);
}

// The clan battle's screen: the side emblems beside the side buttons
// (30 x 30, a banner of the side's colour with its number), the two
// battlefields (90 x 56, left of the battlefield buttons: the forest of
// three-forked trees and the ice field) and the four heading plates that
// spell 名门之战 across the top, 130 pixels apart.
void RwClanBattlePictures(std::vector<test::MrgEntry> &p) {
  const uint16_t sides[3] = {RGB565(190, 40, 30), RGB565(40, 90, 170), RGB565(40, 140, 60)};
  const char *const numbers[3] = {"一", "二", "三"};
  for (int k = 0; k < 3; ++k) {
    TDirectDrawSurface s(30, 30);
    s.Fill(0);
    FramedBox(s, 3, 1, 24, 28, kRwDark, sides[k]);
    DrawCaption(s, Rect(3, 1, 27, 29), numbers[k], kRwWhite);
    p.push_back({"god00" + std::to_string(k + 1), SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(90, 56);
    FramedBox(s, 0, 0, 90, 56, kRwDark, RGB565(70, 130, 60));
    for (int32_t x : {18, 45, 72}) {
      s.FillRect(Rect(x - 2, 30, x + 2, 50), RGB565(90, 60, 30));
      paint::Oval(s, x, 22, 12, 14, RGB565(30, 90, 40));
    }
    p.push_back({"Scene1750", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(90, 56);
    FramedBox(s, 0, 0, 90, 56, kRwDark, RGB565(200, 225, 240));
    for (int32_t x : {15, 40, 66})
      for (int32_t k = 0; k < 10; ++k)
        s.FillRect(Rect(x + k, 40 - 2 * k, x + 20 - k, 41 - 2 * k), RGB565(150, 190, 220));
    p.push_back({"Scene1751", SurfacePicture(s)});
  }
  const char *const heading[4] = {"名", "门", "之", "战"};
  for (int k = 0; k < 4; ++k) {
    TDirectDrawSurface s(100, 60);
    s.Fill(0);
    FramedBox(s, 0, 0, 100, 60, kRwGold, kRwRed);
    TDirectDrawSurface scratch(60, 40);
    const int32_t w = DrawText(scratch, 0, 0, heading[k], kRwGold, 32);
    DrawText(s, 50 - w / 2, 14, heading[k], kRwGold, 32);
    const std::string picture = SurfacePicture(s);
    p.push_back({"Famous" + std::to_string(k + 1), picture});
    p.push_back({"Famous" + std::to_string(k + 1) + "s", picture});
  }
}

std::vector<test::MrgEntry> RwPictures() {
  std::vector<test::MrgEntry> p;
  // The poke board.
  p.push_back({"HaPoke1", PokeBoard()});
  for (const char *suffix : {"", "s"}) {
    const std::string sx = suffix;
    p.push_back({"HaPoke2" + sx, Block(560, 50, kRwDark)});
    for (int k = 3; k <= 5; ++k)
      p.push_back({"HaPoke" + std::to_string(k) + sx, Block(54, 38, kRwGold)});
    p.push_back({"HaPoke6" + sx, Marker(54, 38, "已戳")});
  }
  // The treasure-box board: background, frame, buttons, highlight, strip.
  p.push_back({"m10_001", RwBoard(720, 600, RGB565(70, 40, 30), "")});
  p.push_back({"m10_017", RwBoard(720, 600, RGB565(40, 40, 80), "")});
  p.push_back({"m10_002", HollowFrame(720, 600, 6, kRwGold)});
  const char *kLabels[6] = {"开启", "金钥", "再开", "加码", "继续", "自动"};
  for (int b = 0; b < 6; ++b) {
    const auto name = [](int n) { return std::string(n < 10 ? "m10_00" : "m10_0") + std::to_string(n); };
    p.push_back({name(3 + b), RwTwoHalves(kLabels[b])});
    p.push_back({name(9 + b), RwTwoHalves(kLabels[b])});
  }
  p.push_back({"m10_015", HollowFrame(120, 120, 4, RGB565(255, 240, 0))});
  {
    TDirectDrawSurface s(332, 139);
    s.Fill(0);
    s.FillRect(Rect(20, 50, 146, 129), kRwWood);
    s.FillRect(Rect(20, 40, 146, 56), kRwGold);
    s.FillRect(Rect(186, 50, 312, 129), kRwWood);
    s.FillRect(Rect(186, 14, 312, 30), kRwGold);
    s.FillRect(Rect(216, 60, 282, 90), RGB565(255, 240, 120));
    p.push_back({"m10_016", SurfacePicture(s)});
  }
  // The box picture and the online slot machine.
  p.push_back({"trbox01", RwBox(166, 139, false)});
  p.push_back({"trbox02", RwBox(166, 139, true)});
  p.push_back({"trbox03", OnlineSlotBoard()});
  p.push_back({"trbox04", ::zu::mkdata::Button(24, 24, ">")});
  p.push_back({"trbox05", HollowFrame(38, 38, 2, RGB565(255, 240, 0))});
  // The start caption is only drawn, never clicked: plain letters on the
  // board with a shadow and no plate of their own (a yellow plate read as
  // the start button), naming the ">" button above it that starts the reel.
  {
    TDirectDrawSurface s(70, 30);
    s.Fill(0);
    DrawCaption(s, Rect(1, 1, 70, 30), "按 > 开始", kRwDark);
    DrawCaption(s, Rect(0, 0, 69, 29), "按 > 开始", kRwGold);
    p.push_back({"trbox06", SurfacePicture(s)});
  }
  {
    TDirectDrawSurface s(140, 30);
    s.Fill(kRwRed);
    DrawCaption(s, Rect(0, 0, 70, 30), "离开", kRwWhite);
    DrawCaption(s, Rect(70, 0, 140, 30), "离开", kRwGold);
    p.push_back({"trbox07", SurfacePicture(s)});
  }
  // The wish egg.
  // The wish egg writes its own yellow prompt across the top: no baked title.
  p.push_back({"flw001", RwBoard(200, 100, RGB565(110, 45, 85), "")});
  for (const char *suffix : {"", "s"}) {
    p.push_back({std::string("flw002") + suffix, ::zu::mkdata::Button(48, 20, "确定")});
    p.push_back({std::string("flw003") + suffix, ::zu::mkdata::Button(48, 20, "取消")});
  }
  // The clan battle's windows (their board "merc02" comes with the school's
  // pictures, whose notes window shares it).
  p.push_back({"saf002", ::zu::mkdata::Button(56, 30, "取消")});
  p.push_back({"map014", ::zu::mkdata::Button(25, 25, "v")});
  // The maze map's eighteen rooms; the view draws them on the shared list
  // sheet "maze", which the choice lists use too (the HUD's pictures), and
  // only the rooms reached.
  for (int i = 1; i <= 18; ++i)
    p.push_back({"maze_" + std::to_string(i), RwMazeRoom(i)});
  RwClanBattlePictures(p);
  return p;
}

// The item exchange's recipes: four on the first tab (one free, one that
// takes two wound powders, one beyond a fresh character's money, one that
// needs an hour online) and one on the second.
std::string RwRecipes() {
  struct Recipe {
    uint16_t id;
    uint8_t tab;
    uint8_t condType;
    uint32_t condValue;
    uint16_t product;
    uint8_t productCount;
    uint16_t ingredient;
    uint8_t ingredientCount;
    uint32_t price;
  };
  const std::vector<Recipe> recipes = {{101, 1, 0, 0, 30001, 1, 0, 0, 100},
                                       {102, 1, 0, 0, 30002, 1, 30001, 2, 50},
                                       {103, 1, 0, 0, 20001, 1, 0, 0, 90000000},
                                       {104, 1, 1, 1, 20002, 1, 0, 0, 0},
                                       {201, 2, 0, 0, 30002, 2, 0, 0, 10}};
  std::string f;
  PutU16LE(f, 0);
  PutU16LE(f, static_cast<uint16_t>(recipes.size()));
  for (const Recipe &r : recipes) {
    std::string rec;
    PutU16LE(rec, r.id);
    rec += static_cast<char>(r.tab);
    for (uint8_t place = 1; place <= 5; ++place) {
      const bool used = r.condType == place;
      rec += static_cast<char>(used ? r.condType : 0);
      PutU32LE(rec, used ? r.condValue : 0);
    }
    PutU16LE(rec, r.product);
    rec += static_cast<char>(r.productCount);
    PutU16LE(rec, r.ingredient);
    rec += static_cast<char>(r.ingredientCount);
    rec.append(9, '\0');
    PutU32LE(rec, r.price);
    f += rec;
  }
  return f;
}

} // namespace

std::vector<ItemRecordFields> RewardItemFields() {
  static const char *const kPrizeNames[18] = {"夜明珠", "翡翠镯", "玉如意", "金元宝",   "银元宝", "珊瑚树",
                                              "琥珀",   "玛瑙",   "水晶球", "紫金葫芦", "白玉杯", "古铜镜",
                                              "锦囊",   "香囊",   "灵芝",   "人参",     "雪莲",   "何首乌"};
  std::vector<ItemRecordFields> items;
  const auto add = [&](const char *name, uint16_t id, uint16_t icon, const char *text) {
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = 20;
    f.weight = 1;
    f.icon = icon;
    f.description = text;
    items.push_back(f);
  };
  add("迷宫地图", 41004, 30006, "标出迷宫中已到达的房间");
  add("藏宝图", 58100, 30006, "记载宝藏所在的海域与座标");
  add("宝盒", 37197, 30002, "以钥匙开启");
  add("究极银钥", 37199, 30002, "开启宝盒的银钥匙");
  add("究极金钥", 37198, 30002, "开启宝盒的金钥匙");
  add("黄金钥匙", 37333, 30002, "开启宝箱的黄金钥匙");
  for (uint16_t i = 0; i < 18; ++i)
    add(kPrizeNames[i], static_cast<uint16_t>(37501 + i), static_cast<uint16_t>(30001 + i % 3), "宝盒中的奖品");
  const std::pair<uint16_t, const char *> kShop[8] = {{28055, "战鼓"},   {28056, "战旗"},  {28168, "护心镜"},
                                                      {28173, "金疮膏"}, {28170, "铁甲"},  {28202, "杀气不减丹"},
                                                      {28171, "神行符"}, {28172, "回气丹"}};
  for (const auto &[id, name] : kShop)
    add(name, id, 30003, "名门之战的战利品");
  return items;
}

bool WriteRewardPictures(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  if (!WriteDataFile(fs::path(clientFolder) / "dat" / "Exchange.dat", RwRecipes(), error))
    return false;
  return WriteSharedPictures((fs::path(clientFolder) / "pic" / "menu10.mrg").string(), RwPictures(), error);
}

} // namespace zu::mkdata
