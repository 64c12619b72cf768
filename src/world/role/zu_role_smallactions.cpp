// Item refusals by scene and state, counts of items on the shortcut bar, the
// advanced life-skill lookups, the carrying bonus, use by item id for the
// auto-play assistant, the automatic practice pills, a special item aimed
// at another character and the answer to a card-exchange invitation.
#include <algorithm>
#include <cmath>

#include "base/battle_clock.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// Scenes where no item may be used. Close to the scenes the fast-walk art
// refuses (the choice lists) but not the same list: this one holds 6458,
// 6459, 10330-10332 and 15935-15949 where that one holds 6458-6462, 10330,
// 10331 and 17108. Keep them apart.
bool IsNoItemScene(int32_t scene) {
  // Both ends belong to the range, and a single scene is written with equal ends. Scene 100,
  // between {96, 98} and {101, 108}, is therefore not matched.
  struct Range {
    int32_t lo, hi;
  };
  static constexpr Range kScenes[] = {
      {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
      {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},   {1253, 1273},
      {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},   {1504, 1504},
      {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},
      {2206, 2206},   {2220, 2221},   {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},
      {2450, 2450},   {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
      {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},
      {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},   {3708, 3708},   {3812, 3812},
      {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},   {4301, 4301},   {4306, 4306},   {4309, 4309},
      {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},
      {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},
      {5401, 5405},   {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6459},   {7110, 7110},
      {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9141},
      {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10332},
      {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200},
      {15935, 15949}};
  for (const Range &r : kScenes)
    if (scene >= r.lo && scene <= r.hi)
      return true;
  return false;
}

bool IsEscortGoods(uint16_t id) {
  return InRanges(id, {{47001, 47163}, {51019, 51054}, {51204, 51209}, {51283, 51320}});
}

// The world's scene facts come first, then the own man's scene. With neither the answer is 0,
// which lies in no range above, so the scene test then refuses nothing.
int32_t RoleSmallactionsCurrentScene() {
  if (const std::optional<WorldSceneFacts> s = WorldScene())
    return s->number;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Scene : 0;
}

} // namespace

// The tests run in a fixed order and the first that fails ends the call, so the order decides
// which reason the player reads when several apply.
bool Tzu_Role::CanUseTeleportItem() {
  if (IsNoItemScene(RoleSmallactionsCurrentScene())) {
    Line("此场景无法使用此物品");
    return false;
  }
  // This refusal prints no line of its own here. When the hook is not set, the test is passed
  // over.
  if (WorldLinks().refuseInSpecialScene && WorldLinks().refuseInSpecialScene(4))
    return false;
  if (CarriesRestrictedGoods()) {
    Line("运镖时无法使用此物品");
    return false;
  }
  if (RidingCart != 0) {
    Line("坐马车时无法使用此物品");
    return false;
  }
  if (OnBoat > 0) {
    Line("坐船时无法使用此物品");
    return false;
  }
  const Tzu_Man *own = OwnMan();
  const bool inTeam = own && own->Team;
  if (inTeam && own->IsTeamLeader == 0) {
    Line("队员无法使用此物品");
    return false;
  }
  // Only a character without a team reaches these two tests. A member was refused above, and a
  // leader goes straight on to the bag check.
  if (!inTeam) {
    if (Battle()) {
      Line("战斗中无法使用此物品");
      return false;
    }
    // Refuses a horse that is led along; a ridden one passes.
    if (own && own->Horse && own->Riding == 0) {
      Line("带马时无法使用此物品");
      return false;
    }
  }
  // Covers all five bags, since one escort item anywhere is enough to refuse. The upper bound is
  // UsedCount, so entries beyond it are not looked at.
  for (long bag = 1; bag <= 5; ++bag)
    for (int32_t i = 0; i < UsedCount[bag]; ++i)
      if (IsEscortGoods(Bags[bag][i].ItemId)) {
        Line("运镖时无法使用此物品");
        return false;
      }
  return true;
}

// Counts bag entries in state 20, not the slots of the bar itself. An item whose bag is not 1 to 4
// counts as 0.
int32_t Tzu_Role::CountItemOnShortcutBar(uint16_t itemId) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag < 1 || bag > 4)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = Bags[bag][i];
    if (e.ItemId == itemId && e.StateOnly() == 20)
      ++n;
  }
  return n;
}

// Here the Value and Extra must agree as well, so two items with the same id but different wear
// are counted apart.
int32_t Tzu_Role::CountExactItemOnShortcutBar(uint16_t itemId, uint16_t value, uint8_t extra) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag < 1 || bag > 4)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = Bags[bag][i];
    if (Matches(e, itemId, value, extra) && e.StateOnly() == 20)
      ++n;
  }
  return n;
}

