// What a player meets on the sample day besides the day's own road: a line
// of chat said once, a refusal the client has no text for, a gateway that is
// not there and one that goes away in the middle of play. The whole client
// plays through input scripts on the test's clock (or runs in this process
// for the chat) and leaves a frame of each screen beside the test's data for
// a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "shell/stage/zu_stage.h"
#include "support/dumped_frame.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "text/textmode.h"

namespace fs = std::filesystem;

namespace {

// The login road up to the press of OK: any key leaves the news picture
// once it shows; the steps after it count from 800.
constexpr char kToTheLogin[] = "0 wait news\n100 key 32\n200 wait login\n300 move 288 395\n700 click 288 395\n";
// The message box's OK button (the box stands at (300, 200)).
constexpr char kBoxOk[] = "388 308";

using zu::test::CountNear;

// The yellow line under the login window's buttons that tells what the
// client waits for.
bool ShowsTheWaitingLine(const std::string &frame) {
  return CountNear(zu::test::LoadDumpedFrame(frame), 200, 412, 600, 436, 255, 255, 0) > 40;
}

} // namespace

// A refusal whose code the client has no text for still shows a box, with
// the code; its OK brings the login window back.
TEST(SampleDayRefusal, AnUnlistedCodeShowsAGeneralBoxWithTheCode) {
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("sample_day_refusal"));
  ASSERT_NE(world.gate.port, 0);
  world.steppedClock = true;
  const std::string box = world.File("refused.png"), back = world.File("login_again.png");
  const std::string script = std::string(kToTheLogin) + "800 wait box\n900 dump " + box + "\n1000 move " + kBoxOk +
                             "\n1100 click " + kBoxOk + "\n1200 wait gone Tzu_MessageForm\n1240 dump " + back +
                             "\n1300 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "refuse5", script), 0);
  const std::string log = zu::test::ClientLogs(world.client, "Log_");
  EXPECT_NE(log.find("message box: 登录被拒绝（代码 5），请稍后再试"), std::string::npos) << log;
  // The box's dark text stands inside its panel.
  const zu::test::RgbPicture shown = zu::test::LoadDumpedFrame(box);
  EXPECT_GT(CountNear(shown, 310, 220, 490, 290, 8, 8, 8), 20);
  EXPECT_TRUE(fs::exists(back));
}

// With no gateway listening the login window says that it is connecting
// until the connect time-out; the failure's box ends the client with
// status 1. The local gateway only keeps the test's clock here, so the
// fifty seconds of the time-out pass as fast as the client can draw them.
TEST(SampleDayConnection, WithNoGatewayTheWindowSaysItIsConnectingAndTheFailureEndsWithStatus1) {
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("sample_day_no_gateway"));
  ASSERT_NE(world.gate.port, 0);
  const std::string waiting = world.File("connecting.png"), failed = world.File("connecting_fail.png");
  const std::string script = std::string(kToTheLogin) + "800 dump " + waiting + "\n900 wait box\n940 dump " + failed +
                             "\n1000 move " + kBoxOk + "\n1100 click " + kBoxOk + "\n";
  // Port 9 of the loopback address: nothing listens there.
  EXPECT_EQ(zu::test::PlayClient(world.client.string(), 9, "day1", script, world.File("input"), 150000,
                                 zu::test::SteppedClockEnv(world.gate.clockPort)),
            1);
  const fs::path &client = world.client;
  const std::string log = zu::test::ClientLogs(client, "Log_");
  EXPECT_NE(log.find("message box: connecting fail"), std::string::npos) << log;
  // The yellow line under the login window's buttons (the window stands at
  // (105, 170)).
  const zu::test::RgbPicture shown = zu::test::LoadDumpedFrame(waiting);
  EXPECT_GT(CountNear(shown, 200, 412, 600, 436, 255, 255, 0), 40);
}

// A login request the gateway has not answered yet: the connection stands,
// and the window says that the client is logging in.
TEST(SampleDayConnection, WhileTheLoginIsUnansweredTheWindowSaysItIsLoggingIn) {
  const std::string script = zu::test::FreshTestFolder("sample_day_logging_in_script") + "/script";
  ASSERT_TRUE(zu::test::WriteFileText(script, "on 1 # the login stays unanswered\n"));
  zu::test::SampleWorld world =
      zu::test::MakeSampleWorld(zu::test::FreshTestFolder("sample_day_logging_in"), 60000, {"--script", script});
  ASSERT_NE(world.gate.port, 0);
  world.steppedClock = true;
  const std::string waiting = world.File("logging_in.png");
  EXPECT_EQ(zu::test::PlayInWorld(world, "day1",
                                  std::string(kToTheLogin) + "800 wait gate REQ 1 account\n840 dump " + waiting +
                                      "\n900 quit\n"),
            0);
  EXPECT_TRUE(ShowsTheWaitingLine(waiting));
}

