// The hero-battle screen: the bottom panel that replaces the control bar on
// the hero-battle maps and in battles of war kind 19. It shows one hero seat
// (name, level, values, status icons, gold, bars, items), the command, skill
// and learning buttons of the own hero, its own chat line and the minimap
// marks, and it keeps the own fighter's battle command armed every frame.
//   tvex_warkind_19_form.cpp        creation, data, drawing and hover texts
//   tvex_warkind_19_form_input.cpp  commands, skills, learning and items
//   tvex_warkind_19_form_chat.cpp   chat line, minimap marks, building looks
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_DlgButton;
class Tzu_Editor;

// One skill button: a level entry of the hero's skill, the learnt level and
// the picture; the last use starts the cooldown.
struct TVex_SkillSlot {
  int32_t skillId = 0;
  std::string name; // at most 18 bytes
  uint8_t skillKind = 0;
  uint16_t manaCost = 0;
  uint8_t skillRange = 0;
  uint16_t cooldown = 0;
  uint8_t requiredLevel = 0;
  uint8_t targetKind = 0;
  uint8_t buttonValue = 0;
  uint8_t learntLevel = 0;
  // The area of the learnt level, taken as the slot is filled so that the
  // frame does not read the hero table; -1 for a level outside 1-5.
  int32_t areaSize = -1;
  int32_t picture = -1;
  uint32_t lastUse = 0; // 0 never
};

// A team mate's mark on the minimap; shown while the role id is above 0.
struct TVex_TeamMark {
  int32_t roleId = 0;
  int32_t cellRow = 0, cellColumn = 0;
  int32_t map = 0;
  int32_t screenY = 0, screenX = 0;
};

class Tvex_Warkind_19_Form : public Tzu_Form {
public:
  Tvex_Warkind_19_Form();
  ~Tvex_Warkind_19_Form() override;

  // ---- fields ----
  Tzu_Button *ChannelListButton = nullptr;
  uint32_t lastChatTime = 0;
  int32_t historyIndex = 0;
  std::array<std::string, 20> chatHistory;
  uint8_t learnMode = 0;
  int16_t lastTipSlot = -1;
  uint8_t dropCount = 0;
  int32_t talkTargetId = 0;
  Tzu_Editor *ChatEditor = nullptr;
  Tzu_DlgButton *ChannelButton = nullptr;
  uint8_t commandMode = 2; // 0 move, 1 attack, 2 idle, 3 cast the skill of castSlot
  uint8_t shownSeat = 0;
  uint8_t ownSeat = 0;
  uint8_t castSlot = 0;
  uint8_t teleportSlot = 0;
  CheckedArray<int32_t, 1, 18> PanelPictures;
  CheckedArray<int32_t, 0, 11> OverviewPictures; // "Dota_Jm", "Dota_J1".."Dota_J11"
  CheckedArray<int32_t, 1, 48> IconsA;
  CheckedArray<int32_t, 1, 12> IconsB;
  CheckedArray<int32_t, 1, 100> IconsC;
  CheckedArray<int32_t, 1, 44> IconsD;
  CheckedArray<int32_t, 1, 12> statusIcons;
  CheckedArray<TVex_SkillSlot, 1, 4> skillSlots;
  CheckedArray<TVex_TeamMark, 1, 7> teamMarks;
  int32_t GroupPicture = -1;
  int32_t Background = -1;

  // ---- drawing (21.110) ----
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // ---- commands, skills and items ----
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  // The letters A, B, D, F, G, I, O, S and W (key codes); others nothing.
  void HandleKey(uint16_t key);
  void CancelLearnMode();
  bool HasManaFor(int32_t slot);
  bool CanCastNow(int32_t slot) const;
  void LoadSkillSlots();
  void LoadSkillLevel(int32_t slot, int32_t level);
  void NoteSkillUsed(int32_t skillId);
  void RebuildStatusIcons(int32_t seat);
  void ShowItemTip(int32_t slot);
  void ClearRangeMarks();
  // The answer of the drop question (tag: the item number).
  void ConfirmDropItem(bool yes, int32_t tag);
  // Sets the own fighter's battle command for the command mode (each frame).
  void ArmCommand();

