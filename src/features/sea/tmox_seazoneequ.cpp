/*
 * Keeps the sea zone's facilities (gates, forts, guns, mines) and applies the sea war messages to
 * them. A layout payload rebuilds the list in the boat manager, and a facility's number is its
 * place in that list plus one, which is how later messages find it. Those messages start shells
 * and effects, change hit points and pictures, and open gates by rewriting ship-blocked tiles. The
 * own ship's side decides the gate pattern and whether mines are drawn, so a change of side
 * applies the layout again. Hit points are shown by jumping digits that advance with each draw.
 */
#include "features/sea/tmox_seazoneequ.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "data/zu_sound.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/tdul_draw.h"
#include "text/zu_tpu_chin.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Height of a digit above its base line at steps 0 to 21: five steps at rest, a jump peaking at 50
// on step 10, a smaller one of 25 on step 18, then back to 0.
constexpr int32_t kRise[22] = {0, 0, 0, 0, 0, 5, 15, 25, 35, 45, 50, 45, 35, 25, 15, 5, 10, 20, 25, 20, 10, 0};

// Corners of the two gate areas in map coordinates, listed in order around the outline as the
// polygon test takes them.
constexpr int32_t kGateArea1[5][2] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}};
constexpr int32_t kGateArea2[5][2] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}};

// '#' = ship-blocked tile; rows top to bottom, 12 columns each.
constexpr const char *kGatePatterns[3][11] = {
    {"............", ".#..........", "###.........", "###.........", "###.........", ".##.........", "............",
     ".........###", ".........###", ".........###", "............"},
    {"##..........", "####........", "####........", "#####.......", "#######.....", "..#########.", "....########",
     "......######", ".......#####", ".........###", "............"},
    {"###.........", "#####.......", "#####.......", "#####.......", "#####.....##", ".###......##", "..........##",
     ".........###", ".........###", ".........###", "............"}};

// The strip is returned even when loading fails; the digits then find no pixels in it and fall
// back to text.
std::shared_ptr<Tzu_Mem8bit> LoadDigitStrip() {
  auto strip = std::make_shared<Tzu_Mem8bit>();
  try {
    Tzu_MrgFile package("pic\\FlashPic02.mrg");
    strip->LoadSpriteFromMrg(package, "613");
  } catch (const Exception &) {
    // A missing strip draws the digits as text.
  }
  strip->SetTransparent(true);
  strip->SetColorKey(0);
  return strip;
}

// Having no ship gives 0, the same as a ship on side 0, so callers cannot tell the two apart.
uint8_t ZoneOwnSide() {
  const TRav_Boat *own = Rav_BoatManager ? Rav_BoatManager->OwnShip : nullptr;
  return own ? own->SeaWarSide : 0;
}

void ZoneSound(const char *name) { PlaySoundEffect(name, true); }

} // namespace

// ---- damage numbers ----------------------------------------------------------

void TNAL_SingleNumJump::Draw(int32_t cameraX, int32_t cameraY) {
  if (!ScenePicture)
    return;
  // The clamp keeps the table index valid whatever Step holds.
  const int32_t sx = X - cameraX, sy = Y - cameraY - kRise[std::clamp(Step, 0, 21)];
  const bool pictures = !zu_GameSet || zu_GameSet->PictureNumbers();
  if (pictures && Strip && Strip->Pixels)
    ScenePicture->DrawRect(sx, sy, *Strip, Source, true);
  else if (TextRenderer)
    TextRenderer->DrawTextToPicture(sx, sy, 0, 0xF800, 0, 20, 15, std::string(1, static_cast<char>('0' + Digit)),
                                    *ScenePicture, true);
  // Each draw moves the jump on by one step and it then rests at 21, so its speed follows the
  // drawing rate and not the clock.
  if (Step < 21)
    ++Step;
}

TNAL_HitNumJump::TNAL_HitNumJump() {
  // One strip is loaded and shared by all six digits.
  const auto strip = LoadDigitStrip();
  for (auto &d : Digits)
    d.Strip = strip;
}

