// The bandit of the sample town for an account he does not hunt ("hero"):
// caught with the attack cursor (指令, 动作, PK战斗, then a click on him) he
// stops and waits for the server's word, asking again every four seconds
// (131). The gateway answers the give-up for every account, and he goes
// back to his rest at home: unanswered, he stood frozen where he was caught
// for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

class TownBandit : public test::LiveWorld {
protected:
  static Tzu_Hunter *Bandit() {
    return zu_HunterManager ? zu_HunterManager->GetHunter(zu_HunterManager->IndexOfId(0)) : nullptr;
  }
  // A box of the map, in map pixels.
  struct TBox {
    int32_t left, top, right, bottom;
    bool Meets(const TBox &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool Within(const TBox &o) const {
      return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
  };
  // The part of the map the screen shows the world on (left of the side
  // bar, above the bottom panels) and the chat window's part of it.
  static TBox InView() {
    return {zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, zu_MapCtrl->ViewX + 755, zu_MapCtrl->ViewY + 425};
  }
  static TBox ChatWindow() {
    return {zu_MapCtrl->ViewX + zu_NoteForm->Left, zu_MapCtrl->ViewY + zu_NoteForm->Top,
            zu_MapCtrl->ViewX + zu_NoteForm->Left + zu_NoteForm->Width,
            zu_MapCtrl->ViewY + zu_NoteForm->Top + zu_NoteForm->Height};
  }
  // His figure (48 wide, 66 high over the feet) and his name (8 pixels a
  // byte, 15 high, from 40 left of the feet and 82 over them) at (x, y).
  static TBox Figure(int32_t x, int32_t y) { return {x - 24, y - 66, x + 24, y}; }
  static TBox Name(const Tzu_Hunter &h, int32_t x, int32_t y) {
    return {x - 40, y - 82, x - 40 + 8 * static_cast<int32_t>(h.Name.size()), y - 67};
  }
  // Walks the own character to a map point, a stretch of the view at a
  // time, as a player clicks the ground nearest to where he goes.
  void WalkTo(int32_t x, int32_t y) {
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    for (int step = 0; step < 4 && (own.X != x || own.Y != y); ++step) {
      const TBox view = InView();
      const int32_t cx = std::clamp(x, view.left + 300, view.right - 40),
                    cy = std::clamp(y, view.top + 40, view.bottom - 20);
      const int32_t fromX = own.X, fromY = own.Y;
      ClickAt(cx - view.left, cy - view.top);
      ASSERT_TRUE(RunUntil([&] { return (own.X != fromX || own.Y != fromY) && !own.IsWalking(); }));
    }
    ASSERT_EQ(own.X, x);
    ASSERT_EQ(own.Y, y);
  }
};

TEST_F(TownBandit, CaughtWithTheAttackCursorHeGoesHomeOnTheServersWord) {
  ASSERT_TRUE(LiveClient::EnterWorld("hero", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && Bandit() && zu_Cursor;
  }));
  Tzu_Hunter &bandit = *Bandit();
  // He wanders off his home first, so that going home shows.
  ASSERT_TRUE(RunUntil([&] { return bandit.State == 2 && (bandit.X != bandit.HomeX || bandit.Y != bandit.HomeY); }));
  zu_Cursor->SetShape(10);
  bandit.OnCursorClick();
  ASSERT_EQ(bandit.State, 5) << "caught";
  const int32_t caughtX = bandit.X, caughtY = bandit.Y;
  ASSERT_TRUE(Logged("hunter 0 gave up")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return bandit.State != 5; })) << "he waits for the server's word for good";
  EXPECT_EQ(bandit.X, bandit.HomeX);
  EXPECT_EQ(bandit.Y, bandit.HomeY);
  EXPECT_TRUE(caughtX != bandit.X || caughtY != bandit.Y);
  // Back at rest he wanders again.
  EXPECT_TRUE(RunUntil([&] { return bandit.State == 2; }));
}

} // namespace

namespace {

// A player who walks down from the square to the grass between the tree and
// the road below the storyteller's arch finds the bandit's place in view,
// right of the chat window: his rest there shows his figure and name whole
// and clear of the chat's lines, and he is soon seen so as he roams
// (seen.png). Where he rested before, on the town's western strip, the chat
// window covered him wherever the view showed him.
TEST_F(TownBandit, WalkingDownBelowTheSquareThePlayerSeesHimRightOfTheChat) {
  ASSERT_TRUE(LiveClient::EnterWorld("hero", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady && Bandit() && zu_NoteForm &&
           zu_MapCtrl && zu_ManManager && zu_ManManager->OwnMan;
  }));
  WalkTo(700, 640);
  const Tzu_Hunter &bandit = *Bandit();
  const TBox view = InView(), chat = ChatWindow();
  for (const TBox &home : {Figure(bandit.HomeX, bandit.HomeY), Name(bandit, bandit.HomeX, bandit.HomeY)}) {
    EXPECT_TRUE(home.Within(view)) << "his rest at " << bandit.HomeX << "," << bandit.HomeY << " lies out of view";
    EXPECT_FALSE(home.Meets(chat)) << "his rest at " << bandit.HomeX << "," << bandit.HomeY
                                   << " lies under the chat window";
  }
  EXPECT_TRUE(RunUntil([&] {
    const TBox figure = Figure(bandit.X, bandit.Y), name = Name(bandit, bandit.X, bandit.Y);
    return figure.Within(view) && name.Within(view) && !figure.Meets(chat) && !name.Meets(chat);
  })) << "he was not seen clear of the chat window";
  DumpScene("seen.png");
}

} // namespace