  // ---- the battle field's clicks while the screen exists ----
  // A left click on the field: while idle it shows the hero standing on the
  // clicked cell; a small-map click of a teleporting skill or item is sent.
  void FieldLeftClick(int32_t x, int32_t y);
  // A right click on the field drops a pending item and goes back to idle,
  // or, while idle, shows the own hero again.
  void FieldRightClick();
  // The field moves the own hero only outside the idle (selecting) mode.
  bool SelectsOnField() const { return commandMode == 2; }
  // Whether the armed skill may fire at the cell: its cooldown and the
  // skills that cannot aim at the own cell refuse.
  bool CheckSkillTarget(int32_t y, int32_t x) const;
  // A small-map click sends the item waiting for it (the teleport), once.
  void SendPendingItem();
  // A ground item the own hero reached goes to its first empty item slot;
  // false when it has none.
  bool PickUpGroundItem(uint16_t item, uint8_t itemByte);

  // ---- chat line, marks and building looks ----
  void SendChatLine();
  void PreviousHistoryLine();
  void NextHistoryLine();
  void OpenChannelPopup();
  void SelectChannel(int32_t channel);
  void SetChannel(int32_t channel);
  int32_t Channel() const;
  void SetTalkTargetByName(bool confirmed, const std::string &name);
  void SetTalkTarget(int32_t roleId);
  static std::string FilterChatText(const std::string &text, std::string compare);
  void PlaceTeamMark(int32_t mark);
  void UpdateBuildingLook(int32_t npcIndex, int32_t life, int32_t kind);

  // The own hero is shown: a seat is shown and its role id is the own.
  bool OwnHeroShown() const;
  // The seat shown; throws for seat 0 (callers test shownSeat first).
  const struct TVex_HeroSeat &ShownSeat() const;

private:
  void Cancel(int32_t x, int32_t y);
  void Attack(int32_t x, int32_t y);
  void Move(int32_t x, int32_t y);
  void Stop(int32_t x, int32_t y);
  void OpenAbilities();
  void ChooseCast(int32_t slot, int32_t x, int32_t y);
  void LearnSkill(int32_t slot);
  void LearnAllAbilities(bool click);
  void UseItemSlot(int32_t slot, int32_t x, int32_t y);
  bool InSafeArea(bool click, bool withMessage) const;
  int32_t ItemSlotAt(int32_t x, int32_t y) const;
  void FillSlot(int32_t slot, int32_t level, bool learnt);
  void DrawStats(const struct TVex_HeroSeat &seat);
  void DrawButtons(const struct TVex_HeroSeat &seat);
  void DrawTips(Tzu_MenuHandler &handler, const struct TVex_HeroSeat &seat);
};

// The screen while it exists.
extern Tvex_Warkind_19_Form *vex_Warkind_19_Form;

// Creates (when absent), registers and shows the screen; the control bar is
// hidden by the callers.
Tvex_Warkind_19_Form *OpenHeroBattleScreen();
// Unregisters and frees the screen and clears the seats (leaving the hero
// maps).
void CloseHeroBattleScreen();

// The skill button picture of a skill id on a map group; -1 none.
int32_t HeroSkillPicture(int32_t scene, int32_t skillId, int32_t levelOneId);
// How a chat line of the sender reads while the screen exists: on the
// hero lobby's maps a seated sender speaks as its hero (kind 6); on the other
// hero-battle maps only team mates who fight in the battle are shown, with
// their camp (kind 6). False when the line is not shown; line and kind stay
// as they are when nothing changes them.
bool HeroBattleChatLine(int32_t sender, const std::string &text, std::string &line, int32_t &kind);
// The status icon base of the map group (group A 4078 ...); 0 none.
int32_t HeroIconBase(int32_t scene);

} // namespace zu
