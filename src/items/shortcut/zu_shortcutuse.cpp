// The use of an item from the shortcut bar. The bar runs its own copy of the
// bag's rule chain: it starts from the slot's item, finds the bag entry
// bound to the bar itself, and ends each family in one of a few ways of its
// own (the slot released, emptied or wiped, the entry used or marked).
#include <string>

#include "base/clock.h"
#include "base/code_sets.h"
#include "data/session/life_skill_state.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/tvex_repairbox.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/item_battle_links.h"
#include "items/rules/zu_battlechecks.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "items/use/item_answers.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"
#include "items/windows/thob_normalform.h"
#include "items/windows/trav_bonus.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

uint8_t ToolUseFlag = 0;

namespace {

constexpr uint32_t kBarBookCommandPause = 5000;

// One use from the bar: the slot's item as it was read at the start.
struct TBarUse {
  int32_t slot = 0;
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
  const ItemTableRecord *record = nullptr;

  void Refuse(const char *line) const { items::SystemLine(line); }
  // The first entry of the item bound to the bar (state 20).
  Tzu_Role::TFoundEntry Find() const { return zu_Role->FindItem(itemId, value, quality); }
  // The slot emptied and its entry released from the bar.
  void Release() const { zu_Role->ClearShortcutSlot(slot); }
  // Item, value, quality and the filled flag become 0; the entry index, the
  // binding flag and the page stay.
  void Empty() const {
    TShortcutSlot &s = zu_Role->Shortcut[slot];
    s.ItemId = 0;
    s.Value = 0;
    s.Extra = 0;
    s.Filled = 0;
  }
  // Every field of the slot becomes 0.
  void Wipe() const { zu_Role->EmptyShortcutSlot(slot); }
  // The use request for a found entry: the bag number is the action; an
  // entry of bag 2 has no use.
  void SendUse(int32_t bag, int32_t index) const {
    if (bag == 1 || bag == 3 || bag == 4)
      zu_Role->SendUseItem(bag, index, 0);
  }
  // The handler that finishes the use later releases this slot.
  void MarkSource() const {
    if (zu_Cursor)
      zu_Cursor->ShortcutSlot = static_cast<uint8_t>(slot);
  }

