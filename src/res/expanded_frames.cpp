/*
 * Keeps packed frames in a list ordered by last use, with a hash index from key to list position
 * and a running byte total. Keep looks a key up through Find, packs on a miss, trims from the back
 * and inserts at the front. List, index and total must change together.
 */
#include "res/expanded_frames.h"

#include <algorithm>

namespace zu {

const TExpandedFrame *TExpandedFrames::Find(uint64_t key) {
  const auto it = index_.find(key);
  if (it == index_.end())
    return nullptr;
  // Splicing moves the node without copying it, so the iterator in the index and pointers to the
  // frame stay valid.
  if (it->second != order_.begin())
    order_.splice(order_.begin(), order_, it->second);
  return &it->second->second;
}

void TExpandedFrames::Pack(TExpandedFrame &f, const uint16_t *pixels, int32_t width, int32_t height) {
  f.width = width;
  f.height = height;
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 1));
  f.rows = std::make_unique<RowExtent[]>(rows);
  const uint32_t count = FindRowExtents(pixels, width, height, 0, f.rows.get());
  f.pixels = std::make_unique_for_overwrite<uint16_t[]>(std::max<std::size_t>(count, 1));
  PackRows(pixels, width, height, f.rows.get(), f.pixels.get());
  f.packed = PackedRows{f.pixels.get(), f.rows.get()};
  // The pixels and the rows, and what the list and the index hold of it.
  f.bytes = std::size_t{count} * sizeof(uint16_t) + rows * sizeof(RowExtent) + 96;
}

const TExpandedFrame *TExpandedFrames::Keep(uint64_t key, const uint16_t *pixels, int32_t width, int32_t height) {
  if (const TExpandedFrame *kept = Find(key))
    return kept;
  TExpandedFrame f;
  Pack(f, pixels, width, height);
  if (f.bytes > budget_) {
    scratch_ = std::move(f);
    return &scratch_;
  }
  // The check above keeps this subtraction from wrapping. With a budget of 100 and a frame of 30,
  // old frames go until at most 70 bytes remain.
  Trim(budget_ - f.bytes);
  bytes_ += f.bytes;
  order_.emplace_front(key, std::move(f));
  index_.emplace(key, order_.begin());
  return &order_.front().second;
}

void TExpandedFrames::Trim(std::size_t room) {
  while (bytes_ > room && !order_.empty()) {
    bytes_ -= order_.back().second.bytes;
    index_.erase(order_.back().first);
    order_.pop_back();
  }
}

void TExpandedFrames::Clear() {
  order_.clear();
  index_.clear();
  bytes_ = 0;
  scratch_ = TExpandedFrame{};
}

void TExpandedFrames::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  Trim(budget_);
}

} // namespace zu
