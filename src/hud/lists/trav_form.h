// The one service list window: NPC services, item uses, command-menu entries
// and server replies fill it with a size, a background, title texts, lines
// and per-line data, show it centred (mode 1) or scrolled (mode 2) and get
// the player's pick through a handler. The window keeps no service logic of
// its own; what a service leaves in it (the per-line lists, the slot arrays
// and Aux1 to Aux4) stays until the next SetBounds, so a handler still finds
// it after the window has closed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_array.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ModalButton;
class TRav_ScrollBar;

// An item slot a service keeps per line: item id, value word (durability or
// count) and the extra byte.
struct TRavSlotEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
};

class TRav_Form : public Tzu_Form {
public:
  using LineHandler = std::function<void(int32_t line)>;

  static constexpr int32_t kSlots = 500;
  static constexpr int32_t kItemEntries = 800;
  // Records 500.. of ItemEntries hold the tooltip items of lines 0..299.
  static constexpr int32_t kTipBase = 500;
  static constexpr int32_t kTipLines = 300;
  static constexpr uint32_t kTipDelayMs = 400;

  TRav_Form();
  ~TRav_Form() override;

  // What lives as long as the list window (the confession board's note):
  // the features set these at start-up, before the window is made.
  struct TCompanions {
    std::function<void()> make, free;
  };
  static TCompanions &Companions();

  // ---- layout and texts (ResetLayout gives the values after "=") ----
  uint8_t Mode = 0; // 1 centred lines, 2 scrolled list
  int32_t LineHeight = 0;
  int32_t TitleY = 30, SubtitleY = 65, NoteY = 65;
  int32_t TitleX = 0, SubtitleX = 0, NoteX = 0;
  uint8_t LineX = 0; // common x of every line; 0 centres each line
  uint16_t LineColor = 31, TitleColor = 31, SubtitleColor = 0xF800, NoteColor = 0xF800;
  int32_t FirstLineTop = 0;
  // The 0-based line under the mouse when OnHover last ran (-1 after the
  // reset); services also park a line here between a question and its answer.
  int32_t MarkedLine = -1;
  // The 1-based line hit by the last click, -1 none.
  int32_t ChosenLine = -1;
  bool TitleLarge = false, HoverHighlight = true, CloseOnChoose = true, CloseOnRightClick = true;
  // The list is open: SetBounds and ShowList leave it alone.
  bool Shown = false;
  std::string Title, Subtitle, Note;
  std::string Background;

  // ---- lines: entry i of every per-line list belongs to line i ----
  std::vector<std::string> Lines;
  // Per line: its byte length until the layout, then its x inside the window.
  std::vector<int32_t> LineLefts;
  // The object a line carries (AddLineWithObject); not owned.
  std::vector<TObject *> LineObjects;
  std::vector<int32_t> LineValues, LineValues2, LineValues3;
  std::vector<std::string> LineData;
  // The pick handlers get the 1-based line counted over the whole list; the
  // hover handler the 0-based line under the mouse, every frame it rests
  // there.
  LineHandler OnChoose, OnRightClick, OnHover;
  // Values a service keeps between filling the list and the answer.
  int32_t Aux1 = 0, Aux2 = 0, Aux3 = 0, Aux4 = 0;
  CheckedArray<uint16_t, 0, kSlots - 1> SlotItems{};
  CheckedArray<TRavSlotEntry, 0, kSlots - 1> SlotEntries{};
  CheckedArray<TRavSlotEntry, 0, kItemEntries - 1> ItemEntries{};
  bool DisableLines = false;
  std::array<uint8_t, 10> DisabledLines{}; // lines 1..10, centred mode only
  uint8_t ListStyle = 0;                   // 0 plain, 1 two coloured zones, 2 four tabs
  int32_t ChosenTab = 1;
  // The value a service list leaves selected; a bag use or the end of a work
  // press clears it, and while it is set the cursor forgets its last command.
  int32_t SelectedValue = 0;
  // The server table of the server move: names and addresses.
  std::array<std::pair<std::string, std::string>, 100> ServerList;
  std::string TargetServer;
  // The exchange list's records, split into its four tabs.
  std::string TabData;
  // Delayed item tooltips of a scrolled list.
  bool ItemTips = false;
  bool TipPending = false;
  uint32_t TipStart = 0;
  int32_t TipLine = -1;
  // The tooltip a line's hover or item tip last put up, taken down when the
  // list closes under it.
  Tzu_GrBasic *LinePopup = nullptr;

