// Formations: the formation arts and their 5 x 5 patterns, the formation
// cells a player lays out around himself, who of a camp stands in
// formation, dissolving a formation, the formation command, and the five
// effect cells of the formation effect kinds the server lays.
#include <array>

#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// One formation art. The size equals the number of set bits in the rows, and artNumber is the art
// id divided by 10000. The two slots name the weapon slots whose weapon kinds may fill a position.
struct FormationKind {
  int32_t artId;
  uint8_t size;
  uint16_t artNumber;
  uint8_t slotA, slotB;
  // Rows 0-4 of the pattern, the fighter in the centre; bit 4 is column 0.
  std::array<uint8_t, 5> rows;
};

// Keep size and pattern in step when editing: a formation holds when the counted members equal the
// size. For 101901 the rows have 2 + 1 bits, hence size 3.
constexpr FormationKind kFormations[] = {
    {101901, 3, 10, 3, 3, {0b00000, 0b01010, 0b00100, 0b00000, 0b00000}},
    {111301, 7, 11, 2, 11, {0b00000, 0b00000, 0b10101, 0b01010, 0b10001}},
    {230601, 7, 23, 2, 11, {0b00100, 0b10001, 0b00100, 0b10001, 0b00100}},
    {261501, 7, 26, 4, 11, {0b00000, 0b01010, 0b10101, 0b01010, 0b00000}},
    {190701, 5, 19, 2, 2, {0b00000, 0b00000, 0b00100, 0b01010, 0b10001}},
    {121201, 4, 12, 2, 11, {0b00000, 0b00000, 0b00100, 0b01010, 0b00100}},
    {361101, 3, 36, 11, 11, {0b00000, 0b00000, 0b00100, 0b01010, 0b00000}},
    {212301, 3, 21, 2, 2, {0b00000, 0b00000, 0b00100, 0b01010, 0b00000}},
    {223301, 5, 22, 11, 11, {0b00000, 0b01010, 0b00100, 0b01010, 0b00000}},
};

// Any other art: no positions, art number 0, slots 10.
constexpr FormationKind kNoFormation{0, 0, 0, 10, 10, {0, 0, 0, 0, 0}};

// An unknown art, 0 included, yields kNoFormation, so callers can use the result without a check.
const FormationKind &KindOf(int32_t art) {
  for (const FormationKind &k : kFormations)
    if (k.artId == art)
      return k;
  return kNoFormation;
}

// Column 0 is the highest of the five bits, hence the shift by 4 - col: row 0b10000 is set at
// column 0 alone. Positions outside the 5 x 5 square count as empty.
bool PatternAt(const FormationKind &k, int32_t row, int32_t col) {
  return row >= 0 && row <= 4 && col >= 0 && col <= 4 && (k.rows[static_cast<std::size_t>(row)] >> (4 - col) & 1) != 0;
}

// The five effect cells of formation effect kinds 1-4 as (column, row)
// offsets from the player's cell.
struct Offset {
  int32_t col, row;
};
// Indexed by kind minus 1. The pairs put the column first, the reverse of the row and column order
// used by Cell.
constexpr Offset kEffectCells[4][5] = {
    {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}},
    {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}},
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}},
    {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}},
};

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

} // namespace

uint8_t TRO_Fight::FormationSize(int32_t art) { return KindOf(art).size; }
uint16_t TRO_Fight::FormationArtNumber(int32_t art) { return KindOf(art).artNumber; }
uint8_t TRO_Fight::FormationSlotA(int32_t art) { return KindOf(art).slotA; }
uint8_t TRO_Fight::FormationSlotB(int32_t art) { return KindOf(art).slotB; }

// Kinds 0 and 18 share slot 11. Unlisted kinds go to slot 0, whose bonus EvaluateFormations zeroes
// for the own fighter, so such a weapon cannot count for him.
uint8_t TRO_Fight::WeaponKindSlot(uint16_t kind) {
  switch (kind) {
  case 0:
  case 18:
    return 11;
  case 12:
    return 2;
  case 13:
    return 4;
  case 15:
    return 3;
  default:
    return 0;
  }
}

// The way back from slot to weapon kind. Slot 11 gives 0 here and 18 through SlotWeaponKindAlt.
// Other slots, among them the 10 of "no formation", give 20, which belongs to none of the four
// weapon slots.
uint16_t TRO_Fight::SlotWeaponKind(uint8_t slot) {
  switch (slot) {
  case 2:
    return 12;
  case 3:
    return 15;
  case 4:
    return 13;
  case 11:
    return 0;
  default:
    return 20;
  }
}

uint16_t TRO_Fight::SlotWeaponKindAlt(uint8_t slot) { return slot == 11 ? 18 : SlotWeaponKind(slot); }