  // Ending A: the found entry is used from the bar; nothing found empties
  // the slot.
  bool UseFound() const {
    const Tzu_Role::TFoundEntry f = Find();
    if (!f.found) {
      Empty();
      return false;
    }
    Release();
    SendUse(f.bag, f.index);
    return true;
  }
  // As ending A, but a missing entry wipes the slot and the use is always
  // sent as an action-3 use.
  void UseFoundOrWipe() const {
    const Tzu_Role::TFoundEntry f = Find();
    if (!f.found) {
      Wipe();
      return;
    }
    Release();
    SendUse(3, f.index);
  }
};

bool BarInBattle() { return ItemFight().running; }

bool BarInSparringZone(const ItemFightView &f) { return f.warKind == 12 && f.battleMap >= 9601 && f.battleMap <= 9603; }

// The own fighter may act now from the bar: not only watching, a full gauge
// and the action being chosen.
bool OwnFighterChoosing(const ItemFightView &f) { return f.joinMode != 6 && f.ownGaugeFull && f.choiceOpen != 0; }

bool BarOwnLookIsMerchant() {
  const Tzu_Man *own = items::OwnMan();
  return own && items::IsMerchantFigure(own->GetLook());
}

bool BarOwnShapeIsMerchant() {
  const Tzu_Man *own = items::OwnMan();
  return own && items::IsMerchantFigure(own->GetShape());
}

bool BarMerchantBarred(uint16_t id) {
  return InRanges(id, {{28285, 28310},
                       {35001, 35054},
                       {40787, 40787},
                       {44001, 44400},
                       {45001, 45360},
                       {56001, 57999},
                       {58494, 58495},
                       {63554, 63554},
                       {63576, 63576}});
}

// The own team: (in a team, leads it).
std::pair<bool, bool> BarOwnTeam() {
  const Tzu_Man *own = items::OwnMan();
  if (!own || own->Team == nullptr)
    return {false, false};
  return {true, own->IsTeamLeader != 0};
}

// The elixirs 28252 and 28253 are not eaten in these contests. Eaten from
// the shortcut bar they pass in kind 19, which the bag's use refuses (its own
// list in the item use): the two lists differ on purpose.
const char *BarElixirBarredLine(uint8_t warKind) {
  switch (warKind) {
  case 6:
  case 18:
    return "武林大会,无法食用此丹药";
  case 10:
    return "门派比武,无法食用此丹药";
  case 32:
    return "模拟比武,无法食用此丹药";
  case 11:
  case 13:
  case 14:
  case 15:
    return "名门之战,无法食用此丹药";
  default:
    return nullptr;
  }
}

// ---- the generic path by item kind ----

void CloseByUseKind(const TBarUse &u) {
  if (u.record->u8(467) == 1)
    u.UseFoundOrWipe();
}

void UseHiddenWeapon(const TBarUse &u) {
  const ItemFightView f = ItemFight();
  if (!f.running)
    return;
  if ((OneOf(f.warKind, 5, 11, 13, 15) || BarInSparringZone(f)) && f.ownRow > 89) {
    u.Refuse("安全区内无法使用暗器");
    return;
  }
  if (!f.ownGaugeFull || f.choiceOpen == 0 || OneOf(u.itemId, 16013, 16016, 16017, 16020, 16050, 16051))
    return;
  const Tzu_Role::TFoundEntry found = u.Find();
  if (!found.found) {
    u.Wipe();
    return;
  }
  u.Release();
  UseItemInFight(u.itemId, u.value, u.quality);
}

// A pill of kinds 18 to 20 or 32 in a battle.
void BarUseBattlePill(const TBarUse &u) {
  const ItemFightView f = ItemFight();
  const uint16_t id = u.itemId;
  if (OneOf(id, 28165, 28176, 28201, 28275, 48025, 63555) || InRanges(id, {{28185, 28196}, {28351, 28353}})) {
    u.Refuse("战斗中不能使用此物品");
    return;
  }
  const items::TimedPill *pill = items::FindTimedPill(id);
  if (id == 28202) {
    if (OneOf(f.warKind, 6, 10, 32)) {
      u.Refuse("此类战役，不能使用此物品");
      return;
    }
    if (zu_Role->PillTimerRunning(id)) {
      u.Refuse(pill->stillWorking);
      return;
    }
  } else if (id == 28203 || id == 28204) {
    if (zu_Role->PillTimerRunning(id)) {
      u.Refuse(pill->stillWorking);
      return;
    }
    const int32_t map = items::OwnMap();
    if (map < 13000 || map > 13185) {
      u.Refuse(id == 28203 ? "此场景不能使用「练功丹」" : "此场景不能使用「内力练功丹」");
      return;
    }
    (id == 28203 ? zu_Role->PillTimer1On : zu_Role->PillTimer2On) = 1;
  } else if (id == 28252 || id == 28253) {
    if (id == 28252 && f.ownLife < 10000) {
      u.Refuse("你的血量太低了, 先治疗一下吧!");
      return;
    }
    if (id == 28253 && zu_Role->Neili < zu_Role->NeiliMax / 2) {
      u.Refuse("你的内力太少了, 先补充一下吧!");
      return;
    }
    if (const char *line = BarElixirBarredLine(f.warKind)) {
      u.Refuse(line);
      return;
    }
  }
  if (!OwnFighterChoosing(f))
    return;
  if (OneOf(items::SceneNumber(), 1741, 1742, 1743, 1750, 1751)) {
    // On these maps the pages give the item; the bag keeps its entry.
    UseItemInFight(id, u.value, u.quality);
    RemoveFromShortcutPages(id);
    return;
  }
  const Tzu_Role::TFoundEntry found = u.Find();
  if (!found.found) {
    u.Wipe();
    return;
  }
  u.Release();
  UseItemInFight(id, u.value, u.quality);
  zu_Role->RemoveItemAt(found.bag, found.index);
}

// The timed-pill road outside a battle (and for the kinds that are never
// battle items).
void UseTimedPill(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (!PassTimedPillRoad(id, u.value, u.quality))
    return;
  // From the bar the training pills go on by themselves when they end.
  if (id == 28203) {
    zu_Role->PillTimer1On = 1;
    items::SystemLine("开始,自动使用「练功丹」");
  } else if (id == 28204) {
    zu_Role->PillTimer2On = 1;
    items::SystemLine("开始,自动使用「内力练功丹」");
  }
  u.UseFoundOrWipe();
}

void UseMedicine(const TBarUse &u, uint8_t kind) {
  const bool battle = BarInBattle();
  if (kind >= 18 && kind <= 21 && battle && BarInSparringZone(ItemFight())) {
    u.Refuse("团体切磋模式不可使用");
    return;
  }
  if (battle && OneOf(kind, 18, 19, 20, 32)) {
    BarUseBattlePill(u);
    return;
  }
  if (kind == 38) {
    if (!battle)
      return;
    const ItemFightView f = ItemFight();
    if (OneOf(f.warKind, 6, 9, 18, 32) || !OwnFighterChoosing(f))
      return;
    const Tzu_Role::TFoundEntry found = u.Find();
    if (!found.found) {
      u.Wipe();
      return;
    }
    u.Release();
    u.SendUse(found.bag, found.index);
    NoteFightSummon(u.itemId);
    return;
  }
  UseTimedPill(u);
}

void UseKind30(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (CheckSpecialItemUse(id, u.value, u.quality))
    u.UseFoundOrWipe();
  if (BarInBattle() && (InRanges(id, {{58027, 58031}}) || id == 58179)) {
    const ItemFightView f = ItemFight();
    if (!f.ownGaugeFull || f.itemUseLock != 0)
      return;
    if (id == 58179 && !items::HasFrostTalismanSkill()) {
      u.Refuse("资格不符,无法使用");
      return;
    }
    if (f.warKind == 5 && IsInBattleSafeZone()) {
      u.Refuse(id == 58179 ? "安全区内无法使用寒冰生死符" : "安全区内无法使用蛊雷");
      return;
    }
    UseItemInFight(id, u.value, u.quality);
    u.MarkSource();
  }
  if (id == 58424 && zu_MapCtrl) {
    // A firework show at the mouse and the map's flash.
    zu_MapCtrl->StartFireworks(WorldMouseX(), WorldMouseY(), 2, 2);
    zu_MapCtrl->ShowStep = 70;
    zu_MapCtrl->ShowRunning = 1;
  }
  if (id >= 58372 && id <= 58383) {
    const Tzu_Role::TFoundEntry found = u.Find();
    if (!found.found) {
      u.Wipe();
      return;
    }
    u.Release();
    // While the server reports an item in use, the player is asked first.
    if (LifeSkillState() && LifeSkillState()->inUseTime != 0 && zu_OKCancelForm) {
      zu_OKCancelForm->AskWithTag(found.index, LifeSkillState()->inUseName + " 使用中" + "确定要使用吗?",
                                  [](bool ok, int32_t tag) {
                                    if (zu_ItemForm)
                                      zu_ItemForm->UseItemAnswered(ok, tag);
                                  });
    } else {
      u.SendUse(3, found.index);
    }
  }
  CloseByUseKind(u);
}

void UseByKind(const TBarUse &u) {
  if (ItemIndexOf(u.itemId) == 0)
    return;
  const uint8_t kind = u.record->kind();
  switch (kind) {
  case 6:
    UseHiddenWeapon(u);
    return;
  case 18:
  case 19:
  case 20:
  case 21:
  case 22:
  case 23:
  case 24:
  case 27:
  case 32:
  case 33:
  case 38:
    UseMedicine(u, kind);
    return;
  case 25:
    if (zu_Cursor && TicksBetween(zu_Cursor->CommandModeTime, zu_NowTime) > kBarBookCommandPause)
      zu_Role->ReadBook(u.itemId, u.value, u.quality);
    break;
  case 30:
    UseKind30(u);
    return;
  default:
    break;
  }
  CloseByUseKind(u);
}

// ---- the families the bar runs ----

// Ending D for the work tools: the found entry is marked, the work cursor
// starts, and the slot is emptied whether or not an entry was found.
void StartWorkFromBar(const TBarUse &u, uint8_t state, bool ownIndex, bool source) {
  const Tzu_Role::TFoundEntry found = u.Find();
  if (found.found) {
    const TShortcutSlot &s = zu_Role->Shortcut[u.slot];
    const int32_t index = ownIndex && s.Bound ? s.EntryIndex : found.index;
    TRoleItemEntry &e = zu_Role->Bags[found.bag][index];
    e.State = state == 4 ? static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 4) : state;
    zu_Role->BeginWorkCursor(u.itemId, u.value, u.quality);
  }
  u.Empty();
  if (source)
    u.MarkSource();
}

