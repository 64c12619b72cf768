// The own character's item requests answered as the server would: an equip
// (21) is worn (23), an unequip (22) empties the slot (24), a use (11)
// spends one of the item (11), or one of its uses where its quality counts
// them (11, then 36 with the quality one lower), told in a system line
// (20), unless a feature answers the use itself (item_use.h), and a drop
// (13) lays the item on the ground with the own character as its owner (13).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "mkdata/sample_items.h"

namespace devgate {

namespace {

std::string OwnId(const Session &s) {
  std::string p;
  zu::PutI32LE(p, s.roleId);
  return p;
}

// 21: slot, item id, value, quality.
bool Equip(Session &s, Request &r) {
  if (r.bytes.size() < 7)
    return false;
  std::string p = OwnId(s);
  p += static_cast<char>(Byte(r, 1));
  zu::PutU16LE(p, Word(r, 2));
  zu::PutU16LE(p, Word(r, 4));
  p += static_cast<char>(Byte(r, 6));
  s.SendAfter(100, 23, p);
  return true;
}

// 22: slot.
bool Unequip(Session &s, Request &r) {
  if (r.bytes.size() < 2)
    return false;
  s.Send(24, OwnId(s) + std::string(1, static_cast<char>(Byte(r, 1))));
  return true;
}

// Items whose quality byte counts the uses left (the pet merchant's call
// scroll shows it as its uses left).
bool CountsUsesInQuality(uint16_t id) { return id == 63036; }

// 11: item id, value, quality, ...
bool Use(Session &s, Request &r) {
  if (r.bytes.size() < 6)
    return false;
  const uint16_t id = Word(r, 1), value = Word(r, 3);
  const uint8_t quality = Byte(r, 5);
  std::string p;
  zu::PutU16LE(p, id);
  zu::PutU16LE(p, value);
  p += static_cast<char>(quality);
  p += '\1';
  s.SendAfter(100, 11, p);
  // The answer (11) takes away the piece that matches id, value and quality
  // exactly; an item with uses left comes back at once with one use fewer
  // (36), so the last use is the one that leaves nothing.
  if (CountsUsesInQuality(id) && quality > 1)
    s.SendAfter(100, 36, std::string(9, '\0') + Item(id, value, static_cast<uint8_t>(quality - 1)));
  // The server tells the player what was used, as a system line.
  s.SendAfter(100, 20, std::string("\x03") + "你用掉了一件" + SampleItemName(Word(r, 1)));
  return true;
}

// 11: the features' own uses first, then the plain one.
bool UseItem(Session &s, Request &r) {
  return SlotTicketUsed(s, r) || StallItemUsed(s, r) || PortableServiceUsed(s, r) || Use(s, r);
}

// 13: item id, value, quality, x, y.
bool Drop(Session &s, Request &r) {
  if (r.bytes.size() < 10)
    return false;
  s.Send(13, OwnId(s) + r.bytes.substr(1, 9));
  return true;
}

} // namespace

std::string SampleItemName(uint16_t id) {
  for (const zu::ItemRecordFields &f : zu::mkdata::kSampleItems)
    if (f.id == id)
      return f.name;
  return "物品";
}

DEVGATE_FEATURE(OwnItems) {
  OnRequest(21, Equip);
  OnRequest(22, Unequip);
  OnRequest(11, UseItem);
  OnRequest(13, Drop);
}

} // namespace devgate