// Turns the pattern with the fighter's facing by mapping the cell back onto the stored rows, which
// are drawn for facings 6 and 7. The two front cells of 101901 lie one row above him at facing 6,
// one row below at 2, one column left at 0 and one column right at 4.
bool TRO_Fight::IsInFormationPattern(int32_t row, int32_t col, int32_t slot) const {
  const Human &h = Players[slot];
  const int32_t dy = row - h.CellY, dx = col - h.CellX;
  if (Abs(dy) + Abs(dx) > 4 || Abs(dy) >= 3 || Abs(dx) >= 3)
    return false;
  const FormationKind &k = KindOf(h.FormationArt);
  const int32_t p = dy + 2, q = dx + 2;
  switch (h.Facing) {
  case 0:
  case 1:
    return PatternAt(k, q, p);
  case 2:
  case 3:
    return PatternAt(k, 4 - p, q);
  case 4:
  case 5:
    return PatternAt(k, 4 - q, 4 - p);
  case 6:
  case 7:
    return PatternAt(k, p, q);
  default:
    return false;
  }
}

// Handles one cell for one player: inside his pattern the cell is claimed, outside it a leftover
// claim of his camp is cleared. Impassable cells and players who are absent or fallen change
// nothing.
void TRO_Fight::PlaceFormationCell(int32_t row, int32_t col, int32_t slot) {
  const Human &h = Players[slot];
  if (!IsPassable(row, col) || !h.Present || h.Fallen)
    return;
  BattleCell &cell = Cell(row, col);
  if (h.FormationArt != 0 && IsInFormationPattern(row, col, slot)) {
    const uint8_t terrain = cell.TerrainKind;
    // A high move cost blocks the cell only together with one of these terrain kinds.
    const bool blocked = cell.MoveCost >= 99 && ((terrain >= 2 && terrain <= 7) || terrain == 9);
    // A cell that already belongs to a formation, of whichever camp, counts as lack of space. The
    // flag is raised and the existing claim stays.
    if (cell.FormationPresent || blocked) {
      FormationNoSpace = 1;
      return;
    }
    const FormationKind &k = KindOf(h.FormationArt);
    cell.FormationPresent = 1;
    cell.FormationCamp = h.Camp;
    cell.FormationArt = h.FormationArt;
    cell.FormationSize = k.size;
    cell.FormationArtNumber = k.artNumber;
    cell.FormationSlotA = k.slotA;
    cell.FormationSlotB = k.slotB;
    OneFormationPerCamp = 1;
    return;
  }
  // Cells of another camp stay, and so do cells of the same art as the player's current formation.
  // With no formation art set, any claim of his camp on this cell is removed.
  if ((h.FormationArt != 0 && cell.FormationArt == h.FormationArt) || cell.FormationCamp != h.Camp)
    return;
  cell.FormationPresent = 0;
  cell.FormationArt = 0;
  cell.FormationCamp = 0;
  cell.FormationSize = 0;
  cell.FormationArtNumber = 0;
  cell.FormationSlotA = cell.FormationSlotB = 10;
}

// Raises FormationNoSpace when the camp has fewer usable cells than the art needs, for example 6
// of the 7 for 111301. It does not lower the flag; DissolveFormation does that.
void TRO_Fight::CheckOwnFormationLayout() {
  const Human &own = Players[0];
  const bool zoned = WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15;
  const bool noCells = !zoned && BattleMap >= 9601 && BattleMap <= 9603;
  int32_t count = 0;
  if (!noCells)
    for (int32_t r = 0; r <= GridMax; ++r) {
      // In these war kinds, cells in safe zone rows do not count toward the formation.
      if (zoned && IsInSafeZone(r))
        continue;
      for (int32_t c = 0; c <= GridMax; ++c) {
        const BattleCell &cell = Cell(r, c);
        if (cell.FormationPresent && cell.FormationCamp == own.Camp && IsPassable(r, c))
          ++count;
      }
    }
  if (own.FormationArt != 0 && count < FormationSize(own.FormationArt))
    FormationNoSpace = 1;
}

