// The sea-zone editor and message 194: the placement rules (area, ground,
// overlap), the stock, the sluice gates, the element order, the layout
// request, the edit window's choices and the headquarters' messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/clock.h"
#include "data/session/hq_values.h"
#include "data/session/workshop_records.h"
#include "dispatch/world_messages_fixture.h"
#include "features/sea/tnal_inquiredepotform.h"
#include "features/sea/tnal_seazoneedit.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

// The fixture's payload builder (another file of the batch has a function
// of the same name).
using Out = struct Bytes;

// Land east of map x 8000, sea west of it.
constexpr int32_t kCoast = 8000;

class SeaZoneEdit : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 9857;
    zu_SceneCtrl->Kind = 1;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    if (Sea_Build)
      Sea_Build->CloseAndFree();
    if (NAL_InquireDepotForm)
      NAL_InquireDepotForm->Close();
    NAL_SeaZoneEdit.reset();
    zu_MenuHandler.reset();
    zu_CommandForm.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    zu_MsgSender.reset();
    mox_HighLevelSkill.reset();
    WorldMessagesTest::TearDown();
  }
  // The editor entered by the server with a stored list, the view at the
  // map's origin so that screen points are map points, and a stock of
  // three of each facility.
  TNAL_SeaZoneEdit &Enter(const std::string &layout = Out().u16(0)) {
    Dispatch(194, Out().u8(1).raw(layout));
    Out stock;
    for (int id = 49053; id <= 49057; ++id)
      stock.u16(id).u16(0).u8(200).u16(3);
    Dispatch(194, Out().u8(2).raw(stock));
    Dispatch(194, Out().u8(3).u8(1));
    EXPECT_NE(NAL_SeaZoneEdit, nullptr);
    zu_MapCtrl->ViewX = 0;
    zu_MapCtrl->ViewY = 0;
    NAL_SeaZoneEdit->SeaCellTest = [](int32_t, int32_t, int32_t x, int32_t) { return x < kCoast; };
    NAL_SeaZoneEdit->LandCellTest = [](int32_t, int32_t, int32_t x, int32_t) { return x >= kCoast; };
    return *NAL_SeaZoneEdit;
  }
  void Choose(uint8_t type) {
    NAL_SeaZoneEdit->Type = type;
    NAL_SeaZoneEdit->Placing = 1;
  }
  static std::string Req(int id, int sub, const std::string &data) {
    return std::string(1, static_cast<char>(id)) + std::string(1, static_cast<char>(sub)) + data;
  }
};

TEST_F(SeaZoneEdit, TablesGiveFootprintsAndPictures) {
  // Anchor (1000, 1000) rounds to (992, 992).
  const struct {
    uint8_t type;
    TSZ_Rect rect;
    uint16_t picture;
  } cases[] = {{1, {976, 912, 1024, 1008}, 41192}, {2, {976, 960, 1024, 1008}, 41193},
               {3, {976, 976, 1024, 1024}, 41194}, {4, {848, 800, 1136, 1088}, 41201},
               {5, {928, 784, 1072, 1024}, 41200}, {6, {704, 672, 1280, 1200}, 41195}};
  for (const auto &c : cases) {
    const TSZ_Rect r = TNAL_SeaZoneEdit::FootprintRect(1000, 1000, c.type);
    EXPECT_EQ(r.Left, c.rect.Left) << int(c.type);
    EXPECT_EQ(r.Top, c.rect.Top) << int(c.type);
    EXPECT_EQ(r.Right, c.rect.Right) << int(c.type);
    EXPECT_EQ(r.Bottom, c.rect.Bottom) << int(c.type);
    EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfType(c.type), c.picture);
  }
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(5001, 20), 41195);
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(5000, 20), 41197);
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(1000, 20), 41199);
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(2501, 30), 41201);
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(500, 30), 41203);
  EXPECT_EQ(TNAL_SeaZoneEdit::PictureOfKind(1, 70), 0);
  // Masks: the gate's row 11 has two runs, the fort's first rows are empty.
  EXPECT_TRUE(TNAL_SeaZoneEdit::FootprintMask(41195, 11, 18));
  EXPECT_FALSE(TNAL_SeaZoneEdit::FootprintMask(41195, 11, 19));
  EXPECT_TRUE(TNAL_SeaZoneEdit::FootprintMask(41195, 11, 33));
  EXPECT_FALSE(TNAL_SeaZoneEdit::FootprintMask(41195, 33, 35));
  EXPECT_FALSE(TNAL_SeaZoneEdit::FootprintMask(41201, 6, 5));
  EXPECT_TRUE(TNAL_SeaZoneEdit::FootprintMask(41201, 17, 12));
  EXPECT_FALSE(TNAL_SeaZoneEdit::FootprintMask(41200, 10, 0));
  EXPECT_TRUE(TNAL_SeaZoneEdit::FootprintMask(41200, 12, 0));
}

