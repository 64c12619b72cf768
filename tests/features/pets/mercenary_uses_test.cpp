// The mercenary window's uses: hiring from the merchant's list, taking one
// back, dismissing, the action-mode picker, buying a house on a plot, the
// line breaking of its texts and the own list the server sends.
#include <gtest/gtest.h>

#include "features/homes/tmox_homehandle.h"
#include "features/pets/tty_mercenaryform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "pet_fixture.h"
#include "scene/zu_scene.h"
#include "support/stage_harness.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

class MercenaryUses : public PetTest {
protected:
  void SetUp() override {
    PetTest::SetUp();
    zu_Role->Money = 10000000;
    if (!zu_SceneCtrl)
      zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  }
  void TearDown() override {
    if (ty_MercenaryForm) {
      zu_MenuHandler->UnregisterForm(ty_MercenaryForm);
      delete ty_MercenaryForm;
    }
    zu_MenuHandler->ProcessQueues();
    mox_homeHandle.reset();
    PetTest::TearDown();
  }
  // The queued requests, taken off the queue.
  static std::vector<std::string> TakeQueued() { return TakeQueuedRequests(); }
  // A mercenary of the own list message: kind position, name and mode.
  static std::string ListRecord(uint8_t position, const std::string &name, uint8_t mode) {
    std::string r(1, static_cast<char>(position));
    r += static_cast<char>(name.size());
    r += name;
    r += '\x05';
    for (int32_t v : {300, 40, 50})
      r += std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8), 0, 0};
    r += static_cast<char>(mode);
    return r;
  }
  static void Follows(uint8_t mode) {
    zu_Role->SelectedMercenary = 2;
    TRoleMercenary &m = zu_Role->Mercenaries[2];
    m.Id = 43004;
    m.Name = "铁柱";
    m.Level = 7;
    m.ActionMode = mode;
    m.Present = 1;
  }
};

TEST_F(MercenaryUses, TheHireListPagesAndHiresByPositionAfterTheNamePrompt) {
  OpenMercenaryHireList();
  ASSERT_NE(ty_MercenaryForm, nullptr);
  Tty_MercenaryForm &w = *ty_MercenaryForm;
  EXPECT_EQ(w.Mode, 1);
  ASSERT_EQ(w.List.size(), 10u);
  EXPECT_EQ(w.PageText(), "1/10");
  EXPECT_FALSE(w.PrevButton->Enabled);
  EXPECT_TRUE(w.NextButton->Enabled);
  for (int i = 0; i < 12; ++i)
    w.NextPageClick();
  EXPECT_EQ(w.PageText(), "10/10");
  EXPECT_FALSE(w.NextButton->Enabled);

  // No to the price: the window stays and nothing is sent.
  w.OkClick();
  EXPECT_EQ(zu_OKCancelForm->Question, "是否花费21000雇用佣兵");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_TRUE(w.Visible);
  // Yes, then a cancelled name: nothing is sent and the window goes.
  w.OkClick();
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入佣兵姓名后按下确定(以后不能修改)");
  // The name takes what its record keeps, and the prompt's other askers get
  // their own length back.
  EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 10);
  zu_TextInputForm->CancelPrompt();
  EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 16);
  EXPECT_TRUE(TakeQueued().empty());
  zu_MenuHandler->ProcessQueues();
  EXPECT_FALSE(w.Visible);
  // Yes and a name: the tenth kind is hired under that name.
  OpenMercenaryHireList();
  w.PrevPageClick();
  w.OkClick();
  zu_OKCancelForm->Confirm();
  zu_TextInputForm->Editor->SetText("阿三");
  zu_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(zu_TextInputForm->Editor->MaxLength, 16);
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x97\x01\x01", 3) + "阿三");

  // Four mercenaries: the merchant refuses.
  for (int32_t s = 1; s <= 4; ++s)
    zu_Role->Mercenaries[s].Present = 1, zu_Role->Mercenaries[s].Id = 43001;
  ty_MercenaryForm->Mode = 0;
  OpenMercenaryHireList();
  EXPECT_EQ(LastSystem(), "你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
  EXPECT_EQ(ty_MercenaryForm->Mode, 0);
}

