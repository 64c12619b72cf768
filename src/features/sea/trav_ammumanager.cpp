/*
 * Keeps the flying shots and impact effects of a map in two fixed pools of slots, and draws deck
 * fires and sea rain. Throw and impact messages enter through HandleThrow and HandleImpact, which
 * fill a slot with LaunchThrow or AddEffect. Advance then moves the shots and clears what has
 * ended, and the draw calls show the rest. ShotMark and EffectMark bound the loops, so a filled
 * slot must lie below its mark. Fires and rain sheets keep their own clocks and share decoded
 * pictures.
 */
#include "features/sea/trav_ammumanager.h"

#include <array>
#include <cmath>
#include <memory>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TRav_AmmuManager> Rav_AmmuManager;

// Creates the manager on first use. A failure while building it, such as a malformed throw table,
// gives null and leaves the global empty, so the next call tries again and callers must test the
// result.
TRav_AmmuManager *EnsureAmmuManager() {
  if (!Rav_AmmuManager) {
    try {
      Rav_AmmuManager = std::make_unique<TRav_AmmuManager>();
    } catch (const Exception &) {
      return nullptr;
    }
  }
  return Rav_AmmuManager.get();
}

TRav_AmmuManager::TRav_AmmuManager() {
  LoadThrowTable();
  SeaFillSineTable();
}

TRav_AmmuManager::~TRav_AmmuManager() = default;

void TRav_AmmuManager::LoadThrowTable() {
  const std::string path = DataRoot + "dat\\snowlen.dat";
  std::string bytes;
  // A missing or unreadable file is no error; the table just keeps its initial contents.
  if (!FileExists(path) || !ReadWholeFile(path, bytes))
    return;
  ParseThrowTable(bytes);
}

// A record is a length byte followed by text with 31 distances of three characters, each followed
// by one separator. "012 025" gives 12, then drops four characters and gives 25. The 31 values
// bound the 30 elevation steps that ThrowElevation searches.
void TRav_AmmuManager::ParseThrowTable(const std::string &bytes) {
  if (bytes.size() % kRecordSize != 0)
    throw EFormatError("snowlen.dat: not whole records");
  // At most the table's 360 rows are read; further records are ignored.
  const std::size_t records = std::min<std::size_t>(bytes.size() / kRecordSize, kThrowRows);
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = i * kRecordSize;
    // The cast keeps a length above 127 from turning negative where char is signed, and the cap
    // stops a wrong length from reaching into the next record.
    const std::size_t len = std::min<std::size_t>(static_cast<uint8_t>(bytes[at]), kRecordSize - 1);
    std::string text = bytes.substr(at + 1, len);
    for (std::size_t j = 0; j < 31; ++j) {
      const int32_t v = StrToInt(Trim(text.substr(0, 3)));
      if (v < 0 || v > 65535)
        throw EFormatError("snowlen.dat: distance out of range");
      ThrowTable[i][j] = static_cast<uint16_t>(v);
      // The last distance may have no separator behind it, so no more is erased than is left.
      text.erase(0, std::min<std::size_t>(4, text.size()));
    }
  }
}

// The lowest free slot is taken first, which keeps the marks and so the loops short. A full pool
// gives -1.
int32_t TRav_AmmuManager::FreeShotSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Shots[static_cast<std::size_t>(i)])
      return i;
  return -1;
}

int32_t TRav_AmmuManager::FreeEffectSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Effects[static_cast<std::size_t>(i)])
      return i;
  return -1;
}

// Puts a shot into the pool and returns its slot, or -1 when the pool is full, in which case the
// shot is dropped. The number is the handle by which RemoveShots finds it later.
int32_t TRav_AmmuManager::LaunchThrow(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY,
                                      int32_t targetX, int32_t targetY, uint8_t ownFlag, uint8_t npcFlag,
                                      int32_t shooterClass, uint8_t ownThrow) {
  const int32_t slot = FreeShotSlot();
  if (slot < 0)
    return -1;
  auto shot = std::make_unique<TRav_Ammunition>(kind, elevation, startX, startY, targetX, targetY, shooterClass);
  shot->Number = number;
  shot->State = 1;
  shot->OwnFlag = ownFlag;
  shot->NpcFlag = npcFlag;
  shot->OwnThrow = ownThrow;
  Shots[static_cast<std::size_t>(slot)] = std::move(shot);
  ++ShotCount;
  // The mark is one past the highest slot used, so it rises only when the new slot lies at or
  // beyond it.
  if (slot >= ShotMark)
    ShotMark = slot + 1;
  return slot;
}

