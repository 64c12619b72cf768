// Flowers, sky lanterns, the player-name prompt with its lists and the
// tournament sign-up and prizes.
#include <gtest/gtest.h>

#include "features/social/tty_airlightform.h"
#include "features/social/tty_airlightlist.h"
#include "features/social/tty_giveflowerform.h"
#include "features/social/tty_textinputform.h"
#include "features/social/tzu_joinraceform.h"
#include "features/social/tzu_prizeform.h"
#include "gui/memos/tty_generalmemo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/hud_fixture.h"
#include "support/item_cell_tips.h"
#include "support/scoped_value.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// The typed-name lantern test expects 阿飞 to resolve to kAfei without adding that character itself,
// so this id has to stay in step with the players the set-up provides, as does the literal 20002
// used for lina.
constexpr int32_t kGiverId = 800, kAfei = 20001;

class FlowerTest : public HudTest {
protected:
  // The prompt is registered here because the flower and lantern windows both ask for a typed name
  // through this shared global. The last call drops whatever the set-up queued, so a test can
  // compare the whole queue with what its own clicks sent.
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kGiverId);
    ty_TextInputForm = new Tty_TextInputForm();
    mh().RegisterForm(ty_TextInputForm);
    TakeQueued();
  }
  // The windows are globals that a test may or may not have opened, so null ones are skipped. Each
  // is unregistered before it is deleted, so that mh() is not left with a pointer to a freed form,
  // and the base fixture is torn down last because mh() is still needed until then.
  void TearDown() override {
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{ty_GiveFlowerForm, ty_AirLightForm, ty_TextInputForm,
                                                               zu_PrizeForm, zu_JoinRaceForm})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    zu_OrgManager.reset();
    HudTest::TearDown();
  }
  // A character of the map under the mouse.
  Tzu_Man &ManUnderMouse(int32_t roleId, const std::string &name) {
    // The own role already exists, so it is reused and the name argument is ignored for it; any
    // other id is added to the character manager and named. The result becomes the hovered widget,
    // which is what PickAnswer reads as the picked character.
    Tzu_Man *m = roleId == kGiverId ? &Own() : zu_ManManager->GetMan(zu_ManManager->AddMan(roleId));
    if (roleId != kGiverId)
      m->SetName(name);
    m->RoleId = roleId;
    mh().Hover = m;
    return *m;
  }
  static std::string Id(int32_t id) { return I32(id); }
  // An empty chat gives an empty string, so a missing line shows up as a failed comparison instead
  // of a read past the end.
  static std::string LastChat() { return note().chatLines.empty() ? "" : note().chatLines.back().text; }
  // The queued requests of one request id, in order.
  static std::vector<std::string> Sent(uint8_t request, const std::vector<std::string> &all) {
    std::vector<std::string> out;
    // The first byte is compared as unsigned: where char is signed, request 152 is stored as -104
    // and would not match otherwise.
    for (const std::string &r : all)
      if (!r.empty() && static_cast<uint8_t>(r[0]) == request)
        out.push_back(r);
    return out;
  }
  // Feeds the text one byte at a time through the key handler, so the memo's own input path is
  // exercised, which SetText would bypass.
  static void Type(TWrapMemo &memo, const std::string &text) {
    for (char c : text)
      memo.KeyPress(static_cast<uint8_t>(c));
  }
};

// ---- flowers ----

