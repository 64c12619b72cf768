// Gathering and farming in the whole client against the local gateway, on
// the sample farm village, with the test's clock: an axe taken from the bag
// and clicked on the work tree starts the work (90/1), a step follows every
// eight seconds (90/2) until the cut-out tree ends the work (90/3); a seed
// clicked on a plot is sown (91) and a hoe tills it (92/1) until it is
// ripe (92/2), while the plots of the plot list grow by themselves. Frames
// are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"

namespace {

// The sample farm village: the work tree's trunk within an axe's reach of
// the arrival, and the first plot's corner (plot k lies 96 pixels right of
// plot k - 1, five to a row of 48 pixels).
constexpr int32_t kTreeTrunkX = 432, kTreeTrunkY = 245, kPlotLeft = 96, kPlotTop = 336;

// A wait holds until its count grew since the event before it, so two
// waits for one request have a dump between them.
// The scripts open the inventory with Ctrl+3: it lies at (150, 30), its
// third tab at (350, 178) and its fourth at (410, 178); a bag's cell 0 at
// (249, 211), cell 4 at (409, 211), where a new tool lands in bag 3 after
// the role's wood and charm and the two ores every role is given.
std::string Script(std::vector<std::pair<int, std::string>> steps) {
  std::string s = zu::test::kIntoTheWorld;
  for (const auto &[at, line] : steps)
    s += std::to_string(at) + " " + line + "\n";
  return s;
}

// The gateway's clock at each "<what> at <ms>" line of the transcript.
std::vector<long> TimesOf(const std::string &t, const std::string &what) {
  std::vector<long> times;
  for (std::size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) {
    const std::size_t n = t.find(" at ", at);
    if (n != std::string::npos)
      times.push_back(std::strtol(t.c_str() + n + 4, nullptr, 10));
  }
  return times;
}

// Pixels that differ between two frames inside a rectangle.
int32_t Changed(const zu::test::RgbPicture &a, const zu::test::RgbPicture &b, int32_t left, int32_t top, int32_t w,
                int32_t h) {
  int32_t n = 0;
  for (int32_t y = top; y < top + h; ++y)
    for (int32_t x = left; x < left + w; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

} // namespace

TEST(FarmVillage, AnAxeOnTheTreeStepsEveryEightSecondsUntilTheTreeIsCut) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("farm_village_wood_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string aimed = w.File("aimed.png"), working = w.File("working.png"), done = w.File("done.png");
  const std::string trunk = std::to_string(kTreeTrunkX) + " " + std::to_string(kTreeTrunkY);
  std::vector<std::pair<int, std::string>> play = zu::test::ArmBagThreeTool(w.File("bag.png"));
  play.insert(play.end(), {{6800, "move " + trunk},
                           {7200, "dump " + aimed},
                           {7400, "click " + trunk},
                           {7500, "wait req 90"},
                           {7700, "dump " + working},
                           {8100, "wait req 90"},
                           {8150, "dump " + w.File("step1.png")},
                           {8200, "wait req 90"},
                           {8250, "dump " + w.File("step2.png")},
                           {8300, "wait req 90"},
                           {8350, "dump " + w.File("stopped.png")},
                           {8400, "wait msg 105"},
                           {8800, "dump " + done},
                           // The work is over: the cursor no longer
                           // holds the presses, and the bag opens.
                           {8900, "move 778 150"},
                           {9000, "click 778 150"},
                           {9100, "wait window Tzu_ItemForm"},
                           {9200, "quit"}});
  const std::string script = Script(play);
  ASSERT_EQ(zu::test::PlayInWorld(w, "woodcutter", script), 0) << "the bag did not open once the axe broke";
  const std::string t = w.Transcript();
  const std::vector<long> start = TimesOf(t, "woodcutting: start"), steps = TimesOf(t, "woodcutting: step"),
                          stop = TimesOf(t, "woodcutting: stop");
  ASSERT_EQ(start.size(), 1u) << t;
  // The work on tree zone 41 with the axe's kind.
  EXPECT_NE(t.find("woodcutting: start at " + std::to_string(start[0]) + " kind 1 zone 41"), std::string::npos) << t;
  ASSERT_EQ(steps.size(), 2u) << t;
  ASSERT_EQ(stop.size(), 1u) << t;
  // A step goes out once more than eight seconds have passed: within the
  // frame after (20 ms) and the carry a late frame keeps.
  EXPECT_GT(steps[0] - start[0], 8000) << t;
  EXPECT_LE(steps[0] - start[0], 8100) << t;
  EXPECT_GE(steps[1] - steps[0], 7900) << t;
  EXPECT_LE(steps[1] - steps[0], 8100) << t;
  // The cut-out tree (101 after the second step) ends the work at once; the
  // automatic work starts again at the same spot and ends with the broken
  // axe: no third step.
  EXPECT_GT(stop[0], steps[1]);
  EXPECT_LT(stop[0] - steps[1], 2000) << t;
  const std::vector<long> restart = TimesOf(t, "woodcutting: restart");
  ASSERT_EQ(restart.size(), 1u) << t;
  EXPECT_GE(restart[0], stop[0]);
  EXPECT_NE(t.find("MSG 105", t.find("woodcutting: restart")), std::string::npos) << t;
}

TEST(FarmVillage, ASownPlotIsTilledUntilRipeWhileTheListedPlotsGrow) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("farm_village_field_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string arrived = w.File("arrived.png"), sown = w.File("sown.png"), tilling = w.File("tilling.png"),
                    ripe = w.File("ripe.png");
  // Plot 4 lies at (384, 336), within a hoe's reach of the arrival.
  const std::string plot = "410 350";
  const std::string script = Script({{5000, "wait msg 108"},
                                     {5200, "dump " + arrived},
                                     {5400, "hold 17"},
                                     {5500, "key 51"},
                                     {5600, "release 17"},
                                     {5900, "move 410 178"},
                                     {6000, "click 410 178"},
                                     {6300, "move 249 211"},
                                     {6400, "rclick 249 211"},
                                     {6800, "move " + plot},
                                     {7200, "click " + plot},
                                     {7300, "wait req 91"},
                                     {7400, "wait msg 102"},
                                     {7450, "dump " + w.File("sowing.png")},
                                     {7500, "wait msg 102"},
                                     {7800, "move 600 560"},
                                     {8000, "dump " + sown},
                                     {8400, "hold 17"},
                                     {8500, "key 51"},
                                     {8600, "release 17"},
                                     {8900, "move 350 178"},
                                     {9000, "click 350 178"},
                                     {9300, "move 409 211"},
                                     {9400, "rclick 409 211"},
                                     {9800, "move " + plot},
                                     {10200, "click " + plot},
                                     {10300, "wait req 92"},
                                     {10400, "wait plot 4 5"},
                                     {10500, "dump " + tilling},
                                     {19100, "wait req 92"},
                                     // The ripe plot's harvest.
                                     {19150, "wait msg 100"},
                                     {19300, "move 600 560"},
                                     {19600, "dump " + ripe},
                                     {19800, "quit"}});
  ASSERT_EQ(zu::test::PlayInWorld(w, "farmhand", script), 0);
  const std::string t = w.Transcript();
  ASSERT_NE(t.find("farming: sown plot 4 seed 44201"), std::string::npos) << t;
  const std::vector<long> started = TimesOf(t, "farming: tilling plot 4 started"),
                          finished = TimesOf(t, "farming: tilling plot 4 finished");
  ASSERT_EQ(started.size(), 1u) << t;
  ASSERT_EQ(finished.size(), 1u) << t;
  // Four stages of four seconds from the sown stage, then more than one
  // second in the fifth.
  EXPECT_GT(finished[0] - started[0], 17000) << t;
  EXPECT_LT(finished[0] - started[0], 17200) << t;

  const zu::test::RgbPicture a = zu::test::LoadDumpedFrame(arrived), b = zu::test::LoadDumpedFrame(sown),
                             c = zu::test::LoadDumpedFrame(tilling), d = zu::test::LoadDumpedFrame(ripe);
  ASSERT_EQ(a.width, 800);
  // The sown plot shows its shoots; tilling grows them; the ripe plot is
  // harvested and bare again.
  const int32_t px = 384, py = 336;
  EXPECT_GT(Changed(a, b, px, py, 96, 48), 50) << "the seed did not show";
  EXPECT_GT(Changed(b, c, px, py, 96, 48), 50) << "the tilled plot did not grow";
  EXPECT_LT(Changed(a, d, px, py, 96, 48), 20) << "the ripe plot was not harvested";
  // Plot 1 (just sown, with time behind it) grew by itself between the
  // arrival and the tilling.
  EXPECT_GT(Changed(a, c, kPlotLeft, kPlotTop, 96, 48), 50) << "plot 1 did not grow";
}
