// The requests by which a fighter acts: the action itself (215), a new state
// byte (222), the formation and companion requests (232-234, 236) and the
// flight (249).
#include <cmath>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "items/rules/zu_battlechecks.h"
#include "items/zu_itemcommon.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

BattleActionSenderState BattleActionSender;

namespace {

void BattleSenderActionsQueue(uint8_t id, const std::string &payload) {
  if (zu_MsgSender)
    zu_MsgSender->SendWithId(id, payload);
}

void QueueDirect(const std::string &request) {
  if (zu_Commute)
    zu_Commute->QueueRequest(request);
}

uint32_t NextSequence() { return zu_MsgSender ? zu_MsgSender->NextSeq() : 0; }

constexpr auto Note = &SystemNote;

void BattleSenderActionsRestoreSpeed(Human &own) {
  if (IsSyncBattleMode() && own.ActionInterval == 1)
    own.ActionInterval = own.BaseInterval;
}

// Outside synchronised battles the own requests go out at once; inside, only
// with the server's go-ahead.
bool GoAheadGate(const Human &own) { return !IsSyncBattleMode() || own.GoAhead != 0; }

std::string DirectHead(uint8_t id, uint8_t sub) {
  std::string r;
  r += static_cast<char>(id);
  r += static_cast<char>(sub);
  return r;
}

// The direct path carries ids unsigned: a negative one names no fighter.
std::string UnsignedId(int32_t id) {
  if (id < 0)
    throw ERangeError("negative fighter id on the direct path");
  return Int32ToRawStr(id);
}

void QueueHeroBlow(const Human &h, int32_t id) {
  std::string r = DirectHead(209, 10) + UnsignedId(id);
  r += Int16ToRawStr(static_cast<int16_t>(h.TargetCellY));
  r += Int16ToRawStr(static_cast<int16_t>(h.TargetCellX));
  r += static_cast<char>(h.Facing);
  QueueDirect(r);
}

void QueueHeroAction(const Human &h) {
  std::string r = DirectHead(209, 7) + UnsignedId(h.FighterId);
  r += Int16ToRawStr(static_cast<int16_t>(h.ArtId / 100));
  r += Int16ToRawStr(static_cast<int16_t>(h.ActionCellY));
  r += Int16ToRawStr(static_cast<int16_t>(h.ActionCellX));
  r += Int16ToRawStr(static_cast<int16_t>(h.TargetCellY));
  r += Int16ToRawStr(static_cast<int16_t>(h.TargetCellX));
  QueueDirect(r);
}

std::string ActionLayout(const Human &h, int32_t id, uint8_t aimY, uint8_t aimX) {
  std::string p;
  PutI32LE(p, id);
  PutU8(p, h.Action);
  PutU8(p, h.ActionPhase);
  PutI32LE(p, h.ArtId);
  PutU8(p, static_cast<uint8_t>(h.RangeShape & 0xFF));
  PutU8(p, h.ActionCellY);
  PutU8(p, h.ActionCellX);
  PutU8(p, aimY);
  PutU8(p, aimX);
  PutU8(p, h.Facing);
  PutU16LE(p, h.PendingItem);
  PutU16LE(p, h.PendingItemValue);
  PutU8(p, h.PendingItemQuality);
  PutU32LE(p, NextSequence());
  PutU16LE(p, h.ArtLevel);
  PutU8(p, kIntegrityByte);
  return p;
}

void DropPendingItem(TRO_Fight &f, Human &own) {
  own.PendingItem = 0;
  own.PendingItemKind = 0;
  own.PendingItemIndex = 0;
  own.PendingItemValue = 0;
  own.PendingItemQuality = 0;
  own.PendingItemCount = 0;
  f.PendingObject = 0;
}

bool IsAreaBlowArt(int32_t art) {
  for (int32_t a : {101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301})
    if (art == a)
      return true;
  return false;
}

// War kind 15: attacks from a safe zone are refused; only the ram (800901)
// goes out, through its direct form and with the go-ahead.
void SiegeAction(TRO_Fight &f) {
  Human &own = f.Players[0];
  if (f.IsInSafeZone(own.CellY)) {
    Note("安全区域范围攻击无效");
    return;
  }
  if (own.ArtId == 800901 && own.GoAhead == 1) {
    std::string r = DirectHead(155, 38);
    r += static_cast<char>(own.ActionCellY);
    r += static_cast<char>(own.ActionCellX);
    QueueDirect(r);
    own.GoAhead = 0;
  }
}

// Cancels the own pending command as a right click on the field does.
void CancelAsRightClick(TRO_Fight &f) { f.HandleFieldClick(f.MouseX, f.MouseY, 1); }

void HeroOwnAction(TRO_Fight &f) {
  Human &own = f.Players[0];
  if (own.ArtId == 0) {
    own.ArtId = 801201;
    own.RangeShape = 8;
    if (!f.RepeatOn) {
      CancelAsRightClick(f);
      f.HeroBusy = 0;
      return;
    }
    f.HeroBusy = 1;
  }
  if (own.Action == 3 && own.ArtId == 801201) {
    if (IsSyncBattleMode() && own.GoAhead)
      QueueHeroBlow(own, own.FighterId);
    return;
  }
  if (own.ArtId == 801201 || own.ArtId == 0) {
    CancelAsRightClick(f);
    f.HeroBusy = 0;
    return;
  }
  QueueHeroAction(own);
}

// The gun's side of a shot: the repeat memory, the empty-gun notice, the
// timer and the shot counter (step 4 of the own action).
void GunShot(TRO_Fight &f, Human &own) {
  const bool ownRecord = own.FighterId == OwnCharacterId() && own.FighterId < 100000000;
  if (!ownRecord || !own.GunTimer || own.GunTimer->Idle != 0)
    return;
  const bool firstGroup = own.HandWeapon >= 14901 && own.HandWeapon <= 14908;
  const bool secondGroup = own.HandWeapon >= 14909 && own.HandWeapon <= 14911;
  if (!firstGroup && !secondGroup)
    return;
  f.RememberRepeatCommand(1);
  const uint16_t word = zu_Role ? zu_Role->Worn[6].Value : 0;
  const uint8_t third = zu_Role ? zu_Role->Worn[6].Extra : 0;
  const int32_t rounds = (word & 0xFF) / 4;
  if (firstGroup && rounds == 0)
    Note("已无弹药,请装填..");
  own.GunTimer->Idle = 1;
  own.GunTimer->Created = BattleNow();
  BattleActionSender.GunShots = 0;
  const bool emptied = own.HandWeapon == 14905 && rounds >= 2 ? third <= 2 : third <= 1;
  if (firstGroup && emptied) {
    f.CurrentCommand.CurrentPath[0] = 0;
    f.RecountSkillCommands();
    f.MarkActionRange(3, 0);
    BattleActionSender.GunShots = 1;
  }
  if (own.ArtId == 398001) {
    own.RangeShape = 4;
    own.ArtLevel = 1;
  }
}

// True when the own action may go out now: no earlier action is still
// running its duration.
bool ActionTimingPasses(TRO_Fight &f) {
  BattleActionSenderState &s = BattleActionSender;
  const int32_t d = f.OwnActionDurationMs();
  const double now = BattleNow();
  s.LastAttempt = now;
  if (s.LastRequest == 0) {
    s.LastRequest = now;
  } else {
    const double passed = std::round((now - s.LastRequest) * 86400000.0);
    if (passed < d) {
      s.ActionRefused = 1;
      return false;
    }
    s.LastRequest = now;
  }
  s.ActionRefused = 0;
  return true;
}

void OwnAction(TRO_Fight &f) {
  Human &own = f.Players[0];
  const uint8_t remembered = own.Action;
  if (IsAreaBlowArt(own.ArtId))
    own.Action = 16;
  if (remembered == 27)
    own.Action = 3;
  auto restore = [&] { own.Action = remembered; };
  if (own.ArtId % 100 == 0) {
    own.ArtId = TRO_Fight::BasicAttackActionId(false, RoleHandWeapon());
  } else if (own.ArtId == 1) {
    own.ArtId = 390201;
    restore();
    return;
  }
  GunShot(f, own);
  if (!ActionTimingPasses(f)) {
    restore();
    return;
  }
  BattleSenderActionsRestoreSpeed(own);
  if ((own.PendingItem == 58179 || own.PendingItem == 58031) && own.ArtId != 800901)
    DropPendingItem(f, own);
  if (own.PendingItem == 16020 && own.ArtId / 100 != 3607 && own.ArtId / 100 != 3613 && own.ArtId / 100 != 3616)
    DropPendingItem(f, own);
  // A drug taken with this action starts its timer; one that runs already
  // is left alone.
  if (const items::TimedPill *pill = items::FindTimedPill(own.PendingItem);
      pill && zu_Role && !zu_Role->PillTimerRunning(pill->id)) {
    zu_Role->StartPillTimer(pill->id, BattleNow(), pill->seconds);
    Note(pill->started);
    // With the player's auto-use option for 28203 or 28204 on, the pill's
    // auto-use flag would also be set here ("开始,自动使用「练功丹」" or
    // "开始,自动使用「内力练功丹」"); nothing gives that option a value, so
    // it is left out.
  }
  const int32_t mapGroup = f.BattleMap / 100;
  if (f.WarKind == 14 && (mapGroup == 3802 || mapGroup == 3803 || mapGroup == 3809))
    ++own.ArenaCount;
  if (GoAheadGate(own)) {
    if (own.PendingItem == 28172 && own.ActionCellY == own.CellY && own.ActionCellX == own.CellX && zu_Role)
      for (int32_t k = 0; k <= 27; ++k)
        if (k != 17)
          zu_Role->Conditions[k] = 0;
    if (f.WarKind == 5 && (own.HqRank == 1 || own.HqRank == 2) && own.Action == 3) {
      own.Action = 2;
      own.ArtId = 801201;
      own.RangeShape = 0;
      own.ArtLevel = 0;
    }
    // A special attack item goes out as a cure of art 801001. The firing
    // has already ended its command; none is made current again here (the
    // bag's command 12 was, and with a command current the command bar
    // never opened again).
    for (uint16_t item : {28267, 28268, 28271, 28272, 28331, 30004})
      if (own.PendingItem == item) {
        own.ArtId = 801001;
        own.Action = 6;
      }
    BattleSenderActionsQueue(215, ActionLayout(own, own.FighterId, own.MaskedAimY, own.MaskedAimX));
  }
  own.GoAhead = 0;
  restore();
}

bool IsSilentNpcType(int32_t type) {
  return (type >= 44003 && type <= 44007) || (type >= 44016 && type <= 44018) || (type >= 41391 && type <= 41399);
}

void NpcAction(TRO_Fight &f, int32_t slot) {
  Human &npc = f.Npcs[slot];
  Human &own = f.Players[0];
  const bool companion = npc.TypeId == 38179;
  int32_t id = npc.FighterId;
  uint8_t aimY = npc.TargetCellY, aimX = npc.TargetCellX;
  int32_t ownerId = 0;
  if (companion && npc.OwnerIndex >= 0) {
    ownerId = f.Players[npc.OwnerIndex].FighterId;
    id = ownerId;
    aimY = static_cast<uint8_t>(aimY ^ BattleMaskValue(kAimMaskY, OwnCharacterId(), f.Seed));
    aimX = static_cast<uint8_t>(aimX ^ BattleMaskValue(kAimMaskX, OwnCharacterId(), f.Seed));
  }
  if (npc.ArtId % 100 == 0)
    npc.ArtId += 1;
  else if (npc.ArtId == 1)
    npc.ArtId = 390201;
  if (npc.TypeId == 10014408)
    npc.Action = 3;
  if (IsSilentNpcType(npc.TypeId))
    return;
  if (f.WarKind == 19) {
    QueueHeroBlow(npc, npc.FighterId);
    return;
  }
  if (companion) {
    if (!IsSyncBattleMode() || !own.GoAhead || ownerId != own.TypeId)
      return;
    BattleSenderActionsQueue(215, ActionLayout(npc, id, aimY, aimX));
    own.GoAhead = 0;
    return;
  }
  BattleSenderActionsQueue(215, ActionLayout(npc, id, aimY, aimX));
}

void SendAction(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (f.WarKind == 15) {
    SiegeAction(f);
    return;
  }
  if (selector != 0) {
    NpcAction(f, value);
    return;
  }
  if (f.WarKind == 19) {
    HeroOwnAction(f);
    return;
  }
  OwnAction(f);
}

void SendState(TRO_Fight &f, uint8_t selector, int32_t value) {
  Human &h = selector == 0 ? f.Players[0] : f.Npcs[value];
  std::string p;
  PutI32LE(p, h.FighterId);
  PutU8(p, h.ActionState);
  PutU32LE(p, NextSequence());
  PutU8(p, kIntegrityByte);
  if (selector == 0) {
    BattleSenderActionsRestoreSpeed(h);
    if (GoAheadGate(h))
      BattleSenderActionsQueue(222, p);
    h.GoAhead = 0;
    return;
  }
  const int32_t type = h.FighterId % 100000;
  if (f.WarKind == 14 && h.ActionState == 9 && type == 58120)
    return;
  if (type >= 60882 && type <= 60891)
    return;
  BattleSenderActionsQueue(222, p);
}

void SendFlee(TRO_Fight &f) {
  Human &own = f.Players[0];
  BattleSenderActionsRestoreSpeed(own);
  const int32_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  if (scene == 1750 || scene == 1751) {
    f.Fled = 0;
    return;
  }
  if (f.WarKind == 15 && own.CellY != 93) {
    f.Fled = 0;
    Note("此处非逃离点");
    return;
  }
  if (GoAheadGate(own))
    BattleSenderActionsQueue(249, "");
  own.GoAhead = 0;
  f.Fled = 0;
}

// Request 232: with selector 1 the fighters of the other players of slot
// p's camp who can join the same formation and stand on formation cells.
void SendFormationMembers(TRO_Fight &f, uint8_t selector, int32_t p) {
  std::string out;
  PutU8(out, selector);
  PutU8(out, kIntegrityByte);
  if (selector == 1) {
    const Human &h = f.Players[p];
    for (int32_t j = 0; j < f.PlayerCount; ++j) {
      const Human &o = f.Players[j];
      if (j != p && o.Camp == h.Camp && o.FormationMember == h.FormationMember &&
          f.Cell(o.CellY, o.CellX).FormationPresent)
        PutI32LE(out, o.FighterId);
    }
  }
  BattleSenderActionsQueue(232, out);
}

} // namespace

