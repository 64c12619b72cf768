// The assistant's hidden tabs: the fast-walk switch, the hotkey edits with
// their combination texts, the battle hotkeys and the list of own martial
// arts.
#include <cctype>

#include "assistant/tform3.h"
#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Bits of the shift mask handed to the key handlers. They are tested with &, so several modifiers
// can be held at once.
constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4;
// Virtual-key codes of the modifier keys themselves, as they arrive in `key`. They are not
// interchangeable with the mask bits above.
constexpr uint16_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;

// The fifteen hotkey slots: the edit's label, the battle command fired
// (or, for 12-14, martial-art hotkey 1-3), and what scene 2807 does to the
// slot.
enum class In2807 { Fires, EndsScan, Skipped };
// EndsScan stops the search at that slot, so no later slot fires either, while Skipped passes over
// that one slot only.
struct TSlot {
  const char *label;
  int command; // 0 for the martial-art slots
  int artHotkey;
  In2807 scene;
};
// Slots are numbered from 1, so slot n is row n - 1. Row order is also the scan order of
// HandleHotkey, so moving a row changes which slot wins and which ones an EndsScan slot cuts off.
constexpr TSlot kSlots[15] = {{"移动热键", 1, 0, In2807::Fires},         {"特功热键", 3, 0, In2807::Fires},
                              {"绝学热键-Ctrl+F", 27, 0, In2807::Fires}, {"逃离热键", 10, 0, In2807::EndsScan},
                              {"防御热键", 7, 0, In2807::Fires},         {"轻功热键", 18, 0, In2807::Fires},
                              {"放毒热键", 5, 0, In2807::EndsScan},      {"封穴热键", 19, 0, In2807::Fires},
                              {"内功热键", 17, 0, In2807::Fires},        {"医术热键", 6, 0, In2807::EndsScan},
                              {"休息热键", 9, 0, In2807::EndsScan},      {"绝学热键-Alt+F1", 0, 1, In2807::Fires},
                              {"绝学热键-Alt+F2", 0, 2, In2807::Fires},  {"绝学热键-Alt+F3", 0, 3, In2807::Fires},
                              {"暗器热键", 4, 0, In2807::Skipped}};

// Slots 1 to 15 give Edit17 to Edit31, the same range that ClearDuplicateHotkey walks.
std::string SlotEdit(int slot) { return "Edit" + IntToStr(16 + slot); } // slot 1 = Edit17

// F1 is 112 and F12 is 123. F4 (115) is left out, so it can neither be entered as a hotkey nor
// matched by name.
bool FunctionKey(uint16_t key) { return (key >= 112 && key <= 114) || (key >= 116 && key <= 123); }

std::string FunctionKeyName(uint16_t key) { return "F" + IntToStr(key - 111); }

} // namespace

void TForm3::BuildHiddenTabs() {
  TConvWindow &w = Window;
  auto add = [&](ConvKind kind, const std::string &name, const char *page, int x, int y, int width,
                 const char *caption) -> TConvControl & {
    TConvControl &c = w.Add(kind, name);
    c.parent = page;
    c.caption = GbToDisplayText(caption);
    c.SetBounds(x, y, width, 22);
    return c;
  };
  // The combat tab: of its many switches only fast walk acts; the others are
  // kept as boxes the clear button unticks.
  const char *common[] = {"快速修炼", "快速聚气", "快速行走", "瞬移(不断线)", "Npc点穴",    "GM看世界", "总坛特攻穿透",
                          "战斗快退", "穿跃",     "PK休息",   "隐形",         "海上防追杀", "自动修内"};
  add(ConvKind::Label, "grpCommon", "TabSheet4", 8, 6, 0, "普通功能");
  // Three boxes per row: k = 4 becomes CheckBox16 at x 188, y 60. Button6Click counts on the
  // numbers 12 to 24 made here.
  for (int k = 0; k < 13; ++k)
    add(ConvKind::CheckBox, "CheckBox" + IntToStr(12 + k), "TabSheet4", 8 + 180 * (k % 3), 32 + 28 * (k / 3), 0,
        common[k]);
  w.Find("CheckBox14")->onClick = [this] { SendFastWalk(); };
  add(ConvKind::Button, "Button6", "TabSheet4", 8, 180, 100, "清除设定").onClick = [this] { Button6Click(); };

  // The hotkey tab.
  for (int slot = 1; slot <= 15; ++slot) {
    // Two slots per row: slot 1 sits at (8, 8), slot 2 at (278, 8) and slot 3 at (8, 34).
    const int x = 8 + 270 * ((slot - 1) % 2), y = 8 + 26 * ((slot - 1) / 2);
    add(ConvKind::Label, "HotkeyLabel" + IntToStr(slot), "TabSheet5", x, y + 2, 0, kSlots[slot - 1].label);
    TConvControl &e = add(ConvKind::Edit, SlotEdit(slot), "TabSheet5", x + 130, y, 120, "");
    e.readOnly = true;
    // The handler keeps its own copies of the name and slot, because it runs long after this loop
    // has ended.
    const std::string name = SlotEdit(slot);
    // The text is written first, since the duplicate search compares the finished combination. 16
    // + slot is this edit's own number, which keeps the search from clearing it.
    e.onKeyDown = [this, name, slot](uint16_t key, uint8_t shift) {
      WriteHotkeyText(name, key, shift);
      if (!EditEmpty(name))
        ClearDuplicateHotkey(Control(name).text, 16 + slot);
    };
    // Releasing a key forgets which modifier came first, so the next combination starts afresh.
    e.onKeyUp = [this](uint16_t, uint8_t) { FirstModifier = 0; };
  }

  // The third tab: self-study with the own martial arts; the riddle box is
  // disabled at creation.
  add(ConvKind::CheckBox, "CheckBox51", "TabSheet6", 8, 8, 0, "自修中..");
  TConvControl &arts = add(ConvKind::ComboBox, "ComboBox16", "TabSheet6", 120, 8, 200, "");
  arts.onChange = [this] {
    AppendOwnArtNames();
    Control("CheckBox51").checked = false;
  };
  add(ConvKind::CheckBox, "chkMemory", "TabSheet6", 8, 36, 0, "没学点时，自动吃大,中,小记忆天书（满）");
  add(ConvKind::CheckBox, "chkServant", "TabSheet6", 8, 64, 0, "每一小时自动雇佣书童");
  add(ConvKind::CheckBox, "chkRiddle", "TabSheet6", 8, 100, 0, "答对题数：0");
}

