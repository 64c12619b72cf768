#include "scene/zu_world_rest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "data/zu_effect.h"
#include "res/scene_clip.h"
#include "res/tselmem8bit.h"
#include "scene/scene_tables.h"
#include "scene/tdul_draw.h"
#include "scene/telmhandle.h"
#include "scene/tparticlesystem.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/map/thob_gushitem.h"
#include "world/map/tty_airlight.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_emote.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr TRect kScreen{0, 0, 800, 600};

uint64_t WorldRestPair(int32_t a, int32_t b) {
  return static_cast<uint32_t>(a) | uint64_t{static_cast<uint32_t>(b)} << 32;
}

// Near enough to the view for its picture, name or marks to reach into it.
bool NearView(int32_t x, int32_t y) {
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  return x >= vx - 400 && x < vx + 1200 && y >= vy - 300 && y < vy + 900;
}

// A figure whose every drawn piece follows its place, pose and frame, its
// speech bubble and its emote's frame: no effect, icon, mark, pet or horse,
// whose looks run on the clock as they are drawn. Its followers (an escort
// cart, a mercenary, a companion) are pieces of their own.
bool ManRests(const Tzu_Man &m) {
  const uint8_t s = m.State();
  const bool stateIcon = !(s <= 1 || (s >= 7 && s <= 10) || s == 12 || s == 14);
  if (stateIcon || (m.Anim != 0 && m.Anim != 1) || m.FightIconShown || m.FaceIconShown || m.FaceIconPending ||
      m.SkillEffectOn || m.SkillLeapOn || m.LiftActive || m.EffectBits || m.EffectRunning || m.AuraOn || m.HeadIconOn ||
      m.StallFlags || m.Riding || m.VehicleNo || m.InVehicle || m.AppearDelay || m.ActionPose || m.Pet || m.Horse ||
      ManWearsSpecialLook(m))
    return false;
  if (m.IsOwn() && zu_Role && zu_Role->SpritesShown != 0)
    return false;
  if (m.Player && m.Player->eventCamp >= 4 && m.Player->eventCamp <= 10)
    return false;
  return true;
}

// A crown, a holder's badge or the union head's mark over the figure: their
// frames are the figure manager's counters, which the look then follows.
bool ManWearsHolderMarks(const Tzu_Man &m) {
  if (const Tzu_PlayerManager *pm = zu_PlayerManager.get(); pm && m.RoleId != 0)
    if (pm->IsTitleHolder(m.RoleId) || pm->IsEffectHolder(m.RoleId) ||
        std::find(pm->markedRoles.begin(), pm->markedRoles.end(), m.RoleId) != pm->markedRoles.end())
      return true;
  return zu_RankUnion && zu_RankUnion->headId > 0 && zu_RankUnion->headId == m.RoleId;
}

} // namespace

namespace {
// The last composition drew an animated element of a scene.
bool gAnimatedElementsShown = false;
} // namespace

bool WorldScreenQuiet() {
  if (!zu_SceneCtrl || !zu_MapCtrl || gAnimatedElementsShown)
    return false;
  const int32_t kind = zu_SceneCtrl->Kind;
  if ((kind != skMap16 && kind != skScene20) || CartViewActive() || ShipViewActive())
    return false;
  if (EffectManager && EffectManager->Count() > 0)
    return false;
  for (const TW_WeatherManager *w : {W_WeatherManager.get(), W_PieceWeatherManager.get()})
    if (w && !w->Particles.empty())
      return false;
  if (ParticleSystem && ParticleSystem->ParticleCount > 0)
    return false;
  if ((ty_AirLightManager && ty_AirLightManager->UsedCount > 0) || (Hob_GushItemMrg && Hob_GushItemMrg->UsedCount > 0))
    return false;
  if (FeatureLinks().projectilesInFlight && FeatureLinks().projectilesInFlight())
    return false;
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  if (map.ShowRunning || map.BannerRequested || map.FinalePhase || map.ClosingPhase || map.DraggedGroundItem)
    return false;
  for (const TFireworkSlot &f : map.Fireworks)
    if (f.Kind != 0)
      return false;
  // What the last drawing listed: the ground's parts, figures, NPCs,
  // hunters, ground items and the dead's bones only.
  for (int32_t i = 0; i < map.EntryCount(); ++i) {
    const TDrawClass c = map.Entry(i).Class;
    if (c != TDrawClass::Element && c != TDrawClass::Man && c != TDrawClass::Npc && c != TDrawClass::Hunter &&
        c != TDrawClass::Car && c != TDrawClass::GroundItem && c != TDrawClass::Body)
      return false;
  }
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && NearView(m->X, m->Y) && !ManRests(*m))
        return false;
  // A stunned hunter's mark turns as it is drawn.
  if (zu_HunterManager)
    for (int32_t i = 0; i < zu_HunterManager->UsedCount && i < Tzu_HunterManager::kSlots; ++i)
      if (const Tzu_Hunter *h = zu_HunterManager->Slots[static_cast<size_t>(i)].get();
          h && h->State == 6 && NearView(h->X, h->Y))
        return false;
  return true;
}

