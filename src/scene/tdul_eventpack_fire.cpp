// Firing the map's events: a touched trigger object is offered, its events
// are tried in order, each event's conditions are checked, and its effects
// are queued in the scene controller or first confirmed by the server.
#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "net/requests/zu_msgsender.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tdul_check.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

std::string Account() { return StageSession() ? StageSession()->account : std::string(); }

// Shapes 11 to 18 and 138 to 145. Such a character gets no encounters and no hunter events, and it
// is the only one for whom QueueEffects accepts command 35.
bool FireMerchantShape(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

void Log(const std::string &line) { WriteTraceLog(line); }

// The bound is Count, the records in use, not the table's capacity: Item would accept a higher
// index and hand out an empty record.
bool ValidEvent(int32_t e) { return Dul_Event && e >= 0 && e < Dul_Event->EventTable.Count; }

} // namespace

// Copies each condition in turn into CurrentCondition and has Dul_Check evaluate it; the first one
// that fails ends the check. EventConditions keeps the index list, because HandOverToServer sends
// it with the report.
bool TDul_EventPack::CheckEventConditions(int32_t eventIndex) {
  const TDul_Event &event = EventTable.Item(eventIndex);
  EventConditions = event.Conditions;
  if (!event.Conditions.empty()) {
    CurrentCondition->Clear();
    // Having conditions at all is what sends an event through the server's confirmation. The flag
    // is only ever set here, so Happen1 has to clear it beforehand, or an event without conditions
    // would inherit it.
    NeedsConfirm = true;
  }
  for (int32_t index : event.Conditions) {
    // An index outside the loaded conditions fails the whole event instead of being skipped.
    if (index < 0 || index >= ConditionTable.Count)
      return false;
    const TDul_Condition &c = ConditionTable.Item(index);
    TDul_Condition &w = *CurrentCondition;
    w.Kind = c.Kind;
    const uint8_t k = c.Kind;
    // Only the fields that belong to the kind are copied. A new kind must be added to this chain,
    // otherwise Evaluate works on values that are cleared or left from an earlier condition of the
    // same event.
    if ((k >= 1 && k <= 4) || (k >= 11 && k <= 14)) {
      w.ItemChecks = c.ItemChecks;
      w.SkillChecks = c.SkillChecks;
      w.AttrChecks = c.AttrChecks;
    } else if (k == 5) {
      w.Worn = c.Worn;
    } else if (k == 6) {
      w.FromTime = c.FromTime;
      w.ToTime = c.ToTime;
    } else if (k == 7 || (k >= 15 && k <= 22) || k == 27 || k == 28 || k == 31 || k == 32) {
      w.Compare = c.Compare;
      w.SubKind = c.SubKind;
      w.Compare2 = c.Compare2;
      w.Value = c.Value;
      w.Mode = c.Mode;
      w.Value2 = c.Value2;
    } else if (k >= 23 && k <= 26) {
      w.AttrChecks = c.AttrChecks;
    }
    if (!Dul_Check || !Dul_Check->Evaluate())
      return false;
  }
  return true;
}

// The bytes go through uint8_t first, since a signed char of 128 or more would count as negative.
// Low 0x34 and high 0x12 give 0x1234, which is 4660.
uint16_t TDul_EventPack::WordOf(char low, char high) {
  return static_cast<uint16_t>(static_cast<uint8_t>(low) + 256 * static_cast<uint8_t>(high));
}

// Remembers whom the running event belongs to, for later results and retries. An empty source
// leaves the previous one in place. When both an NPC and an object are given, the id comes from
// the NPC; otherwise it is the object's Number.
void TDul_EventPack::SetSourceNpc(TDul_Source source) {
  if (!source.npc && source.object < 0)
    return;
  SourceNpc = source;
  if (source.npc)
    SourceNpcId = static_cast<int16_t>(source.npc->id);
  else if (Dul_objArray)
    SourceNpcId = static_cast<int16_t>(Dul_objArray->Item(source.object).Number);
}

int32_t TDul_EventPack::RandomPercent() { return Random(100); }
int32_t TDul_EventPack::RandomPermille() { return Random(1000); }

