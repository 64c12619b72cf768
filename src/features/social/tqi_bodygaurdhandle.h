// The escort agency and the post office: one transaction handle each,
// created by the NPC command that opens the counter and freed when the
// server ends the transaction. The escort agency consigns goods to other
// players, hands out the goods waiting for the player and offers paid
// delivery jobs; the post office offers delivery jobs too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

// The item a delivery job gives the player to carry.
struct TJobItem {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
};

// The lines of a job list: "报酬", a blank for amounts up to 1000, the
// amount, " " and "元的工作".
std::vector<std::string> JobListLines(const std::vector<int32_t> &rewards);

// A line of the goods-waiting list: the item's name padded with blanks to
// 25 bytes when it has at most 24, then the sender (names of 11 bytes or
// more cut to 10 and "..").
std::string GoodsLine(const std::string &itemName, const std::string &sender);

// The units picked for a consignment, one entry per unit (item ids, values
// and qualities side by side), shared by every escort handle; a new handle
// empties them.
struct TEscortUnits {
  std::vector<uint16_t> ItemIds;
  std::vector<uint16_t> Values;
  std::vector<uint8_t> Qualities;
  void Clear() {
    ItemIds.clear();
    Values.clear();
    Qualities.clear();
  }
};
extern TEscortUnits EscortUnits;
// 1: a pick in the consignment window takes one unit; 2: it asks for a
// number.
extern uint8_t EscortCountMode;

// Adds a unit to the unit lists: first when the lists are empty or its
// quality is below the first unit's, else second (the lists are not sorted).
void AddEscortUnit(uint16_t itemId, uint16_t value, uint8_t quality);

class TQI_BodyGaurdHandle {
public:
  struct TWaitingGoods {
    std::string Sender;
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
  };

  // Mode 1 consign goods, 2 collect goods, 3 take a delivery job, 4 deliver
  // the job item; the units picked are emptied.
  explicit TQI_BodyGaurdHandle(uint8_t mode = 3);

  uint8_t Mode = 3;
  // Units to consign in the current pick (1..255).
  uint8_t UnitCount = 0;
  // The bag entry of the last pick in the consignment window.
  TJobItem ChosenItem;
  TJobItem JobItem;
  std::vector<int32_t> JobRewards;
  std::vector<TWaitingGoods> Goods;
  std::vector<std::string> GoodsShown; // the goods window's lines
  uint8_t State = 0;                   // 1 once the goods list arrived
  // The job-list kind (2..6) last asked for: 2 parcel, 3 cart, 4 guard, 5
  // valuable guard, 6 valuable cart.
  uint8_t JobListKind = 0;
  // The lines the job window lists.
  std::vector<std::string> JobListShown;

  // The job list window with one row per offered reward (server message 77).
  void ShowJobs();
  // The goods window's selection callback: selecting alone does nothing.
  void GoodsSelectionChanged(int32_t) {}

  // The first escort job item of bag 3, then bag 5, becomes the job item.
  bool FindJobItem();
  // Hands the job item in (request 65); without one the errand ends.
  void DeliverJobItem();
  // Asks for the goods waiting for the player (request 62), collect mode.
  void RequestReceivableGoods();
  // The consignment window over the own bags.
  void OpenConsignForm();
  // A picked bag entry: refused when it may not be consigned; else one unit
  // (count mode 1) or a number asked for (count mode 2).
  void ChooseItem(int32_t bag, uint16_t itemId, uint8_t quality, uint16_t value);
  // Every used entry of the bag with that item and value becomes a unit;
  // the number added, at most 255.
  int32_t CollectUnits(int32_t bag, uint16_t itemId, uint16_t value);
  // The number prompt's answer.
  void QuantityEntered(bool ok, int32_t n);
  // The fee (5 % of the price, at least 100 a unit) asked of the player.
  void ConfirmConsign();
  // The fee per unit of an item.
  static int32_t ConsignFee(uint16_t itemId);
  void ConsignAnswer(int32_t answer);
  void NameEntered(bool ok, const std::string &name);
  // One request 61 per run of units of one quality, then the errand ends.
  void SendConsignment(const std::string &name);
  // The job kinds on offer (parcel, cart, guard), asked in the dialogue
  // window; carrying a job item ends the errand instead.
  void ChooseJobKind();
  void JobKindChosen(int32_t answer);
  // The valuable jobs (cart, guard); carrying a job item refuses.
  void ChooseValuableJobKind();
  void ValuableJobKindChosen(int32_t answer);
  // Combat experience 100000, fame 100 and jianghu experience 100 and a
  // valuable escort on offer; the first that fails is told.
  bool CanCarryValuable();
  // 1 when the own value equals the threshold, 2 when it is greater, 0 when
  // smaller.
  static int32_t CompareCombatExp(uint32_t threshold);
  static int32_t CompareFame(uint32_t threshold);
  static int32_t CompareJianghuExp(uint32_t threshold);
  // Kind 0: 2 for item 50522, 1 for 51321 (the first found in bag 3, then
  // bag 5), else 0. Kind 1: 2 when the character under the mouse escorts a
  // cart of state 0 or 6, else 0.
  static int32_t EscortState(int32_t kind);
  // Ends the errand: its window goes and, except in mode 4, the handle.
  void CloseWindows();
};

class TQI_PostOfficeHandle {
public:
  TJobItem JobItem;
  std::vector<int32_t> JobRewards;
  std::vector<std::string> JobListShown;

  TQI_PostOfficeHandle();
  // Frees the job window with the handle.
  ~TQI_PostOfficeHandle();
  TQI_PostOfficeHandle(const TQI_PostOfficeHandle &) = delete;
  TQI_PostOfficeHandle &operator=(const TQI_PostOfficeHandle &) = delete;

  // Lists the jobs unless one is running.
  // The job list window with one row per offered reward (server message 77).
  void ShowJobs();
  // The goods window's selection callback: selecting alone does nothing.
  void GoodsSelectionChanged(int32_t) {}
  // The first post job item of bag 3 becomes the job item.
  bool FindJobItem();
  // Hands the job item in (request 60); without one the errand ends.
  void DeliverJobItem();
};

extern std::unique_ptr<TQI_BodyGaurdHandle> QI_BodyGaurdHandle;
extern std::unique_ptr<TQI_PostOfficeHandle> QI_PostOfficeHandle;

} // namespace zu
