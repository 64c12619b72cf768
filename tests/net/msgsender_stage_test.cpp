// What the request builder leaves with the stage controller.
#include "msgsender_fixture.h"

#include "features/growth/trav_drillwugon.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

// Runs the sender against a real stage controller, whose fields the tests read back afterwards.
class StageMemory : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    // The old connection goes first because the controller's constructor makes a new one in its
    // place.
    zu_Commute.reset();
    zu_StageCtrl = std::make_unique<Tzu_StageCtrl>(); // creates the connection
  }
  void TearDown() override {
    Rav_DrillWugon.reset();
    zu_StageCtrl.reset();
    MsgSenderTest::TearDown();
  }
};

TEST_F(StageMemory, PetRequestsKeepTheirTexts) {
  // Command 28 fills the deposit text and 29 the withdrawal text; the amounts differ so that a
  // mix-up would show.
  sender->SendPetBankCommand(28, "100", 0);
  sender->SendPetBankCommand(29, "5", 0);
  sender->SendPetLifeSkillCommand(5, 9, "技");
  EXPECT_EQ(zu_StageCtrl->petBankDepositText, "100");
  EXPECT_EQ(zu_StageCtrl->petBankWithdrawText, "5");
  EXPECT_EQ(zu_StageCtrl->petLifeSkillText, "技");
}

TEST_F(StageMemory, StandPositionClearsThePendingWalk) {
  // Set beforehand, so that the false below can only come from the request.
  zu_StageCtrl->walkPending = true;
  sender->SendStandPosition(40, 50, 3);
  EXPECT_FALSE(zu_StageCtrl->walkPending);
}

TEST_F(StageMemory, OfflineDrillMarksTheStageController) {
  Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
  // Must be set before the request is sent, which carries the mark over to the controller.
  Rav_DrillWugon->offlinePractice = 1;
  sender->SendDrillArt(5507, 5);
  EXPECT_TRUE(zu_StageCtrl->offlinePractice);
}

} // namespace
} // namespace zu::test
