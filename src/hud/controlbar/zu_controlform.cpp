/*
 * Builds the control bar and its child widgets, and keeps them in step with the settings and the
 * own role. Command buttons mirror a page of ids in zu_GameSet, and an edit is written there at
 * once. Item slots mirror the role's slots, so turning their page means storing the old page,
 * changing the number and loading the new one. Chat input passes through a ring of remembered
 * lines and a channel with its whisper target. Three layout values, for vitals, rows and chat
 * view, can be folded away for a screen game and brought back afterwards.
 */
#include "hud/controlbar/zu_controlform.h"

#include <algorithm>

#include "base/clock.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "hud/hud_items.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

namespace {

// Pages are counted from 1, so the settings' command array is read at page - 1.
constexpr int32_t kCommandPages = 9;
constexpr uint16_t kShortcutPages = Tzu_GameSet::kShortcutSlotPages;
// The second message window's top when it is not there to ask.
constexpr int32_t kSecondWindowTop = 492;

// Places a child at bar coordinates (negative y allowed).
void PlaceOnBar(Tzu_GrBasic *w, int32_t x, int32_t y) {
  if (w)
    w->SetBounds(x, y, w->Width, w->Height);
}

Tzu_Button *MakeBarButton(Tzu_ControlForm *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

int32_t Pic(const std::string &name) { return GuiCanvas().PictureIndex(name); }

// The clamp keeps page - 1 inside the array even when the settings hold 0 or 12. It corrects only
// the returned value; the stored one stays as it is.
uint16_t CurrentCommandPage() { return zu_GameSet ? std::clamp<uint16_t>(zu_GameSet->currentPage, 1, 9) : 1; }

// The shortcut page shown: the own character's page in the settings.
uint16_t CurrentShortcutPage() {
  return zu_GameSet ? std::clamp<uint16_t>(zu_GameSet->shortcutSlotPage, 1, kShortcutPages) : 1;
}

void SetShortcutPage(int32_t page) {
  if (zu_GameSet)
    zu_GameSet->shortcutSlotPage = static_cast<uint16_t>(page);
}

// True when any of the eight records of a shortcut page names an item.
bool ShortcutPageUsed(int32_t page) {
  if (!zu_GameSet)
    return false;
  // This array is indexed by the page number itself, unlike shortcutPages, which takes page - 1.
  for (const TShortcutSlot &slot : zu_GameSet->shortcutSlotPages[page])
    if (slot.ItemId != 0)
      return true;
  return false;
}

} // namespace

bool IsPrisonMap(int32_t map) {
  static constexpr int32_t kMaps[] = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                      3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  return std::find(std::begin(kMaps), std::end(kMaps), map) != std::end(kMaps);
}

Tzu_ControlForm::Tzu_ControlForm() {
  // Children are placed relative to this top edge of 600, so a child at y -105 stands at 495,
  // above the bar.
  SetBounds(0, 600, 800, 170);
  ChannelArrowButton = MakeBarButton(this, 164, -20, 18, 18, "yu026");
  ChannelArrowButton->OnClick = [this] { OpenChannelPopup(); };
  CommandPageUpButton = MakeBarButton(this, 528, -105, 17, 18, "yu024");
  CommandPageUpButton->OnClick = [this] { PreviousCommandPage(); };
  CommandPageDownButton = MakeBarButton(this, 528, -85, 17, 18, "yu025");
  CommandPageDownButton->OnClick = [this] { NextCommandPage(); };
  ShortcutBackButton = MakeBarButton(this, 530, -60, 13, 11, "yu027");
  ShortcutBackButton->OnClick = [this] { PreviousShortcutPage(); };
  ShortcutForwardButton = MakeBarButton(this, 530, -38, 13, 11, "yu028");
  ShortcutForwardButton->OnClick = [this] { NextShortcutPage(); };
  LastSendTime = zu_NowTime;

  Pictures.fullPanel = Pic("yu009");
  Pictures.panelTop = Pic("yu010");
  Pictures.compactPanel = Pictures.panelTop;
  // The seven names run from yu041 to yu047.
  for (int32_t i = 0; i < 7; ++i)
    Pictures.statusIcons[static_cast<std::size_t>(i)] = Pic("yu0" + std::to_string(41 + i));
  Pictures.fullFrame = Pic("yu022");
  Pictures.compactFrame = Pic("yu023");
  Pictures.fullBars = {Pic("yu016"), Pic("yu017"), Pic("yu014"), Pic("yu015")};
  Pictures.compactBars = {Pic("yu020"), Pic("yu021"), Pic("yu018"), Pic("yu019")};
  char name[8];
  // The precision pads the number to three digits, so 48 becomes yu048; five characters and the
  // terminator fit the eight bytes.
  std::snprintf(name, sizeof name, "yu%.3d", 48);
  Pictures.qiCondition23 = Pic(name);
  std::snprintf(name, sizeof name, "yu%.3d", 55);
  Pictures.qiCondition27 = Pic(name);
  Pictures.rowsTop = Pic("yu002");
  Pictures.rowsMiddle = Pic("yu003");
  Pictures.rowsBottom = Pic("yu001");
  Pictures.clock = Pic("yu008");

  VitalsToggleButton = MakeBarButton(this, 20, -166, 19, 19, "yu011");
  VitalsToggleButton->OnClick = [this] { ToggleCompactVitals(); };
  RowsToggleButton = MakeBarButton(this, 344, -139, 21, 31, "yu004");
  RowsToggleButton->OnClick = [this] { ToggleSlotRows(); };
  ViewCycleButton = MakeBarButton(this, 761, -57, 19, 19, "yu007");
  ViewCycleButton->OnClick = [this] { CycleChatView(); };
  BirdModeButton = MakeBarButton(this, 743, -52, 18, 19, "yu006");
  BirdModeButton->OnClick = [this] { ToggleBirdMode(); };

  ChatEditor = new Tzu_Editor(this);
  ChatEditor->SetBounds(259, -20, 277, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->SetFontColor(0xFFFF);
  ChatEditor->OnEnter = [this](uint16_t &, TShiftState) { SendChatLine(); };
  ChatEditor->OnPageUp = [this](uint16_t &, TShiftState) { RecallPreviousLine(); };
  ChatEditor->OnPageDown = [this](uint16_t &, TShiftState) { RecallNextLine(); };

  Bird = new Tzu_BirdButton(this);
  ChannelButton = new Tzu_DlgButton(this);
  ChannelButton->ChatEditor = ChatEditor;
  ChannelButton->OnClick = [this] { ChannelButton->Click(); };

  for (int32_t i = 0; i < 8; ++i) {
    auto *b = new Tzu_TagButton(this);
    // A step of 42 with a width of 36 leaves gaps of 6 pixels. The eighth button spans 484 to 520
    // and so ends before the page arrows at 528.
    b->SetBounds(190 + 42 * i, -102, 36, 36);
    // The ID is also the button's index within a settings page; CommandButtonDropped relies on it
    // to find the entry to write.
    b->ID = i;
    b->OnTagClick = [](int32_t id) {
      // Nothing while the fish-arena lobby or its table menu is shown.
      if (HudWindowShown("fish arena"))
        return;
      if (zu_CommandForm)
        zu_CommandForm->RunCommand(id);
    };
    b->OnDrop = [this](Tzu_TagButton *button, TObject *target) { CommandButtonDropped(button, target); };
    CommandButtons[static_cast<std::size_t>(i)] = b;
  }
  for (int32_t i = 0; i < 8; ++i) {
    auto *slot = new Tzu_ShortCutImage(this);
    slot->SetBounds(190 + 42 * i, -62, 36, 36);
    slot->ID = i;
    slot->Visible = true;
    slot->Enabled = true;
    slot->SetEmpty(true);
    // The lambda captures the slot with its own type, because the callback's parameter is only a
    // Tzu_Image.
    slot->OnDrop = [this, slot](Tzu_Image *, TObject *target) { ShortcutSlotDropped(slot, target); };
    ShortcutSlots[static_cast<std::size_t>(i)] = slot;
  }
  // This has to follow the loops above, since LoadCommandPage calls through the CommandButtons
  // pointers without testing them.
  LoadCommandPage();
  PlaceChatViewButtons();
}

Tzu_ControlForm::~Tzu_ControlForm() = default;

bool Tzu_ControlForm::OwnsButton(const Tzu_GrBasic *w) const {
  if (!w)
    return false;
  // Only the channel button and the two rows count; the page arrows, the toggles and the chat
  // editor give false.
  return w == ChannelButton || std::find(CommandButtons.begin(), CommandButtons.end(), w) != CommandButtons.end() ||
         std::find(ShortcutSlots.begin(), ShortcutSlots.end(), w) != ShortcutSlots.end();
}

int32_t Tzu_ControlForm::Channel() const { return ChannelButton ? ChannelButton->Channel : chNearby; }

void Tzu_ControlForm::SelectChannel(int32_t channel) {
  ChannelButton->SetChannel(channel);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
  // Outside cross-server mode a whisper needs a partner first, so the talker form is called after
  // the editor was given the focus and has the last word on it.
  if (channel == chWhisper && !CrossServerMode() && zu_SelectTalkerForm)
    zu_SelectTalkerForm->ClearAndFocus();
}

// Unlike SelectChannel, this turns values from chService upwards into chWorld and does not open
// the choice of a whisper partner, which callers have already settled.
void Tzu_ControlForm::SwitchChannel(int32_t channel) {
  if (channel >= chService)
    channel = chWorld;
  ChannelButton->SetChannel(channel);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

// An unknown id fails without any message, while the lookup by name below tells the player that
// the name is not in the game.
bool NoteWhisperTarget(int32_t roleId) {
  std::string name;
  if (!KnownPlayerName(roleId, name))
    return false;
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine("交谈对象设为 " + name, 3, -1, 1);
  return true;
}

// roleId is filled by the lookup, so callers take it over only when the result is true.
bool NoteTalkTargetByName(const std::string &name, int32_t lineKind, int32_t &roleId) {
  if (!KnownPlayerId(name, roleId)) {
    SystemNote(name + " 不在游戏中");
    return false;
  }
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine("交谈对象设为 " + name, lineKind, -1, 1);
  return true;
}

bool NoteWhisperTargetByName(const std::string &name, int32_t &roleId) { return NoteTalkTargetByName(name, 2, roleId); }

// With the ship panel shown, the request goes there and the bar's own target and channel stay
// unchanged. Otherwise the target is replaced only once its name is known, so a failed lookup
// keeps the previous partner. In cross-server mode a hero battle map still uses the plain whisper
// channel; other scenes use the cross-server one with its own caption.
void Tzu_ControlForm::SetWhisperTarget(int32_t roleId) {
  // The shown ship control panel speaks for the bar.
  if (HudWindowShown("ship panel")) {
    TalkToRoleInHudWindow("ship panel", roleId);
    return;
  }
  if (!NoteWhisperTarget(roleId))
    return;
  WhisperTarget = roleId;
  if (CrossServerMode()) {
    if (IsHeroBattleMap(OwnSceneNumber())) {
      SwitchChannel(chWhisper);
    } else {
      SwitchChannel(chCrossWhisper);
      ChannelButton->SetCaption(CrossChannelCaption(chCrossWhisper));
    }
  } else {
    SwitchChannel(chWhisper);
  }
}

// A cancelled prompt or an unknown name leaves both the target and the channel as they were.
// Unlike the version by id, this one does not look at cross-server mode.
void Tzu_ControlForm::SetWhisperTargetByName(bool confirmed, const std::string &name) {
  if (!confirmed)
    return;
  int32_t id = 0;
  if (!NoteTalkTargetByName(name, 2, id))
    return;
  WhisperTarget = id;
  SwitchChannel(chWhisper);
}

void Tzu_ControlForm::OpenChannelPopup() {
  if (zu_ChannelPop)
    zu_ChannelPop->PopupAt(zu_ChannelPop->Left, zu_ChannelPop->Top);
}

void Tzu_ControlForm::RecallPreviousLine() {
  // The history is a ring of 20 entries, 0 to 19. With the index at 3, going back shows entries 2,
  // 1 and 0 and then 19. Recalling moves the same index that StoreHistory writes at.
  HistoryIndex = HistoryIndex == 0 ? 19 : HistoryIndex - 1;
  ChatEditor->SetText(History[static_cast<std::size_t>(HistoryIndex)]);
}

void Tzu_ControlForm::RecallNextLine() {
  HistoryIndex = HistoryIndex == 19 ? 0 : HistoryIndex + 1;
  ChatEditor->SetText(History[static_cast<std::size_t>(HistoryIndex)]);
}

void Tzu_ControlForm::StoreHistory(const std::string &text) {
  // The line goes to wherever browsing left the index: after recalling entry 5, the next stored
  // line replaces entry 5 and the index moves to 6.
  History[static_cast<std::size_t>(HistoryIndex)] = text;
  HistoryIndex = HistoryIndex == 19 ? 0 : HistoryIndex + 1;
}

// ---- command pages ----

void Tzu_ControlForm::LoadCommandPage() {
  const uint16_t page = CurrentCommandPage();
  for (std::size_t i = 0; i < 8; ++i) {
    // Without settings each button receives -1, which empties and disables it.
    const int32_t id = zu_GameSet ? zu_GameSet->shortcutPages[page - 1u][i] : -1;
    CommandButtons[i]->SetCommand(id);
  }
}

// Command pages stop at 1 and 9, whereas the item pages further down wrap around.
void Tzu_ControlForm::PreviousCommandPage() {
  if (zu_GameSet && zu_GameSet->currentPage > 1)
    --zu_GameSet->currentPage;
  LoadCommandPage();
}

void Tzu_ControlForm::NextCommandPage() {
  if (zu_GameSet && zu_GameSet->currentPage < kCommandPages)
    ++zu_GameSet->currentPage;
  LoadCommandPage();
}

void Tzu_ControlForm::AddCommandToPage(int32_t commandId) {
  if (!zu_GameSet)
    return;
  // Looks for the first free entry from the shown page up to page 9 and turns the bar along with
  // the search, so the player ends on the page that took the command. Earlier pages are not
  // searched. When no entry is free, nothing is stored and page 9 stays shown.
  for (int32_t page = CurrentCommandPage(); page <= kCommandPages; ++page) {
    // On the first pass this differs only when the stored page was out of range; the clamped
    // number is then written back.
    if (page != zu_GameSet->currentPage) {
      zu_GameSet->currentPage = static_cast<uint16_t>(page);
      LoadCommandPage();
    }
    auto &slots = zu_GameSet->shortcutPages[static_cast<std::size_t>(page - 1)];
    for (std::size_t i = 0; i < 8; ++i) {
      if (slots[i] == -1) {
        slots[i] = static_cast<int16_t>(commandId);
        CommandButtons[i]->SetCommand(commandId);
        return;
      }
    }
  }
}

void Tzu_ControlForm::CommandButtonDropped(Tzu_TagButton *button, TObject *target) {
  if (!button)
    return;
  const std::size_t from = static_cast<std::size_t>(std::clamp(button->ID, 0, 7));
  const uint16_t page = CurrentCommandPage();
  auto *widget = dynamic_cast<Tzu_GrBasic *>(target);
  if (!widget) {
    // Dropped outside every control: the button and its slot become empty.
    button->SetCommand(-1);
    if (zu_GameSet)
      zu_GameSet->shortcutPages[page - 1u][from] = -1;
    return;
  }
  // Only another button of this row accepts a command; a drop on a different widget or on the
  // button itself changes nothing.
  auto *other = dynamic_cast<Tzu_TagButton *>(widget);
  if (!other || other == button ||
      std::find(CommandButtons.begin(), CommandButtons.end(), other) == CommandButtons.end())
    return;
  // The two buttons exchange their commands, and so do their two slots of
  // the page, so that no command is lost when the page is loaded again.
  std::swap(button->CommandId, other->CommandId);
  std::swap(button->Picture, other->Picture);
  std::swap(button->Disabled, other->Disabled);
  if (zu_GameSet) {
    auto &slots = zu_GameSet->shortcutPages[page - 1u];
    const std::size_t to = static_cast<std::size_t>(std::clamp(other->ID, 0, 7));
    // The buttons have already swapped, so each writes its new id under its own index. If button 2
    // held 1005 and was dropped on button 6 holding 3001, entry 6 now gets 1005 and entry 2 gets
    // 3001.
    slots[to] = static_cast<int16_t>(other->CommandId);
    slots[from] = static_cast<int16_t>(button->CommandId);
  }
}

// ---- shortcut pages ----

void Tzu_ControlForm::StoreShortcutPage() {
  if (zu_Role)
    zu_Role->StoreShortcutPage();
}

void Tzu_ControlForm::LoadShortcutPage() {
  if (zu_Role)
    zu_Role->LoadShortcutPage();
  ShowShortcutSlots();
}

// Sets only the empty flags; the picture follows in each slot's Paint, which reads the role's slot
// itself. Without a role the slots count as empty.
void Tzu_ControlForm::ShowShortcutSlots() {
  for (std::size_t i = 0; i < ShortcutSlots.size(); ++i)
    if (ShortcutSlots[i])
      ShortcutSlots[i]->SetEmpty(!zu_Role || zu_Role->Shortcut[static_cast<long>(i)].ItemId == 0);
}

void Tzu_ControlForm::PreviousShortcutPage() {
  // Storing must come before the page number changes and loading after it, because neither role
  // call is told which page is meant.
  StoreShortcutPage();
  if (zu_GameSet)
    SetShortcutPage(CurrentShortcutPage() == 1 ? kShortcutPages : CurrentShortcutPage() - 1);
  LoadShortcutPage();
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
}

void Tzu_ControlForm::NextShortcutPage() {
  StoreShortcutPage();
  if (zu_GameSet)
    SetShortcutPage(CurrentShortcutPage() == kShortcutPages ? 1 : CurrentShortcutPage() + 1);
  LoadShortcutPage();
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
}

// Acts as a toggle: from another page it goes to page 1, and from page 1 to the lowest page with
// an item. If only pages 3 and 5 are used, repeated calls on page 1 alternate between 3 and 1. The
// shown page is stored first, so the search sees its current items.
void Tzu_ControlForm::FirstShortcutPage() {
  StoreShortcutPage();
  if (zu_GameSet)
    SetShortcutPage(CurrentShortcutPage() == 1 ? FindFilledShortcutPage(1) : 1);
  LoadShortcutPage();
}

// The mirror image of FirstShortcutPage: it goes to the last page, or from there to the highest
// used one. With 6 pages and items on 3 and 5, repeated calls alternate between 6 and 5.
void Tzu_ControlForm::LastShortcutPage() {
  StoreShortcutPage();
  if (zu_GameSet) {
    const int32_t last = zu_GameSet->ShortcutSlotPageCount();
    SetShortcutPage(CurrentShortcutPage() == last ? FindFilledShortcutPage(2) : last);
  }
  LoadShortcutPage();
}

// Direction 1 searches upwards and 2 downwards. Any other direction, or pages without a single
// item, gives page 1, so LastShortcutPage called on an empty last page can land on the first.
uint8_t Tzu_ControlForm::FindFilledShortcutPage(uint8_t direction) const {
  if (!zu_GameSet)
    return 1;
  const int32_t count = zu_GameSet->ShortcutSlotPageCount();
  if (direction == 1) {
    for (int32_t p = 1; p <= count; ++p)
      if (ShortcutPageUsed(p))
        return static_cast<uint8_t>(p);
  } else if (direction == 2) {
    for (int32_t p = count; p >= 1; --p)
      if (ShortcutPageUsed(p))
        return static_cast<uint8_t>(p);
  }
  return 1;
}

void Tzu_ControlForm::ShortcutCountEntered(bool ok, int32_t count) {
  if (!ok || count <= 0 || !zu_Role)
    return;
  // PromptItemId and PromptMaximum were noted when the slot's double click opened the prompt, so
  // the item asked about is the one removed even if the slot has changed since. Entering 50 with a
  // maximum of 3 removes 3.
  zu_Role->RemoveItemFromShortcutPages(PromptItemId, std::min(count, PromptMaximum));
  ShowShortcutSlots();
}

void Tzu_ControlForm::ShortcutSlotDropped(Tzu_ShortCutImage *slot, TObject *target) {
  if (!slot)
    return;
  if (FishArenaMenuShown())
    return;
  // A target that is no widget becomes null here. The campfire test therefore looks at target
  // itself and must come before the test for a null widget, which would treat such a target as
  // empty space and clear the slot without roasting.
  auto *widget = dynamic_cast<Tzu_GrBasic *>(target);
  if (auto *other = dynamic_cast<Tzu_ShortCutImage *>(widget); other && other != slot) {
    if (zu_Role && slot->ID >= 0 && slot->ID <= 7 && other->ID >= 0 && other->ID <= 7)
      zu_Role->SwapShortcutSlots(slot->ID, other->ID);
    // The role's slots are the real data; swapping the pictures and flags as well keeps the
    // widgets right until their next Paint.
    std::swap(slot->Picture, other->Picture);
    std::swap(slot->Empty, other->Empty);
    return;
  }
  // A campfire on the map roasts the item, and the slot is cleared.
  if (const std::optional<int32_t> fire = HudCampfireId(target); fire && zu_Role && slot->ID >= 0 && slot->ID <= 7) {
    // A copy, not a reference, so the three values passed on stay the same whatever happens to the
    // role's slot meanwhile.
    const TShortcutSlot s = zu_Role->Shortcut[slot->ID];
    RoastOnCampfire(*fire, s.ItemId, s.Value, s.Extra);
    zu_Role->ClearShortcutSlot(slot->ID);
    ShowShortcutSlots();
    return;
  }
  // A bag cell of the inventory window or empty space takes the item off.
  if (!widget || IsItemWindowBagCell(widget)) {
    if (zu_Role)
      zu_Role->ClearShortcutSlot(slot->ID);
    // Emptying the last slot may turn the page; the slots show what is there.
    ShowShortcutSlots();
  }
}

// ---- toggles ----

void Tzu_ControlForm::ToggleCompactVitals() {
  CompactVitals = CompactVitals ? 0 : 1;
  // The toggle button moves along with the panel's height: -58 when compact, -166 when full.
  PlaceOnBar(VitalsToggleButton, 20, CompactVitals ? -58 : -166);
}

// Does not change RowsHidden and leaves RowsToggleButton alone, so the rows can still be brought
// back while they are hidden.
void Tzu_ControlForm::ShowSlotRows(bool shown) {
  for (Tzu_TagButton *b : CommandButtons)
    b->SetVisible(shown);
  for (Tzu_ShortCutImage *s : ShortcutSlots)
    s->SetVisible(shown);
  for (Tzu_Button *b : {CommandPageUpButton, CommandPageDownButton, ShortcutBackButton, ShortcutForwardButton})
    b->SetVisible(shown);
}

void Tzu_ControlForm::SetVisible(bool visible) {
  // Hidden rows are hidden once more after the base call, so showing the whole bar does not bring
  // them back against RowsHidden.
  Tzu_Form::SetVisible(visible);
  if (visible && RowsHidden)
    ShowSlotRows(false);
}

void Tzu_ControlForm::ToggleSlotRows() {
  RowsHidden = RowsHidden ? 0 : 1;
  const bool shown = RowsHidden == 0;
  // While the bar itself is invisible only the flag and the button's place change; the row widgets
  // stay hidden.
  ShowSlotRows(shown && Visible);
  PlaceOnBar(RowsToggleButton, 344, shown ? -139 : -53);
}

void Tzu_ControlForm::FoldForScreenGame() {
  if (FoldedForGame)
    return;
  // The layout is saved before anything is folded, and the early return above keeps a second call
  // from overwriting it with the folded one. The order is vitals, rows, chat view, which the
  // indices 0 to 2 below depend on.
  LayoutBeforeGame = {CompactVitals, RowsHidden, ChatViewState};
  FoldedForGame = true;
  if (!CompactVitals)
    ToggleCompactVitals();
  if (!RowsHidden)
    ToggleSlotRows();
  // View 0 stands the second message window and the clock above the rows.
  if (ChatViewState == 0)
    CycleChatView();
}

void Tzu_ControlForm::UnfoldAfterScreenGame() {
  if (!FoldedForGame)
    return;
  FoldedForGame = false;
  if (CompactVitals != LayoutBeforeGame[0])
    ToggleCompactVitals();
  if (RowsHidden != LayoutBeforeGame[1])
    ToggleSlotRows();
  if (ChatViewState != LayoutBeforeGame[2]) {
    // CycleChatView adds one, so the state is first set one step before the wanted view: for view
    // 0 it becomes 2, for 1 it becomes 0, for 2 it becomes 1. Going through the cycle also updates
    // the second message window and the buttons' places.
    ChatViewState = static_cast<uint8_t>((LayoutBeforeGame[2] + 2) % 3);
    CycleChatView();
  }
}

// During a screen game only the saved layout is changed, so the screen stays folded and the new
// choice appears when UnfoldAfterScreenGame runs.
void Tzu_ControlForm::ToggleLayout() {
  if (FoldedForGame) {
    LayoutBeforeGame[0] = LayoutBeforeGame[0] ? 0 : 1;
    LayoutBeforeGame[1] = LayoutBeforeGame[1] ? 0 : 1;
    // The chat view goes from 0 to 1 and from 1 or 2 back to 0, as below.
    LayoutBeforeGame[2] = LayoutBeforeGame[2] == 0 ? 1 : 0;
    return;
  }
  ToggleCompactVitals();
  ToggleSlotRows();
  // Skipping ahead to 2 lets the cycle end at 0, so this switches between 0 and 1 and never stops
  // at 2.
  if (ChatViewState == 1)
    ChatViewState = 2;
  CycleChatView();
}

// Returns the player's own choice even while a game has folded the bar; reading the fields
// directly would then give the temporary layout.
std::array<uint8_t, 3> Tzu_ControlForm::OwnLayout() const {
  if (FoldedForGame)
    return LayoutBeforeGame;
  return {CompactVitals, RowsHidden, ChatViewState};
}

void Tzu_ControlForm::CycleChatView() {
  // The views run 0, 1, 2 and back to 0; the second message window is shown in view 0 only.
  ChatViewState = static_cast<uint8_t>((ChatViewState + 1) % 3);
  ShowNoteForm2(ChatViewState == 0);
  PlaceChatViewButtons();
}

void Tzu_ControlForm::PlaceChatViewButtons() {
  if (ChatViewState == 0) {
    const int32_t top = SecondWindowTop();
    // The bar's top of 600 and a distance of 57 make up the 657: a window top of 492 gives -165,
    // which is 435 on the screen and 57 above the window.
    PlaceOnBar(ViewCycleButton, 761, top - 657);
    PlaceOnBar(BirdModeButton, 743, top - 652);
  } else {
    PlaceOnBar(ViewCycleButton, 761, -57);
    PlaceOnBar(BirdModeButton, 743, -52);
  }
}

void Tzu_ControlForm::ClearBattleScores(int32_t map) {
  // Each of the two maps resets its own set of values: this one only the banner, 211200 only the
  // contest's. Other maps leave both untouched.
  if (map == 17133) {
    BannerText.clear();
    BannerSeconds = 0;
    return;
  }
  if (map != 211200)
    return;
  ContestLines = {};
  NpcKillCount = 0;
  RankIndex = 0;
  Phase = 0;
  Score = 0;
  Turn = 0;
  TurnStart = 0;
  TurnClosed = 0;
  SecondPhase = 0;
}

int32_t Tzu_ControlForm::SecondWindowTop() const { return zu_NoteForm2 ? zu_NoteForm2->Top : kSecondWindowTop; }

void Tzu_ControlForm::ToggleBirdMode() {
  if (!Bird)
    return;
  // Mode 1 changes to 2, and modes 0 and 2 change to 1. In any other mode the call returns before
  // the frame is reset, so a running animation is not disturbed.
  if (Bird->AnimMode == 1) {
    Bird->AnimMode = 2;
    Bird->Picture = Bird->PictureSecond;
  } else if (Bird->AnimMode == 0 || Bird->AnimMode == 2) {
    Bird->AnimMode = 1;
    Bird->Picture = Bird->PictureArrive;
  } else {
    return;
  }
  // The new picture starts again from its first frame.
  Bird->Frame = 0;
}

} // namespace zu
