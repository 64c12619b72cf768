// The wedding family's fields of message 174, decoded for the marriage,
// booking, gift and invitation windows.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Each takes the fields after the sub-code byte.
void OnWeddingProposal(const std::string &fields);                // 5
void OnWeddingTimetable(uint8_t mode, const std::string &fields); // 1 (mode 1), 16 (mode 2)
void OnWeddingBookedFirst();                                      // 2, a first booking
void OnWeddingGiftsReported(const std::string &fields);           // 9
void OnWeddingInvitationReport(const std::string &fields);        // 4
void OnWeddingInvitationCard(const std::string &fields);          // 10

} // namespace zu
