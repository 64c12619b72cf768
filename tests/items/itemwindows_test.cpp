// The offline self-study window, the quiz banner and the inner-elixir
// window: their checks, prompts, requests, the server's messages that open
// and fill them, and what they draw.
#include <gtest/gtest.h>

#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "features/growth/tqi_kfmanager.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/tzu_cardbutton.h"
#include "items/items_fixture.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_normalform.h"
#include "support/payload.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

// Drives THob_NormalForm, as quiz banner, tip, suit preview and elixir window, and
// THob_LogoutStudy through server messages, direct calls and mouse input. A message runs through
// the table's handlers into the global window pointers and the ElixirBytes state; the tests then
// read window fields, queued requests, system lines or recorded canvas calls. SetUp has to
// register the handlers and both prompt forms before a message or a button can use them.
// TakeQueued empties the queue it reads, so a test drops a window's opening request before it
// checks a later one. LogoutStudyTest adds a school, arts and skills to the same base.
class ItemWindowsTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    RegisterAllHandlerFamilies(table);
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
    QI_KFManager = std::make_unique<TQI_KFManager>();
    // The elixir state is global and stays when no window is open, so it is zeroed here; a level
    // left by one test would otherwise show up in the next.
    ElixirBytes().fill(0);
  }
  void TearDown() override {
    // The windows are freed and the queues processed while the manager and the two prompt forms
    // still exist.
    FreeNormalForm();
    FreeLogoutStudy();
    mh().ProcessQueues();
    QI_KFManager.reset();
    // Each form is unregistered before its delete, so mh() keeps no pointer to freed memory; the
    // globals are set to null for the same reason.
    for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{zu_TextInputForm, zu_OKCancelForm}) {
      mh().UnregisterForm(w);
      delete w;
    }
    zu_TextInputForm = nullptr;
    zu_OKCancelForm = nullptr;
    ItemsTest::TearDown();
  }

  // Takes the same route as a message from the server. The first byte of p picks the subject: 66
  // for the quiz, 69 for the elixir, 61 for self-study.
  void Receive189(const std::string &p) { table.Dispatch(*zu_StageCtrl, 189, p); }

  // An elixir state: element, level value, bonus, elixir value, gathered,
  // strengthening level.
  void SetElixir(int element, int level, int bonus, int32_t value, int gathered, int strengthen) {
    // The 29 bytes follow the codes 69 and 2, and their offsets are those of ElixirBytes: the
    // strengthening level put at 17 here is read back as ElixirBytes()[17]. Numbers are little
    // endian, so level 950 goes out as B6 03. Bytes not set below stay zero.
    std::string s(29, '\0');
    s[4] = static_cast<char>(element);
    SetU16LE(&s[5], static_cast<uint16_t>(level));
    s[7] = static_cast<char>(bonus);
    SetU32LE(&s[8], static_cast<uint32_t>(value));
    s[12] = static_cast<char>(gathered);
    s[17] = static_cast<char>(strengthen);
    Receive189(BytesOf({69, 2}) + s);
  }

  // Gives the lines in window order, so a test can compare the whole list at once. Hob_NormalForm
  // is read without a null check and has to be open.
  std::vector<std::string> InfoTexts() const {
    std::vector<std::string> out;
    for (const auto &l : Hob_NormalForm->InfoLines)
      out.push_back(l.Text);
    return out;
  }

  TMessageTable table;
};

// ---- quiz banner ----

TEST_F(ItemWindowsTest, QuizQuestionShowsTitleBonusRewardAndCountdown) {
  // After 66 come the question number 7, a zero byte, the bonus flag 1 and then the question's
  // text.
  Receive189(BytesOf({66, 7, 0, 1}) + "天下第一剑?");
  ASSERT_NE(Hob_NormalForm, nullptr);
  THob_NormalForm &w = *Hob_NormalForm;
  EXPECT_EQ(w.Mode, 1);
  EXPECT_TRUE(w.Visible);
  EXPECT_FALSE(w.CloseButton->Visible);
  EXPECT_EQ(mh().ModalForm, nullptr); // the banner takes no modal lock
  EXPECT_EQ(w.TitleLine.Text, "第7题");
  EXPECT_EQ(w.BonusOn, 1);
  EXPECT_EQ(w.BonusLine.Text, "(奖励加倍)");
  // The bonus follows the title: five columns of eight pixels (two wide characters and a digit)
  // and a gap of 17 give 57.
  EXPECT_EQ(w.BonusLine.X, 8 * 5 + 17);
  EXPECT_EQ(w.RewardLine.Text, "名声:20 江湖历练:20");
  // The reward is placed from its right end: X plus eight pixels a byte comes to 470.
  EXPECT_EQ(w.RewardLine.X + 8 * static_cast<int32_t>(w.RewardLine.Text.size()), 470);
  EXPECT_EQ(w.TextLine.Text, "Q:天下第一剑?");
  EXPECT_EQ(w.CountdownLine.Text, "倒数5");
}