// Shares the set-up of a throw, then switches the shot from state 1 to 4. The slot must be tested
// first, because a full pool leaves nothing to change.
void TRav_AmmuManager::LaunchShell(int32_t number, int32_t kind, int32_t elevation, int32_t startX, int32_t startY,
                                   int32_t targetX, int32_t targetY, uint8_t ownFlag, uint8_t npcFlag,
                                   int32_t shooterClass) {
  const int32_t slot =
      LaunchThrow(number, kind, elevation, startX, startY, targetX, targetY, ownFlag, npcFlag, shooterClass, 0);
  if (slot >= 0)
    Shots[static_cast<std::size_t>(slot)]->State = 4;
}

// Starts an effect at a point or, with a person id, one that follows that character. Returns -1
// when the pool is full.
int32_t TRav_AmmuManager::AddEffect(int32_t number, int32_t kind, int32_t x, int32_t y, int32_t personId,
                                    uint8_t shake) {
  const int32_t slot = FreeEffectSlot();
  if (slot < 0)
    return -1;
  auto e = std::make_unique<TRav_AmmuFire>(kind);
  e->Number = number;
  e->X = x;
  e->Y = y;
  if (personId != 0 && zu_ManManager) {
    const int32_t index = zu_ManManager->IndexOfId(personId);
    e->Attached = index;
    if (const Tzu_Man *m = zu_ManManager->GetMan(index)) {
      // Stores the distance from effect to character, which DrawAllEffects subtracts again. With
      // the character at 500 and the effect at 470 the offset is 30; once the character walks to
      // 520, the effect is drawn at 490.
      e->OffsetX = m->X - x;
      e->OffsetY = m->Y - y;
      // The shake byte picks the variant of the hit effect the character
      // shows when the effect ends (snowballs always write 0).
      zu_ManManager->EffectVariant = shake;
    }
  }
  Effects[static_cast<std::size_t>(slot)] = std::move(e);
  ++EffectCount;
  if (slot >= EffectMark)
    EffectMark = slot + 1;
  // Wakes DrawEffects, which skips the pool while this is 0.
  EffectsActive = 1;
  return slot;
}

// Searches down from the top for the last shot. With none left the mark keeps its value, and the
// loops merely pass over empty slots.
void TRav_AmmuManager::LowerShotMark() {
  for (int32_t i = kSlots - 1; i >= 0; --i)
    if (Shots[static_cast<std::size_t>(i)]) {
      ShotMark = i + 1;
      return;
    }
}

void TRav_AmmuManager::LowerEffectMark() {
  for (int32_t i = kSlots - 1; i >= 0; --i)
    if (Effects[static_cast<std::size_t>(i)]) {
      EffectMark = i + 1;
      return;
    }
}

// Removes each shot that carries the number, not just the first. A shot may be removed while
// Advance is walking the pool, which is why that loop reads ShotMark anew on each pass.
void TRav_AmmuManager::RemoveShots(int32_t number) {
  for (int32_t i = 0; i < ShotMark; ++i) {
    auto &s = Shots[static_cast<std::size_t>(i)];
    if (s && s->Number == number) {
      s.reset();
      --ShotCount;
    }
  }
  LowerShotMark();
}

void TRav_AmmuManager::RemoveEffects(int32_t number) {
  for (int32_t i = 0; i < EffectMark; ++i) {
    auto &e = Effects[static_cast<std::size_t>(i)];
    if (e && e->Number == number) {
      e.reset();
      --EffectCount;
    }
  }
  LowerEffectMark();
}

// Empties both pools but leaves the marks as they are; new entries start again from slot 0.
void TRav_AmmuManager::Clear() {
  for (auto &s : Shots)
    s.reset();
  for (auto &e : Effects)
    e.reset();
  ShotCount = EffectCount = 0;
}

void TRav_AmmuManager::FreeAll() {
  // Clearing first destroys the shots and effects while the global still points to the manager.
  // reset() alone would set it to null before they are gone.
  if (Rav_AmmuManager)
    Rav_AmmuManager->Clear();
  Rav_AmmuManager.reset();
}