// Works in two passes: first it counts, per camp, the members who properly fill a position, then
// it compares that count with the size of the formation under each player. The server is told only
// when the own state changes.
void TRO_Fight::EvaluateFormations() {
  Human &own = Players[0];
  own.FormationBonus[0] = 0;
  for (int32_t s : {2, 3, 4})
    own.FormationBonus[s] = static_cast<int16_t>(RoleEquippedArt(s));
  const uint16_t slot11 = RoleEquippedArt(11);
  // Art 3800 stands in as 2307, which divided by 100 gives 23, the art number of formation 230601.
  // FormationArtFor treats 3800 the same way.
  own.FormationBonus[11] = static_cast<int16_t>(slot11 == 3800 ? 2307 : slot11);
  own.FormationMember = RoleEquippedArt(10) * 100 + 1;

  // With 256 entries even camp 255 has a counter, though the second pass skips that camp.
  std::array<int32_t, 256> perCamp{};
  for (int32_t j = 0; j < PlayerCount; ++j) {
    const Human &h = Players[j];
    const int32_t man = zu_ManManager ? zu_ManManager->IndexOfId(h.FighterId) : -1;
    const Tzu_Man *m = man >= 0 ? zu_ManManager->GetMan(man) : nullptr;
    if (!m || !h.Present || h.Fallen)
      continue;
    // The own weapon comes from the role, that of other players from their visible equipment.
    const uint16_t w = WeaponKindOf(j == 0 ? RoleHandWeapon() : m->EquipLook[3].itemId);
    const BattleCell &cell = Cell(h.CellY, h.CellX);
    if (!cell.FormationPresent || cell.FormationCamp != h.Camp || h.FormationMember == 0 ||
        h.FormationMember != cell.FormationArt)
      continue;
    // The art in the slot of the held weapon must belong to the formation: 2307 / 100 is 23 and
    // fits 230601, while 2607 would not.
    const int16_t bonus = h.FormationBonus[WeaponKindSlot(w)];
    if (bonus == 0 || bonus / 100 != cell.FormationArtNumber)
      continue;
    bool shared = false;
    // Two players on one cell rule each other out, so neither of them counts.
    for (int32_t o = 0; o < PlayerCount && !shared; ++o)
      shared = o != j && Players[o].CellY == h.CellY && Players[o].CellX == h.CellX;
    if (shared)
      continue;
    const auto fits = [&](uint8_t s) { return w == SlotWeaponKind(s) || w == SlotWeaponKindAlt(s); };
    if (fits(cell.FormationSlotA) || fits(cell.FormationSlotB))
      ++perCamp[h.Camp];
  }

  // Kept before the loop overwrites it, so that entering and leaving can be told apart afterwards.
  const uint8_t wasIn = own.InFormation;
  for (int32_t k = 0; k < PlayerCount; ++k) {
    Human &h = Players[k];
    if (h.Camp == 255)
      continue;
    h.FormationCount = static_cast<uint8_t>(perCamp[h.Camp]);
    const BattleCell &cell = Cell(h.CellY, h.CellX);
    // The count must match exactly: a formation of size 7 holds with 7 members, not with 6 or 8.
    h.InFormation = cell.FormationSize != 0 && cell.FormationCamp == h.Camp && cell.FormationSize == h.FormationCount;
  }
  // Entering is reported only if the own fighter has a formation art set. Leaving is reported in
  // either case.
  if (!wasIn && own.InFormation && own.FormationArt != 0)
    SendBattleCommand(232, 1, 0);
  if (wasIn && !own.InFormation) {
    SendBattleCommand(232, 0, 0);
    CancelCommandOfLostFormation();
  }
}

// Withdraws a pending command 3 or 27 when the formation is lost, but not once an action is under
// way.
void TRO_Fight::CancelCommandOfLostFormation() {
  const uint8_t c = CurrentCommand.CurrentPath[0];
  if (Players[0].Action == 0 && (c == 3 || c == 27) && IsOwnGaugeFull())
    CancelPendingCommand();
}

// Ends the formation for the whole camp of the given player, not just for him: each member loses
// his membership and the bonuses of both formation slots.
void TRO_Fight::DissolveFormation(int32_t slot) {
  const auto leave = [this](Human &h) {
    const BattleCell &cell = Cell(h.CellY, h.CellX);
    h.FormationCount = 0;
    h.FormationMember = 0;
    // On a cell without a formation both lookups return slot 10, so the weapon slots keep their
    // bonuses.
    h.FormationBonus[FormationSlotA(cell.FormationArt)] = 0;
    h.FormationBonus[FormationSlotB(cell.FormationArt)] = 0;
    h.InFormation = 0;
  };
  Human &s = Players[slot];
  s.FormationArt = 0;
  // The camp leaves before the cells are cleared: the bonus entries to clear
  // are those of the formation each member stands on.
  for (int32_t i = 0; i < PlayerCount; ++i) {
    if (Players[i].Camp != s.Camp)
      continue;
    leave(Players[i]);
    if (i == 0)
      SendBattleCommand(232, 0, 0);
  }
  FormationNoSpace = 0;
  OneFormationPerCamp = 0;
  MarkActionRange(4, static_cast<uint8_t>(slot));
  if (s.Camp == Players[0].Camp)
    CancelCommandOfLostFormation();
}

void TRO_Fight::DropOwnFormationOnMove() {
  Human &own = Players[0];
  if (own.FormationArt == 0)
    return;
  own.FormationArt = 0;
  MarkActionRange(4, 0);
  SendBattleCommand(236, 0, 0);
}

