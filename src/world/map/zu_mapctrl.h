// The map view of the world stage: the camera over the map, the per-frame
// depth-sorted draw list through which everything standing on the map is
// drawn, a local 101 x 101 walk grid with the searches that move a point onto
// a free cell, and the reachability tests of the diamond-grid scenes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/tobject.h"
#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

// The classes the passes of the map view draw, told apart once when an
// object enters the draw list so that no pass has to ask again.
enum class TDrawClass : uint8_t {
  Element,
  Man,
  Npc,
  Hunter,
  GroundItem,
  GushItem,
  Car,
  Pet,
  Horse,
  Body,
  Other,
  Child
};

class Tzu_Man;
class Tzu_NPC;
class Tzu_Hunter;
class Tzu_GroundItem;
class THob_GushItem;
class Tzu_Car;
class Tty_Pet;
class Tzu_Horse;
class Tzu_Body;
class TRav_ChildMan;

template <typename T> constexpr TDrawClass DrawClassFor() {
  if constexpr (std::is_same_v<T, Tzu_Man>)
    return TDrawClass::Man;
  else if constexpr (std::is_same_v<T, Tzu_NPC>)
    return TDrawClass::Npc;
  else if constexpr (std::is_same_v<T, Tzu_Hunter>)
    return TDrawClass::Hunter;
  else if constexpr (std::is_same_v<T, Tzu_GroundItem>)
    return TDrawClass::GroundItem;
  else if constexpr (std::is_same_v<T, THob_GushItem>)
    return TDrawClass::GushItem;
  else if constexpr (std::is_same_v<T, Tzu_Car>)
    return TDrawClass::Car;
  else if constexpr (std::is_same_v<T, Tty_Pet>)
    return TDrawClass::Pet;
  else if constexpr (std::is_same_v<T, Tzu_Horse>)
    return TDrawClass::Horse;
  else if constexpr (std::is_same_v<T, Tzu_Body>)
    return TDrawClass::Body;
  else if constexpr (std::is_same_v<T, TRav_ChildMan>)
    return TDrawClass::Child;
  else
    return TDrawClass::Other;
}

// Whether T is, or derives from, one of the classes the draw list tells
// apart (T complete; the classes above may be only declared).
template <typename T> constexpr bool DerivesFromDrawnClass() {
  return std::is_base_of_v<Tzu_Man, T> || std::is_base_of_v<Tzu_NPC, T> || std::is_base_of_v<Tzu_Hunter, T> ||
         std::is_base_of_v<Tzu_GroundItem, T> || std::is_base_of_v<THob_GushItem, T> || std::is_base_of_v<Tzu_Car, T> ||
         std::is_base_of_v<Tty_Pet, T> || std::is_base_of_v<Tzu_Horse, T> || std::is_base_of_v<Tzu_Body, T> ||
         std::is_base_of_v<TRav_ChildMan, T>;
}

// One entry of the draw list: an object, or (object nil) a ground or scene
// element by its number.
struct TDrawEntry {
  int32_t XKey = 0;
  int32_t YKey = 0;
  TObject *Object = nullptr;
  int32_t ElementIndex = 0;
  TDrawClass Class = TDrawClass::Element;
};

// The building layer of a diamond-grid scene (the headquarters layer on
// kind 6, the home furniture layer on kind 8) as the reachability tests see it.
class TDiamondLayer {
public:
  virtual ~TDiamondLayer() = default;
  virtual void PixelToCell(int32_t x, int32_t y, int32_t &cellX, int32_t &cellY) const = 0;
  virtual void CellToPixel(int32_t cellX, int32_t cellY, int32_t &x, int32_t &y) const = 0;
  virtual bool IsCellBlocked(int32_t cellX, int32_t cellY) const = 0;
};

class TRav_Fire;
struct MapLayerHooks;

// One firework slot: a group of rockets launched at one point.
struct TFireworkSlot {
  uint8_t DelayRange = 0;
  uint8_t Kind = 0; // 0 free, else 1..5
  uint16_t RocketCount = 0;
  std::vector<std::unique_ptr<TRav_Fire>> Rockets;
};

// A point of the wedding overlay's pictures.
struct TBannerPoint {
  int32_t X = 0, Y = 0;
};

// A map pixel a server or a file names lies on some map: no map is more than
// 2^20 pixels across, so offsets added to a pixel in range cannot overflow.
constexpr bool IsMapPixelInRange(int32_t x, int32_t y) {
  constexpr int32_t kWidest = 1 << 20;
  return x >= 0 && y >= 0 && x <= kWidest && y <= kWidest;
}

