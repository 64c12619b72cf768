// The command menu: a grid of command icons on six tabs. A click runs the
// command a few frames later; a right-drag carries an icon onto a command
// button of the control bar. The control bar's command buttons show the
// same icons and captions through the look-ups here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;

// One cell of the command menu's grid. Which command it shows follows from
// the menu's tab and scroll position every frame.
class Tzu_CommandButton : public Tzu_Button {
public:
  Tzu_CommandButton(Tzu_GrBasic *owner, int32_t column, int32_t row);

  int32_t Column = 0;
  int32_t Row = 0;
  int32_t PressedFrame = 0; // 0 normal, 1 pressed
  int32_t PaintCount = 0;
  bool Dragging = false;
  std::function<void(int32_t column, int32_t row)> OnLeftPress;
  std::function<void()> OnRightPress;
  std::function<void(Tzu_CommandButton *, TObject *)> OnRightRelease;

  // Takes its id and picture from the menu's current tab; without a picture
  // it is neither drawn nor hit.
  void Refresh();
  void ShowHint() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightUp(TShiftState shift, int32_t x, int32_t y) override;
};

// The menu's icon pictures and captions, a list a tab (tabs 1 to 6 at 0 to
// 5), place by place: the menu draws and names its icons by them, and the
// sample data paints the icons from them.
const std::array<std::vector<std::string>, 6> &CommandIconNames();
const std::array<std::vector<std::string>, 6> &CommandCaptions();

class Tzu_CommandForm : public Tzu_Form {
public:
  static constexpr int32_t kTabs = 6;
  static constexpr int32_t kColumns = 8;
  static constexpr int32_t kRows = 4;
  // Frames between a click on an icon and its command.
  static constexpr int32_t kClickDelayFrames = 6;
  // The base of a tab's position ids: 1000, 2000, 3000, 4000, 5000, 8000.
  static int32_t TabBase(int32_t tab);

  Tzu_CommandForm();
  ~Tzu_CommandForm() override;

  int32_t CurrentTab = 1;
  // The sea zone: the stored facility list (message 194 sub-code 1 as it
  // came), set once a list was applied, and set while a sea war runs.
  std::string SeaZoneLayoutText;
  uint8_t FacilitiesLoaded = 0;
  uint8_t SeaWarTime = 0;
  std::array<Tzu_TabButton *, kTabs> TabButtons{};
  std::array<Tzu_CommandButton *, kColumns * kRows> CommandButtons{};
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  // Per tab: the first icon row shown and how far the tab scrolls.
  std::array<int32_t, kTabs> FirstRows{};
  std::array<int32_t, kTabs> ScrollMaxima{0, 1, 0, 0, 0, 0};
  // Icon pictures per tab (index 0 = tab 1), loaded at creation.
  std::array<std::vector<int32_t>, kTabs> IconPictures;
  // A clicked command waiting for its frames to pass.
  int32_t PendingId = 0;
  // 0 while an escort consignment picks from the bags: the control bar's
  // inventory button keeps the inventory shut meanwhile.
  uint8_t InventoryAllowed = 1;
  int32_t PendingFrames = 0;
  // Stamps of the call-for-help command and of the organisation queries.
  uint32_t HelpCallTime = 0;
  uint32_t OrgQueryTime = 0;
  // Read by the side button of the item window.
  uint8_t ItemWindowFlag = 1;
  // A value a command leaves for what follows it: the work command resumed
  // after a reconnect, the timed action of cursor shape 78 (sent with its
  // end), 58204 while the guard's shop is open.
  int32_t PendingCommandValue = 0;
  // The command whose list the server is to answer: 111 the school members,
  // 112 the trainees (message 185 sub-code 46).
  int32_t PendingCommandId = 0;

