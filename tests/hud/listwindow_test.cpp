// The shared list window filled from the server's lists: (source, kind,
// payload) to the rows shown, and what a pick sends.
#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "shell/startup/tform1.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_group.h"
#include "world/registries/tzu_factionmanager.h"

using namespace zu;
using namespace zu::test;

namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
// The length byte counts bytes, not characters: "阿飞" counts as 4, the same as "Lina", which is why
// both take 14 blanks in the expected rows below. A text over 255 bytes would wrap the length.
std::string Name(const std::string &text) { return U8(static_cast<uint8_t>(text.size())) + text; }
// Builds a fixed-width name field: the length byte, then exactly room bytes. Short("阿飞", 16) gives
// 17 bytes: 4, the name's four bytes and twelve zeros.
std::string Short(const std::string &text, std::size_t room) {
  std::string s = U8(static_cast<uint8_t>(text.size())) + text;
  // A text longer than room is cut here while the length byte keeps the full size, so callers keep
  // names within room.
  s.resize(1 + room, '\0');
  return s;
}

// Rows are numbered from 1 in these helpers and tests, while Lines and LineData are indexed from
// 0: Click(2) acts on Lines[1].
class ListWindow : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    AddItem(41051, "铁矿");
    AddItem(41052, "铜矿");
    // Drops whatever setting up has queued, so the first TakeQueued of a test returns nothing but
    // that test's own messages.
    TakeQueued();
  }
  void TearDown() override {
    // Some tests never create the faction manager; resetting an empty pointer does nothing.
    zu_FactionManager.reset();
    // The form is unregistered while it still exists, so the registry is not left with a pointer
    // to a deleted form.
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    HudTest::TearDown();
  }
  static TRav_Form &list() { return *Rav_Form; }
  // LineRect counts rows from 0, hence row - 1. The point lies just inside the row's top left
  // corner, not on its edge.
  static TPoint RowPoint(int32_t row) {
    const TRect r = list().LineRect(row - 1);
    return {r.Left + 1, r.Top + 2};
  }
  static void Click(int32_t row, bool right = false) {
    const TPoint p = RowPoint(row);
    // Checks that the point really hits the row before pressing. ASSERT_EQ needs a function
    // returning void, and a failure leaves Click alone: the calling test is marked as failed but
    // goes on without the press.
    ASSERT_EQ(list().RowAt(p.X, p.Y), row);
    if (right)
      list().RightDown(0, p.X, p.Y);
    else
      list().LeftDown(0, p.X, p.Y);
  }
  // Clicks a row, answers its question and returns what was sent.
  std::vector<std::string> PickAndAnswer(int32_t row, bool yes = true) {
    // A handler left by an earlier pick would otherwise be answered again below. After this, a
    // non-null OnAnswer means that this very click asked a question.
    zu_OKCancelForm->OnAnswer = nullptr;
    Click(row);
    if (zu_OKCancelForm->OnAnswer)
      yes ? zu_OKCancelForm->Confirm() : zu_OKCancelForm->Cancel();
    // Covers both ways a row can work: the message may be queued by the click itself or by the
    // answer.
    return TakeQueued();
  }
};

TEST_F(ListWindow, PeopleListsShowTheirRows) {
  AddPlayer(99, "九九");
  AddPlayer(100, "一百");
  AddPlayer(301, "三零一");
  // The amount -1 is shown unsigned, as 4294967295. The unknown name 路人 is dropped by source 121
  // but kept as a row by source 144.
  const struct {
    int32_t source;
    std::string payload;
    std::string title;
    std::vector<std::string> rows;
  } cases[] = {
      {115,
       Name("阿飞") + I32(1500) + Name("Lina") + I32(-1),
       "悬赏名单",
       {"阿飞" + Blanks(14) + "     1500", "Lina" + Blanks(14) + "4294967295"}},
      // Only the game masters' id range 100-300 is listed; unknown names are
      // skipped.
      {121, Name("九九") + Name("一百") + Name("三零一") + Name("路人"), "GM上线人员", {"一百"}},
      {144, Name("阿飞") + Name("路人"), "观看新手导师名单", {"阿飞", "路人"}},
  };
  // The same form serves each case, so title and rows must be replaced by every reply, not added
  // to.
  for (const auto &c : cases) {
    OpenListWindowForReply(c.source, 0, c.payload);
    ASSERT_TRUE(list().Visible) << c.source;
    EXPECT_EQ(list().Title, c.title);
    EXPECT_EQ(list().Lines, c.rows) << c.source;
  }
  // A mentor's pick makes a known player the whisper target.
  Click(1);
  // The click lands on the list of the last case, 144, so that case has to stay at the end of the
  // table.
  EXPECT_EQ(bar().WhisperTarget, 20001);
}

