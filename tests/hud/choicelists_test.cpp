// The choice lists of the shared list window: (kind, payload) to the rows
// shown and the request a pick sends after its question.
#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/tdul_store.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "res/zu_file.h"

using namespace zu;
using namespace zu::test;

namespace {

// Drives the shared list window as a player would: a test opens a list by kind number and payload,
// clicks a row by its screen position, answers the question form and compares the queued requests
// byte for byte. The forms, the role and the stage are globals, so each fixture builds its state
// on top of its base's and clears it again afterwards. Table tests reopen the list for each case
// and clear the old answer callback before a click, or a stale question could be confirmed. The
// derived fixtures add weapon records or guardian slots, which the lists read from the stage
// besides the payload.
class ChoiceLists : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    // Each item is named after its own id, so an expected row such as 物品11176 shows at once which
    // item the list looked up.
    for (uint16_t id : {11176, 14091, 58591, 58592, 37269, 40001})
      AddItem(id, ("物品" + std::to_string(id)).c_str());
    // Drops whatever the set-up queued, so the first TakeQueued of a test returns only requests
    // that the test caused.
    TakeQueued();
  }
  // Runs in the reverse order of SetUp: the form manager must let go of the form before it is
  // deleted, and the base goes last because it owns what both steps still use.
  void TearDown() override {
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    HudTest::TearDown();
  }
  static TRav_Form &list() { return *Rav_Form; }
  // Puts item `id` into entry `index` of bag `bag`.
  static void PutItemAt(int bag, int index, uint16_t id) {
    // Starts from a default entry so that no state, value or extra byte of an earlier item stays
    // behind.
    zu_Role->Bags[bag][index] = TRoleItemEntry{};
    zu_Role->Bags[bag][index].ItemId = id;
    // The count only grows. Index 12 in an empty bag makes it 13, so a scan of the bag reaches the
    // entry even though the twelve before it hold nothing.
    zu_Role->UsedCount[bag] = std::max(zu_Role->UsedCount[bag], index + 1);
  }
  // A left click on shown row `row` (1-based).
  static void Click(int32_t row) {
    TRav_Form &f = list();
    // LineRect counts from 0 while RowAt and the callers count from 1, hence the minus one here
    // and none in the check below.
    const TRect r = f.LineRect(row - 1);
    const int32_t x = r.Left + 1, y = r.Top + 2;
    // Proves that the point really hits the wanted row before it is clicked. A failure leaves only
    // this helper; the calling test runs on.
    ASSERT_EQ(f.RowAt(x, y), row);
    f.LeftDown(0, x, y);
  }
  // Clicks a row, answers its question and returns what was sent.
  std::vector<std::string> PickAndConfirm(int32_t row) {
    // A row that asks nothing leaves this null, which is how the helper tells it from a row that
    // asks. With an old callback still set, the previous question would be answered again.
    zu_OKCancelForm->OnAnswer = nullptr;
    Click(row);
    if (zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    return TakeQueued();
  }
};

TEST_F(ChoiceLists, KindsShowTheirRowsAndSendOnAPick) {
  // Payload layouts differ by kind. Kind 4 carries the earlier pick, so "7" and row 2 send {50, 7}
  // and then {52, 2}. Kind 16 reads four-byte records, so the trailing 40001 without its points
  // gives no row. Kind 19 shows a limit of 0 as N. Kind 20 reads 16-byte name slots padded with
  // zeros or spaces, which relies on string literals holding two bytes per Chinese character.
  const struct {
    uint8_t kind;
    std::string payload;
    std::vector<std::string> rows;
    int32_t pick;
    std::vector<std::string> sent;
  } cases[] = {
      {3, "", {"物品11176", "物品14091"}, 2, {"1" + BytesOf({50, 2})}},
      {4, "7", {"物品58591", "物品58592"}, 2, {"1" + BytesOf({50, 7}), "1" + BytesOf({52, 2})}},
      {26, "", {"物品58591", "物品58592"}, 1, {"1" + BytesOf({50, 1}), "1" + BytesOf({52, 1})}},
      {16,
       U16(37269) + U16(30) + U16(40001),
       {"1.物品37269 (「每格」所需点数:30点)"},
       1,
       {"1" + BytesOf({69}) + U16(37269)}},
      {19, U16(40001) + BytesOf({2, 0}), {"  物品40001                 2/N"}, 1, {}},
      {46, U16(40001) + BytesOf({1, 3}) + BytesOf({9}), {"  物品40001                 1/3"}, 1, {}},
      {20, std::string("Lina") + std::string(12, '\0') + "阿飞" + std::string(12, ' '), {"Lina", "阿飞"}, 1, {}},
      {22, "", {"1.存入", "2.领取"}, 2, {"1" + BytesOf({105})}},
      {25, "37123", {"1.领取", "2.存入", "3.离开"}, 1, {"1" + BytesOf({122, 1})}},
  };
  for (const auto &c : cases) {
    OpenChoiceListByKind(0, c.kind, c.payload);
    ASSERT_TRUE(list().Visible) << int(c.kind);
    // The size check below does not stop the test, so the loop is held to the shorter of the two
    // lists and cannot index past either.
    const std::size_t shown = std::min(c.rows.size(), list().Lines.size());
    // Kind 3 has ten rows, but the table names just the first two; the other eight are counted and
    // not compared.
    EXPECT_EQ(list().Lines.size(), c.kind == 3 ? 10u : c.rows.size()) << int(c.kind);
    for (std::size_t i = 0; i < shown; ++i)
      EXPECT_EQ(list().Lines[i], c.rows[i]) << int(c.kind);
    EXPECT_EQ(PickAndConfirm(c.pick), c.sent) << int(c.kind);
    // Some picks close the list and others leave it open. Closing it here gives the next case the
    // same start either way.
    if (list().Visible)
      list().CloseWindow();
  }
  // The title outlives the closing of the window, so this reads the one set by the last case, kind
  // 25.
  EXPECT_EQ(list().Title, "大型置物箱");
}

