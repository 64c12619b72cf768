// The account, contest and notice messages of the sample world, for the
// accounts whose name starts with "notices": a moment after the world entry
// the server reports the counts of real fights (140/5), a login address
// (141), a short-message result (151) and a contest sign-up with its
// competition account (169/1); then 青衫客 (a known player of
// registries.cpp) challenges the character (50); later come a top-ten board
// (57), a siege booking and an auction search (181/12, 181/26) and the
// request for a new name (181/29). The answers (49, 148/2, 148/18, 116, 127,
// 153/40) are noted in the transcript and a new name is accepted (181/28).
// Any of these messages can also be sent from a script ("at <ms> send <id>
// <hex>").
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr uint32_t kStartMs = 1500;
constexpr int32_t kChallenger = 20002;

bool Notices(const Session &s) { return s.account.rfind("notices", 0) == 0; }

std::string U8(int v) { return std::string(1, static_cast<char>(v)); }
std::string I32(int32_t v) {
  std::string s;
  zu::PutI32LE(s, v);
  return s;
}
std::string I64(int64_t v) {
  std::string s;
  zu::PutI32LE(s, static_cast<int32_t>(v & 0xFFFFFFFF));
  zu::PutI32LE(s, static_cast<int32_t>(v >> 32));
  return s;
}
// A 10-byte field padded with zeros.
std::string Field10(const std::string &text) { return (text + std::string(10, '\0')).substr(0, 10); }

std::string BoardEntry(const std::string &name, int64_t value) {
  return U8(static_cast<int>(name.size())) + name + I64(value);
}

void Tour(Session &s) {
  if (!Notices(s))
    return;
  uint32_t at = kStartMs;
  auto next = [&](uint8_t id, const std::string &payload) {
    s.SendAfter(at, id, payload);
    at += 400;
  };
  next(140, U8(5) + std::string("\x03\x00\x01\x05\x00\x02", 6));
  next(141, I32(3) + "192.168.1.20");
  next(151, U8(1) + I32(42));
  // The sample competition account: shown once by the client, never logged
  // by it (the transcript withholds it too).
  next(169, U8(1) + Field10("RACE0007") + Field10("k7Qp2x"));
  // The challenge comes after the sample world's own questions.
  next(50, U8(0) + I32(kChallenger));
  // The board and the rename prompt come later: both cover the windows
  // before them.
  at += 2500;
  next(57, U8(1) + BoardEntry("青衫客", 980000) + BoardEntry("药师", 72000) + BoardEntry("镖头", 5300));
  next(181, U8(12) + U8(3) + U8(1));
  next(181, U8(26) + U8(2) + "金创药");
  next(181, U8(29));
}

bool Acknowledge(Session &s, Request &r) {
  if (!Notices(s))
    return false;
  s.Log("notices: answer " + std::to_string(r.id) + "/" + std::to_string(r.sub));
  if (r.id == 148 && r.sub == 18) {
    s.Send(181, U8(28));
    return true;
  }
  // Other features may answer these requests too.
  return false;
}

} // namespace

DEVGATE_FEATURE(NoticeTour) {
  OnWorldEntered(Tour);
  for (int id : {49, 116, 127, 148, 153})
    OnRequest(id, Acknowledge);
}

} // namespace devgate
