/*
 * Decodes hero battle messages from the server and applies them to the fourteen seats in
 * HeroSeats, the fighters of RO_Fight and the battle form. HandleHeroBattleMessage takes the first
 * byte as a sub-code and hands the rest, wrapped in a THeroReader, to one handler. List handlers
 * read entries until the reader is empty, look up the seat by role id and usually skip a role that
 * has none. Seat data is stored first and the fighter is filled from it, so the roster steps must
 * keep that order. A malformed field throws ERangeError, and entries handled before it stay
 * applied. The global objects may be null and are tested before use.
 */
#include "features/events/herobattle/hero_message.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "hud/hud_world.h"
#include "net/zu_commute.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// ---- the reader and the shared steps ----

uint8_t THeroReader::u8() {
  // The length is checked before the position moves, so a failed read consumes nothing.
  if (remaining() < 1)
    throw ERangeError("hero battle message ends early");
  return static_cast<uint8_t>(p_[pos_++]);
}

// Reads two bytes, low byte first: 2C 01 gives 300.
uint16_t THeroReader::u16() {
  if (remaining() < 2)
    throw ERangeError("hero battle message ends early");
  const uint16_t v = GetU16LE(p_.data() + pos_);
  pos_ += 2;
  return v;
}

int32_t THeroReader::i32() {
  if (remaining() < 4)
    throw ERangeError("hero battle message ends early");
  const int32_t v = static_cast<int32_t>(GetU32LE(p_.data() + pos_));
  pos_ += 4;
  return v;
}

// Role ids travel as signed 32-bit values; a negative one is refused here, so handlers need no
// sign check of their own.
int32_t THeroReader::id() {
  const int32_t v = i32();
  if (v < 0)
    throw ERangeError("negative role id in the hero battle message");
  return v;
}

// The explicit check matters because substr would quietly return a shorter string near the end
// instead of failing.
std::string THeroReader::bytes(std::size_t n) {
  if (remaining() < n)
    throw ERangeError("hero battle message ends early");
  std::string out = p_.substr(pos_, n);
  pos_ += n;
  return out;
}

// A row or column in the grid, 0 to 250 inclusive. The value is 16 bits on the wire but fits one
// byte once it has passed this check.
uint16_t THeroReader::cell() {
  const uint16_t v = u16();
  if (v > 250)
    throw ERangeError("cell " + std::to_string(v) + " outside the battle grid");
  return v;
}

// The slot is held in the id's remainder after kNpcIdBase, in units of 100000: a remainder of
// 12345678 gives slot 123. The range check keeps the result usable as an index into 250 NPC
// entries.
int32_t HeroNpcSlot(int32_t roleId) {
  const int32_t slot = (roleId % kNpcIdBase) / 100000;
  if (slot < 0 || slot > 249)
    throw ERangeError("NPC slot " + std::to_string(slot) + " of role " + std::to_string(roleId));
  return slot;
}

// Returns the lowest matching slot from first onward, so a caller can resume a scan by passing the
// previous result plus one. With present false, a fighter that is not on the field also matches.
int32_t FindHeroPlayer(const TRO_Fight &f, int32_t roleId, bool present, int32_t first) {
  for (int32_t i = first; i < f.PlayerCount && i < 250; ++i) {
    const Human &h = f.Players[i];
    if (h.FighterId == roleId && (!present || h.Present))
      return i;
  }
  return -1;
}

// Call after fighters were added or changed: it renews the total and the camp counts and raises
// the three change flags of the fight. listFlag additionally raises the flag in RO.
void HeroRecount(TRO_Fight &f, bool listFlag) {
  if (listFlag && RO)
    RO->FighterListChanged = 1;
  f.RecountFighters();
  f.CountFightersByCamp();
  f.RosterChanged = f.CampsChanged = f.FieldChanged = 1;
}

// Adds 0 to 0.0999 to the base so that clocks set together do not run in step; a draw of 250 on
// base 1 gives 1.025.
double HeroRandomClock(double base) { return base + Random(1000) / 10000.0; }

