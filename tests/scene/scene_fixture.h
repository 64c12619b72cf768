// A scene controller with the pieces around it that its steps reach: the
// request queues (read back after each step), the system message window, the
// own role and the own character in slot 0, and the frame clock at a fixed
// start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/stage_harness.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::test {

class SceneTest : public ::testing::Test {
protected:
  static constexpr uint32_t kStart = 5000000;

  void SetUp() override {
    zu_NowTime = kStart;
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_NoteForm = &note;
    zu_Cursor = std::make_unique<Tzu_Cursor>();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->OwnMan = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    GameKe = 0;
    RestFlag = 0;
    RestRecoveryFlag = 0;
  }

  void TearDown() override {
    zu_SceneCtrl.reset();
    zu_ManManager.reset();
    zu_Role.reset();
    Dul_objArray.reset();
    Dul_Event.reset();
    zu_Cursor.reset();
    zu_NoteForm = nullptr;
    zu_MsgSender.reset();
    zu_Commute.reset();
    RestFlag = 0;
    RestRecoveryFlag = 0;
  }

  Tzu_SceneCtrl &scene() { return *zu_SceneCtrl; }
  Tzu_Man &own() { return *zu_ManManager->GetMan(0); }

  // Every queued request, priority queue first; empties the queues.
  std::vector<std::string> TakeQueued() { return TakeQueuedRequests(); }
  // The id bytes of the queued requests; empties the queues.
  std::vector<uint8_t> QueuedIds() {
    std::vector<uint8_t> ids;
    for (const std::string &r : TakeQueued())
      ids.push_back(static_cast<uint8_t>(r.at(0)));
    return ids;
  }
  std::vector<std::string> SystemLines() const {
    std::vector<std::string> v;
    for (const auto &l : note.systemLines)
      v.push_back(l.text);
    return v;
  }

  Tzu_NoteForm note;
};

} // namespace zu::test
