// The common dialogs: the yes/no questions, the message box, the text and
// number prompt and the name prompt with suggestions.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "hud/dialogs/trav_textinputform.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "support/data_root.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

using IntAnswers = std::vector<std::pair<bool, int32_t>>;

// Drives the dialogs through their global instances, with button presses and key events called
// directly on the controls. An answer arrives inside the press itself, while hiding waits for
// later frames, so tests that check visibility or ask again on the same form first step past the
// pressed state.
class Dialogs : public HudTest {
protected:
  // Frames until more than 250 ms have passed since now.
  void PastThePressedFrame() {
    // The limit is strict: after exactly 250 ms a pressed dialog is still on screen, as the first
    // press test checks, so 251 is the smallest step that works.
    Advance(251);
    Frame();
    Frame();
  }
  Tzu_OKCancelForm &yesNo() { return *zu_OKCancelForm; }
  Tzu_TextInputForm &prompt() { return *zu_TextInputForm; }
  // Sends the text byte by byte, so a multi-byte character would arrive as several key presses.
  // The cast keeps bytes of 128 and up from turning negative where char is signed.
  void Type(Tzu_Editor *e, const std::string &text) {
    for (char c : text)
      e->KeyPress(static_cast<uint8_t>(c));
  }
};

TEST_F(Dialogs, ShortTextsAreCentredOverTheColumnAndLongOnesStartAt18) {
  struct Case {
    // The expected values fit x = 98 minus 8 for a Chinese character or 4 for an ASCII one, never
    // below 18. Four Chinese characters give 98 - 32 = 66 and nineteen digits give 98 - 76 = 22,
    // while twelve Chinese characters would give 2 and are held at 18.
    std::string text;
    int32_t x;
  } cases[] = {{"十二个汉字的问题文字长度", 18}, {"四个汉字", 66}, {"", 98}, {"0123456789012345678", 22}};
  for (const Case &c : cases) {
    EXPECT_EQ(DialogTextOffset(c.text).X, c.x) << c.text;
    EXPECT_EQ(DialogTextOffset(c.text).Y, 24);
  }
}

TEST_F(Dialogs, OkAnswersAtThePressAndHidesAQuarterSecondLater) {
  IntAnswers answers;
  yesNo().AskWithTag(5, "要吗", [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  Frame();
  ASSERT_TRUE(yesNo().Visible);
  EXPECT_EQ(mh().ModalForm, &yesNo());
  yesNo().OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers, (IntAnswers{{true, 5}}));
  // Modality ends with the press, although the form stays visible for its pressed frame. Input is
  // therefore no longer held by a question that has already been answered.
  EXPECT_EQ(mh().ModalForm, nullptr);
  Advance(250);
  Frame();
  Frame();
  EXPECT_TRUE(yesNo().Visible);
  PastThePressedFrame();
  EXPECT_FALSE(yesNo().Visible);
}

TEST_F(Dialogs, AQuestionAskedFromItsOwnAnswerStaysOnScreen) {
  IntAnswers answers;
  yesNo().AskWithTag(1, "一", [&](bool ok, int32_t tag) {
    answers.push_back({ok, tag});
    // The second question opens while the first press is still being handled. The hide which that
    // press set up must not take the new question down, and this is what the visibility check
    // after the pressed frame proves.
    yesNo().AskWithTag(2, "二", [&](bool ok2, int32_t tag2) { answers.push_back({ok2, tag2}); });
  });
  yesNo().OKButton->LeftDown(0, 0, 0);
  PastThePressedFrame();
  EXPECT_TRUE(yesNo().Visible);
  EXPECT_EQ(mh().ModalForm, &yesNo());
  yesNo().CancelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers, (IntAnswers{{true, 1}, {false, 2}}));
}

