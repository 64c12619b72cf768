/*
 * Builds the merchant's dialogue as three linked events with one effect each, and supplies its
 * words separately; the two functions meet only in the shared text ids.
 */
#include "mkdata/mercenary_merchant.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

// The ids run from 1411 to 1414; one inserted midway renumbers those after it.
enum MercenaryTextId : uint32_t { kMercAsks = 1411, kMercHire, kMercTakeBack, kMercLeave };

} // namespace

void AddMercenaryMerchant(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // Read before anything is added: with 10 events present, the menu is event 10 and its answers
  // lead to 11 and 12, so the additions below must keep their order.
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(
      test::ScriptBuilder::Menu(kMercAsks, {{kMercHire, event + 1}, {kMercTakeBack, event + 2}, {kMercLeave, -1}}));
  script.Event({}, {effect + 1});
  // The hire list: the second set's command 1.
  script.Effect(test::ScriptBuilder::SecondSetCommand(1, 0));
  // Taking a mercenary back: the NPC command 24.
  script.Event({}, {effect + 2});
  script.Effect(test::ScriptBuilder::FirstSetCommand(24));
  objects.push_back(test::Object(test::NextSlot(objects), kMercenaryMerchantX, kMercenaryMerchantY, 2, 2, 48, 64,
                                 {event}, "佣兵商人"));
}

void AddMercenaryMerchantTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kMercAsks, "行走江湖，带几个帮手才放心。客官要雇用佣兵吗？"},
                             {kMercHire, "雇用佣兵"},
                             {kMercTakeBack, "领取佣兵"},
                             {kMercLeave, "随便看看"}});
}

} // namespace zu::mkdata