// Arts 4127 to 4130 switch a formation effect, other arts lay a formation. The two exclude each
// other, so either branch first gives up what the other one had set.
void TRO_Fight::RunFormationCommand() {
  Human &own = Players[0];
  const TableStructure &e = Commands[16];
  const int32_t a = e.Arts[e.ArtCount].ArtId;
  const int32_t art = a * 100 + 1;
  if (a >= 4127 && a <= 4130) {
    if (own.FormationArt != 0) {
      own.FormationArt = 0;
      SendBattleCommand(236, 0, 0);
    }
    // Choosing the effect that is already active switches it off: a request with 0 is sent and
    // nothing is remembered for repeating.
    if (art == own.ItemEffectArt) {
      SendFormationEffectRequest(0);
      return;
    }
    if (own.ItemEffectArt != 0)
      SendFormationEffectRequest(0);
    SendFormationEffectRequest(art);
    RememberRepeatCommand(1);
    return;
  }
  if (own.ItemEffectArt != 0)
    SendFormationEffectRequest(0);
  SendBattleCommand(231, 0, 0);
  // A different formation is released with its own 236 before the new art is set and sent.
  // Choosing the same art again skips the release.
  if (own.FormationArt != 0 && own.FormationArt != art) {
    own.FormationArt = 0;
    SendBattleCommand(236, 0, 0);
  }
  own.FormationArt = art;
  SendBattleCommand(236, 0, 0);
  RememberRepeatCommand(1);
}

// While in formation, an art that belongs to it is replaced by the formation's own art. On a cell
// of 230601, art 2307 or 3800 becomes 2306, giving ArtId 230601 at the level of skill 2306. An art
// that does not belong keeps its own number.
void TRO_Fight::FormationArtFor(int32_t art) {
  Human &own = Players[0];
  if (!own.InFormation)
    return;
  const uint16_t number = Cell(own.CellY, own.CellX).FormationArtNumber;
  const int32_t formation = Cell(own.CellY, own.CellX).FormationArt;
  if (number == art / 100 || (art == 3800 && number == 23))
    art = formation / 100;
  own.ArtId = art * 100 + 1;
  own.ArtLevel = RoleSkillLevel(art);
}

// Raises a counter on up to five cells and records them in ZoneCells for the lift. The records are
// overwritten, so an earlier effect has to be lifted first or its counters would stay raised.
void TRO_Fight::LayFormationEffect(int32_t slot, int32_t kind) {
  Human &h = Players[slot];
  const std::size_t k = static_cast<std::size_t>(kind - 1);
  // Kind 0 becomes a huge unsigned number after the subtraction, so this one test rejects kinds
  // below 1 and above 4.
  if (k >= 4)
    return;
  for (std::size_t i = 0; i < 5; ++i) {
    // For kind 2 with the player at row 10, column 20, the second entry gives row 10, column 18
    // and the third row 9, column 19.
    const int32_t col = h.CellX + kEffectCells[k][i].col;
    const int32_t row = h.CellY + kEffectCells[k][i].row;
    // A cell off the grid is not recorded: an entry left from an earlier
    // lay would be lowered a second time by the lift.
    if (!IsGridCell(row, col)) {
      h.ZoneCells[i] = Human::ZoneCell{};
      continue;
    }
    // A counter rather than a flag lets effects of several players overlap, and lifting one leaves
    // the others in force.
    ++Cell(row, col).FormationEffects[k];
    // The value marks the entry as recorded: an empty entry names no cell.
    h.ZoneCells[i] = Human::ZoneCell{static_cast<uint8_t>(row), static_cast<uint8_t>(col), 1};
  }
}

void TRO_Fight::LiftFormationEffect(int32_t slot) {
  Human &h = Players[slot];
  if (h.ItemEffectArt < 412701 || h.ItemEffectArt > 413001)
    return;
  // Must be read before ItemEffectArt is cleared. 412701 gives 0 and 413001 gives 3, the same
  // index the lay used for kinds 1 and 4.
  const std::size_t k = static_cast<std::size_t>(h.ItemEffectArt / 100 - 4126 - 1);
  h.ItemEffectArt = 0;
  h.FormationProgress = h.FormationValue = h.FormationComplete = 0;
  for (Human::ZoneCell &z : h.ZoneCells) {
    // An empty entry refers to cell (0, 0), so the Value test is what keeps that cell's counter
    // from being lowered by mistake.
    int32_t &counter = Cell(z.CellY, z.CellX).FormationEffects[k];
    if (z.Value != 0 && counter > 0)
      --counter;
    z = Human::ZoneCell{};
  }
}

} // namespace zu
