// The Valentine confession board: the four actions of its menu with their
// refusals and requests (49/0xAA), the cheer and delete answers, the
// ranking note, and the records' length prefixes kept inside their fields.
#include <string>
#include <vector>

#include "features/services/valentine_board.h"
#include "features/social/tdul_editmailform.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "shell/stage/zu_stage.h"
#include "support/valentine_records.h"

namespace zu::test {
namespace {

// The tests treat these as conditions: publishing needs kLetter in the bag and kPublished absent,
// and cheering needs a kToken.
constexpr uint16_t kLetter = 37280, kPublished = 64588, kToken = 64589;

// Builds a 28-byte list record: id at 0, name length at 4 with 12 name bytes, addressee length at
// 17 with 8 bytes, popularity at 26. A name over 12 bytes or an addressee over 8 would wrap the
// padding count, so callers must keep within those sizes.
std::string ListRecord(int32_t roleId, const std::string &name, const std::string &addressee, uint16_t popularity) {
  std::string r;
  PutI32LE(r, roleId);
  r += static_cast<char>(name.size()) + name + std::string(12 - name.size(), '\0');
  r += static_cast<char>(addressee.size()) + addressee + std::string(8 - addressee.size(), '\0');
  PutU16LE(r, popularity);
  return r;
}

class ValentineBoard : public HudTest {
protected:
  // The item table must exist before AddItem fills it. The queues are cleared last, so a test that
  // reads them sees only what it caused itself.
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    zu_ItemTable = std::make_unique<ItemTable>();
    AddItem(kLetter, "告白信", 20);
    AddItem(kPublished, "已告白", 20);
    AddItem(kToken, "加油券", 20);
    MakeOwnRole(10001);
    RecordTables = {};
    zu_Commute->ClearQueues();
  }
  // The letter form exists only if a test got as far as opening it, hence the check. Forms are
  // unregistered before they are deleted, so the form list holds no dangling pointer, and the base
  // fixture goes last because mh() is still needed here.
  void TearDown() override {
    FreeValentNotePop();
    if (Dul_LoveMailForm) {
      mh().UnregisterForm(Dul_LoveMailForm);
      delete Dul_LoveMailForm;
      Dul_LoveMailForm = nullptr;
    }
    RecordTables = {};
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    Rav_Form = nullptr;
    HudTest::TearDown();
  }
  // Answers the open second yes/no question.
  static void Answer(bool yes) { yes ? Rav_OKCancelForm->Confirm() : Rav_OKCancelForm->Cancel(); }
};

TEST_F(ValentineBoard, MenuActionsSendTheirRequestsOrRefuse) {
  // Common head of the requests; viewing, the cheer list and deleting each append their own menu
  // line number (1, 3, 4) as the third byte.
  const std::string v = BytesOf({0x31, 0xAA});
  // `line` is the menu line chosen, while `line_` is the system text expected afterwards; an empty
  // one means that nothing may be said.
  struct Case {
    const char *what;
    int line;
    uint32_t money;
    bool letter, published, listed, token;
    bool yes;
    std::vector<std::string> sent;
    std::string line_;
  };
  // The amounts sit on both sides of each limit: 99999 and 100000 for publishing, 9999 and 10000
  // for deleting. Viewing and the cheer list send their request even though the local tables are
  // empty and the "nothing held" text appears.
  const Case cases[] = {
      {"view with nothing held", 1, 0, false, false, false, false, false, {v + '\1'}, "目前没有任何告白"},
      {"cheer list with nothing held", 3, 0, false, false, false, false, false, {v + '\3'}, "目前没有任何告白"},
      {"publish short of money",
       2,
       99999,
       true,
       false,
       false,
       false,
       false,
       {},
       "您的条件不符合，请参考月老的刊登告白教学。"},
      {"publish without the letter",
       2,
       100000,
       false,
       false,
       false,
       false,
       false,
       {},
       "您的条件不符合，请参考月老的刊登告白教学。"},
      {"publish after publishing",
       2,
       100000,
       true,
       true,
       false,
       false,
       false,
       {},
       "您的条件不符合，请参考月老的刊登告白教学。"},
      {"publish when listed", 2, 100000, true, false, true, false, false, {}, "您已经告白过了"},
      {"delete with 10000", 4, 10000, false, false, false, false, true, {v + '\4'}, ""},
      {"delete with 9999", 4, 9999, false, false, false, false, true, {}, "身上金钱不足。"},
      {"delete answered no", 4, 50000, false, false, false, false, false, {}, ""},
  };
  // The rows share one role and one set of tables, so each pass rebuilds money, records and items
  // before choosing.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zu_Role->Money = c.money;
    RecordTables = {};
    // The record carries the own role's id, 10001, which is what makes the board answer that the
    // player has already confessed.
    if (c.listed)
      RecordTables.table28.push_back(ListRecord(10001, "少侠", "阿飞", 3));
    // Items go one at a time until none is left, otherwise a letter given to an earlier row would
    // still count in a later one.
    for (uint16_t id : {kLetter, kPublished})
      while (zu_Role->CompareItemCount(id, 0, 1))
        zu_Role->RemoveItem(id, 1, 0, 0);
    if (c.letter)
      zu_Role->AddItem(kLetter, 1, 0, 0);
    if (c.published)
      zu_Role->AddItem(kPublished, 1, 0, 0);
    // Without this, a refusal from the row before would be read as the text of a row that expects
    // none.
    note().SystemQueue.clear();
    ValentineMenuChoose(c.line);
    // Only deleting asks first. After a yes, 10000 is enough and 9999 is refused; a no sends
    // nothing and says nothing, even with 50000 in hand.
    if (c.line == 4) {
      EXPECT_EQ(Rav_OKCancelForm->Question, "确定要删除告白？ 需要手续费1万两。");
      Answer(c.yes);
    }
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.line_);
  }
  // Every publish row above is a refusal, so none of them may have opened the letter form.
  EXPECT_EQ(Dul_LoveMailForm, nullptr);
}

