// The sample pictures of the teaching windows: the master's teaching
// window, the learning conditions window and the disciple's information
// window share one plain sheet; the school label, the introduction frame,
// the two tabs and the condition editors' fields.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteTeachingPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
