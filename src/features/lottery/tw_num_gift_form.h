// The lotto results window: for one of the last draw periods the drawn
// numbers, how many groups won each prize, the player's own tickets with
// their prizes and the prize money and items due; it starts the prize claim.
// The ticket listing is shared with the ticket data window of the draw
// animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_ComboBox;
class TW_ListBox;
class Tzu_Button;
class Tzu_Label;

// The lines of one play mode's ticket records (mode 1..5, the server's
// numbering), read only while a whole record remains. With `prizes` the
// 32-byte prize block that follows the records is listed too and its eight
// values are added to `prizeCounts`.
std::vector<std::string> LottoTicketLines(uint8_t mode, uint16_t count, const std::string &data, bool prizes,
                                          std::array<uint32_t, 8> *prizeCounts);

// The period that the server named for the item prizes (message 188/78).
extern uint16_t LottoPrizePeriod;

class TW_Num_Gift_Form : public Tzu_Form {
public:
  static constexpr std::size_t kDrawBytes = 7, kStatsBytes = 32, kWinnerBytes = 19, kWinners = 10;
  static constexpr std::size_t kSummaryBytes = 56;

  TW_Num_Gift_Form();
  ~TW_Num_Gift_Form() override;

  TW_ListBox *Report = nullptr;
  Tzu_Button *CloseButton = nullptr, *QueryButton = nullptr, *ClaimButton = nullptr;
  Tzu_Label *PeriodTitle = nullptr;
  std::vector<std::array<uint8_t, 7>> DrawResults;
  std::vector<std::array<uint32_t, 8>> WinnerStats;
  std::array<uint32_t, 8> PrizeCounts{};
  struct TWinner {
    std::string Name;
    uint16_t Groups = 0;
  };
  std::array<TWinner, kWinners> Winners{};
  int32_t SelectedIndex = -1;
  TW_ComboBox *PeriodSelector = nullptr;
  uint8_t ClaimChoice = 0;
  // The periods whose results were asked for at creation.
  uint16_t FirstResultPeriod = 0, ResultPeriods = 0;

  static void Open();
  void ShowWindow();
  static void CloseWindow();

  void SetDrawResults(uint16_t count, const std::string &data);
  void ShowTickets(uint16_t period, uint8_t mode, uint16_t count, const std::string &data);
  void ShowDrawResult(uint16_t period);
  void ShowPrizes(uint16_t period, const std::string &data);
  void QueryClick();
  void ClaimClick();
  void ClaimChosen(bool ok, int32_t index);

  // The report's lines (for checks and the data window).
  std::vector<std::string> Lines() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void AddLine(const std::string &line);
  int32_t background_ = -1;
};

extern TW_Num_Gift_Form *W_Num_Gift_Form;

} // namespace zu
