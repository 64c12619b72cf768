/*
 * Takes a right click on a bag cell through an ordered chain of checks and item families until one
 * step ends the use. RightDown hands the cell to UseItemFromBag, which copies the entry into a
 * local TBagUse; the later steps share that object, and refuse, send and close the inventory
 * through it. Bags 1 and 2 branch off to the equipment path, while other bags pass the common
 * refusals and the single-id checks before the families. Since the first match ends the use, the
 * order decides which refusal line the player reads and which family gets an item.
 */
#include "items/use/zu_itemuse.h"
#include "items/use/item_use_table.h"

#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"
#include "hud/tvex_repairbox.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/item_battle_links.h"
#include "items/zu_itemcommon.h"
#include "net/zu_commute.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Equipment that the contest uniform rules keep in the bag.
bool IsContestBarredPiece(uint16_t id) {
  return InRanges(id, {{11176, 11176},
                       {11180, 11184},
                       {12177, 12177},
                       {12181, 12185},
                       {13101, 13101},
                       {13105, 13109},
                       {14091, 14091},
                       {14095, 14099},
                       {15115, 15115},
                       {15119, 15123},
                       {15901, 15906},
                       {18116, 18116},
                       {18120, 18124},
                       {20085, 20085},
                       {22093, 22093},
                       {25082, 25082},
                       {27173, 27173},
                       {58591, 58592}});
}

bool IsUniformSceneListed(uint16_t id) {
  static constexpr uint16_t kAllowed[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                          22055, 23032, 24026, 25045, 26062, 27123};
  for (uint16_t a : kAllowed)
    if (a == id)
      return true;
  return false;
}

bool MerchantBarred(uint16_t id) {
  return InRanges(id, {{28285, 28310},
                       {33788, 33813},
                       {35001, 35054},
                       {37162, 37163},
                       {37185, 37191},
                       {40787, 40787},
                       {44001, 44400},
                       {45001, 45360},
                       {56001, 57999}});
}

bool OwnLookIsMerchant() {
  const Tzu_Man *own = items::OwnMan();
  return own && items::IsMerchantFigure(own->GetLook());
}

// The own team: (in a team, leads it).
std::pair<bool, bool> OwnTeam() {
  // Without an own figure or a team both parts are false, so a caller has to read the first part
  // before it takes a false second part for a plain member.
  const Tzu_Man *own = items::OwnMan();
  if (!own || own->Team == nullptr)
    return {false, false};
  return {true, own->IsTeamLeader != 0};
}

uint16_t OwnSchool() { return zu_Role ? zu_Role->GetFactionId() : 0; }

// Step 3: bags 1 and 2 put the piece on.
void UseEquipment(TBagUse &u) {
  // This block concerns bag 1 alone: a fight must be running with one of the four effects at 1; k
  // runs 1..4 over array places 0..3.
  if (const ItemFightView fight = ItemFight(); u.bag == 1 && fight.running) {
    for (int32_t k = 1; k <= 4; ++k)
      if (fight.attributeWeaponEffects[static_cast<size_t>(k - 1)] == 1) {
        u.Refuse("属性武器效果尚未结束,无法卸下此装备");
        return;
      }
  }
  if (zu_Commute && zu_Commute->contestUniform && IsContestBarredPiece(u.itemId))
    return;
  const int32_t scene = items::SceneNumber();
  if ((scene == 1744 || scene == 1755) && !IsUniformSceneListed(u.itemId)) {
    u.Refuse("特殊场景,请装备统一装备");
    return;
  }
  if (scene >= 1706 && scene <= 1721 && IsSpecialLookItem(u.itemId)) {
    u.Refuse("特殊场景,不得装备此装备");
    return;
  }
  // Uniform pieces are not mixed with others: before the new piece goes on, worn slots 1..9 give
  // up what is not uniform. An id of 0 is an empty slot and is skipped.
  if (zu_Commute && zu_Commute->contestConnected == 1 && !zu_Commute->contestUniform && IsUniformEquipment(u.itemId)) {
    for (int32_t slot = 1; slot <= 9; ++slot) {
      const uint16_t worn = zu_Role->Worn[slot].ItemId;
      if (worn != 0 && !IsUniformEquipment(worn))
        zu_Role->Unequip(slot);
    }
  }
  // A record of category 0 has nothing to hand to Equip, so the use ends without a line.
  const uint8_t category = u.record->category();
  if (category == 0)
    return;
  zu_Role->Equip(category, u.bag, u.index);
}

