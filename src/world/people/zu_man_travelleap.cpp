// The travel leap: a character rises in a glow with the name of its way of
// travel above its head, vanishes in a burst and the server moves it. The own
// character chooses a destination from the travel table or a remembered
// place and reports the end of its leap; every character's leap is drawn the
// same way.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/chat_out.h"
#include "base/clock.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "data/zu_sound.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/msgbox.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Keeps a leap as state in the character and derives its phases from the time since the start.
// ManStartSkillLeap loads the pictures and sets the clock, ManUpdateSkillLeap turns the elapsed
// time into frames, height, sound and the closing request, and DrawLeap only reads the result, so
// the update has to run for the picture to move. For the own character, zu_Role carries the chosen
// destination and the leapReported flag from the menu answers to the end of the leap.
constexpr uint8_t kLeapAnim = 5;
constexpr uint32_t kRiseFrameMs = 65, kLandingFrameMs = 100;
// Up to 1000 ms only the glow runs, up to 2000 ms the body is lifted, and after that the burst
// plays. The last limit ends the own character's leap if it is still on after its closing request.
constexpr uint32_t kRiseEndMs = 1000, kLandingStartMs = 2000, kLeapEndMs = 9999;
// Compared with a squared distance, so the radius is about 894 map units: offsets of 600 and 600
// give 720000 and are heard, 700 and 600 give 850000 and are not.
constexpr int32_t kHearingSquared = 800000;

struct TLeapKind {
  const char *package;
  const char *entry;
  int32_t frameSize; // square frames stacked vertically
  uint8_t frames;
  const char *sound;
  uint8_t bodyLimit;   // the body shows while the landing frame is at most this
  int32_t nameDx;      // the name's offset left of the character
  int32_t nameWidth;   // and its width
  uint8_t closingCode; // sub-code of the closing request 153
};

// Indexed by SkillLeapKind & 3, so there must be four rows. At 100 ms a frame, 16 frames end the
// burst 3600 ms after the start and 12 frames end it at 3200 ms.
constexpr TLeapKind kKinds[4] = {
    {"pic\\KongFu4.mrg", "242", 180, 16, "391308b", 8, 20, 50, 30},
    {"pic\\KongFu.mrg", "002", 150, 12, "391801a", 7, 20, 50, 33},
    {"pic\\KongFu4.mrg", "242", 180, 16, "391308b", 8, 35, 100, 30},
    {"pic\\KongFu.mrg", "002", 150, 12, "391801a", 7, 20, 80, 33},
};
constexpr int32_t kRiseFrameSize = 150;
constexpr uint8_t kRiseFrames = 15;

// The travel table is game content: "data\travel.ini" holds the 75
// destination names ([Places] 1..75) and the names of the four ways of
// travel ([Kinds] 0..3). Read once per data root.
struct TTravelTable {
  std::string root;
  std::vector<std::string> places;
  std::array<std::string, 4> kinds;
};

const TTravelTable &TravelTable() {
  // The newline is no usable data root, so the first call finds a difference and reads the file. A
  // later change of DataRoot refills the same object, which invalidates references to its old
  // strings.
  static TTravelTable table{"\n", {}, {}};
  if (table.root != DataRoot) {
    table = {DataRoot, {}, {}};
    const TIniFile ini(DataRoot + "data\\travel.ini");
    // A missing entry is kept as an empty string, so the name at index i remains destination i +
    // 1.
    for (int32_t i = 1; i <= 75; ++i)
      table.places.push_back(ini.ReadString("Places", std::to_string(i), ""));
    for (std::size_t k = 0; k < table.kinds.size(); ++k)
      table.kinds[k] = ini.ReadString("Kinds", std::to_string(k), "");
  }
  return table;
}

bool WithinHearing(const Tzu_Man &man) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own)
    return false;
  const int64_t dx = man.X - own->X, dy = man.Y - own->Y;
  return dx * dx + dy * dy < kHearingSquared;
}

void PlayIfHeard(const Tzu_Man &man, const char *sound) {
  if (WithinHearing(man))
    PlaySoundEffect(sound, false);
}

// Called wherever a leap is switched off, so that the menu handler's modal state does not outlive
// the leap. Other characters leave it alone.
void ReleaseOwnLock(const Tzu_Man &man) {
  if (man.IsOwn() && zu_MenuHandler)
    zu_MenuHandler->SetModal(false, nullptr);
}