// Splits the value from the units upwards. For 7000, Used is 4; the units digit stands at x + 60
// and the 7 at x + 15, cut from rows 135 to 150 of the strip. All six entries are filled, but Step
// draws only the first Used of them.
void TNAL_HitNumJump::Show(int32_t value, int32_t x, int32_t y) {
  Value = std::clamp(value, 0, 999999);
  Finished = 0;
  // Zero means not started: the display time begins with the first Step call, not here.
  StartTime = 0;
  Used = static_cast<uint8_t>(std::to_string(Value).size());
  int32_t v = Value;
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t d = v % 10;
    v /= 10;
    TNAL_SingleNumJump &n = Digits[static_cast<std::size_t>(i)];
    n.X = x + 60 - 15 * i;
    n.Y = y;
    // Higher digits start further into the jump table, so the leading digit rises first and the
    // others follow one step apart.
    n.Step = i;
    n.Digit = static_cast<uint8_t>(d);
    n.Source = TRect{0, 15 * d + 30, 15, 15 * d + 45};
  }
}

void TNAL_HitNumJump::Step(int32_t cameraX, int32_t cameraY) {
  if (StartTime == 0) {
    // A clock reading of 0 is stored as 1, since 0 would look like not started and restart the
    // time on the next call.
    StartTime = zu_NowTime == 0 ? 1 : zu_NowTime;
  } else {
    if (Finished)
      return;
    if (zu_NowTime - StartTime > 2000) {
      Finished = 1;
      return;
    }
  }
  if (Finished)
    return;
  for (int32_t i = Used - 1; i >= 0; --i)
    Digits[static_cast<std::size_t>(i)].Draw(cameraX, cameraY);
}

// ---- facilities --------------------------------------------------------------

Tmox_SeaZoneEqu::Tmox_SeaZoneEqu() { FrameTime = zu_NowTime; }
Tmox_SeaZoneEqu::~Tmox_SeaZoneEqu() = default;

// Sets name, full hit points and first picture from the kind, and leaves HitPoints to the caller.
// Mines get no full hit points, and an unknown kind is stored but changes nothing else.
void Tmox_SeaZoneEqu::SetKind(uint8_t kind) {
  Kind = kind;
  switch (kind) {
  case 10:
    Name = "总坛标志";
    FullHitPoints = 50000;
    StatePicture = 0;
    break;
  case 20:
    Name = "水闸门";
    FullHitPoints = 10000;
    StatePicture = 41195;
    break;
  case 30:
    Name = "炮台碉堡";
    FullHitPoints = 5000;
    StatePicture = 41201;
    break;
  case 40:
    Name = "炮台";
    FullHitPoints = 2000;
    StatePicture = 41200;
    break;
  case 50:
    Name = "大水雷";
    StatePicture = 41193;
    break;
  case 60:
    Name = "小水雷";
    StatePicture = 41194;
    break;
  default:
    return;
  }
  // Only gates, forts and guns show a number; for other kinds users of DamageNumber must expect
  // null.
  if (kind == 20 || kind == 30 || kind == 40)
    DamageNumber = std::make_unique<TNAL_HitNumJump>();
}

// Picks the picture for the remaining hit points. A gate changes below 7000 (6999 gives 41197) and
// again at 0, a fort below 4000 and at 0. Guns and mines keep their current picture until 0 hit
// points give picture 0, which Draw skips.
uint16_t Tmox_SeaZoneEqu::UpdateStatePicture(uint8_t kind, int32_t hp, int32_t current) {
  switch (kind) {
  case 20:
    return hp >= 7000 ? 41195 : (hp >= 1 ? 41197 : 41199);
  case 30:
    return hp >= 4000 ? 41201 : (hp >= 1 ? 41202 : 41203);
  case 40:
    return hp <= 0 ? 0 : static_cast<uint16_t>(current);
  case 50:
  case 60:
    return hp == 0 ? 0 : static_cast<uint16_t>(current);
  default:
    return static_cast<uint16_t>(current);
  }
}

// GateMade records which gate this is; any number other than 1 or 2 leaves it untouched.
void Tmox_SeaZoneEqu::MakeGateArea(int32_t gate) {
  if (gate == 1) {
    for (int i = 0; i < 5; ++i)
      Gate1[static_cast<std::size_t>(i)] = {kGateArea1[i][0], kGateArea1[i][1]};
    GateMade = 1;
  } else if (gate == 2) {
    for (int i = 0; i < 5; ++i)
      Gate2[static_cast<std::size_t>(i)] = {kGateArea2[i][0], kGateArea2[i][1]};
    GateMade = 2;
  }
}

// Tests the constant corners that GateMade selects, so writing to Gate1 or Gate2 does not move the
// tested area.
bool Tmox_SeaZoneEqu::InGateAreas(int32_t x, int32_t y) const {
  if (GateMade == 1)
    return SeaPointInPolygon(kGateArea1, 5, x, y);
  if (GateMade == 2)
    return SeaPointInPolygon(kGateArea2, 5, x, y);
  return false;
}