TEST_F(ChoiceLists, ACharacterOnTheSpecialRoleListChoosesItsPrizeTwice) {
  MakeOwnRole(10001);
  // The long honour list is another list: it gives no second pick.
  zu_PlayerManager->markedRoles = {10001};
  OpenChoiceListByKind(0, 3, "");
  EXPECT_EQ(PickAndConfirm(2), std::vector<std::string>{"1" + BytesOf({50, 2})});
  // Membership here is what adds the second pick. The first pick then sends nothing: its row 2 is
  // carried into the second list, and both requests go out together, {50, 2} before {52, 1}.
  zu_PlayerManager->SetEffectHolders({10001});
  OpenChoiceListByKind(0, 3, "");
  EXPECT_TRUE(PickAndConfirm(2).empty());
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"物品58591", "物品58592"}));
  EXPECT_EQ(PickAndConfirm(1), (std::vector<std::string>{"1" + BytesOf({50, 2}), "1" + BytesOf({52, 1})}));
}

TEST_F(ChoiceLists, MaterialsToStoreCountOnlyTheirFreeEntries) {
  AddItem(41051, "铁矿", 21);
  AddItem(41052, "铜矿", 21);
  // Four pieces go into entries 0 to 3 of bag 3 in this order, and the line below relies on those
  // positions.
  for (uint16_t id : {41051, 41052, 41051, 41051})
    ASSERT_EQ(zu_Role->AddItem(id, 1, 0, 0), 1);
  // Entry 2 is the second of three 41051 pieces, so that count falls from 3 to 2 while 41052 stays
  // at 1.
  zu_Role->Bags[3][2].State = 17; // held by an action under way
  OpenChoiceListByKind(0, 21, "");
  // LineValues holds the item id of each row and LineValues2 its count, both in the same order as
  // Lines.
  ASSERT_EQ(list().LineValues, (std::vector<int32_t>{41051, 41052}));
  EXPECT_EQ(list().LineValues2, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(list().Lines[0], "铁矿                 X2");
}

// The deposit's request starts with its mode 0, which tells it from the
// claim of stored pieces (mode 1) under the same sub-code; a number outside
// 1..count is refused and sends nothing.
TEST_F(ChoiceLists, MaterialsAreDepositedWithTheirCountTyped) {
  AddItem(63601, "天蚕丝线", 20);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(zu_Role->AddItem(63601, 1, 0, 0), 1);
  // Three pieces are carried, so 3 is the highest number accepted, and 4 and 0 lie just outside
  // the range on either side.
  const struct {
    std::string typed;
    std::vector<std::string> sent;
  } cases[] = {
      {"2", {"1" + BytesOf({106, 0}) + U16(63601) + U16(2)}},
      {"3", {"1" + BytesOf({106, 0}) + U16(63601) + U16(3)}},
      {"4", {}},
      {"0", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    OpenChoiceListByKind(0, 21, "");
    ASSERT_EQ(list().Lines.size(), 1u);
    Click(1);
    ASSERT_TRUE(zu_TextInputForm->Visible);
    // The range still reads 1..3 after a case has sent its deposit: sending the request does not
    // take the pieces out of the bag.
    EXPECT_EQ(zu_TextInputForm->Prompt, "确定选择「天蚕丝线」？  请输入数量 1..3");
    zu_TextInputForm->Editor->Text = c.typed;
    zu_TextInputForm->ConfirmPrompt();
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.sent.empty() ? "请输入正确数字" : "");
    // Without this, the refusal of one case would be read as the result of the next one.
    note().SystemQueue.clear();
    if (list().Visible)
      list().CloseWindow();
  }
}

TEST_F(ChoiceLists, TreasureRowsLockWhenUsedUp) {
  // The payload is five pairs of used and limit, one for each of the first five rows. Row 1 has 3
  // of 3 and is locked; row 6 is unlimited and has no pair.
  OpenChoiceListByKind(0, 1, BytesOf({3, 3, 0, 5, 1, 1, 0, 2, 0, 9}));
  ASSERT_EQ(list().Lines.size(), 6u);
  EXPECT_EQ(list().Lines[0], "1.任督丹              3/3");
  EXPECT_EQ(list().Lines[5], "6.随机财富           不 限");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(1);
  EXPECT_TRUE(list().Visible) << "a locked row neither closes nor asks";
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer);
  EXPECT_EQ(PickAndConfirm(2), std::vector<std::string>{BytesOf({155, 56, 2})});
  OpenChoiceListByKind(0, 1, BytesOf({3, 3, 0, 5, 1, 1, 0, 2, 0, 9}));
  // Opening a list does not touch the question form, so this still reads the question asked by the
  // pick of row 2 above.
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「生日祝福」");
  EXPECT_EQ(PickAndConfirm(6), std::vector<std::string>{BytesOf({155, 56, 6})});
}

