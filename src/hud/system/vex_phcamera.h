// The scene photo file written beside each screenshot: one record of 256
// slots of 37 bytes that tells when and where the picture was taken and who
// stood around. It holds only what the player sees on the screen: no local
// machine address, no server address and no other player's id.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

struct TPhotoSlot {
  uint32_t a = 0, b = 0, c = 0;
  std::string text; // at most 24 bytes
};

// The record in plain values (what WritePhoto stores scrambled).
struct TPhotoRecord {
  std::array<TPhotoSlot, 256> slots{};
};

struct TPhotoEntry {
  int32_t id = 0;
  int32_t x = 0, y = 0;
  std::string name;
};

class VEX_PhCamera {
public:
  static constexpr std::size_t kSlotSize = 37;
  static constexpr std::size_t kRecordSize = 256 * kSlotSize;
  static constexpr uint32_t kMarkerSimplified = 0x5C3A0D11u;
  static constexpr uint32_t kMarkerTraditional = 0x2E91F406u;

  // Builds and writes the record beside the picture, then releases the
  // writer whatever happened. False when the file could not be written.
  bool WritePhoto(const std::string &pictureFile, int32_t photoKind, double dateTime);
  // The characters and NPCs around the own character, at most 250.
  void CollectNearby(uint8_t &count, std::vector<TPhotoEntry> &entries) const;
  void Release();

  // The photo file's name: the picture's last extension replaced by ".psf".
  static std::string PhotoFileName(const std::string &pictureFile);
  // The record as written (key k 0..29), and read back.
  static std::string Encode(const TPhotoRecord &record, uint32_t key, bool simplified);
  static TPhotoRecord Decode(const std::string &bytes);
  // What WritePhoto stores (key aside): the record of the current scene.
  TPhotoRecord Build(int32_t photoKind, double dateTime, bool &writeRecord) const;
};

extern std::unique_ptr<VEX_PhCamera> VEX_PhCameraWriter;

// The screenshot's step: creates the writer when none is registered and
// writes the photo file; a failed write is reported and the screenshot goes
// on.
void TakeScenePhoto(const std::string &pictureFile, int32_t photoKind, double dateTime);

} // namespace zu
