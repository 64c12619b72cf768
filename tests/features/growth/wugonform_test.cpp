// The martial-arts window: the own arts on their category pages, the
// choice of an art (request 97) and the lists the battle's hot keys read.
#include "hud/hud_fixture.h"

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tzu_wugonform.h"
#include "hud/tzu_cardbutton.h"
#include "platform/input.h"
#include "text/textmode.h"

namespace zu::test {
namespace {

// The arts cover the ways a page is chosen: by category, by type, by group and by being self-made.
// Tests fill the role's skills, call RebuildSkillLists and read the lists and labels, because
// nothing is refreshed by changing the role alone.
class WugonForm : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    QI_KFManager = std::make_unique<TQI_KFManager>();
    Art(1001, {1, 0, 0}, "基本拳脚");
    Art(1101, {3, 0, 0}, "基本剑法");
    Art(1102, {3, 3, 0}, "双剑");
    Art(2203, {6, 0, 0}, "心法");
    Art(2501, {6, 0, 0}, "内功心法", 3);
    Art(5507, {1, 0, 0}, "绝学", 0, 1);
    Art(5506, {1, 0, 0}, "另一绝学", 0, 1);
    // The final 2 puts this art on list 2, and it needs no entry in Attrs.
    QI_KFManager->SelfCreatedArts = {{12345, {}, "自创", 2}};
    form = std::make_unique<Tzu_WugonForm>();
    mh().RegisterForm(form.get());
    // Two owning pointers now hold the same form. TearDown has to release the global one before it
    // resets the other, or the form would be deleted twice.
    zu_WugonForm.reset(form.get());
    // Whatever was queued so far is dropped, so the tests see only the requests of their own
    // clicks.
    TakeQueued();
  }
  void TearDown() override {
    (void)zu_WugonForm.release();
    mh().UnregisterForm(form.get());
    form.reset();
    QI_KFManager.reset();
    RO_Fight.reset();
    HudTest::TearDown();
  }
  // An art goes into both tables: the attributes choose its page, the name makes its caption.
  static void Art(int32_t id, std::array<uint8_t, 3> categories, const char *name, uint8_t type = 0,
                  uint8_t group = 0) {
    TKFAtrRec r;
    r.artId = id;
    for (int k = 0; k < 3; ++k)
      r.categories[k] = categories[static_cast<std::size_t>(k)];
    r.type = type;
    r.group = group;
    QI_KFManager->Attrs.push_back(r);
    QI_KFManager->Names.push_back({id, name});
  }
  static void Learn(std::initializer_list<std::pair<uint16_t, uint16_t>> arts) {
    int i = 0;
    for (auto [id, level] : arts)
      zu_Role->Skills[i++] = TRoleSkill{0, level, 0, id};
    // Learn fills the places from 0 and leaves later ones as they were.
    zu_Role->SkillCount = static_cast<uint8_t>(i);
  }
  std::vector<uint16_t> List(int32_t l) const {
    std::vector<uint16_t> out;
    for (int32_t i = 0; i < form->CountOf(l); ++i)
      out.push_back(form->ArtAt(l, i));
    return out;
  }
  void ShowList(int32_t l) {
    for (int32_t p = 0; p < form->PageCount; ++p)
      if (form->PageMap[static_cast<std::size_t>(p)] == l) {
        // TabClicked takes a position on the tab strip, not a page number, so the strip is moved
        // back when the page lies before its first tab. A list without arts has no page, and the
        // check below then fails.
        form->FirstTab = std::min(form->FirstTab, p);
        form->TabClicked(p - form->FirstTab);
      }
    ASSERT_EQ(form->CurrentList(), l);
  }
  std::unique_ptr<Tzu_WugonForm> form;
};

