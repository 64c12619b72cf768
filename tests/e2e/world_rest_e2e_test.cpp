// The idle town rests: the whole client, headless, in the sample town with
// the mouse standing still, against the local gateway. It waits until a
// frame of the town rests (no figure's frame, no ground animation, no
// message or input since the last drawn one) and dumps the frame shown
// there. Run once composing the resting frames too and comparing them with
// the frame shown (any difference is named in the error log), and once
// really resting: the frames dumped are the same in both runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

TEST(FrameRest, TheIdleTownRestsAndShowsWhatItWouldHaveComposed) {
  std::string frames[2];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "composing the resting frames" : "resting");
    const zu::test::SampleWorld world =
        zu::test::MakeSampleWorld(zu::test::FreshTestFolder("world_rest_" + std::to_string(run)));
    ASSERT_NE(world.gate.port, 0);
    std::vector<std::string> env = zu::test::SteppedClockEnv(world.gate.clockPort);
    env.push_back(zu::test::kEveryFrameComposed);
    env.push_back(std::string("LANYU_REST_CHECK=") + (run == 0 ? "1" : "0"));
    const std::string script = std::string(zu::test::kIntoTheWorld) +
                               "5000 wait map\n5100 move 400 120\n5200 wait rested\n5300 dump rest_town.png\n"
                               "5400 wait rested\n5500 quit\n";
    ASSERT_EQ(zu::test::PlayClient(world.client.string(), world.gate.port, "hero", script, world.File("input"),
                                   zu::test::kSteppedClientLimitMs, env),
              0);
    EXPECT_EQ(zu::test::ClientLogs(world.client, "ErrorLog_").find("while at rest"), std::string::npos)
        << zu::test::ClientLogs(world.client, "ErrorLog_");
    frames[run] = zu::test::ReadFileText((world.client / "rest_town.png").string());
    EXPECT_FALSE(frames[run].empty()) << "the town was not dumped: it never rested";
  }
  EXPECT_EQ(frames[0], frames[1]);
}

// The chat's system line scrolls the notices of the arrival through the
// first seconds in the town: between its steps the screen rests, and the
// frames that would have rested, composed all the same, show what was shown.
TEST(FrameRest, TheTownRestsBetweenTheSystemLinesStepsAndShowsWhatItWouldHaveComposed) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("world_rest_line"));
  ASSERT_NE(world.gate.port, 0);
  std::vector<std::string> env = zu::test::SteppedClockEnv(world.gate.clockPort);
  env.push_back(zu::test::kEveryFrameComposed);
  env.push_back("LANYU_REST_CHECK=1");
  const std::string script =
      std::string(zu::test::kIntoTheWorld) + "5000 wait map\n5100 move 400 120\n5200 wait linerested\n5300 quit\n";
  ASSERT_EQ(zu::test::PlayClient(world.client.string(), world.gate.port, "hero", script, world.File("input"),
                                 zu::test::kSteppedClientLimitMs, env),
            0);
  EXPECT_EQ(zu::test::ClientLogs(world.client, "ErrorLog_").find("while at rest"), std::string::npos)
      << zu::test::ClientLogs(world.client, "ErrorLog_");
}

namespace {

// Plays `steps` after entering the world with the rest checker on: every
// frame composed in part is composed whole after it and compared, and every
// frame that rests is composed all the same; the client's error log names
// any difference.
void PlayUnderTheRestChecker(const char *folder, const std::string &steps, const char *account = "hero") {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder(folder));
  ASSERT_NE(world.gate.port, 0);
  std::vector<std::string> env = zu::test::SteppedClockEnv(world.gate.clockPort);
  env.push_back(zu::test::kEveryFrameComposed);
  env.push_back("LANYU_REST_CHECK=1");
  const std::string script = std::string(zu::test::kIntoTheWorld) + steps;
  ASSERT_EQ(zu::test::PlayClient(world.client.string(), world.gate.port, account, script, world.File("input"),
                                 zu::test::kSteppedClientLimitMs, env),
            0);
  const std::string logs = zu::test::ClientLogs(world.client, "ErrorLog_");
  EXPECT_EQ(logs.find("missed a change"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("while at rest"), std::string::npos) << logs;
}

} // namespace

// Frames in which only figures, NPCs or animated parts of the ground changed
// are composed only where those were and are: the NPCs step on their own,
// then the own figure walks (the view scrolls: whole frames) and stands
// again. Every frame composed in part is composed whole after it and
// compared (any difference is named in the error log).
TEST(FrameRest, FramesComposedInPartShowWhatTheWholeFrameWould) {
  PlayUnderTheRestChecker("world_rest_part", "5000 wait map\n5100 move 400 120\n5200 wait inpart\n"
                                             "5300 move 560 330\n5400 click 560 330\n5500 wait arrived\n"
                                             "5600 move 400 120\n5700 wait inpart\n5800 quit\n");
}

// A figure's emote steps its picture on the clock for four seconds, and a
// line said shows in a bubble over the own figure for two: the frames in
// which only they (and the NPCs) changed are composed in part, and each is
// composed whole after it and compared, until both are gone.
TEST(FrameRest, AnEmoteAndASpeechBubbleComposeInPartAndShowWhatTheWholeFrameWould) {
  PlayUnderTheRestChecker("world_rest_bubble",
                          "5000 wait map\n5010 wait msg 19\n5100 move 400 120\n5200 wait inpart\n"
                          "5300 click 400 588\n5350 wait chatready\n5500 text hello\n5700 key 13\n5750 wait req 4\n"
                          "5800 move 400 120\n5900 wait inpart\n6000 wait overheadgone\n6100 quit\n");
}

// The passer-by rides through the arrival's view with his escort cart and a
// lantern, until he leaves. At noon the daylight outshines the lantern's
// glow: the frames in which only he, his cart and the NPCs changed are
// composed in part, and each is composed whole after it and compared. In
// the town's evening his glow lifts the light around him, and the frames
// he is in are lit whole: none of them may miss a change either.
TEST(FrameRest, ARiderWithHisCartAndLanternComposesInPartAndShowsWhatTheWholeFrameWould) {
  PlayUnderTheRestChecker("world_rest_rider",
                          "5000 wait map\n5100 move 400 120\n5200 wait msg 134\n"
                          "5300 wait followerpart\n5400 wait msg 98\n5500 quit\n",
                          "noonrider");
  PlayUnderTheRestChecker("world_rest_rider_evening",
                          "5000 wait map\n5100 move 400 120\n5200 wait msg 134\n5400 wait msg 98\n5500 quit\n");
}
