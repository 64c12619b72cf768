/*
 * Applies the server's pet, errand and trade answers to the own role's pet slots, the following
 * pet, the trade window and the pet backpack, and writes the outcome as lines in the note form.
 * Handlers read their fields from a byte string at running offsets and test for the global objects
 * they touch. SelectedPet, 1 to 5 with 0 for none, links them: a purchase sets it, an abandon
 * clears it, and errands and following use it to find the slot. TradePending on the trade window
 * changes how the next purchase or abandon result is reported. PetErrandCell is the shared way
 * into the backpack cells.
 */
#include "dispatch/pets/zu_pet_messages.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/stage_handlers.h"
#include "features/pets/rty_itemtype.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petfigure.h"
#include "features/pets/tty_petlistform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The pet-trade switch of the per-role settings.
constexpr std::size_t kPetTradeOption = 74 - 60;
// The offer list's places: records past them are not read.
constexpr int32_t kMaxOfferRecords = Tty_PetTradeForm::kListCapacity;

void PetNote(const std::string &text, int32_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

// An unknown player gives an empty name, so the status lines then begin directly with the verb and
// the trade window receives a blank name.
std::string PetTraderName(int32_t roleId) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  return p ? p->GetName() : std::string();
}

// While a pet trade is pending, the pet's own purchase and abandon results
// report the trade instead; true when it did (the mark is then cleared).
bool PetReportedAsTrade(bool success) {
  if (!ty_PetTradeForm || !ty_PetTradeForm->TradePending)
    return false;
  PetNote(success ? "完成Q宝交易!" : "Q宝交易失败!", success ? 2 : 1);
  // Clearing the mark makes it work once: the next purchase or abandon result speaks for itself
  // again.
  ty_PetTradeForm->TradePending = 0;
  return true;
}

// The texts lack a subject because OnPetCareResult puts the pet's name in front. Sub-code 21, like
// anything outside 17 to 20, gets the scolding text.
const char *PetCareText(uint8_t sub) {
  switch (sub) {
  case 17:
    return "吃得很开心";
  case 18:
    return "训练完成了";
  case 19:
    return "收到礼物很高兴";
  case 20:
    return "受到了处罚";
  default:
    return "被责骂了";
  }
}

} // namespace

