// The choice lists that items and the materials keeper open, for the
// accounts whose name starts with "choicer": once the town stands
// "choicer1" gets a training dummy, "choicer3" the two crystal hammers with
// attribute crystals and materials to store, any other "choicer" account
// the pet merchant's call scroll with three calls left; all get their two
// guardian gods (activity message 169, sub-code 183).
//
// "choicer3" plays the server behind the lists: the materials box
// (原料储藏箱) of the town's materials keeper stores materials (49/106 with
// 0, item, count) and lists the stored ones on a claim (49/105) in the
// prize box (169/175), from which they are taken back (49/106 with 1, item,
// count); a hammer (37136) strikes a crystal into the next of the eleven
// (49/125), the other (37137) into the one chosen (49/126). The hammer
// itself goes with its use (11), as every used piece does (own_items.cpp).
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/attribute_crystals.h"

namespace devgate {

namespace {

bool Choicer(const Session &s) { return s.account.rfind("choicer", 0) == 0; }
// The number of a "choicer" account: the client pads it with zeros
// ("choicer3" logs in as "choicer00000003").
int ChoicerNumber(const Session &s) {
  const std::size_t digits = s.account.find_last_not_of("0123456789") + 1;
  return Choicer(s) && digits < s.account.size() ? std::atoi(s.account.c_str() + digits) : 0;
}
bool CrystalsAndMaterials(const Session &s) { return ChoicerNumber(s) == 3; }

// A god record: kind, level, six effect points, experience, devotion, free
// points, flowers, the enshrining time and the possession.
std::string God(uint8_t kind, uint8_t flowers, double enshrined) {
  std::string r(24, '\0');
  r[0] = static_cast<char>(kind);
  r[1] = 3;
  r[11] = static_cast<char>(flowers);
  std::memcpy(r.data() + 12, &enshrined, 8);
  return r;
}

constexpr uint16_t kStrikingHammer = 37136, kChoosingHammer = 37137;
constexpr uint16_t kLastAttributeCrystal = zu::mkdata::kFirstAttributeCrystal + zu::mkdata::kAttributeCrystalCount - 1;

bool IsCrystal(uint16_t id) { return id >= zu::mkdata::kFirstAttributeCrystal && id <= kLastAttributeCrystal; }
// What the materials box takes: the materials the client lists to store.
bool IsStorable(uint16_t id) { return (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000); }

std::string NameOf(uint16_t id) {
  return IsCrystal(id) ? zu::mkdata::kAttributeCrystalNames[id - zu::mkdata::kFirstAttributeCrystal]
                       : SampleItemName(id);
}

void Line(Session &s, const std::string &text) { s.Send(20, Notice(3, text)); }

// The materials box of the session's character: item id to the count
// stored. It starts with two pieces of fine timber, so that a claim shows
// something before the first deposit.
struct MaterialsBox {
  std::map<uint16_t, uint16_t> stored{{41102, 2}};
};

// 169/175: the stored materials as (item, count) pairs, which open the
// prize box; 169/176 closes it once nothing is left.
void SendStored(Session &s, bool closeWhenEmpty) {
  std::string list = U8(175);
  for (const auto &[id, count] : s.State<MaterialsBox>().stored)
    if (count > 0)
      list += U16(id) + U16(count);
  if (list.size() > 1)
    s.Send(169, list);
  else if (closeWhenEmpty)
    s.Send(169, U8(176));
  else
    Line(s, "原料储藏箱内没有原料");
}

void Start(Session &s) {
  if (!Choicer(s))
    return;
  if (CrystalsAndMaterials(s)) {
    for (const auto &[id, count] : {std::pair<uint16_t, int>{kStrikingHammer, 2},
                                    {kChoosingHammer, 2},
                                    {41101, 5},
                                    {41102, 3},
                                    {63601, 2},
                                    {44080, 3},
                                    {44076, 1}})
      GiveCarried(s, id, count);
  } else {
    const bool dummy = ChoicerNumber(s) == 1;
    // The scroll counts its calls in the quality.
    s.Send(36, std::string(9, '\0') + (dummy ? Item(58521, 0, 0) : Item(63036, 0, 3)));
  }
  s.Send(169, std::string(1, static_cast<char>(183)) + God(1, 4, 0) + God(4, 0, 46000.5));
}

// 49/105, 49/106, 49/125 and 49/126 of "choicer3".
bool BoxAndCrystals(Session &s, Request &r) {
  if (!CrystalsAndMaterials(s))
    return false;
  MaterialsBox &box = s.State<MaterialsBox>();
  switch (r.sub) {
  case 105:
    s.Log("materials box: claim list");
    SendStored(s, false);
    return true;
  case 106: {
    const uint8_t mode = Byte(r, 2);
    const uint16_t id = Word(r, 3), count = Word(r, 5);
    if (mode == 0) {
      if (!IsStorable(id) || count == 0 || CountCarried(s, id) < count) {
        s.Log("materials box: cannot store " + std::to_string(count) + " of " + std::to_string(id));
        Line(s, "身上没有这么多" + NameOf(id));
        return true;
      }
      TakeCarried(s, id, count);
      box.stored[id] = static_cast<uint16_t>(box.stored[id] + count);
      s.Log("materials box: stored " + std::to_string(count) + " of " + std::to_string(id));
      Line(s, "存入原料储藏箱: " + NameOf(id) + " x" + std::to_string(count));
      return true;
    }
    if (mode != 1)
      return false;
    const auto it = box.stored.find(id);
    if (it == box.stored.end() || count == 0 || count > it->second) {
      s.Log("materials box: cannot claim " + std::to_string(count) + " of " + std::to_string(id));
      return true;
    }
    it->second = static_cast<uint16_t>(it->second - count);
    GiveCarried(s, id, count);
    s.Log("materials box: claimed " + std::to_string(count) + " of " + std::to_string(id));
    Line(s, "从原料储藏箱领取: " + NameOf(id) + " x" + std::to_string(count));
    SendStored(s, true);
    return true;
  }
  case 125:
  case 126: {
    const uint16_t crystal = Word(r, 2);
    // The striking hammer gives the next of the eleven crystals (the last
    // the first), the choosing one the crystal picked.
    const uint16_t into = r.sub == 126                       ? Word(r, 4)
                          : crystal == kLastAttributeCrystal ? zu::mkdata::kFirstAttributeCrystal
                                                             : static_cast<uint16_t>(crystal + 1);
    if (!IsCrystal(crystal) || !IsCrystal(into) || TakeCarried(s, crystal, 1) != 1) {
      s.Log("crystal: nothing to strike " + std::to_string(crystal));
      Line(s, "身上没有" + NameOf(crystal));
      return true;
    }
    GiveCarried(s, into, 1);
    s.Log("crystal: struck " + std::to_string(crystal) + " into " + std::to_string(into));
    Line(s, "敲打" + NameOf(crystal) + "，得到" + NameOf(into));
    return true;
  }
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(ChoiceLists) {
  OnFirstSceneReady(Start);
  OnRequest(49, BoxAndCrystals);
}

} // namespace devgate
