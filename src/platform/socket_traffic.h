// A hook on the client sockets' traffic, for the clock a test owns.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Called with the peer's address and port right before a client socket
// starts a connect or sends: the stepped clock tells the gateway the time
// the bytes leave at first. nullptr: none.
using TSocketTrafficHook = void (*)(const std::string &address, int32_t port);
void SetSocketTrafficHook(TSocketTrafficHook hook);

} // namespace zu