TEST_F(ChoiceLists, RefusedPayloadsAndKindsShowNothing) {
  // A payload of the wrong size throws before the window is shown, so the caller never sees a
  // half-filled list.
  EXPECT_THROW(OpenChoiceListByKind(0, 1, BytesOf({1, 2, 3})), ERangeError);
  EXPECT_FALSE(list().Visible);
  EXPECT_THROW(OpenChoiceListByKind(0, 25, "12345"), ERangeError);
  EXPECT_FALSE(list().Visible);
  // Unlike a bad payload, a kind that has no list here is ignored without an exception.
  for (uint8_t kind : {0, 30, 31, 47, 200}) {
    OpenChoiceListByKind(0, kind, "");
    EXPECT_FALSE(list().Visible) << int(kind);
  }
  // With a first argument other than 0, even a valid kind opens nothing.
  OpenChoiceListByKind(1, 3, "");
  EXPECT_FALSE(list().Visible);
  // Record lists stop at the last whole record.
  OpenChoiceListByKind(0, 16, U16(37269) + U16(30) + BytesOf({1, 2, 3}));
  EXPECT_EQ(list().Lines.size(), 1u);
}

TEST_F(ChoiceLists, OpeningAKindWhileOneShowsReplacesIt) {
  OpenChoiceListByKind(0, 3, "");
  ASSERT_TRUE(list().Visible);
  OpenChoiceListByKind(0, 22, "");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"1.存入", "2.领取"}));
  EXPECT_EQ(list().Title, "原料储藏箱");
  // The pick must act for kind 22. If the handler of the replaced kind 3 had stayed, {50, 2} would
  // be sent instead.
  EXPECT_EQ(PickAndConfirm(2), std::vector<std::string>{"1" + BytesOf({105})});
}

TEST_F(ChoiceLists, MovingServerMarksTheCurrentOneAndRefusesIt) {
  const std::string oldRoot = DataRoot;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "choicelists_servers";
  std::filesystem::create_directories(root);
  // Fields are split by an asterisk: the name, then the address, then an optional rest. The blank
  // line in the middle must not become a row, and the second server shows that the third field may
  // be absent.
  WriteWholeFile((root / "server.ini").string(), "东岳*10.0.0.1*x\r\n\r\n西岭*10.0.0.2\r\n");
  // The trailing slash is needed because file names are appended directly to the root.
  DataRoot = root.string() + "/";
  // The current server is recognised by its address, so matching the first entry marks that row
  // and makes a pick of it a refusal.
  zu_StageCtrl->gatewayAddress = "10.0.0.1";
  OpenChoiceListByKind(0, 18, "");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"东岳 (※目前)", "西岭"}));
  Click(1);
  EXPECT_EQ(LastSystemText(), "不可「移民」至原伺服器,请重新设定");
  OpenChoiceListByKind(0, 18, "");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(2);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「西岭」？");
  zu_OKCancelForm->Confirm();
  // Nothing is sent yet. The yes stores the chosen address on the list form and brings up the
  // password form with action 8 to go on from there.
  EXPECT_EQ(list().TargetServer, "10.0.0.2");
  ASSERT_NE(zu_DeleteRoleForm, nullptr);
  EXPECT_EQ(zu_DeleteRoleForm->Action, 8);
  // The password form was created by the yes above, so the test has to dispose of it: modal state
  // first, then the registration, then the object. The pointer is cleared so that nothing uses the
  // deleted form.
  mh().SetModal(false, zu_DeleteRoleForm);
  mh().UnregisterForm(zu_DeleteRoleForm);
  delete zu_DeleteRoleForm;
  zu_DeleteRoleForm = nullptr;
  // DataRoot is global; left as it was, later tests would look for their data in the folder
  // removed on the next line.
  DataRoot = oldRoot;
  std::filesystem::remove_all(root);
}

TEST_F(ChoiceLists, RememberedPlacesNameTheirScenesAndRememberOrTravel) {
  // Three records of scene, X and Y, two bytes each. Scene 7000 is shown as 野外7, and a record
  // whose scene is 0 shows as 无纪录.
  const std::string records = U16(7000) + U16(12) + U16(34) + U16(9151) + U16(1) + U16(2) + U16(0) + U16(0) + U16(0);
  // The leading byte selects the mode: 3 travels to a place, 2 remembers the present one. Both use
  // the same records, and an empty payload is refused because it lacks this byte.
  OpenChoiceListByKind(0, 9, BytesOf({3}) + records);
  ASSERT_EQ(list().Lines.size(), 3u);
  EXPECT_EQ(list().Title, "前往此记忆点");
  EXPECT_EQ(list().Lines[0], "1.野外7       X:12    Y:34    ");
  // Six bytes are the digit, the dot and two Chinese characters of two bytes each.
  EXPECT_EQ(list().Lines[1].substr(0, 6), "2.东北");
  EXPECT_EQ(list().Lines[2], "3.无纪录");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(2);
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer) << "travelling asks nothing";
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({153, 32, 2})});
  // The chosen slot is also kept on the role, in addition to being sent.
  EXPECT_EQ(zu_Role->pendingMemorySlot, 2);
  // Remembering asks first, and is refused where places may not be kept.
  zu_SceneCtrl->SceneNo = 1000;
  OpenChoiceListByKind(0, 9, BytesOf({2}) + records);
  EXPECT_EQ(list().Title, "记忆此地");
  EXPECT_EQ(PickAndConfirm(1), std::vector<std::string>{BytesOf({153, 31, 1})});
  EXPECT_EQ(zu_OKCancelForm->Question, "您想记忆这个地点吗？");
  // Only the scene differs from the accepted case above, so the refusal depends on where the role
  // stands and not on the slot.
  zu_SceneCtrl->SceneNo = 1;
  OpenChoiceListByKind(0, 9, BytesOf({2}) + records);
  EXPECT_TRUE(PickAndConfirm(1).empty());
  EXPECT_EQ(LastSystemText(), "无法记忆这个地点");
  EXPECT_THROW(OpenChoiceListByKind(0, 9, ""), ERangeError);
}

// ---- weapons, crystals and life skills ----