TEST_F(ItemWindowsTest, QuizRewardsByQuestionNumber) {
  // The cases sit at the steps of the reward: 25 still pays 60 while 26 pays 100, 30 is the last
  // with a reward, and 0 and 31 lie outside and give an empty text.
  const std::pair<int, const char *> cases[] = {{1, "名声:20 江湖历练:20"},
                                                {11, "名声:40 江湖历练:40"},
                                                {25, "名声:60 江湖历练:60"},
                                                {26, "名声:100 江湖历练:100"},
                                                {29, "名声:160 江湖历练:160"},
                                                {30, "名声:200 江湖历练:200"},
                                                {31, ""},
                                                {0, ""}};
  for (const auto &[n, text] : cases)
    EXPECT_EQ(THob_NormalForm::RewardText(n), text) << n;
  // Question 31 has its title and no reward; without the flag no bonus.
  Receive189(BytesOf({66, 31, 0, 0}) + "?");
  EXPECT_EQ(Hob_NormalForm->TitleLine.Text, "第31题");
  EXPECT_EQ(Hob_NormalForm->BonusOn, 0);
  EXPECT_EQ(Hob_NormalForm->RewardLine.Text, "");
}

TEST_F(ItemWindowsTest, QuestionWrapsByItsLineCount) {
  // One line of the large font leaves two lines of room: 456 + 24.
  THob_NormalForm w(1);
  // A window built directly, without the global pointer, is enough here because SetTextLine works
  // on the line passed to it.
  w.SetTextLine(w.TextLine, "Q:short", 12, 32, 456, 30, 0x0841, 2);
  EXPECT_EQ(w.TextLine.Lines, 1);
  EXPECT_EQ(w.TextLine.Width + w.TextLine.Extra, 480);
  // Eighty characters take three lines and leave no room: 456 + 0. Together with the case above
  // that is 12 pixels of Extra for each free line.
  w.SetTextLine(w.TextLine, std::string(80, 'x'), 12, 32, 456, 30, 0x0841, 2);
  EXPECT_EQ(w.TextLine.Lines, 3);
  EXPECT_EQ(w.TextLine.Width + w.TextLine.Extra, 456);
  // A zero width counts as one line instead of dividing by zero.
  w.SetTextLine(w.TextLine, "x", 0, 0, 0, 10, 0, 0);
  EXPECT_EQ(w.TextLine.Lines, 1);
}

TEST_F(ItemWindowsTest, CountdownFollowsElapsedSecondsAndClosesAtZero) {
  Receive189(BytesOf({66, 1, 0, 0}) + "a");
  // A frame runs before the clock jumps, so the 2.5 seconds are counted on a banner that is
  // already ticking: 5 - 2 = 3.
  Frame();
  Advance(2500); // a stall of 2.5 s lowers it by 2
  Frame();
  ASSERT_NE(Hob_NormalForm, nullptr);
  EXPECT_EQ(Hob_NormalForm->Countdown, 3);
  // A second question within the five seconds restarts at 5.
  THob_NormalForm *first = Hob_NormalForm;
  Receive189(BytesOf({66, 2, 0, 0}) + "b");
  // The second question gets a new window; the first is not refilled.
  EXPECT_NE(Hob_NormalForm, first);
  EXPECT_EQ(Hob_NormalForm->Countdown, 5);
  Frame();
  // Each step is just over a second and lowers the countdown by one, so the fifth takes it from 1
  // to 0 and the window frees itself.
  for (int i = 0; i < 5; ++i) {
    Advance(1001);
    Frame();
  }
  EXPECT_EQ(Hob_NormalForm, nullptr);
  // The canvas is emptied first, because it still holds the question's text from the frames before
  // the close.
  canvas.Clear();
  Frame();
  for (const auto &t : canvas.texts)
    EXPECT_NE(t.text, "Q:b");
}

