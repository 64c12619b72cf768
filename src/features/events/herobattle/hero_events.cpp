// The fighter events of message 252 (life, moves, casts, attacks, leaving
// and entering), the buildings, the map cells, the hero items and the area
// effects.
#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "data/zu_sound.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "gui/kits/trav_grid.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/rules/zu_battlechecks.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void Line(const std::string &text, uint8_t colour) { PrintSystemLine(text, colour); }

void Redraw3(TRO_Fight &f) { f.RosterChanged = f.CampsChanged = f.FieldChanged = 1; }

// The present NPC fighter holding the role id; null when none.
Human *PresentNpc(TRO_Fight &f, int32_t roleId, int32_t &slot) {
  // The slot is handed back even when the result is null, so callers must test the pointer first.
  // The id is compared because the slot may hold another fighter.
  slot = HeroNpcSlot(roleId);
  Human &n = f.Npcs[slot];
  return n.Present && n.FighterId == roleId ? &n : nullptr;
}

bool IsBuildingType(int32_t t) { return InRange(t, 60328, 60332) || InRange(t, 60880, 60881); }
// Types 60328-60332 become 1-5 and 60880-60881 become 6-7. Call it only for a type IsBuildingType
// accepts, as the result less 1 is used as an index.
int32_t BuildingNumber(int32_t t) { return t <= 60332 ? t - 60327 : t - 60874; }

// The building part of an NPC's life change.
void BuildingLifeChange(TRO_Fight &f, int32_t slot, int32_t life) {
  // Runs before the new life is stored, because the alarm compares the incoming life with n.Life.
  const Human &n = f.Npcs[slot];
  const int32_t scene = HeroOwnScene();
  if (InRange(scene, 17001, 17003) && InRange(n.TypeId, 60328, 60332)) {
    // The control bar keeps the last alarm's time while the hero panel
    // stands in for it.
    if (n.TypeId == 60328 && life < n.Life && zu_ControlForm &&
        TicksBetween(static_cast<uint32_t>(zu_ControlForm->lastBuildingAlarm), zu_NowTime) > 10000) {
      zu_ControlForm->lastBuildingAlarm = static_cast<int32_t>(zu_NowTime);
      Line("「总督府」遭受攻击！", 1);
    }
    // Building b has entry b - 1 in BuildingSlots, and -1 there means that no fighter stands for
    // it.
    if (life < 1 && RO)
      RO->BuildingSlots.at(static_cast<std::size_t>(BuildingNumber(n.TypeId) - 1)) = -1;
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->UpdateBuildingLook(slot, life, 0);
  } else if (scene == 17340 && InRange(n.TypeId, 60880, 60881)) {
    if (life < 1 && RO)
      RO->BuildingSlots.at(static_cast<std::size_t>(BuildingNumber(n.TypeId) - 1)) = -1;
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->UpdateBuildingLook(slot, life, BuildingNumber(n.TypeId));
  }
}

void HurtOrHealed(Human &h, int32_t life) {
  // Must run before h.Life is overwritten. Equal life sets neither flag.
  if (life < h.Life)
    h.HitFlag = 1;
  if (life > h.Life)
    h.HealFlag = 1;
}

// Empties a fighter that left (the steps players and NPCs share).
void EmptyFighter(Human &h) {
  // Present, the cell, the camp and HeroStatus are left alone, so HeroLeaves deals with them
  // itself. It must also finish all work that needs TypeId or FighterId before this call.
  h.TypeId = h.FighterId = h.OwnerId = h.Life = h.MaxLife = 0;
  h.FigureCode = h.LookCode = 0;
  h.HeroSeat = 0;
  // -1 rather than 0 means no owner, because index 0 is the own player.
  h.OwnerIndex = -1;
  h.Name.clear();
  h.Fallen = 1;
  h.ActionState = 0;
  h.Gauge = 0;
  h.TargetIndex = 0;
  h.HitFlag = h.HealFlag = 0;
  h.PendingAction = 0;
  h.GaugeClock = HeroRandomClock(0);
}

void ClearStatus(Human &h) {
  // The status numbers are 1-74, the same limit HeroNpcStatus checks before it writes.
  for (long k = 1; k <= 74; ++k)
    h.HeroStatus[k] = 0;
}

// The gauge fills again from empty, at a time of its own.
void RestartGauge(Human &h) {
  h.Gauge = 0;
  h.GaugeClock = HeroRandomClock(0);
}

// A player's cast or attack begins: a cast it waited on is seen, and any
// player but the own one drops its action flag.
void BeginPlayerAction(Human &h, int32_t index) {
  if (h.CastFlag)
    h.CastSeen = 1;
  if (index != 0)
    h.ActionFlag = 0;
  // A player's casts and attacks share state 3; the art id and the phase (4 for a cast, 8 for an
  // attack) set by the caller tell them apart.
  h.ActionState = 3;
  h.PendingAction = 1;
}

