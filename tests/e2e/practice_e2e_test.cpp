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
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_inpowerform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "net/net_settings.h"
#include "world/role/zu_role.h"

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
    if (ownsArts_)
      QI_KFManager.reset();
    NetSettings = TNetSettings{};
  }
  bool ownsArts_ = false;
};

TEST_F(Practice, PractisesUntilTheGatewayEndsIt) {
  timeoutSeconds = 60;
  ASSERT_TRUE(EnterWorld("practiser", [] { return zu_Role != nullptr; }));
  // The in-process client reads no art tables.
  if (!QI_KFManager) {
    QI_KFManager = std::make_unique<TQI_KFManager>();
    ownsArts_ = true;
  }
  if (QI_KFManager->FindSkillAttrIndex(kBreathingArt) < 0) {
    // The breathing art as the sample table has it: class 0, inner force.
    TKFAtrRec r;
    r.artId = kBreathingArt;
    r.categories[0] = 6;
    QI_KFManager->Attrs.push_back(r);
  }
  ASSERT_TRUE(Logged("practice: role ready"));
  // The practice's arts table follows the one the world entry sends, which
  // would otherwise take its place.
  const std::string entered = Transcript();
  EXPECT_LT(entered.find("MSG 170 "), entered.rfind("MSG 170 ")) << entered;
  // The role's arts come with the messages that follow the gateway's
  // note.
  ASSERT_TRUE(RunUntil([] { return zu_Role->EquippedArts[5] == kBreathingArt && zu_Role->AdvSkills[5].Level == 50; }))
      << zu_Role->EquippedArts[5] << " " << zu_Role->AdvSkills[5].Level;
  ASSERT_TRUE(zu_Role->HasSkill(kBreathingArt));
  // The attribute records that come with the arts are read too: the energy's
  // ceiling and the combat experience are the gateway's, not the sample
  // role's.
  EXPECT_EQ(zu_Role->JingMax, 300);
  EXPECT_EQ(zu_Role->CombatExp, 99999u);
  ASSERT_TRUE(Logged("answers: client code"));
  const std::string answers = Transcript();
  EXPECT_NE(answers.find("answers: challenge answer matches"), std::string::npos) << answers;
  EXPECT_NE(answers.find("answers: client code matches"), std::string::npos) << answers;

  OpenDrillWugon();
  ASSERT_NE(Rav_DrillWugon, nullptr);
  const int32_t row = Rav_DrillWugon->Arts.RowOf(kBreathingArt);
  ASSERT_GE(row, 0);
  Rav_DrillWugon->LeftDown({}, Rav_DrillWugon->Left + 20, Rav_DrillWugon->Top + 85 + 21 * row);
  ASSERT_TRUE(Logged("practice: request 1 for art 1203"))
      << (zu_NoteForm && !zu_NoteForm->SystemQueue.empty() ? zu_NoteForm->SystemQueue.back().text : "");
  const uint32_t first = zu_NowTime;
  ASSERT_TRUE(
      RunUntil([row] { return Rav_DrillWugon && Rav_DrillWugon->Arts.levels[static_cast<std::size_t>(row)] == 11; }));
  DumpWindows("practice.png");
  ASSERT_TRUE(Logged("practice: request 2 for art 1203"));
  EXPECT_GE(zu_NowTime - first, 5000u) << "the repeat waits for the action time";
  ASSERT_TRUE(RunUntil([] { return Rav_DrillWugon == nullptr; })) << Transcript();
  const std::string t = Transcript();
  EXPECT_NE(t.find("practice: request 3"), std::string::npos) << t;
  EXPECT_NE(t.find("practice: ended"), std::string::npos) << t;
  EXPECT_EQ(t.find("practice: request 4"), std::string::npos) << t;
  ASSERT_TRUE(RunUntil([] {
    for (const TRoleSkill &s : zu_Role->Skills)
      if (s.ArtId == kBreathingArt)
        return s.Level == 13;
    return false;
  }));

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
