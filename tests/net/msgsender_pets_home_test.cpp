// Pet, mercenary and mount requests; home and land requests; NPC service,
// crafting and sea-zone requests.
#include "msgsender_fixture.h"

#include "hud/commands/zu_commandform.h"

namespace zu::test {
namespace {

using O = Outcome;

// Covers requests 97 and 9F, whose second byte is a sub-code that selects the action. The class
// adds no set-up of its own, since these rows need nothing beyond the base fixture. Where one
// method serves several sub-codes, the rows check both the codes it takes and one it must refuse.
class PetRequests : public MsgSenderTest {};

// The sub-code is the decimal number in the call or label, sent as one byte: pet bank 28 goes out
// as 1C and ghost text 42 as 2A. It also decides which arguments are used. Pet bank 28 and 29 send
// the text and drop the number, while 31 and 32 do the reverse. Pet life skill 1 sends only the
// text, 5 sends the number and then the text, and 6 sends only the number.
TEST_F(PetRequests, EachBuilderLaysOutItsFields) {
  // Numbers between two accepted codes are not free. Pet bank refuses 30, which is 1E, the
  // sub-code of the pet life skill request; ghost text refuses 41, which is 29, the pet code
  // request. A new code therefore has to be checked against the other methods that share id 97.
  // Sub-code 04 is itself shared: claiming row 0 follows it with 01, while list choice 0 follows
  // it with 02, a 16-bit value and the text.
  CheckAll({
      {"hire mercenary", [](auto &s) { s.SendHireMercenary(3, "阿福"); }, {"97 01 03 '阿福'"}},
      {"hire a mercenary not in the list", [](auto &s) { s.SendHireMercenary(0, "x"); }, {}, O::Nothing},
      {"mercenary map 2", [](auto &s) { s.SendMercenaryMapRequest2(); }, {"97 02"}},
      {"mercenary map 3", [](auto &s) { s.SendMercenaryMapRequest3(); }, {"97 03"}},
      {"claim mercenary of row 0", [](auto &s) { s.SendClaimMercenary(0); }, {"97 04 01"}},
      {"dismiss mercenary", [](auto &s) { s.SendDismissMercenary(2); }, {"97 05 02"}},
      {"mercenary list kind 0", [](auto &s) { s.SendMercenaryListChoice(0, 300, "ab"); }, {"97 04 02 w:300 'ab'"}},
      {"mercenary list kind 1", [](auto &s) { s.SendMercenaryListChoice(1, 3, "ab"); }, {"97 06 03"}},
      {"mercenary list kind 2", [](auto &s) { s.SendMercenaryListChoice(2, 3, "ab"); }, {}, O::Refused},
      {"pet store mode 1", [](auto &s) { s.SendPetStoreCommand(1, 4); }, {"97 07 01 04"}},
      {"pet store mode 2", [](auto &s) { s.SendPetStoreCommand(2, 4); }, {"97 07 02"}},
      {"pet store mode 3", [](auto &s) { s.SendPetStoreCommand(3, 4); }, {}, O::Refused},
      {"rename pet", [](auto &s) { s.SendRenamePet("小宝"); }, {"97 08 '小宝'"}},
      {"claim pet", [](auto &s) { s.SendClaimPet(); }, {"97 09"}},
      {"board pet", [](auto &s) { s.SendBoardPet(); }, {"97 0A"}},
      {"claim pet from list", [](auto &s) { s.SendClaimPetFromList(2); }, {"97 0B 02"}},
      {"abandon pet", [](auto &s) { s.SendAbandonPet(1); }, {"97 0C 01"}},
      {"feed pet", [](auto &s) { s.SendFeedPet(300); }, {"97 0D w:300"}},
      {"pet item 14", [](auto &s) { s.SendPetItemUse14(); }, {"97 0E"}},
      {"pet item 15", [](auto &s) { s.SendPetItemUse15(5); }, {"97 0F w:5"}},
      {"punish pet", [](auto &s) { s.SendPunishPet(); }, {"97 10"}},
      {"scold pet", [](auto &s) { s.SendScoldPet(); }, {"97 11"}},
      {"pet points", [](auto &s) { s.SendPetPoints("ab"); }, {"97 12 'ab'"}},
      {"heal pet", [](auto &s) { s.SendHealPet(); }, {"97 13"}},
      {"rest pet", [](auto &s) { s.SendRestPet(); }, {"97 14"}},
      {"pet trade invite", [](auto &s) { s.SendPetTradeInvite(9); }, {"97 15 d:9"}},
      {"pet trade answer", [](auto &s) { s.SendPetTradeAnswer(1); }, {"97 16 01"}},
      {"pet trade offer", [](auto &s) { s.SendPetTradeOffer(2, "ab"); }, {"97 17 02 'ab'"}},
      {"pet trade money", [](auto &s) { s.SendPetTradeMoney(5); }, {"97 18 d:5"}},
      {"mercenary 25", [](auto &s) { s.SendMercenaryCommand25(); }, {"97 19"}},
      {"mercenary order", [](auto &s) { s.SendMercenaryOrder(); }, {"97 1A"}},
      {"train pet skill without data", [](auto &s) { s.SendTrainPetSkill(""); }, {"97 1B"}},
      {"pet bank deposit", [](auto &s) { s.SendPetBankCommand(28, "100", 0); }, {"97 1C '100'"}},
      {"pet bank withdrawal", [](auto &s) { s.SendPetBankCommand(29, "5", 0); }, {"97 1D '5'"}},
      {"pet bank 31", [](auto &s) { s.SendPetBankCommand(31, "", 7); }, {"97 1F d:7"}},
      {"pet bank 32", [](auto &s) { s.SendPetBankCommand(32, "", 7); }, {"97 20 d:7"}},
      {"pet bank 30", [](auto &s) { s.SendPetBankCommand(30, "", 7); }, {}, O::Refused},
      {"pet life skill 1", [](auto &s) { s.SendPetLifeSkillCommand(1, 0, "ab"); }, {"97 1E 01 'ab'"}},
      {"pet life skill 5", [](auto &s) { s.SendPetLifeSkillCommand(5, 9, "ab"); }, {"97 1E 05 d:9 'ab'"}},
      {"pet life skill 6", [](auto &s) { s.SendPetLifeSkillCommand(6, 9, "ab"); }, {"97 1E 06 d:9"}},
      {"pet life skill 7", [](auto &s) { s.SendPetLifeSkillCommand(7, 9, "ab"); }, {}, O::Refused},
      {"pet map 33", [](auto &s) { s.SendPetMapRequest33(); }, {"97 21"}},
      {"pet follower", [](auto &s) { s.SendPetFollowerRequest(); }, {"97 22"}},
      {"pet window 35", [](auto &s) { s.SendPetWindowRequest35(); }, {"97 23"}},
      {"ghost text 40", [](auto &s) { s.SendGhostText(40, "ab"); }, {"97 28 'ab'"}},
      {"ghost text 42", [](auto &s) { s.SendGhostText(42, "ab"); }, {"97 2A 'ab'"}},
      {"ghost text 41", [](auto &s) { s.SendGhostText(41, "ab"); }, {}, O::Refused},
      {"pet code", [](auto &s) { s.SendPetCode(); }, {"97 29"}},
      {"ghost feed", [](auto &s) { s.SendGhostFeed(1, 2, 3); }, {"97 2B w:1 w:2 03"}},
      {"ghost 44", [](auto &s) { s.SendGhostPetCommand(44, "ab", 1, 2); }, {"97 2C"}},
      {"ghost 45 puts the data first", [](auto &s) { s.SendGhostPetCommand(45, "ab", 1, 2); }, {"97 2D 'ab' 01 02"}},
      {"ghost 46", [](auto &s) { s.SendGhostPetCommand(46, "ab", 1, 2); }, {"97 2E"}},
      {"ghost 47", [](auto &s) { s.SendGhostPetCommand(47, "ab", 1, 2); }, {}, O::Refused},
      {"rename horse", [](auto &s) { s.SendRenameHorse("马"); }, {"9F 01 '马'"}},
      {"horse mount", [](auto &s) { s.SendHorseMount(2); }, {"9F 02 02"}},
      {"horse map 3", [](auto &s) { s.SendHorseMapRequest3(); }, {"9F 03"}},
      {"horse map 4", [](auto &s) { s.SendHorseMapRequest4(); }, {"9F 04"}},
      {"discard horse", [](auto &s) { s.SendDiscardHorse(); }, {"9F 05"}},
      {"horse window choice", [](auto &s) { s.SendHorseWindowChoice(1); }, {"9F 06 01"}},
      {"horse move of zeros", [](auto &s) { s.SendHorseMove(0, 0, 0, 0); }, {"9F 07 w:0 w:0 w:0 w:0"}},
      {"category 159", [](auto &s) { s.SendCategory159Command("\x08\x01"); }, {"9F 08 01"}},
  });
}

// Adds one duty to the base fixture: dropping zu_CommandForm after a test. No test of this class
// creates that form, but PetsHomeRequests inherits the clean-up and has one that does. Resetting
// an empty pointer does nothing, so the other tests are unaffected.
class HomeRequests : public MsgSenderTest {
protected:
  void TearDown() override {
    // The form goes before the base tears down, so it never outlives the objects that the base
    // fixture releases. It also keeps a war flag set in one test from reaching the next.
    zu_CommandForm.reset();
    MsgSenderTest::TearDown();
  }
};

// Covers request 9D for furniture and 9E for land and houses, again with a sub-code as second
// byte. Item fields go out low byte first, so 0x0102 and 0x0304 appear as 02 01 04 03. A furniture
// number must fit in one byte: 256 is refused rather than cut down to 0, which would name another
// piece.
TEST_F(HomeRequests, EachBuilderLaysOutItsFields) {
  // Some sub-codes ignore the text they are given. Land command 6 and 7 and land confirm 13 are
  // called with "x" and must send two bytes only, while 15, 30, 18 and 22 append it. The refused
  // numbers mark the borders between methods that share id 9E: land input refuses 6, which land
  // command takes, and land trade answer refuses 13, which land confirm takes. Home rest likewise
  // refuses 17, the purchase order's 11.
  CheckAll({
      {"furnish 1", [](auto &s) { s.SendFurnishCommand(1); }, {"9D 01"}},
      {"furnish 4", [](auto &s) { s.SendFurnishCommand(4); }, {"9D 04"}},
      {"furnish 2", [](auto &s) { s.SendFurnishCommand(2); }, {}, O::Refused},
      {"furnish layout", [](auto &s) { s.SendFurnishLayout("ab"); }, {"9D 02 'ab'"}},
      {"furnish end", [](auto &s) { s.SendFurnishEnd(); }, {"9D 03"}},
      {"furniture clicked", [](auto &s) { s.SendFurnitureByte(5, 3); }, {"9D 05 03"}},
      {"furniture opened", [](auto &s) { s.SendFurnitureByte(6, 2); }, {"9D 06 02"}},
      {"furniture number 256", [](auto &s) { s.SendFurnitureByte(5, 256); }, {}, O::Refused},
      {"furniture byte 7", [](auto &s) { s.SendFurnitureByte(7, 2); }, {}, O::Refused},
      {"furniture item in", [](auto &s) { s.SendFurnitureItem(7, 3, 0x0102, 0x0304, 5); }, {"9D 07 03 02 01 04 03 05"}},
      {"furniture item out", [](auto &s) { s.SendFurnitureItem(8, 3, 1, 2, 5); }, {"9D 08 03 w:1 w:2 05"}},
      {"furniture item 9", [](auto &s) { s.SendFurnitureItem(9, 3, 1, 2, 5); }, {}, O::Refused},
      {"furniture close", [](auto &s) { s.SendFurnitureClose(3); }, {"9D 0E 03"}},
      {"home request 157", [](auto &s) { s.SendHomeRequest157("\x09\x01"); }, {"9D 09 01"}},
      {"land answer 1", [](auto &s) { s.SendLandAnswer1("x"); }, {"9E 01 'x'"}},
      {"build house", [](auto &s) { s.SendBuildHouse("x"); }, {"9E 02 'x'"}},
      {"land request 3", [](auto &s) { s.SendLandRequest3(); }, {"9E 03"}},
      {"land input 4", [](auto &s) { s.SendLandInput(4, "x"); }, {"9E 04 'x'"}},
      {"land input 32", [](auto &s) { s.SendLandInput(32, "x"); }, {"9E 20 'x'"}},
      {"land input 6", [](auto &s) { s.SendLandInput(6, "x"); }, {}, O::Refused},
      {"land command 6", [](auto &s) { s.SendLandCommand(6, "x"); }, {"9E 06"}},
      {"land command 7", [](auto &s) { s.SendLandCommand(7, "x"); }, {"9E 07"}},
      {"land command 15", [](auto &s) { s.SendLandCommand(15, "x"); }, {"9E 0F 'x'"}},
      {"land command 30", [](auto &s) { s.SendLandCommand(30, "x"); }, {"9E 1E 'x'"}},
      {"land command 9", [](auto &s) { s.SendLandCommand(9, "x"); }, {}, O::Refused},
      {"land command 8/1", [](auto &s) { s.SendLandCommand8(1); }, {"9E 08 01"}},
      {"land command 8/2", [](auto &s) { s.SendLandCommand8(2); }, {"9E 08 02"}},
      {"land command 8/3", [](auto &s) { s.SendLandCommand8(3); }, {}, O::Refused},
      {"land request 10", [](auto &s) { s.SendLandRequest10("x"); }, {"9E 0A 'x'"}},
      {"land trade answer 12", [](auto &s) { s.SendLandTradeAnswer(12, "x"); }, {"9E 0C 'x'"}},
      {"land trade answer 27", [](auto &s) { s.SendLandTradeAnswer(27, "x"); }, {"9E 1B 'x'"}},
      {"land trade answer 13", [](auto &s) { s.SendLandTradeAnswer(13, "x"); }, {}, O::Refused},
      {"land confirm 13", [](auto &s) { s.SendLandConfirm(13, "x"); }, {"9E 0D"}},
      {"land confirm 18", [](auto &s) { s.SendLandConfirm(18, "x"); }, {"9E 12 'x'"}},
      {"land confirm 22", [](auto &s) { s.SendLandConfirm(22, "x"); }, {"9E 16 'x'"}},
      {"land confirm 20", [](auto &s) { s.SendLandConfirm(20, "x"); }, {}, O::Refused},
      {"home rest 16", [](auto &s) { s.SendHomeRest(16); }, {"9E 10"}},
      {"home rest 36", [](auto &s) { s.SendHomeRest(36); }, {"9E 24"}},
      {"home rest 17", [](auto &s) { s.SendHomeRest(17); }, {}, O::Refused},
      {"purchase order", [](auto &s) { s.SendPurchaseOrder("x"); }, {"9E 11 'x'"}},
      {"grocery buy", [](auto &s) { s.SendGroceryBuy("x"); }, {"9E 17 'x'"}},
      {"house list", [](auto &s) { s.SendHouseListRequest(); }, {"9E 18"}},
      {"land request 25", [](auto &s) { s.SendLandRequest25("x"); }, {"9E 19 'x'"}},
      {"grocery open", [](auto &s) { s.SendGroceryOpen(); }, {"9E 1C"}},
      {"retailer open", [](auto &s) { s.SendRetailerOpen(); }, {"9E 1D"}},
      {"158/37", [](auto &s) { s.SendRequest158Sub37(); }, {"9E 25"}},
      {"porter answer", [](auto &s) { s.SendPorterAnswer(4); }, {"9E 27 04"}},
  });
}

// One call has two effects: a record for the server and a message for the player. Check looks at
// the record, and the lines after it look at the message, which must appear exactly once.
TEST_F(HomeRequests, CancelPorterQueuesBeforeItReports) {
  Check({"cancel porter", [](auto &s) { s.SendCancelPorter(); }, {"9E 26"}});
  // The size is asserted, not merely expected, so that a missing message ends the test before the
  // element is read.
  ASSERT_EQ(zu_NoteForm->SystemQueue.size(), 1u);
  EXPECT_EQ(zu_NoteForm->SystemQueue[0].text, "脚夫功能已取消");
}

// Derives from HomeRequests only for its TearDown, which releases the command form that the
// headquarters war test creates. The separate class also gives these rows their own test suite
// name, so the table test can reuse the name EachBuilderLaysOutItsFields.
class PetsHomeRequests : public HomeRequests {};

// Most labels are the decimal sub-code of request 9E, so a row can be checked by conversion: 40 is
// 28, 64 is 40 and 89 is 59. Text follows the sub-code without a length, which means it always has
// to be the last field. The closing rows cover A5 and A6, where the sub-code comes from the caller
// and empty data leaves a record of two bytes.
TEST_F(PetsHomeRequests, EachBuilderLaysOutItsFields) {
  // War 70 is called with "x" but sends no text, while 71 passes its data on. War 72 is refused by
  // this method although sub-code 72 exists, because SendFeatureRequest72 sends it. The war 70 row
  // relies on no command form being set; with the form's flag raised the same call sends nothing.
  // SendCategory158Command takes its sub-code from the caller, so 86 goes out as 56.
  CheckAll({
      {"40", [](auto &s) { s.SendExpressService40(); }, {"9E 28"}},
      {"41", [](auto &s) { s.SendServicePay41("x"); }, {"9E 29 'x'"}},
      {"42", [](auto &s) { s.SendExpressService42(); }, {"9E 2A"}},
      {"43 kind 2", [](auto &s) { s.SendServiceAuthorise(2, "ab"); }, {"9E 2B 02 'ab'"}},
      {"43 kind 3", [](auto &s) { s.SendServiceAuthorise(3, "ab"); }, {}, O::Refused},
      {"44", [](auto &s) { s.SendExpressService44(); }, {"9E 2C"}},
      {"45", [](auto &s) { s.SendFeatureRequest45("x"); }, {"9E 2D 'x'"}},
      {"46", [](auto &s) { s.SendServicePay46("x"); }, {"9E 2E 'x'"}},
      {"47", [](auto &s) { s.SendExpressService47(); }, {"9E 2F"}},
      {"48", [](auto &s) { s.SendSkillRequest48("x"); }, {"9E 30 'x'"}},
      {"49", [](auto &s) { s.SendRequest158Sub49("x"); }, {"9E 31 'x'"}},
      {"50", [](auto &s) { s.SendMapRequest50(); }, {"9E 32"}},
      {"owl", [](auto &s) { s.SendOwlCommand(1); }, {"9E 33 01"}},
      {"52", [](auto &s) { s.SendHireServant(); }, {"9E 34"}},
      {"53", [](auto &s) { s.SendServantRequest53(); }, {"9E 35"}},
      {"merchant call", [](auto &s) { s.SendMerchantCall(1); }, {"9E 36 01"}},
      {"study servant", [](auto &s) { s.SendStudyServant(2); }, {"9E 37 02"}},
      {"56", [](auto &s) { s.SendMapRequest56(); }, {"9E 38"}},
      {"57", [](auto &s) { s.SendCraftRequest57(); }, {"9E 39"}},
      {"58", [](auto &s) { s.SendFeatureRequest58("x"); }, {"9E 3A 'x'"}},
      {"59", [](auto &s) { s.SendFeatureRequest59("\x01"); }, {"9E 3B 01"}},
      {"60", [](auto &s) { s.SendSchoolAnswer60("\x02"); }, {"9E 3C 02"}},
      {"61", [](auto &s) { s.SendSchoolRequest61(); }, {"9E 3D"}},
      {"wish message", [](auto &s) { s.SendWishMessage("愿"); }, {"9E 3E '愿'"}},
      {"make wish", [](auto &s) { s.SendMakeWish("x"); }, {"9E 3F 'x'"}},
      {"64", [](auto &s) { s.SendItemRequest64(); }, {"9E 40"}},
      {"jewel put", [](auto &s) { s.SendJewelBoxPut("x"); }, {"9E 41 'x'"}},
      {"jewel take", [](auto &s) { s.SendJewelBoxTake("x"); }, {"9E 42 'x'"}},
      {"67", [](auto &s) { s.SendSeaWarCommand("x"); }, {"9E 43 'x'"}},
      {"68", [](auto &s) { s.SendCommandRequest68("x"); }, {"9E 44 'x'"}},
      {"69", [](auto &s) { s.SendSeaWarRam("x"); }, {"9E 45 'x'"}},
      {"war 70", [](auto &s) { s.SendHeadquartersWarCommand(70, "x"); }, {"9E 46"}},
      {"war 71", [](auto &s) { s.SendHeadquartersWarCommand(71, "\x01"); }, {"9E 47 01"}},
      {"war 72", [](auto &s) { s.SendHeadquartersWarCommand(72, "\x01"); }, {}, O::Refused},
      {"72", [](auto &s) { s.SendFeatureRequest72(); }, {"9E 48"}},
      {"73", [](auto &s) { s.SendFeatureRequest73("x"); }, {"9E 49 'x'"}},
      {"74", [](auto &s) { s.SendRequest158Sub74("x"); }, {"9E 4A 'x'"}},
      {"75", [](auto &s) { s.SendFeatureRequest75("x"); }, {"9E 4B 'x'"}},
      {"77", [](auto &s) { s.SendStoneMakerOpen(); }, {"9E 4D"}},
      {"78", [](auto &s) { s.SendStoneMakerCommand("x"); }, {"9E 4E 'x'"}},
      {"79", [](auto &s) { s.SendFeatureRequest79("x"); }, {"9E 4F 'x'"}},
      {"80", [](auto &s) { s.SendRequest158Sub80("x"); }, {"9E 50 'x'"}},
      {"81", [](auto &s) { s.SendFeatureRequest81("x"); }, {"9E 51 'x'"}},
      {"82", [](auto &s) { s.SendFeatureRequest82("x"); }, {"9E 52 'x'"}},
      {"83", [](auto &s) { s.SendManualCraft("x"); }, {"9E 53 'x'"}},
      {"84", [](auto &s) { s.SendFeatureRequest84("x"); }, {"9E 54 'x'"}},
      {"85", [](auto &s) { s.SendMapRequest85("\x07"); }, {"9E 55 07"}},
      {"88", [](auto &s) { s.SendSkillRequest88("x"); }, {"9E 58 'x'"}},
      {"89", [](auto &s) { s.SendRequest158Sub89("x"); }, {"9E 59 'x'"}},
      {"158 with the caller's sub-code", [](auto &s) { s.SendCategory158Command(86, ""); }, {"9E 56"}},
      {"conversion", [](auto &s) { s.SendConversionCommand(1, ""); }, {"A5 01"}},
      {"166 without data", [](auto &s) { s.SendCategory166Command(3, ""); }, {"A6 03"}},
      {"166 with data", [](auto &s) { s.SendCategory166Command(8, "\x02"); }, {"A6 08 02"}},
  });
}

// Entry is turned down on the client's side: with the flag set, sub-code 70 queues no record and
// the player gets a message instead. The outcome is Nothing, not Refused, since 70 is a valid code
// that the present state blocks. The table test above shows the opposite case, where the same call
// sends 9E 46.
TEST_F(PetsHomeRequests, HeadquartersWarFlagRefusesEntryLocally) {
  // The form is created here rather than in SetUp, so the table test runs without one. TearDown of
  // HomeRequests releases it, even when an assertion ends this test early.
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->headquartersWarFlag = 1;
  Check({"war 70 with the flag", [](auto &s) { s.SendHeadquartersWarCommand(70, ""); }, {}, O::Nothing});
  // Exactly one message must be waiting. The assertion also guards the read of element 0 below.
  ASSERT_EQ(zu_NoteForm->SystemQueue.size(), 1u);
  EXPECT_EQ(zu_NoteForm->SystemQueue[0].text, "不是总坛组织人员或开战时间无法进入");
}

} // namespace
} // namespace zu::test
