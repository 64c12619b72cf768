// Failures that a caller swallows on purpose, so that one figure, picture or
// effect that fails does not stop the frame, still leave a trace: the first
// one of each kind at each place goes to the error log, the repeats of a
// fault that recurs every frame do not.
#pragma once

#include <exception>

namespace zu {

// `where` names the place (a literal that lives for the whole run).
void NoteSwallowed(const char *where, const std::exception &e);

} // namespace zu
