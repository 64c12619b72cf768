// One loaded skill effect: the frames of its script, the pictures they name
// and its playback state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/growth/tzu_cachepictures.h"
#include "net/qitime.h"

namespace zu {

class TQI_KFManager;

// One picture of a frame: offsets from the drawing point, the bound flag,
// the picture's decimal name, its index in the effect's picture list and
// the source rectangle within the picture.
struct TKFPictureItem {
  int16_t X = 0, Y = 0;
  uint8_t Bound = 0;
  std::string Name; // at most 50 bytes
  uint16_t PictureIndex = 0;
  uint8_t Spare = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The extra records of a frame are carried, not used.
struct TKFExtraRecord {
  uint16_t A = 0, B = 0;
  uint8_t C = 0;
  std::string Text; // at most 60 bytes
  uint16_t D = 0;
  uint8_t E = 0;
  int32_t F = 0, G = 0;
};

struct TPageData {
  std::vector<TKFPictureItem> Pictures;
  std::vector<TKFExtraRecord> Extras;
  uint8_t PictureCount = 0, ExtraCount = 0, Resolved = 0;
};

// The script body: frames 0..LastFrame, the interval value, the
// presentation code, two sounds with their frames and the lead-in count.
struct TFileType {
  uint8_t LastFrame = 0;
  std::vector<TPageData> Frames;
  int16_t Interval = 0;
  uint8_t Code = 0;
  std::string Sound1, Sound2; // at most 60 bytes each
  int16_t Sound1Frame = -1, Sound2Frame = -1;
  uint8_t LeadIn = 0;
};

// What one call of a frame's playback does: draw the frame at its point,
// take the frame's step (its sounds and the advance to the next frame), or
// both. The frame loop draws and steps apart, so that drawing changes no
// state; the step finds which points lay on screen by the same test the
// drawing uses.
enum class TKFPass : uint8_t { Both, Draw, Step };

class TQI_KFHandle {
public:
  // The highest frame a pass ever reaches.
  static constexpr int32_t kMaxFrame = 79;

  explicit TQI_KFHandle(TQI_KFManager &owner);

  std::array<uint8_t, 3> Header{};
  // (picture index, picture number), all -1 when cleared.
  std::array<std::pair<int32_t, int32_t>, 100> PictureNumbers;
  std::vector<TKFPictureRef> Pictures;
  TFileType Body;
  TqiTime Timer;
  int32_t Interval = 15;
  int32_t NumberCachePos = 0;
  uint8_t AlwaysShown = 0, SoundOnce = 0, LeadInPending = 1, SoundPlayed = 0;
  int32_t AssembledFrames = 0;
  int32_t CurrentFrame = 0;

  // Parses a script entry. A script whose sizes do not fit (a count past
  // the entry's end, a name longer than its room, a lead-in not below the
  // last frame, a last frame past 79) is refused with a log line and leaves
  // an empty effect that draws nothing; the result is then false.
  bool ReadScript(const std::string &bytes, const std::string &name);
  // Finds every frame's pictures in the picture packages.
  void ResolvePictures();
  static bool IsAlwaysShownScript(const std::string &name);
  // The index already given to the name's picture number, or -1 after
  // remembering (index, number).
  int32_t FindPictureNumber(int32_t index, const std::string &name);
  void ClearPictureNumbers();

  // A draw pass changes nothing and answers false; a step answers whether
  // the effect played its last frame.
  bool Step(int32_t sx, int32_t sy, int32_t tx, int32_t ty, TKFPass pass = TKFPass::Both);
  bool StepKeyed(int32_t sx, int32_t sy, int32_t tx, int32_t ty, TKFPass pass = TKFPass::Both);
  bool DrawFrame(int32_t x, int32_t y, int32_t lightX, int32_t lightY, TKFPass pass = TKFPass::Both);
  bool DrawFrameKeyed(int32_t x, int32_t y, TKFPass pass = TKFPass::Both);
  bool AdvanceFrame();

  // The assembled effect of a created art: four light components (1001..
  // 1208) and the wave name both sounds play.
  void Assemble(const std::array<std::string, 4> &parts, uint8_t code, const std::string &wave);

  // The pictures resolved so far (the picture counter of the load).
  int32_t PictureCounter = 0;

private:
  const TPageData *Frame() const;
  // The frame's first picture name, empty when it has none.
  std::string FirstName() const;
  // Draws the frame's items at the point (additive or keyed), or only
  // looks where they would go (`paint` false); false when a drawing point
  // lay off screen.
  bool DrawItems(int32_t x, int32_t y, bool keyed, bool paint = true);
  void PlaySound(const std::string &wave);

  TQI_KFManager &owner_;
};

} // namespace zu