TEST_F(ValentineBoard, PublishingOpensTheLetterWithItsSubject) {
  // Exactly the required sum, with the letter held and no record listed: the one combination that
  // passes all the publishing checks.
  zu_Role->Money = 100000;
  zu_Role->AddItem(kLetter, 1, 0, 0);
  ValentineMenuChoose(2);
  EXPECT_EQ(LastSystemText(), "");
  ASSERT_NE(Dul_LoveMailForm, nullptr);
  // Opening the letter sends nothing by itself.
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ValentineBoard, CheeringAsksForTheChosenConfessorAndPaysOnce) {
  RecordTables.table28 = {ListRecord(20001, "阿飞", "小红", 7), ListRecord(20002, "Lina", "Bob", 2)};
  ValentineMenuChoose(3);
  // The list is requested although records are already present. Taking the request here keeps it
  // out of the cheer checks below.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({0x31, 0xAA, 3})});
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  // The name is padded to 12 bytes and the addressee to 11; the two-character names take 4 bytes
  // each, leaving 8 and 7 blanks.
  EXPECT_EQ(Rav_Form->Lines[0], "阿飞        小红       7");
  EXPECT_EQ(Rav_Form->Title, "告白名单");
  EXPECT_EQ(Rav_Form->Left, 230);
  // Each refused case fails on one condition only: money at 9999 with the token, the token at
  // 50000 without it. In the request, 0x22 0x4E 0 0 is role id 20002 in little-endian order.
  const struct {
    uint32_t money;
    bool token;
    std::vector<std::string> sent;
    const char *line;
  } cases[] = {
      {10000, true, {BytesOf({0x31, 0xAA, 5, 0x22, 0x4E, 0, 0})}, ""},
      {9999, true, {}, "身上金钱不足"},
      {50000, false, {}, "您今日已经加油过了。"},
  };
  for (const auto &c : cases) {
    zu_Role->Money = c.money;
    while (zu_Role->CompareItemCount(kToken, 0, 1))
      zu_Role->RemoveItem(kToken, 1, 0, 0);
    if (c.token)
      zu_Role->AddItem(kToken, 1, 0, 0);
    note().SystemQueue.clear();
    // The choice counts from 1, so 2 picks the second record, Lina.
    Rav_Form->OnChoose(2);
    EXPECT_EQ(Rav_OKCancelForm->Question, "确定要为Lina加油？需要手续费1万两");
    Answer(true);
    EXPECT_EQ(TakeQueued(), c.sent) << c.money;
    EXPECT_EQ(LastSystemText(), c.line) << c.money;
  }
}

