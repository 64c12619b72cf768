// Filling the record from the server's three role messages: 30 at login (with
// the worn equipment and the login tail), 29 after the own character's death
// and 159 (a full refresh with the character's map record). Every payload is
// checked whole before the record changes: counts against the bags and the
// bytes that follow, item ids against the item table, and the few values
// whose range the record cannot hold. Items the item table does not know are
// skipped like items of no bag.
#include <array>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

// These three stay 0 until LoadLoginRole reads them from the login tail.
uint8_t WarScheduleSwitch = 0;
int32_t AssistantSwitch = 0;
uint16_t FeatureBits = 0;

namespace {

// An item takes 2 bytes of id, 2 of value and 1 of extra, as ReadItem reads them; a different
// layout needs both changed.
constexpr std::size_t kItemRecord = 5;
constexpr std::size_t kWornRecords = 9;
constexpr std::size_t kCharacterRecord = 50;

struct ItemRecord {
  uint16_t id;
  uint16_t value;
  uint8_t extra;
};

ItemRecord ReadItem(ByteReader &r) {
  ItemRecord it;
  it.id = r.u16();
  it.value = r.u16();
  it.extra = r.u8();
  return it;
}

void Require(bool ok, const char *what) {
  if (!ok)
    throw ERangeError(std::string("role data: ") + what);
}

// The item list at the front of a payload: its count, checked against the
// bytes that follow and against the room of each bag. Returns the size of
// the list in bytes.
std::size_t CheckItemList(std::string_view payload, std::size_t after, const Tzu_Role *role) {
  // The count itself takes two bytes, so this must hold before it is read.
  Require(payload.size() >= 2, "no item count");
  const std::size_t n = GetU16LE(payload.data());
  // With 3 items the list takes 2 + 5 * 3 = 17 bytes; `after` is what must still follow it.
  const std::size_t size = 2 + kItemRecord * n;
  Require(payload.size() >= size + after, "payload shorter than its item list");
  std::array<int32_t, 6> room{};
  // With a role, the entries already used reduce the room, as new items are appended behind them.
  // Without one, the bags count as empty.
  for (int32_t b = 1; b <= 5; ++b)
    room[static_cast<std::size_t>(b)] = kBagEntries - (role ? role->UsedCount[b] : 0);
  ByteReader r(payload.substr(2, kItemRecord * n));
  for (std::size_t i = 0; i < n; ++i) {
    const ItemRecord it = ReadItem(r);
    // An id this client's item table does not know lands in no bag, like an
    // item of no bag kind: older data never keeps a player out of the world.
    const int32_t bag = Tzu_Role::BagOfItem(it.id);
    // Each item takes one place, so a bag with 2 places left accepts two items and the third
    // raises the error.
    if (bag != 0)
      Require(--room[static_cast<std::size_t>(bag)] >= 0, "more items than a bag holds");
  }
  return size;
}

// The values of a role block that the record cannot hold.
void CheckRoleBlock(std::string_view block, bool signedCombatExp) {
  // The offsets below follow the reading order of ReadRoleBlock; a field moved or resized there
  // shifts them.
  Require(block.size() >= Tzu_Role::kRoleBlockSize, "role block too short");
  const auto *b = block.data();
  // The value is stored as a signed 16-bit number after 2000 is taken off: 34767 - 2000 = 32767 is
  // the largest that fits.
  Require(GetU16LE(b + 160) <= 34767, "good-evil value out of range");
  Require(GetU16LE(b + 171) <= 34767, "martial-art inclination out of range");
  // The login message skips this test and may carry a count with the top bit set; the other two
  // messages refuse it.
  if (signedCombatExp)
    Require(static_cast<int32_t>(GetU32LE(b + 42)) >= 0, "negative combat experience");
  Require(static_cast<int32_t>(GetU32LE(b + 555)) >= 0, "negative lottery round");
}

// Appends behind the used entries without checking the room, so CheckItemList must have passed the
// same list first. The letter counters may be null, in which case nothing is counted.
void AppendItems(Tzu_Role &role, std::string_view list, int32_t *letters58137, int32_t *letters58119) {
  ByteReader r(list);
  const uint16_t n = r.u16();
  for (uint16_t i = 0; i < n; ++i) {
    const ItemRecord it = ReadItem(r);
    // Counted before the bag is looked up, so a letter that lands in no bag still counts.
    if (letters58137 && it.id == 58137)
      ++*letters58137;
    if (letters58119 && it.id == 58119)
      ++*letters58119;
    const int32_t bag = Tzu_Role::BagOfItem(it.id);
    if (bag == 0)
      continue;
    TRoleItemEntry &e = role.Bags[bag][role.UsedCount[bag]];
    e.ItemId = it.id;
    e.Value = it.value;
    e.Extra = it.extra;
    e.Filled = 1;
    e.State = 0;
    ++role.ItemCount[bag];
    ++role.UsedCount[bag];
    ++role.TotalItems;
  }
}

// Nine bytes for each skill, in this order.
void ReadSkill(ByteReader &r, TRoleSkill &s) {
  s.Kept = r.u8();
  s.Level = r.u16();
  s.Exp = r.i32();
  s.ArtId = r.u16();
}

// Reads the (checked) role block into the record, row by row.
void ReadRoleBlock(Tzu_Role &role, std::string_view block, bool keepBirthday) {
  // The reader only moves forward, so the order of these statements is the layout of the block.
  // Swapping two of them, or reading a different width, shifts every later field.
  ByteReader r(block.substr(0, Tzu_Role::kRoleBlockSize));
  role.JingMax = r.u16();
  role.Jing = r.u16();
  role.QiMax = r.i32();
  role.Qi = r.i32();
  role.ShenMax = r.u16();
  role.Shen = r.u16();
  role.Neili = r.i32();
  role.NeiliMax = r.i32();
  role.ArmStrength = r.u8();
  role.Courage = r.u8();
  role.Insight = r.u8();
  role.Fortune = r.u8();
  role.Composure = r.u8();
  role.Agility = r.u8();
  role.Constitution = r.u8();
  role.SelfCastrated = r.u8();
  role.LearningPoints = r.u16();
  role.Attr41 = r.i32();
  role.Attr42 = r.i32();
  role.CombatExp = r.u32();
  role.Attr44 = r.i32();
  role.Attr45 = r.i32();
  role.Attr46 = r.i32();
  role.WeaponStrength = r.i32();
  role.ArmourStrength = r.i32();
  role.CarriedWeight = r.u16();
  role.RefillUseCount = r.u16();
  role.Satiety = r.u8();
  r.skip(2); // reserved
  role.Hydration = r.u8();
  role.KillingAura = r.i32();
  role.PkValue = r.u8();
  role.Attr57 = r.i32();
  role.Attr58 = r.i32();
  role.Money = r.u32();
  role.Fame = r.u32();
  // The conditions come in two parts: 0 to 20 here, 21 to 27 at the very end of the block.
  for (long c = 0; c <= 20; ++c)
    role.Conditions[c] = r.i16();
  for (uint8_t &b : role.Birthday)
    b = r.u8();
  // Only the login passes keepBirthday; the first four birthday bytes are then also stored as one
  // number behind the hook, if there is one.
  if (uint32_t *birthday = WorldLinks().roleBirthdayValue ? WorldLinks().roleBirthdayValue() : nullptr;
      keepBirthday && birthday)
    *birthday = GetU32LE(role.Birthday.data());
  role.Sex = r.u8();
  role.SetFactionId(r.u16());
  role.MasterNpcId = r.i32();
  role.SpouseId = r.i32();
  role.JianghuExp = r.u32();
  // The value travels with 2000 added, so that negative ones fit: 1500 is read as -500.
  role.GoodEvil = static_cast<int16_t>(r.u16() - 2000);
  role.SetOrgId(r.u16());
  role.SetPartyId(r.u16());
  role.SchoolSkill = r.u8();
  role.Level = r.i32();
  role.ArtInclination = static_cast<int16_t>(r.u16() - 2000);
  role.Attr81 = r.i32();
  role.Cooperation = r.u8();
  role.Attr83 = r.i32();
  role.Rapport = r.u8();
  for (uint16_t &a : role.EquippedArts)
    a = r.u16();
  for (TRoleAdvSkill &s : role.AdvSkills) {
    s.Level = r.u16();
    s.Exp = r.i32();
  }
  role.ReadingLevel = r.u16();
  role.ReadingExp = r.i32();
  role.TradingLevel = r.u16();
  role.TradingExp = r.i32();
  role.NeiliUsage = r.u8();
  role.SkillCount = r.u8();
  // Skills 0 to 15 stand here and 16 to 49 after the lottery round, so one loop over all of them
  // would misread the fields between.
  for (long i = 0; i <= 15; ++i)
    ReadSkill(r, role.Skills[i]);
  for (TRoleLifeSkill &s : role.LifeSkills) {
    s.Level = r.u8();
    s.Exp = r.i32();
  }
  role.Look = r.u8();
  role.Shape = r.u8();
  role.RecommendValue = r.u8();
  role.RecommendLeft = r.u8();
  role.Attr252 = r.u32();
  role.Attr253 = r.u32();
  role.Attr254 = r.u32();
  role.Attr255 = r.u32();
  role.Attr247 = r.u32();
  role.Attr248 = r.u32();
  role.Attr249 = r.u32();
  role.Attr238 = r.u8();
  role.Attr239 = r.u8();
  role.Attr245 = r.u8();
  role.MentorVotes = r.i32();
  role.LotteryRound = r.i32();
  for (long i = 16; i <= 49; ++i)
    ReadSkill(r, role.Skills[i]);
  for (long c = 21; c <= 27; ++c)
    role.Conditions[c] = r.i16();
}

// The own character on the map takes the values it shows.
void UpdateOwnCharacter(Tzu_Role &role, bool withQi) {
  // Without an own character the record alone is updated.
  Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own)
    return;
  own->SetLook(role.Look);
  own->SetShape(role.Shape);
  own->Goodness = role.GoodEvil;
  own->KillValue = role.PkValue;
  // LoadFullRole passes false, which leaves the shown Qi as it was.
  if (withQi)
    own->QiValue = role.Qi;
  own->TokenKind = role.GetBag5TokenKind();
  own->SchoolLookVariant = own->TokenKind; // the school look drawn follows the carried badge
  own->LifeSkillTitle = role.GetLifeSkillTitle();
  role.UpdateConditionLooks();
}

} // namespace