TEST_F(ListWindow, CutRecordsAndUnknownKindsShowNothing) {
  // Each payload ends too early in its own way: two of the four amount bytes, no bytes after the
  // name, a count of 2 with one record, and a name length of 9 with one character behind it.
  const struct {
    int32_t source, kind;
    std::string payload;
  } refused[] = {
      {115, 0, Name("阿飞") + BytesOf({1, 2})},
      {191, 24, U16(1) + I32(5) + Short("阿飞", 16)},
      {191, 17, U16(2) + U16(41051) + U16(0) + U8(0) + U16(3)},
      {185, '/', I32(20001) + BytesOf({9, 'x'})},
  };
  for (const auto &c : refused) {
    // The error has to come before the window is shown; a half-read list must not appear.
    EXPECT_THROW(OpenListWindowForReply(c.source, c.kind, c.payload), ERangeError) << c.source << "/" << c.kind;
    EXPECT_FALSE(list().Visible);
  }
  // Unknown kinds are ignored without an exception. Kind 48 is the value right after '.' (46) and
  // '/' (47), the two that source 185 is tested with below.
  for (const auto &[source, kind] : {std::pair{181, 106}, {185, 48}, {191, 9}, {200, 0}})
    OpenListWindowForReply(source, kind, "x");
  EXPECT_FALSE(list().Visible);
}

TEST_F(ListWindow, ApprenticesAreDismissedOneByOneWhileTheListStays) {
  // A record is the player's id, a name and a flag. Flag 0 marks an apprentice, flag 1 does not;
  // id 777 belongs to no known player.
  const std::string members =
      I32(20001) + Name("师父") + U8(0) + I32(20002) + Name("师父") + U8(1) + I32(777) + Name("师父") + U8(0);
  OpenListWindowForReply(185, '.', members);
  ASSERT_EQ(list().Lines.size(), 2u) << "an unknown id gives no row";
  EXPECT_EQ(list().Lines[0].substr(40), "(见习生)");

  // The same bytes under '/' keep one row: 20002 falls out by its flag and 777 because it is
  // unknown.
  OpenListWindowForReply(185, '/', members);
  ASSERT_EQ(list().Lines.size(), 1u) << "only apprentices";
  EXPECT_EQ(list().Title, "门派见习生名单");
  // Cancel comes first because it must leave the row in place for the confirmed pick that follows.
  EXPECT_TRUE(PickAndAnswer(1, false).empty());
  // The question names 阿飞, found through id 20001, and not 师父, the name carried in the record.
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要开除阿飞");
  EXPECT_EQ(PickAndAnswer(1), std::vector<std::string>{BytesOf({153, 42}) + I32(20001)});
  EXPECT_TRUE(list().Visible);
  // The row is removed at once, without a reply from the server, and even an empty list stays
  // open.
  EXPECT_TRUE(list().Lines.empty());
}

TEST_F(ListWindow, AWarningVoteCountsOnceAndRaisesTheRow) {
  // The leading 7 becomes the number after the slash in each row. A record holds id, name, a
  // number, the votes so far and a last byte that tells whether the player may still vote: 1 for
  // the first row, 0 for the second.
  const std::string payload = U16(7) + BytesOf({0, 0}) + I32(20001) + Short("阿飞", 16) + U8(2) + U16(3) + U8(1) +
                              I32(20002) + Short("Lina", 16) + U8(1) + U16(0) + U8(0);
  OpenListWindowForReply(191, 43, payload);
  ASSERT_EQ(list().Lines.size(), 2u);
  EXPECT_EQ(list().Lines[0], "阿飞" + Blanks(23) + "2" + Blanks(17) + "3/7");
  EXPECT_EQ(PickAndAnswer(1), std::vector<std::string>{BytesOf({161, 35}) + I32(20001)});
  // The list raises 3/7 to 4/7 itself when the vote is sent; no new payload arrives in between.
  EXPECT_EQ(list().Lines[0], "阿飞" + Blanks(23) + "2" + Blanks(17) + "4/7");
  // The first vote used up the row's right to vote, so the same pick now sends nothing and gives
  // the refusal text.
  EXPECT_TRUE(PickAndAnswer(1).empty());
  EXPECT_EQ(LastSystemText(), "此人已投过或无权投票");
  // This row came with 0 in its last byte, so it is refused from the start.
  EXPECT_TRUE(PickAndAnswer(2).empty());
}

