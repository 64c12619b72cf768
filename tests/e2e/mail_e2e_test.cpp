// Mail and the organisation's rules end to end: the whole client against the
// local gateway. The account "mail" opens its mailbox from the mail bird,
// reads a mail, answers it and writes new ones, which the gateway delivers
// and the client keeps in its saved-mail file (the last ten). The account
// "orghead" heads an organisation, edits one of its rules and looks at its
// rank chart. Frames for a look (build/test-tmp/<test>/): mailbox.png,
// writing.png, rules.png, ranks.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mail.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/trav_itemform.h"
#include "features/social/tzu_orgrankform.h"
#include "features/social/tzu_orgrankforms.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/memos/tdul_memo.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/files.h"
#include "support/dumped_frame.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

using namespace zu;

namespace {

class MailLive : public test::LiveWorld {
protected:
  MailLive() : LiveWorld(30000, true) {}

  static bool Shown(const std::string &start) {
    if (!zu_NoteForm)
      return false;
    const auto &lines = zu_NoteForm->systemLines;
    return std::any_of(lines.begin(), lines.end(), [&](const auto &l) { return l.text.rfind(start, 0) == 0; });
  }
  static std::size_t LinesStartingWith(const std::string &start) {
    const auto &lines = zu_NoteForm->systemLines;
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const auto &l) { return l.text.rfind(start, 0) == 0; }));
  }
  std::vector<TDul_EditMailForm::TSavedMail> SavedMails() const {
    const std::optional<std::string> file = ReadWholeFile(TDul_EditMailForm::SavedMailPath(OwnRoleId()));
    return file ? TDul_EditMailForm::DecodeSavedMails(*file) : std::vector<TDul_EditMailForm::TSavedMail>{};
  }
  // Writes and sends a mail from the mailbox's write button.
  void WriteFromMailbox(const std::string &to, const std::string &title, const std::string &body) {
    Dul_ListMailForm->WriteClick();
    ASSERT_NE(Dul_EditMailForm, nullptr);
    Dul_EditMailForm->RecipientEditor->SetText(to);
    Dul_EditMailForm->TitleEditor->SetText(title);
    Dul_EditMailForm->Memo->SetText(body);
    Dul_EditMailForm->SendClick();
  }
  // Closes the mailbox and opens it again from the bird, until it lists
  // `rows` mails.
  void ReopenMailbox(Tzu_BirdButton &bird, std::size_t rows) {
    Dul_ListMailForm->CloseClick();
    Frame();
    bird.Busy = 0;
    bird.Click();
    ASSERT_TRUE(RunUntil([rows] { return Dul_ListMailForm && Dul_ListMailForm->MailList->Texts.size() == rows; }));
  }
  // A click on a mailbox row's text (0 the first), which reads the mail.
  void ReadRow(int32_t row) {
    TDul_ListBox &list = *Dul_ListMailForm->MailList;
    const TRect r = list.ScreenRect();
    list.LeftDown({}, r.Left + 60, r.Top + 14 + row * list.RowHeight);
    ASSERT_TRUE(RunUntil([] { return Dul_ReadMailForm != nullptr; }));
  }
};

