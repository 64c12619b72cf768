/*
 * Runs one Chinese chess table on the client. Mouse presses pick a piece, a release tries it on
 * the board, and a legal move goes out through SendCommand; ApplyMove and the other server-side
 * calls change the state in return. MyTurn ties them together: it gates picking pieces, chooses
 * which clock runs, and passes back and forth between MouseUp and ApplyMove. Draw does more than
 * paint, since it also drives the time-out, the blinking and the departure after a finished game.
 * InstallChessManHooks connects the host's events to the single table object.
 */
#include "games/table/mox_game.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tmox_ChessMan> mox_ChessMan;

namespace {

constexpr const char *kPackage = "pic\\RavGame4.mrg";

// Entries 0 to 3 are for a loss of the own player, 4 to 7 for one of the opponent, both in the
// order of results 1 to 4.
const char *const kResultTexts[8] = {
    "你不合法移动将被认定输了这盘棋",   "你不愿意继续 即将离开游戏",
    "你已认输 被认定输了这盘棋",        "你时间到未完成出手数 被认定输了这盘棋",
    "对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
    "对方已认输 这盘棋你赢了喔!",       "对方时间到未完成出手数 这盘棋你赢了喔!",
};

// Right and bottom edges are excluded, so touching rectangles share no pixel and an all-zero
// rectangle contains nothing.
bool Inside(const TRect &r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Gives -1 without a picture cache, which DrawCached takes as nothing to draw.
int32_t PictureIndex(const char *name) { return zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }

void DrawCached(int32_t index, int32_t x, int32_t y, const TRect *src = nullptr) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (!work || index < 0 || !zu_CachePicDB)
    return;
  if (src)
    zu_CachePicDB->DrawRectToPicture(index, *work, x, y, *src, true);
  else
    zu_CachePicDB->DrawToPicture(index, *work, x, y, true);
}

void DrawSprite(const Tzu_Mem8bit *sprite, int32_t x, int32_t y) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && sprite)
    work->Draw(x, y, *sprite, true);
}

} // namespace

Tmox_ChessMan::Tmox_ChessMan() {
  SGameMsgForm = std::make_unique<TW_SGameMsgForm>();
  const std::vector<int32_t> &seats = TableSeats();
  // A provisional choice: the first seat gets side 1 and the first turn. StartGame sets both again
  // from the first mover the server names.
  const bool first = !seats.empty() && seats[0] == OwnRoleId();
  Board.SetUp(first ? 1 : 2);
  MyTurn = first ? 1 : 0;
  OwnName = KnownPlayerName(OwnRoleId());
  for (int32_t id : seats)
    if (id != OwnRoleId())
      OpponentName = KnownPlayerName(id);
  ResetState();
  const bool simplified = IsSimplifiedText(false);
  BoardPicture = LoadGamePicture(kPackage, "ChessBg");
  MarkerPicture = LoadGamePicture(kPackage, "chess015");
  if (simplified)
    SimplifiedOverlay = LoadGamePicture(kPackage, "chess1");
  // Pictures 1 to 7 show side 1's kinds and 8 to 14 side 2's, as Draw indexes them; the names run
  // from chess001 to chess014.
  for (int32_t k = 1; k <= 14; ++k)
    PiecePictures[static_cast<size_t>(k)] = LoadGamePicture(kPackage, Format("chess%.3d", k));
  DrawOfferButton.Rect = {702, 186, 788, 234};
  DrawOfferButton.Sheet = LoadGamePicture(kPackage, simplified ? "chess2s" : "chess2");
  ResignButton.Rect = {702, 250, 788, 298};
  ResignButton.Sheet = LoadGamePicture(kPackage, simplified ? "chess3s" : "chess3");
  DialogPicture = PictureIndex("add004");
  YesPicture = PictureIndex("yes001");
  NoPicture = PictureIndex("yes002");
  BlinkStart = zu_NowTime;
}

Tmox_ChessMan::~Tmox_ChessMan() = default;

