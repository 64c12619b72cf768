// The NPC manager: loading a scene's NPCs from its event pack, the slot
// table, and who is shown by the scene's rules and the game clock.
#include "world/npcs/zu_npc.h"
#include "base/code_sets.h"
#include "world/npcs/npc_events.h"
#include "world/npcs/npc_links.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "data/tfilelog.h"
#include "res/tmainrole.h"
#include "world/map/zu_mapctrl.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/zu_worldlinks.h"

namespace zu {

NpcEventHooks &NpcEvents() {
  static NpcEventHooks events;
  return events;
}

NpcLinkHooks &NpcLinks() {
  static NpcLinkHooks links;
  return links;
}

std::unique_ptr<Tzu_NPCManager> zu_NPCManager;

namespace {

// The module's state: two event flags cleared with every new manager, and
// the ids of the event NPCs of scenes 17216..17235 by their number.
bool EventNpcFlag = false;
bool EventNpcFlag2 = false;
std::array<uint16_t, 16> EventNpcIds{};

// The contest statues (NPC 41288) show who holds each contested place: on
// scene 2800 numbers 38, 39 and 36 follow the stage controller's three
// contest states, and on the four capitals numbers 13, 14 and 37 the ranking
// union's state, which then remembers where the statue stands and its look.
void ApplyContestLook(Tzu_NPC &n, int32_t scene) {
  if (n.id != 41288)
    return;
  struct Place {
    uint16_t number;
    uint16_t held1, held2;
  };
  static constexpr Place kPlaces[] = {{38, 41385, 41388}, {39, 41386, 41389}, {36, 41387, 41390}};
  const std::optional<std::array<uint8_t, 3>> contests =
      WorldLinks().contestStates ? WorldLinks().contestStates() : std::nullopt;
  if (scene == 2800 && contests) {
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
      const uint8_t state = contests->at(i);
      if (n.Number == kPlaces[i].number && (state == 1 || state == 2))
        n.Look = state == 1 ? kPlaces[i].held1 : kPlaces[i].held2;
    }
  }
  if (OneOf(scene, {1300, 2800, 3300, 8100}) && OneOf(n.Number, {13, 14, 37}) && zu_RankUnion &&
      (zu_RankUnion->state == 1 || zu_RankUnion->state == 2)) {
    n.Look = zu_RankUnion->state == 1 ? 41387 : 41390;
    zu_RankUnion->statueX = n.X;
    zu_RankUnion->statueY = n.Y;
    zu_RankUnion->lastBannerPicture = n.Look;
  }
}

int32_t Scene() { return WorldSceneNumber(); }
int32_t Period() { return WorldGamePeriod(); }
int32_t Quarter() {
  const std::optional<WorldSceneFacts> s = WorldScene();
  return s ? s->quarter : 0;
}

bool HuntShown() { return NpcEvents().huntShown && NpcEvents().huntShown(); }
int32_t EventStage() { return NpcEvents().eventStage ? NpcEvents().eventStage() : 0; }

// The towns where the travelling NPCs stand where the server placed them.
bool TravellerTown(int32_t s) {
  return (s >= 1000 && s <= 9000 && s % 1000 == 0) || OneOf(s, {9151, 9350, 9351, 9352});
}

// The period p lies in the NPC's appearance window; a window that starts
// and ends in the same period (or has no bound) holds every period.
bool InWindow(const Tzu_NPC &n, int32_t p) {
  const int32_t s = n.WindowStart[3], e = n.WindowEnd[3];
  if (s > 11 || e > 11 || s == e)
    return true;
  if (s < e)
    return p >= s && p <= e;
  return p >= s || p <= e; // wraps past period 11
}

// Whether a time rule names this NPC, and if so whether it is shown in
// period p and quarter q. Rules 5 to 7; the quarter rules only when asked.
bool TimeRule(const Tzu_NPC &n, int32_t s, int32_t p, int32_t q, bool withQuarter, bool &shown) {
  const int32_t id = n.id, num = n.Number;
  if (withQuarter) {
    if (s == 3313 && id == 38536)
      return shown = p == 0 && InRange(q, 1, 3), true;
    if (s == 9113 && id == 22085)
      return shown = p == 0 && q == 0, true;
    if (s == 3324 && id == 23005)
      return shown = p == 8 && q == 3, true;
  }
  if (s == 2822 && (num == 5 || num == 6))
    return shown = p == 10 || p == 11, true;
  if (s == 5000 && InRange(num, 141, 144))
    return shown = p == 0, true;
  if ((s == 5000 && num == 145) || (s == 6000 && num == 144) || (s == 3000 && num == 115))
    return shown = !InRange(p, 2, 9), true;
  if (s == 15 && id == 26049)
    return shown = p == 8, true;
  if ((s == 2402 && OneOf(num, {16, 17, 21})) || (s == 4000 && num == 124) || OneOf(id, {13009, 15013, 22026, 30024}))
    return shown = InWindow(n, p), true;
  if (InRange(id, 39001, 39008) || InRange(id, 39010, 39019) || id == 39029 || id == 39030)
    return shown = p != 0, true;
  return false;
}

} // namespace

