// Worn equipment and the belt pouch: putting pieces on and taking them off
// with the refusals the client decides itself, the settling by the server's
// wear and unwear messages, and moving items between the bags and the pouch.
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

#include "base/clock.h"

namespace zu {

using namespace role_detail;

namespace {

// Shortest gap, in ticks of zu_NowTime, between two item actions. Equip and PutInBeltPouch share
// it through ItemActionTime, so either one can hold back the other.
constexpr uint32_t kItemActionSpacing = 500;

// These ids also stand in the list of IsSchoolFormItem. A weapon added to one list belongs in the
// other too, or the two removal sweeps would disagree about it.
bool IsSchoolFormWeapon(uint16_t id) {
  return id == 11128 || id == 12122 || id == 13062 || id == 14050 || id == 15073 || id == 18057;
}

bool IsAttributeWeapon(uint16_t id) {
  return InRanges(
      id,
      {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {15901, 15906}, {18120, 18124}});
}

bool IsGun(uint16_t id) { return id >= 14901 && id <= 14908; }
bool IsUniformPiece(uint16_t id) { return id >= 58404 && id <= 58406; }
bool IsRestrictedSchool(uint16_t school) {
  return school == 10 || school == 15 || school == 19 || school == 23 || school == 32 || school == 36;
}

// Without the hook the class is 0, so in war kind 9 Equip then refuses every id from 1000 up for
// slot 6.
uint8_t SelfMadeWeaponClass() { return WorldLinks().selfMadeWeaponClass ? WorldLinks().selfMadeWeaponClass() : 0; }

// Scene 0 means there is no own character; no scene ban in the methods below tests for 0, so none
// applies then.
int32_t OwnScene() {
  const Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Scene : 0;
}

// An id without a record weighs 0 in the load checks of the pouch.
uint8_t WeightOf(uint16_t id) {
  const ItemTableRecord *rec = RecordOf(id);
  return rec ? rec->weight() : 0;
}

// Item id, value (low byte first) and the extra byte of a pouch request.
std::string PouchData(uint16_t id, uint16_t value, uint8_t extra) {
  // Five bytes in all: item 12020 with value 5 and extra 1 becomes F4 2E 05 00 01.
  return WordToBytes(id) + WordToBytes(value) + std::string(1, static_cast<char>(extra));
}

// Sub code 14 puts a piece into the pouch, 15 takes one out. Without a sender nothing goes out,
// yet the callers still change the record.
void SendPouch(int32_t subCode, uint16_t id, uint16_t value, uint8_t extra) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(subCode, PouchData(id, value, extra));
}

void SendUnequip(int32_t slot) {
  if (zu_MsgSender)
    zu_MsgSender->SendUnequip(slot);
}

void RecalcPanel(int32_t attackDefenceMode) {
  if (const WorldLinkHooks &links = WorldLinks(); links.equipmentBonusesChanged)
    links.equipmentBonusesChanged(attackDefenceMode);
}

// The contest prize lists and the extra contest items.
constexpr uint16_t kContestItems[] = {
    12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137,
    12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
    12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
    14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847,
    11023, 11176, 12176, 12177, 13017, 13101, 14091, 15115, 18070, 18071, 20048, 20085, 20827, 22056, 22093,
    23020, 23033, 24027, 24028, 25046, 25082, 26827, 27124, 27125, 27173};

constexpr uint16_t kClanShopItems[] = {28055, 28056, 28168, 28170, 28171, 28172, 28173, 28202};

} // namespace

// The category of the item record serves as the slot number; -1 fits none of the slots 1 to 9.
int32_t Tzu_Role::ItemEquipSlotOf(uint16_t itemId) {
  const ItemTableRecord *rec = RecordOf(itemId);
  return rec ? rec->category() : -1;
}

bool Tzu_Role::IsSchoolFormItem(uint16_t itemId) {
  static constexpr uint16_t kPieces[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                         22055, 23032, 24026, 25045, 26062, 27123};
  for (uint16_t id : kPieces)
    if (id == itemId)
      return true;
  return false;
}

// For a restricted school everything outside the form pieces is banned: school 10 may wear 11128
// but not 11129. Other schools get no ban here.
bool Tzu_Role::IsSchoolBannedItem(uint16_t itemId) const {
  return IsRestrictedSchool(GetFactionId()) && !IsSchoolFormItem(itemId);
}

