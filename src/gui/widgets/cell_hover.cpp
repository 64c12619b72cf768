/*
 * Times the hover of one cell: Enter starts the clock unless it already runs, Due polls it at
 * paint and ends the hover when it fires, Leave also closes the popup.
 */
#include "gui/widgets/cell_hover.h"

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

namespace {

constexpr uint32_t kCellTooltipDelayMs = 400;

} // namespace

void TCellHover::Enter() {
  if (hovering)
    return;
  hovering = true;
  start = zu_NowTime;
}

void TCellHover::Leave() {
  hovering = false;
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(nullptr);
}

bool TCellHover::Due(bool empty) {
  if (empty || !hovering || TicksBetween(start, zu_NowTime) <= kCellTooltipDelayMs)
    return false;
  hovering = false;
  return true;
}

} // namespace zu
