/*
 * Drives the mouse cursor: it loads cursor files into numbered slots and keeps one current Shape,
 * which picks the picture and also decides what the next click, a cancel or the end of an action
 * does. Arming a pick stores a callback; PickTargetClick or CancelPick then switches on Shape and
 * remembers it for RepeatLastCommand. UpdatePerFrame fires the running timer and, when no command,
 * pick or drag holds the cursor, lets the shape follow the hovered object. Work and practice ends
 * go through EndOfWorkTail, which starts another cycle or gives up the command mode. Shape,
 * WorkPhase, Countdown and ShortcutSlot are shared by these paths, so the order of resets matters.
 */
#include "gui/tzu_cursor.h"

#include "gui/gui_hooks.h"

#include <algorithm>
#include <initializer_list>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/trav_form.h"
#include "gui/tzu_editor.h"
#include "gui/tzu_label.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "hud/tzu_noteform.h"
#include "hud/tzu_tagbutton.h"
#include "hud/zu_commandform.h"
#include "hud/zu_controlform.h"
#include "items/inventory/tzu_itemform.h"
#include "net/zu_msgsender.h"
#include "platform/cursor.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "world/zu_gditem.h"
#include "world/zu_man.h"
#include "world/zu_mapctrl.h"
#include "world/zu_npc.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_Cursor> zu_Cursor;

