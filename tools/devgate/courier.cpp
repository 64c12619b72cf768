// The published confession letters, for the accounts whose name starts
// with "courier" (whose pet backpack the pets feature fills): after
// the world entry the two published confession letters of the matchmaker
// arrive (189/63/1), the second one addressed to the own character and not
// yet answered. The matchmaker's board asks for the ranking (49/170/1) and
// for the list (49/170/3) and gets the letters again (189/63/1) and the list
// of their confessors (189/63/2); a cheer (49/170/5), the deletion of the
// own letter (49/170/4) and the notice of a letter posted or answered
// (49/170/2) are logged. The second letter also waits in the mailbox (mail.cpp),
// where the mail bird leads, so that it is answered from the reading window.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

bool CourierAccount(const Session &s) { return Starts(s, "courier"); }

// A length byte and the text, cut or padded with zeros to `width` bytes (a
// role name may be longer than a field's room).
std::string CourierText(const std::string &t, std::size_t width) {
  const std::string cut = t.substr(0, width);
  std::string out(1, static_cast<char>(cut.size()));
  out += cut;
  out.append(width - cut.size(), '\0');
  return out;
}

// A published letter: popularity, confessor's id and name, the content,
// the addressee, the reply and the title (563 bytes).
std::string CourierLetter(int32_t popularity, int32_t id, const std::string &from, const std::string &content,
                          const std::string &to, const std::string &reply) {
  std::string r;
  zu::PutI32LE(r, popularity);
  zu::PutI32LE(r, id);
  r += CourierText(from, 8);
  r += CourierText(content, 254);
  r += CourierText(to, 8);
  r += CourierText(reply, 250);
  r += CourierText("情人节告白信", 30);
  return r;
}

std::string CourierLetters(const Session &s) {
  std::string letters{'\x3F', '\x01'};
  letters += CourierLetter(12, 20031, "萧峰", "塞外牛羊空许约", "阿朱", "此生不负");
  letters += CourierLetter(7, 20032, "段誉", "神仙姐姐", s.roleName, "");
  return letters;
}

// A confessor of the list: id, name, addressee and popularity (28 bytes).
std::string CourierListEntry(int32_t id, const std::string &from, const std::string &to, uint16_t popularity) {
  std::string r;
  zu::PutI32LE(r, id);
  r += CourierText(from, 12);
  r += CourierText(to, 8);
  zu::PutU16LE(r, popularity);
  return r;
}

void OnCourierArrival(Session &s) {
  if (!CourierAccount(s))
    return;
  s.Send(189, CourierLetters(s));
  s.Log("courier sent the letters");
}

bool CourierBoard(Session &s, Request &r) {
  if (!CourierAccount(s) || r.sub != 170)
    return false;
  switch (Byte(r, 2)) {
  case 1:
    s.Send(189, CourierLetters(s));
    s.Log("courier: the confession ranking");
    return true;
  case 3: {
    std::string list{'\x3F', '\x02'};
    list += CourierListEntry(20031, "萧峰", "阿朱", 12);
    list += CourierListEntry(20032, "段誉", s.roleName, 7);
    s.Send(189, list);
    s.Log("courier: the confession list");
    return true;
  }
  case 2:
    // A letter posted (1) or answered without a recorded reply (2), told
    // before the mail itself goes out.
    s.Log(Byte(r, 3) == 2 ? "courier: confession answered" : "courier: confession posted");
    return true;
  case 4:
    s.Log("courier: own confession deleted");
    return true;
  case 5:
    s.Log("courier: cheered " + std::to_string(r.bytes.size() >= 7 ? zu::GetU32LE(r.bytes.data() + 3) : 0));
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(CourierFeature) {
  OnFirstSceneReady(OnCourierArrival);
  OnRequest(49, CourierBoard);
}

} // namespace devgate