TEST_F(Dialogs, OkDuringAMiniGameAnswersNo) {
  // Kind 3 puts the scene into the mini-game state. OK is then turned into a refusal: the asker
  // still gets its tag, but with false, and the player gets a system text.
  zu_SceneCtrl->Kind = 3;
  IntAnswers answers;
  yesNo().AskWithTag(9, "q", [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  yesNo().OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers, (IntAnswers{{false, 9}}));
  EXPECT_EQ(LastSystemText(), "请先离开小游戏");
  // Starting at -1 tells an answer of no, which stores 0, from a callback that never ran.
  int32_t timed = -1;
  Rav_OKCancelForm->AskTimed(4, "q", 0, [&](bool ok, int32_t) { timed = ok; });
  Rav_OKCancelForm->OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(timed, 0);
}

TEST_F(Dialogs, TextTagQuestionsGiveTheTagOnOkAndNothingOnCancel) {
  std::vector<std::pair<bool, std::string>> answers;
  auto record = [&](bool ok, const std::string &t) { answers.push_back({ok, t}); };
  yesNo().AskWithTextTag("阿飞", "q", record);
  yesNo().CancelButton->LeftDown(0, 0, 0);
  // Lets the first press run out before the same form is used again, so the second question starts
  // from a settled state.
  PastThePressedFrame();
  yesNo().AskWithTextTag("阿飞", "q", record);
  yesNo().OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "阿飞"}}));
}

TEST_F(Dialogs, AskingTheOpenQuestionAgainCancelsTheEarlierAskerAndKeepsTheNewOne) {
  IntAnswers first, second;
  yesNo().AskWithTag(1, "一", [&](bool ok, int32_t tag) { first.push_back({ok, tag}); });
  Frame();
  yesNo().AskWithTag(2, "二", [&](bool ok, int32_t tag) { second.push_back({ok, tag}); });
  // The earlier asker hears false with its own tag as soon as the form is asked again, with no
  // frame in between. Each asker thus gets exactly one answer, and the size check at the end
  // confirms that the later OK does not reach the first one.
  EXPECT_EQ(first, (IntAnswers{{false, 1}}));
  PastThePressedFrame();
  EXPECT_TRUE(yesNo().Visible);
  EXPECT_EQ(mh().ModalForm, &yesNo());
  EXPECT_EQ(yesNo().Question, "二");
  yesNo().OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(second, (IntAnswers{{true, 2}}));
  EXPECT_EQ(first.size(), 1u);
}

