/*
 * Runs the client side of a five-in-a-row table on the board, panels and pictures shared with Go.
 * Each seat has a countdown that is refilled at every change of turn, and a running countdown is
 * what marks the turn. A click places the stone, sends it, looks for a row of five and passes the
 * turn locally; the opponent's stones come in through PlaceStone and take the same check. Draw
 * drives everything timed: both countdowns, the blinking of a winning row and the delayed result
 * question. Dialogues go out through Ask with a tag and return in OnAnswer.
 */
#include "games/table/w_thegameofgobang.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

std::unique_ptr<TW_GoBang> W_GoBang;

namespace {

enum TGoBangTag : uint32_t { btNone = 0, btResign, btDraw, btOfferDraw, btAgain, btLeft };

struct TBangLayout {
  int32_t nameY, scoreY, portraitY, captionY, countY, timeY;
};
constexpr TBangLayout kBangLayout[2] = {{382, 381, 409, 403, 325, 345}, {11, 17, 37, 43, 125, 145}};
// Carries the same name, score and portrait rows as kBangLayout for the shared helpers; the two
// have to be changed together.
constexpr std::array<TGoPanelRows, 2> kBangRows = {{{382, 381, 409}, {11, 17, 37}}};

void SendTo(const std::function<void(Tzu_MsgSender &)> &fn) {
  if (zu_MsgSender)
    fn(*zu_MsgSender);
}

} // namespace

TW_GoBang::TW_GoBang() {
  SGameMsgForm = std::make_unique<TW_SGameMsgForm>();
  for (uint8_t s = 0; s < 2; ++s) {
    MoveTimers[s] = std::make_unique<TW_Timer>();
    // The seat number travels as the timer's user value, which lets both countdowns share one
    // handler.
    MoveTimers[s]->UserValue = s;
    MoveTimers[s]->OnExpired = [this](int32_t seat) { OnTimeOut(seat); };
  }
  LoadGoBoardPictures({Package, Background, Marker, Stones, Board, LastMove}, "BWBG2");
  const bool simplified = IsSimplifiedText(false);
  ResignButton = std::make_unique<TW_SGameBtn>(Package.get(), simplified ? "chess3s" : "chess3");
  ResignButton->SetBounds(705, 186, 86, 48);
  ResignButton->Mode = 2;
  ResignButton->OnClick = [this] { OnResign(); };
  DrawButton = std::make_unique<TW_SGameBtn>(Package.get(), simplified ? "chess2s" : "chess2");
  DrawButton->SetBounds(705, 250, 86, 48);
  DrawButton->Mode = 2;
  DrawButton->OnClick = [this] { OnDraw(); };
  TurnLabel = MakeGoTurnLabel(719, 235);
  Panels[1].Name = "对方";
}

TW_GoBang::~TW_GoBang() = default;

void TW_GoBang::Ask(const std::string &text, uint8_t mode, uint32_t tag) {
  // The answer finds its table through the global pointer, so one that comes after the table has
  // gone is ignored.
  if (SGameMsgForm)
    SGameMsgForm->ShowMessage(text, mode, tag, [](int32_t answer, uint32_t t) {
      if (W_GoBang)
        W_GoBang->OnAnswer(answer, t);
    });
}

std::string TW_GoBang::RemainingText(uint8_t seat) const { return "剩余" + IntToStr(MoveTimers[seat]->Seconds) + "秒"; }

// Time is given per move: both countdowns are refilled and only the one of the given seat runs. A
// Go clock, in contrast, keeps what is left of the whole game.
void TW_GoBang::SetTurn(uint8_t seat) {
  if (seat == OwnSeat)
    TurnLabel->SetShown(true);
  for (uint8_t s = 0; s < 2; ++s) {
    MoveTimers[s]->SetTime(0, 0, TableTimeValue(), 0);
    MoveTimers[s]->SetRunning(s == seat);
  }
}

void TW_GoBang::StopClocks() {
  Running = false;
  TurnLabel->SetShown(false);
  MoveTimers[0]->SetRunning(false);
  MoveTimers[1]->SetRunning(false);
}

