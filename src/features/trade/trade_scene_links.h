// What the headquarters and home layouts give the scene's tables.
#pragma once

namespace zu {

// The two layout scene kinds' drawing and pending click, and the guardian
// beasts' captions on the headquarters map.
void RegisterTradeSceneLinks();

} // namespace zu
