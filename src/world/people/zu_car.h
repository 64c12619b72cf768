// A follower: an escort cart, a passenger, a mercenary or a companion figure
// that walks behind a character, keeps its place in the owner's escort
// formation, talks when clicked and takes the mercenary's orders.
#pragma once

#include <cstdint>
#include <string>

#include "base/tobject.h"

namespace zu {

class Tzu_Man;

class Tzu_Car : public TObject {
public:
  explicit Tzu_Car(Tzu_Man *owner) : Owner(owner) {}
  ~Tzu_Car() override;

  // NameColour := white; category, figure and name by the kind table.
  void SetKind(uint32_t kind);
  void SetName(const std::string &name) { Name = name; }
  std::string GetName() const { return Name; }
  void PlaceAt(int32_t x, int32_t y);
  // Destination and step start := position; not walking.
  void Stop();
  // Starts a step to the follower's place in the owner's formation behind
  // the owner's destination (x, y).
  void WalkAfter(int32_t x, int32_t y);
  // The per-frame step: walks at the owner's team speed + 20, re-basing
  // instead of stepping back; the frame counter and the bubble's expiry.
  void Update();
  void Draw(int32_t vx, int32_t vy);
  void DrawSpeechBubble(int32_t vx, int32_t vy);
  void DrawName(int32_t vx, int32_t vy);
  // A click on the follower: picks a line by its kind and says it.
  void Talk();
  // The line Talk would say now (empty: none); draws the random numbers.
  std::string PickLine();
  void Say(const std::string &text);
  // A double click on the own mercenary: its command window.
  void OpenMercenaryCommand();
  bool IsValuableEscort() const;
  int32_t GetOwnerClickTargetId() const;

  // The place offset (dx, dy) behind the owner's destination for a scene
  // kind, an owner facing, n followers and place p; (0, 0) outside the
  // formation.
  static void FormationOffset(int32_t sceneKind, uint8_t facing, int32_t n, int32_t p, int32_t &dx, int32_t &dy);
  // Where a follower standing at (selfX, selfY) walks to keep the place
  // (x + dx, y + dy): on the ground maps the nearest free cell within 50, on
  // the building maps the nearest reachable diamond, or the own character's
  // cell when there is none. Throws ERangeError (naming `what`) past 65535.
  static void FollowerDestination(int32_t sceneKind, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t selfX,
                                  int32_t selfY, const char *what, int32_t &tx, int32_t &ty);
  // n and p of this follower in its owner's formation.
  void FormationPlace(int32_t &n, int32_t &p) const;
  // The five destinations the escort lines name (0..4); the tea-house
  // suffix of destinations 2 and 3 is left out with `short_`.
  static std::string DestinationName(int32_t destination, bool short_ = false);
  // Line 0..39 of the passenger talk table.
  static std::string PassengerLine(int32_t line);

  Tzu_Man *Owner = nullptr;
  int32_t BubbleOffsetX = 0, BubbleOffsetY = 0;
  uint8_t BubbleShown = 0;
  uint32_t BubbleShownAt = 0;
  std::string BubbleText;
  int16_t NameColour = -1;
  uint32_t Kind = 0;
  int32_t Category = 0;
  int32_t Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  uint32_t StepStartTime = 0;
  uint32_t FrameAt = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  uint8_t Walking = 0;
  uint8_t Facing = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  int16_t FrameTime = 120;

private:
  std::string PassengerRule1(int32_t r) const;
  std::string PassengerRule2(int32_t r) const;
  std::string PassengerRule3(int32_t r) const;
  std::string MercenaryLine();
  // The asking line of a destination for the own passenger: its mood row
  // from the escort item's state; empty without the item.
  std::string AskingLine(int32_t destination) const;
  bool OwnerIsOwn() const;
};

} // namespace zu
