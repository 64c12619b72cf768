// Learning at the town's arts teacher end to end: a "wugon" account clicks
// the teacher at the top of the square, his learning command
// opens the learning window on the arts his NPC record teaches; a double
// click learns one point of the blade art, a right click asks for a number
// and learns three more (request 94 each time), and the gateway's answers
// (message 104) raise the art and spend the learning points and the energy
// of the own character. A frame of the window is written beside the test's
// data for a look.
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_studywugon.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kBladeArt = 1001;

class ArtsTeacher : public test::LiveWorld {
protected:
  ArtsTeacher() : LiveWorld(40000, true) {}
  void TearDown() override {
    QI_KFManager.reset();
    LiveWorld::TearDown();
  }
  // The screen point of the offered list's first row.
  static int32_t RowX() { return Rav_StudyWugon->Left + 160; }
  static int32_t RowY() { return Rav_StudyWugon->Top + 190; }
};

TEST_F(ArtsTeacher, OnePointAndATypedNumberAreLearnt) {
  DumpWindows("news.png");
  // The gateway's own-character feed (the cloth's wear, 147, comes last)
  // leaves the arts account's own table in place: learning starts after it.
  ASSERT_TRUE(EnterWorld("wugonteach", [this] {
    return zu_Role && zu_MsgSender && zu_Role->LearningPoints > 0 && Transcript().find("MSG 147 ") != std::string::npos;
  })) << Transcript();
  EXPECT_EQ(zu_Role->GetSkillLevel(2203), 30);
  EXPECT_EQ(zu_Role->GetSkillLevel(kBladeArt), 12);
  // The learning points, energy and comprehension that the gateway's
  // attribute records give the account are what the learning window shows
  // before the first point is learnt (a record the client cannot read would
  // leave the sample role's own values there).
  EXPECT_EQ(zu_Role->LearningPoints, 500);
  EXPECT_EQ(zu_Role->Jing, 300);
  EXPECT_EQ(zu_Role->Insight, 30);
  // The art tables come with the display device, which the in-process
  // client does not open: loaded here as it loads them, for the art names
  // and the learning rules.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  QI_KFManager->LoadNameTable(client + "/");
  QI_KFManager->LoadLearnTable(client + "/");
  ASSERT_TRUE(QI_KFManager->LoadAttrTable(client + "/"));
  ClickNpc("武馆教头");
  ASSERT_TRUE(RunUntil([] { return Rav_StudyWugon && Rav_StudyWugon->Visible; })) << Transcript();
  TRav_StudyWugon &w = *Rav_StudyWugon;
  // The teacher's record teaches the sword and blade arts.
  ASSERT_EQ(w.OfferedIds.size(), 3u);
  EXPECT_EQ(w.OfferedIds[0], kBladeArt);
  EXPECT_EQ(w.OfferedNames[0], "五虎断门刀");
  EXPECT_EQ(w.OfferedMax[0], 100);
  EXPECT_EQ(w.TeacherId, 7);
  for (int i = 0; i < 3; ++i)
    Frame();
  DumpWindows("learning.png");
  // The window, at (40, 100), writes its status texts (learning points,
  // energy, breath, spirit) in dark ink: the panel behind them is light.
  test::RgbPicture learning;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/learning.png"), learning));
  EXPECT_GT(test::LightPercent(learning, 480, 140, 740, 240), 75)
      << "the learning window's status texts stand on a dark panel";
  // The offered list's thumb (24 pixels wide at x 348) is one knob: nothing
  // of it reaches over the learnt list's first row, whose art name starts
  // just right of it.
  EXPECT_EQ(test::CountNear(learning, 405, 279, 420, 295, 180, 132, 70), 0)
      << "the offered list's thumb spills over the learnt list";
  EXPECT_EQ(test::CountNear(learning, 373, 279, 395, 295, 100, 70, 36), 0)
      << "the offered list's thumb is drawn wider than itself";

  // A double click on the blade art learns one point; the window takes none
  // in its first half second.
  ASSERT_TRUE(RunUntil([&w] { return zu_NowTime - w.LastRequestTime > 500; }));
  w.LeftDown({}, RowX(), RowY());
  w.DblClick();
  ASSERT_TRUE(Logged("REQ 94 07 00 e9 03 01 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetSkillLevel(kBladeArt) == 13; })) << Transcript();
  EXPECT_EQ(zu_Role->LearningPoints, 499);
  // The energy is the gateway's word: its 300 less 5 for the point.
  EXPECT_EQ(zu_Role->Jing, 295);

  // A right click asks for the number of points; three are typed.
  ASSERT_TRUE(RunUntil([] { return Rav_StudyWugon && Rav_StudyWugon->Ready == 1; }));
  w.RightDown({}, RowX(), RowY());
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("3");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(Logged("REQ 94 07 00 e9 03 03 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->GetSkillLevel(kBladeArt) == 16; })) << Transcript();
  EXPECT_EQ(zu_Role->LearningPoints, 496);
  EXPECT_EQ(zu_Role->Jing, 280);
  Frame();
  DumpWindows("learnt.png");
}

} // namespace
