// Further states the input script of a test run can wait for (see
// platform/input_script.h), so that a script steps on what it means rather
// than on a guessed time.
#pragma once

namespace zu {

// Registers "window", "man", "people", "items", "form", "gate",
// "battlepanel", "plot" and "chatready" with the script runner.
void AddScriptWaits();

} // namespace zu