TEST_F(ItemWindowsTest, TipWindowAndEmptyTip) {
  OpenTipWindow("一条提示");
  ASSERT_NE(Hob_NormalForm, nullptr);
  EXPECT_EQ(Hob_NormalForm->Mode, 0);
  // Unlike the quiz banner, a tip takes the modal lock.
  EXPECT_EQ(mh().ModalForm, Hob_NormalForm);
  EXPECT_EQ(Hob_NormalForm->TextLine.Width, 282);
  EXPECT_EQ(Hob_NormalForm->TextLine.LineHeight + Hob_NormalForm->TextLine.Extra, 25);
  // An empty tip closes the open window and opens nothing.
  OpenTipWindow("");
  EXPECT_EQ(Hob_NormalForm, nullptr);
}

TEST_F(ItemWindowsTest, SuitPreviewFillsTheKnownPieces) {
  // Byte 173 of the item record is what the preview shows as the cell's Count.
  Item(34727).setU8(173, 0x2A);
  Item(34826);
  OpenSuitPreview(1);
  ASSERT_NE(Hob_NormalForm, nullptr);
  EXPECT_EQ(Hob_NormalForm->Cells[0]->Picture, 34727);
  EXPECT_EQ(Hob_NormalForm->Cells[0]->Count, 0x2A);
  EXPECT_TRUE(Hob_NormalForm->Cells[7]->Empty); // 34787 has no record
  OpenSuitPreview(3);
  // Cell 7 was empty for suit 1; suit 3 puts another item there, and that one has a record.
  EXPECT_EQ(Hob_NormalForm->Cells[7]->Picture, 34826);
  OpenSuitPreview(4); // out of range: the window stays empty
  EXPECT_TRUE(Hob_NormalForm->Cells[0]->Empty);
}

// ---- inner elixir ----

TEST_F(ItemWindowsTest, ElixirItemOpensModeByTheAidAndAsksForTheState) {
  ASSERT_TRUE(OpenElixirWindow());
  EXPECT_EQ(Hob_NormalForm->Mode, 3);
  EXPECT_EQ(Hob_NormalForm->Buttons.size(), 4u);
  // Opening asks the server for the state with 49, 175, 2; the lines are filled when the answer
  // 69, 2 arrives.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 175, 2})});
  EXPECT_EQ(mh().ModalForm, Hob_NormalForm);
  // The aid is looked at on opening, so the window has to be opened again to change from mode 3 to
  // mode 4.
  Form().HasStrengthenAid = true;
  ASSERT_TRUE(OpenElixirWindow());
  EXPECT_EQ(Hob_NormalForm->Mode, 4);
  EXPECT_EQ(Hob_NormalForm->Buttons.size(), 6u);
  // On the contest server nothing happens.
  zu_Commute->contestConnected = 1;
  // Drops the request of the second opening, so that the empty queue below speaks for the refused
  // one alone.
  TakeQueued();
  EXPECT_FALSE(OpenElixirWindow());
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ItemWindowsTest, StateMessageFillsTheLines) {
  ASSERT_TRUE(OpenElixirWindow());
  // Level 950 reads as level 9 and 50%: the hundreds are the level and the rest is the progress to
  // the next.
  SetElixir(2, 950, 59, 4990000, 0, 0);
  EXPECT_EQ(InfoTexts(),
            (std::vector<std::string>{"内丹属性:木", "内丹等级:9级50%", "内丹效果:增加攻击威力59%", "内丹值:4990000"}));
  EXPECT_EQ(Hob_NormalForm->Cells[0]->Picture, 37310);
  EXPECT_EQ(Hob_NormalForm->InfoLines[1].Y, Hob_NormalForm->Top + 85);
  // Out-of-range element and strengthening level count as 0.
  Form().HasStrengthenAid = true;
  ASSERT_TRUE(OpenElixirWindow());
  SetElixir(9, 100, 0, 0, 0, 13);
  const auto full = InfoTexts();
  // Checked with ASSERT because the indexes up to 5 below would run past a shorter list; mode 4
  // has six lines where mode 3 has four.
  ASSERT_EQ(full.size(), 6u);
  EXPECT_EQ(full[0], "内丹属性:无");
  EXPECT_EQ(full[3], "增加攻0");
  EXPECT_EQ(full[5], "");
  EXPECT_TRUE(Hob_NormalForm->Cells[0]->Empty);
}

