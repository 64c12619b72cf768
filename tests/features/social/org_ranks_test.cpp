// The organisation's ranks and rules windows, the rule editor and the member
// dialog: the chart, the two-line rules, the requests on closing and the
// texts handed to the organisation manager.
#include <gtest/gtest.h>

#include "base/pstring.h"
#include "features/social/tzu_orgrankform.h"
#include "features/social/tzu_orgrankforms.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/hud_fixture.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kOwnOfficerId = 500, kOrgId = 7;

// The own role is an officer of organisation 7, and its rank there decides what the windows allow.
// Tests feed server messages to zu_StageCtrl, press buttons by calling the click methods, and
// compare the queued requests with TakeQueued.
class OrgRanksTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kOwnOfficerId)->orgId = kOrgId;
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
    Tzu_Organization *org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(kOrgId));
    org->name = "青龙会";
    SetOwnRank(1);
    TakeQueued();
  }
  // The windows go and the queues run while zu_OrgManager still exists, because the windows take
  // the own rank from it.
  void TearDown() override {
    FreeOrgRankWindows();
    mh().ProcessQueues();
    zu_OrgManager.reset();
    HudTest::TearDown();
  }
  // Overwrites officer slot 1, so it can be called again in mid-test to change the rank. The
  // organisation must already be registered, since the result of FindOrg is used unchecked.
  static void SetOwnRank(int32_t rank) { zu_OrgManager->FindOrg(kOrgId)->officers[1] = {kOwnOfficerId, rank}; }
  static std::string Rule(int number, const std::string &text) {
    return U8(static_cast<uint8_t>(number)) + U8(static_cast<uint8_t>(text.size())) + text;
  }
  // The rank stands between the two texts: name length, name, rank, note length, note. An empty
  // note still takes its zero length byte.
  static std::string RankEntry(const std::string &name, int rank, const std::string &note = "") {
    return U8(static_cast<uint8_t>(name.size())) + name + U8(static_cast<uint8_t>(rank)) +
           U8(static_cast<uint8_t>(note.size())) + note;
  }
  // Twelve bytes ahead of the entries. The first and last 16-bit numbers come back as HeaderValue1
  // and HeaderValue3.
  static std::string RanksHeader() { return U16(3) + std::string(8, '\0') + U16(9); }
};

// ---- rules ----

TEST_F(OrgRanksTest, ARuleIsSplitIntoTwoLinesAtFiftyBytes) {
  const std::string a49(49, 'a');
  const struct {
    const char *name;
    std::string text, line1, line2;
  } cases[] = {
      {"49 bytes", a49, a49, ""},
      {"50 bytes", a49 + "b", a49, "b"},
      {"a character at byte 49", std::string(48, 'a') + "中", std::string(48, 'a') + "中", ""},
      {"long", std::string(120, 'x'), std::string(49, 'x'), std::string(50, 'x')},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Tzu_OrgRuleForm::TRule r = Tzu_OrgRuleForm::SplitRule(c.text);
    EXPECT_EQ(r.Line1, c.line1);
    EXPECT_EQ(r.Line2, c.line2);
  }
}

TEST_F(OrgRanksTest, RulesFillTheirNumbersAndBadNumbersAreSkipped) {
  // Rules run from 1 to 15, so 0 and 16 lie just outside at either end. Rules without text still
  // show their number.
  zu_StageCtrl->OnOrgRules(Rule(2, "不得内斗") + Rule(0, "零") + Rule(16, "十六") + Rule(3, "abc"));
  ASSERT_NE(zu_OrgRuleForm, nullptr);
  const Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
  EXPECT_EQ(w.Rules[0].Line1, "1.");
  EXPECT_EQ(w.Rules[1].Line1, "2.不得内斗");
  EXPECT_EQ(w.Rules[14].Line1, "15.");
  EXPECT_EQ(w.OwnRankFirst, 1);
  EXPECT_EQ(mh().ModalForm, zu_OrgRuleForm);
  // A second message while the window is open changes nothing.
  zu_StageCtrl->OnOrgRules(Rule(1, "x"));
  EXPECT_EQ(zu_OrgRuleForm->Rules[0].Line1, "1.");
}

