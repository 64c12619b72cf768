// What the homes give the scene's tables.
#pragma once

namespace zu {

// The home's game board the mini-game host asks about, the town's plots,
// signboards and door plates and the furniture's labels on the map.
void RegisterHomeSceneLinks();

} // namespace zu
