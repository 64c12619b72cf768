// The pet sub-codes of message 183: purchase and abandon results, the care
// results, the own pet records and the pet trade. Each handler receives the
// payload after the sub-code byte.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// 10: the result byte (1 bought, 2 refused) and the own money.
void OnPetPurchaseResult(const std::string &p);
// 15: the result byte (1 the pet is gone).
void OnPetAbandonResult(const std::string &p);
// 17..21: feeding, training, gift, punishment and scolding; the first byte 1
// says it took.
void OnPetCareResult(uint8_t sub, const std::string &p);
// 12 and 22: the own pet records; 12 also shows the boarded pets.
void OnOwnPetRecords(uint8_t sub, const std::string &p);
// 3 and 7: the own mercenary list; 3 opens it in the pending mode, 7 takes
// it and closes the window.
void OnOwnMercenaryList(uint8_t sub, const std::string &p);
// 38: the outcome of a pet errand: its line, the pet's money and backpack.
void OnPetErrandOutcome(const std::string &p);
// 14: the selected pet follows the own character.
void OnSelectedPetFollows(const std::string &p);
// 27..31: the pet trade opened, its offers, money, completion and status.
void OnPetTradeOpened(const std::string &p);
void OnPetTradeOffers(const std::string &p);
void OnPetTradeMoney(const std::string &p);
void OnPetTradeCompleted(const std::string &p);
void OnPetTradeStatus(const std::string &p);
// 35: the pet backpack refilled from 15-byte item records; the work aid
// (58205) among them marks the own pet as carrying it.
void OnPetBackpack(const std::string &p);

} // namespace zu
