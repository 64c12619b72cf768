// What the connection and the request builders need to know of the game
// above them, and the few marks a request leaves there for its answer. The
// game installs these hooks once at start-up (InstallGameHooks); a hook that
// is not installed answers as the game does while it has no world: no own
// character, no scene, no battle, no window open, and takes no mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zu {

struct Tzu_RaceCheckpoint;

namespace msgreq {
enum class PetText;
struct GmMemory;
} // namespace msgreq

// The own character on the map (slot 0 of the people on the map).
struct OwnOnMap {
  int32_t x = 0, y = 0;
  int32_t scene = 0;  // map number
  int32_t roleId = 0; // the role id the map knows it by
  bool aboard = false;
};

// The own role's place in the race on the race map; all null while there
// is no own role. The builder moves the race on as the walk goes.
struct OwnRaceProgress {
  uint8_t *route = nullptr;      // 1..4
  uint8_t *checkpoint = nullptr; // 1..75
  uint8_t *running = nullptr;    // 1 while the race runs
};

// The practice window's settings that the practice request reads.
struct DrillWindowState {
  int32_t offlinePractice = 0;
  int32_t partnerValue = 0;
};

struct NetGameHooks {
  // ---- the world ----
  std::function<std::optional<OwnOnMap>()> ownOnMap;
  std::function<bool()> inBattle;     // the battle state exists
  std::function<int32_t()> sceneKind; // -1 without a scene controller
  std::function<int32_t()> gameTableNumber;
  std::function<void(uint32_t &a, uint32_t &b)> catchGameCounters;
  std::function<void()> endSceneEffect;
  std::function<void(int32_t index)> clearBattlePendingValue;
  std::function<Tzu_RaceCheckpoint(int32_t route, int32_t point)> racePoint;
  // ---- the own role ----
  std::function<int32_t()> roleId;
  std::function<uint32_t()> accountPoints;
  std::function<bool()> moneyLocked;
  std::function<uint8_t()> pendingMemorySlot;
  std::function<void()> clearPendingMemorySlot;
  std::function<void(int32_t toolItemCode)> selectWorkTool;
  std::function<OwnRaceProgress()> ownRace;
  // ---- rules and windows ----
  std::function<void(int32_t &weaponKind, int32_t artId)> specialArtWeaponKind;
  std::function<bool()> studyWindowOpen;
  std::function<std::optional<DrillWindowState>()> drillWindow;
  std::function<void()> closeDrillWindow;
  std::function<std::optional<std::vector<uint8_t>>()> rebirthAttributes;
  std::function<uint8_t()> commandMemoryByte;
  std::function<bool()> headquartersWarBarred;
  std::function<bool()> buildingObjectInUse;
  std::function<void(uint16_t period)> rememberLotteryPeriod;
  std::function<std::string()> gmCommandText; // the game-master window's text, empty without it
  // ---- the window manager, which installs these two when it is made ----
  // It keeps what a game-master request leaves for the repeat key, and the
  // headquarters test's scene and seconds that the End key's prompt set
  // (0, 0 without it: the test then takes its defaults).
  std::function<void(const msgreq::GmMemory &m)> rememberGm;
  std::function<std::pair<int32_t, int32_t>()> gmHqTest; // scene, seconds
  // ---- the shell ----
  std::function<std::vector<int64_t>()> markedFriendIds;
  std::function<void()> clearPendingWalk;
  std::function<void()> markOfflinePractice;
  std::function<void(msgreq::PetText which, const std::string &text)> rememberPetText;
  std::function<std::optional<int32_t>()> transferKey; // none before the game window exists
  // Keeps the key a server's transfer announcement brings in the game window.
  std::function<void(int32_t key)> storeTransferKey;
  std::function<std::string()> launcherAccount;
};

// The process-wide hooks (filled by the game at start-up).
NetGameHooks &NetHooks();

} // namespace zu
