// The self-made art's creation window: its byte codec and drop-down list,
// the name and reference rules, the weapon-kind checks and the requests
// of each step up to the light stage.
#include "hud/hud_fixture.h"

#include <functional>

#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_lightform.h"
#include "features/growth/trav_mainwugon.h"
#include "features/growth/trav_wugonpop.h"
#include "support/data_root.h"
#include "support/payload.h"
#include "text/charset.h"

namespace zu::test {
namespace {

// The fixture's role may create a blade art: a blade art in equipped slot 0, a blade in worn slot
// 6, level 60 in advanced skills 0 and 5, and art set 1. The weapon-kind test spoils one of these
// conditions per case, so a value changed here can make a refusal come from a different check than
// the one meant.
class MainWugon : public HudTest {
protected:
  TestDataRoot root; // the light stage's package is looked for here
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    QI_KFManager = std::make_unique<TQI_KFManager>();
    // A blade art of low power, a strong blade art, a sword art, one of
    // class 1 and one excluded for good.
    const auto art = [](int32_t id, uint8_t category, float a, uint8_t klass = 0) {
      TKFAtrRec r;
      r.artId = id;
      r.categories[0] = category;
      // Of the three power values only this one differs between the arts: 0.1 keeps an art usable
      // as a reference, 5.0 rules out 1202.
      r.powerA = a;
      r.powerB = 0.5f;
      r.powerC = 20.0f;
      r.klass = klass;
      return r;
    };
    QI_KFManager->Attrs = {art(1205, 1, 0.1f), art(1202, 1, 5.0f), art(2505, 3, 0.1f), art(1207, 1, 0.1f, 1),
                           art(1033, 1, 0.1f)};
    QI_KFManager->Names = {{1205, "断水刀法"}, {1202, "开山刀法"}, {2505, "清风剑法"}, {1207, "守拙刀"}};
    AddItem(10003, "玄铁重剑", 1);
    AddItem(10004, "青锋剑", 2);
    zu_Role->Worn[6].ItemId = 10003; // a blade
    zu_Role->EquippedArts[0] = 1205;
    zu_Role->AdvSkills[0].Level = 60;
    zu_Role->AdvSkills[5].Level = 60;
    zu_CommandForm->ArtSetNumber = 1;
  }
  // The creation ends and the queues run while the art table still exists; the table goes after
  // them and the base fixture last.
  void TearDown() override {
    EndSelfMadeCreation();
    mh().ProcessQueues();
    QI_KFManager.reset();
    HudTest::TearDown();
  }
  static void Skill(int i, uint16_t art, uint16_t level) { zu_Role->Skills[i] = TRoleSkill{0, level, 0, art}; }
};

TEST(WugonCodec, BytesAreLittleEndianAndShortStringsAreRangeErrors) {
  // 258 is 1 * 256 + 2, so the low byte 02 comes first. The explicit lengths matter in the
  // four-byte case, where a zero byte would end a plain literal early.
  EXPECT_EQ(WugonWordToBytes(258), std::string("\x02\x01", 2));
  EXPECT_EQ(WugonBytesToWord(std::string("\x02\x01", 2)), 258);
  EXPECT_EQ(WugonInt32ToBytes(258), std::string("\x02\x01\x00\x00", 4));
  // Four bytes of FF read as -1, so the 32-bit value is signed.
  EXPECT_EQ(WugonBytesToInt32(std::string("\xFF\xFF\xFF\xFF", 4)), -1);
  // One byte where two are needed throws; the absent byte is not taken as zero.
  EXPECT_THROW(WugonBytesToWord("\x01"), ERangeError);
  EXPECT_THROW(WugonBytesToInt32(std::string("\x01\x02\x03", 3)), ERangeError);
}

TEST_F(MainWugon, TheListReportsTheRowOfTheWholeList) {
  TRav_WugonPop pop(1);
  for (int i = 0; i < 10; ++i)
    pop.Rows.push_back("行" + std::to_string(i));
  pop.SetItemCount(10);
  EXPECT_EQ(pop.VisibleCount, 4);
  pop.FirstRow = 3;
  int32_t reported = -1;
  pop.OnSelect = [&](int32_t row) { reported = row; };
  // The rows start 22 pixels down and are 20 high, so 22 + 20 + 5 falls in visible row 1; with
  // FirstRow at 3 the callback gets 3 + 1 = 4. It reports the index in the whole list, so the
  // receiver need not know how far the list is scrolled.
  pop.LeftDown({}, pop.Left + 20, pop.Top + 22 + 20 + 5); // the second visible row
  EXPECT_EQ(reported, 4);
  EXPECT_EQ(TRav_WugonPop(2).RowsPerPage, 7);
}

TEST_F(MainWugon, ArtNamesAreCheckedByteByByte) {
  // B6 CF is one complete two-byte character, and a CB after it lacks its second byte. The last
  // name is built with a length so that the zero byte between a and b stays part of it.
  struct Case {
    std::string name;
    bool refused;
  } cases[] = {
      {"断水刀法", false},
      {"断水 刀", true},                          // a blank
      {std::string("\xB6\xCF\xCB", 3), true},     // a lead byte at the end
      {std::string("\xB6\xCF\xA1\x40", 4), true}, // a forbidden code
      {"刀操你", true},                           // a forbidden word
      {std::string("a\0b", 3), true},
  };
  // The word has to be registered before the cases run. The fifth name holds it after another
  // character, so a match need not start the name.
  DGL_DirtyWord->Add("操你");
  for (const Case &c : cases)
    EXPECT_EQ(TRav_MainWugon::IsBadArtName(c.name), c.refused) << c.name;
}

TEST_F(MainWugon, ReferenceArtsFollowLevelPowerCategoryAndExclusions) {
  Skill(0, 1202, 90); // too strong
  Skill(1, 1033, 90); // excluded
  Skill(2, 1207, 90); // class 1
  Skill(3, 2505, 90); // another category
  Skill(4, 1205, 50); // below 60
  // Skills 0 to 3 stand at level 90, so their level cannot be what keeps them out. 1205 is the
  // opposite: it meets the other rules and falls short only of level 60.
  TRav_MainWugon w(3, 0);
  EXPECT_FALSE(w.FindReferenceArts(1, 0)) << "only an art of level 60 or more starts a creation";
  // With 2 as the first argument the level no longer counts, and 1205 is found at level 50. ArtIds
  // and ArtLevels run in parallel, one level for each art.
  EXPECT_TRUE(w.FindReferenceArts(2, 0));
  EXPECT_EQ(w.ArtIds, (std::vector<uint16_t>{1205}));
  EXPECT_EQ(w.ArtLevels, (std::vector<uint16_t>{50}));
  Skill(4, 1205, 60);
  EXPECT_TRUE(w.FindReferenceArts(1, 0));
  // The second argument counts from 0 and the stored categories from 1: 2 finds 2505 with its
  // category 3, just as 0 finds 1205 with category 1.
  EXPECT_TRUE(w.FindReferenceArts(1, 2)) << "the sword art serves the sword";
  EXPECT_FALSE(TRav_MainWugon::IsReferenceArtAllowed(10001));
}

TEST_F(MainWugon, AWeaponKindIsTakenOnlyWhenEveryCheckHolds) {
  struct Case {
    const char *what;
    int32_t row;
    std::function<void()> setup;
    const char *line; // nullptr: taken
  } cases[] = {
      {"the blade", 1, [] {}, nullptr},
      {"no art equipped", 1, [] { zu_Role->EquippedArts[0] = 0; }, "此类武功尚未装备"},
      {"a sword worn for the blade", 1, [] { zu_Role->Worn[6].ItemId = 10004; }, "自创武功必须搭配相对应的武器"},
      {"no weapon", 1, [] { zu_Role->Worn[6].ItemId = 0; }, "自创武功必须搭配相对应的武器"},
      {"set 2 asks level 80", 1, [] { zu_CommandForm->ArtSetNumber = 2; }, "基本刀法等级必须80级"},
      {"bare hands with a weapon", 3,
       [] {
         zu_Role->EquippedArts[11] = 1205;
         zu_Role->AdvSkills[11].Level = 60;
       },
       "自创武功必须搭配相对应的武器"},
  };
  for (const Case &c : cases) {
    // The cases change the shared role, so it is put back before each setup. Equipped slot 11 is
    // not put back, so a case added after the bare-hands one starts with that slot filled.
    zu_Role->Worn[6].ItemId = 10003;
    zu_Role->EquippedArts[0] = 1205;
    zu_CommandForm->ArtSetNumber = 1;
    // Zeroed so that the 60 checked below can only come from this case's choice.
    zu_CommandForm->ArtBasicLevel = 0;
    c.setup();
    TRav_MainWugon &w = OpenMainWugon(2, 1);
    // A text queued while the window opened must not pass for the answer to the choice.
    note().SystemQueue.clear();
    w.SelectItem(c.row);
    if (c.line) {
      EXPECT_EQ(LastSystemText(), c.line) << c.what;
      EXPECT_TRUE(w.ChosenText.empty()) << c.what;
      w.OkClicked();
      EXPECT_TRUE(TakeQueued().empty()) << c.what << ": OK does nothing without a choice";
    } else {
      EXPECT_EQ(w.ChosenText, "刀") << c.what;
      // Set 1 asks for level 60, which advanced skill 0 just meets. Set 2 asks for 80, so the same
      // skill is refused in its case.
      EXPECT_EQ(zu_CommandForm->ArtBasicLevel, 60) << c.what;
    }
    w.CloseAndFree();
    mh().ProcessQueues();
  }
}

TEST_F(MainWugon, AGeneralArtGoesFromCategoryToTheLightStage) {
  Skill(0, 1205, 70);
  Skill(1, 1202, 55);
  TRav_MainWugon &one = OpenMainWugon(1, 255);
  one.SelectItem(0);
  one.OkClicked();
  ASSERT_NE(Rav_MainWugon, nullptr);
  EXPECT_EQ(Rav_MainWugon->Mode, 2);
  EXPECT_EQ(Rav_MainWugon->ArtCategory, 1);
  Rav_MainWugon->SelectItem(1);
  Rav_MainWugon->OkClicked();
  // The window is hidden, not closed, while the question is open: ChallengeWon is called on it
  // later.
  EXPECT_FALSE(Rav_MainWugon->Visible);
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Tag, 0);
  zu_OKCancelForm->Confirm();
  std::vector<std::string> sent = TakeQueued();
  // One yes sends two requests in a fixed order. The second is compared from its second byte on.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BytesOf({150, 13, 0}));
  EXPECT_EQ(sent[1].substr(1, 10), BytesOf({0, 0, 0, 0, 1, 1, 0, 9, 1, 3}));
  EXPECT_EQ(zu_CommandForm->ArtClassCode, 11);