// Step 4: the common refusals of bags 3 and 4; false ends the use.
bool PassesCommonChecks(TBagUse &u) {
  // The top bit is gone by now: a raw state of 0x84 arrives as 4 and passes, while 0x81 arrives as
  // 1 and ends the use without a line.
  if (u.state != 0 && u.state != 4)
    return false;
  if (!MeetsItemUseRequirements(u.itemId)) {
    u.Refuse("使用条件不符");
    return false;
  }
  if (items::OwnMap() == 1802) {
    u.Refuse("狱中不能使用任何物品");
    return false;
  }
  if (zu_Commute && zu_Commute->contestUniform && InRanges(u.itemId, {{37122, 37124}, {37162, 37163}}))
    return false;
  if (MerchantBarred(u.itemId) && OwnLookIsMerchant()) {
    u.Refuse("商人,不能使用此指令");
    return false;
  }
  if (ItemFight().clayFigureEffect != 0) {
    u.Refuse("绝学泥偶效用仍在,不得使用此指令");
    return false;
  }
  // A value of 30 still passes; 31 is refused.
  if (zu_Role->Conditions[9] > 30) {
    u.Refuse("昏迷状态下无法使用");
    return false;
  }
  if (const ItemFightView fight = ItemFight();
      fight.running && fight.warKind == 25 && (u.itemId == 48016 || u.itemId == 63026 || u.itemId == 63027)) {
    u.Refuse("战斗中不能使用此物品");
    return false;
  }
  return true;
}

// The graduation orders ask before they are used.
void AskGraduation(TBagUse &u) {
  // The answer uses the entry the command window keeps, not the tag.
  if (zu_CommandForm)
    zu_CommandForm->PendingEntryIndex = u.index;
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定使用毕业令吗？", [](bool ok, int32_t tag) {
      if (zu_ItemForm)
        zu_ItemForm->UseCommandItemAnswered(ok, tag);
    });
  u.CloseInventory();
}

// Step 5: the outer checks on single ids. True when the use ended here.
bool OuterCheckEnds(TBagUse &u) {
  const int32_t id = u.itemId;
  const bool battle = items::InBattle();
  switch (id) {
  case 28046:
  case 28094:
  case 28095:
  case 28143:
  case 28172:
  case 58084:
  case 58085:
    // Ends the use without a line when both hold; otherwise the item goes on to the families.
    return battle && zu_Role->Conditions[10] != 0;
  case 28409:
  case 28410:
  case 28421:
    // Action 3 is named outright because the default would send 4 for an entry of bag 4.
    u.SendUse(3);
    u.CloseInventory();
    return true;
  case 48013:
  case 48014:
    if (OwnTeam().first && !OwnTeam().second) {
      u.Refuse("队员无法使用此物品");
      return true;
    }
    return false;
  case 58521:
  case 58523:
    if (OwnTeam().first) {
      u.Refuse("组队状态下不可使用此物品");
      return true;
    }
    return false;
  case 63032:
  case 63033:
    return false;
  case 33719:
  case 63589: {
    // The test for 0 must come before the one for 63589, or a player without a school would be
    // told of a lifelong one. A school number of 100 passes both limits, so either order then asks
    // its question.
    const uint16_t school = OwnSchool();
    if (OwnLookIsMerchant())
      u.Refuse("商人,不能使用此指令");
    else if (school == 0)
      u.Refuse("你没有门派 无法使用此指令");
    else if (id == 33719 && school > 100)
      u.Refuse("您是玩家门派,不可使用此物品");
    else if (id == 63589 && school < 100)
      u.Refuse("您是NPC终身门派,不可使用此物品");
    else
      AskGraduation(u);
    return true;
  }
  default:
    break;
  }
  if (battle && InRanges(id, {{28285, 28310}, {40788, 40797}, {63026, 63027}})) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  return false;
}

} // namespace

// ---- the shared conventions ----

void TBagUse::Refuse(const std::string &line) const { items::SystemLine(line); }

// The window to hide is found through the cell, so a use that has no cell closes nothing.
void TBagUse::CloseInventory() const {
  if (zu_MenuHandler && cell && cell->Parent)
    zu_MenuHandler->QueueHide(cell->Parent);
}

void TBagUse::KeepPendingItem() const {
  if (!zu_CommandForm)
    return;
  zu_CommandForm->UsedItemId = itemId;
  zu_CommandForm->UsedItemValue = value;
  zu_CommandForm->UsedItemQuality = quality;
}

void TBagUse::SendUse(int32_t action) const {
  if (!zu_Role)
    return;
  // Marked before the index test, so a use without a bound entry also counts as sent and the
  // closing step does not try again.
  sent = true;
  // A use started from the shortcut bar without a bound entry has nothing
  // to send.
  if (index < 0)
    return;
  // 0 stands for the bag's own action and is never sent as such.
  if (action == 0)
    action = bag == 4 ? 4 : 3;
  zu_Role->SendUseItem(action, index, 0);
}