// In Encounter these maps only decide whether the worn item and the smoke count; the other
// encounter rules hold on any map.
bool TDul_EventPack::IsEncounterScene(int32_t m) {
  return m == 1000 || (m >= 1800 && m <= 1868) || m == 2000 || (m >= 2600 && m <= 2655) || m == 3000 ||
         (m >= 3600 && m <= 3647) || m == 4000 || (m >= 4700 && m <= 4750) || m == 5000 || m == 6000 || m == 7000 ||
         m == 8000 || (m >= 9000 && m <= 9099) || m == 9301 || m == 9302;
}

// Dropping both FWaitResult and Busy matters, because Happen turns every touch away while either
// is set.
void TDul_EventPack::CancelWait() {
  FWaitResult = false;
  EventEffects.clear();
  Busy = false;
}

// With the list empty, a refusal that arrives afterwards finds no remaining event to try in
// OnConfirmAnswer.
void TDul_EventPack::ClearTriggers() {
  ObjectEvents.clear();
  ObjectEventPos = 0;
  Fired = false;
  FWaitResult = false;
}

// Each effect index takes two bytes, low byte first. A count larger than the payload is cut to the
// whole pairs present: count 3 with 5 bytes stores two indices.
void TDul_EventPack::SetConfirmedEffects(int32_t count, const std::string &payload) {
  EventEffects.clear();
  for (int32_t i = 0; i < count && static_cast<size_t>(2 * i + 1) < payload.size(); ++i)
    EventEffects.push_back(WordOf(payload[static_cast<size_t>(2 * i)], payload[static_cast<size_t>(2 * i + 1)]));
}

// Tries the object's events in order and stops at the first that fires. The list and the position
// are kept in Dul_Event because an event sent to the server already counts as fired; if the server
// refuses it, OnConfirmAnswer goes on from the next position.
bool TDul_Object::RunEvents(TDul_Source source) const {
  if (!Dul_Event)
    return false;
  Dul_Event->ObjectEvents = Events;
  for (size_t j = 0; j < Dul_Event->ObjectEvents.size(); ++j) {
    Dul_Event->ObjectEventPos = static_cast<uint32_t>(j);
    if (Dul_Event->Happen1(Dul_Event->ObjectEvents[j], source) || Dul_Event->Fired)
      return true;
  }
  return false;
}

