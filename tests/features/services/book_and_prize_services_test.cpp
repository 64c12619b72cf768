// The book services (binding from fragments, composing, restoring) and the
// prize and weapon-attribute answers of the service list window: from the
// chosen line and what the own character carries to the request sent or the
// refusal shown.
#include <string>
#include <vector>

#include "features/services/tmox_highlevelskill.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/inventory/zu_itemrules.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

// Carry counts upward from kBkFragment, so the ids after 56001 serve as fragments too, although
// only the first of them gets an entry in the item table.
constexpr uint16_t kBkSecret = 57001, kBkSecond = 57004, kBkTreasure = 57701, kBkFragment = 56001;

// Fixture that owns the list window through the global Rav_Form. The tests call the window's
// handlers directly and compare the queued requests and the last system line with what they
// expect.
class BookServices : public HudTest {
protected:
  // The base fixture comes first because the form is registered with what it sets up. The closing
  // TakeQueued throws away anything queued so far, so a test sees just its own requests.
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    AddItem(kBkSecret, "秘本甲");
    AddItem(kBkSecond, "秘本乙");
    AddItem(kBkTreasure, "宝典甲");
    AddItem(kBkFragment, "残章");
    TakeQueued();
  }
  // Undoes SetUp backwards. The form is unregistered before it is deleted, so that the form list
  // never holds a dangling pointer, and the global is cleared before the base fixture shuts down.
  void TearDown() override {
    mox_HighLevelSkill.reset();
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    Rav_Form = nullptr;
    HudTest::TearDown();
  }
  // Bag 3 holds `fragments` fragments and `secrets` copies of the first
  // secret book.
  static void Carry(int32_t fragments, int32_t secrets) {
    // One running index serves both loops, so the books follow the fragments without a gap.
    // Entries of an earlier call are not wiped: after Carry(15, 5), Carry(15, 4) leaves a fifth
    // book in entry 19, and just the used count of 19 hides it.
    int32_t n = 0;
    // Each fragment gets an id of its own, so 20 fragments are 56001 to 56020 with one piece each.
    // Binding therefore has to count over a range of ids and not the pieces of one item.
    for (int32_t i = 0; i < fragments; ++i)
      zu_Role->Bags[3][n++] = TRoleItemEntry{static_cast<uint16_t>(kBkFragment + i), 0, 0, 1};
    for (int32_t i = 0; i < secrets; ++i)
      zu_Role->Bags[3][n++] = TRoleItemEntry{kBkSecret, 0, 0, 1};
    zu_Role->UsedCount[3] = n;
  }
  static std::string LastLine() { return LastSystemLine(); }
  // The book goes out as four bytes although its id has 16 bits; the kind is the 1 or 2 given to
  // ChooseBookKind.
  static std::string BindRequest(uint8_t kind, uint16_t book) { return BytesOf({163, 19, kind}) + I32(book); }
};

