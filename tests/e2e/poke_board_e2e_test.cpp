// The poke board as a "poker" account meets it, the whole client headless:
// the gateway opens the board a moment after the world entry with some of
// its cells poked. The player must see where the cells still to poke lie
// (the window draws only the poked marks over its background), pokes one,
// confirms the question, and the cell shows its mark once the gateway
// answered. Frames: build/test-tmp/poke_board/board.png, poked.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace {

// The colours of a cell not yet poked, of the board between the cells and
// of the poked mark (the sample pictures').
struct PokeColour {
  int r, g, b;
};
constexpr PokeColour kPokeHiddenCell{200, 170, 120}, kPokeBoardFace{60, 110, 70}, kPokePokedMark{250, 200, 40};

// Pixels of a screen patch within 8 of the colour in each channel.
int PokeMatching(const zu::test::RgbPicture &shot, int left, int top, int right, int bottom, PokeColour c) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const auto p = shot.At(x, y);
      n += std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8;
    }
  return n;
}

} // namespace

TEST(PokeBoard, TheCellsStillToPokeShowAndAPokedOneTakesItsMark) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("poke_board");
  ASSERT_NE(w.gate.port, 0);
  // Column 2, row 1 (screen 205..259 x 96..134) is still hidden; column 1,
  // row 1 came poked. The poke asks first; its 确定 sends it.
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait window TVex_HappyPoke\n5100 dump " + w.File("board.png") + "\n";
  script += "5200 move 232 115\n5300 click 232 115\n5400 wait window Tzu_OKCancelForm\n";
  script += "5500 dump " + w.File("question.png") + "\n5600 move 362 307\n5700 click 362 307\n";
  // The gateway answers the poke (message 50) in the step it logs it, so the
  // client has taken the answer once the wait passes.
  script += "5800 wait gate poked 2,1\n5900 dump " + w.File("poked.png") + "\n6000 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "poker", script), 0) << w.Transcript();

  zu::test::RgbPicture board, poked;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(w.File("board.png")), board));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(w.File("poked.png")), poked));
  // Each hidden cell is a tile of its own, the board showing between them.
  EXPECT_GT(PokeMatching(board, 207, 98, 257, 132, kPokeHiddenCell), 1000) << "the hidden cell does not show";
  EXPECT_GT(PokeMatching(board, 260, 96, 269, 134, kPokeBoardFace), 300) << "the cells run together";
  EXPECT_GT(PokeMatching(board, 145, 101, 195, 129, kPokePokedMark), 200) << "the poked cell shows no mark";
  EXPECT_EQ(PokeMatching(board, 207, 98, 257, 132, kPokePokedMark), 0);
  // Poked, the cell carries the mark over its tile.
  EXPECT_GT(PokeMatching(poked, 210, 101, 255, 129, kPokePokedMark), 200) << "the poke left no mark";
}
