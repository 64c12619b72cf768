// Martial-art, work, crafting and growth requests; teaching, service and
// life-skill work requests.
#include "msgsender_fixture.h"

#include "features/growth/tqitransmigration.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_studywugon.h"
#include "hud/commands/zu_commandform.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

using O = Outcome;

// Supplies the role that work and memory requests read or write. Tests create just the window they
// need, since several builders change their result, or send nothing, depending on whether it
// exists.
class GrowthRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    MsgSenderTest::SetUp();
    zu_Role = std::make_unique<Tzu_Role>();
  }
  void TearDown() override {
    // Frees whatever window a test made; resetting an empty pointer does nothing, so tests without
    // one need no special case.
    Rav_StudyWugon.reset();
    Rav_DrillWugon.reset();
    QITransmigration.reset();
    zu_CommandForm.reset();
    zu_Role.reset();
    MsgSenderTest::TearDown();
  }
};

// A missing window has two outcomes: learning and rebirth queue nothing, while drilling still
// sends, with 0 as the item. An inner force target follows CHK, so the check byte does not cover
// it.
TEST_F(GrowthRequests, EachBuilderLaysOutItsFields) {
  // Codes in the forget request have a one-byte length in front, so 256 characters cannot be
  // expressed and are refused. Work action 3 zeroes all five values but keeps the full layout,
  // with CHK still summing every byte before it.
  CheckAll({
      {"learn art without the learning window", [](auto &s) { s.SendLearnArt(7, 5507, 1); }, {}, O::Nothing},
      {"read book", [](auto &s) { s.SendReadBook(1, 2, 3); }, {"60 w:1 w:2 03"}},
      {"inner force without a target", [](auto &s) { s.SendInnerForceCommand(11, 0); }, {"62 0B SEQ CHK"}},
      {"inner force with a target", [](auto &s) { s.SendInnerForceCommand(9, 77); }, {"62 09 SEQ CHK d:77"}},
      {"drill without the window", [](auto &s) { s.SendDrillArt(5507, 5); }, {"63 w:5507 05 SEQ CHK w:0"}},
      {"attribute roll", [](auto &s) { s.SendAttributeRoll(3); }, {"76 03"}},
      {"rebirth without the window", [](auto &s) { s.SendRebirth(1); }, {}, O::Nothing},
      {"forget skill upper-cases both codes",
       [](auto &s) { s.SendForgetSkill(4, "pw", "ab", "t"); },
       {"6A 04 02 'PW' 02 'AB' 't'"}},
      {"forget skill with a long password",
       [](auto &s) { s.SendForgetSkill(4, std::string(256, 'a'), "", ""); },
       {},
       O::Refused},
      {"craft", [](auto &s) { s.SendCraft(10, 0, 0, 0); }, {"1B w:10 SEQ CHK w:0 w:0 00"}},
      {"work action", [](auto &s) { s.SendWorkAction(1, 2, 3, 4, 5, 6); }, {"5A 01 SEQ 02 03 w:4 w:5 06 CHK"}},
      {"work stop clears every value",
       [](auto &s) { s.SendWorkAction(3, 2, 3, 4, 5, 6); },
       {"5A 03 SEQ 00 00 w:0 w:0 00 CHK"}},
      {"work value", [](auto &s) { s.SendWorkValue(2, 300); }, {"5B 02 w:300"}},
      {"work step", [](auto &s) { s.SendWorkStep(1, 2, 3, 4, 5); }, {"5C SEQ 01 02 w:3 w:4 05 CHK"}},
      {"request 95", [](auto &s) { s.SendRequest95(45006, 0, 60); }, {"5F w:45006 w:0 3C"}},
  });
  // SendRequest95 also stores its first argument in the role. 45006 lies above the signed 16-bit
  // limit of 32767, so both the field and the request must treat it as unsigned.
  EXPECT_EQ(zu_Role->WorkToolType, 45006);
}

// The same arguments queue nothing in the table above; here the window's existence alone lets the
// request through.
TEST_F(GrowthRequests, LearningNeedsTheLearningWindow) {
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  Check({"learn art", [](auto &s) { s.SendLearnArt(7, 5507, 1); }, {"5E w:7 w:5507 w:1 SEQ CHK"}});
}

TEST_F(GrowthRequests, DrillWithAPartnerClosesThePracticeWindow) {
  Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
  // This id fills the last 16-bit field, which is 0 when no window exists.
  Rav_DrillWugon->practiceItemId = 12;
  Check({"drill with a partner", [](auto &s) { s.SendDrillArt(5507, 5); }, {"63 w:5507 05 SEQ CHK w:12"}});
  // The send itself destroys the window, so a pointer to it must not be used after SendDrillArt
  // returns.
  EXPECT_EQ(Rav_DrillWugon, nullptr);
}

