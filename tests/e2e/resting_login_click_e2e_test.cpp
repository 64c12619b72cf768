// A resting login window still takes a click: the whole client, headless,
// really resting (the resting frames are not composed to be compared), with
// the mouse standing on the OK button until the screen rests. The click that
// follows must reach the button and start the login, as on a composed frame:
// the hovered control a resting frame keeps is the one its last drawing
// found.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace {

constexpr char kRestingLoginClick[] = "0 wait news\n100 key 32\n200 wait login\n300 move 288 395\n"
                                      "400 wait rested\n500 click 288 395\n600 wait req 1\n700 quit\n";

} // namespace

TEST(FrameRest, ARestingLoginWindowTakesAClickOnItsOkButton) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("resting_login_click"));
  ASSERT_NE(world.gate.port, 0);
  std::vector<std::string> env = zu::test::SteppedClockEnv(world.gate.clockPort);
  env.push_back(zu::test::kEveryFrameComposed);
  env.push_back("LANYU_REST_CHECK=0");
  ASSERT_EQ(zu::test::PlayClient(world.client.string(), world.gate.port, "hero", kRestingLoginClick,
                                 world.File("input"), zu::test::kSteppedClientLimitMs, env),
            0);
  const std::string t = zu::test::ReadFileText(world.gate.transcript);
  EXPECT_NE(t.find("REQ 1 account=hero"), std::string::npos) << "the click on the resting window was lost:\n" << t;
}
