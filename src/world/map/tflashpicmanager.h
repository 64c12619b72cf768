// Flashing overlays: animated pictures added onto the scene at a character's
// place, for a number of seconds or without limit. The overlay data file
// describes them; the manager (the global FlashPicManager, made with the
// world) loads an overlay's picture the first time it is asked for; every
// character plays up to three through its own drawers, which tell the
// server when an overlay's time has run out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class Tzu_Mem8bit;

// The sub-code of server message 50 that starts or ends an overlay on a
// character: action (1 start, 2 end), role id, overlay id, seconds.
constexpr uint8_t kOverlaySubCode = 121;

// One record of "dat\SingleFlashPic.dat" (283 bytes).
struct TFlashPicRecord {
  int32_t Id = 0;
  uint8_t Enabled = 0;
  std::string PackagePath; // relative to the data root
  std::string PictureName;
  uint8_t Kind = 0; // 1 picture strip; 2 and 3 never loaded
  uint16_t FirstFrame = 0;
  uint16_t FrameTime = 0;
  uint8_t FrameSizeSource = 0; // 0 the picture's values, 1 the two below
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint8_t Anchor = 0; // 1 offset from the character, 2 centred on it
  int32_t AnchorX = 0, AnchorY = 0;
  uint8_t BattleAnchor = 0; // 0 none, 1 extra offset, 2 centred on the view point
  int32_t BattleX = 0, BattleY = 0;
  uint8_t MapAnchor = 0;
  int32_t MapX = 0, MapY = 0;
  std::string DisplayName;
};

// One loaded overlay.
class TSingleFlashPicMem {
public:
  TSingleFlashPicMem();
  ~TSingleFlashPicMem();
  const TFlashPicRecord *Record = nullptr;
  std::unique_ptr<Tzu_Mem8bit> Picture;
  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t FrameCount = 0;
  uint8_t Layout = 0; // 1 side by side, 2 stacked
};

class TFlashPicManager {
public:
  static constexpr size_t kRecordSize = 283;
  TFlashPicManager();
  ~TFlashPicManager();
  TFlashPicManager(const TFlashPicManager &) = delete;
  TFlashPicManager &operator=(const TFlashPicManager &) = delete;

  // Reads "dat\SingleFlashPic.dat" when it exists; a count the file cannot
  // hold is cut to the records it holds.
  void LoadFile();
  // The same from the file's bytes.
  void LoadFromBytes(const std::string &bytes);

  const TFlashPicRecord *FindRecord(int32_t id) const;
  TSingleFlashPicMem *FindLoaded(int32_t id) const;
  TSingleFlashPicMem *GetOverlay(int32_t id);
  TSingleFlashPicMem *LoadPictureOverlay(int32_t id);
  // Kinds 2 and 3 are described in the file but nothing shows them.
  TSingleFlashPicMem *LoadKind2Overlay(int32_t id) {
    (void)id;
    return nullptr;
  }
  TSingleFlashPicMem *LoadKind3Overlay(int32_t id) {
    (void)id;
    return nullptr;
  }
  // A package path the file may name: relative, without "..".
  static bool IsSafePackagePath(const std::string &path);

  std::vector<TFlashPicRecord> Records;
  std::vector<std::unique_ptr<TSingleFlashPicMem>> Slots;
};

extern std::unique_ptr<TFlashPicManager> FlashPicManager;

class TSingleFlashPicDraw {
public:
  TSingleFlashPicDraw() = default;

  bool Start(int32_t id, int32_t seconds);
  // Draws the current frame for a character at (x, y) in scene pixels and
  // steps the frame and the time.
  void Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY);
  bool IsPlaying() const;
  void Reset();
  bool IsEmpty() const { return Slot == nullptr; }
  int32_t OverlayId() const { return Slot && Slot->Record ? Slot->Record->Id : 0; }
  TSingleFlashPicMem *GetOverlay() const { return Slot; }
  void NextFrame();

  // ---- fields, in record order ----
  TSingleFlashPicMem *Slot = nullptr; // the manager's; not owned
  int32_t Frame = 0;
  uint32_t LastTime = 0;
  int32_t Remaining = 0; // seconds; 0 or less: no limit
  int32_t Elapsed = 0;   // milliseconds towards the next second
  uint8_t Playing = 0;
};

// The remaining time of a drawer's overlay: "失效" without an overlay,
// "(永久)" without a limit, else "(1天1时)", "(2分5秒)" and the like.
void OverlayTimeLeftText(const TSingleFlashPicDraw &drawer, std::string &text);

} // namespace zu
