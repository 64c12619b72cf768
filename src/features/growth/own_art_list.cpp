/*
 * Keeps the role's arts in four parallel vectors, where one index means one art, and draws a
 * scrolled page of them. Fill rebuilds the vectors from zu_Role, sets count and clamps the scroll.
 * RowAt and Draw rely on scrollOffset and visibleRows, so ClampScroll has to follow a change of
 * count or offset. Both use the same InRow test, so the row that lights up is the one a click
 * finds.
 */
#include "features/growth/own_art_list.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Both edges count, so a row takes 17 of its 21 pixels and the gap below it hits nothing: row 2
// spans top + 122 to top + 138.
bool InRow(int32_t left, int32_t top, int32_t i, int32_t x, int32_t y) {
  return x >= left + 10 && x <= left + 282 && y >= top + 80 + 21 * i && y <= top + 96 + 21 * i;
}

void Text(int32_t x, int32_t y, int32_t width, uint16_t colour, uint16_t back, const std::string &text) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, colour, back, width, 16, text, back == 0);
}

} // namespace

void TOwnArtList::Clear() {
  names.clear();
  artIds.clear();
  levels.clear();
  proficiencies.clear();
}

void TOwnArtList::Fill(const std::function<bool(const TRoleSkill &)> &keep) {
  Clear();
  if (zu_Role)
    for (const TRoleSkill &s : zu_Role->Skills) {
      if (s.ArtId == 0 || !keep(s))
        continue;
      names.push_back(QI_KFManager ? QI_KFManager->GetSkillName(s.ArtId) : std::string());
      artIds.push_back(s.ArtId);
      levels.push_back(s.Level);
      proficiencies.push_back(s.Exp);
    }
  count = static_cast<int32_t>(artIds.size());
  ClampScroll();
}

void TOwnArtList::ClampScroll() {
  // The inner max keeps the upper bound from falling below 0 on a short list, which std::clamp
  // does not allow. With 12 arts and offset 7 the offset becomes 3 and nine rows show; with 4 arts
  // it becomes 0 and four show.
  scrollOffset = std::clamp(scrollOffset, 0, std::max(0, count - kRows));
  visibleRows = std::min(kRows, count - scrollOffset);
}

int32_t TOwnArtList::RowOf(uint16_t artId) const {
  const auto it = std::find(artIds.begin(), artIds.end(), artId);
  return it == artIds.end() ? -1 : static_cast<int32_t>(it - artIds.begin());
}

int32_t TOwnArtList::RowAt(int32_t left, int32_t top, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < visibleRows; ++i)
    if (InRow(left, top, i, x, y))
      return i + scrollOffset;
  return -1;
}

void TOwnArtList::Draw(int32_t left, int32_t top, int32_t mouseX, int32_t mouseY,
                       const std::function<void(std::size_t, int32_t)> &after) const {
  const auto drawRow = [&](std::size_t at, int32_t y, uint16_t colour, uint16_t back) {
    Text(left + 10, y, 192, colour, back, names[at]);
    const std::string level = IntToStr(levels[at]);
    // Numbers are right-aligned at 8 pixels a digit: level 120 starts at left + 170 and ends at
    // left + 194.
    Text(left + 194 - 8 * static_cast<int32_t>(level.size()), y, 40, colour, back, level);
    const std::string prof = IntToStr(proficiencies[at]);
    Text(left + 282 - 8 * static_cast<int32_t>(prof.size()), y, 88, colour, back, prof);
  };
  for (int32_t i = 0; i < visibleRows; ++i) {
    const int32_t index = i + scrollOffset;
    if (index >= count)
      break;
    const auto at = static_cast<std::size_t>(index);
    const int32_t y = top + 80 + 21 * i;
    if (InRow(left, top, i, mouseX, mouseY))
      drawRow(at, y, 0xFFE0, 0xF800);
    else
      drawRow(at, y, 0xFFFF, 0);
    if (index == selectedIndex)
      drawRow(at, y, 0xFFE0, 0);
    if (after)
      after(at, y);
  }
}

} // namespace zu
