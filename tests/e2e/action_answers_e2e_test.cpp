// A word after each action, in the whole client against the local gateway:
// the memory point remembered with 乾坤诀 and the travel to it, a stored-value
// card bought from the card market, and the clock's date shown over the
// control bar where the player can read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "features/trade/tvex_monthcard.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class ActionAnswers : public test::LiveWorld {
protected:
  static bool Shown(const std::string &line) {
    if (!zu_NoteForm)
      return false;
    const auto &lines = zu_NoteForm->systemLines;
    return std::any_of(lines.begin(), lines.end(), [&](const auto &l) { return l.text == line; });
  }
  static bool Asks(const std::string &question) {
    return zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->Question == question;
  }
};

constexpr uint16_t kMemoryScroll = 58118;

// 1.记忆此地 and its question's 确定 are answered "已成功记忆这个地点";
// 2.使用乾坤诀 asks to travel to the remembered town, and 确定 leaps there.
TEST_F(ActionAnswers, TheMemoryPointIsRememberedAndTravelledTo) {
  ASSERT_TRUE(EnterWorld("chooser1", [this] {
    LoadWindowPictures();
    return zu_Role && zu_Role->CountItem(kMemoryScroll) > 0 && Rav_Form && zu_OKCancelForm && zu_NoteForm;
  }));
  UseFromBag(kMemoryScroll);
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible && Rav_Form->Title == "乾坤诀"; }));
  Rav_Form->OnChoose(1);
  ASSERT_TRUE(RunUntil([] { return Asks("您想记忆这个地点吗？"); }));
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return Shown("已成功记忆这个地点"); })) << Transcript();
  Settle();
  DumpWindows("remembered.png");

  UseFromBag(kMemoryScroll);
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible && Rav_Form->Title == "乾坤诀"; }));
  Rav_Form->OnChoose(2);
  ASSERT_TRUE(RunUntil([] { return Asks("确定要传送到〈临江城〉"); })) << Transcript();
  DumpWindows("travel_question.png");
  zu_OKCancelForm->Confirm();
  EXPECT_TRUE(Logged("item list answer: landed at the memory point")) << Transcript();
}

// 购买储值卡 on the first offer takes its price and tells the trade.
TEST_F(ActionAnswers, ABoughtCardIsPaidAndTold) {
  ASSERT_TRUE(EnterWorld("vault", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return vex_MonthCard_info_type && vex_MonthCard_info_type->OfferCount == 2; }));
  const uint32_t money = zu_Role->Money;
  vex_MonthCard_info_type->Selected = 0;
  vex_MonthCard_info_type->BuyCard();
  ASSERT_TRUE(RunUntil([] { return Shown("储值卡已经交易出去"); })) << Transcript();
  EXPECT_EQ(zu_Role->Money, money - 300);
  EXPECT_NE(Transcript().find("card request 61"), std::string::npos);
  Settle();
  DumpWindows("card_bought.png");
}

// Over the clock the real date stands on the bar's near-black, and the
// clock's own time no longer runs through it.
TEST_F(ActionAnswers, TheClocksDateReadsOverTheClock) {
  ASSERT_TRUE(EnterWorld("hero1", [this] {
    LoadWindowPictures();
    return zu_ControlForm && zu_ControlForm->Visible;
  }));
  Settle();
  const int32_t x = zu_ControlForm->Left;
  const int32_t clockY =
      (zu_ControlForm->ChatViewState == 0 ? zu_ControlForm->SecondWindowTop() : zu_ControlForm->Top) - 42;
  zu_MenuHandler->MouseMove(0, x + 700, clockY + 8);
  Settle();
  DumpWindows("clock_date.png");
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/clock_date.png"), p));
  // The date's first ten characters' band stands on the near-black of the
  // bar, not on what lies under it (the test's ground here, the clock in
  // the game).
  const int ground = test::CountWhere(p, x + 580, clockY, x + 660, clockY + 16,
                                      [](test::RgbPicture::Rgb c) { return c.r <= 12 && c.g <= 12 && c.b <= 12; });
  EXPECT_GT(ground, 600) << "the clock shows through the date";
}

} // namespace