// ---- the chain ----

void Tzu_ItemImage::RightDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::RightDown(shift, x, y);
  UseItemFromBag(*this);
}

void UseItemFromBag(Tzu_ItemImage &cell) {
  // Reset ahead of the scene bans, so a refused use clears the old choice too.
  if (Rav_Form)
    Rav_Form->SelectedValue = 0;
  const int32_t scene = items::SceneNumber();
  if (InRanges(scene, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}})) {
    items::SystemLine("特殊场景不能使用此指令");
    return;
  }
  if ((scene == 1300 || scene == 2800 || scene == 3300 || scene == 8100) && zu_Role && zu_Role->QuizChallenge == 1) {
    items::SystemLine("「智力大挑战活动尚未结束」");
    return;
  }
  cell.Hover.hovering = false;
  if (!cell.Window() || !zu_Role)
    return;
  // The fields are copied once here; the steps below judge and send this snapshot rather than read
  // the cell again.
  TBagUse u;
  u.cell = &cell;
  u.bag = cell.Bag();
  u.index = cell.EntryIndex();
  const TCellEntry e = cell.GetEntry();
  u.itemId = e.itemId;
  u.value = e.value;
  u.quality = e.quality;
  u.state = e.state & 0x7F;
  u.record = &ItemRecordOf(u.itemId);
  // 255 lies outside slots 0..7, so a use from the bag leaves no shortcut slot named at the
  // cursor.
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
  // This item does nothing when clicked itself; UseVioletOilBook looks for it among the role's
  // items when a book is used.
  if (u.itemId == 28408)
    return;
  if (u.bag == 1 || u.bag == 2) {
    if (u.itemId != 0)
      UseEquipment(u);
    return;
  }
  // The order matters: an empty cell stops before any refusal line, and OuterCheckEnds may already
  // send a request, so it has to come after the common refusals.
  if (u.itemId == 0 || !PassesCommonChecks(u) || OuterCheckEnds(u))
    return;
  // Outside scene 2807 the card is claimed but nothing happens. The callback tests the command
  // window again because it runs on a later click.
  if (u.itemId == 33780) {
    if (scene == 2807) {
      u.CloseInventory();
      if (zu_Cursor) {
        zu_Cursor->SetShape(105);
        // The duel card's click goes to the command menu's sparring pick,
        // which sends the card's invitation for cursor shape 105.
        zu_Cursor->BeginTargetPick([] {
          if (zu_CommandForm)
            zu_CommandForm->PickSparTarget();
        });
      }
    }
    return;
  }
  // Effect items leave the chain here, so no family below sees them.
  if (u.record->u8(467) == 6) {
    UseEffectItem(u);
    return;
  }
  if (UseItemFamilies(u))
    return;
  UseItemByKind(u);
}

bool UseItemFamilies(TBagUse &u) {
  if (UsePlainItems(u))
    return true;
  if (UseToolFamilies(u))
    return true;
  // Sent and Counted both mean a request went out, but only Sent closes the inventory. GoesOn
  // falls through with NotOne, so that the generic use can still eat the pill.
  switch (UsePillRecordItem(u.itemId, u.value, u.quality, false)) {
  case TPillUse::Sent:
    u.CloseInventory();
    return true;
  case TPillUse::Refused:
  case TPillUse::Counted:
    return true;
  case TPillUse::GoesOn:
  case TPillUse::NotOne:
    break;
  }
  // The repair boxes and packs open their window (packs have one use);
  // the greeting cards open the card, refused in a field battle.
  if ((u.itemId >= 48030 && u.itemId <= 48032) || u.itemId == 48041 || (u.itemId >= 58536 && u.itemId <= 58538)) {
    // The item is claimed even if no box opens. The inventory is hidden only after OpenRepairBox
    // succeeds, since the conditions are tested left to right.
    if (!vex_RepairBox && !ItemFight().running &&
        OpenRepairBox(u.itemId, u.itemId >= 58536 ? static_cast<uint8_t>(1) : u.quality) && zu_ItemForm)
      formkit::Hide(zu_ItemForm);
    return true;
  }
  if (u.itemId == 37125 || u.itemId == 58423) {
    if (ItemFight().running) {
      u.Refuse("战斗中不能使用");
      return true;
    }
    // The card is spent only if its window really opened.
    if (OpenBeatifyCard()) {
      u.SendUse();
      u.CloseInventory();
    }
    return true;
  }
  if (UseBookItems(u) || UseCursorItems(u) || UseConversionItems(u) || UseSpecialRequestItems(u))
    return true;
  // The registered features come last, so they get only what the built-in families left; a false
  // here sends the item to the generic use.
  return RunItemUse("window items", u);
}

} // namespace zu
