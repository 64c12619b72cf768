// Automatic refills: while the character works or practises, jing and shen
// refill items are taken from the shortcut pages and used, one request per
// item kind. In battle, surplus learning points go into storage items.
#include <vector>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

// Decides after a change of jing, internal force or learning points whether something should be
// used up at once. The jing and shen entry points share one walk over the settings' shortcut
// pages, which empties the records it takes, groups them into use requests and then reloads the
// shown bar. RefillPending links that walk to AfterJingSet: items taken for jing raise it, and
// later calls count it down before another refill is considered. Internal force and learning
// points have their own rules and act only in a battle.
bool Tzu_Role::IsRefillStatLow(int32_t jing) const {
  if (JingMax >= 1 && JingMax <= 600)
    return jing < 80;
  if (JingMax >= 601 && JingMax <= 1200)
    return jing < 300;
  // A JingMax of 0 or less ends here too, beside those above 1200.
  return jing < 600;
}

bool Tzu_Role::AutoUseRefillItems() {
  // RecoveryTick sets this count back to 0, so the limit holds between two ticks.
  if (RefillUseCount > 14)
    return false;
  return AutoUseVitalItems(22, Jing, JingMax, true);
}

bool Tzu_Role::AutoUseShenItems() { return AutoUseVitalItems(26, Shen, ShenMax, false); }

bool Tzu_Role::AutoUseVitalItems(int32_t effectType, int32_t current, int32_t maximum, bool limited) {
  Tzu_GameSet *set = Settings();
  if (!set)
    return false;
  struct Kind {
    uint16_t id, value;
    uint8_t extra;
    int32_t count;
  };
  std::vector<Kind> kinds;
  // The jing walk looks at the first two effects, the shen walk at all three.
  const int slots = limited ? 2 : 3;
  auto amountOf = [&](uint16_t id, int32_t &amount) {
    const ItemTableRecord *rec = RecordOf(id);
    if (!rec)
      return false;
    for (int k = 0; k < slots; ++k)
      if (rec->effectType(k) == effectType) {
        amount = rec->effectAmount(k);
        return true;
      }
    return false;
  };
  auto note = [&](const TShortcutSlot &rec, int32_t count) {
    for (Kind &k : kinds)
      if (k.id == rec.ItemId) {
        if (k.extra == rec.Extra) {
          ++k.count;
          return;
        }
        break;
      }
    kinds.push_back({rec.ItemId, rec.Value, rec.Extra, count});
  };
  int64_t total = 0;
  int32_t taken = 0;
  bool stop = false;
  for (int32_t page = 1; page <= Tzu_GameSet::kShortcutSlotPages && !stop; ++page)
    for (int32_t s = 0; s <= 7; ++s) {
      const TShortcutSlot rec = set->shortcutSlotPages[page][s];
      int32_t amount = 0;
      if (rec.ItemId == 0 || !amountOf(rec.ItemId, amount))
        continue;
      // An item that would overshoot the maximum is taken only if it is the first. With 500 of
      // 1000 and items of 300, the first gives 800 and the second, at 1100, ends the walk; at 900
      // of 1000 one item is still taken.
      if (current + total + amount > maximum || (limited && RefillUseCount + taken > 13)) {
        if (taken == 0) {
          note(rec, 1);
          TakeSettingsShortcut(page, s);
          if (limited)
            RefillPending = 1;
          ++taken;
        }
        stop = true;
        break;
      }
      if (limited)
        ++RefillPending;
      note(rec, rec.Filled);
      TakeSettingsShortcut(page, s);
      total += amount;
      ++taken;
    }
  if (taken == 0)
    return false;
  for (const Kind &k : kinds)
    if (zu_MsgSender)
      zu_MsgSender->SendUseItem(k.id, k.value, k.extra, k.count, 0);
  // Emptying the shown bar can turn the page during the walk, so the page noted with the last
  // taken record is set again before loading.
  if (ShortcutPageHold >= 1 && ShortcutPageHold <= Tzu_GameSet::kShortcutSlotPages)
    set->shortcutSlotPage = ShortcutPageHold;
  LoadShortcutPage();
  if (IsShortcutBarEmpty())
    NextShortcutPage();
  return true;
}

void Tzu_Role::AfterJingSet() {
  // With three refills pending, the next three calls only count down and the fourth tests the
  // threshold again.
  if (RefillPending > 0) {
    --RefillPending;
    return;
  }
  if ((WorkState == 1 || WorkState == 2) && IsRefillStatLow(Jing))
    AutoUseRefillItems();
}

void Tzu_Role::AfterNeiliSet() {
  // In field battles of most kinds the own child feeds the character's
  // internal force up to its threshold.
  TRav_ChildManager *children = Rav_ChildManager.get();
  const std::optional<RoleBattleFacts> battle = Battle();
  if (!children || !children->OwnChild || !battle)
    return;
  switch (battle->WarKind) {
  case 6:
  case 10:
  case 11:
  case 13:
  case 15:
  case 18:
  case 19:
  case 32:
    return;
  default:
    break;
  }
  if (children->FeedThreshold >= Neili)
    children->FeedParent(27, Neili, children->FeedThreshold);
}

void Tzu_Role::AfterLearningPointsSet() {
  const Tzu_GameSet *set = Settings();
  if (!set || !set->StoreLearningPoints() || !Battle())
    return;
  if (TicksBetween(LastPointsStoreTime, zu_NowTime) <= 7000)
    return;
  struct Row {
    uint16_t points;
    uint16_t item;
  };
  static constexpr Row kRows[] = {{10000, 58264}, {25000, 63523}, {65200, 58181}, {65200, 48026}};
  // The first row that is both affordable and found wins, one item per call. With 30000 points and
  // item 58264 found, 20000 remain; without it the 25000 row is tried, which leaves 5000.
  for (const Row &row : kRows) {
    if (LearningPoints < row.points)
      continue;
    const TItemForUse hit = FindItemForUse(row.item);
    if (!hit.found)
      continue;
    if (zu_MsgSender)
      zu_MsgSender->SendUseItem(row.item, hit.value, hit.extra, 1, 0);
    LearningPoints = static_cast<uint16_t>(LearningPoints - row.points);
    // Set only after a use, so a search without a hit does not start the waiting time.
    LastPointsStoreTime = zu_NowTime;
    return;
  }
}

} // namespace zu