  // The won fight replaces the window by the settings of the blade.
  Rav_MainWugon->ChallengeWon();
  mh().ProcessQueues();
  ASSERT_NE(Rav_MainWugon, nullptr);
  TRav_MainWugon &three = *Rav_MainWugon;
  EXPECT_EQ(three.Mode, 3);
  // Level does not keep an art off this list: a later test shows a level 50 art listed and refused
  // only when picked. 1202 is absent for its power of 5.0, not for its level 55.
  EXPECT_EQ(three.Pop->Rows, (std::vector<std::string>{"断水刀法"})) << "the strong art is no reference";
  three.NameEditor->SetText("新刀");
  three.NextClicked();
  EXPECT_EQ(Rav_LightForm, nullptr) << "no reference chosen yet";
  three.SelectItem(0);
  EXPECT_EQ(three.RefArtId, 1205);
  // An art of the same name among the self-created ones makes the name taken. The refusal also
  // empties the editor, so the next try needs a new name.
  QI_KFManager->SelfCreatedArts.push_back({});
  QI_KFManager->SelfCreatedArts.back().name = "新刀";
  three.NextClicked();
  EXPECT_EQ(LastSystemText(), "武功名称已经有人命名");
  EXPECT_TRUE(three.NameEditor->Text.empty());
  three.NameEditor->SetText("断魂刀");
  three.NextClicked();
  EXPECT_EQ(Rav_MainWugon, nullptr);
  ASSERT_NE(Rav_BuildLight, nullptr);
  EXPECT_EQ(Rav_BuildLight->ArtId, 1205);
  EXPECT_EQ(Rav_BuildLight->RefLevel, 70);
  EXPECT_EQ(Rav_BuildLight->ArtName, GbToBig5Text("断魂刀", true)) << "sent as the server keeps names";
  EXPECT_EQ(Rav_BuildLight->Mode, kLightGeneral);
  EXPECT_EQ(zu_SceneCtrl->Kind, skLightShow);
  // Closing a mode 3 window otherwise sends the cancel request 150, 10. The hand-over has to avoid
  // it, or the creation would be cancelled just as the light stage takes it on.
  EXPECT_TRUE(TakeQueued().empty()) << "handing over cancels nothing";
}

