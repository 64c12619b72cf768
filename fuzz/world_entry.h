// The world as the login road leaves it, for the fuzz targets that feed
// world messages: the accepted login, then the own character's record; the
// map view over a 3200 x 2400 map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/le.h"
#include "battle/tro.h"
#include "shell/stage/zu_stage.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

namespace zu::fuzzworld {

// One chunk of a fuzz input: a tag byte, a length byte (255: the length in
// the next two bytes, least significant first) and that many bytes, cut at
// the input's end.
struct FuzzChunk {
  uint8_t tag = 0;
  const uint8_t *bytes = nullptr;
  size_t size = 0;
};

// The chunk at pos, which then stands after it; false when no chunk is left.
inline bool NextChunk(const uint8_t *data, size_t size, size_t &pos, FuzzChunk &chunk) {
  if (pos + 2 > size)
    return false;
  chunk.tag = data[pos];
  size_t n = data[pos + 1];
  pos += 2;
  if (n == 255 && pos + 2 <= size) {
    n = data[pos] | static_cast<size_t>(data[pos + 1]) << 8;
    pos += 2;
  }
  if (n > size - pos)
    n = size - pos;
  chunk.bytes = data + pos;
  chunk.size = n;
  pos += n;
  return true;
}

inline void EnterWorld(StageHarness &h, int32_t ownId) {
  // The game window makes the battle controller at start-up; the battle
  // messages reach it.
  if (!RO)
    RO = std::make_unique<TRO>();
  h.LoginAndConnect();
  std::string login = Hex("01 00 00 00 00");
  const std::string text = "welcome", name = "Hero";
  login.push_back(static_cast<char>(text.size()));
  login += text;
  login.push_back(static_cast<char>(name.size()));
  login += name + Hex("0A 0B 0C 0D 0E 0F 10");
  PutI32LE(login, ownId);
  h.Serve(1, login);
  h.Frames(1);
  std::string world;
  PutI32LE(world, 777);
  world += RoleItemList(SampleRoleItems()) + RoleWornList(SampleRoleWorn());
  PutI32LE(world, 0);
  world.push_back(static_cast<char>(name.size()));
  world += name + std::string(16 - name.size(), '\0');
  world += std::string(17, '\0');
  for (int32_t v : {1305, 400, 300})
    PutI32LE(world, v);
  world += SampleRoleBlock() + RoleLoginTailBytes({});
  h.Serve(30, world);
  h.Frames(2);
  if (zu_StageCtrl->currentStage != stWorld || !zu_ManManager)
    std::abort(); // the road changed: the target would fuzz the wrong stage
  if (!zu_MapCtrl) {
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(3200, 2400);
  }
}

} // namespace zu::fuzzworld
