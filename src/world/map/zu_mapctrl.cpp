// The map view: camera, draw list and the passes that draw it.
#include "world/map/zu_mapctrl.h"

#include <algorithm>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_menuhandler.h"
#include "res/tzu_cachepicdb.h"
#include "world/children/trav_childmanager.h"
#include "world/map/map_layers.h"
#include "world/map/thob_gushitem.h"
#include "world/map/trav_fire.h"
#include "world/map/tty_airlight.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_MapCtrl> zu_MapCtrl;

Tzu_MapCtrl::Tzu_MapCtrl() : LastShowStepAt(zu_NowTime) {
  if (zu_CachePicDB) {
    BannerPicture1 = zu_CachePicDB->IndexOfName("zubd001");
    BannerPicture2 = zu_CachePicDB->IndexOfName("zubd002");
  }
  ResetWeddingBanner();
}

Tzu_MapCtrl::~Tzu_MapCtrl() = default;

// ---- camera -----------------------------------------------------------------

void Tzu_MapCtrl::SetMapSize(int32_t width, int32_t height) {
  MapWidth = width;
  MapHeight = height;
}

namespace {

// The scene kinds whose maps show the sky lanterns.
bool AirLightSceneKind(int32_t kind) { return kind == 0 || kind == 1 || kind == 6 || kind == 8; }

// One axis of the centring: the origin and its two limits.
void CenterAxis(int32_t p, int32_t screen, int32_t map, int32_t &origin, int32_t &lo, int32_t &hi) {
  if (map >= screen) {
    lo = 0;
    hi = map - screen;
    origin = p - screen / 2;
    if (origin < 0)
      origin = 0;
    else if (p + screen / 2 > map)
      origin = map - screen;
  } else {
    lo = hi = origin = -((screen - map) / 2);
  }
}

} // namespace

void Tzu_MapCtrl::CenterOn(int32_t x, int32_t y) {
  CenterAxis(x, 800, MapWidth, ViewX, OriginMinX, OriginMaxX);
  CenterAxis(y, 600, MapHeight, ViewY, OriginMinY, OriginMaxY);
}

void Tzu_MapCtrl::FollowPoint(int32_t x, int32_t y) {
  const int32_t dir = zu_ManManager ? zu_ManManager->OwnWalkDirection() : -1;
  const bool edge = EdgeScrollingOn();
  if (MapWidth > 800) {
    const int32_t s = x - ViewX;
    int32_t margin = s;
    if (s < 40)
      margin = OneOf(dir, {0, 1, 2, 3, 4}) ? 100 : 40;
    else if (s > 760)
      margin = OneOf(dir, {0, 4, 5, 6, 7}) ? 700 : 760;
    ViewX = edge ? x - margin : x - 400;
    if (edge) {
      const int32_t mx = WorldMouseX();
      if ((mx <= 5 || KeyScrollDirection == 4) && margin < 720)
        ViewX -= 32;
      else if ((mx >= 795 || KeyScrollDirection == 2) && margin > 80)
        ViewX += 32;
    }
    ViewX = std::clamp(ViewX, OriginMinX, std::max(OriginMinX, OriginMaxX));
  }
  if (MapHeight > 600) {
    const int32_t s = y - ViewY;
    int32_t margin = s;
    if (s < 100)
      margin = OneOf(dir, {0, 1, 2, 6, 7}) ? 160 : 100;
    else if (s > 440)
      margin = OneOf(dir, {2, 3, 4, 5, 6}) ? 380 : 440;
    ViewY = edge ? y - margin : y - 300;
    if (edge) {
      const int32_t my = WorldMouseY();
      if ((my <= 5 || KeyScrollDirection == 3) && margin < 400)
        ViewY -= 32;
      else if ((my >= 595 || KeyScrollDirection == 1) && margin > 140)
        ViewY += 32;
    }
    ViewY = std::clamp(ViewY, OriginMinY, std::max(OriginMinY, OriginMaxY));
  }
  AgeFireworks();
}

bool Tzu_MapCtrl::ScreenPointOf(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) const {
  const int64_t sx = int64_t{mapX} - ViewX, sy = int64_t{mapY} - ViewY;
  if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600)
    return false;
  x = static_cast<int32_t>(sx);
  y = static_cast<int32_t>(sy);
  return true;
}

// ---- the draw list ------------------------------------------------------------

