// Message 189 sub-codes 67 (the champions) and 68 (exchange-code results);
// the payloads come without the sub-code.
#pragma once

#include <string>

namespace zu {

class TStageHandlers;

// 135 bytes, three 45-byte champion records (a shorter payload is a range
// error); an empty payload changes nothing.
void ShowChampions(TStageHandlers &ctrl, const std::string &payload);
// The name the champion record 0..2 holds.
std::string ChampionName(const TStageHandlers &ctrl, int index);
// Kind byte, role id, then by kind; only the own role's results show.
void ReportExchangeCode(const std::string &payload);

} // namespace zu
