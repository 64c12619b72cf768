/*
 * Plays animated picture overlays described by a table of records. The manager reads the table
 * once and loads a picture the first time GetOverlay is asked for it, keeping it in a slot that
 * points back to its record. A TSingleFlashPicDraw only borrows such a slot: Start fetches it, and
 * each Draw shows the current frame, then moves frame and remaining time on. Reading the table
 * again frees records and slots, so drawers must be Reset before that. OverlayTimeLeftText puts a
 * drawer's remaining time into words.
 */
#include "world/map/tflashpicmanager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "base/shortstring.h"
#include "data/swallowed.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/map/scene_package.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TFlashPicManager> FlashPicManager;

namespace {

// Neither reader checks the length; LoadFromBytes makes sure of it by counting whole records
// beforehand.
int32_t I32At(const std::string &b, size_t at) { return static_cast<int32_t>(GetU32LE(b.data() + at)); }
uint16_t U16At(const std::string &b, size_t at) { return GetU16LE(b.data() + at); }

} // namespace

TSingleFlashPicMem::TSingleFlashPicMem() : Picture(std::make_unique<Tzu_Mem8bit>()) {}
TSingleFlashPicMem::~TSingleFlashPicMem() = default;

TFlashPicManager::TFlashPicManager() = default;
TFlashPicManager::~TFlashPicManager() = default;

void TFlashPicManager::LoadFile() {
  const std::string path = DataRoot + "dat\\SingleFlashPic.dat";
  if (!FileExists(path))
    return;
  std::string bytes;
  if (ReadWholeFile(path, bytes))
    LoadFromBytes(bytes);
}

void TFlashPicManager::LoadFromBytes(const std::string &b) {
  Records.clear();
  Slots.clear();
  if (b.size() < 4)
    return;
  const int32_t count = I32At(b, 0);
  if (count <= 0)
    return;
  // The stated count is held to what the bytes can contain: a count of 10 with room for seven
  // whole records gives seven.
  const size_t n = std::min<size_t>(static_cast<size_t>(count), (b.size() - 4) / kRecordSize);
  Records.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 4 + i * kRecordSize;
    TFlashPicRecord r;
    r.Id = I32At(b, at);
    r.Enabled = static_cast<uint8_t>(b[at + 4]);
    // A length byte comes before each string's fixed space, so 50 characters from offset 5 end at
    // 56, where the next string begins.
    r.PackagePath = ShortStringAt(b, at + 5, 50);
    r.PictureName = ShortStringAt(b, at + 56, 50);
    r.Kind = static_cast<uint8_t>(b[at + 107]);
    r.FirstFrame = U16At(b, at + 114);
    r.FrameTime = U16At(b, at + 116);
    r.FrameSizeSource = static_cast<uint8_t>(b[at + 118]);
    r.FrameWidth = I32At(b, at + 119);
    r.FrameHeight = I32At(b, at + 123);
    r.Anchor = static_cast<uint8_t>(b[at + 127]);
    r.AnchorX = I32At(b, at + 128);
    r.AnchorY = I32At(b, at + 132);
    r.BattleAnchor = static_cast<uint8_t>(b[at + 136]);
    r.BattleX = I32At(b, at + 137);
    r.BattleY = I32At(b, at + 141);
    r.MapAnchor = static_cast<uint8_t>(b[at + 145]);
    r.MapX = I32At(b, at + 146);
    r.MapY = I32At(b, at + 150);
    r.DisplayName = ShortStringAt(b, at + 154, 128);
    Records.push_back(std::move(r));
  }
  // One empty slot per record. Loaded slots keep pointers into Records, so that vector must not
  // grow or be reordered afterwards.
  Slots.resize(Records.size());
}

const TFlashPicRecord *TFlashPicManager::FindRecord(int32_t id) const {
  for (const TFlashPicRecord &r : Records)
    if (r.Id == id)
      return &r;
  return nullptr;
}

TSingleFlashPicMem *TFlashPicManager::FindLoaded(int32_t id) const {
  for (const auto &slot : Slots)
    if (slot && slot->Record && slot->Record->Id == id)
      return slot.get();
  return nullptr;
}

// A loaded overlay is shared by all who ask for its id. A picture that failed to load leaves no
// slot behind, so the next call tries the package again.
TSingleFlashPicMem *TFlashPicManager::GetOverlay(int32_t id) {
  if (TSingleFlashPicMem *loaded = FindLoaded(id))
    return loaded;
  const TFlashPicRecord *r = FindRecord(id);
  if (!r)
    return nullptr;
  switch (r->Kind) {
  case 1:
    return LoadPictureOverlay(id);
  case 2:
    return LoadKind2Overlay(id);
  case 3:
    return LoadKind3Overlay(id);
  default:
    return nullptr;
  }
}

