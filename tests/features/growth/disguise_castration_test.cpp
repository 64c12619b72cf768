// The disguise list and the castration warning.
#include "hud/hud_fixture.h"

#include "features/growth/castration.h"
#include "features/growth/tmox_castrateinfo.h"
#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tw_devilform.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/system/tzu_chgpasswdform.h"

namespace zu::test {
namespace {

// Opens the disguise list or the castration warning for the test's own role, presses or confirms
// as a player would, and compares the queued requests, the items left in the bag and the window
// holding the modal place. TakeQueued() hands over the queue and empties it, so it is called
// before Confirm to leave that step's requests alone in the next call. TearDown takes a window
// still open out of the modal place and the register before deleting it, so that the handler keeps
// no pointer to a freed window.
class DisguiseAndCastration : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    AddItem(58013, "变装卡", 35);
    AddItem(48018, "易容丹", 35);
  }
  void TearDown() override {
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{mox_CutBBInfoForm, mox_CastrateInfo})
      if (w) {
        mh().SetModal(false, w);
        mh().UnregisterForm(w);
        delete w;
      }
    if (zu_DeleteRoleForm) {
      mh().SetModal(false, zu_DeleteRoleForm);
      mh().UnregisterForm(zu_DeleteRoleForm);
      delete zu_DeleteRoleForm;
      zu_DeleteRoleForm = nullptr;
    }
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  // A press on the middle of entry e of the open list.
  void Pick(int32_t entry) {
    Tmox_CutBBInfoForm &w = *mox_CutBBInfoForm;
    const int32_t width =
        static_cast<int32_t>(Tmox_CutBBInfoForm::EntryNames(w.Kind).at(static_cast<std::size_t>(entry - 1)).size()) * 9;
    int32_t x = w.Left + 80 + 4, y = w.Top + 95 + 25 * entry + 8;
    // Entry numbers start at 1, 25 pixels a row. In kinds 2 to 4 entry 9 opens a second column
    // from the top again: in kind 2 entry 10 is its second row, pressed at Left + 194, Top + 153.
    // Kind 5 has its list 15 pixels higher.
    if (w.Kind == 5)
      y = w.Top + 80 + 25 * entry + 8;
    else if (w.Kind >= 2 && w.Kind <= 4 && entry >= 9) {
      x = w.Left + (w.Kind == 4 ? 225 : 190) + 4;
      y = w.Top + 95 + 25 * (entry - 8) + 8;
    }
    (void)width;
    w.LeftDown(0, x, y);
  }
};

TEST_F(DisguiseAndCastration, MaleRoleListsTheFemaleLeadsAsKindSixShifted) {
  zu_Role->Sex = 1;
  zu_Role->AddItem(48018, 0, 0, 0);
  zu_CommandForm->UsedItemQuality = 0;
  OpenDisguiseList(200, 0);
  ASSERT_NE(mox_CutBBInfoForm, nullptr);
  EXPECT_EQ(mox_CutBBInfoForm->Kind, 7);
  EXPECT_EQ(static_cast<int32_t>(Tmox_CutBBInfoForm::EntryNames(7).size()), 6);
  Pick(3);
  EXPECT_EQ(mox_CutBBInfoForm->Selected, 3);
  TakeQueued();
  mox_CutBBInfoForm->Confirm();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The picked entry 3 goes out as 0A 00 after the kind 07, so the list position is not what is
  // sent. The item is used up and the window closes with the request.
  EXPECT_EQ(sent[0], std::string("\x98\x96\x07\x0A\x00", 5));
  EXPECT_EQ(zu_Role->CountItem(48018), 0);
  EXPECT_EQ(mox_CutBBInfoForm, nullptr);
}

TEST_F(DisguiseAndCastration, ConfirmWithoutASelectionSendsNothingAndKeepsTheItem) {
  zu_Role->AddItem(58013, 0, 0, 0);
  OpenDisguiseList(2, 0);
  TakeQueued();
  mox_CutBBInfoForm->Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(zu_Role->CountItem(58013), 1);
  ASSERT_NE(mox_CutBBInfoForm, nullptr);
  // The second column of kind 2 starts with entry 9.
  Pick(10);
  EXPECT_EQ(mox_CutBBInfoForm->Selected, 10);
  EXPECT_EQ(Tmox_CutBBInfoForm::EntryLooks(2).at(9), 10141);
}

TEST_F(DisguiseAndCastration, ChildModeSendsTheOtherRequestAndKeepsTheBag) {
  zu_Role->AddItem(58013, 0, 0, 0);
  OpenDisguiseList(2, Tmox_CutBBInfoForm::kChildMode);
  Pick(1);
  TakeQueued();
  mox_CutBBInfoForm->Confirm();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // B0 replaces the 96 of the normal mode, and the item in the bag is not used up.
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x98\xB0\x03\x01", 4));
  EXPECT_EQ(zu_Role->CountItem(58013), 1);
}

TEST_F(DisguiseAndCastration, TheWarningLeadsToThePasswordConfirmation) {
  zu_Role->Sex = 2;
  OpenCastrationWarning();
  EXPECT_EQ(LastSystemText(), "女生无法使用此功能");
  EXPECT_EQ(mox_CastrateInfo, nullptr);
  zu_Role->Sex = 1;
  OpenCastrationWarning();
  ASSERT_NE(mox_CastrateInfo, nullptr);
  EXPECT_EQ(mh().ModalForm, mox_CastrateInfo);
  // Closing the warning must not clear the modal place that the password window takes over.
  mox_CastrateInfo->Confirm();
  EXPECT_EQ(mox_CastrateInfo, nullptr);
  ASSERT_NE(zu_DeleteRoleForm, nullptr);
  EXPECT_EQ(mh().ModalForm, zu_DeleteRoleForm);
}

// The warning and the ghost's window close for good alike: out of their
// global and the register, giving up the modal place only when it is their
// own.
TEST_F(DisguiseAndCastration, TheWarningAndTheGhostWindowGiveUpOnlyTheirOwnModalPlace) {
  Tzu_Form other;
  mh().RegisterForm(&other);
  for (bool otherModal : {false, true}) {
    SCOPED_TRACE(otherModal ? "another window modal" : "its own modal place");
    mox_CastrateInfo = new Tmox_CastrateInfo();
    mh().RegisterForm(mox_CastrateInfo);
    TW_DevilForm::EnsureCreated();
    // The lambdas capture nothing and read the globals when called, so they fit plain function
    // pointers.
    const std::pair<Tzu_GrBasic *, void (*)()> windows[] = {
        {mox_CastrateInfo, [] { mox_CastrateInfo->Close(); }},
        {W_DevilForm, [] { W_DevilForm->Close(); }},
    };
    for (const auto &[w, close] : windows) {
      mh().SetModal(true, otherModal ? static_cast<Tzu_GrBasic *>(&other) : w);
      close();
      EXPECT_EQ(mh().ModalForm, otherModal ? &other : nullptr);
      EXPECT_FALSE(mh().IsRegistered(w));
      // Empties the place if the other window still holds it, so that the next window starts from
      // none.
      mh().SetModal(false, &other);
    }
    EXPECT_EQ(mox_CastrateInfo, nullptr);
    EXPECT_EQ(W_DevilForm, nullptr);
    mh().ProcessQueues();
  }
  // other lives on the stack and must leave the register before the test returns.
  mh().UnregisterForm(&other);
}

} // namespace
} // namespace zu::test