// ---- the NPC ----

Tzu_NPC::Tzu_NPC() { Wait = 2600 + Random(600); }

Tzu_NPC::~Tzu_NPC() {
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
  WorldForgetObject(this);
}

void Tzu_NPC::StopWalking() {
  TargetX = WalkStartX = X;
  TargetY = WalkStartY = Y;
  FrameTime = zu_NowTime;
  AnimState = 0;
}

void Tzu_NPC::SetShown(uint8_t value) {
  if (value != 0 && Shown == 0) {
    FrameTime = StopTime = zu_NowTime;
  } else if (value == 0 && Shown != 0) {
    StopWalking();
  }
  Shown = value != 0 ? 1 : 0;
  ApplyScene8000Rule();
}

void Tzu_NPC::ApplyScene8000Rule() {
  if (Scene() == 8000 && (id == 39003 || id == 39007))
    Shown = 0;
}

bool Tzu_NPC::IsHiddenByRule() {
  const int32_t s = Scene();
  if (s == 2807 && id == 38708)
    return Shown = 0, true;
  // The event NPCs show exactly while the command menu's flag of each is set.
  if (OneOf(id, {38414, 60913, 60916, 60935, 60967, 60983})) {
    if (NpcEvents().npcEventFlag && NpcEvents().npcEventFlag(id))
      return false;
    return Shown = 0, true;
  }
  // NPCs 56660..56665 would show while the bar's counter of their place
  // number is not 0, and NPC 60375 would stand at its event city's place;
  // the two 24-entry place tables are not defined, so these NPCs are left
  // out and stay hidden.
  if (InRange(id, 56660, 56665) || id == 60375)
    return Shown = 0, true;
  if (InRange(id, 55001, 55004) || InRange(id, 60028, 60063))
    return Shown = 0, true;
  if (InRange(id, 59005, 59010)) {
    const bool flagged = zu_PlayerManager && zu_PlayerManager->eventNpcFlags.at(static_cast<size_t>(id - 59004)) != 0;
    return flagged ? false : (Shown = 0, true);
  }
  if ((InRange(id, 59000, 59024) || id == 60234 || id == 60235) && TravellerTown(s))
    return PlaceTraveller() ? false : (Shown = 0, true);
  if (id == 60007 && !HuntShown()) {
    if ((s == 1300 && HomeX == 320 && HomeY == 400) || (s == 2800 && HomeX == 540 && HomeY == 1420) ||
        (s == 3300 && HomeX == 1000 && HomeY == 480) || (s == 8100 && HomeX == 920 && HomeY == 400))
      return Shown = 0, true;
  }
  if (id == 60862 && !(HuntShown() && s == 3300 && EventStage() == 1))
    return Shown = 0, true;
  return false;
}

