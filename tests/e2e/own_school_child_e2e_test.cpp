// The own school end to end, as the account "sect...": the help pages lead
// to the own-school window, whose commands bring the rules (a line edited
// and the punishments sent), the members (a duty handed out), the feature
// points (one spent), the roster and the notes (one written). Frames for a look
// (build/test-tmp/<test>/): help.png, panel.png, rules_page.png, rules.png, members.png,
// features.png, roster.png, notes.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "features/social/trav_factionrule.h"
#include "features/social/trav_itemform.h"
#include "features/social/trav_myfactionfeature.h"
#include "features/social/trav_myfactionform.h"
#include "features/social/trav_myfactionmember.h"
#include "features/social/trav_myfactionrecord.h"
#include "features/social/trav_simulate.h"
#include "gui/memos/trav_memo.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::RgbPicture;

namespace {

class OwnSchoolLive : public test::LiveWorld {
protected:
  OwnSchoolLive() : LiveWorld(30000, true) {}
  bool Sent(const std::string &hex) const { return Transcript().find("REQ " + hex) != std::string::npos; }
  // Every scroll button of a bar the school windows build at (x, y), w x h
  // within the window, unpressed: one face each, not the pressed face of
  // its picture beside it.
  void ExpectPlainScrollButtons(const std::string &name, const Tzu_GrBasic &w, int32_t x, int32_t y, int32_t width,
                                int32_t height) const {
    EXPECT_EQ(LitButtonPixels(name, w.Left + x, w.Top + y, width, 20), 0) << name << " up at " << x;
    EXPECT_EQ(LitButtonPixels(name, w.Left + x, w.Top + y + height - 20, width, 20), 0) << name << " down at " << x;
  }
  // The pixels of a dumped frame's rectangle (x, y, w x h within window
  // `w`) that match.
  template <typename Match>
  int PixelsIn(const std::string &name, const Tzu_GrBasic &w, int32_t x, int32_t y, int32_t width, int32_t height,
               Match match) const {
    RgbPicture p;
    EXPECT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/" + name), p)) << name;
    return test::CountWhere(p, w.Left + x, w.Top + y, w.Left + x + width, w.Top + y + height, match);
  }
  // In the open deposit view (存入门派物品), a right click on the wound
  // powder of the third tab and the count 1 put one piece into the store.
  void StoreOneWoundPowder() {
    TRav_ItemForm &deposit = *Rav_ItemForm;
    deposit.TabClick(3);
    TRav_ItemImage *powder = nullptr;
    for (TRav_ItemImage *cell : deposit.Cells)
      if (cell && cell->Entry() && cell->Entry()->ItemId == 28101)
        powder = cell;
    ASSERT_NE(powder, nullptr);
    const int32_t powdersBefore = zu_Role->CountItem(28101);
    deposit.ItemRightClick(*powder);
    deposit.StoreSchoolItemCount(true, 1);
    ASSERT_TRUE(RunUntil([powdersBefore] { return zu_Role->CountItem(28101) == powdersBefore - 1; }));
  }
  static bool OwnSchoolReady() {
    return zu_Role && zu_FactionManager && zu_Role->GetFactionId() == 121 &&
           zu_FactionManager->IsFactionHead(121, zu_Role->RoleId);
  }
};

TEST_F(OwnSchoolLive, TheHeadWalksTheHelpAndRunsTheSchool) {
  ASSERT_TRUE(EnterWorld("sectmaster", [] { return OwnSchoolReady(); }));
  OpenSimulate(3);
  ASSERT_TRUE(RunUntil([] { return Rav_Simulate && Rav_Simulate->Visible; }));
  ASSERT_EQ(Rav_Simulate->Pages.size(), 3u);
  Rav_Simulate->ClickChoice(1);
  EXPECT_EQ(Rav_Simulate->Current, 1);
  Rav_Simulate->ExampleClick();
  Frame();
  DumpWindows("help.png");
  Rav_Simulate->ClickChoice(3);
  ASSERT_NE(Rav_MessageForm, nullptr);
  Rav_MessageForm->OkClick();
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  Frame();
  DumpWindows("panel.png");

  // The rules: a line edited and the punishments sent.
  Rav_MyFactionForm->RunCommand(102);
  ASSERT_TRUE(RunUntil([] { return Rav_FactionRule && Rav_FactionRule->Visible; }));
  TRav_FactionRule &rules = *Rav_FactionRule;
  EXPECT_EQ(rules.Mode, 1);
  EXPECT_EQ(rules.Rows[0][0], "1.同门之间不得相残");
  // The school's title stands in the middle, and nothing of the
  // organisation's at the top left of the background the two share.
  Frame();
  DumpWindows("rules_page.png");
  const auto caption = [](RgbPicture::Rgb c) { return c.r > 200 && c.g > 180 && c.b > 120; };
  EXPECT_GT(PixelsIn("rules_page.png", rules, 289, 76, 120, 24, caption), 0);
  EXPECT_EQ(PixelsIn("rules_page.png", rules, 10, 4, 120, 24, caption), 0);
  rules.RulesTabClick();
  rules.LineEdited(true, "3.勤练武艺，不可懈怠");
  rules.OkClick();
  rules.PunishTabClick();
  Frame();
  DumpWindows("rules.png");
  // The range fields write red digits on black: their frames' faces are
  // dark too, not a light sheet with black blocks on it.
  const auto light = [](RgbPicture::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_EQ(PixelsIn("rules.png", rules, 213, 148, 36, 20, light), 0);
  EXPECT_EQ(PixelsIn("rules.png", rules, 213, 348, 54, 20, light), 0);
  rules.OkClick();
  ASSERT_TRUE(RunUntil([this] { return Sent("161 03"); }));
  EXPECT_TRUE(Sent("161 02 03"));
  EXPECT_TRUE(Sent("161 04 01"));
  rules.CloseWindow();

  // The members: a duty handed out.
  OpenMyFactionForm();
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  Rav_MyFactionForm->RunCommand(105);
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionMember && Rav_MyFactionMember->Visible; }));
  TRav_MyFactionMember &members = *Rav_MyFactionMember;
  EXPECT_EQ(members.Mode, 1);
  EXPECT_EQ(members.Members.size(), 3u);
  Frame();
  DumpWindows("members.png");
  ExpectPlainScrollButtons("members.png", members, 345, 162, 25, 206);
  ExpectPlainScrollButtons("members.png", members, 655, 162, 25, 206);
  // 林平, shown holding 位阶封号, stays its holder in what is sent: the
  // list goes back whole, not only the line edited.
  EXPECT_EQ(members.Places[0], 20041);
  const int32_t freePoints = static_cast<uint8_t>(members.Status[67]);
  std::array<int16_t, 10> featuresShown{};
  for (int32_t k = 1; k <= 10; ++k)
    featuresShown[static_cast<std::size_t>(k - 1)] = members.Feature(k);
  members.SelectedRow = 2;
  members.DutyHolderEntered(true, "林平");
  members.SaveDuties();
  ASSERT_TRUE(RunUntil([this] { return Sent("161 07"); }));
  EXPECT_TRUE(Sent("161 07 49 4e 00 00 00 00 00 00 49 4e 00 00"));

  // The feature points: one spent.
  ASSERT_NE(Rav_MyFactionForm, nullptr);
  Rav_MyFactionForm->RunCommand(106);
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionFeature && Rav_MyFactionFeature->Visible; }));
  // The feature window shows the free points and values the status page
  // told of, not numbers of its own.
  EXPECT_EQ(Rav_MyFactionFeature->PointsLeft, freePoints);
  EXPECT_EQ(Rav_MyFactionFeature->Values, featuresShown);
  Rav_MyFactionFeature->AddPoint(2);
  Frame();
  DumpWindows("features.png");
  Rav_MyFactionFeature->OkClick();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("设定门派特色值成功"); }));
  // One free point less, the second feature raised by it (10 to 11).
  EXPECT_TRUE(Sent("161 14 01 e2 ff 0b 00"));

  // The roster: the three members, the trainee marked.
  OpenMyFactionForm();
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  Rav_MyFactionForm->RunCommand(107);
  ASSERT_TRUE(RunUntil([] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "门派人员清单"; }));
  ASSERT_EQ(Rav_Form->Lines.size(), 3u);
  EXPECT_EQ(Rav_Form->Lines[1].rfind("林平", 0), 0u) << Rav_Form->Lines[1];
  EXPECT_NE(Rav_Form->Lines[2].find("(※)"), std::string::npos) << Rav_Form->Lines[2];
  Frame();
  DumpWindows("roster.png");
  // The trainee mark's key under the title heading stands out from the
  // light ground.
  const auto dark = [](RgbPicture::Rgb c) { return c.r + c.g + c.b < 300; };
  EXPECT_GT(PixelsIn("roster.png", *Rav_Form, Rav_Form->NoteX, Rav_Form->NoteY, 70, 16, dark), 0);
  Rav_Form->CloseWindow();

  // The notes: one written and sent on closing.
  OpenMyFactionForm();
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  Rav_MyFactionForm->RunCommand(110);
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionRecord && Rav_MyFactionRecord->Visible; }));
  TRav_MyFactionRecord &notes = *Rav_MyFactionRecord;
  EXPECT_EQ(notes.Titles[0], "开派");
  notes.Select(1);
  notes.TitleEntered(true, "规矩");
  ASSERT_NE(notes.Editor, nullptr);
  notes.Editor->Entry->SetText("早课不可缺席");
  notes.Editor->OkClick();
  Frame();
  DumpWindows("notes.png");
  ExpectPlainScrollButtons("notes.png", notes, 516, 88, 25, 240);
  notes.CloseWindow();
  ASSERT_TRUE(RunUntil([this] { return Sent("161 19 02"); }));
  // Opened again, the gateway lists the note as written.
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionRecord == nullptr; }));
  OpenMyFactionForm();
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  Rav_MyFactionForm->RunCommand(110);
  ASSERT_TRUE(RunUntil([] { return Rav_MyFactionRecord && Rav_MyFactionRecord->Visible; }));
  EXPECT_EQ(Rav_MyFactionRecord->Titles[0], "开派");
  EXPECT_EQ(Rav_MyFactionRecord->Titles[1], "规矩");
  EXPECT_EQ(Rav_MyFactionRecord->Contents[1], "早课不可缺席");
  Rav_MyFactionRecord->CloseWindow();
}

