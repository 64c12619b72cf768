// The HUD as the paint benchmarks show it: the game settings, the chat window
// with a hundred lines of mixed channels and a system line, and the control
// bar with its command page. The window manager and the pictures must exist.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/settings/zu_gameset.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"

namespace bench_paint {

// The hundred lines and the system line of the chat window.
inline void AddChatLines() {
  using namespace zu;
  static const uint8_t kinds[] = {1, 2, 3, 7, 10, 12, 14, 4};
  for (int i = 0; i < 100; ++i) {
    const std::string text = i % 5 == 0 ? "<全>少侠: 江湖路远，各位保重，我们来日再会，后会有期！ " + std::to_string(i)
                                        : "<轻>阿飞: hello " + std::to_string(i);
    zu_NoteForm->AddChatLine(text, kinds[i % 8], 20001, 0);
  }
  zu_NoteForm->AddSystemLine("系统将于十分钟后维护，请各位玩家提前下线", 0);
}

inline void OpenChatAndControlBar() {
  using namespace zu;
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->SetDefaults();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_NoteForm = new Tzu_NoteForm();
  zu_MenuHandler->RegisterForm(zu_NoteForm);
  zu_MenuHandler->SetFormVisible(zu_NoteForm, true);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_MenuHandler->RegisterForm(zu_ControlForm.get());
  zu_MenuHandler->SetFormVisible(zu_ControlForm.get(), true);
  zu_ControlForm->LoadCommandPage();
  AddChatLines();
}

} // namespace bench_paint
