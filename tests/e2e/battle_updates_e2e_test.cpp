// The server's small fighter updates in a running field battle: devgate sends
// markers, values, a placement, a refusal, a leaving fighter and state codes
// again and again; the client draws the markers and the floating texts, and
// the dumped frame shows them.
#include <gtest/gtest.h>

#include "e2e/battle_fixture.h"

namespace {

struct BattleUpdates : zu::test::BattleFixture {
  BattleUpdates() : BattleFixture("battle_updates_") {}
};

// Whether a screen pixel lies on one of the command bar's round plates,
// which stand over the field's right side while the bar is open.
bool OnCommandPlate(int x, int y) {
  for (int k = 1; k <= 34; ++k) {
    if (k == 26)
      continue;
    const zu::test::ScreenPoint c = zu::test::CommandButtonCentre(k);
    const int dx = x - c.x, dy = y - c.y, r = zu::kCommandButtonRadius + 2;
    if (dx * dx + dy * dy < r * r)
      return true;
  }
  return false;
}

// Pixels of a colour within a box of the frame, off the command plates.
int Count(const zu::test::RgbPicture &p, int x0, int y0, int x1, int y1, bool (*match)(int, int, int)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto c = p.At(x, y);
      if (match(c.r, c.g, c.b) && !OnCommandPlate(x, y))
        ++n;
    }
  return n;
}

} // namespace

TEST_F(BattleUpdates, MarkersAndFloatingTextsShowOnTheField) {
  const std::string shot = world.File("updates.png");
  // The frame is taken once the last of the updates (a wild one leaving,
  // 230) and the floating state codes (239) have come.
  ASSERT_EQ(
      Run("battleshow", "8000 wait battle\n8050 wait msg 230\n8100 wait msg 239\n8400 dump " + shot + "\n8500 quit\n"),
      0);
  const std::string t = world.Transcript();
  for (const char *id : {"MSG 210 ", "MSG 222 ", "MSG 224 ", "MSG 225 ", "MSG 227 ", "MSG 229 ", "MSG 230 ", "MSG 231 ",
                         "MSG 239 ", "MSG 245 ", "MSG 246 "})
    EXPECT_NE(t.find(id), std::string::npos) << id << t;
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // The field right of the chat window, down to the control panels and
  // between the command plates (the bar may be open or not when the frame
  // is taken): the block of table-2 markers outlines its cells in sea
  // green, the table-1 marker in violet.
  constexpr int left = 345, top = 100, right = 800, bottom = zu::kCommandAreaBottom;
  EXPECT_GT(Count(picture, left, top, right, bottom, [](int r, int g, int b) { return r < 120 && g > 220 && b > 170; }),
            100);
  EXPECT_GT(Count(picture, left, top, right, bottom, [](int r, int g, int b) { return r > 170 && g < 120 && b > 220; }),
            20);
  // The own fighter's state code floats its inner art's effect in amber
  // (the skill marks' yellow is brighter).
  EXPECT_GT(Count(picture, left, top, right, bottom,
                  [](int r, int g, int b) { return r > 240 && g > 195 && g < 207 && b < 100; }),
            100);
}
