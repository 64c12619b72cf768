// The choice lists of the shared list window: (kind, payload) to the rows
// shown and the request a pick sends after its question.
#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "features/services/trav_form.h"
#include "gui/trav_scrollbar.h"
#include "gui/tzu_button.h"
#include "hud/trav_textinputform.h"
#include "hud/zu_choicelists.h"
#include "hud_fixture.h"
#include "shell/zu_itemtable.h"

using namespace zu;
using namespace zu::test;

namespace {

class ChoiceLists : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    for (uint16_t id : {11176, 14091, 58591, 58592, 37269, 40001})
      AddItem(id, ("物品" + std::to_string(id)).c_str());
    TakeQueued();
  }
  void TearDown() override {
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    HudTest::TearDown();
  }
  static TRav_Form &list() { return *Rav_Form; }
  // A left click on shown row `row` (1-based).
  static void Click(int32_t row) {
    TRav_Form &f = list();
    const int32_t x = f.Left + 20, y = f.Top + f.FirstLineTop + (row - 1) * f.LineHeight + 2;
    ASSERT_EQ(f.RowAt(x, y), row);
    f.LeftDown(0, x, y);
  }
  // Clicks a row, answers its question and returns what was sent.
  std::vector<std::string> PickAndConfirm(int32_t row) {
    zu_OKCancelForm->OnAnswer = nullptr;
    Click(row);
    if (zu_OKCancelForm->OnAnswer)
      zu_OKCancelForm->Confirm();
    return TakeQueued();
  }
};

TEST_F(ChoiceLists, KindsShowTheirRowsAndSendOnAPick) {
  const struct {
    uint8_t kind;
    std::string payload;
    std::vector<std::string> rows;
    int32_t pick;
    std::vector<std::string> sent;
  } cases[] = {
      {3, "", {"物品11176", "物品14091"}, 2, {"1" + Bytes({50, 2})}},
      {4, "7", {"物品58591", "物品58592"}, 2, {"1" + Bytes({50, 7}), "1" + Bytes({52, 2})}},
      {26, "", {"物品58591", "物品58592"}, 1, {"1" + Bytes({50, 1}), "1" + Bytes({52, 1})}},
      {16,
       U16(37269) + U16(30) + U16(40001),
       {"1.物品37269 (「每格」所需点数:30点)"},
       1,
       {"1" + Bytes({69}) + U16(37269)}},
      {19, U16(40001) + Bytes({2, 0}), {"  物品40001                 2/N"}, 1, {}},
      {46, U16(40001) + Bytes({1, 3}) + Bytes({9}), {"  物品40001                 1/3"}, 1, {}},
      {20, std::string("Lina") + std::string(12, '\0') + "阿飞" + std::string(12, ' '), {"Lina", "阿飞"}, 1, {}},
      {22, "", {"1.存入", "2.领取"}, 2, {"1" + Bytes({105})}},
      {25, "37123", {"1.领取", "2.存入", "3.离开"}, 1, {"1" + Bytes({122, 1})}},
  };
  for (const auto &c : cases) {
    OpenChoiceListByKind(0, c.kind, c.payload);
    ASSERT_TRUE(list().Visible) << int(c.kind);
    const std::size_t shown = std::min(c.rows.size(), list().Lines.size());
    EXPECT_EQ(list().Lines.size(), c.kind == 3 ? 10u : c.rows.size()) << int(c.kind);
    for (std::size_t i = 0; i < shown; ++i)
      EXPECT_EQ(list().Lines[i], c.rows[i]) << int(c.kind);
    EXPECT_EQ(PickAndConfirm(c.pick), c.sent) << int(c.kind);
    if (list().Visible)
      list().CloseWindow();
  }
  EXPECT_EQ(list().Title, "大型置物箱");
}