bool IsLifeWorkTool(uint16_t id) {
  return OneOf(id, 45001, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45214, 45269, 45321, 45401, 45403, 45408,
               45421, 45423, 45428) ||
         InRanges(id, {{45033, 45040}});
}

bool BarIsTargetTool(uint16_t id) { return OneOf(id, 45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025); }

bool IsPlainUse(uint16_t id) {
  return OneOf(id, 28062, 28269, 28273, 28388, 31082, 33035, 35053, 40295, 40332, 40781, 48008, 58241, 58242, 58637,
               63010, 63538, 63585, 28276, 28277, 37113, 44087, 48040, 48042, 48043, 58589, 63561, 63562) ||
         InRanges(id, {{58596, 58602}, {37117, 37121}, {37132, 37135}});
}

// Ids for which the bar does nothing, while the bag runs something.
bool BarDoesNothing(uint16_t id) {
  return OneOf(id, 23045, 23046, 31134, 48024, 48028, 48034, 48037, 48041, 58414, 58636, 63064, 63553, 63575, 31132,
               40331, 40333, 40515, 40840) ||
         InRanges(id, {{48030, 48032}, {58536, 58538}, {28206, 28215}});
}

// A window item's own action (items/use/item_use_table.h) for the bar's
// item, which the bag shares; false when the action answered false.
bool RunWindowUse(const char *kind, const TBarUse &u) {
  TBagUse b;
  b.itemId = u.itemId;
  b.value = u.value;
  b.quality = u.quality;
  b.record = u.record;
  return RunItemUse(kind, b);
}