TEST_F(MailLive, TheBirdOpensTheMailboxAMailIsReadAnsweredAndKept) {
  ASSERT_TRUE(EnterWorld("mail", [] { return zu_ControlForm && zu_ControlForm->Bird->MailWaiting == 1; }));
  // The sample world's notice of the day comes after the refusals a
  // "results" account gets unasked: this account gets none of them, so the
  // first sent-mail line below is the answer's own.
  ASSERT_TRUE(RunUntil([this] { return LoggedNow("MSG 93 07 01 34"); }));
  Frame();
  EXPECT_EQ(LinesStartingWith("信件已成功寄给"), 0u);
  EXPECT_EQ(LinesStartingWith("战斗中，不能移动"), 0u);
  Tzu_BirdButton &bird = *zu_ControlForm->Bird;
  bird.Click();
  ASSERT_TRUE(RunUntil([] { return Dul_ListMailForm && Dul_ListMailForm->MailList->Texts.size() == 2; }));
  EXPECT_EQ(Dul_ListMailForm->UnreadLabel->Caption, "1");
  EXPECT_EQ(bird.Busy, 1);
  // The first look loads the window pictures; windows made from here on
  // find theirs.
  DumpWindows("start.png");

  // A click on the first row's text reads it.
  ASSERT_NO_FATAL_FAILURE(ReadRow(0));
  EXPECT_EQ(Dul_ReadMailForm->SenderLabel->Caption, "青衫客");
  EXPECT_EQ(Dul_ReadMailForm->Memo->Lines.front().substr(0, 8), "明日午时");
  EXPECT_EQ(bird.Busy, 2);

  // The answer goes to the sender under "Re:" and the title.
  Dul_ReadMailForm->ReplyClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "青衫客");
  EXPECT_EQ(Dul_EditMailForm->TitleEditor->Text.substr(0, 7), "Re:约战");
  Dul_EditMailForm->Memo->SetText("一定到");
  DumpWindows("writing.png");
  Dul_EditMailForm->SendClick();
  ASSERT_TRUE(RunUntil([] { return Shown("信件已成功寄给：青衫客"); }));

  // A new mail to oneself comes back as waiting mail.
  bird.Busy = 1;
  bird.SetMailWaiting(false);
  WriteFromMailbox(zu_Role ? zu_Role->GetName() : "少侠", "备忘", "记得买药");
  ASSERT_TRUE(RunUntil([&] { return bird.MailWaiting == 1; }));
  std::vector<TDul_EditMailForm::TSavedMail> saved = SavedMails();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].Title.substr(0, 7), "Re:约战");
  EXPECT_EQ(TDul_EditMailForm::ScrambleText(saved[0].Body), "一定到 ");
  EXPECT_EQ(saved[1].Title, "备忘" + std::string(26, ' '));

  // Ten more: the file keeps the last ten.
  for (int i = 0; i < 10; ++i)
    WriteFromMailbox("青衫客", "第" + std::to_string(i) + "封", "内容");
  ASSERT_TRUE(RunUntil([] { return LinesStartingWith("信件已成功寄给：") == 12; }));
  saved = SavedMails();
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved.front().Title.substr(0, 5), "第0封");
  EXPECT_EQ(saved.back().Title.substr(0, 5), "第9封");

  // The mailbox of the gateway now holds the mail to oneself.
  ASSERT_NO_FATAL_FAILURE(ReopenMailbox(bird, 3));
  DumpWindows("mailbox.png");
  const std::string t = Transcript();
  EXPECT_NE(t.find("REQ 56"), std::string::npos);
  EXPECT_NE(t.find("REQ 58 00"), std::string::npos);
}