// An NPC's cast (state 3) or attack (state 2) begins, its gauge empty.
void BeginNpcAction(Human &n, uint8_t state) {
  n.ActionFlag = 0;
  n.ActionState = state;
  n.PendingAction = 1;
  RestartGauge(n);
}

// A teammate mark: the one with the role id, else the first free one; 0
// when all seven are taken by others.
int32_t MarkFor(int32_t roleId) {
  // The window is used without a null test, so callers check vex_Warkind_19_Form first. The search
  // for the id covers all seven marks before a free one is taken; one combined loop could give a
  // teammate a second mark when an earlier one is free.
  Tvex_Warkind_19_Form *w = vex_Warkind_19_Form;
  for (int32_t k = 1; k <= 7; ++k)
    if (w->teamMarks[k].roleId == roleId)
      return k;
  for (int32_t k = 1; k <= 7; ++k)
    if (w->teamMarks[k].roleId == 0)
      return k;
  return 0;
}

void CancelOwnCommand(uint8_t mode) {
  // The field click comes first, so that the mode set below is the one that stands afterwards.
  if (RO_Fight)
    RO_Fight->HandleFieldClick(0, 0, 1);
  if (vex_Warkind_19_Form)
    vex_Warkind_19_Form->commandMode = mode;
}

void SkillWeather(uint8_t kind, const char *sound) {
  if (!W_WeatherManager)
    W_WeatherManager = std::make_unique<TW_WeatherManager>();
  if (zu_SceneCtrl)
    zu_SceneCtrl->WeatherOn = 1;
  if (RO)
    RO->WeatherTime = zu_NowTime;
  W_WeatherManager->Start(kind, 2);
  PlaySoundEffect(sound, true);
}

void SkillSideEffect(int32_t skill, int32_t casterId) {
  // HeroSkillCast calls this for player casts alone; an NPC's cast returns earlier and has none of
  // these effects.
  switch (skill) {
  case 4083:
  case 4100:
  case 4117:
    SkillWeather(8, "sound004");
    break;
  case 4093:
  case 4109:
    SkillWeather(7, "lighten");
    break;
  case 4118:
    SkillWeather(9, "sound002");
    if (zu_SceneCtrl) {
      zu_SceneCtrl->Lightning = 1;
      zu_SceneCtrl->LightningTime = zu_NowTime;
    }
    break;
  case 4090:
    if (RO)
      ++RO->ShotCounter;
    PlaySoundEffect("Ammu08", true);
    break;
  case 4098:
    if (RO) {
      RO->BlastFlag = 1;
      RO->BlastTime = zu_NowTime;
      ++RO->BlastCounter;
    }
    break;
  case 4089:
  case 4091:
  case 4157:
  case 4253:
    // Another player's cast of these skills must not drop the command the own player is giving.
    if (casterId == HeroOwnRoleId())
      CancelOwnCommand(0);
    break;
  default:
    break;
  }
}

void AimAt(Human &h, uint8_t phase, uint16_t r1, uint16_t c1, uint16_t r2, uint16_t c2) {
  // The cells are cut to a byte each. An attack has one target cell and passes it as both pairs.
  h.ActionPhase = phase;
  h.TargetCellY = static_cast<uint8_t>(r1);
  h.TargetCellX = static_cast<uint8_t>(c1);
  h.TargetCellY2 = static_cast<uint8_t>(r2);
  h.TargetCellX2 = static_cast<uint8_t>(c2);
}

// The area-effect record of a skill (1-5), with its figure; 0 none.
int32_t AreaRecordOf(int32_t skill, int32_t &figure) {
  // The figure is written only for a known skill, so callers must look at the record number first.
  // Records 2 and 5 share figure 60269 but are separate, so both can show at once.
  switch (skill) {
  case 4086:
    figure = 60267;
    return 1;
  case 4102:
    figure = 60269;
    return 2;
  case 4106:
    figure = 60270;
    return 3;
  case 4116:
    figure = 60271;
    return 4;
  case 4158:
  case 4254:
    figure = 60269;
    return 5;
  default:
    return 0;
  }
}

void StartAreaEffect(uint16_t row, uint16_t col, uint16_t skill, uint8_t direction) {
  int32_t figure = 0;
  const int32_t k = AreaRecordOf(skill, figure);
  if (k == 0 || !RO)
    return;
  // Each record holds one effect: a second cast with the same record moves the effect to the new
  // cell instead of adding another.
  TRO::TAreaEffect &e = RO->AreaEffects.at(static_cast<std::size_t>(k - 1));
  e.Figure = figure;
  e.Column = col;
  e.Row = row;
  e.Direction = direction;
  if (k == 1)
    RO->AreaPhase1 = Random(30);
  if (k == 3)
    RO->AreaPhase2 = Random(30);
}

void ClearAreaEffects() {
  if (RO)
    RO->AreaEffects.fill(TRO::TAreaEffect{});
}