// Runs the login checks alone, against empty bags, and raises ERangeError on a bad payload without
// touching a role.
void Tzu_Role::CheckLoginRole(std::string_view payload) {
  const std::size_t rest = kItemRecord * kWornRecords + kRoleBlockSize + kLoginTailSize;
  const std::size_t list = CheckItemList(payload, rest, nullptr);
  CheckRoleBlock(payload.substr(list + kItemRecord * kWornRecords), false);
}

// Takes the payload in four parts: item list, nine worn pieces, role block and login tail. The
// bags are not cleared first, so the items are added to what they hold. The looks, escort cart,
// mercenary and pet come after the role block and need an own character.
void Tzu_Role::LoadLoginRole(std::string_view payload) {
  const std::size_t rest = kItemRecord * kWornRecords + kRoleBlockSize + kLoginTailSize;
  const std::size_t list = CheckItemList(payload, rest, this);
  const std::size_t blockAt = list + kItemRecord * kWornRecords;
  CheckRoleBlock(payload.substr(blockAt), false);
  ItemsOutOfStep = 0;

  int32_t letters58137 = 0, letters58119 = 0;
  AppendItems(*this, payload.substr(0, list), &letters58137, &letters58119);
  // Each of the two letters gets its own line, and only when at least one was found.
  for (int32_t count : {letters58137, letters58119})
    if (count > 0)
      Line("目前身上有" + IntToStr(count) + "封警告函，超过三封就被开除，慎思...");

  Tzu_Man *own = OwnMan();
  ByteReader worn(payload.substr(list, kItemRecord * kWornRecords));
  for (long slot = 1; slot <= 9; ++slot) {
    const ItemRecord it = ReadItem(worn);
    Worn[slot] = {it.id, it.value, it.extra, 0};
    if (it.id == 0)
      continue;
    // A worn piece that the list also placed in the bags is taken out again, so it does not count
    // twice.
    RemoveItem(it.id, it.value, it.extra, 0);
    if (own)
      ManSetEquipLook(*own, static_cast<int32_t>(slot), it.id, it.value, it.extra);
  }
  // Runs after the loop to close the gaps the removals may have left.
  CompactBags();

  ReadRoleBlock(*this, payload.substr(blockAt), true);
  // The tail is read strictly in order, like the role block.
  ByteReader tail(payload.substr(blockAt + kRoleBlockSize, kLoginTailSize));
  WarScheduleSwitch = tail.u8();
  GameMasterFlag = tail.u8() != 0;
  LoginFlag = tail.u8();
  LoginValue = tail.f64();
  AssistantSwitch = tail.i32();
  const int32_t stageValue = tail.i32();
  FeatureBits = tail.u16();
  const uint8_t high = tail.u8();
  // The two values are stored only when both hooks give a place; with one missing, neither is
  // written.
  int32_t *tailValue = WorldLinks().loginTailValue ? WorldLinks().loginTailValue() : nullptr;
  uint8_t *expHigh = WorldLinks().combatExpHigh ? WorldLinks().combatExpHigh() : nullptr;
  if (tailValue && expHigh) {
    *tailValue = stageValue;
    *expHigh = high;
  }
  // The assistant takes its settings without showing.
  if (WorldLinks().assistantSettingsTaken)
    WorldLinks().assistantSettingsTaken();

  UpdateOwnCharacter(*this, true);
  if (own) {
    if (const uint16_t goods = GetActiveEscortGoods())
      own->AttachEscortCart(goods);
    if (GetActiveMercenaryToken() != 0)
      own->AttachMercenary(GetSelectedMercenaryId(), GetSelectedMercenaryName());
    // The pet appears only if the active pet item is the same as the current pet kind and not 0.
    if (const uint16_t pet = GetActivePetItem(); pet != 0 && pet == GetPetKind())
      ManAttachPet(*own, pet, std::string());
  }
  if (WorldLinks().equipmentBonusesChanged)
    WorldLinks().equipmentBonusesChanged(0);
  if (WorldLinks().paymentFlagsTaken)
    WorldLinks().paymentFlagsTaken(FeatureBits);
}

