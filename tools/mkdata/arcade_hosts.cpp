#include "mkdata/arcade_hosts.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mkdata/colours.h"
#include "mkdata/sample.h"
#include "support/map_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

void PutI32(std::string &s, int32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// An NPC's game command (effect kind 18) with the game's number as its
// choice, which the scene controller runs as that game.
std::string HostGameCommand(int32_t game) {
  std::string s(1, '\x12');
  PutI32(s, game);
  return s;
}

// A game with a win and a lose event (effect kind 26): the game choice, then
// the event run when the game is won and the one run when it is lost.
std::string HostGameWithOutcome(int32_t choice, int32_t winEvent, int32_t loseEvent) {
  std::string s(1, '\x1A');
  PutI32(s, choice);
  PutI32(s, winEvent);
  PutI32(s, loseEvent);
  return s;
}

// The hall's ground: 30 x 24 tiles of stone paving framed by a road, with
// grass at the edge; lamps along the rows and trees in the corners. The
// paving is dark slate of the hall's own ground code and texture: the chat
// window's coloured lines lie on the floor without a ground of their own
// and faded into the town square's light stones, which the hall shared.
constexpr int kHallW = 30, kHallH = 24;
constexpr uint8_t kHallGrass = 44, kHallRoad = 20, kHallSlate = 30;
// The texture of the hall's ground code, which no other sample map uses.
constexpr char kHallSlateTexture[] = "MudPlace1";

// Slabs of 48 x 32 with dark joints, every other row shifted, in dark grey
// with a little play between slabs; ten slabs a row and twelve rows, so the
// 480 x 384 texture tiles without a seam.
uint32_t HallSlate(int32_t x, int32_t y) {
  const int row = y / 32;
  const int xs = x + (row % 2) * 24;
  const bool joint = (y % 32) < 2 || (xs % 48) < 2;
  const int n = static_cast<int>(Hash(xs / 48 % 10, row, 21) & 15) + static_cast<int>(Hash(x / 3, y / 3, 22) & 3) - 9;
  return joint ? Rgb24(40, 40, 44) : Rgb24(80 + n, 80 + n, 86 + n);
}
constexpr uint32_t kHallTree = 101, kHallLamp = 103;

uint8_t HallGroundOf(int x, int y) {
  if (x <= 1 || y <= 1 || x >= kHallW - 2 || y >= kHallH - 2)
    return kHallGrass;
  if (x == 2 || y == 2 || x == kHallW - 3 || y == kHallH - 3)
    return kHallRoad;
  return kHallSlate;
}

std::string HallMapBody() {
  std::vector<TDul_Placement> floor, depth, over, top;
  for (auto [x, y] : {std::pair{1, 1}, {28, 1}, {1, 22}, {28, 22}})
    depth.push_back({kHallTree, x, y});
  for (int y = 4; y <= 20; y += 4) {
    depth.push_back({kHallLamp, 3, y});
    depth.push_back({kHallLamp, 26, y});
  }
  test::BlockGrid grid;
  for (int x = 0; x < kHallW; ++x)
    for (int y = 0; y < kHallH; ++y)
      if (x == 0 || y == 0 || x == kHallW - 1 || y == kHallH - 1)
        grid.BlockTile(x, y);
  return test::BuildMapBody(
      kHallW, kHallH, [](int32_t x, int32_t y) { return test::MapTile{HallGroundOf(x, y)}; }, {floor, depth, over, top},
      grid);
}

} // namespace

void AddArcadeHosts(test::ScriptBuilder &script, int32_t events, int32_t effects,
                    std::vector<test::ObjectSpec> &objects) {
  const struct {
    int32_t game;
    const char *name;
  } hosts[] = {{23, "泥偶师傅"}, {31, "渡河老人"}, {30, "刺客教头"}, {29, "内功师傅"}, {21, "骰子庄家"},
               {22, "烧饼小贩"}, {11, "捕鱼老翁"}, {32, "画师"},     {12, "果农"},     {13, "养蜂人"}};
  uint16_t slot = static_cast<uint16_t>(objects.size());
  int32_t n = 0;
  for (const auto &h : hosts) {
    script.Event({}, {effects + n});
    script.Effect(HostGameCommand(h.game));
    // Two rows of five below the quay, two tiles apart, with a lane between
    // them: from column 7 east, clear of the chat window even with the view
    // at the map's west edge (column 4 stood under it), of the wine master
    // on the quay, of the two trees on the sand and of the river.
    objects.push_back(test::Object(slot++, 7 + 2 * (n % 5), n < 5 ? 16 : 18, 2, 2, 48, 64, {events + n}, h.name));
    ++n;
  }
}

