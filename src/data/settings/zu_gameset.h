// The player's client settings and per-role lists, kept between sessions in
// files under prlfile\ named by the own character's id: sound and music
// switches, the server option switches, shortcut pages, chat colours, the
// gathering discard flags, ignored players, friends, death and kill logs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/checked_array.h"
#include "data/settings/shortcut_slot.h"

namespace zu {

// Whether the item is one that no storage keeps, whatever its type (the
// bank, the storage boxes, the pet's backpack).
bool NeverStoredItem(uint16_t id);

// Whether the item is among the goods a pet may buy in town (the settings'
// listed items, of any type).
bool InErrandBuyList(uint16_t id);

// What the settings read from and tell the rest of the client. The game
// binds the real windows and world objects; tests bind fakes.
class Tzu_GameSetHost {
public:
  virtual ~Tzu_GameSetHost() = default;
  virtual bool HasRememberedPassword() { return false; }
  virtual void SetAutoLogin(bool) {}
  virtual void SetShortcutCommand(int /*slot 0..7*/, int16_t /*command*/) {}
  virtual void SetChannelButton(int /*code*/, const std::string & /*caption*/) {}
  // True while the connection runs on its second socket without its second flag.
  virtual bool ForceWorldChannel() { return false; }
  virtual int GetMusicKind() { return 0; }
  virtual void SetMusicKind(int) {}
  virtual bool BeltPouchHasItems() { return false; }
  virtual void AddSystemLine(const std::string &) {}
  // True when the player manager knows the name, with its player id.
  virtual bool FindPlayerByName(const std::string &, int32_t &id) {
    id = 0;
    return false;
  }
  virtual std::string ReplaceUndisplayableChars(const std::string &s) { return s; }
  virtual void QueueRequest(const std::string &) {}
  // Entry 6 of the chat channel names.
  virtual std::string ChatChannelName6() { return "好友交谈"; }
  // The control bar's panel toggles, system-button toggle and display step.
  virtual void ApplyMenuBytes(const std::array<uint8_t, 4> &) {}
  virtual std::array<uint8_t, 4> MenuBytes() { return {0, 0, 0, 0}; }
};

class Tzu_GameSet {
public:
  static constexpr int kSettingsBlock = 492;
  static constexpr int kDiscardFlags = 600;
  static constexpr int kMaxLogEntries = 50;

  Tzu_GameSet();

  // The files of the role `roleId` (player id `playerId`) below `dataRoot`.
  void SetRole(const std::string &dataRoot, int32_t roleId, int32_t playerId);
  std::string SettingsFileName() const;

  void Load(const std::string &settingsPath);
  void Save(const std::string &settingsPath);
  void SetDefaults();
  void SendSwitches();
  void SetMusic(uint8_t on);
  void SetSound(uint8_t on);
  void BuildDiscardList();
  bool IsUnstorableItem(bool byFlag, uint16_t itemId);
  void CollectListedItems(std::vector<uint16_t> &list) const;

  // The settings block as it is written to the file, and its reading.
  std::string EncodeSettingsBlock() const;
  // False when a value does not fit its field; nothing is applied then.
  bool ApplySettingsBlock(std::string_view block);

  // Per-role list files (binary forms).
  static std::string EncodeNoteFile(const std::vector<std::string> &newestLast);
  static std::vector<std::string> DecodeNoteFile(std::string_view file);

  Tzu_GameSetHost *host = nullptr;

