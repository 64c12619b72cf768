// The mail windows: the mailbox and reading windows filled by messages 62
// and 70, the writing window's sends in its four roles, the friend and
// saved-mail lists, and the saved-mail file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mail.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/tmox_maillists.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/hud_fixture.h"
#include "platform/files.h"
#include "support/data_root.h"
#include "support/scoped_value.h"
#include "text/charset.h"
#include "text/textmode.h"

using namespace zu;
using namespace zu::test;

namespace {

// SetUp gives the own role this id and SavedFile builds its path from it, so a mail that a window
// saves lands in the file the tests read back.
constexpr int32_t kOwnId = 1234;

// Fills the title up to its 30-byte field with blanks: 你好 is 4 bytes and gets 26 blanks. The title
// may have at most 30 bytes, since the unsigned subtraction would wrap above that and the string
// constructor would throw.
std::string Padded(const std::string &title) { return title + std::string(30 - title.size(), ' '); }

// Adds an "s" to the picture name while IsSimplifiedText answers yes, so the drawing test looks
// for the picture that belongs to the text mode in force.
std::string Key(const std::string &picture) { return IsSimplifiedText(false) ? picture + "s" : picture; }

// Builds one mailbox record: length byte, sender, read flag and the 30-byte title. For 阿飞 that
// makes 1 + 4 + 1 + 30 = 36 bytes. Records follow each other without a count in front.
std::string BoxEntry(const std::string &sender, int read, const std::string &title) {
  return U8(static_cast<uint8_t>(sender.size())) + sender + U8(static_cast<uint8_t>(read)) + Padded(title);
}

// The length byte after the sender covers title and body together, so the 8-byte body 第一封信 gives
// 38. A value of m from 0 up replaces that byte alone and leaves the text as it is, which makes
// records whose length is wrong.
std::string MailEntry(const std::string &sender, const std::string &title, const std::string &body, int m = -1) {
  return U8(static_cast<uint8_t>(sender.size())) + sender +
         U8(static_cast<uint8_t>(m >= 0 ? m : static_cast<int>(30 + body.size()))) + Padded(title) + body;
}

// The tests reach the windows through global pointers that outlive a single test, which is why
// TearDown frees them and runs the queue each time.
class MailTest : public HudTest {
protected:
  // As a member it is constructed before SetUp runs, so its folder can be used there, and it goes
  // away only after TearDown.
  TestDataRoot root;

  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kOwnId);
    ForceDirectories(root.Folder() + "prlfile");
  }
  // Closing leaves work in the queue, so the windows are freed first, the queue is run next, and
  // the base fixture is taken down last.
  void TearDown() override {
    FreeMailWindows();
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  Tzu_BirdButton &Bird() { return *bar().Bird; }
  // Runs the queued work once. A closed window's pointer is null at once, but data such as
  // Dul_MailBox is gone only after this call.
  void Frame() { mh().ProcessQueues(); }
  std::string SavedFile() const { return TDul_EditMailForm::SavedMailPath(kOwnId); }
  // Types a body into a writing window.
  static void Type(TDul_EditMailForm &w, const std::string &body) { w.Memo->SetText(body); }
  // The request's text without the date stamp's variable part.
  static std::string Unstamped(const std::string &request, std::size_t textStart) {
    // The text ends in a single blank, so the search starts two bytes before the end and finds the
    // last pair of blanks. With three blanks ahead of the date that pair begins at the second one,
    // and exactly one blank stays behind the body: "正文 ".
    const std::string text = request.substr(textStart);
    const std::size_t stamp = text.rfind("  ", text.size() - 2);
    return stamp == std::string::npos ? text : text.substr(0, stamp);
  }
};

// ---- the lists of message 62 and 70 ----

