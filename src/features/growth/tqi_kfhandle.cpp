/*
 * Loads a skill effect from a binary script or builds one from named light strips, then plays it
 * frame by frame. Both loaders fill Body and end by resolving picture names to package entries,
 * which drawing then reaches through PictureIndex. Playback enters at Step or StepKeyed, which
 * choose the source or target point from the code and the lead-in state, pass it to a frame
 * routine, and end in AdvanceFrame when the pass steps. CurrentFrame, LeadInPending and the sound
 * flags carry over between calls, so a Draw pass must precede the Step pass that belongs to the
 * same picture.
 */
#include "features/growth/tqi_kfhandle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tvex_cooperatelight.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

namespace {

constexpr std::size_t kPictureNameRoom = 50;
constexpr std::size_t kSoundNameRoom = 60;

// Reads a script entry field by field; any read past the entry's end, or a
// length byte beyond its room, marks the script as refused.
class ScriptReader {
public:
  // The reader keeps a reference, so the entry's bytes must outlive it.
  explicit ScriptReader(const std::string &bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::string why() const { return why_; }
  // The first reason is kept: after a failure each later read fails too and would otherwise
  // overwrite the real cause.
  void Refuse(const std::string &why) {
    if (ok_)
      why_ = why;
    ok_ = false;
  }
  uint8_t U8() { return Take(1) ? static_cast<uint8_t>(bytes_[pos_ - 1]) : 0; }
  uint16_t U16() { return Take(2) ? GetU16LE(bytes_.data() + pos_ - 2) : 0; }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return Take(4) ? static_cast<int32_t>(GetU32LE(bytes_.data() + pos_ - 4)) : 0; }
  // A length byte and `room` bytes; the text is the first `length` of them.
  std::string Text(std::size_t room, const char *what) {
    // The text occupies its full room whatever its length, which keeps the following fields
    // aligned. With room 50 and length 6, 51 bytes are consumed and the first 6 of the 50 are
    // returned.
    const uint8_t length = U8();
    if (!Take(room))
      return std::string();
    if (length > room) {
      Refuse(std::string(what) + " of " + std::to_string(length) + " bytes");
      return std::string();
    }
    return bytes_.substr(pos_ - room, length);
  }

private:
  // After a refusal nothing is consumed and the numeric readers give 0, so callers may read on and
  // test ok() later. pos_ never passes the size, so the unsigned subtraction cannot wrap.
  bool Take(std::size_t n) {
    if (!ok_ || bytes_.size() - pos_ < n) {
      Refuse("entry ends early");
      return false;
    }
    pos_ += n;
    return true;
  }
  const std::string &bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string why_;
};

// The picture packages in the order a name is looked up: 2, 9, 8 .. 3, 1.
constexpr int32_t kPictureSearchOrder[] = {2, 9, 8, 7, 6, 5, 4, 3, 1};

// A name that is not a number gives 0, and DrawItems skips pictures numbered 0.
int32_t PictureNumberOf(const std::string &name) { return StrToIntDef(name, 0); }

} // namespace

TQI_KFHandle::TQI_KFHandle(TQI_KFManager &owner) : owner_(owner) { ClearPictureNumbers(); }

void TQI_KFHandle::ClearPictureNumbers() {
  PictureNumbers.fill({-1, -1});
  NumberCachePos = 0;
}

bool TQI_KFHandle::IsAlwaysShownScript(const std::string &name) {
  for (const char *n : {"900001", "900004", "900005", "900011", "900012", "900013", "900014"})
    if (name == n)
      return true;
  return false;
}