bool Tzu_NPC::PlaceTraveller() {
  if (!zu_PlayerManager)
    return false;
  const Tzu_PlayerManager::TEventNpcRow *row = nullptr;
  if (InRange(id, 59000, 59004))
    row = &zu_PlayerManager->eventNpcRows.at(static_cast<size_t>(id - 59000));
  else if (InRange(id, 59011, 59024))
    row = &zu_PlayerManager->eventNpcRows.at(static_cast<size_t>(id - 59006));
  else if (id == 60234 || id == 60235)
    row = &zu_PlayerManager->extraNpcRows.at(static_cast<size_t>(id - 60234));
  if (!row || row->npcId != id || row->scene != Scene())
    return false;
  X = HomeX = WalkStartX = TargetX = row->x;
  Y = HomeY = WalkStartY = TargetY = row->y;
  return true;
}

void Tzu_NPC::EvaluateShown() {
  const int32_t s = Scene(), p = Period(), q = Quarter();
  Shown = 1;
  IsHiddenByRule();
  // 2. The night watchman of the four towns.
  if (id == 56483 && OneOf(s, {3000, 5000, 6000, 8000})) {
    Shown = Shown && (p == 0 || p == 1) ? 1 : 0;
    return;
  }
  // 3. NPCs some scenes never show.
  if ((s == 8000 && (id == 39003 || id == 39007)) || (OneOf(s, {1304, 3301, 8101, 10702}) && id == 39035) ||
      (s == 2801 && id == 39003))
    Shown = 0;
  // 4. The contest helpers of scene 2806 follow the control bar's event
  // stage: each listed (id, number) shows in one stage, the others never.
  if (s == 2806 && InRange(id, 41269, 41275)) {
    static constexpr std::array<int32_t, 7> kNumbers{6, 9, 7, 10, 11, 12, 8};
    const size_t k = static_cast<size_t>(id - 41269);
    if (Number != kNumbers[k] || EventStage() != static_cast<int32_t>(k) + 1)
      Shown = 0;
  }
  // 5.-7. The time rules.
  bool timeShown = true;
  if (TimeRule(*this, s, p, q, true, timeShown) && !timeShown)
    Shown = 0;
}

bool Tzu_NPC::ApplyPeriodRules(int32_t period, bool withQuarterRules) {
  bool shown = true;
  if (!TimeRule(*this, Scene(), period, Quarter(), withQuarterRules, shown))
    return false;
  SetShown(shown ? 1 : 0);
  return true;
}

// ---- the manager ----

Tzu_NPCManager::Tzu_NPCManager() {
  EventNpcFlag = false;
  EventNpcFlag2 = false;
}

Tzu_NPCManager::~Tzu_NPCManager() { Clear(); }

