/*
 * Runs the client side of a Go table and supplies the board, panel and click helpers that the
 * five-in-a-row table uses too. The host calls Draw and MouseDown through the installed hooks,
 * while the server's messages arrive as StartGame, PlaceStone, SeatPassed and ControlReceived. A
 * click puts the own stone down and sends the move, but the turn passes to the other seat only
 * when PlaceStone or SeatPassed calls SetTurn. Dialogues go out through Ask with a tag and return
 * in OnAnswer. Seats are 0 and 1 here and 1 and 2 in requests, and OwnSeat must be set before
 * PanelOf is used.
 */
#include "games/table/w_thegameofgo.h"

#include <algorithm>
#include <cmath>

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

// The one live table. Message box answers and the hooks look it up here on every call, so they do
// nothing once it is null.
std::unique_ptr<TW_GoGame> W_GoGame;

namespace {

constexpr uint16_t kWhite = 0xFFFF;

// The tag goes out with a question and comes back with its answer, which is how OnAnswer knows
// what was asked. gtNone marks plain notices whose answer needs no action.
enum TGoTag : uint32_t {
  gtNone = 0,
  gtResign,
  gtDraw,
  gtPass,
  gtAbort,
  gtOfferDraw,
  gtOfferAbort,
  gtAgain,
  gtLeft,
};

// Panel positions: [0] lower (own), [1] upper (opponent).
struct TPanelLayout {
  int32_t nameY, scoreY, portraitY, captionY, capturesY, movesY;
};
constexpr TPanelLayout kGoLayout[2] = {{362, 361, 389, 403, 457, 345}, {11, 17, 37, 43, 109, 125}};
// Repeats the name, score and portrait rows of kGoLayout in the form the shared panel helpers
// take, so a change to one table must be made in the other as well.
constexpr std::array<TGoPanelRows, 2> kGoRows = {{{362, 361, 389}, {11, 17, 37}}};

// Without a sender the request is dropped silently, while the caller's own state changes still
// stand.
void Send(const std::function<void(Tzu_MsgSender &)> &fn) {
  if (zu_MsgSender)
    fn(*zu_MsgSender);
}

bool Over(int32_t x, int32_t y, int32_t w, int32_t h) {
  const int32_t mx = TableMouseX(), my = TableMouseY();
  return mx >= x && mx < x + w && my >= y && my < y + h;
}

} // namespace

// ---- the board ----

void TGoBoard::Layout(int32_t stonesWidth, int32_t stonesHeight) {
  // Cells are 21 pixels square and start at (285, 45), so column 18 spans x 663 to 684. The stones
  // picture holds both colours side by side, so one stone is half its width and centring takes off
  // a quarter of it. With a 40 x 20 picture, point (0, 0) gives 295.5 - 10 = 285.5, cut to 285,
  // and 55.5 - 10 = 45.5, cut to 45.
  for (int32_t c = 0; c < 19; ++c)
    for (int32_t r = 0; r < 19; ++r) {
      TGoPoint &p = P[c][r];
      p.Hit = {285 + 21 * c, 45 + 21 * r, 306 + 21 * c, 66 + 21 * r};
      p.StoneX = static_cast<int32_t>(std::trunc((p.Hit.Left + p.Hit.Right) / 2.0 - stonesWidth / 4.0));
      p.StoneY = static_cast<int32_t>(std::trunc((p.Hit.Top + p.Hit.Bottom) / 2.0 - stonesHeight / 2.0));
    }
}

void TGoBoard::Clear() {
  for (auto &column : P)
    for (TGoPoint &p : column) {
      p.Stone = 0;
      // Visibility is reset along with the stone, otherwise a point hidden in mid-blink would keep
      // the next game's stone invisible.
      p.Visible = 1;
    }
}

int32_t TGoBoard::MarkerX(int32_t column, int32_t width) {
  // Uses the same cell edges as Layout, so the origin and pitch must stay equal in both. Column 0
  // with width 24 gives (285 + 306 - 24) / 2 = 283.5, which rounds up to 284.
  return static_cast<int32_t>(std::floor((285 + 21 * column + 306 + 21 * column - width) / 2.0 + 0.5));
}

