// What the floors above the world draw on the map view among the world's own
// people and things: the scene's ground and its standing pieces, and the
// features' things (the lantern riddles, the wishing lights, boats, carts,
// placed items, the cash gifts, the sea-zone editor). The map view owns this
// table and calls it at fixed points of its frame, in the order the frame
// has always drawn; the composition root fills it (InstallWorldTables,
// shell/startup/install_world_tables.cpp). Left empty, the map view draws
// only the world's own: no ground, no feature things.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zu {

class TObject;
class Tzu_MapCtrl;

struct MapLayerHooks {
  // ---- the ground ----
  // Before anything of the frame is drawn.
  std::function<void()> beginGround;
  // The ground of a scene kind (0 the 16-pixel map, 1 the 20-pixel scene and
  // the inside of a vehicle, 6 and 8 the headquarters' and the house's
  // floors) drawn at once at the map's view; its standing pieces go into the
  // map's draw list when `listPieces` is set.
  std::function<void(Tzu_MapCtrl &map, int32_t kind, bool listPieces)> drawGround;
  // One standing piece of the ground among the people (`entry`: its place
  // in the draw list).
  std::function<void(int32_t kind, int32_t viewX, int32_t viewY, int32_t element, int32_t entry)> drawGroundPiece;
  // What the ground draws over everything sorted (kind 0: its over and top
  // parts; kind 1: its top elements).
  std::function<void(int32_t kind, int32_t viewX, int32_t viewY)> drawGroundTop;
  // After the frame: the ground keeps the phases it was drawn in (`kept`
  // false drops them), with the depth parts the frame listed.
  std::function<void(bool kept, const std::vector<std::pair<int32_t, int32_t>> &depthParts)> groundDrawn;

  // ---- the features' things ----
  // The things of the scene kind (0 or 1) seen from the view go into the
  // map's draw list, after the world's own.
  std::function<void(Tzu_MapCtrl &map, int32_t kind)> collectThings;
  // A listed object that is none of the world's own: drawn (true) when it
  // is a feature's.
  std::function<bool(TObject *object, int32_t kind, int32_t viewX, int32_t viewY)> drawThing;
  // Drawn over the sorted list on kinds 0 and 1, before the ground's top.
  std::function<void(int32_t kind, int32_t viewX, int32_t viewY)> drawThingsOver;
  // The texts of the things (the hovered object's, the wishers' names),
  // among the overlays after the pets'.
  std::function<void(int32_t viewX, int32_t viewY, TObject *hovered)> drawThingTexts;
  // The last layer of the overlays, before the wedding banner.
  std::function<void(int32_t viewX, int32_t viewY)> drawLateThings;
  // Scene kind 12: the sea-zone editor draws the whole map.
  std::function<void(int32_t viewX, int32_t viewY)> drawSeaZoneEditor;

  // ---- the scene's particles ----
  // A burst of `count` sparks of box kind `boxKind` at the map point (x, y)
  // (the wedding blessing's).
  std::function<void(int32_t x, int32_t y, int32_t boxKind, int32_t count)> burstParticles;

  // ---- frames composed in part ----
  // Whether the piece `id` (a figure, an NPC, a hunter, a part of the
  // ground) is left out of the rectangle being composed; empty: never.
  std::function<bool(const void *id)> pieceLeftOut;
  // Draws the piece `id` by `draw(context)`, the extent of what it writes
  // gathered for it; empty: it is drawn as it is.
  std::function<void(const void *id, void (*draw)(void *context), void *context)> drawPiece;

  // ---- the own cart ----
  // The cart the own character rides (line * 100 + number; 0 none) and
  // whether the cart runs.
  std::function<uint16_t()> ridingCart;
  std::function<bool()> cartRolling;
};
MapLayerHooks &MapLayers();

} // namespace zu
