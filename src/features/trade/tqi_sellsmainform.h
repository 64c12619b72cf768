// The auction house's main window.
// TODO(TQI_SellsMainForm): only the search list that message 181 refreshes;
// the window (lots per channel, bids, the rank query) and the auction handle
// that creates it are not built.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class TQI_SellsMainForm {
public:
  static constexpr std::size_t kChannels = 4;
  // The search list's lines of each channel, and the further list.
  std::array<std::vector<std::string>, kChannels> ChannelLists;
  std::vector<std::string> FurtherList;
  int32_t Refreshes = 0;
  // Redraws the lists.
  void Refresh() { ++Refreshes; }
};

// Created by the auction handle while an auction is open; nullptr else.
extern TQI_SellsMainForm *QI_SellsMainForm;

} // namespace zu
