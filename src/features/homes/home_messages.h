// The server's plot, house and house-stall messages (sub-codes of message
// 188), decoded here and handed to the plot state and the house windows.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The payload after the sub-code byte. A payload that does not fit its
// sub-code raises ERangeError before anything changes.
void HandleHomeMessage188(uint8_t sub, const std::string &p);

// Frees every house window still open (the world stage ends).
void FreeHomeWindows();

} // namespace zu