// Replaces the items and empties all nine worn slots, since this payload has no worn pieces
// between its list and the role block. Both checks come before ClearItems, so a bad payload leaves
// the old items in place.
void Tzu_Role::LoadFullRole(std::string_view payload) {
  // No role is passed, because the bags will be empty by the time the items are appended.
  const std::size_t list = CheckItemList(payload, kRoleBlockSize, nullptr);
  CheckRoleBlock(payload.substr(list), true);
  ClearItems();
  ItemsOutOfStep = 0;
  AppendItems(*this, payload.substr(0, list), nullptr, nullptr);
  Tzu_Man *own = OwnMan();
  for (long slot = 1; slot <= 9; ++slot) {
    Worn[slot] = TRoleEquipSlot{};
    // Item 0 takes the look of the slot off the character.
    if (own)
      ManSetEquipLook(*own, static_cast<int32_t>(slot), 0, 0, 0);
  }
  ReadRoleBlock(*this, payload.substr(list), false);
  UpdateOwnCharacter(*this, false);
}

// Reads a 50-byte character record followed by the role block; bags and worn slots are not
// touched.
void Tzu_Role::LoadRoleWithName(std::string_view payload) {
  Require(payload.size() >= kCharacterRecord, "no character record");
  CheckRoleBlock(payload.substr(kCharacterRecord), true);
  // Loaded before UpdateOwnCharacter, so that the values of the role block are the last ones set
  // on the character.
  if (Tzu_Man *own = OwnMan())
    own->LoadFromRecord(std::string(payload.substr(0, kCharacterRecord)));
  ReadRoleBlock(*this, payload.substr(kCharacterRecord), false);
  UpdateOwnCharacter(*this, true);
}

} // namespace zu
