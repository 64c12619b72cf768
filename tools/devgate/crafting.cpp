// The crafting sample, for the accounts whose name starts with "crafter":
// once the scene stands the character carries a tailoring kit (45006), four
// silk threads (44007) and six cloths (44156), and knows tailoring at level
// 20 with spirit to spare. Each craft request (27) is noted with its record
// number and answered as the server would for the sample's cloth cap
// (25001, one thread and two cloths): the materials are used up (11), the
// cap is added (36) and the success line shows (26/104).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kKit = 45006, kThread = 44007, kCloth = 44156, kCap = 25001;

bool IsCrafter(const Session &s) { return s.account.rfind("crafter", 0) == 0; }

// A value of the attribute messages: a sign byte (0: signed) and 32 bits.
std::string CraftValue(int32_t value) {
  std::string p(1, '\0');
  zu::PutI32LE(p, value);
  return p;
}

void GiveCrafterKit(Session &s) {
  if (!IsCrafter(s))
    return;
  std::string items(9, '\0');
  items += ItemRecord(kKit, 50, 60);
  for (int i = 0; i < 4; ++i)
    items += ItemRecord(kThread, 0, 0);
  for (int i = 0; i < 6; ++i)
    items += ItemRecord(kCloth, 0, 0);
  s.Send(36, items);
  // Spirit and its maximum, then tailoring (life skill 3) at level 20.
  s.Send(123, std::string(1, '\x19') + CraftValue(300) + std::string(1, '\x1A') + CraftValue(300));
  s.Send(118, std::string("\xBE\x03\x01", 3) + CraftValue(20));
  s.Log("crafting: kit ready");
}

// 27: record number, chosen item id, value, extra byte, then the sequence.
bool Craft(Session &s, Request &r) {
  if (!IsCrafter(s) || r.bytes.size() < 3)
    return false;
  const uint16_t record = zu::GetU16LE(r.bytes.data() + 1);
  s.Log("crafting: craft record " + std::to_string(record));
  s.Send(11, ItemRecord(kThread, 0, 0) + std::string(1, '\1'));
  s.Send(11, ItemRecord(kCloth, 0, 0) + std::string(1, '\2'));
  s.Send(36, std::string(9, '\0') + ItemRecord(kCap, 80, 0));
  s.Send(26, std::string(1, static_cast<char>(104)) + "合成成功");
  return true;
}

} // namespace

DEVGATE_FEATURE(Crafting) {
  OnSceneReadyAnswered(GiveCrafterKit);
  OnRequest(27, Craft);
}

} // namespace devgate