void TRav_AmmuManager::Advance() {
  for (int32_t i = 0; i < ShotMark; ++i) {
    if (TRav_Ammunition *s = Shots[static_cast<std::size_t>(i)].get()) {
      s->Advance();
      // A landed shell of a kind that does not remove itself gives its slot
      // back here, so a long bombardment does not fill the pool.
      TRav_Ammunition *still = Shots[static_cast<std::size_t>(i)].get();
      // The slot is read again because the shot can have been destroyed during its own Advance,
      // which leaves the earlier pointer dangling.
      if (still && still->State == 0) {
        Shots[static_cast<std::size_t>(i)].reset();
        --ShotCount;
      }
    }
  }
  // Finished effects give their slots back every frame, so impacts still
  // show after the first thousand on a map.
  for (int32_t i = 0; i < EffectMark; ++i) {
    auto &e = Effects[static_cast<std::size_t>(i)];
    // Kinds 13 and 21 are left for DrawAllEffects, which must start the character's own effect
    // before their slot is freed.
    if (e && e->Finished && e->Kind != 13 && e->Kind != 21) {
      e.reset();
      --EffectCount;
    }
  }
}

void TRav_AmmuManager::DrawShots() {
  for (int32_t i = 0; i < ShotMark; ++i)
    if (TRav_Ammunition *s = Shots[static_cast<std::size_t>(i)].get())
      s->Draw();
}

void TRav_AmmuManager::DrawEffects(int32_t viewX, int32_t viewY) {
  if (EffectsActive)
    DrawAllEffects(viewX, viewY);
}

void TRav_AmmuManager::DrawAllEffects(int32_t viewX, int32_t viewY) {
  int32_t empty = 0;
  for (int32_t i = 0; i < EffectMark; ++i) {
    TRav_AmmuFire *e = Effects[static_cast<std::size_t>(i)].get();
    if (!e) {
      ++empty;
      continue;
    }
    // An effect on a character follows it.
    if (e->Attached >= 0 && zu_ManManager)
      if (const Tzu_Man *m = zu_ManManager->GetMan(e->Attached)) {
        e->X = m->X - e->OffsetX;
        e->Y = m->Y - e->OffsetY;
      }
    e->DrawOnSurface(viewX, viewY);
    if ((e->Kind == 13 || e->Kind == 21) && e->Finished) {
      // The attached character shows the firecracker's burst (kind 13) or
      // the strike mark (kind 21) over its head.
      if (e->Attached >= 0 && zu_ManManager && zu_ManManager->GetMan(e->Attached)) {
        if (e->Kind == 13)
          zu_ManManager->StartItemHitEffect(e->Attached);
        else
          zu_ManManager->StartSkillHitEffect(e->Attached);
      }
      // The effect is destroyed here, so its pointer must not be used after this call.
      RemoveEffects(e->Number);
    }
  }
  if (empty >= EffectMark)
    EffectsActive = 0;
}

// Returns the id of a character near the point as four little-endian bytes, or four zero bytes for
// none. The first match in the manager's order wins, not the closest one.
std::string TRav_AmmuManager::PersonAt(int32_t x, int32_t y) const {
  std::string out(4, '\0');
  if (!zu_ManManager)
    return out;
  uint8_t count = 0;
  std::vector<int32_t> ids;
  zu_ManManager->ListNearbyIds(count, ids, 254);
  for (uint8_t i = 0; i < count && i < ids.size(); ++i) {
    const Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->IndexOfId(ids[i]));
    if (!m)
      continue;
    const int32_t bx = m->X + 5, by = m->Y - 40;
    // The window is 200 by 200 pixels and half open: for x = 300, positions from 200 to 399 match.
    if (bx >= x - 100 && bx < x + 100 && by >= y - 100 && by < y + 100) {
      out.clear();
      PutI32LE(out, ids[i]);
      return out;
    }
  }
  return out;
}

int32_t TRav_AmmuManager::Bearing(int32_t octant, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) {
  return SeaBearing(octant, startX, startY, targetX, targetY);
}

// Cuts the circle into twelve sectors of 30 degrees, with sector 0 lying across north-zero of the
// bearing scale. Bearings 346 to 359 and 0 to 15 give 0, 16 to 45 give 1, and 345 gives (345 - 16)
// / 30 + 1 = 11.
int32_t TRav_AmmuManager::BearingSector(int32_t octant, int32_t startX, int32_t startY, int32_t targetX,
                                        int32_t targetY) {
  const int32_t b = Bearing(octant, startX, startY, targetX, targetY);
  if (b < 16 || b > 345)
    return 0;
  return (b - 16) / 30 + 1;
}