TEST_F(SeaZoneEdit, AreaEdgesAreInclusive) {
  const struct {
    int32_t x, y;
    bool placed;
  } cases[] = {{400, 1000, true},   {399, 1000, false},  {11280 - 4000, 200, true}, {1000, 199, false},
               {1000, 7200, true},  {1000, 7201, false}, {6300, 4500, false},       {7350, 4450, false},
               {5300, 5500, false}, {4600, 5700, false}};
  for (const auto &c : cases) {
    TNAL_SeaZoneEdit &e = Enter();
    // Everything is sea for the area test.
    e.SeaCellTest = [](int32_t, int32_t, int32_t, int32_t) { return true; };
    Choose(2);
    e.TryPlace(c.x, c.y);
    EXPECT_EQ(e.Count(), c.placed ? 1 : 0) << c.x << "," << c.y;
    if (!c.placed) {
      EXPECT_EQ(LastSystem(), "安全区域无法布置") << c.x << "," << c.y;
    }
    Sea_Build->Cancel();
  }
  TNAL_SeaZoneEdit &e = Enter();
  e.LandCellTest = [](int32_t, int32_t, int32_t, int32_t) { return true; };
  Choose(4);
  e.TryPlace(11280, 3000);
  EXPECT_EQ(e.Count(), 1);
  Choose(4);
  e.TryPlace(11281, 4000);
  EXPECT_EQ(LastSystem(), "安全区域无法布置");
}

TEST_F(SeaZoneEdit, GroundAndOverlapRefuse) {
  TNAL_SeaZoneEdit &e = Enter();
  // A battery whose footprint reaches one column into the sea.
  Choose(5);
  e.ButtonDown = 1;
  e.TryPlace(kCoast + 48, 3000);
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(LastSystem(), "该设施只能建设于陆地");
  EXPECT_EQ(e.ButtonDown, 0);
  // A mine touching land.
  Choose(3);
  e.TryPlace(kCoast - 16, 3000);
  EXPECT_EQ(LastSystem(), "该设施只能建设于海洋");
  // A fort on land, then another on the same spot.
  Choose(4);
  e.TryPlace(kCoast + 400, 3000);
  ASSERT_EQ(e.Count(), 1);
  EXPECT_EQ(Sea_Build->Stock[0], 2);
  EXPECT_EQ(e.Changed, 1);
  Choose(4);
  e.TryPlace(kCoast + 400, 3000);
  EXPECT_EQ(e.Count(), 1);
  EXPECT_TRUE(LastSystem() == "这个地方太小了" || LastSystem() == "别逆天! 尺寸不合啦!") << LastSystem();
  EXPECT_EQ(Sea_Build->Stock[0], 2);
}

// Footprints collide on their drawn cells only: a battery's footprint holds
// its five lowest rows, so one five rows higher fits although their boxes
// cross, and one four rows higher does not.
TEST_F(SeaZoneEdit, FootprintsCollideOnlyOnTheirDrawnCells) {
  TNAL_SeaZoneEdit &e = Enter();
  constexpr int32_t x = kCoast + 400, y = 2992;
  Choose(5);
  e.TryPlace(x, y);
  ASSERT_EQ(e.Count(), 1);
  struct Case {
    int32_t x, y;
    int count;
  } cases[] = {
      {x + 128, y, 1}, // one column over the first battery
      {x, y - 64, 1},  // its top row on the first one's top row
      {x + 144, y, 2}, // side by side
      {x, y - 80, 3},  // above, inside its box but off its cells
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x - x) + "/" + std::to_string(c.y - y));
    Choose(5);
    e.TryPlace(c.x, c.y);
    EXPECT_EQ(e.Count(), c.count);
  }
}

