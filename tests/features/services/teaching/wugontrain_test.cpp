// The master's teaching window: the automatic first list, the correction of
// levels out of range, the checks of added arts and entered levels, the
// removal of rows, and what is sent, restored and undone on close.
#include <string>

#include "teaching_fixture.h"

namespace zu::test {
namespace {

// Works on the teaching table that the window edits in place. Each row holds current values beside
// Saved ones: entering a level, adding or removing changes the current side and marks it, sending
// copies it to the Saved side, and restoring or closing unsent copies it back. Opening has effects
// of its own, since it builds a first list when none is ready and otherwise corrects levels and
// sends them, so a test prepares the table and the master's skills before it opens the window.
class WuGonTrain : public TeachingTest {
protected:
  static Tmox_WuGonTrain &Window() { return *mox_WuGonTrain; }
  // Fills the table as if it had been confirmed, with Saved values equal to the current ones.
  // Names of other than basic arts come from the manager, so AddArt has to run before this.
  // TeachListReady keeps the opening from building its own list.
  static void Ready(std::initializer_list<std::pair<uint16_t, uint16_t>> rows) {
    TTeachingTables &t = Tables();
    int32_t n = 0;
    for (const auto &r : rows) {
      TTeachEntryRec &row = t.TeachList[n++];
      row.Id = row.SavedId = r.first;
      row.Level = row.SavedLevel = r.second;
      const int32_t k = TeachBasicIndexOf(r.first);
      row.Name = row.SavedName = k >= 0 ? kTeachBasicNames[k] : QI_KFManager->GetSkillName(r.first);
    }
    t.TeachCount = n;
    t.TeachListReady = 1;
  }
};

TEST_F(WuGonTrain, TheFirstListHalvesTheBasicLevelsAboveTwoOnce) {
  // Level 7 gives 3 by whole division; level 2 is not above two and gets no row. The art with
  // index 13 has the id 8015, so an id is not simply 8001 plus the index.
  zu_Role->AdvSkills[0].Level = 7;
  zu_Role->AdvSkills[1].Level = 2;
  zu_Role->AdvSkills[13].Level = 9;
  InSchool(true);
  OpenWuGonTrain();
  const TTeachingTables &t = Tables();
  ASSERT_EQ(t.TeachCount, 2);
  EXPECT_EQ(t.TeachList[0].Id, 8001);
  EXPECT_EQ(t.TeachList[0].Level, 3);
  EXPECT_EQ(t.TeachList[0].SavedLevel, 3);
  EXPECT_EQ(t.TeachList[1].Id, 8015);
  EXPECT_EQ(t.TeachList[1].Name, "拆招卸力");
  EXPECT_EQ(t.TeachListReady, 1);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Window().RightBar->RowCount, 2);
  Window().CloseAndFree();
  Frame();
  // Would earn a third row if the list were built again, but TeachListReady is already 1.
  zu_Role->AdvSkills[2].Level = 20;
  OpenWuGonTrain();
  EXPECT_EQ(Tables().TeachCount, 2);
}

TEST_F(WuGonTrain, LevelsOutOfRangeAreCorrectedAndSentOneByOne) {
  AddArt(1003, "落英剑", 10);
  Learn(0, 1003, 10);
  zu_Role->AdvSkills[0].Level = 10;
  zu_Role->AdvSkills[2].Level = 30;
  // Without a school: 0.85 x 10 = 8.5 rounds to 8; a basic art below half
  // its own level is raised to the half.
  Ready({{1003, 30}, {8001, 1}, {8003, 26}, {2001, 99}});
  OpenWuGonTrain();
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{TeachBytes({{1003, 8}}), TeachBytes({{8001, 5}})}));
  EXPECT_EQ(Tables().TeachList[0].Level, 8);
  // The correction goes out at once, yet the Saved level keeps the old 30 and the row is not
  // marked as changed.
  EXPECT_EQ(Tables().TeachList[0].SavedLevel, 30);
  EXPECT_EQ(Tables().TeachList[0].Changed, 0);
  EXPECT_EQ(Tables().TeachList[3].Level, 99); // not learnt: left alone
}