void Tmox_SeaZoneEqu::StepFrame() {
  // At most one frame is advanced per call however much time has passed; frames run from 0 to 7
  // and wrap.
  if (zu_NowTime - FrameTime > static_cast<uint32_t>(FrameInterval)) {
    Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
    FrameTime = zu_NowTime;
  }
}

void Tmox_SeaZoneEqu::Draw(int32_t cameraX, int32_t cameraY) {
  // The mouse position is stored before the early returns, so it stays current even when nothing
  // is drawn.
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  // Mines are recognised by picture here, not by kind, and stay invisible to a player on side 2.
  const bool mine = StatePicture >= 41192 && StatePicture <= 41194;
  if (mine && ZoneOwnSide() == 2)
    return;
  if (WorldSceneKind() != 0)
    return;
  if (StatePicture != 0 && mainrole && ScenePicture)
    mainrole->DrawFigure(RecX - cameraX, RecY - cameraY, this, StatePicture, mine ? 1 : 3, 0, Frame, *ScenePicture, 0,
                         0, 1, 1, 0, 0);
  // Drawn after the figure so that the number lies on top of it. Both returns above also stop the
  // number from advancing.
  if (Kind != 50 && Kind != 60 && DamageNumber && !DamageNumber->Finished)
    DamageNumber->Step(cameraX, cameraY);
}

void Tmox_SeaZoneEqu::Click() {
  TRav_Boat *own = Rav_BoatManager ? Rav_BoatManager->OwnShip : nullptr;
  // Only a fort (kind 30) can be entered, and only by an own ship that is still intact, not of
  // kind 8, on side 0 or 1 and not already inside a fort.
  if (!own || own->Durability <= 0 || own->Kind == 8 || own->SeaWarSide >= 2 || own->InFort || Kind != 30)
    return;
  if (zu_MsgSender) {
    std::string d;
    PutI32LE(d, OwnRoleId());
    PutU16LE(d, Number);
    zu_MsgSender->SendSeaWarCommand(d);
  }
  // Remembers which fort was asked for; message 87 clears it again when entry is refused.
  own->RequestedFort = Number;
}

Tmox_SeaZoneMark::Tmox_SeaZoneMark() { MakeRegion(); }

// Checks both gates whether or not a facility has been made for them, unlike InGateAreas.
bool SeaPointInGateAreas(int32_t x, int32_t y) {
  return SeaPointInPolygon(kGateArea1, 5, x, y) || SeaPointInPolygon(kGateArea2, 5, x, y);
}

bool Tmox_SeaZoneMark::Contains(int32_t x, int32_t y) const { return SeaPointInPolygon(kCorners, 6, x, y); }

// ---- the facility list and the sea war ---------------------------------------

void SeaSetShipTile(int32_t column, int32_t row, bool blocked) {
  if (!Dul_Draw || column < 0 || row < 0 || column >= TDul_Draw::kMaxWidth || row >= TDul_Draw::kMaxHeight)
    return;
  // The ship grid is three times as fine as the map in each direction.
  if (column >= 3 * Dul_Draw->MapWidth || row >= 3 * Dul_Draw->MapHeight)
    return;
  // One bit per tile: a byte holds eight neighbouring columns of a row, and 480 rows follow each
  // other before the next eight columns. Column 105, row 109 is byte 13 * 480 + 109 = 6349, bit 1.
  const std::size_t at = static_cast<std::size_t>(column / 8) * 480 + static_cast<std::size_t>(row);
  if (at >= Dul_Draw->ShipGrid.size())
    return;
  const auto bit = static_cast<uint8_t>(1u << (column % 8));
  if (blocked)
    Dul_Draw->ShipGrid[at] |= bit;
  else
    Dul_Draw->ShipGrid[at] &= static_cast<uint8_t>(~bit);
}

void SeaSetGateState(int32_t pattern, int32_t x, int32_t y) {
  // An unknown gate position uses gate 2's block.
  const bool gate1 = x == 5344 && y == 5584;
  const int32_t left = gate1 ? 105 : 94, top = gate1 ? 109 : 117;
  // The whole block is opened first, so tiles blocked by the previous pattern do not remain.
  for (int32_t r = 0; r < 11; ++r)
    for (int32_t c = 0; c < 12; ++c)
      SeaSetShipTile(left + c, top + r, false);
  // A pattern outside 0..2 leaves the block fully open.
  if (pattern < 0 || pattern > 2)
    return;
  for (int32_t r = 0; r < 11; ++r)
    for (int32_t c = 0; c < 12; ++c)
      if (kGatePatterns[pattern][r][c] == '#')
        SeaSetShipTile(left + c, top + r, true);
}