void OnPetPurchaseResult(const std::string &p) {
  const uint8_t result = PayloadU8(p, 0);
  const int32_t money = PayloadNonNegative(PayloadI32(p, 1), "negative money");
  if (!zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  const bool bought = result == 1;
  if (bought) {
    // The new pet takes the lowest free slot and becomes the selected one: with slots 1 and 2
    // present it lands in 3. With all five present no slot is marked and the selection stays as it
    // was. Slots are counted from 1.
    for (int32_t slot = 1; slot <= 5; ++slot)
      if (role.Pets[slot].Present != 1) {
        role.Pets[slot].Present = 1;
        role.SelectedPet = static_cast<uint8_t>(slot);
        break;
      }
  }
  // The message carries the new total, not the price, and it is stored for a refused purchase too.
  role.Money = static_cast<uint32_t>(money);
  // This must come before the purchase lines, since a trade line replaces them. Slot and money are
  // already updated, whichever line is shown.
  if (PetReportedAsTrade(bought))
    return;
  if (bought)
    PetNote("购买Q宝成功!", 2);
  else if (result == 2)
    PetNote("购买Q宝失败!", 1);
}

void OnPetAbandonResult(const std::string &p) {
  const bool gone = PayloadU8(p, 0) == 1;
  if (gone && zu_Role && zu_Role->SelectedPet != 0) {
    // RemovePet needs the slot number, so the selection is reset only after it. The follower is
    // then taken off the own character as well.
    zu_Role->RemovePet(zu_Role->SelectedPet);
    zu_Role->SelectedPet = 0;
    if (Tzu_Man *own = Tzu_Role::OwnMan())
      ManDetachPet(*own);
  }
  if (PetReportedAsTrade(gone))
    return;
  // The abandon's own result lines are given nowhere, so outside a trade
  // the result shows nothing.
}

void OnPetCareResult(uint8_t sub, const std::string &p) {
  // A success only writes a line. The changed pet values are not part of this message;
  // OnOwnPetRecords is what stores them.
  if (PayloadU8(p, 0) != 1 || !zu_Role)
    return;
  PetNote(zu_Role->GetPetName() + PetCareText(sub), 0);
}

void OnOwnPetRecords(uint8_t sub, const std::string &p) {
  const int32_t n = std::min<int32_t>(PayloadU8(p, 0), 5); // five pet slots
  if (n == 0 || !zu_Role)
    return;
  std::size_t at = 1;
  // A record belongs to a slot by its position: the first record fills slot 1. The byte each
  // record starts with is skipped and does not choose the slot. Slots after the last record keep
  // their contents.
  for (int32_t k = 1; k <= n; ++k) {
    // Working on a copy keeps fields the message lacks, such as Money, and the slot is written
    // back only when its record has been read completely. If a read throws partway, this slot is
    // unchanged while earlier ones are already stored.
    TRolePet pet = zu_Role->Pets[k];
    pet.Species = PayloadU16(p, at + 1);
    const uint8_t length = PayloadU8(p, at + 3);
    pet.Name = CutGbkText(PayloadBytes(p, at + 4, length), 10);
    // The name has a variable length, so the fields after it are counted from its end: in the
    // first record a 6-byte name moves the position from 1 to 11. The sent length is skipped even
    // when the stored name was cut shorter.
    at += 4 + length;
    pet.Tameness = PayloadU8(p, at);
    pet.Growth = PayloadI32(p, at + 1);
    pet.Satiety = PayloadU8(p, at + 5);
    pet.Fatigue = PayloadU8(p, at + 6);
    pet.Learning = PayloadU8(p, at + 7);
    pet.Strength = PayloadU8(p, at + 8);
    pet.Stamina = PayloadU8(p, at + 9);
    pet.Speed = PayloadU8(p, at + 10);
    pet.Mood = PayloadU8(p, at + 11);
    pet.Health = PetHealthFromByte(PayloadU8(p, at + 12));
    pet.GrowthPoints = PayloadU8(p, at + 13);
    pet.BoardingTime = PayloadI32(p, at + 14);
    pet.SkillPoints = PayloadI32(p, at + 18);
    for (int32_t s = 1; s <= 6; ++s)
      pet.LifeSkills[s].Exp = PayloadI32(p, at + 22 + 4 * static_cast<std::size_t>(s - 1));
    // The six skill values end at byte 46. Four more bytes complete the 50-byte tail; they must be
    // present but are not stored.
    RequirePayload(p, at + 46, 4);
    at += 50;
    pet.Emotion = PetEmotionFromMood(pet.Mood);
    pet.Present = 1;
    zu_Role->Pets[k] = pet;
  }
  if (sub == 12)
    OpenBoardedPets();
}

// The own mercenary list: a count, then per mercenary its kind's position,
// name, level, experience, qi, max qi and action mode. Only the first four
// are read (the four slots); a position outside the ten kinds leaves its
// record out.
static std::vector<TMercenaryListRecord> ParseMercenaryList(const std::string &p) {
  std::vector<TMercenaryListRecord> out;
  const uint8_t n = PayloadU8(p, 0);
  std::size_t at = 1;
  for (uint8_t i = 0; i < std::min<uint8_t>(n, 4); ++i) {
    TMercenaryListRecord r;
    r.Position = PayloadU8(p, at);
    const uint8_t length = PayloadU8(p, at + 1);
    // Cut to its 10 bytes on a character's edge: no half character is kept.
    r.Mercenary.name = CutGbkText(PayloadBytes(p, at + 2, length), 10);
    at += 2 + length;
    r.Mercenary.level = PayloadU8(p, at);
    r.Mercenary.experience = PayloadI32(p, at + 1);
    r.Mercenary.qi = PayloadI32(p, at + 5);
    r.Mercenary.maxQi = PayloadI32(p, at + 9);
    r.Mercenary.actionMode = PayloadU8(p, at + 13);
    // The tail after the name is 14 bytes: level, three 32-bit values and the action mode. The
    // position moves on before the kind is looked up, so a record that is left out does not shift
    // the reading of the next one.
    at += 14;
    const TMercenaryKind *kind = MercenaryKindAt(r.Position);
    if (!kind)
      continue;
    r.Mercenary.kindId = kind->KindId;
    out.push_back(r);
  }
  return out;
}

void OnOwnMercenaryList(uint8_t sub, const std::string &p) {
  const std::vector<TMercenaryListRecord> records = ParseMercenaryList(p);
  if (sub == 3)
    ShowOwnMercenaryList(records);
  else
    UpdateOwnMercenaryList(records);
}

// The pet's backpack as the stage controller keeps it: 4 x 25 cells whose
// first five bytes are the item id, value and quality.
using TPetBackpackCell = std::array<uint8_t, 15>;

// Returns the first matching cell, page by page, or null when none matches or there is no stage
// controller. Asking for item id 0 finds an empty cell. The pointer leads into the live backpack,
// so writing through it changes the backpack itself.
static TPetBackpackCell *PetErrandCell(const std::function<bool(const TPetBackpackCell &)> &match) {
  if (!StageHandlers())
    return nullptr;
  for (auto &page : StageHandlers()->petBackpack)
    for (TPetBackpackCell &cell : page)
      if (match(cell))
        return &cell;
  return nullptr;
}

void OnPetErrandOutcome(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0), result = PayloadU8(p, 1);
  if (kind < 1 || kind > 6)
    return;
  // A result other than 1 only picks the failure text; money and backpack then stay as they are.
  std::string line = result == 1 ? PetErrandSuccessText(kind) : PetErrandFailureText(kind);
  if (result == 1 && kind <= 5) {
    std::size_t at = 2;
    // Kinds 1 to 4 send the pet's money at byte 2 and their items from byte 6. Kind 5 has no
    // money, so its items start at byte 2.
    if (kind <= 4) {
      const int32_t money = PayloadI32(p, 2);
      at = 6;
      if (zu_Role && zu_Role->SelectedPet >= 1 && zu_Role->SelectedPet <= 5) {
        int32_t &petMoney = zu_Role->Pets[zu_Role->SelectedPet].Money;
        // The line names the gain, so it has to be worked out before the new total replaces the
        // old one: 300 stored and 450 received gives 150. The 64-bit subtraction cannot overflow.
        if (kind == 1)
          line += IntToStr(int64_t{money} - petMoney) + "元。";
        petMoney = money;
      }
    }
    // The items that left, joined or were mended; at most the 100 cells.
    for (int32_t n = 0; at + 5 <= p.size() && n < 100; at += 5, ++n) {
      const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
      const uint8_t quality = PayloadU8(p, at + 4);
      // Kind 4 brings a new quality, so it finds its item by id and value alone. Kinds 1, 3 and 5
      // compare the quality too, so that a different copy is not removed.
      const auto same = [&](const TPetBackpackCell &c) {
        return GetU16LE(c.data()) == id && GetU16LE(c.data() + 2) == value && (kind == 4 || c[4] == quality);
      };
      // Kind 2 adds items. Each goes into the first empty cell, and with no empty cell it is left
      // out without a line.
      if (kind == 2) {
        if (TPetBackpackCell *cell = PetErrandCell([](const TPetBackpackCell &c) { return GetU16LE(c.data()) == 0; })) {
          cell->fill(0);
          SetU16LE(cell->data(), id);
          SetU16LE(cell->data() + 2, value);
          (*cell)[4] = quality;
        }
      } else if (TPetBackpackCell *cell = PetErrandCell(same)) {
        // Only one cell changes per record. Two equal records of a removing kind clear two copies,
        // because the first is already empty when the second is searched for.
        if (kind == 4)
          (*cell)[4] = quality;
        else
          cell->fill(0);
      }
    }
  } else if (result == 1 && kind == 6) {
    const int32_t roleId = PayloadI32(p, 2);
    const uint16_t scene = PayloadU16(p, 6);
    const int32_t x = PayloadI32(p, 8), y = PayloadI32(p, 12);
    const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
    const std::string place = zu_SceneCtrl ? zu_SceneCtrl->SceneName(scene) : IntToStr(scene);
    // An unknown player is shown by role id, and without a scene controller the place is shown by
    // its number.
    line = "Q宝找到了" + (player ? player->GetName() : IntToStr(roleId)) + ",此人在" + place + "(" + IntToStr(x) + "," +
           IntToStr(y) + ")";
  }
  PetNote(line, 2);
  // The errand is over whether it succeeded or failed, so the follower's work and outing marks are
  // reset in both cases. Only a kind outside 1 to 6 returns before this.
  if (Tzu_Man *own = Tzu_Role::OwnMan(); own && own->Pet) {
    own->Pet->WorkKind.fill(0);
    own->Pet->Out = 0;
    own->Pet->PlayOuting = 0;
  }
}