TEST_F(Dialogs, AMessageBoxDisplacesAnOpenQuestion) {
  IntAnswers answers;
  yesNo().AskWithTag(3, "q", [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  zu_MessageForm->ShowText("消息");
  // The cancel comes from within ShowText, before any frame runs. Only the change of visible form
  // is checked after a frame.
  EXPECT_EQ(answers, (IntAnswers{{false, 3}}));
  Frame();
  EXPECT_FALSE(yesNo().Visible);
  EXPECT_TRUE(zu_MessageForm->Visible);
  EXPECT_EQ(mh().ModalForm, zu_MessageForm);
}

TEST_F(Dialogs, TheTimedQuestionCancelsItselfWhenItsSecondsRunOut) {
  IntAnswers answers;
  Rav_OKCancelForm->AskTimed(6, "等待", 10, [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  // Set by hand so that the later check for 0 proves the form clears it when the countdown ends.
  Rav_OKCancelForm->ShowSeconds = 1;
  // Nine steps of one second bring the count from 10 to 1 without an answer. The next step, just
  // over a second, uses up the last one and answers false.
  for (int i = 0; i < 9; ++i) {
    Advance(1000);
    Frame();
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(Rav_OKCancelForm->RemainingSeconds, 1);
  Advance(1001);
  Frame();
  EXPECT_EQ(answers, (IntAnswers{{false, 6}}));
  EXPECT_EQ(Rav_OKCancelForm->ShowSeconds, 0);
  // Without seconds there is no countdown.
  Rav_OKCancelForm->AskTimed(7, "q", 0, [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  // A full minute passes and the answer count stays at 1, so a question asked with 0 seconds waits
  // for the player.
  Advance(60000);
  Frame();
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Dialogs, NumberPromptKeepsItsMaximumAndAnswersOnOkOrEnter) {
  IntAnswers answers;
  prompt().AskNumber("数量", 500, [&](bool ok, int32_t n) { answers.push_back({ok, n}); });
  EXPECT_EQ(mh().Focus, prompt().Editor);
  EXPECT_FALSE(prompt().PasswdEditor->Visible);
  Type(prompt().Editor, "9999");
  // The limit is applied to the text while typing, so the player sees 500 before confirming and
  // the answer matches what is shown.
  EXPECT_EQ(prompt().Editor->Text, "500");
  uint16_t enter = 13;
  prompt().Editor->KeyDown(enter, 0);
  EXPECT_EQ(answers, (IntAnswers{{true, 500}}));
  EXPECT_EQ(prompt().OKButton->State, 1); // pressed as by a click
  PastThePressedFrame();
  EXPECT_FALSE(prompt().Visible);
}

TEST_F(Dialogs, PromptsAnswerMinusOneOrEmptyTextOnCancelAndForNoNumber) {
  IntAnswers numbers;
  std::vector<std::pair<bool, std::string>> texts;
  prompt().AskNumber("n", 0, [&](bool ok, int32_t n) { numbers.push_back({ok, n}); });
  // OK on an empty editor still reports true, with -1 as the number. A caller must check the
  // number as well as the flag, since -1 comes with both OK and Cancel.
  prompt().OKButton->LeftDown(0, 0, 0);
  PastThePressedFrame();
  prompt().AskNumber("n", 0, [&](bool ok, int32_t n) { numbers.push_back({ok, n}); });
  prompt().CancelButton->LeftDown(0, 0, 0);
  PastThePressedFrame();
  prompt().AskText("t", [&](bool ok, const std::string &t) { texts.push_back({ok, t}); });
  Type(prompt().Editor, "abc");
  prompt().CancelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(numbers, (IntAnswers{{true, -1}, {false, -1}}));
  EXPECT_EQ(texts, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

TEST_F(Dialogs, EscapeEmptiesTheEditorAndKeepsThePromptOpen) {
  std::vector<std::string> texts;
  prompt().AskText("t", [&](bool, const std::string &t) { texts.push_back(t); });
  Type(prompt().Editor, "abc");
  uint16_t esc = 27;
  // Escape with text in the editor only clears it: no answer is given and the prompt stays modal.
  prompt().Editor->KeyDown(esc, 0);
  EXPECT_EQ(prompt().Editor->Text, "");
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(mh().ModalForm, &prompt());
}

TEST_F(Dialogs, APasswordPromptAnswersFromTheMaskedEditorAndWipesIt) {
  std::string answer;
  prompt().AskText("密码", [&](bool, const std::string &t) { answer = t; });
  // Swaps the two editors by hand to put the prompt into its password state. The answer must then
  // come from the masked editor, which has to be empty afterwards so the secret does not stay in
  // the form.
  prompt().Editor->SetVisible(false);
  prompt().PasswdEditor->SetVisible(true);
  Type(prompt().PasswdEditor, "secret");
  prompt().OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answer, "secret");
  EXPECT_EQ(prompt().PasswdEditor->Text, "");
}

TEST_F(Dialogs, APromptAskedAgainFromItsCancelAnswerStaysShown) {
  int asked = 0;
  // The type is spelled out because a lambda declared with auto could not refer to itself. The
  // counter allows one repeat, so a further cancel would not ask again.
  std::function<void(bool, const std::string &)> again = [&](bool ok, const std::string &) {
    if (!ok && ++asked == 1)
      prompt().AskText("再试", again);
  };
  prompt().AskText("t", again);
  prompt().CancelButton->LeftDown(0, 0, 0);
  PastThePressedFrame();
  EXPECT_TRUE(prompt().Visible);
  EXPECT_EQ(mh().ModalForm, &prompt());
  EXPECT_EQ(prompt().Prompt, "再试");
}

TEST_F(Dialogs, TaggedPromptsCarryTheirTagAndAreNotToldOfACancel) {
  std::vector<std::string> calls;
  // The arguments are tag 42, minimum 3 and maximum 9. Each call is recorded as ok/value/tag,
  // giving "1/3/42" for the confirmed number.
  prompt().AskNumberWithTag(42, "n", 3, 9, [&](bool ok, int32_t n, int32_t tag) {
    calls.push_back(std::to_string(ok) + "/" + std::to_string(n) + "/" + std::to_string(tag));
  });
  Type(prompt().Editor, "1");
  EXPECT_EQ(prompt().Editor->Text, "3"); // below the minimum
  prompt().OKButton->LeftDown(0, 0, 0);
  PastThePressedFrame();
  prompt().AskTextWithTag(7, "t", [&](bool ok, const std::string &t, int32_t tag) {
    calls.push_back(std::to_string(ok) + "/" + t + "/" + std::to_string(tag));
  });
  // Unlike the untagged prompts, which answer false on Cancel, a tagged prompt makes no call at
  // all, so the list keeps its single entry.
  prompt().CancelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"1/3/42"}));
}

// ---- the name prompt with suggestions ----

class NamePrompt : public Dialogs {
protected:
  // Removes a prompt the test left open. It is unregistered before the delete so the form list
  // never holds a pointer to a freed form, and the queues are processed before the base fixture is
  // torn down.
  void TearDown() override {
    if (Rav_TextInputForm) {
      mh().UnregisterForm(Rav_TextInputForm);
      delete Rav_TextInputForm;
    }
    mh().ProcessQueues(); // frees a closed prompt
    Dialogs::TearDown();
  }
  // Makes a new prompt each time and stores it in the global, overwriting the pointer there, so an
  // earlier prompt must already be closed. The kind selects the suggestions: the tests use 1 for
  // organisations, 4 for looked-up items and 5 for places.
  TRav_TextInputForm &Open(uint8_t kind) {
    Rav_TextInputForm = new TRav_TextInputForm(kind);
    mh().RegisterForm(Rav_TextInputForm);
    return *Rav_TextInputForm;
  }
};

TEST_F(NamePrompt, TwelveSuggestionsScrollFourRowsInThumbStepsOf37) {
  TRav_TextInputForm &p = Open(0);
  for (int i = 0; i < 12; ++i)
    p.Suggestions.push_back("name" + std::to_string(i));
  // The list is told its row count separately, as the suggestions were filled in directly. With 8
  // of 12 rows shown the offset can reach 12 - 8 = 4, so the fifth and sixth scrolls leave the
  // thumb at 168.
  p.DropDown->SetRowCount(12);
  EXPECT_EQ(p.DropDown->RowsShown, 8);
  std::vector<int32_t> thumbs;
  for (int i = 0; i < 6; ++i) {
    p.DropDown->ScrollDown();
    thumbs.push_back(p.DropDown->Thumb->Top);
  }
  EXPECT_EQ(p.DropDown->ScrollOffset, 4);
  EXPECT_EQ(thumbs, (std::vector<int32_t>{57, 94, 131, 168, 168, 168}));
}

// A travel table of 75 places "p1" .. "p75" with `gap` left out.
void WriteTravelTable(const TestDataRoot &root, int gap) {
  std::string ini = "[Places]\r\n";
  for (int i = 1; i <= 75; ++i)
    if (i != gap)
      ini += std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  std::filesystem::create_directories(root.Folder() + "data");
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
  ASSERT_TRUE(WriteFileText(root.Folder() + "data/travel.ini", ini));
}

TEST_F(NamePrompt, PickingAPlaceCategoryFillsTheEditorAndTheList) {
  TestDataRoot root;
  // Indexes start at 1, so a gap of 0 matches none and the table is complete.
  WriteTravelTable(root, 0);
  TRav_TextInputForm &p = Open(5);
  p.AskText("去哪里", nullptr);
  const TRect r = TRav_TextInputForm::CategoryRect(1);
  // Two pixels in from the corner puts the click clearly inside the category's rectangle. Category
  // 1 covers places 23 to 43, hence 21 suggestions with "p23" put into the editor.
  p.LeftDown(0, r.Left + 2, r.Top + 2);
  EXPECT_EQ(p.PlaceCategory, 1);
  EXPECT_EQ(p.Suggestions.size(), 21u);
  EXPECT_EQ(p.Editor->Text, "p23");
  EXPECT_EQ(p.DropDown->RowCount, 21);
  EXPECT_EQ(mh().Popup, p.DropDown);
}

// The prompt offers the travel table's own places, category by category,
// so a place picked from the list is one the travel answer finds (a list
// of its own offered names that every travel refused); a place the data
// leaves out is not offered.
TEST_F(NamePrompt, ThePlaceCategoriesAreRunsOfTheTravelTable) {
  // The runs 22 + 21 + 8 + 9 + 15 cover all 75 places, and category 5 is the whole table. Leaving
  // out 47 shortens only category 2, from 8 to 7, and category 5, from 75 to 74.
  struct Case {
    uint8_t category;
    int first, last; // 1-based indexes in the table
    std::size_t count;
  } cases[] = {{0, 1, 22, 22}, {1, 23, 43, 21}, {2, 44, 51, 7}, {3, 52, 60, 9}, {4, 61, 75, 15}, {5, 1, 75, 74}};
  TestDataRoot root;
  WriteTravelTable(root, 47);
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    const std::vector<std::string> names = TRav_TextInputForm::PlaceNames(c.category);
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(names.front(), "p" + std::to_string(c.first));
    EXPECT_EQ(names.back(), "p" + std::to_string(c.last));
    // The index must stay the number from the table even after the gap: "p48" is 48, not 47 for
    // its position among the places present.
    for (const std::string &n : names)
      EXPECT_EQ(TravelPlaceIndex(n), StrToIntDef(n.substr(1), 0)) << n;
  }
}

TEST_F(NamePrompt, OkClosesThePromptBeforeTheAnswerSoTheAnswerMayAskAgain) {
  TRav_TextInputForm &p = Open(2);
  std::string got;
  bool closedFirst = false;
  p.AskText("名字", [&](bool ok, const std::string &t) {
    // The global must already be null when the answer runs, because the answer opens a new prompt
    // into that same pointer.
    closedFirst = Rav_TextInputForm == nullptr && ok;
    got = t;
    Open(0).AskText("again", nullptr);
  });
  p.Editor->SetText("阿飞");
  p.ConfirmPrompt();
  EXPECT_TRUE(closedFirst);
  EXPECT_EQ(got, "阿飞");
  ASSERT_NE(Rav_TextInputForm, nullptr);
  // Only the address of the old prompt is compared. It has been closed by now, and a closed prompt
  // is freed when the queues are processed, so its members should not be read here.
  EXPECT_NE(Rav_TextInputForm, &p);
  EXPECT_EQ(mh().ModalForm, Rav_TextInputForm);
}

TEST_F(NamePrompt, AnotherDialogCancelsAndFreesIt) {
  TRav_TextInputForm &p = Open(2);
  bool cancelled = false;
  p.AskText("名字", [&](bool ok, const std::string &) { cancelled = !ok; });
  zu_MessageForm->ShowText("msg");
  EXPECT_TRUE(cancelled);
  // The message box both answers false and clears the global within ShowText, before a frame has
  // run.
  EXPECT_EQ(Rav_TextInputForm, nullptr);
  Frame();
  EXPECT_EQ(mh().ModalForm, zu_MessageForm);
}

TEST_F(NamePrompt, OrganisationNamesAreThoseTheClientKnows) {
  // The real manager is set aside and moved back at the end, which also destroys the temporary
  // one. The checks use EXPECT, so a failure does not return before that happens.
  auto saved = std::move(zu_OrgManager);
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(5))->name = "Iron";
  zu_OrgManager->AddOrg(6); // its record has not come yet
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(7))->name = "Gold";
  // Opened only after the organisations are added, as the suggestions are checked straight after
  // construction. They keep the order of adding and skip number 6, which has no name.
  TRav_TextInputForm &p = Open(1);
  EXPECT_EQ(p.Suggestions, (std::vector<std::string>{"Iron", "Gold"}));
  zu_OrgManager = std::move(saved);
}

TEST_F(NamePrompt, LookedUpItemsComeFromTheFileCutTo30Bytes) {
  const std::string root = test::FreshTestFolder("lookup_items") + "/";
  const std::string saved = DataRoot;
  DataRoot = root;
  ForceDirectories(root + "prlfile");
  WriteWholeFile(root + "prlfile/LookUpItem.txt", "短剑\r\n" + std::string(40, 'x') + "\r\n");
  TRav_TextInputForm &p = Open(4);
  // Restored before the first ASSERT, which could leave the test early with the changed root. It
  // also shows that the prompt reads the file while being constructed.
  DataRoot = saved;
  ASSERT_EQ(p.Suggestions.size(), 2u);
  EXPECT_EQ(p.Suggestions[0], "短剑");
  // The 40-byte line is cut to 30, the same limit the editor has, so a picked suggestion always
  // fits.
  EXPECT_EQ(p.Suggestions[1], std::string(30, 'x'));
  EXPECT_EQ(p.Editor->MaxLength, 30);
}

} // namespace