// The NPC table row of a type; a type outside the index ends the message.
int32_t NpcRowOfType(int32_t type) {
  if (type < 0 || type > 65535)
    throw ERangeError("NPC type " + std::to_string(type));
  // While the index does not have its full 65,536 entries, row 0 stands in. The row is tested
  // below because HeroNpcEnters uses it to index the record list directly.
  const int32_t row = zu_NpcIdIndex.size() == 65536 ? zu_NpcIdIndex[static_cast<std::size_t>(type)] : 0;
  if (!NpcRecordAtRow(row))
    throw ERangeError("NPC type " + std::to_string(type) + " outside the NPC table");
  return row;
}

} // namespace

// ---- fighters ----

void HeroLifeChanges(THeroReader &r) {
  while (!r.empty()) {
    // Both fields are read before any test, so a skipped entry still moves the reader on and the
    // next one starts at the right byte.
    const int32_t roleId = r.id();
    const int32_t life = r.i32();
    if (!RO_Fight)
      continue;
    TRO_Fight &f = *RO_Fight;
    if (roleId < kNpcIdBase) {
      const int32_t i = FindHeroPlayer(f, roleId, true);
      if (i < 0)
        continue;
      Human &h = f.Players[i];
      // A fighter already at 0 is left as it is: this message cannot bring one back.
      if (h.Life >= 1) {
        HurtOrHealed(h, life);
        // Taken before the life is replaced. A fall from 300 to 250 gives 50, a heal from 250 to
        // 300 gives -50.
        h.LastDamage = h.Life - life;
        h.Life = life;
        // The seat keeps its own copy of the life, which has to follow the fighter's or the two
        // would differ.
        if (const int32_t seat = FindHeroSeat(roleId); seat != 0)
          HeroSeats[seat].setLife(life);
        if (h.MaxLife < h.Life)
          h.MaxLife = h.Life;
        h.Changed = 1;
        f.MarkFighterDown(i, 1);
      }
      f.FieldChanged = 1;
      continue;
    }
    int32_t slot = 0;
    Human *n = PresentNpc(f, roleId, slot);
    if (!n || n->Life < 1)
      continue;
    HurtOrHealed(*n, life);
    // Must come before n->Life is replaced, or the building alarm would never see a drop.
    BuildingLifeChange(f, slot, life);
    n->LastDamage = n->Life - life;
    n->Life = life;
    n->Changed = 1;
    f.MarkFighterDown(slot, 2);
    // The presence is taken off the cell with the position, camp and shape the NPC still holds.
    // Players get no such step here.
    if (life < 1) {
      ClearStatus(*n);
      f.RemoveCampPresence(1, n->CellY, n->CellX, n->Camp, n->Shape);
    }
  }
}

int32_t HeroShopSpotKind(int32_t scene, int32_t row, int32_t col) {
  // Returns -1 for no shop, because 0 is a real kind: row 73, column 44 on map 17001 gives 0.
  // Callers must test for 0 or more.
  switch (scene) {
  case 17001:
    return InRange(row, 73, 74) && InRange(col, 43, 45) ? 0 : -1;
  case 17129:
    if (InRange(row, 71, 74) && col == 72)
      return 3;
    return InRange(row, 71, 75) && col == 52 ? 4 : -1;
  case 17128:
    if (InRange(row, 37, 41) && col == 51)
      return 3;
    return InRange(row, 37, 41) && col == 75 ? 4 : -1;
  case 17339:
    return InRange(row, 78, 82) && InRange(col, 43, 44) ? 5 : -1;
  case 17341:
    return InRange(row, 80, 84) && InRange(col, 42, 43) ? 6 : -1;
  default:
    return -1;
  }
}

namespace {

void WalkTo(TRO_Fight &f, Human &h, uint8_t side, int32_t index, uint16_t cr, uint16_t cc, uint16_t tr, uint16_t tc) {
  f.MarkMoveRange(cr, cc, h.Camp, h.HeroSpeed, 0);
  // Uses the cell the fighter holds now, which can differ from the start cell given, so it must
  // run before CellY and CellX change. The caller adds the presence at the target.
  f.RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, h.Shape);
  // A move to the same cell keeps the gauge; a real step starts it again from empty.
  if (cr != tr || cc != tc)
    RestartGauge(h);
  f.BuildMovePath(0, tr, tc, cr, cc, side, index);
  const BattleCell &from = f.Cell(cr, cc), &to = f.Cell(tr, tc);
  h.Facing = TRO_Fight::DirectionBetween(from.PixelX, from.PixelY, to.PixelX, to.PixelY, h.Facing);
  // The fighter counts as standing on the target cell at once, while DestX and DestY give the
  // point it still has to walk to.
  h.CellY = static_cast<uint8_t>(tr);
  h.CellX = static_cast<uint8_t>(tc);
  h.DestX = f.StandX(tr, tc);
  h.DestY = f.StandY(tr, tc);
  h.ActionFlag = 0;
  h.ActionState = 1;
  h.ActionStep = 0;
}