namespace {
bool Less(int32_t ay, int32_t ax, const TDrawEntry &b) { return ay < b.YKey || (ay == b.YKey && ax < b.XKey); }

TDrawClass ClassOf(TObject *o) {
  if (!o)
    return TDrawClass::Element;
  if (dynamic_cast<Tzu_Man *>(o))
    return TDrawClass::Man;
  if (dynamic_cast<Tzu_NPC *>(o))
    return TDrawClass::Npc;
  if (dynamic_cast<Tzu_Hunter *>(o))
    return TDrawClass::Hunter;
  if (dynamic_cast<Tzu_GroundItem *>(o))
    return TDrawClass::GroundItem;
  if (dynamic_cast<THob_GushItem *>(o))
    return TDrawClass::GushItem;
  if (dynamic_cast<Tzu_Car *>(o))
    return TDrawClass::Car;
  if (dynamic_cast<Tty_Pet *>(o))
    return TDrawClass::Pet;
  if (dynamic_cast<Tzu_Horse *>(o))
    return TDrawClass::Horse;
  if (dynamic_cast<Tzu_Body *>(o))
    return TDrawClass::Body;
  if (dynamic_cast<TRav_ChildMan *>(o))
    return TDrawClass::Child;
  return TDrawClass::Other;
}

// In a frame composed in part, whether the piece is left out of its rectangle.
bool PieceLeftOut(const MapLayerHooks &layers, const void *id) {
  return layers.pieceLeftOut && layers.pieceLeftOut(id);
}

// Draws one piece, the extent of what it writes gathered for it.
template <typename Draw> void DrawPiece(const MapLayerHooks &layers, const void *id, Draw &&draw) {
  if (!layers.drawPiece) {
    draw();
    return;
  }
  using D = std::remove_reference_t<Draw>;
  layers.drawPiece(
      id, [](void *context) { (*static_cast<D *>(context))(); }, const_cast<void *>(static_cast<const void *>(&draw)));
}

// Runs a step for each entry of one class, in list order (in a frame
// composed in part, not for the pieces left out of its rectangle).
template <typename T, typename Step>
void EachOf(const TDrawEntry *entries, int32_t count, TDrawClass cls, Step &&step) {
  const MapLayerHooks &layers = MapLayers();
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].Class == cls && !PieceLeftOut(layers, entries[i].Object))
      DrawPiece(layers, entries[i].Object, [&] { step(*static_cast<T *>(entries[i].Object)); });
}
} // namespace

bool Tzu_MapCtrl::AddToDrawList(TObject *object, int32_t elementIndex, int32_t xKey, int32_t yKey) {
  return Insert(TDrawEntry{xKey, yKey, object, 0, ClassOf(object)}, elementIndex);
}

bool Tzu_MapCtrl::Insert(TDrawEntry e, int32_t elementIndex) {
  const int32_t xKey = e.XKey, yKey = e.YKey;
  if (!e.Object)
    e.ElementIndex = elementIndex;
  if (entryCount_ >= kMaxEntries) {
    if (!overflowLogged_)
      WriteErrorLog(Format("draw list full: %d entries, more refused", kMaxEntries));
    overflowLogged_ = true;
    return false;
  }
  int32_t at = 0;
  if (entryCount_ == 0) {
    at = 0;
  } else if (Less(yKey, xKey, entries_[0])) {
    at = 0;
  } else if (Less(entries_[static_cast<size_t>(entryCount_ - 1)].YKey,
                  entries_[static_cast<size_t>(entryCount_ - 1)].XKey,
                  TDrawEntry{xKey, yKey, nullptr, 0, TDrawClass::Element})) {
    at = entryCount_;
  } else {
    // The first entry not smaller than the new one, but never entry 0: the
    // new entry goes before the run of equals, or right after entry 0.
    int32_t low = 0, high = entryCount_ - 1;
    while (low < high - 1) {
      const int32_t mid = (low + high) / 2;
      if (Less(entries_[static_cast<size_t>(mid)].YKey, entries_[static_cast<size_t>(mid)].XKey,
               TDrawEntry{xKey, yKey, nullptr, 0, TDrawClass::Element}))
        low = mid;
      else
        high = mid;
    }
    at = low + 1;
  }
  for (int32_t i = entryCount_; i > at; --i)
    entries_[static_cast<size_t>(i)] = entries_[static_cast<size_t>(i - 1)];
  entries_[static_cast<size_t>(at)] = e;
  ++entryCount_;
  return true;
}