// ---- the bag's families, ended the bar's way ----

// The bag's use of the entry bound to the bar, without a cell: no inventory
// closes, and with no entry found (index -1) a family's use sends nothing.
TBagUse BagUseOf(const TBarUse &u, const Tzu_Role::TFoundEntry &f) {
  TBagUse b;
  b.itemId = u.itemId;
  b.value = u.value;
  b.quality = u.quality;
  b.record = u.record;
  b.bag = f.found ? f.bag : 3;
  b.index = f.found ? f.index : -1;
  if (f.found)
    b.state = static_cast<uint8_t>(zu_Role->Bags[f.bag][f.index].State & 0x7F);
  return b;
}

// Runs the bag's family for the item; the TBagUse tells what it did.
TBagUse RunFamily(const TBarUse &u, const Tzu_Role::TFoundEntry &f) {
  TBagUse b = BagUseOf(u, f);
  UseItemFamilies(b);
  return b;
}
TBagUse RunFamily(const TBarUse &u) { return RunFamily(u, Tzu_Role::TFoundEntry{}); }

// Ending A through the family: its checks run first; when it uses the entry
// the slot lets it go, and a use without an entry empties the slot.
void FamilyUseFound(const TBarUse &u) {
  const Tzu_Role::TFoundEntry f = u.Find();
  if (!RunFamily(u, f).sent)
    return;
  if (f.found)
    u.Release();
  else
    u.Empty();
}

// The slot lets a found entry go, else it is emptied.
void ReleaseOrEmpty(const TBarUse &u) {
  if (u.Find().found)
    u.Release();
  else
    u.Empty();
}

bool IsStoredPointsItem(uint16_t id) {
  return OneOf(id, 58264, 58265, 63523, 63524, 48026, 48027, 58181, 58182, 58399, 58400);
}
void KeepPendingItem(const TBarUse &u) {
  if (!zu_CommandForm)
    return;
  zu_CommandForm->UsedItemId = u.itemId;
  zu_CommandForm->UsedItemValue = u.value;
  zu_CommandForm->UsedItemQuality = u.quality;
}

