// What the battle scene's load sets up: the own fighter and the NPC fighters
// the client creates, the cell positions, the start cells of everyone and
// the counts.
#include <algorithm>

#include "base/pmath.h"
#include "battle/battle_links.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_npctable.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "scene/tdul_objarray.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Makes a loaded battle scene ready: it fills the own fighter and the NPCs, computes where each
// grid cell lies in pixels and puts the fighters on their cells. SetUpOnSceneLoad fixes the order;
// cell positions have to come before placing, because PlaceOnCell copies them into the fighter.
// Players[0] is the own fighter throughout, and the Placed flag keeps the start area scan from
// using a fighter twice. ExpectedNpcCount bounds the NPC set-up and is lowered when there are
// fewer start cells or fewer placed NPCs.
void TRO_Fight::SetNpcFootprint(int32_t index) {
  Human &h = Npcs[index];
  if (h.TypeId >= 50001 && h.TypeId <= 50005) {
    h.BodyRows = h.BodyCols = 21;
    h.Shape = 4;
    h.ShapeDigit = 2;
    return;
  }
  switch (h.Shape) {
  case 3:
    h.BodyRows = 2;
    h.BodyCols = 2;
    break;
  case 4:
    h.BodyRows = 1;
    h.BodyCols = 1;
    break;
  case 5:
    h.BodyRows = 2;
    h.BodyCols = 1;
    break;
  case 8:
    h.BodyRows = 0;
    h.BodyCols = 7;
    break;
  case 9:
    h.BodyRows = 0;
    h.BodyCols = 2;
    break;
  default:
    h.BodyRows = h.BodyCols = 0;
    h.Shape = 0;
    break;
  }
}

void TRO_Fight::ComputeCellPositions() {
  ViewX = ViewY = 0;
  GridOriginX = MapWidth / 2 - 96;
  GridOriginY = -(MapHeight / 2);
  // Held to 0 to 250 before the cast, so it fits a byte. A map 3200 high gives 200, that is rows
  // and columns 0 to 200.
  GridMax = static_cast<uint8_t>(MapHeight / 16 > 250 ? 250 : MapHeight / 16 < 0 ? 0 : MapHeight / 16);
  // A row at a time (the cells of row r start at column -1 of the grid's
  // row r + 1): through Cell each of up to 63,001 cells was checked and its
  // row looked up again, a sixth of a battle set-up test under the
  // sanitizers.
  for (int32_t r = 0; r <= GridMax; ++r) {
    BattleCell *row = cells_.Row(static_cast<size_t>(r) + 1) + 1;
    for (int32_t c = 0; c <= GridMax; ++c) {
      BattleCell &cell = row[c];
      // One column on moves 48 right and 16 down, one row on 48 left and 16 down. Row 2, column 5
      // lies 144 right of and 112 below the grid origin.
      cell.BaseX = GridOriginX + 48 * (c - r);
      cell.BaseY = GridOriginY + 16 * (c + r);
      cell.PixelX = cell.BaseX + ViewX;
      cell.PixelY = cell.BaseY + ViewY;
    }
  }
  // Records the view for which the pixel positions above hold.
  PlacedView = true;
  PlacedViewX = ViewX;
  PlacedViewY = ViewY;
}

} // namespace zu