// Leaves MyTurn, the scores and the piece positions alone. StartGame relies on this, as it sets
// the turn and scores before calling here.
void Tmox_ChessMan::ResetState() {
  TableNo = TableNumber();
  TimeLimit = TableTimeValue();
  OwnClockMark = OpponentClockMark = zu_NowTime;
  ClockExpired = OwnTimedOut = 0;
  OwnMoves = OpponentMoves = 0;
  Board.LastCaptured = 0;
  GameIsOver = 0;
  DrawAsked = ContinueAsked = 0;
  CheckWarning = 0;
  ResultShown.fill(0);
  LostShown = DrawAgreedShown = DrawRefusedShown = 0;
  LastMovedPiece = 1;
  // The player waiting for his first turn has used none of his time: his
  // clock shows all of it until the server's first clock message.
  FrozenClockText = ClockText(static_cast<int64_t>(TimeLimit) * 60000);
}

void Tmox_ChessMan::SendCommand(uint8_t sub, const std::string &data) {
  // Each command starts with the table number byte, so callers pass only what follows it.
  if (zu_MsgSender)
    zu_MsgSender->SendChessCommand(sub, std::string(1, static_cast<char>(TableNo)) + data);
}

// Whole seconds, rounded down, with anything below zero shown as zero: 125000 ms gives 2 minutes
// and 5 seconds.
std::string Tmox_ChessMan::ClockText(int64_t remainingMs) {
  if (remainingMs < 0)
    remainingMs = 0;
  return IntToStr(static_cast<int32_t>(remainingMs / 60000)) + "分" +
         IntToStr(static_cast<int32_t>(remainingMs / 1000 % 60)) + "秒";
}

std::string Tmox_ChessMan::RunningClockText() const {
  // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
  // between the mark and now.
  const uint32_t elapsed = zu_NowTime - (MyTurn ? OwnClockMark : OpponentClockMark);
  const int64_t limit = static_cast<int64_t>(TimeLimit) * 60000;
  if (limit < elapsed)
    return "0分0秒";
  return ClockExpired ? std::string() : ClockText(limit - elapsed);
}

// Called from Draw through SideClockTexts, so an expired clock is noticed on the next frame.
// ClockExpired then stays set until ResetState clears it.
std::string Tmox_ChessMan::LiveClockText() {
  Elapsed = zu_NowTime - (MyTurn ? OwnClockMark : OpponentClockMark);
  if (static_cast<int64_t>(TimeLimit) * 60000 < Elapsed)
    ClockExpired = 1;
  // Must be read before MyTurn is cleared below, because MyTurn selects the clock that is
  // measured.
  const std::string text = RunningClockText();
  if (ClockExpired && MyTurn) {
    // Loss on time shares its command with resigning: the byte is 2 here and 1 from the resign
    // button. While a question is open nothing is sent, yet the turn still ends.
    if (!DrawAsked && !ContinueAsked)
      SendCommand(0x3F, "\x02");
    // Ending the turn also keeps the next frame from sending the time-out again.
    MyTurn = 0;
    OwnTimedOut = 1;
  }
  return text;
}

std::pair<std::string, std::string> Tmox_ChessMan::SideClockTexts() {
  // This comes first because LiveClockText may change MyTurn and OwnTimedOut, both tested below. A
  // finished game uses the stored text and so can't raise a time-out.
  const std::string live = GameIsOver ? StoppedClockText : LiveClockText();
  // The turn that ran out is lost, but the clock that ran out stays the
  // own one: the opponent's did not start for it.
  if (OwnTimedOut)
    return {"0分0秒", FrozenClockText};
  return MyTurn ? std::pair{live, FrozenClockText} : std::pair{FrozenClockText, live};
}