// Loads an entry of a package into a fresh picture; false when the package
// does not exist (an absent entry leaves the picture out).
bool LoadLeapPicture(const std::string &package, const std::string &entry, std::unique_ptr<Tzu_Mem8bit> &picture) {
  if (!FileExists(DataRoot + package))
    return false;
  try {
    Tzu_MrgFile file(DataRoot + package);
    // Loaded into a local first and moved out only on success, so the caller does not receive a
    // half-loaded picture.
    auto pic = std::make_unique<Tzu_Mem8bit>();
    if (pic->LoadSpriteFromMrg(file, entry))
      picture = std::move(pic);
  } catch (const std::exception &e) {
    NoteSwallowed("LoadLeapPicture", e);
    // A damaged package shows no picture, like an absent entry.
  }
  return true;
}

// A leap whose package is missing ends where it started, logged.
void AbandonLeap(Tzu_Man &man, const std::string &package) {
  WriteTraceLog("ManStartSkillLeap(package)! file=" + package + ", role=" + std::to_string(man.RoleId) +
                ", account=" + (WorldLinks().account ? WorldLinks().account() : std::string()));
  man.SkillLeapOn = 0;
  man.RisePicture.reset();
  man.LandingPicture.reset();
  ReleaseOwnLock(man);
  man.Anim = 0;
}

uint8_t FrameOf(uint32_t elapsed, uint32_t frameMs) {
  const uint32_t f = elapsed / frameMs;
  return f > 255 ? 0 : static_cast<uint8_t>(f);
}

// Reports a leap once: leapReported blocks a second request until ManStartSkillLeap clears it. It
// is set even without a sender, because the final timeout in ManUpdateSkillLeap waits for it.
void SendClosingRequest(const Tzu_Man &man) {
  if (!zu_Role || zu_Role->leapReported != 0)
    return;
  const TLeapKind &k = kKinds[man.SkillLeapKind & 3];
  // Kinds 0 and 2 send code 30 with the chosen destination, kinds 1 and 3 send code 33 with 0.
  if (zu_MsgSender)
    zu_MsgSender->SendCategory153Code(k.closingCode, k.closingCode == 33 ? 0 : zu_Role->chosenPlace);
  zu_Role->leapReported = 1;
  if (zu_Cursor && zu_Cursor->ShortcutSlot != 255)
    zu_Role->ClearShortcutSlot(zu_Cursor->ShortcutSlot);
}

// Layers the glow, then the body with its name, then the burst. The glow stays at LeapBaseY while
// the other two follow LiftY.
void DrawLeap(Tzu_Man &man, int32_t vx, int32_t vy, bool reduced) {
  if (man.Anim != kLeapAnim || !ScenePicture)
    return;
  const uint8_t kind = man.SkillLeapKind & 3;
  const TLeapKind &k = kKinds[kind];
  if (man.RisePicture)
    ScenePicture->DrawRectAdditive(
        man.X - vx - kRiseFrameSize / 2, man.LeapBaseY - vy - kRiseFrameSize / 2, *man.RisePicture,
        TRect{0, man.RiseFrame * kRiseFrameSize, kRiseFrameSize, (man.RiseFrame + 1) * kRiseFrameSize}, true);
  const int32_t sx = man.X - vx, sy = man.LiftY - vy;
  // LandingFrame stays 0 until the burst starts, so the body shows during the whole rise. With a
  // limit of 8 it vanishes 2900 ms after the start, and it stays hidden because the frame is no
  // longer updated once the burst is over.
  if (man.LandingFrame <= k.bodyLimit) {
    if (mainrole) {
      std::array<uint16_t, 3> look = {man.EquipLook[1].itemId, man.EquipLook[2].itemId, man.EquipLook[3].itemId};
      const bool transformed = man.SpecialLook != 0 && man.SpecialLookId != 0;
      if (transformed && man.SpecialLookId >= 10000) {
        if (reduced)
          mainrole->DrawFigureReduced(sx, sy, &man, man.SpecialLookId, 2, man.Facing, man.Frame, *ScenePicture, 0, 0, 1,
                                      1, 0, 0);
        else
          mainrole->DrawFigure(sx, sy, &man, man.SpecialLookId, 2, man.Facing, man.Frame, *ScenePicture, 0, 0, 1, 1, 0,
                               0);
      } else {
        const int32_t shape = transformed ? man.SpecialLookId : man.GetShape();
        if (reduced)
          mainrole->DrawRoleReduced(sx, sy, &man, shape, 7, man.Facing, man.Frame, look, *ScenePicture, 0, 0, 1, 1, 0,
                                    0);
        else
          mainrole->DrawRole(sx, sy, &man, shape, 7, man.Facing, man.Frame, look, *ScenePicture, 0, 0, 1, 1, 0, 0);
      }
    }
    if (TextRenderer)
      TextRenderer->DrawTextToPicture(sx - k.nameDx, sy - 50, 0, 0xFFE0, 0, k.nameWidth, 16, TravelTable().kinds[kind],
                                      *ScenePicture, true);
  }
  // The time test keeps frame 0 of the burst from showing during the rise, and the frame test
  // keeps the source rectangle inside the strip.
  if (man.LandingPicture && man.SkillLeapElapsed > kLandingStartMs && man.LandingFrame < k.frames) {
    const int32_t size = k.frameSize;
    // Centred on the character, with the lower edge 20 below its lifted position: a size of 180
    // spans sy - 160 to sy + 20.
    ScenePicture->DrawRectAdditive(sx - size / 2, sy - size + 20, *man.LandingPicture,
                                   TRect{0, man.LandingFrame * size, size, (man.LandingFrame + 1) * size}, true);
  }
}

} // namespace