TEST_F(ItemWindowsTest, LevelUpdateRecomputesTheBonusOnlyWhileVisible) {
  SetElixir(1, 100, 11, 0, 0, 0);
  // The level is little endian: 20 03 is 0x0320 = 800. It is stored without a window, but the
  // bonus keeps the 11 it was given.
  Receive189(BytesOf({69, 3, 0x20, 0x03})); // 800, no window
  EXPECT_EQ(TElixirView(ElixirBytes()).LevelValue(), 800);
  EXPECT_EQ(TElixirView(ElixirBytes()).AttackBonus(), 11);
  ASSERT_TRUE(OpenElixirWindow());
  Receive189(BytesOf({69, 3, 0x20, 0x03}));
  // With the window open, the same message works the bonus out again: eight whole levels at six
  // each, plus five, is 53.
  EXPECT_EQ(TElixirView(ElixirBytes()).AttackBonus(), 8 * 6 + 5);
  EXPECT_EQ(InfoTexts()[2], "内丹效果:增加攻击威力53%");
  // The elixir value takes four bytes: 10 27 00 00 is 10000.
  Receive189(BytesOf({69, 4, 0x10, 0x27, 0, 0}));
  EXPECT_EQ(InfoTexts()[3], "内丹值:10000");
}

TEST_F(ItemWindowsTest, ResultMessagesShowTheirLinesAndAskAgain) {
  Receive189(BytesOf({69, 1, 1}));
  EXPECT_EQ(LastLine(), "获得一颗五行内丹");
  Receive189(BytesOf({69, 1, 2}));
  EXPECT_EQ(LastLine(), "选择失败");
  Receive189(BytesOf({69, 6, 1}));
  EXPECT_EQ(LastLine(), "转换成功");
  // A successful conversion asks for the state again. As this is the whole queue, the two answers
  // to the choice before it sent nothing.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 175, 2})});
  Receive189(BytesOf({69, 6, 0}));
  EXPECT_EQ(LastLine(), "转换失败");
  EXPECT_TRUE(TakeQueued().empty());
  // A strengthening level of 243 or more is stored as 0: twelve dark marks.
  Form().HasStrengthenAid = true;
  ASSERT_TRUE(OpenElixirWindow());
  Receive189(BytesOf({69, 8, 1, 243}));
  EXPECT_EQ(LastLine(), "强化成功");
  EXPECT_EQ(ElixirBytes()[17], 0);
  // A failed strengthening also carries a level, and it is stored just like that of a success.
  Receive189(BytesOf({69, 8, 0, 5}));
  EXPECT_EQ(LastLine(), "强化失败");
  EXPECT_EQ(TElixirView(ElixirBytes()).Strengthen(), 5);
  Receive189(BytesOf({69, 8, 1, 242}));
  EXPECT_EQ(TElixirView(ElixirBytes()).Strengthen(), 0); // beyond 12 counts as 0
  // Short messages change nothing.
  Receive189(BytesOf({69, 2, 1, 2}));
  Receive189(BytesOf({69}));
  EXPECT_EQ(TElixirView(ElixirBytes()).LevelValue(), 0);
}

TEST_F(ItemWindowsTest, StrengthenMarksFollowTheLevel) {
  Form().HasStrengthenAid = true;
  ASSERT_TRUE(OpenElixirWindow());
  SetElixir(3, 100, 0, 0, 0, 5);
  // Cleared so that the marks of one frame are counted; those of earlier frames would add to the
  // sum.
  canvas.Clear();
  Frame();
  const int32_t star = canvas.PictureIndex("Suit002");
  int lit = 0, dark = 0;
  // Lit and dark marks come from the same picture and differ in the source rectangle: Left 19 is a
  // lit one. Level 5 gives 5 lit and 12 - 5 = 7 dark.
  for (const auto &p : canvas.pictures)
    if (p.index == star)
      (p.src.Left == 19 ? lit : dark) += 1;
  EXPECT_EQ(lit, 5);
  EXPECT_EQ(dark, 7);
}

