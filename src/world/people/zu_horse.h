// A character's horse and pet on the map, as far as the characters move,
// keep and draw them.
#pragma once

#include <cstdint>
#include <string>

#include "base/tobject.h"
#include "text/gbk_cut.h"

namespace zu {

class Tzu_Man;

// A character's horse: it trots after its rider to the last follower place,
// walks up to the rider when called so that the rider can mount, and sits
// under the rider while ridden. Mounting and dismounting are the server's.
class Tzu_Horse : public TObject {
public:
  explicit Tzu_Horse(Tzu_Man *owner) : Owner(owner) {}
  ~Tzu_Horse() override;

  // The figure id of a horse kind 0..5 (20581..20586; 0 outside).
  static int32_t FigureOfKind(uint8_t kind);
  // The horse table's name of a kind 0..5 (empty outside).
  static std::string NameOfKind(int32_t kind);
  // Name, rating, satiety and figure of a kind 0..5 (other kinds: the
  // figure only, 0).
  void SetKind(uint8_t kind);
  // At most 10 bytes, never half a character.
  void SetName(const std::string &name) { Name = CutGbkText(name, 10); }
  void PlaceAt(int32_t x, int32_t y);
  // Stands where it is (the rider stopped or dismounted).
  void Halt();
  // Ridden: sits under the rider.
  void SetRidden() {
    State = 3;
    ArrivalSent = 0;
  }
  // Walks up to the rider; once there it asks the server to let the rider
  // mount (once per call).
  void CallToRider();
  void RequestDismount();
  // The rider walks to (x, y): the horse trots to its follower place there.
  void FollowTo(int32_t x, int32_t y);
  // The own character's click on its horse: refused in a team or with a
  // valuable escort; dismounts while riding, else calls the horse.
  void ToggleRide();
  // The other mouse button on the own horse opens its menu (a new name or
  // discard it); other horses do nothing.
  void OpenRenameWindow();
  void Update();
  void Draw(int32_t vx, int32_t vy);
  // The name over the horse and, for the own horse, its attack, life and
  // satiety.
  void DrawLabel(int32_t vx, int32_t vy);
  // The screen row of the label's first line: 118 pixels over the hooves,
  // unless that puts the label on its rider's name plate (a ridden horse, or
  // one standing under or beside him): then the label moves clear of the
  // plate, above it when the horse stands level with or behind the rider,
  // below it when the horse stands in front.
  int32_t LabelTop(int32_t vx, int32_t vy) const;

  // The life span (game quarters) of a kind 0..5, 0 for other kinds.
  static int32_t LifeSpanOfKind(int32_t kind);

  Tzu_Man *Owner = nullptr;
  uint8_t TextShown = 0;
  uint8_t ArrivalSent = 0;
  uint32_t TextStart = 0;
  std::string Text;
  uint8_t Kind = 0;
  int32_t FigureId = 0;
  std::string Name;
  uint16_t Food = 0; // the satiety
  int32_t SatietyMax = 0;
  int32_t Value32 = 0; // the life, a copy of the own horse record's
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  int32_t Rating = 330;
  uint32_t StepStartTime = 0;
  uint32_t LastFrameTime = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  uint8_t State = 0; // 0 standing, 1 following, 2 coming to the rider, 3 ridden
  uint8_t Facing = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameTime = 120;

private:
  bool RiderIsOwn() const;
  // One interpolation step toward the destination at the given speed; the
  // horse never steps back (a step that would re-bases instead).
  void StepToward(int32_t speed);
};

} // namespace zu