bool Tzu_Role::IsTournamentItem(uint16_t itemId) {
  if (itemId == 0)
    return false;
  for (uint16_t id : kContestItems)
    if (id == itemId)
      return true;
  return InRanges(itemId, {{14909, 14911}, {18112, 18116}, {58404, 58406}}) || IsSchoolItem(itemId);
}

// Changes the record at once and settles later. The slot stays in state 18 until ConfirmEquip or
// ReturnLockedEquip releases it, and a replaced piece waits in the same bag entry in state 2 for
// ConfirmUnequip. All refusals come before the first request, so a refused call changes nothing
// but ItemActionTime. Slot and index must be valid on entry, as they are used directly as array
// indexes.
void Tzu_Role::Equip(int32_t slot, int32_t bag, int32_t index) {
  if (!TicksPassed(ItemActionTime, zu_NowTime, kItemActionSpacing))
    return;
  // Set before the refusals, so a refused attempt also starts the waiting time.
  ItemActionTime = zu_NowTime;
  if (bag != 1 && bag != 2)
    return;
  TRoleItemEntry &e = Bags[bag][index];
  const uint16_t id = e.ItemId;
  const std::optional<RoleBattleFacts> battle = Battle();
  // Only the low byte of the value counts here: 260 has low byte 4 and passes, 259 has 3 and is
  // refused.
  if (IsGun(id) && (e.Value & 255) < 4) {
    Line("这把枪尚未装填子弹 无法装备");
    return;
  }
  if (bag == 1 && battle && battle->AttributeWeaponEffectRunning) {
    Line("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (battle && battle->ClayFigureEffect != 0) {
    Line("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  // The whole state is tested, not StateOnly, so an entry that carries just the listed mark is
  // refused as well.
  if (e.State != 0)
    return;
  // The thousands of the id give the weapon class: 12122 / 1000 is 12.
  if (slot == 6 && battle && battle->WarKind == 9 && id / 1000 != SelfMadeWeaponClass()) {
    Line("自创武功时只能换同性质武器");
    return;
  }
  const int32_t scene = OwnScene();
  if (IsTournamentItem(id) &&
      ((battle && (battle->WarKind == 6 || battle->WarKind == 18)) || scene == 64 || scene == 1744)) {
    Line("武林大会中无法使用此装备");
    return;
  }
  if (battle && battle->WarKind == 10 && (IsTournamentItem(id) || IsSchoolBannedItem(id))) {
    Line("门派竞技中无法使用此装备");
    return;
  }
  if (ItemEquipSlotOf(id) != slot)
    return;
  if (!MeetsItemRequirements(id)) {
    Line("条件不足，无法装备");
    return;
  }
  TRoleEquipSlot &worn = Worn[slot];
  // A copy, because the slot is overwritten before the old piece reaches the bag entry.
  const TRoleEquipSlot previous = worn;
  if (previous.ItemId != 0) {
    // A slot still waiting for its answer cannot be swapped again, or the reply to the first
    // request would no longer find its piece.
    if (previous.State == 18)
      return;
    SendUnequip(slot);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendEquipItem(slot, id, e.Value, e.Extra);
  worn = {id, e.Value, e.Extra, 18};
  // A swap leaves the counts alone, since one piece leaves the bag and one enters. Filling an
  // empty slot lowers ItemCount and TotalItems but not UsedCount: the entry stays as a hole, so
  // the indexes of the entries behind it keep their meaning.
  if (previous.ItemId != 0) {
    e.ItemId = previous.ItemId;
    e.Value = previous.Value;
    e.Extra = previous.Extra;
    e.Filled = 1;
    e.State = 2;
  } else {
    e = TRoleItemEntry{};
    --ItemCount[bag];
    --TotalItems;
  }
  if (battle && slot == 6)
    BattleRecountSkillCommands();
}

// Releases the lock set by Equip. The id, value and extra must all agree, so an answer about
// another piece does not release the slot by this first test.
void Tzu_Role::ConfirmEquip(int32_t slot, uint16_t itemId, uint16_t value, uint8_t extra) {
  TRoleEquipSlot &worn = Worn[slot];
  if (worn.ItemId == itemId && worn.Value == value && worn.Extra == extra) {
    worn.State = 0;
    RecalcPanel(0);
  }
  // A timed piece is activated by wearing it: the server reports its new
  // use value.
  if (SpecialItemClassOf(itemId) == 1 &&
      (worn.Value == 1000 || (worn.Value != 3 && (worn.Value & 3) * 256 + worn.Extra == 1000))) {
    // Reached with a worn value of 1000, or with 3 in the low two bits of a value other than 3 and
    // extra 232: value 7 gives 3 * 256 + 232 = 1000. The reported values differ from the worn
    // ones, so the comparison above could not have matched them.
    worn.Value = value;
    worn.Extra = extra;
    worn.State = 0;
  }
}

// Puts the piece on without a request or a lock, overwriting what the slot held, and asks for the
// same piece in state 0 to be removed from the bags.
void Tzu_Role::EquipSchoolForm(uint16_t itemId, uint16_t value, uint8_t extra, int32_t slot) {
  if (itemId == 0)
    return;
  Worn[slot] = {itemId, value, extra, 0};
  RemoveItem(itemId, value, extra, 0);
}

// The other outcome of Equip: the locked piece goes back to the bags in state 0. Slots in another
// state are passed over, so a confirmed piece stays on, and only the first match is returned.
void Tzu_Role::ReturnLockedEquip(uint16_t itemId, uint16_t value, uint8_t extra) {
  for (long s = 1; s <= 9; ++s) {
    TRoleEquipSlot &worn = Worn[s];
    if (worn.State == 18 && worn.ItemId == itemId && worn.Value == value && worn.Extra == extra) {
      worn = {};
      if (AddItem(itemId, value, extra, 0) == 0)
        ReportRefusedAdd("ReturnLockedEquip", itemId, value, extra);
      return;
    }
  }
}

// Moves the piece to the bags in state 2 as soon as the request is sent; ConfirmUnequip clears
// that state later. An empty or locked slot is left alone.
void Tzu_Role::Unequip(int32_t slot) {
  TRoleEquipSlot &worn = Worn[slot];
  const std::optional<RoleBattleFacts> battle = Battle();
  if (IsAttributeWeapon(worn.ItemId) && battle && battle->AttributeWeaponEffectRunning) {
    Line("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (battle && battle->ClayFigureEffect != 0) {
    Line("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  if (worn.ItemId == 0 || worn.State == 18)
    return;
  if (battle && battle->WarKind == 10 && IsRestrictedSchool(GetFactionId()) && slot != 6) {
    Line("门派竞技中无法卸下此装备");
    return;
  }
  // Class 18 is the one class whose weapon may come off in war kind 9.
  if (slot == 6 && battle && battle->WarKind == 9 && SelfMadeWeaponClass() != 18) {
    Line("自创武功时不能卸下武器");
    return;
  }
  SendUnequip(slot);
  // The copy keeps the values for AddItem; an id of 0 is enough to mark the slot as empty.
  const TRoleEquipSlot piece = worn;
  worn.ItemId = 0;
  if (AddItem(piece.ItemId, piece.Value, piece.Extra, 2) == 0)
    ReportRefusedAdd("Unequip", piece.ItemId, piece.Value, piece.Extra);
  if (battle && slot == 6)
    BattleRecountSkillCommands();
}

// The answer names only a slot, so the first entry in state 2 of bags 1 and 2 whose category
// equals that slot is released. The panel is recalculated even when no entry is found.
void Tzu_Role::ConfirmUnequip(int32_t slot) {
  bool found = false;
  for (long bag = 1; bag <= 2 && !found; ++bag)
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId != 0 && e.StateOnly() == 2 && ItemEquipSlotOf(e.ItemId) == slot) {
        e.State = 0;
        found = true;
        break;
      }
    }
  RecalcPanel(1);
}

// The slot is emptied first, so a piece the bags refuse is reported and does not remain worn.
void Tzu_Role::MoveWornBack(int32_t slot) {
  const TRoleEquipSlot piece = Worn[slot];
  Worn[slot] = {};
  if (piece.ItemId != 0 && AddItem(piece.ItemId, piece.Value, piece.Extra, 0) == 0)
    ReportRefusedAdd("ApplyUnwearCode", piece.ItemId, piece.Value, piece.Extra);
}

// Carries out a removal without sending a request. Codes 10 to 13 stand for groups of pieces, 21
// to 29 for a single slot: code 23 empties slot 3. Other codes change nothing.
void Tzu_Role::ApplyUnwearCode(int32_t code) {
  Tzu_Man *own = OwnMan();
  if (code == 10) {
    for (int32_t s = 1; s <= 9; ++s)
      if (s != 5 && s != 6)
        MoveWornBack(s);
    if (own)
      ManClearEquipLooks(*own);
  } else if (code == 11) {
    RemoveSchoolFormItems();
  } else if (code == 12) {
    // The worn form weapon is moved to the bags before the sweep below, so that the sweep can
    // erase it there with the others in bag 1.
    if (IsSchoolFormWeapon(Worn[6].ItemId)) {
      if (own)
        ManClearEquipLook(*own, 6);
      MoveWornBack(6);
    }
    RemoveSchoolFormWeapons();
  } else if (code == 13) {
    MoveWornBack(6);
    if (own)
      ManClearEquipLook(*own, 6);
  } else if (code >= 21 && code <= 29) {
    const int32_t slot = code - 20;
    MoveWornBack(slot);
    // Only slots 1, 3 and 6 have their look cleared one by one here.
    if (own && (slot == 1 || slot == 3 || slot == 6))
      ManClearEquipLook(*own, slot);
  }
}

// Unlike Unequip, this does not put the piece into the bags; true tells the caller that the
// request was made and the slot emptied. A locked slot or any difference in value or extra gives
// false.
bool Tzu_Role::TakeOffItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  const int32_t slot = ItemEquipSlotOf(itemId);
  if (slot < 1 || slot > 9)
    return false;
  TRoleEquipSlot &worn = Worn[slot];
  if (worn.ItemId != itemId || worn.Value != value || worn.Extra != extra || worn.State == 18)
    return false;
  SendUnequip(slot);
  worn.ItemId = 0;
  return true;
}

void Tzu_Role::RemoveSchoolFormWeapons() {
  int32_t emptied = 0;
  for (int32_t i = 0; i < UsedCount[1]; ++i) {
    TRoleItemEntry &e = Bags[1][i];
    if (!IsSchoolFormWeapon(e.ItemId))
      continue;
    // The shortcut has to be released while the entry still holds its id, value and extra, since
    // they identify the item.
    if (e.StateOnly() == 20)
      ReleaseShortcutOfItem(e.ItemId, e.Value, static_cast<uint16_t>(i), e.Extra);
    e.ItemId = 0;
    e.Value = 0;
    e.Extra = 0;
    e.State = 0;
    ++emptied;
  }
  // UsedCount is kept, as the erased entries remain as holes in the bag.
  ItemCount[1] -= emptied;
  TotalItems -= emptied;
}

// Erases the form pieces from bags 2 and 1 and from the worn slots, whatever their state, without
// sending a request.
void Tzu_Role::RemoveSchoolFormItems() {
  for (long bag : {2L, 1L}) {
    int32_t emptied = 0;
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId == 0 || !IsSchoolFormItem(e.ItemId))
        continue;
      e.ItemId = 0;
      e.Value = 0;
      e.Extra = 0;
      e.State = 0;
      ++emptied;
    }
    ItemCount[bag] -= emptied;
    TotalItems -= emptied;
  }
  for (TRoleEquipSlot &worn : Worn)
    if (worn.ItemId != 0 && IsSchoolFormItem(worn.ItemId))
      worn = {};
}

// Stores the item at once in state 22, which ConfirmPouchEntry clears later. An item already in
// the slot is exchanged: it is requested out first, then added to the bags in state 5. Like Equip,
// it sets ItemActionTime before the refusals.
void Tzu_Role::PutInBeltPouch(int32_t pouchSlot, int32_t bag, int32_t index) {
  if (!TicksPassed(ItemActionTime, zu_NowTime, kItemActionSpacing))
    return;
  ItemActionTime = zu_NowTime;
  if (bag < 1 || bag > 4)
    return;
  const TRoleItemEntry e = Bags[bag][index];
  TBeltPouchSlot &pouch = BeltPouch[pouchSlot];
  if (e.StateOnly() != 0 || e.ItemId == 0)
    return;
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Extra))
    return;
  const ItemTableRecord *rec = RecordOf(e.ItemId);
  const uint8_t use = rec ? rec->useType() : 0;
  // Use types 4, 8 and 12 and item 40943 stay out of the pouch, but the uniform pieces 58404 to
  // 58406 are exempt from this rule.
  if ((use == 4 || use == 8 || use == 12 || e.ItemId == 40943) && !IsUniformPiece(e.ItemId)) {
    Line("此物品不可存放");
    return;
  }
  const TBeltPouchSlot previous = pouch;
  if (previous.ItemId != 0) {
    if (previous.State == 22)
      return;
    // The earlier item must fit the load: with 95 carried, a weight of 6 and a maximum of 100, 101
    // is too much and the exchange is refused before any request.
    if (GetCarriedWeight() + WeightOf(previous.ItemId) > GetMaxLoad()) {
      Line("负重超载，无法拿霹雳腰包上的东西");
      return;
    }
    SendPouch(15, previous.ItemId, previous.Value, previous.Extra);
  }
  SendPouch(14, e.ItemId, e.Value, e.Extra);
  pouch = {e.ItemId, e.Value, e.Extra, 22, static_cast<uint8_t>(bag)};
  // Emptied before the earlier item is added, so the stored item is not in the bags and the pouch
  // at once while AddItem runs.
  SetBagEntry(bag, 0, 0, 0, index);
  if (previous.ItemId != 0 && AddItem(previous.ItemId, previous.Value, previous.Extra, 5) == 0)
    ReportRefusedAdd("PutInBeltPouch", previous.ItemId, previous.Value, previous.Extra);
}