  // Sent after the value of the memory request with sub-code 30.
  uint8_t memoryByte = 0;
  // While set, entering the headquarters war is refused locally.
  uint8_t headquartersWarFlag = 0;
  // Set once the own character has greeted its partner coming near.
  uint8_t partnerGreeted = 0;
  // The guns in the bags and the 1-based index of the selected one (0
  // none). A gun's value holds its shots: bits 2..7 remaining, 10..15 loaded.
  struct TGunRecord {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    uint8_t Capacity = 0;
    uint8_t Shots = 0;
    uint8_t FreeCapacity = 0;
  };
  std::vector<TGunRecord> Guns;
  int32_t SelectedGun = 0;
  // The peace mode (0 peace, 1 service, 2 all) that battle command 34 shows
  // and cycles.
  uint8_t peaceMode = 0;
  // While set, the chat window repeats its quick point-spending notice.
  uint8_t quickPointSpending = 0;
  // The own look code of a shape change and whether it is changed.
  uint16_t ownLook = 0;
  uint8_t ownLookChanged = 0;
  // The item whose use the server answers (the pills of quick point
  // spending name themselves in the answer).
  uint16_t itemInUse = 0;
  // While set, a mini-game's end only gives the scene back (no report), and
  // leaving the mini-game scene clears it instead of telling the server.
  uint8_t QuietFlag = 0;
  // Set as item 58464 starts its mini-game.
  uint8_t MiniGameFlag = 0;
  // The name of the character the consider command looked at.
  std::string considerTargetName;

  // The icon's picture at a position of a tab, -1 for a negative position,
  // one beyond the tab's count (tab 1 has its 13th icon only with the
  // game-master flag) or a tab outside 1..6.
  int32_t GetIconPicture(int32_t tab, int32_t position) const;
  // Tab base + position, -1 where there is no icon.
  int32_t GetPositionId(int32_t tab, int32_t position) const;
  // The icon's caption, empty where there is no icon.
  std::string GetCaption(int32_t tab, int32_t position) const;
  // The number of icons a tab shows now.
  static int32_t IconCount(int32_t tab);
  // True when the text is not empty and holds no character of code 32 or
  // below (the two bytes of a double-byte character are skipped together).
  static bool HasNoBlankChars(const std::string &text);
  // The sparring invitation to a known player: a team leader invites with
  // the team (155/23), a player alone by himself (155/20); both then wait on
  // the timed question. With `duelNeedsCard` the life-and-death stage (scene
  // 2807) refuses a player without the card in bag 3.
  void InviteToSpar(int32_t targetId, bool duelNeedsCard);
  // The answer of that wait: Cancel, or the countdown's end, withdraws the
  // invitation (155/22 alone, tag 0; 155/25 as a team, tag 1).
  void OnSparringWaitAnswered(bool ok, int32_t tag);
  // Runs a command by its position id: the id becomes a command id, passes
  // the gates and runs; a refusal is one system line.
  void RunCommand(int32_t id);
  // The id last handed to RunCommand.
  int32_t lastCommandRun = 0;
  // The command id of a position id (tabs 2, 3 and 6 are mapped, the others
  // used as they are); -1 beyond a mapped tab's positions.
  static int32_t CommandIdOf(int32_t positionId);

  // ---- state of the commands and their answers ----
  uint8_t EmoteCode = 0;           // the emote being aimed
  std::string EvaluatedName;       // the last evaluated target's name
  int32_t SchoolActionTarget = 0;  // the target role id of a school action
  uint8_t ChallengeMode = 0;       // 2 while a duel card's invitation waits, else 0
  uint8_t DiplomacySent = 0;       // a diplomacy request went out
  uint8_t PendingChoice = 0;       // read and cleared by the list windows
  uint8_t PendingSchoolAction = 0; // read and cleared by the list windows
  // The bag-3 entry whose use waits for an answer (the graduation orders).
  int32_t PendingEntryIndex = 0;
  uint8_t ServiceMail = 0;
  int32_t CommandTargetId = 0;    // the NPC of the intimidation
  int32_t CommandTargetIndex = 0; // and its map index
  uint8_t ServantHired = 0;       // a merchant's servant is hired
  uint8_t StudyServantHired = 0;
  uint8_t PorterOnItsWay = 0;
  // While set, a click on a character with the fight cursor attacks nobody.
  uint8_t PkLocked = 0;
  // The booking window found an earlier booking of the own character.
  uint8_t WeddingBookingFound = 0;

