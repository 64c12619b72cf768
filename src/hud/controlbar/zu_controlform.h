// The control bar along the bottom edge of the world screen: the chat line
// with its channel, the command and shortcut rows with their pages, the own
// character's vitals and status icons, the clock, the place, position and
// game date, the mail bird and the counters of events and special battles.
//
// The bar is a form of 800 x 170 placed at (0, 600): everything on it lies at
// negative y, so a y of -20 is 20 pixels above the screen's bottom edge. Its
// implementation is split by concern:
//   zu_controlform.cpp        creation, pages, toggles, whisper target
//   zu_controlform_chat.cpp   a typed line's road to the request and echo
//   zu_controlform_paint.cpp  drawing, hints and the event counters
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_BirdButton;
class Tzu_DlgButton;
class Tzu_ShortCutImage;
class Tzu_TagButton;
struct BattleView;

// One contest line of the kind-26 counters.
struct TContestLine {
  std::string name;
  uint16_t level = 0;
  uint16_t proficiency = 0;
};

class Tzu_ControlForm : public Tzu_Form {
public:
  Tzu_ControlForm();
  ~Tzu_ControlForm() override;

  // ---- children and pictures ----
  Tzu_Button *ChannelArrowButton = nullptr;
  Tzu_Button *CommandPageUpButton = nullptr;
  Tzu_Button *CommandPageDownButton = nullptr;
  Tzu_Button *ShortcutBackButton = nullptr;
  Tzu_Button *ShortcutForwardButton = nullptr;
  uint32_t LastSendTime = 0;
  struct TPictures {
    int32_t fullPanel = -1, panelTop = -1, compactPanel = -1; // yu009, yu010 (both layouts use yu010)
    std::array<int32_t, 7> statusIcons{};                     // yu041..yu047
    int32_t fullFrame = -1, compactFrame = -1;                // yu022, yu023
    std::array<int32_t, 4> fullBars{}, compactBars{};         // 精 气 神 内力
    int32_t qiCondition23 = -1, qiCondition27 = -1;           // yu048, yu055
    int32_t rowsTop = -1, rowsMiddle = -1, rowsBottom = -1;   // yu002, yu003, yu001
    int32_t clock = -1;                                       // yu008
  } Pictures;
  int32_t HistoryIndex = 0;
  std::array<std::string, 20> History;
  Tzu_Button *VitalsToggleButton = nullptr;
  Tzu_Button *RowsToggleButton = nullptr;
  uint8_t CompactVitals = 0;
  // The number of martial arts the character may hold; 16 until the server
  // says otherwise.
  uint16_t ArtCapacity = 16;
  uint8_t RowsHidden = 0;
  uint8_t ChatViewState = 0; // 0..2
  bool FoldedForGame = false;
  std::array<uint8_t, 3> LayoutBeforeGame{}; // vitals, rows, chat view
  // Set while a tournament battle forbids every battle command.
  // Left out: no message the client knows tells the sub-code that raises it.
  uint8_t tournamentFlag = 0;
  // The companion's battle reinforcement (1 = reinforces) and its action
  // state (1 = active), asked with the companion items.
  uint8_t BattleReinforceFlag = 0;
  uint8_t ActiveActionFlag = 0;
  int32_t WhisperTarget = 0;
  std::string SceneName;
  Tzu_Button *ViewCycleButton = nullptr;
  Tzu_Button *BirdModeButton = nullptr;
  Tzu_Editor *ChatEditor = nullptr;
  Tzu_BirdButton *Bird = nullptr;
  Tzu_DlgButton *ChannelButton = nullptr;
  // The hunt counter, kinds 1..4.
  uint8_t HuntShown = 0;
  uint8_t HuntKind = 0;
  uint16_t HuntRemaining = 0;
  // The hunt's region 1..4 (0 none): the clicks of its quarries count only
  // on the maps of that region. No message this client reads names the
  // region, so it stays 0 and no map counts as the hunt's region; the check
  // stays for the message that will set it.
  uint8_t HuntRegion = 0;
  // The three values of the last contest game (message 169/177); its report
  // sends them back while the hunt counter is of kind 3.
  std::array<uint16_t, 3> ContestValues{};
  // Set to the arrival time on scene 2496 (0 elsewhere): its NPC 60457 shows
  // for three seconds of every 63 counted from it.
  uint32_t EventStamp = 0;
  // The timed banner.
  std::string BannerText;
  int32_t BannerSeconds = 0;
  uint32_t BannerStart = 0;
  // Contest flags 1..22 (index 0 unused); every scene load clears them.
  std::array<uint8_t, 23> ContestFlags{};
  // The rooms 1..18 of the maze event the server marked as reached (index
  // 0 unused); the maze map shows them and map events ask for all of them.
  std::array<uint8_t, 19> MazeFlags{};
  // When the hero battle last announced an attack on its first building
  // (global millisecond clock); the alarm is given at most every ten seconds.
  int32_t lastBuildingAlarm = 0;
  std::array<Tzu_TagButton *, 8> CommandButtons{};
  std::array<Tzu_ShortCutImage *, 8> ShortcutSlots{};
  // Event counters written by the contest handlers.
  std::array<TContestLine, 3> ContestLines;
  uint8_t NpcKillCount = 0;
  uint8_t RankIndex = 0; // 0..3
  uint8_t Phase = 0;
  uint16_t Score = 0;
  uint8_t Turn = 0; // 1..20
  uint32_t TurnStart = 0;
  uint8_t TurnClosed = 0;
  uint8_t SecondPhase = 0;
  uint32_t SecondPhaseStart = 0;
  std::array<std::array<uint8_t, 3>, 15> SlotMarks{};