// Derives the position from the cell, so CellY and CellX must be set first. The destination gets
// the same point, which leaves no distance still to walk.
void PlaceOnHeroCell(TRO_Fight &f, Human &h) {
  h.PosX = h.DestX = f.StandX(h.CellY, h.CellX);
  h.PosY = h.DestY = f.StandY(h.CellY, h.CellX);
}

// The request is the byte 209, the sub-code and then the fields as already encoded by the caller.
// Without a zu_Commute object it is dropped silently.
void QueueHeroRequest(uint8_t sub, const std::string &fields) {
  std::string request;
  PutU8(request, 209);
  PutU8(request, sub);
  request += fields;
  if (zu_Commute)
    zu_Commute->QueueRequest(request);
}

// Only the value 1 turns the setting on. Either way every present NPC loses its target and pending
// action, so none carries on with an order from before the switch.
void HeroSetClientAi(TRO_Fight &f, uint8_t flag) {
  f.ClientAi = flag == 1 ? 1 : 0;
  for (int32_t k = 0; k < f.NpcCount && k < 250; ++k) {
    Human &n = f.Npcs[k];
    if (!n.Present)
      continue;
    // Index 0 is a valid slot, so -1 has to stand for no target.
    n.TargetIndex = -1;
    n.TargetKind = 0;
    n.ActionState = 0;
    n.PendingAction = 0;
  }
}

int32_t HeroOwnRoleId() { return OwnCharacterId(); }
int32_t HeroOwnScene() { return OwnSceneNumber(); }

namespace {

// Seats run from 1 to 14, and FindHeroSeat answers 0 for a role without one; the index is not
// checked here, so callers test for 0 first.
TVex_HeroSeat &SeatOf(int32_t seat) { return HeroSeats[seat]; }

// Zeroing first means that a short source leaves zeros behind it rather than remains of the
// previous block; a source longer than N is cut.
template <std::size_t N> void CopyBlock(std::array<uint8_t, N> &block, const std::string &bytes) {
  block.fill(0);
  std::copy_n(bytes.begin(), std::min(N, bytes.size()), block.begin());
}

// The fighter's action starts again from its first step, its clock a
// little apart from the others'.
void RestartHeroAction(Human &h) {
  h.ActionStep = 1;
  h.ActionClock = HeroRandomClock(1);
  h.ActionElapsed = 0;
  // The copies are taken after the random draw, so both clocks hold the same value.
  h.ActionStepCopy = h.ActionStep;
  h.ActionClockCopy = h.ActionClock;
}

// Each entry names a role and a block of `size` bytes; `apply` takes the
// seat, the role and the block, and the entry of a role without a seat is
// passed over.
template <class Apply> void EachSeatBlock(THeroReader &r, std::size_t size, Apply apply) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    // The block is read before the seat lookup, so the reader stands at the next entry even when
    // this one is passed over.
    const std::string block = r.bytes(size);
    if (const int32_t seat = FindHeroSeat(roleId); seat != 0)
      apply(seat, roleId, block);
  }
}