// The families of the bag that the bar runs with an ending of its own; true
// when a row took the item.
bool RunBagFamilyFromBar(const TBarUse &u) {
  const uint16_t id = u.itemId;
  const bool battle = BarInBattle();
  // A: the family's checks, then the use of the found entry.
  if (OneOf(id, 40825, 40826, 58593)) {
    FamilyUseFound(u);
    return true;
  }
  if (OneOf(id, 37111, 37112, 37115) || InRanges(id, {{44048, 44050}})) {
    if (!battle)
      FamilyUseFound(u);
    return true;
  }
  if (id == 37114) {
    if (battle)
      return true;
    if (!WearsAncientWeapon()) {
      u.Refuse("请先装备上古武器");
      return true;
    }
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(u.slot, "确定使用还原娃娃?", RestoreDollShortcutAnswer);
    return true;
  }
  // F: the family alone; the slot is not touched.
  if (OneOf(id, 40917, 40787, 37180, 41014, 40420, 48009, 45016, 45028, 45029, 58005)) {
    RunFamily(u, u.Find());
    return true;
  }
  if (id == 37116 || id == 45030) {
    if (!battle)
      RunFamily(u);
    return id == 37116 || !battle; // 45030 in battle: the bar's generic path
  }
  if (id == 40386) {
    RunFamily(u);
    UseByKind(u);
    return true;
  }
  if (OneOf(id, 37380, 58108, 58590, 40992, 58215, 44232, 44234)) {
    RunFamily(u);
    u.MarkSource();
    return true;
  }
  // The entry found lets the slot go; the family's request runs in any case.
  if (OneOf(id, 31062, 31080, 40774, 58110, 37130, 58422, 58643, 48035)) {
    const Tzu_Role::TFoundEntry f = u.Find();
    if (f.found)
      u.Release();
    RunFamily(u, f);
    if (id == 48035)
      UseByKind(u);
    return true;
  }
  if ((id >= 37007 && id <= 37011) || (id >= 37013 && id <= 37015)) {
    if (battle)
      return true;
    const Tzu_Role::TFoundEntry f = u.Find();
    if (f.found) {
      u.Release();
      RunFamily(u, f);
    }
    u.Empty();
    u.MarkSource();
    return true;
  }
  if (id == 37012) {
    if (battle)
      return true;
    if (u.Find().found) {
      RunFamily(u);
      u.Empty();
      u.MarkSource();
    }
    return true;
  }
  // C: the slot goes as the cursor comes; a refusal keeps it.
  if (OneOf(id, 58106, 58107, 58109, 58465, 63012)) {
    const int32_t shape = zu_Cursor ? zu_Cursor->Shape : 0;
    RunFamily(u);
    if (zu_Cursor && zu_Cursor->Shape != shape)
      u.Release();
    return true;
  }
  if (IsStoredPointsItem(id)) {
    const Tzu_Role::TFoundEntry f = u.Find();
    if (!f.found) {
      u.Wipe();
      return true;
    }
    u.Release();
    RunFamily(u, f);
    return true;
  }
  // The released entry is the one the family then removes.
  if (OneOf(id, 58011, 58425, 31161, 37268) || InRanges(id, {{63018, 63022}})) {
    u.Release();
    RunFamily(u);
    return true;
  }
  if (id == 48013 || id == 48014) {
    if (battle)
      return true;
    if (u.Find().found) {
      u.Release();
      RunFamily(u);
    } else {
      u.Empty();
    }
    return true;
  }
  if (OneOf(id, 33618, 33619) || InRanges(id, {{33782, 33784}})) {
    const Tzu_Role::TFoundEntry f = u.Find();
    if (RunFamily(u, f).sent && f.found) {
      u.Release();
      KeepPendingItem(u);
    }
    return true;
  }
  // The advanced tools' groups.
  if (IsProspectTool(id)) {
    const bool onFerry = zu_Role->RidingCart != 0;
    RunFamily(u);
    if (!onFerry)
      ReleaseOrEmpty(u);
    return true;
  }
  if (SpotCursorFile(id) != nullptr) {
    RunFamily(u);
    ReleaseOrEmpty(u);
    if (zu_Cursor && OneOf(id, 45251, 45302, 45354)) {
      zu_Cursor->LoadCursorSlot(63, "cursor\\cur01_04.ani");
      zu_Cursor->SetShape(63);
    }
    return true;
  }
  if (IsRestoreTool(id) || IsGroupSkillTool(id)) {
    KeepPendingItem(u);
    ReleaseOrEmpty(u);
    if (IsRestoreTool(id) && LifeSkillState())
      LifeSkillState()->ShowRestoreList(static_cast<int16_t>(id), static_cast<int16_t>(u.value), u.quality);
    if (IsGroupSkillTool(id)) {
      // The repair items 45416 and 45436 repair by the own skill.
      if (zu_CommandForm)
        zu_CommandForm->RepairSkillFlag = id == 45416 || id == 45436 ? 1 : 0;
      if (LifeSkillState())
        LifeSkillState()->BeginRepairInvite();
      else if (zu_Cursor)
        zu_Cursor->SetShape(6);
    }
    UseByKind(u);
    return true;
  }
  return false;
}

bool IsSchoolManualCopy(uint16_t id) {
  return OneOf(id, 33542, 33617, 33781, 64806, 64807) || InRanges(id, {{58184, 58194}});
}

// The items that open a window, a list or a prompt from the bar; true when
// the row took the item. Their checks and windows are the bag's; only the
// ending is the bar's.
bool DispatchWindowItem(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (IsSchoolManualCopy(id)) {
    if (zu_ItemForm)
      zu_ItemForm->UseSchoolManualCopy(id);
    return true;
  }
  switch (id) {
  case 37125:
  case 58423: {
    // The card reader opens once; the card is used as it opens.
    if (BarInBattle()) {
      u.Refuse("战斗中不能使用");
      return true;
    }
    if (!OpenBeatifyCard())
      return true;
    const Tzu_Role::TFoundEntry found = u.Find();
    if (found.found) {
      u.Release();
      u.SendUse(3, found.index);
    }
    return true;
  }
  case 44097:
    RunWindowUse("ancient weapon lines", u);
    return true;
  case 58006:
    if (!Rav_Bonus)
      OpenBonusWindow(5, "");
    return true;
  case 58099:
    if (!RunWindowUse("medicine school refusal", u))
      RunWindowUse("medicine recipes", u);
    return true;
  case 63011:
    OpenChoiceListByKind(0, 10, "");
    return true;
  case 48022:
  case 58117:
    // The prompt's answer releases the slot; the generic path follows.
    if (RunWindowUse("travel place", u)) {
      u.MarkSource();
      UseByKind(u);
    }
    return true;
  case 58118:
    if (RunWindowUse("memory teleport", u)) {
      u.MarkSource();
      UseByKind(u);
    }
    return true;
  case 48036:
    RunWindowUse("hunt target", u);
    u.MarkSource();
    return true;
  default:
    return false;
  }
}