// Runs the encounter rules from the outright exclusions through distance, horse, worn item, smoke
// and chance to escort goods. Their order matters: an early pass skips the later rules, and only
// the refusals that go through missed() bring the next encounter closer.
bool TDul_EventPack::Encounter(int32_t i, const TDul_Object &object, TDul_Source source) {
  const Tzu_Man *own = OwnManOnMap();
  if (!own || !zu_Role)
    return false;
  const std::string account = Account();
  if (FireMerchantShape(own->GetShape())) {
    Log(Format("TDul_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", i, int32_t{object.objType},
               int32_t{own->GetShape()}, account.c_str()));
    return false;
  }
  if (IsEventExcludedRoleId(own->RoleId)) {
    Log(Format("TDul_EventPack.Happen(ID=%d)! account=%s", own->RoleId, account.c_str()));
    return false;
  }
  Tzu_Role &role = *zu_Role;
  // A refused encounter makes the next one come sooner.
  const auto missed = [&role] {
    // Going from 0 to 1 lowers the walking gate from 800 to 50. Any other value is kept, and above
    // 1 the distance gates are skipped altogether.
    if (role.EncounterMissed == 0)
      role.EncounterMissed = 1;
    return false;
  };
  const uint8_t e = role.EncounterMissed;
  // With an advanced life skill active one encounter in a hundred comes at
  // once, before any other rule.
  const SceneFeatureLinks &features = FeatureLinks();
  if (e == 0 && features.advancedSkillActive && features.advancedSkillActive() && RandomPercent() == 99) {
    const bool ran = object.RunEvents(source);
    if (ran)
      FromHunter = false;
    return ran;
  }
  if (e == 0 || e == 1) {
    // Out at sea the ship's steered distance gates (never on a ghost ship);
    // on land the walked distance.
    float *steered = features.shipEncounterDistance ? features.shipEncounterDistance() : nullptr;
    // The ship's gate is 800 even after a miss. Too short a distance is not a miss, so
    // EncounterMissed stays as it is.
    if (steered && features.sailing() && role.OnBoat != 0) {
      if (features.ownGhostShip() || *steered < 800.0f)
        return false;
      *steered = 0;
    } else {
      // With 0 misses noted, a walked distance of 799 is refused and 800 passes; after a miss 50
      // is enough. Passing the gate resets the distance even if a later rule refuses, so the next
      // attempt is measured from here.
      const float gate = e == 0 ? 800.0f : 50.0f;
      if (role.EncounterDistance < gate)
        return false;
      role.EncounterDistance = 0;
    }
  }
  const bool inTeam = own->Team != nullptr;
  const bool encounterMap = IsEncounterScene(own->Scene);
  if (own->Horse && role.HorseKind == 1)
    return missed();
  const uint8_t period = zu_SceneCtrl ? zu_SceneCtrl->Period : 0;
  // A lone role with this item in slot 3 meets nothing on encounter maps while the period is 0 to
  // 2.
  if (role.Worn[3].ItemId == 27068 && encounterMap && period <= 2 && !inTeam)
    return missed();
  if (role.GuardSmoke != 0 && encounterMap && !inTeam) {
    // Draws 0 to 5 of 0 to 999 pass, so six in a thousand. A pass runs the events at once, without
    // the object's chance, horse or goods rules.
    if (RandomPermille() <= 5)
      return object.RunEvents(source);
    return missed();
  }
  // The comparison is strict, so a Chance of 30 passes on draws 0 to 30, which is 31 in a hundred.
  // A Chance of 0 still passes on a draw of 0.
  if (object.Chance < RandomPercent())
    return missed();
  // Draws 51 to 99 refuse, 49 in a hundred; for kind 3 below it is 71 to 99, 29 in a hundred.
  // These return plain false, so they do not shorten the way to the next encounter.
  if (role.HorseKind == 2 && RandomPercent() > 50)
    return false;
  if (role.HorseKind == 3 && RandomPercent() > 70)
    return false;
  const uint16_t goods = role.GetActiveEscortGoods();
  const int32_t price = goods != 0 && ItemIndexOf(goods) != 0 ? ItemRecordOf(goods).price() : 0;
  // The result is the percentage of encounters dropped, falling as the price rises. A price of
  // 2500 gives 20, so draws 0 to 19 miss. No goods or no item record means price 0 and half are
  // dropped; a negative price or one above 4000 drops none.
  const int32_t guarded = price == 0      ? 50
                          : price < 0     ? 0
                          : price <= 1000 ? 40
                          : price <= 2000 ? 30
                          : price <= 3000 ? 20
                          : price <= 4000 ? 10
                                          : 0;
  if (guarded > RandomPercent())
    return missed();
  return object.RunEvents(source);
}

