// The own character's martial arts as the self-practice and the allocation
// windows list them: nine rows of name, level and proficiency from (10, 80)
// of the window, 21 pixels apart, scrolled by whole rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

struct TRoleSkill;

struct TOwnArtList {
  static constexpr int32_t kRows = 9;

  std::vector<std::string> names;
  std::vector<uint16_t> artIds;
  std::vector<uint16_t> levels;
  std::vector<int32_t> proficiencies;
  int32_t count = 0;
  int32_t scrollOffset = 0;
  int32_t visibleRows = 0;
  int32_t selectedIndex = -1;

  void Clear();
  // The own character's arts that `keep` lets through, in slot order; the
  // scroll comes back inside the new list.
  void Fill(const std::function<bool(const TRoleSkill &)> &keep);
  // A refill may leave fewer rows than the old offset showed: the offset
  // comes back so that the last page is full, and no row past the list's
  // end is ever drawn or hit.
  void ClampScroll();
  // The row of an art, -1 when it is not listed.
  int32_t RowOf(uint16_t artId) const;
  // The list index of the shown row under a point of a window at (left,
  // top); -1 for none.
  int32_t RowAt(int32_t left, int32_t top, int32_t x, int32_t y) const;
  // Draws the shown rows: the one under the mouse in yellow on red, the
  // selected one in yellow; `after(index, y)` draws what the window adds to
  // a row.
  void Draw(int32_t left, int32_t top, int32_t mouseX, int32_t mouseY,
            const std::function<void(std::size_t, int32_t)> &after) const;
};

} // namespace zu
