// The safe box in the whole client against the local gateway, as the account
// "safebox": the offer opens the code window, applying with a code opens the
// storing window, an item is stored after the fee question, the box's list
// takes it out again with the code, and the end of the rental hands over to
// the treasure box the gateway lists then, which takes a carried pearl in
// and gives a piece of jade back.
#include <gtest/gtest.h>

#include "features/services/storage_lists.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_gunbulletloaded.h"
#include "features/services/tmox_jewelbox.h"
#include "features/services/tmox_savestuffform.h"
#include "features/services/tmox_viexpress.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_choicelists.h"
#include "net/requests/zu_msgsender.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kSafeBoxWood = 30001, kSafeBoxPearl = 59201, kSafeBoxJade = 59202;

class SafeBox : public test::LiveWorld {
protected:
  static bool Said(const std::string &prefix) {
    for (const auto &l : zu_NoteForm->systemLines)
      if (l.text.rfind(prefix, 0) == 0)
        return true;
    return false;
  }
  static void TypeCodeAndConfirm(const std::string &code) {
    mox_ApplyStrongBox->CodeEditor->SetText(code);
    mox_ApplyStrongBox->Confirm();
  }
};

TEST_F(SafeBox, ApplyStoreTakeOutAndEndTheRentalWithTheCode) {
  ASSERT_TRUE(EnterWorld("safebox", [this] {
    LoadWindowPictures();
    return zu_Role && zu_MsgSender && zu_NoteForm && zu_OKCancelForm && mox_ApplyStrongBox &&
           mox_ApplyStrongBox->Visible;
  }));
  EXPECT_EQ(zu_Role->Money, 5000000u);
  EXPECT_EQ(mox_ApplyStrongBox->Purpose, Tmox_ApplyStrongBox::kApply);
  DumpWindows("safebox_apply.png");

  // Applying sends the code; the server opens the storing window.
  TypeCodeAndConfirm("8888");
  ASSERT_TRUE(RunUntil([] { return mox_SaveStuffForm && mox_SaveStuffForm->Visible; }));
  EXPECT_NE(Transcript().find("REQ 153 36 (passwords not written down)"), std::string::npos);

  // One piece of wood after the fee question.
  const int32_t wood = zu_Role->CountItem(kSafeBoxWood);
  ASSERT_GT(wood, 0);
  Tmox_SaveStuffForm &f = *mox_SaveStuffForm;
  f.ID = Tzu_Role::BagOfItem(kSafeBoxWood);
  f.SelectBag();
  int32_t index = -1;
  for (int32_t i = 0; i < 20 && index < 0; ++i)
    if (zu_Role->Bags[f.ID][i].ItemId == kSafeBoxWood && zu_Role->IsBagEntryUsable(f.ID, i))
      index = i;
  ASSERT_GE(index, 0);
  Tmox_ItemImageForStrongBox &slot = f.Slot(index % 5, index / 5);
  slot.Paint();
  DumpWindows("safebox_store.png");
  f.SlotLeftClick(slot);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm->Visible; }));
  EXPECT_NE(zu_OKCancelForm->Question.find("此物品储存的费用共要5元"), std::string::npos);
  EXPECT_NE(Transcript().find("REQ 153 27"), std::string::npos);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] {
    return zu_Role->CountItem(kSafeBoxWood) == wood - 1 && Rav_Form && Rav_Form->Visible &&
           Rav_Form->Title == "请选择欲提领物品";
  }));
  EXPECT_NE(Transcript().find("REQ 153 25"), std::string::npos);
  EXPECT_EQ(zu_Role->Money, 5000000u - 5u);
  mox_SaveStuffForm->CloseAndFree();
  Frame();
  Frame();

  // The list's line opens the code window; a wrong code is answered with
  // the server's line and takes nothing out.
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  Rav_Form->OnChoose(1);
  TypeCodeAndConfirm("1234");
  ASSERT_TRUE(RunUntil([] { return Said("输入密码或暗码错误"); }));
  EXPECT_EQ(zu_Role->CountItem(kSafeBoxWood), wood - 1);

  // The right code: the success line waits for the server's answer.
  ASSERT_TRUE(Rav_Form && Rav_Form->Visible);
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(mox_ApplyStrongBox);
  EXPECT_EQ(mox_ApplyStrongBox->Purpose, Tmox_ApplyStrongBox::kTakeOne);
  DumpWindows("safebox_take.png");
  TypeCodeAndConfirm("8888");
  EXPECT_FALSE(Said("已成功提领出:"));
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kSafeBoxWood) == wood; }));
  EXPECT_TRUE(Said("已成功提领出:"));
  EXPECT_NE(Transcript().find("REQ 153 38 (passwords not written down)"), std::string::npos);
  // The code never reaches the transcript.
  EXPECT_EQ(Transcript().find("38 38 38 38"), std::string::npos);
  EXPECT_NE(Transcript().find("safe box: took out 1 of item 30001"), std::string::npos);

  // Ending the rental, as the NPC's effect opens it.
  OpenApplyStrongBox(Tmox_ApplyStrongBox::kRelease);
  TypeCodeAndConfirm("8888");
  ASSERT_TRUE(RunUntil([] { return mox_JewelBox && mox_JewelBox->Visible; }));
  EXPECT_NE(Transcript().find("safe box: rental ended"), std::string::npos);
  EXPECT_EQ(mox_JewelBox->EntryCount, 2);
  EXPECT_EQ(JewelBoxItems[0].Name, "夜明珠");
  // The bag view holds the carried treasures: two pearls and the jade.
  Tmox_JewelBox &box = *mox_JewelBox;
  int32_t carried = 0;
  for (int32_t i = 0; i < box.BagGrid->CellCount(0); ++i)
    carried += box.BagGrid->Cell(0, i)->itemId != 0 ? 1 : 0;
  EXPECT_EQ(carried, 3);
  DumpWindows("jewelbox.png");

  // A pearl goes in through the number prompt and leaves the bag once the
  // server answers; a piece of the jade row comes back out.
  const int32_t pearls = zu_Role->CountItem(kSafeBoxPearl), jade = zu_Role->CountItem(kSafeBoxJade);
  ASSERT_EQ(pearls, 2);
  box.Deposit(kSafeBoxPearl);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  Frame();
  DumpWindows("jewelbox_deposit.png");
  zu_TextInputForm->Editor->SetText("1");
  zu_TextInputForm->ConfirmPrompt();
  // The result's line follows, and the box stands open again with the
  // pearl among its treasures.
  ASSERT_TRUE(RunUntil([&] {
    return zu_Role->CountItem(kSafeBoxPearl) == pearls - 1 && Said("已成功放置1颗夜明珠") && mox_JewelBox &&
           mox_JewelBox->Visible;
  }));
  EXPECT_NE(Transcript().find("treasure box: deposited 1 of item 59201"), std::string::npos);
  EXPECT_EQ(mox_JewelBox->EntryCount, 2);
  EXPECT_EQ(JewelBoxItems[0].Count, 3);
  Frame();
  Tmox_JewelBox &again = *mox_JewelBox;
  again.LeftDown({}, again.Left + 120, again.Top + 292 + 21 + 4);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("1");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([&] {
    return zu_Role->CountItem(kSafeBoxJade) == jade + 1 && Said("已成功提领1颗和氏璧") && mox_JewelBox &&
           mox_JewelBox->Visible;
  }));
  EXPECT_NE(Transcript().find("treasure box: took out 1 of item 59202"), std::string::npos);
  // The jade was the box's only piece of its kind: its row goes, where it
  // stood as "和氏璧 0", a row of nothing to take.
  EXPECT_EQ(mox_JewelBox->EntryCount, 1);
  EXPECT_EQ(JewelBoxItems[0].Name, "夜明珠");
  Frame();
  DumpWindows("jewelbox_taken.png");
  mox_JewelBox->CloseAndFree();
  Frame();
  Frame();
}