void ArcadeHallEntries(test::MrgEntry &objects, test::MrgEntry &events) {
  // The masters of the games an NPC offers outside the second set, each with
  // a win and a lose event whose lines praise or comfort the player. The game
  // choice is the game number except for the first games, whose choices the
  // scene controller maps (choice 4: game 2, 2: 3, 5: 4, 6: 5, 7: 6, 8: 7,
  // 9: 8, 10: 9). Games 2 and 5 to 7 are for disciples of their schools:
  // another player hears whose disciples they are for.
  const struct {
    int32_t choice;
    const char *name;
  } games[] = {
      // The first games.
      {4, "穴道师傅"},
      {2, "箭术教头"},
      {5, "轻功师傅"},
      {6, "捕鸟人"},
      {7, "剪纸婆婆"},
      {8, "毒师"},
      {9, "驯鹰人"},
      // Acupoint memories, jigsaws and birds.
      {18, "针灸师"},
      {46, "点穴高手"},
      {24, "拼图先生"},
      {33, "拼图童子"},
      {34, "拼图书生"},
      {35, "拼图秀才"},
      {25, "鸟贩"},
      // Paper, the hospital, catching, poison and the tattoo games; the
      // doctor and the catching master stand just below the arrival tile.
      {26, "剪纸匠"},
      {16, "郎中"},
      {47, "捕头"},
      {49, "药童"},
      {10, "刺青师"},
      {48, "镖师"},
      {52, "接宝童子"},
      // The last catching games, the falling balls, the fire toad, the quick
      // blade, the flies and the acupuncture.
      {60, "货郎"},
      {14, "接人师傅"},
      {20, "弹珠老人"},
      {15, "火蟾道人"},
      {28, "快刀手"},
      {27, "打蝇老汉"},
      {19, "针灸大夫"},
  };
  constexpr int32_t kCount = static_cast<int32_t>(sizeof games / sizeof games[0]);
  // Each master's event runs his game; the praise and the comfort are the
  // two events after the masters'.
  test::ScriptBuilder script;
  std::vector<test::ObjectSpec> masters;
  const int32_t winEvent = kCount, loseEvent = kCount + 1;
  for (int32_t i = 0; i < kCount; ++i) {
    script.Event({}, {i});
    script.Effect(HostGameWithOutcome(games[i].choice, winEvent, loseEvent));
    // Rows of five, two tiles apart each way, round the arrival tile
    // (14, 12). Where the player arrives the view shows the rows on tiles
    // 8, 10 and 14 whole, right of the chat window, left of the side bar
    // and above the bottom bar; the other rows (6 above, 18 and 20 below)
    // stand out of the view, rather than with names cut at its edges.
    static constexpr int32_t kRows[] = {8, 10, 6, 14, 18, 20};
    const int32_t x = 13 + 2 * (i % 5), y = kRows[i / 5];
    masters.push_back(test::Object(static_cast<uint16_t>(i), x, y, 2, 2, 48, 64, {i}, games[i].name));
  }
  script.Event({}, {kCount}).Event({}, {kCount + 1});
  script.Effect(test::ScriptBuilder::Dialogue({-1, kArcadeHostWinText}));
  script.Effect(test::ScriptBuilder::Dialogue({-1, kArcadeHostLoseText}));
  objects = {std::to_string(kArcadeHallScene),
             test::LzssEncodeLiterals(test::BuildObjectBody("arcade hall Map", masters), true)};
  events = {std::to_string(kArcadeHallScene), test::LzssEncodeLiterals(script.Body(), true)};
}

bool WriteArcadeHallMap(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> map, ground;
  map.push_back({std::to_string(kArcadeHallScene), test::LzssEncodeLiterals(HallMapBody(), true)});
  ground.push_back({kHallSlateTexture, test::BuildJpeg(480, 384, false, HallSlate, 90)});
  if (!WritePackage((pic / "MapMrg12.mrg").string(), std::move(map)) ||
      !WritePackage((pic / "Dul_J5.mrg").string(), std::move(ground))) {
    error = "cannot write the arcade hall's map";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
