/*
 * Keeps the one shared set of links, empty when first asked for.
 */
#include "world/people/man_links.h"

namespace zu {

ManLinkHooks &ManLinks() {
  static ManLinkHooks hooks;
  return hooks;
}

} // namespace zu
