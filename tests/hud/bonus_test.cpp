// The multi-purpose choice window: the item-class actions (place, drop,
// recycle, count), the gift boxes, the promotion codes and the referral
// prompts, driven by clicks on its rows and by the answers of its prompts.
#include "items/windows/trav_bonus.h"

#include "hud/dialogs/tzu_dialogs.h"
#include "items/items_fixture.h"
#include "shell/stage/zu_stage.h"
#include "world/map/zu_gditem.h"

namespace zu::test {
namespace {

// Drives the choice window through the global Rav_Bonus and checks the queued messages, chat lines
// and prompt texts that result. A test opens the window, clicks a row, answers the number or
// question prompt registered in SetUp, and reads what was sent with TakeQueued. Closing is
// deferred: Rav_Bonus becomes null once ProcessQueues has run. An opener does nothing while a
// window exists, so tests process the queues before they open another.
class BonusTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
  }
  void TearDown() override {
    if (Rav_Bonus) {
      mh().SetModal(false, Rav_Bonus);
      mh().UnregisterForm(Rav_Bonus);
      delete Rav_Bonus;
    }
    mh().ProcessQueues();
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{zu_OKCancelForm, zu_TextInputForm}) {
      mh().SetModal(false, w);
      mh().UnregisterForm(w);
      delete w;
    }
    zu_OKCancelForm = nullptr;
    zu_TextInputForm = nullptr;
    zu_SceneCtrl.reset();
    ItemsTest::TearDown();
  }
  // The item-class window for `count` copies of an item in a bag, as a
  // double click on its cell opens it.
  void OpenFor(uint16_t id, int32_t bag, int32_t count) {
    Form().CurrentItemId = id;
    Form().CurrentBag = static_cast<uint8_t>(bag);
    Form().CurrentCount = count;
    // The opening text joins the item name and its range with #@#, so 25 copies give (1..25),
    // which the drop prompt repeats at its end.
    OpenBonusWindow(4, ItemRecordOf(id).name() + "#@#(1.." + std::to_string(count) + ")");
    ASSERT_NE(Rav_Bonus, nullptr);
  }
  // A click in the middle of row i (1-based).
  void ClickRow(int32_t i) {
    const TRav_Bonus &w = *Rav_Bonus;
    // Mode 4 rows are 25 pixels apart, the others 40. Row 2 in mode 4 is pressed at Top + 58, row
    // 1 in mode 5 at Top + 88.
    const int32_t y = w.Mode == 4 ? 25 * i : 40 + 40 * i;
    Rav_Bonus->LeftDown(0, w.Left + 100, w.Top + y + 8);
  }
  void AnswerNumber(int32_t n) {
    zu_TextInputForm->Editor->Text = std::to_string(n);
    zu_TextInputForm->ConfirmPrompt();
  }
};

TEST_F(BonusTest, ItemClassWindowReadsTheCountAndCountsInTheChat) {
  Item(28101, "止血散");
  OpenFor(28101, 3, 25);
  EXPECT_EQ(Rav_Bonus->CountText, "25");
  EXPECT_EQ(Rav_Bonus->Prompts[1], "请输入要丢弃「止血散」物品的数量(1..25)");
  ClickRow(4);
  ASSERT_FALSE(zu_NoteForm->chatLines.empty());
  EXPECT_EQ(zu_NoteForm->chatLines.back().text, "您身上目前有「25」个「止血散」");
  mh().ProcessQueues();
  EXPECT_EQ(Rav_Bonus, nullptr);
}

TEST_F(BonusTest, DroppingCapsAtFiftyAndAtTheAvailableCount) {
  for (int32_t i = 0; i < 12; ++i)
    Put(3, i, 28101, 1);
  OpenFor(28101, 3, 12);
  ClickRow(2);
  ASSERT_TRUE(zu_TextInputForm->Visible);
  AnswerNumber(60);
  // 60 exceeds the limit of 50 and is refused outright; the 30 below passes that limit and is cut
  // to the 12 copies in the bag.
  EXPECT_EQ(LastLine(), "一次最多只能丢弃50个");
  EXPECT_TRUE(TakeQueued().empty());
  mh().ProcessQueues();
  OpenFor(28101, 3, 12);
  ClickRow(2);
  AnswerNumber(30);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 13);
  // One type byte, then nine bytes for each of the 12 copies: 109 bytes.
  EXPECT_EQ(sent[0].size(), 1u + 12u * 9u);
}

TEST_F(BonusTest, RecyclingGroupsEqualEntries) {
  Item(28101, "止血散");
  for (int32_t i = 0; i < 5; ++i)
    Put(3, i, 28101, i < 3 ? 0 : 1);
  OpenFor(28101, 3, 5);
  ClickRow(3);
  AnswerNumber(5);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要系统回收「止血散」物品5个");
  zu_OKCancelForm->Confirm();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // Two leading bytes, then seven per group: 28101 as C5 6D, the value that separates the groups,
  // and a two-byte count. Three copies put with 0 and two put with 1 give counts 3 and 2. The
  // literal holds zero bytes, hence the explicit length.
  const std::string expected("\x99#\xC5\x6D\x00\x00\x00\x03\x00\xC5\x6D\x01\x00\x00\x02\x00", 16);
  EXPECT_EQ(sent[0], expected);
  // The copies leave the bag without waiting for a server reply.
  EXPECT_EQ(Role().CountItem(28101), 0);
}