TEST_F(FlowerTest, AFlowerGoesToTheCharacterPickedOnTheMap) {
  OpenFlowerWindow(40305);
  ASSERT_NE(ty_GiveFlowerForm, nullptr);
  Tty_GiveFlowerForm &w = *ty_GiveFlowerForm;
  Type(*w.Memo, "hello");
  w.PickPlayerClick();
  ASSERT_TRUE(zu_Cursor->PickCallback);
  // A click on nothing refuses; the pick is over.
  mh().Hover = nullptr;
  // The answer is called directly, not through the cursor's callback, so the same window can be
  // answered twice: first with nothing hovered, then with a character.
  w.PickAnswer();
  EXPECT_EQ(LastSystemText(), "欲送花请点选玩家!");
  EXPECT_TRUE(TakeQueued().empty());
  ManUnderMouse(kAfei, "阿飞");
  w.PickAnswer();
  const std::vector<std::string> sent = TakeQueued();
  // Ten bytes: the request id, the flower's item id in two, a zero in two, the constant 200 in one
  // and the receiver's id in four. The message is not part of it; it travels in the separate chat
  // request checked below.
  EXPECT_EQ(Sent(128, sent), std::vector<std::string>{BytesOf({128}) + U16(40305) + U16(0) + U8(200) + Id(kAfei)});
  const std::vector<std::string> chat = Sent(2, sent);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0][1], 11) << "the love channel";
  // The receiver's id stands directly before the message, and the blank after hello is the one
  // MemoText adds at the end of a line.
  EXPECT_NE(chat[0].find(Id(kAfei) + "hello "), std::string::npos);
  EXPECT_EQ(LastChat(), "<情>少侠: 阿飞,hello ");
}

TEST_F(FlowerTest, ATypedNameIsMatchedIgnoringCaseAndShownAsTyped) {
  OpenFlowerWindow(40304);
  Tty_GiveFlowerForm &w = *ty_GiveFlowerForm;
  w.TypeNameClick();
  EXPECT_EQ(ty_TextInputForm->Prompt, "请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)");
  w.NameAnswer(true, "nobody");
  EXPECT_EQ(LastSystemText(), "无此玩家或玩家未上线，所以无法送花");
  // A false first argument means the prompt was cancelled, so nothing may be sent even though the
  // name belongs to a player.
  w.NameAnswer(false, "lina");
  EXPECT_TRUE(TakeQueued().empty());
  ty_TextInputForm->NameEditor->SetText("lina");
  // The answer installed by TypeNameClick is still pending, since the two direct calls above
  // bypassed the prompt; OK now runs it with the editor's text.
  ty_TextInputForm->OkClick();
  EXPECT_EQ(Sent(128, TakeQueued()),
            std::vector<std::string>{BytesOf({128}) + U16(40304) + U16(0) + U8(200) + Id(20002)});
  // An empty memo is one line: one blank.
  EXPECT_EQ(LastChat(), "<情>少侠: lina, ");
}

TEST_F(FlowerTest, APhraseFillsTheMemoAndTheMessageKeepsOneBlankALine) {
  OpenFlowerWindow(40304);
  Tty_GiveFlowerForm &w = *ty_GiveFlowerForm;
  ASSERT_EQ(LovePhrases().size(), 53u);
  w.PhraseListClick();
  ASSERT_NE(w.PhraseList, nullptr);
  // A click on the window leaves the list shown; the arrow then shows it
  // again instead of hiding it.
  w.LeftDown(0, 0, 0);
  EXPECT_EQ(w.PhraseListOpen, 0);
  w.PickPhrase(0);
  EXPECT_EQ(w.PhraseLabel->Caption, LovePhrases()[0].substr(0, 52));
  // MemoText puts a blank after each memo line, so a phrase that breaks over lines no longer
  // equals its source; the first 24 bytes are compared instead.
  EXPECT_EQ(w.MemoText().substr(0, 24), LovePhrases()[0].substr(0, 24));
  // Two typed lines: " a " and "b".
  w.Memo->Clear();
  Type(*w.Memo, " a ");
  uint16_t enter = 13;
  w.Memo->KeyDown(enter, 0);
  Type(*w.Memo, "b");
  // Each line is trimmed and then given one blank: \" a \" becomes \"a \" and \"b\" becomes \"b
  // \".
  EXPECT_EQ(w.MemoText(), "a b ");
  // The phrase list scrolls from 0 to 50; the thumb at 67 is phrase 50.
  Tty_ListBoxForm &list = *w.PhraseList;
  // Sixty steps are more than the range holds, so this also checks that scrolling stops at the
  // end.
  for (int i = 0; i < 60; ++i)
    list.ScrollDown();
  EXPECT_EQ(list.List->FirstShown, 50);
  EXPECT_EQ(list.Thumb->Top, 67);
  // One step back to row 49 first, so the 50 below must come from the thumb's position and not be
  // left over from the loop.
  list.ScrollUp();
  list.Thumb->Top = 67;
  list.ThumbMoved();
  EXPECT_EQ(list.List->FirstShown, 50);
}

