/*
 * Takes one sub-coded server message to the table game it concerns. HandleTableGameMessage184
 * chooses by sub-code range; for Chinese chess, Go and five-in-a-row a second switch reads the
 * fields and calls the game's window, while the mahjong, chess-tile and card windows get the
 * payload with its sub-code byte cut off. Byte 0 is the sub-code throughout, so fields start at
 * offset 1. A message for a window that does not exist is dropped but still counts as handled.
 * Board seats, colours and points are checked as they are read, and a bad one throws before it can
 * reach the window.
 */
#include "dispatch/games/zu_tablegame_messages.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "features/lottery/trav_casino.h"
#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/tvex_mj.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// A seat byte of the Go boards (1 or 2 on the wire) as 0 or 1; anything
// else drops the message.
uint8_t BoardSeat(const std::string &p, std::size_t at) {
  const uint8_t seat = PayloadU8(p, at);
  if (seat < 1 || seat > 2)
    throw ERangeError("board seat out of range");
  return static_cast<uint8_t>(seat - 1);
}

// Go and five-in-a-row share this range: 0 to 18 passes, 19 throws, so both boards are addressed
// as 19 by 19 points counted from 0.
uint8_t BoardCoordinate(const std::string &p, std::size_t at) {
  const uint8_t v = PayloadU8(p, at);
  if (v > 18)
    throw ERangeError("board point out of range");
  return v;
}

// The colour stays 1 or 2 as on the wire, unlike BoardSeat, which shifts its value down to 0 or 1.
uint8_t StoneColour(const std::string &p, std::size_t at) {
  const uint8_t v = PayloadU8(p, at);
  if (v < 1 || v > 2)
    throw ERangeError("stone colour out of range");
  return v;
}

// Bytes 1-4 and 5-8 after the first-mover byte: the seats' scores.
void ReadScores(const std::string &p, int32_t &score0, int32_t &score1) {
  score0 = PayloadI32(p, 2);
  score1 = PayloadNonNegative(PayloadI32(p, 6), "seat score");
}

void HandleChessMessage(uint8_t sub, const std::string &p) {
  Tmox_ChessMan *t = mox_ChessMan.get();
  if (!t)
    return;
  switch (sub) {
  case 70:
    // The fourth field is optional: a payload of four bytes, the sub-code and three fields, passes
    // 0 for it.
    t->ApplyMove(PayloadU8(p, 1), PayloadU8(p, 2), PayloadU8(p, 3), p.size() > 4 ? PayloadU8(p, 4) : 0);
    break;
  case 71:
    t->ShowLost();
    break;
  case 72:
    t->AskDraw();
    break;
  case 73:
    t->DrawAnswer(PayloadU8(p, 1));
    break;
  case 74:
    t->EndGame(PayloadI32(p, 1), PayloadU8(p, 5));
    break;
  case 75:
    t->SyncClocks(PayloadU16(p, 1), PayloadU8(p, 3), PayloadU16(p, 4), PayloadU8(p, 6));
    break;
  case 76:
    t->StartGame(PayloadI32(p, 1), PayloadI32(p, 5), PayloadI32(p, 9));
    break;
  case 77:
    t->AskContinue();
    break;
  case 78:
    t->ShowCheck();
    break;
  default:
    break;
  }
}

// Layout after the sub-code: game at 1, role id at 2-5, reason at 6. The calls are static, so no
// window is looked up here. The caller lets only games 1, 2 and 4 to 6 through.
void PlayerOut(const std::string &p) {
  const uint8_t game = PayloadU8(p, 1);
  const int32_t id = PayloadI32(p, 2);
  const uint8_t reason = PayloadU8(p, 6);
  if (game == 1)
    TW_GoGame::PlayerOut(id, reason);
  else if (game == 2)
    Tmox_ChessMan::PlayerOut(id, reason);
  else if (game == 4)
    TW_GoBang::PlayerOut(id, reason);
  else if (game == 5)
    THob_ChessMJ::PlayerOut(id, reason);
  else if (game == 6)
    THob_Poker::PlayerOut(id, reason);
}

// Another seated player left: a running table game ends.
void SeatedPlayerLeft(const std::string &p) {
  const int32_t id = PayloadI32(p, 3);
  // The casino frees the seat for every such note, before the checks below, which decide only
  // whether a running mini-game ends.
  if (Rav_Casino)
    Rav_Casino->UnseatPlayer(PayloadU8(p, 1), PayloadU8(p, 2), id);
  Tzu_SceneCtrl *scene = zu_SceneCtrl.get();
  if (!scene || scene->Kind != skMiniGame || !scene->MiniGameActive)
    return;
  const int32_t game = scene->MiniGame;
  // Only mini-games 36 to 39 and 55 end this way; another one goes on when somebody leaves.
  if (!((game >= 36 && game <= 39) || game == 55))
    return;
  const std::vector<int32_t> &seats = TableSeats();
  // The own id, or somebody who is not in the seat list, does not end the game.
  if (id == OwnRoleId() || std::find(seats.begin(), seats.end(), id) == seats.end())
    return;
  scene->EndMiniGame();
  SystemNote("对方已离开此局");
}

} // namespace

