// Self-made martial arts for the accounts whose name starts with "zichuang":
// the character enters seasoned enough for a first art (combat and world
// experience, fame, comprehension, learning points, the blade and inner
// force at level 60, a low blade art of level 70 equipped) and, once its
// scene stands, the server offers a creation (182/18). The steps that follow
// are answered as the server would: the self-challenge bout (48 of war kind
// 9, target 0) is won at once (182/7 1 1); an invitation (150/5) is taken by
// the partner (182/6), whose combined bout (48 of war kind 9 against him)
// is won too (182/7 2 1); the own reference (150/7) brings the partner's
// (182/8); the combined preview (150/8) shows on both sides (182/9); a
// finished general art (150/4) and a combined one (150/9) succeed (182/4,
// 182/10): the new art is recorded under the typed name (182/16), the role
// is given it (128) and it is learnt (182/15); a cancel (150/10) ends the
// creation (182/11).
#include <string>
#include <string_view>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "text/charset.h"
#include "text/gbk_cut.h"

namespace devgate {

namespace {

constexpr uint16_t kReferenceArt = 1205;     // the low blade art the character knows
constexpr uint16_t kPartnerReference = 2505; // what the partner takes
constexpr uint16_t kNewArt = 20001;

bool IsArtCreator(const Session &s) { return s.account.rfind("zichuang", 0) == 0; }

std::string ArtSub(uint8_t sub, const std::string &rest = std::string()) {
  return std::string(1, static_cast<char>(sub)) + rest;
}

// The record keeps the name as GBK of at most 14 bytes, whatever code set it
// came in.
std::string RecordName(std::string_view sent) { return zu::CutGbkText(TypedTextAsGbk(sent), 14); }

// The finished art: its record with the typed name (category, the four
// lights and the sound as chosen), the role given it, and its first level.
void GiveNewArt(Session &s, uint8_t category, std::string_view lightsAndSound, std::string_view name) {
  const std::string shown = RecordName(name);
  s.Send(182, ArtSub(16, U16(kNewArt) + static_cast<char>(category) + '\0' + std::string(lightsAndSound) + shown));
  s.Send(128, U16(kNewArt) + U16(1) + I32(0));
  s.Send(182, ArtSub(15, U16(kNewArt) + U16(1)));
  s.Log("selfmade: art " + std::to_string(kNewArt) + " given, named " + Hex(shown));
}

struct ArtCreation {
  int32_t partner = 0;
};

void SeasonCreator(Session &s, std::string &block) {
  if (!IsArtCreator(s) || block.size() < 300)
    return;
  zu::SetU16LE(&block[32], 65200);          // learning points
  zu::SetU32LE(&block[42], 5000000);        // combat experience
  block[26] = 45;                           // comprehension
  zu::SetU32LE(&block[91], 2000);           // fame
  zu::SetU32LE(&block[156], 2000);          // world experience
  zu::SetU16LE(&block[183], kReferenceArt); // the blade slot's equipped art
  zu::SetU16LE(&block[213], 60);            // basic blade
  zu::SetU16LE(&block[213 + 6 * 5], 60);    // basic inner force
}

void OfferCreation(Session &s) {
  if (!IsArtCreator(s))
    return;
  std::string table = U16(kReferenceArt) + U16(70);
  zu::PutI32LE(table, 100);
  s.Send(170, table);
  s.Send(182, ArtSub(18, std::string(1, '\0')));
  s.Log("selfmade: creation offered");
}

// 48: target i32, a byte, five option bytes (the third the war kind).
bool CreationBout(Session &s, Request &r) {
  if (!IsArtCreator(s) || r.bytes.size() < 11 || static_cast<uint8_t>(r.bytes[8]) != 9)
    return false;
  const int32_t target = static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data()) + 1));
  if (target == 0) {
    s.Log("selfmade: self-challenge won");
    s.Send(182, ArtSub(7, "\x01\x01"));
  } else {
    s.Log("selfmade: combined bout won against " + std::to_string(target));
    s.Send(182, ArtSub(7, std::string("\x02\x01", 2) + I32(s.roleId) + I32(target)));
  }
  s.Send(182, ArtSub(17));
  return true;
}

bool CreationStep(Session &s, Request &r) {
  if (!IsArtCreator(s) || r.bytes.size() < 2)
    return false;
  const uint8_t sub = static_cast<uint8_t>(r.bytes[1]);
  const std::string data = r.bytes.substr(2);
  s.Log("selfmade: 150/" + std::to_string(sub) + " " + Hex(data));
  ArtCreation &c = s.State<ArtCreation>();
  switch (sub) {
  case 5: // the partner accepts
    if (data.size() >= 4) {
      c.partner = static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(data.data())));
      s.Send(182, ArtSub(6, I32(c.partner) + '\x01'));
    }
    break;
  case 7: // the partner's reference comes back
    s.Send(182, ArtSub(8, U16(kPartnerReference)));
    break;
  case 8: // the preview on both sides
    if (data.size() >= 9)
      s.Send(182, ArtSub(9, I32(s.roleId) + I32(c.partner) + data.substr(4, 5)));
    break;
  case 4: // reference u16, category, four lights, the sound, the name
    if (data.size() >= 8)
      GiveNewArt(s, static_cast<uint8_t>(data[2]), std::string_view(data).substr(3, 5),
                 std::string_view(data).substr(8));
    s.Send(182, ArtSub(4, std::string(1, '\x01')));
    break;
  case 9: // both references, then as for a general art
    if (data.size() >= 10)
      GiveNewArt(s, static_cast<uint8_t>(data[4]), std::string_view(data).substr(5, 5),
                 std::string_view(data).substr(10));
    s.Send(182, ArtSub(10, std::string(1, '\x01')));
    break;
  case 10:
    s.Send(182, ArtSub(11, std::string(1, '\x01')));
    break;
  default:
    break;
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(SelfMadeArts) {
  OnRoleBlock(SeasonCreator);
  OnSceneReadyAnswered(OfferCreation);
  OnRequest(48, CreationBout);
  OnRequest(150, CreationStep);
}

} // namespace devgate