namespace {

bool OneOf(int32_t v, std::initializer_list<int32_t> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Both ends belong to the range.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The fixed slots and the part of their file name between "cursor\cur" and
// ".ani"; slots 10, 31 and 105 name their file whole.
struct FixedCursor {
  int32_t slot;
  const char *name;
  // Slot 10 needs this: its file ends in ".cur", while a name that is not whole always gets
  // ".ani", as "18_02" becomes "cursor\cur18_02.ani".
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
  // Names with their extension, because one tool may mix ".cur" and ".ani" files.
  const char *a, *b, *c;
};

// Returns a pointer into static tables, so it stays valid for the whole run; null means the id has
// no tool cursors.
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

// Indexed by the event type, so the bounds check in LoadEventCursor (0 to 10) must change together
// with this table.
constexpr const char *kEventCursors[11] = {"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                           "34_02", "35_02", "36_02", "37_02", "39_02"};

// PracticeTick shows these by stage number minus one; the last one is also the closing note in
// FinishActionByShape.
constexpr const char *kPracticeStages[6] = {"收敛心神，研读秘笈...", "凝神静气，依法施为...", "大道无形，一气流行...",
                                            "心息相依，随心使力...", "周而复始，万法自然...", "元神归一，大功告成..."};

// Mouse position in map coordinates: the screen position plus the view's offset, so a mouse at 300
// with ViewX 1000 gives 1300. A missing handler or map counts as 0.
TPoint MouseOnMap() {
  TPoint p{};
  if (zu_MenuHandler)
    p = {zu_MenuHandler->MouseX, zu_MenuHandler->MouseY};
  if (zu_MapCtrl) {
    p.X += zu_MapCtrl->ViewX;
    p.Y += zu_MapCtrl->ViewY;
  }
  return p;
}

TObject *HoverObject() { return zu_MenuHandler ? zu_MenuHandler->Hover : nullptr; }

} // namespace

// DataRoot must be set before the cursor is created, because every path loaded here is built on
// it.
Tzu_Cursor::Tzu_Cursor() { LoadCursorFiles(); }

// ---- cursor files ----

void Tzu_Cursor::LoadSlot(int32_t slot, const std::string &pathUnderRoot) {
  // A file that cannot be loaded leaves the slot as it was (the arrow).
  LoadCursorFile(slot, DataRoot + pathUnderRoot);
}

void Tzu_Cursor::LoadCursorFiles() {
  for (const FixedCursor &c : kFixedCursors)
    LoadSlot(c.slot, c.whole ? std::string(c.name) : std::string("cursor\\cur") + c.name + ".ani");
}

// Ids 37007 to 37011 fill only slot 44, the shape whose click launches a firework, and leave slots
// 20 to 22 alone. An id without cursors changes nothing, so the pictures of the previous tool
// remain.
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

// As with the first tool, an id that is not in the table keeps the pictures loaded before.
void Tzu_Cursor::LoadSecondToolCursors(int32_t toolId) {
  for (const SecondToolCursors &t : kSecondToolCursors) {
    if (toolId == t.ids[0] || toolId == t.ids[1]) {
      LoadSlot(23, std::string("cursor\\cur") + t.a);
      LoadSlot(24, std::string("cursor\\cur") + t.b);
      return;
    }
  }
}

// The ids here must match the list in UpdatePerFrame. An id added only there would show slot 25
// with whatever picture was loaded last.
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
  // All event types share slot 15, so the last one loaded is what shape 15 shows; type 0 loads
  // "cursor\cur29_02.ani".
  LoadSlot(15, std::string("cursor\\cur") + kEventCursors[type] + ".ani");
}

// The file is loaded before the shape is set, so the slot already holds the new picture when it is
// shown. The command mode then keeps UpdatePerFrame from replacing it with a hover shape. Mode 2
// also starts the scene's work clock.
void Tzu_Cursor::UseCursorFile(int32_t mode, int32_t slot, const std::string &fileName) {
  LoadSlot(slot, fileName);
  SetShape(slot);
  SetCommandMode(true);
  if (mode == 2 && zu_SceneCtrl) {
    zu_SceneCtrl->WorkStart = zu_NowTime;
    zu_SceneCtrl->WorkInProgress = 1;
  }
}

// ---- shape and modes ----

void Tzu_Cursor::ApplyCursor(int32_t shape) {
  // A shape must fit a signed 16-bit number; anything else throws before it reaches the platform
  // call.
  if (shape < -32768 || shape > 32767)
    throw ERangeError("cursor shape " + std::to_string(shape));
  SetCursorShape(shape);
}

// Does nothing while Locked, and nothing when the shape is already current, so calling it every
// frame costs no platform call.
void Tzu_Cursor::SetShape(int32_t shape) {
  if (Locked || shape == Shape)
    return;
  Shape = shape;
  // With CommandKind 2 the screen shows shape 0, but Shape keeps the real number so that clicks
  // and cancels still act on it.
  ApplyCursor(CommandKind == 2 ? 0 : shape);
}

// Only a real change counts: switching on twice keeps the first CommandModeTime, and switching off
// when already off does not touch the shape.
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

// Sets no shape; that is up to the caller. ShortcutSlot becomes 255 (none), so a command that
// comes from a shortcut slot has to set it after this call.
void Tzu_Cursor::BeginTargetPick(PickCallbackFn callback) {
  PickArmed = 1;
  PickCallback = std::move(callback);
  ShortcutSlot = 255;
}

// Zero milliseconds starts nothing, while a negative time ends at the next UpdatePerFrame. With
// 3000 the callback runs in the first frame more than 3000 ms after the start. Countdown is the
// same field PracticeTick counts up in.
void Tzu_Cursor::StartTimedCommand(int32_t ms, TimerCallbackFn callback) {
  if (ms == 0)
    return;
  TimerArmed = 1;
  SetCommandMode(true);
  TimerCallback = std::move(callback);
  Countdown = ms;
  TimerStart = zu_NowTime;
  SetShape(103);
  if (zu_ControlForm && zu_ControlForm->Visible && zu_ControlForm->ChatEditor && zu_MenuHandler)
    zu_MenuHandler->SetFocus(zu_ControlForm->ChatEditor);
}

// Folds the later stages of a command into its first, so a repeat begins afresh: 21 and 22 are
// remembered as 20, and 24 as 23.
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
  // A drag still going on is ended at the mouse position before the fields are cleared, since
  // finding its receiver needs DraggedObject and the handler's DragSource.
  if (Dragging) {
    const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0;
    const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
    if (auto *item = dynamic_cast<Tzu_GroundItem *>(DraggedObject))
      item->Drop(0, mx, my);
    else if (auto *body = dynamic_cast<Tzu_Body *>(DraggedObject))
      body->Drop(0, mx, my);
    else if (Tzu_GrBasic *source = zu_MenuHandler ? zu_MenuHandler->DragSource : nullptr) {
      // Images get the release of the left button, tag and command buttons that of the right one;
      // other sources get none.
      if (dynamic_cast<Tzu_Image *>(source))
        source->LeftUp(0, mx, my);
      else if (dynamic_cast<Tzu_TagButton *>(source) || dynamic_cast<Tzu_CommandButton *>(source))
        source->RightUp(0, mx, my);
    }
  }
  LastCommandShape = 0;
  // Set here as well, because SetCommandMode(false) resets the shape only if the command mode was
  // on.
  SetShape(0);
  PickArmed = 0;
  SetCommandMode(false);
  Dragging = 0;
  DragIconShown = 0;
  PickCallback = nullptr;
  DraggedObject = nullptr;
}

