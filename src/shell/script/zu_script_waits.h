// Further states the input script of a test run can wait for (see
// platform/input_script.h), so that a script steps on what it means rather
// than on a guessed time.
#pragma once

#include <string>

namespace zu {

// Whether a window of the class (named without its namespace, as scripts
// name it: "Tzu_TalkForm") stands open among the registered windows or
// inside one of them.
bool ScriptWindowOfClassShows(const std::string &cls);

// Registers "window", "man", "people", "items", "form", "gate",
// "battlepanel", "plot", "chatready", "overheadgone", "page", "bagtab",
// "supply" and "atsea" with the script runner.
void AddScriptWaits();

} // namespace zu
