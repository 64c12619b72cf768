// The growth windows' sample, for the accounts whose name starts with its
// prefix:
// - "manual": two arts (1001 at level 50, 1102 at level 60, by message 170)
//   and a martial-art manual (63576) in the bag. The manual's cap question
//   (49/16) is answered with both arts' caps (50/23: level 100, no ceiling);
//   the allocation (49/94) is noted with its records.
// - "rebirth": an attribute pill's window opens in mode 1 (176/1 with the
//   seven values); the allocation (141) is noted and answered with success
//   (176/3, result 3), which closes the window, and the seven values then
//   set the own character's attributes (123, codes 30 to 36).
// - "merchant": the own character takes a merchant's form (look 11, in the
//   own known-player record, 64) with its entry into the world, so that
//   the attribute button opens the merchant's attribute window.
// Every account: a forget request (106) is answered with message 122 for
// what it names (martial arts removed, or life skills set to level 0); the
// password and the second code it carries are skipped and never noted. A
// change of looks (145) is applied as the server applies it: the own
// character's look and shape (123, codes 230 and 231); one paid with the
// appearance pill (kind 1) spends one pill (11).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

void GrowthWindowsEntered(Session &s) {
  if (Starts(s, "manual")) {
    s.Log("growth: manual sample");
    s.Send(170, U16(1001) + U16(50) + U32(300) + U16(1102) + U16(60) + U32(900));
    s.Send(36, std::string(9, '\0') + U16(63576) + U16(0) + U8(0));
  } else if (Starts(s, "rebirth")) {
    s.Log("growth: rebirth pill");
    s.SendAfter(1300, 176, U8(1) + U8(20) + U8(30) + U8(15) + U8(40) + U8(25) + U8(50) + U8(10));
  } else if (Starts(s, "merchant")) {
    s.Log("growth: merchant form");
    // Name, an empty nickname, look 11 and body shape 1, no school,
    // organisation or party.
    const std::string name = s.roleName;
    s.Send(64, U32(static_cast<uint32_t>(s.roleId)) + U8(static_cast<int>(name.size())) + name + U8(0) + U8(11) +
                   U8(1) + U16(0) + U16(0) + U16(0));
  }
}

bool AllocationRequest(Session &s, Request &r) {
  if (!Starts(s, "manual"))
    return false;
  if (r.sub == 16) {
    s.Log("growth: caps asked");
    s.Send(50, U8(23) + U16(1001) + U16(100) + U32(0) + U16(1102) + U16(100) + U32(0));
    return true;
  }
  if (r.sub == 94) {
    s.Log("growth: allocation " + UpperHex(r.bytes.substr(2)));
    return true;
  }
  return false;
}

bool RebirthRequest(Session &s, Request &r) {
  if (!Starts(s, "rebirth"))
    return false;
  s.Log("growth: attributes " + UpperHex(r.bytes.substr(1)));
  s.Send(176, U8(3) + U8(3));
  // The window never sets the own character: as the server does, the new
  // values follow in the own character's attribute records (codes 30 to 36
  // in the window's row order), or the attribute window would keep the old.
  std::string values;
  for (std::size_t row = 0; row < 7 && row + 1 < r.bytes.size(); ++row)
    values += U8(static_cast<int>(30 + row)) + zu::Int5ToStr(static_cast<uint8_t>(r.bytes[row + 1]));
  if (!values.empty())
    s.Send(123, values);
  return true;
}

// 106: kind, password and second code (each with its length byte), then
// the entries. Only the entries are read.
bool ForgetRequest(Session &s, Request &r) {
  const std::string &b = r.bytes;
  std::size_t at = 2;
  for (int field = 0; field < 2; ++field) {
    if (at >= b.size())
      return true;
    at += 1 + static_cast<uint8_t>(b[at]);
  }
  if (at > b.size() || b.size() < 2)
    return true;
  const uint8_t kind = static_cast<uint8_t>(b[1]);
  std::string answer = U8(kind);
  if (kind == 2) {
    for (; at + 2 <= b.size(); at += 2)
      answer += b.substr(at, 2);
  } else if (kind == 3) {
    for (; at + 3 <= b.size(); at += 3)
      answer += b.substr(at, 2) + U8(0);
  } else {
    return true;
  }
  s.Log("growth: forget kind " + std::to_string(kind) + " " + UpperHex(answer.substr(1)));
  s.Send(122, answer);
  return true;
}

constexpr uint16_t kAppearancePill = 40759;

// 145: body style, head style, the sequence number (4 bytes) and the check
// byte, then the kind (1 the pill, 2 a child, 3 the third turn; none for
// the NPC service).
bool LooksRequest(Session &s, Request &r) {
  if (r.bytes.size() < 8)
    return true;
  const uint8_t body = Byte(r, 1), head = Byte(r, 2);
  const int kind = r.bytes.size() > 8 ? Byte(r, 8) : 0;
  s.Log("growth: looks head " + std::to_string(head) + " body " + std::to_string(body) + " kind " +
        std::to_string(kind));
  // A child's looks are the child's (its own messages); styles 0 are none.
  if (kind == 2 || body == 0 || head == 0)
    return true;
  if (kind == 1)
    s.Send(11, Item(kAppearancePill, 0, 0) + U8(1));
  s.Send(123, U8(230) + zu::Int5ToStr(head) + U8(231) + zu::Int5ToStr(body));
  return true;
}

} // namespace

DEVGATE_FEATURE(GrowthWindows) {
  OnRequest(145, LooksRequest);
  OnFirstSceneReady(GrowthWindowsEntered);
  OnRequest(49, AllocationRequest);
  OnRequest(141, RebirthRequest);
  OnRequest(106, ForgetRequest);
}

} // namespace devgate