// ---- presses while a pick is armed ----

void Tzu_Cursor::PickTargetClick() {
  // The callback runs first and from a copy, so replacing PickCallback during the call does not
  // destroy the function being run.
  if (PickCallback) {
    PickCallbackFn callback = PickCallback; // it may arm a new pick
    callback();
  }
  // Read after the callback, so a shape the callback has set is the one remembered and acted on
  // below.
  StoreLastCommandShape(Shape);
  // Unlike the plain SetShape(0) at the common end, this also forgets the command, so it cannot be
  // repeated.
  auto resetShape = [this] {
    SetShape(0);
    LastCommandShape = 0;
  };
  const TPoint map = MouseOnMap();
  TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  // False when no hook is set or the hook does not take the click.
  const auto placedClick = [hover] {
    const auto &hook = GuiHooks().placedObjectClick;
    return hook && hook(hover);
  };
  switch (Shape) {
  // The result is not needed: the common end leaves shape 22 and its WorkPhase alone either way.
  case 22:
    placedClick();
    break;
  case 44:
    resetShape();
    RunFireworkCommand();
    break;
  case 46:
    resetShape();
    if (IsInSafeArea(map.X, map.Y)) {
      SystemNote("安全区域不能炮击");
    } else if (const auto &fire = GuiHooks().fireShipGun) {
      fire(map.X, map.Y);
    }
    // The loading ends whether the shot was fired or refused.
    if (const auto &endLoading = GuiHooks().endShipGunLoading)
      endLoading();
    break;
  case 52: {
    resetShape();
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    // Reach is 100 map units, limit included: an offset of 60 and 80 gives 10000 and still passes.
    // Without an own character the offset of 1000 always fails. The 64-bit type keeps the squares
    // from overflowing.
    const int64_t dx = own ? map.X - own->GetX() : 1000, dy = own ? map.Y - own->GetY() : 1000;
    if (dx * dx + dy * dy > 100 * 100)
      SystemNote("距离太远");
    else if (const auto &use = GuiHooks().campfireToolUse)
      use(hover);
    break;
  }
  case 56:
  case 58:
  case 63:
    // A placed object under the mouse takes the click; shape 63 then ends
    // with it, and otherwise stays for the window manager.
    if (placedClick() || Shape != 63)
      resetShape();
    break;
  case 57:
    // At most one throw a second. An earlier click sends nothing and only loses the shape at the
    // common end; LastCommandShape stays 57, so the command can be repeated.
    if (TicksBetween(LastThrowTime, zu_NowTime) > 1000) {
      if (const auto &prepare = GuiHooks().prepareThrow)
        prepare();
      std::string data;
      // X goes before Y, each cut to 16 bits.
      PutU16LE(data, static_cast<uint16_t>(map.X));
      PutU16LE(data, static_cast<uint16_t>(map.Y));
      if (zu_MsgSender)
        zu_MsgSender->SendCategory152Command(160, data);
      resetShape();
      LastThrowTime = zu_NowTime;
    }
    break;
  case 59:
  case 102:
    // A hovered placed object takes the click; else the command menu places
    // the own snowman (59) or sand castle (102).
    if (!placedClick())
      if (const auto &place = GuiHooks().commandPlacingStep)
        place(Shape);
    // Only now, because the placing hook above still needs Shape to tell 59 from 102. The return
    // skips the common end, so WorkPhase and the shortcut slot stay untouched.
    resetShape();
    return;
  case 61:
    LoadSlot(61, "cursor\\Cur25_02.ani");
    SetShape(61);
    // The pick stays armed for another click, and the return keeps the common end from setting
    // shape 0.
    PickArmed = 1;
    return;
  case 64:
    // A full Reset, which also ends the command mode and drops the callback.
    Reset();
    if (const auto &clear = GuiHooks().clearGatheringPending)
      clear();
    break;
  case 70:
  case 71: {
    auto *man = dynamic_cast<Tzu_Man *>(HoverObject());
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    // Only another player's character is a target; the own one or anything else ends the command
    // unused.
    if (man && man != own) {
      // Worked out before resetShape, which sets Shape to 0 and would turn every action into 18.
      const int32_t action = Shape == 70 ? 11 : 18;
      resetShape();
      // The slot is emptied instead of refreshed, as the return skips the common end.
      if (ShortcutSlot != 255 && zu_Role)
        zu_Role->ClearShortcutSlot(ShortcutSlot);
      UseItemOnPlayer(*man, action, Tzu_Role::KindOfItem(CommandItem));
      return;
    }
    resetShape();
    break;
  }
  case 101:
    LoadSlot(101, "cursor\\Cur24_02.ani");
    SetShape(101);
    PickArmed = 1;
    return;
  default:
    break;
  }
  // The common end, judged by the shape after the action.
  if (Shape != 22 && Shape != 24 && Shape != 63 && zu_Role)
    zu_Role->WorkPhase = 0;
  // Shapes 22 and 63 live on after a click; every other shape that gets here ends with it.
  if (Shape != 22 && Shape != 63) {
    SetShape(0);
    if (zu_Role)
      zu_Role->RefreshShortcutSlot(ShortcutSlot);
  }
  // A command picked from a list is not repeated.
  if (Rav_Form && Rav_Form->SelectedValue != 0)
    LastCommandShape = 0;
}

