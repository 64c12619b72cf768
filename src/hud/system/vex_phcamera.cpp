/*
 * Writes a small data file beside a screenshot, recording where it was taken and who was in view.
 * TakeScenePhoto creates the one global writer and calls WritePhoto, which fills a record with
 * Build, turns it into bytes with Encode, writes the file and releases the writer. A record is a
 * row of fixed-size slots, each with three numbers and a short text. The numbers are scrambled
 * with a small random key that travels in slot 0, so Decode can restore them from the bytes alone.
 */
#include "hud/system/vex_phcamera.h"

#include <algorithm>

#include "base/le.h"
#include "base/pascal_random.h"
#include "data/session/stage_session.h"
#include "data/tfilelog.h"
#include "hud/hud_world.h"
#include "net/nettext.h"
#include "platform/files.h"
#include "scene/zu_scene.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"

namespace zu {

std::unique_ptr<VEX_PhCamera> VEX_PhCameraWriter;

namespace {

// The fields' own offsets and masks: kind, id-like, x, y; and the key's.
enum TField { fKind = 0, fId = 1, fX = 2, fY = 3 };
// Indexed by TField, so the order here and in kMasks must follow the enum. Changing a value makes
// files already written decode wrongly.
constexpr uint32_t kOffsets[4] = {0x00003A17u, 0x0001D2C5u, 0x00000F3Bu, 0x0000216Du};
constexpr uint32_t kMasks[4] = {0x6B2D9E41u, 0x3C71A5F2u, 0x19E4C37Au, 0x52A8F01Du};
constexpr uint32_t kKeyOffset = 0x00000D4Bu;
constexpr uint32_t kKeyMask = 0x7F3E91C5u;

// The key counts squared for the id, plainly for x and y, and not at all for the kind.
uint32_t KeyTerm(TField f, uint32_t k) {
  switch (f) {
  case fId:
    return k * k;
  case fX:
  case fY:
    return k;
  default:
    return 0;
  }
}

// Unsigned arithmetic wraps, so Unscramble restores any value exactly, negative positions cast to
// unsigned included. For fX with key 5, 100 becomes (100 + 3899 + 5) ^ mask; the same mask gives
// 4004 back, and 4004 - 3899 - 5 is 100.
uint32_t Scramble(uint32_t v, TField f, uint32_t k) { return (v + kOffsets[f] + KeyTerm(f, k)) ^ kMasks[f]; }
uint32_t Unscramble(uint32_t s, TField f, uint32_t k) { return (s ^ kMasks[f]) - kOffsets[f] - KeyTerm(f, k); }

// Layout within a slot: three little-endian numbers in bytes 0 to 11, the text length in byte 12,
// then the text reversed. "abc" is stored as 3, c, b, a. The function overwrites in place, so out
// must already have its full size.
void PutSlot(std::string &out, std::size_t slot, uint32_t a, uint32_t b, uint32_t c, const std::string &text) {
  std::size_t p = slot * VEX_PhCamera::kSlotSize;
  for (uint32_t v : {a, b, c}) {
    for (int i = 0; i < 4; ++i)
      out[p++] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // Reversed first, then cut: an over-long text keeps its last 24 bytes.
  std::string reversed(text.rbegin(), text.rend());
  if (reversed.size() > 24)
    reversed.resize(24);
  out[p++] = static_cast<char>(reversed.size());
  std::copy(reversed.begin(), reversed.end(), out.begin() + static_cast<long>(p));
}

uint32_t U32At(const std::string &s, std::size_t p) {
  uint32_t v = 0;
  // Starts at the highest byte, so 01 02 00 00 reads as 513. The unsigned cast keeps bytes above
  // 127 from being sign-extended.
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(s[p + static_cast<std::size_t>(i)]);
  return v;
}

bool Filled(const TPhotoSlot &s) { return s.a || s.b || s.c || !s.text.empty(); }

} // namespace

std::string VEX_PhCamera::PhotoFileName(const std::string &pictureFile) {
  const std::size_t sep = pictureFile.find_last_of("\\/");
  const std::size_t dot = pictureFile.rfind('.');
  // A dot in front of the last separator belongs to a folder: "shots.old/pic" becomes
  // "shots.old/pic.psf", while "a/pic.bmp" becomes "a/pic.psf".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    return pictureFile + ".psf";
  return pictureFile.substr(0, dot) + ".psf";
}

std::string VEX_PhCamera::Encode(const TPhotoRecord &r, uint32_t k, bool simplified) {
  std::string out(kRecordSize, '\0');
  const TPhotoSlot &s0 = r.slots[0];
  // The key is masked with constants alone, since Decode must recover it before anything else. The
  // caller's s0.a is not used, and the third number is the plain marker for the text variant.
  PutSlot(out, 0, (k + kKeyOffset) ^ kKeyMask, Scramble(s0.b, fKind, k),
          simplified ? kMarkerSimplified : kMarkerTraditional, s0.text);
  for (std::size_t i = 1; i < r.slots.size(); ++i) {
    const TPhotoSlot &s = r.slots[i];
    // Unfilled slots stay all zero. Scrambling them would give non-zero numbers, and Decode would
    // take them for filled ones.
    if (!Filled(s))
      continue;
    if (i == 1 || i == 2) {
      PutSlot(out, i, 0, 0, 0, s.text);
      continue;
    }
    PutSlot(out, i, Scramble(s.a, fId, k), Scramble(s.b, fX, k), Scramble(s.c, fY, k), s.text);
  }
  return out;
}

TPhotoRecord VEX_PhCamera::Decode(const std::string &bytes) {
  TPhotoRecord r;
  // A wrong size yields an empty record, and the fixed offsets below rely on this test.
  if (bytes.size() != kRecordSize)
    return r;
  const uint32_t k = (U32At(bytes, 0) ^ kKeyMask) - kKeyOffset;
  for (std::size_t i = 0; i < r.slots.size(); ++i) {
    const std::size_t p = i * kSlotSize;
    TPhotoSlot &s = r.slots[i];
    // The stored length is capped at 24, so a damaged byte cannot pull in text from the next slot.
    const uint8_t n = std::min<uint8_t>(static_cast<uint8_t>(bytes[p + 12]), 24);
    std::string t = bytes.substr(p + 13, n);
    s.text.assign(t.rbegin(), t.rend());
    const uint32_t a = U32At(bytes, p), b = U32At(bytes, p + 4), c = U32At(bytes, p + 8);
    if (i == 0) {
      s.a = k;
      s.b = Unscramble(b, fKind, k);
      s.c = c;
    } else if (a || b || c) {
      s.a = Unscramble(a, fId, k);
      s.b = Unscramble(b, fX, k);
      s.c = Unscramble(c, fY, k);
    }
  }
  return r;
}

void VEX_PhCamera::CollectNearby(uint8_t &count, std::vector<TPhotoEntry> &entries) const {
  entries.clear();
  count = 0;
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  if (!own)
    return;
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  auto inArea = [own](int32_t x, int32_t y) {
    // The area is 800 by 600 around the own character, edges included, in map coordinates. The
    // entries themselves are stored relative to the view's corner.
    return x >= own->X - 400 && x <= own->X + 400 && y >= own->Y - 300 && y <= own->Y + 300;
  };
  for (const auto &m : zu_ManManager->slots) {
    // The limit of 250 keeps the total within the 8-bit count. Players are collected first, so
    // NPCs get only the room that is left.
    if (entries.size() >= 250)
      break;
    if (!m || m.get() == own || m->Scene != own->Scene || m->Aboard != 0 || !inArea(m->X, m->Y))
      continue;
    // Other players appear by what the screen shows of them: no role id.
    entries.push_back({0, m->X - vx, m->Y - vy, m->GetName().substr(0, 24)});
  }
  if (zu_NPCManager)
    for (const auto &n : zu_NPCManager->Slots) {
      if (entries.size() >= 250)
        break;
      if (!n || !n->Shown || !inArea(n->X, n->Y))
        continue;
      // The added 100000000 sets NPC ids apart from the 0 that players get: NPC 12 is stored as
      // 100000012.
      entries.push_back({n->id + 100000000, n->X - vx, n->Y - vy, n->Name.substr(0, 24)});
    }
  count = static_cast<uint8_t>(entries.size());
}

// Slot 0 holds the photo kind and time, slot 3 the scene and map position, slot 4 the own
// character relative to the view, and slots from 5 on the others. writeRecord turns false when the
// scene and photo kinds call for no record.
TPhotoRecord VEX_PhCamera::Build(int32_t photoKind, double dateTime, bool &writeRecord) const {
  TPhotoRecord r;
  writeRecord = true;
  const bool simplified = IsSimplifiedText(false);
  r.slots[0].b = static_cast<uint32_t>(photoKind);
  r.slots[0].text = DateTimeToDisplayText(dateTime);
  // Slots 1 and 2 (the server's and the local machine's addresses) stay
  // empty: the photo file does not track where it was taken from.
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  if (own) {
    // The photo would add the own scene's x and y offsets from the scene
    // offset table, but no such table is given: the plain position is written.
    r.slots[3] = {own->Scene, static_cast<uint32_t>(own->X), static_cast<uint32_t>(own->Y),
                  StageSession() ? StageSession()->serverTimeText : std::string()};
    std::string name = own->GetName();
    if (simplified)
      name = Big5ToGbText(name);
    r.slots[4] = {static_cast<uint32_t>(own->RoleId), static_cast<uint32_t>(own->X - vx),
                  static_cast<uint32_t>(own->Y - vy), name};
  }
  const int32_t sceneKind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  if (photoKind == 2 && sceneKind == 2) {
    // Everyone still in the fight, at its battle cell; the own fighter
    // takes the own character's slot.
    if (FieldBattleRunning()) {
      const int32_t ownId = own ? own->RoleId : 0;
      std::size_t next = 5;
      // The loop runs on when the slots are full, since the own fighter may still come and goes to
      // slot 4; surplus others are dropped.
      for (const HudFighter &h : HudBattle().standingFighters()) {
        const TPhotoSlot entry{static_cast<uint32_t>(h.id), h.cellX, h.cellY,
                               simplified ? Big5ToGbText(h.name) : h.name};
        if (h.id == ownId)
          r.slots[4] = entry;
        else if (next < r.slots.size())
          r.slots[next++] = entry;
      }
    }
    return r;
  }
  if (sceneKind == 0 || (sceneKind == 1 && photoKind == 1)) {
    uint8_t count = 0;
    std::vector<TPhotoEntry> entries;
    CollectNearby(count, entries);
    for (std::size_t i = 0; i < count && 5 + i < r.slots.size(); ++i) {
      const TPhotoEntry &e = entries[i];
      r.slots[5 + i] = {static_cast<uint32_t>(e.id), static_cast<uint32_t>(e.x), static_cast<uint32_t>(e.y),
                        simplified ? Big5ToGbText(e.name) : e.name};
    }
    return r;
  }
  writeRecord = false;
  return r;
}

bool VEX_PhCamera::WritePhoto(const std::string &pictureFile, int32_t photoKind, double dateTime) {
  bool ok = false;
  try {
    bool writeRecord = true;
    const TPhotoRecord r = Build(photoKind, dateTime, writeRecord);
    const uint32_t k = static_cast<uint32_t>(Random(30));
    // Without a record an empty file is still written, and its result is what the caller gets.
    const std::string bytes = writeRecord ? Encode(r, k, IsSimplifiedText(false)) : std::string();
    ok = WriteWholeFile(PhotoFileName(pictureFile), bytes);
  } catch (const std::exception &) {
    ok = false;
  }
  // Released whatever happened, so the next screenshot writes again.
  Release();
  return ok;
}

void VEX_PhCamera::Release() {
  // Only the global writer frees itself; an instance held elsewhere is left to its owner.
  if (VEX_PhCameraWriter.get() == this)
    VEX_PhCameraWriter.reset(); // frees this object: nothing may follow
}

void TakeScenePhoto(const std::string &pictureFile, int32_t photoKind, double dateTime) {
  // WritePhoto clears the pointer before it returns, so a set pointer means a photo is still being
  // written and this one is skipped.
  if (VEX_PhCameraWriter)
    return;
  VEX_PhCameraWriter = std::make_unique<VEX_PhCamera>();
  // The writer is gone once this call returns, so only the result may be used afterwards.
  if (!VEX_PhCameraWriter->WritePhoto(pictureFile, photoKind, dateTime))
    WriteErrorLog("scene photo not written beside " + pictureFile);
}

} // namespace zu