TEST_F(SeaZoneEdit, DemolishingGivesStockBackOnlyForWholeFacilities) {
  // A whole fort and a damaged one in the stored list.
  TNAL_SeaZoneEdit &e = Enter(Out().u16(2).u8(30).u16(9000).u16(3000).i32(5000).u8(30).u16(10000).u16(3000).i32(10));
  ASSERT_EQ(e.Count(), 2);
  e.Mode = 1;
  e.Selected = 0;
  e.DemolishSelected();
  EXPECT_EQ(Sea_Build->Stock[0], 4);
  ASSERT_EQ(e.Count(), 1);
  e.Selected = 0;
  e.DemolishSelected();
  EXPECT_EQ(Sea_Build->Stock[0], 4);
  EXPECT_EQ(e.Count(), 0);
  // The freed cells take a new fort.
  e.Mode = 0;
  Choose(4);
  e.TryPlace(9000, 3000);
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(SeaZoneEdit, GateQuestionAddsAndRepairsTheTwoGates) {
  TNAL_SeaZoneEdit &e = Enter();
  e.AnswerGateQuestion(true, 0);
  ASSERT_EQ(e.Count(), 1);
  EXPECT_EQ(e.Elements[0]->X, TNAL_SeaZoneEdit::kGate2X);
  EXPECT_EQ(e.FindGate(1), 0);
  EXPECT_EQ(e.FindGate(0), -1);
  e.AnswerGateQuestion(true, 0);
  ASSERT_EQ(e.Count(), 2);
  EXPECT_GE(e.FindGate(0), 0);
  EXPECT_EQ(e.Elements[static_cast<std::size_t>(e.FindGate(0))]->X, TNAL_SeaZoneEdit::kGate1X);
  e.AnswerGateQuestion(true, 0);
  EXPECT_EQ(LastSystem(), "不需新增或修复水闸门");
  EXPECT_EQ(e.Count(), 2);
  // A damaged gate 1 is rebuilt whole.
  e.Elements[static_cast<std::size_t>(e.FindGate(0))]->HitPoints = 300;
  e.AnswerGateQuestion(true, 0);
  ASSERT_EQ(e.Count(), 2);
  EXPECT_EQ(e.Elements[static_cast<std::size_t>(e.FindGate(0))]->HitPoints, 10000);
  // A user's click does not demolish a gate.
  e.Mode = 1;
  e.Selected = 0;
  e.ButtonDown = 1;
  e.DemolishSelected();
  EXPECT_EQ(e.Count(), 2);
  EXPECT_EQ(e.Type, 0);
}

TEST_F(SeaZoneEdit, ElementsStayOrderedByBottomThenRight) {
  TNAL_SeaZoneEdit &e = Enter();
  e.SeaCellTest = [](int32_t, int32_t, int32_t, int32_t) { return true; };
  for (const auto &[x, y] : {std::pair{3000, 3000}, {1000, 3000}, {2000, 1000}, {2000, 6000}}) {
    Choose(2);
    e.TryPlace(x, y);
  }
  e.AnswerGateQuestion(true, 0);
  ASSERT_EQ(e.Count(), 5);
  for (std::size_t i = 1; i < e.Elements.size(); ++i) {
    const TSZ_Rect &a = e.Elements[i - 1]->Footprint, &b = e.Elements[i]->Footprint;
    EXPECT_TRUE(a.Bottom < b.Bottom || (a.Bottom == b.Bottom && a.Right <= b.Right)) << i;
  }
  EXPECT_GE(e.FindGate(1), 0);
}

TEST_F(SeaZoneEdit, ConfirmSendsTheLayoutOrNothingChanged) {
  Enter();
  Sea_Build->Confirm();
  EXPECT_EQ(Requests().back(), Req(166, 3, ""));
  EXPECT_EQ(NAL_SeaZoneEdit, nullptr);
  EXPECT_EQ(Sea_Build, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, 1);

  TNAL_SeaZoneEdit &e = Enter();
  Choose(4);
  e.TryPlace(9000, 3000);
  Sea_Build->Confirm();
  Out want;
  want.u16(1).u8(30).u16(9000).u16(3000).i32(5000);
  for (int row = 0; row < 5; ++row)
    want.u16(49053 + row).u16(0).u8(200).u16(row == 0 ? 2 : 3);
  EXPECT_EQ(Requests().back(), Req(166, 1, want));
}

TEST_F(SeaZoneEdit, LayoutIsClippedAndCapped) {
  // 65,535 claimed, 1,001 present, the first one's footprint reaching off
  // the grid's left and the last one off its bottom.
  Out layout;
  layout.u16(65535).u8(20).u16(0).u16(0).i32(10000);
  for (int i = 1; i < 1000; ++i)
    layout.u8(60).u16(static_cast<uint16_t>(16 * i)).u16(9500).i32(100);
  layout.u8(50).u16(100).u16(100).i32(100);
  TNAL_SeaZoneEdit &e = Enter(layout);
  EXPECT_EQ(e.Count(), 1000);
  EXPECT_TRUE(e.CellTaken(0, 0));
  // With 1,000 elements nothing more is placed.
  Choose(2);
  e.TryPlace(3000, 3000);
  EXPECT_EQ(LastSystem(), "防守设施已达上限");
}

TEST_F(SeaZoneEdit, WindowChoosesDropsAndAsksForGates) {
  Enter();
  TSea_Build &w = *Sea_Build;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(zu_SceneCtrl->Kind, 12);
  EXPECT_EQ(zu_MenuHandler->ModalForm, &w);
  // Row 1 (battery) with stock: chosen, the window hides.
  w.LeftDown(0, w.Left + 50, w.Top + 45 + 25 + 5);
  EXPECT_EQ(NAL_SeaZoneEdit->Type, 5);
  EXPECT_EQ(NAL_SeaZoneEdit->Placing, 1);
  EXPECT_EQ(w.SelectedRow, 1);
  // A right click drops it.
  w.RightDown(0, 0, 0);
  EXPECT_EQ(NAL_SeaZoneEdit->Type, 0);
  EXPECT_EQ(w.SelectedRow, -1);
  EXPECT_TRUE(w.Visible);
  // No stock of mines.
  w.Stock[3] = 0;
  w.LeftDown(0, w.Left + 50, w.Top + 45 + 75 + 5);
  EXPECT_EQ(LastSystem(), "装置不足");
  EXPECT_EQ(NAL_SeaZoneEdit->Type, 0);
  // The gate row asks.
  w.LeftDown(0, w.Left + 50, w.Top + 45 + 50 + 5);
  EXPECT_EQ(NAL_SeaZoneEdit->Type, 6);
  ASSERT_NE(zu_OKCancelForm, nullptr);
  EXPECT_EQ(zu_OKCancelForm->Question, "要新增或修复水闸门吗");
  ASSERT_TRUE(zu_OKCancelForm->OnAnswer);
  zu_OKCancelForm->OnAnswer(true, 0);
  EXPECT_EQ(NAL_SeaZoneEdit->Count(), 1);
  EXPECT_EQ(NAL_SeaZoneEdit->Type, 0);
  EXPECT_EQ(w.Stock[2], 2);
  // Cancel: 166/3, the editor ends.
  w.Cancel();
  EXPECT_EQ(Requests().back(), Req(166, 3, ""));
  EXPECT_EQ(NAL_SeaZoneEdit, nullptr);
}

TEST_F(SeaZoneEdit, TheSeaWarEndsTheEditing) {
  Enter();
  Dispatch(182, Out().u8(20).u8(1));
  EXPECT_EQ(zu_CommandForm->SeaWarTime, 1);
  EXPECT_EQ(NAL_SeaZoneEdit, nullptr);
  EXPECT_EQ(Sea_Build, nullptr);
  EXPECT_EQ(Requests().back(), Req(166, 3, ""));
  Dispatch(182, Out().u8(20).u8(0));
  EXPECT_EQ(zu_CommandForm->SeaWarTime, 0);
}

TEST_F(SeaZoneEdit, Message194SubCodes) {
  // An empty list is kept, so that the editor gets it.
  Dispatch(194, Out().u8(1).u16(0));
  EXPECT_EQ(zu_CommandForm->SeaZoneLayoutText, std::string(Out().u16(0)));
  // The stock goes to the depot window when it is open.
  AskDepotStock();
  Dispatch(194, Out().u8(2).u16(49054).u16(0).u8(200).u16(7));
  EXPECT_EQ(NAL_InquireDepotForm->Rows[1].Stock, 7);
  EXPECT_EQ(Sea_Build, nullptr);
  NAL_InquireDepotForm->Close();
  Dispatch(194, Out().u8(2).u16(49054).u16(0).u8(200).u16(7));
  ASSERT_NE(Sea_Build, nullptr);
  EXPECT_EQ(Sea_Build->Stock[1], 7);
  // Layout mode results.
  Dispatch(194, Out().u8(3).u8(2).i32(0x20005));
  Dispatch(194, Out().u8(3).u8(3));
  Dispatch(194, Out().u8(3).u8(4));
  ASSERT_GE(harness.boxes.size(), 3u);
  EXPECT_EQ(harness.boxes[harness.boxes.size() - 3], "5正在布置中!");
  EXPECT_EQ(harness.boxes[harness.boxes.size() - 2], "布置总坛失败");
  EXPECT_EQ(harness.boxes.back(), "布置总坛成功");
  // The holy beast's level and fee; a negative fee is refused.
  Dispatch(194, Out().u8(4).u8(3).i32(100).i32(250));
  EXPECT_EQ(HqBeastLevel, 3);
  EXPECT_EQ(HqBeastValue, 250);
  Dispatch(194, Out().u8(4).u8(4).i32(100).i32(-1));
  EXPECT_EQ(HqBeastValue, 250);
  Dispatch(194, Out().u8(5).i32(1234));
  EXPECT_EQ(LastSystem(), "此次贡献喂养值:1234");
  // Decoration bonuses: number 7 is skipped.
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  Dispatch(194, Out().u8(6).u8(7).u8(9).u8(2).u8(5));
  EXPECT_EQ(mox_HighLevelSkill->bonusSteps[1], 5);
  EXPECT_EQ(mox_HighLevelSkill->bonusSteps[0], 0);
  HqBeastLevel = 0;
  HqBeastValue = -1;
}

} // namespace
} // namespace zu::test
