// The house's buying stall end to end against the local gateway, by the
// player's clicks and keys. The keeper of plot 7 clicks the stall furniture
// (158/16), whose window opens with the server's offers (188/17), picks an
// item row, types a quantity and an amount (158/17, accepted by 188/18),
// pages the list and drags its thumb, takes an offer back with a right click
// and the question's 确定 (158/18, 188/19), and closes the window (158/29).
// A guest in 林员外's house sells his wood to that house's buying stall with
// a left click on the offer and the question's 确定 (158/19): the wood leaves
// the bag and the amount comes in. The same keeper puts a bag item up on his
// selling stall and takes it back. Frames for a reviewer beside the test's
// data: buying_stall.png, offer_input.png, offer_made.png, paged.png,
// dragged.png, cancel_question.png, offer_removed.png, stall_closed.png,
// guest_buying_stall.png, sell_question.png, keeper_stall.png,
// price_input.png, goods_put_up.png, take_back_question.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "features/homes/tmox_chandleryform.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_regraterform.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/map/zu_mapctrl.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HouseStalls : public test::LiveWorld {
protected:
  HouseStalls() : LiveWorld(40000, true) {}
  static bool HouseFurnished(uint16_t scene) {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == scene && zu_SceneCtrl->Kind == skHouseMap && VEX_KBuildingNPC &&
           VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 3;
  }
  // Hovers and clicks the furniture piece in `slot`, whose anchor is cell
  // (x, y): the mouse goes up from the cell's centre until the piece's
  // picture takes it.
  void ClickPiece(int slot, int32_t x, int32_t y) {
    int32_t sx = 0, sy = 0;
    VEX_KDraw->CellToMapPoint(x, y, sx, sy);
    sx -= zu_MapCtrl->ViewX;
    sy -= zu_MapCtrl->ViewY;
    for (int32_t up = 0; up <= 80; up += 10) {
      zu_StageCtrl->MouseMove(0, sx, sy - up);
      Frames(2);
      DumpScene("hover.png");
      if (zu_MenuHandler->Hover == VEX_KBuildingNPC->Modules[static_cast<size_t>(slot)].get()) {
        zu_StageCtrl->MouseDown(0, 0, sx, sy - up);
        zu_StageCtrl->MouseUp(0, 0, sx, sy - up);
        Frame();
        return;
      }
    }
    ADD_FAILURE() << "the piece in slot " << slot << " never took the mouse";
  }
  // Types the text into the window that has the keyboard, as the keys do.
  static void Type(const std::string &text) {
    for (char c : text)
      zu_StageCtrl->KeyPress(static_cast<uint8_t>(c));
  }
  static void Key(uint16_t key) {
    zu_StageCtrl->KeyDown(key, 0);
    zu_StageCtrl->KeyUp(key, 0);
  }
  // The screen centre of a child of a window.
  static void CentreOf(const Tzu_GrBasic &w, int32_t &x, int32_t &y) {
    const TRect r = w.ScreenRect();
    x = (r.Left + r.Right) / 2;
    y = (r.Top + r.Bottom) / 2;
  }
  void ClickOn(const Tzu_GrBasic &w) {
    int32_t x = 0, y = 0;
    CentreOf(w, x, y);
    ClickAt(x, y);
  }
};