void OpenShopAtSpot(int32_t kind) {
  // With mode 2 already set the click is not repeated, so moving from one shop cell to the next
  // cancels nothing again.
  if (vex_Warkind_19_Form && vex_Warkind_19_Form->commandMode != 2) {
    if (RO_Fight)
      RO_Fight->HandleFieldClick(0, 0, 1);
    vex_Warkind_19_Form->commandMode = 2;
  }
  if (TVex_DotaStore *s = OpenDotaStore(kind))
    s->FillSellList();
}

} // namespace

void HeroMoves(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    // The four cells come in this order, start row, start column, target row, target column, and
    // separate declarators are read left to right. As arguments of one call their order would not
    // be fixed.
    const uint16_t cr = r.cell(), cc = r.cell(), tr = r.cell(), tc = r.cell();
    if (RO_Fight) {
      TRO_Fight &f = *RO_Fight;
      if (roleId >= kNpcIdBase) {
        int32_t slot = 0;
        if (Human *n = PresentNpc(f, roleId, slot)) {
          // An NPC walks from the cell it holds here; the start cell in the message is not used
          // for it.
          const uint16_t nr = n->CellY, nc = n->CellX;
          WalkTo(f, *n, 2, slot, nr, nc, tr, tc);
          // A standing NPC is added only while its camp's value on the target cell is below 61.
          // Players below have no such limit.
          if (!n->Fallen && f.PresenceOf(tr, tc, n->Camp) < 61)
            f.AddCampPresence(1, tr, tc, n->Camp, n->Shape);
          f.NpcArrived = 1;
        }
      } else if (const int32_t i = FindHeroPlayer(f, roleId, true, 1); i >= 1) {
        // The own player at index 0 does not get here, so its walk is not started by this message.
        // The team mark and shop steps below still run for it.
        Human &h = f.Players[i];
        WalkTo(f, h, 1, i, cr, cc, tr, tc);
        // Comes after WalkTo, when the owner already holds its new cell.
        f.MoveCompanionToOwner(i);
        if (!h.Fallen)
          f.AddCampPresence(1, tr, tc, h.Camp, h.Shape);
        f.RosterChanged = 1;
      }
    }
    if (roleId >= kNpcIdBase)
      continue;
    const int32_t scene = HeroOwnScene();
    // No teammate marks are set on maps 17011-17090. With all seven marks taken by others the move
    // goes unmarked.
    if (vex_Warkind_19_Form && !InRange(scene, 17011, 17090))
      if (const int32_t k = MarkFor(roleId); k != 0) {
        TVex_TeamMark &m = vex_Warkind_19_Form->teamMarks[k];
        m.roleId = roleId;
        m.cellRow = tr;
        m.cellColumn = tc;
        m.map = scene;
        vex_Warkind_19_Form->PlaceTeamMark(k);
      }
    // The target cell decides, so the shop opens when the message arrives and not when the walk
    // ends.
    if (roleId == HeroOwnRoleId())
      if (const int32_t kind = HeroShopSpotKind(scene, tr, tc); kind >= 0)
        OpenShopAtSpot(kind);
  }
}

void HeroSkillCast(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint16_t skill = r.u16();
  // All cells are read before the fight is tested, so the whole record is consumed either way.
  const uint16_t r1 = r.cell(), c1 = r.cell(), r2 = r.cell(), c2 = r.cell();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // Skill 4083 gives art id 408301.
  const int32_t action = skill * 100 + 1;
  if (roleId >= kNpcIdBase) {
    Human &n = f.Npcs[HeroNpcSlot(roleId)];
    if (n.FighterId != roleId)
      return;
    BeginNpcAction(n, 3);
    n.ArtId = action;
    AimAt(n, 4, r1, c1, r2, c2);
    return;
  }
  const int32_t i = FindHeroPlayer(f, roleId, true);
  if (i < 0)
    return;
  Human &h = f.Players[i];
  BeginPlayerAction(h, i);
  h.ArtId = action;
  if (roleId == HeroOwnRoleId() && vex_Warkind_19_Form)
    vex_Warkind_19_Form->NoteSkillUsed(skill);
  SkillSideEffect(skill, roleId);
  AimAt(h, 4, r1, c1, r2, c2);
}

void HeroNpcControl(THeroReader &r) {
  const uint8_t flag = r.u8();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  HeroSetClientAi(f, flag);
}

