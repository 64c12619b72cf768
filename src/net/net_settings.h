// Settings of the request side that the client once had built in: the
// initial transfer key, the constants that scramble a mini-game score, the
// key of the verification cells, the fixed tag of the assistant's move request, and the characters whose prison
// sentences are logged locally. The defaults are the values the client and the server have always agreed on; start-up
// may load others from a file. (The password of the transfer re-login is a start-up setting, TransferPassword.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

struct TNetSettings {
  // The game window's transfer key until the server announces another.
  int32_t initialTransferKey = 502183;
  // The score of the catching mini-game: key = ((counters + add) xor keyXor)
  // mod modulus; the word sent is (score + key) xor wordXor.
  uint64_t scoreKeyAdd = 0x2F4Bu;
  uint64_t scoreKeyXor = 0x5Au;
  uint32_t scoreKeyModulus = 251;
  int32_t scoreWordXor = 0x3C69;
  // The fixed tag the assistant's move request (193/3/2) opens with. Like the
  // other values here it only obscures: nothing relies on it for integrity.
  uint32_t moveRequestTag = 0x6E21D4A7u;
  // Characters whose prison sentences go into the local prison log.
  std::vector<int32_t> prisonLogIds = {100, 127, 130, 145, 151, 311, 312, 324, 329};
  // The answer to the server's challenge (message 188 sub-code 97, answered
  // with request 37) and the client code the server asks for (message 189
  // sub-code 38, answered with request 61 sub-code 7; seven bytes, shorter
  // codes padded with zeros). Both are deployment settings: neither is ever
  // written to a log.
  uint32_t challengeAnswer = 46537489;
  std::string clientCode = "QX%#5M!";
};

extern TNetSettings NetSettings;

} // namespace zu
