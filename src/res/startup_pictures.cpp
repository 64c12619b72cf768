/*
 * Fills the shared light masks and bone pictures, either at once or on the first deferred call
 * after a request, and frees them again. The small bone picture is computed from the large one, so
 * that must load first.
 */
#include "res/startup_pictures.h"

#include <cstring>

#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"

namespace zu {

std::array<std::array<Tzu_PlainPic, 2>, 4> LightMasks;
Tzu_Mem8bit BonePicture;
Tzu_PlainPic BonePictureSmall;

void LoadSharedPictures() {
  {
    // Entry e goes to pair e / 2, variant e % 2: entry 5 lands in LightMasks[2][1].
    Tzu_MrgFile masks("pic\\mask.mrg");
    for (int32_t e = 0; e < 8; ++e)
      LightMasks[static_cast<size_t>(e / 2)][static_cast<size_t>(e % 2)].LoadFromMrg(masks, e);
  }
  BonePicture.SetTransparent(true);
  {
    Tzu_MrgFile fight(DataRoot + "FightPic\\FightPic.mrg");
    const int32_t bone = fight.IndexOf("bone");
    fight.Seek(bone, 0);
    BonePicture.LoadFromMrg(fight, bone);
  }
  BonePictureSmall.SetTransparent(true);
  BonePictureSmall.SetSize(480, 54);
  std::memset(BonePictureSmall.Pixels, 0, 480 * 54 * 2);
  // Leave out every fourth row and column (3, 7, ...); a bone picture of
  // another size is copied as far as it reaches.
  if (BonePicture.Loaded)
    for (int32_t r = 0; r < 72 && r < BonePicture.Height; ++r) {
      if (r % 4 == 3)
        continue;
      // Subtracting r / 4 closes the gaps left by skipped rows: row 4 goes to 3, and row 70 to 53,
      // the last.
      uint16_t *dst = BonePictureSmall.Row(r - r / 4);
      for (int32_t k = 0; k < 160; ++k)
        for (int32_t j = 0; j < 3 && 4 * k + j < BonePicture.Width; ++j)
          dst[3 * k + j] = BonePicture.At(4 * k + j, r);
    }
}

namespace {
bool gSharedPicturesDeferred = false;
} // namespace

void DeferSharedPictures() { gSharedPicturesDeferred = true; }

void LoadDeferredSharedPictures() {
  if (!gSharedPicturesDeferred)
    return;
  // Cleared before loading, so a load that throws is not retried on the next call.
  gSharedPicturesDeferred = false;
  LoadSharedPictures();
}

// Leaves the deferral flag alone; after a deferred load, reloading that way needs a new
// DeferSharedPictures call.
void FreeSharedPictures() {
  BonePictureSmall.Free();
  BonePicture.Free();
  for (auto &pair : LightMasks)
    for (Tzu_PlainPic &p : pair)
      p.Free();
}

void DrawHeldItemIcon(Tzu_DXSurItemDB &db, int32_t x, int32_t y, uint16_t itemId) {
  if (itemId == 0 || !ScenePicture)
    return;
  const int32_t slot = db.AcquireSceneIconSlot(itemId);
  ScenePicture->Draw(x - 18, y - 18, db.SceneIconPicture(slot), true);
}

} // namespace zu
