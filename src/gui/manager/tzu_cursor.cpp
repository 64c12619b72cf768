// The cursor's shapes, slots, modes and drawing. What a command cursor does
// when it is clicked, cancelled or its action ends is the game's
// (gui/manager/input_routing.h); the toolkit keeps the shape, the pick, the timer
// and the drag.
#include "gui/manager/tzu_cursor.h"

#include "base/code_sets.h"
#include "gui/gui_hooks.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/error_log.h"
#include "base/errors.h"
#include "gui/manager/input_routing.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "platform/cursor.h"
#include "platform/files.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"

namespace zu {

std::unique_ptr<Tzu_Cursor> zu_Cursor;

namespace {

// The fixed slots and the part of their file name between "cursor\cur" and
// ".ani"; slots 10, 31 and 105 name their file whole.
struct FixedCursor {
  int32_t slot;
  const char *name;
  bool whole;
};
constexpr FixedCursor kFixedCursors[] = {
    {1, "18_02", false},
    {2, "38_02", false},
    {3, "22_02", false},
    {4, "19_02", false},
    {5, "21_02", false},
    {6, "24_02", false},
    {7, "25_02", false},
    {8, "26_02", false},
    {9, "41_01", false},
    {10, "cursor\\cur38_01.cur", true},
    {11, "40_02", false},
    {12, "47_01", false},
    {31, "cursor\\cur49_01.ani", true},
    {105, "cursor\\cur18_02.ani", true},
};

// The three cursors (slots 20, 21, 22) of a tool in hand.
struct ToolCursors {
  const char *a, *b, *c;
};

const ToolCursors *ToolCursorsOf(int32_t id) {
  static constexpr ToolCursors kAxe{"42_02.ani", "42_01.ani", "43_01.ani"};
  static constexpr ToolCursors kPick{"14_04.ani", "14_03.ani", "14_02.ani"};
  static constexpr ToolCursors kRod{"08_02.cur", "08_04.ani", "08_03.ani"};
  static constexpr ToolCursors kHoe{"01_02.cur", "01_04.ani", "01_03.ani"};
  static constexpr ToolCursors kSickle{"12_01.cur", "12_04.ani", "12_02.ani"};
  static constexpr ToolCursors kHand{"45_01.ani", "44_01.ani", "44_01.ani"};
  if (OneOf(id, {45001, 45018, 45033, 45037}))
    return &kAxe;
  if (OneOf(id, {45002, 45405, 45425}))
    return &kPick;
  if (OneOf(id, {45007, 45021, 45034, 45038, 45401, 45421}))
    return &kRod;
  if (OneOf(id, {45010, 45023, 45035, 45039, 45403, 45423}))
    return &kHoe;
  if (OneOf(id, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428}))
    return &kSickle;
  if (InRange(id, 16121, 16125) || InRange(id, 44201, 44205) || id == 44211 || InRange(id, 44218, 44222) ||
      InRange(id, 44226, 44229) || id == 44231 || InRange(id, 55001, 55003) || InRange(id, 55028, 55048) ||
      InRange(id, 59601, 59630) || InRange(id, 59634, 59663) || InRange(id, 59667, 59696))
    return &kHand;
  return nullptr;
}

// The two cursors (slots 23, 24) of a second tool in hand, with the tools
// that show them (a pair holding one tool names it twice).
struct SecondToolCursors {
  int32_t ids[2];
  const char *a, *b;
};

constexpr SecondToolCursors kSecondToolCursors[] = {
    {{45003, 45019}, "15_01.cur", "15_02.ani"}, {{45004, 45004}, "16_01.cur", "16_02.ani"},
    {{45009, 45022}, "04_01.cur", "04_02.ani"}, {{45012, 45012}, "02_01.cur", "02_02.ani"},
    {{45013, 45025}, "10_01.cur", "10_02.ani"},
};

constexpr const char *kEventCursors[11] = {"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                           "34_02", "35_02", "36_02", "37_02", "39_02"};

constexpr const char *kPracticeStages[6] = {"收敛心神，研读秘笈...", "凝神静气，依法施为...", "大道无形，一气流行...",
                                            "心息相依，随心使力...", "周而复始，万法自然...", "元神归一，大功告成..."};

} // namespace

Tzu_Cursor::Tzu_Cursor() { LoadCursorFiles(); }

// ---- cursor files ----

void Tzu_Cursor::LoadSlot(int32_t slot, const std::string &pathUnderRoot) {
  // A file that cannot be loaded leaves the slot as it was (the arrow). One
  // that is there but does not hold together is named in the error log,
  // once: the tool cursors are loaded again at every use of a tool.
  if (LoadCursorFile(slot, DataRoot + pathUnderRoot) || !FileExists(DataRoot + pathUnderRoot))
    return;
  static std::set<std::string> cursorNamedDamaged;
  if (cursorNamedDamaged.insert(DataRoot + pathUnderRoot).second)
    LogError("cursor file " + pathUnderRoot + " does not hold together: its cursor shows the arrow");
}

void Tzu_Cursor::LoadCursorFiles() {
  for (const FixedCursor &c : kFixedCursors)
    LoadSlot(c.slot, c.whole ? std::string(c.name) : std::string("cursor\\cur") + c.name + ".ani");
}

void Tzu_Cursor::LoadToolCursors(int32_t toolId) {
  if (InRange(toolId, 37007, 37011)) {
    LoadSlot(44, "cursor\\cur46_01.ani");
    return;
  }
  if (const ToolCursors *t = ToolCursorsOf(toolId)) {
    LoadSlot(20, std::string("cursor\\cur") + t->a);
    LoadSlot(21, std::string("cursor\\cur") + t->b);
    LoadSlot(22, std::string("cursor\\cur") + t->c);
  }
}

void Tzu_Cursor::LoadSecondToolCursors(int32_t toolId) {
  for (const SecondToolCursors &t : kSecondToolCursors) {
    if (toolId == t.ids[0] || toolId == t.ids[1]) {
      LoadSlot(23, std::string("cursor\\cur") + t.a);
      LoadSlot(24, std::string("cursor\\cur") + t.b);
      return;
    }
  }
}

void Tzu_Cursor::LoadNpcCursor(int32_t npcId) {
  const char *name = nullptr;
  if (OneOf(npcId, {41003, 41006, 41027}))
    name = "04_02.ani";
  else if (OneOf(npcId, {42001, 42116}))
    name = "03_02.ani";
  else if (OneOf(npcId, {42003, 42115}))
    name = "09_02.ani";
  if (name)
    LoadSlot(25, std::string("cursor\\cur") + name);
}

void Tzu_Cursor::LoadEventCursor(int32_t type) {
  // The type comes from the scene's scripts: anything outside the table
  // loads nothing.
  if (type < 0 || type > 10)
    return;
  LoadSlot(15, std::string("cursor\\cur") + kEventCursors[type] + ".ani");
}

void Tzu_Cursor::UseCursorFile(int32_t mode, int32_t slot, const std::string &fileName) {
  LoadSlot(slot, fileName);
  SetShape(slot);
  SetCommandMode(true);
  if (mode == 2 && CursorCommands().advancedWorkStarted)
    CursorCommands().advancedWorkStarted();
}

// ---- shape and modes ----

void Tzu_Cursor::ApplyCursor(int32_t shape) {
  if (shape < -32768 || shape > 32767)
    throw ERangeError("cursor shape " + std::to_string(shape));
  SetCursorShape(shape);
}

void Tzu_Cursor::SetShape(int32_t shape) {
  if (Locked || shape == Shape)
    return;
  Shape = shape;
  ApplyCursor(CommandKind == 2 ? 0 : shape);
}

void Tzu_Cursor::SetCommandMode(bool on) {
  const uint8_t v = on ? 1 : 0;
  if (v == CommandMode)
    return;
  CommandMode = v;
  if (on)
    CommandModeTime = zu_NowTime;
  else
    SetShape(0);
}

void Tzu_Cursor::SetCommandArgs(int16_t a, int16_t b, uint8_t c) {
  CommandArgA = a;
  CommandArgB = b;
  CommandArgC = c;
}

void Tzu_Cursor::BeginTargetPick(PickCallbackFn callback) {
  PickArmed = 1;
  PickCallback = std::move(callback);
  ShortcutSlot = 255;
}

void Tzu_Cursor::StartTimedCommand(int32_t ms, TimerCallbackFn callback) {
  if (ms == 0)
    return;
  TimerArmed = 1;
  SetCommandMode(true);
  TimerCallback = std::move(callback);
  Countdown = ms;
  TimerStart = zu_NowTime;
  SetShape(103);
  // The chat line of the shown control bar keeps the keys meanwhile.
  const GuiGameHooks &game = GuiHooks();
  Tzu_Editor *chat = game.controlBarVisible && game.controlBarVisible() && game.chatLine ? game.chatLine() : nullptr;
  if (chat && zu_MenuHandler)
    zu_MenuHandler->SetFocus(chat);
}

void Tzu_Cursor::StoreLastCommandShape(int32_t shape) {
  if (InRange(shape, 20, 22))
    shape = 20;
  else if (shape == 24)
    shape = 23;
  LastCommandShape = shape;
}

void Tzu_Cursor::Reset() {
  if (Locked)
    return;
  if (Dragging) {
    const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0;
    const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
    Tzu_GrBasic *source = zu_MenuHandler ? zu_MenuHandler->DragSource : nullptr;
    // The game drops a dragged world object or a button of its bars; an
    // image is let go where the mouse is.
    const auto &drop = CursorCommands().dropAbandonedDrag;
    if (!(drop && drop(DraggedObject, source, mx, my)) && dynamic_cast<Tzu_Image *>(source))
      source->LeftUp(0, mx, my);
  }
  LastCommandShape = 0;
  SetShape(0);
  PickArmed = 0;
  SetCommandMode(false);
  Dragging = 0;
  DragIconShown = 0;
  PickCallback = nullptr;
  DraggedObject = nullptr;
}

// ---- presses while a pick is armed, the work and practice steps ----

// Without the game's command modes a pick only runs its callback and a
// command only ends: no shape has an action of its own.

void Tzu_Cursor::PickTargetClick() {
  if (const auto &click = CursorCommands().pickTargetClick) {
    click(*this);
    return;
  }
  if (PickCallback) {
    PickCallbackFn callback = PickCallback; // it may arm a new pick
    callback();
  }
  StoreLastCommandShape(Shape);
  SetShape(0);
}

void Tzu_Cursor::CancelPick() {
  if (const auto &cancel = CursorCommands().cancelPick) {
    cancel(*this);
    return;
  }
  StoreLastCommandShape(Shape);
  SetShape(0);
}

void Tzu_Cursor::RepeatLastCommand() {
  if (const auto &repeat = CursorCommands().repeatLastCommand) {
    repeat(*this);
    return;
  }
  if (LastCommandShape == 0)
    return;
  SetShape(LastCommandShape);
  PickArmed = 1; // with the previous callback
}

bool Tzu_Cursor::BeginAdvancedWork(bool start) {
  if (const auto &begin = CursorCommands().beginAdvancedWork)
    return begin(*this, start);
  WorkPhase = 0;
  Reset();
  return false;
}

void Tzu_Cursor::EndTimedAction(int32_t reason) {
  if (const auto &end = CursorCommands().endTimedAction) {
    end(*this, reason);
    return;
  }
  SetCommandMode(false);
}

void Tzu_Cursor::FinishActionByShape() {
  if (const auto &finish = CursorCommands().finishActionByShape) {
    finish(*this);
    return;
  }
  SetCommandMode(false);
}

const char *Tzu_Cursor::PracticeStageText(int32_t stage) { return kPracticeStages[std::clamp(stage, 1, 6) - 1]; }

void Tzu_Cursor::PracticeTick() {
  if (!OneOf(Shape, {47, 65, 67}) || TicksBetween(PracticeMessageTime, zu_NowTime) <= 5000)
    return;
  ++Countdown;
  const int32_t step = Shape == 47 ? 4 : 12;
  if (Countdown % step != 0) {
    SystemNote("修练中........");
  } else {
    int32_t stage;
    if (Shape == 47) {
      stage = Countdown / 4 / 3;
    } else {
      const int32_t q = Countdown / 12;
      stage = Shape == 65 ? (q - 1) / 4 + 1 : (q - 1) / 3 + 1;
    }
    // A practice that runs past the last stage keeps showing the last text.
    if (stage >= 1)
      SystemNote(PracticeStageText(stage));
  }
  PracticeMessageTime = zu_NowTime;
}

bool Tzu_Cursor::IsInSafeArea(int32_t x, int32_t y) const {
  const auto &safe = GuiHooks().inSafeSeaArea;
  return safe && safe(x, y);
}

// ---- per frame ----

void Tzu_Cursor::DrawDraggedIcon() {
  if (Dragging && DragIconShown && zu_MenuHandler)
    DrawDragIcon(zu_MenuHandler->MouseX - 18, zu_MenuHandler->MouseY - 18);
}

void Tzu_Cursor::UpdatePerFrame() {
  AnimateCursor(zu_NowTime);
  if (TimerArmed && (Countdown < 0 || TicksBetween(TimerStart, zu_NowTime) > static_cast<uint32_t>(Countdown))) {
    const int32_t elapsed = static_cast<int32_t>(TicksBetween(TimerStart, zu_NowTime));
    TimerCallbackFn callback = TimerCallback;
    if (callback)
      callback(elapsed);
    TimerArmed = 0;
    SetCommandMode(false);
  }
  if (CommandMode)
    return;
  // Shape 23 would show 24 while the NPC under the mouse is a resource for
  // the second tool in hand; which NPCs are resources of which tool is not
  // known, so it stays 23.
  if (Shape == 15 && PickArmed && TicksBetween(TimerStart, zu_NowTime) > static_cast<uint32_t>(PickTimeout))
    PickArmed = 0;
  if (PickArmed || Dragging || Shape == 22 || Shape == 63)
    return;
  TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (auto *w = dynamic_cast<Tzu_GrBasic *>(hover)) {
    const int32_t c = w->GetCursor();
    if (c != Shape)
      SetShape(c);
    WidgetShape = Shape == c ? c : -1;
    return;
  }
  // A widget's shape does not carry onto the world: the mouse can leave a
  // window's close button straight onto an NPC (the window closes under
  // it), and an NPC takes a click only under the plain cursor or its own.
  if (WidgetShape >= 0 && Shape == WidgetShape && Shape != 4)
    SetShape(0);
  WidgetShape = -1;
  if (hover) {
    // A world object (a resource NPC) may show a cursor of its own.
    if (const auto &own = CursorCommands().worldObjectCursor)
      own(*this, hover);
  } else if (Shape != 0 && Shape != 4) {
    SetShape(0);
  }
}

} // namespace zu
