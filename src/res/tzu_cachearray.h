// A grid of cells around the view that follows the view by whole tiles.
// Each cell holds an object the owner created (a tile picture or an animated
// tile) and a flag telling whether the tile in it has been prepared. When the
// view moves, the cells move with it so prepared tiles stay prepared; the
// objects of cells that fall off one edge are handed to the cells coming in
// at the opposite edge, marked not loaded. Nothing is allocated or freed
// while scrolling.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zu {

// An animated tile: three frames, each composed once and then kept.
class Tzu_CahPic {
public:
  virtual ~Tzu_CahPic() = default;
  int32_t FrameIndex = 0;
  std::array<bool, 3> Ready{};
  void SetReady(bool value) { Ready.fill(value); }
};

struct CacheCell {
  bool loaded = false;
  void *object = nullptr; // not owned
};

class Tzu_CacheArray {
public:
  Tzu_CacheArray() = default;
  Tzu_CacheArray(const Tzu_CacheArray &) = delete;
  Tzu_CacheArray &operator=(const Tzu_CacheArray &) = delete;

  // Both dimensions must be at least 3 (else "invalid row, col" and nothing
  // changes). New cells are not loaded and hold no object.
  void SetSize(int32_t rows, int32_t cols);
  int32_t Rows() const { return rows_; }
  int32_t Cols() const { return cols_; }
  int32_t RowOrigin() const { return rowOrigin_; }
  int32_t ColOrigin() const { return colOrigin_; }

  // Cell access; an index outside the grid raises "invalid index".
  void SetCellObject(int32_t row, int32_t col, void *object);
  void SetLoaded(int32_t row, int32_t col, bool flag);
  CacheCell GetCell(int32_t row, int32_t col) const;
  // Exchanges two whole cells; an index outside the grid is a range error.
  void SwapCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2);

  // Sets the origin and marks every cell not loaded.
  void Reset(int32_t rowOrigin, int32_t colOrigin);
  // As Reset, and clears every cell's animated tile (frame 0, nothing
  // ready). Every cell object must then be a Tzu_CahPic.
  void ResetObjects(int32_t rowOrigin, int32_t colOrigin);
  // Moves the cells by the change of origin: cells still inside the grid
  // keep their objects and flags; the cells coming in get the objects that
  // fell off, not loaded. A jump of a whole grid or more resets instead.
  void Scroll(int32_t rowOrigin, int32_t colOrigin);
  // As Scroll, and the incoming cells' animated tiles are cleared (the cell
  // objects must be Tzu_CahPic).
  void ScrollObjects(int32_t rowOrigin, int32_t colOrigin);

private:
  size_t Index(int32_t row, int32_t col) const;
  void Move(int32_t rowOrigin, int32_t colOrigin, bool clearObjects);

  int32_t rows_ = 0, cols_ = 0;
  int32_t rowOrigin_ = 0, colOrigin_ = 0;
  std::vector<CacheCell> cells_;
  std::vector<CacheCell> scratch_; // the former cells during a scroll
};

} // namespace zu