// Parses into a local body and installs it once the whole entry has been read. On refusal Body
// becomes empty, while Header, Interval, AlwaysShown and the picture list keep their earlier
// values.
bool TQI_KFHandle::ReadScript(const std::string &bytes, const std::string &name) {
  ScriptReader r(bytes);
  TFileType body;
  std::array<uint8_t, 3> header{};
  for (uint8_t &h : header)
    h = r.U8();
  body.LeadIn = r.U8();
  body.Code = r.U8();
  body.LastFrame = r.U8();
  if (r.ok() && body.LastFrame > kMaxFrame)
    r.Refuse("last frame " + std::to_string(body.LastFrame) + " beyond " + std::to_string(kMaxFrame));
  // AdvanceFrame restarts at LeadIn + 1, which therefore has to be an existing frame. Lead-in 3
  // with last frame 10 restarts at 4.
  if (r.ok() && body.LeadIn >= body.LastFrame)
    r.Refuse("lead-in " + std::to_string(body.LeadIn) + " not below the last frame " + std::to_string(body.LastFrame));
  // LastFrame is inclusive, so a value of 10 means 11 frame records. Testing ok() in the loops
  // stops a damaged count from piling up empty records.
  for (int32_t f = 0; r.ok() && f <= body.LastFrame; ++f) {
    TPageData page;
    page.PictureCount = r.U8();
    page.ExtraCount = r.U8();
    // The extras lie between the counts and the pictures, so they must be read in full to reach
    // the pictures.
    for (int32_t e = 0; r.ok() && e < page.ExtraCount; ++e) {
      TKFExtraRecord x;
      x.A = r.U16();
      x.B = r.U16();
      x.C = r.U8();
      x.Text = r.Text(kSoundNameRoom, "extra text");
      x.D = r.U16();
      x.E = r.U8();
      x.F = r.I32();
      x.G = r.I32();
      page.Extras.push_back(std::move(x));
    }
    for (int32_t p = 0; r.ok() && p < page.PictureCount; ++p) {
      TKFPictureItem item;
      item.X = r.I16();
      item.Y = r.I16();
      item.Bound = r.U8();
      item.Name = r.Text(kPictureNameRoom, "picture name");
      item.PictureIndex = r.U16();
      item.Spare = r.U8();
      item.Left = r.I32();
      item.Top = r.I32();
      item.Right = r.I32();
      item.Bottom = r.I32();
      // The rectangle lies within its picture: a negative edge is a damaged
      // entry, and drawing would take differences of such edges.
      if (r.ok() && (item.Left < 0 || item.Top < 0 || item.Right < 0 || item.Bottom < 0))
        r.Refuse("source rectangle " + std::to_string(item.Left) + "," + std::to_string(item.Top) + "," +
                 std::to_string(item.Right) + "," + std::to_string(item.Bottom));
      page.Pictures.push_back(std::move(item));
    }
    body.Frames.push_back(std::move(page));
  }
  body.Interval = r.I16();
  body.Sound1 = r.Text(kSoundNameRoom, "sound name");
  body.Sound2 = r.Text(kSoundNameRoom, "sound name");
  body.Sound1Frame = r.I16();
  body.Sound2Frame = r.I16();
  if (!r.ok()) {
    WriteErrorLog("effect script " + name + " refused: " + r.why());
    Body = TFileType{};
    return false;
  }
  Header = header;
  Body = std::move(body);
  Interval = Body.Interval;
  // Must be set before ResolvePictures, which reads it to decide whether the pictures are looked
  // up at all.
  AlwaysShown = IsAlwaysShownScript(name) ? 1 : 0;
  ResolvePictures();
  return true;
}

// On a miss the pair is already remembered, so the caller must append a picture at exactly that
// index. The table is a ring of 100: when it is full the oldest pair is overwritten, and a number
// dropped this way is looked up again and gets a second list entry.
int32_t TQI_KFHandle::FindPictureNumber(int32_t index, const std::string &name) {
  const int32_t number = PictureNumberOf(name);
  for (const auto &[i, n] : PictureNumbers)
    if (n == number)
      return i;
  PictureNumbers[static_cast<std::size_t>(NumberCachePos)] = {index, number};
  NumberCachePos = (NumberCachePos + 1) % static_cast<int32_t>(PictureNumbers.size());
  return -1;
}