// Special-weapon record `slot` (1..4): key, class byte and two attribute pairs.
void SetSpecialWeapon(int slot, uint16_t key, uint8_t klass, std::array<uint8_t, 4> pairs) {
  auto &b = zu_StageCtrl->specialWeaponList[static_cast<std::size_t>(slot - 1)];
  b.fill(0);
  b[0] = static_cast<uint8_t>(key);
  b[1] = static_cast<uint8_t>(key >> 8);
  b[6] = klass;
  std::copy(pairs.begin(), pairs.end(), b.begin() + 8);
}
// Attribute-weapon record `slot` (1..40): key, weapon id and two pairs.
void SetAttributeWeapon(int slot, uint16_t key, uint16_t id, std::array<uint8_t, 4> pairs) {
  auto &b = zu_StageCtrl->ancientWeaponList[static_cast<std::size_t>(slot - 1)];
  b.fill(0);
  b[0] = static_cast<uint8_t>(key);
  b[1] = static_cast<uint8_t>(key >> 8);
  b[6] = static_cast<uint8_t>(id);
  b[7] = static_cast<uint8_t>(id >> 8);
  std::copy(pairs.begin(), pairs.end(), b.begin() + 9);
}

class WeaponChoiceLists : public ChoiceLists {
protected:
  void SetUp() override {
    ChoiceLists::SetUp();
    zu_StageCtrl->specialWeaponList = {};
    zu_StageCtrl->ancientWeaponList = {};
    for (uint16_t id = 44076; id <= 44086; ++id)
      AddItem(id, ("晶" + std::to_string(id)).c_str(), 34); // bag 4
    AddItem(11521, "晶刀");
    // The second value, 500, is the key of the worn weapon. A weapon record counts for these lists
    // only when its key matches, which is why the tests write 500 into their records.
    zu_Role->Worn[6] = {15901, 500, 0, 0};
  }
  void TearDown() override {
    zu_StageCtrl->specialWeaponList = {};
    zu_StageCtrl->ancientWeaponList = {};
    ChoiceLists::TearDown();
  }
  // Works like PutItemAt but also sets the value and the extra byte, which the request of kind 10
  // sends along with the id.
  static void PutEntry(int bag, int index, uint16_t id, uint16_t value = 0, uint8_t extra = 0) {
    zu_Role->Bags[bag][index] = TRoleItemEntry{};
    zu_Role->Bags[bag][index].ItemId = id;
    zu_Role->Bags[bag][index].Value = value;
    zu_Role->Bags[bag][index].Extra = extra;
    zu_Role->UsedCount[bag] = std::max(zu_Role->UsedCount[bag], index + 1);
  }
};

