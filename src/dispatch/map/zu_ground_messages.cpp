// Ground items and corpses: the lists of the scene (61, 66), items and
// corpses dropped (13), added (131), gone (53, 17), the own pick-up (16, 168),
// a refused loot (132) and the loot permissions of message 41.
#include <algorithm>
#include <array>

#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr std::size_t kGroundRecord = 9;
constexpr std::size_t kDroppedRecord = 13;
constexpr std::size_t kCorpseRecord = 12;

// A ground record: item id, value, quality, x, y.
struct TGroundRecord {
  uint16_t itemId;
  uint16_t value;
  uint8_t quality;
  uint16_t x, y;
};

TGroundRecord ReadGround(const std::string &p, std::size_t at) {
  return {PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4), PayloadU16(p, at + 5), PayloadU16(p, at + 7)};
}

// Whole records only: a cut trailing record is left unread.
template <typename F> void EachRecord(const std::string &p, std::size_t size, std::size_t from, F &&f) {
  for (std::size_t at = from; at <= p.size() && p.size() - at >= size; at += size)
    f(at);
}

bool IsOwnRole(int32_t roleId) {
  return zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->RoleId == roleId;
}

// The goods whose carrying the advanced-skill state counts, in the order of
// its four bonus values.
constexpr std::array<uint16_t, 4> kCarriedGoods = {58396, 58397, 58398, 37147};

// The place of a counted good among the bonus values, -1 for any other item.
int32_t CarriedGoodSlot(uint16_t itemId) {
  const auto at = std::find(kCarriedGoods.begin(), kCarriedGoods.end(), itemId);
  return at == kCarriedGoods.end() ? -1 : static_cast<int32_t>(at - kCarriedGoods.begin());
}

// After the own role's bags changed by one copy of a counted good (step
// +100 for a pick-up, -100 for a drop): only the first copy that arrives or
// the last that goes moves the bonus.
void CountCarriedGood(uint16_t itemId, int32_t step) {
  const int32_t slot = CarriedGoodSlot(itemId);
  if (slot < 0 || !zu_Role || !mox_HighLevelSkill)
    return;
  // A drop keeps the bonus while one copy is left; a pick-up adds nothing
  // when a copy was there before this one.
  if (!zu_Role->CompareItemCount(itemId, 0, step < 0 ? 1 : 2))
    mox_HighLevelSkill->carriedGoodsBonus[static_cast<std::size_t>(slot)] += step;
}

void AddCorpses(const std::string &p) {
  if (!zu_BodyManager)
    return;
  EachRecord(p, kCorpseRecord, 0, [&](std::size_t at) {
    const int32_t roleId = PayloadI32(p, at);
    const uint16_t kind = PayloadU16(p, at + 4);
    if (kind == 0)
      return;
    zu_BodyManager->AddBody(roleId, kind, PayloadU16(p, at + 6), PayloadU16(p, at + 8), PayloadU16(p, at + 10));
  });
}

} // namespace

void TStageHandlers::OnGroundItemList(const std::string &p) {
  if (!zu_GdItemManager)
    return;
  zu_GdItemManager->ClearAll();
  EachRecord(p, kGroundRecord, 0, [&](std::size_t at) {
    const TGroundRecord r = ReadGround(p, at);
    // The server's integrity probe records would be answered by an
    // integrity check that is not defined for this client; they are no items.
    if (r.itemId == 0)
      return;
    zu_GdItemManager->AddItem(r.itemId, static_cast<int16_t>(r.value), r.x, r.y, r.quality);
  });
}

void TStageHandlers::OnGroundItemsGone(const std::string &p) {
  EachRecord(p, kGroundRecord, 0, [&](std::size_t at) {
    const TGroundRecord r = ReadGround(p, at);
    if (r.itemId == 0)
      return;
    if (r.value % 2 != 0) {
      if (zu_BodyManager)
        zu_BodyManager->RemoveBody(r.itemId, r.value, r.x, r.y);
    } else if (zu_GdItemManager) {
      zu_GdItemManager->RemoveFromServer(r.itemId, static_cast<int16_t>(r.value), r.quality, r.x, r.y);
    }
  });
}