namespace {

// One piece of the world as this frame shows it: its look and its place on
// the screen (for the place it moves its extent to).
struct TPieceNow {
  const void *id;
  uint64_t look;
  int32_t x, y;
  bool follower = false;
};

// A follower's look: everything its figure, name and bubble are drawn by.
// An escort cart's figure changes each second on the ground maps, and a
// follower is hidden for a while after its owner appears.
uint64_t FollowerLook(const Tzu_Car &c) {
  uint64_t look = RestLookMix(0xCBF29CE484222325ull, WorldRestPair(c.X, c.Y));
  look = RestLookMix(look, uint64_t{c.Frame} | uint64_t{c.Facing} << 8 | uint64_t{c.Walking} << 16 |
                               uint64_t{static_cast<uint16_t>(c.NameColour)} << 24 |
                               uint64_t{static_cast<uint32_t>(c.Category)} << 40);
  look = RestLookMix(look, WorldRestPair(c.Figure, static_cast<int32_t>(c.Kind)));
  look = RestLookMix(look, std::hash<std::string>{}(c.Name));
  if (c.Owner) {
    const Tzu_Man &o = *c.Owner;
    const bool appearing = o.AppearDelay == 1 && TicksBetween(o.AppearedAt, zu_NowTime) < 2000;
    look = RestLookMix(look, uint64_t{appearing} | uint64_t{o.State()} << 8 | uint64_t{o.InVehicle != 0} << 16 |
                                 uint64_t{o.Aboard != 0} << 24 | uint64_t{static_cast<uint32_t>(o.VehicleNo)} << 32);
  }
  if ((c.Category == 0 || c.Category == 6) && zu_SceneCtrl && zu_SceneCtrl->Kind == skMap16)
    look = RestLookMix(look, (zu_NowTime / 1000) % 2);
  if (c.Category <= 2 && zu_Role)
    look = RestLookMix(look, static_cast<uint32_t>(zu_Role->GetBagItemState(static_cast<uint16_t>(c.Kind & 0xFFFF))));
  if (c.BubbleShown || !c.BubbleText.empty()) {
    look = RestLookMix(look, WorldRestPair(c.BubbleOffsetX, c.BubbleOffsetY));
    look = RestLookMix(look, std::hash<std::string>{}(c.BubbleText));
  }
  return look;
}

// The figures with their followers, hunters and NPCs near the view with
// their looks.
void CollectWorldPieces(std::vector<TPieceNow> &pieces) {
  pieces.clear();
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  const int32_t vx = map.ViewX, vy = map.ViewY;
  if (zu_ManManager)
    for (int32_t i = 0; i < zu_ManManager->usedCount && i < Tzu_ManManager::kSlots; ++i) {
      const Tzu_Man *m = zu_ManManager->GetMan(i);
      if (!m || !NearView(m->X, m->Y))
        continue;
      uint64_t look = RestLookMix(0xCBF29CE484222325ull, WorldRestPair(m->X, m->Y));
      look = RestLookMix(look, WorldRestPair(m->DeckX, m->DeckY));
      look =
          RestLookMix(look, uint64_t{m->Frame} | uint64_t{m->Facing} << 8 | uint64_t{m->Anim} << 16 |
                                uint64_t{m->StateFlags} << 24 | uint64_t{m->HeadMark} << 32 |
                                uint64_t{m->MarkShown} << 40 | uint64_t{m->Mark21} << 48 | uint64_t{m->Mark22} << 56);
      for (int32_t k = 1; k <= 3; ++k)
        look = RestLookMix(look, m->EquipLook[k].itemId);
      // The glow it carries, stamped into the light map by its frame.
      look = RestLookMix(look, m->LightKind);
      // The speech bubble, shown or gone after its time in the figure's
      // step, and the emote's frame of the moment.
      if (m->BubbleShown) {
        look = RestLookMix(look, WorldRestPair(m->BubbleOffsetX, m->BubbleOffsetY));
        look = RestLookMix(look, std::hash<std::string>{}(m->BubbleText));
        look = RestLookMix(look, WorldRestPair(m->KillValue, m->Goodness));
      }
      look = RestLookMix(look, WorldRestPair(EmoteFrameAt(*m, zu_NowTime), m->EmotePicture));
      // The marks a holder wears step with the figure manager's counters.
      if (ManWearsHolderMarks(*m)) {
        const Tzu_ManManager &mm = *zu_ManManager;
        look = RestLookMix(look, WorldRestPair(mm.SixStep, mm.UnionFrame));
        for (const int32_t f : mm.HolderFrames)
          look = RestLookMix(look, static_cast<uint32_t>(f));
      }
      pieces.push_back({static_cast<const TObject *>(m), look, m->X - vx, m->Y - vy});
      for (const Tzu_Car *car :
           {m->EscortCart.get(), m->Mercenary.get(), m->ExtraFollower.get(), m->FigureFollower.get()})
        if (car)
          pieces.push_back({static_cast<const TObject *>(car), FollowerLook(*car), car->X - vx, car->Y - vy, true});
    }
  if (zu_HunterManager)
    for (int32_t i = 0; i < zu_HunterManager->UsedCount && i < Tzu_HunterManager::kSlots; ++i) {
      const Tzu_Hunter *h = zu_HunterManager->Slots[static_cast<size_t>(i)].get();
      if (!h || !NearView(h->X, h->Y))
        continue;
      uint64_t look = RestLookMix(0xCBF29CE484222325ull, WorldRestPair(h->X, h->Y));
      look = RestLookMix(look, uint64_t{h->Frame} | uint64_t{h->Facing} << 8 | uint64_t{h->State} << 16 |
                                   uint64_t{h->Shown} << 24 | uint64_t{h->Figure} << 32);
      look = RestLookMix(look, static_cast<uint32_t>(h->GhostFigure));
      pieces.push_back({static_cast<const TObject *>(h), look, h->X - vx, h->Y - vy});
    }
  if (zu_NPCManager)
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i) {
      const Tzu_NPC *n = zu_NPCManager->Get(i);
      if (!n || !NearView(n->X, n->Y))
        continue;
      uint64_t look = RestLookMix(0xCBF29CE484222325ull, WorldRestPair(n->X, n->Y));
      look =
          RestLookMix(look, uint64_t{n->Frame} | uint64_t{n->Facing} << 8 | uint64_t{n->AnimState} << 16 |
                                uint64_t{n->Shown} << 24 | uint64_t{n->SpeechOn} << 32 | uint64_t{n->InBattle} << 40);
      look = RestLookMix(look, WorldRestPair(n->ChatterTextId, n->Look));
      // The chatter line turns on the NPC's own clock.
      look = RestLookMix(look, std::hash<std::string>{}(n->ChatterText));
      pieces.push_back({static_cast<const TObject *>(n), look, n->X - vx, n->Y - vy});
    }
}