TEST_F(MailTest, MailboxRowsLabelsAndTheAllReadFlag) {
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 0, "你好") + BoxEntry("Lina", 1, "药方"));
  ASSERT_NE(Dul_ListMailForm, nullptr);
  const TDul_ListBox &list = *Dul_ListMailForm->MailList;
  ASSERT_EQ(list.Texts.size(), 2u);
  // A row is the state, the title's first 22 bytes, three blanks and the sender. Here the title's
  // 4 bytes are followed by 18 of its padding blanks.
  EXPECT_EQ(list.Texts[0], " 未读 " + Padded("你好").substr(0, 22) + "   阿飞");
  EXPECT_EQ(list.Texts[1].substr(0, 6), " 已读 ");
  EXPECT_EQ(Dul_ListMailForm->CountLabel->Caption, "2");
  EXPECT_EQ(Dul_ListMailForm->UnreadLabel->Caption, "1");
  // One unread mail among the two is enough to clear the bird's flag. Busy is 1 while the mailbox
  // is open.
  EXPECT_EQ(Bird().ReadFlag, 0);
  EXPECT_EQ(Bird().Busy, 1);

  // An empty message is a valid list of no mails: it clears the rows and both counters, and with
  // nothing unread the flag goes back to 1.
  zu_StageCtrl->OnMailList(std::string());
  EXPECT_TRUE(Dul_ListMailForm->MailList->Texts.empty());
  EXPECT_EQ(Dul_ListMailForm->CountLabel->Caption, "0");
  EXPECT_EQ(Dul_ListMailForm->UnreadLabel->Caption, "0");
  EXPECT_EQ(Bird().ReadFlag, 1);
}

// A row shows the title's first 22 bytes in whole characters: a character
// that the cut would halve gives way to a blank, so the sender's column
// stays where the other rows have it.
TEST_F(MailTest, AMailboxRowCutsTheTitleBetweenCharacters) {
  const std::string title = "a明日午时城外比武不见不散啊"; // 1 + 13 characters: 27 bytes
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 0, title));
  ASSERT_NE(Dul_ListMailForm, nullptr);
  const TDul_ListBox &list = *Dul_ListMailForm->MailList;
  ASSERT_EQ(list.Texts.size(), 1u);
  // After the one-byte "a" each character starts at an odd offset, so a cut at 22 bytes would
  // split the one at offsets 21 and 22. The row therefore keeps 21 bytes and adds a blank.
  EXPECT_EQ(list.Texts[0], " 未读 " + title.substr(0, 21) + " " + "   阿飞");
}

TEST_F(MailTest, AMailboxEntryCutShortIsKeptWithWhatWasRead) {
  // Set beforehand, so that the last check can tell whether the broken entry cleared it.
  Bird().ReadFlag = 1;
  Bird().Busy = 3; // the list alone, not the window that counts it
  // The second entry announces 5 bytes of sender but only 2 follow. The length stands in a literal
  // of its own because "\x05AB" would be read as one long hex escape.
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 1, "你好") + std::string("\x05") + "AB");
  ASSERT_EQ(Dul_MailBox->Count(), 2);
  EXPECT_EQ(Dul_MailBox->Mails[1].Sender, "AB");
  // The flag and the title lay beyond the end of the message, so they keep their empty values
  // while the entry itself still counts.
  EXPECT_EQ(Dul_MailBox->Mails[1].ReadFlag, 0);
  EXPECT_EQ(Dul_MailBox->Mails[1].Title, "");
  // Without its flag the entry does not count as unread mail.
  EXPECT_EQ(Bird().ReadFlag, 1);
}

TEST_F(MailTest, TheMailboxStaysClosedWhileAMailIsReadButItsListIsReplaced) {
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 0, "一"));
  // State 2 is the one the reading window sets. Setting it by hand spares the test from opening
  // that window.
  Bird().Busy = 2;
  // The new message replaces Dul_MailBox, which then holds two mails, but the window is not filled
  // again and still shows the single row of the first message.
  zu_StageCtrl->OnMailList(BoxEntry("Lina", 1, "二") + BoxEntry("Lina", 1, "三"));
  EXPECT_EQ(Dul_MailBox->Count(), 2);
  EXPECT_EQ(Dul_ListMailForm->MailList->Texts.size(), 1u);
  EXPECT_EQ(Bird().Busy, 2);
}