void TStageHandlers::OnItemsDropped(const std::string &p) {
  EachRecord(p, kDroppedRecord, 0, [&](std::size_t at) {
    const int32_t roleId = PayloadI32(p, at);
    const TGroundRecord r = ReadGround(p, at + 4);
    if (r.itemId == 0)
      return;
    if (r.value == 1) {
      if (zu_BodyManager)
        zu_BodyManager->AddBody(roleId, r.itemId, 1, r.x, r.y);
      return;
    }
    if (zu_GdItemManager)
      zu_GdItemManager->AddDroppedItem(roleId, r.itemId, static_cast<int16_t>(r.value), r.quality, r.x, r.y);
    if (IsOwnRole(roleId)) {
      // The server put the own dropped item on the ground: its bag entry,
      // waiting since the drop, goes.
      if (zu_Role)
        zu_Role->SettleDrop(r.itemId, r.value, true, r.quality);
      CountCarriedGood(r.itemId, -100);
    }
  });
}

void TStageHandlers::OnOwnPickUp(const std::string &p) {
  const TGroundRecord r = ReadGround(p, 0);
  if (zu_GdItemManager)
    zu_GdItemManager->RemovePickedUp(r.itemId, static_cast<int16_t>(r.value), r.quality, r.x, r.y);
  // The entry added when the pick-up was asked for is the own item now.
  if (zu_Role)
    zu_Role->SettlePickUp(r.itemId, r.value, true, r.quality);
  CountCarriedGood(r.itemId, 100);
}

void TStageHandlers::OnItemTaken(const std::string &p) {
  const TGroundRecord r = ReadGround(p, 4);
  if (r.value == 1) {
    if (zu_BodyManager)
      zu_BodyManager->RemoveBody(r.itemId, 1, r.x, r.y);
    return;
  }
  if (zu_GdItemManager)
    zu_GdItemManager->RemoveOrSettle(r.itemId, static_cast<int16_t>(r.value), r.quality, r.x, r.y);
}

void TStageHandlers::OnGroundItemChanged(const std::string &p) {
  const TGroundRecord r = ReadGround(p, 0);
  if (zu_GdItemManager)
    zu_GdItemManager->RevertPickUp(r.itemId, static_cast<int16_t>(r.value), r.quality, r.x, r.y);
  // The own entry of the item waits for the pick-up again.
  if (zu_Role)
    zu_Role->SetItemState3(r.itemId, r.value, r.quality);
}

void TStageHandlers::OnCorpseList(const std::string &p) {
  if (zu_BodyManager)
    zu_BodyManager->ClearAll();
  AddCorpses(p);
}

void TStageHandlers::OnCorpsesAdded(const std::string &p) { AddCorpses(p); }

void TStageHandlers::OnCorpseGone(const std::string &p) {
  const uint16_t itemId = PayloadU16(p, 0);
  const uint16_t itemValue = PayloadU16(p, 2);
  if (zu_BodyManager)
    zu_BodyManager->RefuseLoot(itemId, itemValue);
}

void TStageHandlers::OnLootPermission(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t code = PayloadU8(p, 4);
  const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  if (!player || !zu_NoteForm)
    return;
  if (code == 1)
    zu_NoteForm->AddSystemLine(player->GetName() + "授权你捡取他尸体上的物品", 0);
  else if (code == 2)
    zu_NoteForm->AddSystemLine(player->GetName() + "取消授权你捡取他尸体上的物品", 0);
}

void RegisterGroundHandlers(TMessageTable &table) {
  table.Register(61, "OnGroundItemList", &TStageHandlers::OnGroundItemList);
  table.Register(53, "OnGroundItemsGone", &TStageHandlers::OnGroundItemsGone);
  table.Register(13, "OnItemsDropped", &TStageHandlers::OnItemsDropped);
  table.Register(16, "OnOwnPickUp", &TStageHandlers::OnOwnPickUp);
  table.Register(17, "OnItemTaken", &TStageHandlers::OnItemTaken);
  table.Register(168, "OnGroundItemChanged", &TStageHandlers::OnGroundItemChanged);
  table.Register(66, "OnCorpseList", &TStageHandlers::OnCorpseList);
  table.Register(131, "OnCorpsesAdded", &TStageHandlers::OnCorpsesAdded);
  table.Register(132, "OnCorpseGone", &TStageHandlers::OnCorpseGone);
  table.Register(41, "OnLootPermission", &TStageHandlers::OnLootPermission);
}

} // namespace zu