int32_t TGoBoard::MarkerY(int32_t row, int32_t height) {
  return static_cast<int32_t>(std::floor((45 + 21 * row + 66 + 21 * row - height) / 2.0 + 0.5));
}

bool TGoBoard::PointAt(int32_t x, int32_t y, int32_t &column, int32_t &row) const {
  for (int32_t c = 0; c < 19; ++c)
    for (int32_t r = 0; r < 19; ++r) {
      const TRect &h = P[c][r].Hit;
      // Left and top belong to the cell, right and bottom to its neighbour, so x = 306 falls in
      // column 1 only and no position matches two points.
      if (x >= h.Left && x < h.Right && y >= h.Top && y < h.Bottom) {
        column = c;
        row = r;
        return true;
      }
    }
  return false;
}

// Unlike PointAt it skips occupied points, so a click on a stone reports no point and leaves
// column and row untouched.
bool TGoBoard::FreePointAt(int32_t x, int32_t y, int32_t &column, int32_t &row) const {
  for (int32_t c = 0; c < 19; ++c)
    for (int32_t r = 0; r < 19; ++r) {
      const TRect &h = P[c][r].Hit;
      if (P[c][r].Stone == 0 && x >= h.Left && x < h.Right && y >= h.Top && y < h.Bottom) {
        column = c;
        row = r;
        return true;
      }
    }
  return false;
}

// ---- the table ----

void TGoBoard::Draw(const TRect &window, const Tzu_Mem8bit *background, const Tzu_Mem8bit &stones,
                    const Tzu_Mem8bit *marker) const {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (!work)
    return;
  // Right and Bottom of the window serve as the extent of the source picture, not as screen edges:
  // {263, 0, 537, 487} takes a 537 x 487 piece and puts it at x 263.
  if (background)
    work->DrawRect(window.Left, window.Top, *background, {0, 0, window.Right, window.Bottom}, false);
  // Colour 1 is the left half of the stones picture and colour 2 the right half, hence the source
  // range from half * (Stone - 1) to half * Stone.
  const int32_t half = stones.Width / 2;
  for (int32_t c = 0; c < 19; ++c)
    for (int32_t r = 0; r < 19; ++r) {
      const TGoPoint &p = P[c][r];
      if ((p.Stone == 1 || p.Stone == 2) && p.Visible)
        work->DrawRect(p.StoneX, p.StoneY, stones, {half * (p.Stone - 1), 0, half * p.Stone, stones.Height}, true);
    }
  int32_t c = 0, r = 0;
  // PointAt rather than FreePointAt, so the marker also follows the mouse over occupied points. It
  // is drawn last to lie above the stones.
  if (marker && PointAt(TableMouseX(), TableMouseY(), c, r))
    work->Draw(MarkerX(c, marker->Width), MarkerY(r, marker->Height), *marker, true);
}

// ---- the panels and controls both Go-board tables share ----

void LoadGoPanels(std::array<TGoPanel, 2> &panels, uint8_t ownSeat, std::unique_ptr<Tzu_Mem8bit> &statusFrame) {
  statusFrame = LoadGamePicture("pic\\HobGame.mrg", "F_status");
  const int32_t own = OwnRoleId();
  panels[0].Name = KnownPlayerName(own);
  const std::string ownPortrait = PortraitEntry(KnownPlayerLook(own));
  panels[0].Portrait = ownPortrait.empty() ? nullptr : LoadGamePicture("pic\\HobGame.mrg", ownPortrait);
  // Cleared first so that the previous opponent's portrait does not stay when the new one is
  // unknown. The name is left as it was in that case, for instance the placeholder set by the
  // constructor.
  panels[1].Portrait = nullptr;
  const std::vector<int32_t> &seats = TableSeats();
  const uint8_t other = 1 - ownSeat;
  // The seat list may be shorter than two entries, so the index is checked before the list is
  // read. ownSeat must be 0 or 1 for the subtraction above to give the other seat.
  if (other < seats.size() && zu_PlayerManager && zu_PlayerManager->FindPlayer(seats[other])) {
    panels[1].Name = KnownPlayerName(seats[other]);
    const std::string portrait = PortraitEntry(KnownPlayerLook(seats[other]));
    if (!portrait.empty())
      panels[1].Portrait = LoadGamePicture("pic\\HobGame.mrg", portrait);
  }
}