TEST_F(WeaponChoiceLists, KindsShowTheirRowsAndSendOnAPick) {
  // Attribute 3 has 5 points and attribute 12 has 2. Kind 6 does not number its rows by attribute
  // throughout: rows 5, 6 and 9 stand for attributes 11, 12 and 15, so the 2 points appear on row
  // 6 and a pick of row 9 sends 15.
  SetSpecialWeapon(1, 500, 2, {3, 5, 12, 2});
  SetAttributeWeapon(1, 500, 11180, {11, 4, 0, 0});
  // This item gives no row in kind 10, so the blade in entry 1 becomes row 1: the row number is
  // not the bag index.
  PutEntry(1, 0, 14000);
  PutEntry(1, 1, 11521, 9, 3);
  // Two entries of the same crystal are merged into one row marked X2.
  PutEntry(4, 0, 44077);
  PutEntry(4, 1, 44077);
  // The tool that the payloads of kinds 27 and 29 point at. "12" is its entry in bag 3, and
  // "4408012" is the item id 44080 followed by the same entry.
  PutEntry(3, 12, 37136);
  // The request names a skill by number and then by tier: index 8 here sends {162, 8, 1, 0}, and
  // the second-tier record below, with skill 3 at level 5, sends {162, 3, 2, 0}.
  zu_Role->LifeSkills[8].Level = 7;
  zu_Role->HighLifeSkills[0] = {0, 3, 5, 0};
  const struct {
    uint8_t kind;
    std::string payload;
    std::size_t row; // a row to look at
    std::string text;
    int32_t pick;
    std::string question;
    std::vector<std::string> sent;
  } cases[] = {
      {5, "", 3, "3.制作『枪』类武器", 3, "确定选择制作『枪』类武器_", {"1" + BytesOf({53, 3})}},
      {6, "77", 3, " 3.召(战斗中才有效)  +5", 1, "确定选择「视」？", {"1" + BytesOf({54, 1}) + U16(77)}},
      {6, "77", 6, " 6.回(战斗与非战斗皆有效)  +2", 9, "确定选择「攻」？", {"1" + BytesOf({54, 15}) + U16(77)}},
      {24, "", 1, "属性:爆   等级:4", 1, "确定选择「爆」？", {"1" + BytesOf({118}) + U16(500) + U16(11)}},
      {10, "", 1, "1.晶刀", 1, "确定选择「晶刀」？", {BytesOf({155, 62}) + U16(11521) + U16(9) + BytesOf({3})}},
      {27,
       "12",
       1,
       "晶44077" + std::string(14, ' ') + "X2",
       1,
       "确定选择「晶44077」？",
       {"use", "1" + BytesOf({125}) + U16(44077)}},
      {29,
       "4408012",
       1,
       "晶44076" + std::string(11, ' '),
       1,
       "确定选择「晶44076」？",
       {"use", "1" + BytesOf({126}) + U16(44080) + U16(44076)}},
      {37, "28299", 1, "农夫 等级:7", 1, "确定选择「农夫」？", {"1" + BytesOf({162, 8, 1, 0}) + U16(28299)}},
      {40, "28302", 2, "二阶  (日)织布 等级:5", 2, "确定选择「织布」？", {"1" + BytesOf({162, 3, 2, 0}) + U16(28302)}},
      {37, "12345", 1, "农夫 等级:7", 1, "确定选择「农夫」？", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    OpenChoiceListByKind(0, c.kind, c.payload);
    ASSERT_TRUE(list().Visible);
    ASSERT_GE(list().Lines.size(), c.row);
    EXPECT_EQ(list().Lines[c.row - 1], c.text);
    zu_OKCancelForm->OnAnswer = nullptr;
    Click(c.pick);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question);
    if (zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    // The tool's use ("use") is the role's item-use request of the tool.
    std::vector<std::string> sent = TakeQueued();
    // Only the request code and the item id of the tool's use are checked. It is then replaced by
    // the marker, so the order and the full bytes of the request after it can be compared in one
    // step.
    if (!c.sent.empty() && c.sent[0] == "use" && !sent.empty()) {
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
      EXPECT_EQ(sent[0].substr(1, 2), U16(37136));
      sent[0] = "use";
    }
    EXPECT_EQ(sent, c.sent);
    if (list().Visible)
      list().CloseWindow();
  }
}

TEST_F(WeaponChoiceLists, TheTenthPointOnBurstAsksTwiceThenOpensTheArtList) {
  // With 8 points the next one is the ninth and a single yes is enough; with 9 it is the tenth and
  // a second question follows.
  for (const uint8_t points : {8, 9}) {
    SCOPED_TRACE(int(points));
    // The record sits in slot 2 this time, which shows that it is found by its key and not by its
    // position.
    SetSpecialWeapon(2, 500, 1, {11, points, 0, 0});
    OpenChoiceListByKind(0, 6, "77");
    zu_OKCancelForm->OnAnswer = nullptr;
    Click(5);
    zu_OKCancelForm->Confirm();
    if (points == 9) {
      EXPECT_EQ(zu_OKCancelForm->Question, "投第10点后将无法更换「爆」属性武功！");
      EXPECT_FALSE(list().Visible) << "not before the second yes";
      // The first yes has put a new question on the same form, so the second answer goes through
      // the same call.
      zu_OKCancelForm->Confirm();
    }
    ASSERT_TRUE(list().Visible);
    EXPECT_EQ(list().Title, "请设定『爆』搭配的武功");
    // The payload of kind 6 is handed on to the art list, which needs it for its requests. The
    // point itself is held back until an art is chosen, hence the empty queue.
    EXPECT_EQ(list().Aux1, 77);
    EXPECT_TRUE(TakeQueued().empty());
    list().CloseWindow();
  }
}

TEST_F(WeaponChoiceLists, BurstArtListsTheArtsOfTheWeaponsClass) {
  // The list takes the classes and names of arts from this global table, so the test installs its
  // own and removes it at the end.
  QI_KFManager = std::make_unique<TQI_KFManager>();
  for (auto [id, klass] : {std::pair<uint16_t, uint8_t>{1201, 12}, {1202, 3}, {2708, 5}}) {
    TKFAtrRec r;
    r.artId = id;
    r.klass = klass;
    QI_KFManager->Attrs.push_back(r);
    QI_KFManager->Names.push_back({id, "武功" + std::to_string(id)});
  }
  for (int i : {0, 1, 2})
    zu_Role->Skills[i].ArtId = std::array<uint16_t, 3>{1201, 1202, 2708}[static_cast<std::size_t>(i)];
  zu_Role->Skills[3].ArtId = 1999; // not in the table
  // Weapon class 1 accepts 1201 and 2708, whose art classes are 12 and 5, and leaves out 1202 with
  // class 3. The two class numbers are therefore not simply compared for equality.
  SetSpecialWeapon(1, 500, 1, {});
  OpenChoiceListByKind(0, 7, "77");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"1.武功1201", "2.武功2708"}));
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(2);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「武功2708」？");
  zu_OKCancelForm->Confirm();
  // Choosing the art releases the point that was held back: first attribute 11 for the weapon,
  // then the art itself.
  EXPECT_EQ(TakeQueued(),
            (std::vector<std::string>{"1" + BytesOf({54, 11}) + U16(77), "1" + BytesOf({56}) + U16(2708) + U16(77)}));
  // The attribute weapon's list: class 3 from its weapon id, and its own request.
  SetAttributeWeapon(1, 500, 12183, {11, 1, 0, 0});
  OpenChoiceListByKind(0, 23, "500");
  EXPECT_EQ(list().Lines, std::vector<std::string>{"1.武功1202"});
  EXPECT_EQ(PickAndConfirm(1), std::vector<std::string>{"1" + BytesOf({116}) + U16(1202) + U16(500)});
  QI_KFManager.reset();
}

TEST_F(WeaponChoiceLists, WithoutAMatchingRecordOrItemTheListsAreEmpty) {
  // No record has the key 999, so nothing belongs to the worn weapon. The bags hold no blade and
  // no crystal either, which empties kinds 10 and 27.
  zu_Role->Worn[6] = {15901, 999, 0, 0};
  for (uint8_t kind : {7, 10, 23, 24, 27}) {
    OpenChoiceListByKind(0, kind, "1");
    EXPECT_TRUE(list().Lines.empty()) << int(kind);
    // An empty list has no row to click, so the handler is called directly; it has to cope with a
    // row number that does not exist.
    list().OnChoose(1); // a pick on the empty list
    EXPECT_TRUE(TakeQueued().empty()) << int(kind);
    if (list().Visible)
      list().CloseWindow();
  }
  // Kind 6 has fixed rows. Without a record they are still listed, just without the points at the
  // end.
  OpenChoiceListByKind(0, 6, "1");
  EXPECT_EQ(list().Lines[2], " 3.召(战斗中才有效)");
}

