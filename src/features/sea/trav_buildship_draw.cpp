/*
 * Moves the work animation forward and copies the model's pictures into ScenePicture. Tick changes
 * only the stage, the frame, their two clocks and the worker picture of a busy position. Draw then
 * reads those fields along with the slots, rows and stock tabs. It paints the background first, so
 * each later picture lies over the earlier ones.
 */
#include "base/clock.h"
#include "features/sea/trav_buildship.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

namespace {

void Put(const std::unique_ptr<Tzu_Mem8bit> &pic, int32_t x, int32_t y, bool keyed) {
  if (pic && ScenePicture)
    ScenePicture->Draw(x, y, *pic, keyed);
}

void PutRect(const std::unique_ptr<Tzu_Mem8bit> &pic, int32_t x, int32_t y, const TRect &src, bool keyed) {
  if (pic && ScenePicture)
    ScenePicture->DrawRect(x, y, *pic, src, keyed);
}

// The third 52-pixel frame of a part picture, the same piece that stage 3 cuts out in Draw.
constexpr TRect kFinishedFrame{104, 0, 156, 52};

} // namespace

void TRav_BuildShip::Tick() {
  const auto now = static_cast<int32_t>(zu_NowTime);
  for (int32_t p = 1; p <= 4; ++p) {
    if (Work[p].Code == 0)
      continue;
    if (now - StageTime[p] > 10000) {
      if (Stage[p] < 3)
        ++Stage[p];
      // Codes 10 to 19 and 60 to 69 keep the worker picture they have; code 63, for example, gives
      // 63 / 10 = 6.
      const int32_t category = Work[p].Code / 10;
      if (category != 1 && category != 6) {
        if (Stage[p] == 2)
          LoadPicture(WorkerPictures[static_cast<std::size_t>(p)], "P001");
        else if (Stage[p] == 3)
          LoadPicture(WorkerPictures[static_cast<std::size_t>(p)], "P002");
      }
      // Restarting from now means that a long pause moves the stage by one step, not by several.
      StageTime[p] = now;
    }
    if (now - FrameTime[p] > 60) {
      Frame[p] = Frame[p] >= 7 ? 0 : static_cast<uint8_t>(Frame[p] + 1);
      FrameTime[p] = now;
    }
  }
}

void TRav_BuildShip::Draw() {
  if (!Loaded || !ScenePicture)
    return;
  Put(Background, 0, 0, false);
  Put(NamePicture, 32, 12, true);
  for (int32_t p = 1; p <= 4; ++p) {
    // Stage 0 must be skipped, because the cut below would begin at 52 * (0 - 1) = -52.
    if (Work[p].Code == 0 || Stage[p] < 1)
      continue;
    const TRect &r = WorkRects[static_cast<std::size_t>(p - 1)];
    const int32_t st = Stage[p];
    PutRect(WorkPartPictures[static_cast<std::size_t>(p)], r.Left + 5, r.Top + 5, TRect{52 * (st - 1), 0, 52 * st, 52},
            false);
    PutRect(WorkerPictures[static_cast<std::size_t>(p)], r.Left + 13, r.Top + 17,
            TRect{0, 50 * Frame[p], 50, 50 * Frame[p] + 50}, true);
  }
  for (int32_t s = 1; s <= 12; ++s) {
    const TRect &r = SlotRects[static_cast<std::size_t>(s - 1)];
    if (Slots[s].Used)
      Put(EmptyPicture, r.Left, r.Top, false);
    if (Slots[s].Code >= 100)
      Put(SlotPictures[static_cast<std::size_t>(s)], r.Left + 5, r.Top + 5, false);
    else if (Slots[s].Code >= 1)
      PutRect(SlotPictures[static_cast<std::size_t>(s)], r.Left + 5, r.Top + 5, kFinishedFrame, false);
  }
  // n 1 to 5 is the middle row, 6 to 9 the lower one. With LowerFirst 28, n = 6 gives slot 28,
  // SlotRects[17] and LowerPictures[1].
  for (int32_t n = 1; n <= 9; ++n) {
    const bool middle = n <= 5;
    const int32_t slot = middle ? MiddleFirst + n - 1 : LowerFirst + n - 6;
    if (slot < 1 || slot > kBuildSlots)
      continue;
    const TRect &r = SlotRects[static_cast<std::size_t>(middle ? 12 + n - 1 : 17 + n - 6)];
    if (Slots[slot].Used)
      Put(EmptyPicture, r.Left, r.Top, false);
    if (Slots[slot].Code != 0)
      PutRect(middle ? MiddlePictures[static_cast<std::size_t>(n)] : LowerPictures[static_cast<std::size_t>(n - 5)],
              r.Left + 5, r.Top + 5, kFinishedFrame, false);
  }
  for (int32_t n = 1; n <= 7; ++n) {
    const int32_t page = FirstPage + n - 1;
    if (page > kStockPages)
      continue;
    // The tab shows the page's current entry, so FirstPage 6 and tab 7 give page 12.
    const uint8_t entry = CurrentEntry[page];
    if (entry < 1 || entry > kStockEntries || Stock[page][entry].Code == 0)
      continue;
    const TRect &r = PageRects[static_cast<std::size_t>(n - 1)];
    const auto &pic = PagePictures[static_cast<std::size_t>(n)];
    if (Stock[page][entry].Code >= 100)
      Put(pic, r.Left + 5, r.Top + 5, false);
    else
      PutRect(pic, r.Left + 5, r.Top + 5, kFinishedFrame, false);
  }
  if (Making) {
    Put(MakingBackPicture, 200, 25, true);
    Put(MakingPicture, 385, 90, false);
  }
}

} // namespace zu