TEST_F(MailTest, ReadMailMessagesThatHoldNoWholeMailShowNothing) {
  zu_StageCtrl->OnMailText(std::string());
  EXPECT_EQ(Dul_ReadMailForm, nullptr);
  // A length below the title's own 30 bytes is refused.
  zu_StageCtrl->OnMailText(MailEntry("阿飞", "一", "", 29));
  EXPECT_EQ(Dul_ReadMailForm, nullptr);

  // The second record's length of 29 is below the title's 30 bytes, so reading stops there. The
  // whole record before it is kept and shown.
  zu_StageCtrl->OnMailText(MailEntry("阿飞", "一", "第一封信") + MailEntry("Lina", "二", "x", 29));
  ASSERT_NE(Dul_ReadMailForm, nullptr);
  EXPECT_EQ(Dul_MailRead->Count(), 1);
  EXPECT_EQ(Dul_ReadMailForm->SenderLabel->Caption, "阿飞");
  // The body's line with its terminator: the whole text is shown.
  EXPECT_EQ(Dul_ReadMailForm->Memo->Lines.front(), "第一封信 ");
  EXPECT_EQ(Bird().Busy, 2);
}

// A blank at either end is swapped for a visible mark, while a blank inside the name stays. A
// single-byte blank becomes a line feed and the double-byte blank A1 40 becomes A1 B7, so the
// length does not change. A name ending in half a character comes back empty.
TEST_F(MailTest, TheSendersBlankEdgesAreMadeVisible) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {" AB", "\nAB"},
      {"AB ", "AB\n"},
      {"A B", "A B"},
      {"阿\xA1\x40", "阿\xA1\xB7"}, // a double-byte blank of the table at the end
      {"\xA1\x40阿", "\xA1\xB7阿"},
      {"阿\xB0", ""}, // a lead byte without its second byte
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TDul_ReadMailForm::MarkNameEdges(c.name), c.shown);
  }
}

// ---- the mailbox's buttons ----

TEST_F(MailTest, DeletingSendsTheMarkedRowsAndKeepsTheOthers) {
  zu_StageCtrl->OnMailList(BoxEntry("A", 1, "0") + BoxEntry("B", 1, "1") + BoxEntry("C", 1, "2"));
  TDul_ListMailForm &box = *Dul_ListMailForm;
  // Throws away what opening the mailbox may have queued, so the next check sees the requests of
  // the button alone.
  TakeQueued();
  box.DeleteClick();
  // The letter B is byte 66, the message number. With no row marked the request goes out without
  // row numbers, and the list stays as it was.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"B"});
  EXPECT_EQ(Dul_MailBox->Count(), 3);

  box.MailList->Marks[0] = "1";
  box.MailList->Marks[2] = "1";
  box.DeleteClick();
  // The rows follow the message number as zero-based bytes, one for each marked row.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({66, 0, 2})});
  ASSERT_EQ(Dul_MailBox->Count(), 1);
  EXPECT_EQ(Dul_MailBox->Mails[0].Sender, "B");
  // The marks shrink along with the mails. The remaining row is B with its own cleared mark, not
  // one left over from a deleted neighbour.
  EXPECT_EQ(box.MailList->Marks, std::vector<std::string>{"0"});
}

TEST_F(MailTest, RowsPastTheOneByteLimitAreNotSentForDeletion) {
  std::string payload;
  for (int i = 0; i < 258; ++i)
    payload += BoxEntry("A", 1, "t");
  zu_StageCtrl->OnMailList(payload);
  TDul_ListMailForm &box = *Dul_ListMailForm;
  // Row 255 is the last that fits the one-byte row number. Row 257 would wrap to 1 and name
  // another mail.
  box.MailList->Marks[255] = "1";
  box.MailList->Marks[257] = "1";
  TakeQueued();
  box.DeleteClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({66, 255})});
  // Only the row that was sent leaves the list: 258 - 1 = 257. Row 257 stays although it was
  // marked, so the list agrees with what the server was told.
  EXPECT_EQ(Dul_MailBox->Count(), 257);
}