void TW_GoBang::StartBlink(int32_t column, int32_t row) {
  // Packs the point into one number, since a timer carries a single value: column 7, row 12
  // becomes 712, and 712 / 100 and 712 % 100 give them back. Rows stay below 100, so no two points
  // share a tag.
  const int32_t tag = column * 100 + row;
  // Keeps one timer per point. Two timers on the same stone would both write its visibility.
  for (const auto &t : BlinkTimers)
    if (t && t->UserValue == tag)
      return;
  auto timer = std::make_unique<TW_Timer>();
  timer->UserValue = tag;
  timer->SetRemainingAndReload(500);
  timer->OnExpired = [this](int32_t t) {
    // The stone must end up shown, whichever phase the blink was in.
    Board.P[t / 100][t % 100].Visible = 1;
    for (auto &b : BlinkTimers)
      if (b && b->UserValue == t)
        b->Running = 0; // freed after this frame's ticks
  };
  timer->SetRunning(true);
  // Freed slots are filled before the vector grows, so it stays as long as the largest number of
  // blinks running together.
  for (auto &slot : BlinkTimers)
    if (!slot) {
      slot = std::move(timer);
      return;
    }
  BlinkTimers.push_back(std::move(timer));
}

void TW_GoBang::TickBlinks() {
  for (auto &t : BlinkTimers) {
    if (!t)
      continue;
    t->Tick();
    // Skips the phase step below for a finished timer, which would otherwise hide the stone that
    // the callback has just shown.
    if (!t->Running) {
      t.reset();
      continue;
    }
    const int32_t tag = t->UserValue;
    // Each stretch of 100 units is half shown and half hidden: 470 left gives 70 and shows the
    // stone, 430 gives 30 and hides it.
    Board.P[tag / 100][tag % 100].Visible = t->Remaining % 100 >= 50 ? 1 : 0;
  }
}

// Checks the lines through a stone that is already on the board. Four directions are tried: 0
// along the column, 1 and 3 the two diagonals, 2 along the row. On success it starts the blinking
// of five stones and reports the direction; otherwise direction is not touched.
bool TW_GoBang::FiveInRow(uint8_t colour, int32_t column, int32_t row, uint8_t &direction) {
  for (uint8_t d = 0; d < 4; ++d) {
    int32_t cs[9], rs[9];
    // Collects nine points with the played stone at index 4. Points may lie outside the board, for
    // example rows -4 to -1 for a stone in row 0.
    for (int32_t j = 0; j < 9; ++j) {
      switch (d) {
      case 0:
        cs[j] = column, rs[j] = row - 4 + j;
        break;
      case 1:
        cs[j] = column + 4 - j, rs[j] = row - 4 + j;
        break;
      case 2:
        cs[j] = column - 4 + j, rs[j] = row;
        break;
      default:
        cs[j] = column - 4 + j, rs[j] = row - 4 + j;
        break;
      }
    }
    auto holds = [&](int32_t j) {
      // The range tests must come before the board access, as the indices can be negative or above
      // 18.
      return cs[j] >= 0 && cs[j] <= 18 && rs[j] >= 0 && rs[j] <= 18 && Board.P[cs[j]][rs[j]].Stone == colour;
    };
    // The windows 0-4 to 4-8 are all the runs of five that contain index 4. In a longer line the
    // first full window wins, so exactly five stones blink.
    for (int32_t e = 0; e <= 4; ++e) {
      bool win = true;
      for (int32_t j = e; j < e + 5 && win; ++j)
        win = holds(j);
      if (win) {
        direction = d;
        for (int32_t j = e; j < e + 5; ++j)
          StartBlink(cs[j], rs[j]);
        return true;
      }
    }
  }
  return false;
}

