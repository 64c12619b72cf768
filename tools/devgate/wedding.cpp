// Marriage and weddings for the account "wedding", as the server would run
// them: a proposal from 青衫客 once the town stands; its answer (138/7)
// brings a second proposal, from 行者; the answer to that one brings the
// wedding hall's timetable (174/1) with one slot booked by 青衫客. A booking
// (138/2) succeeds (174/2), the couple's gifts (138/3) are set (174/3) and
// the couple receive their fifty invitation cards (36, the client's line
// "收到50封喜帖" tells of them), and the invitations sent (138/4) all arrive (174/4), after which the gateway
// hands the couple's own card to the client (174/10). Flowers (128) and
// lanterns (152/1) are written into the transcript.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kFirstSuitor = 20002, kSecondSuitor = 20001;
constexpr uint16_t kGiftA = 10001, kGiftB = 11001, kGiftC = 12001;
constexpr uint16_t kInvitationCard = 40386;
constexpr int kCardsPerWedding = 50;

struct WeddingState {
  int answers = 0;
  int32_t bookedAt = 0;
  bool cardsGiven = false;
  // The couple's gifts as their request carried them (three 5-byte
  // records): the card names what the couple chose, not the sample's own.
  std::string gifts;
};

bool IsWedding(const Session &s) { return s.account == "wedding"; }

// A name in its 17-byte field.
std::string NameField(const std::string &name) {
  return U8(static_cast<int>(name.size())) + name + std::string(16 - name.size(), '\0');
}

std::string Gifts() {
  std::string g;
  for (uint16_t id : {kGiftA, kGiftB, kGiftC})
    g += LeU16(id) + std::string(3, '\0');
  return g;
}

void Propose(Session &s) {
  // The suitor is named by the known players' records (64): the proposal
  // follows them, or its question would lack his name.
  if (IsWedding(s))
    s.AfterSent(64, [](Session &t) { t.Send(174, U8(5) + LeI32(kFirstSuitor)); });
}

std::string Timetable() {
  // Column 0 is the day of the world's clock; 青衫客 holds its second slot
  // of the third day.
  std::string t = U8(1) + LeI32(kSampleGameClock / 96 * 96);
  t += U8(2 * 4 + 2) + std::string(4, '\0') + NameField("青衫客") + Gifts();
  return t;
}

bool Marriage(Session &s, Request &r) {
  if (!IsWedding(s))
    return false;
  WeddingState &w = s.State<WeddingState>();
  switch (r.sub) {
  case 7: {
    const int32_t suitor = Long(r, 2);
    s.Log("wedding: answer " + std::to_string(suitor) + " " + std::to_string(Byte(r, 6)));
    if (++w.answers == 1)
      s.Send(174, U8(5) + LeI32(kSecondSuitor));
    else if (w.answers == 2)
      s.Send(174, Timetable());
    return true;
  }
  case 2:
    w.bookedAt = Long(r, 2);
    s.Log("wedding: booked " + std::to_string(w.bookedAt));
    s.Send(174, U8(2) + LeU16(1));
    return true;
  case 3:
  case 8:
    s.Log("wedding: gifts " + std::to_string(zu::GetU16LE(r.bytes.data() + 2)) + " " +
          std::to_string(r.bytes.size() >= 9 ? zu::GetU16LE(r.bytes.data() + 7) : 0) + " " +
          std::to_string(r.bytes.size() >= 14 ? zu::GetU16LE(r.bytes.data() + 12) : 0));
    w.gifts = r.bytes.substr(2, 15);
    w.gifts.resize(15, '\0');
    s.Send(174, U8(3) + U8(1));
    if (!w.cardsGiven) {
      // One 5-byte record (id, value, quality) per card, after the nine
      // bytes the client skips.
      std::string cards(9, '\0');
      for (int i = 0; i < kCardsPerWedding; ++i)
        cards += LeU16(kInvitationCard) + LeU16(0) + U8(0);
      s.Send(36, cards);
      w.cardsGiven = true;
    }
    return true;
  case 4: {
    std::string names;
    std::string list;
    for (std::size_t at = 2; at < r.bytes.size();) {
      const std::size_t n = Byte(r, at);
      if (at + 1 + n > r.bytes.size())
        break;
      names += " " + r.bytes.substr(at + 1, n);
      list += r.bytes.substr(at, 1 + n);
      at += 1 + n;
    }
    s.Log("wedding: invitations to" + names);
    s.Send(174, U8(4) + U8(1) + list);
    s.Send(174, U8(10) + LeI32(w.bookedAt) + NameField(s.roleName) + (w.gifts.empty() ? Gifts() : w.gifts));
    return true;
  }
  default:
    return false;
  }
}

bool Flower(Session &s, Request &r) {
  if (!IsWedding(s) || r.bytes.size() < 10)
    return false;
  s.Log("wedding: flower " + std::to_string(zu::GetU16LE(r.bytes.data() + 1)) + " to " + std::to_string(Long(r, 6)));
  return true;
}

bool Lantern(Session &s, Request &r) {
  if (!IsWedding(s) || r.sub != 1 || r.bytes.size() < 16)
    return false;
  s.Log("wedding: lantern " + std::to_string(zu::GetU16LE(r.bytes.data() + 6)) + " to " + std::to_string(Long(r, 2)) +
        " subject " + r.bytes.substr(8, 8));
  return true;
}

} // namespace

DEVGATE_FEATURE(Weddings) {
  OnFirstSceneReady(Propose);
  OnRequest(138, Marriage);
  OnRequest(128, Flower);
  OnRequest(152, Lantern);
}

} // namespace devgate
