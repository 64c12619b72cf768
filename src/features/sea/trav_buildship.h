// The shipyard scene (scene kind 5): a ship in the dock with its numbered
// slots, four work positions where parts are made, and the cabin stock of
// made parts along the bottom. Only the captain changes the ship: he drags
// parts from the stock onto slots, back into the stock or onto the discard
// area, and orders new parts at a free work position, made by himself or by
// a hired player. The server decides everything: each action is one ship
// command, and the model changes only when the answer arrives.
//   trav_buildship.cpp        the model: messages, stock, slots, mouse
//   trav_buildship_draw.cpp   the scene picture and the work animation
//   trav_buildstock.cpp       the cabin stock bar: arrows, chat, time bars
//   trav_doshipitem.cpp       the part-making window
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "base/le.h"
#include "features/sea/rav_seaboat.h"
#include "gui/widgets/tzu_form.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_Mem8bit;
class Tzu_MrgFile;
class TRav_DlgButton;
class TRav_ChannelPop;
class TRav_TimeBar;

// One part place: a work position, a ship slot, a stock entry or the held
// part.
struct TRav_BuildPart {
  uint16_t Code = 0; // 0 = empty
  int32_t Kind = 0;  // slot kind (slots, stock) or position number (work)
  std::string Name;
  std::string Picture; // "B" + three-digit code
  uint8_t Durability = 0;
  int32_t Count = 0;
  uint8_t Used = 0;
  std::string Maker; // work position: the worker's name
};

constexpr int32_t kBuildSlots = 42;
constexpr int32_t kStockPages = 12;
constexpr int32_t kStockEntries = 50;

// The slot kind of each ship slot 1..42 (index 0 unused).
int32_t SlotKindOf(int32_t slot);
// Whether a slot is open for a ship kind 1..6 by the slot table.
bool SlotOpenForKind(int32_t kind, int32_t slot);
// Stock entries sorted as the texts "code#durability" sort, byte by byte.
std::vector<std::pair<uint8_t, uint8_t>> SortStockEntries(std::vector<std::pair<uint8_t, uint8_t>> entries);

class TRav_BuildShip {
public:
  TRav_BuildShip();
  ~TRav_BuildShip();

  std::unique_ptr<Tzu_MrgFile> Package;
  std::vector<TShipPartRec> PartTable;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 5> WorkerPictures, WorkPartPictures; // 1..4
  CheckedArray<TRav_BuildPart, 1, 4> Work;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 13> SlotPictures; // 1..12
  CheckedArray<TRav_BuildPart, 1, kBuildSlots> Slots;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 6> MiddlePictures; // 1..5
  std::array<std::unique_ptr<Tzu_Mem8bit>, 5> LowerPictures;  // 1..4
  uint8_t MiddleFirst = 13, LowerFirst = 28;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 8> PagePictures; // 1..7
  CheckedArray<CheckedArray<TRav_BuildPart, 1, kStockEntries>, 1, kStockPages> Stock;
  uint8_t FirstPage = 1;
  CheckedArray<uint8_t, 1, kStockPages> CurrentEntry;
  std::unique_ptr<Tzu_Mem8bit> Background, EmptyPicture, NamePicture, MakingBackPicture, MakingPicture;
  uint8_t ShipNumber = 0;
  uint8_t OfferByte = 0;
  int32_t CaptainId = -1;
  std::string ShipName;
  uint8_t ShipKind = 0;
  std::array<TRect, 4> WorkRects{};
  std::array<TRect, 7> PageRects{};
  std::array<TRect, 21> SlotRects{};
  bool Making = false;
  bool Loaded = false;
  int32_t Selection = 0;
  CheckedArray<int32_t, 1, 4> StageTime;
  CheckedArray<uint8_t, 1, 4> Stage;
  CheckedArray<uint8_t, 1, 4> Frame;
  CheckedArray<int32_t, 1, 4> FrameTime;
  TRav_BuildPart Held;
  bool Holding = false;
  uint8_t SelectedPage = 0; // 1..7 a shown page tab, 0 none
  uint8_t CaptainWork = 0;  // the captain's own work position
  bool Room = true;

  // ---- lookups ----
  int32_t IndexOfPart(uint16_t code) const; // the last record, -1 none
  std::string PartName(uint16_t code) const;
  uint8_t PartSlotKind(uint16_t code) const;
  const TShipPartRec *PartRecord(uint16_t code) const;
  bool IsCaptain() const;
  // Hit tests: 1-based number of the first rectangle holding the point, -1.
  static int32_t HitTest(const TRect *rects, int32_t count, int32_t x, int32_t y);
  int32_t WorkAt(int32_t x, int32_t y) const;
  int32_t PageAt(int32_t x, int32_t y) const;
  int32_t SlotRectAt(int32_t x, int32_t y) const;
  // The slot a slot rectangle 1..21 shows.
  int32_t SlotOfRect(int32_t r) const;
  static bool InDiscardArea(int32_t x, int32_t y);

  // ---- messages ----
  void HandleMessage(const std::string &payload);
  void AnswerHire(bool yes, int32_t partCode);
  bool CanMakePart(uint16_t code);
  // Takes the cost of a new ship of a kind from the own character.
  static void TakeNewShipCost(int32_t kind);

