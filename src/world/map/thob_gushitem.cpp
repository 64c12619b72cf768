// A burst of items flying onto the ground: launching each item on its arc,
// stepping it, and handing it to the ground when it lands.
#include "world/map/thob_gushitem.h"

#include <cmath>
#include <numbers>

#include "base/clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_graph.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<THob_GushItemMrg> Hob_GushItemMrg;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// To the nearest integer, an exact half to the even neighbour.
int32_t Nearest(long double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool BattleRuns() { return WorldBattleRuns(); }

// The treasure NPC a burst of source kind 1 comes from.
constexpr int32_t kTreasureNpc = 38708;

} // namespace

THob_GushItem::~THob_GushItem() {
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
}

// Fixes the start, the time and the curve of a flight; Step works out each later position from
// these. The current point and the target must be set before the call, and Landed cleared, since
// nothing here clears it.
void THob_GushItem::Launch() {
  Height = 0;
  PrevX = StartX = X;
  PrevY = StartY = Y;
  PrevHeight = 0;
  Speed = 50;
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX, dy = static_cast<int64_t>(TargetY) - StartY;
  Distance = static_cast<int32_t>(std::trunc(std::sqrt(static_cast<long double>(dx * dx + dy * dy))));
  LastStepTime = LaunchTime = zu_NowTime;
  InUse = 1;
  // So short a flight gets no curve. From 5 pixels on HalfDistance is at least 2, which keeps
  // Curvature, a divisor in Step, from being 0.
  if (Distance < 5) {
    Landed = 1; // handed over at the next step
    return;
  }
  Speed = 50 + Random(Distance);
  HalfDistance = Nearest(static_cast<long double>(Distance) / 2);
  Peak = -50 - Random(100);
  // Scales the parabola to height 0 at the start and Peak at half distance. With Distance 200 and
  // Peak -100, HalfDistance and Curvature are both 100, and Step gets 10000 / 100 - 100 = 0 at the
  // start, -75 after 50 pixels and -100 after 100.
  Curvature = -(static_cast<double>(HalfDistance) * HalfDistance) / Peak;
  // The two angles serve as signs: cos(DirXAngle) is 1 to the right and -1 to the left,
  // sin(DirYAngle) is -1 down the map and 1 otherwise.
  DirXAngle = TargetX < StartX ? kPi : 0;
  DirYAngle = TargetY > StartY ? 3 * kPi / 2 : kPi / 2;
  if (dx != 0) {
    Slope = static_cast<long double>(StartY - TargetY) / std::abs(static_cast<long double>(dx));
    TravelAngle = std::atan(static_cast<long double>(StartY - TargetY) / static_cast<long double>(dx));
  } else {
    TravelAngle = kPi / 2;
  }
}

void THob_GushItem::Step() {
  if (Landed != 0 || (X == TargetX && Y == TargetY)) {
    Landed = 1;
    return;
  }
  const uint32_t now = zu_NowTime;
  if (TicksBetween(LastStepTime, now) < 50)
    return;
  LastStepTime = now;
  // Measured from the launch, not added up step by step, so late steps lose no distance. At Speed
  // 120, 500 ms give 60 pixels.
  const int32_t s = static_cast<int32_t>(static_cast<int64_t>(Speed) * TicksBetween(LaunchTime, now) / 1000);
  const int32_t u = Nearest(std::cos(DirXAngle) * s * std::cos(TravelAngle));
  int32_t v;
  // On steep paths, from about 60 degrees, the cosine rounds to 0 and the vertical takes the whole
  // distance; Slope, not set when dx is 0, is then not read. On flatter paths the last factor
  // bends the line: about 0.92 at both ends, 1 at half distance.
  if (Nearest(std::cos(TravelAngle)) == 0)
    v = Nearest(std::sin(DirYAngle) * s);
  else
    v = Nearest(std::cos(TravelAngle) * s * Slope * std::cos((2.0L * s / Distance - 1) * kPi / 8));
  const double rise = static_cast<double>(s - HalfDistance);
  PrevX = X;
  PrevY = Y;
  PrevHeight = Height;
  Height = static_cast<int32_t>(std::trunc(rise * rise / Curvature + Peak));
  X = StartX + u;
  Y = StartY - v;
  // Passing the target in either coordinate ends the flight. The item is then put exactly on it,
  // because the rounded, bent path need not meet both coordinates at once.
  if (std::cos(DirXAngle) * (TargetX - X) < -1e-9L || std::sin(DirYAngle) * (Y - TargetY) < -1e-9L) {
    X = TargetX;
    Y = TargetY;
    Height = 0;
    Landed = 1;
  }
}

void THob_GushItem::Draw(int32_t ox, int32_t oy) {
  if (InUse == 0 || Landed != 0 || !zu_DXSurItemDB)
    return;
  // A battle has a screen of its own: an item that would be drawn then has
  // no place on it and is not drawn.
  if (BattleRuns())
    return;
  const auto id = static_cast<uint16_t>(ItemId);
  zu_DXSurItemDB->DrawIconShadow(X - ox - 18, Y - oy - 18, id, 1);
  zu_DXSurItemDB->DrawIconToScene(-1, -1, X - ox - 18, Y + Height - oy - 18, id);
}

// ---- the burst ----

THob_GushItemMrg::THob_GushItemMrg() = default;

THob_GushItemMrg::~THob_GushItemMrg() { FreeItems(); }