TEST_F(WuGonTrain, EnteredLevelsAreCheckedAgainstTheMastersOwn) {
  AddArt(1003, "落英剑", 10);
  AddArt(1004, "破军刀", 10);
  Learn(0, 1003, 10);
  Learn(1, 1004, 30);
  zu_Role->AdvSkills[0].Level = 150;
  zu_Role->AdvSkills[8].Level = 150;
  zu_Role->AdvSkills[13].Level = 100;
  Ready({{1003, 0}, {1004, 0}, {8009, 0}, {8001, 0}, {8015, 0}});
  OpenWuGonTrain();
  // The cases keep only pointers into these strings, which must therefore outlive them. The caps
  // are 0.85 of the own level with halves rounded to the even number: 8.5 gives 8 and 25.5 gives
  // 26.
  const std::string cap8 = "设定此武功等级不能超过8级  无门派只能要传授武功等级的80% 请重新输入";
  const std::string cap26 = "设定此武功等级不能超过26级  无门派只能要传授武功等级的80% 请重新输入";
  const std::string half50 = "设定此武功等级至少要超过50级  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入";
  // In a school the cap is the own level, without one the 0.85 share. Basic arts also need at
  // least half the own level, 75 of 150, and have limits of their own: 120 for row 2 and 140 for
  // row 3, both below the own 150.
  const struct {
    bool school;
    int32_t row, value;
    const char *refusal; // "" accepted
  } cases[] = {
      {false, 0, 8, ""},
      {false, 0, 9, cap8.c_str()},
      {false, 1, 26, ""},
      {false, 1, 27, cap26.c_str()},
      {true, 0, 10, ""},
      {true, 0, 11, "要传授的武功等级大于此武功的等级 请重新输入"},
      {true, 2, 121, "此基本武功传授不能超过120级"},
      {true, 2, 120, ""},
      {true, 3, 141, "此基本武功传授不能超过140级"},
      {true, 3, 74, "设定此武功等级至少要超过75级  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入"},
      {true, 4, 49, half50.c_str()}, // 8015 is basic art 13
      {true, 4, 101, "要传授的武功等级大于此武功的等级 请重新输入"},
      {false, 4, 86, "设定此武功等级不能超过85级  无门派只能要传授武功等级的80% 请重新输入"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << " " << c.value);
    InSchool(c.school);
    note().systemLines.clear();
    TTeachEntryRec &row = Tables().TeachList[c.row];
    // An accepted case leaves its level and mark in the row, which would hide whether the next one
    // stored anything.
    row.Level = 0;
    row.Changed = 0;
    Window().SelectedRow = c.row;
    Window().TeachLevelEntered(true, c.value);
    if (*c.refusal) {
      EXPECT_EQ(LastLine(), c.refusal);
      EXPECT_EQ(row.Level, 0);
    } else {
      EXPECT_EQ(LastLine(), "");
      EXPECT_EQ(row.Level, c.value);
      EXPECT_EQ(row.Changed, 1);
    }
  }
  // A cancelled prompt stores nothing.
  Window().TeachLevelEntered(false, 5);
  Window().TeachLevelEntered(true, -1);
  EXPECT_EQ(Tables().TeachList[4].Level, 0);
}

TEST_F(WuGonTrain, AddedArtsAreRefusedInTheirOrder) {
  AddArt(1003, "落英剑", 10);
  AddArt(1005, "霸王拳", 60);
  AddArt(1006, "轻功", 10, 2);
  AddArt(1002, "禁传", 10);
  Learn(0, 1003, 20);
  Learn(1, 1005, 20);
  Learn(2, 1006, 20);
  Learn(3, 1002, 20);
  zu_Role->AdvSkills[13].Level = 9;
  InSchool(true);
  // An empty list that counts as ready, so the art with index 13 is not taken in automatically and
  // can be added by hand.
  Ready({});
  OpenWuGonTrain();
  Tmox_WuGonTrain &w = Window();
  w.AddBasicArt(0);
  EXPECT_EQ(LastLine(), "此基本武功0级 无法传授");
  w.AddBasicArt(13);
  EXPECT_EQ(Tables().TeachList[0].Id, 8015);
  EXPECT_EQ(Tables().TeachList[0].Level, 0);
  EXPECT_EQ(Tables().TeachCount, 1);
  w.AddBasicArt(13);
  EXPECT_EQ(LastLine(), "此武功已经列入传授栏");
  w.SelectTab(2);
  EXPECT_EQ(w.LeftBar->RowCount, 4);
  w.AddOwnArt(1);
  EXPECT_EQ(LastLine(), "武功威力过大 无法传授");
  // Slot 2 is refused for its class 2. Slot 3 has the power and class of the teachable 1003 and is
  // still refused with the same line.
  w.AddOwnArt(2);
  EXPECT_EQ(LastLine(), "此武功无法传授");
  w.AddOwnArt(3);
  EXPECT_EQ(LastLine(), "此武功无法传授");
  // Slot 0 passes the other checks, so leaving the school is the only reason for this refusal.
  InSchool(false);
  w.AddOwnArt(0);
  EXPECT_EQ(LastLine(), "你尚无门派 只能传授基本武功和自创武功");
  InSchool(true);
  w.AddOwnArt(0);
  EXPECT_EQ(Tables().TeachList[1].Id, 1003);
  EXPECT_EQ(Tables().TeachList[1].Changed, 1);
  EXPECT_EQ(w.AllSent, 0);
  EXPECT_EQ(w.TeachRowText(1), std::string("落英剑") + std::string(22, ' ') + "  0");
}