// What the world's screen shows besides its pieces: the view, the light,
// the bones.
uint64_t WorldStageLook() {
  const Tzu_MapCtrl &map = *zu_MapCtrl;
  uint64_t look = 0xCBF29CE484222325ull;
  look = RestLookMix(look, static_cast<uint64_t>(zu_SceneCtrl->Kind));
  look = RestLookMix(look, WorldRestPair(map.ViewX, map.ViewY));
  look = RestLookMix(look, WorldRestPair(zu_SceneCtrl->Brightness, zu_SceneCtrl->Tint));
  // The bones lie as received, picked up or dragged by messages and input.
  for (int32_t i = 0; i < map.EntryCount(); ++i)
    if (const TDrawEntry &e = map.Entry(i); e.Class == TDrawClass::Body) {
      const auto *b = static_cast<const Tzu_Body *>(e.Object);
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(b));
      look = RestLookMix(look, uint64_t{b->X} | uint64_t{b->Y} << 16 | uint64_t{b->ItemId} << 32 |
                                   uint64_t{b->dragged} << 48 | uint64_t{b->status} << 56);
    }
  return look;
}

// A part of the ground that steps where no one sees it: under windows that
// cover every frame it may show, away from the mouse (whose hit tests look
// at its pixels).
bool GroundStepUnseen(const TDul_Placement &p) {
  TRect frames;
  if (!Dul_Draw->PartFrameRect(p, frames))
    return false;
  frames = IntersectRect(frames, kScreen);
  if (frames.IsEmpty())
    return true;
  return !frames.Contains(WorldMouseX(), WorldMouseY()) && WorldAreaHidden && WorldAreaHidden(frames);
}

} // namespace