TEST_F(OrgRanksTest, TheEditorCutsLinesAndPutsTheNumberBack) {
  zu_StageCtrl->OnOrgRules(Rule(1, std::string(31, 'a')));
  Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
  w.EditClick(1);
  ASSERT_NE(w.Editor, nullptr);
  const TRav_Memo &entry = *w.Editor->Entry;
  ASSERT_EQ(entry.Lines.size(), 2u);
  // The editor's lines are shorter than the window's: 31 letters break into 29 and 2. The "1." is
  // taken off first and kept in RuleNumber, so the player cannot edit it away.
  EXPECT_EQ(entry.Lines[0], std::string(29, 'a'));
  EXPECT_EQ(entry.CurrentLine, "aa");
  EXPECT_EQ(w.Editor->RuleNumber, "1");
  EXPECT_EQ(mh().ModalForm, w.Editor);

  // OK unchanged marks nothing and hands the modal lock back to the opener.
  w.Editor->OkClick();
  EXPECT_EQ(w.RulesChanged, 0);
  EXPECT_EQ(mh().ModalForm, &w);

  w.EditClick(2);
  EXPECT_TRUE(w.Editor->Entry->Lines.size() == 1u && w.Editor->Entry->CurrentLine.empty());
  w.Editor->Entry->SetText(std::string(120, 'z'));
  // The memo holds the line under the caret in CurrentLine as well as in Lines; copying it keeps
  // the two equal before OkClick gathers the text.
  w.Editor->Entry->Lines.back() = w.Editor->Entry->CurrentLine;
  w.Editor->OkClick();
  EXPECT_EQ(w.RulesChanged, 1);
  // Cut to 100 bytes, then shown in lines of 49 and 50 bytes.
  EXPECT_EQ(w.Rules[1].Line1, "2." + std::string(47, 'z'));
  EXPECT_EQ(w.Rules[1].Line2, std::string(50, 'z'));
}

// A long Chinese rule is cut to its 100 bytes on a character's edge, so
// that no half character is kept, drawn on the second line or sent,
// wherever a typed Latin letter puts the cut.
TEST_F(OrgRanksTest, ALongChineseRuleIsCutOnACharactersEdge) {
  const std::string c14 = "帮众不得自相残杀见面须行礼每", c10 = "月须缴帮费一百两不得";
  const struct {
    const char *name;
    std::vector<std::string> lines;
    std::size_t kept; // bytes of the typed text after the number and point
  } cases[] = {
      {"all Chinese", {c14, c14, c14, c14}, 98},
      {"a letter first", {"a" + c14, c14, c14, c14}, 97},
      {"a letter at the second line's start", {c14, c10, "a" + c14, c14}, 97},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zu_StageCtrl->OnOrgRules(std::string());
    Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
    w.EditClick(3);
    ASSERT_NE(w.Editor, nullptr);
    TRav_Memo &entry = *w.Editor->Entry;
    // Typing is imitated by setting the memo's fields directly, so CaretLine and CurrentLine must
    // both agree with the last line.
    entry.Lines = c.lines;
    entry.CaretLine = static_cast<int32_t>(c.lines.size()) - 1;
    entry.CurrentLine = c.lines.back();
    w.Editor->OkClick();
    std::string typed;
    for (const std::string &l : c.lines)
      typed += l;
    EXPECT_EQ(w.Rules[2].Line1 + w.Rules[2].Line2, "3." + typed.substr(0, c.kept));
    // A rules message is ignored while the window is open, so each case has to close it before the
    // next can start afresh. The requests sent on closing are then thrown away.
    w.CloseClick();
    mh().ProcessQueues();
    TakeQueued();
  }
}

// A Chinese rule comes into the editor as the window shows it, and back
// unchanged.
TEST_F(OrgRanksTest, TheEditorOpensOnAChineseRuleAsShown) {
  // The comparison below holds only while simplified text is shown, so the test stops here
  // otherwise.
  ASSERT_TRUE(IsSimplifiedText(false));
  zu_StageCtrl->OnOrgRules(Rule(1, "帮众不得自相残杀"));
  Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
  w.EditClick(1);
  ASSERT_NE(w.Editor, nullptr);
  EXPECT_EQ(w.Editor->Entry->CurrentLine, "帮众不得自相残杀");
  w.Editor->OkClick();
  EXPECT_EQ(w.RulesChanged, 0);
  EXPECT_EQ(w.Rules[0].Line1, "1.帮众不得自相残杀");
}

TEST_F(OrgRanksTest, TheEditButtonsShowWhetherARuleHasText) {
  zu_StageCtrl->OnOrgRules(Rule(1, "有"));
  canvas.Clear();
  mh().PaintAll();
  Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
  // org014 marks a rule with text and org015 an empty one. The buttons are read after a paint.
  EXPECT_EQ(w.EditButtons[0]->Picture, canvas.names.at("org014"));
  EXPECT_EQ(w.EditButtons[1]->Picture, canvas.names.at("org015"));
  EXPECT_TRUE(w.EditButtons[0]->Visible);
  EXPECT_FALSE(w.PrevButton->Visible);
}

