// The receive path of the connection on arbitrary bytes, delivered in
// arbitrary read events, in the first-message state or after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "net/zu_commute.h"
#include "own_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  zu::Tzu_Commute commute;
  commute.firstMessage = (data[0] & 1) != 0;
  size_t pos = 1;
  while (pos < size) {
    // One byte gives the size of the next read event.
    size_t n = data[pos++];
    if (n > size - pos)
      n = size - pos;
    try {
      commute.ReceiveBytes(std::string(reinterpret_cast<const char *>(data + pos), n));
    } catch (const zu::Exception &) {
      // Format errors leave the read event; the next one goes on.
    }
    pos += n;
    uint8_t id;
    std::string payload;
    while (commute.TakeReceived(id, payload))
      if (payload.size() > 65535)
        std::abort();
  }
  if (commute.receivedIds.size() != commute.receivedPayloads.size())
    std::abort();
  return 0;
}
