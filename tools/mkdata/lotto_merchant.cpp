/*
 * Appends one menu-driven NPC to a script and object list shared with other content, and
 * separately the texts its menu refers to by id.
 */
#include "mkdata/lotto_merchant.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum LottoTextId : uint32_t { kLottoAsks = 1421, kLottoTickets, kLottoPrizes, kLottoLeave };

} // namespace

void AddLottoMerchant(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // Taken before anything is appended, since the new entries are numbered from here: with 5 events
  // present, the menu is event 5 and its choices lead to 6 and 7, so the order of the appends
  // below must hold.
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kLottoAsks,
                                          {{kLottoTickets, event + 1}, {kLottoPrizes, event + 2}, {kLottoLeave, -1}}));
  // The NPC commands 99 (the ticket window) and 100 (the results and prize
  // window).
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(99));
  script.Event({}, {effect + 2});
  script.Effect(test::ScriptBuilder::FirstSetCommand(100));
  objects.push_back(
      test::Object(test::NextSlot(objects), kLottoMerchantX, kLottoMerchantY, 6, 2, 48, 64, {event}, "乐透商人"));
}

void AddLottoMerchantTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kLottoAsks, "乐透开彩啦！客官要买一注，还是来兑奖？"},
                             {kLottoTickets, "购买乐透"},
                             {kLottoPrizes, "开奖与兑奖"},
                             {kLottoLeave, "随便看看"}});
}

} // namespace zu::mkdata
