// What the floors beneath the stage controller ask it to do: the requests it
// wraps (the chat lines with the chat input's item links, the scene change,
// the stand position, leaving the game), the name check, the ends of the
// connection and the game, and the few steps of its own that a window, the
// scene or a feature starts. The floors above the data cannot include the
// stage: the composition root fills these links once at start-up
// (InstallStageLinks, shell/startup/install_stage_links.cpp, called by
// InstallGameHooks). A link left empty, or a stage not yet created, does
// nothing and answers as the client before its stage exists: no record, no
// acceptable name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

struct TStageSession;

// The chat channels whose lines the stage sends as they are typed.
enum class TStageChat : uint8_t { World, Broadcast, School, Org, Team, Couple, Wish, Guest };

struct StageLinkHooks {
  // ---- the session record ----
  std::function<TStageSession *()> session; // null without a stage controller
  // ---- checks ----
  // A name the player typed (GBK): the byte rules, the reserved name and the
  // forbidden words.
  std::function<bool(const std::string &text)> isAcceptableName;
  // The edition's short names (the game window's edition switches 1 or 2).
  std::function<bool()> editionShortNames;
  // ---- requests ----
  std::function<void(TStageChat channel, const std::string &text)> sendChat;
  std::function<void(int64_t targetId, const std::string &text)> sendPrivateChat;
  std::function<void(uint8_t count, const std::vector<int32_t> &ids, const std::string &text)> sendNearbyChat;
  std::function<void(int32_t scene, int32_t x, int32_t y, int32_t kind)> sendChangeScene;
  std::function<void(int32_t x, int32_t y, int32_t kind)> sendStandPosition;
  std::function<void()> sendLeaveGame;
  // ---- the connection and the game ----
  std::function<void()> closeAfterDisconnect;
  std::function<void()> quit;
  // ---- the stage's own steps ----
  // The scene waited too long for its ready message: the scene change
  // completes as if it had come.
  std::function<void()> sceneReadyTimeout;
  // A field battle starts (the battle-start message's payload).
  std::function<void(const std::string &payload)> battleStart;
  // A reply of the event messages (message 50 from sub-code 12 on).
  std::function<void(const std::string &reply)> eventReply;
  std::function<void()> toggleVehicleInside;
  std::function<void()> clearSelfMadeArtState;
  std::function<void()> clearPendingWalk;
};

StageLinkHooks &StageLinks();

} // namespace zu