void THob_GushItemMrg::FreeItems() {
  for (auto &item : Items)
    item.reset();
  UsedCount = 0;
}

void THob_GushItemMrg::FreeSelf() { Hob_GushItemMrg.reset(); }

// Adds to whatever is still flying. A message shorter than the five-byte head changes nothing;
// otherwise its source kind replaces the earlier one.
void THob_GushItemMrg::Fill(const std::string &message) {
  ByteReader r(message);
  const uint8_t kind = r.u8();
  const uint16_t sx = r.u16();
  const uint16_t sy = r.u16();
  if (!r.ok())
    return;
  SourceKind = kind;
  if (kind == 1 && zu_NPCManager) {
    if (Tzu_NPC *npc = zu_NPCManager->FindById(kTreasureNpc)) {
      npc->X = npc->WalkStartX = npc->TargetX = sx;
      npc->Y = npc->WalkStartY = npc->TargetY = sy;
      npc->SetShown(1);
    }
  }
  // In a battle the NPC is still placed but nothing is launched; if no item is in flight, the next
  // StepAll hides it and frees the manager.
  if (BattleRuns())
    return;
  constexpr std::size_t kRecord = 9;
  // A tail shorter than one record is ignored: 25 bytes hold the head, two records and 2 bytes
  // left over.
  for (std::size_t at = 5; at <= message.size() && message.size() - at >= kRecord; at += kRecord) {
    THob_GushItem *item = nullptr;
    // Slots of landed or cancelled items are used again first, so UsedCount tells how many slots
    // were opened, not how many items fly.
    for (int32_t i = 0; i < UsedCount && !item; ++i)
      if (Items[static_cast<size_t>(i)] && Items[static_cast<size_t>(i)]->InUse == 0)
        item = Items[static_cast<size_t>(i)].get();
    if (!item) {
      if (UsedCount >= kMaxItems)
        break; // the rest of the burst is dropped
      Items[static_cast<size_t>(UsedCount)] = std::make_unique<THob_GushItem>();
      item = Items[static_cast<size_t>(UsedCount)].get();
      ++UsedCount;
    }
    const std::string record = message.substr(at, kRecord);
    ByteReader rec(record);
    item->ItemId = static_cast<int16_t>(rec.u16());
    item->Value = static_cast<int16_t>(rec.u16());
    item->Quality = rec.u8();
    item->TargetX = rec.u16();
    item->TargetY = rec.u16();
    item->X = sx;
    item->Y = sy;
    item->Landed = 0;
    item->Launch();
  }
}

namespace {

// The rectangle of the view in which ground and flying items are listed.
bool InItemView(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  const int32_t m = WorldSceneKind() == 0 ? 14 : 18;
  return x >= ox - m && x <= ox + 800 + m && y >= oy - m && y <= oy + 540 + m;
}

} // namespace

void THob_GushItemMrg::AddVisibleToDrawList(int32_t ox, int32_t oy) {
  if (!zu_MapCtrl)
    return;
  for (int32_t i = 0; i < UsedCount; ++i) {
    THob_GushItem *item = Items[static_cast<size_t>(i)].get();
    if (item && item->InUse != 0 && InItemView(item->X, item->Y, ox, oy))
      zu_MapCtrl->AddToDrawList(item, 0, item->X, item->Y);
  }
}

void THob_GushItemMrg::StepAll() {
  bool flying = false;
  for (int32_t i = 0; i < UsedCount; ++i) {
    THob_GushItem *item = Items[static_cast<size_t>(i)].get();
    if (!item || item->InUse == 0)
      continue;
    item->Step();
    // The item goes to the ground at its target point, so a short flight that never moved still
    // ends in the right place. In a battle it is dropped.
    if (item->Landed != 0) {
      if (!BattleRuns() && zu_GdItemManager)
        zu_GdItemManager->AddItem(static_cast<uint16_t>(item->ItemId), item->Value,
                                  static_cast<uint16_t>(item->TargetX), static_cast<uint16_t>(item->TargetY),
                                  item->Quality);
      item->InUse = 0;
    } else {
      flying = true;
    }
  }
  // Also reached when no item was ever launched. The NPC has to be hidden before FreeSelf, because
  // SourceKind goes with the object.
  if (flying)
    return;
  if (SourceKind == 1 && zu_NPCManager)
    if (Tzu_NPC *npc = zu_NPCManager->FindById(kTreasureNpc))
      npc->SetShown(0);
  FreeSelf(); // this object is gone from here on
}

// Compares the target, not the present position. Of several identical items one call stops only
// the first; it is no longer drawn or handed over.
void THob_GushItemMrg::Cancel(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y) {
  for (int32_t i = 0; i < UsedCount; ++i) {
    THob_GushItem *item = Items[static_cast<size_t>(i)].get();
    if (item && item->InUse != 0 && static_cast<uint16_t>(item->ItemId) == itemId && item->Value == value &&
        item->Quality == quality && item->TargetX == x && item->TargetY == y) {
      item->InUse = 0;
      return;
    }
  }
}

// A burst that arrives while another runs joins it in the same manager.
void HandleItemBurst(const std::string &message) {
  if (!Hob_GushItemMrg)
    Hob_GushItemMrg = std::make_unique<THob_GushItemMrg>();
  Hob_GushItemMrg->Fill(message);
}

} // namespace zu