  // ---- pictures ----
  bool LoadPicture(std::unique_ptr<Tzu_Mem8bit> &picture, const std::string &name);
  void LoadMakingPicture(uint16_t code);
  void LoadPictures();
  void EnterScene();
  void ShowPages(uint8_t first);
  void ShowMiddleRow(uint8_t first);
  void ShowLowerRow(uint8_t first);

  // ---- stock ----
  void FillStock(const std::string &entries);
  void RecomputeRoom();
  void RemoveStockEntry(int32_t page, int32_t entry);
  bool FindStockEntry(uint16_t code, uint8_t durability, int32_t &page, int32_t &entry) const;
  void ShowGainedEntry(int32_t page, int32_t entry);
  void ReturnHeldToStock();
  void StoreHeldInNewPage();
  void StoreMadePart(int32_t position, uint8_t durability);
  void HoldPart(int32_t slot);

  // ---- mouse ----
  void MouseDown(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void PressShipArea(int32_t x, int32_t y);
  void OpenPartMaking();
  void RequestInstall(int32_t page, int32_t slot);

  // ---- frame ----
  void Tick();
  void Draw();

  // ---- leaving ----
  void ClearModel();
  void LeaveShort();
  static void FreeAll();

private:
  void FillSlots(ByteReader &r);
  void SetWork(int32_t position, int32_t workerId, uint16_t code);
  void ClearWork(int32_t position);
  void RemovePartMaterials(uint16_t code);
  void InstallDone(uint8_t slot, uint8_t code, uint8_t durability);
  void DiscardDone(uint32_t refund, uint8_t slot, uint8_t code, uint8_t durability);
  void ShowInstalledSlot(int32_t slot);
  TRav_BuildPart PartOf(uint16_t code, uint8_t durability) const;
};

extern std::unique_ptr<TRav_BuildShip> Rav_BuildShip;
// Creates the model when none exists; answers it.
TRav_BuildShip &EnsureBuildShip();

// ---- the cabin stock bar ----

class TRav_BuildStock : public Tzu_Form {
public:
  TRav_BuildStock();
  ~TRav_BuildStock() override;

  Tzu_Button *LeaveButton = nullptr;
  Tzu_Editor *ChatEditor = nullptr;
  int32_t ChatFramePicture = -1, DiscardPicture = -1, HoverPicture = -1, SelectPicture = -1;
  Tzu_Button *ChannelListButton = nullptr;
  TRav_DlgButton *ChannelButton = nullptr;
  TRav_ChannelPop *ChannelPop = nullptr; // owned, registered by the bar
  Tzu_Button *PageLeftButton = nullptr, *PageRightButton = nullptr;
  Tzu_Button *MiddleLeftButton = nullptr, *MiddleRightButton = nullptr;
  Tzu_Button *LowerLeftButton = nullptr, *LowerRightButton = nullptr;
  Tzu_Button *PreviousEntryButton = nullptr, *NextEntryButton = nullptr;
  std::array<std::unique_ptr<TRav_TimeBar>, 5> TimeBars; // 1..4
  std::array<TRect, 5> TimeBarRects{};                   // 1..4
  std::array<uint8_t, 5> FinishSent{};                   // 1..4: 156/4 went for this bar
  uint8_t ShownEntry = 1;

  static void Close();
  void FocusEditor();
  void StartTimeBar(int32_t position);
  void FreeTimeBar(int32_t position);
  void HideLowerArrowsForKindOne();

  void PageLeft();
  void PageRight();
  void PreviousEntry();
  void NextEntry();
  void MiddleRowLeft();
  void MiddleRowRight();
  void LowerRowLeft();
  void LowerRowRight();
  void LeaveShipyard();
  void SendWorkFinished(int32_t position);
  void RunTimeBars();
  static void DrawTimeBar(const TRav_TimeBar &bar);

  void OpenChannelPop();
  void SetChannel(int32_t index);
  void SelectChannel(int32_t index);
  void SetTalkTargetByName(const std::string &name);

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void RemoveTimeBar(int32_t position);
  void DrawEntryHint(int32_t tab, int32_t mx, int32_t my);
  void DrawSlotHint(int32_t rect, int32_t mx, int32_t my);
  void DrawPartLines(const TRav_BuildPart &part, int32_t x, int32_t y, int32_t entryNumber);
};

extern TRav_BuildStock *Rav_BuildStock;

// ---- the part-making window ----

class TRav_DoShipItem : public Tzu_Form {
public:
  TRav_DoShipItem();
  ~TRav_DoShipItem() override;

  Tzu_Button *HireButton = nullptr, *MakeButton = nullptr, *PageUpButton = nullptr, *PageDownButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  int32_t FirstShown = 0;
  int32_t Chosen = -1;
  std::string WorkerName;
  int32_t LastIndex = -1;
  std::vector<TShipPartRec> List;

  void Open();
  void FillList();
  static void Close();
  void PageUp();
  void PageDown();
  bool HasMaterials();
  bool HasSkills();
  void MakeMyself();
  void Hire();
  void OnWorkerNamed(bool ok, const std::string &name);
  void OnSalaryEntered(bool ok, int32_t number);
  int32_t RowAt(int32_t x, int32_t y) const; // list index, -1 none

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TRav_DoShipItem *Rav_DoShipItem;

struct GuiGameHooks;
// Installs the shipyard's presses, releases and arrow keys.
void BindShipyardHooks(GuiGameHooks &h);

} // namespace zu