void TForm3::DisableStudyControls() { Control("chkRiddle").enabled = false; }

// Reads the box at the moment of the call, so the box must already hold its new state: ticked
// sends 12, unticked 13.
void TForm3::SendFastWalk() {
  if (zu_MsgSender)
    zu_MsgSender->SendInnerForceCommand(Checked("CheckBox14") ? 12 : 13, 0);
}

// Boxes that are already clear are passed over, so the fast-walk request goes out only if that box
// was ticked.
void TForm3::Button6Click() {
  for (int k = 12; k <= 24; ++k) {
    const std::string name = "CheckBox" + IntToStr(k);
    if (!Checked(name))
      continue;
    Control(name).checked = false;
    if (k == 14)
      SendFastWalk(); // unticking raises its click: fast walk off
  }
}

// Works in two passes. A pair of modifiers is written in the order they were pressed, then a
// letter, digit or function key held with Alt or Ctrl replaces that text. With Ctrl held first and
// Shift added, the first pass writes "Ctrl + Shift" and the second leaves it, as Shift is no
// combinable key. Without Alt or Ctrl in the mask the edit is emptied, so a plain key clears a
// hotkey.
void TForm3::WriteHotkeyText(const std::string &edit, uint16_t key, uint8_t shift) {
  TConvControl &e = Control(edit);
  // Only the first modifier is kept; a second one pressed while it is held must not overwrite it,
  // or the pair would lose its order.
  if (FirstModifier == 0 && (key == kShiftKey || key == kCtrlKey || key == kAltKey))
    FirstModifier = key;
  if (FirstModifier == kAltKey && key == kCtrlKey)
    e.text = "Alt + Ctrl";
  else if (FirstModifier == kAltKey && key == kShiftKey)
    e.text = "Alt + Shift";
  else if (FirstModifier == kCtrlKey && key == kShiftKey)
    e.text = "Ctrl + Shift";
  else if (FirstModifier == kCtrlKey && key == kAltKey)
    e.text = "Ctrl + Alt";
  else if (FirstModifier == kShiftKey && key == kCtrlKey)
    e.text = "Shift + Ctrl";
  else if (FirstModifier == kShiftKey && key == kAltKey)
    e.text = "Shift + Alt";
  // Key codes of letters and digits equal their ASCII characters, so key 75 with Alt gives "Alt +
  // K". Other keys leave the text as it was.
  const auto combine = [&](const char *word) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
      e.text = std::string(word) + " + " + static_cast<char>(key);
    else if (FunctionKey(key))
      e.text = std::string(word) + " + " + FunctionKeyName(key);
  };
  // Alt is tested first, so with both Alt and Ctrl held the text names Alt.
  if (shift & kAlt)
    combine("Alt");
  else if (shift & kCtrl)
    combine("Ctrl");
  else
    e.text.clear();
}