TEST_F(ItemWindowsTest, TrainAndStoreAmountsAreLimited) {
  ASSERT_TRUE(OpenElixirWindow());
  TakeQueued();
  THob_NormalForm &w = *Hob_NormalForm;
  // Training is paid from Attr41 and storing from LearningPoints, so the two limits below are 500
  // and 65000.
  Role().Attr41 = 500;
  Role().LearningPoints = 65000;
  struct Case {
    int level;
    int32_t value;
    bool train;
    int32_t answer;
    std::vector<std::string> sent;
  };
  // An amount the player can pay is cut to the room left. Level 950 with an answer of 100 sends
  // 1000 - 950 = 50; value 4990000 with 20000 sends 5000000 - 4990000 = 10000, or 10 27. An amount
  // beyond the points is not cut but refused, and nothing is queued. At level 1000 the request
  // goes out with 0.
  const Case cases[] = {
      {950, 0, true, 100, {BytesOf({49, 175, 3, 50, 0})}},
      {950, 0, true, 600, {}}, // more than the learning points
      {1000, 0, true, 10, {BytesOf({49, 175, 3, 0, 0})}},
      {0, 4990000, false, 20000, {BytesOf({49, 175, 4, 0x10, 0x27})}},
      {0, 0, false, 65000, {BytesOf({49, 175, 4, 0xE8, 0xFD})}},
      {0, 0, false, 65001, {}}, // more than the study points
  };
  for (const Case &c : cases) {
    SetElixir(1, c.level, 0, c.value, 0, 0);
    if (c.train)
      w.TrainLevelAmount(true, c.answer);
    else
      w.StoreValueAmount(true, c.answer);
    EXPECT_EQ(TakeQueued(), c.sent) << c.answer;
  }
  // The largest amount the request carries.
  Role().LearningPoints = 65535;
  // The amount is a 16-bit field, and 65535 fills it as FF FF. The value is still 0 from the last
  // case, so the top does not cut it.
  w.StoreValueAmount(true, 65535);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 175, 4, 0xFF, 0xFF})});
  // False stands for a cancelled prompt; its number is ignored.
  w.StoreValueAmount(false, 10);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ItemWindowsTest, ButtonsRefuseAskOrSend) {
  Form().HasStrengthenAid = true;
  ASSERT_TRUE(OpenElixirWindow());
  TakeQueued();
  THob_NormalForm *w = Hob_NormalForm;
  // Train and store without points, and at their tops.
  SetElixir(1, 1000, 0, 5000000, 0, 0);
  // The top is tested before the points: the role has none here either, yet the line is about the
  // top.
  w->ButtonClick(1);
  EXPECT_EQ(LastLine(), "等级已达上限");
  w->ButtonClick(2);
  EXPECT_EQ(LastLine(), "内丹值已满");
  // Now below both tops, so the missing points are what stops the two buttons.
  SetElixir(1, 10, 0, 10, 0, 0);
  w->ButtonClick(1);
  EXPECT_EQ(LastLine(), "学识点数不足");
  w->ButtonClick(2);
  EXPECT_EQ(LastLine(), "学点不足");
  Role().Attr41 = 20;
  w->ButtonClick(1);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要修炼的学识点数");
  // Strengthening: the gathered state first, then the top level, then beads.
  SetElixir(1, 10, 0, 10, 1, 12);
  w->ButtonClick(5);
  EXPECT_EQ(LastLine(), "卸劲状态下才可强化");
  SetElixir(1, 10, 0, 10, 0, 12);
  w->ButtonClick(6);
  EXPECT_EQ(LastLine(), "已达最大上限");
  SetElixir(1, 10, 0, 10, 0, 3);
  w->ButtonClick(5);
  EXPECT_EQ(LastLine(), "无足够定性珠");
  // This bead serves button 6; the line above was button 5 asking for another kind.
  Put(3, 0, 37535);
  w->ButtonClick(6);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否要用菩提珠精化");
  // The tag carries the button's number through the question, and ConfirmStrengthen takes it to
  // choose the bead.
  EXPECT_EQ(zu_OKCancelForm->Tag, 6);
  // The request names the bead's item id: 37535 is 0x929F, sent as 9F 92.
  w->ConfirmStrengthen(true, 6);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 175, 8, 0x9F, 0x92})});
  // Gather in the gathered state sends nothing but closes the window.
  SetElixir(1, 10, 0, 10, 1, 0);
  w->ButtonClick(3);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Hob_NormalForm, nullptr);
  // The click freed the window w pointed to, so from here on the new one is reached through
  // Hob_NormalForm.
  ASSERT_TRUE(OpenElixirWindow());
  TakeQueued();
  Hob_NormalForm->ButtonClick(4);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({49, 175, 6})});
  EXPECT_EQ(Hob_NormalForm, nullptr);
}

