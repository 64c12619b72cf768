// The artisan's day: accounts whose name starts with "artisan" are given
// five sticks of incense (36) once the town and its people stand, then a
// passer-by asks to become the artisan's apprentice (185/16; the answer,
// 153/16, is noted), the artisan is authorised in a resource area (189/3),
// his alchemy stove reports its state (189/34), the incense is in use
// (188/55), his owl finds three sticks and later flies away (188/56,
// 188/60), and three sticks go into his portable stall (189/22).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kArtisanIncense = 44091;
// The traveller who walks the town square asks to be taught.
constexpr int32_t kArtisanApprentice = 20001;

bool Artisan(const Session &s) { return Starts(s, "artisan"); }

// Item, value, quality byte and a count.
std::string ArtisanGoods(uint16_t count) { return LeU16(kArtisanIncense) + LeU16(0) + U8(0) + LeU16(count); }

void ArtisanDay(Session &s) {
  if (!Artisan(s))
    return;
  // The first nine bytes are not read, then one (item, value, quality) per
  // bag entry.
  std::string incense(9, '\0');
  for (int i = 0; i < 5; ++i)
    incense += LeU16(kArtisanIncense) + LeU16(0) + U8(0);
  // The apprentice asks once the square's people (the traveller among
  // them) are known.
  s.AfterSent(2, [incense](Session &t) {
    t.Send(36, incense);
    t.Send(185, U8(16) + LeI32(kArtisanApprentice));
    t.Send(189, U8(3) + LeI32(t.roleId) + U8(1) + LeU16(7));
    t.Send(189, U8(34) + U8(2) + LeU16(12) + LeI32(10));
    t.Send(188, U8(55) + LeU16(kArtisanIncense));
    t.Send(188, U8(56) + ArtisanGoods(3));
    t.Send(188, U8(60));
    t.Send(189, U8(22) + ArtisanGoods(3));
  });
}

bool ArtisanAnswer(Session &s, Request &r) {
  if (!Artisan(s) || r.sub != 16 || r.bytes.size() < 7)
    return false;
  const int32_t inviter = static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)));
  s.Log("apprentice answer: " + std::to_string(inviter) + (Byte(r, 6) == 1 ? " accepted" : " refused"));
  return true;
}

} // namespace

DEVGATE_FEATURE(Artisans) {
  OnFirstSceneReady(ArtisanDay);
  OnRequest(153, ArtisanAnswer);
}

} // namespace devgate