  // ---- target picks (the next world click; they read the widget under
  // the mouse) ----
  void PickEmoteTarget();
  void PickEvaluateTarget();
  void PickPkTarget();
  void PickChallengeTarget();
  void PickJoinTarget();
  void PickMultiJoinTarget();
  void PickWatchTarget();
  void PickByCursorShape();
  void PickRecruitTarget();
  void PickExpelTarget();
  void PickIntimidateTarget();
  void PickBegTarget();
  void PickAlmsTarget();
  void PickTradeTarget();
  void PickRapportTarget();
  void PickSparTarget();

  // ---- answers of questions and prompts ----
  void AnswerPkPlayer(bool ok, int32_t targetId);
  void AnswerPkSchoolNpc(bool ok, int32_t mapIndex);
  void AnswerTeamName(bool ok, const std::string &name);
  // Kinds 1 war, 2 help, 3 peace, 4 banner, 5 the fifth diplomacy request.
  void AnswerDiplomacy(int32_t kind, bool ok, const std::string &text);
  void AnswerCorpseAuthorisation(bool ok, const std::string &text);
  void AnswerNickname(bool ok, const std::string &text);
  void AnswerRename(bool ok, const std::string &text);
  // The feeding amount of a beast food item (the pending item): at most the
  // carried count and 250, sent as 155/0x40.
  void FeedAmountAnswer(bool ok, int32_t amount);
  void AnswerCancelRapport(bool ok);
  void AnswerMailAll(bool ok);
  void AnswerRecallHead(bool ok);

  // ---- answers other parts attach to their own questions, prompts and
  // picks ----
  // The text that message 173's question leaves for its answer: the other
  // organisation of the current diplomacy exchange, which the answer
  // repeats.
  std::string QuestionText;
  // The characters the text firework shows.
  std::string FireworkText;
  // Filled by the item use before it asks for request 158 sub-code 82.
  uint16_t ItemAnswerValue1 = 0, ItemAnswerValue2 = 0;
  uint8_t ItemAnswerByte = 0;
  // The slot (in the people on the map) of the character last picked for
  // capture.
  int32_t EnemySlot = -1;
  // The name of the player an art-target pick found, or the wish text.
  std::string RememberedName;
  // The placed object a click asked the server about (a campfire for the
  // roasting window, a work area for its workers), 0 none.
  int32_t PendingObjectId = 0;
  // The item name of the last accepted auction look-up.
  std::string LookUpText;
  // The weapon class of the self-made art the self-challenge fights for.
  uint8_t ArtClassCode = 0;

  // Yes/no answers (ok, tag).
  void AnswerTeamInvite(bool ok, int32_t inviterId);
  void AnswerRequest49(bool ok, int32_t tag);
  void AnswerRequest137(bool ok, int32_t tag);
  void AnswerRequest138Sub12(bool ok, int32_t tag);
  void AnswerMap4345Event(bool ok, int32_t tag);
  void AnswerRequest148Sub2(bool ok, int32_t tag);
  void AnswerInviteNamedPlayer(bool ok, int32_t tag);
  void AnswerRequest138Sub18(bool ok, int32_t tag);
  void AnswerRequest158Sub72(bool ok, int32_t tag);
  void AnswerRequest158Sub82(bool ok, int32_t tag);
  void AnswerRunCommand3009(bool ok, int32_t tag);
  void AnswerRequest161Sub33(bool ok, int32_t tag);
  void AnswerHandOverHead(bool ok, int32_t tag);
  // The follow-up of the message box of a deleted role: the game ends.
  void AnswerRoleDeleted();
  // Text answers of the school member list's prompts.
  void AnswerSchoolTitleTarget(bool ok, const std::string &text);
  void AnswerSchoolTitle(bool ok, const std::string &text);
  void AnswerWarnMember(bool ok, const std::string &text);
  void AnswerUnwarnMember(bool ok, const std::string &text);
  void AnswerHandOverTarget(bool ok, const std::string &text);
  // Picks other parts arm.
  void PickProposalTarget();
  void PickRequest138Sub14Target();
  void PickSpouseForLove();
  void PickQueryTarget();
  // Ends a cursor command: the own action state, request 163/11 and the
  // cursor.
  void CancelCursorCommand();
  // Launches a firework item (37006..37015) with its value and byte.
  void LaunchFirework(uint16_t itemId, uint16_t value, uint8_t extra);

