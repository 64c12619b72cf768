// The pills whose effect the advanced-skill state keeps: the pill records
// that the server starts with request 158/80, the boosts of the sun-pill
// group (158/74) and the pills that may be eaten twice (166/9).
#include <string>

#include "base/le.h"
#include "data/session/life_skill_state.h"
#include "items/item_battle_links.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// The pill record of an id, -1 for any other item.
int RecordOf(uint16_t id) {
  if (id == 28256)
    return 0;
  if (id >= 58514 && id <= 58517)
    return 1 + (id - 58514);
  if (id == 28254)
    return 5;
  if (id == 58524)
    return 6;
  if (id >= 28249 && id <= 28251)
    return 7 + (id - 28249);
  if (id == 58525)
    return 10;
  if (id == 28311)
    return 12;
  return -1;
}

bool Running(int k) { return LifeSkillState()->timedEffects.at(static_cast<std::size_t>(k)).start != 0; }

bool RefuseRunning(int k) {
  if (!Running(k))
    return false;
  items::SystemLine(TLifeSkillState::TimedEffectRunningLine(k));
  return true;
}

bool InTeam() {
  const Tzu_Man *own = items::OwnMan();
  return own && own->Team != nullptr;
}

// The refusals of a pill record's row; true when the pill is refused.
bool RecordRefuses(uint16_t id, int k, bool fromBar) {
  if (id >= 28249 && id <= 28251) {
    if (const ItemFightView fight = ItemFight(); fight.running) {
      switch (fight.warKind) {
      case 6:
      case 18:
        items::SystemLine("武林大会,无法食用此丹药");
        return true;
      case 10:
        items::SystemLine("门派比武,无法食用此丹药");
        return true;
      case 32:
        items::SystemLine("模拟比武,无法食用此丹药");
        return true;
      default:
        break;
      }
    }
    if (RefuseRunning(k))
      return true;
    // The three sun pills do not stack with one another.
    if (Running(7) || Running(8) || Running(9)) {
      items::SystemLine("丹药药效中...");
      return true;
    }
    return false;
  }
  if (id == 28256)
    return RefuseRunning(0) || RefuseRunning(12);
  if (id == 28311)
    return RefuseRunning(0);
  if (id == 58515 && items::InBattle()) {
    items::SystemLine("战斗中不能使用此物品");
    return true;
  }
  // The bar lets the war smoke go in a team.
  if (id == 58524 && !fromBar && InTeam()) {
    items::SystemLine("组队状态下不可使用此物品");
    return true;
  }
  return RefuseRunning(k);
}

int BoostOf(uint16_t id) {
  switch (id) {
  case 28216:
    return 0;
  case 28217:
    return 1;
  case 28218:
    return 2;
  case 28282:
    return 3;
  default:
    return -1;
  }
}

} // namespace

TPillUse UsePillRecordItem(uint16_t id, uint16_t value, uint8_t quality, bool fromBar) {
  const int record = RecordOf(id);
  const int boost = BoostOf(id);
  const bool counted = id >= 28219 && id <= 28221;
  if (record < 0 && boost < 0 && !counted)
    return TPillUse::NotOne;
  if (!LifeSkillState())
    return TPillUse::Refused;
  TLifeSkillState &h = *LifeSkillState();
  if (record >= 0) {
    if (RecordRefuses(id, record, fromBar))
      return TPillUse::Refused;
    TLifeSkillState::TTimedEffect &e = h.timedEffects.at(static_cast<std::size_t>(record));
    e.itemId = id;
    e.value = value;
    e.quality = quality;
    // 28311 has no request: the generic use eats it.
    if (id == 28311)
      return TPillUse::GoesOn;
    std::string data{static_cast<char>(record + 1), '\x01'};
    PutU16LE(data, id);
    PutU16LE(data, value);
    data += static_cast<char>(quality);
    if (zu_MsgSender)
      zu_MsgSender->SendRequest158Sub80(data);
    return TPillUse::Sent;
  }
  if (boost >= 0) {
    static const char *const kBoostLines[] = {"烈日丹药效中...", "月痕丹药效中...", "星梦丹药效中...",
                                              "寒冰丹药效中..."};
    if (h.boostTimes.at(static_cast<std::size_t>(boost)) != 0) {
      items::SystemLine(kBoostLines[boost]);
      return TPillUse::Refused;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendRequest158Sub74(std::string{static_cast<char>(boost + 1), '\x01'});
    return TPillUse::Sent;
  }
  const int index = id - 28219 + 1;
  if (h.eatenCounters.at(static_cast<std::size_t>(index - 1)) == 2) {
    items::SystemLine("只能吃两颗唷");
    return TPillUse::Refused;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory166Command(9, std::string(1, static_cast<char>(index)));
  return TPillUse::Counted;
}

} // namespace zu