TEST_F(HouseStalls, TheKeeperSetsPagesAndTakesBackOffersAtTheBuyingStall) {
  ASSERT_TRUE(EnterWorld("regrater", [] { return HouseFurnished(23513) && zu_Role->Money == 1000000; }));
  Frames(10);
  ASSERT_TRUE(mox_homeHandle->IsKeeper());
  DumpWindows("stall_hud.png"); // the fonts and the window pictures
  // The buying stall stands in slot 0, at cell (16, 21).
  ClickPiece(0, 16, 21);
  ASSERT_TRUE(Logged("REQ 158 10"));
  ASSERT_TRUE(RunUntil([] { return mox_RegraterForm != nullptr; }));
  Tmox_RegraterForm &w = *mox_RegraterForm;
  ASSERT_EQ(w.SlotCount, 2);
  EXPECT_EQ(w.Slots[0].itemId, 30001);
  EXPECT_EQ(w.Slots[1].slotNumber, 3);
  ASSERT_GT(w.RowCount, 20) << "too few rows to page";
  Frames(3);
  DumpWindows("buying_stall.png");
  // Each amount reads on one ground: its cells (from 276 across the window,
  // into the price column at 288) hold only the amount's white and one
  // ground colour.
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/buying_stall.png"), shot));
    for (int32_t row = 0; row < 10; ++row) {
      std::set<std::tuple<int, int, int>> grounds;
      for (int32_t y = w.Top + 87 + 27 * row; y < w.Top + 87 + 27 * row + 16; ++y)
        for (int32_t x = w.Left + 276; x < w.Left + 320; ++x)
          if (const auto c = shot.At(x, y); c.r != 255 || c.g != 255 || c.b != 255)
            grounds.insert({c.r, c.g, c.b});
      EXPECT_EQ(grounds.size(), 1u) << "grounds behind the amount of row " << row;
    }
  }

  // The first row's name: the quantity and amount input opens.
  ASSERT_EQ(w.List[0].inStall, 0);
  ClickAt(w.Left + 150, w.Top + 87 + 6);
  ASSERT_NE(mox_InPutQForm, nullptr);
  Type("5");
  Key(9);
  Type("1000");
  Frames(3);
  DumpWindows("offer_input.png");
  // Each editor's typed text lies in its well: no pixel of the panel's face
  // inside the editor, only the well, the yellow text and the white caret.
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/offer_input.png"), shot));
    for (const Tzu_Editor *e : {mox_InPutQForm->QuantityEditor, mox_InPutQForm->AmountEditor}) {
      const TRect r = e->ScreenRect();
      EXPECT_EQ(test::CountWhere(shot, r.Left, r.Top, r.Right, r.Bottom,
                                 [](test::RgbPicture::Rgb c) {
                                   const bool light = c.r > 200 && c.g > 200;
                                   return !light && c.r + c.g + c.b > 3 * 30;
                                 }),
                0)
          << "the editor at " << r.Left << "," << r.Top << " stands off its well";
    }
  }
  ClickOn(*mox_InPutQForm->OkButton);
  // The lowest free slot number (1 and 3 are taken).
  ASSERT_TRUE(Logged("REQ 158 11 02 f9 2a 05 00 e8 03 00 00"));
  ASSERT_TRUE(RunUntil([&w] { return w.SlotCount == 3; }));
  EXPECT_EQ(mox_InPutQForm, nullptr);
  EXPECT_EQ(w.List[0].inStall, 1);
  EXPECT_EQ(w.List[0].amount, 1000);
  EXPECT_EQ(zu_Role->Money, 999000u);
  Frames(3);
  DumpWindows("offer_made.png");

  // Page down, then drag the thumb to the track's foot: the last rows.
  ClickOn(*w.PageDownButton);
  EXPECT_EQ(w.TopRow, 10);
  Frames(2);
  DumpWindows("paged.png");
  int32_t tx = 0, ty = 0;
  CentreOf(*w.Thumb, tx, ty);
  zu_StageCtrl->MouseMove(0, tx, ty);
  Frame();
  PaintWindows();
  zu_StageCtrl->MouseDown(0, 0, tx, ty);
  for (int32_t y = ty; y <= ty + 260; y += 20) {
    zu_StageCtrl->MouseMove(0, tx, y);
    Frame();
  }
  zu_StageCtrl->MouseUp(0, 0, tx, ty + 260);
  Frame();
  EXPECT_EQ(w.TopRow, w.RowCount - 10);
  Frames(2);
  DumpWindows("dragged.png");
  ClickOn(*w.PageUpButton);
  ClickOn(*w.PageUpButton);
  // Each press pages up; a press that no longer did would loop for ever.
  for (int press = 0; press < w.RowCount && w.TopRow > 0; ++press)
    ClickOn(*w.PageUpButton);
  ASSERT_EQ(w.TopRow, 0);

  // The keeper's right click on the wood's slot asks to take the offer back.
  int32_t sx = 0, sy = 0;
  CentreOf(*w.SlotImages[0], sx, sy);
  ClickWindowsAt(sx, sy, 1);
  ASSERT_NE(mox_OkCancelForm, nullptr);
  Frames(3);
  DumpWindows("cancel_question.png");
  ClickOn(*mox_OkCancelForm->ConfirmButton);
  ASSERT_TRUE(Logged("REQ 158 12 01"));
  ASSERT_TRUE(RunUntil([&w] { return w.SlotCount == 2; }));
  EXPECT_EQ(w.Slots[0].itemId, 30002);
  EXPECT_EQ(zu_Role->Money, 999400u);
  Frames(3);
  DumpWindows("offer_removed.png");

  ClickOn(*w.CloseButton);
  ASSERT_TRUE(Logged("buying stall left"));
  EXPECT_EQ(mox_RegraterForm, nullptr);
  Frames(3);
  DumpWindows("stall_closed.png");
}