// The medicine gates that go on by the generic path (+G); true when the use
// ended.
bool BarMedicineGateEnds(const TBarUse &u) {
  const uint16_t id = u.itemId;
  const bool battle = BarInBattle();
  const uint8_t warKind = battle ? ItemFight().warKind : 0;
  if (OneOf(id, 28055, 28056, 28267, 28268, 28331)) {
    if (id == 28268 && battle && warKind == 32) {
      u.Refuse("模拟比武,无法使用");
      return true;
    }
    if (battle && warKind == 10) {
      u.Refuse("门派竞技中无法使用此道具");
      return true;
    }
    return false;
  }
  switch (id) {
  case 28011:
    return RefuseUseByBattleKind(1);
  case 28171:
    return RefuseUseByBattleKind(0) || RefuseUseByBattleKind(1);
  case 48017:
    return RefuseUseByBattleKind(battle ? 2 : 0);
  case 48020:
    return battle && RefuseUseByBattleKind(1);
  case 28169:
    if (zu_Role->Conditions[12] == 0) {
      u.Refuse("没有中生死符");
      return true;
    }
    return false;
  case 28172:
    if (!battle)
      for (long c = 0; c <= 27; ++c)
        if (c != 17)
          zu_Role->Conditions[c] = 0;
    return false;
  case 28270:
  case 28271:
    return RefuseUseByBattleKind(0);
  case 28272:
    return RefuseUseByBattleKind(0) || OneOf(warKind, 6, 10, 32);
  default:
    break;
  }
  if (battle && (id == 28166 || InRanges(id, {{28178, 28184}}))) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  return false;
}

// Ending D of a crafting tool: the found entry (for the tools that say so
// the slot's own bound entry when it has one) opens the tool's window; the
// slot is emptied and the use keeps it as its source.
void OpenCraftingFromBar(const TBarUse &u, bool boundEntry) {
  Tzu_Role::TFoundEntry f = u.Find();
  if (f.found) {
    const TShortcutSlot &s = zu_Role->Shortcut[u.slot];
    if (boundEntry && s.Bound && s.EntryIndex < kBagEntries)
      f.index = s.EntryIndex;
    TBagUse b = BagUseOf(u, f);
    OpenCraftingTool(b);
  }
  u.Empty();
  u.MarkSource();
}

// The crafting tools and the items that open a crafting window; true when
// the row took the item (false sends it on by the generic path).
bool DispatchCraftingItem(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (IsComposeTool(id)) {
    // On the bar the nets 45411 and 45431 ask for the fishing record.
    const int32_t need = (id == 45411 || id == 45431) ? 9 : ComposeSkillNeeded(id);
    if (need >= 0 && zu_Role->SecondLifeSkills[need].Level == 0) {
      u.Refuse("技能等级不足..");
      return true;
    }
  }
  if (IsComposeTool(id) || IsCraftCategoryTool(id)) {
    OpenCraftingFromBar(u, true);
    return true;
  }
  if (id == 45031) {
    // The poison bowl opens its window for the found entry; the slot stays.
    if (zu_Role->AdvSkills[8].Level < 60) {
      u.Refuse("基毒等级未达六十级，不能使用蛊毒钵");
      return true;
    }
    const Tzu_Role::TFoundEntry f = u.Find();
    if (f.found) {
      TBagUse b = BagUseOf(u, f);
      OpenCraftingTool(b);
    }
    return true;
  }
  if (IsFirstSetCraftingTool(id)) {
    OpenCraftingFromBar(u, id != 45017);
    return true;
  }
  if (id == 40145) {
    if (const Tzu_Role::TFoundEntry f = u.Find(); f.found)
      RunFamily(u, f);
    u.Empty();
    return true;
  }
  if (id == 58098) {
    if (RunWindowUse("medicine school refusal", u))
      return false;
    u.Empty();
    if (const Tzu_Role::TFoundEntry f = u.Find(); f.found) {
      RunFamily(u, f);
      // The slot stays bound to the entry that the window crafts with.
      TShortcutSlot &s = zu_Role->Shortcut[u.slot];
      s.EntryIndex = static_cast<uint16_t>(f.index);
      s.Bound = 1;
    }
    u.MarkSource();
    return true;
  }
  return false;
}

bool IsGatedMedicine(uint16_t id) {
  return OneOf(id, 28055, 28056, 28267, 28268, 28331, 28011, 28171, 48017, 28166, 28169, 28172, 28270, 28271, 28272) ||
         InRanges(id, {{28178, 28184}}) || (id == 48020 && BarInBattle());
}