// Seats a player fighter in slot i for seat s (the steps every roster
// shares).
void SeatFighter(TRO_Fight &f, int32_t i, int32_t s, int32_t roleId) {
  const TVex_HeroSeat &seat = SeatOf(s);
  Human &h = f.Players[i];
  h.HeroSeat = static_cast<uint8_t>(s);
  h.FighterId = roleId;
  h.TypeId = roleId;
  // A random starting frame, 0 to 249, keeps fighters seated together from being animated in
  // unison.
  h.AnimFrame = static_cast<uint8_t>(Random(250));
  const int32_t index = zu_ManManager ? zu_ManManager->IndexOfId(roleId) : -1;
  h.NpcTableIndex = index;
  h.FigureCode = HeroLook(seat.heroKind());
  const Tzu_Man *man = index >= 0 && zu_ManManager ? zu_ManManager->GetMan(index) : nullptr;
  h.LookCode = man ? man->GetLook() : 0;
  // The name is cut to 20 bytes; HeroSeatsInTheField compares with the same cut, so the two must
  // change together.
  h.Name = HeroName(seat.heroKind()).substr(0, 20);
  h.Present = 1;
  h.Camp = seat.camp();
  f.NoteCampNumber(h.Camp);
  // Tested before the narrowing below, where a cell of 256 would otherwise turn into 0.
  if (seat.cellY() > 250 || seat.cellX() > 250)
    throw ERangeError("hero cell outside the battle grid");
  h.CellY = static_cast<uint8_t>(seat.cellY());
  h.CellX = static_cast<uint8_t>(seat.cellX());
  h.Facing = 0;
  h.Life = seat.life();
  h.MaxLife = seat.maxLife();
  h.InnerPower = seat.mana();
  // Must follow the cell assignments, since the position is computed from them.
  PlaceOnHeroCell(f, h);
  h.Fallen = 0;
  f.MarkFighterDown(i, 1);
  // Slot 0, the own fighter, and fighters without life add no camp presence to their cell.
  if (i != 0 && h.Life >= 1)
    f.AddCampPresence(1, h.CellY, h.CellX, h.Camp, 0);
  RestartHeroAction(h);
  h.HeroSpeed = seat.speed();
  h.SpeedClock = HeroRandomClock(h.HeroSpeed);
  if (i == 0 && h.GaugeTimer)
    h.GaugeTimer->Restart();
}

// The fighter slot of a roster entry: none for NPC ids, 0 for the own role,
// else the first free player slot 1-249; -1 none.
int32_t RosterSlot(TRO_Fight &f, int32_t roleId) {
  if (roleId >= kNpcIdBase)
    return -1;
  if (roleId == HeroOwnRoleId()) {
    // The own fighter keeps slot 0 permanently, so only its seat number is renewed here. A slot
    // elsewhere counts as free when its FighterId is 0.
    f.Players[0].HeroSeat = static_cast<uint8_t>(FindHeroSeat(roleId));
    return 0;
  }
  for (int32_t i = 1; i < 250; ++i)
    if (f.Players[i].FighterId == 0)
      return i;
  return -1;
}

// Seats the role's fighter from data already stored in HeroSeats. Without a fight, for an NPC id
// or with all slots taken, it does nothing and the seat data remains.
void SeatForRoster(int32_t seat, int32_t roleId) {
  if (!RO_Fight)
    return;
  const int32_t slot = RosterSlot(*RO_Fight, roleId);
  if (slot >= 0)
    SeatFighter(*RO_Fight, slot, seat, roleId);
}

} // namespace

// Counts the seats whose fighter agrees with them in role, seat number, figure and name. Empty
// seats, NPC ids and hero kinds outside 1 to 51 are left out, so the result lies between 0 and 14.
int32_t HeroSeatsInTheField() {
  if (!RO_Fight)
    return 0;
  int32_t n = 0;
  for (int32_t s = 1; s <= 14; ++s) {
    const TVex_HeroSeat &seat = HeroSeats[s];
    if (seat.roleId == 0 || seat.roleId >= kNpcIdBase || seat.heroKind() < 1 || seat.heroKind() > 51)
      continue;
    const int32_t i = FindHeroPlayer(*RO_Fight, seat.roleId, true);
    if (i < 0)
      continue;
    const Human &h = RO_Fight->Players[i];
    if (h.HeroSeat == s && h.FigureCode == HeroLook(seat.heroKind()) &&
        h.Name == HeroName(seat.heroKind()).substr(0, 20))
      ++n;
  }
  return n;
}

