// The field reader on arbitrary payloads and start positions, with an
// arbitrary sequence of reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "net/netcommon.h"
#include "own_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2)
    return 0;
  // First byte: how many of the next bytes are operations; the rest is the
  // payload.
  size_t ops = data[0] % 16;
  if (ops > size - 2)
    ops = size - 2;
  const uint8_t *op = data + 2;
  std::string payload(reinterpret_cast<const char *>(data + 2 + ops), size - 2 - ops);
  zu::TNetCommon_Read r;
  r.SetData(payload, static_cast<int8_t>(data[1]));
  char buffer[1024];
  for (size_t i = 0; i < ops; ++i) {
    try {
      switch (op[i] % 9) {
      case 0:
        r.ReadByte();
        break;
      case 1:
        r.ReadWord();
        break;
      case 2:
        r.ReadDWord();
        break;
      case 3:
        r.ReadInt();
        break;
      case 4:
        r.ReadInt64();
        break;
      case 5:
        r.ReadString();
        break;
      case 6:
        r.ReadStringToBuffer(buffer, op[i] % 7 == 0 ? 1024 : op[i]);
        break;
      case 7:
        r.ReadRest();
        break;
      default:
        r.AtEnd();
        r.HasBytes(op[i]);
        break;
      }
    } catch (const zu::ERangeError &) {
      // A value with the top bit set in a DWord read.
    }
  }
  return 0;
}
