/*
 * Decodes the messages about a house's layout, furniture and storage and passes the results to the
 * home features. The handler cuts off the sub-code byte, so each parser counts its offsets from
 * the byte after it. The list parsers check lengths and limits and throw before any feature
 * function is called, which keeps a malformed list from being half applied. Layout starts and
 * store lists also name a scene and are ignored unless it is the current one.
 */
#include "dispatch/subcodes/zu_message187.h"

#include "base/error_log.h"
#include "base/errors.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/zu_dispatch.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_houselists.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

// The error texts below spell out 120 and 77, so they must change together with these limits.
constexpr std::size_t kHousePiecesAtMost = 120;
constexpr std::size_t kStoreEntriesAtMost = 77;

std::string PlayerNameOfId(uint32_t id) {
  const Tzu_Player *p =
      zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(static_cast<int32_t>(id))) : nullptr;
  return p ? p->GetName() : std::string();
}

bool IsCurrentScene(uint16_t scene) { return TVEX_KDraw::CurrentScene() == scene; }

} // namespace

// Slots count from 1, so 0 is rejected as well as anything above kSlots; code that indexes the
// records subtracts 1.
uint8_t FurnitureSlotOf(const std::string &p) {
  const uint8_t slot = PayloadU8(p, 0);
  if (slot < 1 || slot > TVEX_KBuildingNPC::kSlots)
    throw ERangeError("furniture slot " + std::to_string(slot));
  return slot;
}

std::vector<THomeStorageSlot> ParseStorageContents(const std::string &p) {
  // Called only for its check; the caller reads the slot again for itself.
  FurnitureSlotOf(p);
  // The whole tail must divide into 5-byte records, even the part past the 40th that is not taken.
  // A payload of 11 bytes holds the slot and two records, at offsets 1 and 6.
  if ((p.size() - 1) % 5 != 0)
    throw ERangeError("storage contents cut short");
  std::vector<THomeStorageSlot> items;
  // A store holds 40 items; records beyond them are not taken.
  for (std::size_t at = 1; at < p.size() && items.size() < 40; at += 5)
    items.push_back({PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4), 0});
  return items;
}

// The result decides what follows the scene: 1 brings the two lists, 2 a player id, and for other
// values nothing more is read.
THomeLayoutStart ParseHomeLayoutStart(const std::string &p) {
  THomeLayoutStart r;
  r.Scene = PayloadU16(p, 0);
  r.Result = PayloadU8(p, 2);
  if (r.Result == 2) {
    r.PlayerId = static_cast<uint32_t>(PayloadI32(p, 3));
    return r;
  }
  if (r.Result != 1)
    return r;
  // The store list has a count, while the locked pieces simply fill the remainder. With n = 2 the
  // entries start at 4 and 7 and the locked pieces at 10, so a 16-byte payload carries two of
  // them.
  const uint8_t n = PayloadU8(p, 3);
  std::size_t at = 4;
  for (uint8_t i = 0; i < n; ++i, at += 3) {
    const uint8_t group = PayloadU8(p, at);
    if (group < 1 || group > TVEX_KDraw::kGroups)
      throw ERangeError("furniture group " + std::to_string(group));
    r.Store.push_back({group, PayloadU16(p, at + 1)});
  }
  if ((p.size() - at) % 3 != 0)
    throw ERangeError("locked pieces cut short");
  for (; at < p.size(); at += 3) {
    const uint8_t slot = PayloadU8(p, at);
    if (slot < 1 || slot > TVEX_KBuildingNPC::kSlots)
      throw ERangeError("furniture slot " + std::to_string(slot));
    // Tested before the push, so exactly kSlots pieces pass and one more throws.
    if (r.Locked.size() >= TVEX_KBuildingNPC::kSlots)
      throw ERangeError("more than 120 locked pieces");
    r.Locked.push_back({slot, PayloadU8(p, at + 1), PayloadU8(p, at + 2)});
  }
  return r;
}

THouseLayoutRecord ParseHouseLayout(const std::string &p) {
  THouseLayoutRecord r;
  r.HouseType = PayloadU8(p, 0);
  r.Instalments = PayloadU8(p, 1);
  if ((p.size() - 2) % 3 != 0)
    throw ERangeError("house layout cut short");
  // Checked before the loop, so an oversized list is refused whole instead of being truncated. The
  // longest accepted payload is 2 + 120 * 3 = 362 bytes.
  if ((p.size() - 2) / 3 > kHousePiecesAtMost)
    throw ERangeError("more than 120 pieces in a house layout");
  for (std::size_t at = 2; at < p.size(); at += 3)
    r.Pieces.push_back({PayloadU8(p, at), PayloadU8(p, at + 1), PayloadU8(p, at + 2)});
  return r;
}