void OnSelectedPetFollows(const std::string &) {
  Tzu_Man *own = Tzu_Role::OwnMan();
  if (!zu_Role || !own || zu_Role->SelectedPet < 1 || zu_Role->SelectedPet > 5)
    return;
  const TRolePet &pet = zu_Role->Pets[zu_Role->SelectedPet];
  if (!IsPetSpecies(pet.Species))
    return;
  // The follower is attached first, because SetPetName below copies the record into it and needs
  // it to exist.
  ManAttachPet(*own, pet.Species, pet.Name);
  // A setter mirrors the whole selected record into the follower.
  zu_Role->SetPetName(pet.Name);
}

void OnPetTradeOpened(const std::string &p) {
  // With the option at 0 the message is dropped before any field is read or the window is opened.
  if (!zu_GameSet || zu_GameSet->options[kPetTradeOption] == 0)
    return;
  const int32_t owner = PayloadI32(p, 0), other = PayloadI32(p, 4);
  const uint8_t tameness = PayloadU8(p, 8);
  const int32_t growth = PayloadI32(p, 9);
  const uint8_t satiety = PayloadU8(p, 13), fatigue = PayloadU8(p, 14), learning = PayloadU8(p, 15),
                strength = PayloadU8(p, 16), stamina = PayloadU8(p, 17), speed = PayloadU8(p, 18),
                mood = PayloadU8(p, 19), health = PayloadU8(p, 20), growthPoints = PayloadU8(p, 21);
  const uint16_t species = PayloadU16(p, 22);
  formkit::EnsureWindow(ty_PetTradeForm);
  // The role id decides the side: the pet's owner puts the own pet on offer and opens in mode 1,
  // the other party opens in mode 2. Both then show the same pet values and names.
  if (zu_Role && owner == zu_Role->RoleId) {
    ty_PetTradeForm->OfferOwnPet();
    ty_PetTradeForm->Open(1);
  } else {
    ty_PetTradeForm->Open(2);
  }
  ty_PetTradeForm->SetPetInfo(species, tameness, growth, satiety, fatigue, learning, strength, stamina, speed, mood,
                              health, growthPoints, PetTraderName(owner), PetTraderName(other));
}