void Tzu_MapCtrl::ForgetObject(const TObject *object) {
  if (!object)
    return;
  int32_t w = 0;
  for (int32_t r = 0; r < entryCount_; ++r)
    if (entries_[static_cast<size_t>(r)].Object != object)
      entries_[static_cast<size_t>(w++)] = entries_[static_cast<size_t>(r)];
  entryCount_ = w;
  if (DraggedGroundItem == object)
    DraggedGroundItem = nullptr;
}

MapLayerHooks &MapLayers() {
  static MapLayerHooks layers;
  return layers;
}

void Tzu_MapCtrl::Draw() {
  entryCount_ = 0;
  const MapLayerHooks &layers = MapLayers();
  if (layers.beginGround)
    layers.beginGround();
  const int32_t kind = WorldSceneKind();
  switch (kind) {
  case 0:
    // The inside of the own cart or ferry replaces the map. A ship's deck is
    // a map of its own and draws as one.
    if (CartViewActive()) {
      const uint16_t line = (layers.ridingCart ? layers.ridingCart() : 0) / 100;
      const bool ferry = line == 5 || line == 6;
      DrawVehicleInside(ferry ? ViewX : 0, ferry ? ViewY : 0);
      break;
    }
    [[fallthrough]];
  case 1:
    // The ground and its depth parts, sorted at the foot of their tile (on
    // the 20-pixel map the standing elements take x key 65535: after the
    // people of the same y key), then the people and the things, then what
    // goes over them. Only the 16-pixel map lists the children.
    if (layers.drawGround)
      layers.drawGround(*this, kind, true);
    if (zu_ManManager)
      zu_ManManager->CollectForDrawList(ViewX, ViewY);
    if (kind == 0 && Rav_ChildManager)
      Rav_ChildManager->AddToDrawList(ViewX, ViewY);
    if (zu_NPCManager)
      zu_NPCManager->AddVisibleToDrawList(ViewX, ViewY);
    if (zu_HunterManager)
      zu_HunterManager->AddToDrawList(ViewX, ViewY);
    if (zu_GdItemManager)
      zu_GdItemManager->AddVisibleToDrawList(ViewX, ViewY);
    // A burst on a 16-pixel map flies and lands too (else its items would
    // hang in the air until the next scene change).
    if (Hob_GushItemMrg)
      Hob_GushItemMrg->AddVisibleToDrawList(ViewX, ViewY);
    if (zu_BodyManager)
      zu_BodyManager->AddToDrawList(ViewX, ViewY);
    if (layers.collectThings)
      layers.collectThings(*this, kind);
    DrawSorted(kind);
    if (layers.drawThingsOver)
      layers.drawThingsOver(kind, ViewX, ViewY);
    if (layers.drawGroundTop)
      layers.drawGroundTop(kind, ViewX, ViewY);
    break;
  case 6:
  case 8:
    // The house floor (8) or the headquarters floor (6): its ground and
    // rugs at once, its standing pieces among the people by their depth.
    if (layers.drawGround)
      layers.drawGround(*this, kind, true);
    if (zu_ManManager)
      zu_ManManager->CollectForDrawList(ViewX, ViewY);
    if (zu_GdItemManager)
      zu_GdItemManager->AddVisibleToDrawList(ViewX, ViewY);
    if (zu_BodyManager)
      zu_BodyManager->AddToDrawList(ViewX, ViewY);
    DrawSorted(kind);
    break;
  case 12:
    if (layers.drawSeaZoneEditor)
      layers.drawSeaZoneEditor(ViewX, ViewY);
    break;
  default:
    break;
  }
  // A dragged ground item once more, over everything drawn before.
  if (DraggedGroundItem)
    DraggedGroundItem->Draw(ViewX, ViewY);
  DraggedGroundItem = nullptr;
  if (entryCount_ < kMaxEntries)
    overflowLogged_ = false;
  // The sky lanterns (and their light in the dark) over everything drawn;
  // they rise in the frame's step.
  if (ty_AirLightManager && AirLightSceneKind(kind))
    ty_AirLightManager->DrawAllRisen();
}

