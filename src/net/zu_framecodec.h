// The frame format of the game connection, written once for both ends: the
// chain encoding of frame bodies, the outer frame (a 2-byte length and the
// encoded body), the client's request frame and the server's message frame.
// The client's connection uses the client half; a local gateway uses the
// server half (EncodeServerFrame, DecodeClientFrame, OuterFrameReader).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu::frames {

// The chain encoding and its inverse, in place (same length).
void EncodeChain(std::string &s);
void DecodeChain(std::string &s);

// An inner frame to the bytes on the wire: encoded, with its length in front.
// A body above 65,535 bytes raises ERangeError.
std::string MakeOuterFrame(std::string inner);

// ---- client to server ----
// The inner frame of a request: the prefix of the given cell, the total
// length and the request with its id permuted. The short form (prefix table
// A, a 1-byte length) is used while the request has at most 250 bytes and
// the whole frame fits its length byte; otherwise the long form (table B, a
// 2-byte length). Above 65,535 bytes raises ERangeError.
std::string FrameRequest(std::string_view request, int32_t row, int32_t column);

// The request carried by one outer frame's body from the client (its id
// restored); false when the body holds no request frame of any prefix cell.
bool DecodeClientFrame(std::string_view body, std::string &request);

// ---- server to client ----
// A server message as the bytes on the wire (short form up to 255 bytes of
// inner frame, else long form).
std::string EncodeServerFrame(uint8_t id, std::string_view payload);
// The long form of a first message after connecting, which carries a seed in
// place of the id.
std::string EncodeServerFirstLongFrame(uint8_t id, std::string_view payload);
// The id a seed stands for: the low byte of a draw in range 12379 of the
// process-wide generator seeded with it. The generator is left as it was.
uint8_t SeededId(uint16_t seed);
// The smallest seed that stands for the id.
uint16_t SeedForId(uint8_t id);

// Cuts a byte stream into the bodies of its outer frames.
class OuterFrameReader {
public:
  void Append(std::string_view bytes) { buffer_.append(bytes); }
  // The next complete body, still encoded.
  bool Next(std::string &body);
  std::size_t Buffered() const { return buffer_.size(); }

private:
  std::string buffer_;
};

} // namespace zu::frames