namespace {

// The first player fighter among all 250 slots with the role id; -1 none.
int32_t AnyPlayerSlot(const TRO_Fight &f, int32_t roleId) {
  // PlayerCount is not consulted, so a fighter seated beyond the current count is found as well.
  for (int32_t i = 0; i < 250; ++i)
    if (f.Players[i].FighterId == roleId)
      return i;
  return -1;
}

void HeroMessageLine(const std::string &text, uint8_t colour) { PrintSystemLine(text, colour); }

// ---- the sub-codes of seats and rosters ----

void HeroIsChosen(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint8_t nameIndex = r.u8();
  const uint8_t figureIndex = r.u8();
  // A role the player manager cannot find ends the handling here: no line is printed, no NPC is
  // hidden and heroChosen stays as it was.
  const Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  if (!player)
    return;
  HeroMessageLine(player->name + " 选择了 " + " " + HeroName(nameIndex), 0);
  const int32_t scene = HeroOwnScene();
  // In these scenes the NPC that stands for the chosen figure is hidden once the choice is made.
  if (scene == 17004 || InRange(scene, 17174, 17175) || InRange(scene, 17316, 17333) || InRange(scene, 17347, 17356)) {
    const int32_t type = HeroNpcType(figureIndex);
    const int32_t n = zu_NPCManager ? zu_NPCManager->IndexOfKind(type, -1) : -1;
    if (n >= 0)
      if (Tzu_NPC *npc = zu_NPCManager->Get(n))
        npc->SetShown(0);
  }
  if (roleId == HeroOwnRoleId() && zu_Role)
    zu_Role->heroChosen = 1;
}

// Modes 1 and 4 append each entry to the lowest free seat, while mode 3 sends two counted lists
// with fixed places. Other modes change nothing.
void SeatLists(THeroReader &r) {
  const uint8_t mode = r.u8();
  if (mode == 1 || mode == 4) {
    while (!r.empty()) {
      const int32_t roleId = r.id();
      const uint8_t hero = r.u8();
      int32_t free = 0;
      for (int32_t s = 1; s <= 14 && free == 0; ++s)
        if (HeroSeats[s].roleId == 0)
          free = s;
      // With all fourteen seats taken, the remaining entries are ignored without an error.
      if (free == 0)
        return;
      HeroSeats[free].roleId = roleId;
      HeroSeats[free].setHeroKind(hero);
    }
    return;
  }
  if (mode != 3)
    return;
  // The first list starts at seat 1 and the second at seat 8: counts of 3 and 2 fill seats 1 to 3
  // and then 8 and 9. Seats past a count keep their contents.
  for (int32_t first : {1, 8}) {
    const uint8_t count = r.u8();
    for (int32_t k = 0; k < count; ++k) {
      const int32_t seat = first + k;
      if (seat > 14)
        throw ERangeError("seat list runs past seat 14");
      const int32_t roleId = r.id();
      const uint8_t hero = r.u8();
      HeroSeats[seat].roleId = roleId;
      HeroSeats[seat].setHeroKind(hero);
    }
  }
}

// Points the form at the seat before its skill slots are loaded. The form must exist; both callers
// test the pointer.
void ShowOwnSeat(int32_t seat) {
  Tvex_Warkind_19_Form *w = vex_Warkind_19_Form;
  w->shownSeat = w->ownSeat = static_cast<uint8_t>(seat);
  w->LoadSkillSlots();
}

void Roster(THeroReader &r) {
  LoadDotaData();
  // Mode 1 starts a fixed map; modes 2 to 6 derive it from the own scene, so scene 17011 gives map
  // 1701100. In other modes no scene is started and only the entries below are applied.
  const uint8_t mode = r.u8();
  if (mode == 1) {
    StartHeroBattleScene(1700100);
    if (zu_Role)
      zu_Role->heroChosen = 0;
  } else if (InRange(mode, 2, 6)) {
    StartHeroBattleScene(HeroOwnScene() * 100);
  }
  while (!r.empty()) {
    const int32_t roleId = r.id();
    // An entry is 76 bytes: the id, then blocks of 48, 16 and 8. All are read before the seat test
    // so that a skipped role does not shift the next entry.
    const std::string status = r.bytes(48), bars = r.bytes(16), position = r.bytes(8);
    const int32_t seat = FindHeroSeat(roleId);
    if (seat == 0)
      continue;
    CopyBlock(HeroSeats[seat].status, status);
    CopyBlock(HeroSeats[seat].bars, bars);
    CopyBlock(HeroSeats[seat].position, position);
    // Comes after the three copies because SeatFighter takes camp, life and cell from the seat.
    SeatForRoster(seat, roleId);
  }
  // One recount after the loop covers all fighters seated by it.
  if (RO_Fight)
    HeroRecount(*RO_Fight, true);
  const int32_t own = FindHeroSeat(HeroOwnRoleId());
  if (vex_Warkind_19_Form && own != 0) {
    ShowOwnSeat(own);
    if (InRange(HeroOwnScene(), 17011, 17090))
      for (int32_t s = 1; s <= 4; ++s)
        if (const uint8_t level = HeroSeats[own].skillLevel(s); level >= 2)
          vex_Warkind_19_Form->LoadSkillLevel(s, level);
    vex_Warkind_19_Form->commandMode = 0;
    if (RO)
      RO->LoadHeroBattlePictures();
  }
}

// The camp is part of the status block, so it is copied on to the fighter at once; otherwise seat
// and fighter would disagree about sides.
void StatusBlocks(THeroReader &r) {
  EachSeatBlock(r, 48, [](int32_t seat, int32_t roleId, const std::string &block) {
    CopyBlock(HeroSeats[seat].status, block);
    if (RO_Fight)
      if (const int32_t i = FindHeroPlayer(*RO_Fight, roleId, false); i >= 0)
        RO_Fight->Players[i].Camp = HeroSeats[seat].camp();
  });
}

void StatusEffects(THeroReader &r) {
  EachSeatBlock(r, 72, [](int32_t seat, int32_t, const std::string &block) {
    CopyBlock(HeroSeats[seat].statusEffects, block);
    // The icons belong to the seat on display, so a change to another seat is only stored.
    if (vex_Warkind_19_Form && vex_Warkind_19_Form->shownSeat == seat)
      vex_Warkind_19_Form->RebuildStatusIcons(seat);
  });
}

// Life and maximum life are read back from the freshly copied block, which keeps the seat as the
// one source for the fighter's values.
void BarBlocks(THeroReader &r) {
  EachSeatBlock(r, 16, [](int32_t seat, int32_t roleId, const std::string &block) {
    CopyBlock(HeroSeats[seat].bars, block);
    if (RO_Fight)
      if (const int32_t i = FindHeroPlayer(*RO_Fight, roleId, false); i >= 0) {
        RO_Fight->Players[i].Life = HeroSeats[seat].life();
        RO_Fight->Players[i].MaxLife = HeroSeats[seat].maxLife();
      }
  });
}

// Fighter and seat are updated independently, so a role that has only one of them still gets its
// value there.
void Mana(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const int32_t mana = r.i32();
    if (RO_Fight)
      if (const int32_t i = FindHeroPlayer(*RO_Fight, roleId, false); i >= 0)
        RO_Fight->Players[i].InnerPower = mana;
    if (const int32_t seat = FindHeroSeat(roleId); seat != 0)
      HeroSeats[seat].setMana(mana);
  }
}