bool TDul_EventPack::Happen(int32_t i, Tzu_NPC *npc) {
  // Cleared ahead of every gate, because RunEvents also stops on Fired: a leftover true would end
  // the object's list after its first event.
  Fired = false;
  if (Busy || !Dul_objArray)
    return false;
  const std::string account = Account();
  if (FWaitResult) {
    Log(Format("TDul_EventPack.Happen(FWaitResult, ObjID=%d)! account=%s", i, account.c_str()));
    return false;
  }
  if (CloseFight) {
    Log(Format("TDul_EventPack.Happen(CloseFight, ObjID=%d)! account=%s", i, account.c_str()));
    return false;
  }
  if (zu_SceneCtrl && (zu_SceneCtrl->WaitingReady || zu_SceneCtrl->ChangePending)) {
    Log(Format("TDul_EventPack.Happen(ObjID=%d, SceChanging=%d, SendChangeScene=%d)! account=%s", i,
               static_cast<int32_t>(zu_SceneCtrl->WaitingReady), static_cast<int32_t>(zu_SceneCtrl->ChangePending),
               account.c_str()));
    return false;
  }
  const TDul_Object &object = Dul_objArray->Item(i);
  const int32_t type = object.objType;
  const int32_t effects = zu_SceneCtrl ? zu_SceneCtrl->EffectCount : 0;
  // Types 0 and 3 wait until the effect queue is empty; types 1 and 2 may add to a queue still
  // running.
  if (effects > 0 && (type == 0 || type == 3)) {
    Log(Format("TDul_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=%d)! account=%s", i, effects, type,
               account.c_str()));
    return false;
  }
  // The source without the NPC, used for type 3 even when one was passed in; the source id then
  // comes from the object's Number.
  const TDul_Source self{nullptr, i};
  const TDul_Source clicked = npc ? TDul_Source{npc, i} : self;
  const Tzu_Man *own = OwnManOnMap();
  bool answer = false;
  switch (type) {
  case 0:
    Log(Format("TDul_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", type, i, account.c_str()));
    answer = object.RunEvents(clicked);
    if (answer)
      FromHunter = false;
    return answer;
  case 1:
    Log(Format("TDul_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", type, i, account.c_str()));
    answer = Encounter(i, object, clicked);
    if (answer)
      FromHunter = false;
    return answer;
  case 2: {
    Log(Format("TDul_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", type, i, account.c_str()));
    const int32_t map = own ? own->Scene : 0;
    // On these maps the events run without the item count test below.
    if (map >= 17011 && map <= 17090) {
      Log(Format("TDul_EventPack.Happen(objType(1) = %d, ObjID=%d, zu_Mans.MyRole.NowMap=%d)! account=%s", type, i, map,
                 account.c_str()));
      return object.RunEvents(clicked);
    }
    // Both counts must exceed their limits: 390 items in all with 280 in the second count still
    // lets the events run.
    if (zu_Role && zu_Role->CountAllItems() > 385 && zu_Role->CountItemsWithoutBag5() > 285) {
      // The line is queued once, however often the NPC is touched.
      const std::string full = "身上物品已满";
      if (SceneLinks().queueSystemLineOnce)
        SceneLinks().queueSystemLineOnce(full);
      return false;
    }
    Log(Format("TDul_EventPack.Happen(objType(2) = %d, ObjID=%d)! account=%s", type, i, account.c_str()));
    answer = object.RunEvents(clicked);
    if (answer)
      FromHunter = false;
    return answer;
  }
  case 3:
    Log(Format("TDul_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", type, i, account.c_str()));
    if (own && FireMerchantShape(own->GetShape())) {
      Log(Format("TDul_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", i, type,
                 static_cast<int32_t>(own->GetShape()), account.c_str()));
      return false;
    }
    answer = object.RunEvents(self);
    // Set only once an event has fired, so a hunter whose events all fail leaves the flag as the
    // last fired event set it.
    if (answer)
      FromHunter = true;
    return answer;
  default:
    return false;
  }
}

namespace {

// A battle effect that the battle controller cannot start for lack of
// memory.
bool BattleWithoutMemory(const TDul_EventPack &pack, int32_t f) {
  // The index is tested before the table is read, and memory is asked about only for kind 2. If no
  // memory test is linked, the battle counts as startable.
  return f >= 0 && f < pack.EffectTable.Count && pack.EffectTable.Item(f).Kind == 2 && BattleLinks().memoryNotEnough &&
         BattleLinks().memoryNotEnough(false);
}

} // namespace