bool (*WorldAreaHidden)(const TRect &area) = nullptr;

uint64_t WorldScreenLook() {
  uint64_t look = 0xCBF29CE484222325ull;
  if (!zu_SceneCtrl || !zu_MapCtrl)
    return look;
  static std::vector<TPieceNow> pieces;
  CollectWorldPieces(pieces);
  look = RestLookMix(look, WorldStageLook());
  // The ground's animations show the steps drawn so far: a step due in this
  // frame's drawing makes this look unlike any before, unless no one sees
  // it, and the frames after it look as it does until the next one.
  if (zu_SceneCtrl->Kind == skMap16 && Dul_Draw) {
    static uint64_t steps = 0;
    static std::vector<const TDul_Placement *> stepping;
    stepping.clear();
    bool shown = Dul_Draw->WholeGroundStepsNow(zu_MapCtrl->LastDepthParts(), stepping);
    for (size_t i = 0; i < stepping.size() && !shown; ++i)
      shown = !GroundStepUnseen(*stepping[i]);
    if (shown)
      ++steps;
    look = RestLookMix(look, steps);
  }
  for (const TPieceNow &p : pieces) {
    look = RestLookMix(look, reinterpret_cast<uintptr_t>(p.id));
    look = RestLookMix(look, p.look);
  }
  return look;
}

// ---- the frame composed in part ----------------------------------------------

namespace {

// Room around a foreseen extent: a figure's next frame may be a little
// larger than its last (what is still missed is composed after).
constexpr int32_t kPieceMargin = 8;
// Each rectangle composed draws the stage and the windows over again, which
// costs about as much as composing this many pixels more (measured on the
// idle town: some 24 us for each rectangle after a frame's first, 1.5 ns a
// pixel; the first pays for the caches the frame warms, however large):
// two rectangles whose union adds less than that are composed as one.
constexpr int64_t kRectCost = 16000;
constexpr size_t kMostRects = 16;
// Beyond this cost of the rectangles (their pixels and each one's own) the
// whole is composed: it costs about as much as composing that many pixels
// in part (one rectangle of 330,000 pixels).
constexpr int64_t kMostCost = 330000 + kRectCost;

struct TPieceShown {
  uint64_t look = 0;
  int32_t x = 0, y = 0;
  TRect extent{};
  // Found changed for the composition in part under way.
  bool changed = false;
  // The frame's count of the last look that found the piece still shown.
  uint32_t seenAt = 0;
};

// A table by piece: open-addressed, as every figure, NPC and plate drawn
// adds to its piece's extent (twice a frame for a hundred people), and a
// node map's look-up (a division and a node far away each) cost as much as
// drawing a name.
template <typename T> class TPieceTable {
public:
  T &operator[](const void *id) {
    if (2 * (used_ + 1) > slots_.size())
      Grow();
    TSlot &s = slots_[Probe(slots_, id)];
    if (!s.id) {
      s.id = id;
      ++used_;
    }
    return s.value;
  }
  const T *Find(const void *id) const { return const_cast<TPieceTable *>(this)->Find(id); }
  T *Find(const void *id) {
    if (slots_.empty() || !id)
      return nullptr;
    TSlot &s = slots_[Probe(slots_, id)];
    return s.id ? &s.value : nullptr;
  }
  void Clear() {
    if (used_ == 0)
      return;
    std::fill(slots_.begin(), slots_.end(), TSlot{});
    used_ = 0;
  }
  template <typename Each> void ForEach(Each each) const {
    for (const TSlot &s : slots_)
      if (s.id)
        each(s.id, s.value);
  }

private:
  struct TSlot {
    const void *id = nullptr;
    T value{};
  };
  // The index of the slot holding id, or of the empty one where it would go
  // (the table is never more than half full).
  static size_t Probe(const std::vector<TSlot> &slots, const void *id) {
    const size_t mask = slots.size() - 1;
    size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots[i].id && slots[i].id != id)
      i = (i + 1) & mask;
    return i;
  }
  void Grow() {
    std::vector<TSlot> larger(std::max<size_t>(256, 2 * slots_.size()));
    for (const TSlot &s : slots_)
      if (s.id)
        larger[Probe(larger, s.id)] = s;
    slots_ = std::move(larger);
  }

