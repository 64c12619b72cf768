// The small modal window that plays one of two short animations of 240 x 180
// JPEG frames from the package pic\smlanti.mrg, then closes itself and
// reports that it has finished. One player at most exists at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_graph.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_MrgFile;

class TW_JPGAnim : public Tzu_Form {
public:
  static constexpr int32_t kFrameWidth = 240;
  static constexpr int32_t kFrameHeight = 180;

  // The frame names of a kind in play order (kind 0: 157 frames, kind 1: 239);
  // the text mode picks the simplified variants.
  static std::vector<std::string> FrameNames(uint8_t kind, bool simplified);

  // Opens the player of that kind unless one exists; either way the player
  // is focused and made modal. The caller then sets OnFinished.
  static TW_JPGAnim *Open(uint8_t kind);
  // Releases the modal state, queues the player for freeing and clears the
  // global.
  static void Close();

  explicit TW_JPGAnim(uint8_t kind);
  ~TW_JPGAnim() override;

  std::vector<uint8_t> DecodeBuffer;
  Tzu_PlainPic Frame;
  TIJL_JpgToBmp Decoder;
  std::unique_ptr<Tzu_MrgFile> Package;
  std::vector<int32_t> FrameEntries;
  std::unique_ptr<Tzu_Mem8bit> Background;
  uint8_t FrameIndex = 0;
  uint32_t FrameStart = 0;
  uint32_t FrameDelay = 0;
  uint8_t Kind = 0;
  std::function<void(int32_t lastFrame)> OnFinished;
  bool Finished = false;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // Moves to the next frame once its delay has passed (run at every paint).
  void Advance();
  // Decodes the frame at FrameIndex into Frame; false (logged) when the
  // entry is missing, does not decode or is not 240 x 180.
  bool DecodeFrame();
};

// The player while it plays.
extern TW_JPGAnim *W_JPGAnim;

} // namespace zu