void TQI_KFHandle::ResolvePictures() {
  if (!Body.Frames.empty()) {
    const TPageData &first = Body.Frames.front();
    // With full effects off, an effect stays unresolved unless it is always shown or its first
    // picture is 160. The setting is read here, so switching it on later does not fill the list
    // until this method runs again.
    if (!first.Pictures.empty() && !TQI_KFManager::FullEffects() && !AlwaysShown && first.Pictures[0].Name != "160")
      return;
  }
  ClearPictureNumbers();
  for (TPageData &page : Body.Frames) {
    std::size_t k = 0;
    for (std::size_t p = 0; p < page.Pictures.size(); ++p) {
      const TKFPictureItem &item = page.Pictures[p];
      if (item.Name.empty() && item.Bound == 0)
        continue;
      int32_t index = FindPictureNumber(PictureCounter, item.Name);
      if (index == -1) {
        TKFPictureRef ref;
        // The first package holding the name ends the search, even if its entry is too short to
        // give a width.
        for (int32_t number : kPictureSearchOrder) {
          Tzu_MrgFile *package = owner_.PicturePackage(number);
          const int32_t entry = package ? package->IndexOf(item.Name) : -1;
          if (entry < 0)
            continue;
          // The entry's first four bytes are the picture width, little-endian; DrawItems needs it
          // for centring without loading the picture.
          char width[4] = {};
          if (package->GetSize(entry) >= 4 && package->ReadAt(entry, width, 4, 0) == 4) {
            ref.Number = PictureNumberOf(item.Name);
            ref.Package = package;
            ref.Entry = entry;
            ref.Width = static_cast<int32_t>(GetU32LE(width));
          }
          break;
        }
        // Appended even when no package has the name, so that PictureCounter stays equal to the
        // list size and the indexes handed out remain valid positions.
        Pictures.push_back(ref);
        index = PictureCounter++;
      }
      // The k-th resolved item of the frame takes the index.
      page.Pictures[k++].PictureIndex = static_cast<uint16_t>(index);
    }
    page.Resolved = static_cast<uint8_t>(k);
  }
}

// Each part is a vertical strip of square frames, and the parts play one after another. Parts
// 1001, 1016, 1081 and 1208 give 6 + 6 + 12 + 12 = 36 frames; a part outside 1001..1208 adds none.
void TQI_KFHandle::Assemble(const std::array<std::string, 4> &parts, uint8_t code, const std::string &wave) {
  Header = {0, 0, 0};
  TFileType body;
  body.Code = code;
  for (const std::string &part : parts) {
    const int32_t v = StrToIntDef(part, 0);
    const int32_t frames = v >= 1001 && v <= 1080 ? 6 : v >= 1081 && v <= 1208 ? 12 : 0;
    const int32_t side = part == "1016" ? 348 : 350;
    for (int32_t k = 0; k < frames; ++k) {
      TPageData page;
      TKFPictureItem item;
      item.X = -1;
      item.Y = 9;
      item.Bound = 1;
      item.Name = part;
      item.Left = 0;
      // Frame k is cut k sides down the strip: with side 350, k = 2 covers rows 700 to 1050.
      item.Top = k * side;
      item.Right = side;
      item.Bottom = k * side + side;
      page.Pictures.push_back(item);
      page.PictureCount = 1;
      body.Frames.push_back(std::move(page));
    }
  }
  const int32_t total = static_cast<int32_t>(body.Frames.size());
  AssembledFrames = total;
  // The lead-in count is set past the last frame, so Step plays the whole effect in its lead-in
  // branch. With 36 frames, LeadIn is 36 and LastFrame 35.
  body.LeadIn = static_cast<uint8_t>(total);
  body.LastFrame = static_cast<uint8_t>(std::max(total - 1, 0));
  body.Sound1 = body.Sound2 = wave;
  Body = std::move(body);
  ResolvePictures();
}

const TPageData *TQI_KFHandle::Frame() const {
  if (CurrentFrame < 0 || CurrentFrame >= static_cast<int32_t>(Body.Frames.size()))
    return nullptr;
  return &Body.Frames[static_cast<std::size_t>(CurrentFrame)];
}

std::string TQI_KFHandle::FirstName() const {
  const TPageData *page = Frame();
  return page && !page->Pictures.empty() ? page->Pictures[0].Name : std::string();
}

void TQI_KFHandle::PlaySound(const std::string &wave) {
  if (!wave.empty())
    owner_.PlayEffectSound(wave);
}

