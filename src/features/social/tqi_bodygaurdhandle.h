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

class TQI_BodyGaurdHandle {
public:
  struct TWaitingGoods {
    std::string Sender;
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
  };

  TJobItem JobItem;
  std::vector<int32_t> JobRewards;
  std::vector<TWaitingGoods> Goods;
  std::vector<std::string> GoodsShown; // the goods window's lines
  uint8_t State = 0;                   // 1 once the goods list arrived
  // The job-list kind (2..6) last asked for.
  uint8_t JobListKind = 0;
  // The lines the job window lists.
  std::vector<std::string> JobListShown;

  void ShowJobList();
  // The own combat experience against a threshold: 1 equal, 2 greater,
  // 0 smaller.
  uint8_t CompareCombatExp(uint32_t threshold) const;
  // Kind 0: the first escort item in bag 3, then bag 5: 2 for a valuable
  // escort (50522), 1 for one waiting (51321), 0 for none. Kind 1: 2 when
  // the object under the mouse is or leads an escort cart in state 0 or 6,
  // else 0.
  uint8_t EscortState(int32_t kind) const;
};

class TQI_PostOfficeHandle {
public:
  TJobItem JobItem;
  std::vector<int32_t> JobRewards;
  std::vector<std::string> JobListShown;

  // A job is running while its item is carried.
  bool JobRunning() const { return JobItem.ItemId != 0; }
  // Lists the jobs unless one is running.
  void ShowJobList();
};

extern std::unique_ptr<TQI_BodyGaurdHandle> QI_BodyGaurdHandle;
extern std::unique_ptr<TQI_PostOfficeHandle> QI_PostOfficeHandle;

} // namespace zu