// A reply's title is "Re:" and the head of the replied title, cut to whole
// characters: a title of fifteen Chinese characters, answered from the
// mailbox, leaves no half character at the end of the reply's title, in the
// editor nor in the mail that goes out.
TEST_F(MailLive, AReplyToALongChineseTitleKeepsWholeCharacters) {
  ASSERT_TRUE(EnterWorld("mail", [] { return zu_ControlForm && zu_ControlForm->Bird->MailWaiting == 1; }));
  Tzu_BirdButton &bird = *zu_ControlForm->Bird;
  bird.Click();
  ASSERT_TRUE(RunUntil([] { return Dul_ListMailForm && Dul_ListMailForm->MailList->Texts.size() == 2; }));
  const std::string title = "明日午时城外比武不见不散啊"; // thirteen characters
  const std::string longTitle = title + "朋友";           // fifteen: 30 bytes
  bird.SetMailWaiting(false);
  WriteFromMailbox(zu_Role->GetName(), longTitle, "记得");
  ASSERT_TRUE(RunUntil([&] { return bird.MailWaiting == 1; }));
  ASSERT_NO_FATAL_FAILURE(ReopenMailbox(bird, 3));

  // The new mail is the last row. Read, its whole title stands in the
  // reading window's title field.
  DumpWindows("mailbox.png");
  ASSERT_NO_FATAL_FAILURE(ReadRow(2));
  EXPECT_EQ(Dul_ReadMailForm->TitleLabel->Caption, longTitle);
  Frame();
  DumpWindows("reading.png");
  // Its title is written pure blue in its field and nowhere past the
  // field's end, on the window's frame.
  const test::RgbPicture frame = test::LoadDumpedFrame(dir + "/reading.png");
  const TDul_ReadMailForm &w = *Dul_ReadMailForm;
  const auto blueBetween = [&](int32_t from, int32_t to) {
    int blue = 0;
    for (int32_t y = w.Top + 63; y < w.Top + 83; ++y)
      for (int32_t x = w.Left + from; x < w.Left + to; ++x) {
        const auto c = frame.At(x, y);
        blue += c.b > 200 && c.r < 60 && c.g < 60;
      }
    return blue;
  };
  EXPECT_GT(blueBetween(91, 246), 100);
  EXPECT_EQ(blueBetween(248, w.Width), 0);
  // The mouse resting on the title shows the whole of it in a hint box
  // under the field, as wide as the thirty bytes.
  const TRect field = w.TitleLabel->ScreenRect();
  zu_StageCtrl->MouseMove(0, field.Left + 20, field.Top + 8);
  // The window manager shows a hint once the mouse has rested 400 ms.
  ASSERT_TRUE(RunUntil([] { return TicksBetween(zu_MenuHandler->LastMoveTime, zu_NowTime) > 400; }));
  DumpWindows("reading_hint.png");
  const test::RgbPicture hinted = test::LoadDumpedFrame(dir + "/reading_hint.png");
  const auto hintBox = hinted.At(field.Left + 8 * 30, field.Top + 30);
  EXPECT_GT(hintBox.r, 200);
  EXPECT_GT(hintBox.g, 200);
  EXPECT_LT(hintBox.b, 60);
  Dul_ListMailForm->MailList->SelectedRow = 2;
  Dul_ListMailForm->ReplyClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  EXPECT_EQ(Dul_EditMailForm->TitleEditor->Text, "Re:" + title);
  Dul_EditMailForm->Memo->SetText("好");
  Dul_EditMailForm->SendClick();
  const std::string sentTitle = "Re:" + title + std::string(30 - 3 - title.size(), ' ');
  ASSERT_TRUE(RunUntil([&] { return LoggedNow("REQ 55 ff 01 "); })) << Transcript();
  const std::vector<TDul_EditMailForm::TSavedMail> saved = SavedMails();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.back().Title, sentTitle);
}

// A mail to the customer service (the system tab's 寄信给客服中心, its
// thirteenth icon) goes out as request 199/3
// and is answered like any mail: the writer reads that it went to 客服中心
// rather than seeing the window close without a word.
TEST_F(MailLive, AMailToTheCustomerServiceIsReportedSent) {
  ASSERT_TRUE(EnterWorld("mail1", [] { return zu_CommandForm && zu_NoteForm; }));
  zu_CommandForm->RunCommand(8012);
  ASSERT_NE(Dul_EditMailForm, nullptr);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "客服中心");
  Dul_EditMailForm->TitleEditor->SetText("无法登入");
  Dul_EditMailForm->Memo->SetText("我的角色昨日无法登入");
  Dul_EditMailForm->SendClick();
  ASSERT_TRUE(Logged("REQ 199 03 "));
  ASSERT_TRUE(RunUntil([] { return Shown("信件已成功寄给：客服中心"); }));
}

// The results, refusals and letters the sample world sends a "results"
// account unasked: any other account would read them about things its
// player never did.
const char *const kUnaskedLines[] = {"信件已成功寄给：青衫客", "战斗中，不能移动", "你的师父寄警告函给你",
                                     "无法背叛门派"};