TEST_F(ItemWindowsTest, CloseButtonFreesTheWindow) {
  ASSERT_TRUE(OpenElixirWindow());
  Frame();
  THob_NormalForm *w = Hob_NormalForm;
  // The rectangle is copied before the click, because the button goes with its window.
  const TRect r = w->CloseButton->ScreenRect();
  mh().MouseMove(0, r.Left + 5, r.Top + 5);
  Frame();
  mh().MouseDown(0, 0, r.Left + 5, r.Top + 5);
  mh().MouseUp(0, 0, r.Left + 5, r.Top + 5);
  EXPECT_EQ(Hob_NormalForm, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  // Registration is checked after one more frame. By then w may no longer be dereferenced and
  // serves as an address to look up.
  Frame();
  EXPECT_FALSE(mh().IsRegistered(w));
}

// ---- offline self-study ----

class LogoutStudyTest : public ItemWindowsTest {
protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    // School 10 is the one the school-art test relies on; 1000 points of combat experience cover
    // low levels, since level 10 needs 10 x 10 x 5 = 500.
    Own().Player->schoolId = 10;
    Role().CombatExp = 1000;
  }
  // A table art with its class and base arts.
  void Art(uint16_t id, uint8_t klass, std::initializer_list<uint8_t> bases = {}) {
    TKFAtrRec r;
    r.artId = id;
    r.klass = klass;
    // The base arts fill categories from index 0 without a bounds check, so the list must not be
    // longer than that array. Places not filled keep their default.
    int i = 0;
    for (uint8_t b : bases)
      r.categories[i++] = b;
    QI_KFManager->Attrs.push_back(r);
    QI_KFManager->Names.push_back({id, "武功" + std::to_string(id)});
  }
  // Slots count from 0 and may leave gaps; the window lists the arts it finds in them.
  void Learn(int slot, uint16_t id, uint16_t level, int32_t exp = 7) {
    Role().Skills[slot].ArtId = id;
    Role().Skills[slot].Level = level;
    Role().Skills[slot].Exp = exp;
  }
  // Meets the requirements of a class 1 art all at once, so a test can lower a single one and see
  // its line. The art numbers count from 1 and the array from 0: art 13 is AdvSkills[12].
  void MeetKindOne() {
    Role().JingMax = 888;
    Role().QiMax = 8888;
    Role().ShenMax = 888;
    Role().CombatExp = 10000000;
    Role().SchoolSkill = 100;
    for (int n : {6, 8, 13, 14})
      Role().AdvSkills[n - 1].Level = 100;
  }
  // A press of the left button where the mouse has moved.
  void ClickAt(int32_t x, int32_t y) {
    mh().MouseMove(0, x, y);
    // A frame runs between the move and the press, so the window has seen the pointer before the
    // button goes down.
    Frame();
    mh().MouseDown(0, 0, x, y);
    mh().MouseUp(0, 0, x, y);
  }
  // The reference is valid until the window closes; a successful Confirm ends it.
  THob_LogoutStudy &Open() {
    OpenLogoutStudy();
    return *Hob_LogoutStudy;
  }
};

TEST_F(LogoutStudyTest, ListsTheArtsButTheHiddenOneAndScrollsPastNine) {
  for (int i = 0; i < 9; ++i)
    Learn(i, static_cast<uint16_t>(1100 + i), 10);
  // Art 2501 is the hidden one: ten arts are learned and nine are listed.
  Learn(20, 2501, 10);
  THob_LogoutStudy &w = Open();
  EXPECT_EQ(w.Count(), 9);
  EXPECT_EQ(w.Scroll.MaxPosition, 0);
  EXPECT_EQ(mh().ModalForm, &w);
  Learn(30, 1200, 10);
  // The list is built on opening, so the art learned meanwhile appears after this call. Ten rows
  // with nine in view leave one scroll step.
  w.Open();
  EXPECT_EQ(w.Count(), 10);
  EXPECT_EQ(w.Scroll.MaxPosition, 1);
}