TEST_F(WugonForm, WithoutArtsOnlyTheEmptyPictureShows) {
  form->RebuildSkillLists();
  EXPECT_EQ(form->PageCount, 0);
  EXPECT_EQ(form->Picture, canvas.PictureIndex(IsSimplifiedText(false) ? "frm002s" : "frm002"));
  for (Tzu_CardButton *t : form->Tabs)
    EXPECT_FALSE(t->Visible);
  for (Tzu_WugonLabel *l : form->Labels)
    EXPECT_FALSE(l->Visible);
  EXPECT_FALSE(form->NextArrow->Visible);
  EXPECT_FALSE(form->ListDownArrow->Visible);
}

TEST_F(WugonForm, ArtsGoOntoTheirCategoryPages) {
  // 4444 is in neither table, and no list shows it.
  Learn({{1001, 10}, {1102, 20}, {2203, 30}, {2501, 40}, {5507, 50}, {12345, 60}, {4444, 1}});
  zu_Role->EquippedArts[2] = 1102;
  zu_Role->EquippedArts[11] = 5507;
  form->RebuildSkillLists();
  // Categories count from 1 and lists from 0, so category 1 is list 0 and category 3 is list 2.
  EXPECT_EQ(List(0), (std::vector<uint16_t>{1001}));
  EXPECT_EQ(List(2), (std::vector<uint16_t>{1102, 1102, 12345})) << "a category named twice lists twice";
  EXPECT_EQ(List(5), (std::vector<uint16_t>{})) << "2203 and type 3 stay off the inner-force page";
  EXPECT_EQ(List(13), (std::vector<uint16_t>{12345})) << "a self-made art also parries";
  EXPECT_EQ(List(15), (std::vector<uint16_t>{2203, 2501}));
  EXPECT_EQ(List(16), (std::vector<uint16_t>{5507}));
  // Only lists with arts become pages: 0, 2, 13, 15 and 16.
  EXPECT_EQ(form->PageCount, 5);
  EXPECT_EQ(form->ActiveUniqueMarks, (std::vector<uint16_t>{5507}));
  ShowList(2);
  EXPECT_EQ(form->Labels[0]->Caption, "双剑 20级");
  // 1102 fills the first two rows, but only the first of them is marked as chosen.
  EXPECT_TRUE(form->Labels[0]->Selected) << "the chosen art";
  EXPECT_FALSE(form->Labels[1]->Selected);
  EXPECT_EQ(form->Labels[2]->Caption, "自创 60级");
  EXPECT_FALSE(form->Labels[3]->Visible);
}

// Arts naming a category twice could push a list past its 50 places: it is
// capped, and places past the count read as no art.
TEST_F(WugonForm, AListHoldsFiftyAndPlacesPastItsCountAreEmpty) {
  // 30 arts with the same category twice make 60 entries for the 50 places.
  for (int32_t i = 0; i < 30; ++i)
    Art(1200 + i, {1, 1, 0}, "刀");
  for (int32_t i = 0; i < 30; ++i)
    zu_Role->Skills[i] = TRoleSkill{0, 1, 0, static_cast<uint16_t>(1200 + i)};
  zu_Role->SkillCount = 30;
  form->RebuildSkillLists();
  EXPECT_EQ(form->CountOf(0), 50);
  Learn({{1001, 1}});
  // Learn replaced place 0 only, so the other 29 arts are cleared by hand.
  for (int32_t i = 1; i < 30; ++i)
    zu_Role->Skills[i] = TRoleSkill{};
  form->RebuildSkillLists();
  EXPECT_EQ(form->CountOf(0), 1);
  EXPECT_EQ(form->ArtAt(0, 1), 0);
  // The array is read directly because ArtAt answers 0 for a place past the count, even if an old
  // id were still stored there.
  EXPECT_EQ(form->Lists[0][1], 0) << "cleared, not left from before";
}

