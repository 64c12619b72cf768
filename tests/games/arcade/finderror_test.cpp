// The spot-the-difference game played through the host, on a package of
// plain pictures: five stages won by clicking every patch, five misses that
// fail at once, a hint that names an unfound patch, and the clock.
#include "games/arcade/tbarro_finderror.h"

#include "games/arcade/clocked_arcade_fixture.h"
#include "support/res_builders.h"

namespace zu::test {
namespace {

// Fixture that writes its own picture package, so the tests depend only on where the patches lie
// and not on real artwork. Each test calls Begin, then presses points worked out from PatchBox,
// which gives a patch's place on the right picture.
class FindErrorTest : public ClockedArcadeTest {
protected:
  void SetUp() override {
    ClockedArcadeTest::SetUp();
    // Every pixel is index 1 of a palette filled with 0xFFFF, so a picture has a size but no
    // detail.
    auto pic = [](int32_t w, int32_t h) {
      return BuildPicture8(w, h, w, h, std::vector<uint16_t>(256, 0xFFFF),
                           std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
    };
    std::vector<MrgEntry> e{
        {"GDO", pic(30, 30)}, {"GOO", pic(24, 24)}, {"GXX", pic(20, 20)}, {"GQU", pic(30, 30)}, {"GCH", pic(30, 30)}};
    for (int32_t n = 1; n <= 15; ++n) {
      e.push_back({"GB" + std::to_string(n), pic(280, 400)});
      // The patch number is padded to two digits: picture 3 with patch 7 gives G307, picture 15
      // with patch 20 gives G1520.
      for (int32_t p = 1; p <= 20; ++p)
        e.push_back({"G" + std::to_string(n) + (p < 10 ? "0" : "") + std::to_string(p), pic(16, 16)});
    }
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/RavGame4.mrg", std::move(e)));
  }
  TBarro_FindError &game() { return *Barro_FindError; }
  void Begin() {
    Start(32);
    Frame();
    Press(400, 300); // closes the help
    Frame();
  }
  // A point of the right picture that no patch covers.
  void Miss() {
    // The 7-pixel grid is scanned row by row and the first uncovered point is pressed; if patches
    // covered the whole grid, nothing would be pressed.
    for (int32_t y = 60; y < 450; y += 7)
      for (int32_t x = 420; x < 690; x += 7) {
        bool onPatch = false;
        for (size_t i = 0; i < game().Slots.size(); ++i)
          onPatch = onPatch || game().PatchBox(i).Contains(x, y);
        if (!onPatch) {
          Press(x, y);
          return;
        }
      }
  }
};

TEST_F(FindErrorTest, EveryPatchOfFiveStagesWins) {
  Begin();
  // Stages count down while patches grow by two: stage 4 has 3, stage 0 has 11.
  for (int32_t stage = 4; stage >= 0; --stage) {
    ASSERT_EQ(game().LoadedStage, stage);
    ASSERT_EQ(game().Slots.size(), static_cast<size_t>(11 - 2 * stage));
    for (size_t i = 0; i < game().Slots.size(); ++i) {
      const TRect box = game().PatchBox(i);
      Press(box.Left + 8, box.Top + 8);
      Press(box.Left + 8, box.Top + 8); // a found patch again costs nothing
    }
    // The next stage is checked only after this frame has run.
    Frame();
  }
  EXPECT_EQ(game().State, 3);
  EXPECT_EQ(game().LivesM1, 4);
  ASSERT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(FindErrorTest, TheFifthMissFailsAndLaterPressesAreIgnored) {
  Begin();
  for (int32_t n = 0; n < 5; ++n)
    Miss();
  EXPECT_EQ(game().State, 2);
  EXPECT_EQ(game().CrossesM1, 4);
  const TRect box = game().PatchBox(0);
  // Three patches unfound read as 2 in RemainingM1; a counted press would make it 1.
  Press(box.Left + 8, box.Top + 8);
  EXPECT_EQ(game().RemainingM1, 2);
  ASSERT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(FindErrorTest, HintsPointAtUnfoundPatchesUntilTheTokensAreGone) {
  Begin();
  const TRect first = game().PatchBox(0);
  Press(first.Left + 8, first.Top + 8);
  for (int32_t n = 0; n < 3; ++n) {
    Press(100, 325);
    // The hint is matched by the patch's lower right corner: HintPos (300, 100) gives (398, 128).
    const TPoint circleCorner{game().HintPos.X + 74 + 24, game().HintPos.Y + 4 + 24};
    bool onUnfound = false;
    // Slot 0 was found above, so a hint pointing at it must not count.
    for (size_t i = 1; i < game().Slots.size(); ++i) {
      const TRect box = game().PatchBox(i);
      onUnfound = onUnfound || (box.Right == circleCorner.X && box.Bottom == circleCorner.Y);
    }
    EXPECT_TRUE(onUnfound);
  }
  EXPECT_EQ(game().HintsM1, -1);
  const uint32_t hinted = game().HintTime;
  // Moves the clock 40 ms on, so a wrongly granted hint would show as a changed HintTime.
  Frames(2);
  Press(100, 325); // no token left: the hint area is empty
  EXPECT_EQ(game().HintTime, hinted);
}

TEST_F(FindErrorTest, NinetyNineSecondsRunOut) {
  Begin();
  EXPECT_EQ(game().SecondsLeft, 99);
  // The limit leaves one second beyond the 99.
  ASSERT_TRUE(RunUntil([this] { return game().State == 4; }, 100000));
  EXPECT_EQ(game().SecondsLeft, 0);
  ASSERT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 0);
}

} // namespace
} // namespace zu::test