// The dispatch by id: true when a row took the item (the generic path may
// still have run for it).
bool DispatchById(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (BarDoesNothing(id))
    return true;
  if (IsGatedMedicine(id)) {
    if (!BarMedicineGateEnds(u))
      UseByKind(u);
    return true;
  }
  if (IsPlainUse(id) || id == 48020) {
    if (id == 63585 && BarInBattle()) {
      u.Refuse("战斗中不能使用此物品");
      return true;
    }
    u.UseFound();
    return true;
  }
  if (OneOf(id, 58642, 63023, 63024, 63522, 63533, 63583, 63584) || InRanges(id, {{58638, 58640}})) {
    if (BarOwnShapeIsMerchant()) {
      u.Refuse("此角色无法使用...");
      return true;
    }
    u.UseFound();
    return true;
  }
  if (id >= 58603 && id <= 58635) {
    std::string refusal;
    BattleWeaponItemRefusal(id, refusal);
    if (!refusal.empty()) {
      u.Refuse(refusal.c_str());
      return true;
    }
    if (u.UseFound())
      SetFightClayFigure(id);
    return true;
  }
  if (id >= 16121 && id <= 16125) {
    if (!LifeSkillState() || LifeSkillState()->skillLevelFlag == 0) {
      u.Refuse("技能等级不足..");
      return true;
    }
    LifeSkillState()->actionMode = 3;
    StartWorkFromBar(u, 17, false, false);
    LifeSkillState()->actionMode = 1;
    return true;
  }
  if (InRanges(id, {{44201, 44205},
                    {44211, 44211},
                    {44218, 44222},
                    {44226, 44229},
                    {44231, 44231},
                    {55001, 55003},
                    {55028, 55048}})) {
    StartWorkFromBar(u, 17, false, false);
    if (LifeSkillState())
      LifeSkillState()->actionMode = 1;
    return true;
  }
  if (InRanges(id, {{59601, 59630}, {59634, 59663}, {59667, 59696}})) {
    StartWorkFromBar(u, 17, false, false);
    return true;
  }
  if (IsLifeWorkTool(id)) {
    StartWorkFromBar(u, 4, true, true);
    return true;
  }
  if (id == 45002 || id == 45405 || id == 45425) {
    // The fishing record: the rod's of the first life-skill set wants level
    // 31, the nets' of the second set above 30.
    const uint8_t fishing = id == 45002 ? zu_Role->LifeSkills[9].Level : zu_Role->SecondLifeSkills[9].Level;
    if (fishing < 31) {
      u.Refuse("捕鱼技能等级不足");
      return true;
    }
    StartWorkFromBar(u, 4, true, true);
    return true;
  }
  if (BarIsTargetTool(id)) {
    const Tzu_Role::TFoundEntry found = u.Find();
    if (found.found) {
      TRoleItemEntry &e = zu_Role->Bags[found.bag][found.index];
      e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 4);
      if (zu_MsgSender)
        zu_MsgSender->SendRequest95(id, u.value, u.quality);
      zu_Role->BeginItemTargetCursor(id, u.value, u.quality);
    }
    u.Empty();
    u.MarkSource();
    return true;
  }
  if (DispatchWindowItem(u))
    return true;
  // The inner-elixir items open their window; the slot stays as it is.
  if (id >= 37309 && id <= 37313) {
    OpenElixirWindow();
    return true;
  }
  switch (UsePillRecordItem(id, u.value, u.quality, true)) {
  case TPillUse::Sent:
  case TPillUse::Counted:
    // The request went out; the slot lets its entry go when it still has one.
    if (u.Find().found)
      u.Release();
    return true;
  case TPillUse::Refused:
    return true;
  case TPillUse::GoesOn:
    return false; // the generic path eats it
  case TPillUse::NotOne:
    break;
  }
  if (RunBagFamilyFromBar(u))
    return true;
  if (InRanges(id, {{40304, 40306}, {58509, 58512}, {40497, 40499}})) {
    // The entry bound to the bar is freed for the window; the slot empties
    // whether one was found or not.
    if (const Tzu_Role::TFoundEntry f = u.Find(); f.found) {
      zu_Role->Bags[f.bag][f.index].State = 0;
      RunWindowUse(id >= 40497 ? "sky lantern window" : "flower window", u);
    }
    u.Empty();
    return true;
  }
  if (DispatchCraftingItem(u))
    return true;
  if (id == 40759) {
    // The appearance window, for the entry bound to the bar.
    if (zu_Role->CountItem(40785) > 0 || zu_Role->Worn[9].ItemId == 40785) {
      u.Refuse("请先卸下盟主令牌");
      return true;
    }
    if (const Tzu_Role::TFoundEntry f = u.Find(); f.found) {
      zu_Role->Bags[f.bag][f.index].State = 0;
      RunMenuAction("face off", 1);
    }
    u.Empty();
    return true;
  }
  if (id >= 58012 && id <= 58016) {
    // The disguise lists; confirming one takes the bar's entry.
    if (zu_CommandForm)
      zu_CommandForm->UsedItemQuality = u.quality;
    RunMenuAction("disguise list", id - 58011);
    return true;
  }
  if (id == 58257) {
    // The portable stall's stocking window, then the bar's generic path.
    if (zu_Role->TradingLevel < 1) {
      u.Refuse("商道等级不足");
      return true;
    }
    RunMenuAction("stall stocking", 0);
    return false;
  }
  return false;
}

