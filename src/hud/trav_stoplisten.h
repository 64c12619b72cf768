// The chat filter lists: refused players, friends, or a list from the server.
// TODO(TRav_StopListen): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_StopListen {
public:
  // Kind 1 refused players, 2 friends (files), 3 a list from the server.
  void OpenList(int32_t kind, const std::string &data) {
    (void)kind;
    (void)data;
  }
  void Update(const std::string &data) { (void)data; }
};

extern std::unique_ptr<TRav_StopListen> Rav_StopListen;

} // namespace zu