void HeroLeaves(THeroReader &r) {
  const int32_t roleId = r.id();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (roleId < kNpcIdBase) {
    const int32_t i = FindHeroPlayer(f, roleId, true);
    if (i < 0)
      return;
    Human &h = f.Players[i];
    // The mark is set first, as the steps below wipe the cell, figure and name.
    f.AddFallMark(1, i);
    h.Present = 0;
    if (i == 0)
      f.OwnGone = 1;
    // Needs the cell that is zeroed two lines below; the other way round the presence would be
    // taken from cell 0, 0.
    f.RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, h.Shape);
    h.DestX = h.DestY = h.PosX = h.PosY = 0;
    h.CellX = h.CellY = 0;
    if (vex_Warkind_19_Form)
      for (int32_t k = 1; k <= 7; ++k)
        if (vex_Warkind_19_Form->teamMarks[k].roleId == roleId) {
          // The whole mark is reset, which makes it free for MarkFor again, and is then placed
          // anew.
          vex_Warkind_19_Form->teamMarks[k] = TVex_TeamMark{};
          vex_Warkind_19_Form->PlaceTeamMark(k);
        }
    EmptyFighter(h);
    // Of the players, only the own one on maps 17011-17090 loses its status flags here, together
    // with the twelve icons. An NPC that leaves has its flags cleared on every map.
    if (InRange(HeroOwnScene(), 17011, 17090) && roleId == HeroOwnRoleId()) {
      ClearStatus(h);
      if (vex_Warkind_19_Form)
        for (long k = 1; k <= 12; ++k)
          vex_Warkind_19_Form->statusIcons[k] = 0;
    }
  } else {
    int32_t slot = 0;
    Human *n = PresentNpc(f, roleId, slot);
    if (!n)
      return;
    f.AddFallMark(2, slot);
    n->Present = 0;
    f.RemoveCampPresence(1, n->CellY, n->CellX, n->Camp, n->Shape);
    // Like the building test below, this needs the type, so it stands before EmptyFighter sets it
    // to 0.
    if (n->TypeId == 38179)
      f.UnlinkCompanion(slot);
    const int32_t scene = HeroOwnScene();
    if ((InRange(scene, 17001, 17003) && InRange(n->TypeId, 60328, 60332)) ||
        (scene == 17340 && InRange(n->TypeId, 60880, 60881))) {
      // Type 60330 is building 3 and frees entry 2.
      const int32_t b = BuildingNumber(n->TypeId);
      if (RO)
        RO->BuildingSlots.at(static_cast<std::size_t>(b - 1)) = -1;
      if (vex_Warkind_19_Form)
        vex_Warkind_19_Form->UpdateBuildingLook(slot, 0, b);
    }
    EmptyFighter(*n);
    ClearStatus(*n);
  }
  // Counts again once the fighter is emptied. An id that was not found returns earlier and changes
  // nothing.
  HeroRecount(f, false);
}

void HeroAttack(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint16_t row = r.cell(), col = r.cell();
  const uint8_t facing = r.u8();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (roleId >= kNpcIdBase) {
    Human &n = f.Npcs[HeroNpcSlot(roleId)];
    if (n.FighterId != roleId)
      return;
    BeginNpcAction(n, 2);
    n.ArtId = 801201;
    // Phase 5 belongs to an NPC's attack, 8 to a player's, while casts use 4 for both.
    AimAt(n, 5, row, col, row, col);
    n.Facing = facing;
    return;
  }
  const int32_t i = FindHeroPlayer(f, roleId, true);
  if (i < 0)
    return;
  Human &h = f.Players[i];
  BeginPlayerAction(h, i);
  h.ArtId = 801201;
  AimAt(h, 8, row, col, row, col);
  h.Facing = facing;
}

void HeroPlaced(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint16_t row = r.cell(), col = r.cell();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (roleId < kNpcIdBase) {
    const int32_t i = FindHeroPlayer(f, roleId, true);
    if (i < 0)
      return;
    Human &h = f.Players[i];
    h.WatchFlag = 0;
    // Takes the fighter off its old cell before the new one is written. A fallen fighter is not
    // added again on the new cell.
    f.RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, h.Shape);
    h.CellY = static_cast<uint8_t>(row);
    h.CellX = static_cast<uint8_t>(col);
    PlaceOnHeroCell(f, h);
    if (!h.Fallen)
      f.AddCampPresence(1, row, col, h.Camp, h.Shape);
    if (roleId == HeroOwnRoleId()) {
      // Placing the own player makes the marked move range out of date, so the marks are wiped
      // over the whole grid, GridMax included.
      for (int32_t y = 0; y <= f.GridMax; ++y)
        for (int32_t x = 0; x <= f.GridMax; ++x)
          f.Cell(y, x).MoveMark = 0;
      // PosX and PosY are those of the new cell, set by PlaceOnHeroCell above.
      f.CenterViewOn(h.PosX, h.PosY);
    }
  } else {
    // Compares the id but not Present, as PresentNpc would: an absent NPC that still holds the id
    // is made present again below.
    Human &n = f.Npcs[HeroNpcSlot(roleId)];
    if (n.FighterId != roleId)
      return;
    f.RemoveCampPresence(1, n.CellY, n.CellX, n.Camp, n.Shape);
    n.CellY = static_cast<uint8_t>(row);
    n.CellX = static_cast<uint8_t>(col);
    PlaceOnHeroCell(f, n);
    n.Present = 1;
    if (!n.Fallen)
      f.AddCampPresence(1, row, col, n.Camp, n.Shape);
  }
  Redraw3(f);
}

