// A field battle from the server's battle start to the fighters on the field:
// the client logs in headless with an account that devgate sends into a
// battle, draws the battle field, and dumps the frame, which the test reads
// back.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "battle/protocol/battle_sender.h"
#include "e2e/battle_fixture.h"

namespace {

struct FieldBattle : zu::test::BattleFixture {
  FieldBattle() : BattleFixture("battle_") {}
};

using zu::test::Greenish;

} // namespace

TEST_F(FieldBattle, TheRosterStandsOnTheBattleField) {
  const std::string shot = world.File("field.png");
  // The frame is taken once the server has restated the camps (214), its
  // answer to the own fighter's placement.
  ASSERT_EQ(Run("battlestay", "4000 wait battle\n4050 wait msg 214\n4300 dump " + shot + "\n4400 quit\n"), 0);
  const std::string t = world.Transcript();
  EXPECT_NE(t.find("MSG 209"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 220"), std::string::npos) << t;
  // The scene's set-up puts the own fighter on a cell of camp 1's start
  // area (rows 41-44, columns 39-42) and tells the server where (227).
  const std::size_t at = t.find("REQ 227 ");
  const std::vector<int> b = zu::test::RequestBytes(t, 227);
  ASSERT_EQ(b.size(), 8u) << t;
  const int row = b[4], col = b[5];
  EXPECT_TRUE(row >= 41 && row <= 44 && col >= 39 && col <= 42) << row << "," << col;
  // Standing on the field, the fighters get their action timing (213).
  EXPECT_NE(t.find("MSG 213", at), std::string::npos) << t;
  // The server restates the camps; nobody changes side.
  EXPECT_NE(t.find("MSG 214", at), std::string::npos) << t;
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // The view is centred on the own fighter: its feet at (448, 316), ringed
  // by camp 1's blue.
  const auto ring = picture.At(448 + 21, 316);
  EXPECT_GT(ring.b, 200) << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
  EXPECT_LT(ring.r, 100);
  // Over its head its life bar, nearly full.
  const auto red = [](const zu::test::RgbPicture::Rgb &p) { return p.r > 180 && p.g < 80 && p.b < 80; };
  EXPECT_TRUE(red(picture.At(448 - 20, 316 - 95)));
  EXPECT_TRUE(red(picture.At(448 + 17, 316 - 95)));
  // The first wild one stands on the first cell of the scan beside camp 2's
  // start area, (38, 33): its figure covers the grass there, and its own
  // life bar stands over it.
  const int x = 448 + 48 * ((33 - 38) - (col - row)), y = 316 + 16 * ((38 + 33) - (col + row));
  EXPECT_FALSE(Greenish(picture.At(x, y - 26))) << x << "," << y;
  // It stands in the middle of the field, clear of the chat window on the
  // left and of the command plates down the right edge.
  EXPECT_GT(x, 280);
  EXPECT_LT(x + 24, zu::kStockButtonLeft);
  // The own fighter's cell is drawn by lot, so the bar may stand above the
  // view or under the own fighter's plate at the top right or the command
  // buttons' columns down the right edge, which open once the own gauge is
  // full.
  const int barX = x - 20, barY = y - 95;
  const bool covered =
      barY < 0 || (barX >= 538 && barY < 58) ||
      (barX >= zu::kStockButtonLeft - 40 && barY < zu::kStockButtonTop + zu::kStockButtonRows * zu::kStockButtonPitch);
  if (!covered) {
    EXPECT_TRUE(red(picture.At(barX, barY))) << x << "," << y;
  }
  // Below the field lies the control bar's strip.
  EXPECT_FALSE(Greenish(picture.At(400, 580)));
  // The chat window's lines lie on the field's grass with nothing behind
  // them: the grass under their column leaves the green channel lines
  // readable (the lighter grass left them at 3.5 to 1).
  const int faint = zu::test::FaintGroundBehindChatLines(picture, 0x07E0);
  EXPECT_GE(faint, 0);
  EXPECT_LT(faint, 5) << "percent of the grass under the chat";
}

TEST_F(FieldBattle, TheClientRunsTheNpcSideOnceTheServerSaysSo) {
  const std::string shot = world.File("npcs.png");
  // The run goes on until the server has handed over the NPC side (235),
  // a bandit chief has joined (233) and an NPC has walked (212).
  ASSERT_EQ(Run("battle2", "4000 wait battle\n4050 wait msg 235\n4100 wait msg 233\n4150 wait req 212\n4300 dump " +
                               shot + "\n4400 quit\n"),
            0);
  const std::string t = world.Transcript();
  const std::size_t flag = t.find("MSG 235 01");
  ASSERT_NE(flag, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 233", flag), std::string::npos) << t;
  // With full gauges the NPCs walk towards the own fighter, strike or rest:
  // requests that only the NPC side sends.
  std::size_t npcRequests = 0;
  for (const char *id : {"REQ 212 ", "REQ 215 ", "REQ 222 "})
    for (std::size_t at = t.find(id, flag); at != std::string::npos; at = t.find(id, at + 1))
      ++npcRequests;
  EXPECT_GT(npcRequests, 0u) << t;
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  EXPECT_EQ(picture.width, 800);
}

// The wild ones the client runs walk up to the own fighter and stop beside
// it and beside each other: the server's placements (227) lay every fighter
// down on its cell with its camp's presence, which the client's own set-up
// leaves off the start areas. Every move the NPC side reports (212, its
// cells masked as the battle's seed 0 gives) ends on a cell no one holds.
TEST_F(FieldBattle, ClientRunWildOnesStopBesideTheFightersTheyMeet) {
  ASSERT_EQ(Run("battle3", "4000 wait battle\n4050 wait msg 235\n4100 wait msg 233\n4150 wait 12 req 212\n4400 quit\n"),
            0);
  const std::string t = world.Transcript();
  const int own = zu::test::LoginRoleId(t);
  ASSERT_NE(own, 0) << t;
  const std::size_t placement = t.find("REQ 227 ");
  ASSERT_NE(placement, std::string::npos) << t;
  // Where each fighter stands, by id, from the server's placements.
  std::map<int, std::pair<int, int>> cells;
  auto id = [](const std::vector<int> &b) { return b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24; };
  std::istringstream lines(t.substr(placement));
  const int mask = zu::BattleMaskValue(zu::kCellMask, own, 0);
  int moves = 0;
  for (std::string line; std::getline(lines, line);) {
    const bool placed = line.rfind("MSG 227 ", 0) == 0, moved = line.rfind("REQ 212 ", 0) == 0;
    if (!placed && !moved)
      continue;
    std::vector<int> b;
    std::istringstream bytes(line.substr(8));
    for (std::string hex; bytes >> hex;)
      b.push_back(std::stoi(hex, nullptr, 16));
    ASSERT_GE(b.size(), 6u) << line;
    const std::pair<int, int> cell = moved ? std::pair{b[4] ^ mask, b[5] ^ mask} : std::pair{b[4], b[5]};
    if (moved) {
      ASSERT_TRUE(cells.count(id(b))) << "a move of a fighter the server never placed: " << line;
      ++moves;
      for (const auto &[other, at] : cells)
        EXPECT_FALSE(other != id(b) && at == cell)
            << other << " holds " << cell.first << "," << cell.second << " when " << id(b) << " moves there";
    }
    cells[id(b)] = cell;
  }
  // The own fighter, the three of the roster and the bandit chief.
  EXPECT_TRUE(cells.count(own)) << t;
  EXPECT_EQ(cells.size(), 5u) << t;
  EXPECT_GE(moves, 12);
}