void Tmox_ChessMan::MouseDown(int32_t x, int32_t y) {
  // The message form has first claim on a press: its buttons and the form itself take it before
  // the board, the questions or the table buttons see it.
  const TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (hover && SGameMsgForm && SGameMsgForm->Visible) {
    if (hover == SGameMsgForm->YesButton.get() || hover == SGameMsgForm->NoButton.get()) {
      static_cast<TW_SGameBtn *>(const_cast<TObject *>(hover))->Press(x, y);
      return;
    }
    if (hover == SGameMsgForm.get()) {
      SGameMsgForm->Press();
      return;
    }
  }
  Board.SelectedPiece = 0;
  // An open question swallows the whole press, so no piece can be picked under it. The two areas
  // match the 48 by 20 buttons that Draw paints at 480 and 563. If both questions are open, the
  // draw offer is answered first.
  if (DrawAsked || ContinueAsked) {
    const bool yes = Inside({480, 300, 528, 320}, x, y), no = Inside({563, 300, 611, 320}, x, y);
    if (!yes && !no)
      return;
    const std::string answer(1, yes ? '\x01' : '\x02');
    if (DrawAsked) {
      SendCommand(0x3E, answer);
      DrawAsked = 0;
    } else {
      SendCommand(0x41, answer);
      ContinueAsked = 0;
      // Refusing another game leaves the table; the answer is sent beforehand.
      if (no && zu_SceneCtrl && zu_SceneCtrl->Kind == skMiniGame)
        LeaveTable();
    }
    return;
  }
  if (GameIsOver)
    return;
  // Resigning and offering a draw are possible on the opponent's turn too, which is why they come
  // before the turn test.
  if (Inside(ResignButton.Rect, x, y)) {
    ResignButton.Pressed = 1;
    SendCommand(0x3F, "\x01");
  } else if (Inside(DrawOfferButton.Rect, x, y)) {
    DrawOfferButton.Pressed = 1;
    SendCommand(0x3D, "");
  }
  if (!MyTurn)
    return;
  const uint8_t first = Board.OwnSide == 1 ? 1 : 17;
  // Clears the marks of both sides, including the one ApplyMove left on the opponent's last moved
  // piece.
  for (uint8_t n = 1; n <= 32; ++n) {
    TChessPiece &p = Board.Pieces[n];
    p.Dragged = p.Highlighted = 0;
  }
  // Pick rectangles are 47 high but some rows lie only 45 apart, so two pieces can contain the
  // same press; the higher number wins.
  for (uint8_t n = first; n < first + 16; ++n) {
    TChessPiece &p = Board.Pieces[n];
    if (!p.Captured && Inside(p.Rect, x, y))
      Board.SelectedPiece = n;
  }
  // A press beside the own pieces after a click on one: the clicked piece is
  // taken up again, and the release here is its target.
  if (!Board.SelectedPiece && Tmox_ChessBoard::ValidPiece(ClickedPiece) && !Board.Pieces[ClickedPiece].Captured)
    Board.SelectedPiece = ClickedPiece;
  // The waiting click is used up by this press. MouseUp sets it again if the piece does not move.
  ClickedPiece = 0;
  if (Board.SelectedPiece) {
    Board.Pieces[Board.SelectedPiece].Dragged = 1;
    Board.Pieces[Board.SelectedPiece].Highlighted = 1;
  }
}

// Finishes both ways of moving, drag and two clicks, since MouseDown has marked the piece as
// dragged in either case. SelectedPiece is kept after the release and is cleared by the next
// press.
void Tmox_ChessMan::MouseUp(int32_t x, int32_t y) {
  for (TChessButton *b : {&DrawOfferButton, &ResignButton})
    b->Pressed = b->Hover = 0;
  const uint8_t n = Board.SelectedPiece;
  if (!n)
    return;
  TChessPiece &piece = Board.Pieces[n];
  // Saved before PlacePiece changes it: the message needs the old point, and the test after the
  // loop compares with it to see whether the piece moved.
  const uint8_t from = piece.Point;
  if (piece.Dragged) {
    for (uint8_t p = 1; p <= 90; ++p) {
      if (!Inside(Board.Points[p].Hit, x, y))
        continue;
      // Cleared before the try, so that a 0 in the message means nothing was captured.
      Board.LastCaptured = 0;
      if (!Board.TryMove(n, from, p, false))
        continue;
      // Four data bytes: piece, source, target and captured piece, with the points in side 1's
      // view. For side 2, a move from 86 to 77 goes out as 5 to 14.
      SendCommand(0x3C, std::string{static_cast<char>(n), static_cast<char>(Wire(from)), static_cast<char>(Wire(p)),
                                    static_cast<char>(Board.LastCaptured)});
      Board.LastCaptured = 0;
      MyTurn = 0;
      CheckWarning = 0;
      // TryMove has updated only the occupancy and the captured piece; this moves the piece itself
      // and must come after it.
      Board.PlacePiece(n, p);
      break;
    }
  }
  // Released where it stood: the piece waits for a click on its target.
  if (piece.Dragged && piece.Point == from && MyTurn)
    ClickedPiece = n;
  piece.Dragged = 0;
  piece.Highlighted = 1;
  uint8_t checker = 0, point = 0, general = 0;
  // Runs after the piece is placed, because FindCheck looks up pieces by their point. It also runs
  // when the release made no move.
  if (Board.FindCheck(checker, point, general))
    SendCommand(0x42, std::string{static_cast<char>(checker), static_cast<char>(Wire(point)),
                                  static_cast<char>(Wire(general))});
}