// ---- dummies, pets, exchange, expulsion, rebirth, islands, gods ----

// Guardian slot `slot` (1..2): god kind, flower offerings and the enshrining
// time.
void SetGuardian(int slot, uint8_t god, uint8_t flowers, double enshrined) {
  Tzu_StageCtrl::TGuardianGod &r = zu_StageCtrl->GuardianGods[static_cast<std::size_t>(slot - 1)];
  r = {};
  r.Kind = god;
  r.Flowers = flowers;
  r.Ritual = enshrined;
}

class ServiceChoiceLists : public ChoiceLists {
protected:
  void SetUp() override {
    ChoiceLists::SetUp();
    AddItem(44093, "清香");
    AddItem(44091, "鲜果");
    AddItem(12000, "长剑", 3);
    AddItem(41060, "木材", 34);
    zu_StageCtrl->GuardianGods = {};
    // Kind 33 needs a chosen guardian slot. The value 254, put back in TearDown, stands for no
    // choice.
    zu_StageCtrl->SelectedGod = 1;
  }
  void TearDown() override {
    zu_StageCtrl->GuardianGods = {};
    zu_StageCtrl->SelectedGod = 254;
    // Some picks open a store, which is global and must not outlive the role and forms that the
    // base takes down.
    ActiveStore.reset();
    ChoiceLists::TearDown();
  }
};

TEST_F(ServiceChoiceLists, KindsShowTheirRowsAndSendOnAPick) {
  SetGuardian(1, 1, 5, 0);
  // Slot 2 has an enshrining time and slot 1 has none, so kind 35 passes over slot 1 and begins
  // with the god of slot 2.
  SetGuardian(2, 4, 0, 45000.5);
  zu_Role->ThirdTierLifeSkills[2].Level = 4;
  zu_Role->TrueMartialValues[0] = 12;
  // With this at 0, the first row of kind 15 still asks its question, and the refusal comes only
  // after the yes.
  zu_Role->MeridiansOpened = 0;
  // Each record has seven bytes: item id, pieces, points and a last number. The first one is shown
  // as 30点/1个 with 9 at the end.
  const std::string exchange =
      U16(12000) + BytesOf({1}) + U16(30) + U16(9) + U16(41060) + BytesOf({2}) + U16(5) + U16(7);
  // Kind 15 continues the row numbers of kind 1, which has six rows: its row 2 sends 6 + 2 = 8
  // under the same two leading bytes.
  const struct {
    uint8_t kind;
    std::string payload;
    std::size_t row; // a row to look at
    std::string text;
    int32_t pick;
    std::string question; // empty: the pick asks nothing
    std::vector<std::string> sent;
    std::string refusal;
  } cases[] = {
      {13,
       exchange,
       1,
       "1.长剑" + std::string(18, ' ') + "30点/1个            9",
       1,
       "确定购买「长剑」？",
       {"1" + BytesOf({62}) + U16(12000)},
       ""},
      {15,
       BytesOf({1, 3, 0, 2}),
       1,
       "1.人物三转            1/3",
       2,
       "确定选择「属性提升」",
       {BytesOf({155, 56, 8})},
       ""},
      {15, BytesOf({1, 3, 0, 2}), 3, "3.随机财富           不 限", 1, "确定选择「人物三转」", {}, "尚未舒精活脉"},
      {17, "", 2, "桃花岛", 2, "确定选择「桃花岛」？", {"1" + BytesOf({72, 2})}, ""},
      {32, "", 1, "清香" + std::string(16, ' '), 2, "", {"1" + BytesOf({141}) + U16(44091) + BytesOf({1})}, ""},
      {33, "", 1, "供花值:5/9" + std::string(10, ' '), 1, "", {"1" + BytesOf({142}) + U16(37185) + BytesOf({1})}, ""},
      {34, "", 1, "二郎神" + std::string(14, ' '), 1, "确定选择「二郎神」？", {"1" + BytesOf({148, 1, 1})}, ""},
      {35, "", 1, "雷震子" + std::string(14, ' '), 1, "确定选择「雷震子」？", {"1" + BytesOf({148, 2, 2})}, ""},
      {36, "", 1, "二郎神" + std::string(14, ' '), 1, "确定选择「二郎神」？", {"1" + BytesOf({149, 1})}, ""},
      {39, "28301", 1, "织布 等级:4", 1, "确定选择「织布」？", {"1" + BytesOf({162, 2, 3, 0}) + U16(28301)}, ""},
      {40, "28302", 1, "三阶  织布 等级:4", 1, "确定选择「织布」？", {"1" + BytesOf({162, 2, 3, 0}) + U16(28302)}, ""},
      {45, "", 1, "    物理攻击            12/800", 1, "", {}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    note().SystemQueue.clear();
    OpenChoiceListByKind(0, c.kind, c.payload);
    ASSERT_TRUE(list().Visible);
    ASSERT_GE(list().Lines.size(), c.row);
    EXPECT_EQ(list().Lines[c.row - 1], c.text);
    zu_OKCancelForm->OnAnswer = nullptr;
    // The text has to be cleared as well as the callback, because a pick that asks nothing is
    // expected to leave it empty.
    zu_OKCancelForm->Question.clear();
    Click(c.pick);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question);
    if (!c.question.empty() && zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    EXPECT_EQ(TakeQueued(), c.sent);
    EXPECT_EQ(LastSystemText(), c.refusal);
    if (list().Visible)
      list().CloseWindow();
  }
}

TEST_F(ServiceChoiceLists, ExchangeTabsListTheirItemKinds) {
  const std::string exchange =
      U16(12000) + BytesOf({1}) + U16(30) + U16(9) + U16(41060) + BytesOf({2}) + U16(5) + U16(7);
  OpenChoiceListByKind(0, 13, exchange);
  EXPECT_EQ(list().LineValues, std::vector<int32_t>{12000});
  // The tab is chosen by the item's kind in the item table, not by the payload. Opening shows the
  // sword of kind 3; tab 4 shows the wood of kind 34, numbered from 1 again.
  list().FillExchangeTab(4);
  EXPECT_EQ(list().Lines, std::vector<std::string>{"1.木材" + std::string(19, ' ') + "5点/2个           7"});
}

TEST_F(ServiceChoiceLists, ExpellingAMemberKeepsTheListOpenAndSkipsTheOwnName) {
  // Each record is a rank, the length of the name in bytes and the name. The rows keep the order
  // of the payload, so rank 3 stands before rank 2.
  const std::string members = BytesOf({1, 4}) + "阿飞" + BytesOf({3, 4}) + "少侠" + BytesOf({2, 4}) + "Lina";
  OpenChoiceListByKind(0, 14, members);
  ASSERT_EQ(list().Lines.size(), 3u);
  EXPECT_EQ(list().Lines[1], "第3位阶  少侠");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(2);
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer) << "the own name is not expelled";
  Click(1);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要开除「阿飞」");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_EQ(zu_SceneCtrl->ExpelName, "阿飞");
  EXPECT_TRUE(list().Visible);
  // The expelled name is taken off the open list at once, so the rows below move up and a further
  // pick must use the new numbers.
  EXPECT_EQ(list().LineData, (std::vector<std::string>{"少侠", "Lina"}));
  // A record cut inside its name refuses the whole list.
  list().CloseWindow();
  // The record announces four bytes of name and only two follow.
  EXPECT_THROW(OpenChoiceListByKind(0, 14, BytesOf({1, 4}) + "阿"), ERangeError);
  EXPECT_FALSE(list().Visible);
}

