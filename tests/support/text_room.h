// Fixed-room texts of records built in memory (tests, benchmarks and the
// sample-data generator): a length byte, then the text padded with zeros.
#pragma once

#include <cstddef>
#include <string>

namespace zu::test {

// The text in a room of `room` bytes after its length byte; a longer text is
// cut to the room.
inline std::string TextInRoom(const std::string &text, std::size_t room) {
  const std::size_t n = text.size() < room ? text.size() : room;
  std::string out(1 + room, '\0');
  out[0] = static_cast<char>(n);
  out.replace(1, n, text, 0, n);
  return out;
}

} // namespace zu::test
