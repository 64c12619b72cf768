// The pet shark's record as the server keeps it (74 bytes on the wire).
// The stage controller holds one for the whole world stage; only server
// message 172 writes it. It is read field by field: the name's length byte
// never claims more than the 16 bytes the record has room for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

struct TShark_PetInfo {
  static constexpr std::size_t kSize = 74;

  std::string Name;    // GBK, at most 16 bytes
  int32_t SharkId = 0; // 0: the player owns no shark
  uint8_t Strength = 0;
  uint8_t Speed = 0;
  uint8_t Stamina = 0;
  uint8_t Burst = 0;
  uint8_t Satiety = 0;
  uint8_t Colour = 0; // 1 black, 2 blue, 3 green, 4 red
  uint16_t TrainingDegree = 0;
  uint8_t FreePoints = 0;
  uint8_t ResetPills = 0; // item 54102 taken
  uint8_t SharkPills = 0; // item 54106 taken
  uint8_t TrainingsToday = 0;
  uint8_t GamesToday = 0;
  std::array<uint8_t, 4> Unused34{};
  // Three 8-byte values the server sends (sub-codes 39, 40 and 18); the
  // client only keeps them.
  std::array<uint8_t, 8> Value38{};
  std::array<uint8_t, 8> Value46{};
  std::array<uint8_t, 8> Value54{};
  std::array<uint8_t, 12> Unused62{};

  // Replaces the whole record from 74 bytes; fewer raise ERangeError and
  // leave the record as it was.
  void Read(const std::string &bytes);
  // The 74-byte wire image (the name padded with zeros).
  std::string Bytes() const;
  void Clear() { *this = TShark_PetInfo{}; }
  // The first 16 bytes of the text become the name.
  void SetName(const std::string &name);
};

} // namespace zu