// Shared by the click and the cancel of shape 44, so both hand the carried item to the command
// form.
void Tzu_Cursor::RunFireworkCommand() {
  ItemCursorOn = 0;
  if (zu_CommandForm)
    zu_CommandForm->LaunchFirework(CarriedItemId, CarriedValue, CarriedQuality);
}

// Shape is remembered first, and the cases that must not be repeated then set LastCommandShape
// back to 0. PickCallback is kept, because RepeatLastCommand arms the next pick with it.
void Tzu_Cursor::CancelPick() {
  StoreLastCommandShape(Shape);
  if (ShortcutSlot != 255 && zu_Role)
    zu_Role->RefreshShortcutSlot(ShortcutSlot);
  switch (Shape) {
  case 20:
  case 21:
    if (zu_Role)
      zu_Role->CancelWorkCursor();
    break;
  case 23:
  case 24:
    if (zu_Role)
      zu_Role->CancelItemTargetCursor();
    break;
  case 6:
    if (const auto &show = GuiHooks().showBoardingInvitation)
      show();
    break;
  case 44:
    LastCommandShape = 0;
    RunFireworkCommand();
    break;
  case 46:
    LastCommandShape = 0;
    if (const auto &endLoading = GuiHooks().endShipGunLoading)
      endLoading();
    break;
  case 50:
    // Giving up the pick of a combined art's partner asks again whom to
    // invite.
    if (GuiHooks().artPartnerPickCancelled)
      GuiHooks().artPartnerPickCancelled();
    break;
  case 61:
    LastCommandShape = 0;
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(11, "");
    break;
  case 64:
    LastCommandShape = 0;
    if (const auto &clear = GuiHooks().clearGatheringPending)
      clear();
    break;
  case 101:
    LastCommandShape = 0;
    break;
  default:
    break;
  }
  // Only after the switch, which needs the shape being given up.
  SetShape(0);
  if (zu_Role)
    zu_Role->WorkPhase = 0;
  // A command picked from a list is not repeated.
  if (Rav_Form && Rav_Form->SelectedValue != 0)
    LastCommandShape = 0;
}

// LastCommandShape 0 means there is nothing to repeat.
void Tzu_Cursor::RepeatLastCommand() {
  if (LastCommandShape == 0)
    return;
  SetShape(LastCommandShape);
  PickArmed = 1; // with the previous callback
  // The repeated command takes the item afresh: the item fields of the slot
  // it came from are cleared (slots 0..7 are the page shown; 255 is none).
  if (ShortcutSlot <= 7 && zu_Role) {
    TShortcutSlot &slot = zu_Role->Shortcut[ShortcutSlot];
    slot.ItemId = 0;
    slot.Value = 0;
    slot.Extra = 0;
  }
  // Testing 20 is enough for the whole tool group, since StoreLastCommandShape never keeps 21 or
  // 22.
  if (LastCommandShape == 20)
    if (const auto &setActive = GuiHooks().setGatheringActive)
      setActive(true);
  if (LastCommandShape != 63 && zu_Role)
    zu_Role->SelectWorkTool(zu_Role->WorkToolType);
}

