#include "mkdata/mercenary_merchant.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum MercenaryTextId : uint32_t { kMercAsks = 1411, kMercHire, kMercTakeBack, kMercLeave };

// The hire list: an NPC command of the second set (effect kind 27), its
// command number and argument.
std::string MercenaryHireCommand() {
  std::string s(1, '\x1B');
  PutI32LE(s, 1);
  PutI32LE(s, 0);
  return s;
}

// Taking a mercenary back: an NPC command of the first set (effect kind 19).
std::string MercenaryTakeBackCommand() {
  std::string s(1, '\x13');
  PutI32LE(s, 24);
  return s;
}

} // namespace

void AddMercenaryMerchant(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(
      test::ScriptBuilder::Menu(kMercAsks, {{kMercHire, event + 1}, {kMercTakeBack, event + 2}, {kMercLeave, -1}}));
  script.Event({}, {effect + 1});
  script.Effect(MercenaryHireCommand());
  script.Event({}, {effect + 2});
  script.Effect(MercenaryTakeBackCommand());
  uint16_t slot = 0;
  for (const test::ObjectSpec &o : objects)
    slot = std::max<uint16_t>(slot, static_cast<uint16_t>(o.slot + 1));
  objects.push_back(test::Object(slot, kMercenaryMerchantX, kMercenaryMerchantY, 2, 2, 48, 64, {event}, "佣兵商人"));
}

void AddMercenaryMerchantTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kMercAsks, "行走江湖，带几个帮手才放心。客官要雇用佣兵吗？"},
                             {kMercHire, "雇用佣兵"},
                             {kMercTakeBack, "领取佣兵"},
                             {kMercLeave, "随便看看"}});
}

} // namespace zu::mkdata
