// Pictures loaded once at start and shared by scene and world code: the
// light masks stamped into LightMap, and the bone picture of corpses with its
// three-quarter copy. Also the icon of a ground item held by the mouse.
#pragma once

#include <array>
#include <cstdint>

#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

class Tzu_DXSurItemDB;

// Pair k (0..3 for light kinds 1..4), variant 0 or 1: entries 2k and 2k + 1
// of pic\mask.mrg. Not colour-keyed.
extern std::array<std::array<Tzu_PlainPic, 2>, 4> LightMasks;
// Four frames of 160 x 72 side by side (640 x 72), colour-keyed.
extern Tzu_Mem8bit BonePicture;
// The same at three-quarter size: 480 x 54, frames of 120 x 54.
extern Tzu_PlainPic BonePictureSmall;

// Loads the light masks and the bone pictures; missing entries leave empty
// pictures, which draw nothing.
void LoadSharedPictures();
void FreeSharedPictures();
// Only the world draws them: the client asks at start for them to be loaded
// when the world is first entered (LoadDeferredSharedPictures), so the
// login window does not wait for 8 MB of pictures it never shows. Without
// that request (an in-process client, a test) nothing is loaded there.
void DeferSharedPictures();
// Loads the pictures if they were deferred and not loaded yet; throws what
// LoadSharedPictures throws (the pictures are not asked for again).
void LoadDeferredSharedPictures();

// Draws the item's 36 x 36 map picture centred on (x, y) of ScenePicture.
void DrawHeldItemIcon(Tzu_DXSurItemDB &db, int32_t x, int32_t y, uint16_t itemId);

} // namespace zu
