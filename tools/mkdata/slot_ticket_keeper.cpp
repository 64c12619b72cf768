#include "mkdata/slot_ticket_keeper.h"

#include <algorithm>
#include <array>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum SlotKeeperTextId : uint32_t { kSlotKeeperAsks = 2200, kSlotKeeperPlay, kSlotKeeperLeave };

// The machine's nine prizes, symbol 0 first, and the prize it shows
// without a line (the same as the NPC's machine).
constexpr std::array<uint16_t, 9> kSlotPrizes = {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008};
constexpr uint16_t kSlotNoLinePrize = 40332;

const ItemRecordFields kSlotItems[] = {
    {"拉霸卷", kSlotTicket, 28, 0, 0, 0, 2, 100, 1, 30003, "欢喜拉霸的拉霸卷，拉一次用一张"},
    {"如意符", 48015, 30, 0, 0, 0, 2, 200, 1, 30003, "欢喜拉霸的奖品"},
    {"欢喜礼包", 48016, 30, 0, 0, 0, 2, 200, 1, 30003, "欢喜拉霸的奖品"},
    {"归元诀", 58117, 30, 0, 0, 0, 2, 500, 1, 30003, "欢喜拉霸的奖品"},
    {"还魂丹", 40270, 30, 0, 0, 0, 2, 300, 1, 30003, "欢喜拉霸的奖品"},
    {"拉霸金剑", 48008, 30, 0, 0, 0, 2, 5000, 1, 30003, "欢喜拉霸的头奖"},
    {"止痛散", kSlotNoLinePrize, 30, 0, 0, 0, 2, 50, 1, 30003, "欢喜拉霸的安慰奖"},
    // The appearance pill: used, it opens the change of looks (头像 and
    // 造型), which the server applies; the machine gives it as a prize too.
    {"换颜丹", 40759, 30, 0, 0, 0, 2, 50, 1, 30003, "改变外貌，重选头像与造型"},
};

} // namespace

void AddSlotTicketKeeper(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kSlotKeeperAsks, {{kSlotKeeperPlay, event + 1}, {kSlotKeeperLeave, -1}}));
  // The NPC command 101 opens the "欢喜拉霸" machine when the player holds
  // its ticket.
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(101));
  objects.push_back(
      test::Object(test::NextSlot(objects), kSlotKeeperX, kSlotKeeperY, 2, 2, 48, 64, {event}, "拉霸掌柜"));
}

void AddSlotTicketKeeperTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  texts.insert(texts.end(), {{kSlotKeeperAsks, "欢喜拉霸，一张拉霸卷拉一次！客官要试试手气吗？"},
                             {kSlotKeeperPlay, "玩欢喜拉霸"},
                             {kSlotKeeperLeave, "随便看看"}});
}

std::span<const ItemRecordFields> SlotTicketItemFields() { return kSlotItems; }

void ApplySlotTicketRecord(uint16_t id, ItemTableRecord &record) {
  if (id != kSlotTicket)
    return;
  // Use kind 1 with parameter 3: the ticket opens the slot machine.
  record.setU8(467, 1);
  record.setI32(468, 3);
  for (std::size_t i = 0; i < kSlotPrizes.size(); ++i)
    record.setU16(472 + 2 * i, kSlotPrizes[i]);
  record.setU16(490, kSlotNoLinePrize);
}

} // namespace zu::mkdata