void Tmox_ChessMan::MouseMove(int32_t x, int32_t y) {
  for (TChessButton *b : {&DrawOfferButton, &ResignButton})
    b->Hover = Inside(b->Rect, x, y) ? 1 : 0;
  HoverFlags = {Inside(OwnPortraitRect, x, y), Inside(OpponentPortraitRect, x, y), Inside(OwnScoreLine, x, y),
                Inside(OpponentScoreLine, x, y)};
}

// Takes over a move without testing it against the rules; only the number ranges are checked, and
// a bad number drops the whole message.
void Tmox_ChessMan::ApplyMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
  if (!Tmox_ChessBoard::ValidPiece(piece) || !Tmox_ChessBoard::ValidPoint(from) || !Tmox_ChessBoard::ValidPoint(to) ||
      (captured && !Tmox_ChessBoard::ValidPiece(captured)))
    return;
  // Mirroring twice gives the point back, 91 - (91 - p) = p, so Wire serves for receiving as well
  // as for sending.
  from = Wire(from);
  to = Wire(to);
  TChessPoint &source = Board.Points[from], &target = Board.Points[to];
  // Overwriting the target's side also removes a captured piece from the occupancy; CapturePiece
  // below only retires its record.
  target.Side = source.Side;
  target.General = source.General;
  source.Side = source.General = 0;
  Board.Pieces[LastMovedPiece].Highlighted = 0;
  Board.Pieces[piece].Highlighted = 1;
  Board.PlacePiece(piece, to);
  LastMovedPiece = piece;
  if (captured)
    Board.CapturePiece(captured);
  MyTurn = 1;
}

// Any other answer shows nothing new. A refusal disappears after five seconds in Draw, while an
// agreement stays until EndGame or ResetState clears it.
void Tmox_ChessMan::DrawAnswer(uint8_t answer) {
  if (answer == 1)
    DrawAgreedShown = 1;
  else if (answer == 2)
    DrawRefusedShown = 1;
  AnswerTime = zu_NowTime;
}

void Tmox_ChessMan::EndGame(int32_t loserId, uint8_t result) {
  // Only the four results name a text; any other byte is dropped.
  if (result < 1 || result > 4)
    return;
  LoserId = loserId;
  Result = result;
  // The clocks stop where they stood: the game over, no one is on turn
  // any more, and a clock that ran on would time out a finished game.
  StoppedClockText = RunningClockText();
  GameIsOver = 1;
  GameOverTime = zu_NowTime;
  ResultShown.fill(0);
  // The result takes the centre line: a draw answer still standing there
  // would be written over by it.
  DrawAgreedShown = DrawRefusedShown = 0;
  // Result 3 lights entry 2 when the own player lost and entry 6 when the opponent did.
  ResultShown[loserId == OwnRoleId() ? result - 1 : 3 + result] = 1;
  // Result 2 closes the table by itself five seconds later in Draw, so the question about another
  // game is withdrawn.
  if (result == 2)
    ContinueAsked = 0;
}

// The server reports seconds used per side. Each becomes a mark that far in the past, so the clock
// runs on locally between messages: 90 seconds put the mark 90000 ms before now.
void Tmox_ChessMan::SyncClocks(uint16_t seconds1, uint8_t moves1, uint16_t seconds2, uint8_t moves2) {
  const bool side1 = Board.OwnSide == 1;
  const uint16_t ownSeconds = side1 ? seconds1 : seconds2, opponentSeconds = side1 ? seconds2 : seconds1;
  OwnClockMark = zu_NowTime - ownSeconds * 1000u;
  OwnMoves = side1 ? moves1 : moves2;
  OpponentClockMark = zu_NowTime - opponentSeconds * 1000u;
  OpponentMoves = side1 ? moves2 : moves1;
  // The side not on turn gets a fixed text, so MyTurn must already be current when this is called.
  // With a limit of 10 minutes and 90 seconds used, it shows 8 minutes and 30 seconds.
  const uint16_t frozen = MyTurn ? opponentSeconds : ownSeconds;
  FrozenClockText = ClockText(static_cast<int64_t>(TimeLimit) * 60000 - frozen * 1000);
}