  // ---- what other parts keep on the bar ----
  // The two countdowns of the timed item 37148 (the item tooltip shows them).
  struct TCountdown {
    uint32_t start = 0;  // GetTickCount() when it started
    int32_t seconds = 0; // its whole duration
    uint8_t frozen = 0;  // a frozen countdown shows its whole duration
  };
  std::array<TCountdown, 2> Countdowns{};
  // The beast gauge shown for items 63026 and 63027.
  int32_t BeastWound = 0;
  int32_t BeastWoundMax = 0;
  int32_t BeastAttribute = 0;
  uint8_t BeastStatus = 0; // 0..6
  // The lottery period last asked for; the answer handler reads it.
  uint16_t lotteryPeriod = 0;
  // Ten (role id, value) pairs: a battle gives the owned NPC types 60236 and
  // 60237 the value of their owner's entry as life maximum.
  struct TRoleValue {
    int32_t roleId = 0;
    int32_t value = 0;
  };
  std::array<TRoleValue, 10> roleValues{};
  uint8_t ctrlHeld = 0; // Ctrl is held
  // The ghost hunt's request for the ghost last clicked on the map ("1"
  // 0xBA, then id, home x and home y as 16-bit values).
  std::string PendingHuntText;
  // A request kept for an NPC to send on the player's behalf; the NPC
  // sends it only when it is a well-formed activity request.
  std::string KeptRequest;
  // The event stage of the contests (the contest helpers of scene 2806 and
  // NPC 60862 follow it), and the event entries 1..8 of scenes 17216..17235
  // (an event NPC hides while its entry is 0); the event messages set them.
  uint8_t EventStage = 0;
  std::array<uint8_t, 9> EventEntries{};

  // ---- the chat line ----
  void SendChatLine();
  void RecallPreviousLine();
  void RecallNextLine();
  // The channel button's channel: 0..8 (0..3 in the cross-server mode).
  int32_t Channel() const;
  // Sets the channel and focuses the chat line; channel 1 outside the
  // cross-server mode also opens the whisper-target window.
  void SelectChannel(int32_t channel);
  // The same, but 7 and above become 0 and the whisper window is left alone.
  void SwitchChannel(int32_t channel);
  void SetWhisperTarget(int32_t roleId);
  void SetWhisperTargetByName(bool confirmed, const std::string &name);
  // Removes each forbidden word found in `compare` from both texts; the
  // stripped text when the text holds a forbidden word, else the text.
  static std::string StripForbiddenWords(const std::string &text, std::string compare);
  void OpenChannelPopup();

