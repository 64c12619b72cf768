/*
 * Builds and parses the bytes of the game connection in two layers. The sending functions assemble
 * an inner frame of prefix or header, total length and content; the server ones pass it on to
 * MakeOuterFrame, which encodes it and adds the outer length, while FrameRequest returns it still
 * plain. On the receiving side OuterFrameReader cuts the stream into bodies, and DecodeClientFrame
 * decodes one and checks its prefix and length.
 */
#include "net/zu_framecodec.h"

#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "net/zu_protocol.h"

namespace zu::frames {

using namespace zu::protocol;

// The bytes 01 02 03 become 02 69 68: 01 ^ 03, then 02 and 03 each XORed with 6B.
void EncodeChain(std::string &s) {
  const std::size_t n = s.size();
  if (n == 0)
    return;
  if (n == 1) {
    s[0] = static_cast<char>(s[0] ^ kFirstChainByte);
    return;
  }
  // Ascending, so that every byte is combined with the plain byte two
  // places later, which is not coded yet.
  for (std::size_t i = 0; i + 2 < n; ++i)
    s[i] = static_cast<char>(s[i] ^ s[i + 2]);
  s[n - 2] = static_cast<char>(s[n - 2] ^ kFirstChainByte);
  s[n - 1] = static_cast<char>(s[n - 1] ^ kSecondChainByte);
}

void DecodeChain(std::string &s) {
  const std::size_t n = s.size();
  if (n == 0)
    return;
  if (n == 1) {
    s[0] = static_cast<char>(s[0] ^ kFirstChainByte);
    return;
  }
  // The last two bytes go first because they depend on no other byte; the loop then walks down
  // from n - 3, so s[i + 2] is already plain when s[i] needs it.
  s[n - 1] = static_cast<char>(s[n - 1] ^ kSecondChainByte);
  s[n - 2] = static_cast<char>(s[n - 2] ^ kFirstChainByte);
  for (std::size_t i = n - 2; i-- > 0;)
    s[i] = static_cast<char>(s[i] ^ s[i + 2]);
}

std::string MakeOuterFrame(std::string inner) {
  if (inner.size() > 65535)
    throw ERangeError("frame body above 65535 bytes");
  EncodeChain(inner);
  std::string out;
  out.reserve(inner.size() + 2);
  PutU16LE(out, static_cast<uint16_t>(inner.size()));
  out.append(inner);
  return out;
}

// The length field counts the prefix, itself and the request: behind a 6-byte prefix, 248 request
// bytes give 255 and go short, while 249 give 256 and go long.
std::string FrameRequest(std::string_view request, int32_t row, int32_t column) {
  std::string r(request);
  if (!r.empty())
    r[0] = static_cast<char>(PermuteRequestId(static_cast<uint8_t>(r[0])));
  const std::size_t m = r.size();
  std::string_view a = PrefixA(row, column);
  // The short form's length byte must hold the whole frame: with a long
  // prefix even a request of 249 or 250 bytes goes in the long form.
  if (m <= static_cast<std::size_t>(kShortFormMaxRequest) && a.size() + 1 + m <= 255) {
    std::string f(a);
    PutU8(f, static_cast<uint8_t>(a.size() + 1 + m));
    return f + r;
  }
  std::string_view b = PrefixB(row, column);
  const std::size_t total = b.size() + 2 + m;
  if (total > 65535)
    throw ERangeError("request frame above 65535 bytes");
  std::string f(b);
  PutU16LE(f, static_cast<uint16_t>(total));
  return f + r;
}

bool DecodeClientFrame(std::string_view body, std::string &request) {
  std::string d(body);
  DecodeChain(d);
  bool tableB = false;
  int32_t row = 0, column = 0;
  if (!PrefixCellOf(d, tableB, row, column))
    return false;
  // One length serves both forms, since the A and B entries of a cell are equally long.
  const std::size_t p = PrefixA(row, column).size();
  if (!tableB) {
    if (d.size() < p + 1 || static_cast<uint8_t>(d[p]) != d.size())
      return false;
    request = d.substr(p + 1);
  } else {
    if (d.size() < p + 2 || GetU16LE(d.data() + p) != d.size())
      return false;
    request = d.substr(p + 2);
  }
  if (!request.empty())
    request[0] = static_cast<char>(UnpermuteRequestId(static_cast<uint8_t>(request[0])));
  return true;
}

// The 4 and 5 count two header bytes, the length field and the id, so 251 payload bytes still go
// short (255) and 252 go long (257).
std::string EncodeServerFrame(uint8_t id, std::string_view payload) {
  std::string f;
  if (payload.size() + 4 <= 255) {
    PutU8(f, kShortHeader0);
    PutU8(f, kShortHeader1);
    PutU8(f, static_cast<uint8_t>(payload.size() + 4));
  } else {
    if (payload.size() + 5 > 65535)
      throw ERangeError("server message above 65535 bytes");
    PutU8(f, kLongHeader0);
    PutU8(f, kLongHeader1);
    PutU16LE(f, static_cast<uint16_t>(payload.size() + 5));
  }
  PutU8(f, id);
  f.append(payload);
  return MakeOuterFrame(std::move(f));
}

std::string EncodeServerFirstLongFrame(uint8_t id, std::string_view payload) {
  if (payload.size() + 6 > 65535)
    throw ERangeError("server message above 65535 bytes");
  std::string f;
  PutU8(f, kLongHeader0);
  PutU8(f, kLongHeader1);
  PutU16LE(f, static_cast<uint16_t>(payload.size() + 6));
  PutU16LE(f, SeedForId(id));
  f.append(payload);
  return MakeOuterFrame(std::move(f));
}

uint8_t SeededId(uint16_t seed) {
  // RandSeed is shared by the whole process, so it is put back to keep other users' draw sequence
  // unchanged.
  const uint32_t saved = RandSeed;
  RandSeed = seed;
  int32_t value = Random(kSeedRange);
  RandSeed = saved;
  return static_cast<uint8_t>(value & 0xFF);
}

uint16_t SeedForId(uint8_t id) {
  // The counter is wider than the seed: a 16-bit one would wrap after 65535 and never end the
  // loop.
  for (uint32_t w = 0; w <= 0xFFFF; ++w)
    if (SeededId(static_cast<uint16_t>(w)) == id)
      return static_cast<uint16_t>(w);
  throw ERangeError("no seed stands for this id");
}

// Takes one frame per call, so a caller repeats until false, which leaves body and buffer
// untouched. With 03 00 and two body bytes buffered it waits, as 4 < 5.
bool OuterFrameReader::Next(std::string &body) {
  if (buffer_.size() < 2)
    return false;
  std::size_t len = GetU16LE(buffer_.data());
  if (buffer_.size() < len + 2)
    return false;
  body = buffer_.substr(2, len);
  buffer_.erase(0, len + 2);
  return true;
}

} // namespace zu::frames