void DrawGoPanelPictures(const std::array<TGoPanel, 2> &panels, const Tzu_Mem8bit *statusFrame,
                         const std::array<TGoPanelRows, 2> &rows, const std::array<bool, 4> &hover) {
  Tzu_PlainPic *work = SGameWorkPicture();
  for (uint8_t i = 0; i < 2 && work; ++i) {
    // The frame goes from the higher of the name's and the score's lines:
    // the own panel's score stands a pixel over its name, and a frame from
    // the name's line left the score's top row showing above it.
    if (statusFrame)
      work->Draw(709, std::min(rows[i].nameY, rows[i].scoreY), *statusFrame, true);
    if (panels[i].Portrait)
      work->Draw(718, rows[i].portraitY, *panels[i].Portrait, true);
  }
  // A separate pass after both panels, so that a tooltip is not covered by the other panel's frame
  // or portrait. The flags hold portraits at 0 and 1 and scores at 2 and 3.
  if (MouseResting())
    for (uint8_t i = 0; i < 2; ++i) {
      if (hover[i])
        DrawTableTooltip(718, rows[i].portraitY, panels[i].Name);
      else if (hover[2 + i])
        DrawTableTooltip(711, rows[i].scoreY, StakeCurrencyName() + ":" + panels[i].Score);
    }
}

void UpdateGoPanelHover(std::array<bool, 4> &hover, const std::array<TGoPanelRows, 2> &rows) {
  for (uint8_t i = 0; i < 2; ++i) {
    hover[i] = Over(718, rows[i].portraitY, 65, 64);
    hover[2 + i] = Over(711, rows[i].scoreY, 75, 20);
  }
}

bool PressGoTableControl(std::initializer_list<TW_SGameBtn *> buttons, int32_t x, int32_t y) {
  // The choice rests on the menu handler's Hover, not on x and y, which are only passed on to
  // Press. A true result tells the caller that the click is used up and must not reach the board.
  const TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (!hover)
    return false;
  for (TW_SGameBtn *b : buttons)
    if (hover == b) {
      b->Press(x, y);
      return true;
    }
  if (!SGameMsgForm || !SGameMsgForm->Visible)
    return false;
  if (hover == SGameMsgForm->YesButton.get() || hover == SGameMsgForm->NoButton.get()) {
    // The comparison above has shown that the hovered object is one of the box's two buttons,
    // which is what makes the downcast valid.
    static_cast<TW_SGameBtn *>(const_cast<TObject *>(hover))->Press(x, y);
    return true;
  }
  if (hover == SGameMsgForm.get()) {
    SGameMsgForm->Press();
    return true;
  }
  return false;
}

void LoadGoBoardPictures(const TGoBoardPictures &parts, const char *background) {
  // The order matters: the last-move image is built from the package, and Layout needs the size of
  // the loaded stones picture. The members of parts are references, so everything lands in the
  // calling table.
  parts.package = std::make_unique<Tzu_MrgFile>("pic\\RavGame4.mrg");
  parts.background = LoadGamePicture("pic\\RavGame4.mrg", background);
  parts.marker = LoadGamePicture("pic\\RavGame4.mrg", "BWSel");
  parts.stones = LoadGamePicture("pic\\RavGame4.mrg", "BWChess");
  parts.board.Layout(parts.stones->Width, parts.stones->Height);
  parts.lastMove = std::make_unique<TW_SGameImage>(parts.package.get(), "BWSel");
  parts.lastMove->SetBounds(0, 0, 24, 24);
  // Stays hidden until PlaceStone gives it a position, and StartGame hides it again.
  parts.lastMove->Visible = 0;
}

