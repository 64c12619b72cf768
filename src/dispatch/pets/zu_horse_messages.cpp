// Message 172 beyond the inspection record: the horses of every character on
// the map and of the own character, the stable list, the pet shark's record,
// its race and the item the stable hands out. The payload keeps its sub-code
// in byte 0, so the fields start at byte 1.
#include "dispatch/pets/zu_shark_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_handler_families.h"
#include "features/pets/tzu_horseform.h"
#include "hud/chat/tzu_noteform.h"
#include "items/windows/thob_store.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

Tzu_Man *HorseManOfId(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

bool IsOwnId(int32_t roleId) { return zu_Role && roleId == zu_Role->RoleId; }

void HorseSystemLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// A name as a length byte and up to `width` bytes; a length beyond the width
// is cut to it.
std::string ShortTextAt(const std::string &p, std::size_t offset, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(PayloadU8(p, offset), width);
  return PayloadBytes(p, offset + 1, n);
}

// Gives a character a horse of a kind (kind + 1 from the wire; 0 removes it)
// with a name.
void GiveHorse(Tzu_Man &man, uint8_t kindPlusOne, const std::string &name) {
  if (kindPlusOne == 0) {
    man.RemoveHorse();
    return;
  }
  man.MountHorse(static_cast<uint8_t>(kindPlusOne - 1));
  if (man.Horse)
    man.Horse->SetName(name);
}

void SetRiding(Tzu_Man &man, uint8_t riding) {
  if (riding == 1)
    man.Mount();
  else if (riding == 2)
    man.Dismount();
}

// The own horse's food: starving below a tenth of its maximum; at 0 the horse
// dies, or goes back to the stable when it is the kind that never ages.
void OwnHorseFood(uint16_t food) {
  zu_Role->HorseValue1 = food;
  Tzu_Man *own = Tzu_Role::OwnMan();
  Tzu_Horse *horse = own ? own->Horse.get() : nullptr;
  if (horse)
    horse->Food = food;
  if (food != 0) {
    if (horse && 10 * static_cast<int32_t>(food) < horse->SatietyMax)
      HorseSystemLine("马儿快饿死了");
    return;
  }
  const uint8_t kindPlusOne = zu_Role->HorseKind;
  if (own)
    own->RemoveHorse();
  zu_Role->HorseKind = 0;
  HorseSystemLine(kindPlusOne == 5 ? "马儿回马厩" : "马儿死亡");
}

// The 22-byte own horse record: a leading byte, kind + 1, the name (length
// byte and up to 10 bytes), the life, the food and its maximum, and the
// attack value.
void OwnHorseRecord(const std::string &p) {
  const std::string r = PayloadBytes(p, 1, 22);
  Tzu_Role &role = *zu_Role;
  role.HorseLeadByte = static_cast<uint8_t>(r[0]);
  role.HorseKind = static_cast<uint8_t>(r[1]);
  role.HorseName = ShortTextAt(r, 2, 10);
  role.HorseStamina = PayloadI32(r, 13);
  role.HorseValue1 = PayloadU16(r, 17);
  role.HorseValue2 = PayloadU16(r, 19);
  role.HorseAttack = static_cast<uint8_t>(r[21]);
  role.ApplyHorse();
}

// Horses of several characters: 17-byte records of role id, riding byte,
// kind + 1 and the name in 11 bytes.
void HorsesOfCharacters(const std::string &records) {
  for (std::size_t at = 0; at < records.size(); at += 17) {
    const std::string r = PayloadBytes(records, at, 17);
    Tzu_Man *man = HorseManOfId(PayloadI32(r, 0));
    if (!man)
      continue;
    GiveHorse(*man, static_cast<uint8_t>(r[5]), ShortTextAt(r, 6, 10));
    SetRiding(*man, static_cast<uint8_t>(r[4]));
  }
}

// A character's jump to a point; for the own character a value kept with
// the role.
void Jump(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 1);
  const int32_t fromX = PayloadU16(p, 5), fromY = PayloadU16(p, 7);
  const int32_t toX = PayloadU16(p, 9), toY = PayloadU16(p, 11);
  if (Tzu_Man *man = HorseManOfId(roleId))
    man->Leap(fromX, fromY, toX, toY);
  if (IsOwnId(roleId))
    zu_Role->JumpValue = PayloadNonNegative(PayloadI32(p, 13), "jump value");
}

} // namespace

void TStageHandlers::HandleHorseAndSharkMessage(const std::string &p) {
  if (!zu_Role)
    return;
  // 14 to 40 belong to the pet shark, its games and the fish arena.
  if (SharkMessageDispatch(*this, p))
    return;
  const uint8_t sub = PayloadU8(p, 0);
  switch (sub) {
  case 2:
    if (Tzu_Man *man = HorseManOfId(PayloadI32(p, 1)); man && man->Horse)
      man->Horse->SetName(PayloadRest(p, 5));
    break;
  case 3:
    if (Tzu_Man *man = HorseManOfId(PayloadI32(p, 1)))
      SetRiding(*man, PayloadU8(p, 5));
    break;
  case 4:
    OwnHorseFood(PayloadU16(p, 1));
    break;
  case 5:
    if (Tzu_Man *man = HorseManOfId(PayloadI32(p, 1)))
      man->RemoveHorse();
    break;
  case 6:
    if (Tzu_Man *man = HorseManOfId(PayloadI32(p, 1)))
      GiveHorse(*man, PayloadU8(p, 5), PayloadRest(p, 6));
    break;
  case 7:
    HorsesOfCharacters(PayloadRest(p, 1));
    break;
  case 8:
    if (p.size() <= 1)
      HorseSystemLine("没有马匹可领");
    else
      ShowStableList(p.substr(1));
    break;
  case 9:
    OwnHorseRecord(p);
    break;
  case 10:
    HorseSystemLine("马厩中的马儿 " + PayloadRest(p, 1) + " 老死");
    break;
  case 11:
    Jump(p);
    break;
  case 12:
    HorseSystemLine("马儿正在休息，需" + std::to_string(PayloadU8(p, 1)) + "秒才能领");
    break;
  case 13:
    zu_Role->HorseAttack = PayloadU8(p, 1);
    break;
  case 50:
    // The amusement coin balance, which the trade window offers from and
    // the amusement hall's coin tables stake.
    zu_Role->PlayCoins = static_cast<uint32_t>(PayloadI32(p, 1));
    break;
  case 51:
    OnTradeCoins(p);
    break;
  case 52:
    // Three values read two ways: kept after the shark record (the first is
    // the point store's game points) and the mall's promoted items. A short
    // payload changes neither.
    RequirePayload(p, 1, 2 * SharkTail.size());
    for (std::size_t i = 0; i < SharkTail.size(); ++i) {
      SharkTail[i] = PayloadU16(p, 1 + 2 * i);
      MallPromoItems[i] = SharkTail[i];
    }
    break;
  case 53:
    zu_Role->AddItem(PayloadU16(p, 1), PayloadU16(p, 3), PayloadU8(p, 5), 0);
    break;
  default:
    break;
  }
}

} // namespace zu