// Sub-codes 10, 12-18 and 50-54: one value of a seat. The bonuses of
// 50-54 are stored as the server sends them: adding 60,000 to them, as the
// first clients did, overflows the 16-bit field and would drop the message.

// Sub-codes 12-16 and 50-54 set the same five bonuses of a seat; the status
// block offset of the bonus a code sets, 0 for other codes.
int HeroBonusOffset(uint8_t code) {
  static constexpr struct {
    uint8_t code, again;
    int offset;
  } kBonuses[] = {{12, 53, TVex_HeroSeat::kDamageBonus},
                  {13, 54, TVex_HeroSeat::kArmorBonus},
                  {14, 50, TVex_HeroSeat::kStrengthBonus},
                  {15, 51, TVex_HeroSeat::kAgilityBonus},
                  {16, 52, TVex_HeroSeat::kIntelligenceBonus}};
  for (const auto &b : kBonuses)
    if (code == b.code || code == b.again)
      return b.offset;
  return 0;
}

void SeatValues(uint8_t code, THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const std::string raw = r.bytes(4);
    const int32_t seat = FindHeroSeat(roleId);
    if (seat == 0)
      continue;
    TVex_HeroSeat &s = HeroSeats[seat];
    // The four raw bytes are read both ways and the code picks one: FF FF 00 00 is 65535 as a full
    // value but -1 as a bonus. Bonuses can thus be negative, and their upper two bytes are
    // ignored.
    const int32_t v32 = static_cast<int32_t>(GetU32LE(raw.data()));
    const int16_t v16 = static_cast<int16_t>(GetU16LE(raw.data()));
    if (code == 10)
      s.setGold(v32);
    else if (code == 17)
      s.setExperience(v32);
    else if (code == 18)
      s.setExperienceNext(v32);
    else if (const int offset = HeroBonusOffset(code); offset != 0)
      s.setBonus(offset, v16);
  }
}

