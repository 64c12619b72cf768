// The picture cache of the headquarters building layer: the 50 pictures
// used last, over the four object packages "pic\KComMrg.Mrg" ..
// "pic\KComMrg4.Mrg", reused in strict rotation; the drawing of one object
// picture (animation, guardian beasts, anchoring and corrections, tints in
// layout mode and battle, see-through and highlight elsewhere); the
// highlight memory and the cell of the last guardian beast drawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tzu_MrgFile;
class Tzu_Mem8bit;
class TDul_KDraw;

class TKDul_CachePic {
public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kPackages = 4;

  // The packages that exist are opened here and kept open.
  TKDul_CachePic();
  // For tests: the packages (KComMrg, 2, 3, 4; any may be missing).
  explicit TKDul_CachePic(std::array<std::unique_ptr<Tzu_MrgFile>, kPackages> packages);
  ~TKDul_CachePic();

  // The slot holding a picture, loading it into the next ring slot when it
  // is not cached (a picture no package holds leaves that slot empty).
  int32_t GetSlot(int32_t picture);
  static std::string PictureName(int32_t picture);
  // Pictures 18..32, 305..373 and 920..956 are never highlighted.
  static bool IsHighlightable(int32_t picture);
  // The fixed correction of a picture id (dx right, dy down).
  static void Correction(int32_t picture, int32_t &dx, int32_t &dy);
  const Tzu_Mem8bit &Picture(int32_t slot) const { return *pictures_.at(static_cast<std::size_t>(slot)); }
  int32_t SlotPicture(int32_t slot) const { return ids_.at(static_cast<std::size_t>(slot)); }

  // Draws one picture of an object into the scene picture.
  void DrawPicture(TDul_KDraw &layer, int32_t viewX, int32_t viewY, uint8_t state, int32_t slot, int32_t tint,
                   int32_t picture, int32_t layerNo, int32_t cellX, int32_t cellY);

  int32_t NextSlot = 0;
  // How many pictures were read from the packages (a miss reloads).
  int32_t Loads = 0;
  int32_t HighlightSlot = -1;
  uint8_t HighlightFlag = 0;
  // The cell of the last guardian beast drawn; both 0 = no marked cell.
  int32_t MarkX = 0, MarkY = 0;

private:
  int32_t lastSlot_ = -1;
  std::array<std::unique_ptr<Tzu_MrgFile>, kPackages> packages_;
  std::array<std::unique_ptr<Tzu_Mem8bit>, kSlots> pictures_;
  std::array<int32_t, kSlots> ids_{};
};

extern std::unique_ptr<TKDul_CachePic> KDul_CachePic;

} // namespace zu