// The head's 门派物品: 提领 lists the school's store, a click takes a log into
// the bag and the list shows what is left; 存入 puts the bag's wound powder
// into the store, whose list then holds it. Frame: store.png.
TEST_F(OwnSchoolLive, TheHeadTakesFromAndPutsIntoTheSchoolStore) {
  ASSERT_TRUE(EnterWorld("sectstore", [] { return OwnSchoolReady(); }));
  const auto openItemsMenu = [this] {
    OpenMyFactionForm();
    ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
    Rav_MyFactionForm->RunCommand(204);
    ASSERT_TRUE(RunUntil([] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "门派物品"; }));
  };
  const auto storeRow = [](const std::string &name) {
    for (std::size_t i = 0; i < Rav_Form->Lines.size(); ++i)
      if (Rav_Form->Lines[i].rfind(name, 0) == 0)
        return static_cast<int32_t>(i + 1);
    return 0;
  };
  const auto storeShown = [] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "按右键可输入数量"; };

  openItemsMenu();
  Rav_Form->OnChoose(2);
  ASSERT_TRUE(RunUntil(storeShown));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  const int32_t wood = storeRow("木材");
  ASSERT_GT(wood, 0);
  EXPECT_NE(Rav_Form->Lines[static_cast<std::size_t>(wood - 1)].find("X 3"), std::string::npos);
  const int32_t logsBefore = zu_Role->CountItem(30001);
  Rav_Form->OnChoose(wood);
  ASSERT_TRUE(RunUntil([logsBefore] { return zu_Role->CountItem(30001) == logsBefore + 1; }));
  EXPECT_NE(Rav_Form->Lines[static_cast<std::size_t>(wood - 1)].find("x 2"), std::string::npos);
  Frame();
  DumpWindows("store.png");
  Rav_Form->CloseWindow();

  openItemsMenu();
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm && Rav_ItemForm->Layout == 4; }));
  ASSERT_NO_FATAL_FAILURE(StoreOneWoundPowder());
  Rav_ItemForm->CloseClick();

  openItemsMenu();
  Rav_Form->OnChoose(2);
  ASSERT_TRUE(RunUntil([&] { return storeShown() && storeRow("止血散") > 0; }));
  EXPECT_EQ(Rav_Form->Lines.size(), 3u);
  Rav_Form->CloseWindow();
}

