// The sample data folder: a small, complete set of the client's data files
// (tables, settings, packages) in the client's own formats, so that the
// client starts and plays against the local gateway without the original
// data.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes every sample file below the client folder `clientFolder` (and the
// shared expansion packages beside it). False with a message on failure.
bool WriteSampleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
