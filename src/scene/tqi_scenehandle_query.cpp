// Questions other parts of the client ask of the loaded 20-pixel scene, and
// the few changes they make to it: blocked cells, a free position near a
// place, the nearest area, element places, the home furniture states and the
// footprint of large map objects.
#include <algorithm>
#include <cstdlib>

#include "base/pstring.h"
#include "scene/scene_links.h"
#include "scene/tqi_scenehandle.h"

namespace zu {

bool TQI_SceneHandle::IsCellBlocked(int32_t row, int32_t column) const {
  if (row < 0 || row > Rows - 1 || column < 0 || column > Columns - 1)
    return true;
  if (row >= kMaxRows || column >= kMaxCols)
    return true;
  return BlockedAt(row, column) == 1;
}

void TQI_SceneHandle::FindFreePosition(int32_t &x, int32_t &y) const {
  if (x >= SceneWidth - 1 || x < 0)
    x = 200;
  if (y >= SceneHeight - 1 || y < 0)
    y = 200;
  if (!IsCellBlocked(y / 20, x / 20))
    return;
  // Rings around the place, growing by two cells each round. Once a ring
  // lies wholly outside the grid no later one can find a free cell, so the
  // walk ends and the place stays as it is.
  const int32_t lastRing = std::max<int32_t>(Rows, Columns) + 1;
  int32_t cx = x, cy = y, j = -1;
  for (int64_t k = 0;; ++k) {
    switch (k % 8) {
    case 0:
      cx = x - 20;
      ++j;
      break;
    case 1:
      cy = y - (2 * j + 1) * 20;
      break;
    case 2:
      cx = x + (2 * j + 1) * 20;
      break;
    case 3:
      cx = x + (2 * j + 2) * 20;
      break;
    case 4:
      cy = y + (2 * j + 1) * 20;
      break;
    case 5:
      cy = y + (2 * j + 2) * 20;
      break;
    case 6:
      cx = x - (2 * j + 1) * 20;
      break;
    default:
      cx = x - (2 * j + 2) * 20;
      break;
    }
    if (j > lastRing)
      return;
    if (!IsCellBlocked(cy / 20, cx / 20)) {
      x = cx;
      y = cy;
      return;
    }
  }
}

int32_t TQI_SceneHandle::NearestArea(int32_t x, int32_t y) const {
  int32_t best = 100000, result = 0;
  for (int32_t i = 0; i < std::min(AreaCount, kMaxAreas); ++i) {
    const TArea &a = Areas[static_cast<size_t>(i)];
    const int32_t d = std::abs(x - a.X1) + std::abs(y - a.Y1);
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void TQI_SceneHandle::GetElementInfo(int32_t viewX, int32_t viewY, int32_t index, int32_t &screenX, int32_t &screenY,
                                     std::string &pictureName, int32_t &count) {
  const TElmHandle &e = Element(3, index);
  screenX = e.X - viewX;
  screenY = e.Y - viewY;
  pictureName = e.PictureName.empty() ? "0" : e.PictureName;
  count = ElementCount(3);
}

void TQI_SceneHandle::SetElementStates(const std::vector<int32_t> &values, uint8_t lastIndex) {
  // The list and the element group bound the walk: the server's last index
  // may name more entries than either holds.
  const auto value = [&](size_t i) { return i < values.size() ? values[i] : 0; };
  const auto place = [&](int32_t index, uint16_t x, uint16_t y) {
    TElmHandle &e = Element(3, index);
    e.X = x;
    e.Y = y;
  };
  const int32_t last = std::min<int32_t>({lastIndex, kGroupSize - 1, static_cast<int32_t>(values.size()) - 1});
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t v = values[static_cast<size_t>(i)];
    TElmHandle &e = Element(3, i);
    if (v > 21001 && v < 2200807) {
      if (value(55) == 2100608)
        place(55, 250, 1192);
      if (value(45) == 2100008)
        place(45, 320, 880);
      if (value(48) == 2100608)
        place(48, 683, 1072);
      switch (value(17)) {
      case 2200606:
        place(17, 126, 461);
        break;
      case 2200607:
        place(17, 108, 460);
        break;
      case 2200608:
        place(17, 118, 462);
        break;
      case 2200609:
        place(17, 108, 460);
        break;
      default:
        break;
      }
      if (value(52) == 2200008)
        place(52, 1260, 990);
      if (value(54) == 2200608)
        place(54, 1638, 1328);
      e.PictureName = IntToStr(v);
      e.State = 1;
      e.LoadPicture(e.PictureName);
      continue;
    }
    if (v == 2) {
      e.State = 1;
      e.LoadPicture(e.PictureName);
    } else {
      e.State = 5;
      e.ClearPicture();
    }
  }
}

void TQI_SceneHandle::BlockFootprint(uint16_t kind, int32_t x, int32_t y) {
  if (kind < 41378 || kind > 41390)
    return;
  static constexpr int32_t kFirst[8] = {-6, -6, -7, -7, -8, -6, -4, -1};
  static constexpr int32_t kLast[8] = {5, 5, 5, 6, 7, 5, 3, 0};
  const int32_t r0 = y / 20, c0 = x / 20;
  for (int32_t i = 0; i < 8; ++i)
    for (int32_t a = kFirst[i]; a <= kLast[i]; ++a) {
      const int32_t r = r0 + i, c = c0 + a;
      // Cells beyond the scene's grid are left alone.
      if (r < 0 || c < 0 || r >= std::min<int32_t>(Rows, kMaxRows) || c >= std::min<int32_t>(Columns, kMaxCols))
        continue;
      BlockedRef(r, c) = 1;
    }
}

bool TQI_SceneHandle::InMarkedSquare(uint8_t range, int32_t x, int32_t y, int32_t markX, int32_t markY) const {
  // Only while the headquarters layout holds a marked cell.
  if (!SceneLinks().layoutCellMarked || !SceneLinks().layoutCellMarked())
    return false;
  const int64_t dx = int64_t{x} - markX, dy = int64_t{y} - markY;
  return dx >= 0 && dx <= range && dy >= 0 && dy <= range;
}

} // namespace zu