TEST_F(ListWindow, SchoolStorageTakesOneByLeftClickAndAnAmountByRightClick) {
  zu_FactionManager = std::make_unique<Tzu_FactionManager>();
  MakeOwnRole(30001)->schoolId = 12;
  // Taking things out depends on the first argument: with the own id 30001 the picks send
  // requests, with another id, as at the end of this test, they do not.
  zu_FactionManager->SetFaction(30001, 12, "剑宗");
  // Sorted by id, value, extra and quantity.
  const std::string payload = U16(2) + U16(41052) + U16(0) + U8(0) + U16(5) + U16(41051) + U16(9) + U8(1) + U16(2);
  OpenListWindowForReply(191, 17, payload);
  ASSERT_EQ(list().Lines, (std::vector<std::string>{"铁矿" + Blanks(16) + "X 2", "铜矿" + Blanks(16) + "X 5"}));
  // The line data holds id, value and extra byte joined by @. The quantity is not in it and shows
  // in the row's text.
  EXPECT_EQ(list().LineData[0], "41051@9@1");

  Click(1);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({161, 18}) + U16(41051) + U16(9) + U8(1) + U16(1)});
  // The row's exact text depends on how it was written: "X 2" when filled, "x 1" after a left
  // click and "X2" after a typed amount. Code that compares or reads these rows has to allow for
  // all three.
  EXPECT_EQ(list().Lines[0], "铁矿" + Blanks(16) + "x 1");

  // Goes through the real prompt: the right click opens it, the answer is typed as text and
  // confirmed, so the text's conversion to a number is tested as well.
  const auto rightPick = [&](int32_t row, const std::string &answer) {
    Click(row, true);
    zu_TextInputForm->Editor->SetText(answer);
    zu_TextInputForm->ConfirmPrompt();
    return TakeQueued();
  };
  // An amount of 0 sends nothing and leaves the stock at 5, which the next step relies on: 5 - 3 =
  // 2.
  EXPECT_TRUE(rightPick(2, "0").empty());
  EXPECT_EQ(rightPick(2, "3"), std::vector<std::string>{BytesOf({161, 18}) + U16(41052) + U16(0) + U8(0) + U16(3)});
  EXPECT_EQ(list().Lines[1], "铜矿" + Blanks(16) + "X2");
  // 99 is cut down to the 2 that are left, and the message carries 2, not 99.
  EXPECT_EQ(rightPick(2, "99"), std::vector<std::string>{BytesOf({161, 18}) + U16(41052) + U16(0) + U8(0) + U16(2)});
  EXPECT_EQ(list().Lines.size(), 1u) << "more than the stock takes the whole row";
  EXPECT_TRUE(list().Visible);

  // A plain member only looks.
  zu_FactionManager->SetFaction(1, 12, "剑宗");
  // Opening the list again from the same payload brings back both rows; the earlier withdrawals
  // changed the shown rows, not the payload.
  OpenListWindowForReply(191, 17, payload);
  Click(1);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ListWindow, PunishmentsPardonsAndTheChildsRecords) {
  // The single value 5 yields two entries in the row, joined by a comma.
  OpenListWindowForReply(191, 49, U16(1) + I32(0) + Short("阿飞", 16) + U8(5));
  ASSERT_EQ(list().Lines, std::vector<std::string>{"阿飞" + Blanks(14) + "PK 值,不准吃荤"});
  ASSERT_TRUE(list().OkButton->Visible);
  // The button's request carries no id, unlike the row picks of the next list, and it closes the
  // window.
  list().OkButton->OnClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({161, 5})});
  EXPECT_FALSE(list().Visible);

  OpenListWindowForReply(191, 24,
                         U16(2) + I32(20001) + Short("阿飞", 16) + U8(2) + U8(30) + I32(20002) + Short("Lina", 16) +
                             U8(9) + U8(5));
  ASSERT_EQ(list().Lines.size(), 2u);
  // The twelve bytes from column 20 are six double-byte characters. The first record must have a
  // known punishment, because the second, with the unknown 9, takes over its text.
  EXPECT_EQ(list().Lines[1].substr(20, 12), "无法学习武功") << "an unknown punishment keeps the row before's";
  EXPECT_EQ(PickAndAnswer(2), std::vector<std::string>{BytesOf({161, 15}) + I32(20002)});
  EXPECT_EQ(list().Lines.size(), 1u);

  OpenListWindowForReply(191, 64, "");
  EXPECT_EQ(list().Title, "设定监护人");
  // This choice is sent at once, without a question, and the message ends with the picked row, 2.
  Click(2);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({164, 4, 2})});

  std::string dates;
  // The values count days from 30 December 1899 with the time as a fraction: 45000.5 is 15 March
  // 2023 at noon, and the .25 of 45280.25 is 06:00.
  for (double d : {45000.5, 45280.25}) {
    uint64_t bits;
    // Copies the bit pattern; a plain conversion to an integer would change the value and lose the
    // fraction. The shifts below then write the low byte first on any host.
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
      dates += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  OpenListWindowForReply(191, 63, dates);
  ASSERT_EQ(list().Lines.size(), 5u);
  EXPECT_EQ(list().Lines[1], "2023/3/15 , 12:00:00");
  EXPECT_EQ(list().Lines[4], "2023/12/20 , 06:00:00");
}

} // namespace