TEST_F(WugonForm, ClickingChoosesClearsAndChoosesAgain) {
  Learn({{1101, 10}, {1102, 20}});
  form->RebuildSkillLists();
  ShowList(2);
  // 61 is request 97, 02 the list and 4E 04 the art 1102 (0x044E).
  form->ArtClicked(1);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x61\x02\x4E\x04", 4)}));
  EXPECT_TRUE(form->Labels[1]->Selected);
  // Clicking the chosen art again clears the choice, sent as art 0. The highlight changes at once,
  // without waiting for the answer.
  form->ArtClicked(1);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x61\x02\x00\x00", 4)}));
  EXPECT_FALSE(form->Labels[1]->Selected);
  form->ArtClicked(1);
  EXPECT_EQ(TakeQueued().size(), 1u);
  // Message 110 answers; the rebuild shows the character's slot.
  zu_Role->EquippedArts[2] = 1101;
  // The last click asked for 1102 but the role now holds 1101. The rebuild follows the role, so a
  // choice the server did not take loses its highlight.
  form->RebuildSkillLists();
  EXPECT_TRUE(form->Labels[0]->Selected);
  EXPECT_FALSE(form->Labels[1]->Selected);
}

TEST_F(WugonForm, SpecialTechniquesAndAnUnslottedUniqueArtSendNothing) {
  Learn({{2203, 10}, {5506, 20}});
  zu_Role->EquippedArts[11] = 5506;
  form->RebuildSkillLists();
  ShowList(15);
  EXPECT_TRUE(form->Labels[0]->Selected) << "always highlighted";
  form->ArtClicked(0);
  ShowList(16);
  EXPECT_TRUE(form->Labels[0]->Selected);
  // The unique art only loses its highlight here; unlike the weapon pages, no request with art 0
  // is sent.
  form->ArtClicked(0);
  EXPECT_FALSE(form->Labels[0]->Selected);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(WugonForm, ArrowsFollowThePagesAndTheList) {
  for (int32_t i = 0; i < 6; ++i) {
    Art(1300 + i, {1, 0, 0}, "刀");
    zu_Role->Skills[i] = TRoleSkill{0, 1, 0, static_cast<uint16_t>(1300 + i)};
  }
  zu_Role->SkillCount = 6;
  form->RebuildSkillLists();
  EXPECT_FALSE(form->PrevArrow->Visible);
  EXPECT_FALSE(form->NextArrow->Visible) << "one page";
  EXPECT_FALSE(form->ListUpArrow->Visible);
  EXPECT_TRUE(form->ListDownArrow->Visible);
  // One step moves the list by one row and already reaches the end: six arts, five rows on show.
  form->ListDown();
  EXPECT_TRUE(form->ListUpArrow->Visible);
  EXPECT_FALSE(form->ListDownArrow->Visible);
  EXPECT_EQ(form->Labels[4]->Caption, "刀 1级");
  // Eleven pages: the tab strip scrolls one page position per click.
  for (int32_t c = 1; c <= 11; ++c) {
    Art(1400 + c, {static_cast<uint8_t>(c), 0, 0}, "页");
    // These arts take the places 11 to 21 and leave 6 to 10 empty. All eleven pages appear, so a
    // gap does not end the search for arts.
    zu_Role->Skills[10 + c] = TRoleSkill{0, 1, 0, static_cast<uint16_t>(1400 + c)};
  }
  zu_Role->SkillCount = 17;
  form->RebuildSkillLists();
  EXPECT_EQ(form->PageCount, 11);
  EXPECT_FALSE(form->TabsUpArrow->Visible);
  EXPECT_TRUE(form->TabsDownArrow->Visible);
  // The strip holds ten tabs, so with eleven pages a single step reaches its end.
  form->TabsDown();
  EXPECT_EQ(form->FirstTab, 1);
  EXPECT_TRUE(form->TabsUpArrow->Visible);
  EXPECT_FALSE(form->TabsDownArrow->Visible);
  EXPECT_TRUE(form->NextArrow->Visible);
}

// In a battle the wielded weapon's page hints Ctrl+F and the place; Ctrl
// with a function key chooses the art at that place.
TEST_F(WugonForm, InABattleTheWeaponPageCarriesItsKeys) {
  AddItem(16001, "长剑", 2);
  zu_Role->Worn[6].ItemId = 16001;
  Learn({{1001, 10}, {1101, 20}, {1102, 30}});
  RO_Fight = std::make_unique<TRO_Fight>(1, 100);
  form->RebuildSkillLists();
  ShowList(2);
  // The list follows the worn item: the sword, added with kind 2, gives list 2.
  EXPECT_EQ(Tzu_WugonForm::WeaponList(), 2);
  EXPECT_EQ(form->Labels[0]->Hint, "Ctrl+F1");
  EXPECT_EQ(form->Labels[2]->Hint, "Ctrl+F3");
  ShowList(0);
  EXPECT_EQ(form->Labels[0]->Hint, "") << "only the weapon's page";
  TRO ro;
  // F1 stands for place 0, so this is F8 and place 7, while the list holds two sword arts.
  ro.ChooseSkillByKey(VK_F1 + 7);
  EXPECT_TRUE(TakeQueued().empty()) << "no art at that place";
  EXPECT_EQ(RO_Fight->RunSpecialAfterRecount, 0) << "nothing to strike with";
  ro.ChooseSkillByKey(VK_F1 + 1);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x61\x02\x4E\x04", 4)}));
  // The art has only been asked for at this point, so the strike is put off until the recount.
  EXPECT_EQ(RO_Fight->RunSpecialAfterRecount, 1) << "the chosen art strikes after the recount";
  // Cleared by hand, so that the check for 0 below shows the direct strike did not set it again.
  RO_Fight->RunSpecialAfterRecount = 0;
  // The art the list already holds strikes at once: asked for again, the
  // server's echo of the same art would read as a failed switch.
  zu_Role->EquippedArts[2] = 1102;
  ro.ChooseSkillByKey(VK_F1 + 1);
  EXPECT_TRUE(TakeQueued().empty()) << "no choice to ask for";
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 3) << "the special attack runs";
  EXPECT_EQ(RO_Fight->RunSpecialAfterRecount, 0);
  zu_Role->EquippedArts[2] = 0;
  // A battle of kind 9 blocks the change: the click gives a text and sends nothing.
  RO_Fight->WarKind = 9;
  form->ArtClicked(0);
  EXPECT_EQ(LastSystemText(), "自创武功时不能换武功");
  EXPECT_TRUE(TakeQueued().empty());
}

