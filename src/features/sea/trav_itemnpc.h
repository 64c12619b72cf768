// An object that a player or the server places on the current map and that
// is neither a character nor a ground item: a campfire with its grill, the
// wish tree of the map, a sand castle, a resource work area of the advanced
// life skills or a vendor stall. Its per-frame step, its two drawing passes,
// its hover label and its click; the placed-object manager creates, changes
// and frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/tobject.h"
#include "platform/rect.h"

namespace zu {

class Tzu_MemSur;

// The kind byte of a placed object.
enum TMapObjectKind : uint8_t {
  mokCampfire = 1,
  mokWishTree = 3,
  mokSandCastle = 6,
  mokWorkArea = 21,
  mokStall = 22,
};

class TRav_ItemNpc : public TObject {
public:
  static constexpr std::size_t kAdLineBytes = 50;

  explicit TRav_ItemNpc(uint8_t kind);
  ~TRav_ItemNpc() override;

  int32_t Id = 0;
  int32_t X = 0, Y = 0;             // drawing origin (map pixels)
  int32_t AnchorX = 0, AnchorY = 0; // sort key and visibility point
  int32_t SignX = 0, SignY = 0;     // a stall's sign
  uint32_t FrameTick = 0;
  uint32_t SecondTick = 0;
  uint8_t ChangeTicks = 0;
  uint16_t Frame = 0;
  uint16_t SecondFrame = 0;
  uint8_t FrameCount = 0;
  uint8_t SecondFrameCount = 0;
  uint16_t FrameInterval = 0;
  uint8_t Kind = 0;
  // Campfire: grill content (255 none, 1 empty, 2 other food, 3 fish, 4
  // chicken, 5 pig); castle: look 1..3; area: picture variant; stall: look.
  uint8_t SubKind = 0;
  // Campfire: fire state (0 big, 1 medium, 2 small, 255 none); castle: the
  // completion value in percent; area: area kind (1 trees, 2 fish, 3 ore, 4
  // seeds); stall: the state byte.
  uint8_t State = 0;
  // Campfire: night-glow size 1..4; castle: building stage 1..6.
  uint8_t Stage = 0;
  TRect FrameRect{};
  TRect SecondRect{};
  uint8_t Declined = 0;
  uint8_t EffectOn = 0;
  std::string Label;
  // Castle: the last change of the value; wish tree: seconds since the
  // lights were lit.
  int16_t ValueChange = 0;
  uint16_t AreaItem = 0;
  std::array<std::array<int16_t, 2>, 3> Blocks{};
  uint8_t LayoutRow = 0;
  std::array<std::string, 5> AdLines;
  uint8_t AdCount = 0;
  uint8_t AdIndex = 0;
  uint32_t AdTick = 0;
  uint16_t TextColour = 0;
  std::string OwnerName;
  std::array<int32_t, 5> Workers{}; // 1 the owner of an area, 2..5 authorised

  void Run();
  void Draw(int32_t viewX, int32_t viewY);
  void DrawOverlay(int32_t viewX, int32_t viewY);
  void DrawHoverText(int32_t viewX, int32_t viewY);
  void Click();
  void UseCampfireTool();

  // The fire strip of the fire state (nullptr for 255 or an unloaded one)
  // and the grill strip of the grill content; the roasting window draws them
  // with the object's frame rectangles.
  const Tzu_MemSur *FirePicture() const;
  const Tzu_MemSur *GrillPicture() const;
  // The stall's advertisement step: every 3 seconds the next non-empty line.
  void StepAdvertisement(uint32_t now);

private:
  void DrawNightGlow(int32_t size, int32_t centreX, int32_t centreY);
  void DrawWishTreeLights(int32_t sx, int32_t sy);
  void DrawSandCastleOverlay(int32_t sx, int32_t sy);
  void DrawStallSign(int32_t viewX, int32_t viewY);
  void ClickWorkArea();
};

// The integer distance between the own character and a map point; a large
// value without the own character.
int32_t OwnDistanceTo(int32_t x, int32_t y);

} // namespace zu
