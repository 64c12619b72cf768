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

// TODO(Tzu_StageCtrl handler of server message 189 sub-code 63): fills the
// records; until then they stay empty and every answer counts as one
// without a recorded reply.
extern std::array<TConfessionRecord, 100> ConfessionRecords;

} // namespace zu