TEST_F(ValentineBoard, LinesPadTheNamesToTheirColumns) {
  EXPECT_EQ(ConfessionLine("abc", "de", 12), "abc         de         12");
  // Names that fill their columns get no separating blank; the three parts run together.
  EXPECT_EQ(ConfessionLine("abcdefghijkl", "abcdefghijk", 0), "abcdefghijklabcdefghijk0");
}

TEST_F(ValentineBoard, TextsBreakAt25BytesWithoutSplittingACharacter) {
  // The heading takes 6 bytes, so 19 letters complete the first 25; the other 41 split into 25 and
  // 16.
  const std::vector<std::string> single = BreakConfessionText("内容：" + std::string(60, 'a'));
  ASSERT_EQ(single.size(), 3u);
  EXPECT_EQ(single[0], "内容：" + std::string(19, 'a'));
  EXPECT_EQ(single[1], std::string(25, 'a'));
  EXPECT_EQ(single[2], std::string(16, 'a'));
  // The double-byte character starts at byte 25 and ends at 26. It stays whole on the first line,
  // which therefore grows to 26 bytes.
  const std::vector<std::string> wide = BreakConfessionText(std::string(24, 'a') + "中文");
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0], std::string(24, 'a') + "中");
  EXPECT_EQ(wide[1], "文");
}

TEST_F(ValentineBoard, LengthPrefixesStayInsideTheirFields) {
  std::string r = ValentineRankRecord(5, 20001, "阿飞", "content", "小红", "", "title");
  // A field's first byte is its length, so 9 bytes hold at most 8 of text and 31 hold 30. The
  // content still decodes unchanged, since a false length does not shift the other fields.
  r[8] = static_cast<char>(200);  // name: 9-byte field
  r[532] = static_cast<char>(99); // title: 31-byte field, the record's end
  const TConfessionRank rank = DecodeConfessionRank(r);
  EXPECT_EQ(rank.name.size(), 8u);
  EXPECT_EQ(rank.title.size(), 30u);
  EXPECT_EQ(rank.content, "content");
  std::string l = ListRecord(20001, "阿飞", "小红", 9);
  // Offsets 4 and 17 are the two length bytes laid down by ListRecord.
  l[4] = static_cast<char>(255);
  l[17] = static_cast<char>(255);
  const TConfessionEntry e = DecodeConfessionEntry(l);
  EXPECT_EQ(e.name.size(), 12u);
  EXPECT_EQ(e.addressee.size(), 8u);
  EXPECT_EQ(e.popularity, 9);
}

TEST_F(ValentineBoard, TheRankingNoteShowsTheWholeLetter) {
  RecordTables.table563 = {ValentineRankRecord(12, 20001, "阿飞", "我喜欢你", "小红", "我也是", "情书"),
                           ValentineRankRecord(3, 0, "", "", "", "", "")};
  ValentineMenuChoose(1);
  // The second record has role id 0 and gets no line, though the ranking table still holds it.
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_EQ(Rav_Form->Title, "告白排行榜");
  ASSERT_TRUE(static_cast<bool>(Rav_Form->OnHover));
  // Hovering counts from 0, unlike OnChoose, which counts from 1.
  Rav_Form->OnHover(0);
  ASSERT_NE(ValentNotePop, nullptr);
  EXPECT_EQ(ValentNotePop->Lines, (std::vector<std::string>{"", "告白者：阿飞", "对象 ： 小红", "标题：情书",
                                                            "内容：我喜欢你", "", "小红 的回覆：", "我也是"}));
  EXPECT_EQ(ValentNotePop->Left, 460);
  EXPECT_EQ(ValentNotePop->Top, 150);
  EXPECT_TRUE(ValentNotePop->Visible);
  // The empty record shows an empty note; a line outside the ranking hides it.
  Rav_Form->OnHover(1);
  EXPECT_TRUE(ValentNotePop->Lines.empty());
  Rav_Form->OnHover(100);
  EXPECT_FALSE(ValentNotePop->Visible);
}

} // namespace
} // namespace zu::test