std::unique_ptr<TW_SGameLabel> MakeGoTurnLabel(uint16_t x, uint16_t y) {
  auto label = std::make_unique<TW_SGameLabel>();
  label->Text = "该你啦";
  label->SetBounds(x, y, 86, 48);
  label->FontColor = 0x07FF;
  label->SetBlinking(true);
  label->SetShown(false);
  return label;
}

std::string GoLeaverName(const std::array<TGoPanel, 2> *panels, int32_t roleId) {
  std::string name;
  // Any role other than the own one is taken for the opponent. With no table, or with an empty
  // panel name, the lookup of known players supplies the name.
  if (panels)
    name = (*panels)[roleId == OwnRoleId() ? 0 : 1].Name;
  return name.empty() ? KnownPlayerName(roleId) : name;
}

TW_GoGame::TW_GoGame() {
  // The message box has to exist before the Ask at the end of this constructor, which would
  // otherwise return without showing the winning conditions.
  SGameMsgForm = std::make_unique<TW_SGameMsgForm>();
  LoadGoBoardPictures({Package, Background, Marker, Stones, Board, LastMove}, "BWBG1");
  const bool simplified = IsSimplifiedText(false);
  // Click handlers keep a pointer to this table. That holds because the class cannot be copied and
  // the table owns the buttons.
  auto button = [&](const char *name, const char *simplifiedName, uint16_t y, void (TW_GoGame::*click)()) {
    auto b = std::make_unique<TW_SGameBtn>(Package.get(), simplified ? simplifiedName : name);
    b->SetBounds(705, y, 86, 48);
    b->Mode = 2;
    b->OnClick = [this, click] { (this->*click)(); };
    return b;
  };
  ResignButton = button("chess3", "chess3s", 147, &TW_GoGame::OnResign);
  DrawButton = button("chess2", "chess2s", 195, &TW_GoGame::OnDraw);
  PassButton = button("BWHand", "BWHands", 243, &TW_GoGame::OnPass);
  AbortButton = button("BWStop", "BWStops", 291, &TW_GoGame::OnAbort);
  TurnLabel = MakeGoTurnLabel(458, 450);
  Panels[1].Name = "对方";
  Running = true;
  Ask("胜利条件\r1.食子数大于对手\r或\r2.已方总棋子数>180", 2, gtNone);
}

TW_GoGame::~TW_GoGame() = default;

std::string TW_GoGame::ClockText(int32_t remainingMs) {
  // Part seconds are cut off and only the seconds are padded: 125000 ms gives 2 minutes and 5000 /
  // 1000 = 5, so "2:05", and 59999 ms gives "0:59".
  const int32_t seconds = remainingMs % 60000 / 1000;
  return IntToStr(remainingMs / 60000) + ":" + (seconds < 10 ? "0" : "") + IntToStr(seconds);
}

void TW_GoGame::Ask(const std::string &text, uint8_t mode, uint32_t tag) {
  if (!SGameMsgForm)
    return;
  // The callback looks the table up through W_GoGame instead of capturing this, so an answer given
  // after the table has gone is ignored.
  SGameMsgForm->ShowMessage(text, mode, tag, [](int32_t answer, uint32_t t) {
    if (W_GoGame)
      W_GoGame->OnAnswer(answer, t);
  });
}

// Hands the move to one seat; the argument must be 0 or 1 because 1 - seat is used as an index.
// The label is only switched on here, so whoever ends the own turn has to hide it.
void TW_GoGame::SetTurn(uint8_t seat) {
  Turn[seat] = true;
  Turn[1 - seat] = false;
  // The clock starts counting from now. Without this the seat would be charged for the whole time
  // its opponent was thinking.
  LastTick[seat] = zu_NowTime;
  if (seat == OwnSeat)
    TurnLabel->SetShown(true);
}