void OnPetTradeOffers(const std::string &p) {
  PayloadI32(p, 0); // the role id the offer belongs to
  const uint8_t mode = PayloadU8(p, 4);
  if (!ty_PetTradeForm)
    return;
  // Only whole records are read, and no more than the lists hold.
  int32_t read = 0;
  // Records of six bytes follow a five-byte head: a 17-byte message holds two, at 5 and 11. The
  // sixth byte of a record is not read, and a mode other than 1 or 2 changes nothing.
  for (std::size_t at = 5; at + 6 <= p.size() && read < kMaxOfferRecords; at += 6, ++read) {
    const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
    const uint8_t quality = PayloadU8(p, at + 4);
    if (mode == 1)
      ty_PetTradeForm->AddOffer(id, value, quality);
    else if (mode == 2)
      ty_PetTradeForm->RemoveOffer(id, value, quality);
  }
}

void OnPetTradeMoney(const std::string &p) {
  PayloadI32(p, 0);
  const int32_t amount = PayloadNonNegative(PayloadI32(p, 4), "negative trade money");
  if (ty_PetTradeForm)
    ty_PetTradeForm->SetMoney(static_cast<uint32_t>(amount));
}

void OnPetTradeCompleted(const std::string &) {
  if (ty_PetTradeForm) {
    ty_PetTradeForm->CompleteTrade();
    ty_PetTradeForm->Close();
  }
  PetNote("完成Q宝交易!", 2);
}