TEST_F(BookServices, TheKindListsShowEveryBookAndKeepTheIdsTheItemTableGives) {
  struct Case {
    int32_t line;
    const char *title;
    std::size_t lines;
    uint16_t first, second;
  };
  // SetUp names two secret books but a single treasured one, which is why the second slot is a
  // real id in the first case and 0 in the other.
  const Case cases[] = {{1, "选 择 欲 合 定 的 秘 本", 245, kBkSecret, kBkSecond},
                        {2, "选 择 欲 合 定 的 宝 典", 243, kBkTreasure, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    Rav_Form->ChooseBookKind(c.line);
    ASSERT_TRUE(Rav_Form->Visible);
    EXPECT_EQ(Rav_Form->Title, c.title);
    EXPECT_EQ(Rav_Form->Mode, 2);
    // The count does not shrink for books without an item entry: there are 245 lines although the
    // item table knows two of these books.
    EXPECT_EQ(Rav_Form->Lines.size(), c.lines);
    EXPECT_EQ(Rav_Form->Lines[0], c.line == 1 ? "秘本甲" : "宝典甲");
    EXPECT_EQ(mox_HighLevelSkill->bookKind, c.line);
    EXPECT_EQ(mox_HighLevelSkill->bookSlots[0], c.first);
    EXPECT_EQ(mox_HighLevelSkill->bookSlots[1], c.second);
    // A book the item table does not know leaves its slot empty.
    EXPECT_EQ(mox_HighLevelSkill->bookSlots[2], 0);
    Rav_Form->CloseWindow();
  }
  // The last secret book is the 245th line.
  EXPECT_EQ(TRav_Form::BindableBooks(1).back(), 57280);
  // The treasured ids are not one rising range: the first is 57701 and the last 33813, so the list
  // cannot be rebuilt by counting up from its first id.
  EXPECT_EQ(TRav_Form::BindableBooks(2).back(), 33813);
  EXPECT_TRUE(TRav_Form::BindableBooks(3).empty());
  // Another line opens nothing and keeps the kind.
  Rav_Form->ChooseBookKind(3);
  EXPECT_FALSE(Rav_Form->Visible);
  // The 2 is left over from the last case of the loop.
  EXPECT_EQ(mox_HighLevelSkill->bookKind, 2);
}

TEST_F(BookServices, BindingChecksFragmentsAndSecretBooksBeforeSending) {
  struct Case {
    const char *what;
    int32_t kind;
    uint16_t slot; // the book of line 1 (0: as the list put it)
    int32_t fragments, secrets;
    std::vector<std::string> sent;
    const char *refusal;
  };
  // The cases sit on both sides of each limit: 19 and 20 fragments for a secret book, 14 and 15
  // fragments and 4 and 5 secret books for a treasured one. Book 57003 is turned down without a
  // line, while 57857 is refused with one even though the counts suffice.
  const Case cases[] = {
      {"secret with 19 fragments", 1, 0, 19, 0, {}, "你身上要有20本以上的残章才能换秘本"},
      {"secret with 20 fragments", 1, 0, 20, 0, {BindRequest(1, kBkSecret)}, ""},
      {"a secret book that is never bound", 1, 57003, 20, 0, {}, ""},
      {"treasured with 15 and 5", 2, 0, 15, 5, {BindRequest(2, kBkTreasure)}, ""},
      {"treasured with 4 secret books", 2, 0, 15, 4, {}, "需要5本以上的[秘本甲],才可以制作!"},
      {"treasured with 14 fragments", 2, 0, 14, 5, {}, "你身上要有15本以上的残章加相关秘本5本"},
      {"treasured without a secret book", 2, 57857, 20, 5, {}, "无法合成此宝典"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the refusal of the case before would still be the last line, and a case that
    // expects silence could not be told from one that repeats it.
    zu_NoteForm->systemLines.clear();
    // Choosing the kind writes the slots anew, so a book id forced in by an earlier case does not
    // reach this one. The override has to come after it for the same reason.
    Rav_Form->ChooseBookKind(c.kind);
    Rav_Form->CloseWindow();
    if (c.slot != 0)
      mox_HighLevelSkill->bookSlots[0] = c.slot;
    Carry(c.fragments, c.secrets);
    Rav_Form->ChooseBookToBind(1);
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastLine(), c.refusal);
  }
  // An empty slot and lines outside the table send nothing.
  Carry(20, 5);
  // The bag now meets both limits, so the line alone can stop the request. Kind 2 is still chosen:
  // slot 3 is empty because its book has no item entry, 0 lies before the first line and 246 is
  // beyond even the longer list of 245.
  for (int32_t line : {3, 0, 246})
    Rav_Form->ChooseBookToBind(line);
  EXPECT_TRUE(TakeQueued().empty());
}

// Both handlers finish their request with the same five bytes about the item in use, taken from
// the command form; the test sets those three fields once and shares the expected tail.
TEST_F(BookServices, ComposingAndRestoringSendTheBookWithTheItemInUse) {
  zu_CommandForm->UsedItemId = 58520;
  zu_CommandForm->UsedItemValue = 7;
  zu_CommandForm->UsedItemQuality = 3;
  const std::string item = U16(58520) + U16(7) + BytesOf({3});
  // The first entry has a secret book belonging to it and the second has none, which gives the
  // compose handler one book to send and one to refuse.
  mox_HighLevelSkill->combineList = {kBkTreasure, 57857};
  Rav_Form->SlotItems[0] = kBkSecret;
  struct Case {
    const char *what;
    // A member pointer lets one loop drive both handlers, since they take a line and return
    // nothing.
    void (TRav_Form::*handler)(int32_t);
    int32_t line;
    std::vector<std::string> sent;
    const char *refusal;
  };
  const Case cases[] = {
      {"compose", &TRav_Form::ChooseTreasureToCompose, 1, {BytesOf({158, 83}) + U16(kBkTreasure) + item}, ""},
      {"compose without a secret book", &TRav_Form::ChooseTreasureToCompose, 2, {}, "无法合成此宝典"},
      {"compose past the list", &TRav_Form::ChooseTreasureToCompose, 3, {}, ""},
      {"restore", &TRav_Form::ChooseBookToRestore, 1, {BytesOf({158, 84}) + U16(kBkSecret) + item}, ""},
      {"restore an empty slot", &TRav_Form::ChooseBookToRestore, 2, {}, ""},
      {"restore past the slots", &TRav_Form::ChooseBookToRestore, 501, {}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zu_NoteForm->systemLines.clear();
    (Rav_Form->*c.handler)(c.line);
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastLine(), c.refusal);
  }
}

// ---- item removal ----

TEST_F(BookServices, ItemRemovalKeepsOnePieceOfEachKind) {
  Rav_Form->SetBounds(0, 0, 100, 100);
  Rav_Form->AddLine("秘本甲");
  Rav_Form->AddLine("秘本乙");
  Rav_Form->LineValues = {1, 3};
  Rav_Form->LineValues2 = {kBkSecret, kBkSecond};
  // A kind carried once asks nothing.
  zu_TextInputForm->OnNumber = nullptr;
  Rav_Form->ItemRemovalChoose(1);
  EXPECT_EQ(LastLine(), "身上物品数量不可小于1");
  // The handler was emptied before the call, so finding it still empty proves that no number was
  // asked for.
  EXPECT_FALSE(zu_TextInputForm->OnNumber);
  struct Case {
    bool ok;
    int32_t amount;
    std::vector<std::string> sent;
    const char *line;
  };
  const Case cases[] = {{true, 0, {}, "请输入正确数量"},
                        {true, 3, {}, "请输入正确数量"},
                        {true, -1, {}, "请输入正确数量"},
                        {false, 2, {}, ""},
                        {true, 2, {"1" + BytesOf({0x5D}) + U16(kBkSecond) + U16(2)}, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.amount);
    zu_NoteForm->systemLines.clear();
    Rav_Form->ItemRemovalChoose(2);
    EXPECT_EQ(zu_TextInputForm->Prompt, "确定选择「秘本乙」？    请输入数量 1..2");
    // The limit of three characters holds just while the amount is asked. It goes back to 16 after
    // a refused or cancelled answer as well, since the input form is a global that outlives this
    // question.
    EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 3);
    Rav_Form->ItemRemovalAnswer(c.ok, c.amount);
    EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 16);
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastLine(), c.line);
  }
  // The sent removal clears the list's values.
  EXPECT_TRUE(Rav_Form->LineValues.empty());
  EXPECT_TRUE(Rav_Form->LineValues2.empty());
}

