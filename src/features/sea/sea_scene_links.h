// What the sea features (ships, carts, item NPCs, projectiles) give the
// scene's tables.
#pragma once

namespace zu {

// Their per-frame steps and shots on the map, the camera on the own ship,
// a hovered cart's caption and the ship building's scene kind.
void RegisterSeaSceneLinks();

} // namespace zu