TEST_F(MailTest, ReplyingFromTheMailboxNeedsAClickedRow) {
  // Fills the title field exactly, so there are no padding blanks and the cut made by the reply
  // prefix shows in the result.
  const std::string title30 = "abcdefghijklmnopqrstuvwxyz0123";
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 1, title30));
  // No row has been clicked yet, so there is no mail to answer and no window opens.
  Dul_ListMailForm->ReplyClick();
  EXPECT_EQ(Dul_EditMailForm, nullptr);
  Dul_ListMailForm->MailList->SelectedRow = 0;
  Dul_ListMailForm->ReplyClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "阿飞");
  // The prefix takes 3 of the 30 bytes, which leaves 27 for the old title: its last three
  // characters, 123, drop out.
  EXPECT_EQ(Dul_EditMailForm->TitleEditor->Text, "Re:" + title30.substr(0, 27));
  // Cancel in a window opened from the mailbox leaves the mailbox state.
  Dul_EditMailForm->CloseAndClear();
  EXPECT_EQ(Bird().Busy, 1);
}

TEST_F(MailTest, TheMailboxScrollsOneRowPastEight) {
  // Nine rows are one more than the window shows, so the first shown row can be 0 or 1 and nothing
  // else.
  std::string payload;
  for (int i = 0; i < 9; ++i)
    payload += BoxEntry("A", 1, "t");
  zu_StageCtrl->OnMailList(payload);
  TDul_ListMailForm &box = *Dul_ListMailForm;
  box.ScrollDown();
  // The second step has no row left to go to. The first shown row stays 1 and the thumb rests at
  // its lower end, 280, with 126 as the upper end.
  box.ScrollDown();
  EXPECT_EQ(box.MailList->FirstShownRow, 1);
  EXPECT_EQ(box.Thumb->Top, 280);
  box.ScrollUp();
  EXPECT_EQ(box.MailList->FirstShownRow, 0);
  EXPECT_EQ(box.Thumb->Top, 126);
}

TEST_F(MailTest, ClosingTheMailboxFreesItAndItsList) {
  zu_StageCtrl->OnMailList(BoxEntry("A", 1, "t"));
  Dul_ListMailForm->CloseClick();
  EXPECT_EQ(Dul_ListMailForm, nullptr);
  EXPECT_EQ(Bird().Busy, 0);
  // The window is gone at once, but its list lives until the queue has run, so the check on
  // Dul_MailBox has to come after this.
  Frame();
  EXPECT_EQ(Dul_MailBox, nullptr);
}

// ---- replies from the reading window ----

TEST_F(MailTest, AConfessionLetterIsAnsweredInTheLockedConfessionWindow) {
  zu_StageCtrl->OnMailText(MailEntry("阿飞", "情人节告白信", "我喜欢你"));
  TakeQueued();
  Dul_ReadMailForm->ReplyClick();
  // The click queues this request before a word of the answer has been written. The letter itself
  // goes out later, from the window's own send button.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 170, 1})});
  ASSERT_NE(Dul_LoveMailForm, nullptr);
  // The name and the title as the letter brought them, in either text mode:
  // the answer goes back to the writer, under the letter's own title.
  EXPECT_EQ(Dul_LoveMailForm->RecipientEditor->Text, "阿飞");
  EXPECT_FALSE(Dul_LoveMailForm->RecipientEditor->Editable);
  // The title's 12 bytes carry 18 padding blanks. After the cut to 27 bytes 15 of them remain, and
  // with the prefix the field is full again at 30.
  EXPECT_EQ(Dul_LoveMailForm->TitleEditor->Text, "Re:" + Padded("情人节告白信").substr(0, 27));
  EXPECT_FALSE(Dul_LoveMailForm->TitleEditor->Editable);
  EXPECT_EQ(Dul_ReadMailForm, nullptr);
}