void ItemBlocks(THeroReader &r) {
  EachSeatBlock(r, 18,
                [](int32_t seat, int32_t, const std::string &block) { CopyBlock(HeroSeats[seat].items, block); });
}

// Each entry names a role and a value `read` takes; `apply` gives it to the
// role's seat and fighter, and the entry of a role without both is passed
// over.
template <class Read, class Apply> void EachSeatedFighter(THeroReader &r, Read read, Apply apply) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    // Read even when there is no fight, so the entries are still consumed and a truncated message
    // still throws.
    const auto value = read(r);
    if (!RO_Fight)
      continue;
    const int32_t i = AnyPlayerSlot(*RO_Fight, roleId);
    const int32_t seat = FindHeroSeat(roleId);
    if (i >= 0 && seat != 0)
      apply(HeroSeats[seat], RO_Fight->Players[i], value);
  }
}

// The new speed also restarts the fighter's speed clock, so it takes effect at once: speed 5 with
// a draw of 400 sets the clock to 5.04.
void Speeds(THeroReader &r) {
  EachSeatedFighter(
      r, [](THeroReader &in) { return in.u8(); },
      [](TVex_HeroSeat &seat, Human &h, uint8_t speed) {
        seat.setSpeed(speed);
        h.HeroSpeed = speed;
        h.SpeedClock = HeroRandomClock(speed);
      });
}

void Tempos(THeroReader &r) {
  EachSeatedFighter(
      r, [](THeroReader &in) { return in.u16(); },
      [](TVex_HeroSeat &seat, Human &h, uint16_t tempo) {
        // The tempo is kept in the seat alone; the fighter only has its action restarted from step
        // 1.
        seat.setActionTempo(tempo);
        RestartHeroAction(h);
      });
}

void SkillLevels(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const uint8_t choice = r.u8();
    const uint8_t level = r.u8();
    const uint8_t points = r.u8();
    // Tested before the seat lookup, so a bad choice stops the message even for a role without a
    // seat.
    if (choice < 1 || choice > 5)
      throw ERangeError("skill choice " + std::to_string(choice));
    const int32_t seat = FindHeroSeat(roleId);
    if (seat == 0)
      continue;
    // Choices 1 to 4 name a skill, while 5 stands for the stat points and uses the same level
    // byte.
    if (choice == 5)
      HeroSeats[seat].setAllStatPoints(level);
    else
      HeroSeats[seat].setSkillLevel(choice, level);
    HeroSeats[seat].setFreePoints(points);
    if (choice <= 4 && roleId == HeroOwnRoleId() && vex_Warkind_19_Form)
      vex_Warkind_19_Form->LoadSkillLevel(choice, level);
  }
}

