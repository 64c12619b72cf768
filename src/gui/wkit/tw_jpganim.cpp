/*
 * Plays a series of JPEG pictures from a package in a small modal window and reports the end to a
 * callback. Open creates the single window or gives the existing one focus again; the constructor
 * looks up the frame entries and decodes the first frame. After that each Paint calls Advance,
 * which moves on by at most one frame once the delay has passed, and closes the window when the
 * last frame's time is over.
 */
#include "gui/wkit/tw_jpganim.h"

#include "base/clock.h"
#include "base/error_log.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "text/textmode.h"

namespace zu {

TW_JPGAnim *W_JPGAnim = nullptr;

namespace {

// The new delay after a step, or 0 to keep the current one.
uint32_t DelayAfterStep(uint8_t kind, int32_t left, int32_t entered) {
  // Kind 0 goes by the index entered, from 0, and a delay holds until the next change: 130 up to
  // index 127, 60 for 128 to 132, 130 for 133 to 155, and 1000 for 156, the last.
  if (kind == 0) {
    switch (entered) {
    case 128:
      return 60;
    case 133:
      return 130;
    case 156:
      return 1000;
    default:
      return 0;
    }
  }
  // Other kinds go by the index left: leaving 233 gives frame 234 its 1500, and leaving 234
  // returns to 115 from 235 on.
  switch (left) {
  case 170:
    return 60;
  case 202:
    return 115;
  case 233:
    return 1500;
  case 234:
    return 115;
  case 237:
    return 1000;
  default:
    return 0;
  }
}

} // namespace

std::vector<std::string> TW_JPGAnim::FrameNames(uint8_t kind, bool simplified) {
  std::vector<std::string> names;
  if (kind == 0) {
    // Numbers start at 1, so index 0 holds T10001; in simplified mode number 40 becomes G10040.
    for (int32_t n = 1; n <= 157; ++n)
      names.push_back(simplified && n >= 40 && n <= 48 ? Format("G100%d", n) : Format("T10%.3d", n));
  } else {
    for (int32_t n = 1; n <= 239; ++n)
      names.push_back(simplified && n == 235 ? std::string("G20235") : Format("T20%.3d", n));
  }
  return names;
}

TW_JPGAnim *TW_JPGAnim::Open(uint8_t kind) {
  // The kind counts only when a window is created; an open one goes on with its own.
  if (!W_JPGAnim) {
    W_JPGAnim = new TW_JPGAnim(kind);
    if (zu_MenuHandler) {
      zu_MenuHandler->RegisterForm(W_JPGAnim);
      zu_MenuHandler->SetFormVisible(W_JPGAnim, true);
    }
  }
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(W_JPGAnim);
    zu_MenuHandler->SetModal(true, W_JPGAnim);
  }
  return W_JPGAnim;
}

void TW_JPGAnim::Close() {
  if (!W_JPGAnim)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, W_JPGAnim);
    zu_MenuHandler->QueueFree(W_JPGAnim);
  }
  W_JPGAnim = nullptr;
}

TW_JPGAnim::TW_JPGAnim(uint8_t kind) : Kind(kind) {
  SetBounds(273, 130, 254, 194);
  Enabled = true;
  {
    Tzu_MrgFile backgrounds(DataRoot + "pic\\ZavGame4.mrg");
    auto picture = std::make_unique<Tzu_Mem8bit>();
    // If the picture does not load, Background stays empty and Paint draws the frame alone.
    if (picture->LoadSpriteFromMrg(backgrounds, "antibg"))
      Background = std::move(picture);
  }
  Package = std::make_unique<Tzu_MrgFile>(DataRoot + "pic\\smlanti.mrg");
  // A name that is not found still takes its place in the list, which keeps the indexes in step
  // with DelayAfterStep; DecodeFrame logs it when its turn comes.
  for (const std::string &name : FrameNames(kind, IsSimplifiedText(false)))
    FrameEntries.push_back(Package->IndexOf(name));
  FrameDelay = kind == 0 ? 130 : 115;
  Frame.SetSize(kFrameWidth, kFrameHeight);
  // Gives Frame defined contents in case the first decode fails.
  Frame.Fill(0);
  DecodeFrame();
  FrameStart = zu_NowTime;
}

TW_JPGAnim::~TW_JPGAnim() {
  if (W_JPGAnim == this)
    W_JPGAnim = nullptr;
}

// Frame is written only after every check has passed, so a failure is logged, the previous picture
// stays and the playback goes on.
bool TW_JPGAnim::DecodeFrame() {
  const int32_t entry = FrameEntries.at(FrameIndex);
  const std::string what = Format("animation frame %d of kind %d", FrameIndex + 1, Kind);
  if (entry < 0) {
    LogError(what + ": not in the package");
    return false;
  }
  Package->Seek(entry, 0);
  if (!Decoder.Open(entry, *Package)) {
    LogError(what + ": " + Decoder.LastError());
    return false;
  }
  // Frames of another size would not fit the frame picture; the buffer is
  // sized from the picture's own header.
  if (Decoder.Width() != kFrameWidth || Decoder.Height() != kFrameHeight) {
    LogError(what +
             Format(": %d x %d instead of %d x %d", Decoder.Width(), Decoder.Height(), kFrameWidth, kFrameHeight));
    return false;
  }
  const int32_t rowBytes = TIJL_JpgToBmp::RowBytes(Decoder.Width());
  DecodeBuffer.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(Decoder.Height()), 0);
  if (!Decoder.DecodeRegion(DecodeBuffer.data(), {0, 0, kFrameWidth, kFrameHeight})) {
    LogError(what + ": " + Decoder.LastError());
    return false;
  }
  TIJL_JpgToBmp::BitmapToRgb565(DecodeBuffer.data(), kFrameWidth, kFrameHeight, rowBytes, Frame.Pixels);
  return true;
}

void TW_JPGAnim::Advance() {
  if (TicksBetween(FrameStart, zu_NowTime) <= FrameDelay)
    return;
  const int32_t last = static_cast<int32_t>(FrameEntries.size()) - 1;
  if (FrameIndex >= last) {
    if (Finished)
      return; // already reported; the window goes with the next queue pass
    // Set before the callback so that the end is reported once, even if the window is painted
    // again before it is freed.
    Finished = true;
    if (OnFinished)
      OnFinished(FrameIndex);
    // The callback may already have closed this window, or opened another; only a window that is
    // still the current one is closed here.
    if (W_JPGAnim == this)
      Close();
    return;
  }
  const int32_t left = FrameIndex;
  ++FrameIndex;
  if (const uint32_t delay = DelayAfterStep(Kind, left, FrameIndex))
    FrameDelay = delay;
  DecodeFrame();
  // The next delay counts from now, so a late paint makes a frame last longer and no frame is
  // skipped to catch up.
  FrameStart = zu_NowTime;
}

void TW_JPGAnim::Paint() {
  Advance();
  if (Background)
    GuiCanvas().DrawMemPicture(*Background, {0, 0, Width, Height}, Left, Top, true);
  GuiCanvas().DrawMemPicture(Frame, {0, 0, kFrameWidth, kFrameHeight}, Left + 7, Top + 7, false);
}

void TW_JPGAnim::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  Paint();
}

} // namespace zu
