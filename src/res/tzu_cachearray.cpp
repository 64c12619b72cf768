/*
 * Keeps a grid of cells aligned with a moving origin by permuting the cells, so that work done for
 * tiles still in the grid is kept. SetSize comes first, then the owner puts its objects in with
 * SetCellObject; Scroll or ScrollObjects then follows each change of origin through Move. cells_
 * and scratch_ have equal sizes and trade places on a scroll.
 */
#include "res/tzu_cachearray.h"

#include <cstdlib>

#include "base/errors.h"

namespace zu {

void Tzu_CacheArray::SetSize(int32_t rows, int32_t cols) {
  if (rows < 3 || cols < 3)
    throw Exception("invalid row, col");
  rows_ = rows;
  cols_ = cols;
  // Former object pointers are dropped without being freed, so the owner must keep its own. The
  // origin stays as it was.
  cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), CacheCell{});
  scratch_.assign(cells_.size(), CacheCell{});
}

size_t Tzu_CacheArray::Index(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
    throw ERangeError("invalid index");
  return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

void Tzu_CacheArray::SetCellObject(int32_t row, int32_t col, void *object) { cells_[Index(row, col)].object = object; }

void Tzu_CacheArray::SetLoaded(int32_t row, int32_t col, bool flag) { cells_[Index(row, col)].loaded = flag; }

CacheCell Tzu_CacheArray::GetCell(int32_t row, int32_t col) const { return cells_[Index(row, col)]; }

void Tzu_CacheArray::SwapCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  // Both indexes are checked before anything is exchanged, so a range error leaves the grid
  // unchanged.
  const size_t a = Index(row1, col1), b = Index(row2, col2);
  std::swap(cells_[a], cells_[b]);
}

void Tzu_CacheArray::Reset(int32_t rowOrigin, int32_t colOrigin) {
  rowOrigin_ = rowOrigin;
  colOrigin_ = colOrigin;
  for (CacheCell &c : cells_)
    c.loaded = false;
}

namespace {
void ClearTile(void *object) {
  // The cast is valid only if the pointer was stored as a Tzu_CahPic pointer. Cells without an
  // object are skipped.
  if (auto *tile = static_cast<Tzu_CahPic *>(object)) {
    tile->FrameIndex = 0;
    tile->SetReady(false);
  }
}
} // namespace

void Tzu_CacheArray::ResetObjects(int32_t rowOrigin, int32_t colOrigin) {
  Reset(rowOrigin, colOrigin);
  for (CacheCell &c : cells_)
    ClearTile(c.object);
}

void Tzu_CacheArray::Scroll(int32_t rowOrigin, int32_t colOrigin) { Move(rowOrigin, colOrigin, false); }

void Tzu_CacheArray::ScrollObjects(int32_t rowOrigin, int32_t colOrigin) { Move(rowOrigin, colOrigin, true); }

void Tzu_CacheArray::Move(int32_t rowOrigin, int32_t colOrigin, bool clearObjects) {
  const int64_t dr = int64_t{rowOrigin} - rowOrigin_;
  const int64_t dc = int64_t{colOrigin} - colOrigin_;
  if (dr == 0 && dc == 0)
    return;
  // After such a jump no former cell has a place in the new grid, so the objects stay where they
  // are and only their state is reset.
  if (std::llabs(dr) >= rows_ || std::llabs(dc) >= cols_) {
    if (clearObjects)
      ResetObjects(rowOrigin, colOrigin);
    else
      Reset(rowOrigin, colOrigin);
    return;
  }
  // The rearrangement is a permutation of the former cells: every cell whose
  // source (r + dr, c + dc) lies in the grid takes it; the others take, in
  // order, the former cells that have no place any more.
  scratch_.swap(cells_);
  // As many cells fall out as come in, so the search, which has no end test, finds one for every
  // request. In a 4 x 5 grid with dr = 1, former row 0 supplies the five cells of new row 3.
  size_t spare = 0;
  const auto nextSpare = [&]() -> CacheCell & {
    for (;; ++spare) {
      const int64_t r = static_cast<int64_t>(spare) / cols_ - dr;
      const int64_t c = static_cast<int64_t>(spare) % cols_ - dc;
      if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return scratch_[spare++];
    }
  };
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t c = 0; c < cols_; ++c) {
      CacheCell &cell = cells_[static_cast<size_t>(r) * cols_ + c];
      const int64_t sr = r + dr, sc = c + dc;
      if (sr >= 0 && sr < rows_ && sc >= 0 && sc < cols_) {
        cell = scratch_[static_cast<size_t>(sr) * cols_ + static_cast<size_t>(sc)];
      } else {
        cell = nextSpare();
        // The flag came along with the spare cell and describes the tile that left.
        cell.loaded = false;
        if (clearObjects)
          ClearTile(cell.object);
      }
    }
  rowOrigin_ = rowOrigin;
  colOrigin_ = colOrigin;
}

} // namespace zu
