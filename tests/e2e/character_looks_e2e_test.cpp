// Characters with looks of their own in the sample town: a "petkeeper"
// account sees a tamer walk across the square with his pet trotting after
// him, a player with a glowing pet and the ranking champion in his ranking
// body, and later the pet keeper's aura. Frames are written beside the test's data
// (build/test-tmp/character_looks/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "res/tmainrole.h"
#include "support/dumped_frame.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"

namespace fs = std::filesystem;

namespace {

// Pixels of a screen box that changed clearly between two frames.
int32_t Changed(const zu::test::RgbPicture &a, const zu::test::RgbPicture &b, int32_t x0, int32_t y0, int32_t x1,
                int32_t y1) {
  int32_t n = 0;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return n;
}

} // namespace

TEST(CharacterLooks, PetsFollowTheirOwnersAndTheChampionShowsHisRankingBody) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("character_looks");
  ASSERT_NE(gate.port, 0);
  const auto dump = [&](int at, const char *file) {
    return std::to_string(at) + " dump " + (root / file).string() + "\n";
  };
  // Each frame is taken at its moment of the gateway's play: before the
  // newcomers, once the champion's ranking has come (the three stand in
  // the view), 300 ms into the tamer's walk (20031, 3f 4e in the
  // transcript), and once the keeper's aura has burst out.
  const std::string script = std::string(zu::test::kIntoTheWorld) + dump(5300, "before.png") + "5400 wait msg 47\n" +
                             dump(5600, "standing.png") + "5700 wait gate MSG 6 3f 4e 00 00\n" +
                             dump(6000, "walking.png") + "6100 wait gate MSG 188 41\n" + dump(6400, "aura.png") +
                             "6500 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "petkeeper1", script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("looks: a tamer"), std::string::npos) << t;
  const zu::test::RgbPicture before = zu::test::LoadDumpedFrame(root / "before.png");
  const zu::test::RgbPicture standing = zu::test::LoadDumpedFrame(root / "standing.png");
  const zu::test::RgbPicture walking = zu::test::LoadDumpedFrame(root / "walking.png");
  // The newcomers stand in the view, and the tamer and his pet move on.
  EXPECT_GT(Changed(before, standing, 0, 0, 800, 600), 2000);
  EXPECT_GT(Changed(standing, walking, 0, 0, 800, 600), 300);
  // The pet keeper's aura bursts out around him.
  EXPECT_GT(Changed(walking, zu::test::LoadDumpedFrame(root / "aura.png"), 0, 0, 800, 600), 1000);
}

namespace {

using namespace zu;

class CharacterLooksLive : public test::LiveWorld {};

// The screen pixels of a box that a window paints over (the windows drawn
// alone over a plain fill).
int32_t CoveredIn(const test::RgbPicture &windows, const TRect &box) {
  const test::RgbPicture::Rgb fill = windows.At(0, 0);
  return test::CountWhere(windows, box.Left, box.Top, box.Right, box.Bottom,
                          [&](test::RgbPicture::Rgb c) { return c.r != fill.r || c.g != fill.g || c.b != fill.b; });
}

// The newcomers and their pets stand where the player arriving in the
// square sees them: no window of the HUD (the control bar, the second
// message window, the vitals) paints over a figure, before or after the
// tamer's walk. The town draws a pet below its point by three quarters of
// its species' offset, and a character's figure stands 66 high over its
// feet.
TEST_F(CharacterLooksLive, TheNewcomersAndTheirPetsStandClearOfTheHud) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("petkeeper", [] {
    const Tzu_Man *tamer = zu_ManManager ? zu_ManManager->FindMan(20031) : nullptr;
    return tamer && tamer->Pet && zu_ManManager->FindMan(20032) && zu_ManManager->FindMan(20033);
  }));
  const auto check = [&](const char *file) {
    Settle();
    DumpWindows(file);
    test::RgbPicture windows;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/" + file), windows));
    ASSERT_NE(windows.At(0, 0).r + windows.At(0, 0).g + windows.At(0, 0).b, 0) << "no fill at the corner";
    const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
    for (const int32_t id : {20031, 20032, 20033}) {
      const Tzu_Man *m = zu_ManManager->FindMan(id);
      ASSERT_NE(m, nullptr) << id;
      const int32_t x = m->GetX() - vx, y = m->GetY() - vy;
      EXPECT_EQ(CoveredIn(windows, {x - 16, y - 66, x + 16, y + 1}), 0) << id << " at " << x << "," << y;
      if (!m->Pet)
        continue;
      const Tty_Pet &p = *m->Pet;
      int32_t dx = 0, dy = 0, figure = p.Figure, action = 2, direction = 4, counter = 0;
      AdjustFigure(dx, dy, figure, action, direction, counter, false);
      const int32_t px = p.X - vx, py = p.Y - vy + dy + 4;
      EXPECT_EQ(CoveredIn(windows, {px - 20, py - 40, px + 20, py + 1}), 0)
          << "the pet of " << id << " at " << px << "," << py;
    }
  };
  check("standing.png");
  ASSERT_TRUE(RunUntil([] {
    const Tzu_Man *tamer = zu_ManManager->FindMan(20031);
    return tamer && tamer->GetX() != 560 && !tamer->IsWalking() && !tamer->Pet->Moving;
  }));
  check("walked.png");
}

} // namespace
