// The child visit window (name, sex, birthday, parents, guardian, intimacy).
// TODO(TRav_ViewChild): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_ViewChild {
public:
  // Opens with the service list's page byte and the data.
  void Open(uint8_t page, const std::string &data) {
    (void)page;
    (void)data;
  }
  void Update(const std::string &data) { (void)data; }
};

extern std::unique_ptr<TRav_ViewChild> Rav_ViewChild;

} // namespace zu