// ---- work and practice ----

bool Tzu_Cursor::BeginAdvancedWork(bool start) {
  // With start set it sends request 1, otherwise 2 for a further cycle; when the work cannot go on
  // it sends 3 and returns false.
  if (zu_SceneCtrl)
    zu_SceneCtrl->WorkStart = zu_NowTime;
  const bool energy = Tmox_HighLevelSkill::HasWorkEnergy();
  bool toolInBag = false;
  if (energy && zu_Role) {
    // Finding the tool in hand also takes over its bag values.
    uint16_t value = 0;
    uint8_t quality = 0;
    toolInBag = Tmox_HighLevelSkill::FindToolInBag(static_cast<uint16_t>(zu_Role->WorkItemId), value, quality);
  }
  // Energy is needed in every case; only WorkKind 4 does without the tool in the bag.
  if (zu_Role && energy && (toolInBag || WorkKind == 4)) {
    if (!start) {
      // A further cycle leaves Shape and WorkPhase as they are, so with phase 2 the next
      // EndOfWorkTail comes back here.
      zu_Role->SendWorkRequest(2);
      return true;
    }
    zu_Role->SendWorkRequest(1);
    if (zu_SceneCtrl) {
      zu_SceneCtrl->WorkInProgress = 1;
      zu_SceneCtrl->WorkStart = zu_NowTime;
    }
    // UpdatePerFrame does not replace shape 22 by a hover shape, so it stays during the work.
    SetShape(22);
    WorkPhase = 1;
    return true;
  }
  if (zu_Role)
    zu_Role->SendWorkRequest(3);
  // With energy left the cause is the missing tool, hence the two texts.
  SystemNote(energy ? "取消做技能" : "(精力不足)无法工作");
  WorkPhase = 0;
  if (zu_Role)
    zu_Role->WorkPhase = 0;
  Reset();
  return false;
}

// Phase 2 asks for another work cycle and phase 1 leaves the running work alone. Any other phase
// ends the command, except under shape 48. Shape is tested before SetCommandMode(false), which
// would change it to 0.
void Tzu_Cursor::EndOfWorkTail() {
  if (WorkPhase == 2) {
    BeginAdvancedWork(false);
    return;
  }
  if (WorkPhase != 1 && Shape != 48) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->WorkInProgress = 0;
    SetCommandMode(false);
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
  }
}

// Reason 1 stops only the practice shapes 47, 65 and 67, and reason 2 only adds a note. Whatever
// the reason, the common tail follows.
void Tzu_Cursor::EndTimedAction(int32_t reason) {
  if (reason == 1 && OneOf(Shape, {47, 65, 67})) {
    SystemNote("黄金PK时间不能使用");
    Countdown = 0;
    PracticeKind = 0;
  }
  if (reason == 2)
    SystemNote("条件不符，使用失败");
  EndOfWorkTail();
}