// Finds the elevation, 15 to 45, whose range in the throw table fits the distance. The start is
// first shifted according to the facing, and both distance and bearing are taken from the shifted
// point. The parameters are copies, so the caller's start stays as it was.
int32_t TRav_AmmuManager::ThrowElevation(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) const {
  const int32_t octant = SeaFacingOfStep(startX, startY, targetX, targetY);
  if (octant == 0) {
    startY -= 50;
  } else if (octant <= 3) {
    startX -= 30;
    startY -= 25;
  } else if (octant == 4) {
    startY += 10;
  } else {
    startX += 30;
    startY -= 25;
  }
  // Computed in double so that the squares cannot overflow 32 bits.
  const double dx = static_cast<double>(targetX) - startX, dy = static_cast<double>(targetY) - startY;
  const int32_t distance = SeaRound(std::sqrt(dx * dx + dy * dy));
  const int32_t bearing = Bearing(octant, startX, startY, targetX, targetY);
  const auto &row = ThrowTable.at(static_cast<std::size_t>(bearing % 360));
  int32_t e = -1;
  // Each step covers the distances from its own entry up to the next. If a row begins 12, 25, 40,
  // a distance of 30 falls into step 1 and gives elevation 16.
  for (int32_t j = 0; j < 30; ++j)
    if (row[static_cast<std::size_t>(j)] <= distance && distance < row[static_cast<std::size_t>(j + 1)]) {
      e = j + 15;
      break;
    }
  // Targets beyond the table get the highest elevation, and those nearer than its first entry the
  // lowest.
  if (distance >= row[30])
    e = 45;
  if (distance < row[0])
    e = 15;
  // With ascending entries one of the cases above fits, so reaching this with -1 means the row is
  // out of order.
  if (e < 15 || e > 45)
    throw ERangeError("throw table row is not ascending");
  return e;
}

// Reads ten bytes: thrower id (4), shot number (2), target x (2) and target y (2). Other throw
// types are ignored, while short payloads and negative ids raise an error before anything changes.
void TRav_AmmuManager::HandleThrow(int32_t throwType, const std::string &payload) {
  if (throwType != 1)
    return;
  if (payload.size() < 10)
    throw ERangeError("throw payload too short");
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  const int32_t thrower = static_cast<int32_t>(GetU32LE(p));
  if (thrower < 0)
    throw ERangeError("negative thrower id");
  const uint16_t number = GetU16LE(p + 4), tx = GetU16LE(p + 6), ty = GetU16LE(p + 8);
  uint8_t ownThrow = 0;
  // The player's own throw uses up the item here, even when the thrower's figure is not found
  // below. The test for 0 keeps an unset role id from matching.
  if (thrower == OwnRoleId() && thrower != 0) {
    if (zu_Role)
      zu_Role->RemoveItem(58107, 0, 200, 0);
    ownThrow = 1;
  }
  Tzu_Man *m = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(thrower)) : nullptr;
  if (!m)
    return;
  // A character shown with a fixed figure has no throwing pose to turn.
  if (!m->SpecialLook)
    m->StartThrowAction(tx, ty);
  // The shot leaves from a point above the character's position, and the elevation is worked out
  // from that same point.
  const int32_t sx = m->X - 5, sy = m->Y - 40;
  const int32_t e = ThrowElevation(sx, sy, tx, ty);
  LaunchThrow(number, 11, e, sx, sy, tx, ty, 0, 0, 4, ownThrow);
}

// Reads ten bytes in another order than a throw: number, x, y, then the id of whoever was hit.
// Coordinates arrive with 30000 added, so 30500 means 500 and anything below 30000 is refused.
void TRav_AmmuManager::HandleImpact(int32_t throwType, const std::string &payload) {
  if (throwType != 1)
    return;
  if (payload.size() < 10)
    throw ERangeError("impact payload too short");
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  const uint16_t number = GetU16LE(p), rx = GetU16LE(p + 2), ry = GetU16LE(p + 4);
  const int32_t hit = static_cast<int32_t>(GetU32LE(p + 6));
  if (rx < 30000 || ry < 30000 || hit < 0)
    throw ERangeError("impact point or id out of range");
  const int32_t x = rx - 30000, y = ry - 30000;
  // Without a victim the effect of kind 11 stays at the point; otherwise kind 12 is attached to
  // the character.
  if (hit == 0)
    AddEffect(number, 11, x - 50, y - 50, 0, 0);
  else
    AddEffect(number, 12, x - 30, y - 30, hit, 0);
}

// ---- deck fires --------------------------------------------------------------

