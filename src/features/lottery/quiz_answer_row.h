// Where a quiz puts its right answer: the server names the right answer's
// row by a slot code (1-10), and the row (1-4) follows from the code and a
// seed of the own character's values, so that the row cannot be read off
// the message. The server judges an answer by the same rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zu {

// The row (1-4) of slot code `code` under `seed`; 0 for a code out of 1-10.
constexpr int32_t QuizAnswerRow(int64_t seed, int32_t code) {
  constexpr std::array<int32_t, 10> kSlotA = {21987, 20876, 19765, 18654, 17543, 16432, 15321, 14219, 13118, 12999};
  constexpr std::array<int32_t, 10> kSlotB = {1198, 1087, 976, 865, 754, 643, 532, 421, 311, 299};
  if (code < 1 || code > 10)
    return 0;
  const std::size_t c = static_cast<std::size_t>(code - 1);
  int64_t p = (seed + kSlotA[c]) % 5 + 1;
  if (p == 5)
    p = (seed + kSlotB[c]) % 3 + 2;
  return static_cast<int32_t>(p);
}

} // namespace zu