namespace {

TEST_F(ListWindow, LocalMenusSendTheirRequests) {
  // Source 255 stands for menus opened by the client itself. Kind 116 sends nothing for row 3
  // here, while the nursery test gets a message from the same row after setting HasChild to 1.
  const struct {
    int32_t kind;
    int32_t pick;
    std::vector<std::string> sent;
  } cases[] = {
      {105, 1, {BytesOf({156, 27})}},   {105, 2, {BytesOf({156, 66})}},
      {114, 1, {BytesOf({127, 2})}},    {114, 2, {BytesOf({127, 2, 3})}},
      {121, 2, {BytesOf({152, 175})}},  {138, 1, {"1" + BytesOf({133})}},
      {138, 2, {"1" + BytesOf({181})}}, {106, 2, {BytesOf({161, 19})}},
      {116, 1, {BytesOf({164, 6})}},    {116, 3, {}},
  };
  for (const auto &c : cases) {
    OpenListWindowForReply(255, c.kind, "");
    ASSERT_TRUE(list().Visible) << c.kind;
    EXPECT_EQ(PickAndAnswer(c.pick), c.sent) << c.kind << "/" << c.pick;
  }
  // Row 1 of this menu is judged by Aux1 instead of by a message, so it stands outside the table.
  OpenListWindowForReply(255, 121, "");
  PickAndAnswer(1);
  EXPECT_EQ(list().Aux1, 1) << "the hundred-patch bag keeps the way it was opened";
  OpenListWindowForReply(255, 139, "");
  OpenListWindowForReply(255, 99, "");
  EXPECT_FALSE(list().Visible);
}

TEST_F(ListWindow, MedicineBoxGivesOneByLeftClickAndAnAmountByRightClick) {
  AddItem(28001, "金创药");
  AddItem(28002, "还魂丹");
  // Kind 102 opens a menu first; its second row leads to the box. With an empty box the pick ends
  // in a message instead.
  OpenListWindowForReply(255, 102, "");
  Click(2);
  EXPECT_EQ(LastSystemText(), "药箱是空的");
  // An entry is item id and count. The higher id sits in the lower slot, so the order of the rows
  // cannot come from the order of the slots.
  zu_Role->MedicineChest[5] = {28002, 1};
  zu_Role->MedicineChest[9] = {28001, 12};
  OpenListWindowForReply(255, 102, "");
  Click(2);
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().Title, "按右键可输入数量");
  // Sorted by the item id's text: 28001 before 28002.
  ASSERT_EQ(list().Lines.size(), 2u);
  EXPECT_EQ(list().Lines[0], "金创药      x 12");
  // Row 2 is the item with a count of 1, so giving one away uses it up and the row goes with it.
  Click(2);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({152, 153}) + U16(28002) + U16(1)});
  EXPECT_EQ(list().Lines.size(), 1u) << "the last one leaves its row";
  Click(1, true);
  ASSERT_TRUE(zu_TextInputForm->OnNumber);
  // Calls the prompt's callback directly with a number, skipping the text entry. 40 exceeds the 12
  // in the box, so 12 is sent.
  zu_TextInputForm->OnNumber(true, 40);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({152, 153}) + U16(28001) + U16(12)})
      << "an amount above the count takes the count";
  // A row whose item left the box meanwhile does nothing.
  zu_Role->MedicineChest[9] = {};
  zu_Role->MedicineChest[1] = {28001, 3};
  OpenListWindowForReply(255, 103, "");
  // The slot is emptied after the list was filled, so the row is out of date. The pick has to look
  // into the box again instead of relying on the row.
  zu_Role->MedicineChest[1] = {};
  Click(1);
  EXPECT_TRUE(TakeQueued().empty());
}

// The school's storage and the medicine box are one kind of take-out list:
// the orange title at 22 and the scroll bar moved in beside the rows, on
// the track the window's height leaves, as tall as the rows it scrolls.
TEST_F(ListWindow, TheTakeOutListsShareTheirLayout) {
  // The defaulted comparison covers every field, so a field added here is compared without further
  // work; the lambda below has to fill it in the same order.
  struct Layout {
    std::string title;
    // barBottomGap is the window's height minus the bar's height, not a distance measured on the
    // screen.
    int32_t titleY, barLeft, barWidth, barBottomGap, upLeft, upTop, firstLineTop, items;
    bool closeOnChoose, closeOnRightClick;
    bool operator==(const Layout &) const = default;
  };
  auto layout = [] {
    const TRav_Form &f = list();
    const TRav_ScrollBar &bar = *f.ScrollBar;
    return Layout{
        f.Title,           f.TitleY,       bar.Left,     bar.Width,       f.Height - bar.Height, bar.UpButton->Left,
        bar.UpButton->Top, f.FirstLineTop, bar.RowCount, f.CloseOnChoose, f.CloseOnRightClick};
  };
  zu_FactionManager = std::make_unique<Tzu_FactionManager>();
  MakeOwnRole(30001)->schoolId = 12;
  zu_FactionManager->SetFaction(30001, 12, "剑宗");
  AddItem(28001, "金创药");
  AddItem(28002, "还魂丹");
  OpenListWindowForReply(191, 17, U16(2) + U16(41052) + U16(0) + U8(0) + U16(5) + U16(41051) + U16(9) + U8(1) + U16(2));
  // Both lists use the same form, so these values have to be copied before the second list is
  // opened over the first.
  const Layout storage = layout();
  zu_Role->MedicineChest[5] = {28002, 1};
  zu_Role->MedicineChest[9] = {28001, 12};
  // The two chest entries match the two storage records above; a different number would make the
  // items field differ and the comparison fail.
  OpenListWindowForReply(255, 102, "");
  Click(2);
  const Layout medicine = layout();
  EXPECT_EQ(storage.title, "按右键可输入数量");
  EXPECT_EQ(storage.titleY, 22);
  EXPECT_EQ(storage.barLeft, 361);
  EXPECT_EQ(storage.barWidth, 15);
  EXPECT_EQ(storage.barBottomGap, 87);
  EXPECT_EQ(storage.items, 2);
  EXPECT_FALSE(storage.closeOnChoose || storage.closeOnRightClick);
  EXPECT_TRUE(storage == medicine) << "title y " << medicine.titleY << ", bar " << medicine.barLeft << "/"
                                   << medicine.barWidth << "/" << medicine.barBottomGap << ", up " << medicine.upLeft
                                   << "," << medicine.upTop << ", rows from " << medicine.firstLineTop << ", items "
                                   << medicine.items;
}

