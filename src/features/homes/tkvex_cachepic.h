// The picture cache of the home furniture layer: the 50 pictures of
// "pic\HomeObj.mrg" used last, reused in strict rotation, and the drawing of
// one furniture picture at a grid cell (animation phase, anchoring, the fixed
// nudges, tints in layout mode, see-through and hit-testing elsewhere).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tzu_MrgFile;
class Tzu_Mem8bit;
class TVEX_KDraw;

class TKVEX_CachePic {
public:
  static constexpr int32_t kSlots = 50;

  // The package is opened here and kept open; without it every slot stays
  // empty and nothing is drawn.
  explicit TKVEX_CachePic(TVEX_KDraw &layer);
  // For tests: pictures come from a package held in memory.
  TKVEX_CachePic(TVEX_KDraw &layer, std::unique_ptr<Tzu_MrgFile> package);
  ~TKVEX_CachePic();

  int32_t GetSlot(int16_t picture);
  static std::string PictureName(int32_t picture);
  // Draws one picture into the scene picture; the record slot when it was
  // drawn see-through, else -1.
  int32_t DrawPicture(int32_t viewX, int32_t viewY, int32_t cellX, int32_t cellY, int32_t seeThrough, int32_t picture,
                      int32_t effect, int32_t effectRow, int32_t slot);
  // The picture of a slot (empty when its entry was missing).
  const Tzu_Mem8bit &Picture(int32_t slot) const { return *pictures_.at(static_cast<std::size_t>(slot)); }
  int16_t SlotPicture(int32_t slot) const { return ids_.at(static_cast<std::size_t>(slot)); }

  int32_t NextSlot = 0;
  int32_t SeeThroughSlot = -1;
  uint8_t SeeThroughFlag = 0;

  // The fixed nudge of a picture id (dx right, dy down).
  static void Nudge(int32_t picture, int32_t &dx, int32_t &dy);

private:
  TVEX_KDraw &layer_;
  std::unique_ptr<Tzu_MrgFile> package_;
  std::array<std::unique_ptr<Tzu_Mem8bit>, kSlots> pictures_;
  std::array<int16_t, kSlots> ids_{};
};

} // namespace zu