// A player's click through the window manager: move, press, release, and
// the frame's queues.
void MainWugonClickAt(int32_t x, int32_t y) {
  Tzu_MenuHandler &m = *zu_MenuHandler;
  m.MouseMove(0, x, y);
  m.MouseDown(0, 0, x, y);
  m.MouseUp(0, 0, x, y);
  m.ProcessQueues();
}

TEST_F(MainWugon, TextTypedAfterAPickFromTheListReachesTheNameEditor) {
  Skill(0, 1205, 70);
  TRav_MainWugon &three = OpenMainWugon(3, 0);
  mh().ProcessQueues();
  MainWugonClickAt(three.Left + 223 + 8, three.Top + 127 + 10); // the drop button
  ASSERT_TRUE(three.Pop->Visible);
  MainWugonClickAt(three.Pop->Left + 20, three.Pop->Top + 22 + 5); // the first row
  EXPECT_EQ(three.RefArtId, 1205);
  EXPECT_FALSE(three.Pop->Visible);
  // The keys go through the window manager, so they reach the editor only if it has the focus
  // again once the list is closed. SetText would bypass that.
  for (char c : std::string("dao"))
    mh().KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(three.NameEditor->Text, "dao");
}

TEST_F(MainWugon, ClosingTheSettingsBeforeTheLightStageCancelsOnce) {
  Skill(0, 1205, 50);
  TRav_MainWugon &three = OpenMainWugon(3, 0);
  // The level 50 art is in the list, but picking it is refused and RefArtId stays 0.
  three.SelectItem(0);
  EXPECT_EQ(LastSystemText(), "参考武学等级必须60级以上");
  EXPECT_EQ(three.RefArtId, 0);
  three.CloseAndFree();
  // Comparing the whole queue also catches a second cancel.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 10})});
  EXPECT_EQ(Rav_MainWugon, nullptr);
}