void Tzu_MapCtrl::StepBeforeDraw() {
  // The sky lanterns rise on the maps that show them.
  if (ty_AirLightManager && AirLightSceneKind(WorldSceneKind()))
    ty_AirLightManager->StepAll(ViewX, ViewY);
}

void Tzu_MapCtrl::StepAfterDraw() {
  if (ty_AirLightManager && AirLightSceneKind(WorldSceneKind()))
    ty_AirLightManager->StepAllAfterDraw();
  // The ground's animated parts keep the phases they were drawn in.
  const int32_t kind = WorldSceneKind();
  if (MapLayers().groundDrawn)
    MapLayers().groundDrawn(kind == 0 && !CartViewActive(), LastDepthParts());
  // The items of a burst fly on after the map was drawn with them (on the
  // ground and scene maps, not in the inside view of a vehicle).
  if (Hob_GushItemMrg && ((kind == 0 && !CartViewActive()) || kind == 1))
    Hob_GushItemMrg->StepAll();
}

const std::vector<std::pair<int32_t, int32_t>> &Tzu_MapCtrl::LastDepthParts() const {
  static std::vector<std::pair<int32_t, int32_t>> depthParts;
  depthParts.clear();
  for (int32_t i = 0; i < entryCount_; ++i)
    if (const TDrawEntry &e = entries_[static_cast<size_t>(i)]; e.Class == TDrawClass::Element)
      depthParts.emplace_back(e.ElementIndex, i);
  return depthParts;
}

void Tzu_MapCtrl::DrawSorted(int32_t kind) {
  const MapLayerHooks &layers = MapLayers();
  // The pre-pass: the corpses' skeletons lie under everything, and the sky
  // lanterns' ground figures with them.
  EachOf<Tzu_Body>(entries_.data(), entryCount_, TDrawClass::Body, [this](Tzu_Body &b) { b.Draw(ViewX, ViewY); });
  if (ty_AirLightManager && SkyLightsShown())
    ty_AirLightManager->DrawAll(ViewX, ViewY);
  for (int32_t i = 0; i < entryCount_; ++i) {
    const TDrawEntry &e = entries_[static_cast<size_t>(i)];
    if (PieceLeftOut(layers, e.Object))
      continue;
    // A part of the ground gathers its extent as its placement's.
    DrawPiece(layers, e.Object, [&] { DrawEntry(e, i, kind, layers); });
  }
}

void Tzu_MapCtrl::DrawEntry(const TDrawEntry &e, int32_t i, int32_t kind, const MapLayerHooks &layers) {
  TObject *o = e.Object;
  switch (e.Class) {
  case TDrawClass::Element:
    if (layers.drawGroundPiece)
      layers.drawGroundPiece(kind, ViewX, ViewY, e.ElementIndex, i);
    break;
  case TDrawClass::Man:
    static_cast<Tzu_Man *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Npc:
    if (kind == 0 || kind == 1)
      static_cast<Tzu_NPC *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Hunter:
    static_cast<Tzu_Hunter *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::GroundItem:
    static_cast<Tzu_GroundItem *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::GushItem:
    static_cast<THob_GushItem *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Car:
    static_cast<Tzu_Car *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Pet:
    static_cast<Tty_Pet *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Horse:
    if (kind == 0)
      static_cast<Tzu_Horse *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Body:
    static_cast<Tzu_Body *>(o)->DrawIcon(ViewX, ViewY);
    break;
  case TDrawClass::Child:
    static_cast<TRav_ChildMan *>(o)->Draw(ViewX, ViewY);
    break;
  case TDrawClass::Other:
    if (layers.drawThing)
      layers.drawThing(o, kind, ViewX, ViewY);
    break;
  }
}

void Tzu_MapCtrl::DrawVehicleInside(int32_t originX, int32_t originY) {
  // Carts are drawn at a fixed origin: the frame's drawing takes it as the
  // view origin and gives the camera its own back afterwards.
  const int32_t viewX = ViewX, viewY = ViewY;
  ViewX = originX;
  ViewY = originY;
  const MapLayerHooks &layers = MapLayers();
  const bool rolling = layers.cartRolling && layers.cartRolling();
  // The scenery only while the vehicle runs.
  if (layers.drawGround)
    layers.drawGround(*this, 1, rolling);
  if (zu_ManManager)
    zu_ManManager->CollectCartPassengers(originX, originY);
  DrawSorted(1);
  if (rolling && layers.drawGroundTop)
    layers.drawGroundTop(1, originX, originY);
  ViewX = viewX;
  ViewY = viewY;
}

