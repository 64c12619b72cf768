// The role frames as they were last drawn: each layer of a composed
// character (body, worn part, ground shadow) expanded once through its
// palette and tint, at full or three-quarter size, and kept packed for the
// key 0 (PackedRows), so that a crowd standing or walking through frames it
// showed before is drawn by keyed copies, without expanding a pixel. The
// frames kept are bounded by a byte budget; the frames drawn least recently
// go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "res/pixels.h"

namespace zu {

// One frame kept: its size and its rows packed.
struct TExpandedFrame {
  int32_t width = 0, height = 0;
  PackedRows packed;
  std::unique_ptr<RowExtent[]> rows;
  std::unique_ptr<uint16_t[]> pixels;
  std::size_t bytes = 0; // what the frame holds, as the budget counts it
};

// The key of a kept frame: the set's load (each load of a set gets its own
// serial, so a slot loaded again never answers the frames of the set it
// held before), the frame, the palette, the tint and the form.
constexpr uint64_t ExpandedFrameKey(uint32_t setSerial, int32_t frame, uint32_t palette, int32_t tint, bool reduced,
                                    bool checker) {
  return uint64_t{setSerial} << 32 | (static_cast<uint64_t>(frame) & 31) << 27 | (uint64_t{palette} & 0xFFF) << 15 |
         (static_cast<uint64_t>(tint) & 63) << 9 | uint64_t{reduced} << 1 | uint64_t{checker};
}

class TExpandedFrames {
public:
  static constexpr std::size_t kDefaultBudget = 6u << 20;

  // The frame kept under key, now the most recently drawn; null when none.
  const TExpandedFrame *Find(uint64_t key);
  // Packs a width x height RGB565 frame (rows width pixels apart, 0 the
  // key) and keeps it under key, letting the least recently drawn frames go
  // while the budget would be passed. A frame larger than the whole budget
  // is packed into a scratch frame that is not kept (valid until the next
  // call).
  const TExpandedFrame *Keep(uint64_t key, const uint16_t *pixels, int32_t width, int32_t height);
  // Lets every frame go (the palettes changed).
  void Clear();

  void SetBudget(std::size_t bytes);
  std::size_t Budget() const { return budget_; }
  std::size_t Bytes() const { return bytes_; }
  std::size_t Count() const { return index_.size(); }

private:
  static void Pack(TExpandedFrame &f, const uint16_t *pixels, int32_t width, int32_t height);
  void Trim(std::size_t room);

  using Entry = std::pair<uint64_t, TExpandedFrame>;
  std::list<Entry> order_; // the most recently drawn first
  std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
  std::size_t budget_ = kDefaultBudget;
  std::size_t bytes_ = 0;
  TExpandedFrame scratch_;
};

} // namespace zu