Tzu_NPC *Tzu_NPCManager::Get(int32_t index) const {
  if (index < 0 || index >= UsedCount)
    return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

void Tzu_NPCManager::Clear() {
  for (int32_t i = 0; i < UsedCount; ++i)
    Slots[static_cast<size_t>(i)].reset();
  UsedCount = 0;
  LiveCount = 0;
  Reserved = 0;
}

bool Tzu_NPCManager::IsExcluded(int32_t id) const {
  const int32_t s = Scene();
  return (id == 58021 && s == 3501 && Period() != 0) || (id == 60441 && s == 8206);
}

int32_t Tzu_NPCManager::AddNpc(uint16_t number, int32_t id, const std::string &name) {
  if (IsExcluded(id))
    return -1;
  int32_t index = UsedCount;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (!Slots[static_cast<size_t>(i)]) {
      index = i;
      break;
    }
  if (index >= kSlots) {
    // A full table refuses more NPCs rather than growing.
    WriteErrorLog(Format("Tzu_NPCManager.AddNpc(full)! id=%d", id));
    return -1;
  }
  auto npc = std::make_unique<Tzu_NPC>();
  npc->Number = number;
  npc->id = id;
  npc->Name = name;
  int tableIndex = 0;
  if (id >= 0 && id <= 65535 && FindNpcIndex(static_cast<uint16_t>(id), tableIndex) && zu_NpcTable) {
    const NpcTableRecord &r = zu_NpcTable->records.at(static_cast<size_t>(tableIndex));
    // A record whose figure no figure package holds is damaged (or names a
    // package that is missing): the NPC would walk the map invisible.
    if (!NpcRecordFigureHeld(tableIndex, "the NPC is left out"))
      return -1;
    npc->Look = r.figure();
    npc->Portrait = r.portrait();
    npc->Kind = r.kind();
    npc->NameColour = r.nameColour();
  } else if (zu_NpcTable && zu_NpcTable->count > 0 && id >= 0 && id <= 65535) {
    // An NPC the tables do not hold shows without its figure: a table cut
    // at a record boundary reads whole, so its missing NPCs are named here,
    // each once.
    static std::vector<bool> npcNamedMissing(65536);
    if (!npcNamedMissing[static_cast<std::size_t>(id)]) {
      npcNamedMissing[static_cast<std::size_t>(id)] = true;
      WriteErrorLog(Format("NPC %d is not in Dat\\Npc3.Dat or Dat\\Npc4.Dat: it shows without its figure", id));
    }
  }
  npc->SecondLook = npc->Look;
  npc->FrameTime = npc->StopTime = zu_NowTime;
  Slots[static_cast<size_t>(index)] = std::move(npc);
  ++LiveCount;
  if (index >= UsedCount)
    UsedCount = index + 1;
  return index;
}

int32_t Tzu_NPCManager::IdOfNumber(uint16_t number) const {
  const Tzu_NPC *n = FindByNumber(number);
  return n ? n->id : -1;
}

Tzu_NPC *Tzu_NPCManager::FindByNumber(uint16_t number) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_NPC *n = Slots[static_cast<size_t>(i)].get(); n && n->Number == number)
      return n;
  return nullptr;
}

Tzu_NPC *Tzu_NPCManager::FindById(int32_t id) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_NPC *n = Slots[static_cast<size_t>(i)].get(); n && n->id == id)
      return n;
  return nullptr;
}

std::unique_ptr<Tzu_NPC> Tzu_NPCManager::RemoveAt(int32_t index) {
  if (index < 0 || index >= UsedCount)
    return nullptr;
  std::unique_ptr<Tzu_NPC> removed = std::move(Slots[static_cast<size_t>(index)]);
  Slots[static_cast<size_t>(index)] = std::move(Slots[static_cast<size_t>(UsedCount - 1)]);
  --UsedCount;
  if (removed)
    --LiveCount;
  return removed;
}

void Tzu_NPCManager::RefreshVisibility() {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_NPC *n = Get(i))
      n->EvaluateShown();
}

void Tzu_NPCManager::OnPeriodChange(int32_t period) {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8)
    return;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_NPC *n = Get(i);
    if (!n)
      continue;
    if (n->id == 56483) {
      n->SetShown(period == 0 ? 1 : 0);
      continue;
    }
    if (InRange(n->id, 39001, 39008) || InRange(n->id, 39010, 39019) || n->id == 39029 || n->id == 39030) {
      if (period == 0)
        n->SetShown(0);
      else if (period == 1)
        n->SetShown(1);
      continue;
    }
    n->ApplyPeriodRules(period, false);
  }
}

void Tzu_NPCManager::OnQuarterChange() {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8)
    return;
  const int32_t s = Scene(), p = Period(), q = Quarter();
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_NPC *n = Get(i);
    if (!n)
      continue;
    if (s == 3501 && n->id == 58021)
      n->SetShown(p == 0 && q == 0 ? 1 : 0);
    else if ((s == 3313 && n->id == 38536) || (s == 3324 && n->id == 23005) || (s == 9113 && n->id == 22085))
      n->ApplyPeriodRules(p, true);
  }
}

