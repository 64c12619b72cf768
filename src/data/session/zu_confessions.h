// The confession letters the client has been told about: author, addressee
// and the reply (empty while a letter has none). The mail writing window
// looks a letter up when a confession is answered.
#pragma once

#include <array>
#include <string>

namespace zu {

struct TConfessionRecord {
  std::string Author;
  std::string Addressee;
  std::string Reply;
};

// Filled from the published letters of message 189 sub-code 63 (the
// 563-byte records), emptied each time that list arrives.
extern std::array<TConfessionRecord, 100> ConfessionRecords;

} // namespace zu