// Checks scene, load and room first, then requests the item and adds it to the bags in state 5. A
// slot in state 22 still waits for its answer and cannot be emptied.
void Tzu_Role::TakeFromBeltPouch(int32_t pouchSlot) {
  TBeltPouchSlot &pouch = BeltPouch[pouchSlot];
  if (pouch.ItemId == 0 || pouch.State == 22)
    return;
  const uint16_t id = pouch.ItemId;
  const int32_t scene = OwnScene();
  if ((scene == 1744 || scene == 1755) && IsUniformPiece(id)) {
    Line("特殊场景,请装备统一装备");
    return;
  }
  if (scene >= 1706 && scene <= 1721 && IsUniformPiece(id)) {
    Line("特殊场景,不能取出此物品");
    return;
  }
  if (scene >= 1750 && scene <= 1751) {
    const ItemTableRecord *rec = RecordOf(id);
    bool clanShop = false;
    for (uint16_t c : kClanShopItems)
      clanShop = clanShop || c == id;
    if ((rec && rec->kind() == 18) || clanShop) {
      Line("特殊场景不能使用此物品");
      return;
    }
  }
  // Reaching the maximum load exactly is still allowed.
  if (GetCarriedWeight() + WeightOf(id) > GetMaxLoad()) {
    Line("负重超载，无法拿霹雳腰包上的东西");
    return;
  }
  if (CountBagEntries(false) >= 300) {
    Line("空间不足，无法拿霹雳腰包上的东西");
    return;
  }
  SendPouch(15, id, pouch.Value, pouch.Extra);
  // Only the id is cleared, because AddItem below still reads the value and extra from this slot.
  pouch.ItemId = 0;
  if (AddItem(id, pouch.Value, pouch.Extra, 5) == 0)
    ReportRefusedAdd("TakeFromBeltPouch", id, pouch.Value, pouch.Extra);
}

// The bag field is filled from LastBag, as the caller passes no bag.
void Tzu_Role::SetBeltPouchSlot(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, int32_t pouchSlot) {
  BeltPouch[pouchSlot] = {itemId, value, extra, state, LastBag};
}

// With several equal items waiting, one answer releases only the first of them.
void Tzu_Role::ConfirmPouchEntry(uint16_t itemId, uint16_t value, uint8_t extra) {
  for (TBeltPouchSlot &p : BeltPouch)
    if (p.State == 22 && p.ItemId == itemId && p.Value == value && p.Extra == extra) {
      p.State = 0;
      return;
    }
}

bool Tzu_Role::BeltPouchHasItems() const {
  for (const TBeltPouchSlot &p : BeltPouch)
    if (p.ItemId != 0)
      return true;
  return false;
}

} // namespace zu