TEST_F(FlowerTest, EveryPhraseRowTheListDrawsTakesTheClick) {
  OpenFlowerWindow(40304);
  Tty_GiveFlowerForm &w = *ty_GiveFlowerForm;
  w.PhraseListClick();
  mh().ProcessQueues();
  ASSERT_NE(w.PhraseList, nullptr);
  Tty_ListBox &list = *w.PhraseList->List;
  const TPoint o = list.Origin();
  // The list is not scrolled, so the row number is also the phrase index. The reference to the
  // list is used again after each pick, so a pick may hide the list but must not free it.
  for (int32_t row = 0; row < Tty_ListBox::kRowsShown; ++row) {
    SCOPED_TRACE(row);
    // The middle of the row's first glyphs, the lower half of it too.
    mh().MouseX = o.X + list.Left + 30;
    mh().MouseY = o.Y + list.Top + 10 + Tty_ListBox::kRowHeight * row + 14;
    // Cleared so that the check after Render proves this drawing pass found the list, not an
    // earlier one.
    mh().Hover = nullptr;
    w.PhraseList->Render(mh());
    ASSERT_EQ(mh().Hover, &list);
    list.LeftDown(0, mh().MouseX, mh().MouseY);
    EXPECT_EQ(w.PhraseLabel->Caption, LovePhrases()[static_cast<std::size_t>(row)].substr(0, 52));
  }
}

// The list leaves its whole arrow column to the list window's own
// controls: a press on either row button or anywhere on the thumb, at the
// top or the foot of its travel, scrolls, where the list under them would
// pick the long phrase drawn there and close. Left of the column the rows
// are the list's.
TEST_F(FlowerTest, ThePhraseListsArrowColumnTakesTheMouse) {
  OpenFlowerWindow(40304);
  Tty_GiveFlowerForm &w = *ty_GiveFlowerForm;
  w.PhraseListClick();
  mh().ProcessQueues();
  ASSERT_NE(w.PhraseList, nullptr);
  Tty_ListBoxForm &form = *w.PhraseList;
  const TPoint o = form.List->Origin();
  // Points are relative to the origin of the list's parent. The same y of 20 hits the thumb at x
  // 436 but the list at x 432, which pins the left edge of the column; with the thumb at 67, y 75
  // is still the thumb and y 78 the lower button.
  const struct {
    int32_t thumbTop, x, y;
    const Tzu_GrBasic *hovered;
  } cases[] = {{17, 434, 8, form.UpButton}, {17, 434, 15, form.UpButton},   {17, 436, 20, form.Thumb},
               {17, 437, 26, form.Thumb},   {45, 436, 50, form.Thumb},      {17, 432, 20, form.List},
               {17, 420, 14, form.List},    {67, 434, 78, form.DownButton}, {67, 439, 81, form.DownButton},
               {67, 436, 68, form.Thumb},   {67, 439, 75, form.Thumb},      {67, 420, 80, form.List}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.thumbTop << ": " << c.x << ", " << c.y);
    // Only the thumb's position is set and ThumbMoved is not called, so the hit test is checked
    // without scrolling the rows.
    form.Thumb->Top = c.thumbTop;
    mh().MouseX = o.X + c.x;
    mh().MouseY = o.Y + c.y;
    mh().Hover = nullptr;
    form.Render(mh());
    EXPECT_EQ(mh().Hover, c.hovered);
  }
}

// ---- sky lanterns ----

