#include "features/sea/trav_cartmanager.h"

namespace zu {

std::unique_ptr<TRav_CartManager> Rav_CartManager;

void TRav_CartManager::HandleServerMessage(const std::string &payload) {
  // TODO(TRav_CartManager.HandleServerMessage): the carts' and ferries'
  // sub-dispatcher.
  Messages.push_back(payload);
}

} // namespace zu