// Sides follow the first mover, but scores follow the seats, so the player of side 1 need not own
// the first score.
void Tmox_ChessMan::StartGame(int32_t firstMover, int32_t firstScore, int32_t secondScore) {
  const int32_t own = OwnRoleId();
  const bool first = firstMover == own;
  MyTurn = first ? 1 : 0;
  const std::vector<int32_t> &seats = TableSeats();
  const bool ownIsFirstSeat = !seats.empty() && seats[0] == own;
  OwnScore = ownIsFirstSeat ? firstScore : secondScore;
  OpponentScore = ownIsFirstSeat ? secondScore : firstScore;
  ResetState();
  OwnName = KnownPlayerName(own);
  for (int32_t id : seats)
    if (id != own)
      OpponentName = KnownPlayerName(id);
  // The first mover plays side 1; this also decides from here on whether Wire mirrors points.
  Board.SetUp(first ? 1 : 2);
  LoadStatusPictures();
}

void Tmox_ChessMan::LoadStatusPictures() {
  StatusFrame = LoadGamePicture("pic\\HobGame.mrg", "F_status");
  const int32_t own = OwnRoleId();
  const std::string ownEntry = PortraitEntry(KnownPlayerLook(own));
  OwnPortrait = ownEntry.empty() ? nullptr : LoadGamePicture("pic\\HobGame.mrg", ownEntry);
  // Emptied first, so that an earlier opponent's portrait doesn't remain when the new one has no
  // entry.
  OpponentPortrait = nullptr;
  for (int32_t id : TableSeats())
    if (id != own) {
      const std::string entry = PortraitEntry(KnownPlayerLook(id));
      if (!entry.empty())
        OpponentPortrait = LoadGamePicture("pic\\HobGame.mrg", entry);
    }
  // These areas are placed here, not in the constructor. Until the first StartGame they are all
  // zero, contain no point, and so raise no tooltip.
  OwnStatusFrame = {707, 362, 787, 378};
  OpponentStatusFrame = {707, 23, 787, 39};
  OwnScoreLine = {709, 361, 784, 381};
  OpponentScoreLine = {709, 29, 784, 49};
  OwnPortraitRect = {716, 389, 781, 453};
  OpponentPortraitRect = {716, 49, 781, 113};
}

// Static because it must also work with no table open; the name then comes from the known players.
void Tmox_ChessMan::PlayerOut(int32_t roleId, uint8_t reason) {
  std::string name;
  if (mox_ChessMan)
    name = roleId == OwnRoleId() ? mox_ChessMan->OwnName : mox_ChessMan->OpponentName;
  else
    name = KnownPlayerName(roleId);
  // The name was copied out of the table above, so showing it doesn't depend on the table, which
  // is left afterwards.
  ShowPlayerOut(name, reason);
  if (mox_ChessMan)
    LeaveTable();
}

void Tmox_ChessMan::DrawButton(const TChessButton &b) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (!work || !b.Sheet)
    return;
  // The sheet holds three frames side by side: hover at 0, normal at 87 and pressed at 173.
  // Pressed wins over hover.
  const TRect frame = b.Pressed ? TRect{173, 0, 259, 48} : b.Hover ? TRect{0, 0, 87, 48} : TRect{87, 0, 173, 48};
  work->DrawRect(b.Rect.Left, b.Rect.Top, *b.Sheet, frame, true);
}