TEST_F(FlowerTest, ALanternToOneselfWithoutAWishSaysSoInTheChat) {
  OpenSkyLanternWindow(40498);
  ASSERT_NE(ty_AirLightForm, nullptr);
  Tty_AirLightForm &w = *ty_AirLightForm;
  EXPECT_EQ(mh().ModalForm, &w);
  w.SubjectEditor->SetText("abc");
  w.PickPlayerClick();
  // Picking releases the modal lock, since the click that follows has to reach the map and not
  // this window.
  EXPECT_EQ(mh().ModalForm, nullptr);
  mh().Hover = nullptr;
  w.PickAnswer();
  EXPECT_EQ(LastSystemText(), "赠送天灯请点选玩家");
  ManUnderMouse(kGiverId, "少侠");
  w.PickAnswer();
  const std::vector<std::string> sent = TakeQueued();
  // The request id and a 1 are followed by the receiver's id, the lantern's item id and the
  // subject, which fills eight bytes: abc takes five blanks.
  EXPECT_EQ(Sent(152, sent), std::vector<std::string>{BytesOf({152, 1}) + Id(kGiverId) + U16(40498) + "abc     "});
  const std::vector<std::string> chat = Sent(2, sent);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0][1], 13) << "the wish channel";
  // With no wish and oneself as receiver the line is a fixed sentence, in place of the usual
  // sender, receiver and wish.
  EXPECT_EQ(LastChat(), "<愿>你默然不语地送了一个天灯给自己");
}

TEST_F(FlowerTest, TheSubjectIsPaddedAndTheWishTrimmed) {
  // The three lengths cover the padding's edges: three bytes get five blanks, eight get none and
  // seven get one.
  const struct {
    std::string subject, sent;
  } cases[] = {{"abc", "abc     "}, {"abcdefgh", "abcdefgh"}, {"abcdefg", "abcdefg "}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.subject);
    OpenSkyLanternWindow(40497);
    Tty_AirLightForm &w = *ty_AirLightForm;
    w.SubjectEditor->SetText(c.subject);
    w.WishMemo->SetText("peace  \rjoy   ");
    // Each line loses its trailing blanks and the lines are joined by one. Unlike the flower
    // message, the wish has no blank at its end.
    EXPECT_EQ(w.WishText(), "peace joy");
    ty_TextInputForm->NameEditor->SetText("阿飞");
    w.TypeNameClick();
    // Set again once the prompt is open, because OK answers with what the editor holds at that
    // moment.
    ty_TextInputForm->NameEditor->SetText("阿飞");
    ty_TextInputForm->OkClick();
    EXPECT_EQ(Sent(152, TakeQueued()), std::vector<std::string>{BytesOf({152, 1}) + Id(kAfei) + U16(40497) + c.sent});
    EXPECT_EQ(LastChat(), "<愿>少侠: 阿飞,peace joy");
  }
}

TEST_F(FlowerTest, SamplesFillTheEditorAndTheWholeWishAndTheListsScroll) {
  OpenSkyLanternWindow(40497);
  Tty_AirLightForm &w = *ty_AirLightForm;
  ASSERT_EQ(LanternSubjects().size(), 26u);
  ASSERT_EQ(LanternWishes().size(), 102u);
  w.SubjectListClick();
  ASSERT_NE(w.SubjectList, nullptr);
  // The samples are the client's own GBK texts: they go into the editor as
  // listed, in either text mode, never read as Big5 from a server.
  w.PickSubject(5);
  EXPECT_EQ(w.SubjectEditor->Text, LanternSubjects()[5]);
  EXPECT_EQ(w.SubjectEditor->Text, "长寿");
  // TextMode is a global, so it is turned back right after the pick, before a check can end the
  // test early.
  TextMode = 1;
  w.PickSubject(6);
  TextMode = 0;
  EXPECT_EQ(w.SubjectEditor->Text, "团圆");
  w.PickSubject(5);
  EXPECT_EQ(w.SubjectLabel->Caption, LanternSubjects()[5]);
  w.WishListClick();
  ASSERT_NE(w.WishList, nullptr);
  const std::string &longWish = LanternWishes()[101];
  // The list row is cut to at most 56 bytes for display; the pick below must still deliver the
  // whole wish, so it cannot be taken from the row's text.
  EXPECT_LE(w.WishList->Items[101].size(), 56u);
  w.PickWish(101);
  EXPECT_EQ(w.WishText(), longWish);
  // 102 wishes, 6 rows a page: the first shown runs from 0 to 96.
  Tty_AirLightList &list = *w.WishList;
  for (int i = 0; i < 120; ++i)
    list.ScrollDown();
  EXPECT_EQ(list.FirstShown, 96);
  EXPECT_EQ(list.Thumb->Top, 83);
  // The close button frees the lists and releases the lock.
  w.CloseLists();
  EXPECT_EQ(w.SubjectList, nullptr);
  EXPECT_EQ(w.WishList, nullptr);
}