  std::vector<TSlot> slots_;
  size_t used_ = 0;
};

// The extents of the composition under way. A piece's drawing only appends
// to a log: its slot in the table, looked for between the pixels of one
// piece and the next, missed the cache every time. The log is folded into
// the table once the table is asked, or when it grows long (a drawing
// outside any composition never clears it).
class TExtentLog {
public:
  void Add(const void *id, const TRect &r) {
    log_.push_back({id, r});
    if (log_.size() >= kMostLogged)
      Fold();
  }
  const TPieceTable<TRect> &Table() {
    Fold();
    return table_;
  }
  void Clear() {
    log_.clear();
    table_.Clear();
  }

private:
  static constexpr size_t kMostLogged = 4096;
  void Fold() {
    for (const auto &[id, r] : log_) {
      TRect &e = table_[id];
      e = UnionRect(e, r);
    }
    log_.clear();
  }
  std::vector<std::pair<const void *, TRect>> log_;
  TPieceTable<TRect> table_;
};

// The extents of the composition under way; the pieces of the last one.
TExtentLog gExtents;
TPieceTable<TPieceShown> gShown;
uint64_t gShownStageLook = 0;
bool gShownKnown = false;
// The pieces found changed for the composition in part under way, and
// whether they are known (the rectangles were found; until the composition
// ends).
std::vector<const void *> gChanged;
bool gChangedKnown = false;
TWorldWhole gWorldWhole = TWorldWhole::None;
// A follower was among the pieces found changed.
bool gFollowerChanged = false;

bool WholeBecause(TWorldWhole why) {
  gWorldWhole = why;
  return false;
}

// An empty extent (a piece that drew nothing on the screen) stays empty.
TRect Inflated(const TRect &r, int32_t by) {
  return r.IsEmpty() ? TRect{} : TRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}