// Widths are counted in bytes, not characters. A part of 20 bytes is 260 pixels wide and starts at
// 482 - 130 = 352.
std::vector<Tmox_ChessMan::TCentredLine> Tmox_ChessMan::CentredLines(const std::string &text) {
  const auto line = [](int32_t y, const std::string &part) {
    return TCentredLine{482 - static_cast<int32_t>(part.size()) * 13 / 2, y, part};
  };
  // The large font is 13 pixels a byte: the two time-out results are wider
  // than the 480 pixels a line holds and wrapped their last character alone
  // onto a second line left of the board. Such a text breaks between its
  // two phrases instead, each centred on its own line.
  const size_t gap = text.find(' ');
  // 36 bytes make 468 pixels and stay on one line; 37 make 481 and are split. A longer text
  // without a space also stays whole.
  if (static_cast<int32_t>(text.size()) * 13 <= kCentredWidth || gap == std::string::npos)
    return {line(56, text)};
  // The space at the break is dropped, or it would shift the second line off centre.
  return {line(56, text.substr(0, gap)), line(86, text.substr(gap + 1))};
}

void Tmox_ChessMan::DrawCentred(const std::string &text) {
  for (const TCentredLine &l : CentredLines(text))
    DrawTableText(2, l.X, l.Y, 1, 0x07FF, 0, kCentredWidth, 30, l.Text);
}