TEST_F(ChoiceLists, MaterialsToStoreCountOnlyTheirFreeEntries) {
  AddItem(41051, "铁矿", 21);
  AddItem(41052, "铜矿", 21);
  for (uint16_t id : {41051, 41052, 41051, 41051})
    ASSERT_EQ(zu_Role->AddItem(id, 1, 0, 0), 1);
  zu_Role->Bags[3][2].State = 17; // held by an action under way
  OpenChoiceListByKind(0, 21, "");
  ASSERT_EQ(list().RowIds, (std::vector<int32_t>{41051, 41052}));
  EXPECT_EQ(list().RowValues, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(list().Lines[0], "铁矿                 X2");
}

TEST_F(ChoiceLists, TreasureRowsLockWhenUsedUp) {
  OpenChoiceListByKind(0, 1, Bytes({3, 3, 0, 5, 1, 1, 0, 2, 0, 9}));
  ASSERT_EQ(list().Lines.size(), 6u);
  EXPECT_EQ(list().Lines[0], "1.任督丹              3/3");
  EXPECT_EQ(list().Lines[5], "6.随机财富           不 限");
  zu_OKCancelForm->OnAnswer = nullptr;
  Click(1);
  EXPECT_TRUE(list().Visible) << "a locked row neither closes nor asks";
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer);
  EXPECT_EQ(PickAndConfirm(2), std::vector<std::string>{Bytes({155, 56, 2})});
  OpenChoiceListByKind(0, 1, Bytes({3, 3, 0, 5, 1, 1, 0, 2, 0, 9}));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择「生日祝福」");
  EXPECT_EQ(PickAndConfirm(6), std::vector<std::string>{Bytes({155, 56, 6})});
}

TEST_F(ChoiceLists, RefusedPayloadsAndKindsShowNothing) {
  EXPECT_THROW(OpenChoiceListByKind(0, 1, Bytes({1, 2, 3})), ERangeError);
  EXPECT_FALSE(list().Visible);
  EXPECT_THROW(OpenChoiceListByKind(0, 25, "12345"), ERangeError);
  EXPECT_FALSE(list().Visible);
  for (uint8_t kind : {0, 30, 31, 47, 200}) {
    OpenChoiceListByKind(0, kind, "");
    EXPECT_FALSE(list().Visible) << int(kind);
  }
  OpenChoiceListByKind(1, 3, "");
  EXPECT_FALSE(list().Visible);
  // Record lists stop at the last whole record.
  OpenChoiceListByKind(0, 16, U16(37269) + U16(30) + Bytes({1, 2, 3}));
  EXPECT_EQ(list().Lines.size(), 1u);
}

TEST_F(ChoiceLists, OpeningAKindWhileOneShowsReplacesIt) {
  OpenChoiceListByKind(0, 3, "");
  ASSERT_TRUE(list().Visible);
  OpenChoiceListByKind(0, 22, "");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"1.存入", "2.领取"}));
  EXPECT_EQ(list().Title, "原料储藏箱");
  EXPECT_EQ(PickAndConfirm(2), std::vector<std::string>{"1" + Bytes({105})});
}

TEST_F(ChoiceLists, SparModeListArmsThePickOrAsksForAName) {
  OpenSparModeList();
  EXPECT_EQ(list().Title, "请选择要切磋的方式");
  EXPECT_EQ(list().Lines, (std::vector<std::string>{"1.近距离切磋", "2.远距离切磋"}));
  EXPECT_FALSE(list().ScrollBar->Visible) << "a spread list has no scroll bar";
  EXPECT_FALSE(list().ScrollBar->UpButton->Visible);
  EXPECT_FALSE(list().ScrollBar->Thumb->Visible);
  EXPECT_GE(list().LineHeight, 16);
  Click(1);
  EXPECT_FALSE(list().Visible);
  EXPECT_TRUE(zu_Cursor->PickArmed);
  EXPECT_EQ(zu_Cursor->Shape, 1);
}

TEST_F(ChoiceLists, ASparByNameAloneInvitesTheOneAndWaits) {
  zu_SceneCtrl->SceneNo = 2807;
  OpenSparModeList();
  Click(2);
  ASSERT_NE(Rav_TextInputForm, nullptr);
  ASSERT_TRUE(Rav_TextInputForm->OnText);
  Rav_TextInputForm->OnText(true, "lina");
  // The name path does not ask for the card.
  EXPECT_EQ(Rav_OKCancelForm->Question, "等待对方回应中，需扣除一张生死帖");
  std::string invite = Bytes({155, 20});
  PutI32LE(invite, 20002);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{invite});
  Rav_OKCancelForm->Cancel();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{Bytes({155, 22})});
  mh().UnregisterForm(Rav_TextInputForm);
  delete Rav_TextInputForm;
  Rav_TextInputForm = nullptr;
}

} // namespace
