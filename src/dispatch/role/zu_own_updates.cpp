// Own role updates: items used up (11) and added (36), equipment worn (23)
// and taken off (24), a martial art placed in a slot (110), the skill table
// (170), wear of worn pieces (147), the refresh steps and per-player values
// (138), the five-second tick counter (137) and how strong a looked-at
// opponent is (117).
#include <algorithm>
#include <array>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tzu_wugonform.h"
#include "features/services/tmox_stonemaker.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "items/inventory/zu_itemrules.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

void TStageHandlers::OnTickCounter(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  if (kind == 1) {
    playCounter = PayloadI32(p, 1);
    playCounterMark = zu_NowTime;
    playCounterRunning = true;
  } else if (kind == 2 && zu_MsgSender) {
    zu_MsgSender->SendTickCount(playCounter);
  }
}

void TStageHandlers::OnConsiderResult(const std::string &p) {
  const uint8_t verdict = PayloadU8(p, 0);
  if (verdict < 1 || verdict > 9)
    throw ERangeError("consider verdict " + std::to_string(verdict));
  const std::string n = zu_CommandForm ? zu_CommandForm->considerTargetName : std::string();
  const std::array<std::string, 9> lines{
      n + " 简直就是不堪一击!",
      "你赤手空拳就可以打败 " + n + " 这种对手",
      "嘿嘿! 这下看 " + n + " 要往哪里跑?",
      n + " 看起来好像很好欺负的样子",
      n + " 看起来比你弱小一些",
      n + " 看起来跟你旗鼓相当",
      "你需要些运气才能打败这样的敌人...",
      "看来你可能需要很多的运气跟一些超级装备!",
      "你为什么不干脆先帮自己挖好坟墓呢?",
  };
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(lines[verdict - 1u], 0);
}

namespace {

constexpr std::size_t kItemRecord = 5;
constexpr std::size_t kWornRecord = 6;
constexpr std::size_t kSkillRecord = 8;
constexpr std::size_t kPlayerValueRecord = 8;

// The porter's goods whose use-up the work record follows.
bool IsPorterGood(uint16_t id) {
  return id == 28007 || id == 45001 || id == 45007 || id == 45010 || id == 45401 || id == 45403 || id == 45421 ||
         id == 45423;
}

// Weapons whose worn value chooses a special art.
bool IsArtChoiceWeapon(uint16_t id) {
  return (id >= 18120 && id <= 18124) || (id >= 11180 && id <= 11184) || (id >= 14095 && id <= 14099) ||
         (id >= 12181 && id <= 12185) || (id >= 15119 && id <= 15123) || (id >= 13105 && id <= 13109);
}

// An item the server gave that the client's bags could not take is
// reported, so that the next full role message brings the mirror back.
void AddOwnUpdateItem(const char *where, uint16_t id, uint16_t value, uint8_t quality) {
  if (zu_Role->AddItem(id, value, quality, 0) == 0)
    zu_Role->ReportRefusedAdd(where, id, value, quality);
}

// A window that keeps a copy of the bag refills it when the server reports
// new inventory.
void RefreshBagCopies() {
  if (mox_StoneMaker)
    mox_StoneMaker->RefreshBag();
}

Tzu_Man *ManOfRole(int32_t roleId) {
  return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
}

} // namespace

void TStageHandlers::OnItemsUsedUp(const std::string &p) {
  const uint16_t id = PayloadU16(p, 0);
  const uint16_t value = PayloadU16(p, 2);
  const uint8_t quality = PayloadU8(p, 4);
  const uint8_t count = PayloadU8(p, 5);
  if (!zu_Role)
    return;
  const uint8_t kind = ItemRecordOf(id).kind();
  if (kind == 18 && count == 0)
    AddOwnUpdateItem("used-up refill", id, value, quality);
  for (int32_t n = 0; n < count; ++n)
    if (zu_Role->RemoveItem(id, value, quality, 17) == 0)
      zu_Role->RemoveItem(id, value, quality, 0);
  // A light item shows its light around the own character.
  if (kind == 27 && zu_ManManager && zu_ManManager->OwnMan)
    zu_ManManager->OwnMan->StartItemLight(id);
  // A porter job checks its goods again when one of them is used up.
  if (IsPorterGood(id) && zu_ManManager && zu_ManManager->OwnMan)
    CheckPorterGoods(zu_ManManager->OwnMan->StateFlags, id == 28007, id != 28007);
  RefreshBagCopies();
}

void TStageHandlers::OnItemsAdded(const std::string &p) {
  if (!zu_Role)
    return;
  for (std::size_t at = 9; at <= p.size() && p.size() - at >= kItemRecord; at += kItemRecord)
    AddOwnUpdateItem("items added", PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4));
  RefreshBagCopies();
}

