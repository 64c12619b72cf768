// The scheduled carts and ferries.
// TODO(TRav_CartManager): the carts, their rides and views; so far the
// messages the server sends them are kept for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class TRav_CartManager {
public:
  std::vector<std::string> Messages;
  uint8_t Inside = 0; // the own character is inside a cart
  int32_t ViewMode = 0;
  // TODO(TRav_CartManager.LeaveInsideView): the ride's inside view.
  void LeaveInsideView() {}
  void SetViewMode(int32_t mode) { ViewMode = mode; }
  // Message 185 sub-codes 0..11, the sub-code first.
  void HandleServerMessage(const std::string &payload);
};

extern std::unique_ptr<TRav_CartManager> Rav_CartManager;

} // namespace zu