TEST_F(MainWugon, ThePartnerPickChecksTheCharacterUnderTheMouse) {
  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(20002));
  // The invitation carries this id: 20002 is 0x4E22, sent low byte first as 22 4E 00 00.
  other->RoleId = 20002;
  zu_CommandForm->ArtInviteByte = 0; // the blade
  TRav_MainWugon &w = OpenMainWugon(2, 2);
  // A failed pick leaves the question open, so it is answered with yes before the next character
  // is tried.
  const auto pick = [&](TObject *hover) {
    mh().Hover = hover;
    if (zu_OKCancelForm->Visible)
      zu_OKCancelForm->Confirm(); // yes: pick again
    w.PartnerPicked();
  };
  pick(&Own());
  EXPECT_FALSE(zu_OKCancelForm->Visible) << "the own character ends the pick";
  pick(nullptr);
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "请邀请合体技对象");
  // The partner's weapon is read from its visible equipment, place 3; Worn describes the own role
  // only.
  other->EquipLook[3].itemId = 10004; // a sword
  pick(other);
  EXPECT_EQ(LastSystemText(), "对方装备武器不符");
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  other->EquipLook[3].itemId = 10003;
  pick(other);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 5, 0x22, 0x4E, 0, 0, 0})});
  EXPECT_EQ(LastSystemText(), "讯息已送出，等待对方回应");
  EXPECT_EQ(zu_CommandForm->ArtInviteWait, 1);
  EXPECT_EQ(zu_Role->InvitationFlag, 1);
}