// Both ends of a range count, and gaps are refused: 1868 and 1870 pass, 1869 does not.
bool Tzu_Role::CanRememberPlace(int32_t scene) {
  struct Range {
    int32_t lo, hi;
  };
  static constexpr Range kScenes[] = {
      {1000, 1000}, {1300, 1305},   {1820, 1868},   {1870, 1889},   {2000, 2000}, {2611, 2655}, {2800, 2803},
      {3000, 3000}, {3300, 3304},   {3611, 3647},   {3651, 3660},   {4000, 4000}, {4711, 4770}, {5000, 5000},
      {6000, 6000}, {7000, 7000},   {8000, 8000},   {8100, 8106},   {9000, 9000}, {9151, 9151}, {9350, 9352},
      {9851, 9854}, {13000, 13200}, {21000, 21009}, {22000, 22006},
  };
  for (const Range &r : kScenes)
    if (scene >= r.lo && scene <= r.hi)
      return true;
  return false;
}

const std::vector<std::string> &TravelPlaceNames() { return TravelTable().places; }

// Returns the 1-based table number, or 0 for an unknown name. Empty entries are skipped so that an
// empty name cannot match a gap in the table.
int32_t TravelPlaceIndex(const std::string &name) {
  const std::vector<std::string> &places = TravelTable().places;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!places[i].empty() && places[i] == name)
      return static_cast<int32_t>(i + 1);
  return 0;
}

namespace {

// Stores the destination before asking the server, since SendClosingRequest reads it later. An
// unknown name leaves chosenPlace at 0 and sends nothing.
void TravelTo(bool confirmed, const std::string &name, int32_t value) {
  if (!confirmed || !zu_Role)
    return;
  zu_Role->chosenPlace = static_cast<uint8_t>(TravelPlaceIndex(name));
  if (zu_Role->chosenPlace == 0) {
    SystemNote("您无法传送到此处");
    return;
  }
  if (zu_ManManager && zu_ManManager->IndexOfId(OwnRoleId()) >= 0 && zu_MsgSender)
    zu_MsgSender->SendCategory153Code(34, value);
}

} // namespace

void OnTravelPlaceChosen1(bool confirmed, const std::string &name) { TravelTo(confirmed, name, 1); }
void OnTravelPlaceChosen3(bool confirmed, const std::string &name) { TravelTo(confirmed, name, 3); }

void OnRememberPlaceAnswer(bool confirmed, int32_t tag) {
  if (!confirmed) {
    if (zu_Role)
      zu_Role->pendingMemorySlot = 0;
    return;
  }
  if (!zu_MsgSender)
    return;
  if (tag == 1)
    zu_MsgSender->SendCategory153Code(31, 0);
  else if (tag == 2)
    zu_MsgSender->SendCategory153Code(34, 2);
}