// The result depends on positions alone, not on whether a picture could be fetched, so a step
// without painting gets the same answer as the drawing. A missing frame counts as drawn.
bool TQI_KFHandle::DrawItems(int32_t x, int32_t y, bool keyed, bool paint) {
  const TPageData *page = Frame();
  if (!page)
    return true;
  bool allDrawn = true;
  Tzu_PlainPic *target = owner_.Target();
  for (const TKFPictureItem &item : page->Pictures) {
    const bool known = item.PictureIndex < Pictures.size();
    // A bound item without a resolved picture ends the frame's drawing, while an unbound one is
    // merely passed over.
    if (item.Bound && !known)
      break;
    if (!known)
      continue;
    TKFPictureRef &ref = Pictures[item.PictureIndex];
    if (ref.Number == 0)
      continue;
    // Centres on the point using the picture's full width but the source rectangle's height, since
    // frames may be stacked in one picture. At x 400 with offset -1 and width 350, px is 400 - 1 -
    // 175 = 224.
    const int32_t px = x + item.X - ref.Width / 2;
    const int32_t py = y + item.Y - static_cast<int32_t>(std::floor((item.Bottom - item.Top) / 2.0));
    if (!TQI_KFManager::IsOnScreen(px, py)) {
      allDrawn = false;
      continue;
    }
    if (!paint)
      continue;
    Tzu_Mem8bit *picture = zu_CachePictures ? zu_CachePictures->Get(ref) : nullptr;
    if (!picture || !target)
      continue;
    const TRect rect{item.Left, item.Top, item.Right, item.Bottom};
    if (keyed) {
      picture->SetTransparent(true);
      picture->SetColorKey(0);
      target->DrawRect(px, py, *picture, rect, true);
    } else {
      target->DrawRectAdditive(px, py, *picture, rect, false);
    }
  }
  return allDrawn;
}

// When reduced effects suppress the drawing, allDrawn stays true, so the sounds and the frame
// advance go on as usual.
bool TQI_KFHandle::DrawFrame(int32_t x, int32_t y, int32_t lightX, int32_t lightY, TKFPass pass) {
  const bool step = pass != TKFPass::Draw;
  if (step && VEX_CooperateLight && VEX_CooperateLight->Active)
    VEX_CooperateLight->MoveTo(lightX, lightY);
  const std::string first = FirstName();
  bool allDrawn = true;
  if (TQI_KFManager::FullEffects() || first == "160")
    allDrawn = DrawItems(x, y, false, pass != TKFPass::Step);
  if (!step)
    return false;
  const TPageData *page = Frame();
  if (page && !page->Pictures.empty() && !first.empty()) {
    const int32_t number = PictureNumberOf(first);
    // Pictures numbered 1000 and up start the first sound once per pass, on screen or not.
    // AdvanceFrame clears SoundOnce when the pass ends.
    if (number >= 1000) {
      if (!SoundOnce) {
        PlaySound(Body.Sound1);
        SoundOnce = 1;
      }
    } else if (first == "990" || first == "991") {
      // The draw is made on each step, not once per frame, so the sound recurs irregularly while
      // the picture is fully on screen.
      if (allDrawn && Random(8) == 0)
        PlaySound(Body.Sound1);
    } else {
      if (CurrentFrame == 0)
        SoundPlayed = 0;
      if (allDrawn && !SoundOnce) {
        const bool onFirst = CurrentFrame == Body.Sound1Frame, onSecond = CurrentFrame == Body.Sound2Frame;
        if (onFirst || onSecond) {
          if (onFirst)
            PlaySound(Body.Sound1);
          if (onSecond)
            PlaySound(Body.Sound2);
          SoundPlayed = 1;
        } else if (!SoundPlayed) {
          if (CurrentFrame == Body.Sound1Frame - 1 && !Body.Sound1.empty()) {
            PlaySound(Body.Sound1);
            SoundPlayed = 1;
          } else if (CurrentFrame == Body.Sound2Frame - 1 && !Body.Sound2.empty()) {
            PlaySound(Body.Sound2);
            SoundPlayed = 1;
          } else if (Body.Sound1.empty() && Body.Sound2.empty()) {
            // Default sound for a script naming none. If a step lands on one of the sound frames
            // first, SoundPlayed is already set and the default stays silent.
            PlaySound("801201");
            SoundPlayed = 1;
          }
        }
      }
    }
  } else if (allDrawn) {
    if (CurrentFrame == Body.Sound1Frame)
      PlaySound(Body.Sound1);
    if (CurrentFrame == Body.Sound2Frame)
      PlaySound(Body.Sound2);
  }
  return AdvanceFrame();
}