void SendFormationEffectRequest(int32_t effectArt) {
  std::string p;
  PutI32LE(p, effectArt);
  PutU8(p, kIntegrityByte);
  BattleSenderActionsQueue(236, p);
}

void SendBattleAction(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  switch (id) {
  case 215:
    SendAction(f, selector, value);
    break;
  case 222:
    SendState(f, selector, value);
    break;
  case 232:
    SendFormationMembers(f, selector, value);
    break;
  case 233: {
    std::string p;
    PutI32LE(p, f.AddNpc.LastFallenType);
    PutU8(p, selector);
    PutU8(p, 0);
    PutU8(p, 0);
    PutU8(p, f.Players[0].Facing);
    PutU32LE(p, NextSequence());
    PutU8(p, kIntegrityByte);
    BattleSenderActionsQueue(233, p);
    break;
  }
  case 234: {
    const Human &h = selector == 0 ? f.Players[value] : f.Npcs[value];
    std::string p;
    PutI32LE(p, h.FighterId);
    PutU8(p, h.Hidden);
    PutU32LE(p, NextSequence());
    PutU8(p, kIntegrityByte);
    BattleSenderActionsQueue(234, p);
    break;
  }
  case 236: {
    std::string p;
    PutI32LE(p, f.Players[0].FormationArt);
    PutU8(p, kIntegrityByte);
    BattleSenderActionsQueue(236, p);
    break;
  }
  case 249:
    SendFlee(f);
    break;
  default:
    break;
  }
}

} // namespace zu