void HandleGoMessage(uint8_t sub, const std::string &p) {
  TW_GoGame *t = W_GoGame.get();
  if (!t)
    return;
  switch (sub) {
  case 100: {
    int32_t score0 = 0, score1 = 0;
    ReadScores(p, score0, score1);
    t->StartGame(PayloadU8(p, 1), score0, score1);
    break;
  }
  case 101: {
    const uint8_t seat = BoardSeat(p, 1);
    // The seat is passed on as 0 or 1 and the colour as 1 or 2; the word at 5 then sets the clock
    // of the same seat.
    t->PlaceStone(seat, StoneColour(p, 2), BoardCoordinate(p, 3), BoardCoordinate(p, 4));
    t->SetClock(seat, PayloadU16(p, 5));
    break;
  }
  case 102:
    // The captured points follow as column and row pairs: a payload of 5 bytes holds two, at
    // offsets 1-2 and 3-4.
    for (std::size_t at = 1; at < p.size(); at += 2) {
      const uint8_t column = BoardCoordinate(p, at);
      t->RemoveStones(column, BoardCoordinate(p, at + 1));
    }
    // Refreshed once, after the last point is off the board.
    t->RefreshCaptureTexts();
    break;
  case 103:
    t->SeatPassed(BoardSeat(p, 1));
    break;
  case 104:
    t->ControlReceived(BoardSeat(p, 1), PayloadU8(p, 2), p.size() > 3 ? PayloadU8(p, 3) : 0);
    break;
  case 105:
    t->GameOver();
    break;
  case 106:
    // A short payload or a point off the board is ignored here instead of throwing, so the ko
    // point stays as it was.
    if (p.size() >= 3 && PayloadU8(p, 1) <= 18 && PayloadU8(p, 2) <= 18)
      t->SetKoPoint(PayloadU8(p, 1), PayloadU8(p, 2));
    break;
  default:
    break;
  }
}

void HandleFiveInRowMessage(uint8_t sub, const std::string &p) {
  TW_GoBang *t = W_GoBang.get();
  if (!t)
    return;
  switch (sub) {
  case 110: {
    int32_t score0 = 0, score1 = 0;
    ReadScores(p, score0, score1);
    t->StartGame(PayloadU8(p, 1), score0, score1);
    break;
  }
  case 111: {
    const uint8_t seat = BoardSeat(p, 1);
    t->PlaceStone(seat, StoneColour(p, 2), BoardCoordinate(p, 3), BoardCoordinate(p, 4));
    t->SetMoveTime(seat, PayloadU16(p, 5));
    break;
  }
  case 112:
    t->WinnerReceived(BoardSeat(p, 1));
    break;
  case 113: {
    const uint8_t seat = BoardSeat(p, 1);
    const uint8_t code = PayloadU8(p, 2);
    // Code 5 comes without a third field, so byte 3 is not read for it and 0 is passed.
    t->ControlReceived(seat, code, code == 5 ? 0 : PayloadU8(p, 3));
    break;
  }
  case 114:
    t->GameOver();
    break;
  default:
    break;
  }
}

bool HandleTableGameMessage184(uint8_t sub, const std::string &p) {
  if (sub == 39) {
    if (Rav_Casino)
      Rav_Casino->StartTableGame(PayloadU8(p, 1), PayloadU8(p, 2));
    return true;
  }
  if (sub == 38) {
    SeatedPlayerLeft(p);
    return true;
  }
  if (sub == 198) {
    const uint8_t game = PayloadU8(p, 1);
    // For another game number, such as 3, the result is false, so the caller learns that the
    // message was not handled.
    if (game != 1 && game != 2 && (game < 4 || game > 6))
      return false;
    PlayerOut(p);
    return true;
  }
  if (sub >= 51 && sub <= 65) {
    // A payload of only the sub-code becomes an empty string, as substr(1) is valid on one byte.
    if (VEX_Mj)
      VEX_Mj->HandleMessage(sub, p.substr(1));
    return true;
  }
  if (sub >= 70 && sub <= 78) {
    HandleChessMessage(sub, p);
    return true;
  }
  // The range is wider than the cases: 107 to 109 reach the handler's default, do nothing and
  // still count as handled. The same holds for 115 to 119 below.
  if (sub >= 100 && sub <= 109) {
    HandleGoMessage(sub, p);
    return true;
  }
  if (sub >= 110 && sub <= 119) {
    HandleFiveInRowMessage(sub, p);
    return true;
  }
  if (sub >= 186 && sub <= 197) {
    if (Hob_ChessMJ)
      Hob_ChessMJ->HandleMessage(sub, p.substr(1));
    return true;
  }
  if (sub >= 199 && sub <= 206) {
    if (Hob_Poker)
      Hob_Poker->HandleMessage(sub, p.substr(1));
    return true;
  }
  return false;
}

} // namespace zu