// Starts a leap, or with on 0 stops it. Anim is set only after both packages were found, so
// DrawLeap ignores a leap that is still being prepared.
void ManStartSkillLeap(Tzu_Man &man, uint8_t on, uint8_t kind) {
  man.SkillLeapOn = on;
  man.LandingSoundPlayed = 0;
  if (on == 0) {
    ReleaseOwnLock(man);
    man.Anim = 0;
    return;
  }
  man.SkillLeapKind = kind & 3;
  man.LiftY = man.Y;
  if (man.IsOwn() && zu_Role)
    zu_Role->leapReported = 0;
  man.RisePicture.reset();
  man.LandingPicture.reset();
  man.SkillLeapStartedAt = zu_NowTime;
  man.LeapBaseY = man.Y;
  man.RiseFrame = man.LandingFrame = 0;
  // Without its packages the leap could never finish: it ends at once, so
  // the own character is never left without input.
  if (!LoadLeapPicture("pic\\KongFu3.mrg", "179", man.RisePicture)) {
    ShowMessage("No Kongfu3.mrg");
    AbandonLeap(man, "pic\\KongFu3.mrg");
    return;
  }
  const TLeapKind &k = kKinds[man.SkillLeapKind];
  if (!LoadLeapPicture(k.package, k.entry, man.LandingPicture)) {
    ShowMessage("No Kongfu4.mrg");
    AbandonLeap(man, k.package);
    return;
  }
  man.Anim = kLeapAnim;
  man.SkillLeapElapsed = 0;
  PlayIfHeard(man, "120402b");
}

void ManUpdateSkillLeap(Tzu_Man &man) {
  // A start time ahead of the clock would make the unsigned subtraction below wrap to a huge
  // elapsed time.
  if (man.SkillLeapOn == 0 || zu_NowTime < man.SkillLeapStartedAt)
    return;
  if (WorldBattleRuns()) {
    // A battle ends any leap at once, without a closing request.
    man.SkillLeapOn = 0;
    ReleaseOwnLock(man);
    man.Anim = 0;
    return;
  }
  const uint32_t elapsed = zu_NowTime - man.SkillLeapStartedAt;
  man.SkillLeapElapsed = elapsed;
  man.RiseFrame = FrameOf(elapsed, kRiseFrameMs);
  // After one full pass the glow repeats frames 3 to 14: at 1300 ms the raw frame is 20, which
  // becomes 8.
  while (man.RiseFrame >= kRiseFrames)
    man.RiseFrame = static_cast<uint8_t>(man.RiseFrame - 12);
  if (elapsed <= kRiseEndMs)
    return;
  if (elapsed <= kLandingStartMs) {
    const double t = elapsed / 3000.0 * std::numbers::pi / 2;
    // The height follows a sine from about 50 at 1000 ms through 71 at 1500 ms to 87 at 2000 ms,
    // and LiftY then keeps its last value.
    man.LiftY = man.LeapBaseY - static_cast<int32_t>(std::lround(100 * std::sin(t)));
    return;
  }
  const TLeapKind &k = kKinds[man.SkillLeapKind & 3];
  bool finished = false;
  // The picture also marks the burst as unfinished: dropping it after the last frame keeps this
  // block, and with it the closing request, from running again.
  if (man.LandingPicture) {
    if (man.LandingSoundPlayed == 0) {
      PlayIfHeard(man, k.sound);
      man.LandingSoundPlayed = 1;
    }
    man.LandingFrame = FrameOf(elapsed - kLandingStartMs, kLandingFrameMs);
    finished = man.LandingFrame >= k.frames;
  }
  if (finished) {
    if (man.IsOwn())
      SendClosingRequest(man);
    man.LandingPicture.reset();
  }
  // Gives control back to the own character when its reported leap is still on after 9999 ms.
  // Other characters have no such limit here; their leap ends through a battle or a start call
  // with on 0.
  if (man.IsOwn() && zu_Role && zu_Role->leapReported != 0 && elapsed > kLeapEndMs) {
    zu_Role->leapReported = 0;
    man.SkillLeapOn = 0;
    ReleaseOwnLock(man);
    man.Anim = 0;
    man.Y = man.LeapBaseY;
    man.HideBody = 0;
  }
}

void ManDrawSkillLeap(Tzu_Man &man, int32_t vx, int32_t vy) { DrawLeap(man, vx, vy, false); }
void ManDrawSkillLeapReduced(Tzu_Man &man, int32_t vx, int32_t vy) { DrawLeap(man, vx, vy, true); }

} // namespace zu
