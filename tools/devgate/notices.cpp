// The account, contest and notice messages of the sample world, for the
// accounts whose name starts with "notices". They come one window at a time,
// so that none covers another that the player has not yet dealt with: a
// moment after the world entry the server reports a login address (141) and
// a short-message result (151) on the system line and the counts of real
// fights (140/5) in their window; some seconds later a contest sign-up with
// its competition account (169/1); later still 青衫客 (a known player of
// registries.cpp) challenges the character (50). Once the challenge is
// answered (49) come a top-ten board (57), a siege booking and an auction
// search (181/12, 181/26) on the system line, and some seconds later the
// request for a new name (181/29), which an answer (148/18) settles (181/28)
// and gives the character, which then walks under its new name (181/30).
// The answers (49, 148/2, 148/18, 116, 127, 153/40) are noted in the
// transcript. Any of these messages can also be sent from a script ("at <ms>
// send <id> <hex>").
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint32_t kFirstNoticeMs = 1500;
constexpr int32_t kChallenger = 20002;

bool NoticesAccount(const Session &s) { return s.account.rfind("notices", 0) == 0; }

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

// The windows that ask nothing of the player stand this long before the
// next one comes.
constexpr uint32_t kReadingMs = 6000;

void Tour(Session &s) {
  if (!NoticesAccount(s))
    return;
  s.SendAfter(kFirstNoticeMs, 141, I32(3) + "192.168.1.20");
  s.SendAfter(kFirstNoticeMs, 151, U8(1) + I32(42));
  s.SendAfter(kFirstNoticeMs + 400, 140, U8(5) + std::string("\x03\x00\x01\x05\x00\x02", 6));
  // The sample competition account: shown once by the client, never logged
  // by it (the transcript withholds it too).
  s.SendAfter(kFirstNoticeMs + 400 + kReadingMs, 169, U8(1) + Field10("RACE0007") + Field10("k7Qp2x"));
  s.SendAfter(kFirstNoticeMs + 400 + 2 * kReadingMs, 50, U8(0) + I32(kChallenger));
}

// After the challenge's answer: the board, two lines, and later the rename
// prompt.
void AfterTheChallenge(Session &s) {
  s.SendAfter(300, 57, U8(1) + BoardEntry("青衫客", 980000) + BoardEntry("药师", 72000) + BoardEntry("镖头", 5300));
  s.SendAfter(700, 181, U8(12) + U8(3) + U8(1));
  s.SendAfter(1100, 181, U8(26) + U8(2) + "金创药");
  s.SendAfter(300 + kReadingMs, 181, U8(29));
}

bool Acknowledge(Session &s, Request &r) {
  if (!NoticesAccount(s))
    return false;
  s.Log("notices: answer " + std::to_string(r.id) + "/" + std::to_string(r.sub));
  if (r.id == 49)
    AfterTheChallenge(s);
  if (r.id == 148 && r.sub == 18) {
    s.Send(181, U8(28));
    // Without the name the player is told of a success while his character
    // goes on under the name the server refused.
    if (r.bytes.size() > 2)
      s.Send(181, U8(30) + I32(s.roleId) + r.bytes.substr(2, 16));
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