TEST_F(MercenaryUses, TheOwnListOpensInThePendingModeAndTakesOneBack) {
  RequestMercenaryTakeBack();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x97\x03", 2)});
  // A list of one: no page text, both page buttons off.
  Dispatch(183, std::string("\x03\x01", 2) + ListRecord(3, "小翠", 1));
  Tty_MercenaryForm &w = *ty_MercenaryForm;
  EXPECT_EQ(w.Mode, 2);
  EXPECT_EQ(w.PageText(), "");
  EXPECT_FALSE(w.PrevButton->Enabled);
  EXPECT_FALSE(w.NextButton->Enabled);
  EXPECT_EQ(w.List[0].kindId, 43003);
  EXPECT_EQ(zu_Role->Mercenaries[1].Name, "小翠");
  EXPECT_EQ(zu_Role->Mercenaries[1].Present, 1);
  w.OkClick();
  EXPECT_EQ(zu_OKCancelForm->Question, "是否领取佣兵-小翠");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x97\x04\x01", 3)});

  // An empty list after the take-back service says so.
  w.PendingMode = 2;
  Dispatch(183, std::string("\x03\x00", 2));
  EXPECT_EQ(LastSystem(), "目前无多余佣兵可供领取...");
}

// A name longer than the ten bytes a mercenary keeps is cut on a
// character's edge, whichever byte the tenth is.
TEST_F(MercenaryUses, ALongNameIsCutOnACharactersEdge) {
  const struct {
    const char *sent, *kept;
  } cases[] = {{"a阿牛阿虎阿小黑", "a阿牛阿虎"}, {"阿牛阿虎阿小黑", "阿牛阿虎阿"}, {"ab阿牛阿虎阿", "ab阿牛阿虎"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sent);
    MercenaryForm().PendingMode = 2;
    Dispatch(183, std::string("\x03\x01", 2) + ListRecord(3, c.sent, 1));
    ASSERT_NE(ty_MercenaryForm, nullptr);
    ASSERT_EQ(ty_MercenaryForm->List.size(), 1u);
    EXPECT_EQ(ty_MercenaryForm->List[0].name, c.kept);
    Tty_Mercenary typed;
    typed.name = c.sent;
    ty_MercenaryForm->SetSingleEntry(typed);
    EXPECT_EQ(ty_MercenaryForm->List[0].name, c.kept);
  }
}

TEST_F(MercenaryUses, TheOwnListKeepsToFourSlotsAndTheTenKinds) {
  std::string p("\x03\x06", 2);
  const uint8_t positions[] = {11, 1, 2, 0, 3, 4}; // 11 and 0 are no kind
  for (uint8_t pos : positions)
    p += ListRecord(pos, "甲", 0);
  MercenaryForm().PendingMode = 2;
  Dispatch(183, p);
  ASSERT_NE(ty_MercenaryForm, nullptr);
  // At most four records are read (the four slots); the unknown kinds
  // among them are left out.
  ASSERT_EQ(ty_MercenaryForm->List.size(), 2u);
  EXPECT_EQ(ty_MercenaryForm->List[0].kindId, 43001);
  EXPECT_EQ(ty_MercenaryForm->List[1].kindId, 43002);
  // Sub-code 7 takes the list and closes the window.
  Dispatch(183, std::string("\x07\x01", 2) + ListRecord(9, "乙", 0));
  EXPECT_EQ(ty_MercenaryForm->List[0].kindId, 43009);
  EXPECT_NE(zu_MenuHandler->ModalForm, ty_MercenaryForm);
}

TEST_F(MercenaryUses, TheAttributeViewDismissesAndItsPickerChangesTheMode) {
  Follows(5);
  ASSERT_TRUE(OpenSelectedMercenary());
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x97\x1A", 2)});
  Tty_MercenaryForm &w = *ty_MercenaryForm;
  EXPECT_EQ(w.Mode, 0);
  // "解雇佣兵" asks, then dismisses the selected slot.
  w.LeftDown(0, w.Left + 150, w.Top + 355);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否解雇佣兵-铁柱?");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x97\x05\x02", 3)});
  // "更改行动模式" opens the picker on the current mode; a pick sends it.
  w.LeftDown(0, w.Left + 350, w.Top + 355);
  Tty_ListForm &picker = *w.Picker;
  EXPECT_EQ(picker.CurrentMode, 5);
  EXPECT_EQ(zu_MenuHandler->ModalForm, &picker);
  picker.LeftDown(0, picker.Left + 5, picker.Top + 50); // outside the entries
  EXPECT_TRUE(TakeQueued().empty());
  picker.LeftDown(0, picker.Left + 135, picker.Top + 43 + 21 * 3 + 2); // entry 7
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x97\x06\x07", 3)});
  EXPECT_EQ(picker.CurrentMode, 5); // the server's answer changes it

  // Without a following mercenary nothing opens.
  zu_Role->SelectedMercenary = 0;
  EXPECT_FALSE(OpenSelectedMercenary());
}

