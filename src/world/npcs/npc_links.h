// What the NPCs and the hunters ask of the floors above them: the map's
// event pack (the NPC and hunter lists they are built from, an NPC's event
// fired by its click), the battle menu's talk records of an NPC type, and
// the pop-ups some NPCs open. The world cannot include those floors: the
// composition root fills these links at start-up (InstallWorldSceneLinks,
// shell/startup/install_world_scene_links.cpp). A link left empty answers as
// the client without an event pack or those windows: no entries, nothing
// fired or opened.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zu {

class Tzu_NPC;

// One entry of the NPC list the NPC manager builds its NPCs from.
struct RDul_NpcEntry {
  uint16_t Slot = 0;
  uint16_t Number = 0;
  std::string Name; // at most 20 bytes
  int32_t X = 0, Y = 0;
  uint8_t Style = 0;
  uint8_t Flag = 0;
  uint8_t Style2 = 0;
  int32_t X2 = 0, Y2 = 0;
  std::array<uint8_t, 5> Window1{}, Window2{};
  std::array<int32_t, 9> TalkValues{}; // the text ids of an NPC that only talks
  int32_t Spare = 0;
};

// One entry of the hunter list the hunter manager builds its hunters from.
struct RDul_HunterEntry {
  uint16_t Slot = 0;
  uint16_t Number = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  uint8_t Style = 0;
  uint8_t Flag = 0;
  std::array<uint8_t, 5> Window1{}, Window2{};
};

// The event pack's lists as the NPC and hunter managers read them.
struct NpcPackLists {
  int32_t NpcCount = 0, HunterCount = 0;
  const std::vector<RDul_NpcEntry> *NpcList = nullptr;
  const std::vector<RDul_HunterEntry> *HunterList = nullptr;
};

struct NpcLinkHooks {
  // The event pack's lists; no answer without an event pack.
  std::function<std::optional<NpcPackLists>()> packLists;
  // The event pack's text of an id; no answer without an event pack.
  std::function<std::optional<std::string>(int32_t textId)> packText;
  // The event pack lets the hunter of its trigger object be caught (false
  // without an event pack).
  std::function<bool(int32_t objectIndex)> hunterAllowed;
  // The event pack offers a trigger object (by its number) to its events,
  // as clicked on the NPC (null for the object itself).
  std::function<void(int32_t number, Tzu_NPC *npc)> happen;
  // The battle menu's talk records open for an NPC type.
  std::function<void(uint16_t npcType)> talkOpenForNpc;
  // The exchange pop-up (count, kind) and the slot machine's prize groups.
  std::function<void(int32_t count, int32_t kind)> openExchangePopup;
  std::function<void()> openSlotPrizeGroups;
};
NpcLinkHooks &NpcLinks();

} // namespace zu
