// The pet backpack and the published confession letters end to end, on the
// test's clock: a "courier" account gets its pet's backpack and the two
// letters after the world entry; the backpack holds the two items and the
// mail window's records carry the letters' names and replies. The letter
// addressed to the own character waits in the mailbox, where the mail bird
// leads, and its answer from the reading window is announced before it goes.
#include <gtest/gtest.h>

#include "data/session/zu_confessions.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mailforms.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class Courier : public test::LiveWorld {};

TEST_F(Courier, BackpackAndLettersArriveAfterTheWorldEntry) {
  ASSERT_TRUE(EnterWorld("courier", [] { return zu_Role && zu_Role->PetBagHasItems(); })) << Transcript();
  const auto &page = zu_StageCtrl->petBackpack[0];
  EXPECT_EQ(page[0][0] | page[0][1] << 8, 54001);
  EXPECT_EQ(page[1][0] | page[1][1] << 8, 58205);
  ASSERT_TRUE(RunUntil([] { return !ConfessionRecords[1].Author.empty(); })) << Transcript();
  EXPECT_EQ(ConfessionRecords[0].Author, "萧峰");
  EXPECT_EQ(ConfessionRecords[0].Addressee, "阿朱");
  EXPECT_EQ(ConfessionRecords[0].Reply, "此生不负");
  EXPECT_EQ(ConfessionRecords[1].Author, "段誉");
  EXPECT_TRUE(ConfessionRecords[1].Reply.empty());
  EXPECT_TRUE(ConfessionRecords[2].Author.empty());
}

TEST_F(Courier, TheLetterToTheOwnCharacterIsAnsweredFromTheMailbox) {
  ASSERT_TRUE(EnterWorld("courier", [] { return zu_ControlForm && zu_ControlForm->Bird->MailWaiting == 1; }))
      << Transcript();
  ASSERT_TRUE(RunUntil([] { return !ConfessionRecords[1].Author.empty(); })) << Transcript();
  zu_ControlForm->Bird->Click();
  ASSERT_TRUE(RunUntil([] { return Dul_ListMailForm && Dul_ListMailForm->MailList->Texts.size() == 3; }))
      << Transcript();
  // The letter stands first: a click on its row reads it.
  TDul_ListBox &list = *Dul_ListMailForm->MailList;
  const TRect r = list.ScreenRect();
  list.LeftDown({}, r.Left + 60, r.Top + 14);
  ASSERT_TRUE(RunUntil([] { return Dul_ReadMailForm != nullptr; }));
  EXPECT_EQ(Dul_ReadMailForm->SenderLabel->Caption, "段誉");

  // The answer goes back to its writer under the letter's title, both
  // fixed; the board holds no reply to it yet, so the server hears of the
  // answer before the mail itself.
  Dul_ReadMailForm->ReplyClick();
  ASSERT_NE(Dul_LoveMailForm, nullptr);
  EXPECT_EQ(Dul_LoveMailForm->RecipientEditor->Text, "段誉");
  EXPECT_FALSE(Dul_LoveMailForm->RecipientEditor->Editable);
  EXPECT_EQ(Dul_LoveMailForm->TitleEditor->Text.rfind("Re:情人节告白信", 0), 0u);
  EXPECT_FALSE(Dul_LoveMailForm->TitleEditor->Editable);
  Dul_LoveMailForm->Memo->SetText("愿与君同游大理");
  Dul_LoveMailForm->SendClick();
  ASSERT_TRUE(Logged("courier: confession answered")) << Transcript();
  ASSERT_TRUE(Logged("REQ 55 ")) << Transcript();
  const std::string t = Transcript();
  EXPECT_LT(t.find("REQ 49 aa 02 02"), t.find("REQ 55 "));
  ASSERT_TRUE(RunUntil([] {
    for (const auto &l : zu_NoteForm->systemLines)
      if (l.text.rfind("信件已成功寄给：段誉", 0) == 0)
        return true;
    return false;
  })) << Transcript();
}

} // namespace
