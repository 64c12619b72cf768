/*
 * Converts the pet shark's record between its fields and a fixed 74-byte image. Read and Bytes
 * spell out the same offsets separately, so a change to the layout has to be made in both. The
 * byte helpers check no bounds; they rely on the size Read tests first and on the full-size string
 * Bytes allocates.
 */
#include "data/session/tshark_petinfo.h"

#include <algorithm>

#include "base/errors.h"

namespace zu {

namespace {

uint8_t SharkByteAt(const std::string &b, std::size_t at) { return static_cast<uint8_t>(b[at]); }

template <std::size_t N> void SharkCopyOut(const std::string &b, std::size_t at, std::array<uint8_t, N> &out) {
  for (std::size_t i = 0; i < N; ++i)
    out[i] = SharkByteAt(b, at + i);
}

template <std::size_t N> void SharkCopyIn(std::string &b, std::size_t at, const std::array<uint8_t, N> &in) {
  for (std::size_t i = 0; i < N; ++i)
    b[at + i] = static_cast<char>(in[i]);
}

// Lowest byte first: a TrainingDegree of 300 (0x012C) is stored as 0x2C at 27 and 0x01 at 28.
void SharkPutLe(std::string &b, std::size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

void TShark_PetInfo::Read(const std::string &b) {
  if (b.size() < kSize)
    throw ERangeError("shark record of " + std::to_string(b.size()) + " bytes");
  // The fields gather in a local record that replaces this one only at the end, so an exception on
  // the way leaves the old values intact.
  TShark_PetInfo r;
  // A length byte of 200 is cut to 16, so the name can't run into SharkId at offset 17.
  const std::size_t nameLength = std::min<std::size_t>(SharkByteAt(b, 0), 16);
  r.Name = b.substr(1, nameLength);
  r.SharkId = static_cast<int32_t>(
      static_cast<uint32_t>(SharkByteAt(b, 17)) | static_cast<uint32_t>(SharkByteAt(b, 18)) << 8 |
      static_cast<uint32_t>(SharkByteAt(b, 19)) << 16 | static_cast<uint32_t>(SharkByteAt(b, 20)) << 24);
  r.Strength = SharkByteAt(b, 21);
  r.Speed = SharkByteAt(b, 22);
  r.Stamina = SharkByteAt(b, 23);
  r.Burst = SharkByteAt(b, 24);
  r.Satiety = SharkByteAt(b, 25);
  r.Colour = SharkByteAt(b, 26);
  r.TrainingDegree = static_cast<uint16_t>(SharkByteAt(b, 27) | SharkByteAt(b, 28) << 8);
  r.FreePoints = SharkByteAt(b, 29);
  r.ResetPills = SharkByteAt(b, 30);
  r.SharkPills = SharkByteAt(b, 31);
  r.TrainingsToday = SharkByteAt(b, 32);
  r.GamesToday = SharkByteAt(b, 33);
  SharkCopyOut(b, 34, r.Unused34);
  SharkCopyOut(b, 38, r.Value38);
  SharkCopyOut(b, 46, r.Value46);
  SharkCopyOut(b, 54, r.Value54);
  SharkCopyOut(b, 62, r.Unused62);
  *this = std::move(r);
}

std::string TShark_PetInfo::Bytes() const {
  std::string b(kSize, '\0');
  const std::size_t n = std::min<std::size_t>(Name.size(), 16);
  b[0] = static_cast<char>(n);
  // Replaces n bytes by n bytes, so the string keeps its length and the later offsets hold; the
  // zeros after a short name remain as padding.
  b.replace(1, n, Name.substr(0, n));
  SharkPutLe(b, 17, static_cast<uint32_t>(SharkId), 4);
  const uint8_t bytes[5] = {Strength, Speed, Stamina, Burst, Satiety};
  for (std::size_t i = 0; i < 5; ++i)
    b[21 + i] = static_cast<char>(bytes[i]);
  b[26] = static_cast<char>(Colour);
  SharkPutLe(b, 27, TrainingDegree, 2);
  b[29] = static_cast<char>(FreePoints);
  b[30] = static_cast<char>(ResetPills);
  b[31] = static_cast<char>(SharkPills);
  b[32] = static_cast<char>(TrainingsToday);
  b[33] = static_cast<char>(GamesToday);
  SharkCopyIn(b, 34, Unused34);
  SharkCopyIn(b, 38, Value38);
  SharkCopyIn(b, 46, Value46);
  SharkCopyIn(b, 54, Value54);
  SharkCopyIn(b, 62, Unused62);
  return b;
}

void TShark_PetInfo::SetName(const std::string &name) { Name = name.substr(0, std::min<std::size_t>(name.size(), 16)); }

} // namespace zu
