// The game's keyboard routing, installed into the window manager: global
// hot keys, the battle and mini-game hand-offs, the focused widget and the
// chat line; the screenshot and the repetition of the last game-master
// command.
#include "shell/input/input_routing.h"

#include <algorithm>

#include "base/clock.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/lines.h"
#include "base/pstring.h"
#include "battle/engine/tro_menu.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/trav_drillwugon.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tqi_gmform.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/vex_phcamera.h"
#include "items/inventory/tzu_itemform.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "shell/input/input_context.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace input;

namespace {

// Indexed by GmCode. Entry 0 is blank because RepeatGmCommand leaves through its default case for
// 0 and for codes above 21.
constexpr const char *kGmCommandNames[22] = {
    "",         "禁言",         "解言",         "跳到玩家身边",     "断线",           "锁帐号",
    "查玩家IP", "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况", "关人",           "放人",
    "要物品",   "删组织",       "查玩家ID",     "查玩家属性",       "查玩家被关状况", "观战",
    "解锁",     "地表透明",     "战斗插槽",     "查询实战经验"};

void KeysSystemLine(const std::string &text, int32_t colour = 0) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

void ClearChatDisplay() {
  if (!zu_NoteForm)
    return;
  zu_NoteForm->ClearHistory();
  // Added after the clearing, so this notice is what remains in the emptied history.
  KeysSystemLine("荧幕对话清除");
}

// Moves the focus to the chat line without sending it a key. SetFocus is skipped when the chat
// line already has the focus.
void FocusChatLine() {
  Tzu_Editor *chat = ChatLine();
  if (chat && zu_MenuHandler && zu_MenuHandler->Focus != chat)
    zu_MenuHandler->SetFocus(chat);
}

// Answer of the game-master prompt "a-b".
uint8_t Expand5(uint16_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
// The top bits are repeated in the freed low bits so that full intensity stays full: 63 gives 252
// | 3 = 255, where a plain shift would stop at 252. Expand5 does the same with 31: 248 | 7 = 255.
uint8_t Expand6(uint16_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// Every byte's lowest bit is set to the pattern of its pixel: in each row
// the first, third, ... pixel has blue odd, green even, red odd; the others
// the opposite.
void MarkLowBits(uint8_t *bgr, int32_t pixelIndex) {
  const bool a = pixelIndex % 2 == 0;
  const bool odd[3] = {a, !a, a};
  for (int c = 0; c < 3; ++c) {
    const bool isOdd = bgr[c] & 1;
    // Neither step can wrap. An even byte is at most 254 before it is raised, and an odd byte is
    // at least 1 before it is lowered.
    if (odd[c] && !isOdd)
      ++bgr[c];
    else if (!odd[c] && isOdd)
      --bgr[c];
  }
}

// Builds a complete 24-bit BMP in memory from a 16-bit surface: a 14-byte file header, a 40-byte
// info header, then the pixel rows.
std::string BitmapFile(const TDirectDrawSurface &s) {
  const int32_t w = s.Width(), h = s.Height();
  // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes, and (15 + 3) &
  // ~3 gives a stride of 16.
  const uint32_t stride = static_cast<uint32_t>((w * 3 + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(h);
  std::string f;
  f += "BM";
  PutU32LE(f, 54 + imageSize);
  PutU32LE(f, 0);
  PutU32LE(f, 54);
  PutU32LE(f, 40);
  PutU32LE(f, static_cast<uint32_t>(w));
  // A positive height tells readers that the rows run bottom-up, which is why the loop below
  // starts at h - 1.
  PutU32LE(f, static_cast<uint32_t>(h));
  PutU16LE(f, 1);
  PutU16LE(f, 24);
  // In order: no compression, the image size, 2835 pixels per metre in both directions (about 72
  // dpi), and no palette counts.
  for (uint32_t v : {0u, imageSize, 2835u, 2835u, 0u, 0u})
    PutU32LE(f, v);
  // One buffer serves all rows. The loop writes just w * 3 bytes of it, so the padding at its end
  // stays zero.
  std::string row(stride, '\0');
  for (int32_t y = h - 1; y >= 0; --y) {
    for (int32_t x = 0; x < w; ++x) {
      // The pixel is 5-6-5 with red in the top bits, while BMP stores blue, green, red.
      const uint16_t p = s.Pixel(x, y);
      auto *px = reinterpret_cast<uint8_t *>(&row[static_cast<std::size_t>(x) * 3]);
      px[0] = Expand5(p & 0x1F);
      px[1] = Expand6((p >> 5) & 0x3F);
      px[2] = Expand5(p >> 11);
      // Runs after the widening because it alters the final bytes. The index is x, so the pattern
      // starts afresh in every row.
      MarkLowBits(px, x);
    }
    f += row;
  }
  return f;
}

} // namespace

std::string ScreenshotFolderName(int32_t month, int32_t day, std::string_view server, int32_t battleId) {
  // The server name comes from a file: only letters, digits, '_', '-' and
  // whole double-byte characters stay; anything that could name another
  // folder becomes '_'.
  std::string safe;
  for (std::size_t i = 0; i < server.size(); ++i) {
    const auto c = static_cast<uint8_t>(server[i]);
    // A lead byte with a valid second byte is copied as a pair and the extra ++i skips the second.
    // A lead byte at the very end of the name has no partner and becomes '_'.
    if (c >= 0x81 && c != 0xFF && i + 1 < server.size() && static_cast<uint8_t>(server[i + 1]) >= 0x40) {
      safe += server.substr(i, 2);
      ++i;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-') {
      safe += static_cast<char>(c);
    } else {
      safe += '_';
    }
  }
  // For example month 3, day 7, server "A.b" and battle 12 give "3-7-A_b-12".
  return IntToStr(month) + "-" + IntToStr(day) + "-" + safe + "-" + IntToStr(battleId);
}

// ---- key down ----

void RouteKeyDown(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift) {
  // Keys are dropped without a stage controller or during a transfer. The code below and GlobalKey
  // rely on this test and use zu_StageCtrl without another.
  if (!zu_StageCtrl || zu_StageCtrl->transferInProgress)
    return;
  if (zu_StageCtrl->currentStage == stNews) {
    zu_StageCtrl->LeaveStage();
    return;
  }
  // Whichever key is pressed closes the open map and is used up by that, so it cannot also trigger
  // a hot key. The maze map view below works the same way.
  if (mh.WorldMapOpen) {
    mh.WorldMapOpen = 0;
    if (Dul_MapForm)
      mh.QueueHide(Dul_MapForm.get());
    return;
  }
  if (mh.ShowMapOpen) {
    mh.ShowMapOpen = 0;
    if (Tzu_GrBasic *view = GuiHooks().showMapView ? GuiHooks().showMapView() : nullptr)
      mh.QueueHide(view);
    return;
  }
  // The shown ship control panel hears every key first while no modal window
  // is open and no mini-game runs. Its command keys end there (the hidden
  // control bar's F keys would run too), and so does every key while the
  // panel itself holds the focus.
  if (!mh.ModalActive && SceneKind() != 3) {
    const auto &panelKey = GuiHooks().shipPanelKey;
    if (panelKey && panelKey(mh.Focus, key, shift))
      return;
  }
  if (const auto &hotkey = GuiHooks().assistantHotkey; hotkey && hotkey(key, static_cast<uint8_t>(shift & 7)))
    return;
  // Runs before the modal test, so a hot key that must not work over a modal window has to check
  // ModalActive itself, as Alt+J and Ctrl+1 to Ctrl+5 do.
  if (GlobalKey(mh, key, shift))
    return;
  if (RO_Handle)
    RO_Handle->KeyDown(key);
  // In scene kind 10 the light preview gets the key too.
  if (SceneKind() == 10 && GuiHooks().previewKey)
    GuiHooks().previewKey(key, shift);
  if (mh.ModalActive) {
    // While a command cursor other than kind 3 is active over a modal window, typing goes to the
    // chat line. Otherwise the focused widget hears the key if it belongs to the modal window, and
    // nothing below runs.
    if (zu_Cursor && zu_Cursor->CommandMode && zu_Cursor->CommandKind != 3 && ChatLine()) {
      FocusChatLine();
      ChatLine()->KeyDown(key, shift);
    } else if (mh.Focus && mh.ModalForm && mh.ModalForm->Contains(mh.Focus)) {
      mh.Focus->KeyDown(key, shift);
    }
    return;
  }
  const int32_t kind = SceneKind();
  if (kind == 3) {
    // The mini-game gets the key.
    zu_SceneCtrl->KeyDown(key, shift);
    if (key == VK_DELETE)
      ClearChatDisplay();
    return;
  }
  // The battle does not use the key up: it goes on to the focused widget and the chat handling
  // below.
  if (kind == 2 && InBattle() && RO)
    // The second argument is 1 for Shift+A.
    RO->OnKeyDown(key, key == 'A' && (shift & ssShift) ? 1 : 0);
  if (key == VK_CONTROL && HasScene() && zu_ControlForm)
    zu_ControlForm->ctrlHeld = 1;
  // A focused text field takes the key before the paging, scrolling and Delete branches, so arrows
  // and Delete edit the text there.
  if (mh.Focus && mh.Focus->AcceptsText()) {
    mh.Focus->KeyDown(key, shift);
    return;
  }
  if ((shift & ssCtrl) && (key == VK_PRIOR || key == VK_NEXT || IsArrow(key))) {
    if (ControlBarVisible()) {
      Tzu_ControlForm &bar = *zu_ControlForm;
      switch (key) {
      case VK_UP:
        bar.PreviousCommandPage();
        break;
      case VK_DOWN:
        bar.NextCommandPage();
        break;
      // The four shortcut-page keys share this branch because each must also reset the cursor's
      // ShortcutSlot. Up and Down change the command page and leave that slot alone.
      default:
        if (key == VK_LEFT)
          bar.PreviousShortcutPage();
        else if (key == VK_RIGHT)
          bar.NextShortcutPage();
        else if (key == VK_PRIOR)
          bar.FirstShortcutPage();
        else
          bar.LastShortcutPage();
        if (zu_Cursor)
          zu_Cursor->ShortcutSlot = 255;
        break;
      }
    }
    // The combination ends here even when the control bar is hidden, so a Ctrl+arrow does not go
    // on to scroll the map.
    return;
  }
  if (kind == 5 && IsArrow(key)) {
    // The cabin stock bar pages and steps its entries.
    if (GuiHooks().shipyardArrowKey)
      GuiHooks().shipyardArrowKey(key);
    return;
  }
  if (kind == 12 && IsArrow(key) && GuiHooks().seaZoneEditKey && GuiHooks().seaZoneEditKey(key))
    return;
  // The layout modes of the building layers scroll their own view.
  if ((kind == 7 || kind == 9) && IsArrow(key) && GuiHooks().buildingEditKey && GuiHooks().buildingEditKey(key))
    return;
  if (IsArrow(key)) {
    // A busy value from 1 to 499 blocks the scroll keys; 0 and values from 500 up let them
    // through.
    if (zu_Role && zu_Role->busy >= 1 && zu_Role->busy <= 499)
      return;
    if (zu_MapCtrl) {
      static constexpr uint8_t kScroll[4] = {4, 3, 2, 1}; // Left, Up, Right, Down
      const bool scrolls = zu_GameSet && zu_GameSet->arrowKeysScroll;
      // The arrow codes run from 37 to 40, so Up (38) reads kScroll[1], which is 3. The direction
      // stays set until RouteKeyUp clears it.
      zu_MapCtrl->KeyScrollDirection = scrolls ? kScroll[key - VK_LEFT] : 0;
    }
    return;
  }
  if (key == VK_DELETE) {
    ClearChatDisplay();
    return;
  }
  // The key itself is not forwarded. Moving the focus now lets the character that follows the key
  // press reach the chat line through RouteKeyPress.
  if (zu_ControlForm && !(mh.Focus && mh.Focus->AcceptsText()) && !(shift & ssCtrl) && kind != 5 && ControlBarVisible())
    FocusChatLine();
}

// Tests the hot keys in a fixed order. Several branches act and still fall through, and the final
// false then lets RouteKeyDown carry on with the same key.
bool GlobalKey(Tzu_MenuHandler &mh, uint16_t key, TShiftState shift) {
  const bool alt = shift & ssAlt;
  const bool ctrl = shift & ssCtrl;
  Tzu_Cursor *cursor = zu_Cursor.get();
  if (key == VK_ESCAPE) {
    if (InWorld() && zu_ControlForm) {
      // (In a hero battle Escape reaches the hero screen through the battle's
      // key handler, which leaves its learning mode.)
      ToggleSysButtonsSlide();
      zu_ControlForm->ToggleLayout();
    }
    return true;
  }
  if (key == VK_F4 && alt)
    zu_StageCtrl->altF4Mark = true; // and on: F4 presses its tag button too
  if (key == VK_SPACE && alt) {
    if (zu_NoteForm) {
      zu_NoteForm->CycleMode();
    }
    return true;
  }
  if (key == 'M' && ctrl && !InBattle()) {
    // Integer division matches scenes 9500 to 9599, where the map is refused with a chat line.
    if (HasScene() && zu_SceneCtrl->SceneNo / 100 == 95) {
      KeysSystemLine("农场内无法使用地图");
    } else {
      // The flag makes RouteKeyDown treat the next key press as the one that closes the map.
      mh.WorldMapOpen = 1;
      if (Dul_MapForm)
        Dul_MapForm->Open();
      if (zu_MsgSender && zu_Commute)
        zu_MsgSender->SendMapWindowOpened();
    }
    return true;
  }
  if (key == 'P' && alt && HasScene()) {
    Screenshot();
    return true;
  }
  if (key == 'J' && alt && HasScene()) {
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    const bool pickArmed = cursor && cursor->PickArmed;
    const bool busy = zu_Role && zu_Role->busy != 0;
    // The leap needs an ordinary scene (kind 0) and a character that is not in battle, mounted,
    // aboard or busy, with no modal window and no armed pick. If one of these fails, the key is
    // still used up, without a message.
    if (SceneKind() == 0 && !InBattle() && own && !own->Horse && !(own->Aboard != 0) && !busy && !mh.ModalActive &&
        !pickArmed) {
      // Either of the two worn items replaces the requirement of 5 Neili.
      if (OwnWornItemId(3) == 45307 || OwnWornItemId(9) == 26099 || (zu_Role && zu_Role->Neili >= 5)) {
        // LeapMode stays armed for the next walk click, where WalkClick calls LeapToClick instead
        // of WalkToClick16.
        zu_ManManager->LeapMode = 1;
        FocusChatLine();
      } else {
        KeysSystemLine("内力不足");
      }
    }
    return true;
  }
  if (key == 'T' && alt && GameMasterFlag && HasScene()) {
    RepeatGmJump();
    return true;
  }
  if (key == 'Z' && alt && IsListedGm())
    RepeatGmCommand(mh);
  // RouteKeyUp reverses this, turning shape 2 back into 10 when Ctrl is released.
  if (key == VK_CONTROL && cursor && cursor->Shape == 10) {
    cursor->SetShape(2);
    return true;
  }
  // The Alt and Ctrl skill keys must come before the plain F1 to F8 branch, which ignores the
  // modifiers and would press a command button instead.
  if (key >= VK_F1 && key <= VK_F12 && alt && InBattle()) {
    if (RO)
      RO->UseSkillHotkey(key);
    return true;
  }
  if (key >= VK_F1 && key <= VK_F12 && ctrl && InBattle()) {
    if (RO)
      RO->ChooseSkillByKey(key);
    return true;
  }
  if (key >= VK_F1 && key <= VK_F8 && zu_ControlForm) {
    const std::size_t n = key - VK_F1;
    Tzu_TagButton *button = zu_ControlForm->CommandButtons[n];
    const int32_t tag = button ? button->CommandId : -1;
    // Buttons with tags 1010 and 2024 skip this condition. The others need a cursor without an
    // armed pick or command mode, a shape other than 22, no modal window and a visible control
    // bar.
    const bool free = cursor && !cursor->PickArmed && !cursor->CommandMode && !mh.ModalActive && cursor->Shape != 22 &&
                      ControlBarVisible();
    if (button && (tag == 1010 || tag == 2024 || free))
      button->LeftDown(0, 0, 0);
    return true;
  }
  if (key == VK_F9) {
    if (IsListedGm()) {
      if (Form1) {
        Form1->gmRepeatEnabled = 0;
        Form1->gmRepeatState = 0;
      }
      OpenGmCommandWindow();
      return true;
    }
    // Game masters outside that set toggle the battle test switch, which the
    // battle message handler consults for them; the key goes on.
    if (GameMasterFlag && Form1)
      Form1->battleTestSwitch = Form1->battleTestSwitch ? 0 : 1;
  }
  if (key == VK_F10) {
    if (IsListedGm() && HasScene() && zu_TextInputForm)
      zu_TextInputForm->AskText("场景号码-X-Y", [](bool ok, const std::string &text) {
        if (zu_SceneCtrl)
          zu_SceneCtrl->JumpToScene(ok, text);
      });
    return true;
  }
  if (key == VK_F11) {
    if (IsListedGm() && HasScene() && zu_TextInputForm)
      zu_TextInputForm->AskText("EvtNO:", [](bool ok, const std::string &text) {
        if (ok && GuiHooks().runMapEvent)
          GuiHooks().runMapEvent(text);
      });
    // In battle F11 is not used up, so the battle's own key handler can still receive it.
    if (!InBattle())
      return true;
  }
  if (key == VK_F12) {
    if (InWorld() && GuiHooks().helperWindowKey)
      GuiHooks().helperWindowKey();
    return true;
  }
  // Alt with a digit acts like a right press on that shortcut slot: '1' is slot 0 and '8' is slot
  // 7.
  if (key >= '1' && key <= '8' && alt) {
    if (InWorld() && ControlBarVisible()) {
      if (Tzu_GrBasic *slot = zu_ControlForm->ShortcutSlots[static_cast<std::size_t>(key - '1')])
        slot->RightDown(0, mh.MouseX, mh.MouseY);
    }
    return true;
  }
  if (key >= '1' && key <= '5' && ctrl && !InBattle() && !mh.ModalActive) {
    // Edge button n of the right-hand column is pressed unless self-practice
    // runs.
    if (InWorld() && !Rav_DrillWugon)
      if (Tzu_SysButton *b = zu_SysButtons[static_cast<std::size_t>(key - '1')])
        b->Click();
    return true;
  }
  if (key == VK_END && IsListedGm() && !InBattle() && zu_TextInputForm) {
    zu_TextInputForm->AskText("总坛场景-秒数", SetHeadquartersWatch);
  }
  if (key == VK_HOME && IsListedGm() && !InBattle()) {
    // A scene outside 9601 to 9613 falls back to 9602, so an unset 0 becomes 9602 while 9613 is
    // kept. The seconds likewise fall back to 300 when zero or negative.
    if (mh.GmTestScene < 9601 || mh.GmTestScene > 9613)
      mh.GmTestScene = 9602;
    if (mh.GmTestSeconds <= 0)
      mh.GmTestSeconds = 300;
    if (zu_MsgSender)
      zu_MsgSender->SendTestScene149();
    // The test battle is awaited like any requested battle: world clicks
    // wait until it starts or the request times out.
    if (zu_SceneCtrl) {
      // WalkClick ignores walk clicks while BattlePending is set; the request time is the starting
      // point for the timeout.
      zu_SceneCtrl->BattlePending = 1;
      zu_SceneCtrl->BattleRequestTime = zu_NowTime;
    }
  }
  return false;
}

// Rebuilds the request from the Gm fields kept in the menu handler. Most codes send 's', a 32-bit
// value, a command byte and any extra data, all little-endian; codes 10, 17 and 19 act directly
// and return before the queueing at the end.
void RepeatGmCommand(Tzu_MenuHandler &mh) {
  std::string r = "s";
  const bool narrow = IsListedGm(); // the id set of commands 12 and 13
  switch (mh.GmCode) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 6:
  case 7:
  case 11:
  case 15:
  case 20:
    PutU32LE(r, static_cast<uint32_t>(mh.GmValue));
    PutU8(r, mh.GmCode);
    break;
  case 5:
    // With GmValue 1000 and GmValue16 3 the bytes after 's' are E8 03 00 00, 05, 03 00, 01.
    PutU32LE(r, static_cast<uint32_t>(mh.GmValue));
    PutU8(r, 5);
    PutU16LE(r, static_cast<uint16_t>(mh.GmValue16));
    PutU8(r, 1);
    break;
  case 8:
  case 13:
    // Codes 12 and 13 end silently for anyone who is not a listed game master; code 8 shares this
    // layout without the test.
    if (mh.GmCode == 13 && !narrow)
      return;
    PutU32LE(r, static_cast<uint32_t>(mh.GmValue));
    PutU8(r, mh.GmCode);
    r += mh.GmText;
    break;
  case 9:
    // Code 9 sends the fixed value 8 in place of GmValue. Codes 14 and 16 also use constants, 0
    // and 15.
    PutU32LE(r, 8);
    PutU8(r, 9);
    break;
  case 12:
    if (!narrow)
      return;
    PutU32LE(r, static_cast<uint32_t>(mh.GmValue));
    PutU8(r, 12);
    PutU16LE(r, static_cast<uint16_t>(mh.GmValue16));
    PutU8(r, mh.GmByte);
    break;
  case 14:
    PutU32LE(r, 0);
    PutU8(r, 14);
    r += mh.GmText;
    break;
  case 16:
    PutU32LE(r, 15);
    PutU8(r, 16);
    break;
  case 18:
  case 21:
    PutU32LE(r, static_cast<uint32_t>(mh.GmValue));
    // The command byte is one less than the menu code: 18 goes out as 17 and 21 as 20. The chat
    // line below still takes its name from the unshifted code.
    PutU8(r, static_cast<uint8_t>(mh.GmCode - 1));
    break;
  case 10:
    KeysSystemLine(std::string("使用了GM 特异功能 ") + kGmCommandNames[10], 2);
    if (zu_MsgSender)
      zu_MsgSender->SendGmItemCommand(mh.GmValue, 10, static_cast<int32_t>(mh.GmValue16));
    return;
  case 17: {
    // Watching a battle: the game master joins the target's battle.
    KeysSystemLine(std::string("使用了GM 特异功能 ") + kGmCommandNames[17], 2);
    if (!zu_SceneCtrl || !RO || !zu_MsgSender)
      return;
    // The calls below work on a copy, so neither can change the stored GmValue through its
    // argument and the command can be repeated.
    int32_t target = mh.GmValue;
    zu_SceneCtrl->PrepareFieldBattle(target, 1, 6, 2, 1, 0);
    RO->SendBattleRequest(target, 0, 0);
    return;
  }
  case 19:
    // The display switches of the game-master window's own command 19.
    KeysSystemLine(std::string("使用了GM 特异功能 ") + kGmCommandNames[19], 2);
    if (GuiHooks().toggleGmDisplaySwitches)
      GuiHooks().toggleGmDisplaySwitches();
    return;
  default:
    return;
  }
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
  KeysSystemLine(std::string("使用了GM 特异功能 ") + kGmCommandNames[mh.GmCode], 2);
}

// ---- screenshot ----

void LookUpServerName(const std::string &address, std::string &result) {
  std::string text;
  if (!ReadWholeFile(DataRoot + "server.ini", text))
    return;
  for (const std::string &line : SplitLines(text)) {
    const std::size_t star = line.find('*');
    if (star == std::string::npos)
      continue;
    const std::size_t next = line.find('*', star + 1);
    // Without a second '*' the field runs to the end of the line. For "Alpha*gate*x" the stars are
    // at 5 and 10, so the field is the 4 characters "gate" and the result is "Alpha".
    const std::string second = line.substr(star + 1, next == std::string::npos ? std::string::npos : next - star - 1);
    if (second == address) {
      result = line.substr(0, star);
      return;
    }
  }
}

// Copies the drawing surface, stamps the time and server address on the copy and writes it as a
// bitmap. It gives up quietly when there is no surface, no folder or no free number.
void Screenshot() {
  TDirectDrawSurface *source = GuiTarget();
  if (!source || source->Width() <= 0)
    return;
  // A listed game master recording a battle of kind 6 keeps its pictures in
  // a folder of their own, named by the date, the server and the battle.
  std::string prefix = DataRoot + "bmp";
  if (GameMasterFlag && InBattle() && RO && RO->WarKind == 6 && IsListedGm()) {
    std::string server;
    if (zu_Commute && zu_Commute->useSecondSocket)
      server = "WCG_PKServer";
    else if (zu_StageCtrl)
      LookUpServerName(zu_StageCtrl->gatewayAddress, server);
    const DateParts today = DecodeDate(Now());
    const std::string folder = ScreenshotFolderName(today.month, today.day, server, RO->BattleId);
    if (!ForceDirectories(DataRoot + folder))
      return;
    // The folder name is repeated as the file prefix, giving for example
    // 3-7-S1-12\3-7-S1-12_10001.bmp.
    prefix = DataRoot + folder + "\\" + folder + "_";
  }
  std::string file;
  // Takes the lowest unused number from 10001 to 99998, so a deleted picture's number is filled
  // again. If all are taken, file stays empty and nothing is saved.
  for (int32_t n = 10001; n < 99999; ++n) {
    std::string candidate = prefix + IntToStr(n) + ".bmp";
    if (!FileExists(candidate)) {
      file = std::move(candidate);
      break;
    }
  }
  if (file.empty())
    return;
  // The stamps go on this copy, which keeps them off the surface the game is drawing.
  TDirectDrawSurface shot(source->Width(), source->Height());
  shot.Draw(0, 0, *source, false);
  std::string address = zu_StageCtrl ? zu_StageCtrl->gatewayAddress : std::string();
  if (zu_Commute && zu_Commute->useSecondSocket)
    address = "WCG_PKServer";
  TDirectDrawSurface *back = TDXDraw::Current() ? TDXDraw::Current()->Surface() : nullptr;
  SetGuiTarget(&shot);
  GuiCanvas().DrawText(kFontSmall, 0, 0, 0, 0x001F, 0, 800, 16, DateTimeToDisplayText(Now()), true);
  GuiCanvas().DrawText(kFontSmall, 0, 16, 0, 0x001F, 0, 800, 16, address, true);
  // The target must be put back before the function returns, because shot is a local surface and
  // later drawing would otherwise go to a destroyed object.
  SetGuiTarget(source == back ? nullptr : source);
  // The photo record first; whatever becomes of it, the picture is saved.
  TakeScenePhoto(file, RO ? 2 : 1, Now());
  WriteWholeFile(file, BitmapFile(shot));
}

// ---- key up and typed characters ----

void RouteKeyUp(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift) {
  // Unlike RouteKeyDown, this does not stop during a transfer, so a key released then still clears
  // its held state.
  if (!zu_StageCtrl)
    return;
  if (key == VK_CONTROL) {
    if (HasScene() && zu_ControlForm)
      zu_ControlForm->ctrlHeld = 0;
    if (zu_Cursor && zu_Cursor->Shape == 2)
      zu_Cursor->SetShape(10);
  }
  // Done before the modal test, as is the Ctrl handling above, so a window opened while the key is
  // held cannot leave the map scrolling.
  if (IsArrow(key) && zu_MapCtrl)
    zu_MapCtrl->KeyScrollDirection = 0;
  if (mh.ModalActive) {
    if (mh.Focus && mh.ModalForm && mh.ModalForm->Contains(mh.Focus))
      mh.Focus->KeyUp(key, shift);
    return;
  }
  // Outside a modal window the release is shared: the focused widget gets it first, then a running
  // mini-game or battle as well.
  if (mh.Focus)
    mh.Focus->KeyUp(key, shift);
  if (SceneKind() == 3 && zu_SceneCtrl)
    zu_SceneCtrl->KeyUp(key, shift);
  if (SceneKind() == 2 && InBattle() && RO)
    RO->OnKeyUp(key);
}

void RouteKeyPress(Tzu_MenuHandler &mh, uint8_t c) {
  if (!zu_StageCtrl)
    return;
  // Typed characters go just to a focused widget that accepts text; without one they are dropped.
  if (mh.Focus && mh.Focus->AcceptsText())
    mh.Focus->KeyPress(c);
}

} // namespace zu