// Unlike DrawFrame, this asks neither for full effects nor for visibility before playing sounds,
// so a Step pass can leave out DrawItems altogether.
bool TQI_KFHandle::DrawFrameKeyed(int32_t x, int32_t y, TKFPass pass) {
  if (pass != TKFPass::Step)
    DrawItems(x, y, true);
  if (pass == TKFPass::Draw)
    return false;
  if (CurrentFrame == Body.Sound1Frame)
    PlaySound(Body.Sound1);
  if (CurrentFrame == Body.Sound2Frame)
    PlaySound(Body.Sound2);
  return AdvanceFrame();
}

bool TQI_KFHandle::AdvanceFrame() {
  if (Timer.Idle())
    Timer.Start();
  int32_t s = owner_.SpeedFactor;
  if (const int32_t over = EffectSpeedOverride(); over >= 0) {
    // The override is written to the manager, so it also governs the other effects sharing that
    // manager.
    owner_.SpeedFactor = static_cast<uint8_t>(over);
    s = over;
  }
  // With factor 10 the lead-in waits 30 per frame, and the main part with Interval 15 waits |15 -
  // 20| * 10 / 10 = 5. Assembled effects of 25 frames or more use a wait of 0 while the lead-in is
  // pending.
  const uint32_t interval = LeadInPending ? (AssembledFrames >= 25 ? 0u : static_cast<uint32_t>(s * 30 / 10))
                                          : static_cast<uint32_t>(std::abs(Interval - 20) * s / 10);
  if (Timer.Expired(interval))
    ++CurrentFrame;
  if (CurrentFrame >= Body.LastFrame) {
    SoundOnce = 0;
    // Later passes skip the lead-in. With lead-in 3 and last frame 10, reaching 10 reports the end
    // and continues at 4.
    CurrentFrame = Body.LeadIn + 1;
    return true;
  }
  CurrentFrame = std::min(CurrentFrame, kMaxFrame);
  return false;
}

bool TQI_KFHandle::Step(int32_t sx, int32_t sy, int32_t tx, int32_t ty, TKFPass pass) {
  const uint8_t code = Body.Code;
  // Lead-in frames play at the source, or at the target for codes 98 and 99. A frame starting with
  // picture 160 goes straight to the main part.
  if (CurrentFrame <= Body.LeadIn && LeadInPending && FirstName() != "160") {
    if (code == 98 || code == 99)
      return DrawFrame(tx, ty, tx, ty, pass);
    return DrawFrame(sx, sy, sx, sy, pass);
  }
  const bool step = pass != TKFPass::Draw;
  if (step)
    LeadInPending = 0;
  bool finished = false;
  // Codes 0 and 8 stay at the source while the light goes to the target; 1 to 6 and 9 to 11 play
  // at the target. Past the lead-in, other codes draw nothing and answer false.
  if (code == 0 || code == 8)
    finished = DrawFrame(sx, sy, tx, ty, pass);
  else if ((code >= 1 && code <= 6) || (code >= 9 && code <= 11))
    finished = DrawFrame(tx, ty, tx, ty, pass);
  else
    return false;
  // This alone does not replay the lead-in, since CurrentFrame now stands beyond LeadIn.
  if (finished)
    LeadInPending = 1;
  return finished;
}

bool TQI_KFHandle::StepKeyed(int32_t sx, int32_t sy, int32_t tx, int32_t ty, TKFPass pass) {
  const uint8_t code = Body.Code;
  if (CurrentFrame <= Body.LeadIn && LeadInPending) {
    // The lead-in plays at the source for all codes, and its result is dropped: an end reached
    // here is reported by the next step of the main part.
    DrawFrameKeyed(sx, sy, pass);
    return false;
  }
  if (pass != TKFPass::Draw)
    LeadInPending = 0;
  bool finished = false;
  if (code == 0 || code == 8)
    finished = DrawFrameKeyed(sx, sy, pass);
  else if ((code >= 1 && code <= 6) || (code >= 9 && code <= 11))
    finished = DrawFrameKeyed(tx, ty, pass);
  else
    return false;
  if (finished)
    LeadInPending = 1;
  return finished;
}

} // namespace zu