TEST_F(ListWindow, NurseryListsTheChildrenAndRefusesASecondChild) {
  // Three leading bytes that give no row, then groups of three fields: a flag, the child's id and
  // its name. Flag 1 on 小红 means already fetched, and the last group lacks its name.
  std::string payload = BytesOf({9, 9, 9}) + "0@#@17@#@小明@#@1@#@18@#@小红@#@0@#@19";
  OpenListWindowForReply(255, 117, payload);
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"小明", "小红"})) << "a cut record is left out";
  EXPECT_EQ(PickAndAnswer(1), std::vector<std::string>{BytesOf({164, 7}) + U16(17)});
  OpenListWindowForReply(255, 117, payload);
  EXPECT_TRUE(PickAndAnswer(2).empty());
  EXPECT_EQ(LastSystemText(), "小红已被接回");
  // With a child already along, row 2 of this menu is refused, while row 3 is accepted further
  // down.
  Own().HasChild = 1;
  OpenListWindowForReply(255, 116, "");
  EXPECT_TRUE(PickAndAnswer(2).empty());
  EXPECT_EQ(LastSystemText(), "一次只能带一个");
  OpenListWindowForReply(255, 116, "");
  EXPECT_EQ(PickAndAnswer(3), std::vector<std::string>{BytesOf({164, 24})});
  Own().HasChild = 0;
}

