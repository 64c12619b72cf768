// The headquarters' holy beasts (the beast window, item and money feeding,
// the activity message's beast records), the workshop menu with the
// necklace upgrade, and the guardian god windows with their point
// allocation and the gods that follow or possess characters.
#include "hud/hud_fixture.h"

#include <initializer_list>

#include "data/session/holy_beasts.h"
#include "dispatch/pets/zu_holybeast_messages.h"
#include "features/growth/tvex_god_angel.h"
#include "features/growth/tvex_newholy.h"
#include "features/growth/tvex_zonecompound.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "world/people/zu_man_gods.h"
#include "world/registries/tzu_orgmanager.h"

namespace zu::test {
namespace {

// Builds a raw message from byte values. Each int is narrowed to one char, so values above 127 and
// zero bytes stay in the string, where a plain C literal would end at the first zero.
std::string HB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

// Fixture for the headquarters tests. The beast table, the guardian links and the windows are
// globals, so both ends of a test reset them to keep one case from leaking into the next.
class HolyBeasts : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
    StageHolyBeasts = {};
    ManGuardianLinks.clear();
  }
  void TearDown() override {
    // The windows are held by raw pointers and may or may not be open when a test ends. Null
    // entries are skipped, and each open window is unregistered before it is deleted so that the
    // window manager keeps no pointer to a dead form.
    for (Tzu_Form *w :
         std::initializer_list<Tzu_Form *>{vex_NewHoly, vex_HolyGrowItem, InputEditForm, vex_ZoneCompound_Pop,
                                           vex_ZoneCompound, Vex_God_Angel, Vex_God_Angel_Point})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    zu_OrgManager.reset();
    StageHolyBeasts = {};
    ManGuardianLinks.clear();
    HudTest::TearDown();
  }
  // Moves the own character by scene number only. The headquarters follows from the scene, for
  // example 9602 gives headquarters 2 and 100 gives none.
  static void StandIn(int32_t scene) { Own().Scene = scene; }
  // Sets up a beast through the real record parser, so its appearance is derived as in play. The
  // three-byte record carries no experience, which is therefore written straight into the table.
  // Headquarters count from 1 and the table from 0, hence z - 1.
  static void Beast(int32_t z, uint8_t branch, uint8_t level, int32_t experience = 0) {
    ApplyHolyBeastRecords(*zu_StageCtrl, HB({z, branch, level}));
    StageHolyBeasts[static_cast<std::size_t>(z - 1)].Experience = experience;
  }
  // An item whose group value (the 32 bits after its kind) is `group`.
  static void Food(uint16_t id, const char *name, int32_t group) {
    // The item must be added first, because the next line finds its record through the id index
    // that the group value is written to.
    AddItem(id, name, 34);
    zu_ItemTable->records[zu_ItemTable->idIndex[id]].setI32(134, group);
  }
  // Adds the pieces one call at a time, so three pieces become three bag entries and later three
  // grid cells, not one entry with a count.
  static void Give(uint16_t id, uint16_t value, int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->AddItem(id, value, 0, 0);
  }
  // Takes the queued messages out, so a second call reports only what was sent since the first.
  // Each message is followed by a bar: an empty result means nothing was sent, and two messages
  // cannot pass for one.
  static std::string Queued() {
    std::string out;
    for (const std::string &q : TakeQueued())
      out += q + "|";
    return out;
  }
  // Clears first so that the text of the previous case cannot remain in the editor.
  void Type(Tzu_Editor *e, const std::string &text) {
    e->Clear();
    e->SetText(text);
  }
};

TEST_F(HolyBeasts, ScenesNameTheirHeadquarters) {
  // Several scenes can share a headquarters: 9602 and 9607 both give 2. The last three rows lie
  // outside the known scenes, two of them right at the edges, and give 0.
  const std::pair<int32_t, int32_t> cases[] = {{9601, 1}, {9602, 2}, {9607, 2}, {9610, 5}, {9611, 6},
                                               {9612, 7}, {9613, 8}, {9600, 0}, {9614, 0}, {1, 0}};
  for (auto [scene, z] : cases)
    EXPECT_EQ(HeadquartersOfScene(scene), z) << scene;
  EXPECT_EQ(HolyBeastName(6), "青龙圣兽");
  EXPECT_EQ(HolyBeastName(7), "白虎圣兽");
}