void TW_GoBang::MouseDown(int32_t button, uint16_t, int32_t x, int32_t y) {
  if (button != 0)
    return;
  if (PressGoTableControl({ResignButton.get(), DrawButton.get()}, x, y))
    return;
  // The own countdown stands for the turn here, so a stopped clock also locks the board.
  if (!MoveTimers[OwnSeat]->Running || (SGameMsgForm && SGameMsgForm->Visible))
    return;
  int32_t c = 0, r = 0;
  if (!Board.FreePointAt(x, y, c, r))
    return;
  Board.P[c][r].Stone = OwnColour;
  MoveTimers[OwnSeat]->SetRunning(false);
  TurnLabel->SetShown(false);
  ++StoneCounts[OwnSeat];
  Panels[0].Moves = "第" + IntToStr(StoneCounts[OwnSeat]) + "手";
  const uint8_t seat = OwnSeat + 1, colour = OwnColour;
  SendTo([&](Tzu_MsgSender &m) { m.SendGoBangMove(seat, colour, c, r); });
  uint8_t direction = 0;
  // A win sends a second request with the direction on top of the plain move, and no new countdown
  // starts. Otherwise the opponent's time begins at once, without waiting for the server.
  if (FiveInRow(OwnColour, c, r, direction))
    SendTo([&](Tzu_MsgSender &m) { m.SendGoBangMove6(seat, colour, c, r, direction); });
  else
    SetTurn(1 - OwnSeat);
}

void TW_GoBang::StartGame(uint8_t firstMover, int32_t score0, int32_t score1) {
  Running = true;
  ResultPending = false;
  DrawOffers = 0;
  StoneCounts = {0, 0};
  Status = {0, 0};
  // Blinks left from the last game would go on switching the visibility of points on the new
  // board.
  BlinkTimers.clear();
  TurnLabel->SetShown(false);
  LastMove->Visible = 0;
  Board.Clear();
  const std::vector<int32_t> &seats = TableSeats();
  // Seat 0 only when the own role is listed first; an empty list gives seat 1.
  OwnSeat = !seats.empty() && seats[0] == OwnRoleId() ? 0 : 1;
  // Fills both countdowns even if firstMover is neither 1 nor 2, in which case no turn starts and
  // the colour is kept.
  for (uint8_t s = 0; s < 2; ++s)
    MoveTimers[s]->SetTime(0, 0, TableTimeValue(), 0);
  if (firstMover == 1 || firstMover == 2) {
    const uint8_t first = firstMover - 1;
    // The first mover plays colour 1: with firstMover 2, an own seat of 1 gives colour 1 and an
    // own seat of 0 gives colour 2.
    OwnColour = OwnSeat == first ? 1 : 2;
    SetTurn(first);
  }
  for (uint8_t s = 0; s < 2; ++s) {
    TGoPanel &p = PanelOf(s);
    p.ScoreValue = s == 0 ? score0 : score1;
    p.Score = IntToStr(p.ScoreValue);
    p.Moves = "第0手";
    p.Caption = "目前积分";
  }
  LoadPanels();
}

void TW_GoBang::LoadPanels() { LoadGoPanels(Panels, OwnSeat, StatusFrame); }

void TW_GoBang::PlaceStone(uint8_t seat, uint8_t colour, uint8_t column, uint8_t row) {
  TGoPoint &p = Board.P[column][row];
  // An occupied point is ignored, so an own stone already placed by MouseDown is not counted a
  // second time if the server repeats the move.
  if (p.Stone != 0)
    return;
  LastMove->X = static_cast<int16_t>(TGoBoard::MarkerX(column, 24));
  LastMove->Y = static_cast<int16_t>(TGoBoard::MarkerY(row, 24));
  LastMove->Visible = 1;
  p.Stone = colour;
  ++StoneCounts[seat];
  PanelOf(seat).Moves = "第" + IntToStr(StoneCounts[seat]) + "手";
  // Starts the next countdown before the row is checked. If the stone wins, StopClocks below halts
  // it and hides the label again.
  SetTurn(1 - seat);
  uint8_t direction = 0;
  if (FiveInRow(colour, column, row, direction))
    StopClocks();
}

void TW_GoBang::SetMoveTime(uint8_t seat, uint16_t usedSeconds) {
  TW_Timer &t = *MoveTimers[seat];
  // Counts 100 timer units to the second: a reload of 3000 with 12 seconds used leaves 1800. The
  // signed 64-bit difference may fall below zero and is held at 0 before it becomes unsigned.
  const int64_t left = static_cast<int64_t>(t.Reload) - usedSeconds * 100;
  t.SetRemaining(left < 0 ? 0 : static_cast<uint32_t>(left));
}