// Steps 1 to 4 of the chain, before the base class hears of the click;
// false ends the use.
bool BarMayUse() {
  if (items::SceneKind() == 3)
    return false;
  if (const ItemFightView fight = ItemFight(); fight.running) {
    if (fight.shortcutBarBlocked != 0)
      return false;
    if (fight.clayFigureEffect != 0) {
      items::SystemLine("绝学泥偶效用仍在,不得使用此指令");
      return false;
    }
  }
  if (FishArenaMenuShown())
    return false;
  const int32_t scene = items::SceneNumber();
  if (OneOf(scene, 1741, 1742, 1743, 6457)) {
    items::SystemLine("特殊场景不能使用此指令");
    return false;
  }
  if (OneOf(scene, 1300, 2800, 3300, 8100) && zu_Role && zu_Role->QuizChallenge == 1) {
    items::SystemLine("「智力大挑战活动尚未结束」");
    return false;
  }
  return true;
}

// Steps 6 to 20: the common refusals; false ends the use.
bool PassesBarChecks(const TBarUse &u) {
  const uint16_t id = u.itemId;
  if (!MeetsItemUseRequirements(id)) {
    u.Refuse("使用条件不符");
    return false;
  }
  if (items::OwnMap() == 1802) {
    u.Refuse("狱中不能使用任何物品");
    return false;
  }
  if (BarMerchantBarred(id) && BarOwnLookIsMerchant()) {
    u.Refuse("商人,不能使用此指令");
    return false;
  }
  if (InRanges(id, {{56001, 56999}, {57001, 57499}, {57701, 57860}, {33553, 33557}, {33624, 33635}}))
    return false;
  if (zu_Role->Conditions[9] > 30) {
    u.Refuse("昏迷状态下无法使用");
    return false;
  }
  if (zu_Commute && zu_Commute->contestUniform && InRanges(id, {{37122, 37124}, {37162, 37163}}))
    return false;
  if (OneOf(id, 28046, 28094, 28095, 28143, 28172, 58084, 58085) && BarInBattle() && zu_Role->Conditions[10] != 0)
    return false;
  if ((id == 48013 || id == 48014) && BarOwnTeam().first && !BarOwnTeam().second) {
    u.Refuse("队员无法使用此物品");
    return false;
  }
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
  if (OneOf(id, 28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016)) {
    const int32_t map = items::OwnMap();
    if (map == 1744 || map == 1755) {
      u.Refuse("特殊场景,不能使用此物品");
      return false;
    }
    if (BarInBattle() && IsSpecialBattle()) {
      u.Refuse("特殊战役不能使用此物品");
      return false;
    }
  }
  if (OneOf(id, 58518, 58519, 58520, 58522))
    return false;
  if (WorkToolGuardsRefuse(id))
    return false;
  if ((id >= 31701 && id <= 31705 && zu_Role->ItemGateFlag1 == 0) ||
      (id >= 31706 && id <= 31708 && zu_Role->ItemGateFlag2 == 0)) {
    u.Refuse("使用条件不符");
    return false;
  }
  if (id >= 56001 && id <= 57999)
    return false;
  return true;
}

} // namespace

bool ShortcutBarAllowsUse() { return BarMayUse(); }

void UseItemFromShortcutBar(int32_t slot) {
  if (!zu_Role || slot < 0 || slot > 7)
    return;
  TBarUse u;
  u.slot = slot;
  const TShortcutSlot &s = zu_Role->Shortcut[slot];
  u.itemId = s.ItemId;
  u.value = s.Value;
  u.quality = s.Extra;
  if (u.itemId == 0)
    return;
  u.record = &ItemRecordOf(u.itemId);
  if (!PassesBarChecks(u))
    return;
  if (DispatchById(u))
    return;
  UseByKind(u);
}

} // namespace zu