// Alt with a function key runs the unique art stored on that place as the
// ultimate-art command after the next recount, when it fits the hand.
TEST_F(WugonForm, AltWithAFunctionKeyRunsAFittingUniqueArt) {
  // 5507 is in group 1, which puts it on list 16, and its category 1 asks for a blade. Both count
  // here: the key picks the place on that list, the category is held against the weapon.
  Learn({{5507, 10}});
  RO_Fight = std::make_unique<TRO_Fight>(1, 100);
  form->RebuildSkillLists();
  ASSERT_EQ(List(16), (std::vector<uint16_t>{5507}));
  TRO ro;
  ro.UseSkillHotkey(VK_F1);
  EXPECT_EQ(RO_Fight->RunUltimateAfterRecount, 0) << "the art asks for a blade, the hand is empty";
  AddItem(16002, "单刀", 1);
  zu_Role->Worn[6].ItemId = 16002;
  ro.UseSkillHotkey(VK_F1 + 1);
  EXPECT_EQ(RO_Fight->RunUltimateAfterRecount, 0) << "no art at that place";
  ro.UseSkillHotkey(VK_F1);
  EXPECT_EQ(RO_Fight->RunUltimateAfterRecount, 1) << "the art fits the blade in hand";
  // The flag is cleared so that the sword case cannot pass or fail on the blade's result.
  RO_Fight->RunUltimateAfterRecount = 0;
  AddItem(16001, "长剑", 2);
  zu_Role->Worn[6].ItemId = 16001;
  ro.UseSkillHotkey(VK_F1);
  EXPECT_EQ(RO_Fight->RunUltimateAfterRecount, 0) << "not with a sword in hand";
}

} // namespace
} // namespace zu::test
