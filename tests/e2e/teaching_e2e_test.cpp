// Teaching between master and disciple in the whole client against the
// local gateway, as the account "teacher": the master's menu opens his
// teaching window, which the gateway fills with his list and introduction;
// he offers a level, rewrites the introduction, sends both, sets a learning
// condition of his sword art; then the gateway's scholar invites him to
// become a disciple and he accepts in the information window. The windows
// are dumped for a look (build/test-tmp/.../teach.png, conditions.png and
// invitation.png).
#include <gtest/gtest.h>

#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/master_services.h"
#include "features/services/teaching/teaching_arts.h"
#include "features/services/teaching/tmox_learnrestriction.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/services/teaching/tmox_wugontraininfo.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "net/traffic_counts.h"
#include "support/live_world.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class TeachingLive : public test::LiveWorld {
protected:
  // The in-process client reads no art tables: the manager that keeps the
  // teaching data is made before the world entry brings it, and let go
  // after the test when the test made it.
  void SetUp() override {
    LiveWorld::SetUp();
    ownTables = !QI_KFManager;
    if (ownTables)
      QI_KFManager = std::make_unique<TQI_KFManager>();
  }
  void TearDown() override {
    if (ownTables)
      QI_KFManager.reset();
    LiveWorld::TearDown();
  }
  // The own character, with the levels the gateway gave him, as a master of
  // a school (school id 3) or without one, choosing his teaching from the
  // master's menu.
  void OpenTeachingAsMaster(int32_t school) {
    askedAt = TakenMessageCount(185);
    if (Tzu_Player *own = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(zu_Role->RoleId)))
      own->schoolId = static_cast<uint16_t>(school);
    if (Rav_Form->Visible)
      Rav_Form->CloseWindow();
    OpenMasterMenu();
    Rav_Form->ChooseMasterMenu(1);
  }
  // The gateway's answer to the window's own ask (the four teaching
  // messages of the world entry sent again) has been taken.
  bool OwnAskAnswered() {
    return RunUntil([this] { return TakenMessageCount(185) >= askedAt + 4; });
  }

  uint64_t askedAt = 0;
  bool ownTables = false;
};

TEST_F(TeachingLive, TheMasterSetsHisTeachingAndAcceptsAnInvitation) {
  ASSERT_TRUE(EnterWorld("teacher", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_NE(Rav_Form, nullptr);
  // The sword art's record.
  TKFAtrRec sword;
  sword.artId = 2501;
  sword.powerC = 40;
  sword.klass = 3;
  sword.categories[0] = 3;
  QI_KFManager->Attrs.push_back(sword);
  QI_KFManager->Names.push_back(TKFNameRec{2501, "流云剑法"});
  LoadWindowPictures();
  zu_Role->CombatExp = 9000000;
  // Strong in the basic art he adds; the stored rows are within his own
  // levels, as the gateway gave them.
  zu_Role->AdvSkills[2].Level = 90;
  OpenTeachingAsMaster(3);
  ASSERT_TRUE(RunUntil([] {
    return mox_WuGonTrain && QI_KFManager->Teaching.TeachList[1].Id == 2501 &&
           !QI_KFManager->Teaching.TeachIntro.empty();
  }));
  Tmox_WuGonTrain &w = *mox_WuGonTrain;
  EXPECT_EQ(w.RightBar->RowCount, 2);
  ASSERT_TRUE(OwnAskAnswered());
  EXPECT_EQ(QI_KFManager->Teaching.TeachList[0].Level, 20);
  EXPECT_EQ(Transcript().find("teaching list:"), std::string::npos) << Transcript();
  // The list came after the window opened: the introduction shows once it
  // is opened again, as the service list does on its next use.
  w.CloseAndFree();
  Frame();
  Rav_Form->ChooseMasterMenu(1);
  ASSERT_NE(mox_WuGonTrain, nullptr);
  Tmox_WuGonTrain &t = *mox_WuGonTrain;
  EXPECT_EQ(t.MemoText(), "有缘人可来拜师\r\n");
  t.AddBasicArt(2);
  t.SelectedRow = 2;
  t.TeachLevelEntered(true, 50);
  t.IntroMemo->SetText("诚收门徒");
  Frame();
  DumpWindows("teach.png");
  t.SendButton->OnClick();
  EXPECT_EQ(QI_KFManager->Teaching.TeachList[2].SavedLevel, 50);
  t.CloseAndFree();
  Frame();

  // The sword art's conditions: the gateway's preset is shown.
  // A pick closes the menu first, as its click does.
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();
  Rav_Form->ChooseMasterMenu(2);
  ASSERT_EQ(Rav_Form->Lines.size(), 3u);
  Rav_Form->ChooseTeachingArt(2);
  ASSERT_NE(mox_LearnRestriction, nullptr);
  Tmox_LearnRestriction &c = *mox_LearnRestriction;
  EXPECT_EQ(c.Editors[25]->Text, "8000000");
  c.Editors[c.RelatedBasic]->SetText("80");
  Frame();
  DumpWindows("conditions.png");
  c.ConfirmButton->OnClick();
  c.CloseAndFree();
  Frame();

  // The scholar's invitation opens the information window with its answers.
  ASSERT_TRUE(RunUntil([] { return mox_WuGonTrainInfo && mox_WuGonTrainInfo->MasterIntro == "青衫门下 广收弟子"; }));
  Tmox_WuGonTrainInfo &info = *mox_WuGonTrainInfo;
  ASSERT_TRUE(info.InvitationMode);
  EXPECT_EQ(info.OfferBar->RowCount, 3);
  EXPECT_FALSE(info.LearnNow.empty());
  Frame();
  DumpWindows("invitation.png");
  info.AcceptButton->OnClick();
  Frame();
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("disciple answer") != std::string::npos; }));
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("teaching list: 43 1F 32 00"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("teaching intro: 8 bytes"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("learning conditions: C5 09 00 00 00"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("disciple answer: 20002 1"), std::string::npos) << transcript;
  EXPECT_EQ(mox_WuGonTrainInfo, nullptr);
}

// The master's teaching window shows what is stored when it opens, and its
// own ask is answered only after it stands: the introduction the master
// wrote must be in the 自我介绍 box at the first opening, and 确定 with
// nothing changed sends no introduction (an empty one would wipe it).
TEST_F(TeachingLive, TheIntroductionStandsInTheBoxAtTheFirstOpening) {
  ASSERT_TRUE(EnterWorld("teacher", [] { return zu_Role && zu_NoteForm && Rav_Form; }));
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("MSG 185 0f ") != std::string::npos; })) << Transcript();
  Frame();
  LoadWindowPictures();
  OpenTeachingAsMaster(0);
  ASSERT_NE(mox_WuGonTrain, nullptr);
  Tmox_WuGonTrain &w = *mox_WuGonTrain;
  EXPECT_EQ(w.MemoText(), "有缘人可来拜师\r\n");
  // Without a school he may offer 0.85 x his own levels: the stored 20 of
  // the basic blade and 5 of the sword art are within them, at the opening
  // and once the window's own ask is answered. No correction goes out.
  ASSERT_TRUE(OwnAskAnswered());
  EXPECT_EQ(w.TeachRowText(0), TeachRowOf("基本刀法", 20));
  EXPECT_EQ(QI_KFManager->Teaching.TeachList[1].Level, 5);
  EXPECT_EQ(Transcript().find("REQ 153 0c"), std::string::npos) << Transcript();
  Frame();
  DumpWindows("first_open.png");
  w.SendButton->OnClick();
  for (int32_t i = 0; i < 25; ++i)
    Frame();
  EXPECT_EQ(Transcript().find("teaching intro:"), std::string::npos) << Transcript();
  w.CloseAndFree();
  Frame();
}

