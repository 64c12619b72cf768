// The pet that follows a character on the map (a "Q宝"): it trots after its
// owner to a place beside or behind it, roams by itself while out on an
// outing or at work, talks in a bubble when clicked and shows its name under
// the mouse. The own character's pet also gets hungry and tired, says so in
// the chat and asks the server to settle a finished work cycle. The lasting
// values belong to the own role's selected pet record; the follower keeps
// copies the role's setters refresh.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "net/qitime.h"

namespace zu {

class Tzu_Man;

class Tty_Pet : public TObject {
public:
  explicit Tty_Pet(Tzu_Man *owner);
  ~Tty_Pet() override;

  // Figure 0 at (0, 0), standing, the values 0, the standing animation and
  // the needs clock restarted.
  void Reset();
  // The figure, bubble height and follow offsets of a species 52001..52019
  // (one of two follow sides at random); another species only stores its id.
  void SetSpecies(int32_t species);
  // A step to the follow place of an owner heading for (x, y).
  void FollowTo(int32_t x, int32_t y);
  // A step straight to (x, y).
  void StepTo(int32_t x, int32_t y);
  // Stands where it is.
  void Stop();
  void PlaceAt(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t viewX, int32_t viewY);
  // The bubble and the own pet's return notice (overlay pass).
  void DrawOverlay(int32_t viewX, int32_t viewY);
  // The name (and for the own pet its satiety and fatigue) under the mouse.
  void DrawName(int32_t viewX, int32_t viewY);
  // A click on the pet: it says one line.
  void Talk();
  // The line the pet says now ("" when it has none).
  std::string PickLine() const;
  void Say(const std::string &text);
  // "<Q宝讯息>" + text in the chat, kind 0, 1 or 2.
  static void Notify(const std::string &text, int32_t kind);
  void CheckNeeds();
  bool WorkDue(uint32_t start);
  void StampGlow(int32_t stage, int32_t screenX, int32_t screenY);
  bool IsOwnPet() const;

  int32_t Species = 0;
  std::string Name;
  int32_t Figure = 0;
  Tzu_Man *Owner = nullptr;
  int32_t X = 0, Y = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  int32_t DestX = 0, DestY = 0;
  uint8_t Moving = 0;
  // Copies of the own role's selected pet record.
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0, Mood = 0, Emotion = 0,
          Health = 0, GrowthPoints = 0;
  int32_t SkillPoints = 0;
  std::array<int32_t, 6> LifeSkillExp{};
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint32_t FrameInterval = 120;
  uint32_t StepStartTime = 0;
  uint32_t LastFrameTime = 0;
  uint8_t Talking = 0;
  uint32_t TalkStart = 0;
  std::string TalkText;
  int32_t BubbleDX = -53, BubbleDY = 0;
  uint16_t NameColour = 0;
  int32_t FollowX = 30, FollowY = 30, FollowBack = 0;
  uint32_t LastNeedsTick = 0;
  uint32_t NeedsPeriod = 120000;
  std::unique_ptr<TqiTime> WorkTimer;
  uint8_t WorkTimerIdle = 1;
  uint8_t Direction = 0;
  // One per life skill 1..6; the one set to 1 is the skill worked at.
  std::array<uint8_t, 6> WorkKind{};
  uint8_t PlayOuting = 0, PlayOutingStarted = 0;
  uint8_t ReturnedWell = 0;
  uint8_t ReturnShown = 0;
  uint8_t Out = 0;
  uint8_t ReturnRequested = 0;
  uint8_t Lost = 0;
  uint8_t Training = 0;
  // Set while another player's pet is seen away on an errand, and the value
  // the server gave the own pet's errand.
  uint8_t ErrandShown = 0;
  int32_t ErrandValue = 0;
  uint32_t ReturnTime = 0;
  int32_t FacePicture = -1;
  uint32_t WorkElapsed = 0;
  int32_t Money = 0;
  uint8_t WorkAid = 0;

private:
  void RoamOnGrid(int32_t tx, int32_t ty, int32_t cell);
};

// Gives the character a pet of the species (a new one when it has none; an
// empty name keeps the old one) standing where the character stands.
void ManAttachPet(Tzu_Man &man, int32_t species, const std::string &name);
void ManDetachPet(Tzu_Man &man);
// The glow stage of the own selected pet from its growth.
int32_t PetGrowthStage();

} // namespace zu
