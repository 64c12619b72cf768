// The world screen's HUD end to end: the client logs in against the local
// gateway, enters the world and types a line on each chat channel; the
// gateway's transcript shows each request's bytes and the chat window shows
// the echo. The gateway's script bans and unbans public chat, which reaches
// the system line.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"
#include "shell/startup/tform1.h"
#include "support/live_client.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HudRoad : public ::testing::Test, protected test::LiveClient {
protected:
  void SetUp() override {
    dir = test::FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Public chat is banned and lifted again a little after world entry; the
    // two are far enough apart that a loaded machine still sees the ban.
    test::WriteFileText(dir + "/script", "at 200 send 140 03\nat 2200 send 140 02\n");
    gate = test::StartGateway(dir, 20000, {"--script", dir + "/script"});
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    StartClient(gate.port, gate.clockPort);
  }

  void TearDown() override { StopClient(); }

  bool EnterWorld() {
    return test::LiveClient::EnterWorld("hero", [] { return zu_ControlForm && zu_NoteForm; });
  }

  std::string Transcript() { return test::ReadFileText(gate.transcript); }
  bool Echoed(const std::string &line) {
    for (const std::string &l : zu_NoteForm->DisplayLines)
      if (l == line)
        return true;
    return false;
  }

  std::string dir;
  test::Gateway gate;
};

TEST_F(HudRoad, EveryChannelSendsItsRequestAndEchoesTheLine) {
  ASSERT_TRUE(EnterWorld()) << Transcript();
  // The server's ban reaches the system line; the lift follows. Both can
  // arrive in one read, so the test waits on the lift's line, not on the
  // ban's passing state.
  ASSERT_TRUE(RunUntil([] { return SystemLineQueued("您已经被解言了"); }));
  EXPECT_TRUE(SystemLineQueued("您已经被禁言了"));
  EXPECT_FALSE(PublicChatBan);

  struct Case {
    int32_t channel;
    const char *text;
    const char *request; // as the transcript writes it
    const char *echo;    // the echo's channel tag
  } cases[] = {
      {chWorld, "hello", "REQ 2 01 00 68 65 6c 6c 6f", "<全>"},
      {chNearby, "near", "REQ 4 00 00 6e 65 61 72", "<轻>"},
      {chService, "help", "REQ 199 04 68 65 6c 70", "<客>"},
  };
  for (const Case &c : cases) {
    Say(c.channel, c.text);
    // The channel's tag, the own role's name and the text.
    const std::string echo = c.echo + zu_Role->GetName() + ": " + c.text;
    EXPECT_TRUE(Echoed(echo)) << echo;
    EXPECT_TRUE(RunUntil([&] { return Transcript().find(c.request) != std::string::npos; })) << c.request << "\n"
                                                                                             << Transcript();
  }
  // A whisper without a target is refused on the system line and not sent.
  Say(chWhisper, "psst");
  EXPECT_TRUE(SystemLineQueued("未选定交谈对象"));
  EXPECT_EQ(Transcript().find("REQ 3 "), std::string::npos);
}

TEST_F(HudRoad, AChallengePickedInTheMenuAndOnTheMapAsksForABattle) {
  ASSERT_TRUE(EnterWorld()) << Transcript();
  // The game window's start-up creates the battle controller; this test
  // builds its windows without that start-up.
  if (!RO)
    RO = std::make_unique<TRO>();
  // The gateway's traveller comes into view some seconds after the entry.
  constexpr int32_t kTraveller = 20006;
  ASSERT_TRUE(RunUntil([] { return zu_ManManager && zu_ManManager->IndexOfId(kTraveller) >= 0; }));
  // The menu opens on its actions tab; the challenge icon (the fourth) is
  // clicked and runs some frames later.
  Tzu_CommandForm &menu = *zu_CommandForm;
  zu_MenuHandler->SetFormVisible(&menu, true);
  menu.SelectTab(2);
  menu.IconPressed(3, 0);
  ASSERT_TRUE(RunUntil([] {
    zu_MenuHandler->PaintAll();
    return zu_Cursor->PickArmed != 0;
  })) << "the challenge arms the cursor";
  EXPECT_EQ(zu_Cursor->Shape, 1);
  // The traveller under the mouse, as the map view finds it, takes the click.
  Tzu_Man *traveller = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kTraveller));
  zu_MenuHandler->Hover = traveller;
  zu_MenuHandler->MouseX = 420;
  zu_MenuHandler->MouseY = 200;
  zu_MenuHandler->MouseDown(0, 0, 420, 200);
  zu_MenuHandler->MouseUp(0, 0, 420, 200);
  // With target side 0 the id goes out raised by 100,000,000; then request
  // kind 1, battle kind 2 (a challenge) and the target side.
  const std::string request = "REQ 48 26 2f f6 05 01 02 00";
  std::string lines;
  for (const SystemLineEntry &e : zu_NoteForm->SystemQueue)
    lines += e.text + "\n";
  EXPECT_TRUE(RunUntil([&] { return Transcript().find(request) != std::string::npos; })) << Transcript() << lines;
}

} // namespace
