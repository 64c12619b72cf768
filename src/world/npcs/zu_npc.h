// NPCs on the map: created from the scene's event pack on scene entry, shown
// by the game clock and the scene's rules, wandering and patrolling around
// their home, chattering, drawn through the map view's draw list, and the
// click that turns into a talk, a service or a battle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "world/map/zu_gditem.h"

namespace zu {

struct RDul_NpcEntry;

class Tzu_NPC : public TObject {
public:
  Tzu_NPC();
  ~Tzu_NPC() override;

  // ---- the per-frame step ----
  // Only for a shown NPC: the standing and walking frames, the start of the
  // next walk, the speech bubble's end and the chatter line.
  void Update();
  // Picks the next walk destination: the other end of a patrol, or a free
  // point around home.
  void PickWanderTarget();
  // Stops where it stands.
  void StopWalking();

  // ---- visibility ----
  // Whether the NPC is shown now, by the scene's rules and the game clock.
  void EvaluateShown();
  // The id rules; true when they decided (shown set accordingly).
  bool IsHiddenByRule();
  // A travelling NPC stands where the server's placement record for it
  // says, when that record names it on the current scene; false otherwise.
  bool PlaceTraveller();
  // The time rules of a period change (rules that name this NPC); true when
  // one applied.
  bool ApplyPeriodRules(int32_t period, bool withQuarterRules);
  // Shows or hides; a shown NPC starts its standing frame now, a hidden one
  // stops where it stands.
  void SetShown(uint8_t value);
  void ApplyScene8000Rule();

  // ---- drawing ----
  // Shows a speech bubble for two seconds.
  void Say(const std::string &text);
  void Draw(int32_t ox, int32_t oy);
  void DrawName(int32_t ox, int32_t oy);
  void DrawSpeech(int32_t ox, int32_t oy);
  void DrawChatter(int32_t ox, int32_t oy);

  // ---- the click ----
  // The click on this NPC as the hovered object of the window manager.
  void DoSelect();

  // ---- fields ----
  uint16_t Number = 0; // its number in the scene's event pack (the key of scene scripts)
  int32_t id = 0;      // the key of the NPC table
  int32_t X = 0, Y = 0;
  uint8_t Facing = 4;
  uint8_t Shown = 1;
  uint8_t WalkMode = 0; // 0 stands, 1 patrols home <-> second point, 2..5 wanders
  int32_t HomeX = 0, HomeY = 0;
  int32_t SecondX = 0, SecondY = 0;
  std::array<uint8_t, 5> WindowStart{}, WindowEnd{}; // the fourth byte is a game period
  uint8_t AnimState = 0;                             // 0 standing, 1 walking
  int32_t SpeechOffsetX = 0, SpeechOffsetY = 0;
  uint8_t SpeechOn = 0;
  uint32_t SpeechStart = 0;
  std::string SpeechText;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 150; // pixels per 2 seconds
  uint32_t FrameTime = 0;
  uint32_t WalkFrameTime = 0;
  uint32_t StopTime = 0;
  int32_t Wait = 0; // the pause between walks
  uint32_t FSelectTime = 0;
  int32_t WalkStartX = 0, WalkStartY = 0;
  uint8_t Frame = 0;
  uint16_t FrameDuration = 120;
  uint8_t PlaceNumber = 0;
  uint8_t InBattle = 0;
  std::string Name;
  // From the NPC table: the look (figure), the kind (10..37 and 52..54 carry
  // a school title, 10..40 can be attacked) and the name colour value.
  uint16_t Look = 0;
  uint16_t Portrait = 0; // the portrait number, 0 none
  uint8_t Kind = 0;
  int16_t NameColour = 0;
  int32_t ChatterTextId = 0;
  std::string ChatterText;
  uint32_t ChatterTime = 0;
  std::array<std::string, 10> ChatterLines;
  uint16_t SecondLook = 0;
};

// The NPCs of the current scene, in 3200 slots.
class Tzu_NPCManager {
public:
  static constexpr int32_t kSlots = 3200;
  // The event pack's NPC list holds records 0..800.
  static constexpr int32_t kPackRecords = 801;

  Tzu_NPCManager();
  ~Tzu_NPCManager();
  Tzu_NPCManager(const Tzu_NPCManager &) = delete;
  Tzu_NPCManager &operator=(const Tzu_NPCManager &) = delete;

  // Creates the NPCs of the event pack's list (after Clear).
  void LoadSceneNpcs();
  // Creates the NPC of one record of the event pack's list (0..800).
  void AddFromEventPack(int32_t index);
  // Creates an NPC with its table values; -1 when refused (excluded, or the
  // table is full).
  int32_t AddNpc(uint16_t number, int32_t id, const std::string &name);
  bool IsExcluded(int32_t id) const;
  int32_t IdOfNumber(uint16_t number) const;
  Tzu_NPC *FindByNumber(uint16_t number) const;
  Tzu_NPC *FindById(int32_t id) const;
  // The statues of the champions (NPC numbers 38, 39 and 36) take the looks
  // of the three champion records' look bytes.
  void RefreshChampionStatues(const std::array<uint8_t, 3> &looks);
  // Moves the last used slot into `index`; the removed NPC goes to the
  // caller.
  std::unique_ptr<Tzu_NPC> RemoveAt(int32_t index);
  void Clear();
  void RefreshVisibility();
  void OnPeriodChange(int32_t period);
  void OnQuarterChange();
  void UpdateAll();
  void AddVisibleToDrawList(int32_t ox, int32_t oy);
  Tzu_NPC *Get(int32_t index) const;

  // ---- lookups by kind ----
  // With number -1 the first NPC of the kind; otherwise the first of the
  // kind with that number (16-bit). -1 when none.
  int32_t IndexOfKind(int32_t kind, int32_t number) const;
  // The first NPC of the kind whose home (placement) is (x, y); -1 when none.
  int32_t IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const;
  // The n-th NPC of the kind (from 1) in slot order; -1 when fewer.
  int32_t IndexOfNthOfKind(int32_t kind, int32_t n) const;

  int32_t UsedCount = 0;
  int32_t LiveCount = 0;
  int32_t Reserved = 0;
  int32_t ChatterIndex = 0; // 0..9, shared by every NPC
  int32_t PlacedCopies = 0; // copies placed on the server's word
  std::array<std::unique_ptr<Tzu_NPC>, kSlots> Slots;

private:
  // Copies one list record into a new NPC; false when it was refused.
  bool CreateFromEntry(const RDul_NpcEntry &entry);
};

// On the server's word: mode 1 places a copy of the first NPC of the kind
// at (x, y), mode 2 removes the copy of the kind standing there; other
// modes do nothing.
void NpcPlaceCopy(Tzu_NPCManager &manager, int32_t kind, int32_t x, int32_t y, int32_t mode);
// The contest banners 38, 39 and 36 (NPC kind 41288) show who holds the
// three contested cities: the stage controller's contest states in order.
void UpdateCityBanners(Tzu_NPCManager &manager);
// Banner 37 shows the ranking union's holding state.
void UpdateUnionBanner(Tzu_NPCManager &manager);

// The shortest time between two accepted clicks on one NPC.
constexpr uint32_t zu_NPCGap = 800;

// Created with the world, freed with it.
extern std::unique_ptr<Tzu_NPCManager> zu_NPCManager;

} // namespace zu