  // Picks and prompt answers of the commands and the items.
  void EnemyPicked();
  void StartEnemyFight();
  void ArtTargetPicked();
  void ArtTargetPicked2();
  void LookUpItemEntered(bool ok, const std::string &text);
  // Puts the look-up text first in the shared look-up file unless it is
  // there already.
  void RememberLookUpItem();
  void FireworkTextEntered(bool ok, const std::string &text);
  void WishTextEntered(bool ok, const std::string &text);
  void HuntNameEntered(bool ok, const std::string &text);
  // The finder item's prompt: a known player is searched for with the
  // pending quality (163/14) and one finder of that quality is spent.
  void AskPersonToFind(bool ok, const std::string &name);
  void CampfireSpotPicked();
  void PumpkinSpotPicked();
  void TreeSpotPicked();
  void SnowmanSpotPicked();
  void SandCastleSpotPicked();
  // The roast-meat item arms it only so that the click is taken.
  void RoastSpotPicked() {}
  void RecordArtAnswered(bool ok);
  void SelfChallengeAnswered(bool ok, int32_t tag);

  // Stops the own character, resets the cursor, prepares the battle record
  // (kind and three options) and sends the start-battle request.
  void StartFieldBattle(int32_t target, uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3, uint16_t objectValue = 0);