// The storage box of the choice list: its contents come on "1.领取", a click
// takes one piece back into the bag, and "2.存入" opens the deposit window.
// The portable menus and the gun loading window are shown for a look.
TEST_F(SafeBox, TheStorageBoxGivesAPieceBackAndThePortableMenusShow) {
  ASSERT_TRUE(EnterWorld("safebox", [this] {
    LoadWindowPictures();
    return zu_Role && zu_MsgSender && zu_NoteForm && mox_ApplyStrongBox && mox_ApplyStrongBox->Visible;
  }));
  mox_ApplyStrongBox->CloseAndFree();
  Frame();

  OpenChoiceListByKind(0, 25, "37122");
  ASSERT_TRUE(Rav_Form && Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "小型置物箱");
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible && Rav_Form->Title == "按右键可输入数量"; }));
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  DumpWindows("storage_box_list.png");
  const int32_t wood = zu_Role->CountItem(kSafeBoxWood);
  BoxTakeOne(1);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kSafeBoxWood) == wood + 1; }));
  EXPECT_NE(Transcript().find("storage box: took out 1 of item 30001"), std::string::npos);
  Rav_Form->CloseWindow();
  Frame();

  OpenChoiceListByKind(0, 25, "37122");
  Rav_Form->OnChoose(2);
  ASSERT_TRUE(vex_SaveStuffForm && vex_SaveStuffForm->Visible);
  Tvex_SaveStuffForm &v = *vex_SaveStuffForm;
  v.ID = Tzu_Role::BagOfItem(kSafeBoxWood);
  v.SelectBag();
  DumpWindows("storage_box_deposit.png");
  // One piece of wood goes in after the question; no fee is asked.
  int32_t index = -1;
  for (int32_t i = 0; i < 20 && index < 0; ++i)
    if (zu_Role->Bags[v.ID][i].ItemId == kSafeBoxWood && zu_Role->IsBagEntryUsable(v.ID, i))
      index = i;
  ASSERT_GE(index, 0);
  Tmox_ItemImageForStrongBox &slot = v.Slot(index % 5, index / 5);
  slot.Paint();
  v.SlotLeftClick(slot);
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "木材请问您愿意储存吗");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kSafeBoxWood) == wood; }));
  EXPECT_NE(Transcript().find("storage box: deposited 1 of item 30001"), std::string::npos);
  vex_SaveStuffForm->CloseAndFree();
  Frame();

  OpenVIBank();
  ASSERT_TRUE(mox_VIBank);
  DumpWindows("portable_bank.png");
  mox_VIBank->LeftDown({}, mox_VIBank->Left + 85, mox_VIBank->Top + 100 + 28 * 5 + 2);
  EXPECT_EQ(mox_VIBank, nullptr);
  Frame();
  OpenVIExpress();
  DumpWindows("portable_logistics.png");
  mox_VIExpress->CloseAndFree();
  Frame();
  OpenVIBodyGuard();
  DumpWindows("portable_escort.png");
  mox_VIBodyGuard->CloseAndFree();
  Frame();

  // A gun with two bullets loaded and three places free.
  Tzu_CommandForm::TGunRecord gun;
  gun.ItemId = 58001;
  gun.Shots = 2;
  gun.FreeCapacity = 3;
  zu_CommandForm->Guns = {gun};
  OpenGunChoiceList();
  ASSERT_TRUE(Rav_Form->Visible);
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(mox_GunBulletLoaded);
  DumpWindows("gun_loading.png");
  mox_GunBulletLoaded->CloseAndFree();
  Frame();
}

} // namespace

// A player reaches the storage box from the bag: the small storage box lies
// in the third tab, and its right click opens the box's choice list, whose
// first line lists what the box holds. The safe box's offer is refused
// first.
TEST(SafeBoxRoad, TheSmallStorageBoxInTheBagOpensTheStorageBox) {
  test::SampleWorld w = test::MakeSampleWorld("storage_box_road_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string listed = w.File("listed.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait window Tmox_ApplyStrongBox\n5500 move 460 328\n5600 click 460 328\n"
                             "5700 wait not window Tmox_ApplyStrongBox\n"
                             "6000 move 778 150\n6100 click 778 150\n6200 wait window Tzu_ItemForm\n"
                             "6400 move 355 178\n6500 click 355 178\n"
                             "6900 move 330 211\n7000 rclick 330 211\n7300 wait window TRav_Form\n"
                             "7600 move 335 201\n7700 click 335 201\n8000 wait gate storage box: listed\n"
                             "8300 dump " +
                             listed + "\n8400 quit\n";
  ASSERT_EQ(test::PlayInWorld(w, "safebox", script), 0);
  EXPECT_NE(w.Transcript().find("REQ 49 7a 00"), std::string::npos) << w.Transcript();
}