TEST_F(ListWindow, MidwifeRefusesUntilAPregnantWifeComesWithHerHusband) {
  zu_Role->SpouseId = 20001;
  Tzu_Group team(1, "夫妻");
  Tzu_Man husband;
  husband.RoleId = 20001;
  // Each refusal for row 1 differs from the "delivery" case in one field, so its text can be
  // traced to that field. Rows 3 and 4 succeed with no money and no team, so those two checks do
  // not apply to them.
  const struct {
    const char *what;
    uint8_t sex;
    double pregnant;
    uint32_t money;
    int32_t members; // 0: no team
    int32_t pick;
    std::string refusal;
    std::vector<std::string> sent;
  } cases[] = {
      {"a man", 1, 1, 600000, 2, 1, "别闹了！", {}},
      {"not pregnant", 2, 0, 600000, 2, 1, "目前没有怀孕", {}},
      {"the fee", 2, 1, 499999, 2, 1, "生育教养费用不足", {}},
      {"no team", 2, 1, 600000, 0, 1, "必须跟老公一起组队陪产", {}},
      {"a crowd", 2, 1, 600000, 3, 1, "太多人陪产", {}},
      {"delivery", 2, 1, 600000, 2, 1, "", {BytesOf({164, 1})}},
      {"cancel pregnancy", 2, 1, 0, 0, 3, "", {BytesOf({164, 2})}},
      {"due date", 2, 1, 0, 0, 4, "", {BytesOf({164, 3})}},
      {"due date of a man", 1, 1, 0, 0, 4, "别闹了！", {}},
      {"give away without a child", 2, 0, 0, 0, 5, "小孩必须带在身边", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Cases that succeed expect an empty refusal, so a text left by the case before would make
    // them fail.
    note().SystemQueue.clear();
    zu_Role->Sex = c.sex;
    zu_Role->PregnancyStart = c.pregnant;
    zu_Role->Money = c.money;
    // The crowd is judged by Count: for 3 members the husband is still the one member filled in.
    team.Count = c.members;
    team.Members[0] = &husband;
    Own().Team = c.members ? &team : nullptr;
    OpenListWindowForReply(255, 110, "");
    ASSERT_EQ(list().Lines.size(), 5u);
    EXPECT_EQ(PickAndAnswer(c.pick), c.sent);
    EXPECT_EQ(LastSystemText(), c.refusal);
  }
  // The team and the husband are local to this test, and the husband is destroyed before the team,
  // so every pointer to them is cleared first.
  Own().Team = nullptr;
  team.Members.fill(nullptr);
  team.Count = 0;
  zu_Role->PregnancyStart = 0;
}

TEST_F(ListWindow, GivingTheChildAwayNeedsTheGuardian) {
  Rav_ChildManager = std::make_unique<TRav_ChildManager>();
  Own().HasChild = 1;
  // Someone else's id is the guardian here, so the pick is refused with a text and sends nothing.
  // Below, guardian and own role share the id 10001.
  Rav_ChildManager->GuardianId = 20001;
  OpenListWindowForReply(255, 110, "");
  EXPECT_TRUE(PickAndAnswer(5).empty());
  EXPECT_EQ(LastSystemText(), "你不是监护人");
  MakeOwnRole(10001);
  Rav_ChildManager->GuardianId = 10001;
  OpenListWindowForReply(255, 110, "");
  PickAndAnswer(5);
  EXPECT_EQ(zu_OKCancelForm->Question, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？");
  ASSERT_NE(zu_DeleteRoleForm, nullptr);
  // Confirming does not finish the matter: it opens a second form, and the 7 tells that form what
  // it is asked to do.
  EXPECT_EQ(zu_DeleteRoleForm->Action, 7);
  // The form is released as modal and unregistered before it is deleted, and the global pointer is
  // cleared so that nothing finds the deleted form.
  mh().SetModal(false, zu_DeleteRoleForm);
  mh().UnregisterForm(zu_DeleteRoleForm);
  delete zu_DeleteRoleForm;
  zu_DeleteRoleForm = nullptr;
  Own().HasChild = 0;
  Rav_ChildManager.reset();
}

TEST_F(ListWindow, ChildWorkAimsTheCursorUnlessTheChildIsBusy) {
  Rav_ChildManager = std::make_unique<TRav_ChildManager>();
  const int32_t slot = Rav_ChildManager->AddChild(ChildIdOf(10001));
  Rav_ChildManager->OwnChild = Rav_ChildManager->GetChild(slot);
  OpenListWindowForReply(255, 112, "");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"伐木", "采矿", "农夫", "捕鱼", "停止工作"}));
  Click(2);
  // The work kind is not the row number: row 2 gives 3. The work is not sent yet; the cursor first
  // waits for a target.
  EXPECT_EQ(Rav_ChildManager->WorkKind, 3);
  EXPECT_TRUE(zu_Cursor->PickArmed);
  // Both traces of the first pick are removed, so a 0 after the next pick proves that it was
  // refused.
  zu_Cursor->Reset();
  Rav_ChildManager->WorkKind = 0;
  Rav_ChildManager->OwnChild->State = 4; // at work
  OpenListWindowForReply(255, 112, "");
  Click(4);
  EXPECT_EQ(Rav_ChildManager->WorkKind, 0);
  OpenListWindowForReply(255, 112, "");
  // The child is still in state 4 here: stopping is allowed while it is busy, starting another
  // work is not.
  EXPECT_EQ(PickAndAnswer(5), std::vector<std::string>{BytesOf({164, 17})});
  Rav_ChildManager.reset();
}

TEST_F(ListWindow, TheGuardianChoiceLeavesTheNextListItsCloseButton) {
  OpenListWindowForReply(191, 64, "");
  // The window is shared, so the hidden button must be shown again by the next list that is
  // opened.
  EXPECT_FALSE(list().CloseButton->Visible);
  EXPECT_EQ(PickAndAnswer(2), std::vector<std::string>{BytesOf({164, 4, 2})});
  OpenListWindowForReply(255, 120, "");
  EXPECT_TRUE(list().CloseButton->Visible);
}

TEST_F(ListWindow, ChildRefillAndResourceDestination) {
  zu_Role->NeiliMax = 1000;
  const struct {
    int32_t value;
    std::vector<std::string> sent;
    std::string refusal;
  } refills[] = {{0, {}, ""}, {1001, {}, "数量过多"}, {-5, {}, "数量过多"}, {500, {BytesOf({164, 21}) + I32(500)}, ""}};
  for (const auto &r : refills) {
    note().SystemQueue.clear();
    OpenListWindowForReply(255, 113, "");
    Click(3);
    ASSERT_TRUE(zu_TextInputForm->OnNumber);
    EXPECT_EQ(zu_TextInputForm->Prompt, "设定补内力的最低值");
    zu_TextInputForm->OnNumber(true, r.value);
    EXPECT_EQ(TakeQueued(), r.sent) << r.value;
    EXPECT_EQ(LastSystemText(), r.refusal) << r.value;
  }
  OpenListWindowForReply(255, 120, "");
  EXPECT_TRUE(PickAndAnswer(3).empty());
  EXPECT_EQ(LastSystemText(), "你没有保险箱");
  OpenListWindowForReply(255, 120, "");
  // Row 2 is sent as 1 here, so unlike in the guardian list the last byte is not the row number.
  EXPECT_EQ(PickAndAnswer(2), std::vector<std::string>{BytesOf({164, 30, 1})});
}