TEST_F(ServiceChoiceLists, GuardianListsNeedAChosenSlotAndSkipEmptyOnes) {
  zu_StageCtrl->SelectedGod = 254;
  EXPECT_THROW(OpenChoiceListByKind(0, 33, ""), ERangeError);
  // A kind of 0 and a kind of 250 both count as an empty slot. These three kinds then open with no
  // rows, where kind 33 throws without a choice.
  SetGuardian(1, 0, 0, 0);
  SetGuardian(2, 250, 0, 0); // no god
  for (uint8_t kind : {34, 35, 36}) {
    OpenChoiceListByKind(0, kind, "");
    EXPECT_TRUE(list().Lines.empty()) << int(kind);
    list().CloseWindow();
  }
}

TEST_F(ServiceChoiceLists, PetMerchantChecksTheOptionThenUsesTheScroll) {
  // The number before the @ is the uses left, shown in the subtitle; the one after it is the
  // scroll's entry in bag 3, kept in Aux1 until a service uses it.
  OpenChoiceListByKind(0, 11, "3@12");
  EXPECT_EQ(list().Subtitle, "剩余使用次数:3");
  EXPECT_EQ(list().Aux1, 12);
  EXPECT_EQ(list().Lines[4], "５.购买Ｑ宝用品");
  const struct {
    int32_t row;
    std::string refusal;
  } refusals[] = {{2, "目前无Q宝跟随,无法使用此指令"}, {4, "目前无Q宝可供领取"}, {6, "目前无Q宝跟随,无法使用此指令"}};
  for (const auto &r : refusals) {
    OpenChoiceListByKind(0, 11, "3@12");
    EXPECT_TRUE(PickAndConfirm(r.row).empty()) << r.row;
    EXPECT_EQ(LastSystemText(), r.refusal) << r.row;
  }
  // The entry has to match the 12 in the payload, as that is where the service looks for the
  // scroll.
  PutItemAt(3, 12, 37121);
  OpenChoiceListByKind(0, 11, "3@12");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(5);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「５.购买Ｑ宝用品」");
  zu_OKCancelForm->Confirm();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11) << "the scroll is used first";
  EXPECT_NE(ActiveStore, nullptr);
}

TEST_F(ServiceChoiceLists, DummyBattleUsesTheDummyAndStartsItsFight) {
  PutItemAt(3, 5, 37120);
  // The payload is the dummy's entry in bag 3, the one filled just above.
  OpenChoiceListByKind(0, 2, "5");
  EXPECT_EQ(list().Lines[0], "一级练功木偶  (适合实战10万玩家)");
  EXPECT_EQ(list().Lines[5], "六级练功木偶  (适合实战1亿5千万玩家)");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(3);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「三级练功木偶」");
  zu_OKCancelForm->Confirm();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
  // Request 48: target, five option bytes, the kind, then the fight number.
  ASSERT_GE(sent[1].size(), 15u);
  EXPECT_EQ(sent[1][0], '0');
  EXPECT_EQ(GetU32LE(sent[1].data() + 11), 12023u);
  // The stored entry is cleared after use, so a later pick cannot use up another item from it.
  EXPECT_EQ(list().Aux1, 0) << "the dummy is used once";
}