// Does what belongs to the shape whose time is over, then runs the common tail. Only shape 63 with
// energy left returns early, so its work and command mode stay on.
void Tzu_Cursor::FinishActionByShape() {
  switch (Shape) {
  case 15:
    if (zu_MenuHandler && zu_ItemForm)
      zu_MenuHandler->QueueHide(zu_ItemForm);
    break;
  case 40:
  case 41:
  case 60:
  case 66: {
    // Shape 40 sends 11, 41 sends 22, 60 sends 7 and 66 sends 5.
    const int32_t sub = Shape == 40 ? 11 : Shape == 41 ? 22 : Shape == 60 ? 7 : 5;
    if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(sub, 0, 0, "");
    break;
  }
  case 47:
  case 65:
  case 67:
    SystemNote(kPracticeStages[5]);
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(6, "");
    // Back to 0, so the next practice counts its stages from the start.
    Countdown = 0;
    PracticeKind = 0;
    break;
  case 63:
    // The advanced-skill work goes on for one more cycle while the energy
    // lasts; nothing else happens then.
    if (Tmox_HighLevelSkill::HasWorkEnergy()) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->WorkStart = zu_NowTime;
      if (mox_HighLevelSkill && zu_Role)
        mox_HighLevelSkill->SendWorkStep(mox_HighLevelSkill->workKind, mox_HighLevelSkill->areaId,
                                         static_cast<uint16_t>(zu_Role->WorkItemId), zu_Role->WorkItemValue,
                                         zu_Role->WorkItemExtra);
      return;
    }
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->StopWorkWithHeldTool();
    SetShape(0);
    PickArmed = 0;
    if (zu_SceneCtrl)
      zu_SceneCtrl->WorkInProgress = 0;
    SystemNote("(精力不足)好..累..喔....");
    break;
  case 78:
    if (zu_CommandForm) {
      if (zu_MsgSender)
        zu_MsgSender->SendCategory148Command(3, zu_CommandForm->PendingCommandValue, 0, "");
      // Cleared once used, so a later end of shape 78 does not send the same value again.
      zu_CommandForm->PendingCommandValue = 0;
    }
    break;
  case 0:
  case 45:
    // The practice cursor's time is over: the practice window's last click
    // goes again (shape 0 only while no mini-game holds the cursor).
    if ((Shape == 45 || CommandKind != 1) && GuiHooks().repeatPractice)
      GuiHooks().repeatPractice();
    break;
  case 48:
    if (GuiHooks().craftActionEnded)
      GuiHooks().craftActionEnded();
    break;
  default:
    break;
  }
  EndOfWorkTail();
}

// Speaks at most once in 5 seconds. Countdown counts these ticks upwards here: shape 47 reaches a
// stage text every 4 ticks, about 20 seconds, and shapes 65 and 67 every 12, about a minute.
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
      // Each stage lasts three stage ticks: Countdown 4 and 8 give stage 0 and no text, 12, 16 and
      // 20 give 1, and 24 gives 2.
      stage = Countdown / 4 / 3;
    } else {
      const int32_t q = Countdown / 12;
      // Stages start at 1 here. Shape 65 stays four steps on each, so Countdown 12 to 48 gives 1
      // and 60 gives 2; shape 67 stays three, so 48 already gives 2.
      stage = Shape == 65 ? (q - 1) / 4 + 1 : (q - 1) / 3 + 1;
    }
    // A practice that runs past the last stage keeps showing the last text.
    if (stage >= 1)
      SystemNote(kPracticeStages[std::min(stage, 6) - 1]);
  }
  PracticeMessageTime = zu_NowTime;
}

// Without the hook no point counts as inside, so shape 46 may then fire anywhere.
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
  // The negative case is tested before the cast, which would turn -1 into 4294967295 and keep the
  // timer waiting for weeks.
  if (TimerArmed && (Countdown < 0 || TicksBetween(TimerStart, zu_NowTime) > static_cast<uint32_t>(Countdown))) {
    const int32_t elapsed = static_cast<int32_t>(TicksBetween(TimerStart, zu_NowTime));
    // A copy, so that a callback assigning TimerCallback does not destroy itself while running.
    TimerCallbackFn callback = TimerCallback;
    if (callback)
      callback(elapsed);
    // Done after the callback, which therefore still runs in command mode. Ending that mode also
    // sets shape 0.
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
  // These states own the cursor, and hovering must not change the shape they act on.
  if (PickArmed || Dragging || Shape == 22 || Shape == 63)
    return;
  // A widget names its own cursor and a resource NPC gets slot 25. Any other hovered object leaves
  // the shape as it is; only hovering nothing brings back 0, and shape 4 is kept even then.
  TObject *hover = HoverObject();
  if (auto *w = dynamic_cast<Tzu_GrBasic *>(hover)) {
    const int32_t c = w->GetCursor();
    if (c != Shape)
      SetShape(c);
  } else if (auto *npc = dynamic_cast<Tzu_NPC *>(hover)) {
    // NPC 42002 is a resource too, but no cursor file exists for it: it
    // keeps the cursor it has instead of showing a stale slot.
    if (Shape == 0 && OneOf(npc->id, {41003, 41006, 41027, 42001, 42003, 42115, 42116})) {
      // Loaded first, as all NPC kinds share slot 25. The test for shape 0 above makes this happen
      // once on entering and not in every frame.
      LoadNpcCursor(npc->id);
      SetShape(25);
    }
  } else if (!hover && Shape != 0 && Shape != 4) {
    SetShape(0);
  }
}

} // namespace zu