TEST_F(HolyBeasts, TheBarFillsByTheLevelsDivisor) {
  struct Case {
    uint8_t level;
    int32_t experience, width;
  };
  // One point of experience at level 1 moves the bar from 228 to its full 229 pixels. Higher
  // levels need more per pixel: 650 points give 20 pixels at level 2, while 3260 give only 2 at
  // level 4. Level 5 is full whatever the experience, even below zero. Levels 0 and 6 give an
  // empty bar, as does negative experience at level 1.
  const Case cases[] = {{1, 1494, 228}, {1, 1495, 229}, {1, 0, 0},    {2, 650, 20}, {4, 3260, 2},
                        {5, 0, 229},    {5, -7, 229},   {0, 5000, 0}, {6, 5000, 0}, {1, -5, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(HolyBeastBarWidth(c.level, c.experience), c.width) << int(c.level) << " " << c.experience;
}

TEST_F(HolyBeasts, TheActivityMessageKeepsEachHeadquartersBeast) {
  // Records follow each other without a count, three bytes each: headquarters, branch, level. Here
  // headquarters 2 gets branch 3 at level 4, and headquarters 7 gets branch 1 at level 2.
  ApplyHolyBeastRecords(*zu_StageCtrl, HB({2, 3, 4, 7, 1, 2}));
  // A reference into the table, so the later experience messages can be checked through it without
  // another lookup.
  const THolyBeast &second = StageHolyBeasts[1];
  EXPECT_EQ(second.Branch, 3);
  EXPECT_EQ(second.Level, 4);
  EXPECT_EQ(second.Appearance, HolyBeastAppearance(2, 3, 4));
  EXPECT_EQ(StageHolyBeasts[6].Branch, 1);
  // A headquarters outside 1..8 or a branch above 3 ends the message.
  EXPECT_THROW(ApplyHolyBeastRecords(*zu_StageCtrl, HB({9, 1, 1})), ERangeError);
  EXPECT_THROW(ApplyHolyBeastRecords(*zu_StageCtrl, HB({1, 4, 1})), ERangeError);
  // A record cut off after its branch raises the same error as a value out of range.
  EXPECT_THROW(ApplyHolyBeastRecords(*zu_StageCtrl, HB({1, 1})), ERangeError);

  // 50 and 51 refresh the experience of the beast where the own character
  // stands, in the table and in the open window.
  StandIn(9607);
  OpenHolyBeastWindow();
  // The experience is the second group of four bytes, low byte first: 0x10, 0x27, 0, 0 is 0x2710,
  // or 10000. Scene 9607 belongs to headquarters 2, so it lands in the second table entry.
  ApplyHolyBeastExperience(*zu_StageCtrl, HB({0, 0, 0, 0, 0x10, 0x27, 0, 0}));
  EXPECT_EQ(second.Experience, 10000);
  EXPECT_EQ(vex_NewHoly->Experience, 10000);
  // Scene 100 has no headquarters, so the next message has no beast to update and the 10000 stays.
  StandIn(100);
  ApplyHolyBeastExperience(*zu_StageCtrl, HB({0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(second.Experience, 10000);
}

TEST_F(HolyBeasts, TheWindowShowsTheBeastAndAnimates) {
  StandIn(9602);
  // The stored experience of 12 differs from the text expected below, which shows that the level 5
  // text does not come from the table.
  Beast(2, 2, 5, 12);
  OpenHolyBeastWindow();
  Tvex_NewHoly &w = *vex_NewHoly;
  EXPECT_EQ(mh().ModalForm, &w);
  canvas.Clear();
  w.Render(mh());
  // Level 5 is a full bar and always 375000.
  bool exp = false, level = false, city = false;
  // The three flags are gathered over the whole paint, so the order in which the texts are drawn
  // does not matter.
  for (const TextCall &t : canvas.texts) {
    exp = exp || t.text == "Exp:375000";
    level = level || t.text == "等级：五级";
    city = city || t.text == "贪狼城";
  }
  EXPECT_TRUE(exp && level && city);
  // Ten frames, 200 ms apart for the figures 44016..44030.
  EXPECT_EQ(w.FrameInterval, 200);
  // The frame is read after a first paint. Exactly 200 ms later it is still the same, and one more
  // millisecond moves it on, so the interval must be exceeded. The modulo covers a start on frame
  // 9, which wraps to 0.
  const uint8_t f0 = w.Frame;
  Advance(200);
  w.Render(mh());
  EXPECT_EQ(w.Frame, f0);
  Advance(1);
  w.Render(mh());
  EXPECT_EQ(w.Frame, (f0 + 1) % 10);
  // The feed button opens the item feeding window and closes the beast.
  w.LeftDown(0, 420, 410);
  EXPECT_EQ(vex_NewHoly, nullptr);
  EXPECT_NE(vex_HolyGrowItem, nullptr);
}

// The beast has branch 1, so of the three foods the one with group 8002 must be left out although
// the character carries it.
TEST_F(HolyBeasts, ItemFeedingOffersTheBranchsFoodAndChecksTheAmount) {
  StandIn(9602);
  Beast(2, 1, 2);
  Food(59001, "灵果", 8004);
  Food(59002, "月草", 8002);
  Food(59003, "日草", 8001);
  Give(59001, 1, 3);
  Give(59002, 1, 1);
  Give(59003, 1, 2);
  vex_HolyGrowItem = new Tvex_HolyGrowItem();
  mh().RegisterForm(vex_HolyGrowItem);
  // The window opens on the food's page, and its tab is the marked one.
  EXPECT_EQ(vex_HolyGrowItem->ItemGrid->CurrentPage(), 3);
  for (std::size_t t = 0; t < vex_HolyGrowItem->ItemGrid->Tabs.size(); ++t)
    EXPECT_EQ(vex_HolyGrowItem->ItemGrid->Tabs[t]->Selected, t == 3) << "tab " << t + 1;
  vex_HolyGrowItem->FillGrid();
  std::vector<uint16_t> offered;
  for (int32_t i = 0; i < vex_HolyGrowItem->ItemGrid->CellCount(3); ++i)
    offered.push_back(vex_HolyGrowItem->ItemGrid->Cell(3, i)->itemId);
  // 8004 for every branch; 8002 only for branch 2.
  EXPECT_EQ(offered, (std::vector<uint16_t>{59001, 59001, 59001, 59003, 59003}));

  // The upper limit is counted from the bag: three pieces of 59001 with value 1 were given, so the
  // prompt offers 1 to 3.
  vex_HolyGrowItem->AskAmount(59001, 1);
  EXPECT_EQ(vex_HolyGrowItem->PromptCount, 3);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要喂养「灵果」物品的数量(1..3)");
  // Four is one more than the character holds. The refusal sends nothing and also ends the prompt,
  // which is why the amount has to be asked for again before the valid answer.
  vex_HolyGrowItem->AmountEntered(true, 4);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  EXPECT_EQ(Queued(), "");
  EXPECT_EQ(vex_HolyGrowItem->PromptOpen, 0);
  vex_HolyGrowItem->AskAmount(59001, 1);
  vex_HolyGrowItem->AmountEntered(true, 3);
  // The item id and the amount go out as words, low byte first: 59001 is 0xE679, so 0x79 comes
  // before 0xE6, and the amount 3 becomes 3, 0. Sending closes the window.
  EXPECT_EQ(Queued(), HB({155, 34, 0x79, 0xE6, 3, 0}) + "|");
  EXPECT_EQ(vex_HolyGrowItem, nullptr);
}

TEST_F(HolyBeasts, MoneyFeedingTakesOneToTenThousand) {
  OpenHolyBeastMoneyWindow();
  TInputEditForm &w = *InputEditForm;
  struct Case {
    const char *typed;
    std::string sent, line;
    bool open;
  };
  // Refusals differ in what the player is told: an empty field and a value above the limit give a
  // line, while letters among the digits and a plain zero are turned down silently.
  const Case cases[] = {
      {"", "", "请输入正确数字", true},
      {"12a", "", "", true},
      {"00000", "", "", true},
      {"10001", "", "喂养单位值不可大于 1 万", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // Without this the line of an earlier case would still be the last one, and the silent
    // refusals could not be told from the others.
    note().SystemQueue.clear();
    Type(w.Editor, c.typed);
    w.Confirm();
    EXPECT_EQ(Queued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.line);
    // A refused value leaves the same window open, so the player can correct it.
    EXPECT_EQ(InputEditForm, &w);
  }
  Type(w.Editor, "10000");
  w.Confirm();
  // The limit itself is accepted. 10000 is 0x2710 and is sent as four bytes, low byte first. The
  // window is gone afterwards, so w must not be used again.
  EXPECT_EQ(Queued(), HB({155, 32, 0x10, 0x27, 0, 0}) + "|");
  EXPECT_EQ(InputEditForm, nullptr);
}

TEST_F(HolyBeasts, TheCommandMenuOpensMoneyFeedingForTheLeaderOfAnUpgradedBeast) {
  Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(10001));
  p->orgId = 77;
  Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(77));
  // The second number decides who counts as leader: with 1 the command gets past the leader check,
  // and with 3 at the end of the test it is refused.
  org->officers[1] = {10001, 1};
  zu_CommandForm->RunCommand(5028);
  EXPECT_EQ(LastSystemText(), "未拥有总坛,或未升级,不能使用此指令");
  // The owners are indexed by the headquarters number itself, unlike the beast table, which counts
  // from 0. Entry 3 therefore matches Beast(3, ...) below. Owning the headquarters is not enough
  // while its beast has no branch.
  zu_OrgManager->headquarterOwners[3] = 77;
  zu_CommandForm->RunCommand(5028);
  EXPECT_EQ(LastSystemText(), "未拥有总坛,或未升级,不能使用此指令");
  Beast(3, 2, 1);
  zu_CommandForm->RunCommand(5028);
  ASSERT_NE(InputEditForm, nullptr);
  // The window is closed and the queues are run before the last command, so that one starts
  // without an open money window.
  InputEditForm->Close();
  mh().ProcessQueues();
  org->officers[1] = {10001, 3};
  zu_CommandForm->RunCommand(5028);
  EXPECT_EQ(LastSystemText(), "您不是帮主,无法使用此指令");
}

TEST_F(HolyBeasts, TheWorkshopMenuChoosesByRow) {
  StandIn(100);
  OpenWorkshopMenu(95);
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  Tvex_ZoneCompound_Pop &menu = *vex_ZoneCompound_Pop;
  EXPECT_EQ(menu.ObjectKind, 95);
  // Rows are 25 pixels apart; the last row that holds the point wins.
  EXPECT_EQ(menu.OptionAt(menu.Left + 20, menu.Top + 42 + 25 * 3 + 5), 3);
  EXPECT_EQ(menu.OptionAt(menu.Left + 200, menu.Top + 45), -1);
  // Option 4 off the headquarters scenes leaves the menu open.
  menu.Choose(3);
  EXPECT_EQ(vex_ZoneCompound_Pop, &menu);
  // The leader's beast upgrade asks and leaves it open too.
  zu_Role->SetRoleId(10001);
  Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(10001));
  p->orgId = 5;
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5))->officers[1] = {10001, 1};
  menu.Choose(2);
  // The upgrade request goes out although scene 100 is no headquarters, so this option does not
  // depend on the scene as option 4 does.
  EXPECT_EQ(Queued(), HB({155, 31, 3}) + "|");
  EXPECT_EQ(vex_ZoneCompound_Pop, &menu);
  // A beast without a branch is refused on the headquarters scene.
  StandIn(9603);
  menu.Choose(3);
  EXPECT_EQ(LastSystemText(), "圣兽尚未升级");
  // This refusal closes the menu, unlike the ones above. The reference menu is no longer valid,
  // and the menu has to be opened again through the global pointer.
  EXPECT_EQ(vex_ZoneCompound_Pop, nullptr);
  // With a branch the beast's data is asked for and the window opens.
  Beast(3, 1, 1);
  OpenWorkshopMenu(95);
  vex_ZoneCompound_Pop->Choose(3);
  EXPECT_EQ(Queued(), HB({155, 33}) + "|");
  EXPECT_NE(vex_NewHoly, nullptr);
  // A click on no option closes the menu.
  OpenWorkshopMenu(95);
  vex_ZoneCompound_Pop->Choose(-1);
  EXPECT_EQ(vex_ZoneCompound_Pop, nullptr);
  // Not made while the item feeding window is open.
  vex_HolyGrowItem = new Tvex_HolyGrowItem();
  mh().RegisterForm(vex_HolyGrowItem);
  OpenWorkshopMenu(95);
  EXPECT_EQ(vex_ZoneCompound_Pop, nullptr);
}

TEST_F(HolyBeasts, TheNecklaceUpgradeTakesOneNecklaceAndOneStone) {
  StandIn(9612);
  AddItem(24038, "项链", 10);
  AddItem(24034, "旧项链", 10);
  AddItem(44041, "属性石", 34);
  // The character holds the necklace with 50 and 7, while the drops below pass 60 and 9. The
  // message at the end carries the dropped numbers, so they come from the drop and not from the
  // bag.
  zu_Role->AddItem(24038, 50, 7, 0);
  zu_Role->AddItem(24034, 50, 7, 0);
  zu_Role->AddItem(44041, 1, 0, 0);
  vex_ZoneCompound = new Tvex_ZoneCompound();
  mh().RegisterForm(vex_ZoneCompound);
  Tvex_ZoneCompound &w = *vex_ZoneCompound;
  w.Open();
  // Headquarters 7 offers necklace 24038 (bag 2) and stone 44041 (bag 4).
  ASSERT_GE(w.ItemGrid->CellCount(1), 1);
  EXPECT_EQ(w.ItemGrid->Cell(1, 0)->itemId, 24038);
  EXPECT_EQ(w.ItemGrid->Cell(3, 0)->itemId, 44041);
  // Any necklace fits the necklace slot; a wrong item is refused.
  EXPECT_FALSE(w.NecklaceDropped(44041, 1, 0));
  EXPECT_EQ(LastSystemText(), "属性不合");
  EXPECT_TRUE(w.NecklaceDropped(24034, 50, 7));
  // A second drop replaces the necklace already in the slot. The first one, 24034, is accepted
  // although the grid offers 24038.
  EXPECT_TRUE(w.NecklaceDropped(24038, 60, 9));
  EXPECT_EQ(w.Necklace.ItemId, 24038);
  EXPECT_FALSE(w.StoneDropped(24038, 1, 0));
  // Without a stone the confirm only closes.
  w.Confirm();
  EXPECT_EQ(Queued(), "");
  EXPECT_EQ(vex_ZoneCompound, nullptr);
  mh().ProcessQueues();
  vex_ZoneCompound = new Tvex_ZoneCompound();
  mh().RegisterForm(vex_ZoneCompound);
  vex_ZoneCompound->NecklaceDropped(24038, 60, 9);
  vex_ZoneCompound->StoneDropped(44041, 1, 0);
  // Returning the item empties the slot that holds it, so the stone has to be dropped again before
  // the confirm can send.
  vex_ZoneCompound->ItemReturned(44041);
  EXPECT_EQ(vex_ZoneCompound->Stone.ItemId, 0);
  vex_ZoneCompound->StoneDropped(44041, 1, 0);
  vex_ZoneCompound->Confirm();
  // Each item is sent as id word, value word and one more byte. 24038 is 0x5DE6 and goes out as
  // 0xE6, 0x5D, then 60, 0 and 9. The stone 44041 is 0xAC09, followed by 1, 0 and 0.
  EXPECT_EQ(Queued(), HB({150, 200, 0xE6, 0x5D, 60, 0, 9, 0x09, 0xAC, 1, 0, 0}) + "|");
}

// ---- guardian gods ----

class GuardianGods : public HolyBeasts {
protected:
  // Fills the god before its window opens. Several values sit just at a limit so that one step
  // changes the outcome: devotion 79 with 80 needed, nine offerings with eight allowed, and 68
  // points in row 6 with a ceiling of 69.
  void SetUp() override {
    HolyBeasts::SetUp();
    Tzu_StageCtrl::TGuardianGod &g = zu_StageCtrl->GuardianGods[1];
    g.Kind = 3;
    g.Level = 2;
    g.EffectPoints = {3, 0, 25, 0, 7, 68};
    g.Experience = 40;
    g.Devotion = 79;
    g.FreePoints = 2;
    g.Flowers = 9;
    zu_StageCtrl->SelectedGod = 2;
    OpenGuardianGodWindow();
  }
  // The selected god counts from 1 and the array from 0, so selection 2 is entry 1. Tests change
  // it while the window is open, and the buttons act on the new values.
  Tzu_StageCtrl::TGuardianGod &God() { return zu_StageCtrl->GuardianGods[1]; }
};

TEST_F(GuardianGods, EffectValuesAndTheExperienceBar) {
  // The value per point depends on the row: 25 points at 0.4 give 10.0%, 7 at 0.3 give 2.1%, and 3
  // at 7 give a plain 21. Zero drops the decimal but keeps the percent sign where the row has one.
  EXPECT_EQ(GuardianEffectValue(3, 25), "10.0%");
  EXPECT_EQ(GuardianEffectValue(5, 7), "2.1%");
  EXPECT_EQ(GuardianEffectValue(1, 3), "21");
  EXPECT_EQ(GuardianEffectValue(4, 0), "0%");
  EXPECT_EQ(GuardianEffectValue(2, 0), "0");
  EXPECT_EQ(GuardianExperienceBar(100), 152);
  // A full 100 is 152 pixels, so 1 would be 1.52 and is cut to 1.
  EXPECT_EQ(GuardianExperienceBar(1), 1);
  EXPECT_EQ(GuardianExperienceBar(0), 0);
}

TEST_F(GuardianGods, TheButtonsRefuseOrAsk) {
  TVex_God_Angel &w = *Vex_God_Angel;
  EXPECT_EQ(mh().ModalForm, &w);
  // Flowers: refused at nine offerings, allowed at eight (with flowers).
  w.FlowersButton->OnClick();
  EXPECT_EQ(LastSystemText(), "已超过供奉次数");
  God().Flowers = 8;
  // Eight offerings pass the count check, so the click gets as far as the next one and fails
  // because the character carries no flowers.
  w.FlowersButton->OnClick();
  EXPECT_EQ(LastSystemText(), "无物品可供花");
  // Possession needs devotion 80.
  w.PossessButton->OnClick();
  EXPECT_EQ(LastSystemText(), "虔诚度不足，神力附体失败。");
  w.OfferButton->OnClick();
  EXPECT_EQ(LastSystemText(), "无物品可供奉");
  // Dismissing a god that does not follow.
  w.DismissButton->OnClick();
  EXPECT_EQ(LastSystemText(), "非跟随之守护神");
  // Another god follows already.
  ManGuardianLinks[10001].FollowerGodKind = 5;
  w.FollowButton->OnClick();
  EXPECT_EQ(LastSystemText(), "已有守护神跟随中");
  // Checked once after the whole series: none of the refusals above may have sent a message.
  EXPECT_EQ(Queued(), "");
  God().Devotion = 80;
  w.PossessButton->OnClick();
  // The last byte is the selected god's number, counted from 1. Sending closes the window.
  EXPECT_EQ(Queued(), HB({49, 145, 2}) + "|");
  EXPECT_EQ(Vex_God_Angel, nullptr);
}

TEST_F(GuardianGods, WithoutAGodOnlyTheBackgroundShows) {
  // 250 stands for an empty slot. The buttons then do nothing at all: no message, no point window,
  // and this window stays open.
  God().Kind = 250;
  TVex_God_Angel &w = *Vex_God_Angel;
  canvas.Clear();
  w.Render(mh());
  EXPECT_TRUE(canvas.texts.empty());
  w.FollowButton->OnClick();
  w.PointsButton->OnClick();
  EXPECT_EQ(Queued(), "");
  EXPECT_EQ(Vex_God_Angel, &w);
  EXPECT_EQ(Vex_God_Angel_Point, nullptr);
}

TEST_F(GuardianGods, PointsStopAtSixtyNineAndAreConfirmed) {
  Vex_God_Angel->PointsButton->OnClick();
  ASSERT_NE(Vex_God_Angel_Point, nullptr);
  EXPECT_EQ(Vex_God_Angel, nullptr);
  TVex_God_Angel_Point &p = *Vex_God_Angel_Point;
  EXPECT_EQ(p.FreePoints, 2);
  // Row 6 holds 68: one more, then the ceiling.
  p.PlusButtons[5]->OnClick();
  EXPECT_EQ(p.Allocations[5], 1);
  // The refused click must not cost a free point. Of the two points, one went to row 6, so one is
  // left for row 1 below, and the second click on row 1 finds none.
  p.PlusButtons[5]->OnClick();
  EXPECT_EQ(LastSystemText(), "已达投点上限..");
  EXPECT_EQ(p.Allocations[5], 1);
  p.PlusButtons[0]->OnClick();
  p.PlusButtons[0]->OnClick();
  EXPECT_EQ(p.Allocations[0], 1);
  EXPECT_EQ(p.FreePoints, 0);
  // Row 2 was given nothing in this session, so there is nothing to take back and the free points
  // do not rise.
  p.MinusButtons[1]->OnClick();
  EXPECT_EQ(p.FreePoints, 0);
  p.ConfirmButton->OnClick();
  EXPECT_FALSE(p.Visible);
  // Confirming only hides the window and stores the finished message with the question; it is sent
  // once the player agrees. After the god's number come six bytes, the points added to each row
  // and not the new totals.
  EXPECT_EQ(zu_OKCancelForm->TextTag, HB({49, 147, 2, 1, 0, 0, 0, 0, 1}));
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Queued(), HB({49, 147, 2, 1, 0, 0, 0, 0, 1}) + "|");
  EXPECT_EQ(Vex_God_Angel_Point, nullptr);
}