TEST_F(GrowthRequests, OfflineDrillLeavesTheGame) {
  Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
  // Replaces the usual 63 request with two others: 31 83 with the art number, then the single byte
  // 05. They are listed in the order TakeQueued returns them, priority queue first.
  Rav_DrillWugon->offlinePractice = 1;
  Check({"offline drill", [](auto &s) { s.SendDrillArt(5507, 5); }, {"31 83 w:5507", "05"}});
}

// The school number is remapped before it is appended: 2 becomes 1, 5 becomes 2, 6 becomes 5 and
// 12 becomes 11, while 3 and 13 pass through. School 1 adds nothing, leaving a request one byte
// shorter.
TEST_F(GrowthRequests, RebirthEndsWithTheSchoolByte) {
  QITransmigration = std::make_unique<TQITransmigration>();
  // Set once for all rows, so each send must leave the window and its seven values in place,
  // unlike the drill request.
  QITransmigration->values = {1, 2, 3, 4, 5, 6, 7};
  CheckAll({
      {"school 1 adds no byte", [](auto &s) { s.SendRebirth(1); }, {"8D 01 02 03 04 05 06 07"}},
      {"school 2", [](auto &s) { s.SendRebirth(2); }, {"8D 01 02 03 04 05 06 07 01"}},
      {"school 3 unchanged", [](auto &s) { s.SendRebirth(3); }, {"8D 01 02 03 04 05 06 07 03"}},
      {"school 5", [](auto &s) { s.SendRebirth(5); }, {"8D 01 02 03 04 05 06 07 02"}},
      {"school 6", [](auto &s) { s.SendRebirth(6); }, {"8D 01 02 03 04 05 06 07 05"}},
      {"school 12", [](auto &s) { s.SendRebirth(12); }, {"8D 01 02 03 04 05 06 07 0B"}},
      {"school 13 unchanged", [](auto &s) { s.SendRebirth(13); }, {"8D 01 02 03 04 05 06 07 0D"}},
  });
}

// Reuses the growth fixture because these tests need the same role, study window and cleanup.
class TeachingRequests : public GrowthRequests {};

// Builders sharing id 99 split the sub-codes between them, and each refuses its neighbours': 14
// fails as a teaching setting but belongs to SendLearnRestriction, and 37 fails as safe-box text
// but is what SendSafeBoxStore sends.
TEST_F(TeachingRequests, EachBuilderLaysOutItsFields) {
  // Life-skill work treats selector 0 as sub-code 4 and sends 32 as it is (hex 20).
  // SendTrainingStart returns its two bytes to the caller, so its row checks the return value and
  // expects empty queues.
  CheckAll({
      {"apprentice 6", [](auto &s) { s.SendApprenticeCommand(6, "a"); }, {"99 06 'a'"}},
      {"apprentice 20", [](auto &s) { s.SendApprenticeCommand(20, ""); }, {"99 14"}},
      {"apprentice 9 is not this operation's", [](auto &s) { s.SendApprenticeCommand(9, ""); }, {}, O::Refused},
      {"apprentice list", [](auto &s) { s.SendApprenticeListCommand(10, "x"); }, {"99 0A 'x'"}},
      {"apprentice list 6", [](auto &s) { s.SendApprenticeListCommand(6, "x"); }, {}, O::Refused},
      {"teaching setting", [](auto &s) { s.SendTeachingSetting(13, "x"); }, {"99 0D 'x'"}},
      {"teaching setting 14", [](auto &s) { s.SendTeachingSetting(14, "x"); }, {}, O::Refused},
      {"learn restriction", [](auto &s) { s.SendLearnRestriction("x"); }, {"99 0E 'x'"}},
      {"become teacher", [](auto &s) { s.SendBecomeTeacher(); }, {"99 0F"}},
      {"teaching info", [](auto &s) { s.SendTeachingInfo("x"); }, {"99 11 'x'"}},
      {"study without the window", [](auto &s) { s.SendStudyWugon(70000, 2, 3); }, {}, O::Nothing},
      {"two empty codes", [](auto &s) { s.SendCodeConfirm153("", ""); }, {"99 13 00 00"}},
      {"two codes upper-cased", [](auto &s) { s.SendCodeConfirm153("ab", "c"); }, {"99 13 02 'AB' 01 'C'"}},
      {"safe-box text 36", [](auto &s) { s.SendSafeBoxText(36, "abc"); }, {"99 24 03 'abc'"}},
      {"safe-box text 44", [](auto &s) { s.SendSafeBoxText(44, ""); }, {"99 2C 00"}},
      {"safe-box text 37", [](auto &s) { s.SendSafeBoxText(37, ""); }, {}, O::Refused},
      {"safe-box store", [](auto &s) { s.SendSafeBoxStore("x"); }, {"99 25 'x'"}},
      {"safe-box take", [](auto &s) { s.SendSafeBoxTake("x"); }, {"99 26 'x'"}},
      {"safe-box item", [](auto &s) { s.SendSafeBoxItem(1, 2, 3); }, {"99 27 w:1 w:2 03"}},
      {"monthly rent", [](auto &s) { s.SendMonthlyRent("\x01"); }, {"99 28 01"}},
      {"work zone 1", [](auto &s) { s.SendWorkZoneRequest1("x"); }, {"A0 01 'x'"}},
      {"radar", [](auto &s) { s.SendRadarCommand("\x01"); }, {"A0 02 01"}},
      {"work permission", [](auto &s) { s.SendWorkPermission("x"); }, {"A0 03 'x'"}},
      {"life-skill work selector 0",
       [](auto &s) { s.SendLifeSkillWork(1, 2, 3, 4, 5, 6, 0); },
       {"A0 04 SEQ 01 02 w:3 w:4 w:5 06 CHK"}},
      {"life-skill work selector 32",
       [](auto &s) { s.SendLifeSkillWork(1, 0, 0, 0, 0, 0, 32); },
       {"A0 20 SEQ 01 00 w:0 w:0 w:0 00 CHK"}},
      {"training book", [](auto &s) { s.SendTrainingBook("x"); }, {"A0 06 'x'"}},
      {"work zone 7", [](auto &s) { s.SendWorkZoneRequest7("x"); }, {"A0 07 'x'"}},
      {"work zone 8", [](auto &s) { s.SendWorkZoneRequest8("x"); }, {"A0 08 'x'"}},
      {"work invite", [](auto &s) { s.SendWorkInvite("x"); }, {"A0 0B 'x'"}},
      {"repair 17", [](auto &s) { s.SendRepairCommand(17, "\x01"); }, {"A0 11 01"}},
      {"repair 18", [](auto &s) { s.SendRepairCommand(18, "\x01"); }, {}, O::Refused},
      {"training start is not queued", [](auto &s) { EXPECT_EQ(s.SendTrainingStart(), "\xA0\x1C"); }, {}, O::Nothing},
      {"gold stove item", [](auto &s) { s.SendGoldStoveItem(300); }, {"A0 1D w:300"}},
      {"gold stove close", [](auto &s) { s.SendGoldStoveClose(); }, {"A0 1E"}},
      {"gold stove abort", [](auto &s) { s.SendGoldStoveAbort(); }, {"A0 1F"}},
  });
}