// The payload is a 2-byte count followed by 9-byte records: kind (1), x (2), y (2), hit points
// (4). An announced count of 0 leaves the present list as it is.
void ApplySeaZoneFacilities(const std::string &payload) {
  if (payload.size() < 2 || !Rav_BoatManager)
    return;
  const uint16_t announced = GetU16LE(payload.data());
  if (announced == 0)
    return;
  TRav_BoatManager &m = *Rav_BoatManager;
  // At most 1000 facilities, and only the whole records the payload holds.
  const std::size_t held = (payload.size() - 2) / 9;
  // With 3 announced but only 20 bytes present, (20 - 2) / 9 gives 2 records.
  const std::size_t count = std::min<std::size_t>({announced, held, TRav_BoatManager::kFacilitySlots});
  m.Facilities.clear();
  const uint8_t side = ZoneOwnSide();
  for (std::size_t i = 0; i < count; ++i) {
    const auto *r = reinterpret_cast<const uint8_t *>(payload.data() + 2 + 9 * i);
    auto f = std::make_unique<Tmox_SeaZoneEqu>();
    f->RecX = GetU16LE(r + 1);
    f->RecY = GetU16LE(r + 3);
    f->HitPoints = static_cast<int32_t>(GetU32LE(r + 5));
    f->SetKind(r[0]);
    // Number equals list index plus one, and every lookup relies on it, so entries must not be
    // removed or reordered.
    f->Number = static_cast<uint16_t>(i + 1);
    // A gate is told by its x alone: 5344 is gate 1 and 4816 gate 2. The tile pattern depends on
    // the own side, so that must be set before the layout is applied.
    if (f->Kind == 20 && (f->RecX == 5344 || f->RecX == 4816)) {
      f->MakeGateArea(f->RecX == 5344 ? 1 : 2);
      SeaSetGateState(side < 2 ? 2 : 1, f->RecX, f->RecY);
    }
    m.Facilities.push_back(std::move(f));
  }
  m.Mark = std::make_unique<Tmox_SeaZoneMark>();
  if (zu_CommandForm)
    zu_CommandForm->FacilitiesLoaded = 1;
}

// A number outside the slot range throws, while a valid one past the end of the list gives null.
// Message handlers call it inside EachRecord, which catches the throw.
Tmox_SeaZoneEqu *SeaFacilityByNumber(TRav_BoatManager &m, int32_t number) {
  if (number < 1 || number > TRav_BoatManager::kFacilitySlots)
    throw ERangeError("facility number " + std::to_string(number));
  const std::size_t i = static_cast<std::size_t>(number - 1);
  return i < m.Facilities.size() ? m.Facilities[i].get() : nullptr;
}

// A facility has two effect slots, 0 for firing and 1 for impact or destruction. A new effect
// replaces the one in its slot, and a bad index or slot is ignored.
void SeaFacilityEffect(TRav_BoatManager &m, int32_t index, int32_t kind, int32_t x, int32_t y, int32_t slot) {
  if (index < 0 || static_cast<std::size_t>(index) >= m.Facilities.size() || slot < 0 || slot > 1)
    return;
  auto e = std::make_unique<TRav_AmmuFire>(kind);
  e->X = x;
  e->Y = y;
  e->Frame = 0;
  e->Owner = index;
  m.Facilities[static_cast<std::size_t>(index)]->EffectSlots[static_cast<std::size_t>(slot)] = std::move(e);
  m.FacilityEffectsActive = 1;
}

void SeaFacilityShot(TRav_BoatManager &m, int32_t index, int32_t fromX, int32_t fromY, int32_t targetX,
                     int32_t targetY) {
  if (index < 0 || static_cast<std::size_t>(index) >= m.Facilities.size())
    return;
  Tmox_SeaZoneEqu &f = *m.Facilities[static_cast<std::size_t>(index)];
  if (f.Kind != 40)
    return;
  // The facility's own projectile manager is made with its first shot.
  if (!f.Projectiles)
    f.Projectiles = std::make_unique<TRav_AmmuManager>();
  f.Projectiles->LaunchShell(1, 13, 45, fromX, fromY, targetX, targetY, 1, 0, 5);
  // Kept for message 83, which places a facility's impact effect at this target and not at the
  // coordinates in its record.
  f.LastTargetX = static_cast<uint16_t>(targetX);
  f.LastTargetY = static_cast<uint16_t>(targetY);
  SeaFacilityEffect(m, index, 1, fromX - 15, fromY - 10, 0);
  ZoneSound("Ammu09");
}

