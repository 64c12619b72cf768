// 8-bit paletted pictures: run-length coded palette indexes expanded once at
// load into ordinary 16-bit pixels, so they blit like any memory picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "res/pixels.h"
#include "res/zu_graph.h"

namespace zu {

class Tzu_MrgFile;

class Tzu_Mem8bit : public Tzu_MemSur {
public:
  Tzu_Mem8bit() = default;
  ~Tzu_Mem8bit() override = default;
  Tzu_Mem8bit(const Tzu_Mem8bit &) = delete;
  Tzu_Mem8bit &operator=(const Tzu_Mem8bit &) = delete;

  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;

  bool PixelEquals(int32_t x, int32_t y, uint16_t colour) const override;

  // Allocates Width x Height pixels (contents undefined).
  void AllocPixels();
  // Frees the buffer; the picture is empty again.
  void Free();
  // Expands the rows of packed into Width x Height index bytes. Runs stop at
  // the row's end and a short input leaves the rest of the indexes as given.
  // Returns the packed bytes used.
  size_t DecodeRuns(const uint8_t *packed, size_t packedSize, uint8_t *indexes) const;
  // Loads an entry from its current read cursor (callers seek to 0 first).
  // A malformed entry (bad size, palette above 512 bytes, packed size beyond
  // the entry or too small for the rows) is refused: the picture stays as it was and the result is
  // false. Indexes beyond the palette give pixel 0.
  bool LoadFromMrg(Tzu_MrgFile &package, int32_t entry);
  // Loads the package's entry `name` from its start as a sprite: drawn
  // colour-keyed with key 0. False when the entry is missing or does not
  // load; the picture then stays as it was.
  bool LoadSpriteFromMrg(Tzu_MrgFile &package, const std::string &name);
  bool LoadFromBytes(const uint8_t *data, size_t size);
  // Finds where the pixels other than 0 are, once the picture is loaded and
  // will not change, for the additive draws of it (Drawn); a load or Free
  // forgets them.
  void FindDrawn();
  const DrawnRuns *Drawn() const override { return drawn_.rowFirst.empty() ? nullptr : &drawn_; }

private:
  PictureBuffer buffer_;
  DrawnRuns drawn_;
};

} // namespace zu
