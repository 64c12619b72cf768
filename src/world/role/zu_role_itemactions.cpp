// The own character's item actions that the inventory window starts: use
// requests, drops, the summoning check and the bag sort.
#include <algorithm>
#include <utility>

#include "base/chat_out.h"
#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "net/requests/zu_msgsender.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr uint16_t kBeltPouch = 40943;

constexpr auto RoleItemactionsLine = &SystemNote;

// The scene the scene controller runs (the own character's map without it).
int32_t CurrentScene() {
  if (const std::optional<WorldSceneFacts> s = WorldScene())
    return s->number;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Scene : 0;
}

} // namespace

void Tzu_Role::SendUseItem(int32_t action, int32_t index, int32_t target) {
  if (Conditions[9] > 30) {
    RoleItemactionsLine("昏迷中......");
    return;
  }
  int32_t bag = 0;
  switch (action) {
  case 1:
  case 5:
    bag = 1;
    break;
  case 3:
  case 7:
    bag = 3;
    break;
  case 4:
  case 8:
    bag = 4;
    break;
  default:
    return;
  }
  TRoleItemEntry &e = Bags[bag][index];
  if (action == 1 || action == 4)
    e.State |= 17;
  else if (action == 5 || action == 8)
    e.State = 255;
  if (zu_MsgSender)
    zu_MsgSender->SendUseItem(e.ItemId, e.Value, e.Extra, 1, action == 7 ? target : 0);
}

void Tzu_Role::DropItem(int32_t bag, int32_t index) {
  const int32_t refusal = WorldLinks().dropRefusal ? WorldLinks().dropRefusal() : 0;
  if (refusal == 1)
    return;
  if (refusal == 2) {
    RoleItemactionsLine("比赛中无法丢弃物品");
    return;
  }
  TRoleItemEntry &e = Bags[bag][index];
  const uint8_t state = e.StateOnly();
  if (e.ItemId == 0 || (state != 0 && state != 4))
    return;
  if (bag == 3 && e.ItemId == kBeltPouch) {
    if (BeltPouchHasItems()) {
      RoleItemactionsLine("请先卸下霹雳腰包上的东西");
      return;
    }
    if (WorldLinks().setItemWindowLayout)
      WorldLinks().setItemWindowLayout("frm004", 2);
  }
  const uint8_t use = ItemRecordOf(e.ItemId).useType();
  if (use == 4 || use == 5 || use == 8 || use == 9 || use == 12) {
    RoleItemactionsLine("此物品无法丢弃");
    return;
  }
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Extra))
    return;
  e.State = 19;
  const auto [x, y] = GetDropPosition();
  if (zu_GdItemManager)
    zu_GdItemManager->AddKeyedItem(e.ItemId, e.Value, 16, -1, e.Extra, x, y);
  if (zu_MsgSender)
    zu_MsgSender->SendDropItem(e.ItemId, e.Value, e.Extra, x, y);
}

bool Tzu_Role::CanUseSummonItem() {
  const int32_t scene = CurrentScene();
  static const std::pair<int32_t, int32_t> kScenes[] = {
      {1000, 1000}, {1300, 1306}, {2000, 2000}, {2800, 2803}, {3000, 3000},   {3300, 3305},
      {4000, 4000}, {5000, 5000}, {6000, 6000}, {6460, 6462}, {7000, 7000},   {8000, 8000},
      {8100, 8106}, {9000, 9000}, {9151, 9151}, {9350, 9352}, {10701, 10704}, {17108, 17108}};
  bool allowed = false;
  for (auto [lo, hi] : kScenes)
    allowed = allowed || (scene >= lo && scene <= hi);
  if (!allowed) {
    RoleItemactionsLine("此场景无法使用此物品");
    return false;
  }
  if (RidingCart != 0) {
    RoleItemactionsLine("坐马车时无法使用此物品");
    return false;
  }
  if (OnBoat > 0) {
    RoleItemactionsLine("坐船时无法使用此物品");
    return false;
  }
  // A party is led by its leader, who may not do it in a battle.
  const Tzu_Man *own = OwnMan();
  if (!own || !own->Team)
    return true;
  if (own->IsTeamLeader == 0) {
    RoleItemactionsLine("队员无法使用此物品");
    return false;
  }
  if (role_detail::Battle()) {
    RoleItemactionsLine("战斗中无法使用此物品");
    return false;
  }
  return true;
}

void Tzu_Role::SortBags() {
  // An entry on the shortcut bar keeps its binding: the settings' records
  // follow the entry to its new index (through a spare index, so that two
  // bound entries of one item do not take each other's binding).
  constexpr uint16_t kSpare = 0xFFFF;
  auto moveBinding = [this](const TRoleItemEntry &e, uint16_t from, uint16_t to) {
    if (e.ItemId != 0 && e.StateOnly() == 20)
      MoveShortcutBinding(e.ItemId, e.Value, to, from, e.Extra);
  };
  for (int32_t bag = 1; bag <= 4; ++bag) {
    const int32_t used = std::clamp(UsedCount[bag], 0, kBagEntries);
    for (int32_t i = 0; i < used; ++i)
      for (int32_t k = i + 1; k < used; ++k) {
        TRoleItemEntry &a = Bags[bag][i];
        TRoleItemEntry &b = Bags[bag][k];
        if (!(a.ItemId == 0 || a.State == 17 || (b.ItemId != 0 && b.ItemId < a.ItemId)))
          continue;
        const auto ia = static_cast<uint16_t>(i);
        const auto ib = static_cast<uint16_t>(k);
        moveBinding(a, ia, kSpare);
        moveBinding(b, ib, ia);
        moveBinding(a, kSpare, ib);
        std::swap(a, b);
      }
  }
}

} // namespace zu
