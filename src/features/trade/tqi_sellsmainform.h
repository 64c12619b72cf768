// The auction house's main window: the four channels side by side (offer,
// bidder, status, price and the five waiting offers), a bid and a consign
// button per channel, and the rank query with its pop-up list of the own
// waiting offers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

// The pop-up list of the own offers' ranks.
class TRav_MySellPop : public TRav_PopForm {
public:
  TRav_MySellPop();
  void CreateScrollControls() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t frame_ = -1, track_ = -1;
};

class TQI_SellsMainForm : public Tzu_Form {
public:
  static constexpr std::size_t kChannels = 4;
  static constexpr uint32_t kRankQueryMs = 3000;

  TQI_SellsMainForm();
  ~TQI_SellsMainForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_Button *, kChannels> BidButtons{};
  std::array<Tzu_Button *, kChannels> ConsignButtons{};
  uint32_t LastRankQuery = 0;
  bool RankQueried = false;
  // The combined list's header row of each channel, -1 when it has none.
  std::array<int16_t, kChannels> HeaderRows{-1, -1, -1, -1};
  TRav_MySellPop *Pop = nullptr; // owned
  // The rank lines of each channel, and the combined list.
  std::array<std::vector<std::string>, kChannels> ChannelLists;
  std::vector<std::string> FurtherList;

  void Show();
  void OpenConsign(uint8_t channel);
  // Closes the auction house: every window and the handle.
  static void CloseAuction();
  void BuildRankList();
  void ShowRankList();
  void UpdateRanks(uint8_t channel, const std::string &name);
  int32_t FindQueuedItem(uint8_t channel, const std::string &name) const;
  bool PopupVisible() const;
  // A rank line: the name in 22 bytes, the rank in 3.
  static std::string RankLine(const std::string &name, int32_t rank);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawChannels();
  int32_t picture_ = -1;
};

// The main window while the auction house is open; nullptr else.
extern TQI_SellsMainForm *QI_SellsMainForm;

} // namespace zu