// An accepted login leaves the login window up until the world is built:
// the window says that the game is being entered.
TEST(SampleDayConnection, AfterTheAcceptedLoginTheWindowSaysTheGameIsBeingEntered) {
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("sample_day_entering"));
  ASSERT_NE(world.gate.port, 0);
  world.steppedClock = true;
  const std::string entering = world.File("entering.png");
  const std::string script =
      std::string(kToTheLogin) + "800 wait msg 1\n801 dump " + entering + "\n900 wait world\n1000 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "day1", script), 0);
  EXPECT_TRUE(ShowsTheWaitingLine(entering));
}

// A gateway that goes away in the middle of play: the box says so and the
// client ends with status 1.
TEST(SampleDayConnection, ALostConnectionShowsItsBoxAndEndsWithStatus1) {
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("sample_day_cut_off"));
  ASSERT_NE(world.gate.port, 0);
  world.steppedClock = true;
  const std::string box = world.File("broken.png");
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait box\n5100 dump " + box + "\n5200 move " +
                             kBoxOk + "\n5300 click " + kBoxOk + "\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "cutoff1", script), 1);
  EXPECT_NE(world.Transcript().find("connection cut"), std::string::npos) << world.Transcript();
  const std::string log = zu::test::ClientLogs(world.client, "Log_");
  EXPECT_NE(log.find("message box: server connected broken. type: 12"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(box));
}

namespace zu::test {
namespace {

class SampleDayChat : public LiveWorld {
protected:
  SampleDayChat() : LiveWorld(30000, true) {}
};

// A line said on the nearby channel shows once: the client shows its own
// line, and the server passes it on to the others only.
TEST_F(SampleDayChat, ALineSaidShowsOnceInTheChat) {
  ASSERT_TRUE(EnterWorld("day1", [] { return zu_ControlForm && zu_NoteForm; })) << Transcript();
  Say(chNearby, "hello world");
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("chat on channel 7: hello world") != std::string::npos; }))
      << Transcript();
  // The gateway has read the line; a second request's answer shows that
  // anything it sent back for the line has arrived too.
  const std::size_t seen = Transcript().size();
  Say(chNearby, "again");
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("chat on channel 7: again", seen) != std::string::npos; }));
  // Frames in which a doubled line would show: the span is what is checked.
  for (int i = 0; i < 10; ++i)
    Frame();
  const auto count = std::count_if(zu_NoteForm->DisplayLines.begin(), zu_NoteForm->DisplayLines.end(),
                                   [](const std::string &l) { return l.find("hello world") != std::string::npos; });
  EXPECT_EQ(count, 1);
  const bool cut = std::any_of(zu_NoteForm->DisplayLines.begin(), zu_NoteForm->DisplayLines.end(),
                               [](const std::string &l) { return l.find(": o world") != std::string::npos; });
  EXPECT_FALSE(cut);
  DumpWindows("chat.png");
}

// Traditional characters typed into the chat line in the traditional mode:
// the input hands 體, 測 and 試 over as GBK codes outside GB2312, which the
// glyph sets lack and would draw as other characters. The line keeps, sends
// and shows their GB2312 forms, which the traditional glyphs draw as typed.
TEST_F(SampleDayChat, TraditionalCharactersTypedInTheTraditionalModeGoOutInTheirGb2312Forms) {
  ASSERT_TRUE(EnterWorld("day1", [] { return zu_ControlForm && zu_NoteForm; })) << Transcript();
  const int32_t savedMode = TextMode;
  TextMode = 1;
  Tzu_ControlForm &bar = *zu_ControlForm;
  bar.ChannelButton->SetChannel(chNearby);
  zu_MenuHandler->SetFocus(bar.ChatEditor);
  for (char c : std::string("你好繁體測試"))
    zu_StageCtrl->KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(bar.ChatEditor->Text, "你好繁体测试");
  bar.LastSendTime = zu_NowTime - 2000;
  uint16_t enter = 13;
  bar.ChatEditor->KeyDown(enter, 0);
  EXPECT_TRUE(Logged("chat on channel 7: 你好繁体测试")) << Transcript();
  for (int i = 0; i < 10; ++i)
    Frame();
  const bool shown = std::any_of(zu_NoteForm->DisplayLines.begin(), zu_NoteForm->DisplayLines.end(),
                                 [](const std::string &l) { return l.find("你好繁体测试") != std::string::npos; });
  EXPECT_TRUE(shown);
  TextMode = savedMode;
}

} // namespace
} // namespace zu::test