  Tzu_ModalButton *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr;

  // Ignored while the list is shown; otherwise the bounds, then ResetLayout.
  // Every service starts with it, so it is also the reset of the window.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void ResetLayout();
  void AddLine(const std::string &text);
  void AddLineWithObject(const std::string &text, TObject *object);
  void ClearLines();
  // Mode 1 or 2; ignored while shown. Lays the lines out, takes the focus
  // and the modal lock.
  void ShowList(uint8_t mode);
  // In mode 2 also the scroll bar's page.
  void SetLineHeight(int32_t pixels);
  // Mode 1 only (after ShowList, whose layout sets 80).
  void SetFirstLineTop(int32_t y);
  // Moves the up button by (dx, dy) and the down button by dx (the track
  // shrinks at the top) and the first line by dy.
  void OffsetScrollBar(int32_t dx, int32_t dy);
  // Each bound only when not 0, the picture only when named.
  void SetScrollUpButtonLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string &picture);
  void SetScrollDownButtonLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                               const std::string &picture);
  // The thumb's bounds; the picture goes to the track.
  void SetScrollThumbLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string &picture);
  // Clears the disabled lines, releases the modal lock and hides the window;
  // lines, texts and handlers stay until the next SetBounds.
  void CloseWindow();
  void CloseButtonClick() { CloseWindow(); }

  // The screen rectangle in which line `line` (0-based) is drawn and hit;
  // empty when the line is not shown.
  TRect LineRect(int32_t line) const;
  // The 1-based line under a screen point (scroll offset included), 0 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The first line shown (the scroll offset of a scrolled list).
  int32_t FirstShownRow() const;
  int32_t ShownRowCount() const;
  // Rebuilds the lines of an exchange tab (1..4) from TabData.
  void FillExchangeTab(int32_t tab);
  // Reads "server.ini" of the data root into ServerList.
  void LoadServerList();
  // The screen rectangle of the tab caption t (1..4) in the tab strip.
  TRect TabRect(int32_t tab) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

  // ---- answers of the item-use lists ----
  // The place-memory list of item 58118: 1 remembers the place, 2 travels.
  void OnMemoryTeleportChosen(int32_t line);
  // The sparring way: 1 picks the player on the map, 2 asks the name.
  void OnSparringWayChosen(int32_t line);
  void OnSparringNameEntered(bool ok, const std::string &name);
  // The tool-group exchange list of 27 rows.
  void DrawToolGroupItems(int32_t index);
  void OnToolGroupChosen(int32_t line);
  void OnToolGroupExchangeAnswered(bool ok, int32_t tag);
  // The refining stones' equipment list (ItemEntries 0..499, Aux1 the
  // stone): asks, and on yes sends the refining with the chosen entry.
  void EquipmentChoose(int32_t line);
  void EquipmentAnswer(bool ok, int32_t tag);
  // The hovered line's piece (ItemEntries, 0-based) in the tooltip, once
  // per line while the tooltip stays up.
  void EquipmentHover(int32_t index);
  // The special-class list (ItemEntries 500..799, delayed tooltips): a slot
  // that is not full is sent.
  void SlotListChoose(int32_t line);
  void SlotListHover(int32_t index);
  // The doubling materials (SlotItems): asks, and on yes sends the doubling.
  void ChooseMaterialToDouble(int32_t line);
  void ConfirmDoubleMaterial(bool ok, int32_t tag);

  // ---- the logistics centre's grantors ----
  // A name of the grantor list (1..20): the list becomes the small menu of
  // what to do with that grantor (Aux3 keeps the name's number).
  void ChooseAuthoriser(int32_t line);
  // 1 takes items from the grantor's centre (158/45), 2 removes the grantor
  // (158/73); each with the name's bytes.
  void ChooseAuthoriserAction(int32_t line);
  // ---- equipment choice, inlay and hole services ----
  // The pieces of the four bags that qualify for a service code (1 the
  // NPC's repair, 37407..37414 inlay, 37415..37417 knock out, 37419 repair
  // with an item, 37512..37515 strengthen), at most kSlots of them, with
  // the code's handlers; any other code only resets the window.
  void ShowEquipmentChoice(int32_t code);
  void RepairEquipment(int32_t line);
  void InlayStone(int32_t line);
  void KnockOutStone(int32_t line);
  void StrengthenEquipment(int32_t line);
  // The item-use lists of 37395..37401 (stone class) and 37402, 58513
  // (holes) keep the same per-line data.
  void SwapStoneClass(int32_t line);
  void DrillHole(int32_t line);
  void DrillHoleByTable(int32_t line);
  // Hover panels (0-based line): stones inlaid or holes drilled against
  // the piece's maximum.
  void ShowStoneSlotInfo(int32_t index);
  void ShowHoleInfo(int32_t index);
  // The command menu's "镶嵌强化": 1 inlay, 2 strengthen with a stone.
  void ChooseInlayMode(int32_t line);

  // ---- item-use lists of the advanced skills ----
  // The resource of the line, explored with the tool in use (160/1).
  void ChooseExploreResource(int32_t line);
  // The restore list's entry of the line (160/8); the choice is kept.
  void ChooseItemToRestore(int32_t line);
  // The first resource code of an exploring tool's list, 0 for other ids.
  static int32_t ExploreResourceBase(uint16_t toolId);

  // The profession tool item (48033): the profession's line turns the list
  // into its tool list (the item is used then); the tool's line takes the
  // tool in hand or opens its crafting window.
  void ProfessionChoose(int32_t line);
  void ToolChoose(int32_t line);
  // The worn ancient weapon's attribute 1 or 2 raised with item 44097.
  void AncientAttributeChoose(int32_t line);

  // The pending role deletion notice (its date as the server wrote it);
  // its fourth line cancels the deletion.
  void ShowRoleDeletionNotice(const std::string &date);
  void RoleDeletionNoticeChoose(int32_t line);
  // The stone class of a strengthening stone (1..4), 0 for other items.
  static int32_t StoneClassOf(uint16_t itemId);
  // Stones inlaid in the piece whose value word is given, and the most it
  // takes (the gem look-up's value).
  static int32_t InlaidStonesOf(uint16_t valueWord);
  static int32_t StoneRoomOf(uint16_t itemId);

  // ---- pregnancy and children services ----
  // The midwife's five services: delivery, the nursery, cancelling the
  // pregnancy, the due date, giving the child away.
  void ChooseMidwifeService(int32_t line);
  void ConfirmCancelPregnancy(bool ok);
  // Yes: the password window confirms the child's giving away.
  void ConfirmGiveChildAway(bool ok);
  // Visiting (1) or fetching (2) children, leaving the child (3).
  void ChooseNurseryService(int32_t line);
  void ChooseChildToFetch(int32_t line);
  void ChooseGuardian(int32_t line);
  void ChooseResourceDestination(int32_t line);
  // Lines 1..4 pick the spot of a work, 5 stops the work.
  void ChooseChildWork(int32_t line);
  void ChooseChildSetting(int32_t line);
  void SetChildRefillValue(bool ok, int32_t value);
  // 1 stores items in the hundred-pocket bag, 2 takes them out.
  void ChooseHundredPocketBag(int32_t line);
  // The child's shopping list: a line asks for its count (checked against
  // what the child can carry); OK sends the order, Cancel sets every count
  // back to 0; a hovered line shows its item.
  void ChooseChildGoods(int32_t line);
  void SetChildGoodsCount(bool ok, int32_t number);
  void BuyChildGoods();
  void ClearChildGoods();
  void ShowHoveredItemTip(int32_t index);
  // Line `line` of the shopping list: the item's name and the count.
  void SetChildGoodsLine(int32_t line, int32_t count);

  // ---- the pet merchant call scroll and the rename menu ----
  // A service line asks "确定选择「...」" tagged with line + 30.
  void ChoosePetService(int32_t line);
  // Yes to a service (tag 31..36): its checks, then one charge of the scroll
  // and the service.
  void ConfirmPetService(bool ok, int32_t tag);
  // 1 asks the new nickname, 2 the new role name (not in the second
  // connection's mode).
  void ChooseRename(int32_t line);

  // ---- master and apprentice services ----
  // The master's menu of seven lines (teaching, conditions, taking an
  // apprentice, warning letters, expelling, the apprentice list).
  void ChooseMasterMenu(int32_t line);
  // A line of the teaching-conditions list opens the conditions of its art.
  void ChooseTeachingArt(int32_t line);
  // A name of the apprentice list, by ApprenticeListMode.
  void ChooseApprentice(int32_t line);
  // 1 picks the master on the map, 2 asks his name.
  void ChooseMasterQueryWay(int32_t line);

  // ---- prize, weapon-class and weapon-attribute choices ----
  // Each Choose asks its question (the tag carries the line); the Confirm
  // sends on yes or opens the next list of the chain.
  static const std::array<uint16_t, 10> kPrizeItems;      // kind 3
  static const std::array<uint16_t, 2> kPrizeItemChoices; // kinds 4 and 26
  static const std::array<const char *, 6> kWeaponClassTexts;
  void ChoosePrize(int32_t line);
  void ConfirmPrize(bool ok, int32_t tag);
  void ChoosePrizeItem(int32_t line);
  void ConfirmPrizeItem(bool ok, int32_t tag);
  void ChooseFirstPrizeItem(int32_t line);
  void ConfirmFirstPrizeItem(bool ok, int32_t tag);
  void ChooseWeaponClass(int32_t line);
  void ConfirmWeaponClass(bool ok, int32_t tag);
  void ChooseWeaponAttribute(int32_t line);
  void ConfirmWeaponAttribute(bool ok, int32_t tag);
  void ConfirmBurstWarning(bool ok, int32_t tag);
  void ChooseBurstArt(int32_t line);
  void ConfirmBurstArt(bool ok, int32_t tag);
  void ChooseWeaponBurstArt(int32_t line);
  void ConfirmWeaponBurstArt(bool ok, int32_t tag);
  void ChooseForgottenAttribute(int32_t line);
  void ConfirmForgottenAttribute(bool ok, int32_t tag);

  // ---- the guardian gods' items ----
  // The list of the gods held (37284 their devotion, 37338 their level);
  // LineValues keep each line's slot and SlotItems its god. False without
  // the stage controller.
  bool GuardianOfferingList();
  bool GuardianLevelList();
  // 0x31 0xAC with the item and the line's slot; a god of level 10 is not
  // raised further.
  void GuardianOfferingChoose(int32_t line);
  void GuardianLevelChoose(int32_t line);

  // ---- the command menu's school list ----
  // A self-founded school (LineValues its head's role id): invites its head
  // to merge schools, unless the head is the own character.
  void SchoolMergeChoose(int32_t line);

  // ---- item removal of the command menu ----
  // A carried kind of the removal list (LineValues the count, LineValues2
  // the item id): asks how many to remove, at most one less than carried.
  void ItemRemovalChoose(int32_t line);
  void ItemRemovalAnswer(bool ok, int32_t amount);

  // ---- book binding, composing and restoring ----
  // 1 secret books, 2 treasured books: the list of that kind's books, whose
  // pick binds the book from fragments.
  void ChooseBookKind(int32_t line);
  void ChooseBookToBind(int32_t line);
  // The treasured book composed from secret books (the combining list).
  void ChooseTreasureToCompose(int32_t line);
  // The book of SlotItems taken apart (the restoring list).
  void ChooseBookToRestore(int32_t line);
  // The books of a binding kind, in list order (empty for other kinds).
  static const std::vector<uint16_t> &BindableBooks(int32_t kind);

private:
  void LayoutLines();
  void DrawLines(Tzu_MenuHandler &handler);
  void UpdateItemTip(Tzu_MenuHandler &handler, bool lineHovered);
  // The 1-based line a click at (x, y) chooses, -1 none.
  int32_t ChooseAt(int32_t x, int32_t y, bool disabledApply) const;
};

// The shared list window; created with the other dialogs of the toolkit.
extern TRav_Form *Rav_Form;

// The child's work pick: the two cursor files (slots 64 and 67, shape 64),
// the scene's object highlighting, and the child manager's work spot as the
// pick's answer.
void BeginChildWorkPick(const std::string &firstCursor, const std::string &secondCursor);

// A list of the service list window on the martial-arts paper (the master's
// lists, the command menu's school and removal lists): BeginPaperList sets
// the bounds, the paper and the colours and returns the window for its
// lines; ShowPaperList shows it with their spacing.
TRav_Form &BeginPaperList(const std::string &title);
void ShowPaperList(TRav_Form &f);

} // namespace zu
