// The HUD fixture with the plot state, a village map (scene 21005) as the
// current scene, the request builder's queue read back, and helpers that
// build the server's plot and stall messages.
#pragma once

#include <string>

#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "features/homes/home_messages.h"
#include "features/homes/tmox_homehandle.h"
#include "hud/hud_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {

class HomeTest : public HudTest {
protected:
  static constexpr int32_t kOwn = 100001;
  static constexpr uint16_t kVillage = 21005;

  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(kOwn);
    mox_homeHandle = std::make_unique<Tmox_homeHandle>();
    zu_SceneCtrl->SceneNo = kVillage;
    zu_Role->Money = 0;
  }
  void TearDown() override {
    FreeHomeWindows();
    mox_homeHandle.reset();
    HudTest::TearDown();
  }

  // A 30-byte plot entry.
  static std::string Entry(uint32_t owner, uint8_t plot, uint8_t type, const std::string &sign = "",
                           uint32_t tenant = 0, uint8_t door1 = 1, uint8_t door2 = 1) {
    std::string s;
    PutU32LE(s, owner);
    PutU32LE(s, tenant);
    PutU8(s, plot);
    PutU8(s, type);
    PutU8(s, door1);
    PutU8(s, door2);
    PutU8(s, sign.empty() ? 0 : 1);
    PutU8(s, static_cast<uint8_t>(sign.size()));
    s += sign;
    s.append(30 - s.size(), '\0');
    return s;
  }
  static std::string PlotList(uint16_t scene, const std::string &entries) {
    std::string s;
    PutU16LE(s, scene);
    return s + entries;
  }
  // Message 188 with a sub-code through the real dispatcher.
  static bool Serve188(uint8_t sub, const std::string &payload) {
    return GuardedDispatch(MessageTable(), *zu_StageCtrl, 188, std::string(1, static_cast<char>(sub)) + payload, -1);
  }
  // The bytes of a request 158 (or 157) with its sub-code and data.
  static std::string Req(int id, int sub, const std::string &data = "") {
    return std::string(1, static_cast<char>(id)) + std::string(1, static_cast<char>(sub)) + data;
  }
  static std::string Queued1() {
    const auto q = TakeQueued();
    return q.size() == 1 ? q[0] : std::string("(" + std::to_string(q.size()) + " requests)");
  }

public:
  Tmox_homeHandle &home() { return *mox_homeHandle; }
};

} // namespace zu::test
