// Self-practice, the attribute window and the inner-force ratio end to end,
// on the test's clock: the gateway (started with its own challenge answer
// and client code, which the client's settings carry too) checks the
// client's two answers; the "practiser" account practises its breathing
// art: the row click sends request 99, each step (message 112) brings the
// next request five seconds later until the gateway ends the practice
// (181 sub-code 4). Frames of the practice window and of two pages of the
// attribute window are written beside the test's data for a look
// (build/test-tmp/PractisesUntilTheGatewayEndsIt/*.png).
#include "support/live_world.h"

#include <string>

#include "base/clock.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_inpowerform.h"
#include "gui/tzu_menuhandler.h"
#include "net/net_settings.h"
#include "world/zu_role.h"

namespace zu::test {
namespace {

constexpr uint16_t kBreathingArt = 1203;

class Practice : public LiveWorld {
protected:
  Practice() : LiveWorld(60000, true, {"--challenge-answer", "12345678", "--client-code", "TEST-01"}) {}
  void SetUp() override {
    NetSettings.challengeAnswer = 12345678;
    NetSettings.clientCode = "TEST-01";
    LiveWorld::SetUp();
  }
  void TearDown() override {
    if (zu_InpowerForm && zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(zu_InpowerForm.get());
    zu_InpowerForm.reset();
    LiveWorld::TearDown();
    NetSettings = TNetSettings{};
  }
  bool Logged(const std::string &line) {
    return RunUntil([&] { return Transcript().find(line) != std::string::npos; });
  }
};

TEST_F(Practice, PractisesUntilTheGatewayEndsIt) {
  timeoutSeconds = 60;
  ASSERT_TRUE(EnterWorld("practiser", [] {
    return zu_Role && zu_Role->EquippedArts[5] == kBreathingArt && zu_Role->AdvSkills[5].Level == 50 &&
           zu_Role->Skills[0].ArtId == kBreathingArt;
  }));
  ASSERT_TRUE(Logged("answers: client code"));
  const std::string answers = Transcript();
  EXPECT_NE(answers.find("answers: challenge answer matches"), std::string::npos) << answers;
  EXPECT_NE(answers.find("answers: client code matches"), std::string::npos) << answers;

  OpenDrillWugon();
  ASSERT_NE(Rav_DrillWugon, nullptr);
  const int32_t row = Rav_DrillWugon->RowOf(kBreathingArt);
  ASSERT_GE(row, 0);
  Rav_DrillWugon->LeftDown({}, Rav_DrillWugon->Left + 20, Rav_DrillWugon->Top + 85 + 21 * row);
  ASSERT_TRUE(Logged("practice: request 1 for art 1203"));
  const uint32_t first = zu_NowTime;
  ASSERT_TRUE(RunUntil([] { return Rav_DrillWugon && Rav_DrillWugon->levels[0] == 11; }));
  DumpWindows("practice.png");
  ASSERT_TRUE(Logged("practice: request 2 for art 1203"));
  EXPECT_GE(zu_NowTime - first, 5000u) << "the repeat waits for the action time";
  ASSERT_TRUE(RunUntil([] { return Rav_DrillWugon == nullptr; })) << Transcript();
  const std::string t = Transcript();
  EXPECT_NE(t.find("practice: request 3"), std::string::npos) << t;
  EXPECT_NE(t.find("practice: ended"), std::string::npos) << t;
  EXPECT_EQ(t.find("practice: request 4"), std::string::npos) << t;
  ASSERT_TRUE(RunUntil([] { return zu_Role->Skills[0].Level == 13; }));

  // The attribute window: its first page, then the basic arts.
  ASSERT_NE(zu_InfoForm, nullptr);
  zu_MenuHandler->SetFocus(zu_InfoForm.get());
  zu_InfoForm->Refresh();
  Frame();
  DumpWindows("info_basic.png");
  while (zu_InfoForm->Page < 8)
    zu_InfoForm->NextPage();
  Frame();
  DumpWindows("info_arts.png");
  EXPECT_EQ(zu_InfoForm->Page, 8);
  zu_InfoForm->SetVisible(false);

  // The inner-force ratio: five tenths.
  zu_Role->NeiliUsage = 30;
  OpenInpowerForm();
  Frame();
  const TRect five = zu_InpowerForm->ChoiceRect(5);
  zu_InpowerForm->LeftDown({}, five.Left + 2, five.Top + 2);
  DumpWindows("ratio.png");
  zu_InpowerForm->Confirm();
  EXPECT_TRUE(Logged("REQ 83 32"));
  EXPECT_EQ(zu_Role->NeiliUsage, 50);
}

} // namespace
} // namespace zu::test