TEST_F(OrgRanksTest, ClosingSendsChangedRulesButTheRanksButtonAsksTheRateFirst) {
  // Closing sends the changed rules even when the action rate is spent. The ranks button asks the
  // rate first, and when it is refused the changes are not sent, though the ranks request and the
  // closing message still go out.
  const struct {
    const char *name;
    bool viaRanks;
    bool rateSpent;
    std::vector<std::string> sent;
  } cases[] = {
      {"close, rate spent", false, true, {"F", BytesOf({36, 5, 1})}},
      {"ranks button, rate spent", true, true, {BytesOf({81, 2}), BytesOf({36, 5, 1})}},
      {"ranks button", true, false, {"F", BytesOf({81, 2}), BytesOf({36, 5, 1})}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zu_StageCtrl->OnOrgRules(Rule(1, "a"));
    Tzu_OrgRuleForm &w = *zu_OrgRuleForm;
    w.RuleEdited(1, "1.b");
    // Two seconds let the action rate recover from the case before; the loop below then uses it up
    // until CheckActionRate refuses.
    Advance(2000);
    if (c.rateSpent)
      while (zu_Role->CheckActionRate()) {
      }
    TakeQueued();
    if (c.viaRanks)
      w.ViewRankClick();
    else
      w.CloseClick();
    std::vector<std::string> sent = TakeQueued();
    // Request 70 (shown as "F"): the changed rule 1, then rule 2 empty.
    for (std::string &s : sent)
      if (s[0] == 70) {
        // After the request number come the rule number, length and text. The "1." of the edited
        // line is not part of what is sent.
        EXPECT_EQ(s.substr(1, 5), BytesOf({1, 1, 'b', 2, 0}));
        s = "F";
      }
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(zu_OrgRuleForm, nullptr);
    mh().ProcessQueues();
  }
}

TEST_F(OrgRanksTest, OnlyTheHeadMayModifyTheRules) {
  SetOwnRank(2);
  zu_StageCtrl->OnOrgRules(std::string());
  zu_OrgRuleForm->ModifyClick();
  EXPECT_EQ(LastSystemText(), "第一位阶才能修改");
  // The refusal does not keep the window open: the usual closing message goes out and the window
  // is gone.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({36, 5, 1})});
  EXPECT_EQ(zu_OrgRuleForm, nullptr);
}

// ---- ranks ----

TEST_F(OrgRanksTest, TheChartPlacesEachRankInItsOwnLabels) {
  // The entries come out of rank order on purpose. The head arrives second but takes label 0, and
  // the two of rank 2 fill labels 1 and 2 in the order they came.
  zu_StageCtrl->OnOrgRanks(RanksHeader() + RankEntry("二甲", 2) + RankEntry("头", 1, "帮主") + RankEntry("三", 3) +
                           RankEntry("二乙", 2) + RankEntry("五", 5));
  ASSERT_NE(zu_ViewOrgRankForm, nullptr);
  Tzu_ViewOrgRankForm &w = *zu_ViewOrgRankForm;
  w.RebuildChart();
  // Names are centred with leading spaces in a 140-pixel label at 8 pixels a byte. Two characters
  // are 32 pixels wide: 108 / 2 / 8 gives 6 spaces. One character is 16 wide and gets 7.
  const std::string centre4 = std::string((140 - 32) / 2 / 8, ' ');
  EXPECT_EQ(w.ChartLabels[0]->Caption, std::string((140 - 16) / 2 / 8, ' ') + "头");
  EXPECT_EQ(w.ChartLabels[0]->Hint, "帮主");
  EXPECT_EQ(w.ChartLabels[1]->Caption, centre4 + "二甲");
  EXPECT_EQ(w.ChartLabels[2]->Caption, centre4 + "二乙");
  EXPECT_EQ(w.ChartLabels[3]->Caption.find("三") != std::string::npos, true);
  // The rank 5 entry must not spill into the labels left free by the upper ranks.
  for (std::size_t i = 4; i < 15; ++i)
    EXPECT_TRUE(w.ChartLabels[i]->Caption.empty()) << i;
  EXPECT_EQ(w.HeaderValue1, 3);
  EXPECT_EQ(w.HeaderValue3, 9);
  EXPECT_EQ(w.HeaderLabels[0]->Left, 615 - 8);
}

TEST_F(OrgRanksTest, TheRanksWindowsWaysOut) {
  const struct {
    const char *name;
    int32_t ownRank;
    int button; // 0 rules, 1 change rank, 2 close
    std::vector<std::string> sent;
    std::string line;
    bool dialog;
  } cases[] = {
      {"rules", 1, 0, {BytesOf({81, 3})}, "", false},
      {"change rank, head", 1, 1, {BytesOf({36, 5, 1})}, "", true},
      {"change rank, other rank", 2, 1, {BytesOf({36, 5, 1})}, "第一位阶才能修改", false},
      {"close", 1, 2, {BytesOf({36, 5, 1})}, "", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetOwnRank(c.ownRank);
    // Clearing the lines first lets a case that expects no text tell silence from a line left by
    // the case before.
    note().SystemQueue.clear();
    zu_StageCtrl->OnOrgRanks(RanksHeader());
    Tzu_ViewOrgRankForm &w = *zu_ViewOrgRankForm;
    TakeQueued();
    Advance(2000);
    if (c.button == 0)
      w.ViewRuleClick();
    else if (c.button == 1)
      w.ChangeRankClick();
    else
      w.CloseClick();
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.line);
    EXPECT_EQ(zu_ViewOrgRankForm, nullptr);
    // The dialog is looked for as the modal form. The cast gives null when there is none or it is
    // of another type, which covers the cases without a dialog.
    auto *dialog = dynamic_cast<Tzu_OrgRankForm *>(mh().ModalForm);
    EXPECT_EQ(dialog != nullptr, c.dialog);
    // Left open, the dialog would still hold the modal lock in the next case.
    if (dialog)
      dialog->CancelClick();
    mh().ProcessQueues();
  }
}

// ---- the member dialog ----

TEST_F(OrgRanksTest, TheMemberDialogHandsItsTextsToTheManager) {
  AddPlayer(600, "Outsider");
  // Mode 2 sets a rank and mode 1 a title. A rank for a name not found still goes out, with four
  // zero bytes in place of the id and the name at the end, while a title needs the player to be
  // found and to belong to the organisation.
  const struct {
    const char *name;
    uint8_t mode;
    std::string person, value;
    std::vector<std::string> sent;
    std::string line;
  } cases[] = {
      {"rank 7", 2, "阿飞", "7", {}, "请输入2~5数字"},
      {"unknown player's rank", 2, "Nobody", "3", {BytesOf({72, 0, 0, 0, 0, 3}) + "Nobody"}, ""},
      {"blank title", 1, "阿飞", "   ", {}, "封号不能空白"},
      {"title for a stranger", 1, "Nobody", "大侠", {}, "此人目前不在线上"},
      {"title outside the organisation", 1, "Outsider", "大侠", {}, "此人不是帮内人"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note().SystemQueue.clear();
    Tzu_OrgRankForm *d = OpenOrgRankForm(c.mode);
    // A rank is a single digit, so 7 can be typed and has to be refused by the range check.
    EXPECT_EQ(d->ValueField->MaxLength, c.mode == 1 ? 10 : 1);
    d->NameField->Text = c.person;
    d->ValueField->Text = c.value;
    TakeQueued();
    d->SetRankOk();
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.line);
    mh().ProcessQueues();
  }
}

TEST_F(OrgRanksTest, TheDialogsTextCountsTheNameAndThePopupFillsTheRank) {
  Tzu_OrgRankForm *d = OpenOrgRankForm(2);
  d->NameField->Text = " 1234567890123456 ";
  d->ValueField->Text = "3";
  // The name is trimmed before it is counted: 18 typed bytes become 16. The text is that count,
  // the separator, the name and the rank, with nothing between the last two.
  EXPECT_EQ(d->CallbackText(), "16@#@12345678901234563");
  const Tzu_RankPop &pop = *d->RankPop;
  // RowAt answers with the rank itself, starting at 2 for the first row, and with 0 where no row
  // is hit. The popup's corner is at 440, 280.
  EXPECT_EQ(pop.RowAt(440 + 12, 280 + 26), 2);
  EXPECT_EQ(pop.RowAt(440 + 12, 280 + 26 + 11), 0); // below the click area
  // Height 62 is 36 pixels below the first row's 26 and hits the fourth row, rank 5.
  d->RankPop->LeftDown({}, 440 + 20, 280 + 62);
  EXPECT_EQ(d->ValueField->Text, "5");
  d->CancelClick();
}

} // namespace