void OnPetTradeStatus(const std::string &p) {
  const uint8_t code = PayloadU8(p, 0);
  // Only codes 0 to 3 are read with a role id behind them. Code 4 and unknown codes may be a
  // single byte long.
  const int32_t roleId = code <= 3 ? PayloadI32(p, 1) : 0;
  Tty_PetTradeForm *trade = ty_PetTradeForm;
  switch (code) {
  case 0:
    if (trade) {
      trade->CancelTrade();
      trade->Close();
    }
    PetNote("交易取消", 0);
    break;
  case 1:
    // A confirmation under the own role id is ignored. The other party's locks editing here and is
    // announced; without a role it counts as the other party's.
    if (trade && (!zu_Role || roleId != zu_Role->RoleId)) {
      trade->Editable = 0;
      PetNote(PetTraderName(roleId) + "已经确认交易", 0);
    }
    break;
  case 2:
    if (trade)
      trade->CancelTrade();
    PetNote("Server取消交易", 0);
    break;
  case 3:
    if (trade) {
      // A withdrawn confirmation makes the window editable again, whichever party's id it carries.
      trade->Editable = 1;
      PetNote(PetTraderName(roleId) + "已经取消交易", 0);
    }
    break;
  case 4:
    PetNote("对方可拥有的Q宝数量已满,无法进行Q宝交易", 0);
    break;
  default:
    break;
  }
}

void OnPetBackpack(const std::string &p) {
  constexpr std::size_t kEntry = 15;
  // A cut record ends the message before the backpack is touched.
  if (p.size() % kEntry != 0)
    throw ERangeError("pet backpack records of " + std::to_string(p.size()) + " bytes");
  if (!StageHandlers())
    return;
  // The message replaces the whole backpack, so the cells are emptied first; an empty message
  // leaves the backpack empty.
  auto &backpack = StageHandlers()->petBackpack;
  for (auto &page : backpack)
    for (TPetBackpackCell &cell : page)
      cell.fill(0);
  bool workAid = false;
  for (std::size_t at = 0; at < p.size(); at += kEntry) {
    const uint16_t itemId = PayloadU16(p, at);
    // Records with id 0 are passed over, which closes gaps: ids 7, 0, 9 end up in the first two
    // cells.
    if (itemId == 0)
      continue;
    // Each record takes the first empty entry; what does not fit in the
    // 100 entries is left out.
    TPetBackpackCell *slot = PetErrandCell([](const TPetBackpackCell &c) { return GetU16LE(c.data()) == 0; });
    if (!slot)
      break;
    std::copy_n(p.begin() + static_cast<std::ptrdiff_t>(at), kEntry, slot->begin());
    workAid = workAid || itemId == 58205;
  }
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (workAid && own && own->Pet)
    own->Pet->WorkAid = 1;
}

} // namespace zu