void TW_GoBang::OnTimeOut(int32_t seat) {
  // Each client reports only its own time-out. The opponent's arrives through ControlReceived as
  // code 3.
  if (seat != OwnSeat)
    return;
  SendTo([&](Tzu_MsgSender &m) { m.SendGoBangCommand(OwnSeat + 1, 3, 0); });
  Ask("时间到！是否再玩一局？", 1, btAgain);
  MoveTimers[OwnSeat]->SetRunning(false);
  Running = false;
}

void TW_GoBang::WinnerReceived(uint8_t seat) {
  Running = false;
  Status = {0, 0};
  MoveTimers[0]->SetRunning(false);
  MoveTimers[1]->SetRunning(false);
  // Only notes the result. Draw asks the question once ResultDelay has passed, so the board can be
  // seen before the box opens.
  ResultPending = true;
  ResultTime = zu_NowTime;
  Winner = seat;
}

void TW_GoBang::ControlReceived(uint8_t seat, uint8_t code, uint8_t answer) {
  switch (code) {
  case 1:
    Status[seat] = 1;
    StopClocks();
    break;
  case 2:
    if (seat == OwnSeat)
      break;
    // A draw code from the opponent is a reply when the own seat has an offer pending, and a new
    // offer otherwise.
    if (Status[OwnSeat] == 2) {
      if (answer == 1)
        Running = false;
      else if (answer == 2)
        Ask("对方不答应，游戏继续。", 2, btNone);
    } else {
      Status = {0, 0};
      Status[seat] = 2;
      Ask("要求和局...，同意吗？", 1, btOfferDraw);
    }
    break;
  case 3:
    Status = {0, 0};
    Status[seat] = 4;
    Running = false;
    break;
  case 4:
    LeaveTable();
    return;
  case 5:
    Running = false;
    Ask("对方已离开此局", 2, btLeft);
    break;
  default:
    break;
  }
}

void TW_GoBang::GameOver() {
  StopClocks();
  // Rows hold the status, then the text for the own seat having it, then for the opponent. Status
  // 4 means a time-out here, while at the Go table it is an abort.
  static constexpr TGameOverQuestion kQuestions[] = {
      {1, "你输了！是否再玩一局？", "对方认输了 是否愿意继续下一局"},
      {2, "对方愿意和局 是否愿意继续下一局", "是否再玩一局？"},
      {4, "时间到！你输了！是否再玩一局？", "对方时间到！你赢了！是否再玩一局？"},
  };
  AskGameOverQuestions(kQuestions, Status[OwnSeat], Status[1 - OwnSeat],
                       [this](const char *text) { Ask(text, 1, btAgain); });
}

void TW_GoBang::OnAnswer(int32_t answer, uint32_t tag) {
  const uint8_t seat = OwnSeat + 1;
  switch (tag) {
  case btResign:
    if (answer) {
      Status[OwnSeat] = 1;
      StopClocks();
      SendTo([&](Tzu_MsgSender &m) { m.SendGoBangCommand(seat, 1, 0); });
    }
    break;
  case btDraw:
    if (answer) {
      Status[OwnSeat] = 2;
      ++DrawOffers;
      SendTo([&](Tzu_MsgSender &m) { m.SendGoBangCommand(seat, 2, 0); });
    }
    break;
  case btOfferDraw:
    // Agreeing only sends the reply; the question about another game does not follow from here, as
    // it does at the Go table.
    SendTo([&](Tzu_MsgSender &m) { m.SendGoBangCommand(seat, 2, answer ? 1 : 2); });
    break;
  case btAgain:
    if (answer) {
      SendTo([](Tzu_MsgSender &m) { m.SendGoBangAnswer(1); });
      Status[OwnSeat] = 3;
      Running = false;
    } else {
      SendTo([](Tzu_MsgSender &m) { m.SendGoBangAnswer(2); });
      LeaveTable();
    }
    break;
  case btLeft:
    Status[OwnSeat] = 4;
    SendLeaveTable();
    SendLeaveNotice();
    SendTo([&](Tzu_MsgSender &m) { m.SendGoBangCommand(seat, 0, 0); });
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    break;
  default:
    break;
  }
}