void HeroNpcEnters(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint8_t camp = r.u8();
  const uint8_t row = r.u8(), col = r.u8();
  // Row and column are read as plain bytes here and not through r.cell(), so the grid limit is
  // tested by hand.
  if (row > 250 || col > 250)
    throw ERangeError("NPC cell outside the battle grid");
  const uint8_t facing = r.u8();
  r.u8();
  const uint8_t speed = r.u8();
  const int32_t owner = r.i32();
  const std::string block = r.bytes(20);
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (roleId < kNpcIdBase)
    throw ERangeError("NPC record with a player id");
  const int32_t slot = HeroNpcSlot(roleId);
  // The last five digits of the role id are the type: an id ending in 60330 is building 3.
  const int32_t type = roleId % 100000;
  // Raises for an unknown type before any field of the slot is written, so the fighter in it stays
  // whole.
  const int32_t row_ = NpcRowOfType(type);
  const NpcTableRecord &rec = zu_NpcTable->records[static_cast<std::size_t>(row_)];
  Human &n = f.Npcs[slot];
  n.Present = 1;
  n.FighterId = roleId;
  n.TypeId = type;
  n.NpcTableIndex = row_;
  n.FigureCode = rec.u16(25);
  NpcRecordFigureHeld(row_, "the fighter is drawn without it");
  n.LookCode = rec.u16(23);
  n.Name = type == f.AddNpc.LastFallenType ? f.AddNpc.Text.substr(0, 20) : rec.name().substr(0, 20);
  n.Life = rec.i32(29);
  n.MaxLife = rec.i32(37);
  n.ShapeCode = rec.u8(54);
  // Shape code 23 splits into shape 2 and digit 3.
  n.ShapeDigit = n.ShapeCode % 10;
  n.Shape = n.ShapeCode / 10;
  f.SetNpcFootprint(slot);
  n.Fallen = 0;
  if (IsBuildingType(type) && RO) {
    // The slot is entered first, but on a map other than 17001-17003 and 17340 the whole list is
    // then emptied, so no building is tracked there.
    RO->BuildingSlots.at(static_cast<std::size_t>(BuildingNumber(type) - 1)) = slot;
    const int32_t scene = HeroOwnScene();
    if (!InRange(scene, 17001, 17003) && scene != 17340)
      RO->BuildingSlots.fill(-1);
  }
  n.Camp = camp;
  f.NoteCampNumber(camp);
  n.CellY = row;
  n.CellX = col;
  n.Facing = facing;
  n.MoveCosts.fill(0);
  n.ActionStep = 1;
  n.HeroSpeed = speed;
  n.ActionClock = HeroRandomClock(1);
  n.SpeedClock = HeroRandomClock(speed);
  n.OwnerId = owner;
  n.OwnerIndex = -1;
  n.TargetIndex = -1;
  n.TargetKind = 0;
  n.WatchFlag = 0;
  // Owner 0 means none, and ids from 200000000 up are not looked for among the players; in both
  // cases OwnerIndex stays -1. LinkCompanion follows once the owner fields are set.
  if (owner != 0 && owner < 200000000)
    n.OwnerIndex = FindHeroPlayer(f, owner, false);
  f.LinkCompanion(slot);
  if (type == 38520 && n.OwnerIndex >= 0) {
    n.Life = f.Players[n.OwnerIndex].MaxLife;
    n.MaxLife = n.Life;
  }
  PlaceOnHeroCell(f, n);
  // Replaces the life taken from the table, or from the owner for type 38520: the message has the
  // last word, with life at byte 0 and maximum life at byte 8 of the block.
  n.Life = static_cast<int32_t>(GetU32LE(block.data()));
  n.MaxLife = static_cast<int32_t>(GetU32LE(block.data() + 8));
  // The view jumps to the own player's NPC of this type. It needs the position PlaceOnHeroCell has
  // just set.
  if (type == 38179 && owner == HeroOwnRoleId() && owner != 0)
    f.CenterViewOn(n.PosX, n.PosY);
  f.OnOpponentJoined(camp);
  f.BuildNpcAiProfile(slot);
  n.AiProfile = f.AiProfiles[slot];
  f.RecountFighters();
  Redraw3(f);
}

void HeroGoAhead() {
  if (!RO_Fight)
    return;
  Human &own = RO_Fight->Players[0];
  // Index 0 is used directly, so the id is checked in case that entry does not hold the own
  // player.
  if (own.FighterId != HeroOwnRoleId())
    return;
  if (IsSyncBattleMode())
    own.GoAhead = 1;
  own.ActionStep = 1;
  own.ActionClock = HeroRandomClock(1);
}

void HeroNpcStatus(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    std::array<uint8_t, 12> numbers{};
    for (uint8_t &b : numbers)
      b = r.u8();
    if (!RO_Fight)
      continue;
    // All twelve numbers are tested before the old flags go, so a bad one leaves the NPC
    // unchanged.
    for (uint8_t b : numbers)
      if (b > 74)
        throw ERangeError("status number " + std::to_string(b));
    Human &n = RO_Fight->Npcs[HeroNpcSlot(roleId)];
    // The list replaces the old state: numbers 3 and 7 with ten zeros leave just flags 3 and 7
    // set.
    ClearStatus(n);
    for (uint8_t b : numbers)
      if (b != 0)
        n.HeroStatus[b] = 1;
  }
}