// Confirmation takes precedence over a pending result. On the confirmation path Busy and
// AwaitingServer stay set after Sent, and OnConfirmAnswer releases them.
TDul_EventPack::THandOver TDul_EventPack::HandOverToServer(int32_t e, const TDul_Event &event, bool logged) {
  const std::string account = logged ? Account() : std::string();
  if (NeedsConfirm) {
    EventEffects = event.Effects;
    Busy = true;
    AwaitingServer = true;
    WaitSince = zu_NowTime;
    if (zu_MsgSender)
      zu_MsgSender->SendDialogOpened(5);
    // Every battle effect is tested before the report goes out, so a refusal only has to undo the
    // flags and close the dialogue state opened above.
    for (int32_t f : EventEffects)
      if (BattleWithoutMemory(*this, f)) {
        Busy = false;
        AwaitingServer = false;
        WaitSince = zu_NowTime;
        if (zu_MsgSender)
          zu_MsgSender->SendDialogClosed(5);
        return THandOver::Refused;
      }
    // The confirmation carries no value of its own.
    if (zu_MsgSender)
      zu_MsgSender->SendEventReport(e, 0, EventConditions, EventEffects);
    return THandOver::Sent;
  }
  // Happen turns touches away in this state, so events get here by other ways, such as RunEventFor
  // after a battle. Each effect is sent as its own step, not as one list.
  if (FWaitResult) {
    EventEffects = event.Effects;
    for (int32_t f : EventEffects) {
      if (BattleWithoutMemory(*this, f)) {
        if (logged)
          Log(Format("TDul_EventPack.Happen1(FWaitResult: RO.MemoryNotEnough())!　account=%s", account.c_str()));
        return THandOver::Refused;
      }
      if (zu_MsgSender)
        zu_MsgSender->SendEventStep(e, f);
    }
    return THandOver::Sent;
  }
  return THandOver::Kept;
}

bool TDul_EventPack::QueueEffects(int32_t e, const TDul_Event &event, TDul_Source s, bool onBehalf, bool logged) {
  for (int32_t f : event.Effects) {
    // A bad index is skipped, not refused: effects 5, 9999 and 7 queue 5 and 7, if both are
    // loaded, and the call still succeeds.
    if (!zu_SceneCtrl || f < 0 || f >= EffectTable.Count)
      continue;
    if (BattleWithoutMemory(*this, f)) {
      // The effects queued before it stay queued.
      if (logged)
        Log(Format("TDul_EventPack.Happen1(RO.MemoryNotEnough())!　account=%s", Account().c_str()));
      return false;
    }
    const TDul_Effect &effect = EffectTable.Item(f);
    if (onBehalf && effect.Kind == 27 && effect.Value2 == 35) {
      const Tzu_Man *own = OwnManOnMap();
      if (!own || !FireMerchantShape(own->GetShape())) {
        PrintSystemLine("你不是商人", 0);
        return false;
      }
    }
    // The queue gets a full copy marked with the event, so overwriting the tables with another
    // script does not change effects already queued.
    zu_SceneCtrl->AddEffect(s.npc)->AssignFrom(effect, e);
  }
  return true;
}

// Tries one event of an object's list. True means that its effects were queued or handed to the
// server, so Fired can be set before the server has answered.
bool TDul_EventPack::Happen1(int32_t e, TDul_Source s) {
  const std::string account = Account();
  if (!ValidEvent(e)) {
    Log(Format("TDul_EventPack.Happen1(EventID=%d)! account=%s", e, account.c_str()));
    return false;
  }
  const TDul_Event &event = EventTable.Item(e);
  if (!event.Status) {
    Log(Format("TDul_EventPack.Happen1(Dul_Event.EventTable.Items[%d].Status=关)! account=%s", e, account.c_str()));
    return false;
  }
  // Must come before the condition check, which sets the flag again when the event has conditions.
  NeedsConfirm = false;
  if (!CheckEventConditions(e))
    return false;
  EventEffects.clear();
  SetSourceNpc(s);
  const THandOver handed = HandOverToServer(e, event, true);
  if (handed == THandOver::Refused || (handed == THandOver::Kept && !QueueEffects(e, event, s, false, true)))
    return false;
  Fired = true;
  return true;
}

// Unlike Happen1 this leaves Fired alone, and it passes onBehalf so that the merchants' command is
// checked.
bool TDul_EventPack::RunEventFor(int32_t e, TDul_Source s) {
  if (!ValidEvent(e))
    return false;
  const TDul_Event &event = EventTable.Item(e);
  if (!CheckEventConditions(e))
    return false;
  EventEffects.clear();
  SetSourceNpc(s);
  const THandOver handed = HandOverToServer(e, event, false);
  if (handed != THandOver::Kept)
    return handed == THandOver::Sent;
  return QueueEffects(e, event, s, true, false);
}

