// The item feature windows of the world stage as a group: the inlay, the
// code entry, the zodiac windows and the region map.
#pragma once

namespace zu {

// Unregisters and frees every one of them that exists (the world's end).
void FreeItemFeatureWindows();

} // namespace zu