void TStageHandlers::OnEquipmentWorn(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const bool own = roleId == ownRoleId;
  std::vector<std::size_t> records;
  for (std::size_t at = 4; at <= p.size() && p.size() - at >= kWornRecord; at += kWornRecord) {
    const uint8_t slot = PayloadU8(p, at);
    // The own worn slots are 1..9; 255 is the refused put-on. Checked for
    // every record before any is applied.
    if (own && slot != 255 && (slot < 1 || slot > 9))
      throw ERangeError("worn slot " + std::to_string(slot));
    records.push_back(at);
  }
  Tzu_Man *man = own ? (zu_ManManager ? zu_ManManager->OwnMan : nullptr) : ManOfRole(roleId);
  for (std::size_t at : records) {
    const uint8_t slot = PayloadU8(p, at);
    const uint16_t id = PayloadU16(p, at + 1);
    const uint16_t value = PayloadU16(p, at + 3);
    const uint8_t quality = PayloadU8(p, at + 5);
    if (slot == 255) {
      if (own && zu_Role)
        zu_Role->ReturnLockedEquip(id, value, quality);
      continue;
    }
    if (own && zu_Role) {
      if (Tzu_Role::IsSchoolFormItem(id))
        zu_Role->EquipSchoolForm(id, value, quality, slot);
      else
        zu_Role->ConfirmEquip(slot, id, value, quality);
    }
    if (man)
      ManSetEquipLook(*man, slot, id, value, quality);
    if (own && IsArtChoiceWeapon(id))
      CheckWeaponArtChoice();
  }
}

void TStageHandlers::OnEquipmentRemoved(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  if (roleId == ownRoleId) {
    Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    for (std::size_t at = 4; at < p.size(); ++at) {
      const uint8_t code = PayloadU8(p, at);
      if (code >= 10) {
        if (zu_Role)
          zu_Role->ApplyUnwearCode(code);
        continue;
      }
      // Slot 0 names no worn slot.
      if (code == 0)
        continue;
      if (zu_Role)
        zu_Role->ConfirmUnequip(code);
      if (own)
        ManClearEquipLook(*own, code);
    }
    return;
  }
  Tzu_Man *man = ManOfRole(roleId);
  if (!man)
    return;
  for (std::size_t at = 4; at < p.size(); ++at) {
    const uint8_t code = PayloadU8(p, at);
    if (code == 10)
      ManClearEquipLooks(*man);
    else if (code < 21)
      ManClearEquipLook(*man, code);
    else
      ManClearEquipLook(*man, code - 20);
  }
}

void TStageHandlers::OnMartialArtSlot(const std::string &p) {
  const uint8_t slot = PayloadU8(p, 0);
  const uint16_t artId = PayloadU16(p, 1);
  if (slot > 14)
    throw ERangeError("martial-art slot " + std::to_string(slot));
  if (!zu_Role)
    return;
  if (zu_Role->EquippedArts[slot] == artId && zu_NoteForm)
    zu_NoteForm->AddSystemLine("武功切换失败, 请稍候再试", 0);
  zu_Role->EquippedArts[slot] = artId;
  RebuildWugonLists();
  if (RO_Fight)
    RO_Fight->RecountSkillCommands();
}

void TStageHandlers::OnSkillTable(const std::string &p) {
  if (!zu_Role)
    return;
  Tzu_Role &r = *zu_Role;
  for (TRoleSkill &s : r.Skills)
    s = TRoleSkill{};
  // The table holds 50 entries; records past them are dropped.
  const std::size_t n = std::min<std::size_t>(p.size() / kSkillRecord, 50);
  r.SkillCount = static_cast<uint8_t>(n);
  for (std::size_t i = 0; i < n; ++i) {
    TRoleSkill &s = r.Skills[static_cast<long>(i)];
    s.ArtId = PayloadU16(p, kSkillRecord * i);
    s.Level = PayloadU16(p, kSkillRecord * i + 2);
    s.Exp = PayloadI32(p, kSkillRecord * i + 4);
  }
}

void TStageHandlers::OnRoleValue(const std::string &p) {
  const uint16_t itemId = PayloadU16(p, 0);
  const uint16_t value = PayloadU16(p, 2);
  const uint8_t oldExtra = PayloadU8(p, 4);
  const uint8_t newExtra = PayloadU8(p, 5);
  if (zu_Role)
    zu_Role->WearEquipment(itemId, value, newExtra, oldExtra);
}

void TStageHandlers::OnRoleRefresh(const std::string &p) {
  const uint8_t step = PayloadU8(p, 0);
  if (step == 1) {
    // One wear step of the carried items.
    if (zu_Role)
      zu_Role->WearCarriedItems();
  } else if (step == 2) {
    // Hunger, thirst and the vitals' recovery.
    if (zu_Role)
      zu_Role->RecoveryTick();
  } else if (step == 3 && zu_PlayerManager) {
    for (std::size_t at = 1; at <= p.size() && p.size() - at >= kPlayerValueRecord; at += kPlayerValueRecord) {
      const int32_t roleId = PayloadI32(p, at);
      if (Tzu_Player *player = zu_PlayerManager->FindPlayer(roleId))
        player->battleValue = PayloadI32(p, at + 4);
    }
  }
}

void RegisterOwnUpdateHandlers(TMessageTable &table) {
  table.Register(11, "OnItemsUsedUp", &TStageHandlers::OnItemsUsedUp);
  table.Register(36, "OnItemsAdded", &TStageHandlers::OnItemsAdded);
  table.Register(23, "OnEquipmentWorn", &TStageHandlers::OnEquipmentWorn);
  table.Register(24, "OnEquipmentRemoved", &TStageHandlers::OnEquipmentRemoved);
  table.Register(110, "OnMartialArtSlot", &TStageHandlers::OnMartialArtSlot);
  table.Register(170, "OnSkillTable", &TStageHandlers::OnSkillTable);
  table.Register(147, "OnRoleValue", &TStageHandlers::OnRoleValue);
  table.Register(138, "OnRoleRefresh", &TStageHandlers::OnRoleRefresh);
  table.Register(137, "OnTickCounter", &TStageHandlers::OnTickCounter);
  table.Register(117, "OnConsiderResult", &TStageHandlers::OnConsiderResult);
}

} // namespace zu
