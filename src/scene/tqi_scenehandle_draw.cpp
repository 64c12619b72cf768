// The three drawing passes of a 20-pixel scene (ground and floor, standing
// elements among the characters, top elements) and the contest arenas,
// whose standing pieces follow the contest flags of the control bar.
#include <array>

#include "base/pstring.h"
#include "res/tgroundhandle.h"
#include "scene/scene_links.h"
#include "scene/tqi_scenehandle.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

struct Place {
  uint16_t x, y;
};

// One range of piece numbers of an arena: slot = (n - base) div divisor,
// the place by the last digit, the depth row slot + offset for the slots
// firstSlot..lastSlot.
struct ArenaRange {
  int32_t arena;
  int32_t low, high;
  int32_t base, divisor;
  std::array<Place, 5> places;
  int32_t placeCount;
  int32_t depthOffset, firstSlot, lastSlot;
};

const ArenaRange kArenaRanges[] = {
    {17152, 17152011, 17152204, 17152000, 10, {{{516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}}}, 4, 75, 5, 20},
    {17153, 171530101, 171532004, 171530000, 100, {{{586, 901}, {836, 901}, {1083, 900}, {1333, 900}}}, 4, 74, 5, 20},
    {17154, 171540101, 171541203, 171540000, 100, {{{1170, 708}, {1420, 708}, {1670, 708}}}, 3, 58, 4, 12},
    {17155, 171550101, 171552004, 171550000, 100, {{{787, 686}, {1037, 686}, {1287, 684}, {1520, 684}}}, 4, 67, 5, 20},
    {17156, 171560101, 171562004, 171560000, 100, {{{678, 738}, {928, 738}, {1178, 738}, {1428, 738}}}, 4, 67, 1, 20},
    {17157, 17157011, 17157204, 17157000, 10, {{{659, 698}, {909, 698}, {1159, 698}, {1409, 698}}}, 4, 66, 5, 20},
    {17158, 17158031, 17158103, 17158000, 10, {{{155, 1155}, {405, 1155}, {655, 1155}}}, 3, 67, 3, 10},
    {17158,
     17158111,
     17158225,
     17158000,
     10,
     {{{483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}},
     5,
     67,
     5,
     20},
};

// The base arena of a scene: the arena itself or one of its 20 copies; 0
// elsewhere.
int32_t ArenaOf(int32_t scene) {
  if (scene >= 17152 && scene <= 17158)
    return scene;
  if (scene >= 17176 && scene <= 17315)
    return 17152 + (scene - 17176) / 20;
  return 0;
}

bool ContestFlagSet(int32_t slot) {
  if (slot < 1 || slot > 22)
    return false;
  return SceneLinks().contestFlag && SceneLinks().contestFlag(slot);
}

} // namespace

void TQI_SceneHandle::DrawGroundAndListElements(int32_t viewX, int32_t viewY, int32_t &count, TPTarray &list) {
  if (Loaded) {
    if (Ground)
      Ground->Draw(viewX, viewY);
    for (int32_t j = 0; j < ElementCount(2); ++j) {
      PartMode = 0;
      TintMode = 0;
      TElmHandle &e = Element(2, j);
      e.Draw(e.X - viewX, e.Y - viewY);
    }
  }
  if (ShowElements != 1) {
    count = 0;
    return;
  }
  count = 0;
  for (int32_t j = 0; j < ElementCount(3); ++j) {
    const TElmHandle &e = Element(3, j);
    if (e.X < viewX - 1000 || e.X > viewX + 810 || e.Y < viewY - 1000 || e.Y > viewY + 610)
      continue;
    if (static_cast<size_t>(count) < list.size())
      list[static_cast<size_t>(count)] = TPTpair{j, e.DepthRow * 20 + 20};
    else
      list.push_back(TPTpair{j, e.DepthRow * 20 + 20});
    ++count;
    list.resize(static_cast<size_t>(count));
  }
}

void TQI_SceneHandle::DrawElement(int32_t viewX, int32_t viewY, int32_t index, uint8_t partMode, uint8_t tintMode) {
  PartMode = partMode;
  TintMode = tintMode;
  TElmHandle &e = Element(3, index);
  if (ArenaOf(OwnSceneNumber()) != 0) {
    int32_t number = 0;
    // A piece whose name is not a number is not an arena piece: it is drawn
    // where it stands.
    if (TryStrToInt(e.PictureName, number) && !ContestElementVisible(index, number))
      return;
  }
  e.Draw(e.X - viewX, e.Y - viewY);
}

void TQI_SceneHandle::DrawTopElements(int32_t viewX, int32_t viewY) {
  for (int32_t g = ShowElements == 1 ? 4 : 5; g <= 5; ++g)
    for (int32_t j = 0; j < ElementCount(g); ++j) {
      TElmHandle &e = Element(g, j);
      e.Draw(e.X - viewX, e.Y - viewY);
    }
}

bool TQI_SceneHandle::ContestElementVisible(int32_t index, int32_t number) {
  const int32_t arena = ArenaOf(OwnSceneNumber());
  if (arena == 0)
    return true;
  for (const ArenaRange &r : kArenaRanges) {
    if (r.arena != arena || number < r.low || number > r.high)
      continue;
    TElmHandle &e = Element(3, index);
    const int32_t slot = (number - r.base) / r.divisor;
    const int32_t digit = number % 10;
    if (digit >= 1 && digit <= r.placeCount) {
      e.X = r.places[static_cast<size_t>(digit - 1)].x;
      e.Y = r.places[static_cast<size_t>(digit - 1)].y;
    }
    if (slot >= r.firstSlot && slot <= r.lastSlot)
      e.DepthRow = static_cast<int16_t>(slot + r.depthOffset);
    return ContestFlagSet(slot);
  }
  return true;
}

} // namespace zu