TEST_F(ListWindow, DeathNoticesListTheLogOfTheRow) {
  zu_GameSet->deathLog = {"被青衫客所杀"};
  zu_GameSet->killLog = {"杀了药师", "杀了镖头"};
  OpenListWindowForReply(255, 100, "");
  Click(2);
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().Title, "死亡公告查询-杀人公告");
  EXPECT_EQ(list().Lines, zu_GameSet->killLog);
}

TEST_F(ListWindow, NameSuggestionsOpenThePromptOfThePendingAction) {
  std::string payload = U16(2);
  // Each record has a fixed 27 bytes: the length byte and 26 bytes for the name, filled up with
  // zeros.
  for (const char *name : {"青衫客", "药师"}) {
    std::string record = Name(name);
    record.resize(27, '\0');
    payload += record;
  }
  zu_CommandForm->PendingSchoolAction = 1;
  OpenListWindowForReply(255, 107, payload);
  ASSERT_NE(Rav_TextInputForm, nullptr);
  EXPECT_EQ(Rav_TextInputForm->Prompt, "请输入要警告门派人员的名字");
  EXPECT_EQ(Rav_TextInputForm->Suggestions, (std::vector<std::string>{"青衫客", "药师"}));
  // The drop-down shows them: sized to the names, not to the empty list the
  // prompt was made with.
  EXPECT_EQ(Rav_TextInputForm->DropDown->RowsShown, 2);
  // The pending action is used up by opening the prompt, so a later list of names does not open it
  // again.
  EXPECT_EQ(zu_CommandForm->PendingSchoolAction, 0);
  mh().SetModal(false, Rav_TextInputForm);
  mh().UnregisterForm(Rav_TextInputForm);
  delete Rav_TextInputForm;
  Rav_TextInputForm = nullptr;
}

TEST_F(ListWindow, RewardChoicesRechargeWithTheCardTheyWereGiven) {
  // The payload is the card number, a separator and a password filled up with blanks.
  OpenListWindowForReply(255, 123, "KA00000042@#@secret    ");
  ASSERT_EQ(list().Lines.size(), 7u);
  // The card stays with the handlers, never in the list's line data.
  EXPECT_TRUE(list().LineData.empty());
  for (const std::string &row : list().Lines)
    EXPECT_EQ(row.find("secret"), std::string::npos) << "the password never shows";
  const std::vector<std::string> sent = PickAndAnswer(3);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「机敏丹」");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("KA00000042"), std::string::npos);
  EXPECT_TRUE(list().LineData.empty());

  // With an edition switch set the card only stores points.
  Form1 = std::make_unique<TForm1>();
  // This switch reduces the seven choices to a single one.
  Form1->editionSwitches[2] = 1;
  OpenListWindowForReply(255, 134, "KB00253100@#@secret    ");
  EXPECT_EQ(list().Lines, std::vector<std::string>{"1.『储值点数』"});
  const std::vector<std::string> points = PickAndAnswer(1);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「储值点数」");
  // Confirming the points sends the recharge (it is not dropped).
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NE(points[0].find("KB00253100"), std::string::npos);
  Form1.reset();

  // Nothing of the card lands in the line data either way.
  OpenListWindowForReply(255, 104, "KA1");
  EXPECT_TRUE(list().LineData.empty());
}

TEST_F(ListWindow, FriendsOnlineAreMarked) {
  zu_GameSet->friendNames = {"阿飞", "远游客"};
  OpenListWindowForReply(255, 101, "");
  // Names are filled up to 16 bytes before the mark: 4 + 12 for 阿飞, 6 + 10 for 远游客. The second is
  // no known player and so stays unmarked.
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"阿飞" + Blanks(12) + " 上线中", "远游客" + Blanks(10)}));
  Click(1);
  EXPECT_EQ(bar().WhisperTarget, 20001);
}

} // namespace