class Tzu_MapCtrl {
public:
  static constexpr int32_t kMaxEntries = 2000;
  static constexpr int32_t kGridSide = 101;

  Tzu_MapCtrl();
  virtual ~Tzu_MapCtrl();
  Tzu_MapCtrl(const Tzu_MapCtrl &) = delete;
  Tzu_MapCtrl &operator=(const Tzu_MapCtrl &) = delete;

  // ---- camera --------------------------------------------------------------
  void SetMapSize(int32_t width, int32_t height);
  // Puts the map point at screen (400, 300), clamped to the map; computes the
  // origin limits.
  void CenterOn(int32_t x, int32_t y);
  // The per-frame camera step with the own character's map position.
  void FollowPoint(int32_t x, int32_t y);
  // The screen pixel (x, y) that shows the map point in the current view;
  // false when the point lies beyond the 800 x 600 view.
  bool ScreenPointOf(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) const;

  // ---- drawing -------------------------------------------------------------
  // Rebuilds the draw list for the current scene kind and draws it.
  virtual void Draw();
  void DrawOverlays();
  // The loaded inside scene of the own cart or ferry with its passengers
  // (the scenery only while the vehicle runs) at a drawing origin.
  void DrawVehicleInside(int32_t originX, int32_t originY);
  void DrawCharacterLateOverlays();
  // Inserts one entry, keeping the list sorted by (y key, x key); an equal
  // entry goes before the run of equals, never before entry 0. A 2001st
  // entry is refused (logged once per frame). False when refused.
  bool AddToDrawList(TObject *object, int32_t elementIndex, int32_t xKey, int32_t yKey);
  // The same for an object whose class the caller already knows: the entry
  // takes that class without asking the object.
  template <typename T>
  requires(!std::is_same_v<T, TObject>) bool AddToDrawList(T *object, int32_t elementIndex, int32_t xKey,
                                                           int32_t yKey) {
    constexpr TDrawClass cls = DrawClassFor<T>();
    if constexpr (cls == TDrawClass::Other && std::is_final_v<T> && !DerivesFromDrawnClass<T>())
      // The object of a final class is of that class alone: none of the
      // classes asked for by a cast (ten failed casts per object a frame).
      return Insert(TDrawEntry{xKey, yKey, object, 0, object ? cls : TDrawClass::Element}, elementIndex);
    else if constexpr (cls == TDrawClass::Other)
      return AddToDrawList(static_cast<TObject *>(object), elementIndex, xKey, yKey);
    else
      return Insert(TDrawEntry{xKey, yKey, object, 0, object ? cls : TDrawClass::Element}, elementIndex);
  }
  int32_t EntryCount() const { return entryCount_; }
  // What the map's drawing shows steps in the frame's step, before the
  // drawing and after it (or in its place when the frame rests).
  void StepBeforeDraw();
  void StepAfterDraw();
  const TDrawEntry &Entry(int32_t i) const { return entries_.at(static_cast<size_t>(i)); }
  void ClearDrawList() { entryCount_ = 0; }
  // The ground's depth parts of the last draw list: (placement entry, draw
  // index), as the drawing numbers them.
  const std::vector<std::pair<int32_t, int32_t>> &LastDepthParts() const;
  // An object that goes away leaves the draw list (and the dragged item).
  void ForgetObject(const TObject *object);

  // ---- walk grid (scene kinds 0 and 1) -------------------------------------
  void BuildWalkGridAroundOwn();
  bool SnapToFreeCell(uint16_t &x, uint16_t &y, int32_t maxRadius);
  bool SnapToFreeCellNear(uint16_t &x, uint16_t &y, int32_t maxRadius);
  bool ReserveFreeCell(uint16_t &x, uint16_t &y, int32_t maxRadius);
  void FindFreeCellOnRing(int32_t cellX, int32_t cellY, int32_t radius);
  void MoveOffBlockedCell(int32_t &x, int32_t &y);
  // ---- fireworks and the wedding overlay ----------------------------------
  static constexpr int32_t kFireworkSlots = 100;
  // A firework of kind 1..5 and spread 1..5 at the screen point (x, y) in the
  // first free slot; nothing when all 100 are busy. False then.
  bool StartFireworks(int32_t x, int32_t y, int32_t kind, int32_t spread);
  // The slots age by one frame while the show runs past its first step.
  void AgeFireworks();
  void LaunchShowRocket();
  void LaunchPatternRocket(int32_t pattern);
  // Every running rocket; the show's automatic launches are the frame's
  // step (StepMapOverlaysBeforeDraw), so drawing changes nothing.
  void DrawFireworks();
  void DrawWeddingBanner();
  void ResetWeddingBanner();
  void ShowWeddingBlessing();
  // Launch point 0..4 of the show's steps (screen pixels).
  static TBannerPoint LaunchPoint(int32_t step);

