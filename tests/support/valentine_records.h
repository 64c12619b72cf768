// The records of the valentine board's tables as the server fills them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/le.h"

namespace zu::test {

// A confession of the ranking (table 563): popularity, the writer's role id,
// then the writer, the letter, the addressee, the reply and the title, each
// a length byte and its text in a fixed room.
inline std::string ValentineRankRecord(int32_t popularity, int32_t roleId, const std::string &name,
                                       const std::string &content, const std::string &addressee,
                                       const std::string &reply, const std::string &title) {
  std::string r;
  PutI32LE(r, popularity);
  PutI32LE(r, roleId);
  const auto field = [&r](const std::string &t, std::size_t width) {
    r += static_cast<char>(t.size());
    r += t;
    r.append(width - 1 - t.size(), '\0');
  };
  field(name, 9);
  field(content, 255);
  field(addressee, 9);
  field(reply, 251);
  field(title, 31);
  return r;
}

} // namespace zu::test