TEST_F(MailTest, AReplyToTheCustomerServiceGoesOutAsAServiceMail) {
  zu_StageCtrl->OnMailText(MailEntry("客服中心GM", "回覆", "你好"));
  Dul_ReadMailForm->ReplyClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  // The mark is set when the reply opens and cleared once the mail is sent. While it stands,
  // SendClick uses the service request.
  EXPECT_EQ(zu_CommandForm->ServiceMail, 1);
  Type(*Dul_EditMailForm, "谢谢");
  TakeQueued();
  Dul_EditMailForm->SendClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({199, 3}));
  // The text starts right behind the two request bytes, as a service mail carries no recipient
  // block. The prefix and the title take 7 bytes and blanks fill the rest of the 30.
  EXPECT_EQ(Unstamped(sent[0], 2), Padded("Re:回覆") + "谢谢 ");
  EXPECT_EQ(zu_CommandForm->ServiceMail, 0);
}

// ---- sending ----

TEST_F(MailTest, SendingBuildsTheRecipientsAndTheText) {
  // The block starts with the number of names, and each name stands behind its own length byte.
  // Without the friend list the whole input is one name, commas included: "A,B" gives 1, 3, "A,B".
  // With it the commas separate: "AB,CD," gives 2, 2, "AB", 2, "CD". An empty title is sent as
  // 无标题.
  const struct {
    const char *name;
    bool friendList;
    std::string recipient, title, block, titleSent;
  } cases[] = {
      {"typed name", false, "阿飞", "信", BytesOf({1, 4}) + "阿飞", Padded("信")},
      {"typed with commas, one name", false, "A,B", "", BytesOf({1, 3}) + "A,B", Padded("无标题")},
      {"friend list names", true, "AB,CD,", "t", BytesOf({2, 2}) + "AB" + BytesOf({2}) + "CD", Padded("t")},
      // A name typed while the list had been opened is kept: the letter
      // would otherwise go to nobody.
      {"friend list, a typed name", true, "AB", "t", BytesOf({1, 2}) + "AB", Padded("t")},
      {"friend list, a name typed after the list's", true, "AB,C", "t", BytesOf({2, 2}) + "AB" + BytesOf({1}) + "C",
       Padded("t")},
      // Chinese names and title leave as typed (GBK) while simplified
      // characters are shown, not in their Big5 form.
      {"Chinese, as typed", true, "李逍遥,青松子,", "青松门", BytesOf({2, 6}) + "李逍遥" + BytesOf({6}) + "青松子",
       Padded("青松门")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    OpenMailFromBird();
    TDul_EditMailForm &w = *Dul_EditMailForm;
    // Both flags are set directly to the state that an opened friend list leaves, so the cases can
    // put names into the line without clicking rows.
    w.FromFriendList = c.friendList ? 1 : 0;
    w.AddOnSelect = c.friendList ? 1 : 0;
    w.RecipientEditor->SetText(c.recipient);
    w.TitleEditor->SetText(c.title);
    Type(w, "正文");
    TakeQueued();
    w.SendClick();
    const std::vector<std::string> sent = TakeQueued();
    ASSERT_EQ(sent.size(), 1u);
    const std::string head = BytesOf({55, 255}) + c.block;
    EXPECT_EQ(sent[0].substr(0, head.size()), head);
    EXPECT_EQ(Unstamped(sent[0], head.size()), c.titleSent + "正文 ");
    // Three blanks stand between the body and the date, one after it.
    EXPECT_EQ(sent[0].substr(head.size() + 30 + 4, 3), "   ");
    EXPECT_EQ(sent[0].back(), ' ');
    EXPECT_EQ(Dul_EditMailForm, nullptr);
    EXPECT_EQ(Bird().Busy, 0);
    // Finishes the closing of this case's window before the next case opens a new one.
    Frame();
  }
}

TEST_F(MailTest, EachRoleSendsItsOwnRequest) {
  OpenOrgWideMail();
  EXPECT_EQ(Dul_OrgMailForm->RecipientEditor->Text, "全组织人员");
  EXPECT_FALSE(Dul_OrgMailForm->RecipientEditor->Enabled);
  EXPECT_EQ(Bird().Busy, 3);
  Type(*Dul_OrgMailForm, "b");
  TakeQueued();
  Dul_OrgMailForm->SendClick();
  std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // A mail to the whole organisation starts with the byte "U" and goes straight on to the title.
  // The locked recipient text stays in the window and is not sent.
  EXPECT_EQ(Unstamped(sent[0], 0), "U" + Padded("无标题") + "b ");
  Frame();

  OpenSchoolWideMail();
  EXPECT_EQ(Dul_FactionMailForm->RecipientEditor->Text, "全门派人员");
  // Nothing has been typed here, and an empty body does not hold the mail back.
  Dul_FactionMailForm->SendClick();
  sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), BytesOf({161, 14}));
  Frame();

  // A posted confession letter needs the item and the money; refused, the
  // mail is still kept and the window closes.
  OpenConfessionMail();
  Dul_LoveMailForm->RecipientEditor->SetText("阿飞");
  Dul_LoveMailForm->SendClick();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "您的条件不符合，请参考月老的刊登告白教学。");
  EXPECT_EQ(Dul_LoveMailForm, nullptr);
  // The organisation mail, the school mail and the refused confession all went into the one file
  // of the own role, which makes three.
  EXPECT_EQ(TDul_EditMailForm::DecodeSavedMails(*ReadWholeFile(SavedFile())).size(), 3u);
}

