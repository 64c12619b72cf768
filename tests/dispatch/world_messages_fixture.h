// A stage controller in the world with the people on the map, the known
// players, the own role and the chat window; server messages go through the
// real dispatcher table. The own role is 100001 in slot 0.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/zu_dispatch.h"
#include "hud/chat/tzu_noteform.h"
#include "shell/stage/zu_stage.h"
#include "support/stage_harness.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu::test {

// The role ids the social and organisation tests give two known players and
// a stranger; one definition, as both may share a compile batch.
inline constexpr int32_t kQing = 200002, kYao = 200003, kStranger = 300003;

// Little-endian payload building.
struct Bytes {
  std::string s;
  Bytes &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  Bytes &u16(int v) {
    PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  Bytes &i32(int32_t v) {
    PutI32LE(s, v);
    return *this;
  }
  Bytes &raw(const std::string &t) {
    s += t;
    return *this;
  }
  // A length byte and the text padded with zeros to `width` bytes.
  Bytes &shortText(const std::string &t, std::size_t width) {
    s += static_cast<char>(t.size());
    s += t;
    s.append(width - t.size(), '\0');
    return *this;
  }
  operator std::string() const { return s; }
};

class WorldMessagesTest : public ::testing::Test {
protected:
  static constexpr int32_t kOwnId = 100001;

  void SetUp() override {
    zu_StageCtrl->ownRoleId = kOwnId;
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(kOwnId);
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    note = std::make_unique<Tzu_NoteForm>();
    zu_NoteForm = note.get();
    own = zu_ManManager->GetMan(zu_ManManager->AddMan(kOwnId));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(400, 300, 4);
  }
  void TearDown() override {
    note.reset();
    zu_GameSet.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_Role.reset();
  }

  // Runs one message through the dispatcher's guard, as the stage does.
  bool Dispatch(uint8_t id, const std::string &payload) {
    return GuardedDispatch(MessageTable(), *zu_StageCtrl, id, payload, -1);
  }
  Tzu_Player &Known(int32_t id, const std::string &name) {
    Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id));
    p->SetName(name);
    return *p;
  }
  Tzu_Man &Other(int32_t id, int32_t x, int32_t y) {
    Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
    m->PlaceAt(x, y, 4);
    return *m;
  }
  Tzu_Man *ManOf(int32_t id) { return zu_ManManager->GetMan(zu_ManManager->IndexOfId(id)); }
  std::string LastChat() const { return note->chatLines.empty() ? std::string() : note->chatLines.back().text; }
  std::string LastSystem() const { return note->systemLines.empty() ? std::string() : note->systemLines.back().text; }
  std::vector<std::string> Requests() const { return harness.QueuedRequests(); }
  // The request queued last; empty when none is.
  std::string LastRequest() const {
    const auto r = harness.QueuedRequests();
    return r.empty() ? std::string() : r.back();
  }

  StageHarness harness;
  std::unique_ptr<Tzu_NoteForm> note;
  Tzu_Man *own = nullptr;
};

// The same with the party list and the team groups on the map, which the
// party messages keep together.
class PartyMessagesTest : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_PartyManager = std::make_unique<Tzu_PartyManager>();
    zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  }
  void TearDown() override {
    zu_GroupManager.reset();
    zu_PartyManager.reset();
    WorldMessagesTest::TearDown();
  }
};

} // namespace zu::test
