/*
 * Keeps three depth-sorted draw lists and the animation phases of the pictures drawn.
 * AddSortedEntry appends an entry and sorts that list at once, so it is in drawing order after
 * each insertion. BeginPass has to come before the AnimatedPicture calls of a pass, because a
 * phase is matched to its picture by calling order alone.
 */
#include "features/trade/tkdraw_layer.h"

#include <algorithm>
#include <random>

#include "platform/rect.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

TKDrawLayer::TKDrawLayer(uint32_t phaseSeed) {
  std::mt19937 phases(phaseSeed);
  std::uniform_int_distribution<int> phase(0, 99);
  for (uint8_t &b : PhasePool)
    b = static_cast<uint8_t>(phase(phases));
}

void TKDrawLayer::ClearDrawLists() {
  for (auto &list : Lists)
    std::fill(list.begin(), list.end(), TKDrawListEntry{});
  ListCounts.fill(0);
}

void TKDrawLayer::SortDrawList(int32_t list) {
  auto &l = Lists[static_cast<std::size_t>(list)];
  const int32_t count = ListCounts[static_cast<std::size_t>(list)];
  // Only the first count entries are sorted; the blank ones behind them have depth 0 and would mix
  // in.
  std::stable_sort(l.begin(), l.begin() + count, [](const TKDrawListEntry &a, const TKDrawListEntry &b) {
    return a.Depth != b.Depth ? a.Depth < b.Depth : a.SortX < b.SortX;
  });
}

bool TKDrawLayer::AddSortedEntry(uint16_t picture, int32_t x, int32_t y, int32_t list, int16_t slot,
                                 const std::function<int32_t()> &width) {
  if (list < 0 || list > 2)
    return false;
  int32_t &count = ListCounts[static_cast<std::size_t>(list)];
  if (count >= kListSize)
    return false;
  const int32_t w = width();
  const int32_t half = w > 96 ? w / 2 : 0;
  int32_t mx = 0, my = 0;
  CellToMapPoint(x, y, mx, my);
  const TPkbObjectRec &rec = Pkb.ObjectOf(picture);
  TKDrawListEntry &e = Lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(count)];
  e.Picture = picture;
  e.X = x;
  e.Y = y;
  // With mx 500 and a width of 200, half is 100, so mode 0 gives 400 and mode 1 gives 448.
  e.SortX = rec.AnchorMode == 0 ? mx - half : rec.AnchorMode == 1 ? mx - half + 48 : 0;
  e.Depth = my - rec.DepthLift;
  e.Slot = slot;
  ++count;
  SortDrawList(list);
  return true;
}

void TKDrawLayer::BeginPass(int32_t viewX, int32_t viewY) {
  PoolCursor = 0;
  FrameCounter = static_cast<uint8_t>((FrameCounter + 1) % 100);
  ViewX = viewX;
  ViewY = viewY;
}

int32_t TKDrawLayer::AnimatedPicture(int32_t picture) {
  const TPkbObjectRec &rec = Pkb.ObjectOf(static_cast<uint16_t>(picture));
  if (rec.FrameCount < 2)
    return picture;
  // Still pictures have returned by now and use up no phase. Seeds run to 99, so the remainder
  // picks the frame: with 4 frames, 98 shows frame 2 and an even pass steps it to 3.
  uint8_t &p = PhasePool[PoolCursor];
  if (FrameCounter % 2 == 0)
    p = static_cast<uint8_t>((p + 1) % rec.FrameCount);
  PoolCursor = static_cast<uint16_t>((PoolCursor + 1) % 1024);
  return picture + p % rec.FrameCount;
}

bool TKDrawLayer::DrawEditMarker(uint8_t mode, int32_t x, int32_t y) {
  if (mode != 1 && mode != 2)
    return false;
  // Still true without a strip or scene picture, as the answer only tells whether the mode has a
  // marker.
  if (!MarkStrip || !ScenePicture)
    return true;
  int32_t mx = 0, my = 0;
  CellToMapPoint(x, y, mx, my);
  ScenePicture->DrawRect(mx - ViewX - 48, my - ViewY - 16, *MarkStrip, Bounds(0, mode == 1 ? 66 : 99, 96, 33), true);
  return true;
}

} // namespace zu
