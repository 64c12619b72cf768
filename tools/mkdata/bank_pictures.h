// The backgrounds and buttons of the auction house (its main window, its
// bid and consign buttons and the rank pop-up) and of the stored-value card
// list, written into pic\menu10.mrg below the client folder.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

bool WriteBankPictures(const std::string &clientFolder, std::string &error);

// The money-house clerk of the sample town (钱庄掌柜), on the town's tile
// (kBankClerkX, kBankClerkY): a click on him asks what the player wants
// (deposit, withdraw, store an item, take items out, remit, nothing), and
// each answer runs the bank's NPC service command. His events, effects and
// object join the town's, his lines its text entry. He stands at the
// square's east edge, right of the apothecary and below the red gate,
// where a player who arrives in the square's middle reads his name and
// where the chat window, whose strip covers the view's west side, stays
// clear of it when the player walks east (at the square's south side his
// name went under that strip).
constexpr int32_t kBankClerkX = 15, kBankClerkY = 7;
void AddBankClerk(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
void AddBankClerkTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
