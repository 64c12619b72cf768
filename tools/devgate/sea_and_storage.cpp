// Results of small actions, the headquarters, message 185 and the ships, each
// for the accounts whose name starts with its prefix:
// - "alms": a refused tool, a failed escort, the hunter licence, a fight mark
//   over the own character, an intimidation's goods, begging and alms
//   (messages 106, 107, 116, 126, 127, 178);
// - "hqboss": headquarters bids, the layout and the storage chest, whose
//   pieces are taken out through the bank's request 34 (message 180);
// - "antidote": the poison resistance starts and ends, and a trainee is
//   dismissed (message 185);
// - "sailor": a repair of 900 taels, the ship list, shots, and then a ship
//   invitation (message 186; a yes puts to sea on another's ship).
#include <algorithm>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Payload {
  std::string s;
  Payload &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  Payload &u16(int v) {
    zu::PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  Payload &i32(int32_t v) {
    zu::PutI32LE(s, v);
    return *this;
  }
  Payload &text(const std::string &t) {
    s += t;
    return *this;
  }
  Payload &shortText(const std::string &t) { return u8(static_cast<int>(t.size())).text(t); }
};

constexpr int32_t kCaptain = 20011;
constexpr int32_t kRepairCost = 900;

// Sends the messages one after another from `startMs`, 700 ms apart.
class Sequence {
public:
  Sequence(Session &s, uint32_t startMs) : s_(s), at_(startMs) {}
  void operator()(uint8_t id, const Payload &p) {
    s_.SendAfter(at_, id, p.s);
    at_ += 700;
  }

private:
  Session &s_;
  uint32_t at_;
};

void SmallActionResults(Session &s) {
  if (!Starts(s, "alms"))
    return;
  Sequence send(s, 2000);
  send(106, Payload().u16(45002).u16(5).u8(0).u8(2));
  send(107, Payload().u16(47001).u16(0).u8(0).u8(1));
  send(116, Payload().u8(1));
  send(126, Payload().i32(s.roleId));
  send(127, Payload().u8(1).u16(90).u16(80).u16(30001).u16(3).u8(0));
  send(178, Payload().u8(1).u16(85).u16(75).u16(30002).u16(1).u8(0).u16(30003).u16(2).u8(0));
  send(178, Payload().u8(3).u16(80).u16(70).u16(25).i32(1025));
  send(178, Payload().u8(5));
}

Payload Headquarters(int sub) { return Payload().u8(sub); }

// The chest's list as the server sends it: the pieces left, in records of
// item id, value, quality and count.
Payload ChestList(const StorageChest &chest) {
  Payload list = Headquarters(10).u8(0).u8(0);
  for (const StorageChest::Stored &item : chest.stored)
    list.u16(item.id).u16(item.value).u8(item.quality).u8(item.count);
  return list;
}

void HeadquartersMessages(Session &s) {
  if (!Starts(s, "hqboss"))
    return;
  Sequence send(s, 2000);
  // The standings of 白虎总坛 (headquarters 2): each bidder's name and its
  // bid of eight bytes.
  send(180, Headquarters(1).u8(2).shortText("白虎堂").i32(150000).i32(0).shortText("青龙会").i32(120000).i32(0));
  send(180, Headquarters(2).u8(2).u8(1).i32(150000).i32(0));
  send(180, Headquarters(3).u8(5).i32(90000).i32(0));
  send(180, Headquarters(8).u8(5).u8(10).u8(12).u8(6).u8(14).u8(12));
  StorageChest &chest = s.State<StorageChest>();
  chest.shown = true;
  send(180, ChestList(chest));
}

// Request 34 with direction 1 while the chest's list is shown: the pieces
// come out of the chest into the bag (119), the withdrawal is confirmed and
// the list comes again with what is left (an empty list closes it).
bool ChestTake(Session &s, Request &r) {
  StorageChest &chest = s.State<StorageChest>();
  if (Byte(r, 1) != 1 || !chest.shown)
    return false;
  const uint16_t id = Word(r, 2), value = Word(r, 4), wanted = Word(r, 7);
  const uint8_t quality = Byte(r, 6);
  for (auto it = chest.stored.begin(); it != chest.stored.end(); ++it) {
    if (it->id != id || it->value != value || it->quality != quality)
      continue;
    const uint8_t taken = static_cast<uint8_t>(std::min<uint16_t>(wanted, it->count));
    if (taken == 0)
      return true;
    s.Log("headquarters: " + std::to_string(taken) + " of " + std::to_string(id) + " taken from the chest");
    s.Send(119, Payload().u16(id).u16(value).u8(quality).u8(taken).s);
    it->count = static_cast<uint8_t>(it->count - taken);
    if (it->count == 0)
      chest.stored.erase(it);
    s.Send(180, Headquarters(12).s);
    s.Send(180, ChestList(chest).s);
    return true;
  }
  return true;
}

void Message185(Session &s) {
  if (!Starts(s, "antidote"))
    return;
  Sequence send(s, 2000);
  send(185, Payload().u8(45).u8(0).u8(1));
  send(185, Payload().u8(45).u8(3).u8(1));
  send(185, Payload().u8(45).u8(0).u8(2));
  send(185, Payload().u8(47).i32(kCaptain).u8(2));
}

void ShipMessages(Session &s) {
  if (!Starts(s, "sailor"))
    return;
  Sequence send(s, 2000);
  // The repair answer carries the money left after it: the client shows the
  // difference as the cost.
  int64_t &money = s.State<SampleMoney>().money;
  money -= kRepairCost;
  send(186, Payload().u8(42).i32(static_cast<int32_t>(money)));
  send(186, Payload().u8(100).text(std::string(14, '\0')));
  // The ships of the sea lie far out at sea, never in the view of the town
  // where the character stands.
  send(186, Payload()
                .u8(60)
                .i32(kCaptain)
                .u8(1)
                .shortText("飞鱼")
                .u16(1)
                .u16(2)
                .u16(6400)
                .u16(4800)
                .i32(kCaptain + 1)
                .u8(2)
                .shortText("海燕")
                .u16(3)
                .u16(4)
                .u16(6600)
                .u16(4800));
  send(186, Payload().u8(52).u16(5).u16(30420).u16(30340).i32(0).u8(1).u8(0));
  send(186, Payload().u8(103).u8(1));
  // The captain of 飞鱼 invites the sailor aboard last, once the list has
  // come: a yes takes him to the sea (ship_panel.cpp). He is made known
  // first, or the question would lack the inviter's name.
  Payload captain;
  captain.s = KnownPlayer(kCaptain, "船长");
  send(64, captain);
  send(186, Payload().u8(17).i32(kCaptain).text("飞鱼"));
}

} // namespace

DEVGATE_FEATURE(SeaAndStorage) {
  OnWorldEntered(SmallActionResults);
  OnWorldEntered(HeadquartersMessages);
  OnRequest(34, ChestTake);
  OnWorldEntered(Message185);
  OnWorldEntered(ShipMessages);
}

} // namespace devgate