void HeroTeamMarks(THeroReader &r) {
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const uint16_t row = r.u16(), col = r.u16();
    const uint8_t scene = r.u8();
    if (!vex_Warkind_19_Form)
      continue;
    const int32_t k = MarkFor(roleId);
    if (k == 0)
      continue;
    TVex_TeamMark &m = vex_Warkind_19_Form->teamMarks[k];
    m.roleId = roleId;
    m.cellRow = row;
    m.cellColumn = col;
    // The message sends the map as an offset, so 129 means map 17129.
    m.map = 17000 + scene;
    vex_Warkind_19_Form->PlaceTeamMark(k);
  }
}

void HeroMiss(THeroReader &r) {
  const int32_t roleId = r.id();
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  auto miss = [](Human &h) {
    h.FloatText1 = "Miss";
    h.FloatText1Counter = 1;
    h.FloatText1X = h.PosX + 110;
    h.FloatText1Y = h.PosY - 12;
  };
  if (roleId >= kNpcIdBase) {
    Human &n = f.Npcs[HeroNpcSlot(roleId)];
    if (n.FighterId == roleId)
      miss(n);
    return;
  }
  // Scans the players directly and stops at index 249 even if PlayerCount is larger.
  for (int32_t i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].FighterId == roleId)
      miss(f.Players[i]);
}

void HeroWatcher() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  const int32_t i = FindHeroPlayer(f, HeroOwnRoleId(), true);
  if (i < 0)
    return;
  Human &h = f.Players[i];
  f.AddFallMark(1, i);
  // The own player stays in the fight as a watcher, so unlike in HeroLeaves it does not count as
  // gone.
  f.OwnGone = 0;
  h.WatchFlag = 1;
  h.Camp = 0;
  f.JoinMode = 6;
  f.WaitingWord = 0;
  f.WaitingByte = 0;
  // The sum is made in 64 bits so that it cannot overflow. Seed 150 and role id 1075 give 1225 %
  // 200 = 25.
  f.RandomTableIndex = static_cast<uint8_t>((static_cast<int64_t>(f.Seed) + HeroOwnRoleId()) % 200);
  f.LogicClock.Restart();
  h.DestX = h.DestY = h.PosX = h.PosY = 0;
  h.CellX = h.CellY = 0;
  HeroRecount(f, false);
}

void HeroPassiveSkill(THeroReader &r) {
  const uint8_t button = r.u8();
  if (button < 1 || button > 4 || !vex_Warkind_19_Form || !RO_Fight)
    return;
  const TVex_SkillSlot &s = vex_Warkind_19_Form->skillSlots[button];
  // Of the four buttons, only one whose skill is of kind 1 is noted as used.
  if (s.skillKind == 1)
    vex_Warkind_19_Form->NoteSkillUsed(s.skillId);
}

// ---- buildings ----

void HeroBuildings(THeroReader &r) {
  // Entry b - 1 holds the fighter slot of building b; -1 stays for a building that has fallen or
  // is not in the message.
  std::array<int32_t, 7> alive{-1, -1, -1, -1, -1, -1, -1};
  while (!r.empty()) {
    const int32_t roleId = r.id();
    const std::string block = r.bytes(20);
    const int32_t slot = HeroNpcSlot(roleId);
    if (!RO_Fight)
      continue;
    Human &n = RO_Fight->Npcs[slot];
    n.Life = static_cast<int32_t>(GetU32LE(block.data()));
    n.MaxLife = static_cast<int32_t>(GetU32LE(block.data() + 8));
    if (n.Life >= 1 && IsBuildingType(n.TypeId))
      alive.at(static_cast<std::size_t>(BuildingNumber(n.TypeId) - 1)) = slot;
  }
  if (vex_Warkind_19_Form) {
    std::vector<int32_t> shown;
    switch (HeroOwnScene()) {
    case 17001:
      shown = {1};
      break;
    case 17002:
      shown = {2, 3};
      break;
    case 17003:
      shown = {4, 5};
      break;
    case 17340:
      shown = {6, 7};
      break;
    default:
      break;
    }
    // Only the buildings of the current map are updated. One without a living fighter is shown
    // with life 0, so leaving it out of the message has the same effect as its fall.
    for (int32_t b : shown) {
      const int32_t slot = alive.at(static_cast<std::size_t>(b - 1));
      if (slot >= 0 && RO_Fight)
        vex_Warkind_19_Form->UpdateBuildingLook(slot, RO_Fight->Npcs[slot].Life, b);
      else
        vex_Warkind_19_Form->UpdateBuildingLook(0, 0, b);
    }
  }
  // A building list also ends the running area effects, whether the window is open or not.
  ClearAreaEffects();
}

// ---- cells, items and area effects ----