  // ---- pages ----
  void PreviousCommandPage();
  void NextCommandPage();
  void LoadCommandPage();
  void PreviousShortcutPage();
  void NextShortcutPage();
  void FirstShortcutPage();
  void LastShortcutPage();
  void StoreShortcutPage();
  void LoadShortcutPage();
  // The eight slots show the own character's shortcut slots.
  void ShowShortcutSlots();
  // The first (direction 1) or last (direction 2) configured page on which
  // a slot holds an item; 1 when none does or for another direction.
  uint8_t FindFilledShortcutPage(uint8_t direction) const;
  // The answer of a slot's double-click prompt: that many bindings of the
  // prompt's item (at most PromptMaximum) leave the shortcut pages.
  void ShortcutCountEntered(bool ok, int32_t count);
  uint16_t PromptItemId = 0;
  // The item whose place prompt or place list is open.
  uint16_t PendingItemId = 0;
  int32_t PromptMaximum = 0;
  void AddCommandToPage(int32_t commandId);
  // A command button dropped on another control.
  void CommandButtonDropped(Tzu_TagButton *button, TObject *target);
  // A shortcut slot dropped on another control.
  void ShortcutSlotDropped(Tzu_ShortCutImage *slot, TObject *target);

  // ---- toggles ----
  void ToggleCompactVitals();
  void ToggleSlotRows();
  void CycleChatView();
  void ToggleBirdMode();
  // A game that takes the screen (a table or a mini-game) lays its controls
  // down to the screen's lower rows: the bar folds out of its way as Esc
  // folds it, and goes back to the player's own layout when the game ends.
  // Folding twice keeps the first layout; unfolding an unfolded bar does
  // nothing.
  void FoldForScreenGame();
  void UnfoldAfterScreenGame();
  // The bar's part of Esc's fold or unfold: the vitals, the rows and the
  // chat view turn together. While a game holds the bar folded it turns the
  // layout the game gives back instead, so that the bar stays off the
  // game's lower rows and comes back at the game's end folded or unfolded
  // as the side buttons that Esc slid with it.
  void ToggleLayout();
  // The player's own layout (vitals, rows, chat view), also while folded for
  // a game: the settings keep this one.
  std::array<uint8_t, 3> OwnLayout() const;
  // The second message window's top on the screen.
  int32_t SecondWindowTop() const;
  // A battle of war kind 14 starts fresh counters: map 211200 clears the
  // three contest lines and the eight counters and flags of the contest
  // battles, map 17133 the banner; other maps keep everything.
  void ClearBattleScores(int32_t map);

  // True when a widget is one of the bar's buttons or slots.
  bool OwnsButton(const Tzu_GrBasic *w) const;

  // ---- drawing and queries ----
  // Shows or hides the bar; hidden slot rows stay hidden.
  void SetVisible(bool visible) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void DrawEventCounters();
  // The counters for a given battle (what DrawEventCounters reads).
  void DrawEventCountersFor(const BattleView &battle);
  std::string GetConditionText() const;
  bool HasAnyCondition() const;
  bool IsGhostHuntActive() const;
  // The information line's position text: x and y right-aligned in five.
  static std::string PositionText(int32_t x, int32_t y);
  // The game date: month, day, period and quarter.
  static std::string GameDateText(int32_t monthIndex, int32_t dayIndex, int32_t period, int32_t quarter);
  // A vitals bar's filled width.
  static int32_t BarFill(int64_t current, int64_t maximum, int32_t width);

private:
  void StoreHistory(const std::string &text);
  // The checks and the request of one channel; false for a stop (the text
  // stays and the history is not touched).
  bool HandleNormalLine(int32_t channel, const std::string &text, const std::string &compare);
  bool HandleCrossLine(int32_t channel, const std::string &text, const std::string &compare);
  bool RepeatRuleAllows(const std::string &text);
  void DrawVitals(int32_t x, int32_t y);
  void DrawHints(Tzu_MenuHandler &handler);
  void PlaceChatViewButtons();
  void ShowSlotRows(bool shown);
};

// The control bar while the world stage shows it.
extern std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

// The prison maps, where only whisper, nearby and friends chat work.
bool IsPrisonMap(int32_t map);
// Whisper targets, shared by the control bar and the hero panel: the known
// player of the id, or of the name ("... 不在游戏中" when unknown), is noted in
// the chat as the new partner. False, and nothing noted, when unknown.
bool NoteWhisperTarget(int32_t roleId);
bool NoteWhisperTargetByName(const std::string &name, int32_t &roleId);
// The same for a name, with the chat line kind of the caller (the control
// bar notes in kind 2, the ship control panel in kind 3).
bool NoteTalkTargetByName(const std::string &name, int32_t lineKind, int32_t &roleId);

} // namespace zu
