// The account "hqdonor" end to end: the headquarters store amounts open the
// donation window over the materials of the fourth bag; laid materials (one
// taken back first) and a typed count are donated and the amounts come back
// raised; the medicine box takes two kinds of medicine and the school store
// a counted deposit.
// Frames for a look (build/test-tmp/<test>/): donation.png, donated.png,
// medicine.png, school.png.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "features/social/trav_itemform.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"

using namespace zu;

namespace {

class HqDonationsLive : public test::LiveWorld {
protected:
  HqDonationsLive() : LiveWorld(30000, true) {}
  // Lays the item under a grid cell as a click on it does.
  static void Click(TRav_ItemImage &cell) {
    cell.LeftDown({}, 0, 0);
    cell.LeftUp({}, 0, 0);
  }
  // The confirm button acts once a second has passed since the last send.
  bool SendGapPassed() {
    return RunUntil([] { return TicksPassed(Rav_ItemForm->LastSendTime, zu_NowTime, TRav_ItemForm::kSendGapMs); });
  }
  static void Answer(int32_t n) {
    zu_TextInputForm->Editor->SetText(std::to_string(n));
    zu_TextInputForm->ConfirmPrompt();
  }
};

TEST_F(HqDonationsLive, MaterialsAreDonatedAndMedicinesAndSchoolItemsStored) {
  ASSERT_TRUE(EnterWorld("hqdonor", [] { return true; }));
  // The pictures are there before the window takes their indexes.
  LoadWindowPictures();
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm != nullptr && Rav_ItemForm->Visible; }));
  TRav_ItemForm *f = Rav_ItemForm.get();
  ASSERT_EQ(f->Layout, 1);
  ASSERT_EQ(f->List(4).Count(), 7);
  EXPECT_EQ(f->Amounts[0], 1200u);
  // Wood and two charcoals laid, one charcoal taken back.
  Click(*f->Cells[0]);
  Click(*f->Cells[4]);
  Click(*f->Cells[5]);
  ASSERT_TRUE(f->DropCells[2]->Filled());
  f->DropCells[2]->LeftUp({}, 0, 0);
  EXPECT_EQ(f->Donations[0], 30);
  EXPECT_EQ(f->Donations[3], 300);
  DumpWindows("donation.png");
  ASSERT_TRUE(SendGapPassed());
  f->ConfirmClick();
  ASSERT_TRUE(RunUntil([this, f] { return LoggedNow("hq: donated 2 laid") && f->Amounts[0] == 1230u; }));
  EXPECT_EQ(f->Amounts[3], 390u);
  // The count prompt donates the stone.
  f->ItemRightClick(*f->Cells[2]);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  Answer(3);
  ASSERT_TRUE(RunUntil([this, f] { return LoggedNow("hq: donated 1 of 44001") && f->Amounts[1] == 860u; }));
  DumpWindows("donated.png");
  f->CloseClick();
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm == nullptr; }));

  // The medicine box: the box's contents are asked for first.
  OpenRavItemForm(3, std::string());
  f = Rav_ItemForm.get();
  ASSERT_EQ(f->List(4).Count(), 3);
  for (int32_t i = 0; i < 3; ++i)
    Click(*f->Cells[static_cast<std::size_t>(i)]);
  DumpWindows("medicine.png");
  ASSERT_TRUE(SendGapPassed());
  f->ConfirmClick();
  ASSERT_TRUE(Logged("hq: medicine stored 55004x2 40805x1"));
  f->CloseClick();
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm == nullptr; }));

  // The school store counts a deposit out of the fourth bag.
  OpenRavItemForm(4, std::string());
  f = Rav_ItemForm.get();
  f->TabClick(4);
  f->ItemRightClick(*f->Cells[0]);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  Answer(5);
  ASSERT_TRUE(Logged("hq: school deposit 44152x2"));
  DumpWindows("school.png");
  f->CloseClick();
}

} // namespace