// A bare-handed partner fits an art of bare hands (category 11), and a
// blade does not.
TEST_F(MainWugon, ABareHandedPartnerFitsAnArtOfBareHands) {
  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(20002));
  other->RoleId = 20002;
  // This byte ends the invitation: 0 for the blade in the test before, 11 here.
  zu_CommandForm->ArtInviteByte = 11;
  TRav_MainWugon &w = OpenMainWugon(2, 2);
  mh().Hover = other;
  other->EquipLook[3].itemId = 10003;
  w.PartnerPicked();
  EXPECT_EQ(LastSystemText(), "对方装备武器不符");
  zu_OKCancelForm->Confirm();
  other->EquipLook[3].itemId = 0;
  mh().Hover = other;
  w.PartnerPicked();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 5, 0x22, 0x4E, 0, 0, 11})});
}

TEST_F(MainWugon, BothSidesOfACombinedArtConfirmTheirReferences) {
  Skill(0, 1205, 40); // a combined art takes a reference below 60
  zu_CommandForm->ArtInviteByte = 0;
  zu_CommandForm->ArtPartnerId = 20002;
  // The payload is two 32-bit ids, the initiator first. With the own id 10001 in front this side
  // is the initiator; the partner's window further down gets the ids swapped.
  TRav_MainWugon &w = OpenMainWugon(4, 1, WugonInt32ToBytes(10001) + WugonInt32ToBytes(20002));
  EXPECT_EQ(w.InitiatorId, 10001);
  EXPECT_EQ(w.PartnerId, 20002);
  EXPECT_EQ(w.InitiatorName, "少侠");
  w.SelectItem(0);
  EXPECT_EQ(w.RefArtId, 1205);
  w.NameEditor->SetText("合璧刀");
  w.OkClicked();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择参考「断水刀法」武功？");
  zu_OKCancelForm->Confirm();
  // The request goes to the other side, 20002, then carries 1205 (0x04B5) as B5 04 and the name up
  // to its end, without a length.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 7, 0x22, 0x4E, 0, 0, 0xB5, 0x04}) + "合璧刀"});
  EXPECT_EQ(w.RefConfirmed, 1);
  // The own confirmation is not enough: the partner's reference has to arrive before Next opens
  // the light stage.
  w.NextClicked();
  EXPECT_EQ(LastSystemText(), "对方尚未确认");
  // The own role never learnt 2505, so its name comes from the art table.
  w.ShowPartnerReference(WugonWordToBytes(2505));
  EXPECT_EQ(w.PartnerRefName, "清风剑法");
  w.NextClicked();
  ASSERT_NE(Rav_BuildLight, nullptr);
  EXPECT_EQ(Rav_BuildLight->Mode, kLightCombined);
  EXPECT_EQ(Rav_BuildLight->PartnerRefArtId, 2505);
  EXPECT_TRUE(TakeQueued().empty());

  // The partner's window sends its own confirmation to the initiator.
  TRav_MainWugon &p = OpenMainWugon(4, 2, WugonInt32ToBytes(20002) + WugonInt32ToBytes(10001));
  EXPECT_EQ(p.NameEditor, nullptr);
  p.SelectItem(0);
  p.OkClicked();
  zu_OKCancelForm->Confirm();
  // In this window 20002 is the initiator. No name follows the art, as this side has no name
  // editor.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({150, 7, 0x22, 0x4E, 0, 0, 0xB5, 0x04})});
  p.CloseAndFree();
  EXPECT_TRUE(TakeQueued().empty()) << "the partner's window cancels nothing";
}

} // namespace
} // namespace zu::test