void Tzu_MapCtrl::DrawOverlays() {
  const int32_t kind = WorldSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8)
    return;
  const TDrawEntry *list = entries_.data();
  const int32_t count = entryCount_;
  const auto men = [&](auto &&step) { EachOf<Tzu_Man>(list, count, TDrawClass::Man, step); };
  const auto npcs = [&](auto &&step) { EachOf<Tzu_NPC>(list, count, TDrawClass::Npc, step); };
  const auto hunters = [&](auto &&step) { EachOf<Tzu_Hunter>(list, count, TDrawClass::Hunter, step); };
  men([this](Tzu_Man &m) { m.DrawStateIcon(ViewX, ViewY); });
  hunters([this](Tzu_Hunter &h) { h.DrawStunMark(ViewX, ViewY); });
  men([this](Tzu_Man &m) { m.DrawSpeechBubble(ViewX, ViewY); });
  npcs([this](Tzu_NPC &n) {
    n.DrawSpeech(ViewX, ViewY);
    n.DrawChatter(ViewX, ViewY);
  });
  EachOf<Tzu_Car>(list, count, TDrawClass::Car, [this](Tzu_Car &c) { c.DrawSpeechBubble(ViewX, ViewY); });
  men([this](Tzu_Man &m) { m.DrawOverheadEffects(ViewX, ViewY); });
  // The riders' plates in the inside view of the own cart (at its fixed
  // drawing origin) or ferry.
  const uint16_t riding = MapLayers().ridingCart ? MapLayers().ridingCart() : 0;
  const bool insideCart = CartViewActive() && riding / 100 != 5 && riding / 100 != 6;
  men([this, riding, insideCart](Tzu_Man &m) {
    if (m.VehicleNo == 0 && m.Aboard == 0 && m.StateFlags != 14)
      m.DrawNamePlate(ViewX, ViewY);
    else if (m.VehicleNo != 0 && m.VehicleNo == riding && CartViewActive())
      insideCart ? m.DrawNamePlate(0, 0) : m.DrawNamePlate(ViewX, ViewY);
  });
  npcs([this](Tzu_NPC &n) { n.DrawName(ViewX, ViewY); });
  hunters([this](Tzu_Hunter &h) { h.DrawNamePlate(ViewX, ViewY); });
  EachOf<Tzu_Horse>(list, count, TDrawClass::Horse, [this](Tzu_Horse &h) { h.DrawLabel(ViewX, ViewY); });
  EachOf<Tty_Pet>(list, count, TDrawClass::Pet, [this](Tty_Pet &p) { p.DrawOverlay(ViewX, ViewY); });
  // The ground item under the mouse names itself.
  if (auto *item = zu_MenuHandler ? dynamic_cast<Tzu_GroundItem *>(zu_MenuHandler->Hover) : nullptr)
    item->DrawHoverName();
  if (MapLayers().drawThingTexts)
    MapLayers().drawThingTexts(ViewX, ViewY, zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  // The children's work marks and name plates (in a vehicle only while the
  // cart view shows them).
  EachOf<TRav_ChildMan>(list, count, TDrawClass::Child, [this](TRav_ChildMan &c) {
    c.DrawWorkMark(ViewX, ViewY);
    if (c.VehicleNo != 0 && CartViewActive()) {
      if (c.State == 0)
        c.DrawNamePlateInVehicle();
    } else {
      c.DrawNamePlate();
    }
  });
  DrawFireworks();
  if (ty_AirLightManager && SkyLightsShown())
    ty_AirLightManager->DrawAllTexts();
  if (MapLayers().drawLateThings)
    MapLayers().drawLateThings(ViewX, ViewY);
  if (BannerRequested)
    DrawWeddingBanner();
}

void Tzu_MapCtrl::DrawCharacterLateOverlays() {
  EachOf<Tzu_Man>(entries_.data(), entryCount_, TDrawClass::Man, [this](Tzu_Man &m) { m.DrawFightIcon(ViewX, ViewY); });
  EachOf<Tzu_Man>(entries_.data(), entryCount_, TDrawClass::Man, [](Tzu_Man &m) { ManDrawStallSign(m); });
}

} // namespace zu