// Keeps a combination on one slot: the edit just changed wins and the other holder is emptied.
// Stopping at the first match is enough as long as the texts were unique before this edit.
void TForm3::ClearDuplicateHotkey(const std::string &text, int number) {
  for (int k = 17; k <= 31; ++k) {
    if (k == number)
      continue;
    TConvControl &e = Control("Edit" + IntToStr(k));
    if (!e.text.empty() && !text.empty() && e.text.back() == text.back() && e.text == text) {
      e.text.clear();
      return;
    }
  }
}

// Slots with a command need a running fight, martial-art slots need RO; without it the call does
// nothing. `slot` must be 1 to 15, as it indexes the table unchecked.
void TForm3::FireHotkeySlot(int slot, bool combination, uint16_t key) {
  const TSlot &s = kSlots[slot - 1];
  if (s.command != 0) {
    if (!RO_Fight)
      return;
    // Both paths must hold the command before RunPendingCommand is called.
    RO_Fight->CurrentCommand.PendingPath[0] = static_cast<uint8_t>(s.command);
    RO_Fight->CurrentCommand.CurrentPath[0] = static_cast<uint8_t>(s.command);
    RO_Fight->RunPendingCommand(1);
  } else if (RO) {
    RO->UseSkillHotkey(combination ? 0 : key, s.artHotkey);
  }
}

// Goes through the slots in order and fires those whose stored text fits the pressed key and held
// modifiers. Each text is matched as a full combination first and then by its last character. The
// result tells whether at least one slot fired.
bool TForm3::HandleHotkey(uint16_t key, uint8_t shift) {
  if (!RO_Fight)
    return false;
  const bool scene2807 = zu_SceneCtrl && zu_SceneCtrl->SceneNo == 2807;
  bool fired = false;
  // RO_Fight is tested again on each round because the scan can go on after a slot has fired.
  for (int slot = 1; slot <= 15 && RO_Fight; ++slot) {
    const std::string text = Control(SlotEdit(slot)).text;
    if (text.empty())
      continue;
    const TSlot &s = kSlots[slot - 1];
    // Reached only for a slot that has a text: an empty slot 4 does not end the scan, a filled one
    // keeps slots 5 to 15 from firing.
    if (scene2807 && s.scene == In2807::EndsScan)
      break;
    if (scene2807 && s.scene == In2807::Skipped)
      continue;
    const std::size_t blank = text.find(' ');
    const std::string word = blank == std::string::npos ? text : text.substr(0, blank);
    // Skips the blank, the plus and the second blank: in "Ctrl + F5" the blank is at 4, so the
    // rest starts at 7 and is "F5".
    const std::string rest = blank == std::string::npos || blank + 3 > text.size() ? "" : text.substr(blank + 3);
    const bool ctrl = shift & kCtrl, alt = shift & kAlt, shiftHeld = shift & kShift;
    const bool modifier = (word == "Ctrl" && ctrl) || (word == "Alt" && alt) || (word == "Shift" && shiftHeld);
    if (!modifier)
      continue;
    const bool namesKey = FunctionKey(key) && rest == FunctionKeyName(key);
    bool combination = false;
    if (ctrl)
      combination = (rest == "Alt" && key == kAltKey) || (rest == "Shift" && key == kShiftKey) || namesKey;
    else if (alt)
      combination = (rest == "Ctrl" && key == kCtrlKey) || (rest == "Shift" && key == kShiftKey) || namesKey;
    else if (shiftHeld)
      combination = (rest == "Alt" && key == kAltKey) || (rest == "Ctrl" && key == kCtrlKey);
    if (combination) {
      FireHotkeySlot(slot, true, key);
      fired = true;
      // Slot 7 is the exception: after its combination fires the scan goes on, while in other
      // slots it ends here.
      if (slot == 7)
        continue;
      break;
    }
    // "Alt + K" ends in K, which is key code 75. A hit in slots 1 to 3 ends the scan; after a
    // later slot the remaining ones are still tried.
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (static_cast<uint16_t>(static_cast<uint8_t>(last)) == key) {
      FireHotkeySlot(slot, false, key);
      fired = true;
      if (slot <= 3)
        break;
    }
  }
  return fired;
}

void TForm3::AppendOwnArtNames() {
  if (!zu_Role)
    return;
  TConvControl &list = Control("ComboBox16");
  for (int k = 0; k < 50; ++k) {
    // An id of 0 marks an empty skill place. Without the skill manager the bare number stands in
    // for the name.
    const uint16_t art = zu_Role->Skills[k].ArtId;
    if (art == 0)
      continue;
    list.lines.push_back(GbToDisplayText(QI_KFManager ? QI_KFManager->GetSkillName(art) : IntToStr(art)));
  }
  // The first entry is selected only when there is one, so an empty list never gets index 0.
  if (!list.lines.empty())
    list.itemIndex = 0;
}

} // namespace zu