TEST_F(MailLive, AResultsAccountGetsTheSampleRefusalsUnasked) {
  ASSERT_TRUE(EnterWorld("results", [] { return zu_NoteForm != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return Shown("无法背叛门派"); }));
  for (const char *line : kUnaskedLines)
    EXPECT_TRUE(Shown(line)) << line;
  // The master's parcel came with the letter.
  EXPECT_EQ(zu_Role->CountItem(20002), 2);
}

TEST_F(MailLive, AnAccountOfTheDayReadsNothingItNeverDidAfterEntry) {
  ASSERT_TRUE(EnterWorld("day1", [] { return zu_NoteForm != nullptr; }));
  // The worn gathering tool is the last of the own role's unasked changes;
  // everything sent before it has reached the chat once the frame is drawn.
  ASSERT_TRUE(Logged("MSG 105 "));
  Frame();
  DumpWindows("after_entry.png");
  for (const char *line : kUnaskedLines)
    EXPECT_FALSE(Shown(line)) << line;
}

TEST_F(MailLive, TheHeadEditsARuleAndSeesTheRankChart) {
  ASSERT_TRUE(EnterWorld("orghead", [] { return zu_CommandForm && OwnOrgChartRank() == 1; }));
  DumpWindows("start.png");
  zu_CommandForm->OrgQueryTime = 0; // long since the last organisation query
  zu_CommandForm->RunCommand(5002); // the rules command
  ASSERT_TRUE(RunUntil([] { return zu_OrgRuleForm != nullptr; }));
  Tzu_OrgRuleForm &rules = *zu_OrgRuleForm;
  EXPECT_EQ(rules.Rules[0].Line1, "1.帮众不得自相残杀");
  EXPECT_EQ(rules.Rules[2].Line1, "3.");
  rules.EditClick(3);
  ASSERT_NE(rules.Editor, nullptr);
  rules.Editor->Entry->SetText("见面须行礼");
  rules.Editor->Entry->Lines.back() = rules.Editor->Entry->CurrentLine;
  rules.Editor->OkButton->LeftDown({}, 0, 0);
  EXPECT_EQ(rules.Rules[2].Line1, "3.见面须行礼");
  EXPECT_EQ(zu_MenuHandler->ModalForm, &rules);
  // The pressed OK hides the editor once it has been drawn a moment later;
  // the frame just before is dumped, so the count is the press's own time.
  for (int i = 0; i < 20; ++i)
    Frame();
  DumpWindows("rules_edited.png");
  Frame();
  EXPECT_FALSE(rules.Editor->Visible);
  DumpWindows("rules.png");

  // A rule typed in Chinese past its hundred bytes: the editor stops
  // taking characters where the rule ends, so what it shows is kept whole.
  rules.EditClick(4);
  ASSERT_TRUE(rules.Editor->Visible);
  TRav_Memo &entry = *rules.Editor->Entry;
  const std::string wind = "风";
  for (int i = 0; i < 60; ++i)
    for (const char byte : wind)
      entry.KeyPress(static_cast<uint8_t>(byte));
  std::string shown;
  for (std::size_t i = 0; i < entry.Lines.size(); ++i)
    shown += static_cast<int32_t>(i) == entry.CaretLine ? entry.CurrentLine : entry.Lines[i];
  EXPECT_EQ(shown.size(), 98u);
  rules.Editor->OkButton->LeftDown({}, 0, 0);
  EXPECT_EQ(rules.Rules[3].Line1 + rules.Rules[3].Line2, "4." + shown);
  // The pressed OK hides the editor once it has been drawn a moment later.
  ASSERT_TRUE(RunUntil([&] {
    PaintWindows();
    return !rules.Editor->Visible;
  }));
  rules.CloseClick();
  ASSERT_TRUE(RunUntil([&] { return Transcript().find("RULES 5") != std::string::npos; }));
  // Rule 4 goes out with its 98 bytes (hexadecimal 62).
  EXPECT_NE(Transcript().find("REQ 70 "), std::string::npos);
  EXPECT_NE(Transcript().find(" 04 62 b7 e7 "), std::string::npos);

  Frame();
  zu_CommandForm->OrgQueryTime = 0;
  zu_CommandForm->RunCommand(5021); // the ranks command
  ASSERT_TRUE(RunUntil([] { return zu_ViewOrgRankForm != nullptr; }));
  Frame();
  DumpWindows("ranks.png");
  EXPECT_NE(zu_ViewOrgRankForm->ChartLabels[0]->Caption.find(zu_Role->GetName()), std::string::npos);
  EXPECT_NE(zu_ViewOrgRankForm->ChartLabels[1]->Caption.find("青衫客"), std::string::npos);
  // The head's change-rank button opens the member dialog.
  zu_ViewOrgRankForm->ChangeRankClick();
  EXPECT_NE(dynamic_cast<Tzu_OrgRankForm *>(zu_MenuHandler->ModalForm), nullptr);
}