TEST_F(LogoutStudyTest, BaseArtLevelAndCombatExperience) {
  Art(1100, 0, {3});
  // Base art 3 of the table record is AdvSkills[2]. For level 194 it must reach 130, so 129 falls
  // one short.
  Role().AdvSkills[2].Level = 129;
  THob_LogoutStudy &w = Open();
  Role().CombatExp = 194 * 194 * 5;
  EXPECT_FALSE(w.CanSelfStudy(1100, 194, 0));
  EXPECT_EQ(LastLine(), "基本武功等级不足");
  Role().AdvSkills[2].Level = 130;
  EXPECT_TRUE(w.CanSelfStudy(1100, 194, 0)); // experience exactly level x level x 5
  Role().AdvSkills[2].Level = 1;
  // One point under the 190125 that level 195 needs. The base level of 1 no longer matters there,
  // so the line is about experience.
  Role().CombatExp = 195 * 195 * 5 - 1;
  EXPECT_FALSE(w.CanSelfStudy(1100, 195, 0)); // 195 skips the base test
  EXPECT_EQ(LastLine(), "实战经验不足");
  Put(3, 0, 40787); // the charm lifts both tests
  EXPECT_TRUE(w.CanSelfStudy(1100, 300, 0));
  // A level above 255 is taken whole.
  Role().Bags[3][0] = {};
  // The charm is taken away first, as it would let any of the levels below through.
  Role().CombatExp = 600 * 600 * 5;
  // Cut to a byte, 600 would be 88 and come under the base test again, with a base level of just
  // 1.
  EXPECT_TRUE(w.CanSelfStudy(1100, 600, 0));
  EXPECT_FALSE(w.CanSelfStudy(1100, 601, 0));
  // No base art with a level or proficiency; none at all; no record.
  Role().AdvSkills[2] = {};
  EXPECT_FALSE(w.CanSelfStudy(1100, 10, 0));
  EXPECT_EQ(LastLine(), "无符合的基本武功");
  Art(1101, 0, {});
  // Cleared so that the empty list at the end shows that these two refusals print no line.
  note.systemLines.clear();
  EXPECT_FALSE(w.CanSelfStudy(1101, 10, 0));
  EXPECT_FALSE(w.CanSelfStudy(1999, 10, 0));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LogoutStudyTest, SchoolArtsFallBackToTheBaseTest) {
  Art(1050, 1, {3});
  Role().AdvSkills[2].Level = 100;
  Role().CombatExp = 100 * 100 * 5;
  THob_LogoutStudy &w = Open();
  // Not holding the school's item: its line, then the base test passes.
  EXPECT_TRUE(w.CanSelfStudy(1050, 100, 0));
  // The front line is read because both tests may print: the school test speaks first and its
  // refusal is not final.
  EXPECT_EQ(Lines().front(), "非自身门派武功");
  // With the item and the requirements the class test passes up to the cap.
  Put(3, 0, 58184);
  MeetKindOne();
  note.systemLines.clear();
  EXPECT_TRUE(w.CanSelfStudy(1050, 200, 0));
  EXPECT_TRUE(Lines().empty());
  Role().CombatExp = 0;
  // Both tests fail here. Experience is asked for before the cap, so its line comes first although
  // 201 is also above the cap of 200.
  EXPECT_FALSE(w.CanSelfStudy(1050, 201, 0));
  EXPECT_EQ(Lines().front(), "实战经验不足");
  Role().CombatExp = 10000000;
  note.systemLines.clear();
  Role().AdvSkills[12].Level = 99;
  // The result is left unchecked, since the base test can still let the art through; the line of
  // the missing skill is what counts.
  w.CanSelfStudy(1050, 10, 0);
  EXPECT_EQ(Lines().front(), "闪躲纵跃等级不足");
  Role().AdvSkills[12].Level = 100;
  note.systemLines.clear();
  // Above its cap the art shows the cap's line; the base-art test (level
  // 195 and up skips the base level) then lets it through.
  EXPECT_TRUE(w.CanSelfStudy(1050, 201, 0));
  EXPECT_EQ(Lines().front(), "武功等级过高，无法再练");
}

