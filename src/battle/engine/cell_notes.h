// One bit for every record of a square grid: the cells of a battle grid
// that were handed out for writing since the battle screen last looked, and
// those that still hold something it draws. The screen visits only the noted
// cells instead of reading every record of the grid each frame (5,776 of
// them on a field of 1,200 pixels, a sixth of the frame).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zu {

template <std::size_t Side> class CellNotes {
  static constexpr std::size_t kWords = (Side + 63) / 64;

public:
  void Note(std::size_t row, std::size_t col) { words_[row * kWords + col / 64] |= uint64_t{1} << (col % 64); }
  bool Noted(std::size_t row, std::size_t col) const { return (words_[row * kWords + col / 64] >> (col % 64)) & 1; }

  // Calls keep(row, col) for every noted cell of rows and columns
  // `first`..`last` (below Side), a row after the other and each row from
  // its first column on; a cell for which it answers false is no longer
  // noted. Cells outside that square keep their notes.
  template <typename Keep> void Visit(std::size_t first, std::size_t last, Keep &&keep) {
    for (std::size_t r = first; r <= last; ++r) {
      uint64_t *row = &words_[r * kWords];
      for (std::size_t w = first / 64; w <= last / 64; ++w) {
        uint64_t bits = row[w];
        if (w == first / 64)
          bits &= ~uint64_t{0} << (first % 64);
        if (w == last / 64 && last % 64 != 63)
          bits &= (uint64_t{1} << (last % 64 + 1)) - 1;
        while (bits) {
          const int bit = __builtin_ctzll(bits);
          bits &= bits - 1;
          if (!keep(r, w * 64 + static_cast<std::size_t>(bit)))
            row[w] &= ~(uint64_t{1} << bit);
        }
      }
    }
  }

private:
  std::array<uint64_t, Side * kWords> words_{};
};

} // namespace zu
