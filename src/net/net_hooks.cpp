/*
 * Keeps the hooks in one function-local static, built on first use.
 */
#include "net/net_hooks.h"

namespace zu {

NetGameHooks &NetHooks() {
  static NetGameHooks hooks;
  return hooks;
}

} // namespace zu