// Paints from back to front, so the order of the calls decides what covers what: board, side
// panel, pieces, the dragged piece, questions, results, tooltips.
void Tmox_ChessMan::Draw() {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && BoardPicture)
    work->Draw(260, 0, *BoardPicture, false);
  // Each frame from the higher of its name's and its score's lines: the own
  // score stands a pixel over the name's frame and showed its top row above it.
  DrawSprite(StatusFrame.get(), OwnStatusFrame.Left, std::min(OwnStatusFrame.Top, OwnScoreLine.Top));
  DrawSprite(StatusFrame.get(), OpponentStatusFrame.Left, std::min(OpponentStatusFrame.Top, OpponentScoreLine.Top));
  DrawSprite(OwnPortrait.get(), 716, 389);
  DrawSprite(OpponentPortrait.get(), 716, 49);
  // May end the own turn by time-out, so it stands before the turn notice that tests MyTurn.
  const auto [ownClock, opponentClock] = SideClockTexts();
  auto sideTexts = [&](int32_t y, uint8_t moves, const std::string &clock) {
    DrawTableText(0, 702, y, 1, 0xFFFF, 0, 300, 30, "第" + IntToStr(moves) + "手");
    DrawTableText(0, 702, y + 17, 1, 0xFFFF, 0, 300, 30, "剩余时间");
    DrawTableText(0, 702, y + 34, 1, 0xFFFF, 0, 300, 30, clock);
  };
  sideTexts(302, OwnMoves, ownClock);
  sideTexts(128, OpponentMoves, opponentClock);
  if (MyTurn && !GameIsOver) {
    // Once 500 ms have passed, the notice is left out for a single frame and the interval starts
    // again, which makes it flicker.
    const bool off = TicksBetween(BlinkStart, zu_NowTime) >= 500;
    if (off)
      BlinkStart = zu_NowTime;
    else {
      DrawTableText(0, 719, 235, 1, 0x07FF, 0, 300, 30, "该你啦");
      if (CheckWarning)
        DrawTableText(0, 729, 448, 1, 0x07E0, 0, 296, 30, "将军");
    }
  }
  DrawSprite(SimplifiedOverlay.get(), 292, 220);
  DrawButton(DrawOfferButton);
  DrawButton(ResignButton);
  for (uint8_t n = 1; n <= 32; ++n) {
    const TChessPiece &p = Board.Pieces[n];
    if (p.Captured || p.Dragged)
      continue;
    // Side 2's pictures follow side 1's seven kinds: piece 17 gives 1 + 7 = 8, piece 32 gives 7 +
    // 7 = 14.
    const uint8_t kind = Tmox_ChessBoard::KindOf(n) + (n >= 17 ? 7 : 0);
    DrawSprite(PiecePictures[kind].get(), p.X, p.Y);
    if (p.Highlighted)
      DrawSprite(MarkerPicture.get(), p.X - 2, p.Y - 4);
  }
  // The dragged piece was skipped above and is drawn now, over all the others. The offsets 22 and
  // 24 put the middle of a 43 by 47 piece under the mouse.
  if (const uint8_t s = Board.SelectedPiece) {
    const TChessPiece &p = Board.Pieces[s];
    const uint8_t kind = Tmox_ChessBoard::KindOf(s) + (s >= 17 ? 7 : 0);
    if (p.Dragged) {
      DrawSprite(PiecePictures[kind].get(), TableMouseX() - 22, TableMouseY() - 24);
      DrawSprite(MarkerPicture.get(), TableMouseX() - 24, TableMouseY() - 28);
    } else if (p.Highlighted) {
      DrawSprite(MarkerPicture.get(), p.X - 2, p.Y - 4);
    }
  }
  const TRect answerFrame{0, 0, 48, 20};
  if (DrawAsked || ContinueAsked) {
    DrawCached(DialogPicture, 450, 200);
    DrawCached(YesPicture, 480, 300, &answerFrame);
    DrawCached(NoPicture, 563, 300, &answerFrame);
    if (DrawAsked) {
      DrawTableText(0, 467, 230, 0, 0x0841, 0, 300, 30, OpponentName);
      DrawTableText(2, 467, 260, 1, 0x0540, 0, 300, 30, "要求和局...");
    } else {
      DrawTableText(0, 467, 245, 0, 0x0841, 0, 300, 30, "是否愿意继续下一盘");
    }
  }
  if (LostShown)
    DrawTableText(2, 313, 56, 1, 0x07FF, 0, 480, 30, "这盘棋你输了喔! 下一盘加油");
  // EndGame lights one entry at a time, so the search can stop at the first.
  for (size_t i = 0; i < ResultShown.size(); ++i)
    if (ResultShown[i]) {
      DrawCentred(kResultTexts[i]);
      break;
    }
  if (DrawRefusedShown && TicksBetween(AnswerTime, zu_NowTime) > 5000)
    DrawRefusedShown = 0;
  if (DrawAgreedShown)
    DrawCentred("对方愿意和局 是否愿意继续下一局");
  else if (DrawRefusedShown)
    DrawCentred("对方拒绝和局");
  if (SGameMsgForm && zu_MenuHandler)
    SGameMsgForm->HitTest(*zu_MenuHandler);
  // Waits five seconds so the result can be read. The return ends the frame at once, leaving
  // nothing of the table in use after LeaveTable.
  if (GameIsOver && Result == 2 && TicksBetween(GameOverTime, zu_NowTime) > 5000) {
    LeaveTable();
    return;
  }
  if (MouseResting()) {
    const std::string coin = StakeCurrencyName();
    if (HoverFlags[0])
      DrawTableTooltip(OwnPortraitRect.Left, OwnPortraitRect.Top, OwnName);
    else if (HoverFlags[1])
      DrawTableTooltip(OpponentPortraitRect.Left, OpponentPortraitRect.Top, OpponentName);
    else if (HoverFlags[2])
      DrawTableTooltip(OwnScoreLine.Left, OwnScoreLine.Top, coin + ":" + IntToStr(OwnScore));
    else if (HoverFlags[3])
      DrawTableTooltip(OpponentScoreLine.Left, OpponentScoreLine.Top, coin + ":" + IntToStr(OpponentScore));
  }
}

// The hooks capture nothing and look up mox_ChessMan on each call, so they stay valid while tables
// come and go; the event hooks do nothing when there is none.
void InstallChessManHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::ChessMan);
  h.Create = [](const TMiniGameStart &) {
    // Retired objects are dropped before a table method is entered, not while one is running.
    DropRetiredTableObjects();
    mox_ChessMan = std::make_unique<Tmox_ChessMan>();
  };
  h.Exists = [] { return mox_ChessMan != nullptr; };
  h.Draw = [] {
    DropRetiredTableObjects();
    if (mox_ChessMan)
      mox_ChessMan->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (mox_ChessMan)
      mox_ChessMan->MouseDown(x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_ChessMan)
      mox_ChessMan->MouseUp(x, y);
  };
  h.MouseMove = [](uint16_t, int32_t x, int32_t y) {
    if (mox_ChessMan)
      mox_ChessMan->MouseMove(x, y);
  };
  // Hands the table and its message form over instead of destroying them here, since Draw and
  // MouseDown can call LeaveTable from inside the table's own methods.
  h.Free = [] {
    RetireTableObject(std::move(mox_ChessMan));
    RetireTableObject(std::move(SGameMsgForm));
  };
}

} // namespace zu