// Group 0 means any group and skips entries at level 0. If skill 5 stands at level 0 in group 1
// and at 30 in group 2, group 0 gives 30 while group 1 gives 0.
uint16_t Tzu_Role::GetLifeSkillLevel(uint8_t group, uint8_t skill) const {
  for (const TRoleHighLifeSkill &r : HighLifeSkills) {
    if (r.Skill != skill)
      continue;
    if (group != 0 && r.Group == group)
      return r.Level;
    if (group == 0 && r.Level != 0)
      return r.Level;
  }
  return 0;
}

// Unlike the level lookup, group 0 accepts an entry at level 0 here, so the two can settle on
// different entries. 255 means not found; valid indexes are 0 to 15.
uint8_t Tzu_Role::IndexOfLifeSkill(uint8_t group, uint8_t skill) const {
  for (long i = 0; i <= 15; ++i) {
    const TRoleHighLifeSkill &r = HighLifeSkills[i];
    if (r.Skill == skill && (group == 0 || r.Group == group))
      return static_cast<uint8_t>(i);
  }
  return 255;
}

uint16_t Tzu_Role::GetSpecialSkillPoints() const {
  uint16_t sum = 0;
  for (uint8_t p : SpecialSkillPoints)
    sum = static_cast<uint16_t>(sum + p);
  return sum;
}

void Tzu_Role::SetLoadBonus(int64_t value) { SetAttributeBySelector(53, value); }

// True means a matching entry was found and SendUseItem was called for it, not that the server has
// accepted the use.
bool Tzu_Role::UseItemById(int32_t where, uint16_t itemId) {
  auto tryBag = [&](int32_t bag, int32_t action) {
    for (int32_t i = 0; i < kBagEntries; ++i)
      if (Bags[bag][i].ItemId == itemId) {
        SendUseItem(action, i, 0);
        return true;
      }
    return false;
  };
  switch (where) {
  case 1:
    return tryBag(3, 3);
  case 2:
    return tryBag(4, 4);
  case 3:
    // The second bag is tried only when the first has no such item, so one call uses one item at
    // most.
    return tryBag(3, 3) || tryBag(4, 4);
  default:
    return false;
  }
}

// The returned pointer is borrowed from the member that owns the timer. It is null for other pills
// and while that member is empty, so callers must test it.
JTime *Tzu_Role::PillTimer(uint16_t pill) const {
  switch (pill) {
  case 28202:
    return TimerA.get();
  case 28203:
    return TimerB.get();
  case 28204:
    return TimerC.get();
  default:
    return nullptr;
  }
}

bool Tzu_Role::PillTimerRunning(uint16_t pill) const {
  const JTime *t = PillTimer(pill);
  return t && t->EffectRunning != 0;
}

// Times are in days, hence the factor. With 7200 seconds set and 100.9 gone, 100 is subtracted and
// 7100 remain; once the time is used up the answer stays at 0.
int32_t Tzu_Role::PillSecondsLeft(uint16_t pill, double now) const {
  const JTime *t = PillTimer(pill);
  if (!t || t->EffectRunning == 0)
    return 0;
  // Whole seconds gone, cut towards zero as the clock counts them.
  const double gone = std::trunc((now - t->EffectStart) * SecsPerDay);
  return gone < t->EffectSeconds ? static_cast<int32_t>(t->EffectSeconds - gone) : 0;
}

// Starting again replaces the old start and length; time still left is not added.
void Tzu_Role::StartPillTimer(uint16_t pill, double now, int32_t seconds) {
  JTime *t = PillTimer(pill);
  if (!t)
    return;
  t->MarkStart();
  t->EffectStart = now;
  t->EffectSeconds = seconds;
  t->EffectRunning = 1;
}

// Compares without cutting, and strictly: at exactly 7200 seconds the pill still counts as running
// although PillSecondsLeft already gives 0.
bool Tzu_Role::PillTimeOver(uint16_t pill, double now) const {
  const JTime *t = PillTimer(pill);
  return t && t->EffectRunning != 0 && (now - t->EffectStart) * SecsPerDay > t->EffectSeconds;
}

void Tzu_Role::CheckTimedPills(uint16_t scene, double now) {
  // The first timed state, whose run-out would queue request 49/7, is not
  // kept by this client: no message starts it, so there is none to end.
  if (PillTimeOver(28202, now)) {
    // PillTimeOver is true only for an existing timer, so TimerA can be used directly.
    TimerA->EffectRunning = 0;
    Line("「杀气不减丹」药效已过");
  }
  const bool inCaves = scene >= 13000 && scene <= 13185;
  CheckPracticePill(28203, PillTimer1On, "练功丹", inCaves, now);
  CheckPracticePill(28204, PillTimer2On, "内力练功丹", inCaves, now);
}

