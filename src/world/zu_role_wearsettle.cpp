// The server's settling of worn equipment: a put-on confirmed (message 23),
// a school-form piece put on directly, a take-off confirmed and the unwear
// codes (message 24) with the school-form clean-ups, and the wear of a worn
// piece (message 147).
#include "battle/engine/tro_fight.h"
#include "hud/tzu_noteform.h"
#include "shell/zu_itemtable.h"
#include "world/zu_man.h"
#include "world/zu_role.h"
#include "world/zu_role_detail.h"

namespace zu {

using namespace role_detail;

namespace {

constexpr uint16_t kSchoolFormPieces[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                          22055, 23032, 24026, 25045, 26062, 27123};
// These six weapon ids also stand in kSchoolFormPieces, so the sweep of all pieces covers them; an
// id added only here would escape it.
constexpr uint16_t kSchoolFormWeapons[] = {11128, 12122, 13062, 14050, 15073, 18057};

bool IsSchoolFormWeapon(uint16_t id) {
  for (uint16_t w : kSchoolFormWeapons)
    if (w == id)
      return true;
  return false;
}

// The use value a piece reads before the server sets it.
bool ReadsUnsetUseValue(const TRoleEquipSlot &s) {
  // The value 1000 is read in two layouts: directly in Value, or with the low two bits of Value as
  // the high part and Extra as the low byte. Value 7 with Extra 232 gives 3 * 256 + 232 = 1000. A
  // Value of exactly 3 is never read the second way.
  return s.Value == 1000 || (s.Value != 3 && (s.Value & 3) * 256 + s.Extra == 1000);
}

} // namespace

bool Tzu_Role::IsSchoolFormItem(uint16_t itemId) {
  for (uint16_t p : kSchoolFormPieces)
    if (p == itemId)
      return true;
  return false;
}

// An exact match only clears the slot's State; a confirmation that fits neither test leaves the
// slot untouched.
void Tzu_Role::ConfirmEquip(int32_t slot, uint16_t itemId, uint16_t value, uint8_t extra) {
  TRoleEquipSlot &worn = Worn[slot];
  if (worn.ItemId == itemId && worn.Value == value && worn.Extra == extra) {
    worn.State = 0;
    // TODO(Tmox_HighLevelSkill.RecalcEquipAttackDefence,
    // Tmox_HighLevelSkill.RecalcEquipExtraBonuses): the advanced-skill
    // panel's equipment totals (0, 0).
  }
  // A class 1 piece may still hold its placeholder, so the id alone has to match and the confirmed
  // value and extra are taken over.
  if (SpecialItemClassOf(itemId) == 1 && worn.ItemId == itemId && ReadsUnsetUseValue(worn)) {
    worn.Value = value;
    worn.Extra = extra;
    worn.State = 0;
  }
}

void Tzu_Role::EquipSchoolForm(uint16_t itemId, uint16_t value, uint8_t extra, int32_t slot) {
  if (itemId == 0)
    return;
  Worn[slot] = {itemId, value, extra, 0};
  RemoveItem(itemId, value, extra, 0);
}

// The message names only a slot, so the piece is found by its table category among entries in
// state 2. Bag 1 is searched before bag 2, and one entry is released per call.
void Tzu_Role::ConfirmUnequip(int32_t slot) {
  for (int32_t bag = 1; bag <= 2; ++bag)
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId != 0 && e.StateOnly() == 2 && ItemEquipSlotOf(e.ItemId) == slot) {
        e.State = 0;
        // TODO(Tmox_HighLevelSkill.RecalcEquipAttackDefence,
        // Tmox_HighLevelSkill.RecalcEquipExtraBonuses): the advanced-skill
        // panel's equipment totals (1, 0).
        return;
      }
    }
}

// The slot is copied and emptied before the add, so a refused add leaves it empty and the piece is
// only reported. An empty slot adds nothing.
void Tzu_Role::MoveWornBack(int32_t slot) {
  const TRoleEquipSlot piece = Worn[slot];
  Worn[slot] = TRoleEquipSlot{};
  if (piece.ItemId != 0 && AddItem(piece.ItemId, piece.Value, piece.Extra, 0) == 0)
    ReportRefusedAdd("unwear", piece.ItemId, piece.Value, piece.Extra);
}

