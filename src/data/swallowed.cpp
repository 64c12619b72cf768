/*
 * Logs the first failure for each pair of place and exception type, remembering the pairs for the
 * whole run.
 */
#include "data/swallowed.h"

#include <set>
#include <string>
#include <typeinfo>

#include "data/tfilelog.h"

namespace zu {

void NoteSwallowed(const char *where, const std::exception &e) {
  static std::set<std::string> seen;
  // The line break keeps place and type apart within one key.
  if (!seen.insert(std::string(where) + '\n' + typeid(e).name()).second)
    return;
  WriteErrorLog(std::string(where) + ": " + e.what() + " (further ones of this kind here are not logged)");
}

} // namespace zu