TRect Moved(const TRect &r, int32_t dx, int32_t dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

int64_t Area(const TRect &r) { return r.IsEmpty() ? 0 : int64_t{r.Width()} * r.Height(); }

// The pixels composing two rectangles as one draws beyond composing both.
int64_t JoinGrowth(const TRect &a, const TRect &b) { return Area(UnionRect(a, b)) - Area(a) - Area(b); }

// Adds a rectangle, joined with those it costs less to compose with than
// apart.
void AddChangedRect(std::vector<TRect> &rects, TRect r) {
  r = IntersectRect(r, kScreen);
  if (r.IsEmpty())
    return;
  for (size_t i = 0; i < rects.size();) {
    if (JoinGrowth(rects[i], r) <= kRectCost) {
      r = UnionRect(r, rects[i]);
      rects.erase(rects.begin() + static_cast<ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(r);
}

bool Covered(const TRect &r, const std::vector<TRect> &rects) {
  if (r.IsEmpty())
    return true;
  for (const TRect &c : rects)
    if (IntersectRect(r, c) == r)
      return true;
  return false;
}

} // namespace

TWorldPieceDrawing::TWorldPieceDrawing(const void *id) : id_(id), outer_(ScenePictureWrites) {
  if (id_)
    ScenePictureWrites = &area_;
}

TWorldPieceDrawing::~TWorldPieceDrawing() {
  if (!id_)
    return;
  ScenePictureWrites = outer_;
  if (outer_)
    *outer_ = UnionRect(*outer_, area_);
  gExtents.Add(id_, area_);
}

void BeginWorldComposition() { gExtents.Clear(); }

void EndWorldComposition() {
  gAnimatedElementsShown = AnimatedElementsDrawn();
  gShownKnown = false;
  gChangedKnown = false;
  gShown.Clear();
  if (!zu_SceneCtrl || !zu_MapCtrl)
    return;
  static std::vector<TPieceNow> pieces;
  CollectWorldPieces(pieces);
  gShownStageLook = WorldStageLook();
  for (const TPieceNow &p : pieces) {
    const TRect *e = gExtents.Table().Find(p.id);
    gShown[p.id] = TPieceShown{p.look, p.x, p.y, e ? *e : TRect{}};
  }
  // The ground's parts as drawn, with no look: one that steps is changed.
  gExtents.Table().ForEach([](const void *id, const TRect &extent) {
    if (!gShown.Find(id))
      gShown[id] = TPieceShown{0, 0, 0, extent};
  });
  gShownKnown = true;
}

bool WorldChangedRects(std::vector<TRect> &rects) {
  rects.clear();
  gChanged.clear();
  gChangedKnown = false;
  gFollowerChanged = false;
  gWorldWhole = TWorldWhole::None;
  if (!gShownKnown || !zu_SceneCtrl || !zu_MapCtrl || zu_SceneCtrl->Kind != skMap16 || !Dul_Draw)
    return WholeBecause(TWorldWhole::Unknown);
  static std::vector<TPieceNow> pieces;
  CollectWorldPieces(pieces);
  if (WorldStageLook() != gShownStageLook)
    return WholeBecause(TWorldWhole::View);
  static std::vector<const TDul_Placement *> stepping;
  stepping.clear();
  if (Dul_Draw->WholeGroundStepsNow(zu_MapCtrl->LastDepthParts(), stepping))
    return WholeBecause(TWorldWhole::Ground);
  // A part of the ground that steps shows another frame in its place. One
  // no one sees is drawn only where other rectangles reach it.
  for (const TDul_Placement *p : stepping) {
    if (GroundStepUnseen(*p))
      continue;
    TPieceShown *shown = gShown.Find(p);
    if (!shown)
      return WholeBecause(TWorldWhole::NewPiece);
    AddChangedRect(rects, Inflated(shown->extent, kPieceMargin));
    shown->changed = true;
    gChanged.push_back(p);
  }
  // A piece that changed: where it was, and where it is now foreseen from
  // how far it moved.
  static uint32_t looks = 0;
  ++looks;
  bool followerChanged = false;
  for (const TPieceNow &p : pieces) {
    TPieceShown *shown = gShown.Find(p.id);
    if (!shown)
      return WholeBecause(TWorldWhole::NewPiece);
    TPieceShown &s = *shown;
    s.seenAt = looks;
    s.changed = s.look != p.look || s.x != p.x || s.y != p.y;
    if (!s.changed)
      continue;
    AddChangedRect(rects, Inflated(s.extent, kPieceMargin));
    AddChangedRect(rects, Inflated(Moved(s.extent, p.x - s.x, p.y - s.y), kPieceMargin));
    gChanged.push_back(p.id);
    followerChanged = followerChanged || p.follower;
  }
  // A piece gone from the screen leaves its place.
  gShown.ForEach([&rects](const void *, const TPieceShown &s) {
    if (s.look != 0 && s.seenAt != looks)
      AddChangedRect(rects, s.extent);
  });
  // Pieces that changed off the screen (they drew nothing there): one pixel
  // composed runs the composition that finds whether they now draw on it.
  if (rects.empty() && !gChanged.empty())
    rects.push_back(TRect{0, 0, 1, 1});
  if (!WithinComposedLimits(rects))
    return WholeBecause(TWorldWhole::Limits);
  gChangedKnown = true;
  gFollowerChanged = followerChanged;
  return true;
}

bool FollowerChangedInPart() { return gFollowerChanged; }

bool WorldPieceLeftOut(const void *id) {
  const TRect *part = ScenePictureClip;
  if (!gChangedKnown || !part || part->IsEmpty() || !id)
    return false;
  const TPieceShown *s = gShown.Find(id);
  // Only a figure, NPC or hunter whose look was compared and found the same.
  if (!s || s->look == 0 || s->changed || !IntersectRect(s->extent, *part).IsEmpty())
    return false;
  // One whose hit tests may answer the mouse is drawn, so that the hovered
  // object is found as in the whole frame: a piece's extent holds what it
  // tests as well as what it draws (an NPC's name answers over its byte
  // length, SceneHitArea).
  if (UnionRect(s->extent, TRect{s->x, s->y, s->x + 1, s->y + 1}).Contains(RoleHitX, RoleHitY))
    return false;
  // Unchanged, it would draw what it drew: its extent stays as it was.
  gExtents.Add(id, s->extent);
  return true;
}

TWorldWhole LastWorldWhole() { return gWorldWhole; }

void AddComposedRect(std::vector<TRect> &rects, const TRect &r) { AddChangedRect(rects, r); }

bool WithinComposedLimits(const std::vector<TRect> &rects) {
  int64_t cost = 0;
  for (const TRect &r : rects)
    cost += Area(r) + kRectCost;
  return rects.size() <= kMostRects && cost <= kMostCost;
}

void WorldUncoveredRects(const std::vector<TRect> &composed, std::vector<TRect> &missing) {
  missing.clear();
  for (const void *id : gChanged)
    if (const TRect *e = gExtents.Table().Find(id); e && !Covered(*e, composed))
      AddChangedRect(missing, *e);
}

} // namespace zu