TEST_F(MailTest, AnsweringALetterWithoutARecordedReplyTellsTheServerFirst) {
  OpenConfessionMail();
  TDul_EditMailForm &w = *Dul_LoveMailForm;
  w.RecipientEditor->SetText("阿飞");
  // This is the title a reply brings along. With it the window sends an answer, which is not held
  // back by the conditions that refused the posted letter in the test before.
  w.TitleEditor->SetText("Re:情人节告白信");
  TakeQueued();
  w.SendClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  // The order matters here: the notice is queued ahead of the mail, which then goes out as an
  // ordinary one to a single name.
  EXPECT_EQ(sent[0], BytesOf({49, 170, 2, 2}));
  EXPECT_EQ(sent[1].substr(0, 3), BytesOf({55, 255, 1}));
}

TEST_F(MailTest, CancelFromTheBirdResetsItsState) {
  OpenMailFromBird();
  EXPECT_EQ(Bird().Busy, 3);
  Dul_EditMailForm->CloseAndClear();
  // Opened from the bird there is no mailbox to return to, so the state goes to 0. The same cancel
  // leaves 1 when the window was opened from the mailbox.
  EXPECT_EQ(Bird().Busy, 0);
  EXPECT_EQ(Dul_EditMailForm, nullptr);
}

TEST_F(MailTest, TheServiceCommandLocksTheRecipientAndTheListButtons) {
  zu_CommandForm->RunCommand(8012); // the customer-service command
  ASSERT_NE(Dul_EditMailForm, nullptr);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "客服中心");
  EXPECT_FALSE(Dul_EditMailForm->RecipientEditor->Editable);
  // The friend list writes names into the recipient line, so a read-only editor alone would not
  // keep the service's name in place.
  EXPECT_FALSE(Dul_EditMailForm->FriendsButton->Enabled);
  EXPECT_FALSE(Dul_EditMailForm->SavedMailButton->Enabled);
  EXPECT_EQ(zu_CommandForm->ServiceMail, 1);
}

// ---- the friend list ----

TEST_F(MailTest, RemovingARecipientTakesItsWholeEntry) {
  // Names are compared as whole entries between commas. A plain search for AB would also hit the
  // start of ABCD and leave "CD,". The last case shows that a final entry without its comma is
  // found as well.
  const struct {
    std::string line, name, left;
  } cases[] = {
      {"ABCD,AB,", "AB", "ABCD,"}, {"AB,ABCD,", "AB", "ABCD,"}, {"ABCD,", "AB", "ABCD,"}, {"", "AB", ""},
      {"X,AB", "AB", "X,"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Tmox_FriListForm::RemoveRecipient(c.line, c.name), c.left);
  }
}

