// The pet's backpack and the published confession letters, for the accounts
// whose name starts with "courier": after the world entry the pet backpack
// arrives (183/35: a pet food and the pet backpack 58205), then the two
// published confession letters of the matchmaker (189/63/1), the second
// one addressed to the own character and not yet answered.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

bool CourierAccount(const Session &s) { return Starts(s, "courier"); }

std::string CourierEntry(uint16_t itemId, uint16_t value) {
  std::string e;
  zu::PutU16LE(e, itemId);
  zu::PutU16LE(e, value);
  e.append(11, '\0');
  return e;
}

// A length byte and the text, padded with zeros to `width` bytes.
std::string CourierText(const std::string &t, std::size_t width) {
  std::string out(1, static_cast<char>(t.size()));
  out += t;
  out.append(width - t.size(), '\0');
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

void OnCourierArrival(Session &s) {
  if (!CourierAccount(s))
    return;
  s.Send(183, "\x23" + CourierEntry(54001, 3) + CourierEntry(58205, 1));
  std::string letters{'\x3F', '\x01'};
  letters += CourierLetter(12, 20031, "萧峰", "塞外牛羊空许约", "阿朱", "此生不负");
  letters += CourierLetter(7, 20032, "段誉", "神仙姐姐", s.roleName, "");
  s.Send(189, letters);
  s.Log("courier sent the backpack and the letters");
}

} // namespace

DEVGATE_FEATURE(CourierFeature) { OnFirstSceneReady(OnCourierArrival); }

} // namespace devgate
