// The book services and weapon making, for the accounts whose name starts
// with "binder": once the scene stands the character carries the binding
// book (48024), twenty fragments (56001..56020) and the smith's materials
// (two refined crystals 44025, three charms 44015, five irons 44170), and
// has played long enough for the smith. A binding (163/19) takes the
// fragments and gives the book it names. The weapon smith's class (49/0x35,
// class 1-6) uses the materials up (11) and gives the raised weapon of
// that class (36: 15901-15906), told on the system line (20/3).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

bool IsBinder(const Session &s) { return Starts(s, "binder"); }

void GiveBinderGoods(Session &s) {
  if (!IsBinder(s))
    return;
  std::string items(9, '\0');
  items += ItemRecord(48024);
  for (uint16_t id = 56001; id <= 56020; ++id)
    items += ItemRecord(id);
  for (int i = 0; i < 2; ++i)
    items += ItemRecord(44025);
  for (int i = 0; i < 3; ++i)
    items += ItemRecord(44015);
  for (int i = 0; i < 5; ++i)
    items += ItemRecord(44170);
  s.Send(36, items);
  // Twenty-five hours of play: the weapon smith serves only such players.
  std::string clock;
  zu::PutI32LE(clock, kSampleGameClock);
  zu::PutI32LE(clock, 1200);
  // After the scene's own clock message, which carries the usual time.
  s.AfterSent(51, [clock](Session &t) {
    t.Send(51, clock);
    t.Log("books: goods ready");
  });
}

// 163/19: book kind (byte), book id (32-bit).
bool AnswerBinding(Session &s, Request &r) {
  if (!IsBinder(s) || r.sub != 19 || r.bytes.size() < 7)
    return false;
  const uint8_t kind = Byte(r, 2);
  const uint32_t book = zu::GetU32LE(r.bytes.data() + 3);
  s.Log("books: bind " + std::to_string(kind) + " " + std::to_string(book));
  for (uint16_t id = 56001; id <= 56020; ++id)
    s.Send(11, ItemRecord(id) + U8(1));
  s.Send(36, std::string(9, '\0') + ItemRecord(static_cast<uint16_t>(book)));
  return true;
}

// 49/0x35: the weapon class (byte, 1-6).
bool AnswerWeaponClass(Session &s, Request &r) {
  if (!IsBinder(s) || Byte(r, 1) != 0x35)
    return false;
  const uint8_t kind = Byte(r, 2);
  if (kind < 1 || kind > 6) {
    s.Log("books: weapon class " + std::to_string(kind) + " refused");
    return true;
  }
  static const char *const kClasses[] = {"爪", "刀", "枪", "剑", "鞭", "棍"};
  s.Log("books: weapon class " + std::to_string(kind));
  s.Send(11, ItemRecord(44025) + U8(2));
  s.Send(11, ItemRecord(44015) + U8(3));
  s.Send(11, ItemRecord(44170) + U8(5));
  // A raised weapon's value is the key of its attribute record (the sample
  // sends none): one key per class, never 0, which an empty record holds,
  // nor 1 (see Item).
  s.Send(36, std::string(9, '\0') + U16(static_cast<uint16_t>(15900 + kind)) + U16(static_cast<uint16_t>(1 + kind)) +
                 U8(0));
  s.Send(20, U8(3) + std::string("打造成一把养成") + kClasses[kind - 1]);
  return true;
}

} // namespace

DEVGATE_FEATURE(Books) {
  OnSceneReadyAnswered(GiveBinderGoods);
  OnRequest(163, AnswerBinding);
  OnRequest(49, AnswerWeaponClass);
}

} // namespace devgate