void SeaFacilityFire(TRav_BoatManager &m, int32_t index, int32_t targetX, int32_t targetY) {
  if (index < 0 || static_cast<std::size_t>(index) >= m.Facilities.size())
    return;
  const Tmox_SeaZoneEqu &f = *m.Facilities[static_cast<std::size_t>(index)];
  // The shell leaves 100 above the facility's recorded position.
  SeaFacilityShot(m, index, f.RecX, f.RecY - 100, targetX, targetY);
}

// Records are 5 bytes, a ship id (4) and its side (1); unknown ships are skipped.
void SeaSetShipSides(TRav_BoatManager &m, const std::string &payload) {
  for (std::size_t at = 0; at + 5 <= payload.size(); at += 5) {
    const int32_t id = static_cast<int32_t>(GetU32LE(payload.data() + at));
    TRav_Boat *ship = m.ShipAt(m.IndexOfShip(id));
    if (!ship)
      continue;
    ship->SeaWarSide = static_cast<uint8_t>(payload[at + 4]);
    // The side is already stored at this point, which matters because applying the layout reads it
    // to choose the gate pattern.
    if (id == OwnRoleId() && zu_CommandForm && !zu_CommandForm->SeaZoneLayoutText.empty())
      ApplySeaZoneFacilities(zu_CommandForm->SeaZoneLayoutText);
  }
}

void SeaSetShipFlags(TRav_BoatManager &m, const std::string &payload) {
  for (std::size_t at = 0; at + 5 <= payload.size(); at += 5) {
    const int32_t id = static_cast<int32_t>(GetU32LE(payload.data() + at));
    TRav_Boat *ship = m.ShipAt(m.IndexOfShip(id));
    if (!ship)
      continue;
    // 1 puts the ship inside a fort and 2 takes it out; other values leave the flag unchanged.
    const uint8_t state = static_cast<uint8_t>(payload[at + 4]);
    if (state == 1)
      ship->InFort = 1;
    else if (state == 2)
      ship->InFort = 0;
  }
}

namespace {

// Uses the common projectile manager, because the headquarters has no entry in the facility list.
void HeadquartersEffect(int32_t kind, int32_t x, int32_t y) {
  if (TRav_AmmuManager *a = EnsureAmmuManager())
    a->AddEffect(0, kind, x, y, 0, 0);
}

// Each record is read whole or not at all; a record naming no facility (a
// number outside 1..1000 or past the list) is ignored.
template <typename Fn> void EachRecord(const std::string &p, std::size_t size, Fn &&fn) {
  for (std::size_t at = 0; at + size <= p.size(); at += size) {
    const auto *r = reinterpret_cast<const uint8_t *>(p.data() + at);
    try {
      // A return inside fn ends only the current record, not the loop.
      fn(r);
    } catch (const ERangeError &) {
      // A bad record is skipped; the others still apply.
    }
  }
}

// Gives the list index, or -1 past the end of the list; it throws for the same numbers as
// SeaFacilityByNumber.
int32_t IndexOfNumber(TRav_BoatManager &m, int32_t number) { return SeaFacilityByNumber(m, number) ? number - 1 : -1; }

} // namespace

