// The shared list window that server lists and a few local lists open.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// source: the server message id that carries the list (115, 121, 144, 181,
// 185 or 191), or 255 for a local list; kind: the list kind.
void OpenListWindowForReply(int32_t source, int32_t kind, const std::string &payload);

} // namespace zu