void Tzu_Role::ApplyUnwearCode(int32_t code) {
  Tzu_Man *own = OwnMan();
  if (code == 10) {
    for (int32_t slot = 1; slot <= 9; ++slot)
      if (slot != 5 && slot != 6)
        MoveWornBack(slot);
    if (own)
      ManClearEquipLooks(*own);
  } else if (code == 11) {
    RemoveSchoolFormItems();
  } else if (code == 12) {
    // The worn weapon goes to the bags first, so the sweep below also deletes it if it landed in
    // bag 1.
    if (IsSchoolFormWeapon(Worn[6].ItemId)) {
      MoveWornBack(6);
      if (own)
        ManClearEquipLook(*own, 6);
    }
    RemoveSchoolFormWeapons();
  } else if (code == 13) {
    MoveWornBack(6);
    if (own)
      ManClearEquipLook(*own, 6);
  } else if (code >= 21 && code <= 29) {
    // Codes 21..29 map to slots 1..9: code 23 empties slot 3.
    const int32_t slot = code - 20;
    MoveWornBack(slot);
    if (own && (slot == 1 || slot == 3 || slot == 6))
      ManClearEquipLook(*own, slot);
  }
}

void Tzu_Role::RemoveSchoolFormWeapons() {
  int32_t emptied = 0;
  for (int32_t i = 0; i < UsedCount[1]; ++i) {
    TRoleItemEntry &e = Bags[1][i];
    if (!IsSchoolFormWeapon(e.ItemId))
      continue;
    // The copy keeps the id, value and extra that the shortcut release needs after the entry is
    // zeroed. Entries are cleared in place, so the index i stays valid for it.
    const TRoleItemEntry old = e;
    e.ItemId = 0;
    e.Value = 0;
    e.Extra = 0;
    e.State = 0;
    ++emptied;
    if (old.StateOnly() == 20)
      ReleaseShortcutOfItem(old.ItemId, old.Value, static_cast<uint16_t>(i), old.Extra);
  }
  ItemCount[1] -= emptied;
  TotalItems -= emptied;
}

void Tzu_Role::RemoveSchoolFormItems() {
  for (int32_t bag : {2, 1}) {
    int32_t emptied = 0;
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (!IsSchoolFormItem(e.ItemId))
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
  // Worn pieces are erased outright rather than moved to a bag, so the bag counts do not change
  // here.
  for (int32_t slot = 1; slot <= 9; ++slot)
    if (IsSchoolFormItem(Worn[slot].ItemId))
      Worn[slot] = TRoleEquipSlot{};
}

int32_t Tzu_Role::ItemEquipSlotOf(uint16_t itemId) {
  // An item without a table record gives -1, which matches no equipment slot.
  const ItemTableRecord *rec = RecordOf(itemId);
  return rec ? rec->category() : -1;
}

// The piece is identified by its old extra, first among the worn slots and then in its bag. A new
// extra of 1..5 warns, 0 destroys the piece, and other values are just stored.
void Tzu_Role::WearEquipment(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra) {
  const std::string name = ItemRecordOf(itemId).name();
  if (newExtra >= 1 && newExtra <= 5 && zu_NoteForm) {
    zu_NoteForm->AddSystemLine(name + " 快要损坏", 1);
    zu_NoteForm->AddChatLine(name + " 快要损坏", 11, -1, 0);
  }
  bool found = false;
  for (int32_t slot = 1; slot <= 9 && !found; ++slot) {
    TRoleEquipSlot &worn = Worn[slot];
    if (worn.State == 18 || worn.ItemId != itemId || worn.Value != value || worn.Extra != oldExtra)
      continue;
    found = true;
    if (newExtra == 0)
      worn.ItemId = 0;
    else
      worn.Extra = newExtra;
  }
  const int32_t bag = found ? 0 : BagOfItem(itemId);
  if (bag == 1 || bag == 2) {
    // A piece just taken off waits in its bag in state 2.
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId != itemId || e.Value != value || e.Extra != oldExtra || e.StateOnly() != 2)
        continue;
      found = true;
      if (newExtra != 0) {
        e.Extra = newExtra;
      } else {
        e.ItemId = 0;
        e.Value = 0;
        e.Extra = 0;
        e.State = 0;
        --ItemCount[bag];
        --TotalItems;
      }
      break;
    }
  }
  if (!found || newExtra != 0)
    return;
  TRO_Fight *battle = Battle();
  if (zu_NoteForm) {
    zu_NoteForm->AddSystemLine("!$*!" + name + "损坏", 2);
    zu_NoteForm->AddChatLine(name + (battle ? " 在战斗中损坏" : "损坏"), 11, -1, 0);
  }
  // The category comes from the itemId argument because the matched entry's own id is already
  // zero.
  const int32_t category = ItemEquipSlotOf(itemId);
  if (Tzu_Man *own = OwnMan(); own && category > 0)
    ManClearEquipLook(*own, category);
  // Slot 6 holds the weapon, so a running battle recounts its skill commands, and only after the
  // slot was emptied.
  if (category == 6 && battle)
    battle->RecountSkillCommands();
}

} // namespace zu