// Charges the seat to move with the real time since its last tick, so the result does not depend
// on the frame rate. Draw calls it before the panels so that they show the new value.
void TW_GoGame::AdvanceClocks() {
  for (uint8_t seat = 0; seat < 2; ++seat) {
    if (!Turn[seat] || !Running)
      continue;
    // The subtraction below is unsigned, so a current time before the last tick would come out as
    // a huge elapsed time and empty the clock.
    if (zu_NowTime < LastTick[seat])
      continue;
    const uint32_t elapsed = zu_NowTime - LastTick[seat];
    // Compared in 64 bits because one side is unsigned and the other signed. With 300 ms left and
    // 500 elapsed the clock is set to 0 and not to -200; exactly 300 elapsed also leaves 0 but
    // reports nothing until a later frame.
    if (static_cast<int64_t>(elapsed) > Clocks[seat]) {
      Clocks[seat] = 0;
      // Only the own time-out is reported from here. The opponent's clock just stands at 0:00, and
      // its loss arrives through ControlReceived as code 4, which sets the same status 6.
      if (seat == OwnSeat && MoveCounters[seat] != 0) {
        Status = {0, 0};
        Status[seat] = 6;
        Send([&](Tzu_MsgSender &m) { m.SendGoCommand(OwnSeat + 1, 4, 0); });
        Running = false;
        Turn[seat] = false;
      }
    } else {
      Clocks[seat] -= static_cast<int32_t>(elapsed);
    }
    PanelOf(seat).Clock = ClockText(Clocks[seat]);
    LastTick[seat] = zu_NowTime;
  }
}

void TW_GoGame::MouseDown(int32_t button, uint16_t, int32_t x, int32_t y) {
  if (button != 0)
    return;
  // Controls come before the turn check, since resigning or answering a dialogue must also work
  // while the opponent is to move.
  if (PressGoTableControl({ResignButton.get(), DrawButton.get(), PassButton.get(), AbortButton.get()}, x, y))
    return;
  if (!Turn[OwnSeat] || (SGameMsgForm && SGameMsgForm->Visible) || !Running)
    return;
  int32_t c = 0, r = 0;
  if (!Board.FreePointAt(x, y, c, r))
    return;
  // Only the own click is tested against the ko point. The turn is kept, so the player can choose
  // another point at once.
  if (KoActive && c == KoColumn && r == KoRow) {
    SystemNote("此点为打劫点，下一手才能下");
    return;
  }
  // The stone is shown without waiting for the server. Ending the turn below stops the own clock
  // and blocks a second click, while the opponent's clock starts only with PlaceStone.
  Board.P[c][r].Stone = OwnColour;
  Send([&](Tzu_MsgSender &m) { m.SendGoMove(OwnSeat + 1, OwnColour, c, r); });
  KoActive = false;
  Turn[OwnSeat] = false;
  TurnLabel->SetShown(false);
}