void HeroItemCheck(THeroReader &r) {
  const int32_t roleId = r.id();
  // A record of the role id alone is accepted and does nothing.
  if (r.empty())
    return;
  const uint8_t slot = r.u8();
  const uint16_t item = r.u16();
  const int32_t seat = FindHeroSeat(roleId);
  if (seat == 0)
    return;
  // This only reports a mismatch and does not correct the seat. The slot number is range-checked
  // inside itemNumber, thus only while the flag is set.
  if (zu_Role && zu_Role->itemCheckFlag && HeroSeats[seat].itemNumber(slot) != item)
    Line("物品号码不对", 1);
}

void HeroItemSlot(THeroReader &r) {
  const int32_t roleId = r.id();
  if (r.empty())
    return;
  const uint8_t slot = r.u8();
  const uint16_t item = r.u16();
  uint8_t count = r.u8();
  if (item > 30000)
    throw ERangeError("item number " + std::to_string(item));
  const int32_t seat = FindHeroSeat(roleId);
  if (seat == 0)
    return;
  TVex_HeroSeat &s = HeroSeats[seat];
  // The old item and count are read before setItem replaces them, since they are the key to the
  // cell in the sell list. A slot outside 1-6 raises here, before anything has changed.
  const uint16_t oldItem = s.itemNumber(slot);
  const uint8_t oldCount = s.itemCount(slot);
  const bool own = roleId == HeroOwnRoleId();
  if (item == 0 && Vex_DotaStore && own && Vex_DotaStore->SellList) {
    // The sell list shows a count of 200 as 199, so the search has to use the same value or it
    // would miss the cell.
    const uint8_t shown = oldCount == 200 ? 199 : oldCount;
    for (int32_t k = 0; k < 6; ++k) {
      TGridCell *c = Vex_DotaStore->SellList->Cell(0, k);
      if (c && c->itemId == oldItem && c->value == shown) {
        c->itemId = 0;
        c->value = 0;
        // Stops at the first match, so a second equal item stays in the list.
        break;
      }
    }
  }
  if (item == 0)
    count = 0;
  s.setItem(slot, item, count);
  if (item >= 1 && Vex_DotaStore && own && Vex_DotaStore->SellList)
    Vex_DotaStore->SellList->PutItemInPage(1, item, count == 200 ? 199 : count, 0, 0);
}

void HeroCellObjects(THeroReader &r) {
  while (!r.empty()) {
    const uint16_t object = r.u16();
    const uint16_t row = r.cell(), col = r.cell();
    const uint8_t kind = r.u8();
    if (!RO_Fight)
      continue;
    BattleCell &c = RO_Fight->Cell(row, col);
    // Replaces what lay on the cell; object 0 leaves it empty, the value HeroPickUp writes.
    c.GroundItem = object;
    c.GroundItemByte = kind;
    RO_Fight->FieldChanged = 1;
  }
}

void HeroPickUp(THeroReader &r) {
  const int32_t roleId = r.id();
  const uint16_t object = r.u16();
  const uint16_t row = r.cell(), col = r.cell();
  if (!RO_Fight || roleId >= kNpcIdBase)
    return;
  TRO_Fight &f = *RO_Fight;
  if (FindHeroPlayer(f, roleId, true) < 0)
    return;
  // Only the own player reads the pick-up line. A bad item number raises here, before the cell is
  // cleared.
  if (roleId == f.Players[0].FighterId) {
    if (object > 30000)
      throw ERangeError("item number " + std::to_string(object));
    std::string name = ItemRecordOf(object).name();
    if (name.size() > 68)
      name.resize(68);
    Line("捡到" + name, 0);
  }
  // The cell is emptied for every player found in the fight, not just the own one.
  BattleCell &c = f.Cell(row, col);
  c.GroundItem = 0;
  c.GroundItemWord = 0;
  c.GroundItemByte = 0;
}

void HeroAreaEffect(THeroReader &r) {
  const uint16_t row = r.cell(), col = r.cell();
  const uint16_t skill = r.u16();
  const uint8_t direction = r.u8();
  if (RO_Fight)
    StartAreaEffect(row, col, skill, direction);
}

void HeroAreaEffectEnds(THeroReader &r) {
  // The two words before the skill are skipped: the effect is found by its skill alone, as each
  // record holds one.
  r.u16();
  r.u16();
  const uint16_t skill = r.u16();
  int32_t figure = 0;
  const int32_t k = AreaRecordOf(skill, figure);
  if (k != 0 && RO && RO_Fight)
    RO->AreaEffects.at(static_cast<std::size_t>(k - 1)) = TRO::TAreaEffect{};
}

void HeroAreaReload(THeroReader &r) {
  // Cleared once before the list is read, so an empty list ends all area effects.
  if (RO_Fight)
    ClearAreaEffects();
  while (!r.empty()) {
    const uint16_t row = r.cell(), col = r.cell();
    const uint16_t skill = r.u16();
    const uint8_t direction = r.u8();
    if (RO_Fight)
      StartAreaEffect(row, col, skill, direction);
  }
}

} // namespace zu