// An entry is 94 bytes: the roster blocks plus 18 bytes of items. Code 37 stops after storing and
// seating; code 36 also refreshes the form.
void FullSeats(uint8_t code, THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const std::string status = r.bytes(48), bars = r.bytes(16), position = r.bytes(8), items = r.bytes(18);
    const int32_t seat = FindHeroSeat(roleId);
    if (seat == 0)
      continue;
    TVex_HeroSeat &s = HeroSeats[seat];
    CopyBlock(s.status, status);
    CopyBlock(s.bars, bars);
    CopyBlock(s.position, position);
    CopyBlock(s.items, items);
    SeatForRoster(seat, roleId);
    if (RO_Fight)
      HeroRecount(*RO_Fight, true);
    if (code != 36 || !vex_Warkind_19_Form)
      continue;
    if (const int32_t own = FindHeroSeat(HeroOwnRoleId()); own != 0)
      ShowOwnSeat(own);
    if (roleId == HeroOwnRoleId()) {
      vex_Warkind_19_Form->commandMode = 0;
      // A skill still at level 0 is loaded as level 1, so each of the four slots has something to
      // show.
      for (int32_t k = 1; k <= 4; ++k)
        vex_Warkind_19_Form->LoadSkillLevel(k, std::max<int32_t>(1, s.skillLevel(k)));
    }
  }
}

void LevelsAndPoints(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const uint8_t level = r.u8();
    const uint8_t points = r.u8();
    const int32_t seat = FindHeroSeat(roleId);
    if (seat == 0)
      continue;
    // Compared before the new level is stored. A jump from 3 to 5 raises the counter once, and a
    // repeated message leaves it alone.
    if (roleId == HeroOwnRoleId() && level > HeroSeats[seat].level() && RO)
      ++RO->LevelUpCounter;
    HeroSeats[seat].setLevel(level);
    HeroSeats[seat].setFreePoints(points);
  }
}

// The scenes in which the return of the own hero also starts the battle scene again.
bool StartsOnReturn(int32_t s) {
  return InRange(s, 17001, 17003) || InRange(s, 17128, 17129) || InRange(s, 17164, 17172) || InRange(s, 17174, 17175) ||
         InRange(s, 17316, 17333) || InRange(s, 17339, 17341);
}

void OwnHeroReturns(THeroReader &r) {
  const uint16_t row = r.u16();
  const uint16_t col = r.u16();
  const uint8_t flag = r.u8();
  const int32_t scene = HeroOwnScene();
  if (StartsOnReturn(scene)) {
    StartHeroBattleScene(scene * 100);
    if (InRange(scene, 17001, 17003) && RO)
      RO->LoadHeroBattlePictures();
  }
  const int32_t ownId = HeroOwnRoleId();
  const int32_t seat = FindHeroSeat(ownId);
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // Written even when the seat is 0, so the own fighter does not keep the number of a seat it no
  // longer has.
  f.Players[0].HeroSeat = static_cast<uint8_t>(seat);
  if (seat == 0)
    return;
  // SeatFighter reads the cell from the seat, so the new one must be stored first. Its range is
  // checked there, as row and column arrive here as plain 16-bit values.
  HeroSeats[seat].setCell(row, col);
  HeroSetClientAi(f, flag);
  SeatFighter(f, 0, seat, ownId);
  HeroRecount(f, true);
}

// The order of entries decides the seat: the first goes to seat 1, and a fifteenth throws. Without
// the form, or outside the lobby scenes, the message is dropped unread.
void LobbyRoster(THeroReader &r) {
  const int32_t scene = HeroOwnScene();
  if (!vex_Warkind_19_Form || !InRange(scene, 17011, 17090))
    return;
  for (int32_t n = 1; !r.empty(); ++n) {
    if (n > 14)
      throw ERangeError("lobby roster runs past seat 14");
    const int32_t roleId = r.id();
    const uint8_t hero = r.u8();
    const int32_t gold = r.i32();
    const std::string items = r.bytes(18);
    TVex_HeroSeat &s = HeroSeats[n];
    s.roleId = roleId;
    s.setHeroKind(hero);
    s.setGold(gold);
    CopyBlock(s.items, items);
    if (roleId == HeroOwnRoleId()) {
      vex_Warkind_19_Form->shownSeat = vex_Warkind_19_Form->ownSeat = static_cast<uint8_t>(n);
      if (scene == 17011) {
        LoadDotaData();
        vex_Warkind_19_Form->LoadSkillSlots();
      }
    }
  }
}

} // namespace