TEST_F(MailTest, FriendsToggleAsRecipientsAndTheEditorFollowsTheLine) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  zu_GameSet->friendNames = {"阿飞", "Lina"};
  OpenMailFromBird();
  Dul_EditMailForm->FriendsClick();
  ASSERT_NE(Mox_FriListForm, nullptr);
  // While the list is open its clicks alone change the line, so typing is turned off.
  EXPECT_FALSE(Dul_EditMailForm->RecipientEditor->Editable);
  Mox_FriListForm->RowClicked(0);
  Mox_FriListForm->RowClicked(1);
  // The friends' names are GBK, as the list draws them: the line holds them
  // as they stand (read as Big5, 阿飞 became other characters).
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "阿飞,Lina,");
  Mox_FriListForm->RowClicked(0);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "Lina,");
  // A name in the line keeps the editor read-only after the list closes.
  Mox_FriListForm->CloseAndFree();
  EXPECT_EQ(Mox_FriListForm, nullptr);
  EXPECT_FALSE(Dul_EditMailForm->RecipientEditor->Editable);
  Frame();

  // The second opening works the other way round: a first click removes.
  Dul_EditMailForm->FriendsClick();
  // The reopened list takes its state from the line, where Lina already stands. With the last name
  // gone the line is empty, and closing the list makes the editor writable again.
  Mox_FriListForm->RowClicked(1);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "");
  Mox_FriListForm->CloseAndFree();
  EXPECT_TRUE(Dul_EditMailForm->RecipientEditor->Editable);

  // The same name while traditional characters show.
  TextMode = 1;
  Dul_EditMailForm->FriendsClick();
  ASSERT_NE(Mox_FriListForm, nullptr);
  Mox_FriListForm->RowClicked(0);
  EXPECT_EQ(Dul_EditMailForm->RecipientEditor->Text, "阿飞,");
  Mox_FriListForm->CloseAndFree();
}

TEST_F(MailTest, ThirteenFriendsScrollByOneRow) {
  zu_GameSet->friendNames.clear();
  // One friend more than the twelve rows in view, so the list can move by a single row.
  for (int i = 0; i < 13; ++i)
    zu_GameSet->friendNames.push_back("F" + std::to_string(i));
  OpenMailFromBird();
  Dul_EditMailForm->FriendsClick();
  Tmox_FriListForm &list = *Mox_FriListForm;
  list.ScrollDown();
  list.ScrollDown();
  EXPECT_EQ(list.Top0, 1);
  EXPECT_EQ(list.Thumb->Top, 300);
  // Stands for a drag of the thumb to its upper end. ThumbMoved works out the first row from the
  // thumb's position, the reverse of what ScrollDown does.
  list.Thumb->Top = 189;
  list.ThumbMoved();
  EXPECT_EQ(list.Top0, 0);
}

// ---- the saved mails ----

TEST_F(MailTest, ScramblingTwiceGivesTheTextBack) {
  const std::string text = "第一封信, plain and 中文";
  // Without this check a function that returns its input unchanged would pass the next one too.
  EXPECT_NE(TDul_EditMailForm::ScrambleText(text), text);
  EXPECT_EQ(TDul_EditMailForm::ScrambleText(TDul_EditMailForm::ScrambleText(text)), text);
  EXPECT_EQ(TDul_EditMailForm::ScrambleText(" ").size(), 1u);
}