bool Tzu_NPCManager::CreateFromEntry(const RDul_NpcEntry &e) {
  // The list comes from the map's data: a name longer than its 20 bytes is
  // cut there.
  const std::string name = e.Name.substr(0, 20);
  const int32_t index = AddNpc(e.Slot, e.Number, name);
  Tzu_NPC *n = Get(index);
  if (!n)
    return false;
  const int32_t kind = WorldSceneKind();
  const int32_t c = kind == 1 ? 20 : 48;
  const auto cell = [c](int32_t v) {
    // Cells far outside any map would overflow the pixel position.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(v) * c, -100000, 1000000));
  };
  n->X = n->WalkStartX = n->HomeX = n->TargetX = cell(e.X);
  n->Y = n->WalkStartY = n->HomeY = n->TargetY = cell(e.Y);
  n->SecondX = cell(e.X2);
  n->SecondY = cell(e.Y2);
  n->Facing = e.Style <= 7 ? e.Style : 4;
  n->WalkMode = e.Style2 <= 5 ? e.Style2 : 0;
  n->WindowStart = e.Window1;
  n->WindowEnd = e.Window2;
  const int32_t s = Scene();
  // 3. Renamed NPCs.
  // On scene 8000 a special-event switch of the game window renames the two
  // NPCs too; nothing says what sets that switch, so those renames are left
  // out.
  if (s == 8206 && n->id == 39003)
    n->Name = "对对碰特使";
  else if (s == 8206 && n->id == 39007)
    n->Name = "兑换商人";
  // 4. NPCs 56660..56665 would take the number of the fixed place they
  // stand on; the 24 places are not defined, so this step is left out.
  n->EvaluateShown();
  ChatterIndex = 0;
  // 6. Chatter: ten event texts from the record's first text id. Ids that
  // would run past the 32-bit range are refused.
  const int32_t t = e.TalkValues[0];
  if (t > 0 && t <= INT32_MAX - 9) {
    n->ChatterTextId = t;
    if (std::optional<std::string> text = NpcLinks().packText ? NpcLinks().packText(t) : std::nullopt) {
      n->ChatterText = std::move(*text);
      for (int32_t k = 0; k < 10; ++k)
        n->ChatterLines[static_cast<size_t>(k)] = NpcLinks().packText(t + k).value_or(std::string());
    }
    n->ChatterTime = zu_NowTime;
  } else if (t != 0) {
    WriteErrorLog(Format("Tzu_NPCManager.LoadSceneNpcs(chatter=%d)! number=%d", t, static_cast<int32_t>(e.Slot)));
  }
  // 7. The event NPCs of scenes 17216..17235 keep their id by number.
  if (InRange(s, 17216, 17235)) {
    const int32_t num = n->id == 60777   ? (EventNpcFlag ? 2 : 1)
                        : n->id == 60778 ? 3
                        : n->id == 60779 ? 4
                        : n->id == 60780 ? (EventNpcFlag ? 6 : 5)
                        : n->id == 60781 ? (EventNpcFlag ? 8 : 7)
                                         : 0;
    if (num != 0) {
      EventNpcIds.at(static_cast<size_t>(num)) = static_cast<uint16_t>(n->id);
      if (!NpcEvents().eventEntry || NpcEvents().eventEntry(static_cast<size_t>(num)) == 0)
        n->SetShown(0);
    }
  }
  // 8. The contest statues.
  ApplyContestLook(*n, s);
  // 9. The ghost hunt dresses the NPCs as ghosts.
  if (NpcEvents().ghostHuntActive && NpcEvents().ghostHuntActive() && !InRange(n->id, 55001, 55004) &&
      !InRange(n->SecondLook, 41000, 41999))
    n->SecondLook = static_cast<uint16_t>(10664 + Random(4));
  return true;
}

