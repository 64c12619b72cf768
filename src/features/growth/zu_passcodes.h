// The verification codes of the learning window. The code table is data of
// the client ("dat\PassCode.dat": 100 rows of 100 four-character codes), not
// part of the program, and the server checks every answer it is sent; the
// client's own comparison only spares the player a round trip.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Reads the table below the data root; a missing or short file leaves it
// empty.
void LoadPassCodes(const std::string &dataRoot);
// The same from the file's bytes (empty = missing).
void LoadPassCodesFrom(const std::string &bytes);
// The code of a number (row = high byte 1..100, column = low byte 1..100);
// empty when the table does not hold it.
std::string PassCodeOf(uint16_t number);
bool PassCodeNumberValid(uint16_t number);

// The number of the code asked last (message 189/64/1).
extern uint16_t PassCodeNumber;

// The code-entry window's callback. Cancelled: false. Otherwise a text that
// equals the code asked (letter case counts), or any text when the table
// does not hold that code, is sent to the server (49/171/2 and the first
// four bytes) and taken; a wrong text shows a line and, on the last try,
// closes the learning window.
bool CheckPassCode(bool ok, bool last, const std::string &text);

// Message 189 sub-code 64 (the bytes after the sub-code): 1 and the code
// number opens the code-entry window; 2 and the server's verdict; 3 asks
// for a new code.
void HandlePassCodeMessage(const std::string &p);

} // namespace zu