TEST_F(ServiceChoiceLists, FastWalkSwitchesOrOpensTheMemoryListWhereAllowed) {
  // Art 1305 in this place is what opens the remembered places; the last part of the test takes it
  // away in an allowed scene to show that both conditions are needed.
  zu_Role->EquippedArts[7] = 1305;
  zu_SceneCtrl->SceneNo = 1000;
  OpenChoiceListByKind(0, 8, "kept");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"加速行走", "记忆此地", "选择欲前往的记忆点"}));
  Click(1);
  EXPECT_EQ(TakeQueued().size(), 1u);
  OpenChoiceListByKind(0, 8, "");
  Click(2);
  ASSERT_TRUE(list().Visible);
  EXPECT_EQ(list().Title, "记忆此地");
  list().CloseWindow();
  zu_SceneCtrl->SceneNo = 2430;
  OpenChoiceListByKind(0, 8, "");
  Click(3);
  EXPECT_FALSE(list().Visible);
  EXPECT_EQ(LastSystemText(), "此场景无法使用此物品");
  // Without the fast-walk art the places are out of reach.
  zu_Role->EquippedArts[7] = 0;
  zu_SceneCtrl->SceneNo = 1000;
  OpenChoiceListByKind(0, 8, "");
  Click(2);
  EXPECT_FALSE(list().Visible);
}

TEST_F(ChoiceLists, SparModeListArmsThePickOrAsksForAName) {
  OpenSparModeList();
  EXPECT_EQ(list().Title, "请选择要切磋的方式");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"1.近距离切磋", "2.远距离切磋"}));
  // The button and the thumb have their own visible flags, so hiding the bar is not taken as proof
  // for them.
  EXPECT_FALSE(list().ScrollBar->Visible) << "a spread list has no scroll bar";
  EXPECT_FALSE(list().ScrollBar->UpButton->Visible);
  EXPECT_FALSE(list().ScrollBar->Thumb->Visible);
  EXPECT_GE(list().LineHeight, 16);
  Click(1);
  EXPECT_FALSE(list().Visible);
  // Row 1 sends nothing by itself. It arms the cursor, and the opponent is chosen by a later click
  // in the scene.
  EXPECT_TRUE(zu_Cursor->PickArmed);
  EXPECT_EQ(zu_Cursor->Shape, 1);
}

TEST_F(ChoiceLists, ASparByNameAloneInvitesTheOneAndWaits) {
  zu_SceneCtrl->SceneNo = 2807;
  OpenSparModeList();
  Click(2);
  ASSERT_NE(Rav_TextInputForm, nullptr);
  ASSERT_TRUE(Rav_TextInputForm->OnText);
  // Calls the form's callback directly, with true for a confirmed entry. The typed name goes out
  // as the role number 20002, low byte first, without a further yes.
  Rav_TextInputForm->OnText(true, "lina");
  // The name path does not ask for the card.
  EXPECT_EQ(Rav_OKCancelForm->Question, "等待对方回应中，需扣除一张生死帖");
  std::string invite = BytesOf({155, 20});
  PutI32LE(invite, 20002);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{invite});
  // The question only waits for the other side; cancelling it withdraws the invitation with a
  // request of its own.
  Rav_OKCancelForm->Cancel();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({155, 22})});
  // The name form was created by the pick, so the fixture does not know it and the test has to
  // remove it.
  mh().UnregisterForm(Rav_TextInputForm);
  delete Rav_TextInputForm;
  Rav_TextInputForm = nullptr;
}

} // namespace

namespace {

// The pet merchant's call scroll: each service checks in its order and,
// when it goes on, uses one charge of the scroll (bag 3, the entry after
// the "@") before its own request.
TEST_F(ChoiceLists, PetScrollServicesRefuseOrUseOneCharge) {
  // The prices are tested on both sides: row 2 accepts 500 and refuses 499, row 6 accepts 100 and
  // refuses 99. Row 3 also refuses a pet that still holds money, even when the role can pay.
  const struct {
    uint8_t selected;
    int32_t petMoney;
    uint32_t money;
    int32_t row;
    const char *refusal; // "" goes on
  } cases[] = {
      {1, 0, 500, 2, ""},
      {1, 0, 499, 2, "银两不足,无法使用此功能"},
      {1, 20, 5000, 3, "目前Q宝还有金钱或物品,无法寄养"},
      {0, 0, 5000, 3, "目前无Q宝跟随,无法使用此指令"},
      {1, 0, 1000, 3, ""},
      {1, 0, 0, 4, "身上已有一只Q宝,无法再领取,请先寄养"},
      {0, 0, 0, 5, ""},
      {1, 0, 100, 6, ""},
      {1, 0, 99, 6, "银两不足,无法使用此功能"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.money);
    // The pet exists in every case, so only SelectedPet decides whether one follows: 1 is this
    // pet, 0 is none.
    zu_Role->Pets[1].Present = 1;
    zu_Role->SelectedPet = c.selected;
    zu_Role->SetPetMoney(c.petMoney);
    zu_Role->Money = c.money;
    note().systemLines.clear();
    OpenChoiceListByKind(0, 11, "3@4");
    ASSERT_EQ(list().Lines.size(), 6u);
    EXPECT_EQ(list().Aux1, 4);
    const std::vector<std::string> sent = PickAndConfirm(c.row);
    const std::string line = note().systemLines.empty() ? std::string() : note().systemLines.back().text;
    EXPECT_EQ(line, c.refusal);
    // A refusal must leave the charge untouched and send nothing; otherwise two requests go out,
    // the use of the scroll and the service.
    EXPECT_EQ(sent.size(), *c.refusal ? 0u : 2u);
    if (c.row == 5) {
      EXPECT_NE(ActiveStore, nullptr);
      // The plain fixture does not drop the store in its TearDown, so the case that opened it does
      // so here.
      ActiveStore.reset();
    }
    if (list().Visible)
      list().CloseWindow();
  }
}

} // namespace
