// The item feature windows. A "jeweller" account gets the sample gem that
// takes stones (level 3, for a second socket) and two stones; a strengthening
// (request 159 "8") succeeds one level up (169/210), or, on the top level's
// way, breaks the piece on every fourth try. It also carries a sword with one
// socket (value word 4, the key of its socket record, sent with 169/209) and
// the gem for a first socket: an inlay (159 "7") of the gem into the free
// socket takes both out of the bag (11), sends the socket record with the gem
// in it (169/209) and gives the sword back (190/50) with the value word that
// names the gem in its first socket (gem number 13 in bits 12-15, which the
// tooltip reads as 攻加30) and keys that record; any other pair is
// refused with a numbered notice (93/5, 140). The gateway then asks for a
// verification code (189/64/1, code number row 1 column 2) and judges the
// answer (49/171/2) with its verdict (189/64/2); it confirms a zodiac pick
// (49/192/1 -> 169/209/1) and answers a request for the draw (49/192/2) with
// the sign of the dragon (169/209/2). A "zodiac" account is marked a winner
// (169/209/3) and sees the draw once the town stands.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kStrengthenGem = 61811;
constexpr uint16_t kSocketSword = 34481, kSwordSockets = 4, kGem = 61812;
constexpr uint16_t kInlaidSword = (13 << 12) | kSwordSockets;
constexpr uint16_t kCodeNumber = 0x0102;
constexpr uint8_t kDrawnSign = 5;

struct JewellerState {
  int strengthenings = 0;
  uint16_t firstSocket = 0; // the gem in the sword's socket, 0 free
};

bool Jeweller(const Session &s) { return s.account.rfind("jeweller", 0) == 0 || s.account.rfind("zodiac", 0) == 0; }

// The sword's socket record (47 bytes): its key, the socket count at 5,
// the first socket's gem at 10.
std::string SwordSockets(uint16_t key, uint16_t firstSocket) {
  std::string r(47, '\0');
  zu::SetU16LE(&r[0], key);
  r[5] = 1;
  zu::SetU16LE(&r[10], firstSocket);
  return r;
}

void Welcome(Session &s) {
  if (s.account.rfind("jeweller", 0) != 0)
    return;
  s.Log("jeweller: gem and stones");
  s.Send(36, std::string(9, '\0') + ItemRecord(kStrengthenGem, 3) + ItemRecord(44120, 1) + ItemRecord(44119, 1) +
                 ItemRecord(kSocketSword, kSwordSockets) + ItemRecord(kGem, 1));
  s.Send(169, U8(209) + SwordSockets(kSwordSockets, 0));
  std::string code = Bytes({64, 1});
  zu::PutU16LE(code, kCodeNumber);
  s.Send(189, code);
}

// A "zodiac" account sees a draw of the dragon once the town stands, and has won.
void Draw(Session &s) {
  if (s.account.rfind("zodiac", 0) != 0)
    return;
  s.Log("zodiac draw");
  s.Send(169, Bytes({209, 3}));
  s.Send(169, Bytes({209, 2, kDrawnSign}));
}

// 159 "8": gem id, level, extra, stone id, value, extra.
bool Strengthen(Session &s, Request &r) {
  if (!Jeweller(s) || Byte(r, 1) != '8' || r.bytes.size() < 12)
    return false;
  JewellerState &st = s.State<JewellerState>();
  ++st.strengthenings;
  const uint16_t level = Word(r, 4);
  s.Log("strengthen " + std::to_string(Word(r, 2)) + " at " + std::to_string(level) + " with " +
        std::to_string(Word(r, 7)));
  const bool broken = st.strengthenings % 4 == 0;
  s.Send(169, Bytes({210, broken ? 0 : 1, broken ? 0 : level + 1}));
  return true;
}

// One piece of an item out of the bag: id, value, extra and the count.
std::string UsedUp(uint16_t id, uint16_t value, uint8_t extra) { return U16(id) + U16(value) + U8(extra) + U8(1); }

// 159 "7": equipment id, value word, extra, gem id, value, extra.
bool Inlay(Session &s, Request &r) {
  if (!Jeweller(s) || Byte(r, 1) != '7' || r.bytes.size() < 12)
    return false;
  JewellerState &st = s.State<JewellerState>();
  const uint16_t equipment = Word(r, 2), value = Word(r, 4), gem = Word(r, 7), gemValue = Word(r, 9);
  const uint8_t extra = Byte(r, 6), gemExtra = Byte(r, 11);
  s.Log("inlay " + std::to_string(gem) + " into " + std::to_string(equipment) + " of " + std::to_string(value));
  if (equipment != kSocketSword || value != kSwordSockets || gem != kGem || st.firstSocket != 0) {
    s.Send(93, U8(5) + U16(140) + U8(0));
    return true;
  }
  st.firstSocket = gem;
  s.Send(11, UsedUp(equipment, value, extra));
  s.Send(11, UsedUp(gem, gemValue, gemExtra));
  s.Send(169, U8(209) + SwordSockets(kInlaidSword, gem));
  s.Send(190, U8(50) + U16(equipment) + U16(kInlaidSword) + U8(extra));
  return true;
}

// 49: 171 2 and the code; 192 1 and the sign; 192 2.
bool CodeAndZodiac(Session &s, Request &r) {
  if (!Jeweller(s))
    return false;
  if (Byte(r, 1) == 171 && Byte(r, 2) == 2) {
    s.Log("code answered");
    s.Send(189, Bytes({64, 2, 1}));
    return true;
  }
  if (Byte(r, 1) == 192 && Byte(r, 2) == 1) {
    s.Log("zodiac pick " + std::to_string(Byte(r, 3)));
    s.Send(169, Bytes({209, 1, Byte(r, 3)}));
    return true;
  }
  if (Byte(r, 1) == 192 && Byte(r, 2) == 2) {
    s.Send(169, Bytes({209, 2, kDrawnSign}));
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(JewellerAndZodiac) {
  OnFirstSceneReady(Welcome);
  OnFirstSceneReady(Draw);
  OnRequest(159, Strengthen);
  OnRequest(159, Inlay);
  OnRequest(49, CodeAndZodiac);
}

} // namespace devgate