TEST_F(MercenaryUses, TheHouseViewKeepsToThePlotsGroupAndChecksTheDownPayment) {
  mox_homeHandle = std::make_unique<Tmox_homeHandle>();
  mox_homeHandle->ClickedRow = 190; // group C: styles 12..16
  mox_homeHandle->ClickedPlot = 6;
  zu_SceneCtrl->SceneNo = 22001;
  Tty_MercenaryForm &w = MercenaryForm();
  w.CurrentPage = 12;
  w.Open(6);
  EXPECT_EQ(w.PageText(), "12/20");
  for (int i = 0; i < 8; ++i)
    w.NextPageClick();
  EXPECT_EQ(w.CurrentPage, 16);
  EXPECT_TRUE(w.NextButton->Enabled); // not set again after the group limit
  for (int i = 0; i < 8; ++i)
    w.PrevPageClick();
  EXPECT_EQ(w.CurrentPage, 12);
  EXPECT_EQ(w.HouseCell, (TRect{170 * 4, 113, 170 * 5, 226}));

  // A style of another group is refused on this plot.
  w.CurrentPage = 17;
  w.OkClick();
  EXPECT_EQ(LastSystem(), "此房屋款式不能在此空地建造 请注意家的种类及家的方向");
  // Style 12 costs 6,000,000 down: one silver less is refused.
  w.CurrentPage = 12;
  zu_Role->Money = 5999999;
  w.OkClick();
  EXPECT_EQ(LastSystem(), "你的金钱不足, 购买失败");
  EXPECT_TRUE(TakeQueued().empty());
  zu_Role->Money = 6000000;
  w.OkClick();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x9E\x02\xF1\x55\x06\x0C", 6)});
}

TEST(MercenaryLines, TextsBreakAfterTheCharacterThatCrossesTheLimit) {
  EXPECT_EQ(Tty_MercenaryForm::CutLine(std::string(30, 'a'), 30).size(), 1u);
  EXPECT_EQ(Tty_MercenaryForm::CutLine(std::string(20, 'a'), 20).size(), 1u);
  const std::string mode = std::string(MercenaryModeName(0)) + "(" + MercenaryModeExplanation(0) + ")";
  const auto lines = Tty_MercenaryForm::CutLine(mode, 30);
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_TRUE(lines[i].size() == 31 || lines[i].size() == 32) << lines[i].size();
  std::string joined;
  for (const auto &l : lines)
    joined += l;
  EXPECT_EQ(joined, mode);
  for (const auto &l : Tty_MercenaryForm::CutLine(MercenaryKindTable[8].Background, 20))
    EXPECT_LE(l.size(), 22u);
}

TEST(MercenaryLines, PlotsAndStylesFallIntoTheirGroups) {
  struct Case {
    int32_t plot, group;
  };
  const Case plots[] = {{1, 0}, {18, 0}, {19, 1}, {185, 2}, {197, 3}, {384, 3}, {0, -1}, {385, -1}};
  for (const Case &c : plots)
    EXPECT_EQ(PlotStyleGroup(c.plot), c.group) << c.plot;
  EXPECT_EQ(StyleGroup(6), 0);
  EXPECT_EQ(StyleGroup(7), 1);
  EXPECT_EQ(StyleGroup(20), 3);
  EXPECT_EQ(StyleGroup(21), -1);
  EXPECT_EQ(HouseStyleCell(8), (TRect{0, 113, 170, 226}));
  EXPECT_EQ(HouseStyleCell(20), (TRect{850, 226, 1020, 339}));
}

} // namespace
