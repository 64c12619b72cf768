// The idle client rests: the whole client, headless, on the news picture and
// then on the login window with the mouse standing still, against the local
// gateway. It waits until the screen rests on each (the login window's
// blinking caret wakes it at every blink) and dumps a frame there. Run once
// composing the resting frames too and comparing them with the frame shown
// (any difference is named in the error log), and once really resting: the
// frames dumped at rest are the same in both runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The news picture is taken once it rests, so the key that leaves it comes
// while it shows.
constexpr char kRestScript[] = "0 wait news\n100 wait rested\n200 dump rest_news.png\n300 key 32\n"
                               "350 wait login\n400 move 288 395\n500 wait rested\n600 dump rest_login.png\n"
                               "700 key 65\n800 wait rested\n900 dump rest_typed.png\n1000 quit\n";

} // namespace

TEST(FrameRest, TheNewsPictureAndTheLoginWindowRestAndShowWhatTheyWouldHaveComposed) {
  std::string frames[2][3];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "composing the resting frames" : "resting");
    const zu::test::SampleWorld world =
        zu::test::MakeSampleWorld(zu::test::FreshTestFolder("frame_rest_" + std::to_string(run)));
    ASSERT_NE(world.gate.port, 0);
    std::vector<std::string> env = zu::test::SteppedClockEnv(world.gate.clockPort);
    env.push_back(zu::test::kEveryFrameComposed);
    env.push_back(std::string("LANYU_REST_CHECK=") + (run == 0 ? "1" : "0"));
    const fs::path root = world.root;
    ASSERT_EQ(zu::test::PlayClient(world.client.string(), world.gate.port, "hero", kRestScript, world.File("input"),
                                   zu::test::kSteppedClientLimitMs, env),
              0);
    EXPECT_EQ(zu::test::ClientLogs(world.client, "ErrorLog_").find("while at rest"), std::string::npos)
        << zu::test::ClientLogs(world.client, "ErrorLog_");
    const char *names[] = {"rest_news.png", "rest_login.png", "rest_typed.png"};
    for (int i = 0; i < 3; ++i) {
      frames[run][i] = zu::test::ReadFileText((world.client / names[i]).string());
      EXPECT_FALSE(frames[run][i].empty()) << names[i] << " was not dumped: the screen never rested";
    }
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(frames[0][i], frames[1][i]) << "frame " << i;
}