// The keeper's selling stall: a click on its piece (158/20) opens the
// keeper's view with the goods on sale (188/24); a click on a bag cell asks
// the price, Return puts the item up (158/21), which leaves the bag onto the
// stall (188/26); a click on its row and 确定 take it back (158/22, 188/27)
// into the bag; the x leaves the stall (158/28).
TEST_F(HouseStalls, TheKeeperPutsUpAndTakesBackGoodsAtTheSellingStall) {
  ASSERT_TRUE(EnterWorld("regrater", [] { return HouseFurnished(23513); }));
  Frames(10);
  DumpWindows("selling_hud.png");
  // The selling stall stands in slot 1, at cell (17, 25).
  ClickPiece(1, 17, 25);
  ASSERT_TRUE(Logged("REQ 158 14"));
  ASSERT_TRUE(RunUntil([] { return mox_ChandleryForm != nullptr; }));
  Tmox_ChandleryForm &w = *mox_ChandleryForm;
  ASSERT_EQ(w.RowCount, 1);
  EXPECT_EQ(w.Goods[0].itemId, 20001);
  Frames(3);
  DumpWindows("keeper_stall.png");
  // Each price reads on one ground: its cells (from 498 across the window,
  // into the price column at 500) hold only the price's white and one
  // ground colour.
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/keeper_stall.png"), shot));
    std::set<std::tuple<int, int, int>> grounds;
    for (int32_t y = w.Top + 87; y < w.Top + 87 + 16; ++y)
      for (int32_t x = w.Left + 498; x < w.Left + 540; ++x)
        if (const auto c = shot.At(x, y); c.r != 255 || c.g != 255 || c.b != 255)
          grounds.insert({c.r, c.g, c.b});
    EXPECT_EQ(grounds.size(), 1u) << "grounds behind the price of the first row";
  }
  // The bag's first cell.
  const Tmox_ItemImage &cell = *w.BagImages[0];
  const int32_t index = cell.EntryIndex();
  const uint16_t id = zu_Role->Bags[1][static_cast<size_t>(index)].ItemId;
  ASSERT_NE(id, 0);
  const int32_t carried = zu_Role->CountItem(id);
  ClickOn(cell);
  ASSERT_NE(mox_InPutForm, nullptr);
  EXPECT_EQ(mox_homeHandle->InputMode, 5);
  Type("500");
  Frames(2);
  DumpWindows("price_input.png");
  Key(13);
  ASSERT_TRUE(Logged("selling stall goods " + std::to_string(id) + " for 500"));
  ASSERT_TRUE(RunUntil([&] { return w.RowCount == 2 && zu_Role->CountItem(id) == carried - 1; }));
  EXPECT_EQ(w.Goods[1].itemId, id);
  Frames(3);
  DumpWindows("goods_put_up.png");
  // Its row: the question, then 确定.
  ClickAt(w.Left + 400, w.Top + 87 + 27 + 6);
  ASSERT_NE(mox_OkCancelForm, nullptr);
  Frames(2);
  DumpWindows("take_back_question.png");
  ClickOn(*mox_OkCancelForm->ConfirmButton);
  ASSERT_TRUE(Logged("REQ 158 16 02"));
  ASSERT_TRUE(RunUntil([&] { return w.RowCount == 1 && zu_Role->CountItem(id) == carried; }));
  ClickOn(*w.CloseButton);
  ASSERT_TRUE(Logged("selling stall left"));
  EXPECT_EQ(mox_ChandleryForm, nullptr);
}

TEST_F(HouseStalls, AGuestSellsWoodToTheBuyingStall) {
  ASSERT_TRUE(EnterWorld("homeguest", [] { return HouseFurnished(23517); }));
  Frames(10);
  ASSERT_FALSE(mox_homeHandle->IsKeeper());
  DumpWindows("guest_hud.png");
  const int32_t wood = zu_Role->CountItem(30001);
  ASSERT_GT(wood, 0);
  const uint32_t money = zu_Role->Money;
  // The buying stall stands in slot 1, at cell (16, 21).
  ClickPiece(1, 16, 21);
  ASSERT_TRUE(Logged("REQ 158 10"));
  ASSERT_TRUE(RunUntil([] { return mox_RegraterForm != nullptr; }));
  Tmox_RegraterForm &w = *mox_RegraterForm;
  ASSERT_EQ(w.SlotCount, 1);
  Frames(3);
  DumpWindows("guest_buying_stall.png");
  int32_t sx = 0, sy = 0;
  CentreOf(*w.SlotImages[0], sx, sy);
  ClickWindowsAt(sx, sy);
  ASSERT_NE(mox_OkCancelForm, nullptr);
  EXPECT_EQ(mox_homeHandle->BuyName, "木材");
  Frames(3);
  DumpWindows("sell_question.png");
  ClickOn(*mox_OkCancelForm->ConfirmButton);
  ASSERT_TRUE(Logged("REQ 158 13 02"));
  // The window closes with the sale; the wood leaves, the amount comes.
  EXPECT_EQ(mox_RegraterForm, nullptr);
  ASSERT_TRUE(Logged("buying stall left"));
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(30001) == wood - 1 && zu_Role->Money == money + 80; }));
  // The payment's notice, in the chat's system news (kind 12).
  ASSERT_TRUE(RunUntil([] {
    const auto &lines = zu_NoteForm->chatLines;
    return std::any_of(lines.begin(), lines.end(), [](const auto &l) {
      return l.kind == 12 && l.text.find("收购摊已付给你80两") != std::string::npos;
    });
  }));
}

} // namespace