// ---- the player-name prompt ----

TEST_F(FlowerTest, ThePromptCentresShortTextsAndAnswersCancelWithNothing) {
  std::vector<std::pair<bool, std::string>> answers;
  auto record = [&](bool ok, const std::string &t) { answers.emplace_back(ok, t); };
  ty_TextInputForm->Ask("0123456789", Tty_TextInputForm::kNoList, record);
  EXPECT_EQ(ty_TextInputForm->CaptionX, 58);
  // Without a list the arrow is hidden and the editor sits at 20; asking with the friends list
  // moves it to 12.
  EXPECT_EQ(ty_TextInputForm->NameEditor->Left, 20);
  EXPECT_FALSE(ty_TextInputForm->DropDownButton->Visible);
  ty_TextInputForm->Ask(std::string(24, 'x'), Tty_TextInputForm::kFriends, record);
  EXPECT_EQ(ty_TextInputForm->CaptionX, 18);
  EXPECT_EQ(ty_TextInputForm->NameEditor->Left, 12);
  ty_TextInputForm->NameEditor->SetText("abc");
  ty_TextInputForm->CancelClick();
  // Two prompts but one answer: the second Ask replaces the first without answering it. The typed
  // abc is dropped by the cancel.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].first);
  EXPECT_TRUE(answers[0].second.empty());
}

TEST_F(FlowerTest, TheOrganisationListNamesEveryOrganisationAndTheMergeRefusesOnesOwn) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(7))->name = "青龙会";
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(9))->name = "白虎堂";
  // Puts the own player into 青龙会, the first organisation in the list, so that picking row 0 below
  // is the refused case.
  zu_PlayerManager->FindPlayer(kGiverId)->orgId = 7;
  ty_TextInputForm->Ask("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", Tty_TextInputForm::kOrganisations,
                        OrgMergeAnswer);
  ty_TextInputForm->DropDownClick();
  ASSERT_NE(ty_TextInputForm->NameList, nullptr);
  EXPECT_EQ(ty_TextInputForm->NameList->Items, (std::vector<std::string>{"青龙会", "白虎堂"}));
  ty_TextInputForm->PickName(0);
  ty_TextInputForm->OkClick();
  EXPECT_EQ(LastSystemText(), "你耍我呀,自己的组织怎么合并?!");
  EXPECT_TRUE(TakeQueued().empty());
  OrgMergeAnswer(true, "白虎堂");
  // The name follows the two request bytes as it stands, with no length before it.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({79, 4}) + "白虎堂"});
  // The organisations' names are GBK, as the list draws them: the editor
  // shows the picked name as it stands in both text modes (read as Big5,
  // 白虎堂 became other characters), and OK answers what the editor holds.
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    // Asked anew in each round, as the OK before it has already answered the previous prompt.
    ty_TextInputForm->Ask("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", Tty_TextInputForm::kOrganisations,
                          OrgMergeAnswer);
    ty_TextInputForm->DropDownClick();
    ty_TextInputForm->PickName(1);
    EXPECT_EQ(ty_TextInputForm->NameEditor->Text, "白虎堂");
    ty_TextInputForm->OkClick();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({79, 4}) + "白虎堂"});
    ty_TextInputForm->Ask("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", Tty_TextInputForm::kOrganisations,
                          OrgMergeAnswer);
    ty_TextInputForm->DropDownClick();
    ty_TextInputForm->PickName(1);
    // This name was not added to the manager, yet it is sent: the answer passes on what was typed
    // and leaves unknown names to the receiver of the request.
    ty_TextInputForm->NameEditor->SetText("朱雀门");
    ty_TextInputForm->OkClick();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({79, 4}) + "朱雀门"});
  }
}

// ---- tournaments ----