void Tzu_NPCManager::LoadSceneNpcs() {
  const int32_t kind = WorldSceneKind();
  if (kind != 0 && kind != 1)
    return;
  const int32_t s = Scene();
  if (InRange(s, 17216, 17235))
    EventNpcIds.fill(0);
  const std::optional<NpcPackLists> pack = NpcLinks().packLists ? NpcLinks().packLists() : std::nullopt;
  if (!pack || !pack->NpcList)
    return;
  // The list's count comes from the map's data: at most the list's 801
  // records are read.
  int32_t count = pack->NpcCount;
  const int32_t limit = std::min<int32_t>(kPackRecords, static_cast<int32_t>(pack->NpcList->size()));
  if (count < 0 || count > limit) {
    WriteErrorLog(Format("Tzu_NPCManager.LoadSceneNpcs(count=%d)! scene=%d", count, s));
    count = std::clamp(count, 0, limit);
  }
  for (int32_t i = 0; i < count; ++i)
    CreateFromEntry((*pack->NpcList)[static_cast<size_t>(i)]);
  // 10. The event NPCs of scenes 15195 and 15462..15468 start at shuffled
  // places.
  if (NpcEvents().shuffleNpcPositions && s == 15195)
    NpcEvents().shuffleNpcPositions(2);
  else if (NpcEvents().shuffleNpcPositions && InRange(s, 15462, 15468))
    NpcEvents().shuffleNpcPositions(1);
}

void Tzu_NPCManager::AddFromEventPack(int32_t index) {
  const std::optional<NpcPackLists> pack = NpcLinks().packLists ? NpcLinks().packLists() : std::nullopt;
  if (!pack || !pack->NpcList || index < 0 || index >= kPackRecords ||
      index >= static_cast<int32_t>(pack->NpcList->size()))
    return;
  CreateFromEntry((*pack->NpcList)[static_cast<size_t>(index)]);
}

void Tzu_NPCManager::UpdateAll() {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8)
    return;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_NPC *n = Get(i);
    if (!n)
      continue;
    // A failing NPC keeps its state; the others go on.
    try {
      n->Update();
    } catch (const std::exception &e) {
      WriteErrorLog(Format("Tzu_NPCManager.UpdateAll(id=%d): %s", n->id, e.what()));
    }
  }
}

void Tzu_NPCManager::AddVisibleToDrawList(int32_t ox, int32_t oy) {
  const int32_t kind = WorldSceneKind();
  if ((kind != 0 && kind != 1) || !zu_MapCtrl)
    return;
  const int32_t s = Scene();
  const int32_t left = kind == 0 ? ox - 45 : ox - 60;
  const int32_t right = kind == 0 ? ox + 845 : ox + 860;
  const int32_t bottom = kind == 0 ? oy + 630 : oy + 660;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_NPC *n = Get(i);
    if (!n || n->Shown == 0)
      continue;
    if (s == 2801 && n->id == 17019 && Period() != 6)
      continue;
    // NPC 60457 of scene 2496 shows for three seconds in every 63 counted
    // from the control bar's event stamp.
    if (s == 2496 && n->id == 60457) {
      uint32_t *stamp = NpcEvents().eventStamp ? NpcEvents().eventStamp() : nullptr;
      if (!stamp)
        continue;
      const uint32_t since = TicksBetween(*stamp, zu_NowTime);
      if (since > 63000) {
        *stamp = zu_NowTime;
        SystemNote("隐匿...");
        continue;
      }
      if (since < 60000)
        continue;
    }
    if (n->X >= left && n->X <= right && n->Y >= oy && n->Y <= bottom)
      zu_MapCtrl->AddToDrawList(n, 0, n->X, n->Y);
  }
}

} // namespace zu