// The line values are character ids here, and the own one is recognised by comparing with the role
// made below.
TEST_F(BookServices, TheSchoolListInvitesEveryHeadButTheOwnCharacter) {
  MakeOwnRole(10001);
  Rav_Form->LineValues = {10001, 20002};
  struct Case {
    int32_t line;
    std::vector<std::string> sent;
    const char *refusal;
  };
  const Case cases[] = {{1, {}, "别闹了！"}, {2, {BytesOf({158, 58}) + I32(20002)}, ""}, {3, {}, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    zu_NoteForm->systemLines.clear();
    Rav_Form->SchoolMergeChoose(c.line);
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastLine(), c.refusal);
  }
}

TEST_F(BookServices, TheEquipmentTooltipFollowsTheHoveredLineOnce) {
  // The hover index counts from 0, unlike the lines of the choose handlers: hovering 1 reads entry
  // 1.
  Rav_Form->ItemEntries[1] = {kBkSecret, 9, 3};
  // The tooltip is a local put behind the global pointer, so the pointer has to be cleared before
  // the test returns.
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  Rav_Form->EquipmentHover(1);
  EXPECT_EQ(tip.ItemId, kBkSecret);
  EXPECT_EQ(tip.Quality, 3);
  EXPECT_EQ(Rav_Form->MarkedLine, 1);
  // While it stays up for that line it is not shown again.
  tip.ItemId = 0;
  // An id of 0 serves as a marker. If the hover filled the tooltip again, the id would be back at
  // 57001.
  tip.Visible = true;
  Rav_Form->EquipmentHover(1);
  EXPECT_EQ(tip.ItemId, 0);
  // Lines outside the entries show nothing.
  for (int32_t index : {-1, TRav_Form::kSlots})
    Rav_Form->EquipmentHover(index);
  EXPECT_EQ(tip.ItemId, 0);
  // The local tooltip is destroyed at the end of this scope, and the global must not point to it
  // any longer.
  zu_ItemInfoForm = nullptr;
}