  // ---- diamond grids (scene kinds 6 and 8) ---------------------------------
  bool FindNearReachableDiamond(int32_t &x, int32_t &y, int32_t refX, int32_t refY);
  bool IsReachableDiamond(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void MoveOffBlockedDiamondCell(int32_t &x, int32_t &y);

  // ---- fields --------------------------------------------------------------
  int32_t OriginMinX = 0, OriginMinY = 0;
  std::array<std::array<int32_t, 2>, 400> FoundCells{}; // record 1 at index 0
  int32_t FoundCount = 0;
  int32_t GridOriginX = 0, GridOriginY = 0;
  int32_t ViewX = 0, ViewY = 0; // map pixel at the screen's top-left corner
  int32_t MapWidth = 0, MapHeight = 0;
  int32_t OriginMaxX = 0, OriginMaxY = 0;
  // A building layer put in place of the scene's own (not owned; nil: the
  // scene's home furniture layer on kind 8, else its headquarters layer).
  const TDiamondLayer *DiamondLayer = nullptr;
  // The building layer the diamond tests use now; nil when there is none.
  const TDiamondLayer *Layer() const;
  // A dragged ground item drawn once more on top of the frame.
  Tzu_GroundItem *DraggedGroundItem = nullptr;
  // The arrow-key scroll: 0 none, 1 down, 2 right, 3 up, 4 left.
  int32_t KeyScrollDirection = 0;
  // Name plates stand low, just over the feet, instead of over the head.
  bool LowNamePlates = false;

  // The firework show: the slots and their ages (0 idle, 1..99 running, 100
  // finished), the time of the last show step, the show flags, the step
  // counter and the pattern (0 random kinds, 1..3 the three patterns).
  std::array<TFireworkSlot, kFireworkSlots> Fireworks;
  std::array<int16_t, kFireworkSlots> FireworkAges{};
  uint32_t LastShowStepAt = 0;
  uint8_t ShowRunning = 0;
  uint8_t FirstShotPending = 0;
  int16_t ShowStep = 0;
  uint8_t FireworkPattern = 0;
  // The wedding overlay: its two pictures ("zubd001", "zubd002"), the
  // points of the finale pair, the five rising pairs and the three closing
  // pairs ("zubd001" first in each pair), the phases, the request and the
  // current 36 x 36 frame of the pictures' strips.
  int32_t BannerPicture1 = -1, BannerPicture2 = -1;
  std::array<TBannerPoint, 2> FinalePair{};
  std::array<TBannerPoint, 10> RisingPairs{};
  std::array<TBannerPoint, 6> ClosingPairs{};
  TqiTime BannerTimer;
  uint8_t FinalePhase = 0, ClosingPhase = 0;
  uint8_t BannerRequested = 0;
  TRect BannerFrame{0, 0, 36, 36};
  int32_t BannerFrameIndex = 0;

private:
  // Fills the grid around a cell (cell size c); marks characters of the own
  // scene (the own one too unless skipOwn) -2 and blocked cells -1.
  void BuildGrid(int32_t cellX, int32_t cellY, int32_t cell, bool skipOwn);
  bool SnapRings(uint16_t &x, uint16_t &y, int32_t maxRadius, bool reserve);
  void DrawSorted(int32_t kind);
  // One entry of the sorted list (`i`: its place in the list).
  void DrawEntry(const TDrawEntry &e, int32_t i, int32_t kind, const MapLayerHooks &layers);
  bool Insert(TDrawEntry e, int32_t elementIndex);

  std::array<TDrawEntry, kMaxEntries> entries_{};
  int32_t entryCount_ = 0;
  bool overflowLogged_ = false;
  std::array<std::array<int16_t, kGridSide>, kGridSide> grid_{};
};

extern std::unique_ptr<Tzu_MapCtrl> zu_MapCtrl;

} // namespace zu