THomeStoreRecord ParseHomeStore(const std::string &p) {
  THomeStoreRecord r;
  r.Scene = PayloadU16(p, 0);
  if ((p.size() - 2) % 3 != 0)
    throw ERangeError("furniture store cut short");
  // Here the longest accepted payload is 2 + 77 * 3 = 233 bytes.
  if ((p.size() - 2) / 3 > kStoreEntriesAtMost)
    throw ERangeError("more than 77 furniture store entries");
  for (std::size_t at = 2; at < p.size(); at += 3)
    r.Entries.emplace_back(PayloadU8(p, at), PayloadU16(p, at + 1));
  return r;
}

void HandleMessage187(const std::string &payload) {
  const uint8_t sub = PayloadU8(payload, 0);
  const std::string p = payload.substr(1);
  switch (sub) {
  case 1: {
    // Parsing comes before the scene check, so a malformed payload throws even when it concerns
    // another scene.
    const THomeLayoutStart r = ParseHomeLayoutStart(p);
    if (!IsCurrentScene(r.Scene))
      return;
    if (r.Result == 1) {
      StartHomeLayout(r.Store, r.Locked);
    } else if (r.Result == 2) {
      SystemNote(PlayerNameOfId(r.PlayerId) + "正在布置家");
      // Someone else is arranging the home, so a scene already switched to layout goes back to the
      // plain house map; other scene kinds stay as they are.
      if (zu_SceneCtrl && zu_SceneCtrl->Kind == skHomeLayout)
        zu_SceneCtrl->Kind = skHouseMap;
    } else if (r.Result == 3) {
      SystemNote("您并非屋主及租主,无权布置");
    }
    return;
  }
  case 2:
    ApplyHomeLayoutResult(PayloadU8(p, 0));
    return;
  case 3: {
    const THouseLayoutRecord r = ParseHouseLayout(p);
    ApplyHouseLayout(r.HouseType, r.Instalments, r.Pieces);
    return;
  }
  case 4: {
    const THomeStoreRecord r = ParseHomeStore(p);
    if (IsCurrentScene(r.Scene))
      OpenHomeStore(r.Entries);
    return;
  }
  case 9: {
    // The names authorised for the piece whose menu asked for them; only
    // storage pieces and stalls keep such names.
    const uint8_t slot = mox_homeHandle ? mox_homeHandle->SelectedFurnitureSlot : 0;
    // The range check guards the index: slot 1 reads record 0. Without a home handle the slot is
    // 0, the kind becomes 0 and the names are not shown.
    const int32_t kind = VEX_KBuildingNPC && slot >= 1 && slot <= TVEX_KBuildingNPC::kSlots
                             ? VEX_KBuildingNPC->Record(slot - 1).Kind
                             : 0;
    if (kind >= 1 && kind <= 24)
      ShowAuthorisedNames(p);
    return;
  }
  case 5: {
    const uint8_t slot = FurnitureSlotOf(p);
    const uint8_t code = PayloadU8(p, 1);
    // Only code 2 is followed by a 4-byte value; for other codes it is not read and 0 is passed.
    ApplyFurnitureUse(slot, code, code == 2 ? static_cast<uint32_t>(PayloadI32(p, 2)) : 0);
    return;
  }
  case 6:
    // Both arguments check the slot themselves, so the order in which they are evaluated does not
    // matter.
    ApplyStorageContents(FurnitureSlotOf(p), ParseStorageContents(p));
    return;
  case 7:
    ApplyItemStored(FurnitureSlotOf(p), PayloadU16(p, 1), PayloadU16(p, 3));
    return;
  case 8:
    ApplyItemTakenOut(FurnitureSlotOf(p), PayloadU16(p, 1), PayloadU16(p, 3), PayloadU8(p, 5));
    return;
  default:
    LogUnhandledSubCode(187, sub);
    return;
  }
}

void RegisterMessage187Handlers(TMessageTable &table) {
  table.Register(187, "HandleMessage187", [](TStageHandlers &, uint8_t, const std::string &p) { HandleMessage187(p); });
}

} // namespace zu