TEST_F(LogoutStudyTest, ClassTwoRequirementsReadTheSelectedRow) {
  Art(3862, 2);
  Art(3972, 2);
  Learn(0, 3862, 10);
  Learn(1, 3972, 10);
  THob_LogoutStudy &w = Open();
  Frame();
  // Art 3862 passes without any attribute.
  ClickAt(w.Left + 20, w.Top + 70);
  // Rows are 20 pixels high: Top + 70 hits the first and Top + 90 the second.
  EXPECT_EQ(w.Selected, 0);
  // Art 3972 wants 1500 hours online first.
  ClickAt(w.Left + 20, w.Top + 90);
  // A refused row also clears the selection made before it.
  EXPECT_EQ(w.Selected, -1);
  EXPECT_EQ(Lines().front(), "你在线时间还不够喔！");
  // Time online is counted at 48 units to the hour, so 1500 hours are 72000.
  zu_StageCtrl->roleTimeQuarters = 1500 * 48;
  Role().Composure = 20;
  Role().Agility = 25;
  Role().AdvSkills[5].Level = 100;
  Role().CombatExp = 10000000;
  // With the other requirements met, one point under 27000 is the single thing left to refuse.
  Role().JianghuExp = 26999;
  note.systemLines.clear();
  ClickAt(w.Left + 20, w.Top + 90);
  EXPECT_EQ(Lines().front(), "江湖历练不足");
  Role().JianghuExp = 27000;
  ClickAt(w.Left + 20, w.Top + 90);
  EXPECT_EQ(w.Selected, 1);
}

TEST_F(LogoutStudyTest, CastratedAndHiddenArts) {
  Art(1017, 0, {3});
  // Base level and experience are ample for level 1, so the castration flag alone decides between
  // the two results below.
  Role().AdvSkills[2].Level = 100;
  THob_LogoutStudy &w = Open();
  Role().SelfCastrated = 1;
  EXPECT_FALSE(w.CanSelfStudy(1017, 1, 0));
  EXPECT_EQ(LastLine(), "自宫者不能再自修此武功");
  Role().SelfCastrated = 0;
  EXPECT_TRUE(w.CanSelfStudy(1017, 1, 0));
  EXPECT_FALSE(w.CanSelfStudy(2501, 1, 0));
}

TEST_F(LogoutStudyTest, OkSpendsTheTokenSendsTheArtAndCloses) {
  Art(1100, 0, {3});
  Role().AdvSkills[2].Level = 100;
  Learn(0, 1100, 10);
  Put(3, 4, THob_LogoutStudy::kStudyToken);
  THob_LogoutStudy &w = Open();
  Frame();
  // OK without a selection does nothing and keeps the window.
  w.Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Hob_LogoutStudy, &w);
  ClickAt(w.Left + 20, w.Top + 70);
  ASSERT_EQ(w.Selected, 0);
  w.Confirm();
  // The queue is taken once and kept, because two requests are looked at in their order: the
  // token's use first, then the setting.
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11); // the token's use
  // The art id is little endian: 1100 is 0x044C.
  EXPECT_EQ(sent[1], BytesOf({49, 168, 0x4C, 0x04}));
  EXPECT_EQ(Hob_LogoutStudy, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  Receive189(BytesOf({61, 1}));
  EXPECT_EQ(LastLine(), "离线练功设定成功");
  Receive189(BytesOf({61, 2}));
  EXPECT_EQ(LastLine(), "离线练功设定失败");
}

TEST_F(LogoutStudyTest, RowsDrawSelectedAndHovered) {
  Art(1100, 0, {3});
  Role().AdvSkills[2].Level = 100;
  Learn(0, 1100, 10, 345);
  Learn(1, 1101, 20, 6);
  THob_LogoutStudy &w = Open();
  Frame();
  ClickAt(w.Left + 20, w.Top + 70);
  // The pointer moves on without a press, so row 0 stays selected while row 1 is hovered.
  mh().MouseMove(0, w.Left + 20, w.Top + 90);
  canvas.Clear();
  Frame();
  // Keyed by the text drawn, which works because the level and experience differ from row to row.
  std::map<std::string, uint16_t> colour;
  for (const auto &t : canvas.texts)
    colour[t.text] = t.fontColor;
  EXPECT_EQ(colour["10/345"], 0xF800);
  EXPECT_EQ(colour["20/6"], 0xFE04);
  EXPECT_EQ(colour["离线练功"], 0x07FF);
}

} // namespace
} // namespace zu::test