  // Makes a tab current and sets the scroll bar to its range and row.
  void SelectTab(int32_t tab);
  // A left press on the icon at (column, row) of the grid.
  void IconPressed(int32_t column, int32_t row);
  // Where a right-dragged icon was let go.
  void IconDropped(Tzu_CommandButton *button, TObject *target);
  // The first row shown of the current tab.
  int32_t FirstRow() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // The weapon class of the self-made martial art in use (18 lets the
  // weapon be taken off in a self-made art bout).
  uint8_t selfMadeWeaponClass = 0;
  // The self-made arts' invitations: the partner mark (the partner of a
  // combined skill, 0 none), the byte the last invitation carried, the wait
  // to ask whom to invite, the set (1-3) being created and the sea-build
  // mark.
  int32_t ArtPartnerId = 0;
  uint8_t ArtInviteByte = 0;
  uint8_t ArtInviteWait = 0;
  uint8_t ArtSetNumber = 0;
  // The basic-art level of the weapon kind chosen for a self-made art, and
  // the own self-made art whose light the player asked to change (kept
  // apart, so that the change names the art that was picked).
  uint16_t ArtBasicLevel = 0;
  uint16_t LightArtId = 0;
  uint8_t SeaBuildMark = 0;
  // The event flags that show the event NPCs 38414, 60913, 60916, 60935,
  // 60967 and 60983 (in this order) on the map.
  std::array<uint8_t, 6> NpcEventFlags{};
  // The flag of an event NPC id above, or 0 for any other id.
  uint8_t NpcEventFlagOf(int32_t npcId) const {
    static constexpr int32_t kIds[] = {38414, 60913, 60916, 60935, 60967, 60983};
    for (std::size_t i = 0; i < NpcEventFlags.size(); ++i)
      if (kIds[i] == npcId)
        return NpcEventFlags[i];
    return 0;
  }
  // The item whose use waits for a list, prompt or window answer.
  uint16_t UsedItemId = 0, UsedItemValue = 0;
  // A value one ship step hands to the next (the chosen ship kind, the own
  // role for a modification, the aid target).
  int32_t PendingShipValue = 0;
  uint8_t UsedItemQuality = 0;
  // Set during a festival (message 169 sub-code 180): the treasure prompt
  // asks for an offering instead of a dig.
  uint8_t FestivalFlag = 0;
  // Set while a repair item that repairs by the own skill (45416, 45436)
  // waits for its player.
  uint8_t RepairSkillFlag = 0;
  // The spouse the player last chose as the own child's nanny.
  int32_t NannyId = 0;
  // Set while the house list the server sends is for an item's pick.
  uint8_t HousePickFlag = 0;
  // The clock of the last request of item 40386 (one per 5000 ms), once
  // one was sent.
  uint32_t Last40386Time = 0;
  uint8_t Last40386Sent = 0;
  // The mark the own character shows over its head after each scene
  // change (0 none).
  uint16_t DisplayMark = 0;
  // The three arts of the automatic practice (unique art, unique internal
  // art, parry art; 0 none).
  std::array<uint16_t, 3> AutoPracticeArts{};
  // The answer of the secret manual's question.
  void OnSecretManualAnswered(bool ok, int32_t entryIndex);
  // The player who last invited the own character to practise the paired
  // inner art together (message 181).
  int32_t pairedPracticeInviter = 0;

private:
  // The placing steps of the spot picks: blocked cells, an occupied spot,
  // the reach, the request and the cursor.
  enum class SpotKind { Campfire, Pumpkin, Tree, Snowman, SandCastle };
  void SpotPicked(SpotKind kind);
  void SchoolTextAnswer(int32_t subCode, const std::string &text);
  bool PassesGates(int32_t &command, int32_t positionId);
  void RunChatCommand(int32_t command);
  void RunActionCommand(int32_t command);
  // The families of action commands; each answers whether it took the command.
  struct TActionCommand;
  bool RunFightActions(TActionCommand &run);
  bool RunTeamActions(TActionCommand &run);
  bool RunServiceActions(TActionCommand &run);
  void RunMartialCommand(int32_t command);
  void RunEmoteCommand(int32_t command);
  void RunOrganisationCommand(int32_t command);
  // The families of organisation commands; each answers whether it took the
  // command.
  struct TOrganisationCommand;
  bool RunOrgFoundingCommands(const TOrganisationCommand &run);
  bool RunOrgMemberCommands(const TOrganisationCommand &run);
  bool RunOrgHeadquartersCommands(const TOrganisationCommand &run);
  void RunSystemCommand(int32_t command);
  // 8040 to 8046, the master-and-apprentice commands of the system tab, are
  // the menu action "master command" (features/hud_items/master_commands.cpp).
  // The organisation queries share one stamp: true when `interval` ms have
  // passed since it.
  bool OrgStampAllows(uint32_t interval) const;
  void RunEmbraceCommand();
  // 2019: the selected mercenary in the mercenary window.
  void OpenMercenaryAttributes();
  void NextChatChannel();
  // Shows the cursor shape and hands the next world click to the answer.
  void ArmPick(int32_t shape, void (Tzu_CommandForm::*answer)());
  void JoinPicked(uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3);
  // The timed wait of a sparring invitation with the question's tag.
  void ShowSparWait(int32_t tag, const std::string &text, int32_t cancelLeft);
};

// The martial-art class of a weapon: item kinds 1..5 give 11..15, others 0.
uint8_t WeaponArtCodeOf(uint16_t itemId);
// The own bag 3 holds a wedding invitation (item 40386).
bool HasWeddingInvitation();
// The index of the first item record whose name is the text, -1 when none.
int32_t ItemIndexByName(const std::string &text);
// 0 when the own character meets the self-made art's level 1..3, else the
// first column short: 1 battle experience, 2 basic inner art, 3 fame,
// 4 world experience, 5 comprehension, 6 learning points.
int32_t CheckCreateArtLevel(int32_t level);

// The command menu while the world stage shows it.
extern std::unique_ptr<Tzu_CommandForm> zu_CommandForm;
// The name of the game-master broadcast channel (chat code 2).
extern const char *const kBroadcastChannelName;

} // namespace zu