TEST_F(TeachingRequests, StudyNeedsTheStudyWindow) {
  Rav_StudyWugon = std::make_unique<TRav_StudyWugon>();
  // 70000 does not fit in 16 bits, which shows that the first field is 32 bits wide: 70 11 01 00.
  Check({"study", [](auto &s) { s.SendStudyWugon(70000, 2, 3); }, {"99 12 d:70000 w:2 w:3 SEQ CHK"}});
}

TEST_F(TeachingRequests, MemoryRequestsFollowThePendingSlot) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  // Code 30 appends this byte after its own value; the other codes tested here do not send it.
  zu_CommandForm->memoryByte = 7;
  // A new role has slot 0, meaning none pending. Code 31 then sends 00 and ignores the 5 it was
  // given, 34 sends its argument, and 43 sends no value.
  CheckAll({
      {"30 without a pending slot", [](auto &s) { s.SendCategory153Code(30, 5); }, {"99 1E 05 07"}},
      {"31 without a pending slot", [](auto &s) { s.SendCategory153Code(31, 5); }, {"99 1F 00"}},
      {"34 without a pending slot", [](auto &s) { s.SendCategory153Code(34, 9); }, {"99 22 09"}},
      {"43 without a pending slot", [](auto &s) { s.SendCategory153Code(43, 9); }, {"99 2B"}},
  });
  // With a slot pending, 34 sends 00 and the slot in place of its argument, and 43 is held back.
  // Both are checked before 33, which sends the slot and clears it.
  zu_Role->pendingMemorySlot = 5;
  Check({"34 with slot 5 keeps it", [](auto &s) { s.SendCategory153Code(34, 9); }, {"99 22 00 05"}});
  Check({"43 with a pending slot", [](auto &s) { s.SendCategory153Code(43, 9); }, {}, O::Nothing});
  Check({"33 with slot 5", [](auto &s) { s.SendCategory153Code(33, 9); }, {"99 21 05"}});
  EXPECT_EQ(zu_Role->pendingMemorySlot, 0);
  // Sends 00 because the previous call used up the slot; the argument 9 is not sent either time.
  Check({"33 again", [](auto &s) { s.SendCategory153Code(33, 9); }, {"99 21 00"}});
}

} // namespace
} // namespace zu::test