// Dispatches by sub-code: 82 shots, 83 impacts, 84 hit points, 85 destruction, 86 ship sides, 87
// refused fort entry, 88 ships in forts, 89 and 90 headquarters effects and number. The boat
// manager may be null; headquarters shots and effects still work then, as they do not use it.
void OnSeaWarMessage(uint8_t subCode, const std::string &p) {
  TRav_BoatManager *m = Rav_BoatManager.get();
  switch (subCode) {
  case 82:
    EachRecord(p, 6, [&](const uint8_t *r) {
      const uint16_t number = GetU16LE(r), tx = GetU16LE(r + 2), ty = GetU16LE(r + 4);
      // Number 10000 stands for the headquarters and must be tested before the lookup, where it
      // would throw as out of range.
      if (number == 10000) {
        if (TRav_AmmuManager *a = EnsureAmmuManager()) {
          a->LaunchShell(1, 13, 45, 7368, 3912, tx, ty, 1, 0, 5);
          a->AddEffect(1, 1, 7368, 3912, 0, 0);
        }
        ZoneSound("Ammu09");
      } else if (m) {
        const int32_t i = IndexOfNumber(*m, number);
        if (i >= 0)
          SeaFacilityFire(*m, i, tx, ty);
      }
    });
    return;
  case 83:
    EachRecord(p, 7, [&](const uint8_t *r) {
      const uint16_t number = GetU16LE(r), x = GetU16LE(r + 2), y = GetU16LE(r + 4);
      const uint8_t result = r[6];
      const bool hit = result == 1 || result == 2;
      if (number == 10000) {
        // The offsets shift the effect up and left of the impact point, further for a hit: at
        // (500, 400) a hit is placed at (390, 240) and a miss at (445, 320).
        HeadquartersEffect(hit ? 2 : 15, hit ? x - 110 : x - 55, hit ? y - 160 : y - 80);
        ZoneSound(hit ? "Ammu01" : "Ammu02");
      } else if (m) {
        const int32_t i = IndexOfNumber(*m, number);
        if (i < 0)
          return;
        const Tmox_SeaZoneEqu &f = *m->Facilities[static_cast<std::size_t>(i)];
        const int32_t tx = f.LastTargetX, ty = f.LastTargetY;
        SeaFacilityEffect(*m, i, hit ? 2 : 15, hit ? tx - 130 : tx - 30, hit ? ty - 155 : ty - 65, 1);
        ZoneSound(hit ? "Ammu01" : "Ammu02");
      }
    });
    return;
  case 84:
    if (!m)
      return;
    EachRecord(p, 6, [&](const uint8_t *r) {
      const uint16_t number = GetU16LE(r);
      const int32_t hp = static_cast<int32_t>(GetU32LE(r + 2));
      // The value is read as signed, so anything from 2147483648 up is negative here and its
      // record is skipped before the facility is touched.
      if (hp < 0)
        throw ERangeError("negative hit points");
      Tmox_SeaZoneEqu *f = SeaFacilityByNumber(*m, number);
      if (!f)
        return;
      f->HitPoints = hp;
      // A gate at 0 hit points switches to pattern 0, which changes where ships can pass.
      if (f->Kind == 20 && hp == 0)
        SeaSetGateState(0, f->RecX, f->RecY);
      if ((f->Kind == 20 || f->Kind == 30 || f->Kind == 40) && f->DamageNumber)
        f->DamageNumber->Show(hp, f->RecX, f->RecY);
      f->StatePicture = Tmox_SeaZoneEqu::UpdateStatePicture(f->Kind, hp, f->StatePicture);
    });
    return;
  case 85:
    if (!m)
      return;
    EachRecord(p, 2, [&](const uint8_t *r) {
      const uint16_t number = GetU16LE(r);
      Tmox_SeaZoneEqu *f = SeaFacilityByNumber(*m, number);
      if (!f)
        return;
      // Passes 0 hit points to get the destroyed picture; the stored hit points and a gate's tiles
      // are the business of message 84.
      f->StatePicture = Tmox_SeaZoneEqu::UpdateStatePicture(f->Kind, 0, f->StatePicture);
      SeaFacilityEffect(*m, number - 1, 16, f->RecX - 66, f->RecY - 130, 1);
      ZoneSound("Ammu02");
    });
    return;
  case 86:
    if (m)
      SeaSetShipSides(*m, p);
    return;
  case 87:
    // Only a first byte of 2 is a refusal; other values are ignored and the request stays noted.
    if (!p.empty() && static_cast<uint8_t>(p[0]) == 2) {
      if (zu_NoteForm)
        zu_NoteForm->AddSystemLine("距离太远或碉堡空间已满无法进入", 0);
      if (m && m->OwnShip)
        m->OwnShip->RequestedFort = 0;
    }
    return;
  case 88:
    if (m)
      SeaSetShipFlags(*m, p);
    return;
  case 89:
    if (p.size() >= 4) {
      const uint16_t x = GetU16LE(p.data()), y = GetU16LE(p.data() + 2);
      HeadquartersEffect(2, x - 100, y - 160);
      ZoneSound("Ammu01");
      HeadquartersEffect(16, x - 60, y - 120);
      ZoneSound("Ammu02");
    }
    return;
  case 90:
    // Show limits the number to 0..999999, so a larger value is displayed as 999999.
    if (p.size() >= 4 && m && m->Mark)
      m->Mark->DamageNumber.Show(static_cast<int32_t>(GetU32LE(p.data())), 7312, 3814);
    return;
  default:
    return;
  }
}

} // namespace zu