// The officers the rank chart lists stand in the town as members of the
// head's organisation: 更改位阶 on each sends its rank change, which the
// gateway answers with the change the chat then tells, never refusing
// them as outsiders (change_rank.png).
TEST_F(MailLive, TheHeadChangesTheRankOfEachOfficerTheChartLists) {
  ASSERT_TRUE(EnterWorld("orghead", [] { return zu_CommandForm && OwnOrgChartRank() == 1; }));
  // The town's people are told with their organisations, and the chat of
  // the first minutes ends with 青衫客's wave; everything sent before it has
  // reached the client once a frame is run.
  ASSERT_TRUE(Logged("MSG 19 "));
  Frame();
  const struct {
    const char *name, *rank, *logged;
  } cases[] = {{"青衫客", "3", "org: rank 20002 3"}, {"药师", "4", "org: rank 20003 4"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zu_CommandForm->OrgQueryTime = 0; // long since the last organisation query
    zu_CommandForm->RunCommand(5021); // the ranks command
    ASSERT_TRUE(RunUntil([] { return zu_ViewOrgRankForm != nullptr; }));
    Frame();
    zu_ViewOrgRankForm->ChangeRankClick();
    ASSERT_TRUE(RunUntil([] { return zu_OrgRankForm != nullptr; }));
    zu_OrgRankForm->NameField->SetText(c.name);
    zu_OrgRankForm->ValueField->SetText(c.rank);
    zu_OrgRankForm->SetRankOk();
    ASSERT_TRUE(RunUntil([&] { return LoggedNow(c.logged); })) << Transcript();
    const std::string told = std::string(c.name) + "在帮里的位阶改变";
    ASSERT_TRUE(RunUntil([&] { return Shown(told); }));
    EXPECT_FALSE(Shown("此人不是帮内人"));
    Frame();
    DumpWindows("change_rank.png");
    if (zu_ViewOrgRankForm)
      zu_ViewOrgRankForm->CloseClick();
    ASSERT_TRUE(RunUntil([] { return zu_ViewOrgRankForm == nullptr; }));
  }
}

// The head's 组织情报 (the organisation tab's command 5022, request 140)
// shows the headquarters' store amounts: the gateway answers with them, and
// the window opens on them (org_info.png).
TEST_F(MailLive, TheHeadsOrganisationInfoShowsTheHeadquartersStore) {
  ASSERT_TRUE(EnterWorld("orghead", [] { return zu_CommandForm && OwnOrgChartRank() == 1; }));
  zu_CommandForm->OrgQueryTime = 0; // long since the last organisation query
  zu_CommandForm->RunCommand(5022);
  ASSERT_TRUE(RunUntil([] { return Rav_ItemForm && Rav_ItemForm->Visible; })) << Transcript();
  EXPECT_EQ(Rav_ItemForm->Layout, 1);
  EXPECT_EQ(Rav_ItemForm->Amounts, (std::array<uint32_t, 4>{1200, 800, 450, 90}));
  EXPECT_TRUE(LoggedNow("hq: store amounts asked"));
  Frame();
  DumpWindows("org_info.png");
  Rav_ItemForm->CloseClick();
  Frame();
  EXPECT_EQ(Rav_ItemForm, nullptr);
}

} // namespace
