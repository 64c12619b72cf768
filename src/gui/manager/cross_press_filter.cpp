/*
 * Keeps one shared filter, built empty on the first call.
 */
#include "gui/manager/cross_press_filter.h"

namespace zu {

std::function<bool(TObject *hover)> &CrossSeatPressFilter() {
  static std::function<bool(TObject * hover)> filter;
  return filter;
}

} // namespace zu