TEST_F(FlowerTest, ACurrentChoiceFillsThePlacesAndTheRestFillsTheGrid) {
  const auto &c1 = PrizeCatalogue[0];
  // The id 1 is passed over, so the third place goes to c1[9]. With the places full, c1[0] is left
  // over and goes to the grid.
  OnTournamentPrizes(1, 0, {c1[5], c1[2], 1, c1[9], c1[0]});
  ASSERT_NE(zu_PrizeForm, nullptr);
  Tzu_PrizeForm &w = *zu_PrizeForm;
  EXPECT_EQ(w.Place(0)->ItemId, c1[5]);
  EXPECT_EQ(w.Place(1)->ItemId, c1[2]);
  EXPECT_EQ(w.Place(2)->ItemId, c1[9]);
  // The catalogue order without 2, 5 and 9, the three in the places. Cells fill row by row, six to
  // a row, so i = 7 is column 1 of row 1, holding c1[10].
  const int expected[] = {0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(w.GridCell(i % 6, i / 6)->ItemId, c1[static_cast<std::size_t>(expected[i])]) << i;
  EXPECT_EQ(w.GridCell(0, 2)->ItemId, 0);
  // Dragging a grid item onto place 2 swaps them; OK sends places in order.
  w.SwapCells(w.GridCell(0, 0), w.Place(1));
  EXPECT_EQ(w.Place(1)->ItemId, c1[0]);
  EXPECT_EQ(w.GridCell(0, 0)->ItemId, c1[2]);
  // A drop on no cell must leave the dragged item where it was.
  w.SwapCells(w.GridCell(1, 0), nullptr);
  EXPECT_EQ(w.GridCell(1, 0)->ItemId, c1[1]);
  w.ConfirmClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 6}) + U16(c1[5]) + U16(c1[0]) + U16(c1[9])});
  // An empty place refuses.
  OnTournamentPrizes(1, 0, {});
  // Without a current choice the places are still filled, so place 2 is emptied by swapping it
  // with the free thirteenth grid cell. The reference w is still used here, which needs the second
  // message to refill the same window.
  w.SwapCells(w.Place(2), w.GridCell(0, 2));
  w.ConfirmClick();
  EXPECT_EQ(LastSystemText(), "请设定前三顺位奖品");
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(FlowerTest, PrizeResultsNineAndTenOnlyReportAndABadClassOpensNothing) {
  OnTournamentPrizes(2, 9, {});
  EXPECT_EQ(LastSystemText(), "选择奖品之时限已过");
  OnTournamentPrizes(2, 10, {});
  EXPECT_EQ(LastSystemText(), "你不是前三名");
  OnTournamentPrizes(4, 0, {});
  // Checked once at the end, this covers the two reports as well as class 4: none of the three
  // messages may create the window.
  EXPECT_EQ(zu_PrizeForm, nullptr);
}

TEST_F(FlowerTest, ThePrizeTooltipOpensOncePerRest) {
  OnTournamentPrizes(3, 0, {});
  Tzu_PrizeImage &cell = *zu_PrizeForm->Place(0);
  // The tooltip is looked up by the cell's item, so an empty cell would make the check below
  // meaningless.
  ASSERT_NE(cell.ItemId, 0);
  ExpectTooltipAfterRest(cell, static_cast<uint16_t>(cell.ItemId), [&] { cell.Paint(); });
}

TEST_F(FlowerTest, TwoSignUpsShowTheSecondAccountAndOkWipesIt) {
  zu_JoinRaceForm = new Tzu_JoinRaceForm();
  mh().RegisterForm(zu_JoinRaceForm);
  zu_JoinRaceForm->ShowAccount("ACC1      ", "PASS1     ");
  zu_JoinRaceForm->ShowAccount("ACC2  ", "PASS2");
  EXPECT_EQ(zu_JoinRaceForm->AccountText(), "ACC2  ") << "shown as sent, blanks and all";
  EXPECT_EQ(zu_JoinRaceForm->PasswordLabel->Caption, "PASS2");
  EXPECT_EQ(mh().ModalForm, zu_JoinRaceForm);
  zu_JoinRaceForm->OkClick();
  // The stored account is checked as well as the displayed text, since clearing the labels alone
  // would not show that it is gone.
  EXPECT_FALSE(zu_JoinRaceForm->HasSecret());
  EXPECT_TRUE(zu_JoinRaceForm->AccountText().empty());
  EXPECT_EQ(mh().ModalForm, nullptr);
}

} // namespace