// Builds a 24-byte message in which only the map varies. It sits at offset 12, low byte first: map
// 1701100 becomes EC F4 19 00.
std::string HeroBattleStartPayload(int32_t map) {
  if (map < 0)
    throw ERangeError("negative battle map " + std::to_string(map));
  std::string p;
  PutU16LE(p, 0);
  PutU32LE(p, 0);
  for (uint8_t b : {0, 1, 1, 19, 0, 1})
    PutU8(p, b);
  PutI32LE(p, map);
  PutU32LE(p, 0);
  PutU16LE(p, 0);
  PutU16LE(p, 0);
  return p;
}

void StartHeroBattleScene(int32_t map) {
  // Built before the link is tested, so a negative map throws even when nothing is connected to
  // receive the start.
  const std::string payload = HeroBattleStartPayload(map);
  if (StageLinks().battleStart)
    StageLinks().battleStart(payload);
}

// Handlers change state while they read, so an ERangeError passing through here can leave a
// message partly applied. An unknown sub-code is ignored, but an empty payload throws.
void HandleHeroBattleMessage(const std::string &payload) {
  if (payload.empty())
    throw ERangeError("hero battle message without a sub-code");
  const uint8_t code = static_cast<uint8_t>(payload[0]);
  const std::string rest = payload.substr(1);
  THeroReader r(rest);
  switch (code) {
  case 2:
    return HeroIsChosen(r);
  case 3:
    return SeatLists(r);
  case 4:
    return Roster(r);
  case 5:
    return StatusBlocks(r);
  case 6:
    return StatusEffects(r);
  case 7:
    return BarBlocks(r);
  case 8:
    return HeroLifeChanges(r);
  case 9:
    return Mana(r);
  case 10:
  case 12:
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 50:
  case 51:
  case 52:
  case 53:
  case 54:
    return SeatValues(code, r);
  case 11:
    return ItemBlocks(r);
  case 19:
    return Speeds(r);
  case 20:
    return Tempos(r);
  case 21:
    return SkillLevels(r);
  case 22:
    return HeroMoves(r);
  case 23:
    return HeroItemCheck(r);
  case 24:
    return HeroSkillCast(r);
  case 25:
    // The fields are read and discarded; a message under ten bytes or with a negative id still
    // throws.
    r.id();
    r.u16();
    r.id();
    return;
  case 26:
    return HeroItemSlot(r);
  case 27:
    return HeroCellObjects(r);
  case 28:
    return HeroPickUp(r);
  case 29:
    return HeroNpcControl(r);
  case 30:
    return HeroLeaves(r);
  case 31:
    return HeroAreaEffect(r);
  case 32:
    return HeroAreaEffectEnds(r);
  case 33:
    return HeroAttack(r);
  case 34:
    return HeroPlaced(r);
  case 35:
    return HeroNpcEnters(r);
  case 36:
  // Both codes share the entry layout, and the code is passed along because only 36 touches the
  // form.
  case 37:
    return FullSeats(code, r);
  case 38:
    return HeroBuildings(r);
  case 39:
    return HeroAreaReload(r);
  case 40:
    return HeroGoAhead();
  case 41:
    return LevelsAndPoints(r);
  case 42:
    return OwnHeroReturns(r);
  case 43:
    return HeroNpcStatus(r);
  case 44:
    return HeroTeamMarks(r);
  case 45:
    return HeroMiss(r);
  case 46:
    return LobbyRoster(r);
  case 47:
    return ClearHeroSeats();
  case 48:
    return HeroWatcher();
  case 49:
    return HeroPassiveSkill(r);
  default:
    return; // 0, 1 and above 54
  }
}

} // namespace zu
