// The gateway side of the frame code: decoding arbitrary client bodies, and
// every request framed by the client decoding back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "net/zu_framecodec.h"
#include "net/zu_protocol.h"
#include "own_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
  std::string request;
  zu::frames::DecodeClientFrame(bytes, request);

  const int row = data[0] % zu::protocol::kPrefixRows;
  const int column = (data[0] * 7) % zu::protocol::kPrefixColumns;
  std::string wire = zu::frames::MakeOuterFrame(zu::frames::FrameRequest(bytes, row, column));
  zu::frames::OuterFrameReader reader;
  reader.Append(wire);
  std::string body;
  if (!reader.Next(body) || !zu::frames::DecodeClientFrame(body, request) || request != bytes)
    std::abort();
  return 0;
}