TEST_F(WuGonTrain, RemovingMovesTheRowsUpButKeepsBasicArts) {
  AddArt(1003, "落英剑", 10);
  AddArt(1004, "破军刀", 10);
  Ready({{8001, 5}, {1003, 6}, {1004, 7}});
  OpenWuGonTrain();
  // Row 0 is a basic art, so the count stays at 3.
  Window().RemoveTeachRow(0);
  EXPECT_EQ(Tables().TeachCount, 3);
  Window().RemoveTeachRow(1);
  EXPECT_EQ(Tables().TeachCount, 2);
  EXPECT_EQ(Tables().TeachList[1].Id, 1004);
  EXPECT_EQ(Tables().TeachList[1].Level, 7);
  EXPECT_EQ(Tables().TeachList[2].Id, 0);
  // The change mark reaches far beyond the three filled rows, not just the rows that moved.
  EXPECT_EQ(Tables().TeachList[30].Changed, 1);
  // Closing without sending brings the confirmed rows back.
  Window().CloseAndFree();
  Frame();
  EXPECT_EQ(Tables().TeachCount, 3);
  EXPECT_EQ(Tables().TeachList[1].Id, 1003);
  EXPECT_EQ(Tables().TeachList[2].Id, 1004);
}

// A press picks the entry of the row it falls on, each list counted from its
// own first shown row; between the rows it picks nothing.
TEST_F(WuGonTrain, PressesPickTheEntryOfTheirListsShownRow) {
  AddArt(1003, "落英剑", 10);
  AddArt(1004, "破军刀", 10);
  zu_Role->AdvSkills[13].Level = 9;
  Ready({{8001, 5}, {1003, 6}, {1004, 7}});
  OpenWuGonTrain();
  Tmox_WuGonTrain &w = Window();
  // Scrolled by ten, the fourth shown row is index 10 + 3 = 13. Its level of 9 lets it be added.
  w.LeftBar->FirstRow = 10;
  w.RightBar->RowCount = 3;
  w.RightBar->FirstRow = 1;
  // Rows are 21 pixels apart and start 201 below the window's top; the 2 puts the press inside the
  // row. Adding 16 more gives offset 18 of 21, which is already the gap.
  const auto rowY = [&w](int32_t row) { return w.Top + 201 + 21 * row + 2; };
  // The fourth shown basic art: the fourteenth.
  w.LeftDown({}, w.Left + 70, rowY(3));
  ASSERT_EQ(Tables().TeachCount, 4);
  EXPECT_EQ(Tables().TeachList[3].Id, 8015);
  // Between the second and the third shown taught rows.
  w.RightDown({}, w.Left + 400, rowY(1) + 16);
  EXPECT_EQ(Tables().TeachCount, 4);
  // The second shown taught row: the third.
  w.RightDown({}, w.Left + 400, rowY(1));
  EXPECT_EQ(Tables().TeachCount, 3);
  EXPECT_EQ(Tables().TeachList[1].Id, 1003);
  EXPECT_EQ(Tables().TeachList[2].Id, 8015);
}

TEST_F(WuGonTrain, SendingGoesOutOnlyForChanges) {
  AddArt(1003, "落英剑", 10);
  Learn(0, 1003, 50);
  InSchool(true);
  Ready({{1003, 6}});
  Tables().TeachIntro = "欢迎拜师";
  OpenWuGonTrain();
  EXPECT_EQ(Window().MemoText(), "欢迎拜师\r\n");
  // The memo's text ends in a line break that the stored introduction lacks, and this does not
  // count as a change.
  Window().SendTeachSettings();
  EXPECT_TRUE(TakeQueued().empty());
  Window().SelectedRow = 0;
  Window().TeachLevelEntered(true, 40);
  Window().IntroMemo->SetText("新介绍");
  Window().SendTeachSettings();
  std::string intro("\x99\x0D", 2);
  intro += "新介绍";
  // The levels go first, then the introduction as plain text without the memo's line break.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{TeachBytes({{1003, 40}}), intro}));
  EXPECT_EQ(LastLine(), "你要传授的武功等级已经设定成功");
  EXPECT_EQ(Tables().TeachList[0].SavedLevel, 40);
  EXPECT_EQ(Tables().TeachIntro, "新介绍");
  EXPECT_EQ(Window().AllSent, 1);
  // Restoring after a change brings back the level just sent.
  Window().TeachLevelEntered(true, 30);
  Window().RestoreTeachList();
  EXPECT_EQ(Tables().TeachList[0].Level, 40);
}

} // namespace
} // namespace zu::test