// ---- prizes and weapon attributes ----

class PrizeServices : public BookServices {
protected:
  // Extends the book fixture with named prizes, a worn weapon and an own character. Each prize is
  // named after its id, so a question shows which prize was picked.
  void SetUp() override {
    BookServices::SetUp();
    for (uint16_t id : TRav_Form::kPrizeItems)
      AddItem(id, ("奖品" + std::to_string(id)).c_str());
    zu_StageCtrl->specialWeaponList = {};
    zu_StageCtrl->ancientWeaponList = {};
    // The second number, 500, is the value word that BurstPoints writes into its record, which
    // ties that record to this weapon.
    zu_Role->Worn[6] = {15903, 500, 0, 0};
    MakeOwnRole(10001);
  }
  // The weapon lists belong to the stage control, so they are emptied again while the base fixture
  // is still up.
  void TearDown() override {
    zu_StageCtrl->specialWeaponList = {};
    zu_StageCtrl->ancientWeaponList = {};
    BookServices::TearDown();
  }
  // Answers the question that is open with yes; "" when none was asked.
  static std::string AnswerYes() {
    // An empty handler is taken as "nothing was asked". The tests therefore depend on answered
    // questions being forgotten, or a later case would answer an old one.
    Tzu_OKCancelForm &d = *zu_OKCancelForm;
    if (!d.OnAnswer)
      return std::string();
    // Copied before confirming, because the answer handler may put a follow-up question into the
    // same form. The copy also tells the two apart, so a follow-up with exactly the same text
    // would be dropped.
    const std::string q = d.Question;
    d.Confirm();
    // A follow-up question stays open; an answered one is forgotten.
    if (d.Question == q)
      d.OnAnswer = nullptr;
    return q;
  }
  // Special-weapon record 1: the worn weapon's value word and one pair.
  static void BurstPoints(uint8_t points) {
    auto &b = zu_StageCtrl->specialWeaponList[0];
    // Wipes the pair of an earlier call, so the record holds one pair and nothing else.
    b.fill(0);
    // The word is stored low byte first: 500 is 244 + 1 * 256, so the bytes are 244 and 1.
    b[0] = 500 & 0xFF;
    b[1] = 500 >> 8;
    b[6] = 1; // the class byte
    // The pair is an attribute number and its points. 11 is the number that choosing a burst art
    // sends after 0x36.
    b[8] = 11;
    b[9] = points;
  }
};

TEST_F(PrizeServices, EachChoiceAsksItsQuestionAndSendsOnYes) {
  struct Case {
    const char *what;
    void (TRav_Form::*choose)(int32_t);
    int32_t line;
    std::string question;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"prize 7", &TRav_Form::ChoosePrize, 7, "\n确定选择「奖品27173」", {"1" + BytesOf({0x32, 7})}},
      {"prize line 11", &TRav_Form::ChoosePrize, 11, "", {}},
      {"weapon class 6", &TRav_Form::ChooseWeaponClass, 6, "确定选择制作『棍』类武器_", {"1" + BytesOf({0x35, 6})}},
      {"weapon class 7", &TRav_Form::ChooseWeaponClass, 7, "", {}},
      {"attribute 4", &TRav_Form::ChooseWeaponAttribute, 4, "确定选择「唤」？", {"1" + BytesOf({0x36, 4}) + U16(77)}},
      {"attribute 6", &TRav_Form::ChooseWeaponAttribute, 6, "确定选择「回」？", {"1" + BytesOf({0x36, 12}) + U16(77)}},
      {"attribute 11",
       &TRav_Form::ChooseWeaponAttribute,
       11,
       "确定选择「反」？",
       {"1" + BytesOf({0x36, 17}) + U16(77)}},
      {"attribute 12", &TRav_Form::ChooseWeaponAttribute, 12, "", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, since other choices store their own value in this field; the
    // attribute requests end with it as two bytes.
    Rav_Form->Aux1 = 77;
    (Rav_Form->*c.choose)(c.line);
    EXPECT_EQ(AnswerYes(), c.question);
    EXPECT_EQ(TakeQueued(), c.sent);
  }
  // No sends nothing.
  Rav_Form->ChooseWeaponClass(2);
  zu_OKCancelForm->Cancel();
  zu_OKCancelForm->OnAnswer = nullptr;
  EXPECT_TRUE(TakeQueued().empty());
}

