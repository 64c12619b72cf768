// A world-stage setting for the input routing tests: a registered window
// with a text entry, the control bar with its chat line, tag buttons and
// shortcut slots, the system message window, a scene of kind 0 and the map
// view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/warnings.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_fixture.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::test {

// A widget that counts what reaches it and covers its rectangle.
template <class Base> class ProbeOf : public Base {
public:
  explicit ProbeOf(Tzu_GrBasic *owner) : Base(owner) {
    this->Visible = true;
    this->Enabled = true;
  }
  void Paint() override {}
  void Render(Tzu_MenuHandler &h) override {
    if (this->Visible && this->ScreenRect().Contains(h.MouseX, h.MouseY))
      h.Hover = this;
  }
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  void LeftDown(TShiftState, int32_t x, int32_t y) override { events.push_back("L" + Pt(x, y)); }
  LANYU_STRING_INSERT_END
  void LeftUp(TShiftState, int32_t, int32_t) override { events.push_back("LU"); }
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  void RightDown(TShiftState, int32_t x, int32_t y) override { events.push_back("R" + Pt(x, y)); }
  LANYU_STRING_INSERT_END
  void RightUp(TShiftState, int32_t, int32_t) override { events.push_back("RU"); }
  void MouseMove(TShiftState, int32_t, int32_t) override { events.push_back("M"); }
  void DblClick() override { events.push_back("D"); }
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  void KeyDown(uint16_t &key, TShiftState) override { events.push_back("K" + std::to_string(key)); }
  LANYU_STRING_INSERT_END
  std::vector<std::string> events;

private:
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  static std::string Pt(int32_t x, int32_t y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  LANYU_STRING_INSERT_END
};
using RouteProbe = ProbeOf<Tzu_GrBasic>;
// Probes standing in for the control bar's command buttons and shortcut slots.
using TagProbe = ProbeOf<Tzu_TagButton>;
using SlotProbe = ProbeOf<Tzu_ShortCutImage>;

// A window that is hovered where no child is.
class RouteWindow : public Tzu_Form {
public:
  RouteWindow() { Visible = true; }
  void Render(Tzu_MenuHandler &h) override { RenderWindow(h); }
};

class RoutingTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_StageCtrl->currentStage = stWorld;
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_Role = std::make_unique<Tzu_Role>();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->usedCount = 1;
    zu_ManManager->OwnMan = zu_ManManager->slots[0].get();
    zu_NoteForm = &note;

    // Control bar: window at (0, 500) with the chat line, tags and slots.
    bar = new RouteWindow;
    bar->SetBounds(0, 500, 800, 100);
    mh().RegisterForm(bar);
    chat = new Tzu_Editor(bar);
    chat->SetBounds(10, 10, 300, 20);
    chat->Visible = true;
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
    zu_ControlForm->Visible = true;
    zu_ControlForm->ChatEditor = chat;
    for (int i = 0; i < 8; ++i) {
      auto *tag = new TagProbe(bar);
      tag->SetBounds(400 + 40 * i, 10, 36, 36);
      tags.push_back(tag);
      zu_ControlForm->CommandButtons[static_cast<std::size_t>(i)] = tag;
      auto *slot = new SlotProbe(bar);
      slot->SetBounds(400 + 40 * i, 50, 36, 36);
      slots.push_back(slot);
      zu_ControlForm->ShortcutSlots[static_cast<std::size_t>(i)] = slot;
    }
    // Another window with an editor and a button.
    win = new RouteWindow;
    win->SetBounds(100, 100, 200, 200);
    mh().RegisterForm(win);
    field = new Tzu_Editor(win);
    field->SetBounds(10, 10, 150, 20);
    field->Visible = true;
    button = new RouteProbe(win);
    button->SetBounds(10, 50, 60, 20);
  }
  void TearDown() override {
    zu_NoteForm = nullptr;
    zu_ControlForm.reset();
    mh().UnregisterForm(bar);
    mh().UnregisterForm(win);
    delete bar;
    delete win;
    zu_ManManager.reset();
    zu_GameSet.reset();
    zu_Role.reset();
    zu_MapCtrl.reset();
    zu_SceneCtrl.reset();
    GuiTest::TearDown();
  }

  void Key(uint16_t key, TShiftState shift = 0) { mh().KeyDown(key, shift); }
  void KeyUp(uint16_t key, TShiftState shift = 0) { mh().KeyUp(key, shift); }
  void Press(int32_t button, int32_t x, int32_t y, TShiftState shift = 0) {
    HoverAt(x, y);
    mh().MouseDown(button, shift, x, y);
  }
  void Release(int32_t button, int32_t x, int32_t y) { mh().MouseUp(button, 0, x, y); }
  std::vector<std::string> Queued() const {
    std::vector<std::string> v(zu_Commute->priorityQueue.begin(), zu_Commute->priorityQueue.end());
    v.insert(v.end(), zu_Commute->normalQueue.begin(), zu_Commute->normalQueue.end());
    return v;
  }

  Tzu_NoteForm note;
  RouteWindow *bar = nullptr;
  RouteWindow *win = nullptr;
  Tzu_Editor *chat = nullptr;
  Tzu_Editor *field = nullptr;
  RouteProbe *button = nullptr;
  std::vector<TagProbe *> tags;
  std::vector<SlotProbe *> slots;
};

} // namespace zu::test