TEST_F(GuardianGods, ConfirmingNothingClosesWithoutAQuestion) {
  Vex_God_Angel->PointsButton->OnClick();
  // With no point placed there is nothing to ask, so the window closes at once and no message is
  // prepared.
  Vex_God_Angel_Point->ConfirmButton->OnClick();
  EXPECT_EQ(Vex_God_Angel_Point, nullptr);
  EXPECT_EQ(Queued(), "");
}

TEST_F(GuardianGods, TheActivityMessageSetsFollowersAndPossessors) {
  // The own character is already on the map, but 20001 has to be added, since links are kept only
  // for characters found there.
  zu_ManManager->AddMan(20001);
  // Each record is a four-byte character id, low byte first, and a god kind: 0x2711 is 10001 and
  // 0x4E21 is 20001. 184 sets the following god and 185 the possessing one.
  ApplyGuardianGodLinks(184, HB({0x11, 0x27, 0, 0, 4, 0x21, 0x4E, 0, 0, 2}));
  EXPECT_EQ(GuardianLinksOf(10001).FollowerGodKind, 4);
  EXPECT_EQ(GuardianLinksOf(20001).FollowerGodKind, 2);
  ApplyGuardianGodLinks(185, HB({0x11, 0x27, 0, 0, 3, 0x99, 0, 0, 0, 1}));
  EXPECT_EQ(GuardianLinksOf(10001).PossessingGodKind, 3);
  // A character who is not on the map is not kept.
  EXPECT_EQ(ManGuardianLinks.count(0x99), 0u);
  // Kinds past six name no god.
  ApplyGuardianGodLinks(184, HB({0x11, 0x27, 0, 0, 250}));
  EXPECT_EQ(GuardianLinksOf(10001).FollowerGodKind, 0);
}

} // namespace
} // namespace zu::test