  uint8_t musicOn = 0;
  uint8_t soundOn = 0;
  std::array<uint8_t, 14> serverSwitches{}; // 1..13
  std::array<uint8_t, 13> switchView{};     // positions 0..12
  std::array<uint8_t, 30> flagBlockA{};
  std::array<uint8_t, 32> options{};
  std::vector<std::string> ignoredIds;
  std::vector<std::string> friendNames, friendTags, friendIds;
  std::array<std::array<int16_t, 8>, 9> shortcutPages{}; // pages 1..9 at 0..8
  std::vector<uint8_t> runTimeArea = std::vector<uint8_t>(4000);
  std::array<uint16_t, 30> colours{};
  uint16_t currentPage = 1;
  // The item shortcut bar: 50 pages of eight slots and the page shown.
  static constexpr int kShortcutSlotPages = 50;
  CheckedArray<CheckedArray<TShortcutSlot, 0, 7>, 1, kShortcutSlotPages> shortcutSlotPages;
  uint16_t shortcutSlotPage = 1;
  uint8_t shortcutSlotPageCount = kShortcutSlotPages; // pages in use
  // Both stored values as the bar may use them: a page outside 1..50 (a
  // damaged or foreign settings file) counts as the nearest page.
  int32_t ShortcutSlotPage() const;
  int32_t ShortcutSlotPageCount() const;
  uint16_t runTimeWord = 1;
  std::vector<std::string> deathLog, killLog; // oldest first
  std::array<uint8_t, kDiscardFlags> discardFlags{};
  std::vector<uint16_t> discardList;
  std::vector<std::string> bkList;
  uint8_t chatChannel = 2;
  // The channels 0..7 the channel-switch command steps through (1 on).
  std::array<uint8_t, 8> channelCycle{1, 1, 1, 1, 1, 1, 1, 1};
  uint8_t customMusic = 0;
  uint8_t onScreenChat = 1; // the chat lines are drawn in the chat window
  // No settings byte holds this switch: none of the settings window's
  // options is the arrow keys' scrolling, so it stays off unless set.
  uint8_t arrowKeysScroll = 0;  // arrow keys scroll the map view
  uint8_t continuousAction = 0; // a fired battle command repeats at the next full gauge
  // A lotto draw result is shown as the drawing animation (else as chat lines).
  uint8_t lottoDrawAnimation = 1;
  // School-merge invitations are asked about (0: ignored).
  uint8_t acceptSchoolMerge = 1;
  // The settings window's options by their position (60..91) in the option
  // array; each is on while its byte is not 0.
  bool OptionOn(int32_t position) const { return options.at(static_cast<std::size_t>(position - 60)) != 0; }
  void SetOption(int32_t position, bool on) { options.at(static_cast<std::size_t>(position - 60)) = on ? 1 : 0; }
  // "技能称号": the life-skill titles show on the name plates.
  bool LifeSkillTitles() const { return OptionOn(68); }
  // "显示天灯": the sky lanterns are drawn.
  bool ShowSkyLights() const { return OptionOn(72); }
  // "点人密频": a click on a player makes it the whisper target.
  bool ClickChoosesWhisper() const { return OptionOn(77); }
  // "自动天书": surplus learning points go into storage items in battle.
  bool StoreLearningPoints() const { return OptionOn(84); }
  // "损益效果 图/字": damage numbers from the digit strip (else text).
  bool PictureNumbers() const { return OptionOn(90); }
  // Festival shows draw their band and fireworks. Which of the settings
  // window's options this is, is not known, so it stays on unless set.
  uint8_t ShowEffects = 1;
  std::string customMusicName;
  // The item ids the child shop offers, in the order of its rows. No
  // settings or list file holds them, so they stay empty unless set.
  std::vector<uint16_t> childShopItems;
  // The last world-chat line and how often it was repeated in a row.
  std::string lastWorldLine;
  uint8_t worldRepeatCount = 0;

private:
  void LoadIgnoreList(const std::string &binPath, const std::string &textPath);
  void LoadFriendList(const std::string &binPath, const std::string &textPath);
  void AddFriend(const std::string &tag, const std::string &name, const std::string &id);
  void ApplyChannel(uint8_t code);
  std::string Path(const std::string &name, bool inPrlFolder = true) const;

  std::string dataRoot_;
  int32_t roleId_ = 0;
  int32_t playerId_ = 0;
  bool usePrlFolder_ = true;
};

extern std::unique_ptr<Tzu_GameSet> zu_GameSet;

} // namespace zu
