// Stand-alone account requests of the in-game account windows.
#pragma once

#include <string>

namespace zu {

// Request 1 sub-code 1: the legal name and the identity number, each
// without spaces and in lower case, as 16-bit-length strings.
void SendRealNameRegistration(const std::string &name, const std::string &idNumber);

} // namespace zu