// Refuses an empty path, a leading separator, a drive letter and any ".." component. Whole
// components are compared, so a name such as "a..b" passes.
bool TFlashPicManager::IsSafePackagePath(const std::string &path) {
  if (path.empty() || path[0] == '\\' || path[0] == '/')
    return false;
  if (path.size() >= 2 && path[1] == ':')
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos)
      end = path.size();
    if (path.compare(start, end - start, "..") == 0)
      return false;
    start = end + 1;
  }
  return true;
}

TSingleFlashPicMem *TFlashPicManager::LoadPictureOverlay(int32_t id) {
  const TFlashPicRecord *r = FindRecord(id);
  if (!r || r->Kind != 1)
    return nullptr;
  // The slot of id k is k - 1: an id outside the records' count has none.
  if (id < 1 || static_cast<size_t>(id) > Slots.size())
    return nullptr;
  // The package must lie below the data root.
  if (!IsSafePackagePath(r->PackagePath))
    return nullptr;
  std::unique_ptr<TSingleFlashPicMem> &slot = Slots[static_cast<size_t>(id - 1)];
  if (!slot)
    slot = std::make_unique<TSingleFlashPicMem>();
  slot->Record = r;
  if (std::unique_ptr<Tzu_MrgFile> package = OpenScenePackage(r->PackagePath, "TFlashPicManager")) {
    const int32_t entry = package->IndexOf(r->PictureName);
    if (entry >= 0) {
      package->Seek(entry, 0);
      try {
        slot->Picture->LoadFromMrg(*package, entry);
      } catch (const Exception &e) {
        NoteSwallowed("TFlashPicManager picture", e);
        // A picture that cannot be read leaves the overlay without one.
      }
    }
  }
  Tzu_Mem8bit &pic = *slot->Picture;
  // A missing entry and a failed read both end up here. Giving the slot back keeps FindLoaded from
  // handing out an overlay without a picture.
  if (pic.Pitch == 0 || pic.FrameHeight == 0) {
    slot.reset();
    return nullptr;
  }
  if (r->FrameSizeSource == 0) {
    slot->FrameWidth = pic.FrameWidth;
    slot->FrameHeight = pic.FrameHeight;
  } else if (r->FrameSizeSource == 1) {
    slot->FrameWidth = r->FrameWidth;
    slot->FrameHeight = r->FrameHeight;
  } else {
    // An unknown source gives a size of zero, which the next check turns away before it can become
    // a divisor.
    slot->FrameWidth = slot->FrameHeight = 0;
  }
  // A frame without width or height cannot be cut out of the picture.
  if (slot->FrameWidth <= 0 || slot->FrameHeight <= 0) {
    slot.reset();
    return nullptr;
  }
  // Frames lie side by side if more than one fits the width, else one below the other. With frames
  // of 80 x 80, a picture of 640 x 80 has eight in layout 1 and one of 80 x 400 has five in layout
  // 2.
  slot->FrameCount = pic.Width / slot->FrameWidth;
  if (slot->FrameCount > 1) {
    slot->Layout = 1;
  } else {
    slot->FrameCount = pic.Height / slot->FrameHeight;
    slot->Layout = 2;
  }
  return slot.get();
}

// A drawer stays bound to its overlay: the same id starts it over, another id is refused until
// Reset. Zero or negative seconds mean no limit.
bool TSingleFlashPicDraw::Start(int32_t id, int32_t seconds) {
  if (!Slot) {
    if (!FlashPicManager)
      return false;
    Slot = FlashPicManager->GetOverlay(id);
    if (!Slot)
      return false;
  } else if (OverlayId() != id) {
    return false;
  }
  Frame = Slot->Record ? Slot->Record->FirstFrame : 0;
  LastTime = zu_NowTime;
  Remaining = seconds;
  Playing = 1;
  return true;
}

bool TSingleFlashPicDraw::IsPlaying() const {
  if (!Playing || !Slot || !Slot->Record || !Slot->Record->Enabled)
    return false;
  if (Slot->Record->Kind == 1)
    return Slot->Picture && Slot->Picture->Pixels != nullptr;
  return true;
}

// Lets go of the slot without freeing it, as the manager owns it and other drawers may be using
// it.
void TSingleFlashPicDraw::Reset() {
  Slot = nullptr;
  Frame = 0;
  LastTime = 0;
  Remaining = 0;
  Playing = 0;
}

void TSingleFlashPicDraw::NextFrame() {
  ++Frame;
  // The loop goes back to the record's first frame, not to 0: with first frame 2 and eight frames
  // it runs 2 to 7 and then 2 again. Slot and record must be set, which Draw has checked through
  // IsPlaying.
  if (Frame >= Slot->FrameCount)
    Frame = Slot->Record->FirstFrame;
}