TEST_F(BonusTest, ItemsThatCannotBeDropped) {
  Item(28101).setU8(176, 4);
  Put(3, 0, 28101);
  OpenFor(28101, 3, 1);
  ClickRow(2);
  EXPECT_EQ(LastLine(), "此物品无法丢弃");
  EXPECT_FALSE(zu_TextInputForm->Visible);
  zu_StageCtrl->matchFlag = 1;
  mh().ProcessQueues();
  OpenFor(28101, 3, 1);
  // The item still carries the value that refused the drop, yet during a match the match line is
  // what appears.
  ClickRow(3);
  EXPECT_EQ(LastLine(), "比赛中无法丢弃物品");
}

TEST_F(BonusTest, GiftBoxesSendThePickedRow) {
  struct Case {
    uint8_t mode;
    int32_t row;
    std::string sent;
  };
  // The second byte is 95 plus the mode. The third is not always the row: row 1 of mode 6 sends 3.
  for (const Case &c : {Case{5, 4, std::string("\x98\x64\x04", 3)}, Case{6, 1, std::string("\x98\x65\x03", 3)},
                        Case{7, 2, std::string("\x98\x66\x02", 3)}}) {
    OpenBonusWindow(c.mode, "");
    ASSERT_NE(Rav_Bonus, nullptr);
    EXPECT_EQ(Rav_Bonus->Width, 295);
    ClickRow(c.row);
    EXPECT_NE(zu_OKCancelForm->Question.find("确定要换『"), std::string::npos);
    // Cancelling leaves the window open, so the same row can be picked again.
    zu_OKCancelForm->Cancel();
    EXPECT_TRUE(TakeQueued().empty());
    ClickRow(c.row);
    zu_OKCancelForm->Confirm();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{c.sent}) << int(c.mode);
    mh().ProcessQueues();
    EXPECT_EQ(Rav_Bonus, nullptr);
  }
}

TEST_F(BonusTest, CodesAndRowsAreDrawn) {
  OpenBonusWindow(3, "ABCDEFGHIJ" + std::string("青山依旧在几度夕阳红"));
  EXPECT_EQ(Rav_Bonus->Top, 10);
  EXPECT_EQ(Rav_Bonus->Code, "ABCDEFGHIJ");
  EXPECT_EQ(Rav_Bonus->PassPhrase, "青山依旧在几度夕阳红");
  canvas.texts.clear();
  Rav_Bonus->Paint();
  ASSERT_EQ(canvas.texts.size(), 4u);
  EXPECT_EQ(canvas.texts[2].text, "ABCDEFGHIJ");
  EXPECT_EQ(canvas.texts[2].fontColor, 0xF800);
  // A second opener while the window exists opens nothing.
  OpenBonusWindow(5, "");
  EXPECT_EQ(Rav_Bonus->Mode, 3);
}

TEST_F(BonusTest, ReferralAccount) {
  struct Case {
    const char *text;
    const char *line; // nullptr: sent
  };
  // In order: nine characters, a letter among the digits, a wrong prefix, the player's own
  // account, and a valid one. The lower-case ly is accepted as a prefix, since that case gets as
  // far as the own-account check.
  for (const Case &c :
       {Case{"LY1234567", "请填完整十码"}, Case{"LY1234a678", "请正确输入帐号"}, Case{"QQ12345678", "请正确输入帐号"},
        Case{"ly00004242", "介绍人不能是自己"}, Case{"LY12345678", nullptr}}) {
    OpenReferralPrompt(20);
    ASSERT_NE(Rav_Bonus, nullptr);
    EXPECT_FALSE(Rav_Bonus->Visible);
    note.systemLines.clear();
    zu_TextInputForm->Editor->Text = c.text;
    zu_TextInputForm->ConfirmPrompt();
    const std::vector<std::string> sent = TakeQueued();
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line) << c.text;
      EXPECT_TRUE(sent.empty());
    } else {
      // The digits after LY travel as a little-endian 32-bit number: 12345678 is 0x00BC614E.
      EXPECT_EQ(sent, std::vector<std::string>{std::string("\x8A\x10\x4E\x61\xBC\x00", 6)});
    }
    mh().ProcessQueues();
    EXPECT_EQ(Rav_Bonus, nullptr);
  }
}

TEST_F(BonusTest, ReferralNameIsConfirmedOrGivenUp) {
  OpenReferralPrompt(21);
  zu_TextInputForm->Editor->Text = "张三";
  zu_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定推荐「张三」？");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x31\x3C") + "张三"});
}

TEST_F(BonusTest, AmountEditorTakesDigitsOnly) {
  auto *form = new Tzu_Form();
  auto *editor = new TRav_Editor(form);
  editor->KeyPress('a');
  EXPECT_EQ(editor->Text, "");
  EXPECT_EQ(editor->Value, 0);
  editor->KeyPress('4');
  editor->KeyPress('2');
  EXPECT_EQ(editor->Value, 42);
  delete form;
}

} // namespace
} // namespace zu::test
