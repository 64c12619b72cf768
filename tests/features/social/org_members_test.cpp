// The organisation member list of the server's member report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "features/social/tty_orgmemberform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Each test hands raw report bytes to zu_StageCtrl->OnOrgRelations and reads the result from the
// global ty_OrgMemberForm. That form outlives a single report, so TearDown frees it before the
// base fixture goes; otherwise the next test would start with an old list.
class OrgMemberList : public HudTest {
protected:
  void TearDown() override {
    FreeOrgMemberForm();
    HudTest::TearDown();
  }
  // A member report: the sub-code 16, then (rank, name) entries.
  using Members = std::vector<std::pair<int, std::string>>;
  // An entry is a rank byte, a length byte and the name. The length counts bytes, and a Chinese
  // character takes two here, so 阿飞 has length 4. A name must stay within 255 bytes to fit its
  // length byte.
  static std::string Report(const Members &members) {
    std::string p(1, '\x10');
    for (const auto &[rank, name] : members)
      p += static_cast<char>(rank) + std::string(1, static_cast<char>(name.size())) + name;
    return p;
  }
};

TEST_F(OrgMemberList, AReportNobodyWaitsForOpensTheListOrderedByTheRanksFirstDigit) {
  const struct {
    Members members;
    std::vector<std::string> lines;
  } cases[] = {
      {{{3, "阿飞"}, {1, "少侠"}, {2, "Lina"}}, {"第1位阶  少侠", "第2位阶  Lina", "第3位阶  阿飞"}},
      // Ranks 2 and 12 compare by their first digits, 2 and 1.
      {{{2, "甲"}, {12, "乙"}}, {"第12位阶  乙", "第2位阶  甲"}},
      {{}, {}},
  };
  // With the flag at 1 the report would go to the waiting expel choice and no list would open.
  zu_SceneCtrl->ChoiceListFlag = 0;
  Tty_OrgMemberForm *first = nullptr;
  for (const auto &c : cases) {
    zu_StageCtrl->OnOrgRelations(Report(c.members));
    ASSERT_NE(ty_OrgMemberForm, nullptr);
    if (!first)
      first = ty_OrgMemberForm;
    EXPECT_EQ(ty_OrgMemberForm, first) << "each report refills the one list";
    mh().ProcessQueues();
    const Tty_OrgMemberForm &list = *ty_OrgMemberForm;
    EXPECT_TRUE(list.Visible);
    EXPECT_EQ(list.Items, c.lines);
    EXPECT_EQ(list.Left, 90);
    EXPECT_EQ(list.Top, 60);
    EXPECT_EQ(list.Mode, 4);
    EXPECT_EQ(list.RowsPerPage, 14);
    // At most 14 rows show at once; the three cases give 3, 2 and 0. The empty report must also
    // clear the rows of the case before it.
    EXPECT_EQ(list.RowsShown, std::min<int32_t>(14, static_cast<int32_t>(c.lines.size())));
  }
}

TEST_F(OrgMemberList, AReportCutInsideAnEntryChangesNothing) {
  zu_StageCtrl->OnOrgRelations(Report({{1, "少侠"}}));
  // The full report is 7 bytes: sub-code, rank, length 4 and four name bytes. Its first 4 bytes
  // end after one byte of the name, its first 2 right after the rank. substr(1) then drops the
  // sub-code, so the rest reads as a second entry.
  for (const std::string &cut : {Report({{2, "阿飞"}}).substr(0, 4), Report({{2, "阿飞"}}).substr(0, 2)}) {
    EXPECT_THROW(zu_StageCtrl->OnOrgRelations(Report({{1, "少侠"}}) + cut.substr(1)), ERangeError);
    // The good entry ahead of the cut is not taken on its own: the earlier list stays as it was,
    // neither emptied nor extended.
    EXPECT_EQ(ty_OrgMemberForm->Items, std::vector<std::string>{"第1位阶  少侠"});
  }
}

TEST_F(OrgMemberList, TheTitleAndTheRowsDrawAndAClickOnlySelects) {
  // Fifteen members are one more than the 14 rows of a page, which leaves exactly one step to
  // scroll.
  const Members many = {{1, "甲"}, {2, "乙"}, {3, "丙"}, {4, "丁"}, {4, "戊"}, {4, "己"}, {4, "庚"}, {4, "辛"},
                        {4, "壬"}, {4, "癸"}, {5, "子"}, {5, "丑"}, {5, "寅"}, {5, "卯"}, {5, "辰"}};
  zu_StageCtrl->OnOrgRelations(Report(many));
  Tty_OrgMemberForm &list = *ty_OrgMemberForm;
  list.ScrollDown();
  EXPECT_EQ(list.FirstShown, 1);
  canvas.texts.clear();
  canvas.pictures.clear();
  Frame();
  const auto title = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                  [](const TextCall &t) { return t.text == "组 织 成 员 名 单"; });
  ASSERT_NE(title, canvas.texts.end());
  EXPECT_EQ(title->font, kFontLarge);
  EXPECT_EQ(title->x, 90 + 184);
  EXPECT_EQ(title->y, 60 + 40);
  EXPECT_EQ(title->style, 1);
  EXPECT_EQ(title->fontColor, 0xFFE0);
  EXPECT_EQ(title->maxWidth, 24 * 17);
  EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [](const TextCall &t) {
    return t.text == "第2位阶  乙" && t.x == 90 + 75 && t.y == 60 + 90;
  }));
  const int32_t background = canvas.PictureIndex("alf001");
  EXPECT_TRUE(std::any_of(canvas.pictures.begin(), canvas.pictures.end(),
                          [&](const PictureCall &p) { return p.index == background && p.x == 90 && p.y == 60; }));
  // The first row shown is the second member; a click selects it.
  list.LeftDown(0, 90 + 80, 60 + 90 + 2);
  // Selected indexes the whole list, not the page: row 0 on screen plus FirstShown 1 gives 1.
  EXPECT_EQ(list.Selected, 1);
  EXPECT_TRUE(TakeQueued().empty());
  // The close button starts the list again from its top and hides it.
  list.CloseButton->LeftDown(0, 0, 0);
  // The scroll position is back at once, while the hiding is looked for only after a second and
  // two frames.
  EXPECT_EQ(list.FirstShown, 0);
  Advance(1000);
  Frame();
  Frame();
  EXPECT_FALSE(list.Visible);
}

TEST_F(OrgMemberList, AWaitingExpelChoiceTakesTheReportInstead) {
  zu_SceneCtrl->ChoiceListFlag = 1;
  zu_StageCtrl->OnOrgRelations(Report({{2, "阿飞"}}));
  EXPECT_EQ(ty_OrgMemberForm, nullptr);
  // The flag is used up by one report, so the next one opens the list again.
  EXPECT_EQ(zu_SceneCtrl->ChoiceListFlag, 0);
}

} // namespace