void TSingleFlashPicDraw::Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY) {
  if (!IsPlaying())
    return;
  const TFlashPicRecord &r = *Slot->Record;
  const int32_t w = Slot->FrameWidth, h = Slot->FrameHeight;
  // 1. The current frame.
  const int64_t f = Frame;
  TRect rect{};
  if (Slot->Layout == 1)
    rect = TRect{static_cast<int32_t>(f * w), 0, static_cast<int32_t>((f + 1) * w), h};
  else
    rect = TRect{0, static_cast<int32_t>(f * h), w, static_cast<int32_t>((f + 1) * h)};
  // 2. The place.
  int32_t px = 0, py = 0;
  // Anchor 1 puts the top left corner at the offset, anchor 2 the centre: x 400, view 250, width
  // 100 and offset 5 give 400 - 250 - 50 + 5 = 105. Other values leave the place at 0, 0.
  if (r.Anchor == 1) {
    px = x - viewX + r.AnchorX;
    py = y - viewY + r.AnchorY;
  } else if (r.Anchor == 2) {
    px = x - viewX - w / 2 + r.AnchorX;
    py = y - viewY - h / 2 + r.AnchorY;
  }
  // 3. In a battle and on 16-pixel maps the record may move it again.
  const int32_t kind = WorldSceneKind();
  // Anchor 1 shifts the place found above, while anchor 2 discards it and centres the frame on
  // viewX and viewY themselves.
  const auto adjust = [&](uint8_t anchor, int32_t ox, int32_t oy) {
    if (anchor == 1) {
      px += ox;
      py += oy;
    } else if (anchor == 2) {
      px = viewX - w / 2 + ox;
      py = viewY - h / 2 + oy;
    }
  };
  if (kind == 2)
    adjust(r.BattleAnchor, r.BattleX, r.BattleY);
  else if (kind == 0)
    adjust(r.MapAnchor, r.MapX, r.MapY);
  // 4.
  if (r.Kind == 1 && ScenePicture && ScenePicture->Pixels) {
    Slot->Picture->SetTransparent(true);
    ScenePicture->DrawRectAdditive(px, py, *Slot->Picture, rect, true);
  }
  // 5. Time moves on frame steps only.
  const uint32_t step = zu_NowTime - LastTime;
  // LastTime moves only with a frame, so short steps add up over several draws until they exceed
  // the frame time.
  if (step <= r.FrameTime)
    return;
  // 6.
  if (Remaining > 0) {
    // The cap keeps a very long pause from overflowing the signed sum.
    Elapsed += static_cast<int32_t>(std::min<uint32_t>(step, 1000000));
    // At most one second is taken off per frame step and the rest is carried over: nine steps of
    // 120 make 1080, which costs one second and leaves 80.
    if (Elapsed > 1000) {
      --Remaining;
      Elapsed -= 1000;
      // The end comes when the count drops to 1 or below: started with 5, the overlay stops on the
      // fourth drop, and the server is told its id.
      if (Remaining <= 1) {
        Playing = 0;
        if (zu_MsgSender) {
          std::string data;
          PutU8(data, 58);
          PutU8(data, 3);
          PutU16LE(data, static_cast<uint16_t>(r.Id));
          zu_MsgSender->SendCategory159Command(data);
        }
        return;
      }
    }
  }
  // 7.
  LastTime = zu_NowTime;
  NextFrame();
}

void OverlayTimeLeftText(const TSingleFlashPicDraw &drawer, std::string &text) {
  text.clear();
  if (drawer.IsEmpty()) {
    text = "失效";
    return;
  }
  // No limit: 0, and also a negative count, which the drawer treats the same.
  if (drawer.Remaining <= 0) {
    text = "(永久)";
    return;
  }
  const int32_t s = drawer.Remaining;
  // 93784 seconds split into 1 day, 2 hours and a rest of 184, which is 3 minutes and 4 seconds.
  const int32_t d = s / 86400, h = (s - 86400 * d) / 3600;
  const int32_t rest = s - 86400 * d - 3600 * h;
  const int32_t m = rest / 60, r = rest % 60;
  if (d > 0)
    text = Format("%d天", d);
  if (h > 0)
    text = Format("%s%d时", text.c_str(), h);
  // Minutes and seconds appear only below one hour: 93784 reads "(1天2时)", while 184 reads
  // "(3分4秒)".
  if (d == 0 && h == 0) {
    if (m > 0)
      text = Format("%d分", m);
    if (r > 0)
      text = Format("%s%d秒", text.c_str(), r);
  }
  if (!text.empty())
    text = "(" + text + ")";
}

} // namespace zu