// A plain member's 门派物品 (the member page's 304): the store is his to
// look at (查看门派物品) but not to take from, a click on a row takes
// nothing and asks nothing; the duty page's 物品管理 (204) is refused; 存入
// puts a wound powder into the store as it does for the head. Frame:
// member_store.png.
TEST_F(OwnSchoolLive, AMemberLooksIntoAndPutsIntoTheSchoolStoreButTakesNothing) {
  ASSERT_TRUE(EnterWorld("sectmember", [] {
    return zu_Role && zu_FactionManager && zu_Role->GetFactionId() == 121 &&
           zu_FactionManager->IsFactionHead(121, 20041) && !zu_FactionManager->IsFactionHead(121, zu_Role->RoleId);
  }));
  const auto openForm = [this] {
    OpenMyFactionForm();
    ASSERT_TRUE(RunUntil([] { return Rav_MyFactionForm && Rav_MyFactionForm->Visible; }));
  };
  const auto itemsMenu = [] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "门派物品"; };
  openForm();
  Rav_MyFactionForm->RunCommand(204);
  EXPECT_TRUE(SystemSaid("无权使用此指令"));
  EXPECT_FALSE(itemsMenu());
  openForm();
  Rav_MyFactionForm->RunCommand(304);
  ASSERT_TRUE(RunUntil(itemsMenu));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[1], "2.查看门派物品");
  Rav_Form->OnChoose(2);
  ASSERT_TRUE(RunUntil([] { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == "按右键可输入数量"; }));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  Frame();
  DumpWindows("member_store.png");
  // A click on the logs' row takes none into the bag and sends nothing: the
  // deposit answered below comes after anything the click would have
  // brought.
  const int32_t logsBefore = zu_Role->CountItem(30001);
  if (Rav_Form->OnChoose)
    Rav_Form->OnChoose(1);
  EXPECT_FALSE(Rav_Form->OnRightClick);
  Rav_Form->CloseWindow();

  openForm();
  Rav_MyFactionForm->RunCommand(304);
  ASSERT_TRUE(RunUntil(itemsMenu));
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm && Rav_ItemForm->Layout == 4; }));
  ASSERT_NO_FATAL_FAILURE(StoreOneWoundPowder());
  EXPECT_NE(Transcript().find("1 of 28101 put into the school store"), std::string::npos);
  EXPECT_EQ(zu_Role->CountItem(30001), logsBefore);
  EXPECT_FALSE(Sent("161 18"));
  EXPECT_EQ(Transcript().find("taken from the school store"), std::string::npos);
  Rav_ItemForm->CloseClick();
}

} // namespace
