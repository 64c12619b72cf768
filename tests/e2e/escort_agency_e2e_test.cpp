// The escort agency and the post office in the whole client against the
// local gateway, as the account "courier": a click on the town's escort
// boss opens his menu; two of the player's wound medicines are consigned
// to himself (the number asked with a right click, the fee agreed, the name
// typed: request 61); the goods list then holds them after the parcels of
// others, and rows chosen with plain, Shift and Ctrl clicks over two pages
// are collected (request 63); a parcel job is taken from the job list
// (request 67) and handed in for its pay (request 65); the post clerk's job
// window gives a letter (67, kind 1) that is handed in too (60). Frames of
// the windows are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <cstdio>

#include <sstream>
#include <string>

#include "e2e/town_talk_fixture.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kCourierMedicine = 20001, kCourierParcelItem = 47001, kCourierLetterItem = 47073;

class EscortAgencyLive : public test::TownTalkWorld {
protected:
  static void ClickRow(TQI_BodyGaurdListBox &box, int32_t row, TShiftState shift = 0) {
    const TPoint o = box.Origin();
    box.LeftDown(shift, o.X + box.Left + 21, o.Y + box.Top + 11 + (row - box.FirstShownRow) * box.RowHeight);
  }
  static int32_t Lines(const std::string &transcript, const std::string &start) {
    std::istringstream lines(transcript);
    int32_t n = 0;
    for (std::string line; std::getline(lines, line);)
      n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(EscortAgencyLive, GoodsAreConsignedCollectedAndJobsTakenAndHandedIn) {
  ASSERT_TRUE(LiveClient::EnterWorld("courier", [] {
    return zu_Role && zu_Role->SkillCount == 2 && zu_MsgSender && zu_TalkForm &&
           zu_Role->CountItem(kCourierMedicine) >= 3;
  }));
  DumpWindows("0_world.png");
  const int32_t medicine = zu_Role->CountItem(kCourierMedicine);

  // ---- consign two wound medicines to himself ----
  ASSERT_TRUE(TalkTo(25, 6, 5));
  EXPECT_EQ(zu_TalkForm->Answers[0], "托镖");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdItemForm && QI_BodyGaurdItemForm->Visible; }));
  TQI_BodyGaurdItemForm &items = *QI_BodyGaurdItemForm;
  int32_t bag = 0, entry = -1;
  for (int32_t b = 1; b <= 4 && entry < 0; ++b)
    for (int32_t i = 0; i < 20 && entry < 0; ++i)
      if (zu_Role->Bags[b][i].ItemId == kCourierMedicine && zu_Role->IsBagEntryUsable(b, i)) {
        bag = b;
        entry = i;
      }
  ASSERT_GE(entry, 0) << "no wound medicine in the first rows of the bags";
  PressButton(items.Tabs[bag]);
  ASSERT_EQ(items.CurrentBag(), bag);
  DumpWindows("1_consign.png");
  items.Cells[entry % 5][entry / 5]->RightDown(TShiftState{}, 0, 0);
  Settle();
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("2");
  PressButton(zu_TextInputForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return Talking(); }));
  EXPECT_EQ(zu_TalkForm->Line(0), "总共要200元请问您愿意托镖吗?");
  // The client asks the fee in the boss's name and shows his figure, as his
  // own menu before it did.
  const Tzu_NPC *boss = nullptr;
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount && !boss; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Name == "镖局老板")
      boss = n;
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(zu_TalkForm->FigureId, boss->Look) << "the fee question shows someone else, or no one";
  DumpWindows("2_fee.png");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Rav_TextInputForm && Rav_TextInputForm->Visible; }));
  Rav_TextInputForm->Editor->SetText(zu_Role->GetName());
  PressButton(Rav_TextInputForm->OKButton);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kCourierMedicine) == medicine - 2 && !QI_BodyGaurdHandle; }));
  Settle();

  // ---- collect: the others' 16 parcels, then his own two ----
  ASSERT_TRUE(TalkTo(25, 6, 5));
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdReciveObjForm && QI_BodyGaurdReciveObjForm->Visible; }));
  TQI_BodyGaurdReciveObjForm &goods = *QI_BodyGaurdReciveObjForm;
  ASSERT_EQ(goods.List->RowCount, 18);
  ClickRow(*goods.List, 0);
  ClickRow(*goods.List, 2, ssShift);
  PressButton(goods.DownButton);
  ASSERT_EQ(goods.List->FirstShownRow, 14);
  ClickRow(*goods.List, 16, ssCtrl);
  ClickRow(*goods.List, 17, ssCtrl);
  // The mouse over a row of the second page shows the hint and the row's
  // goods.
  {
    const TPoint o = goods.List->Origin();
    zu_StageCtrl->MouseMove(0, o.X + goods.List->Left + 30, o.Y + goods.List->Top + 15 + 2 * goods.List->RowHeight);
  }
  Settle();
  DumpWindows("3_goods.png");
  EXPECT_EQ(goods.List->SelectedRows(), (std::vector<int32_t>{0, 1, 2, 16, 17}));
  goods.ReceiveClick();
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kCourierMedicine) == medicine + 3 && !QI_BodyGaurdHandle; }));
  Settle();

  // ---- a parcel job, handed in ----
  ASSERT_TRUE(TalkTo(25, 6, 5));
  Answer(2);
  ASSERT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->AnswerCount == 4; }));
  EXPECT_EQ(zu_TalkForm->Answers[0], "镖局包裹");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdListCanSendForm && QI_BodyGaurdListCanSendForm->Visible; }));
  Settle();
  DumpWindows("4_jobs.png");
  ClickRow(*QI_BodyGaurdListCanSendForm->List, 1);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCourierParcelItem) == 1 && !QI_BodyGaurdHandle; }));
  Settle();
  const uint32_t before = zu_Role->Money, jianghu = zu_Role->JianghuExp, fame = zu_Role->Fame;
  ASSERT_TRUE(TalkTo(25, 6, 5));
  Answer(3);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCourierParcelItem) == 0 && !QI_BodyGaurdHandle; }));
  // The second row's job offered 1000, and the delivery pays that.
  EXPECT_EQ(zu_Role->Money, before + 1000);
  // The pay raises the role's totals, and the system line tells the gain.
  EXPECT_EQ(zu_Role->JianghuExp, jianghu + 20);
  EXPECT_EQ(zu_Role->Fame, fame + 5);
  EXPECT_TRUE(RunUntil([] { return SystemSaid("获得名声5"); }));
  Settle();

  // ---- a letter of the post office ----
  ASSERT_TRUE(TalkTo(27, 6, 3));
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return QI_PostOfficeWorkForm && QI_PostOfficeWorkForm->Visible; }));
  Settle();
  DumpWindows("5_post.png");
  ClickRow(*QI_PostOfficeWorkForm->List, 0);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCourierLetterItem) == 1 && !QI_PostOfficeHandle; }));
  Settle();
  ASSERT_TRUE(TalkTo(27, 6, 3));
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kCourierLetterItem) == 0 && !QI_PostOfficeHandle; }));

  const std::string t = Transcript();
  // Two units of one quality: one request, led by the consignee's name
  // length (the own role's name).
  char nameLength[8];
  std::snprintf(nameLength, sizeof nameLength, "%02x ", static_cast<unsigned>(zu_Role->GetName().size()));
  EXPECT_EQ(Lines(t, std::string("REQ 61 ") + nameLength), 1) << t;
  EXPECT_EQ(Lines(t, "REQ 63 "), 1) << t;
  EXPECT_EQ(Lines(t, "REQ 67 02 e8 03 00 00"), 1) << t; // the parcel job paying 1000
  EXPECT_EQ(Lines(t, "REQ 67 01 2c 01 00 00"), 1) << t; // the letter paying 300
  EXPECT_EQ(Lines(t, "REQ 65 "), 1) << t;
  EXPECT_EQ(Lines(t, "REQ 60 "), 1) << t;
}

} // namespace