// When the own character is among the effect holders, the first yes sends nothing. It opens a
// second list and keeps the prize in Aux1, and the yes to the second choice sends both requests.
TEST_F(PrizeServices, ASpecialRoleChoosesItsPrizeTwice) {
  zu_PlayerManager->SetEffectHolders({10001});
  Rav_Form->ChoosePrize(7);
  AnswerYes();
  EXPECT_TRUE(TakeQueued().empty());
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Aux1, 7);
  Rav_Form->CloseWindow();
  Rav_Form->ChoosePrizeItem(2);
  AnswerYes();
  // The 7 comes from the first choice, which outlived the closing of the window; the prize request
  // has to go out before the item request.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{"1" + BytesOf({0x32, 7}), "1" + BytesOf({0x34, 2})}));
  // The first-prize list always sends prize 1 first.
  Rav_Form->ChooseFirstPrizeItem(1);
  AnswerYes();
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{"1" + BytesOf({0x32, 1}), "1" + BytesOf({0x34, 1})}));
}

// With 8 points the first yes opens the art list at once. With 9 a warning comes in between, and
// the list opens after the second yes.
TEST_F(PrizeServices, BurstOpensTheArtListAndANinthPointWarnsFirst) {
  for (uint8_t points : {8, 9}) {
    SCOPED_TRACE(int(points));
    BurstPoints(points);
    Rav_Form->Aux1 = 77;
    Rav_Form->ChooseWeaponAttribute(5);
    EXPECT_EQ(AnswerYes(), "确定选择「爆」？");
    if (points == 9) {
      EXPECT_FALSE(Rav_Form->Visible);
      // The first AnswerYes left the follow-up open because its text differs, so this call answers
      // the warning.
      EXPECT_EQ(AnswerYes(), "投第10点后将无法更换「爆」属性武功！");
    }
    ASSERT_TRUE(Rav_Form->Visible);
    EXPECT_EQ(Rav_Form->Title, "请设定『爆』搭配的武功");
    // The value in Aux1 has to survive the questions, because the art request is built from it
    // later; until an art is chosen nothing is sent.
    EXPECT_EQ(Rav_Form->Aux1, 77);
    EXPECT_TRUE(TakeQueued().empty());
    Rav_Form->CloseWindow();
  }
  // A weapon outside 15901..15906 is never warned.
  zu_Role->Worn[6] = {15907, 500, 0, 0};
  // The record with 9 points from the last pass is still in place, so the missing warning is due
  // to the weapon's id alone.
  Rav_Form->Aux1 = 77;
  Rav_Form->ChooseWeaponAttribute(5);
  EXPECT_EQ(AnswerYes(), "确定选择「爆」？");
  EXPECT_TRUE(Rav_Form->Visible);
  Rav_Form->CloseWindow();
}

TEST_F(PrizeServices, ArtAndForgottenAttributeLinesSendTheirValues) {
  Rav_Form->SetBounds(0, 0, 100, 100);
  for (int32_t n = 1; n <= 10; ++n) {
    Rav_Form->AddLine(std::to_string(n) + ".武功" + std::to_string(n));
    Rav_Form->LineValues.push_back(1200 + n);
  }
  Rav_Form->LineData = {"爆"};
  Rav_Form->Aux1 = 500;
  // A line numbered 10 keeps the "." of its number.
  Rav_Form->ChooseBurstArt(10);
  EXPECT_EQ(AnswerYes(), "确定选择「.武功10」？");
  // A burst art takes two requests in this order: attribute 11 for the weapon value 500, then the
  // art with that value.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{"1" + BytesOf({0x36, 11}) + U16(500),
                                                    "1" + BytesOf({0x38}) + U16(1210) + U16(500)}));
  Rav_Form->ChooseWeaponBurstArt(2);
  EXPECT_EQ(AnswerYes(), "确定选择「武功2」？");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"1" + BytesOf({0x74}) + U16(1202) + U16(500)});
  Rav_Form->ChooseForgottenAttribute(1);
  EXPECT_EQ(AnswerYes(), "确定选择「爆」？");
  // The weapon value comes before the line's value here, the reverse of the 0x74 request above.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"1" + BytesOf({0x76}) + U16(500) + U16(1201)});
  // Past the lines nothing is asked.
  zu_OKCancelForm->OnAnswer = nullptr;
  Rav_Form->ChooseBurstArt(11);
  Rav_Form->ChooseForgottenAttribute(2);
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer);
}

} // namespace
} // namespace zu::test