namespace {

void LoadFromShipPackage(Tzu_Mem8bit &pic, const std::string &entry) {
  // Uses the package the boat manager already holds open, and otherwise opens the file just for
  // this one picture.
  if (Rav_BoatManager && Rav_BoatManager->ShipPackage) {
    pic.LoadSpriteFromMrg(*Rav_BoatManager->ShipPackage, entry);
  } else {
    Tzu_MrgFile package("pic\\RavShip.mrg");
    pic.LoadSpriteFromMrg(package, entry);
  }
  pic.SetTransparent(true);
  pic.SetColorKey(0);
}

// The rain's five frames, the same for the fifteen sheets of a shower: each
// is decoded once and shared by the sheets alive at a time, remembered with
// the package it came from. Each frame knows where its pixels are, for the
// additive draws.
struct RainFrameShare {
  const Tzu_MrgFile *package = nullptr; // none: opened from the data folder
  // Weak, so that the picture is freed with the last sheet using it and this table does not keep
  // it alive.
  std::weak_ptr<const Tzu_Mem8bit> strip;
};

std::shared_ptr<const Tzu_Mem8bit> SharedRainFrame(std::size_t frame) {
  static std::array<RainFrameShare, 5> shares;
  RainFrameShare &share = shares[frame];
  const Tzu_MrgFile *package = Rav_BoatManager ? Rav_BoatManager->ShipPackage.get() : nullptr;
  // A kept frame counts only if it came from the package now in use; after a change of package it
  // is decoded again.
  if (share.package == package)
    if (std::shared_ptr<const Tzu_Mem8bit> kept = share.strip.lock())
      return kept;
  auto picture = std::make_shared<Tzu_Mem8bit>();
  LoadFromShipPackage(*picture, "rain0" + std::to_string(frame + 1));
  // Must happen before the picture is shared, since the sheets receive it as const.
  picture->FindDrawn();
  share = {package, picture};
  return picture;
}

} // namespace

TRav_BoatFire::TRav_BoatFire(int32_t kind) {
  // Any kind but 2 is treated as 1, which keeps the sizes and frame limits below consistent.
  Kind = kind == 2 ? 2 : 1;
  FrameWidth = Kind == 1 ? 230 : 250;
  FrameHeight = 210;
  LastFrame = Kind == 1 ? 12 : 16;
  // The fires show the two hits' strips: the very copies the hits draw
  // from, so that a burning ship in a battle reads no strip twice.
  Strip = SharedEffectStrip(Kind == 1 ? 2 : 3);
  FrameTime = FlickerTime = zu_NowTime;
}

TRav_BoatFire::~TRav_BoatFire() = default;

void TRav_BoatFire::Step() {
  if (Hidden)
    return;
  const uint32_t now = zu_NowTime;
  if (now - FrameTime > 100) {
    Frame = static_cast<uint8_t>(Frame + 1);
    // The opening frames play once and the rest repeats: kind 1 loops over 4 to 12, kind 2 over 8
    // to 16.
    if (Frame > LastFrame)
      Frame = Kind == 1 ? 4 : 8;
    // The clock restarts from now, so a long pause advances one frame and does not race through
    // the missed ones.
    FrameTime = now;
  }
  if (now - FlickerTime > 250) {
    Flicker = Flicker ? 0 : 1;
    FlickerTime = now;
  }
}

void TRav_BoatFire::Draw(int32_t viewX, int32_t viewY) {
  if (Hidden)
    return;
  Step();
  if (ScenePicture && Strip)
    ScenePicture->DrawRectAdditive(X - viewX, Y - viewY, *Strip,
                                   TRect{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight}, true);
  DrawGlow(viewX, viewY);
}

// Flicker switches between two glow pictures, and a glow that is not loaded is left out.
void TRav_BoatFire::DrawGlow(int32_t viewX, int32_t viewY) {
  if (!Rav_BoatManager)
    return;
  const Tzu_PlainPic *glow = Flicker ? Rav_BoatManager->AFire2.get() : Rav_BoatManager->AFire1.get();
  if (glow)
    SeaBlendMax(*glow, X - viewX, Y - viewY + 50);
}

// ---- sea rain ----------------------------------------------------------------

TRav_SeaRain::TRav_SeaRain() {
  // Holding the shared frames here keeps them decoded for as long as a sheet exists.
  for (std::size_t i = 0; i < Frames.size(); ++i)
    Frames[i] = SharedRainFrame(i);
  FrameTime = zu_NowTime;
}

TRav_SeaRain::~TRav_SeaRain() = default;

void TRav_SeaRain::Step() {
  const uint32_t now = zu_NowTime;
  if (now - FrameTime > 60) {
    Frame = static_cast<uint8_t>(Frame >= LastFrame ? 0 : Frame + 1);
    FrameTime = now;
  }
}

void TRav_SeaRain::Draw() {
  Step();
  if (ScenePicture && Frames[Frame] && Frames[Frame]->Pixels)
    ScenePicture->DrawAdditive(X, Y, *Frames[Frame], true);
}

} // namespace zu
