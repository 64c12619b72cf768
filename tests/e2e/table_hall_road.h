// The road to a table game as a player takes it: the command menu's
// amusement hall (娱乐场), the game chosen in its first step, the hall's
// page from the gateway, then at the board-game tables the own table opened
// through the set-up dialogs and started once the other players sit, at the
// chess-tile and card tables the join of the waiting table 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_casinomenu.h"
#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"
#include "games/table/w_thegameofgo.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_sgame.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/table_windows.h"

namespace zu::test {

class TableHallRoad : public LiveWorld {
protected:
  TableHallRoad() : LiveWorld(30000, true) {}
  // Against another gateway program, with arguments of its own.
  TableHallRoad(std::vector<std::string> gatewayArgs, std::string gatewayProgram)
      : LiveWorld(30000, true, std::move(gatewayArgs), std::move(gatewayProgram)) {}
  // The table windows a game left open go with the test, then the hall.
  void TearDown() override {
    FreeTableGameWindows();
    delete Rav_CasinoMenu;
    delete Rav_Casino;
    LiveWorld::TearDown();
  }

  // The command menu's amusement-hall icon (command 2024 on the actions
  // tab) is pressed and the game of `kind` chosen in the first step. The
  // first step offers no mahjong (kind 3): for it the test sends the
  // step's page request itself.
  void ChooseGame(uint8_t kind) {
    if (kind == 3) {
      PendingHallKind = 3;
      zu_MsgSender->SendCategory152Command(22, std::string{3, 1});
      return;
    }
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(2);
    int32_t position = -1;
    for (int32_t p = 0; p < Tzu_CommandForm::kColumns * 4 && position < 0; ++p)
      if (Tzu_CommandForm::CommandIdOf(menu.GetPositionId(2, p)) == 2024)
        position = p;
    ASSERT_GE(position, 0) << "no amusement hall on the actions tab";
    menu.IconPressed(position % Tzu_CommandForm::kColumns, position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([] {
      PaintWindows();
      return Rav_CasinoMenu && Rav_CasinoMenu->Step == 1 && Rav_CasinoMenu->Visible;
    })) << "the amusement hall's first step did not open: "
        << menu.PendingId << " " << menu.CurrentTab << " " << position;
    // The list's rows are Go, chess, five-in-a-row, chess-tile, card table.
    const int32_t row = kind <= 2 ? kind - 1 : kind - 2;
    ClickWindowsAt(Rav_CasinoMenu->Left + 150, Rav_CasinoMenu->Top + 97 + 25 * row);
  }

  // The hall of `kind` stands with its first page and the four players of
  // the town in its list.
  bool HallShown(uint8_t kind) {
    return RunUntil([kind] {
      PaintWindows();
      return Rav_Casino && Rav_Casino->Kind == kind && Rav_Casino->Visible && Rav_Casino->HallNames.size() == 4;
    });
  }

  // The hall's 加入 (join) button, and the password asked for a private
  // table answered with `password`, typed and confirmed with Enter.
  void JoinWithPassword(const std::string &password) {
    // The password box of an earlier try has gone.
    ASSERT_TRUE(RunUntil([] {
      PaintWindows();
      return !zu_TextInputForm || !zu_TextInputForm->Visible;
    }));
    ClickWindowsAt(Rav_Casino->Left + 78, Rav_Casino->Top + 438);
    ASSERT_TRUE(RunUntil([] {
      PaintWindows();
      return zu_TextInputForm && zu_TextInputForm->Visible;
    })) << "no password asked";
    EXPECT_EQ(zu_TextInputForm->Prompt, "请输入该桌通行密码");
    zu_TextInputForm->Editor->SetText(password);
    zu_TextInputForm->PressConfirm();
  }

  // The Go board's 认输 on its side panel: hovered until the frame finds
  // it, pressed, and the frames played until the press shows and the
  // question stands.
  void PressGoResign() {
    const TW_SGameBtn *resign = W_GoGame->ResignButton.get();
    for (int i = 0; i < 50 && zu_MenuHandler->Hover != resign; ++i) {
      zu_StageCtrl->MouseMove(0, 748, 170);
      PlayMiniGame(1);
    }
    ASSERT_EQ(zu_MenuHandler->Hover, resign);
    zu_SceneCtrl->MiniGameMouseDown(0, 0, 748, 170);
    for (int i = 0; i < 50 && !SGameMsgForm->Visible; ++i)
      PlayMiniGame(1);
    ASSERT_TRUE(SGameMsgForm->Visible);
  }

  // The stake the set-up names at the board-game tables.
  std::string setUpStake = "100";

  // A click on table slot 1 of the hall and the set-up's steps answered:
  // public (private with `password` when one is given), no note, the first
  // chip kind, the stake of setUpStake, ten minutes or seconds a move.
  void OpenOwnTable(const std::string &password = "") {
    ClickWindowsAt(Rav_Casino->Left + 95, Rav_Casino->Top + 100);
    for (int guard = 0; guard < 8 && Rav_CasinoMenu; ++guard) {
      TRav_CasinoMenu &step = *Rav_CasinoMenu;
      switch (step.Step) {
      case 2:
        step.ChooseRow(password.empty() ? 1 : 2);
        break;
      case 3:
        step.Editor->SetText(password);
        step.Confirm();
        break;
      case 9:
        step.ChooseRow(1);
        break;
      case 4:
        step.Confirm();
        break;
      default:
        ASSERT_NE(step.Editor, nullptr) << int(step.Step);
        step.Editor->SetText(step.Step == 13 ? setUpStake : "10");
        step.Confirm();
        break;
      }
      Frame();
      PaintWindows();
    }
    ASSERT_EQ(Rav_CasinoMenu, nullptr) << "the set-up did not end";
  }

  // The hall's frame, the windows on a dark ground.
  void DumpHall(const std::string &name) {
    for (int i = 0; i < 5; ++i) {
      Frame();
      PaintWindows();
    }
    DumpWindows(name);
  }

  // The whole road from the world to the started table of `kind`; the hall
  // is dumped as `hallPicture` before the game starts when it is given.
  void SitAtTable(uint8_t kind, const std::string &hallPicture = "") {
    LoadWindowPictures();
    ChooseGame(kind);
    ASSERT_TRUE(HallShown(kind)) << Transcript();
    if (kind == 5 || kind == 6) {
      // Table 1 waits for a player in seat 2: click it, then join.
      ClickWindowsAt(Rav_Casino->Left + 95, Rav_Casino->Top + 100);
      ASSERT_TRUE(Rav_Casino->JoinReady) << "table 1 has no free seat";
      if (!hallPicture.empty())
        DumpHall(hallPicture);
      ClickWindowsAt(Rav_Casino->Left + 78, Rav_Casino->Top + 438);
      return;
    }
    OpenOwnTable();
    ASSERT_TRUE(RunUntil([] { return Rav_Casino && Rav_Casino->StartReady; })) << Transcript();
    if (!hallPicture.empty())
      DumpHall(hallPicture);
    ClickWindowsAt(Rav_Casino->Left + 214, Rav_Casino->Top + 438);
  }
};

} // namespace zu::test