void Tzu_Role::CheckPracticePill(uint16_t pill, uint8_t &autoFlag, const char *name, bool inCaves, double now) {
  // A practice pill works only in the caves. Its timer is ended whether it
  // was eaten by hand or by the automatic use: a timer left running would
  // refuse every later pill of its kind.
  if (PillTimerRunning(pill)) {
    // Leaving the caves is tested before the run-out, so one ending prints one line.
    if (!inCaves) {
      PillTimer(pill)->EffectRunning = 0;
      Line(std::string("离开练功山洞，「") + name + "」药效结束");
    } else if (PillTimeOver(pill, now)) {
      PillTimer(pill)->EffectRunning = 0;
      Line(std::string("「") + name + "」药效已过");
    }
  }
  // Comes after the timer check on purpose: a pill that ran out just above is replaced in the same
  // call.
  if (autoFlag == 0)
    return;
  if (!inCaves) {
    // autoFlag refers to the character's own switch, so this turns the automatic use off for later
    // calls too.
    autoFlag = 0;
    Line(std::string("停止,自动使用「") + name + "」");
  } else if (!PillTimerRunning(pill)) {
    if (pill == 28203)
      AutoUseTrainingPillA();
    else
      AutoUseTrainingPillB();
  }
}

void Tzu_Role::AutoUseTrainingPillA() { AutoUseTrainingPill(28203, PillTimer1On); }

void Tzu_Role::AutoUseTrainingPillB() { AutoUseTrainingPill(28204, PillTimer2On); }

void Tzu_Role::AutoUseTrainingPill(uint16_t pill, uint8_t &autoFlag) {
  auto slotWithPill = [&]() -> int32_t {
    for (long s = 0; s <= 7; ++s)
      if (Shortcut[s].ItemId == pill)
        return static_cast<int32_t>(s);
    return -1;
  };
  // The bar's pages (a fixed 50) plus the shown one, never more than all.
  const int32_t pages = Tzu_GameSet::kShortcutSlotPages;
  int32_t slot = slotWithPill();
  // The shown page was searched above, so n starts at 1 and the bar is turned at most pages - 1
  // times. It stays on the page where the pill is found.
  for (int32_t n = 1; slot < 0 && n < pages; ++n) {
    NextShortcutPage();
    slot = slotWithPill();
  }
  if (slot < 0) {
    // Without this the next check would search the whole bar again.
    autoFlag = 0;
    Line("停止,自动使用「练功丹」");
    return;
  }
  // A reference into the bar, so the request must be sent before the slot is cleared at the end.
  const TShortcutSlot &s = Shortcut[slot];
  if (zu_MsgSender)
    zu_MsgSender->SendUseItem(s.ItemId, s.Value, s.Extra, 1, 0);
  // Started without waiting for an answer; the running timer keeps the next check from eating
  // another pill.
  StartPillTimer(pill, BattleNow(), 7200);
  Line("「练功丹」药效开始");
  ClearShortcutSlot(slot);
}

// Builds seven bytes: the code, a zero, the argument and the target's role id, low byte first. Id
// 258 ends the data as 2, 1, 0, 0.
void ManSendSpecialUse(const Tzu_Man &target, uint8_t code, uint8_t argument) {
  std::string data;
  data += static_cast<char>(code);
  // Appended as a single character; as a string literal the zero would end the text and add
  // nothing.
  data += '\0';
  data += static_cast<char>(argument);
  PutU32LE(data, static_cast<uint32_t>(target.RoleId));
  if (zu_MsgSender)
    zu_MsgSender->SendSpecialItemUse(data);
}

void OnCardExchangeAnswer(bool confirmed, int32_t requesterId) {
  if (!zu_MsgSender)
    return;
  zu_MsgSender->SendLotteryCardAnswer(requesterId, confirmed ? 1 : 0);
  // A refusal is only answered. An acceptance also records the partner before the follow-up
  // request goes out.
  if (confirmed) {
    if (zu_Role) {
      zu_Role->CardExchangeFlag = 1;
      zu_Role->CardExchangePartner = requesterId;
    }
    zu_MsgSender->SendRequest162Sub1();
  }
}

void Tzu_Role::ApplyValues(int32_t value1, int32_t value2) {
  NoticeValue1 = value1;
  NoticeValue2 = value2;
}

void Tzu_Role::ClearBattleBlock() {
  BattleBlock.fill(0);
  BattleCounter = 0;
}

void Tzu_Role::ClearBattleArea() { std::fill(BattleArea.begin(), BattleArea.end(), 0); }

} // namespace zu