void TDul_EventPack::HappenByNumber(const std::string &text) {
  const int32_t ownId = StageSession() ? StageSession()->ownRoleId : 0;
  if (!GameMasterFlag || !IsEventExcludedRoleId(ownId))
    return;
  // Text that is not a number becomes -1, which ValidEvent rejects.
  const int32_t e = StrToIntDef(Trim(text), -1);
  if (!ValidEvent(e))
    return;
  EventEffects.clear();
  // The first NPC of the scene is the source.
  const TDul_Source s{zu_NPCManager ? zu_NPCManager->Get(0) : nullptr, -1};
  const TDul_Event &event = EventTable.Item(e);
  if (HandOverToServer(e, event, false) == THandOver::Kept)
    QueueEffects(e, event, s, false, false);
}

// Result 0 runs the lose event and 1 the win event; any other result, or an event of -1, runs
// nothing. The source is the one SetSourceNpc last stored.
void TDul_EventPack::FireWarResult(int32_t result, int32_t effectIndex) {
  if (effectIndex < 0 || effectIndex >= TDul_EffectTable::kCapacity)
    return;
  const TDul_War &war = EffectTable.Item(effectIndex).War;
  if (result == 0 && war.LoseEvent != -1)
    RunEventFor(war.LoseEvent, SourceNpc);
  else if (result == 1 && war.WinEvent != -1)
    RunEventFor(war.WinEvent, SourceNpc);
}

// The payload is the event index in four bytes, low byte first, then two bytes per confirmed
// effect. The bytes 2A 01 00 00 07 00 0C 00 mean event 298 with effects 7 and 12.
void TDul_EventPack::OnConfirmAnswer(const std::string &payload) {
  // An empty answer is a refusal with the value 0.
  uint32_t e = 0;
  if (!payload.empty()) {
    // One to three bytes cannot hold the index, so the answer is ignored and the waiting state
    // stays.
    if (payload.size() < 4)
      return;
    e = static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8 |
        static_cast<uint8_t>(payload[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(payload[3])) << 24;
    // A negative value is none the server gives: nothing changes.
    if (e & 0x80000000u)
      return;
  }
  // An index above 65535 ends the wait without queuing effects or trying the object's other
  // events.
  if (e > 65535) {
    Busy = false;
    AwaitingServer = false;
    return;
  }
  AwaitingServer = false;
  // An odd trailing byte belongs to no effect index.
  const std::string list = payload.size() > 4 ? payload.substr(4) : std::string();
  const int32_t n = static_cast<int32_t>(list.size() / 2);
  if (n == 0) {
    // Refused: the object's remaining events are tried in turn, until one
    // fires; when none does, the empty list is confirmed as it stands (the
    // dialogue state is closed a second time).
    Busy = false;
    if (zu_MsgSender)
      zu_MsgSender->SendDialogClosed(5);
    const std::vector<int32_t> events = ObjectEvents;
    for (size_t j = ObjectEventPos + 1; j < events.size(); ++j) {
      // Stored before the attempt so that another refusal resumes after this event. With events
      // 10, 11 and 12 and 10 refused, 11 is tried at position 1; if the server refuses that too,
      // 12 follows.
      ObjectEventPos = static_cast<uint32_t>(j);
      // The refused event left this true when it was sent, which would pass for a success of the
      // next one.
      Fired = false;
      Happen1(events[j], SourceNpc);
      // Returning here keeps Busy as the new event set it; going on would clear it while that
      // event may still await its answer.
      if (Fired)
        return;
    }
  }
  // The list has to be in EventEffects before the scene controller is called, as that call passes
  // only the event index.
  SetConfirmedEffects(n, list);
  if (zu_SceneCtrl)
    zu_SceneCtrl->QueueServerEffects(static_cast<int32_t>(e));
  Busy = false;
  if (zu_MsgSender)
    zu_MsgSender->SendDialogClosed(5);
}

} // namespace zu