// A master who stores more than he may offer: the opening lowers the row and
// sends the correction, but the answer to the window's own ask (asked
// before the correction went out) brings the stored level back. The window
// must go on showing the level he may offer.
TEST_F(TeachingLive, AListAnsweredAfterTheOpeningIsCheckedAsTheOpeningChecksIt) {
  ASSERT_TRUE(EnterWorld("teacher", [] { return zu_Role && zu_NoteForm && Rav_Form; }));
  ASSERT_TRUE(RunUntil([] { return QI_KFManager->Teaching.TeachList[0].Level == 20; })) << Transcript();
  // His basic blade at level 1: without a school he may offer
  // Round(0.85 x 1) = 1 of the stored 20.
  zu_Role->AdvSkills[0].Level = 1;
  LoadWindowPictures();
  OpenTeachingAsMaster(0);
  ASSERT_NE(mox_WuGonTrain, nullptr);
  Tmox_WuGonTrain &w = *mox_WuGonTrain;
  EXPECT_EQ(QI_KFManager->Teaching.TeachList[0].Level, 1);
  ASSERT_TRUE(OwnAskAnswered());
  Frame();
  EXPECT_EQ(w.TeachRowText(0), TeachRowOf("基本刀法", 1));
  EXPECT_EQ(QI_KFManager->Teaching.TeachList[0].SavedLevel, 20);
  EXPECT_TRUE(Logged("teaching list: 41 1F 01 00")) << Transcript();
  w.CloseAndFree();
  Frame();
}

// What the master sends is what the server keeps: at the next opening the
// answer to the window's own ask brings back the level he set, the art he
// added and the introduction he wrote, not the list he started with.
TEST_F(TeachingLive, WhatTheMasterSentIsShownAtTheNextOpening) {
  ASSERT_TRUE(EnterWorld("teacher", [] { return zu_Role && zu_NoteForm && Rav_Form; }));
  ASSERT_TRUE(RunUntil([] { return !QI_KFManager->Teaching.TeachIntro.empty(); })) << Transcript();
  LoadWindowPictures();
  OpenTeachingAsMaster(0);
  ASSERT_NE(mox_WuGonTrain, nullptr);
  ASSERT_TRUE(OwnAskAnswered());
  Tmox_WuGonTrain &w = *mox_WuGonTrain;
  w.SelectedRow = 0;
  w.TeachLevelEntered(true, 25);
  w.AddBasicArt(2);
  w.SelectedRow = 2;
  w.TeachLevelEntered(true, 2);
  w.IntroMemo->SetText("诚收门徒");
  w.SendButton->OnClick();
  w.CloseAndFree();
  Frame();
  ASSERT_TRUE(Logged("teaching intro:"));

  OpenTeachingAsMaster(0);
  ASSERT_NE(mox_WuGonTrain, nullptr);
  ASSERT_TRUE(OwnAskAnswered());
  Tmox_WuGonTrain &again = *mox_WuGonTrain;
  EXPECT_EQ(again.RightBar->RowCount, 3);
  EXPECT_EQ(again.TeachRowText(0), TeachRowOf("基本刀法", 25));
  EXPECT_EQ(again.TeachRowText(2), TeachRowOf("基本剑法", 2));
  EXPECT_EQ(QI_KFManager->Teaching.TeachIntro, "诚收门徒");
  again.CloseAndFree();
  Frame();
}

} // namespace