namespace zu {

namespace {

// A fighter id is this base plus slot * 100000 plus type. Types below 100000 keep slot and type
// apart: slot 3 with type 58130 gives 100358130.
constexpr int32_t kNpcIdBase = 100000000;
constexpr int32_t kMaxNpcs = 250;

// In these join modes the client only watches: NPC vitals are not filled from the table and
// placing adds no camp presence.
bool WatchingMode(uint8_t joinMode) { return joinMode == 5 || joinMode == 6 || joinMode == 8; }

bool IsSiegeKindOnMap(uint8_t warKind, int32_t map) {
  return warKind == 5 || warKind == 11 || warKind == 13 || warKind == 15 ||
         (warKind == 12 && map >= 9601 && map <= 9603);
}

// The NPC table row of a type (0 without a table).
int32_t NpcRowOf(int32_t type) {
  // The index is used only at its full size of 65536 entries, so every type from 0 to 65535 can be
  // looked up without a further check.
  if (type < 0 || type > 65535 || zu_NpcIdIndex.size() != 65536)
    return 0;
  return zu_NpcIdIndex[static_cast<size_t>(type)];
}

// The limit counts bytes, not characters.
std::string CutName(const std::string &s) { return s.size() > 20 ? s.substr(0, 20) : s; }

} // namespace

void SetPickedUnitVitals(Human &h) {
  h.InnerPower = 1000;
  const uint8_t t = h.UnitType;
  const int32_t life = t >= 1 && t <= 12                            ? 40000
                       : t >= 13 && t <= 24                         ? 30000
                       : (t >= 25 && t <= 27) || t == 30 || t == 33 ? 20000
                       : t == 28                                    ? 12000
                       : t == 29                                    ? 15000
                       : t == 31                                    ? 18000
                       : t == 32                                    ? 21000
                       : t >= 34 && t <= 36                         ? 50000
                                                                    : 0;
  // Unit types outside 1 to 36 leave life at 0 here and keep the life they had; only their inner
  // power is set.
  if (life != 0)
    h.Life = h.MaxLife = life;
}

// Replaces MaxLife alone and leaves Life as it is. If several entries carry the owner's id, the
// last one counts.
void OwnedNpcMaxLife(Human &h) {
  if ((h.TypeId != 60236 && h.TypeId != 60237) || h.OwnerId == 0 || !zu_ControlForm)
    return;
  for (const Tzu_ControlForm::TRoleValue &entry : zu_ControlForm->roleValues)
    if (entry.roleId == h.OwnerId)
      h.MaxLife = entry.value;
}

void TRO_Fight::SetUpOnSceneLoad() {
  InitCommandMenu();
  SetUpOwnFighter();
  SetUpNpcFighters();
  RecountFighters();
  ComputeCellPositions();
  PlaceFighters();
  CountFightersByCamp();
  RebuildFighterList();
  if (!(JoinMode == 5 || JoinMode == 6 || JoinMode == 8))
    RecountFighters();
  RememberRepeatCommand(1);
  // Copied after PlaceFighters, which may still lower ExpectedNpcCount.
  AddNpc.SetUpNpcCount = ExpectedNpcCount;
  SceneReady = 1;
  MouseDown = 0;
}

// Fills the own record in layers, each overwriting the one before: the world record, then the
// role, then the fixed values of some war kinds. Moving a later layer up would let the role's life
// replace a unit's.
void TRO_Fight::SetUpOwnFighter() {
  Human &own = Players[0];
  own.Present = 1;
  if (!own.GaugeTimer)
    own.GaugeTimer = std::make_shared<TGTime>();
  own.GaugeTimer->Restart();
  if (WarKind == 19) {
    // The hero battle keeps the record the server sent.
    for (int32_t k = 1; k <= 27; ++k)
      own.Status[k] = 0;
    own.TypeId = own.FighterId;
    RecountSkillCommands();
    return;
  }
  own.FighterId = own.TypeId = OwnCharacterId();
  const Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  if (man) {
    own.Name = CutName(man->GetName());
    // The joined name is cut again, since prefix and name together may pass the limit.
    if (zu_Commute && zu_Commute->namePrefixFlag == 1 && man->Player)
      own.Name = CutName(TruncateName(man->Player->orgName) + " " + man->GetName());
    // Until the role reports its life, the world record's maximum stands in;
    // a world that does not know it keeps the life the roster gave.
    if (man->GetMaxLife() > 0) {
      own.MaxLife = man->GetMaxLife();
      own.Life = own.MaxLife;
    } else {
      // Keeps the maximum from lying below the current life.
      own.MaxLife = std::max(own.MaxLife, own.Life);
    }
    own.FigureCode = man->GetShape();
    own.LookCode = man->GetLook();
  }
  if (zu_Role)
    own.OrgId = static_cast<uint16_t>(zu_Role->GetOrgId());
  // QiMax of 0 means that the role has no life to give yet, so the values set above stay.
  if (zu_Role && zu_Role->QiMax > 0) {
    // The role's own record knows the life as the server last reported it.
    own.Life = zu_Role->Qi;
    own.MaxLife = zu_Role->QiMax;
    own.InnerPower = zu_Role->Neili;
  }
  // The money is kept as its 32-bit pattern: the end-of-battle report reads
  // it back unsigned, so a purse above 2^31 still counts its gain.
  if (zu_Role)
    own.StartMoney = static_cast<int32_t>(zu_Role->Money);
  own.ShapeCode = 0;
  if (WarKind == 15) {
    own.InnerPower = own.Life = own.MaxLife = 1000;
  } else if (WarKind == 13) {
    // Without a unit record the role's values remain.
    if (const Eminent_Fight *unit = EminentUnit(own.UnitType)) {
      own.InnerPower = unit->InnerPower;
      own.Life = own.MaxLife = unit->HitPoints;
    }
  } else if (WarKind == 11) {
    SetPickedUnitVitals(own);
  }
  // A hidden fighter gets no fixed cell in PlaceFighters, and its cell is set to 0, 0 there.
  if (JoinMode == 6)
    own.Hidden = 1;
  if (zu_Role)
    for (int32_t k = 1; k <= 27; ++k)
      own.Status[k] = zu_Role->Conditions[k];
  RecountSkillCommands();
}

void TRO_Fight::SetUpNpcFighters() {
  int32_t j = 0;
  if (WarKind == 3) {
    // The n-th cell with a JoinType, row by row, fills slot n. PlaceFighters walks the grid in the
    // same order to find each NPC's cell again, so the two scans have to stay in step.
    for (int32_t r = 0; r <= GridMax && j < kMaxNpcs; ++r)
      for (int32_t c = 0; c <= GridMax && j < kMaxNpcs; ++c) {
        const BattleCell &cell = Cell(r, c);
        if (cell.JoinType == 0)
          continue;
        Human &h = Npcs[j];
        h.TypeId = cell.JoinType;
        h.FighterId = kNpcIdBase + j * 100000 + cell.JoinType;
        h.NpcTableIndex = NpcRowOf(h.TypeId);
        h.Camp = cell.JoinCamp;
        NoteCampNumber(h.Camp);
        ++j;
      }
    ExpectedNpcCount = static_cast<uint8_t>(j);
  }
  // Takes this cell out of the start areas before they are counted below.
  if (WarKind == 8 && BattleMap == 990300)
    Ground(27, 34).StartArea = 0;
  const bool joinKind = WarKind == 1 || (WarKind >= 4 && WarKind <= 15) || (WarKind >= 17 && WarKind <= 27) ||
                        WarKind == 29 || WarKind == 31 || WarKind == 32;
  if (joinKind) {
    if (JoinListMode == 0 || JoinListMode == 2) {
      // These kinds have room for one NPC on every walkable start cell of area 2.
      const bool everyCell = WarKind == 4 || WarKind == 8 || WarKind == 9;
      // These kinds count only the first such cell inside the grid and its walkable neighbours, so
      // at most 9. Joining kinds in neither list count none, which lowers ExpectedNpcCount to 0.
      const bool firstCell = WarKind == 1 || WarKind == 7 || WarKind == 10 || WarKind == 12 || WarKind == 14 ||
                             WarKind == 17 || (WarKind >= 19 && WarKind <= 22) || WarKind == 27 || WarKind == 29;
      bool stop = false;
      // Starting at 1 keeps the look at row r - 1 and column c - 1 from going below 0.
      for (int32_t r = 1; r <= 149 && !stop; ++r)
        for (int32_t c = 1; c <= 149 && !stop; ++c) {
          const GroundCell &g = Ground(r, c);
          if (!g.Walkable || g.StartArea != 2)
            continue;
          if (everyCell) {
            ++j;
          } else if (firstCell && r < GridMax && c < GridMax) {
            ++j;
            for (int32_t dr = -1; dr <= 1; ++dr)
              for (int32_t dc = -1; dc <= 1; ++dc)
                if ((dr != 0 || dc != 0) && Ground(r + dr, c + dc).Walkable)
                  ++j;
            stop = true;
          }
        }
      j = std::min(j, kMaxNpcs);
      // The count is only ever lowered here: 12 expected NPCs with 9 cells become 9, while 5 stay
      // 5.
      if (j < ExpectedNpcCount)
        ExpectedNpcCount = static_cast<uint8_t>(j);
    }
    int32_t i = 0;
    for (const JoinEntry &entry : JoinList) {
      if (entry.TypeId == 0)
        continue;
      // Each entry takes Count slots in a row, so entries of 2 and 3 fill slots 0 to 4. Slots past
      // ExpectedNpcCount are filled too, but the loop further down does not set them up.
      for (int32_t copy = 0; copy < entry.Count && i < kMaxNpcs; ++copy, ++i) {
        Human &h = Npcs[i];
        h.FighterId = kNpcIdBase + i * 100000 + entry.TypeId;
        h.TypeId = entry.TypeId;
        h.PictureIndex = entry.PictureIndex;
        h.NpcTableIndex = NpcRowOf(entry.TypeId);
        // Names are tried in order: the map object, else the NPC table. A name in the entry itself
        // replaces either.
        if (entry.PictureIndex != 0 && entry.PictureIndex < 3200) {
          // The map trigger object of that number names the fighter.
          h.Name = Dul_objArray ? CutName(Dul_objArray->Item(entry.PictureIndex).Name) : std::string();
        } else if (const NpcTableRecord *record = NpcRecordAtRow(h.NpcTableIndex)) {
          h.Name = CutName(record->name());
        }
        if (!entry.Name.empty())
          h.Name = CutName(entry.Name);
      }
    }
  }
  const bool npcCampTwo = WarKind == 1 || WarKind == 4 || WarKind == 8 || WarKind == 9 || WarKind == 10 ||
                          WarKind == 12 || WarKind == 17 || (WarKind >= 19 && WarKind <= 27) || WarKind == 29 ||
                          WarKind == 31;
  for (int32_t k = 0; k < ExpectedNpcCount && k < kMaxNpcs; ++k) {
    Human &h = Npcs[k];
    if (WarKind == 3) {
      h.NpcTableIndex = NpcRowOf(h.TypeId);
      if (const NpcTableRecord *record = NpcRecordAtRow(h.NpcTableIndex))
        h.Name = CutName(record->name());
    }
    if (WarKind != 9 && !WatchingMode(JoinMode)) {
      h.Present = 1;
      if (const NpcTableRecord *record = NpcRecordAtRow(h.NpcTableIndex)) {
        h.Life = record->i32(29);
        h.MaxLife = record->i32(37);
        h.ShapeCode = record->u8(54);
      }
      // The code holds two values: 42 gives Shape 4 and ShapeDigit 2. SetNpcFootprint reads Shape,
      // so it has to run after this.
      h.ShapeDigit = h.ShapeCode % 10;
      h.Shape = h.ShapeCode / 10;
      if (!h.GaugeTimer)
        h.GaugeTimer = std::make_shared<TGTime>();
      h.GaugeTimer->Restart();
    }
    // Follows the table's MaxLife, which would otherwise overwrite the owner's value.
    OwnedNpcMaxLife(h);
    if (npcCampTwo) {
      h.Camp = 2;
      NoteCampNumber(2);
      BuildNpcAiProfile(k);
    }
    // Read after BuildNpcAiProfile has run for the slot, not before.
    h.AiProfile = AiProfiles[k];
    if (h.Present && !h.Fallen)
      SetNpcFootprint(k);
  }
}

// The row and column must lie on the grid, as they are narrowed to bytes and used to look up the
// cell. Destination and position are set alike, so the fighter starts at rest; its facing needs
// StartPoints filled beforehand.
void TRO_Fight::PlaceOnCell(Human &h, int32_t row, int32_t col, bool towardCampTwo) {
  h.CellY = static_cast<uint8_t>(row);
  h.CellX = static_cast<uint8_t>(col);
  h.DestX = h.PosX = Cell(row, col).PixelX - 81;
  h.DestY = h.PosY = Cell(row, col).PixelY - 91;
  h.Placed = 1;
  FaceOtherSide(h, towardCampTwo);
}

void TRO_Fight::FaceOtherSide(Human &h, bool towardCampTwo) {
  const StartPoint &target = towardCampTwo ? StartPoints[2] : StartPoints[1];
  const StartPoint &from = towardCampTwo ? StartPoints[1] : StartPoints[2];
  h.Facing = DirectionBetween(target.X, target.Y, from.X, from.Y, h.Facing);
}

void TRO_Fight::PlaceFighters() {
  const bool watching = WatchingMode(JoinMode);
  // Start areas: the last usable start cell of each camp is its start
  // point; both camps get as many start cells as the smaller one has.
  StartPoints = {};
  std::array<int32_t, 3> startCells{0, 0, 0};
  for (int32_t r = 0; r <= GridMax; ++r)
    for (int32_t c = 0; c <= GridMax; ++c) {
      const GroundCell &g = Ground(r, c);
      if (!g.Walkable || !IsCellKindUsable(r, c) || (g.StartArea != 1 && g.StartArea != 2))
        continue;
      // Each further cell overwrites the point, so the last in row order stays.
      StartPoints[g.StartArea] = {Cell(r, c).PixelX, Cell(r, c).PixelY};
      ++startCells[g.StartArea];
    }
  // With 6 and 9 usable cells both camps count 6.
  startCells[1] = startCells[2] = std::min(startCells[1], startCells[2]);
  if (IsSiegeKindOnMap(WarKind, BattleMap)) {
    startCells[1] = 10;
    startCells[2] = 20;
  }
  // The counts serve as divisors for JoinOrder below, so none may be 0.
  for (int32_t &n : startCells)
    n = std::max(n, 1);
  std::array<int32_t, 3> placedCount{0, 0, 0};
  Human &own = Players[0];
  const uint8_t ownCamp = own.Camp;

  if (WarKind == 3) {
    int32_t next = 0;
    for (int32_t r = 0; r <= GridMax; ++r)
      for (int32_t c = 0; c <= GridMax; ++c) {
        if (!Ground(r, c).Walkable)
          continue;
        // Takes the slots in the order in which SetUpNpcFighters filled them.
        if (Cell(r, c).JoinType != 0 && next < kMaxNpcs) {
          Human &h = Npcs[next++];
          PlaceOnCell(h, r, c, h.Camp == ownCamp);
          if (!watching)
            AddCampPresence(1, r, c, h.Camp, h.Shape);
        }
        const uint8_t start = Ground(r, c).StartArea;
        const bool ownStart = start == ownCamp || (BattleMap >= 5601 && BattleMap <= 5603 && start == 1);
        // Only the first fitting cell is taken, because PlaceOnCell sets Placed.
        if (!own.Placed && ownStart) {
          own.SavedCellY = own.CellY;
          own.SavedCellX = own.CellX;
          PlaceOnCell(own, r, c, ownCamp == 1);
          AddCampPresence(1, r, c, ownCamp, 0);
          CenterViewOn(own.PosX, own.PosY);
          SendBattleCommand(227, 0, 0);
        }
      }
  }

  const bool startAreaKind = WarKind == 1 || (WarKind >= 4 && WarKind <= 10) || WarKind == 12 || WarKind == 17 ||
                             WarKind == 18 || WarKind == 22 || WarKind == 32;
  if (startAreaKind) {
    for (int32_t r = 0; r <= GridMax; ++r)
      for (int32_t c = 0; c <= GridMax; ++c) {
        if (!IsCellKindUsable(r, c))
          continue;
        const uint8_t start = Ground(r, c).StartArea;
        // At most one player takes the cell.
        for (int32_t p = 0; p < PlayerCount; ++p) {
          Human &h = Players[p];
          if (!h.Present || h.Placed)
            continue;
          // Camps above 2 start from area 2 in war kinds 7 and 8 and from area 1 in the others,
          // since only two start areas exist.
          const int32_t g = h.Camp > 2 ? ((WarKind == 7 || WarKind == 8) ? 2 : 1) : h.Camp;
          // A player whose camp the server has not named yet has no start
          // area (cells without one are not its start cells).
          if (g == 0)
            continue;
          // Each player waits for the start cell of its own number. With 4 cells, JoinOrder 6
          // gives 6 % 4 = 2, the third cell. From the last counted cell on, anyone still unplaced
          // may take one, so nobody waits for a number already passed.
          if (h.JoinOrder % startCells[g] != placedCount[g] && placedCount[g] < startCells[g] - 1)
            continue;
          if (start != g)
            continue;
          if (p == 0) {
            h.SavedCellY = h.CellY;
            h.SavedCellX = h.CellX;
            PlaceOnCell(h, r, c, g == 1);
          } else {
            // Other players keep the cell they already have; only the own fighter is moved to the
            // start cell.
            h.Placed = 1;
            FaceOtherSide(h, g == 1);
          }
          if (!watching)
            AddCampPresence(0, h.CellY, h.CellX, h.Camp, 0);
          if (p == 0)
            SendBattleCommand(227, 0, 0);
          break;
        }
        // At most one NPC takes the cell.
        if (r >= 1 && r <= 149 && c >= 1 && c <= 149) {
          for (int32_t k = 0; k < NpcCount; ++k) {
            Human &h = Npcs[k];
            if (!h.Present || h.Placed || h.Camp == 255)
              continue;
            // These types get no start cell and stay unplaced, so the sweep further down removes
            // them where it applies.
            if ((h.TypeId >= 44003 && h.TypeId <= 44007) || (h.TypeId >= 44009 && h.TypeId <= 44999) ||
                (h.TypeId >= 41391 && h.TypeId <= 41399))
              continue;
            bool inArea = start == h.Camp;
            // War kind 1 also accepts a cell that merely touches a start cell of the NPC's camp.
            if (!inArea && WarKind == 1)
              for (int32_t dr = -1; dr <= 1 && !inArea; ++dr)
                for (int32_t dc = -1; dc <= 1 && !inArea; ++dc)
                  inArea = (dr != 0 || dc != 0) && Ground(r + dr, c + dc).StartArea == h.Camp;
            if (!inArea || PresenceOf(r, c, h.Camp) > 98)
              continue;
            int32_t row = h.CellY, col = h.CellX;
            if (!watching) {
              row = r;
              col = c;
              // A large fighter of the fort battles has a start cell of its
              // own.
              if (WarKind == 8) {
                // The cell is stored first because PlaceLargeFighter is given only the slot; its
                // result is then read back from the fighter.
                h.CellY = static_cast<uint8_t>(r);
                h.CellX = static_cast<uint8_t>(c);
                PlaceLargeFighter(k);
                row = h.CellY;
                col = h.CellX;
              }
              if (JoinListMode != 1 && MapRule != 3 && h.Camp != ownCamp &&
                  (WarKind == 4 || WarKind == 8 || WarKind == 9 || WarKind == 10))
                DisplaceNpc(h, r, c, row, col);
            }
            PlaceOnCell(h, row, col, h.Camp == 1);
            // A fighter without life is placed but adds no presence for its camp.
            if (h.Life > 0 && !watching)
              AddCampPresence(0, h.CellY, h.CellX, h.Camp, 0);
            break;
          }
        }
        // Counted after both loops, so the first start cell of a camp has number 0 while it is
        // being offered. It counts cells passed, whether or not someone took them.
        if ((start == 1 || start == 2) && placedCount[start] < startCells[start])
          ++placedCount[start];
      }
  }

  const bool fixedKind = WarKind == 5 || WarKind == 7 || WarKind == 11 || WarKind == 13 || WarKind == 15 ||
                         WarKind == 19 || WarKind == 22 || (WarKind == 12 && BattleMap >= 9601 && BattleMap <= 9603);
  // Cell 0, 0 means that no cell has been given yet, so a fighter placed by the scans above stays
  // where it is.
  if (fixedKind && JoinMode != 6 && own.Hidden == 0 && own.CellY == 0 && own.CellX == 0)
    PlaceOwnAtFixedCell();
  for (int32_t p = 0; p < 250; ++p) {
    Human &h = Players[p];
    // The real cell is kept in the saved fields, while 0, 0 takes the hidden fighter off the
    // field.
    if (h.Present && h.Hidden != 0) {
      h.SavedCellY = h.CellY;
      h.SavedCellX = h.CellX;
      h.CellY = h.CellX = 0;
    }
  }
  const bool dropUnplaced = WarKind == 1 || WarKind == 6 || WarKind == 7 || WarKind == 12 ||
                            (WarKind >= 17 && WarKind <= 26) || WarKind == 31 || WarKind == 32;
  // NPCs that found no cell are taken out, and the expected count is lowered to those that remain.
  if (dropUnplaced && JoinListMode != 1 && !watching) {
    int32_t placed = 0;
    for (int32_t k = 0; k < NpcCount; ++k) {
      Human &h = Npcs[k];
      if (h.Present && !h.Placed)
        h.Present = 0;
      else if (h.Present)
        ++placed;
    }
    if (placed < ExpectedNpcCount)
      ExpectedNpcCount = static_cast<uint8_t>(placed);
  }
  if (WarKind == 15) {
    // Set after placing, which turns the fighter towards the other camp's start point.
    own.Facing = 7;
  } else if (WarKind == 13 && !(BattleMap >= 9601 && BattleMap <= 9603)) {
    own.Facing = 5;
    own.AnimFrame = 0;
    for (Human &h : Npcs) {
      if (!h.Present || h.Placed)
        continue;
      if (h.TypeId == 58130)
        h.Facing = 1;
      else if (h.TypeId == 58128 || h.TypeId == 58129)
        h.Facing = 3;
      else
        continue;
      h.AnimFrame = 0;
    }
  }
  // Counts again, because NPCs may have lost Present above.
  RecountFighters();
  PrepareMoveOrLeap();
}

void TRO_Fight::DisplaceNpc(const Human &h, int32_t r, int32_t c, int32_t &row, int32_t &col) const {
  // The seed comes only from the cell and the type, so the same NPC on the same cell seeds it
  // alike: row 40, column 50 and type 44010 give (40 + 234 + 50) % 256 = 68.
  const int32_t q = SharedRandom(static_cast<uint8_t>((r + h.TypeId % 256 + c) % 256), 4);
  // Shifts the group by half of what it lacks to 7: 3 expected NPCs give 2, 7 give 0, and 11 give
  // -2, a shift the other way.
  const int32_t half = (7 - static_cast<int32_t>(ExpectedNpcCount)) / 2;
  if (WarKind == 8) {
    // Only on board a fighting ship; the fort's large fighters stay.
    if (BattleBoatState() >= 3 && BattleBoatState() <= 6 && !(h.TypeId >= 50001 && h.TypeId <= 50005))
      col -= q + 4;
  } else if (DisplaceMode == 1) {
    row += q + 3;
    col += half;
  } else if (DisplaceMode == 0) {
    row += half;
    col += q + 3;
  }
  // The displacement stays on the grid.
  row = std::clamp<int32_t>(row, 0, GridMax);
  // PlaceOnCell narrows both values to bytes, so a column of -2 has to become 0 here rather than
  // wrap round to 254.
  col = std::clamp<int32_t>(col, 0, GridMax);
}

// The blocks run from general to special and a later one overwrites an earlier one, so their order
// matters. War kinds 19 and 22 match none of them and stay at 0, 0.
void TRO_Fight::PlaceOwnAtFixedCell() {
  Human &own = Players[0];
  const bool campOne = own.Camp == 1;
  int32_t row = 0, col = 0;
  if (IsSiegeKindOnMap(WarKind, BattleMap)) {
    row = campOne ? 20 : 93;
    col = 60;
  }
  if (WarKind == 13 && !(BattleMap >= 9601 && BattleMap <= 9603)) {
    row = campOne ? 26 : 27;
    col = campOne ? 20 : 32;
  }
  // Replaces the general siege cell on these maps. Camp one's cell depends on the map, while the
  // other camps share a single one.
  if (WarKind == 5 && BattleMap >= 9606 && BattleMap <= 9613) {
    if (!campOne) {
      row = 162;
      col = 105;
    } else if (BattleMap == 9606) {
      row = 74;
      col = 101;
    } else if (BattleMap == 9607) {
      row = 75;
      col = 104;
    } else if (BattleMap == 9610 || BattleMap == 9611) {
      row = 74;
      col = 102;
    } else {
      row = 77;
      col = 101;
    }
  }
  if (WarKind == 7) {
    row = campOne ? 45 : 62;
    col = campOne ? 47 : 48;
  }
  // A grid smaller than the fixed cell keeps the fighter on its edge.
  row = std::min<int32_t>(row, GridMax);
  col = std::min<int32_t>(col, GridMax);
  PlaceOnCell(own, row, col, campOne);
  if (!WatchingMode(JoinMode))
    AddCampPresence(0, row, col, own.Camp, 0);
  SendBattleCommand(227, 0, 0);
}

} // namespace zu