// The child shop: amounts go into the rows within what the child can carry
// (by count and by weight, its bags counted), OK sends the order with the
// city's first route, Cancel puts every amount back to 0.
TEST_F(ListWindow, ChildShopWritesAmountsWithinTheChildsLoadAndSendsTheOrder) {
  AddItem(30502, "铁锭");
  zu_ItemTable->records[ItemIndexOf(30502)].setU8(183, 5); // weight 5
  zu_ItemTable->records[ItemIndexOf(30502)].setU8(173, 7); // maximum durability
  Rav_ChildManager = std::make_unique<TRav_ChildManager>();
  Rav_ChildManager->Bags[0][0] = {30502, 1, 0, 0}; // weight 5, one entry
  zu_GameSet->childShopItems = {41051, 30502};
  OpenListWindowForReply(255, 111, "");
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().Title, "购买物品");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"铁矿" + Blanks(25) + "0", "铁锭" + Blanks(25) + "0"}));
  // The last field is the item's maximum durability set above; the tooltip gets it as its quality.
  EXPECT_EQ(list().LineData[1], "30502@0@7");
  EXPECT_TRUE(list().OkButton->Visible && list().CancelButton->Visible);
  // The hovered row's item shows in the tooltip, once while it stays.
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  // OnHover counts rows from 0, unlike Click, so 1 is the second row.
  list().OnHover(1);
  EXPECT_EQ(tip.ItemId, 30502);
  EXPECT_EQ(tip.Quality, 7);
  // The id serves as a marker: if hovering the same row again filled the tooltip anew, it would no
  // longer be 0.
  tip.ItemId = 0;
  tip.Visible = true;
  list().OnHover(1);
  EXPECT_EQ(tip.ItemId, 0);
  // The tooltip form is local to this test, so the global pointer must not outlive it.
  zu_ItemInfoForm = nullptr;

  // The amount is right-aligned in the ten columns from 20 on.
  const auto amount = [](int32_t row) { return list().Lines[static_cast<std::size_t>(row - 1)].substr(20); };
  // The steps build on each other, so their order matters. With 49 in row 1, one more piece in row
  // 2 makes 49 + 1 + 1 = 51 entries and is refused. Typing 30 then replaces the 49 and does not
  // add to it. A refused amount leaves the old one in place.
  const struct {
    int32_t row, typed;
    std::string refusal, first, second;
  } steps[] = {
      {1, 51, "数量过多", "         0", "         0"},
      {1, -1, "数量过多", "         0", "         0"},
      // 50 of a weightless item and the one entry in the bags are 51 entries.
      {1, 50, "空间或负重不足", "         0", "         0"},
      {1, 49, "", "        49", "         0"},
      {2, 1, "空间或负重不足", "        49", "         0"},
      {1, 30, "", "        30", "         0"},
      // 9 x 5 and the 5 the bags weigh reach 50 exactly; one more is too heavy.
      {2, 10, "空间或负重不足", "        30", "         0"},
      {2, 9, "", "        30", "         9"},
  };
  for (const auto &s : steps) {
    note().SystemQueue.clear();
    Click(s.row);
    ASSERT_TRUE(zu_TextInputForm->OnNumber);
    EXPECT_FALSE(list().HoverHighlight);
    zu_TextInputForm->OnNumber(true, s.typed);
    EXPECT_EQ(LastSystemText(), s.refusal) << s.row << "/" << s.typed;
    EXPECT_EQ(amount(1), s.first) << s.row << "/" << s.typed;
    EXPECT_EQ(amount(2), s.second) << s.row << "/" << s.typed;
    // The highlight is off while the prompt is open and has to come back after a refused amount
    // too.
    EXPECT_TRUE(list().HoverHighlight);
  }
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入购买「铁锭」物品的数量");
  EXPECT_TRUE(TakeQueued().empty());

  // Cancel clears the amounts and the list stays after the button's press.
  list().CancelButton->LeftDown(0, 0, 0);
  zu_NowTime += 300;
  list().CancelButton->Paint();
  mh().ProcessQueues();
  EXPECT_TRUE(list().Visible);
  EXPECT_EQ(amount(1), "         0");
  EXPECT_EQ(amount(2), "         0");
  list().OkButton->OnClick();
  EXPECT_TRUE(TakeQueued().empty()) << "nothing to buy";
  EXPECT_FALSE(list().Visible);

  // A pack of quality 200 lets the child carry 300; the base 9804 walks the
  // routes of 7000, and the child following the player takes the first.
  Rav_ChildManager->Bags[1][0] = {58413, 1, 200, 0};
  zu_SceneCtrl->CityBase = 9804;
  std::string routes = U16(1) + U8(3) + U16(7000) + U16(7001);
  // The routes are a two-byte count and one record filled up with zeros to its full size.
  routes.resize(2 + TChild_Route::kRouteRecordSize, '\0');
  Child_Route = std::make_unique<TChild_Route>(routes, "");
  Rav_ChildManager->OwnChild = Rav_ChildManager->GetChild(Rav_ChildManager->AddChild(ChildIdOf(10001)));
  OpenListWindowForReply(255, 111, "");
  Click(1);
  // 298 and the two entries now in Bags come to 300, the full load.
  zu_TextInputForm->OnNumber(true, 298);
  Click(2);
  zu_TextInputForm->OnNumber(true, 0);
  EXPECT_EQ(amount(1), "       298");
  list().OkButton->OnClick();
  // The order holds the route, the number of different items and each item's id and amount. The
  // row left at 0 is not part of it.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({164, 14}) + U16(731) + U8(1) + U16(41051) + U16(298)});
  EXPECT_EQ(Rav_ChildManager->OutingRoutes, (std::array<uint16_t, 3>{731, 811, 861}));
  EXPECT_EQ(Rav_ChildManager->OwnChild->Route.RouteMapId(), 7001);
  EXPECT_FALSE(list().Visible);
  Child_Route.reset();
  Rav_ChildManager.reset();
}
