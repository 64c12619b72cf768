// The points exchange of the item exchange window end to end, opened as a
// player opens it (指令, 系统, 兑换选单): a "swapper"
// account holds 500 exchange points; a right click on a recipe of the
// window asks how many units the points, the bag and the load allow, and
// the amount goes out as 0x31 0xC5 with the recipe's line and the amount,
// which the gateway takes and answers with the points left. A recipe line
// that costs more than the points is refused. Frames for a look
// (build/test-tmp/<test>/): points_exchange.png, points_exchange_prompt.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/titem_exchange.h"
#include "features/social/tzu_prizeform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class PointsExchange : public test::LiveWorld {
protected:
  // 指令, 系统, 兑换选单, as the player opens the window: the side button
  // shows the command menu, whose system tab holds the exchange as its
  // eighteenth icon; the menu hides when the command runs.
  void OpenFromTheCommandMenu() {
    static constexpr int32_t kExchangeIcon = 17;
    ASSERT_TRUE(zu_SysButtons[3] && zu_CommandForm);
    zu_SysButtons[3]->Click();
    Tzu_CommandForm &menu = *zu_CommandForm;
    ASSERT_TRUE(RunUntil([&menu] { return menu.Visible; }));
    menu.SelectTab(6);
    ASSERT_EQ(menu.GetCaption(6, kExchangeIcon), "兑换选单");
    menu.IconPressed(kExchangeIcon % Tzu_CommandForm::kColumns, kExchangeIcon / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible && Item_Exchange && Item_Exchange->Visible;
    }));
  }
};

TEST_F(PointsExchange, ARightClickOnARecipeExchangesPoints) {
  // The prompt looks its pictures up when the world is entered.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("swapper", [] { return zu_Role && zu_Role->ExchangePoints == 500; })) << Transcript();
  OpenFromTheCommandMenu();
  Frame();
  DumpWindows("points_exchange.png");
  // Each shown row prices its product in money: the money's icon stands
  // after the row's ingredients, before its price, a drawing and not the
  // window's dark ground.
  {
    test::RgbPicture p;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/points_exchange.png"), p));
    for (int32_t r = 0; r < 3 && r < static_cast<int32_t>(Item_Exchange->Shown.size()); ++r) {
      int32_t n = 0;
      for (const Tzu_OrderImage *cell : Item_Exchange->IngredientCells[static_cast<std::size_t>(r)])
        n += cell && cell->Visible ? 1 : 0;
      const int32_t left = Item_Exchange->Left + 30 + 60 * n, top = Item_Exchange->Top + 115 + 100 * r;
      const int drawn = test::CountWhere(p, left, top, left + 36, top + 36,
                                         [](test::RgbPicture::Rgb c) { return c.r * 3 + c.g * 6 + c.b > 10 * 100; });
      EXPECT_GT(drawn, 200) << "row " << r << " shows no money icon before its price";
    }
  }
  // The first row of the first tab is recipe line 1 (100 points a unit):
  // a right click on its band, clear of its cells and its button.
  const int32_t x = Item_Exchange->Left + 300, y = Item_Exchange->Top + 140;
  ASSERT_EQ(Item_Exchange->LineAt(x, y), 1);
  ClickWindowsAt(x, y, 1);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要兑换的数量1..5");
  Frame();
  DumpWindows("points_exchange_prompt.png");
  zu_TextInputForm->Editor->SetText("3");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([this] {
    return Transcript().find("points exchange: line 1 x3, 200 points left") != std::string::npos;
  })) << Transcript();
  EXPECT_NE(Transcript().find("REQ 49 c5 01 00 03 00"), std::string::npos) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->ExchangePoints == 200; }));
  // The third row (line 3) is priced above the points left.
  ASSERT_GE(Item_Exchange->Shown.size(), 3u);
  ClickWindowsAt(x, Item_Exchange->Top + 340, 1);
  EXPECT_TRUE(SystemSaid("兑换点数不足"));
  TItem_Exchange::CloseAndFree();
}

// What the points bought comes into the bag, and what it took leaves it:
// three logs for 300 points, then two of those logs and 50 points for a
// piece of iron ore.
TEST_F(PointsExchange, TheExchangedGoodsChangeHands) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("swapper", [] { return zu_Role && zu_Role->ExchangePoints == 500; })) << Transcript();
  // The town's own updates (two pieces of ore) come first.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(30002) == 2; }));
  OpenFromTheCommandMenu();
  Frame();
  const struct {
    int32_t row, amount;
    int32_t logs, ore, points; // after the exchange
  } steps[] = {{0, 3, 4, 2, 200}, {1, 1, 2, 3, 150}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.row);
    const int32_t x = Item_Exchange->Left + 300, y = Item_Exchange->Top + 140 + 100 * step.row;
    ASSERT_EQ(Item_Exchange->LineAt(x, y), step.row + 1);
    ClickWindowsAt(x, y, 1);
    ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
    zu_TextInputForm->Editor->SetText(std::to_string(step.amount));
    zu_TextInputForm->PressConfirm();
    // The pressed button hides the prompt when the frame draws it.
    ASSERT_TRUE(RunUntil([&] {
      zu_MenuHandler->PaintAll();
      return zu_Role->ExchangePoints == step.points && !zu_TextInputForm->Visible;
    })) << Transcript();
    ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(30001) == step.logs; })) << zu_Role->CountItem(30001);
    EXPECT_EQ(zu_Role->CountItem(30002), step.ore);
    // With the logs it lacked at the opening, the iron ore's row gets its
    // button for money while the window stands.
    if (step.row == 0) {
      EXPECT_TRUE(RunUntil([] {
        zu_MenuHandler->PaintAll();
        return Item_Exchange->MakeButtons[1]->Visible;
      }));
    }
  }
  TItem_Exchange::CloseAndFree();
}

// The row's own button exchanges for money, one request a unit: the money
// goes and the product comes, as the window's success line says.
TEST_F(PointsExchange, TheRowsButtonBuysWithMoney) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("swapper", [] { return zu_Role && zu_Role->ExchangePoints == 500; })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(30002) == 2; }));
  const int64_t money = zu_Role->Money;
  const int32_t logs = zu_Role->CountItem(30001);
  OpenFromTheCommandMenu();
  Frame();
  // The first row (recipe 101: a log for 100 taels).
  ASSERT_NE(Item_Exchange->MakeButtons[0], nullptr);
  ASSERT_TRUE(Item_Exchange->MakeButtons[0]->Visible);
  const TRect button = Item_Exchange->MakeButtons[0]->ScreenRect();
  ClickWindowsAt((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("2");
  zu_TextInputForm->PressConfirm();
  ASSERT_TRUE(RunUntil([&] {
    zu_MenuHandler->PaintAll();
    return zu_Role->CountItem(30001) == logs + 2;
  })) << Transcript();
  EXPECT_EQ(zu_Role->Money, money - 200);
  EXPECT_TRUE(SystemSaid("兑换成功"));
  TItem_Exchange::CloseAndFree();
}

} // namespace
