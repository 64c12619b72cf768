// What the Go, five-in-a-row, Chinese chess and mahjong tables share: the
// table context of the scene controller, the own id, names and portraits
// of the seated players, the stake currency names, text drawn into the
// scene picture, the score tooltips and the way every table is left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/zu_worldlinks.h"

namespace zu {

class TW_SGameMsgForm;

// The small-game message box of the running table (Go and five-in-a-row
// share it; the chess table uses its own).
extern std::unique_ptr<TW_SGameMsgForm> SGameMsgForm;

uint8_t TableNumber();
const std::vector<int32_t> &TableSeats();
uint8_t TableTimeValue();
// "澜屿币" for 0 and 1, "娱乐币" for 2, "" otherwise.
std::string StakeCurrencyName();

// The known player's name and look byte ("" and 0 when unknown).
std::string KnownPlayerName(int32_t roleId);
uint8_t KnownPlayerLook(int32_t roleId);
// The portrait entry of a look byte: "man01".."man04", "bman01".."bman04",
// "woman01".."woman05", "bwoman01".."bwoman05"; "" for any other byte.
std::string PortraitEntry(uint8_t look);

// Text into the scene picture; font 0 small, 2 large.
void DrawTableText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back, int32_t maxWidth,
                   int32_t lineHeight, const std::string &text, bool transparent = true);
// A tooltip box (dark text on yellow) at (x + 2, y + 2), moved left so that
// it ends within the screen.
void DrawTableTooltip(int32_t x, int32_t y, const std::string &text);
// True when the mouse has rested for more than 400 ms.
bool MouseResting();
int32_t TableMouseX();
int32_t TableMouseY();

// The leave-table request (table, 3), the leave notice (5, 0) and the end
// of the mini-game, in that order. The caller returns at once.
void SendLeaveTable();
void SendLeaveNotice();
void LeaveTable();

// A table ends itself from inside its own calls (a button's click, an
// answer of the message box), so its objects are not freed there: they are
// retired and freed at the start of the next call into a table.
void RetireTableObject(std::shared_ptr<void> object);
void DropRetiredTableObjects();

// A two-seat table's end-of-game question for one status: the text the own
// seat's status asks, and the text the opponent's asks.
struct TGameOverQuestion {
  uint8_t status;
  const char *own, *opponent;
};
// Asks the questions of the own status, then those of the opponent's.
void AskGameOverQuestions(std::span<const TGameOverQuestion> questions, uint8_t ownStatus, uint8_t opponentStatus,
                          const std::function<void(const char *)> &ask);

// The system line for a player who left a table: the name and the reason.
void ShowPlayerOut(const std::string &name, uint8_t reason);

} // namespace zu