TEST_F(MailTest, TheSavedFileKeepsTheLastTenMailsOwnerOnly) {
  // A file under the old path, holding only an empty count. Saving a mail has to remove it.
  WriteWholeFile(TDul_EditMailForm::OldSavedMailPath(kOwnId), std::string(2, '\0'));
  TDul_EditMailForm::SaveMail(kOwnId, Padded("无标题"), "");
  EXPECT_FALSE(FileExists(TDul_EditMailForm::OldSavedMailPath(kOwnId)));
  // Two bytes of count and one record of 512 bytes. Records have a fixed size, so even an empty
  // mail takes all of it.
  EXPECT_EQ(FileSize(SavedFile()), 2 + 512);
  struct stat st {};
  // The system's own stat needs the resolved path. The helpers used around it are given the path
  // as it stands.
  ASSERT_EQ(stat(ResolvePath(SavedFile()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::vector<TDul_EditMailForm::TSavedMail> mails = TDul_EditMailForm::DecodeSavedMails(*ReadWholeFile(SavedFile()));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Title, Padded("无标题"));
  // The title is stored as plain text and the body scrambled. An empty body is saved as one blank.
  EXPECT_EQ(mails[0].Body, TDul_EditMailForm::ScrambleText(" "));

  // With the mail saved above this makes eleven. The oldest, 无标题, falls out, and the file ends at
  // 2 + 10 * 512 = 5122 bytes.
  for (int i = 1; i <= 10; ++i)
    TDul_EditMailForm::SaveMail(kOwnId, Padded("t" + std::to_string(i)), "b" + std::to_string(i));
  EXPECT_EQ(FileSize(SavedFile()), 5122);
  mails = TDul_EditMailForm::DecodeSavedMails(*ReadWholeFile(SavedFile()));
  ASSERT_EQ(mails.size(), 10u);
  EXPECT_EQ(mails.front().Title, Padded("t1"));
  EXPECT_EQ(TDul_EditMailForm::ScrambleText(mails.back().Body), "b10 ");
}

TEST_F(MailTest, ASavedFileIsReadOnlyAsFarAsItHoldsWholeRecords) {
  const std::vector<TDul_EditMailForm::TSavedMail> three = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
  const std::string file = TDul_EditMailForm::EncodeSavedMails(three);
  // The first two bytes are the count, so each case puts its own count in front of file.substr(2).
  // Neither the count nor the limit of ten is taken beyond the whole records present: 3 + 9 blank
  // records under a count of 65535 give 10, and one missing byte costs the third record.
  const struct {
    const char *name;
    std::string bytes;
    std::size_t mails;
  } cases[] = {
      {"whole", file, 3},
      {"count above the records", BytesOf({9, 0}) + file.substr(2), 3},
      {"count above ten", BytesOf({0xFF, 0xFF}) + file.substr(2) + std::string(512 * 9, '\0'), 10},
      {"last record cut", file.substr(0, file.size() - 1), 2},
      {"no count", "", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TDul_EditMailForm::DecodeSavedMails(c.bytes).size(), c.mails);
  }
}

TEST_F(MailTest, ASavedMailsBodyIsCopiedIntoTheWritingWindow) {
  TDul_EditMailForm::SaveMail(kOwnId, Padded("旧信"), "旧的正文");
  OpenMailFromBird();
  TDul_EditMailForm &w = *Dul_EditMailForm;
  w.TitleEditor->SetText("新");
  Type(w, "新的");
  w.SavedMailClick();
  ASSERT_NE(Mox_MailListForm, nullptr);
  // The index of the last mail, counted from zero, so one saved mail gives 0.
  EXPECT_EQ(Mox_MailListForm->LastIndex, 0);
  EXPECT_EQ(w.SavedListShown, 1);
  Mox_MailListForm->RowClicked(0);
  // The saved body replaces what was typed and is not added to it. The title of the new mail
  // stays.
  EXPECT_EQ(w.Memo->Lines.front(), "旧的正文 ");
  EXPECT_EQ(w.TitleEditor->Text, "新");
  Mox_MailListForm->CloseAndFree();
  EXPECT_EQ(w.SavedListShown, 0);
}

TEST_F(MailTest, TheMailboxAndTheWritingWindowDrawTheirPictures) {
  zu_StageCtrl->OnMailList(BoxEntry("阿飞", 0, "你好"));
  OpenMailFromBird();
  // Forgets whatever opening the windows may have painted, so the pictures found below come from
  // the one PaintAll.
  canvas.Clear();
  mh().PaintAll();
  auto drawn = [&](const char *name) {
    // Pictures are recorded by index, so the name is looked up first. A name the canvas does not
    // know makes at() throw, and the test fails there.
    const int32_t index = canvas.names.at(name);
    return std::any_of(canvas.pictures.begin(), canvas.pictures.end(),
                       [&](const PictureCall &p) { return p.index == index; });
  };
  EXPECT_TRUE(drawn(Key("bok015").c_str()));
  EXPECT_TRUE(drawn(Key("bok006").c_str()));
  EXPECT_TRUE(drawn("rea002"));
}

} // namespace