void TW_GoBang::OnResign() {
  if (!Running)
    return;
  Status = {0, 0};
  Ask("确定要认输？", 1, btResign);
}

void TW_GoBang::OnDraw() {
  if (!Running)
    return;
  // DrawOffers grows only when an offer is confirmed, so a cancelled question does not use up one
  // of the three.
  if (DrawOffers >= 3) {
    Ask("求和的次数已超过三次，无法再使用", 0, btNone);
    return;
  }
  Status = {0, 0};
  Ask("确定要求和？", 1, btDraw);
}

void TW_GoBang::PlayerOut(int32_t roleId, uint8_t reason) {
  ShowPlayerOut(GoLeaverName(W_GoBang ? &W_GoBang->Panels : nullptr, roleId), reason);
  if (W_GoBang)
    LeaveTable();
}

void TW_GoBang::DrawPanels() {
  for (uint8_t i = 0; i < 2; ++i) {
    const TGoPanel &p = Panels[i];
    const TBangLayout &l = kBangLayout[i];
    // The time is read from the countdown by seat number, while the other texts come from the
    // panel by screen position, hence this mapping.
    const uint8_t seat = i == 0 ? OwnSeat : 1 - OwnSeat;
    DrawTableText(0, 709, l.nameY, 1, 0xFFFF, 0, 80, 16, p.Name);
    DrawTableText(0, 711, l.scoreY, 1, 0xFFFF, 0, 75, 20, p.Score);
    DrawTableText(0, 712, l.captionY, 1, 0xFFFF, 0, 80, 16, p.Caption);
    DrawTableText(0, 712, l.countY, 1, 0xFFFF, 0, 80, 16, p.Moves);
    DrawTableText(0, 712, l.timeY, 1, 0xFFFF, 0, 100, 16, RemainingText(seat));
  }
  DrawGoPanelPictures(Panels, StatusFrame.get(), kBangRows, HoverFlags);
}

void TW_GoBang::Draw() {
  MoveTimers[0]->Tick();
  // The tick can run OnTimeOut, so the global pointer is checked again before further members are
  // used.
  if (!W_GoBang)
    return;
  MoveTimers[1]->Tick();
  TickBlinks();
  // ResultPending is cleared before asking, otherwise every later frame would open the question
  // again.
  if (ResultPending && TicksBetween(ResultTime, zu_NowTime) >= ResultDelay) {
    ResultPending = false;
    Ask(Winner == OwnSeat ? "你赢了！是否再玩一局？" : "你输了！是否再玩一局？", 1, btAgain);
  }
  Board.Draw(Window, Background.get(), *Stones, Marker.get());
  LastMove->Render();
  TurnLabel->Render();
  DrawPanels();
  if (zu_MenuHandler) {
    ResignButton->HitTest(*zu_MenuHandler);
    DrawButton->HitTest(*zu_MenuHandler);
    if (SGameMsgForm)
      SGameMsgForm->HitTest(*zu_MenuHandler);
  }
  UpdateGoPanelHover(HoverFlags, kBangRows);
}

void InstallGoBangHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::GoBang);
  // Retired objects are dropped on entry to Create, Draw and MouseDown, before any of the table's
  // own code runs.
  h.Create = [](const TMiniGameStart &) {
    DropRetiredTableObjects();
    W_GoBang = std::make_unique<TW_GoBang>();
  };
  h.Exists = [] { return W_GoBang != nullptr; };
  h.Draw = [] {
    DropRetiredTableObjects();
    if (W_GoBang)
      W_GoBang->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t shift, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (W_GoBang)
      W_GoBang->MouseDown(button, shift, x, y);
  };
  h.Free = [] {
    RetireTableObject(std::move(W_GoBang));
    RetireTableObject(std::move(SGameMsgForm));
  };
}

} // namespace zu