void TW_GoGame::StartGame(uint8_t firstMover, int32_t score0, int32_t score1) {
  Running = true;
  TurnLabel->SetShown(false);
  LastMove->Visible = 0;
  DrawRequests = AbortRequests = 0;
  KoActive = false;
  const std::vector<int32_t> &seats = TableSeats();
  // Seat 1 only when the own role is listed there; a short list or an unknown role falls back to
  // seat 0.
  OwnSeat = seats.size() > 1 && seats[1] == OwnRoleId() ? 1 : 0;
  // The table's time value counts as minutes here: 30 gives 1800000 ms for each player's whole
  // game.
  const int32_t full = TableTimeValue() * 60000;
  for (uint8_t s = 0; s < 2; ++s) {
    MoveCounters[s] = 25;
    Captures[s] = 0;
    LastTick[s] = zu_NowTime;
    Clocks[s] = full;
    Status[s] = 0;
    Turn[s] = false;
  }
  // The first mover has colour 1. With firstMover 2, seat 1 gets colour 1 and seat 0 colour 2. Any
  // other value starts no clock and keeps the old colour. SetTurn has to come after the loop
  // above, which clears both turns.
  if (firstMover == 1) {
    OwnColour = OwnSeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (firstMover == 2) {
    OwnColour = OwnSeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  Board.Clear();
  for (uint8_t s = 0; s < 2; ++s) {
    TGoPanel &p = PanelOf(s);
    p.Moves = "25手";
    p.Clock = ClockText(full);
    p.Captures = "食子:0";
    p.Caption = "目前积分";
    p.ScoreValue = s == 0 ? score0 : score1;
    p.Score = IntToStr(p.ScoreValue);
  }
  LoadPanels();
}

void TW_GoGame::LoadPanels() { LoadGoPanels(Panels, OwnSeat, StatusFrame); }

void TW_GoGame::PlaceStone(uint8_t seat, uint8_t colour, uint8_t column, uint8_t row) {
  // A ko point holds for one move only, so SetKoPoint has to be called after the move that created
  // it, or it is wiped here.
  KoActive = false;
  LastMove->X = static_cast<int16_t>(TGoBoard::MarkerX(column, 24));
  LastMove->Y = static_cast<int16_t>(TGoBoard::MarkerY(row, 24));
  LastMove->Visible = 1;
  Board.P[column][row].Stone = colour;
  // Counts down from 25 and starts over: from 2 it shows 1, and the next stone takes it to 0 and
  // so back to 25.
  if (--MoveCounters[seat] <= 0)
    MoveCounters[seat] = 25;
  PanelOf(seat).Moves = IntToStr(MoveCounters[seat]) + "手";
  SetTurn(1 - seat);
}

void TW_GoGame::SetClock(uint8_t seat, uint16_t usedSeconds) {
  // Replaces the local estimate with the server's figure. A time value of 10 with 90 seconds used
  // gives 600000 - 90000 = 510000 ms, shown as "8:30"; more use than the budget is held at 0.
  Clocks[seat] = TableTimeValue() * 60000 - usedSeconds * 1000;
  if (Clocks[seat] < 0)
    Clocks[seat] = 0;
  PanelOf(seat).Clock = ClockText(Clocks[seat]);
}

void TW_GoGame::RemoveStones(uint8_t column, uint8_t row) {
  TGoPoint &p = Board.P[column][row];
  // A removed stone counts for the side that took it, so losing one of the own colour raises the
  // opponent's count. The colour must be read before the point is emptied, and the panels change
  // only with RefreshCaptureTexts.
  if (p.Stone == OwnColour)
    ++Captures[1 - OwnSeat];
  else
    ++Captures[OwnSeat];
  p.Stone = 0;
}

void TW_GoGame::RefreshCaptureTexts() {
  for (uint8_t s = 0; s < 2; ++s)
    PanelOf(s).Captures = "食子:" + IntToStr(Captures[s]);
}

// Also completes the own pass: OnAnswer only sends the request and hides the label, and the turn
// moves on here.
void TW_GoGame::SeatPassed(uint8_t seat) {
  KoActive = false;
  if (seat != OwnSeat)
    Ask("对方放弃这一手", 2, gtNone);
  SetTurn(1 - seat);
}

void TW_GoGame::SetKoPoint(uint8_t column, uint8_t row) {
  KoActive = true;
  KoColumn = column;
  KoRow = row;
}

// Writes what happened into Status, which GameOver later turns into a question: 1 resigned, 2
// draw, 4 abort, 6 time-out, 7 for code 7.
void TW_GoGame::ControlReceived(uint8_t seat, uint8_t code, uint8_t answer) {
  switch (code) {
  case 1:
    Status[seat] = 1;
    Running = false;
    break;
  case 2:
  case 3: {
    if (seat == OwnSeat)
      break;
    const uint8_t pending = code == 2 ? 2 : 4;
    // The same code carries both an offer and the reply to one. If the own seat has this request
    // pending, as OnAnswer recorded it, the message is the reply; otherwise it is a new offer and
    // opens a question.
    if (Status[OwnSeat] == pending) {
      if (answer == 1)
        Running = false;
      else if (answer == 2)
        Ask("对方不答应，游戏继续。", 2, gtNone);
    } else {
      Status = {0, 0};
      Status[seat] = code == 2 ? 2 : 4;
      Ask(code == 2 ? "要求和局...，同意吗？" : "对方要求中止，同意吗？", 1, code == 2 ? gtOfferDraw : gtOfferAbort);
    }
    break;
  }
  case 4:
  case 7:
    Status = {0, 0};
    Status[seat] = code == 4 ? 6 : 7;
    Running = false;
    break;
  case 5:
    LeaveTable();
    return;
  case 6:
    Running = false;
    Ask("对方已离开此局", 2, gtLeft);
    SendLeaveTable();
    SendLeaveNotice();
    break;
  default:
    break;
  }
}

void TW_GoGame::GameOver() {
  Running = false;
  // Each row holds a status, the question when the own seat has it, and the question when the
  // opponent has it. Status 1 thus reads as a loss in the first text and as the opponent giving up
  // in the second.
  static constexpr TGameOverQuestion kQuestions[] = {
      {1, "你输了！是否再玩一局？", "对方认输了 是否愿意继续下一局"},
      {2, "对方愿意和局 是否愿意继续下一局", "是否再玩一局？"},
      {4, "对方答应中止。是否再玩一局？", "是否再玩一局？"},
      {6, "时间到！你输了！是否再玩一局？", "对方时间到！你赢了！是否再玩一局？"},
      {7, "你的子已到181颗，你赢了！是否再玩一局？", "对方的子已到181颗，你输了！是否再玩一局？"},
  };
  AskGameOverQuestions(kQuestions, Status[OwnSeat], Status[1 - OwnSeat],
                       [this](const char *text) { Ask(text, 1, gtAgain); });
}

// Acts on a closed dialogue, where a non-zero answer means yes. Declining one of the own requests
// sends nothing and the game goes on.
void TW_GoGame::OnAnswer(int32_t answer, uint32_t tag) {
  const uint8_t seat = OwnSeat + 1;
  switch (tag) {
  case gtResign:
    if (answer) {
      Status[OwnSeat] = 1;
      Running = false;
      Send([&](Tzu_MsgSender &m) { m.SendGoCommand(seat, 1, 0); });
    }
    break;
  case gtDraw:
    if (answer) {
      Status[OwnSeat] = 2;
      ++DrawRequests;
      Send([&](Tzu_MsgSender &m) { m.SendGoCommand(seat, 2, 0); });
    }
    break;
  case gtPass:
    if (answer) {
      Status[OwnSeat] = 3;
      KoActive = false;
      Send([&](Tzu_MsgSender &m) { m.SendGoPass(seat); });
      TurnLabel->SetShown(false);
    }
    break;
  case gtAbort:
    if (answer) {
      Status[OwnSeat] = 4;
      ++AbortRequests;
      Send([&](Tzu_MsgSender &m) { m.SendGoCommand(seat, 3, 0); });
    }
    break;
  case gtOfferDraw:
  case gtOfferAbort: {
    const int32_t action = tag == gtOfferDraw ? 2 : 3;
    // The reply repeats the code of the offer, 2 for a draw and 3 for an abort, with 1 for yes and
    // 2 for no.
    Send([&](Tzu_MsgSender &m) { m.SendGoCommand(seat, action, answer ? 1 : 2); });
    if (answer)
      Ask("是否再玩一局？", 1, gtAgain);
    break;
  }
  case gtAgain:
    if (answer) {
      Send([](Tzu_MsgSender &m) { m.SendGoAnswer(1); });
      Status[OwnSeat] = 5;
      Running = false;
    } else {
      Send([](Tzu_MsgSender &m) { m.SendGoAnswer(2); });
      LeaveTable();
    }
    break;
  case gtLeft:
    SendLeaveTable();
    SendLeaveNotice();
    Send([&](Tzu_MsgSender &m) { m.SendGoCommand(seat, 0, 0); });
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    break;
  default:
    break;
  }
}

void TW_GoGame::OnResign() {
  if (!Running)
    return;
  // Old statuses are cleared when the question opens, so GameOver cannot pick a text from an
  // earlier request. OnAnswer sets the new one on a yes.
  Status = {0, 0};
  Ask("确定要认输？", 1, gtResign);
}

void TW_GoGame::OnDraw() {
  if (!Running)
    return;
  // The count grows in OnAnswer on a confirmed request, so cancelled questions are free. After
  // three sent requests the fourth press is refused until StartGame resets the count.
  if (DrawRequests >= 3) {
    Ask("求和的次数已超过三次，无法再使用", 0, gtNone);
    return;
  }
  Status = {0, 0};
  Ask("确定要求和？", 1, gtDraw);
}

void TW_GoGame::OnPass() {
  // Unlike the other three buttons, passing also needs the own turn.
  if (!Running || !Turn[OwnSeat])
    return;
  Status = {0, 0};
  Ask("确定要放弃这一手？", 1, gtPass);
}

void TW_GoGame::OnAbort() {
  if (!Running)
    return;
  if (AbortRequests >= 3) {
    Ask("中断的次数已超过三次，无法再使用", 0, gtNone);
    return;
  }
  Status = {0, 0};
  Ask("确定要中止？", 1, gtAbort);
}

void TW_GoGame::PlayerOut(int32_t roleId, uint8_t reason) {
  // Runs with or without a table. The name is taken from the panel before LeaveTable is called.
  ShowPlayerOut(GoLeaverName(W_GoGame ? &W_GoGame->Panels : nullptr, roleId), reason);
  if (W_GoGame)
    LeaveTable();
}

void TW_GoGame::DrawPanels() {
  for (uint8_t i = 0; i < 2; ++i) {
    const TGoPanel &p = Panels[i];
    const TPanelLayout &l = kGoLayout[i];
    // The caption stands one pixel further right in the panel of seat 1.
    const uint8_t seat = i == 0 ? OwnSeat : 1 - OwnSeat;
    DrawTableText(0, 709, l.nameY, 1, kWhite, 0, 80, 16, p.Name);
    DrawTableText(0, 711, l.scoreY, 1, kWhite, 0, 75, 20, p.Score);
    DrawTableText(0, seat == 0 ? 712 : 713, l.captionY, 1, kWhite, 0, 80, 16, p.Caption);
    DrawTableText(0, 712, l.capturesY, 1, kWhite, 0, 80, 16, p.Captures);
    DrawTableText(0, 705, l.movesY, 1, kWhite, 0, 80, 16, p.Moves);
    DrawTableText(0, 742, l.movesY, 1, kWhite, 0, 80, 16, p.Clock);
  }
  DrawGoPanelPictures(Panels, StatusFrame.get(), kGoRows, HoverFlags);
}

void TW_GoGame::Draw() {
  AdvanceClocks();
  Board.Draw(Window, Background.get(), *Stones, Marker.get());
  LastMove->Render();
  TurnLabel->Render();
  DrawPanels();
  if (zu_MenuHandler) {
    for (TW_SGameBtn *b : {ResignButton.get(), DrawButton.get(), PassButton.get(), AbortButton.get()})
      b->HitTest(*zu_MenuHandler);
    if (SGameMsgForm)
      SGameMsgForm->HitTest(*zu_MenuHandler);
  }
  // Updated after drawing, so a tooltip uses the hover flags of the frame before.
  UpdateGoPanelHover(HoverFlags, kGoRows);
}

void InstallGoGameHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::GoGame);
  // Create, Draw and MouseDown first drop the retired objects. Free passes the table and the
  // message box to RetireTableObject rather than resetting them on the spot.
  h.Create = [](const TMiniGameStart &) {
    DropRetiredTableObjects();
    W_GoGame = std::make_unique<TW_GoGame>();
  };
  h.Exists = [] { return W_GoGame != nullptr; };
  h.Draw = [] {
    DropRetiredTableObjects();
    if (W_GoGame)
      W_GoGame->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t shift, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (W_GoGame)
      W_GoGame->MouseDown(button, shift, x, y);
  };
  h.Free = [] {
    RetireTableObject(std::move(W_GoGame));
    RetireTableObject(std::move(SGameMsgForm));
  };
}

} // namespace zu
